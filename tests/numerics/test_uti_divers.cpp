/*
 * Checks a set of list helpers: ranks of extreme, given and neighbouring values, counts, sorts and
 * a parity test. Ranks are counted from 1, and 0 stands for no result, so an empty list gives 0.
 * Most tests walk a local table of inputs and expected results, often feeding the same data to the
 * integer, double and single versions. The insertion sorts also write to the console unit, so
 * their tests go through a fixture that redirects that unit to a string stream.
 */
#include "numerics/uti_divers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/unites.h"

namespace {

using entiers = std::vector<int>;

const float nan_s = std::numeric_limits<float>::quiet_NaN();
const double nan_d = std::numeric_limits<double>::quiet_NaN();

// Ties go to the last occurrence for both extremes: in 4, 9, 2, 9 the largest is reported at rank
// 4, not 2, and three equal values give 3.
TEST(uti_divers, position_of_the_largest_and_smallest_integer) {
  struct cas {
    entiers liste;
    int maxi, mini;
  };
  const cas table[] = {
      {{}, 0, 0},
      {{5}, 1, 1},
      {{4, 9, 2, 9}, 4, 3},
      {{7, 7, 7}, 3, 3},
      {{3, 1, 1, 5}, 4, 3},
      {{-5, -2, -9}, 2, 3},
      {{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, 2, 1},
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_rang_valeur_maxi_e(c.liste), c.maxi);
    EXPECT_EQ(uti_rang_valeur_mini_e(c.liste), c.mini);
  }
}

TEST(uti_divers, position_of_the_largest_and_smallest_real) {
  struct cas {
    std::vector<double> liste;
    int maxi, mini;
  };
  const cas table[] = {
      {{}, 0, 0},
      {{2.5, -1.0, 2.5}, 3, 2},
      {{nan_d, 1.0, 3.0, nan_d}, 3, 2},  // a first NaN gives way to the first number
      {{1.0, nan_d, 0.5}, 1, 3},         // a NaN later is never taken
      {{nan_d, nan_d}, 0, 0},
      {{0.0, -0.0}, 2, 2},  // equal values: the last one
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_rang_valeur_maxi_d(c.liste), c.maxi);
    EXPECT_EQ(uti_rang_valeur_mini_d(c.liste), c.mini);
    // The finite values here are exact in single precision and NaN stays NaN, so the ranks
    // expected from the double versions hold unchanged.
    std::vector<float> simples(c.liste.begin(), c.liste.end());
    EXPECT_EQ(uti_rang_valeur_maxi_s(simples), c.maxi);
    EXPECT_EQ(uti_rang_valeur_mini_s(simples), c.mini);
  }
}

// The table is stored column by column and the second argument is its number of rows. With 3 rows
// the first row is entries 0, 3, 6 and 9, that is 5, 8, 8, 1, and the result is a column number:
// the last 8 is in column 3. A row count of 0 gives 0.
TEST(uti_divers, largest_of_the_first_row_of_a_table) {
  const entiers table = {5, 0, 0, 8, 0, 0, 8, 0, 0, 1, 0, 0};
  EXPECT_EQ(uti_rang_valeur_maxi_t_e(table, 3), 3);
  EXPECT_EQ(uti_rang_valeur_maxi_t_e(std::span(table).first(3), 3), 1);
  EXPECT_EQ(uti_rang_valeur_maxi_t_e(std::span(table).first(0), 3), 0);
  EXPECT_EQ(uti_rang_valeur_maxi_t_e(table, 1), 7);  // one row: a plain list
  EXPECT_EQ(uti_rang_valeur_maxi_t_e(table, 0), 0);
}

TEST(uti_divers, ascending_sort_by_maximum_exchange) {
  struct cas {
    entiers avant, apres;
  };
  const cas table[] = {
      {{3, 1, 3, 2}, {1, 2, 3, 3}},
      {{}, {}},
      {{4}, {4}},
      {{1, 2, 3}, {1, 2, 3}},
      {{5, -1, 0, 5, -7, 2}, {-7, -1, 0, 2, 5, 5}},
  };
  for (const cas& c : table) {
    entiers liste = c.avant;
    uti_tri_croissant_e(liste);
    EXPECT_EQ(liste, c.apres);
    std::vector<float> simples(c.avant.begin(), c.avant.end());
    uti_tri_croissant_s(simples);
    EXPECT_EQ(simples, std::vector<float>(c.apres.begin(), c.apres.end()));
  }
}

TEST(uti_divers, sorts_leave_entries_beyond_the_list_alone) {
  // The trailing 0 is smaller than the sorted entries, so a sort running past its span would pull
  // it to the front and be noticed.
  entiers liste = {3, 2, 1, 0};
  uti_tri_croissant_e(std::span(liste).first(3));
  EXPECT_EQ(liste, (entiers{1, 2, 3, 0}));
  liste = {3, 2, 1, 0};
  uti_trier_liste_entiers(std::span(liste).first(3));
  EXPECT_EQ(liste, (entiers{1, 2, 3, 0}));
}

// NaN differs from itself, so comparing whole vectors would fail even on the right order; the
// entries are checked one by one instead.
TEST(uti_divers, single_sort_puts_nan_first_and_numbers_in_order) {
  std::vector<float> liste = {nan_s, 1.0f, nan_s, 0.0f};
  uti_tri_croissant_s(liste);
  EXPECT_TRUE(std::isnan(liste[0]));
  EXPECT_TRUE(std::isnan(liste[1]));
  EXPECT_EQ(liste[2], 0.0f);
  EXPECT_EQ(liste[3], 1.0f);
}

// Captures what the sorts write to the console unit. TearDown runs before the fixture's members
// are destroyed, so the units are reset while the stream still exists.
class uti_tri_par_insertion : public ::testing::Test {
 protected:
  void SetUp() override { unite_connecter(unite_console, console); }
  void TearDown() override { unites_reinitialiser(); }
  std::ostringstream console;
};

TEST_F(uti_tri_par_insertion, integers) {
  struct cas {
    entiers avant, apres;
  };
  const cas table[] = {
      {{}, {}},
      {{1}, {1}},
      {{2, 1}, {1, 2}},
      {{5, 3, 9, 1, 3, 7, 0, 5}, {0, 1, 3, 3, 5, 5, 7, 9}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
  };
  for (const cas& c : table) {
    entiers liste = c.avant;
    // Empties the stream so that each case is compared with its own two lines only; they are
    // expected even for an empty list.
    console.str("");
    uti_trier_liste_entiers(liste);
    EXPECT_EQ(liste, c.apres);
    EXPECT_EQ(console.str(), " Debut TRI_E\n Fin TRI_E\n");
  }
}

// The cases bracket the tolerance: neighbours 5e-11 apart stay in their given order although the
// larger comes first, while a gap of 2e-10 is enough to exchange them.
TEST_F(uti_tri_par_insertion, reals_with_a_tolerance) {
  struct cas {
    std::vector<double> avant, apres;
  };
  const cas table[] = {
      {{}, {}},
      {{2.0, 1.0, 1.0 + 5e-11}, {1.0, 1.0 + 5e-11, 2.0}},
      {{1.00000000005, 1.0}, {1.00000000005, 1.0}},  // within the tolerance: kept in order
      {{1.0 + 2e-10, 1.0}, {1.0, 1.0 + 2e-10}},
      {{3.5, -1.25, 0.0, 3.5, -8.0}, {-8.0, -1.25, 0.0, 3.5, 3.5}},
  };
  for (const cas& c : table) {
    std::vector<double> liste = c.avant;
    console.str("");
    uti_trier_liste_reels(liste);
    // Exact equality is meant: the sort may move values but not alter them.
    EXPECT_EQ(liste, c.apres);
    EXPECT_EQ(console.str(), " Debut TRI_R\n Fin TRI_R\n");
  }
}

TEST(uti_divers, first_position_of_a_value) {
  struct cas {
    int val;
    entiers v;
    int rang, nombre;
  };
  const cas table[] = {
      {7, {3, 7, 7, 1}, 2, 2}, {7, {3, 1}, 0, 0},   {7, {}, 0, 0},
      {2, {2, 0, 2, 2}, 1, 3}, {-4, {0, -4}, 2, 1},
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_rang_valeur_v_e(c.val, c.v), c.rang) << c.val;
    EXPECT_EQ(uti_nb_valeurs_v_e(c.val, c.v), c.nombre) << c.val;
    std::vector<float> simples(c.v.begin(), c.v.end());
    EXPECT_EQ(uti_rang_valeur_v_s(static_cast<float>(c.val), simples), c.rang) << c.val;
  }
  const entiers longue = {3, 1, 7};
  // The 7 sits just past the two entries passed, so it must not be found.
  EXPECT_EQ(uti_rang_valeur_v_e(7, std::span(longue).first(2)), 0);
  // NaN equals nothing, itself included, so searching for it finds no entry.
  EXPECT_EQ(uti_rang_valeur_v_s(nan_s, std::vector<float>{nan_s}), 0);
  EXPECT_EQ(uti_rang_valeur_v_s(0.1f, std::vector<float>{0.2f, 0.1f}), 2);
}

// Only trailing blanks are ignored, on either side and whatever the lengths. Case and leading
// blanks count, which is why " AB" and "AB" have different ranks.
TEST(uti_divers, names_compare_without_their_trailing_blanks) {
  const std::vector<std::string> noms = {" AB     ", "ab      ", "AB      ", "AB      "};
  EXPECT_EQ(uti_rang_valeur_v_c("AB", noms), 3);
  EXPECT_EQ(uti_nb_valeurs_v_c("AB", noms), 2);
  EXPECT_EQ(uti_rang_valeur_v_c("AB", std::span(noms).first(2)), 0);
  EXPECT_EQ(uti_rang_valeur_v_c("ab          ", noms), 2);
  EXPECT_EQ(uti_rang_valeur_v_c(" AB", noms), 1);
  EXPECT_EQ(uti_nb_valeurs_v_c("CD", noms), 0);
}

// With 2 rows the columns are (4, 9), (1, 4) and (5, 6). The 9 and the second 4 lie in the second
// row and must not be seen; with 1 row the same data is a plain list holding 4 twice.
TEST(uti_divers, search_in_the_first_row_of_a_table) {
  const entiers table = {4, 9, 1, 4, 5, 6};  // two rows; first row 4, 1, 5
  EXPECT_EQ(uti_rang_valeur_t_e(9, table, 2), 0);
  EXPECT_EQ(uti_rang_valeur_t_e(5, table, 2), 3);
  EXPECT_EQ(uti_rang_valeur_t_e(4, table, 2), 1);
  EXPECT_EQ(uti_nb_valeurs_t_e(4, table, 2), 1);
  EXPECT_EQ(uti_nb_valeurs_t_e(4, table, 1), 2);
  EXPECT_EQ(uti_rang_valeur_t_e(4, table, 0), 0);

  const std::vector<std::string> noms = {"A", "X", "B   ", "A"};
  EXPECT_EQ(uti_rang_valeur_t_c("B", noms, 2), 2);
  EXPECT_EQ(uti_rang_valeur_t_c("X", noms, 2), 0);
}

// The neighbours are strict: entries equal to the value are skipped. Which duplicate is reported
// depends on the gap: the first when the neighbour is exactly one away, otherwise the last. The
// cases at the integer limits would overflow if the value were stepped by one or subtracted in
// plain int.
TEST(uti_divers, next_and_previous_entries) {
  struct cas {
    int val;
    entiers v;
    int suivant, precedent;
  };
  const cas table[] = {
      {3, {9, 5, 1, 5}, 4, 3},  // smallest greater 5: its last occurrence
      {3, {9, 4, 1, 4}, 2, 3},  // 4 is the successor: its first occurrence
      {3, {3, 2}, 0, 2},
      {3, {1, 0, 1}, 0, 3},
      {3, {2, 0, 2}, 0, 1},  // 2 is the predecessor: its first occurrence
      {-1, {0, 0}, 1, 0},
      {0, {}, 0, 0},
      {std::numeric_limits<int>::max(), {std::numeric_limits<int>::max(), 5}, 0, 2},
      {0, {std::numeric_limits<int>::min(), 1 << 30, std::numeric_limits<int>::max()}, 2, 1},
      {std::numeric_limits<int>::min(), {std::numeric_limits<int>::min(), -3, -3}, 3, 0},
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_position_suivant_e(c.val, c.v), c.suivant) << c.val;
    EXPECT_EQ(uti_position_precedent_e(c.val, c.v), c.precedent) << c.val;
  }
}

// Here integers are ordered by magnitude, the negative before the positive: 0, -1, 1, -2, 2, -3,
// 3, -4. So after 3 comes -4, at rank 4 of 5, -5, 4, -4, and before -4 comes 3, not -3. The
// smallest int follows the largest, although its magnitude does not fit in an int.
TEST(uti_divers, next_and_previous_in_the_magnitude_order) {
  struct cas {
    int val;
    entiers v;
    int suivant, precedent;
  };
  const cas table[] = {
      {3, {5, -5, 4, -4}, 4, 0},
      {-3, {7, 3, 3}, 2, 0},
      {3, {1, -3, -2, 2}, 0, 2},
      {-4, {3, -3, 2}, 0, 1},
      {0, {1, -1, 0, -1}, 2, 0},
      {2, {2, -2, 2}, 0, 2},
      {std::numeric_limits<int>::max(), {std::numeric_limits<int>::min(), 0}, 1, 2},
  };
  for (const cas& c : table) {
    EXPECT_EQ(uti_position_suivant_abs_e(c.val, c.v), c.suivant) << c.val;
    EXPECT_EQ(uti_position_precedent_abs_e(c.val, c.v), c.precedent) << c.val;
  }
}

// The expected values follow single-precision rounding, which matters beyond 2**24. There 2**25 +
// 2 lies halfway between the representable 2**25 and 2**25 + 4 and rounds down, so it is reported
// as not even; replacing the helper by a remainder test would change that result.
TEST(uti_divers, parity) {
  struct cas {
    int i;
    bool pair;
  };
  const cas table[] = {
      {0, true},
      {-2, true},
      {-3, false},
      {1 << 24, true},
      {(1 << 24) + 1, false},
      {(1 << 25), true},
      {(1 << 25) + 2, false},  // its single-precision value is 2**25, whose half doubles to 2**25
      {(1 << 25) + 4, true},   // a single-precision number itself
      {std::numeric_limits<int>::max(), false},
      {std::numeric_limits<int>::min(), true},
  };
  for (const cas& c : table) EXPECT_EQ(uti_entier_pair(c.i), c.pair) << c.i;
}

}  // namespace
