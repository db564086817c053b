#include "reader/and_global.h"

#include <memory>

#include "reader/and_pompe.h"

namespace {

std::unique_ptr<and_global_etat>& etat() {
  static std::unique_ptr<and_global_etat> e = std::make_unique<and_global_etat>();
  return e;
}

}  // namespace

and_global_etat& and_global() { return *etat(); }

void and_global_reinitialiser() {
  // Copied over the current state rather than built anew, so that its buffers (the queues'
  // slots, two thousand variable names) keep their capacity in a process that runs many
  // data files.
  static const and_global_etat initial;
  *etat() = initial;
}
