// The two optimisers of the reinforcement design and the control that both end with.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/zn8_dim_finition.h"
#include "kernel/zn8_borne_plastique.h"
#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_noyau.h"
#include "numerics/splx_x2.h"

namespace {

using vecteur = std::array<double, 3>;

double loc_norme_2(const vecteur& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// The squared norm of the area changes of the last programme.
double loc_norme_2_aires(const dim_donnees& dd) {
  double somme = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) somme += dd.x[v] * dd.x[v];
  return somme;
}

// The integration of a load case at an equilibrium that a control accepted: the efforts and
// tangent stiffness there and the smallest eigenvalue of that stiffness. The next
// iteration of the second optimiser linearises every load case at exactly those
// equilibria, on the same areas, so it takes them instead of integrating again. Kept only
// when the local zone table's frame is the loading frame, where the control's integration
// and the linearisation's are one computation.
struct loc_integration_gardee {
  vecteur d{};
  eff_integration_equilibre integration;  // not valid when none is kept
};
using loc_integrations_gardees = std::vector<loc_integration_gardee>;

// The efforts of each zone at a fill coefficient of 1 under one deformation, integrated
// once for all the variables that share the zone (a zone alone and in a mirrored pair).
struct loc_aciers_zones {
  std::vector<vecteur> efforts;
  std::vector<char> faits;
};

// The change of the section's efforts per m2 of steel added to variable `v`, shared
// equally among its zones, under `deform_section` in load case `s`; the zones' efforts
// taken from `zones`, or integrated there.
vecteur loc_mat_acier(const dim_donnees& dd, int s, int v, const vecteur& deform_section,
                      loc_aciers_zones& zones) {
  const std::span<const int> rangs = loc_rangs(dd, v);
  vecteur m{0.0, 0.0, 0.0};
  for (int rang : rangs) {
    const auto i_zone = static_cast<std::size_t>(rang - 1);
    if (!zones.faits[i_zone]) {
      zones.efforts[i_zone] = eff_mat_acier(loc_cle(dd, s), rang, deform_section);
      zones.faits[i_zone] = 1;
    }
    const vecteur& e = zones.efforts[i_zone];
    for (int i = 0; i < 3; ++i) m[i] += e[i] / dd.surfaces[rang - 1];
  }
  for (double& composante : m) composante /= static_cast<double>(rangs.size());
  return m;
}

// Shares the area change `ds_var` of variable `v` equally among its zones; a fill
// coefficient never goes below 0.
void loc_modif_c_remplissage(const dim_donnees& dd, int v, double ds_var) {
  const std::span<const int> rangs = loc_rangs(dd, v);
  for (int rang : rangs) {
    gbd_zone& zone = *dd.pt_zones[rang - 1];
    double c = zone.c_remplissage + ds_var / static_cast<double>(rangs.size()) / dd.surfaces[rang - 1];
    if (c < 0.0) c = 0.0;
    dd.trace.remplissage(c);
    zone.c_remplissage = c;
  }
}

// The largest area change of any variable in the last programme, either way.
double loc_pas_max(const dim_donnees& dd) {
  double pas = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) pas = std::max(pas, std::abs(dd.x[v]));
  return pas;
}

// The area of variable `v`'s first zone above the variable's minimum.
double loc_aire_variable(const dim_donnees& dd, int v) {
  const int rang = dd.rangs_zones_vars[v][0];
  return dd.pt_zones[rang - 1]->c_remplissage * dd.surfaces[rang - 1] - dd.sect_min_vars[v];
}

// Marks the rows the first programme should start from: the variable rows, under either
// choice of a preferred base (the equilibrium rows that the choice adds hold at every
// solution and are eliminated from the programme).
void loc_choisir_une_base_preferencielle(const dim_donnees& dd, int choix_base_predefini,
                                         std::vector<int>& i_ligne) {
  if (choix_base_predefini != zn8_par_base_preferentielle_reduite &&
      choix_base_predefini != zn8_par_base_preferentielle_complete)
    return;
  for (int v = 0; v < dd.nbre_vars; ++v) i_ligne[v] = 1;
}

// The area each single variable may give back: the area of its zone above its minimum; a
// pair may only grow.
void loc_lignes_variables(dim_donnees& dd) {
  for (int v = 0; v < dd.nbre_vars; ++v)
    dd.b_vars[v] = dd.sym_vars[v] == glob_simple ? loc_aire_variable(dd, v) : 0.0;
}

// Moves the point rows of load case `s` to its deformation `d`.
void loc_decaler_points(dim_donnees& dd, int s, const vecteur& d) {
  dim_cas& cas = dd.cas[s];
  for (std::size_t r = 0; r < cas.points.size(); ++r) {
    const vecteur& a = cas.points[r].a;
    cas.b_d_eps[r] = cas.points[r].b - (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]);
  }
}

// The equilibrium of every load case from the zero deformation, and its point rows moved
// there.
bool loc_init_deformations(dim_donnees& dd, bool bornes, dim_deformations& deforms, zn8_statut& ier_2) {
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    if (!loc_preparer_sollicitation(dd, s, ier_2, s - 1)) return false;
    vecteur d{0.0, 0.0, 0.0};
    eff_solliciter_section(loc_cle(dd, s), bornes, dd.sollicitations->effort(s), d, ier_2);
    if (ier_2[0] != 0) return false;
    deforms[s] = d;
    if (bornes) dd.equilibres[s] = d;
    loc_decaler_points(dd, s, d);
  }
  return true;
}

// The start of an optimiser: the variable rows, the equilibrium of every load case from
// zero (with or without the bounds), followed on the trace by `fin`, the objective and the
// rows the first programme starts from.
bool loc_demarrer(dim_donnees& dd, bool bornes, std::initializer_list<const char*> fin,
                  std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  std::vector<double>& c, dim_base_programme& base, zn8_statut& ier_2) {
  loc_lignes_variables(dd);
  dd.trace.textes({"", "  ==> Initialisation Deformations"});
  if (!loc_init_deformations(dd, bornes, deforms, ier_2)) return false;
  dd.trace.textes(fin);
  c = dd.c;
  base.cas.clear();
  base.marques.assign(static_cast<std::size_t>(dd.nbre_vars), 0);
  if (opt_choix_base_pref) loc_choisir_une_base_preferencielle(dd, *opt_choix_base_pref, base.marques);
  return true;
}

// Linearises load case `s` at `d` (local zone table built): the efforts per unit area of
// each variable, the stiffness when its smallest eigenvalue passes the force precision,
// and the residual efforts. A softer stiffness is, when `regulariser`, shifted up to that
// eigenvalue (a bar at the centroid of a cracked section has no bending stiffness, yet
// its design needs none); the previous one is kept otherwise.
dim_linearisation loc_lineariser(dim_donnees& dd, int s, const vecteur& d, bool regulariser = false,
                                 const loc_integration_gardee* gardee = nullptr) {
  dim_cas& cas = dd.cas[s];
  dim_linearisation lin;
  const zn8_parametres& par = zn8_par();
  const bool reprise = gardee && gardee->integration.valide && gardee->d == d;
  if (reprise) {
    lin.efforts = gardee->integration.efforts;
    lin.k = gardee->integration.k;
  } else {
    eff_efforts_section(loc_cle(dd, s), d, lin.efforts, &lin.k, nullptr);
  }
  loc_aciers_zones zones{std::vector<vecteur>(dd.pt_zones.size()),
                         std::vector<char>(dd.pt_zones.size(), 0)};
  for (int v = 0; v < dd.nbre_vars; ++v) cas.a_var[v] = loc_mat_acier(dd, s, v, d, zones);
  const std::array<double, 9> pleine = eff_matrice_pleine(lin.k);
  lin.rp_min = reprise ? gardee->integration.rp_min
                       : eff_valeur_propre_minimale_rigidite(pleine, par.zn8_par_precis_efforts,
                                                             par.zn8_par_max_iter, 3);
  if (lin.rp_min >= par.zn8_par_precis_efforts) {
    cas.k = pleine;
  } else if (regulariser) {
    cas.k = pleine;
    for (int i = 0; i < 3; ++i) cas.k[4 * i] += par.zn8_par_precis_efforts - lin.rp_min;
  }
  const vecteur applique = dd.sollicitations->effort(s);
  for (int i = 0; i < 3; ++i) lin.residu[i] = applique[i] - lin.efforts[i];
  cas.residu = lin.residu;
  return lin;
}

// Prepares load case `s` (`precedent` as `loc_preparer_sollicitation` takes it) and
// linearises it at its deformation `d`, after its first trace lines; false with the status
// of a failed preparation.
bool loc_lineariser_sollicitation(dim_donnees& dd, int s, const vecteur& d, dim_linearisation& lin,
                                  zn8_statut& ier_2, int precedent, bool regulariser = false,
                                  const loc_integration_gardee* gardee = nullptr) {
  if (!loc_preparer_sollicitation(dd, s, ier_2, precedent)) return false;
  dd.trace.sollicitation(s, d);
  lin = loc_lineariser(dd, s, d, regulariser, gardee);
  return true;
}

// A failure of the method at iteration `k`, told by `texte` on the trace: (53020, 0).
void loc_echec(const dim_donnees& dd, int k, const char* texte, zn8_statut& ier_2) {
  dd.trace.echec(k, texte);
  ier_2 = {err_echec_optim, 0};
}

// Solves the programme into `dd.x` and the cases' increments, and traces its solution.
// False when the optimiser must stop: on a refusal of the sizes (40020, 0) or a lack of
// storage (40010, 0); on any other failure of the simplex, a failure of the method at
// iteration `k`, told by `echec`.
bool loc_resoudre_programme(dim_donnees& dd, const std::vector<double>& c, dim_base_programme& base,
                            int k, const char* echec, zn8_statut& ier_2) {
  const int ier = dim_resoudre_programme(dd, c, base);
  if (ier == splx_err_dimensions || ier == splx_err_allocation) {
    ier_2 = {ier == splx_err_dimensions ? err_dimen : err_alloc, 0};
    return false;
  }
  if (ier != 0) {
    loc_echec(dd, k, echec, ier_2);
    return false;
  }
  dd.trace.textes({"           ==> Solution optimale courante trouvee", ""});
  return true;
}

// The automatic symmetry rule: when the y pairs have taken more than ten times the area of
// the z pairs, they become cheaper (and the other way round).
void loc_symetrie_automatique(const dim_donnees& dd, std::vector<double>& c) {
  if (!zn8_par().zn8_par_sym_auto) return;
  double s2 = 0.0, s3 = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (dd.sym_vars[v] == glob_sym_oy) s2 += dd.b_vars[v];
    if (dd.sym_vars[v] == glob_sym_oz) s3 += dd.b_vars[v];
  }
  const int code = s2 > 10.0 * s3 ? glob_sym_oy : s3 > 10.0 * s2 ? glob_sym_oz : 0;
  for (int v = 0; v < dd.nbre_vars; ++v)
    if (dd.sym_vars[v] == code) c[v] = 0.9 * dd.c[v];
}

// Where an equilibrium lies against the strain bounds of the critical points, as far as the
// tolerance of the equilibrium solve lets it be told: `dedans` when every strain is within
// its bound and `dehors` when one is beyond it, whatever equilibrium within that tolerance
// the solve returns, from any start; `incertain` otherwise; `sans_equilibre` when `d` is
// no equilibrium.
enum class loc_position { dedans, dehors, incertain, sans_equilibre };

// The position of `d`, reached by the solve of load case `s` (local zone table built) under
// `effort`. An equilibrium within the residual r of another lies within about |r| / (the
// smallest eigenvalue of the stiffness) of it, and a strain a . d within |a| times that
// (the row's coefficients taken to the table's frame, where the solve iterates): a strain
// is told within or beyond its bound when it is farther from it than twice that.
// `gardee`, when given, receives that integration when the frames are one. `integree`, when
// given, is the integration at `d`, taken when valid (the solve that reached `d` computed
// it), else made and left there (for a solve that starts from `d`).
loc_position loc_position_bornes(const dim_donnees& dd, int s, const vecteur& effort, const vecteur& d,
                                 loc_integration_gardee* gardee = nullptr,
                                 eff_integration_equilibre* integree = nullptr) {
  const zn8_parametres& par = zn8_par();
  const vecteur cible = eff_efforts_vers_calcul(effort);
  eff_integration_equilibre locale;
  eff_integration_equilibre& point = integree ? *integree : locale;
  if (!point.valide) {
    eff_efforts_calcul(loc_cle(dd, s), eff_vers_calcul(d), point.efforts, &point.k, nullptr);
    point.rp_min = eff_valeur_propre_minimale_rigidite(
        eff_matrice_pleine(point.k), par.zn8_par_precis_efforts, par.zn8_par_max_iter, 3);
    point.valide = true;
  }
  const vecteur& resistants = point.efforts;
  const vecteur r{cible[0] - resistants[0], cible[1] - resistants[1], cible[2] - resistants[2]};
  const double cible_2 = loc_norme_2(cible);
  const double tolerance_2 =
      par.zn8_par_precis_efforts * par.zn8_par_precis_efforts * (cible_2 != 0.0 ? cible_2 : 1e-6);
  if (!(loc_norme_2(r) <= tolerance_2)) return loc_position::sans_equilibre;
  const double rp_min = point.rp_min;
  const bool meme_repere = eff_origine_table() == std::array<double, 2>{0.0, 0.0};
  if (gardee && meme_repere) *gardee = {d, point};
  if (!(rp_min > 0.0)) return loc_position::incertain;
  const double ecart = std::sqrt(tolerance_2) / rp_min;
  // The columns of the change of frame from the table's to the loading frame (none when
  // the frames are one).
  std::array<vecteur, 3> t{};
  for (int j = 0; j < 3 && !meme_repere; ++j) {
    vecteur e{0.0, 0.0, 0.0};
    e[j] = 1.0;
    t[j] = eff_vers_chargement(e);
  }
  loc_position position = loc_position::dedans;
  for (const dim_inegalite& ligne : dd.cas[s].points) {
    const vecteur& a = ligne.a;
    double a_calcul_2 = 0.0;
    for (int j = 0; j < 3; ++j) {
      const double aj = meme_repere ? a[j] : a[0] * t[j][0] + a[1] * t[j][1] + a[2] * t[j][2];
      a_calcul_2 += aj * aj;
    }
    const double marge = 2.0 * std::sqrt(a_calcul_2) * ecart;
    const double depassement = a[0] * d[0] + a[1] * d[1] + a[2] * d[2] - ligne.b;
    if (!std::isfinite(depassement) || !std::isfinite(marge)) return loc_position::incertain;
    if (depassement > marge) return loc_position::dehors;
    if (depassement > -marge) position = loc_position::incertain;
  }
  return position;
}

// Whether a solve that ended with status `ier` at an equilibrium in `position` decides:
// within every bound for an equilibrium within them, beyond one for one beyond them.
bool loc_decide(const zn8_statut& ier, loc_position position) {
  return ier[0] == 0 ? position == loc_position::dedans : position == loc_position::dehors;
}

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
  std::optional<vecteur> equilibre;
  // The start of its solve from its last equilibrium when that solve found no equilibrium at
  // all: a solve without the bounds from there takes the same Newton steps.
  std::optional<vecteur> depart_sans_equilibre;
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
                   const dim_deformations* predits = nullptr) {
  const char* fin = "                                          Fin du Controle  du dimensionnement";
  dd.trace.textes({"", "                                             Controle  du dimensionnement"});
  const int ns = dd.sollicitations->nombre();
  if (gardees) {
    gardees->resize(static_cast<std::size_t>(ns));
    for (loc_integration_gardee& gardee : *gardees) gardee.integration.valide = false;
  }
  const vecteur zero{0.0, 0.0, 0.0};
  const bool tester_domaine = refus && (refus->grand_pas || (refus->refuse && !refus->equilibre));
  if (refus) *refus = {};
  for (int i = 0; i < ns; ++i) {
    const int s = dd.ordre_controle[i];
    if (!loc_preparer_sollicitation(dd, s, ier_2, i > 0 ? dd.ordre_controle[i - 1] : -1)) return;
    const vecteur effort = dd.sollicitations->effort(s);
    const bool depart_chaud = refus && dd.equilibres[s] != zero && dd.depart_zero_restant[s] == 0;
    if (dd.depart_zero_restant[s] > 0) --dd.depart_zero_restant[s];
    if (i == 0 && tester_domaine &&
        eff_hors_domaine_section(eff_borne_plastique(loc_cle(dd, s), zn8_par_avec_bornes), effort)) {
      ier_2 = {err_equilibre, 0};
      dd.trace.controle(s, false);
      if (refus) {
        refus->refuse = true;
        refus->hors_domaine = true;
      }
      dd.trace.textes({fin});
      return;
    }
    eff_integration_equilibre integree;
    if (predits && depart_chaud) {
      loc_integration_gardee* gardee = gardees ? &(*gardees)[s] : nullptr;
      const vecteur& predit = (*predits)[static_cast<std::size_t>(s)];
      if (loc_position_bornes(dd, s, effort, predit, gardee, &integree) == loc_position::dedans) {
        dd.trace.controle(s, true);
        dd.depart_zero_saut[s] = 1;
        deforms[s] = predit;
        dd.equilibres[s] = predit;
        continue;
      }
      if (gardee) gardee->integration.valide = false;
    }
    const bool depuis_prediction = depart_chaud && predits;
    vecteur d = depuis_prediction ? (*predits)[static_cast<std::size_t>(s)]
                : depart_chaud    ? dd.equilibres[s]
                                  : zero;
    eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2, &integree,
                           depuis_prediction);
    if (depuis_prediction && !integree.valide) {
      d = dd.equilibres[s];
      eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2, &integree);
    }
    // Whether `d` is known to be an equilibrium (-1 when not yet told), and the one the
    // start from the last equilibrium reached.
    int d_equilibre = -1;
    std::optional<vecteur> equilibre_chaud;
    bool chaud_sans_equilibre = false;
    if (depart_chaud) {
      loc_integration_gardee* gardee = gardees ? &(*gardees)[s] : nullptr;
      const loc_position position = loc_position_bornes(dd, s, effort, d, gardee, &integree);
      if (gardee && position != loc_position::dedans) gardee->integration.valide = false;
      chaud_sans_equilibre = position == loc_position::sans_equilibre;
      d_equilibre = chaud_sans_equilibre ? 0 : 1;
      if (!chaud_sans_equilibre) equilibre_chaud = d;
      const bool decide = loc_decide(ier_2, position);
      const bool refuser = refus && ier_2[0] != 0 && chaud_sans_equilibre;
      if (!decide && !refuser) {
        d = zero;
        d_equilibre = -1;
        eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2);
        dd.depart_zero_restant[s] = dd.depart_zero_saut[s];
        dd.depart_zero_saut[s] = std::min(2 * dd.depart_zero_saut[s], 8);
      } else if (decide) {
        dd.depart_zero_saut[s] = 1;
      }
    }
    dd.trace.controle(s, ier_2[0] == 0);
    if (ier_2[0] != 0) {
      if (gardees)
        for (loc_integration_gardee& gardee : *gardees) gardee.integration.valide = false;
      std::rotate(dd.ordre_controle.begin(), dd.ordre_controle.begin() + i,
                  dd.ordre_controle.begin() + i + 1);
      if (refus) {
        refus->refuse = true;
        if (chaud_sans_equilibre) refus->depart_sans_equilibre = dd.equilibres[s];
        if (equilibre_chaud) {
          refus->equilibre = equilibre_chaud;
        } else {
          if (d_equilibre < 0)
            d_equilibre = loc_position_bornes(dd, s, effort, d) != loc_position::sans_equilibre ? 1 : 0;
          if (d_equilibre == 1) refus->equilibre = d;
        }
      }
      dd.trace.textes({fin});
      return;
    }
    deforms[s] = d;
    dd.equilibres[s] = d;
  }
  dd.trace.textes({fin});
  ier_2 = {0, 0};
}

}  // namespace

int dim_decider_depuis_equilibre(const dim_donnees& dd, int s) {
  const vecteur zero{0.0, 0.0, 0.0};
  if (dd.equilibres[s] == zero) return 0;
  const vecteur effort = dd.sollicitations->effort(s);
  vecteur d = dd.equilibres[s];
  zn8_statut ier_equilibre{0, 0};
  eff_integration_equilibre integree;
  eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_equilibre, &integree);
  if (!loc_decide(ier_equilibre, loc_position_bornes(dd, s, effort, d, nullptr, &integree))) return 0;
  if (ier_equilibre[0] != 0) return -1;
  dd.equilibres[s] = d;
  return 1;
}

namespace {

void loc_controle_resultat_dimensionnement(const dim_donnees& dd, dim_deformations& deforms,
                                           zn8_statut& ier_2) {
  loc_controler(dd, deforms, ier_2, nullptr);
}

// ---- First optimiser ----

// The number of iterations without the residual halving after which the first optimiser
// has failed.
constexpr int iterations_sans_progres = 50;

// The iterations of the first optimiser up to its convergence (0, 0), a failure of the
// method (53020, 0) or of the kernel.
void loc_iterer_1(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  const dim_sollicitations& sol = *dd.sollicitations;
  std::vector<double> c;
  dim_base_programme base;
  if (!loc_demarrer(dd, zn8_par_sans_bornes, {"", "  ==> Fin Initialisation Deformations"},
                    opt_choix_base_pref, deforms, c, base, ier_2))
    return;

  const double precision_2 = par.zn8_par_precis_efforts * par.zn8_par_precis_efforts;
  // The largest squared residual of the load cases relative to their efforts, the least of
  // it so far and the iteration that reached it.
  double meilleur_residu = std::numeric_limits<double>::max();
  int k_meilleur = 1;
  for (int k = 1;; ++k) {
    dd.trace.iteration(k, true);
    bool fini = true;
    double residu_relatif = 0.0;
    for (int s = 0; s < sol.nombre(); ++s) {
      dim_linearisation lin;
      if (!loc_lineariser_sollicitation(dd, s, deforms[s], lin, ier_2, s - 1)) return;
      const bool raide = lin.rp_min >= par.zn8_par_precis_efforts;
      if (!raide && k == 1) return loc_echec(dd, k, " Echec initial ", ier_2);
      const vecteur applique = sol.effort(s);
      const double r2 = loc_norme_2(lin.residu), f2 = loc_norme_2(applique);
      fini = fini && r2 <= precision_2 * f2;
      residu_relatif = std::max(residu_relatif, r2 / std::max(f2, precision_2));
      dd.trace.linearisation_1(lin, applique, raide);
    }
    // The iteration never re-solves the equilibria: where the stiffness it linearises falls
    // away (bars yielded, concrete at its plateau) its steps can swap area between a zone and
    // its mirrored pair without ever balancing the efforts. Once the residual has not halved
    // for `iterations_sans_progres` iterations, the method has failed (the designs it
    // converges on halve it at least every ten), and the second optimiser takes over without
    // waiting for the largest number of iterations.
    if (residu_relatif <= precision_2 || residu_relatif < 0.25 * meilleur_residu) {
      meilleur_residu = std::min(meilleur_residu, residu_relatif);
      k_meilleur = k;
    } else if (k - k_meilleur >= iterations_sans_progres) {
      return loc_echec(dd, k, " : Residus sans progres", ier_2);
    }
    if (!loc_resoudre_programme(dd, c, base, k, " : Echec simplex", ier_2)) return;

    // A single zone may not give back more than a quarter of the start area in one step.
    double ds_max = std::numeric_limits<double>::lowest();
    for (int v = 0; v < dd.nbre_vars; ++v)
      if (dd.sym_vars[v] == glob_simple) ds_max = std::max(ds_max, -dd.x[v]);
    const double a0 = dd.sect_acier_max;
    const double coeff_moderateur = ds_max > 0.25 * a0 ? a0 / (4.0 * ds_max) : 1.0;
    for (int v = 0; v < dd.nbre_vars; ++v) {
      const double ds_var = dd.x[v] * coeff_moderateur;
      loc_modif_c_remplissage(dd, v, ds_var);
      dd.trace.pas_1(v, ds_var, loc_aire_variable(dd, v), coeff_moderateur);
      dd.b_vars[v] += ds_var;
    }
    fini = fini && loc_norme_2_aires(dd) <= par.zn8_par_precis_acier * par.zn8_par_precis_acier;

    for (int s = 0; s < sol.nombre(); ++s) {
      const vecteur& x_deforms = dd.cas[s].x_deforms;
      const vecteur pas{coeff_moderateur * x_deforms[0], coeff_moderateur * x_deforms[1],
                        coeff_moderateur * x_deforms[2]};
      vecteur& d = deforms[s];
      for (int i = 0; i < 3; ++i) d[i] += pas[i];
      loc_decaler_points(dd, s, d);
      if (loc_norme_2(d) > par.zn8_par_deform_max)
        return loc_echec(dd, k, " : deformation max depassee", ier_2);
      fini = fini && loc_norme_2(pas) <=
                         par.zn8_par_precis_deforms * par.zn8_par_precis_deforms * loc_norme_2(d);
    }
    if (fini) return;
    if (k > par.zn8_par_max_iter)
      return loc_echec(dd, k, " : Nombre d iterations maximal depasse", ier_2);
    loc_symetrie_automatique(dd, c);
  }
}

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
        std::max(ecart_2, loc_norme_2(dd.cas[s].x_deforms) / std::max(loc_norme_2(deforms[s]), 1e-12));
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

// Solves the programme in the present trust region, each time from no base. 0 when solved;
// 1 when it has no solution there; -1 when the optimiser must stop, with the status of
// `loc_resoudre_programme`.
int loc_programme_region(dim_donnees& dd, const std::vector<double>& c, int k, zn8_statut& ier_2) {
  dim_base_programme base;
  base.marques.assign(2 * static_cast<std::size_t>(dd.nbre_vars), 0);
  const int ier = dim_resoudre_programme(dd, c, base);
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
// is linearised at its equilibrium under the step, `d_refuse`; every other one where the
// programme put it, its deformation moved by the programme's increment (into `essais`),
// with the stiffness and efforts per unit area it had and no residual: there the step
// balances it to the first order, and its rows only keep the correction from undoing that.
bool loc_lineariser_correction(dim_donnees& dd, int refuse, const vecteur& d_refuse,
                               const dim_deformations& deforms, dim_deformations& essais,
                               zn8_statut& ier_2) {
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    dim_cas& cas = dd.cas[s];
    if (s == refuse) {
      essais[s] = d_refuse;
      dim_linearisation lin;
      if (!loc_lineariser_sollicitation(dd, s, essais[s], lin, ier_2, -1, true)) return false;
      dd.trace.linearisation_2(lin, lin.rp_min >= zn8_par().zn8_par_precis_efforts);
    } else {
      for (int i = 0; i < 3; ++i) essais[s][i] = deforms[s][i] + cas.x_deforms[i];
      cas.residu = {0.0, 0.0, 0.0};
    }
    loc_decaler_points(dd, s, essais[s]);
  }
  return true;
}

// The iterations of the second optimiser up to its convergence (0, 0), a failure of the
// method (53020, 0) or of the kernel; `variation` receives the last applied area step.
//
// Each iterate is a design that the control accepts. The programme linearises the strains
// at the equilibria of that design; where the section is near a bound, the true strains
// curve away from their tangent, so a step that the programme finds feasible may be
// refused. Instead of only shortening that step (which, repeated, stalls far from the
// least steel), the programme is solved again in a smaller region, and a refused step is
// first corrected by one programme linearised at the equilibria it reaches, which puts
// the strains back within their bounds to the second order.
void loc_iterer_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  double& variation, zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  std::vector<double> c;
  dim_base_programme base;
  if (!loc_demarrer(dd, zn8_par_avec_bornes, {"  ==> Fin Initialisation Deformations", ""},
                    opt_choix_base_pref, deforms, c, base, ier_2))
    return;
  dd.rayon = dd.sect_acier_max;
  // The first phase, with the wide reserve, ends where the second starts: on a collapse of
  // its region or where its programme finds no lower objective.
  double reserve = reserve_large;
  const auto phase_fine = [&] {
    if (reserve == reserve_fine) return false;
    reserve = reserve_fine;
    dd.trace.textes({"          ==> Reserve des bornes reduite"});
    return true;
  };
  const int max_essais = 4 * par.zn8_par_max_iter;
  int essai = 0;
  // What the last control told of the load case that refused it, and the integrations at
  // the equilibria of the last one that accepted a step.
  loc_refus refus;
  loc_integrations_gardees gardees;
  dim_deformations predits;
  for (int k = 1;; ++k) {
    dd.trace.iteration(k, false);
    if (!loc_lineariser_tout_2(dd, deforms, gardees, ier_2)) return;
    const double cout = loc_cout(dd);
    const loc_design depart = loc_lire_design(dd);
    const int premier_essai = essai + 1;
    std::vector<loc_linearisation_cas> linearisation;
    for (bool accepte = false; !accepte;) {
      if (++essai > max_essais)
        return loc_echec(dd, k, " : Nombre d iterations maximal depasse pour optimiseur", ier_2);
      dd.trace.region(essai, dd.rayon, cout);
      // The smallest region worth searching: a ten-thousandth of the objective.
      if (dd.rayon < 1e-4 * cout) {
        if (phase_fine()) {
          dd.rayon = 4e-4 * cout;
          continue;
        }
        return;
      }
      // The programme with the reserve of the rows, or without it when the region is too
      // small to restore it.
      loc_decaler_points_acceptes(dd, deforms, reserve);
      int programme = loc_programme_region(dd, c, k, ier_2);
      if (programme > 0) {
        loc_decaler_points_acceptes(dd, deforms);
        programme = loc_programme_region(dd, c, k, ier_2);
      }
      if (programme < 0) return;
      // A step at the region's edge that would move a deformation too far: the region
      // narrowed in proportion (never below twice the smallest), and the programme solved
      // again, before any control is paid for.
      if (programme == 0) {
        const double ecart = loc_ecart_deformations(dd, deforms);
        if (ecart > ecart_deformation_max && loc_pas_max(dd) >= 0.99 * dd.rayon) {
          dd.rayon = std::max(dd.rayon * ecart_deformation_max / ecart, 2e-4 * cout);
          dd.trace.region(essai, dd.rayon, cout);
          programme = loc_programme_region(dd, c, k, ier_2);
          if (programme < 0) return;
        }
      }
      double prevu = 0.0;
      if (programme == 0)
        for (int v = 0; v < dd.nbre_vars; ++v) prevu += c[v] * dd.x[v];
      const double pas_max = programme == 0 ? loc_pas_max(dd) : 0.0;
      // No lower objective within the region (with the wide reserve, the second phase goes
      // on from the same design). A linearised programme shows no optimum: where the
      // section is a mechanism, or sits at a kink of its capacity, a change of several zones
      // together may still lower the steel; the finishing pass checks the design.
      if (programme == 0 && -prevu <= 1e-6 * cout) {
        if (phase_fine()) continue;
        return;
      }
      bool corrige = false;
      if (programme == 0) {
        loc_appliquer_pas(dd);
        dim_deformations essais = deforms;
        zn8_statut ier_controle{0, 0};
        refus.grand_pas = pas_max > 0.25 * cout;
        loc_controler(dd, essais, ier_controle, &refus, &gardees, &loc_predire(dd, essais, predits));
        // The load case that refused the step: the control solves it first next time.
        const int refuse = dd.ordre_controle.empty() ? 0 : dd.ordre_controle[0];
        vecteur d_refuse = deforms[refuse];
        // The equilibrium the step reaches in that load case, without the bounds: the one
        // its control found, else a solve of its own, unless the control's solve from the
        // same start found none (the same Newton steps would be taken again).
        bool equilibre = false;
        if (ier_controle[0] != 0) {
          if (refus.equilibre) {
            d_refuse = *refus.equilibre;
            equilibre = true;
          } else if (!refus.hors_domaine && refus.depart_sans_equilibre != d_refuse) {
            equilibre = loc_equilibre_libre(dd, refuse, d_refuse, ier_2);
          }
        }
        if (equilibre) {
          // The correction, from the equilibrium the step reaches.
          dd.trace.textes({"          ==> Correction du pas"});
          corrige = true;
          linearisation = loc_lire_linearisation(dd);
          if (!loc_lineariser_correction(dd, refuse, d_refuse, deforms, essais, ier_2)) return;
          if (loc_programme_region(dd, c, k, ier_2) < 0) return;
          loc_appliquer_pas(dd);
          loc_controler(dd, essais, ier_controle, &refus, &gardees, &loc_predire(dd, essais, predits));
        } else if (ier_2[0] != 0) {
          return;
        }
        accepte = ier_controle[0] == 0 && loc_cout(dd) < cout;
        if (accepte) {
          const double u = corrige ? 1.0 : loc_usage_marge(dd, deforms, essais);
          deforms = essais;
          variation = pas_max;
          // A step that reached the region's edge sizes the next region by the error it
          // showed (that of a corrected step is not known: taken as using all the room).
          // The region grows only after a step accepted at the iteration's first try: one
          // accepted only after a larger one was refused has found the scale at which the
          // linearisation holds.
          if (pas_max >= 0.99 * dd.rayon) {
            double facteur = u > 0.0 ? std::sqrt(usage_cible / u) : croissance_max;
            facteur = std::min(facteur, essai == premier_essai ? croissance_max : 1.0);
            dd.rayon *= std::max(facteur, 0.5);
          }
        }
      }
      if (!accepte) {
        loc_remettre_design(dd, depart);
        // Halved, or quartered while no step is accepted yet: the first region, the start
        // area, is usually far too wide. A refused step well inside the region (a
        // programme with many optima may pick a tiny one) brings the region down to it,
        // but never below a hundredth of the region at once: a single tiny step refused
        // does not collapse the region.
        const double reduction = k == 1 ? 0.25 : 0.5;
        dd.rayon = programme == 0 ? std::max(reduction * std::min(pas_max, dd.rayon), 0.01 * dd.rayon)
                                  : reduction * dd.rayon;
        // The refused correction left its own linearisation: back to the design's, which
        // the design and its equilibria, restored, would give again.
        if (corrige) loc_remettre_linearisation(dd, linearisation);
      }
    }
    dd.trace.fin_moderateur(1.0);
    loc_symetrie_automatique(dd, c);
  }
}

}  // namespace

eff_cle_table loc_cle(const dim_donnees& dd, int s) {
  return {dd.pt_section->num_section, dd.sollicitations->num_etat_lim[s]};
}

bool loc_preparer_sollicitation(const dim_donnees& dd, int s, zn8_statut& ier_2, int precedent) {
  if (precedent >= 0 && dd.sollicitations->num_etat[precedent] == dd.sollicitations->num_etat[s] &&
      dd.sollicitations->num_etat_lim[precedent] == dd.sollicitations->num_etat_lim[s]) {
    ier_2 = {0, 0};
    return true;
  }
  gbd_sect_rappeller_etat(*dd.pt_section, dd.sollicitations->num_etat[s], nullptr, ier_2);
  if (ier_2[0] == 0) eff_section_calcul(*dd.pt_section, dd.sollicitations->num_etat_lim[s], ier_2);
  return ier_2[0] == 0;
}

void loc_optimiser_1(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2) {
  dd.trace.textes({"", "  Debut LOC_Optimiser_1 ", ""});
  ier_2 = {0, 0};
  dim_deformations deforms(dd.cas.size());
  loc_iterer_1(dd, opt_choix_base_pref, deforms, ier_2);
  if (ier_2[0] == 0) {
    dd.trace.textes({"", "           ==> Optimisation realisee avec succes ", ""});
    dim_controle_final(dd, deforms, ier_2);
    if (ier_2[0] != 0) ier_2 = {err_echec_optim, 0};
  }
  if (ier_2[0] != 0) err_traiter("LOC_Optimiser_1", ier_2);
  dd.trace.textes({"", "  Fin   LOC_Optimiser_1 ", ""});
}

void loc_optimiser_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2) {
  for (int i = 0; i < dd.nbre_zones; ++i) dd.pt_zones[i]->c_remplissage = dd.sauve_c_rempl[i];
  dd.trace.textes({"", "  Debut LOC_Optimiser_2 ", ""});
  ier_2 = {0, 0};
  dim_deformations deforms(dd.cas.size());
  double variation = 0.0;
  loc_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2);
  // Every stop of the iterations (no lower objective in the programme, a collapse of the
  // region, or the tries spent) leaves a design that the control accepted but that may
  // hold more than the least steel: the finishing pass checks it, and lowers it where it
  // can.
  if (ier_2[0] == 0 || ier_2[0] == err_echec_optim) {
    ier_2 = {0, 0};
    dim_finir(dd, opt_choix_base_pref, deforms, variation);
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
                  double& variation, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  loc_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2);
}

void dim_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2) {
  loc_controle_resultat_dimensionnement(dd, deforms, ier_2);
}
