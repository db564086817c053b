// Whole runs on hostile or broken data files: each ends with a clear message and a
// non-zero status, and leaves the data file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

namespace fs = std::filesystem;

const std::string donnees_minimales = "VOK\nFIN_CALC\n";

// Output files that are the data file under another name: the run is refused before
// anything is written, the data file keeps its bytes and no drawing folder is made.
TEST_F(execution_vok, an_output_that_is_the_data_file_through_a_link_is_refused) {
  enum class lien { symbolique, physique };
  struct cas {
    const char* sortie;
    lien sorte;
  };
  for (const cas& c : {cas{"calc.err", lien::symbolique}, cas{"calc.txt", lien::physique},
                       cas{"calc.html", lien::symbolique}, cas{"calc.tra", lien::physique}}) {
    SCOPED_TRACE(c.sortie);
    fs::remove_all(dossier);
    fs::create_directory(dossier);
    ecrire("calc.vok", donnees_minimales);
    if (c.sorte == lien::symbolique)
      fs::create_symlink("calc.vok", dossier / c.sortie);
    else
      fs::create_hard_link(dossier / "calc.vok", dossier / c.sortie);

    const resultat_vok r = lancer({"calc.vok"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "  ERREUR : le fichier de sortie " + std::string(c.sortie) +
                            " est le fichier de donn\xE9"
                            "es calc.vok (par un lien) : rien n'est \xE9"
                            "crit\n");
    EXPECT_EQ(lire("calc.vok"), donnees_minimales);
    std::vector<std::string> fichiers = {"calc.vok", c.sortie};
    std::sort(fichiers.begin(), fichiers.end());
    EXPECT_EQ(contenu_dossier(), fichiers);
  }
}

// The names below the run folder, links not followed, each with what it holds: a file's
// bytes, a link's target, "/" for a folder.
std::vector<std::pair<std::string, std::string>> etat_dossier(const fs::path& dossier) {
  std::vector<std::pair<std::string, std::string>> r;
  for (auto it = fs::recursive_directory_iterator(dossier); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& p = it->path();
    std::string contenu = "/";
    if (fs::is_symlink(fs::symlink_status(p)))
      contenu = "-> " + fs::read_symlink(p).string();
    else if (fs::is_regular_file(p))
      contenu = lire_fichier(p);
    r.emplace_back(fs::relative(p, dossier).string(), contenu);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// Two outputs that are one file, through a symbolic or a hard link, even one that leads to
// no file yet, or an output that leads into the drawing folder (replaced at the end of the
// run): the run is refused before anything is written, with one line naming both, and every
// file is left as it was. Outputs that are links to a device stay allowed.
TEST_F(execution_vok, outputs_that_are_one_file_are_refused_before_anything_is_written) {
  const std::string meme =
      " sont un m\xEAme fichier (par un lien) : rien n'est \xE9"
      "crit\n";
  const std::string dans_svg =
      " est dans le dossier des dessins Svg_calc (par un lien), remplac\xE9 en "
      "fin de calcul : rien n'est \xE9"
      "crit\n";
  struct cas {
    const char* nom;
    void (*disposer)(const fs::path& d);  // lays the outputs out in the run folder d
    std::string sortie;                   // standard output, "" when the run goes on
  };
  const cas table[] = {
      {"text note a link to the HTML note",
       [](const fs::path& d) {
         std::ofstream(d / "calc.html") << "<html>ancienne</html>\n";
         fs::create_symlink("calc.html", d / "calc.txt");
       },
       "  ERREUR : les fichiers de sortie calc.txt et calc.html" + meme},
      {"trace a link to the text note",
       [](const fs::path& d) {
         std::ofstream(d / "calc.txt") << "ancienne note\n";
         fs::create_symlink("calc.txt", d / "calc.tra");
       },
       "  ERREUR : les fichiers de sortie calc.txt et calc.tra" + meme},
      {"trace a link to a text note not yet written",
       [](const fs::path& d) { fs::create_symlink("calc.txt", d / "calc.tra"); },
       "  ERREUR : les fichiers de sortie calc.txt et calc.tra" + meme},
      {"error file a link to the trace",
       [](const fs::path& d) {
         std::ofstream(d / "calc.tra") << "ancienne trace\n";
         fs::create_symlink("calc.tra", d / "calc.err");
       },
       "  ERREUR : les fichiers de sortie calc.err et calc.tra" + meme},
      {"error file and text note hard links of one file",
       [](const fs::path& d) {
         std::ofstream(d / "calc.err") << "ancien\n";
         fs::create_hard_link(d / "calc.err", d / "calc.txt");
       },
       "  ERREUR : les fichiers de sortie calc.err et calc.txt" + meme},
      {"HTML note and trace links to a third file",
       [](const fs::path& d) {
         fs::create_directory(d / "ailleurs");
         std::ofstream(d / "ailleurs/tout") << "garde\n";
         fs::create_symlink("ailleurs/tout", d / "calc.html");
         fs::create_symlink("ailleurs/../ailleurs/tout", d / "calc.tra");
       },
       "  ERREUR : les fichiers de sortie calc.html et calc.tra" + meme},
      {"trace a link to a drawing",
       [](const fs::path& d) {
         fs::create_directory(d / "Svg_calc");
         std::ofstream(d / "Svg_calc/S1_1.svg") << "<svg/>\n";
         fs::create_symlink("Svg_calc/S1_1.svg", d / "calc.tra");
       },
       "  ERREUR : le fichier de sortie calc.tra" + dans_svg},
      {"HTML note a link into a sub-folder of the drawings, not yet written",
       [](const fs::path& d) {
         fs::create_directory(d / "Svg_calc");
         fs::create_symlink("Svg_calc/sous/note.html", d / "calc.html");
       },
       "  ERREUR : le fichier de sortie calc.html" + dans_svg},
      {"trace and error file links to /dev/null",
       [](const fs::path& d) {
         fs::create_symlink("/dev/null", d / "calc.tra");
         fs::create_symlink("/dev/null", d / "calc.err");
       },
       ""},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier);
    fs::create_directory(dossier);
    ecrire("calc.vok", donnees_minimales);
    c.disposer(dossier);
    const auto avant = etat_dossier(dossier);
    const resultat_vok r = lancer({"calc.vok"});
    if (c.sortie.empty()) {
      EXPECT_EQ(r.statut, 0);
      continue;
    }
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, c.sortie);
    EXPECT_EQ(etat_dossier(dossier), avant);
  }
}

// A data file that lies in its own drawing folder, which a run replaces at its end: each
// layout is refused before anything is removed or written, the folder and the data kept.
// A link in the folder that leads out of it to the data file is only a link: the run goes on.
TEST_F(execution_vok, a_data_file_inside_its_drawing_folder_is_refused_before_anything_is_removed) {
  const std::string refus =
      "  ERREUR : le fichier de donn\xE9"
      "es calc.vok est dans le dossier des dessins Svg_calc (par un lien), remplac\xE9 en fin de "
      "calcul : rien n'est \xE9"
      "crit\n";
  struct cas {
    const char* nom;
    void (*disposer)(const fs::path& d);  // lays out calc.vok and Svg_calc in the run folder d
    bool refuse;
  };
  const std::string donnees = donnees_minimales;
  const cas table[] = {
      {"symbolic link into the folder",
       [](const fs::path& d) { fs::create_symlink("Svg_calc/donnees.vok", d / "calc.vok"); }, true},
      {"hard link into the folder",
       [](const fs::path& d) { fs::create_hard_link(d / "Svg_calc/donnees.vok", d / "calc.vok"); },
       true},
      {"symbolic link into a nested folder",
       [](const fs::path& d) {
         fs::create_directories(d / "Svg_calc/a/b");
         fs::rename(d / "Svg_calc/donnees.vok", d / "Svg_calc/a/b/donnees.vok");
         fs::create_symlink("Svg_calc/a/b/donnees.vok", d / "calc.vok");
       },
       true},
      {"hard link in a nested folder",
       [](const fs::path& d) {
         fs::create_directories(d / "Svg_calc/a");
         fs::rename(d / "Svg_calc/donnees.vok", d / "Svg_calc/a/donnees.vok");
         fs::create_hard_link(d / "Svg_calc/a/donnees.vok", d / "calc.vok");
       },
       true},
      {"folder a link to the data file's own folder",
       [](const fs::path& d) {
         fs::rename(d / "Svg_calc/donnees.vok", d / "calc.vok");
         fs::remove(d / "Svg_calc");
         fs::create_directory_symlink(".", d / "Svg_calc");
       },
       true},
      {"folder a link to the folder of the data file's target",
       [](const fs::path& d) {
         fs::rename(d / "Svg_calc", d / "etude");
         fs::create_directory_symlink("etude", d / "Svg_calc");
         fs::create_symlink("etude/donnees.vok", d / "calc.vok");
       },
       true},
      {"data file a link to the folder itself",
       [](const fs::path& d) { fs::create_directory_symlink("Svg_calc", d / "calc.vok"); }, true},
      {"a link in the folder to the data file outside it",
       [](const fs::path& d) {
         fs::rename(d / "Svg_calc/donnees.vok", d / "calc.vok");
         fs::create_symlink("../calc.vok", d / "Svg_calc/donnees.vok");
       },
       false},
      {"a hard link of the data file outside the folder",
       [](const fs::path& d) {
         fs::rename(d / "Svg_calc/donnees.vok", d / "calc.vok");
         fs::create_hard_link(d / "calc.vok", d / "copie.vok");
       },
       false},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier);
    fs::create_directory(dossier);
    ecrire("Svg_calc/donnees.vok", donnees);
    c.disposer(dossier);
    std::vector<std::string> avant;  // every name below the run folder, links not followed
    for (auto it = fs::recursive_directory_iterator(dossier); it != fs::recursive_directory_iterator();
         ++it)
      avant.push_back(fs::relative(it->path(), dossier).string());
    std::sort(avant.begin(), avant.end());

    const resultat_vok r = lancer({"calc.vok"});
    if (c.refuse) {
      EXPECT_EQ(r.statut, 1);
      EXPECT_EQ(r.sortie, refus);
      std::vector<std::string> apres;
      for (auto it = fs::recursive_directory_iterator(dossier); it != fs::recursive_directory_iterator();
           ++it)
        apres.push_back(fs::relative(it->path(), dossier).string());
      std::sort(apres.begin(), apres.end());
      EXPECT_EQ(apres, avant);
    } else {
      EXPECT_EQ(r.statut, 0);
      EXPECT_TRUE(contenu_dossier("Svg_calc").empty());
    }
    if (!fs::is_directory(dossier / "calc.vok")) {
      EXPECT_EQ(lire("calc.vok"), donnees);
    }
  }
}

TEST_F(execution_vok, an_output_that_is_a_link_to_another_file_is_written_through_it) {
  ecrire("calc.vok", donnees_minimales);
  ecrire("ailleurs/note.txt", "ancienne note\n");
  fs::create_symlink("ailleurs/note.txt", dossier / "calc.txt");
  const resultat_vok r = lancer({"calc.vok"});
  EXPECT_EQ(r.statut, 0);
  EXPECT_TRUE(fs::is_symlink(dossier / "calc.txt"));
  EXPECT_NE(lire("ailleurs/note.txt").find("1. VOK - Note de calcul"), std::string::npos);
  EXPECT_EQ(lire("calc.vok"), donnees_minimales);
}

// A record of the console echo of a data line: 199 characters.
std::string ligne_lue(std::string_view ligne) { return cadrer(ligne, 199); }

TEST_F(execution_vok, text_after_column_200_ends_the_run_with_a_lexical_error) {
  const std::string colonne_195 = "<X=" + std::string(191, ' ');  // the value starts at column 195
  struct cas {
    std::string ligne;  // the second line of the data file
    int statut;
    std::string message;  // "" when the run ends normally
  };
  const cas table[] = {
      // A number across column 200 would be read as 123.45.
      {colonne_195 + "123.4567>", 1,
       " MESSAGE> 123.45 : TEXTE APRES LA COLONNE 200, LIMITE D UNE LIGNE"},
      {"<X=1.5>" + std::string(300, ' ') + "12", 1,
       " MESSAGE>  : TEXTE APRES LA COLONNE 200, LIMITE D UNE LIGNE"},
      // Blanks and comments after column 200 are allowed.
      {colonne_195 + "1.5>" + std::string(100, ' '), 0, ""},
      {colonne_195 + "1.5>" + std::string(100, ' ') + "$ commentaire", 0, ""},
      {colonne_195 + "1.5> # " + std::string(100, 'X'), 0, ""},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.ligne.substr(190));
    const std::string donnees = "VOK\n" + c.ligne + "\nFIN_CALC\n";
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, c.statut);
    if (!c.message.empty()) {
      EXPECT_TRUE(contient(r.lignes(), c.message)) << r.sortie;
      EXPECT_FALSE(contient(lignes("calc.err"), " Execution de Vok terminee"));
    }
    EXPECT_EQ(lire("calc.vok"), donnees);
  }
}

TEST_F(execution_vok, control_bytes_are_echoed_as_blanks) {
  const std::string donnees = "VOK\n$ \x1B[31mrouge\x1B[0m\tfin\nTITR \"A\x1B[2J\x7F\"\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees);
  // Harmless in a comment; a title that holds them is refused, the first one named.
  EXPECT_EQ(r.statut, 1);
  const std::vector<std::string> rapport = {
      "", "  ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :", "     - TERME LU : A [2J ",
      "     - TERME LU INCORRECT : CARACTERE DE CONTROLE ESC (CODE 27) DANS LA CHAINE"};
  std::vector<std::string> sortie = {" Version de VOK : 7.06  ", ligne_lue("VOK"),
                                     ligne_lue("$  [31mrouge [0m fin"), ligne_lue("TITR \"A [2J \"")};
  sortie.insert(sortie.end(), rapport.begin(), rapport.end());
  sortie.push_back(" FIN DE L EXECUTION");
  EXPECT_EQ(r.lignes(), sortie);
  std::vector<std::string> erreurs = {enregistrement("VOK"), enregistrement("TITR A [2J ")};
  erreurs.insert(erreurs.end(), rapport.begin(), rapport.end());
  EXPECT_EQ(lignes("calc.err"), erreurs);
  EXPECT_EQ(lire("calc.vok"), donnees);
}

// A byte-order mark at the start is named, as it is further on.
TEST_F(execution_vok, a_data_file_in_utf_8_with_its_mark_or_in_utf_16_is_refused_as_not_text) {
  using namespace std::string_literals;
  const std::pair<std::string, const char*> cas[] = {
      {"\xEF\xBB\xBFVOK\nFIN_CALC\n"s,
       " MESSAGE>  : MARQUE D ORDRE DES OCTETS UTF-8 (CODES 239 187 191)"},
      {"\xFF\xFEV\0O\0K\0\n\0F\0I\0N\0_\0C\0\n\0"s,
       " MESSAGE>  : MARQUE D ORDRE DES OCTETS UTF-16, FICHIER NON ASCII OU LATIN-1"},
      {"V\0O\0K\0\n\0F\0I\0N\0_\0C\0\n\0"s,
       " MESSAGE>  : CARACTERE INCORRECT, LE FICHIER DOIT ETRE EN ASCII OU LATIN-1"}};
  for (const auto& [donnees, message] : cas) {
    SCOPED_TRACE(message);
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, 1);
    EXPECT_TRUE(contient(r.lignes(), message)) << r.sortie;
    EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
    EXPECT_EQ(lire("calc.vok"), donnees);
  }
}

// A mark met further on (two files joined, the second saved in UTF-8 with its mark) is named.
TEST_F(execution_vok, a_byte_order_mark_after_the_first_line_is_named) {
  const std::string donnees = "VOK\n\xEF\xBB\xBFTITR 'A'\nFIN_CALC\n";
  const resultat_vok r = lancer_donnees(donnees);
  EXPECT_EQ(r.statut, 1);
  EXPECT_TRUE(contient(r.lignes(), " MESSAGE>  : MARQUE D ORDRE DES OCTETS UTF-8 (CODES 239 187 191)"))
      << r.sortie;
  EXPECT_EQ(r.lignes().back(), " FIN DE L EXECUTION");
}

}  // namespace
