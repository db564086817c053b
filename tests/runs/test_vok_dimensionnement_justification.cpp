// A prestressed beam designed by "DIME" and then verified by "JUST" under the same load
// set: post- and pre-tensioned, with and without phases, by weighted laws and by return to
// state zero. The design and the verification make their permanent states by one sequence,
// so every state and every combination the design sized stands in equilibrium within the
// strain bounds when verified.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

// A 0.4 x 0.8 m beam of C40 (y from 0 to 0.4 m, z from 0 to 0.8 m) with one 150 mm2 strand C1
// at 0.15 m from the bottom and two bars of 16 mm at 0.05 m, designable.
const std::string poutre_a_dimensionner =
    "MATE BETO C40 TITR 'C40' FCK 40. PREC OUI FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500. FIN_MATE\n"
    "MATE PREC T15 TITR 'T15S' FP01 1500. FPK 1770. FIN_MATE\n"
    "SECT POUTRE TITR 'Poutre'\n"
    " CONT BETON TITR 'Beton' MATE C40\n"
    "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
    "  PREC C1 TITR 'Cable' MATE T15 AIRE 150. POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
    "  FERR INF TITR 'Aciers' MATE HA DIAM 16. POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 FIN_POIN\n"
    "  FIN_FERR\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

// The load set L: by tension ("POST" after the concrete is cast, "PRET" before), in phases
// when `phases`, its efforts in a durable ultimate block whose factors (unfavourable,
// favourable) are G 1.35 and 1, P 1 and 1, Q 1.5 and 0: each G and each Q comes twice
// ("_max", "_min").
std::string sollicitations_justification(const std::string& tension, bool phases,
                                         const std::string& efforts) {
  return "SOLL L SECT POUTRE" + std::string(phases ? " PHAS" : "") + " TITR 'L' REPE GEOM PREC TOTA " +
         tension +
         "\n"
         " POND\n"
         "  ETAT ELU DURA SITU SERV EFFO G FAVO 1.0 DEFA 1.35\n"
         "  ETAT ELU DURA SITU SERV EFFO P FAVO 1.0 DEFA 1.0\n"
         "  ETAT ELU DURA SITU SERV EFFO Q FAVO 0.0 DEFA 1.5\n"
         " FIN_POND\n"
         " ETAT ELU DURA SITU SERV A_PO\n" +
         efforts + " FIN_ETAT\nFIN_SOLL\n";
}

// MY in MN.m, N in MN; the strand tensioned to 1100 MPa and bonded (rho = 1).
const std::string tension = "TENS PREC C1 POIN 31 TENS 1100. INJE 1. FIN_TENS";
const std::string g = "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n";
const std::string p = "  EFFO P TITR 'P' N 0. " + tension + " FIN_EFFO\n";
const std::string q = "  EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n";
const std::string phase_1 = "  PHAS 'Mise en tension' ZONE BETON FIN_ZONE\n";
const std::string phase_2 = "  PHAS 'Service' ZONE BETON FIN_ZONE\n";

struct cas {
  const char* nom;
  std::string soll;
  long nb_solves;  // permanent and combined solves of the verification
};

const cas tous[] = {
    // Post-tensioned: 2 G + P states (G max and min), each loaded by Q max and Q min.
    {"post-tensioned", sollicitations_justification("POST", false, g + p + q), 2 + 2 * 2},
    // Pre-tensioned: 1 P state, loaded by the 4 G + Q combinations.
    {"pre-tensioned", sollicitations_justification("PRET", false, g + p + q), 1 + 4},
    // Post-tensioned in two phases: 2 G + P states, then 2 states on each (G2 max and min),
    // each of these loaded by Q max and Q min.
    {"post-tensioned, phased",
     sollicitations_justification(
         "POST", true, phase_1 + g + p + phase_2 + "  EFFO G TITR 'G2' MY 0.02 FIN_EFFO\n" + q),
     2 + 4 + 4 * 2},
    // Pre-tensioned in two phases (no G beside P): one P state per phase, the second loaded
    // by Q max and Q min.
    {"pre-tensioned, phased",
     sollicitations_justification("PRET", true,
                                  phase_1 + "  EFFO P TITR 'P' MY 0.05 " + tension + " FIN_EFFO\n" +
                                      phase_2 + "  EFFO P TITR 'P2' MY 0.02 FIN_EFFO\n" + q),
     2 + 2},
};

// One case per test, so that the runs of the cases spread over the test processes.
class vok_dimensionnement_justification : public execution_vok,
                                          public ::testing::WithParamInterface<int> {
 protected:
  const cas& c() const { return tous[GetParam()]; }
  resultat_vok lancer(const std::string& options, const std::string& commandes) {
    return lancer_donnees("VOK\n" + options + poutre_a_dimensionner + c().soll + commandes +
                          "FIN_CALC\n");
  }
};

TEST_P(vok_dimensionnement_justification, a_designed_beam_verifies_every_combination_of_its_load_set) {
  SCOPED_TRACE(c().nom);
  const std::string just = "JUST POUTRE SOLL L FIN_JUST\n";
  // Before the design some combination finds no equilibrium within the bounds: the
  // verification after it says something.
  const resultat_vok avant = lancer("", just);
  EXPECT_EQ(avant.statut, 0) << avant.sortie;
  EXPECT_GE(nombre_lignes_contenant(avant.lignes(), "==> Non Equilibre sous :") +
                nombre_lignes_contenant(avant.lignes(), "limite d\xE9pass\xE9"),
            1)
      << avant.sortie;

  for (const std::string methode : {"", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(methode);
    attendre_dimensionnement_verifie(lancer(methode, "DIME POUTRE SOLL L FIN_DIME\n" + just),
                                     c().nb_solves);
  }
}

INSTANTIATE_TEST_SUITE_P(precontraintes, vok_dimensionnement_justification,
                         ::testing::Range(0, static_cast<int>(std::size(tous))));

}  // namespace
