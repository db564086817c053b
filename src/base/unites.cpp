#include "base/unites.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include <string>
#include <system_error>
#include <utility>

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
  u.flux = nullptr;
  u.rempli = 0;
}

// Sends what the unit's own buffer holds to its stream.
void vider_tampon(unite_sortie& u) {
  if (u.rempli == 0) return;
  const auto n = static_cast<std::streamsize>(u.rempli);
  u.rempli = 0;
  std::streambuf* b = u.flux ? u.flux->rdbuf() : nullptr;
  if (!b) return;
  errno = 0;
  if (b->sputn(u.tampon.get(), n) != n) echec_ecriture(u);
}

// Writes `n` characters straight to the unit's stream; a short write is a failure.
void ecrire_flux(unite_sortie& u, const char* texte, std::size_t n) {
  std::streambuf* b = u.flux->rdbuf();
  if (!b) return;
  const auto attendu = static_cast<std::streamsize>(n);
  errno = 0;
  if (b->sputn(texte, attendu) != attendu) echec_ecriture(u);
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
// is no longer in its folder once closed (the folder was removed meanwhile) is lost. A
// provisional file then takes the place of the file it replaces, even when one of its writes
// failed: the run has said so, and the file holds what the run wrote.
void fermer_sortie(unite_sortie& u) {
  if (!u.abandonne) vider_sortie(u);
  if (u.fichier && u.flux && !u.abandonne) {
    errno = 0;
    u.fichier->close();
    if (u.fichier->fail()) {
      echec_ecriture(u);
    } else if (u.temporaire.empty()) {
      struct stat etat = {};
      if (stat(chemin_ecrit(u), &etat) != 0) noter_echec(u.numero, u.nom, ENOENT);
    }
  }
  u.fichier.reset();
  u.flux = nullptr;
  if (!u.remplace.empty()) {
    errno = 0;
    if (u.abandonne || std::rename(u.ecrit.c_str(), u.remplace.c_str()) != 0) {
      if (!u.abandonne) noter_echec(u.numero, u.nom, errno);
      unlink(u.ecrit.c_str());
    }
    u.remplace.clear();
  }
  if (!u.temporaire.empty()) {
    std::error_code ec;
    std::filesystem::remove(u.temporaire, ec);
  }
}

struct unite_entree {
  std::unique_ptr<std::ifstream> fichier;
  std::istream* flux = nullptr;
  bool milieu_ligne = false;  // the last piece read did not end its line
};

// A folder replaced at the end of the run: the files opened under `dossier` are written in
// `provisoire`, a new folder beside it, which takes its place when the files are closed.
struct dossier_remplace {
  std::string dossier;
  std::string provisoire;
};

struct registre_unites {
  std::map<int, unite_sortie> sorties;
  std::map<int, unite_entree> entrees;
  std::vector<unite_echec> echecs;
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

// A name beside `fichier` for a provisional file or folder that is to take its place: a
// hidden name made of its own (cut so that the whole stays within 255 bytes) and six
// characters that differ from call to call and, most likely, from process to process (the
// caller creates it exclusively, and tries another name when it exists).
std::string nom_provisoire(const std::string& fichier) {
  static constexpr char chiffres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const int local = 0;  // its address differs from process to process
  auto graine =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (reinterpret_cast<std::uintptr_t>(&local) << 16) ^ (++registre().provisoires * 7919ull);
  const std::size_t separateur = fichier.rfind('/');
  const std::size_t debut_nom = separateur == std::string::npos ? 0 : separateur + 1;
  std::string provisoire(fichier, 0, debut_nom);
  provisoire += '.';
  provisoire.append(fichier, debut_nom, 255 - 8);
  provisoire += '.';
  for (int i = 0; i < 6; ++i) {
    provisoire += chiffres[graine % 36];
    graine /= 36;
  }
  return provisoire;
}

// The name in the provisional folder of `fichier` when it lies in the folder to be replaced;
// empty otherwise.
std::string chemin_provisoire(const std::filesystem::path& fichier) {
  const dossier_remplace& d = registre().dossier;
  const std::string& f = fichier.native();
  const std::string& dossier = d.dossier;
  if (d.provisoire.empty() || f.size() <= dossier.size() || f.compare(0, dossier.size(), dossier) != 0 ||
      f[dossier.size()] != '/')
    return {};
  return d.provisoire + f.substr(dossier.size());
}

// Puts the provisional folder in the place of the folder it replaces, whatever stood there
// (a folder, a file, a link: removed, what a link leads to left alone).
void publier_dossier() {
  dossier_remplace& d = registre().dossier;
  if (d.provisoire.empty()) return;
  const dossier_remplace remplace = std::exchange(d, {});
  const char* const dossier = remplace.dossier.c_str();
  const char* const provisoire = remplace.provisoire.c_str();
  std::error_code ec;
  struct stat etat = {};
  if (lstat(dossier, &etat) != 0 && std::rename(provisoire, dossier) == 0) return;
  bool place = false;
#if defined(RENAME_EXCHANGE)
  // The two exchanged at once, then the former one removed under the provisional name.
  place = renameat2(AT_FDCWD, provisoire, AT_FDCWD, dossier, RENAME_EXCHANGE) == 0;
#endif
  if (!place) {
    std::filesystem::remove_all(remplace.dossier, ec);
    place = std::rename(provisoire, dossier) == 0;
  }
  if (!place) noter_echec(0, remplace.dossier, errno);
  std::filesystem::remove_all(remplace.provisoire, ec);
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
  return true;
}

unite_entree* entree(int unite) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  return it == e.end() || !it->second.flux ? nullptr : &it->second;
}

}  // namespace

bool unite_ouvrir_ecriture(int unite, const std::filesystem::path& fichier, bool ajouter,
                           std::size_t taille_tampon) {
  unite_fermer(unite);
  return brancher_fichier(unite, fichier, chemin_provisoire(fichier), ajouter, taille_tampon);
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

bool unite_ouvrir_remplacement(int unite, const std::filesystem::path& fichier,
                               std::size_t taille_tampon) {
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
  errno = 0;
  if (existe) {
    const int essai = open(remplace.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (essai < 0) {
      noter_echec(unite, fichier, errno);
      return false;
    }
    close(essai);
  }
  std::string provisoire;
  int f = -1;
  for (int essai = 0; essai < 100 && f < 0; ++essai) {
    provisoire = nom_provisoire(remplace);
    errno = 0;
    f = open(provisoire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f < 0 && errno != EEXIST) break;
  }
  if (f < 0) {
    noter_echec(unite, fichier, errno);
    return false;
  }
  if (existe) fchmod(f, etat.st_mode & 07777);  // the replaced file's permissions kept
  close(f);
  if (!brancher_fichier(unite, fichier, provisoire, false, taille_tampon)) {
    unlink(provisoire.c_str());
    return false;
  }
  sortie(unite).remplace = std::move(remplace);
  return true;
}

void unite_abandonner(int unite) {
  auto& r = registre();
  if (auto it = r.sorties.find(unite); it != r.sorties.end() && !it->second.remplace.empty())
    it->second.abandonne = true;
  unite_fermer(unite);
}

bool unites_remplacer_dossier(const std::filesystem::path& dossier) {
  dossier_remplace& d = registre().dossier;
  for (int essai = 0; essai < 100; ++essai) {
    std::string provisoire = nom_provisoire(dossier.native());
    errno = 0;
    if (mkdir(provisoire.c_str(), 0777) == 0) {
      d = {dossier.native(), std::move(provisoire)};
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool unite_ouvrir_lecture(int unite, const std::filesystem::path& fichier) {
  auto& e = registre().entrees;
  e.erase(unite);
  errno = 0;
  auto f = std::make_unique<std::ifstream>(fichier, std::ios::binary);
  if (!f->is_open()) {
    if (errno == 0) errno = EIO;
    return false;
  }
  // A folder opens as a file here; it is refused once open, so that a name that does not
  // exist (most of the note's optional pages) costs one system call.
  std::error_code ec;
  if (std::filesystem::is_directory(fichier, ec)) {
    errno = EISDIR;
    return false;
  }
  auto& u = e[unite];
  u.flux = f.get();
  u.fichier = std::move(f);
  return true;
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

void unite_connecter_lecture(int unite, std::istream& flux) {
  auto& e = registre().entrees;
  e.erase(unite);
  e[unite].flux = &flux;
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

bool unite_rembobiner(int unite) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  if (it == e.end() || !it->second.flux) return false;
  it->second.flux->clear();
  it->second.flux->seekg(0);
  return !it->second.flux->fail();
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

bool unite_lire_ligne(int unite, std::string& ligne) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  if (it == e.end() || !it->second.flux) return false;
  if (!std::getline(*it->second.flux, ligne)) return false;
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  return true;
}

bool unite_lire_tout(int unite, std::string& contenu) {
  contenu.clear();
  unite_entree* u = entree(unite);
  if (!u) return false;
  std::streambuf* tampon = u->flux->rdbuf();
  char morceau[8192];
  for (std::streamsize n = 0; tampon && (n = tampon->sgetn(morceau, sizeof morceau)) > 0;)
    contenu.append(morceau, static_cast<std::size_t>(n));
  return true;
}

bool unite_lire_morceau_ligne(int unite, std::string& morceau, std::size_t lg_max, bool& fin_ligne) {
  morceau.clear();
  fin_ligne = true;
  unite_entree* u = entree(unite);
  if (!u || !u->flux->good()) return false;
  std::istream& flux = *u->flux;
  std::streambuf& tampon = *flux.rdbuf();
  u->milieu_ligne = false;
  bool lu = false;  // a character or the line end was read
  try {
    while (morceau.size() < lg_max) {
      const int c = tampon.sbumpc();
      if (c == std::char_traits<char>::eof()) {
        flux.setstate(lu ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
        break;
      }
      lu = true;
      if (c == '\n') break;
      morceau.push_back(static_cast<char>(c));
    }
    if (morceau.size() == lg_max) {
      // A full piece: the line goes on unless its end comes next.
      const int c = tampon.sgetc();
      if (c == '\n')
        tampon.sbumpc();
      else if (c == std::char_traits<char>::eof())
        flux.setstate(std::ios::eofbit);
      else
        fin_ligne = false;
    }
  } catch (...) {
    flux.setstate(std::ios::badbit);
    return false;
  }
  if (fin_ligne && !morceau.empty() && morceau.back() == '\r') morceau.pop_back();
  u->milieu_ligne = !fin_ligne;
  return lu;
}

void unite_sauter_fin_ligne(int unite) {
  unite_entree* u = entree(unite);
  if (!u || !u->milieu_ligne) return;
  u->flux->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  u->milieu_ligne = false;
}

bool unite_erreur_lecture(int unite) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  return it != e.end() && it->second.flux && it->second.flux->bad();
}

void unites_vider() {
  for (auto& [numero, u] : registre().sorties) vider_sortie(u);
}

void unite_vider(int unite) {
  if (unite_sortie* u = sortie_connectee(unite)) vider_sortie(*u);
}

void unites_fermer_fichiers() {
  auto& r = registre();
  for (auto it = r.sorties.begin(); it != r.sorties.end();) {
    if (!it->second.fichier && it->second.remplace.empty()) {
      ++it;
      continue;
    }
    fermer_sortie(it->second);
    if (it->first >= 0 && it->first < static_cast<int>(r.index.size()))
      r.index[static_cast<std::size_t>(it->first)] = nullptr;
    it = r.sorties.erase(it);
  }
  publier_dossier();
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
  for (auto& [numero, u] : r.sorties) fermer_sortie(u);
  publier_dossier();
  r.sorties.clear();
  r.index.fill(nullptr);
  r.entrees.clear();
  r.echecs.clear();
  std::clearerr(stdout);  // a failure of standard output belongs to the run that met it
  std::cout.clear();
  sortie(unite_console).flux = &std::cout;
}
