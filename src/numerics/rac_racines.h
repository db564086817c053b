#pragma once
// Real roots of polynomials of degree at most 5.
//
// A polynomial is held as its coefficients from the constant term up: poly[i]
// multiplies x to the power i. Degrees 1 to 4 are solved in closed form, a quintic by
// bracketing a first root, deflating it and solving the quartic left; the roots then
// go through a filter (bounds, odd multiplicity), a sort and a Newton polishing.
// The one tolerance, 1e-14, is absolute: it is compared with polynomial values and
// is never scaled by the size of the coefficients.
//
// Root lists and multiplicity lists are indexed from 0 here (entry 0 is the first
// root). Nothing is allocated during a search and nothing is ever written to an output.

#include <optional>
#include <span>
#include <vector>

/// Degree above 5.
constexpr int rac_err_degre = 15000;
/// `poly` empty, or a root list (or multiplicity list) shorter than the degree.
constexpr int rac_err_dims = 15100;
/// Root count returned for the zero polynomial, whose roots are every real.
constexpr int rac_infinite = -15000;

/// Real roots of `poly` (degree = highest non-zero coefficient, at most 5), distinct and
/// in ascending order, each once with its multiplicity in `rangs_racs` when given.
/// With `x_inf` / `x_sup` only the roots in [x_inf, x_sup] are kept (bounds inclusive,
/// compared before polishing); with `impaires` only those of odd multiplicity.
/// `n_racs` is the number of roots kept, `rac_infinite` for the zero polynomial and 0 for
/// a non-zero constant; entries of `racs` and `rangs_racs` past `n_racs` are set to 0.
/// Fails with `rac_err_degre` or `rac_err_dims` in `*opt_ier` (0 on success), `n_racs` 0
/// and both lists zero; without `opt_ier` a failure looks like a search with no root.
void rac_chercher(std::span<const double> poly, int& n_racs, std::span<double> racs,
                  std::optional<std::span<int>> rangs_racs = std::nullopt,
                  std::optional<double> x_inf = std::nullopt, std::optional<double> x_sup = std::nullopt,
                  bool impaires = false, int* opt_ier = nullptr);

/// Value of `poly` at `x` by Horner's scheme (0 for an empty polynomial).
double gen_valeur_poly(std::span<const double> poly, double x);

/// Value of `poly` at each entry of `x`, in the same order.
std::vector<double> gen_valeurs_poly(std::span<const double> poly, std::span<const double> x);

/// Derivative of `poly`: entry i - 1 is i * poly[i]; empty for a constant or empty `poly`.
std::vector<double> rac_poly_derivee(std::span<const double> poly);

// Steps of the search, open to tests. Each solver of degree d reads poly[0..d], whose
// entry d must be non-zero, and writes the number of distinct real roots found to
// `n_racs`, the roots to racs[0..] and their multiplicities to rangs[0..] (both at least
// d long).

/// Quotient `q` (size of `p` minus one) and remainder `r` of `p` divided by (x - x0).
void loc_quotient(std::span<const double> p, double x0, std::span<double> q, double& r);

/// `poly` divided by its last coefficient, written to `normal`, whose last entry is exactly 1.
void loc_poly_normal(std::span<const double> poly, std::span<double> normal);

/// Roots of a quadratic, ascending: a double root, two simple roots or none.
void loc_degre_2(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs);

/// Roots of a cubic, ascending, by the reduced form t^3 + 3p t + 2q and Cardano's or the
/// trigonometric formula.
void loc_degre_3(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs);

/// Roots of a quartic: its multiple roots first (ascending, found among the critical
/// points), then the roots of the deflated polynomial; by factorisation when none is multiple.
void loc_degre_4(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs);

/// Roots of a quartic by its factorisation into two quadratics (Ferrari): the roots of the
/// first factor, then those of the second, neither merged nor sorted.
void loc_degre_4_pur(std::span<const double> poly, int& n_racs, std::span<double> racs,
                     std::span<int> rangs);

/// Completes a list of `n_racs` known roots of `poly` (degree d) by the roots of the
/// quotient left once each known root is divided out as often as its multiplicity; that
/// quotient must be of degree 1 to 3.
void loc_resolution_quotient(std::span<const double> poly, int& n_racs, std::span<double> racs,
                             std::span<int> rangs);
