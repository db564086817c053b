// Stand-in for the structural-steel kind of the "MATE" command, to be replaced by it.
#include "domain/vok_gestion_acier_charpente.h"

#include "driver/vok_bloc_provisoire.h"

void vok_materiau_acier_charpente::decoder_materiau(bool& erco) { vok_decoder_materiau_acier_charpente(*this, erco); }

void vok_decoder_materiau_acier_charpente(vok_materiau_acier_charpente&, bool& erco) { vok_sauter_bloc("FIN_MATE", erco); }
