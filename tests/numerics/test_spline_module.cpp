// Cubic splines: slopes solved by piece, alignments, zero-length intervals, queries
// and their failures, and the defining conditions checked on random data.
#include "numerics/spline_module.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

// Markers put in the slope table in place of a number: `libre` leaves the slope to be solved, and
// `aligne` makes the interval that ends at that point a straight segment. Any other value is an
// imposed slope.
constexpr double libre = spline_par_libre;
constexpr double aligne = spline_par_aligne;

// Defines a spline that is expected to be valid. ier starts at -1, so a call that does not set it
// is caught.
spline_type definir(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<double>& yp) {
  spline_type s;
  int ier = -1;
  spline_definir(s, x, y, yp, ier);
  EXPECT_EQ(ier, 0);
  return s;
}

// Intervals are numbered from 1: interval k goes from x[k - 1] to x[k]. The four coefficients are
// those of powers of t = x - x[k - 1], lowest first, so c[0] is the ordinate at the left end.
std::array<double, 4> coefficients(const spline_type& s, int k) {
  std::array<double, 4> c{};
  int ier = -1;
  spline_coefficients(s, k, c, ier);
  EXPECT_EQ(ier, 0);
  return c;
}

void attendre_coefficients(const spline_type& s, int k, std::array<double, 4> attendus) {
  const auto c = coefficients(s, k);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], attendus[i], 1e-14) << "interval " << k;
}

// Sized from the spline itself, since spline_tab_x refuses a table that is too short.
std::vector<double> spline_tab_x_de(const spline_type& s) {
  std::vector<double> x(spline_n_valeurs(s));
  int ier = -1;
  spline_tab_x(s, x, ier);
  return x;
}

// Value, first derivative and second derivative at one abscissa.
struct valeurs {
  double y, yp, ys;
};

valeurs valeurs_en(const spline_type& s, double x) {
  valeurs v{};
  int ier = -1;
  spline_valeurs(s, x, v.y, v.yp, v.ys, ier);
  EXPECT_EQ(ier, 0);
  return v;
}

TEST(spline_module, free_slopes_give_the_natural_spline) {
  const spline_type s = definir({0, 1, 2}, {0, 1, 0}, {libre, libre, libre});
  // Slopes 1.5, 0, -1.5 by hand from the two continuity equations and the free ends.
  EXPECT_NEAR(valeurs_en(s, 0.0).yp, 1.5, 1e-15);
  // With slopes m0, m1, m2, the free ends give 2 m0 + m1 = 3 and m1 + 2 m2 = -3, and the middle
  // point gives m0 + 4 m1 + m2 = 0. Hence m1 = 0, m0 = 1.5 and m2 = -1.5.
  EXPECT_NEAR(valeurs_en(s, 1.0).yp, 0.0, 1e-15);
  EXPECT_NEAR(valeurs_en(s, 2.0).yp, -1.5, 1e-15);
  // 1.5t - 0.5t^3 reaches 1 at t = 1 with second derivative -3, which is also 2 * (-1.5), the
  // second derivative at the start of interval 2.
  attendre_coefficients(s, 1, {0, 1.5, 0, -0.5});
  attendre_coefficients(s, 2, {1, 0, -1.5, 0.5});
  // Zero second derivative at both free ends.
  EXPECT_NEAR(valeurs_en(s, 0.0).ys, 0.0, 1e-14);
  EXPECT_NEAR(valeurs_en(s, 2.0).ys, 0.0, 1e-14);
  EXPECT_EQ(spline_n_valeurs(s), 3);
}

TEST(spline_module, imposed_end_slopes_are_kept) {
  const spline_type s = definir({0, 1, 2}, {0, 1, 0}, {0, libre, 0});
  // The middle slope is 0 by symmetry; interval 1 is then 3t^2 - 2t^3.
  attendre_coefficients(s, 1, {0, 0, 3, -2});
  // 1 - 3t^2 + 2t^3 comes down to 0 with slope 0. The second derivative is 6 at both ends: an
  // imposed end slope replaces the condition of zero curvature.
  attendre_coefficients(s, 2, {1, 0, -3, 2});
}

TEST(spline_module, aligned_point_makes_a_straight_interval) {
  // The marker at index 1 straightens interval 1, from (0, 0) to (1, 1). Its slope 1 is then
  // handed to the next piece as if it had been imposed.
  const spline_type s = definir({0, 1, 2, 3}, {0, 1, 2, 0}, {libre, aligne, libre, libre});
  attendre_coefficients(s, 1, {0, 1, 0, 0});
  // Intervals 2 and 3 form a piece starting with the imposed slope 1 and a free end;
  // solving its two equations by hand gives the slopes -2/7 at x = 2 and -20/7 at x = 3.
  EXPECT_NEAR(valeurs_en(s, 1.0).yp, 1.0, 1e-15);
  // With m1 = 1 known, the point x = 2 gives 1 + 4 m2 + m3 = -3 and the free end gives m2 + 2 m3 =
  // -6, hence the two values.
  EXPECT_NEAR(valeurs_en(s, 2.0).yp, -2.0 / 7.0, 1e-15);
  EXPECT_NEAR(valeurs_en(s, 3.0).yp, -20.0 / 7.0, 1e-14);
  EXPECT_NEAR(valeurs_en(s, 3.0).ys, 0.0, 1e-13);
}

TEST(spline_module, zero_length_interval_splits_the_curve) {
  // Abscissa 1 appears twice, with ordinates 1 and 3: the curve jumps there, and the slopes on
  // each side are solved separately.
  const spline_type s = definir({0, 1, 1, 2}, {0, 1, 3, 4}, {libre, libre, libre, libre});
  // Two independent pieces, each a single natural interval: straight lines of slope 1.
  attendre_coefficients(s, 1, {0, 1, 0, 0});
  // The empty interval keeps its number and still answers: value 1 and slope 1, those of the end
  // of the left piece.
  attendre_coefficients(s, 2, {1, 1, 0, 0});
  attendre_coefficients(s, 3, {3, 1, 0, 0});
  // The shared abscissa belongs to the left piece.
  EXPECT_NEAR(valeurs_en(s, 1.0).y, 1.0, 1e-15);
  EXPECT_NEAR(valeurs_en(s, 1.5).y, 3.5, 1e-15);
}

// Outside the range nothing is extrapolated: the value, slope and second derivative are those of
// the nearest end, so x = -5 gives 0, 1.5 and 0 as at x = 0. The point 0.5 is an ordinary query:
// 1.5 * 0.5 - 0.5 * 0.125 = 0.6875.
TEST(spline_module, queries_outside_the_abscissae_answer_at_the_nearest_end) {
  const spline_type s = definir({0, 1, 2}, {0, 1, 0}, {libre, libre, libre});
  struct cas_hors {
    double x, y, yp, ys;
  };
  const cas_hors cas[] = {{-5.0, 0.0, 1.5, 0.0}, {7.0, 0.0, -1.5, 0.0}, {0.5, 0.6875, 1.125, -1.5}};
  for (const auto& c : cas) {
    const valeurs v = valeurs_en(s, c.x);
    EXPECT_NEAR(v.y, c.y, 1e-14) << c.x;
    EXPECT_NEAR(v.yp, c.yp, 1e-14) << c.x;
    EXPECT_NEAR(v.ys, c.ys, 1e-14) << c.x;
  }
}

TEST(spline_module, definition_refuses_bad_data_and_leaves_no_spline) {
  struct cas_refus {
    const char* nom;
    std::vector<double> x, y, yp;
    int ier;
  };
  // A zero-length interval is accepted inside the table but not as the first or last one, where
  // one of the pieces would have no interval. An aligned point needs an interval before it whose
  // starting slope is not already fixed, by an imposed value or by another alignment, and whose
  // length is not zero.
  const cas_refus cas[] = {
      {"one point", {0}, {0}, {libre}, spline_err_dimensions},
      {"ordinates missing", {0, 1, 2}, {0, 1}, {libre, libre, libre}, spline_err_dimensions},
      {"slopes missing", {0, 1}, {0, 1}, {libre}, spline_err_dimensions},
      {"first interval of zero length",
       {0, 0, 1},
       {0, 1, 2},
       {libre, libre, libre},
       spline_err_monotonie},
      {"abscissa going back", {0, 1, 0.5}, {0, 1, 2}, {libre, libre, libre}, spline_err_monotonie},
      {"last interval of zero length",
       {0, 1, 1},
       {0, 1, 2},
       {libre, libre, libre},
       spline_err_monotonie},
      {"aligned first point", {0, 1, 2}, {0, 1, 2}, {aligne, libre, libre}, spline_err_alignement},
      {"aligned after an imposed slope",
       {0, 1, 2},
       {0, 1, 2},
       {0, aligne, libre},
       spline_err_alignement},
      {"two aligned intervals in a row",
       {0, 1, 2},
       {0, 1, 2},
       {libre, aligne, aligne},
       spline_err_alignement},
      {"aligned zero-length interval",
       {0, 1, 1, 2},
       {0, 1, 1, 2},
       {libre, libre, aligne, libre},
       spline_err_alignement},
      // Intervals of 1e15: the pivot 2(a0 + a1) + a0 beta is 3.5e-15, below the tolerance.
      {"singular system", {0, 1e15, 2e15}, {0, 1, 0}, {libre, libre, libre}, spline_err_inversion},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    // Starts from a valid spline, so that the final count of 0 shows that a refused definition
    // discards the earlier one and does not leave it in use.
    spline_type s = definir({0, 1}, {0, 1}, {libre, libre});
    int ier = 0;
    spline_definir(s, c.x, c.y, c.yp, ier);
    EXPECT_EQ(ier, c.ier);
    EXPECT_EQ(spline_n_valeurs(s), 0);
  }
}

TEST(spline_module, queries_on_a_spline_without_tables_fail) {
  spline_type s = definir({0, 1}, {0, 1}, {libre, libre});
  // An emptied spline must behave like one that was never defined, which the end of the test
  // queries in turn.
  spline_vider(s);
  EXPECT_EQ(spline_n_valeurs(s), 0);

  int ier = 0;
  // The outputs differ in what a failure does to them: the scalars of spline_valeurs keep what
  // they held, while the arrays filled by the coefficient and abscissa queries are set to 0.
  double y = 7, yp = 7, ys = 7;
  spline_valeurs(s, 0.5, y, yp, ys, ier);
  EXPECT_EQ(ier, spline_err_non_init);
  EXPECT_EQ(y, 7.0);  // outputs unwritten

  std::vector<double> sortie(4, 7.0);
  spline_coefficients(s, 1, sortie, ier);
  EXPECT_EQ(ier, spline_err_non_init);
  EXPECT_EQ(sortie, std::vector<double>(4, 0.0));
  sortie.assign(4, 7.0);
  spline_coefficients_abs(s, 1, sortie, ier);
  EXPECT_EQ(ier, spline_err_non_init);
  sortie.assign(2, 7.0);
  spline_tab_x(s, sortie, ier);
  EXPECT_EQ(ier, spline_err_non_init);
  EXPECT_EQ(sortie, std::vector<double>(2, 0.0));
  spline_tab_y(s, sortie, ier);
  EXPECT_EQ(ier, spline_err_non_init);

  spline_type jamais_definie;
  spline_valeurs(jamais_definie, 0.5, y, yp, ys, ier);
  EXPECT_EQ(ier, spline_err_non_init);
}

TEST(spline_module, coefficient_queries_check_interval_then_size) {
  const spline_type s = definir({0, 1, 2}, {0, 1, 0}, {libre, libre, libre});
  struct cas_coeffs {
    int k;
    std::size_t taille;
    int ier;
  };
  // Valid intervals are 1 and 2. The first row is wrong in both interval and size and must report
  // the interval, so that check prevails. The size must be exactly 4: an output of 5 is refused
  // too.
  const cas_coeffs cas[] = {{0, 3, spline_err_intervalle},
                            {3, 4, spline_err_intervalle},
                            {1, 3, spline_err_dimensions},
                            {1, 5, spline_err_dimensions},
                            {2, 4, 0}};
  for (const auto& c : cas) {
    std::vector<double> sortie(c.taille, 7.0);
    int ier = -1;
    spline_coefficients(s, c.k, sortie, ier);
    EXPECT_EQ(ier, c.ier) << c.k << " " << c.taille;
    if (c.ier != 0) {
      // On failure the output is cleared over its own length, whatever that is.
      EXPECT_EQ(sortie, std::vector<double>(c.taille, 0.0));
    }
  }
}

TEST(spline_module, absolute_coefficients_rewrite_the_cubic_in_x) {
  const spline_type s = definir({0, 1, 2}, {0, 1, 0}, {libre, libre, libre});
  // Interval 2 is 1 - 1.5 (x - 1)^2 + 0.5 (x - 1)^3 = -1 + 4.5 x - 3 x^2 + 0.5 x^3.
  std::array<double, 4> c{};
  int ier = -1;
  spline_coefficients_abs(s, 2, c, ier);
  EXPECT_EQ(ier, 0);
  // Expanding about 0: the constant is 1 - 1.5 - 0.5 = -1, the x term 3 + 1.5 = 4.5, the x^2 term
  // -1.5 - 1.5 = -3, and the x^3 term keeps 0.5.
  const std::array<double, 4> attendus = {-1, 4.5, -3, 0.5};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], attendus[i], 1e-14);

  // On every interval the absolute cubic takes the spline's values.
  const spline_type t = definir({0.5, 1, 2, 3.5}, {0, 1, 2, 0}, {libre, 2, libre, -1});
  // The cubic of interval k matches the spline only inside that interval, so each x is compared
  // only where it belongs. The test is open on the left and closed on the right, as a shared
  // abscissa belongs to the interval on its left. Each of the three intervals gets two of the six
  // points.
  for (int k = 1; k <= 3; ++k) {
    spline_coefficients_abs(t, k, c, ier);
    EXPECT_EQ(ier, 0);
    for (double x : {0.6, 0.9, 1.3, 1.9, 2.2, 3.4}) {
      const double a = valeurs_en(t, x).y;
      if (x > spline_tab_x_de(t)[k - 1] && x <= spline_tab_x_de(t)[k]) {
        EXPECT_NEAR(((c[3] * x + c[2]) * x + c[1]) * x + c[0], a, 1e-12) << k << " " << x;
      }
    }
  }
}

TEST(spline_module, tables_of_abscissae_and_ordinates) {
  const spline_type s = definir({0, 1, 3}, {2, -1, 4}, {libre, 0.5, libre});
  std::vector<double> x(3), y(3);
  int ier = -1;
  spline_tab_x(s, x, ier);
  EXPECT_EQ(ier, 0);
  // The abscissae must come back unchanged, whereas the ordinates below are allowed a small
  // rounding error.
  EXPECT_EQ(x, (std::vector<double>{0, 1, 3}));
  spline_tab_y(s, y, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(y[0], 2.0, 1e-14);
  EXPECT_NEAR(y[1], -1.0, 1e-14);
  EXPECT_NEAR(y[2], 4.0, 1e-13);

  // Two slots for three points: the query refuses to fill part of the table and clears it.
  std::vector<double> courte(2, 7.0);
  spline_tab_y(s, courte, ier);
  EXPECT_EQ(ier, spline_err_dimensions);
  EXPECT_EQ(courte, std::vector<double>(2, 0.0));
  spline_tab_x(s, courte, ier);
  EXPECT_EQ(ier, spline_err_dimensions);
}

TEST(spline_module, error_messages) {
  EXPECT_EQ(spline_err_message(spline_err_monotonie),
            "Abscisses non ordonnees (SPLINE_)" + std::string(80 - 33, ' '));
  // Messages are padded with blanks to 80 characters; this text has 32, hence 80 - 32 blanks. A
  // code without a message, such as 12, gives 80 blanks and not an error.
  EXPECT_EQ(spline_err_message(0), "Aucune erreur detectee (SPLINE_)" + std::string(80 - 32, ' '));
  EXPECT_EQ(spline_err_message(12), std::string(80, ' '));
  EXPECT_EQ(spline_err_message(spline_err_depart), std::string(80, ' '));
  // The loop relies on the codes being ten apart between these two constants: a new code that
  // breaks the spacing would not be visited.
  for (int code = spline_err_dimensions; code <= spline_err_x_esclave; code += 10) {
    const std::string texte = spline_err_message(code);
    EXPECT_EQ(texte.size(), 80u);
    EXPECT_NE(texte.find(" (SPLINE_)"), std::string::npos) << code;
  }
}

TEST(spline_module, random_splines_meet_their_defining_conditions) {
  // Each interior free point joins with a continuous second derivative, each free end of
  // a piece has a zero second derivative, imposed slopes are kept and the curve goes
  // through every point.
  std::mt19937 aleas(7);
  std::uniform_real_distribution<double> pas(0.1, 2.0), ordonnee(-5.0, 5.0);
  for (int essai = 0; essai < 200; ++essai) {
    // From 1 to 7 intervals, so the single interval without any interior point is covered as well.
    const int n = 1 + essai % 7;
    std::vector<double> x(n + 1), y(n + 1), yp(n + 1, libre);
    for (int k = 0; k <= n; ++k) {
      // Steps of at least 0.1 keep the abscissae strictly increasing, so a definition is never
      // refused for their order.
      x[k] = k == 0 ? ordonnee(aleas) : x[k - 1] + pas(aleas);
      y[k] = ordonnee(aleas);
      // About one slope in four is imposed, which cuts the curve into pieces of varying length.
      if (aleas() % 4 == 0) yp[k] = ordonnee(aleas);
    }
    SCOPED_TRACE(::testing::Message() << "trial " << essai);
    const spline_type s = definir(x, y, yp);
    for (int k = 1; k <= n; ++k) {
      const auto c = coefficients(s, k);
      const double h = x[k] - x[k - 1];
      // Value and slope of the cubic at its right end, t = h, to be compared with the data there
      // and with the start of the next interval.
      const double fin = ((c[3] * h + c[2]) * h + c[1]) * h + c[0];
      const double pente_fin = (3 * c[3] * h + 2 * c[2]) * h + c[1];
      EXPECT_NEAR(c[0], y[k - 1], 1e-12);
      EXPECT_NEAR(fin, y[k], 1e-11);
      if (yp[k - 1] != libre) {
        EXPECT_NEAR(c[1], yp[k - 1], 1e-12);
      }
      if (yp[k] != libre) {
        EXPECT_NEAR(pente_fin, yp[k], 1e-11);
      }
      if (k < n) {
        // The slope is continuous at every interior point, whether imposed or free.
        EXPECT_NEAR(pente_fin, coefficients(s, k + 1)[1], 1e-10);
        // The second derivative is continuous only at free points: imposing a slope takes the
        // place of that condition. At the start of the next interval it is twice the coefficient
        // of t^2, hence the factor 2.
        if (yp[k] == libre) {
          EXPECT_NEAR(6 * c[3] * h + 2 * c[2], 2 * coefficients(s, k + 1)[2], 1e-9);
        }
      }
    }
    if (yp[0] == libre) {
      // At t = 0 the second derivative is 2 c[2], so a free first end means that this coefficient
      // vanishes.
      EXPECT_NEAR(coefficients(s, 1)[2], 0.0, 1e-10);
    }
    if (yp[n] == libre) {
      const auto c = coefficients(s, n);
      EXPECT_NEAR(6 * c[3] * (x[n] - x[n - 1]) + 2 * c[2], 0.0, 1e-9);
    }
  }
}

// Operators of the natural spline on fixed abscissae.

matrice produit_ys(const std::vector<double>& x, int& ier) {
  // Square, with one row and one column per point, and filled with 7 so that an entry left
  // unwritten cannot pass for a 0. The caller checks ier, because some cases expect a failure.
  matrice ys(static_cast<int>(x.size()), static_cast<int>(x.size()), 7.0);
  spline_matrice_ys(x, ys, ier);
  return ys;
}

bool tout_zero(const matrice& m) {
  for (double v : m.valeurs()) {
    if (v != 0.0) return false;
  }
  return true;
}

std::vector<double> ligne(const matrice& m, int i) {
  std::vector<double> r(m.colonnes());
  for (int j = 0; j < m.colonnes(); ++j) r[j] = m(i, j);
  return r;
}

TEST(spline_module, natural_spline_operators_by_hand) {
  int ier = -1;
  // Two points: a straight line, no curvature; the slope (y1 - y0) at both ends.
  const std::vector<double> x2{0, 1};
  // Row i of this matrix, multiplied by the ordinates, gives the second derivative at point i. It
  // must be computed first, since the slope matrix below takes it as input.
  matrice ys = produit_ys(x2, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_TRUE(tout_zero(ys));
  // Declared without a size: spline_matrice_yp gives it its rows and columns.
  matrice yp;
  spline_matrice_yp(x2, ys, yp);
  EXPECT_EQ(ligne(yp, 0), (std::vector<double>{-1, 1}));
  EXPECT_EQ(ligne(yp, 1), (std::vector<double>{-1, 1}));
  std::vector<double> surface(2, 9.0);
  spline_vecteur_surface(x2, surface, ier);
  EXPECT_EQ(ier, 0);
  // With no curvature the weights are those of the trapezium rule, half the length for each end.
  EXPECT_EQ(surface, (std::vector<double>{0.5, 0.5}));

  // Three points 1 apart: M1 = (y0 - 2 y1 + y2) / (2/3); the integral of the natural
  // spline through (0, 1, 0) is 2 (1/2 - M1/24) with M1 = -3, that is 1.25.
  const std::vector<double> x3{0, 1, 2};
  ys = produit_ys(x3, ier);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(ligne(ys, 0), (std::vector<double>{0, 0, 0}));
  // Dividing by 2/3 is multiplying by 1.5, hence 1.5, -3, 1.5. The first and last rows are 0
  // because the natural spline has no curvature at its ends.
  EXPECT_EQ(ligne(ys, 1), (std::vector<double>{1.5, -3, 1.5}));
  EXPECT_EQ(ligne(ys, 2), (std::vector<double>{0, 0, 0}));
  std::vector<double> surface3(3);
  spline_vecteur_surface(x3, surface3, ier);
  EXPECT_EQ(ier, 0);
  // Trapezium weights {0.5, 1, 0.5} less M1/12, that is {0.125, -0.25, 0.125}, give {0.375, 1.25,
  // 0.375}. The middle weight is the integral 1.25 found above for the ordinates (0, 1, 0).
  EXPECT_EQ(surface3, (std::vector<double>{0.375, 1.25, 0.375}));
}

TEST(spline_module, natural_spline_operators_refuse_bad_abscissae) {
  struct cas {
    const char* nom;
    std::vector<double> x;
    int taille;  // rows and columns of mat_ys
    int ier;
  };
  // A repeated abscissa is refused here, although spline_definir accepts one inside its table:
  // these operators describe a single piece.
  const cas table[] = {
      {"a repeated abscissa", {0, 1, 1, 2}, 4, spline_err_monotonie},
      {"decreasing", {0, 2, 1}, 3, spline_err_monotonie},
      {"a single point", {0}, 1, spline_err_dimensions},
      {"a matrix of the wrong size", {0, 1, 2}, 2, spline_err_dimensions},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    matrice ys(c.taille, c.taille, 7.0);
    int ier = -1;
    spline_matrice_ys(c.x, ys, ier);
    EXPECT_EQ(ier, c.ier);
    // The matrix is checked for zeros only when the order of the abscissae is at fault; for the
    // size errors its content is not part of the test.
    if (c.ier == spline_err_monotonie) {
      EXPECT_TRUE(tout_zero(ys));
    }
    std::vector<double> surface(c.x.size(), 7.0);
    spline_vecteur_surface(c.x, surface, ier);
    // The surface vector is sized on the abscissae, not on `taille`, so the case with a matrix of
    // the wrong size is valid for this call and must give 0.
    EXPECT_EQ(ier, c.taille == static_cast<int>(c.x.size()) ? c.ier : 0);
  }
  std::vector<double> courte(2, 7.0);
  int ier = -1;
  spline_vecteur_surface(std::vector<double>{0, 1, 2}, courte, ier);
  EXPECT_EQ(ier, spline_err_dimensions);
  EXPECT_EQ(courte, (std::vector<double>{0, 0}));
}

TEST(spline_module, control_abscissae_within_the_tolerance) {
  const std::vector<double> x{0, 1, 3, 4};
  struct cas {
    double xc;
    int ier;
    std::vector<double> ligne;  // empty: not checked
  };
  // The limit lies between 5e-10 and 2e-9 beyond an end. Within it the abscissa is taken as the
  // end itself: the row is exactly the one that selects that ordinate. At a data point the row has
  // a single 1, because the spline goes through it.
  const cas table[] = {
      {-5e-10, 0, {1, 0, 0, 0}},
      {4.0 + 5e-10, 0, {0, 0, 0, 1}},
      {1.0, 0, {0, 1, 0, 0}},
      {3.0, 0, {0, 0, 1, 0}},
      {-2e-9, spline_err_x_esclave, {0, 0, 0, 0}},
      {4.0 + 2e-9, spline_err_x_esclave, {0, 0, 0, 0}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.xc);
    matrice mc(2, 4, 7.0);
    int ier = -1;
    // The first abscissa is valid in every case, so a bad one is detected in second place too, and
    // it is the second row that is read.
    spline_matrice_controle(std::vector<double>{0.5, c.xc}, x, mc, ier);
    EXPECT_EQ(ier, c.ier);
    const std::vector<double> r = ligne(mc, 1);
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(r[j], c.ligne[j], 1e-15);
  }
  // Three rows for two control abscissae: the matrix must have one row per abscissa and one column
  // per data point.
  matrice mauvaise(3, 4);
  int ier = -1;
  spline_matrice_controle(std::vector<double>{0.5, 1}, x, mauvaise, ier);
  EXPECT_EQ(ier, spline_err_dimensions);
}

// The operators applied to random ordinates give what the spline defined with free
// slopes through the same points gives.
TEST(spline_module, natural_spline_operators_agree_with_the_defined_spline) {
  std::mt19937 alea(7);
  std::uniform_real_distribution<double> pas(0.1, 2.0), valeur(-3.0, 3.0);
  for (int essai = 0; essai < 50; ++essai) {
    const int n = 1 + essai % 9;
    std::vector<double> x(n + 1), y(n + 1);
    x[0] = valeur(alea);
    for (int k = 1; k <= n; ++k) x[k] = x[k - 1] + pas(alea);
    for (double& v : y) v = valeur(alea);
    // Every slope is left free, the only choice for which the defined spline is the natural one
    // that the operators describe.
    const spline_type s = definir(x, y, std::vector<double>(n + 1, libre));

    int ier = -1;
    const matrice ys = produit_ys(x, ier);
    ASSERT_EQ(ier, 0);
    matrice yp;
    spline_matrice_yp(x, ys, yp);
    std::vector<double> surface(n + 1);
    spline_vecteur_surface(x, surface, ier);
    ASSERT_EQ(ier, 0);
    std::vector<double> xc(12);
    // Maps a draw from [-3, 3) to [0, 1), then to the range of the abscissae, so that no control
    // point falls outside and the call cannot fail for that reason.
    for (double& v : xc) v = x[0] + (x[n] - x[0]) * (valeur(alea) + 3.0) / 6.0;
    matrice mc(12, n + 1);
    spline_matrice_controle(xc, x, mc, ier);
    ASSERT_EQ(ier, 0);

    // Multiplies row i by the ordinates: each operator depends on the abscissae alone, and the
    // ordinates come in only here.
    auto appliquer = [&](const matrice& m, int i) {
      double somme = 0.0;
      for (int j = 0; j <= n; ++j) somme += m(i, j) * y[j];
      return somme;
    };
    // At each data point the second derivative and the slope from the matrices must match those
    // queried from the spline.
    for (int k = 0; k <= n; ++k) {
      double v, p, d;
      spline_valeurs(s, x[k], v, p, d, ier);
      EXPECT_NEAR(appliquer(ys, k), d, 1e-9);
      EXPECT_NEAR(appliquer(yp, k), p, 1e-9);
    }
    for (int i = 0; i < 12; ++i) {
      double v, p, d;
      spline_valeurs(s, xc[i], v, p, d, ier);
      EXPECT_NEAR(appliquer(mc, i), v, 1e-9);
    }
    double integrale = 0.0, attendue = 0.0;
    for (int k = 1; k <= n; ++k) {
      const std::array<double, 4> c = coefficients(s, k);
      const double h = x[k] - x[k - 1];
      // Exact integral of the cubic over one interval: c0 h + c1 h^2/2 + c2 h^3/3 + c3 h^4/4, with
      // h^2 factored out of the last three terms.
      attendue += ((c[3] * h / 4.0 + c[2] / 3.0) * h + c[1] / 2.0) * h * h + c[0] * h;
    }
    for (int k = 0; k <= n; ++k) integrale += surface[k] * y[k];
    EXPECT_NEAR(integrale, attendue, 1e-9);
  }
}

}  // namespace
