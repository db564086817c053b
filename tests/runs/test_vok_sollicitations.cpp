// Whole runs of the load-set command.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/execution_vok.h"

namespace {

const std::string materiaux_sollicitations =
    "MATE BETO C30 TITR 'Beton C30/37' FCK 30 PREC NON FIN_MATE\n"
    "MATE ACIE B500 TITR 'Acier B500B' FYK 500 TYPE T_B FIN_MATE\n";

// A reinforced-concrete beam 0.30 x 0.60 m with three bars of 20 mm, named `nom`.
std::string poutre_sollicitations(const std::string& nom) {
  return "SECT " + nom +
         "\n"
         "  TITR 'Poutre 30 x 60'\n"
         "  CONT BETON TITR 'Contour beton' MATE C30\n"
         "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.3 Z 0 NUME 3 Y 0.3 Z 0.6 NUME 4 Y 0 Z 0.6 FIN_POIN\n"
         "    FERR INF TITR 'Aciers inferieurs' MATE B500 DIAM 20\n"
         "      POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.15 Z 0.05 NUME 13 Y 0.25 Z 0.05 FIN_POIN\n"
         "    FIN_FERR\n"
         "  FIN_CONT\n"
         "FIN_SECT\n";
}

class vok_sollicitations : public execution_vok {
 protected:
  // A normal end: status 0 and the end line of the error file.
  void attendre_fin_normale(const resultat_vok& r) const {
    EXPECT_EQ(r.statut, 0) << r.sortie;
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  }
};

TEST_F(vok_sollicitations, a_load_set_of_the_beam_runs_to_the_end) {
  attendre_fin_normale(lancer_donnees(
      "VOK\n" + materiaux_sollicitations + poutre_sollicitations("S1") +
      "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G TITR 'M' MY 0.1 "
      "FIN_EFFO\n"
      "FIN_ETAT FIN_SOLL\n"
      "FIN_CALC\n"));
  // Efforts typed in the gross frame of the concrete contour, read through the kernel.
  attendre_fin_normale(
      lancer_donnees("VOK\n" + materiaux_sollicitations + poutre_sollicitations("S1") +
                     "SOLL L2 SECT S1 TITR 'Repere brut' REPE BRUT\n"
                     "  ETAT ELS CARA SITU SERV A_PO EFFO G N 0.1 MY 0.02 REPE BETON FIN_EFFO FIN_ETAT\n"
                     "FIN_SOLL\n"
                     "SOLL L3 SECT S1 TITR 'Repere utilisateur' REPE Y 0.15 Z 0.3 ANGL 15\n"
                     "  ETAT ELS CARA SITU SERV A_PO EFFO G N 0.1 MY 0.02 REPE BETON FIN_EFFO FIN_ETAT\n"
                     "FIN_SOLL\n"
                     "FIN_CALC\n"));
}

// A frame's origin lies within the bound of the coordinates, as a section's points do.
TEST_F(vok_sollicitations, a_frame_origin_beyond_the_bound_of_coordinates_is_refused) {
  for (const auto& [repere, attribut] :
       {std::pair{"Y 2.E7 Z 0.3", "Y"}, std::pair{"Y 0.15 Z -2.E7", "Z"}}) {
    attendre_erreur(
        lancer_donnees("VOK\n" + materiaux_sollicitations + poutre_sollicitations("S1") +
                       "SOLL L1 SECT S1 TITR 'a' REPE " + repere +
                       " ANGL 0 ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO " +
                       "FIN_ETAT FIN_SOLL\nFIN_CALC\n"),
        {"      -  Attribut " + std::string(attribut) + " incorrect : |" + attribut + "| > 10000000"});
  }
}

// The keys "S_B" + "_" + "C" and "S" + "_" + "B_C" read alike: each load set is found by
// its section and its own name. (A section cannot be named "A", the word of generated
// lists "1 A 5".)
TEST_F(vok_sollicitations, load_sets_whose_keys_read_alike_belong_to_their_own_sections) {
  const std::string corps =
      " TITR 'a' REPE GEOM ETAT ELU DURA SITU SERV POND EFFO G MY 0.1 FIN_EFFO FIN_ETAT FIN_SOLL\n";
  attendre_fin_normale(lancer_donnees("VOK\n" + materiaux_sollicitations + poutre_sollicitations("S_B") +
                                      poutre_sollicitations("S") + "SOLL C SECT S_B" + corps +
                                      "SOLL B_C SECT S" + corps + "SOLL C SECT S" + corps +
                                      "SOLL B_C SECT S_B" + corps + "FIN_CALC\n"));
  const resultat_vok r = lancer_donnees(
      "VOK\n" + materiaux_sollicitations + poutre_sollicitations("S_B") + poutre_sollicitations("S") +
      "SOLL C SECT S_B" + corps + "SOLL B_C SECT S" + corps + "SOLL B_C SECT S" + corps + "FIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  EXPECT_EQ(lignes("calc.err").back(), "      - Sollicitations : B_C deja definies pour : S");
}

TEST_F(vok_sollicitations, a_block_of_a_reinforced_section_without_permanent_effort_is_refused) {
  const resultat_vok r = lancer_donnees(
      "VOK\n" + materiaux_sollicitations + poutre_sollicitations("S1") +
      "SOLL L1 SECT S1 TITR 'Flexion' REPE GEOM\n"
      "  ETAT ELU DURA SITU SERV A_PO EFFO Q TITR 'Exploitation' MY 0.1 FIN_EFFO FIN_ETAT\n"
      "FIN_SOLL\n"
      "TITR 'jamais lu'\n"
      "FIN_CALC\n");
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> attendu = {" Erreur de commande : ",
                                            "      - Aucun Effort de type G ou P d\xEF\xBF\xBD"
                                            "fini",
                                            "      - Section BA : Aucun effort de type G  defini"};
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
  std::vector<std::string> console = attendu;
  console.push_back(" FIN DE L EXECUTION");
  EXPECT_EQ(dernieres_lignes(r.lignes(), console.size()), console);
  EXPECT_EQ(r.sortie.find("jamais lu"), std::string::npos);
}

}  // namespace
