#include "kernel/zn8_equilibre.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/arret.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_trace.h"
#include "numerics/zn8_jacobie.h"

namespace {

using vecteur = std::array<double, 3>;

// The value rounded to single precision, an overflow giving an infinity.
float loc_simple(double x) {
  constexpr double plus_grand = std::numeric_limits<float>::max();
  if (std::abs(x) > plus_grand)
    return x > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

// The squared residual accepted as equilibrium under `efforts_section`: the square of
// `zn8_par_precis_efforts` times the squared norm of the target (taken as 1e-3 when zero).
double loc_epsilon_efforts_2(const vecteur& efforts_section) {
  const double precision = zn8_par().zn8_par_precis_efforts;
  const double epsilon_efforts_2 = precision * precision * zn8_norme_2(efforts_section);
  return epsilon_efforts_2 != 0.0 ? epsilon_efforts_2 : precision * precision * 1e-6;
}

// Whether an equilibrium under `efforts_section` can be decided: the squared norm that the
// accepted residual is built on is finite (a norm below about 1.34e154), and, unless the
// efforts are zero, a normal double (a norm from `zn8_par_norme_efforts_min`). Below, the
// squares of the residuals lose their digits and then vanish, and a target that no section
// carries would pass.
bool loc_efforts_a_l_echelle(const vecteur& efforts_section) {
  const double norme_2 = zn8_norme_2(efforts_section);
  if (!std::isfinite(norme_2)) return false;
  return norme_2 >= zn8_par_norme_efforts_min * zn8_par_norme_efforts_min ||
         (efforts_section[0] == 0.0 && efforts_section[1] == 0.0 && efforts_section[2] == 0.0);
}

// How many accepted residuals the efforts of a curvature about z that the integration leaves
// out may reach (`loc_fixer_seuil_rotation`).
constexpr double residus_rotation = 10.0;

// Sets the integration's threshold of rotation for a solve whose squared accepted residual
// is `epsilon_efforts_2` (its square root 1e-5 of the target's norm), on a section of
// stiffness `k` at its start: the curvature about z whose efforts reach ten accepted
// residuals, 1e-4 of the target. In the table's axes Green's theorem misses, of a curvature
// kz, the efforts kz (K13, K23, K33 / 2), at most kz times the norm of the stiffness's third
// column. The default when that is larger (targets of curvatures from about 1e-5 / m, solved
// as they always were), or when the stiffness has no third column; lower, the solve of tiny
// efforts neglects no more of them than that of ordinary ones. Kept out of line: inlined in
// the iteration, it changed how the compiler laid out the whole loop, at a cost to every
// solve.
[[gnu::noinline]] void loc_fixer_seuil_rotation(const zn8_mat_packee& k, double epsilon_efforts_2) {
  const double raideur_2 = k[3] * k[3] + k[4] * k[4] + k[5] * k[5];
  const double limite = residus_rotation * residus_rotation * epsilon_efforts_2;
  zn8_noyau().seuil_rotation =
      limite >= eff_seuil_rotation_defaut * eff_seuil_rotation_defaut * raideur_2
          ? eff_seuil_rotation_defaut
          : std::max(std::sqrt(limite) / std::sqrt(raideur_2), std::numeric_limits<double>::min());
}

// The status of an equilibrium whose evaluation gave the bound status `statut`: (0, 0)
// within the bounds; beyond them, (49020, 0) when `bornes` holds, `statut` otherwise.
zn8_statut loc_statut_equilibre(const zn8_statut& statut, bool bornes) {
  if (statut[0] == 0) return {0, 0};
  return bornes ? zn8_statut{err_equilibre, 0} : statut;
}

// The end of the line that reports an equilibrium beyond the bounds.
const char* loc_texte_hors_bornes(bool bornes) {
  return bornes ? " mais Bornes de deformations depassees et non acceptees (non equilibre)"
                : " mais Bornes de deformations depassees et  acceptees";
}

// The trace of one equilibrium search: one call per traced event. The iterations are
// written when equilibrium tracing is on, the outcomes whenever a trace unit is set; the
// state is tested before anything is formatted, and every line is built in one buffer.
class loc_trace_equilibre {
 public:
  void debut(const vecteur& d, const vecteur& efforts_section) {
    if (!zn8_trace_equilibre_ouverte()) return;
    ecrire(ligne(""));
    ecrire(ligne("     Recherche equilibre   : "));
    // A section far from the loading frame's origin is solved about its own centre.
    if (const auto origine = eff_origine_table(); origine[0] != 0.0 || origine[1] != 0.0)
      ecrire(ligne("          Origine du calcul:") << origine[0] << origine[1]);
    ecrire(ligne("          Deformations ini :") << d);
    ecrire(ligne("          Efforts_Section  :") << efforts_section);
  }
  void iteration(int nbre_iter, double norme_delta, const vecteur& delta_deform, const vecteur& d) {
    if (!zn8_trace_equilibre_ouverte()) return;
    ecrire(ligne("     Iteration       :") << nbre_iter << " - Inc def : " << norme_delta);
    ecrire(ligne("          Deformations Inc :") << delta_deform);
    ecrire(ligne("          Deformations Cum :") << d);
  }
  // The residual efforts, the smallest eigenvalue and the residual norms, in single precision.
  void residu(const vecteur& r, double rp_min, double norme_r, double norme_max) {
    if (!zn8_trace_equilibre_ouverte()) return;
    ecrire(ligne("          Residu_Efforts   :") << r);
    ecrire(ligne("          Val spectrale min:")
           << loc_simple(rp_min) << " - Res cou : " << loc_simple(norme_r)
           << " - res max : " << loc_simple(norme_max));
  }
  void equilibre_atteint(double r2, bool hors_bornes, bool bornes) {
    if (!zn8_trace_ouverte()) return;
    ligne_libre& l = ligne("               ==> Equilibre atteint  -  Residu    :") << r2;
    if (hors_bornes) l << loc_texte_hors_bornes(bornes);
    ecrire(l);
    ecrire(ligne(""));
  }
  // A failure told by `texte`, followed by an empty line.
  void echec(const char* texte) {
    if (!zn8_trace_ouverte()) return;
    ecrire(ligne(texte));
    ecrire(ligne(""));
  }
  void deformee_depassee(double norme_deform) {
    if (!zn8_trace_ouverte()) return;
    ecrire(ligne("               ==> Echec_equilibre par deformee absolue depassee : ") << norme_deform);
    ecrire(ligne(""));
  }
  void nouveau_facteur(double facteur_reduction) {
    if (!zn8_trace_ouverte()) return;
    ecrire(ligne("               ==> Nouveau facteur de reduction des increments  :")
           << facteur_reduction);
  }
  void spectrale_premiere_iteration(double rp_min) {
    if (!zn8_trace_ouverte()) return;
    ecrire(
        ligne(
            "               ==> Echec_equilibre par valeur spectrale minimale trop faible a la premiere "
            "iteration:")
        << rp_min);
  }
  void sans_changement_de_raideur(int nb_ite_negatives_successives) {
    if (!zn8_trace_ouverte()) return;
    ecrire(ligne("          ==> ") << nb_ite_negatives_successives
                                   << "eme iteration sans changement de raideur");
  }
  void negatives_depassees(int nb_ite_negatives_successives) {
    if (!zn8_trace_ouverte()) return;
    ecrire(
        ligne("               ==> Echec_equilibre par Iterations negatives successives max depassees : ")
        << nb_ite_negatives_successives);
    ecrire(ligne(""));
  }

 private:
  ligne_libre& ligne(const char* texte) {
    ligne_.vider();
    return ligne_ << texte;
  }
  static void ecrire(const ligne_libre& l) { zn8_trace_ecrire(l); }
  ligne_libre ligne_;
};

// The inverse of the last stiffness that passed the eigenvalue test, as its symmetric
// cofactor matrix (C11, C12, C22, C13, C23, C33) and its determinant.
struct loc_inverse {
  zn8_mat_packee cofacteurs{};
  double det = 0.0;
};

loc_inverse loc_inverser(const zn8_mat_packee& k) {
  const auto& [k11, k12, k22, k13, k23, k33] = k;
  loc_inverse inv;
  const double c11 = k22 * k33 - k23 * k23, c12 = k13 * k23 - k12 * k33, c13 = k12 * k23 - k13 * k22;
  inv.cofacteurs = {c11, c12, k11 * k33 - k13 * k13, c13, k12 * k13 - k23 * k11, k11 * k22 - k12 * k12};
  inv.det = k11 * c11 + k12 * c12 + k13 * c13;
  return inv;
}

// The Newton step (C R) / det / facteur.
vecteur loc_pas(const loc_inverse& inv, const vecteur& r, double facteur) {
  const auto& [c11, c12, c22, c13, c23, c33] = inv.cofacteurs;
  const vecteur cr{c11 * r[0] + c12 * r[1] + c13 * r[2], c12 * r[0] + c22 * r[1] + c23 * r[2],
                   c13 * r[0] + c23 * r[1] + c33 * r[2]};
  return {cr[0] / inv.det / facteur, cr[1] / inv.det / facteur, cr[2] / inv.det / facteur};
}

// The Newton step through a stiffness `k` (full, column after column) whose smallest
// eigenvalue is below `precision`, when the residual `residu` has no significant component
// along the eigen-directions of the eigenvalues below `precision`: the residual `r` to balance
// is projected on each of the other eigen-directions and divided by its eigenvalue and by
// `facteur`; the deformation along the singular directions is left as it is. Such a
// stiffness arises once part of a section has yielded: a steel I-section whose flanges have
// yielded keeps only the stiffness of its web, which, drawn as a plate on the line y = 0, has
// none about z, though no Mz is asked of it. False, with `pas` unchanged, when the residual
// loads a singular direction or the eigen-analysis (with the precision and rotation limit of
// the smallest eigenvalue's) does not converge.
//
// Significance: the component along the singular directions is significant when its squared
// norm exceeds `epsilon_efforts_2`, the squared residual that the solve accepts as
// equilibrium (the square of `zn8_par_precis_efforts` times the norm of the target efforts).
// The first iteration weighs the residual before it is scaled down to a small move. No step can
// reduce that component, since the stiffness does not act along it; it stays in the residual
// and must already be within the accepted residual for the solve to end in equilibrium.
// Below it, it is of the order of the solve's own precision and does not keep the solve from
// converging in the other directions; above it, the load asks the section for efforts in a
// direction in which it has no stiffness at this deformation, and the steps with the last
// good inverse and the restarts take over.
bool loc_pas_sous_espace(const std::array<double, 9>& k, const vecteur& residu, const vecteur& r,
                         double facteur, double precision, int nb_ite_max, double epsilon_efforts_2,
                         vecteur& pas) {
  std::array<double, 9> valeurs = k, vecteurs{};
  int stat = 1;
  uti_analyse_spectrale_matrice_symetrique_jacobie(valeurs, vecteurs, 3, precision, nb_ite_max, stat);
  if (stat != 0) return false;
  double composante_singuliere_2 = 0.0;
  vecteur delta{0.0, 0.0, 0.0};
  for (int j = 0; j < 3; ++j) {
    const double* v = &vecteurs[static_cast<std::size_t>(3 * j)];
    const double valeur = valeurs[static_cast<std::size_t>(4 * j)];
    if (valeur < precision) {
      const double p = v[0] * residu[0] + v[1] * residu[1] + v[2] * residu[2];
      composante_singuliere_2 += p * p;
    } else {
      const double p = (v[0] * r[0] + v[1] * r[1] + v[2] * r[2]) / valeur / facteur;
      for (int i = 0; i < 3; ++i) delta[i] += p * v[i];
    }
  }
  if (composante_singuliere_2 > epsilon_efforts_2) return false;
  pas = delta;
  return true;
}

// The equilibrium, with the efforts and the deformation in the table's frame. True when the
// iteration reached an equilibrium, within the bounds or not (whatever the status says).
bool loc_solliciter_section(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                            vecteur& deform_section, zn8_statut& ier_2,
                            eff_integration_equilibre* integration, bool depart_proche,
                            bool redemarrages = true) {
  const zn8_parametres& par = zn8_par();
  const double precision = par.zn8_par_precis_efforts;
  const double norme_efforts_2 = zn8_norme_2(efforts_section);
  const double epsilon_efforts_2 = loc_epsilon_efforts_2(efforts_section);
  const double deform_max_2 = par.zn8_par_deform_max * par.zn8_par_deform_max;

  vecteur& d = deform_section;
  vecteur deform_section_optimale{0.0, 0.0, 0.0};
  double residu_efforts_2_minimal = 10000.0 * norme_efforts_2;
  vecteur delta_deform{0.0, 0.0, 0.0};
  double norme_delta_2 = 0.0, norme_deform_2 = 0.0;
  double facteur_reduction = 1.0;
  int nb_ite_negatives_successives = 0;
  loc_inverse inverse;
  vecteur efforts{};
  zn8_mat_packee k{};
  zn8_statut ier_evaluation{0, 0};
  loc_trace_equilibre trace;

  trace.debut(d, efforts_section);

  // A restart from the best point with smaller increments; false when the factor forbids it,
  // or when the best point lies beyond the largest deformation: every restart from there
  // would integrate that point again and stop on it before any step, so the iteration ends
  // there at once, as it would after its last restart.
  const auto redemarrer = [&]() {
    if (!redemarrages || facteur_reduction >= 10.0) return false;
    if (zn8_norme_2(deform_section_optimale) > deform_max_2) {
      d = deform_section_optimale;
      return false;
    }
    facteur_reduction *= 2.0;
    d = deform_section_optimale;
    norme_deform_2 = zn8_norme_2(d);
    delta_deform = {0.0, 0.0, 0.0};
    norme_delta_2 = 0.0;
    trace.nouveau_facteur(facteur_reduction);
    return true;
  };

  for (int nbre_iter = 1;; ++nbre_iter) {
    trace.iteration(nbre_iter, std::sqrt(norme_delta_2), delta_deform, d);

    // The start's integration, when given, serves the first iteration (whose bounds status
    // no test reads: it never ends the iteration).
    const bool depart_integre = nbre_iter == 1 && integration && integration->valide;
    if (depart_integre) {
      efforts = integration->efforts;
      k = integration->k;
    } else {
      eff_efforts_calcul(cle, d, efforts, &k, &ier_evaluation);
    }
    vecteur r{efforts_section[0] - efforts[0], efforts_section[1] - efforts[1],
              efforts_section[2] - efforts[2]};
    double r2 = zn8_norme_2(r);
    if (nbre_iter > 1 && r2 < residu_efforts_2_minimal) {
      deform_section_optimale = d;
      residu_efforts_2_minimal = r2;
    }
    const auto pleine = eff_matrice_pleine(k);
    const double rp_min =
        depart_integre ? integration->rp_min
                       : eff_valeur_propre_minimale_rigidite(pleine, precision, par.zn8_par_max_iter, 3);
    trace.residu(r, rp_min, std::sqrt(r2), std::sqrt(epsilon_efforts_2));

    const vecteur residu = r;  // unscaled: weighed against a too small eigenvalue
    if (nbre_iter == 1) {
      // The integration's threshold of rotation for the efforts of this target, from the
      // stiffness at its start, for the rest of the solve.
      loc_fixer_seuil_rotation(k, epsilon_efforts_2);
      // The first step is only a small move in the Newton direction (a full one from a start
      // near the equilibrium).
      if (!depart_proche && r2 > epsilon_efforts_2) {
        for (double& composante : r) composante *= epsilon_efforts_2 / r2;
        r2 = zn8_norme_2(r);
      }
    }
    if (nbre_iter > 1 && r2 <= epsilon_efforts_2) {
      const bool hors_bornes = ier_evaluation[0] != 0;
      trace.equilibre_atteint(r2, hors_bornes, bornes);
      ier_2 = loc_statut_equilibre(ier_evaluation, bornes);
      if (integration) *integration = {true, efforts, k, rp_min};
      return true;
    }
    if (nbre_iter > par.zn8_par_max_iter) {
      trace.echec("               ==> Echec_equilibre par nombre max iterations depasse");
      break;
    }
    if (nbre_iter > 1 && norme_deform_2 > deform_max_2) {
      trace.deformee_depassee(std::sqrt(norme_deform_2));
      if (!redemarrer()) break;
      continue;
    }
    bool pas_sous_espace = false;
    if (rp_min >= precision) {
      nb_ite_negatives_successives = 0;
      inverse = loc_inverser(k);
      if (inverse.det == 0.0) {
        trace.echec("               ==> Echec_equilibre par determinant nul");
        break;
      }
    } else if (loc_pas_sous_espace(pleine, residu, r, facteur_reduction, precision, par.zn8_par_max_iter,
                                   epsilon_efforts_2, delta_deform)) {
      // A Newton step with the current stiffness, at the first iteration as at a later one: it
      // neither counts as an iteration without a change of stiffness nor resets their count,
      // and writes no line of its own.
      pas_sous_espace = true;
    } else if (nbre_iter == 1) {
      trace.spectrale_premiere_iteration(rp_min);
      break;
    } else {
      ++nb_ite_negatives_successives;
      trace.sans_changement_de_raideur(nb_ite_negatives_successives);
      // Without a stiffness inverted yet (every earlier step was taken in a subspace), there
      // is no last good inverse to step with: restart as after too many such iterations.
      if (nb_ite_negatives_successives > 5 || inverse.det == 0.0) {
        if (redemarrer()) continue;
        trace.negatives_depassees(nb_ite_negatives_successives);
        break;
      }
    }
    if (!pas_sous_espace) delta_deform = loc_pas(inverse, r, facteur_reduction);
    for (int i = 0; i < 3; ++i) d[i] += delta_deform[i];
    norme_delta_2 = zn8_norme_2(delta_deform);
    norme_deform_2 = zn8_norme_2(d);
  }
  ier_2 = {err_equilibre, 0};
  return false;
}

// ---- Descending the section's energy ----
//
// The efforts of a section are the gradient of its strain energy (the integral over the
// section of each law's energy density, a function of the deformation) and its tangent
// stiffness is the Hessian of that energy, positive semi-definite as long as no law's stress
// falls as its strain grows. The equilibria under a target are then the minima of the convex
// function energy - target . deformation, and a descent of that function reaches one from any
// start whenever one exists, through the cracking of the concrete and the yielding of the
// bars that throw the Newton iteration off. Each step is a Newton step regularised by a
// multiple of the stiffness at zero deformation (so that a singular stiffness, the bars left
// alone by cracked concrete, still gives a direction of descent), scaled by a line search.
// Along a direction p the derivative of the function, g(t) = (efforts(d + t p) - target) . p,
// grows with t, so the line search only needs the efforts: it brackets the root of g and
// closes in on it.

// The largest number of steps, of evaluations in one line search, and the fraction of
// |g(0)| within which the line search accepts a point.
constexpr int descente_max_iter = 60;
constexpr int descente_max_evaluations = 40;
constexpr double descente_tolerance_ligne = 0.25;
// The regularisation, relative to the stiffness at zero deformation, at a residual as large
// as the target: it falls with the residual, so that the last steps are Newton's.
constexpr double descente_regularisation = 1e-3;

// The diagonal of the stiffness at zero deformation, the scale of the regularisation; a
// zero term (a law without stiffness at zero strain) takes a millionth of the largest.
vecteur loc_echelle_rigidite(const eff_cle_table& cle) {
  vecteur efforts{};
  zn8_mat_packee k{};
  eff_efforts_calcul(cle, {0.0, 0.0, 0.0}, efforts, &k, nullptr);
  vecteur s{k[0], k[2], k[5]};
  const double plus_grand = std::max({s[0], s[1], s[2]});
  for (double& terme : s)
    if (!(terme > 1e-6 * plus_grand)) terme = plus_grand > 0.0 ? 1e-6 * plus_grand : 1.0;
  return s;
}

// The step length t along `p` from `d` at which g(t) = -(residual at d + t p) . p is within
// `descente_tolerance_ligne` |g(0)| of zero, g(0) = `g0` < 0. 0 when no point where g turns
// positive is found within the largest deformation or the evaluations; when one is, but the
// evaluations run out before the root is closed in on, the last point where g is negative.
double loc_recherche_lineaire(const eff_cle_table& cle, const vecteur& cible, const vecteur& d,
                              const vecteur& p, double g0, double deform_max_2) {
  const auto point = [&](double t) {
    return vecteur{d[0] + t * p[0], d[1] + t * p[1], d[2] + t * p[2]};
  };
  const auto g = [&](double t) {
    vecteur efforts{};
    eff_efforts_calcul(cle, point(t), efforts, nullptr, nullptr);
    return (efforts[0] - cible[0]) * p[0] + (efforts[1] - cible[1]) * p[1] +
           (efforts[2] - cible[2]) * p[2];
  };
  const double tolerance = descente_tolerance_ligne * std::abs(g0);
  double a = 0.0, ga = g0, b = 1.0, gb = g(b);
  int evaluations = 1;
  // Widen the bracket while g stays negative: the root lies farther along p.
  while (gb < -tolerance) {
    if (++evaluations > descente_max_evaluations) return 0.0;
    a = b;
    ga = gb;
    b *= 4.0;
    if (zn8_norme_2(point(b)) > deform_max_2) return 0.0;
    gb = g(b);
  }
  if (gb <= tolerance) return b;
  // Regula falsi with the Illinois halving of a retained end's value.
  int cote = 0;
  while (++evaluations <= descente_max_evaluations) {
    const double t = (a * gb - b * ga) / (gb - ga);
    const double gt = g(t);
    if (std::abs(gt) <= tolerance) return t;
    if (gt < 0.0) {
      a = t;
      ga = gt;
      if (cote == -1) gb /= 2.0;
      cote = -1;
    } else {
      b = t;
      gb = gt;
      if (cote == 1) ga /= 2.0;
      cote = 1;
    }
  }
  // The evaluations are spent with the root still bracketed (g turns sharply where a law has
  // a kink, a bar yielding along the step): the function falls all the way from 0 to the
  // bracket's lower end, a step of the descent all the same.
  return a;
}

// The trace of the descent: its start and outcome whenever a trace unit is set, each step
// (its length along the regularised Newton step, and the deformation reached) when
// equilibrium tracing is on.
void loc_trace_descente_debut(const vecteur& d) {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("     Recherche equilibre par descente de l energie : "));
  if (zn8_trace_equilibre_ouverte())
    zn8_trace_ecrire(zn8_trace_ligne("          Deformations ini :") << d);
}

void loc_trace_descente_pas(double t, const vecteur& d) {
  if (!zn8_trace_equilibre_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("          Pas :") << t << " - Deformations :" << d);
}

void loc_trace_descente_atteint(int nbre_pas, bool hors_bornes, bool bornes) {
  if (!zn8_trace_ouverte()) return;
  ligne_libre& l =
      zn8_trace_ligne("               ==> Equilibre atteint par descente de l energie - Pas :")
      << nbre_pas;
  if (hors_bornes) l << loc_texte_hors_bornes(bornes);
  zn8_trace_ecrire(l);
  zn8_trace_ecrire(zn8_trace_ligne(""));
}

void loc_trace_descente_echec() {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("               ==> Echec_equilibre par descente de l energie"));
  zn8_trace_ecrire(zn8_trace_ligne(""));
}

// Descends the energy from `d` towards the efforts `efforts_section` (table's frame); `d`
// receives the deformation reached. `atteint` when the target is balanced, with the status of
// the Newton iteration's equilibrium: (0, 0) within the bounds, (49010, zone) beyond them when
// `bornes` is false, (49020, 0) when it is true. Otherwise how it failed: a line search that
// finds no equilibrium within the largest deformation in its direction, no direction of
// descent, or the largest number of steps spent.
eff_issue_descente loc_descendre(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                                 vecteur& d, zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  const double epsilon_efforts_2 = loc_epsilon_efforts_2(efforts_section);
  const double deform_max_2 = par.zn8_par_deform_max * par.zn8_par_deform_max;
  const vecteur s = loc_echelle_rigidite(cle);
  const auto norme_echelle = [&](const vecteur& v) {
    return std::sqrt(v[0] * v[0] / s[0] + v[1] * v[1] / s[1] + v[2] * v[2] / s[2]);
  };
  const double norme_cible = norme_echelle(efforts_section);
  loc_trace_descente_debut(d);
  vecteur efforts{};
  zn8_mat_packee k{};
  zn8_statut statut{0, 0};
  eff_efforts_calcul(cle, d, efforts, &k, &statut);
  eff_issue_descente issue = eff_issue_descente::sans_direction;
  for (int iter = 0;; ++iter) {
    const vecteur r{efforts_section[0] - efforts[0], efforts_section[1] - efforts[1],
                    efforts_section[2] - efforts[2]};
    if (zn8_norme_2(r) <= epsilon_efforts_2) {
      loc_trace_descente_atteint(iter, statut[0] != 0, bornes);
      ier_2 = loc_statut_equilibre(statut, bornes);
      return eff_issue_descente::atteint;
    }
    if (iter >= descente_max_iter) {
      issue = eff_issue_descente::pas_epuises;
      break;
    }
    const double relatif = norme_cible > 0.0 ? std::min(1.0, norme_echelle(r) / norme_cible) : 1.0;
    double mu = std::max(descente_regularisation * relatif, 1e-12);
    loc_inverse inverse;
    for (int essai = 0; essai < 12; ++essai, mu *= 10.0) {
      zn8_mat_packee reg = k;
      reg[0] += mu * s[0];
      reg[2] += mu * s[1];
      reg[5] += mu * s[2];
      inverse = loc_inverser(reg);
      if (inverse.det > 0.0 && std::isfinite(inverse.det)) break;
    }
    if (!(inverse.det > 0.0)) break;
    const vecteur p = loc_pas(inverse, r, 1.0);
    const double g0 = -(r[0] * p[0] + r[1] * p[1] + r[2] * p[2]);
    if (!(g0 < 0.0)) break;
    const double t = loc_recherche_lineaire(cle, efforts_section, d, p, g0, deform_max_2);
    if (t <= 0.0) {
      issue = eff_issue_descente::sans_retour;
      break;
    }
    for (int i = 0; i < 3; ++i) d[i] += t * p[i];
    loc_trace_descente_pas(t, d);
    eff_efforts_calcul(cle, d, efforts, &k, &statut);
  }
  loc_trace_descente_echec();
  return issue;
}

// ---- A start from the uniform strain ----
//
// Next to the section's greatest compression or tension, every fibre is at or near the kink
// of its law (the concrete at its plateau, or wholly in tension with every bar just past
// yield): the tangent is singular or nearly, the domain at that normal force is a small
// patch of moments, and the solves from zero may reach an equilibrium beyond a bound, or
// none, while a state within the bounds carries the target. The uniform strain that gives
// the target's normal force is such a state, or lies next to one: the solve starts again
// from there.

// The fraction of the greatest compression or tension beyond which a refused target is
// solved again from the uniform strain; nearer the middle, the solves from zero hold.
constexpr double fraction_extreme = 0.95;

// The uniform strain at which the section's normal force is `n` to `tolerance` (table's
// frame, nothing else imposed), by regula falsi with the Illinois halving: the normal
// force grows with the strain. False when no strain within the largest deformation gives it.
bool loc_deformation_uniforme(const eff_cle_table& cle, double n, double tolerance, double deform_max,
                              double& e0) {
  const auto effort_normal = [&cle](double e) {
    vecteur efforts{};
    eff_efforts_calcul(cle, {e, 0.0, 0.0}, efforts, nullptr, nullptr);
    return efforts[0];
  };
  double bas = -1e-3, haut = 1e-3;
  double n_bas = effort_normal(bas), n_haut = effort_normal(haut);
  while (n_bas > n) {
    if ((bas *= 2.0) < -deform_max) return false;
    n_bas = effort_normal(bas);
  }
  while (n_haut < n) {
    if ((haut *= 2.0) > deform_max) return false;
    n_haut = effort_normal(haut);
  }
  // The values kept at the ends (the one retained twice in a row halved) steer the next
  // point; the bracket itself always holds the strain sought.
  double f_bas = n_bas - n, f_haut = n_haut - n;
  int cote = 0;
  for (int i = 0; i < 64; ++i) {
    double e = f_haut > f_bas ? bas - f_bas * (haut - bas) / (f_haut - f_bas) : 0.5 * (bas + haut);
    if (!(e > bas && e < haut)) e = 0.5 * (bas + haut);
    if (!(e > bas && e < haut)) break;
    const double f = effort_normal(e) - n;
    if (std::abs(f) <= tolerance) {
      e0 = e;
      return true;
    }
    if (f < 0.0) {
      bas = e;
      f_bas = f;
      if (cote == -1) f_haut /= 2.0;
      cote = -1;
    } else {
      haut = e;
      f_haut = f;
      if (cote == 1) f_bas /= 2.0;
      cote = 1;
    }
  }
  e0 = 0.5 * (bas + haut);
  return true;
}

// Whether the normal force `n` lies beyond `fraction_extreme` of the greatest compression or
// tension of the bound `borne`.
bool loc_proche_extreme(const eff_borne_plastique& borne, double n) {
  const double n_max = borne.effort_normal_extreme(true), n_min = borne.effort_normal_extreme(false);
  return (n > 0.0 && std::isfinite(n_max) && n >= fraction_extreme * n_max) ||
         (n < 0.0 && std::isfinite(n_min) && n <= fraction_extreme * n_min);
}

// Solves again from the uniform strain of the target's normal force a target that the
// solves from zero refused. True, with `d` and `ier_2`, only for an equilibrium within the
// bounds: the uniform strain itself when it balances the target, else Newton's from it,
// else the descent's.
bool loc_solliciter_depuis_uniforme(const eff_cle_table& cle, bool bornes,
                                    const vecteur& efforts_section, vecteur& d, zn8_statut& ier_2,
                                    bool descendre) {
  const double n = efforts_section[0];
  double e0 = 0.0;
  const double tolerance = 0.1 * std::sqrt(loc_epsilon_efforts_2(efforts_section));
  if (!loc_deformation_uniforme(cle, n, tolerance, zn8_par().zn8_par_deform_max, e0)) return false;
  const vecteur uniforme{e0, 0.0, 0.0};
  vecteur efforts{};
  zn8_statut statut{0, 0};
  eff_efforts_calcul(cle, uniforme, efforts, nullptr, &statut);
  const vecteur r{efforts_section[0] - efforts[0], efforts_section[1] - efforts[1],
                  efforts_section[2] - efforts[2]};
  if (statut[0] == 0 && zn8_norme_2(r) <= loc_epsilon_efforts_2(efforts_section)) {
    d = uniforme;
    ier_2 = {0, 0};
    return true;
  }
  vecteur essai = uniforme;
  zn8_statut ier_essai{0, 0};
  if (!loc_solliciter_section(cle, bornes, efforts_section, essai, ier_essai, nullptr, true)) {
    essai = uniforme;
    if (!descendre ||
        loc_descendre(cle, bornes, efforts_section, essai, ier_essai) != eff_issue_descente::atteint)
      return false;
  }
  if (ier_essai[0] != 0) return false;
  d = essai;
  ier_2 = ier_essai;
  return true;
}

// The outcome of a solve under efforts beyond any tolerance: no equilibrium, no integration,
// the deformation left as given. Kept out of the solve's path.
[[gnu::cold]] [[gnu::noinline]] void loc_refuser_hors_echelle(eff_integration_equilibre* integration,
                                                              zn8_statut& ier_2) {
  eff_trace_efforts_hors_echelle();
  if (integration) integration->valide = false;
  ier_2 = {err_equilibre, 0};
}

}  // namespace

bool eff_efforts_mesurables(const vecteur& efforts_section) {
  return loc_efforts_a_l_echelle(efforts_section);
}

void eff_trace_efforts_hors_echelle() {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("               ==> Echec_equilibre par efforts hors d echelle"));
  zn8_trace_ecrire(zn8_trace_ligne(""));
}

void eff_solliciter_section(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                            vecteur& deform_section, zn8_statut& ier_2,
                            eff_integration_equilibre* integration, bool depart_proche,
                            const eff_borne_plastique* opt_borne, eff_serie_descentes* serie, bool sonde,
                            bool borne_d_abord) {
  // A safe point: a run asked to stop by a signal ends between two solves, where a long
  // command spends its time.
  arreter_si_signal();
  const vecteur depart = eff_vers_calcul(deform_section);
  const vecteur efforts = eff_efforts_vers_calcul(efforts_section);
  // An infinite tolerance would accept any residual, an infinite one too; a vanished one
  // would fall back on that of zero efforts, which a target far outside the domain meets: no
  // verdict. The tolerance, the squared norm times a precision below 1, is finite with the
  // norm.
  if (!loc_efforts_a_l_echelle(efforts)) [[unlikely]]
    return loc_refuser_hors_echelle(integration, ier_2);
  vecteur d = depart;
  const double residu_accepte = std::sqrt(loc_epsilon_efforts_2(efforts));
  // A series whose first descents failed alike descends no more; nor does it ask the bound
  // whether to descend. A probe asks only its planes of pure compression and tension and
  // those that follow the target's moments.
  const bool descendre = !serie || !serie->arretee();
  std::optional<eff_borne_plastique> borne;
  bool separe = false;
  // Asked first, the bound spares the failing iteration of a target it separates.
  if (borne_d_abord && descendre) {
    borne.emplace(cle, bornes);
    separe = borne->separe(efforts, residu_accepte, !sonde);
    if (separe) ier_2 = {err_equilibre, 0};
  }
  // No equilibrium at all: decide again by descending the energy from the start, unless a
  // plane of the plastic bound already shows that no deformation balances the target to the
  // accepted residual. When the descent finds no equilibrium within the bounds either, the
  // deformation and the status stay those of the Newton iteration.
  const bool equilibre = !separe && loc_solliciter_section(cle, bornes, efforts, d, ier_2, integration,
                                                           depart_proche, !sonde);
  if (integration && !equilibre) integration->valide = false;
  if (!equilibre && !borne) {
    borne.emplace(cle, bornes);
    if (descendre) separe = borne->separe(efforts, residu_accepte, !sonde);
  }
  if (!equilibre && !separe && descendre) {
    vecteur d_descente = depart;
    zn8_statut ier_descente{0, 0};
    const eff_issue_descente issue = loc_descendre(cle, bornes, efforts, d_descente, ier_descente);
    const bool tenu = issue == eff_issue_descente::atteint && ier_descente[0] != err_equilibre;
    if (tenu) {
      d = d_descente;
      ier_2 = ier_descente;
    }
    if (serie)
      serie->noter(tenu                                   ? eff_issue_descente::atteint
                   : issue == eff_issue_descente::atteint ? eff_issue_descente::hors_bornes
                                                          : issue);
  }
  // Still refused with the bounds enforced (no equilibrium, or one beyond a bound) next to
  // an extreme normal force: again from the uniform strain of the target's normal force.
  if (bornes && ier_2[0] == err_equilibre && !separe) {
    const eff_borne_plastique* b = borne ? &*borne : opt_borne;
    if (!b) b = &borne.emplace(cle, bornes);
    vecteur d_uniforme{};
    if (loc_proche_extreme(*b, efforts[0]) &&
        ((!equilibre && descendre) || !b->separe(efforts, residu_accepte, true)) &&
        loc_solliciter_depuis_uniforme(cle, bornes, efforts, d_uniforme, ier_2, descendre)) {
      d = d_uniforme;
      if (integration) integration->valide = false;
    }
  }
  // The integrations that follow are not this solve's.
  zn8_noyau().seuil_rotation = eff_seuil_rotation_defaut;
  deform_section = eff_vers_chargement(d);
#ifdef VOK_CROCHETS_TEST
  if (const zn8_crochets_test* crochets = zn8_noyau().crochets; crochets && crochets->solve) {
    crochets->solve(bornes, depart == vecteur{0.0, 0.0, 0.0}, ier_2);
    if (integration && ier_2[0] == err_equilibre) integration->valide = false;
  }
#endif
}

bool eff_hors_domaine_section(const eff_borne_plastique& borne, const vecteur& efforts_section) {
  const vecteur efforts = eff_efforts_vers_calcul(efforts_section);
  return borne.separe(efforts, std::sqrt(loc_epsilon_efforts_2(efforts)), false);
}
