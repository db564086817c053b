/*
 * Exercises the calls that create, read, copy and delete sections, set their loading frame and
 * manage their points. Calls report through ier, a pair made of a code and a detail such as the
 * number at fault. A failing call also leaves a chain of entries in enregistrement(), innermost
 * routine first, and the next failing zn8_ call starts a new chain. State that the readers do not
 * return is checked directly in the kernel's global store, so the counts expected here need that
 * store to be empty when a test starts.
 */
#include "kernel/zn8_sections.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/zn8_zones.h"
#include "noyau_test.h"

namespace {

class sections_test : public noyau_test {
 protected:
  // Section 1 with points 1 to 4 of the unit square and outline zone 10 on them.
  void creer_carre() {
    // ier holds the status of the latest call, so the assertion at the end checks the zone
    // creation. ASSERT_EQ needs a function returning void and leaves only this helper, not the
    // test that called it.
    zn8_creer_section(1, ier);
    const double yz[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int p = 0; p < 4; ++p) zn8_creer_point(1, p + 1, yz[p][0], yz[p][1], ier);
    zn8_creer_zone(1, 10, zn8_par_contour, 1, std::vector<int>{1, 2, 3, 4}, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  // Gives the stored section itself, not a copy. at() throws on an unknown number instead of
  // adding an entry.
  static gbd_section& section(int numero) { return zn8_noyau().glob_lst_sections.at(numero); }
};

TEST_F(sections_test, a_new_section_is_empty_in_its_own_axes) {
  zn8_creer_section(3, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // The frame is origin y and z, angle, cosine, sine: no shift and no rotation give 0, 0, 0, 1, 0.
  EXPECT_EQ(section(3).repere, (zn8_repere{0, 0, 0, 1, 0}));
  // Starting from -1 shows that the zeros are written by the call.
  int nz = -1, np = -1, ne = -1;
  zn8_lire_section(3, nz, np, ne, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(nz + np + ne, 0);
  EXPECT_EQ(gbd_sect_lst_nbre(), 1);
}

TEST_F(sections_test, an_existing_number_is_refused_and_kept) {
  creer_carre();
  zn8_creer_section(1, ier);
  EXPECT_EQ(ier, (zn8_statut{err_sect_existe, 1}));
  EXPECT_EQ(section(1).lst_points.size(), 4u);
}

TEST_F(sections_test, a_missing_section_gives_the_fallbacks) {
  // The 9s must be overwritten: a failed read still sets its outputs.
  int nz = 9, np = 9, ne = 9;
  zn8_lire_section(5, nz, np, ne, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 5}));
  EXPECT_EQ(nz + np + ne, 0);
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_SECT_LST_Chercher", 47040}, {"ZN8_Lire_Section", 47040}}));

  double y = 9, z = 9, a = 9;
  zn8_lire_repere_sollicitation(5, y, z, a, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 5}));
  EXPECT_EQ(std::vector<double>({y, z, a}), std::vector<double>({0, 0, 0}));

  // The chain below no longer holds the entries of the two failed reads above.
  zn8_supprimer_section(5, ier);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_LST_Chercher", 47040},
                                              {"GBD_SECT_LST_Supprimer", 47040},
                                              {"ZN8_Supprimer_Section", 47040}}));
}

TEST_F(sections_test, the_frame_stores_the_library_cosine_and_sine) {
  zn8_creer_section(1, ier);
  zn8_fixer_repere_sollicitation(1, 1.0, 2.0, std::numbers::pi / 2, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // The double nearest to pi/2 is not exactly pi/2, so its cosine is 6.123233995736766e-17 and not
  // 0. The comparison is exact: rounding the stored cosine to zero would fail here.
  EXPECT_EQ(section(1).repere, (zn8_repere{1.0, 2.0, std::numbers::pi / 2, 6.123233995736766e-17, 1.0}));
  double y = 0, z = 0, a = 0;
  zn8_lire_repere_sollicitation(1, y, z, a, ier);
  EXPECT_EQ(std::vector<double>({y, z, a}), std::vector<double>({1.0, 2.0, std::numbers::pi / 2}));
}

TEST_F(sections_test, points) {
  creer_carre();
  double y = -1, z = -1;
  zn8_lire_point(1, 3, y, z, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(std::vector<double>({y, z}), std::vector<double>({1, 1}));

  zn8_creer_point(1, 3, 5.0, 5.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_point_existe, 3}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_POINT_LST_Ajouter", 44000},
                                              {"GBD_SECT_Creer_Point", 44000},
                                              {"ZN8_Creer_Point", 44000}}));
  // Point 3 keeps (1, 1): the refused creation at (5, 5) does not move it.
  EXPECT_EQ(section(1).lst_points.at(3).yz_point, (std::array<double, 2>{1, 1}));

  zn8_lire_point(1, 8, y, z, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 8}));
  // y and z still held 1 and 1 from the read of point 3, so the zeros come from the failed read.
  EXPECT_EQ(std::vector<double>({y, z}), std::vector<double>({0, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_POINT_LST_Chercher", 44010},
                                              {"GBD_SECT_Lire_Point", 44010},
                                              {"ZN8_Lire_Point", 44010}}));

  // Deleting a point that a zone lists leaves the zone as it was.
  zn8_supprimer_point(1, 2, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(section(1).lst_points.count(2), 0u);
  EXPECT_EQ(section(1).lst_zones.at(10).liste_points, (std::vector<int>{1, 2, 3, 4}));
  // Point 1 is written to yz[0] before the lookup of point 2 fails. The array is not initialised,
  // so only that first entry is compared.
  std::array<double, 2> yz[4];
  gbd_sect_yz_zone_courant(section(1), section(1).lst_zones.at(10), yz, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 2}));
  EXPECT_EQ(yz[0], (std::array<double, 2>{0, 0}));

  zn8_supprimer_point(1, 2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 2}));
}

TEST_F(sections_test, moving_a_point) {
  creer_carre();
  zn8_modifier_point(1, 3, 2.0, 3.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(section(1).lst_points.at(3).yz_point, (std::array<double, 2>{2, 3}));
  zn8_modifier_point(1, 7, 2.0, 3.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 7}));
  // Moving a missing point must not create it.
  EXPECT_EQ(section(1).lst_points.count(7), 0u);
}

TEST_F(sections_test, removing_a_point_from_a_zone) {
  creer_carre();
  zn8_supprimer_point_zone(1, 10, 4, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(section(1).lst_zones.at(10).liste_points, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(section(1).lst_points.count(4), 0u);

  zn8_supprimer_point_zone(1, 99, 3, ier);  // the point goes, then the zone is missing
  EXPECT_EQ(ier, (zn8_statut{err_non_zone, 99}));
  EXPECT_EQ(section(1).lst_points.count(3), 0u);
  // The outermost entry bears the name ZN8_Supprimer_Point although zn8_supprimer_point_zone was
  // called.
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Supprimer_Point", 45080}));

  // Point 4 has already left the section, so the call fails on the point before it looks at zone
  // 10.
  zn8_supprimer_point_zone(1, 10, 4, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 4}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Supprimer_Point", 44010}));
}

TEST_F(sections_test, a_copy_is_independent) {
  creer_carre();
  std::vector<double> deform{0, 0, 0};
  zn8_fixer_repere_sollicitation(1, 0.5, 0.5, 0.0, ier);
  zn8_copier_section(1, 2, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(section(2).num_section, 2);
  EXPECT_EQ(section(2).repere[0], 0.5);
  // Both changes are made to section 1 after the copy: it now has five points and an active zone
  // 10, while section 2 must keep four points and an inactive one.
  zn8_creer_point(1, 5, 9, 9, ier);
  zn8_activer_zone(1, 10, true, false, ier);
  EXPECT_EQ(section(2).lst_points.size(), 4u);
  EXPECT_FALSE(section(2).lst_zones.at(10).etat_zone.active);

  zn8_copier_section(1, 2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_sect_existe, 2}));
  // With a missing source the detail is the source number, 8, not the target 9.
  zn8_copier_section(8, 9, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 8}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Copier_Section", 47040}));
}

TEST_F(sections_test, quitting_releases_everything_but_the_record) {
  creer_carre();
  gbd_loi loi;
  gbd_loi_creer(1, 4, std::vector<double>{0.0}, zn8_coeffs(1, 1), loi, ier);
  gbd_loi_lst_ajouter(loi, ier);
  // Only the laws go: section 1 is still counted afterwards.
  zn8_reinit_loi();
  EXPECT_EQ(gbd_loi_lst_nbre(), 0);
  EXPECT_EQ(gbd_sect_lst_nbre(), 1);

  zn8_err_afficher_erreur_et_arreter();
  zn8_quitter();
  EXPECT_EQ(gbd_sect_lst_nbre(), 0);
  // Stop mode outlives zn8_quitter, so an error after it would still stop the run.
  EXPECT_TRUE(zn8_noyau().err.glob_afficher_erreur_et_arreter);
  zn8_creer_section(1, ier);  // usable again at once
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

}  // namespace
