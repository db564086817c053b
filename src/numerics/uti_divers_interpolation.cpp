// The general utility library: interpolation arcs, extreme, tabulated and Fourier-series
// values.
#include <cmath>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "numerics/uti_divers.h"

namespace {

// Evaluates curves at one abscissa: arcs through points and slopes, tables, Fourier series, and
// the extremes of lists. Each polynomial arc is described as a list of conditions, which a common
// routine turns into a linear system, solves once for y and once for z, and evaluates with its
// slope. Results come back as y, z, slope of y, slope of z, and an arc that cannot be solved falls
// back to the first point with zero slopes. Arc routines check their array sizes first, then write
// trace lines if the console unit is connected.
void loc_tracer(std::string_view ligne) {
  if (!ligne.empty() && unite_connectee(unite_console)) {
    ecrire_ligne_libre(unite_console, ligne_libre() << ligne);
  }
}

// One condition of an arc on each coordinate: the value (derivee 0) or the slope
// (derivee 1) at the abscissa s.
struct loc_condition {
  int derivee;
  double s;
  // Both coordinates share the kind and the abscissa, so one list of conditions serves the two
  // solves.
  double y, z;
};

// The slope of the chord from point i to point j (from 0) of a coordinate; false when the
// two abscissae coincide.
bool loc_corde(std::span<const double> v, std::span<const double> s, int i, int j, double& pente) {
  const double ds = s[j] - s[i];
  // Only exact equality is refused. Values 1 and 7 at abscissae 2 and 4 give a slope of 3.
  if (ds == 0.0) return false;
  pente = (v[j] - v[i]) / ds;
  return true;
}

// Solves the polynomial of degree `degre` (coefficients from the highest power) that meets
// the conditions for one coordinate, then its value and slope at s0; false when the
// system is singular.
bool loc_arc_coordonnee(const std::vector<loc_condition>& conditions, int degre, bool pour_z, double s0,
                        double& valeur, double& pente) {
  // A polynomial of this degree has degre + 1 coefficients, and the list must hold at least that
  // many conditions.
  const int rang = degre + 1;
  matrice mat(rang, rang);
  std::vector<double> smb(rang), coef;
  std::vector<int> pnt(rang);
  for (int i = 0; i < rang; ++i) {
    const loc_condition& c = conditions[i];
    for (int j = 0; j < rang; ++j) {
      const int puissance = degre - j;
      if (c.derivee == 0) {
        // At s = 0 the constant term still gets 1, since std::pow(0, 0) is 1. For a cubic at s = 2
        // the row is 8, 4, 2, 1.
        mat(i, j) = std::pow(c.s, puissance);
      } else {
        // The constant term is set apart because at s = 0 it would multiply 0 by an infinite power
        // and give NaN. For a cubic at s = 2 the row is 12, 4, 1, 0.
        mat(i, j) = puissance == 0 ? 0.0 : puissance * std::pow(c.s, puissance - 1);
      }
    }
    smb[i] = pour_z ? c.z : c.y;
  }
  bool erreur = false;
  // smb enters as the right-hand side and returns the coefficients, highest power first. The
  // matrix is built anew for each coordinate because the solver receives it as a modifiable
  // argument.
  uti_resolve_gauss_d(mat, smb, pnt, 1e-10, erreur);
  if (erreur) return false;
  valeur = 0.0;
  pente = 0.0;
  for (int j = 0; j < rang; ++j) {
    // Horner's scheme, for the value and the derivative together. Coefficients 1, 2, 3 at s0 = 2
    // take the value through 1, 4, 11 and the slope through 2, 6.
    valeur = valeur * s0 + smb[j];
    if (j < degre) pente = pente * s0 + (degre - j) * smb[j];
  }
  return true;
}

// The arc of the conditions, or (y(1), z(1), 0, 0) when it cannot be solved.
void loc_arc(const std::vector<loc_condition>& conditions, bool possible, int degre,
             std::span<const double> y, std::span<const double> z, double s0, std::span<double, 4> v0) {
  double yv = 0.0, yp = 0.0, zv = 0.0, zp = 0.0;
  // When possible is false a slope condition was not fully set, so the solve is skipped. Both
  // coordinates must succeed before v0 is written; one failure replaces all four results.
  if (possible && loc_arc_coordonnee(conditions, degre, false, s0, yv, yp) &&
      loc_arc_coordonnee(conditions, degre, true, s0, zv, zp)) {
    v0[0] = yv, v0[1] = zv, v0[2] = yp, v0[3] = zp;
  } else {
    v0[0] = y[0], v0[1] = z[0], v0[2] = 0.0, v0[3] = 0.0;
  }
}

void loc_exiger_points(std::span<const double> y, std::span<const double> z, std::span<const double> s,
                       std::size_t points, std::string_view routine) {
  // Only a minimum is required; further points are ignored.
  uti_verifier_dimensions(y.size() >= points && z.size() >= points && s.size() >= points, routine);
}

loc_condition loc_valeur(std::span<const double> y, std::span<const double> z, std::span<const double> s,
                         int i) {
  return {0, s[i], y[i], z[i]};
}

// A slope at point k that is the chord from point i to point j of each coordinate.
bool loc_pente_corde(std::span<const double> y, std::span<const double> z, std::span<const double> s,
                     int k, int i, int j, loc_condition& c) {
  // c is overwritten even on failure, so the caller must heed the result before using the
  // condition.
  c = {1, s[k], 0.0, 0.0};
  return loc_corde(y, s, i, j, c.y) && loc_corde(z, s, i, j, c.z);
}

// Smallest or largest value, 0 for an empty list. NaN entries are passed over, even a leading one:
// the maximum of NaN, 3, NaN, 5 goes through 3 to 5. Only a list made wholly of NaN returns NaN.
template <class T>
T loc_valeur_extreme(std::span<const T> liste, bool maxi) {
  if (liste.empty()) return T(0);
  T courant = liste[0];
  for (T x : liste) {
    T extreme = maxi ? (courant > x ? courant : x) : (courant < x ? courant : x);
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(courant) || std::isnan(x)) extreme = x;
    }
    // A NaN x equals nothing, so courant stays; a NaN courant made extreme equal to x above, so it
    // is replaced.
    if (extreme == x) courant = x;
  }
  return courant;
}

// Linear interpolation in a table with abscissae in row 0, in increasing order, and values in row
// 1. Outside the table the nearest end value holds. With 100 at 0 and 200 at 10, x = 4 gives 140.
template <class T>
T loc_tabulee(const matrice_de<T>& tab, T x, std::string_view routine) {
  const int nvalt = tab.colonnes();
  uti_verifier_dimensions(tab.lignes() >= 2 && nvalt >= 1, routine);
  if (tab(0, 0) > x) return tab(1, 0);
  if (x > tab(0, nvalt - 1)) return tab(1, nvalt - 1);
  for (int i = 0; i + 1 < nvalt; ++i) {
    const T t1 = tab(0, i), t2 = tab(0, i + 1), r1 = tab(1, i), r2 = tab(1, i + 1);
    if (t1 <= x && x <= t2) {
      // Two equal abscissae form a step: the first value is taken and the division by 0 avoided.
      if (t2 == t1) return r1;
      return (x - t1) * (r2 - r1) / (t2 - t1) + r1;
    }
  }
  // Abscissae out of order, or an x that compares with nothing.
  return tab(1, nvalt - 1);
}

// Column 0 holds the period and the constant term; column n holds the cosine and sine coefficients
// of harmonic n. With period 4 and x = 1, the first harmonic has angle pi/2 and adds just its sine
// coefficient, to rounding.
template <class T>
T loc_fourier(const matrice_de<T>& tab, T x, T deux_pi, std::string_view routine) {
  uti_verifier_dimensions(tab.lignes() >= 2 && tab.colonnes() >= 1, routine);
  T resultat = tab(1, 0);
  const T periode = tab(0, 0);
  // A zero period leaves only the constant term and avoids dividing by it.
  if (periode == T(0)) return resultat;
  for (int n = 1; n < tab.colonnes(); ++n) {
    const T theta = x * (static_cast<T>(n) * deux_pi) / periode;
    resultat += tab(0, n) * std::cos(theta);
    resultat += tab(1, n) * std::sin(theta);
  }
  return resultat;
}

}  // namespace

// Cubic through four points. Two equal abscissae make two rows of the system alike, which leads to
// the fallback point.
void uti_interpolation_cub_arc_4pt(std::span<const double> y, std::span<const double> z,
                                   std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 4, "UTI_INTERPOLATION_CUB_ARC_4PT");
  loc_tracer("Debut INTERPO_CUB_4PT");
  loc_arc(
      {loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), loc_valeur(y, z, s, 2), loc_valeur(y, z, s, 3)},
      true, 3, y, z, s0, v0);
  loc_tracer("Fin INTERPO_CUB_4PT");
}

// Cubic between the second and third points, whose slopes there are the chords of their
// neighbours. Arcs built this way on successive groups of four points share the slope where they
// join. With y = 0, 1, 4, 9 at s = 0, 1, 2, 3 the slopes are 2 and 4, and s0 = 1.5 gives 2.25 with
// slope 3.
void uti_interpolation_cub_arc_2pt_2tg(std::span<const double> y, std::span<const double> z,
                                       std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 4, "UTI_INTERPOLATION_CUB_ARC_2PT_2TG");
  loc_tracer("Debut INTERPO_CUB_2PT_2TG");
  loc_condition t2{}, t3{};
  const bool possible = loc_pente_corde(y, z, s, 1, 0, 2, t2) && loc_pente_corde(y, z, s, 2, 1, 3, t3);
  loc_arc({loc_valeur(y, z, s, 1), t2, loc_valeur(y, z, s, 2), t3}, possible, 3, y, z, s0, v0);
}

// Cubic through three points with an imposed slope at the first. ve has the layout of v0, so the
// result of an arc ending at s[0] can be passed to continue its slope; only its last two entries
// are read.
void uti_interpolation_cub_arc_3pt_1tg_extr(std::span<const double> y, std::span<const double> z,
                                            std::span<const double> s, std::span<const double, 4> ve,
                                            double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 3, "UTI_INTERPOLATION_CUB_ARC_3PT_1TG_EXTR");
  loc_tracer("Debut INTERPO_CUB_3PT_1TG_EXTR");
  loc_arc(
      {loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), loc_valeur(y, z, s, 2), {1, s[0], ve[2], ve[3]}},
      true, 3, y, z, s0, v0);
}

void uti_interpolation_cub_arc_3pt_1tg_e(std::span<const double> y, std::span<const double> z,
                                         std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 3, "UTI_INTERPOLATION_CUB_ARC_3PT_1TG_E");
  loc_tracer("Debut INTERPO_CUBARC_3PT_1TG_E ");
  loc_condition t{};
  // The slope at the middle point is the chord joining its two neighbours, so three points
  // suffice.
  const bool possible = loc_pente_corde(y, z, s, 1, 0, 2, t);
  loc_arc({loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), loc_valeur(y, z, s, 2), t}, possible, 3, y, z,
          s0, v0);
  loc_tracer("Fin INTERPO_CUBARC_3PT_1TG_E");
}

void uti_interpolation_cub_arc_3pt_1tg_o(std::span<const double> y, std::span<const double> z,
                                         std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 4, "UTI_INTERPOLATION_CUB_ARC_3PT_1TG_O");
  loc_tracer("Debut INTERPO_CUBARC_3PT_1TG_O ");
  loc_condition t{};
  // The fourth point serves only for the slope at the third; the curve need not pass through it.
  const bool possible = loc_pente_corde(y, z, s, 2, 1, 3, t);
  loc_arc({loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), loc_valeur(y, z, s, 2), t}, possible, 3, y, z,
          s0, v0);
  loc_tracer("Fin INTERPO_CUBARC_3PT_1TG_O");
}

// Parabola through two points leaving the first with the slope held in the last two entries of ve.
void uti_interpolation_par_arc_2pt_1tg(std::span<const double> y, std::span<const double> z,
                                       std::span<const double> s, std::span<const double, 4> ve,
                                       double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 2, "UTI_INTERPOLATION_PAR_ARC_2PT_1TG");
  loc_tracer("Debut INTERPO_PARAB_2PT_1TG");
  loc_arc({loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), {1, s[0], ve[2], ve[3]}}, true, 2, y, z, s0,
          v0);
}

void uti_interpolation_par_arc_3pt(std::span<const double> y, std::span<const double> z,
                                   std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 3, "UTI_INTERPOLATION_PAR_ARC_3PT");
  loc_tracer("Debut INTERPO_PARAB_3PT");
  // Three values fix the three coefficients, so no slope is needed.
  loc_arc({loc_valeur(y, z, s, 0), loc_valeur(y, z, s, 1), loc_valeur(y, z, s, 2)}, true, 2, y, z, s0,
          v0);
}

void uti_interpolation_lineaire(std::span<const double> y, std::span<const double> z,
                                std::span<const double> s, double s0, std::span<double, 4> v0) {
  loc_exiger_points(y, z, s, 2, "UTI_INTERPOLATION_LINEAIRE");
  loc_tracer("Interpolation lineaire");
  // Abscissae no more than 0.01 apart are treated as one point: the first values are returned with
  // zero slopes rather than a steep line. Beyond that gap the line also extends outside the two
  // points.
  if (std::fabs(s[1] - s[0]) > 0.01) {
    const double by = (y[1] - y[0]) / (s[1] - s[0]);
    const double ay = y[0] - s[0] * by;
    const double bz = (z[1] - z[0]) / (s[1] - s[0]);
    const double az = z[0] - s[0] * bz;
    v0[0] = s0 * by + ay, v0[1] = s0 * bz + az, v0[2] = by, v0[3] = bz;
  } else {
    v0[0] = y[0], v0[1] = z[0], v0[2] = 0.0, v0[3] = 0.0;
  }
}

void uti_interpolation_constante(std::span<const double> y, std::span<const double> z,
                                 std::span<double, 4> v0) {
  uti_verifier_dimensions(!y.empty() && !z.empty(), "UTI_INTERPOLATION_CONSTANTE");
  v0[0] = y[0], v0[1] = z[0], v0[2] = 0.0, v0[3] = 0.0;
}

int uti_valeur_mini_e(std::span<const int> liste) { return loc_valeur_extreme(liste, false); }
float uti_valeur_mini_s(std::span<const float> liste) { return loc_valeur_extreme(liste, false); }
double uti_valeur_mini_d(std::span<const double> liste) { return loc_valeur_extreme(liste, false); }
int uti_valeur_maxi_e(std::span<const int> liste) { return loc_valeur_extreme(liste, true); }
float uti_valeur_maxi_s(std::span<const float> liste) { return loc_valeur_extreme(liste, true); }
double uti_valeur_maxi_d(std::span<const double> liste) { return loc_valeur_extreme(liste, true); }

double uti_valeur_tabulee_d(const matrice& tab, double x) {
  return loc_tabulee(tab, x, "UTI_VALEUR_TABULEE_D");
}
float uti_valeur_tabulee_s(const matrice_s& tab, float x) {
  return loc_tabulee(tab, x, "UTI_VALEUR_TABULEE_S");
}
double uti_valeur_fourier_d(const matrice& tab, double x) {
  return loc_fourier(tab, x, 6.283185307179586, "UTI_VALEUR_FOURIER_D");
}
float uti_valeur_fourier_s(const matrice_s& tab, float x) {
  // The constant must be a float like x and the table, since all three determine the template
  // type.
  return loc_fourier(tab, x, 6.2831855f, "UTI_VALEUR_FOURIER_S");
}
