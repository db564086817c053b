// The first optimiser of the reinforcement design, the pieces both optimisers share
// (zn8_dim_optimiseurs.h), and the entries of the optimisers.

#include "kernel/zn8_dim_optimiseurs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_noyau.h"
#include "numerics/splx_x2.h"

namespace {

using vecteur = std::array<double, 3>;

// The squared norm of the area changes of the last programme.
double loc_norme_2_aires(const dim_donnees& dd) {
  double somme = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) somme += dd.x[v] * dd.x[v];
  return somme;
}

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

// The part of a stiffness's largest diagonal term up to which the second optimiser shifts
// the eigenvalues of a stiffness softer than the force precision (`loc_lineariser`).
constexpr double part_raideur_mecanisme = 1e-4;

// Linearises load case `s` at `d` (local zone table built): the efforts per unit area of
// each variable, the stiffness when its smallest eigenvalue passes the force precision,
// and the residual efforts. A softer stiffness is, when `regulariser`, shifted up to a
// ten-thousandth of its largest diagonal term (at least to the force precision): a bar at
// the centroid of a cracked section has no bending stiffness, yet its design needs none,
// and a cracked section whose bars but two have yielded turns freely about the line of
// those two. Along such a mechanism the programme predicts the deformation change of the
// residual over that eigenvalue; the residual of an equilibrium the control accepted lies
// within the solve's tolerance (1e-5 of the efforts) and along the mechanism, which no
// stiffness reduces, and shifted only up to the force precision it gave changes of the
// order of the efforts themselves, hundreds of times the deformations: every step of the
// walk was then narrowed to the least region and made to cancel that noise, and the walk
// crawled to the cap of its tries (on the rectangle under 30 G by 20 or 40 Q, from 600
// combinations on). Shifted to a ten-thousandth of the stiffness, the change stays within
// a tenth of the deformations. The previous stiffness is kept otherwise.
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
    const double plancher =
        std::max(part_raideur_mecanisme * std::max({pleine[0], pleine[4], pleine[8]}),
                 par.zn8_par_precis_efforts);
    cas.k = pleine;
    for (int i = 0; i < 3; ++i) cas.k[4 * i] += plancher - lin.rp_min;
  }
  const vecteur applique = dd.sollicitations->effort(s);
  for (int i = 0; i < 3; ++i) lin.residu[i] = applique[i] - lin.efforts[i];
  cas.residu = lin.residu;
  return lin;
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

}  // namespace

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

// Moves the point rows of load case `s` to its deformation `d`.
void loc_decaler_points(dim_donnees& dd, int s, const vecteur& d) {
  dim_cas& cas = dd.cas[s];
  for (std::size_t r = 0; r < cas.points.size(); ++r) {
    const vecteur& a = cas.points[r].a;
    cas.b_d_eps[r] = cas.points[r].b - (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]);
  }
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

// Prepares load case `s` (`precedent` as `loc_preparer_sollicitation` takes it) and
// linearises it at its deformation `d`, after its first trace lines; false with the status
// of a failed preparation.
bool loc_lineariser_sollicitation(dim_donnees& dd, int s, const vecteur& d, dim_linearisation& lin,
                                  zn8_statut& ier_2, int precedent, bool regulariser,
                                  const loc_integration_gardee* gardee) {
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

// The automatic symmetry rule: when the y pairs have taken more than ten times the area of
// the z pairs, they become cheaper (and the other way round).
void loc_symetrie_automatique(const dim_donnees& dd, std::vector<double>& c, bool departage) {
  if (!zn8_par().zn8_par_sym_auto) return;
  double s2 = 0.0, s3 = 0.0;
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (dd.sym_vars[v] == glob_sym_oy) s2 += dd.b_vars[v];
    if (dd.sym_vars[v] == glob_sym_oz) s3 += dd.b_vars[v];
  }
  const int code = s2 > 10.0 * s3 ? glob_sym_oy : s3 > 10.0 * s2 ? glob_sym_oz : 0;
  for (int v = 0; v < dd.nbre_vars; ++v)
    if (dd.sym_vars[v] == code) c[v] = 0.9 * dd.c[v] * (departage ? dim_facteur_departage(dd, v) : 1.0);
}

namespace {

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
      const double r2 = zn8_norme_2(lin.residu), f2 = zn8_norme_2(applique);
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
      if (zn8_norme_2(d) > par.zn8_par_deform_max)
        return loc_echec(dd, k, " : deformation max depassee", ier_2);
      fini = fini && zn8_norme_2(pas) <=
                         par.zn8_par_precis_deforms * par.zn8_par_precis_deforms * zn8_norme_2(d);
    }
    if (fini) return;
    if (k > par.zn8_par_max_iter)
      return loc_echec(dd, k, " : Nombre d iterations maximal depasse", ier_2);
    loc_symetrie_automatique(dd, c);
  }
}

}  // namespace

eff_cle_table loc_cle(const dim_donnees& dd, int s) {
  return {dd.pt_section->num_section, dd.sollicitations->num_etat_lim[s]};
}

bool loc_preparer_sollicitation(const dim_donnees& dd, int s, zn8_statut& ier_2, int precedent) {
#ifdef VOK_CROCHETS_TEST
  if (const zn8_crochets_test* crochets = zn8_noyau().crochets;
      crochets && crochets->preparation && !crochets->preparation(s, ier_2))
    return false;
#endif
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
