// Jacobi eigen-analysis: rotations worked by hand, the choice of the pivot, the rotation
// budget, and random symmetric matrices checked against Eigen.
#include "numerics/zn8_jacobie.h"

#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct analyse {
  std::vector<double> a, v;
  int stat = -1;
};

// Matrices are written row by row here; being symmetric, they read the same by columns.
analyse analyser(std::vector<double> a, int n, double epsilon, int countr) {
  analyse r{std::move(a), std::vector<double>(static_cast<std::size_t>(n) * n, 7.0), -1};
  uti_analyse_spectrale_matrice_symetrique_jacobie(r.a, r.v, n, epsilon, countr, r.stat);
  return r;
}

std::vector<double> diagonale(const analyse& r, int n) {
  std::vector<double> d;
  for (int i = 0; i < n; ++i) d.push_back(r.a[i * n + i]);
  return d;
}

TEST(zn8_jacobie, diagonal_matrix_needs_no_rotation) {
  const analyse r = analyser({3, 0, 0, 0, -1, 0, 0, 0, 2}, 3, 1e-12, 10);
  EXPECT_EQ(r.stat, 0);
  EXPECT_EQ(r.a, (std::vector<double>{3, 0, 0, 0, -1, 0, 0, 0, 2}));
  EXPECT_EQ(r.v, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(zn8_jacobie, one_rotation_by_hand) {
  // theta = 0, t = 1, c = s = sqrt(2)/2: the diagonal (1, 3).
  const double h = std::sqrt(2.0) / 2.0;
  const analyse r = analyser({2, 1, 1, 2}, 2, 1e-12, 0);
  EXPECT_EQ(r.stat, 0);
  const std::vector<double> a = {1, 0, 0, 3}, v = {h, -h, h, h};  // v by columns
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(r.a[i], a[i], 1e-15) << i;
    EXPECT_NEAR(r.v[i], v[i], 1e-15) << i;
  }

  // A negative budget allows no rotation at all.
  const analyse aucune = analyser({2, 1, 1, 2}, 2, 1e-12, -1);
  EXPECT_EQ(aucune.stat, 1);
  EXPECT_EQ(aucune.a, (std::vector<double>{2, 1, 1, 2}));
  EXPECT_EQ(aucune.v, (std::vector<double>{1, 0, 0, 1}));
}

TEST(zn8_jacobie, convergence_threshold_is_epsilon_times_the_measure) {
  // Terms adding up to 100: the measure is sqrt(100) / 2 = 5, against an off-diagonal 0.5.
  struct cas_seuil {
    double epsilon;
    bool tourne;
  };
  const cas_seuil cas[] = {{0.1, false}, {0.09, true}};
  for (const auto& c : cas) {
    const analyse r = analyser({49.5, 0.5, 0.5, 49.5}, 2, c.epsilon, 5);
    EXPECT_EQ(r.stat, 0);
    EXPECT_EQ(r.a[1] == 0.0, c.tourne) << c.epsilon;
  }
}

TEST(zn8_jacobie, matrix_of_zero_measure_is_rotated_anyway) {
  // The terms add up to 0; theta is -0.0, taken as positive: t = 1, diagonal (2, 0).
  const analyse r = analyser({1, -1, -1, 1}, 2, 1e-12, 5);
  EXPECT_EQ(r.stat, 0);
  EXPECT_NEAR(r.a[0], 2.0, 1e-15);
  EXPECT_NEAR(r.a[3], 0.0, 1e-15);
}

TEST(zn8_jacobie, first_pivot_is_the_largest_term_the_corner_winning_ties) {
  // One rotation (countr 0) is not enough for these: the term it cancelled shows the pivot.
  struct cas_pivot {
    const char* nom;
    std::vector<double> a;
    int p, q;
  };
  const cas_pivot cas[] = {
      {"all equal", {1, 2, 2, 2, 1, 2, 2, 2, 1}, 0, 2},
      {"larger terms at (1, 2) and (2, 3)", {1, 3, 2, 3, 1, 3, 2, 3, 1}, 0, 1},
      {"largest at (2, 3)", {1, 1, 2, 1, 1, 5, 2, 5, 1}, 1, 2},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const analyse r = analyser(c.a, 3, 1e-12, 0);
    EXPECT_EQ(r.stat, 1);
    EXPECT_EQ(r.a[c.q * 3 + c.p], 0.0);
    EXPECT_EQ(r.a[c.p * 3 + c.q], 0.0);
  }
}

TEST(zn8_jacobie, converges_to_the_eigenvalues_worked_by_hand) {
  // Trace 8 and determinant 0; the characteristic polynomial is l (l - 5.5)(l - 2.5).
  const analyse r = analyser({4, 1, 2, 1, 3, 0.5, 2, 0.5, 1}, 3, 1e-12, 50);
  EXPECT_EQ(r.stat, 0);
  std::vector<double> d = diagonale(r, 3);
  std::sort(d.begin(), d.end());
  EXPECT_NEAR(d[0], 0.0, 1e-12);
  EXPECT_NEAR(d[1], 2.5, 1e-12);
  EXPECT_NEAR(d[2], 5.5, 1e-12);
}

TEST(zn8_jacobie, small_orders_and_short_arrays) {
  analyse un = analyser({4}, 1, 1e-12, 10);
  EXPECT_EQ(un.stat, 0);
  EXPECT_EQ(un.a[0], 4.0);
  EXPECT_EQ(un.v[0], 1.0);

  std::vector<double> vide;
  int stat = -1;
  uti_analyse_spectrale_matrice_symetrique_jacobie(vide, vide, 0, 1e-12, 10, stat);
  EXPECT_EQ(stat, 0);

  std::vector<double> a = {2, 1, 1}, v(4, 7.0);
  uti_analyse_spectrale_matrice_symetrique_jacobie(a, v, 2, 1e-12, 10, stat);
  EXPECT_EQ(stat, 1);
  EXPECT_EQ(v, std::vector<double>(4, 7.0));
}

TEST(zn8_jacobie, random_symmetric_matrices_agree_with_eigen) {
  std::mt19937 aleas(99);
  std::uniform_real_distribution<double> terme(-10.0, 10.0);
  for (int essai = 0; essai < 300; ++essai) {
    const int n = 2 + essai % 5;
    Eigen::MatrixXd m(n, n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) m(i, j) = m(j, i) = terme(aleas);
    // Half of them positive definite, like a section stiffness.
    if (essai % 2) m = m * m.transpose() + Eigen::MatrixXd::Identity(n, n);
    SCOPED_TRACE(::testing::Message() << "trial " << essai << " n " << n);

    const std::vector<double> depart(m.data(), m.data() + n * n);
    const analyse r = analyser(depart, n, 1e-12, 200);
    ASSERT_EQ(r.stat, 0);

    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> reference(m);
    std::vector<double> d = diagonale(r, n);
    std::sort(d.begin(), d.end());
    const double echelle = m.norm();
    for (int j = 0; j < n; ++j) EXPECT_NEAR(d[j], reference.eigenvalues()[j], 1e-10 * echelle);

    // Each column of v is a unit eigenvector of its diagonal term, orthogonal to the others.
    const Eigen::Map<const Eigen::MatrixXd> v(r.v.data(), n, n);
    EXPECT_LT((v.transpose() * v - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-12);
    for (int j = 0; j < n; ++j)
      EXPECT_LT((m * v.col(j) - r.a[j * n + j] * v.col(j)).norm(), 1e-9 * echelle) << j;
  }
}

TEST(zn8_jacobie, kernel_precision_gives_the_smallest_eigenvalue) {
  // A section stiffness (EA, ES, EI terms) with epsilon 1e-5 and 200 rotations, as in the
  // equilibrium solve, which keeps the smallest diagonal term.
  Eigen::Matrix3d k;
  k << 3.0e4, 1.2e3, -4.0e2, 1.2e3, 9.0e2, 15.0, -4.0e2, 15.0, 6.0e2;
  const std::vector<double> depart(k.data(), k.data() + 9);
  const analyse r = analyser(depart, 3, 1e-5, 200);
  ASSERT_EQ(r.stat, 0);
  const std::vector<double> d = diagonale(r, 3);
  const double plus_petite = *std::min_element(d.begin(), d.end());
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> reference(k);
  EXPECT_NEAR(plus_petite, reference.eigenvalues()[0], 1e-5 * reference.eigenvalues()[2]);
}

// The eigenvalues alone of a 3 x 3 matrix: against Eigen, and the very diagonal and status
// of the full analysis, whose rotations they are, down to a budget that stops it short.
TEST(zn8_jacobie, eigenvalues_alone_of_order_3) {
  std::mt19937 aleas(7);
  std::uniform_real_distribution<double> terme(-10.0, 10.0);
  for (int essai = 0; essai < 200; ++essai) {
    Eigen::Matrix3d m;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j <= i; ++j) m(i, j) = m(j, i) = terme(aleas);
    if (essai % 2) m = m * m.transpose() + Eigen::Matrix3d::Identity();
    if (essai % 7 == 0) m(0, 1) = m(1, 0) = m(0, 2) = m(2, 0) = 0.0;  // one plane left
    SCOPED_TRACE(::testing::Message() << "trial " << essai);
    const std::vector<double> depart(m.data(), m.data() + 9);
    for (const int budget : {200, 2, 0, -1}) {
      const analyse complete = analyser(depart, 3, 1e-12, budget);
      std::array<double, 9> a{};
      std::copy(depart.begin(), depart.end(), a.begin());
      int stat = -1;
      uti_valeurs_propres_symetrique_3(a, 1e-12, budget, stat);
      EXPECT_EQ(stat, complete.stat) << budget;
      EXPECT_EQ(std::vector<double>(a.begin(), a.end()), complete.a) << budget;
      if (budget == 200) {
        ASSERT_EQ(stat, 0);
        std::vector<double> d{a[0], a[4], a[8]};
        std::sort(d.begin(), d.end());
        const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> reference(m);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(d[j], reference.eigenvalues()[j], 1e-10 * m.norm());
      }
    }
  }
}

}  // namespace
