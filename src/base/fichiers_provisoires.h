// Provisional names beside an output and the facts of the file system that putting one in
// place needs: the names a run writes under before its outputs take the place of the earlier
// ones, the leftovers of killed runs, whether a folder can be replaced whole, syncing to the
// disk, and the stop signals held back while the outputs are put in place.
#pragma once

#include <fcntl.h>
#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

// Syncs the file `chemin` to the disk: a provisional file must be whole on the disk before it
// takes the place of the earlier one, or a machine stopped just after the rename could leave
// neither. False, with the reason in errno, when it cannot be.
bool synchroniser(const char* chemin, int drapeaux = O_RDONLY);

// The length of the folder part of `fichier`, its last "/" included.
std::size_t debut_nom(const std::string& fichier);

// The folder of `fichier`, "." when it has none.
std::string dossier_de(const std::string& fichier);

// The start of the provisional names of `fichier` in its folder: a dot, its own name cut so
// that the whole name stays within 255 bytes, and a dot.
std::string debut_provisoire(const std::string& fichier);

// A name beside `fichier` for a provisional file or folder that is to take its place: a
// hidden name made of its own, of the process's id (so that a later run can tell a leftover
// of a process that no longer runs) and of six characters that differ from call to call (the
// caller creates it exclusively, and tries another name when it exists); `sel` is a number
// that the caller changes from call to call.
std::string nom_provisoire(const std::string& fichier, unsigned sel);

// The process id in `nom`, an entry of a folder, when it is a provisional name (as
// `nom_provisoire` makes them) beginning with `debut`, any such name when `debut` is empty;
// 0 otherwise.
pid_t pid_provisoire(std::string_view nom, std::string_view debut);

// Removes the entries of the folder `dossier` that are provisional names beginning with
// `debut` (any when empty) of a process that no longer runs: killed, it could not put them
// in place nor remove them. One read of the folder.
void nettoyer_provisoires(const std::string& dossier, std::string_view debut);

// True when `chemin` lies under the folder `dossier`.
bool sous_dossier(const std::string& chemin, const std::string& dossier);

// True when the folder `chemin` is the root of a mount (a bind mount, a container's volume):
// it cannot be renamed nor removed.
bool racine_montage(const std::string& chemin);

// True when every entry under the folder `chemin` (on the device `appareil`) can be removed by
// this process: each folder that holds entries open to its writes, and none a mount point.
bool arbre_amovible(const std::string& chemin, dev_t appareil);

// Puts the new entry `nouveau` (a provisional file or folder) in the place of the entry `nom`,
// which stands: the two exchanged at once where the file system can, the earlier one then
// under `nouveau`; else the earlier one kept under a provisional name of its own
// (`nom_provisoire` with `sel`: linked there when both are files, so that the new one takes
// its name in one step; moved there otherwise) and the new one renamed onto `nom`. `ancien` (out) is
// where the earlier one now stands; empty when it could be kept nowhere (a file on a file system without
// links, then replaced for good). False, with the reason in errno and the earlier one in its place, when
// the new one cannot take it. `panne_echange` and `panne_renommage`, when not 0, are the errno with
// which the exchange and the rename of the new one fail (tests).
bool echanger_entrees(const std::string& nouveau, const std::string& nom, unsigned sel,
                      std::string& ancien, int panne_echange, int panne_renommage);

// Puts the earlier entry, now under `ancien`, back in the place of `nom` that
// `echanger_entrees` gave to `nouveau`, and removes the new one. False, with the reason in
// errno, when it cannot: the new one then stays in place, the earlier one under `ancien`.
// `panne_echange` as for `echanger_entrees`.
bool retablir_entree(const std::string& nouveau, const std::string& nom, const std::string& ancien,
                     int panne_echange);

// Holds back SIGINT, SIGTERM and SIGHUP while it lives: a signal that comes meanwhile is
// handled once they are let through again.
class signaux_retenus {
 public:
  signaux_retenus() {
    sigset_t retenus;
    sigemptyset(&retenus);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&retenus, s);
    sigprocmask(SIG_BLOCK, &retenus, &avant_);
  }
  ~signaux_retenus() { sigprocmask(SIG_SETMASK, &avant_, nullptr); }
  signaux_retenus(const signaux_retenus&) = delete;
  signaux_retenus& operator=(const signaux_retenus&) = delete;

 private:
  sigset_t avant_;
};
