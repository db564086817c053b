// Cost of starting the program: the vok executable started as a user starts it, on a data
// file that holds only "VOK" and "FIN_CALC" (every output file and the drawing folder
// made, the notes begun and finished), against `vok -v` (the version printed, nothing
// else); and on a data file cut before its end word, which the run stops through its fatal
// stop (status 1), against the same. Both are started in every iteration; the counter
// "rapport" is the ratio of the CPU times (user and system) of the two processes, which the
// machine's load leaves alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "run_bench.h"

extern char** environ;

namespace {

double secondes(const timeval& t) {
  return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
}

// Starts vok in `dossier` with `arguments`, its standard output dropped, and returns the
// CPU time of the process; -1 when it could not be started or did not end with `statut`.
double lancer_vok(const std::filesystem::path& dossier, std::vector<std::string> arguments,
                  int statut = 0) {
  arguments.insert(arguments.begin(), VOK_EXE);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int echec = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (echec != 0) return -1;
  int etat = 0;
  rusage usage{};
  wait4(pid, &etat, 0, &usage);
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != statut) return -1;
  return secondes(usage.ru_utime) + secondes(usage.ru_stime);
}

// The run of `donnees`, ending with `statut`, against `vok -v`; `nom` names its counter.
void mesurer_contre_version(benchmark::State& state, const char* donnees, int statut, const char* nom) {
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / "vok_bench_demarrage";
  std::filesystem::create_directories(dossier);
  std::ofstream(dossier / "calc.vok") << donnees;
  double t_version = 0, t_calc = 0;
  bool echec = false;
  for (auto _ : state) {
    const double version = lancer_vok(dossier, {"-v"});
    const double calc = lancer_vok(dossier, {"calc.vok"}, statut);
    echec = echec || version < 0 || calc < 0;
    t_version += version;
    t_calc += calc;
  }
  std::error_code ec;
  std::filesystem::remove_all(dossier, ec);
  if (echec) state.SkipWithError("vok could not be run");
  compter_rapport(state, nom, t_calc, "version_ms", t_version);
}

void bench_demarrage(benchmark::State& state) {
  mesurer_contre_version(state, "VOK\nFIN_CALC\n", 0, "vide_ms");
}

// The data file ends before "FIN_CALC": the reading stops, through the exception of the
// fatal stop, and the notes are finished after it.
void bench_demarrage_arret(benchmark::State& state) {
  mesurer_contre_version(state, "VOK\nTITR 'Coupe'\n", 1, "coupe_ms");
}

}  // namespace

BENCHMARK(bench_demarrage)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(bench_demarrage_arret)->Unit(benchmark::kMillisecond)->Iterations(300);
