/*
 * Checks the lists the reader generates from short forms: n * term, first A last with an optional
 * DIV or INC, and first REP n INC step, next to plain sequences of terms. A form is replaced by
 * its values, or by an error term when its parameters are refused. The last tests look at the
 * remade text, the console report and the capacity of the output list.
 */
#include "reader/and_listes_generees.h"

#include "lecteur_test.h"
#include "reader/and_global.h"

namespace {

using termes_t = std::vector<std::string>;

class and_listes_test : public lecteur_test {};

const std::string repetiteur = "E10: PARAMETRES REPETITEUR INCORRECTS";
const std::string intervalle = "E10: EXTREMITES INTERVALLE INCREMENTATION INCORRECTES";
const std::string incrementation = "E10: PARAMETRES INCREMENTATION INCORRECTS";
const std::string precedence_repetiteur = "E10: ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR";

TEST_F(and_listes_test, generated_lists) {
  // An interval ends on its second bound whatever the step: 0 A 10 INC 3 gives 0, 3, 6, 9 and then
  // 10, and 0.5 A 3.2, with the default step of 1, ends on 3.2. Between integers DIV uses integer
  // division: 10/4 is 2, hence 0, 2, 4, 6, 10, while 1/5 is 0 and is refused. REP n adds n values
  // to the first, so 1 REP 3 INC 2 gives four.
  const cas_termes table[] = {
      {"3 * 7", {"7", "7", "7"}},
      {"3 * 2.5", {"2.5f", "2.5f", "2.5f"}},
      {"0 * 7", {repetiteur}},
      {"100001 * 7", {repetiteur}},
      {"2.0 * 7", {repetiteur}},
      {"1 A 5", {"1", "2", "3", "4", "5"}},
      {"5 a 1", {"5", "4", "3", "2", "1"}},
      {"1 A 1", {"1"}},
      {"1.0 A 1.5", {"1.5f"}},
      {"0.5 A 3.5", {"0.5f", "1.5f", "2.5f", "3.5f"}},
      {"0.5 A 3.2", {"0.5f", "1.5f", "2.5f", "3.20000005f"}},
      {"1.0D0 A 3.0D0", {"1d", "2d", "3d"}},
      {"1 A 5.0", {intervalle}},
      {"0 A 10 DIV 4", {"0", "2", "4", "6", "10"}},
      {"0.0 A 10.0 DIV 4", {"0f", "2.5f", "5f", "7.5f", "10f"}},
      {"1 A 2 DIV 5", {incrementation}},
      {"0 A 10 DIV 1", {"0", "10"}},
      {"0 A 10 DIV 0", {incrementation}},
      {"0 A 10 INC 3", {"0", "3", "6", "9", "10"}},
      {"0 A 9 INC 3", {"0", "3", "6", "9"}},
      {"0 A 10 INC -3", {incrementation}},
      {"0 A 2 INC 3", {incrementation}},
      {"0 A 10 INC 0", {incrementation}},
      {"0.0 A 1.0 INC 0.25", {"0f", "0.25f", "0.5f", "0.75f", "1f"}},
      {"1 REP 3 INC 2", {"1", "3", "5", "7"}},
      {"1 REP 1 INC 2", {"1", "3"}},
      {"1 REP 0 INC 2", {incrementation}},
      {"1 REP 2 INC 2.0", {incrementation}},
      {"2147483000 REP 2 INC 1000", {incrementation}},  // the last value is beyond the integers
  };
  verifier_termes(table);
}

TEST_F(and_listes_test, lists_of_terms) {
  const cas_termes table[] = {
      {"1 2 3", {"1", "2", "3"}},
      {"- 5 + 2.5 -1.5D0", {"-5", "2.5f", "-1.5d"}},
      {"- X", {"E10: OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE"}},
      {"3 * X", {precedence_repetiteur}},
      {"1 REP 3", {precedence_repetiteur}},
      {"1 A 2 DIV", {precedence_repetiteur}},
      {"= X 'Ab'", {"op13", "X", "s:Ab"}},
      {")", {precedence_repetiteur}},
      {"4 3 * 7 1", {"4", "7", "7", "7", "1"}},
      {"1 * 1D5", {"E9:1 : TERME INCORRECT OU AMBIGU"}},
  };
  verifier_termes(table);
}

TEST_F(and_listes_test, signed_number_text_is_made_again) {
  // Sign and number stand apart in the data but form one term, so both its text and the echoed
  // record lose the blank.
  donnees("- 5\n");
  bool erreur = false;
  and_lire_terme(erreur);
  EXPECT_EQ(and_global().texte(), "-5");
  EXPECT_EQ(lignes(erreurs)[0], "-5" + std::string(198, ' '));
}

TEST_F(and_listes_test, error_in_a_list_after_an_error_term_writes_both) {
  donnees("1 * 1D5\n");
  termes();
  std::vector<std::string> l = lignes(console);
  // The lexical error is reported, then the list's own message follows it.
  ASSERT_GE(l.size(), 8u);
  EXPECT_EQ(l[4], " ANALYSE> 1 *");
  EXPECT_EQ(l[5], " MESSAGE> 1 : TERME INCORRECT OU AMBIGU");
  // 75 characters: 69 on a prefixed line, the rest on the next one.
  EXPECT_EQ(l[6], " MESSAGE>  ERREUR DANS ANALYSE LISTE TERMES ( TERME , INCREMENTATEUR OU  REPETI");
  EXPECT_EQ(l[7], " MESSAGE> TEUR)");
}

TEST_F(and_listes_test, a_long_list_travels_packed_and_overflows_the_output_list) {
  // 50000 values: 288890 characters of text, within the 400000 of the output list.
  donnees("0 A 49999\nX\n");
  // The values have 10 + 180 + 2700 + 36000 + 200000 = 238890 digits, and one separator for each
  // of the 50000 makes 288890.
  termes_t r = termes(200000);
  ASSERT_EQ(r.size(), 50002u);
  EXPECT_EQ(r[49999], "49999");
  EXPECT_EQ(r[50000], "X");
  // The clean-up is run by hand between the two data sets and again by the framework at the end,
  // so it must stand repeated calls.
  TearDown();
  // 100001 values do not fit the text of the output list: one overflow term stands for the phrase.
  donnees("0 A 100000\nX\n");
  EXPECT_EQ(termes(), (termes_t{"E12: DEPASSEMENT CAPACITE  DANS LISTE   SORTIE", "X", "<EOF>"}));
}

}  // namespace
