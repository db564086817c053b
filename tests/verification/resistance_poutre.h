#pragma once
// The resisting moment of the test beam, by a strain-compatibility integration over its
// depth written for the tests alone: plane sections, parabola-rectangle concrete
// (f_cd = 20 MPa, eps_c2 = 0.002, eps_cu2 = 0.0035, no tension), steel with a horizontal
// plateau (f_yd = 500 / 1.15, E = 200000 MPa, eps_ud = 0.9 x 0.05 for class B), bars
// displacing no concrete. Strains positive in compression, z upwards, moments about the
// centroid of the concrete (the origin), positive when the top is compressed.

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace resistance_poutre_detail {

constexpr double fcd = 20.0, eps_c2 = 0.002, eps_cu2 = 0.0035;
constexpr double fyd = 500.0 / 1.15, es = 200000.0, eps_ud = 0.9 * 0.05;
constexpr double b = 0.30, z_haut = 0.25, z_bas = -0.25, z_aciers = -0.19;

inline double sigma_beton(double eps) {
  if (eps <= 0.0) return 0.0;
  if (eps >= eps_c2) return fcd;
  const double r = 1.0 - eps / eps_c2;
  return fcd * (1.0 - r * r);
}

inline double sigma_acier(double eps) { return std::fmax(-fyd, std::fmin(fyd, es * eps)); }

// N (MN) and M (MN.m) of the plane through eps_haut at the top fibre and eps_d at the
// level of the bottom bars.
inline std::pair<double, double> efforts(double eps_haut, double eps_d, bool barres_hautes) {
  const auto eps = [&](double z) {
    return eps_d + (eps_haut - eps_d) * (z - z_aciers) / (z_haut - z_aciers);
  };
  const int tranches = 20000;
  const double h = (z_haut - z_bas) / tranches;
  double n = 0, m = 0;
  for (int i = 0; i < tranches; ++i) {
    const double z = z_bas + (i + 0.5) * h;
    const double f = sigma_beton(eps(z)) * b * h;
    n += f;
    m += f * z;
  }
  const double a = std::numbers::pi * 0.016 * 0.016 / 4.0;
  std::vector<double> barres = {z_aciers, z_aciers, z_aciers};
  if (barres_hautes) barres.insert(barres.end(), {0.19, 0.19});
  for (double z : barres) {
    const double f = sigma_acier(eps(z)) * a;
    n += f;
    m += f * z;
  }
  return {n, m};
}

// The ultimate plane of parameter s: from s = 0 to 1 the bottom bars at -eps_ud and the top
// from -eps_ud to eps_cu2 (pivot A); from 1 to 2 the top at eps_cu2 and the bars from
// -eps_ud to 0 (pivot B). The normal force grows with s.
inline std::pair<double, double> efforts_ultimes(double s, bool barres_hautes) {
  if (s <= 1.0) return efforts(-eps_ud + s * (eps_cu2 + eps_ud), -eps_ud, barres_hautes);
  return efforts(eps_cu2, -eps_ud + (s - 1.0) * eps_ud, barres_hautes);
}

}  // namespace resistance_poutre_detail

/// The resisting moment (MN.m) of the beam under the normal force `n` (MN, compression
/// positive): the moment of the ultimate plane whose normal force is `n`.
inline double resistance_poutre(bool barres_hautes, double n) {
  using namespace resistance_poutre_detail;
  double bas = 0.0, haut = 2.0;
  for (int i = 0; i < 200; ++i) {
    const double milieu = 0.5 * (bas + haut);
    (efforts_ultimes(milieu, barres_hautes).first < n ? bas : haut) = milieu;
  }
  return efforts_ultimes(0.5 * (bas + haut), barres_hautes).second;
}

/// The moment (MN.m) of the plane without normal force whose top fibre is at `eps_haut`
/// (above eps_cu2 it lies beyond the strain bound of the concrete).
inline double moment_poutre_n_nul(double eps_haut) {
  using namespace resistance_poutre_detail;
  double bas = -eps_ud, haut = 0.0;
  for (int i = 0; i < 200; ++i) {
    const double milieu = 0.5 * (bas + haut);
    (efforts(eps_haut, milieu, false).first < 0.0 ? bas : haut) = milieu;
  }
  return efforts(eps_haut, 0.5 * (bas + haut), false).second;
}
