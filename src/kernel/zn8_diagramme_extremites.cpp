// The ends of the interaction diagram along N, sought on the boundary once its points are
// found (zn8_diagramme_interne.h).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <vector>

#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_noyau.h"

namespace {

using point_xy = std::array<double, 2>;

// The points are found around the interior point, the first ones along the plane's axes,
// the others in the widest gaps. An end of the domain along N that does not lie on a ray
// of those points (a section whose resultant at full tension or full compression is away
// from the frame's origin: a T, a beam with unequal bars, an origin at a soffit) is a tip
// that the widest gap hides: its two neighbours lie on the tip's sides, and the chord
// between them cuts it off. So once the points are found, each end is sought on the
// boundary: between the rays through the point farthest along N and each of its two
// neighbours, by a golden-section search on the ray's angle, each ray's boundary point
// found to a fine tolerance; the end found replaces the farthest point when it lies
// farther than the point's own search could leave it short, and farther than half a per
// cent of its N: a point that near its end is kept, so a table whose ends its points
// already reach keeps its digits.
//
// A gap is searched only where the boundary may rise there beyond that: on a convex domain
// the arc between two neighbours lies within the triangle of their chord and the two
// edges beside it produced, so its N is at most the N of their crossing. Where that bound
// is within the threshold (less the points' tolerance), as at an end that a point already
// holds, the search costs no solve; elsewhere one solve on the ray towards the crossing
// tells whether the boundary there passes most of the threshold before the search.

// The boundary point of a ray to this fraction of the points' range in each coordinate, and
// the ray's angle to this, the coordinates scaled by those ranges.
constexpr double precision_extremite = 1e-5;
constexpr double precision_angle_extremite = 1e-4;
// The shortfall of the farthest point along N that is left as it is, as a fraction of its
// N: the precision asked of the table's extreme forces.
constexpr double ecart_extremite_admis = 0.005;

// The rays from the interior point, their angles taken with each coordinate divided by its
// range, so that both count alike.
struct loc_rayons {
  const dgi_plan& plan;
  point_xy centre;
  point_xy etendue;  // the points' range in each coordinate

  double angle(const point_xy& p) const {
    return std::atan2((p[1] - centre[1]) / etendue[1], (p[0] - centre[0]) / etendue[0]);
  }
  // The distance of p from the centre, each coordinate divided by its range.
  double rayon(const point_xy& p) const {
    return std::hypot((p[0] - centre[0]) / etendue[0], (p[1] - centre[1]) / etendue[1]);
  }
  // The boundary point along the angle t, to the tolerance in each coordinate alone (an
  // end at the plane's origin, as the tension end of plain concrete, needs no finer one);
  // the interior point itself when the search fails (it leaves nothing in the error
  // record), which no end can lose to. The search starts near the distance `attendu`
  // (scaled as `rayon`), where a point found nearby puts the boundary, so that it brackets
  // the boundary within a few hundredths of that distance; from the centre when it fails
  // from there.
  point_xy frontiere(double t, double attendu) const {
    const point_xy u{etendue[0] * std::cos(t), etendue[1] * std::sin(t)};
    const point_xy tolerance{precision_extremite * etendue[0], precision_extremite * etendue[1]};
    const int nb_messages = zn8_err_nbre_messages();
    point_xy q{};
    zn8_statut ier{0, 0};
    bool trouve = attendu > 0.0 && dgi_chercher_point(plan, dgi_plus(centre, u, 0.97 * attendu),
                                                      {0.01 * attendu * u[0], 0.01 * attendu * u[1]},
                                                      tolerance, q, ier, nullptr, false);
    if (!trouve)
      trouve =
          dgi_chercher_point(plan, centre, {0.1 * u[0], 0.1 * u[1]}, tolerance, q, ier, nullptr, false);
    zn8_noyau().err.glob_nbre_messages = nb_messages;
    return trouve ? q : centre;
  }
};

// The point of greatest `valeur` among `meilleur` and the boundary points along the angles
// between a and b, by a golden-section search on the angle (the boundary about an end rises
// to it from either side).
template <class Valeur>
point_xy loc_maximum_section_doree(const loc_rayons& rayons, double a, double b, point_xy meilleur,
                                   const Valeur& valeur) {
  constexpr double or_ = 0.6180339887498949;
  double t1 = b - or_ * (b - a), t2 = a + or_ * (b - a);
  point_xy q1 = rayons.frontiere(t1, rayons.rayon(meilleur)),
           q2 = rayons.frontiere(t2, rayons.rayon(meilleur));
  for (const point_xy& q : {q1, q2})
    if (valeur(q) > valeur(meilleur)) meilleur = q;
  for (int iteration = 0; iteration < 40 && b - a > precision_angle_extremite; ++iteration) {
    if (valeur(q1) >= valeur(q2)) {
      b = t2;
      t2 = t1;
      q2 = q1;
      t1 = b - or_ * (b - a);
      q1 = rayons.frontiere(t1, rayons.rayon(meilleur));
      if (valeur(q1) > valeur(meilleur)) meilleur = q1;
    } else {
      a = t1;
      t1 = t2;
      q1 = q2;
      t2 = a + or_ * (b - a);
      q2 = rayons.frontiere(t2, rayons.rayon(meilleur));
      if (valeur(q2) > valeur(meilleur)) meilleur = q2;
    }
  }
  return meilleur;
}

// The crossing of the edge from `a` to `b` produced beyond `b` and of the edge from `d` to
// `c` produced beyond `c`; none when they do not meet ahead of both.
std::optional<point_xy> loc_croisement(const point_xy& a, const point_xy& b, const point_xy& c,
                                       const point_xy& d) {
  const point_xy u{b[0] - a[0], b[1] - a[1]}, v{c[0] - d[0], c[1] - d[1]};
  const point_xy w{c[0] - b[0], c[1] - b[1]};
  // b + s u = c + r v
  const double det = u[0] * (-v[1]) - u[1] * (-v[0]);
  if (det == 0.0) return std::nullopt;
  const double s = (w[0] * (-v[1]) - w[1] * (-v[0])) / det;
  const double r = (u[0] * w[1] - u[1] * w[0]) / det;
  if (!(s >= 0.0 && r >= 0.0)) return std::nullopt;
  return dgi_plus(b, u, s);
}

}  // namespace

// Seeks each end of the domain along N on the boundary, and puts it in place of the point
// farthest along N when it lies farther than both that point's search could leave it short
// (a thousandth of the points' range in each coordinate and of the point's distance from
// the plane's origin, as the following points are found) and `ecart_extremite_admis` of
// the point's N. Nothing when N is fixed in the plane. The end found lies on a ray between
// the point's two neighbours, so the points stay in angular order around `centre`.
void dgi_chercher_extremites_n(const dgi_plan& plan, const point_xy& centre,
                               std::vector<point_xy>& points) {
  const point_xy gradient{plan.col_x[0], plan.col_y[0]};  // N along each coordinate
  if (gradient[0] == 0.0 && gradient[1] == 0.0) return;
  const std::size_t m = points.size();
  point_xy bas = points[0], haut = points[0];
  for (const point_xy& p : points)
    for (int i = 0; i < 2; ++i) {
      bas[i] = std::min(bas[i], p[i]);
      haut[i] = std::max(haut[i], p[i]);
    }
  const loc_rayons rayons{plan, centre, {haut[0] - bas[0], haut[1] - bas[1]}};
  if (!(rayons.etendue[0] > 0.0 && rayons.etendue[1] > 0.0)) return;
  // The point `d` places after point k (before it when d < 0), around the polygon.
  const auto point = [&](std::size_t k, std::ptrdiff_t d) -> const point_xy& {
    return points[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k + m) + d) % m];
  };
  for (const double sens : {1.0, -1.0}) {
    const auto valeur = [&](const point_xy& q) {
      return sens * (gradient[0] * q[0] + gradient[1] * q[1]);
    };
    std::size_t j = 0;
    for (std::size_t k = 1; k < m; ++k)
      if (valeur(points[k]) > valeur(points[j])) j = k;
    const point_xy& pj = points[j];
    // What the point's search may leave it short by: in each coordinate, and at most.
    const double tolerance_n =
        0.001 * (std::abs(gradient[0]) * rayons.etendue[0] + std::abs(gradient[1]) * rayons.etendue[1]);
    const double resolution =
        std::min(tolerance_n, 0.001 * std::hypot(pj[0], pj[1]) * std::hypot(gradient[0], gradient[1]));
    const double n_j = plan.col_0[0] + gradient[0] * pj[0] + gradient[1] * pj[1];
    const double seuil = std::max(resolution, ecart_extremite_admis * std::abs(n_j));
    point_xy meilleur = pj;
    // The gap before the point (from its previous neighbour) and the one after it.
    for (const std::ptrdiff_t debut : {std::ptrdiff_t{-1}, std::ptrdiff_t{0}}) {
      const point_xy &a = point(j, debut), &b = point(j, debut + 1);
      // The bound is drawn from points that may lie inside the boundary by their search's
      // tolerance, so it may fall short by about as much.
      const std::optional<point_xy> x = loc_croisement(point(j, debut - 1), a, b, point(j, debut + 2));
      if (x && valeur(*x) <= valeur(pj) + seuil - tolerance_n) continue;
      double ta = rayons.angle(a), tb = rayons.angle(b);
      if (tb <= ta) tb += 2.0 * std::numbers::pi;  // counter-clockwise across the cut of the angle
      // One solve first, on the ray towards the crossing (the tip itself where the sides
      // are straight) or through the middle of the gap, where that ray passes the point by
      // nine tenths of the threshold: the bound may promise what the boundary does not hold
      // (a corner at the plane's origin), and the search goes on only where the section
      // carries that effort.
      double t = x ? rayons.angle(*x) : ta;
      if (t <= ta) t += 2.0 * std::numbers::pi;
      if (!(t > ta && t < tb)) t = (ta + tb) / 2.0;
      const point_xy u{rayons.etendue[0] * std::cos(t), rayons.etendue[1] * std::sin(t)};
      const double pente = valeur(dgi_plus(centre, u)) - valeur(centre);
      if (!(pente > 0.0)) continue;
      const double s = (valeur(pj) + 0.9 * seuil - valeur(centre)) / pente;
      if (!dgi_est_interieur(plan, dgi_plus(centre, u, s))) continue;
      meilleur = loc_maximum_section_doree(rayons, ta, tb, meilleur, valeur);
    }
    if (valeur(meilleur) > valeur(pj) + seuil) points[j] = meilleur;
  }
}
