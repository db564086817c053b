// The report table record, tables in the notes, and the HTML layout elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "base/chaines.h"
#include "note_fixture.h"
#include "report/utl_01_types.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_03_convertion_resu.h"

namespace {

using tableaux = note_test;
using mise_en_page = note_test;

// A table of `lignes` rows and `colonnes` columns whose every cell is `cellule`.
utl_01_cellules remplir(int lignes, int colonnes, const std::string& cellule) {
  return utl_01_cellules(static_cast<std::size_t>(lignes),
                         std::vector<std::string>(static_cast<std::size_t>(colonnes), cellule));
}

utl_01_type_tableau tableau(const utl_01_cellules& cellules, const std::string& titre = "",
                            int style = 0) {
  utl_01_type_tableau t;
  utl_01_set_tableau(
      t, {.opt_tableau = &cellules, .opt_titre_tableau = titre, .opt_contour_tableau = style});
  return t;
}

// The cells held, as rows of texts.
utl_01_cellules cellules_de(const utl_01_type_tableau& t) {
  utl_01_cellules c;
  utl_01_get_tableau(t, {.opt_tableau = &c});
  return c;
}

TEST(utl_01_type_tableau, set_get_and_copy) {
  utl_01_type_tableau neuf;
  EXPECT_TRUE(cellules_de(neuf).empty());
  EXPECT_EQ(neuf.titre_tableau, std::string(300, ' '));
  EXPECT_EQ(neuf.contour_tableau, 0);
  EXPECT_EQ(neuf.dim_alloc, (std::array<int, 2>{0, 0}));

  utl_01_cellules cellules = remplir(3, 4, "c");
  cellules[0][1] = std::string(90, 'x');
  utl_01_set_tableau(neuf, {.opt_tableau = &cellules,
                            .opt_titre_tableau = "Titre de 17 lettr",
                            .opt_contour_tableau = 3,
                            .opt_dim_alloc = std::array<int, 2>{10, 10}});
  EXPECT_EQ(neuf.dim_alloc, (std::array<int, 2>{3, 4}));
  EXPECT_EQ(utl_01_cellule(neuf, 0, 1), std::string(80, 'x'));
  EXPECT_EQ(utl_01_cellule(neuf, 2, 3), cadrer("c", 80));
  EXPECT_EQ(neuf.titre_tableau, cadrer("Titre de 17 lettr", 300));

  utl_01_cellules lues;
  std::string titre;
  int style = 0;
  std::array<int, 2> dim{};
  utl_01_get_tableau(neuf, {&lues, &titre, &style, &dim});
  ASSERT_EQ(lues.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(lues[i].size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(lues[i][j], utl_01_cellule(neuf, i, j));
  }
  EXPECT_EQ(titre, neuf.titre_tableau);
  EXPECT_EQ(style, 3);
  EXPECT_EQ(dim, (std::array<int, 2>{3, 4}));

  // A copy owns its cells; setting cells again replaces them whole.
  utl_01_type_tableau copie;
  utl_01_recopier_tableau(neuf, copie);
  const utl_01_cellules autres = {{"a"}, {"b", "c"}};
  utl_01_set_tableau(copie, {.opt_tableau = &autres});
  EXPECT_EQ(copie.dim_alloc, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(utl_01_cellule(copie, 0, 1), std::string(80, ' '));
  EXPECT_EQ(neuf.dim_alloc, (std::array<int, 2>{3, 4}));
  EXPECT_EQ(utl_01_cellule(neuf, 0, 0), cadrer("c", 80));
  EXPECT_EQ(copie.contour_tableau, 3);

  // Dimensions alone, without cells.
  utl_01_type_tableau vide;
  utl_01_set_tableau(vide, {.opt_dim_alloc = std::array<int, 2>{2, 5}});
  EXPECT_EQ(vide.dim_alloc, (std::array<int, 2>{2, 5}));
  EXPECT_TRUE(cellules_de(vide).empty());
}

// Rows appended one by one make the same table as the same rows set at once: cells cut
// or padded to 80, short rows completed, a longer row widening the rows above.
TEST(utl_01_type_tableau, rows_appended_one_by_one) {
  utl_01_type_tableau ajoutes;
  utl_01_set_tableau(ajoutes, {.opt_titre_tableau = "T", .opt_contour_tableau = 2});
  utl_01_ajouter_ligne(ajoutes, {"a", "b"});
  utl_01_ajouter_ligne(ajoutes, {"c"});
  utl_01_ajouter_ligne(ajoutes, {"d", std::string(90, 'e'), "f"});
  const utl_01_cellules lignes = {{"a", "b"}, {"c"}, {"d", std::string(90, 'e'), "f"}};
  utl_01_type_tableau poses;
  utl_01_set_tableau(poses,
                     {.opt_tableau = &lignes, .opt_titre_tableau = "T", .opt_contour_tableau = 2});
  EXPECT_EQ(cellules_de(ajoutes), cellules_de(poses));
  EXPECT_EQ(ajoutes.dim_alloc, (std::array<int, 2>{3, 3}));
  EXPECT_EQ(utl_01_cellule(ajoutes, 0, 2), std::string(80, ' '));
  EXPECT_EQ(utl_01_cellule(ajoutes, 2, 1), std::string(80, 'e'));

  // Cells set again start a new table for the rows that follow.
  const utl_01_cellules une = {{"x"}};
  utl_01_set_tableau(ajoutes, {.opt_tableau = &une});
  utl_01_ajouter_ligne(ajoutes, {"y"});
  EXPECT_EQ(cellules_de(ajoutes), (utl_01_cellules{{cadrer("x", 80)}, {cadrer("y", 80)}}));
}

// The text of every cell is its 80 characters without their trailing blanks, and it is
// known to need no HTML escape exactly when the escape leaves it alone, however the cells
// came: set at once, appended, widened, emptied and refilled in the same record.
TEST(utl_01_type_tableau, cell_texts_are_the_cells_without_trailing_blanks) {
  const auto verifier = [](const utl_01_type_tableau& t) {
    for (std::size_t i = 0; i < t.forme[0]; ++i)
      for (std::size_t j = 0; j < t.forme[1]; ++j) {
        const std::string_view texte = utl_01_texte_cellule(t, i, j);
        EXPECT_EQ(texte, sans_blancs_fin(utl_01_cellule(t, i, j))) << i << " " << j;
        std::string html;
        utl_03_ajouter_texte_html(html, texte, 80);
        EXPECT_EQ(utl_01_cellule_sans_echappement(t, i, j), html == texte) << i << " " << j;
      }
  };
  const utl_01_cellules poses = {{"a  ", "", std::string(79, 'b') + "  ", "\xE9t\xE9"},
                                 {std::string(90, 'c'), "  d e  ", std::string(33, 'x') + "<y", "  &  "},
                                 {std::string(80, ' ') + "z", std::string(80, 'w') + "<", "'"}};
  utl_01_type_tableau t = tableau(poses);
  verifier(t);
  EXPECT_EQ(utl_01_texte_cellule(t, 0, 0), "a");
  EXPECT_EQ(utl_01_texte_cellule(t, 1, 0), std::string(80, 'c'));
  EXPECT_EQ(utl_01_texte_cellule(t, 1, 1), "  d e");
  EXPECT_EQ(utl_01_texte_cellule(t, 2, 0), "");  // the "z" lies beyond the 80 characters
  EXPECT_FALSE(utl_01_cellule_sans_echappement(t, 1, 2));
  EXPECT_TRUE(utl_01_cellule_sans_echappement(t, 2, 1));    // the "<" lies beyond the 80 characters
  utl_01_ajouter_ligne(t, {"1", "2", "3", "4 ", "\"5\""});  // widens the rows above
  verifier(t);
  EXPECT_EQ(utl_01_texte_cellule(t, 0, 4), "");
  EXPECT_EQ(utl_01_texte_cellule(t, 3, 3), "4");
  const utl_01_cellules aucune;
  utl_01_set_tableau(t, {.opt_tableau = &aucune});
  utl_01_ajouter_ligne(t, {"e"});
  utl_01_ajouter_ligne(t, {"f", "g"});
  verifier(t);
  EXPECT_EQ(cellules_de(t), (utl_01_cellules{{cadrer("e", 80), std::string(80, ' ')},
                                             {cadrer("f", 80), cadrer("g", 80)}}));
}

TEST_F(tableaux, split_into_partial_tables) {
  initialiser();
  struct cas {
    utl_01_cellules cellules;
    int colonnes_info;
    std::vector<int> attendu;
  };
  utl_01_cellules info = remplir(1, 8, std::string(80, 'x'));
  info[0][0] = std::string(40, 'i');
  const cas table[] = {
      {remplir(2, 7, std::string(80, 'x')), 0, {3, 3, 1}},
      {remplir(2, 3, "abc"), 0, {3}},
      {{}, 0, {}},
      // Table 1: 43 + 3 x 83 = 292 fits. Later tables start with the information column
      // and their first column (43 + 80 = 123), then take 83 a column: 289 fits, 372 not.
      {info, 1, {4, 3, 1}},
      // A column wider than the line stands alone.
      {{{"a", std::string(320, 'w'), "b"}}, 0, {1, 1, 1}},
  };
  for (const cas& c : table)
    EXPECT_EQ(loc_calcul_nb_tableaux_partiels(c.cellules, c.colonnes_info), c.attendu);

  // Far more than ten partial tables: every column is placed once.
  const std::vector<int> beaucoup =
      loc_calcul_nb_tableaux_partiels(remplir(1, 40, std::string(80, 'x')), 0);
  EXPECT_EQ(beaucoup.size(), 14u);
  EXPECT_EQ(std::accumulate(beaucoup.begin(), beaucoup.end(), 0), 40);
}

TEST_F(tableaux, text_layout_by_style) {
  initialiser();
  const utl_01_cellules petit = {{"a", "bb"}, {"ccc", "d"}};
  struct cas {
    int style;
    std::vector<std::string> attendu;
  };
  const std::string regle = "  " + std::string(10, '-');
  const cas table[] = {
      {0, {"    T", "", "    a   bb", "  ccc    d", ""}},
      {1, {"    T", "", "    a | bb", regle, "  ccc |  d", regle, ""}},
      {2, {"    T", "", "    a | bb", regle, "  ccc |  d", ""}},
  };
  for (const cas& c : table) {
    txt.str("");
    utl_02_ecrire_tableau_txt(tableau(petit, "T", c.style));
    EXPECT_EQ(lignes(txt), c.attendu) << c.style;
  }

  // Style 3 draws rules after the odd rows and the last; style 2 has its bar after the
  // first column only.
  txt.str("");
  utl_02_ecrire_tableau_txt(tableau(remplir(4, 3, "x"), "", 3));
  EXPECT_EQ(lignes(txt),
            (std::vector<std::string>{"  x | x | x", "  -----------", "  x | x | x", "  x | x | x",
                                      "  -----------", "  x | x | x", "  -----------", ""}));
  txt.str("");
  utl_02_ecrire_tableau_txt(tableau(remplir(1, 3, "x"), "", 2));
  EXPECT_EQ(lignes(txt)[0], "  x | x   x");

  // A cell of 6 characters in a column of width 12 is preceded by six blanks.
  txt.str("");
  utl_02_ecrire_tableau_txt(tableau({{"123456"}, {"abcdefghijkl"}}));
  EXPECT_EQ(lignes(txt)[0], "        123456");

  // A table without cells writes only its title.
  txt.str("");
  html.str("");
  utl_02_ecrire_tableau(tableau({}, "Vide"));
  EXPECT_EQ(txt.str(), "    Vide\n\n");
  EXPECT_EQ(html.str(), "");
}

TEST_F(tableaux, wide_table_in_both_notes) {
  initialiser();
  utl_01_cellules cellules = remplir(1, 7, std::string(80, 'x'));
  for (int j = 0; j < 7; ++j) cellules[0][static_cast<std::size_t>(j)][0] = static_cast<char>('1' + j);
  utl_02_ecrire_tableau(tableau(cellules, "Contraintes"));
  const std::vector<std::string> t = lignes(txt);
  EXPECT_EQ(t[0], "    Contraintes");
  EXPECT_EQ(std::count(t.begin(), t.end(), "    Contraintes"), 1);
  EXPECT_EQ(t.size(), 2u + 3 * 2);
  EXPECT_EQ(t[2].substr(0, 3), "  1");
  EXPECT_EQ(t[4].substr(0, 3), "  4");
  EXPECT_EQ(t[6], "  7" + std::string(79, 'x'));

  const std::vector<std::string> h = lignes(html);
  for (int partie = 1; partie <= 3; ++partie)
    EXPECT_EQ(std::count(h.begin(), h.end(),
                         "  <CAPTION> Contraintes, Partie : " + std::to_string(partie) + " </CAPTION>"),
              1);
  EXPECT_EQ(std::count(h.begin(), h.end(), "</TABLE></center>"), 3);
}

// The information columns open every partial table after the first, in both notes.
TEST_F(tableaux, information_columns_repeat_in_every_partial_table) {
  initialiser();
  const std::string a(80, 'a'), b(80, 'b'), c(80, 'c'), d(80, 'd');
  // Widths 2 + 3 and 4 x 83: the first four columns fit (254), the fifth opens a table.
  const utl_01_cellules cellules = {{"id", a, b, c, d}, {"7", "x", "y", "z", "t"}};
  utl_02_ecrire_tableau(tableau(cellules), {.opt_colonnes_info = 1});
  const std::string sep(3, ' ');
  EXPECT_EQ(lignes(txt), (std::vector<std::string>{
                             "  id" + sep + a + sep + b + sep + c,
                             "   7" + sep + std::string(79, ' ') + "x" + sep + std::string(79, ' ') +
                                 "y" + sep + std::string(79, ' ') + "z",
                             "", "  id" + sep + d, "   7" + sep + std::string(79, ' ') + "t", ""}));
  const std::vector<std::string> h = lignes(html);
  const std::vector<std::string> seconde(std::find(h.begin() + 1, h.end(), "<br>"), h.end());
  EXPECT_EQ(seconde, (std::vector<std::string>{
                         "<br>", "<center><TABLE class='table_donnees' BORDER=0>", "  <TR ALIGN=LEFT>",
                         "    <TD>id</TD>", "    <TD>" + d + "</TD>", "  </TR>", "  <TR ALIGN=LEFT>",
                         "    <TD>7</TD>", "    <TD>t</TD>", "  </TR>", "</TABLE></center>"}));
}

TEST_F(tableaux, html_table_with_headings_and_anchors) {
  initialiser();
  const utl_01_cellules cellules = {{"N",
                                     "\xC9"
                                     "tat"},
                                    {"1", "<0"}};
  const std::vector<std::vector<int>> types = {{0, 0}, {1, 2}};
  const utl_01_cellules noms = {{"", ""}, {"p1", "z2"}};
  const utl_01_cellules fichiers = {{"", ""}, {"", "autre.html"}};
  utl_02_ecrire_tableau(tableau(cellules, "R\xE9sultats", 5), {.opt_tab_type_ancre_html = &types,
                                                               .opt_tab_intit_ancre_html = &noms,
                                                               .opt_tab_fic_html = &fichiers});
  EXPECT_EQ(lignes(html), (std::vector<std::string>{
                              "<br>",
                              "<center><TABLE class='table_donnees' BORDER=1>",
                              "  <CAPTION> R&#233;sultats </CAPTION>",
                              "  <TR ALIGN=LEFT>",
                              "    <TH>N</TH>",
                              "    <TH>&#201;tat</TH>",
                              "  </TR>",
                              "  <TR ALIGN=LEFT>",
                              "    <TH id='p1'>1</TH>",
                              "    <TD><a href='autre.html#z2'>&#60;0</a></TD>",
                              "  </TR>",
                              "</TABLE></center>",
                          }));

  // Kinds without names: no anchors. Style 0: no heading cells and no border.
  html.str("");
  utl_02_ecrire_tableau(tableau(cellules), {.opt_tab_type_ancre_html = &types});
  const std::vector<std::string> h = lignes(html);
  EXPECT_EQ(h[1], "<center><TABLE class='table_donnees' BORDER=0>");
  EXPECT_EQ(h[2], "  <TR ALIGN=LEFT>");
  EXPECT_EQ(h[8], "    <TD>&#60;0</TD>");
}

TEST_F(tableaux, misdimensioned_anchors_skip_the_html_table) {
  initialiser();
  const std::vector<std::vector<int>> types = {{0}, {0}};
  utl_02_ecrire_tableau(tableau(remplir(3, 1, "v")), {.opt_tab_type_ancre_html = &types});
  EXPECT_EQ(console.str(), " Le tableau d'ancre est mal dimensionne\n");
  EXPECT_EQ(html.str(), "");
  EXPECT_EQ(lignes(txt).size(), 4u);
}

TEST_F(tableaux, html_split_counts_references) {
  initialiser();
  // 13 accented letters count 13 in the text note, 78 once escaped: four such columns
  // make one text table and two HTML tables.
  const std::string accents(13, '\xE9');
  utl_02_ecrire_tableau(tableau(remplir(1, 4, accents), "T"));
  const std::vector<std::string> t = lignes(txt);
  EXPECT_EQ(t.size(), 4u);
  const std::vector<std::string> h = lignes(html);
  EXPECT_EQ(std::count(h.begin(), h.end(), "  <CAPTION> T, Partie : 2 </CAPTION>"), 1);

  // A reference cut by the end of the 80-character cell is dropped whole.
  html.str("");
  utl_02_ecrire_tableau_html(tableau({{std::string(14, '\xE9')}}));
  std::string cellule;
  for (int i = 0; i < 13; ++i) cellule += "&#233;";
  EXPECT_EQ(lignes(html)[3], "    <TD>" + cellule + "</TD>");
}

TEST_F(mise_en_page, layout_elements) {
  initialiser();
  utl_02_ecrire_cleaner_html();
  utl_02_ecrire_passage_ligne_html();
  utl_02_ecrire_saut_page();
  EXPECT_EQ(txt.str(), "\f\n");
  EXPECT_EQ(html.str(), "<div class=\"cleaner\">&nbsp;</div>\n<br>\n<div class=\"saut\"></div>\n\n");
  EXPECT_EQ(lignes(html)[0].size(), 33u);
  EXPECT_EQ(lignes(html)[2].size(), 24u);
}

TEST_F(mise_en_page, embedded_objects) {
  initialiser();
  utl_02_ecrire_inclusion_objet_html("Svg_calc/Loi_1_1004.svg");
  const std::vector<std::string> objet = {"<object data = 'Svg_calc/Loi_1_1004.svg'",
                                          " width  = '  10'  ", " height = '  10' >", "</object>"};
  std::vector<std::string> attendu = {"<!--[if lt IE 8]>",
                                      "<span class='ie' >Impossible d'afficher l'objet</span>",
                                      "<![endif]-->", " <!--[if gte IE 8]>"};
  attendu.insert(attendu.end(), objet.begin(), objet.end());
  attendu.push_back("<![endif]-->");
  attendu.push_back(" <!--[if !IE ]><!-->");
  attendu.insert(attendu.end(), objet.begin(), objet.end());
  attendu.push_back("<!--<![endif]-->");
  EXPECT_EQ(lignes(html), attendu);
  EXPECT_EQ(txt.str(), "");

  struct cas {
    std::array<int, 2> taille;
    std::string largeur;
    std::string hauteur;
  };
  const cas tailles[] = {{{800, 1200}, " 800", "1200"}, {{12000, 450}, "12000", " 450"}};
  for (const cas& c : tailles) {
    html.str("");
    utl_02_ecrire_inclusion_objet_html("l'\xE9t\xE9.svg", c.taille);
    const std::vector<std::string> l = lignes(html);
    EXPECT_EQ(l[4], "<object data = 'l&#39;&#233;t&#233;.svg'");
    EXPECT_EQ(l[5], " width  = '" + c.largeur + "'  ");
    EXPECT_EQ(l[6], " height = '" + c.hauteur + "' >");
  }
}

}  // namespace
