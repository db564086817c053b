#pragma once
// The probe of a design by the finishing pass (zn8_dim_finition.h) and by the moves of
// several zones together (zn8_dim_plans.h): whether every load case stays carried at the
// present areas, told by the cheapest solves that decide it.

#include <vector>

#include "kernel/zn8_dim_interne.h"

/// Per load case, the first load case of the same limit state, state and efforts (bit for
/// bit): itself for the first of each. Identical load cases balance alike at any areas.
std::vector<int> dim_representants(const dim_sollicitations& sollicitations);

/// The representative of load case `s` (`dim_donnees::representants`).
inline int dim_representant(const dim_donnees& dd, int s) {
  return dd.representants.empty() ? s : dd.representants[static_cast<std::size_t>(s)];
}

/// True when every load case balances within its bounds at the present fill coefficients:
/// the control's verdict, without its trace, stopping at the first load case that does not
/// balance. The load cases are tried from `premier` on (the one that failed last is the
/// likeliest to fail again), which receives the one that failed; a kernel failure other
/// than an equilibrium's is left in `ier_2`. A load case identical to an earlier one
/// (`dim_representant`) is not solved again: it takes the verdict and the last equilibrium
/// of that one. Each starts from its last equilibrium: refused where that solve refuses it,
/// carried where it decides it within its bounds (`dim_decider_depuis_equilibre`), and
/// solved from zero where it does not decide. The probes' verdicts only steer the pass: the
/// last control solves every load case from zero. The equilibrium iterations of these
/// solves are not traced.
bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2);

/// The part of the objective that the local check of a design asks back of each change.
inline constexpr double dim_gain_controle = 1e-2;
