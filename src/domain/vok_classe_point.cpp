#include "domain/vok_classe_point.h"

#include <cfloat>
#include <cmath>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_acces_enregistrement.h"
#include "driver/vok_erreurs.h"

double vok_distance_points(const vok_point& point_1, const vok_point& point_2) {
  const double dz = point_2.m_z - point_1.m_z;
  const double dy = point_2.m_y - point_1.m_y;
  return std::sqrt(dz * dz + dy * dy);
}

double vok_norme_vecteur(const vok_vecteur& vecteur) {
  return std::sqrt(vecteur[0] * vecteur[0] + vecteur[1] * vecteur[1]);
}

vok_vecteur vok_vecteur_norme(const vok_vecteur& vecteur) {
  // A norm at or below the smallest normal double counts as zero: no direction.
  const double norme = vok_norme_vecteur(vecteur);
  vok_assert(norme > DBL_MIN, " VOK_vecteur_segment_normalise : Cas impossible ");
  return {vecteur[0] / norme, vecteur[1] / norme};
}

vok_vecteur vok_vecteur_points_normalise(const vok_point& le_point_origine,
                                         const vok_point& le_point_extremite) {
  return vok_vecteur_norme(
      {le_point_extremite.m_y - le_point_origine.m_y, le_point_extremite.m_z - le_point_origine.m_z});
}

vok_vecteur vok_vecteur_segment(const vok_segment& segment) {
  return {segment.m_le_point_extremite.m_y - segment.m_le_point_origine.m_y,
          segment.m_le_point_extremite.m_z - segment.m_le_point_origine.m_z};
}

vok_vecteur vok_vecteur_segment_normalise(const vok_segment& segment) {
  return vok_vecteur_norme(vok_vecteur_segment(segment));
}

vok_point& vok_pt_point(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_point>(vector_element, "Vok_Pt_Point : Cas impossible");
}

vok_point vok_cp_point(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_point>(vector_element);
}

vok_segment& vok_pt_segment(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_segment>(vector_element, "Vok_Pt_Segment : Cas impossible");
}

vok_segment vok_cp_segment(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_segment>(vector_element);
}

int get_position_point(zal_vector& vecteur_points, int numero_point) {
  for (int i = 1; i <= vecteur_points.nombre(); ++i)
    if (vok_pt_point(vecteur_points.pointer(i)).m_numero_point == numero_point) return i;
  return 0;
}

vok_point get_point(zal_vector& vecteur_points, int numero_point) {
  const int position = get_position_point(vecteur_points, numero_point);
  return position == 0 ? vok_point{} : vok_cp_point(*vecteur_points.copier(position));
}

bool existe_point_geometrique(zal_vector& vecteur_points, const vok_point& point) {
  constexpr double distance_confondus = double(0.001f);
  for (int i = 1; i <= vecteur_points.nombre(); ++i)
    if (vok_distance_points(vok_pt_point(vecteur_points.pointer(i)), point) < distance_confondus)
      return true;
  return false;
}

void vok_supprimer_point(zal_vector& vecteur_points, int numero_point) {
  vok_supprimer_par_numero<vok_point>(
      vecteur_points, numero_point, [](const vok_point& p) { return p.m_numero_point; },
      " Vok_Supprimer_point : point incorrect :");
}

void vok_editer_point(std::string_view label, const vok_point& point) {
  ecrire_ligne_libre(unite_console, ligne_libre() << "point: " << label << " y:" << point.m_y
                                                  << " z:" << point.m_z << " no:" << point.m_numero_point
                                                  << " no_Zn8:" << point.m_numero_point_zn8);
}

void vok_editer_segment(std::string_view label, const vok_segment& segment) {
  ecrire_ligne_libre(unite_console, ligne_libre() << "attributs_segment:" << label);
  vok_editer_point("point_origine", segment.m_le_point_origine);
  vok_editer_point("point_extremite", segment.m_le_point_extremite);
  vok_editer_point("point_centre", segment.m_le_centre);
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "   m_la_position         : " << segment.m_la_position);
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "   m_le_numero_zone      : " << segment.m_le_numero_zone);
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "   m_le_numero_segment   :" << segment.m_le_numero_segment);
}
