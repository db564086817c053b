/*
 * Checks the shape of a closed polygon given as a list of points, the last one joined to the first
 * through indices modulo the size. The crossing and convexity checks both rest on the sign of
 * vectoriel, while the winding number sums angles seen from a centre.
 */
#include "support/polygone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using point = std::array<double, 2>;

// Twice the signed area of the triangle o, a, b, positive when b lies left of the direction o to
// a: (0,0), (1,0), (0,1) gives 1.
double vectoriel(const point& o, const point& a, const point& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// True when the segments [a, b] and [c, d] share a point.
bool se_coupent(const point& a, const point& b, const point& c, const point& d) {
  const double d1 = vectoriel(c, d, a), d2 = vectoriel(c, d, b), d3 = vectoriel(a, b, c),
               d4 = vectoriel(a, b, d);
  // A proper crossing: each segment has its ends strictly on opposite sides of the other.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  const auto sur = [](const point& p, const point& q, const point& r) {  // r on [p, q], collinear
    return std::min(p[0], q[0]) <= r[0] && r[0] <= std::max(p[0], q[0]) &&
           std::min(p[1], q[1]) <= r[1] && r[1] <= std::max(p[1], q[1]);
  };
  // A zero product puts an end on the other segment's line; sur then tells whether it lies within
  // that segment, so mere contact counts as meeting.
  return (d1 == 0 && sur(c, d, a)) || (d2 == 0 && sur(c, d, b)) || (d3 == 0 && sur(a, b, c)) ||
         (d4 == 0 && sur(a, b, d));
}

}  // namespace

int enroulement(const points_plan& points, const point& centre) {
  double angle = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const point& p = points[k];
    const point& q = points[(k + 1) % points.size()];
    // The remainder brings the step into [-pi, pi] where atan2 jumps: from 170 to -170 degrees,
    // -340 becomes 20.
    angle += std::remainder(
        std::atan2(q[1] - centre[1], q[0] - centre[0]) - std::atan2(p[1] - centre[1], p[0] - centre[0]),
        2.0 * std::numbers::pi);
  }
  return static_cast<int>(std::lround(angle / (2.0 * std::numbers::pi)));
}

bool polygone_simple(const points_plan& points) {
  const std::size_t m = points.size();
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j) {
      if (j == i + 1 || (i == 0 && j == m - 1)) continue;  // consecutive edges
      if (se_coupent(points[i], points[(i + 1) % m], points[j], points[(j + 1) % m])) return false;
    }
  return true;
}

double ecart_convexite(const points_plan& points) {
  const std::size_t m = points.size();
  double ex[2] = {points[0][0], points[0][0]}, ey[2] = {points[0][1], points[0][1]};
  for (const point& p : points) {
    ex[0] = std::min(ex[0], p[0]);
    ex[1] = std::max(ex[1], p[0]);
    ey[0] = std::min(ey[0], p[1]);
    ey[1] = std::max(ey[1], p[1]);
  }
  // Both ranges must be nonzero. No shift is needed, since only differences of points are used
  // afterwards.
  const auto reduit = [&](const point& p) {
    return point{p[0] / (ex[1] - ex[0]), p[1] / (ey[1] - ey[0])};
  };
  double ecart = 0.0;
  for (std::size_t k = 0; k < m; ++k) {
    const point a = reduit(points[(k + m - 1) % m]), p = reduit(points[k]),
                b = reduit(points[(k + 1) % m]);
    const double corde = std::hypot(b[0] - a[0], b[1] - a[1]);
    // Signed distance of p from the chord a to b, positive on its left, the inner side when
    // counter-clockwise: a (0,0), b (1,0), p (0.5,0.1) gives 0.1.
    if (corde > 0.0) ecart = std::max(ecart, vectoriel(a, b, p) / corde);
  }
  return ecart;
}

std::array<double, 2> centre_polygone(const points_plan& points) {
  std::array<double, 2> centre{0.0, 0.0};
  const double n = static_cast<double>(points.size());
  for (const auto& p : points)
    for (int i = 0; i < 2; ++i) centre[i] += p[i] / n;
  return centre;
}
