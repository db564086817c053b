#include "report/utl_03_convertion_resu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/chaines.h"
#include "report/utl_00_parametres.h"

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
