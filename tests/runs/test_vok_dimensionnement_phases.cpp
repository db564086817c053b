// Whole runs of the design command on phased load sets, by weighted laws and by return to
// state zero: the console trace of the tree of permanent states, the load cases recalled
// in the note, a permanent state without equilibrium, the labels of the return to state
// zero, a cable tensioned twice, and a design checked by a later verification.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runs/executions_test.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// The options that choose the phased designer: weighted laws (none), and return to state
// zero in its two variants.
const std::vector<std::string> methodes = {"", "OPTI RETO IDEN\n", "OPTI RETO INST\n"};

// The title of a weighted effort of the durable ultimate block in service.
std::string titre(const std::string& t) { return t + " - ELU_DURABLE-EXPLOITATION_SERVICE"; }

// A 15-character number field as the console writes it, from its hand-written text.
std::string champ(std::string texte) {
  texte.resize(15, ' ');
  return texte;
}

// The console line of efforts N (MN), My (MN.m) and Mz = 0, from their hand-written texts.
std::string ligne_efforts(const std::string& n, const std::string& my) {
  return "  ===> Efforts N : " + champ(n) + " My : " + champ(my) + " Mz : " + champ("0.0000");
}

// The lines of the first design pass: from the first line after the iteration heading to
// the line before the pass's "Iteration:" line (or to the end).
std::vector<std::string> premiere_passe(const std::vector<std::string>& sortie) {
  auto debut = std::find_if(sortie.begin(), sortie.end(), [](const std::string& l) {
    return l.starts_with("  Dimensionnement -  It\xE9ration : 1");
  });
  if (debut != sortie.end()) ++debut;
  const auto fin = std::find_if(debut, sortie.end(),
                                [](const std::string& l) { return l.starts_with(" Iteration: "); });
  return {debut, fin};
}

std::vector<std::string> commencant_par_l_un(const std::vector<std::string>& lignes,
                                             const std::vector<std::string>& debuts) {
  std::vector<std::string> r;
  for (const std::string& l : lignes)
    for (const std::string& d : debuts)
      if (l.starts_with(d)) {
        r.push_back(l);
        break;
      }
  return r;
}

long compter_phases(const std::vector<std::string>& lignes, const std::string& texte) {
  return std::count_if(lignes.begin(), lignes.end(),
                       [&](const std::string& l) { return l.find(texte) != std::string::npos; });
}

// The beam of the design tests (bottom bars designable) under the phased load set L made
// of `blocs` ("ETAT" ... "FIN_ETAT"), designed by "DIME" after the options `options`.
std::string poutre_phasee(const std::string& options, const std::string& blocs,
                          const std::string& suite = "DIME S1 SOLL L FIN_DIME\n") {
  return "VOK\n" + options + materiaux_poutre + section_poutre() +
         "SOLL L SECT S1 PHAS TITR 'Phases' REPE GEOM\n" + blocs + "FIN_SOLL\n" + suite + "FIN_CALC\n";
}

// One weighted durable block: phase 'Un' with 2 permanent efforts and no variable one,
// phase 'Deux' with 3 permanent and 2 variable efforts (N in MN, MY in MN.m). `g5` is the
// moment of the last permanent effort.
std::string deux_phases(const std::string& g5 = "0.03") {
  return " ETAT ELU DURA SITU EXPL SERV POND\n"
         "  PHAS 'Un' ZONE C1 FIN_ZONE\n"
         "   EFFO G TITR 'G1' N 0.1 MY 0.01 FIN_EFFO\n"
         "   EFFO G TITR 'G2' MY 0.02 FIN_EFFO\n"
         "  PHAS 'Deux' ZONE C1 FIN_ZONE\n"
         "   EFFO G TITR 'G3' MY 0.01 FIN_EFFO\n"
         "   EFFO G TITR 'G4' MY 0.02 FIN_EFFO\n"
         "   EFFO G TITR 'G5' N 0.05 MY " +
         g5 +
         " FIN_EFFO\n"
         "   EFFO Q TITR 'Q1' MY 0.05 FIN_EFFO\n"
         "   EFFO Q TITR 'Q2' N 0.1 MY 0.04 FIN_EFFO\n"
         " FIN_ETAT\n";
}

class vok_dimensionnement_phases : public execution_vok {};

TEST_F(vok_dimensionnement_phases, two_phases_of_2_and_3_permanent_efforts_make_8_states_and_14_cases) {
  // States 1 (G1) and 2 (G2) from the root; 3 to 5 continue state 1, 6 to 8 state 2, each
  // solved under the efforts cumulated along its chain, then loaded with Q1 and Q2 in
  // total. Efforts by hand: state 5 is G1 + G5 = (0.15, 0.04), its case with Q2 (0.25,
  // 0.08); state 8 is G2 + G5 = (0.05, 0.05), its case with Q1 (0.05, 0.10).
  // The console lines of each state and load case, and the case recalled in the note:
  // its title, then its efforts (the state's alone in phase 1, without variable effort).
  std::vector<std::string> cas;
  std::string etat;
  const auto recall = [&](const std::string& t, const std::string& n, const std::string& my) {
    cas.push_back("* Efforts     : " + t);
    cas.push_back("> Nx: " + n + " My: " + my + " Mz: 0.0000");
  };
  const auto nouvel_etat = [&](const std::string& g, const std::string& n, const std::string& my) {
    etat = g;
    const bool phase_1 = g == "G1" || g == "G2";
    if (phase_1) recall(titre(g), n, my);
    return std::vector<std::string>{" ", "  ===> Nouvel etat : " + titre(g),
                                    "  ===> Activation des zones " +
                                        std::string(phase_1 ? "sans" : "avec") +
                                        " remanence des deformations:  C1",
                                    ligne_efforts(n, my)};
  };
  const auto charge = [&](const std::string& q, const std::string& n, const std::string& my) {
    recall(titre(etat) + "-" + titre(q), n, my);
    return std::vector<std::string>{" ", "  ===> Charge  Q : " + titre(q), ligne_efforts(n, my)};
  };
  const auto rappel = [](const std::string& g) {
    return std::vector<std::string>{" ", "  ===> Rappel etat : " + titre(g)};
  };
  const std::vector<std::vector<std::string>> morceaux = {
      {"   ", "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE", "   ", "  Phase : Un"},
      nouvel_etat("G1", "0.10000", "0.10000E-01"),
      nouvel_etat("G2", "0.0000", "0.20000E-01"),
      {"   ", "  Phase : Deux"},
      rappel("G1"),
      nouvel_etat("G3", "0.10000", "0.20000E-01"),
      charge("Q1", "0.10000", "0.70000E-01"),
      charge("Q2", "0.20000", "0.60000E-01"),
      nouvel_etat("G4", "0.10000", "0.30000E-01"),
      charge("Q1", "0.10000", "0.80000E-01"),
      charge("Q2", "0.20000", "0.70000E-01"),
      nouvel_etat("G5", "0.15000", "0.40000E-01"),
      charge("Q1", "0.15000", "0.90000E-01"),
      charge("Q2", "0.25000", "0.80000E-01"),
      rappel("G2"),
      nouvel_etat("G3", "0.0000", "0.30000E-01"),
      charge("Q1", "0.0000", "0.80000E-01"),
      charge("Q2", "0.10000", "0.70000E-01"),
      nouvel_etat("G4", "0.0000", "0.40000E-01"),
      charge("Q1", "0.0000", "0.90000E-01"),
      charge("Q2", "0.10000", "0.80000E-01"),
      nouvel_etat("G5", "0.50000E-01", "0.50000E-01"),
      charge("Q1", "0.50000E-01", "0.10000"),
      charge("Q2", "0.15000", "0.90000E-01"),
  };
  std::vector<std::string> attendu;
  for (const auto& m : morceaux) attendu.insert(attendu.end(), m.begin(), m.end());
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    const resultat_vok r = lancer_donnees(poutre_phasee(methode, deux_phases()));
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(premiere_passe(r.lignes()), attendu) << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    std::vector<std::string> recus;
    for (const std::string& l : note)
      for (const std::string debut : {"* Efforts     : ", "> Nx: "})
        if (const auto i = l.find(debut); i != std::string::npos) recus.push_back(l.substr(i));
    EXPECT_EQ(recus, cas);
    // Only the first pass recalls the cases; every pass designs them once.
    EXPECT_EQ(compter_phases(note, "- Resultat dimensionnement sous :L"),
              compter_phases(r.lignes(), " Iteration: "));
    EXPECT_EQ(compter_phases(note, "Dimensionnement enveloppe du ferraillage explicite"), 1);
    // The designer and its permanent solves write nothing to the note themselves.
    EXPECT_EQ(compter_phases(note, "Phase : "), 0);
    EXPECT_EQ(compter_phases(note, "Equilibre"), 0);
  }
}

TEST_F(vok_dimensionnement_phases, a_reinforced_section_iterates_its_phased_load_set_only) {
  // In one command, the unphased load set L1 is designed in one pass without iteration
  // lines, the phased L in passes until its steel settles.
  const std::string l1 =
      "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND EFFO G TITR 'M' MY 0.1 FIN_EFFO FIN_ETAT\n"
      "FIN_SOLL\n";
  const resultat_vok r =
      lancer_donnees(poutre_phasee("", deux_phases(), l1 + "DIME S1 SOLL L1 SOLL L FIN_DIME\n"));
  EXPECT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_EQ(compter_phases(sortie, "  Dimensionnement -  It\xE9ration : 1"), 1) << r.sortie;
  EXPECT_GE(compter_phases(sortie, " Iteration: "), 1);
  // The phased load set's passes follow the one pass of L1.
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(compter_phases(note, "- Resultat dimensionnement sous :L1"), 1);
  EXPECT_EQ(compter_phases(note, "- Resultat dimensionnement sous :L"),
            1 + compter_phases(sortie, " Iteration: "));
}

TEST_F(vok_dimensionnement_phases,
       a_reinforced_section_under_permanent_efforts_only_settles_on_its_first_design) {
  // One phase, the whole contour, one weighted G (MN.m). Pass 1 designs the bars for the
  // state its given bars make; the next passes start from the strains of that design, at
  // their limits, and find the same area again: the design settles on the area of pass 1
  // without a failed pass, and the verification finds the permanent state in equilibrium
  // within its bounds.
  struct cas {
    std::string methode;
    std::string g;
  };
  for (const cas& c : {cas{"", "0.05"}, cas{"OPTI RETO IDEN\n", "0.10"}}) {
    SCOPED_TRACE(c.methode + c.g);
    const resultat_vok r =
        lancer_donnees(poutre_phasee(c.methode,
                                     " ETAT ELU DURA SITU EXPL SERV POND\n"
                                     "  PHAS 'Tout' ZONE C1 FIN_ZONE\n"
                                     "   EFFO G TITR 'G' MY " +
                                         c.g +
                                         " FIN_EFFO\n"
                                         " FIN_ETAT\n",
                                     "DIME S1 SOLL L FIN_DIME\nJUST S1 SOLL L FIN_JUST\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> sortie = r.lignes();
    EXPECT_GE(compter_phases(sortie, " Iteration: "), 1) << r.sortie;
    EXPECT_EQ(compter_phases(sortie, "Echec de l optimisation"), 0) << r.sortie;
    EXPECT_EQ(compter_phases(sortie, "Reduire le nombre d iterations"), 0) << r.sortie;
    EXPECT_EQ(compter_phases(sortie, " ==> Equilibre sous :" + titre("G")), 1) << r.sortie;
    EXPECT_EQ(compter_phases(sortie, "Non Equilibre"), 0) << r.sortie;
    EXPECT_EQ(compter_phases(sortie, "limite d\xE9pass\xE9"), 0) << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    std::vector<std::string> listes;
    for (std::size_t i = 0; i + 1 < note.size(); ++i)
      if (note[i].find("- Resultat dimensionnement sous :L") != std::string::npos)
        listes.push_back(note[i + 1]);
    ASSERT_EQ(listes.size(), static_cast<std::size_t>(compter_phases(sortie, " Iteration: ")))
        << lire("calc.txt");
    for (const std::string& liste : listes) EXPECT_EQ(liste, listes[0]);
    EXPECT_EQ(compter_phases(note, "Dimensionnement enveloppe du ferraillage explicite"), 1);
  }
}

TEST_F(vok_dimensionnement_phases,
       a_phase_sharing_no_zone_starts_afresh_and_the_next_continues_its_chain) {
  // The flanges, then the web alone (no zone shared: solved under its own effort), then the
  // whole section (shares the web: solved under the efforts of the three phases). Pure
  // compression, symmetric: every state stands without steel.
  const std::string donnees =
      "VOK\n" + materiaux_poutre +
      "SECT S1 TITR 'Ame et ailes'\n"
      " CONT AG TITR 'Aile gauche' MATE C30\n"
      "  POIN NUME 1 Y -0.3 Z -0.25 NUME 2 Y -0.1 Z -0.25 NUME 3 Y -0.1 Z 0.25 NUME 4 Y -0.3 Z 0.25 FIN_POIN\n"
      " FIN_CONT\n"
      " CONT AD TITR 'Aile droite' MATE C30\n"
      "  POIN NUME 5 Y 0.1 Z -0.25 NUME 6 Y 0.3 Z -0.25 NUME 7 Y 0.3 Z 0.25 NUME 8 Y 0.1 Z 0.25 FIN_POIN\n"
      " FIN_CONT\n"
      " CONT AME TITR 'Ame' MATE C30\n"
      "  POIN NUME 9 Y -0.1 Z -0.25 NUME 10 Y 0.1 Z -0.25 NUME 11 Y 0.1 Z 0.25 NUME 12 Y -0.1 Z 0.25 FIN_POIN\n"
      "  FERR INF TITR 'Bas' MATE B500 DIAM 16 POIN NUME 21 Y 0 Z -0.19 FIN_POIN FIN_FERR\n"
      " FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L SECT S1 PHAS TITR 'Phases' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  PHAS 'Ailes' ZONE AG AD FIN_ZONE EFFO G TITR 'G1' N 0.3 FIN_EFFO\n"
      "  PHAS 'Ame' ZONE AME FIN_ZONE EFFO G TITR 'G2a' N 0.2 FIN_EFFO EFFO G TITR 'G2b' N 0.1 FIN_EFFO\n"
      "  PHAS 'Tout' ZONE AG AD AME FIN_ZONE EFFO G TITR 'G3' N 0.1 FIN_EFFO\n"
      "   EFFO Q TITR 'Q' N 0.4 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L FIN_DIME\n"
      "FIN_CALC\n";
  const std::string sans = "  ===> Activation des zones sans remanence des deformations: ";
  const std::string avec = "  ===> Activation des zones avec remanence des deformations: ";
  const std::string nouvel = "  ===> Nouvel etat : ";
  const std::string rappel = "  ===> Rappel etat : ";
  const std::string charge = "  ===> Charge  Q : ";
  const std::vector<std::string> attendu = {
      "  Phase : Ailes",
      nouvel + titre("G1"),
      sans + " AG AD",
      ligne_efforts("0.30000", "0.0000"),
      "  Phase : Ame",
      rappel + titre("G1"),
      nouvel + titre("G2a"),
      sans + " AME",
      ligne_efforts("0.20000", "0.0000"),
      nouvel + titre("G2b"),
      sans + " AME",
      ligne_efforts("0.10000", "0.0000"),
      "  Phase : Tout",
      // Two recall lines before the states made from a state of phase 2: its parent, then
      // the state itself.
      rappel + titre("G1"),
      rappel + titre("G2a"),
      nouvel + titre("G3"),
      avec + " AG AD AME",
      ligne_efforts("0.60000", "0.0000"),  // 0.3 + 0.2 + 0.1
      charge + titre("Q"),
      ligne_efforts("1.0000", "0.0000"),
      rappel + titre("G1"),
      rappel + titre("G2b"),
      nouvel + titre("G3"),
      avec + " AG AD AME",
      ligne_efforts("0.50000", "0.0000"),  // 0.3 + 0.1 + 0.1
      charge + titre("Q"),
      ligne_efforts("0.90000", "0.0000"),
  };
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    const resultat_vok r =
        lancer_donnees(methode.empty() ? donnees : "VOK\n" + methode + donnees.substr(4));
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(
        commencant_par_l_un(premiere_passe(r.lignes()), {"  Phase : ", nouvel, rappel,
                                                         "  ===> Activation", "  ===> Efforts", charge}),
        attendu)
        << r.sortie;
    // 5 cases: the three states of phases 1 and 2 alone, the two of phase 3 with Q.
    EXPECT_EQ(compter_phases(lignes("calc.txt"), "* Efforts     : "), 5);
  }
}

TEST_F(vok_dimensionnement_phases, a_permanent_state_without_equilibrium_cancels_the_design) {
  // G5 bends the beam by 5 MN.m: state 5 (G1 + G5) finds no equilibrium; no state is made
  // after it, no design pass is made and the command fails with a command error that names
  // the state, on the console, in the error file and in the note.
  const std::string message =
      "      - Dimensionnement impossible - section sans equilibre sous G : " + titre("G5");
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    const resultat_vok r = lancer_donnees(poutre_phasee(methode, deux_phases("5")));
    EXPECT_EQ(r.statut, 1);
    const std::vector<std::string> sortie = r.lignes();
    EXPECT_EQ(dernieres_lignes(sortie, 5),
              (std::vector<std::string>{ligne_efforts("0.15000", "5.0100"),
                                        " ==> Non Equilibre sous :" + titre("G5"),
                                        " Erreur de commande : ", message, " FIN DE L EXECUTION"}))
        << r.sortie;
    EXPECT_EQ(compter_phases(sortie, "  ===> Nouvel etat : "), 5);
    EXPECT_EQ(compter_phases(sortie, " Iteration: "), 0);
    const std::string txt = lire("calc.txt");
    EXPECT_EQ(txt.find("Etape : Dimensionnement"), std::string::npos);
    EXPECT_EQ(txt.find("Dimensionnement enveloppe"), std::string::npos);
    EXPECT_NE(txt.find(message.substr(8)), std::string::npos);
    EXPECT_EQ(dernieres_lignes(lignes("calc.err"), 2),
              (std::vector<std::string>{" Erreur de commande : ", message}));
  }
}

// A user-defined concrete of parabola-rectangle law (f_c = 20 MPa at 0.002, ultimate strain
// 0.0035) in each situation of `situations` ("EXPL INFI", "ACCI"...), in place of C30.
std::string beton_utilisateur(const std::vector<std::string>& situations) {
  std::string m = "MATE SPECIFIQUE C30 TITR 'Beton'\n";
  for (const std::string& s : situations)
    m += " SITU " + s +
         " TITR 's' ELU MAX 0.0035\n"
         "  INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 20000. A2 -5000000. FIN_INTE\n"
         "  INTE EPSI 0.002 A0 20. FIN_INTE FIN_LOI\n"
         " FIN_SITU\n";
  return m + "FIN_MATE\nMATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n";
}

// One phase of G and Q bending (MN.m) in the block `etat` ("ELU DURA SITU INFI"...).
std::string une_phase(const std::string& etat) {
  return " ETAT " + etat +
         " POND\n"
         "  PHAS 'Un' ZONE C1 FIN_ZONE EFFO G TITR 'G' MY 0.05 FIN_EFFO EFFO Q TITR 'Q' MY 0.05 FIN_EFFO\n"
         " FIN_ETAT\n";
}

TEST_F(vok_dimensionnement_phases, an_infinite_term_block_is_designed_in_service_under_inst_only) {
  struct cas {
    std::string methode;
    std::string situation;  // of the cases
  };
  for (const cas& c : {cas{"", "EXPLOITATION_INFINIE"}, cas{"OPTI RETO IDEN\n", "EXPLOITATION_INFINIE"},
                       cas{"OPTI RETO INST\n", "EXPLOITATION_SERVICE"}}) {
    SCOPED_TRACE(c.methode);
    const resultat_vok r = lancer_donnees(poutre_phasee(c.methode, une_phase("ELU DURA SITU INFI")));
    EXPECT_EQ(r.statut, 0) << r.sortie;
    // The heading names the block's own labels.
    EXPECT_TRUE(contient(r.lignes(), "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_INFINIE"));
    const std::vector<std::string> note = lignes("calc.txt");
    EXPECT_EQ(compter_phases(note, "> Situation   : "), 1);
    EXPECT_EQ(compter_phases(note, "> Situation   : " + c.situation), 1) << lire("calc.txt");
  }
}

TEST_F(vok_dimensionnement_phases, a_material_lacking_a_pair_of_the_return_to_state_zero_stops_the_run) {
  // Beyond the block's own labels (which the load set's reader already checks), return to
  // state zero needs the service labels of an infinite-term block under "INST", and the
  // durable infinite-term labels under which an accident or earthquake block tensions its
  // cables and solves its permanent states.
  struct cas {
    std::string methode;
    std::vector<std::string> situations;  // of the concrete
    std::string etat;
    std::string manque;  // the pair reported, "" when the design runs
  };
  const std::string infi = "EXPLOITATION_INFINIE-ELU_DURABLE";
  const cas tous[] = {
      {"", {"EXPL INFI"}, "ELU DURA SITU INFI", ""},
      {"OPTI RETO IDEN\n", {"EXPL INFI"}, "ELU DURA SITU INFI", ""},
      {"OPTI RETO INST\n", {"EXPL INFI"}, "ELU DURA SITU INFI", "EXPLOITATION_SERVICE-ELU_DURABLE"},
      {"OPTI RETO INST\n", {"EXPL INFI", "EXPL SERV"}, "ELU DURA SITU INFI", ""},
      {"", {"ACCI"}, "ELU ACCI SITU ACCI", ""},
      {"OPTI RETO IDEN\n", {"ACCI"}, "ELU ACCI SITU ACCI", infi},
      {"OPTI RETO INST\n", {"SEIS"}, "ELU ACCI SITU SEIS", infi},
      {"OPTI RETO IDEN\n", {"ACCI", "EXPL INFI"}, "ELU ACCI SITU ACCI", ""},
  };
  for (const cas& c : tous) {
    SCOPED_TRACE(c.methode + c.etat + " " + c.situations[0]);
    const std::string donnees = "VOK\n" + c.methode + beton_utilisateur(c.situations) +
                                section_poutre() + "SOLL L SECT S1 PHAS TITR 'Phases' REPE GEOM\n" +
                                une_phase(c.etat) + "FIN_SOLL\nDIME S1 SOLL L FIN_DIME\nFIN_CALC\n";
    const resultat_vok r = lancer_donnees(donnees);
    if (c.manque.empty()) {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      continue;
    }
    EXPECT_EQ(r.statut, 1);
    // Before any state, right after the block's heading, which names its own labels.
    const std::string situation = c.etat.ends_with("INFI")   ? "EXPLOITATION_INFINIE"
                                  : c.etat.ends_with("ACCI") ? "ACCIDENT"
                                                             : "SEISME";
    const std::string etat = c.etat.starts_with("ELU DURA") ? "ELU_DURABLE" : "ELU_ACCIDENT";
    EXPECT_EQ(
        dernieres_lignes(r.lignes(), 4),
        (std::vector<std::string>{
            "  Etat limite : " + etat + " - situation:" + situation, " Erreur de commande : ",
            "      - Dimensionnement impossible - " + c.manque + ": Non defini pour un des materiaux",
            " ARRET PREMATURE DE VOK"}))
        << r.sortie;
    // The notes are finished all the same, pointing to the error file that holds the message.
    EXPECT_NE(lire("calc.txt").find("calcul interrompu par une erreur de commande"), std::string::npos);
    const std::string html = lire("calc.html");
    EXPECT_TRUE(html.ends_with("</html>\n"));
    EXPECT_NE(lire("calc.err").find(c.manque + ": Non defini pour un des materiaux"), std::string::npos);
  }
}

// `texte` with every `avant` replaced by `apres` (at least once).
std::string remplacer_partout(std::string texte, const std::string& avant, const std::string& apres) {
  std::size_t i = texte.find(avant);
  EXPECT_NE(i, std::string::npos) << avant;
  for (; i != std::string::npos; i = texte.find(avant, i + apres.size()))
    texte.replace(i, avant.size(), apres);
  return texte;
}

// The beam and slab built in two phases (examples/phases.vok) in the durable ultimate limit
// state, its load Q raised to 0.8 MN.m, run with `options` and `commandes` in place of the
// example's verification.
std::string poutre_dalle(const std::string& options, const std::string& commandes) {
  std::string t = remplacer_partout(exemple_phases(), "ELS CARA SITU SERV", "ELU DURA SITU SERV");
  t = remplacer_partout(t, "TITR 'Exploitation' MY 0.005", "TITR 'Exploitation' MY 0.8");
  t = remplacer_partout(t, "JUST POUTRE_DALLE SOLL CONSTRUCTION FIN_JUST\n", commandes);
  return remplacer_partout(t, "TITR 'Poutre et dalle construites",
                           options + "TITR 'Poutre et dalle construites");
}

TEST_F(vok_dimensionnement_phases,
       a_settled_phased_design_is_verified_in_equilibrium_within_the_bounds) {
  // The beam's two bars cannot carry Q: verified before the design, the case G + P + Q max
  // has no equilibrium. Designed until the steel settles, then verified by the same method:
  // every solve of the tree (state 1, state 2, state 2 with Q max and with Q min) is in
  // equilibrium within the strain bounds.
  const std::string just = "JUST POUTRE_DALLE SOLL CONSTRUCTION FIN_JUST\n";
  const std::string dime = "DIME POUTRE_DALLE SOLL CONSTRUCTION FIN_DIME\n";
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    const resultat_vok avant = lancer_donnees(poutre_dalle(methode, just));
    EXPECT_EQ(avant.statut, 0) << avant.sortie;
    EXPECT_EQ(compter_phases(avant.lignes(), "==> Non Equilibre sous :") +
                  compter_phases(avant.lignes(), "limite d\xE9pass\xE9"),
              1)
        << avant.sortie;

    const resultat_vok r = lancer_donnees(poutre_dalle(methode, dime + just));
    attendre_dimensionnement_verifie(r, 4);
    EXPECT_EQ(compter_phases(lignes("calc.txt"), "Dimensionnement enveloppe du ferraillage explicite"),
              1);
  }
}

TEST_F(vok_dimensionnement_phases, a_cable_of_the_chain_tensioned_again_ends_the_design) {
  // Phase 2 tensions the beam's cable, tensioned and bonded in state 1 that it continues.
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    const resultat_vok r = lancer_donnees(
        remplacer_partout(poutre_dalle(methode, "DIME POUTRE_DALLE SOLL CONSTRUCTION FIN_DIME\n"),
                          "TENS PREC C2 POIN 41", "TENS PREC C1 POIN 31"));
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(dernieres_lignes(r.lignes(), 3),
              (std::vector<std::string>{
                  " Erreur de commande : ", "      - Cable deja tendu dans une phase precedente : C1",
                  " ARRET PREMATURE DE VOK"}))
        << r.sortie;
  }
}

TEST_F(vok_dimensionnement_phases, a_later_block_recalls_its_own_states_not_those_of_the_block_before) {
  // Block 1 builds the beam and slab without tensioning the beam's cable; block 2 tensions
  // it in phase 1 and again in phase 2. Its phase 2 continues its own state 1 (state 2 of
  // the load set), where the cable is already tensioned: the run stops. Recalling the
  // first block's state 1 instead would find the cable free.
  const std::string texte = exemple_phases();
  const std::size_t debut = texte.find("  ETAT ELS CARA SITU SERV A_PO");
  const std::size_t fin = texte.find("  FIN_ETAT\n") + 11;
  const std::string bloc = texte.substr(debut, fin - debut);
  const std::string bloc_1 =
      remplacer_partout(bloc, "TENS PREC C1 POIN 31 TENS 1000. INJE 1. FIN_TENS", "");
  const std::string bloc_2 = remplacer_partout(remplacer_partout(bloc, "ELS CARA", "ELU DURA"),
                                               "TENS PREC C2 POIN 41", "TENS PREC C1 POIN 31");
  for (const std::string& methode : methodes) {
    SCOPED_TRACE(methode);
    std::string donnees = remplacer_partout(texte, bloc, bloc_1 + bloc_2);
    donnees = remplacer_partout(donnees, "JUST POUTRE_DALLE SOLL CONSTRUCTION FIN_JUST",
                                "DIME POUTRE_DALLE SOLL CONSTRUCTION FIN_DIME");
    const resultat_vok r = lancer_donnees(remplacer_partout(
        donnees, "TITR 'Poutre et dalle construites", methode + "TITR 'Poutre et dalle construites"));
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(dernieres_lignes(r.lignes(), 2),
              (std::vector<std::string>{"      - Cable deja tendu dans une phase precedente : C1",
                                        " ARRET PREMATURE DE VOK"}))
        << r.sortie;
    // Block 1 went through both its phases first.
    EXPECT_EQ(compter_phases(r.lignes(), "  Etat limite : "), 2);
  }
}

TEST_F(vok_dimensionnement_phases, cables_of_two_materials_return_to_state_zero_once_per_material) {
  // The beam holds a second cable C3, tensioned with C1 in phase 1; the slab's cable is of a
  // third material. C3 of C1's material, or of a second material that differs by its name
  // only: the permanent state of the cables is set once per material of the effort, for
  // every cable of that material, so both make the same design, and the verification
  // after it finds the same strains and stresses. Setting it once per cable, or for the
  // first material only, would tell them apart.
  const auto donnees = [](const std::string& materiau_c3) {
    std::string t = poutre_dalle("OPTI RETO INST\n",
                                 "DIME POUTRE_DALLE SOLL CONSTRUCTION FIN_DIME\n"
                                 "JUST POUTRE_DALLE SOLL CONSTRUCTION FIN_JUST\n");
    t = remplacer_partout(t, "MATE PREC T15S\n",
                          "MATE PREC T15B TITR 'Toron B' FP01 1500. FPK 1770. FIN_MATE\n"
                          "MATE PREC T15C TITR 'Toron C' FP01 1500. FPK 1770. FIN_MATE\n"
                          "MATE PREC T15S\n");
    t = remplacer_partout(t, "    FERR INF\n",
                          "    PREC C3 TITR 'Second cable' MATE " + materiau_c3 +
                              " AIRE 150. POIN NUME 32 Y 0.10 Z 0.10 FIN_POIN FIN_PREC\n"
                              "    FERR INF\n");
    t = remplacer_partout(
        t, "TENS PREC C1 POIN 31 TENS 1000. INJE 1. FIN_TENS",
        "TENS PREC C1 POIN 31 TENS 1000. INJE 1. PREC C3 POIN 32 TENS 1000. INJE 1. FIN_TENS");
    return remplacer_partout(t, "'Cable de la dalle'\n        MATE T15S",
                             "'Cable de la dalle'\n        MATE T15C");
  };
  const resultat_vok un = lancer_donnees(donnees("T15S"));
  ASSERT_EQ(un.statut, 0) << un.sortie;
  const std::string note_un = lire("calc.txt");
  const resultat_vok deux = lancer_donnees(donnees("T15B"));
  ASSERT_EQ(deux.statut, 0) << deux.sortie;
  EXPECT_NE(note_un.find("Ferraillage : INF"), std::string::npos);
  EXPECT_EQ(lire("calc.txt"), note_un);
}

TEST_F(vok_dimensionnement_phases,
       a_permanent_effort_without_injected_cable_keeps_a_zero_mean_bond_ratio) {
  // Phase 2 tensions the slab's cable without injecting it: the mean bond ratio of its
  // effort has no cable to average and stays 0 (no 0 / 0). The permanent state of its
  // material is still set, also for the beam's cable, bonded in phase 1: the design and
  // the verification after it carry no undefined number.
  for (const std::string methode : {"OPTI RETO IDEN\n", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(methode);
    std::string donnees = poutre_dalle(methode,
                                       "DIME POUTRE_DALLE SOLL CONSTRUCTION FIN_DIME\n"
                                       "JUST POUTRE_DALLE SOLL CONSTRUCTION FIN_JUST\n");
    // The slab's cable, unbonded, no longer carries the large Q: the example's small one.
    donnees = remplacer_partout(donnees, "TITR 'Exploitation' MY 0.8", "TITR 'Exploitation' MY 0.005");
    const resultat_vok r =
        lancer_donnees(remplacer_partout(donnees, "TENS PREC C2 POIN 41 TENS 1000. INJE 1.",
                                         "TENS PREC C2 POIN 41 TENS 1000. NON_INJECTE"));
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(compter_phases(r.lignes(), "Non Equilibre"), 0) << r.sortie;
    EXPECT_EQ(compter_phases(r.lignes(), "==> Equilibre sous :"), 4) << r.sortie;
    EXPECT_EQ(lire("calc.txt").find("NaN"), std::string::npos);
  }
}

}  // namespace
