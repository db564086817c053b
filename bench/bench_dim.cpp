// Cost of the two whole calculations that the kernel runs for a command: an interaction
// diagram of 100 points, and the design of the reinforcement of a section under ten load
// cases, both under the ultimate laws of a C30 concrete and a B500 steel, the trace off.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"

namespace {

constexpr int sect = 1, etat = 10;
constexpr int beton = 1, acier = 2;

// A new kernel with the laws and section 1.
void noyau_avec_lois() {
  zn8_noyau_reinitialiser();
  zn8_statut ier{};
  zn8_loi_parabole_rectangle(beton, etat, 20.0, 0.002, 0.0035, ier);
  zn8_loi_passif_ec2_elu(acier, etat, 200000.0, 434.78, std::nullopt, std::nullopt, std::nullopt, ier);
  zn8_creer_section(sect, ier);
}

// Creates zone `num_zone` on new points from `point`, active.
void zone(int num_zone, int type_zone, int materiau, const std::vector<std::array<double, 2>>& points, int& point) {
  zn8_statut ier{};
  std::vector<int> numeros;
  for (const auto& [y, z] : points) {
    zn8_creer_point(sect, point, y, z, ier);
    numeros.push_back(point++);
  }
  zn8_creer_zone(sect, num_zone, type_zone, materiau, numeros, ier);
  zn8_activer_zone(sect, num_zone, true, zn8_par_sans_filles, ier);
}

// A 0.3 x 0.5 rectangle with three bars of 3.14e-4 m2, two at the bottom and one at the top.
void rectangle_3_barres() {
  noyau_avec_lois();
  int point = 1;
  zn8_statut ier{};
  zone(1, zn8_par_contour, beton, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}, point);
  zone(2, zn8_par_semis, acier, {{-0.1, -0.2}, {0.1, -0.2}, {0.0, 0.2}}, point);
  zn8_fixer_param_zone(sect, 2, 3.14e-4, 0.0, ier);
}

// A 0.4 x 0.6 rectangle with a designable bar zone at each corner, and its state 1.
void rectangle_4_zones() {
  noyau_avec_lois();
  int point = 1;
  zn8_statut ier{};
  zone(1, zn8_par_contour, beton, {{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}}, point);
  const std::array<std::array<double, 2>, 4> coins{{{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}};
  for (int k = 0; k < 4; ++k) {
    zone(2 + k, zn8_par_semis, acier, {coins[k]}, point);
    zn8_fixer_dimensionnable(sect, 2 + k, true, ier);
  }
  zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
}

void bench_diagramme_100_points(benchmark::State& state) {
  rectangle_3_barres();
  const matrice plan = matrice::par_lignes({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  matrice xy(2, 100);
  zn8_statut ier{};
  for (auto _ : state) {
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, 0.0, xy, ier);
    benchmark::DoNotOptimize(xy.valeurs().data());
  }
  if (ier[0] != 0) state.SkipWithError("diagram failed");
}
BENCHMARK(bench_diagramme_100_points)->Unit(benchmark::kMillisecond);

void bench_dimensionner_10_cas(benchmark::State& state) {
  // N, My, Mz: bending both ways, with compression or tension, and skew bending.
  const std::array<std::array<double, 3>, 10> efforts{{{0.0, 0.40, 0.0},
                                                       {0.0, -0.25, 0.0},
                                                       {1.5, 0.30, 0.05},
                                                       {-0.3, 0.20, 0.0},
                                                       {0.5, 0.0, 0.20},
                                                       {0.8, -0.35, -0.10},
                                                       {2.5, 0.10, 0.10},
                                                       {-0.5, 0.0, 0.0},
                                                       {1.0, 0.25, -0.15},
                                                       {0.2, -0.10, 0.25}}};
  matrice tab(3, 10);
  for (int s = 0; s < 10; ++s)
    for (int i = 0; i < 3; ++i) tab(i, s) = efforts[s][i];
  const std::vector<int> etats_lim(10, etat), etats(10, 1);
  zn8_statut ier{};
  for (auto _ : state) {
    state.PauseTiming();
    rectangle_4_zones();
    state.ResumeTiming();
    zn8_dimensionner(sect, etats_lim, etats, tab, zn8_par_base_preferentielle_reduite, ier);
  }
  if (ier[0] != 0) state.SkipWithError("design failed");
  state.counters["statut"] = ier[1];
}
BENCHMARK(bench_dimensionner_10_cas)->Unit(benchmark::kMillisecond);

}  // namespace
