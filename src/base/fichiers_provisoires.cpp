#include "base/fichiers_provisoires.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/unites.h"
#include "base/unites_interne.h"

bool synchroniser(int fd, bool simulee) {
  // A pipe cannot be synced (EINVAL): the simulated failure goes through the same call.
  int tube[2] = {-1, -1};
  if (simulee && pipe2(tube, O_CLOEXEC) != 0) return false;
  const bool fait = fsync(simulee ? tube[0] : fd) == 0;
  const int code = errno;
  if (simulee) {
    close(tube[0]);
    close(tube[1]);
  }
  errno = code;
  return fait;
}

bool synchroniser_chemin(const char* chemin, int drapeaux, bool simulee) {
  const descripteur f(open(chemin, drapeaux | O_CLOEXEC | O_NOCTTY));
  return f.valide() && synchroniser(f.fd(), simulee);
}

std::size_t debut_nom(const std::string& fichier) {
  const std::size_t separateur = fichier.rfind('/');
  return separateur == std::string::npos ? 0 : separateur + 1;
}

std::string dossier_de(const std::string& fichier) {
  const std::size_t n = debut_nom(fichier);
  return n == 0 ? std::string(".") : fichier.substr(0, n);
}

namespace {

constexpr std::size_t lg_alea_provisoire = 6;  // the characters that end a provisional name

bool alea_provisoire(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string debut_provisoire(const std::string& fichier) {
  std::string debut = ".";
  debut.append(fichier, debut_nom(fichier), 255 - 1 - marque_provisoire.size() - lg_alea_provisoire);
  debut += marque_provisoire;
  return debut;
}

std::string nom_provisoire(const std::string& fichier) {
  if (const auto crochet = registre_sorties().crochet_nom_provisoire) {
    std::string impose = crochet(fichier);
    if (!impose.empty()) return impose;
  }
  static constexpr char chiffres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  static std::atomic<unsigned> appels{0};
  const int local = 0;  // its address differs from process to process
  auto graine =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (reinterpret_cast<std::uintptr_t>(&local) << 16) ^ (++appels * 7919ull) ^
      (static_cast<unsigned long long>(getpid()) << 40);
  std::string provisoire(fichier, 0, debut_nom(fichier));
  provisoire += debut_provisoire(fichier);
  for (std::size_t i = 0; i < lg_alea_provisoire; ++i) {
    provisoire += chiffres[graine % 36];
    graine /= 36;
  }
  return provisoire;
}

bool est_provisoire(std::string_view nom, std::string_view debut) {
  const std::size_t lg_fin = marque_provisoire.size() + lg_alea_provisoire;
  if (nom.size() <= lg_fin + 1 || nom[0] != '.') return false;
  const std::size_t marque = nom.size() - lg_fin;
  if (nom.substr(marque, marque_provisoire.size()) != marque_provisoire) return false;
  for (const char c : nom.substr(nom.size() - lg_alea_provisoire))
    if (!alea_provisoire(c)) return false;
  if (!debut.empty()) return marque + marque_provisoire.size() == debut.size() && nom.starts_with(debut);
  const std::string_view propre = nom.substr(1, marque - 1);
  return propre.size() > 4 && propre.ends_with(".svg");
}

bool verrouiller(int fd) {
  if (const int panne = code_panne(panne_simulee::verrouillage, {})) {
    errno = panne;
    return false;
  }
  int retour = 0;
  do {
    retour = flock(fd, LOCK_EX | LOCK_NB);
  } while (retour != 0 && errno == EINTR);
  return retour == 0;
}

namespace {

// True when `a` and `b` describe one entry.
bool meme_entree(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Takes the lock of `verrou`, just opened on the entry `chemin` that this run made. False
// (errno EEXIST) when a cleaner took the entry for a leftover between its making and the
// lock: it holds the lock, or has removed it. Where locks cannot be taken, the descriptor is
// let go and the entry kept unlocked.
bool tenir_entree_creee(descripteur& verrou, const std::string& chemin) {
  if (!verrouiller(verrou.fd())) {
    if (errno == EWOULDBLOCK) {
      errno = EEXIST;
      return false;
    }
    return true;
  }
  if (toujours_nomme(verrou.fd(), chemin)) return true;
  errno = EEXIST;
  return false;
}

// Opens the entry `chemin` (relative to the folder open on `dossier`, or AT_FDCWD), of the kind
// `repertoire` says, without following a link nor opening anything else (a device, a pipe): a
// descriptor on which a lock can be taken where the file system has locks. Invalid, with the
// reason in errno (0 when the entry is not of that kind), when it cannot be opened.
descripteur ouvrir_entree(int dossier, const char* chemin, bool repertoire) {
  struct stat etat = {};
  if (fstatat(dossier, chemin, &etat, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (repertoire ? !S_ISDIR(etat.st_mode) : !S_ISREG(etat.st_mode)) {
    errno = 0;
    return {};
  }
  constexpr int communs = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // A file opened for writing (nothing written): a lock on a network file system is taken so.
  descripteur f(openat(dossier, chemin, (repertoire ? O_RDONLY | O_DIRECTORY : O_WRONLY) | communs));
  if (!f.valide() && !repertoire) f = descripteur(openat(dossier, chemin, O_RDONLY | communs));
  struct stat ouverte = {};
  if (!f.valide() || fstat(f.fd(), &ouverte) != 0) return {};
  if (!meme_entree(ouverte, etat)) {
    errno = 0;
    return {};
  }
  return f;
}

// Removes the files of the folder open on `dossier` when every entry in it is a drawing (a
// file named "*.svg"). False, leaving everything, otherwise.
bool vider_dossier_dessins(int dossier) {
  DIR* d = fdopendir(dup(dossier));
  if (!d) return false;
  std::vector<std::string> dessins;
  bool dessins_seuls = true;
  while (const dirent* e = readdir(d)) {
    const std::string_view nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    struct stat etat = {};
    if (!nom.ends_with(".svg") || fstatat(dossier, e->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(etat.st_mode)) {
      dessins_seuls = false;
      break;
    }
    dessins.emplace_back(nom);
  }
  closedir(d);
  if (!dessins_seuls) return false;
  for (const std::string& dessin : dessins) unlinkat(dossier, dessin.c_str(), 0);
  return true;
}

// Removes the provisional entry `nom` of the folder open on `dossier` when its lock can be
// taken: no live run holds it. The lock is held while it is removed, so that a run that has
// just made an entry of that name and has not locked it yet finds it gone (`tenir_entree_creee`).
// An entry of the right kind whose lock cannot be taken for another reason than a live run
// holding it is added to `laissees` under `chemin`, its path. `apres_verrou` as for
// `nettoyer_provisoires`.
void retirer_reste(int dossier, const char* nom, genre_provisoire genre, const std::string& chemin,
                   std::vector<entree_laissee>& laissees, void (*apres_verrou)(const std::string&)) {
  const bool repertoire = genre == genre_provisoire::dossier_dessins;
  const descripteur reste = ouvrir_entree(dossier, nom, repertoire);
  if (!reste.valide() || !verrouiller(reste.fd())) {
    if (errno != 0 && errno != EWOULDBLOCK && errno != ENOENT) laissees.push_back({chemin, errno});
    return;
  }
  if (apres_verrou) apres_verrou(chemin);
  // Another entry may have taken the name between the open and the lock: it stays.
  struct stat ouverte = {}, nommee = {};
  if (fstat(reste.fd(), &ouverte) != 0 || fstatat(dossier, nom, &nommee, AT_SYMLINK_NOFOLLOW) != 0 ||
      !meme_entree(ouverte, nommee))
    return;
  if (!repertoire) {
    unlinkat(dossier, nom, 0);
  } else if (vider_dossier_dessins(reste.fd())) {
    unlinkat(dossier, nom, AT_REMOVEDIR);
  }
}

}  // namespace

bool toujours_nomme(int fd, const std::string& chemin) {
  struct stat ouverte = {}, nommee = {};
  return fstat(fd, &ouverte) == 0 && ouverte.st_nlink > 0 && lstat(chemin.c_str(), &nommee) == 0 &&
         meme_entree(ouverte, nommee);
}

descripteur creer_fichier_verrouille(const std::string& chemin, mode_t mode,
                                     void (*avant_verrou)(const std::string&)) {
  descripteur f(open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
  if (f.valide() && avant_verrou) avant_verrou(chemin);
  if (!f.valide() || tenir_entree_creee(f, chemin)) return f;
  return {};
}

bool creer_dossier_verrouille(const std::string& chemin, descripteur& verrou) {
  verrou.fermer();
  if (mkdir(chemin.c_str(), 0777) != 0) return false;
  verrou = descripteur(open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!verrou.valide()) {
    // Removed by a cleaner already (or replaced): another name is to be tried.
    if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) {
      errno = EEXIST;
      return false;
    }
    return true;  // a folder this run may not read: made, but unlocked
  }
  if (tenir_entree_creee(verrou, chemin)) return true;
  verrou.fermer();
  return false;
}

descripteur verrouiller_entree(const std::string& chemin) {
  struct stat etat = {};
  if (lstat(chemin.c_str(), &etat) != 0) return {};
  descripteur entree = ouvrir_entree(AT_FDCWD, chemin.c_str(), S_ISDIR(etat.st_mode));
  if (entree.valide() && !verrouiller(entree.fd())) entree.fermer();
  return entree;
}

void nettoyer_provisoires(const std::string& dossier, std::string_view debut, genre_provisoire genre,
                          std::vector<entree_laissee>& laissees,
                          void (*apres_verrou)(const std::string&)) {
  DIR* d = opendir(dossier.c_str());
  if (!d) return;
  std::vector<std::string> restes;
  while (const dirent* e = readdir(d))
    if (est_provisoire(e->d_name, debut)) restes.emplace_back(e->d_name);
  // Named as the run names its outputs: "name" in the working folder, "folder/name" elsewhere.
  const std::string prefixe = dossier == "."           ? std::string()
                              : dossier.ends_with('/') ? dossier
                                                       : dossier + "/";
  for (const std::string& reste : restes)
    retirer_reste(dirfd(d), reste.c_str(), genre, prefixe + reste, laissees, apres_verrou);
  closedir(d);
}

namespace {

// The lock file of `place` whose name ends with `marque` (`chemin_verrou`).
std::string verrou_marque(const std::string& place, std::string_view marque) {
  const std::size_t debut = debut_nom(place);
  std::string_view cle = std::string_view(place).substr(debut);
  for (const std::string_view extension : {".err", ".txt", ".html"})
    if (cle.size() > extension.size() && cle.ends_with(extension)) cle.remove_suffix(extension.size());
  if (cle.size() > 4 && cle.starts_with("Svg_")) cle.remove_prefix(4);
  std::string chemin(place, 0, debut);
  chemin += '.';
  chemin += cle.substr(0, 255 - 1 - marque.size());
  chemin += marque;
  return chemin;
}

// The nanoseconds of the time of change that mark a lock file as the program's: a file
// written or touched since takes the time of the clock, whose nanoseconds are these about once
// in a million (a file system that keeps coarser times drops them: its lock files then stay).
constexpr long nanosecondes_verrou = 864'203'000;

// Makes the lock file just created on `fd` readable by every user, whatever the umask (another
// user's run can then lock it too), and marks it as the program's.
void marquer_verrou(int fd) {
  fchmod(fd, 0644);
  timespec maintenant = {};
  clock_gettime(CLOCK_REALTIME, &maintenant);
  const timespec temps[2] = {{0, UTIME_OMIT}, {maintenant.tv_sec, nanosecondes_verrou}};
  futimens(fd, temps);
}

}  // namespace

std::string chemin_verrou(const std::string& place) { return verrou_marque(place, marque_verrou); }

std::string chemin_verrou_bis(const std::string& verrou) {
  const std::size_t debut = debut_nom(verrou);
  std::string chemin(verrou, 0, verrou.size() - marque_verrou.size());
  chemin.resize(std::min(chemin.size(), debut + 255 - marque_verrou_bis.size()));
  chemin += marque_verrou_bis;
  return chemin;
}

descripteur ouvrir_verrou(const std::string& chemin, bool& cree,
                          void (*entre_ouvertures)(const std::string&)) {
  constexpr int communs = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  cree = false;
  // Each turn follows the removal of the file by its holder, once done: a run that keeps
  // meeting that ends when those runs do, and the bound only keeps a fault from looping.
  for (int essai = 0; essai < 1000; ++essai) {
    descripteur f(open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | communs, 0644));
    if (f.valide()) {
      cree = true;
      marquer_verrou(f.fd());
      return f;
    }
    if (errno != EEXIST) return {};
    if (entre_ouvertures) entre_ouvertures(chemin);
    // Nothing but a file is opened: a device or a pipe of that name could act on its open.
    struct stat etat = {};
    if (lstat(chemin.c_str(), &etat) != 0) {
      if (errno == ENOENT) continue;
      return {};
    }
    if (!S_ISREG(etat.st_mode)) {
      errno = S_ISDIR(etat.st_mode) ? EISDIR : S_ISLNK(etat.st_mode) ? ELOOP : EEXIST;
      return {};
    }
    // Opened for writing where it can be (a lock on a network file system is taken so); a file
    // another user made is only read.
    f = descripteur(open(chemin.c_str(), O_WRONLY | communs));
    if (!f.valide() && (errno == EACCES || errno == EPERM || errno == EROFS))
      f = descripteur(open(chemin.c_str(), O_RDONLY | communs));
    if (!f.valide()) {
      if (errno == ENOENT) continue;
      if (errno == ENXIO) errno = EEXIST;  // a pipe put there meanwhile
      return {};
    }
    if (fstat(f.fd(), &etat) != 0) return {};
    if (!S_ISREG(etat.st_mode)) {
      errno = S_ISDIR(etat.st_mode) ? EISDIR : EEXIST;
      return {};
    }
    return f;
  }
  errno = ENOENT;
  return {};
}

bool verrou_du_programme(int fd) {
  struct stat etat = {};
  return fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size == 0 &&
         etat.st_mtim.tv_nsec == nanosecondes_verrou;
}

bool faute_de_ressources(int code) {
  return code == EMFILE || code == ENFILE || code == ENOMEM || code == ENOBUFS;
}

bool sous_dossier(const std::string& chemin, const std::string& dossier) {
  return !dossier.empty() && chemin.size() > dossier.size() &&
         chemin.compare(0, dossier.size(), dossier) == 0 && chemin[dossier.size()] == '/';
}

std::filesystem::path chemin_reel(const std::filesystem::path& nom) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path chemin = fs::absolute(nom, ec);
  if (ec) return nom;
  // The last link followed by hand: the library's resolution stops at a link to nothing.
  for (int liens = 0; liens < 40; ++liens) {
    const fs::path reel = fs::weakly_canonical(chemin, ec);
    if (ec) return chemin;
    if (!fs::is_symlink(fs::symlink_status(reel, ec))) return reel;
    const fs::path cible = fs::read_symlink(reel, ec);
    if (ec) return reel;
    chemin = cible.is_absolute() ? cible : reel.parent_path() / cible;
  }
  return chemin;
}

bool racine_montage(const std::string& chemin) {
#if defined(STATX_ATTR_MOUNT_ROOT)
  struct statx x = {};
  if (statx(AT_FDCWD, chemin.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &x) == 0 &&
      (x.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (x.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
  struct stat lui = {}, parent = {};
  return lstat(chemin.c_str(), &lui) == 0 && stat((chemin + "/..").c_str(), &parent) == 0 &&
         lui.st_dev != parent.st_dev;
}

int arbre_amovible(const std::string& chemin, dev_t appareil) {
  DIR* d = opendir(chemin.c_str());
  if (!d) return faute_de_ressources(errno) ? errno : EACCES;
  int code = 0;
  bool verifie = false;
  while (code == 0) {
    const dirent* e = readdir(d);
    if (!e) break;
    const std::string_view nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    if (!verifie) {
      verifie = true;
      if (access(chemin.c_str(), W_OK | X_OK) != 0) code = faute_de_ressources(errno) ? errno : EACCES;
    }
    if (code != 0 || (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN)) continue;
    const std::string sous = chemin + "/" + e->d_name;
    struct stat etat = {};
    if (lstat(sous.c_str(), &etat) != 0) {
      code = faute_de_ressources(errno) ? errno : EACCES;
    } else if (S_ISDIR(etat.st_mode)) {
      code = etat.st_dev != appareil || racine_montage(sous) ? EBUSY : arbre_amovible(sous, appareil);
    }
  }
  closedir(d);
  return code;
}

bool deplacer_sans_ecraser(const std::string& de, const std::string& vers) {
  errno = code_panne(panne_simulee::sans_ecraser, de);
#if defined(RENAME_NOREPLACE)
  if (errno == 0 && renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, vers.c_str(), RENAME_NOREPLACE) == 0)
    return true;
#else
  if (errno == 0) errno = EINVAL;
#endif
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  struct stat etat = {};
  if (lstat(de.c_str(), &etat) != 0) return false;
  if (!S_ISDIR(etat.st_mode)) {
    // A second name that fails where one stands, then the first one dropped.
    errno = code_panne(panne_simulee::lien_sans_ecraser, de);
    if (errno == 0 && link(de.c_str(), vers.c_str()) == 0) {
      unlink(de.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
  }
  // Renamed onto an empty entry of its kind made for it here and now: only that one is replaced
  // (the window left is said in the header).
  const bool repertoire = S_ISDIR(etat.st_mode);
  descripteur fait;
  if (!repertoire) {
    fait = descripteur(open(vers.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  } else if (mkdir(vers.c_str(), 0700) == 0) {
    fait = descripteur(open(vers.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fait.valide()) {
      const int code = errno;
      rmdir(vers.c_str());
      errno = code;
    }
  }
  if (!fait.valide()) return false;
  struct stat fait_etat = {}, nomme = {};
  if (fstat(fait.fd(), &fait_etat) != 0 || lstat(vers.c_str(), &nomme) != 0 ||
      !meme_entree(fait_etat, nomme)) {
    errno = EEXIST;  // another entry took the name meanwhile: it stays
    return false;
  }
  if (std::rename(de.c_str(), vers.c_str()) == 0) return true;
  // The empty entry made goes, and only it.
  const int code = errno;
  if (lstat(vers.c_str(), &nomme) == 0 && meme_entree(fait_etat, nomme)) {
    if (repertoire)
      rmdir(vers.c_str());
    else
      unlink(vers.c_str());
  }
  errno = code;
  return false;
}

namespace {

// Exchanges the entries `a` and `b` at once; false, with the reason in errno, where the file
// system cannot (or `panne`, when not 0, says so: tests).
bool echanger_sur_place(const std::string& a, const std::string& b, [[maybe_unused]] int panne) {
#if defined(RENAME_EXCHANGE)
  errno = panne;
  return panne == 0 && renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
  errno = EINVAL;
  return false;
#endif
}

// True when `chemin` is a file (not a link, not a folder).
bool fichier_simple(const std::string& chemin) {
  struct stat etat = {};
  return lstat(chemin.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
}

// Copies the entry `source`, of the mode `mode`, to `copie`, made here and now (a link made
// again, a folder with what it holds): nothing that stands at `copie` is written over. False,
// with the reason in errno and nothing left at `copie`, when it cannot be.
bool copier_sans_ecraser(const std::string& source, const std::string& copie, mode_t mode) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (S_ISLNK(mode)) {
    fs::copy_symlink(source, copie, ec);  // fails where an entry stands
    if (ec) errno = ec.value();
    return !ec;
  }
  if (S_ISDIR(mode)
          ? mkdir(copie.c_str(), mode & 07777) != 0
          : !descripteur(open(copie.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)).valide())
    return false;
  fs::copy(source, copie,
           fs::copy_options::recursive | fs::copy_options::copy_symlinks |
               fs::copy_options::overwrite_existing,
           ec);
  if (!ec) return true;
  const int code = ec.value();
  fs::remove_all(copie, ec);  // made here: this run's
  errno = code;
  return false;
}

// Makes the folder `copie` holding a link to each file of the folder `source`, and so on in
// its folders (a symbolic link made again): the files kept under a second name without a
// rename. False, with the reason in errno and nothing made, when one cannot be.
bool lier_arbre(const std::string& source, const std::string& copie) {
  struct stat etat = {};
  if (lstat(source.c_str(), &etat) != 0 || mkdir(copie.c_str(), etat.st_mode & 07777) != 0) return false;
  bool fait = true;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(source, ec)) {
    const std::string de = e.path().native();
    const std::string vers = copie + "/" + e.path().filename().native();
    const std::filesystem::file_status s = e.symlink_status(ec);
    if (std::filesystem::is_symlink(s)) {
      std::filesystem::copy_symlink(de, vers, ec);
      fait = !ec;
    } else if (std::filesystem::is_directory(s)) {
      fait = lier_arbre(de, vers);
    } else {
      fait = link(de.c_str(), vers.c_str()) == 0;
    }
    if (!fait) break;
  }
  fait = fait && !ec;
  if (!fait) {
    const int code = ec ? ec.value() : errno;
    std::filesystem::remove_all(copie, ec);
    errno = code;
  }
  return fait;
}

}  // namespace

bool echanger_entrees(const std::string& nouveau, const std::string& nom, std::string& ancien,
                      int panne_echange, int panne_renommage, int panne_retour) {
  ancien.clear();
  if (echanger_sur_place(nouveau, nom, panne_echange)) {
    ancien = nouveau;
    return true;
  }
  // The earlier one kept aside under a name of its own, never one that stands: a file linked
  // there (its name then never empty), else moved there; another name tried where one stands.
  std::string cache;
  bool lie = false, aside = false;
  const bool fichiers = fichier_simple(nom) && fichier_simple(nouveau);
  for (int essai = 0; essai < 100 && !aside; ++essai) {
    cache = nom_provisoire(nom);
    lie = fichiers && link(nom.c_str(), cache.c_str()) == 0;
    aside = lie || deplacer_sans_ecraser(nom, cache);
    if (!aside && errno != EEXIST) return false;
  }
  if (!aside) return false;
  errno = panne_renommage;
  if (errno == 0 && std::rename(nouveau.c_str(), nom.c_str()) == 0) {
    ancien = cache;
    return true;
  }
  // The earlier one back in its place (its second name dropped); where even that is refused, it
  // stays aside, said in `ancien`.
  const int code = errno;
  if (lie)
    unlink(cache.c_str());
  else if (panne_retour != 0 || std::rename(cache.c_str(), nom.c_str()) != 0)
    ancien = cache;
  errno = code;
  return false;
}

bool retablir_entree(const std::string& nouveau, const std::string& nom, const std::string& ancien,
                     int panne_echange, int panne_retour) {
  std::error_code ec;
  if (echanger_sur_place(ancien, nom, panne_echange)) {
    std::filesystem::remove_all(ancien, ec);
    return true;
  }
  errno = panne_retour;
  if (errno != 0) return false;
  // A file put back in one rename, the new one dropped with it.
  if (fichier_simple(ancien)) return std::rename(ancien.c_str(), nom.c_str()) == 0;
  // Else the new one moved aside (back to its provisional name, else another), never onto an
  // entry that stands, then the earlier one renamed onto its own name.
  std::string ecarte = ancien == nouveau ? nom_provisoire(nom) : nouveau;
  bool ecartee = false;
  for (int essai = 0; essai < 100 && !ecartee; ++essai) {
    if (essai > 0) ecarte = nom_provisoire(nom);
    ecartee = deplacer_sans_ecraser(nom, ecarte);
    if (!ecartee && errno != EEXIST) return false;
  }
  if (!ecartee) return false;
  if (std::rename(ancien.c_str(), nom.c_str()) != 0) {
    // The new one back in its place; where even that is refused, it goes (nothing then stands
    // in the place), so that nothing of the run is left under a hidden name.
    const int code = errno;
    if (std::rename(ecarte.c_str(), nom.c_str()) != 0) std::filesystem::remove_all(ecarte, ec);
    errno = code;
    return false;
  }
  std::filesystem::remove_all(ecarte, ec);
  return true;
}

std::string creer_dossier_garde(const std::string& base) {
  for (int rang = 1; rang < 100; ++rang) {
    std::string dossier = base;
    if (rang > 1) dossier.append("-").append(std::to_string(rang));
    if (mkdir(dossier.c_str(), 0777) == 0) return dossier;
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

bool garder_sous_nom_visible(const std::string& ancien, const std::string& visible,
                             const pannes_garde& pannes) {
  struct stat etat = {};
  if (lstat(ancien.c_str(), &etat) != 0) return false;
  errno = pannes.renommage;
  if (errno == 0 && deplacer_sans_ecraser(ancien, visible)) return true;
  if (errno == EEXIST) return false;
  // Else linked there (a folder as a folder of links), else copied; `ancien` then removed.
  errno = pannes.lien;
  const bool lie = errno == 0 && (S_ISREG(etat.st_mode)   ? link(ancien.c_str(), visible.c_str()) == 0
                                  : S_ISDIR(etat.st_mode) ? lier_arbre(ancien, visible)
                                                          : false);
  if (!lie && errno == EEXIST) return false;
  std::error_code ec;
  if (!lie && !copier_sans_ecraser(ancien, visible, etat.st_mode)) return false;
  std::filesystem::remove_all(ancien, ec);
  return true;
}
