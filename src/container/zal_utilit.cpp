/*
 * Provides a small numeric toolbox: fatal stops and warnings written as free-format lines, sorts,
 * searches, plane intersections, a root iteration and exponent checks. The fatal paths meet in
 * zal_arret_premature, which writes the stop line and ends the run. The integer and double sorts
 * share loc_trier, which moves values and their positions together; a value sort returns the first
 * and an index sort the second. glo_etat, the state kept between calls, decides only whether a
 * reported numerical error stops the run. Geometry and root search signal a missing result with
 * zal_inexistant, so callers have to test for it.
 */
#include "container/zal_utilit.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <type_traits>

#include "base/arret.h"
#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

zal_etat_utilit glo_etat;

constexpr std::string_view loc_ligne_arret = " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE";

void loc_ecrire(std::string_view texte) { ecrire_ligne_libre(unite_console, ligne_libre() << texte); }

template <class T>
int loc_localisation(T v, std::span<const T> t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == v) return static_cast<int>(i + 1);
  }
  return INT_MAX;
}

template <class T>
bool loc_est_nombre(T v) {
  // Integers have no NaN, so their branch is a constant and the sort's search for a first number
  // stops at once.
  if constexpr (std::is_floating_point_v<T>) {
    return !std::isnan(v);
  } else {
    return true;
  }
}

// The double-ended selection sort shared by the eight sorts: `w` is sorted in place and
// `k` (the positions, from 1) follows each move of `w`.
template <class T>
void loc_trier(std::vector<T>& w, std::vector<int>& k, bool croissant) {
  // With an empty vector, size() - 1 would wrap around to the largest std::size_t.
  if (w.empty()) return;
  std::size_t deb = 0, fin = w.size() - 1;
  auto deplacer = [&](std::size_t de, std::size_t vers) {
    w[vers] = w[de];
    k[vers] = k[de];
  };
  while (deb < fin) {
    // First occurrence of the largest and of the smallest number of the window.
    std::size_t debut = deb;
    while (debut < fin && !loc_est_nombre(w[debut])) ++debut;
    // A NaN compares false with everything, so a search started on one would never move; a window
    // without a number ends at the equality test below.
    if (!loc_est_nombre(w[debut])) debut = deb;
    std::size_t imax = debut, imin = debut;
    for (std::size_t i = debut + 1; i <= fin; ++i) {
      if (w[i] > w[imax]) imax = i;
      if (w[i] < w[imin]) imin = i;
    }
    // No number of the window differs from another, so nothing is left to order.
    if (imax == imin) return;

    const T vmax = w[imax], vmin = w[imin];
    const int kmax = k[imax], kmin = k[imin];
    // Both extremes are saved above, so their cells may be overwritten by the elements at the
    // window's ends. With {30, 10, 20} ascending, imax is 0 and imin 1: 30 stays on itself, 20
    // goes to index 1, then 10 and 30 are written at the ends, giving {10, 20, 30} and k = {2, 3,
    // 1}.
    if (imax != fin && imin != deb) {
      deplacer(deb, imax);
      deplacer(fin, imin);
    } else if (imax == fin && imin != deb) {
      deplacer(deb, imin);
    } else if (imin == deb && imax != fin) {
      // One move only: with {1, 3, 2}, the two moves of the first case would send 2 to index 0,
      // where 1 then overwrites it, giving {1, 1, 3}.
      deplacer(fin, imax);
    }
    if (croissant) {
      w[deb] = vmin, k[deb] = kmin;
      w[fin] = vmax, k[fin] = kmax;
    } else {
      w[deb] = vmax, k[deb] = kmax;
      w[fin] = vmin, k[fin] = kmin;
    }
    // fin is at least 1 here because deb < fin, so the unsigned decrement cannot wrap.
    ++deb, --fin;
  }
}

template <class T>
std::vector<int> loc_positions(std::span<const T> vecteur) {
  std::vector<int> k(vecteur.size());
  std::iota(k.begin(), k.end(), 1);
  return k;
}

template <class T>
std::vector<T> loc_tri_valeurs(std::span<const T> vecteur, bool croissant) {
  std::vector<T> w(vecteur.begin(), vecteur.end());
  std::vector<int> k = loc_positions(vecteur);
  loc_trier(w, k, croissant);
  return w;
}

template <class T>
std::vector<int> loc_tri_index(std::span<const T> vecteur, bool croissant) {
  // Sorts a copy, since the caller's span is read-only and only the positions are wanted; subtract
  // 1 from each to index the input.
  std::vector<T> vecteur_bis(vecteur.begin(), vecteur.end());
  std::vector<int> k = loc_positions(vecteur);
  loc_trier(vecteur_bis, k, croissant);
  return k;
}

// Base-2 exponent e of v = f 2**e with 0.5 <= |f| < 1, 0 for zero; only for finite values.
std::int64_t loc_exposant(double v) {
  int e = 0;
  std::frexp(v, &e);
  return e;
}

template <class Licite>
bool loc_exposants_licites(std::span<const double> vecteur_num, std::span<const double> vecteur_den,
                           std::string_view routine, Licite licite) {
  // Checked before the loop, which indexes both vectors with the length of the first.
  zal_assert(vecteur_num.size() == vecteur_den.size(),
             std::string(routine) + " : vecteurs de longueurs differentes");
  for (std::size_t i = 0; i < vecteur_num.size(); ++i) {
    // Has to come before loc_exposant: std::frexp leaves the exponent unspecified for an infinite
    // or NaN value.
    if (!std::isfinite(vecteur_num[i]) || !std::isfinite(vecteur_den[i])) return false;
    if (!licite(loc_exposant(vecteur_num[i]), loc_exposant(vecteur_den[i]))) return false;
  }
  return true;
}

}  // namespace

zal_etat_utilit& zal_utilit_etat() { return glo_etat; }

// Assigns into the same object, so references obtained from zal_utilit_etat stay valid and see the
// initial values.
void zal_utilit_reinitialiser() { glo_etat = zal_etat_utilit{}; }

void zal_assert(bool assertion, std::string_view message) {
  if (!assertion) zal_arreter(message);
}

void zal_arreter(std::string_view message) {
  loc_ecrire(message);
  zal_arret_premature();
}

// Declared [[noreturn]], so arreter_execution must not come back: returning from here would be
// undefined behaviour.
void zal_arret_premature() {
  loc_ecrire(loc_ligne_arret);
  arreter_execution(statut_erreur);
}

void zal_avertissement(std::string_view message, int unite) {
  ecrire_ligne_libre(unite, ligne_libre() << "Avertissement:");
  ecrire_ligne_libre(unite, ligne_libre() << "  -" << message);
}

void zal_traiter_erreur_numerique(std::string_view routine, std::string_view message) {
  // With the setting cleared, control goes back to the caller, which then has to cope with the
  // numerical error itself.
  if (!glo_etat.zal_glo_stopper_si_erreur_numerique) return;
  ecrire_ligne_libre(unite_console, ligne_libre() << "     - Erreur numerique dans :" << routine);
  ecrire_ligne_libre(unite_console, ligne_libre() << "     - Message :" << message);
  zal_arret_premature();
}

int zal_pp(int& v) {
  // Tested before the increment, as signed overflow is undefined: 2147483646 still becomes
  // 2147483647, and the next call stops the run.
  zal_assert(v < INT_MAX, "zal_pp : Cas impossible");
  return ++v;
}

// Both values are computed by the caller before the choice, so the condition cannot shield an
// expression that must not be evaluated.
double zal_double_conditionne(bool condition, double vtrue, double vfalse) {
  return condition ? vtrue : vfalse;
}

int zal_entier_conditionne(bool condition, int vtrue, int vfalse) { return condition ? vtrue : vfalse; }

int zal_localisation_entier(int v, std::span<const int> t) { return loc_localisation(v, t); }

int zal_localisation_double(double v, std::span<const double> t) { return loc_localisation(v, t); }

std::vector<int> zal_tri_ordre_croissant_entier(std::span<const int> vecteur) {
  return loc_tri_valeurs(vecteur, true);
}

std::vector<int> zal_tri_ordre_decroissant_entier(std::span<const int> vecteur) {
  return loc_tri_valeurs(vecteur, false);
}

std::vector<double> zal_tri_ordre_croissant_double(std::span<const double> vecteur) {
  return loc_tri_valeurs(vecteur, true);
}

std::vector<double> zal_tri_ordre_decroissant_double(std::span<const double> vecteur) {
  return loc_tri_valeurs(vecteur, false);
}

std::vector<int> zal_index_croissant_entier(std::span<const int> vecteur) {
  return loc_tri_index(vecteur, true);
}

std::vector<int> zal_index_decroissant_entier(std::span<const int> vecteur) {
  return loc_tri_index(vecteur, false);
}

std::vector<int> zal_index_croissant_double(std::span<const double> vecteur) {
  return loc_tri_index(vecteur, true);
}

std::vector<int> zal_index_decroissant_double(std::span<const double> vecteur) {
  return loc_tri_index(vecteur, false);
}

zal_point zal_point_intersection_lignes(const zal_point& p1, const zal_point& t1, const zal_point& p2,
                                        const zal_point& t2) {
  const zal_point d1{t1[0] - p1[0], t1[1] - p1[1]};
  const zal_point d2{t2[0] - p2[0], t2[1] - p2[1]};
  // Cross product of the two directions, zero when they are parallel or one has no length.
  const double den = d1[1] * d2[0] - d1[0] * d2[1];
  if (den == 0.0) return {zal_inexistant, zal_inexistant};
  // Parameter of the intersection along the second line: ((p1 - p2) x d1) / (d2 x d1).
  const double num = ((p1[1] * d1[0] - p1[0] * d1[1]) + d1[1] * p2[0]) - d1[0] * p2[1];
  // Not limited to 0..1, as the lines have no ends. Through (0,0),(2,2) and (0,2),(2,0): den = 8,
  // num = -4, y = 0.5, hence the point (1,1).
  const double y = -(num / den);
  return {p2[0] + y * d2[0], p2[1] + y * d2[1]};
}

zal_point zal_point_intersection_segments(const zal_point& pt_orig_seg_1, const zal_point& pt_extr_seg_1,
                                          const zal_point& pt_orig_seg_2,
                                          const zal_point& pt_extr_seg_2) {
  const zal_point& a = pt_orig_seg_1;
  const zal_point& c = pt_orig_seg_2;
  const zal_point i{pt_extr_seg_1[0] - a[0], pt_extr_seg_1[1] - a[1]};
  const zal_point j{pt_extr_seg_2[0] - c[0], pt_extr_seg_2[1] - c[1]};
  // Overlapping segments on one line also give zero, so their common points are not reported.
  const double den = i[0] * j[1] - i[1] * j[0];
  // Parallel, degenerate or NaN: no point.
  if (!(std::fabs(den) > 2.2250738585072014e-308)) return {zal_inexistant, zal_inexistant};
  // Parameters of the intersection along the second segment (m) and the first (k).
  const double m = -((((i[0] * c[1] - i[0] * a[1]) + i[1] * a[0]) - i[1] * c[0]) / den);
  const double k = -((((a[0] * j[1] - c[0] * j[1]) - j[0] * a[1]) + j[0] * c[1]) / den);
  // Both parameters must lie on their segment. For (0,0)-(2,2) and (0,2)-(2,0), m = k = 0.5 gives
  // (1,1); with the first cut at (0.5,0.5), k becomes 2 and there is no point.
  if (m >= 0.0 && m <= 1.0 && k >= 0.0 && k <= 1.0) return {a[0] + k * i[0], a[1] + k * i[1]};
  return {zal_inexistant, zal_inexistant};
}

double zal_distance_points(std::span<const double> a, std::span<const double> b) {
  zal_assert(a.size() == b.size(), "zal_distance_points : points de dimensions differentes");
  double somme = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) somme += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(somme);
}

double zal_racine_fonction(const std::function<double(double)>& fonction, double x_debut, double x_fin,
                           int nb_iterations_maxi, double eps_residu) {
  double x = (x_fin + x_debut) / 2.0;
  for (int iteration = 1; iteration <= nb_iterations_maxi; ++iteration) {
    // `fonction` gives the step to add, not a new x. With (4 - x) / 2 on [0, 4] and eps_residu
    // 0.3, x goes 2, 3, 3.5 with steps 1, 0.5, 0.25; the third call returns 3.5, its own step not
    // added.
    const double dx = fonction(x);
    // The step's magnitude, so that a large step backwards is not taken for convergence.
    if (std::fabs(dx) < eps_residu) return x_debut <= x && x <= x_fin ? x : zal_inexistant;
    // x may leave the interval on the way, since only the converged value is checked. A NaN step
    // never passes the test and uses up the iterations.
    x += dx;
  }
  return zal_inexistant;
}

bool zal_multiplication_vecteurs_licite(std::span<const double> vecteur_num,
                                        std::span<const double> vecteur_den, double exposant_max) {
  return loc_exposants_licites(vecteur_num, vecteur_den, "zal_multiplication_vecteurs_licite",
                               [exposant_max](std::int64_t en, std::int64_t ed) {
                                 return static_cast<double>(en + ed) > exposant_max;
                               });
}

bool zal_division_vecteurs_licite(std::span<const double> vecteur_num,
                                  std::span<const double> vecteur_den, double exposant_max) {
  return loc_exposants_licites(vecteur_num, vecteur_den, "zal_division_vecteurs_licite",
                               [exposant_max](std::int64_t en, std::int64_t ed) {
                                 // For 8 and 0.5 the exponents are 4 and 0, so the difference is
                                 // 4; the quotient 16 has exponent 5, as the mantissas' ratio can
                                 // add one.
                                 return static_cast<double>(en - ed) <= exposant_max;
                               });
}
