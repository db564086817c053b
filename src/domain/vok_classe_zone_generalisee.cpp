#include "domain/vok_classe_zone_generalisee.h"

#include <cmath>

#include "container/zal_utilit.h"

namespace {

// How far (m, in y and in z) a recorded point may be from a new one and still be looked
// at: more than the 1 mm under which two points coincide, with room for a point moved
// onto a symmetry axis (by at most 1 mm) after it was recorded. It is also the side of a
// grid cell, so that such points lie in the new point's cell or a neighbouring one.
constexpr double ecart_proche = 0.0025;
// Coordinates beyond this (m) stay off the grid, so that cell indices fit in 32 bits.
constexpr double coordonnee_max_grille = 1.0e6;

bool loc_sur_grille(double y, double z) {
  return std::fabs(y) <= coordonnee_max_grille && std::fabs(z) <= coordonnee_max_grille;
}

std::int64_t loc_indice_case(double c) {
  return static_cast<std::int64_t>(std::floor(c / ecart_proche));
}

std::uint64_t loc_cle_case(std::int64_t iy, std::int64_t iz) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(iy)) << 32) |
         static_cast<std::uint32_t>(iz);
}

}  // namespace

int vok_zone_generalisee::get_numero_zone_zn8(bool opt_not_assert) const {
  if (!opt_not_assert)
    zal_assert(est_renseigne_integer(m_numero_zone_zn8), " Get_Numero_zone_ZN8 : Cas impossible");
  return m_numero_zone_zn8;
}

void vok_zone_generalisee::noter_point_section(int numero_point, double y, double z) {
  m_numeros_points_section.insert(numero_point);
  if (loc_sur_grille(y, z))
    m_cases_points_section[loc_cle_case(loc_indice_case(y), loc_indice_case(z))].push_back({y, z});
  else
    m_point_hors_grille = true;
}

bool vok_zone_generalisee::point_peut_exister(int numero_point, double y, double z) const {
  if (m_numeros_points_section.count(numero_point) != 0) return true;
  if (m_point_hors_grille || !loc_sur_grille(y, z)) return true;
  const std::int64_t iy = loc_indice_case(y);
  const std::int64_t iz = loc_indice_case(z);
  for (std::int64_t dy = -1; dy <= 1; ++dy)
    for (std::int64_t dz = -1; dz <= 1; ++dz) {
      const auto cellule = m_cases_points_section.find(loc_cle_case(iy + dy, iz + dz));
      if (cellule == m_cases_points_section.end()) continue;
      for (const auto& [yp, zp] : cellule->second)
        if (std::fabs(yp - y) <= ecart_proche && std::fabs(zp - z) <= ecart_proche) return true;
    }
  return false;
}
