// The report of a Eurocode 2 concrete ("EDIT" "MATE"): its attributes, then each design
// situation with its values and the page of each of its laws.
#include <array>
#include <string>
#include <string_view>

#include "domain/vok_classe_materiau.h"
#include "domain/vok_gestion_beton_ec.h"
#include "driver/vok_utilit.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

// The position in this table is the exposure code itself, so the order must stay in step with the
// stored codes: code 5 prints "XC1" and code 11 prints "XS3". Sorting the names would relabel
// every class after "X0".
constexpr std::array<std::string_view, 11> loc_noms_classes_exposition = {
    "X0", "XD1", "XD2", "XD3", "XC1", "XC2", "XC3", "XC4", "XS1", "XS2", "XS3"};
// The entries carry their own bullet label, unlike the exposure names, so a code outside 1 to 3
// leaves the whole bullet text empty and not just its value.
constexpr std::array<std::string_view, 3> loc_puces_ciment = {"Ciment       : Normal",
                                                              "Ciment       : R", "Ciment       : S"};
constexpr std::array<std::string_view, 3> loc_puces_beton = {"Beton        : Normal",
                                                             "Beton        : SFC", "Beton        : AFC"};

std::string loc_oui_non_edition(bool oui) { return oui ? "oui" : "non"; }

// The entry of `table` for the 1-based `code`, empty outside the table.
template <std::size_t n>
std::string loc_nom_code(const std::array<std::string_view, n>& table, int code) {
  // Both bounds are tested before the subtraction, so codes 0 and n + 1 give an empty string and
  // never reach the table. With the eleven exposure classes, 11 is the last code that gives a
  // name.
  return code >= 1 && code <= static_cast<int>(n) ? std::string(table[code - 1]) : std::string();
}

// A value of a situation: its 26-character label and the number.
void loc_puce_valeur(std::string_view label, double valeur) {
  utl_02_ecrire_puce(std::string(label) + vok_chaine_numerique_double(valeur));
}

}  // namespace

// The attribute list is closed before the situations are written, because editer_situation opens
// and closes a bullet list of its own.
void vok_materiau_beton_ec::editer_materiau() {
  editer_titre_materiau();
  utl_02_debut_puce();
  utl_02_ecrire_puce("Fck          : " + vok_chaine_numerique_double(get_fck()));
  // The section category is a 1-based code used directly as an index, so it must hold a valid
  // category by the time the report is asked for.
  utl_02_ecrire_puce("Type Section : " + vok_par_zone_section[get_categorie_zone_section() - 1]);
  utl_02_ecrire_puce(loc_nom_code(loc_puces_ciment, m_type_ciment));
  utl_02_ecrire_puce(loc_nom_code(loc_puces_beton, m_type_beton));
  utl_02_ecrire_puce("% Humidite   : " + vok_chaine_numerique_double(m_humidite_relative));
  utl_02_ecrire_puce("rayon moyen  : " + vok_chaine_numerique_double(m_rayon_moyen));
  // Here the label is outside the table, so an unknown code still prints "Classe       : " with
  // nothing after it.
  utl_02_ecrire_puce("Classe       : " + loc_nom_code(loc_noms_classes_exposition, m_classe_exposition));
  utl_02_ecrire_puce("Precontraint : " + loc_oui_non_edition(m_is_beton_precontraint));
  utl_02_ecrire_puce("Fat. sim. tra: " + loc_oui_non_edition(m_is_critere_fatigue_simplifie_trac));
  utl_02_ecrire_puce("Fat. sim. com: " + loc_oui_non_edition(m_is_critere_fatigue_simplifie_comp));
  utl_02_fin_puce();
  editer_situations_materiau();
}

// Values are printed as the members stand at the time of the call. Two of them, the equivalence
// coefficient and the scaled peak strain, are written while the laws are created, so the report
// shows those results only once the laws exist.
void vok_situation_beton_ec::editer_situation() {
  // The flag belongs to the material, not to the situation. It adds one "ENR" line after the pair
  // of stress coefficients of each serviceability combination.
  const bool precontraint = m_pt_materiau->m_is_beton_precontraint;
  editer_titre_situation();
  utl_02_debut_puce();
  utl_02_ecrire_puce("Type loi ELS            : " + vok_par_type_loi_materiau[m_type_loi_els - 1]);
  utl_02_ecrire_puce("Type loi ELU            : " + vok_par_type_loi_materiau[m_type_loi_elu - 1]);
  loc_puce_valeur("Age_Chargement_Q        : ", m_age_chargement_q);
  loc_puce_valeur("Age_Chargement_G        : ", m_age_chargement_g);
  loc_puce_valeur("Age_Fin_cure            : ", m_age_fin_cure);
  loc_puce_valeur("Ponderation_lois_CT_LT  : ", m_ponderation_lois_ct_lt);
  loc_puce_valeur("Coeff_sigma_max_ELS_CAR : ", m_coeff_sigma_max_els_car);
  loc_puce_valeur("Coeff_sigma_min_ELS_CAR : ", m_coeff_sigma_min_els_car);
  // With the weighted linear law this is the value derived from the modulus, 200000 / E, which
  // replaced whatever the member held before; with the equivalent law it is the coefficient the
  // modulus was computed from.
  loc_puce_valeur("Coeff_equivalence       : ", m_coefficient_equivalence_els);
  if (precontraint) loc_puce_valeur("C_sigma_min_ELS_ENR_CAR : ", m_coeff_sigma_min_enrobage_els_car);
  loc_puce_valeur("Coeff_sigma_max_ELS_FRE : ", m_coeff_sigma_max_els_fre);
  loc_puce_valeur("Coeff_sigma_min_ELS_FRE : ", m_coeff_sigma_min_els_fre);
  if (precontraint) loc_puce_valeur("C_sigma_min_ELS_ENR_FRE : ", m_coeff_sigma_min_enrobage_els_fre);
  loc_puce_valeur("Coeff_sigma_max_ELS_QP  : ", m_coeff_sigma_max_els_qp);
  loc_puce_valeur("Coeff_sigma_min_ELS_QP  : ", m_coeff_sigma_min_els_qp);
  if (precontraint) loc_puce_valeur("C_sigma_min_ELS_ENR_QP  : ", m_coeff_sigma_min_enrobage_els_qp);
  loc_puce_valeur("Coefficient_partiel_ELU : ", m_coefficient_partiel_elu);
  loc_puce_valeur("Alpha_compression       : ", m_alpha_compression);
  loc_puce_valeur("Degre_parabole_ELU      : ", m_degre_parabole_elu);
  loc_puce_valeur("Degre_parabole_ELS      : ", m_degre_parabole_els);
  loc_puce_valeur("Deformation_ELU_pic     : ", m_deformation_elu_pic);
  loc_puce_valeur("Deformation_ELU_rupture : ", m_deformation_elu_rupture);
  loc_puce_valeur("Deformation_ELS_pic     : ", m_deformation_els_pic);
  loc_puce_valeur("Deformation_ELS_rupture : ", m_deformation_els_rupture);
  loc_puce_valeur("Module Ecm(t)           : ", m_ecm_t);
  loc_puce_valeur("Coefficient fluage Phi  : ", m_phi_t);
  // The peak strain after scaling by the creep factor, as left by the last ultimate law created;
  // "Deformation_ELU_pic" above is the same strain before scaling.
  loc_puce_valeur("Deformation_ELU_pic_t   : ", m_eps_c2_t);
  // Called while the bullet list is still open, so the limit states belong to the situation's
  // list; closing it first would cut them off from their situation.
  editer_etats_limites();
  utl_02_fin_puce();
}
