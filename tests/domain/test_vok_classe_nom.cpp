/*
 * Checks that name lookup is exact on padded names, and that the small value classes copy and
 * downcast by their real class.
 */
#include "domain/vok_classe_nom.h"

#include <gtest/gtest.h>

#include "domain/domaine_test.h"

namespace {

using vok_classe_nom_test = domaine_test;

TEST_F(vok_classe_nom_test, names_are_compared_exactly_over_32_characters) {
  zal_vector noms;
  EXPECT_FALSE(vok_existe_nom(noms, cadrer("ab", 32)));
  vok_nom n;
  n.m_nom = cadrer("ab", 32);
  noms.ajouter(n);
  EXPECT_TRUE(vok_existe_nom(noms, cadrer("ab", 32)));
  EXPECT_FALSE(vok_existe_nom(noms, cadrer("AB", 32)));
  // A leading blank counts, so padding on the left makes another name.
  EXPECT_FALSE(vok_existe_nom(noms, cadrer(" ab", 32)));
}

TEST_F(vok_classe_nom_test, copies_and_downcasts_of_the_small_values) {
  vok_double d;
  d.m_double = 2.5;
  vok_titre t;
  EXPECT_EQ(vok_cp_double(d).m_double, 2.5);
  // Copying from another class yields the default record instead of stopping, unlike the vok_pt_
  // downcasts below.
  EXPECT_EQ(vok_cp_double(t).m_double, 1.7976931348623157e308);
  EXPECT_EQ(vok_cp_titre(d).m_titre, cadrer("N_R", 80));
  EXPECT_EQ(vok_cp_nom(d).m_nom, cadrer("N_R", 32));
  // The downcast gives the object itself, not a copy.
  EXPECT_EQ(&vok_pt_double(d), &d);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_double(t); }).find("Vok_Pt_double : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_nom(t); }).find("Vok_Pt_Nom : Cas impossible"),
            std::string::npos);
}

}  // namespace
