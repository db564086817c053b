// Outlines that cross themselves, and pairs of outlines that overlap: the shapes an
// engineer draws (with points along straight sides, re-entrant corners, thin slits) pass,
// and every kind of contact between sides is found, near the origin and 10 km from it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "section/vok_polygones.h"

namespace {

using contour = std::vector<vok_sommet>;

// The outline moved by (dy, dz).
contour deplace(contour c, double dy, double dz) {
  for (vok_sommet& s : c) s = {s[0] + dy, s[1] + dz};
  return c;
}

// The offsets every case is tried at: the origin and 10 km away in both directions.
const std::vector<std::pair<double, double>> decalages = {{0, 0}, {10000, -10000}};

struct cas_croisement {
  std::string nom;
  contour sommets;
  std::optional<std::pair<int, int>> attendu;  // the first pair of sides that meet
};

TEST(vok_polygones, the_first_pair_of_sides_that_cross_or_touch_is_found) {
  const cas_croisement table[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, std::nullopt},
      {"points along a side", {{0, 0}, {0.25, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, std::nullopt},
      {"re-entrant corner (L)", {{0, 0}, {1, 0}, {1, 0.2}, {0.2, 0.2}, {0.2, 1}, {0, 1}}, std::nullopt},
      {"slit of 1 mm",
       {{0, 0}, {1, 0}, {1, 1}, {0.5005, 1}, {0.5005, 0.1}, {0.4995, 0.1}, {0.4995, 1}, {0, 1}},
       std::nullopt},
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, std::nullopt},
      // A vertex given twice in a row, or the first given again at the end, is one vertex.
      {"repeated vertex", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, std::nullopt},
      {"closed by the first vertex", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, std::nullopt},
      // Sides 1 and 3 cross at (2/3, 4/3).
      {"bow tie", {{0, 0}, {2, 0}, {0, 2}, {1, 2}}, std::pair(1, 3)},
      // The same with its second vertex repeated: the sides keep their numbers.
      {"bow tie, a vertex repeated", {{0, 0}, {2, 0}, {2, 0}, {0, 2}, {1, 2}}, std::pair(2, 4)},
      // Side 1 runs back along side 0.
      {"spike", {{0, 0}, {1, 0}, {0.5, 0}, {0.5, 1}}, std::pair(0, 1)},
      // The last side and the first are consecutive: side 0 runs back along side 3.
      {"spike over the closing vertex", {{1, 0}, {0.5, 0}, {0.5, 1}, {0, 0}}, std::pair(0, 3)},
      // Vertex 3 lies on side 0: two triangles pinched at a point.
      {"pinch", {{0, 0}, {2, 0}, {2, 1}, {1, 0}, {0, 1}}, std::pair(0, 2)},
      // Side 4 runs back along the middle of side 0, from the end of side 3.
      {"common stretch",
       {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}},
       std::pair(0, 3)},
      // A half outline completed from the wrong ends: the closing side passes through the
      // axis point ending side 2.
      {"folded half",
       {{0.2, -0.5}, {0.2, 0.5}, {0, 0.5}, {0, -0.5}, {-0.2, 0.5}, {-0.2, -0.5}},
       std::pair(2, 5)},
  };
  for (const cas_croisement& c : table)
    for (const auto& [dy, dz] : decalages) {
      SCOPED_TRACE(c.nom + " at " + std::to_string(dy));
      const std::optional<vok_cotes_croises> obtenu = vok_croisement_cotes(deplace(c.sommets, dy, dz));
      ASSERT_EQ(obtenu.has_value(), c.attendu.has_value());
      if (!obtenu) continue;
      EXPECT_EQ(obtenu->cote_1, c.attendu->first);
      EXPECT_EQ(obtenu->cote_2, c.attendu->second);
    }
}

TEST(vok_polygones, fewer_than_three_vertices_or_an_infinite_one_make_no_outline) {
  EXPECT_FALSE(vok_croisement_cotes(contour{}));
  EXPECT_FALSE(vok_croisement_cotes(contour{{0, 0}, {1, 0}}));
  EXPECT_FALSE(vok_croisement_cotes(contour{{0, 0}, {2, 0}, {0, 2}, {1, 2}, {HUGE_VAL, 1}}));
  EXPECT_FALSE(vok_croisement_cotes(contour{{0, 0}, {2, 0}, {NAN, 2}, {1, 2}}));
  // The square judged against itself, but for a vertex or a hole that is not finite.
  const contour carre = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<vok_domaine> domaines = {{carre},
                                             {contour{{0, 0}, {1, 0}, {1, HUGE_VAL}, {0, 1}}},
                                             {carre, {contour{{0.2, 0.2}, {0.4, 0.2}, {NAN, 0.4}}}},
                                             {carre}};
  EXPECT_EQ(vok_domaines_qui_se_recouvrent(domaines), (std::vector<std::pair<int, int>>{{0, 3}}));
}

// The rectangle [y0, y1] x [z0, z1], counterclockwise.
contour rectangle(double y0, double z0, double y1, double z1) {
  return {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}};
}

struct cas_recouvrement {
  std::string nom;
  vok_domaine a, b;
  bool attendu;
};

// The domain moved by (dy, dz).
vok_domaine deplace(vok_domaine d, double dy, double dz) {
  d.contour = deplace(d.contour, dy, dz);
  for (contour& e : d.evidements) e = deplace(e, dy, dz);
  return d;
}

TEST(vok_polygones, contours_overlap_when_their_matter_shares_a_part) {
  const contour l = {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}};
  // A 3 x 3 square with a 1 x 1 hole in its middle.
  const vok_domaine cadre = {rectangle(0, 0, 3, 3), {rectangle(1, 1, 2, 2)}};
  const cas_recouvrement table[] = {
      {"apart", {rectangle(0, 0, 1, 1)}, {rectangle(2, 0, 3, 1)}, false},
      {"a common side", {rectangle(0, 0, 1, 1)}, {rectangle(1, 0, 2, 1)}, false},
      // A web under a wider flange: part of the flange's lower side is the web's top.
      {"web and flange", {rectangle(-0.1, -0.3, 0.1, 0.2)}, {rectangle(-0.3, 0.2, 0.3, 0.25)}, false},
      {"a common corner", {rectangle(0, 0, 1, 1)}, {rectangle(1, 1, 2, 2)}, false},
      {"a square in the notch of an L", {l}, {rectangle(0.4, 0.4, 1, 1)}, false},
      {"in the hole", cadre, {rectangle(1.2, 1.2, 1.8, 1.8)}, false},
      {"filling the hole", cadre, {rectangle(1, 1, 2, 2)}, false},
      // Two 0.4 x 0.6 rectangles whose common part is 0.2 x 0.6.
      {"side by side, overlapping", {rectangle(0, 0, 0.4, 0.6)}, {rectangle(0.2, 0, 0.6, 0.6)}, true},
      {"the same outline", {rectangle(0, 0, 1, 1)}, {rectangle(0, 0, 1, 1)}, true},
      {"the same outline, one more vertex",
       {rectangle(0, 0, 1, 1)},
       {contour{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}},
       true},
      {"inside, in a corner", {rectangle(0, 0, 0.5, 0.5)}, {rectangle(0, 0, 1, 1)}, true},
      {"wholly inside", {rectangle(0.2, 0.2, 0.4, 0.4)}, {rectangle(0, 0, 1, 1)}, true},
      // A cross: no vertex of either lies inside the other.
      {"a cross", {rectangle(0, 1, 3, 2)}, {rectangle(1, 0, 2, 3)}, true},
      {"an L over a square across its notch", {l}, {rectangle(0.2, 0.2, 1, 1)}, true},
      {"over the hole and the matter round it", cadre, {rectangle(0.8, 0.8, 2.2, 2.2)}, true},
      {"in the matter beside the hole", cadre, {rectangle(0.2, 0.2, 0.8, 0.8)}, true},
      // Two frames, each corner in the other's: their matter meets round (2.2, 2.2).
      {"frame over frame", cadre, {rectangle(1.5, 1.5, 4, 4), {rectangle(2.5, 2.5, 3.5, 3.5)}}, true},
  };
  for (const cas_recouvrement& c : table)
    for (const auto& [dy, dz] : decalages) {
      SCOPED_TRACE(c.nom + " at " + std::to_string(dy));
      const std::vector<std::pair<int, int>> attendu =
          c.attendu ? std::vector<std::pair<int, int>>{{0, 1}} : std::vector<std::pair<int, int>>{};
      const std::vector<vok_domaine> ab = {deplace(c.a, dy, dz), deplace(c.b, dy, dz)};
      EXPECT_EQ(vok_domaines_qui_se_recouvrent(ab), attendu);
      const std::vector<vok_domaine> ba = {ab[1], ab[0]};
      EXPECT_EQ(vok_domaines_qui_se_recouvrent(ba), attendu);
    }
}

TEST(vok_polygones, every_pair_that_overlaps_is_given_in_order) {
  // Squares of side 1 along y at 0, 0.5, 3 and 3.5: the first two and the last two overlap.
  std::vector<vok_domaine> carres;
  for (double y : {0.0, 0.5, 3.0, 3.5}) carres.push_back({rectangle(y, 0, y + 1, 1)});
  EXPECT_EQ(vok_domaines_qui_se_recouvrent(carres), (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}));
  EXPECT_TRUE(vok_domaines_qui_se_recouvrent({}).empty());
}

}  // namespace

// A hole's points against its contour's outline, 1 mm of tolerance: inside, on a side or
// within 1 mm outside it, a point belongs to the contour; farther out it does not.
TEST(vok_polygones, the_first_point_outside_an_outline_beyond_the_tolerance_is_found) {
  const contour poutre = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  const contour l = {{0, 0}, {1, 0}, {1, 0.2}, {0.2, 0.2}, {0.2, 1}, {0, 1}};
  struct cas {
    std::string nom;
    const contour& sommets;
    contour points;
    std::optional<int> attendu;
  };
  const cas table[] = {
      {"hole inside",
       poutre,
       {{-0.05, -0.05}, {0.05, -0.05}, {0.05, 0.05}, {-0.05, 0.05}},
       std::nullopt},
      {"hole beside the contour, at (1, 1)",
       poutre,
       {{0.95, 0.95}, {1.05, 0.95}, {1.05, 1.05}, {0.95, 1.05}},
       0},
      {"one corner out", poutre, {{0, 0}, {0.2, 0}, {0, 0.1}}, 1},
      {"on the outline", poutre, {{-0.15, -0.25}, {0.15, -0.25}, {0, 0.25}}, std::nullopt},
      {"0.9 mm outside", poutre, {{0, 0}, {0.1509, 0}, {0, 0.1}}, std::nullopt},
      {"1.1 mm outside", poutre, {{0, 0}, {0.1511, 0}, {0, 0.1}}, 1},
      // In the notch of an L: inside its box but outside its matter.
      {"in the notch of an L", l, {{0.1, 0.1}, {0.5, 0.5}}, 1},
      {"along the L's inner corner", l, {{0.2, 0.2}, {0.1, 0.9}}, std::nullopt},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    for (const auto& [dy, dz] : decalages)
      EXPECT_EQ(
          vok_premier_point_exterieur(deplace(c.sommets, dy, dz), deplace(c.points, dy, dz), 0.001),
          c.attendu);
  }
  // An outline of two vertices holds nothing, and rejects nothing.
  EXPECT_EQ(vok_premier_point_exterieur(contour{{0, 0}, {1, 0}}, contour{{5, 5}}, 0.001), std::nullopt);
}
