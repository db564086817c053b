// The short path of the notes' exponent fields against the general edit and the reference
// edits (std::to_chars into strings): the same characters, the leading blanks dropped, or
// a refusal that sends the caller to the general edit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "base/edition.h"
#include "base/edition_notes.h"
#include "edition_reference.h"

namespace {

std::string sans_blancs_debut(const std::string& champ) {
  return champ.substr(std::min(champ.find_first_not_of(' '), champ.size()));
}

// Compares the short path with both edits; returns whether the short path took the value.
bool comparer(double x, int w, int d) {
  char champ[place_e_sans_blancs];
  const char* fin = ecrire_e_sans_blancs(champ, x, w, d);
  if (fin == nullptr) return false;
  const std::string court(champ, static_cast<std::size_t>(fin - champ));
  std::string general;
  ajouter_edition_e(general, x, w, d);
  EXPECT_EQ(court, sans_blancs_debut(general)) << "E" << w << "." << d << " of " << std::hexfloat << x;
  EXPECT_EQ(court, sans_blancs_debut(edition_reference::edition_e(x, w, d)))
      << "E" << w << "." << d << " of " << std::hexfloat << x;
  return true;
}

TEST(edition_notes, written_by_hand) {
  struct cas {
    double x;
    int w, d;
    const char* attendu;  // nullptr: the general edit is left to take it
  };
  constexpr double inf = std::numeric_limits<double>::infinity();
  const cas table[] = {
      {0.0, 15, 5, "0.00000E+00"},
      {-0.0, 15, 5, "-0.00000E+00"},
      {1.0, 15, 5, "0.10000E+01"},
      {-2.5e-3, 15, 5, "-0.25000E-02"},
      {3.5e-3, 15, 5, "0.35000E-02"},
      {9.999995e-4, 15, 5, "0.10000E-02"},   // carries to the next power of ten
      {9.999949e-4, 15, 5, "0.99999E-03"},
      {0.125, 15, 2, "0.12E+00"},            // a tie, to even
      {0.375, 15, 2, "0.38E+00"},            // a tie, to even
      {12345.5, 15, 5, "0.12346E+05"},       // a tie, to even, upwards
      {12344.5, 15, 5, "0.12344E+05"},       // a tie, to even, downwards
      {99999.5, 15, 5, "0.10000E+06"},       // a tie that carries
      {1e-20, 15, 5, "0.10000E-19"},
      {0.1, 24, 17, "0.10000000000000001E+00"},
      {1.0, 11, 5, nullptr},                 // no room for "0." and the exponent with a sign
      {1.0, 15, 0, nullptr},
      {1.0, 30, 18, nullptr},
      {1e300, 15, 5, nullptr},               // beyond the exact path
      {1e-300, 15, 5, nullptr},
      {std::numeric_limits<double>::denorm_min(), 15, 5, nullptr},
      {inf, 15, 5, nullptr},
      {-inf, 15, 5, nullptr},
      {std::numeric_limits<double>::quiet_NaN(), 15, 5, nullptr},
  };
  for (const cas& c : table) {
    char champ[place_e_sans_blancs];
    const char* fin = ecrire_e_sans_blancs(champ, c.x, c.w, c.d);
    if (c.attendu == nullptr) {
      EXPECT_EQ(fin, nullptr) << std::hexfloat << c.x;
      continue;
    }
    ASSERT_NE(fin, nullptr) << std::hexfloat << c.x;
    EXPECT_EQ(std::string(champ, static_cast<std::size_t>(fin - champ)), c.attendu);
    comparer(c.x, c.w, c.d);
  }
}

// The edges of the path: each power of ten and its neighbours, the values that round to
// one, the smallest and largest normal values, for every number of digits.
TEST(edition_notes, edges_same_as_the_edits) {
  for (int d = 1; d <= 17; ++d)
    for (int p = -30; p <= 20; ++p) {
      const double dix = std::pow(10.0, p);
      for (double x : {dix, std::nextafter(dix, 0.0), std::nextafter(dix, 1e300), dix * (1 - 5e-6),
                       dix * (1 - 5e-7), dix * 0.5, dix * 0.95, -dix, std::numeric_limits<double>::min(),
                       std::numeric_limits<double>::max()})
        comparer(x, d + 7, d);
    }
}

// Random doubles of every binary exponent the path may take, and the strains and
// curvatures of the notes.
TEST(edition_notes, random_values_same_as_the_edits) {
  std::mt19937_64 g(20261215);
  std::uniform_int_distribution<int> exposant(1023 - 100, 1023 + 60);
  int pris = 0;
  for (int i = 0; i < 60000; ++i) {
    const std::uint64_t bits = (g() & ((std::uint64_t{1} << 52) - 1)) |
                               (static_cast<std::uint64_t>(exposant(g)) << 52) | ((g() & 1) << 63);
    const double x = std::bit_cast<double>(bits);
    const int d = i % 4 == 0 ? 1 + static_cast<int>(g() % 17) : 5;
    pris += comparer(x, 15 + (d > 8 ? d : 0), d) ? 1 : 0;
    pris += comparer(std::ldexp(x, -std::ilogb(x) - 9), 15, 5) ? 1 : 0;  // about 1e-3
  }
  EXPECT_GT(pris, 60000);  // the path takes the most of them
}

}  // namespace
