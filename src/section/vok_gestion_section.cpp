// Stand-in for the section subsystem, to be replaced by it.
#include "section/vok_gestion_section.h"

#include <string>

#include "driver/vok_bloc_provisoire.h"
#include "reader/and_lire.h"

void vok_decoder_creer_section(bool& erco) { vok_sauter_bloc("FIN_SECT", erco); }

void vok_editer_dessiner_sections(bool& erco) {
  std::string nom;
  and_lire_nom(nom, 32, erco);
}
