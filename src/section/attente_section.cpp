// Stand-in for the section queries and the zone activation (see the header).
#include "section/attente_section.h"

#include <algorithm>

#include "domain/vok_gestion_materiau.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"

namespace {

// Widens the section's box by the zone's own points, then by those of its daughters at any depth.
// Points y = -0.2 and y = 0.3 take the starting range {1000, -1000} to {-0.2, 0.3}. The caller
// must have set the starting range.
void loc_emprise(const vok_zone& zone, vok_section& section) {
  for (int i = 1; i <= zone.m_les_points_zone.nombre(); ++i) {
    const vok_point& p = zone.m_les_points_zone.consulter<vok_point>(i);
    section.m_y_min_max = {std::min(section.m_y_min_max[0], p.m_y),
                           std::max(section.m_y_min_max[1], p.m_y)};
    section.m_z_min_max = {std::min(section.m_z_min_max[0], p.m_z),
                           std::max(section.m_z_min_max[1], p.m_z)};
  }
  for (int i = 1; i <= zone.m_les_zones.nombre(); ++i)
    if (const vok_zone* fille = vok_cp_zone(zone.m_les_zones.consulter(i))) loc_emprise(*fille, section);
}

}  // namespace

void vok_activer_section(std::string_view, std::optional<bool>) {}

// An unknown section gives the "not set" text instead of an error, so the caller has to test the
// result.
std::string vok_get_nom_materiau_principal_section(std::string_view nom_section) {
  const vok_section* section = vok_get_pt_section(nom_section);
  return section != nullptr ? section->m_nom_materiau_principal.m_nom : std::string(vok_nr_chaine);
}

// One material without the limit state is enough for false. An unknown section also gives false,
// but a section whose material list is empty gives true.
bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite) {
  const vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return false;
  const zal_vector& noms = section->m_tous_les_materiaux_de_la_section;
  for (int i = 1; i <= noms.nombre(); ++i)
    if (!vok_get_pt_materiau(noms.consulter<vok_nom>(i).m_nom)
             .existe_etat_limite_situation_materiau(label_situation, label_etat_limite))
      return false;
  return true;
}

// The inverted starting range lets the first point replace both bounds. A section without points
// keeps its minimum above its maximum.
void vok_emprise_section_attente(vok_section& section) {
  section.m_y_min_max = {1000.0, -1000.0};
  section.m_z_min_max = {1000.0, -1000.0};
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i)
    if (const vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i)))
      loc_emprise(*zone, section);
}
