// The "POIN" and "PROF" blocks and the point generators.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_operations_test = section_test;

// NOMB counts both ends of a line, so five points on a length of 1 stand 1 / 4 = 0.25 apart and
// take numbers 11 to 15. ORIG on the second line leaves its origin out, yet that origin still uses
// up its place and its number: NOMB 3 from NUME 15 gives a step of 0.5 and adds just 16 and 17.
// Point 15 therefore appears once, made by the first line.
TEST_F(vok_gestion_zone_operations_test, lines_share_their_corner_points) {
  ASSERT_FALSE(
      contour("POIN DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 5 NUME 11 FIN_DROI"
              "     DROI Y_OR 1 Z_OR 0 Y_EX 1 Z_EX 1 ORIG NUME 15 NOMB 3 FIN_DROI FIN_POIN"));
  verifier_points(
      zone({"C"}),
      {{11, 0, 0}, {12, 0.25, 0}, {13, 0.5, 0}, {14, 0.75, 0}, {15, 1, 0}, {16, 1, 0.5}, {17, 1, 1}});
}

// EXTR drops the last point without changing the step: three points over a length of 2 stay 1
// apart, and number 3 is simply not created. Explicit points may follow a generated line within
// the same block.
TEST_F(vok_gestion_zone_operations_test, a_line_without_its_extremity) {
  ASSERT_FALSE(contour(
      "POIN DROI Y_OR 0 Z_OR 0 Y_EX 0 Z_EX 2 NOMB 3 NUME 1 EXTR FIN_DROI NUME 9 Y -5 Z 5 FIN_POIN"));
  verifier_points(zone({"C"}), {{1, 0, 0}, {2, 0, 1}, {9, -5, 5}});
}

// The limit applies to NUME + NOMB - 1. From 9995, five points end at 9999 and pass; from 9996
// they would end at 10000.
TEST_F(vok_gestion_zone_operations_test, generated_numbers_stop_at_9999) {
  const std::string ligne = "POIN DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 5 NUME ";
  EXPECT_FALSE(contour(ligne + "9995 FIN_DROI NUME 1 Y 0 Z 1 FIN_POIN"));
  // Lists are read by position from 1, so position 5 is the last point of the line and the
  // explicit point 1 comes sixth.
  EXPECT_EQ(zone({"C"}).m_les_points_zone.consulter<vok_point>(5).m_numero_point, 9999);
  // The bound is checked on the full count, whatever the option. With EXTR the highest number
  // really created would be 9999, and the line is still refused.
  for (const char* option : {"", "ORIG", "EXTR"}) {
    // GoogleTest runs SetUp and TearDown once around the whole test body, so the loop calls them
    // itself to read each option as a new input.
    SetUp();
    EXPECT_TRUE(contour(ligne + "9996 " + option + " FIN_DROI FIN_POIN")) << option;
    EXPECT_EQ(fin_erreurs(1)[0], "      - numero genere trop grand > 9999") << option;
    // The refusal comes before any point is stored: the zone stays empty rather than holding the
    // four numbers that would have fitted.
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 0);
    TearDown();
  }
}

// Each body is read as the content of one block and must fail with the listed messages last.
// Several bodies stop before their closing keyword because the error is raised at the faulty word
// or value itself, whereas missing values are found at FIN_DROI or FIN_ARC and reported together,
// in a fixed order.
TEST_F(vok_gestion_zone_operations_test, block_errors_of_points_lines_and_arcs) {
  struct cas {
    std::string poin;  // the body of a "POIN" block of contour C
    std::vector<std::string> messages;
  };
  // The case with NOMB and NUME at 2147483646 guards the number check against overflow: the last
  // number, 4294967291, does not fit a 32-bit int and would wrap to -5, which passes a test
  // against 9999. The circle from 9997 is the ordinary case, 9997 + 3 = 10000.
  const cas table[] = {
      {"", {"      -  Aucun point n est defini"}},
      {"NUME 0 Y 0 Z 0", {"      -  Numero de point incorrect : < 1 ou >9999"}},
      {"NUME 10000 Y 0 Z 0", {"      -  Numero de point incorrect : < 1 ou >9999"}},
      {"NUME 1 X 0 Z 0", {"      -  Mot clef  X    incorrect dans ce contexte"}},
      {"NUME 1 Y 0 ZZ 0", {"      -  Mot clef  ZZ   incorrect dans ce contexte"}},
      {"POIN NUMERO 1 Y 0 Z 0 Y", {"      -  Mot clef  Y    incorrect dans ce contexte"}},
      {"POIN NOM 1", {"      -  Mot clef  NOM  incorrect dans ce contexte"}},
      {"DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 1 NUME 1 FIN_DROI",
       {"      - nombre points insuffisant : < 2"}},
      {"DROI Y_OR 1 Z_OR 2 Y_EX 1 Z_EX 2 NOMB 2 NUME 1 FIN_DROI",
       {"      -  Origine et extremites de la droite confondus"}},
      {"DROI Y_OR 0 Z_OR 0 Y_EX 1 FIN_DROI",
       {"      - Z_EX: non renseigne(e)", "      - NOMB: non renseigne(e)",
        "      - NUME: non renseigne(e)"}},
      {"DROI Y_OR 0 Y_OR 1", {"      - Repetition interdite du mot clef:Y_OR"}},
      {"DROI NOMB 0", {"      - nombre points negatif ou nul"}},
      {"DROI NUME -3", {"      - numero negatif ou nul"}},
      {"DROI ORIG ORIG", {"      - r\xE9p\xE9tition option origine"}},
      {"DROI EXTR EXTR", {"      - r\xE9p\xE9tition option extremite"}},
      {"DROI GROU 2", {"      -  Mot clef  GROU incorrect dans ce contexte"}},
      {"DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 2147483646 NUME 2147483646 FIN_DROI",
       {"      - numero genere trop grand > 9999"}},
      {"ARC Y_CE 0 Z_CE 0 DIAM 1 ORIG 0 EXTR 90 NOMB 1 NUME 1 FIN_ARC",
       {"      - nombre points insuffisant : < 2"}},
      {"ARC Y_CE 0 Z_CE 0 DIAM 1 NOMB 3 NUME 1 FIN_ARC",
       {"      - ORIG: non renseigne(e)", "      - EXTR: non renseigne(e)"}},
      {"ARC DIAM 0", {"      - diametre negatif ou nul"}},
      {"CERC ORIG 0", {"      -  Mot clef  ORIG incorrect dans ce contexte"}},
      {"CERC NOMB -1", {"      - nombre negatif ou nul"}},
      {"CERC NUME 0", {"      - numero de point negatif ou nul"}},
      {"CERC Y_CE 0 Z_CE 0 DIAM 1 NOMB 4 NUME 9997 FIN_CERC",
       {"      - numero genere trop grand > 9999"}},
      {"PROF",
       {"      -  Mot clef  PROF incorrect dans ce contexte",
        "      -  Attendu : NUME, POIN, DROI, ARC, CERC ou FIN_POIN"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour("POIN " + c.poin + " FIN_POIN")) << c.poin;
    verifier_fin_erreurs(c.messages, c.poin);
    TearDown();
  }
}

// Inside a block, one point may be framed by its own POIN and FIN_POIN. That inner FIN_POIN closes
// the frame alone, so points 5 and 6 still belong to the outer block.
TEST_F(vok_gestion_zone_operations_test, the_framed_point) {
  ASSERT_FALSE(contour("POIN POIN NUME 4 Y 1.5 Z -2 FIN_POIN NUME 5 Y 0 Z 0 NUME 6 Y -3 Z 0 FIN_POIN"));
  verifier_points(zone({"C"}), {{4, double(1.5f), -2.0}, {5, 0, 0}, {6, -3, 0}});
}

// A circle divides the full turn by NOMB, 360 / 4 = 90 degrees from angle 0 counterclockwise, and
// does not repeat its first point. An arc includes both ends, so three points from 0 to 90 degrees
// are 90 / 2 = 45 degrees apart.
TEST_F(vok_gestion_zone_operations_test, circles_and_arcs) {
  const double r = 0.5;
  const double c45 = r * std::cos(std::numbers::pi / 4);
  ASSERT_FALSE(contour("POIN CERC Y_CE 1 Z_CE 2 DIAM 1 NOMB 4 NUME 1 FIN_CERC FIN_POIN"));
  verifier_points(zone({"C"}), {{1, 1.5, 2}, {2, 1, 2.5}, {3, 0.5, 2}, {4, 1, 1.5}}, 1e-15);
  EXPECT_EQ(zone({"C"}).m_diametre_zone, 1.0) << "a circular contour";
  SetUp();
  ASSERT_FALSE(contour("POIN ARC Y_CE 0 Z_CE 0 DIAM 1 ORIG 0 EXTR 90 NOMB 3 NUME 7 FIN_ARC FIN_POIN"));
  verifier_points(zone({"C"}), {{7, r, 0}, {8, c45, c45}, {9, 0, r}}, 1e-15);
  // The expected value is the largest finite double, which the field still holds because no CERC
  // has written to it.
  EXPECT_EQ(zone({"C"}).m_diametre_zone, 1.7976931348623157e308) << "an arc leaves the diameter";
}

// GROU 2 repeats the whole line or circle once per bar, offset by one bar diameter and centred on
// the given position. With 20 mm bars the line's copies shift by -0.01 and +0.01 m. Numbers run
// through one copy before the next: 11 and 12 for the first, 13 and 14 for the second.
TEST_F(vok_gestion_zone_operations_test, groups_of_bars_touch_along_their_line_or_arc) {
  // DIAM stands before POIN because the offset between grouped bars is computed from it while the
  // points are read.
  const std::string ferr = "FERR F TITR 'f' MATE HA DIAM 20 POIN ";
  // The triangle is wide enough to hold the bars of each case: at z = 0 it spans y from -2.5 to
  // 2.5.
  const std::string triangle = "POIN NUME 1 Y -5 Z -5 NUME 2 Y 5 Z -5 NUME 3 Y 0 Z 5 FIN_POIN ";
  ASSERT_FALSE(
      contour(triangle + ferr +
              "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 2 NUME 11 GROU 2 FIN_DROI FIN_POIN FIN_FERR"))
      << erreurs.str();
  verifier_points(zone({"C", "F"}), {{11, -0.01, 0}, {12, 0.99, 0}, {13, 0.01, 0}, {14, 1.01, 0}},
                  1e-15);
  // Two circles of radius 1 turned from each other by d / R = 0.02 radians, the first
  // turned back by 0.01.
  SetUp();
  ASSERT_FALSE(contour(triangle + ferr +
                       "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 2 NUME 11 GROU 2 FIN_CERC FIN_POIN FIN_FERR"));
  verifier_points(zone({"C", "F"}),
                  {{11, std::cos(-0.01), std::sin(-0.01)},
                   {12, std::cos(-0.01 + std::numbers::pi), std::sin(-0.01 + std::numbers::pi)},
                   {13, std::cos(0.01), std::sin(0.01)},
                   {14, std::cos(0.01 + std::numbers::pi), std::sin(0.01 + std::numbers::pi)}},
                  1e-12);
  // A circle of one point per member: one point at the start angle of each member.
  SetUp();
  ASSERT_FALSE(contour(triangle + ferr +
                       "CERC Y_CE 0 Z_CE 0 DIAM 2 NOMB 1 NUME 11 GROU 2 FIN_CERC FIN_POIN FIN_FERR"));
  verifier_points(zone({"C", "F"}),
                  {{11, std::cos(-0.01), std::sin(-0.01)}, {12, std::cos(0.01), std::sin(0.01)}}, 1e-12);
  SetUp();
  EXPECT_TRUE(
      contour(triangle +
              "FERR F TITR 'f' MATE HA POIN DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 2 NUME 1 GROU 2 "
              "FIN_DROI FIN_POIN FIN_FERR"));
  // The literal is cut after each \xE9 because a hex escape takes in every hex digit that follows;
  // the d and e of the next piece would otherwise become part of the character code.
  EXPECT_EQ(fin_erreurs(1)[0],
            "      -  Le diametre des aciers doit prec\xE9"
            "der la d\xE9"
            "finition des points");
  SetUp();
  // The bound counts the points of the whole group: 5000 x 2 numbers starting at 1 end at 10000,
  // although a single copy would fit.
  EXPECT_TRUE(
      contour(triangle + ferr + "DROI Y_OR 0 Z_OR 0 Y_EX 1 Z_EX 0 NOMB 5000 NUME 1 GROU 2 FIN_DROI"));
  EXPECT_EQ(fin_erreurs(1)[0], "      - numero genere trop grand > 9999");
}

// Plates refer to points by number and keep both that number and the point's position in the list.
// The two agree here because points 1, 2 and 3 were entered in that order. Thickness is given in
// millimetres and stored in metres, 12.5 becoming 0.0125.
TEST_F(vok_gestion_zone_operations_test, plates_of_a_steel_frame) {
  const std::string points = "POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.5 FIN_POIN ";
  ASSERT_FALSE(section_s(
      "CHAR F TITR 'f' " + points +
      "PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 MATE SPE NUME 2 ORIG 2 EXTR 3 EPAI 12.5 MATE S355 FIN_PROF "
      "FIN_CHAR"));
  // A cast to a reference throws std::bad_cast if the zone is not a steel frame, so the test fails
  // here instead of reading a wrong type.
  const auto& f = dynamic_cast<const vok_charpente&>(zone({"F"}));
  ASSERT_EQ(f.m_les_profils_charpente.nombre(), 2);
  const vok_profil& p = f.m_les_profils_charpente.consulter<vok_profil>(2);
  EXPECT_EQ(p.m_numero_profil, 2);
  EXPECT_EQ(p.m_ix_point_origine, 2);
  EXPECT_EQ(p.m_ix_point_extremite, 3);
  EXPECT_EQ(p.m_no_point_extremite, 3);
  EXPECT_DOUBLE_EQ(p.m_epaisseur_profil, 0.0125);
  EXPECT_EQ(p.m_nom_materiau_profil, cadrer("S355", 32));
  EXPECT_EQ(p.m_numero_materiau_zn8_profil, vok_get_materiau_numero_zn8(cadrer("S355", 32)));
  EXPECT_EQ(p.m_numero_zone_zn8, 2) << "the second plate takes the section's next kernel zone";
  EXPECT_EQ(f.m_les_profils_charpente.consulter<vok_profil>(1).m_numero_zone_zn8, 1)
      << "the frame's own";
  EXPECT_FALSE(est_renseigne_integer(f.get_numero_zone_zn8(true))) << "the frame keeps no kernel zone";
  // The frame took its first plate's material at "FIN_PROF", before the end of the
  // section handed it over to the plates' list.
  const vok_nom& premier = section().m_tous_les_materiaux_de_la_section.consulter<vok_nom>(1);
  EXPECT_EQ(premier.m_nom, cadrer("SPE", 32));

  // A plate without "MATE" takes its frame's material.
  SetUp();
  ASSERT_FALSE(section_s("CHAR F TITR 'f' MATE S355 " + points +
                         "PROF NUME 1 ORIG 1 EXTR 3 EPAI 20 FIN_PROF FIN_CHAR"));
  const vok_profil& q =
      dynamic_cast<const vok_charpente&>(zone({"F"})).m_les_profils_charpente.consulter<vok_profil>(1);
  EXPECT_EQ(q.m_nom_materiau_profil, cadrer("S355", 32));
  EXPECT_EQ(q.m_ix_point_extremite, 3);
}

// NUME, ORIG, EXTR and EPAI are accepted in that order only, with MATE optional after them;
// swapping two of them is reported as a misplaced keyword. Points are looked up by number as the
// plate is read, which is why the frame's POIN block comes first.
TEST_F(vok_gestion_zone_operations_test, plate_errors) {
  struct cas {
    std::string prof;  // the body of a "PROF" block of a frame with points 1, 2, 3 and material S355
    std::vector<std::string> messages;
  };
  // A thickness of 0 is refused with the same message as a negative one. B30 is a known material
  // of a type plates do not accept, whereas XX is not known at all, hence the two different
  // messages.
  const cas table[] = {
      {"", {"      -  Aucun profil n est defini"}},
      {"NUME 1 ORIG 7 EXTR 2 EPAI 10",
       {"      - Numero de point origine non defini:" + cadrer("7", 15)}},
      {"NUME 1 ORIG 1 EXTR 8 EPAI 10",
       {"      - Numero de point extremite non defini:" + cadrer("8", 15)}},
      {"NUME 1 ORIG 1 EXTR 2 EPAI 0", {"      - Epaisseur negative"}},
      {"NUME 1 ORIG 1 EXTR 2 MATE S355", {"      -  Mot clef  MATE incorrect dans ce contexte"}},
      {"NUME 1 EXTR 2 ORIG 1 EPAI 10", {"      -  Mot clef  EXTR incorrect dans ce contexte"}},
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE B30",
       {"      -  Le materiau doit \xEAtre du type Charpente ou specifique"}},
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 MATE XX",
       {"      -  Materiau non d\xE9"
        "fini :XX"}},
      {"NUME 0 ORIG 1 EXTR 2 EPAI 10", {"      -  Numero de profil incorrect : < 1 ou >9999"}},
      {"NUME 1 ORIG 1 EXTR 2 EPAI 10 NUME 1 ORIG 2 EXTR 3 EPAI 10",
       {"      - le profil : 1 Existe deja dans la zone : F"}},
      {"NOM 1", {"      -  Mot clef  NOM  incorrect dans ce contexte"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(
        section_s("CHAR F TITR 'f' MATE S355 POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.5 "
                  "FIN_POIN PROF " +
                  c.prof + " FIN_PROF FIN_CHAR"))
        << c.prof;
    verifier_fin_erreurs(c.messages, c.prof);
    TearDown();
  }
  // A plate with neither its own material nor the frame's.
  EXPECT_TRUE(
      section_s("CHAR F TITR 'f' POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 FIN_POIN "
                "PROF NUME 1 ORIG 1 EXTR 2 EPAI 10 FIN_PROF FIN_CHAR"));
  // This needs both materials to be absent: a plate with its own MATE is accepted in a frame
  // without one, and a plate without MATE takes the frame's.
  EXPECT_EQ(fin_erreurs(1)[0],
            "      - Aucun materiau d\xE9"
            "fini au niveau du profil et de la charpente");
}

// The two spacings are followed by flags that say whether the origin and the extremity are
// created. Leaving an end out does not change the step: without both ends, a length of 1 keeps
// 0.25, 0.5 and 0.75.
TEST_F(vok_gestion_zone_operations_test, points_on_a_segment_within_a_spacing_range) {
  ASSERT_FALSE(contour("POIN NUME 1 Y -1 Z -1 NUME 2 Y 3 Z -1 NUME 3 Y 1 Z 3 FIN_POIN"));
  vok_zone& c = zone({"C"});
  // Both ends carry m_est_entrant set to true, so that the check on the created points shows the
  // attribute was carried over and not left at a default.
  auto point = [](double y, double z) {
    vok_point p;
    p.m_y = y;
    p.m_z = z;
    p.m_est_entrant = true;
    return p;
  };
  struct cas {
    double longueur;
    bool origine, extremite;
    std::vector<double> abscisses;
  };
  // Length 1 with spacings 0.1 to 0.3: three spaces of 0.333 are too wide, four of 0.25
  // fit; a segment shorter than the smallest spacing gives its origin alone.
  const cas table[] = {
      {1.0, true, true, {0.0, 0.25, 0.5, 0.75, 1.0}},
      {1.0, false, false, {0.25, 0.5, 0.75}},
      {0.05, true, true, {0.0}},
      {0.05, false, true, {}},
  };
  double z = 0.0;
  // Points made this way are numbered from 40001, above the 9999 allowed in the input, and the
  // count runs on from one case to the next, including past the case that creates nothing.
  int numero = 40000;
  for (const cas& t : table) {
    z += 0.5;  // each case on its own line, apart from the others
    // The cases share one zone and its list keeps growing, so each case is checked from the
    // position after this count.
    const int avant = c.m_les_points_zone.nombre();
    bool erco = false;
    c.creer_points_sur_segment(point(0, z), point(t.longueur, z), 0.1, 0.3, t.origine, t.extremite,
                               erco);
    EXPECT_FALSE(erco);
    // A wrong count stops the test here, since the loop below would read positions the list does
    // not have.
    ASSERT_EQ(c.m_les_points_zone.nombre() - avant, static_cast<int>(t.abscisses.size())) << t.longueur;
    for (std::size_t k = 0; k < t.abscisses.size(); ++k) {
      const vok_point& p = c.m_les_points_zone.consulter<vok_point>(avant + 1 + static_cast<int>(k));
      EXPECT_DOUBLE_EQ(p.m_y, t.abscisses[k]);
      EXPECT_EQ(p.m_z, z);
      EXPECT_EQ(p.m_numero_point, ++numero) << "generated numbers follow on";
      EXPECT_TRUE(p.m_est_entrant) << "a copy of the origin point";
    }
  }
}

TEST_F(vok_gestion_zone_operations_test, points_on_a_segment_never_exceed_the_largest_spacing) {
  // An invariant over many lengths, exact multiples of the largest spacing and lengths
  // just beside them included: consecutive points never lie further apart than the
  // maximum, they are as few as that allows, and the extremity is reached whenever the
  // segment is not shorter than the minimum.
  ASSERT_FALSE(contour("POIN NUME 1 Y -1 Z -1 NUME 2 Y 3 Z -1 NUME 3 Y 1 Z 3 FIN_POIN"));
  vok_zone& c = zone({"C"});
  struct cas {
    double dmin, dmax;
  };
  // The minimum does not bound the step; it decides whether a segment is divided at all. With 0.19
  // and 0.2, a length of 0.2595 needs two spaces of about 0.13, below the minimum, because the
  // maximum prevails. Equal spacings are the tightest pair.
  const cas espacements[] = {{0.05, 0.2}, {0.1, 0.3}, {0.19, 0.2}, {0.2, 0.2}, {0.05, 0.07875}};
  double z = 10.0;
  for (const cas& e : espacements) {
    std::vector<double> longueurs;
    for (int i = 1; i <= 120; ++i) longueurs.push_back(i * 0.0173);
    // At an exact multiple of the maximum a rounding can add or remove a space, so each multiple
    // is tried with 1e-12 less and 1e-12 more as well.
    for (int k = 1; k <= 12; ++k)
      for (double ecart : {-1e-12, 0.0, 1e-12}) longueurs.push_back(k * e.dmax + ecart);
    for (const double longueur : longueurs) {
      z += 0.5;  // each case on its own line
      vok_point o;
      o.m_y = 0.0;
      o.m_z = z;
      // Both ends have the same z, so the distance between neighbours is simply the difference of
      // their y.
      vok_point x = o;
      x.m_y = longueur;
      const int avant = c.m_les_points_zone.nombre();
      bool erco = false;
      c.creer_points_sur_segment(o, x, e.dmin, e.dmax, true, true, erco);
      ASSERT_FALSE(erco) << longueur;
      const int n = c.m_les_points_zone.nombre() - avant;
      // At least the origin must exist, otherwise y(n) below would read a point of the previous
      // case.
      ASSERT_GE(n, 1) << longueur;
      auto y = [&](int k) { return c.m_les_points_zone.consulter<vok_point>(avant + k).m_y; };
      // The step is within the maximum; positions k x step differ from it by a rounding.
      for (int k = 2; k <= n; ++k)
        EXPECT_LE(y(k) - y(k - 1), e.dmax * (1 + 1e-12)) << longueur << " " << e.dmax;
      // n points make n - 1 spaces, so one point fewer would make n - 2, each of which must exceed
      // the maximum: for a length of 1 and a maximum of 0.3, n is 5 and 1 / 3 = 0.333. With n = 2
      // the division would be by zero.
      if (n >= 3) {
        EXPECT_GT(longueur / (n - 2), e.dmax) << longueur << " " << e.dmax << ": one point fewer fits";
      }
      // Below the minimum the origin stands alone and the last point is not the extremity, so the
      // check is skipped.
      if (longueur >= e.dmin) {
        EXPECT_NEAR(y(n), longueur, 1e-12) << longueur;
      }
    }
  }
}

TEST_F(vok_gestion_zone_operations_test, points_with_generated_numbers_on_an_arc) {
  ASSERT_FALSE(contour("POIN NUME 1 Y -1 Z -1 NUME 2 Y 3 Z -1 NUME 3 Y 1 Z 3 FIN_POIN"));
  vok_zone& c = zone({"C"});
  bool erco = false;
  // The first argument is the diameter, giving a radius of 0.5. Unlike an ARC in the input, the
  // end angle is left out: two points over 90 degrees stand at 0 and 45.
  c.creer_points_non_numerotes_arc(1.0, 0.0, 0.0, 0.0, 90.0, 2, erco);
  // The largest double as start angle asks for a full circle: four points 90 degrees apart from
  // angle 0, numbered on from the arc's last, 40002.
  c.creer_points_non_numerotes_arc(0.5, 0.0, 0.0, 1.7976931348623157e308, 0.0, 4, erco);
  EXPECT_FALSE(erco);
  verifier_points(c,
                  {{1, -1, -1},
                   {2, 3, -1},
                   {3, 1, 3},
                   {40001, 0.5, 0},
                   {40002, 0.5 * std::cos(std::numbers::pi / 4), 0.5 * std::sin(std::numbers::pi / 4)},
                   {40003, 0.25, 0},
                   {40004, 0, 0.25},
                   {40005, -0.25, 0},
                   {40006, 0, -0.25}},
                  1e-15);
}

}  // namespace
