// Whole runs of efforts far beyond what any section carries, as an expression can write
// them: no verification may call them balanced and no design may list steel for them.
// The 0.30 x 0.50 m beam of C30 with 3 HA 16 carries at most about
// 0.15 m2 x 20 MPa + 6.03 cm2 x 435 MPa = 3.3 MN in compression, and moments of the order
// of 0.5 MN.m: every effort below is more than 1e149 times that.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

// The beam of the verification tests, its bottom bars designed by "DIME".
std::string section_dimensionnable() {
  std::string s = section_poutre();
  const std::string diametre = "DIAM 16\n";
  s.replace(s.find(diametre), diametre.size(), "DIAM 16 DIME OUI\n");
  return s;
}

// The load set L of the beam: one limit-state block, `bloc` its weighting word and
// efforts (MN, MN.m about the gross centroid).
std::string chargement(const std::string& bloc) {
  return "SOLL L SECT S1 TITR 'Charges' REPE BRUT\n ETAT ELU DURA SITU EXPL SERV " + bloc +
         " FIN_ETAT\nFIN_SOLL\n";
}

std::string commande(bool dimensionner) {
  return dimensionner ? "DIME S1 SOLL L FIN_DIME\n" : "JUST S1 SOLL L FIN_JUST\n";
}

class vok_efforts_hors_echelle : public execution_vok {
 protected:
  resultat_vok lancer_cas(const std::string& bloc, bool dimensionner) {
    return lancer_donnees("VOK\n" + materiaux_poutre + section_dimensionnable() + chargement(bloc) +
                          commande(dimensionner) + "FIN_CALC\n");
  }

  // No "Equilibre" verdict and no design given as a success, whatever the run ended with.
  void attendre_aucun_succes(const resultat_vok& r) {
    EXPECT_EQ(r.sortie.find("==> Equilibre sous"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("Optimisation"), std::string::npos) << r.sortie;
    EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
    EXPECT_TRUE(lire("calc.html").ends_with("</html>\n")) << "the HTML note is not finished";
  }

  // The verdict an engineer needs: "Non Equilibre" for a verification, a failed design.
  void attendre_refus_du_calcul(const resultat_vok& r, bool dimensionner) {
    attendre_aucun_succes(r);
    if (dimensionner) {
      EXPECT_EQ(r.statut, 1);
      EXPECT_NE(r.sortie.find("==> Echec de l optimisation"), std::string::npos) << r.sortie;
    } else {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      EXPECT_NE(r.sortie.find("==> Non Equilibre sous :E0"), std::string::npos) << r.sortie;
    }
  }
};

// One combination given as such, of one component at each power of ten. Up to 1e150 the
// squared norm the solver's tolerance is built on is finite: the section is solved, and
// refused. From 1e200 it overflows (beyond about 1.34e154): the effort is refused by name
// when it is read, before any command uses it.
TEST_F(vok_efforts_hors_echelle, a_verification_or_a_design_never_succeeds) {
  struct cas {
    std::string composante;
    int puissance;
  };
  std::vector<cas> table;
  for (const char* composante : {"N", "MY", "MZ"})
    for (int puissance : {150, 200, 305, 306, 308}) table.push_back({composante, puissance});
  for (const cas& c : table)
    for (const bool dimensionner : {false, true}) {
      // MZ negative: a moment of either sign.
      const std::string valeur = std::string(c.composante == "MZ" ? "(-10.D0**" : "(10.D0**") +
                                 std::to_string(c.puissance) + ")";
      SCOPED_TRACE(c.composante + " " + valeur + (dimensionner ? " DIME" : " JUST"));
      const resultat_vok r = lancer_cas(
          "POND EFFO GQ TITR 'E0' " + c.composante + " " + valeur + " FIN_EFFO", dimensionner);
      if (c.puissance <= 150) {
        attendre_refus_du_calcul(r, dimensionner);
      } else {
        attendre_aucun_succes(r);
        attendre_erreur(
            r, {"      - Effort GQ 'E0' : N, MY et MZ hors d echelle (norme de 1.34E+154 ou plus,"
                " ou non numerique), aucune section ne les porte"});
      }
    }
}

// At the other end, an effort other than zero of a norm under 1.5e-150, near the least the
// solver decides (1.5e-154, where the square its tolerance is built on loses its digits, then
// vanishes), is refused by name when it is read, whatever the size of the section: the
// tolerance of zero efforts that such a square would fall back on let every effort of these
// powers, carried or not, pass. Just above, the effort is read.
TEST_F(vok_efforts_hors_echelle, an_effort_too_small_to_decide_on_is_refused_where_it_is_read) {
  struct cas {
    std::string composante;
    int puissance;
    bool refuse;
  };
  // 2e-151: a square that a double holds, under the least norm read; 2e-160: a square that
  // has lost its digits; 2e-300: one that vanishes.
  std::vector<cas> table;
  for (const char* composante : {"N", "MY", "MZ"})
    for (const auto& [puissance, refuse] :
         std::vector<std::pair<int, bool>>{{-150, false}, {-151, true}, {-160, true}, {-300, true}})
      table.push_back({composante, puissance, refuse});
  for (const cas& c : table)
    for (const bool dimensionner : {false, true}) {
      if (dimensionner && !c.refuse) continue;  // a design of a tiny load is another matter
      // A compression and moments of either sign, which the beam carries at every small
      // scale (its bars take the tension).
      const std::string valeur = "(" + std::string(c.composante == "MZ" ? "-" : "") + "2.D0*10.D0**(" +
                                 std::to_string(c.puissance) + "))";
      SCOPED_TRACE(c.composante + " " + valeur + (dimensionner ? " DIME" : " JUST"));
      const resultat_vok r = lancer_cas(
          "POND EFFO GQ TITR 'E0' " + c.composante + " " + valeur + " FIN_EFFO", dimensionner);
      if (c.refuse) {
        attendre_aucun_succes(r);
        attendre_erreur(r, {"      - Effort GQ 'E0' : N, MY et MZ hors d echelle (norme non nulle sous "
                            "1.5E-150), trop petits pour decider d un equilibre"});
      } else {
        EXPECT_EQ(r.statut, 0) << r.sortie;
        EXPECT_NE(r.sortie.find("==> Equilibre sous :E0"), std::string::npos) << r.sortie;
      }
    }
}

// A weighting of an effort read may fall below the least norm the solver decides: with the
// factor 1e-5 of the favourable G, 2e-150 MN becomes 2e-155. The solver refuses to decide
// on it, as beyond the largest ("Non Equilibre", no equilibrium pretended), while the
// unfavourable G, 2e-150 x 1.35, is solved and carried.
TEST_F(vok_efforts_hors_echelle, a_weighted_combination_below_the_scale_is_refused_by_the_solver) {
  const resultat_vok r =
      lancer_donnees("VOK\n" + materiaux_poutre + section_dimensionnable() +
                     "SOLL L SECT S1 TITR 'Charges' REPE BRUT\n"
                     " POND ETAT ELU DURA SITU EXPL SERV EFFO G FAVO 1.D-5 DEFA 1.35 FIN_POND\n"
                     " ETAT ELU DURA SITU EXPL SERV A_PO EFFO G TITR 'G' N 2.D-150 FIN_EFFO FIN_ETAT\n"
                     "FIN_SOLL\n" +
                     commande(false) + "FIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_GE(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :G_max"), 1) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Non Equilibre sous :G_max"), 0) << r.sortie;
  EXPECT_GE(nombre_lignes_contenant(r.lignes(), "==> Non Equilibre sous :G_min"), 1) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :G_min"), 0) << r.sortie;
  EXPECT_GE(nombre_lignes_contenant(lignes("calc.tra"), "Echec_equilibre par efforts hors d echelle"),
            1);
}

// Each effort read may be finite in square while a weighted combination of it is not: the
// default ultimate factors of G are 1.4175 and 0.95, and 1.4175 x 1e154 lies beyond the
// largest square root of a double (1.34e154), 0.95e154 below it. The first combination
// reaches the solver and the design, which refuse to decide on it; the second is solved,
// and refused.
TEST_F(vok_efforts_hors_echelle, a_weighted_combination_beyond_the_scale_is_refused_by_the_solver) {
  const std::string bloc = "A_PO EFFO G TITR 'G' N (10.D0**154) FIN_EFFO";
  for (const bool dimensionner : {false, true}) {
    SCOPED_TRACE(dimensionner ? "DIME" : "JUST");
    const resultat_vok r = lancer_cas(bloc, dimensionner);
    attendre_aucun_succes(r);
    if (dimensionner) {
      EXPECT_EQ(r.statut, 1);
      EXPECT_NE(r.sortie.find("==> Echec de l optimisation"), std::string::npos) << r.sortie;
      EXPECT_NE(lire("calc.tra").find("Efforts hors d echelle"), std::string::npos);
    } else {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      EXPECT_GE(nombre_lignes_contenant(r.lignes(), "==> Non Equilibre sous :G_max"), 1) << r.sortie;
      EXPECT_GE(nombre_lignes_contenant(r.lignes(), "==> Non Equilibre sous :G_min"), 1) << r.sortie;
      EXPECT_NE(lire("calc.tra").find("Echec_equilibre par efforts hors d echelle"), std::string::npos);
    }
  }
}

// The note writes such efforts with the letter of their three-digit exponent (G x 1.4175
// is 0.14175E+155 and -0.14175E+151, G x 0.95 is 0.95000E+154 and -0.95000E+150), never as
// "0.14175+155", which reads as a sum.
TEST_F(vok_efforts_hors_echelle, the_note_writes_three_digit_exponents_with_their_letter) {
  const resultat_vok r =
      lancer_cas("A_PO EFFO G TITR 'G' N (10.D0**154) MY (-10.D0**150) FIN_EFFO", false);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  for (const char* note : {"calc.txt", "calc.html"}) {
    SCOPED_TRACE(note);
    const std::string texte = lire(note);
    for (const char* attendu : {"0.14175E+155", "-0.14175E+151", "0.95000E+154", "-0.95000E+150"})
      EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
    for (const char* sans_lettre : {"0.14175+155", "0.14175+151", "0.95000+154", "0.95000+150"})
      EXPECT_EQ(texte.find(sans_lettre), std::string::npos) << sans_lettre;
  }
}

}  // namespace
