// Whole runs whose output files cannot be written (a full device, a size limit on the
// process) and runs whose trace spends its budget: a lost file ends the run with status 1
// and one line on standard error naming it with the system's reason, while what can be
// finished is; the trace's budget changes nothing but the trace.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The in-process run that the fuzz targets make, shared with them.
#include "../../fuzz/execution_fuzz.h"
#include "kernel/zn8_trace.h"
#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

namespace fs = std::filesystem;

// The beam verified under one ultimate bending moment: every output is written, the trace
// with the equilibrium iterations of the solve.
const std::string donnees_poutre_echec = "VOK\n" + materiaux_poutre + section_poutre() +
                                         "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
                                         " ETAT ELU DURA SITU EXPL SERV POND\n"
                                         "  EFFO G TITR 'M' N 0.0 MY 0.05 FIN_EFFO\n"
                                         " FIN_ETAT\n"
                                         "FIN_SOLL\n"
                                         "JUST S1 SOLL L1 FIN_JUST\n"
                                         "FIN_CALC\n";

const std::string texte_justification = "Justification de la section : S1 sous L1";

// The line of standard error that reports the file `nom` lost with the system's reason
// `code` (its text from the C library), in ASCII so that any terminal shows it.
std::string ligne_echec(const std::string& nom, int code) {
  return "ERREUR : ecriture du fichier " + nom + " impossible : " + std::strerror(code) + "\n";
}

class sorties_en_echec : public execution_vok {};

// Each output in turn goes to a device that is always full: that file is named with "No
// space left on device", the others are written to their end.
TEST_F(sorties_en_echec, a_full_device_ends_the_run_with_status_1_naming_the_file) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const char* nom : {"calc.err", "calc.txt", "calc.html", "calc.tra"}) {
    SCOPED_TRACE(nom);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    fs::create_symlink("/dev/full", dossier / nom);
    ecrire("calc.vok", donnees_poutre_echec);
    const resultat_vok r = lancer_sans_controle({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, ligne_echec(nom, ENOSPC));
    EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
    const std::string perdu = nom;
    if (perdu != "calc.html") {
      EXPECT_TRUE(note_html_finie(lire("calc.html")));
    }
    if (perdu != "calc.txt") {
      EXPECT_NE(lire("calc.txt").find(texte_justification), std::string::npos);
    }
    if (perdu != "calc.tra") {
      EXPECT_NE(lire("calc.tra"), "");
    }
  }
}

// A note lost in the middle of a run (its file a full device) stops the commands after the
// one that met the loss. Every output left says so, with what was lost: the note, and the data
// lines not read. The last title echoed in the error file is the last command run: after
// title k come the titles k + 1 to 2999 and "FIN_CALC", 3000 - k lines.
TEST_F(sorties_en_echec, a_note_lost_mid_run_is_told_in_every_output_left) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::string donnees = "VOK\n";
  for (int i = 0; i < 3000; ++i) donnees += "TITR 'Titre numero " + std::to_string(i) + "'\n";
  donnees += "FIN_CALC\n";
  const std::string banniere_fin =
      "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ";
  for (const char* perdu : {"calc.html", "calc.txt"}) {
    SCOPED_TRACE(perdu);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    fs::create_symlink("/dev/full", dossier / perdu);
    ecrire("calc.vok", donnees);
    const resultat_vok r = lancer_sans_controle({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, ligne_echec(perdu, ENOSPC));

    const std::vector<std::string> err = lignes("calc.err");
    int dernier = -1;
    for (const std::string& ligne : err)
      if (ligne.starts_with("TITR Titre numero ")) dernier = std::stoi(ligne.substr(18));
    ASSERT_GE(dernier, 0);
    ASSERT_LT(dernier, 2999);  // the loss stopped the run before its last command
    const std::string message =
        "ATTENTION : calcul interrompu, \xE9"
        "criture de la note " +
        std::string(perdu) + " impossible : cette note est incompl\xE8te, et les " +
        std::to_string(3000 - dernier) +
        " lignes de donn\xE9"
        "es suivantes n'ont pas \xE9t\xE9 lues";
    const std::vector<std::string> fin_err = {"      - " + message, "  ", "  ",
                                              " Execution de Vok terminee"};
    EXPECT_EQ(dernieres_lignes(err, 4), fin_err);
    const std::vector<std::string> fin_console = {"      - " + message, " FIN DE L EXECUTION"};
    EXPECT_EQ(dernieres_lignes(r.lignes(), 2), fin_console);

    if (std::string(perdu) == "calc.html") {
      const std::string txt = lire("calc.txt");
      EXPECT_NE(txt.find(message), std::string::npos);
      EXPECT_LT(txt.find("Titre numero " + std::to_string(dernier) + " "), txt.find(message));
      EXPECT_EQ(txt.find("Titre numero " + std::to_string(dernier + 1) + " "), std::string::npos);
      EXPECT_GT(txt.find(banniere_fin), txt.find(message));
    } else {
      const std::string html = lire("calc.html");
      EXPECT_NE(html.find("<p class='avert'>ATTENTION : calcul interrompu, &#233;criture de la note "
                          "calc.txt impossible : cette note est incompl&#232;te, et les " +
                          std::to_string(3000 - dernier) + " lignes de donn&#233;es suivantes"),
                std::string::npos);
      EXPECT_TRUE(note_html_finie(html));
    }
  }
}

// The trace named as a folder cannot be opened: the run goes on untraced, saying so on
// standard output and in the error file; the notes are those of a traced run, finished, and
// the error file ends with its closing message. The lost file ends the run with status 1.
TEST_F(sorties_en_echec, a_trace_that_cannot_be_opened_lets_the_run_go_on_untraced) {
  ecrire("calc.vok", donnees_poutre_echec);
  const resultat_vok trace = lancer({"calc.vok"});
  ASSERT_EQ(trace.statut, 0);
  const std::string txt = lire("calc.txt"), html = lire("calc.html");
  fs::remove(dossier / "calc.tra");
  fs::create_directory(dossier / "calc.tra");

  const resultat_vok r = lancer_sans_controle({"calc.vok"});
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.erreur_standard, ligne_echec("calc.tra", EISDIR));
  const std::string avertissement =
      "      - ATTENTION : ouverture du fichier de trace calc.tra impossible : le calcul n'est "
      "pas trac\xE9";
  // Said once the note's header is written, before the data file is read.
  std::vector<std::string> attendu = trace.lignes();
  attendu.insert(attendu.begin() + 1, avertissement);
  EXPECT_EQ(r.lignes(), attendu);
  const std::vector<std::string> err = lignes("calc.err");
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.front(), avertissement);
  EXPECT_EQ(err.back(), " Execution de Vok terminee");
  EXPECT_EQ(lire("calc.txt"), txt);
  EXPECT_EQ(lire("calc.html"), html);
  EXPECT_TRUE(fs::is_empty(dossier / "calc.tra"));
}

// A note that cannot be begun (its link leads into a folder that does not exist) ends the run
// at its start: the earlier notes stay as they were, the other one and the error file too
// (named as kept), and nothing is left under a provisional name. A note begun and lost on the
// way (here past a size limit, the
// HTML note the larger) replaces none of the earlier outputs, which stay byte for byte, and
// the run names the loss and each output kept; where there was no earlier note, the lost one
// stays as far as it was written, and the other note is finished and says it.
TEST_F(sorties_en_echec, a_note_that_cannot_be_begun_or_finished_never_loses_an_earlier_one_silently) {
  ecrire("calc.vok", lire_fichier(dossier_source() / "examples/justification.vok"));
  ASSERT_EQ(lancer({"calc.vok"}).statut, 0);
  const std::string txt = lire("calc.txt"), html = lire("calc.html"), err = lire("calc.err");
  const std::string garde =
      " non remplace : une sortie du calcul n'a pu etre ecrite en entier, le precedent est garde tel quel\n";
  const auto caches = [this] {
    std::vector<std::string> r;
    for (const std::string& nom : contenu_dossier())
      if (nom.starts_with(".")) r.push_back(nom);
    return r;
  };
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    ecrire(std::string("ailleurs/") + note, "lien");
    fs::rename(dossier / note, dossier / "ailleurs" / note);
    fs::create_symlink(std::string("absent/") + note, dossier / note);
    const resultat_vok r = lancer_sans_controle({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, ligne_echec(note, ENOENT) + "ERREUR : calc.err" + garde);
    fs::remove(dossier / note);
    fs::rename(dossier / "ailleurs" / note, dossier / note);
    EXPECT_EQ(lire("calc.txt"), txt);
    EXPECT_EQ(lire("calc.html"), html);
    EXPECT_EQ(lire("calc.err"), err);
    EXPECT_EQ(caches(), std::vector<std::string>{});
  }

  // The limit lies between the sizes of the two notes, above those of standard output and of
  // the error file; the trace, the largest, is lost too (it is not replaced, but rewritten).
  // The drawing folder, empty here, is kept as well.
  const std::uint64_t limite = (txt.size() + html.size()) / 2;
  ASSERT_LT(txt.size(), limite);
  ASSERT_LT(limite, html.size());
  ASSERT_LT(lire("calc.err").size(), limite);
  for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
    ecrire(nom, std::string("signee ") + nom);
  const resultat_vok r = lancer_sans_controle({"calc.vok"}, limite);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.erreur_standard, ligne_echec("calc.html", EFBIG) + ligne_echec("calc.tra", EFBIG) +
                                   "ERREUR : Svg_calc" + garde + "ERREUR : calc.err" + garde +
                                   "ERREUR : calc.txt" + garde + "ERREUR : calc.html" + garde);
  for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
    EXPECT_EQ(lire(nom), std::string("signee ") + nom);
  EXPECT_EQ(caches(), std::vector<std::string>{});

  for (const char* nom : {"calc.txt", "calc.html", "calc.err", "Svg_calc"}) fs::remove(dossier / nom);
  const resultat_vok sans_precedent = lancer_sans_controle({"calc.vok"}, limite);
  EXPECT_EQ(sans_precedent.statut, 1);
  EXPECT_NE(sans_precedent.erreur_standard.find(ligne_echec("calc.html", EFBIG)), std::string::npos);
  EXPECT_EQ(sans_precedent.erreur_standard.find("non remplace"), std::string::npos);
  EXPECT_EQ(lire("calc.html"), html.substr(0, limite));
  EXPECT_NE(lire("calc.txt").find("criture de la note calc.html impossible : cette note est incompl"),
            std::string::npos);
  EXPECT_EQ(caches(), std::vector<std::string>{});
}

// Standard output on a full device or closed: its verdict lines are lost, so the run ends
// with status 1 and says so on standard error, while every file is written to its end.
TEST_F(sorties_en_echec, a_lost_standard_output_ends_the_run_with_status_1) {
  const struct {
    const char* sortie;  // "" for a closed descriptor
    int code;
  } cas[] = {{"/dev/full", ENOSPC}, {"", EBADF}};
  for (const auto& c : cas) {
    SCOPED_TRACE(*c.sortie == '\0' ? "closed" : c.sortie);
    if (*c.sortie != '\0' && !fs::exists(c.sortie)) continue;
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    ecrire("calc.vok", donnees_poutre_echec);
    const resultat_vok r = lancer_sans_controle({"calc.vok"}, 0, c.sortie);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreur_standard, std::string("ERREUR : ecriture de la sortie standard impossible : ") +
                                     std::strerror(c.code) + "\n");
    EXPECT_TRUE(note_html_finie(lire("calc.html")));
    EXPECT_NE(lire("calc.txt").find(texte_justification), std::string::npos);
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  }
}

// Standard output lost while what the run wrote on it still waits in the C library's
// buffer: the last flush is the first write that fails, and its reason is the system's
// (a broken pipe is not an input/output error). A version line alone, and a short run.
TEST_F(sorties_en_echec, a_standard_output_lost_at_its_last_flush_is_named_with_its_reason) {
  const struct {
    const char* sortie;
    int code;
  } sorties[] = {{"|", EPIPE}, {"/dev/full", ENOSPC}};
  const std::vector<std::string> commandes[] = {{"-v"}, {"calc.vok"}};
  for (const auto& s : sorties) {
    if (*s.sortie == '/' && !fs::exists(s.sortie)) continue;
    for (const std::vector<std::string>& arguments : commandes) {
      SCOPED_TRACE(std::string(s.sortie) + " " + arguments.back());
      ecrire("calc.vok", "VOK\nFIN_CALC\n");
      const resultat_vok r = lancer_sans_controle(arguments, 0, s.sortie);
      EXPECT_EQ(r.statut, 1);
      EXPECT_EQ(r.erreur_standard, std::string("ERREUR : ecriture de la sortie standard impossible : ") +
                                       std::strerror(s.code) + "\n");
    }
  }
}

// Standard output on a pipe whose reader goes after its first bytes, as in `vok calc.vok |
// head -c 100`: the run is not killed by the signal of the broken pipe; it goes on to its
// end, its notes whole, then ends with status 1 and one line on standard error.
TEST_F(sorties_en_echec, a_pipe_closed_after_its_first_bytes_is_a_lost_standard_output) {
  // Each data line is echoed on standard output as a record of 199 characters: 2,000 comment
  // lines are far more than a pipe holds, so the run writes on after its reader has gone,
  // and then verifies the beam.
  std::string donnees = "VOK\n";
  for (int i = 0; i < 2000; ++i) donnees += "$ commentaire\n";
  donnees += donnees_poutre_echec.substr(donnees_poutre_echec.find('\n') + 1);  // after its "VOK" line
  ecrire("calc.vok", donnees);
  const resultat_vok r = lancer_dans_tube({"calc.vok"}, 100);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.sortie.size(), 100u);
  EXPECT_EQ(r.erreur_standard, std::string("ERREUR : ecriture de la sortie standard impossible : ") +
                                   std::strerror(EPIPE) + "\n");
  const std::string html = lire("calc.html");
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  const std::string txt = lire("calc.txt");
  EXPECT_NE(txt.find(texte_justification), std::string::npos);
  // The text note ends with its closing banner, whose last line is this one.
  EXPECT_NE(txt.find("  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  "),
            std::string::npos);
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
}

// A size limit smaller than the trace of a design: the trace stops at the limit and is
// named with "File too large"; the run is not killed, and its notes are those of a run
// without the limit.
TEST_F(sorties_en_echec, a_size_limit_is_a_write_error_and_the_notes_are_finished) {
  const std::string donnees = lire_fichier(dossier_source() / "examples/dimensionnement.vok");
  ecrire("calc.vok", donnees);
  const resultat_vok libre = lancer({"calc.vok"});
  ASSERT_EQ(libre.statut, 0);
  const std::string txt = lire("calc.txt"), html = lire("calc.html"), err = lire("calc.err");
  constexpr std::uint64_t limite = 1 << 18;
  ASSERT_GT(fs::file_size(dossier / "calc.tra"), 2 * limite);
  for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
    ASSERT_LT(fs::file_size(dossier / nom), limite);

  const resultat_vok r = lancer_sans_controle({"calc.vok"}, limite);
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(r.erreur_standard, ligne_echec("calc.tra", EFBIG));
  EXPECT_EQ(fs::file_size(dossier / "calc.tra"), limite);
  EXPECT_EQ(lire("calc.txt"), txt);
  EXPECT_EQ(lire("calc.html"), html);
  // Standard output and the error file say, before their end lines, that the trace was lost.
  const std::string avertissement =
      "      - ATTENTION : \xE9"
      "criture du fichier de trace calc.tra impossible : la suite du calcul n'est pas trac\xE9"
      "e";
  std::vector<std::string> console = libre.lignes();
  console.insert(console.end() - 1, avertissement);
  EXPECT_EQ(r.lignes(), console);
  std::vector<std::string> erreurs = decouper_lignes(err);
  erreurs.insert(erreurs.end() - 3, avertissement);
  EXPECT_EQ(lignes("calc.err"), erreurs);
}

// A trace that reaches its budget ends with the line that says so; the notes, the error
// file and standard output are those of the run traced without a bound.
TEST_F(sorties_en_echec, a_trace_past_its_budget_stops_and_the_run_is_unchanged) {
  const std::string donnees = lire_fichier(dossier_source() / "examples/dimensionnement.vok");
  const fs::path programme = dossier_programme_vok();
  std::ostringstream console_libre, console_bornee;
  const fs::path libre = dossier / "libre", bornee = dossier / "bornee";
  fs::create_directories(libre);
  fs::create_directories(bornee);
  ASSERT_EQ(executer_vok_en_memoire(donnees, libre, "calc.vok", console_libre, programme), 0);
  constexpr std::uint64_t budget = 10000;
  ASSERT_EQ(executer_vok_en_memoire(donnees, bornee, "calc.vok", console_bornee, programme,
                                    [] { zn8_fixer_budget_trace(budget); }),
            0);
  for (const char* nom : {"calc.txt", "calc.html", "calc.err"})
    EXPECT_EQ(lire_fichier(bornee / nom), lire_fichier(libre / nom)) << nom;
  EXPECT_EQ(console_bornee.str(), console_libre.str());

  // The bounded trace: the whole lines of the full one after which the stop line still
  // fits in the budget, then the stop line; the file ends within the budget.
  const std::string arret =
      " Trace arr\xEAt\xE9"
      "e : elle d\xE9"
      "passerait sa taille limite de 10000 octets ; la suite du calcul n'est pas "
      "trac\xE9"
      "e (les notes ne changent pas)";
  const std::vector<std::string> complete = decouper_lignes(lire_fichier(libre / "calc.tra"));
  std::vector<std::string> attendu;
  std::uint64_t taille = 0;
  for (const std::string& ligne : complete) {
    if (taille + ligne.size() + 1 + arret.size() + 1 > budget) break;
    taille += ligne.size() + 1;
    attendu.push_back(ligne);
  }
  ASSERT_LT(attendu.size(), complete.size());
  attendu.push_back(arret);
  const std::string trace_bornee = lire_fichier(bornee / "calc.tra");
  EXPECT_EQ(decouper_lignes(trace_bornee), attendu);
  EXPECT_LE(trace_bornee.size(), budget);
}

}  // namespace
