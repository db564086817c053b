#pragma once
// Kernel interface: prestressing cables.
//
// A cable is a zone of a single point, of the cable's material, lying in a mother zone
// (the concrete around it). Its prestress lives in the zone's law modification (rho,
// epsilon_a, epsilon_b, epsilon_p, epsilon_m, epsilon_z): tensioning leaves it unbonded
// (rho 0: the section's strain does not reach it), injection bonds it to the strain of its
// mother zone, and the permanent state prepares it for the return-to-state-zero method.
// Deformations are three values in the section's loading frame ((42010, size) otherwise).
// In a loop over cables the first failure stops, the cables before it keeping their change.

#include <span>

#include "kernel/zn8_err_erreurs.h"

/// Sets the six values of each listed zone's law modification to 0; (45080, zone).
void zn8_reinitialiser_cable(int num_section, std::span<const int> num_zones_cables, zn8_statut& ier_2);

/// Tensions each listed cable to its stress: activates the zone alone and sets rho 0,
/// epsilon_a = epsilon_p = epsilon_m = the strain where the law of (its material,
/// `num_etat_lim`) gives the stress, epsilon_b the same when `prec_iso_incluse` (else 0),
/// epsilon_z 0. (42000, number of zones) for lists of different sizes; (45080, zone);
/// (54020, zone) for a zone of several points; (54030, material) without law; (48000, zone)
/// when no strain gives the stress.
void zn8_tendre_cable(int num_section, int num_etat_lim, bool prec_iso_incluse,
                      std::span<const int> num_zones_cables, std::span<const double> tab_sigma,
                      zn8_statut& ier_2);

/// Bonds a cable by the weighted-law method: rho = `rho_cable`, epsilon_a = epsilon_m -
/// epsilon_0, epsilon_0 the strain that `deform_section` gives at the cable's point in its
/// active mother zone. (54020, 0) for a zone of several points, (54060, 0) for an inactive
/// one; (47000, mother) or (47010, mother) for a missing or inactive mother.
void zn8_injecter_cable_methode_bp_ec(int num_section, int num_zone_cable, double rho_cable,
                                      std::span<const double> deform_section, zn8_statut& ier_2);

/// Bonds a cable by the return-to-state-zero method: rho = 1, epsilon_a = epsilon_p =
/// epsilon_m - epsilon_0, epsilon_z = 0. Failures as the weighted-law injection.
void zn8_injecter_cable_methode_retour_etat_zero(int num_section, int num_zone_cable,
                                                 std::span<const double> deform_section,
                                                 zn8_statut& ier_2);

/// Permanent state of the active cables of material `num_materiau` for the return-to-state-
/// zero method: rho becomes `rho_injecte` for a bonded cable (rho not 0) and
/// `rho_non_injecte` otherwise; epsilon_a = epsilon_p = (sigma_pm - n sigma_bpm) / Ep with
/// sigma_pm the permanent cable stress at epsilon_m, sigma_bpm the mother's stress at
/// epsilon_m - epsilon_a and Ep the final law's modulus at zero; epsilon_b moves to the
/// final law at the same stress; epsilon_z = 0. (54030, material) without either law;
/// (54040, material) when Ep is 0; (54050, material) without active cable of the material.
void zn8_etat_permanent(int num_section, int num_materiau, int num_el_perm, int num_el_final, double n,
                        double rho_non_injecte, double rho_injecte, zn8_statut& ier_2);
