// Whole runs of the interaction-diagram command and of the diagram of a verification.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "report/outil_png.h"
#include "report/outil_xml.h"
#include "support/capacite_exacte.h"
#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/polygone.h"
#include "support/poutre_test.h"

namespace {

namespace fs = std::filesystem;

// The beam S1, 0.25 x 0.50 with three bars of 16 mm, and its load set L1 of two ultimate
// efforts, already weighted.
std::string pont(const std::string& commandes) {
  return poutre_s1(
             "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
             "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n") +
         "SOLL L1 SECT S1 TITR 'Flexion' REPE BRUT\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'A' N 0.5 MY 0.1 FIN_EFFO\n"
         "  EFFO G TITR 'B' MY 0.05 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n" +
         commandes + "FIN_CALC\n";
}

const std::string dessin_inte = "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg";

// The words of the line of `lignes` that begins, after blanks, with `debut`.
std::vector<std::string> mots_ligne(const std::vector<std::string>& lignes, const std::string& debut) {
  for (const std::string& l : lignes) {
    std::istringstream s(l);
    std::vector<std::string> mots;
    for (std::string m; s >> m;) mots.push_back(m);
    if (!mots.empty() && mots[0] == debut) return mots;
  }
  return {};
}

using vok_interactions = execution_vok;

TEST_F(vok_interactions, a_diagram_of_the_beam_from_end_to_end) {
  const resultat_vok r = lancer_donnees(pont("INTE D1 SECT S1 FIN_INTE\n"), "pont.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string txt = lire("pont.txt");
  EXPECT_NE(txt.find("1.1. S1:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-Mz=0.0000"), std::string::npos);
  EXPECT_EQ(contenu_dossier("Svg_pont"), std::vector<std::string>{dessin_inte});
  EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_pont" / dessin_inte))
      << "xmllint is needed (libxml2-utils)";
  EXPECT_NE(lire("pont.html").find("<object data = 'Svg_pont/" + dessin_inte + "'"), std::string::npos);
  EXPECT_EQ(lignes("pont.err").back(), " Execution de Vok terminee");
}

// The curve is drawn in the first colour of the palette, pure blue, inside the 800 x 400
// window, and its legend entry below the window in the same blue.
TEST_F(vok_interactions, the_diagram_shows_its_closed_curve_and_legend_in_chromium) {
  const resultat_vok r = lancer_donnees(pont("INTE D1 SECT S1 FIN_INTE\n"), "pont.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const fs::path dessin = dossier / "Svg_pont" / dessin_inte;
  const fs::path image = dossier / "diagramme.png";
  const int statut =
      outil_xml::chromium(dossier, dessin, {"--window-size=1000,700", "--screenshot=" + image.string()},
                          dossier / "chromium.log");
  ASSERT_NE(statut, -1) << "chromium is missing (Debian package chromium)";
  const outil_png::image png = outil_png::lire(image);
  ASSERT_EQ(png.largeur, 1000) << lire("chromium.log");
  std::size_t courbe = 0, legende = 0;
  int x_min = png.largeur, x_max = 0, y_min = png.hauteur, y_max = 0;
  for (int y = 0; y < png.hauteur; ++y)
    for (int x = 0; x < png.largeur; ++x) {
      const auto& p = png.pixels[static_cast<std::size_t>(y * png.largeur + x)];
      if (!(p[2] > 200 && p[0] < 60 && p[1] < 60)) continue;
      if (y < 400) {
        ++courbe;
        x_min = std::min(x_min, x);
        x_max = std::max(x_max, x);
        y_min = std::min(y_min, y);
        y_max = std::max(y_max, y);
      } else if (y > 405) {
        ++legende;
      }
    }
  EXPECT_GT(courbe, 500u);
  // The curve spans most of the window in both directions (its margin is a tenth).
  EXPECT_GT(x_max - x_min, 500);
  EXPECT_GT(y_max - y_min, 250);
  EXPECT_GT(legende, 20u);
}

TEST_F(vok_interactions, a_verification_draws_its_diagram_with_the_efforts) {
  const resultat_vok r = lancer_donnees(pont("JUST S1 INTE SOLL L1 FIN_JUST\n"), "pont.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string nom = "S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg";
  EXPECT_EQ(contenu_dossier("Svg_pont"), std::vector<std::string>{nom});
  const std::string dessin = lire(fs::path("Svg_pont") / nom);
  EXPECT_NE(dessin.find("> E1</text>"), std::string::npos);
  EXPECT_NE(dessin.find("> E2</text>"), std::string::npos);
  EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_pont" / nom));
  const std::vector<std::string> note = lignes("pont.txt");
  EXPECT_EQ(mots_ligne(note, "E1"),
            (std::vector<std::string>{"E1", "0.10000", "0.50000", "0.0000", "0.0000", "0.50990",
                                      mots_ligne(note, "E1").at(6), mots_ligne(note, "E1").at(7)}));
  // In the gross frame: no warning.
  EXPECT_EQ(lire("pont.txt").find("atypique"), std::string::npos);
  EXPECT_NE(lire("pont.html").find("Svg_pont/" + nom), std::string::npos);
}

// The value of the attribute `nom` (written nom='value') of the element that starts at `p`.
double attribut_svg(const std::string& svg, std::size_t p, const std::string& nom) {
  return std::stod(svg.substr(svg.find(nom + "='", p) + nom.size() + 2));
}

// A failing load far outside the diagram, on each side, and one inside it: the chart's
// ranges take in every effort, so that each marker (its two red strokes) lies inside the
// drawing's width and height. Before, the chart was sized on the diagram alone and a
// failing column load drew its marker beyond the drawing's right edge.
TEST_F(vok_interactions, every_effort_marker_lies_inside_the_drawing) {
  const std::string donnees =
      poutre_s1(
          "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
          "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n") +
      "SOLL L1 SECT S1 TITR 'Colonne' REPE BRUT\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'DEDANS' N 0.5 MY 0.1 FIN_EFFO\n"
      "  EFFO G TITR 'LOIN' N 9.0 MY 2.0 FIN_EFFO\n"
      "  EFFO G TITR 'TIRE' N -4.0 MY -1.5 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST S1 INTE SOLL L1 FIN_JUST\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "colonne.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("==> Non Equilibre sous :LOIN"), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("==> Non Equilibre sous :TIRE"), std::string::npos) << r.sortie;
  const std::string dessin =
      lire(fs::path("Svg_colonne") / "S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg");
  const std::size_t debut = dessin.find("<svg ");
  ASSERT_NE(debut, std::string::npos);
  const double largeur = attribut_svg(dessin, debut, "width"),
               hauteur = attribut_svg(dessin, debut, "height");
  int traits = 0;
  for (std::size_t p = dessin.find("<line"); p != std::string::npos; p = dessin.find("<line", p + 1)) {
    const std::size_t fin = dessin.find('>', p);
    if (dessin.substr(p, fin - p).find("rgb(255,  0,  0)") == std::string::npos) continue;
    ++traits;
    for (const char* x : {"x1", "x2"}) {
      EXPECT_GE(attribut_svg(dessin, p, x), 0.0) << dessin.substr(p, fin - p);
      EXPECT_LE(attribut_svg(dessin, p, x), largeur) << dessin.substr(p, fin - p);
    }
    for (const char* y : {"y1", "y2"}) {
      EXPECT_GE(attribut_svg(dessin, p, y), 0.0) << dessin.substr(p, fin - p);
      EXPECT_LE(attribut_svg(dessin, p, y), hauteur) << dessin.substr(p, fin - p);
    }
  }
  EXPECT_EQ(traits, 6);  // two strokes for each of the three efforts
}

// A prestressed beam 0.4 x 0.8 with one 150 mm2 strand tensioned to 1100 MPa at y = 0.1,
// z = 0.15, its load set in the geometric frame (origin 0, 0). The first prestress
// combination takes P at its factor 1.1, so the strand carries 150e-6 x 1210 = 0.1815 MN:
// its isostatic prestress is N = 0.1815 MN, My = 0.1815 x 0.15 MN.m and, a compression at
// positive y giving a negative Mz (Mz is minus the moment of the stresses about z, as the
// kernel's efforts are), Mz = -0.1815 x 0.1 MN.m.
std::string poutre_precontrainte_interactions(const std::string& options, const std::string& fixe) {
  return poutre_precontrainte_chargee(
             options,
             "   PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.1 Z 0.15 FIN_POIN FIN_PREC\n") +
         "JUST P INTE " + fixe +
         " SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

struct cas_iso {
  std::string options;  ///< run options: weighted laws by default, or return to state zero
  std::string fixe;
  std::string colonne_x, colonne_y;  ///< headers of the prestress columns
  double x, y;                       ///< the isostatic point, MN or MN.m
  std::string dernier, absent;       ///< the last effort marked, and the first not marked
};

// In each diagram, four efforts carry the prestress at its factor 1.1 (N = 0.11 MN) and four
// at 0.9 (N = 0.09 MN), in the order E1, E2 at 1.1, E3, E4 at 0.9, and again: a chart at the
// fixed N of 0.11 MN marks E1, E2, E5 and E6 alone.
TEST_F(vok_interactions, the_isostatic_prestress_point_of_the_tendons) {
  const cas_iso cas[] = {
      {"", "FIXE MY 0", "Mz(P", "N(P", -0.1815 * 0.1, 0.1815, "E8", "E9"},
      {"", "FIXE N 0.11", "My(P", "Mz(P", 0.1815 * 0.15, -0.1815 * 0.1, "E6", "E7"},
      {"OPTI RETO IDEN\n", "FIXE MY 0", "Mz(P", "N(P", -0.1815 * 0.1, 0.1815, "E8", "E9"},
  };
  for (const cas_iso& c : cas) {
    const resultat_vok r = lancer_donnees(poutre_precontrainte_interactions(c.options, c.fixe));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    const std::vector<std::string> entete = mots_ligne(note, "Label");
    ASSERT_GE(entete.size(), 5u) << c.fixe;
    EXPECT_EQ(entete[3], c.colonne_x);
    EXPECT_EQ(entete[5], c.colonne_y);
    const std::vector<std::string> e1 = mots_ligne(note, "E1");
    ASSERT_GE(e1.size(), 8u) << c.fixe;
    EXPECT_NEAR(std::stod(e1[3]), c.x, 1e-5 * 0.1815) << c.fixe;
    EXPECT_NEAR(std::stod(e1[4]), c.y, 1e-5 * 0.1815) << c.fixe;
    EXPECT_NE(lire("calc.txt")
                  .find("Attention : Les efforts du diagramme sont donnes - precontrainte "
                        "isostatique incluse."),
              std::string::npos);
    // Four prestress combinations (G and P each at two factors), each with the two weighted
    // variable ones: eight efforts per diagram, one diagram per prestress combination.
    EXPECT_FALSE(mots_ligne(note, c.dernier).empty()) << c.fixe;
    EXPECT_TRUE(mots_ligne(note, c.absent).empty()) << c.fixe;
    EXPECT_EQ(contenu_dossier("Svg_calc").size(), 4u) << c.fixe;
  }
}

// The beam and slab of examples/phases.vok, whose phase 2 tensions the slab's 150 mm2
// strand at (0, 0.9) to 1000 MPa, its load set in the geometric frame: the diagram of the
// one state of the last phase marks its cumulated efforts (N 0.15 + 0.15 MN; My 0.01 +
// 0.01 MN.m of G plus the isostatic prestress of the strands, 0.15 MN at z = 0.15 and 0.9
// m: 0.1775 MN.m) plus each of the two weighted Q (My 0.005 and 0 MN.m), with the isostatic
// point of that strand, N = 0.15 MN and My = 0.15 x 0.9 MN.m.
TEST_F(vok_interactions, the_last_phase_of_a_phased_load_set_draws_its_diagram) {
  std::string exemple = lire_fichier(dossier_source() / "examples" / "phases.vok");
  const std::string just = "JUST POUTRE_DALLE SOLL";
  ASSERT_NE(exemple.find(just), std::string::npos);
  exemple.replace(exemple.find(just), just.size(), "JUST POUTRE_DALLE INTE SOLL");
  for (const std::string options : {"", "OPTI RETO INST\n"}) {
    const resultat_vok r = lancer_donnees("VOK\n" + options + exemple.substr(exemple.find('\n') + 1));
    ASSERT_EQ(r.statut, 0) << options << r.sortie;
    const std::vector<std::string> dessins = contenu_dossier("Svg_calc");
    EXPECT_EQ(std::count(dessins.begin(), dessins.end(),
                         "POUTRE_DALLE_Diagramme_N_My_EXPLOITATION_SERVICE_ELS_CAR_MZ_0_1.svg"),
              1)
        << options;
    const std::vector<std::string> note = lignes("calc.txt");
    EXPECT_EQ(mots_ligne(note, "E1").size(), 8u) << options;
    const std::vector<std::string> e1 = mots_ligne(note, "E1"), e2 = mots_ligne(note, "E2");
    ASSERT_EQ(e2.size(), 8u) << options;
    EXPECT_TRUE(mots_ligne(note, "E3").empty()) << options;
    EXPECT_EQ(std::vector<std::string>(e1.begin() + 1, e1.begin() + 5),
              (std::vector<std::string>{"0.18250", "0.30000", "0.13500", "0.15000"}))
        << options;
    EXPECT_EQ(std::vector<std::string>(e2.begin() + 1, e2.begin() + 5),
              (std::vector<std::string>{"0.17750", "0.30000", "0.13500", "0.15000"}))
        << options;
    EXPECT_NE(lire("calc.txt").find("precontrainte isostatique incluse"), std::string::npos);
  }
}

// The capacities of a reinforced section under a uniform strain, in closed form: a bar
// takes no room from the concrete and yields at fyd = 500 / 1.15 on its plateau; the
// concrete carries fcd = 30 / 1.5 = 20 MPa from 2 per mil and nothing in tension. Full
// tension: -As fyd. Full compression: fcd b h, plus As fyd for confined bars (unconfined
// ones carry no compression).
TEST_F(vok_interactions, no_row_of_a_diagram_lies_beyond_the_capacities_of_the_section) {
  constexpr double pi = 3.14159265358979, fyd = 500.0 / 1.15, fcd = 20.0;
  struct cas {
    const char* nom;
    std::string acier, section, fixe;
    double n_min, n_max;  ///< MN
  };
  // 0.30 x 0.60 with 2 + 2 HA12 (As = 4.524 cm2), and a 0.40 x 0.40 column with 4 HA20
  // (As = 12.566 cm2) of confined steel, in both planes.
  const double as_poutre = 4 * pi * 0.006 * 0.006, as_poteau = 4 * pi * 0.01 * 0.01;
  const std::string poutre =
      "  POIN NUME 1 Y -0.15 Z -0.3 NUME 2 Y 0.15 Z -0.3 NUME 3 Y 0.15 Z 0.3 NUME 4 Y -0.15 Z 0.3 FIN_POIN\n"
      "  FERR I TITR 'Bas' MATE HA DIAM 12 POIN NUME 11 Y -0.1 Z -0.25 NUME 12 Y 0.1 Z -0.25 FIN_POIN\n"
      "  FIN_FERR\n"
      "  FERR S TITR 'Haut' MATE HA DIAM 12 POIN NUME 21 Y -0.1 Z 0.25 NUME 22 Y 0.1 Z 0.25 FIN_POIN\n"
      "  FIN_FERR\n";
  const std::string poteau =
      "  POIN NUME 1 Y -0.2 Z -0.2 NUME 2 Y 0.2 Z -0.2 NUME 3 Y 0.2 Z 0.2 NUME 4 Y -0.2 Z 0.2 FIN_POIN\n"
      "  FERR F TITR 'Angles' MATE HA DIAM 20\n"
      "   POIN NUME 11 Y -0.15 Z -0.15 NUME 12 Y 0.15 Z -0.15 NUME 13 Y 0.15 Z 0.15\n"
      "        NUME 14 Y -0.15 Z 0.15 FIN_POIN\n"
      "  FIN_FERR\n";
  const cas cases[] = {
      {"beam", "", poutre, "FIXE MZ 0.", -as_poutre * fyd, fcd * 0.3 * 0.6},
      {"column N/My", " CONF OUI", poteau, "FIXE MZ 0.", -as_poteau * fyd, fcd * 0.16 + as_poteau * fyd},
      {"column N/Mz", " CONF OUI", poteau, "FIXE MY 0.", -as_poteau * fyd, fcd * 0.16 + as_poteau * fyd},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(
        "VOK\nMATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
        "MATE ACIE HA TITR 'B500' FYK 500" +
        c.acier +
        " FIN_MATE\n"
        "SECT S TITR 'Section'\n CONT B TITR 'Beton' MATE C30\n" +
        c.section +
        " FIN_CONT\nFIN_SECT\n"
        "INTE D SECT S " +
        c.fixe + " ETAT ELU DURA SITU EXPL SERV FIN_INTE\nFIN_CALC\n");
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::array<double, 2>> rows = lignes_tableau(lignes("calc.txt"));
    ASSERT_GE(rows.size(), 50u);
    // N is the second column; the note gives five significant digits.
    double n_min = rows[0][1], n_max = rows[0][1];
    for (const auto& [m, n] : rows) {
      EXPECT_GE(n, c.n_min - 5e-6) << "M " << m;
      EXPECT_LE(n, c.n_max + 5e-5) << "M " << m;
      n_min = std::min(n_min, n);
      n_max = std::max(n_max, n);
    }
    // Both ends are found, to the search's tolerance of a thousandth of the domain.
    const double tolerance = 0.002 * (c.n_max - c.n_min);
    EXPECT_LT(n_min, c.n_min + tolerance);
    EXPECT_GT(n_max, c.n_max - tolerance);
  }
}

// ---- Near the extreme forces -------------------------------------------------------

// A diagram at a fixed N near a section's extreme tension: the domain in the plane
// (My, Mz) is a fraction of a kN.m across, away from the origin and a few per cent off
// convex. Its table goes once around its centre, a simple polygon, every fourth row on the
// exact boundary along its ray from that centre within 0.5 %, or within the residual that
// the equilibrium accepts (1e-5 of |(N, My, Mz)|, with the boundary's shift when that
// residual lies along N) where that is more, plus the rounding of the table's five digits.
void attendre_tour_sur_frontiere(const std::vector<std::array<double, 2>>& rows,
                                 const oracle_section& oracle, double n) {
  ASSERT_EQ(rows.size(), 100u);
  const std::array<double, 2> centre = centre_polygone(rows);
  EXPECT_EQ(enroulement(rows, centre), 1);
  EXPECT_TRUE(polygone_simple(rows));
  for (std::size_t k = 0; k < rows.size(); k += 4) {
    const auto& [my, mz] = rows[k];
    const double dy = my - centre[0], dz = mz - centre[1];
    const auto m = oracle.moment_resistant(n, std::atan2(dz, dy), centre);
    ASSERT_TRUE(m.has_value()) << "centre (" << centre[0] << ", " << centre[1] << ") outside";
    const double arrondi = 5e-5 * (std::abs(my) + std::abs(mz));
    const double residu = 1e-5 * std::hypot(n, my, mz);
    if (std::abs(std::hypot(dy, dz) - *m) <= std::max(0.005 * *m, residu) + arrondi) continue;
    // The residual may lie along N too, where the boundary moves fast with N.
    double deplacement = 0.0;
    for (const double dn : {-residu, residu})
      if (const auto md = oracle.moment_resistant(n + dn, std::atan2(dz, dy), centre))
        deplacement = std::max(deplacement, std::abs(*md - *m));
    EXPECT_NEAR(std::hypot(dy, dz), *m, std::max(0.005 * *m, residu + deplacement) + arrondi)
        << "row (" << my << ", " << mz << ")";
  }
}

double aire(double diametre_mm) { return 3.14159265358979 * diametre_mm * diametre_mm / 4e6; }

struct cas_extreme {
  std::string nom;
  std::string section;  ///< the data file up to its section, materials included
  std::string fixe;     ///< the fixed N as written
  double n;             ///< that N
  points_plan contour;
  std::vector<oracle_barre> barres;
  bool confine;  ///< bars that carry compression
};

// The beam of examples/interaction.vok (0.30 x 0.50, C30, three bars of 16 mm at z = -0.19
// and two of 12 mm at z = 0.19, which carry no compression; its bars carry 0.360601 MN in
// tension) at 0.996, 0.999 and 0.9995 of that force; the rectangle 1.00 x 0.80 of C30 with
// three bars of 20 mm at its bottom and one of 10 mm at a top corner at 0.998 of its
// tension (the last two were declared empty, the others wound several times around the
// domain with rows deep inside it); a T whose centre of gravity is the origin (web 0.30 x
// 0.60 under a flange 1.20 x 0.30) with two bars of 25 mm in its web and two of 12 mm
// placed off its axis in the flange, at 0.99 of its tension. There every bar sits at the kink
// of its law and the tangent is singular: the probes rest on the energy descent.
TEST_F(vok_interactions, diagrams_near_the_extreme_tension_go_once_around_the_exact_domain) {
  const std::string exemple = [] {
    const std::string t = lire_fichier(dossier_source() / "examples" / "interaction.vok");
    return t.substr(0, t.find("$ Diagramme My / Mz"));
  }();
  const std::vector<oracle_barre> barres_exemple{{-0.09, -0.19, aire(16)},
                                                 {0.0, -0.19, aire(16)},
                                                 {0.09, -0.19, aire(16)},
                                                 {-0.09, 0.19, aire(12)},
                                                 {0.09, 0.19, aire(12)}};
  const points_plan rectangle_exemple{{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  const std::string materiaux =
      "VOK\nMATE BETO C30 TITR 'C30' FCK 30. PREC NON FIN_MATE\n"
      "MATE ACIE HA TITR 'B500' FYK 500. TYPE T_B CONF OUI FIN_MATE\n";
  const std::string rectangle =
      materiaux +
      "SECT POUTRE TITR 'Rectangle'\n CONT B TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.5 Z -0.4 NUME 2 Y 0.5 Z -0.4 NUME 3 Y 0.5 Z 0.4 NUME 4 Y -0.5 Z 0.4 FIN_POIN\n"
      "  FERR F1 TITR 'Bas' MATE HA DIAM 20.\n"
      "   POIN NUME 11 Y -0.4 Z -0.35 NUME 12 Y -0.2 Z -0.35 NUME 13 Y 0.0 Z -0.35 FIN_POIN FIN_FERR\n"
      "  FERR F2 TITR 'Haut' MATE HA DIAM 10. POIN NUME 21 Y -0.4 Z 0.35 FIN_POIN FIN_FERR\n"
      " FIN_CONT\nFIN_SECT\n";
  const std::string te =
      materiaux +
      "SECT POUTRE TITR 'T'\n CONT B TITR 'Beton' MATE C30\n"
      "  POIN NUME 1 Y -0.15 Z -0.6 NUME 2 Y 0.15 Z -0.6 NUME 3 Y 0.15 Z 0.0 NUME 4 Y 0.6 Z 0.0\n"
      "       NUME 5 Y 0.6 Z 0.3 NUME 6 Y -0.6 Z 0.3 NUME 7 Y -0.6 Z 0.0 NUME 8 Y -0.15 Z 0.0 FIN_POIN\n"
      "  FERR F1 TITR 'Ame' MATE HA DIAM 25. POIN NUME 11 Y -0.1 Z -0.55 NUME 12 Y 0.1 Z -0.55 FIN_POIN\n"
      "  FIN_FERR\n"
      "  FERR F2 TITR 'Table' MATE HA DIAM 12. POIN NUME 21 Y -0.5 Z 0.25 NUME 22 Y 0.3 Z 0.25 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\nFIN_SECT\n";
  const points_plan contour_te{{-0.15, -0.6}, {0.15, -0.6}, {0.15, 0.0}, {0.6, 0.0},
                               {0.6, 0.3},    {-0.6, 0.3},  {-0.6, 0.0}, {-0.15, 0.0}};
  const std::vector<oracle_barre> barres_te{
      {-0.1, -0.55, aire(25)}, {0.1, -0.55, aire(25)}, {-0.5, 0.25, aire(12)}, {0.3, 0.25, aire(12)}};
  // The T's tension by hand: (2 x 490.87 + 2 x 113.10) mm2 x 434.78 MPa.
  const double n_te = -0.99 * 1207.94e-6 * (500.0 / 1.15);
  const std::vector<cas_extreme> cases{
      {"beam at 0.996", exemple, "-0.3591586", -0.3591586, rectangle_exemple, barres_exemple, false},
      {"beam at 0.999", exemple, "-0.3602396", -0.3602396, rectangle_exemple, barres_exemple, false},
      {"beam at 0.9995", exemple, "-0.3604205", -0.3604205, rectangle_exemple, barres_exemple, false},
      {"rectangle at 0.998",
       rectangle,
       "-4.430328596486D-01",
       -4.430328596486e-01,
       {{-0.5, -0.4}, {0.5, -0.4}, {0.5, 0.4}, {-0.5, 0.4}},
       {{-0.4, -0.35, aire(20)},
        {-0.2, -0.35, aire(20)},
        {0.0, -0.35, aire(20)},
        {-0.4, 0.35, aire(10)}},
       true},
      {"T at 0.99", te, coordonnee_double(n_te), n_te, contour_te, barres_te, true},
  };
  for (const cas_extreme& c : cases) {
    SCOPED_TRACE(c.nom);
    oracle_acier acier;
    acier.compression = c.confine;
    const oracle_section oracle(c.contour, c.barres, oracle_beton::ec2(30.0), acier);
    // N in single precision when written without a "D" exponent.
    const double n =
        c.fixe.find('D') == std::string::npos ? static_cast<double>(static_cast<float>(c.n)) : c.n;
    const resultat_vok r =
        lancer_donnees(c.section + "INTE D SECT POUTRE FIXE N " + c.fixe + " FIN_INTE\nFIN_CALC\n");
    ASSERT_EQ(r.statut, 0) << r.sortie;
    attendre_tour_sur_frontiere(lignes_tableau(lignes("calc.txt")), oracle, n);
  }
}

// ---- A verification's diagram about an origin away from the centre of gravity ----------

// The column of 0.40 x 0.40 m, C30, with 4 HA20 of confined B500B at +-0.15 m from its
// centre, placed with its centre at (yc, zc) m; its load set in the geometric frame.
std::string colonne_decalee(double yc, double zc, const std::string& effort, const std::string& inte) {
  const auto point = [&](int numero, double y, double z) {
    return " NUME " + std::to_string(numero) + " Y " + coordonnee_double(yc + y) + " Z " +
           coordonnee_double(zc + z);
  };
  return "VOK\nMATE BETO C30 TITR 'C30/37' FCK 30. PREC NON FIN_MATE\n"
         "MATE ACIE B500 TITR 'B500B confine' FYK 500. TYPE T_B CONF OUI FIN_MATE\n"
         "SECT S TITR 'Colonne'\n CONT BETON TITR 'Beton' MATE C30\n  POIN" +
         point(1, -0.2, -0.2) + point(2, 0.2, -0.2) + point(3, 0.2, 0.2) + point(4, -0.2, 0.2) +
         " FIN_POIN\n  FERR ACI TITR '4 HA 20' MATE B500 DIAM 20.\n   POIN" + point(11, -0.15, -0.15) +
         point(12, 0.15, -0.15) + point(13, 0.15, 0.15) + point(14, -0.15, 0.15) +
         " FIN_POIN\n  FIN_FERR\n FIN_CONT\nFIN_SECT\n"
         "SOLL L SECT S TITR 'Geometrique' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO GQ TITR 'E' " +
         effort + " FIN_EFFO\n FIN_ETAT\nFIN_SOLL\nJUST S INTE " + inte + " SOLL L FIN_JUST\nFIN_CALC\n";
}

// A T beam whose coordinates start at its soffit: web 0.30 wide from z = 0 to 0.60 under a
// flange 1.20 wide from 0.60 to 0.90, two HA25 at z = 0.05 and two HA12 at z = 0.85.
const std::string te_sous_face =
    "VOK\nMATE BETO C30 TITR 'C30/37' FCK 30. PREC NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'B500B confine' FYK 500. TYPE T_B CONF OUI FIN_MATE\n"
    "SECT S TITR 'T depuis sa sous-face'\n CONT BETON TITR 'Beton' MATE C30\n"
    "  POIN NUME 1 Y -0.15 Z 0.0 NUME 2 Y 0.15 Z 0.0 NUME 3 Y 0.15 Z 0.6 NUME 4 Y 0.6 Z 0.6\n"
    "       NUME 5 Y 0.6 Z 0.9 NUME 6 Y -0.6 Z 0.9 NUME 7 Y -0.6 Z 0.6 NUME 8 Y -0.15 Z 0.6 FIN_POIN\n"
    "  FERR F1 TITR 'Ame' MATE B500 DIAM 25. POIN NUME 11 Y -0.1 Z 0.05D0 NUME 12 Y 0.1 Z 0.05D0\n"
    "  FIN_POIN FIN_FERR\n"
    "  FERR F2 TITR 'Table' MATE B500 DIAM 12. POIN NUME 21 Y -0.5 Z 0.85D0 NUME 22 Y 0.5 Z 0.85D0\n"
    "  FIN_POIN FIN_FERR\n"
    " FIN_CONT\nFIN_SECT\n"
    "SOLL L SECT S TITR 'Geometrique' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n"
    "  EFFO GQ TITR 'E' N 3.6 MY 2.16 FIN_EFFO\n FIN_ETAT\nFIN_SOLL\n"
    "JUST S INTE SOLL L FIN_JUST\nFIN_CALC\n";

struct cas_decale {
  std::string nom;
  std::string donnees;
  double m_effort, n_effort;  ///< the load in the plane: moment (MN.m) and N (MN)
  double n_min, n_max;        ///< the exact extreme forces, MN
  double m_n_min, m_n_max;    ///< the moments at those ends about the origin, MN.m
  points_plan contour;        ///< for the exact boundary, in the table's frame
  std::vector<oracle_barre> barres;
  bool plan_mz;              ///< the plane (Mz, N) rather than (My, N)
  bool sans_effort = false;  ///< the INTE command: no load and no marker
};

// A case shows by its name in the tests' names.
void PrintTo(const cas_decale& c, std::ostream* os) { *os << c.nom; }

constexpr double pi_decale = 3.14159265358979;

// The column's cases: its centre at (yc, zc), the load of 3.6 MN acting there.
cas_decale cas_colonne(const std::string& nom, double yc, double zc) {
  const double as = 4 * pi_decale * 0.01 * 0.01, fyd = 500.0 / 1.15;
  const double n_min = -as * fyd, n_max = 0.16 * 20.0 + as * fyd;
  std::vector<oracle_barre> barres;
  for (const double y : {-0.15, 0.15})
    for (const double z : {-0.15, 0.15}) barres.push_back({yc + y, zc + z, pi_decale * 0.01 * 0.01});
  const points_plan contour{
      {yc - 0.2, zc - 0.2}, {yc + 0.2, zc - 0.2}, {yc + 0.2, zc + 0.2}, {yc - 0.2, zc + 0.2}};
  // In the plane (Mz, N) when the centre is off along y: a compression at positive y gives
  // a negative Mz.
  if (yc != 0.0)
    return {
        nom,         colonne_decalee(yc, zc, "N 3.6 MZ " + coordonnee_double(-3.6 * yc), "FIXE MY 0."),
        -3.6 * yc,   3.6,
        n_min,       n_max,
        -n_min * yc, -n_max * yc,
        contour,     barres,
        true};
  return {nom,        colonne_decalee(yc, zc, "N 3.6 MY " + coordonnee_double(3.6 * zc), ""),
          3.6 * zc,   3.6,
          n_min,      n_max,
          n_min * zc, n_max * zc,
          contour,    barres,
          false};
}

// Runs a case and checks its diagram (the test body below).
class vok_interactions_decalees : public execution_vok,
                                  public ::testing::WithParamInterface<cas_decale> {
 protected:
  void attendre_diagramme_entier(const cas_decale& c) const;
};

void vok_interactions_decalees::attendre_diagramme_entier(const cas_decale& c) const {
  constexpr double pi = pi_decale;
  SCOPED_TRACE(c.nom);
  const resultat_vok r = lancer_donnees(c.donnees);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  if (!c.sans_effort) {
    EXPECT_NE(r.sortie.find("==> Equilibre sous :E"), std::string::npos) << r.sortie;
  }
  const std::vector<std::string> note = lignes("calc.txt");
  const points_plan rows = lignes_tableau(note);
  ASSERT_EQ(rows.size(), 100u);
  // Rows are (M, N); the ends by N.
  const auto [bas, haut] = std::minmax_element(rows.begin(), rows.end(),
                                               [](const auto& a, const auto& b) { return a[1] < b[1]; });
  EXPECT_NEAR((*bas)[1], c.n_min, 0.005 * std::abs(c.n_min));
  EXPECT_NEAR((*haut)[1], c.n_max, 0.005 * std::abs(c.n_max));
  double m_bas = rows[0][0], m_haut = rows[0][0];
  for (const auto& row : rows) {
    m_bas = std::min(m_bas, row[0]);
    m_haut = std::max(m_haut, row[0]);
  }
  const double largeur_m = m_haut - m_bas, hauteur_n = c.n_max - c.n_min;
  EXPECT_NEAR((*bas)[0], c.m_n_min, 0.005 * largeur_m);
  EXPECT_NEAR((*haut)[0], c.m_n_max, 0.005 * largeur_m);

  // Each row on the exact boundary, within 0.5 % of the domain's extent in M and in N.
  // The exact boundary: at 40 levels of N, the ultimate moments on either side of the
  // chord between the two ends (inside the domain, which is convex), with the ends.
  const oracle_section oracle(c.contour, c.barres, oracle_beton::ec2(30.0), oracle_acier{});
  const double theta = c.plan_mz ? pi / 2.0 : 0.0;
  points_plan droite{{c.m_n_min, c.n_min}}, gauche;
  for (int i = 1; i < 40; ++i) {
    const double n = c.n_min + hauteur_n * i / 40.0;
    const double m_c = c.m_n_min + (c.m_n_max - c.m_n_min) * i / 40.0;
    const std::array<double, 2> centre = c.plan_mz ? std::array{0.0, m_c} : std::array{m_c, 0.0};
    const std::optional<double> plus = oracle.moment_resistant(n, theta, centre),
                                moins = oracle.moment_resistant(n, theta + pi, centre);
    ASSERT_TRUE(plus && moins) << "N " << n;
    droite.push_back({m_c + *plus, n});
    gauche.push_back({m_c - *moins, n});
  }
  droite.push_back({c.m_n_max, c.n_max});
  droite.insert(droite.end(), gauche.rbegin(), gauche.rend());
  for (const auto& [m, n] : rows) {
    double ecart = INFINITY;  // scaled distance to the exact boundary
    for (std::size_t k = 0; k < droite.size(); ++k) {
      const auto& p = droite[k];
      const auto& q = droite[(k + 1) % droite.size()];
      const double ux = (q[0] - p[0]) / largeur_m, uy = (q[1] - p[1]) / hauteur_n;
      const double vx = (m - p[0]) / largeur_m, vy = (n - p[1]) / hauteur_n;
      const double t = std::clamp((ux * vx + uy * vy) / std::max(ux * ux + uy * uy, 1e-30), 0.0, 1.0);
      ecart = std::min(ecart, std::hypot(vx - t * ux, vy - t * uy));
    }
    EXPECT_LE(ecart, 0.005) << "row (" << m << ", " << n << ")";
  }

  // The curve goes once around the domain.
  EXPECT_TRUE(polygone_simple(rows));
  EXPECT_EQ(enroulement(rows, centre_polygone(rows)), 1);

  // The load the verification carries lies inside the curve, and its distance is
  // measured to the curve's points.
  if (c.sans_effort) return;
  EXPECT_EQ(enroulement(rows, {c.m_effort, c.n_effort}), 1);
  const std::vector<std::string> e1 = mots_ligne(note, "E1");
  ASSERT_EQ(e1.size(), 8u);
  double distance = INFINITY;
  for (const auto& [m, n] : rows)
    distance = std::min(distance, std::hypot(m - c.m_effort, n - c.n_effort));
  EXPECT_NEAR(std::stod(e1[6]), distance, 1e-4 * (1.0 + std::abs(c.n_max)));
}

// The diagram of a verification in the load set's frame, about an origin away from the
// section's centre of gravity (up to 1 m, a beam whose coordinates start at its soffit):
// both of its ends are drawn, each row lies on the exact boundary, and the load that the
// verification finds in equilibrium lies inside the curve, with its distance measured on it.
// Before, the points skipped the two tips of that long, thin, sheared domain: at 1 m the
// table ran from -0.399 to 3.371 MN, and a load of 3.6 MN carried at the centre of gravity
// was drawn outside the curve.
//
// The extreme forces by hand (bars take no room from the concrete; f_cd = 30 / 1.5 = 20
// MPa; f_yd = 500 / 1.15 = 434.783 MPa on a horizontal plateau, in compression too):
// - column: As = 4 pi 0.01^2 = 1.25664e-3 m2. Full tension -As f_yd = -0.546364 MN; full
//   compression 0.16 x 20 + 0.546364 = 3.746364 MN. Both resultants act at the column's
//   centre (the section is symmetric), so at an offset e of that centre the moment at
//   either end is N x e.
// - T: Ac = 0.30 x 0.60 + 1.20 x 0.30 = 0.54 m2, its moment about the soffit 0.18 x 0.30 +
//   0.36 x 0.75 = 0.324 m3. As = 2 x 4.90874e-4 + 2 x 1.13097e-4 = 1.207942e-3 m2, its
//   moment about the soffit 2 x 4.90874e-4 x 0.05 + 2 x 1.13097e-4 x 0.85 = 2.413531e-4 m3.
//   Full tension: N = -1.207942e-3 x 434.783 = -0.525192 MN, acting at the bars' centre
//   (z = 0.1998): My = -434.783 x 2.413531e-4 = -0.104936 MN.m. Full compression:
//   N = 0.54 x 20 + 0.525192 = 11.325192 MN, My = 0.324 x 20 + 0.104936 = 6.584936 MN.m.
//   The 3.6 MN load acts at the concrete's centre, z = 0.324 / 0.54 = 0.60: My = 2.16 MN.m.
// The same T in the gross frame, which the INTE command always takes and a load set takes
// under REPE BRUT: the gross section is the outline (bars carry nothing in it), so its
// centroid is the concrete's, z = 0.60, and its principal axes are y and z (the T is
// symmetric about z). The extreme forces are the same; their moments about that centroid
// are My = -0.104936 + 0.525192 x 0.60 = 0.210179 MN.m at full tension and 6.584936 -
// 11.325192 x 0.60 = -0.210179 MN.m at full compression, and the 3.6 MN load has My = 0.
// Neither end lies on an axis through the middle of the domain, where the diagram's first
// points are sought: before, these tables ran from -0.397 to 11.285 MN.
// The cases: the column at five offsets along z and one along y, the T from its soffit, and
// the T in the gross frame by the INTE command and by a verification under REPE BRUT.
std::vector<cas_decale> cas_decales() {
  std::vector<cas_decale> cases;
  for (const auto& [nom, e] :
       {std::pair{"colonne_z_0", 0.0}, std::pair{"colonne_z_0_05", 0.05},
        std::pair{"colonne_z_0_2", 0.2}, std::pair{"colonne_z_0_5", 0.5}, std::pair{"colonne_z_1", 1.0}})
    cases.push_back(cas_colonne(nom, 0.0, e));
  cases.push_back(cas_colonne("colonne_y_0_5_plan_mz", 0.5, 0.0));
  cases.push_back(
      {"te_depuis_sa_sous_face",
       te_sous_face,
       2.16,
       3.6,
       -0.525192,
       11.325192,
       -0.104936,
       6.584936,
       {{-0.15, 0.0},
        {0.15, 0.0},
        {0.15, 0.6},
        {0.6, 0.6},
        {0.6, 0.9},
        {-0.6, 0.9},
        {-0.6, 0.6},
        {-0.15, 0.6}},
       {{-0.1, 0.05, aire(25)}, {0.1, 0.05, aire(25)}, {-0.5, 0.85, aire(12)}, {0.5, 0.85, aire(12)}},
       false});
  // The T about its gross centroid, 0.60 above the soffit.
  const points_plan te_brut_contour{{-0.15, -0.6}, {0.15, -0.6}, {0.15, 0.0}, {0.6, 0.0},
                                    {0.6, 0.3},    {-0.6, 0.3},  {-0.6, 0.0}, {-0.15, 0.0}};
  const std::vector<oracle_barre> te_brut_barres{
      {-0.1, -0.55, aire(25)}, {0.1, -0.55, aire(25)}, {-0.5, 0.25, aire(12)}, {0.5, 0.25, aire(12)}};
  std::string te_brut = te_sous_face;
  te_brut.replace(te_brut.find("REPE GEOM"), 9, "REPE BRUT");
  te_brut.replace(te_brut.find("MY 2.16"), 7, "MY 0.");
  cases.push_back({"te_repere_brut", te_brut, 0.0, 3.6, -0.525192, 11.325192, 0.210179, -0.210179,
                   te_brut_contour, te_brut_barres, false});
  const std::string te_inte =
      te_sous_face.substr(0, te_sous_face.find("SOLL L")) +
      "INTE D SECT S FIXE MZ 0. ETAT ELU DURA SITU EXPL SERV FIN_INTE\nFIN_CALC\n";
  cases.push_back({"te_commande_inte", te_inte, 0.0, 0.0, -0.525192, 11.325192, 0.210179, -0.210179,
                   te_brut_contour, te_brut_barres, false, true});
  return cases;
}

TEST_P(vok_interactions_decalees, a_verification_diagram_about_an_offset_origin_is_drawn_whole) {
  attendre_diagramme_entier(GetParam());
}

INSTANTIATE_TEST_SUITE_P(cas, vok_interactions_decalees, ::testing::ValuesIn(cas_decales()),
                         [](const ::testing::TestParamInfo<cas_decale>& info) {
                           return info.param.nom;
                         });

// At a fixed N the moments about an origin away from the centre of gravity are those about
// the centre plus N times the offset: the table of the column placed at (0.3, 0.5) m goes
// once around the exact domain about the origin.
TEST_F(vok_interactions, a_verification_diagram_at_a_fixed_n_about_an_offset_origin) {
  constexpr double pi = 3.14159265358979;
  const resultat_vok r = lancer_donnees(colonne_decalee(0.3, 0.5, "N 1.0 MY 0.5 MZ -0.3", "FIXE N 1.0"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("==> Equilibre sous :E"), std::string::npos) << r.sortie;
  std::vector<oracle_barre> barres;
  for (const double y : {-0.15, 0.15})
    for (const double z : {-0.15, 0.15}) barres.push_back({0.3 + y, 0.5 + z, pi * 0.01 * 0.01});
  const oracle_section oracle({{0.1, 0.3}, {0.5, 0.3}, {0.5, 0.7}, {0.1, 0.7}}, barres,
                              oracle_beton::ec2(30.0), oracle_acier{});
  const points_plan rows = lignes_tableau(lignes("calc.txt"));
  attendre_tour_sur_frontiere(rows, oracle, 1.0);
  EXPECT_EQ(enroulement(rows, {0.5, -0.3}), 1);
}

// A plane whose fixed moment has the offset's arm: the T from its soffit with My fixed at
// 2.16 MN.m about the soffit, that is My = 2.16 - 0.6 N about the concrete's centre (the
// section is not symmetric about it, so the sign of that arm shows). Away from its ends
// along N, every third row (Mz, N) lies on the exact boundary at its N and My = 2.16 about the
// soffit, within 0.5 % of the table's range of Mz.
TEST_F(vok_interactions, a_verification_diagram_whose_fixed_moment_holds_the_offset) {
  std::string donnees = te_sous_face;
  const std::string just = "JUST S INTE SOLL L";
  donnees.replace(donnees.find(just), just.size(), "JUST S INTE FIXE MY 2.16D0 SOLL L");
  const resultat_vok r = lancer_donnees(donnees);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const oracle_section oracle(
      {{-0.15, 0.0},
       {0.15, 0.0},
       {0.15, 0.6},
       {0.6, 0.6},
       {0.6, 0.9},
       {-0.6, 0.9},
       {-0.6, 0.6},
       {-0.15, 0.6}},
      {{-0.1, 0.05, aire(25)}, {0.1, 0.05, aire(25)}, {-0.5, 0.85, aire(12)}, {0.5, 0.85, aire(12)}},
      oracle_beton::ec2(30.0), oracle_acier{});
  const points_plan rows = lignes_tableau(lignes("calc.txt"));
  ASSERT_EQ(rows.size(), 100u);
  double m_bas = INFINITY, m_haut = -INFINITY, n_bas = INFINITY, n_haut = -INFINITY;
  for (const auto& [m, n] : rows) {
    m_bas = std::min(m_bas, m), m_haut = std::max(m_haut, m);
    n_bas = std::min(n_bas, n), n_haut = std::max(n_haut, n);
  }
  int verifiees = 0;
  for (std::size_t k = 0; k < rows.size(); k += 3) {
    const auto& [mz, n] = rows[k];
    if (n < n_bas + 0.05 * (n_haut - n_bas) || n > n_haut - 0.05 * (n_haut - n_bas)) continue;
    const std::optional<double> d = oracle.excedent(n, 2.16, mz);
    ASSERT_TRUE(d.has_value()) << "N " << n;
    EXPECT_LE(std::abs(*d), 0.005 * (m_haut - m_bas)) << "row (" << mz << ", " << n << ")";
    ++verifiees;
  }
  EXPECT_GT(verifiees, 15);
}

// A wide, shallow rectangle (2.56 x 1.14 m, C42) with two bars of 14 mm (fyk 400 MPa) on one
// level, at 0.998 of its least normal force (-0.107087332 MN, both bars at their strain
// bound in tension): the verification of the domain's centre held, then the diagram failed
// after its interior point was found. The exact domain there, from a strain-plane solver
// apart from the program, is My 0.0566342 ... 0.0568783 and Mz -0.0002741 ... 0.0002741
// MN.m, 20 and 45 times the floor of the diagram. The table's extremes match it within a
// hundredth of its width plus the residual the solve accepts (1e-5 of the efforts, 1.1e-6),
// which a normal force within that residual moves by up to half a per cent there.
TEST_F(vok_interactions, a_diagram_a_few_thousandths_from_the_extreme_tension_is_drawn_whole) {
  const std::string donnees =
      "VOK\n"
      "MATE BETO CB TITR 'Beton' FCK 42. PREC NON FIN_MATE\n"
      "MATE ACIE HA TITR 'Acier' FYK 400. TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S TITR 'rect2bars'\n"
      " CONT BETON TITR 'Beton' MATE CB\n"
      "  POIN NUME 1 Y -1.28 Z -0.57 NUME 2 Y 1.28 Z -0.57 NUME 3 Y 1.28 Z 0.57 NUME 4 Y -1.28 Z 0.57 FIN_POIN\n"
      "  FERR F0 TITR 'lit 0' MATE HA DIAM 14.\n"
      "   POIN NUME 1001 Y -0.56 Z -0.53 NUME 1002 Y 0.56 Z -0.53 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "INTE D1 SECT S TITR 'N fixe' FIXE N -1.068731575D-01 ETAT ELU DURA SITU EXPL SERV FIN_INTE\n"
      "FIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::array<double, 2>> rows = lignes_tableau(lignes("calc.txt"));
  ASSERT_EQ(rows.size(), 100u);
  std::array<double, 2> bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const auto& xy : rows)
    for (std::size_t j = 0; j < 2; ++j) {
      bas[j] = std::min(bas[j], xy[j]);
      haut[j] = std::max(haut[j], xy[j]);
    }
  const double residu = 1.1e-6;
  const std::array<double, 2> exact_bas{0.0566342, -0.0002741}, exact_haut{0.0568783, 0.0002741};
  for (std::size_t j = 0; j < 2; ++j) {
    const double admis = 0.01 * (exact_haut[j] - exact_bas[j]) + residu;
    EXPECT_NEAR(bas[j], exact_bas[j], admis) << j;
    EXPECT_NEAR(haut[j], exact_haut[j], admis) << j;
  }
  oracle_acier acier;
  acier.fyd = 400.0 / 1.15;
  const oracle_section oracle({{-1.28, -0.57}, {1.28, -0.57}, {1.28, 0.57}, {-1.28, 0.57}},
                              {{-0.56, -0.53, aire(14)}, {0.56, -0.53, aire(14)}},
                              oracle_beton::ec2(42.0), acier);
  attendre_tour_sur_frontiere(rows, oracle, -1.068731575e-01);
}

// ---- A domain below the scale the diagram resolves --------------------------------------

// The plain square 0.40 x 0.40 m of C30 carries, at a fixed N that is a vanishing part of its
// squash load fcd A = 20 x 0.16 = 3.2 MN, the moments N (z, -y) for (y, z) inside its
// outline: a domain 0.4 N wide in each moment, 4,000 times the floor of its plane (1e-4 N).
// Drawn at 1e-30 of the squash load; from about 1e-35 the centring's steps, refined tenfold
// a pass from the section's own scale, no longer come down to that floor. The diagram is then
// not called a point or a segment: the message gives N, its part of the squash load and the
// floor.
TEST_F(vok_interactions, a_plain_square_below_the_scale_of_the_diagram_says_why) {
  const std::string carre =
      "VOK\nMATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "SECT S1 TITR 'Carre'\n  CONT C1 TITR 'Beton' MATE B30\n"
      "    POIN NUME 1 Y -0.2 Z -0.2 NUME 2 Y 0.2 Z -0.2 NUME 3 Y 0.2 Z 0.2\n"
      "         NUME 4 Y -0.2 Z 0.2 FIN_POIN\n  FIN_CONT\nFIN_SECT\n";
  struct cas {
    std::string n;        ///< the fixed N as written, 1e-p of the squash load
    std::string attendu;  ///< what the message says before the finest step; empty when drawn
  };
  const cas cases[] = {
      {"3.2D-30", ""},
      {"3.2D-40",
       "norme 0.32000E-39 au point interieur, 0.10000E-39 fois l'effort normal maximal de la "
       "section (0.32000E+01), plancher 0.32000E-43"},
      {"3.2D-50",
       "norme 0.32000E-49 au point interieur, 0.10000E-49 fois l'effort normal maximal de la "
       "section (0.32000E+01), plancher 0.32000E-53"},
      {"3.2D-100",
       "norme 0.32000E-99 au point interieur, 0.10000E-99 fois l'effort normal maximal de la "
       "section (0.32000E+01), plancher 0.32000E-103"},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.n);
    const resultat_vok r = lancer_donnees(carre + "INTE D1 SECT S1 FIXE N " + c.n +
                                          " ETAT ELU DURA SITU EXPL SERV FIN_INTE\nFIN_CALC\n");
    if (c.attendu.empty()) {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      EXPECT_EQ(lignes_tableau(lignes("calc.txt")).size(), 100u);
      continue;
    }
    EXPECT_EQ(r.statut, 1) << r.sortie;
    const std::vector<std::string> sortie = r.lignes();
    ASSERT_GE(sortie.size(), 2u);
    const std::string debut =
        "      - Diagramme d'interactions impossible : efforts sous l'echelle du "
        "diagramme : " +
        c.attendu + " sous le pas le plus fin ";
    const std::string& ligne = sortie[sortie.size() - 2];
    ASSERT_TRUE(ligne.starts_with(debut)) << ligne;
    // The finest step lies far above the floor: a floor it had reached would have measured
    // the domain.
    const double plancher = std::stod(c.attendu.substr(c.attendu.rfind(' ') + 1));
    EXPECT_GT(std::stod(ligne.substr(debut.size())), 1e3 * plancher) << ligne;
    EXPECT_EQ(ligne.find("point ou un segment"), std::string::npos);
  }

  // A verification's diagram says the same on its console line, and the verification
  // itself goes on.
  const resultat_vok r =
      lancer_donnees(carre +
                     "SOLL L SECT S1 TITR 'Charge' REPE BRUT\n ETAT ELU DURA SITU EXPL SERV POND\n"
                     "  EFFO GQ TITR 'E' N 3.2D-50 FIN_EFFO\n FIN_ETAT\nFIN_SOLL\n"
                     "JUST S1 INTE FIXE N 3.2D-50 SOLL L FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_NE(r.sortie.find(" S1- Diagramme d'interactions impossible : aucun affichage - efforts sous "
                          "l'echelle du diagramme : norme 0.32000E-49 au point interieur, 0.10000E-49 "
                          "fois l'effort normal maximal de la section (0.32000E+01), plancher "
                          "0.32000E-53 sous le pas le plus fin "),
            std::string::npos)
      << r.sortie;
}

}  // namespace
