#pragma once
// Kernel interface: the laws of the kernel's materials.
//
// The kernel keeps one stress-strain law per (material, limit state), both numbers chosen
// by the callers. Each operation empties the error record, finds the law (a missing one
// gives (43060, material)), and on failure writes its fallback outputs and records the
// failure under its own procedure name after the inner layers' records.

#include <optional>
#include <span>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"

/// Creates a law from its interval starts and coefficient table (powers by intervals), with
/// hole type 2000 and no bounds. The checks of `gbd_loi_creer`; (43050, material) when the
/// law exists.
void zn8_creer_loi(int num_materiau, int num_etat_lim, std::span<const double> epsilons,
                   const zn8_coeffs& coeffs, zn8_statut& ier_2);

/// Copies a law under (`num_materiau_c`, `num_etat_lim_c`); (43050, material) when it exists.
void zn8_copier_loi(int num_materiau, int num_etat_lim, int num_materiau_c, int num_etat_lim_c,
                    zn8_statut& ier_2);

/// Deletes a law.
void zn8_supprimer_loi(int num_materiau, int num_etat_lim, zn8_statut& ier_2);

/// Number of intervals and degree; 0 and -1 on failure.
void zn8_lire_dims_loi(int num_materiau, int num_etat_lim, int& nbre_interv, int& degre_loi,
                       zn8_statut& ier_2);

/// Copies the interval starts and the coefficients; the caller sizes both exactly (n, and
/// degree + 1 by n), else (42000, 0). Every element 0 on failure.
void zn8_lire_tabs_loi(int num_materiau, int num_etat_lim, std::span<double> epsilons,
                       zn8_coeffs& coeffs, zn8_statut& ier_2);

/// Strain bounds (33554432.0 for none); 0.0 and 0.0 on failure.
void zn8_lire_bornes_loi(int num_materiau, int num_etat_lim, double& epsilon_min, double& epsilon_max,
                         zn8_statut& ier_2);

/// Sets both bounds, an absent one meaning none; (43040, 0) when both are bounds and the
/// lower is not below the upper.
void zn8_fixer_bornes_loi(int num_materiau, int num_etat_lim, std::optional<double> epsilon_min,
                          std::optional<double> epsilon_max, zn8_statut& ier_2);

/// Hole type; 2000 on failure.
void zn8_lire_type_trou(int num_materiau, int num_etat_lim, int& type_trou, zn8_statut& ier_2);

/// Sets the hole type; (43030, value) unless 2000 to 2003.
void zn8_fixer_type_trou(int num_materiau, int num_etat_lim, int type_trou, zn8_statut& ier_2);

/// Stress at `epsilon`, without bound check; 0.0 on failure.
void zn8_contrainte_materiau(int num_materiau, int num_etat_lim, double epsilon, double& sigma,
                             zn8_statut& ier_2);

/// First-power coefficient of the interval holding `epsilon` (0.0 for degree 0, and on
/// failure).
void zn8_young_materiau(int num_materiau, int num_etat_lim, double epsilon, double& e,
                        zn8_statut& ier_2);

/// Strain at which the law gives `sigma` (the one nearest to zero); (48000, 0) when none.
/// 0.0 on failure.
void zn8_deformation_materiau(int num_materiau, int num_etat_lim, double sigma, double& epsilon,
                              zn8_statut& ier_2);
