#pragma once
// The end of a design whose second optimiser stopped without showing an optimum: its
// region shrank below a ten-thousandth of the objective while every larger step was
// refused by the control, or it spent its tries on ever smaller gains. Such a design carries every load
// case but may hold far more steel than the least; the finishing pass lowers it zone by zone, then pair
// by pair, and hands it back to the second optimiser to show it minimal.

#include <optional>

#include "kernel/zn8_dim_interne.h"

/// The iterations of the second optimiser from the present fill coefficients (its start
/// equilibria solved again), up to a verified optimum or a collapse of its region
/// (`dd.effondrement`), (0, 0); (53020, 0) for a failure of the method, which leaves the
/// last design the control accepted; a kernel failure otherwise.
void dim_iterer_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  double& variation, zn8_statut& ier_2);

/// The control of the design: every load case solved with the bounds enforced at the
/// present fill coefficients from the zero deformation, as a verification solves it; (0, 0)
/// when all balance, `deforms` then holding their equilibria; else the status of the first
/// that does not.
void dim_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2);

/// True when every load case balances within its bounds at the present fill coefficients:
/// the control's verdict, without its trace. The load cases are tried from `premier` on
/// (the one that failed last is the likeliest to fail again), which receives the one that
/// failed; a kernel failure other than an equilibrium's is left in `ier_2`. The first one
/// tried is solved from the zero deformation; each other from its last equilibrium, taken
/// where that start decides it within or beyond its bounds (`dim_decider_depuis_equilibre`),
/// and from zero where it does not. The equilibrium iterations of these solves are not
/// traced.
bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2);

/// Lowers the design while every load case stays carried: each zone alone, then both zones
/// of each mirrored pair together, each as far as a bisection on the control finds, in
/// rounds until a round gives back less than a thousandth of the steel. Returns the steel
/// given back (m2); a kernel failure in `ier_2`.
double dim_abaisser(dim_donnees& dd, zn8_statut& ier_2);

/// Finishes a design whose second optimiser stopped without a verified optimum (its region
/// collapsed, `dd.effondrement`, or it spent its tries): lowering rounds (`dim_abaisser`),
/// each followed by the second optimiser from the lowered design, until it ends on a
/// verified optimum, or collapses without taking any step from a design that the round
/// could not lower by a thousandth. After `dim_tours_finition` rounds without either, or
/// when the optimiser spends its tries again, the design is marked not shown minimal
/// (`dd.non_optimale`). Every design it leaves is one the control accepted. (0, 0), or a
/// kernel failure.
void dim_finir(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
               double& variation, zn8_statut& ier_2);

/// The last control of a design, on fill coefficients given a margin of `dim_marge_finale`
/// of their own: the areas a design returns are those its last control accepted, and a
/// design on the very edge of what it carries (a bar yielding under a pure tension, As =
/// N / fyd) keeps carrying it when solved again in another frame or to another rounding.
/// When the control refuses the margin, the design is controlled without it. The status
/// and equilibria of `dim_controler`.
void dim_controle_final(dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2);

/// The relative margin of the designed areas.
inline constexpr double dim_marge_finale = 1e-7;

/// The rounds of lowering and optimising that `dim_finir` tries.
inline constexpr int dim_tours_finition = 3;
