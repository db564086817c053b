// The box girder: its outline, its cell, the cross-fall, the crest and the block errors.
// Expected corners are worked out by hand from the box's dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "section/section_test.h"
#include "section/vok_gestion_zone.h"

namespace {

using vok_gestion_zone_caisson_test = section_test;

// A box 2 m high and 8 m wide, cantilevers 2 m wide from 0.5 m to 0.25 m deep, slabs
// 0.25 m and webs 0.5 m thick, then `options`.
std::string caisson(const std::string& options = "") {
  // The options land just before FIN_CAISSON, after the complete base dimensions, so a test can
  // add an optional keyword or repeat a base one: caisson("H_EX 1") gives H_EX twice, which
  // block_errors expects to be refused. The space before FIN_CAISSON keeps the last option from
  // running into it.
  return "CAIS H_TO 2 L_TO 8 L_EN 2 H_EX 0.25 H_OR 0.5 E_EX 0.25 E_IN 0.25 E_AM 0.5 " + options +
         " FIN_CAISSON";
}

TEST_F(vok_gestion_zone_caisson_test, vertical_webs_without_bottom_width) {
  ASSERT_FALSE(contour(caisson()));
  const vok_zone& c = zone({"C"});
  EXPECT_EQ(c.get_forme_zone(), 9);
  // The bottom slab spans the cantilever roots: LI = 8 - 2 x 2.
  verifier_points(
      c,
      numerotes(
          40001,
          {{0, 0}, {-4, 0}, {-4, -0.25}, {-2, -0.5}, {-2, -2}, {2, -2}, {2, -0.5}, {4, -0.25}, {4, 0}}));
  // Vertical webs: the cell's sides are the web thickness inside the outline.
  verifier_points(zone({"C", "C_E"}),
                  numerotes(40010, {{-1.5, -0.25}, {-1.5, -1.75}, {1.5, -1.75}, {1.5, -0.25}}));
}

TEST_F(vok_gestion_zone_caisson_test, cross_fall_tilts_the_top_and_the_crest_raises_mid_width) {
  // DEVE -10: slope 0.1, the right-hand side up.
  ASSERT_FALSE(contour(caisson("DEVE -10")));
  // The slope moves the top and the cantilevers by 0.1 y and leaves the bottom slab level at -2.
  // At y = -4 the tip goes from -0.25 to -0.65; at y = 2 the root goes from -0.5 to -0.3. 0.1 is
  // not exact in binary, hence the tolerance.
  verifier_points(zone({"C"}),
                  numerotes(40001, {{0, 0},
                                    {-4, -0.4},
                                    {-4, -0.65},
                                    {-2, -0.7},
                                    {-2, -2},
                                    {2, -2},
                                    {2, -0.3},
                                    {4, 0.15},
                                    {4, 0.4}}),
                  1e-15);
  // Only the cell's top follows the slope: at y = -1.5 it goes from -0.25 to -0.4, at y = 1.5 to
  // -0.1. Its floor stays at -1.75.
  verifier_points(zone({"C", "C_E"}),
                  numerotes(40010, {{-1.5, -0.4}, {-1.5, -1.75}, {1.5, -1.75}, {1.5, -0.1}}), 1e-15);

  SetUp();
  ASSERT_FALSE(contour(caisson("CRET 0.05")));
  const vok_point& crete = zone({"C"}).m_les_points_zone.consulter<vok_point>(1);
  // The crest comes back with single precision. 0.05 is not exact in binary, so an exact
  // comparison needs 0.05f widened to double; the plain double 0.05 would differ.
  EXPECT_EQ(crete.m_z, double(0.05f));
  EXPECT_EQ(zone({"C"}).m_les_points_zone.consulter<vok_point>(2).m_z, 0.0);
  // The crest lifts only the mid-width point of the outline, so the cell is the same as without
  // it.
  verifier_points(zone({"C", "C_E"}),
                  numerotes(40010, {{-1.5, -0.25}, {-1.5, -1.75}, {1.5, -1.75}, {1.5, -0.25}}));
}

TEST_F(vok_gestion_zone_caisson_test, inclined_webs_with_every_haunch) {
  ASSERT_FALSE(contour(caisson("L_IN 2 H_JO 0.25 L_JO 0.5 H_GI 0.25 L_GI 0.5 H_GE 0.25 L_GE 0.5")));
  verifier_points(zone({"C"}), numerotes(40001, {{0, 0},
                                                 {-4, 0},
                                                 {-4, -0.25},
                                                 {-2, -0.5},
                                                 {-1.5, -0.75},
                                                 {-1, -2},
                                                 {1, -2},
                                                 {1.5, -0.75},
                                                 {2, -0.5},
                                                 {4, -0.25},
                                                 {4, 0}}));
  // The web's outer face runs from (1.5, -0.75) to (1, -2): 0.4 m across per metre of
  // height, so its horizontal thickness is 0.5 sqrt(1 + 0.4^2) and its inner face is at
  // b0 + 0.4 x (height above the bottom face).
  const double b0 = 1 - 0.5 * std::sqrt(1.16);
  // With b0 about 0.4615, the inner face 1.75 m above the bottom is at b0 + 0.7, and the 0.5 m top
  // haunch brings that corner back to b0 + 0.2. At the floor, 0.25 m up, it is b0 + 0.1 - 0.5 = b0
  // - 0.4. Numbers start at 40012 because the outline has 11 points.
  verifier_points(zone({"C", "C_E"}),
                  numerotes(40012, {{-(b0 + 0.2), -0.25},
                                    {-(b0 + 0.6), -0.5},
                                    {-(b0 + 0.2), -1.5},
                                    {-(b0 - 0.4), -1.75},
                                    {b0 - 0.4, -1.75},
                                    {b0 + 0.2, -1.5},
                                    {b0 + 0.6, -0.5},
                                    {b0 + 0.2, -0.25}}),
                  1e-12);
}

TEST_F(vok_gestion_zone_caisson_test, point_counts_of_the_outline_and_the_cell) {
  struct cas {
    std::string options;
    int contour, cellule;
  };
  // The outline has eight corners and the mid-width point of the top, so 9; H_JO and L_JO add one
  // point under each cantilever root, so 11. In the cell, each pair of haunches replaces two
  // corners with four points: 4, then 6, then 8.
  const cas table[] = {
      {"", 9, 4},
      {"H_JO 0.25 L_JO 0.5", 11, 4},
      {"H_GI 0.25 L_GI 0.5", 9, 6},
      {"H_GE 0.25 L_GE 0.5", 9, 6},
      {"H_GI 0.25 L_GI 0.5 H_GE 0.25 L_GE 0.5", 9, 8},
  };
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(contour(caisson(c.options))) << c.options;
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), c.contour) << c.options;
    EXPECT_EQ(zone({"C", "C_E"}).m_les_points_zone.nombre(), c.cellule) << c.options;
    TearDown();
  }
}

TEST_F(vok_gestion_zone_caisson_test, block_errors) {
  struct cas {
    std::string bloc;
    std::vector<std::string> messages;
  };
  // Several rows sit exactly on a limit, which is refused too: L_IN 4 = 8 - 2 x 2, or H_GI 1.25
  // with 0.5 + 0.25 + 1.25 = 2. The row without H_TO and L_EN also has H_EX above H_OR, yet
  // expects only the missing keywords: the dimensions are not compared until the required ones are
  // present.
  const cas table[] = {
      {caisson("DEVE 25"), {"      - Attribut devers incorrect : > 25%"}},
      {caisson("DEVE -25"), {"      - Attribut devers incorrect : > 25%"}},
      {caisson("CRET 0"), {"      -  Attribut crete incorrect : <=0 "}},
      {"CAIS E_AM 0", {"      - Attribut lepaisseur_ame incorrecte : <=0"}},
      {caisson("L_IN 4"), {"      - Attribut largeur intrados >l_totale-2*l_encorbellement"}},
      {caisson("L_IN 3.5 H_JO 0.25 L_JO 0.5"),
       {"      - Attribut largeur intrados >l_totale-2*l_encorbellement-2*l_joue"}},
      {caisson("L_IN 0.5"), {"      - Attribut largeur intrados <= epaisseur_ame+l_goussets_intrado"}},
      {caisson("H_GI 0.25"), {"      - L_GOUSSET_INTRADOS: non renseigne(e)"}},
      {caisson("L_GE 0.25"), {"      - H_GOUSSET_EXTRADOS: non renseigne(e)"}},
      {caisson("H_JO 0.25"), {"      - Attribut largeur joue non renseignee"}},
      {caisson("H_GI 1.25 L_GI 0.5"),
       {"      - Attribut hauteur origine +epaisseur_intrados+hauteurs_goussets_inferieurs > hauteur totale"}},
      {caisson("H_JO 1.5 L_JO 0.5"),
       {"      - h_joue+h_origine_encorbellement+epaisseur_intrados+ h_goussets_intrados> hauteur totale"}},
      {"CAIS L_TO 8 H_EX 0.5 H_OR 0.25 E_EX 0.25 E_IN 0.25 E_AM 0.5 FIN_CAISSON",
       {"      - H_TOTALE: non renseigne(e)", "      - L_ENCORBELLEMENT: non renseigne(e)"}},
      {caisson("H_EX 1"), {"      - Repetition interdite du mot clef:H_EX"}},
      {"CAIS H_TO 2 L_TO 8 L_EN 2 H_EX 0.75 H_OR 0.5 E_EX 1 E_IN 1 E_AM 2 FIN_CAISSON",
       {"      - Attribut hauteur extremite encorbellement > hauteur origine encorbellement",
        "      - epaisseur_intrados + epaisseur_extrados+ h_goussets_intrados + h_goussets_extrados  < h_totale",
        "      - l_encorbellement+epaisseur_ame+l_goussets_intrados >  largeur totale /2",
        "      - l_encorbellement+epaisseur_ame+l_goussets_extrados >  largeur totale /2"}},
      {"EVID T TITR 't' CAIS", {"      -  Mot clef  TE_ENCORBELLEMENT incorrect dans ce contexte"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(contour(c.bloc)) << c.bloc;
    verifier_fin_erreurs(c.messages, c.bloc);
    // A refused block leaves contour C in the section but without points, even when the error
    // comes only at FIN_CAISSON, after the dimensions have been read.
    EXPECT_EQ(zone({"C"}).m_les_points_zone.nombre(), 0) << c.bloc;
    TearDown();
  }
}

}  // namespace
