#pragma once
// Stand-ins for the section queries that the shear command uses and that the section
// subsystem will offer under these names; this file goes when they land.

#include <string_view>

#include "section/cis_morphologie_section.h"
#include "section/vok_gestion_zone.h"

/// The number of zones of kernel type `type_zone_zn8` (1001 contour, 1003 steel frame)
/// among the section's first-level zones or, with `recursivite`, anywhere in its tree.
/// The section must exist.
int vok_get_nombre_type_zone_section(std::string_view nom_section, int type_zone_zn8, bool recursivite);

/// True when the section holds a morphology (a "MORP" block was read).
bool vok_existe_morphologie_section(std::string_view nom_section);

/// The section's morphology.
cis_morphologie_section* vok_get_pt_morphologie(std::string_view nom_section);

/// The section's first first-level steel frame; none stops the run
/// ("Vok_Get_pt_charpente_externe : Cas impossible").
vok_zone* vok_get_pt_charpente_externe(std::string_view nom_section);
