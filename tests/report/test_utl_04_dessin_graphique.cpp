/*
 * Checks the drawing of curves as SVG charts, from the choice of scales to the file shown in the
 * HTML note. A table holds one point per row, the abscissa first and then one ordinate per curve;
 * the preparation turns it into ranges, grid steps and a window size, and the editor draws from
 * the same kind of table and returns the size in pixels. Finalising writes the legend and the
 * closing tag, either inside the editor or later by the caller. Some choices outlive a call, the
 * proportional mode among them, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "report/utl_02_ecriture_resu.h"
#include "dessin_fixture.h"
#include "support/arret.h"
#include "outil_xml.h"
#include "report/utl_04_dessin.h"
#include <unistd.h>

namespace {

using graphique_test = dessin_test;

// A concrete law at one limit state: strains 0 to 0.0035, stresses 0 to 20 MPa.
const utl_04_tableau loi_beton{{0, 0}, {0.001, 15}, {0.002, 20}, {0.0035, 20}};

// Each range is widened on both sides by a tenth of its largest magnitude: 0.1 x 0.0035 gives
// -0.00035 to 0.00385, and 0.1 x 20 gives -2 to 22. The widths 0.0042 and 24 then give the grid
// steps 0.001 and 2. Without the proportional mode the window is 800 x 400 and there is no common
// coefficient.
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
    // The expected step is the width divided by 15, rounded up to a whole number of units, where
    // the unit is a power of ten that follows the width. For a width of 500 the unit is 10: 500 /
    // 10 / 15 = 3.33, rounded up to 4, hence 40.
    double a, b, largeur, pas;
  };
  const cas table[] = {
      {-4000, 5000, 10000, 700},  // ceil(10000 / 100 / 15) x 100
      {-400, 500, 1000, 70},      // 1000 still takes the row of tens
      {-200, 250, 500, 40},
      {-40, 50, 100, 7},
      {-4, 5, 10, 0.7},
      {-0.2, 0.25, 0.5, 0.04},
      {-0.0400000005, 0.05, 0.1000000005, 0.007},  // below the bound 0.1 in single precision
      {0, 0.0035, 0.0042, 0.001},
  };
  // The two ordinates are equal because only the abscissae matter here. The width is compared with
  // a relative tolerance, since it comes from sums of decimals that have no exact binary form. The
  // case just above 0.1 is sensitive to the bound: the unit 0.001 gives 0.007, while the unit 0.01
  // would give 0.01.
  for (const auto& c : table) {
    const utl_04_graphe g = utl_04_preparation_graphe_svg({{c.a, 1}, {c.b, 1}});
    EXPECT_NEAR(g.x_min_max[1] - g.x_min_max[0], c.largeur, 1e-12 * c.largeur) << c.b;
    EXPECT_DOUBLE_EQ(g.dx_grille, c.pas) << c.b;
  }
}

// When the values of an axis are all zero, or there are none, a margin taken from the largest
// magnitude is zero too and the range would have no width. The range is then -1 to 1, and its
// width 2 gives the step 0.2. The axes are treated apart: the zero law keeps its normal abscissae,
// -0.0002 to 0.0022.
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
    // The bound on the size catches a grid step far too small for its range, which would fill the
    // document with lines.
    EXPECT_LT(svg.str().size(), 100000u) << c.nom;
    // A division by a range of zero width would show in the coordinates as one of these two words.
    EXPECT_EQ(compter("NaN") + compter("Inf"), 0u) << c.nom;
    EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "nulle")) << c.nom;
  }
}

// In proportional mode one coefficient, in pixels per unit, serves both axes: the smaller of 800 /
// w and 400 / h. The window then shrinks to the drawing. With w 10 and h 8, 800 / 10 = 80 would
// need 640 pixels of height, so 400 / 8 = 50 is kept and the window is 500 x 400.
TEST_F(graphique_test, proportional_mode_keeps_one_scale) {
  struct cas {
    utl_04_tableau table;  // widths w and h of the ranges in the comments
    std::array<int, 2> fenetre;
    double coefficient;
  };
  const cas table[] = {
      {{{-4, -0.5}, {5, 1.25}}, {800, 160}, 80},  // w 10, h 2
      {{{-4, -2}, {5, 5}}, {500, 400}, 50},       // w 10, h 8: 80 x 8 > 400
      {{{-0.5, -4}, {1.25, 5}}, {80, 400}, 40},   // w 2, h 10
  };
  for (const auto& c : table) {
    const utl_04_graphe g = utl_04_preparation_graphe_svg(c.table, true);
    EXPECT_EQ(g.taille_fenetre, c.fenetre);
    ASSERT_TRUE(g.coefficient.has_value());
    EXPECT_DOUBLE_EQ(*g.coefficient, c.coefficient);
  }
  // The mode stays until it is given again.
  EXPECT_EQ(utl_04_preparation_graphe_svg(table[0].table).taille_fenetre,
            (std::array<int, 2>{800, 160}));
  // An explicit false is needed to leave the mode; leaving the argument out keeps the last choice.
  // The tests of the editor below rely on starting from this state.
  EXPECT_EQ(utl_04_preparation_graphe_svg(table[0].table, false).taille_fenetre,
            (std::array<int, 2>{800, 400}));

  // The chart editor remembers its own flag and hands it on.
  EXPECT_EQ(utl_04_editer_graphique_svg(table[0].table, {"C"}, unite_dessin, {.opt_proportion = true}),
            (std::array<int, 2>{820, 210}));
  // Resets the mode of the preparation alone. The editor's next call, without the option, still
  // returns 820 x 210, so its flag is held separately and passed to the preparation again.
  utl_04_preparation_graphe_svg(table[0].table, false);
  EXPECT_EQ(utl_04_editer_graphique_svg(table[0].table, {"C"}, unite_dessin),
            (std::array<int, 2>{820, 210}));
}

// The palette has 24 entries and then starts again; asking for 30 colours checks the wrap, where
// curve 25 takes the blue of curve 1. Some colours also come back inside the cycle, so two curves
// can share a colour well before the 25th.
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
  // The returned size is the 800 x 400 window plus 20 pixels in width, and in height 20 plus 30
  // for each legend entry: 400 + 20 + 30 = 450. The svg element itself is 10 pixels smaller each
  // way.
  const auto taille = utl_04_editer_graphique_svg(loi_beton, {"Loi ELU"}, unite_dessin,
                                                  {.opt_label_axe_x = "Eps", .opt_label_axe_y = "Sig"});
  EXPECT_EQ(taille, (std::array<int, 2>{820, 450}));
  // The document makes room for the legend band of one curve below the window.
  EXPECT_NE(lignes().at(1).find("<svg height='440' width='810'"), std::string::npos);
  // Texts come in drawing order: the values and label of the x axis, those of the y axis, then the
  // legend. The y values go from 2 to 18 by the step 2; neither 0 nor 20 is written, though both
  // lie in the range.
  EXPECT_EQ(textes(), (std::vector<std::string>{"0.100E-02", "0.200E-02", "0.300E-02", "Eps", "2.00",
                                                "4.00", "6.00", "8.00", "10.0", "12.0", "14.0", "16.0",
                                                "18.0", "Sig", "Loi ELU"}));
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
  // The legend entries are used up by finalising, so the next chart starts its legend from
  // nothing.
  EXPECT_EQ(e.glb_nb_series, 0);
  // Axis labels are kept on five characters: a shorter one is padded with blanks, and a longer one
  // is cut, as "Normal" becomes "Norma" in the next test.
  EXPECT_EQ(e.glb_label_axe_x, "Eps  ");
}

TEST_F(graphique_test, chart_left_open_for_the_caller) {
  utl_04_tableau table;
  // 101 points from -10 to 10: a parabola that is 0 at both ends and 1 at i = 50, and a constant
  // 0.5. The two ordinate columns make two curves, hence two legend entries and a height of 400 +
  // 20 + 2 x 30 = 480.
  for (int i = 0; i <= 100; ++i) table.push_back({-10 + 0.2 * i, 1 - (i - 50) * (i - 50) / 2500.0, 0.5});
  const auto taille =
      utl_04_editer_graphique_svg(table, {"Diagramme", "Seuil"}, unite_dessin,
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
  // The legend comes after the caller's own text because it is written when the document is
  // finalised, not when the curves are drawn.
  EXPECT_EQ(textes().back(), "Seuil");
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "ouvert"));
}

// Chart files written into a drawing folder and embedded in the HTML note (unit 10).
class fichier_graphique_test : public graphique_test {
 protected:
  // The base set-up comes first, then the state of the note is reset before its unit is set, since
  // a reset afterwards could undo it. The folder name holds the test name and the process number,
  // so that tests run in parallel do not share files.
  void SetUp() override {
    graphique_test::SetUp();
    utl_02_reinitialiser_etat();
    utl_02_etat().glb_unit_html = unite_note_html;
    unite_connecter(unite_note_html, html);
    dossier = std::filesystem::temp_directory_path() /
              ("vok_graphique_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "Svg_calcul");
  }
  void TearDown() override {
    graphique_test::TearDown();
    utl_02_reinitialiser_etat();
    std::filesystem::remove_all(dossier);
  }

  static std::string lire(const std::filesystem::path& fichier) {
    std::ifstream f(fichier, std::ios::binary);
    std::stringstream contenu;
    contenu << f.rdbuf();
    return contenu.str();
  }

  // The object element of the note that shows `cible` at `largeur` x `hauteur` (I4 fields).
  static std::string objet(const std::string& cible, const std::string& largeur,
                           const std::string& hauteur) {
    // The sizes are compared as text, so the leading blank of a four-character field counts: 820
    // is written " 820".
    return "<object data = '" + cible + "'\n width  = '" + largeur + "'  \n height = '" + hauteur +
           "' >\n</object>\n";
  }

  const std::vector<double> deformations{0, 0.001, 0.002, 0.0035};
  // One row per abscissa and one column per curve: here the abscissae are given apart from the
  // ordinates, unlike the tables used above.
  const utl_04_tableau contraintes{{0}, {15}, {20}, {20}};
  std::ostringstream html;
  std::filesystem::path dossier;
};

TEST_F(fichier_graphique_test, chart_file_opened_here_is_closed_and_embedded) {
  const std::string chemin = (dossier / "Svg_calcul").string();
  // The blanks around the name are dropped before the file name is built. Unit 12 is not connected
  // beforehand, so the call opens the file itself and must also close it.
  utl_04_ecrire_graphique_svg(" Loi_1_1010 ", chemin, 12, deformations, contraintes, {"ELU"},
                              {.opt_label_axe_x = "Eps", .opt_label_axe_y = "Sig"});
  EXPECT_FALSE(unite_connectee(12));
  const auto fichier = dossier / "Svg_calcul" / "Loi_1_1010.svg";
  ASSERT_TRUE(std::filesystem::exists(fichier));
  EXPECT_TRUE(outil_xml::fichier_bien_forme(fichier));
  const std::string svg_fichier = lire(fichier);
  EXPECT_NE(svg_fichier.find("<svg height='440' width='810'"), std::string::npos);
  EXPECT_NE(svg_fichier.find("> Eps</text>"), std::string::npos);
  EXPECT_EQ(svg_fichier.substr(svg_fichier.size() - 7), "</svg>\n");
  // Both objects of the note's block show the file at 820 x 450 pixels.
  const std::string o = objet(chemin + "/Loi_1_1010.svg", " 820", " 450");
  // The block holds the same object twice, once for recent versions of Internet Explorer and once
  // for other browsers, and a message for the oldest versions.
  EXPECT_EQ(html.str(),
            "<!--[if lt IE 8]>\n<span class='ie' >Impossible d'afficher l'objet</span>\n"
            "<![endif]-->\n <!--[if gte IE 8]>\n" +
                o +
                "<![endif]-->\n"
                " <!--[if !IE ]><!-->\n" +
                o + "<!--<![endif]-->\n");
}

TEST_F(fichier_graphique_test, chart_into_a_file_the_caller_opened) {
  // As the law page does: the caller opens the file, the note reaches it by a relative name.
  const auto fichier = dossier / "Svg_calcul" / "Loi_2_4010.svg";
  ASSERT_TRUE(unite_ouvrir_ecriture(11, fichier));
  // Unit 11 is already connected, so the chart goes into the caller's file and the unit stays open
  // afterwards. The name with its relative folder serves for the link in the note, and the empty
  // path adds nothing before it.
  utl_04_ecrire_graphique_svg("Svg_calcul/Loi_2_4010", "", 11, deformations, contraintes, {"ELS_QP"});
  EXPECT_TRUE(unite_connectee(11));
  unite_fermer(11);
  EXPECT_TRUE(outil_xml::fichier_bien_forme(fichier));
  EXPECT_NE(html.str().find(objet("Svg_calcul/Loi_2_4010.svg", " 820", " 450")), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dossier / "Svg_calcul" / "Svg_calcul"));
}

// The folder "absent" is never created, so the opening fails. The run goes on after the message,
// and the note gets no object pointing to a file that does not exist.
TEST_F(fichier_graphique_test, chart_file_that_cannot_be_opened_is_reported) {
  const std::string chemin = (dossier / "absent").string();
  utl_04_ecrire_graphique_svg("Loi", chemin, 12, deformations, contraintes, {"ELU"});
  EXPECT_EQ(console.str(),
            " UTL_04_Ecrire_Graphique_SVG : ouverture impossible du fichier " + chemin + "/Loi.svg\n");
  EXPECT_EQ(html.str(), "");
  EXPECT_FALSE(unite_connectee(12));
}

// Two abscissae against four rows stop the program with status 1, unlike a file that cannot be
// opened. The target folder exists, so the absence of Loi.svg shows that the stop leaves no file
// behind.
TEST_F(fichier_graphique_test, abscissae_and_rows_must_match) {
  EXPECT_EQ(statut_arret([&] {
              utl_04_ecrire_graphique_svg("Loi", dossier.string(), 12, {0, 1}, contraintes, {"ELU"});
            }),
            1);
  EXPECT_EQ(console.str(), " UTL_04_Ecrire_Graphique_SVG : tableau incorrect\n");
  EXPECT_FALSE(std::filesystem::exists(dossier / "Loi.svg"));
}

}  // namespace
