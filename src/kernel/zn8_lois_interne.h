#pragma once
// What the law builders share among themselves: the three laws of one material built at
// once by type code.

#include <array>
#include <span>

#include "kernel/zn8_err_erreurs.h"

/// Builds with `zn8_loi_lin_bilin` the laws of (`num_materiau`, `tab_num_etat_lim[i]`),
/// i = 0 to 2, of type `tab_type_loi[i]`, modulus `tab_e[i]`, stress limits
/// `tab_sigma_min[i]` and `tab_sigma_max[i]` (33554432.0 for none) and hole type
/// `tab_type_trou[i]`. (42000, 0) unless three limit states; the first failing law gives its
/// code with its position 1 to 3 as detail, recorded as "LOC_3_Etats_Lim"; the laws before
/// it stay.
void loc_3_etats_lim(int num_materiau, std::span<const int> tab_num_etat_lim,
                     const std::array<int, 3>& tab_type_loi, const std::array<double, 3>& tab_e,
                     const std::array<double, 3>& tab_sigma_min,
                     const std::array<double, 3>& tab_sigma_max, const std::array<int, 3>& tab_type_trou,
                     zn8_statut& ier_2);

/// The coefficients (degrees 0 to 3, absolute abscissa) of the cubic through the four points
/// (x[i], y[i]), whose abscissae must be distinct.
std::array<double, 4> loc_coeffs_cubique(const std::array<double, 4>& x, const std::array<double, 4>& y);
