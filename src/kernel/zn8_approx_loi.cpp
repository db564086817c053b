#include "kernel/zn8_approx_loi.h"

#include <cmath>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "kernel/zn8_par_parametres.h"

namespace {

// The pieces of the approximating law: start strains and (constant, slope).
struct loc_morceaux {
  std::vector<double> debuts;
  std::vector<std::array<double, 2>> droites;
};

// Adds a piece; past the most pieces, writes `ligne_console`, sets (56030, 0) and records it.
bool loc_ajouter(loc_morceaux& m, double debut, double c, double s, const char* ligne_console,
                 zn8_statut& ier_2) {
  if (static_cast<int>(m.debuts.size()) >= nb_max_intervalles_approximation) {
    ecrire_ligne_libre(unite_console, ligne_libre() << ligne_console);
    err_echouer("Approximation_Aff_Par_Mor_Intervalle", err_int_max_approx, 0, ier_2);
    return false;
  }
  m.debuts.push_back(debut);
  m.droites.push_back({c, s});
  return true;
}

// Value of the polynomial `a` (increasing powers) at `x`, by integer powers.
double loc_valeur(const std::array<double, 4>& a, double x) {
  return a[0] + a[1] * x + a[2] * x * x + a[3] * x * x * x;
}

// The chord of `a` from x0 to x1 as (constant, slope), and the absolute area between them.
struct loc_corde {
  double c = 0.0, s = 0.0, aire = 0.0;
};

loc_corde loc_calculer_corde(const std::array<double, 4>& a, double x0, double x1) {
  loc_corde r;
  const double p0 = loc_valeur(a, x0);
  r.s = (loc_valeur(a, x1) - p0) / (x1 - x0);
  r.c = p0 - r.s * x0;
  const std::array<double, 4> q{a[0] - r.c, a[1] - r.s, a[2], a[3]};
  double integrale = 0.0, puissance_1 = 1.0, puissance_0 = 1.0;
  for (int j = 1; j <= 4; ++j) {
    puissance_1 *= x1;
    puissance_0 *= x0;
    integrale += q[j - 1] / j * (puissance_1 - puissance_0);
  }
  r.aire = std::abs(integrale);
  return r;
}

// The chords of the curved interval [a, b] of polynomial `p`; false after a failure.
bool loc_cordes(const std::array<double, 4>& p, double a, double b, loc_morceaux& m, zn8_statut& ier_2) {
  double x0 = a;
  for (;;) {
    double x1 = b;
    loc_corde corde = loc_calculer_corde(p, x0, x1);
    while (corde.aire > precision_approximation) {
      x1 = (x0 + x1) / 2.0;
      corde = loc_calculer_corde(p, x0, x1);
    }
    if (!loc_ajouter(m, x0, corde.c, corde.s, "erreur approx 2", ier_2)) return false;
    if (b - x1 <= delta_epsilon_tolerance) return true;
    x0 = x1;
  }
}

// Whether interval `i` of `loi` has a non-zero coefficient of degree 2 or more.
bool loc_courbe(const gbd_loi& loi, int i) {
  for (int k = 2; k < loi.coeffs.nb_puissances(); ++k)
    if (loi.coeffs(k, i) != 0.0) return true;
  return false;
}

}  // namespace

void creation_loi_approximation_aff_par_mor(const gbd_loi& loi_approximee, gbd_loi& loi_approximante,
                                            zn8_statut& ier_2) {
  const char* nom = "Creation_Loi_Approximation_Aff_Par_Mor";
  loi_approximante = gbd_loi{};
  ier_2 = {0, 0};
  const int num_materiau = loi_approximee.num_materiau;
  const int degre = gbd_loi_degre(loi_approximee);
  const int n = gbd_loi_nbre_interv(loi_approximee);

  if (degre < 2) {
    gbd_loi_creer(num_materiau, etat_limite_approximation, loi_approximee.epsilons,
                  loi_approximee.coeffs, loi_approximante, ier_2);
    if (ier_2[0] != 0) err_echouer(nom, err_loi_approx, 0, ier_2);
    return;
  }

  // The range of each interval: [bornes[i], bornes[i + 1]].
  std::vector<double> bornes(loi_approximee.epsilons);
  bornes.push_back(loi_approximee.epsilon_max);
  if (loi_approximee.epsilon_min == zn8_par_sans_limite) {
    if (loc_courbe(loi_approximee, 0)) return err_echouer(nom, err_non_aff_bornes, 1, ier_2);
    bornes[0] = bornes[1] == zn8_par_sans_limite ? -1.0 : bornes[1] - 1.0;
  }
  if (loi_approximee.epsilon_max == zn8_par_sans_limite) {
    if (loc_courbe(loi_approximee, n - 1)) return err_echouer(nom, err_non_aff_bornes, n, ier_2);
    bornes[n] = bornes[n - 1] == zn8_par_sans_limite ? 1.0 : bornes[n - 1] + 1.0;
  }

  loc_morceaux morceaux;
  for (int i = 0; i < n; ++i) {
    std::array<double, 4> p{};
    for (int k = 0; k < loi_approximee.coeffs.nb_puissances(); ++k) p[k] = loi_approximee.coeffs(k, i);
    const double a = bornes[i], b = bornes[i + 1];
    if (!loc_courbe(loi_approximee, i)) {
      loc_ajouter(morceaux, a, p[0], p[1], "erreur approx 1", ier_2);
    } else if (b - a > delta_epsilon_tolerance) {
      loc_cordes(p, a, b, morceaux, ier_2);
    }
    if (ier_2[0] != 0) return err_echouer(nom, err_calc_approx, 0, ier_2);
  }

  zn8_coeffs coeffs(2, static_cast<int>(morceaux.debuts.size()));
  for (std::size_t j = 0; j < morceaux.droites.size(); ++j)
    for (int k = 0; k < 2; ++k) coeffs(k, static_cast<int>(j)) = morceaux.droites[j][k];
  gbd_loi_creer(num_materiau, etat_limite_approximation, morceaux.debuts, coeffs, loi_approximante,
                ier_2);
  if (ier_2[0] != 0) err_echouer(nom, err_loi_approx, 0, ier_2);
}
