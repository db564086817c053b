#pragma once
// Piecewise cubic curves through a list of points.
//
// Each point carries a slope that is either imposed, free (`spline_par_libre`: solved
// so that the second derivative is continuous, and zero at the free end of a piece)
// or aligned (`spline_par_aligne`: the interval ending at the point is straight).
// Imposed slopes and zero-length intervals cut the curve into independent pieces.
// Interval k (from 1 to n) runs from point k - 1 to point k and holds the cubic
// a + b t + c t^2 + d t^3 in the local abscissa t = x - tab_x[k - 1]. Outside its
// abscissae the curve is not extrapolated: a query answers as at the nearest end.
//
// Every operation reports in `ier` (0 on success, else one of the codes below) and
// writes nothing to any output.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "numerics/matrice.h"

/// A cubic spline: the abscissae of its n + 1 points and the cubic of each of its n
/// intervals (tab_coeffs[k - 1] = a, b, c, d of interval k). It is initialised when
/// `spline_definir` has succeeded on it and `spline_vider` has not been called since.
/// Copying a spline copies its tables.
struct spline_type {
  std::vector<double> tab_x;
  std::vector<std::array<double, 4>> tab_coeffs;
};

/// Slope marker: the slope at this point is solved.
constexpr double spline_par_libre = 268435456.0;
/// Slope marker: the interval that ends at this point is a straight segment.
constexpr double spline_par_aligne = 268435457.0;

constexpr int spline_err_depart = 4100000;
constexpr int spline_err_dimensions = 4110010;
constexpr int spline_err_monotonie = 4110020;
constexpr int spline_err_alignement = 4110030;
constexpr int spline_err_allocation = 4110040;
constexpr int spline_err_inversion = 4110050;
constexpr int spline_err_non_init = 4110060;
constexpr int spline_err_intervalle = 4110070;
constexpr int spline_err_extrema = 4110080;
constexpr int spline_err_x_esclave = 4110090;

/// Defines `spline` through the points (tab_x[i], tab_y[i]) with the slopes or markers
/// tab_yp[i], i = 0 to n. Fails with `spline_err_dimensions` (fewer than two points,
/// lists of unequal sizes), `spline_err_monotonie` (an interval shorter than -1e-14, or
/// the first or last one shorter than 1e-14), `spline_err_alignement` (an aligned marker
/// on the first point, after a slope that is not free, on a zero-length interval),
/// `spline_err_inversion` (a singular system) or `spline_err_allocation`; after any
/// failure the spline is not initialised.
void spline_definir(spline_type& spline, std::span<const double> tab_x, std::span<const double> tab_y,
                    std::span<const double> tab_yp, int& ier);

/// Value `y`, slope `yp` and second derivative `ys` at `x` (at the nearest end outside
/// the abscissae; a point shared by two intervals belongs to the left one). Fails with
/// `spline_err_non_init`, leaving the outputs unwritten.
void spline_valeurs(const spline_type& spline, double x, double& y, double& yp, double& ys, int& ier);

/// a, b, c, d of interval `k` (1 to n) in the local abscissa, into `coeffs` (4 entries,
/// set to 0 first). Fails with `spline_err_non_init`, `spline_err_intervalle`, then
/// `spline_err_dimensions` when `coeffs` has not exactly 4 entries.
void spline_coefficients(const spline_type& spline, int k, std::span<double> coeffs, int& ier);

/// The cubic of interval `k` rewritten in the absolute abscissa x; failures as
/// `spline_coefficients`.
void spline_coefficients_abs(const spline_type& spline, int k, std::span<double> coeffs, int& ier);

/// Copy of the n + 1 abscissae into `tab_x` (set to 0 first). Fails with
/// `spline_err_non_init`, or `spline_err_dimensions` when `tab_x` has not n + 1 entries.
void spline_tab_x(const spline_type& spline, std::span<double> tab_x, int& ier);

/// Ordinates at the n + 1 points into `tab_y` (set to 0 first). Failures as `spline_tab_x`.
void spline_tab_y(const spline_type& spline, std::span<double> tab_y, int& ier);

/// Number of points of the spline, 0 when it is not initialised.
int spline_n_valeurs(const spline_type& spline);

/// Releases the tables of the spline, which is then no longer initialised.
void spline_vider(spline_type& spline);

// The natural cubic spline through fixed abscissae tab_x[0..n] (zero second derivative at
// both ends) as linear operators on its ordinates y: row i of a matrix gives the quantity
// at point i (or control abscissa i), column j the weight of y[j]. Each needs n >= 1 and
// every interval at least 1e-14 long; on failure its output is all zero.

/// mat_ys (n + 1 by n + 1, sized by the caller) such that mat_ys y is the second
/// derivatives at the points. Fails with `spline_err_dimensions`, `spline_err_monotonie`,
/// `spline_err_inversion` or `spline_err_allocation`.
void spline_matrice_ys(std::span<const double> tab_x, matrice& mat_ys, int& ier);

/// mat_yp (made n + 1 by n + 1) such that mat_yp y is the slopes at the points, from the
/// `mat_ys` of the same abscissae; all zero when `mat_ys` is not n + 1 by n + 1 or n < 1.
void spline_matrice_yp(std::span<const double> tab_x, const matrice& mat_ys, matrice& mat_yp);

/// vt_surface (n + 1 entries) such that vt_surface . y is the integral of the spline over
/// [tab_x[0], tab_x[n]]. Failures as `spline_matrice_ys`.
void spline_vecteur_surface(std::span<const double> tab_x, std::span<double> vt_surface, int& ier);

/// mat_c (m + 1 by n + 1, sized by the caller) such that row i of mat_c y is the spline's
/// value at tab_xc[i], i = 0 to m. A control abscissa less than 1e-9 outside the range
/// counts as the end point; further out it fails with `spline_err_x_esclave`. Other
/// failures as `spline_matrice_ys`.
void spline_matrice_controle(std::span<const double> tab_xc, std::span<const double> tab_x,
                             matrice& mat_c, int& ier);

/// Text of a code followed by " (SPLINE_)", blank-padded to 80; 80 blanks for a code
/// without a text.
std::string spline_err_message(int ier);
