// The frame of the equivalent thin walls: the module data prepared from a morphology,
// the walls handed over to a definition, and the arrays released on every path. The
// construction is replaced by stand-ins that write the wall arrays as a construction does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section/morphologie_test.h"
#include "shear/cis_determination_parois_minces_selon_tkm.h"
#include "shear/cisaillement_test.h"
#include "support/arret.h"

namespace {

class cis_parois_minces_test : public cisaillement_test {
 protected:
  void SetUp() override {
    cisaillement_test::SetUp();
    cis_parois_minces_reinitialiser();
  }
  void TearDown() override {
    cis_parois_minces_reinitialiser();
    cisaillement_test::TearDown();
  }
};

using noeud_test = std::vector<cis_point_noeud_morphologie>;
using branches_test = std::vector<cis_point_branche_pendante>;

cis_point_noeud_morphologie pn(int ix_contour, int ix_point) {
  return reference_test<cis_point_noeud_morphologie>(ix_contour, ix_point);
}
cis_point_branche_pendante pb(int ix_contour, int ix_point) {
  return reference_test<cis_point_branche_pendante>(ix_contour, ix_point);
}

// An outline of eight vertices and a hole of four: twelve in all.
cis_morphologie_section morphologie(const std::vector<std::pair<int, noeud_test>>& noeuds,
                                    const branches_test& branches) {
  cis_morphologie_section m;
  ajouter_contour(
      m, "C",
      {{11, 0, 0}, {12, 1, 0}, {13, 2, 0}, {14, 3, 0}, {15, 3, 2}, {16, 2, 2}, {17, 1, 2}, {18, 0, 2}});
  ajouter_contour(m, "E", {{21, 0.5, 0.5}, {22, 2.5, 0.5}, {23, 2.5, 1.5}, {24, 0.5, 1.5}});
  for (const auto& [numero, references] : noeuds) {
    cis_noeud_morphologie n;
    n.m_le_numero_noeud_morphologie = numero;
    for (const cis_point_noeud_morphologie& r : references) n.m_les_points_noeud_morphologie.ajouter(r);
    m.m_les_noeuds_morphologie.ajouter(n);
  }
  for (const cis_point_branche_pendante& b : branches) m.m_les_points_branches_pendantes.ajouter(b);
  return m;
}

// Entries 1 to n of `tableau`.
template <class T>
std::vector<T> entrees(const std::vector<T>& tableau, int n) {
  return std::vector<T>(tableau.begin() + 1, tableau.begin() + 1 + n);
}

TEST_F(cis_parois_minces_test, the_set_up_lays_the_vertices_out_one_contour_after_the_other) {
  cis_initialisation_determination_parois_minces(morphologie({}, {pb(1, 1)}));
  const cis_parois_minces_etat& d = cis_parois_minces();
  EXPECT_EQ(d.nb_contours, 2);
  EXPECT_EQ(d.nb_total_sommets, 12);
  EXPECT_EQ(d.nb_max_val, 120);
  // Every array holds entries 1 to 120.
  for (std::size_t taille :
       {d.nb_sommets_contours.size(), d.y_sommets_contours.size(), d.z_sommets_contours.size(),
        d.ix_noeud_associe_a_sommet_contour.size(), d.ix_sommet_noeud_associe_a_sommet_contour.size(),
        d.y_parois_minces.size(), d.z_parois_minces.size(), d.ix_point_debut_paroi.size(),
        d.ix_point_fin_paroi.size(), d.epaisseur_debut_paroi.size(), d.epaisseur_fin_paroi.size()})
    EXPECT_EQ(taille, 121u);
  EXPECT_EQ(entrees(d.nb_sommets_contours, 3), (std::vector<int>{8, 4, vok_nr_integer}));
  EXPECT_EQ(entrees(d.y_sommets_contours, 13),
            (std::vector<double>{0, 1, 2, 3, 3, 2, 1, 0, 0.5, 2.5, 2.5, 0.5, vok_nr_double}));
  EXPECT_EQ(entrees(d.z_sommets_contours, 13),
            (std::vector<double>{0, 0, 0, 0, 2, 2, 2, 2, 0.5, 0.5, 1.5, 1.5, vok_nr_double}));
  EXPECT_EQ(d.ix_noeud_associe_a_sommet_contour[120], 0);
  EXPECT_EQ(d.ix_sommet_noeud_associe_a_sommet_contour[120], 0);
  // Nothing found yet.
  EXPECT_EQ(d.nb_points_jonc_parois, vok_nr_integer);
  EXPECT_EQ(d.nb_parois, vok_nr_integer);
  EXPECT_EQ(d.y_parois_minces[1], vok_nr_double);
  EXPECT_EQ(d.ix_point_debut_paroi[120], vok_nr_integer);
  EXPECT_EQ(d.epaisseur_fin_paroi[60], vok_nr_double);
}

TEST_F(cis_parois_minces_test, each_vertex_knows_its_node_and_its_place_in_the_node) {
  struct cas {
    std::string nom;
    cis_morphologie_section morphologie;
    std::vector<int> ix_noeud, ix_sommet;  // global vertices 1 to 12
  };
  const std::vector<cas> cas_ = {
      {"pendant-branch points only: node 0, place 1",
       morphologie({}, {pb(1, 3), pb(2, 2), pb(1, 8)}),
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
      // The node numbers (7, then 5) play no part: the position in the node list does.
      {"two nodes and a branch",
       morphologie({{7, {pn(1, 1), pn(1, 2), pn(2, 1)}}, {5, {pn(1, 6), pn(1, 5), pn(2, 3), pn(1, 4)}}},
                   {pb(2, 4)}),
       {1, 1, 0, 2, 2, 2, 0, 0, 1, 0, 2, 0},
       {1, 2, 0, 4, 2, 1, 0, 0, 3, 0, 3, 1}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    cis_initialisation_determination_parois_minces(c.morphologie);
    const cis_parois_minces_etat& d = cis_parois_minces();
    EXPECT_EQ(entrees(d.ix_noeud_associe_a_sommet_contour, 12), c.ix_noeud);
    EXPECT_EQ(entrees(d.ix_sommet_noeud_associe_a_sommet_contour, 12), c.ix_sommet);
    cis_cloture_determination_parois_minces();
  }
}

// What the construction stand-ins write: junction points (y, z) and walls (start, end,
// thicknesses), then the flag they leave.
struct paroi_construite {
  int debut, fin;
  double e1, e2;
};
struct construction_test {
  std::vector<std::pair<double, double>> points;
  std::vector<paroi_construite> parois;
  bool erreur = false;
  int nb_points = -1;  // the count written when not -1, in place of the number of points
};
construction_test construction;  // read by `construire`
int nb_max_val_recu = 0;
bool traitement_recu = false;
std::vector<std::size_t> tailles_recues;  // sizes of the wall arrays met by the construction

void construire(int nb_max_val, bool traitement_noeud_geometriquement, bool& erreur) {
  nb_max_val_recu = nb_max_val;
  traitement_recu = traitement_noeud_geometriquement;
  cis_parois_minces_etat& d = cis_parois_minces();
  tailles_recues = {d.y_parois_minces.size(), d.ix_point_debut_paroi.size()};
  d.nb_points_jonc_parois = 0;
  for (const auto& [y, z] : construction.points) {
    ++d.nb_points_jonc_parois;
    d.y_parois_minces[d.nb_points_jonc_parois] = y;
    d.z_parois_minces[d.nb_points_jonc_parois] = z;
  }
  if (construction.nb_points != -1) d.nb_points_jonc_parois = construction.nb_points;
  d.nb_parois = 0;
  for (const paroi_construite& p : construction.parois) {
    ++d.nb_parois;
    d.ix_point_debut_paroi[d.nb_parois] = p.debut;
    d.ix_point_fin_paroi[d.nb_parois] = p.fin;
    d.epaisseur_debut_paroi[d.nb_parois] = p.e1;
    d.epaisseur_fin_paroi[d.nb_parois] = p.e2;
  }
  if (construction.erreur) erreur = true;
}

void construire_et_arreter(int, bool, bool&) { arreter_execution(statut_erreur); }

// A junction point or wall seen in the definition.
struct vue_point {
  int no;
  double y, z;
  bool operator==(const vue_point&) const = default;
};
struct vue_paroi_minces {
  int no, ix_debut, ix_fin;
  double e1, e2;
  bool operator==(const vue_paroi_minces&) const = default;
};
std::ostream& operator<<(std::ostream& o, const vue_point& p) {
  return o << "{" << p.no << "," << p.y << "," << p.z << "}";
}
std::ostream& operator<<(std::ostream& o, const vue_paroi_minces& p) {
  return o << "{" << p.no << "," << p.ix_debut << "," << p.ix_fin << "," << p.e1 << "," << p.e2 << "}";
}

std::vector<vue_point> points(const cis_definition_section_en_parois& d) {
  std::vector<vue_point> r;
  for (int i = 1; i <= d.nb_points(); ++i)
    r.push_back({d.point(i).m_no_externe_point, d.point(i).m_y, d.point(i).m_z});
  return r;
}
std::vector<vue_paroi_minces> parois_minces(const cis_definition_section_en_parois& d) {
  std::vector<vue_paroi_minces> r;
  for (int i = 1; i <= d.nb_parois(); ++i) {
    const cis_paroi& p = d.paroi(i);
    r.push_back({p.m_no_externe_paroi, p.m_ix_point_debut_paroi, p.m_ix_point_fin_paroi,
                 p.m_epaisseur_debut_paroi, p.m_epaisseur_fin_paroi});
  }
  return r;
}

// Every array released.
void attendre_tableaux_liberes() {
  const cis_parois_minces_etat& d = cis_parois_minces();
  for (std::size_t taille :
       {d.nb_sommets_contours.size(), d.y_sommets_contours.size(), d.z_sommets_contours.size(),
        d.ix_noeud_associe_a_sommet_contour.size(), d.ix_sommet_noeud_associe_a_sommet_contour.size(),
        d.y_parois_minces.size(), d.z_parois_minces.size(), d.ix_point_debut_paroi.size(),
        d.ix_point_fin_paroi.size(), d.epaisseur_debut_paroi.size(), d.epaisseur_fin_paroi.size()})
    EXPECT_EQ(taille, 0u);
}

TEST_F(cis_parois_minces_test, the_walls_found_are_handed_over_in_array_order) {
  // A T of three walls meeting at point 2, each wall from a tip to the meeting point,
  // the web tapering from 0.3 to 0.2 m.
  construction = {{{-1, 2}, {0, 2}, {1, 2}, {0, 0}},
                  {{1, 2, 0.2, 0.2}, {3, 2, 0.2, 0.2}, {4, 2, 0.3, 0.2}}};
  cis_definition_section_en_parois d;
  bool erreur = false;
  cis_determination_parois_minces(morphologie({}, {pb(1, 1)}), d, erreur, construire);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(nb_max_val_recu, 120);
  EXPECT_TRUE(traitement_recu);
  EXPECT_EQ(tailles_recues, (std::vector<std::size_t>{121, 121}));
  EXPECT_EQ(points(d), (std::vector<vue_point>{{1, -1, 2}, {2, 0, 2}, {3, 1, 2}, {4, 0, 0}}));
  EXPECT_EQ(parois_minces(d), (std::vector<vue_paroi_minces>{
                                  {1, 1, 2, 0.2, 0.2}, {2, 3, 2, 0.2, 0.2}, {3, 4, 2, 0.3, 0.2}}));
  // The rest of a wall is left to the shear run.
  EXPECT_EQ(d.paroi(1).m_type_paroi, vok_nr_integer);
  EXPECT_EQ(d.paroi(1).m_lg_paroi, vok_nr_double);
  attendre_tableaux_liberes();
  EXPECT_EQ(cis_parois_minces().nb_parois, 3) << "the counts stay";
  EXPECT_EQ(cis_parois_minces().nb_max_val, 120);

  // A definition that already holds a point: the walls found keep to the points found.
  construction = {{{0, 0}, {1, 0}}, {{2, 1, 0.1, 0.1}}};
  cis_definition_section_en_parois e = definition({point(8, 5, 5)}, {});
  cis_determination_parois_minces(morphologie({}, {pb(1, 1)}), e, erreur, construire);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(points(e), (std::vector<vue_point>{{8, 5, 5}, {1, 0, 0}, {2, 1, 0}}));
  EXPECT_EQ(parois_minces(e), (std::vector<vue_paroi_minces>{{1, 3, 2, 0.1, 0.1}}));
}

TEST_F(cis_parois_minces_test,
       a_failed_or_broken_construction_hands_nothing_over_and_releases_the_arrays) {
  struct cas {
    std::string nom;
    construction_test construction;
    int statut;  // -1: the determination returns with its flag set; else the run stops so
  };
  const std::vector<cas> cas_ = {
      {"failure after points and walls were written", {{{0, 0}, {1, 0}}, {{1, 2, 0.1, 0.1}}, true}, -1},
      {"wall on junction point 3 of 2", {{{0, 0}, {1, 0}}, {{1, 3, 0.1, 0.1}}}, statut_erreur},
      {"wall on junction point 0", {{{0, 0}, {1, 0}}, {{0, 2, 0.1, 0.1}}}, statut_erreur},
      {"more junction points than the arrays hold", {{{0, 0}, {1, 0}}, {}, false, 121}, statut_erreur},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    construction = c.construction;
    // A definition that already holds a wall keeps it, and gets nothing more.
    cis_definition_section_en_parois d =
        definition({point(8, 5, 5), point(9, 6, 5)}, {paroi(4, 1, 2, 0.01)});
    bool erreur = false;
    const int statut = statut_arret(
        [&] { cis_determination_parois_minces(morphologie({}, {pb(1, 1)}), d, erreur, construire); });
    EXPECT_EQ(statut, c.statut);
    EXPECT_EQ(erreur, c.statut == -1);
    EXPECT_EQ(points(d), (std::vector<vue_point>{{8, 5, 5}, {9, 6, 5}}));
    EXPECT_EQ(parois_minces(d), (std::vector<vue_paroi_minces>{{4, 1, 2, 0.01, 0.01}}));
    attendre_tableaux_liberes();
  }
  // A construction that stops the run.
  cis_definition_section_en_parois d;
  bool erreur = false;
  attendre_arret([&] {
    cis_determination_parois_minces(morphologie({}, {pb(1, 1)}), d, erreur, construire_et_arreter);
  });
  attendre_tableaux_liberes();
}

}  // namespace
