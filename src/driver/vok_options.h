#pragma once
// The run options and the "OPTI" command that sets them.
//
// The options choose how prestress is treated: by the return to state zero ("RETO",
// instantaneous or identical) or by weighted short-term/long-term concrete laws
// ("POND", the default). The material command reads them when it creates concrete
// laws, so "OPTI" is accepted only before the first "MATE"; the verification and design
// commands read them afterwards.

/// The options of the run (one set for the run).
struct vok_options_etat {
  bool vok_edition_html = true;                     ///< the HTML note is written
  bool vok_edition_txt = true;                      ///< the text note is written
  bool vok_trace_noyau = true;                      ///< the kernel trace is written (off: benchmarks)
  bool vok_option_retour_etat_0 = false;            ///< prestress by the return to state zero
  int vok_type_option_retour_etat_0 = 2;            ///< 1 instantaneous ("INST"), 2 identical ("IDEN")
  bool vok_option_loi_ponderee = true;              ///< weighted short-term/long-term laws
  double vok_option_ponderation_lois_ct_lt = 0.25;  ///< weighting factor of those laws
};

/// The run options.
vok_options_etat& vok_options();

/// Puts the options back to their initial values (tests).
void vok_options_reinitialiser();

/// Decodes one "OPTI" command, whose word has been read: "RETO" [ "INST" | "IDEN" ] or
/// "POND". After "RETO" a term that is neither variant is left to be read next. Another
/// option word is a command error (`erco` set); a read error sets `erco` too.
void vok_decoder_options(bool& erco);
