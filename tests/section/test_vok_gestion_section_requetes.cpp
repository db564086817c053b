// The section queries, and the gross characteristics the kernel finds for a section
// once it is active.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "domain/vok_gestion_acier_ec.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_zones.h"
#include "section/section_test.h"
#include "section/vok_gestion_section.h"
#include "section/vok_pointeur_zone_generalisee.h"
#include "support/arret.h"

namespace {

// Registers small sections as S from their text description, then checks what the queries answer
// about their zones, materials, cables and gross geometry. Zones are reached by name or by a
// position counted from 1 in the flat list, which is distinct from their kernel number. Depending
// on the query, an unknown section gives a sentinel value or stops the run, and both outcomes are
// tested. The last tests go through to the kernel, where the gross characteristics depend on which
// zones are active at that moment.
class vok_gestion_section_requetes_test : public section_test {
 protected:
  /// Gives material `materiau` the situation `label_situation` holding `etats`.
  static void situation(const std::string& materiau, const std::string& label_situation,
                        const std::vector<std::string>& etats) {
    // Names are padded to 32 characters for the lookup. The reference leads to the registered
    // material, so the situation added below is seen by later queries.
    vok_materiau& m = vok_get_pt_materiau(cadrer(materiau, 32));
    vok_situation_acier_ec s;
    s.set_label_situation(label_situation);
    s.set_type_situation_projet(vok_conversion_en_type_situation(label_situation));
    m.ajouter_situation_materiau(s);
    // The states go to the situation already stored in the material, not to the local `s`, so the
    // situation has to be added before this loop.
    for (const std::string& etat : etats) {
      int numero = 0;
      m.pointer_situation_materiau_dernier().ajouter_etat_limite(numero, etat);
    }
  }

  /// The names of the zones of the flat list of section S, without their blanks.
  static std::vector<std::string> zones_a_plat() {
    std::vector<std::string> noms;
    // Positions run from 1 up to and including the number of zones.
    for (int i = 1; i <= vok_get_nombre_zones_section("S"); ++i)
      noms.emplace_back(sans_blancs_fin(vok_get_pt_zone_section("S", i)->get_nom_zone()));
    return noms;
  }
};

// A unit square five units along y from the one at the origin, so the two contours stay apart.
const std::string carre_d =
    "POIN NUME 31 Y 5 Z 0 NUME 32 Y 6 Z 0 NUME 33 Y 6 Z 1 NUME 34 Y 5 Z 1 FIN_POIN";

// A hole of that name and user numbers from `n`, inside the unit square at (y0, 0).
std::string trou(const std::string& nom, int n, int y0 = 0) {
  // The decimals are appended as text: y0 = 5 gives 5.2, 5.8 and 5.5. This holds for y0 of zero or
  // more only, since -1 would give -1.2 and not -0.8.
  const std::string a = std::to_string(y0) + ".2", b = std::to_string(y0) + ".8",
                    c = std::to_string(y0) + ".5";
  // Uses the three user numbers n, n + 1 and n + 2, which the other points of a section must leave
  // free.
  return "EVID " + nom + " TITR 't' POIN NUME " + std::to_string(n) + " Y " + a + " Z 0.2 NUME " +
         std::to_string(n + 1) + " Y " + b + " Z 0.2 NUME " + std::to_string(n + 2) + " Y " + c +
         " Z 0.8 FIN_POIN FIN_EVID";
}

TEST_F(vok_gestion_section_requetes_test, the_flat_zone_list_and_the_material_list) {
  // section_s returns true when the section is refused, so false means that it was accepted.
  EXPECT_FALSE(
      section_s("CONT ZA TITR 'a' MATE B30 " + carre +
                " FERR ZC TITR 'c' MATE HA DIAM 16 POIN NUME 11 Y 0.5 Z 0.1 FIN_POIN FIN_FERR FIN_CONT"
                " CONT ZD TITR 'd' MATE B30 " +
                carre_d + " FIN_CONT"))
      << erreurs.str();
  // A contained zone precedes its container: ZC lies in ZA and comes first.
  EXPECT_EQ(zones_a_plat(), (std::vector<std::string>{"ZC", "ZA", "ZD"})) << erreurs.str();
  // Materials follow the flat list without repeats: HA from ZC, then B30 once for both ZA and ZD.
  ASSERT_EQ(vok_get_nombre_materiau_section("S"), 2);
  EXPECT_EQ(vok_get_nom_materiau_section("S", 1), cadrer("HA", 32));
  EXPECT_EQ(vok_get_nom_materiau_section("S", 2), cadrer("B30", 32));
  EXPECT_EQ(vok_get_nom_materiau_zone_section("S", 1), cadrer("HA", 32));
  // Both lookups must return the same object, not two equal ones.
  EXPECT_EQ(vok_get_pt_nom_zone_section("S", "ZA"), vok_get_pt_zone_section("S", 2));
  EXPECT_EQ(vok_get_pt_nom_zone_section("S", "ZX"), nullptr);
  EXPECT_TRUE(vok_est_section_ferraillee("S"));
  EXPECT_TRUE(vok_est_section_ferraillage_dimensionnable("S"));
  // The main material is the concrete, although HA comes first in the material list.
  EXPECT_EQ(vok_get_nom_materiau_principal_section("S"), cadrer("B30", 32));
  EXPECT_EQ(vok_get_numero_zn8_section("S"), 1);
  // The largest int stands for "no such section"; this query does not stop the run.
  EXPECT_EQ(vok_get_numero_zn8_section("X"), 2147483647);
  EXPECT_FALSE(vok_est_section_precontrainte("S"));
}

TEST_F(vok_gestion_section_requetes_test, a_name_already_listed_is_refused_at_every_level) {
  struct cas {
    std::string zones;
    std::string nom;
    std::vector<std::string> liste;
  };
  const cas table[] = {
      // Two holes of one name in two contours.
      {"CONT ZA TITR 'a' MATE B30 " + carre + " " + trou("ZT", 11) +
           " FIN_CONT CONT ZD TITR 'd' MATE B30 " + carre_d + " " + trou("ZT", 41, 5) + " FIN_CONT",
       "ZT",
       {"ZT", "ZA", "ZT", "ZD"}},
      // A hole D in contour A, then a contour D: the first-level name is compared too.
      {"CONT ZA TITR 'a' MATE B30 " + carre + " " + trou("ZD", 11) +
           " FIN_CONT CONT ZD TITR 'd' MATE B30 " + carre_d + " FIN_CONT",
       "ZD",
       {"ZD", "ZA", "ZD"}},
  };
  for (const cas& c : table) {
    // The fixture is run again for each case, so that S can be registered anew and the error lines
    // belong to that case.
    SetUp();
    EXPECT_TRUE(section_s(c.zones));
    EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                  entete_erreur, "      - Nom de zone repete : " + cadrer(c.nom, 32)}));
    // The refused section can still be queried, and its flat list holds both zones of the repeated
    // name.
    EXPECT_EQ(zones_a_plat(), c.liste);
    TearDown();
  }
}

TEST_F(vok_gestion_section_requetes_test, limit_states_and_situations_of_every_material) {
  // B30 has both limit states and HA only the first, so the answer for ELS_CAR depends on whether
  // every material is asked.
  situation("B30", "EXPLOITATION_SERVICE", {"ELU_DURABLE", "ELS_CAR"});
  situation("HA", "EXPLOITATION_SERVICE", {"ELU_DURABLE"});
  ASSERT_FALSE(section_s(
      "CONT ZA TITR 'a' MATE B30 " + carre +
      " FERR ZC TITR 'c' MATE HA DIAM 16 POIN NUME 11 Y 0.5 Z 0.1 FIN_POIN FIN_FERR FIN_CONT"));
  EXPECT_TRUE(vok_existe_etat_limite_situation_section("S", "EXPLOITATION_SERVICE", "ELU_DURABLE"));
  EXPECT_FALSE(vok_existe_etat_limite_situation_section("S", "EXPLOITATION_SERVICE", "ELS_CAR"))
      << "the bars lack it, though the main material has it";
  EXPECT_FALSE(vok_existe_etat_limite_situation_section("S", "ACCIDENT", "ELU_ACCIDENT"));
  EXPECT_TRUE(vok_existe_situation_section("S", "EXPLOITATION_SERVICE"));
  EXPECT_FALSE(vok_existe_situation_section("S", "SEISME"));
  // A section without materials (its frame's plates gone) answers true.
  vok_section& s = section();
  // With no material left, none can lack the situation. SEISME, refused just above, is therefore
  // now accepted.
  s.m_tous_les_materiaux_de_la_section.vider();
  EXPECT_TRUE(vok_existe_etat_limite_situation_section("S", "SEISME", "ELU_ACCIDENT"));
  EXPECT_TRUE(vok_existe_situation_section("S", "SEISME"));
}

TEST_F(vok_gestion_section_requetes_test, zones_cables_and_prestressing_zones_by_name) {
  ASSERT_FALSE(
      section_s("CONT ZA TITR 'a' MATE SPE " + carre + " " + trou("ZB", 11) +
                " PREC ZP TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 0.1 Z 0.1 NUME 22 Y 0.2 Z 0.1"
                " NUME 23 Y 0.3 Z 0.1 FIN_POIN FIN_PREC FIN_CONT"
                " CHAR ZK TITR 'k' MATE S355 POIN NUME 51 Y 7 Z 0 NUME 52 Y 8 Z 0 FIN_POIN"
                " PROF NUME 1 ORIG 51 EXTR 52 EPAI 10 FIN_PROF FIN_CHAR"));
  // Kernel zones: ZA 1, ZB 2, the cables of ZP (points 21, 22, 23) 3, 4, 5, the plate of ZK 7
  // (number 6 goes to no zone);
  // flat list ZB, ZP, ZA, ZK.
  const int p = 3;
  EXPECT_TRUE(vok_est_section_precontrainte("S"));
  EXPECT_TRUE(vok_existe_cable_section("S", "ZP", 23));
  EXPECT_FALSE(vok_existe_cable_section("S", "ZP", 24));
  EXPECT_FALSE(vok_existe_cable_section("S", "ZB", 1));
  EXPECT_EQ(vok_get_numero_zn8_cable_section("S", "ZP", 21), p);
  // Cables are numbered one after the other in the order of their points, so point 23, the third,
  // is 3 + 2 = 5.
  EXPECT_EQ(vok_get_numero_zn8_cable_section("S", "ZP", 23), p + 2);
  EXPECT_TRUE(vok_existe_precontrainte_section("S", "ZP"));
  EXPECT_TRUE(vok_existe_precontrainte_section("S", "ZA")) << "any first-level zone";
  EXPECT_TRUE(vok_existe_precontrainte_section("S", "ZK"));
  EXPECT_FALSE(vok_existe_precontrainte_section("S", "ZB")) << "below the first level, cables only";
  EXPECT_TRUE(vok_existe_zone_section("S", "ZB", 1001));
  EXPECT_FALSE(vok_existe_zone_section("S", "ZB", 1004));
  EXPECT_TRUE(vok_existe_zone_section("S", "ZA", 1001));
  EXPECT_TRUE(vok_existe_zone_section("S", "ZP", 1004));
  // The last argument extends the count to nested zones: code 1001 fits ZA alone at the first
  // level, and ZA and ZB with true.
  EXPECT_EQ(vok_get_nombre_type_zone_section("S", 1001, false), 1);
  EXPECT_EQ(vok_get_nombre_type_zone_section("S", 1001, true), 2);
  EXPECT_EQ(vok_get_nombre_type_zone_section("S", 1003, true), 1);
  // ZB precedes ZA in the flat list, but a hole is not an outer contour.
  EXPECT_EQ(vok_get_pt_contour_externe("S"), vok_get_pt_nom_zone_section("S", "ZA"));
  EXPECT_EQ(vok_get_pt_charpente_externe("S"), vok_get_pt_nom_zone_section("S", "ZK"));
  EXPECT_FALSE(vok_est_section_ferraillee("S"));
  // The point (0.9, 0.9) lies in ZA and outside its hole. The 3 is ZA's position in the flat list,
  // its kernel number being 1. The list starts with the largest int even when a zone is found, so
  // callers must skip that first entry.
  EXPECT_EQ(vok_liste_zones_contours_section_autour_pt("S", 0.9, 0.9),
            (std::vector<int>{2147483647, 3}));
  EXPECT_EQ(vok_liste_zones_contours_section_autour_pt("X", 0.9, 0.9), (std::vector<int>{2147483647}));
  EXPECT_FALSE(vok_existe_morphologie_section("S"));
  // The pointer is given even though the query above answers false, so a non-null result does not
  // show that a morphology exists.
  EXPECT_EQ(vok_get_pt_morphologie("S"), &section().m_morphologie);
  // A frame keeps no material of its own once the section is complete.
  EXPECT_EQ(vok_get_nom_materiau_section("S", 3), cadrer("S355", 32));
}

TEST_F(vok_gestion_section_requetes_test, a_missing_section_stops_the_run_naming_the_query) {
  // Messages are compared to the character, including their uneven spacing and capitals.
  const std::vector<std::pair<std::string, std::function<void()>>> table = {
      {"VOK_Est_section_precontrainte : Cas impossible", [] { vok_est_section_precontrainte("X"); }},
      {"VOK_Get_Nombre_zones_section :  Cas impossible 1", [] { vok_get_nombre_zones_section("X"); }},
      {"VOK_Existe_situation : cas impossible 2: prevenir le gestionnaire",
       [] { vok_existe_etat_limite_situation_section("X", "SEISME", "ELU_ACCIDENT"); }},
      {"VOK_Get_numero_ZN8_cable_section : Cas impossible 1",
       [] { vok_get_numero_zn8_cable_section("X", "P", 1); }},
      {"VOK_Existe_precontrainte_section : Cas impossible",
       [] { vok_existe_precontrainte_section("X", "P"); }},
      {"VOK_Get_pt_zone_section : Cas impossible", [] { vok_get_pt_zone_section("X", 1); }},
      {"VOK_Get_repere_brut_section : Cas impossible", [] { vok_get_repere_brut_section("X"); }},
      {"VOK_Activer_section : Cas impossible", [] { vok_activer_section("X"); }},
      {"VOK_Suite_etats : Cas impossible",
       [] {
         // State 3 has no entry in a table of two fathers.
         vok_suite_etats(std::vector<int>{0, 1}, 3);
       }},
      {"VOK_Suite_etats : Cas impossible",
       [] {
         // The fathers form a loop, 2 to 1 and back to 2, so the chain would never reach a root.
         vok_suite_etats(std::vector<int>{2, 1}, 2);
       }},
  };
  for (const auto& [message, action] : table) {
    const std::vector<std::string> sortie = decouper_lignes(sortie_de_l_arret(action));
    // Guards the index below, which takes the last line but one.
    ASSERT_GE(sortie.size(), 2u) << message;
    EXPECT_EQ(sortie[sortie.size() - 2], " " + message);
  }
  // No steel frame: the container's stop, console only.
  ASSERT_FALSE(contour(carre));
  // Cleared so that the final check sees only what the stop itself writes to the error output.
  erreurs.str("");
  const std::string sortie = sortie_de_l_arret([] { vok_get_pt_charpente_externe("S"); });
  EXPECT_NE(sortie.find("Vok_Get_pt_charpente_externe : Cas impossible"), std::string::npos) << sortie;
  EXPECT_EQ(erreurs.str(), "");
}

TEST_F(vok_gestion_section_requetes_test, the_gross_characteristics_of_a_rectangle_by_hand) {
  // 0.25 x 0.5: area 0.125, inertias 0.25 x 0.5^3 / 12 and 0.5 x 0.25^3 / 12; the bars do
  // not count in the gross section.
  struct cas {
    double y0, z0;  // the lower left corner
    double yg, zg;
  };
  // The same rectangle is centred on the origin, then placed with its corner there. Equal inertias
  // in both cases show that they are taken about the centroid: about the origin, the second would
  // give four times as much.
  const cas table[] = {{-0.125, -0.25, 0.0, 0.0}, {0.0, 0.0, 0.125, 0.25}};
  for (const cas& c : table) {
    SetUp();
    // Every coordinate is exact in single precision.
    auto t = [](double v) { return std::to_string(v); };
    // std::to_string keeps six decimals, enough for eighths and sixteenths such as 0.0625. A finer
    // coordinate would be rounded, and the tolerances of 1e-15 would no longer hold.
    const std::string y0 = t(c.y0), y1 = t(c.y0 + 0.25), z0 = t(c.z0), z1 = t(c.z0 + 0.5);
    ASSERT_FALSE(contour("POIN NUME 1 Y " + y0 + " Z " + z0 + " NUME 2 Y " + y1 + " Z " + z0 +
                         " NUME 3 Y " + y1 + " Z " + z1 + " NUME 4 Y " + y0 + " Z " + z1 +
                         " FIN_POIN FERR F TITR 'f' MATE HA DIAM 16 POIN NUME 11 Y " + t(c.y0 + 0.125) +
                         " Z " + t(c.z0 + 0.0625) + " FIN_POIN FIN_FERR"));
    // The kernel counts active zones, so the section is activated before its characteristics are
    // asked for.
    vok_activer_section("S");
    // Starting at 9 keeps an expected zero, such as yg or alpha, from passing when nothing was
    // written.
    double yg = 9, zg = 9, alpha = 9, e_sx = 0, e_iy = 0, e_iz = 0;
    zn8_statut ier{};
    zn8_caracteristiques_mecaniques(vok_get_numero_zn8_section("S"), zn8_par_etat_lim_brut, yg, zg,
                                    alpha, e_sx, e_iy, e_iz, std::nullopt, ier);
    ASSERT_EQ(ier[0], 0);
    EXPECT_NEAR(e_sx, 0.125, 1e-15);
    EXPECT_NEAR(yg, c.yg, 1e-15);
    EXPECT_NEAR(zg, c.zg, 1e-15);
    EXPECT_NEAR(alpha, 0.0, 1e-12);
    // 0.125 is the cube of the height 0.5, which gives 0.0026042. The other inertia uses the cube
    // of the width 0.25 and gives 0.00065104.
    EXPECT_NEAR(e_iy, 0.25 * 0.125 / 12.0, 1e-15);
    EXPECT_NEAR(e_iz, 0.5 * 0.25 * 0.25 * 0.25 / 12.0, 1e-15);
    // The frame holds the centroid's y and z, then the angle of the axes.
    const std::array<double, 3> repere = vok_get_repere_brut_section("S");
    EXPECT_NEAR(repere[0], c.yg, 1e-15);
    EXPECT_NEAR(repere[1], c.zg, 1e-15);
    EXPECT_NEAR(repere[2], 0.0, 1e-12);
    TearDown();
  }
}

TEST_F(vok_gestion_section_requetes_test, the_gross_frame_of_some_zones_only) {
  // Contour A (unit square at the origin), contour D (unit square at y = 5).
  ASSERT_FALSE(section_s("CONT ZA TITR 'a' MATE B30 " + carre + " FIN_CONT CONT ZD TITR 'd' MATE B30 " +
                         carre_d + " FIN_CONT"));
  // Two equal areas centred at y = 0.5 and y = 5.5 have their centroid at 3.0.
  EXPECT_NEAR(vok_get_repere_brut_section("S")[0], 3.0, 1e-14);
  EXPECT_NEAR(vok_get_repere_brut_section("S", "ZD")[0], 5.5, 1e-14);
  zal_vector noms;
  vok_nom nom;
  nom.m_nom = cadrer("ZA", 32);
  noms.ajouter(nom);
  // With no single name given, the list selects the zones, and its names are padded like the
  // registered ones.
  const std::array<double, 3> a = vok_get_repere_brut_section("S", std::nullopt, &noms);
  EXPECT_NEAR(a[0], 0.5, 1e-14);
  EXPECT_NEAR(a[1], 0.5, 1e-14);
  bool active = true;
  zn8_statut ier{};
  zn8_activite_zone(1, 2, active, ier);
  // Zone 2 is ZD, switched off by the query on ZA alone. Code that needs the whole section
  // afterwards has to activate it again.
  EXPECT_FALSE(active) << "the activation stays";
}

TEST_F(vok_gestion_section_requetes_test, designable_bars_become_design_variables) {
  ASSERT_FALSE(
      contour(carre +
              " FERR F TITR 'f' MATE HA DIAM 16 POIN NUME 11 Y 0.5 Z 0.1 FIN_POIN FIN_FERR"
              " FERR G TITR 'g' MATE HA DIAM 16 DIME NON POIN NUME 12 Y 0.5 Z 0.9 FIN_POIN FIN_FERR"));
  vok_declarer_aciers_passifs_dimensionnables_section("S");
  // Kernel zones 2 and 3 are the bars F and G. G is excluded by its DIME NON entry, while F,
  // without such an entry, can be designed.
  const std::pair<int, bool> attendu[] = {{2, true}, {3, false}};
  for (const auto& [zone, dimensionnable] : attendu) {
    // Starts at the opposite of the expected value, so the check fails if the kernel writes
    // nothing.
    bool lu = !dimensionnable;
    zn8_statut ier{};
    zn8_lire_dimensionnable(1, zone, lu, ier);
    EXPECT_EQ(lu, dimensionnable) << zone;
  }
}

}  // namespace
