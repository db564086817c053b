// Cost of the number edits that every note line goes through.
#include <benchmark/benchmark.h>

#include "base/edition.h"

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
