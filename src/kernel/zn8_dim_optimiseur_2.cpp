// The second optimiser of the reinforcement design: steps in a trust region around a design
// that the control accepts, then the finishing pass and the last control.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/zn8_dim_finition.h"
#include "kernel/zn8_dim_optimiseurs.h"
#include "kernel/zn8_dim_sollicitations.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_noyau.h"
#include "numerics/splx_x2.h"

namespace {

using vecteur = std::array<double, 3>;

// ---- Second optimiser ----

// The objective of the design: the cost of every variable's area (m2).
double loc_cout(const dim_donnees& dd) {
  double cout = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) cout += dd.c[v] * dd.b_vars[v];
  return cout;
}

// A design of the second optimiser: the fill coefficients of the zones and the areas of
// the variables.
struct loc_design {
  std::vector<double> c_remplissage;
  std::vector<double> b_vars;
};

loc_design loc_lire_design(const dim_donnees& dd) {
  loc_design design{std::vector<double>(dd.pt_zones.size()), dd.b_vars};
  for (std::size_t i = 0; i < dd.pt_zones.size(); ++i)
    design.c_remplissage[i] = dd.pt_zones[i]->c_remplissage;
  return design;
}

void loc_remettre_design(dim_donnees& dd, const loc_design& design) {
  for (std::size_t i = 0; i < dd.pt_zones.size(); ++i)
    dd.pt_zones[i]->c_remplissage = design.c_remplissage[i];
  dd.b_vars = design.b_vars;
}

// What the linearisation of a load case leaves in the programme.
struct loc_linearisation_cas {
  std::vector<dim_vecteur> a_var;
  std::array<double, 9> k{};
  dim_vecteur residu{};
};

std::vector<loc_linearisation_cas> loc_lire_linearisation(const dim_donnees& dd) {
  std::vector<loc_linearisation_cas> lin(dd.cas.size());
  for (std::size_t s = 0; s < dd.cas.size(); ++s)
    lin[s] = {dd.cas[s].a_var, dd.cas[s].k, dd.cas[s].residu};
  return lin;
}

void loc_remettre_linearisation(dim_donnees& dd, const std::vector<loc_linearisation_cas>& lin) {
  for (std::size_t s = 0; s < dd.cas.size(); ++s) {
    dd.cas[s].a_var = lin[s].a_var;
    dd.cas[s].k = lin[s].k;
    dd.cas[s].residu = lin[s].residu;
  }
}

// Moves the point rows of every load case to its deformation. The design there is carried
// within the bounds, so a row that its margin leaves slightly negative is taken as met:
// no change at all stays a solution of the programme. Each row then keeps the part `recul`
// of its bound in reserve: the true strains curve away from their tangent near a bound,
// and the reserve lets a step of the programme keep them within it.
void loc_decaler_points_acceptes(dim_donnees& dd, const dim_deformations& deforms, double recul = 0.0) {
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    loc_decaler_points(dd, s, deforms[s]);
    dim_cas& cas = dd.cas[s];
    for (std::size_t r = 0; r < cas.b_d_eps.size(); ++r) {
      cas.b_d_eps[r] = std::max(cas.b_d_eps[r], 0.0);
      cas.b_d_eps[r] -= recul * std::abs(cas.points[r].b);
    }
  }
}

// The largest part of its room that the linearisation's error took in any row of a step
// accepted from `avant` to `apres`: per row, the strain the control found beyond the one the
// programme predicted, over the room the prediction left to the bound. Below 1 the step kept
// within its bounds; the error grows as the square of the step.
double loc_usage_marge(const dim_donnees& dd, const dim_deformations& avant,
                       const dim_deformations& apres) {
  double u = 0.0;
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    const dim_cas& cas = dd.cas[s];
    vecteur prevu{};
    for (int i = 0; i < 3; ++i) prevu[i] = avant[s][i] + cas.x_deforms[i];
    for (const dim_inegalite& ligne : cas.points) {
      const vecteur& a = ligne.a;
      const double e_prevu = a[0] * prevu[0] + a[1] * prevu[1] + a[2] * prevu[2];
      const double e_reel = a[0] * apres[s][0] + a[1] * apres[s][1] + a[2] * apres[s][2];
      const double erreur = e_reel - e_prevu, place = ligne.b - e_prevu;
      if (!(erreur > 0.0)) continue;
      u = place > 0.0 ? std::max(u, erreur / place) : std::max(u, 1.0);
    }
  }
  return u;
}

// The largest change of deformation that the last programme predicts for any load case,
// relative to its deformation in `deforms` (taken as at least 1e-6).
double loc_ecart_deformations(const dim_donnees& dd, const dim_deformations& deforms) {
  double ecart_2 = 0.0;
  for (int s = 0; s < dd.sollicitations->nombre(); ++s)
    ecart_2 =
        std::max(ecart_2, zn8_norme_2(dd.cas[s].x_deforms) / std::max(zn8_norme_2(deforms[s]), 1e-12));
  return std::sqrt(ecart_2);
}

// The rows' reserve (a part of each bound) of the second optimiser's first phase, and of
// its second: a reserve of r lets a step of the programme go as far as the linearisation's
// error, which grows as the square of the step, stays within r; the wide one lets a
// section close to a mechanism (yielded bars, whose small stiffness makes the strains move
// fast with the areas) be crossed in steps some five times larger, and the second phase
// brings the design back to within a thousandth of its bounds.
constexpr double reserve_large = 3e-2;
constexpr double reserve_fine = 1e-3;
// The largest change of a load case's deformation, relative to it, that a step of the
// programme may predict: beyond it the linearisation holds no longer (the laws bend over the
// range), and the region is narrowed before the step is tried.
constexpr double ecart_deformation_max = 0.5;
// After a step accepted at the region's edge, the region is sized so that the next step's
// error would take this part of the room the programme leaves to the bound (the error
// grows as the square of the step), by at most `croissance_max` at a time.
constexpr double usage_cible = 0.5;
constexpr double croissance_max = 8.0;
// A variable whose steps turned back this many times in a row zigzags; the least part of
// the region it then keeps.
constexpr int retours_zigzag = 4;
constexpr double part_rayon_min = 1.0 / 64.0;

// Linearises every load case at `deforms`; false with the status of a failed preparation.
// `gardees`, the integrations the last control kept, for each load case whose
// deformation is the one it was kept at.
bool loc_lineariser_tout_2(dim_donnees& dd, const dim_deformations& deforms,
                           const loc_integrations_gardees& gardees, zn8_statut& ier_2) {
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    dim_linearisation lin;
    const loc_integration_gardee* gardee = gardees.empty() ? nullptr : &gardees[s];
    if (!loc_lineariser_sollicitation(dd, s, deforms[s], lin, ier_2, s - 1, true, gardee)) return false;
    dd.trace.linearisation_2(lin, lin.rp_min >= zn8_par().zn8_par_precis_efforts);
  }
  return true;
}

// Solves the programme in the present trust region. 0 when solved; 1 when it has no
// solution there; -1 when the optimiser must stop, with the status of
// `loc_resoudre_programme`.
//
// `cas_retenus` holds the load cases whose rows held the last optimum found, and receives
// those of this one. The reduced programme starts from their rows: from one step to the
// next the same few load cases bind, and the round that would find them again is spared.
// The simplex starts from no marked base, as the first programme does.
int loc_programme_region(dim_donnees& dd, const std::vector<double>& c, int k,
                         std::vector<int>& cas_retenus, zn8_statut& ier_2) {
  dim_base_programme base = dim_base_des_cas(dd, cas_retenus);
  const int ier = dim_resoudre_programme(dd, c, base);
  if (ier == 0) cas_retenus = base.cas;
  if (ier == splx_err_dimensions || ier == splx_err_allocation) {
    ier_2 = {ier == splx_err_dimensions ? err_dimen : err_alloc, 0};
    return -1;
  }
  if (ier != 0) {
    dd.trace.echec(k, " : simplex en echec");
    return 1;
  }
  dd.trace.textes({"           ==> Solution optimale courante trouvee", ""});
  return 0;
}

// The equilibria that the last programme predicts from `deforms`: each load case moved by
// its deformation increment, in `predits`, returned.
const dim_deformations& loc_predire(const dim_donnees& dd, const dim_deformations& deforms,
                                    dim_deformations& predits) {
  predits = deforms;
  for (std::size_t s = 0; s < predits.size(); ++s)
    for (int i = 0; i < 3; ++i) predits[s][i] += dd.cas[s].x_deforms[i];
  return predits;
}

// Applies the area changes of the last programme.
void loc_appliquer_pas(dim_donnees& dd) {
  for (int v = 0; v < dd.nbre_vars; ++v) {
    loc_modif_c_remplissage(dd, v, dd.x[v]);
    dd.b_vars[v] += dd.x[v];
    dd.trace.pas_2(v, dd.x[v], loc_aire_variable(dd, v));
  }
}

// Whether the last programme's step reached the region's edge in some variable.
bool loc_au_bord(const dim_donnees& dd) {
  for (int v = 0; v < dd.nbre_vars; ++v)
    if (std::abs(dd.x[v]) >= 0.99 * dd.rayon * dd.parts_rayon[v]) return true;
  return false;
}

// After an accepted step `pas` (the area change of each variable), each variable's part of
// the region: halved while its steps zigzag (each turning back on the one before, at least
// `retours_zigzag` times in a row), doubled (up to the whole region) when a step goes on
// the way of the one before. Near a mechanism the steps can zigzag between the bounds of
// two load cases for hundreds of iterations, a few variables going up and down in turn
// while the others walk on: the error of the linearisation that sizes the region comes
// from those few, and narrowing them alone lets the others take larger steps. A shorter
// run of turns is an ordinary search, left alone.
void loc_ajuster_parts(dim_donnees& dd, const std::vector<double>& pas, std::vector<double>& precedent,
                       std::vector<int>& retours) {
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (pas[v] == 0.0) continue;
    double& part = dd.parts_rayon[v];
    if (pas[v] * precedent[v] < 0.0) {
      if (++retours[v] >= retours_zigzag) part = std::max(0.5 * part, part_rayon_min);
    } else {
      retours[v] = 0;
      part = std::min(2.0 * part, 1.0);
    }
    precedent[v] = pas[v];
  }
}

// Gives every variable the whole region again; false when each had it already. A
// programme that finds no lower objective while some variables are narrowed is solved
// again with all of them free before the optimiser stops there.
bool loc_rendre_parts(dim_donnees& dd) {
  bool rendu = false;
  for (double& part : dd.parts_rayon) {
    rendu = rendu || part < 1.0;
    part = 1.0;
  }
  return rendu;
}

// The equilibrium of load case `s` at the present areas, without the bounds, from `d`;
// false when it has none.
bool loc_equilibre_libre(dim_donnees& dd, int s, vecteur& d, zn8_statut& ier_2) {
  if (!loc_preparer_sollicitation(dd, s, ier_2)) return false;
  zn8_statut ier_equilibre{0, 0};
  eff_solliciter_section(loc_cle(dd, s), zn8_par_sans_bornes, dd.sollicitations->effort(s), d,
                         ier_equilibre);
  return ier_equilibre[0] == 0 || ier_equilibre[0] == err_epsilon_lim;
}

// The linearisation from which a refused step is corrected. The load case that refused it
// is linearised at its equilibrium under the step, `d_refuse`, and so is each near twin of
// it (`dim_jumelles`), at that same equilibrium with its own efforts: the step's
// prediction for a twin carries the very error that made its twin refuse it, and linearised
// there with no residual it held the correction to that error, so that the corrected step,
// which brought the refusing case back within its bounds, took its twin beyond them; the
// region then collapsed after a few tries (an I under three combinations, each followed by a
// copy at 1 + 1e-6, stopped 1.9 % above the design of the three). Every other load case is
// taken where the programme put it, its deformation moved by the programme's increment
// (into `essais`), with the stiffness and efforts per unit area it had and no residual:
// there the step balances it to the first order, and its rows only keep the correction
// from undoing that.
bool loc_lineariser_correction(dim_donnees& dd, int refuse, const vecteur& d_refuse,
                               const dim_deformations& deforms, dim_deformations& essais,
                               zn8_statut& ier_2) {
  int precedent = -1;
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    dim_cas& cas = dd.cas[s];
    if (s == refuse || dim_jumelles(*dd.sollicitations, dd.echelles_efforts, s, refuse)) {
      essais[s] = d_refuse;
      dim_linearisation lin;
      if (!loc_lineariser_sollicitation(dd, s, essais[s], lin, ier_2, precedent, true)) return false;
      precedent = s;
      dd.trace.linearisation_2(lin, lin.rp_min >= zn8_par().zn8_par_precis_efforts);
    } else {
      for (int i = 0; i < 3; ++i) essais[s][i] = deforms[s][i] + cas.x_deforms[i];
      cas.residu = {0.0, 0.0, 0.0};
    }
    loc_decaler_points(dd, s, essais[s]);
  }
  return true;
}

// What the walk of the second optimiser keeps from try to try and from one iteration to
// the next.
struct loc_marche {
  std::vector<double> c;  // the programme's costs
  // The rows' reserve: wide in the first phase, fine in the second.
  double reserve = reserve_large;
  int essai = 0;  // the tries made, over all the iterations
  int max_essais = 0;
  // What the last control told of the load case that refused it, and the integrations at
  // the equilibria of the last one that accepted a step.
  loc_refus refus;
  loc_integrations_gardees gardees;
  dim_deformations predits;
  std::vector<int> cas_retenus;
  // Each variable's last accepted step and its turns back in a row (loc_ajuster_parts).
  std::vector<double> pas_precedent;
  std::vector<int> retours;
};

// What an iteration of the walk starts from: its design and objective, its first try, and
// what its tries leave for the next ones.
struct loc_iteration {
  int k = 0;
  double cout = 0.0;
  loc_design depart;
  int premier_essai = 0;
  // The linearisation of the design, kept while a correction replaces it.
  std::vector<loc_linearisation_cas> linearisation;
  // The regions of the tries this iteration refused. A try in one of them, from the same
  // design, linearisation, reserve and parts of the region, solves the same programme
  // and is refused again: the walk can no longer change the design.
  std::vector<double> regions_refusees;
};

// What a try decides: another try, the step accepted, or the end of the walk.
enum class loc_suite { essai_suivant, accepte, arret };

void loc_departager(const dim_donnees& dd, std::vector<double>& c);

// Ends the first phase (the wide reserve of the rows); false when the second has begun. The
// second phase brings the walk to its end, where a face of designs of one objective may hold
// it: from there on, the programme's ties are broken by the order of the variables
// (`loc_departager`). Broken from the first phase on, they changed the walks of three
// designs of 2,270 to cost 13 % to 42 % more for the same steel.
bool loc_phase_fine(dim_donnees& dd, loc_marche& m) {
  if (m.reserve == reserve_fine) return false;
  m.reserve = reserve_fine;
  loc_departager(dd, m.c);
  dd.trace.textes({"          ==> Reserve des bornes reduite"});
  return true;
}

// The smallest region worth searching: a ten-thousandth of the objective. Below it, or back
// in a region already refused, the second phase starts in a new region, else the walk stops
// as a collapse.
loc_suite loc_region_epuisee(dim_donnees& dd, loc_marche& m, loc_iteration& it) {
  if (loc_phase_fine(dd, m)) {
    dd.rayon = 4e-4 * it.cout;
    it.regions_refusees.clear();
    return loc_suite::essai_suivant;
  }
  dd.effondrement = true;
  return loc_suite::arret;
}

// Solves the programme of a try: with the reserve of the rows, or without it when the region
// is too small to restore it; then, for a step at the region's edge that would move a
// deformation too far, in the region narrowed in proportion (never below twice the
// smallest), before any control is paid for. 0 when solved, 1 without a solution, -1 when
// the walk must stop (`ier_2`).
int loc_programme_essai(dim_donnees& dd, loc_marche& m, const loc_iteration& it,
                        const dim_deformations& deforms, zn8_statut& ier_2) {
  loc_decaler_points_acceptes(dd, deforms, m.reserve);
  int programme = loc_programme_region(dd, m.c, it.k, m.cas_retenus, ier_2);
  if (programme > 0) {
    loc_decaler_points_acceptes(dd, deforms);
    programme = loc_programme_region(dd, m.c, it.k, m.cas_retenus, ier_2);
  }
  if (programme != 0) return programme;
  const double ecart = loc_ecart_deformations(dd, deforms);
  if (ecart > ecart_deformation_max && loc_au_bord(dd)) {
    dd.rayon = std::max(dd.rayon * ecart_deformation_max / ecart, 2e-4 * it.cout);
    dd.trace.region(m.essai, dd.rayon, it.cout);
    programme = loc_programme_region(dd, m.c, it.k, m.cas_retenus, ier_2);
  }
  return programme;
}

// Applies the programme's step and controls it; a refused step is corrected once, from the
// equilibrium it reaches in the load case that refused it. `essais` receives the
// equilibria of the control, `corrige` whether the step was corrected. False when the walk
// must stop (`ier_2`); `ier_controle` holds the control's verdict.
bool loc_controler_pas(dim_donnees& dd, loc_marche& m, loc_iteration& it,
                       const dim_deformations& deforms, double pas_max, dim_deformations& essais,
                       bool& corrige, zn8_statut& ier_controle, zn8_statut& ier_2) {
  loc_appliquer_pas(dd);
  essais = deforms;
  ier_controle = {0, 0};
  m.refus.grand_pas = pas_max > 0.25 * it.cout;
  loc_controler(dd, essais, ier_controle, &m.refus, &m.gardees, &loc_predire(dd, essais, m.predits));
  // The load case that refused the step: the control solves it first next time.
  const int refuse = dd.ordre_controle.empty() ? 0 : dd.ordre_controle[0];
  vecteur d_refuse = deforms[refuse];
  // The equilibrium the step reaches in that load case, without the bounds: the one its
  // control found, else a solve of its own, unless the control's solve from the same start
  // found none (the same Newton steps would be taken again).
  bool equilibre = false;
  if (ier_controle[0] != 0) {
    if (m.refus.equilibre) {
      d_refuse = *m.refus.equilibre;
      equilibre = true;
    } else if (!m.refus.hors_domaine && m.refus.depart_sans_equilibre != d_refuse) {
      equilibre = loc_equilibre_libre(dd, refuse, d_refuse, ier_2);
    }
  }
  if (!equilibre) return ier_2[0] == 0;
  // The correction, from the equilibrium the step reaches.
  dd.trace.textes({"          ==> Correction du pas"});
  corrige = true;
  it.linearisation = loc_lire_linearisation(dd);
  if (!loc_lineariser_correction(dd, refuse, d_refuse, deforms, essais, ier_2)) return false;
  if (loc_programme_region(dd, m.c, it.k, m.cas_retenus, ier_2) < 0) return false;
  loc_appliquer_pas(dd);
  loc_controler(dd, essais, ier_controle, &m.refus, &m.gardees, &loc_predire(dd, essais, m.predits));
  return true;
}

// Takes an accepted step: the equilibria of its control become the design's. A step that
// reached the region's edge sizes the next region by the error it showed (that of a
// corrected step is not known: taken as using all the room). The region grows only after a
// step accepted at the iteration's first try: one accepted only after a larger one was
// refused has found the scale at which the linearisation holds.
void loc_accepter_pas(dim_donnees& dd, loc_marche& m, const loc_iteration& it, dim_deformations& deforms,
                      const dim_deformations& essais, bool corrige, bool au_bord, double pas_max,
                      double& variation) {
  const double u = corrige ? 1.0 : loc_usage_marge(dd, deforms, essais);
  deforms = essais;
  variation = pas_max;
  if (au_bord) {
    double facteur = u > 0.0 ? std::sqrt(usage_cible / u) : croissance_max;
    facteur = std::min(facteur, m.essai == it.premier_essai ? croissance_max : 1.0);
    dd.rayon *= std::max(facteur, 0.5);
  }
  std::vector<double> pas(dd.b_vars.size());
  for (std::size_t v = 0; v < pas.size(); ++v) pas[v] = dd.b_vars[v] - it.depart.b_vars[v];
  loc_ajuster_parts(dd, pas, m.pas_precedent, m.retours);
}

// Puts back the design of the iteration after a refused try, and shrinks the region:
// halved, or quartered while no step is accepted yet (the first region, the start area, is
// usually far too wide). A refused step well inside the region (a programme with many
// optima may pick a tiny one) brings the region down to it, but never below a hundredth of
// the region at once: a single tiny step refused does not collapse the region.
void loc_refuser_pas(dim_donnees& dd, loc_iteration& it, int programme, double pas_max, bool corrige) {
  if (programme == 0) it.regions_refusees.push_back(dd.rayon);
  loc_remettre_design(dd, it.depart);
  const double reduction = it.k == 1 ? 0.25 : 0.5;
  dd.rayon = programme == 0 ? std::max(reduction * std::min(pas_max, dd.rayon), 0.01 * dd.rayon)
                            : reduction * dd.rayon;
  // The refused correction left its own linearisation: back to the design's, which the
  // design and its equilibria, restored, would give again.
  if (corrige) loc_remettre_linearisation(dd, it.linearisation);
}

// One try of an iteration: the programme in the present region, then the control of its
// step; the step is taken only when the control accepts it and the objective falls.
loc_suite loc_essayer(dim_donnees& dd, loc_marche& m, loc_iteration& it, dim_deformations& deforms,
                      double& variation, zn8_statut& ier_2) {
  if (++m.essai > m.max_essais) {
    loc_echec(dd, it.k, " : Nombre d iterations maximal depasse pour optimiseur", ier_2);
    return loc_suite::arret;
  }
  dd.trace.region(m.essai, dd.rayon, it.cout);
  if (dd.rayon < 1e-4 * it.cout) return loc_region_epuisee(dd, m, it);
  const int programme = loc_programme_essai(dd, m, it, deforms, ier_2);
  if (programme < 0) return loc_suite::arret;
  double prevu = 0.0;
  if (programme == 0)
    for (int v = 0; v < dd.nbre_vars; ++v) prevu += m.c[v] * dd.x[v];
  const double pas_max = programme == 0 ? loc_pas_max(dd) : 0.0;
  const bool au_bord = programme == 0 && loc_au_bord(dd);
  // No lower objective within the region (with the wide reserve, the second phase goes on
  // from the same design). A linearised programme shows no optimum: where the section is a
  // mechanism, or sits at a kink of its capacity, a change of several zones together may
  // still lower the steel; the finishing pass checks the design.
  if (programme == 0 && -prevu <= 1e-6 * it.cout) {
    if (loc_rendre_parts(dd) || loc_phase_fine(dd, m)) {
      it.regions_refusees.clear();
      return loc_suite::essai_suivant;
    }
    return loc_suite::arret;
  }
  // A region already refused (a narrowing that stops at twice the smallest region may
  // widen it back to the one refused): stopped as a collapse of the region.
  if (programme == 0 && std::ranges::find(it.regions_refusees, dd.rayon) != it.regions_refusees.end()) {
    dd.trace.textes({"          ==> Region deja refusee"});
    return loc_region_epuisee(dd, m, it);
  }
  bool corrige = false;
  if (programme == 0) {
    dim_deformations essais;
    zn8_statut ier_controle{0, 0};
    if (!loc_controler_pas(dd, m, it, deforms, pas_max, essais, corrige, ier_controle, ier_2))
      return loc_suite::arret;
    if (ier_controle[0] == 0 && loc_cout(dd) < it.cout) {
      loc_accepter_pas(dd, m, it, deforms, essais, corrige, au_bord, pas_max, variation);
      return loc_suite::accepte;
    }
  }
  loc_refuser_pas(dd, it, programme, pas_max, corrige);
  return loc_suite::essai_suivant;
}

// Raises each variable's cost in the programme by its rank's part of `dim_part_departage`.
// A design may end on a face of designs of the same objective (steel moved between two
// mirrored pairs that the load cases bind alike), and the programme's vertex on that face
// then depended on the order of its rows, that is of the load cases: a box under five
// combinations, given in reverse order, listed its side pair at 17 cm2 each instead of 16 at
// the same objective. Of such steps the programme takes the one whose steel lies in the
// earlier variables, whatever the order of the load cases.
void loc_departager(const dim_donnees& dd, std::vector<double>& c) {
  for (int v = 0; v < dd.nbre_vars; ++v) c[v] *= dim_facteur_departage(dd, v);
}

// The areas of the variables of a design that the finishing pass changed zone by zone, as
// its objective weighs them: each mirrored pair the area both its zones hold, each zone
// alone the rest of its area (`loc_partager_aires`). The programme's objective is then the
// design's, and a step that only moves areas between a pair and its zones, which leaves
// every load case as it was, is no longer taken for a gain.
void loc_partager_variables(dim_donnees& dd) {
  std::vector<double> reste;
  loc_partager_aires(dd, reste, [&](int v, double commun) { dd.b_vars[v] = 2.0 * commun; });
  for (int v = 0; v < dd.nbre_vars; ++v)
    if (dd.sym_vars[v] == glob_simple)
      dd.b_vars[v] =
          reste[static_cast<std::size_t>(dd.rangs_zones_vars[v][0] - 1)] - dd.sect_min_vars[v];
}

// The iterations of the second optimiser up to its convergence (0, 0), a failure of the
// method (53020, 0) or of the kernel; `variation` receives the last applied area step.
// With `reprise`, from a design of the finishing pass, its areas shared among the variables
// as its objective weighs them (`loc_partager_variables`).
//
// Each iterate is a design that the control accepts. The programme linearises the strains
// at the equilibria of that design; where the section is near a bound, the true strains
// curve away from their tangent, so a step that the programme finds feasible may be
// refused. Instead of only shortening that step (which, repeated, stalls far from the
// least steel), the programme is solved again in a smaller region, and a refused step is
// first corrected by one programme linearised at the equilibria it reaches, which puts
// the strains back within their bounds to the second order.
void loc_iterer_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  double& variation, zn8_statut& ier_2, bool reprise = false, double rayon = 0.0) {
  loc_marche m;
  dim_base_programme base;
  if (!loc_demarrer(dd, zn8_par_avec_bornes, {"  ==> Fin Initialisation Deformations", ""},
                    opt_choix_base_pref, deforms, m.c, base, ier_2))
    return;
  if (reprise) loc_partager_variables(dd);
  dd.rayon = rayon > 0.0 ? std::min(rayon, dd.sect_acier_max) : dd.sect_acier_max;
  dd.parts_rayon.assign(static_cast<std::size_t>(dd.nbre_vars), 1.0);
  m.pas_precedent.assign(static_cast<std::size_t>(dd.nbre_vars), 0.0);
  m.retours.assign(static_cast<std::size_t>(dd.nbre_vars), 0);
  dd.effondrement = false;
  m.max_essais = 4 * zn8_par().zn8_par_max_iter;
  for (int k = 1;; ++k) {
    dd.trace.iteration(k, false);
    if (!loc_lineariser_tout_2(dd, deforms, m.gardees, ier_2)) return;
    loc_iteration it;
    it.k = k;
    it.cout = loc_cout(dd);
    it.depart = loc_lire_design(dd);
    it.premier_essai = m.essai + 1;
    for (;;) {
      const loc_suite suite = loc_essayer(dd, m, it, deforms, variation, ier_2);
      if (suite == loc_suite::arret) return;
      if (suite == loc_suite::accepte) break;
    }
    dd.trace.fin_moderateur(1.0);
    loc_symetrie_automatique(dd, m.c, m.reserve == reserve_fine);
    // A tiny load: below a tenth of a mm2 the steps crawl, each try refused by solves at a
    // stiffness below their force precision, up to the cap of the tries.
    if (loc_acier(dd) <= dim_acier_infime) {
      dd.charge_infime = true;
      dd.trace.textes({"          ==> Charge infime : fin de la marche"});
      return;
    }
  }
}

}  // namespace

void loc_optimiser_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2) {
  for (int i = 0; i < dd.nbre_zones; ++i) dd.pt_zones[i]->c_remplissage = dd.sauve_c_rempl[i];
  dd.trace.textes({"", "  Debut LOC_Optimiser_2 ", ""});
  ier_2 = {0, 0};
  dim_deformations deforms(dd.cas.size());
  double variation = 0.0;
  loc_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2);
  dd.parts_rayon.clear();
  // Every stop of the iterations (no lower objective in the programme, a collapse of the
  // region, or the tries spent) leaves a design that the control accepted but that may
  // hold more than the least steel: the finishing pass checks it, and lowers it where it
  // can.
  if (ier_2[0] == 0 || ier_2[0] == err_echec_optim) {
    dd.effondrement = dd.effondrement || ier_2[0] == err_echec_optim;
    ier_2 = {0, 0};
    // The probes of the finishing pass cannot tell a tiny load's areas apart: its design is
    // lowered by the control from zero after the last control (zn8_dim.cpp).
    if (!dd.charge_infime) dim_finir(dd, opt_choix_base_pref, deforms, variation);
    dd.trace.succes_2(variation);
    dim_controle_final(dd, deforms, ier_2, true);
    if (ier_2[0] != 0) ier_2 = {err_echec_optim, 0};
  }
  if (ier_2[0] != 0) {
    err_traiter("LOC_Optimiser_2", ier_2);
    return;
  }
  dd.trace.textes({"", "  Fin LOC_Optimiser_2 ", ""});
}

void dim_iterer_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  double& variation, zn8_statut& ier_2, double rayon) {
  ier_2 = {0, 0};
  loc_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2, true, rayon);
  dd.parts_rayon.clear();
}
