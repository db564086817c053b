// Two runs of one data file that meet: a run stopped midway (a signal, a command error) while
// another puts its outputs in place, and a run of another user who cannot open the lock file
// that the first run holds. The first run is made in-process, so that the second can be started
// at a chosen moment of it; the second is the real program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "../../fuzz/execution_fuzz.h"
#include "base/arret.h"
#include "base/unites.h"
#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The title of the example's notes, and the one a user gives it before a second run.
const std::string titre_premier = "Sections en T et profil compose";
const std::string titre_second = "Second calcul du meme fichier";

class calculs_simultanes : public execution_signaux_rendus {
 protected:
  // Runs `donnees` as calc.vok in-process, the handler of the stop signals installed, its
  // console calling `action` once `repere` is written on it; standard error captured in
  // `erreur_standard`, the status returned. `preparer` as for `executer_vok_en_memoire`.
  int executer(const std::string& donnees, const std::string& repere, std::function<void()> action,
               std::string& erreur_standard, const std::function<void()>& preparer = {}) const {
    const fs::path capture = dossier.parent_path() / "erreur_en_memoire.txt";
    std::fflush(stderr);
    const int sauvegarde = dup(STDERR_FILENO);
    const int f = open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    dup2(f, STDERR_FILENO);
    close(f);
    console_a_repere tampon(repere, std::move(action));
    std::ostream console(&tampon);
    arret_installer_signaux();
    const int statut = executer_vok_en_memoire(donnees, dossier, "calc.vok", console,
                                               dossier_programme_vok(), preparer);
    std::fflush(stderr);
    dup2(sauvegarde, STDERR_FILENO);
    close(sauvegarde);
    erreur_standard = lire_fichier(capture);
    return statut;
  }

  // Saves `donnees` as calc.vok by a new file renamed onto it, as an editor saves: a run
  // reading the earlier file reads it to its end.
  void enregistrer_donnees(const std::string& donnees) const {
    ecrire("calc.vok.nouveau", donnees);
    fs::rename(dossier / "calc.vok.nouveau", dossier / "calc.vok");
  }

  // Every output of calc with its content: the error file, both notes, each drawing.
  std::map<std::string, std::string> sorties() const {
    std::map<std::string, std::string> r;
    for (const char* nom : {"calc.txt", "calc.html", "calc.err"}) r[nom] = lire(nom);
    if (existe("Svg_calc"))
      for (const std::string& nom : contenu_dossier("Svg_calc"))
        r["Svg_calc/" + nom] = lire("Svg_calc/" + nom);
    return r;
  }

  // The hidden entries of the run folder: provisional ones or lock files left.
  std::vector<std::string> caches() const {
    std::vector<std::string> r;
    for (const std::string& nom : contenu_dossier())
      if (nom.starts_with(".")) r.push_back(nom);
    return r;
  }
};

// The example with its title changed to `titre`.
std::string exemple_titre(const std::string& titre) {
  std::string donnees = lire_fichier(dossier_source() / "examples/section.vok");
  const std::size_t p = donnees.find(titre_premier);
  if (p != std::string::npos) donnees.replace(p, titre_premier.size(), titre);
  return donnees;
}

// A run stopped midway (by SIGTERM, or by a command error further on in its data file) while a
// second run of the same data file, saved again with another title, ends with status 0: the
// first puts nothing in place, the second's outputs stay byte for byte, and the first says why
// on standard error. A first run that ends normally puts its outputs in place over the
// second's: the last to finish wins.
TEST_F(calculs_simultanes, an_incomplete_run_leaves_the_outputs_another_run_put_in_place_since) {
  const std::string exemple = exemple_titre(titre_premier);
  const std::string avec_erreur = [&exemple] {
    std::string d = exemple;
    d.insert(d.find("EDIT SECT TOUT"), "ZZZZ\n");
    return d;
  }();
  const std::string supplante =
      " : ses sorties ne sont pas mises en place, un autre calcul du meme fichier de donnees a mis "
      "les siennes en place depuis son debut ; elles restent telles quelles\n";
  const struct {
    const char* cas;
    std::string donnees;
    int signal;
    int statut;
    std::string erreur_standard;
  } cas[] = {
      {"interrupted", exemple, SIGTERM, 128 + SIGTERM,
       "ERREUR : calcul incomplet (interrompu par le signal SIGTERM)" + supplante},
      {"command error", avec_erreur, 0, 1,
       "ERREUR : calcul incomplet (arrete sur une erreur)" + supplante},
      {"complete", exemple, 0, 0, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    ASSERT_EQ(lancer_donnees(exemple).statut, 0);  // earlier outputs
    std::map<std::string, std::string> du_second;
    int statut_second = -1;
    const int signal = c.signal;
    const auto second_calcul = [&] {
      enregistrer_donnees(exemple_titre(titre_second));
      statut_second = lancer({"calc.vok"}).statut;
      du_second = sorties();
      if (signal != 0) std::raise(signal);
    };
    std::string erreur_standard;
    const int statut = executer(c.donnees, "FIN_MATE", second_calcul, erreur_standard);
    EXPECT_EQ(statut_second, 0);
    EXPECT_NE(du_second["calc.txt"].find(titre_second), std::string::npos);
    EXPECT_EQ(statut, c.statut);
    EXPECT_EQ(erreur_standard, c.erreur_standard);
    const std::map<std::string, std::string> finales = sorties();
    if (c.statut != 0) {
      EXPECT_TRUE(finales == du_second);
    } else {
      EXPECT_NE(finales.at("calc.txt").find(titre_premier), std::string::npos);
      EXPECT_EQ(finales.at("calc.html").find(titre_second), std::string::npos);
    }
    EXPECT_EQ(caches(), std::vector<std::string>{});
    arret_noter_signal(0);
  }
}

// What the test knows of the second run, started while the first puts its outputs in place.
struct second_run {
  pid_t pid = -1;
  bool a_attendu = false;   // it said on standard error that it waits
  bool fini_avant = false;  // it ended while the first held its locks
};
second_run second;
fs::path dossier_second, erreur_second;
bool second_comme_nobody = false;

// Starts vok on calc.vok in `dossier_second`, as the user nobody when `second_comme_nobody`,
// standard error to `erreur_second`, its stop signals let through (the first run holds them back
// where it starts it).
pid_t lancer_second() {
  std::vector<std::string> mots = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                   "--clear-groups"};
  if (!second_comme_nobody) mots.clear();
  mots.push_back(programme_vok().string());
  mots.push_back("calc.vok");
  std::vector<char*> argv;
  for (std::string& m : mots) argv.push_back(m.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dossier_second.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, erreur_second.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0666);
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  sigset_t vide;
  sigemptyset(&vide);
  posix_spawnattr_setsigmask(&attributs, &vide);
  posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributs, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributs);
  return pid;
}

// The seam of the first run, called once its first output is in place (its locks held): the
// second run is started then, and watched until it says that it waits or ends (10 s at most).
void lancer_le_second() {
  if (second.pid >= 0) return;
  second.pid = lancer_second();
  for (int i = 0; i < 1000 && second.pid > 0; ++i) {
    if (lire_fichier(erreur_second).find("ce calcul attend") != std::string::npos) {
      second.a_attendu = true;
      return;
    }
    int etat = 0;
    if (waitpid(second.pid, &etat, WNOHANG) == second.pid) {
      second.fini_avant = true;
      second.pid = 0;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The name of the lock file of calc is taken by what is not a lock file the second run can use:
// a folder, a symbolic link (to a file of the user's), or a file that another user made under
// umask 077 (mode 600), which a run of the user nobody cannot open. The first run is stopped
// while it puts its outputs in place (the data file saved again meanwhile with another title)
// and a second run of calc starts: it keeps apart from the first all the same, through the
// second lock file, which every run takes and the first made readable by every user, so it
// waits until the first has put its outputs in place, then puts its own, and ends 0: every
// output is the second run's. What took the name stays as it was, the link's target untouched.
TEST_F(calculs_simultanes, a_lock_files_name_taken_by_what_no_run_can_use_still_keeps_two_runs_apart) {
  const fs::path verrou = dossier / ".calc.vok-verrou";
  const fs::path cible = dossier.parent_path() / "a_moi.txt";
  const struct {
    const char* cas;
    std::function<void()> faire;
    bool nobody;
  } cas[] = {
      {"a folder", [&] { fs::create_directory(verrou); }, false},
      {"a symbolic link", [&] { fs::create_symlink(cible, verrou); }, false},
      {"another user's mode-600 file",
       [&] {
         const mode_t avant = umask(077);
         const int f = open(verrou.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
         umask(avant);
         ASSERT_GE(f, 0);
         close(f);
       },
       true},
  };
  const std::string exemple = exemple_titre(titre_premier);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    if (c.nobody && (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0)) {
      std::printf("skipped: %s needs the super-user and /usr/bin/setpriv, to run as nobody\n", c.cas);
      continue;
    }
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    ASSERT_EQ(lancer_donnees(exemple).statut, 0);
    if (c.nobody) {
      // The folder and the earlier outputs writable by nobody, whose modes the runs keep.
      fs::permissions(dossier.parent_path(),
                      fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      for (const auto& e : fs::recursive_directory_iterator(dossier))
        fs::permissions(e.path(), e.is_directory() ? fs::perms::all : fs::perms(0666));
      fs::permissions(dossier, fs::perms::all);
    }
    std::ofstream(cible) << "a moi";
    c.faire();
    struct stat avant = {}, cible_avant = {};
    ASSERT_EQ(lstat(verrou.c_str(), &avant), 0);
    ASSERT_EQ(stat(cible.c_str(), &cible_avant), 0);
    dossier_second = dossier;
    erreur_second = dossier.parent_path() / "erreur_second.txt";
    second_comme_nobody = c.nobody;
    second = {};
    std::string erreur_premier;
    const int statut = executer(
        exemple, "FIN_MATE", [this] { enregistrer_donnees(exemple_titre(titre_second)); },
        erreur_premier, [] { unites_fixer_crochet_placement(lancer_le_second); });
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(erreur_premier, "");
    ASSERT_GT(second.pid, 0) << "the second run ended while the first held its locks: "
                             << lire_fichier(erreur_second);
    int etat = 0;
    ASSERT_EQ(waitpid(second.pid, &etat, 0), second.pid);
    EXPECT_TRUE(second.a_attendu);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << etat;
    EXPECT_EQ(lire_fichier(erreur_second),
              "ATTENTION : un autre calcul met ses sorties en place (verrou .calc.vok-verrou-bis) : "
              "ce calcul attend qu'il ait fini ; un signal SIGINT, SIGTERM ou SIGHUP l'arrete sans "
              "rien remplacer\n");
    // Every output the second run's: its notes, and what it alone writes in the error file.
    for (const char* note : {"calc.txt", "calc.html"})
      EXPECT_NE(lire(note).find(titre_second), std::string::npos) << note;
    EXPECT_EQ(lire("calc.txt").find(titre_premier), std::string::npos);
    struct stat apres = {}, cible_apres = {};
    ASSERT_EQ(lstat(verrou.c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(apres.st_mode, avant.st_mode);
    EXPECT_EQ(apres.st_uid, avant.st_uid);
    ASSERT_EQ(stat(cible.c_str(), &cible_apres), 0);
    EXPECT_EQ(cible_apres.st_mtim.tv_nsec, cible_avant.st_mtim.tv_nsec);
    EXPECT_EQ(lire_fichier(cible), "a moi");
    EXPECT_EQ(caches(), std::vector<std::string>{".calc.vok-verrou"});
  }
}

}  // namespace
