// The concrete laws of real exponent: the curve is sampled at a few points, a cubic spline
// is passed through them, and its pieces, rewritten in the absolute strain, become the
// intervals of degree 3 of the law.

#include <array>
#include <cmath>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_par_parametres.h"
#include "numerics/spline_module.h"

namespace {

constexpr int nb_max_bissections = 200;

// The rising curve f_cd (1 - (1 - e / eps_c1)^n).
double loc_courbe_n(double f_cd, double n, double eps_c1, double e) {
  return f_cd * (1.0 - std::pow(1.0 - e / eps_c1, n));
}

// The checks shared by the builders of exponent n.
bool loc_verifier_degre_n(const char* nom, double f_cd, double f_lim, double n, double eps_c1,
                          double eps_cu, bool ligne_console, zn8_statut& ier_2) {
  if (!(f_cd > 0.0) || f_lim < 0.0) {
    err_echouer(nom, err_contrainte, 0, ier_2);
  } else if (n < 1.4 || n > 2.0) {
    err_echouer(nom, err_degre_loi, 0, ier_2);
  } else if (!(eps_c1 > 0.0) || eps_c1 > eps_cu) {
    if (ligne_console) ecrire_ligne_libre(unite_console, ligne_libre() << "erreur def loi ");
    err_echouer(nom, err_def_loi, 0, ier_2);
  } else {
    return true;
  }
  return false;
}

// The law of the spline's pieces: interval 1 null below zero strain, then the spline's
// cubics in the absolute strain (`absolues` from the spline, else converted here from the
// local ones), then `plateau` when given. Returns the starts and coefficients.
void loc_tables_spline(const spline_type& spline, bool absolues, std::optional<double> plateau,
                       std::vector<double>& debuts, zn8_coeffs& coeffs) {
  const int n_int = static_cast<int>(spline.tab_x.size()) - 1;
  const int n = 1 + n_int + (plateau ? 1 : 0);
  debuts.assign(1, -1.0);
  coeffs = zn8_coeffs(4, n);
  for (int k = 1; k <= n_int; ++k) {
    const double x0 = spline.tab_x[k - 1];
    debuts.push_back(x0);
    std::array<double, 4> c{};
    int ier = 0;
    if (absolues) {
      spline_coefficients_abs(spline, k, c, ier);
    } else {
      spline_coefficients(spline, k, c, ier);
      c = {c[0] - c[1] * x0 + c[2] * x0 * x0 - c[3] * x0 * x0 * x0,
           c[1] - 2.0 * c[2] * x0 + 3.0 * c[3] * x0 * x0, c[2] - 3.0 * c[3] * x0, c[3]};
    }
    for (int p = 0; p < 4; ++p) coeffs(p, k) = c[p];
  }
  if (plateau) {
    debuts.push_back(spline.tab_x.back());
    coeffs(0, n - 1) = *plateau;
  }
}

// Value of the cubic `c` at `x` in the power form c0 + c1 x + c2 x^2 + c3 x^3.
double loc_cubique(const zn8_coeffs& c, int k, double x) {
  return c(0, k) + c(1, k) * x + c(2, k) * x * x + c(3, k) * x * x * x;
}

// The strain where the law (starts `debuts`, cubics `coeffs`) reaches `f_lim` on its
// rising part, by bisection to 1e-10 on the stress. A limit of 0 is reached at zero strain:
// the null tension interval is not searched, so the bound is never a tensile strain.
double loc_borne_degre_n(const std::vector<double>& debuts, const zn8_coeffs& coeffs, double f_lim,
                         double eps_c1) {
  if (!(f_lim > 0.0)) return 0.0;
  const double tolerance = double(1e-10f);
  const int n = static_cast<int>(debuts.size());
  for (int k = 1; k + 1 < n; ++k) {
    if (f_lim > loc_cubique(coeffs, k, debuts[k + 1])) continue;
    double bas = debuts[k], haut = debuts[k + 1];
    double m = (bas + haut) / 2.0;
    for (int i = 0; i < nb_max_bissections && std::abs(loc_cubique(coeffs, k, m) - f_lim) > tolerance;
         ++i) {
      if (f_lim > loc_cubique(coeffs, k, m))
        bas = m;
      else
        haut = m;
      m = (bas + haut) / 2.0;
    }
    return m;
  }
  return eps_c1;
}

// Passes a spline through the points (x, y) with the slopes or markers yp and creates the
// law of its pieces (`loc_tables_spline`), then sets no lower bound and the upper bound that
// `borne` gives from the law's tables. A failed creation is recorded under `nom`. With
// points that pass the builders' checks the abscissae increase and the spline cannot fail.
template <class F>
void loc_creer_loi_spline(const char* nom, int num_materiau, int num_etat_lim, std::span<const double> x,
                          std::span<const double> y, std::span<const double> yp, bool absolues,
                          std::optional<double> plateau, F&& borne, zn8_statut& ier_2) {
  spline_type spline;
  int ier = 0;
  spline_definir(spline, x, y, yp, ier);
  std::vector<double> debuts;
  zn8_coeffs coeffs;
  loc_tables_spline(spline, absolues, plateau, debuts, coeffs);
  spline_vider(spline);
  zn8_creer_loi(num_materiau, num_etat_lim, debuts, coeffs, ier_2);
  if (err_propager(nom, ier_2)) return;
  zn8_fixer_bornes_loi(num_materiau, num_etat_lim, std::nullopt, borne(debuts, coeffs), ier_2);
}

// The parabola of degree n through 0, 0.2, 0.9 and 1 times eps_c1 (horizontal tangent at
// eps_c1, no curvature at zero strain), with the upper bound that `borne` gives.
template <class F>
void loc_parabole_degre_n(const char* nom, int num_materiau, int num_etat_lim, double n, double f_cd,
                          double eps_c1, F&& borne, zn8_statut& ier_2) {
  const std::array<double, 4> x{0.0, 0.2 * eps_c1, 0.9 * eps_c1, eps_c1};
  std::array<double, 4> y{};
  for (int i = 0; i < 4; ++i) y[i] = loc_courbe_n(f_cd, n, eps_c1, x[i]);
  const std::array<double, 4> yp{spline_par_libre, spline_par_libre, spline_par_libre, 0.0};
  loc_creer_loi_spline(nom, num_materiau, num_etat_lim, x, y, yp, false, f_cd, borne, ier_2);
}

}  // namespace

void zn8_loi_parabole_degre_n_avec_bornes(int num_materiau, int num_etat_lim, double n, double f_cd,
                                          double eps_c1, double eps_cu, bool limites, double f_lim,
                                          zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Parabole_Degre_n_avec_bornes";
  if (!loc_verifier_degre_n(nom, f_cd, f_lim, n, eps_c1, eps_cu, true, ier_2)) return;
  loc_parabole_degre_n(
      nom, num_materiau, num_etat_lim, n, f_cd, eps_c1,
      [&](const std::vector<double>& debuts, const zn8_coeffs& coeffs) {
        return limites && f_cd > f_lim ? loc_borne_degre_n(debuts, coeffs, f_lim, eps_c1) : eps_cu;
      },
      ier_2);
}

void zn8_loi_parabole_degre_n(int num_materiau, int num_etat_lim, double n, double f_cd, double eps_c1,
                              double eps_cu, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Parabole_Degre_n";
  if (!loc_verifier_degre_n(nom, f_cd, 0.0, n, eps_c1, eps_cu, true, ier_2)) return;
  loc_parabole_degre_n(
      nom, num_materiau, num_etat_lim, n, f_cd, eps_c1,
      [&](const std::vector<double>&, const zn8_coeffs&) { return eps_cu; }, ier_2);
}

void zn8_loi_beton_degre_n_ec2(int num_materiau, int num_etat_lim, double f_cd, double n, double eps_c1,
                               double eps_cu, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Beton_Degre_n_EC2";
  if (!loc_verifier_degre_n(nom, f_cd, 0.0, n, eps_c1, eps_cu, false, ier_2)) return;
  const std::array<double, 4> x{0.0, 0.5 * eps_c1, 0.9 * eps_c1, eps_c1};
  std::array<double, 4> y{};
  for (int i = 0; i < 4; ++i) y[i] = loc_courbe_n(f_cd, n, eps_c1, x[i]);
  const std::array<double, 4> yp{n * f_cd / eps_c1, spline_par_libre, spline_par_libre, 0.0};
  loc_creer_loi_spline(
      nom, num_materiau, num_etat_lim, x, y, yp, true, f_cd,
      [&](const std::vector<double>&, const zn8_coeffs&) { return eps_cu; }, ier_2);
}

void zn8_loi_sargin_ec2_elu(int num_materiau, int num_etat_lim, double f_cd, double eps_c1,
                            double eps_cu, double k, zn8_statut& ier_2) {
  const char* nom = "ZN8_LOI_Sargin_EC2";
  if (!(f_cd > 0.0)) return err_echouer(nom, err_contrainte, 0, ier_2);
  if (!(k > 0.0)) return err_echouer(nom, err_module, 0, ier_2);
  if (!(eps_c1 > 0.0) || eps_cu < eps_c1) return err_echouer(nom, err_def_loi, 0, ier_2);

  const double r = eps_cu / eps_c1;
  std::array<double, 5> eta{};
  if (r < double(1.001f))
    eta = {0.0, 0.5, 0.8, 0.9, 1.0};
  else if (r < double(1.05f))
    eta = {0.0, 0.5, 0.9, 1.0, r};
  else
    eta = {0.0, 0.5, 1.0, (r + 1.0) / 2.0, r};
  std::array<double, 5> x{}, y{}, yp{};
  for (int i = 0; i < 5; ++i) {
    x[i] = eta[i] * eps_c1;
    y[i] = f_cd * (k * eta[i] - eta[i] * eta[i]) / (1.0 + (k - 2.0) * eta[i]);
    yp[i] = eta[i] == 1.0 ? 0.0 : spline_par_libre;
  }
  yp[0] = f_cd * k / eps_c1;
  if (r >= double(1.001f)) {
    const double q = 1.0 + (k - 2.0) * r;
    yp[4] = (f_cd / eps_c1) * (1.0 - r) * (k + (k - 2.0) * r) / (q * q);
  }
  loc_creer_loi_spline(
      nom, num_materiau, num_etat_lim, x, y, yp, true, std::nullopt,
      [&](const std::vector<double>&, const zn8_coeffs&) { return eps_cu; }, ier_2);
}
