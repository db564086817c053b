// Whole runs on hostile or broken data files: each ends with a clear message and a
// non-zero status, and leaves the data file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runs/execution_vok.h"

namespace {

namespace fs = std::filesystem;

const std::string donnees_minimales = "VOK\nFIN_CALC\n";

// Output files that are the data file under another name: the run is refused before
// anything is written, the data file keeps its bytes and no drawing folder is made.
TEST_F(execution_vok, an_output_that_is_the_data_file_through_a_link_is_refused) {
  enum class lien { symbolique, physique };
  struct cas {
    const char* sortie;
    lien sorte;
  };
  for (const cas& c : {cas{"calc.err", lien::symbolique}, cas{"calc.txt", lien::physique},
                       cas{"calc.html", lien::symbolique}, cas{"calc.tra", lien::physique}}) {
    SCOPED_TRACE(c.sortie);
    fs::remove_all(dossier);
    fs::create_directory(dossier);
    ecrire("calc.vok", donnees_minimales);
    if (c.sorte == lien::symbolique)
      fs::create_symlink("calc.vok", dossier / c.sortie);
    else
      fs::create_hard_link(dossier / "calc.vok", dossier / c.sortie);

    const resultat_vok r = lancer({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "  ERREUR : le fichier de sortie " + std::string(c.sortie) +
                            " est le fichier de donn\xE9" "es calc.vok (par un lien) : rien n'est \xE9" "crit\n");
    EXPECT_EQ(lire("calc.vok"), donnees_minimales);
    std::vector<std::string> fichiers = {"calc.vok", c.sortie};
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_EQ(contenu_dossier(), fichiers);
  }
}

TEST_F(execution_vok, an_output_that_is_a_link_to_another_file_is_written_through_it) {
  ecrire("calc.vok", donnees_minimales);
  ecrire("ailleurs/note.txt", "ancienne note\n");
  fs::create_symlink("ailleurs/note.txt", dossier / "calc.txt");
  const resultat_vok r = lancer({"calc.vok"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_TRUE(fs::is_symlink(dossier / "calc.txt"));
  EXPECT_NE(lire("ailleurs/note.txt").find("1. VOK - Note de calcul"), std::string::npos);
  EXPECT_EQ(lire("calc.vok"), donnees_minimales);
}

}  // namespace
