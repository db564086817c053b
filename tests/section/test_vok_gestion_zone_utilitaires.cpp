// The duplicate-point and duplicate-plate checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_utilitaires_test = section_test;

const std::string triangle_utilitaires = "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0.5 Z 1 FIN_POIN";

TEST_F(vok_gestion_zone_utilitaires_test, two_points_of_one_zone_at_one_place) {
  struct cas {
    const char* z;  // of point 4, above point 1 at (0, 0)
    bool doublon;
    const char* distance;
  };
  // 0.001 computed in double precision lies below the threshold 0.001 held in single
  // precision (0.0010000000474974513); the single-precision 0.001 itself does not.
  const cas table[] = {{"0.0005", true, "0.0005"}, {"1.0D-3", true, "0.0010"}, {"0.001", false, ""}};
  for (const cas& c : table) {
    SetUp();
    const bool erco = contour("POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 0.5 Z 1 NUME 4 Y 0 Z " +
                              std::string(c.z) + " FIN_POIN");
    EXPECT_EQ(erco, c.doublon) << c.z;
    if (c.doublon) {
      const std::string message =
          std::string("      - le point 4 Existe deja geometriquement dans la zone : C ") +
          "sous le numero : 1 (Distance:" + c.distance + ")";
      EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur, message})) << c.z;
    }
    // The point is added even when it is refused.
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 4) << c.z;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_utilitaires_test, a_point_at_the_place_of_a_point_of_another_zone_is_a_warning) {
  EXPECT_FALSE(contour(triangle_utilitaires +
                       " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 11 Y 0.0002 Z 0 FIN_POIN FIN_FERR"));
  EXPECT_EQ(
      fin_erreurs(1)[0],
      "      - ATTENTION :le point 11 Existe deja geometriquement dans la zone : C sous le numero : 1 "
      "(Distance:0.0002)");
  EXPECT_EQ(zone({"C", "F"}).m_les_points_zone.nombre(), 1);
}

// Places near the triangle's points or one another, on either side of a millimetre and of
// the 2.5 mm grid the section keeps of its points (cells at multiples of 2.5 mm), and far
// off that grid: the duplicate messages are those of the full comparison.
TEST_F(vok_gestion_zone_utilitaires_test, duplicate_places_across_the_grid_of_the_section) {
  const std::string attention = "      - ATTENTION :le point ";
  struct cas {
    std::string zones;  // daughters of the triangle's contour C
    std::vector<std::string> messages;
  };
  auto ferr = [](const std::string& nom, const std::string& points) {
    return "FERR " + nom + " TITR 'f' MATE HA DIAM 20 POIN " + points + " FIN_POIN FIN_FERR ";
  };
  const cas table[] = {
      // Point 1 at (0, 0) and point 11 lie on either side of the cell boundary y = 0.
      {ferr("F", "NUME 11 Y -0.0003 Z 0"),
       {attention +
        "11 Existe deja geometriquement dans la zone : C sous le numero : 1 (Distance:0.0003)"}},
      // Point 2 at (1, 0) stands on a cell boundary, y = 400 x 2.5 mm.
      {ferr("F", "NUME 11 Y 0.9995 Z 0"),
       {attention +
        "11 Existe deja geometriquement dans la zone : C sous le numero : 2 (Distance:0.0005)"}},
      // 1.1 mm from point 3: apart.
      {ferr("F", "NUME 11 Y 0.5 Z 1.0011"), {}},
      // 2 mm from point 3, in the next cell: apart.
      {ferr("F", "NUME 11 Y 0.5 Z 0.998"), {}},
      // Two zones 2000 km away, off the grid.
      {ferr("F", "NUME 11 Y 2.0E6 Z 0") + ferr("G", "NUME 12 Y 2.0E6 Z 0.0004"),
       {attention +
        "12 Existe deja geometriquement dans la zone : F sous le numero : 11 (Distance:0.0004)"}},
      // A number of the triangle, or of another daughter, far from its point.
      {ferr("F", "NUME 3 Y 0.2 Z 0.2"), {"      - le point : 3 Existe deja dans la zone : C"}},
      {ferr("F", "NUME 11 Y 0.2 Z 0.2") + ferr("G", "NUME 11 Y 0.4 Z 0.2"),
       {"      - le point : 11 Existe deja dans la zone : F"}},
  };
  for (const cas& c : table) {
    SetUp();
    erreurs.str("");
    const bool erco = contour(triangle_utilitaires + " " + c.zones);
    std::vector<std::string> messages;
    for (const std::string& l : fin_erreurs(50))
      if (l.find("Existe deja") != std::string::npos) messages.push_back(l);
    EXPECT_EQ(messages, c.messages) << c.zones;
    EXPECT_EQ(erco, !c.messages.empty() && !c.messages[0].starts_with(attention)) << c.zones;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_utilitaires_test, a_cable_may_sit_at_the_centre_of_its_duct) {
  console.str("");
  // A user-defined material may hold cables.
  EXPECT_FALSE(
      section_s("CONT C TITR 'c' MATE SPE " + triangle_utilitaires +
                " GAIN G TITR 'g' DIAM 60 POIN NUME 11 Y 0.5 Z 0.3 FIN_POIN"
                "   PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.5 Z 0.3 FIN_POIN FIN_PREC"
                " FIN_GAIN FIN_CONT"));
  EXPECT_EQ(console.str().find("ATTENTION"), std::string::npos) << console.str();
}

TEST_F(vok_gestion_zone_utilitaires_test, a_point_number_is_unique_in_its_section) {
  EXPECT_TRUE(contour(triangle_utilitaires +
                      " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 2 Y 0.5 Z 0.2 FIN_POIN FIN_FERR"));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "      - le point : 2 Existe deja dans la zone : C"}));
  SetUp();
  EXPECT_TRUE(contour("POIN NUME 1 Y 0 Z 0 NUME 1 Y 1 Z 0 FIN_POIN"));
  EXPECT_EQ(fin_erreurs(1)[0], "      - le point : 1 Existe deja dans la zone : C");
  // Two sections may use the same numbers.
  SetUp();
  EXPECT_FALSE(executer("SECT SA TITR 'a' CONT C TITR 'c' MATE B30 " + triangle_utilitaires +
                        " FIN_CONT FIN_SECT "
                        "SECT SB TITR 'b' CONT C TITR 'c' MATE B30 " +
                        triangle_utilitaires + " FIN_CONT FIN_SECT"));
}

TEST_F(vok_gestion_zone_utilitaires_test, a_plate_number_is_unique_in_its_first_level_zone) {
  auto cadre = [](const std::string& nom, int n) {
    const std::string a = std::to_string(n), b = std::to_string(n + 1);
    return "CHAR " + nom + " TITR 'f' MATE S355 POIN NUME " + a + " Y " + a + " Z 0 NUME " + b + " Y " +
           b + " Z 0 FIN_POIN PROF NUME 1 ORIG " + a + " EXTR " + b + " EPAI 10 FIN_PROF FIN_CHAR";
  };
  EXPECT_TRUE(contour(triangle_utilitaires + " " + cadre("F1", 10) + " " + cadre("F2", 20)));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "      - le profil : 1 Existe deja dans la zone : F1"}));
  SetUp();
  EXPECT_FALSE(section_s(cadre("F1", 10) + " " + cadre("F2", 20)));
}

TEST_F(vok_gestion_zone_utilitaires_test, a_daughter_point_outside_its_mother_is_only_a_warning) {
  EXPECT_FALSE(contour(triangle_utilitaires +
                       " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 11 Y 0.5 Z 0.5 NUME 12 Y 2 Z 2"
                       " FIN_POIN FIN_FERR"));
  // The warning names the bar's zone and the zone it lies outside.
  EXPECT_EQ(fin_erreurs(1)[0],
            "      - ATTENTION : Point No: 12 hors de la zone mere (point de la zone F, hors de C, en "
            "y = 2.0000 m, z = 2.0000 m)");
  EXPECT_EQ(erreurs.str().find("Point No: 11 "), std::string::npos);
}

TEST_F(vok_gestion_zone_utilitaires_test, point_in_zone) {
  // The unit square (a contour), a hole of it, ducts of 40 mm round (0.5, 0.5), bars.
  ASSERT_FALSE(contour(
      "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN"
      " EVID E TITR 'e' POIN NUME 5 Y 0.1 Z 0.1 NUME 6 Y 0.3 Z 0.1 NUME 7 Y 0.2 Z 0.3 FIN_POIN FIN_EVID"
      " GAIN G TITR 'g' DIAM 40 POIN NUME 8 Y 0.5 Z 0.5 FIN_POIN FIN_GAIN"
      " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 9 Y 0.8 Z 0.8 FIN_POIN FIN_FERR"));
  struct cas {
    std::vector<std::string> zone;
    double y, z;
    bool dedans;
  };
  const cas table[] = {
      {{"C"}, 0.5, 0.5, true},        {{"C"}, 1.5, 0.5, false},
      {{"C"}, 0.0, 0.5, true},   // on the left edge
      {{"C"}, 1.0, 0.5, false},  // on the right edge
      {{"C"}, 0.5, 0.0, true},   // on the lower edge
      {{"C"}, 0.5, 1.0, false},  // on the upper edge
      {{"C", "E"}, 0.2, 0.15, true},  {{"C", "E"}, 0.5, 0.5, false},
      {{"C", "G"}, 0.5, 0.519, true}, {{"C", "G"}, 0.5, 0.52, false},  // half the diameter away
      {{"C", "F"}, 50.0, 50.0, true},
  };
  for (const cas& c : table)
    EXPECT_EQ(zone(c.zone).point_interieur_zone(c.y, c.z), c.dedans)
        << c.zone.back() << " " << c.y << " " << c.z;
}

TEST_F(vok_gestion_zone_utilitaires_test, the_extent_of_a_zone_tree) {
  ASSERT_FALSE(
      contour("POIN NUME 1 Y -1 Z -1 NUME 2 Y 1 Z -1 NUME 3 Y 1 Z 2 NUME 4 Y -1 Z 2 FIN_POIN"
              " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 9 Y 0 Z 0 FIN_POIN FIN_FERR"));
  // One bar at (0, 0): the half margin 0.05 / 2, held in single precision.
  std::array<double, 2> y = {1000.0, -1000.0}, z = {1000.0, -1000.0};
  zone({"C", "F"}).emprise_recursive(y, z);
  EXPECT_EQ(y, (std::array<double, 2>{-0.02500000037252903, 0.02500000037252903}));
  EXPECT_EQ(z, y);
  section().emprise_section();
  EXPECT_EQ(section().m_y_min_max, (std::array<double, 2>{-1.0, 1.0}));
  EXPECT_EQ(section().m_z_min_max, (std::array<double, 2>{-1.0, 2.0}));
}

TEST_F(vok_gestion_zone_utilitaires_test, counts_and_largest_point_numbers_of_a_tree) {
  ASSERT_FALSE(contour(triangle_utilitaires +
                       " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 17 Y 0.5 Z 0.2 FIN_POIN FIN_FERR"));
  EXPECT_EQ(zone({"C"}).nb_type_zone(1004, 3), 4);
  EXPECT_EQ(zone({"C", "F"}).nb_type_zone(1004, 3), 3) << "no daughters: the count given";
  EXPECT_EQ(zone({"C", "F"}).numero_point_max_section(), 17);
  bool erco = false;
  zone({"C", "F"}).assert_est_contour_ou_evidement("RECT", erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(fin_erreurs(1)[0], "      - Attribut incorrect dans ce contexte :RECT");
}

}  // namespace
