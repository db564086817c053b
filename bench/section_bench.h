#pragma once
// Sections of the kernel benchmarks: section 1 under the ultimate laws (limit state 10) of
// a C30 concrete (material 1) and a B500 steel (material 2), built zone by zone.
#include <array>
#include <optional>
#include <ostream>
#include <vector>

#include "base/unites.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"

namespace {

constexpr int sect = 1, etat = 10;
constexpr int beton = 1, acier = 2;

// A new kernel with the two laws and section 1.
inline void noyau_avec_lois() {
  zn8_noyau_reinitialiser();
  zn8_statut ier{};
  zn8_loi_parabole_rectangle(beton, etat, 20.0, 0.002, 0.0035, ier);
  zn8_loi_passif_ec2_elu(acier, etat, 200000.0, 434.78, std::nullopt, std::nullopt, std::nullopt, ier);
  zn8_creer_section(sect, ier);
}

// Sends the trace, equilibrium iterations included, to `poubelle` when `trace`, as a run of
// the program traces every iteration.
inline void tracer(bool trace, std::ostream& poubelle) {
  if (!trace) return;
  unite_connecter(unite_trace, poubelle);
  zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  zn8_par().zn8_par_trace_equilibre = true;
}

// Creates zone `num_zone` on new points numbered from `premier_point`, active, with its
// mother when one is given.
inline void zone(int num_zone, int type_zone, int materiau,
                 const std::vector<std::array<double, 2>>& points, int& premier_point,
                 int mere = zn8_par_sans_mere) {
  zn8_statut ier{};
  std::vector<int> numeros;
  for (const auto& [y, z] : points) {
    zn8_creer_point(sect, premier_point, y, z, ier);
    numeros.push_back(premier_point++);
  }
  zn8_creer_zone(sect, num_zone, type_zone, materiau, numeros, ier);
  if (mere != zn8_par_sans_mere) zn8_fixer_num_zone_mere(sect, num_zone, mere, ier);
  zn8_activer_zone(sect, num_zone, true, zn8_par_sans_filles, ier);
}

}  // namespace
