// Piecewise cubic curves through a list of points.
#include "numerics/spline_module.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <string_view>

#include "base/chaines.h"

namespace {

// Tolerance on interval lengths and pivots.
constexpr double glb_epsilon = 1e-14;

struct pieces_de_travail {
  std::vector<double> dx, dy, yp, alpha, beta;
};

int loc_verifier_abscisses(std::span<const double> dx, int n);
int loc_appliquer_alignements(std::span<double> yp, std::span<const double> dx,
                              std::span<const double> dy, int n);
int loc_resoudre(std::span<const double> dx, std::span<const double> dy, std::span<double> s,
                 std::span<double> alpha, std::span<double> beta);
void loc_intervalle(std::span<const double> tab_x, double x, int& k, double& xl);
bool loc_lire_coefficients(const spline_type& spline, int k, std::span<double> coeffs, int& ier);
bool est_initialisee(const spline_type& spline);
int loc_matrice_ys(std::span<const double> tab_x, matrice& mat_ys);

// Tolerance on control abscissae outside the range.
constexpr double epsilon_esclave = 1e-9;

}  // namespace

void spline_definir(spline_type& spline, std::span<const double> tab_x, std::span<const double> tab_y,
                    std::span<const double> tab_yp, int& ier) {
  ier = 0;
  spline_vider(spline);
  if (tab_x.size() < 2 || tab_y.size() != tab_x.size() || tab_yp.size() != tab_x.size()) {
    ier = spline_err_dimensions;
    return;
  }
  const int n = static_cast<int>(tab_x.size()) - 1;

  try {
    // Index k of dx and dy is interval k; entry 0 is unused.
    pieces_de_travail t;
    t.dx.assign(n + 1, 0.0);
    t.dy.assign(n + 1, 0.0);
    t.yp.assign(tab_yp.begin(), tab_yp.end());
    t.alpha.assign(n + 1, 0.0);
    t.beta.assign(n + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
      t.dx[k] = tab_x[k] - tab_x[k - 1];
      t.dy[k] = tab_y[k] - tab_y[k - 1];
    }

    ier = loc_verifier_abscisses(t.dx, n);
    if (ier == 0) ier = loc_appliquer_alignements(t.yp, t.dx, t.dy, n);
    if (ier != 0) return;

    // Pieces run between boundaries: the last point, every point whose slope is known,
    // and both ends of a zero-length interval, across which the curve may jump.
    std::vector<bool> borne(n + 1, false);
    borne[n] = true;
    for (int k = 0; k <= n; ++k)
      if (t.yp[k] != spline_par_libre) borne[k] = true;
    for (int k = 2; k <= n - 1; ++k)
      if (t.dx[k] < glb_epsilon) borne[k - 1] = borne[k] = true;

    for (int k1 = 0; k1 < n;) {
      int k2 = k1 + 1;
      while (!borne[k2]) ++k2;
      if (t.dx[k2] >= glb_epsilon) {
        const std::size_t m = k2 - k1;
        ier = loc_resoudre(
            std::span<const double>(t.dx).subspan(k1, m + 1),
            std::span<const double>(t.dy).subspan(k1, m + 1), std::span<double>(t.yp).subspan(k1, m + 1),
            std::span<double>(t.alpha).subspan(0, m + 1), std::span<double>(t.beta).subspan(0, m + 1));
        if (ier != 0) return;
      }
      k1 = k2;
    }

    spline.tab_x.assign(tab_x.begin(), tab_x.end());
    spline.tab_coeffs.resize(n);
    for (int k = 1; k <= n; ++k) {
      const double u = t.dx[k] < glb_epsilon ? 0.0 : 1.0 / t.dx[k];
      const double p = (tab_y[k] - tab_y[k - 1]) * u;
      const double s0 = t.yp[k - 1], s1 = t.yp[k];
      spline.tab_coeffs[k - 1] = {tab_y[k - 1], s0, (3.0 * p - 2.0 * s0 - s1) * u,
                                  (s0 + s1 - 2.0 * p) * (u * u)};
    }
  } catch (const std::bad_alloc&) {
    spline_vider(spline);
    ier = spline_err_allocation;
  }
}

void spline_valeurs(const spline_type& spline, double x, double& y, double& yp, double& ys, int& ier) {
  ier = 0;
  if (!est_initialisee(spline)) {
    ier = spline_err_non_init;
    return;
  }
  int k = 0;
  double xl = 0.0;
  loc_intervalle(spline.tab_x, x, k, xl);
  const auto& [a, b, c, d] = spline.tab_coeffs[k - 1];
  y = ((d * xl + c) * xl + b) * xl + a;
  yp = (3.0 * d * xl + 2.0 * c) * xl + b;
  ys = 6.0 * d * xl + 2.0 * c;
}

void spline_coefficients(const spline_type& spline, int k, std::span<double> coeffs, int& ier) {
  loc_lire_coefficients(spline, k, coeffs, ier);
}

void spline_coefficients_abs(const spline_type& spline, int k, std::span<double> coeffs, int& ier) {
  if (!loc_lire_coefficients(spline, k, coeffs, ier)) return;
  const double x0 = spline.tab_x[k - 1];
  const double a = coeffs[0], b = coeffs[1], c = coeffs[2], d = coeffs[3];
  coeffs[0] = a + ((c - x0 * d) * x0 - b) * x0;
  coeffs[1] = (3.0 * d * x0 - 2.0 * c) * x0 + b;
  coeffs[2] = c - 3.0 * d * x0;
}

void spline_tab_x(const spline_type& spline, std::span<double> tab_x, int& ier) {
  std::fill(tab_x.begin(), tab_x.end(), 0.0);
  ier = 0;
  if (!est_initialisee(spline)) {
    ier = spline_err_non_init;
  } else if (tab_x.size() != spline.tab_x.size()) {
    ier = spline_err_dimensions;
  } else {
    std::copy(spline.tab_x.begin(), spline.tab_x.end(), tab_x.begin());
  }
}

void spline_tab_y(const spline_type& spline, std::span<double> tab_y, int& ier) {
  std::fill(tab_y.begin(), tab_y.end(), 0.0);
  ier = 0;
  if (!est_initialisee(spline)) {
    ier = spline_err_non_init;
    return;
  }
  if (tab_y.size() != spline.tab_x.size()) {
    ier = spline_err_dimensions;
    return;
  }
  const std::size_t n = spline.tab_coeffs.size();
  for (std::size_t k = 0; k < n; ++k) tab_y[k] = spline.tab_coeffs[k][0];
  const double xl = spline.tab_x[n] - spline.tab_x[n - 1];
  const auto& [a, b, c, d] = spline.tab_coeffs[n - 1];
  tab_y[n] = ((d * xl + c) * xl + b) * xl + a;
}

int spline_n_valeurs(const spline_type& spline) { return static_cast<int>(spline.tab_x.size()); }

void spline_vider(spline_type& spline) {
  // Swapping with empty vectors gives their storage back.
  std::vector<double>().swap(spline.tab_x);
  std::vector<std::array<double, 4>>().swap(spline.tab_coeffs);
}

void spline_matrice_ys(std::span<const double> tab_x, matrice& mat_ys, int& ier) {
  const int n = static_cast<int>(tab_x.size()) - 1;
  if (n < 1 || mat_ys.lignes() != n + 1 || mat_ys.colonnes() != n + 1) {
    ier = spline_err_dimensions;
    return;
  }
  std::fill(mat_ys.valeurs().begin(), mat_ys.valeurs().end(), 0.0);
  try {
    ier = loc_matrice_ys(tab_x, mat_ys);
  } catch (const std::bad_alloc&) {
    ier = spline_err_allocation;
  }
  if (ier != 0) std::fill(mat_ys.valeurs().begin(), mat_ys.valeurs().end(), 0.0);
}

void spline_matrice_yp(std::span<const double> tab_x, const matrice& mat_ys, matrice& mat_yp) {
  const int n = static_cast<int>(tab_x.size()) - 1;
  mat_yp = matrice(std::max(n + 1, 0), std::max(n + 1, 0));
  if (n < 1 || mat_ys.lignes() != n + 1 || mat_ys.colonnes() != n + 1) return;
  auto h = [&](int k) { return tab_x[k] - tab_x[k - 1]; };
  // yp(0) = (y(1) - y(0)) / h(1) - h(1) M(1) / 6.
  for (int j = 0; j <= n; ++j) mat_yp(0, j) = -h(1) / 6.0 * mat_ys(1, j);
  mat_yp(0, 0) -= 1.0 / h(1);
  mat_yp(0, 1) += 1.0 / h(1);
  // yp(k) = (y(k) - y(k - 1)) / h(k) + h(k) (M(k - 1) + 2 M(k)) / 6, at the right end of
  // interval k.
  for (int k = 1; k <= n; ++k) {
    for (int j = 0; j <= n; ++j) {
      mat_yp(k, j) = h(k) / 6.0 * mat_ys(k - 1, j) + h(k) / 3.0 * mat_ys(k, j);
    }
    mat_yp(k, k - 1) -= 1.0 / h(k);
    mat_yp(k, k) += 1.0 / h(k);
  }
}

void spline_vecteur_surface(std::span<const double> tab_x, std::span<double> vt_surface, int& ier) {
  std::fill(vt_surface.begin(), vt_surface.end(), 0.0);
  const int n = static_cast<int>(tab_x.size()) - 1;
  if (n < 1 || vt_surface.size() != tab_x.size()) {
    ier = spline_err_dimensions;
    return;
  }
  try {
    matrice mat_ys(n + 1, n + 1);
    spline_matrice_ys(tab_x, mat_ys, ier);
    if (ier != 0) return;
    // Over each interval: h (y(k - 1) + y(k)) / 2 - h**3 (M(k - 1) + M(k)) / 24.
    auto h = [&](int k) { return k < 1 || k > n ? 0.0 : tab_x[k] - tab_x[k - 1]; };
    std::vector<double> cys(n + 1);
    for (int k = 0; k <= n; ++k) {
      cys[k] = -(h(k) * h(k) * h(k) + h(k + 1) * h(k + 1) * h(k + 1)) / 24.0;
    }
    for (int k = 0; k <= n; ++k) {
      double somme = (h(k) + h(k + 1)) / 2.0;
      for (int j = 0; j <= n; ++j) somme += cys[j] * mat_ys(j, k);
      vt_surface[k] = somme;
    }
  } catch (const std::bad_alloc&) {
    ier = spline_err_allocation;
  }
}

void spline_matrice_controle(std::span<const double> tab_xc, std::span<const double> tab_x,
                             matrice& mat_c, int& ier) {
  const int n = static_cast<int>(tab_x.size()) - 1;
  const int m = static_cast<int>(tab_xc.size()) - 1;
  if (n < 1 || mat_c.lignes() != m + 1 || mat_c.colonnes() != n + 1) {
    ier = spline_err_dimensions;
    return;
  }
  std::fill(mat_c.valeurs().begin(), mat_c.valeurs().end(), 0.0);
  try {
    matrice m_ysc(n + 1, n + 1);
    spline_matrice_ys(tab_x, m_ysc, ier);
    if (ier != 0) return;
    for (double xc : tab_xc) {
      if (!(xc >= tab_x[0] - epsilon_esclave && xc <= tab_x[n] + epsilon_esclave)) {
        ier = spline_err_x_esclave;
        return;
      }
    }
    // s = v y(k - 1) + u y(k) + h**2 ((v**3 - v) M(k - 1) + (u**3 - u) M(k)) / 6.
    for (int i = 0; i <= m; ++i) {
      int k = 0;
      double xl = 0.0;
      loc_intervalle(tab_x, tab_xc[i], k, xl);
      const double h = tab_x[k] - tab_x[k - 1];
      const double u = xl / h, v = 1.0 - u;
      const double facteur = xl * (xl - h) / 6.0;
      for (int j = 0; j <= n; ++j) {
        mat_c(i, j) = facteur * ((1.0 + v) * m_ysc(k - 1, j) + (1.0 + u) * m_ysc(k, j));
      }
      mat_c(i, k - 1) += v;
      mat_c(i, k) += u;
    }
  } catch (const std::bad_alloc&) {
    ier = spline_err_allocation;
    std::fill(mat_c.valeurs().begin(), mat_c.valeurs().end(), 0.0);
  }
}

std::string spline_err_message(int ier) {
  std::string_view texte;
  switch (ier) {
    case 0: texte = "Aucune erreur detectee"; break;
    case spline_err_dimensions: texte = "Dimensions des tableaux d'appel incorrectes"; break;
    case spline_err_monotonie: texte = "Abscisses non ordonnees"; break;
    case spline_err_alignement:
      texte = "Une condition d'alignement droit ne peut etre satisfaite";
      break;
    case spline_err_allocation: texte = "Echec d'allocation dynamique"; break;
    case spline_err_inversion: texte = "Systeme non inversible"; break;
    case spline_err_non_init: texte = "SPLINE non initialisee"; break;
    case spline_err_intervalle: texte = "Numero d'intervalle incorrect"; break;
    case spline_err_extrema: texte = "Nombre d'extrema > 1 pour un intervalle"; break;
    case spline_err_x_esclave: texte = "Ordonnee de point esclave incorrecte"; break;
    default: return std::string(80, ' ');
  }
  return cadrer(std::string(sans_blancs_fin(texte)) + " (SPLINE_)", 80);
}

namespace {

// The first interval must have a length; a later one may have zero length (a repeated
// abscissa, where the curve may jump) but not run backwards. A zero-length last
// interval is refused too: nothing would solve the slopes of the piece that ends there.
int loc_verifier_abscisses(std::span<const double> dx, int n) {
  if (dx[1] < glb_epsilon) return spline_err_monotonie;
  for (int k = 2; k <= n; ++k)
    if (dx[k] < -glb_epsilon) return spline_err_monotonie;
  if (n >= 2 && dx[n] < glb_epsilon) return spline_err_monotonie;
  return 0;
}

// An aligned marker at point k makes interval k straight: both its end slopes become the
// chord slope, which needs the slope at point k - 1 still free.
int loc_appliquer_alignements(std::span<double> yp, std::span<const double> dx,
                              std::span<const double> dy, int n) {
  if (yp[0] == spline_par_aligne) return spline_err_alignement;
  for (int k = 1; k <= n; ++k) {
    if (yp[k] != spline_par_aligne) continue;
    if (yp[k - 1] != spline_par_libre || dx[k] < glb_epsilon) return spline_err_alignement;
    yp[k - 1] = yp[k] = dy[k] / dx[k];
  }
  return 0;
}

// Slopes s[0..m] of one piece of m intervals (dx[1..m], dy[1..m]): free slopes inside
// give a continuous second derivative, a free end slope a zero second derivative. The
// tridiagonal system is eliminated forwards, s[i] = alpha[i] + beta[i] s[i + 1], and
// solved backwards.
int loc_resoudre(std::span<const double> dx, std::span<const double> dy, std::span<double> s,
                 std::span<double> alpha, std::span<double> beta) {
  const std::size_t m = s.size() - 1;
  if (s[0] == spline_par_libre) {
    alpha[0] = 3.0 * dy[1] / (2.0 * dx[1]);
    beta[0] = -0.5;
  } else {
    alpha[0] = s[0];
    beta[0] = 0.0;
  }
  for (std::size_t i = 1; i < m; ++i) {
    const double a0 = 1.0 / dx[i], a1 = 1.0 / dx[i + 1];
    const double den = 2.0 * (a0 + a1) + a0 * beta[i - 1];
    if (std::abs(den) < glb_epsilon) return spline_err_inversion;
    alpha[i] = (3.0 * (a0 * a0 * dy[i] + a1 * a1 * dy[i + 1]) - a0 * alpha[i - 1]) / den;
    beta[i] = -a1 / den;
  }
  if (s[m] == spline_par_libre) {
    const double den = 2.0 + beta[m - 1];
    if (std::abs(den) < glb_epsilon) return spline_err_inversion;
    s[m] = (3.0 * dy[m] / dx[m] - alpha[m - 1]) / den;
  }
  for (std::size_t i = m; i-- > 0;) s[i] = alpha[i] + beta[i] * s[i + 1];
  return 0;
}

// Interval k (1 to n) of the abscissa x and its local abscissa xl; outside the
// abscissae, the end interval at its end point.
void loc_intervalle(std::span<const double> tab_x, double x, int& k, double& xl) {
  const int n = static_cast<int>(tab_x.size()) - 1;
  if (x < tab_x[0]) {
    k = 1;
    xl = 0.0;
  } else if (x > tab_x[n]) {
    k = n;
    xl = tab_x[n] - tab_x[n - 1];
  } else {
    // First abscissa from index 1 on that is not below x (a linear search: abscissae
    // may go back by less than the tolerance).
    k = 1;
    while (k < n && !(tab_x[k] >= x)) ++k;
    xl = x - tab_x[k - 1];
  }
}

bool loc_lire_coefficients(const spline_type& spline, int k, std::span<double> coeffs, int& ier) {
  std::fill(coeffs.begin(), coeffs.end(), 0.0);
  ier = 0;
  if (!est_initialisee(spline))
    ier = spline_err_non_init;
  else if (k < 1 || k > static_cast<int>(spline.tab_coeffs.size()))
    ier = spline_err_intervalle;
  else if (coeffs.size() != 4)
    ier = spline_err_dimensions;
  else
    std::copy(spline.tab_coeffs[k - 1].begin(), spline.tab_coeffs[k - 1].end(), coeffs.begin());
  return ier == 0;
}

bool est_initialisee(const spline_type& spline) { return !spline.tab_x.empty(); }

// Second derivatives M of the natural spline as mat_ys y, mat_ys being zero on entry.
// Row i (1 to n - 1) of the system is a(i) M(i - 1) + b(i) M(i) + c(i) M(i + 1) = (R y)(i),
// M(0) = M(n) = 0; each column of R is stored in mat_ys and solved in place. The
// elimination factors beta and the pivots do not depend on the column, and alpha is
// zero above a column's first non-zero row, so each column starts there.
int loc_matrice_ys(std::span<const double> tab_x, matrice& mat_ys) {
  const int n = static_cast<int>(tab_x.size()) - 1;
  std::vector<double> h(n + 1), a(n), b(n), c(n), alpha(n), beta(n), den(n);
  for (int k = 1; k <= n; ++k) {
    h[k] = tab_x[k] - tab_x[k - 1];
    if (!(h[k] >= glb_epsilon)) return spline_err_monotonie;
  }
  if (n == 1) return 0;
  for (int i = 1; i <= n - 1; ++i) {
    a[i] = h[i] / 6.0;
    c[i] = h[i + 1] / 6.0;
    b[i] = 2.0 * (a[i] + c[i]);
    mat_ys(i, i - 1) = 1.0 / h[i];
    mat_ys(i, i) = -(1.0 / h[i] + 1.0 / h[i + 1]);
    mat_ys(i, i + 1) = 1.0 / h[i + 1];
  }
  if (n == 2) {
    for (int j = 0; j <= n; ++j) mat_ys(1, j) /= b[1];
    return 0;
  }
  den[1] = b[1];
  beta[1] = -c[1] / b[1];
  for (int i = 2; i <= n - 2; ++i) {
    den[i] = b[i] + a[i] * beta[i - 1];
    if (std::fabs(den[i]) < glb_epsilon) return spline_err_inversion;
    beta[i] = -c[i] / den[i];
  }
  // The last row divided by a(n - 1).
  const double beta_der = -b[n - 1] / a[n - 1];
  if (std::fabs(beta_der - beta[n - 2]) < glb_epsilon) return spline_err_inversion;

  for (int j = 0; j <= n; ++j) {
    const int premiere = std::max(j - 1, 1);
    for (int i = 1; i < premiere; ++i) alpha[i] = 0.0;
    for (int i = premiere; i <= n - 2; ++i) {
      const double alpha_precedent = i == 1 ? 0.0 : alpha[i - 1];
      alpha[i] = (mat_ys(i, j) - a[i] * alpha_precedent) / den[i];
    }
    const double alpha_der = mat_ys(n - 1, j) / a[n - 1];
    mat_ys(n - 1, j) = (alpha[n - 2] - alpha_der) / (beta_der - beta[n - 2]);
    for (int i = n - 2; i >= 1; --i) mat_ys(i, j) = beta[i] * mat_ys(i + 1, j) + alpha[i];
  }
  return 0;
}

}  // namespace
