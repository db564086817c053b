#pragma once
// Whole runs of the program, in-process, for the benchmarks of a whole command.
#include <benchmark/benchmark.h>

#include <time.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "app/vok_principal.h"
#include "driver/vok_options.h"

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

// The data file `nom`.vok of the bench/donnees/ folder of the source tree.
inline std::string donnees_bench(const std::string& nom) {
  return lire_fichier(std::filesystem::path(VOK_SOURCE_DIR) / "bench" / "donnees" / (nom + ".vok"));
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

// CPU time of this thread in seconds. The benchmarks that give a ratio time each side by
// it, so that the ratio holds on a loaded machine.
inline double secondes_cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The counters of a ratio measured in one run: the mean times of the two sides in ms,
// under their names, and "rapport", the first over the second.
inline void compter_rapport(benchmark::State& state, const char* nom, double total,
                            const char* nom_reference, double total_reference) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters[nom] = 1e3 * total / iterations;
  state.counters[nom_reference] = 1e3 * total_reference / iterations;
  state.counters["rapport"] = total / total_reference;
}

// A stream buffer that takes every byte and keeps none: a run's standard output, dropped.
// A null buffer would not do: the run would count its writes as failed and say so.
class sortie_perdue : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The temporary folder vok_bench_<nom> holding `donnees` as the data file calc.vok, removed
// with everything the runs wrote in it.
class dossier_calcul {
 public:
  dossier_calcul(const std::string& nom, const std::string& donnees)
      : dossier_(std::filesystem::temp_directory_path() / ("vok_bench_" + nom)),
        fichier_((dossier_ / "calc.vok").string()) {
    std::filesystem::create_directories(dossier_);
    std::ofstream(fichier_) << donnees;
  }
  dossier_calcul(const dossier_calcul&) = delete;
  dossier_calcul& operator=(const dossier_calcul&) = delete;
  ~dossier_calcul() {
    vok_reinitialiser_etats();
    std::error_code ec;
    std::filesystem::remove_all(dossier_, ec);
  }

  // One whole run from a fresh state, its standard output (unit 6, std::cout) dropped,
  // the kernel trace written when `trace`; returns the exit status. The states of the
  // run (kernel, sections, load sets) stay as the run left them.
  int executer(bool trace = true) {
    std::string argument0 = "vok", argument1 = fichier_;
    char* argv[] = {argument0.data(), argument1.data(), nullptr};
    sortie_perdue perdue;
    std::streambuf* sortie = std::cout.rdbuf(&perdue);
    vok_reinitialiser_etats();
    vok_options().vok_trace_noyau = trace;
    const int statut = vok_executer(2, argv);
    std::cout.clear();
    std::cout.rdbuf(sortie);
    return statut;
  }

  // The file `nom` the runs wrote in the folder.
  std::string lire(const std::string& nom) const { return lire_fichier(dossier_ / nom); }

 private:
  std::filesystem::path dossier_;
  std::string fichier_;
};

// Runs `donnees` as the data file calc.vok of the temporary folder vok_bench_<nom>, once per
// iteration of `state`. Returns the text note (calc.txt) of the last run, read before the
// folder is removed; a run that did not end normally marks the benchmark in error.
inline std::string executer_calcul(benchmark::State& state, const std::string& nom,
                                   const std::string& donnees) {
  dossier_calcul dossier(nom, donnees);
  int statut = 0;
  for (auto _ : state) statut = dossier.executer();
  if (statut != 0) state.SkipWithError("the run did not end normally");
  return dossier.lire("calc.txt");
}

}  // namespace
