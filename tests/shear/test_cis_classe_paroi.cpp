// The wall's share of the curvilinear sums against a numerical quadrature along the wall.
#include <cmath>
#include <string>
#include <vector>

#include "shear/cisaillement_test.h"

namespace {

using cis_paroi_test = cisaillement_test;

// The six integrals along the straight wall from (y1, z1) to (y2, z2) of the thickness,
// linear from e1 to e2 in the arc length, times 1, z, y, z z, y z and y y, by the
// composite midpoint rule on many intervals (independent of the closed forms).
cis_sommes_curvilignes quadrature(double y1, double z1, double y2, double z2, double e1, double e2) {
  const int n = 20000;
  const double l = std::hypot(y2 - y1, z2 - z1);
  cis_sommes_curvilignes s = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const double u = (i + 0.5) / n;
    const double y = y1 + u * (y2 - y1), z = z1 + u * (z2 - z1);
    const double da = (e1 + u * (e2 - e1)) * l / n;
    const double f[6] = {1.0, z, y, z * z, y * z, y * y};
    for (int k = 0; k < 6; ++k) s[k] += f[k] * da;
  }
  return s;
}

TEST_F(cis_paroi_test, the_sums_of_a_wall_are_the_integrals_along_it) {
  struct cas {
    std::string nom;
    double y1, z1, y2, z2, e1, e2;
  };
  const std::vector<cas> cas_ = {
      {"constant, oblique", -0.3, 0.1, 0.5, 0.7, 0.012, 0.012},
      {"constant, along y", 0.0, 0.2, 0.4, 0.2, 0.02, 0.02},
      {"linear, growing", 0.1, -0.2, -0.4, 0.6, 0.02, 0.05},
      {"linear, falling", 1.0, 2.0, 1.5, 1.2, 0.08, 0.01},
      {"linear, to a point", 0.0, 0.0, 0.3, 0.4, 0.03, 0.0},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    cis_sommes_curvilignes s = {0, 0, 0, 0, 0, 0};
    paroi(1, 1, 2, c.e1, c.e2)
        .cis_cumul_moments_curvilignes(point(1, c.y1, c.z1), point(2, c.y2, c.z2), s);
    const cis_sommes_curvilignes q = quadrature(c.y1, c.z1, c.y2, c.z2, c.e1, c.e2);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(s[k], q[k], 1e-8 * (1.0 + std::abs(q[k]))) << "sum " << k;
  }
}

TEST_F(cis_paroi_test, a_wall_adds_to_the_sums_and_one_of_zero_length_adds_nothing) {
  cis_sommes_curvilignes s = {1, 2, 3, 4, 5, 6};
  paroi(1, 1, 2, 0.01).cis_cumul_moments_curvilignes(point(1, 0.3, 0.3), point(2, 0.3, 0.3), s);
  EXPECT_EQ(s, (cis_sommes_curvilignes{1, 2, 3, 4, 5, 6}));
  // A wall 2 m long along y, 0.01 thick: area 0.02 added to 1, sum of y dA 0.02 x 1 to 3.
  paroi(1, 1, 2, 0.01).cis_cumul_moments_curvilignes(point(1, 0, 0), point(2, 2, 0), s);
  EXPECT_DOUBLE_EQ(s[0], 1.02);
  EXPECT_DOUBLE_EQ(s[2], 3.02);
  EXPECT_DOUBLE_EQ(s[1], 2.0);
}

}  // namespace
