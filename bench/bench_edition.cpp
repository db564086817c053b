// Cost of the number edits that every note line goes through.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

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

// The free-format field of a double (1PG25.17E3), the kernel trace's largest single cost,
// over 4096 values drawn in the shares of a traced interaction run (examples/interaction.vok):
// 30 % zeros, 32 % strains and small residuals from 1e-11 to 0.1, 20 % stiffnesses and
// efforts from 1 to 1e4, 9 % residuals from 1e-20 to 1e-11, 9 % values from 0.1 to 1;
// both signs, in random order. Figures per field.
namespace {

std::vector<double> valeurs_trace() {
  std::mt19937_64 alea(20261215u);
  std::uniform_real_distribution<double> mantisse(1.0, 10.0);
  const auto decade = [&](int bas, int haut) {
    return mantisse(alea) *
           std::pow(10.0, bas + static_cast<int>(alea() % static_cast<unsigned>(haut - bas)));
  };
  std::vector<double> v(4096);
  for (double& x : v) {
    const auto classe = alea() % 100;
    x = classe < 30   ? 0.0
        : classe < 62 ? decade(-11, -1)
        : classe < 82 ? decade(0, 4)
        : classe < 91 ? decade(-20, -11)
                      : 0.1 * mantisse(alea);
    if (alea() % 2) x = -x;
  }
  return v;
}

// Random magnitudes from 1e-8 to 1e8, both signs.
std::vector<double> valeurs_quelconques() {
  std::mt19937_64 alea(20261216u);
  std::uniform_real_distribution<double> exposant(-8.0, 8.0);
  std::vector<double> v(4096);
  for (double& x : v) x = (alea() % 2 ? -1.0 : 1.0) * std::pow(10.0, exposant(alea));
  return v;
}

template <typename T>
void mesurer_champs(benchmark::State& state, const std::vector<double>& valeurs) {
  std::vector<T> v(valeurs.begin(), valeurs.end());
  char champs[64 * place_edition_libre];
  std::size_t i = 0;
  for (auto _ : state) {
    char* p = champs + (i % 64) * place_edition_libre;
    benchmark::DoNotOptimize(ecrire_edition_libre(p, v[i % v.size()]));
    benchmark::ClobberMemory();
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

static void bench_champ_libre_trace(benchmark::State& state) {
  mesurer_champs<double>(state, valeurs_trace());
}
BENCHMARK(bench_champ_libre_trace);

static void bench_champ_libre_quelconque(benchmark::State& state) {
  mesurer_champs<double>(state, valeurs_quelconques());
}
BENCHMARK(bench_champ_libre_quelconque);

static void bench_champ_libre_reel_trace(benchmark::State& state) {
  mesurer_champs<float>(state, valeurs_trace());
}
BENCHMARK(bench_champ_libre_reel_trace);
