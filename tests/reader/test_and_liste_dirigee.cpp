/*
 * Feeds nested counted lists such as < < (I) > I = 1 A 3 > to the reader and checks the terms that
 * come out: the body repeated for each counter value, the innermost counter moving fastest. The
 * tests hand text to the reader, collect the terms up to the end of file and compare them, in some
 * cases together with the console messages and what is left in the shared global state.
 */
#include "reader/and_liste_dirigee.h"

#include "lecteur_test.h"
#include "reader/and_global.h"
#include "reader/and_files.h"

namespace {

using termes_t = std::vector<std::string>;

class and_liste_dirigee_test : public lecteur_test {};

const std::string terme_incorrect = "E10: LISTE DIRIGEE : DERNIER TERME LU INCORRECT";

TEST_F(and_liste_dirigee_test, lists) {
  // CPTR counts the values a counter has taken and does not restart when the outer list moves on:
  // with two values each, (CPTR('J')*10+CPTR('i')) gives 10+1, 10+2, 20+3 and 20+4. Nine nested
  // counters around a body are accepted, eleven openings are refused.
  const cas_termes table[] = {
      {"< < 7 > I = 1 A 3 >", {"7", "7", "7"}},
      {"< < (I*10) > I = 1 A 3 >", {"10", "20", "30"}},
      {"< < < (I+J) > I = 1 A 2 > J = 10 A 20 DIV 1 >", {"11", "12", "21", "22"}},
      {"< < < (CPTR('I')) > I = 1 A 2 > J = 10 A 20 DIV 1 >", {"1", "2", "3", "4"}},
      {"< < < (CPTR('J')*10+CPTR('i')) > i = 1 A 2 > j = 1 A 2 >", {"11", "12", "23", "24"}},
      {"< < < (I) > I = 1 A (J) > J = 1 A 3 >", {"1", "1", "2", "1", "2", "3"}},
      {"< < 'P' I > I = 1 A 2 >", {"s:P", "I", "s:P", "I"}},
      {"< < 7 > I =\n 1 A 2 >", {"7", "7"}},  // phrase ends inside a definition are ignored
      {"< < X (I) > I = 1 2 >\nY", {"X", "1", "X", "2", "Y"}},
      {"< 5 >", {terme_incorrect}},
      {"< < 7 > I = 1 A 3", {terme_incorrect}},  // the end of the file inside the list
      {"< < 7 > ABCDEFGHIJKLMNOPQ = 1 >", {terme_incorrect}},
      {"< < 7 > I 1 >", {terme_incorrect}},
      {"< < 7 > I = 1 1D5 >", {"E9:1 : TERME INCORRECT OU AMBIGU"}},  // then its message
      {"<\nX >", {terme_incorrect}},                                  // a single level has no counter
      {"< < < < < < < < < < < 7", {"E10: LISTE_DIRIGEE : NOMBRE MAXI NIVEAUX DEPASSE"}},
      {"< < < < < < < < < < 7 > A1 = 1 > A2 = 1 > A3 = 1 > A4 = 1 > A5 = 1 > A6 = 1 > A7 = 1 > A8 = 1 > A9 = 1 2 >",
       {"7", "7"}},
  };
  verifier_termes(table);
}

TEST_F(and_liste_dirigee_test, a_successful_list_leaves_the_variable_store_as_it_was) {
  donnees("<X = 2>\n< < < (I*J*X) > I = 1 A 2 > J = 1 A 2 >\n(X)\n");
  EXPECT_EQ(termes(), (termes_t{"2", "4", "4", "8", "2", "<EOF>"}));
  EXPECT_EQ(and_nb_termes(classe_liste, file_variables), 1);
  EXPECT_EQ(and_global().and_nb_niveaux, 1);
}

TEST_F(and_liste_dirigee_test, phrase_end_in_the_body_is_delivered_at_each_pass) {
  donnees("< < 7 ; > I = 1 A 2 >\n");
  // Set after donnees, which puts its own modes in place. The last ; expected below is the end of
  // the data line, not part of the body.
  and_global().and_mode_delimiteur = true;
  EXPECT_EQ(termes(), (termes_t{"7", ";", "7", ";", ";", "<EOF>"}));
}

TEST_F(and_liste_dirigee_test, failed_evaluation_reports_the_counters) {
  donnees("< < < 7 > I = 1 X > J = 5 >\nY\n");
  EXPECT_EQ(termes(), (termes_t{"E10: TERME INCORRECT DANS LISTE NUMERIQUE", "Y", "<EOF>"}));
  termes_t l = lignes(console);
  termes_t attendu = {" MESSAGE>  TERME INCORRECT DANS LISTE NUMERIQUE",
                      " MESSAGE>  ERREUR DURANT EVALUATION LISTE DIRIGEE - NIVEAU :     2",
                      " MESSAGE> VARIABLE J                = 5"};
  termes_t messages;
  for (const std::string& x : l)
    if (x.rfind(" MESSAGE>", 0) == 0) messages.push_back(x);
  EXPECT_EQ(messages, attendu);
  EXPECT_EQ(and_global().and_nb_niveaux, 1);
  // The separator stays in the variable store after a failure.
  EXPECT_EQ(and_nb_termes(classe_liste, file_variables), 1);
}

TEST_F(and_liste_dirigee_test, failed_expression_in_the_body_reports_its_level_and_counters) {
  // The body fails on its first pass, when both counters have values, so both are listed,
  // innermost first.
  donnees("< < < (I/0) > I = 1 A 2 > J = 3 A 4 >\n");
  EXPECT_EQ(termes(), (termes_t{"E10: DIVISION PAR ZERO DANS EXPRESSION", "<EOF>"}));
  termes_t messages;
  for (const std::string& x : lignes(console))
    if (x.rfind(" MESSAGE>", 0) == 0 || x.rfind(" ANALYSE>", 0) == 0) messages.push_back(x);
  // The unit is echoed up to the failing level, the body.
  EXPECT_EQ(
      messages,
      (termes_t{" ANALYSE> < < < ( I / 0 ) >", " MESSAGE>  DIVISION PAR ZERO DANS EXPRESSION",
                " MESSAGE>  ERREUR DURANT EVALUATION LISTE DIRIGEE - NIVEAU :     1",
                " MESSAGE> VARIABLE I                = 1", " MESSAGE> VARIABLE J                = 3"}));
}

}  // namespace
