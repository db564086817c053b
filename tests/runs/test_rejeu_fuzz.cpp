// Whole runs made in-process, as the fuzz targets make them: every seed and every input
// the fuzzers ever found at fault runs through to a clean end, and a process that runs
// several data files gives each the outputs of a fresh vok process.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/vok_principal.h"
#include "container/zal_utilit.h"
#include "driver/vok_options.h"
#include "execution_fuzz.h"
#include "kernel/zn8_noyau.h"
#include "reader/and_global.h"
#include "report/utl_04_dessin.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

namespace fs = std::filesystem;

// The files of the given folders of the source tree, sorted.
std::vector<fs::path> fichiers_de(std::initializer_list<const char*> dossiers) {
  std::vector<fs::path> fichiers;
  for (const char* dossier : dossiers)
    for (const auto& entree : fs::directory_iterator(fs::path(VOK_SOURCE_DIR) / dossier))
      if (entree.is_regular_file() && entree.path().filename().string().front() != '.')
        fichiers.push_back(entree.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

// Everything a run leaves in `dossier` (its data file left out) with the content of each
// file, the drawing folder's files included, in name order.
std::vector<std::pair<std::string, std::string>> sorties(const fs::path& dossier) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& entree : fs::recursive_directory_iterator(dossier)) {
    const std::string nom = fs::relative(entree.path(), dossier).string();
    if (nom == "calc.vok") continue;
    r.emplace_back(nom, entree.is_regular_file() ? lire_fichier(entree.path()) : "<folder>");
  }
  std::sort(r.begin(), r.end());
  return r;
}

class rejeu_fuzz : public execution_vok {
 protected:
  // Runs `donnees` in-process as calc.vok in a fresh folder `nom` of the run folder.
  int executer_en_memoire(const std::string& donnees, const std::string& nom, std::string& console) {
    const fs::path ici = dossier / nom;
    fs::create_directories(ici);
    std::ostringstream sortie;
    const int statut =
        executer_vok_en_memoire(donnees, ici, "calc.vok", sortie, fs::path(VOK_EXE).parent_path());
    console = sortie.str();
    return statut;
  }
};

// The seeds and regressions are replayed in shards, each its own test, so that the test
// runner spreads them over the cores: shard k replays the files of rank k modulo the count.
constexpr int nombre_morceaux = 8;

class rejeu_fuzz_morceau : public rejeu_fuzz, public ::testing::WithParamInterface<int> {};

TEST_P(rejeu_fuzz_morceau, every_seed_and_every_regression_runs_to_an_end_with_status_0_or_1) {
  const std::vector<fs::path> fichiers = fichiers_de({"fuzz/corpus", "fuzz/regressions", "examples"});
  ASSERT_GE(fichiers.size(), 10u);
  for (std::size_t rang = static_cast<std::size_t>(GetParam()); rang < fichiers.size();
       rang += nombre_morceaux) {
    const fs::path& fichier = fichiers[rang];
    SCOPED_TRACE(fichier.string());
    std::string console;
    // The processor time of this process, not the wall clock: the tests run side by side,
    // and a loaded machine must not pass for a hang.
    const std::clock_t debut = std::clock();
    const int statut = executer_en_memoire(lire_fichier(fichier), "r" + std::to_string(rang), console);
    const double secondes = static_cast<double>(std::clock() - debut) / CLOCKS_PER_SEC;
    EXPECT_TRUE(statut == 0 || statut == 1) << statut;
    // The end line of a run, the stop line of a fatal stop, or the kernel's lines for a law
    // it refuses.
    EXPECT_TRUE(console.find(" FIN DE L EXECUTION") != std::string::npos ||
                console.find("ARRET") != std::string::npos ||
                console.find(" Erreur : ERR_") != std::string::npos)
        << console;
    // A data file ends in a command error at worst: never in a broken invariant of the
    // program nor in a kernel error that no command handles (but the kernel's own lines for
    // a material law it refuses).
    EXPECT_EQ(console.find("PREVENIR LE GESTIONNAIRE"), std::string::npos) << console;
    const std::string procedure = " Erreur dans Procedure :";
    for (std::size_t p = console.find(procedure); p != std::string::npos;
         p = console.find(procedure, p + 1))
      EXPECT_EQ(console.compare(p + procedure.size(), 8, "GBD_LOI_"), 0) << console;
    EXPECT_LT(secondes, 5.0);  // the fuzzers count an input of more than 5 s as a hang
    // No note or drawing beyond 10 MB: one that grows without bound. The kernel's trace is
    // left out: it grows with the work asked (a diagram's trace alone is several MB).
    const fs::path ici = dossier / ("r" + std::to_string(rang));
    for (const auto& entree : fs::recursive_directory_iterator(ici)) {
      if (entree.is_regular_file() && entree.path().extension() != ".tra") {
        EXPECT_LE(entree.file_size(), 10u << 20) << entree.path();
      }
    }
    fs::remove_all(ici);
  }
}

INSTANTIATE_TEST_SUITE_P(morceaux, rejeu_fuzz_morceau, ::testing::Range(0, nombre_morceaux));

TEST_F(rejeu_fuzz, several_runs_in_one_process_give_the_outputs_of_a_fresh_process) {
  // Five different data files, then the first again: each touches other states (the
  // materials, options, titles and their numbering, variables, the reader after an error,
  // an early stop). A material list left over would make the last run's names defined twice.
  const std::vector<std::string> noms = {"examples/beton.vok",
                                         "fuzz/corpus/fonctions.vok",
                                         "fuzz/corpus/titres.vok",
                                         "fuzz/corpus/division_par_zero.vok",
                                         "fuzz/corpus/mauvais_mot_de_fin.vok",
                                         "examples/beton.vok"};
  for (std::size_t i = 0; i < noms.size(); ++i) {
    SCOPED_TRACE(noms[i]);
    const std::string donnees = lire_fichier(fs::path(VOK_SOURCE_DIR) / noms[i]);
    std::string console;
    const int statut = executer_en_memoire(donnees, "memoire" + std::to_string(i), console);

    const fs::path frais = dossier / ("frais" + std::to_string(i));
    fs::create_directories(frais);
    std::ofstream(frais / "calc.vok", std::ios::binary) << donnees;
    const resultat_vok r = lancer({"frais" + std::to_string(i) + "/calc.vok"});

    EXPECT_EQ(statut, r.statut);
    EXPECT_EQ(console, r.sortie);
    const auto attendu = sorties(frais);
    EXPECT_GE(attendu.size(), 5u);  // the error file, both notes, the trace, the drawing folder
    EXPECT_EQ(sorties(dossier / ("memoire" + std::to_string(i))), attendu);
  }
}

TEST_F(rejeu_fuzz, a_run_after_states_left_dirty_gives_the_outputs_of_a_fresh_process) {
  // What a run could leave behind in each subsystem, most of it out of reach of the data
  // language today: the reset before the next run must undo it all.
  vok_options().vok_edition_html = false;
  vok_options().vok_option_retour_etat_0 = true;
  zal_utilit_etat().zal_glo_stopper_si_erreur_numerique = false;
  zn8_par().zn8_par_max_iter = 1;
  zn8_noyau().glob_lst_sections[987654];
  utl_04_etat().glb_taille_fenetre = {1, 1};
  and_global().lex_lg_fixee_ligne_fichier_donnees = 3;
  and_global().and_nb_variables = 5;

  const std::string donnees = lire_fichier(fs::path(VOK_SOURCE_DIR) / "fuzz/corpus/fonctions.vok");
  std::string console;
  const int statut = executer_en_memoire(donnees, "memoire", console);
  EXPECT_TRUE(vok_options().vok_option_retour_etat_0 == false);
  EXPECT_TRUE(zal_utilit_etat().zal_glo_stopper_si_erreur_numerique);
  EXPECT_NE(zn8_par().zn8_par_max_iter, 1);
  EXPECT_EQ(zn8_noyau().glob_lst_sections.count(987654), 0u);
  EXPECT_EQ(utl_04_etat().glb_taille_fenetre, (std::array<int, 2>{300, 300}));

  fs::create_directories(dossier / "frais");
  std::ofstream(dossier / "frais/calc.vok", std::ios::binary) << donnees;
  const resultat_vok r = lancer({"frais/calc.vok"});
  EXPECT_EQ(statut, r.statut);
  EXPECT_EQ(console, r.sortie);
  EXPECT_EQ(sorties(dossier / "memoire"), sorties(dossier / "frais"));
}

}  // namespace
