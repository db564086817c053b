// Cost of a whole verification: one run of the program, in-process, on a data file that
// defines the test beam (C30, 3 bars of 16 mm) and a load set of n already-weighted
// ultimate combinations, then verifies it ("JUST"), every note and the kernel trace
// written to a temporary folder. n = 0 makes the same run without the verification, so
// the difference is the verification's own cost, about n solves with their reports.
#include <benchmark/benchmark.h>

#include <string>

#include "run_bench.h"

namespace {

// The data file of the run: the beam, then a load set of `n` combinations and its
// verification when n > 0 (N in MN, My in MN.m).
std::string donnees_poutre(int n) {
  std::string d = donnees_poutre_essai();
  if (n > 0) {
    d += "SOLL L1 SECT S1 TITR 'Combinaisons' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
    for (int i = 1; i <= n; ++i)
      d += "  EFFO G TITR 'M" + std::to_string(i) + "' MY " + std::to_string(0.001 * i) + " FIN_EFFO\n";
    d += " FIN_ETAT\nFIN_SOLL\nJUST S1 SOLL L1 FIN_JUST\n";
  }
  return d + "FIN_CALC\n";
}

void bench_justification(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  executer_calcul(state, "justification_" + std::to_string(n), donnees_poutre(n));
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(bench_justification)->Arg(0)->Arg(100)->ArgName("combinaisons")->Unit(benchmark::kMillisecond);
