// Stand-in for the concrete kind of the "MATE" command, to be replaced by it.
#include "domain/vok_gestion_beton_ec.h"

#include "driver/vok_bloc_provisoire.h"

void vok_materiau_beton_ec::decoder_materiau(bool& erco) { vok_decoder_materiau_beton_ec(*this, erco); }

void vok_decoder_materiau_beton_ec(vok_materiau_beton_ec&, bool& erco) { vok_sauter_bloc("FIN_MATE", erco); }
