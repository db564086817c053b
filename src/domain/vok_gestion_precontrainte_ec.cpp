// Stand-in for the prestressing-steel kind of the "MATE" command, to be replaced by it.
#include "domain/vok_gestion_precontrainte_ec.h"

#include "driver/vok_bloc_provisoire.h"

void vok_materiau_precontrainte_ec::decoder_materiau(bool& erco) {
  vok_decoder_materiau_precontrainte_ec(*this, erco);
}

void vok_decoder_materiau_precontrainte_ec(vok_materiau_precontrainte_ec&, bool& erco) {
  vok_sauter_bloc("FIN_MATE", erco);
}
