#include "section/vok_pointeur_zone_generalisee.h"

#include <string>
#include <string_view>
#include <typeinfo>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"

vok_zone_generalisee* vok_cp_pointeur_zone(const zal_vector_element& vector_element) {
  // The element's class is final: its type identity answers as a downcast would.
  if (typeid(vector_element) != typeid(vok_zone_generalisee_pointeur)) return nullptr;
  return static_cast<const vok_zone_generalisee_pointeur&>(vector_element).pt_zone.get();
}

namespace {

// True when `nom` equals `nom_zone` cut or blank-padded to 32 characters, without making
// the padded copy: the look-ups run for every effort solved.
bool loc_meme_nom(const std::string& nom, std::string_view nom_zone) {
  constexpr std::size_t n = 32;
  if (nom.size() != n) return false;
  const std::string_view debut = nom_zone.substr(0, n);
  return std::string_view(nom).substr(0, debut.size()) == debut &&
         nom.find_first_not_of(' ', debut.size()) == std::string::npos;
}

// The position (from 1) of the first element of the list holding a section or zone named
// `nom_zone` (blank-padded to 32 characters); 0 when none does.
int loc_position_zone(const zal_vector& vecteur_zones, std::string_view nom_zone) {
  for (int i = 1; i <= vecteur_zones.nombre(); ++i) {
    const vok_zone_generalisee* zone = vok_cp_pointeur_zone(vecteur_zones.consulter(i));
    if (zone != nullptr && loc_meme_nom(zone->get_nom_zone(), nom_zone)) return i;
  }
  return 0;
}

}  // namespace

vok_zone_generalisee* vok_pointeur_zone(const zal_vector& vecteur_zones, std::string_view nom_zone) {
  const int position = loc_position_zone(vecteur_zones, nom_zone);
  return position > 0 ? vok_cp_pointeur_zone(vecteur_zones.consulter(position)) : nullptr;
}

void vok_supprimer_zone(zal_vector& vecteur_zones, std::string_view nom_zone) {
  const int position = loc_position_zone(vecteur_zones, nom_zone);
  vok_assert(position > 0, " Vok_Supprimer_zone : nom zone incorrect :" + cadrer(nom_zone, 32));
  vecteur_zones.supprimer(position, 1);
}
