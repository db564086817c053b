// Cost of the verification of phased load sets: one run of the program, in-process, every
// note and the kernel trace written to a temporary folder.
//   - beton_precontraint: examples/phases.vok, the prestressed beam and slab built in two
//     phases (2 states, 2 Q solves, saved kernel states);
//   - beton_arme: the test beam under three phases of three weighted G each (3 + 9 + 27 =
//     39 states, each solved once);
// each against the same run without its "JUST" command, so that the difference is the
// phased verification's own cost;
//   - dimensionnement: the same beam and phases with a weighted Q of 0.12 MN.m in phase 3,
//     designed by "DIME" (39 permanent states solved and saved, 39 load cases, one design
//     pass), against the same run without its "DIME" command.
#include <benchmark/benchmark.h>

#include <string>

#include "run_bench.h"

namespace {

// The test beam (C30, 3 bars of 16 mm) and a load set of three phases of three already
// weighted G on its contour (My in MN.m), the last phase with the lines `q3`; then
// `commande` and the end of the data.
std::string poutre_trois_phases(const std::string& commande = "JUST S1 SOLL L1 FIN_JUST\n",
                                const std::string& q3 = "") {
  std::string d = donnees_poutre_essai() +
                  "SOLL L1 SECT S1 PHAS TITR 'Phases' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (int p = 1; p <= 3; ++p) {
    d += "  PHAS 'Phase " + std::to_string(p) + "' ZONE C1 FIN_ZONE\n";
    for (int g = 1; g <= 3; ++g)
      d += "  EFFO G TITR 'G" + std::to_string(p) + std::to_string(g) + "' MY 0.00" + std::to_string(g) +
           " FIN_EFFO\n";
  }
  return d + q3 + " FIN_ETAT\nFIN_SOLL\n" + commande + "FIN_CALC\n";
}

// The data without its "JUST" command.
std::string sans_justification(std::string d) {
  const std::size_t debut = d.find("JUST ");
  const std::size_t fin = d.find("FIN_JUST", debut) + 8;
  return d.erase(debut, fin - debut);
}

void lancer(benchmark::State& state, const std::string& nom, const std::string& donnees) {
  executer_calcul(state, "phases_" + nom, donnees);
}

void bench_phases_beton_precontraint(benchmark::State& state) {
  const std::string d = exemple("phases.vok");
  lancer(state, "bp", state.range(0) != 0 ? d : sans_justification(d));
}

void bench_phases_beton_arme(benchmark::State& state) {
  const std::string d = poutre_trois_phases();
  lancer(state, "ba", state.range(0) != 0 ? d : sans_justification(d));
}

void bench_phases_dimensionnement(benchmark::State& state) {
  const bool dimensionner = state.range(0) != 0;
  const std::string texte =
      executer_calcul(state, "phases_dime_" + std::to_string(state.range(0)),
                      poutre_trois_phases(dimensionner ? "DIME S1 SOLL L1 FIN_DIME\n" : "",
                                          "  EFFO Q TITR 'Q3' MY 0.12 FIN_EFFO\n"));
  if (dimensionner &&
      texte.find("Dimensionnement enveloppe du ferraillage explicite") == std::string::npos)
    state.SkipWithError("the design did not reach its end");
}

}  // namespace

BENCHMARK(bench_phases_dimensionnement)->Arg(0)->Arg(1)->ArgName("dime")->Unit(benchmark::kMillisecond);
BENCHMARK(bench_phases_beton_precontraint)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("just")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bench_phases_beton_arme)->Arg(0)->Arg(1)->ArgName("just")->Unit(benchmark::kMillisecond);
