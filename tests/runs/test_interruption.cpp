// Whole runs interrupted by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a batch scheduler's time limit,
// a closed terminal): the run stops at its next safe point, says so on standard output, in the
// error file and in both notes, finishes them and ends by the same signal. The notes of an
// earlier run stay whole until the new ones are finished: after a signal at any moment, each
// note is either the earlier one, byte for byte, or a finished one that says it was
// interrupted.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The in-process run that the fuzz targets make, shared with them.
#include "../../fuzz/execution_fuzz.h"
#include "base/arret.h"
#include "runs/executions_test.h"
#include "support/crochets_noyau.h"
#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

namespace fs = std::filesystem;

// The beam verified three times under 300 bending moments that it carries: 900 lines
// "==> Equilibre" on standard output, one a solve.
std::string donnees_longues() {
  std::string d = "VOK\n" + materiaux_poutre + section_poutre() +
                  "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
                  " ETAT ELU DURA SITU EXPL SERV POND\n";
  for (int i = 1; i <= 300; ++i)
    d += "  EFFO G TITR 'C" + std::to_string(i) + "' MY " + std::to_string(0.01 + 0.0001 * i) +
         " FIN_EFFO\n";
  d += " FIN_ETAT\nFIN_SOLL\n";
  for (int i = 0; i < 3; ++i) d += "JUST S1 SOLL L1 FIN_JUST\n";
  return d + "FIN_CALC\n";
}

// The line that tells the interruption by the signal named `nom`, on standard output and in
// the error file (Latin-1, as every message of the program).
std::string ligne_interruption(const std::string& nom) {
  return "      - ATTENTION : calcul interrompu par le signal " + nom +
         " : la suite du fichier de donn\xE9"
         "es n'a pas \xE9t\xE9 trait\xE9"
         "e, cette note est incompl\xE8te";
}

const std::string banniere_fin =
    "  XX     XX XX   XX    XXXX   XXXXX    XXXXX XX  XX     XX   XX XXXX     XX  ";

bool note_texte_finie(const std::string& txt) { return txt.find(banniere_fin) != std::string::npos; }

// The names of the run folder that begin with a dot: a provisional note or drawing folder left.
std::vector<std::string> noms_caches(const fs::path& dossier) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(dossier))
    if (e.path().filename().string().starts_with(".")) r.push_back(e.path().filename().string());
  return r;
}

using interruption = execution_vok;

// Each signal at several moments of a long run, the moment told by what the run has written on
// standard output, never by a clock: at once (before or during its start), once its start is
// done, while it reads its load set, during its first and its second verification, and at its
// end. Before each run, the notes of an earlier run stand in the folder.
TEST_F(interruption, a_signal_at_any_moment_leaves_each_note_whole) {
  ecrire("calc.vok", "VOK\nTITR 'ANCIENNE NOTE'\nFIN_CALC\n");
  ASSERT_EQ(lancer({"calc.vok"}).statut, 0);
  const std::string ancien_txt = lire("calc.txt"), ancien_html = lire("calc.html");
  ASSERT_TRUE(note_texte_finie(ancien_txt));
  ecrire("calc.vok", donnees_longues());

  using condition = std::function<bool(const std::vector<std::string>&)>;
  const auto apres = [](std::string texte, long fois) -> condition {
    return [texte, fois](const std::vector<std::string>& l) {
      return nombre_lignes_contenant(l, texte) >= fois;
    };
  };
  const struct {
    const char* nom;
    condition moment;
    bool interrompu;  // the signal surely comes before the run's end
  } moments[] = {
      {"at once", {}, true},
      {"after the start", apres(" Version de VOK : ", 1), true},
      {"while the load set is read", apres("  EFFO G TITR 'C100' ", 1), true},
      {"during the first verification", apres(" ==> Equilibre sous :", 10), true},
      {"during the second verification", apres(" ==> Equilibre sous :", 400), true},
      {"at the end", apres(" FIN DE L EXECUTION", 1), false},
  };
  const std::pair<int, std::string> signaux[] = {
      {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (const auto& [signal, nom] : signaux) {
    for (const auto& m : moments) {
      SCOPED_TRACE(nom + " " + m.nom);
      ecrire("calc.txt", ancien_txt);
      ecrire("calc.html", ancien_html);
      bool envoye = false;
      const resultat_vok r = lancer_et_signaler({"calc.vok"}, signal, m.moment, envoye);
      EXPECT_EQ(r.erreur_standard, "");
      EXPECT_EQ(noms_caches(dossier), std::vector<std::string>{});
      const std::string txt = lire("calc.txt"), html = lire("calc.html");
      // Each note is the earlier one or a finished one; a finished new note says whether it
      // was interrupted, and both notes tell the same story.
      EXPECT_TRUE(txt == ancien_txt || note_texte_finie(txt));
      EXPECT_TRUE(html == ancien_html || note_html_finie(html));
      const bool txt_interrompu =
          txt.find("calcul interrompu par le signal " + nom) != std::string::npos;
      const bool html_interrompu =
          html.find("calcul interrompu par le signal " + nom) != std::string::npos;
      EXPECT_EQ(txt == ancien_txt, html == ancien_html);
      EXPECT_EQ(txt_interrompu, html_interrompu);
      if (r.statut == 0) {  // the run ended before the signal came
        EXPECT_FALSE(m.interrompu);
        EXPECT_FALSE(txt_interrompu);
        EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
        continue;
      }
      EXPECT_TRUE(envoye);
      EXPECT_EQ(r.statut, 128 + signal);
      if (txt == ancien_txt) continue;  // killed before its start: nothing was written
      if (!txt_interrompu) {
        // The signal came once the commands were done: the run ended whole, its outputs put
        // in place, and then by the signal.
        EXPECT_FALSE(m.interrompu);
        EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
        EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
        continue;
      }
      // Stopped at a safe point: the line on standard output, in the error file and in the
      // notes, and no end line.
      EXPECT_TRUE(txt_interrompu);
      EXPECT_EQ(r.lignes().back(), ligne_interruption(nom));
      EXPECT_EQ(lignes("calc.err").back(), ligne_interruption(nom));
      EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "FIN DE L EXECUTION"), 0);
      EXPECT_TRUE(fs::is_directory(dossier / "Svg_calc"));
      // What was solved before the signal is in the notes: each line "==>" has its result.
      EXPECT_GE(nombre_lignes_contenant(decouper_lignes(txt), "R\xE9sultat : Equilibre"),
                nombre_lignes_contenant(r.lignes(), " ==> Equilibre sous :"));
    }
  }
}

// The safe points, reached through the seam that notes a signal before the run: the run stops
// at its first command word, its notes finished with the line, and its status is 128 + the
// signal (main() then ends the process by the signal itself).
TEST_F(interruption, a_signal_noted_before_the_commands_stops_the_run_at_the_first_command) {
  std::ostringstream console;
  const int statut =
      executer_vok_en_memoire("VOK\nTITR 'Jamais ecrit'\nFIN_CALC\n", dossier, "calc.vok", console,
                              dossier_programme_vok(), [] { arret_noter_signal(SIGTERM); });
  arret_noter_signal(0);
  EXPECT_EQ(statut, 128 + SIGTERM);
  const std::vector<std::string> fin_console = {ligne_interruption("SIGTERM")};
  EXPECT_EQ(dernieres_lignes(decouper_lignes(console.str()), 1), fin_console);
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), 1), fin_console);
  const std::string txt = lire("calc.txt");
  EXPECT_EQ(txt.find("Jamais ecrit"), std::string::npos);
  EXPECT_LT(txt.find("ATTENTION : calcul interrompu par le signal SIGTERM : la suite du fichier de "
                     "donn\xE9"
                     "es n'a pas \xE9t\xE9 trait\xE9"
                     "e, cette note est incompl\xE8te"),
            txt.find(banniere_fin));
  EXPECT_NE(lire("calc.html")
                .find("<p class='avert'>ATTENTION : calcul interrompu par le signal "
                      "SIGTERM : la suite du fichier de donn&#233;es n&#39;a pas "
                      "&#233;t&#233; trait&#233;e, cette note est incompl&#232;te</p>"),
            std::string::npos);
  EXPECT_TRUE(note_html_finie(lire("calc.html")));
}

// The in-process runs of the safe points: the signal raised in the process itself, its
// handler installed before each run, and everything set back after.
class interruption_en_memoire : public execution_signaux_rendus {
 protected:
  // Runs `donnees` in-process, standard output on `console`, the handler installed.
  int executer(const std::string& donnees, std::ostream& console) {
    arret_installer_signaux();
    return executer_vok_en_memoire(donnees, dossier, "calc.vok", console, dossier_programme_vok(),
                                   [] { crochets_noyau_installer(); });
  }

  // Both notes finished, and each says that SIGTERM interrupted the run.
  void attendre_notes_interrompues() {
    const std::string txt = lire("calc.txt"), html = lire("calc.html");
    EXPECT_TRUE(note_texte_finie(txt));
    EXPECT_TRUE(note_html_finie(html));
    EXPECT_NE(txt.find("ATTENTION : calcul interrompu par le signal SIGTERM"), std::string::npos);
    EXPECT_NE(html.find("calcul interrompu par le signal SIGTERM"), std::string::npos);
  }
};

// A signal that comes while an interaction diagram solves its points, one after the other
// with nothing written between them, stops the run at the next solve: none ends after it,
// however many the diagram has left, and the notes are finished and say so. Every solve ends
// in the seam; the signal comes at the end of the third, as it would during it.
TEST_F(interruption_en_memoire, a_signal_during_a_solve_stops_the_run_before_the_next_solve) {
  int solves = 0;
  crochet_solve crochet([&solves](bool, bool, zn8_statut&) {
    if (++solves == 3) std::raise(SIGTERM);
  });
  std::ostringstream console;
  const int statut = executer("VOK\n" + materiaux_poutre + section_poutre(true) +
                                  "INTE D SECT S1 TITR 'N fixe' FIXE N 0.5\n"
                                  " ETAT ELU DURA SITU EXPL SERV\n"
                                  "FIN_INTE\n"
                                  "FIN_CALC\n",
                              console);
  EXPECT_EQ(statut, 128 + SIGTERM);
  EXPECT_EQ(arret_signal_traite(), SIGTERM);
  EXPECT_EQ(solves, 3);
  EXPECT_EQ(decouper_lignes(console.str()).back(), ligne_interruption("SIGTERM"));
  attendre_notes_interrompues();
}

// A signal that comes as a command ends stops the run before the next command is read: here
// at the end of the section's block, a command that takes no safe point of its own, and before
// a load set that takes none either.
TEST_F(interruption_en_memoire, a_signal_between_two_commands_stops_the_run_before_the_next) {
  console_a_repere tampon("FIN_SECT", [] { std::raise(SIGTERM); });
  std::ostream console(&tampon);
  const int statut = executer("VOK\n" + materiaux_poutre + section_poutre() +
                                  "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
                                  " ETAT ELU DURA SITU EXPL SERV POND\n"
                                  "  EFFO G TITR 'C1' MY 0.01 FIN_EFFO\n"
                                  " FIN_ETAT\n"
                                  "FIN_SOLL\n"
                                  "FIN_CALC\n",
                              console);
  EXPECT_EQ(statut, 128 + SIGTERM);
  const std::vector<std::string> sortie = decouper_lignes(tampon.texte());
  EXPECT_EQ(nombre_lignes_contenant(sortie, "FIN_SECT"), 1);
  EXPECT_EQ(nombre_lignes_contenant(sortie, "SOLL L1"), 0);
  EXPECT_EQ(sortie.back(), ligne_interruption("SIGTERM"));
  attendre_notes_interrompues();
}

}  // namespace
