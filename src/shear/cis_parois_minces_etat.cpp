// The module data of the equivalent thin walls.

#include "shear/cis_determination_parois_minces_selon_tkm.h"

cis_parois_minces_etat& cis_parois_minces() {
  static cis_parois_minces_etat etat;
  return etat;
}

void cis_parois_minces_reinitialiser() { cis_parois_minces() = cis_parois_minces_etat{}; }
