#pragma once
// Laws built by hand for the kernel tests, from their pieces, independently of the builders.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_lois_interface.h"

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

/// Linear law of modulus 30000.
inline const gbd_loi lineaire = loi_par_morceaux({0.0}, {{0.0, 30000.0}});

/// Parabola-rectangle concrete law: 0 in tension, f (1 - (1 - e / e1)^2) up to e1, then f.
inline gbd_loi loi_parabole_rectangle(double f, double e1) {
  return loi_par_morceaux({-1.0, 0.0, e1}, {{0, 0, 0}, {0, 2 * f / e1, -f / (e1 * e1)}, {f, 0, 0}});
}

/// Symmetric steel law with plateau: E e up to the yield stress f, then f (both signs).
inline gbd_loi loi_acier_palier(double E, double f) {
  const double e1 = f / E;
  return loi_par_morceaux({-1.0, -e1, e1}, {{-f, 0}, {0, E}, {f, 0}});
}

/// A kernel fixture `Base` that reads back the laws the kernel holds.
template <class Base>
class lecture_lois : public Base {
 protected:
  /// The stress of the law (materiau, etat) at `epsilon` (the read must succeed).
  static double contrainte(int materiau, int etat, double epsilon) {
    double sigma = 0;
    zn8_statut ier{};
    zn8_contrainte_materiau(materiau, etat, epsilon, sigma, ier);
    EXPECT_EQ(ier[0], 0);
    return sigma;
  }
  /// The strain bounds of the law (materiau, etat).
  static std::pair<double, double> bornes(int materiau, int etat) {
    double min = 0, max = 0;
    zn8_statut ier{};
    zn8_lire_bornes_loi(materiau, etat, min, max, ier);
    return {min, max};
  }
  /// The hole type of the law (materiau, etat).
  static int type_trou(int materiau, int etat) {
    int type = 0;
    zn8_statut ier{};
    zn8_lire_type_trou(materiau, etat, type, ier);
    return type;
  }
  /// The interval starts of the law (materiau, etat).
  static std::vector<double> debuts(int materiau, int etat) {
    int n = 0, degre = 0;
    zn8_statut ier{};
    zn8_lire_dims_loi(materiau, etat, n, degre, ier);
    std::vector<double> epsilons(n);
    zn8_coeffs c(degre + 1, n);
    zn8_lire_tabs_loi(materiau, etat, epsilons, c, ier);
    return epsilons;
  }
};
