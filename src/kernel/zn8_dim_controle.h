#pragma once
// The controls of a design (zn8_dim_controle.cpp): every load case solved with the strain
// bounds enforced at the present areas, from the last equilibria, the predictions of the
// programme or zero; the decision a start from the last equilibrium gives a probe; and the
// last control of a design, which decides what it returns.

#include <optional>
#include <vector>

#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"

// The integration of a load case at an equilibrium that a control accepted: the efforts and
// tangent stiffness there and the smallest eigenvalue of that stiffness. The next
// iteration of the second optimiser linearises every load case at exactly those
// equilibria, on the same areas, so it takes them instead of integrating again. Kept only
// when the local zone table's frame is the loading frame, where the control's integration
// and the linearisation's are one computation.
struct loc_integration_gardee {
  dim_vecteur d{};
  eff_integration_equilibre integration;  // not valid when none is kept
};
using loc_integrations_gardees = std::vector<loc_integration_gardee>;

// What the control of a step tells of the load case that refused it, for the correction of
// the step, and for the next control.
struct loc_refus {
  // The control refused the step.
  bool refuse = false;
  // Given to the control: the step changes an area by a large part of the whole steel.
  bool grand_pas = false;
  // An equilibrium of that load case at the present areas, beyond a bound, found by one of
  // its solves (the one from its last equilibrium first): the one the correction linearises
  // at. None when no solve found one.
  std::optional<dim_vecteur> equilibre;
  // The start of its solve from its last equilibrium when that solve found no equilibrium at
  // all: a solve without the bounds from there takes the same Newton steps.
  std::optional<dim_vecteur> depart_sans_equilibre;
  // The plastic bound of the section showed that it carries the load case nowhere within
  // the bounds: the step reaches far beyond what the section carries.
  bool hors_domaine = false;
};

// Solves every load case with the bounds enforced at the current fill coefficients;
// `deforms` receives the equilibria, up to the first load case that fails, whose status is
// returned.
//
// A control is asked of every step the second optimiser tries, most of which move the areas
// a little: each load case starts from its last equilibrium within the bounds, a few Newton
// steps from the new one, instead of from the zero deformation. That solve decides only
// where its equilibrium lies within every bound of the critical points, or beyond one, by
// more than the solve's tolerance can move a strain; elsewhere (a design that sits on a
// bound, where any equilibrium within the tolerance may fall on either side of it, or no
// equilibrium from there) the load case is solved again from zero, as a verification solves
// it, and that solve decides; the next controls of that load case then solve it from zero
// alone, 1, 2, 4 and at most 8 of them as that start stays undecided, before they try it
// again. The load case that refused the last control is solved first:
// a step refused by one load case is then told by its solves instead of by those of every
// load case before it.
//
// Without `refus`, the last control of a design (`dim_controler`): every load case is solved
// from zero alone, as a verification solves it, so that no design is returned on the word
// of a start from another equilibrium or of a prediction.
//
// With `refus`, the control of a step the optimiser tries: a start from the last
// equilibrium that finds no equilibrium at all refuses the step without the solve from
// zero. The section then no longer carries the load case near where it did, and the solve
// from zero, which could only turn the refusal into an acceptance, fails too in practice;
// a refusal only makes the optimiser try a smaller step. This rule only refuses. A start
// that ends beyond a bound by less than the tolerance is solved again from zero like any
// undecided one: refusing such steps near the optimum, where the designs sit on a bound,
// made the region collapse and the finishing pass redo the optimiser. `refus` receives
// what the correction of the step needs.
//
// When the last control of a try refused it with no equilibrium at all, or the step changes
// an area by more than a quarter of the whole steel, the load case that refused the last
// control, solved first, is refused at once when a plane of the section's plastic bound
// separates its efforts from every effort the section carries within the bounds: no solve,
// from any start, would find an equilibrium there, and a step far beyond the domain costs a
// Newton iteration that fails only after its restarts. (The bound is not asked otherwise:
// it seldom separates the efforts of a step near the domain, and costs a few passes over
// the zones.)
//
// `predits`, when given, holds the equilibrium that the step's programme predicts for each
// load case (its last one moved by the programme's increment). A load case that would start
// from its last equilibrium is first integrated there, once: when the prediction balances
// it within the solve's tolerance and lies within every bound by more than that tolerance
// can move a strain, it is taken as the equilibrium on the same rule as the solve's from
// the last equilibrium, without any solve. A step that the programme foresaw well (most
// steps in a region that has found its scale) is then controlled by one integration per
// load case instead of a Newton iteration of three or more. Otherwise the solve starts from
// the prediction, nearer the new equilibrium than the last one, with that integration as
// its first iteration and a full Newton step from it; only when it reaches no equilibrium
// is the load case solved again from its last equilibrium, as without a prediction. Each
// solve hands back its integration at the equilibrium it reached, which tells where that
// equilibrium lies without integrating there again.
//
// `gardees`, when given, receives for each load case the integration at the equilibrium
// that was decided within the bounds, by the prediction or the start from the last
// equilibrium, when the control accepts the step; none when it refuses it.
void loc_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2, loc_refus* refus,
                   loc_integrations_gardees* gardees = nullptr,
                   const dim_deformations* predits = nullptr);

/// The control of the design: every load case solved with the bounds enforced at the
/// present fill coefficients from the zero deformation, as a verification solves it; (0, 0)
/// when all balance, `deforms` then holding their equilibria; else the status of the first
/// that does not.
void dim_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2);

/// The last control of a design, on fill coefficients given a margin of `dim_marge_finale`
/// of their own: the areas a design returns are those its last control accepted, and a
/// design on the very edge of what it carries (a bar yielding under a pure tension, As =
/// N / fyd) keeps carrying it when solved again in another frame or to another rounding.
/// When the control refuses the margin, the design is controlled without it. Every load
/// case is solved from the zero deformation, as a verification solves it.
///
/// With `relever_refus` (the last design of the second optimiser, which no other design
/// follows), a design that this control refuses was accepted by solves from other starts (a section
/// so lightly loaded that its stiffness at zero deformation is below the force precision
/// finds no equilibrium from zero): its areas are raised towards the start areas, which
/// every load case balanced from zero, by the least part of that raise (bisection) that
/// this control accepts; the design is then not shown minimal. The zones that hold steel
/// are raised alone first, the empty ones kept empty; every zone when that whole raise is
/// refused. The status and equilibria of `dim_controler`: the status of the first load case
/// refused when even the whole raise is refused.
void dim_controle_final(dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2,
                        bool relever_refus = false);

/// What a solve of a load case from its last equilibrium tells a probe of the finishing
/// pass (`dim_decider_depuis_equilibre`).
enum class dim_decision {
  /// The equilibrium it reaches lies within every bound by more than the solve's tolerance
  /// can move a strain: the load case is carried, whatever equilibrium within that
  /// tolerance a solve from zero returns.
  porte,
  /// It tells neither (no last equilibrium, or one accepted on a bound): a solve from zero
  /// decides.
  indecise,
  /// The solve refuses the load case (no equilibrium from there, or one beyond a bound,
  /// however little): a probe takes that refusal, which can only keep steel.
  refuse,
};

/// Solves load case `s` (its local zone table built) at the present areas from its last
/// equilibrium within the bounds (`dd.equilibres`), a few Newton steps from the new one,
/// and tells what that solve decides for a probe of the finishing pass. An equilibrium
/// that decides `porte` becomes the load case's last equilibrium.
dim_decision dim_decider_depuis_equilibre(const dim_donnees& dd, int s);
