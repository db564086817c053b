// Cost of a section's points when they lie close together: whole runs of a section whose
// bar zone holds rows of explicit bars, 9,999 bars 1.26 mm apart in both directions (each
// new bar has neighbours within the 2.5 mm in reach of the duplicate check, none within
// the 1 mm of a duplicate) against 3,000 bars 3 mm apart (none in reach). The duplicate
// check stays near-linear when the time per point (the inverse of items_per_second) of
// the close bars is about that of the spaced ones.
//
// bench_points_proches_rapport weighs both in the same iterations: each iteration makes
// one run of each file, timed in CPU time; the counter "rapport" is the time per point of
// the close bars over that of the spaced ones.
#include <string>

#include "run_bench.h"

namespace {

// A data file of one section: a C30 rectangle holding `rangees` rows of `par_rangee` bars
// of 6 mm, `pas` m apart in y and in z, numbered from 1.
std::string section_de_barres(int rangees, int par_rangee, double pas) {
  const double largeur = pas * (par_rangee - 1);
  const double hauteur = pas * (rangees - 1);
  std::string d =
      "VOK\n"
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B FIN_MATE\n"
      "SECT S1 TITR 'Barres serrees'\n"
      " CONT C1 TITR 'Beton' MATE C30\n"
      "  RECT LARG " +
      std::to_string(largeur + 0.1) + " HAUT " + std::to_string(hauteur + 0.1) +
      " FIN_RECT\n"
      "  FERR F TITR 'Barres' MATE B500 DIAM 6\n"
      "   POIN\n";
  for (int r = 0; r < rangees; ++r)
    d += "    DROI Y_OR " + std::to_string(-largeur / 2) + " Z_OR " +
         std::to_string(r * pas - hauteur / 2) + " Y_EX " + std::to_string(largeur / 2) + " Z_EX " +
         std::to_string(r * pas - hauteur / 2) + " NOMB " + std::to_string(par_rangee) + " NUME " +
         std::to_string(r * par_rangee + 1) + " FIN_DROI\n";
  d += "   FIN_POIN\n"
       "  FIN_FERR\n"
       " FIN_CONT\n"
       "FIN_SECT\n"
       "FIN_CALC\n";
  return d;
}

void bench_points(benchmark::State& state, int rangees, int par_rangee, double pas) {
  executer_calcul(state, "points_proches", section_de_barres(rangees, par_rangee, pas));
  state.SetItemsProcessed(state.iterations() * rangees * par_rangee);
}

void bench_points_proches_rapport(benchmark::State& state) {
  constexpr int proches = 9 * 1111, espaces = 3 * 1000;
  dossier_calcul dossier_proches("points_proches_rapport", section_de_barres(9, 1111, 0.00126));
  dossier_calcul dossier_espaces("points_espaces_rapport", section_de_barres(3, 1000, 0.003));
  double t_proches = 0, t_espaces = 0;
  bool echec = false;
  for (auto _ : state) {
    const double t0 = secondes_cpu();
    echec = echec || dossier_proches.executer() != 0;
    const double t1 = secondes_cpu();
    echec = echec || dossier_espaces.executer() != 0;
    t_proches += t1 - t0;
    t_espaces += secondes_cpu() - t1;
  }
  if (echec) state.SkipWithError("a run did not end normally");
  compter_rapport(state, "proches_us_par_point", 1e3 * t_proches / proches, "espaces_us_par_point",
                  1e3 * t_espaces / espaces);
}

}  // namespace

static void bench_points_proches_1_26mm(benchmark::State& state) {
  bench_points(state, 9, 1111, 0.00126);
}
static void bench_points_espaces_3mm(benchmark::State& state) { bench_points(state, 3, 1000, 0.003); }
BENCHMARK(bench_points_proches_1_26mm)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_points_espaces_3mm)->Unit(benchmark::kMillisecond);
BENCHMARK(bench_points_proches_rapport)->Unit(benchmark::kMillisecond);
