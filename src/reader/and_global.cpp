#include "reader/and_global.h"

#include <memory>

#include "reader/and_pompe.h"

and_stockage_files::and_stockage_files()
    : types(and_nb_total_termes_files + 1),
      entiers(and_nb_total_termes_files + 1),
      reels(and_nb_total_termes_files + 1),
      chaines(and_lg_totale_files_chaines + 1, ' ') {}

namespace {

std::unique_ptr<and_global_etat>& etat() {
  static std::unique_ptr<and_global_etat> e = std::make_unique<and_global_etat>();
  return e;
}

}  // namespace

and_global_etat& and_global() { return *etat(); }

void and_global_reinitialiser() {
  // Copied over the current state rather than built anew, so that its buffers (megabytes
  // of queue storage, two thousand variable names) are reused by a process that runs
  // many data files.
  static const and_global_etat initial;
  *etat() = initial;
}
