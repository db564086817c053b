/*
 * Checks an SVG writer by comparing what it writes, often record by record, with the expected
 * text. A test sets the window and the world ranges, which go into a state shared by the drawing
 * functions, then calls some of these functions and reads the stream svg back through helpers that
 * split it into records, pick out text contents or count fragments. Values left out of a call can
 * come from that state, so the order of calls inside a test matters: steps, flags and the curved
 * arrow's magnification outlast the call that set them, while formats and labels return to their
 * defaults. Refused input is checked through the stop status, the console message and the records
 * already written.
 */
#include "report/utl_04_dessin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "dessin_fixture.h"
#include "support/arret.h"
#include "outil_xml.h"

namespace {

// The header is laid out in fields of 54 characters, two to a record. The last field,
// "version='1.1'>" with 40 blanks after it, stays an open record, so whatever is written next,
// here the closing tag, continues it.
TEST_F(dessin_test, header_of_the_initial_state_and_empty_document) {
  utl_04_entete_svg();
  utl_04_finaliser_svg();
  const std::vector<std::string> attendu{
      cadrer("<?xml version='1.0' standalone='no'?>", 54) +
          cadrer("<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN'", 54),
      cadrer("'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>", 54) +
          "<svg height='310' width='310" + cadrer("' preserveAspectRatio='xMidYMid meet'", 51),
      cadrer("xmlns='http://www.w3.org/2000/svg'", 54) +
          cadrer("xmlns:xlink='http://www.w3.org/1999/xlink'", 54),
      "version='1.1'>" + std::string(40, ' ') + "</svg>",
  };
  EXPECT_EQ(lignes(), attendu);
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "vide"));
}

TEST_F(dessin_test, header_writes_large_windows_in_full) {
  // The window is given as width then height, while the tag writes height first. Ten pixels are
  // added to each: 999995 gives 1000005 and 12000 gives 12010, so seven digits must fit without
  // being cut.
  utl_04_initialise_svg({12000, 999995}, {0, 1}, {0, 1});
  utl_04_entete_svg();
  EXPECT_NE(lignes().at(1).find("<svg height='1000005' width='12010'"), std::string::npos);
}

TEST_F(dessin_test, initialisation_keeps_or_resets_each_option) {
  // A reference to the shared state, so the checks after the later initialisations see the new
  // values without fetching it again.
  auto& e = utl_04_etat();
  utl_04_initialise_svg({800, 400}, {0, 1}, {2, 3},
                        {.opt_dx_grille = 0.5,
                         .opt_dy_grille = 2.0,
                         .opt_afficher_grille = true,
                         .opt_afficher_legende = true,
                         .opt_afficher_axex = true,
                         .opt_afficher_axey = true,
                         .opt_fmt_valeurs_x = "(G10.3)",
                         .opt_label_axe_x = "Epsilon",
                         .opt_label_axe_y = "Sig"});
  // No legend height was given with the flag, so the state still has 50.
  EXPECT_EQ(e.glb_taille_y_legende, 50);
  EXPECT_EQ(e.glb_fmt_valeurs_x, cadrer("(G10.3)", 20));
  EXPECT_EQ(e.glb_fmt_valeurs_y, cadrer("(F8.1)", 20));
  // Labels are held in exactly five characters: "Epsilon" is cut to "Epsil" and "Sig" is padded
  // with two blanks. Formats are padded to 20 in the same way.
  EXPECT_EQ(e.glb_label_axe_x, "Epsil");
  EXPECT_EQ(e.glb_label_axe_y, "Sig  ");

  // A later drawing given only its window keeps the steps and flags, not the formats
  // and labels; a legend height given alone is ignored.
  utl_04_initialise_svg({300, 200}, {-1, 1}, {-5, 5}, {.opt_taille_y_legende = 90});
  EXPECT_EQ(e.glb_taille_fenetre, (std::array<int, 2>{300, 200}));
  EXPECT_EQ(e.glb_x_min_max, (std::array<double, 2>{-1, 1}));
  EXPECT_EQ(e.glb_y_min_max, (std::array<double, 2>{-5, 5}));
  EXPECT_EQ(e.glb_dx_grille, 0.5);
  EXPECT_EQ(e.glb_dy_grille, 2.0);
  EXPECT_TRUE(e.glb_afficher_grille && e.glb_afficher_axex && e.glb_afficher_axey &&
              e.glb_afficher_legende);
  EXPECT_EQ(e.glb_taille_y_legende, 50);
  EXPECT_EQ(e.glb_fmt_valeurs_x, cadrer("(F8.1)", 20));
  EXPECT_EQ(e.glb_label_axe_x, "     ");

  // The legend height is taken only when the legend flag comes in the same call, whatever the
  // flag's value: false with 90 still stores 90, where 90 alone left 50.
  utl_04_initialise_svg({300, 200}, {-1, 1}, {-5, 5},
                        {.opt_afficher_legende = false, .opt_taille_y_legende = 90});
  EXPECT_FALSE(e.glb_afficher_legende);
  EXPECT_EQ(e.glb_taille_y_legende, 90);
}

TEST_F(dessin_test, transform_maps_the_ranges_onto_the_window) {
  // Both directions have 100 pixels per unit: 800 / (6 - -2) and 400 / (5 - 1). World y grows
  // upwards and pixel y downwards, so y = 2 lands at (5 - 2) * 100 = 300.
  utl_04_initialise_svg({800, 400}, {-2, 6}, {1, 5});
  EXPECT_DOUBLE_EQ(loc_x_glob(-2), 0);
  EXPECT_DOUBLE_EQ(loc_x_glob(6), 800);
  EXPECT_DOUBLE_EQ(loc_y_glob(5), 0);
  EXPECT_DOUBLE_EQ(loc_y_glob(1), 400);
  EXPECT_DOUBLE_EQ(loc_y_glob(2), 300);
  // Distances are scaled but not shifted or turned over: -1 stays negative in y as in x, unlike a
  // position, whose y is counted down from ymax.
  EXPECT_DOUBLE_EQ(loc_distx_glob(-1), -100);
  EXPECT_DOUBLE_EQ(loc_disty_glob(-1), -100);
  EXPECT_DOUBLE_EQ(utl_04_echelle_svg(), 100);
}

TEST_F(dessin_test, line_element) {
  fenetre_800_400();
  // ymax maps to -((ymax - ymax) * 40), a negative zero, written with its sign.
  utl_04_creer_ligne_svg({0, 0}, {10, 10});
  // With opt_coordonnes_globales the points are already pixels, so they skip the transform, and y
  // is not turned over.
  utl_04_creer_ligne_svg(
      {12.5, 7.25}, {1, 2},
      {.opt_couleur = utl_04_rouge_fonce, .opt_largeur = 0.5, .opt_coordonnes_globales = true});
  // A coordinate too wide for its field is written in full, not as asterisks.
  utl_04_creer_ligne_svg({0, 0}, {2000, -5000});
  const std::vector<std::string> attendu{
      "  <line x1='0.000' y1='400.000' x2='800.000' y2='-0.000' "
      "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />",
      "  <line x1='12.500' y1='7.250' x2='1.000' y2='2.000' "
      "style='stroke:rgb(165, 54, 45);stroke-width:   0.500' />",
      "  <line x1='0.000' y1='400.000' x2='160000.000' y2='200400.000' "
      "style='stroke:rgb(  0,  0,  0);stroke-width:   2.000' />",
  };
  EXPECT_EQ(lignes(), attendu);
}

TEST_F(dessin_test, text_element_fonts_angle_and_offsets) {
  fenetre_800_400();
  // The point (5, 5) becomes pixel (400, 200), and the offset (1, 1) is scaled as a distance to
  // (80, 40), so a positive dy moves the text down the page. The rotation is about the text's own
  // point, which is why the pixel pair appears twice.
  const std::string debut =
      "  <text x='400.000' y='200.000' dx='80.000' dy='40.000' "
      "transform='rotate(0 400.000 200.000)'   ";
  struct cas {
    utl_04_options_texte options;
    std::string attendu;
  };
  // Font attributes appear only when they are given, and the weight comes before the size whatever
  // else is set. The blanks around "  Mot  " are dropped and a single one is written before the
  // text.
  const cas table[] = {
      {{}, debut + "stroke=\"rgb(  0,  0,  0)\"> Mot</text>"},
      {{.opt_taille_police = "50%"},
       debut + " font-size=\"50%\" stroke=\"rgb(  0,  0,  0)\"> Mot</text>"},
      {{.opt_epaisseur_police = "bold"},
       debut + " font-weight=\"bold\" stroke=\"rgb(  0,  0,  0)\"> Mot</text>"},
      {{.opt_couleur_trait = utl_04_bleu, .opt_taille_police = "50%", .opt_epaisseur_police = "bold"},
       debut + " font-weight=\"bold\" font-size=\"50%\" stroke=\"rgb(  0,  0,255)\"> Mot</text>"},
      {{.opt_angle_degree = 90},
       "  <text x='400.000' y='200.000' dx='80.000' dy='40.000' "
       "transform='rotate(90 400.000 200.000)'   stroke=\"rgb(  0,  0,  0)\"> Mot</text>"},
  };
  for (const auto& c : table) {
    svg.str("");
    utl_04_ecrire_texte_svg("  Mot  ", {5, 5}, {1, 1}, c.options);
    EXPECT_EQ(lignes(), std::vector<std::string>{c.attendu});
  }

  // Pixel coordinates: point and offset written as given.
  svg.str("");
  utl_04_ecrire_texte_svg("Mot", {12.5, 7.25}, {-1, 2}, {.opt_coordonnes_globales = true});
  // rfind with position 0 can match only at the start of the record, so this checks a prefix and
  // leaves the rest of the record free.
  EXPECT_EQ(lignes().at(0).rfind("  <text x='12.500' y='7.250' dx='-1.000' dy='2.000' "
                                 "transform='rotate(0 12.500 7.250)'",
                                 0),
            0u);
}

TEST_F(dessin_test, text_is_cut_escaped_and_kept_ascii) {
  fenetre_800_400();
  // Characters above 127 are single bytes, written as numeric references with the byte's value:
  // 0xE9 gives &#233;. XML's special characters are replaced by number too, and the tab becomes a
  // blank. The literal is split after \xA0 because the "f" of "fin" is a hexadecimal digit and
  // would otherwise be read as part of the escape.
  utl_04_ecrire_texte_svg(
      "Contrainte \xE9l\xE9ment <b> & \"q\" 20\xB0 \xD7 \xA0"
      "fin\t.",
      {0, 0}, {0, 0});
  // Text is limited to 500 characters, and a text of blanks still writes an element with empty
  // content, which is why three texts are expected.
  utl_04_ecrire_texte_svg(std::string(600, 'a'), {0, 0}, {0, 0});
  utl_04_ecrire_texte_svg("   ", {0, 0}, {0, 0});
  const auto t = textes();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0],
            "Contrainte &#233;l&#233;ment &#60;b&#62; &#38; &#34;q&#34; 20&#176; &#215; &#160;fin .");
  EXPECT_EQ(t[1], std::string(500, 'a'));
  EXPECT_EQ(t[2], "");
  // Holds whether char is signed or not: a byte above 127 is either negative, failing the lower
  // bound, or at least 128, failing the upper one.
  for (char c : svg.str()) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127));
}

TEST_F(dessin_test, tick_values_follow_the_axis_format) {
  struct cas {
    const char* format;  // nullptr: the default "(F8.1)"
    double ymin, ymax, dy;
    std::vector<std::string> attendu;
  };
  // Ticks go outwards from 0, the positive ones first, then the negative ones, and stop before 0.9
  // times each limit. For -10 to 100 by 25 the bounds are 90 and -9, so 100 and -25 are left out.
  // G10.3 keeps three significant digits and turns to an exponent from 1000 on, so 750 is "750."
  // and 1000 is "0.100E+04".
  const cas table[] = {
      {"(G10.3)", -10, 100, 25, {"25.0", "50.0", "75.0"}},
      {"(G10.3)",
       -10,
       2000,
       250,
       {"250.", "500.", "750.", "0.100E+04", "0.125E+04", "0.150E+04", "0.175E+04"}},
      {"(G10.3)",
       -0.02,
       0.01,
       0.0025,
       {"0.250E-02", "0.500E-02", "0.750E-02", "-0.250E-02", "-0.500E-02", "-0.750E-02", "-0.100E-01",
        "-0.125E-01", "-0.150E-01", "-0.175E-01"}},
      {nullptr, -3, 4, 1, {"1.0", "2.0", "3.0", "-1.0", "-2.0"}},
  };
  for (const auto& c : table) {
    svg.str("");
    utl_04_options_svg o{.opt_dy_grille = c.dy};
    // A null pointer must not be turned into a string. With the option left unset, the
    // initialisation puts the default format back, so the format of the case before does not carry
    // over.
    if (c.format) o.opt_fmt_valeurs_y = c.format;
    utl_04_initialise_svg({800, 400}, {-1, 1}, {c.ymin, c.ymax}, o);
    utl_04_afficher_axey_svg();
    EXPECT_EQ(textes(), c.attendu) << c.ymax;
  }
}

// Neighbouring ticks never share a value text: a fixed-decimal format is widened with the
// fewest decimals, up to three, that tell them apart, and written in full.
TEST_F(dessin_test, tick_values_tell_every_tick_from_its_neighbours) {
  struct cas {
    const char* nom;
    double ymin, ymax, dy;
    std::vector<std::string> attendu;
  };
  // The bound of 0.9 times the limit sets the number of ticks here too: 0.9 * 0.13 = 0.117 stops
  // the first case at 0.10, and 0.9 * 0.012 = 0.0108 lets 0.010 in.
  const cas table[] = {
      // F8.1 wrote 0.0 0.0 0.1 0.1 0.1 for these ticks 0.02 m apart.
      {"two decimals",
       -0.13,
       0.13,
       0.02,
       {"0.02", "0.04", "0.06", "0.08", "0.10", "-0.02", "-0.04", "-0.06", "-0.08", "-0.10"}},
      // Two decimals would write 0.01 twice (0.005 rounds up).
      {"three decimals", -0.012, 0.012, 0.005, {"0.005", "0.010", "-0.005", "-0.010"}},
      // F8.1 filled 1000000.0 and -500000.0 with asterisks.
      {"in full",
       -2e6,
       2e6,
       5e5,
       {"500000.0", "1000000.0", "1500000.0", "-500000.0", "-1000000.0", "-1500000.0"}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.nom);
    svg.str("");
    utl_04_initialise_svg({800, 400}, {-1, 1}, {c.ymin, c.ymax}, {.opt_dy_grille = c.dy});
    utl_04_afficher_axey_svg();
    EXPECT_EQ(textes(), c.attendu);
  }
  // The x axis chooses its format the same way.
  svg.str("");
  // The range and step of the first case above, now on x: one decimal would write the first tick
  // as 0.0, so "0.02" shows that a second decimal was chosen.
  utl_04_initialise_svg({800, 400}, {-0.13, 0.13}, {-1, 1}, {.opt_dx_grille = 0.02});
  utl_04_afficher_axex_svg();
  EXPECT_EQ(textes().front(), "0.02");
}

// However fine the step a drawing is given, and however far from 0 its window lies, an axis
// has at most 40 steps from 0 to its window's far edges: a finer step becomes the smallest
// of 1, 2 or 5 times a power of ten that keeps it to 40.
TEST_F(dessin_test, a_step_too_fine_for_the_window_is_made_coarser) {
  struct cas {
    const char* nom;
    double xmin, xmax, dx;
    double pas;       // the step drawn
    int nb_positifs;  // ticks up to 0.9 xmax
    int nb_negatifs;  // ticks down to 0.9 xmin
  };
  // A tick exactly at 0.9 times the limit is not drawn: for 20 the bound is 18, so the ticks end
  // at 17, and for 10 they end at 8. For 210 the bound is 189, which leaves 20 to 180, nine ticks.
  // A window wholly above 0 has no negative ticks.
  const cas table[] = {
      // A chart's step of a thousandth over a section given in mm: 420 / 40 = 10.5, so 20.
      {"millimetres", -210, 210, 0.001, 20, 9, 9},
      // 1 m over a square of 10^6 m: 1.4e6 / 40 = 35000, so 50000.
      {"huge", -7e5, 7e5, 1, 5e4, 12, 12},
      // A window 10^6 m from 0: from 0 to its far edge, 1000001.2 / 40, so 50000.
      {"far from 0", 1e6 - 0.2, 1e6 + 1.2, 1, 5e4, 18, 0},
      // Steps that keep to 40 stay as they are.
      {"40 steps", -20, 20, 1, 1, 17, 17},
      {"range without 0", 5, 10, 1, 1, 8, 0},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.nom);
    svg.str("");
    // F12.1 has room for a sign and six digits before the point, and the expected steps are whole
    // numbers, so stod reads back exactly the value that was drawn.
    utl_04_initialise_svg({800, 400}, {c.xmin, c.xmax}, {-1, 1},
                          {.opt_dx_grille = c.dx, .opt_fmt_valeurs_x = "(F12.1)"});
    utl_04_afficher_axex_svg();
    const std::vector<std::string> t = textes();
    // Must stop the test on failure, since the lines below index the list and take its last
    // element.
    ASSERT_EQ(t.size(), static_cast<std::size_t>(c.nb_positifs + c.nb_negatifs));
    // The first text is a positive tick only if there are any, and it then equals the step itself.
    if (c.nb_positifs > 0) {
      EXPECT_EQ(std::stod(t[0]), c.pas);
    }
    if (c.nb_negatifs > 0) {
      // Negative ticks come last and move away from 0, so the final text is the farthest one: -20
      // * 9 = -180 in the first case.
      EXPECT_EQ(std::stod(t.back()), -c.pas * c.nb_negatifs);
    }
  }
  // The grid lines likewise: over [-210, 210] every 20, ten each side of 0 in x and in y.
  svg.str("");
  // Grid lines are not held back by the factor 0.9 that applies to ticks: 210 / 20 = 10.5 allows
  // ten lines a side where the axis has nine ticks.
  utl_04_initialise_svg({800, 800}, {-210, 210}, {-210, 210},
                        {.opt_dx_grille = 0.001, .opt_dy_grille = 0.001, .opt_afficher_grille = true});
  utl_04_afficher_grille_svg();
  EXPECT_EQ(compter("rgb(180,180,180)"), 40u);
}

TEST_F(dessin_test, the_tick_step_of_a_drawing_in_metres_comes_from_its_own_range) {
  struct cas {
    double min, max, pas;
  };
  // The step is at least 1, hence 1 for a range of 0.14. Above that, the range is divided by 40
  // and rounded up to 1, 2 or 5 times a power of ten: 41 / 40 = 1.025 gives 2, 190 / 40 = 4.75
  // gives 5, and 1e7 / 40 = 250000 gives 500000.
  const cas table[] = {
      {-0.07, 0.07, 1}, {0, 40, 1},       {0, 41, 2},    {-210, 210, 20},
      {0, 190, 5},      {-7e5, 7e5, 5e4}, {0, 1e7, 5e5},
  };
  for (const cas& c : table) EXPECT_EQ(utl_04_pas_graduation({c.min, c.max}), c.pas) << c.max;
  const double infini = std::numeric_limits<double>::infinity();
  // An infinite or undefined limit gives no usable range, and the answer is then 1.
  EXPECT_EQ(utl_04_pas_graduation({-infini, infini}), 1.0);
  EXPECT_EQ(utl_04_pas_graduation({0, std::nan("")}), 1.0);
}

TEST_F(dessin_test, axes_ticks_and_grid_over_a_symmetric_range) {
  // The flags alone bring out the grid and the x axis, with no call to their own functions. The y
  // axis flag is not given, so the texts collected below come from the x axis only.
  utl_04_initialise_svg({800, 800}, {-10, 10}, {-10, 10},
                        {.opt_afficher_grille = true, .opt_afficher_axex = true});
  utl_04_entete_svg();
  utl_04_finaliser_svg();
  // Ticks at 1..8 then -1..-8: 9 and -9 are kept away by the factor 0.9.
  std::vector<std::string> valeurs;
  for (int i = 1; i <= 8; ++i) valeurs.push_back(std::to_string(i) + ".0");
  for (int i = 1; i <= 8; ++i) valeurs.push_back("-" + std::to_string(i) + ".0");
  EXPECT_EQ(textes(), valeurs);
  // Grid lines at 1..10 and -1..-10 in each direction, none at 0 (pixel 400); the
  // first continues the open last record of the header.
  EXPECT_EQ(lignes().at(3), "version='1.1'>" + std::string(40, ' ') +
                                "  <line x1='440.000' y1='800.000' x2='440.000' y2='-0.000' "
                                "style='stroke:rgb(180,180,180);stroke-width:   0.500' />");
  EXPECT_EQ(compter("rgb(180,180,180)"), 40u);
  // One check for each direction: the vertical and the horizontal line through 0 must be missing
  // in the grid's colour, because that place belongs to the axes.
  EXPECT_EQ(compter("x1='400.000' y1='800.000' x2='400.000' y2='-0.000' style='stroke:rgb(180"), 0u);
  EXPECT_EQ(compter("x1='0.000' y1='400.000' x2='800.000' y2='400.000' style='stroke:rgb(180"), 0u);
  // Axis line, then the first tick and its value turned by 90 degrees.
  const auto axe = lignes_debut("  <line x1='0.000' y1='400.000'");
  ASSERT_EQ(axe.size(), 1u);
  EXPECT_EQ(axe[0],
            "  <line x1='0.000' y1='400.000' x2='800.000' y2='400.000' "
            "style='stroke:rgb( 50, 50, 50);stroke-width:   1.500' />");
  // The tick at 1 is at pixel (1 + 10) * 40 = 440, and its value is anchored 8 pixels above the
  // axis row at 400.
  EXPECT_EQ(lignes_debut("  <text").at(0),
            "  <text x='440.000' y='392.000' dx='16.000' dy='-1.600' "
            "transform='rotate(90 440.000 392.000)'   stroke=\"rgb(  0,  0,  0)\"> 1.0</text>");
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "axes"));
}

TEST_F(dessin_test, ticks_of_a_range_without_zero_start_one_step_from_zero) {
  // Ticks are counted from 0 and not from the window's edge, so some fall outside it: with 160
  // pixels per unit, the tick at 1 is at (1 - 5) * 160 = -640.
  utl_04_initialise_svg({800, 400}, {5, 10}, {5, 10});
  utl_04_afficher_axex_svg();
  EXPECT_EQ(textes(),
            (std::vector<std::string>{"1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"}));
}

TEST_F(dessin_test, axis_labels) {
  // Only the x label is given, so the state's y label is blank, which the last call of this test
  // depends on.
  utl_04_initialise_svg({800, 800}, {-10, 10}, {-10, 10}, {.opt_label_axe_x = "Eps"});
  // The state's label, at (xmax - dx/2, -dy/2) = (9.5, -0.5).
  utl_04_afficher_axex_svg();
  EXPECT_NE(
      svg.str().find("<text x='780.000' y='420.000' dx='16.000' dy='-1.600' "
                     "transform='rotate(0 780.000 420.000)'   stroke=\"rgb(  0,  0,  0)\"> Eps</text>"),
      std::string::npos);
  // A label given but blank writes an empty text; a blank state label writes nothing.
  svg.str("");
  utl_04_afficher_axey_svg({.opt_label = "   ", .opt_taille_police = "50%"});
  // Eight ticks on each side of 0 and the empty label make 17. The call without options further
  // down has no label to write and gives 16.
  EXPECT_EQ(textes().size(), 17u);
  EXPECT_NE(svg.str().find("<text x='368.000' y='20.000' dx='0.000' dy='-8.000' "
                           "transform='rotate(0 368.000 20.000)'    font-size=\"50%\" "
                           "stroke=\"rgb(  0,  0,  0)\"> </text>"),
            std::string::npos);
  svg.str("");
  utl_04_afficher_axey_svg();
  EXPECT_EQ(textes().size(), 16u);
}

TEST_F(dessin_test, grid_and_axes_with_a_zero_step_draw_no_ticks) {
  // Negative zero must count as a zero step just as 0.0 does. The grid flag is set as well, so the
  // count below also shows that no grid line was drawn.
  utl_04_initialise_svg({800, 400}, {0, 10}, {0, 10},
                        {.opt_dx_grille = 0.0,
                         .opt_dy_grille = -0.0,
                         .opt_afficher_grille = true,
                         .opt_afficher_axex = true,
                         .opt_afficher_axey = true});
  utl_04_entete_svg();
  EXPECT_EQ(compter("<line"), 2u);  // the two axis lines
}

TEST_F(dessin_test, path_records) {
  fenetre_800_400();
  const std::vector<utl_04_point> points{{0, 0}, {10, 10}, {5, 0}};
  // The records common to the cases: one for "M" with the first point, then one "L" for each
  // further point. The point (5, 0) gives (400, 400), since y = 0 is the bottom row.
  const std::vector<std::string> debut{"  <path d=\"M0.000 400.000", "  L800.000 -0.000",
                                       "  L400.000 400.000"};
  struct cas {
    utl_04_options_chemin options;
    std::vector<std::string> fin;
  };
  // A fill colour closes the path with "Z" before the quote; without one the path stays open and
  // is written with fill "none". The dash attribute appears only when the option is given.
  const cas table[] = {
      {{.opt_couleur_remplissage = utl_04_rouge},
       {"  Z\"",
        "   fill=\"rgb(255,  0,  0)\"   stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />"}},
      {{}, {"  \"", "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />"}},
      {{.opt_couleur_trait = utl_04_vert_fonce, .opt_largeur = 0.75, .opt_pointille = 5},
       {"  \"",
        "  fill=\"none\"  stroke=\"rgb(  0,128,  0)\"  stroke-dasharray=\"  5,15\""
        "  stroke-width=\" 0.750\" />"}},
      {{.opt_opacite_remplissage = 0.5},
       {"  \"",
        "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\" stroke-opacity=\" 0.50\" "
        "  stroke-width=\" 2.000\" />"}},
  };
  for (const auto& c : table) {
    svg.str("");
    utl_04_creer_chemin_svg(points, c.options);
    auto attendu = debut;
    attendu.insert(attendu.end(), c.fin.begin(), c.fin.end());
    EXPECT_EQ(lignes(), attendu);
  }
  // One point: no "L" record; no point: nothing.
  svg.str("");
  utl_04_creer_chemin_svg({{5, 5}});
  utl_04_creer_chemin_svg({});
  EXPECT_EQ(lignes(), (std::vector<std::string>{
                          "  <path d=\"M400.000 200.000", "  \"",
                          "  fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />"}));
}

TEST_F(dessin_test, circle_and_rectangle_records) {
  fenetre_800_400();
  // The radius is the larger of its pixel sizes in x (80) and in y (40).
  utl_04_creer_cercle_svg({5, 5}, 1);
  utl_04_creer_cercle_svg({5, 5}, 0.5,
                          {.opt_couleur_trait = utl_04_rouge,
                           .opt_opacite_remplissage = 0.3,
                           .opt_epaisseur_trait = 3,
                           .opt_transparent = true});
  // The point given is the upper left corner, as SVG expects: (1, 9) becomes (80, (10 - 9) * 40).
  // Width and height are scaled by their own directions, 2 * 80 and 1 * 40.
  utl_04_creer_rectangle_svg({1, 9}, 2, 1, {.opt_couleur_remplissage = utl_04_ocre});
  // An element takes four records, broken inside the colour values, so the line ends are part of
  // what is compared. "transparent" takes the place of the whole fill colour, which is black when
  // none is given.
  const std::vector<std::string> attendu{
      "  <circle cx='400.000' cy='200.000' r='80.000'",
      " stroke=\"rgb(",
      "  0,  0,  0)\" stroke-width=\"20.00\"  fill=\"",
      "rgb(  0,  0,  0)\" />",
      "  <circle cx='400.000' cy='200.000' r='40.000'",
      " stroke=\"rgb(",
      "255,  0,  0)\" stroke-width=\" 3.00\"  fill=\"",
      "transparent\" stroke-opacity=\" 0.30\" />",
      "  <rect x='80.000' y='40.000' width='160.000' height='40.000'",
      " stroke=\"rgb(",
      "  0,  0,  0)\" stroke-width=\"20.00\"  fill=\"",
      "rgb(234,187, 14)\" />",
  };
  EXPECT_EQ(lignes(), attendu);
}

TEST_F(dessin_test, triangle_and_quadrilateral_outlines) {
  fenetre_800_400();
  utl_04_creer_triangle_svg({0, 0}, {10, 0}, {0, 10});
  utl_04_creer_contour_rectangle_svg({0, 0}, {10, 0}, {10, 10}, {0, 10});
  const auto l = lignes();
  // Three sides and four sides. Records 2 and 6 are the last side of each figure, going from the
  // last corner back to the first, without which the outline would stay open.
  ASSERT_EQ(l.size(), 7u);
  for (std::size_t i : {2u, 6u})
    EXPECT_EQ(l[i].rfind("  <line x1='0.000' y1='-0.000' x2='0.000' y2='400.000' ", 0), 0u) << i;
}

TEST_F(dessin_test, arrow_head_and_tail) {
  // 100 pixels per unit, world (0, 0) at pixel (100, 100).
  utl_04_initialise_svg({200, 200}, {-1, 1}, {-1, 1});
  // theta 90 points right: tip (0, 0), base (-0.1, 0), corners (-0.1, +-0.1).
  utl_04_ecrire_fleche_svg({0, 0}, utl_04_rouge, utl_04_bleu, 90, {.opt_queue = 0.5});
  const std::vector<std::string> attendu{
      "  <path d=\"M100.000 100.000",
      "  L90.000 90.000",
      "  L90.000 100.000",
      "  L90.000 110.000",
      "  Z\"",
      "   fill=\"rgb(  0,  0,255)\"   stroke=\"rgb(255,  0,  0)\"  stroke-width=\" 2.000\" />",
      "  <path d=\"M90.000 100.000",
      "  L40.000 100.000",
      "  Z\"",
      "   fill=\"rgb(  0,  0,255)\"   stroke=\"rgb(255,  0,  0)\"  stroke-width=\" 2.000\" />",
  };
  EXPECT_EQ(lignes(), attendu);

  // theta 0 points down the page, magnified twice: base 0.2 above the tip.
  svg.str("");
  utl_04_ecrire_fleche_svg({0, 0}, utl_04_noir, utl_04_noir, 0,
                           {.opt_largeur = 1.0, .opt_grossissement = 2});
  // At a magnification of 2 the corner is at (0.2, 0.2), so pixel (120, 80), and the middle of the
  // base at (100, 80), above the tip at (100, 100).
  EXPECT_EQ(lignes().at(1), "  L120.000 80.000");
  EXPECT_EQ(lignes().at(2), "  L100.000 80.000");
}

TEST_F(dessin_test, curved_arrow_keeps_its_magnification) {
  // 40 pixels per unit, world (0, 0) at pixel (400, 400).
  utl_04_initialise_svg({800, 800}, {-10, 10}, {-10, 10});
  // A quarter turn of radius 1 around the centre, drawn as a quadratic curve: from (-1, 0) through
  // the control point (-1, 1) to (0, 1), which at 40 pixels per unit are (360, 400), (360, 360)
  // and (400, 360).
  const std::vector<std::string> simple{
      "  <path d=\"M360.00, 400.00",
      "  Q360.00, 360.00",
      "400.00, 360.00",
      "  \" fill=\"none\"  stroke=\"rgb(  0,  0,  0)\"  stroke-width=\" 2.000\" />",
  };
  utl_04_ecrire_arc_svg({0, 0}, 180);
  EXPECT_EQ(lignes(), simple);

  svg.str("");
  utl_04_ecrire_arc_svg({0, 0}, 180, {.opt_grossissement = 2});
  // Twice the radius is 80 pixels, so the curve starts at 400 - 80 = 320.
  EXPECT_EQ(lignes().at(0), "  <path d=\"M320.00, 400.00");
  svg.str("");
  // No magnification is given, yet the start is still at 320: the 2 of the previous call stays in
  // the state. These calls must therefore keep their order.
  utl_04_ecrire_arc_svg({0, 0}, 180,
                        {.opt_couleur_trait = utl_04_vert, .opt_fleche_1 = true, .opt_fleche_2 = true});
  const auto l = lignes();
  EXPECT_EQ(l.at(0), "  <path d=\"M320.00, 400.00");
  EXPECT_EQ(l.at(3), "  \" fill=\"none\"  stroke=\"rgb(  0,255,  0)\"  stroke-width=\" 2.000\" />");
  // Two heads of the curve's colour, each a closed path of four points.
  EXPECT_EQ(lignes_debut("  <path").size(), 3u);
  EXPECT_EQ(lignes_debut("   fill=\"rgb(  0,255,  0)\"   stroke=\"rgb(  0,255,  0)\"").size(), 2u);
}

TEST_F(dessin_test, series_fill_the_legend_and_the_legend_is_drawn_below_the_window) {
  utl_04_initialise_svg({800, 400}, {0, 10}, {0, 10}, {.opt_afficher_legende = true});
  // A row holds x and then one y for each series, so four columns make three series. The names and
  // colours must be as many as the series, not as the columns.
  const utl_04_tableau table{{0, 1, 2, 3}, {10, 4, 5, 6}};
  utl_04_creer_serie_svg(table, {.opt_tab_noms_legende = std::vector<std::string>{"A", "B  ", "C"},
                                 .opt_mat_couleur_trait = std::vector<utl_04_couleur>{
                                     utl_04_rouge, utl_04_vert, utl_04_bleu}});
  const auto& e = utl_04_etat();
  EXPECT_EQ(e.glb_nb_series, 3);
  // Blanks after a name do not count, and the stored name is padded to 80 characters.
  EXPECT_EQ(e.glb_tab_legende[1], cadrer("B", 80));
  EXPECT_EQ(e.glb_tab_couleur_legende[2], utl_04_bleu);
  const auto chemins = lignes_debut("  <path");
  EXPECT_EQ(chemins,
            (std::vector<std::string>{"  <path d=\"M0.000 360.000", "  <path d=\"M0.000 320.000",
                                      "  <path d=\"M0.000 280.000"}));
  EXPECT_EQ(lignes_debut("  L"), (std::vector<std::string>{"  L800.000 240.000", "  L800.000 200.000",
                                                           "  L800.000 160.000"}));

  // Legend height 50 for 3 entries: h = 10, entries 20, 30 and 40 pixels below ymin's row.
  svg.str("");
  utl_04_finaliser_svg();
  const std::vector<std::string> attendu{
      "  <line x1='25.000' y1='420.000' x2='55.000' y2='420.000' "
      "style='stroke:rgb(255,  0,  0);stroke-width:   2.000' />",
      "  <text x='80.000' y='420.000' dx='0.000' dy='0.000' transform='rotate(0 80.000 420.000)'"
      "   stroke=\"rgb(255,  0,  0)\"> A</text>",
      "  <line x1='25.000' y1='430.000' x2='55.000' y2='430.000' "
      "style='stroke:rgb(  0,255,  0);stroke-width:   2.000' />",
      "  <text x='80.000' y='430.000' dx='0.000' dy='0.000' transform='rotate(0 80.000 430.000)'"
      "   stroke=\"rgb(  0,255,  0)\"> B</text>",
      "  <line x1='25.000' y1='440.000' x2='55.000' y2='440.000' "
      "style='stroke:rgb(  0,  0,255);stroke-width:   2.000' />",
      "  <text x='80.000' y='440.000' dx='0.000' dy='0.000' transform='rotate(0 80.000 440.000)'"
      "   stroke=\"rgb(  0,  0,255)\"> C</text>",
      "</svg>",
  };
  EXPECT_EQ(lignes(), attendu);

  // The next drawing keeps the legend flag but shows none of these entries.
  svg.str("");
  fenetre_800_400();
  utl_04_entete_svg();
  utl_04_finaliser_svg();
  // Four records is the size of an empty document, so no legend entry was written. The height
  // stays 400 + 10 although the legend flag is still set.
  EXPECT_EQ(lignes().size(), 4u);
  EXPECT_NE(lignes().at(1).find("<svg height='410' width='810'"), std::string::npos);
}

TEST_F(dessin_test, series_without_names_or_colours_draw_black_curves) {
  fenetre_800_400();
  // Three rows of three columns: two series of three points. They are counted even without names,
  // and the fill colour applies to both curves and closes them.
  utl_04_creer_serie_svg({{0, 1, 2}, {1, 2, 3}, {2, 3, 4}}, {.opt_couleur_remplissage = utl_04_ocre});
  EXPECT_EQ(utl_04_etat().glb_nb_series, 2);
  EXPECT_EQ(lignes_debut("  Z\"").size(), 2u);
  EXPECT_EQ(lignes_debut("   fill=\"rgb(234,187, 14)\"   stroke=\"rgb(  0,  0,  0)\"").size(), 2u);
}

TEST_F(dessin_test, groups_and_definitions) {
  fenetre_800_400();
  utl_04_liste_definitions_debut();
  // The blanks around the name are removed, so that the id is exactly what the reference "#barre"
  // looks for.
  utl_04_encapsuler_figure_debut("  barre ");
  utl_04_encapsuler_figure_fin();
  utl_04_liste_definitions_fin();
  // The shift is scaled as a distance and not as a position: y = 1 gives 40, where the point y = 1
  // would be at pixel 360.
  utl_04_ecrire_groupe("barre", 1, 1);
  EXPECT_EQ(lignes(),
            (std::vector<std::string>{"<defs> ", " <g id=\"barre\"> ", " </g> ", " </defs> ",
                                      " <use xlink:href=\"#barre\" x=\"  80.00\" y=\"  40.00\" />"}));
}

TEST_F(dessin_test, colour_out_of_range_stops_the_run) {
  struct cas {
    const char* nom;
    std::function<void()> action;
    std::string console;
    std::size_t lignes_svg;  // records written before the stop
  };
  const utl_04_couleur hors{256, 0, 0};
  // The message names the function that checks the colour, which need not be the one called: arrow
  // heads and series are drawn as paths, so theirs comes from the path function. The text case
  // also shows its text, with its outer blanks kept.
  const cas table[] = {
      {"line",
       [&] {
         utl_04_creer_ligne_svg({0, 0}, {1, 1}, {.opt_couleur = hors});
       },
       " UTL_04_Creer_Ligne_SVG : couleur incorrecte\n", 0},
      {"line negative",
       [] {
         utl_04_creer_ligne_svg({0, 0}, {1, 1}, {.opt_couleur = utl_04_couleur{0, -1, 0}});
       },
       " UTL_04_Creer_Ligne_SVG : couleur incorrecte\n", 0},
      {"text",
       [&] {
         utl_04_ecrire_texte_svg(" abc  ", {0, 0}, {0, 0}, {.opt_couleur_trait = hors});
       },
       " UTL_04_Ecrire_Texte_SVG : couleur incorrecte abc  \n", 0},
      {"path fill",
       [&] {
         utl_04_creer_chemin_svg({{0, 0}, {1, 1}}, {.opt_couleur_remplissage = hors});
       },
       " UTL_04_Creer_Chemin_SVG : couleur incorrecte\n", 0},
      {"arrow head",
       [&] {
         utl_04_ecrire_fleche_svg({0, 0}, hors, utl_04_noir, 0);
       },
       " UTL_04_Creer_Chemin_SVG : couleur incorrecte\n", 0},
      {"series",
       [&] {
         utl_04_creer_serie_svg({{0, 1}}, {.opt_mat_couleur_trait = std::vector<utl_04_couleur>{hors}});
       },
       " UTL_04_Creer_Chemin_SVG : couleur incorrecte\n", 0},
      {"circle",
       [&] {
         // The circle writes its first record before it checks the fill colour, so that record is
         // already in the stream when the run stops.
         utl_04_creer_cercle_svg({0, 0}, 1, {.opt_couleur_remplissage = hors});
       },
       " UTL_04_Creer_Cercle_SVG : couleur incorrecte\n", 1},
  };
  for (const auto& c : table) {
    svg.str("");
    console.str("");
    fenetre_800_400();
    EXPECT_EQ(statut_arret(c.action), 1) << c.nom;
    EXPECT_EQ(console.str(), c.console) << c.nom;
    EXPECT_EQ(lignes().size(), c.lignes_svg) << c.nom;
  }
}

TEST_F(dessin_test, inconsistent_series_stop_the_run) {
  fenetre_800_400();
  const std::vector<std::string> trente_et_un(31, "C");
  // In order: a row shorter than the first, one name for two series, one colour for two series,
  // then 31 series with 31 names, where the counts agree but the number itself is too large.
  const std::function<void()> table[] = {
      [] {
        utl_04_creer_serie_svg({{0, 1, 2}, {1, 2}});
      },
      [] {
        utl_04_creer_serie_svg({{0, 1, 2}}, {.opt_tab_noms_legende = std::vector<std::string>{"A"}});
      },
      [] {
        utl_04_creer_serie_svg({{0, 1, 2}},
                               {.opt_mat_couleur_trait = std::vector<utl_04_couleur>{utl_04_rouge}});
      },
      [&] {
        utl_04_creer_serie_svg({std::vector<double>(32, 1.0)}, {.opt_tab_noms_legende = trente_et_un});
      },
  };
  for (const auto& action : table) {
    console.str("");
    EXPECT_EQ(statut_arret(action), 1);
    EXPECT_EQ(console.str(), " UTL_04_Creer_Serie_SVG : tableau incorrect\n");
  }
  // The table is checked before any drawing, so none of the refused calls leaves a partial path
  // behind.
  EXPECT_EQ(svg.str(), "");
}

TEST_F(dessin_test, a_drawing_of_every_element_is_well_formed) {
  // The labels contain characters that XML reserves, and the flags bring grid, axes and legend
  // into the same document, so escaping is tested in the elements the header writes too.
  utl_04_initialise_svg({600, 300}, {-2, 4}, {-1, 2},
                        {.opt_dx_grille = 0.5,
                         .opt_dy_grille = 0.25,
                         .opt_afficher_grille = true,
                         .opt_afficher_legende = true,
                         .opt_afficher_axex = true,
                         .opt_afficher_axey = true,
                         .opt_fmt_valeurs_x = "(G10.3)",
                         .opt_label_axe_x = "y<z",
                         .opt_label_axe_y = "\"q\""});
  utl_04_entete_svg(utl_04_svg_couleur_fond);
  utl_04_afficher_axex_svg(
      {.opt_label = "a&b", .opt_taille_police = "50%", .opt_epaisseur_police = "bold"});
  utl_04_creer_ligne_svg({0, 0}, {1, 1}, {.opt_couleur = utl_04_violet_cliar});
  utl_04_ecrire_texte_svg("B\xE9ton C30/37 'x' <y> \xB0\x85", {1, 1}, {0.1, 0.1},
                          {.opt_angle_degree = 45});
  utl_04_creer_chemin_svg(
      {{0, 0}, {1, 0}, {1, 1}},
      {.opt_couleur_remplissage = utl_04_gris_0_25, .opt_pointille = 4, .opt_opacite_remplissage = 0.5});
  utl_04_creer_cercle_svg({1, 1}, 0.1, {.opt_transparent = true});
  utl_04_creer_rectangle_svg({-1, 1}, 0.5, 0.5, {.opt_opacite_remplissage = 0.2});
  utl_04_creer_triangle_svg({0, 0}, {1, 0}, {0, 1});
  utl_04_creer_contour_rectangle_svg({0, 0}, {1, 0}, {1, 1}, {0, 1});
  utl_04_ecrire_fleche_svg({2, 1}, utl_04_rouge, utl_04_rouge, 30, {.opt_queue = 1});
  utl_04_ecrire_arc_svg({2, 0}, 45,
                        {.opt_grossissement = 0.5, .opt_fleche_1 = true, .opt_fleche_2 = true});
  // The start and end calls must be paired and nested, the group inside the definitions, or the
  // tags would cross and the document would not be well formed.
  utl_04_liste_definitions_debut();
  utl_04_encapsuler_figure_debut("motif");
  utl_04_creer_cercle_svg({0, 0}, 0.05);
  utl_04_encapsuler_figure_fin();
  utl_04_liste_definitions_fin();
  utl_04_ecrire_groupe("motif", 1, 1);
  // The names carry an accented byte and angle brackets, which reach the document only when the
  // legend is written by the final call.
  utl_04_creer_serie_svg(
      {{0, 0, 1}, {1, 1, 0}, {2, 0.5, 0.5}},
      {.opt_tab_noms_legende = std::vector<std::string>{"Courbe \xE9", "<2>"},
       .opt_mat_couleur_trait = std::vector<utl_04_couleur>{utl_04_orange, utl_04_lavande}});
  utl_04_finaliser_svg();
  EXPECT_TRUE(outil_xml::bien_forme(svg.str(), "tout"));
}

}  // namespace
