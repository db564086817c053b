#include "domain/vok_classe_paroi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "domain/domaine_test.h"
#include "domain/geometrie_test.h"

namespace {

using vok_classe_paroi_test = domaine_test;

constexpr int entier_non_renseigne = 2147483647;

void expect_point(const vok_point& p, double y, double z, const std::string& quoi) {
  EXPECT_NEAR(p.m_y, y, 1e-12) << quoi;
  EXPECT_NEAR(p.m_z, z, 1e-12) << quoi;
}

bool est_defaut(const vok_paroi& p) {
  return !p.m_le_pt_segment_1 && !p.m_le_pt_segment_2 &&
         p.m_le_point_origine_segment_1.m_y == non_renseigne &&
         p.m_le_point_extremite_segment_2.m_z == non_renseigne &&
         p.m_le_segment_moyen.m_le_point_origine.m_y == non_renseigne &&
         p.m_l_epaisseur_moyenne == non_renseigne && p.m_la_position == entier_non_renseigne &&
         p.m_le_numero_paroi == entier_non_renseigne;
}

TEST_F(vok_classe_paroi_test, walls_of_horizontal_faces) {
  struct cas {
    vok_segment s1, s2;
    double o1_y, o2_y, e1_y, e2_y;  // the faces lie at z = 0 and z = 0.2
  };
  const cas table[] = {
      {segment(0, 0, 4, 0), segment(0, 0.2, 4, 0.2), 0, 0, 4, 4},
      {segment(0, 0, 4, 0), segment(2, 0.2, 6, 0.2), 2, 2, 4, 4},  // overlap from 2 to 4
      {segment(0, 0, 4, 0), segment(1, 0.2, 3, 0.2), 1, 1, 3, 3},  // both sides from segment 2
  };
  for (const cas& c : table) {
    const vok_paroi p = vok_paroi_commune_segments(c.s1, c.s2, 0.5, 7);
    EXPECT_EQ(p.m_le_numero_paroi, 7);
    expect_point(p.m_le_point_origine_segment_1, c.o1_y, 0.0, "origin 1");
    expect_point(p.m_le_point_origine_segment_2, c.o2_y, 0.2, "origin 2");
    expect_point(p.m_le_point_extremite_segment_1, c.e1_y, 0.0, "extremity 1");
    expect_point(p.m_le_point_extremite_segment_2, c.e2_y, 0.2, "extremity 2");
    EXPECT_NEAR(p.m_l_epaisseur_moyenne, 0.2, 1e-15);
    ASSERT_TRUE(p.m_le_pt_segment_1 && p.m_le_pt_segment_2);
    EXPECT_EQ(p.m_le_pt_segment_2->m_le_point_origine.m_y, c.s2.m_le_point_origine.m_y);
    // The mean segment pairs the segments end to end.
    expect_point(p.m_le_segment_moyen.m_le_point_origine,
                 (c.s1.m_le_point_origine.m_y + c.s2.m_le_point_origine.m_y) / 2, 0.1,
                 "mid-line origin");
  }
  const vok_paroi p = vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(0, 0.2, 4, 0.2), 0.5, 1);
  expect_point(p.m_le_segment_moyen.m_le_point_extremite, 4.0, 0.1, "mid-line extremity");
  // Too thin a search: no wall.
  EXPECT_TRUE(
      est_defaut(vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(0, 0.2, 4, 0.2), 0.1, 1)));
  EXPECT_TRUE(
      est_defaut(vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(5, 0.2, 9, 0.2), 0.5, 1)));
}

TEST_F(vok_classe_paroi_test, an_end_of_a_segment_keeps_its_record_a_crossing_only_its_place) {
  vok_segment s1 = segment(0, 0, 4, 0);
  s1.m_le_point_origine.m_numero_point = 11;
  s1.m_le_point_origine.m_est_entrant = true;
  vok_segment s2 = segment(2, 0.2, 6, 0.2);
  s2.m_le_point_origine.m_numero_point = 21;
  const vok_paroi p = vok_paroi_commune_segments(s1, s2, 0.5, 1);
  // The origin side comes from segment 2's origin; its facing point on segment 1 is new.
  EXPECT_EQ(p.m_le_point_origine_segment_2.m_numero_point, 21);
  EXPECT_EQ(p.m_le_point_origine_segment_1.m_numero_point, entier_non_renseigne);
  EXPECT_FALSE(p.m_le_point_origine_segment_1.m_est_entrant);
  EXPECT_EQ(p.m_le_point_origine_segment_1.m_angle_bissectrice, non_renseigne);
}

TEST_F(vok_classe_paroi_test, a_leaning_face) {
  // Faces z = 0 and z = 0.1 + 0.05 y: the normal of the mid-line (direction (4, 0.1)) is
  // n = (-0.1, 4) / sqrt(16.01). From segment 2's origin (0, 0.1) the search meets z = 0
  // at y = 0.1 x 0.1 / 4 after 0.1 / n_z; from segment 1's extremity (4, 0) it meets the
  // upper face after u with u n_z = 0.1 + 0.05 (4 + u n_y), so u = 0.3 sqrt(16.01) / 4.005.
  const vok_paroi p = vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(0, 0.1, 4, 0.3), 0.5, 1);
  const double racine = std::sqrt(16.01);
  expect_point(p.m_le_point_origine_segment_1, 0.0025, 0.0, "origin 1");
  expect_point(p.m_le_point_origine_segment_2, 0.0, 0.1, "origin 2");
  expect_point(p.m_le_point_extremite_segment_1, 4.0, 0.0, "extremity 1");
  const double origine = 0.1 * racine / 4;
  const double extremite = 0.3 * racine / 4.005;
  EXPECT_NEAR(origine, 0.10003, 1e-5);
  EXPECT_NEAR(extremite, 0.29972, 1e-5);
  EXPECT_NEAR(p.m_l_epaisseur_moyenne, (origine + extremite) / 2, 1e-12);
}

TEST_F(vok_classe_paroi_test, parallel_faces_against_the_distance_of_their_lines_and_their_overlap) {
  // Two parallel faces along the unit direction d at the distance h, given by their
  // abscissae along d: the wall spans the overlap of the two abscissa ranges.
  struct cas {
    double angle;        // direction of the faces, radians
    double a, b, c, d_;  // face 1 from a to b, face 2 from c to d_
    double h;
  };
  const cas table[] = {
      {0.3, 0.0, 5.0, 1.0, 4.0, 0.25},
      {2.1, -1.0, 3.0, 0.5, 6.0, 0.12},
      {-0.7, 2.0, 7.0, 0.0, 7.5, 0.4},
      {1.5707963267948966, 0.0, 2.0, 0.0, 2.0, 0.3},
  };
  for (const cas& c : table) {
    const double dy = std::cos(c.angle);
    const double dz = std::sin(c.angle);
    // Face 2 lies on the left of face 1 (normal (-dz, dy)) at the distance h.
    const vok_segment s1 = segment(c.a * dy, c.a * dz, c.b * dy, c.b * dz);
    const vok_segment s2 =
        segment(c.c * dy - c.h * dz, c.c * dz + c.h * dy, c.d_ * dy - c.h * dz, c.d_ * dz + c.h * dy);
    const vok_paroi p = vok_paroi_commune_segments(s1, s2, 0.5, 3);
    ASSERT_EQ(p.m_le_numero_paroi, 3) << c.angle;
    EXPECT_NEAR(p.m_l_epaisseur_moyenne, c.h, 1e-12) << c.angle;
    const double debut = std::max(c.a, c.c);
    const double fin = std::min(c.b, c.d_);
    auto abscisse = [&](const vok_point& q) { return q.m_y * dy + q.m_z * dz; };
    EXPECT_NEAR(abscisse(p.m_le_point_origine_segment_1), debut, 1e-12) << c.angle;
    EXPECT_NEAR(abscisse(p.m_le_point_origine_segment_2), debut, 1e-12) << c.angle;
    EXPECT_NEAR(abscisse(p.m_le_point_extremite_segment_1), fin, 1e-12) << c.angle;
    EXPECT_NEAR(abscisse(p.m_le_point_extremite_segment_2), fin, 1e-12) << c.angle;
  }
}

TEST_F(vok_classe_paroi_test, position_of_the_wall) {
  EXPECT_EQ(vok_paroi_commune_segments(segment(0, 0, 4, 0, 1), segment(0, 0.2, 4, 0.2, 1), 0.5, 1)
                .m_la_position,
            1);
  EXPECT_EQ(vok_paroi_commune_segments(segment(0, 0, 4, 0, 1), segment(0, 0.2, 4, 0.2, 2), 0.5, 1)
                .m_la_position,
            entier_non_renseigne);
}

TEST_F(vok_classe_paroi_test, impossible_walls_stop_the_run) {
  // The origin side is found within 0.3, the extremity side is not.
  EXPECT_EQ(
      sortie_de_l_arret(
          [] { vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(0, 0.1, 4, 0.9), 0.3, 1); }),
      " Vok_Paroi_commune_segments: Cas impossible \n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // A segment and its reverse: the mid-line has no length.
  EXPECT_EQ(
      sortie_de_l_arret(
          [] { vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(4, 0, 0, 0), 0.3, 1); }),
      "  VOK_vecteur_segment_normalise : Cas impossible \n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

TEST_F(vok_classe_paroi_test, copies_keep_their_segments_and_downcasts_check_the_class) {
  zal_vector parois;
  parois.ajouter(vok_paroi_commune_segments(segment(0, 0, 4, 0), segment(0, 0.2, 4, 0.2), 0.5, 5));
  const vok_paroi copie = vok_cp_paroi(*parois.copier(1));
  parois.detruire();
  ASSERT_TRUE(copie.m_le_pt_segment_1);
  EXPECT_EQ(copie.m_le_pt_segment_1->m_le_point_extremite.m_y, 4.0);
  EXPECT_EQ(copie.m_le_numero_paroi, 5);
  EXPECT_TRUE(est_defaut(vok_cp_paroi(segment(0, 0, 1, 0))));
  vok_segment s = segment(0, 0, 1, 0);
  EXPECT_EQ(sortie_de_l_arret([&] { vok_pt_paroi(s); }),
            " Vok_Pt_Paroi : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

}  // namespace
