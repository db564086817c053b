/*
 * Writes a fatal message to standard error, then ends the run.
 */
#include "kernel/zn8_gbd_lst.h"

#include <iostream>
#include <string>

#include "base/arret.h"

void gbd_arret_liste(std::string_view message) {
  std::cerr << "STOP " << message << '\n';
  std::cerr.flush();
  arreter_execution(statut_erreur);
}
