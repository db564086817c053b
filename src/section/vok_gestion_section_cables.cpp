// Cables switched on with a prestress, and off. A cable is a single-point kernel zone; its
// prestress is a law modification that the kernel stores on that zone, set from a stress
// through the law of the limit state being processed.
//
// The kernel runs in its stop-on-error mode, so the statuses of its calls are not
// examined, but for a tension that the law of a cable's steel cannot reach, which the
// kernel hands back to be named here.
#include <array>
#include <string>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_cables.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_section.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

// Switches off every cable of the prestressing zone.
void loc_desactiver_cables(const vok_precontrainte& precontrainte, int numero_section_zn8) {
  zn8_statut ier_2{};
  for (int i = 1; i <= precontrainte.m_les_cables.nombre(); ++i)
    zn8_activer_zone(numero_section_zn8,
                     precontrainte.m_les_cables.consulter<vok_cable>(i).m_numero_zone_zn8, false,
                     zn8_par_sans_filles, ier_2);
}

bool loc_porte_precontrainte(const vok_zone& zone) {
  return dynamic_cast<const vok_contour*>(&zone) != nullptr ||
         dynamic_cast<const vok_gaines*>(&zone) != nullptr ||
         dynamic_cast<const vok_evidement*>(&zone) != nullptr;
}

}  // namespace

void vok_tendre_cables(int num_section_zn8, int num_etat_lim_zn8, bool prec_iso_incluse,
                       std::span<const std::string> les_noms_cables,
                       std::span<const int> les_zones_cables, std::span<const double> les_contraintes) {
  bool erco = false;
  zn8_statut ier_2{};
  constexpr std::array<double, 3> deformee_nulle = {0.0, 0.0, 0.0};
  // In a phased calculation a cable is tensioned once: every cable already active gets its
  // line before the run stops, and the others are switched on meanwhile.
  for (std::size_t i = 0; i < les_zones_cables.size(); ++i) {
    bool active = false;
    zn8_activite_zone(num_section_zn8, les_zones_cables[i], active, ier_2);
    if (active) {
      vok_erreur_commande("Cable deja tendu dans une phase precedente : " + les_noms_cables[i], erco);
      continue;
    }
    zn8_activer_zone(num_section_zn8, les_zones_cables[i], true, zn8_par_sans_filles, ier_2);
    zn8_fixer_deform_zone(num_section_zn8, les_zones_cables[i], zn8_par_cumul_non, zn8_par_def_initiale,
                          deformee_nulle, ier_2);
  }
  if (erco) vok_arret();
  zn8_reinitialiser_cable(num_section_zn8, les_zones_cables, ier_2);
  zn8_tendre_cable(num_section_zn8, num_etat_lim_zn8, prec_iso_incluse, les_zones_cables,
                   les_contraintes, ier_2);
  // A tension that the law of the cable's steel never reaches at this limit state (a
  // tension allowed by the steel's strengths, above the design yield stress of its ultimate
  // law): the cable and the law are named, and the run stops as for the cable above. Either
  // stop ends the run with its notes finished, as after a command error.
  if (ier_2[0] == err_non_epsilon) {
    for (std::size_t i = 0; i < les_zones_cables.size(); ++i)
      if (les_zones_cables[i] == ier_2[1])
        vok_erreur_commande(" Tension du cable " + std::string(sans_blancs_fin(les_noms_cables[i])) +
                                " superieure a la plus grande contrainte de la loi de son acier a "
                                "cet etat limite",
                            erco);
    vok_arret();
  }
}

void vok_desactiver_cables_section(std::string_view nom_section) {
  vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, "VOK_Desactiver_cables_section : Cas impossible");
  const int n = section->get_numero_section_zn8();
  for (int i = 1; i <= section->m_les_zones.nombre(); ++i) {
    vok_zone* zone = vok_cp_zone(section->m_les_zones.consulter(i));
    if (zone == nullptr) continue;
    if (const auto* precontrainte = dynamic_cast<const vok_precontrainte*>(zone))
      loc_desactiver_cables(*precontrainte, n);
    else if (loc_porte_precontrainte(*zone))
      zone->desactiver_precontrainte();
  }
}

void vok_zone::desactiver_precontrainte() {
  for (int i = 1; i <= m_les_zones.nombre(); ++i) {
    vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i));
    if (fille == nullptr) continue;
    if (const auto* precontrainte = dynamic_cast<const vok_precontrainte*>(fille))
      loc_desactiver_cables(*precontrainte, precontrainte->get_numero_section_zn8());
    else if (loc_porte_precontrainte(*fille))
      fille->desactiver_precontrainte();
  }
}
