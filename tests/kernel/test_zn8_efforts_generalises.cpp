#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "base/arret.h"
#include "fluage_test.h"
#include "integration_test.h"
#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_rdm.h"
#include "lois_test.h"
#include "section_test.h"
#include "support/arret.h"

namespace {

using plan = std::array<double, 3>;

// Concrete with a tension branch: 0 below -0.0001, 30000 e down to it, the parabola of 30 MPa
// at 0.002, then 30; upper bound 0.0035.
gbd_loi loi_beton() {
  return loi_par_morceaux({-1.0, -0.0001, 0.0, 0.002},
                          {{0, 0, 0}, {0, 30000, 0}, {0, 30000, -7.5e6}, {30, 0, 0}});
}

class efforts_generalises_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    loi(1, loi_beton(), zn8_par_encombrement, std::nullopt, 0.0035);
  }
  /// Sets the creep flag and coefficient of a zone.
  void fluante(int num_zone, double c) {
    zn8_fixer_fluante(sect, num_zone, true, ier);
    zn8_fixer_c_fluage(sect, num_zone, c, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  void construire(int num_etat_lim = etat) {
    eff_g_section_calcul(section(), num_etat_lim, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  static const zone_loc_g_type& entree(int num_zone) {
    for (int r = 1; r <= eff_g_nbre_zones(); ++r)
      if (eff_g_zone_loc(r).num_zone == num_zone) return eff_g_zone_loc(r);
    throw std::out_of_range("zone");
  }
  /// Efforts and packed matrix of a zone's own geometry at the last step of `historique`.
  integrales_test integrer(int num_zone, const std::vector<plan>& historique, zn8_statut& statut,
                           bool matiere = true) {
    const zone_loc_g_type& z = entree(num_zone);
    const eff_g_integration integ = loc_g_prepare_global_mere(z, historique.back(), historique);
    std::array<double, 3> eff{};
    zn8_mat_packee mat{};
    statut = {0, 0};
    loc_g_efforts(integ, z, eff, &mat, matiere, statut);
    return {eff[0], eff[1], eff[2], mat[0], mat[1], mat[2], mat[3], mat[4], mat[5]};
  }
  /// The same without creep, by the independent slicing integration.
  static integrales_test sans_fluage(const gbd_loi& l, const points_yz& pts, const plan& d) {
    return integration_test::polygone(l, pts, d);
  }
};

void comparer(const integrales_test& calcule, const integrales_test& attendu, double f, double k,
              double longueur, const char* contexte) {
  const std::array<double, 9> echelles{f,
                                       f * longueur,
                                       f * longueur,
                                       k,
                                       k * longueur,
                                       k * longueur * longueur,
                                       k * longueur,
                                       k * longueur * longueur,
                                       k * longueur * longueur};
  for (int i = 0; i < 9; ++i)
    EXPECT_NEAR(calcule[i], attendu[i], 1e-6 * echelles[i]) << contexte << " " << i;
}

TEST_F(efforts_generalises_test, table_of_the_creep_engine) {
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 0.3, 0.5));
  fluante(1, 5e-5);
  loi(2, gbd_loi_meca(), zn8_par_brut);
  zone(2, zn8_par_profil, 2, {{0.05, 0.05}, {0.25, 0.05}}, 1);
  zn8_fixer_param_zone(sect, 2, 0.01, 0.02, ier);
  zone(3, zn8_par_semis, 1, {{0.1, 0.1}}, 1, false);
  fluante(3, 1e-5);
  zn8_fixer_modif_lois_zone(sect, 1, 1.0, 0.001, 0.0, 0.0, 0.0, 0.0002, ier);
  construire();
  const zone_loc_g_type& contour = entree(1);
  EXPECT_TRUE(contour.fluante);
  EXPECT_EQ(contour.c_fluage, 5e-5);
  EXPECT_EQ(gbd_loi_degre(contour.loi_aff_par_mor), 1);
  EXPECT_EQ(contour.loi_aff_par_mor.num_etat_lim, -1);
  // The approximation is that of the registry law; the law itself is modified (its starts
  // shifted by -epsilon_a).
  EXPECT_EQ(contour.loi_aff_par_mor.epsilons[1], -0.0001);
  EXPECT_DOUBLE_EQ(contour.loi.epsilons[1], -0.0011);
  EXPECT_EQ(contour.epsilon_z, 0.0002);
  EXPECT_EQ(contour.tab_rangs_filles, (std::vector<int>{2, 3}));
  // A profile of gross hole type neither brings nor removes matter.
  const zone_loc_g_type& profil = entree(2);
  EXPECT_EQ(profil.p_matiere, 0.01);
  EXPECT_EQ(profil.p_encombrement, 0.0);
  EXPECT_EQ(profil.c_remplissage, 0.0);
  EXPECT_EQ(profil.rang_zone_mere, 1);
  // An inactive creeping zone keeps its creep data, and no law.
  EXPECT_FALSE(entree(3).active_non_vide);
  EXPECT_EQ(entree(3).c_fluage, 1e-5);
  EXPECT_TRUE(entree(3).loi.epsilons.empty());

  // At the gross limit state nothing creeps: the gross law and no approximation.
  construire(zn8_par_etat_lim_brut);
  EXPECT_TRUE(entree(1).loi_aff_par_mor.epsilons.empty());
  EXPECT_EQ(entree(1).loi.epsilons, gbd_loi_meca().epsilons);
  const std::vector<plan> h{{0.001, 0, 0}, {0.002, 0, 0}};
  const integrales_test r = integrer(1, h, ier);
  EXPECT_NEAR(r[0], 0.002 * 0.15, 1e-15);  // stress = strain under the last plane, no creep

  // A build failure is recorded by its pass and the build.
  zn8_err_effacer();
  eff_g_section_calcul(section(), 99, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_LST_Chercher", err_non_loi},
                                              {"LOC_G_Zone_Calcul", err_non_loi},
                                              {"EFF_G_Section_Calcul", err_non_loi}}));
  eff_g_vider();
  EXPECT_EQ(eff_g_nbre_zones(), 0);
}

TEST_F(efforts_generalises_test, strain_bound_test_and_history_of_a_final_deformation) {
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 0.2, 0.4));
  fluante(1, 5e-5);
  const plan imposee{0.0005, 0.001, 0.0};
  zn8_fixer_deform_zone(sect, 1, false, zn8_par_def_finale, imposee, ier);
  construire();
  zone_loc_g_type& z = eff_g_zone_loc(1);
  const std::vector<plan> h{{0.001, 0, 0}, {0.003, 0.01, 0}, {-0.002, 0, 0.05}};
  const eff_g_integration integ = loc_g_prepare_global_mere(z, h.back(), h);
  EXPECT_TRUE(integ.calcul_fluage);
  EXPECT_EQ(integ.nb_deform_zone, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(integ.tab_deform_zone[k], imposee);
  EXPECT_EQ(integ.courant.deform_zone, imposee);

  // The bounds: upper 0.0035, shifted by epsilon_z; none gives false.
  EXPECT_FALSE(loc_est_plastifiee(z, {0.0030, 0.0, 0.0}));
  EXPECT_TRUE(loc_est_plastifiee(z, {0.0030, 0.002, 0.0}));  // 0.0038 at z = 0.4
  z.epsilon_z = 0.0006;
  EXPECT_TRUE(loc_est_plastifiee(z, {0.0030, 0.0, 0.0}));
  z.loi.epsilon_max = zn8_par_sans_limite;
  EXPECT_FALSE(loc_est_plastifiee(z, {1.0, 1.0, 1.0}));
  z.loi.epsilon_min = -0.001;
  EXPECT_TRUE(loc_est_plastifiee(z, {0.0, 0.0, 0.0085}));  // -0.0017 at y = 0.2, below -0.0016
  EXPECT_FALSE(loc_est_plastifiee(z, {0.0, 0.0, 0.0079}));
}

TEST_F(efforts_generalises_test, without_creep_or_with_one_step) {
  const points_yz r = rectangle(-0.1, -0.2, 0.2, 0.3);
  zone(1, zn8_par_contour, 1, r);
  zone(2, zn8_par_contour, 1, r);
  zone(3, zn8_par_contour, 1, r);
  fluante(2, 0.0);
  fluante(3, 5e-5);
  construire();
  const plan d{0.001, 0.004, -0.002};
  const integrales_test attendu = sans_fluage(loi_beton(), r, d);
  const std::vector<std::vector<plan>> historiques{{d}, {{0.002, 0, 0}, {0.0, 0.001, 0}, d}};
  for (int num : {1, 2, 3})
    for (const auto& h : historiques) {
      if (num == 3 && h.size() > 1) continue;  // creep changes that one
      comparer(integrer(num, h, ier), attendu, 30 * 0.15, 30000 * 0.15, 0.5, "sans fluage");
    }
}

TEST_F(efforts_generalises_test, two_steps_in_one_interval_of_the_approximation) {
  // Step 1 strains inside the chord (a0, a1) of the parabola that holds 0.0005: the creep
  // plane is c (a0 + a1 e1, a1 ry1, a1 rz1).
  const points_yz r = rectangle(0, 0, 0.2, 0.1);
  zone(1, zn8_par_contour, 1, r);
  const double c = 4e-5;
  fluante(1, c);
  construire();
  const gbd_loi& approx = entree(1).loi_aff_par_mor;
  const int k0 = fluage_test::intervalle(approx, 0.0005);
  const double bas = approx.epsilons[k0], w = approx.epsilons[k0 + 1] - bas;
  const plan d1{bas + 0.1 * w, 0.3 * w / 0.1, -0.3 * w / 0.2},
      d2{0.0015, 0.003, 0.001};  // bas + 0.1 w to 0.7 w
  const double a0 = approx.coeffs(0, k0), a1 = approx.coeffs(1, k0);
  const plan finale{d2[0] - c * (a0 + a1 * d1[0]), d2[1] - c * a1 * d1[1], d2[2] - c * a1 * d1[2]};
  comparer(integrer(1, {d1, d2}, ier), sans_fluage(loi_beton(), r, finale), 30 * 0.02, 30000 * 0.02, 0.2,
           "deux etapes");
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

TEST_F(efforts_generalises_test, creep_strain_of_step_four_at_a_point) {
  // One point of a linear law with a plateau, four steps: s_j read on the law (its own
  // approximation), the creep strain of step 4 c (s1/4 + s2/4 + s3/2).
  loi(2, loi_acier_palier(200000.0, 400.0));
  zone(1, zn8_par_semis, 2, {{0.1, 0.2}});
  zn8_fixer_param_zone(sect, 1, 1e-4, std::nullopt, ier);
  const double c = 2e-6;
  fluante(1, c);
  construire();
  const gbd_loi l = loi_acier_palier(200000.0, 400.0);
  const std::vector<plan> h{{0.001, 0, 0}, {0.0025, 0, 0}, {0.0005, 0, 0}, {0.0015, 0.001, 0}};
  const auto sigma = [&](double e) { return integration_test::evaluer(l, e)[0]; };
  const double s1 = sigma(0.001);
  const double s2 = sigma(0.0025 - c * s1);
  const double s3 = sigma(0.0005 - c * (s1 / 2 + s2 / 2));
  const double e4 = 0.0015 + 0.001 * 0.2 - c * (s1 / 4 + s2 / 4 + s3 / 2);
  const integrales_test r = integrer(1, h, ier);
  EXPECT_NEAR(r[0], 1e-4 * sigma(e4), 1e-12);
  EXPECT_NEAR(r[1], 1e-4 * sigma(e4) * 0.2, 1e-12);
  EXPECT_NEAR(r[3], 1e-4 * integration_test::evaluer(l, e4)[1], 1e-9);
}

TEST_F(efforts_generalises_test, cutting_outlines_profiles_and_sets_of_points) {
  const std::vector<double> b{-1.0, 0.0, 0.001, 0.002};
  // A rectangle whose strain runs from -0.0005 to 0.0005 along y: two quadrilaterals sharing
  // the cut points on y = 0.
  const points_yz r = rectangle(-0.5, 0.0, 0.5, 1.0);
  const plan m{0.0, 0.0, -0.001};
  const auto parties = loc_partition_contour_expression_fluage(r, m, b);
  ASSERT_EQ(parties.size(), 2u);
  EXPECT_EQ(parties[0].intervalle_epsilon, 0);
  EXPECT_EQ(parties[1].intervalle_epsilon, 1);
  const auto aire = [](const points_yz& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      a += p[i][0] * p[(i + 1) % p.size()][1] - p[(i + 1) % p.size()][0] * p[i][1];
    return a / 2;
  };
  EXPECT_EQ(parties[0].pt_yz_points, (points_yz{{-0.5, 0.0}, {0.0, 0.0}, {0.0, 1.0}, {-0.5, 1.0}}));
  EXPECT_EQ(parties[1].pt_yz_points, (points_yz{{0.0, 0.0}, {0.5, 0.0}, {0.5, 1.0}, {0.0, 1.0}}));
  EXPECT_DOUBLE_EQ(aire(parties[0].pt_yz_points) + aire(parties[1].pt_yz_points), aire(r));

  // A profile crossing no breakpoint: one part with both points; crossing two: three pieces.
  const points_yz segment{{0.0, 0.0}, {0.2, 0.0}};
  const auto une = loc_partition_profil_expression_fluage(segment, {0.0005, 0, -0.001}, b);
  ASSERT_EQ(une.size(), 1u);
  EXPECT_EQ(une[0].pt_yz_points, segment);
  EXPECT_EQ(une[0].intervalle_epsilon, 1);
  // From -0.0005 to 0.0025 along the first segment, constant along the second: four pieces.
  const points_yz long_segment{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}};
  const auto quatre = loc_partition_profil_expression_fluage(long_segment, {-0.0005, 0, -0.003}, b);
  ASSERT_EQ(quatre.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(quatre[k].intervalle_epsilon, k);
  EXPECT_NEAR(quatre[0].pt_yz_points[1][0], 1.0 / 6, 1e-15);
  EXPECT_EQ(quatre[1].pt_yz_points.front(), quatre[0].pt_yz_points.back());
  EXPECT_NEAR(quatre[2].pt_yz_points.back()[0], 5.0 / 6, 1e-15);
  EXPECT_EQ(quatre[3].pt_yz_points.size(), 3u);  // from the last cut to the end, the corner included

  // A set of points in intervals 2 and 4 (from 1): three parts, the middle one empty; a point
  // on a breakpoint goes to the lower interval only.
  const points_yz semis{{0.0, 0.0005}, {0.0, 0.003}, {0.0, 0.001}};
  const auto p = loc_partition_semis_expression_fluage(semis, {0.0, 1.0, 0.0}, b);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].intervalle_epsilon, 1);
  EXPECT_EQ(p[0].pt_yz_points, (points_yz{{0.0, 0.0005}, {0.0, 0.001}}));
  EXPECT_TRUE(p[1].pt_yz_points.empty());
  EXPECT_EQ(p[2].pt_yz_points, (points_yz{{0.0, 0.003}}));
}

TEST_F(efforts_generalises_test, a_weight_of_zero_gives_nothing) {
  zone(1, zn8_par_semis, 1, {{0.0, 0.0}, {0.1, 0.0}});
  zone(2, zn8_par_profil, 1, {{0.0, 0.0}, {0.1, 0.0}});
  for (int num : {1, 2}) {
    zn8_fixer_param_zone(sect, num, 0.0, 0.01, ier);
    fluante(num, 5e-5);
  }
  construire();
  for (int num : {1, 2}) {
    const std::vector<plan> h{{0.01, 0, 0}, {0.01, 0, 0}};  // far beyond the upper bound
    EXPECT_EQ(integrer(num, h, ier), integrales_test{});
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_NE(integrer(num, h, ier, false), integrales_test{});  // the encumbrance weighs
    EXPECT_EQ(ier, (zn8_statut{err_epsilon_lim, num}));
  }
}

TEST_F(efforts_generalises_test, against_a_fibre_integration_over_random_histories) {
  std::mt19937 alea(45046);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double c = 3e-5;
  loi(3, loi_par_morceaux({-1.0, 0.0, 0.002}, {{0, 30000, 0}, {0, 30000, -7.5e6}, {30, 0, 0}}),
      zn8_par_encombrement, std::nullopt, 0.0035);
  int num = 0;
  for (int essai = 0; essai < 11; ++essai) {
    // A convex (an ellipse) or concave (a star) outline, a polyline and points around it.
    const int n = 5 + static_cast<int>(u(alea) * 8);
    const bool concave = essai % 2 == 1;
    const double yc = u(alea) * 0.2 - 0.1, zc = u(alea) * 0.2 - 0.1, a = 0.2 + 0.2 * u(alea),
                 bz = 0.2 + 0.2 * u(alea);
    points_yz contour, profil, semis;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * std::numbers::pi * i / n, r = concave ? 0.4 + 0.6 * u(alea) : 1.0;
      contour.push_back({yc + r * a * std::cos(t), zc + r * bz * std::sin(t)});
    }
    for (int i = 0; i < 6; ++i)
      profil.push_back({yc + a * (2 * u(alea) - 1), zc + bz * (2 * u(alea) - 1)});
    for (int i = 0; i < 15; ++i)
      semis.push_back({yc + a * (2 * u(alea) - 1), zc + bz * (2 * u(alea) - 1)});
    // A law of continuous modulus: the reference's quadrature across the lines is exact to
    // high order only where the integrand has no jump.
    const int materiau = 3;
    zone(++num, zn8_par_contour, materiau, contour);
    fluante(num, c);
    zone(++num, zn8_par_profil, materiau, profil);
    zn8_fixer_param_zone(sect, num, 0.01, std::nullopt, ier);
    fluante(num, c);
    zone(++num, zn8_par_semis, materiau, semis);
    zn8_fixer_param_zone(sect, num, 1e-4, std::nullopt, ier);
    fluante(num, c);
    construire();

    const int nb = 1 + essai % 11;
    std::vector<plan> h;
    for (int k = 0; k < nb; ++k)
      h.push_back({0.0003 + 0.0012 * u(alea), 0.008 * (2 * u(alea) - 1), 0.008 * (2 * u(alea) - 1)});
    const auto& z_contour = entree(num - 2);
    const fluage_test::modele m{&z_contour.loi, &z_contour.loi_aff_par_mor, c, h};
    const std::string contexte =
        "essai " + std::to_string(essai) + ", " + std::to_string(nb) + " etapes";
    comparer(integrer(num - 2, h, ier), fluage_test::polygone(m, contour), 30 * 0.3, 30000 * 0.3, 0.4,
             (contexte + ", contour").c_str());
    comparer(integrer(num - 1, h, ier), fluage_test::profil(m, profil, 0.01), 30 * 0.01, 30000 * 0.01,
             0.4, (contexte + ", profil").c_str());
    comparer(integrer(num, h, ier), fluage_test::semis(m, semis, 1e-4), 30 * 1e-4, 30000 * 1e-4, 0.4,
             (contexte + ", semis").c_str());
    for (int z = num - 2; z <= num; ++z) zn8_supprimer_zone(sect, z, ier);
  }
}

}  // namespace

namespace {

TEST_F(efforts_generalises_test, degenerate_zones_and_a_history_too_long) {
  // An outline of two points and a profile of one carry no matter: zeros, whatever the history.
  zone(1, zn8_par_contour, 1, {{0.0, 0.0}, {0.1, 0.1}});
  zone(2, zn8_par_profil, 1, {{0.0, 0.0}});
  zn8_fixer_param_zone(sect, 2, 0.01, std::nullopt, ier);
  for (int num : {1, 2}) fluante(num, 5e-5);
  construire();
  const std::vector<plan> h{{0.001, 0, 0}, {0.002, 0.01, 0}, {0.001, 0, 0.01}};
  for (int num : {1, 2}) EXPECT_EQ(integrer(num, h, ier), integrales_test{});
  // More than 11 steps is a fault of the caller: the run stops rather than read past the table.
  const std::vector<plan> trop(12, plan{0.001, 0, 0});
  EXPECT_THROW(loc_g_prepare_global_mere(entree(1), trop.back(), trop), arret_fatal);
}

// The creep table knows what it was built for, as the ordinary one does: read for another
// section or limit state, or when none is built, it stops the run instead of integrating
// the wrong section.
TEST_F(efforts_generalises_test, a_creep_table_read_for_another_calculation_stops_the_run) {
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 0.2, 0.4));
  fluante(1, 5e-5);
  const plan d{0.001, 0, 0};
  const std::vector<plan> h{d};
  std::array<double, 3> eff{};
  const eff_cle_table autre_etat{sect, etat + 1}, autre_section{sect + 1, etat};
  struct cas {
    const char* nom;
    std::function<void()> lire;
  };
  const std::vector<cas> lecteurs = {
      {"EFF_G_Efforts_Section",
       [&] {
         zn8_statut s{};
         eff_g_efforts_section(autre_etat, d, h, eff, nullptr, s);
       }},
      {"EFF_G_Mat_Zone", [&] { eff_g_mat_zone(autre_etat, 1); }},
      {"EFF_G_Mat_Acier", [&] { eff_g_mat_acier(autre_etat, 1, d); }},
      {"EFF_G_Surface_Rang_Zone", [&] { eff_g_surface_rang_zone(autre_section, 1); }},
      // The solves read the table at their first iteration.
      {"EFF_G_Efforts_Section",
       [&] {
         std::vector<plan> historique(1);
         plan deform{};
         zn8_statut s{};
         eff_g_solliciter_section(autre_section, zn8_par_avec_bornes, {1, 0, 0}, deform, historique, s);
       }},
      {"EFF_G_Efforts_Section",
       [&] {
         plan deform{};
         std::array<plan, 10> tab{};
         int nb = 0;
         zn8_statut s{};
         eff_solliciter_permanent_section(autre_etat, zn8_par_avec_bornes, {1, 0, 0}, deform, tab, nb,
                                          s);
       }},
      {"EFF_G_Efforts_Section",
       [&] {
         plan deform{};
         zn8_statut s{};
         eff_solliciter_final_section(autre_etat, zn8_par_avec_bornes, {}, 0, {1, 0, 0}, deform, s);
       }},
  };
  for (const cas& c : lecteurs) {
    construire();
    attendre_table_refusee(c.nom, c.lire);
  }

  // Read for what it was built for, the check lets it through: one step, no creep, the
  // parabola at 0.001 (30000 x 0.001 - 7.5e6 x 0.001^2 = 22.5 MPa) over 0.08 m2.
  construire();
  zn8_statut s{};
  eff_g_efforts_section({sect, etat}, d, h, eff, nullptr, s);
  EXPECT_NEAR(eff[0], 1.8, 1e-12);

  // No table: emptied, or its build failed (a limit state without law).
  eff_g_vider();
  testing::internal::CaptureStderr();
  EXPECT_EQ(statut_arret([&] {
              eff_g_efforts_section({sect, etat}, d, h, eff, nullptr, s);
            }),
            statut_erreur);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "STOP Erreur fatale EFF_G_Efforts_Section : aucune table des zones lue pour la section 1 "
            "(etat limite 10).\n");
  construire();
  eff_g_section_calcul(section(), 99, ier);
  ASSERT_NE(ier[0], 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(statut_arret([&] {
              eff_g_efforts_section({sect, 99}, d, h, eff, nullptr, s);
            }),
            statut_erreur);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("aucune table des zones"), std::string::npos);
}

}  // namespace
