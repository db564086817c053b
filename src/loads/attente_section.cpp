// Stand-ins for the section queries that the load sets use, until the section subsystem
// gives them.
#include "loads/attente_section.h"

#include "base/chaines.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"

namespace {

// Derives the kernel type from the dynamic class of the zone. A zone that is neither contour,
// evidement nor charpente falls through to zn8_par_semis, so a new zone class counts as semis
// until it gets its own test here.
int loc_type_zn8(const vok_zone& zone) {
  if (dynamic_cast<const vok_contour*>(&zone) || dynamic_cast<const vok_evidement*>(&zone))
    return zn8_par_contour;
  if (dynamic_cast<const vok_charpente*>(&zone)) return zn8_par_profil;
  return zn8_par_semis;
}

}  // namespace

bool vok_est_section_precontrainte(std::string_view nom_section) {
  const vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, "VOK_Est_section_precontrainte : Cas impossible");
  // Positions in the section's lists run from 1 to nombre(), not from 0.
  for (int i = 1; i <= section->m_toutes_les_zones_de_la_section.nombre(); ++i)
    if (dynamic_cast<vok_precontrainte*>(
            vok_cp_zone(section->m_toutes_les_zones_de_la_section.consulter(i))))
      return true;
  // Reached only when no zone in the list is a vok_precontrainte; the section's own answer then
  // decides.
  return section->is_section_precontrainte();
}

bool vok_existe_situation_section(std::string_view nom_section, std::string_view label_situation) {
  const vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr,
             "VOK_Existe_situation_section : cas impossible 2: prevenir le gestionnaire");
  // Starting from true, a section without materials gives true.
  bool existe = true;
  for (int i = 1; i <= section->m_tous_les_materiaux_de_la_section.nombre(); ++i) {
    const std::string& nom = section->m_tous_les_materiaux_de_la_section.consulter<vok_nom>(i).m_nom;
    // The query stands to the left of &&, so each material is asked even after one has answered
    // false; swapping the operands would stop at the first refusal.
    existe = vok_get_pt_materiau(nom).existe_label_situation_materiau(label_situation) && existe;
  }
  return existe;
}

bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite) {
  const vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, "VOK_Existe_situation : cas impossible 2: prevenir le gestionnaire");
  // Same accumulation as in vok_existe_situation_section: one refusal makes the result false for
  // good, and an empty material list gives true.
  bool existe = true;
  for (int i = 1; i <= section->m_tous_les_materiaux_de_la_section.nombre(); ++i) {
    const std::string& nom = section->m_tous_les_materiaux_de_la_section.consulter<vok_nom>(i).m_nom;
    existe = vok_get_pt_materiau(nom).existe_etat_limite_situation_materiau(label_situation,
                                                                            label_etat_limite) &&
             existe;
  }
  return existe;
}

bool vok_existe_zone_section(std::string_view nom_section, std::string_view nom_zone,
                             int type_zone_zn8) {
  const vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, "VOK_Existe_zone_section : Cas impossible");
  for (int i = 1; i <= section->m_toutes_les_zones_de_la_section.nombre(); ++i) {
    const vok_zone* zone = vok_cp_zone(section->m_toutes_les_zones_de_la_section.consulter(i));
    // The name sought is padded to 32 characters before the comparison, so callers may pass it
    // without trailing blanks. Name and type must both match on the same zone; a zone of that name
    // with another type does not end the search.
    if (zone != nullptr && zone->get_nom_zone() == cadrer(nom_zone, 32) &&
        loc_type_zn8(*zone) == type_zone_zn8)
      return true;
  }
  return false;
}

int vok_get_numero_zn8_section(std::string_view nom_section) {
  const vok_section* section = vok_get_pt_section(nom_section);
  // Unlike the queries above, a missing section is an ordinary result here: the caller receives
  // vok_nr_integer and has to test for it.
  return section == nullptr ? vok_nr_integer : section->get_numero_section_zn8();
}

std::array<double, 3> vok_get_repere_brut_section(std::string_view nom_section,
                                                  std::optional<std::string_view>, const zal_vector*) {
  // The kernel call fills six values, but only the first three form the frame; the e_ values are
  // there to complete its argument list. The optional zone arguments are unnamed because they have
  // no effect on the result.
  double yg = 0.0, zg = 0.0, alpha = 0.0, e_sx = 0.0, e_iy = 0.0, e_iz = 0.0;
  const double zero[3] = {0.0, 0.0, 0.0};
  zn8_statut ier_2{};
  zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section(nom_section), zn8_par_etat_lim_brut, yg, zg,
                                  alpha, e_sx, e_iy, e_iz, std::span<const double>(zero), ier_2);
  return {yg, zg, alpha};
}
