#include "section/vok_pointeur_zone_generalisee.h"

#include <string>

#include "base/chaines.h"

vok_zone_generalisee* vok_cp_pointeur_zone(const zal_vector_element& vector_element) {
  const auto* pointeur = dynamic_cast<const vok_zone_generalisee_pointeur*>(&vector_element);
  return pointeur != nullptr ? pointeur->pt_zone.get() : nullptr;
}

vok_zone_generalisee* vok_pointeur_zone(const zal_vector& vecteur_zones, std::string_view nom_zone) {
  const std::string nom = cadrer(nom_zone, 32);
  for (int i = 1; i <= vecteur_zones.nombre(); ++i) {
    vok_zone_generalisee* zone = vok_cp_pointeur_zone(vecteur_zones.consulter(i));
    if (zone != nullptr && zone->get_nom_zone() == nom) return zone;
  }
  return nullptr;
}
