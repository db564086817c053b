// Whole runs of phased load sets: a reinforced beam in one phase, and the prestressed
// beam and slab of examples/phases.vok built in two phases, by both methods.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

std::vector<std::string> commencant_par(const std::vector<std::string>& lignes, std::string_view debut) {
  std::vector<std::string> r;
  for (const std::string& l : lignes)
    if (l.starts_with(debut)) r.push_back(l);
  return r;
}

// `texte` with `avant` replaced by `apres` (which must be there once).
std::string remplacer(std::string texte, const std::string& avant, const std::string& apres) {
  const std::size_t i = texte.find(avant);
  EXPECT_NE(i, std::string::npos) << avant;
  if (i != std::string::npos) texte.replace(i, avant.size(), apres);
  return texte;
}

// The block of the example's load set, from its "ETAT" line to its "FIN_ETAT" line.
std::string bloc_exemple(const std::string& texte) {
  const std::size_t debut = texte.find("  ETAT ELS CARA SITU SERV A_PO");
  const std::size_t fin = texte.find("  FIN_ETAT\n") + 11;
  return texte.substr(debut, fin - debut);
}

// The strain Ex of the section and of each zone table, in note order: "* Ex: " for a
// solve, "> Ex: " for a contour.
std::vector<std::pair<std::string, double>> deformations(const std::vector<std::string>& note) {
  std::vector<std::pair<std::string, double>> r;
  std::string zone = "section";
  for (const std::string& l : note) {
    if (const auto i = l.find("contraintes dans :"); i != std::string::npos)
      zone = l.substr(i + 18, l.find_last_not_of(' ') - i - 17);
    else if (const auto k = l.find("* Ex: "); k != std::string::npos)
      r.emplace_back("section", std::stod(l.substr(k + 6)));
    else if (const auto k = l.find("> Ex: "); k != std::string::npos)
      r.emplace_back(zone, std::stod(l.substr(k + 6)));
  }
  return r;
}

using vok_phases = execution_vok;

TEST_F(vok_phases, a_reinforced_beam_in_one_phase_verifies_as_without_phases) {
  const auto donnees = [](bool phasee) {
    return "VOK\n" + materiaux_poutre + section_poutre() + "SOLL L SECT S1 " + (phasee ? "PHAS" : "") +
           " TITR 'Poutre' REPE GEOM\n ETAT ELU DURA SITU SERV POND\n" +
           (phasee ? "  PHAS 'P1' ZONE C1 FIN_ZONE\n" : "") +
           "  EFFO G TITR 'Flexion' N 0.05 MY 0.08 FIN_EFFO\n FIN_ETAT\nFIN_SOLL\n"
           "JUST S1 SOLL L FIN_JUST\nFIN_CALC\n";
  };
  const resultat_vok sans = lancer_donnees(donnees(false));
  ASSERT_EQ(sans.statut, 0) << sans.sortie;
  const resultat_vok avec = lancer_donnees(donnees(true));
  ASSERT_EQ(avec.statut, 0) << avec.sortie;
  const std::vector<std::string> equilibre = commencant_par(sans.lignes(), " ==> Equilibre sous :");
  ASSERT_EQ(equilibre,
            std::vector<std::string>{" ==> Equilibre sous :Flexion - ELU_DURABLE-EXPLOITATION_SERVICE"});
  EXPECT_EQ(commencant_par(avec.lignes(), " ==> "), equilibre);
  EXPECT_EQ(commencant_par(avec.lignes(), "  Phase : "), std::vector<std::string>{"  Phase : P1"});
}

TEST_F(vok_phases, the_slab_joins_the_beam_with_the_beam_strains_carried_over) {
  const resultat_vok r = lancer_donnees(exemple_phases());
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  const std::string etat_1 = "Poids propre poutre + Precontrainte poutre - ELS_CAR-EXPLOITATION_SERVICE";
  // Phase 1 starts afresh; phase 2 recalls state 1 and continues the beam under the
  // efforts cumulated from the root: N 0.15 + 0.15 MN, and My of G 0.01 + 0.01 MN.m plus
  // the isostatic prestress of each strand, 0.15 MN at z = 0.15 and 0.9 m: 0.1775 MN.m.
  EXPECT_EQ(commencant_par(sortie, "  ===> Rappel etat : "),
            std::vector<std::string>{"  ===> Rappel etat : " + etat_1});
  EXPECT_EQ(commencant_par(sortie, "  ===> Activation des zones "),
            (std::vector<std::string>{
                "  ===> Activation des zones sans remanence des deformations:  POUTRE",
                "  ===> Activation des zones avec remanence des deformations:  POUTRE DALLE"}));
  EXPECT_EQ(commencant_par(sortie, "  ===> Efforts N : ")[1],
            "  ===> Efforts N : 0.30000         My : 0.17750         Mz : 0.0000         ");
  // Two Q factors (1 and 0): two Q solves on state 2, each with its coating check.
  EXPECT_EQ(commencant_par(sortie, "  ===> Charge  Q : ").size(), 2u);
  EXPECT_EQ(commencant_par(sortie, " ==> Zone d'enrobage de precontrainte : Toutes").size(), 2u);
  EXPECT_TRUE(commencant_par(sortie, " ==> Non Equilibre").empty());

  // State 1 was saved with its strain locked into the beam: in state 2 the beam's total
  // strain is state 1's plus state 2's increment, while the new slab has the increment.
  const auto d = deformations(lignes("calc.txt"));
  const auto premier = [&](const std::string& zone, int rang) {
    int n = 0;
    for (const auto& [z, ex] : d)
      if (z == zone && n++ == rang) return ex;
    ADD_FAILURE() << zone << " " << rang;
    return 0.0;
  };
  const double ex_1 = premier("section", 0);
  const double ex_2 = premier("section", 1);
  EXPECT_NEAR(premier("POUTRE", 0), ex_1, 1e-9);
  EXPECT_NEAR(premier("POUTRE", 1), ex_1 + ex_2, 2e-9);
  EXPECT_NEAR(premier("DALLE", 0), ex_2, 1e-9);
}

TEST_F(vok_phases, saved_states_are_deleted_at_the_end_of_every_block) {
  // The block twice, then a block whose phase 2 state cannot stand its moment, then the
  // block again: each block saves states 1 and 2, which a state left from an earlier block
  // would refuse. By either method.
  const std::string texte = exemple_phases();
  const std::string bloc = bloc_exemple(texte);
  const std::string echec =
      remplacer(bloc, "TITR 'Poids propre dalle' MY 0.01", "TITR 'Poids propre dalle' MY 50");
  for (const std::string options : {"", "OPTI RETO INST\n", "OPTI RETO IDEN\n"}) {
    SCOPED_TRACE(options);
    const std::string donnees =
        remplacer(remplacer(texte, bloc, bloc + bloc + echec + bloc),
                  "TITR 'Poutre et dalle construites", options + "TITR 'Poutre et dalle construites");
    const resultat_vok r = lancer_donnees(donnees);
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> sortie = r.lignes();
    // Two states per block, the failed one with no Q solve after it.
    EXPECT_EQ(commencant_par(sortie, "  ===> Nouvel etat : ").size(), 8u);
    EXPECT_EQ(commencant_par(sortie, " ==> Non Equilibre sous :Poids propre dalle").size(), 1u);
    EXPECT_EQ(commencant_par(sortie, "  ===> Charge  Q : ").size(), 6u);
    // Under "INST" the note of the loading in service precedes every Q solve, and only those.
    const std::vector<std::string> note = lignes("calc.txt");
    const auto notes = std::count_if(note.begin(), note.end(), [](const std::string& l) {
      return l.find("Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE'") !=
             std::string::npos;
    });
    EXPECT_EQ(notes, options == "OPTI RETO INST\n" ? 6 : 0);
  }
}

TEST_F(vok_phases, a_cable_of_the_chain_tensioned_again_ends_the_run) {
  // Phase 2 tensions the beam's cable, already tensioned and bonded in state 1.
  for (const std::string options : {"", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(options);
    const std::string donnees =
        remplacer(remplacer(exemple_phases(), "TENS PREC C2 POIN 41", "TENS PREC C1 POIN 31"),
                  "TITR 'Poutre et dalle construites", options + "TITR 'Poutre et dalle construites");
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, 1);
    const std::vector<std::string> sortie = r.lignes();
    ASSERT_GE(sortie.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sortie.end() - 3, sortie.end()),
              (std::vector<std::string>{
                  " Erreur de commande : ", "      - Cable deja tendu dans une phase precedente : C1",
                  " ARRET PREMATURE DE VOK"}));
  }
}

}  // namespace
