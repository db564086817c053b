// Zone activity and imposed deformations in the kernel, section by section: whole
// sections, the zones of a construction phase, chains of saved states and strain
// increments. Everything lives in the kernel or in the callers' tables; nothing here
// keeps a state of its own.
//
// The kernel runs in its stop-on-error mode, so the statuses of its calls are not
// examined: a zone or state it does not hold ends the run.
#include <array>
#include <string>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "driver/vok_erreurs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/vok_gestion_section.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

constexpr std::array<double, 3> deformee_nulle = {0.0, 0.0, 0.0};

// The section of that name; a missing one is a broken invariant naming `operation`.
vok_section& loc_section_operation(std::string_view nom_section, std::string_view operation) {
  vok_section* section = vok_get_pt_section(nom_section);
  vok_assert(section != nullptr, std::string(operation) + " : Cas impossible");
  return *section;
}

// Whether `nom` is in the list of names, which a blank entry ends.
bool loc_nom_liste(std::span<const std::string> noms, const std::string& nom) {
  for (const std::string& entree : noms) {
    if (sans_blancs(entree).empty()) return false;
    if (cadrer(entree, 32) == nom) return true;
  }
  return false;
}

// Activates one kernel zone with an imposed deformation that replaces the previous one.
void loc_activer(int section, int zone, const std::array<double, 3>& deformee) {
  zn8_statut ier_2{};
  zn8_activer_zone(section, zone, true, zn8_par_sans_filles, ier_2);
  zn8_fixer_deform_zone(section, zone, zn8_par_cumul_non, zn8_par_def_initiale, deformee, ier_2);
}

void loc_fixer_deformee(int section, int zone, const std::array<double, 3>& deformee) {
  zn8_statut ier_2{};
  zn8_fixer_deform_zone(section, zone, zn8_par_cumul_non, zn8_par_def_initiale, deformee, ier_2);
}

bool loc_active(int section, int zone) {
  bool active = false;
  zn8_statut ier_2{};
  zn8_activite_zone(section, zone, active, ier_2);
  return active;
}

// Calls `action(zone, position)` on each zone of the flat list, position from 1.
template <class Action>
void loc_pour_zones(const vok_section& section, Action action) {
  const zal_vector& zones = section.m_toutes_les_zones_de_la_section;
  for (int k = 1; k <= zones.nombre(); ++k)
    if (vok_zone* zone = vok_cp_zone(zones.consulter(k))) action(*zone, k);
}

// Calls `action(zone, numero, type_deform, deformee, ier_2)` on each active kernel zone of
// the section, with the deformation the kernel holds for it and the status of that read.
template <class Action>
void loc_pour_zones_actives(const vok_section& section, Action action) {
  const int n = section.get_numero_section_zn8();
  loc_pour_zones(section, [&](vok_zone& zone, int) {
    for (int numero : vok_numeros_zones_zn8(zone)) {
      if (!loc_active(n, numero)) continue;
      int type_deform = 0;
      std::array<double, 3> deformee{};
      zn8_statut ier_2{};
      zn8_lire_deform_zone(n, numero, type_deform, deformee, ier_2);
      action(zone, numero, type_deform, deformee, ier_2);
    }
  });
}

}  // namespace

// ---- Zone operations ----

void vok_zone::activer_zone_recursive(int numero_section_zn8, const std::array<double, 3>& deformee_zone,
                                      std::optional<bool> opt_sauf_precontrainte) {
  const bool sauf_precontrainte = opt_sauf_precontrainte.value_or(false);
  if (dynamic_cast<const vok_precontrainte*>(this) == nullptr || !sauf_precontrainte)
    for (int zone : vok_numeros_zones_zn8(*this)) loc_activer(numero_section_zn8, zone, deformee_zone);
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->activer_zone_recursive(numero_section_zn8, deformee_zone, opt_sauf_precontrainte);
}

void vok_zone::fixer_deformee_zone_non_recursive(int numero_section_zn8,
                                                 const std::array<double, 3>& deformee_zone) {
  loc_fixer_deformee(numero_section_zn8, get_numero_zone_zn8(), deformee_zone);
}

bool vok_zone::is_zone_activee(int numero_section) const {
  // Cables or a frame with no kernel zone are not active: there is nothing to integrate.
  const std::vector<int> zones = vok_numeros_zones_zn8(*this);
  if (zones.empty()) return false;
  for (int zone : zones)
    if (!loc_active(numero_section, zone)) return false;
  return true;
}

void vok_zone::fixer_deformee_zone_recursive(int numero_section_zn8,
                                             const std::array<double, 3>& deformee_zone) {
  for (int zone : vok_numeros_zones_zn8(*this))
    loc_fixer_deformee(numero_section_zn8, zone, deformee_zone);
  if (dynamic_cast<const vok_precontrainte*>(this) != nullptr ||
      dynamic_cast<const vok_charpente*>(this) != nullptr)
    return;
  for (int i = 1; i <= m_les_zones.nombre(); ++i)
    if (vok_zone* fille = vok_cp_zone(m_les_zones.consulter(i)))
      fille->fixer_deformee_zone_recursive(numero_section_zn8, deformee_zone);
}

// ---- Section operations ----

void vok_activer_section(std::string_view nom_section, std::optional<bool> opt_sauf_precontrainte) {
  vok_section& section = loc_section_operation(nom_section, "VOK_Activer_section");
  const int n = section.get_numero_section_zn8();
  for (int i = 1; i <= section.m_les_zones.nombre(); ++i)
    if (vok_zone* zone = vok_cp_zone(section.m_les_zones.consulter(i)))
      zone->activer_zone_recursive(n, deformee_nulle, opt_sauf_precontrainte);
}

void vok_desactiver_section(std::string_view nom_section) {
  const vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return;
  const int n = section->get_numero_section_zn8();
  zn8_statut ier_2{};
  for (int i = 1; i <= section->m_les_zones.nombre(); ++i)
    if (const vok_zone* zone = vok_cp_zone(section->m_les_zones.consulter(i)))
      for (int numero : vok_numeros_zones_zn8(*zone))
        zn8_activer_zone(n, numero, false, zn8_par_avec_filles, ier_2);
}

void vok_activer_recursivement_zones_phase(
    std::string_view nom_section, bool remanence_deformations,
    std::span<const std::string> les_noms_zones_actives_nouvelles,
    std::span<const std::array<double, 3>> opt_les_deformees_zones,
    std::optional<bool> opt_sauf_precontrainte) {
  vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return;
  vok_assert(!remanence_deformations || static_cast<int>(opt_les_deformees_zones.size()) >=
                                            section->m_toutes_les_zones_de_la_section.nombre(),
             "VOK_Activer_recursivement_zones_phase : Cas impossible");
  vok_desactiver_section(nom_section);
  const int n = section->get_numero_section_zn8();
  loc_pour_zones(*section, [&](vok_zone& zone, int k) {
    if (!loc_nom_liste(les_noms_zones_actives_nouvelles, zone.get_nom_zone())) return;
    zone.activer_zone_recursive(n,
                                remanence_deformations ? opt_les_deformees_zones[k - 1] : deformee_nulle,
                                opt_sauf_precontrainte);
  });
}

void vok_completer_etats_zones_phase(std::string_view nom_section,
                                     std::span<const std::string> les_noms_zones_actives_nouvelles,
                                     std::span<const int> la_suite_etats) {
  vok_section& section = loc_section_operation(nom_section, "VOK_Completer_etats_zones_phase");
  const int n = section.get_numero_section_zn8();
  std::array<double, 3> deformee{};
  zn8_statut ier_2{};
  for (std::size_t i = 0; i < la_suite_etats.size(); ++i) {
    if (i == 0)
      zn8_rappeller_etat(n, la_suite_etats[i], deformee, ier_2);
    else
      zn8_completer_etat(n, la_suite_etats[i], deformee, ier_2);
  }
  loc_pour_zones(section, [&](vok_zone& zone, int) {
    if (loc_nom_liste(les_noms_zones_actives_nouvelles, zone.get_nom_zone()) && !zone.is_zone_activee(n))
      zone.activer_zone_recursive(n, deformee_nulle, true);
  });
}

std::vector<int> vok_suite_etats(std::span<const int> les_numeros_etats_peres, int no_etat_courant) {
  // Each state is numbered after its parent, so a chain never holds more states than the
  // table; a longer one is a cycle.
  const auto taille = static_cast<int>(les_numeros_etats_peres.size());
  std::vector<int> suite = {no_etat_courant};
  for (int p = no_etat_courant;;) {
    vok_assert(p >= 1 && p <= taille && static_cast<int>(suite.size()) <= taille,
               "VOK_Suite_etats : Cas impossible");
    p = les_numeros_etats_peres[static_cast<std::size_t>(p - 1)];
    if (p < 1) break;
    suite.push_back(p);
  }
  return {suite.rbegin(), suite.rend()};
}

void vok_cumul_deformees_zones_phase(std::string_view nom_section,
                                     std::span<const std::string> les_noms_zones_actives_actuelles,
                                     const std::array<double, 3>& delta_deform_section,
                                     std::span<std::array<double, 3>> les_deformees_zones) {
  const vok_section* section = vok_get_pt_section(nom_section);
  if (section == nullptr) return;
  vok_assert(
      static_cast<int>(les_deformees_zones.size()) >= section->m_toutes_les_zones_de_la_section.nombre(),
      "VOK_Cumul_deformees_zones_phase : Cas impossible");
  loc_pour_zones(*section, [&](vok_zone& zone, int k) {
    if (!loc_nom_liste(les_noms_zones_actives_actuelles, zone.get_nom_zone())) return;
    for (std::size_t c = 0; c < 3; ++c)
      les_deformees_zones[static_cast<std::size_t>(k - 1)][c] += delta_deform_section[c];
  });
}

void vok_cumul_deformees_zones_phase_dans_etat(std::string_view nom_section,
                                               const std::array<double, 3>& delta_deform_section) {
  const vok_section& section =
      loc_section_operation(nom_section, "VOK_Cumul_deformees_zones_phase_dans_etat");
  const int n = section.get_numero_section_zn8();
  loc_pour_zones_actives(section, [&](vok_zone&, int numero, int type_deform,
                                      std::array<double, 3>& deformee, zn8_statut& ier_2) {
    for (std::size_t c = 0; c < 3; ++c) deformee[c] += delta_deform_section[c];
    zn8_fixer_deform_zone(n, numero, zn8_par_cumul_non, type_deform, deformee, ier_2);
  });
}

void vok_lister_zones_actives(std::string_view nom_section) {
  const vok_section& section = loc_section_operation(nom_section, "VOK_Lister_zones_actives");
  loc_pour_zones_actives(
      section, [](vok_zone& zone, int numero, int, std::array<double, 3>& deformee, zn8_statut&) {
        ecrire_ligne_libre(unite_console,
                           ligne_libre() << "deformee_zone " << sans_blancs(zone.get_nom_zone()) << ":"
                                         << numero << " " << deformee[0] << deformee[1] << deformee[2]);
      });
}
