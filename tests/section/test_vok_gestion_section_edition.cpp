// The section report's frame, colours, label sizes and file names.
#include "section/vok_gestion_section_edition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/section_test.h"
#include "support/dessin_svg.h"
#include "support/fenetres_test.h"

namespace {

class section_edition : public section_test {};

// Window sizes by the shape of the bounding box (note-size, embedded object, large).
TEST_F(section_edition, the_windows_follow_the_shape_of_the_section) {
  const cas_fenetres cases[] = {
      {"square", 0.5, 0.5, {800, 800}, {1000, 1000}, {900, 900}},
      {"twice as wide", 1.0, 0.5, {800, 400}, {1000, 500}, {1800, 900}},
      {"twice as tall", 0.5, 1.0, {400, 800}, {500, 1000}, {450, 900}},
      {"ten times as wide", 2.0, 0.2, {800, 160}, {1000, 200}, {1800, 360}},
      {"ten times as tall", 0.2, 2.0, {160, 800}, {200, 1000}, {180, 900}},
  };
  verifier_fenetres(cases, [](double largeur, double hauteur) {
    const vok_cadre_dessin_section cadre =
        vok_cadre_dessin({-0.1, -0.1 + largeur}, {0.3, 0.3 + hauteur});
    return std::array{cadre.fenetre_note, cadre.taille_objet, cadre.fenetre_grand};
  });
}

TEST_F(section_edition, the_world_ranges_add_a_fifth_of_the_extent_on_each_side) {
  const vok_cadre_dessin_section cadre = vok_cadre_dessin({-0.25, 0.25}, {0.0, 1.0});
  EXPECT_DOUBLE_EQ(cadre.y_min_max[0], -0.35);
  EXPECT_DOUBLE_EQ(cadre.y_min_max[1], 0.35);
  EXPECT_DOUBLE_EQ(cadre.z_min_max[0], -0.2);
  EXPECT_DOUBLE_EQ(cadre.z_min_max[1], 1.2);
}

TEST_F(section_edition, a_box_without_width_or_height_stops_the_run) {
  for (const auto& [y, z] : {std::pair{std::array{0.3, 0.3}, std::array{0.0, 1.0}},
                             std::pair{std::array{0.0, 1.0}, std::array{0.2, 0.2}}}) {
    const std::string sortie = sortie_de_l_arret([y = y, z = z] { vok_cadre_dessin(y, z); });
    EXPECT_NE(sortie.find(" Dessin section impossible : une dimension est nulle"), std::string::npos)
        << sortie;
  }
}

TEST_F(section_edition, bar_colours_repeat_every_twenty_kernel_zones) {
  EXPECT_EQ(vok_couleur_zone(20), (utl_04_couleur{255, 0, 0}));
  EXPECT_EQ(vok_couleur_zone(40), (utl_04_couleur{255, 0, 0}));
  EXPECT_EQ(vok_couleur_zone(1), (utl_04_couleur{0, 255, 0}));
  EXPECT_EQ(vok_couleur_zone(21), vok_couleur_zone(1));
  EXPECT_EQ(vok_couleur_zone(19), (utl_04_couleur{168, 78, 20}));
}

// f = max(5, s p / 20 + 5) with the pitch p = width / sqrt(max(8, points)), truncated.
TEST_F(section_edition, point_labels_are_sized_by_the_pitch_of_the_points) {
  EXPECT_EQ(vok_taille_police_point(100.0, 2.0, 100), "6px");
  EXPECT_EQ(vok_taille_police_point(400.0, 2.0, 100), "9px");
  EXPECT_EQ(vok_taille_police_point(0.0, 2.0, 4), "5px");
  // 4 points count as 8: p = 2 / sqrt(8) = 0.70711, 200 x 0.70711 / 20 + 5 = 12.07.
  EXPECT_EQ(vok_taille_police_point(200.0, 2.0, 4), "12px");
  EXPECT_EQ(vok_taille_police_point(200.0, 2.0, 8), "12px");
}

TEST_F(section_edition, drawing_files_of_two_reports_never_share_a_name) {
  EXPECT_EQ(vok_nom_dessin_section("S1                              ", 1, ""), "S1_1.svg");
  EXPECT_EQ(vok_nom_dessin_section("S1", 3, "_D"), "S1_3_D.svg");
  // Joined without a separator these two were both "S112.svg".
  EXPECT_NE(vok_nom_dessin_section("S1", 12, ""), vok_nom_dessin_section("S11", 2, ""));
}

TEST_F(section_edition, a_name_unfit_for_a_file_never_reaches_a_path) {
  for (const char* nom : {"../X", "A/B", "A B", ""}) {
    SCOPED_TRACE(nom);
    sortie_de_l_arret([&] { vok_nom_dessin_section(nom, 1, ""); });
  }
}

}  // namespace

namespace {

// The listing and the drawing of one zone tree: the note on units 9 and 10, the drawing
// on a unit of its own.
class zone_edition : public section_test {
 protected:
  static constexpr int unite_dessin = 77;

  void SetUp() override {
    section_test::SetUp();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    unite_connecter(unite_dessin, svg);
    utl_02_initialiser_vok(true, true);
    utl_04_initialiser_fichier_dessin(unite_dessin);
    utl_04_initialise_svg({800, 800}, {-0.5, 1.5}, {-0.5, 1.5});
  }
  void TearDown() override {
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    section_test::TearDown();
  }

  // The section S: a 1 m square contour C of prestressed concrete (points 7, 8, 9, 10) holding bars F of
  // 20 mm at (0.5, 0.2) and a duct G of 80 mm at (0.5, 0.6) that holds a cable P of 150 mm2.
  void construire() {
    materiau("BP", 2);  // a prestressed concrete, which cables require
    ASSERT_FALSE(section_s(
        "CONT C TITR 'c' MATE BP POIN NUME 7 Y 0 Z 0 NUME 8 Y 1 Z 0 NUME 9 Y 1 Z 1 NUME 10 Y 0 Z 1 FIN_POIN "
        "FERR F TITR 'f' MATE HA DIAM 20 POIN NUME 21 Y 0.5 Z 0.2 FIN_POIN FIN_FERR "
        "GAIN G TITR 'g' DIAM 80 POIN NUME 31 Y 0.5 Z 0.6 FIN_POIN "
        "PREC P TITR 'p' MATE T15 AIRE 150 POIN NUME 41 Y 0.5 Z 0.6 FIN_POIN FIN_PREC FIN_GAIN FIN_CONT"))
        << erreurs.str().substr(erreurs.str().size() > 600 ? erreurs.str().size() - 600 : 0);
  }

  std::vector<std::string> note() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes(txt))
      if (!sans_blancs(l).empty()) r.emplace_back(sans_blancs(l));
    return r;
  }
  bool dans_note(const std::string& ligne) const {
    const std::vector<std::string> n = note();
    return std::find(n.begin(), n.end(), ligne) != n.end();
  }

  // The circle elements of the drawing as (cx, cy, r) in pixels.
  std::vector<std::array<double, 3>> cercles() const { return cercles_svg(svg.str()); }

  std::ostringstream txt, html, svg;
};

TEST_F(zone_edition, each_kind_lists_its_sizes_in_the_note) {
  construire();
  vok_edition_recursive(zone({"C"}), 2, {0.0, 1.0}, {0.0, 1.0});
  for (const char* ligne :
       {"- Type     : Contour", "- Materiau : BP", "* Type     : Ferraillage", "* Diametre : 20.000",
        "* Groupe de: 1               barre(s)", "* Type     : Gaines", "* Diametre : 80",
        "> Type     : Precontrainte", "> Aire     : 150.00",
        "* Point : 10              Y:0.0000          Z:1.0000",
        "> Point : 21              Y:0.5000          Z:0.2000"})
    EXPECT_TRUE(dans_note(ligne)) << ligne;
  // Titles deepen by one level per nesting: C at 3, F and G at 4, P at 5.
  EXPECT_NE(html.str().find("<h4 id='1'>"), std::string::npos);
}

TEST_F(zone_edition, bars_ducts_and_cables_are_discs_of_their_sizes) {
  construire();
  dynamic_cast<vok_ferraillage&>(zone({"C", "F"})).m_cardinalite_groupe = 3;
  vok_dessin_recursif(zone({"C"}), 2, {0.0, 1.0}, {0.0, 1.0});
  EXPECT_TRUE(txt.str().empty()) << "the drawing alone writes nothing in the note";
  // 400 pixels per m from (-0.5, 1.5): x = 400 (y + 0.5), y = 400 (1.5 - z).
  // Three bars of 0.02 m side by side at y - 0.02, y, y + 0.02; the duct of 0.08 m; the
  // cable's disc of radius sqrt(0.00015 / 3.14) = 0.0069116 m.
  const std::vector<std::array<double, 3>> attendu = {
      {392, 520, 4}, {400, 520, 4}, {408, 520, 4}, {400, 360, 16}, {400, 360, 2.765}};
  const std::vector<std::array<double, 3>> obtenu = cercles();
  ASSERT_EQ(obtenu.size(), attendu.size()) << svg.str();
  for (std::size_t i = 0; i < attendu.size(); ++i)
    for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(obtenu[i][j], attendu[i][j], 0.001) << i << " " << j;
}

TEST_F(zone_edition, points_are_labelled_with_their_numbers) {
  construire();
  vok_dessin_recursif(zone({"C"}), 2, {0.0, 1.0}, {0.0, 1.0});
  const std::string s = svg.str();
  // Point 9 at (1, 1): pixel (600, 200), raised by max(1 / 50, 0) m = 8 pixels; 4 points
  // count as 8, so the pitch is 1 / sqrt(8) m and the size 400 x 0.35355 / 20 + 5 = 12.07.
  EXPECT_NE(
      s.find("<text x='600.000' y='200.000' dx='0.000' dy='-8.000' transform='rotate(0 600.000 200.000)'"
             "    font-weight=\"100\" font-size=\"12px\" stroke=\"rgb(  0,  0,  0)\"> 9</text>"),
      std::string::npos)
      << s;
  // The duct's label stands 1.2 radii above its centre (19.2 pixels), in the duct's colour.
  EXPECT_NE(s.find("dy='-19.200'"), std::string::npos);
  EXPECT_NE(s.find("stroke=\"rgb(234,187, 14)\"> 31</text>"), std::string::npos);
}

}  // namespace
