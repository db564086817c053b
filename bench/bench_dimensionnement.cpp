// Cost of a whole design command: one run of the program, in-process, every note and the
// kernel trace written to a temporary folder. Without the design ("DIME"), the same run
// gives the cost of everything else, so the difference is the command's own cost: the
// kernel design, its listing and the write-back.
//   - bench_dimensionnement: the design benchmark's rectangle (0.4 x 0.6 m, C30, one
//     designable bar of B500 at each corner) under a load set of ten already-weighted
//     ultimate combinations (the ten of bench_dim.cpp, from rectangle_bench.h);
//   - bench_dimensionnement_combinaisons: the test beam (0.30 x 0.50 m, C30) with a
//     designable bar of 16 mm at each corner under 10 G by 10 or 100 Q weighted ultimate
//     efforts, 100 or 1000 combinations. The counter "par_combinaison" is the run's time
//     per combination, "pic_Mo" the program's peak resident memory so far (MB): the
//     larger design runs last, so its value bounds that design's peak.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <string>

#include "rectangle_bench.h"
#include "run_bench.h"

namespace {

// The data file: the rectangle and its load set, then the design when `dimensionner`.
std::string donnees_rectangle(bool dimensionner) {
  std::string d =
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'Rectangle 40 x 60'\n"
      " CONT C1 TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.2 Z -0.3 NUME 2 Y 0.2 Z -0.3 NUME 3 Y 0.2 Z 0.3 NUME 4 Y -0.2 Z 0.3 FIN_POIN\n";
  for (int k = 0; k < 4; ++k) {
    char zone[200];
    std::snprintf(
        zone, sizeof zone,
        "  FERR F%d TITR 'Coin' MATE B500 DIAM 20 POIN NUME %d Y %.2f Z %.2f FIN_POIN FIN_FERR\n", k + 1,
        11 + k, rectangle_coins[k][0], rectangle_coins[k][1]);
    d += zone;
  }
  d += " FIN_CONT\nFIN_SECT\n";
  d += "SOLL L1 SECT S1 TITR 'Cas' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (std::size_t i = 0; i < rectangle_efforts.size(); ++i) {
    char effort[200];
    std::snprintf(effort, sizeof effort, "  EFFO G TITR 'C%zu' N %.2f MY %.2f MZ %.2f FIN_EFFO\n", i + 1,
                  rectangle_efforts[i][0], rectangle_efforts[i][1], rectangle_efforts[i][2]);
    d += effort;
  }
  d += " FIN_ETAT\nFIN_SOLL\n";
  if (dimensionner) d += "DIME S1 SOLL L1 FIN_DIME\n";
  return d + "FIN_CALC\n";
}

void bench_dimensionnement(benchmark::State& state) {
  const bool dimensionner = state.range(0) != 0;
  const std::string texte = executer_calcul(state, "dimensionnement_" + std::to_string(state.range(0)),
                                            donnees_rectangle(dimensionner));
  if (dimensionner &&
      texte.find("Dimensionnement enveloppe du ferraillage explicite") == std::string::npos)
    state.SkipWithError("the design did not reach its end");
}

// The test beam with a designable bar at each corner (y = +-0.09, z = +-0.19 m) under
// 10 G (N 0 to 0.2 MN, My 0.03 MN.m, Mz -0.01 to 0.01 MN.m) by `nq` Q (My 0 to 0.12 MN.m),
// then the design when `dimensionner`.
std::string donnees_poutre_coins(int nq, bool dimensionner) {
  std::string d = donnees_poutre_essai();
  const std::size_t debut = d.find("  FERR INF"), fin = d.find(" FIN_CONT");
  std::string coins;
  const char* positions[] = {"Y -0.09 Z -0.19", "Y 0.09 Z -0.19", "Y 0.09 Z 0.19", "Y -0.09 Z 0.19"};
  for (int k = 0; k < 4; ++k)
    coins += "  FERR F" + std::to_string(k + 1) + " TITR 'Coin' MATE B500 DIAM 16 POIN NUME " +
             std::to_string(11 + k) + " " + positions[k] + " FIN_POIN FIN_FERR\n";
  d.replace(debut, fin - debut, coins);
  d += "SOLL L1 SECT S1 TITR 'Cas' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  char effort[200];
  for (int i = 0; i < 10; ++i) {
    std::snprintf(effort, sizeof effort, "  EFFO G TITR 'G%d' N %.4f MY 0.03 MZ %.4f FIN_EFFO\n", i + 1,
                  0.2 * i / 9.0, -0.01 + 0.02 * i / 9.0);
    d += effort;
  }
  for (int j = 0; j < nq; ++j) {
    std::snprintf(effort, sizeof effort, "  EFFO Q TITR 'Q%d' MY %.5f FIN_EFFO\n", j + 1,
                  0.12 * j / (nq - 1));
    d += effort;
  }
  d += " FIN_ETAT\nFIN_SOLL\n";
  if (dimensionner) d += "DIME S1 SOLL L1 FIN_DIME\n";
  return d + "FIN_CALC\n";
}

void bench_dimensionnement_combinaisons(benchmark::State& state) {
  const int combinaisons = static_cast<int>(state.range(0));
  const bool dimensionner = state.range(1) != 0;
  const std::string texte = executer_calcul(
      state, "combinaisons_" + std::to_string(combinaisons) + "_" + std::to_string(state.range(1)),
      donnees_poutre_coins(combinaisons / 10, dimensionner));
  if (dimensionner &&
      texte.find("Dimensionnement enveloppe du ferraillage explicite") == std::string::npos)
    state.SkipWithError("the design did not reach its end");
  if (dimensionner && texte.find("Echec") != std::string::npos) state.SkipWithError("the design failed");
  state.counters["par_combinaison"] = benchmark::Counter(
      combinaisons, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pic_Mo"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(bench_dimensionnement_combinaisons)
    ->ArgsProduct({{100, 1000}, {0, 1}})
    ->ArgNames({"combinaisons", "dime"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_dimensionnement)->Arg(0)->Arg(1)->ArgName("dime")->Unit(benchmark::kMillisecond);
