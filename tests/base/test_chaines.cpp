#include "base/chaines.h"

#include <gtest/gtest.h>

#include <string>

TEST(chaines, pad_cut_trim_and_compare) {
  EXPECT_EQ(cadrer("ABC", 5), "ABC  ");
  EXPECT_EQ(cadrer("ABCDEF", 4), "ABCD");
  EXPECT_EQ(cadrer("", 0), "");
  EXPECT_EQ(sans_blancs_fin("AB  "), "AB");
  EXPECT_EQ(sans_blancs_fin("    "), "");
  EXPECT_EQ(sans_blancs_debut("  AB "), "AB ");
  EXPECT_EQ(sans_blancs("  A B  "), "A B");
  EXPECT_EQ(sans_blancs("   "), "");
  EXPECT_EQ(longueur_utile(" A B  "), 4u);
  EXPECT_EQ(cadrer_a_gauche("   42"), "42   ");
  EXPECT_TRUE(egal_blancs("N_R", "N_R     "));
  EXPECT_TRUE(egal_blancs("", "   "));
  EXPECT_FALSE(egal_blancs("N_R", "N_RX"));
  EXPECT_FALSE(egal_blancs(" A", "A"));
  EXPECT_EQ(majuscules("Vok_1\xE9"), "VOK_1\xE9");
}

// Trailing blanks are cut wherever the last other character lies: in the words of eight
// the search skips, or at any byte of the first word that is not all blanks; a blank
// inside the text, a tab or a character above 127 stays.
TEST(chaines, trailing_blanks_are_cut_at_every_position) {
  for (std::size_t texte = 0; texte <= 20; ++texte)
    for (std::size_t blancs = 0; blancs <= 20; ++blancs)
      for (const char dernier : {'x', '\t', '\xE9'}) {
        std::string utile(texte, 'a');
        if (texte > 2) utile[texte / 2] = ' ';
        if (texte > 0) utile.back() = dernier;
        const std::string champ = utile + std::string(blancs, ' ');
        EXPECT_EQ(sans_blancs_fin(champ), utile) << texte << " " << blancs;
        EXPECT_EQ(longueur_utile(champ), utile.size());
      }
}
