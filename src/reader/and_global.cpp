#include "reader/and_global.h"

#include "reader/and_pompe.h"

void and_global_reinitialiser() {
  // Copied over the current state rather than built anew, so that its buffers (the queues'
  // slots, two thousand variable names) keep their capacity in a process that runs many
  // data files.
  static const and_global_etat initial;
  and_global() = initial;
}
