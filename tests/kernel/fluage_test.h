#pragma once
// A fibre-by-fibre creep integration that shares nothing with the kernel's cutting: at each
// point the creep recursion runs on numbers (each earlier stress read on the approximating
// law at that point's mechanical strain, with the weights 0.5^(n-2) and 0.5^(n-j)), and the
// zone is summed by quadrature. Along a line the point's signature (the interval of every
// step's strain) is sampled and each change located by bisection, so that each piece carries
// one polynomial and 5-point Gauss-Legendre is exact on it; across lines, composite Gauss
// between the vertices' heights.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "integration_test.h"

namespace fluage_test {

using integration_test::ajouter;
using integration_test::evaluer;

/// The creep model of one zone: its law, the approximation, the coefficient and its total
/// strain plane at each step.
struct modele {
  const gbd_loi* loi;
  const gbd_loi* approx;
  double c;
  std::vector<plan_test> etapes;
};

/// Stress and modulus of the law at `e` on interval `k`, by Horner's scheme.
inline std::array<double, 2> horner(const gbd_loi& loi, int k, double e) {
  double sigma = 0.0, module = 0.0;
  for (int i = loi.coeffs.nb_puissances() - 1; i >= 0; --i) {
    module = module * e + sigma;
    sigma = sigma * e + loi.coeffs(i, k);
  }
  return {sigma, module};
}

inline int intervalle(const gbd_loi& loi, double e) {
  int k = 0;
  while (k + 1 < static_cast<int>(loi.epsilons.size()) && loi.epsilons[k + 1] <= e) ++k;
  return k;
}

/// The interval of each step's strain at a point: a signature.
struct signature {
  std::array<int, 11> k{};
  int n = 0;
  bool operator==(const signature&) const = default;
};

/// Stress and modulus at the last step at (y, z), and the point's signature.
inline std::array<double, 2> point(const modele& m, double y, double z, signature* sg = nullptr) {
  const int n = static_cast<int>(m.etapes.size());
  double somme = 0.0, s_prec = 0.0;  // S_k, the weighted mean of the earlier stresses; s_(k-1)
  if (sg) sg->n = n;
  for (int k = 1; k <= n; ++k) {
    if (k == 2) somme = s_prec;
    if (k >= 3) somme = (s_prec + somme) / 2.0;
    const double meca =
        integration_test::deformation(m.etapes[k - 1], y, z) - (k >= 2 ? m.c * somme : 0.0);
    const gbd_loi& loi = k == n ? *m.loi : *m.approx;
    const int i = intervalle(loi, meca);
    if (sg) sg->k[k - 1] = i;
    const auto sm = horner(loi, i, meca);
    if (k == n) return sm;
    s_prec = sm[0];
  }
  return {0.0, 0.0};
}

/// Adds the integral along the segment from a to b, of weight per unit length `w`.
inline void segment(const modele& m, std::array<double, 2> a, std::array<double, 2> b, double w,
                    integrales_test& r, int echantillons = 60) {
  const double longueur = std::hypot(b[0] - a[0], b[1] - a[1]);
  if (longueur == 0.0) return;
  const auto at = [&](double t) {
    return std::array<double, 2>{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
  };
  const auto signature_en = [&](double t) {
    signature sg;
    const auto p = at(t);
    point(m, p[0], p[1], &sg);
    return sg;
  };
  std::vector<double> coupes{0.0};
  signature sg_prec = signature_en(0.0);
  for (int i = 1; i <= echantillons; ++i) {
    double t0 = static_cast<double>(i - 1) / echantillons, t1 = static_cast<double>(i) / echantillons;
    const signature sg = signature_en(t1);
    if (sg != sg_prec) {
      for (int it = 0; it < 40; ++it) {
        const double tm = (t0 + t1) / 2.0;
        if (signature_en(tm) == sg_prec)
          t0 = tm;
        else
          t1 = tm;
      }
      coupes.push_back((t0 + t1) / 2.0);
    }
    sg_prec = sg;
  }
  coupes.push_back(1.0);
  for (std::size_t j = 0; j + 1 < coupes.size(); ++j)
    for (int q = 0; q < 5; ++q) {
      const double t = coupes[j] + (coupes[j + 1] - coupes[j]) * integration_test::noeuds[q];
      const auto p = at(t);
      ajouter(r, p[0], p[1], point(m, p[0], p[1]),
              w * longueur * (coupes[j + 1] - coupes[j]) * integration_test::poids[q]);
    }
}

/// Integral over the polygon `points` (signed by its orientation), by horizontal chords.
inline integrales_test polygone(const modele& m, const std::vector<std::array<double, 2>>& points,
                                int bandes = 60) {
  integrales_test r{};
  const std::size_t n = points.size();
  double aire = 0.0;
  std::vector<double> hauteurs;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& p = points[i];
    const auto& q = points[(i + 1) % n];
    aire += p[0] * q[1] - q[0] * p[1];
    hauteurs.push_back(p[1]);
  }
  const double signe = aire > 0.0 ? 1.0 : -1.0;
  std::sort(hauteurs.begin(), hauteurs.end());
  std::vector<double> coupes_y;
  for (std::size_t h = 0; h + 1 < hauteurs.size(); ++h) {
    const double za = hauteurs[h], zb = hauteurs[h + 1];
    if (zb <= za) continue;
    const int nb =
        std::max(1, static_cast<int>(bandes * (zb - za) / (hauteurs.back() - hauteurs.front())));
    for (int b = 0; b < nb; ++b) {
      const double z0 = za + (zb - za) * b / nb, z1 = za + (zb - za) * (b + 1) / nb;
      for (int q = 0; q < 5; ++q) {
        const double zq = z0 + (z1 - z0) * integration_test::noeuds[q];
        coupes_y.clear();
        for (std::size_t i = 0; i < n; ++i) {
          const auto& p = points[i];
          const auto& s = points[(i + 1) % n];
          if ((p[1] <= zq && zq < s[1]) || (s[1] <= zq && zq < p[1]))
            coupes_y.push_back(p[0] + (zq - p[1]) * (s[0] - p[0]) / (s[1] - p[1]));
        }
        std::sort(coupes_y.begin(), coupes_y.end());
        for (std::size_t c = 0; c + 1 < coupes_y.size(); c += 2)
          segment(m, {coupes_y[c], zq}, {coupes_y[c + 1], zq},
                  signe * (z1 - z0) * integration_test::poids[q], r);
      }
    }
  }
  return r;
}

/// Integral along the open polyline `points` of thickness `epaisseur`.
inline integrales_test profil(const modele& m, const std::vector<std::array<double, 2>>& points,
                              double epaisseur) {
  integrales_test r{};
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    segment(m, points[i], points[i + 1], epaisseur, r, 3000);
  return r;
}

/// Sum over the points, each of weight `w`.
inline integrales_test semis(const modele& m, const std::vector<std::array<double, 2>>& points,
                             double w) {
  integrales_test r{};
  for (const auto& [y, z] : points) ajouter(r, y, z, point(m, y, z), w);
  return r;
}

}  // namespace fluage_test
