// The morphology of a section; its block decoder is a stand-in until the shear
// subsystem reads the nodes and branches.
#include "section/cis_morphologie_section.h"

#include "driver/vok_bloc_provisoire.h"

void cis_morphologie_section::cis_decoder_morphologie(std::string_view nom_section, bool& erco) {
  m_le_nom_section = cadrer(nom_section, 32);
  vok_sauter_bloc("FIN_MORP", erco);
}
