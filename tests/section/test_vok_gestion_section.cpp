/*
 * Runs data text through the section commands and checks what they leave behind: the section and
 * zone objects, the kernel numbers, and the lines of the error file. The text helpers nest, a
 * rectangle's point block going into a contour block and that into a "SECT" block, which the
 * fixture then executes. Sections stay registered from one run to the next within a test, and a
 * name already registered is refused. Tests that go through a table therefore call SetUp and
 * TearDown around each row, in addition to the calls the framework makes itself.
 */
#include "section/vok_gestion_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_sections.h"
#include "section/section_test.h"
#include "section/vok_pointeur_zone_generalisee.h"

namespace {

using vok_gestion_section_test = section_test;

// `corps` follows the material, so it holds the point block and then the daughter zones, if there
// are any. A material word is always written; the main-material table spells out its contour
// without one for that reason.
std::string contour_nomme(const std::string& nom, const std::string& materiau,
                          const std::string& corps) {
  return "CONT " + nom + " TITR 't' MATE " + materiau + " " + corps + " FIN_CONT";
}

// The second section uses the zone name ZA and the point numbers 1 to 4 of the first again, which
// shows that both are local to a section.
TEST_F(vok_gestion_section_test, sections_zones_and_points_are_numbered_in_input_order) {
  ASSERT_FALSE(executer(
      "SECT S1 TITR 'un' " + contour_nomme("ZA", "B30", carre) +
      " FIN_SECT\n"
      "SECT S2 TITR 'deux' " +
      contour_nomme(
          "ZA", "B30",
          carre +
              " EVID E TITR 'e' POIN NUME 5 Y 0.4 Z 0.4 NUME 6 Y 0.6 Z 0.4 NUME 7 Y 0.5 Z 0.6 FIN_POIN FIN_EVID") +
      " FIN_SECT"));
  vok_section& s1 = section("S1");
  vok_section& s2 = section("S2");
  EXPECT_EQ(s1.get_numero_section_zn8(), 1);
  EXPECT_EQ(s2.get_numero_section_zn8(), 2);
  EXPECT_EQ(s2.get_titre_zone(), cadrer("deux", 80));
  int zones = 0, points = 0, etats = 0;
  zn8_statut ier{};
  // The status alone matters here: the kernel answers 0 for section 2, and the three counts it
  // returns are not examined.
  zn8_lire_section(2, zones, points, etats, ier);
  EXPECT_EQ(ier[0], 0) << "the kernel section exists";

  vok_zone& a = *vok_cp_zone(s2.m_les_zones.consulter(1));
  vok_zone& e = *vok_cp_zone(a.m_les_zones.consulter(1));
  EXPECT_TRUE(a.m_est_sous_section);
  EXPECT_FALSE(e.m_est_sous_section);
  // Zone numbers start again in each section: ZA of S1 has come before, yet ZA of S2 is number 1
  // and its hole number 2.
  EXPECT_EQ(a.get_numero_zone_zn8(), 1);
  // A first-level contour has no mother zone, and its mother number is this fixed value. The hole
  // below carries 1, the kernel number of the contour that holds it.
  EXPECT_EQ(a.m_numero_mere_zone_zn8, -33554430);
  EXPECT_EQ(e.get_numero_zone_zn8(), 2);
  EXPECT_EQ(e.m_numero_mere_zone_zn8, 1);
  EXPECT_EQ(e.m_p_zone_mere, &a);
  // The two links differ in reach: the mother zone is the level just above, the mother section is
  // the top of the tree.
  EXPECT_EQ(e.m_p_section_mere, &s2);
  // The square takes kernel points 1 to 4, so the hole starts at 5. Counted over the whole run it
  // would start at 9, after the four points of S1 and the four of this square.
  EXPECT_EQ(e.m_les_points_zone.consulter<vok_point>(1).m_numero_point_zn8, 5)
      << "kernel points count per section";
  EXPECT_EQ(a.m_les_points_zone.label(), cadrer("ZA", 32) + "m_les_points");
  EXPECT_EQ(e.get_titre_zone(), cadrer("e", 80));
}

// The points of the rectangle [y0, y1] x [z0, z1] (m), numbered from `n`, as a "POIN" block.
std::string points_rectangle(int n, double y0, double z0, double y1, double z1) {
  std::string points;
  // Anticlockwise from the lower left corner when y0 < y1 and z0 < z1, as in the unit square of
  // the fixture.
  const double sommets[4][2] = {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}};
  // Four numbers are used, n to n + 3, so rectangles of one section start at 1, 5 and 9.
  // `std::to_string` writes six decimals: 0.25 becomes 0.250000, and anything finer than a
  // micrometre is lost.
  for (const auto& [y, z] : sommets)
    points += " NUME " + std::to_string(n++) + " Y " + std::to_string(y) + " Z " + std::to_string(z);
  return "POIN" + points + " FIN_POIN";
}

// That rectangle as a contour named `nom`, with the zones `filles`.
std::string rectangle_section(const std::string& nom, int n, double y0, double z0, double y1, double z1,
                              const std::string& filles = "") {
  // `filles` comes straight after "FIN_POIN" and must begin with a blank. The blank added at the
  // end lets several rectangles be joined with a plain +.
  return contour_nomme(nom, "B30", points_rectangle(n, y0, z0, y1, z1) + filles) + " ";
}

TEST_F(vok_gestion_section_test, first_level_contours_that_overlap_are_a_warning) {
  const std::string message = " se recouvrent : leur partie commune est comptee deux fois";
  // The warnings are whole lines, indentation included, in the order written; an empty list means
  // that none may appear.
  struct cas {
    std::string zones;
    std::vector<std::string> avertissements;
  };
  // In the T, the web's top and the flange's underside are both at z = 0.2: they share the side
  // from y = -0.1 to 0.1 but no area, so contact alone must not warn.
  const cas table[] = {
      // Two 0.4 x 0.6 m rectangles sharing 0.2 x 0.6 m.
      {rectangle_section("ZA", 1, 0, 0, 0.4, 0.6) + rectangle_section("ZB", 5, 0.2, 0, 0.6, 0.6),
       {"      - ATTENTION : Les contours ZA et ZB" + message}},
      // A T: the web under the flange, side by side along part of a side.
      {rectangle_section("AME", 1, -0.1, -0.3, 0.1, 0.2) +
           rectangle_section("TABLE", 5, -0.3, 0.2, 0.3, 0.25),
       {}},
      // A square in the hole of another: their matter does not meet.
      {rectangle_section("ZA", 1, 0, 0, 3, 3,
                         " EVID E TITR 'e' " + points_rectangle(5, 1, 1, 2, 2) + " FIN_EVID") +
           rectangle_section("ZB", 9, 1.2, 1.2, 1.8, 1.8),
       {}},
      // Of three, only the first and the third overlap.
      {rectangle_section("ZA", 1, 0, 0, 1, 1) + rectangle_section("ZB", 5, 2, 0, 3, 1) +
           rectangle_section("ZC", 9, 0.5, 0.5, 0.8, 0.8),
       {"      - ATTENTION : Les contours ZA et ZC" + message}},
  };
  for (const cas& c : table) {
    // Each row defines a section named S, which would be refused as a duplicate if the previous
    // row's were still registered.
    SetUp();
    // Marks the end of what the error file already holds, so that the lines searched below come
    // from this row's run.
    const std::size_t debut = erreurs.str().size();
    // An overlap is reported but leaves the error flag down, and the section is still accepted.
    EXPECT_FALSE(section_s(c.zones)) << c.zones;
    std::vector<std::string> avertissements;
    for (const std::string& l : decouper_lignes(erreurs.str().substr(debut)))
      if (l.find("ATTENTION") != std::string::npos) avertissements.push_back(l);
    EXPECT_EQ(avertissements, c.avertissements) << c.zones;
    TearDown();
  }
}

TEST_F(vok_gestion_section_test, a_second_section_of_one_name_is_refused) {
  // The text ends at the second name, so the refusal has to come from reading the name and not
  // from a later keyword.
  EXPECT_TRUE(executer("SECT S1 TITR 'a' " + contour_nomme("ZA", "B30", carre) + " FIN_SECT SECT S1"));
  EXPECT_EQ(fin_erreurs(2),
            (std::vector<std::string>{entete_erreur, "      -  La section S1 existe deja"}));
  // The refused section has not been added to the list.
  EXPECT_EQ(vok_gestion_section().vok_mod_les_sections.nombre(), 1);
}

// A row's messages must follow directly after one error header, so a missing or an extra message
// fails. A section with neither title nor zones gets both messages under a single header, and so
// does a wrong axis given too late.
TEST_F(vok_gestion_section_test, the_block_errors) {
  struct cas {
    std::string texte;
    std::vector<std::string> messages;
  };
  const std::string zone = contour_nomme("ZA", "B30", carre);
  const cas table[] = {
      {"SECT S " + zone + " FIN_SECT", {"      - Titre: non renseigne(e)"}},
      {"SECT S TITR 't' FIN_SECT", {"      - Aucune entite definie dans section"}},
      {"SECT S FIN_SECT",
       {"      - Titre: non renseigne(e)", "      - Aucune entite definie dans section"}},
      {"SECT S TITR 't' TITR 'u'", {"        - Repetition interdite du mot clef:TITR"}},
      {"SECT S TITR 't' " + zone + " SYME Y",
       {"      - Cette option doit preceder la definition des zones"}},
      {"SECT S TITR 't' " + zone + " SYME X",
       {"      -  Mot clef  X    incorrect dans ce contexte",
        "      - Cette option doit preceder la definition des zones"}},
      {"SECT S TITR 't' SYME Y SYME Z", {"      - Repetition interdite du mot clef:SYME"}},
      {"SECT S TITR 't' " + zone + " " + zone, {"      -  Cette zone existe deja"}},
      {"SECT S TITR 't' EVID E", {"      -  Mot clef  EVID incorrect dans ce contexte"}},
      {"SECT S TITR 't' MORP FIN_MORP",
       {"      - Morphologie interdite car aucun contour n est defini"}},
      {"EDIT SECT X", {"      - la section X n existe pas"}},
      // Cables alone give no main material, whose laws the report and every calculation take.
      {"SECT S TITR 't' PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 1 Y 0 Z 0 FIN_POIN FIN_PREC FIN_SECT",
       {"      - Aucun contour ni charpente dans la section : S"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(executer(c.texte)) << c.texte;
    verifier_fin_erreurs(c.messages, c.texte);
    TearDown();
  }
}

TEST_F(vok_gestion_section_test, the_symmetry_code) {
  // The code for both axes is the sum of the two single ones, 1 + 2 = 3.
  const std::pair<const char*, int> table[] = {{"Y", 1}, {"Z", 2}, {"YZ", 3}};
  for (const auto& [axe, code] : table) {
    SetUp();
    // "SYME" stands before the contour because it is refused once a zone has been defined.
    EXPECT_FALSE(section_s(std::string("SYME ") + axe + " " + contour_nomme("ZA", "B30", carre))) << axe;
    EXPECT_EQ(section().get_symetrie(), code) << axe;
    TearDown();
  }
}

TEST_F(vok_gestion_section_test, the_main_material_is_the_last_concrete_contour_or_else_the_first_zone) {
  const std::string cadre =
      "CHAR F TITR 'f' MATE S355 POIN NUME 11 Y 5 Z 5 NUME 12 Y 6 Z 5 FIN_POIN "
      "PROF NUME 1 ORIG 11 EXTR 12 EPAI 10 FIN_PROF FIN_CHAR";
  const std::string cables = "PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 21 Y 7 Z 7 FIN_POIN FIN_PREC";
  // A triangle shifted along y, with point numbers that follow the shift: 10 gives points 110, 111
  // and 112 at (10, 0), (11, 0) and (11, 1). Shifts of 10 and 20 keep two contours apart and their
  // numbers clear of those of the frame and the cables.
  auto cont = [](const std::string& nom, const std::string& materiau, int decalage) {
    const std::string y0 = std::to_string(decalage), y1 = std::to_string(decalage + 1);
    return contour_nomme(nom, materiau,
                         "POIN NUME " + std::to_string(100 + decalage) + " Y " + y0 + " Z 0 NUME " +
                             std::to_string(101 + decalage) + " Y " + y1 + " Z 0 NUME " +
                             std::to_string(102 + decalage) + " Y " + y1 + " Z 1 FIN_POIN");
  };
  struct cas {
    std::string zones;
    std::string principal;
    bool erreur = false;
  };
  // A B30 contour wins whether the other zone comes before or after it. With no concrete, the
  // first zone decides: S355 then SPE gives S355. "N_R" is the name of a material that was never
  // set.
  const cas table[] = {
      {cadre + " " + cont("ZA", "B30", 10), "B30"},
      {cont("ZA", "B30", 10) + " " + cont("ZB", "SPE", 20), "B30"},
      {cont("ZA", "SPE", 10), "SPE"},
      {cont("ZA", "SPE", 10) + " " + cont("ZB", "B30", 20), "B30"},
      {cont("ZA", "S355", 10) + " " + cont("ZB", "SPE", 20), "S355"},
      {cadre, "S355"},
      {cables, "N_R", true},  // cables alone are refused at the section's end
      // A later contour without a material leaves the main material (its hand-over
      // refuses it).
      {cont("ZA", "B30", 10) +
           " CONT ZB TITR 't' POIN NUME 1 Y 0 Z 5 NUME 2 Y 1 Z 5 NUME 3 Y 1 Z 6 FIN_POIN FIN_CONT",
       "B30", true},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_EQ(section_s(c.zones), c.erreur) << c.zones;
    // The section remains registered even when its block ends in an error, so the refused rows can
    // be read back too.
    EXPECT_EQ(section().m_nom_materiau_principal.m_nom, cadrer(c.principal, 32)) << c.zones;
    TearDown();
  }
}

TEST_F(vok_gestion_section_test, the_flat_zone_list_and_the_material_list) {
  // Contour ZA of B30 holding a hole ZB (itself holding a contour ZE of SPE) and bars ZC
  // of HA, then a contour ZD of B30: zones ZB, ZE, ZC, ZA, ZD; materials SPE, HA, B30.
  ASSERT_FALSE(section_s(
      contour_nomme(
          "ZA", "B30",
          carre +
              " EVID ZB TITR 'b' POIN NUME 5 Y 0.2 Z 0.2 NUME 6 Y 0.8 Z 0.2 NUME 7 Y 0.5 Z 0.8 FIN_POIN"
              "   CONT ZE TITR 'e' MATE SPE POIN NUME 8 Y 0.4 Z 0.3 NUME 9 Y 0.6 Z 0.3 NUME 10 Y 0.5 Z 0.5"
              "   FIN_POIN FIN_CONT"
              " FIN_EVID"
              " FERR ZC TITR 'c' MATE HA DIAM 20 POIN NUME 11 Y 0.1 Z 0.1 FIN_POIN FIN_FERR") +
      " " +
      contour_nomme("ZD", "B30", "POIN NUME 21 Y 5 Z 0 NUME 22 Y 6 Z 0 NUME 23 Y 6 Z 1 FIN_POIN")));
  const vok_section& s = section();
  std::vector<std::string> zones;
  for (int i = 1; i <= s.m_toutes_les_zones_de_la_section.nombre(); ++i)
    zones.emplace_back(sans_blancs_fin(
        vok_cp_pointeur_zone(s.m_toutes_les_zones_de_la_section.consulter(i))->get_nom_zone()));
  // Under a first-level contour, a zone comes before its own daughters (ZB, then ZE), but the
  // first-level contour itself comes after everything it holds, hence ZA behind ZC.
  EXPECT_EQ(zones, (std::vector<std::string>{"ZB", "ZE", "ZC", "ZA", "ZD"}));
  std::vector<std::string> materiaux;
  for (int i = 1; i <= s.m_tous_les_materiaux_de_la_section.nombre(); ++i)
    materiaux.emplace_back(
        sans_blancs_fin(s.m_tous_les_materiaux_de_la_section.consulter<vok_nom>(i).m_nom));
  // The materials follow the order of the zone list and appear once: the hole ZB brings none, ZE
  // brings SPE, ZC HA and ZA B30, which ZD does not add again.
  EXPECT_EQ(materiaux, (std::vector<std::string>{"SPE", "HA", "B30"}));
}

// Two zones of one name side by side are refused as they are read. These two have different
// mothers, so the clash shows only when the zones of the section are brought together.
TEST_F(vok_gestion_section_test,
       a_daughter_name_used_in_two_contours_is_refused_at_the_end_of_the_section) {
  // Each hole lies inside its triangle, under the diagonal z = y - y0.
  EXPECT_TRUE(section_s(
      contour_nomme(
          "ZA", "B30",
          "POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 FIN_POIN "
          "EVID T TITR 't' POIN NUME 5 Y 0.5 Z 0.1 NUME 6 Y 0.9 Z 0.1 NUME 7 Y 0.9 Z 0.5 FIN_POIN FIN_EVID") +
      " " +
      contour_nomme(
          "ZD", "B30",
          "POIN NUME 11 Y 5 Z 0 NUME 12 Y 6 Z 0 NUME 13 Y 6 Z 1 FIN_POIN "
          "EVID T TITR 't' POIN NUME 15 Y 5.5 Z 0.1 NUME 16 Y 5.9 Z 0.1 NUME 17 Y 5.9 Z 0.5 FIN_POIN FIN_EVID")));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "      - Nom de zone repete : " + cadrer("T", 32)}));
  // Both zones named T are in the list along with ZA and ZD: the repeated name raises the error
  // without cutting the list short.
  EXPECT_EQ(section().m_toutes_les_zones_de_la_section.nombre(), 4);
}

TEST_F(vok_gestion_section_test, the_morphology_takes_the_outline_and_its_holes) {
  ASSERT_FALSE(section_s(
      contour_nomme(
          "ZA", "B30",
          carre +
              " EVID ZB TITR 'b' POIN NUME 5 Y 0.2 Z 0.2 NUME 6 Y 0.8 Z 0.2 NUME 7 Y 0.5 Z 0.8 FIN_POIN"
              " FIN_EVID") +
      " MORP BRAN CONT ZB POIN 6 FIN_BRAN FIN_MORP"));
  const cis_morphologie_section& m = section().m_morphologie;
  EXPECT_EQ(m.m_le_nom_section, cadrer("S", 32));
  ASSERT_EQ(m.m_les_contours.nombre(), 2);
  // The outline is first and its hole second, so a contour's position here does not tell its level
  // in the section.
  const cis_contour& trou = m.m_les_contours.consulter<cis_contour>(2);
  EXPECT_EQ(trou.m_le_nom_contour, cadrer("ZB", 32));
  ASSERT_EQ(trou.m_les_points_contour.nombre(), 3);
  const cis_point_contour& p = trou.m_les_points_contour.consulter<cis_point_contour>(2);
  EXPECT_EQ(p.m_le_numero_point_contour, 6);
  // Coordinates pass through single precision: 0.8 is stored as about 0.800000012, and an exact
  // comparison with the double 0.8 would fail.
  EXPECT_EQ(p.m_y, double(0.8f));
  EXPECT_EQ(p.m_le_nom_contour, cadrer("ZB", 32));
  EXPECT_EQ(m.m_les_contours.consulter<cis_contour>(1).m_les_points_contour.nombre(), 4);
}

TEST_F(vok_gestion_section_test, a_second_morphology_is_refused_before_its_contours_are_copied) {
  const std::string morp = " MORP BRAN CONT ZA POIN 1 FIN_BRAN FIN_MORP";
  EXPECT_TRUE(section_s(contour_nomme("ZA", "B30", carre) + morp + morp));
  EXPECT_EQ(fin_erreurs(2), (std::vector<std::string>{
                                entete_erreur, "        - Repetition interdite du mot clef:MORP"}));
  const cis_morphologie_section& m = section().m_morphologie;
  // Copying the outline again before the refusal would make this 2.
  EXPECT_EQ(m.m_les_contours.nombre(), 1);
  EXPECT_EQ(m.m_les_points_branches_pendantes.nombre(), 1);
}

TEST_F(vok_gestion_section_test, edit_finds_a_section_or_all_of_them) {
  ASSERT_FALSE(section_s(contour_nomme("ZA", "B30", carre)));
  // These runs follow the first without a new set-up, so S is still registered. No section is
  // called TOUT or TOUTES, and an unknown name is an error, so both must be taken as keywords.
  for (const char* nom : {"S", "TOUT", "TOUTES"})
    EXPECT_FALSE(executer(std::string("EDIT SECT ") + nom)) << nom;
}

TEST_F(vok_gestion_section_test, names_are_found_over_their_full_width) {
  // Both names are 32 characters long and differ in the last one, so a comparison over 31
  // characters or fewer would confuse them.
  const std::string long_a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234A";
  const std::string long_b = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234B";
  ASSERT_FALSE(
      executer("SECT " + long_a + " TITR 'a' " + contour_nomme("ZA", "B30", carre) + " FIN_SECT"));
  EXPECT_TRUE(vok_existe_section(long_a));
  EXPECT_FALSE(vok_existe_section(long_b));
  // Searching an empty list gives a null pointer.
  EXPECT_EQ(vok_pointeur_zone(zal_vector{}, "ZA"), nullptr);
}

TEST_F(vok_gestion_section_test, only_a_section_of_the_list_is_found_as_a_section) {
  // A zone that found its way into the list of sections is no section.
  const auto zone = std::make_shared<vok_contour>();
  zone->set_nom_zone("ZA");
  vok_zone_generalisee_pointeur element;
  element.pt_zone = zone;
  // The stray contour goes in ahead of S, so the search for S has to pass over it as well as
  // refuse it under its own name.
  vok_gestion_section().vok_mod_les_sections.ajouter(element);
  ASSERT_FALSE(section_s(contour_nomme("ZB", "B30", carre)));
  EXPECT_EQ(vok_get_pt_section("ZA"), nullptr);
  EXPECT_FALSE(vok_existe_section("ZA"));
  ASSERT_NE(vok_get_pt_section("S"), nullptr);
  EXPECT_EQ(vok_get_pt_section("S")->mot_clef_zone(), "SECT");
  EXPECT_EQ(sans_blancs_fin(vok_get_pt_section("S")->get_nom_zone()), "S");
}

}  // namespace
