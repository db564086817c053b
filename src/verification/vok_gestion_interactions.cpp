// Stand-in for the interaction-diagram command, to be replaced by it.
#include "verification/vok_gestion_interactions.h"

#include "driver/vok_bloc_provisoire.h"

void vok_traiter_interactions(bool& erco) { vok_sauter_bloc("FIN_INTE", erco); }
