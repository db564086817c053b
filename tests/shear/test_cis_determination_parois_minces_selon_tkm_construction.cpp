// The construction of equivalent thin walls from vertex data laid out as the set-up lays
// it out: walls and junction points against hand constructions, the area of the walls
// against the area of the section, and the failures.
#include <cmath>
#include <string>
#include <vector>

#include "container/console_test.h"
#include "driver/vok_utilit.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"
#include "shear/cis_determination_parois_minces_selon_tkm_ligne_moyenne.h"
#include "support/lignes.h"

namespace {

/// A contour vertex: its coordinates (m), the position of its node (0: none) and its
/// position in that node's list (1 for a pendant-branch point, 0 for another vertex).
struct sommet {
  double y, z;
  int noeud = 0;
  int reference = 0;
};
using contour = std::vector<sommet>;

/// A pendant-branch point.
sommet pendant(double y, double z) { return {y, z, 0, 1}; }

struct paroi_attendue {
  int debut, fin;
  double e1, e2;
};

class cis_construction_test : public console_test {
 protected:
  void TearDown() override {
    cis_parois_minces_reinitialiser();
    console_test::TearDown();
  }

  /// Fills the module data from the contours, the external one first, as the set-up does.
  static void preparer(const std::vector<contour>& contours) {
    cis_parois_minces_reinitialiser();
    cis_parois_minces_etat& d = cis_parois_minces();
    d.nb_contours = static_cast<int>(contours.size());
    d.nb_total_sommets = 0;
    for (const contour& c : contours) d.nb_total_sommets += static_cast<int>(c.size());
    d.nb_max_val = 10 * d.nb_total_sommets;
    const std::size_t n = static_cast<std::size_t>(d.nb_max_val) + 1;
    d.nb_sommets_contours.assign(n, vok_nr_integer);
    d.y_sommets_contours.assign(n, vok_nr_double);
    d.z_sommets_contours.assign(n, vok_nr_double);
    d.ix_noeud_associe_a_sommet_contour.assign(n, 0);
    d.ix_sommet_noeud_associe_a_sommet_contour.assign(n, 0);
    int k = 0;
    for (std::size_t ic = 0; ic < contours.size(); ++ic) {
      d.nb_sommets_contours[ic + 1] = static_cast<int>(contours[ic].size());
      for (const sommet& s : contours[ic]) {
        ++k;
        d.y_sommets_contours[k] = s.y;
        d.z_sommets_contours[k] = s.z;
        d.ix_noeud_associe_a_sommet_contour[k] = s.noeud;
        d.ix_sommet_noeud_associe_a_sommet_contour[k] = s.reference;
      }
    }
    d.y_parois_minces.assign(n, vok_nr_double);
    d.z_parois_minces.assign(n, vok_nr_double);
    d.ix_point_debut_paroi.assign(n, vok_nr_integer);
    d.ix_point_fin_paroi.assign(n, vok_nr_integer);
    d.epaisseur_debut_paroi.assign(n, vok_nr_double);
    d.epaisseur_fin_paroi.assign(n, vok_nr_double);
  }

  /// Runs the construction on the contours; returns its error flag.
  static bool construire(const std::vector<contour>& contours, bool geometriquement = true,
                         int nb_max_val = 0) {
    preparer(contours);
    bool erreur = false;
    cis_determination_parois_minces_equivalentes_selon_tkm(
        nb_max_val > 0 ? nb_max_val : cis_parois_minces().nb_max_val, geometriquement, erreur);
    return erreur;
  }

  static void attendre(const cis_polyligne& points, const std::vector<paroi_attendue>& parois,
                       double tolerance = 1e-12) {
    const cis_parois_minces_etat& d = cis_parois_minces();
    ASSERT_EQ(d.nb_points_jonc_parois, static_cast<int>(points.size()));
    for (std::size_t p = 1; p <= points.size(); ++p) {
      EXPECT_NEAR(d.y_parois_minces[p], points[p - 1].y, tolerance) << "point " << p;
      EXPECT_NEAR(d.z_parois_minces[p], points[p - 1].z, tolerance) << "point " << p;
    }
    ASSERT_EQ(d.nb_parois, static_cast<int>(parois.size()));
    for (std::size_t w = 1; w <= parois.size(); ++w) {
      EXPECT_EQ(d.ix_point_debut_paroi[w], parois[w - 1].debut) << "wall " << w;
      EXPECT_EQ(d.ix_point_fin_paroi[w], parois[w - 1].fin) << "wall " << w;
      EXPECT_NEAR(d.epaisseur_debut_paroi[w], parois[w - 1].e1, tolerance) << "wall " << w;
      EXPECT_NEAR(d.epaisseur_fin_paroi[w], parois[w - 1].e2, tolerance) << "wall " << w;
    }
  }
};

// ---------------------------------------------------------------- shapes (m)

// A 1 x 0.2 rectangle with a node across its middle and its two short sides free.
const contour rectangle = {{0, 0},   {0.45, 0, 1, 1},   {0.55, 0, 1, 2},   pendant(1, 0),
                           {1, 0.2}, {0.55, 0.2, 1, 3}, {0.45, 0.2, 1, 4}, pendant(0, 0.2)};

// A 2 x 0.2 bar with a node on each end square and a vertex in the middle of its lower side.
const contour barre = {{0, 0, 1, 1},   {0.2, 0, 1, 2},   {1, 0},           {1.8, 0, 2, 1}, {2, 0, 2, 2},
                       {2, 0.2, 2, 3}, {1.8, 0.2, 2, 4}, {0.2, 0.2, 1, 3}, {0, 0.2, 1, 4}};

// A T: flange 2 x 0.2 on z from 0 to 0.2, web 0.1 wide down to z = -1, its node the
// 0.1 x 0.2 square where they meet. `horaire` lists the node clockwise.
contour te(bool horaire) {
  const int r3 = 1, r6 = horaire ? 4 : 2, r7 = 3, r10 = horaire ? 2 : 4;
  return {pendant(-0.05, -1), {0.05, -1},          {0.05, 0, 1, r3}, pendant(1, 0), {1, 0.2},
          {0.05, 0.2, 1, r6}, {-0.05, 0.2, 1, r7}, pendant(-1, 0.2), {-1, 0},       {-0.05, 0, 1, r10}};
}

// A 1 x 1 box with walls 0.1 thick and a node on each corner square; the hole runs the
// same way round as the outline.
const std::vector<contour> caisson = {
    {{0, 0, 1, 1},
     {0.1, 0, 1, 2},
     {0.9, 0, 2, 1},
     {1, 0, 2, 2},
     {1, 0.1, 2, 3},
     {1, 0.9, 3, 2},
     {1, 1, 3, 3},
     {0.9, 1, 3, 4},
     {0.1, 1, 4, 3},
     {0, 1, 4, 4},
     {0, 0.9, 4, 1},
     {0, 0.1, 1, 4}},
    {{0.1, 0.1, 1, 3}, {0.9, 0.1, 2, 4}, {0.9, 0.9, 3, 1}, {0.1, 0.9, 4, 2}}};

// An I: flanges 1 x 0.1, web 0.1 thick, a node on each web-flange square.
const contour profil_i = {{0, 0},   {0.45, 0, 1, 1},   {0.55, 0, 1, 2},   pendant(1, 0),
                          {1, 0.1}, {0.55, 0.1, 1, 3}, {0.55, 0.9, 2, 2}, pendant(1, 0.9),
                          {1, 1},   {0.55, 1, 2, 3},   {0.45, 1, 2, 4},   pendant(0, 1),
                          {0, 0.9}, {0.45, 0.9, 2, 1}, {0.45, 0.1, 1, 4}, pendant(0, 0.1)};

// A channel: web 0.1 thick along z, flanges 0.6 x 0.1, a node on each corner square.
const contour profil_u = {{0, 0, 1, 1},     {0.1, 0, 1, 2},   pendant(0.6, 0),   {0.6, 0.1},
                          {0.1, 0.1, 1, 3}, {0.1, 0.9, 2, 2}, pendant(0.6, 0.9), {0.6, 1},
                          {0.1, 1, 2, 3},   {0, 1, 2, 4},     {0, 0.9, 2, 1},    {0, 0.1, 1, 4}};

// A cantilever tapering from 0.4 to 0.2 deep over 1 m, on a 0.2 x 0.4 node.
const contour console_effilee = {{0, 0, 1, 1}, {0.2, 0, 1, 2},   pendant(1.2, 0.1),
                                 {1.2, 0.3},   {0.2, 0.4, 1, 3}, {0, 0.4, 1, 4}};

TEST_F(cis_construction_test, walls_of_hand_made_sections) {
  const double tiers = 0.4 / 3;  // T node walls: 0.02 x e / (0.05 x 0.2 + 0.05 x 0.2 + 0.1 x 0.1)
  // The T's mean lines and walls, whichever way its node is listed.
  const cis_polyligne points_te = {{0.05, 0.1}, {1, 0.1}, {-0.05, 0.1}, {-1, 0.1},
                                   {0, 0},      {0, -1},  {0, 0.1}};
  const std::vector<paroi_attendue> parois_te = {{1, 2, 0.2, 0.2},     {3, 4, 0.2, 0.2},
                                                 {5, 6, 0.1, 0.1},     {7, 1, tiers, tiers},
                                                 {7, 3, tiers, tiers}, {7, 5, tiers / 2, tiers / 2}};
  struct cas {
    std::string nom;
    std::vector<contour> contours;
    cis_polyligne points;
    std::vector<paroi_attendue> parois;
  };
  const std::vector<cas> cas_ = {
      // Two free arms, then the node point at the centroid (0.5, 0.1): 0.02 x 0.2 / (2 x
      // 0.05 x 0.2) = 0.2, the rectangle's depth everywhere.
      {"rectangle with two pendant branches",
       {rectangle},
       {{0.55, 0.1}, {1, 0.1}, {0.45, 0.1}, {0, 0.1}, {0.5, 0.1}},
       {{1, 2, 0.2, 0.2}, {3, 4, 0.2, 0.2}, {5, 1, 0.2, 0.2}, {5, 3, 0.2, 0.2}}},
      // One branch between the nodes, its mean line of 3 points; node walls 0.04 x 0.2 /
      // (0.1 x 0.2) = 0.4.
      {"bar between two nodes",
       {barre},
       {{0.2, 0.1}, {1, 0.1}, {1.8, 0.1}, {0.1, 0.1}, {1.9, 0.1}},
       {{1, 2, 0.2, 0.2}, {2, 3, 0.2, 0.2}, {4, 1, 0.4, 0.4}, {5, 3, 0.4, 0.4}}},
      {"T, its node listed counter-clockwise", {te(false)}, points_te, parois_te},
      {"T, its node listed clockwise", {te(true)}, points_te, parois_te},
      // Four branches, each from the outline and the hole; corner walls 0.01 x 0.1 / (2 x
      // 0.05 x 0.1) = 0.1, each corner's ends in the order they were made.
      {"box",
       caisson,
       {{0.1, 0.05},
        {0.9, 0.05},
        {0.95, 0.1},
        {0.95, 0.9},
        {0.9, 0.95},
        {0.1, 0.95},
        {0.05, 0.9},
        {0.05, 0.1},
        {0.05, 0.05},
        {0.95, 0.05},
        {0.95, 0.95},
        {0.05, 0.95}},
       {{1, 2, 0.1, 0.1},
        {3, 4, 0.1, 0.1},
        {5, 6, 0.1, 0.1},
        {7, 8, 0.1, 0.1},
        {9, 1, 0.1, 0.1},
        {9, 8, 0.1, 0.1},
        {10, 2, 0.1, 0.1},
        {10, 3, 0.1, 0.1},
        {11, 4, 0.1, 0.1},
        {11, 5, 0.1, 0.1},
        {12, 6, 0.1, 0.1},
        {12, 7, 0.1, 0.1}}},
      // Widths 0.4 and 0.2 across the mean line z = 0.2, area 0.3 over 1 m; node wall
      // 0.08 x 0.4 / (0.1 x 0.4) = 0.8.
      {"tapered cantilever",
       {console_effilee},
       {{0.2, 0.2}, {1.2, 0.2}, {0.1, 0.2}},
       {{1, 2, 0.4, 0.2}, {3, 1, 0.8, 0.8}}},
      // A node without branch: its point at the centroid, no wall.
      {"node alone", {{{0, 0, 1, 1}, {1, 0, 1, 2}, {0, 1, 1, 3}}}, {{1.0 / 3, 1.0 / 3}}, {}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    EXPECT_FALSE(construire(c.contours)) << console.str();
    attendre(c.points, c.parois);
  }
}

TEST_F(cis_construction_test, the_walls_carry_the_area_of_the_section) {
  // Area of the outline minus its holes, by the shoelace formula, against the sum of
  // L (e1 + e2) / 2 over the walls.
  const auto aire_polygone = [](const contour& c) {
    double a = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const sommet& p = c[i];
      const sommet& q = c[(i + 1) % c.size()];
      a += p.y * q.z - q.y * p.z;
    }
    return std::abs(a) / 2.0;
  };
  const std::vector<std::pair<std::string, std::vector<contour>>> formes = {
      {"rectangle", {rectangle}},
      {"bar", {barre}},
      {"T", {te(false)}},
      {"box", caisson},
      {"I", {profil_i}},
      {"channel", {profil_u}},
      {"tapered", {console_effilee}}};
  for (const auto& [nom, contours] : formes) {
    SCOPED_TRACE(nom);
    ASSERT_FALSE(construire(contours)) << console.str();
    double aire = aire_polygone(contours[0]);
    for (std::size_t h = 1; h < contours.size(); ++h) aire -= aire_polygone(contours[h]);
    const cis_parois_minces_etat& d = cis_parois_minces();
    double somme = 0.0;
    for (int w = 1; w <= d.nb_parois; ++w) {
      const int p1 = d.ix_point_debut_paroi[w], p2 = d.ix_point_fin_paroi[w];
      const double l = std::hypot(d.y_parois_minces[p2] - d.y_parois_minces[p1],
                                  d.z_parois_minces[p2] - d.z_parois_minces[p1]);
      somme += l * (d.epaisseur_debut_paroi[w] + d.epaisseur_fin_paroi[w]) / 2.0;
    }
    EXPECT_NEAR(somme, aire, 1e-9 * aire);
  }
}

TEST_F(cis_construction_test, node_points_mirrored_when_not_treated_geometrically) {
  // The T's node: centroid (0, 0.1), branch ends (0.05, 0.1), (-0.05, 0.1), (0, 0) of
  // mean (0, 0.2 / 3); the node point 2 G minus that mean, each wall 0.02 / distance / 3.
  ASSERT_FALSE(construire({te(false)}, false)) << console.str();
  const cis_parois_minces_etat& d = cis_parois_minces();
  ASSERT_EQ(d.nb_points_jonc_parois, 7);
  const double zn = 0.2 - 0.2 / 3;
  EXPECT_NEAR(d.y_parois_minces[7], 0.0, 1e-12);
  EXPECT_NEAR(d.z_parois_minces[7], zn, 1e-12);
  const double l1 = std::hypot(0.05, zn - 0.1), l3 = zn;
  EXPECT_NEAR(d.epaisseur_debut_paroi[4], 0.02 / l1 / 3, 1e-12);
  EXPECT_NEAR(d.epaisseur_fin_paroi[6], 0.02 / l3 / 3, 1e-12);
}

TEST_F(cis_construction_test, failures_set_the_flag_with_their_line) {
  // The rectangle without its pendant points: each arm leaves the node and comes back,
  // its second side empty.
  contour sans_pointe = rectangle;
  sans_pointe[3].reference = 0;
  sans_pointe[7].reference = 0;
  // Three nodes in a ring on one contour: the run from node 1 to node 2 has no facing run.
  const contour anneau = {{0, 0, 1, 1}, {1, 0, 1, 2}, {1, 1, 1, 3}, {2, 1, 2, 1}, {3, 1, 2, 2},
                          {3, 2, 2, 3}, {2, 3, 3, 1}, {1, 3, 3, 2}, {0, 2, 3, 3}};
  struct cas {
    std::string nom;
    std::vector<contour> contours;
    std::string ligne;  // the first line written
    int nb_points, nb_parois;
  };
  const std::vector<cas> cas_ = {
      {"pendant branch without tip",
       {sans_pointe},
       "  - Determination De Ligne Moyenne De Branche Impossible",
       0,
       0},
      {"contour without node vertex",
       {{pendant(0, 0), {1, 0}, {0, 1}}},
       "  - Contour Sans Sommet De Noeud",
       0,
       0},
      {"hole without node vertex",
       {rectangle, {{0.2, 0.05}, {0.3, 0.05}, {0.3, 0.15}}},
       "  - Contour Sans Sommet De Noeud",
       0,
       0},
      {"branch side without facing side", {anneau}, "  - Cote En Regard De Branche Introuvable", 0, 0},
      {"node of three aligned vertices",
       {{{0, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 1, 3}}},
       "  - Geometrie De Noeud Degeneree",
       0,
       0},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    console.str("");
    EXPECT_TRUE(construire(c.contours));
    const std::vector<std::string> lus = lignes(console);
    ASSERT_FALSE(lus.empty());
    EXPECT_EQ(lus[0], c.ligne);
    EXPECT_EQ(cis_parois_minces().nb_points_jonc_parois, c.nb_points);
    EXPECT_EQ(cis_parois_minces().nb_parois, c.nb_parois);
  }
}

TEST_F(cis_construction_test, a_failing_pendant_branch_stops_after_the_branches_between_nodes) {
  contour i_sans_pointe = profil_i;
  i_sans_pointe[3].reference = 0;
  EXPECT_TRUE(construire({i_sans_pointe}));
  // The web (0.5, 0.1)-(0.5, 0.9) is built, then the first arm fails: no node point.
  attendre({{0.5, 0.1}, {0.5, 0.9}}, {{1, 2, 0.1, 0.1}});
}

TEST_F(cis_construction_test, never_more_points_or_walls_than_the_capacity) {
  // The rectangle needs 5 points and 4 walls.
  EXPECT_TRUE(construire({rectangle}, true, 4));
  EXPECT_EQ(lignes(console).back(), "  - Nombre Maximal De Points De Jonction Ou De Parois Atteint");
  EXPECT_LE(cis_parois_minces().nb_points_jonc_parois, 4);
  EXPECT_EQ(cis_parois_minces().y_parois_minces[5], vok_nr_double);
  EXPECT_FALSE(construire({rectangle}, true, 5));
}

}  // namespace
