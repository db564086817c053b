// The look at a grid of strain planes that decides whether a slice of the domain is one convex
// piece, drawn from an interior point without tracing its curves: grids of values given by
// hand or by a function over a sphere, where the answer is known.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using point_xy = std::array<double, 2>;

// A patch of `lignes` directions by as many places as each row of `valeurs` holds, given row
// by row (direction i, place j); each node's point in the plane is (i, j).
struct piece_tranche {
  std::size_t nt = 0, ns = 0;
  std::vector<double> v;
  std::vector<point_xy> xy;
};

piece_tranche piece_de(const std::vector<std::vector<double>>& valeurs) {
  piece_tranche p;
  p.nt = valeurs.size();
  p.ns = valeurs.front().size();
  for (std::size_t i = 0; i < p.nt; ++i)
    for (std::size_t j = 0; j < p.ns; ++j) {
      p.v.push_back(valeurs[i][j]);
      p.xy.push_back({static_cast<double>(i), static_cast<double>(j)});
    }
  return p;
}

struct cas_bosse {
  std::string nom;
  std::vector<std::vector<double>> valeurs;
  double marge;
  bool une_piece;  ///< one crest and no hole
};

void PrintTo(const cas_bosse& c, std::ostream* os) { *os << c.nom; }

class tranche_bosse_test : public testing::TestWithParam<cas_bosse> {};

// Over a patch whose surroundings lie below the level: one crest above it, or two joined well
// above it, is one piece; two crests parted or joined within the margin of the level, a crest
// whose top lies below the level by less than the margin, a ring around a dip below the level
// (a hole) or a level that crosses the patch's border are not.
TEST_P(tranche_bosse_test, a_patch_with_one_crest_is_one_piece) {
  const cas_bosse& c = GetParam();
  const piece_tranche p = piece_de(c.valeurs);
  EXPECT_EQ(dgi_tranche_une_crete(p.nt, p.ns, false, p.v, c.marge) &&
                dgi_tranche_sans_trou(p.nt, p.ns, false, p.v, c.marge),
            c.une_piece);
}

constexpr double o = -1.0;  // well below the level

INSTANTIATE_TEST_SUITE_P(
    grilles, tranche_bosse_test,
    testing::Values(cas_bosse{"one_crest",
                              {{o, o, o, o, o},
                               {o, .2, .5, .2, o},
                               {o, .5, 1., .5, o},
                               {o, .2, .5, .2, o},
                               {o, o, o, o, o}},
                              0.05,
                              true},
                    cas_bosse{"two_crests_parted",
                              {{o, o, o, o, o},
                               {o, .2, .5, .2, o},
                               {o, .5, 1., .5, o},
                               {o, o, -.5, o, o},
                               {o, .5, .8, .5, o},
                               {o, o, o, o, o}},
                              0.05,
                              false},
                    cas_bosse{"two_crests_joined_above_the_margin",
                              {{o, o, o, o, o},
                               {o, .5, 1., .5, o},
                               {o, .5, .3, .5, o},
                               {o, .6, .9, .6, o},
                               {o, o, o, o, o}},
                              0.05,
                              true},
                    // Joined only within the margin of the level: a gap between the nodes may part them.
                    cas_bosse{"two_crests_joined_within_the_margin",
                              {{o, o, o, o, o},
                               {o, .2, 1., .2, o},
                               {o, .03, .03, .03, o},
                               {o, .2, .9, .2, o},
                               {o, o, o, o, o}},
                              0.05,
                              false},
                    // The second crest's top lies below the level, by less than the margin: a lobe whose
                    // crest passes between the nodes may reach the level.
                    cas_bosse{"second_crest_within_the_margin",
                              {{o, o, o, o, o},
                               {o, .2, .5, .2, o},
                               {o, .5, 1., .5, o},
                               {o, o, -.5, o, o},
                               {o, o, -.02, o, o},
                               {o, o, o, o, o}},
                              0.05,
                              false},
                    cas_bosse{"second_crest_below_the_margin",
                              {{o, o, o, o, o},
                               {o, .2, .5, .2, o},
                               {o, .5, 1., .5, o},
                               {o, o, -.5, o, o},
                               {o, o, -.02, o, o},
                               {o, o, o, o, o}},
                              0.01,
                              true},
                    // A rim rising to one top around a dip below the level: the slice has a hole.
                    cas_bosse{"ring_around_a_dip",
                              {{o, o, o, o, o},
                               {o, .3, .4, .5, o},
                               {o, .2, -.5, .6, o},
                               {o, .1, .05, .7, o},
                               {o, o, o, o, o}},
                              0.05,
                              false},
                    // The same rim around a dip that stays above the level: no hole.
                    cas_bosse{"ring_around_a_dip_above_the_level",
                              {{o, o, o, o, o},
                               {o, .3, .4, .5, o},
                               {o, .2, .1, .6, o},
                               {o, .15, .12, .7, o},
                               {o, o, o, o, o}},
                              0.05,
                              true},
                    cas_bosse{"level_across_the_border",
                              {{o, o, o, o, o},
                               {o, .2, .5, .2, o},
                               {o, .5, 1., .5, .1},
                               {o, .2, .5, .2, o},
                               {o, o, o, o, o}},
                              0.05,
                              false},
                    cas_bosse{"not_a_number", {{o, o, o}, {o, NAN, o}, {o, o, o}}, 0.05, false}),
    [](const testing::TestParamInfo<cas_bosse>& info) { return info.param.nom; });

// A ridge across the cells, its nodes meeting only at their corners: three crests along the
// grid's edges, one across its diagonals.
TEST(tranche_crete_test, a_ridge_across_the_cells_is_one_crest_across_their_corners) {
  const piece_tranche p =
      piece_de({{o, o, o, o, o}, {o, .5, o, o, o}, {o, o, .6, o, o}, {o, o, o, .7, o}, {o, o, o, o, o}});
  EXPECT_FALSE(dgi_tranche_une_crete(p.nt, p.ns, false, p.v, 0.05));
  EXPECT_TRUE(dgi_tranche_une_crete(p.nt, p.ns, false, p.v, 0.05, true));
}

// A square and an L of nodes above the level: the crossings, midway along the edges out of
// them, lie on their hull for the square and a third of the ranges inside it for the L's
// inner corner; one node above the level leaves four crossings, too few to judge.
TEST(tranche_forme_test, an_l_is_not_convex_and_a_square_is) {
  const auto forme = [](const std::vector<std::pair<std::size_t, std::size_t>>& dessus) {
    std::vector<std::vector<double>> valeurs(12, std::vector<double>(12, -1.0));
    for (const auto& [i, j] : dessus) valeurs[i][j] = 1.0;
    const piece_tranche p = piece_de(valeurs);
    return dgi_tranche_forme(p.nt, p.ns, false, p.v, p.xy);
  };
  std::vector<std::pair<std::size_t, std::size_t>> carre, l;
  for (std::size_t i = 2; i <= 9; ++i)
    for (std::size_t j = 2; j <= 9; ++j) {
      carre.push_back({i, j});
      if (i <= 4 || j <= 4) l.push_back({i, j});
    }
  EXPECT_EQ(forme(carre), dgi_forme_tranche::convexe);
  EXPECT_EQ(forme(l), dgi_forme_tranche::non_convexe);
  EXPECT_EQ(forme({{5, 5}}), dgi_forme_tranche::non_resolue);
}

// Around the whole circle of directions: the efforts of the planes are the points p of a unit
// sphere (the domain a ball, whose slices are discs) at the polar angle pi s / 2 from the
// uniform compression, the fixed component p . a; the plane's coordinates are the two others.
// A second ball about another direction makes a second lobe where both reach the level.
class tranche_sphere_test : public testing::Test {
 protected:
  static constexpr std::size_t nt = 24, ns = 25;

  template <class Fonction>
  static void grille(const Fonction& f, double c, std::vector<double>& v, std::vector<point_xy>& xy) {
    v.clear();
    xy.clear();
    for (std::size_t i = 0; i < nt; ++i)
      for (std::size_t j = 0; j < ns; ++j) {
        const double theta = 2.0 * std::numbers::pi * static_cast<double>(i) / nt;
        const double phi = std::numbers::pi * static_cast<double>(j) / (ns - 1);
        const std::array<double, 3> p{std::sin(phi) * std::cos(theta), std::sin(phi) * std::sin(theta),
                                      std::cos(phi)};
        v.push_back(f(p) - c);
        xy.push_back({p[1], p[2]});
      }
  }
};

TEST_F(tranche_sphere_test, a_ball_is_one_convex_piece_and_two_lobes_are_not) {
  std::vector<double> v;
  std::vector<point_xy> xy;
  // The ball about the first axis, at 0.7 of its greatest p_x: a disc.
  grille([](const std::array<double, 3>& p) { return p[0]; }, 0.7, v, xy);
  EXPECT_TRUE(dgi_tranche_une_crete(nt, ns, true, v, 0.1));
  EXPECT_TRUE(dgi_tranche_sans_trou(nt, ns, true, v, 0.1));
  EXPECT_EQ(dgi_tranche_forme(nt, ns, true, v, xy), dgi_forme_tranche::convexe);
  // The greater of two such values about axes 90 degrees apart, at 0.8: two lobes.
  grille([](const std::array<double, 3>& p) { return std::max(p[0], p[1]); }, 0.8, v, xy);
  EXPECT_FALSE(dgi_tranche_une_crete(nt, ns, true, v, 0.1));
  EXPECT_FALSE(dgi_tranche_une_crete(nt, ns, true, v, 0.1, true));
  // About axes 40 degrees apart the caps overlap in one piece: its two crests join well above
  // the level, but its waist, a tenth of the caps' radius deep, leaves crossings inside their
  // hull.
  const double a = 40.0 * std::numbers::pi / 180.0;
  grille(
      [a](const std::array<double, 3>& p) {
        return std::max(p[0], std::cos(a) * p[0] + std::sin(a) * p[1]);
      },
      0.8, v, xy);
  EXPECT_TRUE(dgi_tranche_une_crete(nt, ns, true, v, 0.1));
  EXPECT_EQ(dgi_tranche_forme(nt, ns, true, v, xy), dgi_forme_tranche::non_convexe);
  // The least |p_z| about the equator: a band around the sphere parts the caps below it.
  grille([](const std::array<double, 3>& p) { return -std::abs(p[2]) + 0.01 * p[0]; }, -0.2, v, xy);
  EXPECT_FALSE(dgi_tranche_sans_trou(nt, ns, true, v, 0.1));
}

// The patch over the nodes within the margin of the level, a node wider: across the first
// direction where they lie on either side of it, away from the uniform states; refused where
// they reach the row next to a uniform state or more than half the circle.
TEST_F(tranche_sphere_test, the_patch_frames_the_crest) {
  std::vector<double> thetas, places;
  for (std::size_t i = 0; i < nt; ++i)
    thetas.push_back(2.0 * std::numbers::pi * static_cast<double>(i) / nt);
  for (std::size_t j = 0; j < ns; ++j) places.push_back(2.0 * static_cast<double>(j) / (ns - 1));
  std::vector<double> v(nt * ns, -1.0);
  for (const std::size_t i : {nt - 1, std::size_t{0}, std::size_t{1}})
    for (const std::size_t j : {10, 11, 12}) v[i * ns + j] = 0.5;
  std::vector<double> t, s;
  ASSERT_TRUE(dgi_tranche_cadrer(thetas, places, true, v, 0.1, 8, t, s));
  ASSERT_EQ(t.size(), 9u);
  EXPECT_NEAR(t.front(), thetas[nt - 2], 1e-12);
  EXPECT_NEAR(t.back(), thetas[2] + 2.0 * std::numbers::pi, 1e-12);
  EXPECT_NEAR(s.front(), places[9], 1e-12);
  EXPECT_NEAR(s.back(), places[13], 1e-12);
  // Within a patch, the patch is framed within it.
  const std::vector<double> tp{0.0, 1.0, 2.0, 3.0}, sp{0.5, 0.6, 0.7};
  std::vector<double> vp(12, -1.0);
  vp[0 * 3 + 1] = 0.2;
  ASSERT_TRUE(dgi_tranche_cadrer(tp, sp, false, vp, 0.1, 4, t, s));
  EXPECT_DOUBLE_EQ(t.front(), 0.0);
  EXPECT_DOUBLE_EQ(t.back(), 1.0);
  EXPECT_DOUBLE_EQ(s.front(), 0.5);
  EXPECT_DOUBLE_EQ(s.back(), 0.7);
  // Next to the uniform compression, or around more than half the circle.
  std::vector<double> pres_pole(nt * ns, -1.0);
  pres_pole[3 * ns + 1] = 0.5;
  EXPECT_FALSE(dgi_tranche_cadrer(thetas, places, true, pres_pole, 0.1, 8, t, s));
  std::vector<double> large(nt * ns, -1.0);
  for (std::size_t i = 0; i < nt / 2; ++i) large[i * ns + 12] = 0.5;
  EXPECT_FALSE(dgi_tranche_cadrer(thetas, places, true, large, 0.1, 8, t, s));
  // No node within the margin.
  EXPECT_FALSE(
      dgi_tranche_cadrer(thetas, places, true, std::vector<double>(nt * ns, -1.0), 0.1, 8, t, s));
}

// The nodes a climb for a peak narrower than the cells starts from, over a patch of 7 x 7 by
// hand (band 0.1 below the level, values of the climbed side): an isolated top just below the
// level; a plateau, a top deeper than the band, a top not above a neighbour, and a top on a
// ridge that runs into a node above the level through nodes no deeper than twice it give none.
// With the value's side reversed the same grid climbs the dips.
TEST(tranche_pics_test, a_climb_starts_only_where_a_peak_apart_from_the_level_curves_can_be) {
  const auto pics = [](const std::vector<std::vector<double>>& valeurs, double sens = 1.0) {
    const piece_tranche p = piece_de(valeurs);
    return dgi_tranche_pics(p.nt, p.ns, false, p.v, sens, 0.1);
  };
  const std::vector<double> bas(7, -1.0);
  const auto ligne = [](double a, double b, double c) {
    return std::vector<double>{-1.0, -1.0, a, b, c, -1.0, -1.0};
  };
  // An isolated top at (3, 3), 0.02 below the level.
  const std::vector<std::vector<double>> isole{
      bas, bas, ligne(-.5, -.4, -.5), ligne(-.3, -.02, -.4), ligne(-.5, -.4, -.5), bas, bas};
  const auto r = pics(isole);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_DOUBLE_EQ(r[0][0], -0.02);
  EXPECT_EQ(r[0][1], 3.0);
  EXPECT_EQ(r[0][2], 3.0);
  // The same top, its neighbour as high: a plateau.
  EXPECT_TRUE(
      pics({bas, bas, ligne(-.5, -.4, -.5), ligne(-.3, -.02, -.02), ligne(-.5, -.4, -.5), bas, bas})
          .empty());
  // Deeper than the band.
  EXPECT_TRUE(
      pics({bas, bas, ligne(-.5, -.4, -.5), ligne(-.3, -.2, -.4), ligne(-.5, -.4, -.5), bas, bas})
          .empty());
  // On a ridge along the level (-0.03, then -0.035 across a corner) into a node above it.
  EXPECT_TRUE(pics({bas,
                    bas,
                    ligne(-.5, -.4, -.5),
                    ligne(-.3, -.02, -.4),
                    ligne(-.5, -.4, -.03),
                    {-1.0, -1.0, -1.0, -1.0, -1.0, -.035, -1.0},
                    {-1.0, -1.0, -1.0, -1.0, -1.0, .2, -1.0}})
                  .empty());
  // The same ridge dipping deeper than twice the top before the node above the level: apart.
  EXPECT_EQ(pics({bas,
                  bas,
                  ligne(-.5, -.4, -.5),
                  ligne(-.3, -.02, -.4),
                  ligne(-.5, -.4, -.03),
                  {-1.0, -1.0, -1.0, -1.0, -1.0, -.05, -1.0},
                  {-1.0, -1.0, -1.0, -1.0, -1.0, .2, -1.0}})
                .size(),
            1u);
  // Two tops: the nearest the level first.
  const auto deux = pics({bas, ligne(-.5, -.05, -.5), bas, bas, ligne(-.5, -.01, -.5), bas, bas});
  ASSERT_EQ(deux.size(), 2u);
  EXPECT_EQ(deux[0][1], 4.0);
  EXPECT_EQ(deux[1][1], 1.0);
  // The dips of the opposite values.
  std::vector<std::vector<double>> creux = isole;
  for (auto& l : creux)
    for (double& x : l) x = -x;
  EXPECT_EQ(pics(creux, -1.0).size(), 1u);
}

}  // namespace
