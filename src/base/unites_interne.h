// What the units' registry (unites.cpp) shares with the reading of input units
// (unites_lecture.cpp) and with the putting in place of the outputs (unites_placement.cpp).
#pragma once

#include <ext/stdio_filebuf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/fichiers_provisoires.h"
#include "base/unites.h"

struct unite_entree {
  std::unique_ptr<std::istream> fichier;  // a file's stream, or the copy of a file read whole
  std::istream* flux = nullptr;
  bool milieu_ligne = false;  // the last piece read did not end its line
};

// The input units of the registry, by number.
std::map<int, unite_entree>& unites_entrees();

// A file written through a descriptor that the unit layer opened itself (never opened again
// by its name): the file's buffer (`taille` bytes, 1 for none) and its stream.
struct fichier_ecrit {
  fichier_ecrit(int fd, std::size_t taille) : tampon(fd, std::ios::out | std::ios::binary, taille) {}
  __gnu_cxx::stdio_filebuf<char> tampon;
  std::ostream flux{&tampon};
};

// The identity of an entry as a run found it: whether it stood, and which it was. An output
// put in place since (by another run) is another entry.
struct identite_entree {
  bool existe = false;
  dev_t appareil = 0;
  ino_t inode = 0;
};

struct unite_sortie {
  int numero = 0;
  // The unit's own buffer, when one was asked for: lines are gathered in it and reach the
  // stream when it fills, in one write, rather than one stream call per line.
  std::unique_ptr<char[]> tampon;
  std::size_t taille_tampon = 0;
  std::size_t rempli = 0;
  std::unique_ptr<fichier_ecrit> fichier;  // null when the stream belongs to the caller
  std::ostream* flux = nullptr;            // null once a write of the file has failed
  std::filesystem::path nom;               // the file's name as opened; empty for a stream
  std::string ecrit;  // the file written when it is not `nom`: a provisional one; empty otherwise
  // Once the file is closed, a descriptor of its creation's open file description, which holds
  // the provisional file's lock until it is put in place (while it is written, the stream's own
  // descriptor holds it).
  descripteur verrou;
  std::filesystem::path temporaire;  // removed when the unit is closed; empty otherwise
  std::string remplace;              // the file that `ecrit` replaces when the unit is closed, or empty
  bool abandonne = false;            // `ecrit` is removed when closed, `remplace` left as it was
  bool precedent = false;            // `remplace` existed: kept whole when this run's is not
  bool echoue = false;               // a write, flush, sync or close of the file failed
  bool dessin_sur_place = false;     // a drawing written into a drawing folder that is kept
  identite_entree identite;          // the entry `remplace` when the unit was opened
  // A simulated failure (tests): the writes past `limite` bytes fail with `code_limite`;
  // `ecrits` counts the bytes written meanwhile.
  std::uint64_t ecrits = 0;
  std::uint64_t limite = std::numeric_limits<std::uint64_t>::max();
  int code_limite = 0;
};

// The drawing folder of the run: the files opened under `dossier` are written in
// `provisoire`, a new folder beside it, which takes its place when the files are closed; or,
// when the earlier folder cannot be replaced whole (`sur_place`), into it, each under a
// provisional name of its own that takes the place of the earlier file of its name.
struct dossier_remplace {
  std::string dossier;
  std::string provisoire;
  descripteur verrou;      // holds the lock of `provisoire`
  bool precedent = false;  // an earlier entry stood at `dossier`
  int mode = -1;           // the earlier folder's mode, given to the new one; -1 when none
  bool sur_place = false;
  identite_entree identite;  // the entry `dossier` when the folder was made
};

// A provisional file closed, to be synced: its unit, its name as opened, the file written
// and its descriptor of creation (the unit's `verrou`, open until the file is put in place;
// -1 when the unit kept none).
struct fichier_provisoire {
  int unite = 0;
  std::filesystem::path nom;
  std::string ecrit;
  int fd = -1;
};

// An output put in place beside its earlier entry: its unit (0 for the drawing folder), its
// name as opened, the entry whose place it took, its provisional name, where the earlier
// entry now stands, and the lock of the earlier one: it is removed once every output is in
// place, put back when one cannot be.
struct sortie_placee {
  int unite = 0;
  std::string nom;
  std::string place;
  std::string nouveau;
  std::string ancien;
  descripteur verrou_ancien;
};

// An output to be put in place by `unites_fermer_fichiers`: its unit (0 for the drawing
// folder), its name as opened and the entry whose place it takes; whether an earlier entry
// stood there.
struct sortie_a_placer {
  int unite = 0;
  std::string nom;
  std::string place;
  bool precedent = false;
  identite_entree identite;  // the entry `place` when the output was opened
};

// A failure of the write path simulated for tests.
struct panne {
  panne_simulee quoi;
  std::string fin_nom;
  int code = 0;
  std::uint64_t octets = 0;
};

struct registre_unites {
  std::map<int, unite_sortie> sorties;
  std::map<int, unite_entree> entrees;
  std::vector<unite_echec> echecs;
  std::vector<unite_sur_place> sur_place;
  std::vector<std::string> gardes;
  std::vector<unite_non_retablie> non_retablies;
  std::set<std::string> a_synchroniser;                     // folders where an entry was put in place
  std::vector<fichier_provisoire> fichiers_a_synchroniser;  // closed, not synced yet
  std::vector<sortie_placee> placees;                       // put in place, earlier ones kept
  std::vector<entree_laissee> laissees;
  std::vector<panne> pannes;
  dossier_remplace dossier;
  std::string base_garde;        // the name of the folder of the earlier outputs kept
  std::string garde;             // that folder, once made by this run
  bool perte_ouverture = false;  // an output to replace, or any for want of resources, not opened
  bool attente_arretee = false;  // a signal stopped the wait for another run's lock

  // That signal had come before any wait; the lock file another run held when it came.
  bool arret_avant_attente = false;
  std::string verrou_attendu;
  // The places whose outputs went in place with no lock file usable.
  std::vector<sortie_sans_verrou> sans_verrou;
  // The run did not reach its normal end; its outputs were therefore not put in place, another
  // run's having taken their places since it opened them.
  bool incomplet = false;
  bool supplantee = false;

  void (*crochet_placement)() = nullptr;  // called after each entry put in place (tests)
  void (*crochet_creation)(const std::string&) = nullptr;      // after each provisional file made
  void (*crochet_avant_verrou)(const std::string&) = nullptr;  // between its creation and lock
  void (*crochet_nettoyage)(const std::string&) = nullptr;     // a leftover's lock taken
  void (*crochet_attente)(const std::string&) = nullptr;       // a wait for a lock file begins
  std::string (*crochet_nom_provisoire)(const std::string&) = nullptr;  // names drawn (tests)
  // Called with a lock file found made already, before it is opened (tests).
  void (*crochet_verrou_existant)(const std::string&) = nullptr;
  // The output units numbered below 128, found without a search (a write per line).
  std::array<unite_sortie*, 128> index{};
  registre_unites();
};

// The registry of the units, built on first use.
registre_unites& registre_sorties();

// Keeps the failure of `fichier`, written on `unite`, once per file, with the system's
// reason `code` (an input/output error when the system gave none) and the step that failed.
void noter_echec(int unite, const std::filesystem::path& fichier, int code,
                 etape_echec etape = etape_echec::ecriture);

// The simulated failure of `quoi` on `nom`; null when none (tests).
const panne* trouver_panne(panne_simulee quoi, std::string_view nom);

// The errno of the simulated failure of `quoi` on `nom`; 0 when none.
int code_panne(panne_simulee quoi, std::string_view nom);

// Puts the provisional file of a closed unit in place, or removes it, as
// `unites_fermer_fichiers` says; `refus` (in/out) is set when an output cannot take its place,
// and then every output put in place before is put back (unites_placement.cpp).
void placer_sortie(unite_sortie& u, bool& refus);

// Keeps the provisional file of `u`, closed, to be synced before it is put in place.
void a_synchroniser(const unite_sortie& u);

// Syncs to the disk the provisional files closed since the last call. False when one could
// not be synced, its failure kept.
bool synchroniser_fichiers();

// Gives the provisional folder the earlier folder's mode and syncs it to the disk.
void synchroniser_dossier();

// True when a file under the provisional folder could not be written (or opened).
bool dessin_perdu();

// Puts the provisional drawing folder in place, unless `refus` and an earlier entry stood
// there; `refus` (in/out) set when it cannot take its place.
void publier_dossier(bool& refus);

// Removes the provisional drawing folder, whose earlier entry stays as it is (a stop while
// waiting for another run).
void abandonner_dossier();

// Gives the earlier HTML note and the earlier drawing folder among `sorties` one place: where
// one of them is kept in the folder of the earlier outputs while the other stood in place,
// that one joins it, so that each note shows its own drawings.
void reunir_note_et_dessins(const std::vector<sortie_a_placer>& sorties);

// Syncs the folders where entries were put in place.
void synchroniser_dossiers_places();

// Removes the earlier entries whose place the outputs took.
void supprimer_anciennes();

// A lock file taken: its path and the descriptor that holds its lock.
struct verrou_sortie {
  std::string chemin;
  descripteur fd;
  bool cree = false;  // this run made it
};

// What taking the lock files of the places came to.
enum class prise_verrous {
  prises,      // held, or done without where locks cannot be taken
  arretee,     // a signal came while the run waited for one held by another run
  impossible,  // one could not be opened for want of descriptors or memory (reason in errno)
};

// Takes the lock files of `places` (both, `chemin_verrou` and `chemin_verrou_bis`), each once,
// in the order of their folders' identities (device, inode) and their names, the same for
// every run, so that no run waits for a lock it holds nor two runs for each other. One held by
// another run is waited for, said once on standard error, until it is free or a stop signal
// comes; a run that a signal has already stopped does not wait. One that cannot be used (a
// folder or a link of that name, a file the run may not open, a file system without locks)
// is passed over: a place of which neither can be used is kept in `unites_sans_verrou`, its
// outputs put in place unprotected. The locks held in `verrous` (out).
prise_verrous prendre_verrous(const std::vector<std::string>& places,
                              std::vector<verrou_sortie>& verrous);

// Lets the lock files go, each removed while it is held and still stands under its name when
// this run made it or it is an empty one of the program's making (`verrou_du_programme`).
void rendre_verrous(std::vector<verrou_sortie>& verrous);
