#pragma once
// Stand-ins for the section queries that the load sets use, until the section subsystem
// gives them (same names and arguments; this file then goes).

#include <array>
#include <optional>
#include <string_view>

#include "container/zal_vector.h"

/// True when the section holds a prestressing zone; a missing section stops the run.
bool vok_est_section_precontrainte(std::string_view nom_section);

/// True when every material of the section has the situation.
bool vok_existe_situation_section(std::string_view nom_section, std::string_view label_situation);

/// True when every material of the section has the limit state in the situation.
bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite);

/// True when a zone of the section has that name and kernel zone type (1001 contours and
/// holes, 1003 steel frames, 1004 bars, ducts and cables).
bool vok_existe_zone_section(std::string_view nom_section, std::string_view nom_zone, int type_zone_zn8);

/// The kernel number of the section; 2147483647 when there is none.
int vok_get_numero_zn8_section(std::string_view nom_section);

/// The gross frame (centroid y, z in m, principal angle in radians) of the section as
/// the kernel holds it now (stand-in: the zone options are not applied).
std::array<double, 3> vok_get_repere_brut_section(
    std::string_view nom_section, std::optional<std::string_view> opt_seule_zone_active = std::nullopt,
    const zal_vector* opt_les_zones_actives = nullptr);
