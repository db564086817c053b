// Whole runs of a prestressed beam verified under a post-tensioned load set without
// phases, by weighted laws and by return to state zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "support/execution_vok.h"

namespace {

// The 150 mm2 strand at (0.2, 0.15), directly in the concrete or in a 60 mm duct.
const std::string cable_direct =
    "   PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n";
const std::string cable_en_gaine =
    "   GAIN G TITR 'Gaine' DIAM 60 POIN NUME 21 Y 0.2 Z 0.15 FIN_POIN\n" + cable_direct +
    "   FIN_GAIN\n";

// A 0.4 x 0.8 m beam of prestressed concrete holding one 150 mm2 strand and two bars;
// one load set at ELS_CAR: G, P with the strand tensioned to 1100 MPa and injected, Q.
// `editions` come between the load set and the verification.
std::string poutre(const std::string& options, const std::string& cable = cable_direct,
                   const std::string& editions = "") {
  return "VOK\n" + options +
         "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Poutre'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n" +
         cable +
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
         "FIN_SOLL\n" +
         editions +
         "JUST P SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

std::size_t compter(const std::vector<std::string>& lignes, std::string_view texte) {
  return static_cast<std::size_t>(std::count_if(lignes.begin(), lignes.end(), [&](const std::string& l) {
    return l.find(texte) != std::string::npos;
  }));
}

// The numbers that follow `debut` on the lines holding it, in note order.
std::vector<double> valeurs(const std::vector<std::string>& lignes, std::string_view debut) {
  std::vector<double> v;
  for (const std::string& l : lignes)
    if (const std::size_t i = l.find(debut); i != std::string::npos)
      v.push_back(std::stod(l.substr(i + debut.size())));
  return v;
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

TEST_F(vok_precontrainte, a_strand_in_a_duct_verifies_like_one_in_the_concrete) {
  // In its duct the strand lies in the same concrete as when placed there directly, so
  // both ways run the same solves and coating checks, by either method. Only the concrete
  // differs: the duct takes pi x 0.06^2 / 4 m2 from it instead of the strand's 150 mm2.
  // The note writes areas to 1e-5 m2.
  const double aire_gaine = 3.1415927 * 0.06 * 0.06 / 4.0;
  const double aire_cable = 150e-6;
  for (const std::string options : {"", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(options);
    const resultat_vok direct = lancer_donnees(poutre(options, cable_direct, "EDIT SECT P\n"));
    ASSERT_EQ(direct.statut, 0) << direct.sortie;
    const std::vector<std::string> note_direct = lignes("calc.txt");
    const resultat_vok gaine = lancer_donnees(poutre(options, cable_en_gaine, "EDIT SECT P\n"));
    ASSERT_EQ(gaine.statut, 0) << gaine.sortie;
    const std::vector<std::string> note_gaine = lignes("calc.txt");

    for (std::string_view texte : {"==> Equilibre sous :", " ==> Zone d'enrobage de precontrainte : "})
      EXPECT_EQ(compter(gaine.lignes(), texte), compter(direct.lignes(), texte)) << texte;
    EXPECT_EQ(compter(gaine.lignes(), "Non Equilibre"), 0u) << gaine.sortie;
    EXPECT_EQ(compter(note_gaine, "Justification zone d'enrobage des cables injectes"), 8u);

    const std::vector<double> aires_direct = valeurs(note_direct, "Aire      (m2) : ");
    const std::vector<double> aires_gaine = valeurs(note_gaine, "Aire      (m2) : ");
    ASSERT_EQ(aires_gaine.size(), aires_direct.size());
    ASSERT_GE(aires_gaine.size(), 2u);
    // Gross: the concrete outline alone. Net: the strand, or the duct, takes its room from
    // the concrete and the steels weigh nothing.
    EXPECT_NEAR(aires_direct[0], 0.32, 6e-6);
    EXPECT_NEAR(aires_gaine[0], 0.32, 6e-6);
    EXPECT_NEAR(aires_direct[1], 0.32 - aire_cable, 6e-6);
    EXPECT_NEAR(aires_gaine[1], 0.32 - aire_gaine, 6e-6);
  }
}

}  // namespace
