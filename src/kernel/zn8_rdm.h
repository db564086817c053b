#pragma once
// Evaluation of kernel laws, and the strain and stress at a point of a zone.
//
// A law is evaluated on the interval that holds the strain: the first interval takes
// every strain below the second start, the last every strain from its start upward, so a
// law never refuses a strain; its bounds are tested one level up, at a zone's point.
// A zone's law modification (rho, epsilon_a, epsilon_b, epsilon_p, with epsilon_m and
// epsilon_z) is how prestress and bonded or unbonded cables are represented: the zone's
// law at x is rho law(x + epsilon_a) + (1 - rho) law(epsilon_p) - law(epsilon_b).

#include <array>
#include <span>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_gbd_sect.h"

/// Stress of `loi` at `epsilon` (Horner's scheme on the interval that holds it).
double rdm_contrainte_materiau(const gbd_loi& loi, double epsilon);

/// The first-power coefficient of the interval that holds `epsilon` (its slope on a linear
/// interval, not the derivative at `epsilon` on a curved one); 0.0 for a law of degree 0.
double rdm_young_materiau(const gbd_loi& loi, double epsilon);

/// The strain at which `loi` gives `sigma`: among all such strains, the one of smallest
/// absolute value (the lowest interval on a tie). When none exists: `epsilon` 0.0 and
/// (48000, 0) recorded as "RDM_Deformation_Materiau".
void rdm_deformation_materiau(const gbd_loi& loi, double sigma, double& epsilon, zn8_statut& ier_2);

/// Rewrites `loi`, a working copy of the zone's law, into the zone's modified law: its
/// starts shifted by -epsilon_a and each polynomial Q(x) = rho P(x + epsilon_a) +
/// (1 - rho) law(epsilon_p) - law(epsilon_b). Bounds and hole type are unchanged.
void rdm_modifier_loi(const gbd_zone& zone, gbd_loi& loi);

/// Strains at the point `yz_point` (loading frame) of `zone` under `deform_section`:
/// `epsilon_0` the section's strain there (0 when the zone's rho is 0); `epsilon` the
/// zone's imposed strain there, plus `epsilon_0` for an initial deformation, plus
/// epsilon_a; `delta_epsilon` the same with epsilon_z in place of epsilon_a.
void rdm_deformation_point_zone(const gbd_section& section, const gbd_zone& zone,
                                const std::array<double, 2>& yz_point,
                                const std::array<double, 3>& deform_section, double& epsilon_0,
                                double& epsilon, double& delta_epsilon);

/// Stress of `loi` (the zone's law as registered) at `epsilon`, and the increment
/// law(epsilon + epsilon_z) - law(epsilon_a). The strain epsilon + epsilon_z is tested
/// against the law's bounds: (48010, zone) below, (48020, zone) above, recorded as
/// "RDM_Contrainte_Point_Zone" only when `controle_bornes`; the stresses are always given.
void rdm_contrainte_point_zone(const gbd_zone& zone, const gbd_loi& loi, double epsilon, double& sigma,
                               double& delta_sigma, zn8_statut& ier_2, bool controle_bornes = true);

/// Creep state at `yz_point` (loading frame): the permanent and final strains of the two
/// section deformations, the permanent stress s solving s = law(epsilon_perm - phi s) by
/// bisection, the creep strain phi s, and the final stress law(epsilon_final - phi s).
/// A permanent stress not above 1e-6 is taken as it is, without creep strain.
void rdm_etat_point_zone_fluage(const gbd_loi& loi, const std::array<double, 2>& yz_point,
                                double coefficient_fluage,
                                const std::array<double, 3>& deform_permanent_section,
                                const std::array<double, 3>& deform_final_section, double& epsilon_perm,
                                double& epsilon_fluage, double& epsilon_final, double& sigma_perm,
                                double& sigma_final);

/// Strain of the plane `deform` (e0, ky, kz) at the point (y, z) of the same frame.
inline double rdm_deformation_plan(const std::array<double, 3>& deform, double y, double z) {
  return deform[0] + deform[1] * z - deform[2] * y;
}

/// The interval (from 0) of `epsilons` that holds `epsilon`: the last start not above it,
/// the first interval for every strain below the second start.
int loc_intervalle(std::span<const double> epsilons, double epsilon);
