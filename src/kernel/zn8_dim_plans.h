#pragma once
// Moves of a design of the finishing pass (zn8_dim_finition.h) that change several zones
// together: to the least objective over the strain planes of the load cases that bind it.
//
// At a fixed strain plane of a load case, each zone's stress depends on its strain alone,
// so the efforts of the steel are linear in the areas: the least objective that balances
// the load case at a given plane within every bound is a small linear programme in the
// areas, exact where the optimiser's programme is only tangent. Near a kink of the capacity (bars just
// yielding, the concrete on its plateau, or several load cases each on a bound of its own) the tangent
// programme finds no lower objective, while the least objective over the planes may still fall as the
// planes move: the searches below move them. Where several load cases bind, the plane of one is searched
// while the others are held to the first order.

#include <vector>

#include "kernel/zn8_dim_interne.h"
#include "numerics/matrice.h"

/// The programme of the least objective at a strain plane: the least c . x over the rows
/// a x <= b, the first `nv` rows those of the design variables' areas (x >= 0, set by the
/// constructor), then G x <= r and -G x <= -r for the 3 equilibrium rows G (one column per
/// design variable) and the applied efforts less those of the rest of the section r, then
/// the rows of the load cases held to the first order, if any. Each solve starts from the
/// rows of the last optimum: the planes tried are close.
struct dim_programme_au_plan {
  dim_programme_au_plan() = default;
  /// `lignes` rows and `colonnes` columns, the first `nv` of them the design variables;
  /// `par_dual` (no load case held, and at least 3 variables) solves it first as its dual.
  dim_programme_au_plan(int nv, int lignes, int colonnes, bool par_dual);

  /// Solves the programme into `x`; false when no areas balance. Solved as its dual where
  /// that was asked: the greatest r . y with G^T y <= c, three variables and one row per
  /// design variable; every failure of the dual but an unbounded objective over rows that
  /// span the three efforts firmly hands the programme itself the solve.
  bool resoudre();

  matrice a;
  std::vector<double> b, c, x;
  std::vector<int> marques;
  matrice dual;  // the dual's rows, one per design variable (none when not asked)
  std::vector<int> marques_dual;

 private:
  int resoudre_dual();
  bool rang_ferme() const;
  int nv_ = 0;
};

/// The load cases that bind the design at their equilibria `equilibres`: the design's only
/// load case, else each whose equilibrium lies within 5 % of some strain bound (the wide
/// reserve of the optimiser's rows is 3 %), one per group of near twins (`dd.groupes_jumelles`:
/// the one nearest its bound), in their order.
std::vector<int> dim_cas_liants(const dim_donnees& dd, const dim_deformations& equilibres);

/// The areas (m2, by zone rank - 1; 0 for the zones not designed) of the least objective,
/// a mirrored pair's common area weighed at its cost, that balances load case `s` at a
/// strain plane within its bounds, the load cases of `lies` held to the first order at
/// their equilibria in `equilibres` (each linearised there, with its strain rows): the
/// plane searched by coordinates from the equilibrium of `s`, by steps that halve from a
/// quarter of the plane's size to a thousandth of it (the check asks half a hundredth of
/// the objective back; finer moves are left to the optimiser that runs after it). Empty
/// unless that objective lies below the design's by `gain` (m2), and on a kernel failure
/// (left in `ier_2`). The other load cases are not held: a probe tells whether they stay
/// carried.
std::vector<double> dim_descente_au_plan(const dim_donnees& dd, int s, const std::vector<int>& lies,
                                         const dim_deformations& equilibres, double gain,
                                         zn8_statut& ier_2);

/// Moves a design whose optimiser stalled under its one load case to the least objective
/// over that case's strain plane, searched from its equilibrium `d_equilibre`, when that
/// objective is below the design's by half a hundredth. That design balances the load case
/// at that plane within every bound; a probe (`dim_porte`) confirms it, and the design is
/// put back otherwise. True when the design moved; a kernel failure in `ier_2`.
///
/// Under one load case the least objective of a design is the least, over the planes, of
/// the least objective at a plane. A walk that stalls at a kink of the capacity (bars just
/// yielding, a bound just reached) leaves the design where the tangent programme finds no
/// lower objective, while that least may lie several per cent lower with the steel spread
/// over other zones. The lowering's bisections and exchanges between two zones reach it
/// only by many probes, each a solve; the search over the plane reaches it by small
/// programmes, without a solve.
bool dim_aller_au_plan(dim_donnees& dd, const dim_vecteur& d_equilibre, zn8_statut& ier_2);
