/*
 * Checks the conversion of a bar label such as "P_20" into a steel selection record appended to a
 * list. One table drives the accepted labels and compares every derived field, and the refused
 * labels must stop the run without adding a record.
 */
#include "domain/vok_classe_selection_acier.h"

#include <gtest/gtest.h>

#include "domain/domaine_test.h"
#include "domain/vok_classe_nom.h"

namespace {

using vok_classe_selection_acier_test = domaine_test;

TEST_F(vok_classe_selection_acier_test, each_label_gives_one_bar_of_its_diameter) {
  struct cas {
    const char* label;
    int diametre;
    const char* phi;
    const char* selection;
    double aire;  // pi d2 / 4, m2
  };
  // "P_6" and "P_6 " must give the same record, so trailing padding does not matter. The area
  // follows from the diameter in metres: for 6 mm, pi * 0.006 * 0.006 / 4 is about 2.827e-05.
  const cas table[] = {{"P_6", 6, "6 ", "P_6 ", 2.8274333882308137e-05},
                       {"P_6 ", 6, "6 ", "P_6 ", 2.8274333882308137e-05},
                       {"P_8", 8, "8 ", "P_8 ", 5.0265482457436686e-05},
                       {"P_10", 10, "10", "P_10", 7.853981633974483e-05},
                       {"P_12", 12, "12", "P_12", 1.1309733552923255e-04},
                       {"P_14", 14, "14", "P_14", 1.539380400258999e-04},
                       {"P_16", 16, "16", "P_16", 2.0106192982974675e-04},
                       {"P_20", 20, "20", "P_20", 3.141592653589793e-04},
                       {"P_25", 25, "25", "P_25", 4.908738521234052e-04},
                       {"P_32", 32, "32", "P_32", 8.042477193189870e-04}};
  zal_vector choix;
  for (const cas& c : table) {
    vok_ajouter_selection(choix, c.label);
    // Positions in the list count from 1, so the current count is the position of the record just
    // appended.
    const vok_selection_acier& s = choix.consulter<vok_selection_acier>(choix.nombre());
    EXPECT_EQ(s.m_diametre_mm, c.diametre) << c.label;
    EXPECT_EQ(s.m_cardinalite, 1);
    EXPECT_EQ(s.m_label_phi, c.phi);
    EXPECT_EQ(s.m_label_cardinalite, "P");
    EXPECT_EQ(s.m_label_selection, c.selection);
    EXPECT_EQ(s.m_aire_acier, c.aire) << c.label;
  }
  EXPECT_EQ(choix.nombre(), 10);
}

TEST_F(vok_classe_selection_acier_test, a_label_outside_the_table_stops_the_run) {
  zal_vector choix;
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_ajouter_selection(choix, "P_40");
            }).find(" VOK_Ajouter_selection : Cas impossible 2"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_ajouter_selection(choix, "Q_20");
            }).find(" VOK_Ajouter_selection : Cas impossible 1"),
            std::string::npos);
  // Neither refused label may leave a partly filled record behind.
  EXPECT_EQ(choix.nombre(), 0);
  const vok_selection_acier defaut = vok_cp_selection_acier(vok_double{});
  EXPECT_EQ(defaut.m_label_selection, "NR  ");
}

}  // namespace
