#include "base/unites.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/arret.h"
#include "base/ligne_libre.h"
#include "support/arret.h"

namespace {

class unites_test : public ::testing::Test {
 protected:
  void TearDown() override { unites_reinitialiser(); }
  std::ostringstream sortie;  // outlives the connection: TearDown flushes it
};

TEST_F(unites_test, write_to_unconnected_unit_does_nothing) {
  EXPECT_FALSE(unite_connectee(42));
  unite_ecrire_ligne(42, "perdu");
  unite_ecrire_enregistrement(42, "perdu", 10);
  unite_ecrire_sans_fin_ligne(42, "perdu");
  EXPECT_FALSE(unite_connectee(42));
}

TEST_F(unites_test, record_has_exact_width) {
  unite_connecter(8, sortie);
  unite_ecrire_enregistrement(8, "ABC", 6);
  unite_ecrire_enregistrement(8, "ABCDEFGH", 4);
  unite_ecrire_ligne(8, "x ");
  unite_ecrire_sans_fin_ligne(8, "  a");
  unite_ecrire_sans_fin_ligne(8, "b");
  unite_ecrire_ligne(8, "c");
  EXPECT_EQ(sortie.str(), "ABC   \nABCD\nx \n  abc\n");
}

TEST_F(unites_test, free_format_lines) {
  const std::string demi = " 0.50000000000000000     ";  // 0.5 in its 25 characters
  struct cas {
    ligne_libre ligne;
    std::string attendu;
  };
  const cas table[] = {
      {ligne_libre() << " ERREUR : Le fichier doit commencer par VOK",
       "  ERREUR : Le fichier doit commencer par VOK"},
      {ligne_libre() << "Version de VOK : "
                     << "7.06  ",
       " Version de VOK : 7.06  "},
      {ligne_libre() << 5, "           5"},
      {ligne_libre() << "N=" << 42 << "x", " N=          42 x"},
      {ligne_libre() << 1 << -2, "           1          -2"},
      {ligne_libre() << "a" << 1.0, " a   1.0000000000000000     "},
      {ligne_libre() << "", " "},
      // Longer than the line's first room: it grows, numbers and texts alike.
      {ligne_libre() << std::string(200, 'x') << 1.0 << -7 << true,
       std::string(" ").append(200, 'x') + "   1.0000000000000000" + std::string(15, ' ') + "-7  T"},
      {ligne_libre() << 0.5 << 0.5 << 0.5 << 0.5 << 0.5 << 0.5 << "|",
       " " + demi + " " + demi + " " + demi + " " + demi + " " + demi + " " + demi + " |"},
  };
  for (const auto& c : table) EXPECT_EQ(c.ligne.texte(), c.attendu);

  // A line emptied for reuse starts again as a new one: no separator before its first item.
  ligne_libre reutilisee;
  reutilisee << "a" << 1.0;
  reutilisee.vider();
  EXPECT_EQ(reutilisee.texte(), " ");
  reutilisee << 5 << "x";
  EXPECT_EQ(reutilisee.texte(), "           5 x");
}

TEST_F(unites_test, three_reals_in_a_row_are_written_as_three_items) {
  // By hand: 0.5, -2 and 0 in their 25 characters (the fixed form ends in five blanks, and
  // 0. or 1. begins after two), then 10**20 in the exponent form.
  EXPECT_EQ((ligne_libre() << "M :").reels(0.5, -2.0, 0.0).texte(),
            " M :  0.50000000000000000       -2.0000000000000000        0.0000000000000000     ");
  EXPECT_EQ((ligne_libre() << 7).reels(1e20, -0.0, 1.0).texte(),
            "           7   1.0000000000000000E+020  -0.0000000000000000        "
            "1.0000000000000000     ");

  // Against three items one by one, whatever comes before and whichever path edits the
  // value: zeros, the carry to the next power of ten, the edges of the fixed form,
  // subnormals, huge exponents and values that are not finite.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double denorm = std::numeric_limits<double>::denorm_min();
  const double triples[][3] = {
      {0.0, -0.0, 0.0},
      {9.99999999999999999e-4, 0.1, 0.09999999999999999},
      {99999999999999999.0, 1e17, 1e16},
      {1e-11, 1e-40, 1e-300},
      {1.7976931348623157e308, -4.9e-324, denorm},
      {inf, -inf, nan},
      {-1.25, 3.0e-5, 123456.789},
  };
  const std::string longue(200, 'x');  // past the line's first room
  for (const auto& t : triples) {
    for (int avant = 0; avant < 4; ++avant) {
      ligne_libre d_un_coup, un_a_un;
      for (ligne_libre* l : {&d_un_coup, &un_a_un}) {
        if (avant == 1) *l << "a";
        if (avant == 2) *l << -3;
        if (avant == 3) *l << longue << 2.5;
      }
      d_un_coup.reels(t[0], t[1], t[2]).reels(t[2], t[1], t[0]) << "|";
      un_a_un << t[0] << t[1] << t[2] << t[2] << t[1] << t[0] << "|";
      EXPECT_EQ(d_un_coup.texte(), un_a_un.texte())
          << t[0] << " " << t[1] << " " << t[2] << " after " << avant;
    }
  }
}

TEST_F(unites_test, files_read_crlf_like_lf) {
  auto dossier =
      std::filesystem::temp_directory_path() / ("vok_test_unites_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  {
    std::ofstream f(dossier / "crlf.txt", std::ios::binary);
    f << "VOK\r\nFIN_CALC\r\n\r\nlast";
  }
  ASSERT_TRUE(unite_ouvrir_lecture(50, dossier / "crlf.txt"));
  std::string ligne;
  std::vector<std::string> lignes;
  while (unite_lire_ligne(50, ligne)) lignes.push_back(ligne);
  EXPECT_EQ(lignes, (std::vector<std::string>{"VOK", "FIN_CALC", "", "last"}));
  EXPECT_FALSE(unite_ouvrir_lecture(51, dossier / "absent.txt"));
  EXPECT_FALSE(unite_ouvrir_lecture(51, dossier));

  ASSERT_TRUE(unite_ouvrir_ecriture(8, dossier / "sortie.txt"));
  unite_ecrire_ligne(8, "un");
  ASSERT_TRUE(unite_ouvrir_ecriture(8, dossier / "sortie.txt", true));
  unite_ecrire_ligne(8, "deux");
  unite_fermer(8);
  std::ifstream relu(dossier / "sortie.txt", std::ios::binary);
  std::stringstream contenu;
  contenu << relu.rdbuf();
  EXPECT_EQ(contenu.str(), "un\ndeux\n");
  std::filesystem::remove_all(dossier);
}

// A stream whose device fails on the first read.
struct tampon_defaillant : std::streambuf {
  int_type underflow() override { throw std::ios_base::failure("device"); }
};

TEST_F(unites_test, read_error_is_told_from_the_end_of_the_file) {
  std::istringstream fin("A\n");
  unite_connecter_lecture(50, fin);
  std::string ligne;
  EXPECT_TRUE(unite_lire_ligne(50, ligne));
  EXPECT_FALSE(unite_lire_ligne(50, ligne));
  EXPECT_FALSE(unite_erreur_lecture(50));
  tampon_defaillant tampon;
  std::istream defaillant(&tampon);
  unite_connecter_lecture(51, defaillant);
  EXPECT_FALSE(unite_lire_ligne(51, ligne));
  EXPECT_TRUE(unite_erreur_lecture(51));
  EXPECT_FALSE(unite_erreur_lecture(52));
}

TEST_F(unites_test, a_line_is_read_in_pieces_of_bounded_length) {
  struct morceau {
    std::string texte;
    bool fin_ligne;
  };
  struct cas {
    const char* donnees;
    std::vector<morceau> attendu;  // pieces of at most 4 characters up to the end of the file
  };
  const cas table[] = {
      {"abcdefghij\nk\n", {{"abcd", false}, {"efgh", false}, {"ij", true}, {"k", true}}},
      {"abcd\nxy", {{"abcd", true}, {"xy", true}}},  // the line end right after a full piece
      {"abcd", {{"abcd", true}}},
      {"abc\r\nd\r", {{"abc", true}, {"d", true}}},  // a carriage return before the end is dropped
      {"abcd\r\n", {{"abcd", false}, {"", true}}},   // also when it starts a piece
      {"a\rbcdefg\r\r\n", {{"a\rbc", false}, {"defg", false}, {"\r", true}}},
      {"\n\n", {{"", true}, {"", true}}},
      {"", {}},
  };
  for (const cas& c : table) {
    std::istringstream flux(c.donnees);
    unite_connecter_lecture(50, flux);
    std::string texte = "avant";
    bool fin_ligne = false;
    std::vector<std::pair<std::string, bool>> lus, attendus;
    while (unite_lire_morceau_ligne(50, texte, 4, fin_ligne)) lus.emplace_back(texte, fin_ligne);
    EXPECT_EQ(texte, "");
    for (const morceau& m : c.attendu) attendus.emplace_back(m.texte, m.fin_ligne);
    EXPECT_EQ(lus, attendus) << c.donnees;
  }
}

TEST_F(unites_test, the_rest_of_a_line_is_skipped_only_when_a_piece_left_it) {
  std::istringstream flux("abcdefgh\nij\nkl\n");
  unite_connecter_lecture(50, flux);
  std::string texte;
  bool fin_ligne = false;
  ASSERT_TRUE(unite_lire_morceau_ligne(50, texte, 3, fin_ligne));
  EXPECT_EQ(texte, "abc");
  unite_sauter_fin_ligne(50);
  ASSERT_TRUE(unite_lire_morceau_ligne(50, texte, 3, fin_ligne));
  EXPECT_EQ(texte, "ij");
  EXPECT_TRUE(fin_ligne);
  unite_sauter_fin_ligne(50);  // the line was read to its end: nothing to skip
  ASSERT_TRUE(unite_lire_morceau_ligne(50, texte, 3, fin_ligne));
  EXPECT_EQ(texte, "kl");
  unite_sauter_fin_ligne(51);  // not connected: nothing happens
  bool fin = false;
  EXPECT_FALSE(unite_lire_morceau_ligne(51, texte, 3, fin));

  tampon_defaillant tampon;
  std::istream defaillant(&tampon);
  unite_connecter_lecture(52, defaillant);
  EXPECT_FALSE(unite_lire_morceau_ligne(52, texte, 3, fin));
  EXPECT_TRUE(unite_erreur_lecture(52));
}

TEST_F(unites_test, fatal_stop_carries_status) {
  EXPECT_EQ(statut_arret([] { arreter_execution(statut_erreur); }), statut_erreur);
  EXPECT_EQ(statut_arret([] { arreter_execution(statut_erreur_lecteur); }), statut_erreur_lecteur);
}

// The temporary files of the temporary directory whose first line is `marque`.
int fichiers_marques(const std::string& marque) {
  int n = 0;
  for (const auto& entree :
       std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    if (entree.path().extension() != ".tmp") continue;
    std::ifstream f(entree.path());
    std::string ligne;
    if (std::getline(f, ligne) && ligne == marque) ++n;
  }
  return n;
}

TEST_F(unites_test, temporary_file_is_removed_when_closed) {
  const std::string marque = "marque " + std::to_string(::getpid()) + " " +
                             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  ASSERT_TRUE(unite_ouvrir_temporaire(33));
  EXPECT_FALSE(unite_libre(33));
  unite_ecrire_ligne(33, marque);
  unites_vider();
  EXPECT_EQ(fichiers_marques(marque), 1);
  unite_fermer(33);
  EXPECT_TRUE(unite_libre(33));
  EXPECT_EQ(fichiers_marques(marque), 0);
  // Also when every unit is closed at once.
  ASSERT_TRUE(unite_ouvrir_temporaire(34));
  unite_ecrire_ligne(34, marque);
  unites_vider();
  EXPECT_EQ(fichiers_marques(marque), 1);
  unites_reinitialiser();
  EXPECT_EQ(fichiers_marques(marque), 0);
}

// A unit with a buffer of its own gathers its lines and writes them when the buffer fills,
// when it is flushed and when it is closed: the file holds every line in order, a line
// longer than the buffer included, whatever the write that made it.
TEST_F(unites_test, a_unit_with_its_own_buffer_writes_every_line_in_order) {
  const std::filesystem::path fichier =
      std::filesystem::temp_directory_path() / ("vok_unite_tampon_" + std::to_string(::getpid()));
  const auto lire = [&] {
    std::ifstream f(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  for (const int unite : {99, 1000}) {  // a unit found by its index, and one beyond it
    SCOPED_TRACE(unite);
    ASSERT_TRUE(unite_ouvrir_ecriture(unite, fichier, false, 16));
    EXPECT_TRUE(unite_connectee(unite));
    unite_ecrire_ligne(unite, "abc");
    EXPECT_EQ(lire(), "");                       // still in the buffer
    unite_ecrire_ligne(unite, "0123456789012");  // fills it: the first line goes out
    EXPECT_EQ(lire(), "abc\n");
    unite_ecrire_ligne(unite, std::string(40, 'L'));  // longer than the buffer
    unite_ecrire_enregistrement(unite, "R", 20);
    unite_ecrire_sans_fin_ligne(unite, "s");
    unite_ecrire_ligne(unite, "t");
    unites_vider();
    std::string attendu =
        "abc\n0123456789012\n" + std::string(40, 'L') + "\nR" + std::string(19, ' ') + "\nst\n";
    EXPECT_EQ(lire(), attendu);
    unite_ecrire_ligne(unite, "fin");
    unite_fermer(unite);
    EXPECT_EQ(lire(), attendu + "fin\n");
    EXPECT_FALSE(unite_connectee(unite));
  }
  std::filesystem::remove(fichier);
}

TEST_F(unites_test, free_units_and_rewinding) {
  EXPECT_FALSE(unite_libre(unite_console));
  EXPECT_TRUE(unite_libre(41));
  std::istringstream entree("un\ndeux\n");
  unite_connecter_lecture(41, entree);
  EXPECT_FALSE(unite_libre(41));
  EXPECT_FALSE(unite_connectee(41));  // connected for reading only
  std::string ligne;
  while (unite_lire_ligne(41, ligne)) {
  }
  EXPECT_TRUE(unite_rembobiner(41));
  ASSERT_TRUE(unite_lire_ligne(41, ligne));
  EXPECT_EQ(ligne, "un");
  EXPECT_FALSE(unite_rembobiner(42));
}

// A folder of its own for the tests of failed writes, removed with what it holds.
class unites_echec_test : public unites_test {
 protected:
  void SetUp() override {
    dossier =
        std::filesystem::temp_directory_path() / ("vok_unites_echec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    unites_test::TearDown();
    std::filesystem::remove_all(dossier);
  }
  std::filesystem::path dossier;
};

// A write that does not go through (here a full device) is kept once, with the system's
// reason, whether it is met when the unit's own buffer fills, when the stream's buffer is
// flushed or when the file is closed; the unit is then written no more.
TEST_F(unites_echec_test, a_write_that_does_not_go_through_is_kept_with_its_reason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const struct {
    const char* cas;
    std::size_t tampon;  // the unit's own buffer, 0 for none (the stream's buffer)
    int lignes;          // lines of 9 characters written before the unit is closed
    bool deconnectee;    // the failure is met before the close
  } cas[] = {
      {"own buffer filled", 16, 4, true},
      {"own buffer emptied at the close", 1 << 16, 1, false},
      {"stream's buffer emptied at the close", 0, 1, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    unites_reinitialiser();
    ASSERT_TRUE(unite_ouvrir_ecriture(60, "/dev/full", false, c.tampon));
    EXPECT_TRUE(unites_echecs().empty());
    for (int i = 0; i < c.lignes; ++i) unite_ecrire_ligne(60, "12345678");
    EXPECT_EQ(unite_connectee(60), !c.deconnectee);
    unite_fermer(60);
    ASSERT_EQ(unites_echecs().size(), 1u);
    EXPECT_EQ(unites_echecs()[0].fichier, "/dev/full");
    EXPECT_EQ(unites_echecs()[0].code, ENOSPC);
    EXPECT_EQ(
        unite_texte_echec(unites_echecs()[0]),
        std::string("ERREUR : ecriture du fichier /dev/full impossible : ") + std::strerror(ENOSPC));
  }
  unites_reinitialiser();
  EXPECT_TRUE(unites_echecs().empty());
}

// A file that cannot be created, and a file whose folder was removed before it was closed
// (its lines went to no file), are failures too; a file written and closed is none.
TEST_F(unites_echec_test, a_file_that_cannot_be_created_or_is_gone_at_its_close_is_kept) {
  const std::filesystem::path present = dossier / "present.txt";
  ASSERT_TRUE(unite_ouvrir_ecriture(61, present));
  unite_ecrire_ligne(61, "garde");
  unite_fermer(61);
  EXPECT_TRUE(unites_echecs().empty());

  const std::filesystem::path absent = dossier / "absent" / "calc.txt";
  EXPECT_FALSE(unite_ouvrir_ecriture(61, absent));
  const std::filesystem::path sous_dossier = dossier / "retire";
  std::filesystem::create_directories(sous_dossier);
  ASSERT_TRUE(unite_ouvrir_ecriture(62, sous_dossier / "calc.txt", false, 64));
  unite_ecrire_ligne(62, "perdu");
  std::filesystem::remove_all(sous_dossier);
  unites_fermer_fichiers();
  EXPECT_FALSE(unite_connectee(62));
  ASSERT_EQ(unites_echecs().size(), 2u);
  EXPECT_EQ(unites_echecs()[0].fichier, absent.string());
  EXPECT_EQ(unites_echecs()[0].code, ENOENT);
  EXPECT_EQ(unites_echecs()[1].fichier, (sous_dossier / "calc.txt").string());
  EXPECT_EQ(unites_echecs()[1].code, ENOENT);
}

// The names of the folder, sorted: a provisional file or folder left behind shows here.
std::vector<std::string> noms(const std::filesystem::path& dossier) {
  std::vector<std::string> r;
  for (const auto& e : std::filesystem::directory_iterator(dossier))
    r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

// Writes the drawings S1_1.svg (one of the earlier folder's names) and S1_2.svg (a new one)
// into the drawing folder `svg`, as a run does.
void ecrire_dessins_nouveaux(const std::filesystem::path& svg) {
  for (const char* nom : {"S1_1.svg", "S1_2.svg"}) {
    ASSERT_TRUE(unite_ouvrir_ecriture(66, svg / nom));
    unite_ecrire_ligne(66, "<svg>nouveau</svg>");
    unite_fermer(66);
  }
}

std::string contenu(const std::filesystem::path& fichier) {
  std::ifstream f(fichier, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A file opened for a replacement leaves the earlier one whole until the unit is closed, then
// takes its place with its permissions; closed as abandoned, it leaves it as it was. Either
// way no provisional file stays behind.
TEST_F(unites_echec_test, a_replacement_takes_the_place_of_the_earlier_file_only_when_closed) {
  namespace fs = std::filesystem;
  const fs::path note = dossier / "calc.txt";
  std::ofstream(note) << "ancienne\n";
  fs::permissions(note, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  for (const std::size_t tampon : {std::size_t{0}, std::size_t{64}}) {
    SCOPED_TRACE(tampon);
    ASSERT_TRUE(unite_ouvrir_remplacement(64, note, tampon));
    for (int i = 0; i < 20; ++i) unite_ecrire_ligne(64, "nouvelle");
    unites_vider();
    EXPECT_EQ(contenu(note), "ancienne\n");
    EXPECT_EQ(noms(dossier).size(), 2u);  // the note and its provisional file
    unite_abandonner(64);
    EXPECT_EQ(contenu(note), "ancienne\n");
    EXPECT_EQ(noms(dossier), std::vector<std::string>{"calc.txt"});
  }
  ASSERT_TRUE(unite_ouvrir_remplacement(64, note, 64));
  unite_ecrire_ligne(64, "nouvelle");
  unites_fermer_fichiers();
  EXPECT_EQ(contenu(note), "nouvelle\n");
  EXPECT_EQ(noms(dossier), std::vector<std::string>{"calc.txt"});
  EXPECT_EQ(fs::status(note).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(unites_echecs().empty());
}

// A link is kept: the file it leads to is replaced, or made when it leads to no file yet. A
// device is written as it is; a folder is refused as a plain open refuses it, under its name.
TEST_F(unites_echec_test, a_replacement_through_a_link_keeps_the_link) {
  namespace fs = std::filesystem;
  fs::create_directories(dossier / "ailleurs");
  std::ofstream(dossier / "ailleurs/note.txt") << "ancienne\n";
  fs::create_symlink("ailleurs/note.txt", dossier / "calc.txt");
  fs::create_symlink("ailleurs/nouvelle.html", dossier / "calc.html");
  fs::create_symlink("/dev/null", dossier / "calc.tra");
  fs::create_directory(dossier / "calc.err");
  ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
  ASSERT_TRUE(unite_ouvrir_remplacement(65, dossier / "calc.html", 64));
  ASSERT_TRUE(unite_ouvrir_remplacement(66, dossier / "calc.tra"));
  for (int unite : {64, 65, 66}) unite_ecrire_ligne(unite, "nouvelle");
  unites_fermer_fichiers();
  EXPECT_EQ(contenu(dossier / "ailleurs/note.txt"), "nouvelle\n");
  EXPECT_EQ(contenu(dossier / "ailleurs/nouvelle.html"), "nouvelle\n");
  for (const char* lien : {"calc.txt", "calc.html", "calc.tra"})
    EXPECT_TRUE(fs::is_symlink(dossier / lien)) << lien;
  EXPECT_EQ(noms(dossier / "ailleurs"), (std::vector<std::string>{"note.txt", "nouvelle.html"}));
  EXPECT_FALSE(unite_ouvrir_remplacement(67, dossier / "calc.err"));
  ASSERT_EQ(unites_echecs().size(), 1u);
  EXPECT_EQ(unites_echecs()[0].fichier, (dossier / "calc.err").string());
  EXPECT_EQ(unites_echecs()[0].code, EISDIR);
}

// An earlier file that cannot be written to is kept, and the open refused with the reason.
// The super-user may write any file: the open of the earlier file is made to fail as a
// read-only file makes it fail for anyone else, so that the refusal is checked whoever runs.
TEST_F(unites_echec_test, a_read_only_earlier_file_is_not_replaced) {
  const std::filesystem::path note = dossier / "calc.txt";
  std::ofstream(note) << "signee\n";
  std::filesystem::permissions(note, std::filesystem::perms::owner_read);
  unites_simuler_panne(panne_simulee::ouverture, "calc.txt", EACCES);
  EXPECT_FALSE(unite_ouvrir_remplacement(64, note));
  unites_fermer_fichiers();
  EXPECT_EQ(contenu(note), "signee\n");
  EXPECT_EQ(noms(dossier), std::vector<std::string>{"calc.txt"});
  ASSERT_EQ(unites_echecs().size(), 1u);
  EXPECT_EQ(unites_echecs()[0].code, EACCES);
  EXPECT_TRUE(unites_sur_place().empty());
}

// A write that fails (no space, a size limit, an I/O error) at any point of a replacement:
// the earlier file stays byte for byte and the provisional one is removed; where there was no
// earlier file, what was written stays. Through the unit's own buffer or straight to the
// stream, failing at the first byte, inside a buffer, at a buffer's end and at the close.
TEST_F(unites_echec_test, a_replacement_whose_write_fails_keeps_the_earlier_file) {
  const std::string ligne = "0123456789abcdef";  // 16 characters and the line end
  const struct {
    std::size_t tampon;
    std::uint64_t octet;  // the bytes that go through before the failure
    int code;
  } cas[] = {
      {0, 0, ENOSPC},  {0, 40, EFBIG},    {64, 0, EIO},           {64, 30, ENOSPC},
      {64, 64, EFBIG}, {64, 169, ENOSPC}, {1 << 16, 100, ENOSPC},
  };
  for (const auto& c : cas) {
    for (const bool precedent : {true, false}) {
      SCOPED_TRACE(std::to_string(c.tampon) + " " + std::to_string(c.octet) +
                   (precedent ? " earlier" : ""));
      unites_reinitialiser();
      std::filesystem::remove_all(dossier);
      std::filesystem::create_directories(dossier);
      const std::filesystem::path note = dossier / "calc.txt";
      if (precedent) std::ofstream(note) << "signee\n";
      unites_simuler_panne(panne_simulee::ecriture, "calc.txt", c.code, c.octet);
      ASSERT_TRUE(unite_ouvrir_remplacement(64, note, c.tampon));
      std::string ecrit;
      for (int i = 0; i < 10; ++i) {  // 170 bytes
        unite_ecrire_ligne(64, ligne);
        ecrit += ligne + "\n";
      }
      unites_fermer_fichiers();
      EXPECT_EQ(contenu(note), precedent ? "signee\n" : ecrit.substr(0, c.octet));
      EXPECT_EQ(noms(dossier), std::vector<std::string>{"calc.txt"});
      ASSERT_EQ(unites_echecs().size(), 1u);
      EXPECT_EQ(unites_echecs()[0].code, c.code);
      EXPECT_EQ(unites_gardes(),
                precedent ? std::vector<std::string>{note.string()} : std::vector<std::string>{});
    }
  }
}

// The outputs of a run are those of one run: when one of them fails, none that had an
// earlier one replaces it (the earlier file and folder stay), while those without one are put
// in place as written. A drawing that fails counts as the loss of the drawing folder.
TEST_F(unites_echec_test, one_failed_output_keeps_every_earlier_one) {
  namespace fs = std::filesystem;
  for (const char* perdu : {"calc.html", "Svg_calc/S1_1.svg"}) {
    SCOPED_TRACE(perdu);
    unites_reinitialiser();
    fs::remove_all(dossier);
    fs::create_directories(dossier / "Svg_calc");
    std::ofstream(dossier / "calc.txt") << "signee\n";
    std::ofstream(dossier / "Svg_calc/S1_1.svg") << "<svg/>";
    unites_simuler_panne(panne_simulee::ecriture, perdu, ENOSPC, 3);
    ASSERT_TRUE(unite_ouvrir_remplacement(64, dossier / "calc.txt"));
    ASSERT_TRUE(unite_ouvrir_remplacement(65, dossier / "calc.html"));
    ASSERT_TRUE(unites_remplacer_dossier(dossier / "Svg_calc"));
    ASSERT_TRUE(unite_ouvrir_ecriture(66, dossier / "Svg_calc/S1_1.svg"));
    for (int unite : {64, 65, 66}) unite_ecrire_ligne(unite, "nouvelle");
    unite_fermer(66);
    unites_fermer_fichiers();
    EXPECT_EQ(contenu(dossier / "calc.txt"), "signee\n");
    EXPECT_EQ(contenu(dossier / "calc.html"), std::string(perdu) == "calc.html" ? "nou" : "nouvelle\n");
    EXPECT_EQ(contenu(dossier / "Svg_calc/S1_1.svg"), "<svg/>");
    EXPECT_EQ(noms(dossier), (std::vector<std::string>{"Svg_calc", "calc.html", "calc.txt"}));
    EXPECT_EQ(noms(dossier / "Svg_calc"), std::vector<std::string>{"S1_1.svg"});
    EXPECT_EQ(unites_gardes(), (std::vector<std::string>{(dossier / "Svg_calc").string(),
                                                         (dossier / "calc.txt").string()}));
  }
}

// A folder that refuses the provisional file (mode 555 for anyone but the super-user, here
// made to refuse it whoever runs): an earlier file that can be written is written in place,
// and said so; without an earlier file, or for another reason (no space), the open is refused
// with the reason and nothing is written.
TEST_F(unites_echec_test, a_folder_refusing_the_provisional_file_has_the_note_written_in_place) {
  const struct {
    bool precedent;
    int code;
    bool en_place;
  } cas[] = {{true, EACCES, true}, {true, EPERM, true}, {false, EACCES, false}, {true, ENOSPC, false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.precedent) + " " + std::strerror(c.code));
    unites_reinitialiser();
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "ailleurs");
    // The note a link to a file of another folder: the file it leads to is written.
    const std::filesystem::path note = dossier / "calc.txt", cible = dossier / "ailleurs/calc.txt";
    std::filesystem::create_symlink("ailleurs/calc.txt", note);
    if (c.precedent) std::ofstream(cible) << "signee\n";
    unites_simuler_panne(panne_simulee::creation, "calc.txt", c.code);
    EXPECT_EQ(unite_ouvrir_remplacement(64, note, 64), c.en_place);
    unite_ecrire_ligne(64, "nouvelle");
    unites_fermer_fichiers();
    EXPECT_TRUE(std::filesystem::is_symlink(note));
    EXPECT_EQ(contenu(cible), c.en_place ? "nouvelle\n" : c.precedent ? "signee\n" : "");
    EXPECT_EQ(noms(dossier / "ailleurs"),
              c.precedent ? std::vector<std::string>{"calc.txt"} : std::vector<std::string>{});
    EXPECT_EQ(unites_sur_place().size(), c.en_place ? 1u : 0u);
    if (c.en_place) {
      EXPECT_EQ(unites_sur_place()[0].code, c.code);
    }
    EXPECT_EQ(unites_echecs().size(), c.en_place ? 0u : 1u);
  }
}

// A replaced folder keeps the mode of the earlier one, and each drawing the mode of the
// earlier drawing of its name; a new drawing follows the process's mask.
TEST_F(unites_echec_test, a_replaced_folder_and_its_drawings_keep_their_modes) {
  namespace fs = std::filesystem;
  const fs::path svg = dossier / "Svg_calc";
  fs::create_directories(svg);
  std::ofstream(svg / "S1_1.svg") << "<svg/>";
  fs::permissions(svg / "S1_1.svg", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(svg, fs::perms::owner_all);
  ASSERT_TRUE(unites_remplacer_dossier(svg));
  ecrire_dessins_nouveaux(svg);
  unites_fermer_fichiers();
  EXPECT_EQ(contenu(svg / "S1_1.svg"), "<svg>nouveau</svg>\n");
  EXPECT_EQ(fs::status(svg).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(svg / "S1_1.svg").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const mode_t masque = umask(0);
  umask(masque);
  EXPECT_EQ(static_cast<mode_t>(fs::status(svg / "S1_2.svg").permissions()), 0666 & ~masque);
}

// A drawing folder that cannot be replaced whole (a mount point; or beside which no new folder
// can be made, mode 555 for anyone but the super-user; each made so here) is kept with
// whatever the user holds in it: each drawing is written into it, replacing only the earlier
// drawing of its name, and the fact is said.
TEST_F(unites_echec_test, a_folder_that_cannot_be_replaced_is_written_into) {
  namespace fs = std::filesystem;
  const struct {
    panne_simulee panne;
    int code;
  } cas[] = {{panne_simulee::placement, EBUSY}, {panne_simulee::creation, EACCES}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::strerror(c.code));
    unites_reinitialiser();
    fs::remove_all(dossier);
    const fs::path svg = dossier / "Svg_calc";
    fs::create_directories(svg / "sous");
    std::ofstream(svg / "S1_1.svg") << "<svg/>";
    std::ofstream(svg / "sous/plan.txt") << "a moi";
    unites_simuler_panne(c.panne, "Svg_calc", c.code);
    ASSERT_TRUE(unites_remplacer_dossier(svg));
    ecrire_dessins_nouveaux(svg);
    unites_fermer_fichiers();
    EXPECT_EQ(noms(dossier), std::vector<std::string>{"Svg_calc"});
    EXPECT_EQ(noms(svg), (std::vector<std::string>{"S1_1.svg", "S1_2.svg", "sous"}));
    EXPECT_EQ(contenu(svg / "S1_1.svg"), "<svg>nouveau</svg>\n");
    EXPECT_EQ(contenu(svg / "sous/plan.txt"), "a moi");
    ASSERT_EQ(unites_sur_place().size(), 1u);
    EXPECT_EQ(unites_sur_place()[0].fichier, svg.string());
    EXPECT_EQ(unites_sur_place()[0].code, c.code);
    EXPECT_TRUE(unites_echecs().empty());
  }
}

// A folder replaced: the files opened under it are written in a new folder, reported under
// their own names, and the new folder takes its place when the files are closed, whatever
// stood there (a folder of old drawings, a file, a link to a folder of the user's, which is
// left alone), or when nothing did.
TEST_F(unites_echec_test, a_replaced_folder_takes_its_place_when_the_files_are_closed) {
  namespace fs = std::filesystem;
  enum class avant { rien, dessins, fichier, lien };
  for (const avant cas : {avant::rien, avant::dessins, avant::fichier, avant::lien}) {
    SCOPED_TRACE(static_cast<int>(cas));
    unites_reinitialiser();
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const fs::path svg = dossier / "Svg_calc";
    if (cas == avant::dessins) {
      fs::create_directories(svg / "sous");
      std::ofstream(svg / "ancien.svg") << "<svg/>";
      std::ofstream(svg / "sous/plus_ancien.svg") << "<svg/>";
    } else if (cas == avant::fichier) {
      std::ofstream(svg) << "pas un dossier";
    } else if (cas == avant::lien) {
      fs::create_directories(dossier / "mes_dessins");
      std::ofstream(dossier / "mes_dessins/garde.svg") << "<svg/>";
      fs::create_directory_symlink("mes_dessins", svg);
    }
    ASSERT_TRUE(unites_remplacer_dossier(svg));
    ASSERT_TRUE(unite_ouvrir_ecriture(11, svg / "S1_1.svg"));
    unite_ecrire_ligne(11, "<svg>nouveau</svg>");
    unite_fermer(11);
    if (cas == avant::dessins) {
      EXPECT_EQ(contenu(svg / "ancien.svg"), "<svg/>");
    }
    unites_fermer_fichiers();
    EXPECT_FALSE(fs::is_symlink(svg));
    EXPECT_EQ(noms(svg), std::vector<std::string>{"S1_1.svg"});
    EXPECT_EQ(contenu(svg / "S1_1.svg"), "<svg>nouveau</svg>\n");
    EXPECT_TRUE(unites_echecs().empty());
    EXPECT_EQ(noms(dossier).size(), cas == avant::lien ? 2u : 1u);  // no provisional folder left
  }
  EXPECT_EQ(noms(dossier / "mes_dessins"), std::vector<std::string>{"garde.svg"});
  // A folder whose place cannot hold a new one is refused with the system's reason.
  errno = 0;
  EXPECT_FALSE(unites_remplacer_dossier(dossier / "absent" / "Svg_calc"));
  EXPECT_EQ(errno, ENOENT);
}

// Closing the files leaves the streams of the caller connected.
TEST_F(unites_echec_test, closing_the_files_keeps_the_callers_streams) {
  unite_connecter(8, sortie);
  ASSERT_TRUE(unite_ouvrir_ecriture(63, dossier / "f.txt"));
  unites_fermer_fichiers();
  EXPECT_TRUE(unite_connectee(8));
  EXPECT_TRUE(unite_connectee(unite_console));
  EXPECT_FALSE(unite_connectee(63));
  unite_ecrire_ligne(8, "encore");
  unites_vider();
  EXPECT_EQ(sortie.str(), "encore\n");
}

}  // namespace
