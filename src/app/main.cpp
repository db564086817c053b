// vok: batch calculator of cross-sections. One run reads one data file.
#include <cstdio>

#include "base/arret.h"
#include "base/unites.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  int statut = 0;
  try {
  } catch (const arret_fatal& arret) {
    statut = arret.statut;
  }
  unites_vider();
  std::fflush(stdout);
  return statut;
}
