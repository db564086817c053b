// The data file a run reads is the file as it stood when the run started: saved over in place
// while the run goes on, it cuts no command; one that cannot be taken whole at the start (too
// large, or changing while it is read) is refused before anything is written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The in-process run that the fuzz targets make, shared with them.
#include "../../fuzz/execution_fuzz.h"
#include "reader/lex_analex.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

namespace fs = std::filesystem;

// A T beam (table 0.80 x 0.12 m, web 0.25 m, height 0.60 m; C35/45 concrete, 4 HA25 and 2
// HA12 of B500) and `n` interaction diagrams My-Mz of it, at the fixed normal forces -0.50 MN,
// -0.48 MN, ... (one every 0.02 MN), each titled `titre` and its N in MN, and preceded by
// `commentaires` lines of comment.
std::string donnees_diagrammes(int n, const std::string& titre, int commentaires) {
  std::string d =
      "VOK\n"
      "TITR 'Poutre en T - diagrammes en serie'\n"
      "MATE BETO C35\n  TITR 'Beton C35/45'\n  FCK 35.\n  PREC NON\nFIN_MATE\n"
      "MATE ACIE B500\n  TITR 'Acier B500 classe A'\n  FYK 500.\n  CONF OUI\nFIN_MATE\n"
      "SECT TE\n  TITR 'Poutre en T'\n  CONT BETON\n    TITR 'Beton'\n    MATE C35\n    POIN\n"
      "      NUME 1 Y -0.125 Z -0.60\n      NUME 2 Y  0.125 Z -0.60\n"
      "      NUME 3 Y  0.125 Z -0.12\n      NUME 4 Y  0.40  Z -0.12\n"
      "      NUME 5 Y  0.40  Z  0.0\n      NUME 6 Y -0.40  Z  0.0\n"
      "      NUME 7 Y -0.40  Z -0.12\n      NUME 8 Y -0.125 Z -0.12\n    FIN_POIN\n"
      "    FERR INF\n      TITR '4 HA 25'\n      MATE B500\n      DIAM 25.\n"
      "      POIN NUME 11 Y -0.081 Z -0.55 NUME 12 Y -0.027 Z -0.55 NUME 13 Y 0.027 Z -0.55 "
      "NUME 14 Y 0.081 Z -0.55 FIN_POIN\n    FIN_FERR\n"
      "    FERR SUP\n      TITR '2 HA 12'\n      MATE B500\n      DIAM 12.\n"
      "      POIN NUME 21 Y -0.30 Z -0.04 NUME 22 Y 0.30 Z -0.04 FIN_POIN\n    FIN_FERR\n"
      "  FIN_CONT\nFIN_SECT\n";
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < commentaires; ++c)
      d += "$ " + std::string(150, static_cast<char>('a' + c % 26)) + "\n";
    char n_fixe[32];
    std::snprintf(n_fixe, sizeof n_fixe, "%.4f", -0.5 + 0.02 * i);
    d += "INTE D" + std::to_string(i) + " SECT TE\n  TITR '" + titre + n_fixe + " MN'\n  FIXE N " +
         n_fixe + "D0\nFIN_INTE\n";
  }
  return d + "FIN_CALC\n";
}

// What the seam of the line reader does: before data line `ligne_reecriture`, the data file is
// saved over in place with `nouveau_contenu`, as `cp` or an editor writing in place does it
// (the same file emptied, then written).
int ligne_reecriture = 0;
std::string nouveau_contenu;
bool reecrit = false;

void reecrire_donnees_sur_place(int numero) {
  if (numero != ligne_reecriture) return;
  const int fd = ::open("calc.vok", O_WRONLY | O_TRUNC);
  if (fd < 0) return;
  reecrit = ::write(fd, nouveau_contenu.data(), nouveau_contenu.size()) ==
            static_cast<ssize_t>(nouveau_contenu.size());
  ::close(fd);
}

class lecture_donnees : public execution_vok {
 protected:
  struct sorties {
    int statut = -1;
    std::string console, erreurs, note_texte, note_html;
  };
  // Runs `donnees` in-process as calc.vok in the folder `nom` of the run folder, the seam
  // of the line reader set to `crochet`.
  sorties executer(const std::string& donnees, const std::string& nom, void (*crochet)(int)) {
    const fs::path ici = dossier / nom;
    fs::create_directories(ici);
    std::ostringstream console;
    sorties s;
    s.statut = executer_vok_en_memoire(donnees, ici, "calc.vok", console, dossier_programme_vok(),
                                       [crochet] { lex_fixer_crochet_ligne(crochet); });
    s.console = console.str();
    s.erreurs = lire_fichier(ici / "calc.err");
    s.note_texte = lire_fichier(ici / "calc.txt");
    s.note_html = lire_fichier(ici / "calc.html");
    return s;
  }
};

// A run of diagrams whose data file is saved over in the middle of the run, in the middle of a
// diagram's block, with a shorter valid file of other diagrams: the run goes on with the file
// it started on, to its end, and leaves what the same run left undisturbed (status, standard
// output, error file and both notes byte for byte), every diagram of the file it started on
// and none of the new file. The comments make the file several times longer than what a
// reader takes from a file in one read (8 KiB), so that a reader that reads as it goes would
// meet the new file.
TEST_F(lecture_donnees, a_data_file_saved_over_in_place_during_the_run_cuts_no_command) {
  constexpr int diagrammes = 12;
  constexpr int commentaires = 8;
  const std::string donnees = donnees_diagrammes(diagrammes, "My-Mz sous N = ", commentaires);
  const sorties reference = executer(donnees, "reference", nullptr);
  ASSERT_EQ(reference.statut, 0);
  for (const std::string& ligne : decouper_lignes(donnees))
    if (ligne.starts_with("  TITR 'My-Mz")) {
      EXPECT_NE(reference.note_texte.find(ligne.substr(8, ligne.size() - 9)), std::string::npos)
          << ligne;
    }

  // The title line of the third diagram: after the lines of the beam, 4 + the comments a
  // diagram, within the first 8 KiB of the file.
  const int lignes_poutre = static_cast<int>(decouper_lignes(donnees_diagrammes(0, "", 0)).size()) - 1;
  ligne_reecriture = lignes_poutre + (4 + commentaires) * 2 + commentaires + 2;
  ASSERT_EQ(decouper_lignes(donnees)[static_cast<std::size_t>(ligne_reecriture - 1)].substr(0, 6),
            "  TITR");
  ASSERT_GT(donnees.size(), 2 * 8192u);
  nouveau_contenu = donnees_diagrammes(diagrammes * 5 / 6, "Autre serie N = ", commentaires);
  ASSERT_LT(nouveau_contenu.size(), donnees.size());
  reecrit = false;
  const sorties s = executer(donnees, "reecrit", reecrire_donnees_sur_place);
  ASSERT_TRUE(reecrit);
  EXPECT_EQ(lire_fichier(dossier / "reecrit" / "calc.vok"), nouveau_contenu);
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.console, reference.console);
  EXPECT_EQ(s.erreurs, reference.erreurs);
  EXPECT_EQ(s.note_texte, reference.note_texte);
  EXPECT_EQ(s.note_html, reference.note_html);
  EXPECT_EQ(s.note_texte.find("Autre serie"), std::string::npos);
}

// A data file that cannot be taken whole at the start: one larger than the limit (a sparse
// file of 256 MiB and one byte, refused by its size before anything is read) and one that
// changes at each read (here a file of the kernel that says it holds 0 bytes and gives more).
// The run is refused before anything is created, the message naming the file and the cause.
TEST_F(execution_vok, a_data_file_that_cannot_be_taken_whole_at_the_start_is_refused) {
  constexpr std::uintmax_t limite = std::uintmax_t{1} << 28;
  ecrire("grand.vok", "VOK\nFIN_CALC\n");
  fs::resize_file(dossier / "grand.vok", limite + 1);
  ASSERT_TRUE(fs::exists("/proc/self/status"));
  fs::create_symlink("/proc/self/status", dossier / "change.vok");
  const struct {
    const char* nom;
    std::string message;
  } cas[] = {
      {"grand.vok",
       "  ERREUR : le fichier de donn\xE9"
       "es grand.vok d\xE9passe la taille limite de 268435456 octets : rien n'est \xE9"
       "crit"},
      {"change.vok",
       "  ERREUR : le fichier de donn\xE9"
       "es change.vok a chang\xE9 pendant chacune de ses lectures (un autre programme l'\xE9"
       "crit) : rien n'est \xE9"
       "crit, relancez le calcul quand il est enregistr\xE9"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer({c.nom});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, c.message + "\n");
    EXPECT_EQ(contenu_dossier(), (std::vector<std::string>{"change.vok", "grand.vok"}));
  }
  EXPECT_EQ(fs::file_size(dossier / "grand.vok"), limite + 1);
}

}  // namespace
