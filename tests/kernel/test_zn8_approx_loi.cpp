#include <algorithm>
#include <cmath>
#include <vector>

#include "integration_test.h"
#include "kernel/zn8_approx_loi.h"
#include "lois_test.h"
#include "noyau_test.h"

namespace {

using approx_loi_test = noyau_test;

// Absolute area between the law and the line c + s x over [a, b], by Gauss-Legendre
// quadrature on 64 sub-intervals (exact for the cubics of one interval of the law).
double aire_ecart(const gbd_loi& loi, double c, double s, double a, double b) {
  double aire = 0.0;
  const int n = 64;
  for (int j = 0; j < n; ++j) {
    const double x0 = a + (b - a) * j / n, h = (b - a) / n;
    for (int q = 0; q < 5; ++q) {
      const double x = x0 + h * integration_test::noeuds[q];
      aire += h * integration_test::poids[q] * (integration_test::evaluer(loi, x)[0] - c - s * x);
    }
  }
  return std::abs(aire);
}

TEST_F(approx_loi_test, a_law_of_degree_one_is_copied_under_limit_state_minus_one) {
  gbd_loi loi = loi_acier_palier(200000.0, 500.0);
  loi.num_materiau = 4;
  loi.epsilon_min = -0.01;
  loi.type_trou = zn8_par_sans_trou;
  gbd_loi approx;
  creation_loi_approximation_aff_par_mor(loi, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(approx.num_materiau, 4);
  EXPECT_EQ(approx.num_etat_lim, -1);
  EXPECT_EQ(approx.epsilons, loi.epsilons);
  EXPECT_EQ(approx.coeffs, loi.coeffs);
  EXPECT_EQ(approx.epsilon_min, zn8_par_sans_limite);
  EXPECT_EQ(approx.epsilon_max, zn8_par_sans_limite);
  EXPECT_EQ(approx.type_trou, zn8_par_encombrement);
  EXPECT_TRUE(enregistrement().empty());
}

TEST_F(approx_loi_test, parabola_rectangle_cut_into_chords) {
  const double f = 30.0, e1 = 0.002, eps_cu = 0.0035;
  gbd_loi loi = loi_parabole_rectangle(f, e1);
  loi.epsilon_max = eps_cu;
  gbd_loi approx;
  creation_loi_approximation_aff_par_mor(loi, approx, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_EQ(gbd_loi_degre(approx), 1);
  const auto& d = approx.epsilons;
  const int n = static_cast<int>(d.size());
  ASSERT_GE(n, 4);
  // The null tension interval from one unit below the parabola, then chords from 0 to e1, then
  // the plateau from e1.
  EXPECT_EQ(d.front(), -1.0);
  EXPECT_EQ(approx.coeffs(0, 0), 0.0);
  EXPECT_EQ(approx.coeffs(1, 0), 0.0);
  EXPECT_EQ(d[1], 0.0);
  EXPECT_EQ(d.back(), e1);
  EXPECT_EQ(approx.coeffs(0, n - 1), f);
  EXPECT_EQ(approx.coeffs(1, n - 1), 0.0);

  const double a2 = f / (e1 * e1);  // the parabola's curvature, in absolute value
  for (int j = 1; j < n - 1; ++j) {
    const double c = approx.coeffs(0, j), s = approx.coeffs(1, j), x0 = d[j];
    // The chord meets the parabola at x0 and at its end x1: P - chord = -a2 (x - x0)(x - x1).
    const double x1 = (2.0 * f / e1 - s) / a2 - x0;
    EXPECT_NEAR(c + s * x0, integration_test::evaluer(loi, x0)[0], 1e-12);
    EXPECT_LE(aire_ecart(loi, c, s, x0, x1), precision_approximation * (1.0 + 1e-9)) << j;
    if (j < n - 2) {
      EXPECT_NEAR(x1, d[j + 1], 1e-15) << j;
    } else {
      EXPECT_LE(e1 - x1, delta_epsilon_tolerance);  // the last chord ends close to the end
      EXPECT_GE(e1 - x1, -1e-15);
    }
  }
  // The deviation allowed by those areas: a chord of area A on a parabola of curvature a2 is
  // (6 A / a2)^(1/3) wide and deviates by a2 w^2 / 4 in its middle; the last chord runs on at
  // most 1e-5 beyond its end.
  const double w = std::cbrt(6.0 * precision_approximation / a2);
  const double ecart_max = a2 * w * w / 4.0 + 2.0 * a2 * w * delta_epsilon_tolerance;
  for (int i = 0; i <= 4000; ++i) {
    const double e = -0.001 + i * 0.0045 / 4000.0;
    EXPECT_NEAR(integration_test::evaluer(approx, e)[0], integration_test::evaluer(loi, e)[0], ecart_max)
        << e;
  }
}

TEST_F(approx_loi_test, sargin_cubics_cut_into_chords) {
  // A law of degree 3 with a bounded lower end: every chord of every curved interval.
  const gbd_loi loi = loi_par_morceaux(
      {-0.001, 0.0, 0.001, 0.002},
      {{0, 0, 0, 0}, {0, 30000, -1.2e7, 1.5e9}, {4.5, 15000, -3e6, 0}, {27.75, 0, 0, 0}});
  gbd_loi bornee = loi;
  bornee.epsilon_min = -0.0005;
  bornee.epsilon_max = 0.003;
  gbd_loi approx;
  creation_loi_approximation_aff_par_mor(bornee, approx, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const auto& d = approx.epsilons;
  EXPECT_EQ(d.front(), -0.001);  // the law's own first start, whatever the lower bound
  EXPECT_EQ(d.back(), 0.002);
  for (std::size_t j = 1; j + 1 < d.size(); ++j) {
    const double c = approx.coeffs(0, static_cast<int>(j)), s = approx.coeffs(1, static_cast<int>(j));
    EXPECT_LE(aire_ecart(loi, c, s, d[j], d[j + 1]), precision_approximation * 1.01) << j;
    EXPECT_NEAR(c + s * d[j], integration_test::evaluer(loi, d[j])[0], 1e-9) << j;
  }
  // Each curved interval ends on a piece start within 1e-5 beyond its last chord's end.
  for (double fin : {0.001, 0.002}) EXPECT_NE(std::find(d.begin(), d.end(), fin), d.end());
}

TEST_F(approx_loi_test, failures) {
  gbd_loi approx;
  // An unbounded end on a curved interval.
  const gbd_loi parabole_seule = loi_par_morceaux({0.0, 0.002}, {{0, 30000, -7.5e6}, {30, 0, 0}});
  creation_loi_approximation_aff_par_mor(parabole_seule, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_aff_bornes, 1}));
  // Names are stored on 31 characters.
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"Creation_Loi_Approximation_Aff_", err_non_aff_bornes}}));
  EXPECT_TRUE(approx.epsilons.empty());
  zn8_err_effacer();
  const gbd_loi parabole_fin = loi_par_morceaux({-1.0, 0.0}, {{0, 0, 0}, {0, 30000, -7.5e6}});
  creation_loi_approximation_aff_par_mor(parabole_fin, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_aff_bornes, 2}));
  // The parabola-rectangle without bounds: its first and last intervals are straight.
  zn8_err_effacer();
  creation_loi_approximation_aff_par_mor(loi_parabole_rectangle(30.0, 0.002), approx, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(approx.epsilons.back(), 0.002);

  // More than 1000 pieces, from a curved interval and from straight ones.
  gbd_loi tres_courbe = loi_par_morceaux({0.0}, {{0, 0, 1e12}});
  tres_courbe.epsilon_min = 0.0;
  tres_courbe.epsilon_max = 1.0;
  zn8_err_effacer();
  creation_loi_approximation_aff_par_mor(tres_courbe, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{err_calc_approx, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"Approximation_Aff_Par_Mor_Inter", err_int_max_approx},
                                              {"Creation_Loi_Approximation_Aff_", err_calc_approx}}));
  EXPECT_EQ(console.str(), " erreur approx 2\n");
  EXPECT_TRUE(approx.epsilons.empty());

  std::vector<double> debuts;
  std::vector<std::vector<double>> droites;
  for (int i = 0; i <= 1000; ++i) {
    debuts.push_back(0.001 * i);
    droites.push_back({static_cast<double>(i), 1.0, 0.0});
  }
  gbd_loi escalier = loi_par_morceaux(debuts, droites);
  escalier.epsilon_min = 0.0;
  escalier.epsilon_max = 2.0;
  console.str("");
  zn8_err_effacer();
  creation_loi_approximation_aff_par_mor(escalier, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{err_calc_approx, 0}));
  EXPECT_EQ(console.str(), " erreur approx 1\n");
  // 1000 straight intervals are still copied.
  debuts.pop_back();
  droites.pop_back();
  escalier = loi_par_morceaux(debuts, droites);
  escalier.epsilon_min = 0.0;
  escalier.epsilon_max = 2.0;
  creation_loi_approximation_aff_par_mor(escalier, approx, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(approx.epsilons, debuts);
}

TEST_F(approx_loi_test, a_curved_interval_narrower_than_the_tolerance_gets_no_piece) {
  const double largeur = 0.5 * delta_epsilon_tolerance;
  gbd_loi loi = loi_par_morceaux({-1.0, 0.0, largeur}, {{0, 0, 0}, {0, 1000, 1e6}, {2, 3, 0}});
  loi.epsilon_max = 0.01;
  gbd_loi approx;
  creation_loi_approximation_aff_par_mor(loi, approx, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(approx.epsilons, (std::vector<double>{-1.0, largeur}));
  EXPECT_EQ(approx.coeffs(0, 1), 2.0);
  EXPECT_EQ(approx.coeffs(1, 1), 3.0);
}

}  // namespace
