// Input units: files and streams read by line, by piece of line or whole.
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "base/fichiers_provisoires.h"
#include "base/unites.h"
#include "base/unites_interne.h"

namespace {

// The connected input unit `unite`; null when it is not connected.
unite_entree* entree_connectee(int unite) {
  auto& e = unites_entrees();
  auto it = e.find(unite);
  return it == e.end() || !it->second.flux ? nullptr : &it->second;
}

}  // namespace

bool unite_ouvrir_lecture(int unite, const std::filesystem::path& fichier) {
  auto& e = unites_entrees();
  e.erase(unite);
  errno = 0;
  auto f = std::make_unique<std::ifstream>(fichier, std::ios::binary);
  if (!f->is_open()) {
    if (errno == 0) errno = EIO;
    // Short of descriptors or memory, a file the notes copy is missing from them: the run's
    // outputs are not whole.
    if (faute_de_ressources(errno)) {
      const int code = errno;
      registre_sorties().perte_ouverture = true;
      noter_echec(unite, fichier, code, etape_echec::lecture);
      errno = code;
    }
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

void unite_connecter_lecture(int unite, std::istream& flux) {
  auto& e = unites_entrees();
  e.erase(unite);
  e[unite].flux = &flux;
}

bool unite_rembobiner(int unite) {
  auto& e = unites_entrees();
  auto it = e.find(unite);
  if (it == e.end() || !it->second.flux) return false;
  it->second.flux->clear();
  it->second.flux->seekg(0);
  return !it->second.flux->fail();
}

bool unite_lire_ligne(int unite, std::string& ligne) {
  auto& e = unites_entrees();
  auto it = e.find(unite);
  if (it == e.end() || !it->second.flux) return false;
  if (!std::getline(*it->second.flux, ligne)) return false;
  if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
  return true;
}

bool unite_lire_tout(int unite, std::string& contenu) {
  contenu.clear();
  unite_entree* u = entree_connectee(unite);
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
  unite_entree* u = entree_connectee(unite);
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
  unite_entree* u = entree_connectee(unite);
  if (!u || !u->milieu_ligne) return;
  u->flux->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  u->milieu_ligne = false;
}

bool unite_erreur_lecture(int unite) {
  auto& e = unites_entrees();
  auto it = e.find(unite);
  return it != e.end() && it->second.flux && it->second.flux->bad();
}
