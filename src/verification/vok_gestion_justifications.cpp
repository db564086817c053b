// Stand-in for the verification command, to be replaced by it.
#include "verification/vok_gestion_justifications.h"

#include "driver/vok_bloc_provisoire.h"

void vok_traiter_justifications(bool& erco) { vok_sauter_bloc("FIN_JUST", erco); }
