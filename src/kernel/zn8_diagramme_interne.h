#pragma once
// The pieces of the interaction diagram shared by its two files: the plane whose points
// are efforts, the inside test, the boundary search (zn8_diagramme.cpp), and the search
// of the domain's ends along N among the strain planes at the laws' limits
// (zn8_diagramme_extremites.cpp).

#include <array>
#include <optional>
#include <vector>

#include "kernel/zn8_borne_plastique.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_efforts.h"

// The plane as the efforts of its points: F(x, y) = col_0 + x col_x + y col_y, and the bound
// flag handed to every solve. The rows of the plane's matrix give the coordinates of efforts
// (x = lignes[0] . F, y = lignes[1] . F) and its fixed component (ligne_fixee . F = c).
struct dgi_plan {
  std::array<double, 3> col_x{}, col_y{}, col_0{};
  std::array<std::array<double, 3>, 2> lignes{};
  std::array<double, 3> ligne_fixee{};
  double c = 0.0;
  bool bornes = true;
  eff_cle_table cle;  // the section and limit state whose table is built
  // The section's plastic bound, read from the table once it is built.
  std::optional<eff_borne_plastique> borne;
  // The test seam's inside test when one is set.
  dgi_interieur_test impose = nullptr;
};

inline std::array<double, 2> dgi_plus(const std::array<double, 2>& a, const std::array<double, 2>& b,
                                      double f = 1.0) {
  return {a[0] + f * b[0], a[1] + f * b[1]};
}

/// The efforts F(x, y) of the point `p` of the plane.
inline std::array<double, 3> dgi_efforts(const dgi_plan& plan, const std::array<double, 2>& p) {
  std::array<double, 3> f{};
  for (std::size_t i = 0; i < 3; ++i) f[i] = plan.col_0[i] + p[0] * plan.col_x[i] + p[1] * plan.col_y[i];
  return f;
}

/// True when the section balances F(x, y) from the zero deformation within its bounds. A
/// point that a plane of the section's plastic bound shows outside needs no solve: no
/// deformation balances it.
bool dgi_est_interieur(const dgi_plan& plan, const std::array<double, 2>& p);

/// The boundary point between `depart` and the first point of the other kind along
/// `delta_xy`, to `epsilon_xy`: the last point of the bisection found inside, so that a
/// boundary point is always an effort the section carries. (50030, 0) when a start inside
/// never leaves the domain, (50020, 0) when a start outside never enters it; recorded
/// under "LOC_Chercher_Point". `depart_interieur` receives the inside test of `depart`.
/// Unless `relatif` is false, the point is also found to a thousandth of its distance from
/// the plane's origin: where the origin lies near the boundary, a tolerance in each
/// coordinate alone would leave it several per cent short.
bool dgi_chercher_point(const dgi_plan& plan, const std::array<double, 2>& depart,
                        const std::array<double, 2>& delta_xy, const std::array<double, 2>& epsilon_xy,
                        std::array<double, 2>& xy_point, zn8_statut& ier_2,
                        bool* depart_interieur = nullptr, bool relatif = true);

/// Seeks each end of the domain along N (its greatest and least N in the plane) among the
/// strain planes at the laws' limits, by integrations of those planes, and puts it in place
/// of the point of `points` farthest along N when it lies farther than both half a per cent
/// of that point's N and what its search could leave it short (a thousandth of the points'
/// range in each coordinate, or of the point's distance from the plane's origin). The end
/// goes at its own place in angle around `centre`, so the points stay in angular order.
/// Nothing when N is fixed in the plane, when the test seam gives the domain, or when no
/// strain plane lies within the bounds.
void dgi_chercher_extremites_n(const dgi_plan& plan, const std::array<double, 2>& centre,
                               std::vector<std::array<double, 2>>& points);
