// Whole runs that verify sections near their ultimate capacity and draw their interaction
// diagrams, checked against an exact capacity solver written apart from the program
// (support/capacite_exacte.h): a load the section carries is in equilibrium, one beyond
// its capacity is not, and the diagram goes once around the domain on its boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "support/capacite_exacte.h"
#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/polygone.h"

namespace {

using std::numbers::pi;

double aire_barre(double diametre_mm) { return pi * diametre_mm * diametre_mm / 4e6; }

// Materials: the concrete of strength `fck` (MPa) and a B500 class B steel (f_yd = 500 / 1.15
// MPa, elastic then perfectly plastic up to -0.05) that carries compression, or not when
// `confine` is false.
std::string materiaux_capacite(const std::string& fck, bool confine = true) {
  return "MATE BETO BET TITR 'Beton' FCK " + fck +
         " PREC NON FIN_MATE\n"
         "MATE ACIE HA TITR 'B500B' FYK 500. TYPE T_B" +
         (confine ? " CONF OUI" : "") + " FIN_MATE\n";
}

std::string barre(const std::string& nom, int diametre, const std::vector<std::array<double, 2>>& points,
                  int numero) {
  std::ostringstream s;
  s << "    FERR " << nom << " TITR 'barres' MATE HA DIAM " << diametre << ". POIN";
  for (const auto& [y, z] : points) s << " NUME " << numero++ << " Y " << y << " Z " << z;
  s << " FIN_POIN FIN_FERR\n";
  return s.str();
}

// A rectangle of half-sizes (a, b) with its bars.
std::string rectangle(double a, double b, const std::string& barres) {
  std::ostringstream s;
  s << "SECT S TITR 'Section'\n  CONT BETON TITR 'Beton' MATE BET\n    POIN NUME 1 Y " << -a << " Z "
    << -b << " NUME 2 Y " << a << " Z " << -b << " NUME 3 Y " << a << " Z " << b << " NUME 4 Y " << -a
    << " Z " << b << " FIN_POIN\n"
    << barres << "  FIN_CONT\nFIN_SECT\n";
  return s.str();
}

points_plan rectangle_oracle(double a, double b) { return {{-a, -b}, {a, -b}, {a, b}, {-a, b}}; }

// The ultimate load set W of the efforts (title, N, MY, MZ).
struct effort {
  std::string titre;
  double n, my, mz;
};
std::string sollicitations_capacite(const std::vector<effort>& efforts) {
  std::ostringstream s;
  s << "SOLL W SECT S TITR 'Efforts' REPE GEOM\n  ETAT ELU DURA SITU EXPL SERV POND\n";
  for (const effort& e : efforts)
    s << "    EFFO G TITR '" << e.titre << "' N " << e.n << " MY " << e.my << " MZ " << e.mz
      << " FIN_EFFO\n";
  s << "  FIN_ETAT\nFIN_SOLL\n";
  return s.str();
}

// The verdict lines of standard output ("Equilibre" or "Non Equilibre"), in order.
std::vector<std::string> verdicts(const resultat_vok& r) {
  std::vector<std::string> v;
  for (const std::string& l : r.lignes()) {
    if (l.rfind(" ==> Equilibre sous :", 0) == 0) v.push_back("Equilibre");
    if (l.rfind(" ==> Non Equilibre sous :", 0) == 0) v.push_back("Non Equilibre");
  }
  return v;
}

// The points of the diagram's value table in the text note: the lines of two numbers that
// follow the header of its two coordinates.
points_plan points_diagramme(const std::vector<std::string>& note) {
  points_plan points;
  bool dans_tableau = false;
  for (const std::string& l : note) {
    std::istringstream s(l);
    std::vector<std::string> mots;
    for (std::string m; s >> m;) mots.push_back(m);
    if (mots.size() == 2 && mots[0] == "My" && mots[1] == "Mz") {
      dans_tableau = true;
      continue;
    }
    if (!dans_tableau) continue;
    if (mots.size() != 2) {
      if (!points.empty()) break;
      continue;
    }
    char* fin0 = nullptr;
    char* fin1 = nullptr;
    const double x = std::strtod(mots[0].c_str(), &fin0), y = std::strtod(mots[1].c_str(), &fin1);
    if (*fin0 != '\0' || *fin1 != '\0') break;
    points.push_back({x, y});
  }
  return points;
}

// A diagram at fixed N: 100 points, a simple polygon going once counter-clockwise around
// the origin, convex to the search's tolerance (a thousandth of the ranges, doubled), and
// each point on the oracle's boundary along its own ray within `precision` (the table
// gives five digits). From C50 on the program stores the concrete's curve of exponent n
// as cubics through four of its points, which run up to 0.4 % above the curve between
// them: its capacities then lie up to about 1 % above the exact curve's.
void attendre_diagramme(const points_plan& points, const oracle_section& oracle, double n,
                        double precision) {
  ASSERT_EQ(points.size(), 100u);
  EXPECT_EQ(enroulement(points, {0.0, 0.0}), 1);
  EXPECT_TRUE(polygone_simple(points));
  EXPECT_LE(ecart_convexite(points), 0.002);
  for (const auto& [my, mz] : points) {
    const double m = std::hypot(my, mz);
    const auto capacite = oracle.moment_resistant(n, std::atan2(mz, my));
    ASSERT_TRUE(capacite.has_value());
    EXPECT_NEAR(m / *capacite, 1.0, precision) << "point (" << my << ", " << mz << ")";
  }
}

using vok_capacite_ultime = execution_vok;

// A C62 rectangle bent about its weak axis under a high normal force. The exact capacity
// along MZ at N = 11.875 MN is 1.666 MN.m: the moments up to 1.6 are carried and 1.7 is not,
// whatever the path the Newton iteration takes from the zero deformation.
TEST_F(vok_capacite_ultime, weak_axis_bending_under_a_high_normal_force) {
  const double a = 0.2945, b = 0.48, n = 11.875;
  const std::vector<oracle_barre> barres{{-0.2495, -0.435, aire_barre(20)},
                                         {0.2495, -0.435, aire_barre(20)},
                                         {0.0, 0.439, aire_barre(12)},
                                         {-0.2455, -0.34, aire_barre(28)},
                                         {0.2455, -0.34, aire_barre(28)}};
  const oracle_section oracle(rectangle_oracle(a, b), barres, oracle_beton::ec2(62.0), oracle_acier{});
  const double capacite = *oracle.moment_resistant(n, pi / 2.0);
  ASSERT_NEAR(capacite, 1.666, 0.001);

  std::vector<effort> efforts;
  for (double mz : {0.9, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7}) efforts.push_back({"MZ", n, 0.0, mz});
  const std::string donnees = "VOK\n" + materiaux_capacite("62.") +
                              rectangle(a, b,
                                        barre("F1", 20, {{-0.2495, -0.435}, {0.2495, -0.435}}, 11) +
                                            barre("F2", 12, {{0.0, 0.439}}, 21) +
                                            barre("F3", 28, {{-0.2455, -0.34}, {0.2455, -0.34}}, 31)) +
                              sollicitations_capacite(efforts) +
                              "JUST S SOLL W FIN_JUST\n"
                              "INTE D SECT S TITR 'N fixe' FIXE N 11.875 FIN_INTE\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "weak.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(verdicts(r), (std::vector<std::string>{"Equilibre", "Equilibre", "Equilibre", "Equilibre",
                                                   "Equilibre", "Equilibre", "Non Equilibre"}));
  const points_plan points = points_diagramme(lignes("weak.txt"));
  attendre_diagramme(points, oracle, n, 0.01);
  double mz_max = 0.0;
  for (const auto& p : points) mz_max = std::max(mz_max, p[1]);
  EXPECT_GE(mz_max, 1.66);
}

// A C25 rectangle with one bar near each face under a normal force of 3.74 MN: its diagram
// goes once around the domain and reaches the exact capacities about y, 1.0293 and
// -0.9761 MN.m, within 0.5 %.
TEST_F(vok_capacite_ultime, diagram_of_a_lightly_reinforced_column_winds_once) {
  const double a = 0.2295, b = 0.476, n = 3.74082;
  const oracle_section oracle(rectangle_oracle(a, b),
                              {{0.0, -0.433, aire_barre(16)}, {0.0, 0.425, aire_barre(32)}},
                              oracle_beton::ec2(25.0), oracle_acier{});
  EXPECT_NEAR(*oracle.moment_resistant(n, 0.0), 1.0293, 0.0001);
  EXPECT_NEAR(*oracle.moment_resistant(n, pi), 0.9761, 0.0001);
  const std::string donnees =
      "VOK\n" + materiaux_capacite("25.") +
      rectangle(a, b, barre("F1", 16, {{0.0, -0.433}}, 11) + barre("F2", 32, {{0.0, 0.425}}, 21)) +
      "INTE D SECT S FIXE N 3.74082D0 FIN_INTE\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "lap.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const points_plan points = points_diagramme(lignes("lap.txt"));
  attendre_diagramme(points, oracle, n, 0.005);
  double my_min = 0.0, my_max = 0.0;
  for (const auto& p : points) {
    my_min = std::min(my_min, p[0]);
    my_max = std::max(my_max, p[0]);
  }
  EXPECT_NEAR(my_max / 1.0293, 1.0, 0.005);
  EXPECT_NEAR(my_min / -0.9761, 1.0, 0.005);
}

// A C31 circle of diameter 0.401 m (a polygon of 72 sides) with two bars of 32 mm, in
// tension: the moments 0.010 and 0.030 MN.m are both within its capacity of 0.033 MN.m,
// and its diagram reaches it instead of collapsing to the origin. From the zero deformation
// every step cracks the whole concrete, and the two bars, on a line through the centre,
// alone have no stiffness for the rotation that brings its edge back into compression.
TEST_F(vok_capacite_ultime, circle_in_tension) {
  const double n = -0.49511;
  points_plan cercle;
  for (int k = 0; k < 72; ++k)
    cercle.push_back({0.2005 * std::cos(2.0 * pi * k / 72.0), 0.2005 * std::sin(2.0 * pi * k / 72.0)});
  const oracle_section oracle(
      cercle, {{0.041356, 0.138455, aire_barre(32)}, {-0.041356, -0.138455, aire_barre(32)}},
      oracle_beton::ec2(31.0), oracle_acier{});
  ASSERT_GT(*oracle.moment_resistant(n, 0.0), 0.030 / 0.98);
  const std::string donnees =
      "VOK\n" + materiaux_capacite("31.") +
      "SECT S TITR 'Cercle'\n  CONT BETON TITR 'Beton' MATE BET\n"
      "    CIRC DIAM 0.401 NOMB 72 FIN_CIRC\n" +
      barre("F1", 32, {{0.041356, 0.138455}, {-0.041356, -0.138455}}, 101) + "  FIN_CONT\nFIN_SECT\n" +
      sollicitations_capacite({{"MY=0.010", n, 0.010, 0.0}, {"MY=0.030", n, 0.030, 0.0}}) +
      "JUST S SOLL W FIN_JUST\n"
      "INTE D SECT S FIXE N -0.49511D0 FIN_INTE\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "circ.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(verdicts(r), (std::vector<std::string>{"Equilibre", "Equilibre"}));
  const points_plan points = points_diagramme(lignes("circ.txt"));
  attendre_diagramme(points, oracle, n, 0.005);
  double m_max = 0.0;
  for (const auto& p : points) m_max = std::max(m_max, std::hypot(p[0], p[1]));
  EXPECT_GE(m_max, 0.0325);
}

// A C30 beam 0.25 x 0.50 m with three bars of 16 mm 0.06 m above its bottom face, which
// carry no compression, under a light tension (N = -0.0154 MN). The exact capacities about
// y are 0.10528 MN.m and, hogging, 0.00428 MN.m: a hogging moment is carried only by the
// bottom fibres in compression beside bars stretched just above them, a plane the Newton
// iteration from the zero deformation does not reach once every step has cracked the whole
// concrete. Every moment within them is carried (MY = 0 and 0.002 were refused before), and
// the diagram's points lie within 0.5 % of the boundary, the short hogging radii included.
TEST_F(vok_capacite_ultime, light_tension_with_bars_that_carry_no_compression) {
  const double a = 0.125, b = 0.25, n = -0.0154;
  const double aire = aire_barre(16);
  oracle_acier acier;
  acier.compression = false;
  const oracle_section oracle(rectangle_oracle(a, b),
                              {{-0.07, -0.19, aire}, {0.0, -0.19, aire}, {0.07, -0.19, aire}},
                              oracle_beton::ec2(30.0), acier);
  const double positif = *oracle.moment_resistant(n, 0.0), negatif = *oracle.moment_resistant(n, pi);
  ASSERT_NEAR(positif, 0.10528, 0.0001);
  ASSERT_NEAR(negatif, 0.00428, 0.00001);

  std::vector<effort> efforts;
  std::vector<std::string> attendus;
  for (const double f : {-1.01, -0.98, -0.5, 0.0, 0.5, 0.98, 1.01}) {
    const double my = f < 0.0 ? f * negatif : f * positif;
    efforts.push_back({"MY", n, my, 0.0});
    attendus.push_back(std::abs(f) > 1.0 ? "Non Equilibre" : "Equilibre");
  }
  efforts.push_back({"MY=0.002", n, 0.002, 0.0});
  attendus.push_back("Equilibre");
  const std::string donnees =
      "VOK\n" + materiaux_capacite("30.", false) +
      rectangle(a, b, barre("A1", 16, {{-0.07, -0.19}, {0.0, -0.19}, {0.07, -0.19}}, 11)) +
      sollicitations_capacite(efforts) +
      "JUST S SOLL W FIN_JUST\n"
      "INTE D SECT S FIXE N -0.0154D0 FIN_INTE\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "tirant.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(verdicts(r), attendus);

  attendre_diagramme(points_diagramme(lignes("tirant.txt")), oracle, n, 0.005);
}

// The rectangle 1.00 x 0.80 m of C30 with three bars of 20 mm along its bottom and one of
// 10 mm at a top corner, in tension at N = -0.3551 MN, 0.8 of the force of its bars
// (As fyd = 1021.0 mm2 x 434.78 MPa = 0.4439 MN): the bars' moments about the centre of the
// concrete no longer allow M = 0, and the domain is a small region away from the origin of
// the plane (My, Mz). "INTE" draws it (it said "Diagramme d'interactions vide") with each
// point within 0.5 % of the exact boundary along the ray from the diagram's centre, and
// "JUST" in the same run agrees with it: the load inside the exact domain is in
// equilibrium, the one at M = 0 is not.
TEST_F(vok_capacite_ultime, diagram_in_tension_away_from_the_origin) {
  const double n = -0.3551;
  const std::vector<oracle_barre> barres{{-0.4, -0.35, aire_barre(20)},
                                         {-0.2, -0.35, aire_barre(20)},
                                         {0.0, -0.35, aire_barre(20)},
                                         {-0.4, 0.35, aire_barre(10)}};
  const oracle_section oracle(rectangle_oracle(0.5, 0.4), barres, oracle_beton::ec2(30.0),
                              oracle_acier{});
  ASSERT_FALSE(oracle.moment_resistant(n, 0.0).has_value());  // M = 0 is not carried

  const std::string donnees =
      "VOK\n" + materiaux_capacite("30.") +
      rectangle(0.5, 0.4,
                barre("F1", 20, {{-0.4, -0.35}, {-0.2, -0.35}, {0.0, -0.35}}, 11) +
                    barre("F2", 10, {{-0.4, 0.35}}, 21)) +
      sollicitations_capacite({{"CENTRE", n, 0.1315, -0.0957}, {"M0", n, 0.1315, 0.0}}) +
      "JUST S SOLL W FIN_JUST\n"
      "INTE D SECT S TITR 'N fixe' FIXE N -0.3551D0 FIN_INTE\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees, "traction.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie.find("vide"), std::string::npos) << r.sortie;
  EXPECT_EQ(verdicts(r), (std::vector<std::string>{"Equilibre", "Non Equilibre"}));

  const points_plan points = points_diagramme(lignes("traction.txt"));
  ASSERT_EQ(points.size(), 100u);
  const std::array<double, 2> centre = centre_polygone(points);
  EXPECT_EQ(enroulement(points, centre), 1);
  EXPECT_TRUE(polygone_simple(points));
  for (const auto& [my, mz] : points) {
    const auto m = oracle.moment_resistant(n, std::atan2(mz - centre[1], my - centre[0]), centre);
    ASSERT_TRUE(m.has_value());
    EXPECT_NEAR(std::hypot(my - centre[0], mz - centre[1]) / *m, 1.0, 0.005)
        << "point (" << my << ", " << mz << ")";
  }
  // The verdicts' loads against the same exact boundary, and against the drawn polygon.
  const auto dedans = [&](double my, double mz) {
    const auto m = oracle.moment_resistant(n, std::atan2(mz - centre[1], my - centre[0]), centre);
    return m.has_value() && std::hypot(my - centre[0], mz - centre[1]) < *m;
  };
  EXPECT_TRUE(dedans(0.1315, -0.0957));
  EXPECT_FALSE(dedans(0.1315, 0.0));
  EXPECT_EQ(enroulement(points, {0.1315, -0.0957}), 1);
  EXPECT_EQ(enroulement(points, {0.1315, 0.0}), 0);
}

// The trapezoid of C80 (bottom 0.60, top 0.30, height 0.80 m about its centroid, two bars of
// 25 mm at its foot, two of 16 mm at its head) with one component of the moment fixed near
// its greatest value. Such a plane cuts a slice a few per cent of N long far from the origin
// of the plane; the diagram was called empty there. The verification's diagram (under REPE
// BRUT, in the same frame) and the INTE command draw the same table, run to status 0, and the
// four loads placed in the slice are in equilibrium. Past the greatest value both say
// "vide" and name the fixed value and the greatest.
//
// The greatest values, from the exact solver on the program's curve of C80 (the kernel's
// tests, support/capacite_exacte.h): MZ 1.01203 MN.m, MY 1.64512 MN.m. The slices at the
// first two fixed MZ, measured apart with another exact solver: N from 6.1327 to 9.916 MN and
// from 6.7865 to 9.0728 MN (the exact solver of support/ on the program's curve finds 6.1395
// to 9.8935 and 6.7981 to 9.0427 MN, within a third of a per cent of them).
struct cas_trapeze_c80 {
  std::string composante;
  double valeur;                  ///< MN.m
  std::array<double, 2> tranche;  ///< the exact slice's least and greatest N (MN); 0, 0 unchecked
  std::string motif;              ///< where the diagram is empty, why
};

std::string trapeze_c80(const std::string& composante, double valeur) {
  std::ostringstream v;
  v.precision(13);
  v << composante << " " << valeur;
  return "VOK\n" + materiaux_capacite("80.") +
         "SECT S TITR 'trapeze'\n  CONT BETON TITR 'Beton' MATE BET\n"
         "    POIN NUME 1 Y -0.3 Z -0.355555556 NUME 2 Y 0.3 Z -0.355555556 NUME 3 Y 0.15 Z 0.444444444\n"
         "         NUME 4 Y -0.15 Z 0.444444444 FIN_POIN\n" +
         barre("F1", 25, {{-0.24, -0.305555556}, {0.24, -0.305555556}}, 1001) +
         barre("F2", 16, {{-0.1, 0.394444444}, {0.1, 0.394444444}}, 1003) +
         "  FIN_CONT\nFIN_SECT\n"
         "SOLL W SECT S TITR 'plan' REPE BRUT\n  ETAT ELU DURA SITU EXPL SERV POND\n"
         "    EFFO G TITR 'K0' N 8.024351050754 MY 0.2944485085554 MZ 0.9620432273393 FIN_EFFO\n"
         "    EFFO G TITR 'K1' N 8.024351050754 MY 0.3840561266588 MZ 0.9620432273393 FIN_EFFO\n"
         "    EFFO G TITR 'K2' N 8.024351050754 MY 0.2048408904519 MZ 0.9620432273393 FIN_EFFO\n"
         "    EFFO G TITR 'K3' N 6.208411724742 MY 0.2574565586761 MZ 0.9620432273393 FIN_EFFO\n"
         "  FIN_ETAT\nFIN_SOLL\n"
         "JUST S DEFO BORN INTE FIXE " +
         v.str() +
         " SOLL W FIN_JUST\n"
         "INTE D1 SECT S TITR 'commande' FIXE " +
         v.str() +
         " ETAT ELU DURA SITU EXPL SERV FIN_INTE\n"
         "FIN_CALC\n";
}

class vok_trapeze_c80 : public execution_vok, public testing::WithParamInterface<cas_trapeze_c80> {};

TEST_P(vok_trapeze_c80, near_its_greatest_moment_the_slice_is_drawn_and_past_it_is_empty) {
  const cas_trapeze_c80& c = GetParam();
  const resultat_vok r = lancer_donnees(trapeze_c80(c.composante, c.valeur), "trapeze.vok");
  EXPECT_EQ(verdicts(r), std::vector<std::string>(4, "Equilibre"));
  const std::vector<std::array<double, 2>> lignes_table = lignes_tableau(lignes("trapeze.txt"));
  if (!c.motif.empty()) {
    EXPECT_EQ(r.statut, 1) << r.sortie;
    EXPECT_TRUE(lignes_table.empty());
    EXPECT_TRUE(contient(r.lignes(), " S- Diagramme d'interactions vide : aucun affichage - " + c.motif))
        << r.sortie;
    EXPECT_TRUE(contient(r.lignes(), "      - Diagramme d'interactions vide : " + c.motif)) << r.sortie;
    return;
  }
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie.find("vide"), std::string::npos) << r.sortie;
  // The verification's table, then the command's.
  ASSERT_EQ(lignes_table.size(), 200u);
  const std::vector<std::array<double, 2>> justification(lignes_table.begin(),
                                                         lignes_table.begin() + 100);
  const std::vector<std::array<double, 2>> commande(lignes_table.begin() + 100, lignes_table.end());
  EXPECT_EQ(justification, commande);
  if (c.tranche[1] == 0.0) return;
  double n_bas = INFINITY, n_haut = -INFINITY;
  for (const auto& [m, n] : commande) {
    n_bas = std::min(n_bas, n);
    n_haut = std::max(n_haut, n);
  }
  EXPECT_NEAR(n_bas / c.tranche[0], 1.0, 0.005);
  EXPECT_NEAR(n_haut / c.tranche[1], 1.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    niveaux, vok_trapeze_c80,
    testing::Values(cas_trapeze_c80{"MZ", 0.9620432273393, {6.1327, 9.916}, ""},
                    cas_trapeze_c80{"MZ", 0.9924235397816, {6.7865, 9.0728}, ""},
                    cas_trapeze_c80{"MZ", 0.995 * 1.01203, {}, ""},
                    cas_trapeze_c80{"MY", 0.995 * 1.64512, {}, ""},
                    cas_trapeze_c80{
                        "MZ",
                        1.001 * 1.01203,
                        {},
                        "MZ fixe 0.10130E+01 au-dela de sa plus grande valeur dans la section "
                        "(0.10120E+01)"}),
    [](const testing::TestParamInfo<cas_trapeze_c80>& info) {
      return info.param.composante + "_" + std::to_string(static_cast<int>(info.param.valeur * 1e4));
    });

// The tables of a note's diagram, one a piece: the rows of two numbers after each title
// "Tableau des valeurs" (of one piece) or "Tableau des valeurs - morceau k" (of several).
std::vector<points_plan> tables_morceaux(const std::vector<std::string>& note) {
  std::vector<points_plan> tables;
  for (const std::string& l : note) {
    if (l.find("Tableau des valeurs") != std::string::npos) {
      tables.emplace_back();
      continue;
    }
    std::istringstream s(l);
    std::array<double, 2> xy{};
    std::string reste;
    if (!tables.empty() && (s >> xy[0] >> xy[1]) && !(s >> reste)) tables.back().push_back(xy);
  }
  return tables;
}

// The least and the greatest ordinate (N) of the rows of `t`.
std::array<double, 2> etendue_n(const points_plan& t) {
  std::array<double, 2> n{INFINITY, -INFINITY};
  for (const auto& [x, y] : t) n = {std::min(n[0], y), std::max(n[1], y)};
  return n;
}

// The I of C84 (8 HA40, fyk 600 MPa) in a frame turned 30 degrees about (0.0077126,
// 0.0691622), MZ' fixed at 0.95 of its least value (-2.160377 MN.m). The domain is not convex
// there: the slice of that plane is in two pieces, N from -1.0394 to 0.7439 MN and from 2.7858
// to 4.5989 MN (measured apart with another exact solver), nothing carried between them. Nine
// loads in each piece's band of N: one in its middle and one just inside its boundary are
// carried, one just outside is not; one between the pieces is not.
const std::string i_tourne_deux_morceaux =
    "VOK\n"
    "MATE BETO CB TITR 'Beton' FCK 84. PREC NON FIN_MATE\n"
    "MATE ACIE HA TITR 'Acier' FYK 600. TYPE T_B CONF OUI FIN_MATE\n"
    "SECT S TITR 'I_C84'\n"
    "  CONT BETON TITR 'Beton' MATE CB\n"
    "    POIN NUME 1 Y -0.478716346 Z -0.391922445 NUME 2 Y 0.478716346 Z -0.391922445\n"
    "         NUME 3 Y 0.478716346 Z -0.183842635 NUME 4 Y 0.095828886 Z -0.183842635\n"
    "         NUME 5 Y 0.095828886 Z 0.511475621 NUME 6 Y 0.234102304 Z 0.511475621\n"
    "         NUME 7 Y 0.234102304 Z 0.642918492 NUME 8 Y -0.234102304 Z 0.642918492\n"
    "         NUME 9 Y -0.234102304 Z 0.511475621 NUME 10 Y -0.095828886 Z 0.511475621\n"
    "         NUME 11 Y -0.095828886 Z -0.183842635 NUME 12 Y -0.478716346 Z -0.183842635 FIN_POIN\n"
    "    FERR F1 TITR 'lit 1' MATE HA DIAM 40. POIN\n"
    "      NUME 1001 Y -0.428716346 Z -0.331416827 NUME 1002 Y -0.3062259614286 Z -0.331416827\n"
    "      NUME 1003 Y -0.1837355768571 Z -0.331416827 NUME 1004 Y -0.06124519228571 Z -0.331416827\n"
    "      NUME 1005 Y 0.06124519228571 Z -0.331416827 NUME 1006 Y 0.1837355768571 Z -0.331416827\n"
    "      NUME 1007 Y 0.3062259614286 Z -0.331416827 NUME 1008 Y 0.428716346 Z -0.331416827\n"
    "    FIN_POIN FIN_FERR\n"
    "  FIN_CONT\n"
    "FIN_SECT\n"
    "SOLL W SECT S TITR 'repere' REPE Y 0.0077126D0 Z 0.0691622D0 ANGL 30.\n"
    "  ETAT ELU DURA SITU EXPL SERV POND\n"
    "    EFFO G TITR 'P0M0' N -0.5935811497573D0 MY 3.301951771355D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0I0' N -0.5935811497573D0 MY 3.585331092177D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0O0' N -0.5935811497573D0 MY 3.632560978980D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0M1' N -0.1477449672134D0 MY 3.257080275800D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0I1' N -0.1477449672134D0 MY 3.620793673697D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0O1' N -0.1477449672134D0 MY 3.681412573347D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0M2' N 0.2980912153305D0 MY 3.222429659185D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0I2' N 0.2980912153305D0 MY 3.568921667429D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P0O2' N 0.2980912153305D0 MY 3.626670335470D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1M0' N 3.239090317145D0 MY 0.1392488333091D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1I0' N 3.239090317145D0 MY 0.4751474038146D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1O0' N 3.239090317145D0 MY 0.5311304988989D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1M1' N 3.692356578952D0 MY -1.927240371480D-04 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1I1' N 3.692356578952D0 MY 0.2530398729717D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1O1' N 3.692356578952D0 MY 0.2952453058065D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1M2' N 4.145622840758D0 MY -0.1602531763731D0 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1I2' N 4.145622840758D0 MY -1.190160040545D-02 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'P1O2' N 4.145622840758D0 MY 1.282366225582D-02 MZ -2.052357746766D0 FIN_EFFO\n"
    "    EFFO G TITR 'GAP' N 1.764875726607D0 MY 0. MZ -2.052357746766D0 FIN_EFFO\n"
    "  FIN_ETAT\n"
    "FIN_SOLL\n"
    "JUST S DEFO BORN INTE FIXE MZ -2.052357746766D0 SOLL W FIN_JUST\n"
    "FIN_CALC\n";

// Both pieces are drawn, each as its own curve with its own table, their ends within half a
// per cent of each piece's length of the exact ones, no point in the gap between them; the
// note names both; the twelve loads inside the pieces are carried and the seven others not.
TEST_F(execution_vok, a_slice_in_two_pieces_draws_both_and_nothing_between_them) {
  const resultat_vok r = lancer_donnees(i_tourne_deux_morceaux, "i.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> attendus;
  for (int k = 0; k < 6; ++k)
    attendus.insert(attendus.end(), {"Equilibre", "Equilibre", "Non Equilibre"});
  attendus.push_back("Non Equilibre");
  EXPECT_EQ(verdicts(r), attendus);
  const std::vector<std::string> note = lignes("i.txt");
  const std::vector<points_plan> tables = tables_morceaux(note);
  ASSERT_EQ(tables.size(), 2u);
  const std::array<std::array<double, 2>, 2> exactes{{{-1.0394, 0.7439}, {2.7858, 4.5989}}};
  for (std::size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE("piece " + std::to_string(m + 1));
    EXPECT_EQ(tables[m].size(), 100u);
    const std::array<double, 2> n = etendue_n(tables[m]);
    const double longueur = exactes[m][1] - exactes[m][0];
    EXPECT_NEAR(n[0], exactes[m][0], 0.005 * longueur);
    EXPECT_NEAR(n[1], exactes[m][1], 0.005 * longueur);
    for (const auto& [my, n_point] : tables[m])
      EXPECT_FALSE(n_point > 0.80 && n_point < 2.73) << n_point;
  }
  EXPECT_TRUE(std::any_of(note.begin(), note.end(), [](const std::string& l) {
    return l.rfind("    - Attention : diagramme en 2 morceaux disjoints, N de ", 0) == 0 &&
           l.find(" : aucun effort entre les morceaux n'est porte.") != std::string::npos;
  }));
  // Each table's title: the diagram's own number, then the piece's.
  for (const std::string fin :
       {". Tableau des valeurs - morceau 1   ", ". Tableau des valeurs - morceau 2   "})
    EXPECT_EQ(
        std::count_if(note.begin(), note.end(), [&](const std::string& l) { return l.ends_with(fin); }),
        1)
        << fin;
}

}  // namespace
