#pragma once
// The probe of a design by the finishing pass (zn8_dim_finition.h) and by the moves of
// several zones together (zn8_dim_plans.h): whether every load case stays carried at the
// present areas, told by the cheapest solves that decide it.

#include "kernel/zn8_dim_interne.h"

/// True when every load case balances within its bounds at the present fill coefficients:
/// the control's verdict, without its trace, stopping at the first load case that does not
/// balance. The load cases are tried from `premier` on (the one that failed last is the
/// likeliest to fail again), which receives the one that failed; a kernel failure other
/// than an equilibrium's is left in `ier_2`. Each starts from its last equilibrium: refused where that
/// solve refuses it, carried where it decides it within its bounds (`dim_decider_depuis_equilibre`), and
/// solved from zero where it does not decide. The probes' verdicts only steer the pass: the
/// last control solves every load case from zero. The equilibrium iterations of these
/// solves are not traced.
bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2);
