#pragma once
// The general utility library: search, count, extreme positions and ascending sorts on
// lists of numbers and names; linear systems, inversions and a convergence test; vector,
// matrix and rotation arithmetic, space geometry, interpolation arcs, tabulated and
// Fourier-series values; pointed lists, list and string editing, clock and calendar,
// Fourier transforms, file units and the communication-file reader.
//
// A list is the span given: its entries are numbered from 1 and nothing outside it is
// read or written (pass `std::span(v).first(n)` for the first n entries of a longer
// array). A table of m rows is stored column after column; the table routines look only
// at its first row, the first entry of each column, and report a column number. A
// position is counted from 1; 0 means there is none. The suffix gives the entry type:
// _e 32-bit integers, _s single reals, _d double reals, _c blank-padded names, two
// names being equal when they are once the shorter is extended with blanks.

#include <array>
#include <complex>
#include <ctime>
#include <functional>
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

/// Does nothing when `condition` holds; otherwise stops the run through
/// uti_arret_premature(routine): the sizes a caller gave break the routine's contract.
void uti_verifier_dimensions(bool condition, std::string_view routine);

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

// Vector arithmetic. The lists combined by one routine have the same size (else the run
// stops); sums add the terms in increasing order, in the routine's precision. A
// three-component vector is a span of exactly three values.

/// Square root of the sum of the squares.
float uti_norme_euclidienne_s(std::span<const float> v);
double uti_norme_euclidienne_d(std::span<const double> v);
/// Sum of the products v1(i) v2(i).
float uti_produit_scalaire_s(std::span<const float> v1, std::span<const float> v2);
double uti_produit_scalaire_d(std::span<const double> v1, std::span<const double> v2);
/// Euclidean distance of two points.
float uti_distance_s(std::span<const float> po1, std::span<const float> po2);
double uti_distance_d(std::span<const double> po1, std::span<const double> po2);
/// Sum of the integers, wrapped to 32 bits.
int uti_somme_vecteur_e(std::span<const int> iv);

/// v3 = v1 x v2 (the result in the last argument).
void uti_produit_v_spatial_s(std::span<const float, 3> v1, std::span<const float, 3> v2,
                             std::span<float, 3> v3);
void uti_produit_v_spatial_d(std::span<const double, 3> v1, std::span<const double, 3> v2,
                             std::span<double, 3> v3);
/// v1 = v2 x v3 (the result in the first argument).
void uti_produit_vectoriel_3d_s(std::span<float, 3> v1, std::span<const float, 3> v2,
                                std::span<const float, 3> v3);
void uti_produit_vectoriel_3d_d(std::span<double, 3> v1, std::span<const double, 3> v2,
                                std::span<const double, 3> v3);

/// vect(i) = vect(i) coef.
void uti_produit_v_scalaire_s(std::span<float> vect, float coef);
void uti_produit_v_scalaire_d(std::span<double> vect, double coef);
/// v1(i) = v1(i) is1.
void uti_po_vecteur_s(std::span<float> v1, float is1);
void uti_po_vecteur_d(std::span<double> v1, double is1);
/// v2(i) = is1 v1(i).
void uti_af_vecteur_s(std::span<float> v2, float is1, std::span<const float> v1);
void uti_af_vecteur_d(std::span<double> v2, double is1, std::span<const double> v1);
/// v2(i) = is1 v1(i) + v2(i).
void uti_cumul_vecteur_s(std::span<float> v2, float is1, std::span<const float> v1);
void uti_cumul_vecteur_d(std::span<double> v2, double is1, std::span<const double> v1);
/// v2(i) = v1(i) is1 + is2 v2(i).
void uti_cumul_g_vecteur_s(std::span<float> v2, float is2, std::span<const float> v1, float is1);
void uti_cumul_g_vecteur_d(std::span<double> v2, double is2, std::span<const double> v1, double is1);
/// v3(i) = is1 v1(i) + v2(i) is2.
void uti_ad_vecteur_s(std::span<float> v3, float is2, std::span<const float> v2, float is1,
                      std::span<const float> v1);
void uti_ad_vecteur_d(std::span<double> v3, double is2, std::span<const double> v2, double is1,
                      std::span<const double> v1);

/// td(i) = ts(i), exactly.
void uti_conversion_v_s_d(std::span<const float> ts, std::span<double> td);
/// ts(i) = td(i) rounded to single precision.
void uti_conversion_v_d_s(std::span<const double> td, std::span<float> ts);
/// v(i) = val.
void uti_initialise_vecteur_e(std::span<int> v, int val);
void uti_initialise_vecteur_s(std::span<float> v, float val);
void uti_initialise_vecteur_d(std::span<double> v, double val);
/// a(i) = 0.
void uti_annule_tableau_e(std::span<int> a);
void uti_annule_tableau_s(std::span<float> a);
void uti_annule_tableau_d(std::span<double> a);
/// a(i) = b(i) (the destination first).
void uti_copier_tableau_e(std::span<int> a, std::span<const int> b);
void uti_copier_tableau_s(std::span<float> a, std::span<const float> b);
void uti_copier_tableau_d(std::span<double> a, std::span<const double> b);
/// a(i) = b(i) cut or blank-padded to `longueur_a` characters, the length of a's names.
void uti_copier_tableau_c(std::span<std::string> a, std::span<const std::string> b,
                          std::size_t longueur_a);
/// a(i) = b(i), one character each.
void uti_copier_tableau_c1(std::span<char> a, std::span<const char> b);

/// Real roots of a x**2 + b x + c: `isol` 2 with rmi = (-b - sqrt d) / 2 / a and
/// rma = (sqrt d - b) / 2 / a (rmi is the smaller only when a > 0); `isol` 1 with both
/// -b / 2 / a when d <= 1e-20 (single), or with both -c / b when a is 0; `isol` 0 with
/// rmi and rma untouched when d < 0, or a and b are 0.
void uti_racines_polynome_2_s(float a, float b, float c, float& rmi, float& rma, int& isol);
void uti_racines_polynome_2_d(double a, double b, double c, double& rmi, double& rma, int& isol);

// Matrix operations on blocks: the sizes given say the block each array holds, and an
// array smaller than its block stops the run. Only the result array is written.

/// a (m x l) = b (m x n) c (n x l).
void uti_produit_matrice_a_b_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                               int l);
void uti_produit_matrice_a_b_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l);
/// a (m x l) = transpose(b (n x m)) c (n x l).
void uti_produit_matrice_at_b_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l);
void uti_produit_matrice_at_b_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l);
/// a (m x l) = b (m x n) transpose(c (l x n)).
void uti_produit_matrice_a_bt_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l);
void uti_produit_matrice_a_bt_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l);
/// a (m x l) = transpose(b (n x m)) transpose(c (l x n)).
void uti_produit_matrice_t_ab_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l);
void uti_produit_matrice_t_ab_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l);
/// a (m x n) = transpose(b (n x m)).
void uti_transpose_matrice_s(matrice_s& a, const matrice_s& b, int m, int n);
void uti_transpose_matrice_d(matrice& a, const matrice& b, int m, int n);
/// Copies the block of the first nb rows and mb columns of b into a; the rest of a stays.
void uti_transfert_matrice_s(matrice_s& a, const matrice_s& b, int nb, int mb);
/// tabe (l x m) = the first l rows and m columns of tabs.
void uti_extraction_ss_matrice_s(const matrice_s& tabs, matrice_s& tabe, int l, int m);
/// tabe (l x m) = the block of tabs whose first entry is row ic, column il (from 1).
void uti_extraction_ss_matrice_p_s(const matrice_s& tabs, matrice_s& tabe, int l, int m, int il, int ic);
void uti_extraction_ss_matrice_p_e(const matrice_de<int>& tabs, matrice_de<int>& tabe, int l, int m,
                                   int il, int ic);
/// tabc (m x m) = the upper triangle listed column after column in tabt ((1,1), (1,2),
/// (2,2), (1,3)...), zeros below the diagonal.
void uti_extraction_triangulaire_sup_s(matrice_s& tabc, std::span<const float> tabt, int m);
void uti_extraction_triangulaire_sup_d(matrice& tabc, std::span<const double> tabt, int m);
/// ope (3 x 3) such that ope u = is (v x u).
void uti_op_produit_vectoriel_s(matrice_s& ope, std::span<const float, 3> v, int is);

// Rotations and angles. Rz, Ry, Rx are the rotations about the third, second and first
// axes; angles are in radians unless a unit code says degrees.

/// is 1: rot (3 x 3) = Rz(ang 1) Ry(ang 2) Rx(ang 3); is -1: its transpose; any other is:
/// rot unchanged. Angles in degrees when iuni is 1.
void uti_op_rotation_spatiale_d(matrice& rot, std::span<const double, 3> ang, int iuni, int is);
void uti_op_rotation_spatiale_s(matrice_s& rot, std::span<const float, 3> ang, int iuni, int is);
/// The three angles (radians) of which `pass` is the transposed rotation matrix; the first
/// is 0 when the second is +-pi/2 within `epsd`.
void uti_angles_euler_d(const matrice& pass, double epsd, std::span<double, 3> eule);
/// Arc sine of the value limited to [-1, 1].
double uti_arc_sinus_d(double sinalf);
/// Arc cosine of the value limited to [-1, 1].
double uti_arc_cosinus_d(double cosalf);
/// The angle in (-pi, pi] of sine s and cosine c (the arc of one, the sign of the other).
double uti_arc_sinus_cosinus_d(double s, double c);
/// The angle in (-pi, pi] of the vector (x, y); 0 for (0, 0).
double uti_arc_composantes_x_y_d(double x, double y);
/// The angle in [-pi/2, 3pi/2) from the plane (a, v1) to the plane (a, v2), positive about
/// a; 0 when a or a part of v1 or v2 perpendicular to a is zero.
double uti_angle_2_plans_d(std::span<const double, 3> v1, std::span<const double, 3> v2,
                           std::span<const double, 3> a);
/// ideg >= 0: degrees to radians; ideg < 0: radians to degrees.
void uti_conversion_radian_s(std::span<float> ang, int ideg);

// Norms and space geometry.

/// The largest magnitude of the entries (a NaN entry is passed over); 0 when empty.
double uti_norme_superieure_d(std::span<const double> v);
float uti_norme_superieure_s(std::span<const float> v);
double uti_norme_infinie_vecteur_d(std::span<const double> u);
float uti_norme_infinie_vecteur_s(std::span<const float> u);
/// The largest Euclidean norm of the columns of u; 0 when it has none.
double uti_norme_max_vecteur_d(const matrice& u);
/// rot (3 x 3) = the rotation by tet (degrees) about the third axis of the frame whose
/// rotation is built from ang (degrees) by uti_op_rotation_spatiale_d.
void uti_op_rotation_spatiale_z_d(matrice& rot, std::span<const float, 3> ang, float tet);
/// v = the unit direction common to the plane of v1p1, v2p1 and that of v1p2, v2p2 (both
/// through the origin), by the single Gauss solver with tolerance eps; `ier` 1 when
/// neither system can be solved or the direction found has no length.
void uti_vecteur_2_plans(std::span<float, 3> v, std::span<const float, 3> v1p1,
                         std::span<const float, 3> v2p1, std::span<const float, 3> v1p2,
                         std::span<const float, 3> v2p2, float eps, int& ier);
/// Elevation of the point coorpo (y, z) on the plane through the three points of coorpl
/// (2 x 3: column j holds point j) with elevations cotepl; cotepl(1) when coorpo is within
/// eps of point 1, or with `ier` 1 when the direction cannot be found or is vertical.
float uti_cote_point(const matrice_s& coorpl, std::span<const float, 3> cotepl,
                     std::span<const float, 2> coorpo, float eps, int& ier);

// Interpolation arcs of a plane curve y(s), z(s) through points (y(i), z(i)) at abscissae
// s(i): v0 = (y, z, dy/ds, dz/ds) at s0. The polynomials are in s itself; each coordinate
// is solved apart. Coincident abscissae or a singular system give (y(1), z(1), 0, 0). The
// lists hold at least the points a routine reads (else the run stops); ve gives imposed
// slopes in its entries 3 and 4. The trace lines go to standard output.

/// Cubic through four points.
void uti_interpolation_cub_arc_4pt(std::span<const double> y, std::span<const double> z,
                                   std::span<const double> s, double s0, std::span<double, 4> v0);
/// Cubic through points 2 and 3, the slopes there those of the chords 1-3 and 2-4.
void uti_interpolation_cub_arc_2pt_2tg(std::span<const double> y, std::span<const double> z,
                                       std::span<const double> s, double s0, std::span<double, 4> v0);
/// Cubic through three points, the slope at point 1 imposed by ve.
void uti_interpolation_cub_arc_3pt_1tg_extr(std::span<const double> y, std::span<const double> z,
                                            std::span<const double> s, std::span<const double, 4> ve,
                                            double s0, std::span<double, 4> v0);
/// Cubic through three points, the slope at point 2 that of the chord 1-3.
void uti_interpolation_cub_arc_3pt_1tg_e(std::span<const double> y, std::span<const double> z,
                                         std::span<const double> s, double s0, std::span<double, 4> v0);
/// Cubic through three points, the slope at point 3 that of the chord 2-4.
void uti_interpolation_cub_arc_3pt_1tg_o(std::span<const double> y, std::span<const double> z,
                                         std::span<const double> s, double s0, std::span<double, 4> v0);
/// Parabola through two points, the slope at point 1 imposed by ve.
void uti_interpolation_par_arc_2pt_1tg(std::span<const double> y, std::span<const double> z,
                                       std::span<const double> s, std::span<const double, 4> ve,
                                       double s0, std::span<double, 4> v0);
/// Parabola through three points.
void uti_interpolation_par_arc_3pt(std::span<const double> y, std::span<const double> z,
                                   std::span<const double> s, double s0, std::span<double, 4> v0);
/// Straight line through two points more than 0.01 apart in s.
void uti_interpolation_lineaire(std::span<const double> y, std::span<const double> z,
                                std::span<const double> s, double s0, std::span<double, 4> v0);
/// v0 = (y(1), z(1), 0, 0).
void uti_interpolation_constante(std::span<const double> y, std::span<const double> z,
                                 std::span<double, 4> v0);

// Extreme, tabulated and Fourier-series values.

/// The smallest entry (the last of equal ones; a NaN entry is never taken, an all-NaN
/// list gives its first entry); 0 when empty.
int uti_valeur_mini_e(std::span<const int> liste);
float uti_valeur_mini_s(std::span<const float> liste);
double uti_valeur_mini_d(std::span<const double> liste);
/// The largest entry, as the smallest.
int uti_valeur_maxi_e(std::span<const int> liste);
float uti_valeur_maxi_s(std::span<const float> liste);
double uti_valeur_maxi_d(std::span<const double> liste);
/// Value at x of the function whose points are the columns of tab (2 rows: abscissa,
/// value; at least one column): linear between points, constant outside, the earlier
/// interval at a shared abscissa; the first value of an interval of zero width; the last
/// value when no interval holds x.
double uti_valeur_tabulee_d(const matrice& tab, double x);
float uti_valeur_tabulee_s(const matrice_s& tab, float x);
/// Value at x of the Fourier series of tab (2 rows): column 1 the period T and a0, column
/// n + 1 the cosine and sine coefficients of harmonic n; a0 + sum a(n) cos(2 pi n x / T) +
/// b(n) sin(2 pi n x / T); a0 when T is 0.
double uti_valeur_fourier_d(const matrice& tab, double x);
float uti_valeur_fourier_s(const matrice_s& tab, float x);

// Pointed lists: a table holds one record per column; `lsele` lists record numbers (from 1)
// of the source table. A record number outside the source or tables of different record
// sizes stop the run.

/// itrait 1: record i of sele = record lsele(i) of sourc; otherwise record lsele(i) of
/// sourc = record i of sele (a number given twice receives the later record).
void uti_traite_liste_pointee_s(matrice_s& sele, matrice_s& sourc, std::span<const int> lsele,
                                int itrait);
void uti_traite_liste_pointee_e(matrice_de<int>& sele, matrice_de<int>& sourc,
                                std::span<const int> lsele, int itrait);
/// As uti_traite_liste_pointee_s for names: each word is cut or blank-padded to the length
/// of the table it goes into (`longueur_sele`, `longueur_sourc`).
void uti_traite_liste_pointee_c(matrice_de<std::string>& sele, matrice_de<std::string>& sourc,
                                std::span<const int> lsele, int itrait, std::size_t longueur_sele,
                                std::size_t longueur_sourc);
/// Record i of sele = record lsele(i) of sourc, words cut or padded to `longueur_sele`.
void uti_selectionne_liste_pointee_c(matrice_de<std::string>& sele, const matrice_de<std::string>& sourc,
                                     std::span<const int> lsele, std::size_t longueur_sele);
/// Calls operat once per column, in increasing order, with the columns of v1 and v2 (two
/// tables of the same shape).
void uti_operateur_multiple_s(matrice_s& v1, matrice_s& v2,
                              const std::function<void(std::span<float>, std::span<float>)>& operat);

// List editing, strings and ordering tests.

/// Removes every entry equal to iele from list(1..nele), the others moving to the front in
/// their order; nele becomes their number and the entries after them keep their values.
void uti_supprime_e_vecteur(std::span<int> list, int iele, int& nele);
/// Moves the n first entries by idec places (towards the end when positive, the list
/// then holding n + idec entries; towards the start when negative, from n + |idec|);
/// a list too short stops the run.
void uti_decale_liste_e(std::span<int> list, int idec, int n);
/// 2 when the list strictly increases, 1 when it never decreases but has equal
/// neighbours, 0 when it decreases somewhere (or meets a NaN).
int uti_type_croissance_s(std::span<const float> t);
/// Position (from 1) of the first character that is not a blank; 0 when none.
int uti_debut_chaine(std::string_view texte);
/// Position (from 1) of the last character that is not a blank; 0 when none.
int uti_longueur_chaine(std::string_view texte);
/// Comparing byte codes over the length of the shorter: 1 when they agree (also when one
/// is empty), 2 when chain1 comes first, 3 when chain2 comes first.
int uti_classement_chaines(std::string_view chain1, std::string_view chain2);
/// tableau(i) = character i of chaine, i = 1 to lg; lg beyond either length stops the run.
void uti_tableau_chaine(std::span<char> tableau, std::string_view chaine, int lg);

// Clock and calendar. A time stamp is dd.mm.yy/hh.mm.ss (17 characters), yy read as
// 2000 + yy.

/// Local time of day in seconds since midnight, to the millisecond.
float uti_temps_cpu();
/// The current local date and time as a stamp.
std::string uti_date_heure();
/// The stamp of a given local date and time.
std::string uti_date_heure(const std::tm& instant);
/// Whole minutes from date1 to date2 (seconds ignored), negative when date2 comes first;
/// the true calendar difference, saturated to 32 bits. A field that is not a number
/// (blanks ignored) reads as 0.
int uti_intervalle_minutes(std::string_view date1, std::string_view date2);
/// As uti_intervalle_minutes, in seconds.
int uti_intervalle_secondes(std::string_view date1, std::string_view date2);

// Fourier transforms of a sequence of single-precision complex values: X(k) = sum over j of
// x(j) exp(sign i 2 pi j k / n), j and k from 0, scaled by 1/n or not.

/// The transform by direct summation into xt and x (of the same size); fft -1: sign -1 and
/// scaling, otherwise sign +1 without.
void uti_fourier_transformation(std::span<std::complex<float>> xt, std::span<std::complex<float>> x,
                                int fft);
/// In place, as uti_fourier_transformation; radix 2, or the direct summation when the size
/// is not a power of two.
void uti_fast_fourier_transformation_bis(std::span<std::complex<float>> x, int fft);
/// In place: k >= 1 sign +1 unscaled, k <= -1 sign -1 scaled, k = 0 sign +1 scaled; radix
/// 2, or the direct summation when the size is not a power of two. Beyond 65536 values it
/// writes "FAST_FOURIER_TRANSFORMATION : n incorrect > 32769" with n and its number of bits
/// and stops the run.
void uti_fast_fourier_transformation(std::span<std::complex<float>> x, int k);

// File units. Codes of uti_ouvrir_fichier before its report (iost then becomes 1):
constexpr int uti_err_unite_occupee = 20;  ///< the unit is already connected (or not, to close)
constexpr int uti_err_statut = 101;        ///< a status other than OLD, NEW, REPLACE, UNKNOWN, SCRATCH
constexpr int uti_err_acces = 102;         ///< DIRECT or an access other than SEQUENTIAL, APPEND
constexpr int uti_err_forme = 103;         ///< a form other than FORMATTED
constexpr int uti_err_ouverture = 104;     ///< the file could not be opened (missing for OLD,
                                           ///< existing for NEW, not writable)

/// Opens `file` on `unite` (status, access and form as blank-padded words; the record
/// length is not needed by sequential text files); "-PRECONNECTE" opens the default file
/// "unite_<unite>" of a free unit and does nothing on a connected one. OLD opens for
/// reading, the others for writing (APPEND at the end), SCRATCH a temporary file removed
/// when closed. A failure writes its report on standard output and gives iost 1.
void uti_ouvrir_fichier(int unite, std::string_view file, std::string_view stat, std::string_view acce,
                        std::string_view form, int recl, int& iost);
/// Closes `unite` when it is connected; etat 1 and a free unit: iost 20 and a report.
void uti_fermer_fichier(int unite, int etat, int& iost);
/// unites(1..n) = the first free units from debut upward, at most up to 99, the rest 0.
void uti_recherche_unites_libres(std::span<int> unites, int debut);
/// The smallest free unit in 1..99, 0 when there is none.
void uti_recherche_unite_libre(int& unite);

/// Reads from the start of input unit `unite` the records (identifier, value), in free
/// format, until the identifier equals `ident`: valeur then holds its value cut or
/// blank-padded to the length of valeur and codret is 0; codret is 1 (the unit rewound)
/// when no record has it. Only the first 65536 characters of a line are read. A read
/// error stops the run.
void uti_lecture_fichier_communication_chaine(int unite, std::string_view ident, std::string& valeur,
                                              int& codret);
