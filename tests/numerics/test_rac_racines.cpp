// Real roots of polynomials: closed forms, the quintic search, filters, and an
// independent check against the eigenvalues of the companion matrix.
#include "numerics/rac_racines.h"

#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Coefficients (constant term first) of the product of (x - r) over `racines`, times
// `dominant`.
std::vector<double> depuis_racines(const std::vector<double>& racines, double dominant = 1.0) {
  // Each pass multiplies p by (x - r), so the result has one more coefficient than there are
  // roots, and an empty list gives the constant `dominant`. For {1, 2}: {1} becomes {-1, 1}, then
  // {2, -3, 1}, that is x^2 - 3x + 2.
  std::vector<double> p{dominant};
  for (double r : racines) {
    std::vector<double> q(p.size() + 1, 0.0);
    for (std::size_t i = 0; i < p.size(); ++i) {
      // The x half of the factor shifts a coefficient up one degree and the -r half leaves it in
      // place. A separate q is needed because p[i] must still hold its old value when the next
      // degree is formed.
      q[i + 1] += p[i];
      q[i] -= r * p[i];
    }
    p = q;
  }
  return p;
}

// What one solver call produced: the n first entries of racs and rangs are a root and its
// multiplicity, and the entries after them are what the solver left there.
struct resultat {
  int n = 0;
  std::vector<double> racs;
  std::vector<int> rangs;
};

using solveur = void (*)(std::span<const double>, int&, std::span<double>, std::span<int>);

// Five slots hold the roots of the highest degree tried here. They start at 99, so a slot that a
// solver should have cleared but did not touch is seen as different from 0.
resultat resoudre_racines(solveur f, const std::vector<double>& poly) {
  resultat r;
  r.racs.assign(5, 99.0);
  r.rangs.assign(5, 99);
  f(poly, r.n, r.racs, r.rangs);
  return r;
}

// Runs the full search with no bounds and no parity filter. ier starts at -1, so a call that never
// sets it fails the check; that check is not fatal and the result is returned either way.
resultat chercher(const std::vector<double>& poly) {
  resultat r;
  r.racs.assign(5, 99.0);
  r.rangs.assign(5, 99);
  int ier = -1;
  rac_chercher(poly, r.n, r.racs, std::span<int>(r.rangs), std::nullopt, std::nullopt, false, &ier);
  EXPECT_EQ(ier, 0);
  return r;
}

// Compares by position, so the order of the roots is part of what is checked; `racines` and
// `rangs` must have the same length. The fatal check on n leaves this function only: the caller's
// loop goes on to its next case.
void attendre(const resultat& r, const std::vector<double>& racines, const std::vector<int>& rangs,
              double tolerance) {
  ASSERT_EQ(r.n, static_cast<int>(racines.size()));
  for (std::size_t i = 0; i < racines.size(); ++i) {
    EXPECT_NEAR(r.racs[i], racines[i], tolerance) << "root " << i;
    EXPECT_EQ(r.rangs[i], rangs[i]) << "root " << i;
  }
}

// One row of a solver table: coefficients with the constant term first, then the distinct roots in
// the order expected from the solver, each with its multiplicity at the same index of `rangs`.
struct cas_solveur {
  const char* nom;
  std::vector<double> poly;
  std::vector<double> racines;
  std::vector<int> rangs;
};

// A double root is listed once with multiplicity 2, and a negative leading coefficient must not
// reverse the order. For 2x^2 - 3x - 2 the discriminant is 9 + 16 = 25, which gives (3 - 5)/4 =
// -0.5 and (3 + 5)/4 = 2.
TEST(rac_racines, quadratic_gives_ascending_roots_with_multiplicities) {
  const cas_solveur cas[] = {
      {"x2-2x+1", {1, -2, 1}, {1}, {2}},         {"x2+1", {1, 0, 1}, {}, {}},
      {"x2-4", {-4, 0, 1}, {-2, 2}, {1, 1}},     {"2x2-3x-2", {-2, -3, 2}, {-0.5, 2}, {1, 1}},
      {"-x2+3x-2", {-2, 3, -1}, {1, 2}, {1, 1}}, {"-x2-3x-2", {-2, -3, -1}, {-2, -1}, {1, 1}},
      {"x2+3x+2", {2, 3, 1}, {-2, -1}, {1, 1}},  {"-x2-1", {-1, 0, -1}, {}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat r = resoudre_racines(loc_degre_2, c.poly);
    attendre(r, c.racines, c.rangs, 1e-15);
    // Slots between the number of roots found and the degree must be reset to 0; the 99 put there
    // beforehand would show through otherwise.
    for (int i = r.n; i < 2; ++i) {
      EXPECT_EQ(r.racs[i], 0.0);
      EXPECT_EQ(r.rangs[i], 0);
    }
  }
}

// The names give p and q of t^3 + pt + q, reached by shifting x to remove the square term: x = t +
// 2 turns x^3 - 6x^2 + 11x - 6 into t^3 - t, hence q = 0. The sign of 4p^3 + 27q^2 separates the
// other branches: 0 for x^3 - 3x + 2 (double root), -400 for x^3 - 7x + 6 (three roots), 31 for
// x^3 + x + 1 (one root).
TEST(rac_racines, cubic_covers_each_branch_of_the_reduced_form) {
  const cas_solveur cas[] = {
      {"x3 (p = q = 0)", {0, 0, 0, 1}, {0}, {3}},
      {"x3+1 (p = 0)", {1, 0, 0, 1}, {-1}, {1}},
      {"x3+x (q = 0, p > 0)", {0, 1, 0, 1}, {0}, {1}},
      {"x3-x (q = 0, p < 0)", {0, -1, 0, 1}, {-1, 0, 1}, {1, 1, 1}},
      {"x3-6x2+11x-6 (q = 0)", {-6, 11, -6, 1}, {1, 2, 3}, {1, 1, 1}},
      {"x3-3x+2 (double root, q > 0)", {2, -3, 0, 1}, {-2, 1}, {1, 2}},
      {"x3-3x-2 (double root, q < 0)", {-2, -3, 0, 1}, {-1, 2}, {2, 1}},
      {"x3-7x+6 (trigonometric)", {6, -7, 0, 1}, {-3, 1, 2}, {1, 1, 1}},
      // The real root of x^3 + x + 1: ((sqrt(93)/18 - 1/2)^(1/3) - (sqrt(93)/18 + 1/2)^(1/3)).
      {"x3+x+1 (Cardano)",
       {1, 1, 0, 1},
       {std::cbrt(std::sqrt(93.0) / 18 - 0.5) - std::cbrt(std::sqrt(93.0) / 18 + 0.5)},
       {1}},
      {"2x3-4x2-22x+24 (leading 2)", {24, -22, -4, 2}, {-3, 1, 4}, {1, 1, 1}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat r = resoudre_racines(loc_degre_3, c.poly);
    attendre(r, c.racines, c.rangs, 1e-14);
    for (int i = r.n; i < 3; ++i) EXPECT_EQ(r.racs[i], 0.0);
  }
}

// The order here is not ascending overall: (x-3)^2(x+1)(x+2) must give 3 first, because it is
// double, then -2 and -1. Callers that need sorted roots go through rac_chercher.
TEST(rac_racines, quartic_lists_multiple_roots_first) {
  const cas_solveur cas[] = {
      {"(x-1)2(x-2)(x-3)", depuis_racines({1, 1, 2, 3}), {1, 2, 3}, {2, 1, 1}},
      {"(x-1)3(x-2)", depuis_racines({1, 1, 1, 2}), {1, 2}, {3, 1}},
      {"(x2-1)2", depuis_racines({-1, -1, 1, 1}), {-1, 1}, {2, 2}},
      {"(x-2)4", depuis_racines({2, 2, 2, 2}), {2}, {4}},
      {"(x-3)2(x+1)(x+2)", depuis_racines({3, 3, -1, -2}), {3, -2, -1}, {2, 1, 1}},
      {"x4+1", {1, 0, 0, 0, 1}, {}, {}},
      {"(x2+1)(x2+2)", {2, 0, 3, 0, 1}, {}, {}},
      // No multiple root: the factorisation x^2 - 3x + 2 times x^2 + 3x + 2, unsorted.
      {"x4-5x2+4", {4, 0, -5, 0, 1}, {1, 2, -2, -1}, {1, 1, 1, 1}},
      // Critical value at 0 exactly the tolerance: a double root; just above it: none.
      {"x4+x2+1e-14", {1e-14, 0, 1, 0, 1}, {0}, {2}},
      {"x4+x2+1.1e-14", {1.1e-14, 0, 1, 0, 1}, {}, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    attendre(resoudre_racines(loc_degre_4, c.poly), c.racines, c.rangs, 1e-9);
  }
}

// Same polynomial as in the quartic table, sent straight to the factorising step: 1 and 2 come
// from x^2 - 3x + 2, then -2 and -1 from x^2 + 3x + 2. The tighter tolerance applies to this step
// alone.
TEST(rac_racines, factorised_quartic_keeps_the_order_of_its_factors) {
  attendre(resoudre_racines(loc_degre_4_pur, {4, 0, -5, 0, 1}), {1, 2, -2, -1}, {1, 1, 1, 1}, 1e-14);
}

// Unlike the quartic solver, the search sorts everything, so a multiple root takes its place by
// value: (x-3)^2(x+1)(x-1)(x-2) ends with 3, of multiplicity 2. The loose 1e-7 leaves the last
// digits to the next test.
TEST(rac_racines, search_sorts_polishes_and_handles_the_quintic) {
  const double racine_5_100 = 2.51188643150958;  // 100^(1/5)
  const cas_solveur cas[] = {
      {"x-3", {-3, 1}, {3}, {1}},
      {"x4-5x2+4 sorted", {4, 0, -5, 0, 1}, {-2, -1, 1, 2}, {1, 1, 1, 1}},
      {"x5-100", {-100, 0, 0, 0, 0, 1}, {racine_5_100}, {1}},
      {"-x5+100", {100, 0, 0, 0, 0, -1}, {racine_5_100}, {1}},
      {"x5+100", {100, 0, 0, 0, 0, 1}, {-racine_5_100}, {1}},
      {"(x-1)...(x-5)", {-120, 274, -225, 85, -15, 1}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
      {"x5", {0, 0, 0, 0, 0, 1}, {0}, {5}},
      {"x5-x (root 0 found at once)", {0, -1, 0, 0, 0, 1}, {-1, 0, 1}, {1, 1, 1}},
      {"(x-1)2(x+2)3", depuis_racines({1, 1, -2, -2, -2}), {-2, 1}, {3, 2}},
      {"(x-1)2(x-2)2(x-4)", depuis_racines({1, 1, 2, 2, 4}), {1, 2, 4}, {2, 2, 1}},
      {"(x-3)2(x+1)(x-1)(x-2)", depuis_racines({3, 3, -1, 1, 2}), {-1, 1, 2, 3}, {1, 1, 1, 2}},
      {"(x+1)4(x-2)", depuis_racines({-1, -1, -1, -1, 2}), {-1, 2}, {4, 1}},
      {"(x-1)(x2+1)(x2+4)", {-4, 4, -5, 5, -1, 1}, {1}, {1}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    attendre(chercher(c.poly), c.racines, c.rangs, 1e-7);
  }
}

TEST(rac_racines, quintic_roots_are_accurate_to_the_last_digits) {
  const resultat r = chercher({-100, 0, 0, 0, 0, 1});
  ASSERT_EQ(r.n, 1);
  // Doubles between 2 and 4 are about 4.4e-16 apart, more than the tolerance, so the root must be
  // the very double that std::pow returns.
  EXPECT_NEAR(r.racs[0], std::pow(100.0, 0.2), 4e-16);
  const resultat s = chercher({-120, 274, -225, 85, -15, 1});
  ASSERT_EQ(s.n, 5);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(s.racs[i], i + 1.0, 1e-13);
}

TEST(rac_racines, quintic_with_a_root_far_from_zero_ends) {
  // Near 1e10 two adjacent doubles are 2e-6 apart: the bracket can never narrow to
  // 1e-8, and the bisection must stop when it can no longer split it.
  const resultat r = chercher({-3e50, 0, 0, 0, 0, 1});
  // The root is about 1.25e10, so the relative tolerance of 1e-14 allows about 1.2e-4, some sixty
  // steps between adjacent doubles. A bisection that fails to stop would hang here instead of
  // failing a check.
  ASSERT_EQ(r.n, 1);
  EXPECT_NEAR(r.racs[0], std::pow(3e50, 0.2), 1e-14 * std::pow(3e50, 0.2));
}

TEST(rac_racines, filters_keep_odd_multiplicities_and_inclusive_bounds) {
  const std::vector<double> p = depuis_racines({1, 1, 2});  // (x - 1)^2 (x - 2)
  // An empty optional means no bound on that side, and `impaires` keeps only the roots of odd
  // multiplicity, where the polynomial changes sign.
  struct cas_filtre {
    const char* nom;
    std::vector<double> poly;
    std::optional<double> x_inf, x_sup;
    bool impaires;
    std::vector<double> racines;
    std::vector<int> rangs;
  };
  // With both bounds at 2 the root 2 is kept, so both are inclusive. Bounds in the wrong order (3
  // to 1) are an empty range with ier 0, not an error. In the quartic case -1.5 removes -2 and
  // what remains is still sorted.
  const cas_filtre cas[] = {
      {"no filter", p, {}, {}, false, {1, 2}, {2, 1}},
      {"odd only", p, {}, {}, true, {2}, {1}},
      {"below 1.5", p, {}, 1.5, false, {1}, {2}},
      {"above 1.5", p, 1.5, {}, false, {2}, {1}},
      {"both bounds at 2", {-4, 0, 1}, 2.0, 2.0, false, {2}, {1}},
      {"empty range", {-4, 0, 1}, 3.0, 1.0, false, {}, {}},
      {"quartic, bounds then sort", {4, 0, -5, 0, 1}, -1.5, 3.0, false, {-1, 1, 2}, {1, 1, 1}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    int n = -1, ier = -1;
    std::vector<double> racs(4, 99.0);
    std::vector<int> rangs(4, 99);
    rac_chercher(c.poly, n, racs, std::span<int>(rangs), c.x_inf, c.x_sup, c.impaires, &ier);
    EXPECT_EQ(ier, 0);
    attendre({n, racs, rangs}, c.racines, c.rangs, 1e-12);
    // Roots removed by a filter must leave no trace: past the final count, both lists are 0 up to
    // their full length.
    for (int i = n; i < 4; ++i) {
      EXPECT_EQ(racs[i], 0.0);
      EXPECT_EQ(rangs[i], 0);
    }
  }
}

TEST(rac_racines, constants_and_errors_clear_the_outputs) {
  // The capacities of the two output lists vary separately from the polynomial, so that each size
  // error can be provoked on its own.
  struct cas_erreur {
    const char* nom;
    std::vector<double> poly;
    std::size_t n_racs, n_rangs;
    int n_attendu, ier_attendu;
  };
  // The zero polynomial is not an error: it returns the special count rac_infinite with ier 0. The
  // degree 6 case also has too few slots but must report the degree, so that check prevails over
  // the size check. Sizes are judged on the degree without trailing zeros: {-6, 11, -6, 1, 0, 0}
  // is a cubic and needs three slots.
  const cas_erreur cas[] = {
      {"zero polynomial", {0, 0, 0}, 3, 3, rac_infinite, 0},
      {"non-zero constant", {3, 0}, 3, 3, 0, 0},
      {"empty polynomial", {}, 3, 3, 0, rac_err_dims},
      {"degree 6 even with room for one root", {1, 0, 0, 0, 0, 0, 1}, 1, 1, 0, rac_err_degre},
      {"trailing zeros, room for two roots", {-6, 11, -6, 1, 0, 0}, 2, 3, 0, rac_err_dims},
      {"multiplicity list too short", {-6, 11, -6, 1}, 3, 2, 0, rac_err_dims},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    int n = 99, ier = -1;
    std::vector<double> racs(c.n_racs, 99.0);
    std::vector<int> rangs(c.n_rangs, 99);
    rac_chercher(c.poly, n, racs, std::span<int>(rangs), std::nullopt, std::nullopt, false, &ier);
    EXPECT_EQ(n, c.n_attendu);
    EXPECT_EQ(ier, c.ier_attendu);
    // The lists are cleared over their whole length, whatever the outcome, so a caller that
    // ignores ier never reads old roots.
    for (double r : racs) EXPECT_EQ(r, 0.0);
    for (int k : rangs) EXPECT_EQ(k, 0);
  }

  // Trailing zeros do not count in the degree; without the optional arguments an error
  // looks like a search with no root.
  int n = 0;
  std::vector<double> racs(3);
  // Six coefficients but degree 3, so three slots are enough and the call succeeds with the roots
  // 1, 2 and 3.
  rac_chercher(std::vector<double>{-6, 11, -6, 1, 0, 0}, n, racs);
  EXPECT_EQ(n, 3);
  EXPECT_NEAR(racs[2], 3.0, 1e-14);
  // Degree 4 with three slots: the count must fall back to 0 even though n still holds 3 from the
  // call before.
  rac_chercher(std::vector<double>{1, 0, 0, 0, 1}, n, racs);
  EXPECT_EQ(n, 0);
}

TEST(rac_racines, polishing_repairs_the_cancellation_of_the_closed_forms) {
  // (x - 1e5)(x^2 + 1): Cardano's formula loses about 3e-11 on the root.
  resultat r = chercher({-1e5, 1, -1e5, 1});
  ASSERT_EQ(r.n, 1);
  // Adjacent doubles near 1e5 are about 1.5e-11 apart, so this tolerance accepts no value but 1e5
  // itself.
  EXPECT_NEAR(r.racs[0], 1e5, 1e-11);
  // x^3 + 1000 x - 0.001: the root is 1e-6 - 1e-21 (one fixed-point step x = (0.001 -
  // x^3) / 1000); the closed form is off by 1e-15.
  r = chercher({-1e-3, 1e3, 0, 1});
  ASSERT_EQ(r.n, 1);
  // The correction 1e-21 is x^3 / 1000 with x = 1e-6. Doubles there are about 2e-22 apart, so the
  // tolerance leaves only a few steps, far less than the error of the closed form.
  EXPECT_NEAR(r.racs[0], 1e-6 - 1e-21, 1e-21);
}

TEST(rac_racines, polishing_never_makes_a_root_worse) {
  // A fixed seed gives the same draws on each run with a given standard library, so a failing
  // trial can be replayed.
  std::mt19937 aleas(12345);
  std::uniform_real_distribution<double> tirage(-10.0, 10.0);
  for (int essai = 0; essai < 200; ++essai) {
    const std::vector<double> poly = {tirage(aleas), tirage(aleas), tirage(aleas), 1.0};
    const resultat brut = resoudre_racines(loc_degre_3, poly);
    // The same cubic goes through the closed form alone and through the full search. Both give
    // ascending roots, which lets the loop below pair them by index.
    const resultat poli = chercher(poly);
    ASSERT_EQ(brut.n, poli.n);
    // The measure is the size of the polynomial at the root. Equality is accepted, since a root
    // that is already as good as it can be may stay unchanged.
    for (int i = 0; i < poli.n; ++i)
      EXPECT_LE(std::abs(gen_valeur_poly(poly, poli.racs[i])),
                std::abs(gen_valeur_poly(poly, brut.racs[i])));
  }
}

// Real roots of `poly` from the eigenvalues of its companion matrix, ascending.
std::vector<double> racines_compagnon(const std::vector<double>& poly) {
  // Needs a degree of at least 1 and a non-zero last coefficient, by which the others are divided.
  const int d = static_cast<int>(poly.size()) - 1;
  Eigen::MatrixXd compagnon = Eigen::MatrixXd::Zero(d, d);
  // Ones below the diagonal and -a_i/a_d in the last column make a matrix whose eigenvalues are
  // the roots of the polynomial. For {2, -3, 1} it is [0 -2; 1 3], with trace 3 and determinant 2,
  // hence 1 and 2.
  for (int i = 1; i < d; ++i) compagnon(i, i - 1) = 1.0;
  for (int i = 0; i < d; ++i) compagnon(i, d - 1) = -poly[i] / poly[d];
  Eigen::EigenSolver<Eigen::MatrixXd> valeurs(compagnon, false);
  std::vector<double> reelles;
  // A real eigenvalue may come out with a tiny imaginary part, hence a threshold and not a test
  // for 0. The caller's complex roots have imaginary parts of at least 0.5, so the two kinds
  // cannot be confused.
  for (int i = 0; i < d; ++i)
    if (std::abs(valeurs.eigenvalues()[i].imag()) < 1e-6)
      reelles.push_back(valeurs.eigenvalues()[i].real());
  // Eigen promises no order for the eigenvalues, while the caller compares them by index with
  // sorted roots.
  std::sort(reelles.begin(), reelles.end());
  return reelles;
}

TEST(rac_racines, random_polynomials_agree_with_the_companion_matrix) {
  // Products of distinct real factors and of quadratics without real roots, of degree 1
  // to 5; every root found must also make the polynomial vanish.
  std::mt19937 aleas(2024);
  std::uniform_real_distribution<double> racine(-5.0, 5.0);
  std::uniform_real_distribution<double> dominant(0.5, 3.0);
  for (int essai = 0; essai < 500; ++essai) {
    const int degre = 1 + essai % 5;
    // Number of quadratic factors without real roots; the other factors are linear. Degree 5 with
    // two of them leaves 5 - 4 = 1 real root.
    const int paires = std::uniform_int_distribution<int>(0, degre / 2)(aleas);
    std::vector<double> reelles;
    // Draws again until the root is more than 0.2 from those already kept, which is what makes
    // multiplicity 1 certain below. At most four earlier roots block 4 * 0.4 = 1.6 of a range of
    // length 10, so the loop ends quickly.
    while (static_cast<int>(reelles.size()) < degre - 2 * paires) {
      const double r = racine(aleas);
      bool isolee = true;
      for (double s : reelles) isolee = isolee && std::abs(r - s) > 0.2;
      if (isolee) reelles.push_back(r);
    }
    // The leading coefficient is positive on odd trials and negative on even ones, so both signs
    // are met.
    std::vector<double> poly = depuis_racines(reelles, essai % 2 ? dominant(aleas) : -dominant(aleas));
    for (int k = 0; k < paires; ++k) {
      // (x - re)^2 + im^2 with im at least 0.5.
      const double re = racine(aleas), im = 0.5 + std::abs(racine(aleas));
      // Multiplies by x^2 - 2 re x + (re^2 + im^2), which raises the degree by two; each
      // coefficient feeds three places of q.
      std::vector<double> q(poly.size() + 2, 0.0);
      for (std::size_t i = 0; i < poly.size(); ++i) {
        q[i] += (re * re + im * im) * poly[i];
        q[i + 1] += -2.0 * re * poly[i];
        q[i + 2] += poly[i];
      }
      poly = q;
    }
    SCOPED_TRACE(::testing::Message() << "trial " << essai << " degree " << degre);

    const resultat r = chercher(poly);
    const std::vector<double> attendues = racines_compagnon(poly);
    // Fatal, because the loop below indexes `attendues` up to r.n.
    ASSERT_EQ(r.n, static_cast<int>(attendues.size()));
    for (int i = 0; i < r.n; ++i) {
      EXPECT_NEAR(r.racs[i], attendues[i], 1e-8);
      EXPECT_EQ(r.rangs[i], 1);
      // The size of the terms at the root bounds the rounding error of the value.
      double echelle = 0.0;
      // Sum of |a_k| |x|^k. For x^2 - 4 at x = 2 it is 4 + 4 = 8, so the value there may be at
      // most 8e-12. A fixed bound would be too strict for large terms that cancel.
      for (std::size_t k = 0; k < poly.size(); ++k)
        echelle += std::abs(poly[k]) * std::pow(std::abs(r.racs[i]), double(k));
      EXPECT_LE(std::abs(gen_valeur_poly(poly, r.racs[i])), 1e-12 * echelle);
    }
  }
}

TEST(rac_racines, polynomial_helpers) {
  const std::vector<double> p = {-6, 11, -6, 1};
  EXPECT_EQ(gen_valeur_poly(p, 4.0), 6.0);
  // An empty coefficient list counts as the zero polynomial, and the derivative of a constant
  // below is an empty list, so the two agree.
  EXPECT_EQ(gen_valeur_poly({}, 4.0), 0.0);
  EXPECT_EQ(gen_valeurs_poly(p, std::vector<double>{0, 1, 2, 5}), (std::vector<double>{-6, 0, 0, 24}));
  EXPECT_EQ(rac_poly_derivee(p), (std::vector<double>{11, -12, 3}));
  EXPECT_TRUE(rac_poly_derivee(std::vector<double>{7}).empty());

  std::vector<double> q(3);
  double reste = 1.0;
  // Division by (x - 1): the quotient x^2 - 5x + 6 has one coefficient fewer than p, hence the
  // three slots. These small integers are exact in floating point, which allows the strict
  // equalities.
  loc_quotient(p, 1.0, q, reste);
  EXPECT_EQ(q, (std::vector<double>{6, -5, 1}));
  EXPECT_EQ(reste, 0.0);
  // Dividing by x moves the coefficients down one place and leaves the constant term -6 as
  // remainder.
  loc_quotient(p, 0.0, q, reste);
  EXPECT_EQ(q, (std::vector<double>{11, -6, 1}));
  EXPECT_EQ(reste, -6.0);

  std::vector<double> normal(3);
  loc_poly_normal(std::vector<double>{1, 3, 4}, normal);
  EXPECT_EQ(normal, (std::vector<double>{0.25, 0.75, 1.0}));
}

TEST(rac_racines, completion_divides_out_known_roots) {
  // x^3 - 4x^2 + 5x - 2 = (x - 1)^2 (x - 2): knowing the double root leaves x - 2.
  std::vector<double> racs = {1, 0, 0};
  // On entry the n first entries are roots already known, with their multiplicities; the remaining
  // ones are free slots.
  std::vector<int> rangs = {2, 0, 0};
  int n = 1;
  // The factor (x - 1) is divided out twice because its multiplicity is 2. The root of the
  // quotient is added after the known one and n grows from 1 to 2.
  loc_resolution_quotient(depuis_racines({1, 1, 2}), n, racs, rangs);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(racs[1], 2.0);
  EXPECT_EQ(rangs[1], 1);
}

}  // namespace
