#pragma once
// One whole run of the program, in-process, per benchmark iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "app/vok_principal.h"

namespace {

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
  std::ifstream note((dossier / "calc.txt").string());
  std::string texte((std::istreambuf_iterator<char>(note)), std::istreambuf_iterator<char>());
  note.close();
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
  if (statut != 0) state.SkipWithError("the run did not end normally");
  return texte;
}

}  // namespace
