// Provisional names beside an output and the facts of the file system that putting one in
// place needs: the names a run writes under before its outputs take the place of the earlier
// ones, the locks that tell a live run's provisional entries from a killed run's leftovers,
// whether a folder can be replaced whole, syncing to the disk, and the stop signals held back
// while the outputs are put in place.
//
// A provisional entry is named ".<name>.vok-provisoire-<six characters>": a name no user
// writes by habit. Its run holds an advisory lock (flock) on it from its creation until it is
// put in place or removed; the kernel lets the lock go when the process ends, however it
// ends, so an entry of that name whose lock can be taken is the leftover of a run that has
// ended, whichever pid namespace or host it ran in (a shared folder's locks are those of its
// server). An entry whose lock cannot be taken, or cannot be proven free (a file system
// without locks), is never removed.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/unites.h"

/// A file descriptor that is closed when it goes: the lock held on its entry goes with it.
class descripteur {
 public:
  descripteur() = default;
  explicit descripteur(int fd) : fd_(fd) {}
  descripteur(descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
  descripteur& operator=(descripteur&& autre) noexcept {
    if (this != &autre) {
      fermer();
      fd_ = std::exchange(autre.fd_, -1);
    }
    return *this;
  }
  descripteur(const descripteur&) = delete;
  descripteur& operator=(const descripteur&) = delete;
  ~descripteur() { fermer(); }
  int fd() const { return fd_; }
  bool valide() const { return fd_ >= 0; }
  void fermer() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }
  /// Gives the descriptor up to the caller, who closes it.
  int liberer() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

/// The program's mark in every provisional name, between the output's name and six
/// characters that differ from name to name.
inline constexpr std::string_view marque_provisoire = ".vok-provisoire-";

/// Syncs the entry open on `fd` to the disk: a provisional file must be whole on the disk
/// before it takes the place of the earlier one, or a machine stopped just after the rename
/// could leave neither. With `simulee` (tests) a descriptor that cannot be synced is synced
/// in its place, so that the failure comes from the system's own call. False, with the
/// reason in errno, when it cannot be.
bool synchroniser(int fd, bool simulee = false);

/// Syncs the entry `chemin`, opened with `drapeaux`, as `synchroniser` does.
bool synchroniser_chemin(const char* chemin, int drapeaux, bool simulee = false);

/// The length of the folder part of `fichier`, its last "/" included.
std::size_t debut_nom(const std::string& fichier);

/// The folder of `fichier`, "." when it has none.
std::string dossier_de(const std::string& fichier);

/// The start of the provisional names of `fichier` in its folder: a dot, its own name cut so
/// that the whole name stays within 255 bytes, and the program's mark.
std::string debut_provisoire(const std::string& fichier);

/// A provisional name beside `fichier` (`debut_provisoire` and six characters that differ
/// from call to call: the caller creates it exclusively, and tries another name when it
/// exists).
std::string nom_provisoire(const std::string& fichier);

/// True when `nom`, an entry of a folder, is a provisional name beginning with `debut`;
/// with `debut` empty, when it is the provisional name of a drawing (a name ending ".svg").
bool est_provisoire(std::string_view nom, std::string_view debut);

/// Takes the lock of the entry open on `fd` without waiting. False, with the reason in
/// errno, when another holds it (EWOULDBLOCK) or locks cannot be taken there (ENOLCK,
/// EOPNOTSUPP, EINVAL, EBADF: a file system without locks).
bool verrouiller(int fd);

/// True when the entry open on `fd` still stands under the name `chemin` (not removed, nor
/// replaced by another): checked once its lock is taken, since another may have removed it
/// between the open and the lock.
bool toujours_nomme(int fd, const std::string& chemin);

/// Creates the file `chemin` exclusively, for writing, with `mode`, and takes its lock: the
/// descriptor, through which the file is written. An invalid one, with the reason in errno,
/// when it cannot be made; EEXIST when the name is taken (or a cleaner removed it meanwhile:
/// the caller tries another name). Where locks cannot be taken the file is made unlocked: no
/// run can then prove it a leftover. `avant_verrou`, when given, is called with the name
/// between the creation and the lock (tests: a cleaner removing the file then).
descripteur creer_fichier_verrouille(const std::string& chemin, mode_t mode,
                                     void (*avant_verrou)(const std::string&) = nullptr);

/// Makes the folder `chemin` and takes its lock, held through `verrou` (out), as
/// `creer_fichier_verrouille` does; `verrou` stays invalid where the folder cannot be locked.
/// False, with the reason in errno, when it cannot be made.
bool creer_dossier_verrouille(const std::string& chemin, descripteur& verrou);

/// Opens the entry `chemin` (a link not followed) and takes its lock: an earlier output
/// that is moved aside under a provisional name stays the run's while it stands there. An
/// invalid descriptor when it cannot be opened or locked (the entry then stays unlocked).
descripteur verrouiller_entree(const std::string& chemin);

/// What the provisional entries of a name are: files (the error file, the notes, a drawing
/// written into a kept drawing folder), or drawing folders.
enum class genre_provisoire { fichier, dossier_dessins };

/// Removes the entries of the folder `dossier` that are provisional names beginning with
/// `debut` (`est_provisoire`), of the kind `genre`, whose lock this process can take: those of
/// runs that have ended without putting them in place or removing them (killed). A folder is
/// removed only when it holds nothing but drawings (files named "*.svg"). Every other entry
/// stays, and so does one whose lock cannot be taken or proven free; those of the right name
/// and kind whose lock cannot be taken for another reason than a live run holding it are added
/// to `laissees`. `apres_verrou`, when given, is called with the path of each leftover once its
/// lock is taken, before it is checked again and removed (tests: another entry put there).
void nettoyer_provisoires(const std::string& dossier, std::string_view debut, genre_provisoire genre,
                          std::vector<entree_laissee>& laissees,
                          void (*apres_verrou)(const std::string&) = nullptr);

/// The mark that ends the name of a lock file of the outputs.
inline constexpr std::string_view marque_verrou = ".vok-verrou";

/// The mark that ends the name of the second lock file of the outputs.
inline constexpr std::string_view marque_verrou_bis = ".vok-verrou-bis";

/// The lock file that keeps two runs from putting their outputs in the place `place` (a note,
/// the error file, the drawing folder) at once: ".KEY.vok-verrou" in the folder of `place`, KEY
/// its name without ".err", ".txt" or ".html", or without the drawing folder's "Svg_", so that
/// the outputs of one data file share one lock, and so does any output that takes their place
/// through a link. The program's own object: no user or other program locks it by habit.
std::string chemin_verrou(const std::string& place);

/// The second lock file of the place whose first is `verrou` (`chemin_verrou`):
/// ".KEY.vok-verrou-bis" beside it, KEY cut so that the name stays within 255 bytes. Every run
/// locks both where it can: two runs of one data file stay apart as long as one of the two is
/// a lock file both can use, when the other's name is taken by a user's folder or link, or is
/// a file another user made that this one cannot open.
std::string chemin_verrou_bis(const std::string& verrou);

/// Opens the lock file `chemin`, a link not followed and nothing but a file opened: a
/// descriptor on which its lock can be taken. Made when missing (`cree` out then true),
/// readable by every user whatever the umask (mode 644) and marked as the program's
/// (`verrou_du_programme`); made again when it vanishes between the refused creation and the
/// open (its holder removed it once done). Invalid, with the reason in errno, when it cannot be
/// opened or made: EISDIR for a folder of that name, ELOOP for a symbolic link (its target never
/// opened), EEXIST for another kind of entry. `entre_ouvertures`, when given, is called with
/// the name between the refused creation and the open (tests: its holder removing it then).
descripteur ouvrir_verrou(const std::string& chemin, bool& cree,
                          void (*entre_ouvertures)(const std::string&) = nullptr);

/// True when the lock file open on `fd` is of the program's making and holds nothing: empty,
/// with the mark that `ouvrir_verrou` gives to its time of change (a user's file of that name,
/// written or touched, lacks it). A run removes such a file, or one it made itself, never
/// another.
bool verrou_du_programme(int fd);

/// True for the reasons of a failure that come from the process's resources (descriptors,
/// memory), not from the file or folder: a failure to write, never a lock to do without.
bool faute_de_ressources(int code);

/// True when `chemin` lies under the folder `dossier`.
bool sous_dossier(const std::string& chemin, const std::string& dossier);

/// True when the folder `chemin` is the root of a mount (a bind mount, a container's volume):
/// it cannot be renamed nor removed.
bool racine_montage(const std::string& chemin);

/// 0 when every entry under the folder `chemin` (on the device `appareil`) can be removed by
/// this process: each folder that holds entries open to its writes, and none a mount point.
/// Otherwise the reason: EACCES (a folder it may not write, or read), EBUSY (a mount point), or
/// the error that kept it from looking (EMFILE, ENOMEM: `faute_de_ressources`).
int arbre_amovible(const std::string& chemin, dev_t appareil);

/// Moves the entry `de` to the name `vers`, never onto an entry that stands there:
/// renameat2's RENAME_NOREPLACE, or where the file system lacks it, a file linked to its new
/// name then unlinked from its old one, else renamed onto an empty file made for it, and a
/// folder renamed onto an empty folder made for it. False, with the reason in errno (EEXIST
/// when `vers` is taken), when it cannot be moved.
///
/// The last way leaves a window that no call of the system closes: between the making of the
/// empty entry and the rename, another process that removed it and put an entry of its own
/// under that very name would lose that entry (a folder only when empty: a rename replaces no
/// folder that holds anything). The entry made is checked to stand just before the rename,
/// which narrows the window to those two calls; and the names moved to are the run's hidden
/// names, six random characters long, or names in its own folder of kept outputs, which no
/// other process writes. The simulated failures `panne_simulee::sans_ecraser` and
/// `panne_simulee::lien_sans_ecraser` on `de` (tests) make the first two ways fail.
bool deplacer_sans_ecraser(const std::string& de, const std::string& vers);

/// Puts the new entry `nouveau` (a provisional file or folder) in the place of the entry `nom`,
/// which stands: the two exchanged at once where the file system can, the earlier one then
/// under `nouveau`; else the earlier one kept under a provisional name of its own
/// (`nom_provisoire`: linked there when both are files, so that the new one takes its name in
/// one step; moved there otherwise) and the new one renamed onto `nom`. `ancien`
/// (out) is where the earlier one now stands. False, with the reason in errno, when the new one
/// cannot take it: the earlier one then back in its place, `ancien` empty, or, when even that is
/// refused, left aside under `ancien`. `panne_echange`, `panne_renommage` and `panne_retour`,
/// when not 0, are the errno with which the exchange, the rename of the new one and the rename
/// of the earlier one back fail (tests).
bool echanger_entrees(const std::string& nouveau, const std::string& nom, std::string& ancien,
                      int panne_echange, int panne_renommage, int panne_retour);

/// Puts the earlier entry, now under `ancien`, back in the place of `nom` that
/// `echanger_entrees` gave to `nouveau`, and removes the new one. False, with the reason in
/// errno, when it cannot: the earlier one then stays under `ancien`, and the new one in place
/// (or, when it could not even go back there, nowhere).
/// `panne_echange` as for `echanger_entrees`; `panne_retour`, when not 0, is the errno with
/// which the renames that put the earlier one back fail (tests).
bool retablir_entree(const std::string& nouveau, const std::string& nom, const std::string& ancien,
                     int panne_echange, int panne_retour);

/// Makes the folder `base` (`base` followed by "-2", "-3", ... when taken) where the earlier
/// outputs that could not be put back are kept together: its name; empty, with the reason in
/// errno, when none can be made.
std::string creer_dossier_garde(const std::string& base);

/// What keeping an entry under a visible name may be made to fail at (tests).
struct pannes_garde {
  int renommage = 0;  ///< the errno of the move, 0 for none
  int lien = 0;       ///< the errno of the links made in its place, 0 for none
};

/// Keeps the entry `ancien` (an earlier output that could not be put back) under the visible
/// name `visible`, which must be free: moved there (`deplacer_sans_ecraser`), else linked there
/// (a folder as a new folder of links to its files, its links made again), else copied, and
/// `ancien` then removed. False, with the reason in errno and `ancien` left, when none can be.
bool garder_sous_nom_visible(const std::string& ancien, const std::string& visible,
                             const pannes_garde& pannes = {});

/// Holds back SIGINT, SIGTERM and SIGHUP while it lives: a signal that comes meanwhile is
/// handled once they are let through again.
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
