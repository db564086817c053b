/*
 * Reads a steel block based on fyk, derives the stress limits, crack widths and ultimate values of
 * each situation, and writes them to the note. The material holds the choices (ductility class,
 * exposure class, section category, crack and fatigue criteria) and its situations read them
 * through m_pt_materiau. Those choices must therefore be complete before the first situation is
 * built, which is why "SITU" closes them. Within a situation, default crack widths are set before
 * the stress limits that depend on them, and a "FISS" keyword can then replace both.
 */
#include "domain/vok_gestion_acier_ec.h"

#include <algorithm>
#include <string_view>

#include "base/chaines.h"
#include "domain/vok_domaine_interne.h"
#include "domain/vok_mots_valeur.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilitaires.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"

// Indexed by m_type_acier - 1, so the order must match the word list of the "TYPE" keyword and the
// cases of affectation_coefficents_ec.
const std::array<std::string, 3> vok_par_type_acier = {"T_A", "T_B", "T_C"};

namespace {

// The position in this list, counted from 1, is the stored exposure code: X0 is 1, XD 2 to 4, XC 5
// to 8, XS 9 to 11 and XF 12 to 15. The ranges in fixer_parametres_defaut_situation rely on it, so
// reordering the list would change the default crack widths.
constexpr std::array<std::string_view, 15> loc_classes_exposition = {"X0",  "XD1", "XD2", "XD3", "XC1",
                                                                     "XC2", "XC3", "XC4", "XS1", "XS2",
                                                                     "XS3", "XF1", "XF2", "XF3", "XF4"};

}  // namespace

// ---------------------------------------------------------------------------------------
// The situation.

double vok_situation_acier_ec::limite_elasticite() const { return m_pt_materiau->m_fyk; }
bool vok_situation_acier_ec::travail_en_compression() const { return m_pt_materiau->m_is_acier_confine; }
vok_materiau& vok_situation_acier_ec::materiau_proprietaire() const { return *m_pt_materiau; }

void vok_situation_acier_ec::appliquer_defauts() {
  // The widths must come first, because the stress limits computed next are capped by them.
  fixer_parametres_defaut_situation();
  affectation_coefficents_ec();
}

// Returns true when the keyword belongs to this situation, even if its reading failed, in which
// case erco tells the failure. False means that the word was not recognised here and nothing was
// consumed for it.
bool vok_situation_acier_ec::decoder_mot_situation(const std::string& mot,
                                                   std::map<std::string, int>& memoires, bool& erco) {
  if (decoder_type_loi_els(mot, memoires, erco)) return true;
  if (mot != "FISS") return false;
  if (!m_pt_materiau->m_is_critere_fissuration_simplifie)
    vok_erreur_commande(" Parametre fissuration interdit en l absence du critere fissuration simplifie",
                        erco);
  const int type = get_type_situation_projet();
  if (type == 4 || type == 5)
    vok_erreur_commande(" Parametre fissuration interdit en ACCIDENT ou en SEISME", erco);
  if (erco) return true;
  std::string combinaison;
  and_lire_deb_nom(combinaison, 4, erco);
  if (erco) return true;
  if (combinaison != "FREQ" && combinaison != "QUAS") {
    vok_attribut_incorrect(combinaison, erco);
    return true;
  }
  // Each combination has its own entry in the map, so "FISS FREQ" and "FISS QUAS" can both appear,
  // once each. try_emplace creates an unset mark the first time and leaves an existing one as it
  // is, which is how a repeat is noticed.
  int& memoire = memoires.try_emplace(combinaison, vok_nr_integer).first->second;
  vok_non_repetition_integer(combinaison, memoire, erco);
  memoire = donne;
  if (erco) return true;
  double largeur = 0;  // mm
  and_lire_reel_d(largeur, erco);
  if (erco) return true;
  if (largeur <= 0 || largeur > 10) {
    vok_erreur_commande(" Valeur fissuration incorrecte : <= 0  ou > 10", erco);
    return true;
  }
  if (combinaison == "FREQ") {
    // One entry feeds two fields: 0.2 mm is stored as 0.0002 m and gives a tension limit of 200
    // MPa, the same ratio as the factor 1e6 applied to metres in affectation_coefficents_ec.
    m_ouverture_fissure_max_els_freq = largeur / 1000;
    m_sigma_lim_traction_els_fre = 1000 * largeur;
  } else {
    m_ouverture_fissure_max_els_quas = largeur / 1000;
    m_sigma_lim_traction_els_qp = 1000 * largeur;
  }
  return true;
}

void vok_situation_acier_ec::fixer_parametres_defaut_situation() {
  const int type = get_type_situation_projet();
  // Accident and earthquake situations take no crack width, so both fields keep the value they
  // had.
  if (type == 4 || type == 5) return;
  const int classe = m_pt_materiau->m_classe_exposition;
  const bool ba = m_pt_materiau->m_is_section_ba;
  double largeur = vok_nr_double;  // m
  // X0 and the XC classes give 0.3 mm with m_is_section_ba and 0.2 mm without. XD and XS give 0.2
  // mm with it and no width without. XF matches no branch, so its width stays unset.
  if (classe == 1 || (classe >= 5 && classe <= 8))
    largeur = ba ? simple(0.0003f) : simple(0.0002f);
  else if (classe >= 2 && classe <= 4)
    largeur = ba ? simple(0.0002f) : vok_nr_double;
  else if (classe >= 9 && classe <= 11)
    largeur = ba ? simple(0.0002f) : vok_nr_double;
  m_ouverture_fissure_max_els_freq = largeur;
  m_ouverture_fissure_max_els_quas = largeur;
}

void vok_situation_acier_ec::affectation_coefficents_ec() {
  const vok_materiau_acier_ec& m = *m_pt_materiau;
  const int type = get_type_situation_projet();
  // Category 2 is "PIEU" and takes two thirds of fyk, the others 0.8. With fyk = 500 this gives
  // about 333 or 400 MPa, and the simplified fatigue criterion lowers either to 300. Without that
  // criterion the ceiling of 1e10 has no effect.
  const double k = m.get_categorie_zone_section() == 2 ? simple(2.0f / 3.0f) : simple(0.8f);
  const double plafond = m.m_is_critere_fatigue_simplifie ? 300 : 1e10;
  const double limite = std::min(k * m.m_fyk, plafond);
  m_sigma_lim_traction_els_car = m_sigma_lim_compression_els_car = limite;
  m_sigma_lim_traction_els_qp = m_sigma_lim_traction_els_fre = limite;
  m_sigma_lim_compression_els_qp = m_sigma_lim_compression_els_fre = vok_nr_double;
  // The crack widths cap the tension limits of the quasi-permanent and frequent combinations.
  if (type >= 1 && type <= 3 && m.m_is_critere_fissuration_simplifie) {
    // An unset width must not enter the minimum. With fyk = 500, category 1 and 0.3 mm, the limit
    // drops from 400 to about 300 MPa.
    if (est_renseigne_double(m_ouverture_fissure_max_els_quas))
      m_sigma_lim_traction_els_qp =
          std::min(m_sigma_lim_traction_els_qp, 1e6 * m_ouverture_fissure_max_els_quas);
    if (est_renseigne_double(m_ouverture_fissure_max_els_freq))
      m_sigma_lim_traction_els_fre =
          std::min(m_sigma_lim_traction_els_fre, 1e6 * m_ouverture_fissure_max_els_freq);
  }
  // simple() keeps the single-precision value, about 1.14999998 here; writing 1.15 directly would
  // shift the results slightly.
  m_coefficient_partiel_elu = type == 4 || type == 5 ? 1.0 : simple(1.15f);
  m_module_elasticite = 200000;
  // The ductility classes of Eurocode 2 Annex C: k, c, and the rupture strains.
  switch (m.m_type_acier) {
    case 1:
      m_coefficient_contrainte_ult_bil_elu = simple(1.05f);
      m_epsilon_rupture_bil_elu = m_epsilon_rupture_pp_elu = simple(0.025f);
      break;
    case 2:
      m_coefficient_contrainte_ult_bil_elu = simple(1.08f);
      m_epsilon_rupture_bil_elu = m_epsilon_rupture_pp_elu = simple(0.05f);
      break;
    case 3:
      m_coefficient_contrainte_ult_bil_elu = simple(1.15f);
      m_epsilon_rupture_bil_elu = m_epsilon_rupture_pp_elu = simple(0.075f);
      break;
    default: vok_assert(false, " Vok_Affectation_coefficents_EC:  Cas impossible");
  }
  m_coefficient_deformation_adm_bil_elu = simple(0.9f);
}

// ---------------------------------------------------------------------------------------
// The material block.

void vok_materiau_acier_ec::decoder_materiau(bool& erco) { vok_decoder_materiau_acier_ec(*this, erco); }

void vok_decoder_materiau_acier_ec(vok_materiau_acier_ec& m, bool& erco) {
  // The once-only marks of the attributes that the first "SITU" block closes.
  int type = vok_nr_integer, expo = vok_nr_integer, sect = vok_nr_integer, fiss = vok_nr_integer;
  // These attributes need separate marks, whereas FYK uses its own unset value as the mark. The
  // marks live only for one reading of the block.
  int fati = vok_nr_integer, conf = vok_nr_integer;
  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    if (mot == "TYPE") {
      vok_non_repetition_integer(mot, type, erco);
      type = donne;
      if (!erco)
        m.m_type_acier = vok_lire_code_mot(std::array<std::string_view, 3>{"T_A", "T_B", "T_C"}, erco);
    } else if (mot == "EXPO") {
      vok_non_repetition_integer(mot, expo, erco);
      expo = donne;
      if (!erco) m.m_classe_exposition = vok_lire_code_mot(loc_classes_exposition, erco);
    } else if (mot == "SECT") {
      std::string valeur;
      and_lire_deb_nom(valeur, 4, erco);
      if (!erco) vok_non_repetition_integer(mot, sect, erco);
      sect = donne;
      // The code runs from 1 to 3 in list order and is 0 for an unknown word. It is stored only
      // when no error has occurred, so 0 does not reach the index used by editer_materiau.
      const int categorie =
          vok_code_mot(std::array<std::string_view, 3>{"NORM", "PIEU", "CAIS"}, valeur);
      if (!erco && categorie == 0) vok_attribut_incorrect(valeur, erco);
      if (!erco) m.set_categorie_zone_section(categorie);
    } else if (mot == "FISS") {
      vok_non_repetition_integer(mot, fiss, erco);
      fiss = donne;
      std::string valeur;
      if (!erco) and_lire_deb_nom(valeur, 4, erco);
      // "BA" or "BP" may come first; otherwise the word is the answer itself.
      if (!erco && (valeur == "BA  " || valeur == "BP  ")) {
        // Without "BA" or "BP" the flag keeps its previous value. "FISS BA" therefore needs a
        // second word for the answer, while "FISS" followed by a plain answer needs one.
        m.m_is_section_ba = valeur == "BA  ";
        and_lire_deb_nom(valeur, 4, erco);
      }
      const int reponse = vok_code_mot(vok_mots_oui_non, valeur);
      if (!erco && reponse == 0) vok_attribut_incorrect(valeur, erco);
      if (!erco) m.m_is_critere_fissuration_simplifie = reponse == 1;
    } else if (mot == "FATI") {
      vok_non_repetition_integer(mot, fati, erco);
      fati = donne;
      if (!erco) m.m_is_critere_fatigue_simplifie = vok_lire_code_mot(vok_mots_oui_non, erco) == 1;
    } else if (mot == "CONF") {
      vok_non_repetition_integer(mot, conf, erco);
      conf = donne;
      if (!erco) m.m_is_acier_confine = vok_lire_code_mot(vok_mots_oui_non, erco) == 1;
    } else if (mot == "FYK ") {
      vok_non_repetition_double(mot, m.m_fyk, erco);
      if (!erco) and_lire_reel_d(m.m_fyk, erco);
      if (!erco && m.m_fyk <= 0) vok_erreur_commande(" Attribut FYK incorrect : <=0 ", erco);
      if (!erco) vok_assert_intervalle(m.m_fyk, 1, vok_resistance_acier_max, "FYK", erco);
    } else if (mot == "TITR") {
      m.decoder_titre_materiau(erco);
    } else if (mot == "SITU") {
      if (!est_renseigne_double(m.m_fyk))
        vok_erreur_commande("FYK doit etre renseigne avant l option Situation", erco);
      // Marking everything as given makes a later "TYPE" or "EXPO", for instance, fail as a
      // repetition. Otherwise the attribute could change after a situation had already derived its
      // limits from it.
      type = expo = sect = fiss = fati = conf = donne;
      if (erco) return;
      vok_decoder_situation_ajoutee<vok_situation_acier_ec>(m, erco);
    } else if (mot == "FIN_") {
      vok_controle_mot_fin("FIN_MATE");
      vok_assert_renseigne_chaine(m.get_titre_materiau(), "Titre", erco);
      vok_assert_renseigne_double(m.m_fyk, "FYK", erco);
      if (erco) return;
      // fyk has been checked by now, so the added situations can compute their defaults from it.
      vok_completer_situations(m, [&m](int type) { m.creer_situation_acier(type); });
      return;
    } else {
      vok_attribut_incorrect(mot, erco);
    }
    if (erco) return;
  }
}

void vok_materiau_acier_ec::creer_situation_acier(int type_situation) {
  vok_creer_situation_acier<vok_situation_acier_ec>(*this, type_situation);
}

void vok_materiau_acier_ec::editer_materiau() {
  editer_titre_materiau();
  utl_02_debut_puce();
  utl_02_ecrire_puce("Fyk                   : " + vok_chaine_numerique_double(m_fyk));
  // Category, steel type and exposure class are codes counted from 1, hence the - 1 on each index
  // below; a code of 0 or an unset one would read outside its table.
  utl_02_ecrire_puce("Section               : " +
                     vok_par_zone_section[get_categorie_zone_section() - 1]);
  utl_02_ecrire_puce(std::string("Confine               : ") + (m_is_acier_confine ? "oui" : "non"));
  utl_02_ecrire_puce(std::string("Fatigue simplifiee    : ") +
                     (m_is_critere_fatigue_simplifie ? "oui" : "non"));
  if (!m_is_critere_fissuration_simplifie)
    utl_02_ecrire_puce("Fissuration simplifie : non");
  else
    utl_02_ecrire_puce(m_is_section_ba ? "Fissuration simp. BA  : oui" : "Fissuration simp. BB  : oui");
  utl_02_ecrire_puce("Type Acier            : " + vok_par_type_acier[m_type_acier - 1]);
  utl_02_ecrire_puce("Classe Exposition     : " +
                     std::string(loc_classes_exposition[m_classe_exposition - 1]));
  utl_02_fin_puce();
  editer_situations_materiau();
}

void vok_situation_acier_ec::editer_situation() {
  editer_titre_situation();
  utl_02_debut_puce();
  editer_lois();
  const int type = get_type_situation_projet();
  // Types 4 and 5 show neither crack widths nor serviceability stress limits; their ultimate
  // values are still written below.
  if (type != 4 && type != 5) {
    // The crack widths are held in metres and shown in millimetres.
    if (est_renseigne_double(m_ouverture_fissure_max_els_freq))
      vok_editer_valeur_acier("Ouverture fissure  max  frequente   : ",
                              1000 * m_ouverture_fissure_max_els_freq);
    if (est_renseigne_double(m_ouverture_fissure_max_els_quas))
      vok_editer_valeur_acier("Ouverture fissure  max quasi_per.   : ",
                              1000 * m_ouverture_fissure_max_els_quas);
    editer_limites_els();
  }
  editer_valeurs_elu();
  editer_etats_limites();
  utl_02_fin_puce();
}
