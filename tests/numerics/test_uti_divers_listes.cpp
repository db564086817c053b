// Pointed lists, the column operator, list editing, strings and ordering tests.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

using uti_listes = console_numerics;

TEST_F(uti_listes, pointed_lists_select_and_copy_back) {
  // Records (1, 2), (3, 4), (5, 6) of two words.
  matrice_de<int> sourc = matrice_de<int>::par_lignes({{1, 3, 5}, {2, 4, 6}});
  matrice_de<int> sele(2, 2);
  const std::vector<int> lsele{3, 1};
  // Records are columns numbered from 1. The last argument 1 copies from sourc to sele in list
  // order, so record 3 fills the first column of sele; 0 copies the other way.
  uti_traite_liste_pointee_e(sele, sourc, lsele, 1);
  EXPECT_EQ(sele(0, 0), 5);
  EXPECT_EQ(sele(1, 0), 6);
  EXPECT_EQ(sele(0, 1), 1);
  EXPECT_EQ(sele(1, 1), 2);
  sele(0, 0) = 50;
  sele(1, 1) = 20;
  uti_traite_liste_pointee_e(sele, sourc, lsele, 0);
  // The first column of sele goes back to record 3 and the second to record 1, following the same
  // list.
  EXPECT_EQ(sourc(0, 2), 50);
  EXPECT_EQ(sourc(1, 0), 20);
  EXPECT_EQ(sourc(0, 1), 3);  // record 2 untouched

  // A number given twice receives the later record.
  matrice_s s_sourc(1, 2), s_sele = matrice_s::par_lignes({{7, 8}});
  // Both columns go to record 2, in order: 7 is written first, then 8 replaces it.
  uti_traite_liste_pointee_s(s_sele, s_sourc, std::vector<int>{2, 2}, 0);
  EXPECT_EQ(s_sourc(0, 1), 8.0f);
  // No record: nothing copied.
  uti_traite_liste_pointee_s(s_sele, s_sourc, std::vector<int>{}, 1);
  EXPECT_EQ(s_sele(0, 0), 7.0f);

  // Numbers must lie between 1 and the count of records, here 3; 4 and 0 are each refused, one in
  // each copy direction.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_traite_liste_pointee_e(sele, sourc, std::vector<int>{4}, 1); }),
            arret("UTI_TRAITE_LISTE_POINTEE_E"));
  EXPECT_EQ(sortie_de_l_arret([&] { uti_traite_liste_pointee_e(sele, sourc, std::vector<int>{0}, 0); }),
            arret("UTI_TRAITE_LISTE_POINTEE_E"));
}

TEST_F(uti_listes, pointed_lists_of_names_follow_the_lengths) {
  const matrice_de<std::string> sourc = matrice_de<std::string>::par_lignes({{"ABCDEF", "AB    "}});
  matrice_de<std::string> sele(1, 2);
  // The final 4 is the length given to the selected names: longer ones are cut and the trailing
  // blanks kept up to that length.
  uti_selectionne_liste_pointee_c(sele, sourc, std::vector<int>{1, 2}, 4);
  EXPECT_EQ(sele(0, 0), "ABCD");
  EXPECT_EQ(sele(0, 1), "AB  ");
  // A modifiable copy is needed because the copy back writes into the source.
  matrice_de<std::string> source = sourc;
  // The lengths 4 and 6 belong to sele and source in that order, whichever way the copy goes.
  uti_traite_liste_pointee_c(sele, source, std::vector<int>{2}, 1, 4, 6);
  EXPECT_EQ(sele(0, 0), "AB  ");
  sele(0, 0) = "XY";
  uti_traite_liste_pointee_c(sele, source, std::vector<int>{1}, 0, 4, 6);
  // The short name is padded to the 6 characters of the source, so nothing of the former ABCDEF
  // remains.
  EXPECT_EQ(source(0, 0), "XY    ");
}

TEST_F(uti_listes, column_operator_calls_once_per_column) {
  matrice_s v1 = matrice_s::par_lignes({{1, 2, 3}, {4, 5, 6}}), v2(2, 3);
  std::vector<float> premiers;
  uti_operateur_multiple_s(v1, v2, [&](std::span<float> c1, std::span<float> c2) {
    // ASSERT_EQ requires a function returning void, which this lambda is; on failure it leaves the
    // lambda but not the test.
    ASSERT_EQ(c1.size(), 2u);
    premiers.push_back(c1[0]);
    // The spans refer to the matrices' own columns, so this write reaches v2: the last column
    // gives 3 + 6 = 9.
    c2[1] = c1[0] + c1[1];
  });
  EXPECT_EQ(premiers, (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(v2(1, 2), 9.0f);
  matrice_s vide1(2, 0), vide2(2, 0);
  int appels = 0;
  uti_operateur_multiple_s(vide1, vide2, [&](std::span<float>, std::span<float>) { ++appels; });
  EXPECT_EQ(appels, 0);
}

TEST_F(uti_listes, removal_and_shift) {
  std::vector<int> l{5, 3, 5, 7};
  int nele = 4;
  uti_supprime_e_vecteur(l, 5, nele);
  // The kept values are packed to the front and nele drops to 2; the cells beyond it still hold
  // their old 5 and 7.
  EXPECT_EQ(l, (std::vector<int>{3, 7, 5, 7}));
  EXPECT_EQ(nele, 2);
  l = {5, 3, 5, 7};
  nele = 4;
  uti_supprime_e_vecteur(l, 9, nele);
  EXPECT_EQ(l, (std::vector<int>{5, 3, 5, 7}));
  EXPECT_EQ(nele, 4);
  // nele, not the size of the vector, bounds the search: the leading 5 stays out of reach.
  nele = 0;
  uti_supprime_e_vecteur(l, 5, nele);
  EXPECT_EQ(nele, 0);

  struct cas {
    std::vector<int> avant;
    int idec, n;
    std::vector<int> apres;
  };
  // A positive shift moves the first n values right; a negative one brings n values back to the
  // front, here 3, 4, 5. Source and target overlap: moving 1, 2, 3 by 2 in ascending order would
  // overwrite the 3 before it was copied. With n = 0 even a shift past the end is accepted.
  const cas table[] = {
      {{1, 2, 3, 0, 0}, 2, 3, {1, 2, 1, 2, 3}},
      {{1, 2, 3, 4, 5}, -2, 3, {3, 4, 5, 4, 5}},
      {{1, 2, 3}, 0, 3, {1, 2, 3}},
      {{1, 2, 3}, 5, 0, {1, 2, 3}},
  };
  for (const cas& c : table) {
    std::vector<int> v = c.avant;
    uti_decale_liste_e(v, c.idec, c.n);
    EXPECT_EQ(v, c.apres);
  }
  std::vector<int> courte{1, 2, 3};
  // Both shifts need a fourth cell, the first to write and the second to read, and must stop.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_decale_liste_e(courte, 1, 3); }), arret("UTI_DECALE_LISTE_E"));
  EXPECT_EQ(sortie_de_l_arret([&] { uti_decale_liste_e(courte, -1, 3); }), arret("UTI_DECALE_LISTE_E"));
}

TEST_F(uti_listes, growth_type) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct cas {
    std::vector<float> t;
    int attendu;
  };
  // 2 means strictly increasing, 1 increasing with equal neighbours, 0 anything else. A later
  // descent outweighs an equality, as in 1, 1, 0; a NaN fails the comparisons and gives 0; fewer
  // than two values count as strict.
  const cas table[] = {{{1, 2, 3}, 2}, {{1, 2, 2, 3}, 1}, {{1, 3, 2}, 0},  {{1, 1, 0}, 0},
                       {{4}, 2},       {{}, 2},           {{1, nan, 3}, 0}};
  for (const cas& c : table) EXPECT_EQ(uti_type_croissance_s(c.t), c.attendu);
}

TEST_F(uti_listes, strings) {
  // Positions count from 1, and 0 means that no character other than a blank was found. The length
  // runs to the last such character, leading blanks included.
  EXPECT_EQ(uti_debut_chaine("  AB "), 3);
  EXPECT_EQ(uti_longueur_chaine("  AB "), 4);
  EXPECT_EQ(uti_debut_chaine("   "), 0);
  EXPECT_EQ(uti_longueur_chaine("   "), 0);
  EXPECT_EQ(uti_longueur_chaine(""), 0);
  EXPECT_EQ(uti_debut_chaine("\tA"), 1);  // only the space is a blank
  struct cas {
    std::string a, b;
    int attendu;
  };
  // 1 means that the shorter string is the start of the other, in either order; 2 that a sorts
  // before b, 3 after. As a signed byte, E9 would be negative and sort before z.
  const cas table[] = {
      {"ABC", "ABD", 2}, {"ABD", "ABC", 3}, {"AB", "ABC", 1}, {"abc", "ABC", 3},
      {"", "ABC", 1},    {"A", "", 1},      {"\xE9", "z", 3},  // codes as unsigned bytes
  };
  for (const cas& c : table) EXPECT_EQ(uti_classement_chaines(c.a, c.b), c.attendu) << c.a << "/" << c.b;
  std::vector<char> tableau(3, '?');
  uti_tableau_chaine(tableau, "XYZW", 2);
  EXPECT_EQ(tableau, (std::vector<char>{'X', 'Y', '?'}));
  // The array has three cells, but the string has two characters to give, so asking for 3 stops.
  EXPECT_EQ(sortie_de_l_arret([&] { uti_tableau_chaine(tableau, "XY", 3); }),
            arret("UTI_TABLEAU_CHAINE"));
}

}  // namespace
