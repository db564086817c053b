// Cost of a whole design command: one run of the program, in-process, on a data file that
// defines the design benchmark's rectangle (0.4 x 0.6 m, C30, one designable bar of B500
// at each corner) and a load set of ten already-weighted ultimate combinations (the ten of
// bench_dim.cpp, from rectangle_bench.h), then designs it ("DIME"), every note and the
// kernel trace written to a temporary folder. Without the design, the same run gives the
// cost of everything else, so the difference is the command's own cost: the kernel design,
// its listing and the write-back.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(bench_dimensionnement)->Arg(0)->Arg(1)->ArgName("dime")->Unit(benchmark::kMillisecond);
