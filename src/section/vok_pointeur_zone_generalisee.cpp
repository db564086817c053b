#include "section/vok_pointeur_zone_generalisee.h"

#include <string>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"

vok_zone_generalisee* vok_cp_pointeur_zone(const zal_vector_element& vector_element) {
  const auto* pointeur = dynamic_cast<const vok_zone_generalisee_pointeur*>(&vector_element);
  return pointeur != nullptr ? pointeur->pt_zone.get() : nullptr;
}

namespace {

// The position (from 1) of the first element of the list holding a section or zone named
// `nom` (32 characters); 0 when none does.
int loc_position_zone(const zal_vector& vecteur_zones, const std::string& nom) {
  for (int i = 1; i <= vecteur_zones.nombre(); ++i) {
    const vok_zone_generalisee* zone = vok_cp_pointeur_zone(vecteur_zones.consulter(i));
    if (zone != nullptr && zone->get_nom_zone() == nom) return i;
  }
  return 0;
}

}  // namespace

vok_zone_generalisee* vok_pointeur_zone(const zal_vector& vecteur_zones, std::string_view nom_zone) {
  const int position = loc_position_zone(vecteur_zones, cadrer(nom_zone, 32));
  return position > 0 ? vok_cp_pointeur_zone(vecteur_zones.consulter(position)) : nullptr;
}

void vok_supprimer_zone(zal_vector& vecteur_zones, std::string_view nom_zone) {
  const std::string nom = cadrer(nom_zone, 32);
  const int position = loc_position_zone(vecteur_zones, nom);
  vok_assert(position > 0, " Vok_Supprimer_zone : nom zone incorrect :" + nom);
  vecteur_zones.supprimer(position, 1);
}
