// Stand-ins for the later stages of the shear and torsion command, each to be replaced
// by its own code: the drawings of the results, the morphology listing and drawing, and
// the equivalent thin walls of a solid section. They draw and write nothing; the
// equivalent walls report that they cannot be built.

#include "container/zal_utilit.h"
#include "shear/cis_classe_cisaillement_section.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"
#include "shear/cis_gestion_cisaillement.h"

void cis_cisaillement_section::cis_dessiner_caracteristiques_parois_minces(std::string_view, int,
                                                                           std::string_view, bool) {}

void cis_editer_morphologie_parois(const cis_morphologie_section&) {}
void cis_dessiner_morphologie_parois(const cis_morphologie_section&,
                                     const cis_definition_section_en_parois&, bool, bool) {}
