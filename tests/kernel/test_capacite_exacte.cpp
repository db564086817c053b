// The exact capacity solver of the tests checked on its own: against hand calculations of a
// rectangle and against dense scans of the directions of the strain gradient on an I turned in
// its frame, near its greatest normal force and at that force's edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "support/capacite_exacte.h"

namespace capacite_exacte_test {

constexpr double pi_oracle = std::numbers::pi;

// The rectangle 0.30 m wide and 0.50 m high about its centroid, C30 (fcd 20 MPa), with two
// bars of 20 mm 0.05 m from each face (fyd 434.8 MPa).
oracle_section rectangle_c30() {
  const double a = pi_oracle * 0.01 * 0.01;
  return oracle_section({{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}},
                        {{-0.1, -0.2, a}, {0.1, -0.2, a}, {-0.1, 0.2, a}, {0.1, 0.2, a}},
                        oracle_beton::ec2(30.0), oracle_acier{});
}

// By hand, the greatest My: the top fibre at eps_cu2 over a depth x of compression, the
// parabola-rectangle block alpha b x fcd at beta x from the top (alpha = 1 - r / 3, beta =
// 1 - (1/2 - r^2 / 12) / alpha, r = eps_c2 / eps_cu2); the top bars yield from x = 0.1318 m on,
// the bottom ones until x = 0.2776 m (the balanced point), then their stress is Es eps_cu2
// (0.45 - x) / x. M(x) about the centroid, greatest over x by ternary search of that formula:
// it rises up to the balanced point and falls beyond it, where the bottom bars' force drops
// faster than the concrete's lever arm grows.
TEST(capacite_exacte, greatest_moment_of_a_rectangle_is_the_hand_calculation) {
  const double fcd = 20.0, fyd = 500.0 / 1.15, es = 200000.0, as = 2.0 * pi_oracle * 0.01 * 0.01;
  const double r = 0.002 / 0.0035, alpha = 1.0 - r / 3.0, beta = 1.0 - (0.5 - r * r / 12.0) / alpha;
  const auto efforts = [&](double x) {
    const double sigma_bas = std::min(fyd, es * 0.0035 * (0.45 - x) / x);
    const double beton = alpha * 0.30 * x * fcd;
    return std::array<double, 2>{beton + as * fyd - as * sigma_bas,
                                 beton * (0.25 - beta * x) + as * fyd * 0.2 + as * sigma_bas * 0.2};
  };
  double a = 0.1318, b = 0.5;
  for (int i = 0; i < 200; ++i) {
    const double c = a + (b - a) / 3.0, d = b - (b - a) / 3.0;
    (efforts(c)[1] < efforts(d)[1] ? a : b) = efforts(c)[1] < efforts(d)[1] ? c : d;
  }
  const std::array<double, 2> main = efforts((a + b) / 2.0);

  const oracle_section s = rectangle_c30();
  const oracle_section::extreme_composante plus = s.extreme({0.0, 1.0, 0.0}, true);
  EXPECT_NEAR(plus.valeur, main[1], 1e-7);
  // The moment is flat about its greatest: its N is known far less closely.
  EXPECT_NEAR(plus.n, main[0], 0.01);
  // Symmetric: the least My is its opposite, and so is Mz about the other axis.
  EXPECT_NEAR(s.extreme({0.0, 1.0, 0.0}, false).valeur, -main[1], 1e-7);
  // The ends: every bar at fyd with all the concrete at fcd, and every bar at -fyd alone.
  EXPECT_NEAR(s.n_max(), 0.15 * fcd + 2.0 * as * fyd, 1e-12);
  EXPECT_NEAR(s.n_min(), -2.0 * as * fyd, 1e-12);
}

// The I of C84 with eight bars of 40 mm in its bottom flange (fyd 600 / 1.15 MPa), given in
// a frame turned 28 degrees about (0.0077126, 0.0691622): its sides lie askew on the axes, so
// that each direction of the strain gradient sums the uniform state at an end in its own
// order of roundings.
std::array<double, 2> dans_cadre_i(double y, double z, double degres) {
  const double y0 = 0.0077126, z0 = 0.0691622, t = degres * pi_oracle / 180.0;
  return {(y - y0) * std::cos(t) + (z - z0) * std::sin(t),
          -(y - y0) * std::sin(t) + (z - z0) * std::cos(t)};
}

std::vector<std::array<double, 2>> contour_i(double degres = 28.0) {
  std::vector<std::array<double, 2>> c;
  for (const auto& [y, z] : std::vector<std::array<double, 2>>{{-0.478716346, -0.391922445},
                                                               {0.478716346, -0.391922445},
                                                               {0.478716346, -0.183842635},
                                                               {0.095828886, -0.183842635},
                                                               {0.095828886, 0.511475621},
                                                               {0.234102304, 0.511475621},
                                                               {0.234102304, 0.642918492},
                                                               {-0.234102304, 0.642918492},
                                                               {-0.234102304, 0.511475621},
                                                               {-0.095828886, 0.511475621},
                                                               {-0.095828886, -0.183842635},
                                                               {-0.478716346, -0.183842635}})
    c.push_back(dans_cadre_i(y, z, degres));
  return c;
}

std::vector<oracle_barre> barres_i(double degres = 28.0) {
  std::vector<oracle_barre> barres;
  for (int i = 0; i < 8; ++i) {
    const auto [y, z] = dans_cadre_i(-0.428716346 + i * 0.857432692 / 7, -0.331416827, degres);
    barres.push_back({y, z, pi_oracle * 0.02 * 0.02});
  }
  return barres;
}

oracle_section i_tourne(double degres = 28.0) {
  oracle_acier acier;
  acier.fyd = 600.0 / 1.15;
  return oracle_section(contour_i(degres), barres_i(degres), oracle_beton::ec2(84.0), acier);
}

// Near the greatest N the extremes of a moment over the directions have spikes on the
// directions where the most compressed corner changes, narrower than the step of 48
// directions: in the frame turned 28 degrees, 0.0137 MN short of the greatest N, the greatest
// Mz's spike lies away from the best of 48 directions (a search about that best alone falls
// 5e-5 MN.m short); turned 90 degrees, 0.18 MN short of it, the greatest My's corner falls on
// a direction of the scan itself, a rounding apart. Each extreme of My and Mz lies within the
// error of a scan of 12000 directions (5e-4 rad: at the spikes' slopes, 1e-5 MN.m) and never
// short of it.
TEST(capacite_exacte, extremes_near_the_greatest_force_match_a_dense_scan) {
  for (const auto& [degres, exposant] : {std::pair{28.0, -3.375}, std::pair{90.0, -2.25}}) {
    SCOPED_TRACE(degres);
    const oracle_section s = i_tourne(degres);
    const double n = s.n_max() - (s.n_max() - s.n_min()) * std::pow(10.0, exposant);
    const auto dense = s.moments_ultimes(n, 12000);
    ASSERT_TRUE(dense.has_value());
    for (const std::array<double, 2> g : {std::array<double, 2>{1.0, 0.0}, {0.0, 1.0}}) {
      SCOPED_TRACE(g[0] == 1.0 ? "My" : "Mz");
      double bas = INFINITY, haut = -INFINITY;
      for (const auto& m : *dense) {
        bas = std::min(bas, g[0] * m[0] + g[1] * m[1]);
        haut = std::max(haut, g[0] * m[0] + g[1] * m[1]);
      }
      const auto e = s.etendue_moments(n, g[0], g[1]);
      ASSERT_TRUE(e.has_value());
      EXPECT_LE((*e)[0], bas + 1e-9);
      EXPECT_GE((*e)[0], bas - 2e-5);
      EXPECT_GE((*e)[1], haut - 1e-9);
      EXPECT_LE((*e)[1], haut + 2e-5);
    }
  }
}

// The uniform states of the ends by hand: the concrete's area and first moments by the
// shoelace formula, all of it at fcd with every bar at eps_cu2 (greatest N), every bar at -fyd
// alone (least N). On both sides of each end: within its roundings (up to 4e-14 of the
// force) the extremes of any moment are the uniform state's, whatever the direction; beyond
// it by 1e-9 nothing is carried.
TEST(capacite_exacte, at_the_extreme_forces_the_moments_are_the_uniform_states) {
  const oracle_section s = i_tourne();
  const oracle_beton beton = oracle_beton::ec2(84.0);
  // At eps_cu2 = 2.6045e-3 the bars stay short of their yield strain (fyd / Es = 2.6087e-3).
  const double fyd = 600.0 / 1.15, sigma_haut = std::min(fyd, 200000.0 * beton.eps_cu2);
  double aire = 0.0, sy = 0.0, sz = 0.0;  // area, integrals of y and of z
  const std::vector<std::array<double, 2>> poly = contour_i();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const auto& p = poly[i];
    const auto& q = poly[(i + 1) % poly.size()];
    const double x = p[0] * q[1] - q[0] * p[1];
    aire += x / 2.0;
    sy += (p[0] + q[0]) * x / 6.0;
    sz += (p[1] + q[1]) * x / 6.0;
  }
  double as = 0.0, as_y = 0.0, as_z = 0.0;
  for (const oracle_barre& barre : barres_i()) {
    as += barre.aire;
    as_y += barre.aire * barre.y;
    as_z += barre.aire * barre.z;
  }
  struct bout {
    double n, my, mz;
  };
  const bout haut{beton.fcd * aire + sigma_haut * as, beton.fcd * sz + sigma_haut * as_z,
                  -(beton.fcd * sy + sigma_haut * as_y)};
  const bout bas{-fyd * as, -fyd * as_z, fyd * as_y};
  EXPECT_NEAR(s.n_max(), haut.n, 1e-12 * haut.n);
  EXPECT_NEAR(s.n_min(), bas.n, 1e-12 * std::abs(bas.n));
  for (const auto& [extreme, force] : {std::pair{haut, s.n_max()}, std::pair{bas, s.n_min()}}) {
    SCOPED_TRACE(force);
    for (int k = 0; k < 12; ++k) {
      const double a = pi_oracle * k / 6.0, g1 = std::cos(a), g2 = std::sin(a);
      const double attendu = g1 * extreme.my + g2 * extreme.mz;
      for (const double arrondi : {-40e-15, -1e-15, 0.0, 1e-15, 40e-15}) {
        const auto e = s.etendue_moments(force + arrondi * std::abs(force), g1, g2);
        ASSERT_TRUE(e.has_value()) << arrondi;
        // Within the roundings the state is the end's to 1e-9 of its moments.
        EXPECT_NEAR((*e)[0], attendu, 1e-9) << k << " " << arrondi;
        EXPECT_NEAR((*e)[1], attendu, 1e-9) << k << " " << arrondi;
      }
      const double au_dela = force + (force > 0.0 ? 1e-9 : -1e-9) * std::abs(force);
      EXPECT_FALSE(s.etendue_moments(au_dela, g1, g2).has_value()) << k;
    }
  }
  // The greatest N + 0.01 My is reached at the greatest N itself (the moment's capacity grows
  // by about the section's depth times the loss of N there), the uniform state's: it is found
  // without fault at that edge.
  const oracle_section::extreme_composante e = s.extreme({1.0, 0.01, 0.0}, true);
  EXPECT_NEAR(e.valeur, haut.n + 0.01 * haut.my, 1e-9 * haut.n);
  EXPECT_EQ(e.n, s.n_max());
}

}  // namespace capacite_exacte_test
