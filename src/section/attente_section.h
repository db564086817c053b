#pragma once
// Stand-in for the section queries and the zone activation that are being built apart;
// this file and its .cpp go once they land. Same names and signatures as theirs.

#include <optional>
#include <string>
#include <string_view>

class vok_section;

/// Stand-in: every zone active with no imposed deformation (does nothing here).
void vok_activer_section(std::string_view nom_section,
                         std::optional<bool> opt_sauf_precontrainte = std::nullopt);
/// Stand-in: the section's main material name.
std::string vok_get_nom_materiau_principal_section(std::string_view nom_section);
/// Stand-in: true when every material of the section has that limit state in that situation.
bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite);
/// Stand-in: the bounding box of the section's points into `m_y_min_max`, `m_z_min_max`.
void vok_emprise_section_attente(vok_section& section);
