/*
 * Builds a thin wall from two facing segments. The mid-line of the pair gives a normal, and at
 * both end sides a short search segment along that normal looks for the opposite face. The two
 * pairs of points found bound the wall and give its mean thickness. Finding neither side means no
 * wall, which the caller sees from the wall number left unset.
 */
#include "domain/vok_classe_paroi.h"

#include "domain/vok_acces_enregistrement.h"
#include "driver/vok_erreurs.h"

vok_paroi& vok_pt_paroi(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_paroi>(vector_element, "Vok_Pt_Paroi : Cas impossible");
}

vok_paroi vok_cp_paroi(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_paroi>(vector_element);
}

namespace {

// The ends of a wall on one side (origin or extremity): on segment 1 and on segment 2.
struct loc_bout {
  // The two points face each other across the wall: one is a true end of its segment, the other
  // the crossing found on the opposite segment.
  vok_point sur_segment_1;
  vok_point sur_segment_2;
};

// The search segment at `bout`: length 2e across the mid-line (unit normal `normale`),
// centred on the end.
vok_segment loc_segment_recherche(const vok_point& bout, const vok_vecteur& normale, double e) {
  // The search goes e to both sides because the normal may point away from the other segment. With
  // e = 0.3 it is 0.6 long, yet reaches no face farther than 0.3 from the end.
  vok_segment recherche;
  recherche.m_le_point_origine.m_y = bout.m_y - e * normale[0];
  recherche.m_le_point_origine.m_z = bout.m_z - e * normale[1];
  recherche.m_le_point_extremite.m_y = bout.m_y + e * normale[0];
  recherche.m_le_point_extremite.m_z = bout.m_z + e * normale[1];
  return recherche;
}

// One side of the wall: the end of segment 1 when the search segment there meets segment
// 2, else the end of segment 2 when its search segment meets segment 1; nothing else.
std::optional<loc_bout> loc_chercher_bout(const vok_point& bout_1, const vok_point& bout_2,
                                          const vok_segment& segment_1, const vok_segment& segment_2,
                                          const vok_vecteur& normale, double e) {
  // Trying both ends trims the wall to the common stretch. Take segment 1 from (0, 0) to (4, 0),
  // segment 2 from (1, 0.2) to (5, 0.2) and e = 0.3: the search at (0, 0) misses segment 2, the
  // one at (1, 0.2) meets segment 1 at (1, 0). On the other side (4, 0) meets segment 2 at (4,
  // 0.2), so the wall runs from y = 1 to y = 4.
  const vok_segment recherche_1 = loc_segment_recherche(bout_1, normale, e);
  if (vok_existe_intersection_segments(recherche_1, segment_2))
    return loc_bout{bout_1, vok_point_intersection_segments(recherche_1, segment_2)};
  const vok_segment recherche_2 = loc_segment_recherche(bout_2, normale, e);
  if (vok_existe_intersection_segments(recherche_2, segment_1))
    return loc_bout{vok_point_intersection_segments(recherche_2, segment_1), bout_2};
  return std::nullopt;
}

}  // namespace

vok_paroi vok_paroi_commune_segments(const vok_segment& segment_1, const vok_segment& segment_2,
                                     double epaisseur_paroi_max, int le_numero_paroi) {
  const double e = epaisseur_paroi_max;
  const vok_segment moyen = vok_segment_moyen(segment_1, segment_2);
  const vok_vecteur normale = vok_vecteur_perpendiculaire_segment(moyen);
  const std::optional<loc_bout> origine = loc_chercher_bout(
      segment_1.m_le_point_origine, segment_2.m_le_point_origine, segment_1, segment_2, normale, e);
  const std::optional<loc_bout> extremite = loc_chercher_bout(
      segment_1.m_le_point_extremite, segment_2.m_le_point_extremite, segment_1, segment_2, normale, e);
  // This must hold before the early return below, which looks at the origin alone, and before the
  // extremity is dereferenced.
  vok_assert(origine.has_value() == extremite.has_value(),
             "Vok_Paroi_commune_segments: Cas impossible ");

  vok_paroi paroi;
  if (!origine) return paroi;
  paroi.m_le_pt_segment_1 = segment_1;
  paroi.m_le_pt_segment_2 = segment_2;
  paroi.m_le_point_origine_segment_1 = origine->sur_segment_1;
  paroi.m_le_point_origine_segment_2 = origine->sur_segment_2;
  paroi.m_le_point_extremite_segment_1 = extremite->sur_segment_1;
  paroi.m_le_point_extremite_segment_2 = extremite->sur_segment_2;
  paroi.m_le_segment_moyen = moyen;
  // Faces of different positions leave the wall's position not set.
  if (segment_1.m_la_position == segment_2.m_la_position) paroi.m_la_position = segment_1.m_la_position;
  paroi.m_le_numero_paroi = le_numero_paroi;
  const double epaisseur_origine = vok_distance_points(origine->sur_segment_1, origine->sur_segment_2);
  const double epaisseur_extremite =
      vok_distance_points(extremite->sur_segment_1, extremite->sur_segment_2);
  // Distances of 0.20 and 0.30 at the two sides give 0.25.
  paroi.m_l_epaisseur_moyenne = (epaisseur_origine + epaisseur_extremite) / 2;
  return paroi;
}
