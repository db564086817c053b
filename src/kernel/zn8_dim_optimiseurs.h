#pragma once
// The pieces that the two optimisers of a design (zn8_dim_optimiseurs.cpp and
// zn8_dim_optimiseur_2.cpp) and the control of their steps (zn8_dim_controle.cpp) share.

#include <initializer_list>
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

// Shares the area change `ds_var` of variable `v` equally among its zones; a fill
// coefficient never goes below 0.
void loc_modif_c_remplissage(const dim_donnees& dd, int v, double ds_var);

// The largest area change of any variable in the last programme, either way.
double loc_pas_max(const dim_donnees& dd);

// The area of variable `v`'s first zone above the variable's minimum.
double loc_aire_variable(const dim_donnees& dd, int v);

// Moves the point rows of load case `s` to its deformation `d`.
void loc_decaler_points(dim_donnees& dd, int s, const dim_vecteur& d);

// The start of an optimiser: the variable rows, the equilibrium of every load case from
// zero (with or without the bounds), followed on the trace by `fin`, the objective and the
// rows the first programme starts from.
bool loc_demarrer(dim_donnees& dd, bool bornes, std::initializer_list<const char*> fin,
                  std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  std::vector<double>& c, dim_base_programme& base, zn8_statut& ier_2);

// Prepares load case `s` (`precedent` as `loc_preparer_sollicitation` takes it) and
// linearises it at its deformation `d`, after its first trace lines; false with the status
// of a failed preparation.
bool loc_lineariser_sollicitation(dim_donnees& dd, int s, const dim_vecteur& d, dim_linearisation& lin,
                                  zn8_statut& ier_2, int precedent, bool regulariser = false,
                                  const loc_integration_gardee* gardee = nullptr);

// A failure of the method at iteration `k`, told by `texte` on the trace: (53020, 0).
void loc_echec(const dim_donnees& dd, int k, const char* texte, zn8_statut& ier_2);

// The automatic symmetry rule: when the y pairs have taken more than ten times the area of
// the z pairs, they become cheaper (and the other way round).
void loc_symetrie_automatique(const dim_donnees& dd, std::vector<double>& c);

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
