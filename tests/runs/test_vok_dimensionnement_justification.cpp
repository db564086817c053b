// A prestressed beam designed by "DIME" and then verified by "JUST" under the same load
// set: post- and pre-tensioned, with and without phases, by weighted laws and by return to
// state zero. The design and the verification make their permanent states by one sequence,
// so every state and every combination the design sized stands in equilibrium within the
// strain bounds when verified.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

// A 0.4 x 0.8 m beam of C40 (y from 0 to 0.4 m, z from 0 to 0.8 m) with one 150 mm2 strand C1
// at 0.15 m from the bottom and two bars of 16 mm at 0.05 m, designable.
const std::string poutre =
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

// The factors of the durable ultimate block in service (unfavourable, favourable): G 1.35
// and 1, P 1 and 1, Q 1.5 and 0. Each G and each Q thus comes twice ("_max", "_min").
const std::string ponderations =
    " POND\n"
    "  ETAT ELU DURA SITU SERV EFFO G FAVO 1.0 DEFA 1.35\n"
    "  ETAT ELU DURA SITU SERV EFFO P FAVO 1.0 DEFA 1.0\n"
    "  ETAT ELU DURA SITU SERV EFFO Q FAVO 0.0 DEFA 1.5\n"
    " FIN_POND\n";

// The strand tensioned to 1100 MPa and bonded (rho = 1).
const std::string tension = "TENS PREC C1 POIN 31 TENS 1100. INJE 1. FIN_TENS";

struct cas {
  const char* nom;
  std::string soll;  // the load set L (MY in MN.m, N in MN)
  int nb_solves;     // permanent and combined solves of the verification
};

const cas tous[] = {
    // Post-tensioned: 2 G + P states (G max and min), each loaded by Q max and Q min.
    {"post-tensioned",
     "SOLL L SECT POUTRE TITR 'L' REPE GEOM PREC TOTA POST\n" + ponderations +
         " ETAT ELU DURA SITU SERV A_PO\n"
         "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0. " +
         tension +
         " FIN_EFFO\n"
         "  EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n",
     2 + 2 * 2},
    // Pre-tensioned: 1 P state, loaded by the 4 G + Q combinations.
    {"pre-tensioned",
     "SOLL L SECT POUTRE TITR 'L' REPE GEOM PREC TOTA PRET\n" + ponderations +
         " ETAT ELU DURA SITU SERV A_PO\n"
         "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0. " +
         tension +
         " FIN_EFFO\n"
         "  EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n",
     1 + 4},
    // Post-tensioned in two phases: 2 G + P states, then 2 states on each (G2 max and min),
    // each of these loaded by Q max and Q min.
    {"post-tensioned, phased",
     "SOLL L SECT POUTRE PHAS TITR 'L' REPE GEOM PREC TOTA POST\n" + ponderations +
         " ETAT ELU DURA SITU SERV A_PO\n"
         "  PHAS 'Mise en tension' ZONE BETON FIN_ZONE\n"
         "   EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
         "   EFFO P TITR 'P' N 0. " +
         tension +
         " FIN_EFFO\n"
         "  PHAS 'Service' ZONE BETON FIN_ZONE\n"
         "   EFFO G TITR 'G2' MY 0.02 FIN_EFFO\n"
         "   EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n",
     2 + 4 + 4 * 2},
    // Pre-tensioned in two phases (no G beside P): one P state per phase, the second loaded
    // by Q max and Q min.
    {"pre-tensioned, phased",
     "SOLL L SECT POUTRE PHAS TITR 'L' REPE GEOM PREC TOTA PRET\n" + ponderations +
         " ETAT ELU DURA SITU SERV A_PO\n"
         "  PHAS 'Mise en tension' ZONE BETON FIN_ZONE\n"
         "   EFFO P TITR 'P' MY 0.05 " +
         tension +
         " FIN_EFFO\n"
         "  PHAS 'Service' ZONE BETON FIN_ZONE\n"
         "   EFFO P TITR 'P2' MY 0.02 FIN_EFFO\n"
         "   EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n",
     2 + 2},
};

long compter(const std::vector<std::string>& lignes, const std::string& texte) {
  return std::count_if(lignes.begin(), lignes.end(),
                       [&](const std::string& l) { return l.find(texte) != std::string::npos; });
}

// One case per test, so that the runs of the cases spread over the test processes.
class vok_dimensionnement_justification : public execution_vok,
                                          public ::testing::WithParamInterface<int> {
 protected:
  const cas& c() const { return tous[GetParam()]; }
  resultat_vok lancer(const std::string& options, const std::string& commandes) {
    return lancer_donnees("VOK\n" + options + poutre + c().soll + commandes + "FIN_CALC\n");
  }
};

const std::string just = "JUST POUTRE SOLL L FIN_JUST\n";
const std::string dime = "DIME POUTRE SOLL L FIN_DIME\n";

TEST_P(vok_dimensionnement_justification, a_designed_beam_verifies_every_combination_of_its_load_set) {
  SCOPED_TRACE(c().nom);
  // Before the design some combination finds no equilibrium within the bounds: the
  // verification after it says something.
  const resultat_vok avant = lancer("", just);
  EXPECT_EQ(avant.statut, 0) << avant.sortie;
  EXPECT_GE(compter(avant.lignes(), "==> Non Equilibre sous :") +
                compter(avant.lignes(), "limite d\xE9pass\xE9"),
            1)
      << avant.sortie;

  for (const std::string methode : {"", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(methode);
    const resultat_vok r = lancer(methode, dime + just);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> sortie = r.lignes();
    EXPECT_GE(compter(sortie, " Iteration: "), 1);
    EXPECT_EQ(compter(sortie, "Echec"), 0) << r.sortie;
    EXPECT_EQ(compter(sortie, "Non Equilibre"), 0) << r.sortie;
    EXPECT_EQ(compter(sortie, "limite d\xE9pass\xE9"), 0) << r.sortie;
    EXPECT_EQ(compter(sortie, "==> Equilibre sous :"), c().nb_solves) << r.sortie;
  }
}

INSTANTIATE_TEST_SUITE_P(precontraintes, vok_dimensionnement_justification,
                         ::testing::Range(0, static_cast<int>(std::size(tous))));

}  // namespace
