#pragma once
// Test helpers of the drawing tests: run a program without a shell, check that a
// document is well-formed XML with xmllint.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace outil_xml {

/// Runs `arguments` (the program first, looked up in PATH) without a shell, its outputs
/// sent to `journal`; returns its exit status, or -1 when it could not be started.
inline int executer(const std::vector<std::string>& arguments, const std::filesystem::path& journal) {
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int erreur = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) return -1;
  int statut = 0;
  if (waitpid(pid, &statut, 0) != pid) return -1;
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

/// True when the file `fichier` is well-formed XML for xmllint; its messages, when it
/// is not, are left in `fichier` + ".xmllint".
inline bool fichier_bien_forme(const std::filesystem::path& fichier) {
  return executer({"xmllint", "--noout", fichier.string()}, fichier.string() + ".xmllint") == 0;
}

/// True when `contenu` is well-formed XML for xmllint.
inline bool bien_forme(const std::string& contenu, const std::string& nom) {
  const auto fichier = std::filesystem::temp_directory_path() / ("vok_xml_" + nom + "_" + std::to_string(getpid()) + ".svg");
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

}  // namespace outil_xml
