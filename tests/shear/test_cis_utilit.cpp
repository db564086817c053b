// The helpers of the shear drawings: window sizes, file names, one zone drawn or listed,
// and the wall listing.
#include "shear/cis_utilit.h"

#include <cmath>
#include <string>
#include <vector>

#include "section/cis_morphologie_section.h"
#include "shear/dessin_cisaillement_test.h"
#include "support/dessin_svg.h"
#include "support/fenetres_test.h"

namespace {

TEST(cis_fenetres, the_windows_follow_the_shape_of_the_box) {
  const cas_fenetres cases[] = {
      {"2 m wide, 0.5 m high", 2.0, 0.5, {800, 200}, {1000, 250}, {1800, 450}},
      {"0.5 m wide, 2 m high", 0.5, 2.0, {200, 800}, {250, 1000}, {225, 900}},
      {"square", 1.0, 1.0, {800, 800}, {1000, 1000}, {900, 900}},
      {"ten times as wide: 0.2, not 0.1", 10.0, 1.0, {800, 160}, {1000, 200}, {1800, 360}},
      {"ten times as tall", 1.0, 10.0, {160, 800}, {200, 1000}, {180, 900}},
  };
  verifier_fenetres(cases, [](double dy, double dz) {
    const cis_fenetres_dessin f = cis_fenetres(cis_facteurs_forme(dy, dz));
    return std::array{f.normale, f.objet, f.grande};
  });
}

class cis_utilit_test : public dessin_cisaillement_test {};

TEST_F(cis_utilit_test, file_names_keep_section_and_number_apart) {
  // Without the "_" after the name, S1's drawing 11 and S11's drawing 1 would share a file.
  EXPECT_EQ(cis_nom_dessin(cadrer("S1", 32), 11, "Flux_torsion", false), "S1_11_Flux_torsion.svg");
  EXPECT_EQ(cis_nom_dessin(cadrer("S11", 32), 1, "Flux_torsion", false), "S11_1_Flux_torsion.svg");
  EXPECT_EQ(cis_nom_dessin(cadrer("S1", 32), 2, "Morphologie", true), "S1_2_Morphologie_D.svg");
  EXPECT_EQ(cis_reference_dessin("S1_1_Morphologie.svg"), "Svg_calc/S1_1_Morphologie.svg");
  // A name that could leave the drawing folder never reaches a path.
  for (const char* nom : {"../X", "A/B", ""}) {
    SCOPED_TRACE(nom);
    sortie_de_l_arret([&] { cis_nom_dessin(cadrer(nom, 32), 1, "Morphologie", false); });
  }
}

// The zone helpers draw into a drawing of 200 by 100 pixels over y 0 to 2 and z 0 to 1
// (100 pixels per m, row = 100 (1 - z)).
class zone_dessin : public dessin_cisaillement_test {
 protected:
  static constexpr int unite_svg = 77;
  void SetUp() override {
    dessin_cisaillement_test::SetUp();
    unite_connecter(unite_svg, svg);
    utl_04_initialiser_fichier_dessin(unite_svg);
    utl_04_initialise_svg({200, 100}, {0.0, 2.0}, {0.0, 1.0});
  }
  void TearDown() override {
    unite_fermer(unite_svg);
    dessin_cisaillement_test::TearDown();
  }

  static cis_point_contour point_contour(int no, double y, double z) {
    cis_point_contour p;
    p.m_le_numero_point_contour = no;
    p.m_y = y;
    p.m_z = z;
    return p;
  }

  /// The circles as (cx, cy, r) in pixels.
  std::vector<std::array<double, 3>> cercles() const { return cercles_svg(svg.str()); }

  std::ostringstream svg;
};

TEST_F(zone_dessin, contours_nodes_and_holes_are_closed_filled_paths_with_numbered_points) {
  struct cas {
    int type;
    const char* remplissage;
    const char* couleur_texte;
  };
  for (const cas& c : {cas{cis_zone_contour_exterieur, "rgb(153,153,153)", "rgb(  0,  0,  0)"},
                       cas{cis_zone_trou, "rgb(255,255,255)", "rgb(  0,  0,  0)"},
                       cas{cis_zone_noeud_morphologie, "rgb(153,204,255)", "rgb(  0,  0,  0)"}}) {
    SCOPED_TRACE(c.type);
    svg.str("");
    zal_vector points;
    for (const cis_point_contour& p :
         {point_contour(7, 0, 0), point_contour(8, 2, 0), point_contour(9, 2, 1)})
      points.ajouter(p);
    cis_dessin_zone("Z", c.type, points, {0.0, 2.0}, {0.0, 1.0});
    const std::vector<chemin_svg> ch = chemins(svg.str());
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0].remplissage, c.remplissage);
    // Closed by the first point again.
    EXPECT_EQ(ch[0].points,
              (std::vector<std::array<double, 2>>{{0, 100}, {200, 100}, {200, 0}, {0, 100}}));
    const std::vector<texte_svg> t = textes(svg.str());
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].texte, "8");
    EXPECT_DOUBLE_EQ(t[1].x, 200.0);
    EXPECT_DOUBLE_EQ(t[1].y, 100.0);
    EXPECT_NE(svg.str().find("stroke=\"" + std::string(c.couleur_texte) + "\"> 8</text>"),
              std::string::npos);
  }
}

// Crosses over the extent 2 m by 1 m: dy = 0.02, dz = 0.01, d = sqrt(0.0005) = 0.0223607,
// factors (1, 0.5), so half-sizes d 0.5 0.02 / 0.01 = d and d: 2.23607 pixels each way.
TEST_F(zone_dessin, branch_points_and_the_shear_centre_are_crosses) {
  for (int type : {cis_zone_points_branches, cis_zone_centre_torsion}) {
    SCOPED_TRACE(type);
    svg.str("");
    zal_vector points;
    if (type == cis_zone_points_branches)
      points.ajouter(point_contour(5, 1.0, 0.5));
    else
      points.ajouter(point(1, 1.0, 0.5));
    cis_dessin_zone("Z", type, points, {0.0, 2.0}, {0.0, 1.0});
    const std::vector<ligne_svg> l = lignes_dessin(svg.str());
    ASSERT_EQ(l.size(), 2u);
    const double h = 2.23607;
    const std::string couleur =
        type == cis_zone_points_branches ? "rgb(  0,255,  0)" : "rgb(  0,  0,255)";
    for (const ligne_svg& x : l) EXPECT_EQ(x.couleur, couleur);
    EXPECT_NEAR(l[0].x1, 100 - h, 0.001);
    EXPECT_NEAR(l[0].y1, 50 + h, 0.001);
    EXPECT_NEAR(l[0].x2, 100 + h, 0.001);
    EXPECT_NEAR(l[0].y2, 50 - h, 0.001);
    EXPECT_NEAR(l[1].x1, 100 + h, 0.001);
    EXPECT_NEAR(l[1].y1, 50 + h, 0.001);
    const std::vector<texte_svg> t = textes(svg.str());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].texte, type == cis_zone_points_branches ? "5" : "Cct");
  }
}

TEST_F(zone_dessin, the_centroid_is_a_red_circle_labelled_cg) {
  zal_vector points;
  points.ajouter(point(1, 1.0, 0.5));
  cis_dessin_zone("CENTRE GRAVITE", cis_zone_centre_gravite, points, {0.0, 2.0}, {0.0, 1.0});
  const auto c = cercles();
  ASSERT_EQ(c.size(), 1u);
  // Radius 0.04 m (0.08 in single precision, halved): 4 pixels.
  EXPECT_NEAR(c[0][0], 100.0, 1e-9);
  EXPECT_NEAR(c[0][1], 50.0, 1e-9);
  EXPECT_NEAR(c[0][2], 4.0, 1e-9);
  EXPECT_NE(svg.str().find("stroke=\"rgb(255,  0,  0)\""), std::string::npos);
  const std::vector<texte_svg> t = textes(svg.str());
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].texte, "Cg");
}

TEST_F(zone_dessin, the_mean_line_draws_each_wall_and_marks_each_junction_point) {
  cis_definition_section_en_parois d = definition({point(1, 0, 0), point(2, 2, 0), point(3, 2, 1)},
                                                  {paroi(1, 1, 2, 0.1), paroi(2, 3, 2, 0.1)});
  cis_dessin_zone("LIGNE MOYENNE", cis_zone_ligne_moyenne, d.m_les_points_jonction_parois, {0.0, 2.0},
                  {0.0, 1.0}, &d.m_les_parois);
  const std::vector<ligne_svg> l = lignes_dessin(svg.str());
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].couleur, "rgb(  0,  0,255)");
  EXPECT_DOUBLE_EQ(l[1].x1, 200.0);  // from point 3 at (2, 1)
  EXPECT_DOUBLE_EQ(l[1].y1, 0.0);
  EXPECT_DOUBLE_EQ(l[1].x2, 200.0);
  EXPECT_DOUBLE_EQ(l[1].y2, 100.0);
  const auto c = cercles();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_NEAR(c[2][2], 2.0, 1e-9);  // 0.02 m
  EXPECT_TRUE(textes(svg.str()).empty());
}

// The axes are graduated every metre whatever an earlier drawing left (a chart's step of
// 0.001 would give thousands of ticks), and a range of 10000 km every 500 km (the
// smallest of 1, 2 or 5 times a power of ten that keeps it to 40 steps).
TEST_F(zone_dessin, the_axes_are_graduated_in_metres_or_coarser_over_huge_ranges) {
  struct cas {
    double demi_etendue;
    std::size_t traits;  // the axis, and a tick per step each side of 0 up to 0.9 of the range
  };
  for (const cas& c : {cas{2.5, 1 + 2 * 2}, cas{5e6, 1 + 2 * 8}}) {
    SCOPED_TRACE(c.demi_etendue);
    svg.str("");
    utl_04_initialise_svg({100, 100}, {0, 1}, {0, 1}, {.opt_dx_grille = 0.001, .opt_dy_grille = 0.001});
    cis_initialiser_dessin({200, 100}, {-c.demi_etendue, c.demi_etendue}, {-1, 1});
    const std::size_t avant = lignes_dessin(svg.str()).size();
    utl_04_afficher_axex_svg();
    EXPECT_EQ(lignes_dessin(svg.str()).size() - avant, c.traits);
  }
}

TEST_F(zone_dessin, a_zone_and_walls_are_listed_point_by_point) {
  zal_vector points;
  points.ajouter(point_contour(7, 0.5, 0.2));
  points.ajouter(point_contour(123, -1.25, 10));
  cis_edition_zone(cadrer("CONTOUR EXTERIEUR", 32), points);
  cis_definition_section_en_parois d = definition({}, {paroi(3, 1, 2, 0.02, 0.01)});
  cis_edition_parois(d.m_les_parois);
  const std::vector<std::string> n = note();
  const std::vector<std::string> attendu = {
      "- Point : 7" + std::string(15, ' ') + "Y:0.5000" + std::string(10, ' ') + "Z:0.2000",
      "- Point : 123" + std::string(13, ' ') + "Y:-1.2500" + std::string(9, ' ') + "Z:10.0000",
      "- Paroi : 3" + std::string(15, ' ') + "Pt Ori : 1" + std::string(15, ' ') + "Pt Ext : 2" +
          std::string(15, ' ') + "Ep Ori : 0.20000E-01" + std::string(5, ' ') + "Ep Ext : 0.10000E-01",
  };
  for (const std::string& ligne : attendu)
    EXPECT_NE(std::find(n.begin(), n.end(), ligne), n.end()) << ligne;
  EXPECT_NE(html.str().find("<h5"), std::string::npos);  // level 4
}

}  // namespace
