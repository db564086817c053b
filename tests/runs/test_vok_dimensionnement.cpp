// Whole runs of the design command on the test beam: its messages, a design written back
// into the section and seen by a later verification, a design that fails, a phased design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// The data file head: the materials and the beam of `section_poutre` (bottom bars only).
std::string poutre_dimensionnement() { return "VOK\n" + materiaux_poutre + section_poutre(); }

// A load set of one weighted ultimate block with one "G" effort titled M: N (MN), My (MN.m).
std::string jeu(const std::string& nom, double n, double my) {
  char t[300];
  std::snprintf(t, sizeof t,
                "SOLL %s SECT S1 TITR 'Flexion' REPE GEOM\n"
                " ETAT ELU DURA SITU EXPL SERV POND EFFO G TITR 'M' N %.4f MY %.4f FIN_EFFO FIN_ETAT\n"
                "FIN_SOLL\n",
                nom.c_str(), n, my);
  return t;
}

const std::string echec =
    "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines";

class vok_dimensionnement : public execution_vok {};

TEST_F(vok_dimensionnement, command_errors_end_the_run_with_status_1) {
  struct cas {
    std::string dime;
    std::string message;
  };
  for (const cas& c : {cas{"DIME S1 ITER 3 SOLL L1 FIN_DIME", "      -  ITERATION interdit en BA"},
                       cas{"DIME S1 FIN_DIME",
                           "      - Aucune sollicitation  d\xE9"
                           "finie pour la section : S1"},
                       cas{"DIME S1 SOLL L2 FIN_DIME",
                           "      - Sollicitation non definie : L2 pour la section : S1"}}) {
    SCOPED_TRACE(c.dime);
    attendre_erreur(
        lancer_donnees(poutre_dimensionnement() + jeu("L1", 0.0, 0.15) + c.dime + "\nFIN_CALC\n"),
        {c.message});
  }
}

TEST_F(vok_dimensionnement, the_designed_beam_is_verified_by_a_later_command) {
  // 8.44 cm2 by hand (parabola-rectangle block, steel yielding): listed as 9 cm2, 3 bars of
  // at least 19 mm.
  const resultat_vok r =
      lancer_donnees(poutre_dimensionnement() + jeu("L1", 0.0, 0.15) +
                     "DIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_TRUE(contient(r.lignes(), " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"))
      << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const std::string texte :
       {"Dimensionnement de la section : S1 sous L1", "- Resultat dimensionnement sous :L1",
        "* Ferraillage : INF - Section d'acier totale necessaire: 9cm2",
        "Dimensionnement enveloppe du ferraillage explicite",
        "- Ferraillage : INF - Section d'acier totale necessaire: 9cm2 - diametre minimal:19mm",
        "R\xE9sultat : Equilibre sous : M - ELU_DURABLE-EXPLOITATION_SERVICE"})
    EXPECT_NE(txt.find(texte), std::string::npos) << texte;
  EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
}

TEST_F(vok_dimensionnement, the_design_does_not_depend_on_where_the_section_lies) {
  // The couple of the test above (8.44 cm2 by hand) on the beam 1 km and 10 km away.
  for (const double decalage : {1.0e3, 1.0e4}) {
    SCOPED_TRACE(decalage);
    const resultat_vok r =
        lancer_donnees("VOK\n" + materiaux_poutre + section_poutre_decalee(decalage, decalage) +
                       jeu("L1", 0.0, 0.15) + "DIME S1 SOLL L1 FIN_DIME\nFIN_CALC\n");
    EXPECT_EQ(r.statut, 0) << r.sortie;
    const std::string txt = lire("calc.txt");
    EXPECT_NE(
        txt.find(
            "- Ferraillage : INF - Section d'acier totale necessaire: 9cm2 - diametre minimal:19mm"),
        std::string::npos);
    EXPECT_EQ(txt.find("Echec"), std::string::npos);
  }
}

TEST_F(vok_dimensionnement, a_design_that_fails_ends_the_command_without_a_message) {
  // A hogging moment: no designable steel at the top, the concrete carries no tension.
  const resultat_vok r = lancer_donnees(poutre_dimensionnement() + jeu("L1", 0.0, -0.1) +
                                        "DIME S1 SOLL L1 FIN_DIME\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(dernieres_lignes(r.lignes(), 2),
            (std::vector<std::string>{"  ==> " + echec, " FIN DE L EXECUTION"}))
      << r.sortie;
  const std::string txt = lire("calc.txt");
  EXPECT_NE(txt.find("- " + echec), std::string::npos);
  EXPECT_EQ(txt.find("Resultat dimensionnement"), std::string::npos);
  EXPECT_EQ(txt.find("Dimensionnement enveloppe"), std::string::npos);
  // No command error, but the failure is in the error file that the note's warning names.
  EXPECT_EQ(lire("calc.err").find("Erreur de commande"), std::string::npos);
  EXPECT_NE(lire("calc.err").find("  ==> " + echec), std::string::npos);
  EXPECT_NE(txt.find("voir le fichier calc.err"), std::string::npos);
}

TEST_F(vok_dimensionnement, a_failed_load_set_leaves_the_envelope_to_the_others) {
  const resultat_vok r =
      lancer_donnees(poutre_dimensionnement() + jeu("L1", 0.0, -0.1) + jeu("L2", 0.0, 0.15) +
                     "DIME S1 SOLL L1 SOLL L2 FIN_DIME\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_TRUE(contient(r.lignes(), "  ==> " + echec));
  EXPECT_NE(
      lire("calc.txt")
          .find("- Ferraillage : INF - Section d'acier totale necessaire: 9cm2 - diametre minimal:19mm"),
      std::string::npos);
}

// A 0.4 x 0.8 m beam of prestressed concrete: one 150 mm2 strand at z = 0.15 m and two
// designable bars of 16 mm at z = 0.05 m; one ultimate block, G (MN.m), P with the strand
// tensioned to 1100 MPa and injected, Q (MN.m). The beam is simply supported: its efforts
// hold no hyperstatic prestress ("HYPE", P of no effort). `dime` and `just` follow the
// load set.
std::string poutre_precontrainte_dimensionnement(const std::string& options, const std::string& suite) {
  return "VOK\n" + options +
         "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT S1 TITR 'Poutre'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
         "  PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
         "  FERR F TITR 'Aciers' MATE HA DIAM 16 POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT S1 TITR 'Flexion' REPE GEOM PREC HYPE POST\n"
         " ETAT ELU DURA SITU EXPL SERV A_PO\n"
         "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n"
         "  EFFO Q TITR 'Q' MY 0.5 FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n" +
         suite + "FIN_CALC\n";
}

TEST_F(vok_dimensionnement,
       a_prestressed_beam_designed_by_either_method_is_verified_by_a_later_command) {
  for (const std::string options : {"", "OPTI RETO\n"}) {
    SCOPED_TRACE(options);
    const resultat_vok r = lancer_donnees(poutre_precontrainte_dimensionnement(
        options, "DIME S1 ITER 5 SOLL L FIN_DIME\nJUST S1 SOLL L FIN_JUST\n"));
    // The design settles in passes, with no failure; the verification then finds every
    // ultimate combination in equilibrium within the bounds: G max and min, each alone and
    // with Q max and min, 2 x 3 = 6 solves.
    attendre_dimensionnement_verifie(r, 6);
    const std::string txt = lire("calc.txt");
    EXPECT_NE(txt.find("Dimensionnement enveloppe du ferraillage explicite"), std::string::npos);
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  }
}

// G of 5 MN.m on the prestressed beam: its G + P state has no equilibrium even with the strain
// bounds off, since its steel, all at its design yield stress, gives at most (4.02e-4 x 434.8
// + 1.5e-4 x 1304) x 0.8 = 0.30 MN.m, under the 1.4175 x 5 = 7.09 MN.m of G max. No load case
// can start from it: the design fails with a command error that names the state, on the
// console, in the error file and in the note, and writes no areas.
TEST_F(vok_dimensionnement, a_prestressed_design_without_equilibrium_under_g_plus_p_says_so) {
  const std::string etat = "G_max + P - ELU_DURABLE-EXPLOITATION_SERVICE";
  const std::string message =
      "      - Dimensionnement impossible - section precontrainte sans equilibre sous G + P : " + etat;
  for (const std::string options : {"", "OPTI RETO\n"}) {
    SCOPED_TRACE(options);
    std::string donnees = poutre_precontrainte_dimensionnement(options, "DIME S1 SOLL L FIN_DIME\n");
    donnees.replace(donnees.find("TITR 'G' MY 0.05"), 16, "TITR 'G' MY 5.0");
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(dernieres_lignes(r.lignes(), 4),
              (std::vector<std::string>{" ==> Non Equilibre sous :" + etat,
                                        " Erreur de commande : ", message, " FIN DE L EXECUTION"}))
        << r.sortie;
    EXPECT_EQ(dernieres_lignes(lignes("calc.err"), 2),
              (std::vector<std::string>{" Erreur de commande : ", message}));
    const std::string txt = lire("calc.txt");
    EXPECT_NE(txt.find(message.substr(8)), std::string::npos);
    EXPECT_NE(txt.find("calcul interrompu par une erreur de commande"), std::string::npos);
    EXPECT_EQ(txt.find("Dimensionnement enveloppe"), std::string::npos);
    EXPECT_EQ(txt.find("Resultat dimensionnement"), std::string::npos);
  }
}

// The whole number between `debut` and the next "cm2" of `ligne`, -1 when there is none.
long cm2_apres(const std::string& ligne, const std::string& debut) {
  const std::size_t i = ligne.find(debut);
  if (i == std::string::npos) return -1;
  return std::stol(ligne.substr(i + debut.size(), ligne.find("cm2", i) - i - debut.size()));
}

// The console line of each pass gives the total steel that the note lists for it: with two
// designable zones, the sum of their listed areas (not the norm of their changes, which
// the iterations stop on and which the line shows after it).
TEST_F(vok_dimensionnement, each_pass_of_a_prestressed_design_totals_the_areas_its_listing_gives) {
  // The prestressed beam 0.4 x 0.8 m with bars at the bottom (F) and at the top (H), under
  // a tension of 0.6 MN (Q) that needs both.
  const std::string donnees =
      "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
      "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
      "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
      "SECT S1 TITR 'Poutre'\n"
      " CONT B TITR 'Beton' MATE C40\n"
      "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
      "  PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
      "  FERR F TITR 'Bas' MATE HA DIAM 16 POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 FIN_POIN\n"
      "  FIN_FERR\n"
      "  FERR H TITR 'Haut' MATE HA DIAM 16 POIN NUME 21 Y 0.05 Z 0.75 NUME 22 Y 0.35 Z 0.75 FIN_POIN\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L SECT S1 TITR 'Traction' REPE GEOM PREC HYPE POST\n"
      " ETAT ELU DURA SITU EXPL SERV A_PO\n"
      "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
      "  EFFO P TITR 'P' N 0 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n"
      "  EFFO Q TITR 'Q' N -0.6 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L FIN_DIME\n"
      "FIN_CALC\n";
  for (const std::string options : {"", "OPTI RETO\n"}) {
    SCOPED_TRACE(options);
    const resultat_vok r = lancer_donnees("VOK\n" + options + donnees);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    std::vector<long> console;
    for (const std::string& l : r.lignes())
      if (l.find(" Iteration:") == 0) console.push_back(cm2_apres(l, "Aire totale acier :"));
    // The listing of each pass in the text note: its zones' areas, summed.
    std::vector<long> listees;
    std::vector<int> zones_armees;
    for (const std::string& l : lignes("calc.txt")) {
      if (l.find("Resultat dimensionnement sous :") != std::string::npos) {
        listees.push_back(0);
        zones_armees.push_back(0);
      } else if (!listees.empty() && l.find("* Ferraillage : ") != std::string::npos) {
        const long aire = cm2_apres(l, "Section d'acier totale necessaire:");
        listees.back() += aire;
        if (aire > 0) ++zones_armees.back();
      }
    }
    ASSERT_FALSE(console.empty()) << r.sortie;
    EXPECT_EQ(console, listees) << r.sortie;
    EXPECT_EQ(zones_armees.front(), 2);
  }
}

TEST_F(vok_dimensionnement, the_prestressed_example_needs_the_steel_of_its_hand_calculation) {
  // examples/dimensionnement_precontraint.vok: MEd = 1.4175 x 0.05 + 1.35 x 0.5 MN.m on the
  // 0.4 x 0.8 beam, its strand (0.196 MN at fp0,1k / 1.15) and its two bars plastic, the
  // concrete at 3.5 per mil: As = 20.75 cm2, listed as 21 cm2, two bars of 36.3 mm at
  // least, listed as 37 mm. The beam so reinforced is then verified.
  const std::string exemple =
      lire_fichier(dossier_source() / "examples" / "dimensionnement_precontraint.vok");
  for (const std::string options : {"", "OPTI RETO\n"}) {
    SCOPED_TRACE(options);
    const resultat_vok r = lancer_donnees("VOK\n" + options + exemple.substr(exemple.find('\n') + 1));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_NE(
        lire("calc.txt")
            .find(
                "- Ferraillage : INF - Section d'acier totale necessaire: 21cm2 - diametre minimal:37mm"),
        std::string::npos);
    const std::vector<std::string> sortie = r.lignes();
    EXPECT_TRUE(std::none_of(sortie.begin(), sortie.end(), [](const std::string& l) {
      return l.find("Non Equilibre") != std::string::npos || l.find("Echec") != std::string::npos;
    })) << r.sortie;
  }
}

TEST_F(vok_dimensionnement, a_reinforced_section_in_one_phase_needs_the_steel_of_simple_bending) {
  // One phase holding the whole beam, weighted G of 0.05 MN.m and Q of 0.10 MN.m: one
  // state solved from zero under G alone (the first bars carry it), one case G + Q; the
  // same 8.44 cm2 by hand as without phases under 0.15 MN.m, listed as 9 cm2. The console
  // shows the state's tree.
  const std::string phases =
      "SOLL L2 SECT S1 PHAS TITR 'Phases' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  PHAS 'Tout' ZONE C1 FIN_ZONE EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
      "   EFFO Q TITR 'Q' MY 0.10 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n";
  for (const std::string option : {"", "OPTI RETO IDEN\n"}) {
    SCOPED_TRACE(option);
    const resultat_vok r =
        lancer_donnees("VOK\n" + option + materiaux_poutre + section_poutre() + phases +
                       "DIME S1 SOLL L2 FIN_DIME\nJUST S1 SOLL L2 FIN_JUST\nFIN_CALC\n");
    EXPECT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> l = r.lignes();
    const auto debut =
        std::find(l.begin(), l.end(), "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE");
    ASSERT_NE(debut, l.end()) << r.sortie;
    EXPECT_EQ(std::vector<std::string>(debut, debut + 7),
              (std::vector<std::string>{
                  "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE", "   ",
                  "  Phase : Tout", " ", "  ===> Nouvel etat : G - ELU_DURABLE-EXPLOITATION_SERVICE",
                  "  ===> Activation des zones sans remanence des deformations:  C1",
                  "  ===> Efforts N : 0.0000          My : 0.50000E-01     Mz : 0.0000         "}))
        << r.sortie;
    EXPECT_TRUE(contient(l, " ==> Equilibre sous :G - ELU_DURABLE-EXPLOITATION_SERVICE")) << r.sortie;
    EXPECT_NE(lire("calc.txt").find("- Ferraillage : INF - Section d'acier totale necessaire: 9cm2"),
              std::string::npos);
  }
}

// A load set of one weighted ultimate block named `nom`, of the "G" efforts then the "Q"
// efforts given as lines (N in MN, MY and MZ in MN.m).
std::string jeu_gq(const std::string& nom, const std::vector<std::string>& g,
                   const std::vector<std::string>& q) {
  std::string s =
      "SOLL " + nom + " SECT S1 TITR 'G et Q' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (std::size_t i = 0; i < g.size(); ++i)
    s += "  EFFO G TITR 'G" + std::to_string(i + 1) + "' " + g[i] + " FIN_EFFO\n";
  for (std::size_t j = 0; j < q.size(); ++j)
    s += "  EFFO Q TITR 'Q" + std::to_string(j + 1) + "' " + q[j] + " FIN_EFFO\n";
  return s + " FIN_ETAT\nFIN_SOLL\n";
}

// `n` bending moments about y from `debut` to `fin` (MN.m), as effort lines.
std::vector<std::string> moments_y(int n, double debut, double fin) {
  std::vector<std::string> l;
  for (int i = 0; i < n; ++i) {
    char t[40];
    std::snprintf(t, sizeof t, "MY %.4f", debut + (fin - debut) * i / (n - 1));
    l.emplace_back(t);
  }
  return l;
}

// The beam with a designable bar of 16 mm at each corner, at y = +-0.09 m, z = +-0.19 m.
std::string poutre_quatre_coins() {
  std::string s = "VOK\n" + materiaux_poutre +
                  "SECT S1 TITR 'Poutre'\n"
                  " CONT C1 TITR 'Beton' MATE C30\n"
                  "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
                  "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n";
  const char* coins[] = {"Y -0.09 Z -0.19", "Y 0.09 Z -0.19", "Y 0.09 Z 0.19", "Y -0.09 Z 0.19"};
  for (int k = 0; k < 4; ++k)
    s += "  FERR F" + std::to_string(k + 1) + " TITR 'Coin' MATE B500 DIAM 16 POIN NUME " +
         std::to_string(11 + k) + " " + coins[k] + " FIN_POIN FIN_FERR\n";
  return s + " FIN_CONT\nFIN_SECT\n";
}

// The listing of the designed steel of a load set in the note: its four corner lines.
std::vector<std::string> liste_coins(const std::vector<std::string>& note, const std::string& nom) {
  const auto debut = std::find(note.begin(), note.end(), "    - Resultat dimensionnement sous :" + nom);
  if (debut == note.end() || note.end() - debut < 5) return {};
  return std::vector<std::string>(debut + 1, debut + 5);
}

TEST_F(vok_dimensionnement, twenty_one_combinations_get_the_design_of_the_one_that_governs) {
  // One G (N 0.1 MN, My 0.03, Mz 0.01 MN.m) with 21 Q of My 0 to 0.12 MN.m, on the beam with
  // four designable corners: the first programme of the design needs more exchanges than a
  // fixed bound of 100 let the simplex make. The combination G + Q21 (My 0.15 MN.m) governs:
  // the 21 combinations get the design of that one alone, the two bottom corners in tension
  // and none at the top, where the concrete carries the compression; and the verification
  // finds every combination in equilibrium within the bounds.
  const resultat_vok r = lancer_donnees(
      poutre_quatre_coins() + jeu_gq("L21", {"N 0.1 MY 0.03 MZ 0.01"}, moments_y(21, 0.0, 0.12)) +
      jeu_gq("LG", {"N 0.1 MY 0.15 MZ 0.01"}, {}) +
      "DIME S1 SOLL L21 SOLL LG FIN_DIME\nJUST S1 SOLL L21 FIN_JUST\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(r.sortie.find("Echec"), std::string::npos) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  const std::vector<std::string> l21 = liste_coins(note, "L21");
  ASSERT_EQ(l21.size(), 4u) << lire("calc.txt");
  EXPECT_EQ(l21, liste_coins(note, "LG"));
  for (const char* haut : {"F3", "F4"})
    EXPECT_NE(std::find(l21.begin(), l21.end(),
                        std::string("      * Ferraillage : ") + haut +
                            " - Section d'acier totale necessaire: 0cm2"),
              l21.end())
        << haut;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(
      std::count_if(sortie.begin(), sortie.end(),
                    [](const std::string& l) { return l.find(" ==> Equilibre sous :G1 + Q") == 0; }),
      21)
      << r.sortie;
}

TEST_F(vok_dimensionnement, more_combinations_than_a_design_holds_is_a_command_error_with_the_limit) {
  // A design holds per combination 10 numbers per point of the section's zones, 3 per
  // design variable and 32 more, within 2^24: the beam's 4 corners and 1000 designable bars
  // give 10 x 1004 + 3 + 32 = 10075 numbers, so at most 16777216 / 10075 = 1665
  // combinations, and 41 G by 41 Q make 1681. The command stops before any design, with
  // its error in the error file, and the notes are finished.
  std::string section = poutre_dimensionnement();
  const std::size_t debut = section.find("   POIN NUME 11"), fin = section.find("FIN_POIN", debut);
  std::string barres = "   POIN\n";
  for (int k = 0; k < 5; ++k) {
    // 200 bars 1.2 mm apart on a line 0.24 m wide, at z = -0.19, -0.17 ... -0.11 m.
    char ligne[120];
    std::snprintf(ligne, sizeof ligne,
                  "    DROI Y_OR -0.12 Z_OR %.2f Y_EX 0.12 Z_EX %.2f NOMB 200 NUME %d FIN_DROI\n",
                  -0.19 + 0.02 * k, -0.19 + 0.02 * k, 11 + 200 * k);
    barres += ligne;
  }
  section.replace(debut, fin - debut, barres + "   ");
  const resultat_vok r =
      lancer_donnees(section + jeu_gq("L", moments_y(41, 0.0, 0.01), moments_y(41, 0.0, 0.1)) +
                     "DIME S1 SOLL L FIN_DIME\nFIN_CALC\n");
  attendre_erreur(
      r,
      {"      - Dimensionnement impossible - nombre de combinaisons trop grand : 1681 (limite : 1665)"});
  EXPECT_EQ(r.sortie.find("Echec"), std::string::npos);
  EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
}

TEST_F(vok_dimensionnement,
       a_phased_design_with_more_cases_than_a_design_holds_stops_before_its_states) {
  // Two phases of 40 weighted G, the second with 100 Q: 40 + 1600 x 100 = 160040 cases.
  // The beam's 7 points and its one designable zone hold 10 x 7 + 3 + 32 = 105 numbers a
  // case: at most 16777216 / 105 = 159783. The command stops before the first state is made.
  std::string phases =
      "SOLL L2 SECT S1 PHAS TITR 'Phases' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (int p = 1; p <= 2; ++p) {
    phases += "  PHAS 'P" + std::to_string(p) + "' ZONE C1 FIN_ZONE\n";
    for (int g = 1; g <= 40; ++g)
      phases += "   EFFO G TITR 'G" + std::to_string(g) + "' MY 0.001 FIN_EFFO\n";
  }
  for (int q = 1; q <= 100; ++q)
    phases += "   EFFO Q TITR 'Q" + std::to_string(q) + "' MY 0.001 FIN_EFFO\n";
  phases += " FIN_ETAT\nFIN_SOLL\n";
  const resultat_vok r =
      lancer_donnees(poutre_dimensionnement() + phases + "DIME S1 SOLL L2 FIN_DIME\nFIN_CALC\n");
  attendre_erreur(
      r,
      {"      - Dimensionnement impossible - nombre de combinaisons trop grand : 160040 (limite : 159783)"});
  EXPECT_FALSE(contient(r.lignes(), "  ===> Nouvel etat : G1 - ELU_DURABLE-EXPLOITATION_SERVICE"))
      << r.sortie;
  EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
}

TEST_F(vok_dimensionnement, an_automatic_zone_is_re_laid_with_the_bars_it_needs_and_verifies) {
  // The bottom bars laid automatically along the lower face (cover 50 mm, at most 0.15 m
  // apart, sizes 12 then 16 mm). Bending of 0.15 MN.m needs 8.44 cm2 by hand: more than
  // the first layout carries with either size, so 16 mm bars are re-laid, ceil(8.44 /
  // 2.011) = 5 of them, 10.05 cm2, listed as 11 cm2.
  const std::string donnees =
      "VOK\n" + materiaux_poutre +
      "SECT S1 TITR 'Poutre'\n"
      " CONT C1 TITR 'Beton' MATE C30\n"
      "  RECT LARG 0.30 HAUT 0.50 FIN_RECT\n"
      "  FERR INF TITR 'Bas' MATE B500\n"
      "   OPTI DISP INFE STRI ENRO 50 E_MA 0.15 SELE P_12 P_16 FIN_SELE FIN_OPTI\n"
      "  FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n" +
      jeu("L1", 0.0, 0.15) + "DIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees);
  EXPECT_EQ(r.statut, 0) << r.sortie;
  EXPECT_TRUE(contient(r.lignes(), " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"))
      << r.sortie;
  const std::vector<std::string> txt = lignes("calc.txt");
  std::size_t i = 0;
  for (const std::string texte :
       {"Dimensionnement enveloppe du ferraillage automatique", "- Dimensionnement enveloppe",
        "* Ferraillage: INF", "> Section acier necessaire     : 9 cm2", "> Ajustement des espacements :",
        ". Label acier optimal          : P_16", ". Nombre aciers places         : 5",
        ". section acier placee         : 11 cm2", ". Espacement max prescrit      : 150 mm",
        "- Resultat final dimensionnement automatique : ", "- Pourcentage de Ferraillage total : 1%"}) {
    while (i < txt.size() && txt[i].find(texte) == std::string::npos) ++i;
    EXPECT_LT(i, txt.size()) << texte << "\n" << lire("calc.txt");
  }
  EXPECT_EQ(lire("calc.txt").find("Dimensionnement enveloppe du ferraillage explicite"),
            std::string::npos);
}

// A box of 1.0 x 0.8 m with a hole of 0.7 x 0.5 m (C30), six designable zones of 16 mm bars
// (B500): two corners at the bottom, two bars at the middle of the bottom and of the top,
// one bar at each side. Five combinations of tension with bending about both axes (N in MN,
// MY and MZ in MN.m), designed as given (L1), each written twice after itself under
// another title (L2), and the five written three times over (L3): the three load sets list
// the same steel, each zone alike, and the trace names the copies of L2 and L3.
TEST_F(vok_dimensionnement, a_box_under_its_combinations_written_two_and_three_times_lists_the_same) {
  std::string d =
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.5 Z -0.4 NUME 2 Y 0.5 Z -0.4 NUME 3 Y 0.5 Z 0.4 NUME 4 Y -0.5 Z 0.4 FIN_POIN\n"
      "  EVID E1 TITR 'Evidement' POIN NUME 101 Y -0.35 Z -0.25 NUME 102 Y 0.35 Z -0.25\n"
      "   NUME 103 Y 0.35 Z 0.25 NUME 104 Y -0.35 Z 0.25 FIN_POIN FIN_EVID\n";
  const char* zones[][2] = {{"K1", "NUME 201 Y -0.42 Z -0.33"},
                            {"K2", "NUME 202 Y 0.42 Z -0.33"},
                            {"KB", "NUME 203 Y -0.1 Z -0.34 NUME 204 Y 0.1 Z -0.34"},
                            {"KT", "NUME 205 Y -0.1 Z 0.34 NUME 206 Y 0.1 Z 0.34"},
                            {"KL", "NUME 207 Y -0.43 Z 0.0"},
                            {"KR", "NUME 208 Y 0.43 Z 0.0"}};
  for (const auto& [nom, points] : zones)
    d += std::string("  FERR ") + nom + " TITR 'K' MATE B500 DIAM 16 DIME OUI POIN " + points +
         " FIN_POIN FIN_FERR\n";
  d += " FIN_CONT\nFIN_SECT\n";
  const std::vector<std::string> efforts{
      "N -0.713753 MY 0.653039 MZ -0.493183", "N -0.751424 MY 0.280149 MZ -0.598759",
      "N -0.784451 MY -0.086959 MZ 0.414587", "N -0.315858 MY -0.270316 MZ 0.556181",
      "N -0.298448 MY -0.416573 MZ 0.229452"};
  // The load set `nom` of the five written `fois` times: each copy after its original
  // (`suivies`), or the five again and again.
  const auto jeu_repete = [&](const std::string& nom, int fois, bool suivies) {
    std::string s = "SOLL " + nom + " SECT S1 TITR 'L' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
    for (int i = 0; i < (suivies ? 1 : fois); ++i)
      for (std::size_t c = 0; c < efforts.size(); ++c)
        for (int j = 0; j < (suivies ? fois : 1); ++j)
          s += "  EFFO GQ TITR 'C" + std::to_string(c + 1) + "_" + std::to_string(i + j + 1) + "' " +
               efforts[c] + " FIN_EFFO\n";
    return s + " FIN_ETAT\nFIN_SOLL\n";
  };
  d += jeu_repete("L1", 1, false) + jeu_repete("L2", 2, true) + jeu_repete("L3", 3, false) +
       "DIME S1 SOLL L1 SOLL L2 SOLL L3 FIN_DIME\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(d);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  const auto liste = [&](const std::string& nom) {
    const auto debut =
        std::find(note.begin(), note.end(), "    - Resultat dimensionnement sous :" + nom);
    return note.end() - debut < 7 ? std::vector<std::string>{}
                                  : std::vector<std::string>(debut + 1, debut + 7);
  };
  const std::vector<std::string> l1 = liste("L1");
  ASSERT_EQ(l1.size(), 6u) << lire("calc.txt");
  EXPECT_EQ(l1[0].find("      * Ferraillage : K1 - Section d'acier totale necessaire: "), 0u) << l1[0];
  EXPECT_EQ(liste("L2"), l1);
  EXPECT_EQ(liste("L3"), l1);
  // 5 copies in L2, 10 in L3.
  const std::string trace = lire("calc.tra");
  std::size_t copies = 0;
  for (std::size_t p = trace.find("identique a la sollicitation"); p != std::string::npos;
       p = trace.find("identique a la sollicitation", p + 1))
    ++copies;
  EXPECT_EQ(copies, 15u);
}

// The bars of one zone of one point each, as diameters (mm) that give `aires` (cm2).
std::vector<std::string> diametres(const std::vector<double>& aires) {
  std::vector<std::string> d;
  for (double a : aires) {
    char t[40];
    std::snprintf(t, sizeof t, "%.6f", std::sqrt(4.0 * a * 100.0 / 3.14159265358979));
    d.push_back(t);
  }
  return d;
}

// A box 0.653 x 0.9076 m of C30 with a hole 0.3638 x 0.6182 m, post-tensioned by one strand of
// 150 mm2 at (0, -0.3338) tensioned at 1100 MPa (0.165 MN), one bar B1 below the hole at
// (0, -0.4038) and one B2 beside it at (-0.2765, 0), of the diameters (mm) given, designable
// when `dime`; one G effort (N 0.312257 MN, MY 0.187208, MZ 0.121184 MN.m), P, and the
// efforts `q`.
std::string caisson_precontraint(const std::vector<std::string>& diam, bool dime,
                                 const std::string& suite, const std::string& q = "") {
  const std::string d = dime ? " DIME OUI" : "";
  return "VOK\n"
         "MATE BETO C30 TITR 'Beton' FCK 30 PREC OUI FIN_MATE\n"
         "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
         "MATE PREC T15 TITR 'Toron' FP01 1500. FPK 1770. FIN_MATE\n"
         "SECT S1 TITR 'Section'\n"
         " CONT BET TITR 'Beton' MATE C30\n"
         "  POIN NUME 1 Y -0.3265 Z -0.4538 NUME 2 Y 0.3265 Z -0.4538\n"
         "   NUME 3 Y 0.3265 Z 0.4538 NUME 4 Y -0.3265 Z 0.4538 FIN_POIN\n"
         "  EVID VIDE TITR 'Vide' POIN NUME 101 Y -0.1819 Z -0.3091 NUME 102 Y 0.1819 Z -0.3091\n"
         "   NUME 103 Y 0.1819 Z 0.3091 NUME 104 Y -0.1819 Z 0.3091 FIN_POIN FIN_EVID\n"
         "  PREC C1 TITR 'Cable' MATE T15 AIRE 150. POIN NUME 301 Y 0.0 Z -0.3338 FIN_POIN FIN_PREC\n"
         "  FERR B1 TITR 'B1' MATE B500 DIAM " +
         diam[0] + d +
         " POIN NUME 201 Y 0.0 Z -0.4038 FIN_POIN FIN_FERR\n"
         "  FERR B2 TITR 'B2' MATE B500 DIAM " +
         diam[1] + d +
         " POIN NUME 202 Y -0.2765 Z 0.0 FIN_POIN FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " PREC HYPE POST\n"
         " ETAT ELU DURA SITU EXPL SERV A_PO\n"
         "  EFFO G TITR 'C1' N 0.312257 MY 0.187208 MZ 0.121184 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0. TENS PREC C1 POIN 301 TENS 1100. INJE 1. FIN_TENS FIN_EFFO\n" +
         q + " FIN_ETAT\nFIN_SOLL\n" + suite + "FIN_CALC\n";
}

// The independent solver of tests/kernel/outils (vok_chercher_reference --aires) gives the box
// above, its strand unbonded (a compression of 0.165 MN at the strand on top of each G + P, as
// a load set without Q is verified before its ducts are grouted), with B2 of 0.1 mm: under
// 1.4175 G + P the worst moment lies 2.6e-3 MN.m beyond the capacity with 0.45 cm2 in B1 and
// 2.5e-3 MN.m within it with 0.70 cm2 (the edge near 0.58 cm2); with no steel 1.2e-2 MN.m
// beyond it, and with 1 cm2 in B2 alone still 1.1e-2 beyond. So the verification refuses and
// accepts those areas, and a design lists at least 1 cm2 in B1, which the verification
// accepts. The same with a small Q (MY 0.01 MN.m), which the verification solves on the
// state bonded under G + P, after G + P itself: the design's passes make that state under
// the steel of the pass before, and its check of what JUST would say holds the design it
// accepted.
TEST_F(vok_dimensionnement, a_post_tensioned_design_carries_g_plus_p_before_grouting) {
  const struct {
    double b1;  // cm2
    long refus;
  } cas[] = {{0.45, 1}, {0.70, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.b1);
    const resultat_vok r = lancer_donnees(
        caisson_precontraint({diametres({c.b1})[0], "0.1"}, false, "JUST S1 SOLL L1 FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
  }
  const struct {
    const char* q;
    long equilibres;
  } avec_q[] = {{"", 2}, {"  EFFO Q TITR 'Q' MY 0.01 FIN_EFFO\n", 6}};
  for (const auto& c : avec_q) {
    SCOPED_TRACE(c.q);
    const resultat_vok r = lancer_donnees(caisson_precontraint(
        {"16", "16"}, true, "DIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\n", c.q));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :"), c.equilibres) << r.sortie;
    const std::string txt = lire("calc.txt");
    // With Q, the first design, of the Q combinations alone, does not carry G + P before
    // grouting: it is made again with it among its cases, once.
    EXPECT_EQ(occurrences(txt, "Dimensionnement repris sous les etats permanents (cables non injectes)"),
              c.q[0] != '\0' ? 1 : 0)
        << txt;
    const std::size_t b1 = txt.rfind("- Ferraillage : B1 - Section d'acier totale necessaire: ");
    ASSERT_NE(b1, std::string::npos) << txt;
    EXPECT_GE(std::stol(txt.substr(b1 + 56)), 1) << txt;
  }
  // In one pass (ITER 1) with Q the states are bonded under the data file's bars, and the
  // design made on them is refused by the check: it says so and lists nothing.
  const resultat_vok r = lancer_donnees(
      caisson_precontraint({"16", "16"}, true, "DIME S1 ITER 1 SOLL L1 FIN_DIME\n", avec_q[1].q));
  EXPECT_EQ(r.statut, 1) << r.sortie;
  EXPECT_TRUE(contient(r.lignes(),
                       "  ==> Echec de l optimisation : la solution obtenue ne porte pas "
                       "toutes les combinaisons"))
      << r.sortie;
  EXPECT_EQ(lire("calc.txt").find("Ferraillage : B1"), std::string::npos);
}

// The box above pre-tensioned ("PRET") by a strand of 2500 mm2 (2.75 MN at z -0.3338 m):
// a verification solves the prestress alone, its force applied to the section as the strand
// is released, then bonds the strand and solves each G + Q on top of it. With B2 of 0.1 mm,
// the prestress alone is refused with 1 cm2 in B1 and carried with 1.5 cm2, and then every
// G + Q too. The design of the G + Q combinations alone does not carry the prestress alone:
// it is made again with it among its cases, the note naming that state as a pre-tensioned
// one, and the listing carries the load set.
TEST_F(vok_dimensionnement, a_pre_tensioned_design_carries_its_prestress_alone) {
  const auto pretension = [](std::string donnees) {
    for (const auto& [avant, apres] :
         {std::pair<std::string, std::string>{"PREC HYPE POST", "PREC HYPE PRET"},
          {"AIRE 150.", "AIRE 2500."}}) {
      const std::size_t k = donnees.find(avant);
      EXPECT_NE(k, std::string::npos) << avant;
      if (k != std::string::npos) donnees.replace(k, avant.size(), apres);
    }
    return donnees;
  };
  const std::string q = "  EFFO Q TITR 'Q' MY 0.01 FIN_EFFO\n";
  const struct {
    double b1;  // cm2
    long refus, equilibres;
  } cas[] = {{1.0, 1, 0}, {1.5, 0, 5}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.b1);
    const resultat_vok r = lancer_donnees(pretension(
        caisson_precontraint({diametres({c.b1})[0], "0.1"}, false, "JUST S1 SOLL L1 FIN_JUST\n", q)));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :"), c.equilibres) << r.sortie;
  }
  const resultat_vok r = lancer_donnees(pretension(caisson_precontraint(
      {"16", "16"}, true, "DIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\n", q)));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :"), 5) << r.sortie;
  const std::string txt = lire("calc.txt");
  EXPECT_EQ(
      occurrences(txt,
                  "Etape : Dimensionnement repris sous les etats permanents (precontrainte seule, a "
                  "la detension des armatures), que les aires obtenues ne portent pas :"),
      1)
      << txt;
  EXPECT_EQ(occurrences(txt, "cables non injectes"), 0) << txt;
}

// A beam 0.4 x 0.8 m of C40 pre-tensioned by a strand of 150 mm2 at 1100 MPa at z 0.15 m, with
// the zones INF, MID and SUP of two bars each at z 0.05, 0.4 and 0.75 m, of the diameters (mm)
// given ("0": no such zone), under G, P and two Q of opposite signs, then `suite`.
std::string poutre_pretendue(const std::vector<std::string>& diam, const std::string& suite) {
  std::string zones;
  const char* noms[][2] = {{"INF", "NUME 11 Y -0.15 Z 0.05 NUME 12 Y 0.15 Z 0.05"},
                           {"MID", "NUME 13 Y -0.15 Z 0.4 NUME 14 Y 0.15 Z 0.4"},
                           {"SUP", "NUME 15 Y -0.15 Z 0.75 NUME 16 Y 0.15 Z 0.75"}};
  for (std::size_t k = 0; k < 3; ++k)
    if (diam[k] != "0")
      zones += std::string("    FERR ") + noms[k][0] + " TITR '" + noms[k][0] + "' MATE HA DIAM " +
               diam[k] + " POIN " + noms[k][1] + " FIN_POIN FIN_FERR\n";
  return "VOK\n"
         "MATE BETO C40 TITR 'Beton C40/50' FCK 40. PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'Acier B500' FYK 500. FIN_MATE\n"
         "MATE PREC T15 TITR 'Toron T15S' FP01 1500. FPK 1770. FIN_MATE\n"
         "SECT S1 TITR 'Poutre 40 x 80'\n"
         "  CONT BETON TITR 'Contour' MATE C40\n"
         "    POIN NUME 1 Y -0.2 Z 0.0 NUME 2 Y 0.2 Z 0.0 NUME 3 Y 0.2 Z 0.8 NUME 4 Y -0.2 Z 0.8 FIN_POIN\n"
         "    PREC C1 TITR 'Cable' MATE T15 AIRE 150. POIN NUME 31 Y 0.0 Z 0.15 FIN_POIN FIN_PREC\n" +
         zones +
         "  FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'Travee'\n"
         "  REPE GEOM\n"
         "  PREC HYPE PRET\n"
         "  ETAT ELU DURA SITU EXPL SERV A_PO\n"
         "    EFFO G TITR 'Poids propre' MY 0.05 MZ 0.01 FIN_EFFO\n"
         "    EFFO P TITR 'Precontrainte' N 0. TENS PREC C1 POIN 31 TENS 1100. INJE 1. FIN_TENS FIN_EFFO\n"
         "    EFFO Q TITR 'Q1' MY -0.493 MZ -0.046 FIN_EFFO\n"
         "    EFFO Q TITR 'Q2' MY 0.524 MZ 0.005 FIN_EFFO\n"
         "  FIN_ETAT\n"
         "FIN_SOLL\n" +
         suite + "FIN_CALC\n";
}

// The beam above: a verification accepts 23 + 0 + 21 cm2 and refuses 22 + 0 + 21 and 23 + 0
// + 20. The first pass's design, on states bonded under the data file's bars, carries the
// prestress alone but not every G + Q on the states bonded under its own steel. With passes
// to come, it is not made again with the prestress among its cases: the next pass bonds
// under its steel, each pass makes one design, and the listing is those 23 + 0 + 21 cm2,
// which the verification accepts after the design. In one pass (ITER 1) it is made again
// before the load set fails, and that design is carried.
TEST_F(vok_dimensionnement, a_pre_tensioned_design_that_carries_its_prestress_is_not_made_again) {
  const struct {
    double inf, sup;  // cm2
    long refus;
  } cas[] = {{23.0, 21.0, 0}, {22.0, 21.0, 1}, {23.0, 20.0, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.inf) + " " + std::to_string(c.sup));
    // Each zone of two bars: each bar half the area.
    const std::vector<std::string> d = diametres({c.inf / 2.0, c.sup / 2.0});
    const resultat_vok r =
        lancer_donnees(poutre_pretendue({d[0], "0", d[1]}, "JUST S1 SOLL L1 FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
  }
  const struct {
    int iterations;
    int reprises;
  } passes[] = {{5, 0}, {1, 1}};
  for (const auto& p : passes) {
    SCOPED_TRACE(p.iterations);
    const resultat_vok r = lancer_donnees(
        poutre_pretendue({"16", "16", "16"}, "DIME S1 ITER " + std::to_string(p.iterations) +
                                                 " SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "==> Equilibre sous :"), 9) << r.sortie;
    const std::string txt = lire("calc.txt");
    EXPECT_EQ(occurrences(txt, "Dimensionnement repris"), p.reprises) << txt;
    EXPECT_EQ(occurrences(txt, "cables non injectes"), 0) << txt;
    EXPECT_EQ(occurrences(lire("calc.tra"), "DEBUT OPTIMISATION"),
              nombre_lignes_contenant(r.lignes(), " Iteration: ") + p.reprises)
        << r.sortie;
    for (const char* ligne : {"- Ferraillage : INF - Section d'acier totale necessaire: 23cm2",
                              "- Ferraillage : MID - Section d'acier totale necessaire: 0cm2",
                              "- Ferraillage : SUP - Section d'acier totale necessaire: 21cm2"})
      EXPECT_NE(txt.find(ligne), std::string::npos) << ligne << "\n" << txt;
  }
}

// The inverted tee below: a flange 0.7792 x 0.2356 m and a web 0.2572 m wide, 0.8836 m high,
// of C30; one bar B1 at the flange's corner (-0.3396, -0.3918) and one B2 in the web (0.0786,
// 0), of the diameters (mm) given, designable when `dime`; the load set L1 of the weighted N
// 0.036582 MN, MY 0.409170, MZ 0.033482 MN.m, then `jeux`, then `suite`.
std::string te_renverse(const std::vector<std::string>& diam, bool dime, const std::string& suite,
                        const std::string& jeux = "") {
  const std::string d = dime ? " DIME OUI" : "";
  return debut_section_c30_b500 +
         "  POIN NUME 1 Y -0.1286 Z -0.2062 NUME 2 Y -0.3896 Z -0.2062 NUME 3 Y -0.3896 Z -0.4418\n"
         "   NUME 4 Y 0.3896 Z -0.4418 NUME 5 Y 0.3896 Z -0.2062 NUME 6 Y 0.1286 Z -0.2062\n"
         "   NUME 7 Y 0.1286 Z 0.4418 NUME 8 Y -0.1286 Z 0.4418 FIN_POIN\n"
         "  FERR B1 TITR 'B1' MATE B500 DIAM " +
         diam[0] + d + " POIN NUME 201 Y -0.3396 Z -0.3918 FIN_POIN FIN_FERR\n" +
         "  FERR B2 TITR 'B2' MATE B500 DIAM " + diam[1] + d +
         " POIN NUME 202 Y 0.0786 Z 0.0 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'C1' N 0.036582 MY 0.409170 MZ 0.033482 FIN_EFFO\n"
         " FIN_ETAT\nFIN_SOLL\n" +
         jeux + suite + "FIN_CALC\n";
}

// The inverted tee under L1: the independent solver
// (vok_chercher_reference --aires) finds that more steel in B1 lowers the capacity under this
// skew bending: 3.45 + 21 cm2 lie 2.5e-3 MN.m within it, 4 + 20.19 cm2 2.7e-3 beyond it;
// 3 + 21 cm2 1.0e-3 within, 3 + 20 cm2 9.5e-3 beyond; the exact least near 3.45 + 20.19 cm2
// lies within it, but its areas rounded up, 4 + 21 cm2, 2.6e-4 beyond. Of the whole areas of
// 24 cm2 near it only 3 + 21 carry the load (4 + 20, 5 + 19, 2 + 22 lie 3.2e-3, 8.5e-3 and
// 1.8e-2 beyond). The verification agrees on each pair, and the design lists 3 + 21 cm2,
// saying that the areas rounded up do not carry the load.
TEST_F(vok_dimensionnement, a_design_whose_areas_rounded_up_fail_lists_whole_areas_that_carry) {
  const struct {
    double b1, b2;  // cm2
    long refus;
  } cas[] = {{3.45, 21.0, 0}, {4.0, 20.19, 1}, {3.0, 21.0, 0}, {3.0, 20.0, 1}, {4.0, 21.0, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.b1) + " " + std::to_string(c.b2));
    const resultat_vok r =
        lancer_donnees(te_renverse(diametres({c.b1, c.b2}), false, "JUST S1 SOLL L1 FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
  }
  const resultat_vok r = lancer_donnees(
      te_renverse({"16", "16"}, true, "DIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Non Equilibre"), 0) << r.sortie;
  EXPECT_TRUE(contient(
      sortie, "  ==> Les aires arrondies au cm2 superieur ne portent pas toutes les combinaisons"))
      << r.sortie;
  EXPECT_TRUE(contient(sortie, "  ==> Aires retenues, en cm2 entiers, qui les portent :")) << r.sortie;
  const std::string txt = lire("calc.txt");
  EXPECT_NE(txt.find("- Ferraillage : B1 - Section d'acier totale necessaire: 3cm2"), std::string::npos)
      << txt;
  EXPECT_NE(txt.find("- Ferraillage : B2 - Section d'acier totale necessaire: 21cm2"), std::string::npos)
      << txt;
}
// A rectangle of C30, 0.30 x 0.50 m, with one bar B1 at z 0.2 m and one B2 at z -0.2 m, of
// the diameters (mm) given, designable when `dime`, under the tension N -0.22391 MN with MY
// -0.043043 MN.m (0.192 m from the centre towards B1), then `suite`.
std::string tirant_excentre(const std::vector<std::string>& diam, bool dime, const std::string& suite) {
  const std::string d = dime ? " DIME OUI" : "";
  return debut_section_c30_b500 +
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25"
         " NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
         "  FERR B1 TITR 'B1' MATE B500 DIAM " +
         diam[0] + d + " POIN NUME 201 Y 0.0 Z 0.2 FIN_POIN FIN_FERR\n" +
         "  FERR B2 TITR 'B2' MATE B500 DIAM " + diam[1] + d +
         " POIN NUME 202 Y 0.0 Z -0.2 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'T' N -0.22391 MY -0.043043 MZ 0.0 FIN_EFFO\n"
         " FIN_ETAT\nFIN_SOLL\n" +
         suite + "FIN_CALC\n";
}

// The eccentric tie above: its least, 5.0487 + 0.1123 cm2, lies on the capacity (the
// independent solver, vok_chercher_reference --aires: 2.3e-6 MN.m within it), and rounded up
// lists 6 + 1 cm2. Of the whole areas of 6 cm2 or less near it, 5 + 1 carries the load
// (8.2e-4 MN.m within the capacity), 4 + 1, 5 + 0 and 6 + 0 do not (beyond, the last by
// 8.0e-6): the verification agrees on each, and on the least, for its two zones. The design
// lists 5 + 1 cm2: B1's rounding, 0.95 cm2, is carried by B2's, and B2, refused a cm2 lower,
// keeps its 1 cm2; the design keeps its own areas, which a later verification accepts.
TEST_F(vok_dimensionnement, a_zone_whose_rounding_added_almost_a_cm2_lists_a_cm2_lower_where_carried) {
  const struct {
    double b1, b2;  // cm2, 0 for a zone left out
    long refus;
  } cas[] = {{5.0487, 0.1123, 0}, {5.0, 1.0, 0}, {4.0, 1.0, 1}, {6.0, 0.0, 1}, {5.0, 0.0, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.b1) + " " + std::to_string(c.b2));
    std::string donnees =
        tirant_excentre(diametres({c.b1, c.b2 > 0.0 ? c.b2 : 1.0}), false, "JUST S1 SOLL L1 FIN_JUST\n");
    if (c.b2 == 0.0) {
      const std::size_t b2 = donnees.find("  FERR B2");
      donnees.erase(b2, donnees.find('\n', b2) + 1 - b2);
    }
    const resultat_vok r = lancer_donnees(donnees);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
  }
  const resultat_vok r = lancer_donnees(tirant_excentre(
      {"16", "16"}, true, "DIME S1 SOLL L1 FIN_DIME\nEDIT SECT S1\nJUST S1 SOLL L1 FIN_JUST\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Non Equilibre"), 0) << r.sortie;
  EXPECT_TRUE(contient(sortie,
                       "  ==> Aires retenues, en cm2 entiers, moins chargees que l arrondi superieur "
                       "et qui portent toutes les combinaisons :"))
      << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const char* ligne : {"* Ferraillage : B1 - Section d'acier totale necessaire: 5cm2",
                            "* Ferraillage : B2 - Section d'acier totale necessaire: 1cm2",
                            "- Ferraillage : B1 - Section d'acier totale necessaire: 5cm2",
                            "- Ferraillage : B2 - Section d'acier totale necessaire: 1cm2"})
    EXPECT_NE(txt.find(ligne), std::string::npos) << ligne << "\n" << txt;
  // The design keeps its own areas (B1's above 5 cm2: a fill coefficient above 5 / 2.0106).
  const std::size_t b1 = txt.find("Zone : B1");
  ASSERT_NE(b1, std::string::npos) << txt;
  const std::size_t coef = txt.find("Coef rem : ", b1);
  ASSERT_NE(coef, std::string::npos) << txt;
  EXPECT_GT(std::stod(txt.substr(coef + 11)), 5.0 / 2.0106) << txt.substr(b1, 400);
}

// A rectangle of C30, 0.4292 x 0.499 m, with one bar B2 at (0, -0.1995) and one B3 at
// (-0.1646, 0.1995), of the diameters (mm) given, designable when `dime`, under two
// compressions with skew bending: C6 N -0.347736 MY 0.057099 MZ -0.039461 and C8 N -0.308602
// MY 0.041972 MZ -0.053853 (MN, MN.m), then `suite`.
std::string rectangle_deux_barres(const std::vector<std::string>& diam, bool dime,
                                  const std::string& suite) {
  const std::string d = dime ? " DIME OUI" : "";
  return debut_section_c30_b500 +
         "  POIN NUME 1 Y -0.2146 Z -0.2495 NUME 2 Y 0.2146 Z -0.2495 NUME 3 Y 0.2146 Z 0.2495"
         " NUME 4 Y -0.2146 Z 0.2495 FIN_POIN\n"
         "  FERR B2 TITR 'B2' MATE B500 DIAM " +
         diam[0] + d + " POIN NUME 202 Y 0.0 Z -0.1995 FIN_POIN FIN_FERR\n" +
         "  FERR B3 TITR 'B3' MATE B500 DIAM " + diam[1] + d +
         " POIN NUME 203 Y -0.1646 Z 0.1995 FIN_POIN FIN_FERR\n"
         " FIN_CONT\nFIN_SECT\n"
         "SOLL L1 SECT S1 TITR 'L' REPE GEOM\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  EFFO G TITR 'C6' N -0.347736 MY 0.057099 MZ -0.039461 FIN_EFFO\n"
         "  EFFO G TITR 'C8' N -0.308602 MY 0.041972 MZ -0.053853 FIN_EFFO\n"
         " FIN_ETAT\nFIN_SOLL\n" +
         suite + "FIN_CALC\n";
}

// The rectangle above: its least holds 7.10 cm2 in B2 and 3.35 in B3 (on the capacity, 1.2e-8
// MN.m within it by the independent solver, vok_chercher_reference --aires), rounded up 8 + 4
// cm2. B3's rounding added only 0.65 cm2, yet 8 + 3 cm2 carry both combinations (2.5e-3 MN.m
// within the capacity), where 7 + 4, 7 + 3 and 8 + 2 do not (5.8e-5, 6.3e-3 and 1.4e-2 beyond
// it): the verification agrees on each. The design lists 8 + 3 cm2, B3 tried a cm2 lower
// however little its rounding added, and keeps its own areas.
TEST_F(vok_dimensionnement, a_zone_lists_a_cm2_lower_wherever_the_others_rounding_carries_it) {
  const struct {
    double b2, b3;  // cm2
    long refus;
  } cas[] = {{8.0, 3.0, 0}, {7.0, 4.0, 1}, {7.0, 3.0, 2}, {8.0, 2.0, 2}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.b2) + " " + std::to_string(c.b3));
    const resultat_vok r = lancer_donnees(
        rectangle_deux_barres(diametres({c.b2, c.b3}), false, "JUST S1 SOLL L1 FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), c.refus) << r.sortie;
  }
  const resultat_vok r = lancer_donnees(rectangle_deux_barres(
      {"16", "16"}, true, "DIME S1 SOLL L1 FIN_DIME\nEDIT SECT S1\nJUST S1 SOLL L1 FIN_JUST\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), "Non Equilibre"), 0) << r.sortie;
  EXPECT_TRUE(contient(r.lignes(),
                       "  ==> Aires retenues, en cm2 entiers, moins chargees que l arrondi superieur "
                       "et qui portent toutes les combinaisons :"))
      << r.sortie;
  const std::string txt = lire("calc.txt");
  for (const char* ligne : {"* Ferraillage : B2 - Section d'acier totale necessaire: 8cm2",
                            "* Ferraillage : B3 - Section d'acier totale necessaire: 3cm2",
                            "- Ferraillage : B3 - Section d'acier totale necessaire: 3cm2"})
    EXPECT_NE(txt.find(ligne), std::string::npos) << ligne << "\n" << txt;
  // The design keeps its own areas: B3's above 3 cm2, a fill coefficient above 3 / 2.0106.
  const std::size_t b3 = txt.find("Zone : B3");
  ASSERT_NE(b3, std::string::npos) << txt;
  const std::size_t coef = txt.find("Coef rem : ", b3);
  ASSERT_NE(coef, std::string::npos) << txt;
  EXPECT_GT(std::stod(txt.substr(coef + 11)), 3.0 / 2.0106) << txt.substr(b3, 400);
}

// The inverted tee under L1 and L2, a tension of 0.3 MN at B1 (N -0.3 MN, MY 0.11754, MZ
// -0.10188 MN.m), which B1 alone carries with 0.3 / 434.78 = 6.9 cm2 (7 listed). The steel
// FIN_DIME writes, the envelope 7 + 21 cm2, no longer carries L1: 1.4e-3 MN.m beyond its
// capacity by the independent solver. FIN_DIME names L1, and the verification refuses it
// under that steel and accepts L2.
TEST_F(vok_dimensionnement, the_steel_written_for_two_load_sets_is_checked_against_each) {
  const std::string l2 =
      "SOLL L2 SECT S1 TITR 'Traction' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  EFFO G TITR 'T' N -0.3 MY 0.11754 MZ -0.10188 FIN_EFFO\n"
      " FIN_ETAT\nFIN_SOLL\n";
  const resultat_vok r = lancer_donnees(te_renverse(
      {"16", "16"}, true, "DIME S1 SOLL L1 SOLL L2 FIN_DIME\nJUST S1 SOLL L1 SOLL L2 FIN_JUST\n", l2));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_TRUE(contient(
      sortie,
      "  ==> Attention : les aciers ecrits dans la section ne portent pas toutes les combinaisons de : L1"))
      << r.sortie;
  EXPECT_TRUE(contient(sortie, " ==> Non Equilibre sous :C1 - ELU_DURABLE-EXPLOITATION_SERVICE"))
      << r.sortie;
  EXPECT_TRUE(contient(sortie, " ==> Equilibre sous :T - ELU_DURABLE-EXPLOITATION_SERVICE")) << r.sortie;
  const std::string txt = lire("calc.txt");
  EXPECT_NE(txt.find("Controle des aciers de l'enveloppe"), std::string::npos) << txt;
  EXPECT_NE(txt.find("- Ferraillage : B1 - Section d'acier totale necessaire: 7cm2"), std::string::npos)
      << txt;
}

TEST_F(vok_dimensionnement, thirty_combinations_in_tension_are_designed_within_a_bounded_trace) {
  // A 0.30 x 0.50 m rectangle of C30 with a designable bar of 16 mm of B500 at each corner
  // (y = +-0.1, z = +-0.2 m) and at its centre, under 30 ultimate combinations in tension
  // (N -0.05 to -0.3 MN, My 0.01 to 0.05 MN.m, Mz -0.005 to 0.005 MN.m): a design that the
  // second optimiser finishes, one control of every combination after each step it tries.
  // The designed section carries every combination when verified (30 solves in
  // equilibrium), and the kernel trace of the run stays under 50 MB.
  std::string d =
      debut_section_c30_b500 +
      "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 "
      "FIN_POIN\n";
  const char* barres[] = {"Y -0.1 Z -0.2", "Y 0.1 Z -0.2", "Y 0.1 Z 0.2", "Y -0.1 Z 0.2", "Y 0 Z 0"};
  for (int k = 0; k < 5; ++k)
    d += "  FERR B" + std::to_string(k + 1) + " TITR 'B' MATE B500 DIAM 16. DIME OUI POIN NUME " +
         std::to_string(201 + k) + " " + barres[k] + " FIN_POIN FIN_FERR\n";
  d += " FIN_CONT\nFIN_SECT\nSOLL L1 SECT S1 TITR 'L' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n";
  for (int i = 0; i < 30; ++i) {
    char effort[200];
    std::snprintf(effort, sizeof effort, "  EFFO G TITR 'C%d' N %.6f MY %.6f MZ %.6f FIN_EFFO\n", i + 1,
                  -0.05 - 0.25 * (i % 6) / 5.0, 0.01 + 0.01 * (i / 6), 0.005 * ((i % 3) - 1));
    d += effort;
  }
  d += " FIN_ETAT\nFIN_SOLL\nDIME S1 SOLL L1 FIN_DIME\nJUST S1 SOLL L1 FIN_JUST\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(d);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Echec"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Non Equilibre"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "limite d\xE9pass\xE9"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "==> Equilibre sous :"), 30) << r.sortie;
  EXPECT_NE(lire("calc.tra").find("Debut LOC_Optimiser_2"), std::string::npos);
  EXPECT_LT(std::filesystem::file_size(dossier / "calc.tra"), 50'000'000u);
}

}  // namespace
