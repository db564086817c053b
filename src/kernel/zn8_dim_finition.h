#pragma once
// The end of every design of the second optimiser. Its iterations stop where a linearised
// programme finds no lower objective, or where its region shrinks below a ten-thousandth
// of the objective while every larger step is refused, or where it spends its tries: none
// of these shows the least steel (at a kink of the capacity, a bar just yielding or a
// bound just reached, a change of several zones together may still lower it). The
// finishing pass checks the design locally, each zone, each mirrored pair and the
// exchanges of steel between two zones, and where that check finds less steel it lowers
// the design zone by zone and pair by pair and hands it back to the second optimiser. On a
// design whose optimiser stalled, the check also moves several zones together.

#include <optional>

#include "kernel/zn8_dim_interne.h"

class dim_refus_connus;

/// The iterations of the second optimiser from the present fill coefficients (its start
/// equilibria solved again), up to a stop of its programme or of its region, (0, 0);
/// (53020, 0) when it spends its tries, which leaves the last design the control accepted;
/// a kernel failure otherwise.
void dim_iterer_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  double& variation, zn8_statut& ier_2, double rayon = 0.0);

/// The verdict of the local check of a design (`dim_verifier_minimal`): `plus_bas_au_plan`
/// is a lower design that is the least steel over the strain plane of the load case that
/// binds.
enum class dim_verdict { minimal, plus_bas, plus_bas_au_plan, echec };

/// What the local check of a design tries besides each zone and each mirrored pair.
struct dim_options_controle {
  /// The design's equilibria, one per load case: the moves to the least objective over the
  /// planes of the load cases that bind. None: no such move.
  const dim_deformations* equilibres = nullptr;
  /// The design stalled (its optimiser's steps refused at a kink): the moves of several
  /// zones together, along the last programme's step and to the plane of a load case that
  /// binds alone, and steel moved within each mirrored pair.
  bool cale = false;
  /// The planes' least searched at all.
  bool au_plan = true;
  /// The exchanges of steel between two zones tried (the finishing pass leaves them to the
  /// lowering's own, by bisection, after a lowering that ended on exchanges).
  bool echanges = true;
  /// The designs the finishing pass found refused so far, which refuse those below them and
  /// receive the check's refusals. None: each move probed, the refusals of the moves within
  /// the pairs kept by the check alone.
  dim_refus_connus* refus = nullptr;
};

/// The local check of the present design: whether every load case stays carried with
/// a hundredth of the objective given back by one zone, by both zones of a mirrored pair, or
/// by an exchange that lowers one zone by a half, an eighth or a thirty-second of its area
/// and raises another by that less the hundredth. With the design's equilibria, it also
/// tries, before the exchanges, moves of several zones together: on a stalled design the
/// last programme's step scaled to give back the hundredth, and, where one load case alone
/// binds a stalled design or several bind, the areas of least objective over the strain
/// plane of each (half a hundredth lower at least), whole, halved or quartered; and, on a
/// stalled design, steel moved within each mirrored pair, one zone lowered by a part of its
/// area and the other raised by the least area a probe accepts (half a hundredth lower).
/// `plus_bas` at the first such lower design, which is kept (the design goes on from
/// there), `plus_bas_au_plan` when it is a plane's whole move; `minimal` when there is none,
/// `echec` for a kernel failure (left in `ier_2`), the design then left as it was.
dim_verdict dim_verifier_minimal(dim_donnees& dd, zn8_statut& ier_2,
                                 const dim_options_controle& options = {});

/// Finishes a design that the second optimiser left: while the local check finds a lower
/// design, a lowering (`dim_abaisser`, zn8_dim_abaissement.h) followed by the second
/// optimiser from that lower design, `dim_tours_finition` rounds at most of those that give
/// back less than `dim_gain_tour` of the objective (`dim_tours_finition_max` in all); the optimiser
/// alone after a move to the least steel of the binding case's plane. Where the check finds
/// a design minimal after a lowering that ended on exchanges, the lowering's exchanges are
/// taken up again in place of the check's own, and the optimiser run from what they give
/// back. A design whose region collapsed or whose optimiser spent its tries
/// (`dd.effondrement`) gets a round before its first check: under one load case, the move
/// to the least steel of that case's plane when it gives back half a hundredth of the
/// steel, else the lowering; where that first search of the plane finds no such move, the
/// checks of the pass do not search the plane again; a plane's least that leaves dust in a
/// zone is lowered once without it, and optimised again first where that lowering still gave
/// back by its zones; where the check first finds that design minimal, the optimiser runs
/// once from the plane's least, and the pass goes on from what it reaches where that is
/// `dim_gain_abaissement` lower. A design that
/// holds two small zones or more (each at most 5 % of the objective) has its first check
/// made as a stalled design's (along the last programme's step, and to the least steel of
/// the plane of its one binding case); where that moves it to the plane's least, steel is
/// exchanged between its zones that are not small, one exchange per pair, and the design
/// checked again at once, without the optimiser. A design the check shows minimal with two
/// small zones or more is optimised once again from the design without them, the others
/// raised until a probe accepts it, and moves there when that is half a hundredth lower.
/// Where the pass would end on a stalled design of one load case, steel is moved within each
/// mirrored pair from the zone that holds more into the other, and the rounds go on from
/// there when that is half a hundredth lower.
/// The design is marked not shown minimal (`dd.non_optimale`, `dd.plus_bas_vu`) when the
/// check still finds a lower design after the last round (the pass ends on it), or when a
/// failure inside the pass ends it: the pass then ends with the last design it had that the
/// control accepted, and the run goes on. `deforms` and `variation` as the second optimiser
/// leaves them.
void dim_finir(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
               double& variation);

/// The rounds of lowering and optimising that `dim_finir` tries, counting only those that
/// give back less than `dim_gain_tour` of the objective, and all of its rounds at most.
inline constexpr int dim_tours_finition = 3;
inline constexpr int dim_tours_finition_max = 4 * dim_tours_finition;
