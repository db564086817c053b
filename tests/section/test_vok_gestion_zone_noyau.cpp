// The end-of-zone checks and the hand-over of zones to the kernel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "section/section_test.h"
#include "section/vok_gestion_zone.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

// Feeds zones to the kernel by two routes, data text read through contour() or section_s(), and
// zones built in memory by zone_sans_bloc() and handed over by traiter_zone(), then reads the
// kernel back by section and zone number. The readers default to section 1, also after a test has
// called SetUp() again for its next row, so the tables rely on the section numbering restarting
// there.
class vok_gestion_zone_noyau_test : public section_test {
 protected:
  /// A first-level zone of kind `Genre` named Z in a section "T" made without a block
  /// (so that points beyond what the data file may number can be given to it).
  template <class Genre>
  Genre& zone_sans_bloc() {
    // The section has to be in the manager's list, initialised and created in the kernel before
    // the zone is attached, because the zone's hand-over addresses the kernel by the section's
    // number.
    auto section = std::make_shared<vok_section>();
    vok_zone_generalisee_pointeur element;
    element.pt_zone = section;
    vok_gestion_section().vok_mod_les_sections.ajouter(element);
    section->initialiser_section("T");
    zn8_statut ier{};
    zn8_creer_section(section->get_numero_section_zn8(), ier);
    auto zone = std::make_shared<Genre>();
    zone->m_est_sous_section = true;
    element.pt_zone = zone;
    section->m_les_zones.ajouter(element);
    // The section is passed both as the owning section and as the mother, since a first-level zone
    // has no zone above it. The bar group test passes a contour as the mother instead.
    vok_initialiser_zone_gene(*zone, "Z", section.get(), section.get());
    // The local shared_ptr ends here, so the reference stays usable through the section's list of
    // zones.
    return *zone;
  }

  /// Adds a point of user number `numero` at (y, z) to `zone`.
  static void point(vok_zone& zone, int numero, double y, double z) {
    vok_point p;
    p.m_numero_point = numero;
    p.m_y = y;
    p.m_z = z;
    bool erco = false;
    zone.ajouter_point(p, erco);
    // A fatal assertion in a helper returns from the helper only. The calling test would carry on,
    // with the failure recorded.
    ASSERT_FALSE(erco);
  }

  /// The kernel's type, matter, encumbrance, filling coefficient and mother of a zone of
  /// section `n` (the reads must succeed).
  struct zone_noyau {
    int type = 0;
    // The starting value of -1 is one that no test expects, so a field left unwritten cannot pass
    // for the encumbrance of 0.0 that bars and enclosed cables must have.
    double matiere = -1, encombrement = -1, remplissage = -1;
    int mere = 0;
  };
  static zone_noyau lire_zone(int n, int numero) {
    zone_noyau z;
    zn8_statut ier{};
    zn8_lire_type_zone(n, numero, z.type, ier);
    EXPECT_EQ(ier[0], 0) << "zone " << numero;
    zn8_lire_param_zone(n, numero, &z.matiere, &z.encombrement, ier);
    zn8_lire_c_remplissage(n, numero, z.remplissage, ier);
    zn8_lire_num_zone_mere(n, numero, z.mere, ier);
    return z;
  }
  static int nombre_zones_noyau(int n = 1) {
    int zones = 0, points = 0, etats = 0;
    zn8_statut ier{};
    zn8_lire_section(n, zones, points, etats, ier);
    return zones;
  }
  static int nombre_points_noyau(int n = 1) {
    int zones = 0, points = 0, etats = 0;
    zn8_statut ier{};
    zn8_lire_section(n, zones, points, etats, ier);
    return points;
  }
};

// Pi rounded to single precision, about 8.7e-8 above pi. The bar's matter is compared exactly, so
// pi in double precision would not match.
const double pi_simple = 3.1415927410125732;

TEST_F(vok_gestion_zone_noyau_test, a_contour_with_its_bars_reaches_the_kernel) {
  ASSERT_FALSE(contour(carre +
                       " FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 11 Y 0.5 Z 0.1 NUME 12 Y 0.6 Z 0.1"
                       " FIN_POIN FIN_FERR"));
  EXPECT_EQ(nombre_zones_noyau(), 2);
  // Four corners of the square and two bars. The contour's points go in first, so the bars are
  // kernel points 5 and 6.
  EXPECT_EQ(nombre_points_noyau(), 6);
  const zone_noyau c = lire_zone(1, 1);
  EXPECT_EQ(c.type, 1001);
  EXPECT_EQ(c.mere, -33554430);
  const zone_noyau f = lire_zone(1, 2);
  EXPECT_EQ(f.type, 1004);
  // The matter is the section of one bar in m2, not the total of the zone's two: a 20 mm bar gives
  // about 3.14e-4.
  EXPECT_EQ(f.matiere, pi_simple * 0.02 * 0.02 / 4.0);
  // Bars have matter but no encumbrance, which is why they leave the gross area of the contour
  // unchanged.
  EXPECT_EQ(f.encombrement, 0.0);
  EXPECT_EQ(f.remplissage, 1.0);
  EXPECT_EQ(f.mere, 1);
  int materiau = 0;
  zn8_statut ier{};
  zn8_lire_num_materiau(1, 2, materiau, ier);
  EXPECT_EQ(materiau, vok_get_materiau_numero_zn8(cadrer("HA", 32)));
  double y = 0, z = 0;
  zn8_lire_point(1, 6, y, z, ier);
  EXPECT_EQ(ier[0], 0);
  // Coordinates are read in single precision and then widened. 0.6f widened differs from the
  // double 0.6, so the expected value is built the same way.
  EXPECT_EQ(y, double(0.6f));
  EXPECT_EQ(z, double(0.1f));
}

TEST_F(vok_gestion_zone_noyau_test,
       an_outline_whose_area_is_not_positive_is_refused_after_its_hand_over) {
  struct cas {
    std::string points;
    std::string aire;
  };
  // In the (y, z) plane the first outline runs clockwise round a unit square, so its signed area
  // is -1. The second has its three points on the line z = 0, so its area is 0, which is refused
  // with the same message.
  const cas table[] = {
      {"POIN NUME 1 Y 0 Z 0 NUME 2 Y 0 Z 1 NUME 3 Y 1 Z 1 NUME 4 Y 1 Z 0 FIN_POIN", "-1.0000"},
      {"POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 2 Z 0 FIN_POIN", "0.0000"},
  };
  for (const cas& c : table) {
    // gtest has already run SetUp() before the test body, so the first row calls it a second time
    // with no TearDown() between. SetUp() must stand that.
    SetUp();
    EXPECT_TRUE(contour(c.points)) << c.points;
    EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                  entete_erreur, "      -  l aire de la zone C est  n\xE9gative :" +
                                                     cadrer(c.aire, 15)}))
        << c.points;
    EXPECT_EQ(nombre_zones_noyau(), 1) << "its kernel objects stay";
    TearDown();
  }
  // A clockwise hole too.
  SetUp();
  EXPECT_TRUE(contour(carre +
                      " EVID E TITR 'e' POIN NUME 5 Y 0.2 Z 0.2 NUME 6 Y 0.2 Z 0.8 NUME 7 Y 0.8 Z 0.8"
                      " FIN_POIN FIN_EVID"));
  // The hole is a right triangle with sides of 0.6, run clockwise: -0.6 x 0.6 / 2 = -0.18. The
  // value is printed with five significant digits.
  EXPECT_EQ(fin_erreurs(1)[0],
            "      -  l aire de la zone E est  n\xE9gative :" + cadrer("-0.18000", 15));
}

TEST_F(vok_gestion_zone_noyau_test, an_outline_whose_sides_cross_is_refused_before_its_hand_over) {
  struct cas {
    std::string zones;  // the zones of section S
    std::string message;
  };
  // The area check could not catch the bow ties, whose signed areas are positive: 1 for the first
  // and 0.2 x 0.2 x 1 = 0.04 for the hole. Sides are named by their end points, the closing side
  // from the last point to the first. Numbers from 10000 up belong to points generated by
  // symmetry, as the data number theirs 1 to 4.
  const cas table[] = {
      // A bow tie of positive signed area (4/3 - 1/3 = 1 where its lobes cover 5/3): sides
      // 2-3 and 4-1 cross at (2/3, 4/3).
      {"CONT C TITR 'c' MATE B30 POIN NUME 1 Y 0 Z 0 NUME 2 Y 2 Z 0 NUME 3 Y 0 Z 2 NUME 4 Y 1 Z 2"
       " FIN_POIN FIN_CONT",
       "      -  Les cotes de la zone C se croisent : 2-3 et 4-1"},
      // The same bow tie, 0.2 times as large, as a hole of a sound contour.
      {"CONT C TITR 'c' MATE B30 " + carre +
           " EVID E TITR 'e' POIN NUME 5 Y 0.2 Z 0.2 NUME 6 Y 0.6 Z 0.2 NUME 7 Y 0.2 Z 0.6"
           " NUME 8 Y 0.4 Z 0.6 FIN_POIN FIN_EVID FIN_CONT",
       "      -  Les cotes de la zone E se croisent : 6-7 et 8-5"},
      // A half outline that starts off the axis: completed, its closing side 10000-1 runs
      // through the axis point 4.
      {"SYME Z CONT C TITR 'c' MATE B30 PART POIN NUME 1 Y 0.2 Z -0.5 NUME 2 Y 0.2 Z 0.5"
       " NUME 3 Y 0 Z 0.5 NUME 4 Y 0 Z -0.5 FIN_POIN FIN_CONT",
       "      -  Les cotes de la zone C se croisent : 3-4 et 10000-1"},
      // A quarter that ends on both axes at once: its image about Y runs back from point
      // 4 through the corner 3 at the origin.
      {"SYME YZ CONT C TITR 'c' MATE B30 PART POIN NUME 1 Y 0.3 Z 0.5 NUME 2 Y 0 Z 0.5"
       " NUME 3 Y 0 Z 0 NUME 4 Y 0.3 Z 0 FIN_POIN FIN_CONT",
       "      -  Les cotes de la zone C se croisent : 2-3 et 4-10003"},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(section_s(c.zones)) << c.zones;
    verifier_fin_erreurs({c.message}, c.zones);
    // This holds for the crossed hole too: the sound contour C around it has handed over no point
    // either when the hole is refused.
    EXPECT_EQ(nombre_points_noyau(), 0) << "nothing of the crossed outline reaches the kernel";
    TearDown();
  }
}

TEST_F(vok_gestion_zone_noyau_test, a_contour_whose_gross_area_is_not_positive_is_refused) {
  // C is 0.30 x 0.50 m (0.15 m2); each row gives it daughters that take more room.
  const std::string c =
      "CONT C TITR 'c' MATE B30 POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.5"
      " NUME 4 Y 0 Z 0.5 FIN_POIN ";
  struct cas {
    std::string filles;
    std::string aire;  // 0.15 less what the daughters take, m2
  };
  const cas table[] = {
      // A 1 x 1 m hole outside the contour: 0.15 - 1.
      {"EVID E TITR 'e' POIN NUME 5 Y 1 Z 1 NUME 6 Y 2 Z 1 NUME 7 Y 2 Z 2 NUME 8 Y 1 Z 2 FIN_POIN FIN_EVID",
       "-0.85000"},
      // A hole on the contour's own outline: nothing left.
      {"EVID E TITR 'e' POIN NUME 5 Y 0 Z 0 NUME 6 Y 0.3 Z 0 NUME 7 Y 0.3 Z 0.5 NUME 8 Y 0 Z 0.5"
       " FIN_POIN FIN_EVID",
       "0.0000"},
      // A plate 0.40 m long and 700 mm thick inside it: 0.15 - 0.28.
      {"CHAR P TITR 'p' MATE S355 POIN NUME 5 Y 0.15 Z 0.05 NUME 6 Y 0.15 Z 0.45 FIN_POIN"
       " PROF NUME 1 ORIG 5 EXTR 6 EPAI 700 FIN_PROF FIN_CHAR",
       "-0.13000"},
  };
  for (const cas& k : table) {
    SetUp();
    EXPECT_TRUE(section_s(c + k.filles + " FIN_CONT")) << k.filles;
    // The value follows the colon directly, without the framing to 15 characters that the message
    // on an outline's own area has.
    verifier_fin_erreurs({"      -  l aire brute de la zone C n est pas positive :" + k.aire}, k.filles);
    TearDown();
  }
  // Ducts and bars take nothing from the gross area, even two ducts of 400 mm
  // (2 x pi x 0.4^2 / 4 = 0.25 m2): the kernel counts them in the net area only.
  SetUp();
  EXPECT_FALSE(section_s(
      c +
      "GAIN G TITR 'g' DIAM 400 POIN NUME 5 Y 0.15 Z 0.15 NUME 6 Y 0.15 Z 0.35 FIN_POIN FIN_GAIN"
      " FIN_CONT"));
  EXPECT_NEAR(caracteristiques_brutes().aire, 0.15, 1e-7);
  TearDown();
  // A hole inside the contour leaves it its area.
  SetUp();
  // The hole measures 0.1 x 0.3 = 0.03 m2 and runs counter-clockwise, so it passes its own area
  // check and leaves 0.12 m2. No TearDown() follows because gtest runs it after the body.
  EXPECT_FALSE(section_s(c +
                         "EVID E TITR 'e' POIN NUME 5 Y 0.1 Z 0.1 NUME 6 Y 0.2 Z 0.1 NUME 7 Y 0.2 Z 0.4"
                         " NUME 8 Y 0.1 Z 0.4 FIN_POIN FIN_EVID FIN_CONT"));
  EXPECT_NEAR(caracteristiques_brutes().aire, 0.15 - 0.03, 1e-7);
}

TEST_F(vok_gestion_zone_noyau_test, the_checks_of_each_kind) {
  struct cas {
    std::string zones;  // the zones of section S
    std::vector<std::string> messages;
  };
  // Three points in counter-clockwise order, numbered from 11 to stay clear of the contour's own
  // numbers. They keep the point count from being at fault in the rows that use them.
  const std::string tri = "POIN NUME 11 Y 0.4 Z 0.2 NUME 12 Y 0.6 Z 0.2 NUME 13 Y 0.5 Z 0.4 FIN_POIN";
  // A contour without a material stops at that message, while the checks of cables and steel
  // frames add up: a cable zone lacking both material and area gives two messages. One literal is
  // split after \xE2 because the following b is a hexadecimal digit and would be taken into the
  // escape.
  const cas table[] = {
      // A contour without a material: that message only, even with too few points.
      {"CONT C TITR 'c' POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 FIN_POIN FIN_CONT",
       {"      -  Contour : un materiau doit etre defini"}},
      {"CONT C TITR 'c' MATE B30 POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 FIN_POIN FIN_CONT",
       {"      -   Un contour non partiel doit comporter au moins trois points"}},
      {"CONT C TITR 'c' MATE B30 " + carre +
           " EVID E TITR 'e' POIN NUME 11 Y 0.5 Z 0.5 FIN_POIN FIN_EVID FIN_CONT",
       {"      -   Un evidement non partiel doit comporter au moins trois points"}},
      {"CONT C TITR 'c' MATE S355 " + carre + " FERR F TITR 'f' MATE HA DIAM 12 " + tri +
           " FIN_FERR FIN_CONT",
       {"      -  Pr\xE9sence de ferraillage alors que le materiau n'est pas du type b\xE9ton arm\xE9"}},
      {"CONT C TITR 'c' MATE B30 " + carre + " PREC P TITR 'p' MATE T15 AIRE 150 " + tri +
           " FIN_PREC FIN_CONT",
       {"      -  Pr\xE9sence  de c\xE2"
        "bles alors que le materiau n'est pas du type b\xE9ton precontraint"}},
      {"CONT C TITR 'c' MATE B30 " + carre + " FERR F TITR 'f' DIAM 12 " + tri + " FIN_FERR FIN_CONT",
       {"      -  Acier : un materiau doit etre defini"}},
      {"CONT C TITR 'c' MATE B30 " + carre + " FERR F TITR 'f' MATE HA " + tri + " FIN_FERR FIN_CONT",
       {"      -  Acier :  le diametre des aciers doit \xEAtre defini"}},
      {"CONT C TITR 'c' MATE B30 " + carre + " GAIN G TITR 'g' " + tri + " FIN_GAIN FIN_CONT",
       {"      -  Gaine :  le diametre doit \xEAtre defini"}},
      {"PREC P TITR 'p' " + tri + " FIN_PREC",
       {"      -  Cable : un materiau doit etre defini",
        "      -  Precontrainte :  l 'aire de la section doit \xEAtre defini"}},
      {"PREC P TITR 'p' AIRE 150 " + tri + " FIN_PREC",
       {"      -  Cable : un materiau doit etre defini"}},
      {"CHAR F TITR 'f' MATE S355 POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_CHAR",
       {"      - Charpente : au moins deux points doivent \xEAtre definis",
        "      - Charpente : au moins un profil doit \xEAtre defini"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(section_s(c.zones)) << c.zones;
    verifier_fin_erreurs(c.messages, c.zones);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_noyau_test, each_cable_is_a_kernel_zone_of_its_own) {
  // Four cables of 100 mm2: kernel zones 1 to 4, and the counter left at 5, which the
  // contour read after them (for the section's main material) takes up: zone 6.
  ASSERT_FALSE(
      section_s("PREC P TITR 'p' MATE T15 AIRE 100 POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 2 Z 0"
                " NUME 4 Y 3 Z 0 FIN_POIN FIN_PREC"
                " CONT C TITR 'c' MATE B30 POIN NUME 91 Y 0 Z 1 NUME 92 Y 1 Z 1 NUME 93 Y 1 Z 2 FIN_POIN"
                " FIN_CONT"));
  // Four cables and one contour make five zones, although the highest number is 6: number 5 is
  // skipped.
  EXPECT_EQ(nombre_zones_noyau(), 5);
  EXPECT_EQ(zone({"C"}).get_numero_zone_zn8(), 6);
  for (int k = 1; k <= 4; ++k) {
    const zone_noyau z = lire_zone(1, k);
    EXPECT_EQ(z.type, 1004) << k;
    EXPECT_DOUBLE_EQ(z.matiere, 1e-4) << k;
    EXPECT_DOUBLE_EQ(z.encombrement, 1e-4) << k;
    EXPECT_EQ(z.remplissage, 1.0) << k;
    int n = 0;
    zn8_statut ier{};
    zn8_lire_nbre_pts_zone(1, k, n, ier);
    EXPECT_EQ(n, 1) << k;
  }
  // The contour moves the counter from 5 to 6 and keeps that value as its own number, so the
  // counter ends on the last number used. After cables or plates it ends one past it.
  EXPECT_EQ(section().get_numero_courant_zn8_zone_generalisee(), 6);
  const auto& p = dynamic_cast<const vok_precontrainte&>(zone({"P"}));
  // The prestressing zone has no kernel number of its own, because its cables are the kernel
  // zones.
  EXPECT_FALSE(est_renseigne_integer(p.get_numero_zone_zn8(true)));
  ASSERT_EQ(p.m_les_cables.nombre(), 4);
  // Lists are indexed from 1. Index, cable, point and kernel zone numbers coincide here because
  // the points are numbered 1 to 4 in order and the cables come first in the section.
  const vok_cable& troisieme = p.m_les_cables.consulter<vok_cable>(3);
  EXPECT_EQ(troisieme.m_ix_point, 3);
  EXPECT_EQ(troisieme.m_numero_cable, 3);
  EXPECT_EQ(troisieme.m_no_point, 3);
  EXPECT_EQ(troisieme.m_numero_zone_zn8, 3);
  // The diameter is that of the circle with the cable's area: 100 mm2 gives 2 x sqrt(1e-4 / pi),
  // about 11.3 mm. It takes pi in double precision, unlike the bars' matter.
  EXPECT_DOUBLE_EQ(p.m_diametre_zone, 2.0 * std::sqrt(1e-4 / 3.141592653589793));
  EXPECT_TRUE(section().is_section_precontrainte());
}

TEST_F(vok_gestion_zone_noyau_test, cables_in_a_hole_or_in_ducts_take_no_room) {
  struct cas {
    std::string mere;  // the block opening the cables' mother inside contour C (zone 1)
    double encombrement;
    int mere_noyau;  // the hole (2), or for ducts the concrete around them (1)
  };
  // A cable of 150 mm2 always counts 1.5e-4 m2 of matter. It takes the same room when it lies
  // directly in the contour, and none in a hole or a duct, where there is no concrete for it to
  // displace.
  const cas table[] = {
      {"", 1.5e-4, 1},
      {"EVID F TITR 'e' POIN NUME 11 Y 0.2 Z 0.2 NUME 12 Y 0.8 Z 0.2 NUME 13 Y 0.5 Z 0.8 FIN_POIN", 0.0,
       2},
      {"GAIN F TITR 'g' DIAM 40 POIN NUME 11 Y 0.5 Z 0.5 FIN_POIN", 0.0, 1},
  };
  for (const cas& c : table) {
    SetUp();
    // The row's text opens the hole or duct without closing it, so that the cable block nests
    // inside. The closing word is picked from the first four letters.
    const std::string fin = c.mere.empty()                  ? ""
                            : c.mere.substr(0, 4) == "EVID" ? " FIN_EVID"
                                                            : " FIN_GAIN";
    // The contour's material is SPE because B30 with cables is refused by the contour's own check.
    ASSERT_FALSE(
        section_s("CONT C TITR 'c' MATE SPE " + carre + " " + c.mere +
                  " PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.5 Z 0.5 FIN_POIN FIN_PREC" + fin +
                  " FIN_CONT"))
        << c.mere;
    // The cable's kernel number is looked up, since the zones read before it vary with the row.
    // Hole and duct are both named F, so one path serves for either.
    const int cable =
        dynamic_cast<const vok_precontrainte&>(c.mere.empty() ? zone({"C", "P"}) : zone({"C", "F", "P"}))
            .m_les_cables.consulter<vok_cable>(1)
            .m_numero_zone_zn8;
    const zone_noyau z = lire_zone(1, cable);
    EXPECT_DOUBLE_EQ(z.matiere, 1.5e-4) << c.mere;
    EXPECT_EQ(z.encombrement, c.encombrement) << c.mere;
    EXPECT_EQ(z.mere, c.mere_noyau) << c.mere;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_noyau_test, a_hole_with_a_diameter_gets_no_area_in_the_kernel) {
  // 0.2D0 is 0.2 written with a Fortran double-precision exponent, and the reader has to accept
  // it.
  ASSERT_FALSE(contour(carre +
                       " EVID F TITR 'f' DIAM 0.2D0 POIN CERC Y_CE 0.5 Z_CE 0.5 DIAM 0.2 NOMB 8 NUME 11"
                       " FIN_CERC FIN_POIN FIN_EVID"));
  const zone_noyau f = lire_zone(1, 2);
  EXPECT_EQ(f.type, 1001);
  EXPECT_EQ(f.mere, 1);
}

TEST_F(vok_gestion_zone_noyau_test, each_plate_of_a_steel_frame_is_a_kernel_zone) {
  ASSERT_FALSE(
      section_s("CHAR F TITR 'f' MATE S355 POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.5"
                " FIN_POIN PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 2 EXTR 3 EPAI 12 MATE SPE"
                " FIN_PROF FIN_CHAR"));
  EXPECT_EQ(nombre_zones_noyau(), 2);
  // The two plates share point 2, which reaches the kernel once: three points, not four.
  EXPECT_EQ(nombre_points_noyau(), 3);
  // The first plate names no material and takes the frame's S355, while the second overrides it
  // with SPE. Thicknesses go from mm to m and serve as both matter and encumbrance.
  const struct {
    int zone;
    double epaisseur;
    const char* materiau;
    std::vector<int> points;
  } attendu[] = {{1, 0.02, "S355", {1, 2}}, {2, 0.012, "SPE", {2, 3}}};
  for (const auto& a : attendu) {
    const zone_noyau z = lire_zone(1, a.zone);
    EXPECT_EQ(z.type, 1003);
    EXPECT_DOUBLE_EQ(z.matiere, a.epaisseur);
    EXPECT_DOUBLE_EQ(z.encombrement, a.epaisseur);
    int materiau = 0;
    std::vector<int> points(2);
    zn8_statut ier{};
    zn8_lire_num_materiau(1, a.zone, materiau, ier);
    EXPECT_EQ(materiau, vok_get_materiau_numero_zn8(cadrer(a.materiau, 32)));
    zn8_lire_liste_pts_zone(1, a.zone, points, ier);
    EXPECT_EQ(points, a.points);
  }
  EXPECT_EQ(section().get_numero_courant_zn8_zone_generalisee(), 3);
}

TEST_F(vok_gestion_zone_noyau_test, point_numbers_above_99999_are_refused_at_the_hand_over) {
  {
    // The largest number allowed, 99999, passes. The braces end this contour's scope so that the
    // second half can declare its own c.
    auto& c = zone_sans_bloc<vok_contour>();
    // The material is set by hand because no MATE word is read here, and a contour without one is
    // refused. The three points run counter-clockwise, so the area check passes as well.
    c.m_nom_materiau_zone = cadrer("B30", 32);
    c.m_numero_materiau_zn8 = 1;
    point(c, 1, 0, 0);
    point(c, 99999, 1, 0);
    point(c, 3, 0, 1);
    bool erco = false;
    c.traiter_zone(erco);
    EXPECT_FALSE(erco);
    EXPECT_EQ(nombre_zones_noyau(), 1);
  }
  SetUp();
  auto& c = zone_sans_bloc<vok_contour>();
  c.m_nom_materiau_zone = cadrer("B30", 32);
  c.m_numero_materiau_zn8 = 1;
  point(c, 1, 0, 0);
  point(c, 100000, 1, 0);
  point(c, 3, 0, 1);
  bool erco = false;
  c.traiter_zone(erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{entete_erreur, "      -  Numero de point incorrect >99999"}));
  // The hand-over stops at the second point, numbered 100000: point 1 is already in the kernel and
  // point 3 is never sent.
  EXPECT_EQ(nombre_points_noyau(), 1) << "the points before it stay";
  // The kernel zone is made only once its points have been accepted, so the refusal leaves a point
  // but no zone.
  EXPECT_EQ(nombre_zones_noyau(), 0);
}

TEST_F(vok_gestion_zone_noyau_test, a_group_of_bars_per_point_multiplies_the_matter) {
  auto& c = zone_sans_bloc<vok_contour>();
  c.m_nom_materiau_zone = cadrer("B30", 32);
  c.m_numero_materiau_zn8 = 1;
  auto f = std::make_shared<vok_ferraillage>();
  vok_zone_generalisee_pointeur element;
  element.pt_zone = f;
  // The bars are attached to the contour, which is never handed over itself: traiter_zone() is
  // called on the bar zone alone.
  c.m_les_zones.ajouter(element);
  vok_initialiser_zone_gene(*f, "F", c.m_p_section_mere, &c);
  f->m_numero_materiau_zn8 = 2;
  f->m_diametre_zone = 0.02;
  // Each point stands for three bars, so the matter is three times the section of one 20 mm bar,
  // about 9.42e-4 m2.
  f->m_cardinalite_groupe = 3;
  point(*f, 11, 0.5, 0.5);
  bool erco = false;
  f->traiter_zone(erco);
  ASSERT_FALSE(erco);
  // 6 x pi / 2, each in single precision, is 9.42477798461914.
  EXPECT_EQ(lire_zone(1, f->get_numero_zone_zn8()).matiere, 9.42477798461914 * 0.02 * 0.02 / 4.0);
}

}  // namespace
