// Stand-in for the load-set subsystem, to be replaced by it.
#include "loads/vok_gestion_sollicitations.h"

#include "driver/vok_bloc_provisoire.h"

void vok_decoder_sollicitations(bool& erco) { vok_sauter_bloc("FIN_SOLL", erco); }

void vok_editer_sollicitations_sections() {}
