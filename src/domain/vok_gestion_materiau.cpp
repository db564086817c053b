// Stand-in for the material subsystem, to be replaced by it.
#include "domain/vok_gestion_materiau.h"

#include <string>

#include "driver/vok_bloc_provisoire.h"
#include "reader/and_lire.h"

void vok_decoder_creer_materiau(bool& erco) { vok_sauter_bloc("FIN_MATE", erco); }

void vok_editer_materiaux(bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
}
