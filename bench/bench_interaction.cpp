// Cost of an interaction diagram: one run of the program, in-process, on a data file that
// defines the test beam (C30, 3 bars of 16 mm) and, with the argument 1, draws its N-My
// diagram ("INTE"): the kernel's 100 points, the drawing file, both notes and the kernel
// trace written to a temporary folder. The argument 0 makes the same run without the
// diagram, so the difference is the command's own cost.
//
// bench_interaction_te draws the N-My diagram of a T beam (web 0.30 x 0.60 m under a
// flange 1.20 x 0.30 m, 2 HA25 low and 2 HA12 high, C30 and B500B): its full tension acts
// at the bars' centre, far below the gross centroid, so its tension end lies off the
// diagram's first rays and is sought among the strain planes at the laws' limits
// (bench/donnees/interaction_te_sous_face.vok). bench_interaction_poutre_n_my draws the N-My
// diagram of the 30 x 50 beam of examples/justification.vok, whose ends are uniform strains
// that the points fall short of (bench/donnees/interaction_poutre_n_my.vok).
//
// bench_interaction_trace weighs the kernel trace: the whole run of examples/interaction.vok
// (several diagrams, about 12 MB of trace) with its trace written to its file, against the
// same run without a trace, both in every iteration; the counter "rapport" is the ratio of
// their CPU times.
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

void bench_interaction_te(benchmark::State& state) {
  executer_calcul(state, "interaction_te", donnees_bench("interaction_te_sous_face"));
}

void bench_interaction_poutre_n_my(benchmark::State& state) {
  executer_calcul(state, "interaction_poutre_n_my", donnees_bench("interaction_poutre_n_my"));
}

void bench_interaction_trace(benchmark::State& state) {
  dossier_calcul dossier("interaction_trace", exemple("interaction.vok"));
  double t_trace = 0, t_sans = 0;
  bool echec = false;
  for (auto _ : state) {
    const double t0 = secondes_cpu();
    echec = echec || dossier.executer(true) != 0;
    const double t1 = secondes_cpu();
    echec = echec || dossier.executer(false) != 0;
    t_trace += t1 - t0;
    t_sans += secondes_cpu() - t1;
  }
  if (echec) state.SkipWithError("a run did not end normally");
  compter_rapport(state, "trace_ms", t_trace, "sans_trace_ms", t_sans);
}

}  // namespace

BENCHMARK(bench_interaction)->Arg(0)->Arg(1)->ArgName("diagramme")->Unit(benchmark::kMillisecond);
BENCHMARK(bench_interaction_te)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_interaction_poutre_n_my)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_interaction_trace)->Unit(benchmark::kMillisecond);
