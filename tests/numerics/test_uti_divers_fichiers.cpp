// Files on numbered units, free units and the communication-file reader: the reports of
// the failures line by line, small fixture files in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "console_numerics.h"
#include "numerics/uti_divers.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder on top of the console capture of the base class, and
// deletes it afterwards.
class uti_fichiers : public console_numerics {
 protected:
  void SetUp() override {
    console_numerics::SetUp();
    // The process number keeps test programs running side by side apart. Tests within one process
    // share the path, so TearDown has to remove the folder before the next one starts.
    dossier = fs::temp_directory_path() / ("vok_uti_fichiers_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
  }
  void TearDown() override {
    console_numerics::TearDown();
    fs::remove_all(dossier);
  }

  // Returns the whole file as one string, line ends included. A file that cannot be opened gives
  // an empty string, which then fails the comparison in the caller.
  std::string lire(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path dossier;
};

// A free-format line: one blank, the texts as they stand, each integer after one blank in
// 11 characters.
std::string entier(int v) {
  // One blank, 11 characters and the final zero take 13 bytes; the longest int, with its sign,
  // also fits in 11 characters.
  char texte[16];
  std::snprintf(texte, sizeof texte, " %11d", v);
  return texte;
}

// Builds the expected report of a failed opening. The parameters follow the order of the opening
// call, whereas the report prints the format first, then the access and the status.
std::string rapport_ouverture(int unite, const std::string& fichier, const std::string& stat,
                              const std::string& acce, const std::string& form, int recl, int code) {
  return "  \n  ERREUR SUR OUVERTURE DE FICHIER :\n    \n"
         "     - UNITE LOGIQUE           : " +
         entier(unite) +
         "\n"
         "     - NOM DE FICHIER          : " +
         fichier +
         "\n"
         "     - FORMAT                  : " +
         form +
         "\n"
         "     - TYPE D ACCES            : " +
         acce +
         "\n"
         "     - STATUT                  : " +
         stat +
         "\n"
         "     - LONGUEUR ENREGISTREMENT : " +
         entier(recl) +
         "\n"
         "     - CODE    ERREUR          : " +
         entier(code) + "\n";
}

TEST_F(uti_fichiers, open_write_append_and_close) {
  const std::string nom = (dossier / "note.txt").string();
  int iost = -1;
  uti_ouvrir_fichier(21, nom, "REPLACE", "SEQUENTIAL", "FORMATTED", 0, iost);
  EXPECT_EQ(iost, 0);
  // A successful opening takes the unit, and the closing below must give it back, since unit 21 is
  // used three times in this test.
  EXPECT_FALSE(unite_libre(21));
  unite_ecrire_ligne(21, "un");
  uti_fermer_fichier(21, 1, iost);
  EXPECT_EQ(iost, 0);
  EXPECT_TRUE(unite_libre(21));
  // Trailing blanks in the name and in the status must be ignored. Nothing is written during this
  // opening, so the file must still hold its first line afterwards.
  uti_ouvrir_fichier(21, nom + "   ", "OLD    ", "APPEND", "FORMATTED", 80, iost);  // read only
  EXPECT_EQ(iost, 0);
  uti_fermer_fichier(21, 0, iost);
  // APPEND positions at the end: the line "un" has to survive and "deux" has to follow it.
  uti_ouvrir_fichier(21, nom, "UNKNOWN", "APPEND", "FORMATTED", 80, iost);
  unite_ecrire_ligne(21, "deux");
  uti_fermer_fichier(21, 0, iost);
  EXPECT_EQ(lire(nom), "un\ndeux\n");
  // NEW refuses an existing file. The next opening uses unit 22 again, so the refusal must also
  // leave the unit free.
  uti_ouvrir_fichier(22, nom, "NEW", "SEQUENTIAL", "FORMATTED", 0, iost);  // it exists
  EXPECT_EQ(iost, 1);
  uti_ouvrir_fichier(22, (dossier / "nouveau.txt").string(), "NEW", "SEQUENTIAL", "FORMATTED", 0, iost);
  EXPECT_EQ(iost, 0);
  uti_fermer_fichier(22, 1, iost);
  EXPECT_TRUE(fs::exists(dossier / "nouveau.txt"));
  // The console holds the report of the one refused opening and nothing else, which proves that
  // the successful calls are silent.
  EXPECT_EQ(console.str(),
            rapport_ouverture(22, nom, "NEW", "SEQUENTIAL", "FORMATTED", 0, uti_err_ouverture));
}

TEST_F(uti_fichiers, failures_are_reported_line_by_line) {
  int iost = -1;
  // A named file on a connected unit.
  uti_ouvrir_fichier(6, "x.txt", "UNKNOWN", "SEQUENTIAL", "FORMATTED", 0, iost);
  EXPECT_EQ(iost, 1);
  // Two messages are expected in this order: the unit already in use, then the general report with
  // code 20.
  EXPECT_EQ(console.str(),
            "  \n  ERREUR SUR OUVERTURE DE FICHIER :\n    \n    - UNITE  LOGIQUE " + entier(6) +
                "  DEJA OUVERTE\n" +
                rapport_ouverture(6, "x.txt", "UNKNOWN", "SEQUENTIAL", "FORMATTED", 0, 20));
  struct cas {
    std::string fichier, stat, acce, form;
    // Code printed in the report; iost itself is 1 whatever the cause.
    int code;
  };
  const std::string absent = (dossier / "absent.txt").string();
  // The last case names a file in a folder that does not exist, so even UNKNOWN, which may create
  // a file, cannot open it.
  const cas table[] = {
      {absent, "OLD", "SEQUENTIAL", "FORMATTED", uti_err_ouverture},
      {absent, "MAYBE", "SEQUENTIAL", "FORMATTED", uti_err_statut},
      {absent, "UNKNOWN", "DIRECT", "FORMATTED", uti_err_acces},
      {absent, "UNKNOWN", "SEQUENTIAL", "UNFORMATTED", uti_err_forme},
      {(dossier / "absent" / "x.txt").string(), "UNKNOWN", "SEQUENTIAL", "FORMATTED", uti_err_ouverture},
  };
  for (const cas& c : table) {
    // Emptied before each case so that the comparison sees a single report.
    console.str("");
    uti_ouvrir_fichier(23, c.fichier, c.stat, c.acce, c.form, 12, iost);
    EXPECT_EQ(iost, 1);
    EXPECT_EQ(console.str(), rapport_ouverture(23, c.fichier, c.stat, c.acce, c.form, 12, c.code));
    // A failed opening leaves the unit free, which is what lets the loop use 23 for each case.
    EXPECT_TRUE(unite_libre(23));
  }
  // A bad status, access or format must be refused before the file is created, or this name would
  // now exist.
  EXPECT_FALSE(fs::exists(absent));

  // Closing a free unit.
  console.str("");
  // The second argument decides what happens on a free unit: with 0 the call succeeds silently,
  // with 1 it reports the failure and returns code 20.
  uti_fermer_fichier(24, 0, iost);
  EXPECT_EQ(iost, 0);
  EXPECT_EQ(console.str(), "");
  uti_fermer_fichier(24, 1, iost);
  EXPECT_EQ(iost, 20);
  EXPECT_EQ(console.str(),
            "    \n  FERMETURE FICHIER IMPOSSIBLE :\n    \n     - UNITE LOGIQUE\t      : " + entier(24) +
                "\n     - CODE    ERREUR\t      : " + entier(20) + "\n");
}

TEST_F(uti_fichiers, preconnected_and_scratch_files) {
  int iost = -1;
  // Unit 6 is already connected. This reserved name accepts that, whereas an ordinary file name on
  // the same unit is refused with code 20.
  uti_ouvrir_fichier(6, "-PRECONNECTE", "UNKNOWN", "SEQUENTIAL", "FORMATTED", 0, iost);
  EXPECT_EQ(iost, 0);
  EXPECT_EQ(console.str(), "");
  // On a free unit, the default file named after the unit, in the current folder.
  const fs::path ici = fs::current_path();
  // The default file goes to the current folder of the process, so the test moves into its own
  // folder and moves back before the checks. Otherwise later tests would run from a folder that
  // TearDown deletes.
  fs::current_path(dossier);
  uti_ouvrir_fichier(25, "-PRECONNECTE", "UNKNOWN", "SEQUENTIAL", "FORMATTED", 0, iost);
  unite_ecrire_ligne(25, "defaut");
  uti_fermer_fichier(25, 1, iost);
  fs::current_path(ici);
  EXPECT_EQ(iost, 0);
  EXPECT_EQ(lire(dossier / "unite_25"), "defaut\n");

  // A scratch file occupies its unit like another file and must open and close without a report.
  uti_ouvrir_fichier(26, "", "SCRATCH", "SEQUENTIAL", "FORMATTED", 0, iost);
  EXPECT_EQ(iost, 0);
  EXPECT_FALSE(unite_libre(26));
  uti_fermer_fichier(26, 1, iost);
  EXPECT_EQ(iost, 0);
  EXPECT_EQ(console.str(), "");
}

TEST_F(uti_fichiers, free_units) {
  int unite = -1;
  // One stream serves for all the units: the test needs them occupied and writes nothing to them.
  std::ostringstream puits;
  for (int u = 1; u <= 5; ++u) unite_connecter(u, puits);
  uti_recherche_unite_libre(unite);
  EXPECT_EQ(unite, 7);  // 6 is standard output
  for (int u = 1; u <= 99; ++u) {
    if (u != 6) unite_connecter(u, puits);
  }
  uti_recherche_unite_libre(unite);
  // 0 means that no unit from 1 to 99 is free.
  EXPECT_EQ(unite, 0);
  unite_fermer(98);
  unite_fermer(99);
  std::vector<int> unites(3, -1);
  uti_recherche_unites_libres(unites, 98);
  // The search starts at the given unit, that unit included, and fills the places left over with
  // 0.
  EXPECT_EQ(unites, (std::vector<int>{98, 99, 0}));
  unite_connecter(99, puits);
  uti_recherche_unites_libres(unites, 97);
  // From 97, units 97 and 99 are occupied, so 98 is the one result.
  EXPECT_EQ(unites, (std::vector<int>{98, 0, 0}));
  uti_recherche_unites_libres(unites, 120);  // only the first unit is examined beyond 98
  EXPECT_EQ(unites, (std::vector<int>{120, 0, 0}));
  unites_reinitialiser();
  // The span limits the request to two units; the third element keeps the 0 of the previous call.
  uti_recherche_unites_libres(std::span(unites).first(2), 10);
  EXPECT_EQ(unites, (std::vector<int>{10, 11, 0}));
}

TEST_F(uti_fichiers, communication_file_records) {
  // The records cover an empty line, a value placed on the line after its identifier, a comma as
  // separator, a repeated identifier, quoted text containing separators, and a doubled apostrophe
  // that stands for one.
  std::istringstream fichier(
      "NB_ITER 25\n"
      "TITRE 'Section A'\n"
      "\n"
      "SUITE\n"
      "   \"sur, la/ligne\" ignore\n"
      "VIRGULE,7\n"
      "NB_ITER 99\n"
      "LONG 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'\n"
      "APOS 'l''axe'\n");
  unite_connecter_lecture(50, fichier);
  struct cas {
    std::string ident;
    int codret;
    std::string valeur;  // the first characters of the value
  };
  // The cases share one connected unit, so their order matters: NB_ITER comes before TITRE in the
  // file but is asked for after it, which works because each search can return to the start. Case
  // counts in identifiers, trailing blanks do not.
  const cas table[] = {
      {"TITRE", 0, "Section A"},
      {"NB_ITER", 0, "25"},  // the first record wins
      {"NB_ITER", 0, "25"},  // also when called again
      {"nb_iter", 1, ""},
      {"TITRE   ", 0, "Section A"},
      {"SUITE", 0, "sur, la/ligne"},
      {"VIRGULE", 0, "7"},
      {"LONG", 0, "ABCDEFGHIJKLMNOPQRST"},  // cut to the length of the value
      {"APOS", 0, "l'axe"},
      {"ABSENT", 1, ""},
  };
  for (const cas& c : table) {
    // Filled with question marks so that places the reader fails to blank show up.
    std::string valeur(20, '?');
    int codret = -1;
    uti_lecture_fichier_communication_chaine(50, c.ident, valeur, codret);
    EXPECT_EQ(codret, c.codret) << c.ident;
    // Not found, the value is what the last record left: it carries no result.
    if (c.codret == 0) {
      // The value is padded with blanks to the length of the string: "25" is followed by 18 of
      // them.
      EXPECT_EQ(valeur, c.valeur + std::string(20 - c.valeur.size(), ' ')) << c.ident;
    }
  }
  // Not found: the file is back at its start.
  std::string ligne;
  // Relies on the last case of the table being the identifier that is absent.
  ASSERT_TRUE(unite_lire_ligne(50, ligne));
  EXPECT_EQ(ligne, "NB_ITER 25");

  std::istringstream vide("");
  unite_connecter_lecture(51, vide);
  std::string valeur(4, '?');
  int codret = -1;
  uti_lecture_fichier_communication_chaine(51, "X", valeur, codret);
  EXPECT_EQ(codret, 1);
  // With no record to read, the value is still blanked.
  EXPECT_EQ(valeur, "    ");
}

TEST_F(uti_fichiers, communication_file_opened_by_name) {
  const fs::path nom = dossier / "comm.txt";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // unit opens the file.
  std::ofstream(nom) << "NB_ITER 25\nTITRE 'Section A'\n";
  int iost = -1;
  uti_ouvrir_fichier(30, nom.string(), "OLD", "SEQUENTIAL", "FORMATTED", 0, iost);
  ASSERT_EQ(iost, 0);
  std::string valeur(12, ' ');
  int codret = -1;
  // The reader works on a unit opened by name just as on one connected to a stream.
  uti_lecture_fichier_communication_chaine(30, "TITRE", valeur, codret);
  EXPECT_EQ(codret, 0);
  EXPECT_EQ(valeur, "Section A   ");
  uti_fermer_fichier(30, 1, iost);
  EXPECT_EQ(iost, 0);
}

TEST_F(uti_fichiers, communication_file_with_a_huge_line) {
  // A line of a million characters: its first 65536 are read, the rest ignored.
  std::istringstream fichier("ENORME '" + std::string(1000000, 'x') + "' FIN\nAPRES 3\n");
  unite_connecter_lecture(53, fichier);
  std::string valeur(4, ' ');
  int codret = -1;
  // APRES is on the second line, so the reader must skip the ignored part of the huge line up to
  // its end and not take it for another record.
  uti_lecture_fichier_communication_chaine(53, "APRES", valeur, codret);
  EXPECT_EQ(codret, 0);
  EXPECT_EQ(valeur, "3   ");
  // The closing quote lies beyond the characters kept. The value is returned all the same, cut to
  // 4 characters, and the search has to go back to a line already passed.
  uti_lecture_fichier_communication_chaine(53, "ENORME", valeur, codret);
  EXPECT_EQ(codret, 0);
  EXPECT_EQ(valeur, "xxxx");
}

// A stream that can be rewound but whose every read fails.
struct tampon_en_panne : std::streambuf {
  // The standard stream catches this exception and sets its bad state, so the reader meets a read
  // error and not an end of file.
  int_type underflow() override { throw std::runtime_error("panne"); }
  // Both seek functions report success; the inherited ones report failure, and rewinding would
  // then fail before a read was tried.
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return 0; }
  pos_type seekpos(pos_type, std::ios_base::openmode) override { return 0; }
};

TEST_F(uti_fichiers, read_error_stops_the_run) {
  tampon_en_panne tampon;
  std::istream flux(&tampon);
  unite_connecter_lecture(52, flux);
  std::string valeur(4, ' ');
  int codret = -1;
  const std::string sortie =
      sortie_de_l_arret([&] { uti_lecture_fichier_communication_chaine(52, "X", valeur, codret); });
  // Searches for the stop message within the output, so that other text printed around it is
  // accepted.
  EXPECT_NE(sortie.find(arret("UTI_LECTURE_FICHIER_COMMUNICATION_CHAINE")), std::string::npos) << sortie;
}

TEST_F(uti_fichiers, premature_stop) {
  // The one test that spells the stop message out in full.
  EXPECT_EQ(sortie_de_l_arret([] { uti_arret_premature("FAST_FOURIER_TRANSFORMATION"); }),
            " ATTENTION - ARRET PREMATURE : PROCEDURE FAST_FOURIER_TRANSFORMATION\n"
            " PREVENIR LE GESTIONNAIRE\n");
}

}  // namespace
