/*
 * Checks how vok_sauter_bloc consumes the terms of a block up to its end word, by reading the next
 * word through the same reader, and when it raises the flag or ends the run instead.
 */
#include "driver/vok_bloc_provisoire.h"

#include <gtest/gtest.h>

#include <string>

#include "reader/and_lire.h"
#include "support/arret.h"
#include "reader/lecteur_test.h"

namespace {

using vok_bloc_provisoire_test = lecteur_test;

TEST_F(vok_bloc_provisoire_test, a_block_is_read_through_its_inner_blocks_to_its_end_word) {
  donnees(
      "BETON C30 TITR 'Beton' FCK 30.\n"
      "SITU EXPL SERV FIN_SITU\n"
      "SITUATION CONS FIN_SITU\n"
      "FIN_MATERIAU\n"
      "SECT\n");
  bool erco = false;
  // The eight characters of FIN_MATE are enough to match FIN_MATERIAU. The two FIN_SITU met before
  // it close inner blocks and must not end the skip.
  vok_sauter_bloc("FIN_MATE", erco);
  EXPECT_FALSE(erco);
  std::string suite;
  and_lire_deb_nom(suite, 4, erco);
  EXPECT_EQ(suite, "SECT");
}

TEST_F(vok_bloc_provisoire_test, the_blocks_own_end_word_ends_it_whatever_came_inside) {
  donnees("S1 SOLL CHARGES INTE FIN_JUST SUITE\n");
  bool erco = false;
  vok_sauter_bloc("FIN_JUST", erco);
  EXPECT_FALSE(erco);
  std::string suite;
  and_lire_deb_nom(suite, 4, erco);
  EXPECT_EQ(suite, "SUIT");
}

TEST_F(vok_bloc_provisoire_test, an_end_word_that_closes_nothing_is_checked_and_stops_the_run) {
  // CONT and FIN_CONT pair up, but no SITU is open when FIN_SITU comes.
  donnees("POUTRE CONT C1 FIN_CONT FIN_SITU\n");
  bool erco = false;
  attendre_arret([&] { vok_sauter_bloc("FIN_SECT", erco); });
  EXPECT_NE(erreurs.str().find("     - FIN_SITUIncorrect dans ce contexte - Attendu : FIN_SECT"),
            std::string::npos);
}

TEST_F(vok_bloc_provisoire_test, the_end_of_the_data_file_inside_a_block_stops_the_run) {
  donnees("POUTRE TITR 'x'\n");
  bool erco = false;
  attendre_arret([&] { vok_sauter_bloc("FIN_SECT", erco); });
  EXPECT_NE(console.str().find("    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES"), std::string::npos);
}

TEST_F(vok_bloc_provisoire_test, a_term_the_reader_refuses_sets_the_flag) {
  donnees("POUTRE TITR 'caf\xE9'\nFIN_SECT\n");
  bool erco = false;
  // The byte E9 lies outside ASCII. The refused term raises the flag without ending the run, so
  // the call still returns.
  vok_sauter_bloc("FIN_SECT", erco);
  EXPECT_TRUE(erco);
}

}  // namespace
