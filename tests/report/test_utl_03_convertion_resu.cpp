#include "report/utl_03_convertion_resu.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "note_fixture.h"
#include "report/utl_00_parametres.h"
#include "support/arret.h"

namespace {

std::string echapper(std::string_view texte, std::size_t largeur) {
  std::string champ = cadrer(texte, largeur);
  utl_03_caractere_interdit_html(champ);
  return champ;
}

}  // namespace

TEST(utl_03_caractere_interdit_html, cases_of_short_texts) {
  struct cas {
    const char* entree;
    const char* attendu;
  };
  const cas table[] = {
      {"", ""},
      {"Calcul VOK 7.06", "Calcul VOK 7.06"},
      {"\xE9", "&#233;"},
      {"<b>", "&#60;b&#62;"},
      {"R&D", "R&#38;D"},
      {"\"", "&#34;"},
      {"'", "&#39;"},
      {"`", "&#96;"},
      {"\xA1\xBF\xAB\xBB", "&#161;&#191;&#171;&#187;"},
      {"a\xB4"
       "b",
       "ab"},
      {"a\x91\x92"
       "b",
       "ab"},
      {"\xA0\x99\xD7\xF0P", "&#160;&#153;&#215;&#240;P"},
      {"20\xB0 \xB2", "20&#176; &#178;"},
      {"\xE9\xE9", "&#233;&#233;"},
      {"&&", "&#38;&#38;"},
      {"l'\xE9t\xE9 & <h\xF4tel>", "l&#39;&#233;t&#233; &#38; &#60;h&#244;tel&#62;"},
  };
  for (const cas& c : table) {
    EXPECT_EQ(echapper(c.entree, 60), cadrer(c.attendu, 60)) << c.entree;
  }
}

// Every byte, classified from the list of the 80 characters given by their codes:
// 77 become a reference and 145, 146 and 180 disappear; every other byte above 127
// becomes a reference too, and the rest of ASCII passes.
TEST(utl_03_caractere_interdit_html, every_byte_of_latin1) {
  const std::set<int> listes = {
      161, 191, 145, 146, 171, 187, 38,  162, 169, 247, 62,  60,  181, 183, 182, 177, 163, 174, 167, 165,
      225, 224, 226, 229, 227, 228, 230, 231, 233, 232, 234, 235, 237, 236, 238, 239, 241, 243, 242, 244,
      248, 245, 246, 223, 250, 249, 251, 252, 255, 180, 96,  193, 192, 194, 197, 195, 196, 198, 199, 201,
      200, 202, 203, 205, 204, 206, 207, 209, 211, 210, 212, 216, 213, 214, 218, 217, 219, 220, 34,  39};
  ASSERT_EQ(listes.size(), 80u);
  ASSERT_EQ(utl_00_html_cara_interdit.size(), 80u);
  for (int code = 1; code < 256; ++code) {
    const char c = static_cast<char>(code);
    std::string attendu;
    if (code == 145 || code == 146 || code == 180) {
      attendu = "xy";
    } else if (listes.count(code) || code > 127) {
      attendu = "x&#" + std::to_string(code) + ";y";
    } else {
      attendu = std::string("x") + c + "y";
    }
    EXPECT_EQ(echapper(std::string("x") + c + "y", 20), cadrer(attendu, 20)) << code;
  }
}

// The bytes above 127 that are not in the list, written out by hand.
TEST(utl_03_caractere_interdit_html, bytes_outside_the_list) {
  struct cas {
    const char* entree;
    const char* attendu;
  };
  const cas table[] = {
      {"\x80", "&#128;"},           {"\x85", "&#133;"},
      {"\x9F", "&#159;"},           {"\xA0", "&#160;"},
      {"\xA4", "&#164;"},           {"\xAD", "&#173;"},
      {"\xB0", "&#176;"},           {"\xBD", "&#189;"},
      {"\xD0", "&#208;"},           {"\xD7", "&#215;"},
      {"\xDE", "&#222;"},           {"\xFE", "&#254;"},
      {"\xB0\xB0", "&#176;&#176;"}, {"a & \xB0<", "a &#38; &#176;&#60;"},
  };
  for (const cas& c : table) {
    EXPECT_EQ(echapper(c.entree, 60), cadrer(c.attendu, 60)) << c.attendu;
  }
}

// A field of every byte from the blank on, escaped, is pure ASCII.
TEST(utl_03_caractere_interdit_html, escaped_field_is_ascii) {
  std::string tous;
  for (int code = 32; code < 256; ++code) tous += static_cast<char>(code);
  const std::string champ = echapper(tous, 500);
  ASSERT_EQ(champ.size(), 500u);
  for (const char c : champ) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u >= 32 && u < 128) << int(u);
  }
}

TEST(utl_03_caractere_interdit_html, full_fields_lose_their_end) {
  // A listed byte and a byte outside the list behave alike.
  for (const char c : {'\xE9', '\xB0'}) {
    const std::string reference = "&#" + std::to_string(static_cast<unsigned char>(c)) + ";";
    // A full 500-character field: one reference of 6 drops the last 6 characters and a
    // blank enters at position 500.
    std::string plein(500, 'z');
    plein[0] = c;
    EXPECT_EQ(echapper(plein, 500), reference + std::string(493, 'z') + " ");

    // A reference that would run past the end blanks the field from the character on.
    std::string fin(500, 'a');
    fin[496] = c;
    EXPECT_EQ(echapper(fin, 500), std::string(496, 'a') + "    ");

    // A reference that ends exactly on the last position moves nothing.
    std::string juste(500, 'a');
    juste[494] = c;
    EXPECT_EQ(echapper(juste, 500), std::string(494, 'a') + reference);
  }

  // A removed character pulls the rest left and a blank enters at the end.
  std::string retire(10, 'b');
  retire[3] = '\xB4';
  EXPECT_EQ(echapper(retire, 10), "bbbbbbbbb ");
}

TEST(utl_03_caractere_interdit_html, blank_field_and_work_field) {
  EXPECT_EQ(echapper("", 500), std::string(500, ' '));
  const std::string champ = utl_03_texte_html("Caract\xE9ristiques", 300);
  EXPECT_EQ(champ.size(), 300u);
  EXPECT_EQ(sans_blancs_fin(champ), "Caract&#233;ristiques");
  EXPECT_EQ(utl_03_texte_html(std::string(600, 'c'), 500), std::string(500, 'c'));
}

namespace {

// The escape as a plain reading of its rule: one pass per character, the ampersand first,
// then the list in its order, then every other byte above 127 in increasing order; each
// pass replaces at most 500 occurrences, left to right, keeping the field's length.
std::string echapper_par_passes(std::string champ) {
  std::vector<unsigned char> ordre = {'&'};
  std::set<unsigned char> listes;
  for (const char c : utl_00_html_cara_interdit) {
    listes.insert(static_cast<unsigned char>(c));
    if (c != '&') ordre.push_back(static_cast<unsigned char>(c));
  }
  for (int code = 128; code < 256; ++code)
    if (!listes.count(static_cast<unsigned char>(code)))
      ordre.push_back(static_cast<unsigned char>(code));
  const std::size_t n = champ.size();
  for (const unsigned char c : ordre) {
    const std::string ref =
        c == 145 || c == 146 || c == 180 ? "" : "&#" + std::to_string(static_cast<int>(c)) + ";";
    std::size_t debut = 0;
    for (int fois = 0; fois < 500; ++fois) {
      const std::size_t p = champ.find(static_cast<char>(c), debut);
      if (p == std::string::npos) break;
      const std::size_t lg = ref.size();
      if (p + lg > n) {  // the reference would run past the end: blanks from there
        champ.replace(p, n - p, n - p, ' ');
        break;
      }
      // The rest moves lg - 1 places, the last lg characters are lost and a blank enters
      // at the end; a reference that ends on the last position moves nothing.
      champ = p + lg == n ? champ.substr(0, p) + ref
                          : champ.substr(0, p) + ref + champ.substr(p + 1, n - lg - p - 1) + " ";
      debut = p + lg;
    }
  }
  return champ;
}

}  // namespace

// The escape made in one pass gives the field of the passes character by character, on
// random fields of every width, the full ones and those whose references overflow them
// included, whether the text is returned as a field, appended, or written in a buffer.
TEST(utl_03_caractere_interdit_html, one_pass_and_the_passes_give_the_same_field) {
  std::mt19937 alea(20261215u);
  const std::string speciaux = "&<>\"'`\xE9\xB0\x91\x92\xB4\xFF\x80";
  for (int essai = 0; essai < 1500; ++essai) {
    const std::size_t largeur = 1 + alea() % 120 + (essai % 30 == 0 ? 450 : 0);
    std::string texte(alea() % (largeur + 3), ' ');
    for (char& c : texte) {
      const unsigned tirage = alea() % 10;
      c = tirage < 4   ? static_cast<char>('a' + alea() % 26)
          : tirage < 8 ? speciaux[alea() % speciaux.size()]
                       : static_cast<char>(alea() % 256);
    }
    const std::string attendu = echapper_par_passes(cadrer(texte, largeur));
    ASSERT_EQ(utl_03_texte_html(texte, largeur), attendu) << essai;
    ASSERT_EQ(echapper(texte, largeur), attendu) << essai;
    std::string net;
    utl_03_ajouter_texte_html(net, texte, largeur);
    ASSERT_EQ(net, sans_blancs_fin(attendu)) << essai;
    // Written inside a buffer that has room for it, or lacks it: what comes before stays.
    std::string tampon(alea() % (essai % 2 == 0 ? 40 : 4000), 'Z');
    const std::size_t position = tampon.empty() ? 0 : alea() % tampon.size();
    const std::string avant = tampon.substr(0, position);
    const std::size_t fin = utl_03_ecrire_texte_html(tampon, position, texte, largeur);
    ASSERT_EQ(tampon.substr(0, position), avant) << essai;
    ASSERT_EQ(tampon.substr(position, fin - position), sans_blancs_fin(attendu)) << essai;
  }
}

// A text is left alone exactly when no byte of it is escaped, wherever the byte lies in
// the text (the search takes sixteen bytes at a time, then eight, then the rest one by
// one: the lengths cover two blocks of sixteen and every remainder).
TEST(utl_03_caractere_interdit_html, a_text_is_left_alone_when_no_byte_is_escaped) {
  const std::string escapes = "&<>`\"'\x80\x91\xB4\xE9\xFF";
  const std::string gardes = "a Z09.;:=+-_()[]{}#%/\\|~\x01\x7F\t";
  for (std::size_t longueur = 1; longueur <= 41; ++longueur)
    for (std::size_t position = 0; position < longueur; ++position) {
      std::string texte(longueur, 'x');
      EXPECT_TRUE(utl_03_sans_echappement(texte));
      for (const char c : gardes) {
        texte[position] = c;
        EXPECT_TRUE(utl_03_sans_echappement(texte)) << longueur << " " << position << " " << int(c);
      }
      for (const char c : escapes) {
        texte[position] = c;
        EXPECT_FALSE(utl_03_sans_echappement(texte)) << longueur << " " << position << " " << int(c);
        std::string net;
        utl_03_ajouter_texte_html(net, texte, 500);
        EXPECT_EQ(net, sans_blancs_fin(echapper_par_passes(cadrer(texte, 500))));
      }
    }
  EXPECT_TRUE(utl_03_sans_echappement(""));
}

// ---------------------------------------------------------------------------------
// Report tables

namespace {

// Standard output captured, to read the messages of the checks and of the stops.
using tableaux_utl_03 = note_test;

std::string cellule(std::string_view texte) { return cadrer(texte, 80); }

// A table of `lignes` x `colonnes` whose cell (i, j) holds "<nom>i,j".
utl_01_type_tableau tableau_conversion(const std::string& nom, int lignes, int colonnes,
                                       const std::string& titre = "", int contour = 0) {
  utl_01_cellules c(static_cast<std::size_t>(lignes));
  for (int i = 1; i <= lignes; ++i)
    for (int j = 1; j <= colonnes; ++j)
      c[static_cast<std::size_t>(i - 1)].push_back(nom + std::to_string(i) + "," + std::to_string(j));
  utl_01_type_tableau t;
  utl_01_set_tableau(t, {.opt_tableau = &c, .opt_titre_tableau = titre, .opt_contour_tableau = contour});
  utl_01_set_tableau(t, {.opt_dim_alloc = std::array<int, 2>{lignes, colonnes}});
  return t;
}

// The cell (i, j), from 1, without its trailing blanks.
std::string lu(const utl_01_type_tableau& t, int i, int j) {
  EXPECT_LE(static_cast<std::size_t>(i), t.forme[0]);
  EXPECT_LE(static_cast<std::size_t>(j), t.forme[1]);
  return std::string(sans_blancs_fin(
      utl_01_cellule(t, static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - 1))));
}

std::string nom_cellule(const std::string& nom, int i, int j) {
  return nom + std::to_string(i) + "," + std::to_string(j);
}

bool est_vide(const utl_01_type_tableau& t) {
  return t.cellules.empty() && t.dim_alloc == std::array<int, 2>{0, 0} && t.contour_tableau == 0 &&
         t.titre_tableau == std::string(300, ' ');
}

}  // namespace

// Links: the unreserved characters of a URL and "/" stay; every other byte is written
// "%" and its code in hexadecimal ("#" is 0x23, "%" 0x25, a blank 0x20, "'" 0x27, "\\" 0x5C).
TEST(utl_03_lien_encode, cases) {
  const std::pair<std::string, std::string> cas[] = {
      {"Svg_calc/S1_1_D.svg", "Svg_calc/S1_1_D.svg"},
      {"AZaz09-._~/", "AZaz09-._~/"},
      {"Svg_a#b/x.svg", "Svg_a%23b/x.svg"},
      {"Svg_50%/x.svg", "Svg_50%25/x.svg"},
      {"Svg_a b/x", "Svg_a%20b/x"},
      {"it's\\?&=+", "it%27s%5C%3F%26%3D%2B"},
      {"\xE9\xFF", "%E9%FF"},
      {std::string("\0", 1), "%00"},
      {"", ""},
  };
  for (const auto& [chemin, lien] : cas) EXPECT_EQ(utl_03_lien_encode(chemin), lien) << chemin;
}

TEST(utl_03_convertir_tableau, reals_in_their_format) {
  struct cas {
    double valeur;
    std::optional<std::string_view> fmt;
    std::optional<int> i_fmt;
    const char* attendu;
  };
  const cas table[] = {
      {1500.0, {}, {}, " 0.150E+04"},
      {1500.0, {}, 1, " 0.150E+04"},
      {1500.0, {}, 2, "  1500.000"},
      {1500.0, {}, 3, " 1500.00"},
      {1500.0, {}, 0, " 0.150E+04"},
      {1500.0, {}, 7, " 0.150E+04"},
      {0.5, "(F5.2)   ", {}, " 0.50"},
      {0.5, "(F5.2)", 3, " 0.50"},
      {-1500.0, "(E12.4)", {}, " -0.1500E+04"},
      {-1500.0, "(f7.1)", {}, "-1500.0"},
      // Too wide for its field: the exponent form in the same width, w - 7 digits (E10.3
      // for F10.3), the field widened to the 8 characters of 0.dE+xx when narrower.
      {1.0e9, "(F10.3)", {}, " 0.100E+10"},
      {-2.5e7, "(F10.3)", {}, "-0.250E+08"},
      {123456.7, {}, 4, " 0.1E+06"},
  };
  for (const cas& c : table) {
    utl_01_cellules txt = {{"ancien"}, {"a", "b"}};
    utl_03_convertir_tableau_dp_txt({{c.valeur}}, txt, c.fmt, c.i_fmt);
    ASSERT_EQ(txt.size(), 1u);
    ASSERT_EQ(txt[0].size(), 1u);
    EXPECT_EQ(txt[0][0], cellule(c.attendu)) << c.valeur;
  }
  // The shape follows the input, every cell in its place.
  utl_01_cellules txt;
  utl_03_convertir_tableau_dp_txt({{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}}, txt, std::nullopt, 4);
  ASSERT_EQ(txt.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(txt[i].size(), 3u);
    for (std::size_t j = 0; j < 3; ++j)
      EXPECT_EQ(txt[i][j], cellule("   " + std::to_string(3 * i + j + 1) + ".0"));
  }
}

TEST(utl_03_convertir_tableau, integers_in_their_width) {
  struct cas {
    int valeur;
    std::optional<int> longueur;
    const char* attendu;
  };
  const cas table[] = {
      {42, {}, "        42"}, {42, 3, " 42"}, {-42, 3, "-42"}, {1234, 3, "1234"},
      {42, 0, "42"},          {-7, 0, "-7"},  {5, 1, "5"},
  };
  for (const cas& c : table) {
    utl_01_cellules txt;
    utl_03_convertir_tableau_i_txt({{c.valeur}}, txt, c.longueur);
    ASSERT_EQ(txt.size(), 1u);
    EXPECT_EQ(txt[0][0], cellule(c.attendu)) << c.valeur;
  }
  // A field of 99 is cut to the 80 characters of the cell.
  utl_01_cellules txt;
  utl_03_convertir_tableau_i_txt({{7}}, txt, 99);
  EXPECT_EQ(txt[0][0], std::string(80, ' '));
}

TEST_F(tableaux_utl_03, conversions_stop_on_a_wrong_format_or_width) {
  utl_01_cellules txt;
  for (const char* fmt : {"(E10.3", "(X10.3)", "(F10)", "(F0.2)", "(1PE10.3)", "(F10.3)  x"}) {
    console.str("");
    attendre_arret([&] { utl_03_convertir_tableau_dp_txt({{1.0}}, txt, fmt); });
    EXPECT_EQ(console.str(), " UTL_03_Convertir_Tableau_DP_TXT : Cas impossible\n") << fmt;
  }
  // Over 8 characters once the trailing blanks are gone.
  attendre_arret([&] { utl_03_convertir_tableau_dp_txt({{1.0}}, txt, "(F10.300)"); });
  for (int w : {-1, 100}) {
    console.str("");
    attendre_arret([&] { utl_03_convertir_tableau_i_txt({{1}}, txt, w); });
    EXPECT_EQ(console.str(), " UTL_03_Convertir_Tableau_I_TXT : Cas impossible\n");
  }
}

TEST(utl_03_fusion, two_tables_by_rows_and_by_columns) {
  // Every cell of the result is read back from its input by direct indexing.
  const utl_01_type_tableau a = tableau_conversion("a", 2, 3, "A  ", 2);
  const utl_01_type_tableau b = tableau_conversion("b", 3, 3, "B", 5);
  utl_01_type_tableau r = tableau_conversion("ancien", 1, 1, "ancien", 6);
  utl_03_fusion_horizontale_tab(a, b, r);
  ASSERT_EQ(r.dim_alloc, (std::array<int, 2>{5, 3}));
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(lu(r, i, j), i <= 2 ? nom_cellule("a", i, j) : nom_cellule("b", i - 2, j));
  EXPECT_EQ(r.titre_tableau, cadrer("AB", 300));
  EXPECT_EQ(r.contour_tableau, 5);

  const utl_01_type_tableau c = tableau_conversion("c", 2, 4, "C", 1);
  utl_03_fusion_laterale_tab(a, c, r, 0, "Titre");
  ASSERT_EQ(r.dim_alloc, (std::array<int, 2>{2, 7}));
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 7; ++j)
      EXPECT_EQ(lu(r, i, j), j <= 3 ? nom_cellule("a", i, j) : nom_cellule("c", i, j - 3));
  EXPECT_EQ(r.titre_tableau, cadrer("Titre", 300));
  EXPECT_EQ(r.contour_tableau, 0);

  // Titles that fill their field are cut to 300 once joined.
  utl_03_fusion_horizontale_tab(tableau_conversion("a", 1, 1, std::string(300, 'x')),
                                tableau_conversion("b", 1, 1, "y"), r);
  EXPECT_EQ(r.titre_tableau, std::string(300, 'x'));

  // The result may be one of the inputs.
  utl_01_type_tableau d = tableau_conversion("d", 1, 2, "D");
  utl_03_fusion_horizontale_tab(d, d, d);
  ASSERT_EQ(d.dim_alloc, (std::array<int, 2>{2, 2}));
  EXPECT_EQ(lu(d, 2, 2), "d1,2");
  EXPECT_EQ(d.titre_tableau, cadrer("DD", 300));
}

TEST_F(tableaux_utl_03, joins_of_tables_that_do_not_fit_stop) {
  utl_01_type_tableau r;
  attendre_arret([&] {
    utl_03_fusion_horizontale_tab(tableau_conversion("a", 2, 3), tableau_conversion("b", 2, 2), r);
  });
  EXPECT_EQ(console.str(), " UTL_03_Fusion_Horizontale_Tab : Cas impossible\n");
  console.str("");
  attendre_arret([&] {
    utl_03_fusion_laterale_tab(tableau_conversion("a", 2, 3), tableau_conversion("b", 3, 3), r);
  });
  EXPECT_EQ(console.str(), " UTL_03_Fusion_Laterale_Tab : Cas impossible\n");
  // Dimensions that are not the shape of the cells.
  utl_01_type_tableau faux = tableau_conversion("a", 2, 3);
  utl_01_set_tableau(faux, {.opt_dim_alloc = std::array<int, 2>{4, 3}});
  attendre_arret([&] { utl_03_fusion_horizontale_tab(faux, tableau_conversion("b", 2, 3), r); });
}

TEST_F(tableaux_utl_03, several_tables_joined_in_order) {
  const std::vector<utl_01_type_tableau> liste = {tableau_conversion("a", 1, 2, "A", 1),
                                                  tableau_conversion("b", 2, 2, "B", 4),
                                                  tableau_conversion("c", 1, 2, "C", 2)};
  utl_01_type_tableau r;
  utl_03_fusion_multiple(liste, 1, r);
  ASSERT_EQ(r.dim_alloc, (std::array<int, 2>{4, 2}));
  const std::string attendus[] = {"a1,", "b1,", "b2,", "c1,"};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 2; ++j) EXPECT_EQ(lu(r, i, j), attendus[i - 1] + std::to_string(j));
  EXPECT_EQ(r.titre_tableau, cadrer("ABC", 300));
  EXPECT_EQ(r.contour_tableau, 4);

  const std::vector<utl_01_type_tableau> cotes = {tableau_conversion("a", 2, 1),
                                                  tableau_conversion("b", 2, 2)};
  utl_03_fusion_multiple(cotes, 2, r, 3, "T");
  ASSERT_EQ(r.dim_alloc, (std::array<int, 2>{2, 3}));
  EXPECT_EQ(lu(r, 2, 1), "a2,1");
  EXPECT_EQ(lu(r, 2, 3), "b2,2");
  EXPECT_EQ(r.titre_tableau, cadrer("T", 300));
  EXPECT_EQ(r.contour_tableau, 3);

  // One table, or none: an empty table with the title given, dimen not checked.
  for (const std::vector<utl_01_type_tableau>& peu :
       {std::vector<utl_01_type_tableau>{},
        std::vector<utl_01_type_tableau>{tableau_conversion("a", 2, 2)}}) {
    utl_03_fusion_multiple(peu, 7, r, 2, "Seul");
    EXPECT_TRUE(r.cellules.empty());
    EXPECT_EQ(r.titre_tableau, cadrer("Seul", 300));
    EXPECT_EQ(r.contour_tableau, 0);
  }
  EXPECT_EQ(console.str(), "");

  // A wrong dimen: the message alone on its line, an empty table, the run goes on.
  r = tableau_conversion("x", 1, 1, "x", 3);
  utl_03_fusion_multiple(liste, 3, r, 2, "Titre");
  EXPECT_EQ(console.str(), "Erreur : Dimen doit necessairement valoir 1 ou 2\n");
  EXPECT_TRUE(est_vide(r));
}

TEST_F(tableaux_utl_03, blank_separators_between_blocks) {
  struct cas {
    int dimen;
    std::vector<int> blocs;
    int etendue;
  };
  const cas table[] = {
      {1, {2, 3}, 6}, {1, {1, 1, 1, 1, 1}, 9}, {1, {5}, 5}, {1, {0, 5}, 6}, {2, {2, 3}, 6}};
  for (const cas& c : table) {
    const utl_01_type_tableau e =
        c.dimen == 1 ? tableau_conversion("e", 5, 2, "E", 2) : tableau_conversion("e", 2, 5, "E", 2);
    utl_01_type_tableau r;
    utl_03_inserer_sauts(e, c.blocs, c.dimen, r);
    const std::array<int, 2> dim =
        c.dimen == 1 ? std::array<int, 2>{c.etendue, 2} : std::array<int, 2>{2, c.etendue};
    ASSERT_EQ(r.dim_alloc, dim);
    EXPECT_EQ(r.titre_tableau, cadrer("E", 300));
    EXPECT_EQ(r.contour_tableau, 2);
    // Walk the result: a separator after each block but the last, the input's rows (or
    // columns) in order elsewhere.
    int k = 0;
    int position = 0;
    for (std::size_t b = 0; b < c.blocs.size(); ++b) {
      for (int n = 0; n < c.blocs[b]; ++n) {
        ++k;
        ++position;
        for (int autre = 1; autre <= 2; ++autre) {
          if (c.dimen == 1)
            EXPECT_EQ(lu(r, position, autre), nom_cellule("e", k, autre));
          else
            EXPECT_EQ(lu(r, autre, position), nom_cellule("e", autre, k));
        }
      }
      if (b + 1 < c.blocs.size()) {
        ++position;
        for (int autre = 1; autre <= 2; ++autre)
          EXPECT_EQ(c.dimen == 1 ? lu(r, position, autre) : lu(r, autre, position), "");
      }
    }
    EXPECT_EQ(position, c.etendue);
  }
  utl_01_type_tableau r;
  utl_03_inserer_sauts(tableau_conversion("e", 5, 2, "E", 2), {2, 3}, 1, r, 6);
  EXPECT_EQ(r.contour_tableau, 6);
  EXPECT_EQ(console.str(), "");
}

TEST_F(tableaux_utl_03, separators_refused_leave_an_empty_table) {
  struct cas {
    int dimen;
    std::vector<int> blocs;
    const char* message;
  };
  const cas table[] = {
      {0, {5}, "Erreur : Dimen doit necessairement valoir 1 ou 2"},
      {1,
       {1, 1, 1, 1, 1, 0},
       "Erreur : Nombre de blocs necessairement inferieur au nombre de lignes (ou colonnes)"},
      {2,
       {1, 1, 0},
       "Erreur : Nombre de blocs necessairement inferieur au nombre de lignes (ou colonnes)"},
      {1,
       {2, 2},
       "Erreur : Cumul des lignes (ou colonnes) de chaque blocs necessairement egal au nombre de lignes (ou "
       "colonnes) du tableau d'entree."},
  };
  for (const cas& c : table) {
    console.str("");
    utl_01_type_tableau r = tableau_conversion("x", 1, 1, "x", 3);
    utl_03_inserer_sauts(tableau_conversion("e", 5, 2, "E", 2), c.blocs, c.dimen, r);
    EXPECT_EQ(console.str(), std::string(c.message) + "\n");
    EXPECT_TRUE(est_vide(r));
  }
  // A block of negative size is no request that can be met.
  utl_01_type_tableau r;
  attendre_arret([&] { utl_03_inserer_sauts(tableau_conversion("e", 5, 2), {6, -1}, 1, r); });
}

TEST_F(tableaux_utl_03, merge_map_and_its_query) {
  // Cell (1, 1) holds "X", the others are blank.
  utl_01_cellules texte(3, std::vector<std::string>(3, ""));
  texte[0][0] = "X";
  utl_03_tableau_i carte = {{9}};
  utl_03_creation_tab_integer_pour_fusion(texte, carte);
  EXPECT_EQ(carte, (utl_03_tableau_i{{1, 1, 1}, {1, 1, 2}, {1, 3, 3}}));

  // With a test text: the matching cells join the group of the cell that reaches them,
  // and (2, 2) joins group 1 as the diagonal of (1, 2) and (2, 1), though it holds "c".
  const utl_01_cellules fusion = {{"a", "=", "b"}, {"=  ", "c", "="}};
  utl_03_creation_tab_integer_pour_fusion(fusion, carte, "=");
  EXPECT_EQ(carte, (utl_03_tableau_i{{1, 1, 2}, {1, 1, 2}}));

  struct cas {
    int i, j;
    bool horizontale, verticale;
  };
  const cas table[] = {{1, 1, true, true},
                       {1, 2, false, true},
                       {1, 3, false, true},
                       {2, 1, true, false},
                       {2, 3, false, false}};
  for (const cas& c : table) {
    bool h = !c.horizontale;
    bool v = !c.verticale;
    utl_03_recherche_fusion(carte, {c.i, c.j}, &h, &v);
    EXPECT_EQ(h, c.horizontale) << c.i << "," << c.j;
    EXPECT_EQ(v, c.verticale) << c.i << "," << c.j;
  }
  bool h = false;
  utl_03_recherche_fusion(carte, {1, 1}, &h);
  EXPECT_TRUE(h);

  utl_03_creation_tab_integer_pour_fusion({}, carte);
  EXPECT_TRUE(carte.empty());
  for (const std::array<int, 2> position : {std::array<int, 2>{0, 1}, {3, 1}, {1, 4}}) {
    console.str("");
    attendre_arret([&] { utl_03_recherche_fusion({{1, 1, 2}, {1, 1, 2}}, position, &h); });
    EXPECT_EQ(console.str(), " UTL_03_Recherche_Fusion : Cas impossible\n");
  }
}
