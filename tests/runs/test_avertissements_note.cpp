// What the note says besides the results: the warnings about a section or a load set,
// written where the note reports that section; the end of a run by a command error; and
// the end of a run on a closing word that leaves data unread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

using avertissements_note = execution_vok;

// A load set of one moment on the section S1, verified, then the section's report.
const std::string verification_et_edition =
    "SOLL CH SECT S1 TITR 'Flexion' REPE GEOM\n"
    " ETAT ELU DURA SITU EXPL SERV POND EFFO G TITR 'M' MY 0.1 FIN_EFFO FIN_ETAT\n"
    "FIN_SOLL\n"
    "JUST S1 SOLL CH FIN_JUST\n"
    "EDIT SECT S1\n"
    "FIN_CALC\n";

// One faulty section and the warning it must raise. The text in `section` is placed between the
// materials and the verification, so it has to define S1 and close its own block.
struct cas_section {
  const char* nom;
  std::string section;
  std::string avertissement;  // the warning's text after "ATTENTION :"
};

// Runs the whole program on each section, then looks for the same warning on the console, in the
// text note and in the HTML note. The warning does not stop the run: the status stays 0 and the
// results follow.
TEST_F(avertissements_note, a_warning_about_a_section_is_in_the_note_wherever_the_section_is_reported) {
  // In the first case the concrete ends at z = -0.25 and bar 14 lies at z = -0.75, hence 0.5 m
  // below. In the second the beam's text is cut before its FIN_SECT, so that a second contour can
  // be added to the same section.
  const cas_section cas[] = {
      {"a bar 0.5 m below its concrete",
       "SECT S1 TITR 'Poutre'\n"
       " CONT C1 TITR 'Beton' MATE C30\n"
       "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
       "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
       "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n"
       "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19 NUME 13 Y 0.09 Z -0.19\n"
       "        NUME 14 Y 0.0 Z -0.75 FIN_POIN\n"
       "  FIN_FERR\n"
       " FIN_CONT\n"
       "FIN_SECT\n",
       " Point No: 14 hors de la zone mere (point de la zone INF, hors de C1, en y = 0.0000 m, "
       "z = -0.7500 m)"},
      {"two contours that overlap",
       section_poutre().substr(0, section_poutre().find("FIN_SECT")) +
           " CONT C2 TITR 'Debord' MATE C30\n"
           "  POIN NUME 5 Y 0.10 Z -0.25 NUME 6 Y 0.40 Z -0.25 NUME 7 Y 0.40 Z 0.25\n"
           "       NUME 8 Y 0.10 Z 0.25 FIN_POIN\n"
           " FIN_CONT\n"
           "FIN_SECT\n",
       " Les contours C1 et C2 se recouvrent : leur partie commune est comptee deux fois"},
  };
  for (const cas_section& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r =
        lancer_donnees("VOK\n" + materiaux_poutre + c.section + verification_et_edition);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::string ligne = "ATTENTION :" + c.avertissement;
    EXPECT_EQ(occurrences(r.sortie, ligne), 1) << "the console tells it once, when the section is read";
    // The note tells it under the verification's title and in the section's report.
    const std::string note = lire("calc.txt");
    const std::size_t justification = note.find("Justification de la section : S1 sous CH");
    // The search tells capitals from small letters, so the title "Justification de la section :
    // S1" does not match and the position found is that of the section's own report.
    const std::size_t edition = note.find("Section : S1");
    ASSERT_NE(justification, std::string::npos);
    ASSERT_NE(edition, std::string::npos);
    // Searching from the verification's title leaves out whatever comes before it; the comparison
    // with "Efforts : " then places the warning ahead of the results.
    const std::size_t premier = note.find(ligne, justification);
    EXPECT_NE(premier, std::string::npos) << note;
    EXPECT_LT(premier, note.find("Efforts : ", justification)) << "before the first result";
    EXPECT_NE(note.find(ligne, edition), std::string::npos);
    // With one warning found from each title onwards, the total of two rules out further repeats
    // elsewhere in the note.
    EXPECT_EQ(occurrences(note, ligne), 2);
    const std::string html = lire("calc.html");
    EXPECT_EQ(occurrences(html, "<p class='avert'>" + std::string("ATTENTION :") + c.avertissement), 2);
  }
}

// The counterpart of the test above: the same commands on the plain beam, where the bare word is
// searched so that a warning of another kind would fail too.
TEST_F(avertissements_note, a_section_without_warning_adds_none_to_the_note) {
  const resultat_vok r =
      lancer_donnees("VOK\n" + materiaux_poutre + section_poutre() + verification_et_edition);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire("calc.txt").find("ATTENTION"), std::string::npos);
}

TEST_F(avertissements_note,
       a_run_ended_by_a_command_error_says_so_in_the_note_and_names_the_error_file) {
  // The unknown word is followed by a second title, which shows whether reading went on after the
  // error: that title must be in neither note.
  const resultat_vok r = lancer_donnees("VOK\nTITR 'Essai'\nMOTINCONNU\nTITR 'Jamais lu'\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 1) << r.sortie;
  const std::string message = "calcul interrompu par une erreur de commande";
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    const std::string texte = lire(note);
    const std::size_t p = texte.find(message);
    ASSERT_NE(p, std::string::npos) << texte;
    // Searched from the message onwards, so that the name of the error file belongs to this
    // message and not to an earlier line.
    EXPECT_NE(texte.find("voir le fichier calc.err", p), std::string::npos);
    EXPECT_EQ(texte.find("Jamais lu"), std::string::npos);
  }
}

TEST_F(avertissements_note, a_clean_run_has_no_word_of_a_command_error) {
  const resultat_vok r = lancer_donnees("VOK\nTITR 'Essai'\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire("calc.txt").find("erreur de commande"), std::string::npos);
}

// One data text and the warning its ending calls for, without the "ATTENTION : " that the test
// puts in front.
struct cas_fin {
  const char* nom;
  std::string donnees;
  std::string avertissement;  // empty: none expected
};

TEST_F(avertissements_note,
       a_run_that_ends_on_another_closing_word_before_more_data_warns_of_the_lines_unread) {
  // In the first case the lines after FIN_SECT count as three: the two titles and FIN_CALC,
  // without the blank line and the comment. The literals are split after \xE9 because the next
  // letter, e, is also a hexadecimal digit and would be read as part of the escape.
  const cas_fin cas[] = {
      {"a stray FIN_SECT, three data lines after it among a blank and a comment",
       "VOK\nTITR 'Essai'\nFIN_SECT\nTITR 'Perdu'\n\n$ commentaire\nTITR 'Perdu 2'\nFIN_CALC\n",
       "Fin du calcul sur le mot FIN_SECT (ligne 3) : 3 lignes de donn\xE9"
       "es non lues"},
      {"terms after the word on its own line count that line", "VOK\n\nFIN_MATE TITR 'Perdu'\n",
       "Fin du calcul sur le mot FIN_MATE (ligne 3) : 1 ligne de donn\xE9"
       "es non lue"},
      {"FIN_CALC before more data", "VOK\nFIN_CALC\nTITR 'Apres'\n", ""},
      {"a longer word beginning FIN_CALC", "VOK\nFIN_CALCUL\nTITR 'Apres'\n", ""},
      {"another closing word followed by blanks and comments only", "VOK\nFIN_SECT\n   \n$ fin\n# fin\n",
       ""},
  };
  for (const cas_fin& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(c.donnees);
    // Ending on another closing word is not an error: the status is 0 and the error file still
    // ends with the usual last line.
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
    EXPECT_EQ(lire("calc.txt").find("Perdu"), std::string::npos) << "nothing after the word is run";
    // For the cases without a warning, both the console and the text note must be free of the
    // word; the checks below need a warning text and are passed over.
    if (c.avertissement.empty()) {
      EXPECT_EQ(r.sortie.find("ATTENTION"), std::string::npos) << r.sortie;
      EXPECT_EQ(lire("calc.txt").find("ATTENTION"), std::string::npos);
      continue;
    }
    const std::string ligne = "     - ATTENTION : " + c.avertissement;
    // The line break is part of the searched text, so nothing may follow the warning on its line;
    // this also tells "non lue" from "non lues".
    EXPECT_NE(r.sortie.find(" " + ligne + "\n"), std::string::npos) << r.sortie;
    EXPECT_NE(lire("calc.err").find(" " + ligne + "\n"), std::string::npos);
    EXPECT_NE(lire("calc.txt").find("ATTENTION : " + c.avertissement), std::string::npos);
    // The HTML note escapes the accented letter: its text up to it.
    const std::string debut = c.avertissement.substr(0, c.avertissement.find('\xE9'));
    EXPECT_NE(lire("calc.html").find("<p class='avert'>ATTENTION : " + debut), std::string::npos);
  }
}

}  // namespace
