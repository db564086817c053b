// Whole runs of the main program: start-up, the command loop and the end of run, with
// the exit status of every way a run ends.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

// A data line echoed on standard output: a record of 199 characters.
std::string ligne_cadree(std::string_view ligne) { return cadrer(ligne, 199); }

const std::string ligne_version = " Version de VOK : 7.06  ";
const std::string ligne_fin = " FIN DE L EXECUTION";
const std::string entete_erreur = " Erreur de commande : ";

class vok_principal : public execution_vok {
 protected:
  // A normal end: status 0, the end line on standard output and in the error file, the
  // notes finished.
  void attendre_fin_normale(const resultat_vok& r) const {
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.lignes().back(), ligne_fin);
    EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
    EXPECT_TRUE(note_html_finie(lire("calc.html")));
  }
};

TEST_F(vok_principal, minus_v_alone_prints_the_version_and_creates_nothing) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-v"}, {"-v", "   "}}) {
    const resultat_vok r = lancer(arguments);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, "7.06\n");
    EXPECT_TRUE(contenu_dossier().empty());
  }
}

TEST_F(vok_principal, minus_v_with_a_data_file_prints_the_version_then_runs) {
  ecrire("calc.vok", "VOK\nFIN_CALC\n");
  const resultat_vok r = lancer({"-v", "calc.vok"});
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> attendu = {"7.06", ligne_version, ligne_cadree("VOK"),
                                            ligne_cadree("FIN_CALC"), ligne_fin};
  EXPECT_EQ(r.lignes(), attendu);
}

TEST_F(vok_principal, a_minimal_run_writes_every_file_and_ends_with_status_0) {
  const resultat_vok r = lancer_donnees("VOK\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> sortie = {ligne_version, ligne_cadree("VOK"), ligne_cadree("FIN_CALC"),
                                           ligne_fin};
  EXPECT_EQ(r.lignes(), sortie);
  const std::vector<std::string> erreurs = {enregistrement("VOK"), enregistrement("FIN_CALC"), "  ",
                                            "  ", ligne_terminee};
  EXPECT_EQ(lignes("calc.err"), erreurs);
  const std::vector<std::string> fichiers = {"Svg_calc", "calc.err", "calc.html",
                                             "calc.tra", "calc.txt", "calc.vok"};
  EXPECT_EQ(contenu_dossier(), fichiers);
  EXPECT_TRUE(std::filesystem::is_directory(dossier / "Svg_calc"));

  // The header of both notes, the first title, and the end of both notes.
  const std::string texte = lire("calc.txt");
  EXPECT_NE(texte.find("Calcul VOK version 7.06"), std::string::npos);
  EXPECT_NE(texte.find("Note de calcul"), std::string::npos);
  EXPECT_NE(texte.find("1. VOK - Note de calcul"), std::string::npos);
  const std::string html = lire("calc.html");
  EXPECT_NE(html.find("<title>Calcul VOK version 7.06</title>"), std::string::npos);
  EXPECT_NE(html.find("1. VOK - Note de calcul"), std::string::npos);
  EXPECT_TRUE(note_html_finie(html));
}

struct cas_premier_mot {
  const char* donnees;
  int statut;
  bool message_vok;  // " ERREUR : Le fichier doit commencer par VOK"
  bool fin_normale;  // "Execution de Vok terminee" closes the error file
};

TEST_F(vok_principal, the_data_file_must_begin_with_vok) {
  const cas_premier_mot cas[] = {
      {"vok\nFIN_CALC\n", 0, false, true}, {"Vok\nFIN_CALC\n", 0, false, true},
      {"VOKX\nFIN_CALC\n", 1, true, true}, {"VOKABULAIRE\nFIN_CALC\n", 1, true, true},
      {"12\nFIN_CALC\n", 1, false, false}, {"'VOK'\nFIN_CALC\n", 1, false, false},
  };
  for (const cas_premier_mot& c : cas) {
    SCOPED_TRACE(c.donnees);
    const resultat_vok r = lancer_donnees(c.donnees);
    EXPECT_EQ(r.statut, c.statut);
    EXPECT_EQ(contient(r.lignes(), "  ERREUR : Le fichier doit commencer par VOK"), c.message_vok);
    EXPECT_EQ(r.lignes().back(), ligne_fin);
    EXPECT_EQ(lignes("calc.err").back() == ligne_terminee, c.fin_normale);
    EXPECT_TRUE(note_html_finie(lire("calc.html")));
    // Nothing after the first word is read when it is wrong.
    EXPECT_EQ(contient(r.lignes(), ligne_cadree("FIN_CALC")), c.statut == 0);
  }
  // A read error on the first word is the reader's report.
  const resultat_vok r = lancer_donnees("12\nFIN_CALC\n");
  EXPECT_TRUE(contient(r.lignes(), "     - TERME LU INCORRECT : AUTRE QUE NOM"));
}

TEST_F(vok_principal, options_are_accepted_before_the_first_material) {
  // "MATE" after "OPTI RETO" is the next command; several OPTI commands may come.
  attendre_fin_normale(lancer_donnees(
      "VOK\nOPTI RETO INST\nOPTI POND\nOPTI RETO\nMATE BETON C30 TITR 'C30' FCK 30. PREC NON FIN_MATE\nFIN_CALC\n"));
}

TEST_F(vok_principal, options_after_a_material_are_a_command_error) {
  const resultat_vok r =
      lancer_donnees("VOK\nMATE BETON C30 TITR 'C30' FCK 30. PREC NON FIN_MATE\nOPTI POND\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> rapport = {entete_erreur,
                                            "      -  Mot clef  OPTI incorrect dans ce contexte"};
  EXPECT_EQ(dernieres_lignes(r.lignes(), 3),
            (std::vector<std::string>{rapport[0], rapport[1], ligne_fin}));
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), 2), rapport);
  EXPECT_TRUE(note_html_finie(lire("calc.html")));
}

TEST_F(vok_principal, a_title_of_80_characters_goes_into_the_note_and_81_is_a_read_error) {
  const std::string titre(80, 'T');
  resultat_vok r = lancer_donnees("VOK\nTITR '" + titre + "'\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_NE(lire("calc.txt").find("2. " + titre), std::string::npos);

  r = lancer_donnees("VOK\nTITR '" + titre + "X'\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient(r.lignes(), "     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"));
  EXPECT_EQ(r.lignes().back(), ligne_fin);
  EXPECT_FALSE(contient(lignes("calc.err"), ligne_terminee));
  EXPECT_TRUE(note_html_finie(lire("calc.html")));
  EXPECT_EQ(lire("calc.txt").find("2. " + titre), std::string::npos);
}

// A title holding control characters (a NUL, a terminal's clear-screen sequence, a bell, a
// backspace) is refused, the first one named; none of them reaches a note.
TEST_F(vok_principal, a_title_holding_control_characters_is_refused_and_the_notes_hold_none) {
  const std::string titre_brut = std::string("Titre") + '\0' + "\x1B[2J\a\b";
  const resultat_vok r = lancer_donnees("VOK\nTITR 'Avant'\nTITR '" + titre_brut + "'\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::string message =
      "     - TERME LU INCORRECT : CARACTERE DE CONTROLE NUL (CODE 0) DANS LA CHAINE";
  EXPECT_TRUE(contient(r.lignes(), message));
  EXPECT_TRUE(contient(lignes("calc.err"), message));
  EXPECT_EQ(r.lignes().back(), ligne_fin);
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    const std::string texte = lire(note);
    EXPECT_NE(texte.find("Avant"), std::string::npos);
    for (const char octet : {'\0', '\x1B', '\a', '\b'})
      EXPECT_EQ(texte.find(octet), std::string::npos) << int(octet);
  }
  EXPECT_TRUE(note_html_finie(lire("calc.html")));
}

TEST_F(vok_principal, unknown_command_words_are_command_errors) {
  const struct {
    const char* mot;
    const char* message;
  } cas[] = {
      {"XYZ", "      -  Mot clef  XYZ  incorrect dans ce contexte"},
      {"FIN", "      -  Mot clef  FIN  incorrect dans ce contexte"},
      {"EDIT TOUT", "      -  Mot clef  TOUT incorrect dans ce contexte"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.mot);
    const resultat_vok r = lancer_donnees("VOK\n" + std::string(c.mot) + "\nFIN_CALC\n");
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(contient(r.lignes(), c.message));
    EXPECT_TRUE(contient(lignes("calc.err"), c.message));
    EXPECT_FALSE(contient(lignes("calc.err"), ligne_terminee));
  }
}

TEST_F(vok_principal, every_block_command_reads_its_block_to_its_end_word) {
  attendre_fin_normale(lancer_donnees(
      "VOK\n"
      "MATERIAU BETON C30 TITR 'C30' FCK 30. SITU EXPL SERV TITR 'Service' FIN_SITU FIN_MATE\n"
      "SECTION POUTRE TITR 'P' CONT C TITR 'C' MATE C30\n"
      "  POIN NUME 1 Y 0. Z 0. NUME 2 Y 1. Z 0. NUME 3 Y 0. Z 1. FIN_POIN FIN_CONT FIN_SECTION\n"
      "SOLL CH SECT POUTRE TITR 'Charges' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "JUST POUTRE SOLL CH FIN_JUST\n"
      "INTE D1 SECT POUTRE FIN_INTE\n"
      "EDIT MATE TOUS\nEDIT SECT TOUT\nEDIT SOLL\n"
      "FIN_CALC\n"));
}

// Every stop of the reading, and every language error, ends with status 1 and its own
// lines on standard output (a stop's words last), the same lines in the error file, and
// both notes finished with a warning that points to the error file.
TEST_F(vok_principal, a_stop_of_the_reading_finishes_the_notes_and_the_error_file_tells_it) {
  const std::vector<std::string> fin_fichier = {"    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES",
                                                "      ", "      ***  ARRET DE L EXECUTION  *** "};
  const auto mot_fin = [](const std::string& lu, const std::string& attendu) {
    return std::vector<std::string>{
        entete_erreur, "      - " + lu + " Incorrect dans ce contexte - Attendu : " + attendu,
        " ARRET PREMATURE DE VOK"};
  };
  const std::string section = section_poutre();
  const std::string points_barres = "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19";
  const std::string sans_fin_ferr =
      section.substr(0, section.find("  FIN_FERR")) + section.substr(section.find(" FIN_CONT"));
  const std::string sans_fin_poin = section.substr(0, section.find(points_barres)) + points_barres +
                                    "\n" + section.substr(section.find("  FIN_FERR"));
  enum class fin { arret, erreur_langage };
  const struct {
    const char* quoi;
    std::string donnees;
    fin comment;
    std::vector<std::string> lignes;  // the last lines of a stop; one line of a language error
  } cas[] = {
      {"FIN_FERR missing", "VOK\n" + materiaux_poutre + sans_fin_ferr + "FIN_CALC\n", fin::arret,
       mot_fin("FIN_CONT", "FIN_FERR")},
      {"FIN_POIN missing after the bars", "VOK\n" + materiaux_poutre + sans_fin_poin + "FIN_CALC\n",
       fin::arret, mot_fin("FIN_FERR", "FIN_POIN")},
      {"FIN_SOL misspelt",
       "VOK\n" + materiaux_poutre + section +
           "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM ETAT ELU DURA SITU EXPL SERV POND\n"
           " EFFO G TITR 'M' MY 0.05 FIN_EFFO FIN_ETAT\nFIN_SOL\nFIN_CALC\n",
       fin::arret, mot_fin("FIN_SOL", "FIN_SOLL")},
      {"FIN_SEC misspelt", "VOK\nSECT POUTRE TITR 'P' FIN_SEC\nFIN_CALC\n", fin::arret,
       mot_fin("FIN_SEC", "FIN_SECT")},
      {"an empty data file", "", fin::arret, fin_fichier},
      {"carriage returns only", "\r\r\r\r", fin::arret, fin_fichier},
      {"the end of the file after a title", "VOK\nTITR 'Poutre'\n", fin::arret, fin_fichier},
      {"the end of the file inside a block", "VOK\nMATE BETON C30 FCK 30.\n", fin::arret, fin_fichier},
      // An exponent letter without its digits: an incorrect real (the lexer's table).
      {"a bad number",
       "VOK\nMATE BETO C30 TITR 'Beton' FCK 3.0E PREC NON FIN_MATE\nFIN_CALC\n",
       fin::erreur_langage,
       {" MESSAGE> 3.0E : TERME INCORRECT OU AMBIGU"}},
      {"lines ended by a carriage return alone",
       "VOK\r" + std::string(20 * 14, ' ') + "\rTITR 'Poutre'\rFIN_CALC\r",
       fin::erreur_langage,
       {" MESSAGE>  : FINS DE LIGNE CR SEULES, ATTENDU LF OU CR LF"}},
  };
  // The last line of the text note's closing banner.
  const std::string fin_banniere =
      "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    const resultat_vok r = lancer_donnees(c.donnees);
    EXPECT_EQ(r.statut, 1);
    const std::vector<std::string> erreurs = lignes("calc.err");
    if (c.comment == fin::arret) {
      EXPECT_EQ(dernieres_lignes(r.lignes(), c.lignes.size()), c.lignes);
      EXPECT_EQ(dernieres_lignes(erreurs, c.lignes.size()), c.lignes);
    } else {
      EXPECT_TRUE(contient(r.lignes(), c.lignes[0]));
      EXPECT_TRUE(contient(erreurs, c.lignes[0]));
      EXPECT_EQ(r.lignes().back(), ligne_fin);
    }
    EXPECT_FALSE(contient(erreurs, ligne_terminee));
    const std::string html = lire("calc.html");
    EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
    std::vector<std::string> texte = lignes("calc.txt");
    while (!texte.empty() && texte.back().empty()) texte.pop_back();
    ASSERT_FALSE(texte.empty());
    EXPECT_EQ(texte.back(), fin_banniere);
    for (const char* note : {"calc.txt", "calc.html"})
      EXPECT_NE(lire(note).find("voir le fichier calc.err"), std::string::npos) << note;
  }
}

// The data file that cannot be read is named with the system's reason, and nothing is
// created beside it.
TEST_F(vok_principal, a_data_file_that_cannot_be_opened_is_named_with_the_reason) {
  std::filesystem::create_directory(dossier / "dossier.vok");
  const struct {
    const char* nom;
    int code;
  } cas[] = {{"absent.vok", ENOENT}, {"dossier.vok", EISDIR}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer({c.nom});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, std::string("  ERREUR : ouverture du fichier de donn\xE9"
                                    "es impossible: ") +
                            c.nom + " : " + std::strerror(c.code) + "\n");
    EXPECT_EQ(contenu_dossier(), std::vector<std::string>{"dossier.vok"});
  }
}

// "--" ends the options: a data file whose name begins with "-" is run, with or without "-v"
// before, and its outputs are named after it.
TEST_F(vok_principal, a_data_file_named_with_a_dash_is_run_after_the_end_of_the_options) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--", "-x.vok"}, std::vector<std::string>{"-v", "--", "-x.vok"}}) {
    SCOPED_TRACE(arguments.size());
    ecrire("-x.vok", "VOK\nFIN_CALC\n");
    const resultat_vok r = lancer(arguments);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
    EXPECT_EQ(lire("-x.err").substr(lire("-x.err").rfind("Execution")), "Execution de Vok terminee\n");
    EXPECT_TRUE(existe("-x.html"));
    EXPECT_FALSE(existe("-.txt"));
  }
}

// A command line that names no data file: the usage (and, for a wrong name, a message
// naming it) on standard output, and nothing created or changed beside the user's files.
TEST_F(vok_principal, a_command_line_without_a_data_file_name_prints_the_usage_and_creates_nothing) {
  // Plain ASCII, shown as written on a terminal of any encoding.
  const std::string usage =
      "Usage : vok [-v] [--] name.vok   (lit name.vok, ecrit name.err, name.txt, name.html, "
      "name.tra et le dossier Svg_name ; -v affiche la version, -- finit les options)";
  const auto refus = [](const std::string& nom) {
    return "  ERREUR : fichier de donn\xE9"
           "es attendu de la forme name.vok : " +
           nom;
  };
  const struct {
    std::vector<std::string> arguments;
    int statut;
    std::vector<std::string> sortie;
  } cas[] = {
      {{}, 1, {usage}},
      {{"-h"}, 0, {usage}},
      {{"--help"}, 0, {usage}},
      {{"-v", "--help"}, 0, {"7.06", usage}},
      // data.txt was read as data.vok and the text note written over data.txt.
      {{"data.txt"}, 1, {refus("data.txt"), usage}},
      {{"beam.dat"}, 1, {refus("beam.dat"), usage}},
      {{"-v", "data.txt"}, 1, {"7.06", refus("data.txt"), usage}},
      {{"data"}, 1, {refus("data"), usage}},
      {{"-x"}, 1, {refus("-x"), usage}},
      {{".vok"}, 1, {refus(".vok"), usage}},
      {{"etude/.vok"}, 1, {refus("etude/.vok"), usage}},
      {{"data.vok.txt"}, 1, {refus("data.vok.txt"), usage}},
      // "--" ends the options: what follows is a name, and none is missing.
      {{"--"}, 1, {usage}},
      {{"--", "-h"}, 1, {refus("-h"), usage}},
      {{"-v", "--", "--help"}, 1, {"7.06", refus("--help"), usage}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    const std::string donnees = "VOK\nFIN_CALC\n";
    for (const char* nom : {"data.txt", "data.vok", "beam.dat", "beam.vok", "etude/.vok"})
      ecrire(nom, donnees);
    const std::vector<std::string> avant = contenu_dossier();
    const resultat_vok r = lancer(c.arguments);
    EXPECT_EQ(r.statut, c.statut);
    EXPECT_EQ(r.lignes(), c.sortie);
    EXPECT_EQ(contenu_dossier(), avant);
    EXPECT_EQ(contenu_dossier("etude"), std::vector<std::string>{".vok"});
    EXPECT_EQ(lire("data.txt"), donnees);
  }
}

TEST_F(vok_principal, the_extension_vok_is_recognised_in_any_case_and_the_named_file_is_read) {
  // Only the upper-case file exists: the run reads it, not a lower-case ".vok" beside it.
  ecrire("POUTRE.VOK", "VOK\nTITR 'Majuscules'\nFIN_CALC\n");
  const resultat_vok r = lancer({"POUTRE.VOK"});
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> fichiers = {"POUTRE.VOK", "POUTRE.err", "POUTRE.html",
                                             "POUTRE.tra", "POUTRE.txt", "Svg_POUTRE"};
  EXPECT_EQ(contenu_dossier(), fichiers);
  EXPECT_NE(lire("POUTRE.txt").find("2. Majuscules"), std::string::npos);
}

TEST_F(vok_principal, a_file_that_cannot_be_written_ends_the_run_with_status_1) {
  // Each also names the file on standard error with the system's reason.
  const struct {
    const char* fichier;  // made a folder, so that it cannot be opened for writing
    std::vector<std::string> sortie_fin;
    std::vector<std::string> erreurs;
  } cas[] = {
      {"calc.err", {"  ERREUR : ouverture du fichier des Erreurs impossible"}, {}},
      {"calc.txt",
       {"  ERREUR : ouverture du fichier NDC texte impossible"},
       {"  ERREUR : ouverture du fichier NDC texte impossible"}},
      {"calc.html",
       {"  ERREUR : ouverture du fichier NDC html impossible"},
       {"  ERREUR : ouverture du fichier NDC html impossible"}},
      // The trace: the run goes on untraced (tests/runs/test_sorties_en_echec.cpp).
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.fichier);
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / c.fichier);
    ecrire("calc.vok", "VOK\nFIN_CALC\n");
    const resultat_vok r = lancer_sans_controle({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, "ERREUR : ecriture du fichier " + std::string(c.fichier) +
                                     " impossible : " + std::strerror(EISDIR) + "\n");
    EXPECT_EQ(dernieres_lignes(r.lignes(), c.sortie_fin.size()), c.sortie_fin);
    if (std::string(c.fichier) != "calc.err") {
      EXPECT_EQ(lignes("calc.err"), c.erreurs);
    }
  }
}

TEST_F(vok_principal, a_name_longer_than_255_characters_is_refused_before_anything_is_written) {
  // 255 characters, reached through folders since one file name may not exceed 255 bytes.
  const std::string dossiers = std::string(100, 'a') + "/" + std::string(100, 'b') + "/";
  const std::string nom_255 = dossiers + std::string(255 - dossiers.size() - 4, 'c') + ".vok";
  ASSERT_EQ(nom_255.size(), 255u);
  ecrire(nom_255, "VOK\nFIN_CALC\n");
  EXPECT_EQ(lancer({nom_255}).statut, 0);

  const std::string nom_256 = dossiers + std::string(256 - dossiers.size() - 4, 'c') + ".vok";
  ecrire(nom_256, "VOK\nFIN_CALC\n");
  const std::vector<std::string> avant = contenu_dossier(dossiers);
  const resultat_vok r = lancer({nom_256});
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> sortie = {entete_erreur,
                                           "      - Nom de fichier ou de repertoire trop long"};
  EXPECT_EQ(r.lignes(), sortie);
  EXPECT_EQ(contenu_dossier(dossiers), avant);
}

// A name in a folder may hold at most 255 bytes. A data file whose name holds 255 bytes has
// an HTML note whose name would hold 256 (".vok" becomes ".html"): the run is refused before
// any output is made. Up to 254 bytes every output fits.
TEST_F(vok_principal, a_data_file_name_whose_outputs_would_not_fit_in_a_folder_is_refused) {
  for (std::size_t longueur = 251; longueur <= 255; ++longueur) {
    SCOPED_TRACE(longueur);
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    const std::string racine(longueur - 4, 'n');
    ecrire(racine + ".vok", "VOK\nFIN_CALC\n");
    const resultat_vok r = lancer({racine + ".vok"});
    if (longueur + 1 <= 255) {
      EXPECT_EQ(r.statut, 0);
      EXPECT_EQ(contenu_dossier().size(), 6u);
      continue;
    }
    EXPECT_EQ(r.statut, 1);
    const std::vector<std::string> sortie = {
        entete_erreur, "      - Nom de fichier ou de repertoire trop long : " + racine + ".html"};
    EXPECT_EQ(r.lignes(), sortie);
    EXPECT_EQ(contenu_dossier(), std::vector<std::string>{racine + ".vok"});
  }
}

TEST_F(vok_principal, the_names_derive_from_the_argument_and_the_drawing_folder_starts_empty) {
  // The extension goes; the directory part stays.
  ecrire("etude/calc.vok", "VOK\nFIN_CALC\n");
  ecrire("etude/Svg_calc/ancien.svg", "<svg/>");
  const resultat_vok r = lancer({"etude/calc.vok"});
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> fichiers = {"Svg_calc", "calc.err", "calc.html",
                                             "calc.tra", "calc.txt", "calc.vok"};
  EXPECT_EQ(contenu_dossier("etude"), fichiers);
  EXPECT_TRUE(contenu_dossier("etude/Svg_calc").empty());
  EXPECT_EQ(contenu_dossier(), std::vector<std::string>{"etude"});
}

// The HTML note links its drawings (sections, laws, interaction diagrams) through a
// percent-encoded folder name, so that a browser opens the file itself: "#" would start a
// fragment, "%" an escape, a blank or a byte above 127 a name the browser changes. Each link
// read back by hand-decoding leads to a drawing the run wrote.
TEST_F(vok_principal, the_drawing_links_of_any_data_file_name_lead_to_the_drawings) {
  const std::string donnees = "VOK\n" + materiaux_poutre + section_poutre() +
                              "EDIT SECT S1\nEDIT MATE C30\nINTE D1 SECT S1 FIN_INTE\nFIN_CALC\n";
  const std::pair<std::string, std::string> cas[] = {
      {"a#b", "Svg_a%23b/"}, {"50%", "Svg_50%25/"}, {"a b", "Svg_a%20b/"}, {"n\xE9", "Svg_n%E9/"}};
  const auto decoder = [](const std::string& lien) {
    std::string nom;
    for (std::size_t i = 0; i < lien.size(); ++i) {
      if (lien[i] == '%' && i + 2 < lien.size()) {
        nom += static_cast<char>(std::stoi(lien.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        nom += lien[i];
      }
    }
    return nom;
  };
  for (const auto& [racine, dossier_lien] : cas) {
    SCOPED_TRACE(racine);
    ecrire(racine + ".vok", donnees);
    const resultat_vok r = lancer({racine + ".vok"});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::string html = lire(racine + ".html");
    std::vector<std::string> liens;
    for (const std::string debut : {"<object data = '", "<a href='"})
      for (std::size_t p = html.find(debut); p != std::string::npos; p = html.find(debut, p + 1)) {
        const std::size_t d = p + debut.size();
        if (html.compare(d, 4, "Svg_") == 0) liens.push_back(html.substr(d, html.find('\'', d) - d));
      }
    // Two section drawings, their wide forms, the laws of the concrete, the diagram.
    ASSERT_GE(liens.size(), 6u);
    for (const std::string& lien : liens) {
      SCOPED_TRACE(lien);
      EXPECT_TRUE(lien.starts_with(dossier_lien));
      EXPECT_TRUE(std::filesystem::is_regular_file(dossier / decoder(lien)));
    }
  }
}

// Whatever held the drawing folder's name before the run, the run starts with an empty
// folder of its own: old drawings (in sub-folders too) go, a plain file of that name is
// replaced, and a link to a folder of the user's is replaced without touching that folder.
TEST_F(vok_principal, the_drawing_folder_is_emptied_whatever_stood_in_its_place) {
  namespace fs = std::filesystem;
  const std::vector<std::string> rien;
  enum class avant { dessins, fichier, lien };
  const std::pair<avant, const char*> les_cas[] = {
      {avant::dessins, "folder with drawings and a sub-folder"},
      {avant::fichier, "plain file"},
      {avant::lien, "link to a folder of the user's"},
  };
  for (const auto& [cas, nom] : les_cas) {
    SCOPED_TRACE(nom);
    for (const fs::path& p : fs::directory_iterator(dossier)) fs::remove_all(p);
    switch (cas) {
      case avant::dessins:
        ecrire("Svg_calc/ancien.svg", "<svg/>");
        ecrire("Svg_calc/sous/plus_ancien.svg", "<svg/>");
        break;
      case avant::fichier: ecrire("Svg_calc", "pas un dossier"); break;
      case avant::lien:
        ecrire("mes_dessins/garde.svg", "<svg/>");
        fs::create_directory_symlink("mes_dessins", dossier / "Svg_calc");
        break;
    }
    const resultat_vok r = lancer_donnees("VOK\nFIN_CALC\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_FALSE(fs::is_symlink(dossier / "Svg_calc"));
    EXPECT_TRUE(fs::is_directory(dossier / "Svg_calc"));
    EXPECT_EQ(contenu_dossier("Svg_calc"), rien);
  }
  // The user's folder behind the link is left as it was.
  EXPECT_EQ(contenu_dossier("mes_dessins"), std::vector<std::string>{"garde.svg"});
}

TEST_F(vok_principal, a_name_holding_shell_characters_runs_nothing) {
  const std::string nom = "a'$(touch pirate)\"`touch pirate2`;b.vok";
  ecrire(nom, "VOK\nFIN_CALC\n");
  const resultat_vok r = lancer({nom});
  EXPECT_EQ(r.statut, 0);
  EXPECT_TRUE(std::filesystem::is_directory(dossier / "Svg_a'$(touch pirate)\"`touch pirate2`;b"));
  EXPECT_FALSE(existe("pirate"));
  EXPECT_FALSE(existe("pirate2"));
}

TEST_F(vok_principal, a_data_file_with_crlf_line_ends_runs_as_with_lf) {
  const std::string lf =
      "VOK\nTITR 'Poutre'\nOPTI POND\nMATE BETON C30 TITR 'C30' FCK 30. PREC NON FIN_MATE\nFIN_CALC\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const resultat_vok r_lf = lancer_donnees(lf);
  const std::string err_lf = lire("calc.err");
  const std::string txt_lf = lire("calc.txt");
  const resultat_vok r_crlf = lancer_donnees(crlf);
  EXPECT_EQ(r_crlf.statut, 0);
  EXPECT_EQ(r_crlf.statut, r_lf.statut);
  EXPECT_EQ(r_crlf.sortie, r_lf.sortie);
  EXPECT_EQ(lire("calc.err"), err_lf);
}

TEST_F(vok_principal, every_example_runs_cleanly) {
  int nombre = 0;
  for (const auto& entree : std::filesystem::directory_iterator(dossier_source() / "examples")) {
    if (entree.path().extension() != ".vok") continue;
    SCOPED_TRACE(entree.path().filename().string());
    std::filesystem::copy_file(entree.path(), dossier / "calc.vok",
                               std::filesystem::copy_options::overwrite_existing);
    attendre_fin_normale(lancer({"calc.vok"}));
    ++nombre;
  }
  EXPECT_GE(nombre, 2);
}

}  // namespace
