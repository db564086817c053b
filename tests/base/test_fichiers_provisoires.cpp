// The provisional entries of the outputs: which entries a run takes for the leftovers of runs
// that have ended (the program's mark in the name, the right kind of entry, a lock that no
// live run holds, the same entry once locked), the provisional file written through the
// descriptor of its creation, the earlier entries locked while they stand aside, the stop
// signals held back between two exchanges, and the lock files that keep two runs from putting
// outputs in the same places at once (taken once each, in one order, waited for until a
// signal, never another's lock on a folder or a file). A live run elsewhere (another pid
// namespace, another host on a shared folder) is stood for by an open file description that
// holds the lock, which is all a run can see of it.
#include "base/fichiers_provisoires.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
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

// Writes `texte` as the entry `chemin` that a test moves: a file, or a folder holding a
// drawing of that content when `repertoire`.
void ecrire_entree_deplacee(bool repertoire, const std::string& chemin, const char* texte) {
  if (repertoire) {
    fs::create_directories(chemin);
    std::ofstream(chemin + "/S1_1.svg") << texte;
  } else {
    std::ofstream(chemin) << texte;
  }
}

// The content of the entry `chemin` written by `ecrire_entree_deplacee`.
std::string lire_entree_deplacee(bool repertoire, const std::string& chemin) {
  return lire_tout(repertoire ? chemin + "/S1_1.svg" : chemin);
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
  // Of the right name, but a pipe: neither a note nor a drawing folder.
  for (const char* tuyau : {".calc.txt.vok-provisoire-tuyau1", ".Svg_calc.vok-provisoire-tuyau2"})
    ASSERT_EQ(mkfifo((dossier / tuyau).c_str(), 0600), 0);
  // Live runs elsewhere: their entries are locked.
  faire(".calc.txt.vok-provisoire-vivant");
  faire(".Svg_calc.vok-provisoire-vivant/", {"S1_1.svg"});
  const int vivants[] = {verrouiller_comme_un_run(".calc.txt.vok-provisoire-vivant"),
                         verrouiller_comme_un_run(".Svg_calc.vok-provisoire-vivant/")};

  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  ASSERT_TRUE(unites_remplacer_dossier(dossier / "Svg_calc"));
  unites_fermer_fichiers();
  std::vector<std::string> attendus = {"Svg_calc/",
                                       "calc.txt",
                                       ".calc.txt.vok-provisoire-llllll",
                                       ".calc.txt.vok-provisoire-tuyau1",
                                       ".Svg_calc.vok-provisoire-tuyau2",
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

// The run's handlers of SIGINT, SIGTERM and SIGHUP, installed for the object's life (a
// signal the test raises is then noted, as in a run), the test's own put back after.
class signaux_du_run {
 public:
  signaux_du_run() {
    for (std::size_t i = 0; i < signaux.size(); ++i) sigaction(signaux[i], nullptr, &avant[i]);
    arret_noter_signal(0);
    arret_installer_signaux();
  }
  ~signaux_du_run() {
    for (std::size_t i = 0; i < signaux.size(); ++i) sigaction(signaux[i], &avant[i], nullptr);
    arret_noter_signal(0);
  }
  signaux_du_run(const signaux_du_run&) = delete;
  signaux_du_run& operator=(const signaux_du_run&) = delete;

 private:
  static constexpr std::array<int, 3> signaux = {SIGINT, SIGTERM, SIGHUP};
  std::array<struct sigaction, 3> avant = {};
};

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
  int recu = 0;
  const fs::path txt = dossier / "calc.txt", html = dossier / "calc.html";
  {
    const signaux_du_run signaux;
    for (const fs::path& note : {txt, html}) std::ofstream(note) << "ancienne\n";
    ASSERT_TRUE(unite_ouvrir_remplacement(64, txt));
    ASSERT_TRUE(unite_ouvrir_remplacement(65, html));
    for (int unite : {64, 65}) unite_ecrire_ligne(unite, "nouvelle");
    unites_fixer_crochet_placement(signaler_entre_deux_echanges);
    unites_fermer_fichiers();
    recu = arret_signal_recu();
  }
  EXPECT_EQ(outputs_places, 2);
  EXPECT_EQ(signal_vu_au_second, 0);
  EXPECT_EQ(recu, SIGTERM);
  EXPECT_EQ(lire_tout(txt), "nouvelle\n");
  EXPECT_EQ(lire_tout(html), "nouvelle\n");
}

// Puts another file (the user's) in the name of the leftover the cleaner has just locked, the
// leftover moved aside, as another process could between the cleaner's open and its lock.
void remplacer_le_reste(const std::string& reste) {
  fs::rename(reste, reste + ".ecarte");
  std::ofstream(reste) << "a moi";
}

// The cleaner removes only the entry it locked: one that took its name meanwhile stays.
TEST_F(fichiers_provisoires_test, a_leftover_whose_name_changed_hands_once_locked_stays) {
  faire(".calc.txt.vok-provisoire-a1b2c3");
  unites_fixer_crochet_nettoyage(remplacer_le_reste);
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  unite_abandonner(64);
  EXPECT_EQ(lire_tout(dossier / ".calc.txt.vok-provisoire-a1b2c3"), "a moi");
  EXPECT_EQ(lire_tout(dossier / ".calc.txt.vok-provisoire-a1b2c3.ecarte"), "a moi");
}

// Removes the first provisional file made, between its creation and its lock, as another run's
// cleaner could, taking it for a leftover.
int provisoires_retires = 0;
void retirer_le_premier(const std::string& provisoire) {
  if (provisoires_retires++ == 0) fs::remove(provisoire);
}

// A provisional file removed before the run could lock it is one the run no longer holds: it
// makes another, and its output takes its place whole.
TEST_F(fichiers_provisoires_test, a_provisional_file_removed_before_its_lock_is_made_again) {
  std::ofstream(dossier / "calc.txt") << "ancienne\n";
  provisoires_retires = 0;
  unites_fixer_crochet_avant_verrou(retirer_le_premier);
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  unite_ecrire_ligne(64, "nouvelle");
  unites_fermer_fichiers();
  EXPECT_EQ(provisoires_retires, 2);
  EXPECT_EQ(lire_tout(dossier / "calc.txt"), "nouvelle\n");
  EXPECT_TRUE(unites_echecs().empty());
  EXPECT_EQ(entrees(), std::vector<std::string>{"calc.txt"});
}

// The test's folder, for the seams, which take no argument of the test's.
fs::path dossier_des_seams;

// Runs, after each output put in place, the cleaner of another run of the same outputs.
void nettoyer_comme_un_autre_run() {
  std::vector<entree_laissee> laissees;
  for (const char* nom : {"calc.txt", "calc.html"})
    nettoyer_provisoires(dossier_des_seams.string() + "/",
                         debut_provisoire((dossier_des_seams / nom).string()), genre_provisoire::fichier,
                         laissees);
}

// An earlier output moved aside under a provisional name while the outputs are put in place is
// locked by the run, and so is a provisional output closed and not yet in place: another run's
// cleaner, at work meanwhile, leaves both. The next output then takes its place; or, when it
// cannot, every earlier one is put back.
TEST_F(fichiers_provisoires_test, outputs_aside_or_waiting_for_their_place_are_held_against_cleaners) {
  dossier_des_seams = dossier;
  for (const bool echec : {false, true}) {
    SCOPED_TRACE(echec ? "the second fails" : "both in place");
    unites_reinitialiser();
    for (const char* nom : {"calc.txt", "calc.html"}) std::ofstream(dossier / nom) << "ancienne\n";
    ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
    ASSERT_TRUE(unite_ouvrir_remplacement(65, dossier / "calc.html"));
    for (int unite : {64, 65}) unite_ecrire_ligne(unite, "nouvelle");
    if (echec) {
      for (const panne_simulee p : {panne_simulee::echange, panne_simulee::renommage})
        unites_simuler_panne(p, "calc.html", EIO);
    }
    unites_fixer_crochet_placement(nettoyer_comme_un_autre_run);
    unites_fermer_fichiers();
    const std::string attendu = echec ? "ancienne\n" : "nouvelle\n";
    EXPECT_EQ(lire_tout(dossier / "calc.txt"), attendu);
    EXPECT_EQ(lire_tout(dossier / "calc.html"), attendu);
    EXPECT_EQ(unites_echecs().size(), echec ? 1u : 0u);
    EXPECT_EQ(unites_gardes().size(), echec ? 2u : 0u);
    EXPECT_TRUE(unites_non_retablies().empty());
    EXPECT_EQ(entrees(), (std::vector<std::string>{"calc.html", "calc.txt"}));
  }
}

// The lock files the run found held, at each try while it waited. The first signal must end the
// wait at once: a second try after the seam's SIGTERM would meet the signal's default action,
// which ends the test program.
std::vector<std::string> attentes;
// What the seam of the wait does besides: nothing, or send SIGTERM.
bool arreter_a_l_attente = true;

void noter_l_attente(const std::string& verrou) {
  attentes.push_back(fs::path(verrou).filename().string());
  if (arreter_a_l_attente) std::raise(SIGTERM);
}

// Holds the lock of the file `chemin` (made when missing) through an open file description of its
// own, as another run or program would: the descriptor, which lets it go when closed.
int tenir_verrou(const fs::path& chemin) {
  const int f = open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_GE(f, 0) << chemin;
  EXPECT_EQ(flock(f, LOCK_EX | LOCK_NB), 0) << chemin;
  return f;
}

// True when another holds the lock of the file `chemin` (which must exist).
bool tenu_ailleurs(const fs::path& chemin) {
  const int f = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return false;
  const bool tenu = flock(f, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(f);
  return tenu;
}

// Opens the error file, both notes and the drawing folder of calc in the test's folder, each
// with one line or drawing, as a run does.
void ouvrir_sorties_du_calcul(const fs::path& dossier) {
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.err"));
  ASSERT_TRUE(unite_ouvrir_remplacement(65, dossier / "calc.txt"));
  ASSERT_TRUE(unite_ouvrir_remplacement(66, dossier / "calc.html"));
  ASSERT_TRUE(unites_remplacer_dossier(dossier / "Svg_calc"));
  ASSERT_TRUE(unite_ouvrir_ecriture(67, dossier / "Svg_calc/S1_1.svg"));
  for (int unite : {64, 65, 66, 67}) unite_ecrire_ligne(unite, "nouvelle");
  unite_fermer(67);
}

// The outputs of one data file share one lock file, and a note that is a link to a file of the
// same folder takes that file's, in the same folder: the run takes each once and never waits
// for itself. Locks that others hold on the folder, the data file, an output, the drawing
// folder, or the lock file of another data file's outputs make no run wait: they are not the
// run's own objects. No lock file is left.
TEST_F(fichiers_provisoires_test, a_run_waits_neither_for_itself_nor_for_others_locks_on_its_files) {
  const signaux_du_run signaux;
  attentes.clear();
  arreter_a_l_attente = true;
  unites_fixer_crochet_attente(noter_l_attente);
  for (const char* nom : {"calc.vok", "vrai.txt", "calc.html", "calc.err", "Svg_calc/S1_1.svg"}) {
    fs::create_directories((dossier / nom).parent_path());
    std::ofstream(dossier / nom) << "ancienne\n";
  }
  fs::create_symlink("vrai.txt", dossier / "calc.txt");
  std::vector<int> autres;
  for (const char* nom : {"", "calc.vok", "calc.html", "Svg_calc", ".autre.vok-verrou"})
    autres.push_back(fs::is_directory(dossier / nom)
                         ? open((dossier / nom).c_str(), O_RDONLY | O_CLOEXEC)
                         : tenir_verrou(dossier / nom));
  for (const int f : autres) flock(f, LOCK_EX | LOCK_NB);
  ouvrir_sorties_du_calcul(dossier);
  unites_fermer_fichiers();
  for (const int f : autres) close(f);
  EXPECT_EQ(attentes, std::vector<std::string>{});
  EXPECT_EQ(arret_signal_recu(), 0);
  EXPECT_TRUE(fs::is_symlink(dossier / "calc.txt"));
  for (const char* nom : {"vrai.txt", "calc.html", "calc.err", "Svg_calc/S1_1.svg"})
    EXPECT_EQ(lire_tout(dossier / nom), "nouvelle\n") << nom;
  EXPECT_EQ(entrees(), (std::vector<std::string>{".autre.vok-verrou", "Svg_calc/", "calc.err",
                                                 "calc.html", "calc.txt", "calc.vok", "vrai.txt"}));
}

// The lock files of the outputs of calc in the folder `ici`, whose text note is a link into the
// folder `la`: one in each folder, ranked as every run ranks them (the identity of the folder,
// then the name).
struct verrou_range {
  fs::path chemin;
  std::tuple<dev_t, ino_t, std::string> rang;
};

std::array<verrou_range, 2> verrous_de_deux_dossiers(const fs::path& ici, const fs::path& la) {
  std::array<verrou_range, 2> v = {verrou_range{ici / ".calc.vok-verrou", {}},
                                   verrou_range{la / ".vrai.vok-verrou", {}}};
  for (verrou_range& r : v) {
    struct stat etat = {};
    stat(r.chemin.parent_path().c_str(), &etat);
    r.rang = {etat.st_dev, etat.st_ino, r.chemin.filename().string()};
  }
  return v;
}

// Whether the run held the other lock file when it began to wait for the one the test holds.
std::array<verrou_range, 2> verrous_ranges;
int verrou_de_l_essai = 0;
bool autre_tenu = false;

void voir_l_autre_verrou(const std::string& verrou) {
  const verrou_range& autre = verrous_ranges[static_cast<std::size_t>(1 - verrou_de_l_essai)];
  autre_tenu = fs::exists(autre.chemin) && tenu_ailleurs(autre.chemin);
  noter_l_attente(verrou);
}

// Another run holds one of the two lock files of the outputs, whose text note leads into another
// folder: the run waits for it, holding only the lock that comes before it in the order every
// run follows (not the order of its outputs: the folders are chosen so that the note's lock,
// met after the drawing folder's and the error file's, comes first), so that two runs never
// wait for each other; the first stop signal ends the wait, no output replaces its earlier one,
// and nothing of the run's is left but the other run's lock file.
TEST_F(fichiers_provisoires_test, a_run_waits_for_another_holding_only_the_locks_ranked_before) {
  const signaux_du_run signaux;
  for (const char* sous : {"p", "q"}) fs::create_directories(dossier / sous);
  struct stat p = {}, q = {};
  stat((dossier / "p").c_str(), &p);
  stat((dossier / "q").c_str(), &q);
  const bool p_avant = std::tie(p.st_dev, p.st_ino) < std::tie(q.st_dev, q.st_ino);
  const fs::path ici = dossier / (p_avant ? "q" : "p"), la = dossier / (p_avant ? "p" : "q");
  verrous_ranges = verrous_de_deux_dossiers(ici, la);
  ASSERT_LT(verrous_ranges[1].rang, verrous_ranges[0].rang);
  for (const int tenu : {0, 1}) {
    SCOPED_TRACE(verrous_ranges[static_cast<std::size_t>(tenu)].chemin);
    unites_reinitialiser();
    arret_noter_signal(0);
    arret_installer_signaux();
    for (const fs::path& nom :
         {la / "vrai.txt", ici / "calc.html", ici / "calc.err", ici / "Svg_calc/S1_1.svg"}) {
      fs::create_directories(nom.parent_path());
      std::ofstream(nom) << "ancienne\n";
    }
    fs::remove(ici / "calc.txt");
    fs::create_symlink(la / "vrai.txt", ici / "calc.txt");
    attentes.clear();
    arreter_a_l_attente = true;
    verrou_de_l_essai = tenu;
    autre_tenu = false;
    const verrou_range& attendu = verrous_ranges[static_cast<std::size_t>(tenu)];
    const verrou_range& autre = verrous_ranges[static_cast<std::size_t>(1 - tenu)];
    const int autre_run = tenir_verrou(attendu.chemin);
    unites_fixer_crochet_attente(voir_l_autre_verrou);
    ouvrir_sorties_du_calcul(ici);
    unites_fermer_fichiers();
    EXPECT_EQ(attentes, std::vector<std::string>{attendu.chemin.filename().string()});
    EXPECT_EQ(autre_tenu, autre.rang < attendu.rang);
    EXPECT_TRUE(unites_attente_arretee());
    EXPECT_EQ(arret_signal_recu(), SIGTERM);
    for (const fs::path& nom :
         {la / "vrai.txt", ici / "calc.html", ici / "calc.err", ici / "Svg_calc/S1_1.svg"})
      EXPECT_EQ(lire_tout(nom), "ancienne\n") << nom;
    // Only the other run's lock file is left.
    std::vector<std::string> ici_attendus = {"Svg_calc/", "calc.err", "calc.html", "calc.txt"};
    std::vector<std::string> la_attendus = {"vrai.txt"};
    std::vector<std::string>& sien = tenu == 0 ? ici_attendus : la_attendus;
    sien.insert(sien.begin(), attendu.chemin.filename().string());
    EXPECT_EQ(entrees(ici.filename()), ici_attendus);
    EXPECT_EQ(entrees(la.filename()), la_attendus);
    close(autre_run);
    fs::remove(attendu.chemin);
  }
}

// The lock file held by the test, then by a third run once the first has let it go.
int verrou_tenu = -1;
fs::path verrou_a_tenir;

// The run that held the lock file removes it and lets it go, as runs do once their outputs are
// in place, and a third run makes it again and holds it; then, at the run's second wait, the
// third run lets it go the same way.
void passer_le_verrou(const std::string&) {
  fs::remove(verrou_a_tenir);
  close(std::exchange(verrou_tenu, -1));
  if (attentes.size() == 1) verrou_tenu = tenir_verrou(verrou_a_tenir);
}

void noter_et_passer(const std::string& verrou) {
  noter_l_attente(verrou);
  passer_le_verrou(verrou);
}

// A lock file that its holder removes once done is no lock any more: a run that was waiting on
// it and then takes it finds it gone, and waits for the file of that name, which a third run
// holds, before it puts its outputs in place; then removes it, as every run does.
TEST_F(fichiers_provisoires_test, a_lock_file_removed_by_its_holder_is_taken_again_by_its_name) {
  for (const char* nom : {"calc.txt", "calc.html", "calc.err", "Svg_calc/S1_1.svg"}) {
    fs::create_directories((dossier / nom).parent_path());
    std::ofstream(dossier / nom) << "ancienne\n";
  }
  attentes.clear();
  arreter_a_l_attente = false;
  verrou_a_tenir = dossier / ".calc.vok-verrou";
  verrou_tenu = tenir_verrou(verrou_a_tenir);
  unites_fixer_crochet_attente(noter_et_passer);
  ouvrir_sorties_du_calcul(dossier);
  unites_fermer_fichiers();
  EXPECT_EQ(attentes, (std::vector<std::string>{".calc.vok-verrou", ".calc.vok-verrou"}));
  EXPECT_EQ(verrou_tenu, -1);
  EXPECT_FALSE(unites_attente_arretee());
  for (const char* nom : {"calc.txt", "calc.html", "calc.err", "Svg_calc/S1_1.svg"})
    EXPECT_EQ(lire_tout(dossier / nom), "nouvelle\n") << nom;
  EXPECT_EQ(entrees(), (std::vector<std::string>{"Svg_calc/", "calc.err", "calc.html", "calc.txt"}));
}

// What the run held when its first output was put in place: the lock of each lock file of calc,
// and the mode the second one was made with.
struct verrous_vus {
  bool premier = false;
  bool second = false;
  mode_t mode_second = 0;
  bool vus = false;
};
verrous_vus vus_au_placement;
fs::path dossier_des_verrous;

void voir_les_verrous() {
  if (vus_au_placement.vus) return;
  vus_au_placement.vus = true;
  const fs::path premier = dossier_des_verrous / ".calc.vok-verrou";
  const fs::path second = dossier_des_verrous / ".calc.vok-verrou-bis";
  struct stat etat = {};
  vus_au_placement.premier =
      lstat(premier.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) && tenu_ailleurs(premier);
  vus_au_placement.second = lstat(second.c_str(), &etat) == 0 && tenu_ailleurs(second);
  vus_au_placement.mode_second = etat.st_mode & 07777;
}

// The entry `chemin` as the test sees it: its kind, mode, time of change and content (a
// folder's names, a link's target).
std::string decrire(const fs::path& chemin) {
  struct stat etat = {};
  if (lstat(chemin.c_str(), &etat) != 0) return "absent";
  std::string d = std::to_string(etat.st_mode) + " " + std::to_string(etat.st_mtim.tv_sec) + "." +
                  std::to_string(etat.st_mtim.tv_nsec) + " ";
  if (S_ISLNK(etat.st_mode)) return d + fs::read_symlink(chemin).string();
  if (!S_ISDIR(etat.st_mode)) return d + lire_tout(chemin);
  for (const auto& e : fs::directory_iterator(chemin)) d += e.path().filename().string() + ";";
  return d;
}

// Whatever stands under the name of the lock file of calc, the run keeps apart from another run
// of calc through a lock file it holds, readable by every user whatever the umask (mode 644 under
// umask 077), and puts its outputs in place. A file there is locked as it is: removed once done
// when it is an empty one that a run of the program made (a killed run's), never when it is a
// user's, written or empty, which stays byte for byte. A folder, a symbolic link (to a file of
// the user's, or to nothing) stay as they were, the link's target untouched and nothing made
// through it. Nothing of the run's is left.
TEST_F(fichiers_provisoires_test, whatever_takes_the_lock_files_name_the_run_is_protected_and_keeps_it) {
  const fs::path verrou = dossier / ".calc.vok-verrou";
  const fs::path cible = dossier.string() + "_cible";
  const struct {
    const char* cas;
    std::function<void()> faire;
    bool garde;  // the entry stays as it was
  } cas[] = {
      {"nothing", [] {}, false},
      {"a user's notes", [&] { std::ofstream(verrou) << "my notes"; }, true},
      {"a user's empty file", [&] { std::ofstream{verrou}; }, true},
      {"a killed run's lock file",
       [&] {
         bool cree = false;
         EXPECT_TRUE(ouvrir_verrou(verrou.string(), cree).valide());
       },
       false},
      {"a folder", [&] { faire(".calc.vok-verrou/", {"S1_1.svg"}); }, true},
      {"a link to a user's file", [&] { fs::create_symlink(cible, verrou); }, true},
      {"a link to nothing", [&] { fs::create_symlink(dossier / "rien", verrou); }, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    unites_reinitialiser();
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    std::ofstream(cible) << "au user";
    c.faire();
    const std::string avant = decrire(verrou), cible_avant = decrire(cible);
    vus_au_placement = {};
    dossier_des_verrous = dossier;
    unites_fixer_crochet_placement(voir_les_verrous);
    const mode_t masque = umask(077);
    ouvrir_sorties_du_calcul(dossier);
    unites_fermer_fichiers();
    umask(masque);
    EXPECT_TRUE(vus_au_placement.second);
    EXPECT_EQ(vus_au_placement.mode_second, 0644u);
    EXPECT_EQ(vus_au_placement.premier, fs::is_regular_file(fs::symlink_status(verrou)) ||
                                            !fs::exists(fs::symlink_status(verrou)));
    EXPECT_EQ(unites_sans_verrou().size(), 0u);
    for (const char* nom : {"calc.txt", "calc.html", "calc.err", "Svg_calc/S1_1.svg"})
      EXPECT_EQ(lire_tout(dossier / nom), "nouvelle\n") << nom;
    EXPECT_EQ(decrire(verrou), c.garde ? avant : "absent");
    EXPECT_EQ(decrire(cible), cible_avant);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dossier / "rien")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dossier / ".calc.vok-verrou-bis")));
  }
  fs::remove(cible);
}

// The holder of the lock file removes it, once done, between the run's refused creation of it
// and its open: the run makes it again and holds it while it puts its outputs in place, then
// removes it, as its own.
void retirer_comme_son_detenteur(const std::string& verrou) {
  fs::remove(verrou);
  unites_fixer_crochet_verrou_existant(nullptr);
}

TEST_F(fichiers_provisoires_test, a_lock_file_gone_between_two_opens_is_made_again_and_held) {
  const fs::path verrou = dossier / ".calc.vok-verrou";
  std::ofstream{verrou};
  vus_au_placement = {};
  dossier_des_verrous = dossier;
  unites_fixer_crochet_placement(voir_les_verrous);
  unites_fixer_crochet_verrou_existant(retirer_comme_son_detenteur);
  ouvrir_sorties_du_calcul(dossier);
  unites_fermer_fichiers();
  EXPECT_TRUE(vus_au_placement.premier);
  EXPECT_TRUE(vus_au_placement.second);
  EXPECT_EQ(unites_sans_verrou().size(), 0u);
  EXPECT_EQ(lire_tout(dossier / "calc.txt"), "nouvelle\n");
  EXPECT_EQ(entrees(), (std::vector<std::string>{"Svg_calc/", "calc.err", "calc.html", "calc.txt"}));
}

// Where neither lock file of calc can be used (a folder under the first name, a symbolic link
// under the second), the run puts its outputs in place unprotected and keeps the fact with both
// names and reasons, for standard error; both entries stay as they were.
TEST_F(fichiers_provisoires_test, where_neither_lock_file_can_be_used_the_run_says_it_is_unprotected) {
  faire(".calc.vok-verrou/");
  fs::create_symlink("calc.txt", dossier / ".calc.vok-verrou-bis");
  ouvrir_sorties_du_calcul(dossier);
  unites_fermer_fichiers();
  ASSERT_EQ(unites_sans_verrou().size(), 1u);
  const sortie_sans_verrou& s = unites_sans_verrou()[0];
  EXPECT_EQ(s.verrou, (dossier / ".calc.vok-verrou").string());
  EXPECT_EQ(s.code, EISDIR);
  EXPECT_EQ(s.verrou_bis, (dossier / ".calc.vok-verrou-bis").string());
  EXPECT_EQ(s.code_bis, ELOOP);
  const std::string d = dossier.string() + "/";
  EXPECT_EQ(unite_texte_sans_verrou(s),
            "ATTENTION : sorties mises en place sans protection contre un autre calcul du meme "
            "fichier de donnees : verrou " +
                d +
                ".calc.vok-verrou inutilisable (un dossier porte ce "
                "nom), verrou " +
                d + ".calc.vok-verrou-bis inutilisable (un lien symbolique porte ce nom)");
  EXPECT_EQ(lire_tout(dossier / "calc.txt"), "nouvelle\n");
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dossier / ".calc.vok-verrou")));
  EXPECT_EQ(fs::read_symlink(dossier / ".calc.vok-verrou-bis"), "calc.txt");
}

// An entry moved never replaces one that stands under the new name, whichever way it is moved:
// the rename that replaces nothing, else (a file system without it) a file linked to its new
// name and unlinked from its old one, else renamed onto an empty entry made for it. Free, the
// entry is under its new name only, whole; taken (by a file, or by an empty folder, which a
// plain rename of a folder would replace), both stay as they were.
TEST_F(fichiers_provisoires_test, an_entry_moved_any_way_never_replaces_one_standing_there) {
  const struct {
    const char* cas;
    int exclusif;
    int lien;
  } cas[] = {{"renamed without replacing", 0, 0},
             {"linked then unlinked", EINVAL, 0},
             {"renamed onto an empty entry", EINVAL, EPERM},
             {"renamed onto an empty entry, no rename without replacing", ENOSYS, EPERM}};
  for (const auto& c : cas) {
    for (const bool repertoire : {false, true}) {
      SCOPED_TRACE(std::string(c.cas) + (repertoire ? " folder" : " file"));
      unites_reinitialiser();
      fs::remove_all(dossier);
      fs::create_directories(dossier);
      const std::string de = (dossier / ".calc.txt.vok-provisoire-aaaaaa").string();
      const auto creer = [repertoire](const std::string& chemin, const char* texte) {
        ecrire_entree_deplacee(repertoire, chemin, texte);
      };
      const auto lire = [repertoire](const std::string& chemin) {
        return lire_entree_deplacee(repertoire, chemin);
      };
      unites_simuler_panne(panne_simulee::sans_ecraser, "aaaaaa", c.exclusif);
      unites_simuler_panne(panne_simulee::lien_sans_ecraser, "aaaaaa", c.lien);
      creer(de, "ancienne");
      const std::string libre = (dossier / "garde").string();
      ASSERT_TRUE(deplacer_sans_ecraser(de, libre)) << std::strerror(errno);
      EXPECT_EQ(lire(libre), "ancienne");
      EXPECT_FALSE(fs::exists(fs::symlink_status(de)));
      for (const bool dossier_pris : {false, true}) {
        creer(de, "ancienne");
        const std::string pris = (dossier / (dossier_pris ? "pris_dossier" : "pris")).string();
        if (dossier_pris)
          fs::create_directory(pris);
        else
          std::ofstream(pris) << "au user";
        errno = 0;
        EXPECT_FALSE(deplacer_sans_ecraser(de, pris));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(lire(de), "ancienne");
        if (dossier_pris)
          EXPECT_TRUE(fs::is_empty(pris));
        else
          EXPECT_EQ(lire_tout(pris), "au user");
      }
    }
  }
}

// An earlier output kept under a visible name goes there by a rename, else by links, else by a
// copy, and never over an entry that stands under that name: a file or a folder of the user's
// there stays as it was, and so does the earlier output, under its own name.
TEST_F(fichiers_provisoires_test, an_earlier_output_is_kept_under_a_visible_name_never_over_another) {
  const struct {
    const char* cas;
    pannes_garde pannes;
  } cas[] = {{"renamed", {}}, {"linked", {EXDEV, 0}}, {"copied", {EXDEV, EXDEV}}};
  for (const auto& c : cas) {
    for (const bool repertoire : {false, true}) {
      SCOPED_TRACE(std::string(c.cas) + (repertoire ? " folder" : " file"));
      fs::remove_all(dossier);
      fs::create_directories(dossier);
      const std::string ancien =
          repertoire ? ".Svg_calc.vok-provisoire-a1b2c3/" : ".calc.txt.vok-provisoire-a1b2c3";
      faire(ancien, {"S1_1.svg"});
      const fs::path source =
          repertoire ? dossier / ".Svg_calc.vok-provisoire-a1b2c3" : dossier / ancien;
      // Free: kept there, the earlier one gone from its hidden name.
      EXPECT_TRUE(garder_sous_nom_visible(source.string(), (dossier / "garde").string(), c.pannes));
      EXPECT_FALSE(fs::exists(source));
      EXPECT_EQ(lire_tout(dossier / (repertoire ? "garde/S1_1.svg" : "garde")),
                repertoire ? "<svg/>" : "a moi");
      // Taken: by a file of the user's, or by a folder of the user's (empty: a rename would take it).
      for (const bool dossier_pris : {false, true}) {
        faire(ancien, {"S1_1.svg"});
        fs::remove_all(dossier / "pris");
        if (dossier_pris)
          fs::create_directory(dossier / "pris");
        else
          std::ofstream(dossier / "pris") << "au user";
        errno = 0;
        EXPECT_FALSE(garder_sous_nom_visible(source.string(), (dossier / "pris").string(), c.pannes));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_TRUE(fs::exists(source));
        if (dossier_pris) {
          EXPECT_TRUE(fs::is_empty(dossier / "pris"));
        } else {
          EXPECT_EQ(lire_tout(dossier / "pris"), "au user");
        }
      }
    }
  }
}

// Where the file system cannot exchange two entries, the earlier output goes aside under a
// provisional name, and the new one goes back aside when the earlier one is put back: a name
// drawn or held that another entry already takes (another run's provisional entry of the same
// draw) is passed over for another, never written over, for files and folders alike.
int tirages_nom_pris = 0;

// The first name drawn is ".<name>.vok-provisoire-aaaaaa" beside the output, the next ones
// are drawn as usual.
std::string nom_tire_deja_pris(const std::string& fichier) {
  const std::size_t debut = debut_nom(fichier);
  return tirages_nom_pris++ == 0 ? fichier.substr(0, debut) + "." + fichier.substr(debut) +
                                       std::string(marque_provisoire) + "aaaaaa"
                                 : std::string();
}

TEST_F(fichiers_provisoires_test, a_name_drawn_or_held_that_another_entry_takes_is_never_written_over) {
  for (const bool repertoire : {false, true}) {
    SCOPED_TRACE(repertoire ? "folder" : "file");
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const std::string sortie = repertoire ? "Svg_calc" : "calc.txt";
    const std::string place = (dossier / sortie).string();
    const std::string nouveau = (dossier / ("." + sortie + ".vok-provisoire-nnnnnn")).string();
    const std::string pris = (dossier / ("." + sortie + ".vok-provisoire-aaaaaa")).string();
    const auto ecrire = [repertoire](const std::string& chemin, const char* texte) {
      ecrire_entree_deplacee(repertoire, chemin, texte);
    };
    const auto lire = [repertoire](const std::string& chemin) {
      return lire_entree_deplacee(repertoire, chemin);
    };
    ecrire(place, "ancien");
    ecrire(nouveau, "nouveau");
    ecrire(pris, "autre run");
    // The exchange refused: the earlier one's first provisional name is the one taken.
    tirages_nom_pris = 0;
    unites_fixer_crochet_nom_provisoire(nom_tire_deja_pris);
    std::string ancien;
    ASSERT_TRUE(echanger_entrees(nouveau, place, ancien, EINVAL, 0, 0));
    unites_fixer_crochet_nom_provisoire(nullptr);
    EXPECT_EQ(lire(pris), "autre run");
    EXPECT_NE(ancien, pris);
    EXPECT_EQ(lire(place), "nouveau");
    EXPECT_EQ(lire(ancien), "ancien");
    // Put back: the new one's own provisional name has been taken again meanwhile.
    ecrire(nouveau, "autre run");
    ASSERT_TRUE(retablir_entree(nouveau, place, ancien, EINVAL, 0));
    EXPECT_EQ(lire(nouveau), "autre run");
    EXPECT_EQ(lire(place), "ancien");
    EXPECT_FALSE(fs::exists(ancien));
  }
}

// An earlier drawing folder looked through when the process has no descriptor left gives that
// reason (EMFILE), never a refusal of the folder: EACCES would have it kept and written into, one
// drawing after another failing, and the earlier drawings removed.
TEST_F(fichiers_provisoires_test, a_folder_looked_through_short_of_descriptors_gives_that_reason) {
  faire("Svg_calc/", {"S1_1.svg", "sous/"});
  struct stat etat = {};
  ASSERT_EQ(stat((dossier / "Svg_calc").c_str(), &etat), 0);
  EXPECT_EQ(arbre_amovible((dossier / "Svg_calc").string(), etat.st_dev), 0);
  rlimit avant = {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &avant), 0);
  const int libre = dup(0);  // the lowest free descriptor: with the limit there, no open succeeds
  ASSERT_GE(libre, 0);
  close(libre);
  rlimit serre = avant;
  serre.rlim_cur = static_cast<rlim_t>(libre);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &serre), 0);
  const int code = arbre_amovible((dossier / "Svg_calc").string(), etat.st_dev);
  setrlimit(RLIMIT_NOFILE, &avant);
  EXPECT_EQ(code, EMFILE);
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

// The lock files of an output: hidden, beside it, the data file's name and the marks, within 255
// bytes however long that name; the second named after the first.
TEST_F(fichiers_provisoires_test, the_lock_files_carry_the_marks_and_stay_within_255_bytes) {
  EXPECT_EQ(chemin_verrou("etude/calc.txt"), "etude/.calc.vok-verrou");
  EXPECT_EQ(chemin_verrou("etude/Svg_calc"), "etude/.calc.vok-verrou");
  EXPECT_EQ(chemin_verrou_bis("etude/.calc.vok-verrou"), "etude/.calc.vok-verrou-bis");
  const std::string premier = chemin_verrou("etude/" + std::string(250, 'n') + ".html");
  const std::string second = chemin_verrou_bis(premier);
  for (const std::string& verrou : {premier, second}) {
    EXPECT_TRUE(verrou.starts_with("etude/.nnnn")) << verrou;
    EXPECT_LE(verrou.size() - 6, 255u) << verrou;
  }
  EXPECT_TRUE(premier.ends_with(".vok-verrou"));
  EXPECT_TRUE(second.ends_with(".vok-verrou-bis"));
  EXPECT_EQ(second.size() - 6, 255u);
}

}  // namespace
