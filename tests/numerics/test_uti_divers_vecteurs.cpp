// Vector arithmetic and matrix operations: hand-worked cases, roots by substitution,
// products and transposes against Eigen.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_vecteurs = console_numerics;

TEST_F(uti_vecteurs, measures) {
  const std::vector<double> v{3, -4}, w{1, 2}, vide{};
  EXPECT_EQ(uti_norme_euclidienne_d(v), 5.0);
  EXPECT_EQ(uti_produit_scalaire_d(v, w), -5.0);
  // The differences are 2 and -6, hence 4 + 36 under the root.
  EXPECT_EQ(uti_distance_d(v, w), std::sqrt(4.0 + 36.0));
  EXPECT_EQ(uti_norme_euclidienne_d(vide), 0.0);
  EXPECT_EQ(uti_produit_scalaire_d(vide, vide), 0.0);
  EXPECT_EQ(uti_distance_d(vide, vide), 0.0);
  const std::vector<float> vs{3, -4}, ws{1, 2};
  EXPECT_EQ(uti_norme_euclidienne_s(vs), 5.0f);
  EXPECT_EQ(uti_produit_scalaire_s(vs, ws), -5.0f);
  EXPECT_EQ(uti_distance_s(vs, ws), std::sqrt(40.0f));
  EXPECT_EQ(uti_somme_vecteur_e(std::vector<int>{1, -2, 40}), 39);
  EXPECT_EQ(uti_somme_vecteur_e(std::vector<int>{}), 0);
  // The sum wraps round to the smallest int. That value is written as a subtraction because
  // 2147483648 itself does not fit an int.
  EXPECT_EQ(uti_somme_vecteur_e(std::vector<int>{2147483647, 1}), -2147483647 - 1);  // 32 bits
  // Two empty vectors give 0 above, but lengths 2 and 0 do not match, and the call must stop.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_produit_scalaire_d(v, vide); }),
            arret("UTI_PRODUIT_SCALAIRE_D"));
}

TEST_F(uti_vecteurs, vector_products_write_their_own_argument) {
  const std::array<double, 3> ex{1, 0, 0}, ey{0, 1, 0};
  // The 9s show that all three components are written, zeros included.
  std::array<double, 3> r{9, 9, 9};
  uti_produit_v_spatial_d(ex, ey, r);
  EXPECT_EQ(r, (std::array<double, 3>{0, 0, 1}));
  r = {9, 9, 9};
  // The result comes first in this routine and last in the previous one.
  uti_produit_vectoriel_3d_d(r, ex, ey);
  EXPECT_EQ(r, (std::array<double, 3>{0, 0, 1}));
  // (1, 2, 3) x (4, 5, 6) = (-3, 6, -3), also when the result is an operand.
  std::array<float, 3> a{1, 2, 3};
  const std::array<float, 3> b{4, 5, 6};
  // The result overwrites the first operand, so the components must be computed before any is
  // stored. Written straight into a, the first would become -3, and the second would then be 3 * 4
  // + 3 * 6 = 30 instead of 6.
  uti_produit_v_spatial_s(a, b, a);
  EXPECT_EQ(a, (std::array<float, 3>{-3, 6, -3}));
  std::array<float, 3> c{1, 2, 3};
  uti_produit_vectoriel_3d_s(c, c, b);
  EXPECT_EQ(c, (std::array<float, 3>{-3, 6, -3}));
}

TEST_F(uti_vecteurs, combinations) {
  const std::vector<double> v1{1, 2, 3}, v2{10, 20, 30};
  // r is carried from one call to the next, so each expected value depends on the calls before it.
  // The numbers are small and exact in binary, which allows plain equality.
  std::vector<double> r{1, 2, 3};
  uti_produit_v_scalaire_d(r, 2.0);
  EXPECT_EQ(r, (std::vector<double>{2, 4, 6}));
  uti_po_vecteur_d(r, 0.5);
  EXPECT_EQ(r, (std::vector<double>{1, 2, 3}));
  // The former content of r is discarded: r becomes 3 v1.
  uti_af_vecteur_d(r, 3.0, v1);
  EXPECT_EQ(r, (std::vector<double>{3, 6, 9}));
  // The factor applies to v1 and r is added as it stands: 2 * 1 + 3 = 5.
  uti_cumul_vecteur_d(r, 2.0, v1);  // 2 v1 + r
  EXPECT_EQ(r, (std::vector<double>{5, 10, 15}));
  // Here the factor next to r applies to r and the last one to v1: 2 * 5 - 1 = 9.
  uti_cumul_g_vecteur_d(r, 2.0, v1, -1.0);  // -v1 + 2 r
  EXPECT_EQ(r, (std::vector<double>{9, 18, 27}));
  // The old r plays no part: 0.5 * 10 + 2 * 1 = 7.
  uti_ad_vecteur_d(r, 0.5, v2, 2.0, v1);  // 2 v1 + 0.5 v2
  EXPECT_EQ(r, (std::vector<double>{7, 14, 21}));
  std::vector<float> rs{1, 2, 3};
  const std::vector<float> v1s{1, 2, 3}, v2s{10, 20, 30};
  uti_ad_vecteur_s(rs, 0.5f, v2s, 2.0f, v1s);
  EXPECT_EQ(rs, (std::vector<float>{7, 14, 21}));
  uti_cumul_g_vecteur_s(rs, 2.0f, v1s, -1.0f);
  EXPECT_EQ(rs, (std::vector<float>{13, 26, 39}));
}

TEST_F(uti_vecteurs, conversions_fills_and_copies) {
  std::vector<float> s(1);
  uti_conversion_v_d_s(std::vector<double>{0.1}, s);
  std::vector<double> d(1);
  uti_conversion_v_s_d(s, d);
  // Passing through float keeps about seven digits; this is the exact value of the float nearest
  // to 0.1, which the return to double must not alter.
  EXPECT_EQ(d[0], 0.100000001490116119384765625);
  std::vector<int> e(3, 7);
  uti_annule_tableau_e(e);
  EXPECT_EQ(e, (std::vector<int>{0, 0, 0}));
  // The span limits the fill to two cells, so the third stays 0.
  uti_initialise_vecteur_e(std::span(e).first(2), 4);
  EXPECT_EQ(e, (std::vector<int>{4, 4, 0}));
  // The target starts at the second cell; the 4 before it must survive.
  uti_copier_tableau_e(std::span(e).subspan(1), std::vector<int>{8, 9});
  EXPECT_EQ(e, (std::vector<int>{4, 8, 9}));

  std::vector<std::string> a(2);
  // The last argument is the length of each name in the result: shorter names are padded with
  // blanks and longer ones cut.
  uti_copier_tableau_c(a, std::vector<std::string>{"ABC", "ABCDEFG"}, 5);
  EXPECT_EQ(a, (std::vector<std::string>{"ABC  ", "ABCDE"}));
  // The targets held five characters and must shrink to three, so the length follows the argument
  // and not the former content.
  uti_copier_tableau_c(a, std::vector<std::string>{"ABCDE", "A"}, 3);
  EXPECT_EQ(a, (std::vector<std::string>{"ABC", "A  "}));
  std::vector<char> c1(2);
  uti_copier_tableau_c1(c1, std::vector<char>{'X', 'Y'});
  EXPECT_EQ(c1, (std::vector<char>{'X', 'Y'}));
}

TEST_F(uti_vecteurs, roots_of_a_quadratic) {
  struct cas {
    double a, b, c;
    int isol;
    double rmi, rma;  // 99 when untouched
  };
  // rmi takes the minus sign before the square root and rma the plus sign, both over 2a, so a
  // negative a reverses their order: -1, 3, -2 gives 2 then 1. A double root or a first-degree
  // equation fills both with the same value and sets isol to 1.
  const cas table[] = {
      {1, -3, 2, 2, 1, 2},  {-1, 3, -2, 2, 2, 1},    {1, -2, 1, 1, 1, 1},
      {1, 0, 1, 0, 99, 99}, {0, 2, -3, 1, 1.5, 1.5},  // first degree
      {0, 0, 1, 0, 99, 99}, {2, 0, -8, 2, -2, 2},
  };
  for (const cas& c : table) {
    double rmi = 99, rma = 99;
    // -1 is no possible number of roots, so the check also shows that isol is written.
    int isol = -1;
    uti_racines_polynome_2_d(c.a, c.b, c.c, rmi, rma, isol);
    EXPECT_EQ(isol, c.isol) << c.a << " " << c.b << " " << c.c;
    EXPECT_DOUBLE_EQ(rmi, c.rmi);
    EXPECT_DOUBLE_EQ(rma, c.rma);
    float rmi_s = 99, rma_s = 99;
    uti_racines_polynome_2_s(static_cast<float>(c.a), static_cast<float>(c.b), static_cast<float>(c.c),
                             rmi_s, rma_s, isol);
    EXPECT_EQ(isol, c.isol);
    EXPECT_FLOAT_EQ(rmi_s, static_cast<float>(c.rmi));
  }
  // Random quadratics: each root found satisfies the equation.
  std::mt19937 alea(11);
  std::uniform_real_distribution<double> u(-10, 10);
  for (int essai = 0; essai < 500; ++essai) {
    const double a = u(alea), b = u(alea), c = u(alea);
    double rmi = 0, rma = 0;
    int isol = -1;
    uti_racines_polynome_2_d(a, b, c, rmi, rma, isol);
    EXPECT_EQ(isol == 0, b * b - 4 * a * c < 0);
    // Without a real root rmi and rma keep their initial 0, which does not solve the equation in
    // general.
    if (isol == 0) continue;
    for (double x : {rmi, rma}) {
      // Rounding error grows with the size of the terms, and a small a gives very large roots, so
      // the tolerance is scaled by the sum of their magnitudes.
      const double echelle = std::fabs(a * x * x) + std::fabs(b * x) + std::fabs(c);
      EXPECT_NEAR((a * x + b) * x + c, 0.0, 1e-9 * echelle);
    }
  }
}

TEST_F(uti_vecteurs, matrix_products_by_hand) {
  // b stored (1, 4, 2, 5, 3, 6): rows (1, 2, 3) and (4, 5, 6).
  const matrice b = matrice::par_lignes({{1, 2, 3}, {4, 5, 6}});
  const matrice c = matrice::par_lignes({{1}, {1}, {1}});
  matrice a(2, 1, 9.0);
  // The sizes m, n, l describe an m x l result with inner dimension n. Multiplying by a column of
  // ones gives the row sums, 6 and 15.
  uti_produit_matrice_a_b_d(a, b, c, 2, 3, 1);
  EXPECT_EQ(a(0, 0), 6.0);
  EXPECT_EQ(a(1, 0), 15.0);
  // The same storage seen as 3 x 2: rows (1, 5), (4, 3), (2, 6).
  const matrice b32 = matrice::par_lignes({{1, 5}, {4, 3}, {2, 6}});
  // With the first operand transposed, its columns are summed: 1 + 4 + 2 = 7 and 5 + 3 + 6 = 14.
  uti_produit_matrice_at_b_d(a, b32, c, 2, 3, 1);
  EXPECT_EQ(a(0, 0), 7.0);
  EXPECT_EQ(a(1, 0), 14.0);
  // An inner dimension of 0 gives zeros.
  uti_produit_matrice_a_b_d(a, b, c, 2, 0, 1);
  // a still held 7 and 14, so an empty sum has to be stored as zero and not merely skipped.
  EXPECT_EQ(a(0, 0), 0.0);
  EXPECT_EQ(a(1, 0), 0.0);
  // A result array too small for its block stops the run.
  matrice petite(1, 1);
  // The block is 2 x 1 and the array 1 x 1.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_produit_matrice_a_b_d(petite, b, c, 2, 3, 1); }),
            arret("UTI_PRODUIT_MATRICE_A_B_D"));
}

TEST_F(uti_vecteurs, products_and_transposes_against_eigen) {
  // The fixed seed gives the same matrices on each run of the test.
  std::mt19937 alea(13);
  std::uniform_real_distribution<double> u(-2, 2);
  auto remplir = [&](int m, int n) {
    Eigen::MatrixXd e(m, n);
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) e(i, j) = u(alea);
    }
    return e;
  };
  auto vers = [](const Eigen::MatrixXd& e) {
    matrice r(static_cast<int>(e.rows()), static_cast<int>(e.cols()));
    for (int i = 0; i < e.rows(); ++i) {
      for (int j = 0; j < e.cols(); ++j) r(i, j) = e(i, j);
    }
    return r;
  };
  // The values are drawn in double and narrowed here, so the float routines are compared with the
  // double product and need a looser tolerance.
  auto vers_s = [](const Eigen::MatrixXd& e) {
    matrice_s r(static_cast<int>(e.rows()), static_cast<int>(e.cols()));
    for (int i = 0; i < e.rows(); ++i) {
      for (int j = 0; j < e.cols(); ++j) r(i, j) = static_cast<float>(e(i, j));
    }
    return r;
  };
  // The loops follow the sizes of the reference e, and the generic parameter accepts both matrix
  // types.
  auto comparer = [](const auto& a, const Eigen::MatrixXd& e, double tol) {
    for (int i = 0; i < e.rows(); ++i) {
      for (int j = 0; j < e.cols(); ++j) EXPECT_NEAR(a(i, j), e(i, j), tol);
    }
  };
  for (int essai = 0; essai < 20; ++essai) {
    // The three cycles have different lengths, so most shapes are rectangular and exchanged
    // dimensions show up: round 7 gives m = 4, n = 2, l = 3.
    const int m = 1 + essai % 4, n = 1 + essai % 3, l = 1 + essai % 5;
    // bt and ct are drawn with their sizes already exchanged, n x m and l x n, so that each
    // product below again has m rows and l columns.
    const Eigen::MatrixXd b = remplir(m, n), c = remplir(n, l), bt = remplir(n, m), ct = remplir(l, n);
    matrice a(m, l);
    matrice_s as(m, l);
    uti_produit_matrice_a_b_d(a, vers(b), vers(c), m, n, l);
    comparer(a, b * c, 1e-14);
    uti_produit_matrice_a_b_s(as, vers_s(b), vers_s(c), m, n, l);
    comparer(as, b * c, 1e-5);
    uti_produit_matrice_at_b_d(a, vers(bt), vers(c), m, n, l);
    comparer(a, bt.transpose() * c, 1e-14);
    uti_produit_matrice_at_b_s(as, vers_s(bt), vers_s(c), m, n, l);
    comparer(as, bt.transpose() * c, 1e-5);
    uti_produit_matrice_a_bt_d(a, vers(b), vers(ct), m, n, l);
    comparer(a, b * ct.transpose(), 1e-14);
    uti_produit_matrice_a_bt_s(as, vers_s(b), vers_s(ct), m, n, l);
    comparer(as, b * ct.transpose(), 1e-5);
    // Both operands are transposed, so the result equals the transpose of ct * bt.
    uti_produit_matrice_t_ab_d(a, vers(bt), vers(ct), m, n, l);
    comparer(a, bt.transpose() * ct.transpose(), 1e-14);
    uti_produit_matrice_t_ab_s(as, vers_s(bt), vers_s(ct), m, n, l);
    comparer(as, bt.transpose() * ct.transpose(), 1e-5);
    matrice t(n, m);
    // The sizes passed are those of the result, n x m, not those of the source.
    uti_transpose_matrice_d(t, vers(b), n, m);
    // A transpose moves values without arithmetic, so no deviation is allowed; the float version
    // below has to allow for the narrowing.
    comparer(t, b.transpose(), 0.0);
    matrice_s ts(n, m);
    uti_transpose_matrice_s(ts, vers_s(b), n, m);
    comparer(ts, b.transpose(), 1e-6);
  }
}

TEST_F(uti_vecteurs, blocks_and_packed_triangles) {
  matrice_s tabs(3, 4);
  matrice_de<int> tabs_e(3, 4);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Each value spells its own position, 23 being row 2, column 3, so a misplaced element can
      // be recognised at once.
      tabs(i, j) = static_cast<float>(10 * (i + 1) + j + 1);  // 10 row + column, from 1
      tabs_e(i, j) = 10 * (i + 1) + j + 1;
    }
  }
  matrice_s tabe(2, 2);
  // After the block size 2 x 2 come the first column and then the first row, both from 1.
  uti_extraction_ss_matrice_p_s(tabs, tabe, 2, 2, 3, 2);  // from row 2, column 3
  EXPECT_EQ(tabe(0, 0), 23.0f);
  EXPECT_EQ(tabe(1, 1), 34.0f);
  matrice_de<int> tabe_e(2, 2);
  uti_extraction_ss_matrice_p_e(tabs_e, tabe_e, 2, 2, 3, 2);
  EXPECT_EQ(tabe_e(0, 1), 24);
  // Two columns starting at 4 would need a fifth, and the source has four.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_extraction_ss_matrice_p_e(tabs_e, tabe_e, 2, 2, 4, 2); }),
            arret("UTI_EXTRACTION_SS_MATRICE_P_E"));
  // This variant takes no starting position and copies the top left block, so row 2, column 1
  // gives 21.
  uti_extraction_ss_matrice_s(tabs, tabe, 2, 2);
  EXPECT_EQ(tabe(1, 0), 21.0f);
  matrice_s large(4, 2, -1.0f);
  uti_transfert_matrice_s(large, tabe, 2, 2);
  EXPECT_EQ(large(1, 1), 22.0f);
  EXPECT_EQ(large(3, 1), -1.0f);  // rows beyond the block untouched

  matrice tabc(3, 3, 9.0);
  // The packed values run down the columns of the upper triangle: 1, then 2 3, then 4 5 6.
  // Counting from 0, element (i, j) sits at j(j + 1)/2 + i, so (1, 2) is at 4 and holds 5. The 9s
  // below the diagonal must be replaced by zeros.
  uti_extraction_triangulaire_sup_d(tabc, std::vector<double>{1, 2, 3, 4, 5, 6}, 3);
  const double attendu[3][3] = {{1, 2, 4}, {0, 3, 5}, {0, 0, 6}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(tabc(i, j), attendu[i][j]);
  }
  matrice_s tabc_s(2, 2, 9.0f);
  uti_extraction_triangulaire_sup_s(tabc_s, std::vector<float>{1, 2, 3}, 2);
  EXPECT_EQ(tabc_s(1, 0), 0.0f);
  EXPECT_EQ(tabc_s(0, 1), 2.0f);
}

TEST_F(uti_vecteurs, vector_product_operator) {
  matrice_s ope(3, 3);
  const std::array<float, 3> v{1, 2, 3};
  uti_op_produit_vectoriel_s(ope, v, 1);
  // With is = 1 the matrix maps u to v x u. Its first row gives 2 u3 - 3 u2, the first component
  // of that product.
  const float attendu[3][3] = {{0, -3, 2}, {3, 0, -1}, {-2, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(ope(i, j), attendu[i][j]);
  }
  // With is = -1 the operator maps u to u x v: (0, 0, 1) x (1, 2, 3) = (-2, 1, 0).
  uti_op_produit_vectoriel_s(ope, v, -1);
  // The third column is the image of (0, 0, 1), with the opposite signs of the operator above.
  EXPECT_EQ(ope(0, 2), -2.0f);
  EXPECT_EQ(ope(1, 2), 1.0f);
  EXPECT_EQ(ope(2, 2), 0.0f);
}

}  // namespace
