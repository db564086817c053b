#pragma once
// The general utility library: search, count, extreme positions and ascending sorts on
// lists of numbers and names; linear systems, inversions and a convergence test.
//
// A list is the span given: its entries are numbered from 1 and nothing outside it is
// read or written (pass `std::span(v).first(n)` for the first n entries of a longer
// array). A table of m rows is stored column after column; the table routines look only
// at its first row, the first entry of each column, and report a column number. A
// position is counted from 1; 0 means there is none. The suffix gives the entry type:
// _e 32-bit integers, _s single reals, _d double reals, _c blank-padded names, two
// names being equal when they are once the shorter is extended with blanks.

#include <span>
#include <string>
#include <string_view>

#include "numerics/matrice.h"

/// Position of the last occurrence of the largest entry; 0 for an empty list.
int uti_rang_valeur_maxi_e(std::span<const int> liste);
/// As uti_rang_valeur_maxi_e; a NaN entry is never taken, 0 when every entry is NaN.
int uti_rang_valeur_maxi_s(std::span<const float> liste);
/// As uti_rang_valeur_maxi_e; a NaN entry is never taken, 0 when every entry is NaN.
int uti_rang_valeur_maxi_d(std::span<const double> liste);

/// Position of the last occurrence of the smallest entry; 0 for an empty list.
int uti_rang_valeur_mini_e(std::span<const int> liste);
/// As uti_rang_valeur_mini_e; a NaN entry is never taken, 0 when every entry is NaN.
int uti_rang_valeur_mini_s(std::span<const float> liste);
/// As uti_rang_valeur_mini_e; a NaN entry is never taken, 0 when every entry is NaN.
int uti_rang_valeur_mini_d(std::span<const double> liste);

/// Column of the last occurrence of the largest first-row entry of a table of `dliste`
/// rows; 0 when the table has no whole column.
int uti_rang_valeur_maxi_t_e(std::span<const int> liste, int dliste);

/// Puts the list in non-decreasing order in place (one exchange per step, each step
/// moving the last occurrence of the largest remaining entry to its place).
void uti_tri_croissant_e(std::span<int> liste);
/// As uti_tri_croissant_e; NaN entries end up before the numbers, which are in order.
void uti_tri_croissant_s(std::span<float> liste);

/// Stable insertion sort of integers in place; writes " Debut TRI_E" and " Fin TRI_E"
/// on standard output.
void uti_trier_liste_entiers(std::span<int> tablo);
/// Stable insertion sort of doubles in place, an entry at most 1e-10 above a later one
/// counting as equal to it; writes " Debut TRI_R" and " Fin TRI_R" on standard output.
void uti_trier_liste_reels(std::span<double> tablo);

/// Position of the first entry equal to `val`; 0 when there is none.
int uti_rang_valeur_v_e(int val, std::span<const int> v);
/// Position of the first entry exactly equal to `val`; 0 when there is none.
int uti_rang_valeur_v_s(float val, std::span<const float> v);
/// Position of the first name equal to `val`; 0 when there is none.
int uti_rang_valeur_v_c(std::string_view val, std::span<const std::string> v);
/// First column of a table of `m` rows whose first-row entry is `ival`; 0 when none.
int uti_rang_valeur_t_e(int ival, std::span<const int> lval, int m);
/// First column of a table of `m` rows whose first-row name equals `ival`; 0 when none.
int uti_rang_valeur_t_c(std::string_view ival, std::span<const std::string> lval, int m);

/// Number of entries equal to `val`.
int uti_nb_valeurs_v_e(int val, std::span<const int> v);
/// Number of names equal to `val`.
int uti_nb_valeurs_v_c(std::string_view val, std::span<const std::string> v);
/// Number of columns of a table of `m` rows whose first-row entry is `val`.
int uti_nb_valeurs_t_e(int val, std::span<const int> v, int m);

/// Position of the smallest entry greater than `val` (its last occurrence, or its first
/// when it is `val` + 1); 0 when no entry is greater.
int uti_position_suivant_e(int val, std::span<const int> v);
/// Position of the largest entry less than `val` (its last occurrence, or its first when
/// it is `val` - 1); 0 when no entry is less.
int uti_position_precedent_e(int val, std::span<const int> v);
/// First position of the entry that comes first, in the order 0, -1, 1, -2, 2, ..., among
/// the entries that come after `val`; 0 when there is none.
int uti_position_suivant_abs_e(int val, std::span<const int> v);
/// First position of the entry that comes last, in the order 0, -1, 1, -2, 2, ..., among
/// the entries that come before `val`; 0 when there is none.
int uti_position_precedent_abs_e(int val, std::span<const int> v);

/// True when 2 times the truncated single-precision half of `i` gives `i` back: whether `i`
/// is even for |i| up to 2**24; beyond, an even number whose single value differs is odd.
bool uti_entier_pair(int i);

/// Writes " ATTENTION - ARRET PREMATURE : PROCEDURE " and `nom`, then " PREVENIR LE
/// GESTIONNAIRE", on standard output, and ends the run (status 1). The library's routines
/// call it on a broken invariant (lists of mismatched sizes).
[[noreturn]] void uti_arret_premature(std::string_view nom);

// Linear systems and inversions. A square system of order n = the size of the right-hand
// side; the matrix must be at least n by n and the pivot list hold n entries (else the
// run stops through uti_arret_premature).

/// Solves mat x = smb by Gauss elimination with complete pivoting: smb receives x, mat is
/// destroyed and pnt holds the column order. `erreur` is true (smb then no solution) when
/// no pivot of magnitude at least `epsilo` remains.
void uti_resolve_gauss_d(matrice& mat, std::span<double> smb, std::span<int> pnt, double epsilo,
                         bool& erreur);
/// As uti_resolve_gauss_d in single precision.
void uti_resolve_gauss_s(matrice_s& mat, std::span<float> smb, std::span<int> pnt, float epsilo,
                         bool& erreur);

/// Inverts in place the first n rows and columns of `vp` by Gauss-Jordan elimination with
/// row exchanges (`k`: n entries of work); `det` receives the determinant, or exactly 0
/// when a column has no entry of magnitude above 1e-13 (vp is then left half-eliminated).
void uti_inversion_matrice_non_symetrique_d(matrice& vp, int n, std::span<int> k, double& det);

/// Inverts the symmetric matrix of order n whose upper triangle `vpi` holds column after
/// column ((1,1), (1,2), (2,2), (1,3)...): `s` (n by n) receives the full inverse and
/// `vps` its packed upper triangle, `det` the determinant (0 when singular, the
/// half-eliminated work matrix being copied all the same).
void uti_inversion_matrice_symetrique_d(std::span<const double> vpi, int n, std::span<int> k,
                                        double& det, matrice& s, std::span<double> vps);

/// 0 when |dv0| <= tol (|v| + |dv|) (Euclidean norms), 1 otherwise or when a norm is not a
/// number. The three lists have the same size.
int uti_convergence_vecteur_d(std::span<const double> v, std::span<const double> dv,
                              std::span<const double> dv0, double tol);
