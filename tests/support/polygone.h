#pragma once
// Checks of a polygon drawn as the boundary of a convex domain: the points of an interaction
// diagram, in its plane's two coordinates.

#include <array>
#include <vector>

using points_plan = std::vector<std::array<double, 2>>;

/// The mean of the points: a point inside the polygon when it is convex.
std::array<double, 2> centre_polygone(const points_plan& points);

/// The winding number of the closed polygon about `centre`: 1 for once counter-clockwise.
int enroulement(const points_plan& points, const std::array<double, 2>& centre);

/// True when no two edges of the closed polygon meet, other than consecutive edges at their
/// common point.
bool polygone_simple(const points_plan& points);

/// How far the polygon is from convex: the largest distance by which a point lies inside the
/// chord of its two neighbours (0 for a convex counter-clockwise polygon), with each
/// coordinate divided by the range of the points in it.
double ecart_convexite(const points_plan& points);
