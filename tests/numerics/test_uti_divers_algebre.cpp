// Linear systems, inversions and the convergence test: the hand-worked cases, and random
// well-conditioned systems checked against Eigen.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_algebre = console_numerics;

// Each case is solved in double and then in single precision. The solver overwrites smb with the
// solution, so both runs start from copies and the table stays intact.
TEST_F(uti_algebre, gauss_by_hand) {
  struct cas {
    const char* nom;
    matrice mat;
    std::vector<double> smb;
    // Smallest pivot accepted, the bound included: a pivot of 1e-10 passes with a tolerance of
    // 1e-10 and is refused with 2e-10.
    double epsilo;
    bool erreur;
    std::vector<double> solution;  // checked when erreur is false
  };
  // The singular rows cancel during elimination: row 1 less half of row 2 leaves a zero pivot. The
  // two cases with a zero or negative tolerance expect a zero pivot to be refused even when it is
  // not below the tolerance.
  const cas table[] = {
      {"order 1", matrice::par_lignes({{2}}), {6}, 1e-10, false, {3}},
      {"a pivot equal to the tolerance", matrice::par_lignes({{1e-10}}), {1}, 1e-10, false, {1e10}},
      {"a pivot below the tolerance", matrice::par_lignes({{1e-10}}), {1}, 2e-10, true, {}},
      {"exchanged rows", matrice::par_lignes({{0, 1}, {1, 0}}), {2, 3}, 1e-10, false, {3, 2}},
      {"singular rows", matrice::par_lignes({{1, 2}, {2, 4}}), {1, 2}, 1e-10, true, {}},
      {"zeros with a zero tolerance", matrice::par_lignes({{0, 0}, {0, 0}}), {1, 1}, 0.0, true, {}},
      {"zeros with a negative tolerance",
       matrice::par_lignes({{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
       {1, 1, 1},
       -1.0,
       true,
       {}},
      // x + 2y + 3z = 14, 2x + y + z = 7, 3x + 2y + z = 10: (1, 2, 3).
      {"order 3",
       matrice::par_lignes({{1, 2, 3}, {2, 1, 1}, {3, 2, 1}}),
       {14, 7, 10},
       1e-12,
       false,
       {1, 2, 3}},
      {"order 0", matrice(), {}, 1e-10, false, {}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    matrice mat = c.mat;
    std::vector<double> smb = c.smb;
    std::vector<int> pnt(smb.size());
    // Starts as the opposite of the expected flag, so a solver that forgets to write it fails the
    // comparison.
    bool erreur = !c.erreur;
    uti_resolve_gauss_d(mat, smb, pnt, c.epsilo, erreur);
    EXPECT_EQ(erreur, c.erreur);
    if (!c.erreur) {
      // For the solution 1e10, neighbouring doubles are about 2e-6 apart, so 1e-12 amounts to
      // exact equality there. At order 0 the loop does not run and the flag is the whole check.
      for (std::size_t i = 0; i < smb.size(); ++i) EXPECT_NEAR(smb[i], c.solution[i], 1e-12);
    }

    // Built from c.mat and not from mat, which has already been through the double solver.
    matrice_s mat_s(c.mat.lignes(), c.mat.colonnes());
    for (int i = 0; i < c.mat.lignes(); ++i) {
      for (int j = 0; j < c.mat.colonnes(); ++j) mat_s(i, j) = static_cast<float>(c.mat(i, j));
    }
    std::vector<float> smb_s(c.smb.begin(), c.smb.end());
    uti_resolve_gauss_s(mat_s, smb_s, pnt, static_cast<float>(c.epsilo), erreur);
    EXPECT_EQ(erreur, c.erreur);
    if (!c.erreur) {
      for (std::size_t i = 0; i < smb.size(); ++i) {
        // The tolerance is relative because floats near 1e10 are 1024 apart; a fixed 1e-5 would
        // demand the exact value there.
        EXPECT_NEAR(smb_s[i], c.solution[i], 1e-5 * std::fabs(c.solution[i]));
      }
    }
  }
}

// The system reads x = 1, y + 9z = 11, z = 1, so y = 11 - 9 = 2. The solution must come back in
// the original order of the unknowns although columns were exchanged on the way.
TEST_F(uti_algebre, gauss_pivot_order_is_returned) {
  // The largest entry is (2, 3): rows 1 and 2, then columns 1 and 3 are exchanged first.
  matrice mat = matrice::par_lignes({{1, 0, 0}, {0, 1, 9}, {0, 0, 1}});
  std::vector<double> smb{1, 11, 1};
  std::vector<int> pnt(3);
  bool erreur = true;
  uti_resolve_gauss_d(mat, smb, pnt, 1e-12, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_NEAR(smb[0], 1.0, 1e-14);
  EXPECT_NEAR(smb[1], 2.0, 1e-14);
  EXPECT_NEAR(smb[2], 1.0, 1e-14);
  // Pivot columns are numbered from 1: the entry 9 sits at column index 2, hence 3.
  EXPECT_EQ(pnt[0], 3);
}

// The fixed seed makes the 60 systems the same on each run with a given library.
TEST_F(uti_algebre, gauss_against_eigen) {
  std::mt19937 alea(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n = 1; n <= 12; ++n) {
    for (int essai = 0; essai < 5; ++essai) {
      Eigen::MatrixXd a(n, n);
      Eigen::VectorXd b(n);
      for (int i = 0; i < n; ++i) {
        b(i) = u(alea);
        // Adding n puts the diagonal entry at n - 1 or more, while the other n - 1 entries of the
        // row add up to at most n - 1 in size. This keeps the random systems away from singular
        // ones, so tight tolerances hold.
        for (int j = 0; j < n; ++j) a(i, j) = u(alea) + (i == j ? n : 0.0);
      }
      const Eigen::VectorXd x = a.fullPivLu().solve(b);
      matrice mat(n, n);
      matrice_s mat_s(n, n);
      std::vector<double> smb(n);
      std::vector<float> smb_s(n);
      for (int i = 0; i < n; ++i) {
        smb[i] = b(i);
        smb_s[i] = static_cast<float>(b(i));
        for (int j = 0; j < n; ++j) {
          mat(i, j) = a(i, j);
          mat_s(i, j) = static_cast<float>(a(i, j));
        }
      }
      std::vector<int> pnt(n);
      bool erreur = true;
      uti_resolve_gauss_d(mat, smb, pnt, 1e-12, erreur);
      ASSERT_FALSE(erreur);
      // Set again because the double solve has just left it false, which would hide a
      // single-precision solve that never writes it.
      erreur = true;
      uti_resolve_gauss_s(mat_s, smb_s, pnt, 1e-6f, erreur);
      ASSERT_FALSE(erreur);
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(smb[i], x(i), 1e-12);
        // The float solution is compared with the double reference, so the tolerance has to leave
        // room for rounding the input to float as well as for the solve itself.
        EXPECT_NEAR(smb_s[i], x(i), 1e-5);
      }
    }
  }
}

TEST_F(uti_algebre, inversion_by_hand) {
  std::vector<int> k(3);
  // A value that none of the cases expects, so the first check proves that det was written.
  double det = 99.0;
  // This matrix is its own inverse. Its first entry is 0, so a row exchange is needed, and that
  // single exchange gives the determinant its minus sign.
  matrice vp = matrice::par_lignes({{0, 1}, {1, 0}});
  uti_inversion_matrice_non_symetrique_d(vp, 2, k, det);
  EXPECT_EQ(det, -1.0);
  EXPECT_EQ(vp(0, 0), 0.0);
  EXPECT_EQ(vp(0, 1), 1.0);
  EXPECT_EQ(vp(1, 0), 1.0);
  EXPECT_EQ(vp(1, 1), 0.0);

  // A pivot of exactly 1e-13 is refused, and the entry below it is 0.
  vp = matrice::par_lignes({{1e-13, 0}, {0, 1}});
  uti_inversion_matrice_non_symetrique_d(vp, 2, k, det);
  // A determinant of 0 is how the routine reports a refused pivot; the true determinant here is
  // 1e-13.
  EXPECT_EQ(det, 0.0);

  // Only the first n rows and columns of a larger array are the matrix.
  vp = matrice::par_lignes({{2, 1, 7}, {1, 1, 7}, {7, 7, 7}});
  uti_inversion_matrice_non_symetrique_d(vp, 2, k, det);
  // The leading block has determinant 2 * 1 - 1 * 1 = 1 and inverse (1, -1; -1, 2). The 7s lie
  // outside n = 2 and must be neither read into the result nor overwritten.
  EXPECT_DOUBLE_EQ(det, 1.0);
  EXPECT_DOUBLE_EQ(vp(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(vp(0, 1), -1.0);
  EXPECT_DOUBLE_EQ(vp(1, 0), -1.0);
  EXPECT_DOUBLE_EQ(vp(1, 1), 2.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vp(i, 2), 7.0);
    EXPECT_EQ(vp(2, i), 7.0);
  }
}

TEST_F(uti_algebre, inversions_against_eigen) {
  std::mt19937 alea(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int n = 1; n <= 10; ++n) {
    Eigen::MatrixXd a(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) a(i, j) = u(alea) + (i == j ? 2.0 : 0.0);
    }
    // Zeros on the diagonal's first entry force row exchanges.
    a(0, 0) = 0.0;
    matrice vp(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) vp(i, j) = a(i, j);
    }
    std::vector<int> k(n);
    double det = 0.0;
    uti_inversion_matrice_non_symetrique_d(vp, n, k, det);
    // At order 1 the matrix is just the entry set to zero, so it has no inverse and the rest of
    // the loop is skipped.
    if (n == 1) {
      EXPECT_EQ(det, 0.0);
      continue;
    }
    const Eigen::MatrixXd inverse = a.inverse();
    // The absolute term keeps the bound meaningful when the determinant comes out very small.
    EXPECT_NEAR(det, a.determinant(), 1e-12 * std::fabs(a.determinant()) + 1e-14);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) EXPECT_NEAR(vp(i, j), inverse(i, j), 1e-11);
    }

    // The symmetric positive matrix a a^T + I, given packed.
    const Eigen::MatrixXd sym = a * a.transpose() + Eigen::MatrixXd::Identity(n, n);
    std::vector<double> vpi, vps(n * (n + 1) / 2);
    // Packing takes the upper triangle column by column: (0,0), (0,1), (1,1), (0,2) and so on,
    // n(n+1)/2 values, 6 for n = 3.
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i <= j; ++i) vpi.push_back(sym(i, j));
    }
    matrice s(n, n);
    uti_inversion_matrice_symetrique_d(vpi, n, k, det, s, vps);
    const Eigen::MatrixXd sym_inverse = sym.inverse();
    EXPECT_NEAR(det, sym.determinant(), 1e-11 * sym.determinant());
    // Runs through vps in the same column order as the packing above, while s is checked as a full
    // matrix with both triangles.
    std::size_t p = 0;
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < n; ++i) EXPECT_NEAR(s(i, j), sym_inverse(i, j), 1e-11);
      for (int i = 0; i <= j; ++i) EXPECT_NEAR(vps[p++], sym_inverse(i, j), 1e-11);
    }
  }
}

TEST_F(uti_algebre, packed_symmetric_inversion_by_hand) {
  // Packed form of (4, 2; 2, 3). The determinant is 12 - 4 = 8 and the inverse is (3, -2; -2, 4) /
  // 8.
  const std::vector<double> vpi{4, 2, 3};
  std::vector<double> vps(3);
  std::vector<int> k(2);
  matrice s(2, 2);
  double det = 0.0;
  uti_inversion_matrice_symetrique_d(vpi, 2, k, det, s, vps);
  EXPECT_DOUBLE_EQ(det, 8.0);
  EXPECT_DOUBLE_EQ(vps[0], 0.375);
  EXPECT_DOUBLE_EQ(vps[1], -0.25);
  EXPECT_DOUBLE_EQ(vps[2], 0.5);
  EXPECT_DOUBLE_EQ(s(1, 0), -0.25);
}

TEST_F(uti_algebre, convergence_test) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct cas {
    // The length of dv0 is measured against tol times the sum of the lengths of v and dv.
    std::vector<double> v, dv, dv0;
    double tol;
    // 0 when the test is met, 1 when it is not. Empty vectors give 0 <= 0, which counts as met,
    // and a NaN must land on the unmet side.
    int attendu;
  };
  const cas table[] = {
      {{}, {}, {}, 0.0, 0},
      {{3, 4}, {0, 0}, {0.5, 0}, 0.1, 0},  // 0.5 <= 0.1 * 5
      {{3, 4}, {0, 0}, {0.5, 0}, 0.09, 1},
      {{3, 0}, {0, 4}, {0, 0.7}, 0.1, 0},  // 0.7 <= 0.1 (3 + 4)
      {{3, 4}, {0, 0}, {nan, 0}, 1.0, 1},
  };
  for (const cas& c : table) EXPECT_EQ(uti_convergence_vecteur_d(c.v, c.dv, c.dv0, c.tol), c.attendu);
}

TEST_F(uti_algebre, mismatched_sizes_stop_the_run) {
  // The matrix is singular, so a solver that went on past the size check would raise erreur; the
  // test expects the run to stop instead.
  matrice mat(2, 2, 1.0);
  std::vector<double> smb(2), court(1);
  // One entry too few for a system of order 2.
  std::vector<int> pnt(1);
  bool erreur = false;
  EXPECT_EQ(sortie_de_l_arret([&] { uti_resolve_gauss_d(mat, smb, pnt, 1e-10, erreur); }),
            arret("UTI_RESOLVE_GAUSS_D"));
  EXPECT_EQ(sortie_de_l_arret([&] { uti_convergence_vecteur_d(smb, court, smb, 1.0); }),
            arret("UTI_CONVERGENCE_VECTEUR_D"));
}

}  // namespace
