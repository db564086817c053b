#include "domain/vok_grille_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

struct point_essai {
  int numero;
  double y, z;
};

// The positions (from 1) of the points of `points` that the duplicate checks would report
// for a new point: same number, or closer than 0.001 m held in single precision.
std::vector<int> doublons(const std::vector<point_essai>& points, const point_essai& nouveau) {
  std::vector<int> r;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].numero == nouveau.numero ||
        std::hypot(points[i].y - nouveau.y, points[i].z - nouveau.z) < double(0.001f))
      r.push_back(static_cast<int>(i) + 1);
  return r;
}

TEST(vok_grille_points_test, every_duplicate_is_a_candidate_even_of_points_moved_since_recorded) {
  // Dense clouds around a few places, at the scale of the 1 mm test and of the 2.5 mm
  // cells, across cell borders and the origin; some points move by up to 1 mm after they
  // were recorded (as the symmetry puts a point onto its axis). A brute-force scan says
  // which points are duplicates; each must be among the candidates.
  std::mt19937 alea(12345);
  std::uniform_real_distribution<double> pres(-0.004, 0.004);
  std::uniform_real_distribution<double> deplacement(-0.0007, 0.0007);
  std::uniform_int_distribution<int> numero(1, 400);
  const double centres[][2] = {{0.0, 0.0}, {0.0025, -0.0025}, {1.2345, -0.75}, {-3.0, 2.5}};
  for (const auto& centre : centres) {
    vok_grille_points grille;
    std::vector<point_essai> points;
    for (int k = 0; k < 300; ++k) {
      const point_essai nouveau = {numero(alea), centre[0] + pres(alea), centre[1] + pres(alea)};
      std::vector<int> candidats;
      ASSERT_TRUE(grille.candidats(nouveau.numero, nouveau.y, nouveau.z, candidats));
      EXPECT_TRUE(std::is_sorted(candidats.begin(), candidats.end()));
      EXPECT_EQ(std::adjacent_find(candidats.begin(), candidats.end()), candidats.end());
      for (const int i : doublons(points, nouveau))
        EXPECT_TRUE(std::binary_search(candidats.begin(), candidats.end(), i))
            << "point " << i << " of " << points.size();
      EXPECT_EQ(grille.peut_exister(nouveau.numero, nouveau.y, nouveau.z), !candidats.empty());
      grille.noter(static_cast<int>(points.size()) + 1, nouveau.numero, nouveau.y, nouveau.z);
      points.push_back(nouveau);
      if (k % 3 == 0) {  // moved after it was recorded, as the grid's owner allows
        points.back().y += deplacement(alea);
        points.back().z += deplacement(alea);
      }
    }
    EXPECT_EQ(grille.nombre(), 300);
  }
}

TEST(vok_grille_points_test, far_points_are_no_candidates_and_numbers_are_found_anywhere) {
  vok_grille_points grille;
  grille.noter(1, 7, 0.0, 0.0);
  grille.noter(2, 8, 0.00126, 0.0);  // 1.26 mm away: in reach, not a duplicate
  grille.noter(3, 9, 0.0, 0.003);    // 3 mm away: out of reach
  std::vector<int> candidats;
  ASSERT_TRUE(grille.candidats(10, 0.0, 0.0, candidats));
  EXPECT_EQ(candidats, (std::vector<int>{1, 2}));
  candidats.clear();
  ASSERT_TRUE(grille.candidats(9, 5.0, 5.0, candidats));
  EXPECT_EQ(candidats, (std::vector<int>{3})) << "the number alone, far from its place";
  EXPECT_FALSE(grille.peut_exister(11, 0.0, -0.0026));
  EXPECT_TRUE(grille.peut_exister(11, 0.0, -0.0024));
  grille.vider();
  EXPECT_EQ(grille.nombre(), 0);
  EXPECT_FALSE(grille.peut_exister(7, 0.0, 0.0));
}

TEST(vok_grille_points_test, points_far_out_or_not_finite_leave_the_grid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  vok_grille_points grille;
  // 2^32 cells of 2.5 mm away (10 737 km), a point's cell key folds onto the origin's: the
  // recorded place tells them apart.
  grille.noter(3, 3, 0.0, 0.0);
  std::vector<int> loin;
  ASSERT_TRUE(grille.candidats(4, 4294967296.0 * 0.0025, 0.0, loin));
  EXPECT_TRUE(loin.empty());
  grille.vider();
  grille.noter(1, 1, 0.0, 0.0);
  std::vector<int> candidats;
  // A new point beyond the grid, or not finite: every point must be looked at.
  EXPECT_FALSE(grille.candidats(2, 2.0e9, 0.0, candidats));
  EXPECT_FALSE(grille.candidats(2, nan, 0.0, candidats));
  EXPECT_TRUE(candidats.empty());
  EXPECT_TRUE(grille.peut_exister(2, 0.0, -3.0e9));
  // A point recorded beyond the grid is a candidate of every new point.
  grille.noter(2, 2, 5.0e9, 0.0);
  ASSERT_TRUE(grille.candidats(3, 10.0, 10.0, candidats));
  EXPECT_EQ(candidats, (std::vector<int>{2}));
}

}  // namespace
