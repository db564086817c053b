// The walks over the sphere of strain planes along the level of the fixed component: whether
// the corners of a saddle cell lie on one part of their side, and a level curve followed to its
// end along N. Fields given by a formula, where the answer is known by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kernel/zn8_diagramme_interne.h"

namespace {

// The distance from (x, y) to the segment from a to b.
double distance_segment(double x, double y, std::array<double, 2> a, std::array<double, 2> b) {
  const double ux = b[0] - a[0], uy = b[1] - a[1];
  const double t = std::clamp(((x - a[0]) * ux + (y - a[1]) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
  return std::hypot(x - a[0] - t * ux, y - a[1] - t * uy);
}

struct cas_col {
  std::string nom;
  double (*valeur)(double a, double b);  // over the cell [0, 1] x [0, 1]
  bool joints;
};

void PrintTo(const cas_col& c, std::ostream* os) { *os << c.nom; }

class diagramme_col_test : public testing::TestWithParam<cas_col> {};

// The corners (0, 0) and (1, 1) lie above the level, (1, 0) and (0, 1) below, in every field;
// over a grid of 6 by 6 steps the cell's middle alone does not tell whether the first two
// are joined.
TEST_P(diagramme_col_test, the_corners_are_joined_only_by_a_path_of_their_side) {
  const cas_col& c = GetParam();
  const dgi_champ_niveau champ = [&c](double a, double b, std::array<double, 3>& f) {
    f = {0.0, 0.0, 0.0};
    return c.valeur(a, b);
  };
  const std::array<double, 4> coins{c.valeur(0, 0), c.valeur(1, 0), c.valeur(1, 1), c.valeur(0, 1)};
  ASSERT_GE(coins[0], 0.0);
  ASSERT_GE(coins[2], 0.0);
  ASSERT_LT(coins[1], 0.0);
  ASSERT_LT(coins[3], 0.0);
  EXPECT_EQ(dgi_coins_joints(champ, coins, 0.0, 1.0, 0.0, 1.0, 6), c.joints);
}

INSTANTIATE_TEST_SUITE_P(
    champs, diagramme_col_test,
    testing::Values(
        // A plain saddle: the middle's side is the side that crosses.
        cas_col{"saddle_middle_above", [](double a, double b) { return (a - 0.5) * (b - 0.5) + 0.01; },
                true},
        cas_col{"saddle_middle_below", [](double a, double b) { return (a - 0.5) * (b - 0.5) - 0.01; },
                false},
        // Discs of radius 0.3 about the two corners and an island of radius 0.12 about the
        // middle: the middle lies above the level, the corners are parted.
        cas_col{"island_in_the_middle",
                [](double a, double b) {
                  return std::max({0.09 - a * a - b * b, 0.09 - (a - 1) * (a - 1) - (b - 1) * (b - 1),
                                   0.0144 - (a - 0.5) * (a - 0.5) - (b - 0.5) * (b - 0.5)});
                },
                false},
        // A band 0.3 wide from (0, 0) by (0.75, 0.25) to (1, 1): the corners are joined round
        // the middle, which lies 0.316 from the band's line, below the level.
        cas_col{"band_around_the_middle",
                [](double a, double b) {
                  return 0.15 - std::min(distance_segment(a, b, {0, 0}, {0.75, 0.25}),
                                         distance_segment(a, b, {0.75, 0.25}, {1, 1}));
                },
                true}),
    [](const testing::TestParamInfo<cas_col>& info) { return info.param.nom; });

// A finger of the level 50 times longer than wide: the ellipse ((theta - 1) / 0.5)^2 +
// ((s - 1) / 0.01)^2 = 1, N = theta + s. Along it N is greatest (least) at
// theta - 1 = s - 1 = +-r with r = a^2 / sqrt(a^2 + b^2) and b^2 / sqrt(a^2 + b^2), where
// N = 2 +- sqrt(a^2 + b^2): the finger's tips, which a grid of cells wider than 0.01 along s
// never shows.
struct cas_doigt {
  std::string nom;
  double sens_n;
};

void PrintTo(const cas_doigt& c, std::ostream* os) { *os << c.nom; }

class diagramme_suivi_test : public testing::TestWithParam<cas_doigt> {};

TEST_P(diagramme_suivi_test, a_narrow_finger_is_followed_to_its_tip) {
  constexpr double a = 0.5, b = 0.01;
  const double sens_n = GetParam().sens_n;
  const dgi_champ_niveau champ = [](double theta, double s, std::array<double, 3>& f) {
    f = {theta + s, 0.0, 0.0};
    return 1.0 - (theta - 1.0) * (theta - 1.0) / (a * a) - (s - 1.0) * (s - 1.0) / (b * b);
  };
  const double t0 = 1.2, s0 = 1.0 + b * std::sqrt(1.0 - 0.4 * 0.4);
  const double seuil = 1e-5;
  const std::vector<dgi_place_niveau> chemin =
      dgi_suivre_niveau(champ, 1e-12, {t0, s0, {t0 + s0, 0, 0}}, sens_n, 0.05, seuil, 80);
  ASSERT_FALSE(chemin.empty());
  std::array<double, 3> f{};
  double n = t0 + s0;
  for (const dgi_place_niveau& p : chemin) {
    EXPECT_NEAR(champ(p.theta, p.s, f), 0.0, 1e-9) << "off the level at " << p.theta << ", " << p.s;
    EXPECT_GT(sens_n * (p.f[0] - n), 0.0) << "N does not grow at " << p.theta;
    n = p.f[0];
  }
  // Within a thousandth of the finger's length (1 along N) of its tip.
  EXPECT_NEAR(chemin.back().f[0], 2.0 + sens_n * std::hypot(a, b), 1e-3);
  // Started at its tip, the walk stays there.
  const dgi_place_niveau& bout = chemin.back();
  const std::vector<dgi_place_niveau> de_bout =
      dgi_suivre_niveau(champ, 1e-12, bout, sens_n, 0.05, seuil, 80);
  if (!de_bout.empty()) {
    EXPECT_NEAR(de_bout.back().f[0], bout.f[0], 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(ends, diagramme_suivi_test,
                         testing::Values(cas_doigt{"greatest_n", 1.0}, cas_doigt{"least_n", -1.0}),
                         [](const testing::TestParamInfo<cas_doigt>& info) { return info.param.nom; });

}  // namespace
