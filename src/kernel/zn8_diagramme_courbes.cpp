// What becomes of the closed curves traced over the strain planes once they lie in the
// diagram's plane: each reduced to the points the diagram asks for, and those too thin for
// the drawing left out (zn8_diagramme_interne.h).
#include <algorithm>
#include <cmath>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using point_xy = std::array<double, 2>;

// A curve all of whose points lie within this share of the curves' ranges of another, larger
// curve bounds a strip narrower than the drawing resolves.
constexpr double ecart_bande_niveaux = 0.005;

// The area of the triangle of three points, the coordinates scaled by `e`.
double loc_aire(const point_xy& a, const point_xy& b, const point_xy& c, const point_xy& e) {
  return std::abs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) / (e[0] * e[1]);
}

// The `n` points of the curve that keep its shape best: the point whose triangle with its
// neighbours is smallest is left out, one after the other, but for the ends along N. Fewer
// points than `n` are completed at the middles of the longest chords (points of the chords,
// inside the curve where it bulges out).
}  // namespace

std::vector<std::array<double, 2>> dgi_reduire_courbe(const std::vector<std::array<double, 2>>& trace,
                                                      const std::vector<double>& n_points,
                                                      std::size_t n) {
  std::vector<point_xy> p;
  std::vector<char> garde;
  std::size_t bas = 0, haut = 0;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    if (n_points[i] < n_points[bas]) bas = i;
    if (n_points[i] > n_points[haut]) haut = i;
  }
  point_xy lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (std::size_t i = 0; i < trace.size(); ++i) {
    p.push_back(trace[i]);
    garde.push_back(i == bas || i == haut ? 1 : 0);
    for (int k = 0; k < 2; ++k)
      lo[k] = std::min(lo[k], trace[i][k]), hi[k] = std::max(hi[k], trace[i][k]);
  }
  const point_xy e{std::max(hi[0] - lo[0], 1e-300), std::max(hi[1] - lo[1], 1e-300)};
  // Each point's triangle, made again only for the neighbours of the point left out.
  const auto aire_point = [&](std::size_t i) {
    return loc_aire(p[(i + p.size() - 1) % p.size()], p[i], p[(i + 1) % p.size()], e);
  };
  std::vector<double> aires(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) aires[i] = aire_point(i);
  while (p.size() > n) {
    std::size_t pire = p.size();
    double aire_min = INFINITY;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (garde[i]) continue;
      if (aires[i] < aire_min) {
        aire_min = aires[i];
        pire = i;
      }
    }
    if (pire == p.size()) break;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(pire));
    garde.erase(garde.begin() + static_cast<std::ptrdiff_t>(pire));
    aires.erase(aires.begin() + static_cast<std::ptrdiff_t>(pire));
    if (p.empty()) break;
    const std::size_t avant = (pire + p.size() - 1) % p.size(), apres = pire % p.size();
    aires[avant] = aire_point(avant);
    aires[apres] = aire_point(apres);
  }
  while (p.size() < n) {
    std::size_t k = 0;
    double plus_longue = -1.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const point_xy& q = p[(i + 1) % p.size()];
      if (const double l = std::hypot((q[0] - p[i][0]) / e[0], (q[1] - p[i][1]) / e[1]);
          l > plus_longue) {
        plus_longue = l;
        k = i;
      }
    }
    const point_xy& q = p[(k + 1) % p.size()];
    p.insert(p.begin() + static_cast<std::ptrdiff_t>(k + 1),
             point_xy{(p[k][0] + q[0]) / 2.0, (p[k][1] + q[1]) / 2.0});
  }
  // Counter-clockwise.
  double aire = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const point_xy& q = p[(i + 1) % p.size()];
    aire += p[i][0] * q[1] - q[0] * p[i][1];
  }
  if (aire < 0.0) std::reverse(p.begin(), p.end());
  return p;
}

void dgi_garder_courbes_resolues(std::vector<dgi_courbe_niveau>& r) {
  // A curve that runs all along another, within the drawing's resolution of it, bounds a
  // strip narrower than the drawing resolves (where the boundary of the domain lies along the
  // plane, it dips across it and back): the other curve stands for it.
  point_xy bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const dgi_courbe_niveau& c : r)
    for (const point_xy& p : c.trace)
      for (int i = 0; i < 2; ++i) bas[i] = std::min(bas[i], p[i]), haut[i] = std::max(haut[i], p[i]);
  const point_xy e{std::max(haut[0] - bas[0], 1e-300), std::max(haut[1] - bas[1], 1e-300)};
  const auto etendue = [&](const dgi_courbe_niveau& c) {
    point_xy b{INFINITY, INFINITY}, h{-INFINITY, -INFINITY};
    for (const point_xy& p : c.trace)
      for (int i = 0; i < 2; ++i) b[i] = std::min(b[i], p[i]), h[i] = std::max(h[i], p[i]);
    return (h[0] - b[0]) / e[0] + (h[1] - b[1]) / e[1];
  };
  const auto longe = [&](const dgi_courbe_niveau& a, const dgi_courbe_niveau& b) {
    return std::all_of(a.trace.begin(), a.trace.end(), [&](const point_xy& q) {
      for (std::size_t k = 0; k < b.trace.size(); ++k) {
        const point_xy& p0 = b.trace[k];
        const point_xy& p1 = b.trace[(k + 1) % b.trace.size()];
        const point_xy ab{(p1[0] - p0[0]) / e[0], (p1[1] - p0[1]) / e[1]};
        const point_xy aq{(q[0] - p0[0]) / e[0], (q[1] - p0[1]) / e[1]};
        const double l2 = ab[0] * ab[0] + ab[1] * ab[1];
        const double t = l2 > 0.0 ? std::clamp((aq[0] * ab[0] + aq[1] * ab[1]) / l2, 0.0, 1.0) : 0.0;
        if (std::hypot(aq[0] - t * ab[0], aq[1] - t * ab[1]) <= ecart_bande_niveaux) return true;
      }
      return false;
    });
  };
  std::vector<char> bande(r.size(), 0);
  for (std::size_t a = 0; a < r.size(); ++a)
    for (std::size_t b = 0; b < r.size() && !bande[a]; ++b)
      if (b != a && !bande[b] && etendue(r[b]) >= etendue(r[a]) && longe(r[a], r[b])) bande[a] = 1;
  std::vector<dgi_courbe_niveau> gardees;
  for (std::size_t a = 0; a < r.size(); ++a)
    if (!bande[a]) gardees.push_back(std::move(r[a]));
  r = std::move(gardees);
  // In the order of their least N.
  std::sort(r.begin(), r.end(),
            [](const dgi_courbe_niveau& a, const dgi_courbe_niveau& b) { return a.n[0] < b.n[0]; });
}
