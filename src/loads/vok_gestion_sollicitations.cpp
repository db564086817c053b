// The load-set command "SOLL" and its limit-state blocks, efforts and copies; the frame
// changes; the raw and weighted effort lists; the queries. The weighting factors live in
// vok_gestion_sollicitations_ponderations.cpp, the G + P and G + Q combinations in
// vok_gestion_sollicitations_combinaisons.cpp.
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

/// The frame-zone name of an effort typed in the gross frame of the active zones.
constexpr std::string_view loc_repere_zones_activees = "REPERE_BRUT_ZONES_ACTIVEES";

bool loc_est_label_effort(const std::string& label) {
  for (const char* l : {"G", "P", "Q", "GP", "GQ"})
    if (label == loc_label(l)) return true;
  return false;
}

bool loc_est_label_p(const std::string& label) {
  return label == loc_label("P") || label == loc_label("GP");
}

bool loc_est_label_combine(const std::string& label) {
  return label == loc_label("GP") || label == loc_label("GQ");
}

/// Which labels the current phase (or block) holds.
struct loc_presences {
  bool g = false;       // "G", "GP" or "GQ"
  bool p = false;       // "P" or "GP"
  bool g_seul = false;  // "G"
  bool p_seul = false;  // "P"
  bool q_seul = false;  // "Q"
  bool gp = false;
  bool gq = false;
  bool effort = false;  // at least one effort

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
  vok_assert_commande(
      bloc.m_les_efforts.nombre() < loc_nb_efforts_max_bloc,
      "Trop d efforts dans l etat limite : " + std::to_string(loc_nb_efforts_max_bloc) + " au plus",
      erco);
  if (!erco)
    vok_assert_commande(vok_gestion_sollicitations().vok_mod_nombre_efforts < loc_nb_efforts_max_calcul,
                        "Trop d efforts dans les sollicitations du calcul : " +
                            std::to_string(loc_nb_efforts_max_calcul) + " au plus",
                        erco);
}

/// Reads a keyword (first four characters) into `mot`.
void loc_lire_mot(std::string& mot, bool& erco) { and_lire_deb_nom(mot, 4, erco); }

/// Reads a keyword that must be `attendu` (blank-padded to four); another is refused.
void loc_lire_mot_attendu(std::string_view attendu, bool& erco) {
  std::string mot;
  loc_lire_mot(mot, erco);
  if (!erco && mot != cadrer(attendu, 4)) vok_attribut_incorrect(mot, erco);
}

// Writes the checks of a whole limit-state block (the last phase of a phased one).
void loc_controler_fin_bloc(const loc_presences& f, bool precontrainte, bool postension, bool phasee,
                            bool& erco) {
  const std::string sp =
      "Section pr\xEF\xBF\xBD"
      "contrainte";
  vok_assert_commande(f.effort, "Aucun effort defini", erco);
  vok_assert_commande(f.g || f.p,
                      "Aucun Effort de type G ou P d\xEF\xBF\xBD"
                      "fini",
                      erco);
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
  if (precontrainte && !phasee) {
    vok_assert_commande(f.g, sp + " non phasee : Aucun effort de type G defini", erco);
    vok_assert_commande(f.p, sp + " non phasee : Aucun effort de type P defini", erco);
  }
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

}  // namespace

// ---------------------------------------------------------------------------------
// Helpers shared by the subsystem's files (vok_gestion_sollicitations_interne.h)

std::string loc_label(std::string_view label) { return cadrer(label, 32); }

const vok_sollicitations& loc_sollicitations(std::string_view nom_section,
                                             std::string_view nom_sollicitations,
                                             std::string_view message) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, message);
  return *s;
}

zal_vector loc_tensions(const zal_vector& tensions, std::string label, double facteur) {
  zal_vector copie;
  copie.creer(std::move(label), vok_tension{});
  for (int i = 1; i <= tensions.nombre(); ++i) {
    vok_tension t = vok_cp_tension(*tensions.copier(i));
    if (facteur != 1.0) t.m_tension *= facteur;
    copie.ajouter(t);
  }
  return copie;
}

void loc_ajouter_titre_pondere(std::string& titre, const vok_effort& effort, int nombre_facteurs,
                               int i) {
  titre.append(sans_blancs_fin(effort.m_titre));
  if (nombre_facteurs != 1) titre.append(i == 0 ? "_max" : "_min");
}

void loc_finir_titre(std::string& titre, std::string_view label_etat_limite,
                     std::string_view label_situation) {
  titre.append(" - ").append(sans_blancs_fin(label_etat_limite)).append("-");
  titre.append(sans_blancs_fin(label_situation));
  titre.resize(160, ' ');
}

int loc_nombre_facteurs(const std::array<double, 2>& a) { return a[0] == a[1] ? 1 : 2; }

void loc_combiner(vok_effort& e, double a, const vok_effort& x, double b, const vok_effort* y) {
  e.m_n = a * x.m_n + (y != nullptr ? b * y->m_n : 0.0);
  e.m_my = a * x.m_my + (y != nullptr ? b * y->m_my : 0.0);
  e.m_mz = a * x.m_mz + (y != nullptr ? b * y->m_mz : 0.0);
}

std::string loc_sans_blancs(const std::string& texte) { return std::string(sans_blancs_fin(texte)); }

// ---------------------------------------------------------------------------------
// Look-ups of the lists

namespace {

/// Block `no_etat_limite` of the load set: beyond the blocks gives `message_2`, another
/// record `message_3`.
const vok_efforts_etat_limite& loc_bloc(const vok_sollicitations& s, int no_etat_limite,
                                        std::string_view message_2, std::string_view message_3) {
  vok_assert(no_etat_limite >= 1 && no_etat_limite <= s.m_les_efforts_etat_limite.nombre(), message_2);
  const auto* bloc = dynamic_cast<const vok_efforts_etat_limite*>(
      &s.m_les_efforts_etat_limite.consulter(no_etat_limite));
  vok_assert(bloc != nullptr, message_3);
  return *bloc;
}

/// The factor pair of a one-letter label in the block: 1 and 1 in a weighted block.
std::array<double, 2> loc_facteurs(std::string_view nom_section, std::string_view nom_sollicitations,
                                   int no_etat_limite, std::string_view label_etat_limite,
                                   std::string_view label_situation, std::string_view label_effort) {
  if (vok_est_etat_limite_pondere(nom_section, nom_sollicitations, no_etat_limite)) return {1.0, 1.0};
  return vok_get_ponderation_efforts(nom_section, nom_sollicitations, label_etat_limite, label_situation,
                                     label_effort);
}

/// The frame an effort is typed in must exist: the zones it is taken of (a zone and its
/// tree, or the zones active in the effort's phase) must hold matter, which holes and
/// ducts alone have not.
void loc_controler_repere_effort(const vok_effort& effort, std::string_view nom_section, bool& erco) {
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

}  // namespace

// ---------------------------------------------------------------------------------
// State

vok_gestion_sollicitations_etat& vok_gestion_sollicitations() {
  static vok_gestion_sollicitations_etat etat;
  return etat;
}

void vok_gestion_sollicitations_reinitialiser() {
  vok_gestion_sollicitations() = vok_gestion_sollicitations_etat{};
}

// ---------------------------------------------------------------------------------
// The command

void vok_decoder_sollicitations(bool& erco) {
  vok_gestion_sollicitations_etat& g = vok_gestion_sollicitations();
  // The frame of an earlier load set never serves this one.
  g.vok_mod_sollicitation_phasee = false;
  g.vok_mod_type_repere = vok_nr_integer;
  g.vok_mod_repere_defini = {vok_nr_double, vok_nr_double, vok_nr_double};

  std::string nom;
  and_lire_nom(nom, 32, erco);
  if (erco) return;
  loc_lire_mot_attendu("SECT", erco);
  if (erco) return;
  std::string nom_section;
  and_lire_nom(nom_section, 32, erco);
  if (erco) return;
  if (!vok_existe_section(nom_section)) {
    vok_erreur_commande("Section non definie :" + nom_section, erco);
    return;
  }
  if (vok_existe_sollicitations(nom_section, nom)) {
    vok_erreur_commande("Sollicitations : " + loc_sans_blancs(nom) +
                            " deja definies pour : " + loc_sans_blancs(nom_section),
                        erco);
    return;
  }
  vok_sollicitations sollicitations;
  std::string mot;
  loc_lire_mot(mot, erco);
  if (erco) return;
  if (mot == "PHAS") {
    sollicitations.m_est_phasee = true;
    g.vok_mod_sollicitation_phasee = true;
  } else {
    and_relire_donnee();
  }
  sollicitations.m_nom_section_sollicitations = cadrer(loc_sans_blancs(nom_section) + "_" + nom, 65);
  sollicitations.m_nom_sollicitations = nom;
  sollicitations.m_nom_section = nom_section;
  // The warnings of its efforts are kept for the reports of the load set.
  vok_avertissements_objet(vok_cle_avertissements_sollicitations(nom_section, nom));
  g.vok_mod_les_sollicitations.ajouter(sollicitations);
  vok_decoder_corps_sollicitations(vok_pt_sollicitations(g.vok_mod_les_sollicitations.pointer_dernier()),
                                   erco);
}

namespace {

// "REPE": the frame of the load set.
void loc_decoder_repere(vok_sollicitations& s, bool& erco) {
  if (est_renseigne_integer(s.m_type_repere)) {
    vok_erreur_commande("Repere deja defini", erco);
    return;
  }
  std::string mot;
  loc_lire_mot(mot, erco);
  if (erco) return;
  if (mot == "BRUT") {
    s.m_type_repere = 3;
  } else if (mot == "GEOM") {
    s.m_type_repere = 1;
  } else if (mot == "Y   ") {
    s.m_type_repere = 2;
    and_lire_reel_d(s.m_y, erco);
    if (!erco) vok_assert_coordonnee(s.m_y, "Y", erco);
    if (!erco) loc_lire_mot_attendu("Z", erco);
    if (!erco) and_lire_reel_d(s.m_z, erco);
    if (!erco) vok_assert_coordonnee(s.m_z, "Z", erco);
    if (!erco) loc_lire_mot_attendu("ANGL", erco);
    if (!erco) and_lire_reel_d(s.m_alpha, erco);
    if (!erco)
      vok_gestion_sollicitations().vok_mod_repere_defini = {s.m_y, s.m_z,
                                                            1.5707963267948966 * s.m_alpha / 90.0};
  } else {
    vok_attribut_incorrect(mot, erco);
  }
  vok_gestion_sollicitations().vok_mod_type_repere = s.m_type_repere;
}

// "PREC": the prestress options, once, on a prestressed section.
void loc_decoder_precontrainte(vok_sollicitations& s, bool& prec_vue, bool& erco) {
  vok_assert_commande(!prec_vue, "Precontrainte totale/hyper deja definie", erco);
  vok_assert_commande(vok_est_section_precontrainte(s.m_nom_section),
                      " option precontrainte incorrecte pour section non precontrainte", erco);
  if (erco) return;
  prec_vue = true;
  std::string mot;
  loc_lire_mot(mot, erco);
  if (erco) return;
  if (mot == "TOTA")
    s.m_est_precontrainte_iso_incluse = true;
  else if (mot == "HYPE")
    s.m_est_precontrainte_iso_incluse = false;
  else
    vok_attribut_incorrect(mot, erco);
  if (erco) return;
  loc_lire_mot(mot, erco);
  if (erco) return;
  if (mot == "PRET")
    s.m_est_precontrainte_postendue = false;
  else if (mot == "POST")
    s.m_est_precontrainte_postendue = true;
  else
    vok_attribut_incorrect(mot, erco);
}

// "POND": weighting lines up to "FIN_POND".
void loc_decoder_ponderations(vok_sollicitations& s, bool& erco) {
  s.m_est_ponderation_surchargee = true;
  for (;;) {
    vok_decoder_surcharge_ponderation(s.m_ponderations_gpq12, erco);
    if (erco) return;
    std::string mot;
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    and_relire_donnee();
  }
  vok_controle_mot_fin("FIN_POND");
}

}  // namespace

void vok_decoder_corps_sollicitations(vok_sollicitations& s, bool& erco) {
  s.m_les_efforts_etat_limite.creer("Sollicitation%m_Les_efforts_etat_limite",
                                    vok_efforts_etat_limite{});
  bool prec_vue = false;
  for (;;) {
    std::string mot;
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "ETAT") {
      vok_efforts_etat_limite bloc;
      bloc.m_nom_section = s.m_nom_section;
      s.m_les_efforts_etat_limite.ajouter(bloc);
      vok_decoder_efforts_etat_limite(
          vok_pt_efforts_etat_limite(s.m_les_efforts_etat_limite.pointer_dernier()),
          s.m_les_efforts_etat_limite, s.m_nom_section, s.m_est_precontrainte_postendue, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_SOLL");
      vok_assert_renseigne_chaine(s.m_titre, "Titre", erco);
      vok_assert_renseigne_integer(s.m_type_repere, "REPERE", erco);
      if (vok_est_section_precontrainte(s.m_nom_section))
        vok_assert_commande(prec_vue, "Precontrainte totale/hyper non definie", erco);
      vok_assert_commande(s.m_les_efforts_etat_limite.nombre() > 0, "Aucun etat limite defini", erco);
      return;
    } else if (mot == "POND") {
      loc_decoder_ponderations(s, erco);
    } else if (mot == "PREC") {
      loc_decoder_precontrainte(s, prec_vue, erco);
    } else if (mot == "REPE") {
      loc_decoder_repere(s, erco);
    } else if (mot == "TITR") {
      vok_non_repetition_chaine(mot, s.m_titre, erco);
      if (!erco) vok_decoder_titre(s.m_titre, erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

vok_sollicitations* vok_get_pt_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations) {
  return get_pt_nom_sollicitations(vok_gestion_sollicitations().vok_mod_les_sollicitations, nom_section,
                                   nom_sollicitations);
}

bool vok_existe_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations) {
  return vok_get_pt_sollicitations(nom_section, nom_sollicitations) != nullptr;
}

// ---------------------------------------------------------------------------------
// Limit-state blocks and efforts

void vok_decoder_etat_limite(std::string& label_etat_limite, bool& erco) {
  std::string premier;
  std::string second;
  loc_lire_mot(premier, erco);
  if (erco) return;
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
  if (els_nf) label += "_NF";
  label_etat_limite = loc_label(label);
}

void vok_decoder_situation(std::string& label_situation, bool& erco) {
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
  const bool phasee = vok_gestion_sollicitations().vok_mod_sollicitation_phasee;
  const bool precontrainte = vok_est_section_precontrainte(nom_section);
  const vok_phase* phase_courante = nullptr;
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
  std::vector<std::string> les_noms_zones_phases_cumulees;
  for (;;) {
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    if (mot == "PHAS") {
      vok_assert_commande(phasee, "Phase interdite si Sollicitation non declare PHASEE", erco);
      if (erco) return;
      if (phase_courante != nullptr) loc_controler_fin_phase(presences, precontrainte, postension, erco);
      if (erco) return;
      vok_phase phase;
      phase.m_numero_phase = bloc.m_les_phases.nombre() + 1;
      bloc.m_les_phases.ajouter(phase);
      vok_phase& nouvelle = vok_pt_phase(bloc.m_les_phases.pointer_dernier());
      phase_courante = &nouvelle;
      vok_decoder_phase(nouvelle, nom_section, les_noms_zones_phases_courantes, erco);
      if (erco) return;
      if (!les_noms_zones_phases_cumulees.empty() &&
          !vok_intersection_vide_zones_phase(les_noms_zones_phases_cumulees,
                                             les_noms_zones_phases_courantes))
        vok_controle_completion_zones_phase(les_noms_zones_phases_cumulees,
                                            les_noms_zones_phases_courantes, erco);
      if (erco) return;
      les_noms_zones_phases_cumulees.insert(les_noms_zones_phases_cumulees.end(),
                                            les_noms_zones_phases_courantes.begin(),
                                            les_noms_zones_phases_courantes.end());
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
    loc_controler_place_effort(bloc, erco);
    if (erco) return;
    if (mot == "MEME") {
      vok_decoder_memes_efforts(bloc, bloc.m_etat_limite_pondere, tous_les_efforts_etat_limite,
                                nom_section, erco);
      if (erco) return;
      presences.ajouter(
          bloc.m_les_efforts.consulter<vok_effort>(bloc.m_les_efforts.nombre()).m_label_effort);
      continue;
    }
    vok_effort nouvel_effort;
    nouvel_effort.m_nom_section = cadrer(nom_section, 32);
    nouvel_effort.m_pt_phase_courante = phase_courante;
    nouvel_effort.m_numero_phase = bloc.m_les_phases.nombre();
    bloc.m_les_efforts.ajouter(nouvel_effort);
    ++g.vok_mod_nombre_efforts;
    vok_effort& effort = vok_pt_effort(bloc.m_les_efforts.pointer_dernier());
    vok_decoder_efforts(effort, nom_section, bloc.m_etat_limite_pondere, erco);
    if (erco) return;
    presences.ajouter(effort.m_label_effort);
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
  loc_controler_fin_bloc(presences, precontrainte, postension, phasee, erco);
}

void vok_decoder_efforts(vok_effort& effort, std::string_view nom_section, bool etat_limite_pondere,
                         bool& erco) {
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
      vok_assert_commande(!est_renseigne_chaine(effort.m_nom_zone_repere_brut), "Repetition de repere",
                          erco);
      std::string zone;
      if (!erco) and_lire_nom(zone, 32, erco);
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
  vok_assert_commande(n_vu || my_vu || mz_vu, "Aucun effort defini", erco);
  if (loc_est_label_p(label) && !tensions_vues)
    vok_message_avertissement(
        "Les tensions ne sont pas d\xEF\xBF\xBD"
        "finies avec GP ou P");
}

void vok_decoder_memes_efforts(vok_efforts_etat_limite& bloc, bool etat_limite_pondere,
                               zal_vector& tous_les_efforts_etat_limite, std::string_view nom_section,
                               bool& erco) {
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
  for (int i = 1; i <= tous_les_efforts_etat_limite.nombre(); ++i)
    nb_efforts_blocs.push_back(
        tous_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(i).m_les_efforts.nombre());
  bool copie = false;
  for (int i = 1; i <= static_cast<int>(nb_efforts_blocs.size()); ++i) {
    const auto& source = tous_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(i);
    if (source.m_label_etat_limite != label_etat_limite || source.m_label_situation != label_situation)
      continue;
    const int nb_efforts = nb_efforts_blocs[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= nb_efforts; ++j) {
      const vok_effort effort = source.m_les_efforts.consulter<vok_effort>(j);
      if (effort.m_label_effort != label) continue;
      loc_controler_place_effort(bloc, erco);
      if (erco) return;
      bloc.m_les_efforts.ajouter(effort);
      ++vok_gestion_sollicitations().vok_mod_nombre_efforts;
      copie = true;
    }
  }
  vok_assert_commande(copie,
                      "Aucun effort de meme type d\xEF\xBF\xBD"
                      "j\xEF\xBF\xBD"
                      " defini dans l etat limite cible",
                      erco);
}

// ---------------------------------------------------------------------------------
// Loading frames

std::array<double, 3> vok_efforts_nouveau_repere(const std::array<double, 3>& efforts_ancien_repere,
                                                 const std::array<double, 3>& nouveau_repere) {
  const auto [n, my, mz] = efforts_ancien_repere;
  const auto [y0, z0, alpha] = nouveau_repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  // Moments carried to the new origin, then turned by alpha.
  const double my_t = my - n * z0;
  const double mz_t = mz + n * y0;
  return {n, my_t * c + mz_t * s, mz_t * c - my_t * s};
}

std::array<double, 3> vok_efforts_ancien_repere(const std::array<double, 3>& efforts_nouveau_repere,
                                                const std::array<double, 3>& nouveau_repere) {
  const auto [n, my, mz] = efforts_nouveau_repere;
  const auto [y0, z0, alpha] = nouveau_repere;
  const double c = std::cos(alpha);
  const double s = std::sin(alpha);
  const double my_r = my * c - mz * s;
  const double mz_r = my * s + mz * c;
  return {n, my_r + n * z0, mz_r - n * y0};
}

void vok_calcul_efforts_en_repere_sollicitations(std::string_view nom_section, vok_effort& l_effort) {
  const vok_gestion_sollicitations_etat& g = vok_gestion_sollicitations();
  std::array<double, 3> repere_sollicitations = {0.0, 0.0, 0.0};
  switch (g.vok_mod_type_repere) {
    case 1: break;
    case 2: repere_sollicitations = g.vok_mod_repere_defini; break;
    case 3: repere_sollicitations = vok_get_repere_brut_section(nom_section); break;
    default: vok_assert(false, "Vok_Calcul_efforts_en_repere_sollicitations : Cas impossible");
  }
  std::array<double, 3> repere_effort{};
  if (l_effort.m_nom_zone_repere_brut == loc_label(loc_repere_zones_activees)) {
    vok_assert(l_effort.m_pt_phase_courante != nullptr,
               "Vok_Calcul_efforts_en_repere_sollicitations : Cas impossible 2");
    repere_effort = vok_get_repere_brut_section(nom_section, std::nullopt,
                                                &l_effort.m_pt_phase_courante->m_les_noms_zones_actives);
  } else {
    repere_effort = vok_get_repere_brut_section(nom_section, l_effort.m_nom_zone_repere_brut);
  }
  const std::array<double, 3> geometriques =
      vok_efforts_ancien_repere({l_effort.m_n, l_effort.m_my, l_effort.m_mz}, repere_effort);
  const std::array<double, 3> convertis =
      vok_efforts_nouveau_repere(geometriques, repere_sollicitations);
  l_effort.m_n = convertis[0];
  l_effort.m_my = convertis[1];
  l_effort.m_mz = convertis[2];
}

void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha) {
  const vok_sollicitations& s = loc_sollicitations(
      nom_section, nom_sollicitations, "Get_repere_chargement_sollicitations : Cas impossible");
  y = 0.0;
  z = 0.0;
  alpha = 0.0;
  if (s.m_type_repere == 3) {
    double e_sx = 0.0, e_iy = 0.0, e_iz = 0.0;
    const double zero[3] = {0.0, 0.0, 0.0};
    zn8_statut ier_2{};
    zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section(nom_section), zn8_par_etat_lim_brut, y, z,
                                    alpha, e_sx, e_iy, e_iz, std::span<const double>(zero), ier_2);
  } else if (s.m_type_repere == 2) {
    y = s.m_y;
    z = s.m_z;
    alpha = 1.5707963267948966 * s.m_alpha / 90.0;
  }
}

// ---------------------------------------------------------------------------------
// Raw and weighted effort lists

std::vector<const vok_effort*> loc_efforts_retenus(std::string_view nom_section,
                                                   std::string_view nom_sollicitations,
                                                   int no_etat_limite, std::string_view label_effort,
                                                   std::optional<int> opt_no_phase) {
  const int phase = opt_no_phase.value_or(1);
  const vok_sollicitations& s =
      loc_sollicitations(nom_section, nom_sollicitations,
                         "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 1");
  const vok_efforts_etat_limite& bloc =
      loc_bloc(s, no_etat_limite, "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 2",
               "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 3");
  const std::string label = loc_label(label_effort);
  std::vector<const vok_effort*> efforts;
  for (int i = 1; i <= bloc.m_les_efforts.nombre(); ++i) {
    const vok_effort& effort = vok_pt_enregistrement<vok_effort>(
        bloc.m_les_efforts.consulter(i),
        "Vok_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible 4");
    if (effort.m_numero_phase == phase && effort.m_label_effort == label) efforts.push_back(&effort);
  }
  return efforts;
}

void loc_ajouter_copie(std::vector<vok_effort>& efforts, const vok_effort& source) {
  vok_effort& e = efforts.emplace_back();
  e.m_titre = source.m_titre;
  e.m_nom_section = source.m_nom_section;
  e.m_label_effort = source.m_label_effort;
  e.m_n = source.m_n;
  e.m_my = source.m_my;
  e.m_mz = source.m_mz;
  e.m_les_tensions = loc_tensions(source.m_les_tensions, "m_les_tensions_1", 1.0);
}

int vok_get_nb_efforts_etat_limite_sollicitations(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite, std::string_view label_effort,
                                                  std::optional<int> opt_no_phase) {
  return static_cast<int>(
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase)
          .size());
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations(std::string_view nom_section,
                                                                   std::string_view nom_sollicitations,
                                                                   int no_etat_limite,
                                                                   std::string_view label_effort,
                                                                   std::optional<int> opt_no_phase) {
  std::vector<vok_effort> efforts;
  const std::vector<const vok_effort*> sources =
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  efforts.reserve(sources.size());
  for (const vok_effort* source : sources) loc_ajouter_copie(efforts, *source);
  return efforts;
}

int vok_get_nb_efforts_etat_limite_sollicitations_ponderes(std::string_view nom_section,
                                                           std::string_view nom_sollicitations,
                                                           int no_etat_limite,
                                                           std::string_view label_effort,
                                                           std::optional<int> opt_no_phase) {
  std::string label_situation;
  std::string label_etat_limite;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  const int nombre = vok_get_nb_efforts_etat_limite_sollicitations(
      nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  const std::array<double, 2> f =
      loc_facteurs(nom_section, nom_sollicitations, no_etat_limite, label_etat_limite, label_situation,
                   sans_blancs_fin(label_effort));
  return nombre * loc_nombre_facteurs(f);
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_ponderes(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::string_view label_effort, std::optional<int> opt_no_phase) {
  std::string label_situation;
  std::string label_etat_limite;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                   label_etat_limite);
  const std::vector<const vok_effort*> bruts =
      loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label_effort, opt_no_phase);
  const std::array<double, 2> f =
      loc_facteurs(nom_section, nom_sollicitations, no_etat_limite, label_etat_limite, label_situation,
                   sans_blancs_fin(label_effort));
  const int nf = loc_nombre_facteurs(f);
  std::vector<vok_effort> efforts;
  efforts.reserve(bruts.size() * static_cast<std::size_t>(nf));
  for (const vok_effort* brut : bruts) {
    for (int i = 0; i < nf; ++i) {
      const double a = f[static_cast<std::size_t>(i)];
      vok_effort& e = efforts.emplace_back();
      loc_combiner(e, a, *brut, 0.0, nullptr);
      e.m_label_effort = loc_label(label_effort);
      e.m_nom_section = brut->m_nom_section;
      e.m_titre.clear();
      loc_ajouter_titre_pondere(e.m_titre, *brut, nf, i);
      loc_finir_titre(e.m_titre, label_etat_limite, label_situation);
      e.m_les_tensions = loc_tensions(brut->m_les_tensions, "m_les_tensions_2", a);
    }
  }
  return efforts;
}

// ---------------------------------------------------------------------------------
// Load-set queries

int vok_get_nb_etats_limites_sollicitations(std::string_view nom_section,
                                            std::string_view nom_sollicitations) {
  return loc_sollicitations(nom_section, nom_sollicitations,
                            "Vok_Get_Nb_etats_limites_sollicitations : Cas impossible")
      .m_les_efforts_etat_limite.nombre();
}

void vok_get_situation_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                      int no_etat_limite, std::string& label_situation,
                                      std::string& label_etat_limite, int* opt_nb_phases) {
  const vok_sollicitations& s = loc_sollicitations(
      nom_section, nom_sollicitations, "Vok_Get_situation_sollicitations : Cas impossible 1");
  const auto* bloc = dynamic_cast<const vok_efforts_etat_limite*>(
      &s.m_les_efforts_etat_limite.consulter(no_etat_limite));
  vok_assert(bloc != nullptr, "Vok_Get_situation_sollicitations : Cas impossible 2");
  label_situation = bloc->m_label_situation;
  label_etat_limite = bloc->m_label_etat_limite;
  if (opt_nb_phases != nullptr) *opt_nb_phases = bloc->m_les_phases.nombre();
}

bool vok_est_precontrainte_iso_incluse(std::string_view nom_section,
                                       std::string_view nom_sollicitations) {
  return loc_sollicitations(nom_section, nom_sollicitations,
                            " Vok_Est_precontrainte_iso_incluse : Cas impossible")
      .m_est_precontrainte_iso_incluse;
}
