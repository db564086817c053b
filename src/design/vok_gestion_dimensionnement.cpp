// Stand-in for the reinforcement-design command, to be replaced by it.
#include "design/vok_gestion_dimensionnement.h"

#include "driver/vok_bloc_provisoire.h"

void vok_traiter_dimensionnement(bool& erco) { vok_sauter_bloc("FIN_DIME", erco); }
