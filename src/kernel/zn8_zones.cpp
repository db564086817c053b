/*
 * Reads and sets the properties of one zone, found by its section and zone numbers. Most
 * operations go through `loc_zone`, which empties the error record, searches and records a failed
 * search under the operation's name; a null zone therefore needs no further reporting. Readers
 * then give fallback values. Setters write into the stored zone, either directly or through the
 * `gbd_zone_` and `gbd_sect_` functions, whose own status is passed on by `err_propager`. The law
 * modification, the imposed deformation type and the active flag sit together in the zone's
 * `etat_zone`.
 */
#include "kernel/zn8_zones.h"

#include <algorithm>

#include "kernel/zn8_gbd_zone.h"

namespace {

// Empties the record and finds the zone of operation `nom`; a failure is recorded once
// more under `nom`. Null on failure.
gbd_zone* loc_zone(const char* nom, int num_section, int num_zone, zn8_statut& ier_2,
                   gbd_section** opt_section = nullptr) {
  zn8_err_effacer();
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  if (!zone) {
    // The search has already been recorded under "LOC_Chercher_Zone"; this adds the name of the
    // calling operation after it.
    err_traiter(nom, ier_2);
    return nullptr;
  }
  // The section is handed back only on success, so a caller must test the returned zone before
  // using it.
  if (opt_section) *opt_section = section;
  return zone;
}

// A deformation array of the interface must hold three values: (42010, size) otherwise.
bool loc_taille_deform(std::size_t taille, const char* nom, zn8_statut& ier_2) {
  if (taille == 3) return true;
  // The failure is recorded here directly under the operation's name, so callers just return. The
  // second status value is the size received: an array of 4 values gives 4.
  err_echouer(nom, err_dim_deform, static_cast<int>(taille), ier_2);
  return false;
}

}  // namespace

// Emptying the record on entry means a caller must have dealt with earlier failures before
// calling. When the section exists but the zone does not, `section` is set and `zone` is null, so
// `zone` is the one to test.
void loc_chercher_zone(int num_section, int num_zone, gbd_section*& section, gbd_zone*& zone,
                       zn8_statut& ier_2) {
  zn8_err_effacer();
  zone = nullptr;
  section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) zone = gbd_sect_chercher_zone(*section, num_zone, &ier_2);
  err_propager("LOC_Chercher_Zone", ier_2);
}

void zn8_creer_zone(int num_section, int num_zone, int type_zone, int num_materiau,
                    std::span<const int> liste_points, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // The section checks and stores the new zone; when the section is missing this step is skipped
  // and the status of the search is recorded instead.
  if (section) gbd_sect_creer_zone(*section, num_zone, type_zone, num_materiau, liste_points, ier_2);
  err_propager("ZN8_Creer_Zone", ier_2);
}

void zn8_supprimer_zone(int num_section, int num_zone, zn8_statut& ier_2) {
  zn8_err_effacer();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section) gbd_sect_supprimer_zone(*section, num_zone, ier_2);
  err_propager("ZN8_Supprimer_Zone", ier_2);
}

void zn8_lire_c_remplissage(int num_section, int num_zone, double& c_remplissage, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_C_Remplissage", num_section, num_zone, ier_2);
  // No reporting is needed here: `loc_zone` has already recorded the only failure possible, and
  // 0.0 is the fallback.
  c_remplissage = zone ? zone->c_remplissage : 0.0;
}

void zn8_fixer_c_remplissage(int num_section, int num_zone, double c_remplissage, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_C_Remplissage";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  gbd_zone_fixer_c_remplissage(*zone, c_remplissage, ier_2);
  // `loc_zone` reports only a failed search; a value refused by the setter still has to be
  // recorded under this operation's name.
  err_propager(nom, ier_2);
}

void zn8_lire_param_zone(int num_section, int num_zone, double* opt_p_matiere,
                         double* opt_p_encombrement, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Param_Zone", num_section, num_zone, ier_2);
  // Either output may be null when the caller does not want it; the one that is given is written
  // even on failure, with 0.0.
  if (opt_p_matiere) *opt_p_matiere = zone ? zone->p_matiere : 0.0;
  if (opt_p_encombrement) *opt_p_encombrement = zone ? zone->p_encombrement : 0.0;
}

void zn8_fixer_param_zone(int num_section, int num_zone, double p_matiere,
                          std::optional<double> opt_p_encombrement, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Param_Zone";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  gbd_zone_fixer_p_matiere(*zone, p_matiere, ier_2);
  // Without a second value both parameters take the first: `p_matiere` 0.8 alone sets 0.8 twice.
  // The second is tried only once the first is accepted, so the status of a refused first value is
  // not overwritten; nothing here takes the first back if the second is refused.
  if (ier_2[0] == 0) gbd_zone_fixer_p_encombrement(*zone, opt_p_encombrement.value_or(p_matiere), ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_num_zone_mere(int num_section, int num_zone, int& num_zone_mere, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Num_Zone_Mere", num_section, num_zone, ier_2);
  // The fallback is the constant for a zone without a mother, so only `ier_2` tells a failed
  // search from a zone that has none.
  num_zone_mere = zone ? zone->num_zone_mere : zn8_par_sans_mere;
}

void zn8_fixer_num_zone_mere(int num_section, int num_zone, int num_zone_mere, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Num_Zone_Mere";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  gbd_zone_fixer_num_mere(*zone, num_zone_mere, ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_dimensionnable(int num_section, int num_zone, bool& dimensionnable, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Dimensionnable", num_section, num_zone, ier_2);
  dimensionnable = zone ? zone->dimensionnable : false;
}

void zn8_fixer_dimensionnable(int num_section, int num_zone, bool dimensionnable, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Dimensionnable";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  gbd_zone_fixer_dimensionnable(*zone, dimensionnable, ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_fluante(int num_section, int num_zone, bool& fluante, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Fluante", num_section, num_zone, ier_2);
  fluante = zone ? zone->fluante : false;
}

void zn8_fixer_fluante(int num_section, int num_zone, bool fluante, zn8_statut& ier_2) {
  gbd_zone* zone = loc_zone("ZN8_Fixer_Fluante", num_section, num_zone, ier_2);
  if (zone && fluante) zone->fluante = true;
}

void zn8_lire_c_fluage(int num_section, int num_zone, double& c_fluage, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_C_Fluage", num_section, num_zone, ier_2);
  c_fluage = zone ? zone->c_fluage : 0.0;
}

void zn8_fixer_c_fluage(int num_section, int num_zone, double c_fluage, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_C_Fluage";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  gbd_zone_fixer_c_fluage(*zone, c_fluage, ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_inclinaisons_zone(int num_section, int num_zone, double& dy_sur_dx, double& dz_sur_dx,
                                zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Inclinaisons_Zone", num_section, num_zone, ier_2);
  dy_sur_dx = zone ? zone->d_yz_sur_dx[0] : 0.0;
  dz_sur_dx = zone ? zone->d_yz_sur_dx[1] : 0.0;
}

void zn8_fixer_inclinaisons_zone(int num_section, int num_zone, double dy_sur_dx, double dz_sur_dx,
                                 zn8_statut& ier_2) {
  gbd_zone* zone = loc_zone("ZN8_Fixer_Inclinaisons_Zone", num_section, num_zone, ier_2);
  // Both slopes are replaced together and stored unchecked, in the order y then z that the reader
  // uses.
  if (zone) zone->d_yz_sur_dx = {dy_sur_dx, dz_sur_dx};
}

void zn8_lire_modif_lois_zone(int num_section, int num_zone, double& rho, double& epsilon_a,
                              double& epsilon_b, double& epsilon_p, double& epsilon_m, double& epsilon_z,
                              zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Modif_Lois_Zone", num_section, num_zone, ier_2);
  // The state is copied, and a failed search gives a default-constructed one, so the six outputs
  // come from a single path and the fallbacks follow the defaults of `gbd_zone_etat`.
  const gbd_zone_etat etat = zone ? zone->etat_zone : gbd_zone_etat{};
  rho = etat.modif_loi[0];
  epsilon_a = etat.modif_loi[1];
  epsilon_b = etat.modif_loi[2];
  epsilon_p = etat.modif_loi[3];
  epsilon_m = etat.epsilon_m_z[0];
  epsilon_z = etat.epsilon_m_z[1];
}

void zn8_fixer_modif_lois_zone(int num_section, int num_zone, double rho, double epsilon_a,
                               double epsilon_b, double epsilon_p, double epsilon_m, double epsilon_z,
                               zn8_statut& ier_2) {
  gbd_zone* zone = loc_zone("ZN8_Fixer_Modif_Lois_Zone", num_section, num_zone, ier_2);
  if (!zone) return;
  // The order of the four values matters, since the reader takes them back by index. In the
  // modified law, rho 0 leaves law(epsilon_p) - law(epsilon_b), a stress that no longer depends on
  // the strain, while rho 1 with zero strains gives law(x) - law(0).
  gbd_zone_fixer_modif_loi(*zone, rho, epsilon_a, epsilon_b, epsilon_p);
  // These two are kept outside `modif_loi` because they take no part in the modified law's
  // formula.
  zone->etat_zone.epsilon_m_z = {epsilon_m, epsilon_z};
}

void zn8_lire_deform_zone(int num_section, int num_zone, int& type_deform, std::span<double> deform_zone,
                          zn8_statut& ier_2) {
  const char* nom = "ZN8_Lire_Deform_Zone";
  // The fallbacks are written before anything can fail, so every return leaves the outputs
  // defined, including one caused by a span of the wrong size, which is filled over its whole
  // length.
  type_deform = zn8_par_def_initiale;
  std::fill(deform_zone.begin(), deform_zone.end(), 0.0);
  gbd_section* section = nullptr;
  const gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2, &section);
  // The size is tested only once the zone is found, so a single call reports one of the two
  // failures, the missing zone first.
  if (!zone || !loc_taille_deform(deform_zone.size(), nom, ier_2)) return;
  type_deform = zone->etat_zone.type_deform;
  const auto d = gbd_sect_deform_zone(*section, *zone);
  std::copy(d.begin(), d.end(), deform_zone.begin());
}

void zn8_fixer_deform_zone(int num_section, int num_zone, bool cumul, int type_deform,
                           std::span<const double> deform_zone, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Deform_Zone";
  gbd_section* section = nullptr;
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2, &section);
  if (!zone || !loc_taille_deform(deform_zone.size(), nom, ier_2)) return;
  // Indexing a span is not checked, so the three reads rely on the size test just above.
  gbd_sect_fixer_deform_zone(*section, *zone, cumul, type_deform,
                             {deform_zone[0], deform_zone[1], deform_zone[2]}, ier_2);
  err_propager(nom, ier_2);
}

void zn8_activite_zone(int num_section, int num_zone, bool& active, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Activite_Zone", num_section, num_zone, ier_2);
  // An inactive zone also gives false; only `ier_2` tells it from a missing one.
  active = zone ? zone->etat_zone.active : false;
}

void zn8_activer_zone(int num_section, int num_zone, bool active, bool filles, zn8_statut& ier_2) {
  const char* nom = "ZN8_Activer_Zone";
  gbd_section* section = nullptr;
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2, &section);
  if (!zone) return;
  if (!filles) {
    // A plain write to this zone's flag cannot fail, so it returns without passing a status on.
    zone->etat_zone.active = active;
    return;
  }
  // With `filles` the change concerns more than this zone, so it goes to the section, which holds
  // them all, and by number rather than by pointer.
  gbd_sect_fixer_activ_totale(*section, num_zone, active, ier_2);
  err_propager(nom, ier_2);
}

void zn8_fixer_critiques(int num_section, int num_zone, std::span<const int> liste_critiques,
                         bool critique, zn8_statut& ier_2) {
  const char* nom = "ZN8_Fixer_Critiques";
  gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  if (!zone) return;
  // The list and the flag go to the zone's own function, whose refusal is recorded below.
  gbd_zone_fixer_critiques(*zone, liste_critiques, critique, ier_2);
  err_propager(nom, ier_2);
}

void zn8_lire_nbre_pts_zone(int num_section, int num_zone, int& nbre_pts_zone, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Nbre_Pts_Zone", num_section, num_zone, ier_2);
  // This count is the exact size that `zn8_lire_liste_pts_zone` requires of its span, so it is to
  // be read first.
  nbre_pts_zone = zone ? static_cast<int>(zone->liste_points.size()) : 0;
}

void zn8_lire_liste_pts_zone(int num_section, int num_zone, std::span<int> liste_points,
                             zn8_statut& ier_2) {
  const char* nom = "ZN8_Lire_Liste_Pts_Zone";
  const gbd_zone* zone = loc_zone(nom, num_section, num_zone, ier_2);
  // The size must match exactly; a longer span is refused too. The second status value is the size
  // needed, not the one received: a zone of 4 points read into a span of 3 gives 4.
  if (zone && liste_points.size() != zone->liste_points.size())
    err_echouer(nom, err_dim_liste_pts, static_cast<int>(zone->liste_points.size()), ier_2);
  // One test covers the missing zone and the wrong size. Past it the zone is not null and the copy
  // fills the span exactly.
  if (ier_2[0] != 0) {
    std::fill(liste_points.begin(), liste_points.end(), 0);
    return;
  }
  std::copy(zone->liste_points.begin(), zone->liste_points.end(), liste_points.begin());
}

void zn8_lire_num_materiau(int num_section, int num_zone, int& num_materiau, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Num_Materiau", num_section, num_zone, ier_2);
  // The fallback is the constant for a zone without a material, not 0, so it cannot be taken for a
  // law number 0.
  num_materiau = zone ? zone->num_materiau : zn8_par_sans_materiau;
}

void zn8_lire_type_zone(int num_section, int num_zone, int& type_zone, zn8_statut& ier_2) {
  const gbd_zone* zone = loc_zone("ZN8_Lire_Type_Zone", num_section, num_zone, ier_2);
  type_zone = zone ? zone->type_zone : zn8_par_semis;
}

void zn8_lire_nbre_zones(int num_section, int& nbre_zones, zn8_statut& ier_2) {
  zn8_err_effacer();
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // A section without zones also gives 0, so `ier_2` has to be read to tell it from a missing
  // section.
  nbre_zones = section ? static_cast<int>(section->lst_zones.size()) : 0;
  err_propager("ZN8_Lire_Section", ier_2);
}

void zn8_lire_liste_zones(int num_section, std::span<int> liste_numero_zones, zn8_statut& ier_2) {
  const char* nom = "ZN8_Lire_Liste_Zones";
  zn8_err_effacer();
  const gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  // A mismatch only sets the status; `err_propager` then records it in the same way as a missing
  // section. With 3 zones and a span of 5, the second status value is 3.
  if (section && liste_numero_zones.size() != section->lst_zones.size())
    ier_2 = {err_dim_liste_zones, static_cast<int>(section->lst_zones.size())};
  // Returning here is what allows `section` to be used below without a null test.
  if (err_propager(nom, ier_2)) {
    std::fill(liste_numero_zones.begin(), liste_numero_zones.end(), 0);
    return;
  }
  std::size_t k = 0;
  // The numbers are the container's keys, given in its own order. The size test keeps `k` within
  // the span and leaves no element unwritten.
  for (const auto& [numero, zone] : section->lst_zones) liste_numero_zones[k++] = numero;
}
