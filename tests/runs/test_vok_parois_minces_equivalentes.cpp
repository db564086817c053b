// Whole runs of "CISA" on solid sections: the equivalent thin walls built from the
// morphology are calculated as a thin-walled section, and a morphology whose walls cannot
// be built ends the run with status 1 after its diagnostic.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

// A solid rectangle 1 m along y and 0.2 m deep, centred on the origin, with a node across
// its middle (points 2, 3, 6, 7) and, when `pointes`, its two short sides free (points 4
// and 8 end the pendant branches).
std::string rectangle_parois(bool pointes) {
  return "VOK\nMATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
         "SECT S TITR 's'\n"
         "  CONT R TITR 'r' MATE B30\n"
         "    POIN NUME 1 Y -0.5 Z -0.1 NUME 2 Y -0.05 Z -0.1 NUME 3 Y 0.05 Z -0.1 NUME 4 Y 0.5 Z -0.1\n"
         "         NUME 5 Y 0.5 Z 0.1 NUME 6 Y 0.05 Z 0.1 NUME 7 Y -0.05 Z 0.1 NUME 8 Y -0.5 Z 0.1\n"
         "    FIN_POIN\n"
         "  FIN_CONT\n"
         "  MORP\n"
         "    NOEU 1 CONT R POIN 2 CONT R POIN 3 CONT R POIN 6 CONT R POIN 7 FIN_NOEU\n" +
         std::string(pointes ? "    BRAN CONT R POIN 4 FIN_BRAN BRAN CONT R POIN 8 FIN_BRAN\n" : "") +
         "  FIN_MORP\n"
         "FIN_SECT\n"
         "CISA SECT S FIN_CISA\n"
         "FIN_CALC\n";
}

// The first number of the note's line that starts with `debut`.
double nombre_apres(const std::vector<std::string>& note, const std::string& debut) {
  for (const std::string& ligne : note) {
    if (ligne.rfind(debut, 0) != 0) continue;
    std::istringstream flot(ligne.substr(debut.size()));
    double x = 0;
    if (flot >> x) return x;
  }
  ADD_FAILURE() << "no line " << debut;
  return 0;
}

using vok_parois_minces_equivalentes = execution_vok;

TEST_F(vok_parois_minces_equivalentes, a_solid_rectangle_is_calculated_as_its_equivalent_wall) {
  const resultat_vok r = lancer_donnees(rectangle_parois(true));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  // One straight wall 1 m long and 0.2 m thick along y: the second moment about z is
  // 0.2 x 1^3 / 12, the one about y 0 (the wall has no depth), and the open-wall torsion
  // constant L e^3 / 3 = 0.2^3 / 3.
  EXPECT_NEAR(nombre_apres(note, "    - Centre gravite (*)                  - Ycg : "), 0.0, 1e-6);
  EXPECT_NEAR(nombre_apres(note, "    - Centre gravite (*)                  - Zcg : "), 0.0, 1e-6);
  // The note writes these with four decimals: half a unit of the last one is the tolerance.
  EXPECT_NEAR(nombre_apres(note, "    - Inertie Principale (*)              - IZ  : "), 0.2 / 12, 5e-5);
  EXPECT_NEAR(nombre_apres(note, "    - Inertie Principale (*)              - IY  : "), 0.0, 1e-9);
  EXPECT_NEAR(nombre_apres(note, "    - Inertie Torsion Totale              - Kt  : "), 0.008 / 3, 1e-7);
  EXPECT_NEAR(nombre_apres(note, "    - Inertie Torsion Antisymetrique      - K0  : "), 0.008 / 3, 5e-5);
}

TEST_F(vok_parois_minces_equivalentes, the_note_lists_and_draws_the_node_and_the_branch_points) {
  const resultat_vok r = lancer_donnees(rectangle_parois(true));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // After the outline's zone: the node's zone with its four points, then the two branch
  // points, each zone title followed by its own points.
  std::vector<std::string> zones;
  for (const std::string& ligne : lignes("calc.txt")) {
    if (const std::size_t z = ligne.find("Zone : "); z != std::string::npos)
      zones.push_back(ligne.substr(z, ligne.find_last_not_of(' ') + 1 - z));
    else if (const std::size_t p = ligne.find("- Point : "); p != std::string::npos && !zones.empty())
      zones.back().append(" ").append(std::to_string(std::stoi(ligne.substr(p + 10))));
  }
  EXPECT_EQ(zones, (std::vector<std::string>{"Zone : CONTOUR EXTERIEUR 1 2 3 4 5 6 7 8",
                                             "Zone : NOEUD MORPHOLOGIE 1 2 3 6 7",
                                             "Zone : POINTS BRANCHES 4 8"}));
  // The normal drawing fills the node in light blue and crosses each branch point in green.
  const std::string svg = lire("Svg_calc/S_1_Morphologie.svg");
  EXPECT_NE(svg.find("fill=\"rgb(153,204,255)\""), std::string::npos);
  std::size_t croix = 0;
  for (std::size_t i = svg.find("stroke:rgb(  0,255,  0)"); i != std::string::npos;
       i = svg.find("stroke:rgb(  0,255,  0)", i + 1))
    ++croix;
  EXPECT_EQ(croix, 4u);
}

TEST_F(vok_parois_minces_equivalentes, walls_that_cannot_be_built_end_the_run_with_status_1) {
  // Without their pendant points the arms leave the node and come back to it: the first
  // one's second side is empty.
  const resultat_vok r = lancer_donnees(rectangle_parois(false));
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(
      contient(decouper_lignes(r.sortie), "  - Determination De Ligne Moyenne De Branche Impossible"))
      << r.sortie;
  EXPECT_FALSE(contient(lignes("calc.err"), " Erreur de commande : "));
  for (const std::string& ligne : lignes("calc.txt"))
    EXPECT_EQ(ligne.find("Caracteristiques cisaillement"), std::string::npos);
  // The note sends the user to the error file, which tells why: the diagnostic stands there
  // whole, as on standard output, after the echo of the command.
  EXPECT_NE(lire("calc.txt").find("voir le fichier calc.err"), std::string::npos);
  const std::vector<std::string> erreurs = lignes("calc.err");
  const auto debut = std::find(erreurs.begin(), erreurs.end(),
                               "  - Determination De Ligne Moyenne De Branche Impossible");
  ASSERT_NE(debut, erreurs.end());
  const std::vector<std::string> sortie = r.lignes();
  const auto debut_sortie = std::find(sortie.begin(), sortie.end(), *debut);
  ASSERT_NE(debut_sortie, sortie.end());
  const auto n = erreurs.end() - debut;
  EXPECT_GE(sortie.end() - debut_sortie, n);
  EXPECT_TRUE(std::equal(debut, erreurs.end(), debut_sortie));
}

}  // namespace
