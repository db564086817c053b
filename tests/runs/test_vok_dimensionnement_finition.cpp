// Whole runs of designs that the optimiser alone leaves above the least steel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

class vok_dimensionnement_finition : public execution_vok {};

// The data file of the inverted T of the test below that the optimiser leaves stalled.
std::string te_renverse_bloque() {
  return debut_section_c30_b500 +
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
         "FIN_CALC\n";
}

// An inverted T (web 0.3 x 0.55 under a flange 0.9 x 0.15, lengths in m), two designable
// bars at the foot of the web and two at the ends of the flange, under two ultimate
// combinations G + Q (N in MN, moments in MN.m) that bend it about both axes, the flange
// compressed. The bars at the foot carry it alone: 10.5 cm2 in each (21 cm2) pass the
// verification with none in the flange, and so do 10 + 11 cm2, where 10 + 10 and 9 + 11 do
// not. The design holds a little less than 10.5 cm2 in each and lists 10 + 11 cm2 at the foot
// (the rounding of B2 carries B1 a cm2 lower) and none in the flange, 21 cm2 in all, and a
// verification of the designed section carries every combination. The optimiser stalled
// on this section with 11 cm2 in every bar.
TEST_F(vok_dimensionnement_finition, the_stalled_inverted_t_ends_at_the_least_steel) {
  const resultat_vok r = lancer_donnees(te_renverse_bloque());
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const std::string texte : {"* Ferraillage : B1 - Section d'acier totale necessaire: 10cm2",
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

// The data file of the T of the test below, whose optimiser leaves round-off in two zones.
std::string te_arrondis() {
  return debut_section_c30_b500 +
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
         "FIN_CALC\n";
}

// A T (web 0.3056 wide, flange 1.0258 x 0.1774, 0.6754 high; lengths in m), a designable bar
// in the flange and two at the foot of the web, under one tension with skew bending (N in
// MN, moments in MN.m). The optimiser carries it with the bar off the axis alone and leaves
// round-off (1e-21 to 1e-19 m2) in the two others: zones as empty as zones without steel,
// not small zones worth optimising the design again without them, which would only run
// the optimiser again from the same design. The design is verified.
TEST_F(vok_dimensionnement_finition, zones_left_with_round_off_do_not_run_the_optimiser_again) {
  const resultat_vok r = lancer_donnees(te_arrondis());
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lire("calc.tra").find("petites zones videes"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  EXPECT_NE(r.sortie.find(" ==> Equilibre sous :C1 - "), std::string::npos) << r.sortie;
}

// The beam 0.3 x 0.5 (m) with three bars of 16 mm at its bottom and two at its top, both rows
// designable, under a bending of 1e-12 MN.m about y alone.
std::string poutre_flexion_infime() {
  return debut_section_c30_b500 +
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 "
         "FIN_POIN\n"
         "  FERR INF TITR 'INF' MATE B500 DIAM 16. DIME OUI\n"
         "   POIN NUME 201 Y -0.09 Z -0.19 NUME 202 Y 0.0 Z -0.19 NUME 203 Y 0.09 Z -0.19 FIN_POIN FIN_FERR\n"
         "  FERR SUP TITR 'SUP' MATE B500 DIAM 16. DIME OUI\n"
         "   POIN NUME 204 Y -0.09 Z 0.19 NUME 205 Y 0.09 Z 0.19 FIN_POIN FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO GQ TITR 'E0' N 0.0 MY 1e-12 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "DIME S1 SOLL L1 FIN_DIME\n"
         "FIN_CALC\n";
}

// The inverted T of four zones of bench/donnees (web 0.3 x 0.55 over a flange 0.9 x 0.15,
// lengths in m) under one tension with skew bending (N in MN, moments in MN.m). Its lowering
// ends on exchanges between two zones; the check then finds the optimised design minimal,
// the lowering's exchanges taken up again give back 7 % of its objective, and the optimiser
// goes on from there. Those exchanges are taken up once: a second take-up, after that
// optimiser, gave nothing back on any design tried and cost 6 % of this one; the check's own
// exchanges take its place. The design is shown minimal, and a verification of the designed
// section carries the combination.
TEST_F(vok_dimensionnement_finition, the_exchanges_of_the_lowering_are_taken_up_once) {
  std::string donnees = lire_fichier(dossier_source() / "bench" / "donnees" /
                                     "dimensionnement_te_renverse_quatre_zones.vok");
  const std::size_t fin = donnees.find("FIN_CALC");
  ASSERT_NE(fin, std::string::npos);
  donnees.insert(fin, "JUST S1 SOLL L1 FIN_JUST\n");
  const resultat_vok r = lancer_donnees(donnees);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(occurrences(lire("calc.tra"), "Finition : echanges repris"), 1);
  EXPECT_EQ(r.sortie.find("non optimale"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  EXPECT_NE(r.sortie.find(" ==> Equilibre sous :C3 + Q0 - "), std::string::npos) << r.sortie;
}

// A T (web 0.29 x 0.57 under a flange 0.66 x 0.14, lengths in m) with six single bars, under
// one compression with skew bending (N in MN, moments in MN.m). Its walk stalls; the pass
// moves it to the least of its plane, empties the dust left there, lowers it and runs the
// optimiser from there, which takes a step. The walk from the plane's least is then not run
// again: after a walk that found room it never went lower on a thousand such designs, and it
// cost a sixth of this one. The design is shown minimal and verified.
TEST_F(vok_dimensionnement_finition, no_second_walk_from_the_planes_least_after_a_walk_that_moved) {
  const resultat_vok r = lancer_donnees(donnees_dimensionnement(
      "  POIN NUME 1 Y -0.1461 Z -0.3565 NUME 2 Y 0.1461 Z -0.3565 NUME 3 Y 0.1461 Z 0.2133\n"
      "   NUME 4 Y 0.3311 Z 0.2133 NUME 5 Y 0.3311 Z 0.3565 NUME 6 Y -0.3311 Z 0.3565\n"
      "   NUME 7 Y -0.3311 Z 0.2133 NUME 8 Y -0.1461 Z 0.2133 FIN_POIN\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16 DIME OUI POIN NUME 201 Y 0.0 Z 0.3065 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16 DIME OUI POIN NUME 202 Y 0.0 Z -0.3065 FIN_POIN FIN_FERR\n"
      "  FERR B3 TITR 'B3' MATE B500 DIAM 16 DIME OUI POIN NUME 203 Y 0.2811 Z 0.3065 FIN_POIN FIN_FERR\n"
      "  FERR B4 TITR 'B4' MATE B500 DIAM 16 DIME OUI POIN NUME 204 Y -0.0961 Z 0.3065 FIN_POIN FIN_FERR\n"
      "  FERR B5 TITR 'B5' MATE B500 DIAM 16 DIME OUI POIN NUME 205 Y -0.0961 Z 0.0 FIN_POIN FIN_FERR\n"
      "  FERR B6 TITR 'B6' MATE B500 DIAM 16 DIME OUI POIN NUME 206 Y -0.0961 Z -0.3065 FIN_POIN FIN_FERR\n",
      "  EFFO G TITR 'C1' N -0.338988 MY 0.106017 MZ 0.101356 FIN_EFFO\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string trace = lire("calc.tra");
  EXPECT_EQ(occurrences(trace, "Finition : poussiere du plan videe"), 1);
  EXPECT_GE(occurrences(trace, "Finition du dimensionnement"), 1);
  EXPECT_EQ(occurrences(trace, "Finition : marche reprise"), 0);
  EXPECT_EQ(r.sortie.find("non optimale"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  EXPECT_NE(r.sortie.find(" ==> Equilibre sous :C1"), std::string::npos) << r.sortie;
}

// A T (web 0.3 x 0.55 under a flange 0.9 x 0.15, lengths in m) with a mirrored pair at the
// foot of the web, a bar in the flange and one in the web, under five compressions bent both
// ways (N in MN, moments in MN.m). Its lowering ends on exchanges of steel from one zone into
// the others that give steel back. Made again while each gave back a thousandth of the
// objective, they crept along the kink a few thousandths at a time and the optimiser then
// crawled after them: 111 tries to the design that 54 reach without them. An exchange is made
// again only where it gives back what the check asks of a move (half a hundredth): here none
// is, and the walk takes no more than 70 tries. The design is verified.
TEST_F(vok_dimensionnement_finition,
       exchanges_are_made_again_only_while_they_give_back_what_the_check_asks) {
  const resultat_vok r = lancer_donnees(donnees_dimensionnement(
      "  POIN NUME 1 Y -0.15 Z -0.45 NUME 2 Y 0.15 Z -0.45 NUME 3 Y 0.15 Z 0.1 NUME 4 Y 0.45 Z 0.1\n"
      "   NUME 5 Y 0.45 Z 0.25 NUME 6 Y -0.45 Z 0.25 NUME 7 Y -0.45 Z 0.1 NUME 8 Y -0.15 Z 0.1 FIN_POIN\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16. DIME OUI POIN NUME 201 Y -0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16. DIME OUI POIN NUME 202 Y 0.1 Z -0.4 FIN_POIN FIN_FERR\n"
      "  FERR TC TITR 'TC' MATE B500 DIAM 16. DIME OUI POIN NUME 203 Y 0.0 Z 0.2 FIN_POIN FIN_FERR\n"
      "  FERR W2 TITR 'W2' MATE B500 DIAM 16. DIME OUI POIN NUME 204 Y 0.1 Z -0.15 FIN_POIN FIN_FERR\n",
      "  EFFO GQ TITR 'C0' N -0.415819 MY -0.08621 MZ -0.018489 FIN_EFFO\n"
      "  EFFO GQ TITR 'C2' N -0.423725 MY -0.163229 MZ 0.022894 FIN_EFFO\n"
      "  EFFO GQ TITR 'C3' N -0.449211 MY -0.109842 MZ 0.006977 FIN_EFFO\n"
      "  EFFO GQ TITR 'C9' N -0.474997 MY 0.300301 MZ -0.016751 FIN_EFFO\n"
      "  EFFO GQ TITR 'C10' N -0.445704 MY 0.197356 MZ 0.006831 FIN_EFFO\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_LE(occurrences(lire("calc.tra"), "Region de confiance - Essai"), 70);
  EXPECT_EQ(r.sortie.find("non optimale"), std::string::npos);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
  for (const std::string titre : {"C0", "C2", "C3", "C9", "C10"})
    EXPECT_NE(r.sortie.find(" ==> Equilibre sous :" + titre + "\n"), std::string::npos) << titre;
}

// A box 1 x 0.8 with a hole 0.7 x 0.5 (lengths in m): bars at the bottom corners, two under
// the top and two over the bottom, one in each side wall, all designable, under five
// compressions bent about both axes (N in MN, moments in MN.m), written in `ordre`.
std::string caisson_cinq_combinaisons(const std::vector<int>& ordre) {
  const char* const combinaisons[] = {
      "  EFFO GQ TITR 'C10' N -0.713753 MY 0.653039 MZ -0.493183 FIN_EFFO\n",
      "  EFFO GQ TITR 'C11' N -0.751424 MY 0.280149 MZ -0.598759 FIN_EFFO\n",
      "  EFFO GQ TITR 'C14' N -0.784451 MY -0.086959 MZ 0.414587 FIN_EFFO\n",
      "  EFFO GQ TITR 'C20' N -0.315858 MY -0.270316 MZ 0.556181 FIN_EFFO\n",
      "  EFFO GQ TITR 'C23' N -0.298448 MY -0.416573 MZ 0.229452 FIN_EFFO\n"};
  std::string donnees =
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.5 Z -0.4 NUME 2 Y 0.5 Z -0.4 NUME 3 Y 0.5 Z 0.4 NUME 4 Y -0.5 Z 0.4 FIN_POIN\n"
      "  EVID E1 TITR 'Evidement'\n"
      "   POIN NUME 101 Y -0.35 Z -0.25 NUME 102 Y 0.35 Z -0.25 NUME 103 Y 0.35 Z 0.25 NUME 104 Y -0.35 "
      "Z 0.25 FIN_POIN\n"
      "  FIN_EVID\n"
      "  FERR K1 TITR 'K1' MATE B500 DIAM 16. DIME OUI POIN NUME 201 Y -0.42 Z -0.33 FIN_POIN FIN_FERR\n"
      "  FERR K2 TITR 'K2' MATE B500 DIAM 16. DIME OUI POIN NUME 202 Y 0.42 Z -0.33 FIN_POIN FIN_FERR\n"
      "  FERR KB TITR 'KB' MATE B500 DIAM 16. DIME OUI\n"
      "   POIN NUME 203 Y -0.1 Z -0.34 NUME 204 Y 0.1 Z -0.34 FIN_POIN FIN_FERR\n"
      "  FERR KT TITR 'KT' MATE B500 DIAM 16. DIME OUI\n"
      "   POIN NUME 205 Y -0.1 Z 0.34 NUME 206 Y 0.1 Z 0.34 FIN_POIN FIN_FERR\n"
      "  FERR KL TITR 'KL' MATE B500 DIAM 16. DIME OUI POIN NUME 207 Y -0.43 Z 0.0 FIN_POIN FIN_FERR\n"
      "  FERR KR TITR 'KR' MATE B500 DIAM 16. DIME OUI POIN NUME 208 Y 0.43 Z 0.0 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n";
  for (const int k : ordre) donnees += combinaisons[k];
  return donnees +
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "DIME S1 SOLL L1 FIN_DIME\n"
         "JUST S1 SOLL L1 FIN_JUST\n"
         "FIN_CALC\n";
}

// The lines of the note that list the designed steel, zone by zone.
std::vector<std::string> lignes_ferraillage(const std::string& note) {
  std::vector<std::string> lignes;
  std::size_t debut = note.rfind("Resultat dimensionnement");
  for (std::size_t p = note.find("* Ferraillage : ", debut);
       p != std::string::npos && debut != std::string::npos; p = note.find("* Ferraillage : ", p + 1))
    lignes.push_back(note.substr(p, note.find('\n', p) - p));
  return lignes;
}

// The order of distinct combinations does not change what the design lists: the box above,
// its five combinations given in order, reversed and shuffled. Its least is a face of designs
// of one objective, steel traded between the side walls' pair and the pair of the two-bar
// zones at the same steel counted; given in reverse, the walk once ended elsewhere on it and
// listed the side pair at 17 cm2 each instead of 16. Each design is verified.
TEST_F(vok_dimensionnement_finition, the_order_of_the_combinations_does_not_change_what_is_listed) {
  std::vector<std::string> liste_0;
  for (const std::vector<int>& ordre : {std::vector<int>{0, 1, 2, 3, 4}, std::vector<int>{4, 3, 2, 1, 0},
                                        std::vector<int>{2, 4, 0, 3, 1}}) {
    SCOPED_TRACE(ordre[0]);
    const resultat_vok r = lancer_donnees(caisson_cinq_combinaisons(ordre));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos);
    const std::vector<std::string> liste = lignes_ferraillage(lire("calc.txt"));
    ASSERT_EQ(liste.size(), 6u);
    if (liste_0.empty()) liste_0 = liste;
    EXPECT_EQ(liste, liste_0);
  }
}

// The lines of `texte`.
std::vector<std::string> lignes_texte(const std::string& texte) {
  std::vector<std::string> lignes;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
  return lignes;
}

// A design's trace ends with the areas it keeps (m2, each designable zone by its rank), which
// its note lists rounded up to whole cm2 (a positive area at least 1 cm2), after its last
// control. Where that control refused its trial (the tiny bending, whose steel is lowered
// by halvings and a bisection of controls from zero until one refuses), a line says that
// the design kept is the last one a control accepted: the reader of the trace does not take
// the refused trial for the design. The T whose optimiser leaves round-off in two zones has
// it cleared after its last control, which still shows the design kept; the stalled
// inverted T ends on its last control too, and its note lists B1 a cm2 below its area
// rounded up, the design keeping that area.
TEST_F(vok_dimensionnement_finition, the_trace_ends_with_the_areas_the_design_keeps) {
  struct cas {
    const char* nom;
    std::string donnees;
    std::vector<std::string> zones;
    bool dernier_refuse;
    std::string abaissee;  // the zone listed a cm2 below its area rounded up, if any
  };
  const std::vector<cas> table{
      {"tiny bending", poutre_flexion_infime(), {"INF", "SUP"}, true, ""},
      {"round-off", te_arrondis(), {"B1", "B2", "B3"}, false, ""},
      {"stalled inverted T", te_renverse_bloque(), {"B1", "B2", "T1", "T2"}, false, "B1"}};
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(c.donnees);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> trace = lignes_texte(lire("calc.tra"));
    // The design's lines: up to its closing banner, blank lines left out.
    std::vector<std::string> dimensionnement;
    for (const std::string& ligne : trace) {
      if (ligne.find("FIN OPTIMISATION") != std::string::npos) break;
      if (ligne.find_first_not_of(' ') != std::string::npos) dimensionnement.push_back(ligne);
    }
    const std::size_t n = c.zones.size();
    ASSERT_GT(dimensionnement.size(), n + 1);
    const std::size_t tete = dimensionnement.size() - n - 1;
    EXPECT_EQ(dimensionnement[tete], "   ==> Aires retenues (m2)");
    std::size_t dernier = dimensionnement.size();
    for (std::size_t k = 0; k < tete; ++k)
      if (dimensionnement[k].find("==> Controle  sous sollicitation") != std::string::npos) dernier = k;
    ASSERT_LT(dernier, tete);
    EXPECT_EQ(dimensionnement[dernier].find("Non OK") != std::string::npos, c.dernier_refuse)
        << dimensionnement[dernier];
    const bool dit = dimensionnement[tete - 1] ==
                     "   ==> Dernier essai refuse : dimensionnement retenu au dernier controle accepte";
    EXPECT_EQ(dit, c.dernier_refuse);
    const std::string note = lire("calc.txt");
    for (std::size_t k = 0; k < n; ++k) {
      const std::string& ligne = dimensionnement[tete + 1 + k];
      ASSERT_NE(ligne.find("Zone de rang :"), std::string::npos) << ligne;
      const double aire = std::stod(ligne.substr(ligne.find("Aire :") + 6));
      const long cm2 = (aire > 0.0 ? std::max(1L, static_cast<long>(std::ceil(aire * 1e4))) : 0L) -
                       (c.zones[k] == c.abaissee ? 1 : 0);
      const std::string liste = "* Ferraillage : " + c.zones[k] +
                                " - Section d'acier totale necessaire: " + std::to_string(cm2) + "cm2";
      EXPECT_NE(note.find(liste), std::string::npos) << liste << " from " << ligne;
    }
  }
}

}  // namespace
