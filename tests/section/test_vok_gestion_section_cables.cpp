// Cables switched on with a prestress and off, and the stress limit of a prestressing zone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/vok_gestion_precontrainte_ec.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/section_test.h"
#include "section/vok_gestion_section.h"
#include "support/arret.h"

namespace {

class vok_gestion_section_cables_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    materiau("BP", 2);  // a prestressed concrete, which the cables' contours need
    // A linear law of modulus 195000 MPa for the cables' material T15 (kernel material 3).
    zn8_statut ier{};
    zn8_loi_lin_bilin(3, loi, loi_par_lineaire, 195000.0, std::nullopt, std::nullopt, std::nullopt, ier);
  }
  static bool active(int zone) {
    bool a = false;
    zn8_statut ier{};
    zn8_activite_zone(1, zone, a, ier);
    return a;
  }
  static double epsilon_p(int zone) {
    double rho = 0, ea = 0, eb = 0, ep = 0, em = 0, ez = 0;
    zn8_statut ier{};
    zn8_lire_modif_lois_zone(1, zone, rho, ea, eb, ep, em, ez, ier);
    return ep;
  }
  /// Registers a prestressing steel of those strengths under `nom`.
  static void acier_precontrainte(const std::string& nom, double fpk, double fp0_1k) {
    vok_materiau_precontrainte_ec m;
    m.set_nom_materiau(nom);
    m.set_type_materiau(4);
    m.m_fpk = fpk;
    m.m_fp0_1k = fp0_1k;
    m.set_numero_materiau_zn8(vok_gestion_materiau().vok_mod_les_materiaux.nombre() + 1);
    vok_gestion_materiau().vok_mod_les_materiaux.ajouter(m);
  }
  /// The kernel zones of the cables of `poutre`: P1's points 21 and 22, P2's point 23.
  static std::vector<int> cables() {
    return {vok_get_numero_zn8_cable_section("S", "P1", 21),
            vok_get_numero_zn8_cable_section("S", "P1", 22),
            vok_get_numero_zn8_cable_section("S", "P2", 23)};
  }
  static constexpr int loi = 1004;
};

const std::string poutre =
    "CONT C TITR 'c' MATE BP " + carre +
    " PREC P1 TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.3 Z 0.1 NUME 22 Y 0.7 Z 0.1"
    " FIN_POIN FIN_PREC"
    " PREC P2 TITR 'p' MATE T15 AIRE 150 POIN NUME 23 Y 0.5 Z 0.9 FIN_POIN FIN_PREC"
    " FIN_CONT";

TEST_F(vok_gestion_section_cables_test, the_listed_cables_are_switched_on_and_prestressed) {
  ASSERT_FALSE(section_s(poutre)) << erreurs.str();
  vok_desactiver_section("S");
  vok_activer_section("S", true);
  const std::vector<int> zones = cables();
  ASSERT_FALSE(active(zones[0]) || active(zones[1]) || active(zones[2]));
  const std::vector<std::string> noms = {cadrer("P1", 32), cadrer("P1", 32), cadrer("P2", 32)};
  // Compressive stresses: minus the tensions of 1000, 1100 and 1200 MPa.
  const std::vector<double> contraintes = {-1000.0, -1100.0, -1200.0};
  vok_tendre_cables(1, loi, true, noms, zones, contraintes);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(active(zones[i]));
    EXPECT_NEAR(epsilon_p(zones[i]), contraintes[i] / 195000.0, 1e-15) << i;
  }
  EXPECT_EQ(console.str().find("Erreur"), std::string::npos);
}

TEST_F(vok_gestion_section_cables_test, an_effort_without_tensions_changes_nothing) {
  ASSERT_FALSE(section_s(poutre)) << erreurs.str();
  vok_desactiver_section("S");
  vok_tendre_cables(1, loi, true, {}, {}, {});
  for (int zone : cables()) EXPECT_FALSE(active(zone));
}

TEST_F(vok_gestion_section_cables_test, tensioning_twice_names_each_zone_then_stops) {
  ASSERT_FALSE(section_s(poutre)) << erreurs.str();
  vok_desactiver_section("S");
  const std::vector<std::string> noms = {cadrer("P1", 32), cadrer("P1", 32), cadrer("P2", 32)};
  const std::vector<int> zones = cables();
  const std::vector<double> contraintes = {-1000.0, -1000.0, -1000.0};
  vok_tendre_cables(1, loi, true, noms, zones, contraintes);
  erreurs.str("");
  attendre_arret([&] { vok_tendre_cables(1, loi, true, noms, zones, contraintes); });
  EXPECT_EQ(fin_erreurs(4), (std::vector<std::string>{
                                entete_erreur, "      - Cable deja tendu dans une phase precedente : P1",
                                "      - Cable deja tendu dans une phase precedente : P1",
                                "      - Cable deja tendu dans une phase precedente : P2"}));
  EXPECT_NE(erreurs.str().find("ARRET PREMATURE DE VOK"), std::string::npos);
}

// A tension beyond every stress of the law of the cables' steel, as a strand's ultimate law
// that holds 1304 MPa from its yield strain on: no strain gives 1340 MPa, and the cable is
// named before the run stops, instead of the kernel's stop on the strain it cannot find.
TEST_F(vok_gestion_section_cables_test, a_tension_beyond_its_law_names_the_cable_then_stops) {
  zn8_statut ier{};
  zn8_loi_passif_ec2_elu(3, 1010, 195000.0, 1304.0, 1304.0, 0.02, true, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_FALSE(section_s(poutre)) << erreurs.str();
  vok_desactiver_section("S");
  const std::vector<std::string> noms = {cadrer("P1", 32), cadrer("P1", 32), cadrer("P2", 32)};
  const std::vector<int> zones = cables();
  const std::vector<double> contraintes = {-1300.0, -1300.0, -1340.0};
  attendre_arret([&] { vok_tendre_cables(1, 1010, true, noms, zones, contraintes); });
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur,
                                "      -  Tension du cable P2 superieure a la plus grande contrainte "
                                "de la loi de son acier a cet etat limite"}));
  EXPECT_EQ(console.str().find("Erreur dans Procedure"), std::string::npos);
}

TEST_F(vok_gestion_section_cables_test, every_cable_is_switched_off_at_any_depth) {
  const std::string trou =
      "EVID T TITR 't' POIN NUME 11 Y 0.2 Z 0.2 NUME 12 Y 0.8 Z 0.2 NUME 13 Y 0.5 Z 0.8"
      " FIN_POIN PREC P3 TITR 'p' MATE T15 AIRE 150 POIN NUME 24 Y 0.5 Z 0.4 FIN_POIN"
      " FIN_PREC FIN_EVID";
  ASSERT_FALSE(
      section_s("CONT C TITR 'c' MATE BP " + carre + " " + trou +
                " PREC P1 TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.3 Z 0.1 FIN_POIN FIN_PREC"
                " FERR F TITR 'f' MATE HA DIAM 16 POIN NUME 31 Y 0.5 Z 0.95 FIN_POIN FIN_FERR"
                " FIN_CONT"
                " PREC P0 TITR 'p' MATE T15 AIRE 150 POIN NUME 25 Y 0.5 Z 0.05 FIN_POIN FIN_PREC"))
      << erreurs.str();
  vok_activer_section("S");
  vok_desactiver_cables_section("S");
  for (const std::vector<std::string>& chemin :
       std::vector<std::vector<std::string>>{{"C"}, {"C", "T"}, {"C", "F"}})
    for (int numero : vok_numeros_zones_zn8(zone(chemin))) EXPECT_TRUE(active(numero)) << chemin.back();
  for (const std::vector<std::string>& chemin :
       std::vector<std::vector<std::string>>{{"C", "T", "P3"}, {"C", "P1"}, {"P0"}})
    for (int numero : vok_numeros_zones_zn8(zone(chemin))) EXPECT_FALSE(active(numero)) << chemin.back();
}

TEST_F(vok_gestion_section_cables_test, the_tendon_limit_stress_of_a_prestressing_zone) {
  acier_precontrainte("T1860", 1860, 1600);
  acier_precontrainte("T1770", 1770, 1500);
  ASSERT_FALSE(
      section_s("CONT C TITR 'c' MATE BP " + carre +
                " PREC PA TITR 'p' MATE T1860 AIRE 150 POIN NUME 21 Y 0.3 Z 0.1 FIN_POIN FIN_PREC"
                " PREC PB TITR 'p' MATE T1770 AIRE 150 POIN NUME 22 Y 0.3 Z 0.3 FIN_POIN FIN_PREC"
                " PREC PS TITR 'p' MATE SPE AIRE 150 POIN NUME 23 Y 0.3 Z 0.5 FIN_POIN FIN_PREC"
                " FIN_CONT"))
      << erreurs.str();
  // min(0.8 x 1860, 0.9 x 1600) with the factors in single precision: 0.9 x 1600 is the
  // smaller, 0.8999999761581421 x 1600.
  EXPECT_EQ(vok_contrainte_limite_precontrainte_section("S", "PA"), 1439.9999618530273);
  // min(0.8 x 1770 = 1416.0000211, 0.9 x 1500 = 1349.99996): the second.
  EXPECT_EQ(vok_contrainte_limite_precontrainte_section("S", "PB"), 0.8999999761581421 * 1500);
  // A user-defined material sets no limit.
  EXPECT_EQ(vok_contrainte_limite_precontrainte_section("S", "PS"), 1.7976931348623157e308);
}

}  // namespace
