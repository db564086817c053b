#include "base/arret.h"

void arreter_execution(int statut) { throw arret_fatal{statut}; }
