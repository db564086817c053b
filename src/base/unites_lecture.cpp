// Input units: files and streams read by line, by piece of line or whole.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <limits>
#include <new>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>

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

// Short of descriptors or memory, a file the run reads is missing from its outputs: they are
// not whole. The failure is kept, errno left as `code`.
void noter_faute_ressources(int unite, const std::filesystem::path& fichier, int code) {
  if (faute_de_ressources(code)) {
    registre_sorties().perte_ouverture = true;
    noter_echec(unite, fichier, code, etape_echec::lecture);
  }
  errno = code;
}

// A file that could not be opened or read whole, for the reason `code`.
lecture_entiere refus_lecture_entiere(int unite, const std::filesystem::path& fichier, int code) {
  noter_faute_ressources(unite, fichier, code != 0 ? code : EIO);
  return lecture_entiere::impossible;
}

// True when the file described by `avant`, then by `apres`, did not change in between: same
// size, same times of its last change of content and of state.
bool lecture_sans_changement(const struct stat& avant, const struct stat& apres) {
  return avant.st_size == apres.st_size && avant.st_mtim.tv_sec == apres.st_mtim.tv_sec &&
         avant.st_mtim.tv_nsec == apres.st_mtim.tv_nsec &&
         avant.st_ctim.tv_sec == apres.st_ctim.tv_sec && avant.st_ctim.tv_nsec == apres.st_ctim.tv_nsec;
}

// Memory of its own for the bytes of a file: whole pages mapped apart from the heap, so that
// a large file neither fragments the heap nor stays in it, and given back whole when done.
class zone_copie {
 public:
  zone_copie() = default;
  zone_copie(const zone_copie&) = delete;
  zone_copie& operator=(const zone_copie&) = delete;
  ~zone_copie() {
    if (debut_) ::munmap(debut_, place_);
  }
  char* debut() const { return debut_; }
  std::size_t place() const { return place_; }
  /// Makes room for at least `taille` bytes, keeping those held (the zone may move). False,
  /// errno ENOMEM, when the system gives no more.
  bool agrandir(std::size_t taille) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t voulue = (std::max<std::size_t>(taille, 1) + page - 1) / page * page;
    if (voulue <= place_) return true;
    void* z = debut_
                  ? ::mremap(debut_, place_, voulue, MREMAP_MAYMOVE)
                  : ::mmap(nullptr, voulue, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (z == MAP_FAILED) return false;
    debut_ = static_cast<char*>(z);
    place_ = voulue;
    return true;
  }
  /// Gives the zone up to its new owner, which unmaps it.
  char* lacher() {
    place_ = 0;
    return std::exchange(debut_, nullptr);
  }

 private:
  char* debut_ = nullptr;
  std::size_t place_ = 0;
};

// The bytes of a file held in a zone of their own, read as a stream from their start; the
// stream may be put back to any position (a rewind). The zone is unmapped with the stream.
class copie_fichier final : public std::istream {
 public:
  copie_fichier(zone_copie& zone, std::size_t taille)
      : std::istream(nullptr), place_(zone.place()), octets_(zone.lacher()) {
    tampon_.montrer(octets_, taille);
    rdbuf(&tampon_);
  }
  copie_fichier(const copie_fichier&) = delete;
  copie_fichier& operator=(const copie_fichier&) = delete;
  ~copie_fichier() override { ::munmap(octets_, place_); }

 private:
  struct tampon : std::streambuf {
    void montrer(char* debut, std::size_t taille) { setg(debut, debut, debut + taille); }
    pos_type seekoff(off_type decalage, std::ios_base::seekdir sens, std::ios_base::openmode) override {
      const off_type depart = sens == std::ios_base::beg   ? 0
                              : sens == std::ios_base::cur ? gptr() - eback()
                                                           : egptr() - eback();
      const off_type position = depart + decalage;
      if (position < 0 || position > egptr() - eback()) return pos_type(off_type(-1));
      setg(eback(), eback() + position, egptr());
      return pos_type(position);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override {
      return seekoff(off_type(position), std::ios_base::beg, mode);
    }
  };
  tampon tampon_;
  std::size_t place_;
  char* octets_;
};

// Reads `fd` from where it stands to its end into `zone`, but never more than `taille_max` + 1
// bytes, so that a longer input shows as one without being held; `lu` (out) the bytes read.
// `attendu` is the size expected (0 when unknown): room is made for it and one byte more, so
// that the end shows in the read that follows. Returns 0, or the system's reason of a failure.
int lire_jusqu_a_la_fin(int fd, zone_copie& zone, std::size_t& lu, std::uint64_t attendu,
                        std::uint64_t taille_max) {
  constexpr std::uint64_t premier_morceau = std::uint64_t{1} << 16;
  const std::uint64_t plafond = taille_max + 1;
  lu = 0;
  if (!zone.agrandir(static_cast<std::size_t>(std::min(attendu + 1, plafond)))) return ENOMEM;
  for (;;) {
    if (lu == zone.place()) {
      if (lu >= plafond) break;
      const std::uint64_t voulue = std::min(std::max<std::uint64_t>(2 * lu, premier_morceau), plafond);
      if (!zone.agrandir(static_cast<std::size_t>(voulue))) return ENOMEM;
    }
    const std::size_t morceau =
        static_cast<std::size_t>(std::min<std::uint64_t>(zone.place(), plafond)) - lu;
    const ssize_t n = ::read(fd, zone.debut() + lu, morceau);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    lu += static_cast<std::size_t>(n);
    if (lu >= plafond) break;
  }
  return 0;
}

}  // namespace

lecture_entiere unite_ouvrir_lecture_entiere(int unite, const std::filesystem::path& fichier,
                                             std::uint64_t taille_max) {
  constexpr int essais = 3;
  auto& e = unites_entrees();
  e.erase(unite);
  const descripteur fd(::open(fichier.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valide()) return refus_lecture_entiere(unite, fichier, errno);
  zone_copie zone;
  std::size_t lu = 0;
  for (int essai = 1;; ++essai) {
    struct stat avant = {};
    if (fstat(fd.fd(), &avant) != 0) return refus_lecture_entiere(unite, fichier, errno);
    if (S_ISDIR(avant.st_mode)) {
      errno = EISDIR;
      return lecture_entiere::impossible;
    }
    const bool regulier = S_ISREG(avant.st_mode);
    const auto taille = static_cast<std::uint64_t>(std::max<off_t>(avant.st_size, 0));
    if (regulier && taille > taille_max) return lecture_entiere::trop_grande;
    if (essai > 1 && lseek(fd.fd(), 0, SEEK_SET) != 0)
      return refus_lecture_entiere(unite, fichier, errno);
    if (const int code = lire_jusqu_a_la_fin(fd.fd(), zone, lu, regulier ? taille : 0, taille_max))
      return refus_lecture_entiere(unite, fichier, code);
    if (lu > taille_max) return lecture_entiere::trop_grande;
    // A pipe or a device gives what it gives once; a file is checked against a rewrite
    // (a copy over it empties it first) or an append made while it was read.
    if (!regulier) break;
    struct stat apres = {};
    if (fstat(fd.fd(), &apres) != 0) return refus_lecture_entiere(unite, fichier, errno);
    if (lecture_sans_changement(avant, apres) && lu == static_cast<std::uint64_t>(apres.st_size)) break;
    if (essai == essais) return lecture_entiere::changeante;
  }
  try {
    auto copie = std::make_unique<copie_fichier>(zone, lu);
    auto& u = e[unite];
    u.flux = copie.get();
    u.fichier = std::move(copie);
  } catch (const std::bad_alloc&) {
    return refus_lecture_entiere(unite, fichier, ENOMEM);
  }
  return lecture_entiere::lue;
}

bool unite_ouvrir_lecture(int unite, const std::filesystem::path& fichier) {
  auto& e = unites_entrees();
  e.erase(unite);
  errno = 0;
  auto f = std::make_unique<std::ifstream>(fichier, std::ios::binary);
  if (!f->is_open()) {
    noter_faute_ressources(unite, fichier, errno != 0 ? errno : EIO);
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
