// Cost of the titles of a calculation note: each title numbered and memorised for the tables
// of contents, then the end of both notes with the collapsible table of contents, for 10^4
// and 10^5 titles, all of level 1 (the "TITR" command) or of levels 1, 2, 2, 3 in turn. The
// notes go to a stream that discards them. A title costs the same whatever came before it
// when the time per title is the same for both counts.
#include <benchmark/benchmark.h>

#include <ostream>

#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"

static void bench_titres(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  const bool niveaux_melanges = state.range(1) != 0;
  constexpr int niveaux[] = {1, 2, 2, 3};
  std::ostream poubelle(nullptr);  // no buffer: every write is dropped
  for (auto _ : state) {
    utl_02_reinitialiser_etat();
    unite_connecter(unite_note_texte, poubelle);
    unite_connecter(unite_note_html, poubelle);
    utl_02_initialiser_vok(true, true);
    for (int i = 0; i < n; ++i)
      utl_02_ecrire_titre("Titre de la note", niveaux_melanges ? niveaux[i % 4] : 1);
    utl_02_finaliser();
  }
  state.SetItemsProcessed(state.iterations() * n);
  unites_reinitialiser();
}
BENCHMARK(bench_titres)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"titres", "niveaux_melanges"})
    ->Unit(benchmark::kMillisecond);
