// Cost of the designs that the second design optimiser finishes, whole runs in-process with
// the kernel trace written (m, MN, MN.m; C30 concrete, B500 bars of 16 mm, designable):
//   - bench_dim_optimiseur_2_traction: the 0.30 x 0.50 m rectangle with a bar at each corner
//     (y = +-0.1, z = +-0.2) under one combination in tension with skew bending (N -0.2 MN,
//     My 0.05 MN.m, Mz 0.03 MN.m);
//   - bench_dim_optimiseur_2_combinaisons: the same rectangle with a fifth bar at its centre
//     under 30 combinations in tension (N -0.05 to -0.3 MN, My 0.01 to 0.05 MN.m, Mz -0.005
//     to 0.005 MN.m), as 30 G, or as 30 G by `n` Q of no effort: the same load set repeated
//     to 30 n combinations. The counters: "trace_Mo", the trace written by the design of 30
//     combinations (MB); with 34 repetitions, "trace_repetee_Mo" that of 1,020 and
//     "rapport", the time per combination of the design of 1,020 combinations over that of
//     the 30, measured in one run (1 when a control costs the same per combination however
//     many there are);
//   - bench_dim_optimiseur_2_repetitions: the data files of bench/donnees of that rectangle
//     under its 30 G alone and by 4, 10, 20 and 34 Q of no effort (120 to 1,020
//     combinations, 30 of them distinct), and under five G each perturbed 34 times by up
//     to 2 % by 6 Q of no effort (1,020 combinations, 170 distinct, `voisines`). The
//     counters: "combinaisons", the time of the design ("ms") beside that of the 30
//     combinations ("ms_30"), and "puissance", the power of the number of combinations at
//     which the cost grows from 30 to that number, log(ms / ms_30) / log(combinaisons / 30):
//     at most 1 while a design's cost stays linear in its combinations;
//   - bench_dim_optimiseur_2_q_voisines: the data files of bench/donnees of that rectangle
//     under its 30 G each combined with 10, 20 and 40 small distinct Q (MY = 0.0001 j MN.m;
//     300 to 1,200 combinations, all distinct, whose walk passes designs under which the
//     section of some combination is a mechanism). The counters as above, from the 300
//     combinations ("ms_300"): "puissance" at most 1 while the cost stays linear;
//   - bench_dim_optimiseur_2_copies_voisines: that rectangle under its 30 combinations each
//     followed by k - 1 near copies, its efforts times 1 + j 1e-6 (j = 1 to k - 1: 30 k
//     combinations, as a frame analysis exports them to the sixth digit). The counters as
//     above, from the 30 (k = 1): "puissance" at most 1.1 while the design costs no more per
//     combination however many near copies each has (every copy is still solved by each
//     control, its programmes keeping one of each group);
//   - bench_dim_optimiseur_2_te_renverse: the inverted T (a 0.30 m web 0.55 m deep under a
//     0.90 x 0.15 m flange) with two designable bars in the web and two in the flange
//     under three combinations of bending about both axes (N 0.17 to -0.03 MN, My 0.15 to
//     0.44 MN.m, Mz -0.09 to 0.09 MN.m), a design whose optimiser stalls at a kink and
//     which the finishing pass ends at 22 cm2;
//   - bench_dim_optimiseur_2_caisson: a 0.60 x 0.80 m box with walls 0.12 m thick (its
//     hollow 0.36 x 0.56 m) and a designable bar in each corner (y = +-0.24, z = +-0.34)
//     under 25 combinations in tension with bending about both axes (N -0.3 to -0.8 MN, My
//     0.05 to 0.25 MN.m, Mz -0.03 to 0.03 MN.m), whose design the finishing pass lowers;
//   - bench_dim_optimiseur_2_te_quatre_zones: an inverted T with four designable zones under
//     one combination of tension with skew bending, whose second optimiser stops at a kink
//     and whose finishing pass lowers the steel by exchanges between zones (the data file
//     bench/donnees/dimensionnement_te_renverse_quatre_zones.vok);
//   - bench_dim_optimiseur_2_te_huit_zones: an inverted T with eight designable bars under
//     20 combinations, the costliest of the designs written by
//     scripts/generer_dimensionnements.py (seed 1), whose second optimiser takes some 300
//     small steps (bench/donnees/dimensionnement_te_renverse_huit_zones.vok);
//   - bench_dim_optimiseur_2_caisson_sept_zones: a hollow box with seven designable zones
//     under one combination of tension with skew bending, whose second optimiser stalls
//     where its bars yield and whose finishing pass moves it to the least steel over the
//     strain plane (bench/donnees/dimensionnement_caisson_sept_zones.vok);
//   - bench_dim_optimiseur_2_te_sept_zones: a T with seven designable zones under one skew
//     combination, whose second optimiser stalls and whose plane's least leaves dust in the
//     mirror of the bottom bars, emptied by the finishing pass
//     (bench/donnees/dimensionnement_te_sept_zones_une_combinaison.vok).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run_bench.h"

namespace {

// The rectangle with a designable bar at each point of `barres`, then the load set of
// `efforts` (N, My, Mz) as G and `nq` Q of no effort, and its design.
std::string donnees_rectangle(const std::vector<std::array<double, 2>>& barres,
                              const std::vector<std::array<double, 3>>& efforts, int nq) {
  std::string d =
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'Section'\n"
      " CONT BET TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 "
      "FIN_POIN\n";
  char ligne[200];
  for (std::size_t k = 0; k < barres.size(); ++k) {
    std::snprintf(
        ligne, sizeof ligne,
        "  FERR B%zu TITR 'B' MATE B500 DIAM 16. DIME OUI POIN NUME %zu Y %.2f Z %.2f FIN_POIN "
        "FIN_FERR\n",
        k + 1, 201 + k, barres[k][0], barres[k][1]);
    d += ligne;
  }
  d += " FIN_CONT\nFIN_SECT\nSOLL L1 SECT S1 TITR 'L' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (std::size_t i = 0; i < efforts.size(); ++i) {
    std::snprintf(ligne, sizeof ligne, "  EFFO G TITR 'C%zu' N %.6f MY %.6f MZ %.6f FIN_EFFO\n", i + 1,
                  efforts[i][0], efforts[i][1], efforts[i][2]);
    d += ligne;
  }
  for (int j = 0; j < nq; ++j) d += "  EFFO Q TITR 'Q" + std::to_string(j + 1) + "' N 0. FIN_EFFO\n";
  return d + " FIN_ETAT\nFIN_SOLL\nDIME S1 SOLL L1 FIN_DIME\nFIN_CALC\n";
}

const std::vector<std::array<double, 2>> coins{{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}};

std::vector<std::array<double, 3>> trente_tractions() {
  std::vector<std::array<double, 3>> efforts;
  for (int i = 0; i < 30; ++i)
    efforts.push_back({-0.05 - 0.25 * (i % 6) / 5.0, 0.01 + 0.01 * (i / 6), 0.005 * ((i % 3) - 1)});
  return efforts;
}

// One run of the design, timed by the thread's processor time; marks the benchmark in error
// unless it ends normally after the second optimiser.
double executer_design(benchmark::State& state, dossier_calcul& dossier) {
  const double debut = secondes_cpu();
  const int statut = dossier.executer();
  const double duree = secondes_cpu() - debut;
  if (statut != 0) state.SkipWithError("the run did not end normally");
  if (dossier.lire("calc.tra").find("Debut LOC_Optimiser_2") == std::string::npos)
    state.SkipWithError("the second optimiser was not reached");
  return duree;
}

void bench_dim_optimiseur_2_traction(benchmark::State& state) {
  dossier_calcul dossier("optimiseur_2_traction", donnees_rectangle(coins, {{-0.2, 0.05, 0.03}}, 0));
  for (auto _ : state) executer_design(state, dossier);
  state.counters["trace_Mo"] = static_cast<double>(dossier.lire("calc.tra").size()) / 1e6;
}
BENCHMARK(bench_dim_optimiseur_2_traction)->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_combinaisons(benchmark::State& state) {
  std::vector<std::array<double, 2>> barres = coins;
  barres.push_back({0.0, 0.0});
  const int n = static_cast<int>(state.range(0));
  dossier_calcul dossier("optimiseur_2_" + std::to_string(n),
                         donnees_rectangle(barres, trente_tractions(), 0));
  dossier_calcul repetee("optimiseur_2_repetee", donnees_rectangle(barres, trente_tractions(), n));
  double total = 0.0, total_repetee = 0.0;
  for (auto _ : state) {
    total += executer_design(state, dossier);
    if (n > 1) total_repetee += executer_design(state, repetee);
  }
  state.counters["trace_Mo"] = static_cast<double>(dossier.lire("calc.tra").size()) / 1e6;
  if (n > 1)
    state.counters["trace_repetee_Mo"] = static_cast<double>(repetee.lire("calc.tra").size()) / 1e6;
  if (n > 1)
    compter_rapport(state, "repetee_par_cas_ms", total_repetee / (30.0 * n), "par_cas_ms", total / 30.0);
}
BENCHMARK(bench_dim_optimiseur_2_combinaisons)
    ->Arg(1)
    ->Arg(34)
    ->ArgName("repetitions")
    ->Unit(benchmark::kMillisecond);

// The designs of `dossier` of `combinaisons` combinations and `dossier_base` of `base` of
// them, timed in one run: the counters "combinaisons", "ms", "ms_<base>" and "puissance",
// the power of the number of combinations at which the cost grows from the base to that
// number.
void mesurer_puissance(benchmark::State& state, dossier_calcul& dossier_base, int base,
                       dossier_calcul& dossier, int combinaisons) {
  double total = 0.0, total_base = 0.0;
  for (auto _ : state) {
    total_base += executer_design(state, dossier_base);
    total += executer_design(state, dossier);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["combinaisons"] = combinaisons;
  state.counters["ms"] = 1e3 * total / iterations;
  state.counters["ms_" + std::to_string(base)] = 1e3 * total_base / iterations;
  state.counters["puissance"] =
      std::log(total / total_base) / std::log(static_cast<double>(combinaisons) / base);
}

// The same for the data files `nom_base` and `nom` of bench/donnees.
void mesurer_puissance(benchmark::State& state, const std::string& nom_base, int base,
                       const std::string& nom, int combinaisons) {
  dossier_calcul dossier_base("optimiseur_2_" + nom_base, donnees_bench(nom_base));
  dossier_calcul dossier("optimiseur_2_" + nom, donnees_bench(nom));
  mesurer_puissance(state, dossier_base, base, dossier, combinaisons);
}

void bench_dim_optimiseur_2_repetitions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool voisines = n < 0;
  const int combinaisons = voisines ? 1020 : 30 * n;
  const std::string nom = "dimensionnement_rectangle_" + std::to_string(combinaisons) + "_combinaisons" +
                          (voisines ? "_voisines" : "");
  mesurer_puissance(state, "dimensionnement_rectangle_30_combinaisons", 30, nom, combinaisons);
}
BENCHMARK(bench_dim_optimiseur_2_repetitions)
    ->Arg(4)
    ->Arg(10)
    ->Arg(20)
    ->Arg(34)
    ->Arg(-1)
    ->ArgName("q_repetees")
    ->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_q_voisines(benchmark::State& state) {
  const int nq = static_cast<int>(state.range(0));
  mesurer_puissance(state, "dimensionnement_rectangle_30_g_10_q_voisines", 300,
                    "dimensionnement_rectangle_30_g_" + std::to_string(nq) + "_q_voisines", 30 * nq);
}
BENCHMARK(bench_dim_optimiseur_2_q_voisines)
    ->Arg(20)
    ->Arg(40)
    ->ArgName("q")
    ->Unit(benchmark::kMillisecond);

// The rectangle with its fifth bar under the 30 combinations of `trente_tractions`, each
// followed by `k` - 1 near copies (efforts times 1 + j 1e-6, j = 1 to k - 1), in limit-state
// blocks of 300 combinations at most.
std::string donnees_copies_voisines(int k) {
  std::vector<std::array<double, 2>> barres = coins;
  barres.push_back({0.0, 0.0});
  std::string d = donnees_rectangle(barres, {}, 0);
  d.erase(d.find(" ETAT"));
  char ligne[200];
  int n = 0;
  for (const std::array<double, 3>& f : trente_tractions())
    for (int j = 0; j < k; ++j, ++n) {
      if (n % 300 == 0)
        d += (n > 0 ? " FIN_ETAT\n" : "") + std::string(" ETAT ELU DURA SITU EXPL SERV POND\n");
      const double m = 1.0 + 1e-6 * j;
      std::snprintf(ligne, sizeof ligne, "  EFFO G TITR 'C%d' N %.10g MY %.10g MZ %.10g FIN_EFFO\n",
                    n + 1, f[0] * m, f[1] * m, f[2] * m);
      d += ligne;
    }
  return d + " FIN_ETAT\nFIN_SOLL\nDIME S1 SOLL L1 FIN_DIME\nFIN_CALC\n";
}

void bench_dim_optimiseur_2_copies_voisines(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  dossier_calcul dossier_base("optimiseur_2_copies_1", donnees_copies_voisines(1));
  dossier_calcul dossier("optimiseur_2_copies_" + std::to_string(k), donnees_copies_voisines(k));
  mesurer_puissance(state, dossier_base, 30, dossier, 30 * k);
}
BENCHMARK(bench_dim_optimiseur_2_copies_voisines)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->ArgName("k")
    ->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_te_renverse(benchmark::State& state) {
  dossier_calcul dossier(
      "optimiseur_2_te_renverse",
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'Section'\n"
      " CONT BET TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.15 Z -0.45 NUME 2 Y 0.15 Z -0.45 NUME 3 Y 0.15 Z 0.1 NUME 4 Y 0.45 Z 0.1 "
      "NUME 5 Y 0.45 Z 0.25 NUME 6 Y -0.45 Z 0.25 NUME 7 Y -0.45 Z 0.1 NUME 8 Y -0.15 Z 0.1 FIN_POIN\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16. DIME OUI POIN NUME 201 Y -0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16. DIME OUI POIN NUME 202 Y 0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR T1 TITR 'T1' MATE B500 DIAM 16. DIME OUI POIN NUME 203 Y -0.38 Z 0.2 FIN_POIN FIN_FERR\n"
      "  FERR T2 TITR 'T2' MATE B500 DIAM 16. DIME OUI POIN NUME 204 Y 0.38 Z 0.2 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'G1' N 0.169260 MY 0.443704 MZ 0.087369 FIN_EFFO\n"
      "  EFFO G TITR 'G2' N -0.029321 MY 0.321015 MZ -0.085147 FIN_EFFO\n"
      "  EFFO Q TITR 'Q1' N 0.018017 MY 0.151733 MZ -0.028878 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L1 FIN_DIME\n"
      "FIN_CALC\n");
  for (auto _ : state) executer_design(state, dossier);
  state.counters["trace_Mo"] = static_cast<double>(dossier.lire("calc.tra").size()) / 1e6;
}
BENCHMARK(bench_dim_optimiseur_2_te_renverse)->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_caisson(benchmark::State& state) {
  std::string d =
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'Section'\n"
      " CONT BET TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y 0.3 Z 0.4 NUME 2 Y -0.3 Z 0.4 NUME 3 Y -0.3 Z -0.4 NUME 4 Y 0.3 Z -0.4 FIN_POIN\n"
      "  EVID VIDE TITR 'Evidement' POIN NUME 11 Y 0.18 Z 0.28 NUME 12 Y -0.18 Z 0.28 NUME 13 Y -0.18 "
      "Z -0.28 NUME 14 Y 0.18 Z -0.28 FIN_POIN FIN_EVID\n";
  const std::vector<std::array<double, 2>> barres{
      {-0.24, -0.34}, {0.24, -0.34}, {-0.24, 0.34}, {0.24, 0.34}};
  char ligne[200];
  for (std::size_t k = 0; k < barres.size(); ++k) {
    std::snprintf(
        ligne, sizeof ligne,
        "  FERR B%zu TITR 'B' MATE B500 DIAM 16. DIME OUI POIN NUME %zu Y %.2f Z %.2f FIN_POIN "
        "FIN_FERR\n",
        k + 1, 201 + k, barres[k][0], barres[k][1]);
    d += ligne;
  }
  d += " FIN_CONT\nFIN_SECT\nSOLL L1 SECT S1 TITR 'L' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (int i = 0; i < 25; ++i) {
    std::snprintf(ligne, sizeof ligne, "  EFFO G TITR 'C%d' N %.6f MY %.6f MZ %.6f FIN_EFFO\n", i + 1,
                  -0.3 - 0.5 * (i % 5) / 4.0, 0.05 + 0.05 * (i / 5), 0.03 * ((i % 3) - 1));
    d += ligne;
  }
  d += " FIN_ETAT\nFIN_SOLL\nDIME S1 SOLL L1 FIN_DIME\nFIN_CALC\n";
  dossier_calcul dossier("optimiseur_2_caisson", d);
  for (auto _ : state) executer_design(state, dossier);
  state.counters["trace_Mo"] = static_cast<double>(dossier.lire("calc.tra").size()) / 1e6;
}
BENCHMARK(bench_dim_optimiseur_2_caisson)->Unit(benchmark::kMillisecond);

// The design of the data file `nom` of bench/donnees.
void executer_donnees(benchmark::State& state, const std::string& nom) {
  dossier_calcul dossier("optimiseur_2_" + nom, donnees_bench(nom));
  for (auto _ : state) executer_design(state, dossier);
  state.counters["trace_Mo"] = static_cast<double>(dossier.lire("calc.tra").size()) / 1e6;
}

void bench_dim_optimiseur_2_te_quatre_zones(benchmark::State& state) {
  executer_donnees(state, "dimensionnement_te_renverse_quatre_zones");
}
BENCHMARK(bench_dim_optimiseur_2_te_quatre_zones)->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_te_huit_zones(benchmark::State& state) {
  executer_donnees(state, "dimensionnement_te_renverse_huit_zones");
}
BENCHMARK(bench_dim_optimiseur_2_te_huit_zones)->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_caisson_sept_zones(benchmark::State& state) {
  executer_donnees(state, "dimensionnement_caisson_sept_zones");
}
BENCHMARK(bench_dim_optimiseur_2_caisson_sept_zones)->Unit(benchmark::kMillisecond);

void bench_dim_optimiseur_2_te_sept_zones(benchmark::State& state) {
  executer_donnees(state, "dimensionnement_te_sept_zones_une_combinaison");
}
BENCHMARK(bench_dim_optimiseur_2_te_sept_zones)->Unit(benchmark::kMillisecond);

}  // namespace
