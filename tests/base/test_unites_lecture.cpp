// A file read whole into memory: read as it stood when it was read, whatever it becomes
// afterwards, and never more of it than the limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/unites.h"

namespace {

namespace fs = std::filesystem;

class unites_lecture_test : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("vok_unites_lecture_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
  }
  void TearDown() override {
    unites_reinitialiser();
    fs::remove_all(dossier);
  }
  // Writes `contenu` into the file `nom` of the folder, from its start, as `cp` writes over a
  // file: the same file emptied, then written.
  fs::path ecrire_sur_place(const std::string& nom, const std::string& contenu) const {
    const fs::path chemin = dossier / nom;
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << contenu;
    return chemin;
  }
  // Every line that input unit `unite` gives, without its line ends.
  static std::vector<std::string> lignes_unite(int unite) {
    std::vector<std::string> lignes;
    for (std::string ligne; unite_lire_ligne(unite, ligne);) lignes.push_back(ligne);
    return lignes;
  }
  fs::path dossier;
};

// A pipe holding `contenu` and closed by its writer, opened by a name as a data file named on
// the command line would be (a named pipe, `<(...)`). `lecteur` keeps its read end open
// meanwhile; the name stays valid while it does.
fs::path tube_rempli(const std::string& contenu, int& lecteur) {
  int bouts[2] = {-1, -1};
  if (::pipe(bouts) != 0) return {};
  for (std::size_t ecrit = 0; ecrit < contenu.size();) {
    const ssize_t n = ::write(bouts[1], contenu.data() + ecrit, contenu.size() - ecrit);
    if (n <= 0) break;
    ecrit += static_cast<std::size_t>(n);
  }
  ::close(bouts[1]);
  lecteur = bouts[0];
  return "/proc/self/fd/" + std::to_string(lecteur);
}

// The file saved over in place after it was read (shorter, then removed) changes nothing of
// what the unit reads: every line of the file as it stood, CRLF read as LF, and again from the
// start after a rewind.
TEST_F(unites_lecture_test, a_file_read_whole_is_read_as_it_stood_whatever_it_becomes) {
  const std::string avant = "VOK\r\nINTE D0 SECT TE\nFIN_INTE\nFIN_CALC\n";
  const fs::path fichier = ecrire_sur_place("calc.vok", avant);
  ASSERT_EQ(unite_ouvrir_lecture_entiere(50, fichier, 1000), lecture_entiere::lue);
  std::string ligne;
  ASSERT_TRUE(unite_lire_ligne(50, ligne));
  EXPECT_EQ(ligne, "VOK");
  ecrire_sur_place("calc.vok", "VOK\nFIN\n");
  EXPECT_EQ(lignes_unite(50), (std::vector<std::string>{"INTE D0 SECT TE", "FIN_INTE", "FIN_CALC"}));
  fs::remove(fichier);
  ASSERT_TRUE(unite_rembobiner(50));
  EXPECT_EQ(lignes_unite(50),
            (std::vector<std::string>{"VOK", "INTE D0 SECT TE", "FIN_INTE", "FIN_CALC"}));
}

// The limit holds for a file, whose size is known before it is read, and for a pipe, whose
// size shows only as it is read: up to the limit the whole content, one byte more refused
// and nothing connected. A pipe longer than its own buffer (64 KiB) is written as it is read.
TEST_F(unites_lecture_test, no_more_than_the_limit_is_read_from_a_file_or_a_pipe) {
  const struct {
    std::size_t taille;
    std::uint64_t limite;
    lecture_entiere attendu;
  } cas[] = {
      {0, 16, lecture_entiere::lue},          {15, 16, lecture_entiere::lue},
      {16, 16, lecture_entiere::lue},         {17, 16, lecture_entiere::trop_grande},
      {300000, 300000, lecture_entiere::lue}, {300001, 300000, lecture_entiere::trop_grande},
  };
  for (const auto& c : cas) {
    std::string contenu;
    for (std::size_t i = 0; i < c.taille; ++i)
      contenu.push_back(i % 50 == 49 ? '\n' : static_cast<char>('A' + i % 26));
    for (const bool tube : {false, true}) {
      SCOPED_TRACE(std::to_string(c.taille) + (tube ? " bytes in a pipe" : " bytes in a file"));
      std::vector<std::string> attendues;
      if (c.attendu == lecture_entiere::lue)
        for (std::size_t debut = 0; debut < contenu.size();) {
          const std::size_t fin = std::min(contenu.find('\n', debut), contenu.size());
          attendues.push_back(contenu.substr(debut, fin - debut));
          debut = fin + 1;
        }
      lecture_entiere lu = lecture_entiere::impossible;
      if (!tube) {
        lu = unite_ouvrir_lecture_entiere(50, ecrire_sur_place("calc.vok", contenu), c.limite);
      } else if (c.taille < 65536) {
        int lecteur = -1;
        const fs::path nom = tube_rempli(contenu, lecteur);
        ASSERT_GE(lecteur, 0);
        lu = unite_ouvrir_lecture_entiere(50, nom, c.limite);
        ::close(lecteur);
      } else {
        // A writer that writes the whole content, then closes its end, while the unit reads.
        int bouts[2] = {-1, -1};
        ASSERT_EQ(::pipe(bouts), 0);
        std::thread ecrivain([&contenu, fd = bouts[1]] {
          for (std::size_t ecrit = 0; ecrit < contenu.size();) {
            const ssize_t n = ::write(fd, contenu.data() + ecrit, contenu.size() - ecrit);
            if (n <= 0) break;
            ecrit += static_cast<std::size_t>(n);
          }
          ::close(fd);
        });
        lu = unite_ouvrir_lecture_entiere(50, "/proc/self/fd/" + std::to_string(bouts[0]), c.limite);
        ecrivain.join();
        ::close(bouts[0]);
      }
      EXPECT_EQ(lu, c.attendu);
      EXPECT_EQ(unite_libre(50), c.attendu != lecture_entiere::lue);
      if (c.attendu == lecture_entiere::lue) {
        EXPECT_EQ(lignes_unite(50), attendues);
      }
    }
  }
}

// A file that cannot be read gives the system's reason; one whose size never agrees with what
// it gives (a file of the kernel's /proc says 0 bytes), as a file rewritten during each read, is
// refused once it has been tried three times. No unit is connected, nor failure kept.
TEST_F(unites_lecture_test, a_file_that_cannot_be_read_or_keeps_changing_is_refused) {
  errno = 0;
  EXPECT_EQ(unite_ouvrir_lecture_entiere(50, dossier / "absent.vok", 1000), lecture_entiere::impossible);
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_EQ(unite_ouvrir_lecture_entiere(50, dossier, 1000), lecture_entiere::impossible);
  EXPECT_EQ(errno, EISDIR);
  ASSERT_TRUE(fs::exists("/proc/self/status"));
  EXPECT_EQ(unite_ouvrir_lecture_entiere(50, "/proc/self/status", 1000000), lecture_entiere::changeante);
  EXPECT_TRUE(unite_libre(50));
  EXPECT_TRUE(unites_echecs().empty());
}

}  // namespace
