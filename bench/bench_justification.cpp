// Cost of a whole verification: one run of the program, in-process, on a data file that
// defines the test beam (C30, 3 bars of 16 mm) and a load set of n already-weighted
// ultimate combinations, then verifies it ("JUST"), every note and the kernel trace
// written to a temporary folder. n = 0 makes the same run without the verification, so
// the difference is the verification's own cost, about n solves with their reports.
//
// bench_justification_par_combinaison weighs the verification of 300 combinations, per
// combination, against one untraced kernel solve of the same section under the same
// efforts: the counter "rapport" is (run with "JUST" - the same run without it) / 300,
// over the mean time of the 300 solves, all timed in the same iterations.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_trace.h"
#include "loads/vok_gestion_sollicitations.h"
#include "run_bench.h"
#include "section/vok_gestion_section.h"
#include "verification/vok_gestion_justifications.h"

namespace {

// The data file of the run: the beam, then a load set of `n` combinations when n > 0,
// My = i x `pas` MN.m for the i-th (N = 0 MN), verified when `justifier`.
std::string donnees_poutre(int n, bool justifier = true, double pas = 0.001) {
  std::string d = donnees_poutre_essai();
  if (n > 0) {
    d += "SOLL L1 SECT S1 TITR 'Combinaisons' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
    for (int i = 1; i <= n; ++i)
      d += "  EFFO G TITR 'M" + std::to_string(i) + "' MY " + std::to_string(pas * i) + " FIN_EFFO\n";
    d += " FIN_ETAT\nFIN_SOLL\n";
    if (justifier) d += "JUST S1 SOLL L1 FIN_JUST\n";
  }
  return d + "FIN_CALC\n";
}

void bench_justification(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  executer_calcul(state, "justification_" + std::to_string(n), donnees_poutre(n));
  state.SetItemsProcessed(state.iterations() * n);
}

// The kernel solves of the verification that the last run made, untraced: the section,
// its frame and its limit state as the run left them, and the efforts of the load set.
// Returns the CPU time of all of them.
double resoudre_sans_trace(std::string_view nom_section, std::string_view nom_sollicitations,
                           bool& echec) {
  zn8_clore_trace_dimensionnement();
  const int num_section = vok_get_numero_zn8_section(nom_section);
  std::string situation, etat_limite;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, 1, situation, etat_limite);
  const int num_etat =
      vok_loi_etat_limite_section(nom_section, vok_get_nom_materiau_principal_section(nom_section),
                                  situation, etat_limite, "Justification");
  const std::vector<vok_effort> efforts =
      vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, 1);
  const double debut = secondes_cpu();
  for (const vok_effort& e : efforts) {
    const std::array<double, 3> effort{e.m_n, e.m_my, e.m_mz};
    std::array<double, 3> deformation{};
    zn8_statut ier{};
    zn8_solliciter_section(true, num_section, num_etat, effort, deformation, ier);
    benchmark::DoNotOptimize(deformation.data());
    echec = echec || ier[0] != 0;
  }
  return secondes_cpu() - debut;
}

void bench_justification_par_combinaison(benchmark::State& state) {
  // Moments up to 0.09 MN.m, within the beam's resisting moment (about 0.10 MN.m): every
  // combination reaches its equilibrium.
  constexpr int n = 300;
  constexpr double pas = 0.0003;
  dossier_calcul avec("justification_300", donnees_poutre(n, true, pas));
  dossier_calcul sans("justification_300_sans", donnees_poutre(n, false, pas));
  const std::string section = std::string("S1") + std::string(30, ' ');
  const std::string sollicitations = std::string("L1") + std::string(30, ' ');
  double t_avec = 0, t_sans = 0, t_solves = 0;
  bool echec = false;
  for (auto _ : state) {
    const double t0 = secondes_cpu();
    echec = echec || avec.executer() != 0;
    const double t1 = secondes_cpu();
    t_solves += resoudre_sans_trace(section, sollicitations, echec);
    const double t2 = secondes_cpu();
    echec = echec || sans.executer() != 0;
    t_avec += t1 - t0;
    t_sans += secondes_cpu() - t2;
  }
  if (echec) state.SkipWithError("a run or a solve failed");
  const double iterations = static_cast<double>(state.iterations());
  const double par_combinaison = (t_avec - t_sans) / n / iterations;
  const double solve = t_solves / n / iterations;
  state.counters["combinaison_us"] = 1e6 * par_combinaison;
  state.counters["solve_us"] = 1e6 * solve;
  state.counters["rapport"] = par_combinaison / solve;
}

}  // namespace

BENCHMARK(bench_justification)->Arg(0)->Arg(100)->ArgName("combinaisons")->Unit(benchmark::kMillisecond);
BENCHMARK(bench_justification_par_combinaison)->Unit(benchmark::kMillisecond);
