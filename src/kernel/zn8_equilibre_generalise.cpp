// Equilibrium of a section along a history of deformations: the Newton solve of the last
// entry, the permanent solicitation (creep iterations to a fixed point) and the final one.

#include <cmath>
#include <vector>

#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_trace.h"

namespace {

using vecteur = std::array<double, 3>;

// Convergence threshold of the creep iterations (a single-precision constant).
constexpr double precision_fluage = double(0.001f);

}  // namespace

void eff_g_trace_equilibre::iteration(int nbre_iter, double rp_min, int nb_ite_negatives_successives,
                                      double r2, double delta_deform_2, const vecteur& d,
                                      const vecteur& r) {
  // The per-iteration detail depends on zn8_trace_equilibre_ouverte, while the verdict lines below
  // test zn8_trace_ouverte, so a trace can show outcomes without the iterations.
  if (!zn8_trace_equilibre_ouverte()) return;
  zn8_trace_ecrire(ligne("     Iteration       :")
                   << nbre_iter << " - vp min :" << rp_min
                   << " - ite neg/nul :" << nb_ite_negatives_successives << " - Residu : " << r2
                   << " - Inc def : " << delta_deform_2);
  zn8_trace_ecrire(ligne("          Deformations     :") << d);
  zn8_trace_ecrire(ligne("          Delta_Efforts    :") << r);
}

void eff_g_trace_equilibre::equilibre_atteint(double r2, bool hors_bornes, bool bornes) {
  if (!zn8_trace_ouverte()) return;
  // `l` refers to the shared buffer ligne_, so the optional text is added in place. It must be
  // written out before the next call of ligne, which empties the buffer.
  ligne_libre& l = ligne("               ==> Equilibre atteint  -  Residu    :") << r2;
  if (hors_bornes)
    l << (bornes ? " mais Bornes de deformations depassees et non acceptees"
                 : " mais Bornes de deformations depassees et  acceptees");
  zn8_trace_ecrire(l);
  zn8_trace_ecrire(ligne(""));
}

void eff_g_trace_equilibre::echec(const char* texte, bool vide) {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(ligne(texte));
  if (vide) zn8_trace_ecrire(ligne(""));
}

void eff_g_trace_equilibre::negatives_depassees(int nb_ite_negatives_successives) {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(
      ligne("               ==> Echec_equilibre par Iterations negatives successives max depassees : ")
      << nb_ite_negatives_successives);
  zn8_trace_ecrire(ligne(""));
}

ligne_libre& eff_g_trace_equilibre::ligne(const char* texte) {
  ligne_.vider();
  return ligne_ << texte;
}

// Newton solve for the deformation whose internal efforts balance efforts_section. deform_section
// is both the starting point and the result, and after a failure it holds the last iterate. The
// earlier entries of tab_deform_section are the fixed history and the last one is overwritten by
// each iterate, so the span must hold at least one entry.
void eff_g_solliciter_section(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                              vecteur& deform_section, std::span<vecteur> tab_deform_section,
                              zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  const double precision = par.zn8_par_precis_efforts;
  // Squared norms are compared, which avoids square roots. With a precision of 1e-3 and efforts of
  // norm 100, the threshold is 1e-6 * 1e4 = 0.01, that is a residual norm of 0.1.
  double epsilon_efforts_2 = precision * precision * zn8_norme_2(efforts_section);
  // Null efforts would give a zero threshold that rounding could keep out of reach; the floor
  // stands for efforts of norm 1e-3.
  if (epsilon_efforts_2 == 0.0) epsilon_efforts_2 = precision * precision * 1e-6;
  // A tolerance that is infinite, or built on a square that has lost its digits: no verdict.
  if (!eff_efforts_mesurables(efforts_section)) {
    eff_trace_efforts_hors_echelle();
    ier_2 = {err_equilibre, 0};
    return;
  }
  vecteur& d = deform_section;
  int nb_ite_negatives_successives = 0;
  double delta_deform_2 = 1.0, deform_section_2 = 0.0;
  // Cofactors and determinant live outside the loop so that an iteration with an unusable
  // stiffness can reuse the last good ones. The first iteration either fills them or leaves the
  // loop, so the division by det further down has a non-zero value.
  zn8_mat_packee cofacteurs{};
  double det = 0.0;
  vecteur efforts{};
  zn8_mat_packee k{};
  eff_g_trace_equilibre trace;

  for (int nbre_iter = 1;; ++nbre_iter) {
    // The history must end with the current iterate before the efforts and the stiffness k are
    // computed from it.
    tab_deform_section.back() = d;
    eff_g_efforts_section(cle, d, tab_deform_section, efforts, &k, ier_2);
    vecteur r{efforts_section[0] - efforts[0], efforts_section[1] - efforts[1],
              efforts_section[2] - efforts[2]};
    const double rp_min =
        eff_valeur_propre_minimale_rigidite(eff_matrice_pleine(k), precision, par.zn8_par_max_iter, 3);
    const double r2 = zn8_norme_2(r);
    trace.iteration(nbre_iter, rp_min, nb_ite_negatives_successives, r2, delta_deform_2, d, r);
    // The residual keeps its direction but shrinks: with a threshold of 0.01 and r2 = 100 the
    // factor is 1e-4, so a norm of 10 becomes 0.001. Convergence is not accepted on the first
    // pass, even with a small residual; a full correction is then made and checked by a second
    // evaluation.
    if (nbre_iter == 1 && r2 > epsilon_efforts_2) {
      // The first step is only a small move in the Newton direction.
      for (double& composante : r) composante *= epsilon_efforts_2 / r2;
    } else if (nbre_iter > 1 && r2 <= epsilon_efforts_2) {
      // The status left by the efforts is read only here, at equilibrium, so passing the strain
      // limits on the way does not stop the solve. With bornes set err_epsilon_lim is returned,
      // otherwise it is cleared.
      const bool hors_bornes = ier_2[0] == err_epsilon_lim;
      trace.equilibre_atteint(r2, hors_bornes, bornes);
      if (hors_bornes && !bornes) ier_2 = {0, 0};
      return;
    }
    // Tested after convergence, so the last correction is still judged: a maximum of 50 allows 50
    // corrections and 51 evaluations.
    if (nbre_iter > par.zn8_par_max_iter) {
      trace.echec("               ==> Echec_equilibre par nombre iterations max depasses");
      break;
    }
    if (deform_section_2 > par.zn8_par_deform_max) {
      trace.echec("               ==> Echec_equilibre par deformee max depassee");
      break;
    }
    // A smallest eigenvalue under the precision means the stiffness is not usable as positive
    // definite. On the first pass there is no earlier inverse to fall back on; later the previous
    // cofactors serve for up to five passes in a row, and the sixth ends the solve.
    if (rp_min < precision) {
      if (nbre_iter == 1) {
        trace.echec("               ==> Echec_equilibre par determinant nul", false);
        break;
      }
      if (++nb_ite_negatives_successives > 5) {
        trace.negatives_depassees(nb_ite_negatives_successives);
        break;
      }
    } else {
      nb_ite_negatives_successives = 0;
      // The symmetric matrix is packed column by column from its upper triangle, and the cofactors
      // use the same order. For a diagonal 2, 3, 4 they are 12, 8, 6 on the diagonal with det =
      // 24, so the first component of the step is 12 * r[0] / 24 = r[0] / 2.
      const auto& [k11, k12, k22, k13, k23, k33] = k;
      const double c11 = k22 * k33 - k23 * k23, c12 = k13 * k23 - k12 * k33, c13 = k12 * k23 - k13 * k22;
      cofacteurs = {c11, c12, k11 * k33 - k13 * k13, c13, k12 * k13 - k11 * k23, k11 * k22 - k12 * k12};
      det = k11 * c11 + k12 * c12 + k13 * c13;
      if (det == 0.0) {
        trace.echec("               ==> Echec_equilibre par determinant nul");
        break;
      }
    }
    const auto& [c11, c12, c22, c13, c23, c33] = cofacteurs;
    const vecteur delta{(c11 * r[0] + c12 * r[1] + c13 * r[2]) / det,
                        (c12 * r[0] + c22 * r[1] + c23 * r[2]) / det,
                        (c13 * r[0] + c23 * r[1] + c33 * r[2]) / det};
    for (int i = 0; i < 3; ++i) d[i] += delta[i];
    delta_deform_2 = zn8_norme_2(delta);
    deform_section_2 = zn8_norme_2(d);
  }
  // Reached by each break above; it replaces whatever status the last efforts computation left.
  ier_2 = {err_equilibre, 0};
}

// Fixed-point iteration in which pass n solves the equilibrium with a history of n entries. The
// view shares the caller's table, so entry n ends as the deformation solved by that pass, and the
// next pass adds one more entry starting from it.
void eff_solliciter_permanent_section(const eff_cle_table& cle, bool bornes,
                                      const vecteur& efforts_section, vecteur& deform_section,
                                      std::array<vecteur, 10>& tab_deform_section,
                                      int& nb_tab_deform_section, zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  vecteur p = deform_section;
  for (int n = 1;; ++n) {
    tab_deform_section[static_cast<std::size_t>(n - 1)] = p;
    const std::span<vecteur> historique(tab_deform_section.data(), static_cast<std::size_t>(n));
    // Any non-zero code would do: it only lets the first attempt start.
    ier_2 = {1, 1};
    for (int k = 0; k <= par.zn8_par_max_nb_homothetie && ier_2[0] != 0; ++k) {
      // Attempt 0 starts from p itself, later ones from a scaled p: a coefficient of 0.5 gives p,
      // 0.5 p, 0.25 p. The first success ends the attempts.
      const double facteur = std::pow(par.zn8_par_coeff_homothetie, k);
      for (int i = 0; i < 3; ++i) deform_section[i] = facteur * p[i];
      eff_g_solliciter_section(cle, bornes, efforts_section, deform_section, historique, ier_2);
    }
    if (ier_2[0] != 0) {
      nb_tab_deform_section = n;
      return;
    }
    const vecteur& q = deform_section;
    const vecteur ecart{q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    // Change relative to the new deformation. Going from 0.00199 to 0.002 gives 0.005 and calls
    // for another pass; from 0.001999 it gives 0.0005 and stops.
    const double variation = std::sqrt(zn8_norme_2(ecart) / zn8_norme_2(q));
    p = q;
    if (n == zn8_par_nb_max_iterations_fluage) {
      nb_tab_deform_section = n;
      if (variation > precision_fluage) ier_2[0] = err_equilibre_fluage;
      return;
    }
    // A change that is not a number (a zero deformation) counts as converged.
    if (!(variation > precision_fluage)) {
      nb_tab_deform_section = n;
      ier_2 = {0, 0};
      return;
    }
  }
}

void eff_solliciter_final_section(const eff_cle_table& cle, bool bornes,
                                  const std::array<vecteur, 10>& tab_deform_section,
                                  int nb_tab_deform_section, const vecteur& efforts_section,
                                  vecteur& deform_section, zn8_statut& ier_2) {
  // The count is checked before it serves as an offset into the ten-entry table.
  if (nb_tab_deform_section < 0 || nb_tab_deform_section > zn8_par_nb_max_iterations_fluage)
    gbd_arret_liste(
        "Erreur fatale EFF_Solliciter_Final_Section : nombre d'iterations de fluage hors de 0 a 10.");
  std::vector<vecteur> historique(tab_deform_section.begin(),
                                  tab_deform_section.begin() + nb_tab_deform_section);
  // The solve overwrites the last entry, so it gets a place of its own after the creep history;
  // working on a copy leaves the caller's table unchanged. With a count of 0 this is the whole
  // history.
  historique.push_back(deform_section);
  eff_g_solliciter_section(cle, bornes, efforts_section, deform_section, historique, ier_2);
}
