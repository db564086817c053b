// Cost of the two whole calculations that the kernel runs for a command: an interaction
// diagram of 100 points, and the design of the reinforcement of a section under ten load
// cases, both under the ultimate laws of a C30 concrete and a B500 steel. A run of the
// program traces every equilibrium iteration; each is also timed with the trace written to
// a stream that drops it.
#include <benchmark/benchmark.h>

#include "rectangle_bench.h"
#include "section_bench.h"

#include <array>
#include <ostream>
#include <vector>

#include "base/unites.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"

namespace {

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
  for (int k = 0; k < 4; ++k) {
    zone(2 + k, zn8_par_semis, acier, {rectangle_coins[k]}, point);
    zn8_fixer_dimensionnable(sect, 2 + k, true, ier);
  }
  zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
}

void diagramme_100_points(benchmark::State& state, bool trace) {
  rectangle_3_barres();
  std::ostream poubelle(nullptr);  // no buffer: every write is dropped
  tracer(trace, poubelle);
  const matrice plan = matrice::par_lignes({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  matrice xy(2, 100);
  zn8_statut ier{};
  for (auto _ : state) {
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, 0.0, xy, ier);
    benchmark::DoNotOptimize(xy.valeurs().data());
  }
  if (ier[0] != 0) state.SkipWithError("diagram failed");
  unites_reinitialiser();
}
BENCHMARK_CAPTURE(diagramme_100_points, rectangle_3_barres, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(diagramme_100_points, rectangle_3_barres_trace, true)->Unit(benchmark::kMillisecond);

void dimensionner_10_cas(benchmark::State& state, bool trace) {
  std::ostream poubelle(nullptr);
  matrice tab(3, 10);
  for (int s = 0; s < 10; ++s)
    for (int i = 0; i < 3; ++i) tab(i, s) = rectangle_efforts[s][i];
  const std::vector<int> etats_lim(10, etat), etats(10, 1);
  zn8_statut ier{};
  for (auto _ : state) {
    state.PauseTiming();
    rectangle_4_zones();
    tracer(trace, poubelle);
    state.ResumeTiming();
    zn8_dimensionner(sect, etats_lim, etats, tab, zn8_par_base_preferentielle_reduite, ier);
  }
  if (ier[0] != 0) state.SkipWithError("design failed");
  state.counters["statut"] = ier[1];
  unites_reinitialiser();
}
BENCHMARK_CAPTURE(dimensionner_10_cas, rectangle_4_zones, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dimensionner_10_cas, rectangle_4_zones_trace, true)->Unit(benchmark::kMillisecond);

}  // namespace
