// The morphology block: references resolved to contour points, repeated references
// refused, the point queries and the bounding box. The block's messages and statuses are
// checked by whole runs (tests/runs/test_vok_morphologie.cpp).
#include "section/cis_morphologie_section.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "section/morphologie_test.h"
#include "section/section_test.h"

namespace {

class cis_morphologie_test : public section_test {
 protected:
  // An outline C of six points and a hole E whose second point carries number 1, as the
  // outline's first point does.
  static cis_morphologie_section morphologie() {
    cis_morphologie_section m;
    ajouter_contour(m, "C", {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 2, 1}, {5, 1, 1}, {6, 0, 1}});
    ajouter_contour(m, "E", {{7, 0.5, 0.25}, {1, 1.5, 0.25}, {8, 1.0, 0.75}});
    return m;
  }

  // Decodes `bloc` (what follows "MORP") into `m`; returns the error flag.
  bool decoder(cis_morphologie_section& m, const std::string& bloc) {
    donnees(bloc + "\nFIN_CALC\n");
    bool erco = false;
    m.cis_decoder_morphologie("S", erco);
    return erco;
  }
};

// A reference as read and resolved.
struct vue_reference {
  std::string nom;
  int ix_contour, numero, ix_point;
  bool operator==(const vue_reference&) const = default;
};

std::vector<vue_reference> references(const zal_vector& v) {
  std::vector<vue_reference> r;
  for (int i = 1; i <= v.nombre(); ++i) {
    const auto& x = v.consulter<cis_reference_point_contour>(i);
    r.push_back({x.m_le_nom_contour, x.m_ix_contour, x.m_le_numero_point_contour, x.m_ix_point_contour});
  }
  return r;
}

std::ostream& operator<<(std::ostream& o, const vue_reference& r) {
  return o << "{" << r.nom << "," << r.ix_contour << "," << r.numero << "," << r.ix_point << "}";
}

// A contour point returned by a query: its number, coordinates and contour name.
struct vue_point {
  int numero;
  double y, z;
  std::string nom;
  bool operator==(const vue_point&) const = default;
};

std::vector<vue_point> points(const zal_vector& v) {
  std::vector<vue_point> r;
  for (int i = 1; i <= v.nombre(); ++i) {
    const auto& p = v.consulter<cis_point_contour>(i);
    r.push_back({p.m_le_numero_point_contour, p.m_y, p.m_z, p.m_le_nom_contour});
  }
  return r;
}

std::ostream& operator<<(std::ostream& o, const vue_point& p) {
  return o << "{" << p.numero << "," << p.y << "," << p.z << "," << p.nom << "}";
}

const std::string c32 = cadrer("C", 32);
const std::string e32 = cadrer("E", 32);
const std::string nr32 = cadrer("N_R", 32);

TEST_F(cis_morphologie_test,
       references_resolve_to_the_first_contour_of_the_name_and_the_point_of_the_number) {
  cis_morphologie_section m = morphologie();
  // A second contour named C, after the hole: names resolve to the first one.
  ajouter_contour(m, "C", {{9, 5, 5}, {3, 6, 5}, {10, 6, 6}});
  ASSERT_FALSE(decoder(m,
                       "NOEUD -4 CONTOUR C POINT 3 CONT E POIN 1 CONT C POIN 2 FIN_NOEUD\n"
                       "BRANCHE CONT E POIN 8 FIN_BRANCHE\n"
                       "NOEU -4 CONT C POIN 4 CONT C POIN 5 CONT E POIN 7 CONT C POIN 6 FIN_NOEU\n"
                       "BRAN CONT C POIN 1 FIN_BRAN FIN_MORPHOLOGIE"));
  EXPECT_EQ(m.m_le_nom_section, cadrer("S", 32));
  ASSERT_EQ(m.m_les_noeuds_morphologie.nombre(), 2);
  const auto& n1 = m.m_les_noeuds_morphologie.consulter<cis_noeud_morphologie>(1);
  const auto& n2 = m.m_les_noeuds_morphologie.consulter<cis_noeud_morphologie>(2);
  // Node numbers are kept as read, even twice the same.
  EXPECT_EQ(n1.m_le_numero_noeud_morphologie, -4);
  EXPECT_EQ(n2.m_le_numero_noeud_morphologie, -4);
  EXPECT_EQ(references(n1.m_les_points_noeud_morphologie),
            (std::vector<vue_reference>{{c32, 1, 3, 3}, {e32, 2, 1, 2}, {c32, 1, 2, 2}}));
  EXPECT_EQ(
      references(n2.m_les_points_noeud_morphologie),
      (std::vector<vue_reference>{{c32, 1, 4, 4}, {c32, 1, 5, 5}, {e32, 2, 7, 1}, {c32, 1, 6, 6}}));
  // The points of both "BRAN" blocks, in one list.
  EXPECT_EQ(references(m.m_les_points_branches_pendantes),
            (std::vector<vue_reference>{{e32, 2, 8, 3}, {c32, 1, 1, 1}}));

  // The queries give the located points, numbers and coordinates, their name not set.
  EXPECT_EQ(points(n1.cis_get_points_contour_noeud(m.m_les_contours)),
            (std::vector<vue_point>{{3, 2, 0, nr32}, {1, 1.5, 0.25, nr32}, {2, 1, 0, nr32}}));
  EXPECT_EQ(points(m.cis_get_points_branches_pendantes(m.m_les_contours)),
            (std::vector<vue_point>{{8, 1.0, 0.75, nr32}, {1, 0, 0, nr32}}));
}

TEST_F(cis_morphologie_test, a_contour_point_may_be_referenced_once_in_the_whole_morphology) {
  const std::string noeud_123 = "NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT C POIN 3 FIN_NOEU ";
  struct cas {
    std::string nom, bloc;
    std::string repete;  // the message's number and name, "" when accepted
  };
  const std::vector<cas> cas_ = {
      {"in two nodes", noeud_123 + "NOEU 2 CONT C POIN 4 CONT C POIN 3", "3 de " + c32},
      {"twice in one node", "NOEU 1 CONT C POIN 5 CONT C POIN 5", "5 de " + c32},
      // The last point of the last node, then the last pendant-branch point, is the one
      // being checked only while it is being read.
      {"in a node, then a branch", noeud_123 + "BRAN CONT C POIN 3", "3 de " + c32},
      {"in a branch, then a node", "BRAN CONT C POIN 2 FIN_BRAN " + noeud_123, "2 de " + c32},
      {"in two branches", "BRAN CONT E POIN 8 FIN_BRAN BRAN CONT E POIN 8", "8 de " + e32},
      {"twice in one branch", "BRAN CONT C POIN 6 CONT C POIN 6", "6 de " + c32},
      {"one number on two contours", noeud_123 + "BRAN CONT E POIN 1 FIN_BRAN FIN_MORP", ""},
      {"every point once",
       noeud_123 + "NOEU 2 CONT C POIN 4 CONT C POIN 5 CONT E POIN 7 FIN_NOEU " +
           "BRAN CONT C POIN 6 CONT E POIN 8 FIN_BRAN FIN_MORP",
       ""},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    SetUp();
    cis_morphologie_section m = morphologie();
    const bool erco = decoder(m, c.bloc);
    EXPECT_EQ(erco, !c.repete.empty());
    if (erco) {
      EXPECT_EQ(fin_erreurs(2),
                (std::vector<std::string>{entete_erreur, "      - Repetition du point:" + c.repete}));
    }
    TearDown();
  }
}

TEST_F(cis_morphologie_test, the_bounding_box_is_the_outline_s_alone) {
  struct cas {
    std::string nom;
    std::vector<sommet_test> exterieur;
    std::array<double, 2> y, z;
  };
  const std::vector<cas> cas_ = {
      {"outline across the axes", {{1, -1, -0.5}, {2, 2, -0.5}, {3, 2, 3}}, {-1, 2}, {-0.5, 3}},
      // The box starts from 1000 and -1000: an outline wholly beyond y = 1000 m keeps 1000.
      {"outline beyond 1000 m", {{1, 1001, 0}, {2, 1002, 0}, {3, 1002, 1}}, {1000, 1002}, {0, 1}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    cis_morphologie_section m;
    ajouter_contour(m, "X", c.exterieur);
    // A second contour far outside the first takes no part.
    ajouter_contour(m, "T", {{7, -50, -50}, {8, 50, 50}});
    m.cis_calcul_emprise_contour();
    EXPECT_EQ(m.m_y_min_max, c.y);
    EXPECT_EQ(m.m_z_min_max, c.z);
  }
}

}  // namespace
