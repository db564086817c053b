/*
 * Finds how far a loading can be scaled before a section stops resisting, and solves creep in two
 * stages, with a query for the state at one point. The section entries look up their section,
 * build a table for the limit state and then call the engine; the point query needs the zone's
 * material law instead of a table. The permanent stage must run before the final one, because it
 * fills the iteration deformations and their count. Those results travel between the stages in the
 * caller's arrays.
 */
#include "kernel/zn8_limites_fluage.h"

#include <cmath>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_rdm.h"
#include "kernel/zn8_zones.h"

// Each resisted trial moves k_inf, each unresisted one moves k_sup, and the next trial is their
// midpoint. With k_min 0 and k_max 1 the width is still 1 after the first solve, and 17 halvings
// bring it to about 7.6e-6, so 18 solves are made.
void zn8_effort_resistant_limite(bool bornes, int num_section, int num_etat_lim,
                                 std::span<const double> efforts_section,
                                 std::span<const double> delta_efforts, double k_min, double k_max,
                                 double& k, zn8_statut& ier_2) {
  const char* nom = "ZN8_Effort_Resistant_Limite";
  k = 0.0;
  gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section) return;
  // Both sizes are checked before the loop reads entries 0 to 2; k is already 0 for these early
  // returns.
  for (std::span<const double> v : {efforts_section, delta_efforts})
    if (v.size() != 3) return err_echouer(nom, err_dim_effort, static_cast<int>(v.size()), ier_2);
  // One table serves the whole search, since it is built from the section and the limit state and
  // not from k.
  eff_section_calcul(*section, num_etat_lim, ier_2);
  if (err_propager(nom, ier_2)) return;

  double k_inf = k_min, k_sup = k_max;
  k = k_min;
  for (;;) {
    const std::array<double, 3> efforts{efforts_section[0] + k * delta_efforts[0],
                                        efforts_section[1] + k * delta_efforts[1],
                                        efforts_section[2] + k * delta_efforts[2]};
    std::array<double, 3> deform{0.0, 0.0, 0.0};
    eff_solliciter_section({num_section, num_etat_lim}, bornes, efforts, deform, ier_2);
    if (ier_2[0] == err_epsilon_lim || ier_2[0] == err_equilibre) {
      // k equals k_min on the first trial, having been copied from it; a failure there leaves the
      // search without a resisted end to start from.
      if (k == k_min) {
        k = 0.0;
        return err_echouer(nom, err_k_min, 0, ier_2);
      }
      // Clearing the status lets the search go on, and keeps an unresisted last trial from being
      // returned as a failure.
      ier_2 = {0, 0};
      k_sup = k;
    } else if (ier_2[0] == 0) {
      k_inf = k;
    } else {
      // Another failure would leave both bounds and the multiplier where they are for ever.
      k = 0.0;
      err_traiter(nom, ier_2);
      return;
    }
    k = (k_inf + k_sup) / 2.0;
    // The k returned is the midpoint of the last interval and has not been solved itself: it is
    // less than 5e-6 from either bound and can lie just above k_inf, the last resisted trial.
    if (std::abs(k_sup - k_inf) < 1e-5) return;
  }
}

// A missing section or a failed table returns before the solve, so the deformation, the iterations
// and their count then stay as the caller passed them.
void zn8_solliciter_permanent_section(bool bornes, int num_section, int num_etat_lim,
                                      const std::array<double, 3>& efforts_permanents_section,
                                      std::array<double, 3>& deform_permanent_section,
                                      std::array<std::array<double, 3>, 10>& tab_deform_section,
                                      int& nb_tab_deform_section, zn8_statut& ier_2) {
  const char* nom = "ZN8_Solliciter_Permanent_Section";
  gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section) return;
  eff_g_section_calcul(*section, num_etat_lim, ier_2);
  if (err_propager(nom, ier_2)) return;
  eff_solliciter_permanent_section({num_section, num_etat_lim}, bornes, efforts_permanents_section,
                                   deform_permanent_section, tab_deform_section, nb_tab_deform_section,
                                   ier_2);
  err_propager(nom, ier_2);
}

void zn8_solliciter_final_section(bool bornes, int num_section, int num_etat_lim,
                                  const std::array<std::array<double, 3>, 10>& tab_deform_section,
                                  int nb_tab_deform_section,
                                  const std::array<double, 3>& efforts_totaux_section,
                                  std::array<double, 3>& deform_final_section, zn8_statut& ier_2) {
  const char* nom = "ZN8_Solliciter_Final_Section";
  gbd_section* section = gbd_sect_chercher_operation(nom, num_section, ier_2);
  if (!section) return;
  eff_g_section_calcul(*section, num_etat_lim, ier_2);
  // A failed table skips the solve without returning, so that the release below still runs.
  if (ier_2[0] == 0)
    eff_solliciter_final_section({num_section, num_etat_lim}, bornes, tab_deform_section,
                                 nb_tab_deform_section, efforts_totaux_section, deform_final_section,
                                 ier_2);
  // The release does not take ier_2, which therefore still holds the outcome of the table or of
  // the solve when it is recorded.
  eff_g_vider();
  err_propager(nom, ier_2);
}

void zn8_etat_point_zone_fluage(int num_section, int num_zone, int num_etat_lim,
                                double coefficient_fluage, double y, double z,
                                std::span<const double> deform_permanent_section,
                                std::span<const double> deform_final_section, double& epsilon_permanent,
                                double& epsilon_final, double& epsilon_fluage, double& sigma_permanent,
                                double& sigma_final, zn8_statut& ier_2) {
  const char* nom = "ZN8_Etat_Point_Zone_Fluage";
  gbd_section* section = nullptr;
  gbd_zone* zone = nullptr;
  loc_chercher_zone(num_section, num_zone, section, zone, ier_2);
  if (err_propager(nom, ier_2)) return;
  // Tested before the sizes and the law, so a zone that does not creep succeeds even if its
  // material has no law at this limit state.
  if (!zone->fluante) {
    epsilon_permanent = epsilon_final = epsilon_fluage = sigma_permanent = sigma_final = 0.0;
    return;
  }
  for (std::span<const double> v : {deform_permanent_section, deform_final_section})
    if (v.size() != 3) return err_echouer(nom, err_dim_deform, static_cast<int>(v.size()), ier_2);
  // The point is moved from the section's own axes to the loading frame, in which both
  // deformations are expressed.
  const std::array<double, 2> yz = gbd_sect_vers_repere(section->repere, y, z);
  const gbd_loi* loi = gbd_loi_lst_chercher(zone->num_materiau, num_etat_lim, ier_2);
  if (err_propager(nom, ier_2)) return;
  const std::array<double, 3> d_perm{deform_permanent_section[0], deform_permanent_section[1],
                                     deform_permanent_section[2]};
  const std::array<double, 3> d_final{deform_final_section[0], deform_final_section[1],
                                      deform_final_section[2]};
  // The creep strain comes before the final strain here, the reverse of this entry's own
  // parameters; as both are doubles, a swap would still compile.
  rdm_etat_point_zone_fluage(*loi, yz, coefficient_fluage, d_perm, d_final, epsilon_permanent,
                             epsilon_fluage, epsilon_final, sigma_permanent, sigma_final);
}
