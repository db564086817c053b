/*
 * Turns the eleven limit-state labels into codes and finds a limit state by label in a list. Both
 * searches compare with egal_blancs, run from the front and stop at the first match.
 */
#include "domain/vok_classe_etat_limite.h"

#include <array>

#include "domain/vok_acces_enregistrement.h"
#include "driver/vok_erreurs.h"

namespace {

// The index here is the code less one, so moving or inserting a label renumbers the kernel laws:
// ELS_QP at index 3 gives code 4, which in situation code 2 is law 4 + 1000 x 2 = 2004.
constexpr std::array<std::string_view, 11> loc_labels_etats_limites = {
    "MECA_BRUT", "MECA_NET",   "MECA_HOMOGENEISE", "ELS_QP",      "ELS_FRE",     "ELS_CAR",
    "ELS_QP_NF", "ELS_FRE_NF", "ELS_CAR_NF",       "ELU_DURABLE", "ELU_ACCIDENT"};

}  // namespace

int vok_conversion_en_type_etat_limite(std::string_view label_etat_limite) {
  for (std::size_t i = 0; i < loc_labels_etats_limites.size(); ++i)
    if (egal_blancs(label_etat_limite, loc_labels_etats_limites[i])) return static_cast<int>(i) + 1;
  vok_assert(false, " Vok_Conversion_en_type_etat_limite : Cas impossible");
  return vok_nr_integer;
}

bool vok_remanence_deformations(std::string_view) { return true; }

vok_etat_limite& vok_pt_etat_limite(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_etat_limite>(vector_element, "Vok_Pt_Etat_limite : Cas impossible");
}

vok_etat_limite vok_cp_etat_limite(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_etat_limite>(vector_element);
}

vok_etat_limite get_etat_limite(const zal_vector& etats, std::string_view label_etat) {
  for (int i = 1; i <= etats.nombre(); ++i) {
    vok_etat_limite etat = vok_cp_etat_limite(etats.consulter(i));
    if (egal_blancs(etat.m_label_etat_limite, label_etat)) return etat;
  }
  return {};
}
