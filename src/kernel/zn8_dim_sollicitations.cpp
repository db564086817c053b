#include "kernel/zn8_dim_sollicitations.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_par_parametres.h"

std::vector<int> dim_representants(const dim_sollicitations& sollicitations) {
  using cle = std::tuple<int, int, std::uint64_t, std::uint64_t, std::uint64_t>;
  std::map<cle, int> premiers;
  std::vector<int> representants(static_cast<std::size_t>(sollicitations.nombre()));
  for (int s = 0; s < sollicitations.nombre(); ++s) {
    const std::array<double, 3> f = sollicitations.effort(s);
    const cle c{sollicitations.num_etat_lim[static_cast<std::size_t>(s)],
                sollicitations.num_etat[static_cast<std::size_t>(s)], std::bit_cast<std::uint64_t>(f[0]),
                std::bit_cast<std::uint64_t>(f[1]), std::bit_cast<std::uint64_t>(f[2])};
    representants[static_cast<std::size_t>(s)] = premiers.try_emplace(c, s).first->second;
  }
  return representants;
}

std::array<double, 3> dim_echelles_efforts(const dim_sollicitations& sollicitations) {
  std::array<double, 3> echelles{};
  for (int s = 0; s < sollicitations.nombre(); ++s) {
    const std::array<double, 3> f = sollicitations.effort(s);
    for (std::size_t i = 0; i < 3; ++i) echelles[i] = std::max(echelles[i], std::abs(f[i]));
  }
  return echelles;
}

bool dim_jumelles(const dim_sollicitations& sollicitations, const std::array<double, 3>& echelles, int s,
                  int t) {
  const auto is = static_cast<std::size_t>(s), it = static_cast<std::size_t>(t);
  if (sollicitations.num_etat_lim[is] != sollicitations.num_etat_lim[it] ||
      sollicitations.num_etat[is] != sollicitations.num_etat[it])
    return false;
  const std::array<double, 3> fs = sollicitations.effort(s), ft = sollicitations.effort(t);
  for (std::size_t i = 0; i < 3; ++i)
    if (!(std::abs(fs[i] - ft[i]) <= dim_part_jumelles * echelles[i])) return false;
  return true;
}

std::vector<int> dim_groupes_jumelles(const dim_sollicitations& sollicitations) {
  const std::array<double, 3> echelles = dim_echelles_efforts(sollicitations);
  // A component's cell: its value over the grid's width, rounded to the nearest whole, at
  // most 1 / dim_part_jumelles in magnitude; a component null in every load case has one
  // cell. Rounded down, the largest value of a component, at 1 / dim_part_jumelles widths
  // exactly, would lie on an edge, its copies a millionth lower across it.
  const auto cellule = [&](double f, std::size_t i) {
    const double largeur = dim_part_jumelles * echelles[i];
    return largeur > 0.0 ? static_cast<std::int64_t>(std::floor(f / largeur + 0.5)) : std::int64_t{0};
  };
  // The load cases sorted by their cell (the lower number first within one), each given the
  // first of its cell, then the groups numbered in the order of their first load case.
  using cle = std::tuple<int, int, std::int64_t, std::int64_t, std::int64_t>;
  const auto n = static_cast<std::size_t>(sollicitations.nombre());
  std::vector<std::pair<cle, int>> cellules(n);
  for (std::size_t s = 0; s < n; ++s) {
    const std::array<double, 3> f = sollicitations.effort(static_cast<int>(s));
    cellules[s] = {{sollicitations.num_etat_lim[s], sollicitations.num_etat[s], cellule(f[0], 0),
                    cellule(f[1], 1), cellule(f[2], 2)},
                   static_cast<int>(s)};
  }
  std::ranges::sort(cellules);
  std::vector<int> premier(n);
  for (std::size_t k = 0; k < n; ++k)
    premier[static_cast<std::size_t>(cellules[k].second)] =
        k > 0 && cellules[k].first == cellules[k - 1].first
            ? premier[static_cast<std::size_t>(cellules[k - 1].second)]
            : cellules[k].second;
  std::vector<int> groupe(n);
  int groupes = 0;
  for (std::size_t s = 0; s < n; ++s)
    groupe[s] =
        premier[s] == static_cast<int>(s) ? groupes++ : groupe[static_cast<std::size_t>(premier[s])];
  return groupe;
}

namespace {

// The frame in which the design solves a load case recalling the state `num_etat`: the
// design makes its buffer state afresh from the section's frame, whether or not an
// earlier one exists; any other state keeps its own frame. Null for a missing state.
const zn8_repere* loc_repere_sollicitation(const gbd_section& section, int num_etat) {
  if (num_etat == zn8_par_etat_tampon) return &section.repere;
  const auto etat = section.lst_etats.find(num_etat);
  return etat != section.lst_etats.end() ? &etat->second.repere : nullptr;
}

// `repere` moved by the table's origin: a point keeps its place, its coordinates lose
// the origin's.
zn8_repere loc_deplacer(const gbd_section& section, const zn8_repere& repere) {
  const auto [y0, z0] = eff_origine_section(section, repere);
  if (y0 == 0.0 && z0 == 0.0) return repere;
  const auto& [y_rep, z_rep, alpha, c, s] = repere;
  return {y_rep + y0 * c - z0 * s, z_rep + y0 * s + z0 * c, alpha, c, s};
}

}  // namespace

dim_reperes_centres::dim_reperes_centres(gbd_section& section, std::span<const int> tab_num_etat,
                                         const matrice& tab_efforts)
    : section_(section), repere_(section.repere), efforts_(tab_efforts) {
  for (int c = 0;
       efforts_.lignes() == 3 && c < efforts_.colonnes() && c < static_cast<int>(tab_num_etat.size());
       ++c) {
    const zn8_repere* repere =
        loc_repere_sollicitation(section, tab_num_etat[static_cast<std::size_t>(c)]);
    if (!repere) continue;  // the design's recall reports the missing state
    const auto [y0, z0] = eff_origine_section(section, *repere);
    if (y0 == 0.0 && z0 == 0.0) continue;
    efforts_(1, c) -= z0 * efforts_(0, c);
    efforts_(2, c) += y0 * efforts_(0, c);
  }
  for (auto& [numero, etat] : section.lst_etats) {
    reperes_etats_.emplace(numero, etat.repere);
    etat.repere = loc_deplacer(section, etat.repere);
  }
  section.repere = loc_deplacer(section, section.repere);
}

dim_reperes_centres::~dim_reperes_centres() {
  // A state made meanwhile was saved in the moved frame of the section.
  section_.repere = repere_;
  for (auto& [numero, etat] : section_.lst_etats) {
    const auto sauve = reperes_etats_.find(numero);
    etat.repere = sauve != reperes_etats_.end() ? sauve->second : repere_;
  }
}

dim_sollicitations_distinctes::dim_sollicitations_distinctes(const dim_sollicitations& toutes)
    : toutes_(toutes), representants_(dim_representants(toutes)) {
  for (int s = 0; s < toutes.nombre(); ++s)
    if (representants_[static_cast<std::size_t>(s)] == s) numeros_.push_back(s);
  if (numeros_.size() == representants_.size()) {
    numeros_.clear();  // no copy: the load cases as given
    return;
  }
  efforts_ = matrice(3, static_cast<int>(numeros_.size()));
  for (std::size_t k = 0; k < numeros_.size(); ++k) {
    const int s = numeros_[k];
    num_etat_lim_.push_back(toutes.num_etat_lim[static_cast<std::size_t>(s)]);
    num_etat_.push_back(toutes.num_etat[static_cast<std::size_t>(s)]);
    for (int i = 0; i < 3; ++i) efforts_(i, static_cast<int>(k)) = toutes.efforts(i, s);
  }
}

void dim_sollicitations_distinctes::tracer(dim_trace& trace) const {
  trace.numeroter(numeros_);
  for (std::size_t s = 0; s < representants_.size(); ++s)
    if (representants_[s] != static_cast<int>(s))
      trace.sollicitation_identique(static_cast<int>(s), representants_[s]);
}
