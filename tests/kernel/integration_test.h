#pragma once
// An integration of a law over a geometry that shares nothing with the kernel's: a polygon
// is sliced by lines of equal strain, each chord is integrated across, and the slices are
// summed by Gauss-Legendre quadrature between the heights of the vertices and of the law's
// breakpoints, where the integrand is a polynomial of low degree (so the quadrature is
// exact to rounding). Profiles are integrated segment by segment the same way, scatters
// point by point. The result holds N, My, Mz and the packed stiffness K11, K12, K22, K13,
// K23, K33 (the same quantities as the kernel, from their definitions).

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kernel/zn8_gbd_loi.h"

using plan_test = std::array<double, 3>;        // e0, ky, kz
using integrales_test = std::array<double, 9>;  // N, My, Mz, K11, K12, K22, K13, K23, K33

namespace integration_test {

// Gauss-Legendre nodes and weights on [0, 1], five points (exact to degree 9).
inline constexpr std::array<double, 5> noeuds{0.04691007703066800, 0.23076534494715845, 0.5,
                                              0.76923465505284155, 0.95308992296933200};
inline constexpr std::array<double, 5> poids{0.11846344252809454, 0.23931433524968324,
                                             0.28444444444444444, 0.23931433524968324,
                                             0.11846344252809454};

/// Stress and tangent modulus of the law at `e`: the polynomial of the last interval whose
/// start is not above `e` (the first one below the second start).
inline std::array<double, 2> evaluer(const gbd_loi& loi, double e) {
  std::size_t k = 0;
  while (k + 1 < loi.epsilons.size() && loi.epsilons[k + 1] <= e) ++k;
  double sigma = 0.0, module = 0.0;
  for (int i = 0; i < loi.coeffs.nb_puissances(); ++i) {
    const double a = loi.coeffs(i, static_cast<int>(k));
    sigma += a * std::pow(e, i);
    if (i > 0) module += i * a * std::pow(e, i - 1);
  }
  return {sigma, module};
}

/// Adds to `r` the contributions of the point (y, z) where the law gives `sm`, weighted by `w`.
inline void ajouter(integrales_test& r, double y, double z, const std::array<double, 2>& sm, double w) {
  const double s = sm[0] * w, e = sm[1] * w;
  const std::array<double, 9> termes{s,         s * z,  -s * y,     e,        e * z,
                                     e * z * z, -e * y, -e * y * z, e * y * y};
  for (int i = 0; i < 9; ++i) r[i] += termes[i];
}

inline double deformation(const plan_test& d, double y, double z) { return d[0] + d[1] * z - d[2] * y; }

/// Integral over the polygon `points` (closed; signed by its orientation).
inline integrales_test polygone(const gbd_loi& loi, const std::vector<std::array<double, 2>>& points,
                                const plan_test& d) {
  integrales_test r{};
  const std::size_t n = points.size();
  // Slicing direction u along the strain gradient (-kz, ky); t runs along the chords.
  double uy = -d[2], uz = d[1];
  const double g = std::hypot(uy, uz);
  if (g == 0.0) {
    uy = 0.0;
    uz = 1.0;
  } else {
    uy /= g;
    uz /= g;
  }
  const double vy = uz, vz = -uy;
  std::vector<double> s(n), t(n);
  double aire = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    s[i] = uy * points[i][0] + uz * points[i][1];
    t[i] = vy * points[i][0] + vz * points[i][1];
    const auto& p = points[i];
    const auto& q = points[(i + 1) % n];
    aire += p[0] * q[1] - q[0] * p[1];
  }
  const double signe = aire > 0.0 ? 1.0 : -1.0;
  std::vector<double> hauteurs = s;
  const double s_min = *std::min_element(s.begin(), s.end()),
               s_max = *std::max_element(s.begin(), s.end());
  if (g != 0.0)
    for (std::size_t k = 1; k < loi.epsilons.size(); ++k) {
      const double h = (loi.epsilons[k] - d[0]) / g;
      if (h > s_min && h < s_max) hauteurs.push_back(h);
    }
  std::sort(hauteurs.begin(), hauteurs.end());
  std::vector<double> coupes;
  for (std::size_t j = 0; j + 1 < hauteurs.size(); ++j) {
    const double sa = hauteurs[j], sb = hauteurs[j + 1];
    if (sb <= sa) continue;
    for (int q = 0; q < 5; ++q) {
      const double sq = sa + (sb - sa) * noeuds[q];
      const auto sm = evaluer(loi, d[0] + g * sq);
      coupes.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = (i + 1) % n;
        if ((s[i] <= sq && sq < s[k]) || (s[k] <= sq && sq < s[i]))
          coupes.push_back(t[i] + (sq - s[i]) * (t[k] - t[i]) / (s[k] - s[i]));
      }
      std::sort(coupes.begin(), coupes.end());
      for (std::size_t c = 0; c + 1 < coupes.size(); c += 2)
        for (int m = 0; m < 5; ++m) {
          const double tm = coupes[c] + (coupes[c + 1] - coupes[c]) * noeuds[m];
          const double w = signe * (sb - sa) * poids[q] * (coupes[c + 1] - coupes[c]) * poids[m];
          ajouter(r, uy * sq + vy * tm, uz * sq + vz * tm, sm, w);
        }
    }
  }
  return r;
}

/// Integral along the open polyline `points`, of thickness `epaisseur`.
inline integrales_test profil(const gbd_loi& loi, const std::vector<std::array<double, 2>>& points,
                              double epaisseur, const plan_test& d) {
  integrales_test r{};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [y1, z1] = points[i];
    const auto [y2, z2] = points[i + 1];
    const double e1 = deformation(d, y1, z1), e2 = deformation(d, y2, z2);
    std::vector<double> bornes{0.0, 1.0};
    for (std::size_t k = 1; k < loi.epsilons.size(); ++k)
      if (e2 != e1) {
        const double tb = (loi.epsilons[k] - e1) / (e2 - e1);
        if (tb > 0.0 && tb < 1.0) bornes.push_back(tb);
      }
    std::sort(bornes.begin(), bornes.end());
    const double longueur = std::hypot(y2 - y1, z2 - z1);
    for (std::size_t j = 0; j + 1 < bornes.size(); ++j)
      for (int q = 0; q < 5; ++q) {
        const double tq = bornes[j] + (bornes[j + 1] - bornes[j]) * noeuds[q];
        ajouter(r, y1 + tq * (y2 - y1), z1 + tq * (z2 - z1), evaluer(loi, e1 + tq * (e2 - e1)),
                epaisseur * longueur * (bornes[j + 1] - bornes[j]) * poids[q]);
      }
  }
  return r;
}

/// Sum over the points, each of weight `w`.
inline integrales_test semis(const gbd_loi& loi, const std::vector<std::array<double, 2>>& points,
                             double w, const plan_test& d) {
  integrales_test r{};
  for (const auto& [y, z] : points) ajouter(r, y, z, evaluer(loi, deformation(d, y, z)), w);
  return r;
}

}  // namespace integration_test
