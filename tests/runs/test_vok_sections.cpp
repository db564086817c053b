// Whole runs of the section command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// A section named `nom` with a concrete square contour, whose "POIN" block also holds
// `points` and which holds the zones `zones` after it.
std::string section(const std::string& nom, const std::string& points = "",
                    const std::string& zones = "") {
  return "SECT " + nom +
         "\n"
         "  TITR 'Carre'\n"
         "  CONT BETON TITR 'Beton' MATE B30\n"
         "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1\n" +
         points + "    FIN_POIN\n" + zones +
         "  FIN_CONT\n"
         "FIN_SECT\n";
}

class vok_sections : public execution_vok {};

TEST_F(vok_sections, a_section_defined_twice_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\n" + beton + section("S1") + section("S1") + "FIN_CALC\n"),
                  {"      -  La section S1 existe deja"});
}

TEST_F(vok_sections, a_line_of_one_point_ends_the_run_and_nothing_after_it_is_read) {
  const resultat_vok r = lancer_donnees("VOK\n" + beton +
                                        section("S1",
                                                "      DROI Y_OR 0.1 Z_OR 0.1 Y_EX 0.9 Z_EX 0.1\n"
                                                "        NOMB 1 NUME 11 FIN_DROI\n") +
                                        "TITR 'jamais lu'\nFIN_CALC\n");
  attendre_erreur(r, {"      - nombre points insuffisant : < 2"});
  EXPECT_EQ(r.sortie.find("jamais lu"), std::string::npos);
}

// A coordinate is at most 10000 km from the origin, a hole's diameter at most twice that and
// a bar's or a duct's 2.E9 mm: the results of a section then do not depend on where it lies,
// and no length or count made from them leaves the integers. Beyond, the number is refused
// where it is read.
TEST_F(vok_sections, coordinates_and_diameters_beyond_their_bounds_are_refused) {
  struct cas {
    std::string points, zones;
    std::string message;
  };
  const cas table[] = {
      {"NUME 5 Y 2.E7 Z 0.5\n", "", " Attribut Y incorrect : |Y| > 10000000"},
      {"NUME 5 Y 0.5 Z -10000000.5D0\n", "", " Attribut Z incorrect : |Z| > 10000000"},
      {"DROI Y_OR 0.1 Z_OR 0.1 Y_EX 1.D100 Z_EX 0.1 NOMB 3 NUME 11 FIN_DROI\n", "",
       " Attribut Y_EX incorrect : |Y_EX| > 10000000"},
      {"ARC Y_CE 0.5 Z_CE 0.5 DIAM 0.2 ORIG 0 EXTR 3.E7 NOMB 3 NUME 11 FIN_ARC\n", "",
       " Attribut EXTR incorrect : |EXTR| > 10000000"},
      {"", "    EVID T TITR 'Trou' RECT HAUT 0.1 LARG 2.E7 FIN_RECT FIN_EVID\n",
       " Attribut LARG incorrect : |LARG| > 10000000"},
      {"", "    EVID T TITR 'Trou' DIAM 3.E7 FIN_EVID\n", " Attribut diametre incorrect : > 20000000 m"},
      {"", "    GAIN G TITR 'Gaine' DIAM 3.E9 FIN_GAIN\n",
       " Attribut diametre incorrect : > 2000000000 mm"},
      {"", "    FERR F TITR 'Aciers' MATE B500 DIAM 2.1E9 FIN_FERR\n",
       " Attribut diametre incorrect : > 2000000000 mm"},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.message);
    attendre_erreur(lancer_donnees("VOK\n" + beton + "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n" +
                                   section("S1", c.points, c.zones) + "FIN_CALC\n"),
                    {"      - " + c.message});
  }
}

TEST_F(vok_sections, a_section_and_its_report_run_to_the_end) {
  const resultat_vok r = lancer_donnees("VOK\n" + beton + section("S1") + section("S2") +
                                        "EDIT SECT S2\nEDIT SECT TOUT\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
}

TEST_F(vok_sections, a_wrong_end_word_stops_the_run) {
  const resultat_vok r = lancer_donnees("VOK\n" + beton +
                                        "SECT S1 TITR 'c' CONT BETON TITR 'b' MATE B30\n"
                                        "  POIN NUME 1 Y 0 Z 0 FIN_POIN\nFIN_SECT\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> attendu = {
      " Erreur de commande : ", "      - FIN_SECT Incorrect dans ce contexte - Attendu : FIN_CONT",
      " ARRET PREMATURE DE VOK"};
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
}

TEST_F(vok_sections, the_report_of_an_unknown_section_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\nEDIT SECT POUTRE\nFIN_CALC\n"),
                  {"      - la section POUTRE n existe pas"});
}

// The beam 0.25 x 0.5 with three bars of 16 mm at z = -0.19, its outline given by the
// points `contour` ("NUME ... Y ... Z ..." lines).
std::string poutre_contour(const std::string& contour) {
  return poutre_s1("    POIN " + contour + " FIN_POIN\n") + "FIN_CALC\n";
}

TEST_F(vok_sections, the_beam_reaches_the_kernel_and_the_run_ends_normally) {
  const resultat_vok r = lancer_donnees(poutre_contour(
      "NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25 NUME 4 Y -0.125 Z 0.25"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  EXPECT_EQ(r.sortie.find("ATTENTION"), std::string::npos) << "the bars lie inside the contour";
}

TEST_F(vok_sections, the_beam_given_clockwise_is_refused) {
  attendre_erreur(
      lancer_donnees(poutre_contour(
          "NUME 1 Y -0.125 Z -0.25 NUME 2 Y -0.125 Z 0.25 NUME 3 Y 0.125 Z 0.25 NUME 4 Y 0.125 Z -0.25")),
      {"      -  l aire de la zone C1 est  n\xE9gative :-0.12500       "});
}

// A reproducer of fuzz/regressions/, as a user would run it.
std::string regression(const std::string& nom) {
  return lire_fichier(dossier_source() / "fuzz/regressions" / nom);
}

TEST_F(vok_sections,
       outlines_that_cross_holes_outside_their_contour_and_contours_without_area_are_refused) {
  struct cas {
    std::string fichier, message;
  };
  const cas table[] = {
      // 0.30 x 0.50 m less a 1 x 1 m hole: 0.15 - 1 m2.
      {"trou_hors_du_contour.vok", "      -  l aire brute de la zone C1 n est pas positive :-0.85000"},
      {"contour_en_noeud_papillon.vok", "      -  Les cotes de la zone C1 se croisent : 2-3 et 4-1"},
      {"demi_contour_replie.vok", "      -  Les cotes de la zone C1 se croisent : 3-4 et 10000-1"},
      // A 0.1 x 0.1 m hole beside the contour: the area stays positive (0.15 - 0.01 m2) but
      // the hole lies outside.
      {"trou_a_cote_du_contour.vok", "      -  La zone E1 sort de la zone C1 : point 5"},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.fichier);
    attendre_erreur(lancer_donnees(regression(c.fichier)), {c.message});
  }
}

TEST_F(vok_sections, overlapping_contours_are_a_warning_and_a_plate_on_the_axis_counts_once) {
  resultat_vok r = lancer_donnees(regression("contours_superposes.vok"));
  EXPECT_EQ(r.statut, 0);
  const std::string avertissement =
      "      - ATTENTION : Les contours C1 et C2 se recouvrent : leur partie commune est comptee "
      "deux fois";
  EXPECT_TRUE(contient(lignes("calc.err"), avertissement));
  EXPECT_TRUE(contient(r.lignes(), avertissement));

  // Flanges 2 x 0.2 x 0.01 and web 0.4 x 0.01: 0.008 m2, where the web counted twice
  // would give 0.012.
  r = lancer_donnees(regression("charpente_ame_sur_axe.vok"));
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(std::count_if(note.begin(), note.end(),
                          [](const std::string& l) {
                            return l.find("Aire Charpente: 0.80000E-02") != std::string::npos;
                          }),
            1);
}

}  // namespace
