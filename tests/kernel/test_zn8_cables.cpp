/*
 * Exercises the prestressing-cable calls of the kernel on one small section: tensioning,
 * resetting, injection by two methods, and the change from the permanent to the final limit state.
 * A test usually tensions zone 20 first, because injection and the change of state look for an
 * active cable. Each call rewrites the six law modifiers held in the zone's state, and the tests
 * read them straight from the kernel's global section list. Failures are checked through the
 * status pair, a code and a detail, and often through the error record.
 */
#include "kernel/zn8_cables.h"

#include <vector>

#include "kernel/zn8_lois.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "noyau_test.h"

namespace {

// Section 1: concrete outline 10 (material 1, linear 30000), cable 20 (material 2) at point 5
// inside it, a two-point cable zone 30. Laws of limit state 4 (permanent) and 5 (final).
class cables_test : public noyau_test {
 protected:
  void SetUp() override {
    noyau_test::SetUp();
    zn8_creer_section(1, ier);
    const double yz[6][2] = {{-0.2, -0.3}, {0.2, -0.3},   {0.2, 0.3},
                             {-0.2, 0.3},  {0.05, -0.25}, {-0.05, -0.25}};
    for (int p = 0; p < 6; ++p) zn8_creer_point(1, p + 1, yz[p][0], yz[p][1], ier);
    zn8_creer_zone(1, 10, zn8_par_contour, 1, std::vector<int>{1, 2, 3, 4}, ier);
    zn8_creer_zone(1, 20, zn8_par_semis, 2, std::vector<int>{5}, ier);
    zn8_creer_zone(1, 30, zn8_par_semis, 2, std::vector<int>{5, 6}, ier);
    // Both cables hang from concrete zone 10, whose strain and stress the injection and
    // permanent-state tests use.
    for (int z : {20, 30}) zn8_fixer_num_zone_mere(1, z, 10, ier);
    // Only the mother is activated: the tests rely on zones 20 and 30 starting inactive.
    zn8_activer_zone(1, 10, true, false, ier);
    zn8_loi_lin_bilin(1, 4, loi_par_lineaire, 30000.0, std::nullopt, std::nullopt, std::nullopt, ier);
    zn8_loi_actif_palier(2, 4, 200000.0, 1500.0, 1600.0, 0.02, ier);
    // State 6 gets no law here, so that the tests can use it as the missing-law case.
    zn8_loi_lin_bilin(2, 5, loi_par_lineaire, 190000.0, std::nullopt, std::nullopt, std::nullopt, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  static gbd_zone& zone(int numero) { return zn8_noyau().glob_lst_sections.at(1).lst_zones.at(numero); }
  // Returns a copy, so a snapshot taken before a call keeps the old values. Slot 0 is rho, slots 1
  // to 3 are the other law modifiers, and slots 4 and 5 are the two values of epsilon_m_z.
  static std::vector<double> modif(int numero) {
    const gbd_zone_etat& e = zone(numero).etat_zone;
    return {e.modif_loi[0], e.modif_loi[1],   e.modif_loi[2],
            e.modif_loi[3], e.epsilon_m_z[0], e.epsilon_m_z[1]};
  }
  const std::vector<double> deform{0.0002, 0.001, -0.002};
};

TEST_F(cables_test, tensioning) {
  // Three zones against two stresses: the size check comes before any change, so zone 20 keeps its
  // initial modifiers and stays inactive.
  zn8_tendre_cable(1, 4, true, std::vector<int>{20, 10, 30}, std::vector<double>{-1000, -1000}, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 3}));
  EXPECT_EQ(modif(20), (std::vector<double>{1, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(zone(20).etat_zone.active);

  zn8_tendre_cable(1, 4, true, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_TRUE(zone(20).etat_zone.active);
  const double e = -1000.0 / 200000.0;
  const auto m = modif(20);
  EXPECT_EQ(m[0], 0.0);
  // The stress becomes a strain on the linear part of the law, -1000 / 200000 = -0.005, and fills
  // four slots, while rho drops to 0 for a cable not yet bonded.
  for (int i : {1, 2, 3, 4}) EXPECT_NEAR(m[i], e, 1e-18);
  EXPECT_EQ(m[5], 0.0);
  // With the flag false, slot 2 is left at 0 instead of taking the tensioning strain.
  zn8_tendre_cable(1, 4, false, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  EXPECT_EQ(modif(20)[2], 0.0);

  struct cas {
    int zone, etat;
    zn8_statut attendu;
  };
  // The detail depends on the failure: the zone for a wrong point count or an unknown zone, the
  // material for a missing law.
  for (const auto& c : {cas{30, 4, {err_pts_cable, 30}}, cas{20, 6, {err_non_loi_cable, 2}},
                        cas{99, 4, {err_non_zone, 99}}}) {
    zn8_tendre_cable(1, c.etat, true, std::vector<int>{c.zone}, std::vector<double>{-1000}, ier);
    EXPECT_EQ(ier, c.attendu);
    ASSERT_FALSE(enregistrement().empty());
    EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Tendre_Cable", c.attendu[0]}));
  }
  // A null law reaches no stress but 0.
  zn8_loi_lin_bilin(2, 6, loi_par_nulle, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ier);
  zn8_tendre_cable(1, 6, true, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_epsilon, 20}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"RDM_Deformation_Materiau", 48000}, {"ZN8_Tendre_Cable", 48000}}));
}

TEST_F(cables_test, resetting) {
  zn8_tendre_cable(1, 4, true, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  // The list is handled in order and stops at the first failure: zone 20 is already reset, rho
  // included, while zone 30 still has its initial rho of 1.
  zn8_reinitialiser_cable(1, std::vector<int>{20, 99, 30}, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_zone, 99}));
  EXPECT_EQ(modif(20), std::vector<double>(6, 0.0));
  EXPECT_EQ(modif(30), (std::vector<double>{1, 0, 0, 0, 0, 0}));  // after the failure
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_SECT_Chercher_Zone", 45080},
                                              {"ZN8_Reinitialiser_Cable", 45080}}));
}

TEST_F(cables_test, injection_checks) {
  struct cas {
    int zone;
    std::vector<double> deform;
    zn8_statut attendu;
  };
  // Zone 30 is inactive as well, so its row also shows that the point count is checked before
  // activity.
  const cas table[] = {
      {20, {0, 0}, {err_dim_deform, 2}},
      {30, {0, 0, 0}, {err_pts_cable, 0}},
      {20, {0, 0, 0}, {err_cable_inactif, 0}},
  };
  for (const auto& c : table) {
    zn8_injecter_cable_methode_bp_ec(1, c.zone, 0.5, c.deform, ier);
    EXPECT_EQ(ier, c.attendu);
    EXPECT_EQ(enregistrement().back(),
              (std::pair<std::string, int>{"ZN8_Injecter_Cable", c.attendu[0]}));
  }
  zn8_activer_zone(1, 20, true, false, ier);
  // The daughters are left alone, so cable 20 stays active and the mother is what fails.
  zn8_activer_zone(1, 10, false, false, ier);
  zn8_injecter_cable_methode_retour_etat_zero(1, 20, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{err_mere_inactive, 10}));
  // A cable without a mother gives the same code as an inactive mother, but with detail 0.
  zn8_fixer_num_zone_mere(1, 20, zn8_par_sans_mere, ier);
  zn8_injecter_cable_methode_retour_etat_zero(1, 20, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{err_mere_inactive, 0}));
  zn8_injecter_cable_methode_bp_ec(1, 77, 0.5, deform, ier);
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Injecter_Cable", 45080}));
}

TEST_F(cables_test, injection_bonds_the_cable_to_its_mother) {
  zn8_fixer_repere_sollicitation(1, 0.0, 0.1, 0.0, ier);
  zn8_tendre_cable(1, 4, true, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  const double em = -0.005;
  // The cable's point (0.05, -0.25) is (0.05, -0.35) in the loading frame.
  const double e0 = 0.0002 + 0.001 * -0.35 + 0.002 * 0.05;
  // Strain is d0 + d1 z - d2 y, here 0.0002 - 0.00035 + 0.0001 = -0.00005, so em - e0 is -0.00495.
  // The slots are preset so that an unwanted write would show: this method may change only rho and
  // slot 1.
  zn8_fixer_modif_lois_zone(1, 20, 0.0, em, 0.0001, 0.0003, em, 0.0004, ier);
  zn8_injecter_cable_methode_bp_ec(1, 20, 0.5, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  auto m = modif(20);
  EXPECT_EQ(m[0], 0.5);
  EXPECT_NEAR(m[1], em - e0, 1e-18);
  EXPECT_EQ(std::vector<double>(m.begin() + 2, m.end()),
            (std::vector<double>{0.0001, 0.0003, em, 0.0004}));

  // The first injection changed rho and slot 1, so the preset is restored. This method sets rho to
  // 1, writes em - e0 to slots 1 and 3, and clears slot 5.
  zn8_fixer_modif_lois_zone(1, 20, 0.0, em, 0.0001, 0.0003, em, 0.0004, ier);
  zn8_injecter_cable_methode_retour_etat_zero(1, 20, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  m = modif(20);
  EXPECT_EQ(m[0], 1.0);
  EXPECT_NEAR(m[1], em - e0, 1e-18);
  EXPECT_EQ(m[2], 0.0001);
  EXPECT_NEAR(m[3], em - e0, 1e-18);
  EXPECT_EQ(m[4], em);
  EXPECT_EQ(m[5], 0.0);
}

TEST_F(cables_test, permanent_state) {
  zn8_etat_permanent(1, 2, 4, 5, 6.0, 0.0, 1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_cable, 2}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Etat_Permanent", 54050}}));
  // No cable is active yet, still the missing law is reported: laws are checked before cables are
  // searched for. The null law below is also refused at that stage.
  zn8_etat_permanent(1, 2, 4, 6, 6.0, 0.0, 1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi_cable, 2}));
  zn8_loi_lin_bilin(2, 6, loi_par_nulle, std::nullopt, std::nullopt, std::nullopt, std::nullopt, ier);
  zn8_etat_permanent(1, 2, 4, 6, 6.0, 0.0, 1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_module_cable, 2}));

  zn8_tendre_cable(1, 4, true, std::vector<int>{20}, std::vector<double>{-1000}, ier);
  zn8_injecter_cable_methode_retour_etat_zero(1, 20, deform, ier);
  const auto avant = modif(20);  // rho 1: bonded
  zn8_etat_permanent(1, 2, 4, 5, 6.0, 0.3, 0.9, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const double em = avant[4];
  const double sigma_pm = 200000.0 * em;
  const double sigma_bpm = 30000.0 * (em - avant[1]);
  // The concrete stress at the cable, times the coefficient 6, is taken off the tensioning stress,
  // and the final modulus turns the result into a strain. If the loading frame lies on the
  // section's axes, sigma_bpm is 30000 x 0.00005 = 1.5 and ea is (-1000 - 9) / 190000, about
  // -0.00531.
  const double ea = (sigma_pm - 6.0 * sigma_bpm) / 190000.0;
  const auto m = modif(20);
  // A bonded cable takes the last argument, 0.9, as its new rho, not the 0.3 before it.
  EXPECT_EQ(m[0], 0.9);
  EXPECT_NEAR(m[1], ea, 1e-15);
  // Slot 2 keeps its stress across the change of modulus: -0.005 x 200000 / 190000, about
  // -0.00526.
  EXPECT_NEAR(m[2], 200000.0 * avant[2] / 190000.0, 1e-15);
  EXPECT_NEAR(m[3], ea, 1e-15);
  EXPECT_EQ(m[4], em);
  EXPECT_EQ(m[5], 0.0);

  // While inactive, this two-point zone of the same material did not disturb the call above; once
  // active, it makes the same call fail.
  zn8_activer_zone(1, 30, true, false, ier);
  zn8_etat_permanent(1, 2, 4, 5, 6.0, 0.3, 0.9, ier);
  EXPECT_EQ(ier, (zn8_statut{err_pts_cable, 4}));  // the scan went past the 3 zones
}

}  // namespace
