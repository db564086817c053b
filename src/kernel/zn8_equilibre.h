#pragma once
// Equilibrium of a section: the deformation at which the integrated stresses balance given
// efforts (N, My, Mz), found by a damped Newton iteration on the tangent stiffness.
//
// The first step is only a small move in the Newton direction (a full Newton step from a
// start that the caller knows to lie near the equilibrium). A stiffness whose smallest
// eigenvalue is too small (below `zn8_par_precis_efforts`) is stepped through in the space of
// its other eigen-directions when the residual has no significant component along those of
// the too small eigenvalues (the web of a steel I-section on the line y = 0 has no stiffness
// about z once the flanges have yielded, though no Mz is asked of it); when the residual does
// load them, with the last good inverse for at most five iterations (failing at once at the
// first iteration). A deformation that grows past `zn8_par_deform_max`, or a sixth such
// iteration, restarts from the best point found with the increments divided by 2, then 4,
// 8 and 16 (none when that best point itself lies past `zn8_par_deform_max`: the solve
// ends there). The iteration count runs on across restarts, up to `zn8_par_max_iter` + 1
// evaluations. Every iteration is traced when equilibrium tracing is on. The iteration runs
// in the frame of the local zone table (zn8_efforts.h), whose origin lies in the section
// when the section lies far from the loading frame's origin; the trace then gives that
// origin and the iterates in that frame.
//
// When that iteration ends without any equilibrium, the solve decides again by descending
// the section's energy: its efforts are the gradient of its strain energy and its stiffness
// the Hessian, so an equilibrium is a minimum of energy - target . deformation, a convex
// function while no law's stress falls as its strain grows. Each step is a Newton step
// regularised by a multiple of the stiffness at zero deformation, which keeps a direction of
// descent where the stiffness is singular (bars left alone by cracked concrete), scaled by a
// line search on the derivative along the step. The descent reaches an equilibrium from the
// start whenever one exists, through the cracking and yielding that throw the Newton
// iteration off; an equilibrium beyond the bounds keeps its status as above, and a descent
// that fails leaves the Newton iteration's deformation and status. The trace gives the
// descent in lines of its own ("Recherche equilibre par descente de l energie"). The descent
// is skipped where a plane of the section's plastic bound (zn8_borne_plastique.h) shows that
// no deformation balances the target: there it could only fail.

#include <array>

#include "kernel/zn8_borne_plastique.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_err_erreurs.h"

/// The squared Euclidean norm of a triple (efforts or deformations).
inline double zn8_norme_2(const std::array<double, 3>& v) {
  return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

/// The section integrated at one deformation: the efforts (table's frame), the packed tangent
/// stiffness and its smallest eigenvalue (`eff_valeur_propre_minimale_rigidite` with the
/// force precision). An equilibrium solve takes one at its start instead of integrating
/// there, and hands back the one its last iteration computed at the equilibrium it reached,
/// so that a caller that weighs that equilibrium does not integrate there again.
struct eff_integration_equilibre {
  bool valide = false;
  std::array<double, 3> efforts{};
  zn8_mat_packee k{};
  double rp_min = 0.0;
};

/// How an energy descent ended: an equilibrium within the bounds, or one beyond them; a line
/// search that found no equilibrium within the largest deformation in its direction; no
/// direction of descent; its steps spent.
enum class eff_issue_descente { atteint, hors_bornes, sans_retour, sans_direction, pas_epuises };

/// The energy descents of a series of solves of one target whose section changes little from
/// solve to solve (the start-area search of a design, the steel growing; the probes of one
/// bisection or exchange of a design's finishing pass, the same zones moved): once two descents
/// in a row failed the same way, the next ones would too, and the series descends no more.
struct eff_serie_descentes {
  eff_issue_descente derniere = eff_issue_descente::atteint;
  int echecs_semblables = 0;
  bool arretee() const { return echecs_semblables >= 2; }
  void noter(eff_issue_descente issue) {
    echecs_semblables = issue == eff_issue_descente::atteint ? 0
                        : issue == derniere                  ? echecs_semblables + 1
                                                             : 1;
    derniere = issue;
  }
};

/// Solves the equilibrium of the section of `cle`, whose local zone table is built, under
/// `efforts_section`, from `deform_section`, both in the loading frame; `deform_section`
/// receives the deformation reached. (0, 0) for an equilibrium within the laws' strain
/// bounds; (49010, first zone outside them) for an equilibrium outside them when `bornes` is
/// false; (49020, 0) for no equilibrium, or an equilibrium outside the bounds when `bornes` is
/// true. On failure the deformation is the last iterate of the Newton iteration (or the
/// point of its last restart). `integration`, when given and valid, is the section
/// integrated at the start `deform_section`, taken for the first iteration; it receives the
/// integration at the equilibrium the Newton iteration reached (not valid when it reached
/// none). `depart_proche`: the start is an estimate of the equilibrium (one found for
/// nearby efforts or areas, moved to the first order), from which the first step is a full
/// Newton step instead of a small move. A target still refused with the bounds enforced
/// whose normal force lies next to the section's greatest compression or tension is solved
/// again from the uniform strain of that force; `opt_borne`, when given, is the section's
/// plastic bound for `bornes` that tells how near (made otherwise). `serie`, when given,
/// records how the descent went, and the solve makes none once the series has stopped
/// them. A probe's solve (`sonde`: a design of the finishing pass, its areas changed a
/// little, solved from the last equilibrium) does not restart a Newton iteration that fails
/// from its best point with smaller increments, and asks the plastic bound before its
/// descent only its quick planes (`separe` without its walk to the nearest point): the
/// descent from the start decides sooner. From next to the equilibrium a restart does not
/// bring the iteration back, and the walk hardly ever separates a probe, which lies near
/// the edge of what the section carries; a target it would separate fails the descent
/// alike, with the same refusal. Records nothing in the error record.
///
/// Efforts whose accepted residual cannot be weighed (`eff_efforts_mesurables`: a norm from
/// about 1.3e154, whose square overflows, a component that is not a number, or a norm other
/// than zero below 1.5e-154, whose square loses its digits and then vanishes) are refused at
/// once with (49020, 0) and the deformation left as given: no residual can be weighed against
/// such a tolerance.
///
/// The tolerances and steps scale with the target: the accepted residual is 1e-5 of its norm,
/// and the integration's threshold of rotation is lowered, for the
/// solve, with the target's efforts, so that a curvature about z that it neglects stands for
/// no more of them than at an ordinary load (1e-4). A section without bars at a vanishing N
/// is solved as at an ordinary one.
///
/// `borne_d_abord`, for a target likely refused: the plastic bound, which a refused solve
/// builds anyway, is built and asked before the Newton iteration instead of after its
/// failure. A target it separates is refused at once, (49020, 0) with the deformation left as
/// given, as the iteration would have refused it (it cannot balance it); otherwise the solve
/// goes on as without it, the bound's answer kept for after a failure, to the same outcome to
/// the bit.
void eff_solliciter_section(const eff_cle_table& cle, bool bornes,
                            const std::array<double, 3>& efforts_section,
                            std::array<double, 3>& deform_section, zn8_statut& ier_2,
                            eff_integration_equilibre* integration = nullptr, bool depart_proche = false,
                            const eff_borne_plastique* opt_borne = nullptr,
                            eff_serie_descentes* serie = nullptr, bool sonde = false,
                            bool borne_d_abord = false);

/// True when the residual accepted as equilibrium under `efforts_section` (the square of
/// `zn8_par_precis_efforts` times their squared norm) can be weighed: that squared norm is
/// finite (a norm below about 1.34e154) and, unless the efforts are zero, a normal double (a
/// norm from `zn8_par_norme_efforts_min`, 1.5e-154). The efforts an equilibrium can be
/// decided for.
bool eff_efforts_mesurables(const std::array<double, 3>& efforts_section);

/// The line "==> Echec_equilibre par efforts hors d echelle" and an empty line on the trace,
/// when a trace unit is set: the outcome of a solve refused by `eff_efforts_mesurables`.
void eff_trace_efforts_hors_echelle();

/// True when a plane of the section's plastic bound `borne` (zn8_borne_plastique.h), among
/// those of pure compression, pure tension and those whose moment part follows the target's
/// moments, shows that no deformation balances `efforts_section` (loading frame) to the
/// residual `eff_solliciter_section` accepts (within the bounds when the bound was made
/// for them): that solve would end with (49020, 0), or with (49010, zone) beyond the bounds.
/// False when none does; the target may then be carried or not. Costs a few passes over the
/// zones, far less than a solve.
bool eff_hors_domaine_section(const eff_borne_plastique& borne,
                              const std::array<double, 3>& efforts_section);
