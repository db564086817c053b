/*
 * Exercises the reader's main loop, in which a phrase is read from the data unit, echoed, and
 * handed out one term at a time by and_lire_terme. Around that path the tests cover pushing terms
 * or a whole phrase back, counting the terms still to come, skipping to the next phrase, and
 * reporting an error before reading resumes on the next line. Modes and unit numbers live in the
 * state returned by and_global, which the tests change after donnees and before the first read.
 */
#include "reader/and_pompe.h"

#include "lecteur_test.h"
#include "reader/and_global.h"
#include "reader/and_echo.h"
#include "support/arret.h"

namespace {

using termes_t = std::vector<std::string>;

class and_pompe_test : public lecteur_test {};

TEST_F(and_pompe_test, phrases_are_delivered_and_echoed_in_records_of_200) {
  // Names come out in capitals while a quoted string keeps its case and loses its quotes. The
  // explicit ; is echoed with its phrase, but a phrase ended by the line end gets none. With the
  // delimiter mode off, the line holding a lone ; gives a record and no term.
  donnees("VOK\nX  'Mixed Case'  y ; Z\n\n  $ comment only\n;\nfin_calc\n");
  EXPECT_EQ(termes(), (termes_t{"VOK", "X", "s:Mixed Case", "Y", "Z", "FIN_CALC", "<EOF>"}));
  EXPECT_EQ(lignes(erreurs),
            (termes_t{enregistrement("VOK"), enregistrement("X Mixed Case Y ;"), enregistrement("Z"),
                      enregistrement(";"), enregistrement("FIN_CALC")}));
  // Every data line is echoed raw on the console, on 199 columns.
  termes_t console_lignes = lignes(console);
  // All six data lines are here, the blank one and the comment included, although neither of these
  // two makes a record in the error file. The comment has 16 characters, and 183 blanks bring it
  // to 199.
  ASSERT_EQ(console_lignes.size(), 6u);
  EXPECT_EQ(console_lignes[3], "  $ comment only" + std::string(183, ' '));
}

TEST_F(and_pompe_test, delimiter_mode_delivers_phrase_ends) {
  donnees("X;Y\n");
  and_global().and_mode_delimiteur = true;
  EXPECT_EQ(termes(), (termes_t{"X", ";", "Y", ";", "<EOF>"}));
}

TEST_F(and_pompe_test, long_phrase_is_echoed_in_pieces_cut_at_blanks) {
  std::string a(60, 'A'), b(30, 'B');
  // The phrase has 61 + 32 + 2 = 95 characters, more than the 80 of and_lg_envoi_echo, so it is
  // cut at the last blank that fits. That blank opens the second piece.
  donnees("X" + a + " Y" + b + " Z\n");
  termes();
  EXPECT_EQ(lignes(erreurs), (termes_t{enregistrement("X" + a), enregistrement(" Y" + b + " Z")}));
}

TEST_F(and_pompe_test, push_back_gives_the_same_term_without_a_new_phrase) {
  donnees("X Y\nZ\n");
  bool erreur = false;
  and_lire_terme(erreur);
  and_relire_donnee();
  and_relire_donnee();  // a second push-back changes nothing
  and_lire_terme(erreur);
  EXPECT_EQ(decrire_terme(), "X");
  and_lire_terme(erreur);
  EXPECT_EQ(decrire_terme(), "Y");
  // Unlike and_relire_donnee, which gives back the current term, this goes back to the first term
  // of the phrase, and does so without reading the data unit again.
  and_relire_phrase();
  and_lire_terme(erreur);
  EXPECT_EQ(decrire_terme(), "X");
  EXPECT_EQ(lignes(erreurs).size(), 1u);  // the phrase was read and echoed once
}

TEST_F(and_pompe_test, counting_the_terms_that_follow) {
  donnees("Q 1 2 ABC\nR 1 2.5\n");
  bool erreur = false;
  and_lire_terme(erreur);
  // The argument selects which terms count, and counting stops at the first that does not match: 0
  // takes any term, -1 integers, -2 integers and reals. For 1 2 ABC this gives 3 and 2, and
  // type_nom gives 0 because the next term is not a name. For 1 2.5 further down, -1 gives 1 and
  // -2 gives 2.
  EXPECT_EQ(and_nombre_termes(0), 3);
  EXPECT_EQ(and_nombre_termes(-1), 2);
  EXPECT_EQ(and_nombre_termes(type_nom), 0);
  and_lire_terme(erreur);
  EXPECT_EQ(decrire_terme(), "1");  // nothing consumed
  and_relire_donnee();
  EXPECT_EQ(and_nombre_termes(-1), 2);  // the pushed-back term counts
  and_lire_terme(erreur);
  and_lire_terme(erreur);
  and_lire_terme(erreur);
  EXPECT_EQ(and_nombre_termes(0), 0);  // never into the next phrase
  and_lire_terme(erreur);
  EXPECT_EQ(decrire_terme(), "R");
  EXPECT_EQ(and_nombre_termes(-1), 1);
  EXPECT_EQ(and_nombre_termes(-2), 2);
}

TEST_F(and_pompe_test, analysis_error_is_reported_and_reading_resumes_on_the_next_line) {
  // X was already delivered when 1D5 is refused, so it stays. The rest of that line, Y, is
  // dropped.
  donnees("VOK\nX 1D5 Y\nZ\n");
  EXPECT_EQ(termes(), (termes_t{"VOK", "X", "E9:1 : TERME INCORRECT OU AMBIGU", "Z", "<EOF>"}));
  termes_t l = lignes(console);
  termes_t attendu = {"VOK" + std::string(196, ' '),
                      "X 1D5 Y" + std::string(192, ' '),
                      "",
                      "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ",
                      "",
                      " MESSAGE> 1 : TERME INCORRECT OU AMBIGU",
                      "Z" + std::string(198, ' ')};
  EXPECT_EQ(l, attendu);
  // The good start of the phrase is echoed into the error file, then the report, as on the
  // console, so that the error file tells what ended the reading.
  EXPECT_EQ(lignes(erreurs), (termes_t{enregistrement("VOK"), enregistrement("X"), "",
                                       "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ", "",
                                       " MESSAGE> 1 : TERME INCORRECT OU AMBIGU", enregistrement("Z")}));
}

TEST_F(and_pompe_test, error_with_its_unit_echo_and_one_header_per_start_up) {
  // The second error has its own ANALYSE and MESSAGE lines, but the header is not written again.
  donnees("0 * 7\n3 * Q\nW\n");
  EXPECT_EQ(termes(),
            (termes_t{"E10: PARAMETRES REPETITEUR INCORRECTS",
                      "E10: ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR", "W", "<EOF>"}));
  termes_t l = lignes(console);
  termes_t attendu = {"0 * 7" + std::string(194, ' '),
                      "",
                      "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ",
                      "",
                      " ANALYSE> 0 * 7",
                      " MESSAGE>  PARAMETRES REPETITEUR INCORRECTS",
                      "3 * Q" + std::string(194, ' '),
                      " ANALYSE> 3 * Q",
                      " MESSAGE>  ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR",
                      "W" + std::string(198, ' ')};
  EXPECT_EQ(l, attendu);
  EXPECT_EQ(and_global().and_indicateur_erreur_donnee, 3);
}

TEST_F(and_pompe_test, recovery_keeps_the_modes) {
  // The first line has exactly 5 columns and so passes the limit set below, failing on its repeat
  // count alone. On the second, Y is in column 3 and Q in column 6, so Y is still delivered before
  // the error.
  donnees("0 * 7\nX;Y  Q\n");
  and_global_etat& g = and_global();
  g.and_mode_delimiteur = true;
  g.and_unite_echo_donnees_analysees_bis = 9;
  g.lex_lg_fixee_ligne_fichier_donnees = 5;  // not a mode of the reader: it stays too
  std::ostringstream bis;
  unite_connecter(9, bis);
  // Q stands after column 5 of its line, which the reader refuses rather than drop.
  EXPECT_EQ(termes(), (termes_t{"E10: PARAMETRES REPETITEUR INCORRECTS", "X", ";", "Y",
                                "E9: : TEXTE APRES LA COLONNE 5, LIMITE D UNE LIGNE", "<EOF>"}));
  EXPECT_TRUE(g.and_mode_delimiteur);
  EXPECT_TRUE(g.and_mode_dequoter);
  EXPECT_EQ(g.and_lg_envoi_echo, 80);
  EXPECT_EQ(g.lex_unite_lecture_donnees, 50);
  EXPECT_EQ(g.lex_lg_fixee_ligne_fichier_donnees, 5);
  EXPECT_EQ(lignes(bis), (termes_t{enregistrement("X ;"), enregistrement("Y")}));
  // The stream is local to the test, so the unit is closed before the stream is destroyed.
  unite_fermer(9);
}

TEST_F(and_pompe_test, initialisation_gives_the_modes_their_defaults) {
  donnees("");  // the program's settings
  and_global_etat& g = and_global();
  g.and_indicateur_erreur_donnee = 2;
  g.and_unite_echo_donnees_analysees_bis = 9;
  g.lex_unite_echo_donnees_lues_bis = 9;
  g.lex_mode_suspend_echo_donnees_lues = true;
  g.lex_mode_garder_point_virgule_dans_echo = false;
  g.lex_lg_fixee_ligne_fichier_donnees = 120;
  // This replaces the settings made by donnees as well: the reading unit goes from 50 to 0 and
  // unquoting is switched off. A program must therefore choose its modes after this call, not
  // before it.
  and_initialiser_anadon();
  EXPECT_EQ(g.and_indicateur_erreur_donnee, 0);
  EXPECT_FALSE(g.and_mode_phrase);
  EXPECT_FALSE(g.and_mode_dequoter);
  EXPECT_TRUE(g.and_mode_delimiteur);
  EXPECT_EQ(g.and_mode_echo_donnees_analysees, 3);
  EXPECT_EQ(g.and_unite_echo_donnees_analysees, 0);
  EXPECT_EQ(g.and_unite_echo_donnees_analysees_bis, 0);
  EXPECT_EQ(g.and_unite_echo_messages, 6);
  EXPECT_EQ(g.and_lg_envoi_echo, 0);
  EXPECT_FALSE(g.lex_mode_suspend_echo_donnees_lues);
  EXPECT_FALSE(g.lex_mode_mettre_code_fin_ligne);
  EXPECT_TRUE(g.lex_mode_garder_point_virgule_dans_echo);
  EXPECT_EQ(g.lex_unite_echo_donnees_lues, 0);
  EXPECT_EQ(g.lex_unite_echo_donnees_lues_bis, 0);
  EXPECT_EQ(g.lex_unite_lecture_donnees, 0);
  EXPECT_EQ(g.lex_lg_fixee_ligne_fichier_donnees, 120);  // the line length is not the reader's to reset
}

TEST_F(and_pompe_test, echo_variants) {
  and_global_etat& g = and_global();
  unite_connecter(unite_erreurs, erreurs);
  g.and_unite_echo_donnees_analysees = 8;
  // Mode 1 puts a blank in front of the record and mode 3 does not. With the semicolon not kept,
  // only the ; is removed and the blank before it stays.
  g.and_mode_echo_donnees_analysees = 1;
  g.lex_mode_garder_point_virgule_dans_echo = false;
  and_echo_donnees_analysees("A B ;", 5);
  g.and_mode_echo_donnees_analysees = 3;
  g.lex_mode_garder_point_virgule_dans_echo = true;
  and_echo_donnees_analysees("A B ;", 5);
  and_echo_donnees_analysees("\n", 1);  // nothing for a bare line end
  EXPECT_EQ(lignes(erreurs), (termes_t{" " + enregistrement("A B "), enregistrement("A B ;")}));
  // The bare line end leaves the last analysed line as it was.
  EXPECT_EQ(g.and_ligne_analysee, enregistrement("A B ;"));
}

TEST_F(and_pompe_test, echo_suspension_nests) {
  and_global_etat& g = and_global();
  g.and_unite_echo_donnees_analysees = 8;
  g.lex_unite_echo_donnees_lues = 6;
  and_gestion_echo_donnees_analysees(true);
  // The second suspension finds both units already at 0. It must not save those zeros over 8 and
  // 6, or the last resumption could not bring the units back.
  and_gestion_echo_donnees_analysees(true);
  EXPECT_EQ(g.and_unite_echo_donnees_analysees, 0);
  EXPECT_EQ(g.lex_unite_echo_donnees_lues, 0);
  and_gestion_echo_donnees_analysees(false);
  EXPECT_EQ(g.and_unite_echo_donnees_analysees, 0);
  and_gestion_echo_donnees_analysees(false);
  EXPECT_EQ(g.and_unite_echo_donnees_analysees, 8);
  EXPECT_EQ(g.lex_unite_echo_donnees_lues, 6);
}

TEST_F(and_pompe_test, skip_to_the_next_phrase) {
  donnees("X Y Z\nW\n");
  and_global().and_mode_delimiteur = true;
  bool erco = true;
  and_lire_terme(erco);
  and_phrase_suivante(erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(decrire_terme(), ";");
  // If this call read on, it would consume W and the next read would not find it.
  and_phrase_suivante(erco);  // already on a phrase end: nothing read
  and_lire_terme(erco);
  EXPECT_EQ(decrire_terme(), "W");
}

TEST_F(and_pompe_test, plain_console_mode_stops_at_the_first_message) {
  donnees("0 * 7\n");
  // With message unit 0 the first reported error ends the run, where the other tests see an error
  // term and go on reading.
  and_global().and_unite_echo_messages = 0;
  bool erreur = false;
  attendre_arret([&] { and_lire_terme(erreur); });
  termes_t l = lignes(console);
  termes_t fin(l.end() - 4, l.end());
  EXPECT_EQ(fin, (termes_t{" ANALYSE> 0 * 7", " MESSAGE>  PARAMETRES REPETITEUR INCORRECTS", "      ",
                           "      ***  ARRET DE L EXECUTION  *** "}));
}

TEST_F(and_pompe_test, short_reports_and_conversions) {
  // Names are cut or padded to four characters, so MATERIAU shows as MATE. The two
  // and_contexte_erreur calls differ in their second argument only, and together they leave a
  // single report.
  unite_connecter(unite_console, console);
  and_commande_inconnue("MATERIAU", true, "XY");
  and_contexte_erreur("SECT", true, "TOUT", false);
  and_contexte_erreur("SECT", false, "TOUT", false);
  and_erreur_syntaxe();
  and_erreur_generale();
  EXPECT_EQ(lignes(console), (termes_t{"", "  ===> MATE XY   : COMMANDE INCONNUE OU INCORRECTE", "",
                                       "  **** COMMANDE SECT NON EXECUTEE", "    - SYNTAXE INCORRECTE",
                                       "    - ERREUR DETECTEE : "}));
  // The results have fixed widths of 4, 32 and 80 characters: longer text is cut, shorter text is
  // padded with blanks, and a length of 0 gives blanks alone.
  EXPECT_EQ(and_chaine_tableau_lg_mot("ABCDEF", 6), "ABCD");
  EXPECT_EQ(and_chaine_tableau_lg_mot("AB", 2), "AB  ");
  EXPECT_EQ(and_chaine_tableau_lg_nom("AB", 0), std::string(32, ' '));
  EXPECT_EQ(and_chaine_tableau_lg_titre("T", 1).size(), 80u);
}

}  // namespace
