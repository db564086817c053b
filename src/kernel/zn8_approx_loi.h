#pragma once
// Piecewise-linear approximation of a law, for the creep calculation.
//
// The creep strain of a zone is built from the stresses of earlier steps; for it to stay a
// plane within a part of the zone, those stresses are read on a law of degree 1. This
// module makes that law: every interval of degree 2 or 3 is cut into consecutive chords,
// each halved until the area between it and the curve is at most 1e-5 (MPa x strain);
// intervals of lower degree are copied as they are.

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"

/// Most pieces of an approximating law.
constexpr int nb_max_intervalles_approximation = 1000;
/// Largest area accepted between a chord and the curve (a single-precision constant).
constexpr double precision_approximation = double(1e-5f);
/// Curved intervals narrower than this get no chord; a chord ending this close to the end of
/// its interval is the interval's last.
constexpr double delta_epsilon_tolerance = double(1e-5f);
/// Limit-state number of an approximating law.
constexpr int etat_limite_approximation = -1;

/// Builds in `loi_approximante` (not registered) the approximation of degree 1 of
/// `loi_approximee`, of the same material, limit state -1, no bounds and hole type 2000. A
/// law of degree 0 or 1 is copied. Failures, recorded as
/// "Creation_Loi_Approximation_Aff_Par_Mor", leave `loi_approximante` empty: (56000, 1) or
/// (56000, n) when an end without bound lies on a curved interval; (56010, 0) past 1000
/// pieces (after (56030, 0) recorded as "Approximation_Aff_Par_Mor_Intervalle" and the line
/// "erreur approx 1" or "erreur approx 2" on standard output); (56020, 0) when the pieces
/// make no law.
void creation_loi_approximation_aff_par_mor(const gbd_loi& loi_approximee, gbd_loi& loi_approximante,
                                            zn8_statut& ier_2);
