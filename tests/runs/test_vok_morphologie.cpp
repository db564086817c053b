// Whole runs of the "MORP" block of a section: what it accepts, its command errors and
// its end words, each with its messages and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

// A section S: an outline C of points 1 to 6 (a 2 m x 1 m rectangle) holding a hole E of
// points 7 to 9, then the `morphologie` given (whole: "MORP" ... "FIN_MORP").
std::string donnees_morphologie(const std::string& morphologie) {
  return "VOK\n"
         "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
         "SECT S TITR 's'\n"
         "  CONT C TITR 'c' MATE B30\n"
         "    POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 2 Z 0\n"
         "         NUME 4 Y 2 Z 1 NUME 5 Y 1 Z 1 NUME 6 Y 0 Z 1 FIN_POIN\n"
         "    EVID E TITR 'e' POIN NUME 7 Y 0.5 Z 0.25 NUME 8 Y 1.5 Z 0.25 NUME 9 Y 1 Z 0.75 FIN_POIN\n"
         "    FIN_EVID\n"
         "  FIN_CONT\n" +
         morphologie +
         "\nFIN_SECT\n"
         "FIN_CALC\n";
}

const std::string noeud_123 = "NOEU 1 CONT C POIN 1 CONT C POIN 2 CONT C POIN 3 FIN_NOEU ";

using vok_morphologie = execution_vok;

TEST_F(vok_morphologie, a_block_of_nodes_and_branches_is_accepted) {
  const std::vector<std::string> cas_ = {
      // A node of three points, and the long forms of every keyword.
      "MORP " + noeud_123 + "FIN_MORP",
      "MORPHOLOGIE NOEUD 12 CONTOUR C POINT 4 CONTOUR E POINT 8 CONTOUR C POINT 5 FIN_NOEUD\n"
      "  BRANCHE CONTOUR E POINT 7 CONTOUR C POINT 6 FIN_BRANCHE FIN_MORPHOLOGIE",
      // Pendant-branch points alone; a point of the hole by the hole's name.
      "MORP BRAN CONT E POIN 9 FIN_BRAN FIN_MORP",
  };
  for (const std::string& morphologie : cas_) {
    SCOPED_TRACE(morphologie);
    const resultat_vok r = lancer_donnees(donnees_morphologie(morphologie));
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lignes("calc.err").back(), " Execution de Vok terminee");
  }
}

TEST_F(vok_morphologie, wrong_or_missing_references_are_command_errors) {
  struct cas {
    std::string morphologie, message;
  };
  const std::vector<cas> cas_ = {
      {"MORP FIN_MORP", "      -  Aucune branche pendante ou noeud de morphologie n est defini"},
      {"MORP NOEU 1 CONT C POIN 1 CONT C POIN 2 FIN_NOEU FIN_MORP",
       "      -  Nombre de points de noeud < 3"},
      {"MORP BRAN FIN_BRAN FIN_MORP", "      -  Aucun point de branche defini"},
      {"MORP NOEU 1 CONT X POIN 1", "      -  Contour non defini :X"},
      {"MORP BRAN CONT C POIN 99", "      -  Point Contour non defini - Contour :C- No point:99"},
      // A point of the hole is not a point of the outline.
      {"MORP BRAN CONT C POIN 8", "      -  Point Contour non defini - Contour :C- No point:8"},
      {"MORP " + noeud_123 + "BRAN CONT C POIN 2",
       "      - Repetition du point:2 de C                               "},
      {"MORP TRUC", "      -  Mot clef  TRUC incorrect dans ce contexte"},
      {"MORP NOEU 1 POIN 1", "      -  Mot clef  POIN incorrect dans ce contexte"},
      {"MORP BRAN CONT C NUME 1", "      -  Mot clef  NUME incorrect dans ce contexte"},
      {"MORP BRAN CONT C POIN 1 FIN_BRAN FIN_MORP MORP",
       "        - Repetition interdite du mot clef:MORP"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.morphologie);
    attendre_erreur(lancer_donnees(donnees_morphologie(c.morphologie)), {c.message});
  }
}

TEST_F(vok_morphologie, a_wrong_end_word_stops_the_run) {
  struct cas {
    std::string morphologie, ligne;
  };
  const std::vector<cas> cas_ = {
      {"MORP " + noeud_123 + "FIN_NOEU",
       "      - FIN_NOEU Incorrect dans ce contexte - Attendu : FIN_MORP"},
      {"MORP NOEU 1 CONT C POIN 1 FIN_MORP",
       "      - FIN_MORP Incorrect dans ce contexte - Attendu : FIN_NOEU"},
      {"MORP BRAN CONT C POIN 1 FIN_NOEU",
       "      - FIN_NOEU Incorrect dans ce contexte - Attendu : FIN_BRAN"},
  };
  for (const cas& c : cas_) {
    SCOPED_TRACE(c.morphologie);
    const resultat_vok r = lancer_donnees(donnees_morphologie(c.morphologie));
    EXPECT_EQ(r.statut, 1);
    const std::vector<std::string> attendu = {" Erreur de commande : ", c.ligne,
                                              " ARRET PREMATURE DE VOK"};
    EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
    EXPECT_EQ(dernieres_lignes(r.lignes(), attendu.size()), attendu);
  }
}

}  // namespace
