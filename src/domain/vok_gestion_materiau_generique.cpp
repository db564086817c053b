// Stand-in for the user-defined material kind of the "MATE" command, to be replaced by it.
#include "domain/vok_gestion_materiau_generique.h"

#include "driver/vok_bloc_provisoire.h"

void vok_materiau_generique::decoder_materiau(bool& erco) { vok_decoder_materiau_generique(*this, erco); }

void vok_decoder_materiau_generique(vok_materiau_generique&, bool& erco) { vok_sauter_bloc("FIN_MATE", erco); }
