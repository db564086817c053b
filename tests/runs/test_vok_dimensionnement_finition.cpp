// Whole runs of designs that the optimiser alone leaves above the least steel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

class vok_dimensionnement_finition : public execution_vok {};

// An inverted T (web 0.3 x 0.55 under a flange 0.9 x 0.15, lengths in m), two designable
// bars at the foot of the web and two at the ends of the flange, under two ultimate
// combinations G + Q (N in MN, moments in MN.m) that bend it about both axes, the flange
// compressed. The bars at the foot carry it alone: 10.5 cm2 in each (21 cm2) pass the
// verification with none in the flange, so the design lists 11 cm2 at the foot and none in
// the flange, 22 cm2 in all, and a verification of the designed section carries every
// combination. The optimiser stalled on this section with 11 cm2 in every bar.
TEST_F(vok_dimensionnement_finition, the_stalled_inverted_t_ends_at_the_least_steel) {
  const resultat_vok r = lancer_donnees(
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.15 Z -0.45 NUME 2 Y 0.15 Z -0.45 NUME 3 Y 0.15 Z 0.1 NUME 4 Y 0.45 Z 0.1\n"
      "   NUME 5 Y 0.45 Z 0.25 NUME 6 Y -0.45 Z 0.25 NUME 7 Y -0.45 Z 0.1 NUME 8 Y -0.15 Z 0.1 FIN_POIN\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16. DIME OUI POIN NUME 201 Y -0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16. DIME OUI POIN NUME 202 Y 0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR T1 TITR 'T1' MATE B500 DIAM 16. DIME OUI POIN NUME 203 Y -0.38 Z 0.2 FIN_POIN FIN_FERR\n"
      "  FERR T2 TITR 'T2' MATE B500 DIAM 16. DIME OUI POIN NUME 204 Y 0.38 Z 0.2 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'G1' N 0.169260 MY 0.443704 MZ 0.087369 FIN_EFFO\n"
      "  EFFO G TITR 'G2' N -0.029321 MY 0.321015 MZ -0.085147 FIN_EFFO\n"
      "  EFFO Q TITR 'Q1' N 0.018017 MY 0.151733 MZ -0.028878 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L1 FIN_DIME\n"
      "JUST S1 SOLL L1 FIN_JUST\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const std::string texte : {"* Ferraillage : B1 - Section d'acier totale necessaire: 11cm2",
                                  "* Ferraillage : B2 - Section d'acier totale necessaire: 11cm2",
                                  "* Ferraillage : T1 - Section d'acier totale necessaire: 0cm2",
                                  "* Ferraillage : T2 - Section d'acier totale necessaire: 0cm2"})
    EXPECT_NE(txt.find(texte), std::string::npos) << texte;
  EXPECT_EQ(txt.find("non optimale"), std::string::npos);
  EXPECT_EQ(r.sortie.find("non optimale"), std::string::npos);
  EXPECT_EQ(txt.find("Non Equilibre"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  for (const std::string titre : {"G1 + Q1", "G2 + Q1"})
    EXPECT_NE(r.sortie.find(" ==> Equilibre sous :" + titre + " - "), std::string::npos) << titre;
}

// The beam 0.3 x 0.5 (m) of examples/interaction.vok, both its bar rows designable, under a
// single tension of 1e-9, 1e-12 or 1e-15 MN: hardly any steel carries it, and at such areas
// the section is so soft at the zero deformation that a solve from there finds no
// equilibrium, while a solve from a nearby one does. The design still ends (status 0) on
// areas that a verification, which solves from zero, finds in equilibrium.
TEST_F(vok_dimensionnement_finition, a_tiny_tension_is_designed_and_verified) {
  for (const std::string n : {"1.D-9", "1.D-12", "1.D-15"}) {
    SCOPED_TRACE(n);
    const resultat_vok r = lancer_donnees(
        "VOK\n"
        "MATE BETON C30 TITR 'Beton' FCK 30. PREC NON FIN_MATE\n"
        "MATE ACIER B500 TITR 'Acier' FYK 500. TYPE T_B FIN_MATE\n"
        "SECT POUTRE TITR 'Poutre'\n"
        " CONT BETON TITR 'Contour' MATE C30\n"
        "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 "
        "FIN_POIN\n"
        "  FERR INF TITR 'INF' MATE B500 DIAM 16. DIME OUI\n"
        "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.00 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN FIN_FERR\n"
        "  FERR SUP TITR 'SUP' MATE B500 DIAM 12. DIME OUI\n"
        "   POIN NUME 21 Y -0.09 Z 0.19 NUME 22 Y 0.09 Z 0.19 FIN_POIN FIN_FERR\n"
        " FIN_CONT\n"
        "FIN_SECT\n"
        "SOLL L1 SECT POUTRE TITR 'L' REPE BRUT\n"
        " ETAT ELU DURA SITU EXPL SERV POND\n"
        "  EFFO GQ TITR 'E0' N -" +
        n +
        " FIN_EFFO\n"
        " FIN_ETAT\n"
        "FIN_SOLL\n"
        "DIME POUTRE SOLL L1 FIN_DIME\n"
        "JUST POUTRE SOLL L1 FIN_JUST\n"
        "FIN_CALC\n");
    EXPECT_EQ(r.statut, 0) << r.sortie;
    const std::string txt = lire("calc.txt");
    EXPECT_NE(txt.find("* Ferraillage : INF - Section d'acier totale necessaire: "), std::string::npos);
    EXPECT_EQ(txt.find("Echec"), std::string::npos);
    EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
    EXPECT_NE(r.sortie.find(" ==> Equilibre sous :"), std::string::npos) << r.sortie;
  }
}

// A T (web 0.3056 wide, flange 1.0258 x 0.1774, 0.6754 high; lengths in m), a designable bar
// in the flange and two at the foot of the web, under one tension with skew bending (N in
// MN, moments in MN.m). The optimiser carries it with the bar off the axis alone and leaves
// round-off (1e-21 to 1e-19 m2) in the two others: zones as empty as zones without steel,
// not small zones worth optimising the design again without them, which would only run
// the optimiser again from the same design. The design is verified.
TEST_F(vok_dimensionnement_finition, zones_left_with_round_off_do_not_run_the_optimiser_again) {
  const resultat_vok r = lancer_donnees(
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.1528 Z -0.3377 NUME 2 Y 0.1528 Z -0.3377 NUME 3 Y 0.1528 Z 0.1603\n"
      "   NUME 4 Y 0.5129 Z 0.1603 NUME 5 Y 0.5129 Z 0.3377 NUME 6 Y -0.5129 Z 0.3377\n"
      "   NUME 7 Y -0.5129 Z 0.1603 NUME 8 Y -0.1528 Z 0.1603 FIN_POIN\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16 DIME OUI POIN NUME 201 Y 0 Z 0.2877 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16 DIME OUI POIN NUME 202 Y 0 Z -0.2877 FIN_POIN FIN_FERR\n"
      "  FERR B3 TITR 'B3' MATE B500 DIAM 16 DIME OUI POIN NUME 203 Y -0.1028 Z -0.2877 FIN_POIN "
      "FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'C1' N -0.239462 MY 0.168625 MZ -0.040630 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L1 FIN_DIME\n"
      "JUST S1 SOLL L1 FIN_JUST\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire("calc.tra").find("petites zones videes"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  EXPECT_NE(r.sortie.find(" ==> Equilibre sous :C1 - "), std::string::npos) << r.sortie;
}

}  // namespace
