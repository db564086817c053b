// The checks of outlines at the end of a section's zones (sides that cross, contours that
// overlap) against the whole run that reads such a section: a circular contour of n points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "run_bench.h"
#include "section/vok_polygones.h"

namespace {

// n points round the circle of radius r (m) centred at (yc, 0), counterclockwise.
std::vector<vok_sommet> cercle(int n, double r, double yc = 0.0) {
  std::vector<vok_sommet> points;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * std::numbers::pi * i / n;
    points.push_back({yc + r * std::cos(a), r * std::sin(a)});
  }
  return points;
}

void BM_croisement_cotes(benchmark::State& state) {
  const std::vector<vok_sommet> points = cercle(static_cast<int>(state.range(0)), 5.0);
  for (auto _ : state) benchmark::DoNotOptimize(vok_croisement_cotes(points));
}
BENCHMARK(BM_croisement_cotes)->Arg(100)->Arg(1000)->Arg(9000);

// The worst case: a ring and a disc in its hole, which share nothing, so that every side
// of each is cut and judged against the other; n points on each circle.
void BM_domaines_se_recouvrent(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<vok_domaine> domaines = {{cercle(n, 5.0), {cercle(n, 4.0)}}, {cercle(n, 3.0)}};
  for (auto _ : state) benchmark::DoNotOptimize(vok_domaines_qui_se_recouvrent(domaines));
}
BENCHMARK(BM_domaines_se_recouvrent)->Arg(100)->Arg(1000)->Arg(3000);

// The whole run of a section whose contour is a circle of n points (10 m across, so that
// its points lie more than 1 mm apart), the checks included.
void BM_section_circulaire(benchmark::State& state) {
  const std::string n = std::to_string(state.range(0));
  executer_calcul(state, "cercle" + n,
                  "VOK\nMATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
                  "SECT S1 TITR 'Cercle'\n"
                  " CONT C1 TITR 'Beton' MATE C30\n"
                  "  POIN CERC Y_CE 0 Z_CE 0 DIAM 10 NOMB " +
                      n + " NUME 1 FIN_CERC FIN_POIN\n FIN_CONT\nFIN_SECT\nFIN_CALC\n");
}
BENCHMARK(BM_section_circulaire)->Arg(100)->Arg(1000)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
