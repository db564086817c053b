// The note writer: titles, their numbers, the end of the notes and the tables of
// contents.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "note_fixture.h"
#include "support/arret.h"
#include "report/utl_02_ecriture_resu.h"

namespace {

using titres = note_test;
using finalisation = note_test;

// The lines of `l` from the first equal to `debut` up to the first equal to `fin`.
std::vector<std::string> extrait(const std::vector<std::string>& l, const std::string& debut,
                                 const std::string& fin) {
  // Both end lines are kept. A missing `debut` gives an empty result, because the second search
  // then starts at the end; a missing `fin` gives the rest of the lines, and the test before ++b
  // keeps the iterator from passing the end.
  auto a = std::find(l.begin(), l.end(), debut);
  auto b = std::find(a, l.end(), fin);
  if (b != l.end()) ++b;
  return {a, b};
}

// rfind with position 0 can match only at the start of the line, so this counts lines beginning
// with `prefixe`. "<ol" therefore counts outer lists and sub-lists together.
std::size_t compter(const std::vector<std::string>& l, const std::string& prefixe) {
  return static_cast<std::size_t>(
      std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(prefixe, 0) == 0; }));
}

TEST_F(titres, numbers_follow_the_levels) {
  initialiser_comme_le_programme();
  struct cas {
    int niveau;
    const char* html;
  };
  // The id counts entries over all levels and keeps rising, while the rank restarts under each new
  // parent: after 1.2 comes 2, then 2.1 with id 5.
  const cas table[] = {
      {1, "<h2 id='1'>1. A</h2>"}, {2, "<h3 id='2'>1.1. B</h3>"}, {2, "<h3 id='3'>1.2. C</h3>"},
      {1, "<h2 id='4'>2. D</h2>"}, {2, "<h3 id='5'>2.1. E</h3>"}, {3, "<h4 id='6'>2.1.1. F</h4>"},
  };
  for (const cas& c : table) {
    html.str("");
    // The row's index gives the letter, 0 for A up to 5 for F. This needs `c` to be a reference
    // into `table`; with a copy the subtraction would have no meaning.
    utl_02_ecrire_titre(std::string(1, char('A' + (&c - table))), c.niveau);
    EXPECT_EQ(html.str(), std::string(c.html) + "\n");
  }
  EXPECT_EQ(utl_02_etat().utl_str_sommaire.taille_sommaire, 6);
}

// Entry 5 has level 3, and its nearest level 2 entry is entry 2, beyond the level 1 entry 4.
// Entries 3 and 5 are the level 3 entries after it, so the rank is 2 and the number 1.1.2,
// although entry 4 was numbered 2.
TEST_F(titres, a_parent_search_passes_over_other_levels) {
  initialiser_comme_le_programme();
  for (int niveau : {1, 2, 3, 1}) utl_02_ecrire_titre("t", niveau);
  html.str("");
  utl_02_ecrire_titre("dernier", 3);
  EXPECT_EQ(html.str(), "<h4 id='5'>1.1.2. dernier</h4>\n");
}

// The number of the last of the entries of levels `niveaux` (the first entry counts as
// level 1), by counting over every entry before it: from its own level up, the parent at
// each level is the nearest earlier entry one level up (a level without one gets no rank
// and the search goes on from the same entry), and the rank is the number of entries of
// the level from just after that parent; the top rank counts the level-1 entries.
std::string numero_par_comptage(std::vector<int> niveaux) {
  // `niveaux` is taken by value because its first entry is overwritten. Example: levels {1, 3}
  // give "1.0..": no level 2 entry exists, so level 3 has an empty rank; level 2 then counts zero
  // entries after entry 1; the top rank is 1.
  niveaux.front() = 1;
  // Entries are numbered from 1 here, and both ends `de` and `a` are counted.
  auto compter = [&niveaux](int l, int de, int a) {
    return std::count(niveaux.begin() + de - 1, niveaux.begin() + a, l);
  };
  int p = static_cast<int>(niveaux.size());
  // Read after the first entry was forced to level 1, so a lone title of level 4 skips the loop
  // below and gets "1.".
  const int niveau = niveaux.back();
  std::vector<std::string> rangs(static_cast<std::size_t>(niveau) + 1);
  for (int m = niveau; m >= 2; --m) {
    // `q` reaches 0 when no earlier entry has level m - 1. Then the rank stays empty and `p` does
    // not move, so the next level up searches from the same entry.
    int q = p - 1;
    while (q >= 1 && niveaux[static_cast<std::size_t>(q - 1)] != m - 1) --q;
    if (q >= 1) {
      rangs[static_cast<std::size_t>(m)] = std::to_string(compter(m, q + 1, p));
      p = q;
    }
  }
  rangs[1] = std::to_string(compter(1, 1, p));
  std::string numero;
  for (int m = 1; m <= niveau; ++m) numero += rangs[static_cast<std::size_t>(m)] + ".";
  return numero;
}

// Compares the writer's numbers with the slow count above on 40 sequences of 60 titles. The seed
// is fixed, so a failure can be repeated with the same standard library; another library may draw
// other levels from the same engine.
TEST_F(titres, running_counts_number_every_sequence_of_levels_as_counting_does) {
  std::mt19937 tirage(20);
  // Levels stop at the depth of the table of contents because a deeper title gets no number, as
  // level 6 shows in anchors_of_headings.
  std::uniform_int_distribution<int> niveau_au_hasard(1,
                                                      utl_02_etat_ecriture::glb_profondeur_sommaire_max);
  for (int suite = 0; suite < 40; ++suite) {
    // SetUp runs once for the whole test, so each sequence has to drop the entries of the one
    // before; the options are then set again.
    utl_02_reinitialiser_etat();
    initialiser_comme_le_programme();
    std::vector<int> niveaux;
    for (int i = 0; i < 60; ++i) {
      niveaux.push_back(niveau_au_hasard(tirage));
      html.str("");
      utl_02_ecrire_titre("t", niveaux.back());
      // <hN id='k'>NUMBER t</hN>, or NUMBER t : at level 5
      const std::string ligne = html.str();
      // The number contains no blank, so it ends at the first " t" after the opening tag. This
      // relies on `html` holding one title only.
      const std::size_t debut = ligne.find('>') + 1;
      const std::string numero = ligne.substr(debut, ligne.find(" t", debut) - debut);
      // Stops at the first difference and prints the levels drawn so far, which are enough to
      // replay the case.
      ASSERT_EQ(numero, numero_par_comptage(niveaux)) << "levels " << ::testing::PrintToString(niveaux);
    }
  }
}

// Only the number and the hierarchy treat the title as level 1. The h3 tag, the four blanks of
// indentation and the dotted rules remain those of level 2.
TEST_F(titres, first_memorised_title_is_level_one) {
  initialiser_comme_le_programme();
  utl_02_ecrire_titre("Sous-titre", 2);
  EXPECT_EQ(html.str(), "<h3 id='1'>1. Sous-titre</h3>\n");
  EXPECT_EQ(lignes(txt), (std::vector<std::string>{"    .............", "    1. Sous-titre   ",
                                                   "    .............", ""}));
  EXPECT_EQ(utl_02_etat().utl_str_sommaire.tab_hierarchie_sommaire,
            (std::vector<std::vector<bool>>{{true}}));
}

TEST_F(titres, text_forms_by_level) {
  initialiser();
  struct cas {
    int niveau;
    std::string attendu;
  };
  // The indentation is two blanks a level and a rule is as long as the title, nine marks here.
  // Levels 0 to 2 have a rule above and below, 3 and 4 only below, the deeper ones none. Level 7
  // ends without a line feed.
  const cas table[] = {
      {0, "*********\nABCDEFGHI   \n*********\n\n"},
      {1, "  ---------\n  ABCDEFGHI   \n  ---------\n\n"},
      {2, "    .........\n    ABCDEFGHI   \n    .........\n\n"},
      {3, "      ABCDEFGHI   \n      *********\n\n"},
      {4, "        ABCDEFGHI   \n        ---------\n\n"},
      {5, "          ABCDEFGHI : \n\n"},
      {6, "            ABCDEFGHI : \n"},
      {7, "              ABCDEFGHI : "},
      {9, "                  ABCDEFGHI : \n"},
  };
  for (const cas& c : table) {
    txt.str("");
    utl_02_ecrire_titre("ABCDEFGHI", c.niveau);
    EXPECT_EQ(txt.str(), c.attendu) << c.niveau;
  }
  txt.str("");
  // An empty title still gets a rule of one mark, and its line keeps the indentation and the three
  // blanks that follow a title.
  utl_02_ecrire_titre_txt("", 1);
  EXPECT_EQ(txt.str(), "  -\n     \n  -\n\n");
}

// The rule covers the number as well: "1. " adds three characters to the nine letters, hence
// twelve dashes.
TEST_F(titres, numbered_level_one_title_of_nine_characters) {
  initialiser_comme_le_programme();
  utl_02_ecrire_titre("ABCDEFGHI", 1);
  EXPECT_EQ(lignes(txt),
            (std::vector<std::string>{"  ------------", "  1. ABCDEFGHI   ", "  ------------", ""}));
}

TEST_F(titres, html_forms_by_level) {
  initialiser();
  struct cas {
    int niveau;
    std::string attendu;
  };
  // Levels 0 to 5 use h1 to h6, one above the level; 6 and 7 become paragraphs after a line break,
  // with no line feed at the end, and -1 a bare paragraph.
  const cas table[] = {
      {0, "<h1>L&#233;gende</h1>\n"},      {4, "<h5>L&#233;gende</h5>\n"},
      {5, "<h6>L&#233;gende : </h6>\n"},   {6, "<br>\n<p>L&#233;gende : </p>"},
      {7, "<br>\n<p>L&#233;gende : </p>"}, {-1, "<p>L&#233;gende</p>\n"},
  };
  for (const cas& c : table) {
    html.str("");
    utl_02_ecrire_titre("L\xE9gende", c.niveau);
    EXPECT_EQ(html.str(), c.attendu) << c.niveau;
  }
  html.str("");
  // Trailing blanks of a title are cut but leading ones kept, whereas an anchor loses both. In the
  // next two calls a link turns the title into an a element, and the anchor given with it is not
  // written.
  utl_02_ecrire_titre_html("  T  ", 2, {.opt_ancre_html = "  A1  "});
  utl_02_ecrire_titre_html("T", 2, {.opt_ancre_html = "A1", .opt_lien_ancre_html = "9"});
  utl_02_ecrire_titre_html("T", 2, {.opt_lien_ancre_html = "9", .opt_fic_html = "f.html"});
  EXPECT_EQ(html.str(), "<h3 id='A1'>  T</h3>\n<a href='#9'>T</a>\n<a href='f.html#9'>T</a>\n");
}

TEST_F(titres, anchors_of_headings) {
  // Only the collapsible table: the caller's anchor wins, a link goes to titles out of
  // the depth.
  initialiser_comme_le_programme();
  // The title still uses up entry number 1 although its id is the caller's: B comes next with id 2
  // and ignores its link, being within the depth.
  utl_02_ecrire_titre("A", 1, {.opt_ancre = "propre"});
  utl_02_ecrire_titre("B", 1, {.opt_lien_ancre = "propre"});
  utl_02_ecrire_titre("C", 6, {.opt_lien_ancre = "propre"});
  // Level 6 starts with a line break and ends without a line feed, so D's <br> lands on the line
  // of C.
  utl_02_ecrire_titre("D", 6);
  EXPECT_EQ(lignes(html),
            (std::vector<std::string>{"<h2 id='propre'>1. A</h2>", "<h2 id='2'>2. B</h2>", "<br>",
                                      "<a href='#propre'>C : </a><br>", "<p>D : </p>"}));

  // Both tables: the entry number wins over the caller's anchor.
  html.str("");
  // Initialising again restarts the entries: the next title is entry 1 once more, though two were
  // memorised before.
  utl_02_initialiser({.opt_unit_txt = unite_note_texte,
                      .opt_unit_html = unite_note_html,
                      .opt_ecrire_sommaire = true,
                      .opt_ecrire_sommaire_dynam = true});
  utl_02_ecrire_titre("A", 1, {.opt_ancre = "propre"});
  EXPECT_EQ(html.str(), "<h2 id='1'>A</h2>\n");
}

// The note ends with 27 lines: 12 empty, 8 of banner and 7 empty. The "en" banner is 82 characters
// wide; "de" gets the same width as "fr", 77.
TEST_F(finalisation, end_banner_by_language) {
  for (const char* langue : {"fr", "en", "de"}) {
    txt.str("");
    initialiser({.opt_langue_entete = langue});
    utl_02_finaliser();
    const std::vector<std::string> l = lignes(txt);
    ASSERT_EQ(l.size(), 27u);
    const std::size_t largeur = std::string(langue) == "en" ? 82 : 77;
    for (int i = 0; i < 27; ++i) {
      const bool banniere = i >= 12 && i < 20;
      EXPECT_EQ(l[i].size(), banniere ? largeur : 0u) << langue << i;
    }
  }
  // `txt` still holds the last pass of the loop, so this line is the one written for "de".
  EXPECT_EQ(lignes(txt)[12],
            "  XXXXXX XX XX   XX    XXXX   XXXXX    XX     XXXX      XX   XX XXXX     XX  ");
}

TEST_F(finalisation, a_list_left_open_stops_the_run) {
  initialiser_comme_le_programme();
  utl_02_debut_puce();
  // Emptied so that the checks below see only what utl_02_finaliser writes: the stop must come
  // before either note receives anything.
  html.str("");
  EXPECT_EQ(statut_arret([] { utl_02_finaliser(); }), 1);
  EXPECT_EQ(console.str(),
            " ERREUR PROGRAMMATION : Nombre d'ouverture d'enumeration different du nombre de "
            "fermeture\n");
  EXPECT_EQ(txt.str(), "");
  EXPECT_EQ(html.str(), "");
}

TEST_F(finalisation, collapsible_table_of_contents_and_footer) {
  initialiser_comme_le_programme();
  const std::pair<const char*, int> ecrits[] = {{"A", 1}, {"B", 2}, {"C", 2}, {"D", 1}};
  for (const auto& [titre, niveau] : ecrits) utl_02_ecrire_titre(titre, niveau);
  // Drops the four titles, so that the first line compared is the first one written by the end of
  // the note.
  html.str("");
  utl_02_finaliser();
  // A has entries below it and so gets an expander tied to "sc1", the id of the sub-list that
  // follows its li element. B, C and D have none and are plain links.
  const std::vector<std::string> attendu = {
      "</div>  <!-- Fermeture du bloc content-->",
      "  </div><!-- close content1 -->",
      " <!--[if(!IE)|(gte IE 9)]><!--> ",
      "  <div class=\"conteneur\">",
      "  <div class=\"menu_bar\">",
      "<ul>",
      "<li><div class=\"bouton\"><a href=\"\"> Retour haut de page</a></div></li>",
      "<li><div class=\"bouton\"  OnClick=\"location.reload() ; \"><a href=\"\" >",
      " R&#233;duire le sommaire</a></div></li>",
      "<li><div class=\"bouton\"><a href=\"javascript:window.print()\">Imprimer</a></div></li>",
      "</ul>",
      "</div> ",
      "<div class = \"Tab_sommaire_dynam\" id= \"Tab_sommaire_dynam\">",
      "<h2>Sommaire</h2>",
      "<ol style=\"list-style-type:none;\">",
      "<li><span onClick=\"expandcontent(this, 'sc1')\" style=\"cursor:hand; cursor:pointer\" "
      "class=\"showstate\"></span><a href='#1'>A</a></li>",
      "<ol class=\"switchcontent\" id=\"sc1\" style=\"list-style-type:none;\">",
      "<li><a href='#2'>B</a></li>",
      "<li><a href='#3'>C</a></li>",
      "</ol>",
      "<li><a href='#4'>D</a></li>",
      "</ol>",
      "<br>",
      "</div> <!-- fin du sommaire dynamique-->",
      "</div> ",
      "<!--<![endif]-->",
      "  </div><!-- close main -->",
      " </body>",
      "  <div class='footer'>",
      "  <TABLE class='table_footer' width=100%>",
      "    <TR>",
      "      <TD width=25%> ",
  };
  const std::vector<std::string> l = lignes(html);
  ASSERT_GE(l.size(), attendu.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + attendu.size()), attendu);
  const std::vector<std::string> centre =
      extrait(l, "      <TD align='center' width=40%> ", "      </TD> ");
  // Without any footer text the middle cell still holds one empty line.
  EXPECT_EQ(centre,
            (std::vector<std::string>{"      <TD align='center' width=40%> ", "", "      </TD> "}));
  EXPECT_EQ(l.back(), "</html>");
  EXPECT_EQ(l[l.size() - 2], " </div>");
}

// The address is spread over three lines, with the name alone on the middle one, its trailing
// blanks cut.
TEST_F(finalisation, home_page_link_of_the_menu_bar) {
  initialiser_comme_le_programme();
  utl_02_finaliser({.opt_nom_fic = "Projet  "});
  const std::vector<std::string> l = lignes(html);
  const std::vector<std::string> lien = extrait(l, "<li><div class=\"bouton\"> <a href=\"../\"",
                                                "_NDC.html\">Retour Accueil</a></div></li>");
  EXPECT_EQ(lien, (std::vector<std::string>{"<li><div class=\"bouton\"> <a href=\"../\"", "Projet",
                                            "_NDC.html\">Retour Accueil</a></div></li>"}));
}

TEST_F(finalisation, lists_close_exactly_what_they_open) {
  struct cas {
    std::vector<int> niveaux;
    std::size_t sous_listes;
  };
  // One sub-list opens at each step to a deeper level, however many levels it skips: {1, 4, 2, 3,
  // 1} goes down at 1 to 4 and at 2 to 3, hence 2. Closing one list per level instead would leave
  // the counts unequal after such a jump.
  const cas table[] = {
      {{1, 3, 1}, 1},
      {{1, 2, 3, 4, 5, 1, 5, 2}, 5},
      {{1, 4, 2, 3, 1}, 2},
  };
  for (const cas& c : table) {
    initialiser_comme_le_programme();
    for (int niveau : c.niveaux) utl_02_ecrire_titre("t", niveau);
    html.str("");
    utl_02_finaliser();
    const std::vector<std::string> l = lignes(html);
    EXPECT_EQ(compter(l, "<ol"), compter(l, "</ol>"));
    EXPECT_EQ(compter(l, "<ol class=\"switchcontent\""), c.sous_listes);
    // Every sub-list has the expander of the entry before it.
    for (const std::string& ligne : l) {
      const std::size_t p = ligne.find("id=\"sc");
      if (p == std::string::npos) continue;
      // p + 4 skips the four characters before the name, leaving for instance "sc1"; the length
      // runs to the closing quote.
      const std::string id = ligne.substr(p + 4, ligne.find('"', p + 4) - p - 4);
      // The quote after the id belongs to the prefix, so "sc1" does not also count "sc10".
      EXPECT_EQ(compter(l, "<li><span onClick=\"expandcontent(this, '" + id + "')\""), 1u) << id;
    }
  }
}

TEST_F(finalisation, static_table_of_contents) {
  initialiser({.opt_ecrire_sommaire = true});
  for (int niveau : {1, 2, 2, 1}) utl_02_ecrire_titre("T", niveau);
  html.str("");
  utl_02_finaliser();
  const std::vector<std::string> l = lignes(html);
  // The outer list is in Roman numerals and the inner one in Arabic, with no expanders. The offset
  // is a number in a field of 20 characters, hence 17 blanks before 105.
  const std::vector<std::string> attendu = {
      "</div>  <!-- Fermeture du bloc content-->",
      "<style type=\"text/css\"  media=\"screen\">",
      " .content{ ",
      " margin-left : 25px;",
      "  top :" + std::string(17, ' ') + "105px;",
      "  margin-bottom :" + std::string(17, ' ') + "105px;",
      "  z-index: 8;",
      "  position: relative;",
      "} ",
      "</style> ",
      "<div class = \"Tab_sommaire\" id= \"tab_sommaire\">",
      "<h2>Sommaire</h2>",
      "<ol style=\"list-style-type:upper-roman;\">",
      "<li><a href='#1'>T</a></li>",
      "<ol style=\"list-style-type:arabic-numbers;\">",
      "<li><a href='#2'>T</a></li>",
      "<li><a href='#3'>T</a></li>",
      "</ol>",
      "<li><a href='#4'>T</a></li>",
      "</ol>",
      "</div> <!-- fin du sommaire-->",
      "  </div><!-- close content1 -->",
      "  </div><!-- close main -->",
  };
  ASSERT_GE(l.size(), attendu.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + attendu.size()), attendu);
  // Without the collapsible table the footer links the home page, even without a name.
  EXPECT_EQ(extrait(l, " <a href=\"../\"", "_NDC.html\">Retour Accueil</a> "),
            (std::vector<std::string>{" <a href=\"../\"", "", "_NDC.html\">Retour Accueil</a> "}));
}

TEST_F(finalisation, static_table_moves_the_content_by_the_entries) {
  initialiser({.opt_ecrire_sommaire = true});
  for (int i = 0; i < 10; ++i) utl_02_ecrire_titre("T", 1);
  html.str("");
  utl_02_finaliser();
  // Ten entries give 225 pixels where four gave 105 in the test above; both fit 25 plus 20 for
  // each entry.
  EXPECT_EQ(lignes(html)[4], "  top :" + std::string(17, ' ') + "225px;");
}

// The heading appears twice, once for each table, but no list is opened. The menu bar's own items
// begin with "<li><div", so the last count does not see them.
TEST_F(finalisation, no_title_gives_empty_tables) {
  initialiser({.opt_ecrire_sommaire = true, .opt_ecrire_sommaire_dynam = true});
  utl_02_finaliser();
  const std::vector<std::string> l = lignes(html);
  EXPECT_EQ(compter(l, "<h2>Sommaire</h2>"), 2u);
  EXPECT_EQ(compter(l, "<ol"), 0u);
  EXPECT_EQ(compter(l, "<li><a"), 0u);
}

TEST_F(finalisation, text_note_off_skips_the_check) {
  initialiser_comme_le_programme();
  utl_02_initialiser({.opt_unit_html = unite_note_html, .opt_edition_txt = false});
  // Set by hand to look like a list left open, which stops the run in
  // a_list_left_open_stops_the_run. With the text note off, the HTML note must still be written to
  // its end.
  utl_02_etat().glb_tiret = "- ";
  utl_02_finaliser();
  EXPECT_EQ(txt.str(), "");
  EXPECT_EQ(lignes(html).back(), "</html>");
}

}  // namespace
