// The report library's module list file and the texts of its error codes.
#include "report/utl_00_parametres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/chaines.h"
#include "note_fixture.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs in a fresh folder "run" whose neighbour "EXE" holds the module list file when a
// test writes one.
class liste_modules : public note_test {
 protected:
  // The base fixture comes first, since the lines below only add the folders. The current
  // directory is moved into "run" last, once both folders exist.
  void SetUp() override {
    note_test::SetUp();
    // The test name and the process id keep the folders of tests running at the same time apart.
    racine =
        fs::temp_directory_path() /
        ("vok_modules_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    // A folder left under the same name could still hold a list file, which would spoil the test
    // that needs the file to be absent.
    fs::remove_all(racine);
    fs::create_directories(racine / "run");
    fs::create_directories(racine / "EXE");
    // The current directory belongs to the whole process, so it is kept here for TearDown to put
    // back.
    ancien = fs::current_path();
    fs::current_path(racine / "run");
  }
  void TearDown() override {
    // The process leaves "run" before the folder is removed, and the tests that follow get their
    // own directory back.
    fs::current_path(ancien);
    fs::remove_all(racine);
    note_test::TearDown();
  }
  // Each call replaces the whole file, and the stream closes on return, so the content is on disk
  // before the library reads it. A test that never calls this runs without a list file.
  void liste(const std::string& contenu) {
    std::ofstream f(racine / "EXE" / "UTL_Liste_Module.txt", std::ios::binary);
    f << contenu;
  }
  // The text starts as "inchange", so a test can tell a title left untouched from one that was
  // found but is blank.
  static std::string titre(int numero) {
    std::string t = "inchange";
    utl_00_lire_titre_module(numero, t);
    return t;
  }

  fs::path racine;
  fs::path ancien;
};

TEST_F(liste_modules, one_module_after_a_comment_and_a_blank_line) {
  liste("# Liste des modules\n\n  3 \"Titre trois\" &.er3& *.nd3*\n");
  int nombre = -1;
  utl_00_nombre_module(nombre);
  EXPECT_EQ(nombre, 1);
  int numero = -1;
  utl_00_numero_module(1, numero);
  EXPECT_EQ(numero, 3);
  // Rank 2 is past the only module: the result is set to -100 and does not keep the 3 read just
  // before.
  utl_00_numero_module(2, numero);
  EXPECT_EQ(numero, -100);
  // Results are fixed-width fields filled with blanks: 300 characters for a title, 60 for an
  // extension.
  EXPECT_EQ(titre(3), cadrer("Titre trois", 300));
  std::string extension;
  utl_00_lire_extension_err_module(3, extension);
  EXPECT_EQ(extension, cadrer(".er3", 60));
  utl_00_lire_extension_ndc_module(3, extension);
  EXPECT_EQ(extension, cadrer(".nd3", 60));
  EXPECT_EQ(console.str(), "");
}

TEST_F(liste_modules, the_listed_module_or_the_next_higher) {
  liste("1 \"Un\"\n5 \"Cinq\"\n9 \"Neuf\"\n5 \"Cinq bis\"\n");
  struct cas {
    int numero;
    std::string attendu;
  };
  // Number 2 is not listed, so 5 answers; 6 goes on to 9, and -3 up to 1. Of the two lines
  // numbered 5, the first one wins.
  const cas table[] = {{1, "Un"}, {2, "Cinq"}, {5, "Cinq"}, {6, "Neuf"}, {9, "Neuf"}, {-3, "Un"}};
  for (const cas& c : table) EXPECT_EQ(titre(c.numero), cadrer(c.attendu, 300)) << c.numero;
  // No module qualifies: the result is left as it was.
  EXPECT_EQ(titre(10), "inchange");
}

TEST_F(liste_modules, fields_and_numbers_of_odd_lines) {
  // The title runs from the first to the last double quote; a missing delimiter gives a
  // blank field (a blank number reads as 0); a number that cannot be read makes the
  // line module -100; at most 4 characters before the quote are read, blanks inside
  // ignored.
  liste(
      "2 \"Un \"dit\" titre\" &.e&\n"
      "3 sans guillemets\n"
      "x \"Illisible\"\n"
      "1 2 \"Douze\"\n"
      "-4 \"Moins quatre\"\n");
  int nombre = 0;
  utl_00_nombre_module(nombre);
  EXPECT_EQ(nombre, 5);
  // In line order: no quote leaves the number blank, hence 0; "x" cannot be read, hence -100; "1
  // 2" loses its inner blank and becomes 12.
  const int attendus[] = {2, 0, -100, 12, -4};
  for (int i = 1; i <= 5; ++i) {
    int numero = 0;
    utl_00_numero_module(i, numero);
    EXPECT_EQ(numero, attendus[i - 1]) << i;
  }
  // The lines are not sorted by number, so the next higher module is searched among all of them: 3
  // finds 12, and -5 finds -4 rather than 0 or 2.
  EXPECT_EQ(titre(2), cadrer("Un \"dit\" titre", 300));
  // Module 0 exists with a blank title, so the result is overwritten with blanks.
  EXPECT_EQ(titre(0), std::string(300, ' '));
  EXPECT_EQ(titre(3), cadrer("Douze", 300));
  EXPECT_EQ(titre(-100), cadrer("Illisible", 300));
  EXPECT_EQ(titre(-5), cadrer("Moins quatre", 300));
  EXPECT_EQ(titre(12), cadrer("Douze", 300));
  std::string extension = "inchange";
  utl_00_lire_extension_ndc_module(2, extension);
  EXPECT_EQ(extension, std::string(60, ' '));
}

TEST_F(liste_modules, only_the_first_hundred_lines_are_read) {
  std::string contenu;
  for (int i = 1; i <= 99; ++i) contenu += "# commentaire\n";
  contenu += "7 \"Centieme\"\n8 \"Cent unieme\"\n";
  for (int i = 1; i <= 48; ++i) contenu += "9 \"Apres\"\n";
  liste(contenu);
  int nombre = 0;
  utl_00_nombre_module(nombre);
  EXPECT_EQ(nombre, 1);
  EXPECT_EQ(titre(7), cadrer("Centieme", 300));
  EXPECT_EQ(titre(8), "inchange");
}

TEST_F(liste_modules, a_missing_file_leaves_every_result_unchanged) {
  int nombre = 42;
  utl_00_nombre_module(nombre);
  int numero = 42;
  utl_00_numero_module(1, numero);
  std::string extension = "e";
  utl_00_lire_extension_err_module(1, extension);
  EXPECT_EQ(nombre, 42);
  EXPECT_EQ(numero, 42);
  EXPECT_EQ(extension, "e");
  EXPECT_EQ(titre(1), "inchange");
  // Each of the four calls above reports the missing file by itself, the one inside titre()
  // included.
  EXPECT_EQ(lignes(console), std::vector<std::string>(4, " ==> Liste des modules introuvable."));
}

TEST_F(liste_modules, a_header_without_title_takes_the_module_title) {
  liste("1 \"Module un\"\n");
  // The list holds only module 1, so a search for 5 would find no title.
  initialiser({.opt_logiciel = 5});
  utl_02_ecrire_entete(1, {});
  const std::vector<std::string> t = lignes(txt);
  EXPECT_TRUE(contient(t, std::string(37, ' ') + "Module un"));
  EXPECT_TRUE(contient(lignes(html), "            <h1>Module un</h1>"));

  // A module the file does not give keeps the default title.
  txt.str("");
  // The file now exists but is empty. The text note was cleared first, so that the earlier header
  // cannot satisfy the check.
  liste("");
  utl_02_ecrire_entete(1, {});
  EXPECT_TRUE(contient(lignes(txt), std::string(37, ' ') + "Calcul VOK"));
}

TEST(utl_00_err_message, texts_of_the_codes) {
  struct cas {
    int code;
    const char* texte;
  };
  const cas table[] = {
      {0, "Aucune erreur detectee"},
      {1000010, "Erreur d'Allocation dans le module principal :"},
      {1000020, "Erreur d'Ouverture de fichier dans le module principal :"},
      {1000110, "Erreur d'Allocation dans le module 00 :"},
      {1000120, "Erreur d'Ouverture de fichier dans le module 00 :"},
      {1000210, "Erreur d'Allocation dans le module 01 :"},
      {1000220, "Erreur d'Ouverture de fichier dans le module 01 :"},
      {1000310, "Erreur d'Allocation dans le module 02 :"},
      {1000320, "Erreur d'Ouverture de fichier dans le module 02 :"},
      {1000330, "Erreur dans l execution du batch tex2pdf :"},
      {1000300, "Erreur non cataloguee : 1000300"},
      {1000410, "Erreur non cataloguee : 1000410"},
      {-7, "Erreur non cataloguee : -7"},
  };
  // Messages are fields of 80 characters. A code missing from the catalogue, even one close to
  // known codes such as 1000300, gets the general text followed by its own number.
  for (const cas& c : table) EXPECT_EQ(utl_00_err_message(c.code), cadrer(c.texte, 80)) << c.code;
}

}  // namespace
