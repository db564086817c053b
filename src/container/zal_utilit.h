#pragma once
// The container's toolbox: its fatal stop, its warning, a few small helpers, the sorts
// and index sorts, plane geometry, a bounded root search and two exponent checks.
//
// Everything here writes on standard output only (unit 6), as free-format lines, never
// in the error file. A failed assertion ends the run at once with exit status 1,
// without the end-of-run steps: no end line, notes not finalised.

#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "base/unites.h"

/// Run-wide settings of the toolbox.
struct zal_etat_utilit {
  /// When true, `zal_traiter_erreur_numerique` stops the run (nothing in the program clears it).
  bool zal_glo_stopper_si_erreur_numerique = true;
};

/// The toolbox's settings (one per run).
zal_etat_utilit& zal_utilit_etat();

/// Gives the settings their initial values (tests).
void zal_utilit_reinitialiser();

/// Does nothing when `assertion` holds; otherwise writes `message` and the stop line and
/// ends the run (exit status 1).
void zal_assert(bool assertion, std::string_view message);

/// Writes `message` and the stop line, then ends the run (exit status 1).
[[noreturn]] void zal_arreter(std::string_view message);

/// Writes the stop line " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE" alone, then ends
/// the run (exit status 1).
[[noreturn]] void zal_arret_premature();

/// Writes "Avertissement:" and "  -" followed by `message` on `unite` (standard output by
/// default); the run goes on.
void zal_avertissement(std::string_view message, int unite = unite_console);

/// When the settings ask for it, writes the routine, the message and the stop line, then
/// ends the run (exit status 1); otherwise does nothing.
void zal_traiter_erreur_numerique(std::string_view routine, std::string_view message);

/// Adds 1 to `v` and returns the new value; stops the run rather than pass 2147483647.
int zal_pp(int& v);

/// `vtrue` when `condition` holds, else `vfalse`.
double zal_double_conditionne(bool condition, double vtrue, double vfalse);

/// `vtrue` when `condition` holds, else `vfalse`.
int zal_entier_conditionne(bool condition, int vtrue, int vfalse);

/// First position (from 1) of `v` in `t`; 2147483647 when absent.
int zal_localisation_entier(int v, std::span<const int> t);

/// First position (from 1) of a value equal to `v` in `t` (-0.0 equals 0.0, a NaN
/// matches nothing); 2147483647 when absent.
int zal_localisation_double(double v, std::span<const double> t);

// Sorts. Each returns a new vector and leaves its argument as it is. All eight are the
// same double-ended selection sort: each pass takes the first occurrence of the largest
// and of the smallest value of the window, moves the elements at the window's ends into
// the places they leave and puts them at the ends, so equal values do not keep their
// input order. An index sort returns the positions (from 1) of the values in that order.
// The double sorts pass NaN values over: the numbers come out in order and the NaN values
// stay where the passes leave them.

/// The values in ascending order.
std::vector<int> zal_tri_ordre_croissant_entier(std::span<const int> vecteur);
/// The values in descending order.
std::vector<int> zal_tri_ordre_decroissant_entier(std::span<const int> vecteur);
/// The values in ascending order.
std::vector<double> zal_tri_ordre_croissant_double(std::span<const double> vecteur);
/// The values in descending order.
std::vector<double> zal_tri_ordre_decroissant_double(std::span<const double> vecteur);
/// Positions of the values, the smallest first.
std::vector<int> zal_index_croissant_entier(std::span<const int> vecteur);
/// Positions of the values, the largest first.
std::vector<int> zal_index_decroissant_entier(std::span<const int> vecteur);
/// Positions of the values, the smallest first.
std::vector<int> zal_index_croissant_double(std::span<const double> vecteur);
/// Positions of the values, the largest first.
std::vector<int> zal_index_decroissant_double(std::span<const double> vecteur);

// Plane geometry. A point or a direction is its two coordinates; a point that does not
// exist is returned as the largest double in both.

/// A point of the plane: first and second coordinate.
using zal_point = std::array<double, 2>;

/// The largest double: the coordinate of a point that does not exist, a root not found.
constexpr double zal_inexistant = 1.7976931348623157e308;

/// Intersection of the line through `p1` and `t1` with the line through `p2` and `t2`;
/// `zal_inexistant` twice when they are parallel or a line is a single point.
zal_point zal_point_intersection_lignes(const zal_point& p1, const zal_point& t1, const zal_point& p2,
                                        const zal_point& t2);

/// Intersection of two segments, ends included; `zal_inexistant` twice when they do not
/// meet or are parallel.
zal_point zal_point_intersection_segments(const zal_point& pt_orig_seg_1, const zal_point& pt_extr_seg_1,
                                          const zal_point& pt_orig_seg_2,
                                          const zal_point& pt_extr_seg_2);

/// Euclidean distance of two points of the same dimension (0 for two empty ones); stops
/// the run when their dimensions differ.
double zal_distance_points(std::span<const double> a, std::span<const double> b);

/// Iterates x = x + fonction(x) from the middle of [x_debut, x_fin], at most
/// `nb_iterations_maxi` times, until a step's magnitude is below `eps_residu`; returns
/// that x when it lies in the interval, else `zal_inexistant` (also when the iterations
/// run out).
double zal_racine_fonction(const std::function<double(double)>& fonction, double x_debut, double x_fin,
                           int nb_iterations_maxi, double eps_residu);

/// True when at every position the base-2 exponent of the numerator plus that of the
/// denominator exceeds `exposant_max` (true for empty vectors); an infinite or NaN value
/// fails its position. Stops the run when the lengths differ.
bool zal_multiplication_vecteurs_licite(std::span<const double> vecteur_num,
                                        std::span<const double> vecteur_den, double exposant_max);

/// True when at every position the base-2 exponent of the numerator minus that of the
/// denominator is at most `exposant_max` (true for empty vectors); an infinite or NaN value
/// fails its position. Stops the run when the lengths differ.
bool zal_division_vecteurs_licite(std::span<const double> vecteur_num,
                                  std::span<const double> vecteur_den, double exposant_max);
