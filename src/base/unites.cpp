#include "base/unites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "base/fichiers_provisoires.h"
#include "base/unites_interne.h"

namespace {

// The record of output unit `unite`, made when missing.
unite_sortie& sortie(int unite);

// A write of the unit's file, or of standard output on the console unit, that did not go
// through: kept with the reason the system gave (errno, read at once), and the unit
// written no more. Writes to the caller's other streams are not checked.
[[gnu::cold, gnu::noinline]] void echec_ecriture(unite_sortie& u) {
  const int code = errno;
  if (!u.fichier && u.flux != &std::cout) return;
  noter_echec(u.numero, u.nom, code);
  u.echoue = true;
  u.flux = nullptr;
  u.rempli = 0;
}

// Writes `n` characters to the stream `b` of a unit whose writes fail past `limite` bytes
// (tests): the bytes up to the limit go through, then the write fails.
[[gnu::cold, gnu::noinline]] void ecrire_avec_limite(unite_sortie& u, std::streambuf* b,
                                                     const char* texte, std::size_t n) {
  const std::uint64_t passe = u.ecrits + n <= u.limite ? n
                              : u.limite > u.ecrits    ? u.limite - u.ecrits
                                                       : 0;
  errno = 0;
  const std::streamsize ecrit = b->sputn(texte, static_cast<std::streamsize>(passe));
  u.ecrits += static_cast<std::uint64_t>(ecrit > 0 ? ecrit : 0);
  if (passe < n) errno = u.code_limite;
  if (ecrit != static_cast<std::streamsize>(n)) echec_ecriture(u);
}

// Writes `n` characters to the stream `b` of the unit; a short write is a failure.
inline void ecrire_tampon(unite_sortie& u, std::streambuf* b, const char* texte, std::size_t n) {
  if (u.limite != std::numeric_limits<std::uint64_t>::max()) [[unlikely]] {
    ecrire_avec_limite(u, b, texte, n);
    return;
  }
  const auto attendu = static_cast<std::streamsize>(n);
  errno = 0;
  if (b->sputn(texte, attendu) != attendu) echec_ecriture(u);
}

// Sends what the unit's own buffer holds to its stream.
void vider_tampon(unite_sortie& u) {
  if (u.rempli == 0) return;
  const std::size_t n = u.rempli;
  u.rempli = 0;
  std::streambuf* b = u.flux ? u.flux->rdbuf() : nullptr;
  if (!b) return;
  ecrire_tampon(u, b, u.tampon.get(), n);
}

// Writes `n` characters straight to the unit's stream.
void ecrire_flux(unite_sortie& u, const char* texte, std::size_t n) {
  std::streambuf* b = u.flux->rdbuf();
  if (!b) return;
  ecrire_tampon(u, b, texte, n);
}

// Writes `n` characters on the unit, through its own buffer when it has one.
void ecrire_octets(unite_sortie& u, const char* texte, std::size_t n) {
  if (!u.flux) return;
  if (!u.tampon) {
    if (u.taille_tampon == 0) {
      ecrire_flux(u, texte, n);
      return;
    }
    // The buffer is taken at the first write: a run that writes nothing on the unit (the
    // trace of a run without a solve) never asks for its megabyte.
    u.tampon = std::make_unique_for_overwrite<char[]>(u.taille_tampon);
  }
  if (u.rempli + n > u.taille_tampon) {
    vider_tampon(u);
    if (!u.flux) return;
    if (n > u.taille_tampon) {
      ecrire_flux(u, texte, n);
      return;
    }
  }
  std::memcpy(u.tampon.get() + u.rempli, texte, n);
  u.rempli += n;
}

// Flushes the unit's buffers, its own and its stream's. A flush that fails is kept at
// once, while errno still holds its reason: for standard output the C library's own buffer
// is written here, so a pipe whose reader has gone first shows here ("Broken pipe").
void vider_sortie(unite_sortie& u) {
  vider_tampon(u);
  if (!u.flux) return;
  errno = 0;
  u.flux->flush();
  if ((u.fichier || u.flux == &std::cout) && u.flux->bad()) echec_ecriture(u);
}

// Closes the file of an output unit and removes it when it is a temporary one. A file that
// is no longer in its folder once closed (the folder was removed meanwhile) is lost. A file
// written under a provisional name is kept to be synced to the disk
// (`synchroniser_fichiers`) and put in place apart (`placer_sortie`).
void clore_sortie(unite_sortie& u) {
  if (!u.abandonne) vider_sortie(u);
  if (u.fichier && u.flux && !u.abandonne) {
    const int fd = u.fichier->tampon.fd();
    if (!u.remplace.empty()) {
      // The provisional file's lock outlives its stream: a second descriptor of the same open
      // file description holds it until the file is put in place.
      u.verrou = descripteur(fcntl(fd, F_DUPFD_CLOEXEC, 0));
      if (!u.verrou.valide()) echec_ecriture(u);
    }
#if defined(SYNC_FILE_RANGE_WRITE)
    // A drawing of the provisional folder: its writing to the disk starts now, and is waited
    // for before the outputs are put in place (`synchroniser_fichiers`).
    else if (!u.ecrit.empty()) {
      sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
#endif
    errno = 0;
    if (u.flux == nullptr) {  // its lock could not be kept
    } else if (u.fichier->tampon.close() == nullptr) {
      echec_ecriture(u);
    } else if (!u.ecrit.empty()) {
      a_synchroniser(u);
    } else if (u.temporaire.empty()) {
      struct stat etat = {};
      if (stat(u.nom.c_str(), &etat) != 0) noter_echec(u.numero, u.nom, ENOENT);
    }
  }
  u.fichier.reset();
  u.flux = nullptr;
  if (!u.temporaire.empty()) {
    std::error_code ec;
    std::filesystem::remove(u.temporaire, ec);
  }
}

// Removes the earlier drawing `dessin` of a kept drawing folder whose new one could not be
// written: the new notes would show it under that name. A link of that name goes, not what it
// leads to.
void retirer_dessin_perime(const std::string& dessin) {
  struct stat etat = {};
  if (lstat(dessin.c_str(), &etat) == 0 && !S_ISDIR(etat.st_mode)) unlink(dessin.c_str());
}

// Closes an output unit and puts its provisional file in place at once, unless its writing
// failed and an earlier file is there to keep; a drawing of a kept drawing folder that failed
// removes the earlier one instead.
void fermer_sortie(unite_sortie& u) {
  clore_sortie(u);
  if (!u.remplace.empty() && !u.abandonne && !synchroniser_fichiers()) u.echoue = true;
  if (u.dessin_sur_place && u.echoue && !u.abandonne) {
    unlink(u.ecrit.c_str());
    retirer_dessin_perime(std::exchange(u.remplace, {}));
  }
  bool refus = u.echoue;
  placer_sortie(u, refus);
  supprimer_anciennes();
}

}  // namespace

registre_unites::registre_unites() {
  unite_sortie& console = sorties[unite_console];
  console.numero = unite_console;
  console.flux = &std::cout;
  index[unite_console] = &console;
}

namespace {

// The registry, built on first use. Kept out of line: built in place, its construction
// kept every write from reaching the registry without a call.
[[gnu::noinline]] registre_unites* construire_registre() {
  static registre_unites r;
  return &r;
}

registre_unites& registre() {
  static registre_unites* const r = construire_registre();
  return *r;
}

}  // namespace

registre_unites& registre_sorties() { return registre(); }

std::map<int, unite_entree>& unites_entrees() { return registre().entrees; }

void noter_echec(int unite, const std::filesystem::path& fichier, int code, etape_echec etape) {
  std::vector<unite_echec>& echecs = registre().echecs;
  const std::string nom = fichier.string();
  for (const unite_echec& e : echecs)
    if (e.fichier == nom) return;
  echecs.push_back({unite, nom, code != 0 ? code : EIO, etape});
}

const panne* trouver_panne(panne_simulee quoi, std::string_view nom) {
  for (const panne& p : registre().pannes)
    if (p.quoi == quoi && nom.ends_with(p.fin_nom)) return &p;
  return nullptr;
}

int code_panne(panne_simulee quoi, std::string_view nom) {
  const panne* p = trouver_panne(quoi, nom);
  return p ? p->code : 0;
}

namespace {

unite_sortie& sortie(int unite) {
  auto& r = registre();
  unite_sortie& u = r.sorties[unite];
  u.numero = unite;
  if (unite >= 0 && unite < static_cast<int>(r.index.size()))
    r.index[static_cast<std::size_t>(unite)] = &u;
  return u;
}

// The record of a connected output unit; null when the unit is not connected.
unite_sortie* sortie_connectee(int unite) {
  auto& r = registre();
  unite_sortie* u = nullptr;
  if (unite >= 0 && unite < static_cast<int>(r.index.size())) {
    u = r.index[static_cast<std::size_t>(unite)];
  } else if (auto it = r.sorties.find(unite); it != r.sorties.end()) {
    u = &it->second;
  }
  return u && u->flux ? u : nullptr;
}

// The name in the provisional folder of `fichier` when it lies in the folder to be replaced;
// empty otherwise.
std::string chemin_provisoire(const std::filesystem::path& fichier) {
  const dossier_remplace& d = registre().dossier;
  if (d.provisoire.empty() || !sous_dossier(fichier.native(), d.dossier)) return {};
  return d.provisoire + fichier.native().substr(d.dossier.size());
}

// Connects `unite` to the file open for writing on `fd` (taken over), written under `ecrit`
// (`nom` when empty) and reported under `nom`. False, the failure kept and `fd` closed, when
// no stream can be made on it.
bool brancher_descripteur(int unite, const std::filesystem::path& nom, std::string ecrit, int fd,
                          std::size_t taille_tampon) {
  // With a buffer of the unit's own, the file's is not needed (1: none): each fill is one write.
  auto f = std::make_unique<fichier_ecrit>(fd, taille_tampon > 0 ? 1 : BUFSIZ);
  if (!f->tampon.is_open()) {
    const int code = errno;
    close(fd);
    if (faute_de_ressources(code)) registre().perte_ouverture = true;
    noter_echec(unite, nom, code);
    return false;
  }
  auto& u = sortie(unite);
  u.flux = &f->flux;
  u.fichier = std::move(f);
  u.nom = nom;
  u.ecrit = std::move(ecrit);
  u.taille_tampon = taille_tampon;
  if (const panne* p = trouver_panne(panne_simulee::ecriture, nom.native())) {
    u.limite = p->octets;
    u.code_limite = p->code;
  }
  return true;
}

// Connects `unite` to the file `ecrit` (`nom` when empty), opened from its start (or at its
// end when `ajouter`) with `drapeaux` more, and reported under `nom`. False, the failure
// kept, when it cannot be opened.
bool brancher_fichier(int unite, const std::filesystem::path& nom, std::string ecrit, bool ajouter,
                      std::size_t taille_tampon, int drapeaux = 0) {
  errno = code_panne(panne_simulee::ouverture, nom.native());
  const int fd =
      errno != 0
          ? -1
          : open(ecrit.empty() ? nom.c_str() : ecrit.c_str(),
                 O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (ajouter ? O_APPEND : O_TRUNC) | drapeaux,
                 0666);
  if (fd < 0) {
    // Short of descriptors or memory, any output may fail: the run's outputs are then not whole.
    if (faute_de_ressources(errno)) registre().perte_ouverture = true;
    noter_echec(unite, nom, errno);
    return false;
  }
  return brancher_descripteur(unite, nom, std::move(ecrit), fd, taille_tampon);
}

// Opens on `unite` a file to replace `fichier` once written, as `unite_ouvrir_remplacement`
// says; the leftovers of earlier runs removed first when `nettoyer`; `dessin` for a drawing of
// a kept drawing folder.
bool ouvrir_remplacement(int unite, const std::filesystem::path& fichier, std::size_t taille_tampon,
                         bool nettoyer, bool dessin);

}  // namespace

bool unite_ouvrir_ecriture(int unite, const std::filesystem::path& fichier, bool ajouter,
                           std::size_t taille_tampon) {
  unite_fermer(unite);
  const dossier_remplace& d = registre().dossier;
  if (d.sur_place && !ajouter && sous_dossier(fichier.native(), d.dossier)) {
    if (ouvrir_remplacement(unite, fichier, taille_tampon, false, true)) return true;
    retirer_dessin_perime(fichier.native());
    return false;
  }
  std::string provisoire = chemin_provisoire(fichier);
  if (provisoire.empty()) return brancher_fichier(unite, fichier, {}, ajouter, taille_tampon);
  // A drawing takes the mode of the earlier drawing of its name, as a note does. The
  // provisional folder is this run's: a link made in it meanwhile is not followed.
  struct stat etat = {};
  const bool precedent = stat(fichier.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
  if (!brancher_fichier(unite, fichier, provisoire, ajouter, taille_tampon, O_NOFOLLOW)) return false;
  if (precedent) chmod(provisoire.c_str(), etat.st_mode & 07777);
  return true;
}

namespace {

bool ouvrir_remplacement(int unite, const std::filesystem::path& fichier, std::size_t taille_tampon,
                         bool nettoyer, bool dessin) {
  namespace fs = std::filesystem;
  unite_fermer(unite);
  registre_unites& r = registre();
  std::error_code ec;
  std::string remplace = fichier.native();
  // A note that is a link is written through it: the file it leads to is replaced, the link
  // kept. A drawing of a kept drawing folder takes the place of the entry of its name, a link
  // too: what a link of that folder leads to, maybe outside it, is left alone.
  if (!dessin && fs::is_symlink(fs::symlink_status(fichier, ec)))
    remplace = chemin_reel(fichier).native();
  struct stat etat = {};
  const bool existe = (dessin ? lstat(remplace.c_str(), &etat) : stat(remplace.c_str(), &etat)) == 0;
  const bool lien = existe && S_ISLNK(etat.st_mode);
  // An output to replace that cannot be opened keeps every earlier one, whatever the reason.
  const auto ouvrir_tel_quel = [&r, unite, &fichier, taille_tampon] {
    const bool ouvert = brancher_fichier(unite, fichier, {}, false, taille_tampon);
    if (!ouvert) r.perte_ouverture = true;
    return ouvert;
  };
  // Anything but a file (a device such as /dev/null, a folder) is written, or refused, as it is.
  if (existe && !lien && !S_ISREG(etat.st_mode)) return ouvrir_tel_quel();
  // A file that could not be written to (read-only, say) is refused as a plain open would
  // refuse it: its name says it is to be kept.
  if (existe && !lien) {
    errno = code_panne(panne_simulee::ouverture, fichier.native());
    const int essai = errno != 0 ? -1 : open(remplace.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (essai < 0) {
      noter_echec(unite, fichier, errno);
      r.perte_ouverture = true;
      return false;
    }
    close(essai);
  }
  if (nettoyer)
    nettoyer_provisoires(dossier_de(remplace), debut_provisoire(remplace), genre_provisoire::fichier,
                         r.laissees, r.crochet_nettoyage);
  std::string provisoire;
  descripteur f;
  errno = code_panne(panne_simulee::creation, fichier.native());
  for (int essai = 0; essai < 100 && !f.valide() && errno == 0; ++essai) {
    provisoire = nom_provisoire(remplace);
    f = creer_fichier_verrouille(provisoire, 0666, r.crochet_avant_verrou);
    if (!f.valide() && errno == EEXIST) errno = 0;
  }
  if (!f.valide()) {
    const int code = errno != 0 ? errno : EEXIST;
    // A folder where the user may not create files (mode 555, another's folder that a link
    // leads into) but whose file the user may write: the file is written in place.
    if (existe && !lien && (code == EACCES || code == EPERM)) {
      r.sur_place.push_back({fichier.string(), code});
      return ouvrir_tel_quel();
    }
    noter_echec(unite, fichier, code);
    r.perte_ouverture = true;
    return false;
  }
  if (existe && !lien) fchmod(f.fd(), etat.st_mode & 07777);  // the replaced file's permissions kept
  if (r.crochet_creation) r.crochet_creation(provisoire);
  // The stream writes through the descriptor of creation, which holds the lock until the file
  // is closed (`clore_sortie` then keeps it on another).
  if (!brancher_descripteur(unite, fichier, provisoire, f.liberer(), taille_tampon)) {
    unlink(provisoire.c_str());
    r.perte_ouverture = true;
    return false;
  }
  unite_sortie& u = sortie(unite);
  u.remplace = std::move(remplace);
  u.precedent = existe;
  u.dessin_sur_place = dessin;
  if (existe) u.identite = {true, etat.st_dev, etat.st_ino};
  return true;
}

}  // namespace

bool unite_ouvrir_remplacement(int unite, const std::filesystem::path& fichier,
                               std::size_t taille_tampon) {
  return ouvrir_remplacement(unite, fichier, taille_tampon, true, false);
}

void unite_abandonner(int unite) {
  auto& r = registre();
  if (auto it = r.sorties.find(unite); it != r.sorties.end() && !it->second.remplace.empty())
    it->second.abandonne = true;
  unite_fermer(unite);
}

bool unites_remplacer_dossier(const std::filesystem::path& dossier) {
  registre_unites& r = registre();
  const std::string& nom = dossier.native();
  nettoyer_provisoires(dossier_de(nom), debut_provisoire(nom), genre_provisoire::dossier_dessins,
                       r.laissees, r.crochet_nettoyage);
  struct stat etat = {};
  const bool precedent = lstat(nom.c_str(), &etat) == 0;
  const bool dossier_precedent = precedent && S_ISDIR(etat.st_mode);
  // Whatever keeps the run from making its drawing folder keeps every earlier output.
  const auto refuser = [&r, &nom](int code) {
    r.perte_ouverture = true;
    noter_echec(0, nom, code);
    errno = code;
    return false;
  };
  // An earlier folder that cannot be replaced whole is kept, and written into.
  const auto garder_dossier = [&r, &nom](int code) {
    nettoyer_provisoires(nom, {}, genre_provisoire::fichier, r.laissees, r.crochet_nettoyage);
    r.dossier = {.dossier = nom,
                 .provisoire = {},
                 .verrou = {},
                 .precedent = true,
                 .mode = -1,
                 .sur_place = true,
                 .identite = {}};
    r.sur_place.push_back({nom, code});
    return true;
  };
  if (dossier_precedent) {
    int code = code_panne(panne_simulee::placement, nom);
    if (code == 0 && racine_montage(nom)) code = EBUSY;
    if (code == 0) code = arbre_amovible(nom, etat.st_dev);
    // Short of descriptors or memory, the folder could not be looked through: no reason to
    // write into it, and no drawing could be.
    if (faute_de_ressources(code)) return refuser(code);
    if (code != 0) return garder_dossier(code);
  }
  for (int essai = 0; essai < 100; ++essai) {
    std::string provisoire = nom_provisoire(nom);
    descripteur verrou;
    errno = code_panne(panne_simulee::creation, nom);
    if (errno == 0 && creer_dossier_verrouille(provisoire, verrou)) {
      r.dossier = {.dossier = nom,
                   .provisoire = std::move(provisoire),
                   .verrou = std::move(verrou),
                   .precedent = precedent,
                   .mode = dossier_precedent ? static_cast<int>(etat.st_mode & 07777) : -1,
                   .sur_place = false,
                   .identite = {precedent, precedent ? etat.st_dev : 0, precedent ? etat.st_ino : 0}};
      return true;
    }
    // A folder where the user may not create the new one (mode 555) but whose drawing folder
    // is there to be written into.
    if ((errno == EACCES || errno == EPERM) && dossier_precedent &&
        access(nom.c_str(), W_OK | X_OK) == 0)
      return garder_dossier(errno);
    if (errno != EEXIST) return refuser(errno);
  }
  return refuser(EEXIST);
}

bool unite_ouvrir_temporaire(int unite) {
  unite_fermer(unite);
  std::error_code ec;
  const std::filesystem::path dossier = std::filesystem::temp_directory_path(ec);
  if (ec) return false;
  // A name made of the clock and a counter; a name already taken is never reused.
  static std::atomic<unsigned> compteur{0};
  const auto horloge = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int essai = 0; essai < 100; ++essai) {
    const std::filesystem::path fichier =
        dossier / ("vok_" + std::to_string(horloge) + "_" + std::to_string(compteur++) + ".tmp");
    const int fd = open(fichier.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0 || !brancher_descripteur(unite, fichier, {}, fd, 0)) return false;
    sortie(unite).temporaire = fichier;
    return true;
  }
  return false;
}

void unite_connecter(int unite, std::ostream& flux) {
  unite_fermer(unite);
  sortie(unite).flux = &flux;
}

void unite_fermer(int unite) {
  auto& r = registre();
  if (auto it = r.sorties.find(unite); it != r.sorties.end()) {
    fermer_sortie(it->second);
    r.sorties.erase(it);
    if (unite >= 0 && unite < static_cast<int>(r.index.size()))
      r.index[static_cast<std::size_t>(unite)] = nullptr;
  }
  r.entrees.erase(unite);
}

bool unite_connectee(int unite) { return sortie_connectee(unite) != nullptr; }

bool unite_libre(int unite) {
  auto& r = registre();
  return r.sorties.find(unite) == r.sorties.end() && r.entrees.find(unite) == r.entrees.end();
}

void unite_ecrire_ligne(int unite, std::string_view texte) {
  // Straight to the buffer, the unit's own or the stream's: the trace writes millions of
  // lines, and a stream check per line costs more than the line. A unit's output state
  // is never read.
  if (unite_sortie* u = sortie_connectee(unite)) {
    if (u->tampon && u->rempli + texte.size() < u->taille_tampon) {  // the usual case
      char* fin = u->tampon.get() + u->rempli;
      std::memcpy(fin, texte.data(), texte.size());
      fin[texte.size()] = '\n';
      u->rempli += texte.size() + 1;
      return;
    }
    ecrire_octets(*u, texte.data(), texte.size());
    ecrire_octets(*u, "\n", 1);
  }
}

void unite_ecrire_sans_fin_ligne(int unite, std::string_view texte) {
  if (unite_sortie* u = sortie_connectee(unite)) ecrire_octets(*u, texte.data(), texte.size());
}

void unite_ecrire_enregistrement(int unite, std::string_view texte, std::size_t largeur) {
  unite_sortie* u = sortie_connectee(unite);
  if (!u) return;
  static constexpr std::string_view blancs =
      "                                                                ";
  const std::size_t n = texte.size() < largeur ? texte.size() : largeur;
  ecrire_octets(*u, texte.data(), n);
  for (std::size_t reste = largeur - n; reste > 0;) {
    const std::size_t morceau = reste < blancs.size() ? reste : blancs.size();
    ecrire_octets(*u, blancs.data(), morceau);
    reste -= morceau;
  }
  ecrire_octets(*u, "\n", 1);
}

void unites_vider() {
  for (auto& [numero, u] : registre().sorties) vider_sortie(u);
}

void unite_vider(int unite) {
  if (unite_sortie* u = sortie_connectee(unite)) vider_sortie(*u);
}
namespace {

// True when the place of `s` holds another entry than when the output was opened: an output
// that another run put there since (a run replaces every output by a new entry).
bool remplacee_depuis_ouverture(const sortie_a_placer& s) {
  struct stat etat = {};
  if (lstat(s.place.c_str(), &etat) != 0) return false;
  return !s.identite.existe || etat.st_dev != s.identite.appareil || etat.st_ino != s.identite.inode;
}

}  // namespace

void unites_fermer_fichiers() {
  registre_unites& r = registre();
  std::vector<int> closes;
  std::vector<sortie_a_placer> sorties;  // the outputs that take the place of earlier entries
  // An output to put in place that could not be written whole, or opened.
  bool perte = std::exchange(r.perte_ouverture, false);
  if (!r.dossier.provisoire.empty())
    sorties.push_back(
        {0, r.dossier.dossier, r.dossier.dossier, r.dossier.precedent, r.dossier.identite});
  for (auto& [numero, u] : r.sorties) {
    if (!u.fichier && u.remplace.empty()) continue;
    clore_sortie(u);
    if (!u.remplace.empty() && !u.abandonne && u.echoue) perte = true;
    if (!u.remplace.empty() && !u.abandonne)
      sorties.push_back({numero, u.nom.native(), u.remplace, u.precedent, u.identite});
    closes.push_back(numero);
  }
  if (!synchroniser_fichiers()) perte = true;
  synchroniser_dossier();
  perte = perte || dessin_perdu();
  std::vector<std::string> places;
  for (const sortie_a_placer& s : sorties) places.push_back(s.place);
  // Another run putting its outputs in the same places is waited for, so that the outputs in
  // place are one run's; a stop signal meanwhile leaves every earlier output as it was.
  std::vector<verrou_sortie> verrous;
  const prise_verrous prise = places.empty() ? prise_verrous::prises : prendre_verrous(places, verrous);
  // An incomplete run leaves in place the outputs that another run put there since it began.
  if (prise == prise_verrous::prises && r.incomplet)
    r.supplantee = std::any_of(sorties.begin(), sorties.end(), remplacee_depuis_ouverture);
  if (prise == prise_verrous::arretee || r.supplantee) {
    for (const int numero : closes) r.sorties[numero].abandonne = true;
    abandonner_dossier();
  }
  if (prise == prise_verrous::impossible) perte = true;
  {
    // The folder first: when it cannot take its place, the earlier notes stay beside it.
    const signaux_retenus retenus;
    publier_dossier(perte);
    for (const int numero : closes) placer_sortie(r.sorties[numero], perte);
  }
  reunir_note_et_dessins(sorties);
  synchroniser_dossiers_places();
  supprimer_anciennes();
  rendre_verrous(verrous);
  r.garde.clear();
  for (const int numero : closes) {
    r.sorties.erase(numero);
    if (numero >= 0 && numero < static_cast<int>(r.index.size()))
      r.index[static_cast<std::size_t>(numero)] = nullptr;
  }
}

const std::vector<unite_sur_place>& unites_sur_place() { return registre().sur_place; }

const std::vector<std::string>& unites_gardes() { return registre().gardes; }

const std::vector<unite_non_retablie>& unites_non_retablies() { return registre().non_retablies; }

void unites_fixer_dossier_garde(const std::string& base) { registre().base_garde = base; }

const std::vector<entree_laissee>& unites_laissees() { return registre().laissees; }

bool unites_attente_arretee() { return registre().attente_arretee; }

bool unites_arret_avant_attente() { return registre().arret_avant_attente; }

const std::string& unites_verrou_attendu() { return registre().verrou_attendu; }

const std::vector<sortie_sans_verrou>& unites_sans_verrou() { return registre().sans_verrou; }

namespace {

// Why the lock file could not be used, in ASCII.
std::string cause_verrou(int code) {
  switch (code) {
    case EISDIR: return "un dossier porte ce nom";
    case ELOOP: return "un lien symbolique porte ce nom";
    case EEXIST: return "une entree qui n'est pas un fichier porte ce nom";
    default: return std::strerror(code);
  }
}

}  // namespace

std::string unite_texte_sans_verrou(const sortie_sans_verrou& s) {
  return "ATTENTION : sorties mises en place sans protection contre un autre calcul du meme "
         "fichier de donnees : verrou " +
         s.verrou + " inutilisable (" + cause_verrou(s.code) + "), verrou " + s.verrou_bis +
         " inutilisable (" + cause_verrou(s.code_bis) + ")";
}

void unites_marquer_incomplet() { registre().incomplet = true; }

bool unites_supplantees() { return registre().supplantee; }

bool unite_garde_precedent(int unite) {
  const auto& sorties = registre().sorties;
  const auto it = sorties.find(unite);
  return it != sorties.end() && !it->second.remplace.empty() && it->second.precedent &&
         !it->second.abandonne && it->second.echoue;
}

void unites_fixer_crochet_placement(void (*crochet)()) { registre().crochet_placement = crochet; }

void unites_fixer_crochet_creation(void (*crochet)(const std::string&)) {
  registre().crochet_creation = crochet;
}

void unites_fixer_crochet_attente(void (*crochet)(const std::string&)) {
  registre().crochet_attente = crochet;
}

void unites_fixer_crochet_verrou_existant(void (*crochet)(const std::string&)) {
  registre().crochet_verrou_existant = crochet;
}

void unites_fixer_crochet_avant_verrou(void (*crochet)(const std::string&)) {
  registre().crochet_avant_verrou = crochet;
}

void unites_fixer_crochet_nom_provisoire(std::string (*crochet)(const std::string&)) {
  registre().crochet_nom_provisoire = crochet;
}

void unites_fixer_crochet_nettoyage(void (*crochet)(const std::string&)) {
  registre().crochet_nettoyage = crochet;
}

void unites_simuler_panne(panne_simulee quoi, std::string fin_nom, int code, std::uint64_t octets) {
  registre().pannes.push_back({quoi, std::move(fin_nom), code, octets});
}

const std::vector<unite_echec>& unites_echecs() { return registre().echecs; }

void unites_vider_sortie_standard() {
  unite_sortie& console = sortie(unite_console);
  vider_sortie(console);
  // A console connected to a stream of the caller's (an in-process run) leaves standard
  // output to the caller.
  if (console.flux != nullptr && console.flux != &std::cout) return;
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) noter_echec(unite_console, {}, errno);
}

// Plain ASCII: the line goes to standard error, read on a terminal of any encoding.
std::string unite_texte_echec(const unite_echec& echec) {
  if (echec.unite == unite_console && echec.fichier.empty())
    return std::string("ERREUR : ecriture de la sortie standard impossible : ") +
           std::strerror(echec.code);
  switch (echec.etape) {
    case etape_echec::placement:
      return "ERREUR : mise en place du nouveau " + echec.fichier +
             " impossible : " + std::strerror(echec.code);
    case etape_echec::dossier:
      return "ERREUR : synchronisation du dossier " + echec.fichier +
             " sur le disque impossible : " + std::strerror(echec.code) +
             " : les sorties y sont en place";
    case etape_echec::lecture:
      return "ERREUR : lecture du fichier " + echec.fichier +
             " impossible : " + std::strerror(echec.code);
    case etape_echec::verrou:
      return "ERREUR : ouverture du verrou " + echec.fichier +
             " impossible : " + std::strerror(echec.code);
    case etape_echec::ecriture: break;
  }
  return "ERREUR : ecriture du fichier " + echec.fichier + " impossible : " + std::strerror(echec.code);
}

void unites_reinitialiser() {
  auto& r = registre();
  unites_fermer_fichiers();
  for (auto& [numero, u] : r.sorties) vider_sortie(u);
  r.sorties.clear();
  r.index.fill(nullptr);
  r.entrees.clear();
  r.echecs.clear();
  r.sur_place.clear();
  r.gardes.clear();
  r.non_retablies.clear();
  r.laissees.clear();
  r.pannes.clear();
  r.base_garde.clear();
  r.perte_ouverture = false;
  r.attente_arretee = false;
  r.arret_avant_attente = false;
  r.verrou_attendu.clear();
  r.sans_verrou.clear();
  r.incomplet = false;
  r.supplantee = false;
  r.crochet_verrou_existant = nullptr;
  r.crochet_placement = nullptr;
  r.crochet_creation = nullptr;
  r.crochet_avant_verrou = nullptr;
  r.crochet_nettoyage = nullptr;
  r.crochet_attente = nullptr;
  r.crochet_nom_provisoire = nullptr;
  r.dossier = {};
  std::clearerr(stdout);  // a failure of standard output belongs to the run that met it
  std::cout.clear();
  sortie(unite_console).flux = &std::cout;
}
