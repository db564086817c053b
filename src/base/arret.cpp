#include "base/arret.h"

#include "base/unites.h"

// Whoever catches the stop, what the run wrote so far is on disk first.
void arreter_execution(int statut) {
  unites_vider();
  throw arret_fatal{statut, false, false};
}

void arreter_lecture() {
  unites_vider();
  throw arret_fatal{statut_erreur, true, false};
}

void arreter_commande() {
  unites_vider();
  throw arret_fatal{statut_erreur, false, true};
}
