/*
 * Reads, copies, removes and traces the plates and cables kept as elements of a zal_vector. Both
 * kinds go through the same record templates and differ here only by record type, number field and
 * message. Look-ups go by the number stored in the record, while the container itself counts
 * positions from 1.
 */
#include "domain/vok_classe_profil.h"

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_acces_enregistrement.h"

vok_profil& vok_pt_profil(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_profil>(vector_element, "Vok_Pt_Profil : Cas impossible");
}

vok_profil vok_cp_profil(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_profil>(vector_element);
}

// The first match wins: with plates numbered 7, 3, 3, asking for 3 copies position 2. The test
// goes through vok_pt_profil, so an element of another class met before the match stops the run.
vok_profil get_profil(zal_vector& vecteur_profils, int numero_profil) {
  for (int i = 1; i <= vecteur_profils.nombre(); ++i)
    if (vok_pt_profil(vecteur_profils.pointer(i)).m_numero_profil == numero_profil)
      return vok_cp_profil(*vecteur_profils.copier(i));
  // Reached for an empty list too.
  return {};
}

void vok_supprimer_profil(zal_vector& vecteur_profils, int numero_profil) {
  vok_supprimer_par_numero<vok_profil>(
      vecteur_profils, numero_profil, [](const vok_profil& p) { return p.m_numero_profil; },
      " Vok_Supprimer_Profil : Profil incorrect :");
}

void vok_editer_profil(std::string_view label, const vok_profil& profil) {
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "Profil: " << label << " Ep:" << profil.m_epaisseur_profil
                                        << " Pt origine:" << profil.m_no_point_origine
                                        << " Pt extremite:" << profil.m_no_point_extremite
                                        << " no_Zn8:" << profil.m_numero_zone_zn8);
}

vok_cable& vok_pt_cable(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_cable>(vector_element, "Vok_Pt_Cable : Cas impossible");
}

vok_cable vok_cp_cable(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_cable>(vector_element);
}

void vok_supprimer_cable(zal_vector& vecteur_cables, int numero_cable) {
  vok_supprimer_par_numero<vok_cable>(
      vecteur_cables, numero_cable, [](const vok_cable& c) { return c.m_numero_cable; },
      " Vok_Supprimer_Cable : Cable incorrect :");
}
