#include "base/chaines.h"

#include <gtest/gtest.h>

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
