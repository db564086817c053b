#pragma once
// Small dense linear programmes: minimise c.x subject to aa(i, :).x <= bb(i), i = 1 to m.
//
// Every row is an inequality and x is free in sign (a bound is a row like any other).
// The solver is a dual simplex on a base of n rows, the inverse of the base matrix held
// in product form and updated by one Gauss-Jordan exchange per pass. The starting base
// is found by a Gauss-Jordan elimination that prefers the rows the caller marks, which
// lets a sequence of close programmes start each from the previous optimal base; when
// that base is not dual feasible, a first phase brings it there through an artificial
// row. Rows are scaled to unit length, so the tolerances apply to unit rows.
//
// Working storage is taken once per call; the passes allocate nothing. Nothing is ever
// written to an output: every outcome is a code.

#include <span>
#include <string>

#include "numerics/matrice.h"

namespace splx_x2 {
/// A coefficient of magnitude below it is taken as zero before a ratio test.
constexpr double epsilon_v = 1e-10;
/// Smallest pivot of the base search; violation and growth threshold of both phases
/// (single-precision 1.1 times 1e-10).
constexpr double epsilon_a = 1.1000000238418579e-10;
/// A preferred row is taken unless its pivot is more than this many times smaller than
/// the best ordinary pivot.
constexpr double preference = 1000.0;
}  // namespace splx_x2

constexpr int splx_err_depart = 3100000;
/// Array sizes inconsistent.
constexpr int splx_err_dimensions = 3110010;
/// Working storage not obtained.
constexpr int splx_err_allocation = 3110020;
/// Fewer than n independent rows.
constexpr int splx_err_rang = 3110030;
/// The feasible set is empty.
constexpr int splx_err_vide = 3110040;
/// Unbounded objective or empty feasible set.
constexpr int splx_err_solution = 3110050;
/// Pass limit reached.
constexpr int splx_err_bouclage = 3110060;

/// Minimises c.x subject to the first m rows of aa.x <= bb, with m the size of `bb` and
/// n that of `c`; `x` (n entries) receives the optimal vertex, `f` its objective, `ier` 0.
/// `i_ligne` (m entries): on entry 1 marks a row to prefer in the starting base; on
/// success 1 marks the rows of the final base and 0 the others, ready for the next call.
/// Failures: `splx_err_dimensions` (m < n, aa with fewer than m rows or not n columns,
/// x or i_ligne of the wrong size; marks untouched), `splx_err_allocation` (x, f and
/// marks untouched), `splx_err_rang`, `splx_err_vide` (also a row of zero coefficients
/// with a negative right-hand side), `splx_err_solution`, `splx_err_bouclage` (100 + 10 n
/// passes in either phase); x and f are then 0.
void splx_solve(const matrice& aa, std::span<const double> bb, std::span<const double> c,
                std::span<double> x, double& f, int& ier, std::span<int> i_ligne);

/// As `splx_solve`, retrying a programme that fails for another reason than its sizes or
/// its storage: the rows are scaled to unit length, then each failed attempt k (1 to 10)
/// moves every coefficient of the rows by a uniform random amount in
/// [-0.5e-8 k, 0.5e-8 k), the moves adding up, and writes two lines on standard output
/// ("Perturbation avant : ", k, "norme: ", the norm of the rows, "IER: ", the code; then
/// "Perturbation apres: ", k and the norm of the moved rows). The draws differ from one
/// call to the next. After ten failures, the code of the tenth with x = 0 and f = 0. The
/// sizes are checked before anything is read (`splx_err_dimensions`, nothing written).
void splx_solve_g(const matrice& aa, std::span<const double> bb, std::span<const double> c,
                  std::span<double> x, double& f, int& ier, std::span<int> i_ligne);

/// Text of a code followed by " (SPLX_)", blank-padded to 80; 80 blanks for any other code.
std::string splx_err_message(int ier);
