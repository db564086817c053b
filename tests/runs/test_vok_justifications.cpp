// Whole runs of the verification command on the test beam.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/poutre_test.h"
#include "verification/resistance_poutre.h"

namespace {

// The data file head: the materials and the beam of `section_poutre`.
std::string poutre(bool barres_hautes = false) {
  return "VOK\n" + materiaux_poutre + section_poutre(barres_hautes);
}

// A number written in double precision ("D" exponent), so the reader keeps it exact.
std::string d(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%.15fD0", v);
  return t;
}

// The load set L1: one ultimate block of already-weighted efforts, one "G" effort titled M.
std::string jeu_l1(double n, double my) {
  return "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'M' N " +
         d(n) + " MY " + d(my) +
         " FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n";
}

const std::string equilibre = " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE";
const std::string non_equilibre = " ==> Non Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE";

class vok_justifications : public execution_vok {};

TEST_F(vok_justifications, a_load_set_is_verified_from_end_to_end) {
  const resultat_vok r =
      lancer_donnees(poutre() + jeu_l1(0.0, 0.05) + "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  const std::vector<std::string> attendu = {
      "   ", "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE", equilibre};
  const std::vector<std::string> l = r.lignes();
  bool trouve = false;
  for (std::size_t i = 0; i + 3 <= l.size(); ++i)
    trouve =
        trouve || std::vector<std::string>(l.begin() + static_cast<std::ptrdiff_t>(i),
                                           l.begin() + static_cast<std::ptrdiff_t>(i + 3)) == attendu;
  EXPECT_TRUE(trouve) << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const std::string texte : {"Justification de la section : S1 sous L1",
                                  "    ===> Type  de  justification : B\xE9ton arm\xE9",
                                  "R\xE9sultat : Equilibre sous : M - ELU_DURABLE-EXPLOITATION_SERVICE"})
    EXPECT_NE(txt.find(texte), std::string::npos) << texte;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
}

TEST_F(vok_justifications, a_moment_beyond_the_resistance_is_no_equilibrium) {
  const resultat_vok r =
      lancer_donnees(poutre() + jeu_l1(0.0, 0.3) + "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_TRUE(contient(r.lignes(), non_equilibre)) << r.sortie;
}

TEST_F(vok_justifications, the_pivot_c_check_follows_each_solve) {
  const resultat_vok r = lancer_donnees(poutre() + jeu_l1(0.0, 0.05) +
                                        "JUST S1 PIVO JUST SOLL L1 SOLL L1 FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  int pivots = 0;
  for (const std::string& l : r.lignes())
    if (l == " ==> Pivot C - C1 : justifie") ++pivots;
  EXPECT_EQ(pivots, 2);
}

struct cas_erreur {
  std::string just;
  int statut;
  std::string derniere_erreur;  ///< the last line of the error file
};

TEST_F(vok_justifications, errors_of_the_command_end_the_run) {
  const cas_erreur cas[] = {
      {"JUST S9 FIN_JUST", 1, "      - Section non definie : S9" + std::string(30, ' ')},
      {"JUST S1 SOLL L9 FIN_JUST", 1, "      - Sollicitation non definie : L9 pour la section : S1"},
      {"JUST S1 FIN_JUSX", 1, " ARRET PREMATURE DE VOK"},
  };
  for (const auto& c : cas) {
    const resultat_vok r = lancer_donnees(poutre() + jeu_l1(0.0, 0.05) + c.just + "\nFIN_CALC\n");
    EXPECT_EQ(r.statut, c.statut) << c.just;
    EXPECT_EQ(lignes("calc.err").back(), c.derniere_erreur) << c.just;
    EXPECT_EQ(lire("calc.txt").find("Justification de la section"), std::string::npos) << c.just;
  }
}

struct cas_resistance {
  bool barres_hautes;
  double n;  ///< MN
};

TEST_F(vok_justifications, the_resisting_moment_agrees_with_a_strain_compatibility_integration) {
  for (const cas_resistance c : {cas_resistance{false, 0.0}, cas_resistance{true, 0.8}}) {
    const double m_rd = resistance_poutre(c.barres_hautes, c.n);
    for (const double f : {0.99, 1.01}) {
      const resultat_vok r = lancer_donnees(poutre(c.barres_hautes) + jeu_l1(c.n, f * m_rd) +
                                            "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
      EXPECT_EQ(r.statut, 0);
      EXPECT_TRUE(contient(r.lignes(), f < 1.0 ? equilibre : non_equilibre))
          << "M_Rd " << m_rd << " N " << c.n << " factor " << f;
    }
  }
}

}  // namespace
