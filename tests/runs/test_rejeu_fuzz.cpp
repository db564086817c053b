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

// The in-process run that the fuzz targets make, shared with them.
#include "../../fuzz/execution_fuzz.h"
#include "app/vok_principal.h"
#include "container/zal_utilit.h"
#include "driver/vok_options.h"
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
    for (const auto& entree : fs::directory_iterator(dossier_source() / dossier))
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
        executer_vok_en_memoire(donnees, ici, "calc.vok", sortie, dossier_programme_vok());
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
    const int statut =
        executer_en_memoire(lire_fichier(fichier), std::string("r") += std::to_string(rang), console);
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
    // A bound on hangs, not on speed (bench/ watches speed): far above any seed's cost under
    // the sanitizers, so that a loaded machine cannot fail it, and still catching an endless
    // loop. The fuzzers keep their own 5 s an input.
    EXPECT_LT(secondes, 60.0);
    // No note or drawing beyond 10 MB: one that grows without bound. The kernel's trace is
    // left out: it grows with the work asked (a diagram's trace alone is several MB).
    const fs::path ici = dossier / (std::string("r") += std::to_string(rang));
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
    const std::string donnees = lire_fichier(dossier_source() / noms[i]);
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

// A beam designed, then verified with its interaction diagrams. The names, point numbers
// and titles are those of every beam; the numbers given (MPa, m, MN and MN.m) change the
// text of nearly every bullet, cell and drawing of the notes.
struct poutre_nommee {
  const char* fck;      ///< the concrete's strength, MPa
  const char* fyk;      ///< the steel's yield strength, MPa
  const char *y, *z;    ///< the half width and half height of the outline, m
  const char *ya, *za;  ///< the bars' |y| and |z|, m
  const char* repere;   ///< the frame of the efforts
  const char *g, *q;    ///< the permanent and variable efforts
};

std::string donnees_poutre(const poutre_nommee& p) {
  const std::string y = p.y, z = p.z, ya = p.ya, za = p.za;
  const std::string etat = std::string("    EFFO G TITR 'Poids' ") + p.g + " FIN_EFFO\n" +
                           "    EFFO Q TITR 'Trafic' " + p.q + " FIN_EFFO\n  FIN_ETAT\n";
  return std::string("VOK\nTITR 'Poutre'\n") + "MATE BETON BETON1 TITR 'Beton' FCK " + p.fck +
         " PREC NON FIN_MATE\n" + "MATE ACIER ACIER1 TITR 'Acier' FYK " + p.fyk +
         " TYPE T_B CONF OUI FIN_MATE\n" +
         "SECT POUTRE TITR 'Poutre'\n CONT BETON TITR 'Contour' MATE BETON1\n" + "  POIN NUME 1 Y -" +
         y + " Z -" + z + " NUME 2 Y " + y + " Z -" + z + " NUME 3 Y " + y + " Z " + z + " NUME 4 Y -" +
         y + " Z " + z + " FIN_POIN\n" + "  FERR INF TITR 'Aciers' MATE ACIER1 DIAM 16. DIME OUI\n" +
         "   POIN NUME 11 Y -" + ya + " Z -" + za + " NUME 12 Y 0. Z -" + za + " NUME 13 Y " + ya +
         " Z -" + za + " FIN_POIN\n  FIN_FERR\n" +
         "  FERR SUP TITR 'Montage' MATE ACIER1 DIAM 12. DIME NON\n" + "   POIN NUME 21 Y -" + ya +
         " Z " + za + " NUME 22 Y " + ya + " Z " + za + " FIN_POIN\n" +
         "  FIN_FERR\n FIN_CONT\nFIN_SECT\n" + "SOLL CHARGES SECT POUTRE TITR 'Charges' REPE " +
         p.repere + "\n" + "  ETAT ELS CARA SITU EXPL SERV A_PO\n" + etat +
         "  ETAT ELU DURA SITU EXPL SERV A_PO\n" + etat + "FIN_SOLL\n" +
         "DIME POUTRE SOLL CHARGES FIN_DIME\n" +
         "JUST POUTRE PIVO JUST INTE FIXE MZ 0. SOLL CHARGES FIN_JUST\nFIN_CALC\n";
}

// The first line where two texts differ (from 1), for a message that shows where.
std::size_t premiere_ligne_differente(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t k = 0;
  while (k < n && a[k] == b[k]) ++k;
  return 1 + static_cast<std::size_t>(std::count(a.begin(), a.begin() + static_cast<long>(k), '\n'));
}

TEST_F(rejeu_fuzz, verifications_with_the_same_names_in_one_process_give_the_notes_of_fresh_processes) {
  // Two beams named, numbered and titled alike but for their sizes, frames, materials and
  // efforts: a text kept from the first verification under a key that misses one of those
  // would show in the second.
  const poutre_nommee poutres[] = {
      {"30.", "500.", "0.15", "0.25", "0.09", "0.19", "Y 0.01 Z 0.02 ANGL 0.", "N 0.10 MY 0.030",
       "MY 0.020"},
      {"40.", "450.", "0.20", "0.30", "0.14", "0.24", "Y -0.02 Z 0.05 ANGL 10.",
       "N 0.30 MY 0.080 MZ 0.01", "MY 0.050"},
  };
  std::vector<std::vector<std::pair<std::string, std::string>>> frais;
  std::vector<std::string> consoles;
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string nom = "frais" + std::to_string(i);
    fs::create_directories(dossier / nom);
    std::ofstream(dossier / nom / "calc.vok", std::ios::binary) << donnees_poutre(poutres[i]);
    const resultat_vok r = lancer({nom + "/calc.vok"});
    ASSERT_EQ(r.statut, 0) << r.sortie;
    consoles.push_back(r.sortie);
    frais.push_back(sorties(dossier / nom));
  }
  ASSERT_NE(frais[0], frais[1]);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("beam " + std::to_string(i));
    const std::string nom = "memoire" + std::to_string(i);
    std::string console;
    EXPECT_EQ(executer_en_memoire(donnees_poutre(poutres[i]), nom, console), 0);
    EXPECT_EQ(console, consoles[i]);
    const auto obtenu = sorties(dossier / nom);
    ASSERT_EQ(obtenu.size(), frais[i].size());
    for (std::size_t k = 0; k < obtenu.size(); ++k) {
      EXPECT_EQ(obtenu[k].first, frais[i][k].first);
      EXPECT_TRUE(obtenu[k].second == frais[i][k].second)
          << obtenu[k].first << " differs from line "
          << premiere_ligne_differente(obtenu[k].second, frais[i][k].second);
    }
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

  const std::string donnees = lire_fichier(dossier_source() / "fuzz/corpus/fonctions.vok");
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
