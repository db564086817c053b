// Whole runs whose data files use the reader's language: expressions, variables, generated
// and directed lists. The error file echoes each phrase with the terms the reader computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

using langage_vok = execution_vok;

TEST_F(langage_vok, computed_terms_are_echoed_in_the_error_file) {
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "<L = 2.5>  $ span of the beam\n"
      "INTE 'Pile' (L*2) 3 * 0.5 1 A 3\n"
      "  POIN < < (I*L) > I = 1 A 2 >  # directed list\n"
      "  NOM ('P'+12) (MAX(2, 3.5D0)) < < < (I+J) > I = 1 A 2 > J = 10 A 20 DIV 1 >\n"
      "FIN_INTE\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> attendu = {enregistrement("VOK"),
                                            enregistrement("INTE Pile 5.000 0.5 0.5 0.5 1 2 3"),
                                            enregistrement("POIN 2.5000 5.000"),
                                            enregistrement("NOM P12 0.35000000000000D+01 11 12 21 22"),
                                            enregistrement("FIN_INTE"),
                                            enregistrement("FIN_CALC"),
                                            "  ",
                                            "  ",
                                            " Execution de Vok terminee"};
  EXPECT_EQ(lignes("calc.err"), attendu);
}

TEST_F(langage_vok, an_expression_error_ends_the_run_with_status_1) {
  const resultat_vok r = lancer_donnees("VOK\nSECT (1/0)\nFIN_SECT\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_TRUE(contient(sortie, "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : "));
  EXPECT_TRUE(contient(sortie, " ANALYSE> ( 1 / 0 )"));
  EXPECT_TRUE(contient(sortie, " MESSAGE>  DIVISION PAR ZERO DANS EXPRESSION"));
  EXPECT_FALSE(contient(lignes("calc.err"), " Execution de Vok terminee"));
}

}  // namespace
