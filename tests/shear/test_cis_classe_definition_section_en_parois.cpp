// Merging and splitting wall definitions.
#include <string>
#include <vector>

#include "shear/cisaillement_test.h"

namespace {

using cis_definition_test = cisaillement_test;

// A wall seen through its definition: number, point numbers, thicknesses, length.
struct vue_paroi {
  // The ends are kept as external point numbers rather than positions in the point list, so an
  // expected view reads like the data it was built from.
  int no, no_debut, no_fin;
  double e1, e2, l;
};

// Walks positions 1 to nb_parois and looks up both end points through the definition, so a wall
// with wrong positions shows up as wrong point numbers.
std::vector<vue_paroi> parois(const cis_definition_section_en_parois& d) {
  std::vector<vue_paroi> r;
  for (int i = 1; i <= d.nb_parois(); ++i) {
    const cis_paroi& p = d.paroi(i);
    r.push_back({p.m_no_externe_paroi, d.point_debut(p).m_no_externe_point,
                 d.point_fin(p).m_no_externe_point, p.m_epaisseur_debut_paroi, p.m_epaisseur_fin_paroi,
                 p.m_lg_paroi});
  }
  return r;
}

// The size check protects the indexing below. Being an ASSERT in a helper, it leaves only this
// function on failure, and the calling test goes on.
void attendre_parois(const cis_definition_section_en_parois& d, const std::vector<vue_paroi>& attendu) {
  const std::vector<vue_paroi> obtenu = parois(d);
  ASSERT_EQ(obtenu.size(), attendu.size());
  for (std::size_t i = 0; i < attendu.size(); ++i) {
    SCOPED_TRACE("wall " + std::to_string(i + 1));
    EXPECT_EQ(obtenu[i].no, attendu[i].no);
    EXPECT_EQ(obtenu[i].no_debut, attendu[i].no_debut);
    EXPECT_EQ(obtenu[i].no_fin, attendu[i].no_fin);
    EXPECT_NEAR(obtenu[i].e1, attendu[i].e1, 1e-15);
    EXPECT_NEAR(obtenu[i].e2, attendu[i].e2, 1e-15);
    EXPECT_NEAR(obtenu[i].l, attendu[i].l, 1e-14);
  }
}

// A length of 1 m over a step of 0.4 m is 2.5, rounded up to 3 equal pieces. The thickness grows
// by 0.03 / 3 = 0.01 a piece, and new points and walls are numbered on from 9 and 3.
TEST_F(cis_definition_test, walls_are_split_only_when_longer_than_the_step) {
  // One wall 1 m long along y, thickness 0.02 to 0.05.
  const cis_definition_section_en_parois d0 =
      definition({point(7, 0, 0), point(9, 1, 0)}, {paroi(3, 1, 2, 0.02, 0.05)});
  struct cas {
    std::string nom;
    double pas;
    std::vector<vue_paroi> attendu;
    std::vector<double> y_nouveaux;  // the new points, numbered 10, 11, ...
  };
  const std::vector<cas> cas_ = {
      {"default step", 1000.0, {{3, 7, 9, 0.02, 0.05, 1.0}}, {}},
      {"step equal to the length", 1.0, {{3, 7, 9, 0.02, 0.05, 1.0}}, {}},
      {"2.5 steps: 3 pieces",
       0.4,
       {{4, 7, 10, 0.02, 0.03, 1.0 / 3},
        {5, 10, 11, 0.03, 0.04, 1.0 / 3},
        {6, 11, 9, 0.04, 0.05, 1.0 / 3}},
       {1.0 / 3, 2.0 / 3}},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.nom);
    // Splitting writes the wall lengths into the definition it is called on, so each case starts
    // from a fresh copy of d0.
    cis_definition_section_en_parois d = d0;
    cis_definition_section_en_parois sortie;
    d.cis_discretiser_parois(c.pas, sortie);
    attendre_parois(sortie, c.attendu);
    ASSERT_EQ(sortie.nb_points(), 2 + static_cast<int>(c.y_nouveaux.size()));
    // No piece is longer than 1000 m, so counting the result again adds no point. The count on the
    // source must also foretell what the split produced.
    EXPECT_EQ(sortie.cis_nombre_points_discretises(1000.0), sortie.nb_points());
    EXPECT_EQ(d.cis_nombre_points_discretises(c.pas), sortie.nb_points());
    for (std::size_t k = 0; k < c.y_nouveaux.size(); ++k) {
      // New points are appended after the two original ones, so the first stands at position 3.
      const cis_point_jonction_parois& p = sortie.point(3 + static_cast<int>(k));
      EXPECT_EQ(p.m_no_externe_point, 10 + static_cast<int>(k));
      EXPECT_NEAR(p.m_y, c.y_nouveaux[k], 1e-15);
      EXPECT_EQ(p.m_z, 0.0);
    }
    // The definition keeps its walls and now knows their lengths.
    attendre_parois(d, {{3, 7, 9, 0.02, 0.05, 1.0}});
  }
}

TEST_F(cis_definition_test, the_pieces_of_a_split_wall_take_its_place_and_new_numbers) {
  // Points 1 to 4 along z, walls 1 to 3 between them; wall 2 is 3 m long, the others 1 m.
  cis_definition_section_en_parois d =
      definition({point(1, 0, 0), point(2, 0, 1), point(3, 0, 4), point(4, 0, 5)},
                 {paroi(1, 1, 2, 0.01), paroi(2, 2, 3, 0.02), paroi(3, 3, 4, 0.01)});
  cis_definition_section_en_parois sortie;
  // Only wall 2 exceeds 1.2 m: 3 / 1.2 = 2.5 gives three pieces of 1 m.
  d.cis_discretiser_parois(1.2, sortie);
  // The pieces stand between walls 1 and 3 in the list. Number 2 disappears, while the unsplit
  // walls keep theirs.
  attendre_parois(sortie, {{1, 1, 2, 0.01, 0.01, 1.0},
                           {4, 2, 5, 0.02, 0.02, 1.0},
                           {5, 5, 6, 0.02, 0.02, 1.0},
                           {6, 6, 3, 0.02, 0.02, 1.0},
                           {3, 3, 4, 0.01, 0.01, 1.0}});
  ASSERT_EQ(sortie.nb_points(), 6);
  EXPECT_DOUBLE_EQ(sortie.point(5).m_z, 2.0);
  EXPECT_DOUBLE_EQ(sortie.point(6).m_z, 3.0);
}

TEST_F(cis_definition_test, a_wall_of_zero_length_is_never_split) {
  cis_definition_section_en_parois d =
      definition({point(1, 0.5, 0.5), point(2, 0.5, 0.5)}, {paroi(1, 1, 2, 0.01)});
  cis_definition_section_en_parois sortie;
  // Even a tiny step is longer than a length of 0, so the wall comes out whole.
  d.cis_discretiser_parois(1e-9, sortie);
  attendre_parois(sortie, {{1, 1, 2, 0.01, 0.01, 0.0}});
}

TEST_F(cis_definition_test, a_step_that_would_make_too_many_points_is_counted_without_overflow) {
  const cis_definition_section_en_parois d =
      definition({point(1, 0, 0), point(2, 3999, 0)}, {paroi(1, 1, 2, 0.01)});
  // 3999 m cut by 1 m: 3999 pieces, 3998 new points, 4000 points in all; a step of
  // 0.999 m gives 4004 pieces; a step of 1e-300 m more pieces than any integer.
  EXPECT_EQ(d.cis_nombre_points_discretises(1.0), 4000);
  // 3999 / 0.999 is about 4003.003, hence 4004 pieces and 4005 points, just past the limit.
  EXPECT_GT(d.cis_nombre_points_discretises(0.999), cis_nb_max_points_jonction);
  EXPECT_GT(d.cis_nombre_points_discretises(1e-300), cis_nb_max_points_jonction);
  // This is the smallest positive double: the quotient overflows to infinity, whereas with 1e-300
  // it is still finite.
  EXPECT_GT(d.cis_nombre_points_discretises(5e-324), cis_nb_max_points_jonction);
}

TEST_F(cis_definition_test, merging_appends_points_and_moves_the_walls_positions) {
  const cis_definition_section_en_parois autre = definition(
      {point(5, 0, 0), point(6, 1, 0), point(7, 1, 1)}, {paroi(8, 1, 2, 0.01), paroi(9, 2, 3, 0.02)});
  cis_definition_section_en_parois vide;
  // With no points there beforehand the shift is zero, so the walls keep their positions.
  vide.cis_fusionner_parois(autre);
  ASSERT_EQ(vide.nb_points(), 3);
  ASSERT_EQ(vide.nb_parois(), 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(vide.paroi(i).m_ix_point_debut_paroi, autre.paroi(i).m_ix_point_debut_paroi);
    EXPECT_EQ(vide.paroi(i).m_ix_point_fin_paroi, autre.paroi(i).m_ix_point_fin_paroi);
  }
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(vide.point(i).m_no_externe_point, autre.point(i).m_no_externe_point);

  cis_definition_section_en_parois d =
      definition({point(1, 5, 5), point(2, 6, 6)}, {paroi(1, 1, 2, 0.01)});
  d.cis_fusionner_parois(autre);
  // External numbers are carried over unchanged, and merging computes no lengths.
  attendre_parois(d, {{1, 1, 2, 0.01, 0.01, vok_nr_double},
                      {8, 5, 6, 0.01, 0.01, vok_nr_double},
                      {9, 6, 7, 0.02, 0.02, vok_nr_double}});
  // Wall 9 joined positions 2 and 3 of its own list; the two points already present move them to 4
  // and 5.
  EXPECT_EQ(d.paroi(3).m_ix_point_debut_paroi, 4);
  EXPECT_EQ(d.paroi(3).m_ix_point_fin_paroi, 5);
}

TEST_F(cis_definition_test, a_copy_of_a_definition_is_its_own) {
  const cis_definition_section_en_parois d =
      definition({point(1, 0, 0), point(2, 1, 0)}, {paroi(1, 1, 2, 0.01)});
  cis_definition_section_en_parois copie = d;
  // The write goes through pointer and is closed by depointer on the same entry. If the copy
  // shared its walls, the original would now read 0.5.
  copie.m_les_parois.pointer<cis_paroi>(1).m_epaisseur_debut_paroi = 0.5;
  copie.m_les_parois.depointer(1);
  EXPECT_EQ(d.paroi(1).m_epaisseur_debut_paroi, 0.01);
}

}  // namespace
