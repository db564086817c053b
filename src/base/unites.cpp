#include "base/unites.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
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

struct unite_sortie {
  int numero = 0;
  // The unit's own buffer, when one was asked for: lines are gathered in it and reach the
  // stream when it fills, in one write, rather than one stream call per line.
  std::unique_ptr<char[]> tampon;
  std::size_t taille_tampon = 0;
  std::size_t rempli = 0;
  std::unique_ptr<std::ofstream> fichier;  // null when the stream belongs to the caller
  std::ostream* flux = nullptr;            // null once a write of the file has failed
  std::filesystem::path nom;               // the file's name as opened; empty for a stream
  std::string ecrit;  // the file written when it is not `nom`: a provisional one; empty otherwise
  std::filesystem::path temporaire;  // removed when the unit is closed; empty otherwise
  std::string remplace;              // the file that `ecrit` replaces when the unit is closed, or empty
  bool abandonne = false;            // `ecrit` is removed when closed, `remplace` left as it was
  bool precedent = false;            // `remplace` existed: kept whole when this run's is not
  bool echoue = false;               // a write, flush, sync or close of the file failed
  // A simulated failure (tests): the writes past `limite` bytes fail with `code_limite`;
  // `ecrits` counts the bytes written meanwhile.
  std::uint64_t ecrits = 0;
  std::uint64_t limite = std::numeric_limits<std::uint64_t>::max();
  int code_limite = 0;
};

// The name of the file that the unit writes.
const char* chemin_ecrit(const unite_sortie& u) {
  return u.ecrit.empty() ? u.nom.c_str() : u.ecrit.c_str();
}

// Keeps the failure of `fichier`, written on `unite`, once per file, with the system's
// reason `code` (an input/output error when the system gave none).
void noter_echec(int unite, const std::filesystem::path& fichier, int code);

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

// Keeps the provisional file of `u`, closed, to be synced before it is put in place.
void a_synchroniser(const unite_sortie& u);

// Syncs to the disk the provisional files closed since the last call. Their writing to the
// disk is started for all of them first, then waited for one by one: the journal of the file
// system is then committed about once, not once a file. False when one could not be synced,
// its failure kept.
bool synchroniser_fichiers();

// Closes the file of an output unit and removes it when it is a temporary one. A file that
// is no longer in its folder once closed (the folder was removed meanwhile) is lost. A file
// written under a provisional name is kept to be synced to the disk
// (`synchroniser_fichiers`) and put in place apart (`placer_sortie`).
void clore_sortie(unite_sortie& u) {
  if (!u.abandonne) vider_sortie(u);
  if (u.fichier && u.flux && !u.abandonne) {
    errno = 0;
    u.fichier->close();
    if (u.fichier->fail()) {
      echec_ecriture(u);
    } else if (!u.ecrit.empty()) {
      a_synchroniser(u);
    } else if (u.temporaire.empty()) {
      struct stat etat = {};
      if (stat(chemin_ecrit(u), &etat) != 0) noter_echec(u.numero, u.nom, ENOENT);
    }
  }
  u.fichier.reset();
  u.flux = nullptr;
  if (!u.temporaire.empty()) {
    std::error_code ec;
    std::filesystem::remove(u.temporaire, ec);
  }
}

// Puts the provisional file of a closed unit in the place of the file it replaces, or removes
// it: when the unit is abandoned, or when `refus` and there is an earlier file, which then
// stays as it was (`unites_gardes`). `refus` (in/out) is set when the file cannot take its
// place: every output put in place before is then put back (`placer_entree`).
void placer_sortie(unite_sortie& u, bool& refus);

// Removes the earlier entries whose place the outputs took (`placer_entree`).
void supprimer_anciennes();

// Closes an output unit and puts its provisional file in place at once, unless its writing
// failed and an earlier file is there to keep.
void fermer_sortie(unite_sortie& u) {
  clore_sortie(u);
  if (!u.remplace.empty() && !u.abandonne && !synchroniser_fichiers()) u.echoue = true;
  bool refus = u.echoue;
  placer_sortie(u, refus);
  supprimer_anciennes();
}

// The drawing folder of the run: the files opened under `dossier` are written in
// `provisoire`, a new folder beside it, which takes its place when the files are closed; or,
// when the earlier folder cannot be replaced whole (`sur_place`), into it, each under a
// provisional name of its own that takes the place of the earlier file of its name.
struct dossier_remplace {
  std::string dossier;
  std::string provisoire;
  bool precedent = false;  // an earlier entry stood at `dossier`
  int mode = -1;           // the earlier folder's mode, given to the new one; -1 when none
  bool sur_place = false;
};

// A provisional file closed: its unit, its name as opened and the file written.
struct fichier_provisoire {
  int unite = 0;
  std::filesystem::path nom;
  std::string ecrit;
};

// An output put in place beside its earlier entry: its unit (0 for the drawing folder), its
// name as opened, the entry whose place it took, its provisional name, and where the earlier
// entry now stands: removed once every output is in place, put back when one cannot be.
struct sortie_placee {
  int unite = 0;
  std::string nom;
  std::string place;
  std::string nouveau;
  std::string ancien;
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
  std::set<std::string> a_synchroniser;                     // folders where an entry was put in place
  std::vector<fichier_provisoire> fichiers_a_synchroniser;  // closed, not synced yet
  std::vector<sortie_placee> placees;                       // put in place, earlier ones kept
  std::vector<panne> pannes;
  dossier_remplace dossier;
  unsigned provisoires = 0;  // provisional names made, so that each differs
  // The output units numbered below 128, found without a search (a write per line).
  std::array<unite_sortie*, 128> index{};
  registre_unites() {
    unite_sortie& console = sorties[unite_console];
    console.numero = unite_console;
    console.flux = &std::cout;
    index[unite_console] = &console;
  }
};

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

std::map<int, unite_entree>& unites_entrees() { return registre().entrees; }

namespace {

// The record of output unit `unite`, made when missing.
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

void noter_echec(int unite, const std::filesystem::path& fichier, int code) {
  std::vector<unite_echec>& echecs = registre().echecs;
  const std::string nom = fichier.string();
  for (const unite_echec& e : echecs)
    if (e.fichier == nom) return;
  echecs.push_back({unite, nom, code != 0 ? code : EIO});
}

// The simulated failure of `quoi` on `nom`; null when none (tests).
const panne* trouver_panne(panne_simulee quoi, std::string_view nom) {
  for (const panne& p : registre().pannes)
    if (p.quoi == quoi && nom.ends_with(p.fin_nom)) return &p;
  return nullptr;
}

// The errno of the simulated failure of `quoi` on `nom`; 0 when none.
int code_panne(panne_simulee quoi, std::string_view nom) {
  const panne* p = trouver_panne(quoi, nom);
  return p ? p->code : 0;
}

// The name in the provisional folder of `fichier` when it lies in the folder to be replaced;
// empty otherwise.
std::string chemin_provisoire(const std::filesystem::path& fichier) {
  const dossier_remplace& d = registre().dossier;
  if (d.provisoire.empty() || !sous_dossier(fichier.native(), d.dossier)) return {};
  return d.provisoire + fichier.native().substr(d.dossier.size());
}

// True when a file under the provisional folder could not be written (or opened).
bool dessin_perdu() {
  const dossier_remplace& d = registre().dossier;
  if (d.provisoire.empty()) return false;
  for (const unite_echec& e : registre().echecs)
    if (sous_dossier(e.fichier, d.dossier) || e.fichier == d.dossier) return true;
  return false;
}

// Puts back the earlier entry of every output put in place so far, so that none replaces its
// earlier one (`unites_gardes`); an output without an earlier entry stays.
void reprendre_placees() {
  registre_unites& r = registre();
  for (const sortie_placee& p : std::exchange(r.placees, {})) {
    if (retablir_entree(p.nouveau, p.place, p.ancien, code_panne(panne_simulee::echange, p.nom)))
      r.gardes.push_back(p.nom);
    else
      noter_echec(p.unite, p.nom, errno);
  }
}

// Puts the provisional entry `nouveau` of the output `nom` (written on `unite`, 0 for the
// drawing folder) in the place of the entry `place`, the earlier entry kept aside until every
// output is in place (`placees`). When it cannot take that place, its failure is kept, it is
// removed, and every output put in place before is put back: the outputs in place stay those
// of one run. False then.
bool placer_entree(int unite, const std::string& nom, const std::string& place,
                   const std::string& nouveau) {
  registre_unites& r = registre();
  r.a_synchroniser.insert(dossier_de(place));
  std::string ancien;
  struct stat etat = {};
  const bool precedent = lstat(place.c_str(), &etat) == 0;
  const int renommage = code_panne(panne_simulee::renommage, nom);
  errno = renommage;
  const bool fait = precedent ? echanger_entrees(nouveau, place, ++r.provisoires, ancien,
                                                 code_panne(panne_simulee::echange, nom), renommage)
                              : errno == 0 && std::rename(nouveau.c_str(), place.c_str()) == 0;
  if (fait) {
    if (!ancien.empty()) r.placees.push_back({unite, nom, place, nouveau, std::move(ancien)});
    return true;
  }
  noter_echec(unite, nom, errno);
  std::error_code ec;
  std::filesystem::remove_all(nouveau, ec);
  reprendre_placees();
  if (precedent) r.gardes.push_back(nom);
  return false;
}

// Gives the provisional folder the earlier folder's mode and syncs it to the disk before the
// outputs are put in place: a folder that cannot be synced is lost as a drawing that cannot be
// written is (`dessin_perdu`), and replaces nothing.
void synchroniser_dossier() {
  const dossier_remplace& d = registre().dossier;
  if (d.provisoire.empty()) return;
  if (d.mode >= 0) chmod(d.provisoire.c_str(), static_cast<mode_t>(d.mode));
  errno = code_panne(panne_simulee::synchronisation, d.dossier);
  if (errno != 0 || !synchroniser(d.provisoire.c_str(), O_RDONLY | O_DIRECTORY))
    noter_echec(0, d.dossier, errno);
}

// Puts the provisional folder in the place of the folder it replaces, whatever stood there (a
// folder, a file, a link, what it leads to left alone), unless `refus` and an earlier entry
// stood there, which then stays as it was, the provisional folder removed. `refus` (in/out) is
// set when the folder cannot take its place.
void publier_dossier(bool& refus) {
  registre_unites& r = registre();
  const dossier_remplace d = std::exchange(r.dossier, {});
  if (d.provisoire.empty()) return;
  if (refus && d.precedent) {
    std::error_code ec;
    std::filesystem::remove_all(d.provisoire, ec);
    r.gardes.push_back(d.dossier);
    return;
  }
  if (!placer_entree(0, d.dossier, d.dossier, d.provisoire)) refus = true;
}

// An earlier entry that cannot be removed is left under its hidden name, which the next run
// removes as the leftover of a process no longer running: every output of this run is whole
// and in place, so it is no failure of the run.
void supprimer_anciennes() {
  for (const sortie_placee& p : std::exchange(registre().placees, {})) {
    std::error_code ec;
    if (code_panne(panne_simulee::suppression, p.nom) == 0 && unlink(p.ancien.c_str()) != 0)
      std::filesystem::remove_all(p.ancien, ec);
  }
}

void a_synchroniser(const unite_sortie& u) {
  registre().fichiers_a_synchroniser.push_back({u.numero, u.nom, u.ecrit});
}

bool synchroniser_fichiers() {
  const std::vector<fichier_provisoire> fichiers = std::exchange(registre().fichiers_a_synchroniser, {});
#if defined(SYNC_FILE_RANGE_WRITE)
  for (const fichier_provisoire& f : fichiers) {
    const int d = open(f.ecrit.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (d < 0) continue;
    sync_file_range(d, 0, 0, SYNC_FILE_RANGE_WRITE);
    close(d);
  }
#endif
  bool fait = true;
  for (const fichier_provisoire& f : fichiers) {
    errno = code_panne(panne_simulee::synchronisation, f.nom.native());
    if (errno == 0 && synchroniser(f.ecrit.c_str())) continue;
    noter_echec(f.unite, f.nom, errno);
    fait = false;
  }
  return fait;
}

void placer_sortie(unite_sortie& u, bool& refus) {
  if (u.remplace.empty()) return;
  const std::string remplace = std::exchange(u.remplace, {});
  const bool conserve = !u.abandonne && refus && u.precedent;
  if (u.abandonne || conserve) {
    unlink(u.ecrit.c_str());
    if (conserve) registre().gardes.push_back(u.nom.string());
    return;
  }
  if (!placer_entree(u.numero, u.nom.native(), remplace, u.ecrit)) refus = true;
}

// Connects `unite` to the file `ecrit` (`nom` when empty), opened from its start (or at its
// end when `ajouter`) and reported under `nom`. False, the failure kept, when it cannot be
// opened.
bool brancher_fichier(int unite, const std::filesystem::path& nom, std::string ecrit, bool ajouter,
                      std::size_t taille_tampon) {
  auto f = std::make_unique<std::ofstream>();
  // With a buffer of the unit's own, the file's is not needed: each fill is one write. A
  // file buffer is set before the file is opened, the only time it takes it.
  if (taille_tampon > 0) f->rdbuf()->pubsetbuf(nullptr, 0);
  errno = 0;
  f->open(ecrit.empty() ? nom.c_str() : ecrit.c_str(),
          std::ios::binary | (ajouter ? std::ios::app : std::ios::trunc));
  if (!f->is_open()) {
    noter_echec(unite, nom, errno);
    return false;
  }
  auto& u = sortie(unite);
  u.flux = f.get();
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

}  // namespace

namespace {

// Opens on `unite` a file to replace `fichier` once written, as `unite_ouvrir_remplacement`
// says; the leftovers of earlier runs removed first when `nettoyer`.
bool ouvrir_remplacement(int unite, const std::filesystem::path& fichier, std::size_t taille_tampon,
                         bool nettoyer);

}  // namespace

bool unite_ouvrir_ecriture(int unite, const std::filesystem::path& fichier, bool ajouter,
                           std::size_t taille_tampon) {
  unite_fermer(unite);
  const dossier_remplace& d = registre().dossier;
  if (d.sur_place && !ajouter && sous_dossier(fichier.native(), d.dossier))
    return ouvrir_remplacement(unite, fichier, taille_tampon, false);
  std::string provisoire = chemin_provisoire(fichier);
  if (provisoire.empty()) return brancher_fichier(unite, fichier, {}, ajouter, taille_tampon);
  // A drawing takes the mode of the earlier drawing of its name, as a note does.
  struct stat etat = {};
  const bool precedent = stat(fichier.c_str(), &etat) == 0 && S_ISREG(etat.st_mode);
  if (!brancher_fichier(unite, fichier, provisoire, ajouter, taille_tampon)) return false;
  if (precedent) chmod(provisoire.c_str(), etat.st_mode & 07777);
  return true;
}

namespace {

bool ouvrir_remplacement(int unite, const std::filesystem::path& fichier, std::size_t taille_tampon,
                         bool nettoyer) {
  namespace fs = std::filesystem;
  unite_fermer(unite);
  std::error_code ec;
  std::string remplace = fichier.native();
  if (fs::is_symlink(fs::symlink_status(fichier, ec))) remplace = chemin_reel(fichier).native();
  // Anything but a file (a device such as /dev/null, a folder) is written, or refused, as it is.
  struct stat etat = {};
  const bool existe = stat(remplace.c_str(), &etat) == 0;
  if (existe && !S_ISREG(etat.st_mode))
    return brancher_fichier(unite, fichier, {}, false, taille_tampon);
  // A file that could not be written to (read-only, say) is refused as a plain open would
  // refuse it: its name says it is to be kept.
  if (existe) {
    errno = code_panne(panne_simulee::ouverture, fichier.native());
    const int essai = errno != 0 ? -1 : open(remplace.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (essai < 0) {
      noter_echec(unite, fichier, errno);
      return false;
    }
    close(essai);
  }
  if (nettoyer) nettoyer_provisoires(dossier_de(remplace), debut_provisoire(remplace));
  std::string provisoire;
  int f = -1;
  errno = code_panne(panne_simulee::creation, fichier.native());
  for (int essai = 0; essai < 100 && f < 0 && errno == 0; ++essai) {
    provisoire = nom_provisoire(remplace, ++registre().provisoires);
    f = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f < 0 && errno == EEXIST) errno = 0;
  }
  if (f < 0) {
    const int code = errno != 0 ? errno : EEXIST;
    // A folder where the user may not create files (mode 555, another's folder that a link
    // leads into) but whose file the user may write: the file is written in place.
    if (existe && (code == EACCES || code == EPERM)) {
      registre().sur_place.push_back({fichier.string(), code});
      return brancher_fichier(unite, fichier, {}, false, taille_tampon);
    }
    noter_echec(unite, fichier, code);
    return false;
  }
  if (existe) fchmod(f, etat.st_mode & 07777);  // the replaced file's permissions kept
  close(f);
  if (!brancher_fichier(unite, fichier, provisoire, false, taille_tampon)) {
    unlink(provisoire.c_str());
    return false;
  }
  unite_sortie& u = sortie(unite);
  u.remplace = std::move(remplace);
  u.precedent = existe;
  return true;
}

}  // namespace

bool unite_ouvrir_remplacement(int unite, const std::filesystem::path& fichier,
                               std::size_t taille_tampon) {
  return ouvrir_remplacement(unite, fichier, taille_tampon, true);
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
  nettoyer_provisoires(dossier_de(nom), debut_provisoire(nom));
  struct stat etat = {};
  const bool precedent = lstat(nom.c_str(), &etat) == 0;
  const bool dossier_precedent = precedent && S_ISDIR(etat.st_mode);
  // An earlier folder that cannot be replaced whole is kept, and written into.
  const auto garder_dossier = [&r, &nom](int code) {
    nettoyer_provisoires(nom, {});
    r.dossier = {.dossier = nom, .provisoire = {}, .precedent = true, .mode = -1, .sur_place = true};
    r.sur_place.push_back({nom, code});
    return true;
  };
  if (dossier_precedent) {
    int code = code_panne(panne_simulee::placement, nom);
    if (code == 0 && racine_montage(nom)) code = EBUSY;
    if (code == 0 && !arbre_amovible(nom, etat.st_dev)) code = EACCES;
    if (code != 0) return garder_dossier(code);
  }
  for (int essai = 0; essai < 100; ++essai) {
    std::string provisoire = nom_provisoire(nom, ++registre().provisoires);
    errno = code_panne(panne_simulee::creation, nom);
    if (errno == 0 && mkdir(provisoire.c_str(), 0777) == 0) {
      r.dossier = {.dossier = nom,
                   .provisoire = std::move(provisoire),
                   .precedent = precedent,
                   .mode = dossier_precedent ? static_cast<int>(etat.st_mode & 07777) : -1,
                   .sur_place = false};
      return true;
    }
    // A folder where the user may not create the new one (mode 555) but whose drawing folder
    // is there to be written into.
    if ((errno == EACCES || errno == EPERM) && dossier_precedent &&
        access(nom.c_str(), W_OK | X_OK) == 0)
      return garder_dossier(errno);
    if (errno != EEXIST) return false;
  }
  return false;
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
    if (std::filesystem::exists(fichier, ec)) continue;
    auto f = std::make_unique<std::ofstream>(fichier, std::ios::binary | std::ios::trunc);
    if (!f->is_open()) return false;
    auto& u = sortie(unite);
    u.flux = f.get();
    u.fichier = std::move(f);
    u.nom = fichier;
    u.temporaire = fichier;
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

void unites_fermer_fichiers() {
  registre_unites& r = registre();
  std::vector<int> closes;
  bool perte = false;  // an output to put in place could not be written whole
  for (auto& [numero, u] : r.sorties) {
    if (!u.fichier && u.remplace.empty()) continue;
    clore_sortie(u);
    if (!u.remplace.empty() && !u.abandonne && u.echoue) perte = true;
    closes.push_back(numero);
  }
  if (!synchroniser_fichiers()) perte = true;
  synchroniser_dossier();
  perte = perte || dessin_perdu();
  {
    // The folder first: when it cannot take its place, the earlier notes stay beside it.
    const signaux_retenus retenus;
    publier_dossier(perte);
    for (const int numero : closes) placer_sortie(r.sorties[numero], perte);
  }
  for (const std::string& dossier : r.a_synchroniser)
    if ((errno = code_panne(panne_simulee::synchronisation, dossier)) != 0 ||
        !synchroniser(dossier.c_str(), O_RDONLY | O_DIRECTORY))
      noter_echec(0, dossier, errno);
  r.a_synchroniser.clear();
  supprimer_anciennes();
  for (const int numero : closes) {
    r.sorties.erase(numero);
    if (numero >= 0 && numero < static_cast<int>(r.index.size()))
      r.index[static_cast<std::size_t>(numero)] = nullptr;
  }
}

const std::vector<unite_sur_place>& unites_sur_place() { return registre().sur_place; }

const std::vector<std::string>& unites_gardes() { return registre().gardes; }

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
  r.pannes.clear();
  r.dossier = {};
  std::clearerr(stdout);  // a failure of standard output belongs to the run that met it
  std::cout.clear();
  sortie(unite_console).flux = &std::cout;
}
