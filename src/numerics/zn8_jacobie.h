#pragma once
// Eigen-analysis of real symmetric matrices by Jacobi's method.
//
// The plane rotation that cancels the off-diagonal term of largest magnitude is applied
// again and again, until that term is small against a measure of the matrix: epsilon
// times the square root of the absolute value of the sum of all the terms (the terms
// themselves, not their squares), divided by n. Matrices are n x n, stored column after
// column; nothing is allocated.

#include <span>

/// Eigenvalues and eigenvectors of the symmetric matrix `a` (n x n, column after column,
/// overwritten): on return its diagonal holds the eigenvalues and column j of `v` (n x n,
/// written) the unit eigenvector of a(j, j). `stat` is 0 on convergence within `countr`
/// + 1 rotations (none when `countr` is negative), else 1 with `a` and `v` as the last
/// rotation left them; also 1, with nothing written, when `a` or `v` has fewer than
/// n * n entries. A matrix of order 0 or 1 is diagonal already.
void uti_analyse_spectrale_matrice_symetrique_jacobie(std::span<double> a, std::span<double> v, int n,
                                                      double epsilon, int countr, int& stat);

/// The eigenvalues alone of the symmetric 3 x 3 matrix `a`: the same rotations as above, so
/// the same diagonal and `stat`, without the eigenvectors.
void uti_valeurs_propres_symetrique_3(std::span<double, 9> a, double epsilon, int countr, int& stat);
