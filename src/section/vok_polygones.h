#pragma once
// Plane predicates on the closed outlines of contours and holes: whether an outline
// crosses itself, and whether the insides of two contours share a part.
//
// An outline is its vertices in order, (y, z) in metres; the side i runs from vertex i
// to vertex i + 1, and the last side back to the first vertex. The kernel integrates a
// zone over its outline by Green's theorem, which gives the area and the moments only
// for a simple outline (sides that meet only at the vertex two consecutive sides share).
//
// Both predicates decide with a tolerance relative to the extent of the outlines (1e-9
// of it): a vertex that lies that close to a side touches it. They work on coordinates
// taken from a vertex of the outlines, so a section far from the frame's origin is
// judged as the same section near it.

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// A vertex of an outline: y, then z (m).
using vok_sommet = std::array<double, 2>;

/// Two sides of an outline, by their 0-based index (`cote_1` < `cote_2`).
struct vok_cotes_croises {
  int cote_1 = 0;
  int cote_2 = 0;
};

/// The first pair of sides of the outline `sommets` that cross or touch, two
/// consecutive sides counting only when the second folds back along the first (a vertex
/// repeated at once is one vertex); none for a simple outline, for fewer than three
/// vertices or for a vertex whose coordinates are not finite.
std::optional<vok_cotes_croises> vok_croisement_cotes(std::span<const vok_sommet> sommets);

/// The inside of a contour: its outline less its holes, each a simple counterclockwise
/// outline.
struct vok_domaine {
  std::vector<vok_sommet> contour = {};
  std::vector<std::vector<vok_sommet>> evidements = {};
};

/// The pairs (i, j), i < j in order, of `domaines` whose insides have points in common:
/// one lies partly or wholly over the other's matter, or they run along a common stretch
/// on the same side of it. Insides that only touch (a common side run in opposite
/// directions, a vertex on the other's side, one lying in the other's hole) have none;
/// nor has an inside whose outline has fewer than three vertices or a vertex not finite.
std::vector<std::pair<int, int>> vok_domaines_qui_se_recouvrent(std::span<const vok_domaine> domaines);

/// The index of the first of `points` that lies outside the outline `contour` farther
/// than `tolerance` (m) from it; none when every point is inside or within the tolerance
/// of a side, or when the outline has fewer than three vertices.
std::optional<int> vok_premier_point_exterieur(std::span<const vok_sommet> contour,
                                               std::span<const vok_sommet> points, double tolerance);
