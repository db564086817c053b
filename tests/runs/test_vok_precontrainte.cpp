// Whole runs of a prestressed beam verified under a post-tensioned load set without
// phases, by weighted laws and by return to state zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "support/execution_vok.h"

namespace {

// A 0.4 x 0.8 m beam of prestressed concrete holding one 150 mm2 strand and two bars;
// one load set at ELS_CAR: G, P with the strand tensioned to 1100 MPa and injected, Q.
std::string poutre(const std::string& options) {
  return "VOK\n" + options +
         "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Poutre'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
         "   PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
         "  FERR F TITR 'Aciers' MATE HA DIAM 16 POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT P TITR 'Service' REPE GEOM PREC TOTA POST\n"
         " ETAT ELS CARA SITU SERV A_PO\n"
         "  EFFO G TITR 'G' MY 0.01 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0.1 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n"
         "  EFFO Q TITR 'Q' MY 0.005 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST P SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

std::size_t compter(const std::vector<std::string>& lignes, std::string_view texte) {
  return static_cast<std::size_t>(std::count_if(lignes.begin(), lignes.end(), [&](const std::string& l) {
    return l.find(texte) != std::string::npos;
  }));
}

using vok_precontrainte = execution_vok;

TEST_F(vok_precontrainte, a_post_tensioned_beam_by_weighted_laws) {
  const resultat_vok r = lancer_donnees(poutre(""));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(compter(note, "    ===> Methode  de justification : Pond\xE9ration loi"), 1u);
  // The default factors give two G+P combinations (G 1.05/0.95 with P 1.1/0.9: four) and
  // two weighted Q efforts (1 and 0): one prestress solve per G+P, one combined solve per
  // G+P and Q, each with its console line.
  const std::vector<std::string> sortie = r.lignes();
  const std::size_t solves = compter(sortie, "==> Equilibre sous :");
  EXPECT_EQ(compter(sortie, "Non Equilibre"), 0u) << r.sortie;
  EXPECT_EQ(solves, 4u + 4u * 2u) << r.sortie;
  // After each justified combined solve: the coating title and its console line.
  EXPECT_EQ(compter(note, "Justification zone d'enrobage des cables injectes"), 8u);
  EXPECT_EQ(compter(sortie, " ==> Zone d'enrobage de precontrainte : "), 8u);
  EXPECT_EQ(compter(note, "Retour \xE9tat 0"), 0u);
}

TEST_F(vok_precontrainte, return_to_state_zero_instantaneous) {
  const resultat_vok r = lancer_donnees(poutre("OPTI RETO INST\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(compter(note, "    ===> Methode  de justification : Retour \xE9tat 0 Instantane"), 1u);
  // Under "INST" a note precedes every combined solve.
  EXPECT_EQ(
      compter(note, "Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE'"),
      8u);
  EXPECT_EQ(compter(r.lignes(), " ==> Zone d'enrobage de precontrainte : "), 8u);
}

}  // namespace
