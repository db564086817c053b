// Interpolation arcs, extreme, tabulated and Fourier-series values: each arc reproduces
// the polynomial its points are taken from, and the trace lines are checked.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_interpolation = console_numerics;
using v4 = std::array<double, 4>;

TEST_F(uti_interpolation, arcs_by_hand) {
  // The arcs write the point at the requested abscissa into v0 in the order y, z, dy/ds, dz/ds,
  // which is how each index below has to be read.
  v4 v0{};
  // Arguments run y values, z values, abscissae, requested abscissa, result. The points lie on y =
  // s^3, so at 1.5 the value is 3.375 and the slope 3 * 1.5^2 = 6.75.
  uti_interpolation_cub_arc_4pt(std::vector<double>{0, 1, 8, 27}, std::vector<double>{0, 0, 0, 0},
                                std::vector<double>{0, 1, 2, 3}, 1.5, v0);
  EXPECT_NEAR(v0[0], 3.375, 1e-12);
  EXPECT_NEAR(v0[2], 6.75, 1e-12);
  EXPECT_EQ(console.str(), " Debut INTERPO_CUB_4PT\n Fin INTERPO_CUB_4PT\n");

  // Here y = s^2 and z is constant at 1. The requested 3.0 lies beyond the last abscissa 2, and
  // the parabola is extended rather than held at the end point: value 9, slope 6.
  uti_interpolation_par_arc_3pt(std::vector<double>{0, 1, 4}, std::vector<double>{1, 1, 1},
                                std::vector<double>{0, 1, 2}, 3.0, v0);
  EXPECT_NEAR(v0[0], 9.0, 1e-12);
  EXPECT_NEAR(v0[1], 1.0, 1e-12);
  EXPECT_NEAR(v0[2], 6.0, 1e-12);
  EXPECT_NEAR(v0[3], 0.0, 1e-12);

  // The parabola call above has added its own trace, so the buffer is emptied before the exact
  // comparison of the next line.
  console.str("");
  uti_interpolation_lineaire(std::vector<double>{1, 3}, std::vector<double>{0, -4},
                             std::vector<double>{0, 2}, 1.0, v0);
  // At the middle of the segment y = (1 + 3) / 2 and z = (0 - 4) / 2, with slopes 2 / 2 and -4 /
  // 2; these are exact in binary, which allows equality without a tolerance.
  EXPECT_EQ(v0, (v4{2, -2, 1, -2}));
  EXPECT_EQ(console.str(), " Interpolation lineaire\n");
  // Abscissae 0.01 apart are handled as coincident: the first point comes back with zero slopes,
  // where a division would have given a slope of 100.
  uti_interpolation_lineaire(std::vector<double>{1, 3}, std::vector<double>{5, 6},
                             std::vector<double>{0, 0.01}, 1.0, v0);
  EXPECT_EQ(v0, (v4{1, 5, 0, 0}));

  console.str("");
  // The constant arc takes no abscissa. It returns its single point with zero slopes and writes no
  // trace.
  uti_interpolation_constante(std::vector<double>{7}, std::vector<double>{8}, v0);
  EXPECT_EQ(v0, (v4{7, 8, 0, 0}));
  EXPECT_EQ(console.str(), "");
}

// Points of y = p(s) and z = q(s) at the abscissae 0.5, 1.25, 2.75, 3.5.
struct courbe {
  // yp and zp are the derivatives with respect to s, worked out by hand; a change to a polynomial
  // must be carried over to them.
  std::function<double(double)> y, yp, z, zp;
};

TEST_F(uti_interpolation, arcs_reproduce_their_polynomials) {
  // y = 2s^3 - s^2 + 3s - 4 and z = -s^3 + 0.5s^2 + 1, each followed by its derivative.
  const courbe cubique{[](double s) { return ((2 * s - 1) * s + 3) * s - 4; },
                       [](double s) { return (6 * s - 2) * s + 3; },
                       [](double s) { return (-s + 0.5) * s * s + 1; },
                       [](double s) { return -3 * s * s + s; }};
  const courbe parabole{[](double s) { return (3 * s - 2) * s + 1; }, [](double s) { return 6 * s - 2; },
                        [](double s) { return -0.5 * s * s + 4; }, [](double s) { return -s; }};
  // The spacing is uneven (0.75, 1.5, 0.75), so a formula that assumed equal steps would not
  // reproduce the curves.
  const std::vector<double> s{0.5, 1.25, 2.75, 3.5};
  // The vectors are cleared first because they are refilled when the test moves from the cubic to
  // the parabola.
  auto points = [&](const courbe& c, std::vector<double>& y, std::vector<double>& z) {
    y.clear(), z.clear();
    for (double x : s) y.push_back(c.y(x)), z.push_back(c.z(x));
  };
  std::vector<double> y, z;
  // Checks v0 against the exact curve and its derivatives; the name tells which arc failed, as
  // several share the same loop.
  auto verifier = [&](const courbe& c, const v4& v0, double s0, const char* nom) {
    SCOPED_TRACE(nom);
    EXPECT_NEAR(v0[0], c.y(s0), 1e-9);
    EXPECT_NEAR(v0[1], c.z(s0), 1e-9);
    EXPECT_NEAR(v0[2], c.yp(s0), 1e-9);
    EXPECT_NEAR(v0[3], c.zp(s0), 1e-9);
  };
  // The chord slopes are exact tangents only for a parabola at the middle of its chord:
  // the arcs that use them are checked on parabolas with symmetric abscissae below.
  points(cubique, y, z);
  // An end tangent is given in the layout of v0. The 99s are not the curve's point at s[0], where
  // y is -2.5, so a correct result shows that the slopes alone are used.
  const v4 ve{99, 99, cubique.yp(s[0]), cubique.zp(s[0])};
  // -1.0 and 4.0 lie outside the points, 0.5 falls on the first one and 2.0 between two, so
  // extrapolation is covered too.
  for (double s0 : {-1.0, 0.5, 2.0, 4.0}) {
    v4 v0{};
    uti_interpolation_cub_arc_4pt(y, z, s, s0, v0);
    verifier(cubique, v0, s0, "4 points");
    // Three points and one slope are four conditions per coordinate, just enough to fix a cubic.
    uti_interpolation_cub_arc_3pt_1tg_extr(y, z, s, ve, s0, v0);
    verifier(cubique, v0, s0, "3 points and a tangent");
  }
  points(parabole, y, z);
  // As above, the first two entries differ from the curve's point (0.75, 3.875) and must have no
  // effect.
  const v4 ve_p{-5, 12, parabole.yp(s[0]), parabole.zp(s[0])};
  for (double s0 : {-1.0, 1.0, 3.0}) {
    v4 v0{};
    // Two points and one slope are three conditions per coordinate, which fix a parabola.
    uti_interpolation_par_arc_2pt_1tg(y, z, s, ve_p, s0, v0);
    verifier(parabole, v0, s0, "parabola: 2 points and a tangent");
    uti_interpolation_par_arc_3pt(y, z, s, s0, v0);
    verifier(parabole, v0, s0, "parabola: 3 points");
  }
  // Equally spaced abscissae: the chord 1-3 has the tangent at 2, the chord 2-4 that at 3.
  const std::vector<double> se{1, 2, 3, 4};
  y.clear(), z.clear();
  for (double x : se) y.push_back(parabole.y(x)), z.push_back(parabole.z(x));
  for (double s0 : {0.0, 2.5, 5.0}) {
    v4 v0{};
    // Worked for y: the values at 1 and 3 are 2 and 22, a chord slope of 10, which equals the
    // derivative 6 * 2 - 2 at the middle point. The chord from 2 to 4 likewise gives (41 - 9) / 2
    // = 16 = 6 * 3 - 2.
    uti_interpolation_cub_arc_2pt_2tg(y, z, se, s0, v0);
    verifier(parabole, v0, s0, "2 points and 2 tangents");
    uti_interpolation_cub_arc_3pt_1tg_e(y, z, se, s0, v0);
    verifier(parabole, v0, s0, "3 points, tangent at the middle");
    uti_interpolation_cub_arc_3pt_1tg_o(y, z, se, s0, v0);
    verifier(parabole, v0, s0, "3 points, tangent at the end");
  }
}

TEST_F(uti_interpolation, arcs_write_their_trace_lines) {
  const std::vector<double> y{0, 1, 2, 3}, z{0, 0, 0, 0}, s{0, 1, 2, 3};
  // The slopes (1, 0) agree with y = s, z = 0, so the arcs that take a tangent give the same
  // straight line as the others.
  const v4 ve{0, 0, 1, 0};
  v4 v0{};
  struct cas {
    // The call is stored and runs in the loop, after the buffer has been emptied; it captures by
    // reference, so its result lands in the shared v0.
    std::function<void()> appel;
    std::string lignes;
  };
  // The texts are compared to the character: the E and O variants have a blank before the first
  // newline and a closing line, while the other four write an opening line alone.
  const cas table[] = {
      {[&] { uti_interpolation_cub_arc_2pt_2tg(y, z, s, 1, v0); }, " Debut INTERPO_CUB_2PT_2TG\n"},
      {[&] { uti_interpolation_cub_arc_3pt_1tg_extr(y, z, s, ve, 1, v0); },
       " Debut INTERPO_CUB_3PT_1TG_EXTR\n"},
      {[&] { uti_interpolation_cub_arc_3pt_1tg_e(y, z, s, 1, v0); },
       " Debut INTERPO_CUBARC_3PT_1TG_E \n Fin INTERPO_CUBARC_3PT_1TG_E\n"},
      {[&] { uti_interpolation_cub_arc_3pt_1tg_o(y, z, s, 1, v0); },
       " Debut INTERPO_CUBARC_3PT_1TG_O \n Fin INTERPO_CUBARC_3PT_1TG_O\n"},
      {[&] { uti_interpolation_par_arc_2pt_1tg(y, z, s, ve, 1, v0); }, " Debut INTERPO_PARAB_2PT_1TG\n"},
      {[&] { uti_interpolation_par_arc_3pt(y, z, s, 1, v0); }, " Debut INTERPO_PARAB_3PT\n"},
  };
  for (const cas& c : table) {
    console.str("");
    c.appel();
    EXPECT_EQ(console.str(), c.lignes);
    EXPECT_NEAR(v0[0], 1.0, 1e-12);  // y = s
  }
}

TEST_F(uti_interpolation, coincident_abscissae_give_the_first_point) {
  const std::vector<double> y{5, 1, 2, 3}, z{6, 0, 0, 0};
  // The slopes are 1 so that the zero slopes expected below cannot come from a copied tangent.
  const v4 ve{0, 0, 1, 1};
  const std::vector<double> doubles{0, 1, 1, 3};      // points 2 and 3 coincide
  const std::vector<double> corde_nulle{1, 2, 1, 2};  // s(3) = s(1) and s(4) = s(2)
  v4 v0{};
  // The expected result is point 1, (5, 6), with zero slopes, although 0.5 lies between two
  // distinct abscissae: one coincident pair is enough to give up the interpolation.
  uti_interpolation_cub_arc_4pt(y, z, doubles, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  uti_interpolation_par_arc_3pt(y, z, doubles, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  uti_interpolation_cub_arc_3pt_1tg_extr(y, z, doubles, ve, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  // Neighbouring abscissae differ here, but the chords 1-3 and 2-4 have zero width, so the slopes
  // these three arcs need would be divisions by zero.
  uti_interpolation_cub_arc_2pt_2tg(y, z, corde_nulle, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  uti_interpolation_cub_arc_3pt_1tg_e(y, z, corde_nulle, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  uti_interpolation_cub_arc_3pt_1tg_o(y, z, corde_nulle, 0.5, v0);
  EXPECT_EQ(v0, (v4{5, 6, 0, 0}));
  // Two abscissae cannot serve a four-point arc. The call must stop the run, and what it leaves is
  // compared with the stop text for the routine's name in capitals.
  EXPECT_EQ(sortie_de_l_arret([&] {
              uti_interpolation_cub_arc_4pt(y, z, std::vector<double>{0, 1}, 0, v0);
            }),
            arret("UTI_INTERPOLATION_CUB_ARC_4PT"));
}

TEST_F(uti_interpolation, extreme_values) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(uti_valeur_maxi_e(std::vector<int>{4, 9, 2}), 9);
  EXPECT_EQ(uti_valeur_mini_e(std::vector<int>{4, 9, 2}), 2);
  // An empty list yields 0 instead of stopping.
  EXPECT_EQ(uti_valeur_mini_d(std::vector<double>{}), 0.0);
  EXPECT_EQ(uti_valeur_maxi_e(std::vector<int>{}), 0);
  // NaN entries are skipped, even in first place, where a plain running maximum would keep them
  // because comparisons with NaN are false.
  EXPECT_EQ(uti_valeur_maxi_d(std::vector<double>{nan, 1, 3, nan}), 3.0);
  EXPECT_EQ(uti_valeur_mini_d(std::vector<double>{2, nan, -1}), -1.0);
  // With no number in the list there is nothing to choose, and the result is NaN.
  EXPECT_TRUE(std::isnan(uti_valeur_maxi_d(std::vector<double>{nan, nan})));
  EXPECT_EQ(uti_valeur_maxi_s(std::vector<float>{1.5f, -2.0f}), 1.5f);
  EXPECT_EQ(uti_valeur_mini_s(std::vector<float>{1.5f, -2.0f}), -2.0f);
}

TEST_F(uti_interpolation, tabulated_values) {
  struct cas {
    // Row 0 holds the abscissae and row 1 the values, one column per point.
    matrice tab;
    double x, attendu;
  };
  const matrice droite = matrice::par_lignes({{0, 10}, {0, 100}});
  // Abscissa 1 appears twice, which makes a step from 10 to 20.
  const matrice saut = matrice::par_lignes({{0, 1, 1, 2}, {0, 10, 20, 20}});
  const matrice point = matrice::par_lignes({{3}, {7}});
  const matrice desordre = matrice::par_lignes({{0, 5, 2}, {1, 2, 3}});
  // Outside the table the nearest end value is held: -1 gives 0 and 11 gives 100. Inside, 2.5
  // gives 25. On the step at 1 the value before the jump, 10, is taken, and a NaN abscissa ends on
  // the last value.
  const cas table[] = {
      {droite, -1, 0},
      {droite, 11, 100},
      {droite, 2.5, 25},
      {droite, 10, 100},
      {saut, 1, 10},
      {saut, 1.5, 20},
      {point, 2, 7},
      {point, 4, 7},
      {point, 3, 7},                                  // one point: no interval holds x
      {desordre, 3, 3},                               // 3 is in no interval of increasing abscissae
      {matrice::par_lignes({{0, 0}, {4, 9}}), 0, 4},  // an interval of zero width
      {droite, std::nan(""), 100},
  };
  for (const cas& c : table) {
    EXPECT_DOUBLE_EQ(uti_valeur_tabulee_d(c.tab, c.x), c.attendu) << c.x;
    // The same table is run through the float routine; its entries and abscissae are exact in
    // float, so the expected values carry over.
    matrice_s ts(2, c.tab.colonnes());
    for (int j = 0; j < c.tab.colonnes(); ++j) {
      ts(0, j) = static_cast<float>(c.tab(0, j));
      ts(1, j) = static_cast<float>(c.tab(1, j));
    }
    EXPECT_FLOAT_EQ(uti_valeur_tabulee_s(ts, static_cast<float>(c.x)), static_cast<float>(c.attendu));
  }
}

TEST_F(uti_interpolation, fourier_series_values) {
  // The first column holds the period and the constant term, each later column a cosine and a sine
  // coefficient. With period 4 and x = 1 the angle is pi/2, so the sum is 1 + 2 * 0 + 3 * 1 = 4.
  EXPECT_NEAR(uti_valeur_fourier_d(matrice::par_lignes({{4, 2}, {1, 3}}), 1.0), 4.0, 1e-15);
  EXPECT_NEAR(uti_valeur_fourier_s(matrice_s::par_lignes({{4, 2}, {1, 3}}), 1.0f), 4.0f, 1e-6);
  EXPECT_EQ(uti_valeur_fourier_d(matrice::par_lignes({{4}, {1.5}}), 0.3), 1.5);
  // A period of 0 would be a divisor; the harmonic is dropped and the constant term returned.
  EXPECT_EQ(uti_valeur_fourier_d(matrice::par_lignes({{0, 2}, {1.5, 3}}), 0.3), 1.5);  // no period
  // Two harmonics against the closed form.
  const double t = 2.5, x = 0.7, w = 2 * std::numbers::pi / t;
  // Column k of the table, counted from 0, multiplies the cosine and sine of k * w * x.
  const double attendu = 0.5 + 1.0 * std::cos(w * x) - 2.0 * std::sin(w * x) +
                         0.25 * std::cos(2 * w * x) + 0.75 * std::sin(2 * w * x);
  EXPECT_NEAR(uti_valeur_fourier_d(matrice::par_lignes({{t, 1, 0.25}, {0.5, -2, 0.75}}), x), attendu,
              1e-14);
}

}  // namespace
