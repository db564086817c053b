// Whole runs of sections whose bars are laid automatically along the faces of their
// contour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

const std::string materiaux =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500 TYPE T_B FIN_MATE\n";

// A 0.4 x 0.6 rectangle whose bar zone holds `options`, then its report.
std::string poutre(const std::string& options) {
  return "VOK\n" + materiaux +
         "SECT S1 TITR 'Poutre'\n"
         "  CONT BETON TITR 'Beton' MATE B30\n"
         "    RECT LARG 0.4 HAUT 0.6 FIN_RECT\n"
         "    FERR SUP TITR 'Aciers' MATE HA DIME OUI\n"
         "      OPTI " +
         options +
         " FIN_OPTI\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "EDIT SECT S1\n"
         "FIN_CALC\n";
}

using vok_ferraillage_automatique = execution_vok;

TEST_F(vok_ferraillage_automatique, the_report_lists_the_bars_laid_under_the_top_face) {
  const resultat_vok r = lancer_donnees(poutre("DISP SUPE STRI"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  // Default cover 0.03 and bar P_25: the bar line lies 0.0425 inside the rectangle, at
  // z = 0.3 - 0.0425 = 0.2575, from y = 0.1575 to -0.1575 in two spacings of 0.1575.
  const std::vector<std::string> note = lignes("calc.txt");
  auto point = [&](int numero) {
    const std::string cle = "Point : " + std::to_string(numero) + " ";
    for (const std::string& l : note)
      if (l.find(cle) != std::string::npos) return l.substr(l.find("Y:"));
    return std::string("absent");
  };
  EXPECT_EQ(point(40005), "Y:0.1575          Z:0.2575");
  EXPECT_EQ(point(40006), "Y:0.0000          Z:0.2575");
  EXPECT_EQ(point(40007), "Y:-0.1575         Z:0.2575");
  EXPECT_EQ(point(40008), "absent");
  EXPECT_TRUE(std::any_of(note.begin(), note.end(), [](const std::string& l) {
    return l.find("Diametre : 25.000") != std::string::npos;
  }));
  EXPECT_EQ(r.sortie.find("ATTENTION"), std::string::npos);
}

TEST_F(vok_ferraillage_automatique, spacings_out_of_range_are_a_warning_only) {
  // The top line, 0.315 long, needs two spacings of 0.1575 to stay within 0.2: below the
  // smallest spacing asked, 0.17.
  const resultat_vok r = lancer_donnees(poutre("DISP SUPE STRI E_MI 0.17"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  const auto debut =
      std::find(sortie.begin(), sortie.end(), "  ATTENTION  - Espacements max ou min non verifies : ");
  ASSERT_LE(debut + 5, sortie.end()) << r.sortie;
  // Each value in a field of 15, left-adjusted.
  EXPECT_EQ(std::vector<std::string>(debut + 1, debut + 5),
            (std::vector<std::string>{"   - Espacement max effectif : 0.15750        ",
                                      "   - Espacement min effectif : 0.15750        ",
                                      "   - Ecartement_aciers_max   : 0.20000        ",
                                      "   - Ecartement_aciers_min   : 0.17000        "}));
  // Standard output only: the error file holds no warning.
  const std::string erreurs = lire("calc.err");
  EXPECT_EQ(erreurs.find("ATTENTION  - Espacements"), std::string::npos);
}

TEST_F(vok_ferraillage_automatique, a_bad_option_ends_the_run_with_its_message) {
  const resultat_vok r = lancer_donnees(poutre("DISP SUPE STRI ENRO 1"));
  attendre_erreur(r, {"      -  Valeur de l'enrobage < 1mm"});
}

// A bar zone F with the block `corps`, in a contour C of the shape `forme` (m).
std::string zone_barres(const std::string& corps,
                        const std::string& forme = "RECT LARG 0.4 HAUT 0.6 FIN_RECT") {
  return "VOK\n" + materiaux +
         "SECT S1 TITR 'Poutre'\n"
         "  CONT C TITR 'Beton' MATE B30 " +
         forme +
         "\n"
         "    FERR F TITR 'Aciers' MATE HA " +
         corps +
         " FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "EDIT SECT S1\n"
         "FIN_CALC\n";
}

TEST_F(vok_ferraillage_automatique, layouts_that_lose_bars_or_leave_them_no_room_are_command_errors) {
  const std::string explicites =
      "      -  Acier : la zone F donne des points et une disposition automatique (OPTI ou LITS)";
  const std::string pas_de_place =
      "      -  Les barres de la zone F ne tiennent pas : deux barres a moins de 1 mm l une de l autre";
  const std::string hors_beton =
      "      -  Les barres de la zone F sortent du beton : enrobage ou lits trop grands pour le contour";
  struct cas {
    std::string corps, forme;
    std::vector<std::string> messages;
  };
  const std::string rectangle = "RECT LARG 0.4 HAUT 0.6 FIN_RECT";
  const cas table[] = {
      // An explicit bar beside a layout that lays the zone afresh, in either order.
      {"DIAM 16 POIN NUME 1 Y 0 Z 0 FIN_POIN LITS INFE 1 NOMB 3 FIN_LITS", rectangle, {explicites}},
      {"DIME OUI POIN NUME 1 Y 0 Z 0 FIN_POIN OPTI DISP SUPE STRI FIN_OPTI", rectangle, {explicites}},
      {"DIME OUI OPTI DISP SUPE STRI FIN_OPTI POIN NUME 1 Y 0 Z 0 FIN_POIN", rectangle, {explicites}},
      // Bars closer than 1 mm: 1000 (or 60000) bars of 16 mm on the bottom line, 0.4 - 2 x
      // (0.008 + 0.03) = 0.324 m long, 0.324 / 999 = 0.32 mm apart; spacings of at most 0.5 mm.
      {"DIAM 16 LITS INFE 1 NOMB 1000 DIST 50 FIN_LITS", rectangle, {pas_de_place}},
      {"DIAM 16 LITS INFE 1 NOMB 60000 DIST 50 FIN_LITS", rectangle, {pas_de_place}},
      {"DIME OUI OPTI DISP INFE STRI E_MI 0.0001 E_MA 0.0005 FIN_OPTI", rectangle, {pas_de_place}},
      // Two layers 0.5 mm apart: the first bar of the second layer (40008) falls on the
      // first of the first (40005, after the rectangle's corners 40001 to 40004).
      {"DIAM 16 LITS INFE 2 DIST 0.5 NOMB 3 FIN_LITS",
       rectangle,
       {"      - le point 40008 Existe deja geometriquement dans la zone : F sous le numero : 40005 "
        "(Distance:0.0005)",
        pas_de_place}},
      // Two circles of P_25 bars 0.5 mm apart in a 0.4 m circle of 36 points (40001 to
      // 40036): the first circle, pi x (0.4 - 2 x 0.0425) = 0.99 m long, takes five bars
      // (40037 to 40041) within 0.2 m; the second starts at the same angle, 0.5 mm inside.
      {"DIME OUI OPTI DISP PERI STRI LITS 2 DIST 0.5 FIN_OPTI",
       "CIRC DIAM 0.4 NOMB 36 FIN_CIRC",
       {"      - le point 40042 Existe deja geometriquement dans la zone : F sous le numero : 40037 "
        "(Distance:0.0005)",
        pas_de_place}},
      // A cover of 1 m on a 0.4 x 0.6 rectangle sends the top line's ends across the section.
      {"DIME OUI OPTI DISP SUPE STRI ENRO 1000 FIN_OPTI", rectangle, {hors_beton}},
      // Three layers 0.3 m apart from the bottom of a 0.6 m high section: the third one at
      // z = -0.3 + 0.038 + 0.6 lies above its top.
      {"DIAM 16 LITS INFE 3 DIST 300 NOMB 3 FIN_LITS", rectangle, {hors_beton}},
      // In a circle of 0.4 m, a cover of 0.3 m leaves no circle to lay the bars on.
      {"DIME OUI OPTI DISP PERI STRI ENRO 300 FIN_OPTI", "CIRC DIAM 0.4 NOMB 36 FIN_CIRC", {hors_beton}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.corps);
    const resultat_vok r = lancer_donnees(zone_barres(c.corps, c.forme));
    attendre_erreur(r, c.messages);
    EXPECT_EQ(r.sortie.find("ARRET"), std::string::npos) << r.sortie;
  }
}

}  // namespace
