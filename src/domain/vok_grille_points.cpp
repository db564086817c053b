#include "domain/vok_grille_points.h"

#include <algorithm>
#include <cmath>

namespace {

// How far (m, in y and in z) a recorded point may be from a new one and still be a
// candidate: the 1 mm under which two points coincide, plus the 1 mm a point may have
// moved since it was recorded, with room for rounding. It is also the side of a cell, so
// that every candidate lies in the new point's cell or a neighbouring one.
constexpr double ecart_proche = 0.0025;
// Coordinates beyond this (m) stay off the grid, so that cell indices fit in 64 bits. A
// cell's key folds each index to 32 bits: far cells that share a key only bring more
// points to the test of their recorded places.
constexpr double coordonnee_max_grille = 1.0e9;
// A new point this close to the grid's edge may have a candidate off the grid.
constexpr double bord_grille = coordonnee_max_grille - 4.0 * ecart_proche;

bool loc_dans(double y, double z, double borne) {
  return std::fabs(y) <= borne && std::fabs(z) <= borne;
}

std::int64_t loc_indice_case(double c) {
  return static_cast<std::int64_t>(std::floor(c / ecart_proche));
}

std::uint64_t loc_cle_case(std::int64_t iy, std::int64_t iz) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(iy)) << 32) |
         static_cast<std::uint32_t>(iz);
}

}  // namespace

template <class Action>
void vok_grille_points::parcourir_voisins(double y, double z, Action action) const {
  const std::int64_t iy = loc_indice_case(y);
  const std::int64_t iz = loc_indice_case(z);
  for (std::int64_t dy = -1; dy <= 1; ++dy)
    for (std::int64_t dz = -1; dz <= 1; ++dz) {
      const auto cellule = m_cases.find(loc_cle_case(iy + dy, iz + dz));
      if (cellule == m_cases.end()) continue;
      for (const entree& e : cellule->second)
        if (std::fabs(e.y - y) <= ecart_proche && std::fabs(e.z - z) <= ecart_proche) action(e.indice);
    }
}

void vok_grille_points::noter(int indice, int numero, double y, double z) {
  ++m_nombre;
  m_numeros.emplace(numero, indice);
  if (loc_dans(y, z, coordonnee_max_grille))
    m_cases[loc_cle_case(loc_indice_case(y), loc_indice_case(z))].push_back({y, z, indice});
  else
    m_hors_grille.push_back(indice);
}

bool vok_grille_points::candidats(int numero, double y, double z, std::vector<int>& indices) const {
  if (!loc_dans(y, z, bord_grille)) return false;
  const std::size_t debut = indices.size();
  const auto [premier_numero, fin_numero] = m_numeros.equal_range(numero);
  for (auto n = premier_numero; n != fin_numero; ++n) indices.push_back(n->second);
  indices.insert(indices.end(), m_hors_grille.begin(), m_hors_grille.end());
  parcourir_voisins(y, z, [&](int indice) { indices.push_back(indice); });
  const auto premier = indices.begin() + static_cast<std::ptrdiff_t>(debut);
  std::sort(premier, indices.end());
  indices.erase(std::unique(premier, indices.end()), indices.end());
  return true;
}

bool vok_grille_points::peut_exister(int numero, double y, double z) const {
  if (!loc_dans(y, z, bord_grille) || !m_hors_grille.empty() || m_numeros.count(numero) != 0)
    return true;
  bool proche = false;
  parcourir_voisins(y, z, [&](int) { proche = true; });
  return proche;
}
