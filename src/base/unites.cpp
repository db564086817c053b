#include "base/unites.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <system_error>

namespace {

struct unite_sortie {
  std::unique_ptr<char[]> tampon;          // the file's own buffer, when one was asked for
  std::unique_ptr<std::ofstream> fichier;  // null when the stream belongs to the caller
  std::ostream* flux = nullptr;
  std::filesystem::path temporaire;  // removed when the unit is closed; empty otherwise
};

// Closes the file of an output unit and removes it when it is a temporary one.
void fermer_sortie(unite_sortie& u) {
  if (u.flux) u.flux->flush();
  u.fichier.reset();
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

struct registre_unites {
  std::map<int, unite_sortie> sorties;
  std::map<int, unite_entree> entrees;
  registre_unites() { sorties[unite_console].flux = &std::cout; }
};

registre_unites& registre() {
  static registre_unites r;
  return r;
}

unite_entree* entree(int unite) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  return it == e.end() || !it->second.flux ? nullptr : &it->second;
}

std::ostream* flux_sortie(int unite) {
  auto& s = registre().sorties;
  auto it = s.find(unite);
  return it == s.end() ? nullptr : it->second.flux;
}

}  // namespace

bool unite_ouvrir_ecriture(int unite, const std::filesystem::path& fichier, bool ajouter,
                           std::size_t taille_tampon) {
  unite_fermer(unite);
  auto f = std::make_unique<std::ofstream>();
  std::unique_ptr<char[]> tampon;
  if (taille_tampon > 0) {
    // The buffer is set before the file is opened, the only time a file buffer takes it.
    tampon = std::make_unique_for_overwrite<char[]>(taille_tampon);
    f->rdbuf()->pubsetbuf(tampon.get(), static_cast<std::streamsize>(taille_tampon));
  }
  f->open(fichier, std::ios::binary | (ajouter ? std::ios::app : std::ios::trunc));
  if (!f->is_open()) return false;
  auto& u = registre().sorties[unite];
  u.flux = f.get();
  u.fichier = std::move(f);
  u.tampon = std::move(tampon);
  return true;
}

bool unite_ouvrir_lecture(int unite, const std::filesystem::path& fichier) {
  auto& e = registre().entrees;
  e.erase(unite);
  std::error_code ec;
  if (std::filesystem::is_directory(fichier, ec)) return false;
  auto f = std::make_unique<std::ifstream>(fichier, std::ios::binary);
  if (!f->is_open()) return false;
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
    auto& u = registre().sorties[unite];
    u.flux = f.get();
    u.fichier = std::move(f);
    u.temporaire = fichier;
    return true;
  }
  return false;
}

void unite_connecter(int unite, std::ostream& flux) {
  unite_fermer(unite);
  registre().sorties[unite].flux = &flux;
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
  }
  r.entrees.erase(unite);
}

bool unite_connectee(int unite) { return flux_sortie(unite) != nullptr; }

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
  if (std::ostream* f = flux_sortie(unite)) {
    // Straight to the stream's buffer: the trace writes millions of lines, and a stream
    // check per line costs more than the line. A unit's output state is never read.
    std::streambuf* tampon = f->rdbuf();
    if (!tampon) return;
    tampon->sputn(texte.data(), static_cast<std::streamsize>(texte.size()));
    tampon->sputc('\n');
  }
}

void unite_ecrire_sans_fin_ligne(int unite, std::string_view texte) {
  if (std::ostream* f = flux_sortie(unite))
    f->write(texte.data(), static_cast<std::streamsize>(texte.size()));
}

void unite_ecrire_enregistrement(int unite, std::string_view texte, std::size_t largeur) {
  std::ostream* f = flux_sortie(unite);
  if (!f) return;
  std::size_t n = texte.size() < largeur ? texte.size() : largeur;
  f->write(texte.data(), static_cast<std::streamsize>(n));
  for (std::size_t i = n; i < largeur; ++i) f->put(' ');
  f->put('\n');
}

bool unite_lire_ligne(int unite, std::string& ligne) {
  auto& e = registre().entrees;
  auto it = e.find(unite);
  if (it == e.end() || !it->second.flux) return false;
  if (!std::getline(*it->second.flux, ligne)) return false;
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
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
  for (auto& [numero, u] : registre().sorties)
    if (u.flux) u.flux->flush();
}

void unites_reinitialiser() {
  auto& r = registre();
  for (auto& [numero, u] : r.sorties) fermer_sortie(u);
  r.sorties.clear();
  r.entrees.clear();
  r.sorties[unite_console].flux = &std::cout;
}
