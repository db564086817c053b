// The user's documents against the program: the README's quick-start data file runs and
// verifies its beam, the examples the documents name exist, every example has its line in
// examples/README.md, and the README's links into the reference reach their places.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/execution_vok.h"

namespace {

namespace fs = std::filesystem;

const fs::path source = VOK_SOURCE_DIR;

std::string document(const fs::path& nom) { return lire_fichier(source / nom); }

// The lines between the code fences that follow `debut` in `texte`, up to `fin`; empty
// when the markers or the fences are missing.
std::string bloc_de_code(const std::string& texte, const std::string& debut, const std::string& fin) {
  const std::size_t d = texte.find(debut);
  const std::size_t f = texte.find(fin);
  if (d == std::string::npos || f == std::string::npos || f < d) return {};
  const std::vector<std::string> lignes = decouper_lignes(texte.substr(d, f - d));
  std::string code;
  bool dedans = false;
  for (const std::string& ligne : lignes) {
    if (ligne.starts_with("```")) {
      if (dedans) return code;
      dedans = true;
    } else if (dedans) {
      code += ligne + "\n";
    }
  }
  return {};
}

// Every match of the first group of `motif` in `texte`.
std::set<std::string> correspondances(const std::string& texte, const std::string& motif) {
  std::set<std::string> resultat;
  const std::regex expression(motif);
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), expression);
       it != std::sregex_iterator(); ++it)
    resultat.insert((*it)[1].str());
  return resultat;
}

using documentation = execution_vok;

TEST_F(documentation, the_quick_start_of_the_readme_runs_and_verifies_its_beam) {
  const std::string donnees =
      bloc_de_code(document("README.md"), "<!-- quick-start:begin -->", "<!-- quick-start:end -->");
  ASSERT_TRUE(donnees.starts_with("VOK\n")) << "no quick-start data file between the markers";
  const resultat_vok r = lancer_donnees(donnees, "poutre.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("poutre.err").back(), " Execution de Vok terminee");
  // A quick start shows a passing verification: every combination in equilibrium within
  // the strain limits, and the pivot C respected wherever it is checked.
  int equilibres = 0;
  for (const std::string& ligne : r.lignes()) {
    if (!ligne.starts_with(" ==> ")) continue;
    EXPECT_TRUE(ligne.starts_with(" ==> Equilibre sous :") || ligne.ends_with(" : justifie")) << ligne;
    equilibres += ligne.starts_with(" ==> Equilibre sous :");
  }
  EXPECT_GT(equilibres, 0) << r.sortie;
}

TEST_F(documentation, the_examples_the_documents_name_exist) {
  for (const char* nom : {"README.md", "docs/reference.md", "examples/README.md"}) {
    SCOPED_TRACE(nom);
    for (const std::string& exemple : correspondances(document(nom), R"(([a-z_]+\.vok))")) {
      if (exemple == "name.vok") continue;  // the user's own data file
      EXPECT_TRUE(fs::exists(source / "examples" / exemple)) << exemple;
    }
  }
}

TEST_F(documentation, the_examples_readme_has_a_line_for_every_example) {
  const std::string liste = document("examples/README.md");
  int nombre = 0;
  for (const auto& entree : fs::directory_iterator(source / "examples")) {
    if (entree.path().extension() != ".vok") continue;
    ++nombre;
    const std::string ligne = "| `" + entree.path().filename().string() + "` |";
    EXPECT_NE(liste.find(ligne), std::string::npos) << "examples/README.md lacks " << ligne;
  }
  EXPECT_GT(nombre, 0);
}

TEST_F(documentation, the_readme_stays_short_and_its_links_into_the_reference_reach_their_places) {
  const std::string readme = document("README.md");
  EXPECT_LT(readme.size(), 8192u) << "README.md: move details to docs/reference.md";
  const std::string reference = document("docs/reference.md");
  const std::set<std::string> ancres = correspondances(readme, R"(docs/reference\.md#([a-z_]+))");
  EXPECT_FALSE(ancres.empty());
  for (const std::string& ancre : ancres)
    EXPECT_NE(reference.find("<a id=\"" + ancre + "\"></a>"), std::string::npos) << ancre;
  for (const char* lien : {"docs/note_justification.png", "DEVELOPERS.md", "ARCHITECTURE.md",
                           "examples/README.md", "docs/reference.md"}) {
    EXPECT_NE(readme.find(lien), std::string::npos) << lien;
    EXPECT_TRUE(fs::exists(source / lien)) << lien;
  }
}

}  // namespace
