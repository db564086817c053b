/*
 * Saves the state of a section under a number, changes the live section, then checks what comes
 * back. A state holds the solicitation frame, the state of each zone present at the save and,
 * optionally, a deformation. Recall puts the whole section back as saved, while completion
 * restores the frame and the zones saved active and leaves the others alone. The tests go through
 * the numbered kernel functions, then look directly into the kernel's section list to see the
 * effect.
 */
#include "kernel/zn8_etats.h"

#include <vector>

#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "noyau_test.h"

namespace {

// The zones refer to point 1 by its number, so the point is created first. Zone 2 is never
// activated here, which gives the saved states one zone of each kind.
class etats_test : public noyau_test {
 protected:
  // Section 1 with zone 1 active and zone 2 inactive, in a frame of origin (0.1, 0.2).
  void SetUp() override {
    noyau_test::SetUp();
    zn8_creer_section(1, ier);
    zn8_creer_point(1, 1, 0.0, 0.0, ier);
    for (int z : {1, 2}) zn8_creer_zone(1, z, zn8_par_semis, 1, std::vector<int>{1}, ier);
    zn8_activer_zone(1, 1, true, false, ier);
    zn8_fixer_repere_sollicitation(1, 0.1, 0.2, 0.0, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  // Looks the section up in the kernel's list at each call, so the tests see the live section and
  // not a copy.
  static gbd_section& section() { return zn8_noyau().glob_lst_sections.at(1); }
  static bool active(int zone) { return section().lst_zones.at(zone).etat_zone.active; }
  const std::vector<double> deform{0.001, 0.002, 0.003};
};

TEST_F(etats_test, a_number_is_saved_once_except_the_buffer_state) {
  zn8_creer_etat(1, 5, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  zn8_creer_etat(1, 5, deform, ier);
  EXPECT_EQ(ier, (zn8_statut{err_etat_existe, 5}));
  // One entry for each level the failure crosses, from the list up to the public function.
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_ETAT_LST_Ajouter", 46000},
                                              {"GBD_SECT_Creer_Etat", 46000},
                                              {"ZN8_Creer_Etat", 46000}}));

  zn8_creer_etat(1, zn8_par_etat_tampon, deform, ier);
  zn8_activer_zone(1, 2, true, false, ier);
  // Zone 2 became active between the two saves and the deformation is now zero, so the checks
  // below show that the second save replaced both the zone states and the deformation.
  zn8_creer_etat(1, zn8_par_etat_tampon, std::vector<double>{0, 0, 0}, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const gbd_sect_etat& tampon = section().lst_etats.at(zn8_par_etat_tampon);
  EXPECT_TRUE(tampon.lst_etat_zones.at(2).active);
  EXPECT_EQ(tampon.deform_section, (std::array<double, 3>{0, 0, 0}));
  int nz = 0, np = 0, ne = 0;
  zn8_lire_section(1, nz, np, ne, ier);
  // State 5 and the buffer state: saving the buffer again adds no entry.
  EXPECT_EQ(ne, 2);
}

TEST_F(etats_test, recall_restores_the_frame_and_every_zone) {
  zn8_creer_etat(1, 5, deform, ier);
  zn8_fixer_repere_sollicitation(1, 3.0, 4.0, 0.5, ier);
  zn8_activer_zone(1, 2, true, false, ier);
  zn8_activer_zone(1, 1, false, false, ier);
  // Zone 3 has no entry in state 5. Recall switches such a zone off, since it was not part of the
  // section as saved.
  zn8_creer_zone(1, 3, zn8_par_semis, 1, std::vector<int>{1}, ier);
  zn8_activer_zone(1, 3, true, false, ier);
  // Changes more than the active flag of zone 1: recall must bring back the rest of the zone's
  // state too, here loi_modifiee.
  zn8_fixer_modif_lois_zone(1, 1, 0.0, 0.006, 0.0, 0.006, 0.006, 0.0, ier);

  // Filled with 9 so that values left unwritten would show.
  std::vector<double> lu(3, 9.0);
  zn8_rappeller_etat(1, 5, lu, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(lu, deform);
  // All five values are compared, since the third argument had also changed, from 0 to 0.5.
  EXPECT_EQ(section().repere, (zn8_repere{0.1, 0.2, 0.0, 1.0, 0.0}));
  EXPECT_TRUE(active(1));
  EXPECT_FALSE(active(2));
  EXPECT_FALSE(active(3));  // created after the save
  EXPECT_FALSE(section().lst_zones.at(1).etat_zone.loi_modifiee);
  EXPECT_EQ(section().lst_etats.size(), 1u);  // the state stays
}

// Completion only ever switches zones on: zone 1, saved active and since switched off, comes back,
// while zones 2 and 3, switched on after the save, stay active.
TEST_F(etats_test, completion_restores_only_the_zones_saved_active) {
  zn8_creer_etat(1, 5, deform, ier);
  zn8_activer_zone(1, 2, true, false, ier);
  zn8_activer_zone(1, 1, false, false, ier);
  zn8_creer_zone(1, 3, zn8_par_semis, 1, std::vector<int>{1}, ier);
  zn8_activer_zone(1, 3, true, false, ier);
  zn8_fixer_repere_sollicitation(1, 3.0, 4.0, 0.0, ier);

  std::vector<double> lu(3, 9.0);
  zn8_completer_etat(1, 5, lu, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(lu, deform);
  EXPECT_EQ(section().repere[0], 0.1);
  EXPECT_TRUE(active(1));
  EXPECT_TRUE(active(2));  // saved inactive: left as it is
  EXPECT_TRUE(active(3));
}

TEST_F(etats_test, failures_change_nothing_and_give_zeros) {
  std::vector<double> lu(3, 9.0);
  zn8_rappeller_etat(1, 6, lu, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_etat, 6}));
  // A failed read overwrites the caller's vector with zeros, so the status must be tested before
  // the deformation is used.
  EXPECT_EQ(lu, std::vector<double>(3, 0.0));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_ETAT_LST_Chercher", 46010},
                                              {"GBD_SECT_Rappeller_Etat", 46010},
                                              {"ZN8_Rappeller_Etat", 46010}}));
  zn8_completer_etat(1, 6, lu, ier);
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Completer_Etat", 46010}));

  std::vector<double> quatre(4, 9.0);
  zn8_creer_etat(1, 5, quatre, ier);
  // The second value of the status is the size received, 4 where 3 is required, and no state is
  // added.
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 4}));
  EXPECT_TRUE(section().lst_etats.empty());
  zn8_creer_etat(1, 5, deform, ier);
  // Both functions have the same signature and must refuse alike. The vector is zeroed at its own
  // size of 4 and not cut to 3, then filled again so that the second pass proves its own zeros.
  for (auto operation : {zn8_rappeller_etat, zn8_completer_etat}) {
    operation(1, 5, quatre, ier);
    EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 4}));
    EXPECT_EQ(quatre, std::vector<double>(4, 0.0));
    quatre.assign(4, 9.0);
  }
  zn8_rappeller_etat(2, 5, lu, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 2}));
}

TEST_F(etats_test, a_state_saved_without_deformation_gives_zeros) {
  // Calls the level below the public functions, where the deformation is optional. On recall, a
  // state without one cannot be told from a state saved with zeros.
  gbd_sect_creer_etat(section(), 7, std::nullopt, ier);
  std::array<double, 3> lu{9, 9, 9};
  gbd_sect_rappeller_etat(section(), 7, &lu, ier);
  EXPECT_EQ(lu, (std::array<double, 3>{0, 0, 0}));
}

TEST_F(etats_test, deletion) {
  zn8_creer_etat(1, 5, deform, ier);
  zn8_supprimer_etat(1, 5, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_TRUE(section().lst_etats.empty());
  // The number is free after the first deletion, so the second fails in the search that precedes
  // the removal, and four levels record it.
  zn8_supprimer_etat(1, 5, ier);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_ETAT_LST_Chercher", 46010},
                                              {"GBD_SECT_ETAT_LST_Supprimer", 46010},
                                              {"GBD_SECT_Supprimer_Etat", 46010},
                                              {"ZN8_Supprimer_Etat", 46010}}));
}

}  // namespace
