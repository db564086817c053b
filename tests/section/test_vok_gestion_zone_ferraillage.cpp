// Automatic bar layouts: the "OPTI", "LITS" and "SELE" blocks of a bar zone, the layout
// along the faces of its contour at its end, the spacings, and the re-layout with an
// imposed count. The expected bar positions are worked out by hand: a bar lies on the
// bisector of a corner of half-angle h at (d/2 + c) / sin(h) from it, so on a rectangle
// at d/2 + c = 0.0125 + 0.03 = 0.0425 m from both faces for the default cover and P_25.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "domain/vok_classe_selection_acier.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

class vok_gestion_zone_ferraillage_test : public section_test {
 protected:
  /// The bar zone `nom` of contour C of section S.
  static vok_ferraillage& barres(const std::string& nom = "F") {
    return dynamic_cast<vok_ferraillage&>(zone({"C", nom}));
  }
};

// The single-precision reading of the data file puts the corners of the rectangles
// within 2e-8 m of their decimal values.
constexpr double tolerance = 1e-7;

// A 0.4 x 0.6 rectangle centred on the origin (corners at y = +-0.2, z = +-0.3).
const std::string rectangle_ferraille = "RECT LARG 0.4 HAUT 0.6 FIN_RECT";

// A bar zone F of steel HA holding `bloc`.
std::string ferr(const std::string& bloc, const std::string& nom = "F") {
  return "FERR " + nom + " TITR 'f' MATE HA " + bloc + " FIN_FERR";
}

// An "OPTI" block of the options given.
std::string opti(const std::string& options) { return "OPTI " + options + " FIN_OPTI"; }

// The number of points of a kernel zone of section S.
int points_noyau(const vok_zone& z) {
  int n = 0;
  zn8_statut ier{};
  zn8_lire_nbre_pts_zone(z.get_numero_section_zn8(), z.get_numero_zone_zn8(), n, ier);
  EXPECT_EQ(ier[0], 0);
  return n;
}

TEST_F(vok_gestion_zone_ferraillage_test, the_options_are_stored_in_their_units) {
  ASSERT_FALSE(contour(rectangle_ferraille + " " +
                       ferr(opti("DISP PERI PARO ENRO 30 LITS 2 DIST 50 E_MA 0.2 E_MI 0.06 DEVI 45 "
                                 "SELE P_20 P_25 FIN_SELE"))))
      << fin_erreurs(3)[0];
  const vok_ferraillage& f = barres();
  EXPECT_EQ(f.m_type_ferraillage, 9);
  EXPECT_DOUBLE_EQ(f.m_enrobage, 0.03);
  EXPECT_EQ(f.m_nb_lits, 2);
  EXPECT_DOUBLE_EQ(f.m_distance_lits, 0.05);
  EXPECT_EQ(f.m_ecartement_aciers_max, double(0.2f));
  EXPECT_EQ(f.m_ecartement_aciers_min, double(0.06f));
  EXPECT_DOUBLE_EQ(f.m_angle_horizontal_max, pi / 4);
  ASSERT_EQ(f.m_liste_selection_aciers.nombre(), 2);
  EXPECT_EQ(f.m_liste_selection_aciers.consulter<vok_selection_acier>(1).m_diametre_mm, 20);
  EXPECT_EQ(f.m_liste_selection_aciers.consulter<vok_selection_acier>(2).m_diametre_mm, 25);

  // The position and kind words, on their first four letters.
  struct cas {
    std::string disposition;
    int mode;
  };
  const cas table[] = {{"SUPERIEUR STRICT", 2}, {"SUPE PARO", 3}, {"INFE STRI", 4}, {"INFE PARO", 5},
                       {"LATE STRI", 6},        {"LATE PARO", 7}, {"PERI STRI", 8}, {"PERI PAROIS", 9}};
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(section_s("CONT C TITR 'c' MATE B30 " + rectangle_ferraille + " " +
                           ferr(opti("DISP " + c.disposition)) + " FIN_CONT"))
        << c.disposition;
    EXPECT_EQ(barres().m_type_ferraillage, c.mode) << c.disposition;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_ferraillage_test, the_errors_of_the_option_and_layer_blocks) {
  struct cas {
    std::string bloc;  // inside contour C, after its rectangle
    std::vector<std::string> messages;
  };
  const std::string incorrect = "      -  Mot clef  ";
  const std::string contexte = " incorrect dans ce contexte";
  const cas table[] = {
      {ferr(opti("DISP PERI XXXX")), {incorrect + "PERI" + contexte, incorrect + "XXXX" + contexte}},
      {ferr(opti("")), {"      -  La disposition des aciers n est pas renseignee"}},
      {ferr(opti("DISP SUPE STRI ENRO 1")), {"      -  Valeur de l'enrobage < 1mm"}},
      {ferr(opti("DISP SUPE STRI DEVI 90")),
       {"      -  Valeur de la d\xE9viation angulaire horizontale  max incorrecte <=0 ou >=90"}},
      {ferr(opti("DISP SUPE STRI DEVI 0")),
       {"      -  Valeur de la d\xE9viation angulaire horizontale  max incorrecte <=0 ou >=90"}},
      {ferr(opti("E_MA 0.1 E_MI 0.1")),
       {"      -  Valeur de l'espacement min superieure a l espacement max"}},
      {ferr(opti("E_MI 0.3 E_MA 0.2")),
       {"      -  Valeur de l'espacement min superieure a l espacement max"}},
      {ferr(opti("E_MA 0")), {"      -  Valeur de l'espacement max n\xE9gative ou nulle"}},
      {ferr(opti("DIST 0")), {"      -  Valeur de la distance entre lits n\xE9gative ou nulle"}},
      {ferr(opti("LITS 0")), {"      -  Valeur du nombre de lits maxi n\xE9gative ou nulle"}},
      {ferr(opti("DISP SUPE STRI DIST 50")), {"      -  Nombre de lits non renseigne"}},
      {ferr(opti("DISP SUPE STRI LITS 2")), {"      -  Distance entre lits non renseignee"}},
      {ferr(opti("DISP PERI STRI GROU 2")),
       {"      -  l option GROUPE ne peut etre introduite que pour les aciers sup et inf stricts"}},
      {ferr(opti("GROU 2 GROU 2")), {"      -  R\xE9p\xE9tition du mot clef GROUPE "}},
      {ferr(opti("GROU 0")), {"      -  nombre de barres par groupe n\xE9gatif ou nul"}},
      {ferr(opti("ENRO 30 ENRO 30")), {"      - Repetition interdite du mot clef:ENRO"}},
      {ferr(opti("SELE P_20 FIN_SELE SELE P_25 FIN_SELE")),
       {"        - Repetition interdite du mot clef:SELE"}},
      {ferr(opti("SELE FIN_SELE")), {"      -  Aucun acier n est defini"}},
      {ferr(opti("SELE P_11 FIN_SELE")), {incorrect + "P_11" + contexte}},
      {ferr(opti("SELE HA20 FIN_SELE")), {incorrect + "HA20" + contexte}},
      {ferr(opti("FOO")), {incorrect + "FOO " + contexte}},
      {ferr("DIAM 20 " + opti("DISP SUPE STRI")),
       {"      - les Mots clefs  DIAM et OPTI sont exclusifs entre eux"}},
      {ferr(opti("DISP SUPE STRI") + " DIAM 20"),
       {"      - les Mots clefs  DIAM et OPTI sont exclusifs entre eux"}},
      {"OPTI DISP SUPE STRI FIN_OPTI", {incorrect + "OPTION_FERRAILLAGE_AUTOMATIQUE" + contexte}},
      {ferr("DIAM 16 LITS LATE 2 NOMB 3 FIN_LITS"), {incorrect + "LATE" + contexte}},
      {ferr("DIAM 16 LITS SUPE 1 FIN_LITS"), {"      - NOMB: non renseigne(e)"}},
      {ferr("DIAM 16 LITS SUPE 1 NOMB 0 FIN_LITS"), {"      - nombre negatif ou nul"}},
      {ferr("DIAM 16 LITS SUPE 1 NOMB 3 FIN_LITS LITS SUPE 1 NOMB 3 FIN_LITS"),
       {"        - Repetition interdite du mot clef:LITS"}},
      {ferr("DIAM 16 LITS INFE 1 NOMB 1 FIN_LITS"),
       {"      - definition du lit explicite avec une seule armature interdite"}},
      {ferr(opti("DISP SUPE STRI"), "F1") + " " + ferr(opti("DISP SUPE PARO"), "F2"),
       {"      - repetiton du mode de ferraillage: Superieur"}},
      {ferr(opti("DISP LATE STRI"), "F1") + " " + ferr(opti("DISP LATE PARO"), "F2"),
       {"      - repetiton du mode de ferraillage: Lateral"}},
      {ferr(opti("DISP SUPE STRI"), "F1") + " " + ferr(opti("DISP PERI STRI"), "F2"),
       {"      -  Les dispositions de ferraillage automatique sont incompatibles "}},
      {ferr(opti("DISP LATE STRI"), "F1") + " " + ferr(opti("DISP PERI PARO"), "F2"),
       {"      -  Les dispositions  ferraillage automatique sont incompatibles "}},
      {ferr(opti("DISP PERI STRI"), "F1") + " " + ferr(opti("DISP PERI PARO"), "F2"),
       {"      -  Les dispositions de ferraillage automatique sont incompatibles "}},
      {ferr(opti("DISP SUPE STRI") + " DIME NON"),
       {"      -  Acier automatique:  dimensionnement obligatoire"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(rectangle_ferraille + " " + c.bloc)) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_ferraillage_test,
       a_layer_block_in_a_circular_contour_is_refused_before_its_values) {
  EXPECT_TRUE(contour("CIRC DIAM 0.5 FIN_CIRC " + ferr("DIAM 16 LITS SUPE 1 NOMB 3 FIN_LITS")));
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{
                entete_erreur, "      - Il est interdit de definir un lit pour un contour circulaire"}));
}

TEST_F(vok_gestion_zone_ferraillage_test, bars_along_the_faces_of_a_rectangle) {
  // The bar lines of the rectangle lie 0.0425 inside it: y = +-0.1575, z = +-0.2575.
  // Upper and lower lines are 0.315 long: 0.315 / 0.2 needs two intervals of 0.1575. The
  // sides are 0.515 long: three intervals of 0.171667.
  const double a = 0.1575, b = 0.2575, c = 0.515 / 6;
  struct cas {
    std::string options;
    std::vector<std::pair<double, double>> barres;
  };
  const cas table[] = {
      // The top runs from right to left, the bottom from left to right.
      {"DISP SUPE STRI", {{a, b}, {0, b}, {-a, b}}},
      {"DISP INFE STRI", {{-a, -b}, {0, -b}, {a, -b}}},
      // The sides without their ends: these are the end bars of the upper and lower layouts.
      {"DISP LATE STRI", {{a, -c}, {a, c}, {-a, c}, {-a, -c}}},
      // The whole perimeter from the top right corner, each corner laid once.
      {"DISP PERI STRI",
       {{a, b}, {0, b}, {-a, b}, {-a, c}, {-a, -c}, {-a, -b}, {0, -b}, {a, -b}, {a, -c}, {a, c}}},
      // A second layer 0.05 inside the first.
      {"DISP INFE STRI LITS 2 DIST 50",
       {{-a, -b}, {0, -b}, {a, -b}, {-a, -b + 0.05}, {0, -b + 0.05}, {a, -b + 0.05}}},
      // A cover of 0.05 with P_16: 0.058 from the faces, a line of 0.284 in two intervals.
      {"DISP SUPE STRI ENRO 50 SELE P_16 FIN_SELE", {{0.142, 0.242}, {0, 0.242}, {-0.142, 0.242}}},
  };
  for (const cas& k : table) {
    SetUp();
    ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr(opti(k.options))))
        << k.options << fin_erreurs(2)[1];
    const vok_ferraillage& f = barres();
    verifier_points(f, numerotes(40005, k.barres), tolerance);
    EXPECT_EQ(f.m_type_zone_zn8, 1004);
    EXPECT_EQ(points_noyau(f), static_cast<int>(k.barres.size())) << k.options;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_ferraillage_test, the_defaults_and_the_spacings_of_an_upper_layout) {
  ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr("DIME OUI " + opti("DISP SUPE STRI"))));
  const vok_ferraillage& f = barres();
  EXPECT_EQ(f.m_enrobage, 0.029999999329447746);
  EXPECT_EQ(f.m_nb_lits, 1);
  EXPECT_EQ(f.m_ecartement_aciers_max, 0.20000000298023224);
  EXPECT_EQ(f.m_ecartement_aciers_min, 0.05000000074505806);
  EXPECT_EQ(f.m_angle_horizontal_max, 0.7853981633974483);
  EXPECT_EQ(f.m_diametre_zone, 0.025);  // P_25, the last of P_20 and P_25
  EXPECT_EQ(f.m_liste_selection_aciers.nombre(), 2);
  EXPECT_NEAR(f.m_longueur_ferraillage, 0.315, tolerance);
  EXPECT_NEAR(f.m_espacement_max_effectif, 0.1575, tolerance);
  EXPECT_NEAR(f.m_espacement_min_effectif, 0.1575, tolerance);
  EXPECT_NEAR(f.m_espacement_moyen_effectif, 0.1575, tolerance);
  EXPECT_EQ(console.str().find("ATTENTION"), std::string::npos);
}

TEST_F(vok_gestion_zone_ferraillage_test, spacings_out_of_range_give_the_warning_on_the_console) {
  // 0.315 in two intervals of 0.1575, below the minimum 0.17 asked: a single interval
  // would exceed the maximum.
  ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr(opti("DISP SUPE STRI E_MI 0.17"))));
  const std::vector<std::string> attendu = {"  ATTENTION  - Espacements max ou min non verifies : ",
                                            "   - Espacement max effectif : 0.15750        ",
                                            "   - Espacement min effectif : 0.15750        ",
                                            "   - Ecartement_aciers_max   : 0.20000        ",
                                            "   - Ecartement_aciers_min   : 0.17000        "};
  const std::vector<std::string> console_lignes = lignes(console);
  const auto debut = std::find(console_lignes.begin(), console_lignes.end(), attendu[0]);
  ASSERT_LE(debut + 5, console_lignes.end());
  EXPECT_EQ(std::vector<std::string>(debut, debut + 5), attendu);
  // The warning sets no error: the zone is handed over.
  EXPECT_EQ(points_noyau(barres()), 3);
}

TEST_F(vok_gestion_zone_ferraillage_test, a_zone_with_a_single_bar_has_no_spacing) {
  // A line of 0.04 (shorter than the minimum spacing) carries its origin only.
  ASSERT_FALSE(contour("RECT LARG 0.125 HAUT 0.6 FIN_RECT " + ferr(opti("DISP SUPE STRI"))));
  const vok_ferraillage& f = barres();
  verifier_points(f, numerotes(40005, {{0.02, 0.2575}}), tolerance);
  EXPECT_EQ(f.m_espacement_max_effectif, -1.0);
  EXPECT_EQ(f.m_espacement_min_effectif, 1.0);
  EXPECT_EQ(f.m_espacement_moyen_effectif, 1.7976931348623157e308);
  EXPECT_EQ(console.str().find("ATTENTION"), std::string::npos);
}

TEST_F(vok_gestion_zone_ferraillage_test, loose_faces_lay_the_holes_too) {
  // A 1 x 1 square with a 0.4 x 0.2 hole in its middle. The square's top bar line,
  // 0.915 long, takes five intervals of 0.183; the hole's top, pushed 0.0425 out of the
  // hole, runs from y = 0.2425 to -0.2425 at z = 0.1425 in three intervals of 0.161667.
  const std::string carre =
      "POIN NUME 1 Y 0.5 Z 0.5 NUME 2 Y -0.5 Z 0.5 NUME 3 Y -0.5 Z -0.5 NUME 4 Y 0.5 Z -0.5 FIN_POIN "
      "EVID E TITR 'e' POIN NUME 11 Y 0.2 Z 0.1 NUME 12 Y -0.2 Z 0.1 NUME 13 Y -0.2 Z -0.1 "
      "NUME 14 Y 0.2 Z -0.1 FIN_POIN FIN_EVID ";
  std::vector<std::pair<double, double>> dessus;
  for (int k = 0; k <= 5; ++k) dessus.push_back({0.4575 - k * 0.183, 0.4575});
  std::vector<std::pair<double, double>> trou;
  for (int k = 0; k <= 3; ++k) trou.push_back({0.2425 - k * 0.485 / 3, 0.1425});

  ASSERT_FALSE(contour(carre + ferr(opti("DISP SUPE STRI"))));
  verifier_points(barres(), numerotes(40001, dessus), tolerance);
  TearDown();

  SetUp();
  ASSERT_FALSE(contour(carre + ferr(opti("DISP SUPE PARO"))));
  std::vector<std::pair<double, double>> tous = dessus;
  tous.insert(tous.end(), trou.begin(), trou.end());
  verifier_points(barres(), numerotes(40001, tous), tolerance);
  EXPECT_NEAR(barres().m_espacement_max_effectif, 0.183, tolerance);
  EXPECT_NEAR(barres().m_espacement_min_effectif, 0.485 / 3, tolerance);
}

TEST_F(vok_gestion_zone_ferraillage_test, layouts_that_lose_bars_or_leave_them_no_room_are_refused) {
  const std::string explicites =
      "      -  Acier : la zone F donne des points et une disposition automatique (OPTI ou LITS)";
  const std::string serrees =
      "      -  Les barres de la zone F ne tiennent pas : deux barres a moins de 1 mm l une de l autre";
  const std::string hors_beton =
      "      -  Les barres de la zone F sortent du beton : enrobage ou lits trop grands pour le contour";
  struct cas {
    std::string forme, bloc;
    std::vector<std::string> messages;
  };
  const std::string cercle = "CIRC DIAM 0.4 NOMB 36 FIN_CIRC";
  const cas table[] = {
      // An explicit bar beside a layout that lays the zone afresh, in either order.
      {rectangle_ferraille,
       "DIAM 16 POIN NUME 1 Y 0 Z 0 FIN_POIN LITS INFE 1 NOMB 3 FIN_LITS",
       {explicites}},
      {rectangle_ferraille,
       "DIME OUI POIN NUME 1 Y 0 Z 0 FIN_POIN " + opti("DISP SUPE STRI"),
       {explicites}},
      {rectangle_ferraille,
       "DIME OUI " + opti("DISP SUPE STRI") + " POIN NUME 1 Y 0 Z 0 FIN_POIN",
       {explicites}},
      // Bars closer than 1 mm: 1000 (or 60000) bars of 16 mm on the bottom line, 0.4 - 2 x
      // (0.008 + 0.03) = 0.324 m long, 0.324 / 999 = 0.32 mm apart; spacings of at most 0.5 mm.
      {rectangle_ferraille, "DIAM 16 LITS INFE 1 NOMB 1000 DIST 50 FIN_LITS", {serrees}},
      {rectangle_ferraille, "DIAM 16 LITS INFE 1 NOMB 60000 DIST 50 FIN_LITS", {serrees}},
      {rectangle_ferraille, "DIME OUI " + opti("DISP INFE STRI E_MI 0.0001 E_MA 0.0005"), {serrees}},
      // Two layers 0.5 mm apart: the first bar of the second layer (40008) falls on the
      // first of the first (40005, after the rectangle's corners 40001 to 40004).
      {rectangle_ferraille,
       "DIAM 16 LITS INFE 2 DIST 0.5 NOMB 3 FIN_LITS",
       {"      - le point 40008 Existe deja geometriquement dans la zone : F sous le numero : 40005 "
        "(Distance:0.0005)",
        serrees}},
      // Two circles of P_25 bars 0.5 mm apart in a 0.4 m circle of 36 points (40001 to
      // 40036): the first circle, pi x (0.4 - 2 x 0.0425) = 0.99 m long, takes five bars
      // (40037 to 40041) within 0.2 m; the second starts at the same angle, 0.5 mm inside.
      {cercle,
       "DIME OUI " + opti("DISP PERI STRI LITS 2 DIST 0.5"),
       {"      - le point 40042 Existe deja geometriquement dans la zone : F sous le numero : 40037 "
        "(Distance:0.0005)",
        serrees}},
      // A cover of 1 m on a 0.4 x 0.6 rectangle sends the top line's ends across the section.
      {rectangle_ferraille, "DIME OUI " + opti("DISP SUPE STRI ENRO 1000"), {hors_beton}},
      // Three layers 0.3 m apart from the bottom of a 0.6 m high section: the third one at
      // z = -0.3 + 0.038 + 0.6 lies above its top.
      {rectangle_ferraille, "DIAM 16 LITS INFE 3 DIST 300 NOMB 3 FIN_LITS", {hors_beton}},
      // In a circle of 0.4 m, a cover of 0.3 m leaves no circle to lay the bars on.
      {cercle, "DIME OUI " + opti("DISP PERI STRI ENRO 300"), {hors_beton}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(c.forme + " " + ferr(c.bloc))) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_ferraillage_test, spacings_too_small_for_the_point_numbers_are_refused) {
  // A spacing of 1e-6 m would ask for hundreds of thousands of bars, less than 1 mm apart:
  // refused before any is made.
  const std::string serrees =
      "      -  Les barres de la zone F ne tiennent pas : deux barres a moins de 1 mm l une de l autre";
  for (const std::string& forme : {rectangle_ferraille, std::string("CIRC DIAM 0.5 FIN_CIRC")}) {
    SetUp();
    EXPECT_TRUE(contour(forme + " " + ferr(opti("DISP PERI STRI E_MI 0.0000001 E_MA 0.000001"))))
        << forme;
    EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur, serrees})) << forme;
    EXPECT_EQ(barres().m_les_points_zone.nombre(), 0);
    TearDown();
  }
  // Generated numbers run from 40001 to 99999 at most: two thousand million layers would
  // ask for more; refused before they are made.
  const std::string message = "      -  Numero de point incorrect >99999";
  SetUp();
  EXPECT_TRUE(contour(rectangle_ferraille + " " + ferr(opti("DISP SUPE STRI LITS 2000000000 DIST 1"))));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{entete_erreur, message}));
}

TEST_F(vok_gestion_zone_ferraillage_test, circles_about_the_centre_of_the_circular_contour) {
  // D = 0.5: the bar circle has the diameter 0.5 - 2 x 0.0425 = 0.415, a perimeter of
  // 1.3038, so 7 bars within 0.2; the second layer, 0.05 further in, has as many.
  struct cas {
    std::string forme;
    double yc, zc;
  };
  const cas table[] = {{"CIRC DIAM 0.5 FIN_CIRC", 0.0, 0.0},
                       {"POIN CERC Y_CE 1 Z_CE 2 DIAM 0.5 NOMB 24 NUME 1 FIN_CERC FIN_POIN", 1.0, 2.0}};
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(contour(c.forme + " " + ferr(opti("DISP PERI STRI LITS 2 DIST 50")))) << c.forme;
    const vok_ferraillage& f = barres();
    ASSERT_EQ(f.m_les_points_zone.nombre(), 14) << c.forme;
    for (int i = 1; i <= 14; ++i) {
      const vok_point& p = f.m_les_points_zone.consulter<vok_point>(i);
      const double rayon = i <= 7 ? 0.2075 : 0.1575;
      const double angle = 2 * pi * ((i - 1) % 7) / 7;
      EXPECT_NEAR(p.m_y, c.yc + rayon * std::cos(angle), tolerance) << c.forme << i;
      EXPECT_NEAR(p.m_z, c.zc + rayon * std::sin(angle), tolerance) << c.forme << i;
    }
    EXPECT_NEAR(f.m_longueur_ferraillage, 0.315 * pi, tolerance);
    TearDown();
  }
}

TEST_F(vok_gestion_zone_ferraillage_test, circles_around_circular_holes) {
  // Distances of the bars `premier` to `dernier` from (yc, zc).
  auto rayons = [](const vok_zone& z, int premier, int dernier, double yc, double zc) {
    std::vector<double> r;
    for (int i = premier; i <= dernier; ++i) {
      const vok_point& p = z.m_les_points_zone.consulter<vok_point>(i);
      r.push_back(std::hypot(p.m_y - yc, p.m_z - zc));
    }
    return r;
  };
  // A tube 1.0 across, 0.2 thick: the outer bar circle 0.915 across (perimeter 2.8746,
  // 15 bars within 0.2), the inner one 0.6 + 2 x 0.0425 = 0.685 across with as many.
  ASSERT_FALSE(contour("TUBE DIAM 1 EPAI 0.2 FIN_TUBE " + ferr(opti("DISP PERI PARO"))));
  ASSERT_EQ(barres().m_les_points_zone.nombre(), 30);
  for (double r : rayons(barres(), 1, 15, 0, 0)) EXPECT_NEAR(r, 0.4575, tolerance);
  for (double r : rayons(barres(), 16, 30, 0, 0)) EXPECT_NEAR(r, 0.3425, tolerance);
  TearDown();

  // Two layers 0.05 apart: the hole's first circle takes as many bars as the zone holds
  // (30), its second circle as many as its first, not the 60 the zone then holds.
  SetUp();
  ASSERT_FALSE(contour("TUBE DIAM 1 EPAI 0.2 FIN_TUBE " + ferr(opti("DISP PERI PARO LITS 2 DIST 50"))));
  ASSERT_EQ(barres().m_les_points_zone.nombre(), 90);
  for (double r : rayons(barres(), 1, 15, 0, 0)) EXPECT_NEAR(r, 0.4575, tolerance);
  for (double r : rayons(barres(), 16, 30, 0, 0)) EXPECT_NEAR(r, 0.4075, tolerance);
  for (double r : rayons(barres(), 31, 60, 0, 0)) EXPECT_NEAR(r, 0.3425, tolerance);
  for (double r : rayons(barres(), 61, 90, 0, 0)) EXPECT_NEAR(r, 0.3925, tolerance);
  TearDown();

  // A hole given "DIAM" 0.3 about (0.5, 0) in a 2 x 1 rectangle: its bars circle its
  // outline's centroid at 0.15 + 0.0425, as many as the 11 of the top (1.915 long, ten
  // intervals of 0.1915).
  SetUp();
  ASSERT_FALSE(
      contour("RECT LARG 2 HAUT 1 FIN_RECT EVID H TITR 'h' DIAM 0.3 POIN CERC Y_CE 0.5 Z_CE 0 DIAM 0.3 "
              "NOMB 12 NUME 11 FIN_CERC FIN_POIN FIN_EVID " +
              ferr(opti("DISP SUPE PARO"))));
  ASSERT_EQ(barres().m_les_points_zone.nombre(), 22);
  for (double r : rayons(barres(), 12, 22, 0.5, 0)) EXPECT_NEAR(r, 0.1925, tolerance);
}

TEST_F(vok_gestion_zone_ferraillage_test, a_re_layout_with_an_imposed_count) {
  ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr(opti("DISP SUPE STRI"))));
  vok_ferraillage& f = barres();
  // The 0.315 line in four intervals of 0.07875; in eleven of 0.028636, below the minimum
  // 0.05; in one, above the maximum 0.2.
  struct cas {
    int nombre;
    bool ajuste;
  };
  int premier = 40008;
  for (const cas& c : {cas{5, true}, cas{12, false}, cas{2, false}}) {
    console.str("");
    bool ajuste = !c.ajuste;
    vok_modifier_ferraillage_automatique(f, c.nombre, ajuste);
    EXPECT_EQ(ajuste, c.ajuste) << c.nombre;
    std::vector<std::pair<double, double>> attendu;
    for (int k = 0; k < c.nombre; ++k) attendu.push_back({0.1575 - k * 0.315 / (c.nombre - 1), 0.2575});
    verifier_points(f, numerotes(premier, attendu), tolerance);
    premier += c.nombre;
    EXPECT_EQ(points_noyau(f), c.nombre);
    EXPECT_EQ(console.str().find("ATTENTION  - Espacements") != std::string::npos, !c.ajuste)
        << c.nombre;
    EXPECT_NEAR(f.m_longueur_ferraillage, 0.315, tolerance);
  }
  // The old bars are no longer kernel points.
  double y = 0, z = 0;
  zn8_statut ier{};
  zn8_lire_point(f.get_numero_section_zn8(),
                 f.m_les_points_zone.consulter<vok_point>(1).m_numero_point_zn8 - 1, y, z, ier);
  EXPECT_NE(ier[0], 0);
}

TEST_F(vok_gestion_zone_ferraillage_test, a_layer_block_is_laid_again_with_its_count) {
  // P_16 at 0.03: 0.038 from the faces, a bottom line of 0.324 for four bars, 0.108 apart.
  ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr("DIAM 16 LITS INFE 1 NOMB 4 FIN_LITS")));
  const vok_ferraillage& f = barres();
  EXPECT_EQ(f.m_type_ferraillage, 4);
  EXPECT_EQ(f.m_diametre_zone, 0.016);
  // The first layout gave three bars (40005 to 40007).
  verifier_points(
      f, numerotes(40008, {{-0.162, -0.262}, {-0.054, -0.262}, {0.054, -0.262}, {0.162, -0.262}}),
      tolerance);
  EXPECT_EQ(points_noyau(f), 4);
  TearDown();

  // Two upper layers of five: the 0.324 top line in four intervals of 0.081, the second
  // layer 0.05 lower.
  SetUp();
  ASSERT_FALSE(contour(rectangle_ferraille + " " + ferr("DIAM 16 LITS SUPE 2 NOMB 5 DIST 50 FIN_LITS")));
  const vok_ferraillage& g = barres();
  EXPECT_EQ(g.m_type_ferraillage, 2);
  EXPECT_EQ(g.m_nb_lits, 2);
  EXPECT_EQ(g.m_nb_points_par_lit, 5);
  std::vector<std::pair<double, double>> attendu;
  for (const double z : {0.262, 0.212})
    for (int k = 0; k < 5; ++k) attendu.push_back({0.162 - k * 0.081, z});
  verifier_points(g, numerotes(40011, attendu), tolerance);
  EXPECT_EQ(points_noyau(g), 10);
}

TEST_F(vok_gestion_zone_ferraillage_test, many_bars_on_faces_with_a_short_line_do_not_stop_the_run) {
  // The top is cut at y = -0.17: its second line, from y = -0.17 to the corner's bar at
  // -0.1575, is 0.0125 long. Twenty bars bring the largest spacing to 0.34 / 19 = 0.0179,
  // below the smallest 0.05: the long line takes the twenty bars (19 intervals of
  // 0.3275 / 19), the short one none (its origin is the long line's end).
  ASSERT_FALSE(
      contour("POIN NUME 1 Y 0.2 Z 0.3 NUME 2 Y -0.17 Z 0.3 NUME 3 Y -0.2 Z 0.3 NUME 4 Y -0.2 Z -0.3 "
              "NUME 5 Y 0.2 Z -0.3 FIN_POIN " +
              ferr("DIAM 25 LITS SUPE 1 NOMB 20 FIN_LITS")))
      << fin_erreurs(2)[1];
  const vok_ferraillage& f = barres();
  ASSERT_EQ(f.m_les_points_zone.nombre(), 20);
  for (int i = 1; i <= 20; ++i) {
    const vok_point& p = f.m_les_points_zone.consulter<vok_point>(i);
    EXPECT_NEAR(p.m_y, 0.1575 - (i - 1) * 0.3275 / 19, tolerance) << i;
    EXPECT_NEAR(p.m_z, 0.2575, tolerance) << i;
  }
  EXPECT_NE(console.str().find("ATTENTION  - Espacements"), std::string::npos);
}

}  // namespace
