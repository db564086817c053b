// The provisional entries of the outputs: which entries a run takes for the leftovers of runs
// that have ended (the program's mark in the name, the right kind of entry, a lock that no
// live run holds), the provisional file written through the descriptor of its creation, and
// the stop signals held back between two exchanges. A live run elsewhere (another pid
// namespace, another host on a shared folder) is stood for by an open file description that
// holds the lock, which is all a run can see of it.
#include "base/fichiers_provisoires.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/arret.h"
#include "base/unites.h"

namespace {

namespace fs = std::filesystem;

class fichiers_provisoires_test : public ::testing::Test {
 protected:
  void SetUp() override {
    unites_reinitialiser();
    dossier = fs::temp_directory_path() / ("vok_provisoires_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
  }
  void TearDown() override {
    unites_reinitialiser();
    fs::remove_all(dossier);
  }

  // The entries of `sous` (the test's folder when empty), folders marked with a final "/".
  std::vector<std::string> entrees(const fs::path& sous = {}) const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dossier / sous))
      r.push_back(e.path().filename().string() + (e.is_directory() && !e.is_symlink() ? "/" : ""));
    std::sort(r.begin(), r.end());
    return r;
  }

  // Makes `nom` (a folder when it ends with "/", holding `dedans`), as a user or a run would.
  void faire(const std::string& nom, const std::vector<std::string>& dedans = {}) const {
    if (!nom.ends_with("/")) {
      std::ofstream(dossier / nom) << "a moi";
      return;
    }
    fs::create_directories(dossier / nom);
    for (const std::string& e : dedans) {
      if (e.ends_with("/"))
        fs::create_directories(dossier / nom / e);
      else
        std::ofstream(dossier / nom / e) << "<svg/>";
    }
  }

  // Locks the entry `nom` through an open file description of its own, as a live run does.
  int verrouiller_comme_un_run(const std::string& nom) const {
    const fs::path chemin = dossier / nom;
    const int f = open(chemin.c_str(), (fs::is_directory(chemin) ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
    EXPECT_GE(f, 0) << nom;
    EXPECT_EQ(flock(f, LOCK_EX | LOCK_NB), 0) << nom;
    return f;
  }

  fs::path dossier;
};

std::string lire_tout(const fs::path& fichier) {
  std::ifstream f(fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A run of the outputs calc.txt and Svg_calc removes the provisional entries of those names
// that no live run holds, and nothing else: the users' dated hidden copies, entries of the
// program's shape but of another output, of a wrong kind or not made only of drawings, and
// those a live run elsewhere holds locked all stay.
TEST_F(fichiers_provisoires_test, a_run_removes_only_the_leftovers_of_ended_runs) {
  const struct {
    std::string nom;
    std::vector<std::string> dedans;  // for a folder
    bool retire;
  } cas[] = {
      // Leftovers of killed runs.
      {".calc.txt.vok-provisoire-a1b2c3", {}, true},
      {".Svg_calc.vok-provisoire-zz0099/", {"S1_1.svg", "POUTRE_Diagramme_N_My_1.svg"}, true},
      {".Svg_calc.vok-provisoire-000000/", {}, true},
      // The users' hidden copies, dated or numbered.
      {".calc.txt.2019.backup", {}, false},
      {".calc.txt.20241217.backup", {}, false},
      {".calc.err.12345.old123", {}, false},
      {".Svg_calc.32002.projet/", {"plan.svg"}, false},
      {".calc.txt.1234.a1b2c3", {}, false},
      // The program's shape, but not quite, or of another output.
      {".calc.txt.vok-provisoire-a1b2c", {}, false},
      {".calc.txt.vok-provisoire-a1b2c34", {}, false},
      {".calc.txt.vok-provisoire-A1B2C3", {}, false},
      {".calc.txt.vok-provisoire-a1-2c3", {}, false},
      {".calc.txt.vok-temporaire-a1b2c3", {}, false},
      {"calc.txt.vok-provisoire-a1b2c3", {}, false},
      {".autre.txt.vok-provisoire-a1b2c3", {}, false},
      {".calc.txt.x.vok-provisoire-a1b2c3", {}, false},
      // The right name, the wrong kind: a folder for a note, a file for the drawing folder, a
      // drawing folder holding what is not a drawing.
      {".calc.txt.vok-provisoire-dddddd/", {"S1_1.svg"}, false},
      {".Svg_calc.vok-provisoire-ffffff", {}, false},
      {".Svg_calc.vok-provisoire-eeeeee/", {"S1_1.svg", "mes_notes.txt"}, false},
      {".Svg_calc.vok-provisoire-gggggg/", {"S1_1.svg", "plans/"}, false},
  };
  for (const auto& c : cas) faire(c.nom, c.dedans);
  fs::create_symlink(dossier / ".calc.txt.2019.backup", dossier / ".calc.txt.vok-provisoire-llllll");
  // Live runs elsewhere: their entries are locked.
  faire(".calc.txt.vok-provisoire-vivant");
  faire(".Svg_calc.vok-provisoire-vivant/", {"S1_1.svg"});
  const int vivants[] = {verrouiller_comme_un_run(".calc.txt.vok-provisoire-vivant"),
                         verrouiller_comme_un_run(".Svg_calc.vok-provisoire-vivant/")};

  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  ASSERT_TRUE(unites_remplacer_dossier(dossier / "Svg_calc"));
  unites_fermer_fichiers();
  std::vector<std::string> attendus = {"Svg_calc/", "calc.txt", ".calc.txt.vok-provisoire-llllll",
                                       ".calc.txt.vok-provisoire-vivant",
                                       ".Svg_calc.vok-provisoire-vivant/"};
  for (const auto& c : cas)
    if (!c.retire) attendus.push_back(c.nom);
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(entrees(), attendus);
  EXPECT_EQ(entrees(".Svg_calc.32002.projet"), std::vector<std::string>{"plan.svg"});
  EXPECT_EQ(entrees(".Svg_calc.vok-provisoire-vivant"), std::vector<std::string>{"S1_1.svg"});

  // Once the live runs have ended, their entries are leftovers too.
  for (const int f : vivants) close(f);
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  ASSERT_TRUE(unites_remplacer_dossier(dossier / "Svg_calc"));
  unites_fermer_fichiers();
  attendus.erase(std::find(attendus.begin(), attendus.end(), ".calc.txt.vok-provisoire-vivant"));
  attendus.erase(std::find(attendus.begin(), attendus.end(), ".Svg_calc.vok-provisoire-vivant/"));
  EXPECT_EQ(entrees(), attendus);
}

// Inside a drawing folder that is kept (a mount point) and written into, only the provisional
// drawings of ended runs go: the user's hidden files and folders stay, and so do a live run's
// drawing and what is not a drawing.
TEST_F(fichiers_provisoires_test, a_kept_drawing_folder_loses_only_the_leftover_drawings) {
  const fs::path svg = dossier / "Svg_calc";
  fs::create_directories(svg / ".photos.2023.backup");
  std::ofstream(svg / ".photos.2023.backup/plage.jpg") << "a moi";
  for (const char* nom :
       {".notes.2019.backup", ".S1_1.svg.vok-provisoire-a1b2c3", ".notes.txt.vok-provisoire-a1b2c3",
        ".S1_1.svg.2019.backup", ".plan.svg.sauvegarde-2019abcdef", ".S1_2.svg.vok-provisoire-vivant",
        "S1_1.svg"})
    std::ofstream(svg / nom) << "a moi";
  fs::create_directories(svg / ".S1_3.svg.vok-provisoire-a1b2c3");
  const int vivant = verrouiller_comme_un_run("Svg_calc/.S1_2.svg.vok-provisoire-vivant");
  unites_simuler_panne(panne_simulee::placement, "Svg_calc", EBUSY);
  ASSERT_TRUE(unites_remplacer_dossier(svg));
  unites_fermer_fichiers();
  close(vivant);
  EXPECT_EQ(entrees("Svg_calc"),
            (std::vector<std::string>{".S1_1.svg.2019.backup", ".S1_2.svg.vok-provisoire-vivant",
                                      ".S1_3.svg.vok-provisoire-a1b2c3/", ".notes.2019.backup",
                                      ".notes.txt.vok-provisoire-a1b2c3", ".photos.2023.backup/",
                                      ".plan.svg.sauvegarde-2019abcdef", "S1_1.svg"}));
  EXPECT_EQ(lire_tout(svg / ".photos.2023.backup/plage.jpg"), "a moi");
}

// Where the provisional file is made.
std::string provisoire_cree;
std::string cible_du_lien;

// Puts a link to another file in the place of the provisional file just made, as another user
// of a folder open to all could: the run writes on through the descriptor it made the file
// with, never through the link.
void planter_un_lien(const std::string& provisoire) {
  provisoire_cree = provisoire;
  fs::rename(provisoire, provisoire + ".ecarte");
  fs::create_symlink(cible_du_lien, provisoire);
}

TEST_F(fichiers_provisoires_test, a_provisional_file_is_written_through_the_descriptor_of_its_creation) {
  cible_du_lien = (dossier / "victime.txt").string();
  std::ofstream(cible_du_lien) << "a moi";
  unites_fixer_crochet_creation(planter_un_lien);
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  unite_ecrire_ligne(64, "nouvelle");
  unite_vider(64);
  EXPECT_EQ(lire_tout(cible_du_lien), "a moi");
  EXPECT_EQ(lire_tout(provisoire_cree + ".ecarte"), "nouvelle\n");
  unite_abandonner(64);
  EXPECT_EQ(lire_tout(cible_du_lien), "a moi");
}

// The signal the run's handler had noted when the second output was put in place, after the
// seam had sent SIGTERM when the first was: still none, the signal held back.
int signal_vu_au_second = -1;
int outputs_places = 0;

void signaler_entre_deux_echanges() {
  if (outputs_places++ == 0)
    std::raise(SIGTERM);
  else
    signal_vu_au_second = arret_signal_recu();
}

// A stop signal that comes between two exchanges of the outputs is handled once they are all
// in place: the outputs in place are always one run's. Delivered by the seam, at that very
// moment, every time.
TEST_F(fichiers_provisoires_test, a_signal_between_two_exchanges_is_handled_after_the_last) {
  const int signaux[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction avant[3] = {};
  for (int i = 0; i < 3; ++i) sigaction(signaux[i], nullptr, &avant[i]);
  arret_noter_signal(0);
  arret_installer_signaux();
  const fs::path txt = dossier / "calc.txt", html = dossier / "calc.html";
  for (const fs::path& note : {txt, html}) std::ofstream(note) << "ancienne\n";
  ASSERT_TRUE(unite_ouvrir_remplacement(64, txt));
  ASSERT_TRUE(unite_ouvrir_remplacement(65, html));
  for (int unite : {64, 65}) unite_ecrire_ligne(unite, "nouvelle");
  unites_fixer_crochet_placement(signaler_entre_deux_echanges);
  unites_fermer_fichiers();
  const int recu = arret_signal_recu();
  for (int i = 0; i < 3; ++i) sigaction(signaux[i], &avant[i], nullptr);
  arret_noter_signal(0);
  EXPECT_EQ(outputs_places, 2);
  EXPECT_EQ(signal_vu_au_second, 0);
  EXPECT_EQ(recu, SIGTERM);
  EXPECT_EQ(lire_tout(txt), "nouvelle\n");
  EXPECT_EQ(lire_tout(html), "nouvelle\n");
}

// The provisional names: hidden, the output's own name, the program's mark and six letters or
// digits, within 255 bytes however long the output's name.
TEST_F(fichiers_provisoires_test, a_provisional_name_carries_the_mark_and_stays_within_255_bytes) {
  for (const std::string& nom : {std::string("etude/calc.txt"), "etude/" + std::string(250, 'n')}) {
    const std::string provisoire = nom_provisoire(nom);
    const std::string propre = provisoire.substr(6);
    EXPECT_TRUE(provisoire.starts_with("etude/." + nom.substr(6, 20)));
    EXPECT_LE(propre.size(), 255u);
    EXPECT_TRUE(est_provisoire(propre, debut_provisoire(nom))) << propre;
    EXPECT_NE(nom_provisoire(nom), provisoire);
  }
}

}  // namespace
