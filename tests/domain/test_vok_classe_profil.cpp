/*
 * Tests plate and cable records through lists built by hand. Lookup by number takes the first
 * match and answers with a default record when there is none, whereas removing an absent number
 * stops the run with a message.
 */
#include "domain/vok_classe_profil.h"

#include <gtest/gtest.h>

#include "domain/domaine_test.h"

namespace {

using vok_classe_profil_test = domaine_test;

TEST_F(vok_classe_profil_test, a_new_plate_has_no_material_and_searches_find_the_first) {
  const vok_profil nouveau;
  EXPECT_EQ(nouveau.m_numero_materiau_zn8_profil, -33554428);
  EXPECT_EQ(nouveau.m_nom_materiau_profil, cadrer("N_R", 32));
  zal_vector profils;
  for (int numero : {4, 9, 4}) {
    vok_profil p;
    p.m_numero_profil = numero;
    // Adding the count already stored tells the two plates numbered 4 apart: the thicknesses are
    // 0.04, 1.09 and 2.04, so reading back 0.04 proves that the first was found.
    p.m_epaisseur_profil = numero * 0.01 + profils.nombre();
    profils.ajouter(p);
  }
  EXPECT_EQ(get_profil(profils, 4).m_epaisseur_profil, 0.04);
  EXPECT_EQ(get_profil(profils, 5).m_epaisseur_profil, 1.7976931348623157e308);
  profils.depointer_tous();
  vok_supprimer_profil(profils, 9);
  EXPECT_EQ(profils.nombre(), 2);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_supprimer_profil(profils, 9);
            }).find(" Vok_Supprimer_Profil : Profil incorrect :9              "),
            std::string::npos);
}

TEST_F(vok_classe_profil_test, removing_the_only_cable_leaves_an_empty_list) {
  zal_vector cables;
  vok_cable c;
  c.m_numero_cable = 3;
  cables.ajouter(c);
  vok_supprimer_cable(cables, 3);
  EXPECT_EQ(cables.nombre(), 0);
  EXPECT_EQ(vok_cp_cable(vok_profil{}).m_numero_cable, 2147483647);
  EXPECT_EQ(&vok_pt_cable(c), &c);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_profil(c); }).find("Vok_Pt_Profil : Cas impossible"),
            std::string::npos);
}

}  // namespace
