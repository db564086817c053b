// Partial zones completed by the symmetry of their section: mirror points and plates,
// their numbers, the snapping to the axis and the complete outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_symetrie_test = section_test;

const double y2 = double(0.2f);
const double y3 = double(0.3f);

// A section S of symmetry `syme` whose contour C is partial, with the points `points`;
// its hand-over completes it.
std::string partielle(const std::string& syme, const std::string& points) {
  return "SYME " + syme + " CONT C TITR 'c' MATE B30 PART POIN " + points + " FIN_POIN FIN_CONT";
}

// The gross characteristics must be those of the rectangle of width b and height h
// centred on the origin.
void verifier_rectangle(const caracteristiques_section& c, double b, double h) {
  EXPECT_NEAR(c.aire, b * h, 1e-15);
  EXPECT_NEAR(c.yg, 0, 1e-15);
  EXPECT_NEAR(c.zg, 0, 1e-15);
  EXPECT_NEAR(c.iy, b * h * h * h / 12, 1e-15);
  EXPECT_NEAR(c.iz, h * b * b * b / 12, 1e-15);
}

TEST_F(vok_gestion_zone_symetrie_test, half_about_z_closes_counterclockwise) {
  ASSERT_FALSE(section_s(
      partielle("Z", "NUME 1 Y 0 Z -0.5 NUME 2 Y 0.2 Z -0.5 NUME 3 Y 0.2 Z 0.5 NUME 4 Y 0 Z 0.5")));
  verifier_points(
      zone({"C"}),
      {{1, 0, -0.5}, {2, y2, -0.5}, {3, y2, 0.5}, {4, 0, 0.5}, {10002, -y2, 0.5}, {10001, -y2, -0.5}});
  // Each point knows its image: itself on the axis.
  const zal_vector& points = zone({"C"}).m_les_points_zone;
  const std::vector<std::pair<int, int>> cibles = {{1, 1}, {10001, 6}, {10002, 5}, {4, 4}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(points.consulter<vok_point>(i).m_numero_point_sym_cible, cibles[i - 1].first) << i;
    EXPECT_EQ(points.consulter<vok_point>(i).m_ix_point_sym_cible, cibles[i - 1].second) << i;
  }
  // The kernel has the whole rectangle, 0.4 x 1.
  verifier_rectangle(caracteristiques_brutes(), 2 * y2, 1);
}

TEST_F(vok_gestion_zone_symetrie_test,
       points_within_a_millimetre_of_the_axis_are_snapped_with_a_warning) {
  ASSERT_FALSE(section_s(partielle(
      "Y", "NUME 1 Y 0.5 Z 0.0004 NUME 2 Y 0.5 Z 0.5 NUME 3 Y -0.5 Z 0.5 NUME 4 Y -0.5 Z 0.0011")));
  const std::vector<std::string> console_lignes = lignes(console);
  EXPECT_EQ(std::count(console_lignes.begin(), console_lignes.end(),
                       " ATTENTION  - Coordonnee z du point     1 mise \xE0 z\xE9ro"),
            1);
  EXPECT_EQ(console.str().find("du point     4"), std::string::npos);
  const double z4 = double(0.0011f);
  verifier_points(zone({"C"}), {{1, 0.5, 0},
                                {2, 0.5, 0.5},
                                {3, -0.5, 0.5},
                                {4, -0.5, z4},
                                {10003, -0.5, -z4},
                                {10002, -0.5, -0.5},
                                {10001, 0.5, -0.5}});
  verifier_rectangle(caracteristiques_brutes(), 1, 1);

  // A point exactly on the axis needs no warning, and points all on the axis gain none
  // (a steel frame: no area to be positive).
  SetUp();
  const std::size_t debut = console.str().size();
  ASSERT_FALSE(
      section_s("SYME Z CHAR F TITR 'f' MATE S355 PART POIN NUME 1 Y 0 Z 0 NUME 2 Y 0 Z 1 FIN_POIN"
                " PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF FIN_CHAR"));
  EXPECT_EQ(console.str().find("ATTENTION", debut), std::string::npos);
  verifier_points(zone({"F"}), {{1, 0, 0}, {2, 0, 1}});
}

TEST_F(vok_gestion_zone_symetrie_test, a_quarter_gives_the_whole_rectangle) {
  ASSERT_FALSE(section_s(partielle("YZ", "NUME 1 Y 0.3 Z 0 NUME 2 Y 0.3 Z 0.5 NUME 3 Y 0 Z 0.5")));
  // About Z: the images of 2 and 1; about Y, over those five: the images of 4, 3 and 2,
  // numbered 3 (the quarter's count) above the first images.
  verifier_points(zone({"C"}), {{1, y3, 0},
                                {2, y3, 0.5},
                                {3, 0, 0.5},
                                {10001, -y3, 0.5},
                                {10000, -y3, 0},
                                {20003, -y3, -0.5},
                                {10005, 0, -0.5},
                                {10004, y3, -0.5}});
  verifier_rectangle(caracteristiques_brutes(), 2 * y3, 1);
}

TEST_F(vok_gestion_zone_symetrie_test, a_second_image_may_take_a_first_images_number) {
  // Image of 2 in the second pass: 2 + 3 + 9999, already the first image of 5.
  EXPECT_TRUE(section_s(partielle("YZ", "NUME 1 Y 0.3 Z 0 NUME 5 Y 0.3 Z 0.5 NUME 2 Y 0 Z 0.5")));
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{entete_erreur,
                                      "      - le point : 10004 Existe deja dans la zone : C"}));
  // The pass goes on: every image is appended.
  EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 8);
}

TEST_F(vok_gestion_zone_symetrie_test, plates_of_a_partial_frame_are_mirrored) {
  struct profil_attendu {
    int numero, origine, extremite, ix_origine, ix_extremite;
  };
  struct cas {
    std::string syme, points, profils;
    std::vector<profil_attendu> attendu;
  };
  const cas table[] = {
      // About Z: the plate from the axis point 1 to 2 is mirrored from 1 to the image of
      // 2; the plate along the axis is its own image and stays alone.
      {"Z",
       "NUME 1 Y 0 Z 0 NUME 2 Y 0.2 Z 0 NUME 3 Y 0 Z 0.5",
       "NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 1 EXTR 3 EPAI 10",
       {{1, 1, 2, 1, 2}, {2, 1, 3, 1, 3}, {10000, 1, 10001, 1, 4}}},
      // About both: the second plate pass numbers its images by the count of plates
      // then held (2) above the first.
      {"YZ",
       "NUME 1 Y 0.3 Z 0 NUME 2 Y 0 Z 0.5",
       "NUME 1 ORIG 1 EXTR 2 EPAI 10",
       {{1, 1, 2, 1, 2}, {10000, 10000, 2, 3, 2}, {10002, 1, 10003, 1, 4}, {20001, 10000, 10003, 3, 4}}},
  };
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(section_s("SYME " + c.syme + " CHAR F TITR 'f' MATE S355 PART POIN " + c.points +
                           " FIN_POIN PROF " + c.profils + " FIN_PROF FIN_CHAR"))
        << c.syme;
    const auto& charpente = dynamic_cast<const vok_charpente&>(zone({"F"}));
    ASSERT_EQ(charpente.m_les_profils_charpente.nombre(), static_cast<int>(c.attendu.size())) << c.syme;
    for (int j = 1; j <= charpente.m_les_profils_charpente.nombre(); ++j) {
      const vok_profil& p = charpente.m_les_profils_charpente.consulter<vok_profil>(j);
      const profil_attendu& a = c.attendu[static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(p.m_numero_profil, a.numero) << c.syme << j;
      EXPECT_EQ(p.m_no_point_origine, a.origine) << c.syme << j;
      EXPECT_EQ(p.m_no_point_extremite, a.extremite) << c.syme << j;
      EXPECT_EQ(p.m_ix_point_origine, a.ix_origine) << c.syme << j;
      EXPECT_EQ(p.m_ix_point_extremite, a.ix_extremite) << c.syme << j;
      EXPECT_EQ(p.m_epaisseur_profil, 0.01) << c.syme << j;
    }
    TearDown();
  }
}

TEST_F(vok_gestion_zone_symetrie_test, a_web_on_the_axis_of_a_partial_i_counts_once) {
  // An I 0.20 m wide and 0.40 m high, flanges and web 10 mm thick, its web on the z axis,
  // given by a half (about Z) or a quarter (about both). As thin lines: A = 2 x 0.2 x 0.01
  // + 0.4 x 0.01 = 0.008 m2; Iy = 2 x 0.002 x 0.2^2 + 0.01 x 0.4^3 / 12 = 2.1333e-4 m4;
  // Iz = 2 x 0.01 x 0.2^3 / 12 = 1.3333e-5 m4 (the web on the axis adds nothing).
  struct cas {
    std::string syme, points, profils;
  };
  const cas table[] = {
      {"Z", "NUME 1 Y 0 Z -0.2 NUME 2 Y 0.1 Z -0.2 NUME 3 Y 0 Z 0.2 NUME 4 Y 0.1 Z 0.2",
       "NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 2 ORIG 3 EXTR 4 EPAI 10 NUME 3 ORIG 1 EXTR 3 EPAI 10"},
      {"YZ", "NUME 1 Y 0 Z 0 NUME 2 Y 0 Z 0.2 NUME 3 Y 0.1 Z 0.2",
       "NUME 1 ORIG 2 EXTR 3 EPAI 10 NUME 2 ORIG 1 EXTR 2 EPAI 10"},
  };
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(section_s("SYME " + c.syme + " CHAR F TITR 'f' MATE S355 PART POIN " + c.points +
                           " FIN_POIN PROF " + c.profils + " FIN_PROF FIN_CHAR"))
        << c.syme;
    const caracteristiques_section k = caracteristiques_brutes();
    EXPECT_NEAR(k.aire, 0.008, 1e-9) << c.syme;
    EXPECT_NEAR(k.yg, 0, 1e-9) << c.syme;
    EXPECT_NEAR(k.zg, 0, 1e-9) << c.syme;
    EXPECT_NEAR(k.iy, 2 * 0.002 * 0.04 + 0.01 * 0.064 / 12, 1e-9) << c.syme;
    EXPECT_NEAR(k.iz, 2 * 0.01 * 0.008 / 12, 1e-9) << c.syme;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_symetrie_test, part_needs_a_symmetry_and_comes_before_the_daughters) {
  EXPECT_TRUE(section_s("CONT C TITR 'c' MATE B30 PART"));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur,
                                                      "      -  l option PARTIELLE ne doit etre d\xE9"
                                                      "finie que si l option SYMETRIE est activee"}));
  SetUp();
  EXPECT_TRUE(
      section_s("SYME Y CONT C TITR 'c' MATE B30 POIN NUME 1 Y 0 Z 0 FIN_POIN"
                " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 2 Y 0 Z 0.1 FIN_POIN FIN_FERR PART"));
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{entete_erreur,
                                      "      -  l option PARTIELLE doit preceder les sous zones"}));
  SetUp();
  ASSERT_FALSE(section_s(partielle("Y", "NUME 1 Y 1 Z 0 NUME 2 Y 1 Z 1 NUME 3 Y 0 Z 1")));
  EXPECT_TRUE(zone({"C"}).m_zone_partielle);
}

}  // namespace
