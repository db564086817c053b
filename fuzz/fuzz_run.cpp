// Fuzz target: the bytes as a whole data file, run in-process through main()'s own path
// (start-up, command loop, end of run), its output files in a temporary folder, the fatal
// stop caught as main() catches it. Standard output is dropped.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "execution_fuzz.h"

namespace {

std::filesystem::path& dossier_run() {
  static std::filesystem::path dossier;
  return dossier;
}

void supprimer_dossier_run() {
  std::error_code ignoree;
  std::filesystem::remove_all(dossier_run(), ignoree);
}

// The run folder is in memory when the system offers it: every input writes four files and
// recreates a drawing folder, which on a disk costs more than the run itself.
std::filesystem::path dossier_temporaire() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string modele = (dossier_temporaire() / "vok_fuzz_XXXXXX").string();
  if (!mkdtemp(modele.data())) abort();
  dossier_run() = modele;
  atexit(supprimer_dossier_run);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* octets, std::size_t taille) {
  std::ostream console(nullptr);  // every write fails silently: nothing is kept
  executer_vok_en_memoire(std::string_view(reinterpret_cast<const char*>(octets), taille), dossier_run(),
                          "fuzz.vok", console);
  return 0;
}
