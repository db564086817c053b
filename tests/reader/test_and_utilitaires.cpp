/*
 * Checks helpers that work on the current term or on plain strings, without reading data: an
 * integer stack, quoting and unquoting, number formatting, joining, and looking a term up in a
 * table. Most of them take their input from the global state and leave their result there, so the
 * tests place a term with terme, call the helper and read the text back.
 */
#include "reader/and_utilitaires.h"

#include <gtest/gtest.h>

#include "reader/and_global.h"
#include "reader/and_pompe.h"

namespace {

class and_utilitaires_test : public ::testing::Test {
 protected:
  // The state is shared by the whole program, so it is reset on both sides of a test: nothing
  // comes in from an earlier one and nothing is passed on.
  void SetUp() override { and_global_reinitialiser(); }
  void TearDown() override { and_global_reinitialiser(); }

  // Sets the type and the text only. A test of numbers must fill the value fields itself.
  static void terme(int type, std::string_view texte = "") {
    and_global_etat& g = and_global();
    g.and_type_terme = type;
    g.fixer_texte(texte);
  }
};

TEST_F(and_utilitaires_test, stacks) {
  and_pile pile;
  and_initialiser_pile(pile, 2);
  EXPECT_TRUE(and_pile_vide(pile));
  // The flags start with the opposite of the expected answer, so a call that left them alone would
  // be noticed.
  bool plein = true;
  and_empiler(pile, 4, plein);
  EXPECT_FALSE(plein);
  and_empiler(pile, 5, plein);
  and_empiler(pile, 6, plein);  // full: nothing stored
  EXPECT_TRUE(plein);
  int t = 0;
  bool vide = true;
  // Reads the top without removing it, which is why the next call gives 5 again.
  and_sommet_pile(pile, t, vide);
  EXPECT_EQ(t, 5);
  and_depiler(pile, t, vide);
  EXPECT_EQ(t, 5);
  and_depiler(pile, t, vide);
  EXPECT_EQ(t, 4);
  EXPECT_FALSE(vide);
  t = 99;
  and_depiler(pile, t, vide);  // empty: reported, value unchanged
  EXPECT_TRUE(vide);
  EXPECT_EQ(t, 99);
  EXPECT_TRUE(and_pile_vide(pile));
}

TEST_F(and_utilitaires_test, unquoting_and_quoting) {
  struct cas {
    const char* texte;
    const char* attendu;
  };
  // An empty string becomes one blank. A doubled quote is reduced only when it is the kind that
  // encloses the text.
  const cas table[] = {{"''", " "},   {"'it''s'", "it's"}, {"'A'", "A"}, {"\"a\"\"b\"", "a\"b"},
                       {"''''", "'"}, {"'a\"b'", "a\"b"}};
  for (const cas& c : table) {
    terme(type_chaine, c.texte);
    and_dequoter_chaine_donnee();
    EXPECT_EQ(and_global().texte(), c.attendu) << c.texte;
  }
  terme(type_chaine, "ABC");
  and_coter_chaine_donnee();
  EXPECT_EQ(and_global().texte(), "'ABC'");
  terme(type_chaine, "X");
  and_coter_chaine_donnee();
  EXPECT_EQ(and_global().texte(), "'X'");
}

TEST_F(and_utilitaires_test, number_texts) {
  and_global_etat& g = and_global();
  struct cas {
    int type;
    int entier;
    float reel;
    double reel_d;
    const char* attendu;
  };
  // In fixed notation three zeros follow the last non-zero digit, or the point: 1.5 gives 1.5000
  // and 2 gives 2.000. The exponent form has a mantissa below 1, so 1e99 is written as 0.1 x
  // 10**100 and already needs three exponent digits.
  const cas table[] = {
      {type_entier, -5, 0, 0, "-5"},
      {type_entier, 2147483647, 0, 0, "2147483647"},
      {type_reel, 0, 1.5f, 0, "1.5000"},
      {type_reel, 0, 2.0f, 0, "2.000"},
      {type_reel, 0, 100.0f, 0, "100.000"},
      {type_reel, 0, 1.0e9f, 0, "0.1000000E+10"},
      {type_reel, 0, -0.25f, 0, "-0.25000"},
      {type_reel, 0, 0.0f, 0, "0.000"},
      {type_reel_d, 0, 0, 1.5, "0.15000000000000D+01"},
      {type_reel_d, 0, 0, 0.0, "0.00000000000000D+00"},  // the last non-zero is the sign
      // A three-digit exponent keeps its letter: 1e155 = 0.1 x 10**156.
      {type_reel_d, 0, 0, 1e155, "0.10000000000000D+156"},
      {type_reel_d, 0, 0, -1.5e300, "-0.15000000000000D+301"},
      {type_reel_d, 0, 0, 2.5e-200, "0.25000000000000D-199"},
      {type_reel_d, 0, 0, 1e99, "0.10000000000000D+100"},
  };
  for (const cas& c : table) {
    terme(c.type);
    // All three values are filled for every case; the term's type decides which one is formatted.
    g.and_var_entier_ou_operateur = c.entier;
    g.and_var_reel = c.reel;
    g.and_var_reel_d = c.reel_d;
    and_formater_terme();
    EXPECT_EQ(g.texte(), c.attendu) << c.attendu;
  }
  terme(type_nom, "ABC");
  and_formater_terme();  // not a number: unchanged
  EXPECT_EQ(g.texte(), "ABC");
}

TEST_F(and_utilitaires_test, joins) {
  EXPECT_EQ(and_concatener_chaines("AB", "CD"), "ABCD");
  // The inner quotes disappear and the outer ones stay, in the kind used by the first text.
  EXPECT_EQ(and_concatener_chaines_cotees("'AB'", "'CD'"), "'ABCD'");
  EXPECT_EQ(and_concatener_chaine_c_entier("'P'", 12), "'P12'");
  EXPECT_EQ(and_concatener_chaine_c_entier("'P'", -3), "'P-3'");
  EXPECT_EQ(and_concatener_chaine_c_entier("\"Q\"", 0), "\"Q0\"");
}

TEST_F(and_utilitaires_test, selection_is_case_insensitive_on_the_entry_length) {
  // The result is the rank in the table counted from 1, with 0 for no match, so BETA gives 2.
  // Whole entries are compared: REPX does not match REP, and * is not taken for **. Blanks that
  // pad an entry do not prevent a match, and an empty table gives 0.
  auto operateurs = std::span(and_liste_operateurs);
  terme(type_nom, "rep");
  EXPECT_EQ(and_selecteur_chaines(operateurs, lg_operateur), op_repeter);
  terme(type_nom, "REPX");
  EXPECT_EQ(and_selecteur_chaines(operateurs, lg_operateur), 0);
  terme(type_operateur, "**");
  EXPECT_EQ(and_selecteur_chaines(operateurs, lg_operateur), op_puissance);
  terme(type_operateur, "*");
  EXPECT_EQ(and_selecteur_chaines(operateurs, lg_operateur), op_etoile);
  const std::string noms[] = {"ALPHA           ", "BETA            "};
  terme(type_nom, "beta");
  EXPECT_EQ(and_selecteur_chaines(std::span<const std::string>(noms), and_lg_variable), 2);
  EXPECT_EQ(and_selecteur_chaines(std::span<const std::string>(noms, 0), and_lg_variable), 0);
}

}  // namespace
