// The morphology of a solid section in the note: its listing, and its drawing with or
// without the mean line of the equivalent walls.
#include <string>
#include <vector>

#include "report/outil_xml.h"
#include "shear/dessin_cisaillement_test.h"

namespace {

class morphologie_dessin : public dessin_cisaillement_test {
 protected:
  /// A contour named `nom` through the points `points` (number, y, z).
  static cis_contour contour(const std::string& nom, const std::vector<attendu_point>& points) {
    cis_contour c;
    c.m_le_nom_contour = cadrer(nom, 32);
    for (const attendu_point& a : points) {
      cis_point_contour p;
      p.m_le_numero_point_contour = a.numero;
      p.m_y = a.y;
      p.m_z = a.z;
      c.m_les_points_contour.ajouter(p);
    }
    return c;
  }

  /// The morphology of section "S": an outline `ly` by `lz` (points 1 to 4) and the
  /// holes given.
  static cis_morphologie_section morphologie(double ly, double lz,
                                             const std::vector<cis_contour>& trous = {}) {
    cis_morphologie_section m;
    m.m_le_nom_section = cadrer("S", 32);
    m.m_les_contours.ajouter(contour("C", {{1, 0, 0}, {2, ly, 0}, {3, ly, lz}, {4, 0, lz}}));
    for (const cis_contour& t : trous) m.m_les_contours.ajouter(t);
    return m;
  }

  /// A reference to the point at position `ix_point` (number `no_point`) of the first
  /// contour, named "BETON".
  template <class T>
  static T reference(int no_point, int ix_point) {
    T r;
    r.m_le_nom_contour = cadrer("BETON", 32);
    r.m_ix_contour = 1;
    r.m_le_numero_point_contour = no_point;
    r.m_ix_point_contour = ix_point;
    return r;
  }

  /// The solid T of section "T": a flange 1.00 by 0.20 m on a web 0.30 wide, 0.80 m high
  /// in all; node 1 where the web meets the flange (points 4, 8, 12), and the free ends
  /// of the three branches (points 2, 6, 10).
  static cis_morphologie_section morphologie_t() {
    cis_morphologie_section m;
    m.m_le_nom_section = cadrer("T", 32);
    m.m_les_contours.ajouter(contour("BETON", {{1, -0.15, 0.00},
                                               {2, 0.00, 0.00},
                                               {3, 0.15, 0.00},
                                               {4, 0.15, 0.60},
                                               {5, 0.50, 0.60},
                                               {6, 0.50, 0.70},
                                               {7, 0.50, 0.80},
                                               {8, 0.00, 0.80},
                                               {9, -0.50, 0.80},
                                               {10, -0.50, 0.70},
                                               {11, -0.50, 0.60},
                                               {12, -0.15, 0.60}}));
    cis_noeud_morphologie n;
    n.m_le_numero_noeud_morphologie = 1;
    for (const int no : {4, 8, 12})
      n.m_les_points_noeud_morphologie.ajouter(reference<cis_point_noeud_morphologie>(no, no));
    m.m_les_noeuds_morphologie.ajouter(n);
    for (const int no : {2, 6, 10})
      m.m_les_points_branches_pendantes.ajouter(reference<cis_point_branche_pendante>(no, no));
    return m;
  }

  /// A listed point as the stripped note line: "- Point : ", then the number, y and z
  /// each left in a 15-character field, y and z after " Y:" and " Z:".
  static std::string ligne_point(int numero, const std::string& y, const std::string& z) {
    const auto champ = [](const std::string& t) { return t + std::string(15 - t.size(), ' '); };
    return "- Point : " + champ(std::to_string(numero)) + " Y:" + champ(y) + " Z:" + z;
  }

  /// The zone titles, without their section numbers, and the listed points of the note.
  std::vector<std::string> zones_et_points() const {
    std::vector<std::string> r;
    for (const std::string& l : note()) {
      if (l.rfind("- Point : ", 0) == 0)
        r.push_back(l);
      else if (const std::size_t z = l.find(" Zone : "); z != std::string::npos)
        r.push_back(l.substr(z + 1));
    }
    return r;
  }
};

TEST_F(morphologie_dessin, the_listing_names_the_outline_and_numbers_the_holes) {
  const cis_morphologie_section m =
      morphologie(2, 0.5,
                  {contour("TROU_B", {{11, 0.2, 0.1}, {12, 0.4, 0.1}, {13, 0.4, 0.3}}),
                   contour("A", {{21, 1.2, 0.1}, {22, 1.4, 0.1}, {23, 1.4, 0.3}})});
  cis_editer_morphologie_parois(m);
  // The titles in order, each on a line of its own after its number.
  const std::vector<std::string> n = note();
  std::size_t suivante = 0;
  for (const std::string titre :
       {"Cisaillement Section : S", "Morphologie Section : S", "Zone : CONTOUR EXTERIEUR",
        "Zone : CONTOUR INTERIEUR 1", "Zone : CONTOUR INTERIEUR 2"}) {
    const auto t = std::find_if(n.begin() + static_cast<std::ptrdiff_t>(suivante), n.end(),
                                [&](const std::string& l) {
                                  return l.size() > titre.size() &&
                                         l.compare(l.size() - titre.size(), titre.size(), titre) == 0 &&
                                         l[l.size() - titre.size() - 1] == ' ';
                                });
    ASSERT_NE(t, n.end()) << titre;
    suivante = static_cast<std::size_t>(t - n.begin()) + 1;
  }
  EXPECT_NE(
      std::find(n.begin(), n.end(),
                "- Point : 12" + std::string(14, ' ') + "Y:0.4000" + std::string(10, ' ') + "Z:0.1000"),
      n.end());
  // Levels 2, 3, then 4 for each zone: elements h3, h4, h5.
  const std::string h = html.str();
  EXPECT_LT(h.find("<h3"), h.find("<h4"));
  EXPECT_LT(h.find("<h4"), h.find("<h5"));
}

TEST_F(morphologie_dessin, the_listing_gives_each_node_then_the_branch_points) {
  cis_editer_morphologie_parois(morphologie_t());
  const std::vector<std::string> n = zones_et_points();
  const auto zone = std::find(n.begin(), n.end(), "Zone : NOEUD MORPHOLOGIE 1");
  ASSERT_NE(zone, n.end());
  const std::vector<std::string> attendu = {
      "Zone : NOEUD MORPHOLOGIE 1",       ligne_point(4, "0.1500", "0.6000"),
      ligne_point(8, "0.0000", "0.8000"), ligne_point(12, "-0.1500", "0.6000"),
      "Zone : POINTS BRANCHES",           ligne_point(2, "0.0000", "0.0000"),
      ligne_point(6, "0.5000", "0.7000"), ligne_point(10, "-0.5000", "0.7000"),
  };
  // The node and the branch points come after the outline and its twelve points, and last.
  EXPECT_EQ(zone - n.begin(), 13);
  EXPECT_EQ(std::vector<std::string>(zone, n.end()), attendu);
}

TEST_F(morphologie_dessin, a_section_without_branch_points_lists_none) {
  cis_morphologie_section m = morphologie_t();
  m.m_les_points_branches_pendantes = zal_vector{};
  cis_editer_morphologie_parois(m);
  const std::vector<std::string> n = zones_et_points();
  // The node's title and its three points end the listing.
  ASSERT_GE(n.size(), 4u);
  EXPECT_EQ(n[n.size() - 4], "Zone : NOEUD MORPHOLOGIE 1");
  EXPECT_EQ(std::find(n.begin(), n.end(), "Zone : POINTS BRANCHES"), n.end());
  cis_definition_section_en_parois d;
  cis_dessiner_morphologie_parois(m, d, true, false);
  for (const ligne_svg& l : lignes_dessin(dessin("T_1_Morphologie.svg")))
    EXPECT_NE(l.couleur, "rgb(  0,255,  0)");
}

TEST_F(morphologie_dessin, the_drawing_marks_the_node_and_the_branch_points) {
  cis_morphologie_section m = morphologie_t();
  cis_definition_section_en_parois d;
  cis_dessiner_morphologie_parois(m, d, true, false);
  // The box of the outline frames the drawing: 1.00 by 0.80 m.
  EXPECT_EQ(m.m_y_min_max, (std::array<double, 2>{-0.5, 0.5}));
  EXPECT_EQ(m.m_z_min_max, (std::array<double, 2>{0.0, 0.8}));
  const std::string svg = dessin("T_1_Morphologie.svg");

  // The node: light blue, through points 4, 8, 12 and back to 4, over the grey outline
  // (the arrow heads of the axes come after them).
  const std::vector<chemin_svg> ch = chemins(svg);
  ASSERT_GE(ch.size(), 2u);
  EXPECT_EQ(ch[0].remplissage, "rgb(153,153,153)");
  EXPECT_EQ(ch[1].remplissage, "rgb(153,204,255)");
  const std::vector<std::array<double, 2>>& noeud = ch[1].points;
  ASSERT_EQ(noeud.size(), 4u);
  EXPECT_EQ(noeud[3], noeud[0]);
  EXPECT_NEAR(noeud[0][1], noeud[2][1], 1e-6);  // points 4 and 12 at one height
  EXPECT_LT(noeud[1][1], noeud[0][1]);          // point 8 above them (pixels grow downwards)

  // The branch points: one green cross each, two lines crossing at the point.
  std::vector<ligne_svg> vertes;
  for (const ligne_svg& l : lignes_dessin(svg))
    if (l.couleur == "rgb(  0,255,  0)") vertes.push_back(l);
  ASSERT_EQ(vertes.size(), 6u);
  std::vector<std::array<double, 2>> centres;
  for (std::size_t i = 0; i < 6; i += 2) {
    const ligne_svg &a = vertes[i], &b = vertes[i + 1];
    const std::array<double, 2> c = {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
    EXPECT_NEAR((b.x1 + b.x2) / 2, c[0], 1e-6);
    EXPECT_NEAR((b.y1 + b.y2) / 2, c[1], 1e-6);
    centres.push_back(c);
  }
  // Point 2 (0, 0) under point 8 of the node, points 6 (0.5, 0.7) and 10 (-0.5, 0.7) on
  // either side of it at one height, between the flange's edges and the web's foot.
  EXPECT_NEAR(centres[0][0], noeud[1][0], 1e-6);
  EXPECT_NEAR(centres[1][1], centres[2][1], 1e-6);
  EXPECT_NEAR(centres[1][0] + centres[2][0], 2 * centres[0][0], 1e-6);
  EXPECT_GT(centres[1][0], centres[0][0]);
  EXPECT_GT(centres[0][1], centres[1][1]);
  EXPECT_LT(centres[1][1], noeud[0][1]);
  EXPECT_GT(centres[1][1], noeud[1][1]);
}

TEST_F(morphologie_dessin, the_drawings_follow_the_shape_of_the_outline) {
  struct cas {
    const char* forme;
    double ly, lz;
    std::array<int, 2> normale, objet, grande;  // documents: the window plus 10 pixels
  };
  const cas cases[] = {
      {"2 m wide, 0.5 m high", 2.0, 0.5, {810, 210}, {1000, 250}, {1810, 460}},
      {"0.5 m wide, 2 m high", 0.5, 2.0, {210, 810}, {250, 1000}, {235, 910}},
      {"ten times as wide", 2.0, 0.2, {810, 170}, {1000, 200}, {1810, 370}},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.forme);
    cis_gestion_cisaillement_reinitialiser();
    html.str("");
    cis_morphologie_section m = morphologie(c.ly, c.lz);
    cis_definition_section_en_parois d;
    cis_dessiner_morphologie_parois(m, d, false, false);
    cis_dessiner_morphologie_parois(m, d, false, true);
    EXPECT_EQ(taille(dessin("S_1_Morphologie.svg")), c.normale);
    EXPECT_EQ(taille_objet(), c.objet);
    EXPECT_EQ(taille(dessin("S_2_Morphologie_D.svg")), c.grande);
    const std::string h = html.str();
    EXPECT_LT(h.find("<object data = 'Svg_calc/S_1_Morphologie.svg'"),
              h.find("<a href='Svg_calc/S_2_Morphologie_D.svg'>"));
  }
}

TEST_F(morphologie_dessin, the_mean_line_is_drawn_only_when_the_walls_were_built) {
  cis_morphologie_section m = morphologie(
      2, 0.5, {contour("T", {{11, 0.5, 0.1}, {12, 1.5, 0.1}, {13, 1.5, 0.4}, {14, 0.5, 0.4}})});
  cis_definition_section_en_parois d =
      definition({point(1, 0.25, 0.25), point(2, 1.75, 0.25)}, {paroi(1, 1, 2, 0.5)});
  const auto ligne_moyenne = [](const std::string& svg) {
    int n = 0;
    for (const ligne_svg& l : lignes_dessin(svg)) n += l.couleur == "rgb(  0,  0,255)";
    return n;
  };
  // A result drawing between the two does not move the morphology counter.
  cis_dessiner_morphologie_parois(m, d, true, false);
  cis_cisaillement_section s = enregistrement(d);
  s.m_y_cg_curv_final = s.m_centre_torsion_rep_travail_y = 1.0;
  s.m_z_cg_curv_final = s.m_centre_torsion_rep_travail_z = 0.25;
  s.m_angle_alpha_curv_final = 0.0;
  s.cis_dessiner_caracteristiques_parois_minces(m.m_le_nom_section, 6, "Epaisseurs_parois", false);
  cis_dessiner_morphologie_parois(m, d, false, false);
  cis_dessiner_morphologie_parois(m, d, false, true);
  EXPECT_EQ(dessins(), (std::vector<std::string>{"S_1_Epaisseurs_parois.svg", "S_1_Morphologie.svg",
                                                 "S_2_Morphologie.svg", "S_3_Morphologie_D.svg"}));
  EXPECT_EQ(ligne_moyenne(dessin("S_1_Morphologie.svg")), 0);
  EXPECT_EQ(ligne_moyenne(dessin("S_2_Morphologie.svg")), 1);
  EXPECT_EQ(ligne_moyenne(dessin("S_3_Morphologie_D.svg")), 1);
  // The outline in grey, the hole in white over it.
  const std::vector<chemin_svg> ch = chemins(dessin("S_2_Morphologie.svg"));
  ASSERT_GE(ch.size(), 2u);
  EXPECT_EQ(ch[0].remplissage, "rgb(153,153,153)");
  EXPECT_EQ(ch[1].remplissage, "rgb(255,255,255)");
  for (const std::string& f : dessins())
    EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier_run / "Svg_calc" / f)) << f;
}

TEST_F(morphologie_dessin, an_outline_without_width_or_height_stops_the_run) {
  for (const auto& [ly, lz] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
    cis_gestion_cisaillement_reinitialiser();
    cis_morphologie_section m = morphologie(ly, lz);
    cis_definition_section_en_parois d;
    const std::string sortie =
        sortie_de_l_arret([&] { cis_dessiner_morphologie_parois(m, d, true, false); });
    EXPECT_NE(sortie.find(" Dessin section impossible : une dimension est nulle"), std::string::npos)
        << sortie;
    EXPECT_NE(sortie.find(" ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"), std::string::npos) << sortie;
    EXPECT_TRUE(dessins().empty());
  }
}

}  // namespace
