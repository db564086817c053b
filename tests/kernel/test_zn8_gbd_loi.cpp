/*
 * Checks the record that holds one law: building it from interval starts and polynomial
 * coefficients, setting its bounds and hole type, then storing, finding and deleting it in the
 * registry. Calls answer through `ier`, a pair of error code and detail, which the fixture shares
 * between calls. The tests also read the record after a refusal to see what was kept.
 */
#include "kernel/zn8_gbd_loi.h"

#include <vector>

#include "noyau_test.h"

namespace {

using gbd_loi_test = noyau_test;

// The row is the power and the column the interval, so this fills the constant terms with 10, 20,
// 30 and so on. With 4 intervals the last is 40, which the creation test reads back.
zn8_coeffs coeffs_constants(int nb_puissances, int nb_intervalles) {
  zn8_coeffs c(nb_puissances, nb_intervalles);
  for (int i = 0; i < nb_intervalles; ++i) c(0, i) = 10.0 * (i + 1);
  return c;
}

TEST_F(gbd_loi_test, creation_checks_the_tables) {
  struct cas {
    std::vector<double> epsilons;
    int nb_puissances;
    int nb_intervalles;
    zn8_statut attendu;
  };
  // The detail of err_def_loi is the index of the start just before the smallest step: {0, 1, 1,
  // 2} has its zero step after index 1. For err_degre_loi it is the degree, 5 rows giving 4.
  const cas table[] = {
      {{-1, 0, 0.002, 0.0035}, 3, 4, {0, 0}},
      {{5, 0, 1}, 2, 3, {0, 0}},  // the first start is never compared
      {{1, 0}, 2, 2, {0, 0}},
      {{0, 1, 1, 2}, 2, 4, {err_def_loi, 1}},
      {{0, 1, 3, 2, 2}, 2, 5, {err_def_loi, 2}},  // smallest difference -1 at position 2
      {{0, 1, 2}, 5, 3, {err_degre_loi, 4}},
      {{}, 2, 0, {err_nbre_int_loi, 0}},
      {{0, 1, 2}, 2, 2, {err_dim_tab, 3}},
  };
  for (const auto& c : table) {
    zn8_err_effacer();
    gbd_loi loi;
    // Preset to another type, so that the check below proves creation resets it to
    // zn8_par_encombrement.
    loi.type_trou = zn8_par_brut;
    gbd_loi_creer(3, 7, c.epsilons, coeffs_constants(c.nb_puissances, c.nb_intervalles), loi, ier);
    EXPECT_EQ(ier, c.attendu) << c.epsilons.size();
    if (c.attendu[0] == 0) {
      EXPECT_EQ(loi.num_materiau, 3);
      EXPECT_EQ(loi.num_etat_lim, 7);
      EXPECT_EQ(loi.epsilons, c.epsilons);
      EXPECT_EQ(gbd_loi_degre(loi), c.nb_puissances - 1);
      EXPECT_EQ(gbd_loi_nbre_interv(loi), c.nb_intervalles);
      EXPECT_EQ(loi.coeffs(0, c.nb_intervalles - 1), 10.0 * c.nb_intervalles);
      EXPECT_EQ(loi.type_trou, zn8_par_encombrement);
      EXPECT_EQ(loi.epsilon_min, zn8_par_sans_limite);
      EXPECT_EQ(loi.epsilon_max, zn8_par_sans_limite);
      EXPECT_EQ(zn8_err_nbre_messages(), 0);
    } else {
      EXPECT_EQ(gbd_loi_nbre_interv(loi), 0);
      EXPECT_EQ(gbd_loi_degre(loi), -1);
      EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_Creer", c.attendu[0]}}));
    }
  }
}

TEST_F(gbd_loi_test, a_table_without_rows_gives_degree_zero) {
  gbd_loi loi;
  // Rows minus one would give -1, the degree read from a refused law, so an interval without rows
  // must count as degree 0.
  gbd_loi_creer(1, 1, std::vector<double>{0.0}, zn8_coeffs(0, 1), loi, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(gbd_loi_degre(loi), 0);
}

TEST_F(gbd_loi_test, bounds) {
  struct cas {
    std::optional<double> min, max;
    zn8_statut attendu;
    double min_stocke, max_stocke;
  };
  const double L = zn8_par_sans_limite;
  // An absent bound is stored as L, and L on one side switches the order check off: {L, -1.0}
  // passes although L is larger. Two real bounds must differ and rise.
  const cas table[] = {
      {-0.0035, L, {0, 0}, -0.0035, L},
      {std::nullopt, 0.0035, {0, 0}, L, 0.0035},
      {L, -1.0, {0, 0}, L, -1.0},
      {-33554432.0, 1e30, {0, 0}, -33554432.0, 1e30},  // only 2^25 itself means none
      {0.01, 0.01, {err_bornes_loi, 0}, 1.0, 2.0},
      {-0.0035, -0.0035, {err_bornes_loi, 0}, 1.0, 2.0},
      {0.02, 0.01, {err_bornes_loi, 0}, 1.0, 2.0},
  };
  for (const auto& c : table) {
    gbd_loi loi;
    // Markers: a refused pair must leave both stored bounds untouched.
    loi.epsilon_min = 1.0;
    loi.epsilon_max = 2.0;
    gbd_loi_fixer_bornes(loi, c.min, c.max, ier);
    EXPECT_EQ(ier, c.attendu);
    EXPECT_EQ(loi.epsilon_min, c.min_stocke);
    EXPECT_EQ(loi.epsilon_max, c.max_stocke);
  }
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"GBD_LOI_Fixer_Bornes", 43040}));
}

TEST_F(gbd_loi_test, hole_types) {
  gbd_loi loi;
  for (int type : {2000, 2001, 2002, 2003}) {
    gbd_loi_fixer_type_trou(loi, type, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_EQ(loi.type_trou, type);
  }
  // The loop above ended on 2003, so that value must survive both refusals.
  for (int type : {1999, 2004}) {
    gbd_loi_fixer_type_trou(loi, type, ier);
    EXPECT_EQ(ier, (zn8_statut{err_type_trou, type}));
    EXPECT_EQ(loi.type_trou, 2003);
  }
}

TEST_F(gbd_loi_test, gross_law_is_stress_equal_to_strain) {
  const gbd_loi& loi = gbd_loi_meca();
  EXPECT_EQ(loi.num_materiau, zn8_par_sans_numero);
  EXPECT_EQ(loi.epsilons, std::vector<double>{0.0});
  EXPECT_EQ(gbd_loi_degre(loi), 1);
  EXPECT_EQ(loi.coeffs(0, 0), 0.0);
  EXPECT_EQ(loi.coeffs(1, 0), 1.0);
  EXPECT_EQ(loi.type_trou, zn8_par_encombrement);
  EXPECT_EQ(loi.epsilon_max, zn8_par_sans_limite);
}

TEST_F(gbd_loi_test, registry_orders_by_limit_state_then_material) {
  for (auto [mat, el] : {std::pair{1, 5}, {9, 4}, {2, 4}}) {
    gbd_loi loi;
    gbd_loi_creer(mat, el, std::vector<double>{0.0}, zn8_coeffs(1, 1), loi, ier);
    gbd_loi_lst_ajouter(loi, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
  }
  std::vector<std::pair<int, int>> ordre;
  for (const auto& [cle, loi] : zn8_noyau().glob_lst_lois)
    ordre.emplace_back(loi.num_materiau, loi.num_etat_lim);
  EXPECT_EQ(ordre, (std::vector<std::pair<int, int>>{{2, 4}, {9, 4}, {1, 5}}));

  // Two rows make this law degree 1 while the stored one has degree 0, so the degree shows which
  // one the registry kept.
  gbd_loi double_;
  gbd_loi_creer(9, 4, std::vector<double>{0.0}, zn8_coeffs(2, 1), double_, ier);
  gbd_loi_lst_ajouter(double_, ier);
  EXPECT_EQ(ier, (zn8_statut{err_loi_existe, 9}));
  EXPECT_EQ(gbd_loi_degre(*gbd_loi_lst_chercher(9, 4, ier)), 0);

  zn8_err_effacer();
  // Deletion searches first, hence two entries for one absent key.
  gbd_loi_lst_supprimer(9, 5, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 9}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_LOI_LST_Chercher", 43060}, {"GBD_LOI_LST_Supprimer", 43060}}));
  gbd_loi_lst_supprimer(9, 4, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(gbd_loi_lst_nbre(), 2);
}

TEST_F(gbd_loi_test, overwriting_when_allowed_replaces_the_law) {
  zn8_par().zn8_par_ecraser_permis = true;
  for (int puissances : {1, 3}) {
    gbd_loi loi;
    gbd_loi_creer(1, 1, std::vector<double>{0.0}, zn8_coeffs(puissances, 1), loi, ier);
    gbd_loi_lst_ajouter(loi, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
  }
  EXPECT_EQ(gbd_loi_degre(*gbd_loi_lst_chercher(1, 1, ier)), 2);
}

}  // namespace
