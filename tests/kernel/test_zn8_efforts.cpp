#include "kernel/zn8_efforts.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "integration_test.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_rdm.h"
#include "lois_test.h"
#include "section_test.h"
#include "support/arret.h"

namespace {

constexpr int sans_mat = zn8_par_sans_materiau;

class efforts_test : public section_test {
 protected:
  /// Builds the table for `num_etat_lim` and expects success.
  void construire(int num_etat_lim = etat) {
    eff_section_calcul(section(), num_etat_lim, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    cle = {sect, num_etat_lim};
  }
  static const zone_loc_type& entree(int num_zone) {
    for (int r = 1; r <= eff_nbre_zones(); ++r)
      if (eff_zone_loc(r).num_zone == num_zone) return eff_zone_loc(r);
    throw std::out_of_range("zone");
  }
  std::array<double, 3> efforts(const std::array<double, 3>& d) const {
    std::array<double, 3> e{};
    eff_efforts_section(cle, d, e, nullptr, nullptr);
    return e;
  }

  eff_cle_table cle{sect, etat};  // what the last table was built for
};

void attendre_proches(std::span<const double> calcule, std::span<const double> attendu, double tolerance,
                      const std::string& message = "") {
  double echelle = 0.0;
  for (double a : attendu) echelle = std::max(echelle, std::abs(a));
  for (std::size_t i = 0; i < attendu.size(); ++i)
    EXPECT_NEAR(calcule[i], attendu[i], tolerance * echelle) << message << " composante " << i;
}

// ---- Local zone table ----

TEST_F(efforts_test, section_without_zones_gives_an_empty_table) {
  construire();
  EXPECT_EQ(eff_nbre_zones(), 0);
  EXPECT_EQ(efforts({1e-3, 1e-3, 1e-3}), (std::array<double, 3>{0, 0, 0}));
}

// Matter, encumbrance and fill parameters by material, limit state, zone type and hole type:
// a daughter zone of matter 3e-4, encumbrance 5e-4 and fill 0.7 in an outline of material 1.
TEST_F(efforts_test, parameters_by_zone_type_and_hole_type) {
  constexpr double pm = 3e-4, pe = 5e-4, c = 0.7;
  struct cas {
    int type;
    bool materiau, brut;
    int type_trou;
    bool mere_avec_materiau;
    double p_matiere, p_encombrement, c_remplissage;
  };
  const cas table[] = {
      {zn8_par_contour, false, false, 2000, true, 0, 0, 1},
      {zn8_par_trame, false, false, 2000, true, 0, 0, 1},
      {zn8_par_profil, false, false, 2000, true, 0, 0, 1},
      {zn8_par_semis, false, false, 2000, true, 0, pe, 1},
      {zn8_par_semis, false, true, 2000, true, 0, 0, 1},
      {zn8_par_contour, true, true, 2000, true, 0, 0, 1},
      {zn8_par_trame, true, true, 2000, true, 0, 0, 0},
      {zn8_par_trame, true, true, 2000, false, 0, 0, c},
      {zn8_par_profil, true, true, 2002, true, pm, pm, c},
      {zn8_par_semis, true, true, 2000, true, pm, 0, 0},
      {zn8_par_contour, true, false, 2003, true, 0, 0, 1},
      {zn8_par_trame, true, false, 2000, true, 0, 0, c},
      {zn8_par_trame, true, false, 2002, true, 0, 0, c},
      {zn8_par_trame, true, false, 2003, true, 0, 0, 0},
      {zn8_par_trame, true, false, 2003, false, 0, 0, c},
      {zn8_par_profil, true, false, 2000, true, pm, pe, c},
      {zn8_par_profil, true, false, 2001, true, pm, pm, c},
      {zn8_par_profil, true, false, 2002, true, pm, 0, c},
      {zn8_par_profil, true, false, 2003, true, pm, pm, c},
      {zn8_par_semis, true, false, 2000, true, pm, pe, c},
      {zn8_par_semis, true, false, 2001, true, pm, pm, c},
      {zn8_par_semis, true, false, 2002, true, pm, 0, c},
      {zn8_par_semis, true, false, 2003, true, pm, 0, 0},
  };
  int num = 100;
  for (const cas& k : table) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    loi(1, gbd_loi_meca());
    loi(2, gbd_loi_meca(), k.type_trou);
    zone(1, zn8_par_contour, k.mere_avec_materiau ? 1 : sans_mat, rectangle(0, 0, 1, 1));
    zone(++num, k.type, k.materiau ? 2 : sans_mat, {{0.1, 0.1}, {0.2, 0.1}, {0.2, 0.2}}, 1);
    if (k.type == zn8_par_profil || k.type == zn8_par_semis)
      zn8_fixer_param_zone(sect, num, pm, pe, ier);
    if (k.type != zn8_par_contour) zn8_fixer_c_remplissage(sect, num, c, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    // A grid that fills inside a grid-less outline is accepted whatever its daughters.
    eff_section_calcul(section(), k.brut ? zn8_par_etat_lim_brut : etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0})) << num;
    const zone_loc_type& z = entree(num);
    EXPECT_EQ(z.p_matiere, k.p_matiere) << num;
    EXPECT_EQ(z.p_encombrement, k.p_encombrement) << num;
    EXPECT_EQ(z.c_remplissage, k.c_remplissage) << num;
    EXPECT_EQ(z.active_non_vide, k.materiau) << num;
  }
}

TEST_F(efforts_test, table_entries_carry_the_zone_in_the_loading_frame) {
  const gbd_loi base = loi_par_morceaux({-1.0, 0.0}, {{0.0, 1.0}, {0.0, 2.0}});
  loi(1, base);
  zone(3, zn8_par_contour, 1, rectangle(1, 2, 3, 4));
  zone(1, zn8_par_semis, 1, {{1.5, 2.5}}, 3);
  zone(2, zn8_par_semis, sans_mat, {{1.5, 2.5}}, 3, false);
  zn8_fixer_repere_sollicitation(sect, 1.0, 2.0, std::numbers::pi / 2, ier);
  zn8_fixer_modif_lois_zone(sect, 3, 0.5, 1e-3, 2e-4, 3e-4, 4e-4, 5e-4, ier);
  const double d[3] = {1e-3, 2e-4, -3e-4};
  zn8_fixer_deform_zone(sect, 3, zn8_par_cumul_non, zn8_par_def_finale, d, ier);
  construire();

  ASSERT_EQ(eff_nbre_zones(), 3);
  const zone_loc_type& z = eff_zone_loc(3);
  EXPECT_EQ(z.num_zone, 3);
  // Frame of origin (1, 2) turned by 90 degrees: (y, z) becomes (z - 2, 1 - y).
  const points_yz attendus{{0, 0}, {0, -2}, {2, -2}, {2, 0}};
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_NEAR(z.yz_points[i][0], attendus[i][0], 1e-15);
    EXPECT_NEAR(z.yz_points[i][1], attendus[i][1], 1e-15);
  }
  EXPECT_EQ(z.type_deform, zn8_par_def_finale);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(z.deform_zone[i], d[i], 1e-15);
  gbd_loi modifiee = base;
  rdm_modifier_loi(section().lst_zones.at(3), modifiee);
  EXPECT_EQ(z.loi.epsilons, modifiee.epsilons);
  EXPECT_EQ(z.loi.coeffs, modifiee.coeffs);
  EXPECT_EQ(z.epsilon_a, 1e-3);
  EXPECT_EQ(z.epsilon_m, 4e-4);
  EXPECT_EQ(z.epsilon_z, 5e-4);
  // Daughters in ascending rank, whatever the order of creation, and their mother's rank.
  EXPECT_EQ(z.tab_rangs_filles, (std::vector<int>{1, 2}));
  EXPECT_EQ(eff_zone_loc(1).rang_zone_mere, 3);
  EXPECT_EQ(eff_zone_loc(2).rang_zone_mere, 3);
  EXPECT_EQ(z.rang_zone_mere, 0);

  // The gross section: every zone under stress = strain, without modification.
  construire(zn8_par_etat_lim_brut);
  EXPECT_EQ(eff_zone_loc(3).loi.coeffs, gbd_loi_meca().coeffs);
  EXPECT_EQ(eff_zone_loc(3).epsilon_a, 0.0);
}

TEST_F(efforts_test, activity_of_the_entries) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_contour, sans_mat, rectangle(0.2, 0.2, 0.4, 0.4), 1, true);
  zone(3, zn8_par_semis, 1, {{0.5, 0.5}}, 1, false);
  zn8_fixer_param_zone(sect, 3, 1e-4, 2e-4, ier);
  construire();
  EXPECT_TRUE(entree(1).active_non_vide);
  EXPECT_FALSE(entree(2).active_non_vide);  // no material: never takes part itself
  EXPECT_FALSE(entree(3).active_non_vide);
  EXPECT_EQ(entree(3).p_encombrement, 2e-4);  // an inactive zone keeps its parameters

  // An active zone under an inactive mother.
  zn8_activer_zone(sect, 3, true, zn8_par_sans_filles, ier);
  zn8_activer_zone(sect, 1, false, zn8_par_sans_filles, ier);
  eff_section_calcul(section(), etat, ier);
  EXPECT_EQ(ier, (zn8_statut{err_mere_inactive, 1}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"LOC_Zone_Calcul", 47010}, {"EFF_Section_Calcul", 47010}}));
}

TEST_F(efforts_test, store_failures_pass_through) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_contour, 7, rectangle(0, 0, 1, 1));
  zn8_err_effacer();
  eff_section_calcul(section(), etat, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 7}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_LST_Chercher", 43060},
                                              {"LOC_Zone_Calcul", 43060},
                                              {"EFF_Section_Calcul", 43060}}));

  loi(7, gbd_loi_meca());
  zn8_fixer_num_zone_mere(sect, 2, 99, ier);
  zn8_err_effacer();
  eff_section_calcul(section(), etat, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_mere, 99}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_SECT_Chercher_Zone", 45080},
                                              {"GBD_SECT_Pt_Zone_Mere", 47000},
                                              {"LOC_Zone_Calcul", 47000},
                                              {"EFF_Section_Calcul", 47000}}));
}

TEST_F(efforts_test, daughters_allowed_by_the_mother_type) {
  loi(1, gbd_loi_meca());
  struct cas {
    int type_mere;
    double c_mere;
    int type_fille;
    double c_fille;
    zn8_statut attendu;
  };
  const cas table[] = {
      {zn8_par_trame, 0.5, zn8_par_semis, 0.8, {err_type_mere, 2}},
      {zn8_par_trame, 0.0, zn8_par_semis, 0.8, {0, 0}},
      {zn8_par_trame, 0.5, zn8_par_semis, 1.0, {0, 0}},
      {zn8_par_trame, 0.5, zn8_par_profil, 0.8, {err_type_mere, 2}},
      {zn8_par_trame, 0.0, zn8_par_trame, 1.0, {err_type_mere, 2}},
      {zn8_par_trame, 0.5, zn8_par_contour, 1.0, {0, 0}},
      {zn8_par_contour, 1.0, zn8_par_trame, 0.3, {0, 0}},
      {zn8_par_semis, 1.0, zn8_par_semis, 1.0, {err_type_mere, 2}},
      {zn8_par_profil, 1.0, zn8_par_contour, 1.0, {err_type_mere, 2}},
  };
  for (const cas& k : table) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    loi(1, gbd_loi_meca());
    zone(1, k.type_mere, 1, rectangle(0, 0, 1, 1));
    zone(2, k.type_fille, 1, rectangle(0.2, 0.2, 0.3, 0.3), 1);
    if (k.type_mere != zn8_par_contour) zn8_fixer_c_remplissage(sect, 1, k.c_mere, ier);
    if (k.type_fille != zn8_par_contour) zn8_fixer_c_remplissage(sect, 2, k.c_fille, ier);
    zn8_err_effacer();
    eff_section_calcul(section(), etat, ier);
    EXPECT_EQ(ier, k.attendu) << k.type_mere << " " << k.type_fille;
    if (k.attendu[0] != 0) {
      EXPECT_EQ(enregistrement(),
                (entrees_erreur{{"LOC_Liste_Filles", 49000}, {"EFF_Section_Calcul", 49000}}));
    }
  }
}

// ---- Integration of one zone ----

TEST_F(efforts_test, unit_square_under_the_gross_law) {
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_contour, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  construire(zn8_par_etat_lim_brut);
  // Zero efforts; K11 the area, K12 and -K13 the first moments, K22, -K23 and K33 the second.
  const zn8_mat_packee attendu{1.0, 0.5, 1.0 / 3.0, -0.5, -0.25, 1.0 / 3.0};
  for (int rang : {1, 2}) {
    const double signe = rang == 1 ? 1.0 : -1.0;
    std::array<double, 3> eff{9, 9, 9};
    zn8_mat_packee mat{};
    loc_efforts(loc_prepare_global_mere(eff_zone_loc(rang), {0, 0, 0}), eff_zone_loc(rang), eff, &mat,
                true);
    EXPECT_EQ(eff, (std::array<double, 3>{0, 0, 0}));
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mat[i], signe * attendu[i], 1e-15) << rang << " " << i;
    EXPECT_DOUBLE_EQ(loc_surface_zone(eff_zone_loc(rang), true), signe);
  }
}

// Outside a solve, an outline is integrated in its own axes only under a curvature about z
// below 1e-9 / m, which weighs nothing beside ordinary strains. From there the curvature is
// taken in: the linear rectangle 0.3 x 0.5 centred at the origin carries Mz = E Iz kz,
// E Iz = 30000 x 0.5 x 0.3^3 / 12 = 33.75 MN.m2, beside N = E A e0 = 4500 e0 MN.
TEST_F(efforts_test, a_curvature_about_z_from_1e_9_is_integrated) {
  loi(1, lineaire);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  construire();
  for (const double kz : {2e-9, 5e-7, 1e-4}) {
    const std::array<double, 3> e = efforts({1e-4, 0.0, kz});
    EXPECT_NEAR(e[0], 0.45, 1e-12) << kz;
    EXPECT_NEAR(e[1], 0.0, 1e-12) << kz;
    EXPECT_NEAR(e[2], 33.75 * kz, 1e-9 * 33.75 * kz) << kz;
  }
}

TEST_F(efforts_test, scatter_and_profile_weights) {
  loi(1, loi_par_morceaux({0.0}, {{500.0}}));
  loi(2, loi_par_morceaux({0.0}, {{100.0}}));
  zone(1, zn8_par_semis, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  zn8_fixer_param_zone(sect, 1, 2e-4, std::nullopt, ier);
  zone(2, zn8_par_profil, 2, {{0, 0}, {0.6, 0.8}});
  zn8_fixer_param_zone(sect, 2, 0.01, std::nullopt, ier);
  construire();
  std::array<double, 3> eff{};
  loc_efforts_zone(eff_zone_loc(1), {0, 0, 0}, eff, nullptr, nullptr);
  EXPECT_NEAR(eff[0], 0.4, 1e-15);
  EXPECT_NEAR(eff[1], 0.2, 1e-15);   // two points at z = 1
  EXPECT_NEAR(eff[2], -0.2, 1e-15);  // two points at y = 1
  loc_efforts_zone(eff_zone_loc(2), {0, 0, 0}, eff, nullptr, nullptr);
  EXPECT_NEAR(eff[0], 1.0, 1e-15);
  EXPECT_NEAR(eff[1], 0.4, 1e-15);
  EXPECT_NEAR(eff[2], -0.3, 1e-15);
  EXPECT_NEAR(loc_surface_zone(eff_zone_loc(2), true), 0.01, 1e-17);
  EXPECT_NEAR(loc_surface_zone(eff_zone_loc(1), true), 8e-4, 1e-18);
}

// A strain plane crossing two breakpoints: the rectangle integrates as its three strips.
TEST_F(efforts_test, pieces_between_breakpoints_add_up) {
  const gbd_loi l =
      loi_par_morceaux({-1.0, 0.0, 0.002}, {{0, 1000, 0, 0}, {1, 2e4, -3e6, 4e8}, {25, 0, 1e5, 0}});
  loi(1, l);
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 0.4));
  zone(2, zn8_par_contour, 1, rectangle(0, 0, 1, 0.1));
  zone(3, zn8_par_contour, 1, rectangle(0, 0.1, 1, 0.3));
  zone(4, zn8_par_contour, 1, rectangle(0, 0.3, 1, 0.4));
  construire();
  // Strain -0.001 + 0.01 z: 0 at z = 0.1, 0.002 at z = 0.3.
  const std::array<double, 3> d{-0.001, 0.01, 0.0};
  std::array<double, 3> entier{}, bande{}, somme{};
  zn8_mat_packee m_entier{}, m_bande{}, m_somme{};
  loc_efforts_zone(eff_zone_loc(1), d, entier, &m_entier, nullptr);
  for (int rang : {2, 3, 4}) {
    loc_efforts_zone(eff_zone_loc(rang), d, bande, &m_bande, nullptr);
    for (int i = 0; i < 3; ++i) somme[i] += bande[i];
    for (int i = 0; i < 6; ++i) m_somme[i] += m_bande[i];
  }
  attendre_proches(entier, somme, 1e-13);
  attendre_proches(m_entier, m_somme, 1e-13);
}

TEST_F(efforts_test, daughters_removed_by_type_and_fill) {
  loi(1, gbd_loi_meca());
  loi(2, loi_par_morceaux({0.0}, {{0.0}}), zn8_par_encombrement);
  // Grid 1 of fill 0.5 with a hole 2: half of (grid minus hole).
  zone(1, zn8_par_trame, 1, rectangle(0, 0, 1, 1));
  zn8_fixer_c_remplissage(sect, 1, 0.5, ier);
  zone(2, zn8_par_contour, sans_mat, rectangle(0, 0, 0.5, 0.5), 1);
  // Outline 3 holding a grid 4 of fill 0, itself holding an outline 5: the grid removes only
  // its own daughter from the outline; a bar set 6 of encumbrance 0 removes nothing.
  zone(3, zn8_par_contour, 1, rectangle(2, 0, 3, 1));
  zone(4, zn8_par_trame, 1, rectangle(2, 0, 2.5, 1), 3);
  zn8_fixer_c_remplissage(sect, 4, 0.0, ier);
  zone(5, zn8_par_contour, sans_mat, rectangle(2, 0, 2.2, 0.2), 4);
  zone(6, zn8_par_semis, 2, {{2.8, 0.8}}, 3);
  zn8_fixer_param_zone(sect, 6, 1e-4, 0.0, ier);
  construire();
  std::array<double, 3> eff{};
  zn8_mat_packee mat{};
  loc_efforts_zone(entree(1), {0, 0, 0}, eff, &mat, nullptr);
  EXPECT_NEAR(mat[0], 0.5 * 0.75, 1e-15);
  loc_efforts_zone(entree(3), {0, 0, 0}, eff, &mat, nullptr);
  EXPECT_NEAR(mat[0], 1.0 - 0.04, 1e-15);
  EXPECT_NEAR(eff_surface_rang_zone(cle, 1), 0.75, 1e-15);  // fill coefficient not applied
  EXPECT_NEAR(eff_surface_rang_zone(cle, 3), 0.96, 1e-15);
}

TEST_F(efforts_test, strain_bounds_of_a_zone) {
  loi(1, gbd_loi_meca(), zn8_par_encombrement, std::nullopt, 0.0035);
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_contour, 1, rectangle(0, 0, 1, 2));
  construire();
  struct cas {
    double z_max_strain;
    zn8_statut attendu;
  };
  // Largest strain at z = 1 of zone 1 and z = 2 of zone 2; the first zone found is kept.
  for (auto k : {cas{0.0035, {0, 0}}, cas{0.0036, {err_epsilon_lim, 1}}}) {
    zn8_statut s{0, 0};
    std::array<double, 3> eff{};
    loc_efforts_zone(eff_zone_loc(1), {0, k.z_max_strain, 0}, eff, nullptr, &s);
    EXPECT_EQ(s, k.attendu);
  }
  zn8_statut s{0, 0};
  std::array<double, 3> eff{};
  eff_efforts_section(cle, {0, 0.0034 / 2, 0}, eff, nullptr, &s);
  EXPECT_EQ(s, (zn8_statut{0, 0}));
  eff_efforts_section(cle, {0, 0.0036, 0}, eff, nullptr, &s);
  EXPECT_EQ(s, (zn8_statut{err_epsilon_lim, 1}));
  eff_efforts_section(cle, {0, 0.0036 / 2, 0}, eff, nullptr, &s);
  EXPECT_EQ(s, (zn8_statut{err_epsilon_lim, 2}));
  // The bounds of a zone move with epsilon_z and epsilon_a.
  zn8_fixer_modif_lois_zone(sect, 2, 1.0, 0.0, 0.0, 0.0, 0.0, 0.001, ier);
  construire();
  eff_efforts_section(cle, {0, 0.0030 / 2, 0}, eff, nullptr, &s);
  EXPECT_EQ(s, (zn8_statut{err_epsilon_lim, 2}));
}

TEST_F(efforts_test, trace_lines_of_the_integration) {
  std::ostringstream trace;
  unite_connecter(unite_trace, trace);
  zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  zn8_par().zn8_par_trace_equilibre = true;
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_semis, 1, {{0.5, 0.5}}, 1);
  zn8_fixer_param_zone(sect, 2, 2e-4, 0.0, ier);
  zn8_fixer_c_remplissage(sect, 2, 0.5, ier);
  zone(3, zn8_par_profil, 1, {{0, 0}, {1, 0}}, 1);
  zn8_fixer_param_zone(sect, 3, 0.0, 0.0, ier);  // zero thickness: no line
  construire(zn8_par_etat_lim_brut);
  std::array<double, 3> eff{};
  zn8_mat_packee mat{};
  eff_efforts_section(cle, {0, 0, 0}, eff, &mat, nullptr);
  // Only the outline integrates: the scatter has no fill and no encumbrance in the gross
  // section, and the plate no thickness.
  EXPECT_NEAR(mat[0], 1.0, 1e-15);
  const std::string attendu =
      (ligne_libre() << "          Matrice contour  : " << mat[0] << mat[2] << mat[5]).texte() + "\n";
  EXPECT_EQ(trace.str(), attendu);
  trace.str("");
  eff_efforts_section(cle, {0, 0, 0}, eff, nullptr, nullptr);  // no matrix asked: no line
  EXPECT_EQ(trace.str(), "");
}

// ---- Section efforts and zone services ----

TEST_F(efforts_test, net_area_of_a_zone) {
  loi(1, gbd_loi_meca());
  loi(2, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(-0.2, -0.3, 0.2, 0.3));
  zone(2, zn8_par_semis, 2, {{-0.15, -0.25}, {0.15, -0.25}, {-0.15, 0.25}, {0.15, 0.25}}, 1);
  zn8_fixer_param_zone(sect, 2, 2e-4, 2e-4, ier);
  construire();
  EXPECT_NEAR(eff_surface_zone(cle, 1), 0.2392, 1e-15);
  EXPECT_NEAR(eff_surface_zone(cle, 2), 8e-4, 1e-18);
  EXPECT_EQ(eff_surface_zone(cle, 99), 0.0);
}

// The table knows what it was built for: read for another section or limit state, or
// when no table is built, it stops the run instead of integrating the wrong section.
TEST_F(efforts_test, a_table_read_for_another_calculation_stops_the_run) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  const std::array<double, 3> d{0.001, 0, 0};
  std::array<double, 3> eff{};
  struct cas {
    const char* nom;
    std::function<void()> lire;
  };
  const std::vector<cas> lecteurs = {
      {"EFF_Efforts_Section",
       [&] {
         eff_efforts_section({sect, etat + 1}, d, eff, nullptr, nullptr);
       }},
      {"EFF_Mat_Acier",
       [&] {
         eff_mat_acier({sect, etat + 1}, 1, d);
       }},
      {"EFF_Mat_Zone",
       [&] {
         eff_mat_zone({sect, etat + 1}, 1);
       }},
      {"EFF_Surface_Rang_Zone",
       [&] {
         eff_surface_rang_zone({sect, etat + 1}, 1);
       }},
      {"EFF_Surface_Rang_Zone",
       [&] {
         eff_surface_zone({sect, etat + 1}, 1);
       }},
      {"EFF_Efforts_Section",
       [&] {
         std::array<double, 3> deform{};
         zn8_statut s{};
         eff_solliciter_section({sect, etat + 1}, zn8_par_avec_bornes, {1, 0, 0}, deform, s);
       }},
      {"EFF_Efforts_Section",
       [&] {
         eff_efforts_section({sect + 1, etat}, d, eff, nullptr, nullptr);
       }},
  };
  for (const cas& c : lecteurs) {
    construire();
    attendre_table_refusee(c.nom, c.lire);
  }
  EXPECT_EQ(console.str(), "");

  // The table read for what it was built for gives the efforts: the check lets it through.
  construire();
  eff_efforts_section({sect, etat}, d, eff, nullptr, nullptr);
  EXPECT_NE(eff[0], 0.0);

  // No table: emptied, or its build failed (a zone whose material has no law).
  eff_vider();
  testing::internal::CaptureStderr();
  EXPECT_EQ(statut_arret([&] {
              eff_efforts_section({sect, etat}, d, eff, nullptr, nullptr);
            }),
            statut_erreur);
  EXPECT_EQ(
      testing::internal::GetCapturedStderr(),
      "STOP Erreur fatale EFF_Efforts_Section : aucune table des zones lue pour la section 1 (etat limite "
      "10).\n");
  zone(2, zn8_par_contour, 7, rectangle(2, 0, 3, 1));
  eff_section_calcul(section(), etat, ier);
  ASSERT_NE(ier[0], 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(statut_arret([&] {
              eff_efforts_section({sect, etat}, d, eff, nullptr, nullptr);
            }),
            statut_erreur);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("aucune table des zones"), std::string::npos);

  // In the stop-on-error mode the two lines of a kernel error come first.
  zn8_noyau().glob_lst_sections.at(sect).lst_zones.erase(2);
  construire();
  zn8_err_effacer();
  zn8_err_afficher_erreur_et_arreter();
  testing::internal::CaptureStderr();
  EXPECT_EQ(statut_arret([&] { eff_mat_zone({sect, etat + 1}, 1); }), statut_erreur);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(console.str(),
            " Erreur dans Procedure :EFF_Mat_Zone\n Erreur : " + cadrer("ERR_INTERNE", 50) + "\n");
}

TEST_F(efforts_test, inactive_or_empty_zones_give_nothing) {
  loi(1, gbd_loi_meca(), zn8_par_encombrement, -1e-9, 1e-9);
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1), zn8_par_sans_mere, false);
  zone(2, zn8_par_trame, 1, rectangle(0, 0, 1, 1));
  zn8_fixer_c_remplissage(sect, 2, 0.0, ier);
  construire();
  std::array<double, 3> eff{9, 9, 9};
  zn8_mat_packee mat{};
  zn8_statut s{9, 9};
  eff_efforts_section(cle, {0.1, 0.1, 0.1}, eff, &mat, &s);  // far outside the bounds
  EXPECT_EQ(eff, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(mat, (zn8_mat_packee{}));
  EXPECT_EQ(s, (zn8_statut{0, 0}));
  EXPECT_EQ(eff_valeur_propre_minimale_rigidite(eff_matrice_pleine(mat), 1e-5, 200, 3), 0.0);
  EXPECT_EQ(eff_mat_zone(cle, 1), (zn8_mat_packee{}));
  EXPECT_EQ(eff_surface_rang_zone(cle, 1), 0.0);
}

TEST_F(efforts_test, smallest_eigenvalue) {
  struct cas {
    std::array<double, 9> matrice;
    double attendue;
  };
  for (const cas& k : {cas{{3, 0, 0, 0, 1, 0, 0, 0, 2}, 1.0}, cas{{2, 1, 0, 1, 2, 0, 0, 0, 5}, 1.0},
                       cas{{4, 1, 1, 1, 4, 1, 1, 1, 4}, 3.0}, cas{{1, 2, 0, 2, 1, 0, 0, 0, 1}, -1.0}})
    EXPECT_NEAR(eff_valeur_propre_minimale_rigidite(k.matrice, 1e-12, 200, 3), k.attendue, 1e-9);
  const std::array<double, 9> matrice{2, 1, 0, 1, 2, 0, 0, 0, 5};
  EXPECT_EQ(eff_valeur_propre_minimale_rigidite(matrice, 1e-12, -1, 3),
            std::numeric_limits<double>::lowest());
  EXPECT_EQ(eff_matrice_pleine({1, 2, 3, 4, 5, 6}), (std::array<double, 9>{1, 2, 4, 2, 3, 5, 4, 5, 6}));
}

// Bars of area 1e-4 in concrete under a plane of strain 0.001 at the bars: the steel
// derivative is the bars' stress, less the concrete's over their encumbrance.
TEST_F(efforts_test, steel_derivative_of_a_bar_zone) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 10000.0}}));
  loi(2, loi_par_morceaux({0.0}, {{0.0, 200000.0}}));
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zone(2, zn8_par_semis, 2, {{0.5, 0.5}, {0.25, 0.5}}, 1);
  zn8_fixer_c_remplissage(sect, 2, 0.3, ier);
  const std::array<double, 3> d{0.001, 0.0, 0.0};
  struct cas {
    double encombrement, n_attendu;
  };
  for (auto k : {cas{0.0, 2 * 1e-4 * 200.0}, cas{1e-4, 2 * 1e-4 * (200.0 - 10.0)}}) {
    zn8_fixer_param_zone(sect, 2, 1e-4, k.encombrement, ier);
    construire();
    const auto eff = eff_mat_acier(cle, 2, d);
    EXPECT_NEAR(eff[0], k.n_attendu, 1e-15);
    EXPECT_NEAR(eff[1], k.n_attendu * 0.5, 1e-15);
    EXPECT_NEAR(eff[2], -k.n_attendu * 0.375, 1e-15);
    EXPECT_EQ(eff_zone_loc(2).c_remplissage, 0.3);
  }
  zn8_activer_zone(sect, 2, false, zn8_par_sans_filles, ier);
  construire();
  EXPECT_EQ(eff_mat_acier(cle, 2, d), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(eff_zone_loc(2).c_remplissage, 0.3);
}

// ---- The exact integration against an independent one ----

// A polygon of n >= 4 vertices around (yc, zc), counter-clockwise and star-shaped from
// (yc, zc) (so simple): angles spread around the turn with a jitter below half a step, radii
// drawn in [r_min, r_max] (all r_max: convex).
points_yz polygone_etoile(std::mt19937& gen, int n, double yc, double zc, double r_min, double r_max) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  points_yz p;
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * std::numbers::pi * (k + 0.45 * u(gen)) / n;
    const double r = r_min + (r_max - r_min) * u(gen);
    p.push_back({yc + r * std::cos(a), zc + r * std::sin(a)});
  }
  return p;
}

// A random piecewise cubic law on the given starts, of stresses of a few hundred. With
// `formes`, each interval's polynomial takes one of the shapes of real laws: zero (concrete
// in tension), a constant (a yield plateau), linear, quadratic or cubic.
gbd_loi loi_aleatoire(std::mt19937& gen, const std::vector<double>& debuts, bool formes = false) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<std::vector<double>> polynomes;
  for (std::size_t k = 0; k < debuts.size(); ++k) {
    std::vector<double> p{50 * u(gen), 2e4 * u(gen), 1e7 * u(gen), 1e9 * u(gen)};
    if (formes)
      for (std::size_t i = gen() % 5; i < p.size(); ++i) p[i] = 0.0;
    polynomes.push_back(p);
  }
  return loi_par_morceaux(debuts, polynomes);
}

points_yz vers_repere(const points_yz& points, double y0, double z0, double alpha) {
  const double c = std::cos(alpha), s = std::sin(alpha);
  points_yz r;
  for (const auto& [y, z] : points)
    r.push_back({c * (y - y0) + s * (z - z0), c * (z - z0) - s * (y - y0)});
  return r;
}

// Random sections (a convex or concave outline with a hole, a bar set with its own imposed deformation
// and a plate, all in the outline) in a random loading frame, under random strain planes crossing
// several breakpoints of the laws: the section's efforts and stiffness against the
// independent integration, zone by zone with the removal of the daughters from the outline.
// Every other section's laws have intervals of no stress and of constant stress, whose
// pieces add nothing to the sums, or nothing to the stiffness's.
TEST_F(efforts_test, exact_integration_matches_an_independent_one) {
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const std::vector<double> debuts{-1.0, -0.004, -0.001, 0.0, 0.0008, 0.002, 0.003};
  namespace it = integration_test;
  for (int essai = 0; essai < 120; ++essai) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    const bool formes = essai % 2 == 1;
    const gbd_loi beton = loi_aleatoire(gen, debuts, formes);
    const gbd_loi acier = loi_aleatoire(gen, {-1.0, -0.002, 0.002}, formes);
    const gbd_loi tole = loi_aleatoire(gen, {-1.0, -0.0015, 0.0, 0.0015}, formes);
    loi(1, beton);
    loi(2, acier, zn8_par_encombrement);
    loi(3, tole, zn8_par_materiau);
    const double yc = u(gen) - 0.5, zc = u(gen) - 0.5, r = 0.3 + u(gen);
    const bool convexe = essai % 3 == 0;
    const points_yz contour = polygone_etoile(gen, 5 + essai % 20, yc, zc, convexe ? r : 0.6 * r, r);
    const points_yz trou = polygone_etoile(gen, 4 + essai % 7, yc, zc, 0.1 * r, 0.3 * r);
    const points_yz barres = polygone_etoile(gen, 4 + essai % 9, yc, zc, 0.35 * r, 0.55 * r);
    points_yz plat = polygone_etoile(gen, 4 + essai % 4, yc, zc, 0.32 * r, 0.55 * r);
    plat.resize(static_cast<std::size_t>(2 + essai % 3));
    zone(1, zn8_par_contour, 1, contour);
    zone(2, zn8_par_contour, sans_mat, trou, 1);
    zone(3, zn8_par_semis, 2, barres, 1);
    zn8_fixer_param_zone(sect, 3, 3e-4, 5e-4, ier);
    zone(4, zn8_par_profil, 3, plat, 1);
    zn8_fixer_param_zone(sect, 4, 0.01, std::nullopt, ier);
    const double y0 = u(gen) - 0.5, z0 = u(gen) - 0.5, alpha = 2.0 * std::numbers::pi * u(gen);
    zn8_fixer_repere_sollicitation(sect, y0, z0, alpha, ier);
    const std::array<double, 3> impose{2e-4 * u(gen), 1e-3 * (u(gen) - 0.5), 1e-3 * (u(gen) - 0.5)};
    zn8_fixer_deform_zone(sect, 3, zn8_par_cumul_non, zn8_par_def_initiale, impose, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    construire();

    // Strains from about -0.009 to 0.004 across the outline, in a random direction (or along
    // an axis of the frame, or a plane of constant strain).
    const double theta = 2.0 * std::numbers::pi * u(gen), g = 0.013 / (2.0 * r);
    double ky = g * std::sin(theta), kz = -g * std::cos(theta);
    if (essai % 10 == 1) kz = 0.0;
    if (essai % 10 == 2) ky = 0.0;
    if (essai % 10 == 3) ky = kz = 0.0;
    const auto centre = vers_repere({{yc, zc}}, y0, z0, alpha)[0];
    const double e0 = -0.0025 + 0.001 * u(gen) - ky * centre[1] + kz * centre[0];
    const plan_test d{e0, ky, kz};
    const plan_test d_barres{e0 + impose[0], ky + impose[1], kz + impose[2]};

    const auto p_contour = it::polygone(beton, vers_repere(contour, y0, z0, alpha), d);
    const auto p_trou = it::polygone(beton, vers_repere(trou, y0, z0, alpha), d);
    const auto p_barres_beton = it::semis(beton, vers_repere(barres, y0, z0, alpha), 5e-4, d);
    const auto p_barres = it::semis(acier, vers_repere(barres, y0, z0, alpha), 3e-4, d_barres);
    const auto p_plat_beton = it::profil(beton, vers_repere(plat, y0, z0, alpha), 0.01, d);
    const auto p_plat = it::profil(tole, vers_repere(plat, y0, z0, alpha), 0.01, d);
    integrales_test attendu{};
    for (int i = 0; i < 9; ++i)
      attendu[i] =
          p_contour[i] - p_trou[i] - p_barres_beton[i] + p_barres[i] - p_plat_beton[i] + p_plat[i];

    std::array<double, 3> eff{};
    zn8_mat_packee mat{};
    eff_efforts_section(cle, d, eff, &mat, nullptr);
    const std::string message = "essai " + std::to_string(essai);
    attendre_proches(eff, std::span<const double>(attendu).first(3), 1e-9, message);
    attendre_proches(mat, std::span<const double>(attendu).last(6), 1e-9, message);
  }
}

}  // namespace
