#pragma once
// Test helpers of the drawing tests: run a program without a shell, check that a
// document is well-formed XML with xmllint.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace outil_xml {

/// Starts `arguments` (the program first, looked up in PATH) without a shell, its outputs
/// sent to `journal`, in a process group of its own (whose id is its pid) when
/// `nouveau_groupe`; returns its pid, or -1 when it could not be started.
inline pid_t lancer(const std::vector<std::string>& arguments, const std::filesystem::path& journal,
                    bool nouveau_groupe) {
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  if (nouveau_groupe) {
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributs, 0);
  }
  pid_t pid = 0;
  const int erreur = posix_spawnp(&pid, argv[0], &actions, &attributs, argv.data(), environ);
  posix_spawnattr_destroy(&attributs);
  posix_spawn_file_actions_destroy(&actions);
  return erreur == 0 ? pid : -1;
}

/// The exit status in the wait status `statut`, -1 when the process did not exit.
inline int statut_sortie(int statut) { return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1; }

/// Runs `arguments` (the program first, looked up in PATH) without a shell, its outputs
/// sent to `journal`; returns its exit status, or -1 when it could not be started.
inline int executer(const std::vector<std::string>& arguments, const std::filesystem::path& journal) {
  const pid_t pid = lancer(arguments, journal, false);
  if (pid < 0) return -1;
  int statut = 0;
  if (waitpid(pid, &statut, 0) != pid) return -1;
  return statut_sortie(statut);
}

/// Runs `arguments` like `executer`, but returns only once every process of its group
/// has ended: the program and the helper processes it leaves running when it exits (a
/// browser's, which go on writing to its profile folder for a while). Those still
/// running after `delai` are killed. Returns the program's exit status, or -1 when it
/// could not be started or did not exit.
inline int executer_avec_descendants(const std::vector<std::string>& arguments,
                                     const std::filesystem::path& journal,
                                     std::chrono::seconds delai = std::chrono::seconds(60)) {
  // The orphaned descendants are handed to this process instead of to init, so that
  // they can be waited for here.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const pid_t groupe = lancer(arguments, journal, true);
  if (groupe < 0) return -1;
  const auto limite = std::chrono::steady_clock::now() + delai;
  bool tues = false;
  int statut_programme = -1;
  for (;;) {
    int statut = 0;
    const pid_t fini = waitpid(-groupe, &statut, tues ? 0 : WNOHANG);
    if (fini == groupe) {
      statut_programme = statut_sortie(statut);
    } else if (fini == 0) {
      if (std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      } else {
        kill(-groupe, SIGKILL);
        tues = true;
      }
    } else if (fini < 0 && errno != EINTR) {
      return statut_programme;  // ECHILD: no process of the group is left
    }
  }
}

/// True when the file `fichier` is well-formed XML for xmllint; its messages, when it
/// is not, are left in `fichier` + ".xmllint".
inline bool fichier_bien_forme(const std::filesystem::path& fichier) {
  return executer({"xmllint", "--noout", fichier.string()}, fichier.string() + ".xmllint") == 0;
}

/// True when `contenu` is well-formed XML for xmllint.
inline bool bien_forme(const std::string& contenu, const std::string& nom) {
  const auto fichier = std::filesystem::temp_directory_path() /
                       ("vok_xml_" + nom + "_" + std::to_string(getpid()) + ".svg");
  {
    std::ofstream f(fichier, std::ios::binary);
    f << contenu;
  }
  const bool ok = fichier_bien_forme(fichier);
  if (ok) {
    std::filesystem::remove(fichier);
    std::filesystem::remove(fichier.string() + ".xmllint");
  }
  return ok;
}

/// Runs headless Chromium on `page` with `options` after the common ones, its profile in
/// `dossier`/profil; its outputs go to `journal`. Returns its exit status, -1 when it is
/// missing, once Chromium and every helper process it started have ended, so that none
/// still writes to the profile folder when the test removes it.
inline int chromium(const std::filesystem::path& dossier, const std::filesystem::path& page,
                    const std::vector<std::string>& options, const std::filesystem::path& journal) {
  std::vector<std::string> arguments = {"chromium",
                                        "--headless",
                                        "--no-sandbox",
                                        "--disable-gpu",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--no-first-run",
                                        "--user-data-dir=" + (dossier / "profil").string(),
                                        "--virtual-time-budget=5000"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("file://" + page.string());
  return executer_avec_descendants(arguments, journal);
}

}  // namespace outil_xml
