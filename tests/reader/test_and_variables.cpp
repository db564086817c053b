/*
 * Checks assignments written between angle brackets: the value a variable gives to a later
 * expression, and the message that takes the place of a term when a text is refused. The table
 * cases go through the fixture's comparison of terms; the other tests load a text, read its terms
 * and then look at the counters left in the global state.
 */
#include "reader/and_variables.h"

#include "lecteur_test.h"
#include "reader/and_global.h"
#include "reader/and_files.h"

namespace {

using termes_t = std::vector<std::string>;

class and_variables_test : public lecteur_test {};

const std::string syntaxe = "E10: ERREUR SYNTAXIQUE DANS AFFECTATION";

TEST_F(and_variables_test, assignments_and_use) {
  const cas_termes table[] = {
      {"<X = 5>\n(X*2) (x*2)", {"10", "10"}},
      {"<X = 5>\n<X = 7>\n(X*2)", {"14"}},
      {"<X = (2*3)> <Y = -1.5> <Z = (X+Y)>\n(Z)", {"4.5f"}},
      {"<X = 1 A 3>", {syntaxe}},
      {"<X = ABC>", {"E10: ERREUR AFFECTATION : TERME AFFECTE NON NUMERIQUE"}},
      {"<ABCDEFGHIJKLMNOPQ = 1>", {"E10: ERREUR AFFECTATION : LONGUEUR DE VARIABLE INCORRECTE"}},
      {"<ABCDEFGHIJKLMNOP = 1>\n(abcdefghijklmnop)", {"1"}},
      {"<X = 5\nY", {syntaxe, "Y"}},
      {"<X 5>", {syntaxe}},
      {"<X = 3 * 2>", {syntaxe}},
      {"<X = 1D5>", {"E9:1 : TERME INCORRECT OU AMBIGU"}},  // the other messages follow it
      {"(Q)", {"E10:Q                : VARIABLE INCORRECTE DANS EXPRESSION"}},
      {"(ABCDEFGHIJKLMNOPQR)", {"E10:ABCDEFGHIJKLMNOP : VARIABLE INCORRECTE DANS EXPRESSION"}},
      {"<X = 5>\n0 * 7\n(X)", {"E10: PARAMETRES REPETITEUR INCORRECTS", "5"}},  // kept after an error
      {"<X = 5> Q", {"Q"}},  // an assignment yields no term
  };
  verifier_termes(table);
}

TEST_F(and_variables_test, every_assignment_takes_a_term_of_the_store) {
  donnees("<X = 5>\n<X = 7>\n");
  termes();
  // The second assignment to X takes one more term but reuses the variable, so 2 terms stand for 1
  // variable.
  EXPECT_EQ(and_nb_termes(classe_liste, file_variables), 2);
  EXPECT_EQ(and_global().and_nb_variables, 1);
}

TEST_F(and_variables_test, at_most_1999_assignments) {
  std::string texte;
  // The loop writes one assignment too many, each to a new name: V2000 gives the message, and
  // V1999 must still yield 1.
  for (int i = 1; i <= 2000; ++i) texte += "<V" + std::to_string(i) + " = 1>\n";
  donnees(texte + "(V1999)\n");
  EXPECT_EQ(termes(),
            (termes_t{"E10: ERREUR AFFECTATION : NOMBRE AFFECTATIONS >  NB_MAXI_VARIABLES_GLOBALES", "1",
                      "<EOF>"}));
  EXPECT_EQ(and_global().and_nb_variables, 1999);
}

}  // namespace
