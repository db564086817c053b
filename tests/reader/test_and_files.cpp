/*
 * Exercises the reader's queues directly. Each test loads a term into the global state, writes it
 * to a queue picked by class and number, then takes or consults it and looks at that same global
 * state. The current term is therefore both the input of a write and the output of a read. A full
 * or exhausted queue is reported by replacing the current term with one of an error or end kind,
 * so a term must be loaded again after a refused write. The later tests add the lexer stream and
 * the echo, which cuts a queue's text into pieces.
 */
#include "reader/and_files.h"

#include "base/chaines.h"
#include "lecteur_test.h"
#include "reader/and_global.h"
#include "support/arret.h"

namespace {

class and_files_test : public lecteur_test {
 protected:
  // The empty data text connects the units and initialises the reader, so that queues can be used
  // without any input. Tests that need real input call `donnees` again with their own text.
  void SetUp() override {
    lecteur_test::SetUp();
    donnees("");
  }

  // Loads the current term that `and_ecriture` then writes. Text and values are set independently,
  // so a number may carry no text, as a computed one does; `reel` fills both the single and the
  // double field.
  static void terme(int type, std::string_view texte, int entier = 0, double reel = 0.0) {
    and_global_etat& g = and_global();
    g.and_type_terme = type;
    g.fixer_texte(texte);
    g.and_var_entier_ou_operateur = entier;
    g.and_var_reel = static_cast<float>(reel);
    g.and_var_reel_d = reel;
  }

  // Static because `recevoir` has no object to store into. It outlives each echo, so it must be
  // cleared before the next one.
  static std::vector<std::string> pieces;
  static void recevoir(const char* chaine, int lg) {
    pieces.emplace_back(chaine, static_cast<std::size_t>(lg));
  }
};

std::vector<std::string> and_files_test::pieces;

// The error code is a hundred for the class plus the queue number: 201 for pre-queue 1 here, and
// in the tests below 302 for level queue 2 and 104 for list 4.
TEST_F(and_files_test, overflow_of_pre_queue_1_on_its_5001st_term) {
  and_initialiser_structure(classe_prefile, 1);
  for (int i = 0; i < 5000; ++i) {
    terme(type_entier, "1", 1);
    and_ecriture(classe_prefile, 1);
    ASSERT_EQ(and_global().and_type_terme, type_entier) << i;
  }
  terme(type_entier, "1", 1);
  and_ecriture(classe_prefile, 1);
  const and_global_etat& g = and_global();
  EXPECT_EQ(g.and_type_terme, type_erreur_depassement);
  EXPECT_EQ(g.and_var_entier_ou_operateur, 201);
  EXPECT_EQ(g.texte(), cadrer(" DEPASSEMENT CAPACITE  DANS PREFILE SORTIE  ", 80));
  // The refusal has overwritten the current term, hence the fresh load before each new attempt.
  terme(type_entier, "1", 1);  // refused until made empty
  and_ecriture(classe_prefile, 1);
  EXPECT_EQ(g.and_type_terme, type_erreur_depassement);
  and_initialiser_structure(classe_prefile, 1);
  terme(type_entier, "1", 1);
  and_ecriture(classe_prefile, 1);
  EXPECT_EQ(g.and_type_terme, type_entier);
}

// The text room fills before the slots do: 500 names of 3 letters take 1500 characters and fit,
// while 400 names of 4 letters take 1600 and the next one is refused with only 400 terms written.
TEST_F(and_files_test, level_queue_overflows_on_its_text) {
  const and_global_etat& g = and_global();
  for (int i = 0; i < 500; ++i) {
    terme(type_nom, "ABC");
    and_ecriture(classe_file, 2);
  }
  EXPECT_EQ(and_nb_termes(classe_file, 2), 500);
  and_initialiser_structure(classe_file, 2);
  for (int i = 0; i < 400; ++i) {
    terme(type_nom, "ABCD");
    and_ecriture(classe_file, 2);
  }
  // Still a name, so the 400th write went through: an overflow would have replaced it.
  EXPECT_EQ(g.and_type_terme, type_nom);
  terme(type_nom, "ABCD");
  and_ecriture(classe_file, 2);
  EXPECT_EQ(g.and_type_terme, type_erreur_depassement);
  EXPECT_EQ(g.texte(), cadrer(" DEPASSEMENT CAPACITE  DANS FILE         2  ", 80));
  EXPECT_EQ(g.and_var_entier_ou_operateur, 302);
}

TEST_F(and_files_test, a_queue_full_on_its_text_reads_its_unwritten_slots_as_fresh_ones) {
  // Full on its text after 400 terms, the queue counts 500 until emptied: the slots past
  // the 400th were never written and read as fresh ones (kind 0, no text).
  const and_global_etat& g = and_global();
  // The 401st write is the refused one, and it is what brings the count to 500.
  for (int i = 0; i < 401; ++i) {
    terme(type_nom, "ABCD");
    and_ecriture(classe_file, 2);
  }
  ASSERT_EQ(g.and_type_terme, type_erreur_depassement);
  EXPECT_EQ(and_nb_termes(classe_file, 2), 500);
  and_consulter(classe_file, 2, 400);
  EXPECT_EQ(decrire_terme(), "ABCD");
  EXPECT_EQ(and_type_a_position(classe_file, 2, 500), 0);
  and_consulter(classe_file, 2, 500);
  EXPECT_EQ(g.and_type_terme, 0);
  EXPECT_EQ(g.and_lg_terme, 0);
}

TEST_F(and_files_test, a_short_data_file_touches_a_few_slots_of_the_queues) {
  // The capacities add up to 166,109 terms and 664,436 characters; reading two commands
  // reaches only the first slots of the queues it uses.
  donnees("VOK\nTITR 'Poutre' X = 2.5 > FIN_CALC\n");
  while (and_terme_courant().and_type_terme != type_fin_fichier) {
    bool erreur = false;
    and_lire_terme(erreur);
    ASSERT_FALSE(erreur);
  }
  // Sums the sizes of the storage really held, not the capacities. The lower bound keeps the test
  // from passing on storage that was never used.
  std::size_t slots = 0, caracteres = 0;
  for (const auto& classe : and_global().files.stockage)
    for (const and_stockage_file& f : classe) {
      slots += f.types.size();
      caracteres += f.chaines.size();
    }
  EXPECT_GT(slots, 0u);
  EXPECT_LT(slots, 100u);
  EXPECT_LT(caracteres, 400u);
}

TEST_F(and_files_test, lists_without_capacity_overflow_at_once) {
  terme(type_entier, "1", 1);
  and_ecriture(classe_liste, 4);
  EXPECT_EQ(and_global().and_type_terme, type_erreur_depassement);
  EXPECT_EQ(and_global().and_var_entier_ou_operateur, 104);
}

TEST_F(and_files_test, slots_and_text_are_reused_around_the_circle) {
  const and_global_etat& g = and_global();
  // Nothing empties the queue between rounds except the reads themselves. The terms share one text
  // and differ by their value `i`, which is what proves the order.
  for (int tour = 0; tour < 3; ++tour) {
    for (int i = 0; i < 500; ++i) {
      terme(type_entier, "123", i);
      and_ecriture(classe_file, 3);
      ASSERT_EQ(g.and_type_terme, type_entier);
    }
    for (int i = 0; i < 500; ++i) {
      and_lecture(classe_file, 3, premier_terme);
      ASSERT_EQ(g.and_var_entier_ou_operateur, i);
      ASSERT_EQ(g.texte(), "123");
    }
    // Reading an empty queue gives an end term with its code, 300 + 3, and a message; the next
    // round shows that the queue can still be written afterwards.
    and_lecture(classe_file, 3, premier_terme);
    EXPECT_EQ(g.and_type_terme, type_fin_file);
    EXPECT_EQ(g.and_var_entier_ou_operateur, 303);
    EXPECT_EQ(g.texte(), cadrer(" ERREUR DANS ANADON : TERME = TYPE_FIN_FILE", 80));
  }
}

TEST_F(and_files_test, head_reads_unfold_repeaters_and_incrementers) {
  const and_global_etat& g = and_global();
  // Six terms written give seven reads: 3 and 7 give 7 three times; 2, 1.5 and 0.25 give 1.5, 1.75
  // and 2, since two increments make three values; then FIN.
  terme(type_repetiteur, "", 3);
  and_ecriture(classe_file, 2);
  terme(type_entier, "7", 7);
  and_ecriture(classe_file, 2);
  terme(type_incrementateur, "", 2);
  and_ecriture(classe_file, 2);
  terme(type_reel, "1.5", 0, 1.5);
  and_ecriture(classe_file, 2);
  terme(type_reel, "0.25", 0, 0.25);
  and_ecriture(classe_file, 2);
  terme(type_nom, "FIN");
  and_ecriture(classe_file, 2);
  std::vector<std::string> lus;
  for (int i = 0; i < 7; ++i) {
    and_lecture(classe_file, 2, premier_terme);
    // Each entry holds the term, its text and the number of terms left in the queue.
    lus.push_back(decrire_terme() + "/" + std::string(g.texte()) + "/" +
                  std::to_string(and_nb_termes(classe_file, 2)));
  }
  // The incrementer, its start and its step stay counted until the last value, when the count
  // drops from 4 to 1. Its values come without text, even 1.5, which was written with one.
  EXPECT_EQ(lus, (std::vector<std::string>{"7/7/6", "7/7/5", "7/7/4", "1.5f//4", "1.75f//4", "2f//1",
                                           "FIN/FIN/0"}));
}

TEST_F(and_files_test, consulting_and_taking_from_the_tail) {
  const and_global_etat& g = and_global();
  for (int i = 1; i <= 3; ++i) {
    terme(type_entier, std::to_string(i), i);
    and_ecriture(classe_liste, file_sortie);
  }
  and_consulter(classe_liste, file_sortie, premier_terme);
  EXPECT_EQ(decrire_terme(), "1");
  and_consulter(classe_liste, file_sortie, terme_courant);  // the head again, then the position moves on
  EXPECT_EQ(decrire_terme(), "1");
  and_consulter(classe_liste, file_sortie, terme_courant);
  EXPECT_EQ(decrire_terme(), "2");
  // Steps the consulting position back by one, so that 2 is delivered twice.
  and_reconsulter(classe_liste, file_sortie);
  and_consulter(classe_liste, file_sortie, terme_courant);  // the term consulted last
  EXPECT_EQ(decrire_terme(), "2");
  and_consulter(classe_liste, file_sortie, terme_courant);
  EXPECT_EQ(decrire_terme(), "3");
  and_consulter(classe_liste, file_sortie, terme_courant);
  EXPECT_EQ(g.and_type_terme, type_fin_file);
  // Positions count from 1, and an explicit one still works after the end was reached.
  and_consulter(classe_liste, file_sortie, 2);
  EXPECT_EQ(decrire_terme(), "2");
  // The 2 could simply remain from the consultation above; the count of 3 is what shows that
  // nothing was removed.
  and_lecture(classe_liste, file_sortie, terme_courant);  // only the head and the tail can be taken
  EXPECT_EQ(decrire_terme(), "2");
  EXPECT_EQ(and_nb_termes(classe_liste, file_sortie), 3);
  and_lecture(classe_liste, file_sortie, dernier_terme);
  EXPECT_EQ(decrire_terme(), "3");
  terme(type_entier, "4", 4);  // the tail's text room is given back
  and_ecriture(classe_liste, file_sortie);
  and_consulter(classe_liste, file_sortie, dernier_terme);
  EXPECT_EQ(g.texte(), "4");
  EXPECT_EQ(and_nb_termes(classe_liste, file_sortie), 3);
}

TEST_F(and_files_test, output_list_gives_computed_numbers_their_text) {
  // Written without text, the number comes back with one, unlike the computed values read from a
  // level queue above.
  terme(type_reel, "", 0, 1.5);
  and_ecriture(classe_liste, file_sortie);
  and_consulter(classe_liste, file_sortie, premier_terme);
  EXPECT_EQ(and_global().texte(), "1.5000");
}

TEST_F(and_files_test, lexer_stream_gives_its_last_unit_again) {
  donnees("X Y\n");
  and_initialiser_structure(classe_prefile, 1);
  and_consulter(classe_unite_lecture, 1, terme_courant);
  EXPECT_EQ(decrire_terme(), "X");
  and_reconsulter(classe_unite_lecture, 1);
  and_consulter(classe_unite_lecture, 1, terme_courant);
  EXPECT_EQ(decrire_terme(), "X");
  // X was delivered twice but counts once in the pre-queue.
  EXPECT_EQ(and_nb_termes(classe_prefile, 1), 1);
  and_consulter(classe_unite_lecture, 1, terme_courant);
  EXPECT_EQ(decrire_terme(), "Y");
  // A unit given back survives the emptying of its pre-queue: it starts the next unit.
  and_reconsulter(classe_unite_lecture, 1);
  and_initialiser_structure(classe_prefile, 1);
  EXPECT_EQ(and_nb_termes(classe_prefile, 1), 1);
  and_lecture(classe_unite_lecture, 1, terme_courant);
  EXPECT_EQ(decrire_terme(), "Y");
}

TEST_F(and_files_test, giving_back_the_stream_of_another_file_stops_the_run) {
  attendre_arret([] { and_reconsulter(classe_unite_lecture, 2); }, statut_erreur_lecteur);
  EXPECT_EQ(lignes(console), (std::vector<std::string>{" erreur anadon _ reconsulter"}));
}

TEST_F(and_files_test, echo_in_pieces_cut_at_blanks) {
  and_global().and_lg_envoi_echo = 80;
  const std::string a(70, 'A'), b(79, 'B'), c(170, 'C');
  terme(type_nom, a);
  and_ecriture(classe_file, 4);
  terme(type_nom, b);
  and_ecriture(classe_file, 4);
  pieces.clear();
  // The length 151 is 70 + 1 + 79 + 1, a blank following each name. The cut falls on the blank
  // between the names, which opens the second piece and fills it to exactly 80 characters.
  and_echo_chaine(recevoir, classe_file, 4, 1, 151);
  EXPECT_EQ(pieces, (std::vector<std::string>{a, " " + b}));

  terme(type_nom, c);
  and_ecriture(classe_file, 5);
  pieces.clear();
  // With no blank to cut at, the 170 characters are split at the full width: 80, 80 and 10.
  and_echo_chaine(recevoir, classe_file, 5, 1, 171);
  EXPECT_EQ(pieces, (std::vector<std::string>{c.substr(0, 80), c.substr(80, 80), c.substr(160)}));

  terme(type_nom, "AB");
  and_ecriture(classe_file, 6);
  terme(type_delimiteur, "\n");
  and_ecriture(classe_file, 6);
  pieces.clear();
  and_echo_chaine(recevoir, classe_file, 6, 1, 5);  // the line-end code and its blank are left out
  EXPECT_EQ(pieces, (std::vector<std::string>{"AB"}));
}

}  // namespace
