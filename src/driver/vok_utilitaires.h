#pragma once
// Helpers every block decoder uses: the check of a block's end word and the reading of
// a title.

#include <string>
#include <string_view>
#include <vector>

#include "report/utl_04_dessin.h"

/// Checks the end word just read (a name beginning "FIN_") against `mot_clef`, the
/// block's end word, on their first eight characters: "FIN_SECTION" passes for
/// "FIN_SECT". Another word writes the command error and "ARRET PREMATURE DE VOK" on
/// standard output and in the error file, and stops the reading (`vok_arret_lecture`): the
/// run ends with status 1, its notes finished.
void vok_controle_mot_fin(std::string_view mot_clef);

/// Reads a quoted title of at most 80 characters into `titre`, blank-padded to 80. Another
/// term, or a longer string, is reported by the reader and sets `erco` (`titre` untouched).
void vok_decoder_titre(std::string& titre, bool& erco);

/// Writes the page of the kernel law (`zn8_num_materiau`, `zn8_num_etat_limite`) into the
/// bullet list that the caller has opened: its hole type, its strain bounds with the
/// stresses there and the polynomial of each interval, then its chart of stress against
/// strain (with the curve of the strain limits) in the drawing file "Loi_<material><law>.svg",
/// embedded in the HTML note. A law the kernel does not hold ends the run (the kernel's
/// stop-on-error mode); a law of degree above 3 is a broken invariant.
void vok_editer_loi_etat_limite(int zn8_num_materiau, int zn8_num_etat_limite);

/// The chart of a law: the abscissae (strain x 1000) and, for each, the stress of the law
/// (MPa) and the value of the limit curve (0 between the strain bounds, the stress at the
/// bound beyond it).
struct vok_diagramme_loi {
  std::vector<double> abscisses;
  utl_04_tableau ordonnees;
};

/// The chart rows of the kernel law: ten points per interval (eleven in the last) from
/// 0.001 below the smallest interval bound after the first (or the lower strain bound)
/// to 0.001 above the largest (or the upper strain bound), two more rows at each bound
/// met, where the limit curve steps.
vok_diagramme_loi vok_diagramme_loi_etat_limite(int zn8_num_materiau, int zn8_num_etat_limite);

/// The chart name of a law: "Loi_" + the material number + the law number ("Loi_21006").
std::string vok_nom_diagramme_loi(int zn8_num_materiau, int zn8_num_etat_limite);
