/*
 * Runs the vok executable as a child process in a temporary folder of its own, then collects how
 * it ended and what it wrote. Every way of launching builds the argument vector, starts the
 * process with its channels redirected, waits for it and fills a `resultat_vok`. Plain runs
 * capture standard output in a file, while the runs that read it as it comes, or cut it short, use
 * a pipe and share one starter and one waiter. The remaining functions write input, read back the
 * run folder and check the expected endings of an error or of a design run.
 */
#include "support/execution_vok.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>

// POSIX leaves this declaration to the program; passing it on gives the child this process's
// environment.
extern char** environ;

std::vector<std::string> resultat_vok::lignes() const { return decouper_lignes(sortie); }

void execution_vok::SetUp() {
  // mkdtemp replaces the X's in place, so the string must be modifiable, and it holds the real
  // folder name afterwards.
  std::string modele = (std::filesystem::temp_directory_path() / "vok_run_XXXXXX").string();
  ASSERT_NE(mkdtemp(modele.data()), nullptr);
  racine_ = modele;
  // The run folder lies one level below the temporary one, so the captured stdout and stderr never
  // show up among the files that a test lists.
  dossier = racine_ / "run";
  std::filesystem::create_directory(dossier);
}

void execution_vok::TearDown() {
  std::error_code ignoree;
  // The overload with an error code keeps a failed removal from throwing out of the teardown.
  std::filesystem::remove_all(racine_, ignoree);
}

void execution_vok::ecrire(const std::filesystem::path& nom, std::string_view contenu) const {
  const std::filesystem::path chemin = dossier / nom;
  std::filesystem::create_directories(chemin.parent_path());
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before a program is started on it; binary mode keeps them as given.
  std::ofstream(chemin, std::ios::binary) << contenu;
}

namespace {

// With VOK_ECHANTILLONS naming a folder, every data file a test runs is copied there under
// the FNV-1a hash of its bytes: the seeds of the fuzzers (scripts/corpus.sh).
void loc_copier_echantillon(const std::filesystem::path& fichier) {
  const char* dossier = std::getenv("VOK_ECHANTILLONS");
  // Arguments that are not files, such as options, are dropped here, and an empty variable counts
  // as unset.
  if (dossier == nullptr || *dossier == '\0' || !std::filesystem::is_regular_file(fichier)) return;
  const std::string contenu = lire_fichier(fichier);
  std::uint64_t h = 14695981039346656037ull;
  // The bytes are taken as unsigned so that those above 127 are not sign-extended into the hash.
  // Equal contents get the same name, so a sample run by several tests is kept once.
  for (const unsigned char c : contenu) h = (h ^ c) * 1099511628211ull;
  char nom[32];
  std::snprintf(nom, sizeof nom, "%016llx.vok", static_cast<unsigned long long>(h));
  std::ofstream(std::filesystem::path(dossier) / nom, std::ios::binary) << contenu;
}

// The argument vector of a run of vok: the executable, then `arguments`; `argv` points into
// `mots`, so the record is neither copied nor moved.
struct loc_ligne_commande {
  std::vector<std::string> mots;
  std::vector<char*> argv;
  explicit loc_ligne_commande(const std::vector<std::string>& arguments)
      : mots{programme_vok().string()} {
    mots.insert(mots.end(), arguments.begin(), arguments.end());
    // Pointers are taken only once `mots` has its final size: growing it later could move the
    // strings and leave `argv` dangling.
    for (std::string& mot : mots) argv.push_back(mot.data());
    // The exec family finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
  }
  loc_ligne_commande(const loc_ligne_commande&) = delete;
  loc_ligne_commande& operator=(const loc_ligne_commande&) = delete;
};

}  // namespace

resultat_vok execution_vok::lancer(const std::vector<std::string>& arguments) const {
  resultat_vok resultat = lancer_sans_controle(arguments);
  // The program writes nothing on standard error when it could write every file: anything
  // there is a sanitizer report.
  EXPECT_EQ(resultat.erreur_standard, "");
  return resultat;
}

resultat_vok execution_vok::lancer_sans_controle(const std::vector<std::string>& arguments,
                                                 std::uint64_t taille_max,
                                                 const char* sortie_standard) const {
  // Copied before the start, so the sample is the input as the test wrote it, whatever the run
  // does to the file.
  for (const std::string& argument : arguments) loc_copier_echantillon(dossier / argument);
  const std::filesystem::path sortie = racine_ / "stdout";
  const std::filesystem::path erreur = racine_ / "stderr";
  loc_ligne_commande ligne(arguments);
  const std::vector<char*>& argv = ligne.argv;

  resultat_vok resultat;
  pid_t pid = -1;
  // Spawn file actions cannot set a resource limit, so a run with a size limit takes the fork path
  // below.
  if (taille_max == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
    int tube[2] = {-1, -1};
    const bool sans_lecteur = sortie_standard != nullptr && std::string_view(sortie_standard) == "|";
    if (sortie_standard == nullptr) {
      posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (*sortie_standard == '\0') {
      posix_spawn_file_actions_addclose(&actions, 1);
    } else if (sans_lecteur) {
      // The read end is closed before the program starts: every write of it fails.
      if (pipe(tube) != 0) {
        ADD_FAILURE() << "no pipe";
        posix_spawn_file_actions_destroy(&actions);
        return resultat;
      }
      close(tube[0]);
      posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
      posix_spawn_file_actions_addclose(&actions, tube[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, sortie_standard, O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number and leaves `pid` unspecified on failure; -1 brings both
    // paths to the same test below.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (sans_lecteur) close(tube[1]);
  } else {
    // A limit of the child alone: set between fork and exec, with calls that are safe there.
    const rlimit limite{static_cast<rlim_t>(taille_max), static_cast<rlim_t>(taille_max)};
    pid = fork();
    if (pid == 0) {
      const int fd_sortie = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int fd_erreur = open(erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The limit comes last, once the channels are in place. It also bears on the captured stdout
      // and stderr, which are regular files.
      if (fd_sortie < 0 || fd_erreur < 0 || dup2(fd_sortie, 1) < 0 || dup2(fd_erreur, 2) < 0 ||
          chdir(dossier.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limite) != 0)
        _exit(127);
      execve(argv[0], argv.data(), environ);
      // Reached only when execve fails. _exit skips the exit handlers and the stdio buffers copied
      // from the test process; the caller sees an ordinary exit with status 127.
      _exit(127);
    }
  }
  if (pid < 0) {
    ADD_FAILURE() << "vok could not be started: " << programme_vok().string();
    return resultat;
  }
  int etat = 0;
  waitpid(pid, &etat, 0);
  // An exit with status 1 gives statut 1 and signal 0; a death by SIGKILL (9) gives statut 137 and
  // signal 9.
  resultat.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  resultat.signal = WIFSIGNALED(etat) ? WTERMSIG(etat) : 0;
  std::ifstream lecture_sortie(sortie, std::ios::binary), lecture_erreur(erreur, std::ios::binary);
  // With a replaced standard output this run did not write the capture file, which may still hold
  // the output of an earlier run of the same test.
  if (sortie_standard == nullptr)
    resultat.sortie.assign(std::istreambuf_iterator<char>(lecture_sortie), {});
  resultat.erreur_standard.assign(std::istreambuf_iterator<char>(lecture_erreur), {});
  return resultat;
}

namespace {

// Starts the program of `argv` in `dossier`, its standard output on a pipe whose read end is
// returned in `lecture` and its standard error in the file `erreur`, the signals `defaut` at
// their default action and none blocked, as a shell starts it, whatever this process does.
// Returns the process; -1, a test failure reported, when it could not be started.
pid_t loc_lancer_sur_tube(const std::filesystem::path& dossier, const std::filesystem::path& erreur,
                          const std::vector<char*>& argv, std::initializer_list<int> defaut,
                          int& lecture) {
  int tube[2];
  if (pipe(tube) != 0) {
    ADD_FAILURE() << "no pipe";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
  posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
  // A read end left open in the child would count as a reader, and the child would then never see
  // the pipe broken when this process closes its own.
  posix_spawn_file_actions_addclose(&actions, tube[0]);
  posix_spawn_file_actions_addclose(&actions, tube[1]);
  posix_spawn_file_actions_addopen(&actions, 2, erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributs;
  posix_spawnattr_init(&attributs);
  sigset_t signaux, aucun;
  sigemptyset(&signaux);
  for (int s : defaut) sigaddset(&signaux, s);
  sigemptyset(&aucun);
  // Ignored signals and the blocked mask survive exec, so both are reset explicitly; the
  // attributes take effect only through the flags set below.
  posix_spawnattr_setsigdefault(&attributs, &signaux);
  posix_spawnattr_setsigmask(&attributs, &aucun);
  posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributs, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributs);
  posix_spawn_file_actions_destroy(&actions);
  close(tube[1]);  // the child holds the only write end: its end is the pipe's end
  if (pid < 0) {
    close(tube[0]);
    ADD_FAILURE() << "vok could not be started: " << programme_vok().string();
    return -1;
  }
  // Set only on success: the caller then owns the read end and must close it, and must wait for
  // the process.
  lecture = tube[0];
  return pid;
}

// Waits for the process `pid` and fills the status of `resultat` (128 + the signal when it
// was killed) and its standard error from the file `erreur`.
void loc_attendre(pid_t pid, const std::filesystem::path& erreur, resultat_vok& resultat) {
  // The pipe must be drained or closed before this wait, otherwise a child blocked on a full pipe
  // would never end.
  int etat = 0;
  waitpid(pid, &etat, 0);
  resultat.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
  resultat.signal = WIFSIGNALED(etat) ? WTERMSIG(etat) : 0;
  std::ifstream lecture_erreur(erreur, std::ios::binary);
  resultat.erreur_standard.assign(std::istreambuf_iterator<char>(lecture_erreur), {});
}

}  // namespace

resultat_vok execution_vok::lancer_dans_tube(const std::vector<std::string>& arguments,
                                             std::size_t octets_lus) const {
  const std::filesystem::path erreur = racine_ / "stderr";
  loc_ligne_commande ligne(arguments);
  resultat_vok resultat;
  int lecture = -1;
  const pid_t pid = loc_lancer_sur_tube(dossier, erreur, ligne.argv, {SIGPIPE}, lecture);
  if (pid < 0) return resultat;
  char morceau[4096];
  while (resultat.sortie.size() < octets_lus) {
    // Never asks for more than what is left: for 5000 bytes, a first read of at most 4096, then,
    // if it was full, one of at most 904.
    const std::size_t voulu = std::min(sizeof morceau, octets_lus - resultat.sortie.size());
    const ssize_t n = read(lecture, morceau, voulu);
    if (n <= 0) break;
    resultat.sortie.append(morceau, static_cast<std::size_t>(n));
  }
  // Closed before the wait, so a program that is still writing meets a broken pipe instead of
  // blocking.
  close(lecture);
  loc_attendre(pid, erreur, resultat);
  return resultat;
}

resultat_vok execution_vok::lancer_et_signaler(
    const std::vector<std::string>& arguments, int signal,
    const std::function<bool(const std::vector<std::string>&)>& moment, bool& signal_envoye) const {
  const std::filesystem::path erreur = racine_ / "stderr";
  loc_ligne_commande ligne(arguments);
  signal_envoye = false;
  resultat_vok resultat;
  int lecture = -1;
  const pid_t pid = loc_lancer_sur_tube(dossier, erreur, ligne.argv, {SIGINT, SIGTERM, SIGHUP}, lecture);
  if (pid < 0) return resultat;
  // Sends the signal at most once. `moment` gets the whole output read so far, whose last line may
  // still be incomplete. The process has not been waited for yet, so its pid cannot have passed to
  // another one.
  const auto signaler_si_temps = [&] {
    if (signal_envoye || (moment && !moment(decouper_lignes(resultat.sortie)))) return;
    kill(pid, signal);
    signal_envoye = true;
  };
  // Asked once before the first read, which may block: an empty `moment`, or one that accepts no
  // output, signals at once.
  signaler_si_temps();
  char morceau[4096];
  for (ssize_t n; (n = read(lecture, morceau, sizeof morceau)) > 0;) {
    resultat.sortie.append(morceau, static_cast<std::size_t>(n));
    signaler_si_temps();
  }
  close(lecture);
  loc_attendre(pid, erreur, resultat);
  return resultat;
}

resultat_vok execution_vok::lancer_donnees(std::string_view donnees, const std::string& nom) const {
  ecrire(nom, donnees);
  return lancer({nom});
}

std::string execution_vok::lire(const std::filesystem::path& nom) const {
  return lire_fichier(dossier / nom);
}

std::vector<std::string> execution_vok::lignes(const std::filesystem::path& nom) const {
  return decouper_lignes(lire(nom));
}

bool execution_vok::existe(const std::filesystem::path& nom) const {
  return std::filesystem::exists(dossier / nom);
}

std::vector<std::string> execution_vok::contenu_dossier(
    const std::filesystem::path& sous_dossier) const {
  std::vector<std::string> noms;
  // Only the direct entries are listed, in an order the library leaves unspecified, hence the
  // sort.
  for (const auto& entree : std::filesystem::directory_iterator(dossier / sous_dossier))
    noms.push_back(entree.path().filename().string());
  std::sort(noms.begin(), noms.end());
  return noms;
}

void execution_vok::attendre_erreur(const resultat_vok& r,
                                    const std::vector<std::string>& messages) const {
  EXPECT_EQ(r.statut, 1);
  // With two messages, the last three lines of calc.err are compared, then the last four of
  // standard output.
  std::vector<std::string> attendu = {" Erreur de commande : "};
  attendu.insert(attendu.end(), messages.begin(), messages.end());
  EXPECT_EQ(dernieres_lignes(lignes("calc.err"), attendu.size()), attendu);
  // Added only after the first comparison, since the end line is expected on standard output
  // alone.
  attendu.push_back(" FIN DE L EXECUTION");
  EXPECT_EQ(dernieres_lignes(r.lignes(), attendu.size()), attendu);
}

void attendre_dimensionnement_verifie(const resultat_vok& r, long nb_equilibres) {
  // A failed assertion leaves this function only; the calling test goes on.
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> sortie = r.lignes();
  EXPECT_GE(nombre_lignes_contenant(sortie, " Iteration:"), 1) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Echec"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "Non Equilibre"), 0) << r.sortie;
  // \xE9 is the single Latin-1 byte of the accented e: the output is searched as raw bytes, not as
  // UTF-8.
  EXPECT_EQ(nombre_lignes_contenant(sortie, "limite d\xE9pass\xE9"), 0) << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(sortie, "==> Equilibre sous :"), nb_equilibres) << r.sortie;
}
