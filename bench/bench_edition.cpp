// Cost of the number edits that every note line goes through.
#include <benchmark/benchmark.h>

#include "base/edition.h"
#include "base/ligne_libre.h"

static void bench_edition_g(benchmark::State& state) {
  double valeur = 123.456789;
  for (auto _ : state) benchmark::DoNotOptimize(edition_g(valeur, 15, 5));
}
BENCHMARK(bench_edition_g);

static void bench_edition_e(benchmark::State& state) {
  double valeur = 0.0035;
  for (auto _ : state) benchmark::DoNotOptimize(edition_e(valeur, 15, 5));
}
BENCHMARK(bench_edition_e);

// A trace line of the equilibrium solver: a text and three doubles at full precision.
static void bench_ligne_libre_trace(benchmark::State& state) {
  for (auto _ : state) {
    ligne_libre ligne;
    ligne << "          Matrice contour  : " << 1.2345678901234567e-3 << 0.5 << -2.5e7;
    benchmark::DoNotOptimize(ligne.vue());
  }
}
BENCHMARK(bench_ligne_libre_trace);

// The same line built as the trace's recorders build theirs: in one reused buffer.
static void bench_ligne_libre_reutilisee(benchmark::State& state) {
  ligne_libre ligne;
  for (auto _ : state) {
    ligne.vider();
    ligne << "          Matrice contour  : " << 1.2345678901234567e-3 << 0.5 << -2.5e7;
    benchmark::DoNotOptimize(ligne.vue());
  }
}
BENCHMARK(bench_ligne_libre_reutilisee);
