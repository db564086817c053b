// The thin-wall family of the contour segments.
#include "section/vok_gestion_segments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/domaine_test.h"

namespace {

using vok_gestion_segments_test = domaine_test;

constexpr int entier_non_renseigne = 2147483647;

vok_point point(double y, double z) {
  vok_point p;
  p.m_y = y;
  p.m_z = z;
  return p;
}

vok_segment segment(double y_o, double z_o, double y_e, double z_e, int zone = entier_non_renseigne,
                    int position = entier_non_renseigne, int numero = entier_non_renseigne) {
  vok_segment s;
  s.m_le_point_origine = point(y_o, z_o);
  s.m_le_point_extremite = point(y_e, z_e);
  s.m_le_centre = point((y_o + y_e) / 2, (z_o + z_e) / 2);
  s.m_le_numero_zone = zone;
  s.m_la_position = position;
  s.m_le_numero_segment = numero;
  return s;
}

zal_vector liste(const std::vector<vok_segment>& segments, const std::string& label = "Segments") {
  zal_vector l;
  l.creer(label, vok_segment{});
  for (const vok_segment& s : segments) l.ajouter(s);
  return l;
}

// The ends of the segments of a list, as (y_o, z_o, y_e, z_e).
std::vector<std::array<double, 4>> bouts(const zal_vector& l) {
  std::vector<std::array<double, 4>> r;
  for (int i = 1; i <= l.nombre(); ++i) {
    const vok_segment& s = l.consulter<vok_segment>(i);
    r.push_back({s.m_le_point_origine.m_y, s.m_le_point_origine.m_z, s.m_le_point_extremite.m_y,
                 s.m_le_point_extremite.m_z});
  }
  return r;
}

void expect_point(const vok_point& p, double y, double z, const std::string& quoi) {
  EXPECT_NEAR(p.m_y, y, 1e-12) << quoi;
  EXPECT_NEAR(p.m_z, z, 1e-12) << quoi;
}

// The faces and the thickness of a wall, against hand geometry.
struct paroi_attendue {
  int numero;
  double o1_y, o1_z, o2_y, o2_z, e1_y, e1_z, e2_y, e2_z;
  double epaisseur;
};

void expect_paroi(const zal_vector& parois, const paroi_attendue& a) {
  const std::string quoi = "wall " + std::to_string(a.numero);
  ASSERT_GE(parois.nombre(), a.numero) << quoi;
  const vok_paroi& p = parois.consulter<vok_paroi>(a.numero);
  EXPECT_EQ(p.m_le_numero_paroi, a.numero);
  expect_point(p.m_le_point_origine_segment_1, a.o1_y, a.o1_z, quoi + " origin 1");
  expect_point(p.m_le_point_origine_segment_2, a.o2_y, a.o2_z, quoi + " origin 2");
  expect_point(p.m_le_point_extremite_segment_1, a.e1_y, a.e1_z, quoi + " extremity 1");
  expect_point(p.m_le_point_extremite_segment_2, a.e2_y, a.e2_z, quoi + " extremity 2");
  EXPECT_NEAR(p.m_l_epaisseur_moyenne, a.epaisseur, 1e-12) << quoi;
}

const std::string arret = "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";

TEST_F(vok_gestion_segments_test, origins_within_a_millimetre) {
  const zal_vector l = liste({segment(0, 0, 1, 0), segment(1, 0, 1, 1)});
  EXPECT_TRUE(vok_est_origine_segment(point(1.001, 0), l));
  EXPECT_TRUE(vok_est_origine_segment(point(0, 0), l));
  EXPECT_FALSE(vok_est_origine_segment(point(1.0011, 0), l));
  EXPECT_FALSE(vok_est_origine_segment(point(1, 1), l));
  EXPECT_FALSE(vok_est_origine_segment(point(0, 0), zal_vector{}));
}

TEST_F(vok_gestion_segments_test, an_open_chain_comes_out_from_its_end) {
  const vok_segment s1 = segment(0, 0, 1, 0);
  const vok_segment s2 = segment(1, 0, 2, 1);
  const vok_segment s3 = segment(2, 1, 2, 3);
  const std::vector<std::array<double, 4>> attendu = {{2, 1, 2, 3}, {1, 0, 2, 1}, {0, 0, 1, 0}};
  // Whatever the order of the list.
  for (const std::vector<vok_segment>& ordre :
       {std::vector<vok_segment>{s1, s2, s3}, {s2, s3, s1}, {s3, s1, s2}}) {
    const zal_vector l = liste(ordre, "Chaine");
    const zal_vector r = vok_segments_ordonnes(l);
    EXPECT_EQ(bouts(r), attendu);
    EXPECT_EQ(r.label(), "Chaine");
    EXPECT_EQ(l.nombre(), 3);
  }
  EXPECT_EQ(vok_numero_segment_origine(liste({s2, s3, s1})), 2);
  EXPECT_EQ(vok_segments_ordonnes(zal_vector{}).nombre(), 0);
}

TEST_F(vok_gestion_segments_test, a_chain_with_two_ends_or_none_stops_the_run) {
  EXPECT_EQ(sortie_de_l_arret([] {
              vok_numero_segment_origine(liste({segment(0, 0, 1, 0), segment(5, 0, 6, 0)}));
            }),
            " Vok_Numero_segment_origine : Cas impossible 1\n" + arret);
  EXPECT_EQ(
      sortie_de_l_arret([] {
        vok_segments_ordonnes(liste({segment(0, 0, 1, 0), segment(1, 0, 0, 1), segment(0, 1, 0, 0)}));
      }),
      " Vok_Numero_segment_origine : Cas impossible 2\n" + arret);
}

TEST_F(vok_gestion_segments_test, occupied_parts_taken_out_of_free_segments) {
  struct cas {
    vok_segment occupe;
    std::vector<std::array<double, 4>> libres;
  };
  const cas table[] = {
      {segment(3, 0, 5, 0), {{0, 0, 3, 0}, {5, 0, 10, 0}}},  // strictly inside: two free parts
      {segment(0, 0, 10, 0), {{0, 0, 10, 0}}},               // covering it whole: as it was
      {segment(5, 0, 12, 0), {{0, 0, 5, 0}}},                // over its extremity
      {segment(0, 0, 4, 0), {{4, 0, 10, 0}}},                // from its origin
      {segment(11, 0, 12, 0), {{0, 0, 10, 0}}},              // beyond it
  };
  for (const cas& c : table) {
    zal_vector libres = liste({segment(0, 0, 10, 0, 3, 1, 8)});
    vok_modifier_segments_libres(c.occupe, point(0, 0), libres);
    EXPECT_EQ(bouts(libres), c.libres);
    // The parts keep the free segment's other fields.
    for (int i = 1; i <= libres.nombre(); ++i) {
      const vok_segment& s = libres.consulter<vok_segment>(i);
      EXPECT_EQ(s.m_le_numero_zone, 3);
      EXPECT_EQ(s.m_la_position, 1);
      EXPECT_EQ(s.m_le_numero_segment, 8);
    }
  }
  // Only the segments present at the start are cut: a part appended is not cut again.
  zal_vector libres = liste({segment(0, 0, 4, 0), segment(6, 0, 10, 0)});
  vok_modifier_segments_libres(segment(7, 0, 8, 0), point(0, 0), libres);
  EXPECT_EQ(bouts(libres),
            (std::vector<std::array<double, 4>>{{0, 0, 4, 0}, {6, 0, 7, 0}, {8, 0, 10, 0}}));
}

TEST_F(vok_gestion_segments_test, free_parts_of_a_segment_referred_to_by_walls) {
  // Wall 1 refers to a part of segment 8 as its first face, wall 2 to another part of
  // it as its second face; wall 3 is on another segment.
  zal_vector parois;
  vok_paroi p;
  p.m_le_pt_segment_1 = segment(2, 0, 3, 0, 1, 1, 8);
  parois.ajouter(p);
  p.m_le_pt_segment_1 = segment(0, 1, 9, 1, 1, 1, 5);
  p.m_le_pt_segment_2 = segment(6, 0, 7, 0, 1, 1, 8);
  parois.ajouter(p);
  p.m_le_pt_segment_1 = segment(4, 0, 5, 0, 1, 1, 9);
  p.m_le_pt_segment_2.reset();
  parois.ajouter(p);
  zal_vector libres = liste({segment(50, 50, 51, 50)}, "Ancienne");
  vok_liste_segments_libres(segment(0, 0, 10, 0, 1, 1, 8), parois, libres);
  EXPECT_EQ(libres.label(), "Vok_Liste_segments_libres :les_segments_occupes");
  EXPECT_EQ(bouts(libres),
            (std::vector<std::array<double, 4>>{{0, 0, 2, 0}, {3, 0, 6, 0}, {7, 0, 10, 0}}));
}

TEST_F(vok_gestion_segments_test, mid_lines_of_the_walls_of_a_position) {
  zal_vector parois;
  const vok_segment moyens[] = {segment(0, 0, 1, 0), segment(2, 0, 3, 0), segment(1, 0, 2, 0)};
  const int positions[] = {1, 2, 1};
  for (int i = 0; i < 3; ++i) {
    vok_paroi p;
    p.m_le_segment_moyen = moyens[i];
    p.m_la_position = positions[i];
    parois.ajouter(p);
  }
  EXPECT_EQ(bouts(vok_segments_moyens_parois(parois, 0)),
            (std::vector<std::array<double, 4>>{{2, 0, 3, 0}, {1, 0, 2, 0}, {0, 0, 1, 0}}));
  EXPECT_EQ(bouts(vok_segments_moyens_parois(parois, 1)),
            (std::vector<std::array<double, 4>>{{1, 0, 2, 0}, {0, 0, 1, 0}}));
  const zal_vector deux = vok_segments_moyens_parois(parois, 2);
  EXPECT_EQ(bouts(deux), (std::vector<std::array<double, 4>>{{2, 0, 3, 0}}));
  EXPECT_EQ(deux.label(), "Vok_segments_moyens_parois");
  EXPECT_EQ(vok_segments_moyens_parois(parois, 3).nombre(), 0);
}

TEST_F(vok_gestion_segments_test, walls_of_a_thin_box) {
  // A 4 x 1 box (contour zone 1, counterclockwise) around a hole (zone 2) 0.2 inside it:
  // each outer face faces the hole's face that runs the same way, 0.2 away, over the
  // hole face's length. Opposite faces of the contour have a mid-line of no length and
  // give no wall; opposite faces of contour and hole are too far apart.
  const zal_vector segments = liste({
      segment(0, 0, 4, 0, 1),
      segment(4, 0, 4, 1, 1),
      segment(4, 1, 0, 1, 1),
      segment(0, 1, 0, 0, 1),
      segment(0.2, 0.2, 3.8, 0.2, 2),
      segment(3.8, 0.2, 3.8, 0.8, 2),
      segment(3.8, 0.8, 0.2, 0.8, 2),
      segment(0.2, 0.8, 0.2, 0.2, 2),
  });
  zal_vector parois;
  bool erco = false;
  vok_construire_parois(1, 0.1, 0.5, segments, parois, erco);
  EXPECT_FALSE(erco);
  ASSERT_EQ(parois.nombre(), 4);
  const paroi_attendue attendues[] = {
      {1, 0.2, 0, 0.2, 0.2, 3.8, 0, 3.8, 0.2, 0.2},
      {2, 4, 0.2, 3.8, 0.2, 4, 0.8, 3.8, 0.8, 0.2},
      {3, 3.8, 1, 3.8, 0.8, 0.2, 1, 0.2, 0.8, 0.2},
      {4, 0, 0.8, 0.2, 0.8, 0, 0.2, 0.2, 0.2, 0.2},
  };
  for (const paroi_attendue& a : attendues) expect_paroi(parois, a);

  // Thicker than the limit: no wall.
  zal_vector aucune;
  vok_construire_parois(1, 0.1, 0.15, segments, aucune, erco);
  EXPECT_EQ(aucune.nombre(), 0);
}

TEST_F(vok_gestion_segments_test, closing_walls_of_an_upper_face) {
  // The upper face of a contour (zone 1, position 1) from (4, 0.2) to (0, 0.2).
  const vok_segment face = segment(4, 0.2, 0, 0.2, 1, 1, 1);
  bool erco = false;

  // One hole face below it, from y = 3 to 1: the wall over it (built at both steps), then
  // the wall closing the face, from the face's origin, whose second face runs at the
  // wall's second-face origin.
  zal_vector parois;
  vok_construire_parois(1, 0.1, 0.5, liste({face, segment(3, 0, 1, 0, 2, 1, 2)}), parois, erco);
  ASSERT_EQ(parois.nombre(), 3);
  expect_paroi(parois, {1, 3, 0.2, 3, 0, 1, 0.2, 1, 0, 0.2});
  expect_paroi(parois, {2, 3, 0.2, 3, 0, 1, 0.2, 1, 0, 0.2});
  expect_paroi(parois, {3, 4, 0.2, 4, 0, 0, 0.2, 3, 0, (0.2 + std::sqrt(9.04)) / 2});
  const vok_paroi& fermeture = parois.consulter<vok_paroi>(3);
  EXPECT_EQ(fermeture.m_la_position, 1);
  EXPECT_FALSE(fermeture.m_le_pt_segment_2);
  ASSERT_TRUE(fermeture.m_le_pt_segment_1);
  EXPECT_EQ(fermeture.m_le_pt_segment_1->m_le_numero_segment, 1);
  expect_point(fermeture.m_le_segment_moyen.m_le_point_origine, 4, 0.1, "closing mid-line origin");
  expect_point(fermeture.m_le_segment_moyen.m_le_point_extremite, 1.5, 0.1,
               "closing mid-line extremity");

  // Two hole faces below it: the wall closing the gap between the last two walls.
  parois = zal_vector{};
  vok_construire_parois(
      1, 0.1, 0.5, liste({face, segment(3.5, 0, 2.5, 0, 2, 1, 2), segment(1.5, 0, 0.5, 0, 2, 1, 3)}),
      parois, erco);
  ASSERT_EQ(parois.nombre(), 5);
  expect_paroi(parois, {1, 3.5, 0.2, 3.5, 0, 2.5, 0.2, 2.5, 0, 0.2});
  expect_paroi(parois, {2, 1.5, 0.2, 1.5, 0, 0.5, 0.2, 0.5, 0, 0.2});
  expect_paroi(parois, {5, 2.5, 0.2, 2.5, 0, 1.5, 0.2, 1.5, 0, 0.2});
  const vok_paroi& entre = parois.consulter<vok_paroi>(5);
  EXPECT_EQ(entre.m_la_position, 1);
  expect_point(entre.m_le_segment_moyen.m_le_point_origine, 2.5, 0.1, "gap mid-line origin");
  expect_point(entre.m_le_segment_moyen.m_le_point_extremite, 1.5, 0.1, "gap mid-line extremity");
  EXPECT_FALSE(erco);
}

TEST_F(vok_gestion_segments_test, an_upper_face_facing_nothing_stops_the_run) {
  EXPECT_EQ(sortie_de_l_arret([] {
              zal_vector parois;
              bool erco = false;
              vok_construire_parois(
                  1, 0.1, 0.5, liste({segment(4, 0.2, 0, 0.2, 1, 1, 1), segment(3, -5, 1, -5, 2, 1, 2)}),
                  parois, erco);
            }),
            " VOK_Construire_parois : Cas impossible 1\n" + arret);
}

// ---- Face selection of an outline ----

// The outline of the points (y, z), in that order.
zal_vector contour_points(const std::vector<std::pair<double, double>>& yz) {
  zal_vector l;
  l.creer("Points", vok_point{});
  for (const auto& [y, z] : yz) l.ajouter(point(y, z));
  return l;
}

// The five face lists that the selection fills.
struct faces_selection {
  zal_vector sup, inf, droite, gauche, toutes;
  faces_selection() {
    for (zal_vector* l : {&sup, &inf, &droite, &gauche, &toutes}) l->creer("Faces", vok_segment{});
  }
  void selectionner(const zal_vector& points, bool stricte, double angle_max = pi / 4, int zone = 7) {
    bool erco = false;
    vok_selectionner_segments_contour(points, zone, angle_max, stricte, sup, inf, droite, gauche, toutes,
                                      erco);
    EXPECT_FALSE(erco);
  }
  std::array<int, 5> nombres() const {
    return {sup.nombre(), inf.nombre(), droite.nombre(), gauche.nombre(), toutes.nombre()};
  }
};

// A 0.4 x 0.6 rectangle from its top-right corner: counterclockwise, or clockwise.
const std::vector<std::pair<double, double>> rectangle_direct = {
    {0.2, 0.3}, {-0.2, 0.3}, {-0.2, -0.3}, {0.2, -0.3}};
const std::vector<std::pair<double, double>> rectangle_indirect = {
    {0.2, 0.3}, {0.2, -0.3}, {-0.2, -0.3}, {-0.2, 0.3}};

TEST_F(vok_gestion_segments_test, faces_of_a_rectangle_strict_and_loose) {
  struct cas {
    const std::vector<std::pair<double, double>>* points;
    bool stricte;
    std::array<int, 5> nombres;  // upper, lower, right, left, all
  };
  const cas table[] = {{&rectangle_direct, true, {1, 1, 1, 1, 4}},
                       {&rectangle_direct, false, {1, 1, 1, 1, 4}},
                       // Clockwise: every face runs the wrong way for the strict rule.
                       {&rectangle_indirect, true, {0, 0, 0, 0, 4}},
                       {&rectangle_indirect, false, {1, 1, 1, 1, 4}}};
  for (const cas& c : table) {
    faces_selection f;
    f.selectionner(contour_points(*c.points), c.stricte);
    EXPECT_EQ(f.nombres(), c.nombres) << (c.points == &rectangle_direct) << c.stricte;
  }
  // Counterclockwise: the top runs from right to left, the right side upwards.
  faces_selection f;
  f.selectionner(contour_points(rectangle_direct), true);
  EXPECT_EQ(bouts(f.sup), (std::vector<std::array<double, 4>>{{0.2, 0.3, -0.2, 0.3}}));
  EXPECT_EQ(bouts(f.inf), (std::vector<std::array<double, 4>>{{-0.2, -0.3, 0.2, -0.3}}));
  EXPECT_EQ(bouts(f.droite), (std::vector<std::array<double, 4>>{{0.2, -0.3, 0.2, 0.3}}));
  EXPECT_EQ(bouts(f.gauche), (std::vector<std::array<double, 4>>{{-0.2, 0.3, -0.2, -0.3}}));
}

TEST_F(vok_gestion_segments_test, corners_of_a_rectangle_point_inwards_counterclockwise) {
  const double r = std::sqrt(0.5);
  struct cas {
    const std::vector<std::pair<double, double>>* points;
    double sens;  // +1 inwards, -1 outwards
    bool entrant;
  };
  for (const cas& c : {cas{&rectangle_direct, 1.0, false}, cas{&rectangle_indirect, -1.0, true}}) {
    faces_selection f;
    f.selectionner(contour_points(*c.points), false);
    for (int i = 1; i <= 4; ++i) {
      const vok_segment& s = f.toutes.consulter<vok_segment>(i);
      EXPECT_EQ(s.m_le_numero_segment, i);
      EXPECT_EQ(s.m_le_numero_zone, 7);
      for (const vok_point* p : {&s.m_le_point_origine, &s.m_le_point_extremite}) {
        // The corner's bisector, 45 degrees to both faces, towards the centre (0, 0).
        EXPECT_NEAR(p->m_vec_bissectrice[0], -c.sens * r * std::copysign(1.0, p->m_y), 1e-15) << i;
        EXPECT_NEAR(p->m_vec_bissectrice[1], -c.sens * r * std::copysign(1.0, p->m_z), 1e-15) << i;
        EXPECT_NEAR(std::abs(p->m_angle_bissectrice), pi / 4, 1e-15) << i;
        EXPECT_EQ(p->m_est_entrant, c.entrant) << i;
        // The normal of the segment, towards the centre through its midpoint.
        const double ny = -s.m_le_centre.m_y / std::max(std::abs(s.m_le_centre.m_y), 1e-300);
        const double nz = -s.m_le_centre.m_z / std::max(std::abs(s.m_le_centre.m_z), 1e-300);
        EXPECT_EQ(p->m_vec_orthogonal[0], c.sens * (s.m_le_centre.m_y == 0 ? 0.0 : ny)) << i;
        EXPECT_EQ(p->m_vec_orthogonal[1], c.sens * (s.m_le_centre.m_z == 0 ? 0.0 : nz)) << i;
      }
    }
  }
}

TEST_F(vok_gestion_segments_test, collinear_and_re_entrant_corners) {
  // Three collinear points on the bottom: the middle one's bisector is the normal.
  faces_selection f;
  f.selectionner(contour_points({{1, 1}, {-1, 1}, {-1, -1}, {0, -1}, {1, -1}}), true);
  const vok_point& milieu = f.toutes.consulter<vok_segment>(3).m_le_point_extremite;
  EXPECT_EQ(milieu.m_y, 0.0);
  EXPECT_NEAR(milieu.m_vec_bissectrice[0], 0.0, 1e-15);
  EXPECT_NEAR(milieu.m_vec_bissectrice[1], 1.0, 1e-15);
  EXPECT_NEAR(std::abs(milieu.m_angle_bissectrice), pi / 2, 1e-15);
  EXPECT_FALSE(milieu.m_est_entrant);
  EXPECT_EQ(f.inf.nombre(), 2);

  // An L: the re-entrant corner (1, 1) is marked on both its segments; its bisector still
  // points into the L, (-1, -1) / sqrt(2), at half of the 90 degrees of material.
  faces_selection l;
  l.selectionner(contour_points({{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}), false);
  const vok_point& fin = l.toutes.consulter<vok_segment>(2).m_le_point_extremite;
  const vok_point& debut = l.toutes.consulter<vok_segment>(3).m_le_point_origine;
  for (const vok_point* p : {&fin, &debut}) {
    EXPECT_EQ(p->m_y, 1.0);
    EXPECT_EQ(p->m_z, 1.0);
    EXPECT_TRUE(p->m_est_entrant);
    EXPECT_NEAR(p->m_vec_bissectrice[0], -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(p->m_vec_bissectrice[1], -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(std::abs(p->m_angle_bissectrice), pi / 4, 1e-15);
  }
  EXPECT_FALSE(l.toutes.consulter<vok_segment>(1).m_le_point_origine.m_est_entrant);
}

TEST_F(vok_gestion_segments_test, inclined_faces_against_the_horizontal_limit) {
  // A trapezium whose top runs at 30 degrees: upper at a limit of 45 degrees, nothing
  // at 30 degrees exactly or below (strict); loose always.
  const double t = std::tan(pi / 6);
  const auto points = contour_points({{1, 1 + 2 * t}, {-1, 1}, {-1, -1}, {1, -1}});
  struct cas {
    double angle_max;
    bool stricte;
    int sup;
  };
  const cas table[] = {
      {pi / 4, true, 1}, {pi / 6 - 1e-12, true, 0}, {pi / 9, true, 0}, {pi / 9, false, 1}};
  for (const cas& c : table) {
    faces_selection f;
    f.selectionner(points, c.stricte, c.angle_max);
    EXPECT_EQ(f.sup.nombre(), c.sup) << c.angle_max;
  }
}

TEST_F(vok_gestion_segments_test, segment_numbers_follow_the_complete_list) {
  faces_selection f;
  f.selectionner(contour_points(rectangle_direct), false, pi / 4, 3);
  f.selectionner(contour_points({{0.1, 0.1}, {-0.1, 0.1}, {-0.1, -0.1}, {0.1, -0.1}}), false, pi / 4, 4);
  ASSERT_EQ(f.toutes.nombre(), 8);
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(f.toutes.consulter<vok_segment>(i).m_le_numero_segment, i);
    EXPECT_EQ(f.toutes.consulter<vok_segment>(i).m_le_numero_zone, i <= 4 ? 3 : 4);
  }
}

}  // namespace
