// Whole runs of sections whose bars are laid automatically along the faces of their
// contour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

const std::string materiaux_ferraillage =
    "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500 TYPE T_B FIN_MATE\n";

// A 0.4 x 0.6 rectangle whose bar zone holds `options`, then its report.
std::string poutre_ferraillee(const std::string& options) {
  return "VOK\n" + materiaux_ferraillage +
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
  const resultat_vok r = lancer_donnees(poutre_ferraillee("DISP SUPE STRI"));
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
  const resultat_vok r = lancer_donnees(poutre_ferraillee("DISP SUPE STRI E_MI 0.17"));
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
  const resultat_vok r = lancer_donnees(poutre_ferraillee("DISP SUPE STRI ENRO 1"));
  attendre_erreur(r, {"      -  Valeur de l'enrobage < 1mm"});
}

}  // namespace
