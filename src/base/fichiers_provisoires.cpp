#include "base/fichiers_provisoires.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/unites.h"

bool synchroniser(const char* chemin, int drapeaux) {
  const int f = open(chemin, drapeaux | O_CLOEXEC | O_NOCTTY);
  if (f < 0) return false;
  const bool fait = fsync(f) == 0;
  const int code = errno;
  close(f);
  errno = code;
  return fait;
}

std::size_t debut_nom(const std::string& fichier) {
  const std::size_t separateur = fichier.rfind('/');
  return separateur == std::string::npos ? 0 : separateur + 1;
}

std::string dossier_de(const std::string& fichier) {
  const std::size_t n = debut_nom(fichier);
  return n == 0 ? std::string(".") : fichier.substr(0, n);
}

std::string debut_provisoire(const std::string& fichier) {
  std::string debut = ".";
  debut.append(fichier, debut_nom(fichier), 255 - 1 - 1 - 10 - 1 - 6);
  debut += '.';
  return debut;
}

std::string nom_provisoire(const std::string& fichier, unsigned sel) {
  static constexpr char chiffres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const int local = 0;  // its address differs from process to process
  auto graine =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (reinterpret_cast<std::uintptr_t>(&local) << 16) ^ (sel * 7919ull);
  std::string provisoire(fichier, 0, debut_nom(fichier));
  provisoire += debut_provisoire(fichier);
  provisoire += std::to_string(getpid());
  provisoire += '.';
  for (int i = 0; i < 6; ++i) {
    provisoire += chiffres[graine % 36];
    graine /= 36;
  }
  return provisoire;
}

pid_t pid_provisoire(std::string_view nom, std::string_view debut) {
  if (nom.size() < 10 || nom[0] != '.' || !nom.starts_with(debut)) return 0;
  const std::size_t point = nom.size() - 7;
  if (nom[point] != '.') return 0;
  for (const char c : nom.substr(point + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return 0;
  std::size_t debut_pid = point;
  while (debut_pid > 0 && nom[debut_pid - 1] >= '0' && nom[debut_pid - 1] <= '9') --debut_pid;
  if (debut_pid == point || point - debut_pid > 9 || debut_pid < 2 || nom[debut_pid - 1] != '.')
    return 0;
  if (!debut.empty() && debut_pid != debut.size()) return 0;
  pid_t pid = 0;
  for (const char c : nom.substr(debut_pid, point - debut_pid)) pid = pid * 10 + (c - '0');
  return pid;
}

void nettoyer_provisoires(const std::string& dossier, std::string_view debut) {
  DIR* d = opendir(dossier.c_str());
  if (!d) return;
  std::vector<std::string> restes;
  const pid_t moi = getpid();
  while (const dirent* e = readdir(d)) {
    const pid_t pid = pid_provisoire(e->d_name, debut);
    if (pid > 0 && pid != moi && kill(pid, 0) == -1 && errno == ESRCH) restes.emplace_back(e->d_name);
  }
  closedir(d);
  for (const std::string& reste : restes) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dossier) / reste, ec);
  }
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

bool arbre_amovible(const std::string& chemin, dev_t appareil) {
  DIR* d = opendir(chemin.c_str());
  if (!d) return false;
  bool amovible = true, verifie = false;
  while (amovible) {
    const dirent* e = readdir(d);
    if (!e) break;
    const std::string_view nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    if (!verifie) {
      verifie = true;
      if (access(chemin.c_str(), W_OK | X_OK) != 0) amovible = false;
    }
    if (!amovible || (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN)) continue;
    const std::string sous = chemin + "/" + e->d_name;
    struct stat etat = {};
    if (lstat(sous.c_str(), &etat) != 0) {
      amovible = false;
    } else if (S_ISDIR(etat.st_mode)) {
      amovible = etat.st_dev == appareil && !racine_montage(sous) && arbre_amovible(sous, appareil);
    }
  }
  closedir(d);
  return amovible;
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

}  // namespace

bool echanger_entrees(const std::string& nouveau, const std::string& nom, unsigned sel,
                      std::string& ancien, int panne_echange, int panne_renommage) {
  ancien.clear();
  if (echanger_sur_place(nouveau, nom, panne_echange)) {
    ancien = nouveau;
    return true;
  }
  const std::string cache = nom_provisoire(nom, sel);
  struct stat etat = {}, neuf = {};
  const bool fichier = lstat(nom.c_str(), &etat) == 0 && S_ISREG(etat.st_mode) &&
                       lstat(nouveau.c_str(), &neuf) == 0 && S_ISREG(neuf.st_mode);
  const bool garde =
      (fichier ? link(nom.c_str(), cache.c_str()) : std::rename(nom.c_str(), cache.c_str())) == 0;
  if (!garde && !fichier) return false;
  errno = panne_renommage;
  if (errno == 0 && std::rename(nouveau.c_str(), nom.c_str()) == 0) {
    if (garde) ancien = cache;
    return true;
  }
  const int code = errno;
  if (garde && fichier) unlink(cache.c_str());
  if (garde && !fichier) std::rename(cache.c_str(), nom.c_str());
  errno = code;
  return false;
}

bool retablir_entree(const std::string& nouveau, const std::string& nom, const std::string& ancien,
                     int panne_echange) {
  std::error_code ec;
  if (echanger_sur_place(ancien, nom, panne_echange)) {
    std::filesystem::remove_all(ancien, ec);
    return true;
  }
  // Else the new one moved back under its provisional name, then the earlier one renamed onto
  // its own.
  if (ancien == nouveau || std::rename(nom.c_str(), nouveau.c_str()) != 0) return false;
  if (std::rename(ancien.c_str(), nom.c_str()) != 0) {
    const int code = errno;
    std::rename(nouveau.c_str(), nom.c_str());
    errno = code;
    return false;
  }
  std::filesystem::remove_all(nouveau, ec);
  return true;
}
