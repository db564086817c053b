// Whole runs of the reports "EDIT" "SECT" and "EDIT" "SOLL" on the beam 0.25 x 0.5 m with
// three bars of 16 mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "report/outil_png.h"
#include "report/outil_xml.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// The beam, its load set L1 and the commands `commandes`.
std::string poutre_editions(const std::string& commandes) {
  return poutre_s1(
             "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
             "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n") +
         "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
         "  ETAT ELU DURA SITU EXPL SERV POND\n"
         "    EFFO G TITR 'Poids propre' N 0.02 MY 0.08 FIN_EFFO\n"
         "  FIN_ETAT\n"
         "FIN_SOLL\n" +
         commandes + "FIN_CALC\n";
}

class vok_editions : public execution_vok {
 protected:
  // The lines of the text note, without their leading and trailing blanks.
  std::vector<std::string> note() const {
    std::vector<std::string> r;
    for (const std::string& l : lignes("calc.txt")) r.emplace_back(sans_blancs(l));
    return r;
  }

  bool dans_note(const std::string& ligne) const {
    const std::vector<std::string> n = note();
    return std::find(n.begin(), n.end(), ligne) != n.end();
  }

  // A title of the text note: its number, a blank, then `titre`.
  bool titre_note(const std::string& titre) const {
    for (const std::string& l : note()) {
      const std::size_t blanc = l.find(' ');
      if (blanc != std::string::npos && l.substr(blanc + 1) == titre) return true;
    }
    return false;
  }

  // The lines of the text note from the one holding `debut` on, `nombre` lines that are not blank.
  std::vector<std::string> bloc_note(const std::string& debut, std::size_t nombre) const {
    std::vector<std::string> r;
    bool dedans = false;
    for (const std::string& l : note()) {
      dedans = dedans || l.find(debut) != std::string::npos;
      if (dedans && !l.empty() && r.size() < nombre) r.push_back(l);
    }
    return r;
  }
};

TEST_F(vok_editions, the_section_report_lists_the_beam_and_draws_it_twice) {
  const resultat_vok r = lancer_donnees(poutre_editions("EDIT SECT S1\nEDIT SECT TOUT\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_TRUE(titre_note("Section : S1 - Poutre"));
  // Gross characteristics by hand: b h = 0.125 m2, b h^3 / 12 and h b^3 / 12; the bars
  // do not count in the gross section.
  const std::vector<std::string> brut = bloc_note("Caract\xE9ristiques brutes :", 8);
  ASSERT_EQ(brut.size(), 8u);  // the title, its underline, six items
  EXPECT_EQ(brut[3], "- z cdg      (m) : 0.0000");
  EXPECT_EQ(brut[5], "- Aire      (m2) : 0.12500");
  EXPECT_EQ(brut[6], "- Inertie y (m4) : 0.26042E-02");
  EXPECT_EQ(brut[7], "- Inertie z (m4) : 0.65104E-03");
  // Homogenised with n = 15 and the bars' kernel encumbrance of 0: A = 0.125 + 15 x 3 x
  // pi 0.008^2 = 0.13405 m2, its centroid at z = 15 x 6.0319E-4 x (-0.19) / 0.13405.
  const std::vector<std::string> homogeneise = bloc_note("homogeneisees (n=15) :", 8);
  ASSERT_EQ(homogeneise.size(), 8u);
  EXPECT_EQ(homogeneise[3], "- z cdg      (m) : -0.0128");
  EXPECT_EQ(homogeneise[5], "- Aire      (m2) : 0.13405");
  // The listing: the contour, the bars of 16 mm one per point, and the points.
  for (const char* ligne : {"- Type     : Contour", "* Type     : Ferraillage", "* Diametre : 16.000",
                            "* Groupe de: 1               barre(s)", "- Aire brut: 0.12500",
                            "> Point : 11              Y:-0.0700         Z:-0.1900"})
    EXPECT_TRUE(dans_note(ligne)) << ligne;

  for (const char* nom : {"S1_1.svg", "S1_1_D.svg", "S1_2.svg", "S1_2_D.svg"}) {
    SCOPED_TRACE(nom);
    ASSERT_TRUE(existe(std::filesystem::path("Svg_calc") / nom));
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_calc" / nom)) << "xmllint is needed";
  }
  const std::string html = lire("calc.html");
  // Twice as tall as wide: embedded at 500 x 1000, drawn at 400 x 800 and 450 x 900 (the
  // drawing layer adds 10 pixels to each side of its window).
  EXPECT_NE(html.find("<object data = 'Svg_calc/S1_1.svg'\n width  = ' 500'  \n height = '1000' >"),
            std::string::npos);
  EXPECT_NE(html.find("<a href='Svg_calc/S1_1_D.svg'>"), std::string::npos);
  EXPECT_NE(lire("Svg_calc/S1_1.svg").find("height='810' width='410'"), std::string::npos);
  EXPECT_NE(lire("Svg_calc/S1_1_D.svg").find("height='910' width='460'"), std::string::npos);
}

TEST_F(vok_editions, a_section_drawn_after_a_chart_takes_its_ticks_from_its_own_extent) {
  // The interaction diagram of a section of 0.04 m leaves grid steps of a thousandth; a
  // beam of 0.30 x 0.50 m then written in millimetres drew millions of ticks with them.
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE BETON C30 TITR 'C30' FCK 30. PREC NON FIN_MATE\n"
      "MATE ACIER B500 TITR 'B500' FYK 500. TYPE T_B FIN_MATE\n"
      "SECT PETITE TITR 'p'\n  CONT C TITR 'c' MATE C30\n"
      "    POIN NUME 1 Y -0.02 Z -0.02 NUME 2 Y 0.02 Z -0.02 NUME 3 Y 0.02 Z 0.02 NUME 4 Y -0.02 Z 0.02 "
      "FIN_POIN\n"
      "    FERR BAS TITR 'a' MATE B500 DIAM 6. POIN NUME 11 Y 0. Z 0. FIN_POIN FIN_FERR\n"
      "  FIN_CONT\nFIN_SECT\n"
      "INTE FLEXION SECT PETITE FIXE N 0. ETAT ELU DURA SITU EXPL SERV FIN_INTE\n"
      "SECT MM TITR 'mm'\n  CONT C TITR 'c' MATE C30\n"
      "    POIN NUME 1 Y -150. Z -250. NUME 2 Y 150. Z -250. NUME 3 Y 150. Z 250. NUME 4 Y -150. Z 250. "
      "FIN_POIN\n  FIN_CONT\nFIN_SECT\n"
      "EDIT SECT MM\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  for (const char* nom : {"Svg_calc/MM_1.svg", "Svg_calc/MM_1_D.svg"}) {
    SCOPED_TRACE(nom);
    ASSERT_TRUE(existe(nom));
    const std::string svg = lire(nom);
    EXPECT_LT(svg.size(), 100000u);
    // The world is the beam and a fifth of it each side, y -210..210 and z -350..350: a
    // step of 20 (420 / 40 = 10.5 and 700 / 40 = 17.5, each rounded up to 20), ticks up to
    // 0.9 of each range.
    std::vector<std::string> attendu;
    for (const int limite : {180, 300})
      for (const int signe : {1, -1})
        for (int v = 20; v <= limite; v += 20) attendu.push_back(std::to_string(signe * v) + ".0");
    std::vector<std::string> valeurs;
    for (std::size_t p = svg.find("<text"); p != std::string::npos; p = svg.find("<text", p + 1)) {
      const std::size_t debut = svg.find("> ", p) + 2;
      const std::string texte = svg.substr(debut, svg.find("</text>", debut) - debut);
      if (texte.find('.') != std::string::npos) valeurs.push_back(texte);
    }
    // The chart left the axes on: the header draws them, and the drawing again at its end.
    ASSERT_EQ(valeurs.size(), 2 * attendu.size());
    EXPECT_EQ(std::vector<std::string>(valeurs.begin(), valeurs.begin() + attendu.size()), attendu);
  }
}

TEST_F(vok_editions, the_note_size_drawing_renders_the_outline_and_three_bars) {
  const resultat_vok r = lancer_donnees(poutre_editions("EDIT SECT S1\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::filesystem::path dessin = dossier / "Svg_calc" / "S1_1.svg";
  const std::filesystem::path image = dossier / "section.png";
  const int statut = outil_xml::chromium(dossier, dessin,
                                         {"--hide-scrollbars", "--force-device-scale-factor=1",
                                          "--window-size=400,800", "--screenshot=" + image.string()},
                                         dossier / "chromium.log");
  ASSERT_NE(statut, -1) << "chromium is missing (Debian package chromium)";
  const outil_png::image png = outil_png::lire(image);
  ASSERT_EQ(png.largeur, 400) << lire("chromium.log");
  const auto pixel = [&](int x, int y) {
    return png.pixels[static_cast<std::size_t>(y * png.largeur + x)];
  };
  // World (-0.175 .. 0.175) x (-0.35 .. 0.35) on 400 x 800 pixels: the bars at
  // y = -0.07, 0, 0.07 and z = -0.19 are centred on x = 120, 200, 280 and row 617.
  // The z axis runs down x = 200, over the middle bar: probe either side of it.
  const auto gris = [](const auto& p) { return p[0] == 153 && p[1] == 153 && p[2] == 153; };
  const auto bleu = [](const auto& p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; };
  EXPECT_TRUE(gris(pixel(100, 300))) << "the concrete";
  for (int x : {160, 240, 80, 320})
    EXPECT_TRUE(gris(pixel(x, 617))) << "concrete beside the bars at x = " << x;
  // Kernel zone 2 draws in blue.
  for (int x : {116, 124, 195, 205, 276, 284}) EXPECT_TRUE(bleu(pixel(x, 617))) << "a bar at x = " << x;
}

// Three sections: the beam S1, the plate girder S2 (flanges 300 x 20 mm, web 520 x 12 mm)
// and a copy of the beam S3.
std::string trois_sections(const std::string& commandes) {
  std::string donnees = poutre_editions("");
  donnees.erase(donnees.find("SOLL"));
  const std::string beton =
      "  CONT C1 TITR 'Beton' MATE B30\n"
      "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
      "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n"
      "  FIN_CONT\n";
  return donnees + "MATE CHAR S355 TITR 'S355' FY 355 FU 490 FIN_MATE\n" +
         "SECT S2 TITR 'Profil'\n"
         "  CHAR TOLES TITR 'Toles' MATE S355\n"
         "    POIN NUME 1 Y -0.15 Z 0 NUME 2 Y 0.15 Z 0 NUME 3 Y 0 Z 0 NUME 4 Y 0 Z 0.52\n"
         "         NUME 5 Y -0.15 Z 0.52 NUME 6 Y 0.15 Z 0.52 FIN_POIN\n"
         "    PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 3 EXTR 4 EPAI 12 NUME 3 ORIG 5 EXTR 6 EPAI 20\n"
         "    FIN_PROF\n"
         "  FIN_CHAR\n"
         "FIN_SECT\n"
         "SECT S3 TITR 'Copie'\n" +
         beton + "FIN_SECT\n" + commandes + "FIN_CALC\n";
}

TEST_F(vok_editions, every_report_numbers_its_drawings_in_turn) {
  const resultat_vok r = lancer_donnees(trois_sections("EDIT SECT TOUT\nEDIT SECT S1\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> dessins = contenu_dossier("Svg_calc");
  std::sort(dessins.begin(), dessins.end());
  EXPECT_EQ(dessins, (std::vector<std::string>{"S1_1.svg", "S1_1_D.svg", "S1_4.svg", "S1_4_D.svg",
                                               "S2_2.svg", "S2_2_D.svg", "S3_3.svg", "S3_3_D.svg"}));
  for (const std::string& nom : dessins)
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_calc" / nom)) << nom;
  // The plates: 2 x 0.3 x 0.02 + 0.52 x 0.012 = 0.01824 m2, drawn as brown lines.
  EXPECT_TRUE(dans_note("- Type     : Charpente"));
  EXPECT_TRUE(dans_note("- Aire Charpente: 0.18240E-01"));
  EXPECT_NE(lire("Svg_calc/S2_2.svg").find("rgb(130, 78, 20)"), std::string::npos);
}

TEST_F(vok_editions, the_load_set_report_shows_the_frame_and_the_blocks) {
  const resultat_vok r = lancer_donnees(poutre_editions("EDIT SOLL\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_TRUE(titre_note("Sollicitation : S1_L1 - Flexion"));
  EXPECT_TRUE(dans_note("- Repere  : Geometrique"));
  EXPECT_TRUE(dans_note("- Pondere  : Oui"));
  EXPECT_TRUE(dans_note("- Effort   : G - Poids propre"));
  EXPECT_TRUE(dans_note("* N  : 0.20000E-01"));
  EXPECT_TRUE(dans_note("* My : 0.80000E-01"));
}

// An equal-leg angle 1 m x 0.2 m: Iy = Iz = 0.031422 m4 about its centroid (0.32222,
// 0.32222) and Iyz = -0.017778 m4, so its principal axes lie at pi/4, read with 3.14156 as
// 45.000466 degrees, and its principal inertias are 0.031422 +/- 0.017778 m4.
TEST_F(vok_editions, an_equal_leg_angle_has_its_principal_axes_at_45_degrees) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "SECT L TITR 'Corniere'\n"
      "  CONT C1 TITR 'Beton' MATE B30\n"
      "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 0.2 NUME 4 Y 0.2 Z 0.2\n"
      "         NUME 5 Y 0.2 Z 1 NUME 6 Y 0 Z 1 FIN_POIN\n"
      "  FIN_CONT\n"
      "FIN_SECT\nEDIT SECT L\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(bloc_note("Caract\xE9ristiques brutes :", 8),
            (std::vector<std::string>{
                "1.1.2. Caract\xE9ristiques brutes :", "********************************",
                "- y cdg      (m) : 0.3222", "- z cdg      (m) : 0.3222", "- angle    (deg) : 45.000",
                "- Aire      (m2) : 0.36000", "- Inertie y (m4) : 0.49200E-01",
                "- Inertie z (m4) : 0.13644E-01"}));
}

}  // namespace
