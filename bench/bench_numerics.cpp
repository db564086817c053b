// Cost of the numerical routines that the section kernel calls in its inner loops.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "numerics/rac_racines.h"
#include "numerics/spline_module.h"
#include "numerics/splx_x2.h"
#include "numerics/zn8_jacobie.h"

// Smallest eigenvalue of a 3 x 3 section stiffness, as the equilibrium solve asks it.
static void bench_jacobi_3x3(benchmark::State& state) {
  const std::array<double, 9> rigidite = {3.0e4, 1.2e3, -4.0e2, 1.2e3, 9.0e2, 15.0, -4.0e2, 15.0, 6.0e2};
  for (auto _ : state) {
    std::array<double, 9> a = rigidite, v;
    int stat = 0;
    uti_analyse_spectrale_matrice_symetrique_jacobie(a, v, 3, 1e-5, 200, stat);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(bench_jacobi_3x3);

// Inversion of one cubic piece of a stress-strain law: the strain giving 20 MPa between
// the piece's two bounds.
static void bench_racines_cubique(benchmark::State& state) {
  const std::array<double, 4> piece = {-20.0, 1.7e4, -3.1e6, 2.0e8};
  std::array<double, 3> racs;
  for (auto _ : state) {
    int n = 0;
    rac_chercher(piece, n, racs, std::nullopt, 0.0, 3.5e-3);
    benchmark::DoNotOptimize(racs);
  }
}
BENCHMARK(bench_racines_cubique);

// A spline through five points of a concrete law, most slopes free.
static void bench_spline_definir(benchmark::State& state) {
  const std::array<double, 5> x = {-1.0, 0.0, 1.0e-3, 1.8e-3, 2.0e-3};
  const std::array<double, 5> y = {0.0, 0.0, 17.0, 24.0, 25.0};
  const std::array<double, 5> yp = {0.0, spline_par_libre, spline_par_libre, spline_par_libre, 0.0};
  spline_type s;
  for (auto _ : state) {
    int ier = 0;
    spline_definir(s, x, y, yp, ier);
    benchmark::DoNotOptimize(s.tab_coeffs.data());
  }
}
BENCHMARK(bench_spline_definir);

// A random bounded programme of 20 variables and 60 rows, solved from scratch.
static void bench_simplex_20x60(benchmark::State& state) {
  const int n = 20, m = 60;
  std::mt19937 aleas(5);
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0), second_membre(0.1, 2.0);
  matrice aa(m, n);
  std::vector<double> bb(m), c(n), x(n);
  for (int i = 0; i < m - 2 * n; ++i) {
    for (int j = 0; j < n; ++j) aa(i, j) = coefficient(aleas);
    bb[i] = second_membre(aleas);
  }
  for (int j = 0; j < n; ++j) {
    aa(m - 2 * n + 2 * j, j) = 1.0;
    aa(m - 2 * n + 2 * j + 1, j) = -1.0;
    bb[m - 2 * n + 2 * j] = bb[m - 2 * n + 2 * j + 1] = 10.0;
    c[j] = coefficient(aleas);
  }
  std::vector<int> marques(m);
  int ier = 0;
  for (auto _ : state) {
    std::fill(marques.begin(), marques.end(), 0);
    double f = 0.0;
    splx_solve(aa, bb, c, x, f, ier, marques);
    benchmark::DoNotOptimize(f);
  }
  if (ier != 0) state.SkipWithError("the programme has no solution");
}
BENCHMARK(bench_simplex_20x60);
