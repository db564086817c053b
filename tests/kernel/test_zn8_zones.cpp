/*
 * Exercises the zone calls on one small section: creation, attributes, imposed deformation,
 * activation through the mother tree, critical points, lists and deletion. The fixture builds an
 * outline and a scatter because several setters accept one and refuse the other. Tests act through
 * the zn8_ calls, then compare ier, the chain of error entries and the stored zone, since a
 * refused call may leave earlier values untouched or may already have changed part of them. A few
 * tests call the inner gbd_ routines directly, where the result is a pointer or a position in a
 * list.
 */
#include "kernel/zn8_zones.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/zn8_etats.h"
#include "kernel/zn8_sections.h"
#include "noyau_test.h"

namespace {

class zones_test : public noyau_test {
 protected:
  // Section 1 with points 1 to 4, outline 10 on them, and scatter 20 on points 1 and 3.
  void SetUp() override {
    // The base fixture is set up first, before any kernel call made here.
    noyau_test::SetUp();
    zn8_creer_section(1, ier);
    const double yz[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int p = 0; p < 4; ++p) zn8_creer_point(1, p + 1, yz[p][0], yz[p][1], ier);
    zn8_creer_zone(1, 10, zn8_par_contour, 1, std::vector<int>{1, 2, 3, 4}, ier);
    zn8_creer_zone(1, 20, zn8_par_semis, 2, std::vector<int>{1, 3}, ier);
    // A fatal failure in SetUp keeps the test body from running on a half-built section.
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  // References to the stored objects: a test can write through them, as the deformation test does
  // with the frame.
  static gbd_section& section() { return zn8_noyau().glob_lst_sections.at(1); }
  static gbd_zone& zone(int numero) { return section().lst_zones.at(numero); }
  // Creates zones with the given (number, mother) pairs, on point 1, as scatters.
  void creer_arbre(std::initializer_list<std::pair<int, int>> zones) {
    // The mother is set after the zone is created and need not exist, which lets tests build trees
    // with a missing mother or a loop.
    for (auto [numero, mere] : zones) {
      zn8_creer_zone(1, numero, zn8_par_semis, 1, std::vector<int>{1}, ier);
      if (mere != zn8_par_sans_mere) zn8_fixer_num_zone_mere(1, numero, mere, ier);
    }
  }
  std::vector<int> zones_actives() {
    std::vector<int> r;
    // Zones are visited by ascending number, so results compare with sorted lists whatever the
    // order of activation.
    for (const auto& [numero, z] : section().lst_zones)
      if (z.etat_zone.active) r.push_back(numero);
    return r;
  }
};

TEST_F(zones_test, creation_and_defaults) {
  const gbd_zone& z = zone(10);
  EXPECT_EQ(z.type_zone, zn8_par_contour);
  EXPECT_EQ(z.num_materiau, 1);
  EXPECT_EQ(z.num_zone_mere, zn8_par_sans_mere);
  EXPECT_EQ(z.c_remplissage, 1.0);
  // Each point of a new zone starts as critical, hence 4 for the four corners.
  EXPECT_EQ(gbd_zone_nbre_critiques(z), 4);
  EXPECT_FALSE(z.etat_zone.active);
  EXPECT_EQ(z.etat_zone.num_zone, 10);
  // 1, 0, 0, 0 is the neutral law modification, the one for which loi_modifiee stays false.
  EXPECT_EQ(z.etat_zone.modif_loi, (std::array<double, 4>{1, 0, 0, 0}));
  EXPECT_FALSE(z.etat_zone.loi_modifiee);

  struct cas {
    int numero, type;
    std::vector<int> points;
    zn8_statut attendu;
    entrees_erreur entrees;
  };
  // The first three rows are refused, each with the full chain from the routine that found the
  // error up to the public call. In the second row the detail is the size of the empty list, 0. In
  // the third the type and the list are valid, and the error appears only when the zone is added
  // under a number already taken.
  const cas table[] = {
      {30,
       zn8_par_sans_type,
       {1},
       {err_type_zone, 1000},
       {{"GBD_ZONE_Creer", 45000}, {"GBD_SECT_Creer_Zone", 45000}, {"ZN8_Creer_Zone", 45000}}},
      {30,
       zn8_par_profil,
       {},
       {err_dim_liste_pts, 0},
       {{"GBD_ZONE_Creer", 45010}, {"GBD_SECT_Creer_Zone", 45010}, {"ZN8_Creer_Zone", 45010}}},
      {20,
       zn8_par_semis,
       {4},
       {err_zone_existe, 20},
       {{"GBD_ZONE_Ajouter", 45070}, {"GBD_SECT_Creer_Zone", 45070}, {"ZN8_Creer_Zone", 45070}}},
      {30, zn8_par_trame, {77}, {0, 0}, {}},  // points are not checked
  };
  for (const auto& c : table) {
    zn8_creer_zone(1, c.numero, c.type, 3, c.points, ier);
    EXPECT_EQ(ier, c.attendu);
    // The last row expects an empty chain, so a successful call must not keep the entries of the
    // refused one before it.
    EXPECT_EQ(enregistrement(), c.entrees);
  }
  // The refused creation with point 4 has not replaced the points of zone 20.
  EXPECT_EQ(zone(20).liste_points, (std::vector<int>{1, 3}));
}

TEST_F(zones_test, lookup_failures_and_fallbacks) {
  int type = 0, materiau = 0, mere = 0, nbre = 9;
  zn8_lire_type_zone(1, 99, type, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_zone, 99}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_SECT_Chercher_Zone", 45080},
                                              {"LOC_Chercher_Zone", 45080},
                                              {"ZN8_Lire_Type_Zone", 45080}}));
  // The fallback is a valid type, so only ier tells a failed read from a real scatter.
  EXPECT_EQ(type, zn8_par_semis);
  // Section 2 does not exist, so the chain starts at the section search and has no entry for a
  // zone search.
  zn8_lire_num_materiau(2, 10, materiau, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 2}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_LST_Chercher", 47040},
                                              {"LOC_Chercher_Zone", 47040},
                                              {"ZN8_Lire_Num_Materiau", 47040}}));
  EXPECT_EQ(materiau, zn8_par_sans_materiau);
  zn8_lire_num_zone_mere(1, 99, mere, ier);
  EXPECT_EQ(mere, zn8_par_sans_mere);
  zn8_lire_nbre_pts_zone(1, 99, nbre, ier);
  EXPECT_EQ(nbre, 0);

  // Starting values differ from the fallbacks, 9 against 0 and true against false, so an output
  // left unwritten would show.
  double c = 9, pm = 9, pe = 9, dy = 9, dz = 9, fl = 9;
  bool dim = true, flu = true, act = true;
  zn8_lire_c_remplissage(1, 99, c, ier);
  zn8_lire_param_zone(1, 99, &pm, &pe, ier);
  zn8_lire_inclinaisons_zone(1, 99, dy, dz, ier);
  zn8_lire_c_fluage(1, 99, fl, ier);
  zn8_lire_dimensionnable(1, 99, dim, ier);
  zn8_lire_fluante(1, 99, flu, ier);
  zn8_activite_zone(1, 99, act, ier);
  EXPECT_EQ(std::vector<double>({c, pm, pe, dy, dz, fl}), std::vector<double>(6, 0.0));
  EXPECT_FALSE(dim || flu || act);

  double m[6] = {9, 9, 9, 9, 9, 9};
  zn8_lire_modif_lois_zone(1, 99, m[0], m[1], m[2], m[3], m[4], m[5], ier);
  // The fallback is the neutral modification, with a leading 1, and not six zeros.
  EXPECT_EQ(std::vector<double>(m, m + 6), std::vector<double>({1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Lire_Modif_Lois_Zone", 45080}));
}

TEST_F(zones_test, filling_coefficient) {
  struct cas {
    int zone;
    double valeur;
    zn8_statut attendu;
  };
  const cas table[] = {
      {10, -1.0, {err_type_zone, 1001}},  // the type is checked first
      {10, 0.5, {err_type_zone, 1001}},
      {20, -1.0, {err_remplissage, 0}},
      {20, 0.5, {0, 0}},
  };
  for (const auto& c : table) {
    zn8_fixer_c_remplissage(1, c.zone, c.valeur, ier);
    EXPECT_EQ(ier, c.attendu);
  }
  double lu = 0;
  zn8_lire_c_remplissage(1, 20, lu, ier);
  EXPECT_EQ(lu, 0.5);
  // Both attempts on the outline were refused, so it still has the default of 1.0.
  zn8_lire_c_remplissage(1, 10, lu, ier);
  EXPECT_EQ(lu, 1.0);
}

TEST_F(zones_test, matter_and_encumbrance) {
  // Without an encumbrance the matter value serves for both, so 2e-4 is read back twice.
  zn8_fixer_param_zone(1, 20, 2e-4, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  double pm = 0, pe = 0;
  zn8_lire_param_zone(1, 20, &pm, &pe, ier);
  EXPECT_EQ(pm, 2e-4);
  EXPECT_EQ(pe, 2e-4);
  zn8_fixer_param_zone(1, 20, 1e-4, 3e-4, ier);
  // A null pointer skips the output that the caller does not want.
  zn8_lire_param_zone(1, 20, nullptr, &pe, ier);
  EXPECT_EQ(pe, 3e-4);

  // The matter is stored before the encumbrance is checked. From 1e-4 and 3e-4 the refused call
  // leaves 5e-4 and 3e-4, so an error does not mean that the zone is unchanged.
  zn8_fixer_param_zone(1, 20, 5e-4, -1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_encombrement, 0}));
  EXPECT_EQ(zone(20).p_matiere, 5e-4);  // kept although the encumbrance is refused
  EXPECT_EQ(zone(20).p_encombrement, 3e-4);
  zn8_fixer_param_zone(1, 20, -1.0, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_matiere, 0}));
  zn8_fixer_param_zone(1, 10, 1.0, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_type_zone, 1001}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_ZONE_Fixer_P_Matiere", 45000}, {"ZN8_Fixer_Param_Zone", 45000}}));
}

TEST_F(zones_test, other_attributes) {
  // A zone cannot be its own mother; the detail is the refused number.
  zn8_fixer_num_zone_mere(1, 20, 20, ier);
  EXPECT_EQ(ier, (zn8_statut{err_num_mere, 20}));
  zn8_fixer_num_zone_mere(1, 20, 10, ier);
  int mere = 0;
  zn8_lire_num_zone_mere(1, 20, mere, ier);
  EXPECT_EQ(mere, 10);

  // An outline refuses only the value true: clearing the flag, as below, is accepted.
  zn8_fixer_dimensionnable(1, 10, true, ier);
  EXPECT_EQ(ier, (zn8_statut{err_type_zone, 1001}));
  zn8_fixer_dimensionnable(1, 10, false, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  zn8_fixer_dimensionnable(1, 20, true, ier);
  bool dim = false;
  zn8_lire_dimensionnable(1, 20, dim, ier);
  EXPECT_TRUE(dim);

  zn8_fixer_fluante(1, 20, true, ier);
  zn8_fixer_fluante(1, 20, false, ier);  // cannot clear the flag
  bool flu = false;
  zn8_lire_fluante(1, 20, flu, ier);
  EXPECT_TRUE(flu);

  zn8_fixer_c_fluage(1, 20, -0.5, ier);
  EXPECT_EQ(ier, (zn8_statut{err_fluage, 0}));
  zn8_fixer_c_fluage(1, 20, 2.0, ier);
  double fl = 0;
  zn8_lire_c_fluage(1, 20, fl, ier);
  EXPECT_EQ(fl, 2.0);

  // Unlike the creep coefficient, an inclination may be negative.
  zn8_fixer_inclinaisons_zone(1, 20, 0.1, -0.2, ier);
  double dy = 0, dz = 0;
  zn8_lire_inclinaisons_zone(1, 20, dy, dz, ier);
  EXPECT_EQ(std::vector<double>({dy, dz}), std::vector<double>({0.1, -0.2}));

  zn8_fixer_modif_lois_zone(1, 20, 0.0, 0.006, 0.001, 0.006, 0.005, 0.0002, ier);
  double m[6];
  zn8_lire_modif_lois_zone(1, 20, m[0], m[1], m[2], m[3], m[4], m[5], ier);
  EXPECT_EQ(std::vector<double>(m, m + 6),
            std::vector<double>({0.0, 0.006, 0.001, 0.006, 0.005, 0.0002}));
  EXPECT_TRUE(zone(20).etat_zone.loi_modifiee);
  // The first four values are back to 1, 0, 0, 0, which clears the flag although the fifth is
  // still 0.005.
  zn8_fixer_modif_lois_zone(1, 20, 1.0, 0.0, 0.0, 0.0, 0.005, 0.0, ier);
  EXPECT_FALSE(zone(20).etat_zone.loi_modifiee);
  // NaN is not equal to 0, so it counts as a modification.
  zn8_fixer_modif_lois_zone(1, 20, 1.0, std::nan(""), 0.0, 0.0, 0.0, 0.0, ier);
  EXPECT_TRUE(zone(20).etat_zone.loi_modifiee);

  int type = 0;
  zn8_lire_type_zone(1, 20, type, ier);
  EXPECT_EQ(type, zn8_par_semis);
}

TEST_F(zones_test, imposed_deformation_crosses_the_loading_frame) {
  // The frame is written straight into the section because the setter would store the cosine of
  // pi/2 as about 6e-17. With exact values the change of axes further down can be compared
  // exactly.
  section().repere = {1.0, 2.0, std::numbers::pi / 2, 0.0, 1.0};  // c = 0, s = 1 exactly
  // The strain is d[0] + d[1] * z - d[2] * y. In this frame y' = z - 2 and z' = 1 - y, so 0.001 +
  // 0.002 * z' - 0.003 * y' becomes 0.009 - 0.003 * z - 0.002 * y, and the stored values are about
  // 0.009, -0.003 and 0.002.
  const std::vector<double> d_repere{0.001, 0.002, 0.003};
  zn8_fixer_deform_zone(1, 20, zn8_par_cumul_non, zn8_par_def_finale, d_repere, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));

  // The stored deformation (section axes) gives, at any point, the strain that the given one
  // (loading frame) gives at the same point expressed in the frame.
  const auto& d = zone(20).etat_zone.deform_zone;
  // Three points that are not aligned fix the three coefficients, so agreement at these three
  // means agreement everywhere.
  for (auto [y, z] : {std::pair{1.0, 3.0}, {0.0, 0.0}, {-2.5, 4.0}}) {
    const auto yz = gbd_sect_vers_repere(section().repere, y, z);
    EXPECT_NEAR(d[0] + d[1] * z - d[2] * y, d_repere[0] + d_repere[1] * yz[1] - d_repere[2] * yz[0],
                1e-15);
  }
  // From the origin (1, 2) the point (1, 3) is offset by (0, 1); the quarter turn makes that (1,
  // 0).
  EXPECT_EQ(gbd_sect_vers_repere(section().repere, 1.0, 3.0), (std::array<double, 2>{1.0, 0.0}));

  int type = 0;
  std::vector<double> lu(3, 9.0);
  zn8_lire_deform_zone(1, 20, type, lu, ier);
  EXPECT_EQ(type, zn8_par_def_finale);
  // Reading converts back to the loading frame, so the caller gets the values it gave, up to
  // rounding.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(lu[i], d_repere[i], 1e-15);

  // Adding zero keeps the deformation and replaces its kind.
  zn8_fixer_deform_zone(1, 20, zn8_par_cumul_oui, zn8_par_def_initiale, std::vector<double>{0, 0, 0},
                        ier);
  EXPECT_EQ(zone(20).etat_zone.type_deform, zn8_par_def_initiale);
  EXPECT_EQ(zone(20).etat_zone.deform_zone, d);
  zn8_fixer_deform_zone(1, 20, zn8_par_cumul_oui, zn8_par_def_initiale, d_repere, ier);
  // Accumulation works on the stored section axes: -0.003 is added to -0.003.
  EXPECT_NEAR(zone(20).etat_zone.deform_zone[1], -0.006, 1e-15);

  zn8_fixer_deform_zone(1, 20, zn8_par_cumul_non, 5, d_repere, ier);
  EXPECT_EQ(ier, (zn8_statut{err_type_deform, 5}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Fixer_Deformation", 45060},
                                              {"GBD_SECT_Fixer_Deform_Zone", 45060},
                                              {"ZN8_Fixer_Deform_Zone", 45060}}));
  // Here the detail is the size of the array received, 2, not the 3 expected.
  zn8_fixer_deform_zone(1, 20, zn8_par_cumul_non, zn8_par_def_finale, std::vector<double>{0, 0}, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
}

TEST_F(zones_test, reading_a_deformation_into_a_wrong_array) {
  int type = 0;
  std::vector<double> lu(2, 9.0);
  zn8_lire_deform_zone(1, 20, type, lu, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  EXPECT_EQ(type, zn8_par_def_initiale);
  // The array is zeroed over its own two entries, so a caller that ignores ier does not read old
  // values.
  EXPECT_EQ(lu, std::vector<double>(2, 0.0));
}

TEST_F(zones_test, activation_passes_down_the_zone_tree) {
  // Only the tree built below remains: 1 is the mother of 2 and 3, 3 of 4, and 4 of 5.
  zn8_supprimer_zone(1, 10, ier);
  zn8_supprimer_zone(1, 20, ier);
  creer_arbre({{1, zn8_par_sans_mere}, {2, 1}, {3, 1}, {4, 3}, {5, 4}});
  zn8_activer_zone(1, 3, true, zn8_par_avec_filles, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // Activation goes down through 4 to 5, but neither up to mother 1 nor across to sister 2.
  EXPECT_EQ(zones_actives(), (std::vector<int>{3, 4, 5}));
  // Without daughters only zone 4 changes, so 5 stays active under an inactive mother.
  zn8_activer_zone(1, 4, false, zn8_par_sans_filles, ier);
  EXPECT_EQ(zones_actives(), (std::vector<int>{3, 5}));
  zn8_activer_zone(1, 1, true, zn8_par_avec_filles, ier);
  EXPECT_EQ(zones_actives(), (std::vector<int>{1, 2, 3, 4, 5}));
  bool active = false;
  zn8_activite_zone(1, 2, active, ier);
  EXPECT_TRUE(active);
}

TEST_F(zones_test, activation_fails_on_a_broken_tree_without_changing_anything) {
  // Zone 7 names a mother, 99, that does not exist.
  creer_arbre({{1, zn8_par_sans_mere}, {7, 99}});
  zn8_activer_zone(1, 1, true, zn8_par_avec_filles, ier);  // zone 1 is unrelated to 7
  EXPECT_EQ(ier, (zn8_statut{err_non_mere, 99}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_SECT_Fixer_Activ_Totale", 47000}, {"ZN8_Activer_Zone", 47000}}));
  // Makes a loop: 7 takes 8 as its mother before 8 exists, then 8 is created with 7 as its own.
  // Zone 1 is outside the loop, yet activating it with its daughters fails because the whole tree
  // is checked.
  zn8_fixer_num_zone_mere(1, 7, 8, ier);
  creer_arbre({{8, 7}});
  zn8_activer_zone(1, 1, true, zn8_par_avec_filles, ier);
  EXPECT_EQ(ier, (zn8_statut{err_heritage, 0}));
  // Neither failed call has activated zone 1, so the tree is checked before a flag is changed.
  EXPECT_TRUE(zones_actives().empty());
  zn8_activer_zone(1, 1, true, zn8_par_sans_filles, ier);  // alone, the tree is not looked at
  EXPECT_EQ(zones_actives(), (std::vector<int>{1}));
}

TEST_F(zones_test, mother_lookup) {
  creer_arbre({{30, 20}, {40, 77}});
  // A zone without a mother gives a null pointer with a good status, so null alone is not an
  // error.
  gbd_zone* mere = gbd_sect_pt_zone_mere(section(), zone(10), ier);
  EXPECT_EQ(mere, nullptr);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // The last argument asks for an active mother. Having none is then an error with detail 0, while
  // an inactive one is reported by its number, as with 20 below.
  gbd_sect_pt_zone_mere(section(), zone(10), ier, true);
  EXPECT_EQ(ier, (zn8_statut{err_mere_inactive, 0}));
  zn8_err_effacer();
  // The result points to the zone held by the section, not to a copy.
  EXPECT_EQ(gbd_sect_pt_zone_mere(section(), zone(30), ier), &zone(20));
  gbd_sect_pt_zone_mere(section(), zone(30), ier, true);
  EXPECT_EQ(ier, (zn8_statut{err_mere_inactive, 20}));
  zn8_activer_zone(1, 20, true, false, ier);
  EXPECT_EQ(gbd_sect_pt_zone_mere(section(), zone(30), ier, true), &zone(20));
  // Clears the record before the failing lookup, so that the entries compared below are its own.
  zn8_err_effacer();
  gbd_sect_pt_zone_mere(section(), zone(40), ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_mere, 77}));
  // The inner routines report a missing zone, 45080; the outer one turns it into a missing mother,
  // 47000, which is what ier conveys.
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_SECT_Chercher_Zone", 45080},
                                              {"GBD_SECT_Pt_Zone_Mere", 47000}}));
}

TEST_F(zones_test, critical_points) {
  // Points are handled in list order: the flag of point 2 is already cleared when 9 is not found,
  // and it stays cleared.
  zn8_fixer_critiques(1, 10, std::vector<int>{2, 9}, false, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_point, 9}));
  EXPECT_EQ(zone(10).critiques, (std::vector<bool>{true, false, true, true}));
  zn8_fixer_critiques(1, 10, std::vector<int>{}, false, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));

  // Point 1 is at positions 0 and 2, and clearing it by number must clear both flags.
  zn8_creer_zone(1, 30, zn8_par_semis, 2, std::vector<int>{1, 3, 1, 4}, ier);
  zn8_fixer_critiques(1, 30, std::vector<int>{1}, false, ier);
  EXPECT_EQ(zone(30).critiques, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(gbd_zone_nbre_critiques(zone(30)), 2);
  // Removing a point listed twice removes its first position, with its own flag.
  zn8_fixer_critiques(1, 30, std::vector<int>{4}, false, ier);
  // The list is 1, 3, 1, 4 with flags false, true, false, false. Flags go with points by position,
  // so the same position must be removed from both: dropping position 0 leaves 3, 1, 4 with true,
  // false, false.
  gbd_zone_supprimer_point_zone(zone(30), 1, ier);
  EXPECT_EQ(zone(30).liste_points, (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(zone(30).critiques, (std::vector<bool>{true, false, false}));
}

TEST_F(zones_test, point_and_zone_lists) {
  std::vector<int> points(2, 9);
  zn8_lire_liste_pts_zone(1, 20, points, ier);
  EXPECT_EQ(points, (std::vector<int>{1, 3}));
  // Three places for four points: the read is refused, not cut short, and the detail is the size
  // needed, 4.
  std::vector<int> court(3, 9);
  zn8_lire_liste_pts_zone(1, 10, court, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_liste_pts, 4}));
  EXPECT_EQ(court, std::vector<int>(3, 0));

  int nbre = 0;
  zn8_lire_nbre_zones(1, nbre, ier);
  EXPECT_EQ(nbre, 2);
  // The zone count is read through the section reader, whose name is therefore the outermost
  // entry.
  zn8_lire_nbre_zones(3, nbre, ier);
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Lire_Section", 47040}));
  std::vector<int> zones(2);
  zn8_lire_liste_zones(1, zones, ier);
  EXPECT_EQ(zones, (std::vector<int>{10, 20}));
  // An array that is too long is refused as well: the size must match exactly, and the detail is
  // the real number of zones, 2.
  std::vector<int> longue(3, 9);
  zn8_lire_liste_zones(1, longue, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_liste_zones, 2}));
  EXPECT_EQ(longue, std::vector<int>(3, 0));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Lire_Liste_Zones", 47050}}));
}

TEST_F(zones_test, deleting_a_zone_removes_it_from_the_saved_states) {
  // The state is saved while both zones exist, so it holds an entry for 10 and one for 20.
  zn8_creer_etat(1, 5, std::vector<double>{0, 0, 0}, ier);
  zn8_supprimer_zone(1, 20, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(section().lst_etats.at(5).lst_etat_zones.count(20), 0u);
  // Only the entry of the deleted zone leaves the state.
  EXPECT_EQ(section().lst_etats.at(5).lst_etat_zones.count(10), 1u);
  // Deleting again fails in the search, before anything is removed, and each level adds its entry.
  zn8_supprimer_zone(1, 20, ier);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_ZONE_Supprimer", 45080},
                                              {"GBD_SECT_Supprimer_Zone", 45080},
                                              {"ZN8_Supprimer_Zone", 45080}}));
}

}  // namespace
