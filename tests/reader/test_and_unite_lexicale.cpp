/*
 * Tests the step that turns the characters of the data unit into single terms, before lists are
 * expanded or strings unquoted. Each call of and_lecture_unite makes one term the current one in
 * the global state and, when the term is correct, also appends it to the pre-queue. Refused terms
 * carry a detail number and a message text instead. The pre-queue has to be initialised before the
 * first call.
 */
#include "reader/and_unite_lexicale.h"

#include "base/chaines.h"
#include "lecteur_test.h"
#include "reader/and_global.h"
#include "reader/and_files.h"

namespace {

class and_unite_lexicale_test : public lecteur_test {
 protected:
  // The terms of one data line, as made by the lexical-unit step (line end included).
  std::vector<std::string> unites(const std::string& ligne) {
    donnees(ligne + "\n");
    and_initialiser_structure(classe_prefile, 1);
    std::vector<std::string> r;
    // The line end is a term of its own and closes the loop. The limit of 20 keeps a line that
    // never yields one from looping for ever.
    do {
      and_lecture_unite(1);
      r.push_back(decrire_terme());
    } while (and_global().and_type_terme != type_delimiteur && r.size() < 20);
    return r;
  }
};

// Operator words are matched whole and in any case: rep is an operator, REPETER and INCR are
// names. A string still has its quotes and doubled apostrophes at this stage. Both 1. and .5 are
// complete reals.
TEST_F(and_unite_lexicale_test, kinds_and_values) {
  struct cas {
    const char* ligne;
    std::vector<std::string> attendu;
  };
  // 1.0D286 is 10**286 by square-and-multiply, a few units off the nearest double.
  const cas table[] = {
      {"a rep Rep REP", {"op14", "op15", "op15", "op15", ";"}},
      {"REPETER AA INCR div", {"REPETER", "AA", "INCR", "op17", ";"}},
      {"** % ! ? @ ( ) , = < >",
       {"op6", "op22", "op22", "op22", "op22", "op4", "op5", "op8", "op13", "op11", "op12", ";"}},
      {"2147483647 1.0E25 1.0D286 1. .5 1.E3",
       {"2147483647", "9.99999956e+24f", "1.0000000000000005e+286d", "1f", "0.5f", "1000f", ";"}},
      {"0.3D0 'It''s'", {"0.30000000000000004d", "s:'It''s'", ";"}},
      {"B;", {"B", ";"}},
  };
  for (const cas& c : table) {
    EXPECT_EQ(unites(c.ligne), c.attendu) << c.ligne;
    TearDown();
  }
}

TEST_F(and_unite_lexicale_test, error_terms) {
  const std::string numerique = " : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)";
  struct cas {
    const char* ligne;
    int detail;
    std::string texte;
  };
  // The limits sit just above values accepted in the test before: 2147483648 against 2147483647,
  // 1.0E26 against 1.0E25, 1.0D287 against 1.0D286. The size of the whole number counts too:
  // 99999999999999E25 is refused although its exponent is not above 25. The order mark is named
  // only when its three bytes follow each other; otherwise the first byte is reported.
  const cas table[] = {
      {"2147483648", 1, "2147483648" + numerique},
      {"12345678901", 1, "12345678901" + numerique},
      {"1.0E26", 2, "1.0E26" + numerique},
      {"1.0E-26", 2, "1.0E-26" + numerique},
      {"3.1415926535897932", 2, "3.1415926535897932" + numerique},
      {"99999999999999E25", 2, "99999999999999E25" + numerique},
      {"2.5E3-", 2, "2.5E3-" + numerique},
      {"1.0D287", 3, "1.0D287" + numerique},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ'", 3, "ABCDEFGHIJKLMNOPQRST : TERME INCORRECT OU AMBIGU"},
      {"1D5", 5, "1 : TERME INCORRECT OU AMBIGU"},
      {"_", 0, "_ : TERME TROP LONG OU CARACTERE INCORRECT"},
      // A byte above 127 outside a comment is named; a UTF-8 byte-order mark as such.
      {"A\xEF\xBB\xBF", 2, "A : MARQUE D ORDRE DES OCTETS UTF-8 (CODES 239 187 191)"},
      {"\xE9t\xE9", 2, " : CARACTERE NON ASCII (CODE 233) HORS COMMENTAIRE"},
      {"'\xC3\xA9'", 2, "' : CARACTERE NON ASCII (CODE 195) HORS COMMENTAIRE"},
      {"A\xEF\xBB", 2, "A : CARACTERE NON ASCII (CODE 239) HORS COMMENTAIRE"},
      {"A\xEF\xBBX\xBF", 2, "A : CARACTERE NON ASCII (CODE 239) HORS COMMENTAIRE"},
  };
  for (const cas& c : table) {
    donnees(std::string(c.ligne) + "\n");
    and_initialiser_structure(classe_prefile, 1);
    and_lecture_unite(1);
    const and_global_etat& g = and_global();
    EXPECT_EQ(g.and_type_terme, type_erreur_lexicale) << c.ligne;
    EXPECT_EQ(g.and_var_entier_ou_operateur, c.detail) << c.ligne;
    EXPECT_EQ(g.texte(), cadrer(c.texte, 80)) << c.ligne;
    EXPECT_EQ(and_nb_termes(classe_prefile, 1), 0) << c.ligne;  // error terms are not queued
    TearDown();
  }
}

TEST_F(and_unite_lexicale_test, correct_terms_go_to_the_pre_queue) {
  donnees("X\n");
  and_initialiser_structure(classe_prefile, 1);
  // The three calls give X, the line end and the end of file, and all three are queued.
  and_lecture_unite(1);
  and_lecture_unite(1);
  and_lecture_unite(1);  // end of file
  EXPECT_EQ(and_global().and_type_terme, type_fin_fichier);
  EXPECT_EQ(and_global().texte(), "\x03");
  EXPECT_EQ(and_nb_termes(classe_prefile, 1), 3);
}

}  // namespace

namespace {

// A data unit whose device fails on the first read.
struct tampon_defaillant : std::streambuf {
  // A standard input stream catches this exception and sets its bad bit, unless its exception mask
  // asks for it to be thrown again. The failure therefore differs from a plain end of file.
  int_type underflow() override { throw std::ios_base::failure("device"); }
};

TEST_F(and_unite_lexicale_test, read_error_on_the_data_unit) {
  donnees("");
  tampon_defaillant tampon;
  std::istream defaillant(&tampon);
  // Connected after donnees, so that the failing stream takes the place of the one set up there.
  unite_connecter_lecture(unite_donnees, defaillant);
  and_initialiser_structure(classe_prefile, 1);
  and_lecture_unite(1);
  const and_global_etat& g = and_global();
  EXPECT_EQ(g.and_type_terme, type_erreur_i_o);
  EXPECT_EQ(g.and_var_entier_ou_operateur, 0);
  EXPECT_EQ(g.texte(), cadrer(" ERREUR SUR UNITE DE LECTURE", 80));
  EXPECT_EQ(and_nb_termes(classe_prefile, 1), 0);
  unite_fermer(unite_donnees);
}

}  // namespace
