#pragma once
// One whole run of the program, in-process, per benchmark iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/vok_principal.h"

namespace {

// The bytes of the file `chemin`; empty when it cannot be read.
inline std::string lire_fichier(const std::filesystem::path& chemin) {
  std::ifstream fichier(chemin, std::ios::binary);
  std::ostringstream texte;
  texte << fichier.rdbuf();
  return texte.str();
}

// The data file `nom` of the examples/ folder of the source tree.
inline std::string exemple(const std::string& nom) {
  return lire_fichier(std::filesystem::path(VOK_SOURCE_DIR) / "examples" / nom);
}

// The data of the test beam, up to the end of its section S1: a C30 contour C1 of 0.30 x 0.50 m
// (coordinates in m) with three bars of 16 mm of B500 at its bottom.
inline std::string donnees_poutre_essai() {
  return "VOK\n"
         "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
         "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B FIN_MATE\n"
         "SECT S1 TITR 'Poutre 30 x 50'\n"
         " CONT C1 TITR 'Beton' MATE C30\n"
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
         "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
         "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n"
         "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n";
}

// Runs `donnees` as the data file calc.vok of the temporary folder vok_bench_<nom>, once per
// iteration of `state`, with the run's standard output (unit 6, std::cout) dropped. Returns
// the text note (calc.txt) of the last run, read before the folder is removed; a run that
// did not end normally marks the benchmark in error.
inline std::string executer_calcul(benchmark::State& state, const std::string& nom,
                                   const std::string& donnees) {
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("vok_bench_" + nom);
  std::filesystem::create_directories(dossier);
  const std::string fichier = (dossier / "calc.vok").string();
  std::ofstream(fichier) << donnees;
  std::string argument0 = "vok", argument1 = fichier;
  char* argv[] = {argument0.data(), argument1.data(), nullptr};
  std::streambuf* sortie = std::cout.rdbuf(nullptr);
  int statut = 0;
  for (auto _ : state) {
    vok_reinitialiser_etats();
    statut = vok_executer(2, argv);
  }
  vok_reinitialiser_etats();
  std::cout.clear();
  std::cout.rdbuf(sortie);
  std::string texte = lire_fichier(dossier / "calc.txt");
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
  if (statut != 0) state.SkipWithError("the run did not end normally");
  return texte;
}

}  // namespace
