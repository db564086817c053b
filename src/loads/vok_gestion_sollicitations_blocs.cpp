// The limit-state blocks of a load set, their efforts and copies ("ETAT", "EFFO", "MEME"),
// with the checks of a block's and a phase's labels.
#include "loads/vok_gestion_sollicitations.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/chaines.h"
#include "domain/vok_acces_enregistrement.h"
#include "domain/vok_classe_etat_limite.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "loads/vok_gestion_sollicitations_interne.h"
#include "reader/and_lire.h"
#include "section/vok_gestion_section.h"

namespace {

/// At most this many efforts in one limit-state block: each "MEME" may double a block,
/// and the combination lists grow as the product of the counts.
constexpr int loc_nb_efforts_max_bloc = 500;
/// At most this many efforts in all the load sets of a run, so that copies cannot make
/// a short data file fill the memory.
constexpr int loc_nb_efforts_max_calcul = 100000;

// True for the five effort labels G, P, Q, GP and GQ. Each is put through loc_label before the
// comparison, because the label read from the data is compared whole: a bare "G" and its loc_label
// form need not be equal strings.
bool loc_est_label_effort(const std::string& label) {
  for (const char* l : {"G", "P", "Q", "GP", "GQ"})
    if (label == loc_label(l)) return true;
  return false;
}

// P and GP are the labels that carry a prestress part. The readers refuse them on a section
// without prestress, and TENS is accepted only with them.
bool loc_est_label_p(const std::string& label) {
  return label == loc_label("P") || label == loc_label("GP");
}

// GP and GQ merge two actions in one effort, so a block declared A_PO refuses them: it needs G, P
// and Q given apart.
bool loc_est_label_combine(const std::string& label) {
  return label == loc_label("GP") || label == loc_label("GQ");
}

/// Which labels the current phase (or block) holds.
struct loc_presences {
  // g and p are the broad flags: a combined label raises them too, so GP alone answers both "is
  // there a G" and "is there a P". The _seul flags rise only for the plain label, which lets the
  // checks tell G typed beside GP from the G inside GP.
  bool g = false;       // "G", "GP" or "GQ"
  bool p = false;       // "P" or "GP"
  bool g_seul = false;  // "G"
  bool p_seul = false;  // "P"
  bool q_seul = false;  // "Q"
  bool gp = false;
  bool gq = false;
  bool effort = false;  // at least one effort

  // Flags are only raised here, never lowered, so they accumulate over a block or phase until the
  // caller replaces the whole structure. Q raises neither g nor p: a block holding Q alone
  // therefore fails the "G ou P" check. GQ raises g and gq but leaves g_seul and q_seul down.
  void ajouter(const std::string& label) {
    effort = true;
    if (label == loc_label("G")) g = g_seul = true;
    if (label == loc_label("P")) p = p_seul = true;
    if (label == loc_label("Q")) q_seul = true;
    if (label == loc_label("GP")) g = p = gp = true;
    if (label == loc_label("GQ")) g = gq = true;
  }
};

/// Checks that one more effort may enter the block and the run (a command error otherwise).
void loc_controler_place_effort(const vok_efforts_etat_limite& bloc, bool& erco) {
  // Must be called before the effort is appended, since the comparison is strict: with 499 efforts
  // in the block one more passes and makes 500, and with 500 it is refused.
  vok_assert_commande(
      bloc.m_les_efforts.nombre() < loc_nb_efforts_max_bloc,
      "Trop d efforts dans l etat limite : " + std::to_string(loc_nb_efforts_max_bloc) + " au plus",
      erco);
  // The run total is tested only once the block has room, so a single message is given for one
  // refused effort.
  if (!erco)
    vok_assert_commande(vok_gestion_sollicitations().vok_mod_nombre_efforts < loc_nb_efforts_max_calcul,
                        "Trop d efforts dans les sollicitations du calcul : " +
                            std::to_string(loc_nb_efforts_max_calcul) + " au plus",
                        erco);
}

// Writes the checks of a whole limit-state block (the last phase of a phased one).
void loc_controler_fin_bloc(const loc_presences& f, bool precontrainte, bool postension, bool phasee,
                            bool& erco) {
  // The literal is cut after the escapes because a hexadecimal escape takes every hex digit that
  // follows: joined to "contrainte", the last one would swallow the "c". The other accented
  // messages are cut in the same way before an "f".
  const std::string sp =
      "Section pr\xEF\xBF\xBD"
      "contrainte";
  vok_assert_commande(f.effort, "Aucun effort defini", erco);
  // Q alone is not enough, since it raises neither flag.
  vok_assert_commande(f.g || f.p,
                      "Aucun Effort de type G ou P d\xEF\xBF\xBD"
                      "fini",
                      erco);
  // Post-tension: GP already holds G and P, so typing either of them beside it is refused, while G
  // and P given as two separate efforts are accepted. In phased mode P must come with a plain G in
  // the same phase.
  if (precontrainte && postension) {
    vok_assert_commande(!f.gq, "Effort de type GQ interdit en post-tension", erco);
    if (f.gp) {
      vok_assert_commande(!f.p_seul, sp + "  : melange GP et P interdit", erco);
      vok_assert_commande(!f.g_seul, sp + "  : melange GP et G interdit", erco);
    }
    if (phasee)
      vok_assert_commande(!(f.p_seul && !f.g_seul), sp + " par postension phasee : P sans G interdit",
                          erco);
  }
  // Pretension: GP is refused whatever the mode. Unphased, GQ may replace G and Q but not stand
  // beside them, so G with P, G with P and Q, or GQ with P pass. Phased, GQ is refused as well and
  // a phase holds G or P, not both.
  if (precontrainte && !postension) {
    vok_assert_commande(!f.gp, "Effort de type GP interdit en pretension", erco);
    if (phasee) {
      vok_assert_commande(!f.gq, "Effort de type GQ interdit en pretension phasee", erco);
      vok_assert_commande(!(f.p && f.g), "Presence simultanee de G et P interdite en pretension phasee",
                          erco);
    }
    if (f.gq) {
      vok_assert_commande(!f.q_seul, sp + " : melange GQ et Q interdit", erco);
      vok_assert_commande(!f.g_seul, sp + " : melange GQ et G interdit", erco);
    }
  }
  // The broad flags are used on purpose: in post-tension one GP effort meets both demands, and in
  // pretension GQ meets the G one.
  if (precontrainte && !phasee) {
    vok_assert_commande(f.g, sp + " non phasee : Aucun effort de type G defini", erco);
    vok_assert_commande(f.p, sp + " non phasee : Aucun effort de type P defini", erco);
  }
  // Without prestress the P labels were already refused as each effort was read, so only the G and
  // GQ rules remain: GQ is refused with phases, and some G, plain or within GQ, is required
  // without them.
  if (!precontrainte && phasee)
    vok_assert_commande(!f.gq, "Section BA : GQ interdit en mode phasage", erco);
  if (!precontrainte && !phasee)
    vok_assert_commande(f.g, "Section BA : Aucun effort de type G  defini", erco);
}

// Writes the checks of a phase closed by the next "PHAS" of its block.
void loc_controler_fin_phase(const loc_presences& f, bool precontrainte, bool postension, bool& erco) {
  const std::string sp =
      "Section pr\xEF\xBF\xBD"
      "contrainte";
  vok_assert_commande(f.effort, "Aucun effort defini dans phase", erco);
  vok_assert_commande(f.g || f.p, "Aucun Effort de type G ou P defini", erco);
  if (precontrainte && postension) {
    vok_assert_commande(!f.gq, "Effort de type GQ interdit en post-tension", erco);
    if (f.gp) {
      vok_assert_commande(!f.p_seul, sp + " : melange GP et P interdit", erco);
      vok_assert_commande(!f.g_seul, sp + " : melange GP et G interdit", erco);
    }
    // No phased flag is needed here, as a phase can be closed by PHAS only in a phased load set.
    vok_assert_commande(!(f.p_seul && !f.g_seul), sp + " par postension phasee : P sans G interdit",
                        erco);
  }
  if (precontrainte && !postension) {
    vok_assert_commande(!f.gp, "Effort de type GP interdit en pretension", erco);
    vok_assert_commande(!f.gq, "Effort de type GQ interdit en pretension", erco);
    if (f.gq) {
      vok_assert_commande(!f.q_seul, sp + " : melange GQ et Q interdit", erco);
      vok_assert_commande(!f.g_seul, sp + " : melange GQ et G interdit", erco);
    }
    vok_assert_commande(!(f.p && f.g), "Presence simultanee de G et P interdite en pretension phasee",
                        erco);
  }
  if (!precontrainte) vok_assert_commande(!f.gq, "Section BA : GQ interdit en mode phasage", erco);
}

/// The frame an effort is typed in must exist: the zones it is taken of (a zone and its
/// tree, or the zones active in the effort's phase) must hold matter, which holes and
/// ducts alone have not.
void loc_controler_repere_effort(const vok_effort& effort, std::string_view nom_section, bool& erco) {
  // The R_BR keyword stores a reserved label in the zone field instead of a zone name. It must be
  // recognised first, otherwise it would be looked up below as if it were a zone of the section.
  if (effort.m_nom_zone_repere_brut == loc_label(loc_repere_zones_activees)) {
    if (effort.m_pt_phase_courante != nullptr)
      vok_assert_commande(
          vok_existe_repere_brut_section(nom_section, std::nullopt,
                                         &effort.m_pt_phase_courante->m_les_noms_zones_actives),
          "R_BR : les zones actives de la phase n ont pas de matiere (evidements seuls)", erco);
    return;
  }
  vok_assert_commande(vok_existe_repere_brut_section(nom_section, effort.m_nom_zone_repere_brut),
                      "REPE : la zone " + loc_sans_blancs(effort.m_nom_zone_repere_brut) +
                          " n a pas de matiere (evidement) : pas de repere brut",
                      erco);
}

/// The least norm of an effort read, other than zero (MN, MN.m): ten thousand times the least
/// the solver decides, so that every weighting of it down to 1e-4 is decided.
constexpr double loc_norme_effort_min = 1e4 * zn8_par_norme_efforts_min;

/// An effort for which no equilibrium could be decided: its squared norm, on which the
/// solver's tolerance is built, overflows (a norm of about 1.34e154 MN or more, which an
/// expression can reach: no section carries it) or is not a number; or, the effort not zero,
/// its norm lies under `loc_norme_effort_min` (1.5e-150), near the least the solver decides,
/// where that square loses its digits and then vanishes.
void loc_controler_echelle_effort(const vok_effort& effort, bool& erco) {
  // The squared norm is tested rather than each component, because the sum can overflow while
  // every square is still finite. N = 3, MY = 4, MZ = 0 gives 25 and passes.
  const double norme_2 = effort.m_n * effort.m_n + effort.m_my * effort.m_my + effort.m_mz * effort.m_mz;
  // Zero is tested on the components, not on the square: N = 1e-200 has a square that underflows
  // to 0 yet is not a null effort, and must be reported as too small. A truly null effort is
  // accepted.
  const bool nul = effort.m_n == 0.0 && effort.m_my == 0.0 && effort.m_mz == 0.0;
  // The bound is squared to compare like with like: (1.5e-150)² is 2.25e-300, still a normal
  // double, so the comparison itself loses no digits. A NaN norm compares false here and is caught
  // by isfinite, which leads to the second message.
  const bool trop_petit = !nul && norme_2 < loc_norme_effort_min * loc_norme_effort_min;
  if (std::isfinite(norme_2) && !trop_petit) return;
  std::string nom = loc_sans_blancs(effort.m_label_effort);
  if (est_renseigne_chaine(effort.m_titre)) nom += " '" + loc_sans_blancs(effort.m_titre) + "'";
  vok_erreur_commande(
      "Effort " + nom +
          (trop_petit ? " : N, MY et MZ hors d echelle (norme non nulle sous 1.5E-150),"
                        " trop petits pour decider d un equilibre"
                      : " : N, MY et MZ hors d echelle (norme de 1.34E+154 ou plus, ou non"
                        " numerique), aucune section ne les porte"),
      erco);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Limit-state blocks and efforts

void vok_decoder_etat_limite(std::string& label_etat_limite, bool& erco) {
  // Reads two words, the family then the combination, and writes the label only when both are
  // known; on error the caller's string is left as it was. For example "ELU " then "DURA" gives
  // ELU_DURABLE.
  std::string premier;
  std::string second;
  loc_lire_mot(premier, erco);
  if (erco) return;
  // The words compared here have four characters, padded with blanks, so the fourth one separates
  // "ELS " from "ELS_".
  const bool els = premier == "ELS ";
  const bool els_nf = premier.compare(0, 4, "ELS_") == 0;
  const bool elu = premier == "ELU ";
  if (!els && !els_nf && !elu) {
    vok_attribut_incorrect(premier, erco);
    return;
  }
  loc_lire_mot(second, erco);
  if (erco) return;
  std::string label;
  // DURA and ACCI go with ELU only, and CARA, FREQ and QUAS with the two ELS families only. A
  // mixed pair such as ELS with DURA leaves the label empty, and the second word is then reported.
  if (elu && second == "DURA")
    label = "ELU_DURABLE";
  else if (elu && second == "ACCI")
    label = "ELU_ACCIDENT";
  else if (!elu && second == "CARA")
    label = "ELS_CAR";
  else if (!elu && second == "FREQ")
    label = "ELS_FRE";
  else if (!elu && second == "QUAS")
    label = "ELS_QP";
  if (label.empty()) {
    vok_attribut_incorrect(second, erco);
    return;
  }
  // The suffix comes after the empty test, otherwise an unknown second word would become "_NF" and
  // pass for a label. "ELS_" then "CARA" gives ELS_CAR_NF.
  if (els_nf) label += "_NF";
  label_etat_limite = loc_label(label);
}

void vok_decoder_situation(std::string& label_situation, bool& erco) {
  // EXPL is an optional lead word: "EXPL SERV" and "SERV" alone both give EXPLOITATION_SERVICE.
  // The same variable receives the next word, so the table below sees the deciding word in both
  // forms. The label is written only when that word is known.
  std::string mot;
  loc_lire_mot(mot, erco);
  if (!erco && mot == "EXPL") loc_lire_mot(mot, erco);
  if (erco) return;
  const char* label = nullptr;
  if (mot == "SERV")
    label = "EXPLOITATION_SERVICE";
  else if (mot == "INFI")
    label = "EXPLOITATION_INFINIE";
  else if (mot == "ACCI")
    label = "ACCIDENT";
  else if (mot == "CONS")
    label = "CONSTRUCTION";
  else if (mot == "SEIS")
    label = "SEISME";
  if (label == nullptr)
    vok_attribut_incorrect(mot, erco);
  else
    label_situation = loc_label(label);
}

void vok_decoder_efforts_etat_limite(vok_efforts_etat_limite& bloc,
                                     zal_vector& tous_les_efforts_etat_limite,
                                     std::string_view nom_section, bool postension, bool& erco) {
  // The block is read in a fixed order: state, situation, weighting, then phases and efforts up to
  // FIN_ETAT. The weighting must be known before any effort, since it decides which labels are
  // allowed. The first error ends the reading and leaves in the block what was already added.
  const bool phasee = vok_gestion_sollicitations().vok_mod_sollicitation_phasee;
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  const vok_phase* phase_courante = nullptr;
  // An unphased block still gets one phase, numbered 1, so that its efforts have a phase to point
  // to. In phased mode the pointer stays null until the first PHAS, and an EFFO met before that is
  // refused.
  if (!phasee) {
    vok_phase phase;
    phase.m_le_titre_phase = cadrer("Phase initiale", 80);
    phase.m_numero_phase = 1;
    bloc.m_les_phases.ajouter(phase);
    phase_courante = &vok_pt_phase(bloc.m_les_phases.pointer_dernier());
  }
  vok_decoder_etat_limite(bloc.m_label_etat_limite, erco);
  if (!erco) loc_lire_mot_attendu("SITU", erco);
  if (!erco) vok_decoder_situation(bloc.m_label_situation, erco);
  std::string mot;
  if (!erco) loc_lire_mot(mot, erco);
  if (erco) return;
  if (mot == "A_PO")
    bloc.m_etat_limite_pondere = false;
  else if (mot == "POND")
    bloc.m_etat_limite_pondere = true;
  else
    vok_attribut_incorrect(mot, erco);
  if (erco) return;
  vok_assert_commande(vok_existe_situation_section(nom_section, bloc.m_label_situation),
                      "Situation non definie : " + bloc.m_label_situation, erco);
  if (erco) return;
  // Tested after the situation alone, so that an unknown situation gets its own message rather
  // than being reported as a missing limit state.
  vok_assert_commande(vok_existe_etat_limite_situation_section(nom_section, bloc.m_label_situation,
                                                               bloc.m_label_etat_limite),
                      "Etat limite non defini :" + loc_sans_blancs(bloc.m_label_etat_limite) +
                          " pour la situation : " + loc_sans_blancs(bloc.m_label_situation),
                      erco);
  if (erco) return;
  bloc.m_les_efforts.creer(bloc.m_label_situation + "m_les_efforts", vok_effort{});

  vok_gestion_sollicitations_etat& g = vok_gestion_sollicitations();
  loc_presences presences;
  // The names of the phase just read, and of every phase of the block so far.
  std::vector<std::string> les_noms_zones_phases_courantes;
  // The two lists serve different checks: the cumulated names are compared with each new phase,
  // while the current names go to the tension check of the efforts in that phase.
  std::vector<std::string> les_noms_zones_phases_cumulees;
  for (;;) {
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    if (mot == "PHAS") {
      vok_assert_commande(phasee, "Phase interdite si Sollicitation non declare PHASEE", erco);
      if (erco) return;
      // The first PHAS has no phase before it to close. For the later ones, the flags gathered
      // since the previous PHAS are judged before they are reset below.
      if (phase_courante != nullptr) loc_controler_fin_phase(presences, precontrainte, postension, erco);
      if (erco) return;
      vok_phase phase;
      // Taken before the append, so the first phase gets 1 and the numbers follow the positions in
      // the list.
      phase.m_numero_phase = bloc.m_les_phases.nombre() + 1;
      bloc.m_les_phases.ajouter(phase);
      vok_phase& nouvelle = vok_pt_phase(bloc.m_les_phases.pointer_dernier());
      phase_courante = &nouvelle;
      vok_decoder_phase(nouvelle, nom_section, les_noms_zones_phases_courantes, erco);
      if (erco) return;
      // The completion check runs only when the new phase shares a zone with the earlier ones. If
      // A and B are cumulated, a phase naming C skips it, and one naming B and C goes through it.
      if (!les_noms_zones_phases_cumulees.empty() &&
          !vok_intersection_vide_zones_phase(les_noms_zones_phases_cumulees,
                                             les_noms_zones_phases_courantes))
        vok_controle_completion_zones_phase(les_noms_zones_phases_cumulees,
                                            les_noms_zones_phases_courantes, erco);
      if (erco) return;
      // Must follow the comparison: if the new names were added first, the phase would intersect
      // itself and the test above would lose its meaning. A zone named in two phases appears twice
      // in this list.
      les_noms_zones_phases_cumulees.insert(les_noms_zones_phases_cumulees.end(),
                                            les_noms_zones_phases_courantes.begin(),
                                            les_noms_zones_phases_courantes.end());
      // Each phase must satisfy the rules by itself, so a G of phase 1 does not count for phase 2.
      presences = loc_presences{};
      continue;
    }
    if (mot == "EFFO") {
      vok_assert_commande(phase_courante != nullptr,
                          "PHASE Prealable Obligatoire si Sollicitation declaree PHASEE", erco);
    } else if (mot == "MEME") {
      vok_assert_commande(!phasee, "Option MEME interdite en mode Phasage", erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
    // For EFFO this is the limit check for the effort about to be added. MEME may add several, so
    // vok_decoder_memes_efforts repeats it before each copy.
    loc_controler_place_effort(bloc, erco);
    if (erco) return;
    if (mot == "MEME") {
      vok_decoder_memes_efforts(bloc, bloc.m_etat_limite_pondere, tous_les_efforts_etat_limite,
                                nom_section, erco);
      if (erco) return;
      // MEME copies efforts of a single label and fails if it finds none, so the last effort of
      // the block speaks for all those just copied. Positions start at 1, hence nombre() for the
      // last.
      presences.ajouter(
          bloc.m_les_efforts.consulter<vok_effort>(bloc.m_les_efforts.nombre()).m_label_effort);
      continue;
    }
    vok_effort nouvel_effort;
    nouvel_effort.m_nom_section = cadrer(nom_section, 32);
    nouvel_effort.m_pt_phase_courante = phase_courante;
    // Equals the number of the current phase, since phases are numbered by their position: 1 in an
    // unphased block, 2 after the second PHAS.
    nouvel_effort.m_numero_phase = bloc.m_les_phases.nombre();
    // The effort is added first and then filled in place through the reference. The run count goes
    // up with the append, so it keeps step with the lists even if the reading that follows fails.
    bloc.m_les_efforts.ajouter(nouvel_effort);
    ++g.vok_mod_nombre_efforts;
    vok_effort& effort = vok_pt_effort(bloc.m_les_efforts.pointer_dernier());
    vok_decoder_efforts(effort, nom_section, bloc.m_etat_limite_pondere, erco);
    if (erco) return;
    presences.ajouter(effort.m_label_effort);
    // Both REPE and R_BR fill this field, so either one leads to the conversion. The existence of
    // a frame is checked first because the conversion relies on it; efforts typed without a frame
    // skip the whole step.
    if (est_renseigne_chaine(effort.m_nom_zone_repere_brut)) {
      // An effort typed in a zone's frame needs the frame of its own load set first.
      vok_assert_renseigne_integer(g.vok_mod_type_repere, "REPERE", erco);
      if (!erco) loc_controler_repere_effort(effort, nom_section, erco);
      if (erco) return;
      vok_calcul_efforts_en_repere_sollicitations(nom_section, effort);
    }
    if (phasee && precontrainte)
      vok_controle_tensions_phase(effort, nom_section, les_noms_zones_phases_courantes, erco);
    if (erco) return;
  }
  vok_controle_mot_fin("FIN_ETAT");
  // The flags cover the whole block when it is unphased, and only the phase opened by the last
  // PHAS otherwise. A phased block without a single PHAS arrives here with no effort and is
  // refused.
  loc_controler_fin_bloc(presences, precontrainte, postension, phasee, erco);
}

void vok_decoder_efforts(vok_effort& effort, std::string_view nom_section, bool etat_limite_pondere,
                         bool& erco) {
  // The label comes first because later rules depend on it: whether P suits the section, whether a
  // combined label suits the weighting, and whether TENS is allowed. After it, the keywords may
  // come in any order up to FIN_EFFO.
  and_lire_nom(effort.m_label_effort, 32, erco);
  if (erco) return;
  const std::string& label = effort.m_label_effort;
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  vok_assert_commande(loc_est_label_effort(label), "Type d effort incorrect: " + label, erco);
  if (!precontrainte)
    vok_assert_commande(!loc_est_label_p(label),
                        "Effort P incorrect pour une section non precontrainte : " + label, erco);
  if (!etat_limite_pondere)
    vok_assert_commande(!loc_est_label_combine(label),
                        "Type d effort incorrect pour Etat limite non pondere : " + label, erco);
  if (erco) return;

  bool n_vu = false;
  bool my_vu = false;
  bool mz_vu = false;
  bool tensions_vues = false;
  // Reads one component and refuses a second mention of it. The seen flag, not the value, records
  // the mention, so "N 0" counts as given and a later N is still a repetition.
  const auto lire_composante = [&erco](bool& vu, double& valeur, std::string_view nom) {
    vok_assert_commande(!vu, "Repetition de l effort " + std::string(nom), erco);
    if (!erco) and_lire_reel_d(valeur, erco);
    vu = true;
  };
  for (;;) {
    std::string mot;
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    if (mot == "MY  ") {
      lire_composante(my_vu, effort.m_my, "My");
    } else if (mot == "MZ  ") {
      lire_composante(mz_vu, effort.m_mz, "Mz");
    } else if (mot == "N   ") {
      lire_composante(n_vu, effort.m_n, "N");
    } else if (mot == "REPE") {
      // REPE and R_BR share one field, so this test refuses a repeated keyword and also the use of
      // both in one effort.
      vok_assert_commande(!est_renseigne_chaine(effort.m_nom_zone_repere_brut), "Repetition de repere",
                          erco);
      std::string zone;
      if (!erco) and_lire_nom(zone, 32, erco);
      // The zone is accepted if it is found as either a contour or a profile, so the error needs
      // both searches to fail. The name is stored only afterwards.
      if (!erco && !vok_existe_zone_section(nom_section, zone, zn8_par_contour) &&
          !vok_existe_zone_section(nom_section, zone, zn8_par_profil))
        vok_erreur_commande(zone + " n existe pas ou n est pas un contour ou un profil", erco);
      if (!erco) effort.m_nom_zone_repere_brut = zone;
    } else if (mot == "R_BR") {
      vok_assert_commande(!est_renseigne_chaine(effort.m_nom_zone_repere_brut), "Repetition de repere",
                          erco);
      // Without phases no zone is named active: the gross frame would have no zone.
      if (!erco)
        vok_assert_commande(vok_gestion_sollicitations().vok_mod_sollicitation_phasee,
                            "R_BR interdit si Sollicitation non declaree PHASEE", erco);
      if (!erco) effort.m_nom_zone_repere_brut = loc_label(loc_repere_zones_activees);
    } else if (mot == "TENS") {
      vok_assert_commande(loc_est_label_p(label),
                          "Les tensions ne doivent etre d\xEF\xBF\xBD"
                          "finies qu'avec GP ou P",
                          erco);
      if (!erco) vok_decoder_tensions(effort, erco);
      tensions_vues = true;
    } else if (mot == "TITR") {
      vok_assert_commande(!est_renseigne_chaine(effort.m_titre), "Repetition de titre", erco);
      std::string titre;
      if (!erco) vok_decoder_titre(titre, erco);
      if (!erco) effort.m_titre = cadrer(titre, 160);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
  vok_controle_mot_fin("FIN_EFFO");
  // One named component is enough, even with the value zero. The scale check then looks at the
  // components as typed, before the caller converts them from a zone's frame.
  vok_assert_commande(n_vu || my_vu || mz_vu, "Aucun effort defini", erco);
  if (!erco) loc_controler_echelle_effort(effort, erco);
  // Only a warning: a P or GP effort without TENS is kept.
  if (loc_est_label_p(label) && !tensions_vues)
    vok_message_avertissement(
        "Les tensions ne sont pas d\xEF\xBF\xBD"
        "finies avec GP ou P");
}

void vok_decoder_memes_efforts(vok_efforts_etat_limite& bloc, bool etat_limite_pondere,
                               zal_vector& tous_les_efforts_etat_limite, std::string_view nom_section,
                               bool& erco) {
  // Copies into this block the efforts of one label found in the blocks of a given state and
  // situation, as in "MEME G QUE ELU DURA EN SERV". The phrase is read to its end and checked
  // before anything is copied.
  std::string label;
  and_lire_nom(label, 32, erco);
  if (erco) return;
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  vok_assert_commande(loc_est_label_effort(label), "Type d effort incorrect: " + label, erco);
  if (precontrainte)
    vok_assert_commande(label != loc_label("GQ"),
                        "Effort GQ incorrect pour une section precontrainte : " + label, erco);
  else
    vok_assert_commande(!loc_est_label_p(label),
                        "Effort P incorrect pour une section non precontrainte : " + label, erco);
  // Together the two branches leave G, P and Q as the labels that can be copied: an unweighted
  // block refuses GP and GQ, and a weighted one refuses MEME altogether.
  if (!etat_limite_pondere)
    vok_assert_commande(!loc_est_label_combine(label),
                        "Type d effort incorrect pour Etat limite non pondere : " + label, erco);
  else
    vok_assert_commande(false, "Option Meme_effort interdite pour un Etat limite pondere ", erco);
  if (erco) return;

  std::string label_etat_limite;
  std::string label_situation;
  loc_lire_mot_attendu("QUE", erco);
  if (!erco) vok_decoder_etat_limite(label_etat_limite, erco);
  if (!erco) loc_lire_mot_attendu("EN", erco);
  if (!erco) vok_decoder_situation(label_situation, erco);
  if (!erco) loc_lire_mot_attendu("FIN_", erco);
  if (erco) return;

  // The counts are taken before anything is copied, so that what this phrase appends to
  // its own block is not copied again.
  std::vector<int> nb_efforts_blocs;
  // One count per block, in list order; since list positions start at 1 and the vector at 0, block
  // i is found at i - 1. If this block holds 3 G efforts and matches the target itself, the count
  // stays 3 and it ends with 6.
  for (int i = 1; i <= tous_les_efforts_etat_limite.nombre(); ++i)
    nb_efforts_blocs.push_back(
        tous_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(i).m_les_efforts.nombre());
  bool copie = false;
  for (int i = 1; i <= static_cast<int>(nb_efforts_blocs.size()); ++i) {
    const auto& source = tous_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(i);
    // Both labels must match, and the search goes on after a match: two matching blocks with 2 and
    // 3 efforts of the label give 5 copies.
    if (source.m_label_etat_limite != label_etat_limite || source.m_label_situation != label_situation)
      continue;
    const int nb_efforts = nb_efforts_blocs[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= nb_efforts; ++j) {
      // Taken by value because the source can be the very block being extended, whose list the
      // append below changes.
      const vok_effort effort = source.m_les_efforts.consulter<vok_effort>(j);
      if (effort.m_label_effort != label) continue;
      // Checked for each copy, as the number of matches is not known beforehand. With 499 efforts
      // and two matches, the first is added and the second stops the reading with an error, the
      // first copy remaining in the block.
      loc_controler_place_effort(bloc, erco);
      if (erco) return;
      bloc.m_les_efforts.ajouter(effort);
      ++vok_gestion_sollicitations().vok_mod_nombre_efforts;
      copie = true;
    }
  }
  // Fails when no block matches and also when the matching blocks hold no effort of this label.
  // The caller relies on this to read the last effort as one just copied.
  vok_assert_commande(copie,
                      "Aucun effort de meme type d\xEF\xBF\xBD"
                      "j\xEF\xBF\xBD"
                      " defini dans l etat limite cible",
                      erco);
}
