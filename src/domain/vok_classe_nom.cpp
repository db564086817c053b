/*
 * Gives typed access to the names, real numbers and titles held in generic lists, through one pair
 * of functions for each type: one in place, which stops on a wrong class, and one by copy, which
 * falls back to a default.
 */
#include "domain/vok_classe_nom.h"

#include "domain/vok_acces_enregistrement.h"

vok_nom& vok_pt_nom(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_nom>(vector_element, "Vok_Pt_Nom : Cas impossible");
}

vok_nom vok_cp_nom(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_nom>(vector_element);
}

bool vok_existe_nom(const zal_vector& vecteur_noms, std::string_view nom) {
  // Padded once to the 32 characters of the stored names, so that the plain == in the loop
  // compares equal widths. An empty list gives false.
  const std::string cherche = cadrer(nom, 32);
  for (int i = 1; i <= vecteur_noms.nombre(); ++i)
    if (vok_cp_nom(*vecteur_noms.copier(i)).m_nom == cherche) return true;
  return false;
}

vok_double& vok_pt_double(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_double>(vector_element, "Vok_Pt_double : Cas impossible");
}

vok_double vok_cp_double(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_double>(vector_element);
}

vok_titre& vok_pt_titre(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_titre>(vector_element, "Vok_Pt_Titre : Cas impossible");
}

vok_titre vok_cp_titre(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_titre>(vector_element);
}
