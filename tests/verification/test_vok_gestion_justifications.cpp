// The verification command: its block and errors, the report of one solve, the reinforced
// verification block by block, the zone tables, the neutral axis and the pivot C check.
#include <cmath>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "verification/justification_test.h"
#include "verification/resistance_poutre.h"

namespace {

// The section name is padded to 32 characters by cadrer, the form in which this suite passes it to
// the direct calls. The command texts spell it as a bare S1, and both must name the same section.
const std::string s1 = cadrer("S1", 32);

}  // namespace

// ---- The command ------------------------------------------------------------------

struct cas_erreur_commande {
  // This is the whole block, starting with JUST. The test consumes that first word itself before
  // it calls the command.
  std::string bloc;
  std::string message;  ///< the last line of standard output
};

TEST_F(justification_test, command_errors_are_reported_and_end_the_command) {
  // Messages are compared whole, so their uneven spacing counts. The first one ends with S9 padded
  // to 32 characters, and its trailing blanks are part of the expected line.
  const cas_erreur_commande cas[] = {
      {"JUST S9 FIN_JUST", "      - Section non definie : " + cadrer("S9", 32)},
      {"JUST S1 SOLL L9 FIN_JUST", "      - Sollicitation non definie : L9 pour la section : S1"},
      {"JUST S1 INTE INTE FIN_JUST", "      - OPTION INTERACTION repetee"},
      {"JUST S1 INTE FIXE MYZ 2. FIN_JUST", "      - Composante fixee incorrecte /= N/My/MZ"},
      {"JUST S1 DEFO TOUT FIN_JUST", "      -  Mot clef  TOUT incorrect dans ce contexte"},
      {"JUST S1 PIVO OUI FIN_JUST", "      -  Mot clef  OUI  incorrect dans ce contexte"},
      {"JUST S1 CALC FIN_JUST", "      -  Mot clef  CALC incorrect dans ce contexte"},
  };
  for (const auto& c : cas) {
    // Google Test has already run SetUp once before the body. The explicit SetUp and TearDown in
    // the loop put each case through its own fixture cycle, so an error raised by one block is not
    // the starting point of the next.
    SetUp();
    jeu_elu("L1", "M", 0.0, 0.1);
    // The load set L1, the materials and the beam are defined without error first. Each block then
    // fails on the one word it gets wrong and not on a missing definition.
    ASSERT_FALSE(executer(materiaux_poutre + section_poutre())) << console.str();
    // Emptying both streams leaves only what the command writes, which the check on the last
    // console line and the one on the absence of "Justification" in the note both rely on.
    console.str("");
    txt.str("");
    bool erco = false;
    donnees(c.bloc + "\n");
    std::string mot;
    // The command expects the reader to stand just after JUST, so the word has to be read here.
    // The next test feeds its data from S1 on for the same reason.
    and_lire_deb_nom(mot, 4, erco);  // the word "JUST"
    vok_traiter_justifications(erco);
    EXPECT_TRUE(erco) << c.bloc;
    ASSERT_FALSE(lignes_console().empty()) << c.bloc;
    EXPECT_EQ(lignes_console().back(), c.message) << c.bloc;
    EXPECT_FALSE(contient_texte(lignes_note(), "Justification")) << c.bloc;
    TearDown();
  }
}

TEST_F(justification_test, a_wrong_end_word_stops_the_run) {
  poutre();
  // The text starts at the section name because the command is called directly. The bad end word
  // is expected to stop the run, unlike the errors of the previous test, which set erco and
  // return.
  donnees("S1 FIN_JUSX\n");
  bool erco = false;
  attendre_arret([&] { vok_traiter_justifications(erco); });
}

TEST_F(justification_test, options_of_the_interaction_diagram) {
  poutre("JUST S1 INTE FIXE my 2 FIN_JUST");
  // The component is typed in lower case as "my" and stored in upper case, padded to four
  // characters. A comparison with a bare "MY" would fail.
  EXPECT_EQ(vok_gestion_justifications().mod_glo_composante_fixee, "MY  ");
  EXPECT_EQ(vok_gestion_justifications().mod_glo_valeur_fixee, 2.0);
  EXPECT_TRUE(vok_gestion_justifications().mod_glo_afficher_interactions);
  // "SOLL" after "INTE" is read again as a keyword; the next block resets the options.
  jeu_elu("L1", "M", 0.0, 0.1);
  ASSERT_FALSE(executer("JUST S1 INTE SOLL L1 FIN_JUST JUST S1 FIN_JUST")) << console.str();
  // The previous run left MY, 2.0 and the display switched on, and the first block of this run
  // asks for INTE again. Finding MZ, 0.0 and false after the last, bare block shows that none of
  // these values outlives its own block.
  EXPECT_EQ(vok_gestion_justifications().mod_glo_composante_fixee, "MZ  ");
  EXPECT_EQ(vok_gestion_justifications().mod_glo_valeur_fixee, 0.0);
  EXPECT_FALSE(vok_gestion_justifications().mod_glo_afficher_interactions);
  // This line can only come from a solve of L1, so it shows that SOLL was taken as a keyword and
  // not swallowed as an argument of INTE.
  EXPECT_TRUE(
      contient_texte(lignes_console(), " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"));
}

// ---- Reinforced concrete by construction phases -------------------------------------

namespace {

// A load set of S1 whose weighted ELU block holds `corps`, phased or not.
std::string jeu_phase(const std::string& corps, bool phasee = true) {
  // The two variants differ only by the word PHAS on the SOLL line. With it, `corps` must carry
  // its own PHAS headers ahead of the efforts; without it, `corps` holds the efforts alone.
  return std::string("SOLL LP SECT S1 ") + (phasee ? "PHAS" : "") +
         " TITR 'Phases' REPE GEOM\n ETAT ELU DURA SITU SERV POND\n" + corps + "\n FIN_ETAT\nFIN_SOLL\n";
}

// Order and full text are kept, and leading blanks count. The prefix " ==> " selects verdict lines
// but not the "  ===> " lines about phases, which begin with two blanks.
std::vector<std::string> commencant_par(const std::vector<std::string>& lignes, std::string_view debut) {
  std::vector<std::string> r;
  for (const std::string& l : lignes)
    if (l.starts_with(debut)) r.push_back(l);
  return r;
}

}  // namespace

TEST_F(justification_test, one_phase_naming_every_zone_gives_the_results_without_phases) {
  // One phase naming the only contour: one state, case A, from the zero strain. Under G
  // alone both ways solve the same combination; with a Q, the phased Q solve (the state's
  // G plus Q) finds the strains of the unphased G + Q.
  const std::string g = "  EFFO G TITR 'g' N 0.1 MY 0.05 FIN_EFFO\n";
  const std::string q = "  EFFO Q TITR 'q' MY 0.02 FIN_EFFO\n";
  // Each call sets the fixture up again and empties both streams, so the lines of a run must be
  // copied out before the next call. This is why `sans` and `sans_phases` are vectors of strings
  // taken between two runs.
  const auto lancer = [&](const std::string& corps, bool phasee) {
    SetUp();
    console.str("");
    txt.str("");
    poutre(jeu_phase((phasee ? "  PHAS 'P1' ZONE C1 FIN_ZONE\n" : "") + corps, phasee) +
           "JUST S1 SOLL LP FIN_JUST");
  };
  lancer(g, false);
  const std::vector<std::string> sans = commencant_par(lignes_console(), " ==> ");
  lancer(g, true);
  // The full verdict lines are compared, combination name included, so a phased run may not add,
  // drop or rename a verdict. The size check that follows rules out two empty lists passing as
  // equal.
  EXPECT_EQ(commencant_par(lignes_console(), " ==> "), sans);
  ASSERT_EQ(sans.size(), 1u);
  EXPECT_EQ(sans[0], " ==> Equilibre sous :g - ELU_DURABLE-EXPLOITATION_SERVICE");
  EXPECT_TRUE(contient_texte(lignes_console(), "  Phase : P1"));
  EXPECT_TRUE(contient_texte(lignes_console(),
                             "  ===> Activation des zones sans remanence des deformations:  C1"));
  EXPECT_TRUE(contient_texte(lignes_note(), "Phase : P1"));

  // Each solve in equilibrium gives two lines here, one for Ex and one for Ry; Rz is not
  // collected. The sizes expected below, 2 and 4, therefore stand for one solve and two solves.
  const auto deformations = [&] {
    std::vector<std::string> r;
    for (const std::string& l : lignes_note())
      if (l.find("* Ex: ") != std::string::npos || l.find("* Ry: ") != std::string::npos) r.push_back(l);
    return r;
  };
  lancer(g + q, false);
  const std::vector<std::string> sans_phases = deformations();
  lancer(g + q, true);
  const std::vector<std::string> avec_phases = deformations();
  ASSERT_EQ(sans_phases.size(), 2u);
  ASSERT_EQ(avec_phases.size(), 4u);  // the state, then its Q solve
  // The first two lines belong to the state under G alone, with My = 0.05, and are skipped. The
  // last two come from the Q solve under 0.05 + 0.02 = 0.07 and must match the unphased run as
  // printed text, so to the digits shown.
  EXPECT_EQ(std::vector<std::string>(avec_phases.begin() + 2, avec_phases.end()), sans_phases);
}

TEST_F(justification_test, phased_states_follow_their_parents_with_recall_lines) {
  // Two G in phase 1 and three in phase 2: states 1, 2, then 3 to 5 from 1 and 6 to 8
  // from 2; phase 2 continues C1 with its locked strains.
  poutre(jeu_phase("  PHAS 'Un' ZONE C1 FIN_ZONE\n"
                   "  EFFO G TITR 'g1' MY 0.01 FIN_EFFO EFFO G TITR 'g2' MY 0.02 FIN_EFFO\n"
                   "  PHAS 'Deux' ZONE C1 FIN_ZONE\n"
                   "  EFFO G TITR 'g3' MY 0.01 FIN_EFFO EFFO G TITR 'g4' MY 0.01 FIN_EFFO\n"
                   "  EFFO G TITR 'g5' MY 0.01 FIN_EFFO\n") +
         "JUST S1 SOLL LP FIN_JUST");
  const std::vector<std::string> c = lignes_console();
  const std::string suffixe = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  std::vector<std::string> attendu;
  for (const char* g : {"g1", "g2"})
    attendu.push_back("  ===> Nouvel etat : " + std::string(g) + suffixe);
  // A recall line comes once per parent, ahead of its children. The list then holds 2 + 2 x (1 +
  // 3) = 10 lines, and comparing whole vectors checks their order as well as their number.
  for (const char* pere : {"g1", "g2"}) {
    attendu.push_back("  ===> Rappel etat : " + std::string(pere) + suffixe);
    for (const char* g : {"g3", "g4", "g5"})
      attendu.push_back("  ===> Nouvel etat : " + std::string(g) + suffixe);
  }
  std::vector<std::string> vus;
  for (const std::string& l : c)
    if (l.starts_with("  ===> Nouvel etat") || l.starts_with("  ===> Rappel etat")) vus.push_back(l);
  EXPECT_EQ(vus, attendu);
  // Six is 2 parents times 3 children: C1 is activated with its locked strains for each state of
  // phase 2, not once per phase or per parent.
  EXPECT_EQ(commencant_par(c, "  ===> Activation des zones avec remanence").size(), 6u);
  // A state of phase 2 is solved under its chain's efforts: g2 then g5, 0.03 MN.m.
  EXPECT_TRUE(contient_texte(c, "  ===> Efforts N : " + vok_chaine_numerique_double(0.0) +
                                    " My : " + vok_chaine_numerique_double(0.03) +
                                    " Mz : " + vok_chaine_numerique_double(0.0)));
  // Eight solves are in equilibrium: 2 states in phase 1 and 6 in phase 2. A state that failed
  // would print "Non Equilibre" and would not match this prefix.
  EXPECT_EQ(commencant_par(c, " ==> Equilibre sous :").size(), 8u);
}

TEST_F(justification_test, an_unjustified_state_ends_its_block_and_the_next_starts_afresh) {
  // Phase 2's state cannot stand 5 MN.m: the block ends there; the second block is
  // verified from phase 1 again, without recall lines.
  const std::string bloc =
      "  PHAS 'Un' ZONE C1 FIN_ZONE EFFO G TITR 'g1' MY 0.01 FIN_EFFO\n"
      "  PHAS 'Deux' ZONE C1 FIN_ZONE EFFO G TITR 'g2' MY 5 FIN_EFFO EFFO Q TITR 'q' MY 0.01 FIN_EFFO\n";
  poutre("SOLL LP SECT S1 PHAS TITR 'Phases' REPE GEOM\n ETAT ELU DURA SITU SERV POND\n" + bloc +
         " FIN_ETAT\n ETAT ELU DURA SITU SERV POND\n  PHAS 'Trois' ZONE C1 FIN_ZONE\n"
         "  EFFO G TITR 'g3' MY 0.01 FIN_EFFO\n FIN_ETAT\nFIN_SOLL\nJUST S1 SOLL LP FIN_JUST");
  const std::vector<std::string> c = lignes_console();
  const std::vector<std::string> resultats = commencant_par(c, " ==> ");
  // The three verdicts are g1, the failing g2, then g3 from the second block. More than three
  // would mean that the solving went on after the failure.
  ASSERT_EQ(resultats.size(), 3u);
  EXPECT_TRUE(resultats[1].starts_with(" ==> Non Equilibre sous :g2")) << resultats[1];
  EXPECT_TRUE(resultats[2].starts_with(" ==> Equilibre sous :g3")) << resultats[2];
  // The Q of phase 'Deux' builds on the state g2, which was not reached, so it must not even be
  // announced.
  EXPECT_FALSE(contient_texte(c, "Charge  Q"));
  // The single recall is that of g1 before g2 is tried. The second block has only a first phase,
  // hence no parent state to recall.
  EXPECT_EQ(commencant_par(c, "  ===> Rappel etat").size(), 1u);
}

TEST_F(justification_test, a_phase_without_weighted_g_is_a_broken_invariant) {
  poutre();
  vok_sollicitations s = jeu("PH");
  // The set is built in memory and not read from text: it is flagged as phased, but its only
  // effort is a Q, so phase 1 has no G to make a state from.
  s.m_est_phasee = true;
  bloc(s, "ELU_DURABLE", serv, true, {effort("Q", "q", 0.0, 0.1)});
  // The reference gives access to the block already stored in the set, so the phase is added in
  // place. This has to come before enregistrer, which hands the set over as it then stands.
  vok_efforts_etat_limite& b = vok_pt_efforts_etat_limite(s.m_les_efforts_etat_limite.pointer_dernier());
  vok_phase phase;
  phase.m_le_titre_phase = cadrer("Q seule", 80);
  phase.m_numero_phase = 1;
  b.m_les_phases.ajouter(phase);
  enregistrer(s);
  const std::string sortie = sortie_de_l_arret([&] { executer("JUST S1 SOLL PH FIN_JUST"); });
  EXPECT_NE(sortie.find("Vok_Justifier_sollicitations_BA_Phasees : Cas impossible"), std::string::npos);
}

// ---- One solve and its report -------------------------------------------------------

TEST_F(justification_test, an_equilibrium_is_reported_with_its_frame_efforts_and_strains) {
  // The load set is registered before poutre is called, because poutre also runs the JUST block
  // that names L1.
  jeu_elu("L1", "M", 0.0, 0.1);
  poutre("JUST S1 SOLL L1 FIN_JUST");
  const std::vector<std::string> c = resultats();
  const std::vector<std::string> attendu = {
      "   ", "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE",
      " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"};
  EXPECT_EQ(dernieres_lignes(c, 3), attendu);
  const std::vector<std::string> n = lignes_note();
  // Accents in the note are single Latin-1 bytes. Some literals are cut right after \xE9 because a
  // hexadecimal escape takes every hex digit that follows: in "D\xE9formations" the f would be
  // read as part of the number.
  for (const std::string& texte : {
           std::string("Justification de la section : S1 sous L1"),
           std::string("    ===> Type  de  justification : B\xE9ton arm\xE9"),
           std::string(" Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE"),
           std::string("Efforts : M - ELU_DURABLE-EXPLOITATION_SERVICE"),
           std::string("Situation    : EXPLOITATION_SERVICE"),
           std::string("Etat_limite  : ELU_DURABLE"),
           std::string("Repere       :  y : 0.0000 - z : 0.0000 - angle : 0.0000"),
           std::string("* Nx: 0.0000"),
           std::string("* My: 0.10000"),
           std::string("* Mz: 0.0000"),
           std::string("R\xE9sultat : Equilibre sous : M - ELU_DURABLE-EXPLOITATION_SERVICE"),
           std::string("D\xE9"
                       "formations de la section (*):"),
           std::string("D\xE9"
                       "formations et contraintes dans :C1"),
           std::string("D\xE9"
                       "formations et contraintes dans :INF"),
           std::string("Num_Point"),
       })
    EXPECT_TRUE(contient_texte(n, texte)) << texte;
  // The HTML report writes the same accented letter as the numeric entity 233, which is 0xE9, so
  // the text note's expected string cannot be reused here.
  EXPECT_NE(html.str().find("<b style='color:red;'>R&#233;sultat : Equilibre sous : M"),
            std::string::npos);
}

TEST_F(justification_test, a_solve_without_equilibrium_writes_no_strains_nor_tables) {
  jeu_elu("L1", "M", 0.0, 0.3);
  poutre("JUST S1 SOLL L1 FIN_JUST");
  EXPECT_EQ(resultats().back(), " ==> Non Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE");
  const std::vector<std::string> n = lignes_note();
  EXPECT_TRUE(
      contient_texte(n, "R\xE9sultat : Non Equilibre sous : M - ELU_DURABLE-EXPLOITATION_SERVICE(*)"));
  EXPECT_TRUE(contient_texte(n,
                             "Basculer en mode deformations non born\xE9"
                             "es"));
  // The searched text starts after the accent, so it matches the title of the strain section
  // without needing the accented byte. Neither that title nor the header of the point tables may
  // follow a failed solve.
  EXPECT_FALSE(contient_texte(n, "formations de la section"));
  EXPECT_FALSE(contient_texte(n, "Num_Point"));
}

TEST_F(justification_test, bounds_follow_the_option_read_before_each_load_set) {
  // The moment of a plane whose top fibre is at 0.0045, beyond the concrete's 0.0035: an
  // equilibrium exists only when the bounds are not enforced.
  const double m = moment_poutre_n_nul(0.0045);
  jeu_elu("LA", "M", 0.0, m);
  jeu_elu("LB", "M", 0.0, m);
  // Both load sets carry the same moment m, so only the DEFO option in force when each SOLL is
  // read can make the two verdicts differ: LA passes with its limit strain exceeded, LB fails.
  poutre("JUST S1 DEFO NON_BORNEES SOLL LA DEFO BORN SOLL LB PIVO JUST FIN_JUST");
  const std::vector<std::string> c = resultats();
  const std::vector<std::string> attendu = {
      "   ",
      "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE",
      " ==> Equilibre mais d\xE9"
      "form\xE9"
      "e limite d\xE9pass\xE9"
      "e sous :M - ELU_DURABLE-EXPLOITATION_SERVICE",
      "   ",
      "  Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE",
      " ==> Non Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"};
  EXPECT_EQ(dernieres_lignes(c, 6), attendu);
  // The unbounded solve lists the strains beyond the bounds with their stresses.
  EXPECT_TRUE(contient_texte(lignes_note(), "H Bornes ("));
}

TEST_F(justification_test, blocks_and_combinations_come_in_order) {
  vok_sollicitations s = jeu("L1");
  // The blocks are passed as not weighted, so each effort is taken at its maximum and its minimum:
  // 2 x 2 = 4 combinations, with Q varying fastest. With the two heading lines this makes 6 lines
  // per block, 12 in all.
  const std::vector<vok_effort> e = {effort("G", "G1", 0.0, 0.02), effort("Q", "Q1", 0.0, 0.01)};
  bloc(s, "ELS_CAR", serv, false, e);
  bloc(s, "ELU_DURABLE", serv, false, e);
  enregistrer(s);
  poutre("JUST S1 SOLL L1 FIN_JUST");
  std::vector<std::string> attendu;
  for (const std::string etat : {"ELS_CAR", "ELU_DURABLE"}) {
    attendu.push_back("   ");
    attendu.push_back("  Etat limite : " + etat + " - situation:EXPLOITATION_SERVICE");
    for (const std::string c :
         {"G1_max + Q1_max", "G1_max + Q1_min", "G1_min + Q1_max", "G1_min + Q1_min"})
      attendu.push_back(" ==> Equilibre sous :" + c + " - " + etat + "-EXPLOITATION_SERVICE");
  }
  EXPECT_EQ(resultats(), attendu);
}

TEST_F(justification_test, a_limit_state_that_a_material_lacks_stops_the_run) {
  vok_sollicitations s = jeu("L1");
  bloc(s, "ELU_DURABLE", serv, true, {effort("G", "M", 0.0, 0.05)});
  bloc(s, "ELU_DURABLE", "SEISME", true, {effort("G", "M", 0.0, 0.05)});
  enregistrer(s);
  poutre();
  // The test needs a material without this limit state in the seismic situation. If the fixture's
  // materials do define it, there is no stop to observe and the test is skipped.
  if (vok_existe_etat_limite_situation_section(s1, "SEISME", "ELU_DURABLE")) GTEST_SKIP();
  const std::string sortie = sortie_de_l_arret([&] { executer("JUST S1 SOLL L1 FIN_JUST"); });
  // The first block's verdict must be in the captured output: limit states are checked as the
  // blocks are reached, not all at once before the first solve.
  EXPECT_NE(sortie.find(" ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE"), std::string::npos);
  EXPECT_NE(
      sortie.find("Justification impossible - SEISME-ELU_DURABLE: Non defini pour un des materiaux"),
      std::string::npos);
}

// ---- Zone tables and neutral axis ------------------------------------------------------

TEST_F(justification_test, limits_block_of_a_law_without_lower_bound) {
  jeu_elu("L1", "M", 0.0, 0.05);
  poutre("JUST S1 SOLL L1 FIN_JUST");
  // The ultimate concrete law has no bound in tension; the steel law has both.
  const std::vector<std::string> n = lignes_note();
  // The expected "aucune" belongs to the concrete. The "Eps min :" looked for last has to come
  // from a law that does have a lower bound, the steel's.
  EXPECT_TRUE(contient_texte(n, "> Lim min  : aucune"));
  EXPECT_TRUE(contient_texte(n, "Eps max :0.35000E-02"));
  EXPECT_TRUE(contient_texte(n, "Sig max :20.000 Mpa"));
  EXPECT_TRUE(contient_texte(n, "Eps min :"));
}

struct cas_axe {
  // The values are Ex, Ry and Rz, and the strain at a point is Ex + Ry z - Rz y. An Rz of 0.001
  // therefore appears in the equation as a y coefficient of -0.001.
  std::array<double, 3> deform;
  std::vector<std::string> lignes;
};

TEST_F(justification_test, neutral_axis_in_the_geometric_frame) {
  // Each number fills a field of 15 characters, padded on the right: 11 characters and 4 blanks,
  // or 12 and 3 when there is a minus sign.
  const std::string e1 = "0.10000E-02    ", e2 = "0.20000E-02    ", em1 = "-0.10000E-02   ";
  const std::string debut = "Equation axe neutre (rep\xE8re g\xE9om\xE9trique) : 0=";
  const cas_axe cas[] = {
      {{0.001, 0.002, 0.001}, {debut + e1 + " + " + e2 + "z + " + em1 + "y"}},
      // No curvature about z: the axis is parallel to y, at z = -0.001 / 0.002.
      {{0.001, 0.002, 0.0},
       {debut + e1 + " + " + e2 + "z + " + "0.00000E+00    " + "y",
        "Ordonn\xE9"
        "e de l'axe neutre (rep\xE8re g\xE9om\xE9trique) : z=-0.50000E+00   "}},
  };
  poutre();
  const int n = vok_get_numero_zn8_section(s1);
  zn8_statut ier{};
  // Zero offsets and a zero angle make the load frame coincide with the geometric one, so the
  // equation's coefficients can be read straight from the deformation.
  zn8_fixer_repere_sollicitation(n, 0.0, 0.0, 0.0, ier);
  for (const auto& c : cas) {
    // This guards the expected text itself: 45 characters of heading, three fields of 15, two " +
    // " separators of 3, and the letters z and y give 45 + 45 + 6 + 2 = 98.
    EXPECT_EQ(c.lignes[0].size(), 98u);
    txt.str("");
    utl_02_debut_puce();
    vok_editer_axe_neutre(n, {0.0, 0.0, 0.0}, c.deform);
    utl_02_fin_puce();
    const std::vector<std::string> l = lignes_note();
    // The text note drops the trailing blanks of a line.
    std::vector<std::string> obtenu, attendu;
    // The text in front of the sentence is cut off. find returns npos, the largest value, for the
    // word that is absent, so min picks the position of the one present. A line holding neither
    // word would make substr throw.
    for (const std::string& ligne : l)
      if (ligne.find("axe neutre") != std::string::npos)
        obtenu.push_back(ligne.substr(std::min(ligne.find("Equation"), ligne.find("Ordonn"))));
    for (const std::string& ligne : c.lignes) attendu.emplace_back(sans_blancs_fin(ligne));
    EXPECT_EQ(obtenu, attendu);
  }
}

// The strain bullets of one deformation written twice in a row (a section, then a zone
// without its own) are the same, and a change of a single value shows in its bullet alone.
TEST_F(justification_test, strain_bullets_follow_every_value) {
  poutre();
  // The second entry repeats the first, the third changes Rz only, and the last holds a negative
  // zero, which must print as 0.00000E+00 without a sign.
  const std::array<double, 3> suite[] = {
      {0.001, 0.002, -0.001}, {0.001, 0.002, -0.001}, {0.001, 0.002, 0.003}, {0.0, -0.0, 0.003}};
  txt.str("");
  utl_02_debut_puce();
  // One object serves all four calls, so a value wrongly kept from the previous deformation would
  // show up in the next group of bullets.
  vok_redaction_calcul redaction;
  for (const auto& [ex, ry, rz] : suite) vok_editer_ex_ry_rz(redaction, ex, ry, rz);
  utl_02_fin_puce();
  std::vector<std::string> obtenu;
  for (const std::string& ligne : lignes_note())
    for (const char* nom : {"Ex: ", "Ry: ", "Rz: "})
      if (const std::size_t k = ligne.find(nom); k != std::string::npos)
        obtenu.push_back(ligne.substr(k));
  const std::vector<std::string> attendu = {"Ex: 0.10000E-02", "Ry: 0.20000E-02", "Rz: -0.10000E-02",  //
                                            "Ex: 0.10000E-02", "Ry: 0.20000E-02", "Rz: -0.10000E-02",  //
                                            "Ex: 0.10000E-02", "Ry: 0.20000E-02", "Rz: 0.30000E-02",   //
                                            "Ex: 0.00000E+00", "Ry: 0.00000E+00", "Rz: 0.30000E-02"};
  EXPECT_EQ(obtenu, attendu);
}

// ---- Pivot C --------------------------------------------------------------------------

struct cas_pivot {
  // With no curvature the strain is the same at every point, so the centroid strain equals this
  // value wherever the centroid lies.
  double ex;  ///< uniform strain of the section
  std::string console;
  std::string resultat;
};

TEST_F(justification_test, pivot_c_compares_the_centroid_strain_with_the_peak_strain) {
  // C30: the peak strain of the parabola-rectangle law is eps_c2 = 0.002.
  const cas_pivot cas[] = {
      {0.0021, " ==> Pivot C -C1 : Non justifie", "R\xE9sultat : Pivot C Depasse"},
      {0.002, " ==> Pivot C - C1 : justifie", "R\xE9sultat : Pivot C Respecte"},
      {-0.001, " ==> Pivot C - C1 : justifie", "R\xE9sultat : Pivot C Respecte"},
      {std::numeric_limits<double>::quiet_NaN(), " ==> Pivot C -C1 : Non justifie",
       "R\xE9sultat : Pivot C Depasse"},
  };
  poutre();
  // The direct call to the pivot check bypasses the command, so the test has to activate the
  // section itself.
  vok_activer_section(s1);
  for (const auto& c : cas) {
    console.str("");
    txt.str("");
    vok_justifier_pivot_c(s1, vok_get_numero_zn8_section(s1), cadrer(serv, 32), {c.ex, 0.0, 0.0});
    EXPECT_EQ(lignes_console(), std::vector<std::string>{c.console}) << c.ex;
    const std::vector<std::string> n = lignes_note();
    EXPECT_TRUE(contient_texte(n, "Justification du pivot C : C1"));
    EXPECT_TRUE(contient_texte(n, c.resultat)) << c.ex;
    EXPECT_TRUE(contient_texte(n, "Valeur deformation limite :0.20000E-02"));
  }
}

TEST_F(justification_test, pivot_c_follows_every_ultimate_solve_in_equilibrium_when_asked) {
  vok_sollicitations s = jeu("L1");
  bloc(s, "ELS_CAR", serv, true, {effort("G", "M", 0.0, 0.05)});
  // The weighted block solves each G on its own, so M and M2 give two separate verdicts within one
  // limit state, one in equilibrium and one not.
  bloc(s, "ELU_DURABLE", serv, true, {effort("G", "M", 0.0, 0.05), effort("G", "M2", 0.0, 0.3)});
  enregistrer(s);
  // PIVO JUST is read ahead of SOLL L1, so the option is already in force when the set is solved.
  poutre("JUST S1 PIVO JUST SOLL L1 FIN_JUST");
  // The verdict lines in order: none at ELS; at ELU the check follows the solve in
  // equilibrium, and none follows the one without (M2 = 0.3 MN.m is beyond the beam's
  // resisting moment), whose last deformation carries nothing.
  std::vector<std::string> verdicts;
  for (const std::string& l : lignes_console())
    if (l.starts_with(" ==> ")) verdicts.push_back(l);
  const std::vector<std::string> attendu = {
      " ==> Equilibre sous :M - ELS_CAR-EXPLOITATION_SERVICE",
      " ==> Equilibre sous :M - ELU_DURABLE-EXPLOITATION_SERVICE", " ==> Pivot C - C1 : justifie",
      " ==> Non Equilibre sous :M2 - ELU_DURABLE-EXPLOITATION_SERVICE"};
  EXPECT_EQ(verdicts, attendu);
}

// ---- Resisting moment, by an independent strain-compatibility integration --------------

struct cas_resistance {
  bool barres_hautes;
  double n;  ///< MN
};

TEST_F(justification_test, resisting_moment_agrees_with_a_strain_compatibility_integration) {
  // The two cases cover bending alone without top bars, and bending with a 0.8 MN axial force and
  // top bars. Each rebuilds the beam, hence the SetUp and TearDown inside the loop.
  for (const cas_resistance c : {cas_resistance{false, 0.0}, cas_resistance{true, 0.8}}) {
    SetUp();
    poutre("", c.barres_hautes);
    const double m_rd = resistance_poutre(c.barres_hautes, c.n);
    // A resisting moment near zero would make the bracket below meaningless, since 0.99 and 1.01
    // times it would be almost the same load.
    ASSERT_GT(m_rd, 0.05);
    const int n = vok_get_numero_zn8_section(s1);
    const int loi = vok_get_no_etat_limite_zn8_materiau(cadrer("C30", 32), cadrer(serv, 32),
                                                        cadrer("ELU_DURABLE", 32));
    vok_activer_section(s1);
    zn8_statut ier{};
    zn8_fixer_repere_sollicitation(n, 0.0, 0.0, 0.0, ier);
    // The two factors bracket the independent result: the solve must succeed at 99 % of M_Rd and
    // fail at 101 %, so both methods agree to within 1 %.
    for (const double f : {0.99, 1.01}) {
      std::array<double, 3> deform{};
      bool justifiee = false;
      vok_solliciter_section(s1, serv, "ELU_DURABLE", "M", true, n, loi, {c.n, f * m_rd, 0.0}, false,
                             deform, justifiee);
      EXPECT_EQ(justifiee, f < 1.0) << "M_Rd " << m_rd << " N " << c.n << " factor " << f;
    }
    TearDown();
  }
}

// ---- Edge cases of the report ---------------------------------------------------------

namespace {

// The beam S1 made active: its kernel section number and the kernel number of the ultimate
// law of its concrete in service.
std::array<int, 2> activer_poutre() {
  // Activation comes first because the callers go on to use the section directly. The two numbers
  // are both plain ints, so callers unpacking them as [n, loi] depend on this order.
  vok_activer_section(s1);
  return {vok_get_numero_zn8_section(s1),
          vok_get_no_etat_limite_zn8_materiau(cadrer("C30", 32), cadrer(serv, 32),
                                              cadrer("ELU_DURABLE", 32))};
}

}  // namespace

struct cas_borne {
  double ex;         ///< uniform strain of the section
  bool hors_bornes;  ///< the concrete's stress shows "H Bornes ("
};

TEST_F(justification_test, a_strain_equal_to_the_bound_is_inside_it) {
  // The ultimate concrete law: bound 0.0035, stress f_cd = 20 MPa on the plateau.
  const cas_borne cas[] = {{0.0035, false}, {0.0036, true}};
  poutre();
  const auto [n, loi] = activer_poutre();
  for (const auto& c : cas) {
    txt.str("");
    vok_redaction_calcul redaction;
    vok_editer_deformations_contraintes_section(redaction, s1, n, loi, {c.ex, 0.0, 0.0});
    // The mark is searched with the stress in its brackets, which ties it to the concrete at 20
    // MPa; a mark on a bar at another stress does not count. The next check shows that the stress
    // is printed in both cases, with or without the mark.
    EXPECT_EQ(contient_texte(lignes_note(), "H Bornes (20.000)"), c.hors_bornes) << c.ex;
    EXPECT_EQ(contient_texte(lignes_note(), "20.000"), true) << c.ex;
  }
}

struct cas_sans_note {
  double my;            ///< MN.m
  std::string console;  ///< what standard output gets
};

TEST_F(justification_test, a_solve_without_report_writes_only_its_failures) {
  const cas_sans_note cas[] = {{0.05, ""}, {0.3, " ==> Non Equilibre sous :T"}};
  poutre();
  const auto [n, loi] = activer_poutre();
  for (const auto& c : cas) {
    console.str("");
    txt.str("");
    // The deformation goes in with values of 1.0, far beyond any bound of the concrete. The
    // verdicts are expected all the same, so they must not depend on what the caller left there.
    std::array<double, 3> deform{1.0, 1.0, 1.0};
    bool justifiee = false;
    // The name is passed with blanks on both sides, while the expected console line ends in ":T",
    // so it has to be trimmed before printing.
    vok_solliciter_section(s1, serv, "ELU_DURABLE", "  T  ", true, n, loi, {0.0, c.my, 0.0}, false,
                           deform, justifiee);
    EXPECT_EQ(justifiee, c.console.empty());
    // Whole streams are compared, not searched: a successful solve may write nothing at all, and a
    // failed one only its verdict line. The note stays empty in both cases.
    EXPECT_EQ(console.str(), c.console.empty() ? "" : c.console + "\n");
    EXPECT_EQ(txt.str(), "");
  }
}

TEST_F(justification_test, a_steel_frame_is_tabled_on_its_first_plate) {
  jeu_elu("L1", "M", 0.0, 0.01);
  // The section is defined here and not by poutre, because it is a steel frame: two plates 0.30
  // wide at z = 0 and z = 0.52, joined by an upright one, with six numbered points in all.
  ASSERT_FALSE(
      executer("MATE CHAR S355 TITR 'Acier' FY 355 FU 490 FIN_MATE\n"
               "SECT S1 TITR 'Profil'\n"
               " CHAR T TITR 'Toles' MATE S355\n"
               "  POIN NUME 1 Y -0.15 Z 0 NUME 2 Y 0.15 Z 0 NUME 3 Y 0 Z 0 NUME 4 Y 0 Z 0.52\n"
               "       NUME 5 Y -0.15 Z 0.52 NUME 6 Y 0.15 Z 0.52 FIN_POIN\n"
               "  PROF NUME 1 ORIG 1 EXTR 2 EPAI 20 NUME 2 ORIG 3 EXTR 4 EPAI 12\n"
               "       NUME 3 ORIG 5 EXTR 6 EPAI 20 FIN_PROF\n"
               " FIN_CHAR\n"
               "FIN_SECT\n"
               "JUST S1 SOLL L1 FIN_JUST"))
      << console.str();
  const std::vector<std::string> n = lignes_note();
  EXPECT_TRUE(contient_texte(n,
                             "D\xE9"
                             "formations et contraintes dans :T"));
  EXPECT_TRUE(contient_texte(n,
                             "D\xE9"
                             "formation totale de la zone :"));
  EXPECT_FALSE(contient_texte(n, "axe neutre"));
  // A steel frame writes its stresses' unit without a blank, and lists every point of the
  // zone with the user's numbers.
  bool unite_collee = false, unite_separee = false;
  // Only the stress limit lines, containing "Sig m", are examined. One flag needs at least one
  // unit joined to its number, the other forbids a blank before it anywhere, so an absence of such
  // lines cannot pass.
  for (const std::string& l : n) {
    if (l.find("Sig m") == std::string::npos) continue;
    unite_collee = unite_collee || (l.ends_with("Mpa") && !l.ends_with(" Mpa"));
    unite_separee = unite_separee || l.ends_with(" Mpa");
  }
  EXPECT_TRUE(unite_collee);
  EXPECT_FALSE(unite_separee);
  // A table row is recognised by a point number followed by three blanks once the indentation is
  // removed, so 10 would not count as 1. A second table listing the same points would raise the
  // total above six.
  int lignes_points = 0;
  for (const std::string& l : n)
    for (const std::string numero : {"1", "2", "3", "4", "5", "6"})
      if (sans_blancs_debut(l).starts_with(numero + "   ")) ++lignes_points;
  EXPECT_EQ(lignes_points, 6) << txt.str();
}
