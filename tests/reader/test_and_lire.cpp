/*
 * Checks the typed reads that the program's commands use: names, strings, numbers, fixed and open
 * lists, delimiters. Each test feeds a short data text, then compares the value, the error flag
 * and the exact console report. A refused term sets the flag, leaves the caller's variable as it
 * was and drops the rest of its line, so the next read starts on the following one. Open lists
 * differ: a term that does not fit ends them silently and stays available for the next read.
 */
#include "reader/and_lire.h"

#include "lecteur_test.h"
#include "reader/and_global.h"
#include "support/arret.h"

namespace {

using lignes_t = std::vector<std::string>;

class and_lire_test : public lecteur_test {
 protected:
  // The console lines after the raw echo of the data lines.
  lignes_t messages() {
    lignes_t r;
    // The echo is recognised by its length of 199 characters alone, so a message of that very
    // length would be dropped too.
    for (const std::string& l : lignes(console))
      if (l.size() != 199) r.push_back(l);
    return r;
  }
};

// Follows an empty line at the head of a report, and is printed once for errors that come in a
// row.
const std::string en_tete = "  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :";

// `and_lire_deb_nom` keeps the first 4 characters of a longer name and pads a shorter one with
// blanks. A quoted string is not a name, even when its text would fit.
TEST_F(and_lire_test, names) {
  donnees("MATERIAU ABC 'str'\n");
  std::string nom = "inchange";
  // Starts true so that the check below proves the read clears it.
  bool erco = true;
  and_lire_deb_nom(nom, 4, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(nom, "MATE");
  and_lire_deb_nom(nom, 4, erco);
  EXPECT_EQ(nom, "ABC ");
  and_lire_deb_nom(nom, 4, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(nom, "ABC ");  // nothing stored on failure
  EXPECT_EQ(messages(), (lignes_t{"", en_tete, "     - TERME LU : str",
                                  "     - TERME LU INCORRECT : AUTRE QUE NOM"}));
}

// Unlike `and_lire_deb_nom`, `and_lire_nom` refuses a name longer than the limit instead of
// cutting it: 32 characters pass, 33 do not.
TEST_F(and_lire_test, name_length_limit) {
  const std::string n32(32, 'N'), n33(33, 'M');
  donnees(n32 + " " + n33 + "\n");
  std::string nom;
  bool erco = false;
  and_lire_nom(nom, 32, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(nom, n32);
  and_lire_nom(nom, 32, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(messages(), (lignes_t{"", en_tete, "     - TERME LU : " + n33,
                                  "     - TERME LU INCORRECT : NOM TROP LONG OU AUTRE TERME"}));
}

// `lglue` gives the length of the string read, without the blanks added to reach the requested
// width.
TEST_F(and_lire_test, strings) {
  const std::string s80(80, 's'), s81(81, 't');
  donnees("'" + s80 + "' '' 'Ab' '" + s81 + "'\n");
  std::string chaine;
  int lglue = 0;
  bool erco = false;
  and_lire_chaine(chaine, 80, lglue, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(chaine, s80);
  EXPECT_EQ(lglue, 80);
  and_lire_chaine(chaine, 80, lglue, erco);
  EXPECT_EQ(lglue, 1);  // the empty string arrives as one blank
  EXPECT_EQ(chaine, std::string(80, ' '));
  chaine = "xxxxxx";
  // Only the first 4 characters are written, blanks included; the tail of the caller's string is
  // kept, hence the final "xx".
  and_lire_chaine_c(chaine, 4, lglue, erco);
  EXPECT_EQ(chaine, "Ab  xx");
  and_lire_chaine(chaine, 80, lglue, erco);
  EXPECT_TRUE(erco);
  lignes_t m = messages();
  // The 81 characters are reported on two lines, 69 then 12, which makes five lines with the empty
  // one, the header and the reason. The size is asserted first because the lines are then indexed.
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[2], "     - TERME LU : " + s81.substr(0, 69));
  EXPECT_EQ(m[3], "     - TERME LU : " + s81.substr(69));
  EXPECT_EQ(m[4], "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME");
}

// A string holding a control character (a title would carry it raw into the notes and the
// drawings) is refused, the first one named with its code, and echoed with it as a blank;
// the error file tells it too. The next line is read as usual.
TEST_F(and_lire_test, a_string_holding_a_control_character_is_refused_naming_it) {
  const struct {
    char octet;
    const char* nom;  // its ASCII name, and its code
  } cas[] = {{'\0', "NUL (CODE 0)"},   {'\a', "BEL (CODE 7)"},    {'\b', "BS (CODE 8)"},
             {'\t', "TAB (CODE 9)"},   {'\r', "CR (CODE 13)"},    {'\x1B', "ESC (CODE 27)"},
             {'\x1F', "US (CODE 31)"}, {'\x7F', "DEL (CODE 127)"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // The control character, then a second one later in the same string: the first is named.
    // (A NUL on the first line would refuse the whole file as not a text.)
    console.str("");
    erreurs.str("");
    // 'autre' stands on the refused line and must be dropped with it: the second read below has to
    // give 'Suite'.
    donnees("$ titres\n'Titre" + std::string(1, c.octet) + "[2J\x1B' 'autre'\n'Suite'\n");
    std::string chaine = "inchange";
    int lglue = 0;
    bool erco = false;
    and_lire_chaine(chaine, 80, lglue, erco);
    EXPECT_TRUE(erco);
    EXPECT_EQ(chaine, "inchange");
    // Both control characters appear as blanks, one after "Titre" and one at the end, and the same
    // lines are expected on the console and in the error file.
    const lignes_t rapport = {
        "", en_tete, "     - TERME LU : Titre [2J ",
        "     - TERME LU INCORRECT : CARACTERE DE CONTROLE " + std::string(c.nom) + " DANS LA CHAINE"};
    EXPECT_EQ(messages(), rapport);
    lignes_t fichier_erreurs;  // without the echo of the phrases, records of 200 characters
    for (const std::string& l : lignes(erreurs))
      if (l.size() != 200) fichier_erreurs.push_back(l);
    EXPECT_EQ(fichier_erreurs, rapport);
    and_lire_chaine(chaine, 80, lglue, erco);
    EXPECT_FALSE(erco);
    EXPECT_EQ(chaine.substr(0, 6), "Suite ");
  }
}

// In this mode the limit applies to the string with its quotes, while the value is still delivered
// without them. 'It''s' counts 7 characters, within 10, and gives 4; 'ABCD' counts 6 and exceeds
// 5.
TEST_F(and_lire_test, strings_with_their_quotes_when_not_dequoted) {
  donnees("'It''s' 'ABCD'\n");
  and_global().and_mode_dequoter = false;
  std::string chaine;
  int lglue = 0;
  bool erco = false;
  and_lire_chaine(chaine, 10, lglue, erco);
  EXPECT_EQ(chaine, "It's      ");
  EXPECT_EQ(lglue, 4);
  and_lire_chaine(chaine, 5, lglue, erco);  // 6 characters with its quotes
  EXPECT_TRUE(erco);
}

// A double read accepts each kind of number. The term 0.1 has no D exponent, so it is held in
// single precision and widened, giving 0.10000000149011612 rather than the double nearest to 0.1.
TEST_F(and_lire_test, numbers) {
  donnees("2 1.5D0 0.1 -3 2.5 X\n");
  double d = 0;
  bool erco = false;
  and_lire_reel_d(d, erco);
  EXPECT_EQ(d, 2.0);
  and_lire_reel_d(d, erco);
  EXPECT_EQ(d, 1.5);
  and_lire_reel_d(d, erco);
  EXPECT_EQ(d, 0.10000000149011612);
  int e = 0;
  and_lire_entier(e, erco);
  EXPECT_EQ(e, -3);
  // An integer read does not truncate: 2.5 is refused and `e` keeps -3.
  and_lire_entier(e, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(e, -3);
  EXPECT_EQ(messages(),
            (lignes_t{"", en_tete, "     - TERME LU : 2.5", "     - TERME LU INCORRECT : NON ENTIER"}));
}

TEST_F(and_lire_test, real_read_refuses_a_name_and_the_reader_starts_afresh) {
  donnees("X 7\n8\n");
  float r = 0;
  bool erco = false;
  and_lire_reel(r, erco);
  EXPECT_TRUE(erco);
  and_lire_reel(r, erco);  // the rest of the line is dropped
  EXPECT_FALSE(erco);
  EXPECT_EQ(r, 8.0f);
  lignes_t m = messages();
  EXPECT_EQ(m.back(), "     - TERME LU INCORRECT : NON ENTIER REEL OU REEL DOUBLE");
}

// With no successful read in between, the second error adds only its own two lines under the first
// header.
TEST_F(and_lire_test, two_errors_give_one_header) {
  donnees("X\nY\n");
  int e = 0;
  bool erco = false;
  and_lire_entier(e, erco);
  and_lire_entier(e, erco);
  EXPECT_EQ(messages(),
            (lignes_t{"", en_tete, "     - TERME LU : X", "     - TERME LU INCORRECT : NON ENTIER",
                      "     - TERME LU : Y", "     - TERME LU INCORRECT : NON ENTIER"}));
}

TEST_F(and_lire_test, repeated_reads) {
  donnees("1 2 3 4 A1 B2 7\n");
  int t[3] = {};
  bool erco = false;
  // The number of terms to read comes from the array itself, three here and one for the real
  // below, which also accepts the integer 4.
  and_lire_n_entiers(t, erco);
  EXPECT_EQ(std::vector<int>(t, t + 3), (std::vector<int>{1, 2, 3}));
  float r[1] = {};
  and_lire_n_reels(r, erco);
  EXPECT_EQ(r[0], 4.0f);
  std::string n[3];
  // Here 2 is the width of each name, not their number. The two names read before the failure stay
  // stored.
  and_lire_n_noms(n, 2, erco);  // the third read fails on 7
  EXPECT_TRUE(erco);
  EXPECT_EQ(n[0], "A1");
  EXPECT_EQ(n[1], "B2");
}

TEST_F(and_lire_test, open_lists) {
  donnees("1 2 3 4\n5 6 ABC\n1.5 2 X\nP Q LONGNAME\n");
  int t[3] = {};
  int n = 0;
  bool erco = true;
  // The list stops because the array is full, not because of the term that follows; 4 must not be
  // lost.
  and_lire_entiers(t, n, erco);
  EXPECT_EQ(n, 3);
  int e = 0;
  and_lire_entier(e, erco);
  EXPECT_EQ(e, 4);  // left to be read next
  // This time ABC ends the list. That is no error, and the name is still there for `and_lire_nom`.
  and_lire_entiers(t, n, erco);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(erco);
  std::string nom;
  and_lire_nom(nom, 8, erco);
  EXPECT_EQ(nom, "ABC     ");
  float r[5] = {};
  and_lire_reels(r, n, erco);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r[0], 1.5f);
  and_lire_nom(nom, 8, erco);
  std::string noms[5];
  // LONGNAME exceeds the width of 4, so it ends the list just as a term of another kind would, and
  // is then read whole with a width of 8.
  and_lire_noms(noms, 4, n, erco);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(noms[1], "Q   ");
  and_lire_nom(nom, 8, erco);
  EXPECT_EQ(nom, "LONGNAME");
  EXPECT_EQ(messages(), lignes_t{});  // no message of their own
}

TEST_F(and_lire_test, delimiter_only_in_delimiter_mode) {
  donnees("X\nY\n");
  bool erco = false;
  std::string nom;
  and_lire_nom(nom, 4, erco);
  and_lire_delimiteur(erco);  // phrase ends are skipped: Y comes
  EXPECT_TRUE(erco);
  EXPECT_EQ(messages().back(), "     - TERME LU INCORRECT : NON DELIMITEUR");
  // Resets the units and the global state by hand, so that the second case does not inherit the
  // error of the first.
  TearDown();
  donnees("X\nY\n");
  and_global().and_mode_delimiteur = true;
  and_lire_nom(nom, 4, erco);
  and_lire_delimiteur(erco);
  EXPECT_FALSE(erco);
}

TEST_F(and_lire_test, end_of_the_data_file_stops_the_run) {
  donnees("VOK\n");
  std::string mot;
  bool erco = false;
  and_lire_deb_nom(mot, 4, erco);
  // The read first reports its ordinary refusal, with no "TERME LU" line as there is no term to
  // show, and then the run is stopped.
  attendre_arret([&] { and_lire_deb_nom(mot, 4, erco); });
  EXPECT_EQ(messages(), (lignes_t{"", en_tete, "     - TERME LU INCORRECT : AUTRE QUE NOM",
                                  "    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES", "      ",
                                  "      ***  ARRET DE L EXECUTION  *** "}));
}

// 1D5 is already refused when it is split into terms. The integer read raises its flag but adds no
// "NON ENTIER" line, so the user sees one report for one mistake.
TEST_F(and_lire_test, lexical_error_is_reported_by_the_pump_only) {
  donnees("1D5\n7\n");
  int e = 0;
  bool erco = false;
  and_lire_entier(e, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(messages(), (lignes_t{"", "  ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ", "",
                                  " MESSAGE> 1 : TERME INCORRECT OU AMBIGU"}));
  and_lire_entier(e, erco);
  EXPECT_EQ(e, 7);
}

// The second argument is the number of characters kept; the result is then padded to 16, or to 32
// for `and_nom_variable_nom` (6 + 26). A count of zero gives an entirely blank name.
TEST(and_lire, name_building) {
  EXPECT_EQ(and_nom_variable("ABCDEF", 3), "ABC             ");
  EXPECT_EQ(and_nom_variable_nom("ABCDEF", 6), "ABCDEF" + std::string(26, ' '));
  EXPECT_EQ(and_nom_variable("", 0), std::string(16, ' '));
}

}  // namespace
