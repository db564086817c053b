// Whole runs of designs that must stop their searches where going on cannot change them.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "support/execution_vok.h"

namespace {

class vok_dimensionnement_arrets : public execution_vok {};

// The number of times `motif` occurs in `texte`.
std::size_t compter_arrets(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// A hollow box 1.0 x 0.8 (hollow 0.7 x 0.5, lengths in m) with seven designable bar zones
// under tension with bending about both axes (N in MN, moments in MN.m), and a second
// combination when given.
std::string caisson_sept_zones(const std::string& seconde = "") {
  return debut_section_c30_b500 +
         "  POIN NUME 1 Y -0.5 Z -0.4 NUME 2 Y 0.5 Z -0.4 NUME 3 Y 0.5 Z 0.4 NUME 4 Y -0.5 Z 0.4 FIN_POIN\n"
         "  EVID E1 TITR 'Evidement'\n"
         "   POIN NUME 101 Y -0.35 Z -0.25 NUME 102 Y 0.35 Z -0.25 NUME 103 Y 0.35 Z 0.25 NUME 104 Y -0.35 Z 0.25 "
         "FIN_POIN\n"
         "  FIN_EVID\n"
         "  FERR K1 TITR 'K1' MATE B500 DIAM 16. DIME OUI POIN NUME 201 Y -0.42 Z -0.33 FIN_POIN FIN_FERR\n"
         "  FERR K2 TITR 'K2' MATE B500 DIAM 16. DIME OUI POIN NUME 202 Y 0.42 Z -0.33 FIN_POIN FIN_FERR\n"
         "  FERR K3 TITR 'K3' MATE B500 DIAM 16. DIME OUI POIN NUME 203 Y 0.42 Z 0.33 FIN_POIN FIN_FERR\n"
         "  FERR K4 TITR 'K4' MATE B500 DIAM 16. DIME OUI POIN NUME 204 Y -0.42 Z 0.33 FIN_POIN FIN_FERR\n"
         "  FERR KT TITR 'KT' MATE B500 DIAM 16. DIME OUI POIN NUME 205 Y -0.1 Z 0.34 NUME 206 Y 0.1 Z 0.34 "
         "FIN_POIN FIN_FERR\n"
         "  FERR KL TITR 'KL' MATE B500 DIAM 16. DIME OUI POIN NUME 207 Y -0.43 Z 0.0 FIN_POIN FIN_FERR\n"
         "  FERR KR TITR 'KR' MATE B500 DIAM 16. DIME OUI POIN NUME 208 Y 0.43 Z 0.0 FIN_POIN FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'G1' N -0.733176 MY -0.072339 MZ -0.143612 FIN_EFFO\n" +
         seconde +
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "DIME S1 SOLL L1 FIN_DIME\n"
         "JUST S1 SOLL L1 FIN_JUST\n"
         "FIN_CALC\n";
}

// The listed areas of a note, in cm2, each zone's once (the list with the diameters): their
// sum and the number of zones.
std::array<int, 2> aires_listees(const std::string& note) {
  const std::string liste = "necessaire: ";
  int acier = 0, zones = 0;
  for (std::size_t p = note.find(liste); p != std::string::npos; p = note.find(liste, p + 1)) {
    if (note.find("diametre minimal", p) > note.find('\n', p)) continue;
    acier += std::stoi(note.substr(p + liste.size()));
    ++zones;
  }
  return {acier, zones};
}

// The box under its combination G1 alone. Its second optimiser used to try the same refused
// region over and over, the objective unchanged, until its tries were spent ("Nombre d
// iterations maximal depasse pour optimiseur"), and listed 21 cm2, then 20. The design must
// end without spending them, on areas that a verification (which solves from zero)
// carries. Its walk stalls where the bars yield; the resultant of G1 lies within three bars
// (K3, K4 and KL), which all yielding carry it, so the least steel is As = -N / fyd =
// 0.733176 / (500 / 1.15) = 16.863 cm2 (no bar carries more than fyd). The finishing pass
// moves the design to the least objective over the strain plane, where the bars all yield
// and the mirrored pairs share that steel: its listing, rounded up zone by zone, is at
// least 17 cm2 and less than 16.863 cm2 plus 1 cm2 for each zone that holds steel.
TEST_F(vok_dimensionnement_arrets, a_walk_that_stops_gaining_stops) {
  const resultat_vok r = lancer_donnees(caisson_sept_zones());
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string trace = lire("calc.tra");
  EXPECT_EQ(compter_arrets(trace, "maximal depasse pour optimiseur"), 0u);
  EXPECT_EQ(compter_arrets(trace, "==> Finition : moindre acier au plan de la sollicitation"), 1u);
  EXPECT_NE(r.sortie.find(" ==> Equilibre sous :G1 - "), std::string::npos) << r.sortie;
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos) << r.sortie;
  EXPECT_EQ(r.sortie.find("non optimale"), std::string::npos) << r.sortie;
  const std::string note = lire("calc.txt");
  const auto [acier, zones] = aires_listees(note);
  EXPECT_EQ(zones, 7) << note;
  const int avec_acier =
      zones - static_cast<int>(compter_arrets(note, "necessaire: 0cm2 - diametre minimal"));
  EXPECT_GE(acier, 17) << note;
  EXPECT_LE(acier, 16 + avec_acier) << note;
}

// The same box with a second combination, half of G1, that never binds: a design under two
// combinations is not moved to one plane's least steel, and its finishing pass lowers it
// first, by probes near the edge of what the section carries: a probe's Newton iteration
// that fails is not restarted (the descent decides it), a design below one already refused
// is not solved again, and the probes of one bisection or exchange descend no more once two
// of their descents failed alike. Without them, its lowering round writes 672, 423 and 399
// outcome lines, restarts 382 times and descends the energy 141 times.
TEST_F(vok_dimensionnement_arrets, a_lowering_round_spares_its_probes) {
  const resultat_vok r = lancer_donnees(
      caisson_sept_zones("  EFFO G TITR 'G2' N -0.366588 MY -0.036170 MZ -0.071806 FIN_EFFO\n"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string trace = lire("calc.tra");
  EXPECT_EQ(compter_arrets(trace, "maximal depasse pour optimiseur"), 0u);
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos) << r.sortie;
  const std::string note = lire("calc.txt");
  const auto [acier, zones] = aires_listees(note);
  EXPECT_EQ(zones, 7) << note;
  EXPECT_LE(acier, 21) << note;
  // The lowering round: from the start of the finishing pass to the optimiser that follows
  // it (the later rounds of the pass run the optimiser again, and lower again after it).
  const std::size_t debut = trace.find("==> Finition du dimensionnement");
  const std::size_t fin = trace.find("==> Initialisation Deformations", debut);
  ASSERT_NE(debut, std::string::npos);
  ASSERT_NE(fin, std::string::npos);
  const std::string abaissement = trace.substr(debut, fin - debut);
  EXPECT_LT(
      compter_arrets(abaissement, "Echec_equilibre") + compter_arrets(abaissement, "Equilibre atteint"),
      390u);
  EXPECT_LT(compter_arrets(abaissement, "Nouveau facteur de reduction des increments"), 100u);
  EXPECT_LT(compter_arrets(abaissement, "Recherche equilibre par descente de l energie"), 120u);
}

// A T 1.1838 m wide and 0.7886 m deep (flange 0.1215 m, web 0.3352 m) with eight designable
// bars, five under the top face and three above the bottom, under two combinations of tension
// with bending about both axes (N in MN, moments in MN.m). Its second optimiser narrows a
// region, then widens it back to the one that a try of the same iteration refused: the same
// programme would be refused again, and the walk ends there as where its region collapses
// ("Region deja refusee") instead of trying it again and again until its 800 tries are
// spent.
TEST_F(vok_dimensionnement_arrets, a_walk_back_in_a_region_already_refused_stops) {
  std::string barres;
  const char* points[] = {"Y -0.1176 Z 0.3443",  "Y 0.1176 Z 0.3443",  "Y 0.0000 Z -0.3443",
                          "Y 0.0000 Z 0.3443",   "Y -0.5419 Z 0.3443", "Y 0.5419 Z 0.3443",
                          "Y -0.1176 Z -0.3443", "Y 0.1176 Z -0.3443"};
  for (int k = 0; k < 8; ++k)
    barres += "  FERR B" + std::to_string(k + 1) + " TITR 'B' MATE B500 DIAM 16 DIME OUI POIN NUME " +
              std::to_string(201 + k) + " " + points[k] + " FIN_POIN FIN_FERR\n";
  const resultat_vok r = lancer_donnees(donnees_dimensionnement(
      "  POIN NUME 1 Y -0.1676 Z -0.3943 NUME 2 Y 0.1676 Z -0.3943 NUME 3 Y 0.1676 Z 0.2728\n"
      "   NUME 4 Y 0.5919 Z 0.2728 NUME 5 Y 0.5919 Z 0.3943 NUME 6 Y -0.5919 Z 0.3943\n"
      "   NUME 7 Y -0.5919 Z 0.2728 NUME 8 Y -0.1676 Z 0.2728 FIN_POIN\n" +
          barres,
      "  EFFO G TITR 'C1' N -0.449383 MY 0.288610 MZ -0.110699 FIN_EFFO\n"
      "  EFFO G TITR 'C2' N -0.687595 MY 0.240661 MZ -0.049231 FIN_EFFO\n"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::string trace = lire("calc.tra");
  EXPECT_GE(compter_arrets(trace, "==> Region deja refusee"), 1u);
  EXPECT_EQ(compter_arrets(trace, "maximal depasse pour optimiseur"), 0u);
  for (const char* c : {" ==> Equilibre sous :C1 - ", " ==> Equilibre sous :C2 - "})
    EXPECT_NE(r.sortie.find(c), std::string::npos) << r.sortie;
  EXPECT_EQ(r.sortie.find("Non Equilibre"), std::string::npos) << r.sortie;
}

// A hollow box 0.875 x 1.105 (hollow 0.584 x 0.814, m) whose two designable bars both lie
// near its top face (z = 0.5027), under a tension N = -0.259 MN with My = 0.706 and
// Mz = 0.349 MN.m. A positive My puts the bottom face in tension: only bars there could
// carry it, and there are none, so no area balances the combination and the start-area
// search fails at each of its 47 areas. Its solves used to descend the energy at every
// area, each descent failing as the one before; once two have failed alike the search
// stops descending, and ends with the same failure.
TEST_F(vok_dimensionnement_arrets, a_start_area_search_that_fails_stops_its_descents) {
  const resultat_vok r = lancer_donnees(
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.4376 Z -0.5527 NUME 2 Y 0.4376 Z -0.5527 NUME 3 Y 0.4376 Z 0.5527\n"
      "   NUME 4 Y -0.4376 Z 0.5527 FIN_POIN\n"
      "  EVID VIDE TITR 'Vide' POIN NUME 101 Y -0.2921 Z -0.4072 NUME 102 Y 0.2921 Z -0.4072\n"
      "   NUME 103 Y 0.2921 Z 0.4072 NUME 104 Y -0.2921 Z 0.4072 FIN_POIN FIN_EVID\n"
      "  FERR B1 TITR 'B1' MATE B500 DIAM 16 DIME OUI POIN NUME 201 Y 0.3876 Z 0.5027 FIN_POIN FIN_FERR\n"
      "  FERR B2 TITR 'B2' MATE B500 DIAM 16 DIME OUI POIN NUME 202 Y 0.2188 Z 0.5027 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'C1' N -0.258996 MY 0.705567 MZ 0.349330 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L1 FIN_DIME\n"
      "FIN_CALC\n");
  EXPECT_NE(r.statut, 0);
  EXPECT_NE(r.sortie.find("==> Echec de l optimisation"), std::string::npos) << r.sortie;
  const std::string trace = lire("calc.tra");
  // Every one of the 47 areas of the start-area table was tried.
  EXPECT_EQ(compter_arrets(trace, "Augmentation:"), 47u);
  EXPECT_LE(compter_arrets(trace, "Recherche equilibre par descente de l energie"), 2u);
}

}  // namespace
