// Stand-in for the thin-walled shear and torsion command, to be replaced by it.
#include "shear/vok_gestion_cisaillement.h"

#include "driver/vok_bloc_provisoire.h"

void vok_traiter_cisaillement(bool& erco) { vok_sauter_bloc("FIN_CISA", erco); }
