/*
 * Checks the mechanics built on the laws: finding the interval of a strain, reading stress and
 * modulus, inverting a law, rewriting it for a zone, then combining strains and stresses at a
 * point. The routines are called directly on laws and zones built in memory, without registering
 * them. Expected values are worked out by hand or, for the rewritten laws, from the definition
 * applied to the untouched law. Error statuses and the messages recorded for them are tested
 * together.
 */
#include "kernel/zn8_rdm.h"

#include <cmath>
#include <vector>

#include "lois_test.h"
#include "noyau_test.h"

namespace {

using rdm_test = noyau_test;

TEST_F(rdm_test, interval_search) {
  // An interval includes its start, so 0.002 belongs to the last one and -1e-9 still to the first.
  // Strains below the first start also fall in interval 0, which leaves no strain without a law.
  const std::vector<double> debuts{-1, 0, 0.002};
  struct cas {
    double epsilon;
    int intervalle;
  };
  for (auto c :
       {cas{-5, 0}, cas{-1, 0}, cas{-1e-9, 0}, cas{0, 1}, cas{0.0019, 1}, cas{0.002, 2}, cas{1, 2}})
    EXPECT_EQ(loc_intervalle(debuts, c.epsilon), c.intervalle) << c.epsilon;
  EXPECT_EQ(loc_intervalle(std::vector<double>{3.0}, -100.0), 0);
  EXPECT_EQ(loc_intervalle(std::vector<double>{3.0}, 100.0), 0);
}

TEST_F(rdm_test, stress_and_modulus) {
  EXPECT_EQ(rdm_contrainte_materiau(loi_par_morceaux({0}, {{1, 2, 0, 0}}), 3.0), 7.0);
  // On the parabola the stress at 0.0015 is 30 - 11.25 = 18.75, while the modulus stays at the
  // linear coefficient 20000 over the whole interval and drops to 0 on the plateau.
  const gbd_loi pr = loi_parabole_rectangle(20.0, 0.002);
  struct cas {
    double epsilon, sigma, module;
  };
  for (auto c : {cas{-0.001, 0, 0}, cas{0.001, 15, 20000}, cas{0.0015, 18.75, 20000}, cas{0.002, 20, 0},
                 cas{0.005, 20, 0}}) {
    EXPECT_NEAR(rdm_contrainte_materiau(pr, c.epsilon), c.sigma, 1e-12) << c.epsilon;
    EXPECT_NEAR(rdm_young_materiau(pr, c.epsilon), c.module, 1e-9) << c.epsilon;
  }
  // A constant law has no linear coefficient to read, and its modulus is 0.
  EXPECT_EQ(rdm_young_materiau(loi_par_morceaux({0}, {{5}}), 1.0), 0.0);
}

TEST_F(rdm_test, inverse_law) {
  const gbd_loi acier = loi_acier_palier(200000.0, 434.78);
  const gbd_loi pr = loi_parabole_rectangle(20.0, 0.002);
  struct cas {
    // A reference member is enough: brace initialization keeps the temporary law of the last row
    // alive as long as the table.
    const gbd_loi& loi;
    double sigma, epsilon;
  };
  // Where a whole range of strains gives the stress, the expected answer is the one nearest zero:
  // the start of a plateau, or 0 itself for the zero-stress branch and the constant law.
  const cas table[] = {
      {acier, -200.0, -0.001},               // elastic strain, not a point of a later branch
      {acier, -434.78, -434.78 / 200000.0},  // the start of the plateau
      {acier, 300.0, 0.0015},
      {pr, 20.0, 0.002},
      {pr, 15.0, 0.001},
      {pr, 0.0, 0.0},
      {loi_par_morceaux({0}, {{7.0}}), 7.0, 0.0},  // one interval equal to the stress everywhere
  };
  for (const auto& c : table) {
    double epsilon = 9;
    rdm_deformation_materiau(c.loi, c.sigma, epsilon, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0})) << c.sigma;
    EXPECT_NEAR(epsilon, c.epsilon, 1e-12) << c.sigma;
  }
  double epsilon = 9;
  // The law peaks at 20, so no strain gives 25; the output is then set to 0 and not left at 9.
  rdm_deformation_materiau(pr, 25.0, epsilon, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_epsilon, 0}));
  EXPECT_EQ(epsilon, 0.0);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"RDM_Deformation_Materiau", 48000}}));
}

// The modified law of a zone, evaluated from its rewritten tables, against the definition
// rho law(x + ea) + (1 - rho) law(ep) - law(eb) evaluated on the law as registered.
TEST_F(rdm_test, modified_law_matches_its_definition) {
  // The pieces do not join, for example 4.24 against 4.8 at 0.001, so a start shifted wrongly
  // shows up as a wrong stress.
  const gbd_loi cubique =
      loi_par_morceaux({-1, -0.003, 0.001, 0.004},
                       {{-5, 1000, 0, 0}, {1, 3000, 2e5, 4e7}, {2, -100, 3e6, -1e8}, {9, 0, 0, 0}});
  struct cas {
    double rho, ea, eb, ep;
  };
  for (auto c :
       {cas{0.3, 0.002, -0.001, 0.0035}, cas{1.0, -0.0045, 0.0, 0.0}, cas{0.0, 0.006, 0.0, 0.006}}) {
    gbd_zone zone;
    gbd_zone_fixer_modif_loi(zone, c.rho, c.ea, c.eb, c.ep);
    // The law is rewritten in place; the copy keeps the original available as the reference.
    gbd_loi modifiee = cubique;
    rdm_modifier_loi(zone, modifiee);
    // The range covers the shifted inner starts of all three cases, such as 0.004 + 0.0045 =
    // 0.0085 and -0.003 - 0.006 = -0.009.
    for (double x = -0.012; x <= 0.012; x += 0.0001) {
      const double attendu = c.rho * rdm_contrainte_materiau(cubique, x + c.ea) +
                             (1 - c.rho) * rdm_contrainte_materiau(cubique, c.ep) -
                             rdm_contrainte_materiau(cubique, c.eb);
      // The absolute part of the tolerance is needed where the stress passes close to zero.
      EXPECT_NEAR(rdm_contrainte_materiau(modifiee, x), attendu, 1e-9 * (1 + std::abs(attendu))) << x;
    }
    // Starts move opposite to ea, because the rewritten table is entered with x and not with x +
    // ea. This holds even for rho = 0, where all the pieces become constant.
    EXPECT_EQ(modifiee.epsilons[2], 0.001 - c.ea);
  }
}

TEST_F(rdm_test, modified_laws_of_cables) {
  const gbd_loi acier = loi_acier_palier(200000.0, 1400.0);
  // With rho = 0 the stress no longer depends on x: it is 200000 x 0.006 = 1200, below the plateau
  // of 1400, minus the stress at eb, which is either 0 or the same 1200.
  for (auto [eb, attendu] : {std::pair{0.0, 1200.0}, {0.006, 0.0}}) {
    gbd_zone zone;
    gbd_zone_fixer_modif_loi(zone, 0.0, 0.006, eb, 0.006);  // an unbonded cable tensioned at 0.006
    gbd_loi modifiee = acier;
    rdm_modifier_loi(zone, modifiee);
    for (double x : {-0.5, -0.01, 0.0, 0.003, 2.0})
      EXPECT_NEAR(rdm_contrainte_materiau(modifiee, x), attendu, 1e-9);
  }
  gbd_zone zone;
  // With rho = 1 the law is only shifted: 30000 x (0.001 + 0.004) = 150.
  gbd_zone_fixer_modif_loi(zone, 1.0, 0.004, 0.0, 0.0);
  gbd_loi lineaire = loi_par_morceaux({0}, {{0, 30000}});
  rdm_modifier_loi(zone, lineaire);
  EXPECT_EQ(lineaire.epsilons[0], -0.004);
  EXPECT_NEAR(rdm_contrainte_materiau(lineaire, 0.001), 150.0, 1e-9);
}

TEST_F(rdm_test, strains_at_a_point) {
  gbd_section section;
  // The frame has its origin at (1, 2) and unturned axes. The section's strain is taken in frame
  // coordinates and the zone's in section axes, so mixing them up changes the result.
  section.repere = {1.0, 2.0, 0.0, 1.0, 0.0};
  gbd_zone zone;
  zone.etat_zone.deform_zone = {0.001, 0.0, 0.0002};  // section axes
  zone.etat_zone.epsilon_m_z = {0.0, 0.0003};
  gbd_zone_fixer_modif_loi(zone, 1.0, 0.0005, 0.0, 0.0);
  const std::array<double, 3> deform{0.002, 0.001, -0.004};
  // Point (0.5, 0.25) of the frame, that is (1.5, 2.25) of the section axes.
  const double section_ici = 0.002 + 0.001 * 0.25 + 0.004 * 0.5;
  // The third component acts with a minus sign on the first coordinate. This gives 0.0007 for the
  // zone and 0.00425 for the section, hence e = 0.0007 + 0.00425 + 0.0005 = 0.00545.
  const double zone_ici = 0.001 - 0.0002 * 1.5;
  double e0 = 0, e = 0, de = 0;
  rdm_deformation_point_zone(section, zone, {0.5, 0.25}, deform, e0, e, de);
  EXPECT_NEAR(e0, section_ici, 1e-15);
  EXPECT_NEAR(e, zone_ici + section_ici + 0.0005, 1e-15);
  EXPECT_NEAR(de, zone_ici + section_ici + 0.0003, 1e-15);

  zone.etat_zone.type_deform = zn8_par_def_finale;  // the zone's strain alone
  rdm_deformation_point_zone(section, zone, {0.5, 0.25}, deform, e0, e, de);
  EXPECT_NEAR(e, zone_ici + 0.0005, 1e-15);

  gbd_zone_fixer_modif_loi(zone, 0.0, 0.0005, 0.0, 0.0);  // unbonded: no section strain
  // The strain type is put back so that rho = 0 alone explains the missing section strain.
  zone.etat_zone.type_deform = zn8_par_def_initiale;
  rdm_deformation_point_zone(section, zone, {0.5, 0.25}, deform, e0, e, de);
  EXPECT_EQ(e0, 0.0);
  EXPECT_NEAR(e, zone_ici + 0.0005, 1e-15);
}

TEST_F(rdm_test, stress_at_a_point_tests_the_bounds) {
  gbd_loi loi = loi_par_morceaux({0}, {{0, 1000}});
  loi.epsilon_min = -0.002;
  loi.epsilon_max = 0.003;
  gbd_zone zone;
  zone.num_zone = 12;
  // The bounds apply to the strain plus this 0.0005: 0.0025 lands on the upper bound 0.003 and
  // -0.0025 on the lower bound -0.002, and both are accepted, so the bounds are inclusive.
  zone.etat_zone.epsilon_m_z = {0.0, 0.0005};
  gbd_zone_fixer_modif_loi(zone, 1.0, 0.001, 0.0, 0.0);
  struct cas {
    double epsilon;
    zn8_statut attendu;
  };
  for (auto c : {cas{0.0025, {0, 0}}, cas{0.00251, {err_epsilon_max, 12}}, cas{-0.0025, {0, 0}},
                 cas{-0.00251, {err_epsilon_min, 12}}}) {
    // The flag decides only whether a message is recorded; the status and the stresses are the
    // same either way.
    for (bool controle : {false, true}) {
      // Clears what the previous pass recorded, so that the count below is that of one call.
      zn8_err_effacer();
      double sigma = 0, delta = 0;
      rdm_contrainte_point_zone(zone, loi, c.epsilon, sigma, delta, ier, controle);
      EXPECT_EQ(ier, c.attendu) << c.epsilon;
      EXPECT_NEAR(sigma, 1000 * c.epsilon, 1e-12);
      // The increment is measured from the stress at ea: for 0.0025 it is 1000 x 0.003 - 1000 x
      // 0.001 = 2.
      EXPECT_NEAR(delta, 1000 * (c.epsilon + 0.0005) - 1000 * 0.001, 1e-12);
      EXPECT_EQ(zn8_err_nbre_messages(), controle && c.attendu[0] != 0 ? 1 : 0);
    }
  }
  // Without limits even an absurd strain passes, so the marker is not compared as a number.
  loi.epsilon_min = loi.epsilon_max = zn8_par_sans_limite;
  double sigma = 0, delta = 0;
  rdm_contrainte_point_zone(zone, loi, 1e6, sigma, delta, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

TEST_F(rdm_test, creep_state_of_a_point) {
  // With a linear law E e, the permanent stress solves s = E (e - phi s): s = E e / (1 + E phi).
  const double E = 30000.0, phi = 2.0 / E;
  const gbd_loi loi = loi_par_morceaux({0}, {{0, E}});
  double ep = 0, ef = 0, efin = 0, sp = 0, sf = 0;
  rdm_etat_point_zone_fluage(loi, {0.0, 0.5}, phi, {0.0003, 0.0, 0.0}, {0.0005, 0.0002, 0.0}, ep, ef,
                             efin, sp, sf);
  EXPECT_EQ(ep, 0.0003);
  // The point is at 0.5 on the second axis, so the final strain is 0.0005 + 0.0002 x 0.5 = 0.0006.
  // Taking off the creep strain leaves 0.0004, a stress of 12.
  EXPECT_NEAR(efin, 0.0006, 1e-15);
  EXPECT_NEAR(sp, E * 0.0003 / 3.0, 1e-6);
  EXPECT_NEAR(ef, sp * phi, 1e-15);
  EXPECT_NEAR(sf, E * (0.0006 - ef), 1e-9);

  // In tension the permanent stress is the plain 30000 x -0.001 = -30, not divided by 3.
  rdm_etat_point_zone_fluage(loi, {0.0, 0.0}, phi, {-0.001, 0, 0}, {-0.001, 0, 0}, ep, ef, efin, sp, sf);
  EXPECT_EQ(ef, 0.0);  // no creep without compression
  EXPECT_EQ(sp, -30.0);
  EXPECT_EQ(sf, -30.0);
}

}  // namespace
