// The section's tangent stiffness as a full matrix, and its least eigenvalue: the measure
// by which the equilibrium solve and the design judge whether a section still has stiffness.
#include <algorithm>
#include <limits>
#include <vector>

#include "kernel/zn8_efforts.h"
#include "numerics/zn8_jacobie.h"

std::array<double, 9> eff_matrice_pleine(const zn8_mat_packee& mat) {
  const auto& [k11, k12, k22, k13, k23, k33] = mat;
  return {k11, k12, k13, k12, k22, k23, k13, k23, k33};
}

double eff_valeur_propre_minimale_rigidite(std::span<const double> rigid, double eps, int nb_ite_max,
                                           int nb_ddl) {
  // The analysis works on a copy; the 3 x 3 stiffness of a section needs no allocation, nor
  // its eigenvectors.
  if (nb_ddl == 3) {
    std::array<double, 9> a{};
    std::copy_n(rigid.begin(), 9, a.begin());
    int stat = 1;
    uti_valeurs_propres_symetrique_3(a, eps, nb_ite_max, stat);
    if (stat != 0) return std::numeric_limits<double>::lowest();
    return std::min({std::numeric_limits<double>::max(), a[0], a[4], a[8]});
  }
  const std::size_t taille = static_cast<std::size_t>(nb_ddl) * static_cast<std::size_t>(nb_ddl);
  std::array<double, 9> a_fixe{}, v_fixe{};
  std::vector<double> a_var, v_var;
  std::span<double> a(a_fixe), v(v_fixe);
  if (taille > a_fixe.size()) {
    a_var.resize(taille);
    v_var.resize(taille);
    a = a_var;
    v = v_var;
  }
  a = a.first(taille);
  v = v.first(taille);
  std::copy_n(rigid.begin(), taille, a.begin());
  int stat = 1;
  uti_analyse_spectrale_matrice_symetrique_jacobie(a, v, nb_ddl, eps, nb_ite_max, stat);
  if (stat != 0) return std::numeric_limits<double>::lowest();
  double minimum = std::numeric_limits<double>::max();
  for (int i = 0; i < nb_ddl; ++i)
    minimum = std::min(minimum, a[static_cast<std::size_t>(i * nb_ddl + i)]);
  return minimum;
}
