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
  std::string d = donnees_poutre_essai();
  if (diagramme) d += "INTE D1 SECT S1 FIN_INTE\n";
  return d + "FIN_CALC\n";
}

void bench_interaction(benchmark::State& state) {
  const bool diagramme = state.range(0) != 0;
  executer_calcul(state, "interaction_" + std::to_string(state.range(0)), donnees_poutre(diagramme));
}

}  // namespace

BENCHMARK(bench_interaction)->Arg(0)->Arg(1)->ArgName("diagramme")->Unit(benchmark::kMillisecond);
