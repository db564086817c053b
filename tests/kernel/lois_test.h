#pragma once
// Laws built by hand for the kernel tests, from their pieces, independently of the builders.

#include <vector>

#include "kernel/zn8_gbd_loi.h"

/// A law from its interval starts and the coefficients of each interval (increasing powers).
inline gbd_loi loi_par_morceaux(const std::vector<double>& debuts,
                                const std::vector<std::vector<double>>& polynomes) {
  zn8_coeffs c(static_cast<int>(polynomes.front().size()), static_cast<int>(polynomes.size()));
  for (std::size_t i = 0; i < polynomes.size(); ++i)
    for (std::size_t k = 0; k < polynomes[i].size(); ++k)
      c(static_cast<int>(k), static_cast<int>(i)) = polynomes[i][k];
  gbd_loi loi;
  zn8_statut ier{};
  gbd_loi_creer(1, 1, debuts, c, loi, ier);
  return loi;
}

/// Parabola-rectangle concrete law: 0 in tension, f (1 - (1 - e / e1)^2) up to e1, then f.
inline gbd_loi loi_parabole_rectangle(double f, double e1) {
  return loi_par_morceaux({-1.0, 0.0, e1}, {{0, 0, 0}, {0, 2 * f / e1, -f / (e1 * e1)}, {f, 0, 0}});
}

/// Symmetric steel law with plateau: E e up to the yield stress f, then f (both signs).
inline gbd_loi loi_acier_palier(double E, double f) {
  const double e1 = f / E;
  return loi_par_morceaux({-1.0, -e1, e1}, {{-f, 0}, {0, E}, {f, 0}});
}
