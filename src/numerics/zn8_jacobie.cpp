// Eigen-analysis of real symmetric matrices by Jacobi's method.
#include "numerics/zn8_jacobie.h"

#include <cmath>
#include <cstddef>

namespace {

// Beyond this ratio (1e19 in single precision) t is taken as 1 / (2 theta), which
// avoids squaring theta.
constexpr double ratio_tres_grand = 9999999980506447872.0;

// Column-major access to an n x n matrix: of order `N`, or of order `n` when `N` is 0 (the
// order fixed at compile time lets the loops unroll; the arithmetic is the same).
template <int N>
struct carree {
  double* t;
  int n_variable;
  int n() const { return N > 0 ? N : n_variable; }
  double& operator()(int i, int j) const {
    return t[static_cast<std::size_t>(j) * static_cast<std::size_t>(n()) + static_cast<std::size_t>(i)];
  }
};

template <int N>
void initialv(carree<N> v) {
  for (int j = 0; j < v.n(); ++j)
    for (int i = 0; i < v.n(); ++i) v(i, j) = i == j ? 1.0 : 0.0;
}

// Position p < q and modulus of the largest off-diagonal term: the last term of the
// first row unless a later term of the upper triangle, read row by row, is strictly
// larger.
template <int N>
void maxpq(carree<N> a, int& p, int& q, double& maxa) {
  const int n = a.n();
  p = 0;
  q = n - 1;
  maxa = std::abs(a(0, n - 1));
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (std::abs(a(i, j)) > maxa) p = i, q = j, maxa = std::abs(a(i, j));
}

template <int N>
double rms(carree<N> a) {
  double somme = 0.0;
  for (int k = 0; k < a.n() * a.n(); ++k) somme += a.t[k];
  return std::sqrt(std::abs(somme)) / a.n();
}

// Rotation in the plane (p, q) that cancels a(p, q), applied to a and, with `vecteurs`,
// accumulated in v.
template <int N, bool vecteurs>
void zeropq(carree<N> a, carree<N> v, int p, int q) {
  const double app = a(p, p), aqq = a(q, q), apq = a(p, q);
  const double theta = (aqq - app) / (2.0 * apq);
  double t;
  if (theta < ratio_tres_grand)
    t = (theta >= 0.0 ? 1.0 : -1.0) / (std::abs(theta) + std::sqrt(theta * theta + 1.0));
  else
    t = 1.0 / std::abs(2.0 * theta);
  const double c = 1.0 / std::sqrt(t * t + 1.0);
  const double s = t * c;

  a(p, q) = a(q, p) = 0.0;
  a(p, p) = c * c * app + s * s * aqq - 2.0 * c * s * apq;
  a(q, q) = s * s * app + c * c * aqq + 2.0 * c * s * apq;
  for (int i = 0; i < a.n(); ++i) {
    if (i == p || i == q) continue;
    const double aip = a(i, p), aiq = a(i, q);
    a(i, p) = a(p, i) = c * aip - s * aiq;
    a(i, q) = a(q, i) = s * aip + c * aiq;
  }
  if constexpr (vecteurs)
    for (int i = 0; i < v.n(); ++i) {
      const double vip = v(i, p), viq = v(i, q);
      v(i, p) = c * vip - s * viq;
      v(i, q) = s * vip + c * viq;
    }
}

// The analysis of `a`, with its eigenvectors in `v` when `vecteurs`; the order checked.
template <int N, bool vecteurs>
void jacobie(carree<N> a, carree<N> v, double epsilon, int countr, int& stat) {
  stat = 1;
  if constexpr (vecteurs) initialv(v);
  if (a.n() < 2) {
    stat = 0;
    return;
  }

  // A matrix without off-diagonal terms is diagonal whatever epsilon says.
  int p = 0, q = 0;
  double maxa = 0.0;
  auto converge = [&] {
    maxpq(a, p, q, maxa);
    return epsilon * rms(a) >= maxa || maxa == 0.0;
  };
  if (converge()) {
    stat = 0;
    return;
  }
  for (int counts = 0; counts <= countr; ++counts) {
    zeropq<N, vecteurs>(a, v, p, q);
    if (converge()) {
      stat = 0;
      return;
    }
  }
}

}  // namespace

void uti_analyse_spectrale_matrice_symetrique_jacobie(std::span<double> a, std::span<double> v, int n,
                                                      double epsilon, int countr, int& stat) {
  stat = 1;
  const std::size_t taille = n < 0 ? 0 : static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if (n < 0 || a.size() < taille || v.size() < taille) return;
  jacobie<0, true>({a.data(), n}, {v.data(), n}, epsilon, countr, stat);
}

void uti_valeurs_propres_symetrique_3(std::span<double, 9> a, double epsilon, int countr, int& stat) {
  jacobie<3, false>({a.data(), 3}, {nullptr, 3}, epsilon, countr, stat);
}
