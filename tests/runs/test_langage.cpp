// Whole runs whose data files use the reader's language: expressions, variables, generated
// and directed lists. The error file echoes each phrase with the terms the reader computed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

using langage_vok = execution_vok;

TEST_F(langage_vok, computed_terms_are_echoed_in_the_error_file) {
  // A material and a section whose names and coordinates the reader computes: the error
  // file echoes each phrase on one line, blanks collapsed, comments and variable
  // definitions dropped, and each computed term in its edited form.
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "<L = 2.5>  $ width of the section\n"
      "MATE BETO ('B'+30) TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "SECT S TITR 'S'\n"
      "  CONT C TITR 'c' MATE B30\n"
      "    POIN NUME 1 Y 0 Z 0  NUME 2 Y (L*2) Z 0  # computed real\n"
      "         NUME 3 Y (L*2) Z (MAX(2, 3.5D0))  NUME 4 Y < < (I*L) > I = 1 A 1 > Z 3.5\n"
      "    FIN_POIN\n"
      "  FIN_CONT\n"
      "FIN_SECT\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> attendu = {
      enregistrement("VOK"),
      enregistrement("MATE BETO B30 TITR Beton FCK 30 PREC NON FIN_MATE"),
      enregistrement("SECT S TITR S"),
      enregistrement("CONT C TITR c MATE B30"),
      enregistrement("POIN NUME 1 Y 0 Z 0 NUME 2 Y 5.000 Z 0"),
      enregistrement("NUME 3 Y 5.000 Z 0.35000000000000D+01 NUME 4 Y 2.5000 Z 3.5"),
      enregistrement("FIN_POIN"),
      enregistrement("FIN_CONT"),
      enregistrement("FIN_SECT"),
      enregistrement("FIN_CALC"),
      "  ",
      "  ",
      " Execution de Vok terminee"};
  EXPECT_EQ(lignes("calc.err"), attendu);
}

// A computed double of a three-digit exponent is echoed with its letter D: 1e150 x 1e5 is
// 0.1 x 10**156 and -2.5e-100 x 1e-100 is -0.25 x 10**-199 (the coordinate beyond its bound
// is refused afterwards, which leaves the phrase's echo as it is).
TEST_F(langage_vok, a_computed_term_keeps_its_exponent_letter_in_the_echo) {
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETO B30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "SECT S TITR 'S' CONT C TITR 'c' MATE B30\n"
      " POIN NUME 1 Y 0 Z 0 NUME 2 Y (1.D150*1.D5) Z (-2.5D-100*1.D-100)\n"
      " FIN_POIN FIN_CONT FIN_SECT\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(
      contient(lignes("calc.err"), enregistrement("POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.10000000000000D+156 Z "
                                                  "-0.25000000000000D-199")));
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
