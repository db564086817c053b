// Zone activation, phases, chains of saved states and strain increments.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kernel/zn8_etats.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/section_test.h"
#include "section/vok_gestion_section.h"

namespace {

using deformee = std::array<double, 3>;

// Drives activation of section S through the vok functions and compares the result with what the
// kernel holds for each zone. Every test starts from the section that SetUp registers, whose
// kernel number is 1. The helpers bypass the vok functions: some put single zones into a chosen
// activity or deformation, and others read the kernel back afterwards. Expected activities follow
// the order of activites(), by kernel zone number, whereas deformation tables follow the flat
// list, where a contained zone comes before its container.
class vok_gestion_section_activation_test : public section_test {
 protected:
  // Section S: contour ZA (user-defined material) holding a hole ZB and cables ZP of two
  // points, then contour ZD. Kernel zones: ZB 2, ZA 1, the cables 3 and 4, ZD 6; flat list
  // ZB, ZP, ZA, ZD.
  void SetUp() override {
    section_test::SetUp();
    ASSERT_FALSE(section_s(
        "CONT ZA TITR 'a' MATE SPE POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN"
        " EVID ZB TITR 'b' POIN NUME 11 Y 0.2 Z 0.5 NUME 12 Y 0.8 Z 0.5 NUME 13 Y 0.5 Z 0.9 FIN_POIN FIN_EVID"
        " PREC ZP TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.3 Z 0.1 NUME 22 Y 0.7 Z 0.1 FIN_POIN FIN_PREC"
        " FIN_CONT"
        " CONT ZD TITR 'd' MATE B30 POIN NUME 31 Y 5 Z 0 NUME 32 Y 6 Z 0 NUME 33 Y 6 Z 1 NUME 34 Y 5 Z 1 FIN_POIN"
        " FIN_CONT"));
  }

  // The status is checked because `a` starts false: without the check, a wrong zone number could
  // pass for an inactive zone.
  static bool active(int zone) {
    bool a = false;
    zn8_statut ier{};
    zn8_activite_zone(1, zone, a, ier);
    EXPECT_EQ(ier[0], 0) << zone;
    return a;
  }
  /// The activity of kernel zones 1, 2, 3, 4 and 6.
  static std::vector<bool> activites() {
    return {active(1), active(2), active(3), active(4), active(6)};
  }
  // `type` is an optional output, for tests that must tell an initial deformation from a final
  // one.
  static deformee lire(int zone, int* type = nullptr) {
    deformee d{};
    int t = 0;
    zn8_statut ier{};
    zn8_lire_deform_zone(1, zone, t, d, ier);
    if (type != nullptr) *type = t;
    return d;
  }
  // Writes straight to the kernel, active zone or not. Tests use it to plant a non-zero
  // deformation that a vok function must then keep, reset or increase.
  static void fixer(int zone, const deformee& d, int type = zn8_par_def_initiale) {
    zn8_statut ier{};
    zn8_fixer_deform_zone(1, zone, zn8_par_cumul_non, type, d, ier);
  }
  // Acts on one kernel zone, which lets a test give the two cables of ZP different activities.
  static void activer(int zone, bool a) {
    zn8_statut ier{};
    zn8_activer_zone(1, zone, a, zn8_par_sans_filles, ier);
  }
  static vok_zone& zp() { return zone({"ZA", "ZP"}); }
};

const std::vector<bool> toutes = {true, true, true, true, true};
const std::vector<bool> aucune = {false, false, false, false, false};

TEST_F(vok_gestion_section_activation_test, the_whole_section_active_or_inactive) {
  vok_desactiver_section("S");
  EXPECT_EQ(activites(), aucune);
  // Planted while the zone is inactive. The zero read after activation shows that activating the
  // section also clears deformations.
  fixer(1, {1, 2, 3});
  vok_activer_section("S");
  EXPECT_EQ(activites(), toutes);
  EXPECT_EQ(lire(1), (deformee{0, 0, 0}));
  // Not a section: nothing.
  vok_desactiver_section("ZZ");
  vok_activer_recursivement_zones_phase("ZZ", false, std::vector<std::string>{});
  // Starts at ones, so an increment wrongly applied would show as {2, 2, 2}.
  std::vector<deformee> table(1, deformee{1, 1, 1});
  vok_cumul_deformees_zones_phase("ZZ", std::vector<std::string>{"ZA"}, {1, 1, 1}, table);
  EXPECT_EQ(activites(), toutes);
  EXPECT_EQ(table[0], (deformee{1, 1, 1}));
}

TEST_F(vok_gestion_section_activation_test, cables_or_plates_that_are_none_are_not_active) {
  // Default-constructed zones hold no cable or plate whose activity could be asked, and the answer
  // must then be false.
  EXPECT_FALSE(vok_precontrainte{}.is_zone_activee(1));
  EXPECT_FALSE(vok_charpente{}.is_zone_activee(1));
}

TEST_F(vok_gestion_section_activation_test, the_cables_may_keep_their_activity_and_deformation) {
  vok_desactiver_section("S");
  // Cable 4 is active and cable 3 inactive, both strained. With the flag true below, each must
  // come through the activation with its own activity and strain.
  activer(4, true);
  fixer(4, {1e-3, 0, 0});
  fixer(3, {2e-3, 0, 0});
  vok_activer_section("S", true);
  EXPECT_EQ(activites(), (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(lire(4), (deformee{1e-3, 0, 0}));
  EXPECT_EQ(lire(3), (deformee{2e-3, 0, 0}));
  // The zone's answer follows its first cable, kernel zone 3, even though cable 4 is active.
  EXPECT_FALSE(zp().is_zone_activee(1)) << "the first cable is inactive";
  vok_activer_section("S", false);
  EXPECT_EQ(activites(), toutes);
  EXPECT_EQ(lire(4), (deformee{0, 0, 0}));
  EXPECT_TRUE(zp().is_zone_activee(1));
}

TEST_F(vok_gestion_section_activation_test, the_zones_of_a_phase_with_their_trees) {
  struct cas {
    std::vector<std::string> noms;
    std::vector<bool> actives;  // kernel zones 1, 2, 3, 4, 6
  };
  // ZA brings its hole (2) and its cables (3 and 4), but ZB does not bring its container ZA. ZX
  // names no zone and is passed over.
  const cas table[] = {
      {{"ZA"}, {true, true, true, true, false}},
      {{"ZB"}, {false, true, false, false, false}},
      {{"ZD", "ZX"}, {false, false, false, false, true}},
      {{}, aucune},
      // A blank entry ends the list.
      {{"ZB", "", "ZD"}, {false, true, false, false, false}},
  };
  for (const cas& c : table) {
    // Starting with everything active makes the false entries meaningful: zones outside the named
    // trees must be switched off.
    vok_activer_section("S");
    vok_activer_recursivement_zones_phase("S", false, c.noms);
    EXPECT_EQ(activites(), c.actives) << c.noms.size();
  }
  // The cables left out.
  vok_desactiver_section("S");
  vok_activer_recursivement_zones_phase("S", false, std::vector<std::string>{"ZA"}, {}, true);
  EXPECT_EQ(activites(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(vok_gestion_section_activation_test,
       with_remanence_a_zone_named_inside_another_ends_with_its_column) {
  // Flat list ZB, ZP, ZA, ZD: ZB is activated with its own column, then again through ZA.
  const std::vector<deformee> table = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
  // Columns go by position in the flat list, not in the list of names: ZB has {1, 1, 1}, ZP {2, 2,
  // 2} and ZA {3, 3, 3}. ZA's column is applied to its whole tree.
  vok_activer_recursivement_zones_phase("S", true, std::vector<std::string>{"ZA", "ZB"}, table);
  EXPECT_EQ(lire(2), (deformee{3, 3, 3}));
  EXPECT_EQ(lire(1), (deformee{3, 3, 3}));
  // The first cable also takes ZA's column instead of {2, 2, 2}, because ZP was not named itself.
  EXPECT_EQ(lire(3), (deformee{3, 3, 3}));
  EXPECT_FALSE(active(6));
  // A table that does not cover every zone stops the run.
  attendre_arret([] {
    vok_activer_recursivement_zones_phase("S", true, std::vector<std::string>{"ZA"},
                                          std::vector<deformee>(2));
  });
}

TEST_F(vok_gestion_section_activation_test, the_chain_of_states) {
  struct cas {
    std::vector<int> peres;
    int etat;
    std::vector<int> suite;
  };
  // peres[i - 1] is the father of state i, and 0 marks a root. For state 6 the father is 2, whose
  // father is 0, so the chain from the root is {2, 6}.
  const cas table[] = {
      {{0, 0, 1, 2, 1, 2}, 6, {2, 6}},
      {{0, 0, 1, 2, 1, 2}, 1, {1}},
      {{0, 1, 2}, 3, {1, 2, 3}},
  };
  for (const cas& c : table) EXPECT_EQ(vok_suite_etats(c.peres, c.etat), c.suite) << c.etat;
}

TEST_F(vok_gestion_section_activation_test, states_are_completed_along_their_chain) {
  zn8_statut ier{};
  const deformee zero{};
  // State 1: ZD alone, strained; state 2: ZA's tree, with a cable strained.
  vok_activer_recursivement_zones_phase("S", false, std::vector<std::string>{"ZD"});
  fixer(6, {5e-4, 0, 0});
  // Saves the kernel's present activities and deformations as state 1, so the strain has to be set
  // before this call.
  zn8_creer_etat(1, 1, zero, ier);
  vok_activer_recursivement_zones_phase("S", false, std::vector<std::string>{"ZA"});
  fixer(3, {1e-3, 0, 0});
  zn8_creer_etat(1, 2, zero, ier);
  ASSERT_EQ(ier[0], 0);

  // Clears the strains and activates every zone, so the results below can come only from the
  // recalled state.
  vok_activer_section("S");
  vok_completer_etats_zones_phase("S", std::vector<std::string>{"ZD"}, std::vector<int>{1});
  EXPECT_EQ(activites(), (std::vector<bool>{false, false, false, false, true}))
      << "state 1 recalled whole";
  EXPECT_EQ(lire(6), (deformee{5e-4, 0, 0})) << "a named zone active in the state keeps its deformation";

  // The chain adds up: ZD and its strain come from state 1, ZA's tree and the strain of cable 3
  // from state 2.
  vok_completer_etats_zones_phase("S", std::vector<std::string>{"ZD"}, std::vector<int>{1, 2});
  EXPECT_EQ(activites(), toutes);
  EXPECT_EQ(lire(6), (deformee{5e-4, 0, 0}));
  EXPECT_EQ(lire(3), (deformee{1e-3, 0, 0}));

  // A zone named but active in no state of the chain: active, undeformed, cables excepted.
  vok_completer_etats_zones_phase("S", std::vector<std::string>{"ZA"}, std::vector<int>{1});
  EXPECT_EQ(activites(), (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(vok_gestion_section_activation_test, strain_increments_in_a_table_or_in_the_kernel) {
  // One row for each zone of the flat list: ZB, ZP, ZA, ZD.
  std::vector<deformee> table(4);
  vok_cumul_deformees_zones_phase("S", std::vector<std::string>{"ZA", "ZD"}, {1, 2, 3}, table);
  vok_cumul_deformees_zones_phase("S", std::vector<std::string>{"ZD"}, {1, 0, 0}, table);
  // ZD accumulates both calls, {1, 2, 3} + {1, 0, 0} = {2, 2, 3}, while ZA receives the first
  // only.
  EXPECT_EQ(table, (std::vector<deformee>{{0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {2, 2, 3}}))
      << "the sub-zones of a named zone are not updated";
  // A table that does not cover every zone stops the run.
  attendre_arret([] {
    std::vector<deformee> courte(2);
    vok_cumul_deformees_zones_phase("S", std::vector<std::string>{"ZD"}, {1, 0, 0}, courte);
  });

  // In the kernel: one active cable (a final deformation), one inactive.
  vok_desactiver_section("S");
  activer(4, true);
  fixer(4, {1, 1, 1}, zn8_par_def_finale);
  fixer(3, {1, 1, 1});
  // Only the active cable moves, {1, 1, 1} + {1, 2, 3} = {2, 3, 4}, and its deformation type must
  // survive the update.
  vok_cumul_deformees_zones_phase_dans_etat("S", {1, 2, 3});
  int type = 0;
  EXPECT_EQ(lire(4, &type), (deformee{2, 3, 4}));
  EXPECT_EQ(type, zn8_par_def_finale);
  EXPECT_EQ(lire(3), (deformee{1, 1, 1}));
}

TEST_F(vok_gestion_section_activation_test, active_zones_are_listed_on_standard_output) {
  vok_activer_recursivement_zones_phase("S", false, std::vector<std::string>{"ZD"});
  // Drops earlier console output, so that the line count below covers the listing alone.
  console.str("");
  vok_lister_zones_actives("S");
  const std::vector<std::string> sortie = lignes(console);
  ASSERT_EQ(sortie.size(), 1u);
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(sortie[0].rfind(" deformee_zone ZD:", 0), 0u) << sortie[0];
}

}  // namespace
