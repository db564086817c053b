/*
 * Checks how vok_decoder_options turns the words after an option keyword into the prestress method
 * held in the shared options. Each test feeds text to the reader, decodes, then looks at the
 * options and at the next word, which shows how much was consumed. The options outlive a call, so
 * they are reset between cases and after each test.
 */
#include "driver/vok_options.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/and_lire.h"
#include "reader/lecteur_test.h"

namespace {

class vok_options_test : public lecteur_test {
 protected:
  // The options are reset here because they are shared by the tests: a RETO left in place would
  // break the one that checks the starting values.
  void TearDown() override {
    vok_options_reinitialiser();
    lecteur_test::TearDown();
  }

  // The name the main loop reads after the option, or "" when no name comes next.
  static std::string mot_suivant() {
    // A flag of its own keeps a failed read here apart from the flag the test checks.
    bool erreur = false;
    std::string mot;
    and_lire_deb_nom(mot, 4, erreur);
    return erreur ? "" : mot;
  }

  // The prestress method the options choose.
  static void attendre_methode(bool retour_etat_0, bool loi_ponderee, double ponderation) {
    const vok_options_etat& o = vok_options();
    EXPECT_EQ(o.vok_option_retour_etat_0, retour_etat_0);
    EXPECT_EQ(o.vok_option_loi_ponderee, loi_ponderee);
    // Exact equality holds, as 0.25 and 0.0 have exact binary forms.
    EXPECT_EQ(o.vok_option_ponderation_lois_ct_lt, ponderation);
  }
};

TEST_F(vok_options_test, the_options_start_with_the_weighted_laws) {
  attendre_methode(false, true, 0.25);
  const vok_options_etat& o = vok_options();
  EXPECT_EQ(o.vok_type_option_retour_etat_0, 2);
  EXPECT_TRUE(o.vok_edition_txt);
  EXPECT_TRUE(o.vok_edition_html);
}

struct cas_reto {
  const char* donnees;
  int variante;
  const char* suivant;  // the word left for the main loop
};

TEST_F(vok_options_test, reto_sets_the_return_to_state_zero_and_reads_its_variant) {
  // INST gives variant 1; IDEN, or no variant word, gives 2. A following term that is no variant
  // stays unread: MATE is still there for the main loop, and 12 makes the next name read fail,
  // hence the empty word.
  const cas_reto cas[] = {
      {"RETO INST\nFIN_CALC\n", 1, "FIN_"}, {"RETOUR INSTANTANE\nFIN_CALC\n", 1, "FIN_"},
      {"RETO IDEN\nFIN_CALC\n", 2, "FIN_"}, {"RETO\nMATE BETON\n", 2, "MATE"},
      {"RETO 12\nFIN_CALC\n", 2, ""},
  };
  for (const cas_reto& c : cas) {
    SCOPED_TRACE(c.donnees);
    // Without this reset, the variant of the previous case could pass for the result of this one.
    vok_options_reinitialiser();
    donnees(c.donnees);
    bool erco = false;
    vok_decoder_options(erco);
    EXPECT_FALSE(erco);
    attendre_methode(true, false, 0.0);
    EXPECT_EQ(vok_options().vok_type_option_retour_etat_0, c.variante);
    EXPECT_EQ(mot_suivant(), c.suivant);
  }
}

TEST_F(vok_options_test, pond_after_reto_restores_the_weighted_laws) {
  donnees("RETO INST\nOPTI POND\n");
  bool erco = false;
  vok_decoder_options(erco);
  // This read also takes OPTI off the data, as the decoder expects to start at the word after it.
  EXPECT_EQ(mot_suivant(), "OPTI");
  vok_decoder_options(erco);
  EXPECT_FALSE(erco);
  attendre_methode(false, true, 0.25);
}

TEST_F(vok_options_test, another_option_word_is_a_command_error) {
  donnees("PARA\n");
  bool erco = false;
  vok_decoder_options(erco);
  EXPECT_TRUE(erco);
  const std::string attendu =
      " Erreur de commande : \n      -  Mot clef  PARA incorrect dans ce contexte\n";
  EXPECT_NE(console.str().find(attendu), std::string::npos) << console.str();
  EXPECT_NE(erreurs.str().find(attendu), std::string::npos) << erreurs.str();
  // The refused word leaves the method as it was.
  EXPECT_FALSE(vok_options().vok_option_retour_etat_0);
}

TEST_F(vok_options_test, a_term_other_than_a_name_is_a_read_error) {
  donnees("12\n");
  bool erco = false;
  vok_decoder_options(erco);
  EXPECT_TRUE(erco);
  EXPECT_NE(console.str().find("     - TERME LU INCORRECT : AUTRE QUE NOM"), std::string::npos);
}

}  // namespace
