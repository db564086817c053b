// Mean lines of branches against hand constructions, and the diagnostic of each failure.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "container/console_test.h"
#include "shear/cis_determination_parois_minces_selon_tkm_ligne_moyenne.h"
#include "support/lignes.h"

namespace {

using cis_ligne_moyenne_test = console_test;

void attendre_points(const cis_polyligne& lus, const cis_polyligne& attendus, double tolerance = 1e-12) {
  ASSERT_EQ(lus.size(), attendus.size());
  for (std::size_t i = 0; i < lus.size(); ++i) {
    EXPECT_NEAR(lus[i].y, attendus[i].y, tolerance) << "point " << i + 1;
    EXPECT_NEAR(lus[i].z, attendus[i].z, tolerance) << "point " << i + 1;
  }
}

// tan of half the angle whose tangent is m: (sqrt(1 + m^2) - 1) / m.
double tan_demi_angle(double m) { return (std::sqrt(1.0 + m * m) - 1.0) / m; }

TEST_F(cis_ligne_moyenne_test, the_mean_line_follows_the_hand_construction) {
  // The strip between (0, 0)-(1, 0) and (0, 0.4)-(1, 0.2) has its apex at (2, 0); the
  // bisector of the angle there (half of atan 0.2) meets the end sides y = 0 and y = 1 at
  // z = 2 t and z = t. The widths across the segment are in the ratio 2 : 1 (distances 2
  // and 1 from the apex along the bisector), and the mean thickness times the length is
  // the strip's area 0.3: e2 = 0.2 / L, e1 = 0.4 / L.
  const double t = tan_demi_angle(0.2);
  const double l = std::sqrt(1.0 + t * t);
  // Three points on one side, two on the other: the vertex (1, 0.1) is symmetric, its
  // bisector runs along z and meets the other side at (1, 0.3). Each half has its apex
  // on z = 0.3 at 3 from its far end (sides of slope 0.1), so the mean line runs at
  // 0.3 - 3 t, 0.3 - 2 t, 0.3 - 3 t; the halves' areas are 0.25, widths in ratio 3 : 2.
  const double u = tan_demi_angle(0.1);
  const double lu = std::sqrt(1.0 + u * u);
  struct cas {
    std::string nom;
    cis_deux_lignes branche;
    cis_deux_lignes completee;
    cis_polyligne ligne_moyenne;
    std::vector<double> debut, fin;
  };
  const std::vector<cas> cas_ = {
      {"parallel sides along y",
       {{{{0, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}}},
       {{{{0, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}}},
       {{0, 0.1}, {1, 0.1}},
       {0.2},
       {0.2}},
      {"parallel sides along z",
       {{{{0, 0}, {0, 1}}, {{0.3, 0}, {0.3, 1}}}},
       {{{{0, 0}, {0, 1}}, {{0.3, 0}, {0.3, 1}}}},
       {{0.15, 0}, {0.15, 1}},
       {0.3},
       {0.3}},
      {"trapezoid, end sides along z",
       {{{{0, 0}, {1, 0}}, {{0, 0.4}, {1, 0.2}}}},
       {{{{0, 0}, {1, 0}}, {{0, 0.4}, {1, 0.2}}}},
       {{0, 2 * t}, {1, t}},
       {0.4 / l},
       {0.2 / l}},
      {"the same trapezoid turned, one long side along z",
       {{{{0, 0}, {0, 1}}, {{0.4, 0}, {0.2, 1}}}},
       {{{{0, 0}, {0, 1}}, {{0.4, 0}, {0.2, 1}}}},
       {{2 * t, 0}, {t, 1}},
       {0.4 / l},
       {0.2 / l}},
      {"symmetric trapezoid, bisector along z",
       {{{{0, 0}, {0.1, 1}}, {{0.5, 0}, {0.4, 1}}}},
       {{{{0, 0}, {0.1, 1}}, {{0.5, 0}, {0.4, 1}}}},
       {{0.25, 0}, {0.25, 1}},
       {0.5},
       {0.3}},
      {"sides of 3 and 2 points",
       {{{{0, 0}, {1, 0.1}, {2, 0}}, {{0, 0.3}, {2, 0.3}}}},
       {{{{0, 0}, {1, 0.1}, {2, 0}}, {{0, 0.3}, {1, 0.3}, {2, 0.3}}}},
       {{0, 0.3 - 3 * u}, {1, 0.3 - 2 * u}, {2, 0.3 - 3 * u}},
       {0.3 / lu, 0.2 / lu},
       {0.2 / lu, 0.3 / lu}},
      {"points 0.015 apart: the second goes",
       {{{{0, 0}, {0.015, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}}},
       {{{{0, 0}, {1, 0}}, {{0, 0.2}, {1, 0.2}}}},
       {{0, 0.1}, {1, 0.1}},
       {0.2},
       {0.2}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    cis_deux_lignes branche = c.branche;
    cis_deux_lignes completee;
    cis_ligne_moyenne lm;
    int ier1 = 0;
    cis_determination_ligne_moyenne(branche, completee, lm, ier1);
    ASSERT_EQ(ier1, 0) << console.str();
    EXPECT_EQ(console.str(), "");
    attendre_points(completee[0], c.completee[0]);
    attendre_points(completee[1], c.completee[1]);
    attendre_points(lm.points, c.ligne_moyenne);
    ASSERT_EQ(lm.epaisseur_debut_seg_ligne_moyenne.size(), c.debut.size());
    ASSERT_EQ(lm.epaisseur_fin_seg_ligne_moyenne.size(), c.fin.size());
    for (std::size_t j = 0; j < c.debut.size(); ++j) {
      EXPECT_NEAR(lm.epaisseur_debut_seg_ligne_moyenne[j], c.debut[j], 1e-12) << "segment " << j + 1;
      EXPECT_NEAR(lm.epaisseur_fin_seg_ligne_moyenne[j], c.fin[j], 1e-12) << "segment " << j + 1;
    }
  }
}

TEST_F(cis_ligne_moyenne_test, a_mean_line_over_several_quadrilaterals_stays_on_the_bisector) {
  // Sides z = 0 from y = 0 to 2, and z = 0.6 - 0.1 y through (1, 0.5) to (2.1, 0.39): apex
  // (6, 0), bisector z = t (6 - y). The vertex (1, 0.5) drops its foot square to its side,
  // at (0.95, 0). Each segment lies on the bisector, from the end side y = 0 through the
  // cross side (0.95, 0)-(1, 0.5) (z = 10 (y - 0.95)) to the end side (2, 0)-(2.1, 0.39)
  // (z = 3.9 (y - 2)). Across the bisector at distance D from the apex the strip is 2 D t
  // wide, so each segment's end thicknesses are in the ratio of those distances, and the
  // walls hold the strip's area.
  const double t = tan_demi_angle(0.1);
  const double y2 = (6 * t + 9.5) / (10 + t), y3 = (6 * t + 7.8) / (3.9 + t);
  const cis_polyligne attendue = {{0, 6 * t}, {y2, t * (6 - y2)}, {y3, t * (6 - y3)}};
  cis_deux_lignes branche = {{{{0, 0}, {2, 0}}, {{0, 0.6}, {1, 0.5}, {2.1, 0.39}}}};
  cis_deux_lignes completee;
  cis_ligne_moyenne lm;
  int ier1 = 0;
  cis_determination_ligne_moyenne(branche, completee, lm, ier1);
  ASSERT_EQ(ier1, 0) << console.str();
  attendre_points(completee[0], {{0, 0}, {0.95, 0}, {2, 0}});
  attendre_points(lm.points, attendue);
  double aire = 0.0;
  for (int j = 0; j + 1 < lm.nlm(); ++j) {
    const double d1 = std::hypot(6 - attendue[j].y, attendue[j].z);
    const double d2 = std::hypot(6 - attendue[j + 1].y, attendue[j + 1].z);
    const double e1 = lm.epaisseur_debut_seg_ligne_moyenne[j],
                 e2 = lm.epaisseur_fin_seg_ligne_moyenne[j];
    EXPECT_NEAR(e1 / e2, d1 / d2, 1e-12) << "segment " << j + 1;
    aire += (e1 + e2) / 2 * (d1 - d2);
  }
  // The polygon (0, 0), (2, 0), (2.1, 0.39), (1, 0.5), (0, 0.6) by the shoelace formula.
  EXPECT_NEAR(aire, (2 * 0.39 + 2.1 * 0.5 - 0.39 + 0.6) / 2, 1e-12);
}

TEST_F(cis_ligne_moyenne_test, close_points_are_removed_from_the_sides_in_place) {
  cis_deux_lignes branche = {
      {{{0, 0}, {0.015, 0}, {0.03, 0}, {1, 0}}, {{0, 0.2}, {0.5, 0.2}, {0.51, 0.2}, {1, 0.2}}}};
  cis_deux_lignes completee;
  cis_ligne_moyenne lm;
  int ier1 = 0;
  cis_determination_ligne_moyenne(branche, completee, lm, ier1);
  ASSERT_EQ(ier1, 0) << console.str();
  // (0.03, 0) is 0.03 from (0, 0) once (0.015, 0) is gone, so it stays.
  attendre_points(branche[0], {{0, 0}, {0.03, 0}, {1, 0}});
  attendre_points(branche[1], {{0, 0.2}, {0.5, 0.2}, {1, 0.2}});
}

// Each failure counts once and writes its lines; the values six a line, 0.123456E+01.
TEST_F(cis_ligne_moyenne_test, each_failure_is_counted_once_with_its_diagnostic) {
  struct cas {
    std::string nom;
    cis_deux_lignes branche;
    std::vector<std::string> lignes;
  };
  const std::string zero = " 0.000000E+00";
  const std::vector<cas> cas_ = {
      {"a side reduced to one point",
       {{{{1.5, 0.25}, {1.51, 0.25}}, {{0, 0.2}, {1, 0.2}}}},
       {"  - Nombre Insuffisant De Points Sur Ligne De Branche Reduite", " 0.150000E+01 0.250000E+00"}},
      {"completed lines of 5 and 4 points",
       {{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{0, 0.2}, {1, 0.2}, {2, 0.2}, {3, 0.2}}}},
       {"  - Determination De Ligne Moyenne De Branche Impossible",
        " ligne 1 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 2",
        " et Ligne 2 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 1",
        " ayant Des Nombres De Points Differents     5     4",
        " - coordonnees Des Points Des 2 Lignes Delimitant La Branche Initiale ...",
        zero + zero + " 0.100000E+01" + zero + " 0.200000E+01" + zero,
        " 0.300000E+01" + zero + " 0.400000E+01" + zero,
        zero + " 0.200000E+00 0.100000E+01 0.200000E+00 0.200000E+01 0.200000E+00",
        " 0.300000E+01 0.200000E+00", " et La Branche Completee",
        zero + zero + " 0.100000E+01" + zero + " 0.200000E+01" + zero,
        " 0.300000E+01" + zero + " 0.400000E+01" + zero,
        zero + " 0.200000E+00 0.100000E+01 0.200000E+00 0.200000E+01 0.200000E+00",
        " 0.300000E+01 0.200000E+00"}},
      {"facing points 0.005 apart",
       {{{{0, 0}, {1, 0}}, {{0, 0.005}, {1, 0.3}}}},
       {"  - Points De Lignes De Branche Confondus", zero + zero + " 0.100000E+01" + zero,
        zero + " 0.500000E-02 0.100000E+01 0.300000E+00"}},
      {"three aligned corners",
       {{{{0, 0}, {1, 0}}, {{0, 0.2}, {0, 0.5}}}},
       {"  Angle Interne De Quadrilatere", " de Branche Voisin De 0 Ou 180 Degres",
        zero + zero + " 0.100000E+01" + zero + zero + " 0.200000E+00", zero + " 0.500000E+00"}},
      // The bisector at (1, 1) meets the other side at (3, 2), the one at (0.4, 0.2) at
      // (1, 2): on an earlier segment, or behind the first foot on the same one.
      {"feet out of order",
       {{{{0, 1}, {1, 1}, {0.4, 0.2}, {0.4, 1.7}}, {{0, 2}, {2, 2}, {4, 2}}}},
       {"  - Projections De Bissectrices", " de Ligne De Branche Dans Le Mauvais Ordre",
        zero + " 0.100000E+01 0.100000E+01 0.100000E+01 0.400000E+00 0.200000E+00",
        " 0.400000E+00 0.170000E+01",
        zero + " 0.200000E+01 0.200000E+01 0.200000E+01 0.400000E+01 0.200000E+01"}},
      {"foot behind the previous one on the same segment",
       {{{{0, 1}, {1, 1}, {0.4, 0.2}, {0.4, 1.7}}, {{0, 2}, {4, 2}}}},
       {"  - Quadrilatere De Branche Reduit A Un Triangle",
        zero + " 0.100000E+01 0.100000E+01 0.100000E+01 0.400000E+00 0.200000E+00",
        " 0.400000E+00 0.170000E+01", zero + " 0.200000E+01 0.400000E+01 0.200000E+01"}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    console.str("");
    cis_deux_lignes branche = c.branche;
    cis_deux_lignes completee;
    cis_ligne_moyenne lm;
    int ier1 = 2;
    cis_determination_ligne_moyenne(branche, completee, lm, ier1);
    EXPECT_EQ(ier1, 3);
    EXPECT_EQ(lignes(console), c.lignes);
  }
}

TEST_F(cis_ligne_moyenne_test, a_point_that_is_not_finite_is_a_counted_failure) {
  const double infini = std::numeric_limits<double>::infinity();
  for (const double v : {infini, std::numeric_limits<double>::quiet_NaN()}) {
    console.str("");
    cis_deux_lignes branche = {{{{0, 0}, {1, 0}}, {{0, 0.2}, {1, v}}}};
    cis_deux_lignes completee;
    cis_ligne_moyenne lm;
    int ier1 = 0;
    cis_determination_ligne_moyenne(branche, completee, lm, ier1);
    EXPECT_EQ(ier1, 1);
    const std::vector<std::string> lus = lignes(console);
    ASSERT_EQ(lus.size(), 3u);
    EXPECT_EQ(lus[0], "  - Geometrie De Branche Degeneree");
    EXPECT_EQ(lus[1], " 0.000000E+00 0.000000E+00 0.100000E+01 0.000000E+00");
    EXPECT_EQ(lm.nlm(), 0);
  }
}

TEST_F(cis_ligne_moyenne_test, far_coordinates_keep_their_thickness) {
  // A strip 1e200 long and 1 deep: the squares of its length overflow, not its length.
  cis_deux_lignes branche = {{{{0, 0}, {1e200, 0}}, {{0, 1}, {1e200, 1}}}};
  cis_deux_lignes completee;
  cis_ligne_moyenne lm;
  int ier1 = 0;
  cis_determination_ligne_moyenne(branche, completee, lm, ier1);
  ASSERT_EQ(ier1, 0) << console.str();
  EXPECT_DOUBLE_EQ(lm.epaisseur_debut_seg_ligne_moyenne[0], 1.0);
  EXPECT_DOUBLE_EQ(lm.epaisseur_fin_seg_ligne_moyenne[0], 1.0);
}

TEST_F(cis_ligne_moyenne_test, a_mean_line_segment_of_0_02_is_kept_and_one_of_0_019_refused) {
  // The rectangle (0, 0), (1, 0), (0, 0.2), (1, 0.2) of area 0.2, cut by a short segment
  // along its middle: widths 0.2 at both ends.
  double debut = -1.0, fin = -1.0;
  int ier1 = 0;
  cis_calcul_epaisseur_equivalente_quadrilatere(0, 0, 1, 0, 0, 0.2, 1, 0.2, 0.5, 0.1, 0.52, 0.1,
                                                0.2 * 0.02, debut, fin, ier1);
  EXPECT_EQ(ier1, 0);
  EXPECT_NEAR(debut, 0.2, 1e-12);
  EXPECT_NEAR(fin, 0.2, 1e-12);

  cis_calcul_epaisseur_equivalente_quadrilatere(0, 0, 1, 0, 0, 0.2, 1, 0.2, 0.5, 0.1, 0.519, 0.1,
                                                0.2 * 0.019, debut, fin, ier1);
  EXPECT_EQ(ier1, 1);
  const std::string zero = " 0.000000E+00";
  EXPECT_EQ(lignes(console), (std::vector<std::string>{
                                 "  - 2 Points De Ligne Moyenne Trop Rapproches",
                                 " Coin A du quadrangle     " + zero + zero,
                                 " Coin B du quadrangle      0.100000E+01" + zero,
                                 " Coin C du quadrangle     " + zero + " 0.200000E+00",
                                 " Coin D du quadrangle      0.100000E+01 0.200000E+00",
                                 " Point d\xE9"
                                 "but ligne moyenne 0.500000E+00 0.100000E+00",
                                 " Point fin   ligne moyenne 0.519000E+00 0.100000E+00",
                             }));
}

TEST_F(cis_ligne_moyenne_test, the_area_of_a_quadrilateral_in_either_direction) {
  // The trapezoid (0, 0), (2, 0), (1, 1), (0, 1): (2 + 1) / 2 x 1.
  for (const double signe : {1.0, -1.0}) {
    double s = 0.0;
    int ier1 = 0;
    vok_controle_angles_interieurs(0, 0, 2 * signe, 0, 0, 1, 1 * signe, 1, s, ier1);
    EXPECT_EQ(ier1, 0);
    EXPECT_DOUBLE_EQ(s, 1.5);
  }
}

}  // namespace
