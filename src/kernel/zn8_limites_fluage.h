#pragma once
// Kernel interface: the limit-effort search and the creep calculation entries.
//
// Each empties the error record, finds its objects, builds the section's table for one
// limit state and hands over to the engine; a failure is recorded under the operation's
// name after the inner layers' records. Efforts and deformations are in the section's
// loading frame. The creep entries hand over their arrays as they are: a permanent
// solicitation fills at most 10 creep iterations, which the final one takes back.

#include <array>
#include <span>

#include "kernel/zn8_err_erreurs.h"

/// The multiplier k at the limit of resistance of the section under `efforts_section` +
/// k `delta_efforts`, by bisection between `k_min` (which must be resisted) and `k_max`
/// (taken as not resisted, never solved) to 1e-5, each equilibrium solved from zero. A solve
/// of status 49010 or 49020 is not resisted. (42020, size) for an array of another size than
/// 3; (54010, 0) when `k_min` is not resisted; k is 0 on failure.
void zn8_effort_resistant_limite(bool bornes, int num_section, int num_etat_lim,
                                 std::span<const double> efforts_section,
                                 std::span<const double> delta_efforts, double k_min, double k_max,
                                 double& k, zn8_statut& ier_2);

/// Builds the creep table of the section for `num_etat_lim` and solves the permanent loading
/// from `deform_permanent_section`, which receives the long-term deformation; each creep
/// iteration's deformation goes to `tab_deform_section`, their number to
/// `nb_tab_deform_section`. The creep table stays for the final solicitation. Failures are
/// recorded as "ZN8_Solliciter_Permanent_Section" (stored on 31 characters).
void zn8_solliciter_permanent_section(bool bornes, int num_section, int num_etat_lim,
                                      const std::array<double, 3>& efforts_permanents_section,
                                      std::array<double, 3>& deform_permanent_section,
                                      std::array<std::array<double, 3>, 10>& tab_deform_section,
                                      int& nb_tab_deform_section, zn8_statut& ier_2);

/// Builds the creep table again and solves the total loading with the creep strain of the
/// permanent iterations, from `deform_final_section`, which receives the final deformation;
/// then releases the creep table, success or not.
void zn8_solliciter_final_section(bool bornes, int num_section, int num_etat_lim,
                                  const std::array<std::array<double, 3>, 10>& tab_deform_section,
                                  int nb_tab_deform_section,
                                  const std::array<double, 3>& efforts_totaux_section,
                                  std::array<double, 3>& deform_final_section, zn8_statut& ier_2);

/// Creep state at the point (y, z), in the section's own axes, of a creeping zone's law at
/// `num_etat_lim`: the permanent strain and stress under `deform_permanent_section`, the
/// final ones under `deform_final_section`, and the creep strain, with the coefficient
/// `coefficient_fluage`. A zone that does not creep gives zeros and success, its arrays not
/// checked; (42010, size) for a deformation of another size; (43060, material) without law.
/// The outputs are left as they were on failure.
void zn8_etat_point_zone_fluage(int num_section, int num_zone, int num_etat_lim,
                                double coefficient_fluage, double y, double z,
                                std::span<const double> deform_permanent_section,
                                std::span<const double> deform_final_section, double& epsilon_permanent,
                                double& epsilon_final, double& epsilon_fluage, double& sigma_permanent,
                                double& sigma_final, zn8_statut& ier_2);
