/*
 * Builds zones and controls changes to their fields. The setters of single values check the zone
 * type or the value before writing, so a refusal leaves the zone as it was. The point list and the
 * critical flags are parallel vectors, sized together at creation and shortened together when a
 * point is removed. Deformation and law changes go into etat_zone, the part that sections save and
 * restore.
 */
#include "kernel/zn8_gbd_zone.h"

#include <algorithm>

#include "kernel/zn8_gbd_lst.h"

namespace {

bool loc_profil_ou_semis(const gbd_zone& zone) {
  return zone.type_zone == zn8_par_profil || zone.type_zone == zn8_par_semis;
}

}  // namespace

gbd_zone_etat gbd_zone_etat_vide(int num_zone) {
  gbd_zone_etat etat;
  etat.num_zone = num_zone;
  return etat;
}

void gbd_zone_creer(int num_zone, int type_zone, int num_materiau, std::span<const int> liste_points,
                    gbd_zone& zone, zn8_statut& ier_2) {
  // The zone is emptied before anything is read, so a failed creation leaves a default zone;
  // liste_points must therefore not be a view of this zone's own list.
  zone = gbd_zone{};
  ier_2 = {0, 0};
  // A single range test suffices as long as the type codes stay contiguous from zn8_par_contour to
  // zn8_par_semis.
  if (type_zone < zn8_par_contour || type_zone > zn8_par_semis)
    return err_echouer("GBD_ZONE_Creer", err_type_zone, type_zone, ier_2);
  if (liste_points.empty()) return err_echouer("GBD_ZONE_Creer", err_dim_liste_pts, 0, ier_2);
  const bool alloue = gbd_allouer([&] {
    zone.liste_points.assign(liste_points.begin(), liste_points.end());
    zone.critiques.assign(liste_points.size(), true);
  });
  if (!alloue) {
    // The first vector may already be filled when the second fails; starting over keeps their
    // lengths equal.
    zone = gbd_zone{};
    return err_echouer("GBD_ZONE_Creer", err_alloc, 0, ier_2);
  }
  zone.num_zone = num_zone;
  zone.type_zone = type_zone;
  zone.num_materiau = num_materiau;
  // The state carries the zone number too and must agree with the zone itself.
  zone.etat_zone.num_zone = num_zone;
}

void gbd_zone_fixer_num_mere(gbd_zone& zone, int num_zone_mere, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  // Only a direct loop, such as zone 4 under zone 4, can be seen from here. Whether the mother
  // exists is checked where the whole section is at hand, as in gbd_sect_fixer_activ_totale.
  if (num_zone_mere == zone.num_zone)
    return err_echouer("GBD_ZONE_Fixer_Num_Mere", err_num_mere, num_zone_mere, ier_2);
  zone.num_zone_mere = num_zone_mere;
}

void gbd_zone_fixer_p_matiere(gbd_zone& zone, double p_matiere, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  // The type is tested before the value, so a wrong type is what gets reported when both are
  // wrong. Zero is accepted as a value.
  if (!loc_profil_ou_semis(zone))
    return err_echouer("GBD_ZONE_Fixer_P_Matiere", err_type_zone, zone.type_zone, ier_2);
  if (p_matiere < 0.0) return err_echouer("GBD_ZONE_Fixer_P_Matiere", err_matiere, 0, ier_2);
  zone.p_matiere = p_matiere;
}

void gbd_zone_fixer_p_encombrement(gbd_zone& zone, double p_encombrement, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (!loc_profil_ou_semis(zone))
    return err_echouer("GBD_ZONE_Fixer_P_Encombrement", err_type_zone, zone.type_zone, ier_2);
  if (p_encombrement < 0.0)
    return err_echouer("GBD_ZONE_Fixer_P_Encombrement", err_encombrement, 0, ier_2);
  zone.p_encombrement = p_encombrement;
}

void gbd_zone_fixer_c_remplissage(gbd_zone& zone, double c_remplissage, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (zone.type_zone == zn8_par_contour)
    return err_echouer("GBD_ZONE_Fixer_C_Remplissage", err_type_zone, zn8_par_contour, ier_2);
  if (c_remplissage < 0.0) return err_echouer("GBD_ZONE_Fixer_C_Remplissage", err_remplissage, 0, ier_2);
  zone.c_remplissage = c_remplissage;
}

void gbd_zone_fixer_dimensionnable(gbd_zone& zone, bool dimensionnable, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  // Clearing the flag is allowed for every type; only setting it on a contour is refused.
  if (dimensionnable && zone.type_zone == zn8_par_contour)
    return err_echouer("GBD_ZONE_Fixer_Dimensionnable", err_type_zone, zn8_par_contour, ier_2);
  zone.dimensionnable = dimensionnable;
}

void gbd_zone_fixer_c_fluage(gbd_zone& zone, double c_fluage, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (c_fluage < 0.0) return err_echouer("GBD_ZONE_Fixer_C_Fluage", err_fluage, 0, ier_2);
  zone.c_fluage = c_fluage;
}

void gbd_zone_fixer_critiques(gbd_zone& zone, std::span<const int> liste_critiques, bool critique,
                              zn8_statut& ier_2) {
  ier_2 = {0, 0};
  for (int numero : liste_critiques) {
    bool trouve = false;
    for (std::size_t k = 0; k < zone.liste_points.size(); ++k) {
      // The search goes on after a match because a point may be listed more than once: in {5, 6,
      // 5}, number 5 sets positions 0 and 2.
      if (zone.liste_points[k] != numero) continue;
      zone.critiques[k] = critique;
      trouve = true;
    }
    // Numbers handled before the missing one keep their new flag.
    if (!trouve) return err_echouer("GBD_ZONE_Fixer_Critiques", err_non_point, numero, ier_2);
  }
}

// Counts positions, not distinct points: a point listed twice and critical counts twice.
int gbd_zone_nbre_critiques(const gbd_zone& zone) {
  return static_cast<int>(std::count(zone.critiques.begin(), zone.critiques.end(), true));
}

void gbd_zone_supprimer_point_zone(gbd_zone& zone, int point, zn8_statut& ier_2) {
  // The last point cannot be removed, which keeps the rule set at creation that a zone has at
  // least one.
  if (zone.liste_points.size() < 2)
    return err_echouer("GBD_ZONE_supprimer_point_zone", err_dim_liste_pts, 0, ier_2);
  auto it = std::find(zone.liste_points.begin(), zone.liste_points.end(), point);
  if (it == zone.liste_points.end())
    return err_echouer("GBD_ZONE_supprimer_point_zone", err_non_point, point, ier_2);
  // Taken before the erase, which invalidates the iterator. Only the first occurrence goes, with
  // the flag at the same position: removing 5 from {5, 6, 5} leaves {6, 5}.
  const auto position = it - zone.liste_points.begin();
  zone.liste_points.erase(it);
  zone.critiques.erase(zone.critiques.begin() + position);
}

void gbd_zone_fixer_deformation(gbd_zone& zone, int type_deform,
                                const std::array<double, 3>& deform_zone, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  if (type_deform != zn8_par_def_initiale && type_deform != zn8_par_def_finale)
    return err_echouer("GBD_ZONE_Fixer_Deformation", err_type_deform, type_deform, ier_2);
  // The deformation is stored as given, in the section's axes; gbd_sect_fixer_deform_zone converts
  // from the loading frame and adds any earlier value beforehand.
  zone.etat_zone.type_deform = type_deform;
  zone.etat_zone.deform_zone = deform_zone;
}

void gbd_zone_fixer_modif_loi(gbd_zone& zone, double rho, double epsilon_a, double epsilon_b,
                              double epsilon_p) {
  // The neutral values are 1, 0, 0, 0. The flag is recomputed on each call, so passing them again
  // clears it, while a rho of 0.9 alone sets it.
  zone.etat_zone.modif_loi = {rho, epsilon_a, epsilon_b, epsilon_p};
  // Written as negations so that a value that is not a number counts as a modification.
  zone.etat_zone.loi_modifiee =
      !(rho == 1.0) || !(epsilon_a == 0.0) || !(epsilon_b == 0.0) || !(epsilon_p == 0.0);
}
