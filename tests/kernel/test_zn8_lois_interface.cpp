/*
 * Checks the public functions on laws: creation, reading, bounds, hole type, evaluation, copy and
 * deletion. Every test starts from one law registered under the pair (3, 4), and results come back
 * through output arguments with a two-value status in ier. A failure is also followed through the
 * error record, which lists the innermost routine first and the public function last. The tests
 * also fix what the output arguments hold after a failure.
 */
#include "kernel/zn8_lois_interface.h"

#include <vector>

#include "noyau_test.h"

namespace {

class lois_interface_test : public noyau_test {
 protected:
  // Law (3, 4): parabola-rectangle of f = 20, e1 = 0.002, degree 2 on three intervals.
  void SetUp() override {
    // The base fixture must be set up before a law is registered.
    noyau_test::SetUp();
    // Rows are powers of the strain, columns are intervals. The parabola needs 2 x 20 / 0.002 =
    // 20000 and -20 / 0.002^2 = -5e6; coefficients left unset count as 0, so the first interval
    // carries no stress.
    zn8_coeffs c(3, 3);
    c(1, 1) = 20000.0;
    c(2, 1) = -5e6;
    c(0, 2) = 20.0;
    zn8_creer_loi(3, 4, std::vector<double>{-1, 0, 0.002}, c, ier);
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without its
    // law.
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
};

TEST_F(lois_interface_test, a_new_law_has_hole_type_2000_and_no_bounds) {
  int type = 0, n = 0, degre = 0;
  double min = 0, max = 0;
  zn8_lire_type_trou(3, 4, type, ier);
  zn8_lire_bornes_loi(3, 4, min, max, ier);
  zn8_lire_dims_loi(3, 4, n, degre, ier);
  EXPECT_EQ(type, zn8_par_encombrement);
  EXPECT_EQ(min, zn8_par_sans_limite);
  EXPECT_EQ(max, zn8_par_sans_limite);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(degre, 2);

  // The pair alone decides the refusal, although this law differs from the registered one. The
  // status carries the material number.
  zn8_creer_loi(3, 4, std::vector<double>{0}, zn8_coeffs(1, 1), ier);
  EXPECT_EQ(ier, (zn8_statut{err_loi_existe, 3}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_LOI_LST_Ajouter", 43050}, {"ZN8_Creer_Loi", 43050}}));
  // The table sizes agree, so only the repeated start 1 is at fault: the starts must increase
  // strictly.
  zn8_creer_loi(3, 5, std::vector<double>{0, 1, 1}, zn8_coeffs(1, 3), ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 1}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_Creer", 43020}, {"ZN8_Creer_Loi", 43020}}));
}

TEST_F(lois_interface_test, tables_read_back) {
  std::vector<double> epsilons(3);
  zn8_coeffs c(3, 3);
  zn8_lire_tabs_loi(3, 4, epsilons, c, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(epsilons, (std::vector<double>{-1, 0, 0.002}));
  EXPECT_EQ(c(2, 1), -5e6);
  EXPECT_EQ(c(0, 2), 20.0);

  // Filled with 9 to prove that a wrong size clears the caller's arrays, including the coefficient
  // table whose own size was right.
  std::vector<double> longs(4, 9.0);
  zn8_lire_tabs_loi(3, 4, longs, c, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 0}));
  EXPECT_EQ(longs, std::vector<double>(4, 0.0));
  EXPECT_EQ(c, zn8_coeffs(3, 3));
  // One degree short with the right number of intervals: both dimensions must match those of the
  // law.
  zn8_coeffs degre_faux(2, 3);
  zn8_lire_tabs_loi(3, 4, epsilons, degre_faux, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 0}));
}

TEST_F(lois_interface_test, missing_laws_give_the_fallbacks) {
  // None of the fallbacks is 9, so a value left unwritten would be noticed.
  int n = 9, degre = 9, type = 9;
  double min = 9, max = 9, sigma = 9, e = 9, epsilon = 9;
  zn8_lire_dims_loi(8, 4, n, degre, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 8}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_LOI_LST_Chercher", 43060}, {"ZN8_Lire_Dims_Loi", 43060}}));
  zn8_lire_bornes_loi(8, 4, min, max, ier);
  zn8_lire_type_trou(8, 4, type, ier);
  zn8_contrainte_materiau(8, 4, 0.001, sigma, ier);
  zn8_young_materiau(8, 4, 0.001, e, ier);
  zn8_deformation_materiau(8, 4, 10.0, epsilon, ier);
  // The degree falls back to -1 because 0 is a real degree, that of a constant law.
  EXPECT_EQ(std::vector<int>({n, degre, type}), std::vector<int>({0, -1, 2000}));
  EXPECT_EQ(std::vector<double>({min, max, sigma, e, epsilon}), std::vector<double>(5, 0.0));
  // The record holds the three entries of this deletion and none from the five failing calls
  // before it: each public call starts it afresh.
  zn8_supprimer_loi(8, 4, ier);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_LST_Chercher", 43060},
                                              {"GBD_LOI_LST_Supprimer", 43060},
                                              {"ZN8_Supprimer_Loi", 43060}}));
}

TEST_F(lois_interface_test, bounds_and_hole_type) {
  const double L = zn8_par_sans_limite;
  // An omitted bound reads back as the no-limit marker.
  zn8_fixer_bornes_loi(3, 4, std::nullopt, 0.0035, ier);
  double min = 0, max = 0;
  zn8_lire_bornes_loi(3, 4, min, max, ier);
  EXPECT_EQ(min, L);
  EXPECT_EQ(max, 0.0035);
  // Equal bounds are refused, since the lower one must be strictly smaller.
  zn8_fixer_bornes_loi(3, 4, -0.0035, -0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{err_bornes_loi, 0}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_LOI_Fixer_Bornes", 43040}, {"ZN8_Fixer_Bornes_Loi", 43040}}));
  // A side without limit is not compared with the other, so a negative upper bound is accepted.
  zn8_fixer_bornes_loi(3, 4, L, -1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));

  zn8_fixer_type_trou(3, 4, 2002, ier);
  int type = 0;
  zn8_lire_type_trou(3, 4, type, ier);
  EXPECT_EQ(type, 2002);
  zn8_fixer_type_trou(3, 4, 1999, ier);
  EXPECT_EQ(ier, (zn8_statut{err_type_trou, 1999}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Fixer_Type_Trou", 43030}));
}

TEST_F(lois_interface_test, evaluation_ignores_the_bounds) {
  zn8_fixer_bornes_loi(3, 4, std::nullopt, 0.0035, ier);
  double sigma = 0, e = 0, epsilon = 0;
  // The strain 0.01 is beyond the upper bound of 0.0035 and still gives the plateau stress with a
  // clean status.
  zn8_contrainte_materiau(3, 4, 0.01, sigma, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(sigma, 20.0);
  // The result is the linear coefficient of the interval and not the tangent, which would be 20000
  // - 2 x 5e6 x 0.0005 = 15000.
  zn8_young_materiau(3, 4, 0.0005, e, ier);
  EXPECT_EQ(e, 20000.0);
  // The parabola reaches 15 at 0.001 and 0.003, but the second root lies outside its interval,
  // which ends at 0.002.
  zn8_deformation_materiau(3, 4, 15.0, epsilon, ier);
  EXPECT_NEAR(epsilon, 0.001, 1e-15);
  zn8_deformation_materiau(3, 4, 21.0, epsilon, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_epsilon, 0}));
  EXPECT_EQ(epsilon, 0.0);
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"RDM_Deformation_Materiau", 48000}, {"ZN8_Deformation_Materiau", 48000}}));
}

TEST_F(lois_interface_test, copy_and_deletion) {
  zn8_fixer_type_trou(3, 4, 2001, ier);
  zn8_copier_loi(3, 4, 5, 1, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  int type = 0;
  zn8_lire_type_trou(5, 1, type, ier);
  EXPECT_EQ(type, 2001);
  // An existing target is not overwritten. The status names the target here and the missing source
  // in the next call.
  zn8_copier_loi(3, 4, 5, 1, ier);
  EXPECT_EQ(ier, (zn8_statut{err_loi_existe, 5}));
  zn8_copier_loi(9, 9, 5, 2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 9}));
  zn8_supprimer_loi(3, 4, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // Only the copy (5, 1) remains.
  EXPECT_EQ(gbd_loi_lst_nbre(), 1);
}

}  // namespace
