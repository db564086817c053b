/*
 * Keeps sections as maps of points, zones and saved states keyed by number, and the section
 * registry as one more such map. Shared templates do the adding, keyed search and removal, and the
 * operations around them add their own name on failure, so the error record runs from the inner
 * step to the outer one. Deformations are stored in the section's axes and converted to or from
 * the loading frame on the way in and out. A saved state copies the frame and every zone's state;
 * recalling it writes all zones, completing it only those saved active.
 */
#include "kernel/zn8_gbd_sect.h"

#include <vector>

#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"

namespace {

// Adds `element` under `cle` unless the key exists: (code_existe, cle) then, unless
// overwriting is allowed or `ecraser` says so, in which case it replaces the stored one
// (a storage failure while replacing ends the run). Reported as `nom`.
template <class T>
void loc_ajouter_liste(std::map<int, T>& liste, int cle, const T& element, int code_existe, bool ecraser,
                       const char* nom, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (liste.count(cle) != 0) {
    if (!ecraser && !zn8_par().zn8_par_ecraser_permis) return err_echouer(nom, code_existe, cle, ier_2);
    // Assigns in place, so a pointer to the stored record itself stays valid, though not pointers
    // to what it contained. An assignment that runs out of storage could leave the record half
    // replaced, hence the stop instead of a status.
    gbd_copier_ou_arreter([&] { liste[cle] = element; });
    return;
  }
  // A failed emplace leaves the map as it was, so this case can be reported as an ordinary
  // failure.
  if (!gbd_allouer([&] { liste.emplace(cle, element); })) err_echouer(nom, err_alloc, 0, ier_2);
}

// Finds `cle` in `liste`; a missing key gives (code, cle) reported as `nom`.
template <class T>
T* loc_chercher(std::map<int, T>& liste, int cle, int code, const char* nom, zn8_statut& ier_2) {
  auto it = liste.find(cle);
  if (it == liste.end()) {
    err_echouer(nom, code, cle, ier_2);
    return nullptr;
  }
  // Callers rely on this reset: loc_supprimer, for one, sets no status of its own after a
  // successful search. The pointer returned leads into the map node and holds until that key is
  // erased.
  ier_2 = {0, 0};
  return &it->second;
}

// Removes `cle` from `liste`: the search reports a missing key as `nom_chercher`, then the
// removal as `nom_supprimer`.
template <class T>
void loc_supprimer(std::map<int, T>& liste, int cle, int code, const char* nom_chercher,
                   const char* nom_supprimer, zn8_statut& ier_2) {
  if (!loc_chercher(liste, cle, code, nom_chercher, ier_2)) {
    err_traiter(nom_supprimer, ier_2);
    return;
  }
  liste.erase(cle);
}

// The saved zone states of state `num_etat`, copied before anything of the section is
// changed, so that a failure leaves the section as it was.
const gbd_sect_etat* loc_lire_etat(gbd_section& section, int num_etat,
                                   std::map<int, gbd_zone_etat>& etat_zones, zn8_statut& ier_2) {
  // The pointer returned leads into lst_etats, so the caller may read the frame and deformation
  // from it as long as that state is not removed.
  const gbd_sect_etat* etat =
      loc_chercher(section.lst_etats, num_etat, err_non_etat, "GBD_SECT_ETAT_LST_Chercher", ier_2);
  if (!etat) return nullptr;
  if (!gbd_allouer([&] { etat_zones = etat->lst_etat_zones; })) {
    err_echouer("GBD_SECT_ETAT_Creer", err_alloc, 0, ier_2);
    return nullptr;
  }
  return etat;
}

// Restores the frame and the deformation of a saved state.
void loc_restaurer_repere(gbd_section& section, const gbd_sect_etat& etat,
                          std::array<double, 3>* opt_deform_section) {
  section.repere = etat.repere;
  if (opt_deform_section) *opt_deform_section = etat.deform_section;
}

// The comparison is exact: a tiny deformation is not null and still goes through the frame
// conversion.
bool loc_est_nulle(const std::array<double, 3>& d) { return d[0] == 0.0 && d[1] == 0.0 && d[2] == 0.0; }

}  // namespace

void gbd_sect_creer_point(gbd_section& section, int num_point, const std::array<double, 2>& yz_point,
                          zn8_statut& ier_2) {
  const gbd_point point{num_point, yz_point};
  loc_ajouter_liste(section.lst_points, num_point, point, err_point_existe, false,
                    "GBD_POINT_LST_Ajouter", ier_2);
  err_propager("GBD_SECT_Creer_Point", ier_2);
}

std::array<double, 2> gbd_sect_lire_point(const gbd_section& section, int num_point, zn8_statut& ier_2) {
  // Searches directly because the section is const here, while loc_chercher takes a map it may
  // hand out for writing.
  auto it = section.lst_points.find(num_point);
  if (it == section.lst_points.end()) {
    err_echouer("GBD_POINT_LST_Chercher", err_non_point, num_point, ier_2);
    err_traiter("GBD_SECT_Lire_Point", ier_2);
    return {0.0, 0.0};
  }
  ier_2 = {0, 0};
  return it->second.yz_point;
}

void gbd_sect_supprimer_point(gbd_section& section, int num_point, zn8_statut& ier_2) {
  loc_supprimer(section.lst_points, num_point, err_non_point, "GBD_POINT_LST_Chercher",
                "GBD_POINT_LST_Supprimer", ier_2);
  err_propager("GBD_SECT_Supprimer_Point", ier_2);
}

void gbd_sect_creer_zone(gbd_section& section, int num_zone, int type_zone, int num_materiau,
                         std::span<const int> liste_points, zn8_statut& ier_2) {
  gbd_zone zone;
  gbd_zone_creer(num_zone, type_zone, num_materiau, liste_points, zone, ier_2);
  // Adding only after a successful build matters because loc_ajouter_liste starts by resetting the
  // status, which would hide the build failure.
  if (ier_2[0] == 0)
    loc_ajouter_liste(section.lst_zones, num_zone, zone, err_zone_existe, false, "GBD_ZONE_Ajouter",
                      ier_2);
  err_propager("GBD_SECT_Creer_Zone", ier_2);
}

// A null opt_ier_2 makes this a silent test of existence: nothing is recorded and only the null
// result tells that the zone is absent.
gbd_zone* gbd_sect_chercher_zone(gbd_section& section, int num_zone, zn8_statut* opt_ier_2) {
  auto it = section.lst_zones.find(num_zone);
  if (it != section.lst_zones.end()) {
    if (opt_ier_2) *opt_ier_2 = {0, 0};
    return &it->second;
  }
  if (opt_ier_2) {
    err_echouer("GBD_ZONE_Chercher", err_non_zone, num_zone, *opt_ier_2);
    err_traiter("GBD_SECT_Chercher_Zone", *opt_ier_2);
  }
  return nullptr;
}

void gbd_sect_supprimer_zone(gbd_section& section, int num_zone, zn8_statut& ier_2) {
  loc_supprimer(section.lst_zones, num_zone, err_non_zone, "GBD_ZONE_Chercher", "GBD_ZONE_Supprimer",
                ier_2);
  if (err_propager("GBD_SECT_Supprimer_Zone", ier_2)) return;
  // Without this, a new zone given the same number would receive the deleted zone's state when an
  // older saved state is recalled. Erasing is harmless in states that do not hold the zone.
  for (auto& [num_etat, etat] : section.lst_etats) etat.lst_etat_zones.erase(num_zone);
}

// Works on marks by position and writes the flags only in the last loop, once every check has
// passed. The mark of the start zone flows down the mother links; zones that reach a root without
// meeting the start zone end up excluded.
void gbd_sect_fixer_activ_totale(gbd_section& section, int num_zone_depart, bool active,
                                 zn8_statut& ier_2) {
  constexpr int non_connu = 1, a_activer = 2, exclue = 3;
  const char* nom = "GBD_SECT_Fixer_Activ_Totale";
  if (section.lst_zones.count(num_zone_depart) == 0)
    return err_echouer(nom, err_non_zone, num_zone_depart, ier_2);

  // Positions 1 to n are the zones in ascending number; position 0 stands for "no mother".
  std::vector<int> numeros{zn8_par_sans_mere};
  for (const auto& [numero, zone] : section.lst_zones) numeros.push_back(numero);
  const std::size_t n = numeros.size() - 1;
  std::vector<std::size_t> pos_mere(n + 1, 0);
  // Excluded is the starting mark, so zones without a mother are settled at once and pass that
  // mark on to their descendants.
  std::vector<int> marque(n + 1, exclue);
  std::size_t k = 1;
  for (const auto& [numero, zone] : section.lst_zones) {
    if (zone.num_zone_mere != zn8_par_sans_mere) {
      auto it = section.lst_zones.find(zone.num_zone_mere);
      if (it == section.lst_zones.end())
        return err_echouer(nom, err_non_mere, zone.num_zone_mere, ier_2);
      // The map cannot be indexed by position, so the mother's rank is counted from the start; the
      // 1 added keeps position 0 free for "no mother".
      pos_mere[k] = static_cast<std::size_t>(std::distance(section.lst_zones.begin(), it)) + 1;
      marque[k] = non_connu;
    }
    // Comes after the mother test so that it overrides the unknown mark: the start zone is settled
    // even if it has a mother, and nothing above it is affected.
    if (numero == num_zone_depart) marque[k] = a_activer;
    ++k;
  }
  // Each unknown zone takes its mother's mark of the previous pass, until nothing changes;
  // a zone still unknown then lies on a cycle of mother links.
  for (bool change = true; change;) {
    change = false;
    // Reading from a copy moves marks down one generation per pass. With zone 2 under 1, zone 3
    // under 2 and a start at 1, the first pass settles 2, the second settles 3, and the third
    // changes nothing and ends the loop.
    const std::vector<int> avant = marque;
    for (std::size_t i = 1; i <= n; ++i) {
      if (avant[i] != non_connu || avant[pos_mere[i]] == non_connu) continue;
      marque[i] = avant[pos_mere[i]];
      change = true;
    }
  }
  for (std::size_t i = 1; i <= n; ++i)
    if (marque[i] == non_connu) return err_echouer(nom, err_heritage, 0, ier_2);

  // This walk meets the zones in the same order as the one that filled the marks, since the map
  // has not changed in between, so k points at the right mark again.
  k = 1;
  for (auto& [numero, zone] : section.lst_zones)
    if (marque[k++] == a_activer) zone.etat_zone.active = active;
  ier_2 = {0, 0};
}

gbd_zone* gbd_sect_pt_zone_mere(gbd_section& section, const gbd_zone& zone, zn8_statut& ier_2,
                                bool opt_active) {
  const char* nom = "GBD_SECT_Pt_Zone_Mere";
  ier_2 = {0, 0};
  // Null with a zero status is a normal answer here, so unless opt_active is set callers must test
  // the status, not just the pointer.
  if (zone.num_zone_mere == zn8_par_sans_mere) {
    if (opt_active) err_echouer(nom, err_mere_inactive, 0, ier_2);
    return nullptr;
  }
  gbd_zone* mere = gbd_sect_chercher_zone(section, zone.num_zone_mere, &ier_2);
  if (!mere) {
    // Replaces the status of the search: the caller gets the missing mother code, not the missing
    // zone code that the search has already recorded.
    err_echouer(nom, err_non_mere, zone.num_zone_mere, ier_2);
    return nullptr;
  }
  if (opt_active && !mere->etat_zone.active) {
    err_echouer(nom, err_mere_inactive, zone.num_zone_mere, ier_2);
    return nullptr;
  }
  return mere;
}

// The strain at a point is d[0] + d[1] * z - d[2] * y, and the conversion keeps it the same at
// every point in both frames. The first term becomes the strain at the frame's origin, and the
// other two turn with the axes. With an unrotated frame at (2, 3), (0.001, 0.0001, 0) becomes
// (0.0013, 0.0001, 0).
std::array<double, 3> gbd_sect_deform_zone(const gbd_section& section, const gbd_zone& zone) {
  const auto& d = zone.etat_zone.deform_zone;
  if (loc_est_nulle(d)) return {0.0, 0.0, 0.0};
  const auto& [y0, z0, alpha, c, s] = section.repere;
  return {d[0] + d[1] * z0 - d[2] * y0, d[1] * c + d[2] * s, d[2] * c - d[1] * s};
}

void gbd_sect_fixer_deform_zone(gbd_section& section, gbd_zone& zone, bool cumul, int type_deform,
                                const std::array<double, 3>& deform_zone, zn8_statut& ier_2) {
  std::array<double, 3> d{0.0, 0.0, 0.0};
  if (!loc_est_nulle(deform_zone)) {
    const auto& [y0, z0, alpha, c, s] = section.repere;
    // The inverse of gbd_sect_deform_zone: the rotation is undone first, because the shift back to
    // the section's origin needs ky and kz in the section's axes. With an unrotated frame at (2,
    // 3), (0.0013, 0.0001, 0) gives 0.0013 - 3 * 0.0001 = 0.001 as first term.
    const double ky = c * deform_zone[1] - s * deform_zone[2];
    const double kz = s * deform_zone[1] + c * deform_zone[2];
    d = {deform_zone[0] - z0 * ky + y0 * kz, ky, kz};
  }
  // The sum is made after the conversion because the stored deformation is already in the
  // section's axes. It goes into the local d, so a refused type_deform leaves the zone unchanged.
  if (cumul)
    for (int i = 0; i < 3; ++i) d[i] += zone.etat_zone.deform_zone[i];
  gbd_zone_fixer_deformation(zone, type_deform, d, ier_2);
  err_propager("GBD_SECT_Fixer_Deform_Zone", ier_2);
}

// Shifts to the frame's origin, then turns the axes. With origin (1, 2), c = 0 and s = 1, the
// point (1, 5) becomes (3, 0).
std::array<double, 2> gbd_sect_vers_repere(const zn8_repere& repere, double y, double z) {
  const auto& [y0, z0, alpha, c, s] = repere;
  return {(y - y0) * c + (z - z0) * s, (z - z0) * c - (y - y0) * s};
}

// Entry k belongs to the point at position k of the zone's list, so yz_points must have at least
// as many entries as that list.
void gbd_sect_yz_zone_courant(const gbd_section& section, const gbd_zone& zone,
                              std::span<std::array<double, 2>> yz_points, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  for (std::size_t k = 0; k < zone.liste_points.size(); ++k) {
    const auto yz = gbd_sect_lire_point(section, zone.liste_points[k], ier_2);
    if (ier_2[0] != 0) {
      err_traiter("GBD_SECT_YZ_Zone_Courant", ier_2);
      // Clears the entries already computed too, so that no partial outline is left behind.
      for (auto& p : yz_points) p = {0.0, 0.0};
      return;
    }
    yz_points[k] = gbd_sect_vers_repere(section.repere, yz[0], yz[1]);
  }
}

void gbd_sect_creer_etat(gbd_section& section, int num_etat,
                         const std::optional<std::array<double, 3>>& opt_deform_section,
                         zn8_statut& ier_2) {
  ier_2 = {0, 0};
  gbd_sect_etat etat;
  // The state is built in a local record first, so running out of storage here leaves the
  // section's saved states untouched.
  const bool alloue = gbd_allouer([&] {
    for (const auto& [numero, zone] : section.lst_zones)
      etat.lst_etat_zones.emplace(numero, zone.etat_zone);
  });
  if (!alloue) {
    err_echouer("GBD_SECT_ETAT_Creer", err_alloc, 0, ier_2);
  } else {
    etat.num_etat = num_etat;
    etat.repere = section.repere;
    etat.deform_section = opt_deform_section.value_or(std::array<double, 3>{});
    // Only the buffer state may replace an earlier one regardless of the global overwrite setting.
    loc_ajouter_liste(section.lst_etats, num_etat, etat, err_etat_existe,
                      num_etat == zn8_par_etat_tampon, "GBD_SECT_ETAT_LST_Ajouter", ier_2);
  }
  err_propager("GBD_SECT_Creer_Etat", ier_2);
}

void gbd_sect_rappeller_etat(gbd_section& section, int num_etat,
                             std::array<double, 3>* opt_deform_section, zn8_statut& ier_2) {
  std::map<int, gbd_zone_etat> etat_zones;
  const gbd_sect_etat* etat = loc_lire_etat(section, num_etat, etat_zones, ier_2);
  // Must return before etat is used: it is null on failure.
  if (err_propager("GBD_SECT_Rappeller_Etat", ier_2)) return;
  loc_restaurer_repere(section, *etat, opt_deform_section);
  for (auto& [numero, zone] : section.lst_zones) {
    auto it = etat_zones.find(numero);
    // A zone created after the save has no entry in the state. If zones 1 and 2 were saved and 3
    // was added later, 3 goes back to an empty state instead of keeping its current one.
    zone.etat_zone = it != etat_zones.end() ? it->second : gbd_zone_etat_vide(numero);
  }
}

void gbd_sect_completer_etat(gbd_section& section, int num_etat,
                             std::array<double, 3>* opt_deform_section, zn8_statut& ier_2) {
  std::map<int, gbd_zone_etat> etat_zones;
  const gbd_sect_etat* etat = loc_lire_etat(section, num_etat, etat_zones, ier_2);
  if (err_propager("GBD_SECT_Completer_Etat", ier_2)) return;
  loc_restaurer_repere(section, *etat, opt_deform_section);
  for (auto& [numero, zone] : section.lst_zones) {
    auto it = etat_zones.find(numero);
    // Lets saved states be laid over one another: a zone saved inactive, or absent from the state,
    // keeps what it has now. The frame, however, is replaced above in every case.
    if (it != etat_zones.end() && it->second.active) zone.etat_zone = it->second;
  }
}

void gbd_sect_supprimer_etat(gbd_section& section, int num_etat, zn8_statut& ier_2) {
  loc_supprimer(section.lst_etats, num_etat, err_non_etat, "GBD_SECT_ETAT_LST_Chercher",
                "GBD_SECT_ETAT_LST_Supprimer", ier_2);
  err_propager("GBD_SECT_Supprimer_Etat", ier_2);
}

gbd_section* gbd_sect_lst_chercher(int num_section, zn8_statut& ier_2) {
  return loc_chercher(zn8_noyau().glob_lst_sections, num_section, err_non_section,
                      "GBD_SECT_LST_Chercher", ier_2);
}

gbd_section* gbd_sect_chercher_operation(const char* nom, int num_section, zn8_statut& ier_2) {
  // Clearing comes first so that the record then holds only failures of the current operation;
  // calling this in the middle of an operation would lose those already recorded.
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (!section) err_traiter(nom, ier_2);
  return section;
}

// The registry holds its own copy, so later changes to the caller's section do not reach it; use
// gbd_sect_lst_chercher to modify the stored one.
void gbd_sect_lst_ajouter(const gbd_section& section, zn8_statut& ier_2) {
  loc_ajouter_liste(zn8_noyau().glob_lst_sections, section.num_section, section, err_sect_existe, false,
                    "GBD_SECT_LST_Ajouter", ier_2);
}

void gbd_sect_lst_supprimer(int num_section, zn8_statut& ier_2) {
  loc_supprimer(zn8_noyau().glob_lst_sections, num_section, err_non_section, "GBD_SECT_LST_Chercher",
                "GBD_SECT_LST_Supprimer", ier_2);
}

int gbd_sect_lst_nbre() { return static_cast<int>(zn8_noyau().glob_lst_sections.size()); }
