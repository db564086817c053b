/*
 * Plane geometry in (y, z) for points and segments of section outlines, and the list access to
 * both. Vectors are drawn from segments, brought to unit length where a direction is needed, then
 * combined into angles, normals and bisectors; the crossing of two segments works on the raw
 * vectors instead. A vector without length has no direction and stops the run, whereas parallel
 * segments are an ordinary case with no crossing. Points in lists are found by their number or by
 * distance, and list positions start at 1.
 */
#include "domain/vok_classe_point.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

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
  // Guards the division below; the functions here that normalise a vector through this one inherit
  // the stop, so two coincident points cannot give a direction.
  vok_assert(norme > DBL_MIN, " VOK_vecteur_segment_normalise : Cas impossible ");
  return {vecteur[0] / norme, vecteur[1] / norme};
}

vok_vecteur vok_vecteur_points_normalise(const vok_point& le_point_origine,
                                         const vok_point& le_point_extremite) {
  return vok_vecteur_norme(
      {le_point_extremite.m_y - le_point_origine.m_y, le_point_extremite.m_z - le_point_origine.m_z});
}

// Keeps the full length: the crossing computation needs it so that positions 0 and 1 fall on the
// two ends of the segment.
vok_vecteur vok_vecteur_segment(const vok_segment& segment) {
  return {segment.m_le_point_extremite.m_y - segment.m_le_point_origine.m_y,
          segment.m_le_point_extremite.m_z - segment.m_le_point_origine.m_z};
}

vok_vecteur vok_vecteur_segment_normalise(const vok_segment& segment) {
  return vok_vecteur_norme(vok_vecteur_segment(segment));
}

vok_vecteur vok_vecteur_perpendiculaire_vecteur(const vok_vecteur& vecteur) {
  // A quarter turn from y towards z, then unit length: (4, 0) becomes (0, 4), then (0, 1).
  // Swapping the ends of a segment therefore reverses its normal.
  return vok_vecteur_norme({-vecteur[1], vecteur[0]});
}

vok_vecteur vok_vecteur_perpendiculaire_segment(const vok_segment& segment) {
  return vok_vecteur_perpendiculaire_vecteur(vok_vecteur_segment(segment));
}

namespace {

// The angle of magnitude arccos(cosinus) and of the sign of `signe` (its sign bit, so
// that -0 gives a negative angle). Rounding can put the cosine of two (nearly) parallel
// or opposite directions just outside [-1, 1], where the arc cosine has no value: it is
// held inside.
double loc_angle_signe(double cosinus, double signe) {
  return std::copysign(std::acos(std::clamp(cosinus, -1.0, 1.0)), signe);
}

}  // namespace

// The result is positive when the turn from segment_1 to segment_2 goes from y towards z.
// Directions (1, 0) and (0, 1) have cosine 0 and cross product 1, hence +pi/2; exchanging the
// segments gives -pi/2.
double vok_angle_segments(const vok_segment& segment_1, const vok_segment& segment_2) {
  const vok_vecteur p = vok_vecteur_segment_normalise(segment_1);
  const vok_vecteur q = vok_vecteur_segment_normalise(segment_2);
  return loc_angle_signe(p[0] * q[0] + p[1] * q[1], p[0] * q[1] - p[1] * q[0]);
}

double vok_angle_vecteurs(const vok_vecteur& vecteur_1, const vok_vecteur& vecteur_2) {
  const vok_vecteur p = vok_vecteur_norme(vecteur_1);
  const vok_vecteur q = vok_vecteur_norme(vecteur_2);
  // The sign comes from the vectors themselves, not from their unit vectors.
  return loc_angle_signe(p[0] * q[0] + p[1] * q[1],
                         vecteur_1[0] * vecteur_2[1] - vecteur_1[1] * vecteur_2[0]);
}

// The sign is the reverse of the one in vok_angle_segments: the cross product is taken from the
// vector to the segment. A segment along (1, 0) with a vector (0, 1) gives 0 - 1 = -1, hence
// -pi/2.
double vok_angle_segment_vecteur(const vok_segment& segment, const vok_vecteur& vecteur) {
  const vok_vecteur u = vok_vecteur_segment_normalise(segment);
  // The vector is not normalised beforehand; its norm divides the cosine alone, since a positive
  // factor cannot change the sign of the cross product. The check must precede that division.
  const double norme = vok_norme_vecteur(vecteur);
  vok_assert(norme > DBL_MIN, "VOK_Angle_segment_vecteur : cas impossible");
  return loc_angle_signe((u[0] * vecteur[0] + u[1] * vecteur[1]) / norme,
                         u[1] * vecteur[0] - u[0] * vecteur[1]);
}

vok_vecteur vok_vecteur_bissecteur_vecteurs(const vok_vecteur& vecteur_1, const vok_vecteur& vecteur_2) {
  const vok_vecteur p = vok_vecteur_norme(vecteur_1);
  const vok_vecteur q = vok_vecteur_norme(vecteur_2);
  // Adding unit vectors keeps the longer one from pulling the direction: (5, 0) and (0, 1) sum to
  // (1, 1) and give about (0.707, 0.707).
  const vok_vecteur somme = {p[0] + q[0], p[1] + q[1]};
  // Opposite directions have no bisector of their sum: the normal of the second serves.
  if (vok_norme_vecteur(somme) > DBL_MIN) return vok_vecteur_norme(somme);
  return vok_vecteur_perpendiculaire_vecteur(vecteur_2);
}

double vok_angle_reduit_vecteurs(double angle_signe_complet) {
  const double b = std::abs(angle_signe_complet);
  // Folds a signed angle onto the acute angle between the two lines: -2.5 becomes 3.1416 - 2.5 =
  // 0.6416. The input must lie within [-pi, pi], as the angle functions above return; a magnitude
  // above pi would come out negative.
  return b <= 1.5707963267948966 ? b : 3.141592653589793 - b;
}

namespace {

// The positions t on segment_1 and s on segment_2 of the point where their lines cross;
// nothing when the lines are parallel (a determinant not above the smallest normal double).
std::optional<std::array<double, 2>> loc_positions_croisement(const vok_segment& segment_1,
                                                              const vok_segment& segment_2) {
  const vok_point& a = segment_1.m_le_point_origine;
  const vok_point& c = segment_2.m_le_point_origine;
  const vok_vecteur i = vok_vecteur_segment(segment_1);
  const vok_vecteur j = vok_vecteur_segment(segment_2);
  const double det = i[0] * j[1] - i[1] * j[0];
  // Segments lying on the same line also end here, even when they overlap, and so does a segment
  // without length, whose vector makes the determinant zero.
  if (std::abs(det) <= DBL_MIN) return std::nullopt;
  // Solves a + t i = c + s j by determinants. For (0, 0) to (4, 0) and (1, -1) to (1, 3), i = (4,
  // 0), j = (0, 4) and det = 16, so t = (1 x 4 + 1 x 0) / 16 = 0.25 and s = (1 x 0 + 1 x 4) / 16 =
  // 0.25: the crossing is (1, 0).
  const double t = ((c.m_y - a.m_y) * j[1] - (c.m_z - a.m_z) * j[0]) / det;
  const double s = ((c.m_y - a.m_y) * i[1] - (c.m_z - a.m_z) * i[0]) / det;
  // Lines that cross outside either segment do not count, but the bounds are included: segments
  // that meet at an end do cross. No tolerance is applied, so rounding can decide a contact right
  // at an end.
  if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0) return std::nullopt;
  return std::array<double, 2>{t, s};
}

// The mean of two coordinates, half of the second plus half of the first.
double loc_moyenne(double valeur_1, double valeur_2) { return 0.5 * valeur_2 + 0.5 * valeur_1; }

vok_point loc_point_moyen(const vok_point& point_1, const vok_point& point_2) {
  vok_point p;
  p.m_y = loc_moyenne(point_1.m_y, point_2.m_y);
  p.m_z = loc_moyenne(point_1.m_z, point_2.m_z);
  return p;
}

}  // namespace

bool vok_existe_intersection_segments(const vok_segment& segment_1, const vok_segment& segment_2) {
  return loc_positions_croisement(segment_1, segment_2).has_value();
}

// Without a crossing the default point comes back with no other signal, so ask
// vok_existe_intersection_segments first. Both rest on the same computation and cannot disagree
// for the same arguments.
vok_point vok_point_intersection_segments(const vok_segment& segment_1, const vok_segment& segment_2) {
  vok_point point;
  if (const auto positions = loc_positions_croisement(segment_1, segment_2)) {
    // The point is computed along segment_1 with t alone; s has served its purpose in the bounds
    // test.
    const double t = (*positions)[0];
    const vok_vecteur i = vok_vecteur_segment(segment_1);
    point.m_y = segment_1.m_le_point_origine.m_y + t * i[0];
    point.m_z = segment_1.m_le_point_origine.m_z + t * i[1];
  }
  return point;
}

// Origins are paired with origins and extremities with extremities, so two segments drawn in
// opposite senses give a shortened mid-line, or one of no length.
vok_segment vok_segment_moyen(const vok_segment& segment_1, const vok_segment& segment_2) {
  vok_segment moyen;
  moyen.m_le_point_origine = loc_point_moyen(segment_1.m_le_point_origine, segment_2.m_le_point_origine);
  moyen.m_le_point_extremite =
      loc_point_moyen(segment_1.m_le_point_extremite, segment_2.m_le_point_extremite);
  // The centre is the mean of the two stored centres, not the middle of the new ends, so it is as
  // good as the centres given.
  moyen.m_le_centre = loc_point_moyen(segment_1.m_le_centre, segment_2.m_le_centre);
  // Position and number are taken from segment_1, so the order of the arguments matters here
  // although the geometry is symmetric. The zone number keeps its default.
  moyen.m_la_position = segment_1.m_la_position;
  moyen.m_le_numero_segment = segment_1.m_le_numero_segment;
  return moyen;
}

double vok_distance_centres_segments(const vok_segment& segment_1, const vok_segment& segment_2) {
  // Uses the stored centres: they must be up to date with the ends of the segments.
  return vok_distance_points(segment_1.m_le_centre, segment_2.m_le_centre);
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

// Gives the list position, from 1, of the first point with that number, and 0 when there is none.
// The position is not the point's number.
int get_position_point(zal_vector& vecteur_points, int numero_point) {
  for (int i = 1; i <= vecteur_points.nombre(); ++i)
    if (vok_pt_point(vecteur_points.pointer(i)).m_numero_point == numero_point) return i;
  return 0;
}

vok_point get_point(zal_vector& vecteur_points, int numero_point) {
  const int position = get_position_point(vecteur_points, numero_point);
  // Position 0 is not a place in the list, so it must be caught before the access; the caller then
  // receives a default point.
  return position == 0 ? vok_point{} : vok_cp_point(*vecteur_points.copier(position));
}

bool existe_point_geometrique(zal_vector& vecteur_points, const vok_point& point) {
  // The comparison is strict: a point exactly at the tolerance counts as distinct.
  for (int i = 1; i <= vecteur_points.nombre(); ++i)
    if (vok_distance_points(vok_pt_point(vecteur_points.pointer(i)), point) < vok_distance_confondus)
      return true;
  return false;
}

void vok_supprimer_point(zal_vector& vecteur_points, int numero_point) {
  // The lambda tells the shared removal which field holds the number of a point.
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
