// The typed shapes of a contour: their outlines, numbering, holes and block errors.
// The dimensions are exact in binary, so the corners computed by hand from the shape
// tables are exact too.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_contour_type_test = section_test;

// The area of the zone's polygon by the shoelace formula, m2.
double aire_polygone(const vok_zone& z) {
  const int n = z.m_les_points_zone.nombre();
  double a = 0;
  for (int i = 1; i <= n; ++i) {
    const vok_point& p = z.m_les_points_zone.consulter<vok_point>(i);
    // Points are counted from 1, so i % n + 1 gives the next one and closes the polygon: with n =
    // 4, point 4 is followed by point 1.
    const vok_point& q = z.m_les_points_zone.consulter<vok_point>(i % n + 1);
    a += p.m_y * q.m_z - q.m_y * p.m_z;
  }
  // The sign gives the direction: positive when the points run counterclockwise with y to the
  // right and z up. For the 0.25 x 0.5 rectangle the four terms are 0.0625 each, so the result is
  // 0.25 / 2 = 0.125.
  return a / 2;
}

TEST_F(vok_gestion_zone_contour_type_test, outlines_of_the_solid_shapes) {
  struct cas {
    std::string bloc;
    int code;
    std::vector<std::pair<double, double>> points;
  };
  const cas table[] = {
      {"RECT LARG 0.25 HAUTEUR 0.5 FIN_RECT",
       1,
       {{0.125, 0.25}, {-0.125, 0.25}, {-0.125, -0.25}, {0.125, -0.25}}},
      {"TE H_TO 1 L_TO 2 H_AM 0.75 L_AM 0.5 FIN_TE",
       5,
       {{-1, 0},
        {-1, -0.25},
        {-0.25, -0.25},
        {-0.25, -1},
        {0.25, -1},
        {0.25, -0.25},
        {1, -0.25},
        {1, 0}}},
      // T with cantilevers: a web below them, 8 points.
      {"TE_E H_TO 1 L_TO 2 L_EN 0.5 H_EX 0.125 H_OR 0.25 FIN_TE_E",
       6,
       {{-1, 0}, {-1, -0.125}, {-0.5, -0.25}, {-0.5, -1}, {0.5, -1}, {0.5, -0.25}, {1, -0.125}, {1, 0}}},
      // With haunches under the cantilever roots: 10 points.
      {"TE_E H_TO 1 L_TO 2 L_EN 0.5 H_EX 0.125 H_OR 0.25 H_JO 0.25 L_JO 0.25 FIN_TE_E",
       6,
       {{-1, 0},
        {-1, -0.125},
        {-0.5, -0.25},
        {-0.25, -0.5},
        {-0.25, -1},
        {0.25, -1},
        {0.25, -0.5},
        {0.5, -0.25},
        {1, -0.125},
        {1, 0}}},
      // The haunches reach the bottom: 8 points.
      {"TE_E H_TO 1 L_TO 2 L_EN 0.5 H_EX 0.125 H_OR 0.25 H_JO 0.75 L_JO 0.25 FIN_TE_E",
       6,
       {{-1, 0},
        {-1, -0.125},
        {-0.5, -0.25},
        {-0.25, -1},
        {0.25, -1},
        {0.5, -0.25},
        {1, -0.125},
        {1, 0}}},
      {"I_SY H_TO 1 L_TO 1 H_TA 0.125 L_AM 0.25 FIN_I_SY",
       7,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.125, -0.125},
        {-0.125, -0.875},
        {-0.5, -0.875},
        {-0.5, -1},
        {0.5, -1},
        {0.5, -0.875},
        {0.125, -0.875},
        {0.125, -0.125},
        {0.5, -0.125},
        {0.5, 0}}},
      // Haunch height without width: the flanges' undersides slope towards the web.
      {"I_SY H_TO 1 L_TO 1 H_TA 0.125 L_AM 0.25 H_JO 0.125 FIN_I_SY",
       7,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.125, -0.25},
        {-0.125, -0.75},
        {-0.5, -0.875},
        {-0.5, -1},
        {0.5, -1},
        {0.5, -0.875},
        {0.125, -0.75},
        {0.125, -0.25},
        {0.5, -0.125},
        {0.5, 0}}},
      // LA + 2 LJ = LT is accepted: each haunch ends at its flange's tip.
      {"I_SY H_TO 1 L_TO 1 H_TA 0.125 L_AM 0.5 H_JO 0.125 L_JO 0.25 FIN_I_SY",
       7,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.5, -0.125},
        {-0.25, -0.25},
        {-0.25, -0.75},
        {-0.5, -0.875},
        {-0.5, -0.875},
        {-0.5, -1},
        {0.5, -1},
        {0.5, -0.875},
        {0.5, -0.875},
        {0.25, -0.75},
        {0.25, -0.25},
        {0.5, -0.125},
        {0.5, -0.125},
        {0.5, 0}}},
      {"I_NO H_TO 1 L_AM 0.25 LT_S 1 LT_I 0.5 HT_S 0.125 HT_I 0.25 FIN_I_NO",
       8,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.125, -0.125},
        {-0.125, -0.75},
        {-0.25, -0.75},
        {-0.25, -1},
        {0.25, -1},
        {0.25, -0.75},
        {0.125, -0.75},
        {0.125, -0.125},
        {0.5, -0.125},
        {0.5, 0}}},
      {"I_NO H_TO 1 L_AM 0.25 LT_S 1 LT_I 0.5 HT_S 0.125 HT_I 0.25 HJ_S 0.125 HJ_I 0.0625"
       " LJ_S 0.25 LJ_I 0.0625 FIN_I_NO",
       8,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.375, -0.125},
        {-0.125, -0.25},
        {-0.125, -0.6875},
        {-0.1875, -0.75},
        {-0.25, -0.75},
        {-0.25, -1},
        {0.25, -1},
        {0.25, -0.75},
        {0.1875, -0.75},
        {0.125, -0.6875},
        {0.125, -0.25},
        {0.375, -0.125},
        {0.5, -0.125},
        {0.5, 0}}},
      // A lone bottom haunch height has no effect without the top one.
      {"I_NO H_TO 1 L_AM 0.25 LT_S 1 LT_I 0.5 HT_S 0.125 HT_I 0.25 HJ_I 0.0625 FIN_I_NO",
       8,
       {{-0.5, 0},
        {-0.5, -0.125},
        {-0.125, -0.125},
        {-0.125, -0.75},
        {-0.25, -0.75},
        {-0.25, -1},
        {0.25, -1},
        {0.25, -0.75},
        {0.125, -0.75},
        {0.125, -0.125},
        {0.5, -0.125},
        {0.5, 0}}},
  };
  for (const cas& c : table) {
    // Each row needs a new section, since they all declare the same contour C and expect generated
    // numbers to start again at 40001.
    SetUp();
    ASSERT_FALSE(contour(c.bloc)) << c.bloc;
    const vok_zone& z = zone({"C"});
    verifier_points(z, numerotes(40001, c.points));
    EXPECT_EQ(z.get_forme_zone(), c.code) << c.bloc;
    EXPECT_GT(aire_polygone(z), 0) << c.bloc << ": counterclockwise";
    // These shapes are solid, so they must not add a daughter zone, unlike the hollow rectangle,
    // the tube and the box.
    EXPECT_EQ(z.m_les_zones.nombre(), 0) << c.bloc;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_contour_type_test, gross_characteristics_in_the_kernel_by_hand) {
  const double pi = std::numbers::pi;
  // A regular polygon of n points on a circle of radius r: area n r^2 sin(2 pi/n) / 2.
  auto polygone = [&](int n, double r) { return n * r * r * std::sin(2 * pi / n) / 2; };
  // The T: a flange 2 x 0.25 over a web 0.5 x 0.75.
  const double a_table = 0.5, z_table = -0.125, a_ame = 0.375, z_ame = -0.625;
  // The centroid is the mean of the two depths weighted by area: (0.5 x -0.125 + 0.375 x -0.625) /
  // 0.875, about -0.339.
  const double zg_te = (a_table * z_table + a_ame * z_ame) / (a_table + a_ame);
  // Each rectangle contributes its own b h^3 / 12 plus its area times the squared distance from
  // its centre to the common centroid.
  const double iy_te = 2 * 0.25 * 0.25 * 0.25 / 12 + a_table * (z_table - zg_te) * (z_table - zg_te) +
                       0.5 * 0.75 * 0.75 * 0.75 / 12 + a_ame * (z_ame - zg_te) * (z_ame - zg_te);
  // Flange and web are both centred on y = 0, so no transfer term is needed: 8 and 0.125 are the
  // cubes of the widths 2 and 0.5.
  const double iz_te = 0.25 * 8 / 12 + 0.75 * 0.125 / 12;
  // The I: two flanges 1 x 0.125 at 0.4375 from the centroid, a web 0.25 x 0.75.
  const double iy_i = 2 * (0.125 * 0.125 * 0.125 / 12 + 0.125 * 0.4375 * 0.4375) + 0.25 * 0.421875 / 12;
  // A cantilever of the box: 2 wide under z = 0, 0.5 deep at its root and 0.25 at its tip;
  // the centroid of a strip d deep is at -d/2, so its own is at -(a^2 + ab + b^2) / 3(a + b).
  const double z_console = -(0.25 + 0.125 + 0.0625) / (3 * 0.75);
  struct cas {
    std::string bloc;
    // A negative iy or iz marks a value left out of the comparison, which works because a real
    // second moment of area is not negative. There is no yg column: the shapes are all symmetric
    // about y = 0, so the loop expects 0 in each row.
    double aire, zg, iy, iz;  // iy, iz not checked when negative
  };
  // Circles are compared with the polygon actually built, not with pi r^2, which would be outside
  // the 1e-13 tolerance. The tube and the box also prove that holes are subtracted: the box gives
  // 8 + 1.5 - 4.5 = 5.
  const cas table[] = {
      {"RECT LARG 0.25 HAUT 0.5 FIN_RECT", 0.125, 0, 0.25 * 0.125 / 12, 0.5 * 0.015625 / 12},
      // The same beam given by its four points.
      {"POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25 NUME 4 Y -0.125 Z 0.25 FIN_POIN",
       0.125, 0, 0.25 * 0.125 / 12, 0.5 * 0.015625 / 12},
      {"TE H_TO 1 L_TO 2 H_AM 0.75 L_AM 0.5 FIN_TE", 0.875, zg_te, iy_te, iz_te},
      {"I_SY H_TO 1 L_TO 1 H_TA 0.125 L_AM 0.25 FIN_I_SY", 0.4375, -0.5, iy_i, -1},
      {"CIRC DIAM 1 NOMB 11 FIN_CIRC", polygone(11, 0.5), 0, -1, -1},
      {"CIRC DIAM 1 FIN_CIRC", polygone(25, 0.5), 0, -1, -1},
      {"TUBE DIAM 1 EPAI 0.125 FIN_TUBE", polygone(25, 0.5) - polygone(25, 0.375), 0, -1, -1},
      // The box of 8 x 2 with vertical webs: a block 4 x 2 and two cantilevers 2 wide,
      // 0.25 to 0.5 deep, less a cell 3 x 1.5.
      {"CAIS H_TO 2 L_TO 8 L_EN 2 H_EX 0.25 H_OR 0.5 E_EX 0.25 E_IN 0.25 E_AM 0.5 FIN_CAIS",
       8 + 2 * 0.75 - 4.5, (8 * -1.0 + 2 * 0.75 * z_console - 4.5 * -1.0) / 5, -1, -1},
  };
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(contour(c.bloc)) << c.bloc;
    // The characteristics are those of the section just read, so this call has to follow a
    // successful contour(); the ASSERT above leaves the test otherwise.
    const caracteristiques_section k = caracteristiques_brutes();
    EXPECT_NEAR(k.aire, c.aire, 1e-13) << c.bloc;
    EXPECT_NEAR(k.yg, 0, 1e-14) << c.bloc;
    EXPECT_NEAR(k.zg, c.zg, 1e-13) << c.bloc;
    if (c.iy >= 0) {
      EXPECT_NEAR(k.iy, c.iy, 1e-14) << c.bloc;
    }
    if (c.iz >= 0) {
      EXPECT_NEAR(k.iz, c.iz, 1e-14) << c.bloc;
    }
    TearDown();
  }
}

TEST_F(vok_gestion_zone_contour_type_test, t_with_cantilevers_chooses_its_outline_within_a_millimetre) {
  // H_OR 0.0005 below H_TO: no web below the cantilevers (6 points); 0.002 below: 8.
  for (const auto& [h_or, nombre] : {std::pair{"0.9995", 6}, std::pair{"0.998", 8}}) {
    // In the first case the web would be only 0.5 mm high, so its two bottom corners are dropped
    // and the cantilever roots form the underside. At 2 mm they are kept, which gives two points
    // more.
    SetUp();
    ASSERT_FALSE(
        contour(std::string("TE_E H_TO 1 L_TO 2 L_EN 0.5 H_EX 0.125 H_OR ") + h_or + " FIN_TE_E"));
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), nombre) << h_or;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_contour_type_test, hollow_rectangle_and_its_hole) {
  ASSERT_FALSE(contour("REC_EVIDE HAUT 1 LARG 2 EP_S 0.25 E_IN 0.125 EP_L 0.25 FIN_REC_EVIDE"));
  const vok_zone& c = zone({"C"});
  // Unlike RECT, which is centred, the hollow rectangle hangs from z = 0, so its bottom is at
  // -HAUT.
  verifier_points(c, numerotes(40001, {{1, 0}, {-1, 0}, {-1, -1}, {1, -1}}));
  EXPECT_EQ(c.get_forme_zone(), 2);
  ASSERT_EQ(c.m_les_zones.nombre(), 1);
  const vok_zone& trou = zone({"C", "C_E"});
  // The hole must be a real vok_evidement, not just a zone with the right points. The cast through
  // a pointer yields null on a mismatch, so the check fails instead of throwing.
  EXPECT_NE(dynamic_cast<const vok_evidement*>(&trou), nullptr);
  EXPECT_EQ(trou.get_titre_zone(), cadrer("Non Renseignee", 80));
  // The hole takes its numbers straight after the outline's four. Its sides are at 1 - 0.25 =
  // 0.75, its top at -0.25 and its floor at -1 + 0.125 = -0.875; the different top and bottom
  // thicknesses would reveal a swap.
  verifier_points(trou,
                  numerotes(40005, {{0.75, -0.25}, {-0.75, -0.25}, {-0.75, -0.875}, {0.75, -0.875}}));
  EXPECT_GT(aire_polygone(trou), 0);

  SetUp();
  ASSERT_FALSE(contour(
      "REC_EVIDE HAUT 1 LARG 2 EP_S 0.25 EP_I 0.125 EP_L 0.25 H_GO 0.125 L_GO 0.25 FIN_REC_EVIDE"));
  // Each haunch cuts a corner of the hole into two points, L_GO along the width and H_GO along the
  // height: the corner (0.75, -0.25) becomes (0.75, -0.375) and (0.5, -0.25). That makes eight
  // points.
  verifier_points(zone({"C", "C_E"}), numerotes(40005, {{0.75, -0.375},
                                                        {0.5, -0.25},
                                                        {-0.5, -0.25},
                                                        {-0.75, -0.375},
                                                        {-0.75, -0.75},
                                                        {-0.5, -0.875},
                                                        {0.5, -0.875},
                                                        {0.75, -0.75}}));
}

TEST_F(vok_gestion_zone_contour_type_test, shapes_inside_a_hole_describe_the_hole) {
  ASSERT_FALSE(contour(
      "POIN NUME 1 Y -2 Z -2 NUME 2 Y 2 Z -2 NUME 3 Y 2 Z 2 NUME 4 Y -2 Z 2 FIN_POIN"
      " EVID T TITR 't' RECT HAUT 0.5 LARG 0.5 FIN_RECT FIN_EVID"
      " EVID U TITR 'u' REC_EVIDE HAUT 1 LARG 1 EP_S 0.25 EP_I 0.25 EP_L 0.25 FIN_REC_EVIDE FIN_EVID"));
  // The generated numbers start at 40001 although contour C already has points 1 to 4, because
  // explicit points do not use up this series. T takes 40001 to 40004 and U the next four, so the
  // hole inside U starts at 40009.
  verifier_points(zone({"C", "T"}),
                  numerotes(40001, {{0.25, 0.25}, {-0.25, 0.25}, {-0.25, -0.25}, {0.25, -0.25}}));
  EXPECT_EQ(zone({"C", "U"}).m_les_points_zone.nombre(), 4);
  // The hollow rectangle of a hole makes a hole in that hole.
  verifier_points(zone({"C", "U", "U_E"}),
                  numerotes(40009, {{0.25, -0.25}, {-0.25, -0.25}, {-0.25, -0.75}, {0.25, -0.75}}));
}

TEST_F(vok_gestion_zone_contour_type_test, circles_are_inscribed_polygons_counterclockwise) {
  // The area of a regular polygon of n points on a circle of radius r: n r^2 sin(2 pi/n) / 2.
  for (const auto& [nomb, n] :
       {std::pair{" NOMB 11", 11}, std::pair{"", 25}, std::pair{" NOMB 1000", 1000}}) {
    SetUp();
    ASSERT_FALSE(contour(std::string("CIRC DIAM 1") + nomb + " FIN_CIRC"));
    const vok_zone& z = zone({"C"});
    // The zone keeps the diameter that was given, even though its points only form an inscribed
    // polygon with a smaller area.
    EXPECT_EQ(z.m_diametre_zone, 1.0);
    EXPECT_EQ(z.get_forme_zone(), 3);
    std::vector<attendu_point> attendu;
    for (int k = 1; k <= n; ++k) {
      // The first point is at angle 0, on the positive y axis, and the last stops one step short
      // of the full turn, so the first point is not repeated.
      const double angle = (k - 1) * 2 * std::numbers::pi / n;
      attendu.push_back({40000 + k, 0.5 * std::cos(angle), 0.5 * std::sin(angle)});
    }
    verifier_points(z, attendu, 1e-15);
    EXPECT_NEAR(aire_polygone(z), n * 0.25 * std::sin(2 * std::numbers::pi / n) / 2, 1e-13) << n;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_contour_type_test, tube_numbering_then_a_later_shape) {
  // ZA comes first to use up three kernel numbers, F follows the tube inside PILE3 to show the
  // order of the daughters, and D comes last to show where the generated numbers resume.
  ASSERT_FALSE(section_s(
      "CONT ZA TITR 'a' MATE B30 POIN NUME 7 Y 5 Z 5 NUME 8 Y 6 Z 5 NUME 9 Y 6 Z 6 FIN_POIN FIN_CONT"
      " CONT PILE3 TITR 'p' MATE B30 TUBE DIAM 1 EPAI 0.125 FIN_TUBE"
      "   FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 1 Y 0.4 Z 0 FIN_POIN FIN_FERR FIN_CONT"
      " CONT D TITR 'd' MATE B30 RECT HAUT 1 LARG 1 FIN_RECT FIN_CONT"));
  const vok_zone& tube = zone({"PILE3"});
  const vok_zone& trou = zone({"PILE3", "PILE3_E"});
  ASSERT_EQ(tube.m_les_points_zone.nombre(), 25);
  ASSERT_EQ(trou.m_les_points_zone.nombre(), 25);
  EXPECT_EQ(tube.m_diametre_zone, 1.0);
  // The hole's diameter loses the wall on both sides: 1 - 2 x 0.125 = 0.75.
  EXPECT_EQ(trou.m_diametre_zone, 0.75);
  EXPECT_GT(aire_polygone(trou), 0);
  // Both rings have 25 points at the same angles, so their areas differ only by the squared radii:
  // 25 x (0.25 - 0.140625) x sin(2 pi/25) / 2, about 0.34.
  const double aire_anneau = 25 * (0.25 - 0.375 * 0.375) * std::sin(2 * std::numbers::pi / 25) / 2;
  EXPECT_NEAR(aire_polygone(tube) - aire_polygone(trou), aire_anneau, 1e-14);
  for (int k = 1; k <= 25; ++k) {
    const vok_point& p = tube.m_les_points_zone.consulter<vok_point>(k);
    const vok_point& q = trou.m_les_points_zone.consulter<vok_point>(k);
    EXPECT_EQ(p.m_numero_point, 40000 + k);
    EXPECT_EQ(q.m_numero_point, 40025 + k);
    // Kernel numbers follow creation order, after the three explicit points.
    EXPECT_EQ(p.m_numero_point_zn8, 3 + k);
    // The hole's points are created after the whole outline: 3 explicit points and 25 of the tube
    // put its first one at 29.
    EXPECT_EQ(q.m_numero_point_zn8, 28 + k);
  }
  EXPECT_EQ(trou.m_les_points_zone.consulter<vok_point>(1).m_y, 0.375);
  // The hole stands beside the daughters the block declares, and in the flat list.
  ASSERT_EQ(tube.m_les_zones.nombre(), 2);
  // The hole comes before F because the TUBE block is read before FERR. Names are stored padded to
  // 32 characters, so the expected name has to be padded as well.
  EXPECT_EQ(vok_cp_zone(tube.m_les_zones.consulter(1))->get_nom_zone(), cadrer("PILE3_E", 32));
  EXPECT_EQ(vok_cp_zone(tube.m_les_zones.consulter(2))->get_nom_zone(), cadrer("F", 32));
  // The flat list holds ZA, PILE3, PILE3_E, F and D: nested zones count as well as contours.
  EXPECT_EQ(section().m_toutes_les_zones_de_la_section.nombre(), 5);
  // The tube and its hole used 40001 to 40050, and F's explicit point takes none of that series,
  // so D starts at 40051.
  verifier_points(zone({"D"}), numerotes(40051, {{0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}}));
}

TEST_F(vok_gestion_zone_contour_type_test, block_errors_leave_the_zone_unchanged) {
  struct cas {
    std::string bloc;  // in contour C, or in its hole T when it begins "EVID"
    std::vector<std::string> messages;
  };
  // Limits are refused as well: NOMB 10 despite the "<10" of its message, EPAI equal to the
  // radius, and haunches that fill the height, as 0.2 + 0.2 + 2 x 0.3 = 1. EP_S and E_SU are two
  // spellings of one keyword, so giving both is a repetition. The \xE0 is a single-byte "à", and
  // the number of spaces after it differs between messages, so keep them as they are.
  const cas table[] = {
      {"CIRC DIAM 1 NOMB 10 FIN_CIRC", {"      - Attribut nombre incorrecte : <10"}},
      {"CIRC DIAM 0 FIN_CIRC", {"      - Attribut hauteur incorrect : <0"}},
      {"CIRC NOMB 11 FIN_CIRC", {"      - DIAMETRE: non renseigne(e)"}},
      {"CIRC DIAM 1 NOMB 1001 FIN_CIRC", {"      - Attribut nombre incorrecte : >1000"}},
      {"RECT HAUT -1", {"      - Attribut hauteur incorrect : <=0"}},
      {"RECT LARG 1 FIN_RECT", {"      - HAUT: non renseigne(e)"}},
      {"RECT HAUT 1 LARG 1 HAUT 2", {"      - Repetition interdite du mot clef:HAUT"}},
      {"RECT HAUT 1 LARG 1 EPAI 2", {"      -  Mot clef  EPAI incorrect dans ce contexte"}},
      {"RECT HAUT 1 LARG 1 FIN_RECT POIN",
       {"      - Il est interdit de definir des points avec une forme typee"}},
      {"RECT HAUT 1 LARG 1 FIN_RECT CIRC", {"      - Il est interdit de redefinir une forme typee"}},
      {"REC_EVIDE EP_S 0.1 E_SU 0.1", {"      - Repetition interdite du mot clef:E_SU"}},
      {"REC_EVIDE HAUT 1 LARG 1 EP_S 0.2 EP_I 0.2 EP_L 0.1 H_GO 0.1 FIN_REC_EVIDE",
       {"      - L_GO: non renseigne(e)"}},
      {"REC_EVIDE HAUT 1 LARG 1 EP_S 0.2 EP_I 0.2 EP_L 0.1 L_GO 0.1 H_GO 0.3 FIN_REC_EVIDE",
       {"      - Epaisseurs superieures \xE0 la hauteur"}},
      {"REC_EVIDE HAUT 1 LARG 1 EP_S 0.5 EP_I 0.5 EP_L 0.5 FIN_REC_EVIDE",
       {"      - Epaisseurs superieures \xE0  la hauteur",
        "      - Epaisseurs superieures \xE0 la largeur"}},
      {"REC_EVIDE LARG 1 EP_I 0.5 FIN_REC_EVIDE",
       {"      - HAUT: non renseigne(e)", "      - EP_S: non renseigne(e)",
        "      - EP_L: non renseigne(e)"}},
      {"TUBE DIAM 1 EPAI 0.5 FIN_TUBE", {"      - Attribut epaisseur incorrecte : > rayon "}},
      {"TUBE DIAM 1 EPAI 0.1 NOMB 1001 FIN_TUBE", {"      - Attribut nombre incorrecte : >1000"}},
      {"TE H_TO 1 L_TO 1 H_AM 1 L_AM 1 FIN_TE",
       {"      - Attribut largeur ame >= largeur totale",
        "      - Attribut hauteur ame >= hauteur totale"}},
      {"TE_E H_TO 1 L_TO 2 L_EN 0.5 H_EX 0.1 H_OR 0.2 H_JO 0.1 FIN_FORME",
       {"      - Attribut largeur joue non renseignee"}},
      {"TE_E H_TO 1 L_TO 2 L_EN 1 H_EX 0.3 H_OR 0.2 FIN_FORME",
       {"      - Attribut largeur encorbellement >  largeur totale /2",
        "      - Attribut hauteur origine < hauteur extremite"}},
      {"I_SY H_TO 1 L_TO 1 H_TA 0.1 L_AM 0.2 L_JO 0.1 FIN_FORME",
       {"      - Attribut largeur joue interdit si hauteur joue non renseignee"}},
      // One flange and one haunch fit in the height, but not both flanges and haunches:
      // the web's ends would cross.
      {"I_SY H_TO 1 L_TO 1 H_TA 0.25 L_AM 0.2 H_JO 0.3 FIN_FORME",
       {"      - Attribut hauteur table +joue >= hauteur totale"}},
      {"I_NO H_TO 1 L_AM 0.2 LT_S 1 HT_S 0.1 HT_I 0.1 FIN_FORME", {"      - LT_I: non renseigne(e)"}},
      {"I_NO H_TO 1 L_AM 0.2 LT_S 1 LT_I 1 HT_S 0.1 HT_I 0.1 HJ_S 0.1 FIN_FORME",
       {"      - Attribut hauteur table +joue >= hauteur totale"}},
      {"EVID T TITR 't' TUBE", {"      -  Mot clef  TUBE incorrect dans ce contexte"}},
      {"EVID T TITR 't' I_NO", {"      -  Mot clef  IG incorrect dans ce contexte"}},
      {"EVID T TITR 't' CAIS", {"      -  Mot clef  TE_ENCORBELLEMENT incorrect dans ce contexte"}},
      {"EVID T TITR 't' TE", {"      -  Mot clef  TE incorrect dans ce contexte"}},
      {"FERR F TITR 'f' RECT", {"      -  Mot clef  RECTANGLE incorrect dans ce contexte"}},
      {"FERR F TITR 'f' CIRC", {"      -  Mot clef  CIRCULAIRE incorrect dans ce contexte"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(c.bloc)) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    const vok_zone& z = zone({"C"});
    // In these rows the rectangle is already closed when the second shape or POIN is refused, so
    // its four points stay. Elsewhere the error comes inside the shape itself, or in a daughter
    // zone, and C must have neither points nor a shape code.
    if (c.bloc.starts_with("RECT HAUT 1 LARG 1 FIN_RECT")) {
      EXPECT_EQ(z.m_les_points_zone.nombre(), 4) << c.bloc;
    } else {
      EXPECT_EQ(z.m_les_points_zone.nombre(), 0) << c.bloc;
      EXPECT_FALSE(est_renseigne_integer(z.get_forme_zone())) << c.bloc;
    }
    // EVID and FERR rows open a daughter zone before the error, so the number of daughters is not
    // checked for them. For the others, a refused REC_EVIDE or TUBE must not leave its hole
    // behind.
    if (!c.bloc.starts_with("EVID") && !c.bloc.starts_with("FERR")) {
      EXPECT_EQ(z.m_les_zones.nombre(), 0) << c.bloc;
    }
    TearDown();
  }
}

TEST_F(vok_gestion_zone_contour_type_test, a_symmetric_section_refuses_typed_shapes) {
  const std::string message = "      - Il est interdit de symetriser une section typee";
  EXPECT_TRUE(section_s("SYME Z CONT C TITR 'c' MATE B30 RECT HAUT 1 LARG 1 FIN_RECT FIN_CONT"));
  // Only the last two error lines are compared: the header, then the message.
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur, message}));
  SetUp();
  // A partial zone is refused twice: as partial and as a zone of a symmetric section.
  EXPECT_TRUE(section_s("SYME Z CONT C TITR 'c' MATE B30 PART RECT HAUT 1 LARG 1 FIN_RECT FIN_CONT"));
  // One more line is requested because the message comes twice under a single header.
  EXPECT_EQ(fin_erreurs(3), (std::vector<std::string>{entete_erreur, message, message}));
}

TEST_F(vok_gestion_zone_contour_type_test, a_hole_name_already_taken_keeps_the_outline) {
  // The declared hole C_E takes the name first: the tube keeps its outline, has no hole.
  EXPECT_TRUE(
      contour("EVID C_E TITR 'e' RECT HAUT 0.1 LARG 0.1 FIN_RECT FIN_EVID"
              " TUBE DIAM 1 EPAI 0.1 NOMB 11 FIN_TUBE"));
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{entete_erreur, "      -  Cette zone existe deja"}));
  // The outline is built before the hole's name is found to be taken, so contour() reports an
  // error and yet the 11 points remain. This differs from a block with wrong dimensions, which
  // leaves no points.
  EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 11);
  // The single daughter is the declared hole C_E; the tube's own hole of that name was not added.
  EXPECT_EQ(zone({"C"}).m_les_zones.nombre(), 1);
}

}  // namespace
