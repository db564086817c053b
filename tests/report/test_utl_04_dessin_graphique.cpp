#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chaines.h"
#include "dessin_fixture.h"
#include "outil_xml.h"
#include "report/utl_04_dessin.h"

namespace {

using graphique_test = dessin_test;

// A concrete law at one limit state: strains 0 to 0.0035, stresses 0 to 20 MPa.
const utl_04_tableau loi_beton{{0, 0}, {0.001, 15}, {0.002, 20}, {0.0035, 20}};

TEST_F(graphique_test, preparation_of_a_concrete_law) {
  const utl_04_graphe g = utl_04_preparation_graphe_svg(loi_beton);
  EXPECT_EQ(g.taille_fenetre, (std::array<int, 2>{800, 400}));
  EXPECT_DOUBLE_EQ(g.x_min_max[0], -0.00035);
  EXPECT_DOUBLE_EQ(g.x_min_max[1], 0.00385);
  EXPECT_DOUBLE_EQ(g.dx_grille, 0.001);
  EXPECT_DOUBLE_EQ(g.y_min_max[0], -2);
  EXPECT_DOUBLE_EQ(g.y_min_max[1], 22);
  EXPECT_DOUBLE_EQ(g.dy_grille, 2);
  EXPECT_EQ(g.fmt_valeurs_x, "(G10.3)");
  EXPECT_EQ(g.fmt_valeurs_y, "(G10.3)");
  EXPECT_FALSE(g.coefficient.has_value());
}

TEST_F(graphique_test, grid_step_from_the_width) {
  // Abscissae (a, b) with b the largest magnitude: the width is b - a + 0.2 b.
  struct cas {
    double a, b, largeur, pas;
  };
  const cas table[] = {
      {-4000, 5000, 10000, 700},            // ceil(10000 / 100 / 15) x 100
      {-400, 500, 1000, 70},                // 1000 still takes the row of tens
      {-200, 250, 500, 40},
      {-40, 50, 100, 7},
      {-4, 5, 10, 0.7},
      {-0.2, 0.25, 0.5, 0.04},
      {-0.0400000005, 0.05, 0.1000000005, 0.007},  // below the bound 0.1 in single precision
      {0, 0.0035, 0.0042, 0.001},
  };
  for (const auto& c : table) {
    const utl_04_graphe g = utl_04_preparation_graphe_svg({{c.a, 1}, {c.b, 1}});
    EXPECT_NEAR(g.x_min_max[1] - g.x_min_max[0], c.largeur, 1e-12 * c.largeur) << c.b;
    EXPECT_DOUBLE_EQ(g.dx_grille, c.pas) << c.b;
  }
}

TEST_F(graphique_test, data_that_span_nothing_get_a_unit_range) {
  struct cas {
    const char* nom;
    utl_04_tableau table;
    std::array<double, 2> x, y;
    double dx, dy;
  };
  const cas table[] = {
      {"law zero everywhere", {{0, 0}, {0.001, 0}, {0.002, 0}}, {-0.0002, 0.0022}, {-1, 1}, 0.001, 0.2},
      {"one point at the origin", {{0, 0}}, {-1, 1}, {-1, 1}, 0.2, 0.2},
      {"no point", {}, {-1, 1}, {-1, 1}, 0.2, 0.2},
  };
  for (const auto& c : table) {
    const utl_04_graphe g = utl_04_preparation_graphe_svg(c.table);
    EXPECT_DOUBLE_EQ(g.x_min_max[0], c.x[0]) << c.nom;
    EXPECT_DOUBLE_EQ(g.x_min_max[1], c.x[1]) << c.nom;
    EXPECT_DOUBLE_EQ(g.y_min_max[0], c.y[0]) << c.nom;
    EXPECT_DOUBLE_EQ(g.y_min_max[1], c.y[1]) << c.nom;
    EXPECT_DOUBLE_EQ(g.dx_grille, c.dx) << c.nom;
    EXPECT_DOUBLE_EQ(g.dy_grille, c.dy) << c.nom;

    // The chart is drawn in full: a finite document, well-formed.
    svg.str("");
    utl_04_editer_graphique_svg(c.table, {"Nulle"}, unite_dessin);
    EXPECT_LT(svg.str().size(), 100000u) << c.nom;
    EXPECT_EQ(compter("NaN") + compter("Inf"), 0u) << c.nom;
    EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "nulle")) << c.nom;
  }
}

TEST_F(graphique_test, proportional_mode_keeps_one_scale) {
  struct cas {
    utl_04_tableau table;  // widths w and h of the ranges in the comments
    std::array<int, 2> fenetre;
    double coefficient;
  };
  const cas table[] = {
      {{{-4, -0.5}, {5, 1.25}}, {800, 160}, 80},   // w 10, h 2
      {{{-4, -2}, {5, 5}}, {500, 400}, 50},        // w 10, h 8: 80 x 8 > 400
      {{{-0.5, -4}, {1.25, 5}}, {80, 400}, 40},    // w 2, h 10
  };
  for (const auto& c : table) {
    const utl_04_graphe g = utl_04_preparation_graphe_svg(c.table, true);
    EXPECT_EQ(g.taille_fenetre, c.fenetre);
    ASSERT_TRUE(g.coefficient.has_value());
    EXPECT_DOUBLE_EQ(*g.coefficient, c.coefficient);
  }
  // The mode stays until it is given again.
  EXPECT_EQ(utl_04_preparation_graphe_svg(table[0].table).taille_fenetre, (std::array<int, 2>{800, 160}));
  EXPECT_EQ(utl_04_preparation_graphe_svg(table[0].table, false).taille_fenetre,
            (std::array<int, 2>{800, 400}));

  // The chart editor remembers its own flag and hands it on.
  EXPECT_EQ(utl_04_editer_graphique_svg(table[0].table, {"C"}, unite_dessin, {.opt_proportion = true}),
            (std::array<int, 2>{820, 210}));
  utl_04_preparation_graphe_svg(table[0].table, false);
  EXPECT_EQ(utl_04_editer_graphique_svg(table[0].table, {"C"}, unite_dessin),
            (std::array<int, 2>{820, 210}));
}

TEST_F(graphique_test, palette_of_the_curves) {
  const std::vector<utl_04_couleur> palette{
      utl_04_bleu,         utl_04_rouge,        utl_04_bleu_clair,  utl_04_rouge_clair,
      utl_04_vert,         utl_04_citron_vert,  utl_04_lavande,     utl_04_violet,
      utl_04_gris_0_50,    utl_04_noir,         utl_04_bleu,        utl_04_bleu_moyen,
      utl_04_orange_clair, utl_04_orange_fonce, utl_04_citron_vert, utl_04_marron_clair,
      utl_04_rose,         utl_04_rose,         utl_04_gris_0_25,   utl_04_gris_0_40,
      utl_04_ocre,         utl_04_ocre_fonce,   utl_04_vert_clair,  utl_04_vert};
  const auto couleurs = utl_04_couleurs_graphe_svg(30);
  ASSERT_EQ(couleurs.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(couleurs[i], palette[i % 24]) << i + 1;
  EXPECT_EQ(couleurs[0], (utl_04_couleur{0, 0, 255}));
  EXPECT_EQ(couleurs[10], couleurs[0]);  // curves 1 and 11 share the blue
}

TEST_F(graphique_test, chart_of_a_concrete_law) {
  const auto taille = utl_04_editer_graphique_svg(loi_beton, {"Loi ELU"}, unite_dessin,
                                                  {.opt_label_axe_x = "Eps", .opt_label_axe_y = "Sig"});
  EXPECT_EQ(taille, (std::array<int, 2>{820, 450}));
  // The document makes room for the legend band of one curve below the window.
  EXPECT_NE(lignes().at(1).find("<svg height='440' width='810'"), std::string::npos);
  EXPECT_EQ(textes(), (std::vector<std::string>{"0.100E-02", "0.200E-02", "0.300E-02", "Eps", "2.00",
                                                "4.00", "6.00", "8.00", "10.0", "12.0", "14.0",
                                                "16.0", "18.0", "Sig", "Loi ELU"}));
  // One blue curve; its legend entry 20 pixels below the window's lower edge.
  EXPECT_EQ(lignes_debut("  <path d=\"M").size(), 1u);
  EXPECT_EQ(compter("  fill=\"none\"  stroke=\"rgb(  0,  0,255)\""), 1u);
  EXPECT_EQ(compter("<line x1='25.000' y1='420.000' x2='55.000' y2='420.000' "
                    "style='stroke:rgb(  0,  0,255)"),
            1u);
  EXPECT_EQ(lignes().back(), "</svg>");
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "loi"));

  // The state keeps the chart's steps, flags and legend height, and no legend entry.
  const auto& e = utl_04_etat();
  EXPECT_TRUE(e.glb_afficher_grille && e.glb_afficher_axex && e.glb_afficher_axey &&
              e.glb_afficher_legende);
  EXPECT_EQ(e.glb_taille_y_legende, 30);
  EXPECT_DOUBLE_EQ(e.glb_dx_grille, 0.001);
  EXPECT_EQ(e.glb_nb_series, 0);
  EXPECT_EQ(e.glb_label_axe_x, "Eps  ");
}

TEST_F(graphique_test, chart_left_open_for_the_caller) {
  utl_04_tableau table;
  for (int i = 0; i <= 100; ++i) table.push_back({-10 + 0.2 * i, 1 - (i - 50) * (i - 50) / 2500.0, 0.5});
  const auto taille = utl_04_editer_graphique_svg(table, {"Diagramme", "Seuil"}, unite_dessin,
                                                  {.opt_label_axe_x = "Normal", .opt_ne_pas_finaliser = true});
  EXPECT_EQ(taille, (std::array<int, 2>{820, 480}));
  EXPECT_EQ(utl_04_etat().glb_label_axe_x, "Norma");
  EXPECT_EQ(compter("</svg>"), 0u);
  EXPECT_EQ(compter("stroke=\"rgb(255,  0,  0)\""), 1u);  // the second curve in red

  // The caller draws the applied efforts, then finalises: the legend shows both curves.
  utl_04_creer_ligne_svg({0, 0}, {2, 0.5}, {.opt_couleur = utl_04_vert_fonce});
  utl_04_ecrire_texte_svg("N = 2 MN", {2, 0.5}, {0, 0});
  utl_04_finaliser_svg();
  EXPECT_EQ(lignes().back(), "</svg>");
  EXPECT_EQ(textes().back(), "Seuil");
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "ouvert"));
}

}  // namespace
