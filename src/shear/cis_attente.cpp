// Stand-in for the equivalent thin walls of a solid section, to be replaced by their own
// code: it reports that they cannot be built.

#include "container/zal_utilit.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"

void cis_determination_parois_minces(const cis_morphologie_section&, cis_definition_section_en_parois&,
                                     bool& erreur) {
  zal_avertissement("Cisaillement/Torsion - Parois minces equivalentes non disponibles");
  erreur = true;
}

void cis_determination_parois_minces_equivalentes_selon_tkm(int, bool, bool& erreur) { erreur = true; }
