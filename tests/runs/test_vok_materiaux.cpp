// Whole runs of the material commands: "MATE" of each kind and "EDIT" "MATE".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chaines.h"
#include "support/execution_vok.h"

namespace {

const std::string entete_erreur = " Erreur de commande : ";
const std::string ligne_terminee = " Execution de Vok terminee";

class vok_materiaux : public execution_vok {
 protected:
  // A command error: status 1, and standard output and the error file both end with the
  // header, the message lines given and (standard output only) the end line.
  void attendre_erreur(const resultat_vok& r, const std::vector<std::string>& messages) const {
    EXPECT_EQ(r.statut, 1);
    std::vector<std::string> attendu = {entete_erreur};
    attendu.insert(attendu.end(), messages.begin(), messages.end());
    EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
    attendu.push_back(" FIN DE L EXECUTION");
    EXPECT_EQ(dernieres_lignes(r.lignes(), attendu.size()), attendu);
  }
};

TEST_F(vok_materiaux, an_unknown_kind_of_material_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\nMATE BOIS X\nFIN_CALC\n"),
                  {"      -  Mot clef  BOIS incorrect dans ce contexte"});
}

TEST_F(vok_materiaux, the_report_of_an_unknown_material_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\nEDIT MATE X\nFIN_CALC\n"),
                  {"      -  Materiau non defini : " + cadrer("X", 32)});
}

TEST_F(vok_materiaux, a_material_defined_twice_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\n"
                                 "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
                                 "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
                                 "FIN_CALC\n"),
                  {"      -  Materiau deja defini : " + cadrer("HA", 32)});
}

TEST_F(vok_materiaux, a_concrete_block_runs_and_its_prestress_choice_is_required) {
  const resultat_vok r = lancer_donnees("VOK\nMATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
  attendre_erreur(lancer_donnees("VOK\nMATE BETO B30 TITR 'C30' FCK 30 FIN_MATE\nFIN_CALC\n"),
                  {"      - PRECONTRAINT: non renseigne(e)"});
}

TEST_F(vok_materiaux, a_law_the_kernel_refuses_ends_the_run_with_the_kernel_lines) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE BETO B30 TITR 'C30' FCK 30\n"
      "  SITU EXPL SERV TITR 'S' PARA DEGR ELU PARA LOI 1.2 FIN_PARA FIN_SITU\nFIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.sortie.find(" Erreur dans Procedure :ZN8_LOI_Parabole_Degre_n_avec_bornes\n Erreur : ERR_DEGRE_LOI"),
            std::string::npos)
      << r.sortie;
  EXPECT_FALSE(contient(lignes("calc.err"), ligne_terminee));
}

TEST_F(vok_materiaux, steel_blocks_run_and_their_required_values_are_checked) {
  const resultat_vok r = lancer_donnees("VOK\nMATE ACIE HA500 TITR 'B500' FYK 500 FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
  attendre_erreur(lancer_donnees("VOK\nMATE ACIE HA500 TITR 'B500' FIN_MATE\nFIN_CALC\n"),
                  {"      - FYK: non renseigne(e)"});
  attendre_erreur(lancer_donnees("VOK\nMATE CHAR S355 TITR 'S355' FY 355 FU 300 FIN_MATE\nFIN_CALC\n"),
                  {"      -  Fy > Fu"});
}

}  // namespace
