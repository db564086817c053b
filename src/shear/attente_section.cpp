// Stand-ins for the section queries of the shear command (see attente_section.h). Until
// the zones carry their kernel type, a zone's type is read from its kind.
#include "shear/attente_section.h"

#include "container/zal_utilit.h"
#include "driver/vok_erreurs.h"
#include "section/vok_gestion_section.h"

namespace {

// The kind is found by dynamic_cast, so an object derived from a contour or a steel frame counts
// as one. Any other kind gives 0, which matches neither 1001 nor 1003.
int loc_type_zn8(const vok_zone& zone) {
  if (dynamic_cast<const vok_contour*>(&zone) != nullptr) return 1001;
  if (dynamic_cast<const vok_charpente*>(&zone) != nullptr) return 1003;
  return 0;
}

// Counts depth first below `mere`, which is not counted itself. For a section holding one contour
// with two steel frames inside, asking for 1003 gives 0 without `recursivite` and 2 with it.
int loc_nombre_type(const vok_zone_generalisee& mere, int type_zone_zn8, bool recursivite) {
  int n = 0;
  for (int i = 1; i <= mere.m_les_zones.nombre(); ++i) {
    const vok_zone* zone = vok_cp_zone(mere.m_les_zones.consulter(i));
    // An entry that yields no zone is passed over before it is dereferenced.
    if (zone == nullptr) continue;
    if (loc_type_zn8(*zone) == type_zone_zn8) ++n;
    if (recursivite) n += loc_nombre_type(*zone, type_zone_zn8, true);
  }
  return n;
}

// The assertion comes before the dereference, and `message` lets each caller stop under its own
// name.
vok_section& loc_section(std::string_view nom_section, std::string_view message) {
  vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, message);
  return *section;
}

}  // namespace

int vok_get_nombre_type_zone_section(std::string_view nom_section, int type_zone_zn8, bool recursivite) {
  return loc_nombre_type(loc_section(nom_section, "VOK_Get_Nombre_type_zone_section : Cas impossible"),
                         type_zone_zn8, recursivite);
}

bool vok_existe_morphologie_section(std::string_view nom_section) {
  return est_renseigne_chaine(loc_section(nom_section, "Vok_Existe_morphologie : Cas impossible 1")
                                  .m_morphologie.m_le_nom_section);
}

cis_morphologie_section* vok_get_pt_morphologie(std::string_view nom_section) {
  return &loc_section(nom_section, "Vok_Get_pt_Morphologie : Cas impossible 1").m_morphologie;
}

// The frame nearest the head of the list wins. Frames nested in another zone are not looked at, so
// a section with only nested ones stops the run.
vok_zone* vok_get_pt_charpente_externe(std::string_view nom_section) {
  const vok_section& section = loc_section(nom_section, "Vok_Get_pt_charpente_externe : Cas impossible");
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i));
    if (dynamic_cast<vok_charpente*>(zone) != nullptr) return zone;
  }
  zal_arreter("Vok_Get_pt_charpente_externe : Cas impossible");
}
