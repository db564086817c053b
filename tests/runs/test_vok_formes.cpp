// Whole runs of sections described by typed shapes and by partial zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

using vok_formes = execution_vok;

TEST_F(vok_formes, a_box_girder_section_and_its_report_run_to_the_end) {
  const resultat_vok r = lancer_donnees("VOK\n" + beton +
                                        "SECT CAISSON TITR 'Caisson'\n"
                                        "  CONT TABLIER TITR 'Tablier' MATE B30\n"
                                        "    CAIS H_TO 2.2 L_TO 10 L_EN 2.5 H_EX 0.2 H_OR 0.45\n"
                                        "      E_EX 0.25 E_IN 0.22 E_AM 0.4 L_IN 4 DEVE 2.5 FIN_CAIS\n"
                                        "  FIN_CONT\n"
                                        "FIN_SECT\n"
                                        "EDIT SECT CAISSON\n"
                                        "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  // The report lists the outline (9 points) and the cell, its hole (4 points). By hand,
  // with the slope s = 0.025 of the top and h = 5: a tip of the top at z = s h = 0.125
  // on the left; webs 0.5 across for 1.75 high (p = 2/7), 0.4 sqrt(1 + p^2) wide
  // across, so b0 = 2 - 0.416006 and the cell's corners at b0 + 0.22 p = 1.646851 (bottom)
  // and b0 + 1.95 p = 2.141137 (top, at s y - 0.25).
  const std::vector<std::string> note = lignes("calc.txt");
  auto titre = [&](const std::string& zone) {
    return std::count_if(note.begin(), note.end(),
                         [&](const std::string& l) { return l.ends_with(". Zone : " + zone + "   "); });
  };
  EXPECT_EQ(titre("TABLIER - Tablier"), 1);
  EXPECT_EQ(titre("TABLIER_E - Non Renseignee"), 1);
  auto point = [&](int numero) {
    const std::string cle = "Point : " + std::to_string(numero) + " ";
    for (const std::string& l : note)
      if (l.find(cle) != std::string::npos) return l.substr(l.find("Y:"));
    return std::string("absent");
  };
  EXPECT_EQ(point(40002), "Y:-5.0000         Z:0.1250");
  EXPECT_EQ(point(40009), "Y:5.0000          Z:-0.1250");
  EXPECT_EQ(point(40010), "Y:-2.1411         Z:-0.1965");
  EXPECT_EQ(point(40011), "Y:-1.6469         Z:-1.9800");
  EXPECT_EQ(point(40013), "Y:2.1411          Z:-0.3035");
  EXPECT_EQ(point(40014), "absent");
}

TEST_F(vok_formes, a_non_symmetric_i_without_its_bottom_flange_is_refused) {
  const resultat_vok r = lancer_donnees("VOK\n" + beton +
                                        "SECT S1 TITR 'I'\n"
                                        "  CONT BETON TITR 'Beton' MATE B30\n"
                                        "    I_NO H_TO 1 L_AM 0.2 LT_S 0.8 HT_S 0.15 HT_I 0.2 FIN_I_NO\n"
                                        "  FIN_CONT\n"
                                        "FIN_SECT\n"
                                        "FIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> attendu = {" Erreur de commande : ", "      - LT_I: non renseigne(e)"};
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
  EXPECT_EQ(dernieres_lignes(r.lignes(), 3),
            (std::vector<std::string>{attendu[0], attendu[1], " FIN DE L EXECUTION"}));
}

// The beam 0.25 x 0.5 with three bars of 16 mm at z = -0.19, its outline given by
// `contour` (a "POIN" block or a typed shape), verified under its load set L1.
std::string poutre_formes(const std::string& contour) {
  return poutre_s1("    " + contour + "\n") +
         "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
         "  ETAT ELS CARA SITU EXPL SERV A_PO\n"
         "    EFFO G TITR 'Poids propre' MY 0.030 FIN_EFFO EFFO Q TITR 'Exploitation' MY 0.020 FIN_EFFO\n"
         "  FIN_ETAT\n"
         "  ETAT ELU DURA SITU EXPL SERV A_PO\n"
         "    EFFO G TITR 'Poids propre' MY 0.030 FIN_EFFO EFFO Q TITR 'Exploitation' MY 0.020 FIN_EFFO\n"
         "  FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST S1 SOLL L1 FIN_JUST\n"
         "FIN_CALC\n";
}

// The lines of standard output that do not echo a line of `donnees`.
std::vector<std::string> sans_echo(const resultat_vok& r, const std::string& donnees) {
  std::vector<std::string> echo;
  for (const std::string& l : decouper_lignes(donnees))
    echo.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  std::vector<std::string> reste;
  for (const std::string& l : r.lignes()) {
    const std::string t = l.substr(0, l.find_last_not_of(' ') + 1);
    if (std::find(echo.begin(), echo.end(), t) == echo.end()) reste.push_back(l);
  }
  return reste;
}

// The lines of a note with each table of point results taken without the point
// numbers and in the order of their values: the rectangle numbers and orders its
// corners its own way, the results at each place must be the same.
std::vector<std::string> resultats_note(const std::string& note) {
  const std::regex ligne_point(R"(^ +\d+( +-?[0-9.]+(E[-+]\d+)?){4} *$)");
  std::vector<std::string> r;
  std::vector<std::string> table;
  auto fermer_table = [&] {
    std::sort(table.begin(), table.end());
    r.insert(r.end(), table.begin(), table.end());
    table.clear();
  };
  for (const std::string& l : decouper_lignes(note)) {
    if (std::regex_match(l, ligne_point)) {
      const std::size_t debut = l.find_first_not_of(' ');
      table.push_back(l.substr(l.find(' ', debut)));
    } else {
      fermer_table();
      r.push_back(l);
    }
  }
  fermer_table();
  return r;
}

TEST_F(vok_formes, the_beam_as_a_rectangle_runs_as_the_beam_of_points) {
  const std::string de_points = poutre_formes(
      "POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25 NUME 4 Y -0.125 Z 0.25 FIN_POIN");
  const resultat_vok points = lancer_donnees(de_points);
  ASSERT_EQ(points.statut, 0) << points.sortie;
  const std::string note = lire("calc.txt");
  const std::string rectangle_donnees = poutre_formes("RECT LARG 0.25 HAUT 0.5 FIN_RECT");
  const resultat_vok rectangle = lancer_donnees(rectangle_donnees);
  EXPECT_EQ(rectangle.statut, 0) << rectangle.sortie;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  EXPECT_EQ(rectangle.sortie.find("ATTENTION"), std::string::npos)
      << "the bars lie inside the rectangle";
  // The same result lines on the console and the same note, but for the numbers and the
  // order of the corners in the tables of point results.
  EXPECT_EQ(sans_echo(rectangle, rectangle_donnees), sans_echo(points, de_points));
  const std::vector<std::string> attendu = resultats_note(note);
  EXPECT_EQ(resultats_note(lire("calc.txt")), attendu);
  EXPECT_EQ(std::count_if(attendu.begin(), attendu.end(),
                          [](const std::string& l) {
                            return l.find("sultat : Equilibre sous") != std::string::npos;
                          }),
            8)
      << "four combinations at each of the two limit states";
}

TEST_F(vok_formes, a_half_beam_is_completed_and_its_axis_point_snapped) {
  const resultat_vok r = lancer_donnees(
      "VOK\n" + beton +
      "SECT S1 TITR 'Demi-poutre' SYME Y\n"
      "  CONT C1 TITR 'Beton' MATE B30 PART\n"
      "    POIN NUME 1 Y 0.125 Z 0.0004 NUME 2 Y 0.125 Z 0.25 NUME 3 Y -0.125 Z 0.25 NUME 4 Y -0.125 Z 0\n"
      "    FIN_POIN\n"
      "  FIN_CONT\n"
      "FIN_SECT\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(std::count(sortie.begin(), sortie.end(),
                       " ATTENTION  - Coordonnee z du point     1 mise \xE0 z\xE9ro"),
            1);
  // The warning goes to standard output only.
  EXPECT_EQ(lire("calc.err").find("ATTENTION"), std::string::npos);
}

// A section of many generated points: 50 typed circles of 1000 points each (concentric,
// diameters 1 m to 5.9 m, 0.1 m apart) and 8 circles of 1000 numbered bars (diameters
// 1.05 m to 1.75 m, between those of the outlines), 58004 points in all, none at the place
// of another. Each new point is checked against the points already made, which must not
// cost the square of their count: run that way, this file took minutes under the
// sanitizers; the bound leaves a wide margin on a loaded machine.
TEST_F(vok_formes, a_section_of_many_generated_points_runs_in_seconds) {
  std::string donnees = "VOK\n" + beton +
                        "MATE ACIE HA TITR 'B500' FYK 500 TYPE T_B FIN_MATE\n"
                        "SECT S TITR 'Cercles'\n";
  for (int k = 0; k < 50; ++k)
    donnees += "  CONT C" + std::to_string(k) + " TITR 'c' MATE B30 CIRC DIAM " +
               std::to_string(10 + k) + "E-1 NOMB 1000 FIN_CIRC FIN_CONT\n";
  donnees +=
      "  CONT R TITR 'r' MATE B30\n"
      "    POIN NUME 1 Y -4 Z -4 NUME 2 Y 4 Z -4 NUME 3 Y 4 Z 4 NUME 4 Y -4 Z 4 FIN_POIN\n";
  for (int k = 0; k < 8; ++k)
    donnees += "    FERR F" + std::to_string(k) +
               " TITR 'f' MATE HA DIAM 10 POIN CERC Y_CE 0 Z_CE 0 DIAM " + std::to_string(105 + 10 * k) +
               "E-2 NOMB 1000 NUME " + std::to_string(1001 + 1000 * k) + " FIN_CERC FIN_POIN FIN_FERR\n";
  donnees += "  FIN_CONT\nFIN_SECT\nFIN_CALC\n";

  const auto debut = std::chrono::steady_clock::now();
  const resultat_vok r = lancer_donnees(donnees);
  const auto duree = std::chrono::steady_clock::now() - debut;
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  const std::string erreurs = lire("calc.err");
  EXPECT_EQ(erreurs.find("Existe deja"), std::string::npos);
  EXPECT_LT(duree, std::chrono::seconds(60));
}

}  // namespace
