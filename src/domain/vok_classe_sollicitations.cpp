/*
 * Turns the generic elements of a zal_vector back into the records of a load set and looks records
 * up by key. The vok_pt_ functions give a reference, so a change made through it reaches the
 * stored record, while the vok_cp_ ones give a separate value. Both searches walk positions 1 to
 * nombre() and stop at the first match, so the lowest position wins among duplicates.
 */
#include "domain/vok_classe_sollicitations.h"

#include "domain/vok_acces_enregistrement.h"

vok_tension& vok_pt_tension(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_tension>(vector_element, "Vok_Pt_Tension : Cas impossible");
}

vok_tension vok_cp_tension(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_tension>(vector_element);
}

vok_tension get_tension(const zal_vector& vecteur_tensions, int numero_point) {
  for (int i = 1; i <= vecteur_tensions.nombre(); ++i) {
    // The copy keeps the result independent of the vector. An element of another class comes back
    // as a default tension, whose unset number matches no real point number.
    vok_tension tension = vok_cp_tension(*vecteur_tensions.copier(i));
    if (tension.m_numero_point == numero_point) return tension;
  }
  return {};
}

vok_phase& vok_pt_phase(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_phase>(vector_element, "Vok_Pt_Phase : Cas impossible");
}

vok_phase vok_cp_phase(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_phase>(vector_element);
}

vok_effort& vok_pt_effort(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_effort>(vector_element, "Vok_Pt_Effort : Cas impossible");
}

vok_efforts_etat_limite& vok_pt_efforts_etat_limite(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_efforts_etat_limite>(vector_element,
                                                        "Vok_Pt_Efforts_etat_limite : Cas impossible");
}

vok_sollicitations& vok_pt_sollicitations(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_sollicitations>(vector_element,
                                                   "Vok_Pt_Sollicitations : Cas impossible");
}

vok_sollicitations* get_pt_nom_sollicitations(zal_vector& vecteur_pointeurs,
                                              std::string_view nom_section,
                                              std::string_view nom_sollicitations) {
  for (int i = 1; i <= vecteur_pointeurs.nombre(); ++i) {
    vok_sollicitations& sollicitations = vok_pt_sollicitations(vecteur_pointeurs.pointer(i));
    // Framing both sides to 32 characters makes a short name equal to its blank-padded stored
    // form.
    if (cadrer(sollicitations.m_nom_section, 32) == cadrer(nom_section, 32) &&
        cadrer(sollicitations.m_nom_sollicitations, 32) == cadrer(nom_sollicitations, 32))
      return &sollicitations;
  }
  return nullptr;
}
