// The note writer: settings, dual output, texts, notes, links, warnings, bullet lists.
#include "report/utl_02_ecriture_resu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/chaines.h"
#include "note_fixture.h"
#include "support/arret.h"
#include "support/lignes.h"
#include <unistd.h>

namespace {

using texte_ecriture = note_test;
using puces = note_test;
using reglages = note_test;

// A text of `n` letters "x" with blanks at the given 1-based positions.
std::string texte_avec_blancs(std::size_t n, std::initializer_list<std::size_t> blancs) {
  // Positions count from 1, so each must lie between 1 and `n`; 0 would index before the start of
  // the string.
  std::string t(n, 'x');
  for (std::size_t b : blancs) t[b - 1] = ' ';
  return t;
}

TEST_F(reglages, depth_numbering_and_defaults) {
  struct cas {
    std::optional<int> voulue;
    int attendue;
  };
  // A depth of 10 is brought down to 5, 3 is kept, and no value gives 5.
  for (const cas& c : {cas{10, 5}, cas{3, 3}, cas{std::nullopt, 5}}) {
    utl_02_initialiser({.opt_profondeur_sommaire_voulue = c.voulue});
    EXPECT_EQ(utl_02_etat().glb_profondeur_sommaire_voulue, c.attendue);
  }
  // Numbering the titles is what turns on the filling of the table of contents; the second
  // initialisation below turns both off together.
  utl_02_initialiser({.opt_lg_ligne = 120, .opt_numeroter_titres = true});
  const utl_02_etat_ecriture& e = utl_02_etat();
  EXPECT_TRUE(e.glb_renseigner_sommaire);
  EXPECT_FALSE(e.glb_ecrire_sommaire);
  EXPECT_EQ(e.glb_lg_ligne, 120);
  EXPECT_EQ(e.glb_lg_separation, 3);
  EXPECT_EQ(e.glb_langue_entete, "fr");
  // A second initialisation starts again from the defaults.
  utl_02_initialiser({.opt_numeroter_titres = false});
  EXPECT_FALSE(utl_02_etat().glb_renseigner_sommaire);
  EXPECT_EQ(utl_02_etat().glb_lg_ligne, 300);
}

TEST_F(reglages, software_names_and_helpers) {
  EXPECT_EQ(nom_logiciel(5), "VOK       ");
  // A number outside the known ones, too high or negative, gives the name of number 0.
  EXPECT_EQ(nom_logiciel(99), nom_logiciel(0));
  EXPECT_EQ(nom_logiciel(-1), nom_logiciel(0));
  EXPECT_EQ(nom_logiciel(3).size(), 10u);
  // Three indents write six blanks without ending the line, so the "x" lands after them. Zero
  // indents and a negative count of line breaks write nothing.
  loc_alinea(unite_note_texte, 3);
  loc_alinea(unite_note_texte, 0);
  unite_ecrire_ligne(unite_note_texte, "x");
  loc_saut_ligne(unite_note_texte, 2);
  loc_saut_ligne(unite_note_texte, -1);
  EXPECT_EQ(txt.str(), "      x\n\n\n");
}

TEST_F(reglages, channels_follow_the_dual_output_rule) {
  unite_connecter(20, autre);
  initialiser();
  utl_02_ecrire_texte("un");
  // The channel given with a call moves only the text output of that call; the paragraph still
  // reaches the usual HTML note.
  utl_02_ecrire_texte("deux", {.opt_unit_txt = 20});
  EXPECT_EQ(txt.str(), "un\n");
  EXPECT_EQ(autre.str(), "deux\n");
  EXPECT_EQ(html.str(), "<p>un</p>\n<p>deux</p>\n");

  // With both notes off, nothing is written; the HTML-only writers still write.
  initialiser({.opt_edition_txt = false, .opt_edition_html = false});
  txt.str("");
  html.str("");
  utl_02_ecrire_texte("rien");
  utl_02_ecrire_titre("rien", 1);
  utl_02_debut_puce();
  utl_02_ecrire_puce("rien");
  utl_02_fin_puce();
  // This closing has no matching opening. It does not stop the program here because the list state
  // is checked only when the text note is on.
  utl_02_fin_puce();
  utl_02_ecrire_note("rien");
  utl_02_finaliser();
  EXPECT_EQ(txt.str(), "");
  EXPECT_EQ(html.str(), "");
  // The foreword does not look at the HTML setting, so it is written even with both notes off.
  utl_02_ecrire_avant_propos_html();
  EXPECT_NE(html.str().find("<p class='avant_propos_titre'>Avant-Propos</p>"), std::string::npos);
}

// The note files opened and closed by the writer on its default channels.
TEST_F(reglages, note_files_on_the_default_channels) {
  namespace fs = std::filesystem;
  const fs::path dossier =
      fs::temp_directory_path() / ("vok_utl_02_ouvrir_fichier_" + std::to_string(::getpid()));
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  // These channels become the defaults for the calls below, none of which names a channel.
  utl_02_initialiser({.opt_unit_txt = 31, .opt_unit_html = 32});
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "n.txt", dossier / "n.html"), 0);
  utl_02_ecrire_texte("un");
  utl_02_fermer_fichier();
  EXPECT_FALSE(unite_connectee(31));
  EXPECT_FALSE(unite_connectee(32));
  // "APPEND" adds to the files; any other mode rewrites them from their start.
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "n.txt", dossier / "n.html", "APPEND  "), 0);
  // The mode was passed with trailing blanks and is still recognised, as the two lines in each
  // file show.
  utl_02_ecrire_texte("deux");
  utl_02_fermer_fichier();
  EXPECT_EQ(lire_fichier(dossier / "n.txt"), "un\ndeux\n");
  EXPECT_EQ(lire_fichier(dossier / "n.html"), "<p>un</p>\n<p>deux</p>\n");
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "n.txt", dossier / "n.html", "REPLACE"), 0);
  // Nothing is written between opening and closing, so an empty file proves that the old content
  // was dropped at opening.
  utl_02_fermer_fichier();
  EXPECT_EQ(lire_fichier(dossier / "n.txt"), "");

  // The HTML note enabled without its file, or a file that cannot be opened: 1.
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "m.txt"), 1);
  // The text file was opened before the missing HTML name was found, and it stays open after the
  // result 1. The caller must close the files even then.
  EXPECT_TRUE(unite_connectee(31));
  EXPECT_FALSE(unite_connectee(32));
  utl_02_fermer_fichier();
  // The result speaks for the HTML file alone: a text file in a folder that does not exist still
  // gives 0, so 0 does not prove that the text note is open.
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "absent" / "m.txt", dossier / "m.html"), 0);
  utl_02_fermer_fichier();
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "m.txt", dossier / "absent" / "m.html"), 1);
  utl_02_fermer_fichier();
  // Only the enabled notes are opened.
  utl_02_initialiser({.opt_unit_txt = 31, .opt_unit_html = 32, .opt_edition_html = false});
  // The same call without an HTML name gave 1 above; here the HTML note is off, so no name is
  // needed.
  EXPECT_EQ(utl_02_ouvrir_fichier(dossier / "t.txt"), 0);
  EXPECT_TRUE(unite_connectee(31));
  EXPECT_FALSE(unite_connectee(32));
  utl_02_fermer_fichier();
  EXPECT_FALSE(unite_connectee(31));
  fs::remove_all(dossier);
}

TEST_F(texte_ecriture, paragraph_wrap_in_the_text_note) {
  initialiser();
  // With the default line of 300 the usable width is 298, so this text just fits and is written on
  // one line without indent.
  const std::string t298(298, 'a');
  utl_02_ecrire_texte_txt(t298);
  EXPECT_EQ(lignes(txt), std::vector<std::string>{t298});

  txt.str("");
  // The last blank within the first 298 characters is at 290. The first line therefore holds 289
  // characters after an indent of two, the blank at the break is dropped, and the remaining 30
  // characters follow without indent.
  const std::string t320 = texte_avec_blancs(320, {290, 305});
  utl_02_ecrire_texte_txt(t320);
  EXPECT_EQ(lignes(txt), (std::vector<std::string>{"  " + t320.substr(0, 289), t320.substr(290)}));

  txt.str("");
  utl_02_ecrire_texte_txt("   ");
  // A text of blanks only gives one empty line.
  EXPECT_EQ(txt.str(), "\n");
}

TEST_F(texte_ecriture, long_texts_are_written_whole) {
  initialiser({.opt_lg_ligne = 12});  // W = 10
  struct cas {
    std::string texte;
    std::vector<std::string> attendu;
  };
  // Only the first line of a wrapped text gets the two-blank indent, which comes on top of the
  // width of 10. In the last case the first window is "abcdefghi " and breaks at its blank; the
  // second is " klmnopqrs", whose leading blank is kept, leaving "tu".
  const cas table[] = {
      // A word longer than the line is broken at the width.
      {"abcdefghijklmnopqrstuvwxy", {"  abcdefghij", "klmnopqrst", "uvwxy"}},
      // Eight lines, more than the six a line-end table of seven could hold.
      {"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo",
       {"  aaaa bbbb", "cccc dddd", "eeee ffff", "gggg hhhh", "iiii jjjj", "kkkk llll", "mmmm nnnn",
        "oooo"}},
      // A window holding only a blank before a long word is broken at its width.
      {"abcdefghi  klmnopqrstu", {"  abcdefghi", " klmnopqrs", "tu"}},
  };
  for (const cas& c : table) {
    // Only the text note is cleared, since the `_txt` writer is the one under test.
    txt.str("");
    utl_02_ecrire_texte_txt(c.texte);
    EXPECT_EQ(lignes(txt), c.attendu) << c.texte;
  }
}

TEST_F(texte_ecriture, html_paragraphs_anchors_links_and_fonts) {
  initialiser();
  struct cas {
    utl_02_options options;
    std::string attendu;
  };
  const std::string f_av = "<b style='color:red;'>";
  // An anchor wins over a link, and either one drops the font tags. A link replaces the paragraph
  // element and ends with a line break. A closing font tag without its opening one is ignored.
  const cas table[] = {
      {{}, "<p>R&#38;D &#60;b&#62; d&#233;j&#224;</p>"},
      {{.opt_ancre = "A1", .opt_lien_ancre = "L", .opt_font_av = f_av, .opt_font_ap = "</b>"},
       "<p id='A1'>R&#38;D &#60;b&#62; d&#233;j&#224;</p>"},
      {{.opt_lien_ancre = "7", .opt_font_av = f_av, .opt_font_ap = "</b>"},
       "<a href='#7'>R&#38;D &#60;b&#62; d&#233;j&#224;</a><br>"},
      {{.opt_lien_ancre = "7", .opt_fic = "autre.html"},
       "<a href='autre.html#7'>R&#38;D &#60;b&#62; d&#233;j&#224;</a><br>"},
      {{.opt_font_av = f_av, .opt_font_ap = "</b>"},
       "<p><b style='color:red;'>R&#38;D &#60;b&#62; d&#233;j&#224;</b></p>"},
      {{.opt_font_ap = "</b>"}, "<p>R&#38;D &#60;b&#62; d&#233;j&#224;</p>"},
  };
  for (const cas& c : table) {
    txt.str("");
    html.str("");
    // The text note receives the Latin-1 bytes as they are, while the HTML note gets markup
    // characters and accented letters as numeric references.
    utl_02_ecrire_texte("R&D <b> d\xE9j\xE0", c.options);
    EXPECT_EQ(txt.str(), "R&D <b> d\xE9j\xE0\n");
    EXPECT_EQ(html.str(), c.attendu + "\n");
  }
  html.str("");
  utl_02_ecrire_texte_html("");
  EXPECT_EQ(html.str(), "<p></p>\n");
}

TEST_F(texte_ecriture, element_wrapper_kinds) {
  struct cas {
    int type;
    std::optional<std::string> fic;
    std::string mot_texte;
    std::string mot_cle;
  };
  // Kind 0 adds no attribute, 1 makes the name an id, and 2 makes it a link and changes the
  // element to "a". An unknown kind such as 7 empties the text and leaves the element alone.
  // Trailing blanks of the text, name and file are cut.
  const cas table[] = {
      {0, {}, ">texte", "x"},
      {1, {}, " id='N'>texte", "x"},
      {2, "F.html  ", " href='F.html#N'>texte", "a"},
      {2, {}, " href='#N'>texte", "a"},
      {7, {}, "", "x"},
  };
  for (const cas& c : table) {
    // Both strings are set again for each case because the call changes them. "ancien" shows that
    // an unknown kind clears the text rather than leaving it.
    std::string mot_cle = "x";
    std::string mot_texte = "ancien";
    utl_02_ecrire_code_mot_html("texte   ", c.type, "N  ", mot_cle, mot_texte, c.fic);
    EXPECT_EQ(mot_texte, c.mot_texte) << c.type;
    EXPECT_EQ(mot_cle, c.mot_cle) << c.type;
  }
}

TEST_F(texte_ecriture, notes_links_and_warnings) {
  initialiser();
  utl_02_ecrire_note("Attention <");
  EXPECT_EQ(txt.str(), "Attention <\n");
  // The note keeps the trailing blanks of its 500-character field.
  EXPECT_EQ(html.str(), "<span class=\"surlign\">" + cadrer("Attention &#60;", 500) + "</span>\n");
  // References that overflow the field: 82 of the 90 accented letters fill it with 8
  // letters left, the 83rd pushes out all but one, which cannot hold its reference: the
  // field ends with two blanks.
  html.str("");
  // Each letter replaced by its six-character reference lengthens the text by 5, and 90 + 82 x 5
  // is exactly 500.
  utl_02_ecrire_note(std::string(90, '\xE9'));
  std::string references;
  for (int i = 0; i < 83; ++i) references += "&#233;";
  // 83 references take 498 characters, and the two blanks bring the field to its 500.
  EXPECT_EQ(html.str(), "<span class=\"surlign\">" + references + "  </span>\n");
  txt.str("");

  txt.str("");
  html.str("");
  // The path stands between single quotes in the link, so its apostrophe must become a reference
  // or it would end the attribute early. The text note gets the label alone, without its trailing
  // blanks.
  utl_02_ecrire_lien_hypertexte("Svg_calc/coupe l'\xE9t\xE9.svg", "Vue agrandie   ");
  EXPECT_EQ(txt.str(), "Vue agrandie\n");
  EXPECT_EQ(html.str(), "<a href='Svg_calc/coupe l&#39;&#233;t&#233;.svg'>\nVue agrandie\n</a>\n");

  struct cas {
    utl_02_options options;
    std::string attendu;
  };
  // As for paragraphs, an anchor wins over a link. A linked warning keeps its paragraph element,
  // with the link inside it and a line break after it.
  const cas table[] = {
      {{}, "<p class='avert'>Sans &#233;quilibre</p>"},
      {{.opt_ancre = "av1", .opt_lien_ancre = "x"}, "<p class='avert' id='av1'>Sans &#233;quilibre</p>"},
      {{.opt_lien_ancre = "12", .opt_fic = "n.html"},
       "<p class='avert'><a href='n.html#12'>Sans &#233;quilibre</a></p><br>"},
  };
  for (const cas& c : table) {
    txt.str("");
    html.str("");
    utl_02_ecrire_avertissement("Sans \xE9quilibre", c.options);
    EXPECT_EQ(txt.str(), "Sans \xE9quilibre\n");
    EXPECT_EQ(html.str(), c.attendu + "\n");
  }
  // With the text note off, a warning still reaches the HTML note.
  initialiser({.opt_edition_txt = false});
  txt.str("");
  html.str("");
  utl_02_ecrire_avertissement("Seul");
  EXPECT_EQ(txt.str(), "");
  EXPECT_EQ(html.str(), "<p class='avert'>Seul</p>\n");
}

TEST_F(texte_ecriture, foreword_keeps_its_texts) {
  initialiser();
  utl_02_ecrire_avant_propos_html();
  const std::vector<std::string> l = lignes(html);
  // The test must end here if the count is wrong, because the checks below index up to l[9].
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], "<p class='avant_propos_titre'>Avant-Propos</p>");
  EXPECT_EQ(l[1], "<br><div class='avant_propos'>");
  EXPECT_EQ(l[2],
            "<p>La remise &#224; un entrepreneur de la pr&#233;sente note de calcul "
            "n&#39;att&#233;nue en riensa responsabilit&#233; et ne le dispense pas notamment "
            "des obligations qui lui incombent.</p>");
  EXPECT_EQ(l[3], "<br>");
  EXPECT_NE(l[4].find("responsabilit&#233;de concepteur"), std::string::npos);
  EXPECT_NE(l[6].find("lescaract&#233;ristiques"), std::string::npos);
  EXPECT_EQ(l[9], "</div>");
  // Both notes are on, yet the foreword leaves the text note empty.
  EXPECT_EQ(txt.str(), "");
}

TEST_F(puces, four_levels_then_the_misuse_stops) {
  initialiser();
  struct niveau {
    const char* tiret;
    int espace;
  };
  // Each level has its own marker and two more blanks of indent. The marker and the indent
  // together are the whole record of the level, so they must change together.
  const niveau attendus[] = {{"- ", 2}, {"* ", 4}, {"> ", 6}, {". ", 8}};
  for (const niveau& n : attendus) {
    utl_02_debut_puce();
    EXPECT_EQ(utl_02_etat().glb_tiret, n.tiret);
    EXPECT_EQ(utl_02_etat().glb_espace_puce, n.espace);
  }
  EXPECT_EQ(html.str(), "<ul>\n<ul>\n<ul>\n<ul>\n");
  // Opening a list writes nothing in the text note; the marker appears with the first item.
  EXPECT_EQ(txt.str(), "");
  // There is no fifth marker, so a fifth opening stops the program with status 1 and names the
  // rank asked for.
  EXPECT_EQ(statut_arret([] { utl_02_debut_puce(); }), 1);
  EXPECT_EQ(console.str(),
            " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = 5 : NON GERE "
            "!\n");
}

TEST_F(puces, closing_with_no_list_open_stops) {
  initialiser();
  utl_02_debut_puce();
  utl_02_fin_puce();
  // Closing the outermost list brings back the blank marker, which stands for "no list open". A
  // further closing is then refused with rank -1.
  EXPECT_EQ(utl_02_etat().glb_tiret, "  ");
  EXPECT_EQ(statut_arret([] { utl_02_fin_puce(); }), 1);
  EXPECT_EQ(console.str(),
            " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret : rang de puce desire = -1 : NON GERE "
            "!\n");

  // A corrupted state names what is wrong.
  console.str("");
  // The state is written directly to reach values that no order of openings and closings gives. An
  // unknown marker is reported by the name of its field.
  utl_02_etat().glb_tiret = "??";
  EXPECT_EQ(statut_arret([] { utl_02_debut_puce(); }), 1);
  EXPECT_EQ(console.str(), " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Tiret\n");
  console.str("");
  // The marker is valid again, so the only fault left is the indent: "- " goes with 2, not 3.
  utl_02_etat().glb_tiret = "- ";
  utl_02_etat().glb_espace_puce = 3;
  EXPECT_EQ(statut_arret([] { utl_02_fin_puce(); }), 1);
  EXPECT_EQ(console.str(), " ERREUR PROGRAMMATION UTL_ECRIRE_02 GLB_Espace_Puce\n");
}

TEST_F(puces, unchecked_when_the_text_note_is_off) {
  initialiser({.opt_edition_txt = false});
  // Neither closing has an opening. With the text note off the marker stays blank and no check is
  // made, but each call still writes its closing tag.
  utl_02_fin_puce();
  utl_02_fin_puce();
  EXPECT_EQ(utl_02_etat().glb_tiret, "  ");
  EXPECT_EQ(html.str(), "</ul>\n</ul>\n");
}

TEST_F(puces, text_items_are_indented_and_wrapped) {
  initialiser();
  utl_02_debut_puce();
  const std::string t320 = texte_avec_blancs(320, {290, 305});
  utl_02_ecrire_puce(t320);
  // An item of blanks only still writes its marker.
  utl_02_ecrire_puce("   ");
  utl_02_debut_puce();
  utl_02_ecrire_puce("second");
  utl_02_fin_puce();
  utl_02_fin_puce();
  // Items start two blanks further than the recorded indent: 4 at the first level, 6 at the
  // second. The text breaks at its blank 290 as a paragraph does, and the rest is indented by 6 to
  // line up under the text after "- ".
  EXPECT_EQ(lignes(txt),
            (std::vector<std::string>{"    - " + t320.substr(0, 289), "      " + t320.substr(290),
                                      "    - ", "      * second"}));
}

TEST_F(puces, html_items) {
  initialiser();
  struct cas {
    utl_02_options_html options;
    std::string attendu;
  };
  // In this writer a link wins over an anchor, the reverse of the public item tested at the end. A
  // link given as a number is written in decimal, sign included, and the file name loses its
  // trailing blanks.
  const cas table[] = {
      {{}, "<li>N &#60; 0</li>"},
      {{.opt_ancre_html = "A"}, "<li id='A'>N &#60; 0</li>"},
      {{.opt_lien_ancre_html_int = 12}, "<li><a href='#12'>N &#60; 0</a></li>"},
      {{.opt_ancre_html = "A", .opt_fic_html = "f.html  ", .opt_lien_ancre_html_int = -3},
       "<li><a href='f.html#-3'>N &#60; 0</a></li>"},
      {{.opt_ancre_html = "A", .opt_lien_ancre_html = "B", .opt_fic_html = "f.html"},
       "<li><a href='f.html#B'>N &#60; 0</a></li>"},
      {{.opt_font_av = "<i>", .opt_font_ap = "</i>"}, "<li><i>N &#60; 0</i></li>"},
  };
  for (const cas& c : table) {
    html.str("");
    utl_02_ecrire_puce_html("N < 0", c.options);
    EXPECT_EQ(html.str(), c.attendu + "\n");
  }
  html.str("");
  // The number 4 is used twice: it is the target of the link and, after "sc", the id of the list
  // that the expander opens. Both must come from the same number for an entry to open its own
  // sublist.
  utl_02_ecrire_puce_html_dynam("Mat\xE9riaux", {.opt_lien_ancre_html_int = 4});
  EXPECT_EQ(html.str(),
            "<li><span onClick=\"expandcontent(this, 'sc4')\" style=\"cursor:hand; "
            "cursor:pointer\" class=\"showstate\"></span><a href='#4'>Mat&#233;riaux</a></li>\n");
  html.str("");
  // Only trailing blanks are cut: " g " keeps its leading blank in the link, and "B  " becomes
  // "B".
  utl_02_ecrire_puce_html_dynam("B  ", {.opt_fic_html = " g ", .opt_lien_ancre_html_int = 17});
  EXPECT_EQ(html.str(),
            "<li><span onClick=\"expandcontent(this, 'sc17')\" style=\"cursor:hand; "
            "cursor:pointer\" class=\"showstate\"></span><a href=' g#17'>B</a></li>\n");
  // A paragraph linked by number is the link and a line break.
  html.str("");
  utl_02_ecrire_texte_html("p > q", {.opt_lien_ancre_html_int = 5});
  EXPECT_EQ(html.str(), "<a href='#5'>p &#62; q</a><br>\n");

  // Through the public item: an anchor wins over a link, fonts go with a plain item.
  html.str("");
  utl_02_debut_puce();
  // Neither item shows its "<i>", because an anchor or a link sets the fonts aside here too.
  utl_02_ecrire_puce("x", {.opt_ancre = "A", .opt_lien_ancre = "B", .opt_font_av = "<i>"});
  utl_02_ecrire_puce("y", {.opt_lien_ancre = "B", .opt_font_av = "<i>"});
  utl_02_fin_puce();
  EXPECT_EQ(html.str(), "<ul>\n<li id='A'>x</li>\n<li><a href='#B'>y</a></li>\n</ul>\n");
}

}  // namespace
