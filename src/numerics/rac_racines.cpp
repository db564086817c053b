// Real roots of polynomials of degree at most 5.
#include "numerics/rac_racines.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

// Absolute tolerance on polynomial values and on the reduced coefficients of a cubic.
constexpr double glb_tolerance = 1e-14;

// Newton polishing.
constexpr double precision = 1e-14;
constexpr double pente_min = 1e-8;
constexpr int max_iterations = 4;
constexpr int max_essais = 4;

// First root of a quintic: growth factor of the bracket and its final width.
constexpr double rho = 2.0;
constexpr double delta = 1e-8;

constexpr int degre_max = 5;

// Room for the coefficients, the roots or the multiplicities of any polynomial searched.
using coefficients = std::array<double, degre_max + 1>;
using racines = std::array<double, degre_max>;
using rangs_t = std::array<int, degre_max>;

int degre_effectif(std::span<const double> poly);
void loc_degre_1(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs);
void loc_degre_5(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs);
int loc_racines_multiples(std::span<const double> poly, std::span<double> racs, std::span<int> rangs,
                          bool& change_de_signe);
double loc_x0_dichotomie(std::span<const double> poly);
void loc_trier_racs(int n_racs, std::span<double> racs, std::span<int> rangs);
void loc_ameliorer_racs(std::span<const double> poly, int n_racs, std::span<double> racs,
                        std::span<const int> rangs);
void loc_derivee(std::span<const double> poly, std::span<double> derivee);
double int_rac_3(double v);

}  // namespace

void rac_chercher(std::span<const double> poly, int& n_racs, std::span<double> racs,
                  std::optional<std::span<int>> rangs_racs, std::optional<double> x_inf,
                  std::optional<double> x_sup, bool impaires, int* opt_ier) {
  n_racs = 0;
  int ier = 0;
  bool polynome_nul = false;
  racines trouvees{};
  rangs_t rangs{};
  int degre = -1;

  if (poly.empty()) {
    ier = rac_err_dims;
  } else {
    degre = degre_effectif(poly);
    if (degre > degre_max)
      ier = rac_err_degre;
    else if (degre > static_cast<int>(racs.size()))
      ier = rac_err_dims;
    else if (rangs_racs && degre > static_cast<int>(rangs_racs->size()))
      ier = rac_err_dims;
  }

  if (ier == 0) {
    std::span<const double> p = poly.first(degre < 0 ? 0 : degre + 1);
    switch (degre) {
      case -1: polynome_nul = true; break;
      case 0: break;
      case 1: loc_degre_1(p, n_racs, trouvees, rangs); break;
      case 2: loc_degre_2(p, n_racs, trouvees, rangs); break;
      case 3: loc_degre_3(p, n_racs, trouvees, rangs); break;
      case 4: loc_degre_4(p, n_racs, trouvees, rangs); break;
      default: loc_degre_5(p, n_racs, trouvees, rangs); break;
    }

    // Keep the roots asked for, compared as the solvers gave them, and pack them.
    int gardees = 0;
    for (int i = 0; i < n_racs; ++i) {
      bool garder = true;
      if (impaires && rangs[i] % 2 == 0) garder = false;
      if (x_inf && !(trouvees[i] >= *x_inf)) garder = false;
      if (x_sup && !(trouvees[i] <= *x_sup)) garder = false;
      if (garder) {
        trouvees[gardees] = trouvees[i];
        rangs[gardees] = rangs[i];
        ++gardees;
      }
    }
    n_racs = gardees;

    // Degrees 1 to 3 come out ascending from their closed forms; 4 and 5 do not.
    if (degre >= 4 && n_racs >= 2) loc_trier_racs(n_racs, trouvees, rangs);
    if (degre >= 3) loc_ameliorer_racs(p, n_racs, trouvees, rangs);
  }

  for (std::size_t i = 0; i < racs.size(); ++i)
    racs[i] = static_cast<int>(i) < n_racs ? trouvees[i] : 0.0;
  if (rangs_racs) {
    for (std::size_t i = 0; i < rangs_racs->size(); ++i)
      (*rangs_racs)[i] = static_cast<int>(i) < n_racs ? rangs[i] : 0;
  }
  if (polynome_nul) n_racs = rac_infinite;
  if (opt_ier) *opt_ier = ier;
}

double gen_valeur_poly(std::span<const double> poly, double x) {
  if (poly.empty()) return 0.0;
  double y = poly.back();
  for (std::size_t i = poly.size() - 1; i-- > 0;) y = y * x + poly[i];
  return y;
}

std::vector<double> gen_valeurs_poly(std::span<const double> poly, std::span<const double> x) {
  std::vector<double> valeurs(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) valeurs[i] = gen_valeur_poly(poly, x[i]);
  return valeurs;
}

std::vector<double> rac_poly_derivee(std::span<const double> poly) {
  std::vector<double> derivee(poly.empty() ? 0 : poly.size() - 1);
  loc_derivee(poly, derivee);
  return derivee;
}

void loc_quotient(std::span<const double> p, double x0, std::span<double> q, double& r) {
  const std::size_t n = p.size() - 1;
  double b = 0.0;
  for (std::size_t i = n; i >= 1; --i) {
    b = b * x0 + p[i];
    q[i - 1] = b;
  }
  r = x0 * q[0] + p[0];
}

void loc_poly_normal(std::span<const double> poly, std::span<double> normal) {
  const std::size_t n = poly.size() - 1;
  for (std::size_t i = 0; i < n; ++i) normal[i] = poly[i] / poly[n];
  normal[n] = 1.0;
}

void loc_degre_2(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs) {
  const double a = poly[2], b = poly[1], c = poly[0];
  const double x0 = -(b / (2.0 * a));
  const double y0 = (a * x0 + b) * x0 + c;
  racs[0] = racs[1] = 0.0;
  rangs[0] = rangs[1] = 0;
  if (std::abs(y0) <= glb_tolerance) {
    // The vertex touches the axis: one double root.
    n_racs = 1;
    racs[0] = x0;
    rangs[0] = 2;
  } else if (std::signbit(y0) == std::signbit(a)) {
    n_racs = 0;
  } else if (b == 0.0) {
    const double r = std::sqrt(-c / a);
    n_racs = 2;
    racs[0] = -r;
    racs[1] = r;
    rangs[0] = rangs[1] = 1;
  } else {
    // The root of larger magnitude from the formula without cancellation, the other
    // from the product of the roots.
    const double s = b + std::copysign(std::sqrt(b * b - 4.0 * a * c), b);
    const double x1 = -2.0 * c / s;
    const double x2 = -s / (2.0 * a);
    n_racs = 2;
    racs[0] = x2 > 0.0 ? x1 : x2;
    racs[1] = x2 > 0.0 ? x2 : x1;
    rangs[0] = rangs[1] = 1;
  }
}

void loc_degre_3(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs) {
  std::array<double, 4> normal;
  loc_poly_normal(poly, normal);
  const double b = normal[2], c = normal[1], d = normal[0];

  // With x = t + x0 the cubic becomes t^3 + 3p t + 2q.
  const double x0 = -b / 3.0;
  const double p = (3.0 * c - b * b) / 9.0;
  const double q = (2.0 * b * b * b - 9.0 * b * c + 27.0 * d) / 54.0;

  auto une = [&](double x, int rang) {
    n_racs = 1;
    racs[0] = x;
    rangs[0] = rang;
  };
  auto deux = [&](double x1, int r1, double x2, int r2) {
    n_racs = 2;
    racs[0] = x1;
    racs[1] = x2;
    rangs[0] = r1;
    rangs[1] = r2;
  };
  auto trois = [&](double x1, double x2, double x3) {
    n_racs = 3;
    racs[0] = x1;
    racs[1] = x2;
    racs[2] = x3;
    rangs[0] = rangs[1] = rangs[2] = 1;
  };

  if (std::abs(p) <= glb_tolerance) {
    if (std::abs(q) <= glb_tolerance)
      une(x0, 3);
    else
      une(x0 + int_rac_3(-2.0 * q), 1);
  } else if (q == 0.0) {
    if (p > 0.0) {
      une(x0, 1);
    } else {
      const double r = std::sqrt(-3.0 * p);
      trois(x0 - r, x0, x0 + r);
    }
  } else {
    const double discriminant = p * p * p + q * q;
    if (p < 0.0 && std::abs(discriminant) <= glb_tolerance) {
      const double s = std::sqrt(-p);
      if (q > 0.0)
        deux(x0 - 2.0 * s, 1, x0 + s, 2);
      else
        deux(x0 - s, 2, x0 + 2.0 * s, 1);
    } else if (discriminant > 0.0) {
      const double r = std::sqrt(discriminant);
      une(x0 + int_rac_3(-q + r) + int_rac_3(-q - r), 1);
    } else {
      // Three real roots: t = 2s cos(theta + 2k pi / 3); the middle one from the product
      // of the three, -2q, which keeps it accurate.
      const double s = std::sqrt(-p);
      const double phi = std::atan2(std::sqrt(-discriminant), -q);
      const double theta = phi / 3.0;
      const double t3 = 2.0 * s * std::cos(theta);
      const double t1 = -s * (std::cos(theta) + 1.7320508075688772 * std::sin(theta));
      const double t2 = -2.0 * q / (t1 * t3);
      trois(x0 + t1, x0 + t2, x0 + t3);
    }
  }
  for (int i = n_racs; i < 3; ++i) {
    racs[i] = 0.0;
    rangs[i] = 0;
  }
}

void loc_degre_4(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs) {
  bool change_de_signe = false;
  n_racs = loc_racines_multiples(poly, racs, rangs, change_de_signe);

  if (n_racs == 0) {
    // Without a critical value of the sign opposite to the leading term the quartic
    // never crosses the axis.
    if (change_de_signe) loc_degre_4_pur(poly, n_racs, racs, rangs);
  } else if (n_racs == 1 && rangs[0] <= 3) {
    loc_resolution_quotient(poly, n_racs, racs, rangs);
  }
}

void loc_degre_4_pur(std::span<const double> poly, int& n_racs, std::span<double> racs,
                     std::span<int> rangs) {
  std::array<double, 5> normal;
  loc_poly_normal(poly, normal);
  const double b = normal[3], c = normal[2], d = normal[1], e = normal[0];

  // x^4 + b x^3 + c x^2 + d x + e = (x^2 + pA x + qA)(x^2 + pB x + qB), where y = qA + qB
  // is the largest root of the resolvent cubic.
  const std::array<double, 4> resolvante = {4.0 * c * e - b * b * e - d * d, b * d - 4.0 * e, -c, 1.0};
  int n = 0;
  std::array<double, 3> r3;
  std::array<int, 3> k3;
  loc_degre_3(resolvante, n, r3, k3);
  const double y = r3[n - 1];

  // pA <= pB, roots of s^2 - b s + (c - y), as the negated roots of s^2 + b s + (c - y).
  std::array<double, 2> r2;
  std::array<int, 2> k2;
  double pa = b / 2.0, pb = b / 2.0;
  loc_degre_2(std::array<double, 3>{c - y, b, 1.0}, n, r2, k2);
  if (n == 2) {
    pa = -r2[1];
    pb = -r2[0];
  }

  // q1 <= q2, roots of s^2 - y s + e.
  double q1 = y / 2.0, q2 = y / 2.0;
  loc_degre_2(std::array<double, 3>{e, -y, 1.0}, n, r2, k2);
  if (n == 2) {
    q1 = r2[0];
    q2 = r2[1];
  }

  // The pairing that reproduces the coefficient d = pA qB + pB qA.
  const bool croise = 2.0 * d - b * y < 0.0;
  const double qa = croise ? q1 : q2;
  const double qb = croise ? q2 : q1;

  int n_a = 0, n_b = 0;
  loc_degre_2(std::array<double, 3>{qa, pa, 1.0}, n_a, r2, k2);
  for (int i = 0; i < n_a; ++i) {
    racs[i] = r2[i];
    rangs[i] = k2[i];
  }
  loc_degre_2(std::array<double, 3>{qb, pb, 1.0}, n_b, r2, k2);
  for (int i = 0; i < n_b; ++i) {
    racs[n_a + i] = r2[i];
    rangs[n_a + i] = k2[i];
  }
  n_racs = n_a + n_b;
}

void loc_resolution_quotient(std::span<const double> poly, int& n_racs, std::span<double> racs,
                             std::span<int> rangs) {
  coefficients reste{}, quotient{};
  int degre = static_cast<int>(poly.size()) - 1;
  for (int i = 0; i <= degre; ++i) reste[i] = poly[i];

  for (int i = 0; i < n_racs; ++i) {
    for (int k = 0; k < rangs[i] && degre > 0; ++k) {
      double r = 0.0;
      loc_quotient(std::span<const double>(reste.data(), degre + 1), racs[i], quotient, r);
      reste = quotient;
      --degre;
    }
  }

  const std::span<const double> p(reste.data(), degre + 1);
  const std::span<double> suite_racs = racs.subspan(n_racs);
  const std::span<int> suite_rangs = rangs.subspan(n_racs);
  int n = 0;
  switch (degre) {
    case 1: loc_degre_1(p, n, suite_racs, suite_rangs); break;
    case 2: loc_degre_2(p, n, suite_racs, suite_rangs); break;
    case 3: loc_degre_3(p, n, suite_racs, suite_rangs); break;
    default: break;  // the known roots already account for the whole degree
  }
  n_racs += n;
}

namespace {

int degre_effectif(std::span<const double> poly) {
  for (int i = static_cast<int>(poly.size()) - 1; i >= 0; --i)
    if (poly[i] != 0.0) return i;
  return -1;
}

void loc_degre_1(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs) {
  n_racs = 1;
  racs[0] = -poly[0] / poly[1];
  rangs[0] = 1;
}

void loc_degre_5(std::span<const double> poly, int& n_racs, std::span<double> racs,
                 std::span<int> rangs) {
  bool change_de_signe = false;
  n_racs = loc_racines_multiples(poly, racs, rangs, change_de_signe);

  if (n_racs == 0) {
    // One real root at least: bracket it, then solve the deflated quartic.
    racs[0] = loc_x0_dichotomie(poly);
    rangs[0] = 1;
    std::array<double, 5> quotient;
    double reste = 0.0;
    loc_quotient(poly, racs[0], quotient, reste);
    int n = 0;
    loc_degre_4_pur(quotient, n, racs.subspan(1), rangs.subspan(1));
    n_racs = 1 + n;
    return;
  }

  // The critical points of a quartic do not come out sorted.
  loc_trier_racs(n_racs, racs, rangs);
  const bool complet = !((n_racs == 1 && rangs[0] <= 4) || (n_racs == 2 && rangs[0] + rangs[1] == 4));
  if (!complet) loc_resolution_quotient(poly, n_racs, racs, rangs);
}

// Multiple roots of a quartic or a quintic: the critical points (roots of the
// derivative) at which the polynomial vanishes, of one order more than as roots of the
// derivative. They go to racs and rangs, ascending for a quartic, and their number is
// returned; `change_de_signe` tells whether some other critical value has the sign
// opposite to the leading coefficient.
int loc_racines_multiples(std::span<const double> poly, std::span<double> racs, std::span<int> rangs,
                          bool& change_de_signe) {
  std::array<double, degre_max> derivee;
  const std::span<double> dp(derivee.data(), poly.size() - 1);
  loc_derivee(poly, dp);
  int n_critiques = 0;
  racines critiques;
  rangs_t rangs_critiques;
  if (poly.size() == 5)
    loc_degre_3(dp, n_critiques, critiques, rangs_critiques);
  else
    loc_degre_4(dp, n_critiques, critiques, rangs_critiques);

  int n = 0;
  change_de_signe = false;
  for (int i = 0; i < n_critiques; ++i) {
    const double v = gen_valeur_poly(poly, critiques[i]);
    if (std::abs(v) <= glb_tolerance) {
      racs[n] = critiques[i];
      rangs[n] = rangs_critiques[i] + 1;
      ++n;
    } else if (v * poly.back() < 0.0) {
      change_de_signe = true;
    }
  }
  return n;
}

// A first real root of a quintic, by a bracket grown from 0 until the polynomial
// changes sign, narrowed by bisection and polished by Newton's method.
double loc_x0_dichotomie(std::span<const double> poly) {
  if (poly[0] == 0.0) return 0.0;

  // Working polynomial tending to -infinity on the left and +infinity on the right.
  coefficients pol_loc{};
  const std::size_t n = poly.size();
  const double signe = poly[n - 1] > 0.0 ? 1.0 : -1.0;
  for (std::size_t i = 0; i < n; ++i) pol_loc[i] = signe * poly[i];
  const std::span<const double> p(pol_loc.data(), n);

  auto signe_de = [](double v) { return v >= 0.0 ? 1.0 : -1.0; };
  const double sens = gen_valeur_poly(p, 0.0) < 0.0 ? 1.0 : -1.0;
  double x = 1.0;
  while (signe_de(gen_valeur_poly(p, sens * x)) != sens && std::isfinite(x)) x = rho * x;

  double gauche = sens > 0.0 ? 0.0 : -x;
  double droite = sens > 0.0 ? x : 0.0;
  double milieu = gauche;
  while (droite - gauche > delta) {
    milieu = (gauche + droite) * 0.5;
    // Far from 0 the bracket cannot always shrink to delta: stop once it is two
    // adjacent doubles.
    if (!(milieu > gauche && milieu < droite)) break;
    const double valeur = gen_valeur_poly(p, milieu);
    if (valeur == 0.0) break;
    if (valeur > 0.0)
      droite = milieu;
    else
      gauche = milieu;
  }

  double racine[1] = {milieu};
  const int rang[1] = {1};
  loc_ameliorer_racs(p, 1, racine, rang);
  return racine[0];
}

// Stable ascending sort: each pass appends the smallest root left, the first in list
// order among equal values.
void loc_trier_racs(int n_racs, std::span<double> racs, std::span<int> rangs) {
  racines tries{};
  rangs_t rangs_tries{};
  std::array<bool, degre_max> pris{};
  for (int passe = 0; passe < n_racs; ++passe) {
    int choisi = -1;
    for (int i = 0; i < n_racs; ++i)
      if (!pris[i] && (choisi < 0 || racs[i] < racs[choisi])) choisi = i;
    pris[choisi] = true;
    tries[passe] = racs[choisi];
    rangs_tries[passe] = rangs[choisi];
  }
  for (int i = 0; i < n_racs; ++i) {
    racs[i] = tries[i];
    rangs[i] = rangs_tries[i];
  }
}

// Newton's method on each simple root, keeping a step only when it lowers |P| (halving
// a step that overshoots across the root), so that a root is never made worse.
void loc_ameliorer_racs(std::span<const double> poly, int n_racs, std::span<double> racs,
                        std::span<const int> rangs) {
  coefficients derivee{};
  const std::span<double> dp(derivee.data(), poly.size() - 1);
  loc_derivee(poly, dp);

  for (int i = 0; i < n_racs; ++i) {
    if (rangs[i] != 1) continue;
    double x0 = racs[i];
    bool ameliore = false;
    for (int iteration = 0; iteration < max_iterations; ++iteration) {
      const double y0 = gen_valeur_poly(poly, x0);
      if (std::abs(y0) <= precision) break;
      const double s = gen_valeur_poly(dp, x0);
      if (std::abs(s) < pente_min) break;
      double x1 = x0 - y0 / s;
      bool progres = false, arret = false;
      for (int essai = 0; essai < max_essais; ++essai) {
        const double y1 = gen_valeur_poly(poly, x1);
        if (std::abs(y1) < std::abs(y0)) {
          x0 = x1;
          ameliore = progres = true;
          break;
        }
        if (std::signbit(y1) == std::signbit(y0)) {
          arret = true;
          break;
        }
        x1 = (x1 + x0) * 0.5;
      }
      if (arret || !progres) break;
    }
    if (ameliore) racs[i] = x0;
  }
}

void loc_derivee(std::span<const double> poly, std::span<double> derivee) {
  for (std::size_t i = 1; i < poly.size(); ++i) derivee[i - 1] = static_cast<double>(i) * poly[i];
}

// Real cube root keeping the sign of its argument.
double int_rac_3(double v) {
  if (v == 0.0) return 0.0;
  return std::copysign(std::pow(std::abs(v), 1.0 / 3.0), v);
}

}  // namespace
