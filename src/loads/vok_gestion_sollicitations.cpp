// The load-set command "SOLL" and its head (frame, prestress, weighting lines); the
// queries. The limit-state blocks, efforts and copies are decoded in
// vok_gestion_sollicitations_blocs.cpp, the frame changes and effort lists are in
// vok_gestion_sollicitations_efforts.cpp, the weighting factors in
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

// ---------------------------------------------------------------------------------
// Helpers shared by the subsystem's files (vok_gestion_sollicitations_interne.h)

std::string loc_label(std::string_view label) { return cadrer(label, 32); }

// Turns the pointer lookup into a reference for the queries: the assertion stops the run before a
// null pointer is dereferenced, and the message tells which caller failed.
const vok_sollicitations& loc_sollicitations(std::string_view nom_section,
                                             std::string_view nom_sollicitations,
                                             std::string_view message) {
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_assert(s != nullptr, message);
  return *s;
}

// Builds an independent list, so scaling never touches the tensions of the stored effort. Only
// m_tension is multiplied: with a factor of 1.2, a tension of 1000 becomes 1200 while the other
// fields keep their values.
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

// The suffix depends on the factor count from loc_nombre_facteurs: with two factors, index 0 gives
// "_max" and any other index "_min"; with one, the title stays bare. Trailing blanks go first, so
// that the suffix touches the text: "Flexion" padded with blanks becomes "Flexion_max".
void loc_ajouter_titre_pondere(std::string& titre, const vok_effort& effort, int nombre_facteurs,
                               int i) {
  titre.append(sans_blancs_fin(effort.m_titre));
  if (nombre_facteurs != 1) titre.append(i == 0 ? "_max" : "_min");
}

void loc_finir_titre(std::string& titre, std::string_view label_etat_limite,
                     std::string_view label_situation) {
  titre.append(" - ").append(sans_blancs_fin(label_etat_limite)).append("-");
  titre.append(sans_blancs_fin(label_situation));
  // The resize pads a short title and cuts a long one, so the result always has 160 characters;
  // when the title is too long, the labels at its end are what is lost.
  titre.resize(160, ' ');
}

// The comparison is exact: {1.35, 1.0} gives 2 and {1.0, 1.0} gives 1. The weighted lists and
// their title suffixes rely on the same count.
int loc_nombre_facteurs(const std::array<double, 2>& a) { return a[0] == a[1] ? 1 : 2; }

// Writes only the three force components; title, label and tensions stay as the caller left them.
// With y null, b is ignored. For a = 1.35, x.m_n = 0.1, b = 1.5 and y->m_n = 0.2, m_n becomes
// 0.135 + 0.3 = 0.435. Each component depends only on the same component of x and y, so e may be
// the same object as either.
void loc_combiner(vok_effort& e, double a, const vok_effort& x, double b, const vok_effort* y) {
  e.m_n = a * x.m_n + (y != nullptr ? b * y->m_n : 0.0);
  e.m_my = a * x.m_my + (y != nullptr ? b * y->m_my : 0.0);
  e.m_mz = a * x.m_mz + (y != nullptr ? b * y->m_mz : 0.0);
}

// Returns an owning string, because the messages are joined with +, which needs a std::string
// rather than a view.
std::string loc_sans_blancs(const std::string& texte) { return std::string(sans_blancs_fin(texte)); }

/// Reads a keyword (first four characters) into `mot`.
void loc_lire_mot(std::string& mot, bool& erco) { and_lire_deb_nom(mot, 4, erco); }

/// Reads a keyword that must be `attendu` (blank-padded to four); another is refused.
void loc_lire_mot_attendu(std::string_view attendu, bool& erco) {
  std::string mot;
  loc_lire_mot(mot, erco);
  // A failed read leaves nothing to compare, so the test is skipped. The expected word is padded
  // because the word read has four characters: "Z" is compared as "Z" and three blanks.
  if (!erco && mot != cadrer(attendu, 4)) vok_attribut_incorrect(mot, erco);
}

// ---------------------------------------------------------------------------------
// State

vok_gestion_sollicitations_etat& vok_gestion_sollicitations() {
  // The state is built on the first call and shared by all callers, which work on it through the
  // reference.
  static vok_gestion_sollicitations_etat etat;
  return etat;
}

void vok_gestion_sollicitations_reinitialiser() {
  // Replacing the whole state empties the list and the effort count together. Pointers obtained
  // earlier from vok_get_pt_sollicitations must not be used after this.
  vok_gestion_sollicitations() = vok_gestion_sollicitations_etat{};
}

// ---------------------------------------------------------------------------------
// The command

void vok_decoder_sollicitations(bool& erco) {
  vok_gestion_sollicitations_etat& g = vok_gestion_sollicitations();
  // The frame of an earlier load set never serves this one.
  g.vok_mod_sollicitation_phasee = false;
  // The vok_nr_ values mean "not set", until loc_decoder_repere stores the frame of this load set.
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
  // The name must be unique within its section only; another section may use it again.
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
    // "PHAS" is optional. Any other word already belongs to the body, so it is put back for
    // vok_decoder_corps_sollicitations to read.
    and_relire_donnee();
  }
  // The width leaves room for two 32-character names and the underscore. The section's trailing
  // blanks are removed, so section "POUTRE" and load set "L1" give "POUTRE_L1" before padding.
  sollicitations.m_nom_section_sollicitations = cadrer(loc_sans_blancs(nom_section) + "_" + nom, 65);
  sollicitations.m_nom_sollicitations = nom;
  sollicitations.m_nom_section = nom_section;
  // The warnings of its efforts are kept for the reports of the load set.
  vok_avertissements_objet(vok_cle_avertissements_sollicitations(nom_section, nom));
  g.vok_mod_les_sollicitations.ajouter(sollicitations);
  // The body is decoded into the list's element, not into the local object, whose later changes
  // would not reach the list. The load set therefore stays in the list even when the body fails.
  vok_decoder_corps_sollicitations(vok_pt_sollicitations(g.vok_mod_les_sollicitations.pointer_dernier()),
                                   erco);
}

namespace {

// "REPE": the frame of the load set.
void loc_decoder_repere(vok_sollicitations& s, bool& erco) {
  // The type itself serves as the "already seen" mark: it is unset until one "REPE" phrase has
  // chosen 1 (GEOM), 2 (user frame) or 3 (BRUT).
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
    // From here each step runs only while erco is false, so the first bad value or keyword ends
    // the phrase and the frame in the shared state is not written.
    if (!erco) vok_assert_coordonnee(s.m_y, "Y", erco);
    if (!erco) loc_lire_mot_attendu("Z", erco);
    if (!erco) and_lire_reel_d(s.m_z, erco);
    if (!erco) vok_assert_coordonnee(s.m_z, "Z", erco);
    if (!erco) loc_lire_mot_attendu("ANGL", erco);
    if (!erco) and_lire_reel_d(s.m_alpha, erco);
    // The record keeps the angle in degrees, while the shared state holds radians: 90 gives 1.5708
    // and 45 gives 0.7854.
    if (!erco)
      vok_gestion_sollicitations().vok_mod_repere_defini = {s.m_y, s.m_z,
                                                            1.5707963267948966 * s.m_alpha / 90.0};
  } else {
    vok_attribut_incorrect(mot, erco);
  }
  // Copies the type to the shared state, where the conversion of efforts typed in a zone's frame
  // looks for the frame of the load set being decoded.
  vok_gestion_sollicitations().vok_mod_type_repere = s.m_type_repere;
}

// "PREC": the prestress options, once, on a prestressed section.
void loc_decoder_precontrainte(vok_sollicitations& s, bool& prec_vue, bool& erco) {
  // Both conditions are tested before erco is looked at, so a repeated "PREC" does not prevent the
  // check on the section.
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
  // The second word is compulsory and follows the first: TOTA or HYPE sets the isostatic flag,
  // then PRET or POST the post-tensioning one.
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
    // A line is decoded before the end word is looked for, so "POND" needs at least one weighting
    // line. All lines go into the same m_ponderations_gpq12.
    vok_decoder_surcharge_ponderation(s.m_ponderations_gpq12, erco);
    if (erco) return;
    std::string mot;
    loc_lire_mot(mot, erco);
    if (erco) return;
    if (mot == "FIN_") break;
    // The word just read is the start of the next weighting line; without putting it back, the
    // next decoding call would miss it.
    and_relire_donnee();
  }
  // Keywords are read as four characters, and "FIN_" begins several end words; this checks the
  // full one.
  vok_controle_mot_fin("FIN_POND");
}

}  // namespace

// Runs a loop over keywords in any order until "FIN_SOLL". Each branch hands its phrase to a
// decoder, which leaves the reader at the next keyword; the first error ends the loop without the
// final checks.
void vok_decoder_corps_sollicitations(vok_sollicitations& s, bool& erco) {
  // Gives the list its name and element type, and has to come before the first block is appended.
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
      // The block is appended empty, then decoded in place. The whole list goes along because
      // "MEME" copies efforts from blocks already in it. The post-tensioning flag is passed with
      // its value at this moment, so a later "PREC" does not reach this block.
      s.m_les_efforts_etat_limite.ajouter(bloc);
      vok_decoder_efforts_etat_limite(
          vok_pt_efforts_etat_limite(s.m_les_efforts_etat_limite.pointer_dernier()),
          s.m_les_efforts_etat_limite, s.m_nom_section, s.m_est_precontrainte_postendue, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_SOLL");
      // Completeness can only be judged at the end, since the phrases come in any order. No return
      // separates the checks, so one missing item does not keep the next from being tested.
      vok_assert_renseigne_chaine(s.m_titre, "Titre", erco);
      vok_assert_renseigne_integer(s.m_type_repere, "REPERE", erco);
      // "PREC" is demanded only here, for a prestressed section; on any other section
      // loc_decoder_precontrainte refuses it.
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
      // The title read earlier, if there is one, is tested before a new one can overwrite it.
      vok_non_repetition_chaine(mot, s.m_titre, erco);
      if (!erco) vok_decoder_titre(s.m_titre, erco);
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    // Common exit for every branch above, so a decoder only has to set erco to stop the body.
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
  // Blocks are numbered from 1 in input order. The list hands out its general element type, hence
  // the cast, and the assertion guards the reads below.
  const auto* bloc = dynamic_cast<const vok_efforts_etat_limite*>(
      &s.m_les_efforts_etat_limite.consulter(no_etat_limite));
  vok_assert(bloc != nullptr, "Vok_Get_situation_sollicitations : Cas impossible 2");
  label_situation = bloc->m_label_situation;
  label_etat_limite = bloc->m_label_etat_limite;
  // The phase count is written only for callers that pass a pointer.
  if (opt_nb_phases != nullptr) *opt_nb_phases = bloc->m_les_phases.nombre();
}

bool vok_est_precontrainte_iso_incluse(std::string_view nom_section,
                                       std::string_view nom_sollicitations) {
  // The flag comes from the "TOTA" or "HYPE" word; a load set without "PREC" keeps the initial
  // value given by its class.
  return loc_sollicitations(nom_section, nom_sollicitations,
                            " Vok_Est_precontrainte_iso_incluse : Cas impossible")
      .m_est_precontrainte_iso_incluse;
}
