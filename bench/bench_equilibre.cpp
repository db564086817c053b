// Cost of the heart of every verification: one equilibrium solve of a section (the local zone
// table built, then the Newton iteration from zero), and one integration pass (efforts and
// tangent stiffness of the whole section), for
//   (a) a 0.3 x 0.5 rectangle with 3 bars under ultimate laws,
//   (b) a 40-vertex polygon with a hole and 60 bars.
// A run of the program traces every iteration; the solves are also timed with the trace
// written to a stream that discards it.
#include <benchmark/benchmark.h>

#include "section_bench.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

#include "base/unites.h"

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"

namespace {

// `n` points on the circle of radius `r`, counter-clockwise.
std::vector<std::array<double, 2>> cercle(int n, double r) {
  std::vector<std::array<double, 2>> p;
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * std::numbers::pi * k / n;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

void section_rectangle() {
  noyau_avec_lois();
  int point = 1;
  zn8_statut ier{};
  zone(1, zn8_par_contour, beton, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}, point);
  zone(2, zn8_par_semis, acier, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}}, point, 1);
  zn8_fixer_param_zone(sect, 2, 3.14e-4, std::nullopt, ier);
}

void section_polygone() {
  noyau_avec_lois();
  int point = 1;
  zn8_statut ier{};
  zone(1, zn8_par_contour, beton, cercle(40, 0.5), point);
  zone(2, zn8_par_contour, zn8_par_sans_materiau, cercle(16, 0.2), point, 1);
  zone(3, zn8_par_semis, acier, cercle(60, 0.44), point, 1);
  zn8_fixer_param_zone(sect, 3, 2.01e-4, std::nullopt, ier);
}

void solve(benchmark::State& state, void (*construire)(), std::array<double, 3> efforts, bool trace) {
  construire();
  std::ostream poubelle(nullptr);  // no buffer: every write is dropped
  tracer(trace, poubelle);
  for (auto _ : state) {
    std::array<double, 3> d{0.0, 0.0, 0.0};
    zn8_statut ier{};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, efforts, d, ier);
    if (ier[0] != 0) state.SkipWithError("no equilibrium");
    benchmark::DoNotOptimize(d);
  }
  zn8_noyau_reinitialiser();
}

void integration(benchmark::State& state, void (*construire)(), std::array<double, 3> deform) {
  construire();
  zn8_statut ier{};
  eff_section_calcul(zn8_noyau().glob_lst_sections.at(sect), etat, ier);
  for (auto _ : state) {
    std::array<double, 3> efforts{};
    zn8_mat_packee k{};
    eff_efforts_section({sect, etat}, deform, efforts, &k, &ier);
    benchmark::DoNotOptimize(efforts);
    benchmark::DoNotOptimize(k);
  }
  zn8_noyau_reinitialiser();
}

}  // namespace

BENCHMARK_CAPTURE(solve, a_rectangle_3_bars, section_rectangle, {0.5, 0.15, 0.02}, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solve, b_polygon_hole_60_bars, section_polygone, {2.0, 0.5, 0.3}, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solve, a_rectangle_3_bars_traced, section_rectangle, {0.5, 0.15, 0.02}, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(solve, b_polygon_hole_60_bars_traced, section_polygone, {2.0, 0.5, 0.3}, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(integration, a_rectangle_3_bars, section_rectangle, {0.0005, 0.008, 0.002})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(integration, b_polygon_hole_60_bars, section_polygone, {0.0005, 0.006, 0.004})
    ->Unit(benchmark::kMicrosecond);
