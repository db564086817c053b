// The duplicate-point and duplicate-plate checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_utilitaires_test = section_test;

const std::string triangle = "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0.5 Z 1 FIN_POIN";

TEST_F(vok_gestion_zone_utilitaires_test, two_points_of_one_zone_at_one_place) {
  struct cas {
    const char* y;  // of point 4, beside point 1 at (0, 0)
    bool doublon;
    const char* distance;
  };
  // 0.001 computed in double precision lies below the threshold 0.001 held in single
  // precision (0.0010000000474974513); the single-precision 0.001 itself does not.
  const cas table[] = {{"0.0005", true, "0.0005"}, {"1.0D-3", true, "0.0010"}, {"0.001", false, ""}};
  for (const cas& c : table) {
    SetUp();
    const bool erco = contour("POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0.5 Z 1 NUME 4 Y " +
                              std::string(c.y) + " Z 0 FIN_POIN");
    EXPECT_EQ(erco, c.doublon) << c.y;
    if (c.doublon) {
      const std::string message =
          std::string("      - le point 4 Existe deja geometriquement dans la zone : C ") +
          "sous le numero : 1 (Distance:" + c.distance + ")";
      EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur, message})) << c.y;
    }
    // The point is added even when it is refused.
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 4) << c.y;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_utilitaires_test, a_point_at_the_place_of_a_point_of_another_zone_is_a_warning) {
  EXPECT_FALSE(contour(triangle +
                       " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 11 Y 0.0002 Z 0 FIN_POIN FIN_FERR"));
  EXPECT_EQ(
      fin_erreurs(1)[0],
      "      - ATTENTION :le point 11 Existe deja geometriquement dans la zone : C sous le numero : 1 "
      "(Distance:0.0002)");
  EXPECT_EQ(zone({"C", "F"}).m_les_points_zone.nombre(), 1);
}

TEST_F(vok_gestion_zone_utilitaires_test, a_cable_may_sit_at_the_centre_of_its_duct) {
  console.str("");
  // A user-defined material may hold cables.
  EXPECT_FALSE(
      section_s("CONT C TITR 'c' MATE SPE " + triangle +
                " GAIN G TITR 'g' DIAM 60 POIN NUME 11 Y 0.5 Z 0.3 FIN_POIN"
                "   PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.5 Z 0.3 FIN_POIN FIN_PREC"
                " FIN_GAIN FIN_CONT"));
  EXPECT_EQ(console.str().find("ATTENTION"), std::string::npos) << console.str();
}

TEST_F(vok_gestion_zone_utilitaires_test, a_point_number_is_unique_in_its_section) {
  EXPECT_TRUE(
      contour(triangle + " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 2 Y 0.5 Z 0.2 FIN_POIN FIN_FERR"));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "      - le point : 2 Existe deja dans la zone : C"}));
  SetUp();
  EXPECT_TRUE(contour("POIN NUME 1 Y 0 Z 0 NUME 1 Y 1 Z 0 FIN_POIN"));
  EXPECT_EQ(fin_erreurs(1)[0], "      - le point : 1 Existe deja dans la zone : C");
  // Two sections may use the same numbers.
  SetUp();
  EXPECT_FALSE(executer("SECT SA TITR 'a' CONT C TITR 'c' MATE B30 " + triangle +
                        " FIN_CONT FIN_SECT "
                        "SECT SB TITR 'b' CONT C TITR 'c' MATE B30 " +
                        triangle + " FIN_CONT FIN_SECT"));
}

TEST_F(vok_gestion_zone_utilitaires_test, a_plate_number_is_unique_in_its_first_level_zone) {
  auto cadre = [](const std::string& nom, int n) {
    const std::string a = std::to_string(n), b = std::to_string(n + 1);
    return "CHAR " + nom + " TITR 'f' MATE S355 POIN NUME " + a + " Y " + a + " Z 0 NUME " + b + " Y " +
           b + " Z 0 FIN_POIN PROF NUME 1 ORIG " + a + " EXTR " + b + " EPAI 10 FIN_PROF FIN_CHAR";
  };
  EXPECT_TRUE(contour(triangle + " " + cadre("F1", 10) + " " + cadre("F2", 20)));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "      - le profil : 1 Existe deja dans la zone : F1"}));
  SetUp();
  EXPECT_FALSE(section_s(cadre("F1", 10) + " " + cadre("F2", 20)));
}

}  // namespace
