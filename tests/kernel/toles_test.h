#pragma once
// Steel sections of plates for the kernel tests, each plate a profile on its centre line (as
// the steel plates of a section reach the kernel), under an elastic-perfectly plastic steel,
// with the closed-form plastic moments of the plates on their centre lines.

#include <cmath>
#include <vector>

#include "lois_test.h"
#include "section_test.h"

namespace toles {

// Structural steel: fy 355 MPa, E 210000 MPa, strains within +-5 %.
constexpr double fy = 355.0, module = 210000.0, epsilon_lim = 0.05;
inline const gbd_loi acier = loi_acier_palier(module, fy);

// The welded I-section: h 500 mm, b 200 mm, flanges 16 mm, web 10 mm; the flanges' centre
// lines at z = +-(h - tf) / 2, the web between the flanges' inner faces.
constexpr double h = 0.5, b = 0.2, tf = 0.016, tw = 0.01, hw = h - 2.0 * tf;

/// A plate: its centre line (y, z) and its thickness.
struct plaque {
  points_yz ligne;
  double epaisseur;
};

/// The I-section, its web one plate on y = 0 or two half-plates at y = +-tw / 4.
inline std::vector<plaque> section_i(bool ame_en_deux) {
  const double zf = (h - tf) / 2.0, za = hw / 2.0;
  std::vector<plaque> p{{{{-b / 2, zf}, {b / 2, zf}}, tf}, {{{-b / 2, -zf}, {b / 2, -zf}}, tf}};
  if (!ame_en_deux) {
    p.push_back({{{0.0, -za}, {0.0, za}}, tw});
  } else {
    p.push_back({{{-tw / 4, -za}, {-tw / 4, za}}, tw / 2});
    p.push_back({{{tw / 4, -za}, {tw / 4, za}}, tw / 2});
  }
  return p;
}

/// Plastic moment of the I-section about y: the flanges at their lever arm, the web in two
/// halves at a quarter of its height.
constexpr double mpl_i_y = fy * (b * tf * (h - tf) + tw * hw * hw / 4.0);

/// Plastic moment of the I-section about z: two flanges of b tf, each in two halves at b / 4;
/// the web on y = 0 carries nothing.
constexpr double mpl_i_z = fy * 2.0 * tf * b * b / 4.0;

// A T-section: a flange of 200 x 16 mm on z = 0.2, a web of 12 mm from there down 500 mm. The
// web has more area than the flange, so the plastic neutral axis cuts the web at the depth a
// below the flange where the areas above and below balance.
constexpr double t_zf = 0.2, t_hw = 0.5, t_tw = 0.012;

inline std::vector<plaque> section_t() {
  return {{{{-b / 2, t_zf}, {b / 2, t_zf}}, tf}, {{{0.0, t_zf}, {0.0, t_zf - t_hw}}, t_tw}};
}

inline double mpl_t_y() {
  const double a = (t_tw * t_hw - b * tf) / (2.0 * t_tw);
  return fy * (b * tf * a + t_tw * a * a / 2.0 + t_tw * (t_hw - a) * (t_hw - a) / 2.0);
}

// A box: the I-section's flanges, two webs of 10 mm at y = +-0.09.
inline std::vector<plaque> section_caisson() {
  const double zf = (h - tf) / 2.0, za = hw / 2.0;
  return {{{{-b / 2, zf}, {b / 2, zf}}, tf},
          {{{-b / 2, -zf}, {b / 2, -zf}}, tf},
          {{{-0.09, -za}, {-0.09, za}}, tw},
          {{{0.09, -za}, {0.09, za}}, tw}};
}

constexpr double mpl_caisson_y = fy * (b * tf * (h - tf) + 2.0 * tw * hw * hw / 4.0);

// A flat bar of 300 x 20 mm on y = 0: a single plate, without stiffness about z from the start.
constexpr double plat_h = 0.3, plat_t = 0.02;

inline std::vector<plaque> section_plat() { return {{{{0.0, -plat_h / 2}, {0.0, plat_h / 2}}, plat_t}}; }

constexpr double mpl_plat_y = fy * plat_t * plat_h * plat_h / 4.0;

}  // namespace toles
