// Whole runs of the verification command on the test beam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/execution_vok.h"
#include "support/poutre_test.h"
#include "verification/resistance_poutre.h"

namespace {

// The data file head: the materials and the beam of `section_poutre`.
std::string poutre_justifications(bool barres_hautes = false) {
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
  const resultat_vok r = lancer_donnees(poutre_justifications() + jeu_l1(0.0, 0.05) +
                                        "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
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
  const resultat_vok r = lancer_donnees(poutre_justifications() + jeu_l1(0.0, 0.3) +
                                        "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_TRUE(contient(r.lignes(), non_equilibre)) << r.sortie;
}

TEST_F(vok_justifications, the_pivot_c_check_follows_each_solve) {
  const resultat_vok r = lancer_donnees(poutre_justifications() + jeu_l1(0.0, 0.05) +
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
    const resultat_vok r =
        lancer_donnees(poutre_justifications() + jeu_l1(0.0, 0.05) + c.just + "\nFIN_CALC\n");
    EXPECT_EQ(r.statut, c.statut) << c.just;
    EXPECT_EQ(lignes("calc.err").back(), c.derniere_erreur) << c.just;
    EXPECT_EQ(lire("calc.txt").find("Justification de la section"), std::string::npos) << c.just;
  }
}

// The rows of the strain and stress tables of a text note: the point number, its strain
// and its stress (its coordinates left out), in the order of the note.
std::vector<std::string> deformations_points(const std::vector<std::string>& note) {
  std::vector<std::string> r;
  bool tableau = false;
  for (const std::string& ligne : note) {
    if (ligne.rfind("  Num_Point", 0) == 0) {
      tableau = true;
      continue;
    }
    std::istringstream mots(ligne);
    std::string numero, y, z, epsilon, sigma;
    if (!(mots >> numero >> y >> z >> epsilon >> sigma)) {
      tableau = false;
      continue;
    }
    if (tableau) r.push_back(numero + " " + epsilon + " " + sigma);
  }
  return r;
}

// The same beam centred on the origin, 100 m and 10 km away, under efforts given about the
// frame's origin: a couple (the same about any point), a compression with its moment
// about the section's centre carried to the origin (My + zc N, Mz - yc N), and a couple
// beyond the resistance. The verdicts, the curvatures, the strains and stresses of every
// point and the strain at the centroid are those of the beam at the origin.
TEST_F(vok_justifications, the_results_do_not_depend_on_where_the_section_lies) {
  struct effort {
    std::string titre;
    double n, my;  // MN, MN.m about the section's centre
  };
  const effort efforts[] = {{"A", 0.0, 0.05}, {"B", 0.3, 0.05}, {"C", 0.0, 0.3}};
  struct resultats {
    std::vector<std::string> verdicts, courbures, points, centres, origines;
  };
  // `angle` (degrees) turns the load set's axes about the origin: the moments are typed in
  // them, (My cos a + Mz sin a, Mz cos a - My sin a).
  const auto justifier = [&](double yc, double zc, int angle = 0) {
    std::string donnees = "VOK\n" + materiaux_poutre + section_poutre_decalee(yc, zc);
    const double a = angle * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
    const std::string repere =
        angle == 0 ? "REPE GEOM" : "REPE Y 0. Z 0. ANGL " + std::to_string(angle) + ".";
    for (const effort& e : efforts) {
      const double my = e.my + zc * e.n, mz = -yc * e.n;
      donnees += "SOLL L" + e.titre + " SECT S1 TITR 'Flexion' " + repere + "\n" +
                 " ETAT ELU DURA SITU EXPL SERV POND\n  EFFO G TITR '" + e.titre + "' N " +
                 coordonnee_double(e.n) + " MY " + coordonnee_double(c * my + s * mz) + " MZ " +
                 coordonnee_double(c * mz - s * my) + " FIN_EFFO\n FIN_ETAT\nFIN_SOLL\n";
    }
    donnees += "JUST S1 SOLL LA SOLL LB SOLL LC FIN_JUST\nFIN_CALC\n";
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, 0) << r.sortie;
    resultats res;
    for (const std::string& l : r.lignes())
      if (l.find("quilibre sous") != std::string::npos) res.verdicts.push_back(l);
    const std::vector<std::string> note = lignes("calc.txt");
    for (const std::string& l : note) {
      if (l.find("* Ry:") != std::string::npos) res.courbures.push_back(l);
      // The section's strain at the frame's origin, and at its centroid where they differ.
      if (l.starts_with("      * Ex: ")) res.origines.push_back(l.substr(12));
      if (l.starts_with("      * Ex au cdg: ")) res.centres.push_back(l.substr(19));
    }
    res.points = deformations_points(note);
    return res;
  };
  const resultats origine = justifier(0.0, 0.0);
  const std::string etat = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  EXPECT_EQ(origine.verdicts,
            (std::vector<std::string>{" ==> Equilibre sous :A" + etat, " ==> Equilibre sous :B" + etat,
                                      " ==> Non Equilibre sous :C" + etat}));
  EXPECT_EQ(origine.points.size(), 14u);  // 7 points in each balanced verification
  // The centroid at the origin: Ex is the strain there, and no other is given.
  EXPECT_EQ(origine.origines.size(), 2u);
  EXPECT_TRUE(origine.centres.empty());
  for (const auto& [yc, zc] : {std::pair{100.0, 100.0}, {1.0e4, -1.0e4}}) {
    SCOPED_TRACE(yc);
    const resultats loin = justifier(yc, zc);
    EXPECT_EQ(loin.verdicts, origine.verdicts);
    EXPECT_EQ(loin.courbures, origine.courbures);
    EXPECT_EQ(loin.points, origine.points);
    // Ex is the strain of the plane at the origin, far off the section; the strain at the
    // centroid is the beam's own.
    EXPECT_EQ(loin.centres, origine.origines);
    EXPECT_NE(loin.origines, origine.origines);
  }
  // In axes turned by 30 degrees about an origin 2.24 m off the centre, the strain at the
  // centroid is the same, to what the solve accepts (1e-5 of the efforts about the origin,
  // so a few units of the fifth digit).
  const resultats tourne = justifier(1.0, 2.0, 30);
  EXPECT_EQ(tourne.verdicts, origine.verdicts);
  ASSERT_EQ(tourne.centres.size(), origine.origines.size());
  for (std::size_t i = 0; i < tourne.centres.size(); ++i) {
    const double attendu = std::stod(origine.origines[i]);
    EXPECT_NEAR(std::stod(tourne.centres[i]), attendu, 1e-4 * std::abs(attendu)) << i;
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
      const resultat_vok r =
          lancer_donnees(poutre_justifications(c.barres_hautes) + jeu_l1(c.n, f * m_rd) +
                         "JUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
      EXPECT_EQ(r.statut, 0);
      EXPECT_TRUE(contient(r.lignes(), f < 1.0 ? equilibre : non_equilibre))
          << "M_Rd " << m_rd << " N " << c.n << " factor " << f;
    }
  }
}

}  // namespace
