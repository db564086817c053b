#include "kernel/zn8_equilibre.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_trace.h"
#include "numerics/zn8_jacobie.h"

namespace {

using vecteur = std::array<double, 3>;

double loc_norme_2(const vecteur& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

// The value rounded to single precision, an overflow giving an infinity.
float loc_simple(double x) {
  constexpr double plus_grand = std::numeric_limits<float>::max();
  if (std::abs(x) > plus_grand)
    return x > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(x);
}

ligne_libre& operator<<(ligne_libre& ligne, const vecteur& v) { return ligne.reels(v[0], v[1], v[2]); }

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
    if (hors_bornes)
      l << (bornes ? " mais Bornes de deformations depassees et non acceptees (non equilibre)"
                   : " mais Bornes de deformations depassees et  acceptees");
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
                            vecteur& deform_section, zn8_statut& ier_2) {
  const zn8_parametres& par = zn8_par();
  const double precision = par.zn8_par_precis_efforts;
  const double norme_efforts_2 = loc_norme_2(efforts_section);
  double epsilon_efforts_2 = precision * precision * norme_efforts_2;
  if (epsilon_efforts_2 == 0.0) epsilon_efforts_2 = precision * precision * 1e-6;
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

  // A restart from the best point with smaller increments; false when the factor forbids it.
  const auto redemarrer = [&]() {
    if (facteur_reduction >= 10.0) return false;
    facteur_reduction *= 2.0;
    d = deform_section_optimale;
    norme_deform_2 = loc_norme_2(d);
    delta_deform = {0.0, 0.0, 0.0};
    norme_delta_2 = 0.0;
    trace.nouveau_facteur(facteur_reduction);
    return true;
  };

  for (int nbre_iter = 1;; ++nbre_iter) {
    trace.iteration(nbre_iter, std::sqrt(norme_delta_2), delta_deform, d);

    eff_efforts_calcul(cle, d, efforts, &k, &ier_evaluation);
    vecteur r{efforts_section[0] - efforts[0], efforts_section[1] - efforts[1],
              efforts_section[2] - efforts[2]};
    double r2 = loc_norme_2(r);
    if (nbre_iter > 1 && r2 < residu_efforts_2_minimal) {
      deform_section_optimale = d;
      residu_efforts_2_minimal = r2;
    }
    const auto pleine = eff_matrice_pleine(k);
    const double rp_min =
        eff_valeur_propre_minimale_rigidite(pleine, precision, par.zn8_par_max_iter, 3);
    trace.residu(r, rp_min, std::sqrt(r2), std::sqrt(epsilon_efforts_2));

    const vecteur residu = r;  // unscaled: weighed against a too small eigenvalue
    if (nbre_iter == 1 && r2 > epsilon_efforts_2) {
      // The first step is only a small move in the Newton direction.
      for (double& composante : r) composante *= epsilon_efforts_2 / r2;
      r2 = loc_norme_2(r);
    }
    if (nbre_iter > 1 && r2 <= epsilon_efforts_2) {
      const bool hors_bornes = ier_evaluation[0] != 0;
      trace.equilibre_atteint(r2, hors_bornes, bornes);
      ier_2 = !hors_bornes ? zn8_statut{0, 0} : bornes ? zn8_statut{err_equilibre, 0} : ier_evaluation;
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
    norme_delta_2 = loc_norme_2(delta_deform);
    norme_deform_2 = loc_norme_2(d);
  }
  ier_2 = {err_equilibre, 0};
  return false;
}

// ---- Following the load when the Newton iteration finds no equilibrium ----
//
// The Newton iteration above starts from the start deformation with the whole target, and
// near the edge of the resistance domain (bending about a weak axis under a high normal
// force, a section in tension) its steps can leave the region where the tangent predicts the
// efforts and run off, though the section carries the target. The domain of efforts that
// a section carries within its laws' bounds is convex and holds the efforts of the start
// deformation, so when it holds the target it holds the whole segment between them: the
// load is followed along that segment, a fraction at a time, each fraction solved by Newton
// steps from the equilibrium of the last one, the fraction's increment halved when they do
// not converge and doubled after a success.

// The largest number of Newton steps for one fraction: from a close equilibrium they
// converge in a few (more with the last good stiffness), and a fraction that needs more is
// halved rather than insisted on.
constexpr int suivi_max_iter = 15;
// The first increment of the fraction, and the smallest one tried before giving up.
constexpr double suivi_pas_initial = 0.25;
constexpr double suivi_pas_minimal = 1.0 / 256.0;

// Newton steps from `d` towards the efforts `cible`, at most `suivi_max_iter`. True when the
// residual falls within `epsilon_efforts_2`, with `d` the equilibrium and `statut` the bound
// status of its evaluation; false when the steps do not converge, leave the largest
// deformation, or meet a stiffness that cannot be stepped through. A stiffness whose
// smallest eigenvalue is too small, and whose singular directions the residual loads, is
// stepped through with `inverse`, the last stiffness that passed the test (kept from one
// call to the next): concrete that a step has cracked all through leaves the bars alone,
// whose stiffness has no direction that brings the concrete back into compression, while
// the last good stiffness has.
bool loc_corriger(const eff_cle_table& cle, const vecteur& cible, double epsilon_efforts_2, vecteur& d,
                  loc_inverse& inverse, zn8_statut& statut) {
  const zn8_parametres& par = zn8_par();
  const double precision = par.zn8_par_precis_efforts;
  const double deform_max_2 = par.zn8_par_deform_max * par.zn8_par_deform_max;
  vecteur efforts{};
  zn8_mat_packee k{};
  for (int iter = 0;; ++iter) {
    eff_efforts_calcul(cle, d, efforts, &k, &statut);
    const vecteur r{cible[0] - efforts[0], cible[1] - efforts[1], cible[2] - efforts[2]};
    if (loc_norme_2(r) <= epsilon_efforts_2) return true;
    if (iter >= suivi_max_iter || loc_norme_2(d) > deform_max_2) return false;
    const auto pleine = eff_matrice_pleine(k);
    const double rp_min =
        eff_valeur_propre_minimale_rigidite(pleine, precision, par.zn8_par_max_iter, 3);
    vecteur delta{};
    if (rp_min >= precision) {
      const loc_inverse courante = loc_inverser(k);
      if (courante.det == 0.0) return false;
      inverse = courante;
      delta = loc_pas(inverse, r, 1.0);
    } else if (!loc_pas_sous_espace(pleine, r, r, 1.0, precision, par.zn8_par_max_iter,
                                    epsilon_efforts_2, delta)) {
      if (inverse.det == 0.0) return false;
      delta = loc_pas(inverse, r, 1.0);
    }
    for (int i = 0; i < 3; ++i) d[i] += delta[i];
  }
}

// The trace of the following of the load: its start and outcome whenever a trace unit is
// set, each fraction reached when equilibrium tracing is on.
void loc_trace_suivi_debut(const vecteur& d) {
  if (!zn8_trace_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("     Recherche equilibre par suivi du chargement : "));
  if (zn8_trace_equilibre_ouverte())
    zn8_trace_ecrire(zn8_trace_ligne("          Deformations ini :") << d);
}

void loc_trace_suivi_fraction(double fraction) {
  if (!zn8_trace_equilibre_ouverte()) return;
  zn8_trace_ecrire(zn8_trace_ligne("          Fraction du chargement equilibree :") << fraction);
}

void loc_trace_suivi_fin(bool equilibre, double fraction, bool hors_bornes, bool bornes) {
  if (!zn8_trace_ouverte()) return;
  if (!equilibre) {
    zn8_trace_ecrire(
        zn8_trace_ligne(
            "               ==> Echec_equilibre par suivi du chargement - Fraction atteinte :")
        << fraction);
  } else {
    ligne_libre& l = zn8_trace_ligne("               ==> Equilibre atteint par suivi du chargement");
    if (hors_bornes)
      l << (bornes ? " mais Bornes de deformations depassees et non acceptees (non equilibre)"
                   : " mais Bornes de deformations depassees et  acceptees");
    zn8_trace_ecrire(l);
  }
  zn8_trace_ecrire(zn8_trace_ligne(""));
}

// Follows the load from the efforts of `d` to `efforts_section` (table's frame); `d` receives
// the deformation reached. True when the target is balanced, with the status of the Newton
// iteration's equilibrium: (0, 0) within the bounds, (49010, zone) beyond them when `bornes`
// is false, (49020, 0) when it is true. A fraction balanced beyond the bounds while `bornes`
// is true ends the following with that status: the segment has left the domain. False when
// the increment falls below `pas_minimal`.
bool loc_suivre_chargement(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                           double pas_minimal, vecteur& d, zn8_statut& ier_2) {
  const double precision = zn8_par().zn8_par_precis_efforts;
  double epsilon_efforts_2 = precision * precision * loc_norme_2(efforts_section);
  if (epsilon_efforts_2 == 0.0) epsilon_efforts_2 = precision * precision * 1e-6;
  vecteur depart{};
  eff_efforts_calcul(cle, d, depart, nullptr, nullptr);
  loc_trace_suivi_debut(d);
  double fraction = 0.0, pas = suivi_pas_initial;
  zn8_statut statut{0, 0};
  loc_inverse inverse;
  while (fraction < 1.0 && pas >= pas_minimal) {
    const double suivante = std::min(1.0, fraction + pas);
    vecteur cible{};
    for (int i = 0; i < 3; ++i) cible[i] = depart[i] + suivante * (efforts_section[i] - depart[i]);
    vecteur essai = d;
    loc_inverse inverse_essai = inverse;
    if (!loc_corriger(cle, cible, epsilon_efforts_2, essai, inverse_essai, statut)) {
      pas /= 2.0;
      continue;
    }
    d = essai;
    inverse = inverse_essai;
    fraction = suivante;
    pas *= 2.0;
    loc_trace_suivi_fraction(fraction);
    if (statut[0] != 0 && bornes) break;
  }
  const bool equilibre = fraction >= 1.0 || (statut[0] != 0 && bornes);
  const bool hors_bornes = equilibre && statut[0] != 0;
  loc_trace_suivi_fin(equilibre, fraction, hors_bornes, bornes);
  if (equilibre)
    ier_2 = !hors_bornes ? zn8_statut{0, 0} : bornes ? zn8_statut{err_equilibre, 0} : statut;
  return equilibre;
}

// The uniform strain of the second start of the following: a small compression, within the
// bounds of every usual law, that compresses the whole concrete. From the start deformation
// (the zero deformation as a rule) a load with tension cracks the whole concrete at the
// first step; when the bars alone have no stiffness for the rotation that brings part of it
// back into compression (bars on a line through the centre, the moment across that line),
// no step finds it again. From a uniform compression the load is followed as the compressed
// part shrinks towards the side that the target keeps compressed.
constexpr double suivi_compression_depart = 1e-4;
// Its smallest increment: from a compressed start the fractions go through without halving
// many times, and a load out of the domain is not worth the cost of small ones twice.
constexpr double suivi_pas_minimal_compression = 1.0 / 8.0;

// True when the uniform compression above is within the bounds of every zone's law, so that
// its efforts lie inside the domain.
bool loc_compression_uniforme_admise(const eff_cle_table& cle) {
  vecteur efforts{};
  zn8_statut statut{0, 0};
  eff_efforts_calcul(cle, {suivi_compression_depart, 0.0, 0.0}, efforts, nullptr, &statut);
  return statut[0] == 0;
}
}  // namespace

void eff_solliciter_section(const eff_cle_table& cle, bool bornes, const vecteur& efforts_section,
                            vecteur& deform_section, zn8_statut& ier_2) {
  const vecteur depart = eff_vers_calcul(deform_section);
  const vecteur efforts = eff_efforts_vers_calcul(efforts_section);
  vecteur d = depart;
  if (!loc_solliciter_section(cle, bornes, efforts, d, ier_2)) {
    // No equilibrium at all: decide again by following the load from the start. When that
    // finds no equilibrium within the bounds either, the deformation and the status stay
    // those of the Newton iteration.
    vecteur d_suivi = depart;
    zn8_statut ier_suivi{0, 0};
    bool equilibre = loc_suivre_chargement(cle, bornes, efforts, suivi_pas_minimal, d_suivi, ier_suivi);
    if (efforts[0] < 0.0 && (!equilibre || ier_suivi[0] == err_equilibre) &&
        loc_compression_uniforme_admise(cle)) {
      // Under a tension, the target not reached or a fraction balanced beyond the bounds:
      // from the start deformation, concrete cracked all through can leave the bars alone,
      // with no stiffness towards the plane that compresses part of the concrete, or
      // stretched beyond their bound where such a plane balances the same fraction. Once
      // more from a small uniform compression.
      d_suivi = {suivi_compression_depart, 0.0, 0.0};
      equilibre =
          loc_suivre_chargement(cle, bornes, efforts, suivi_pas_minimal_compression, d_suivi, ier_suivi);
    }
    if (equilibre && ier_suivi[0] != err_equilibre) {
      d = d_suivi;
      ier_2 = ier_suivi;
    }
  }
  deform_section = eff_vers_chargement(d);
}
