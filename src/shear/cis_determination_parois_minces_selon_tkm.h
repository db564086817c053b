#pragma once
// Equivalent thin walls of a solid section, built from its morphology.

#include "section/cis_morphologie_section.h"
#include "shear/cis_classe_definition_section_en_parois.h"

/// Fills `la_definition_en_parois` with the equivalent thin walls of `la_morphologie`;
/// sets `erreur` when they cannot be built.
void cis_determination_parois_minces(const cis_morphologie_section& la_morphologie,
                                     cis_definition_section_en_parois& la_definition_en_parois,
                                     bool& erreur);
