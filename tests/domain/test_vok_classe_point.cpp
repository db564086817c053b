/*
 * Checks the points, segments and plane vectors that the geometry rests on: lookup in a vector of
 * points, directions, signed angles, bisectors, crossings and mean segments. Results are mostly
 * compared exactly, with inputs chosen so that the arithmetic rounds to the expected value.
 * Degenerate input takes one of two ways: a search or copy that finds nothing returns a default
 * record, while a direction without length stops the run with a message.
 */
#include "domain/vok_classe_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "domain/domaine_test.h"
#include "domain/geometrie_test.h"

namespace {

using vok_classe_point_test = domaine_test;

TEST_F(vok_classe_point_test, a_point_is_found_at_less_than_one_millimetre) {
  zal_vector points;
  points.ajouter(point(0.0, 0.0));
  struct cas {
    double y, z;
    bool existe;
  };
  // 0.001 lies below the single-precision threshold 0.0010000000474974513.
  const cas table[] = {
      {0.001, 0.0, true}, {0.0, 0.001, true}, {0.0011, 0.0, false}, {0.0008, 0.0008, false}};
  // The last row shows that the distance is the straight one, not taken per coordinate: 0.0008 x
  // sqrt(2) = 0.00113 is too far, though each offset is under the threshold.
  for (const cas& c : table)
    EXPECT_EQ(existe_point_geometrique(points, point(c.y, c.z)), c.existe) << c.y << " " << c.z;
  EXPECT_EQ(vok_distance_points(point(0, 0), point(3, 4)), 5.0);
}

TEST_F(vok_classe_point_test, copies_fall_back_to_the_default_record_and_downcasts_stop) {
  vok_segment s;
  s.m_le_point_origine = point(1, 2);
  // A segment is no point, so the copy is the default record; the segment's own origin (1, 2) is
  // not picked up.
  const vok_point p = vok_cp_point(s);
  EXPECT_EQ(p.m_y, 1.7976931348623157e308);
  EXPECT_EQ(p.m_z, 1.7976931348623157e308);
  EXPECT_EQ(p.m_numero_point_zn8, 2147483647);
  EXPECT_FALSE(p.m_est_entrant);
  EXPECT_EQ(vok_cp_segment(s).m_le_point_origine.m_z, 2.0);
  EXPECT_EQ(vok_cp_segment(p).m_le_numero_segment, 2147483647);
  EXPECT_EQ(sortie_de_l_arret([&] { vok_pt_point(s); }),
            " Vok_Pt_Point : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // The message also reaches the error stream held by the fixture, besides the text returned.
  EXPECT_NE(erreurs.str().find(" Vok_Pt_Point : Cas impossible"), std::string::npos);
}

TEST_F(vok_classe_point_test, searches_by_number_and_removal) {
  zal_vector points;
  points.ajouter(point(0, 0, 7));
  points.ajouter(point(1, 0, 12));
  points.ajouter(point(2, 0, 12));
  // Positions count from 1 and the first match wins: number 12 stands at 2 and 3. The 0 below
  // therefore means not found.
  EXPECT_EQ(get_position_point(points, 12), 2);
  EXPECT_EQ(get_position_point(points, 3), 0);
  EXPECT_EQ(get_point(points, 12).m_y, 1.0);
  EXPECT_EQ(get_point(points, 3).m_y, 1.7976931348623157e308);
  points.depointer_tous();
  vok_supprimer_point(points, 12);
  EXPECT_EQ(points.nombre(), 2);
  // Only the first of the two points numbered 12 has gone; the one at y = 2 moves up to position
  // 2.
  EXPECT_EQ(points.consulter<vok_point>(2).m_y, 2.0);
  // Removing an unknown number stops the run, where get_point returns a default record.
  EXPECT_EQ(sortie_de_l_arret([&] { vok_supprimer_point(points, 3); }),
            "  Vok_Supprimer_point : point incorrect :3              \n"
            "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

TEST_F(vok_classe_point_test, vectors_of_points_and_segments) {
  const vok_vecteur v = {3.0, -4.0};
  EXPECT_EQ(vok_norme_vecteur(v), 5.0);
  EXPECT_EQ(vok_vecteur_norme(v), (vok_vecteur{0.6, -0.8}));
  EXPECT_EQ(vok_vecteur_points_normalise(point(1, 1), point(1, 3)), (vok_vecteur{0.0, 1.0}));
  // The direction runs from the first point to the second, so swapping them changes the sign.
  EXPECT_EQ(vok_vecteur_points_normalise(point(1, 3), point(1, 1)), (vok_vecteur{0.0, -1.0}));
  vok_segment s;
  s.m_le_point_origine = point(1, 1);
  s.m_le_point_extremite = point(-1, 1);
  // Extremity minus origin, not scaled: -1 - 1 = -2.
  EXPECT_EQ(vok_vecteur_segment(s), (vok_vecteur{-2.0, 0.0}));
  EXPECT_EQ(vok_vecteur_segment_normalise(s), (vok_vecteur{-1.0, 0.0}));
}

TEST_F(vok_classe_point_test, a_direction_of_no_length_stops_the_run) {
  const std::string message =
      "  VOK_vecteur_segment_normalise : Cas impossible \n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";
  EXPECT_EQ(sortie_de_l_arret([] { vok_vecteur_norme({0.0, 0.0}); }), message);
  // Only an exactly null length is refused: the square, 1e-300, is still representable, so a tiny
  // vector normalises.
  EXPECT_EQ(vok_vecteur_norme({1e-150, 0.0}), (vok_vecteur{1.0, 0.0}));
  EXPECT_EQ(sortie_de_l_arret([] { vok_vecteur_points_normalise(point(2, 5), point(2, 5)); }), message);
}

TEST_F(vok_classe_point_test, perpendiculars_and_angles_of_segments) {
  // The perpendicular is the unit direction turned by +pi/2, (y, z) becoming (-z, y).
  EXPECT_EQ(vok_vecteur_perpendiculaire_segment(segment(0, 0, 2, 0)), (vok_vecteur{0.0, 1.0}));
  EXPECT_EQ(vok_vecteur_perpendiculaire_segment(segment(0, 0, 0, -3)), (vok_vecteur{1.0, 0.0}));
  // (3, 4) is first scaled to (0.6, 0.8), then turned to (-0.8, 0.6).
  EXPECT_EQ(vok_vecteur_perpendiculaire_vecteur({3.0, 4.0}), (vok_vecteur{-0.8, 0.6}));
  EXPECT_EQ(vok_angle_segments(segment(0, 0, 1, 0), segment(0, 0, 0, 1)), pi / 2);
  // The angle is signed from the first segment to the second, so exchanging them reverses it.
  EXPECT_EQ(vok_angle_segments(segment(0, 0, 0, 1), segment(0, 0, 1, 0)), -pi / 2);
  // Opposite directions: the cross product is +0 one way, -0 the other.
  EXPECT_EQ(vok_angle_segments(segment(0, 0, 1, 0), segment(0, 0, -1, 0)), pi);
  EXPECT_EQ(vok_angle_segments(segment(0, 0, -1, 0), segment(0, 0, 1, 0)), -pi);
  // Parallel directions whose rounded cosine is 1.0000000000000002: 0, not a NaN.
  EXPECT_EQ(vok_angle_segments(segment(0, 0, 0.1, 1.0), segment(0, 0, 0.2, 2.0)), 0.0);
  struct cas {
    double angle, reduit;
  };
  const cas table[] = {{-2.0, pi - 2.0}, {1.0, 1.0}, {pi / 2, pi / 2},
                       {pi, 0.0},        {-pi, 0.0}, {0.0, 0.0}};
  // Angles are brought into the range from 0 to below pi, as for undirected lines: a negative one
  // gains pi, and pi itself becomes 0.
  for (const cas& c : table) EXPECT_EQ(vok_angle_reduit_vecteurs(c.angle), c.reduit) << c.angle;
  EXPECT_NE(sortie_de_l_arret([] {
              vok_vecteur_perpendiculaire_segment(segment(1, 1, 1, 1));
            }).find(" VOK_vecteur_segment_normalise : Cas impossible "),
            std::string::npos);
}

TEST_F(vok_classe_point_test, signed_angles_of_vectors_and_bisectors) {
  struct cas {
    vok_vecteur a, b;
    double angle;
  };
  // Quarter and half turns; opposite directions take the sign of the cross product's
  // zero (+0 one way, -0 the other); the lengths do not count.
  const cas table[] = {{{1, 0}, {0, 1}, pi / 2},     {{0, 1}, {1, 0}, -pi / 2}, {{1, 0}, {-1, 0}, pi},
                       {{-1, 0}, {1, 0}, -pi},       {{2, 0}, {0, 3}, pi / 2},  {{1, 0}, {1, 0}, 0.0},
                       {{0.1, 1.0}, {0.2, 2.0}, 0.0}};
  // (The last pair's rounded cosine is 1.0000000000000002.)
  for (const cas& c : table)
    EXPECT_EQ(vok_angle_vecteurs(c.a, c.b), c.angle)
        << c.a[0] << "," << c.a[1] << " " << c.b[0] << "," << c.b[1];
  // Opposite directions whose rounded cosine is -1.0000000000000002: pi, not a NaN.
  EXPECT_EQ(std::abs(vok_angle_vecteurs({0.1, 1.0}, {-0.2, -2.0})), pi);

  // From the vector (1, 0) to a segment rising along z: +pi/2; falling: -pi/2.
  EXPECT_EQ(vok_angle_segment_vecteur(segment(0, 0, 0, 1), {1, 0}), pi / 2);
  // The vector comes second in the call but is the start of the angle; the segment is its end.
  EXPECT_EQ(vok_angle_segment_vecteur(segment(0, 0, 0, -1), {1, 0}), -pi / 2);
  EXPECT_EQ(vok_angle_segment_vecteur(segment(0, 0, -2, 0), {1, 0}), pi);
  EXPECT_EQ(vok_angle_segment_vecteur(segment(0, 0, 0.2, 2.0), {0.1, 1.0}), 0.0);
  EXPECT_EQ(
      sortie_de_l_arret([] {
        // A null vector is refused with this function's own message, not the one of the
        // normalising functions.
        vok_angle_segment_vecteur(segment(0, 0, 0, 1), {0, 0});
      }),
      " VOK_Angle_segment_vecteur : cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");

  const double r = std::sqrt(0.5);
  // Both vectors are normalised before they are added: (1, 0) + (0, 1) gives the diagonal. Adding
  // (0, 2) as it stands would lean the result towards z, to (0.447, 0.894).
  const vok_vecteur b = vok_vecteur_bissecteur_vecteurs({1, 0}, {0, 2});
  EXPECT_NEAR(b[0], r, 1e-15);
  EXPECT_NEAR(b[1], r, 1e-15);
  // Opposite directions: the second turned by +pi/2.
  EXPECT_EQ(vok_vecteur_bissecteur_vecteurs({1, 0}, {-1, 0}), (vok_vecteur{0.0, -1.0}));
  // Vectors of the same direction give that direction, whatever their lengths.
  EXPECT_EQ(vok_vecteur_bissecteur_vecteurs({0, -3}, {0, -1}), (vok_vecteur{0.0, -1.0}));
  EXPECT_NE(sortie_de_l_arret([] {
              vok_vecteur_bissecteur_vecteurs({0, 0}, {1, 0});
            }).find(" VOK_vecteur_segment_normalise : Cas impossible "),
            std::string::npos);
}

TEST_F(vok_classe_point_test, crossing_of_two_segments) {
  struct cas {
    vok_segment s1, s2;
    bool croise;
    double y, z;
  };
  const cas table[] = {
      {segment(0, 0, 2, 0), segment(1, -1, 1, 3), true, 1.0, 0.0},
      {segment(1, -1, 1, 3), segment(0, 0, 2, 0), true, 1.0, 0.0},
      {segment(0, 0, 1, 0), segment(1, 0, 1, 1), true, 1.0, 0.0},  // ends touching
      {segment(0, 0, 1, 0), segment(0.5, 0, 2, 0), false, 0, 0},   // collinear
      {segment(0, 0, 1, 0), segment(0, 1, 1, 1), false, 0, 0},     // parallel
      {segment(0, 0, 2, 0), segment(1, 0.5, 1, 3), false, 0, 0},   // the lines cross beyond an end
      {segment(0, 0, 2, 2), segment(0, 2, 2, 0), true, 1.0, 1.0},
  };
  // The existence test and the computed point must agree: without a crossing the coordinates stay
  // at non_renseigne, so a caller can tell from the point alone.
  for (const cas& c : table) {
    EXPECT_EQ(vok_existe_intersection_segments(c.s1, c.s2), c.croise);
    const vok_point p = vok_point_intersection_segments(c.s1, c.s2);
    EXPECT_EQ(p.m_y, c.croise ? c.y : non_renseigne);
    EXPECT_EQ(p.m_z, c.croise ? c.z : non_renseigne);
    // The crossing is a new point and carries no user number.
    EXPECT_EQ(p.m_numero_point, 2147483647);
  }
}

TEST_F(vok_classe_point_test, mean_of_two_segments_end_to_end) {
  vok_segment a = segment(0, 0, 2, 0);
  a.m_la_position = 1;
  a.m_le_numero_segment = 4;
  a.m_le_numero_zone = 7;
  a.m_le_point_origine.m_numero_point = 12;
  vok_segment b = segment(0, 1, 2, 1);
  b.m_la_position = 2;
  // Origins are averaged together and extremities together, here z = (0 + 1) / 2 = 0.5 at both
  // ends.
  const vok_segment m = vok_segment_moyen(a, b);
  EXPECT_EQ(m.m_le_point_origine.m_y, 0.0);
  EXPECT_EQ(m.m_le_point_origine.m_z, 0.5);
  EXPECT_EQ(m.m_le_point_extremite.m_y, 2.0);
  EXPECT_EQ(m.m_le_point_extremite.m_z, 0.5);
  EXPECT_EQ(m.m_le_centre.m_y, 1.0);
  EXPECT_EQ(m.m_le_centre.m_z, 0.5);
  // Position and segment number come from the first segment, whose position 1 wins over the
  // other's 2.
  EXPECT_EQ(m.m_la_position, 1);
  EXPECT_EQ(m.m_le_numero_segment, 4);
  // The zone and the numbers of the end points are not carried over, although the first segment
  // has them.
  EXPECT_EQ(m.m_le_numero_zone, 2147483647);
  EXPECT_EQ(m.m_le_point_origine.m_numero_point, 2147483647);
  // The other segment runs the other way: the mean shrinks to a point.
  const vok_segment r = vok_segment_moyen(segment(0, 0, 2, 0), segment(2, 1, 0, 1));
  // Origins at y = 0 and 2 average to 1, and so do extremities at 2 and 0: the ends are paired by
  // role, not by nearness.
  EXPECT_EQ(r.m_le_point_origine.m_y, 1.0);
  EXPECT_EQ(r.m_le_point_extremite.m_y, 1.0);
  EXPECT_EQ(r.m_le_point_extremite.m_z, 0.5);
  // Centres (1, 0) and (4, 4) lie 3 and 4 apart, hence 5.
  EXPECT_EQ(vok_distance_centres_segments(segment(0, 0, 2, 0), segment(3, 4, 5, 4)), 5.0);
}

}  // namespace
