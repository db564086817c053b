// The note writer: the header of both notes and the files it copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "note_fixture.h"
#include "report/utl_02_ecriture_resu.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs in a fresh folder "run" whose neighbours are "exe" (the "../exe/" place) and
// "programme" (the program's folder); none holds a file at the start.
class entete : public note_test {
 protected:
  // Each test gets its own folder tree, named after the test and the process id, so tests run at
  // once in several processes do not touch each other's files. The working directory has to become
  // "run" because the writer looks for files by relative paths such as "../exe/".
  void SetUp() override {
    note_test::SetUp();
    racine =
        fs::temp_directory_path() /
        ("vok_entete_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    // Clears what a run that ended before its TearDown may have left under the same name; a
    // missing folder is no error for remove_all.
    fs::remove_all(racine);
    for (const char* d : {"run", "exe", "programme", "autre"}) fs::create_directories(racine / d);
    ancien = fs::current_path();
    fs::current_path(racine / "run");
    utl_02_etat().dossier_programme = racine / "programme";
  }
  // The order matters: the working directory lies inside `racine`, so it is left before the tree
  // is deleted. Otherwise the process would stand in a deleted folder and the next current_path()
  // call would throw.
  void TearDown() override {
    fs::current_path(ancien);
    fs::remove_all(racine);
    note_test::TearDown();
  }
  // `chemin` is relative to `racine`, and its folder must exist already, since ofstream creates
  // none and nothing here reports a failed open. Binary mode keeps "\r\n" as given. The file is
  // closed on return, hence complete before the writer reads it.
  void ecrire_fichier(const fs::path& chemin, const std::string& contenu) {
    std::ofstream f(racine / chemin, std::ios::binary);
    f << contenu;
  }
  /// The HTML header as the program writes it, after initialising with `options`.
  std::vector<std::string> entete_html(utl_02_options_initialisation options = {}) {
    // Returns everything `html` holds, not just this header. A test that calls it twice empties
    // `html` in between, or searches from the start would find the older header first.
    initialiser(options);
    utl_02_ecrire_entete(1,
                         {.opt_titre = "Calcul VOK version 7.06", .opt_sous_titre = "Note de calcul"});
    return lignes(html);
  }

  fs::path racine;
  fs::path ancien;
};

// The lines between `debut` and the next `fin`, both excluded.
std::vector<std::string> entre(const std::vector<std::string>& l, const std::string& debut,
                               const std::string& fin) {
  // Marks are compared with whole lines, trailing blanks included. When `fin` is missing, the
  // result runs to the last line.
  auto a = std::find(l.begin(), l.end(), debut);
  // A missing start mark gives one telltale line instead of an empty list, so it cannot pass for
  // an element that is present but empty; it also keeps a + 1 from going past the end.
  if (a == l.end()) return {"<" + debut + " absent>"};
  auto b = std::find(a + 1, l.end(), fin);
  return {a + 1, b};
}

const std::string style_ecran = "<style type=\"text/css\" media=\"screen\">";
const std::string style_papier = "<style type=\"text/css\" media=\"print\">";

// With no file to copy, both style elements are written empty and the images keep their plain file
// names as source.
TEST_F(entete, html_header_without_any_style_file) {
  const std::vector<std::string> l = entete_html({.opt_logiciel = 5});
  const std::vector<std::string> attendu = {
      "<html>",
      "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=9\"/>",
      "<head>",
      style_ecran,
      "</style>",
      style_papier,
      "</style>",
      "  <title>Calcul VOK version 7.06</title>",
      "</head>",
      "<body>",
      "  <div class=\"header\">",
      "    <TABLE class=\"tableau\" width=\"100%\">",
      "        <TR>",
      "        <TD align=\"left\" >",
      "               <img class=\"logo_tarven\" alt=\"Calcul des sections\"",
      "               src=\"logo_editeur.svg\" height=\"110px \" >",
      "        </TD>",
      "        <TD>",
      "          <div class=\"texte\">",
      "            <h1>Calcul VOK version 7.06</h1>",
      "            <h3>Note de calcul</h3>",
      "          </div>",
      "        </TD>",
      "        <TD align=\"right\">",
      "         <img class=\"logo_logiciel\" alt=\"VOK\"",
      "         src=\"logo_vok.svg\" height=\" 100px \" >",
      "        </TD> ",
      "      </TR> ",
      "    </TABLE> ",
      "  </div> ",
      "  <a name=\"up\"></a> ",
      "  <div class='main'> ",
      "  <div class='content1'> ",
      "  <!--[if lt IE 9]> ",
  };
  // An assertion that stops the test, because the lines below index from both ends of `l`. Eight
  // lines follow the expected block; the first six are left uncompared and the last two are
  // checked by themselves.
  ASSERT_EQ(l.size(), attendu.size() + 8);
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + attendu.size()), attendu);
  EXPECT_EQ(l[l.size() - 2], "<![endif]-->");
  EXPECT_EQ(l.back(), "  <div class='content'> ");
  // The HTML note is pure ASCII.
  for (const std::string& ligne : l)
    EXPECT_TRUE(std::all_of(ligne.begin(), ligne.end(), [](char c) { return c > 0; })) << ligne;
}

TEST_F(entete, html_header_of_the_collapsible_table) {
  ecrire_fichier("exe/NDC.js", "function expandcontent(a, b) {}   \n");
  ecrire_fichier("run/ajout_dyn.css", ".switchcontent { display: none; }\n");
  const std::vector<std::string> l = entete_html({.opt_ecrire_sommaire_dynam = true});
  // A copied file loses the trailing blanks of its lines and is followed by a line of one blank
  // and a form feed.
  EXPECT_EQ(entre(l, "<script type='text/javascript'>", "</script>"),
            (std::vector<std::string>{"function expandcontent(a, b) {}", " ", "\f"}));
  // The additional style brings its own style element inside the conditional comment, so the
  // expected lines include the opening and closing tags.
  EXPECT_EQ(entre(l, "<!--[if(!IE)|(gte IE 9)]><!-->", "<!--<![endif]-->"),
            (std::vector<std::string>{style_ecran, ".switchcontent { display: none; }", " ", "\f",
                                      "</style>"}));
  EXPECT_LT(std::find(l.begin(), l.end(), "</script>"), std::find(l.begin(), l.end(), "<head>"));
}

TEST_F(entete, style_files_are_looked_up_in_order) {
  // "../exe/" before the working directory; lines cut to the line width.
  ecrire_fichier("exe/default.css", "/* exe */\r\n" + std::string(350, 'a') + "\n");
  // A decoy: the same name exists in "../exe/", which comes first, so this text must not appear in
  // the note.
  ecrire_fichier("run/default.css", "/* courant */\n");
  ecrire_fichier("programme/print.css", "/* programme */\n");
  const std::vector<std::string> l = entete_html();
  // The carriage return of the first line does not reach the note, and the 350 letters become one
  // line of 300: the other 50 are dropped, not carried to a next line.
  EXPECT_EQ(entre(l, style_ecran, "</style>"),
            (std::vector<std::string>{"/* exe */", std::string(300, 'a'), " ", "\f"}));
  // print.css exists in the program's folder alone, which shows that the search goes on to there
  // when the earlier places lack the file.
  EXPECT_EQ(entre(l, style_papier, "</style>"),
            (std::vector<std::string>{"/* programme */", " ", "\f"}));
  // No script and no additional style without the collapsible table.
  EXPECT_EQ(std::count(l.begin(), l.end(), "<script type='text/javascript'>"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "<!--[if(!IE)|(gte IE 9)]><!-->"), 0);
}

TEST_F(entete, folder_of_chemin_appli) {
  ecrire_fichier("autre/default.css", "/* autre */\n");
  struct cas {
    std::string chemin_appli;
    std::vector<std::string> attendu;
  };
  // The path is absolute and so starts with a slash. That is why the unquoted row of the table
  // yields nothing: its value ends before its first character.
  const std::string dossier = (racine / "autre").string() + "/";
  // The quoted rows also cover a blank line and indentation before the value, and words after the
  // closing quote.
  const cas table[] = {
      {"\n   \"" + dossier + "\"\n", {"/* autre */", " ", "\f"}},
      {"'" + dossier + "' suite\n", {"/* autre */", " ", "\f"}},
      // Unquoted, the value ends at its first slash: nothing is found.
      {dossier + "\n", {}},
  };
  for (const cas& c : table) {
    // Without this, `entre` would stop at the style element of the first row's header on every
    // later pass.
    html.str("");
    ecrire_fichier("run/Chemin_appli.txt", c.chemin_appli);
    EXPECT_EQ(entre(entete_html(), style_ecran, "</style>"), c.attendu) << c.chemin_appli;
  }
}

// The three lengths of a file's last group in base64: 6 bytes whole, 13 with one byte left
// ("=="), 8 with two ("="), encoded by hand.
TEST_F(entete, logos_are_embedded_when_found) {
  ecrire_fichier("programme/logo_vok.svg", "<svg/>");
  // The line feed is one of the 13 bytes: logos are encoded byte for byte, with no trimming.
  // Twelve bytes give 16 characters and the last one, 0x0A, gives "Cg==".
  ecrire_fichier("programme/logo_utl.svg", "<svg a=\"1\"/>\n");
  ecrire_fichier("programme/logo_editeur.svg", "<svg a/>");
  std::vector<std::string> l = entete_html({.opt_logiciel = 5});
  EXPECT_EQ(
      entre(l, "               <img class=\"logo_tarven\" alt=\"Calcul des sections\"", "        </TD>"),
      (std::vector<std::string>{
          "               src=\"data:image/svg+xml;base64,PHN2ZyBhLz4=\" height=\"110px \" >"}));
  // The end mark has a trailing blank here, unlike the one for the left logo, because the two
  // cells are closed by different lines.
  EXPECT_EQ(entre(l, "         <img class=\"logo_logiciel\" alt=\"VOK\"", "        </TD> "),
            (std::vector<std::string>{
                "         src=\"data:image/svg+xml;base64,PHN2Zy8+\" height=\" 100px \" >"}));
  html.str("");
  l = entete_html({.opt_logiciel = 42});
  EXPECT_EQ(entre(l, "         <img class=\"logo_logiciel\" alt=\"UTL\"", "        </TD> "),
            (std::vector<std::string>{"         src=\"data:image/svg+xml;base64,PHN2ZyBhPSIxIi8+Cg==\" "
                                      "height=\" 100px \" >"}));
}

TEST_F(entete, text_header_and_titles) {
  initialiser({.opt_logiciel = 5});
  utl_02_ecrire_entete(1,
                       {.opt_titre = "Calcul VOK version 7.06", .opt_sous_titre = "Note de calcul  "});
  // The lines that look empty in the text header carry this margin of 37 blanks too, while the
  // blanks after the subtitle are cut.
  const std::string marge(37, ' ');
  const std::vector<std::string> bloc = {marge,
                                         marge,
                                         marge,
                                         marge,
                                         marge + "Calcul VOK version 7.06",
                                         marge,
                                         marge + "Note de calcul",
                                         marge,
                                         marge,
                                         marge,
                                         marge,
                                         "\f"};
  EXPECT_EQ(lignes(txt), bloc);

  // A subtitle without a title is not used: both defaults are.
  txt.str("");
  html.str("");
  utl_02_ecrire_entete(1, {.opt_sous_titre = "perdu"});
  // Indexes 4 and 6 are the places of title and subtitle in the block above; they hold only
  // because `txt` was emptied before this call.
  EXPECT_EQ(lignes(txt)[4], marge + "Calcul VOK");
  EXPECT_EQ(lignes(txt)[6], marge + "Note de calcul VOK partielle, Equipe VOK, calcul des sections");
  const std::vector<std::string> l = lignes(html);
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "            <h3>Note de calcul VOK partielle, Equipe VOK, "
                      "calcul des sections</h3>"),
            l.end());

  // Titles are escaped in the HTML note only.
  txt.str("");
  html.str("");
  // The bytes are Latin-1: 0xE9 is 233, hence &#233; in the HTML note, while the text note keeps
  // the byte as it is.
  utl_02_ecrire_entete(1, {.opt_titre = "R&D \xE9t\xE9", .opt_sous_titre = "<s>"});
  EXPECT_EQ(lignes(txt)[4], marge + "R&D \xE9t\xE9");
  const std::vector<std::string> h = lignes(html);
  EXPECT_NE(std::find(h.begin(), h.end(), "  <title>R&#38;D &#233;t&#233;</title>"), h.end());
  EXPECT_NE(std::find(h.begin(), h.end(), "            <h3>&#60;s&#62;</h3>"), h.end());
}

// The language changes the file name looked for: the same module 1 reads the MOLBI page by default
// and the TARVEN_EN page once the header language is "en".
TEST_F(entete, chapter_and_cover_pages) {
  ecrire_fichier("exe/Page_chapitre_MOLBI.txt", "Chapitre MOLBI   \n");
  ecrire_fichier("run/Page_chapitre_TARVEN_EN.txt", "Chapter\n");
  initialiser();
  utl_02_ecrire_entete_txt(1, {}, "T", "S");
  EXPECT_EQ(lignes(txt)[0], "Chapitre MOLBI");
  EXPECT_EQ(lignes(txt)[1], " ");
  // Two lines more than the twelve of a text header without a chapter page.
  EXPECT_EQ(lignes(txt).size(), 14u);

  txt.str("");
  initialiser({.opt_langue_entete = "en"});
  utl_02_ecrire_entete_txt(1, {}, "T", "S");
  EXPECT_EQ(lignes(txt)[0], "Chapter");

  // Module 0: the cover page alone, or nothing at all.
  txt.str("");
  // No cover file exists yet, so module 0 writes nothing, even though a title and a subtitle are
  // given.
  utl_02_ecrire_entete_txt(0, {}, "T", "S");
  EXPECT_EQ(txt.str(), "");
  ecrire_fichier("run/Page_garde_TARVEN_EN.txt", "Cover\n");
  utl_02_ecrire_entete_txt(0, {}, "T", "S");
  EXPECT_EQ(txt.str(), "Cover\n \n\f\n");
}

}  // namespace
