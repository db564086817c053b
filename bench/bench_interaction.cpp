// Cost of an interaction diagram: one run of the program, in-process, on a data file that
// defines the test beam (C30, 3 bars of 16 mm) and, with the argument 1, draws its N-My
// diagram ("INTE"): the kernel's 100 points, the drawing file, both notes and the kernel
// trace written to a temporary folder. The argument 0 makes the same run without the
// diagram, so the difference is the command's own cost.
#include <benchmark/benchmark.h>

#include <string>

#include "run_bench.h"

namespace {

std::string donnees_poutre(bool diagramme) {
  std::string d =
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B FIN_MATE\n"
      "SECT S1 TITR 'Poutre 30 x 50'\n"
      " CONT C1 TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
      "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
      "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n"
      "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n";
  if (diagramme) d += "INTE D1 SECT S1 FIN_INTE\n";
  return d + "FIN_CALC\n";
}

void bench_interaction(benchmark::State& state) {
  const bool diagramme = state.range(0) != 0;
  executer_calcul(state, "interaction_" + std::to_string(state.range(0)), donnees_poutre(diagramme));
}

}  // namespace

BENCHMARK(bench_interaction)->Arg(0)->Arg(1)->ArgName("diagramme")->Unit(benchmark::kMillisecond);
