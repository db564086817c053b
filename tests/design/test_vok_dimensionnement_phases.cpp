// The phased designers, by weighted laws and by return to state zero, called as the design
// command calls them: the states and cases of a phased load set for several layouts of
// phases and limit states, the numbering of the states across limit states, and the
// saved states deleted on every way out.
#include <string>
#include <vector>

#include "design/dimensionnement_test.h"

namespace {

using concepteur = void (*)(std::string_view, std::string_view, bool, int&);

struct methode {
  const char* nom;
  concepteur dimensionner;
};

const methode methodes[] = {{"weighted laws", vok_dimensionner_phasage_bp_ec},
                            {"return to state zero", vok_dimensionner_phasage_bp_etat_0}};

// One phase of a block: its numbers of permanent (G) and variable (Q) efforts.
struct phase {
  int nb_g;
  int nb_q;
};

// The limit states of the blocks, in order (one each: a load set holds a limit state once).
const char* const etats_limites[] = {"ELU DURA SITU EXPL SERV", "ELU ACCI SITU ACCI"};

// A phased load set L of the beam whose blocks have the phases `blocs`, every phase on the
// whole contour, each effort a small bending (MN.m) titled by its block, phase and rank.
std::string jeu_phase(const std::vector<std::vector<phase>>& blocs) {
  std::string s = "SOLL L SECT S1 PHAS TITR 'Phases' REPE GEOM\n";
  for (std::size_t b = 0; b < blocs.size(); ++b) {
    s += std::string(" ETAT ") + etats_limites[b] + " POND\n";
    for (std::size_t p = 0; p < blocs[b].size(); ++p) {
      const std::string nom = std::to_string(b + 1) + "." + std::to_string(p + 1);
      s += "  PHAS 'P" + nom + "' ZONE C1 FIN_ZONE\n";
      for (int i = 1; i <= blocs[b][p].nb_g; ++i)
        s += "   EFFO G TITR 'G" + nom + "." + std::to_string(i) + "' MY 0.01 FIN_EFFO\n";
      for (int i = 1; i <= blocs[b][p].nb_q; ++i)
        s += "   EFFO Q TITR 'Q" + nom + "." + std::to_string(i) + "' MY 0.01 FIN_EFFO\n";
    }
    s += " FIN_ETAT\n";
  }
  return s + "FIN_SOLL\n";
}

}  // namespace

TEST_F(dimensionnement_test, a_phased_load_set_makes_the_states_of_its_tree_and_their_cases) {
  // States: per block, the sum over its phases of the product of the G counts up to that
  // phase; cases: the same sum, each product times the Q count of the phase (or 1).
  struct cas {
    const char* nom;
    std::vector<std::vector<phase>> blocs;
    int nb_etats;
    int nb_cas;
  };
  const cas tous[] = {
      {"one phase, one G", {{{1, 0}}}, 1, 1},
      {"one phase, 2 G and 3 Q", {{{2, 3}}}, 2, 6},
      {"2 G then 3 G and 2 Q", {{{2, 0}, {3, 2}}}, 2 + 6, 2 + 6 * 2},
      {"three phases", {{{1, 1}, {2, 0}, {2, 2}}}, 1 + 2 + 4, 1 + 2 + 4 * 2},
      {"three phases, one G in the middle", {{{3, 0}, {1, 0}, {2, 1}}}, 3 + 3 + 6, 3 + 3 + 6},
      {"two blocks of 2 and 3 G", {{{2, 0}}, {{3, 0}}}, 2 + 3, 2 + 3},
      {"two blocks of two phases and one", {{{2, 0}, {2, 1}}, {{1, 2}}}, (2 + 4) + 1, (2 + 4) + 2},
  };
  for (const methode& m : methodes) {
    for (const cas& c : tous) {
      SCOPED_TRACE(std::string(m.nom) + ": " + c.nom);
      SetUp();
      poutre(jeu_phase(c.blocs));
      creer_vecteurs();
      // A state the caller saved just past the call's states: the call neither makes it
      // again (that would stop the run) nor deletes it.
      const int num_section_zn8 = vok_get_numero_zn8_section(s1());
      zn8_statut ier{};
      zn8_creer_etat(num_section_zn8, c.nb_etats + 1, std::vector<double>{0, 0, 0}, ier);
      ASSERT_EQ(ier[0], 0);
      console.str("");
      txt.str("");
      int statut = 0;
      utl_02_debut_puce();
      m.dimensionner(s1(), cadrer("L", 32), true, statut);
      EXPECT_EQ(statut, 1) << console.str();
      EXPECT_EQ(occurrences(lignes_console(), "  ===> Nouvel etat : "), c.nb_etats);
      EXPECT_EQ(occurrences(lignes_note(), "* Efforts     : "), c.nb_cas) << txt.str();
      EXPECT_EQ(occurrences(lignes_note(), "- Resultat dimensionnement sous :L"), 1);
      EXPECT_EQ(occurrences(lignes_console(), "  Etat limite : "), static_cast<int>(c.blocs.size()));
      EXPECT_TRUE(etats_supprimes(c.nb_etats));
      zn8_supprimer_etat(num_section_zn8, c.nb_etats + 1, ier);
      EXPECT_EQ(ier[0], 0) << "the caller's state was lost";
      TearDown();
    }
  }
}

TEST_F(dimensionnement_test,
       a_permanent_state_without_equilibrium_in_a_later_block_deletes_every_state) {
  // The durable block saves states 1 and 2, the accidental block state 3 (its first phase);
  // its second phase bends the beam by 5 MN.m: no equilibrium, no design, and a command
  // error that names the state.
  const std::string jeu =
      "SOLL L SECT S1 PHAS TITR 'a' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  PHAS 'D1' ZONE C1 FIN_ZONE EFFO G TITR 'GD1' MY 0.01 FIN_EFFO EFFO G TITR 'GD2' MY 0.02 FIN_EFFO\n"
      " FIN_ETAT\n"
      " ETAT ELU ACCI SITU ACCI POND\n"
      "  PHAS 'A1' ZONE C1 FIN_ZONE EFFO G TITR 'GA1' MY 0.01 FIN_EFFO\n"
      "  PHAS 'A2' ZONE C1 FIN_ZONE EFFO G TITR 'GA2' MY 5 FIN_EFFO EFFO G TITR 'GA3' MY 0 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n";
  for (const methode& m : methodes) {
    SCOPED_TRACE(m.nom);
    SetUp();
    poutre(jeu);
    creer_vecteurs();
    console.str("");
    txt.str("");
    int statut = 0;
    m.dimensionner(s1(), cadrer("L", 32), true, statut);
    EXPECT_EQ(statut, 2);
    EXPECT_EQ(dernieres_lignes(lignes_console(), 3),
              (std::vector<std::string>{
                  " ==> Non Equilibre sous :GA2 - ELU_ACCIDENT-ACCIDENT", " Erreur de commande : ",
                  "      - Dimensionnement impossible - section sans equilibre sous G : GA2 - "
                  "ELU_ACCIDENT-ACCIDENT"}))
        << console.str();
    EXPECT_EQ(occurrences(lignes_console(), "  ===> Nouvel etat : "), 4);
    EXPECT_EQ(position(lignes_note(), "Etape : Dimensionnement"), -1) << txt.str();
    EXPECT_TRUE(etats_supprimes(5));
    TearDown();
  }
}
