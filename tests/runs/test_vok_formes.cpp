// Whole runs of sections described by typed shapes and by partial zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

const std::string beton = "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n";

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

}  // namespace
