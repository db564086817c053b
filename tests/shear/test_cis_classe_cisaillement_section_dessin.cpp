// The result drawings of a thin-walled section: window sizes, file names and numbers,
// the note around each drawing, the diagrams' scale, and the marks of the centroid, the
// shear centre and the principal axes against hand values.
#include <cmath>
#include <string>
#include <vector>

#include "report/outil_xml.h"
#include "shear/dessin_cisaillement_test.h"
#include "support/fenetres_test.h"

namespace {

class resultats_dessin : public dessin_cisaillement_test {
 protected:
  /// A record of two walls along two sides of the box [0, ly] x [0, lz]: (0, 0) to
  /// (ly, 0), 0.2 m thick at its start and 0.4 m at its end, then up to (ly, lz); its
  /// centroid and shear centre at (1, 0.5) and (2, 0.5), its principal angle 0.
  static cis_cisaillement_section boite(double ly, double lz) {
    cis_cisaillement_section s =
        enregistrement(definition({point(1, 0, 0), point(2, ly, 0), point(3, ly, lz)},
                                  {paroi(1, 1, 2, 0.2, 0.4), paroi(2, 2, 3, 0.1)}));
    s.m_y_cg_curv_final = 1.0;
    s.m_z_cg_curv_final = 0.5;
    s.m_centre_torsion_rep_travail_y = 2.0;
    s.m_centre_torsion_rep_travail_z = 0.5;
    s.m_angle_alpha_curv_final = 0.0;
    return s;
  }
};

// Document sizes are the window plus 10 pixels each way (the drawing layer's border).
TEST_F(resultats_dessin, the_windows_follow_the_shape_of_the_walls_with_their_margin) {
  const cas_fenetres cases[] = {
      // 12 m by 3 m with the margin: fy 1, fz 0.25.
      {"10 m wide, 1 m high", 10.0, 1.0, {810, 210}, {1000, 250}, {1810, 460}},
      // fy 0.25: the wide height 1800 is cut to 900, its width to 225.
      {"1 m wide, 10 m high", 1.0, 10.0, {210, 810}, {250, 1000}, {235, 910}},
      // (0.45 - 1e-9) / 1.2 just below 0.375: 299, 374 and 337 pixels, truncated.
      {"just under 0.375", 0.25 - 1e-9, 1.0, {309, 810}, {374, 1000}, {347, 910}},
      // 120 m by 21 m: the factor 0.175 is raised to 0.2.
      {"slender", 100.0, 1.0, {810, 170}, {1000, 200}, {1810, 370}},
  };
  verifier_fenetres(cases, [this](double ly, double lz) {
    cis_gestion_cisaillement_reinitialiser();
    html.str("");
    cis_cisaillement_section s = boite(ly, lz);
    s.cis_dessiner_caracteristiques_parois_minces(cadrer("B", 32), 6, "Epaisseurs_parois", false);
    s.cis_dessiner_caracteristiques_parois_minces(cadrer("B", 32), 6, "Epaisseurs_parois", true);
    return std::array{taille(dessin("B_1_Epaisseurs_parois.svg")), taille_objet(),
                      taille(dessin("B_2_Epaisseurs_parois_D.svg"))};
  });
}

TEST_F(resultats_dessin, walls_on_one_line_still_get_a_drawing) {
  // Extent 1 m by 0 m, taken as 0.1 m: margin 0.1 m, so 1.2 m by 0.2 m, fz raised to 0.2.
  cis_cisaillement_section s =
      enregistrement(definition({point(1, 0, 0), point(2, 1, 0)}, {paroi(1, 1, 2, 0.01)}));
  s.m_y_cg_curv_final = 0.5;
  s.m_z_cg_curv_final = 0.0;
  s.m_centre_torsion_rep_travail_y = 0.5;
  s.m_centre_torsion_rep_travail_z = 0.0;
  s.m_angle_alpha_curv_final = 0.0;
  s.cis_dessiner_caracteristiques_parois_minces(cadrer("L", 32), 6, "Epaisseurs_parois", false);
  const std::string svg = dessin("L_1_Epaisseurs_parois.svg");
  EXPECT_EQ(taille(svg), (std::array<int, 2>{810, 170}));
  EXPECT_TRUE(outil_xml::bien_forme(svg, "ligne"));
}

TEST_F(resultats_dessin, each_code_is_titled_embedded_and_linked_in_the_note) {
  cis_cisaillement_section s = boite(10, 1);
  const std::string nom = cadrer("S1", 32);
  s.cis_dessiner_caracteristiques_parois_minces(nom, 6, "Epaisseurs_parois", false);
  s.cis_dessiner_caracteristiques_parois_minces(nom, 6, "Epaisseurs_parois", true);
  s.m_tau_maximal = 1.0;
  for (cis_paroi& p : s.m_les_parois) p.m_tau_maximal_debut_paroi = p.m_tau_maximal_fin_paroi = 1.0;
  s.cis_dessiner_caracteristiques_parois_minces(nom, 13, "Tau Maximal", false);
  s.cis_dessiner_caracteristiques_parois_minces(nom, 13, "Tau Maximal", true);

  // The number stands between the section name and the label, after a "_"; the label
  // keeps its blank.
  EXPECT_EQ(dessins(),
            (std::vector<std::string>{"S1_1_Epaisseurs_parois.svg", "S1_2_Epaisseurs_parois_D.svg",
                                      "S1_3_Tau Maximal.svg", "S1_4_Tau Maximal_D.svg"}));
  for (const std::string& f : dessins())
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier_run / "Svg_calc" / f)) << f;

  // Title (level 3, or 4 for the stresses: elements h4 and h5), page break, clearing block, object, then
  // five blanks and the link, in order.
  const std::string h = html.str();
  std::size_t p = 0;
  for (const char* morceau :
       {"<h4", "Dessin Epaisseurs_parois", "<div class=\"saut\"></div>", "<div class=\"cleaner\">",
        "<object data = 'Svg_calc/S1_1_Epaisseurs_parois.svg'", "<p",
        "<a href='Svg_calc/S1_2_Epaisseurs_parois_D.svg'>",
        "==================================&#62; DESSIN EN GRANDE LARGEUR", "<h5", "Dessin Tau Maximal",
        "<object data = 'Svg_calc/S1_3_Tau Maximal.svg'",
        "<a href='Svg_calc/S1_4_Tau Maximal_D.svg'>"}) {
    const std::size_t q = h.find(morceau, p);
    ASSERT_NE(q, std::string::npos) << morceau;
    p = q;
  }
  const std::vector<std::string> n = note();
  EXPECT_NE(
      std::find(n.begin(), n.end(), "==================================> DESSIN EN GRANDE LARGEUR"),
      n.end());
}

// The diagram of the first wall, (0, 0) to (10, 0), whose normal is +z, over the extent
// 10 m by 1 m: the scale is 1 m (a tenth of 10 m) over the largest value or its floor.
// World y -3.4 to 13.4 and z -1.6 to 2.6 on 800 by 200 pixels: 800 / 16.8 pixels per m.
TEST_F(resultats_dessin, each_diagram_is_scaled_on_its_maximum_or_floor) {
  struct cas {
    int code;
    const char* label;
    double maximum, v_debut, v_fin;     // the maximum and the first wall's values
    std::array<double, 2> z_debut_fin;  // the diagram's ends over D and F, m
    const char* couleur;
  };
  const cas cases[] = {
      {6, "Epaisseurs_parois", 0, 0, 0, {0.1, 0.2}, "rgb(192,192,192)"},  // half thicknesses
      {7, "Aires_sectorielles_principales", 0.5, 0.5, -0.25, {0.5, -0.25}, "rgb(255,102,  0)"},  // floor
                                                                                                 // 1
      {8, "Flux_torsion", 5e-5, 5e-5, 5e-5, {0.5, 0.5}, "rgb(255,153,204)"},  // floor 1e-4
      {9, "FLUX_CISAILLEMENT_Y", 2, 2, -1, {1.0, -0.5}, "rgb(234,187, 14)"},
      {10, "FLUX_CISAILLEMENT_Z", 4, -4, 4, {-1.0, 1.0}, "rgb(234,187, 14)"},
      {13, "Tau Maximal", 3, 3, 0, {1.0, 0.0}, "rgb(255,  0,  0)"},
  };
  const auto x = [](double y) { return (y + 3.4) * 800.0 / 16.8; };
  const auto y = [](double z) { return (2.6 - z) * 800.0 / 16.8; };
  int no = 0;
  for (const cas& c : cases) {
    SCOPED_TRACE(c.label);
    cis_cisaillement_section s = boite(10, 1);
    s.m_aire_sectorielle_maximale = s.m_flux_maximal_t = s.m_flux_maximal_fy = s.m_flux_maximal_fz =
        s.m_tau_maximal = c.maximum;
    s.m_les_points_jonction[0].m_aire_sectorielle_principale = c.v_debut;
    s.m_les_points_jonction[1].m_aire_sectorielle_principale = c.v_fin;
    s.m_les_points_jonction[2].m_aire_sectorielle_principale = 0.0;
    for (cis_paroi& p : s.m_les_parois) {
      p.m_flux_torsion = c.v_debut;
      p.m_flux_cisaillement_ori_orth_z = p.m_flux_cisaillement_ori_orth_y = p.m_tau_maximal_debut_paroi =
          c.v_debut;
      p.m_flux_cisaillement_ext_orth_z = p.m_flux_cisaillement_ext_orth_y = p.m_tau_maximal_fin_paroi =
          c.v_fin;
    }
    s.cis_dessiner_caracteristiques_parois_minces(cadrer("B", 32), c.code, c.label, false);
    const std::vector<chemin_svg> ch =
        chemins(dessin("B_" + std::to_string(++no) + "_" + c.label + ".svg"));
    ASSERT_GE(ch.size(), 2u);
    EXPECT_EQ(ch[0].remplissage, c.couleur);
    const std::vector<std::array<double, 2>> attendu =
        c.code == 6 ? std::vector<std::array<double, 2>>{{x(0), y(0.1)},
                                                         {x(10), y(0.2)},
                                                         {x(10), y(-0.2)},
                                                         {x(0), y(-0.1)}}
                    : std::vector<std::array<double, 2>>{{x(0), y(c.z_debut_fin[0])},
                                                         {x(10), y(c.z_debut_fin[1])},
                                                         {x(10), y(0)},
                                                         {x(0), y(0)}};
    ASSERT_EQ(ch[0].points.size(), attendu.size());
    for (std::size_t i = 0; i < attendu.size(); ++i) {
      EXPECT_NEAR(ch[0].points[i][0], attendu[i][0], 0.0015) << i;
      EXPECT_NEAR(ch[0].points[i][1], attendu[i][1], 0.0015) << i;
    }
  }
}

TEST_F(resultats_dessin, a_code_outside_the_table_stops_the_run) {
  cis_cisaillement_section s = boite(10, 1);
  const std::string sortie = sortie_de_l_arret(
      [&] { s.cis_dessiner_caracteristiques_parois_minces(cadrer("B", 32), 5, "X", false); });
  EXPECT_NE(sortie.find("CIS_Dessiner_resultats_paroi : Cas non prevu"), std::string::npos) << sortie;
}

// A channel: web h = 0.4 m (tw = 0.01) along z at y = 0, flanges b = 0.2 m (tf = 0.02)
// towards +y at z = 0 and z = h. Hand values: centroid y = b^2 tf / A = 0.06667 with A =
// 2 b tf + h tw = 0.012 m2, shear centre e = 3 b^2 tf / (6 b tf + h tw) = 0.085714 m on the
// web's other side, both at z = h / 2; principal angle 0.
TEST_F(resultats_dessin, the_channel_marks_its_centroid_and_shear_centre_where_they_belong) {
  const double b = 0.2, h = 0.4, tf = 0.02, tw = 0.01;
  const double e = 3 * b * b * tf / (6 * b * tf + h * tw);
  const double y_cg = b * b * tf / (2 * b * tf + h * tw);
  cis_definition_section_en_parois d =
      definition({point(1, b, 0), point(2, 0, 0), point(3, 0, h), point(4, b, h)},
                 {paroi(1, 1, 2, tf), paroi(2, 2, 3, tw), paroi(3, 3, 4, tf)});
  bool erreur = true;
  cis_calcul_caracteristiques_cisaillement_torsion(cadrer("U", 32), cadrer("", 80), nullptr, d, 1000.0,
                                                   erreur);
  ASSERT_FALSE(erreur);
  cis_calcul_contraintes_sous_chargement(cadrer("U", 32), "Effort", false, 0.0, 1.0, 0.0);

  EXPECT_EQ(dessins(),
            (std::vector<std::string>{
                "U_10_FLUX_CISAILLEMENT_Z_D.svg", "U_11_Tau Maximal.svg", "U_12_Tau Maximal_D.svg",
                "U_1_Epaisseurs_parois.svg", "U_2_Epaisseurs_parois_D.svg",
                "U_3_Aires_sectorielles_principales.svg", "U_4_Aires_sectorielles_principales_D.svg",
                "U_5_Flux_torsion.svg", "U_6_Flux_torsion_D.svg", "U_7_FLUX_CISAILLEMENT_Y.svg",
                "U_8_FLUX_CISAILLEMENT_Y_D.svg", "U_9_FLUX_CISAILLEMENT_Z.svg"}));
  for (const std::string& f : dessins())
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier_run / "Svg_calc" / f)) << f;

  // The extent 0.2 by 0.4 m widened by 0.04 m: 0.28 by 0.48 m, fy = 0.28 / 0.48, a window
  // of 466 by 800 pixels over y -0.096 to 0.296 and z -0.136 to 0.536.
  const auto x = [](double y) { return (y + 0.096) * 466.0 / 0.392; };
  const auto y = [](double z) { return (0.536 - z) * 800.0 / 0.672; };
  const auto trouve = [](const std::vector<texte_svg>& t, const std::string& texte, double px,
                         double py) {
    for (const texte_svg& u : t)
      if (u.texte == texte && std::abs(u.x - px) < 0.0015 && std::abs(u.y - py) < 0.0015) return true;
    return false;
  };
  const std::string svg = dessin("U_1_Epaisseurs_parois.svg");
  EXPECT_EQ(taille(svg), (std::array<int, 2>{476, 810}));
  const std::vector<texte_svg> t = textes(svg);
  EXPECT_TRUE(trouve(t, "Cct", x(-e), y(h / 2))) << x(-e);
  EXPECT_TRUE(trouve(t, "Cg", x(y_cg), y(h / 2))) << x(y_cg);
  // The principal axes: half of the smaller extent, 0.14 m, from the centroid, the
  // second at 1.57078 radians.
  EXPECT_TRUE(trouve(t, "Y", x(y_cg + 0.14), y(h / 2)));
  EXPECT_TRUE(trouve(t, "Z", x(y_cg + 0.14 * std::cos(1.57078)), y(h / 2 + 0.14 * std::sin(1.57078))));
  // The thickness drawing numbers the junction points; the others do not.
  EXPECT_TRUE(trouve(t, "2", x(0), y(0)));
  EXPECT_FALSE(trouve(textes(dessin("U_3_Aires_sectorielles_principales.svg")), "2", x(0), y(0)));
  // An open section has no closed-cell flow: flat diagrams, on the mean lines.
  for (const chemin_svg& c : chemins(dessin("U_5_Flux_torsion.svg")))
    if (c.remplissage == "rgb(255,153,204)") {
      ASSERT_EQ(c.points.size(), 4u);
      EXPECT_NEAR(c.points[0][0], c.points[3][0], 0.0015);
      EXPECT_NEAR(c.points[0][1], c.points[3][1], 0.0015);
      EXPECT_NEAR(c.points[1][0], c.points[2][0], 0.0015);
      EXPECT_NEAR(c.points[1][1], c.points[2][1], 0.0015);
    }
  cis_detruire_cisaillement_section();
}

}  // namespace
