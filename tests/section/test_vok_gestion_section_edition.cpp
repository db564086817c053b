// The section report's frame, colours, label sizes and file names.
#include "section/vok_gestion_section_edition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "section/section_test.h"

namespace {

class section_edition : public section_test {};

// Window sizes by the shape of the bounding box (note-size, embedded object, large).
TEST_F(section_edition, the_windows_follow_the_shape_of_the_section) {
  struct cas {
    const char* forme;
    double largeur, hauteur;
    std::array<int, 2> note, objet, grand;
  };
  const cas cases[] = {
      {"square", 0.5, 0.5, {800, 800}, {1000, 1000}, {900, 900}},
      {"twice as wide", 1.0, 0.5, {800, 400}, {1000, 500}, {1800, 900}},
      {"twice as tall", 0.5, 1.0, {400, 800}, {500, 1000}, {450, 900}},
      {"ten times as wide", 2.0, 0.2, {800, 160}, {1000, 200}, {1800, 360}},
      {"ten times as tall", 0.2, 2.0, {160, 800}, {200, 1000}, {180, 900}},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.forme);
    const vok_cadre_dessin_section cadre =
        vok_cadre_dessin({-0.1, -0.1 + c.largeur}, {0.3, 0.3 + c.hauteur});
    EXPECT_EQ(cadre.fenetre_note, c.note);
    EXPECT_EQ(cadre.taille_objet, c.objet);
    EXPECT_EQ(cadre.fenetre_grand, c.grand);
  }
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
    const std::string sortie = sortie_de_l_arret([&] { vok_cadre_dessin(y, z); });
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
