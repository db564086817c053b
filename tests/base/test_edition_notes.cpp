// The short paths of the notes' number fields (E, G, F) against the general edits and the
// reference edits (std::to_chars into strings): the same characters, the leading blanks
// dropped, or a refusal that sends the caller to the general edit.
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

std::string champ_sans_blancs_debut(const std::string& champ) {
  return champ.substr(std::min(champ.find_first_not_of(' '), champ.size()));
}

// The short path of the field `type` ('E', 'G' or 'F') against both edits; returns whether
// the short path took the value.
bool comparer(char type, double x, int w, int d) {
  char champ[place_sans_blancs];
  std::string general, reference;
  const char* fin = nullptr;
  switch (type) {
    case 'E':
      fin = ecrire_e_sans_blancs(champ, x, w, d);
      ajouter_edition_e(general, x, w, d);
      reference = edition_reference::edition_e(x, w, d);
      break;
    case 'G':
      fin = ecrire_g_sans_blancs(champ, x, w, d);
      ajouter_edition_g(general, x, w, d);
      reference = edition_reference::edition_g(x, w, d);
      break;
    default:
      fin = ecrire_f_sans_blancs(champ, x, w, d);
      ajouter_edition_f(general, x, w, d);
      reference = edition_reference::edition_f(x, w, d);
  }
  if (fin == nullptr) return false;
  const std::string court(champ, static_cast<std::size_t>(fin - champ));
  EXPECT_EQ(court, champ_sans_blancs_debut(general))
      << type << w << "." << d << " of " << std::hexfloat << x;
  EXPECT_EQ(court, champ_sans_blancs_debut(reference))
      << type << w << "." << d << " of " << std::hexfloat << x;
  return true;
}

TEST(edition_notes, written_by_hand) {
  struct cas {
    char type;
    double x;
    int w, d;
    const char* attendu;  // nullptr: the general edit is left to take it
  };
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double sous_normal = std::numeric_limits<double>::denorm_min();
  const cas table[] = {
      {'E', 0.0, 15, 5, "0.00000E+00"},
      {'E', -0.0, 15, 5, "-0.00000E+00"},
      {'E', 1.0, 15, 5, "0.10000E+01"},
      {'E', -2.5e-3, 15, 5, "-0.25000E-02"},
      {'E', 9.999995e-4, 15, 5, "0.10000E-02"},  // carries to the next power of ten
      {'E', 9.999949e-4, 15, 5, "0.99999E-03"},
      {'E', 0.125, 15, 2, "0.12E+00"},       // a tie, to even
      {'E', 0.375, 15, 2, "0.38E+00"},       // a tie, to even
      {'E', 12345.5, 15, 5, "0.12346E+05"},  // a tie, to even, upwards
      {'E', 12344.5, 15, 5, "0.12344E+05"},  // a tie, to even, downwards
      {'E', 99999.5, 15, 5, "0.10000E+06"},  // a tie that carries
      {'E', 1e-20, 15, 5, "0.10000E-19"},
      {'E', 0.1, 24, 17, "0.10000000000000001E+00"},
      {'E', 1.0, 11, 5, nullptr},  // no room for "0." and a signed exponent
      {'E', 1.0, 15, 0, nullptr},
      {'E', 1.0, 30, 18, nullptr},
      {'E', 1e300, 15, 5, nullptr},  // beyond the exact path
      {'E', 1e-300, 15, 5, nullptr},
      {'E', sous_normal, 15, 5, nullptr},
      {'E', inf, 15, 5, nullptr},
      {'E', -inf, 15, 5, nullptr},
      {'E', nan, 15, 5, nullptr},
      {'G', 0.0, 15, 5, "0.0000    "},  // zero: d - 1 decimals
      {'G', -0.0, 15, 5, "-0.0000    "},
      {'G', 0.5, 15, 5, "0.50000    "},
      {'G', -12.345, 15, 5, "-12.345    "},
      {'G', 25.0, 15, 5, "25.000    "},
      {'G', 12345.0, 15, 5, "12345.    "},
      {'G', 99999.5, 15, 5, "0.10000E+06"},    // rounds out of the fixed form
      {'G', 0.0999995, 15, 5, "0.10000    "},  // rounds into it
      {'G', 0.099999, 15, 5, "0.99999E-01"},
      {'G', -3.5e-3, 15, 5, "-0.35000E-02"},
      {'G', 1.0, 15, 1, nullptr},
      {'G', 1e300, 15, 5, nullptr},
      {'G', nan, 15, 5, nullptr},
      {'F', 0.0, 12, 4, "0.0000"},
      {'F', -0.0, 12, 4, "-0.0000"},
      {'F', 0.25, 12, 4, "0.2500"},
      {'F', -1.5, 12, 4, "-1.5000"},
      {'F', 0.00005, 12, 4, "0.0001"},          // 5.00000000000000024e-05 rounds up
      {'F', 0.00015, 12, 4, "0.0001"},          // 1.49999999999999987e-04 rounds down
      {'F', 1.03125, 12, 4, "1.0312"},          // a tie, to even
      {'F', 1.09375, 12, 4, "1.0938"},          // a tie, to even
      {'F', 9.99995, 12, 4, "10.0000"},         // 9.99995000000000012 carries to 10
      {'F', 1234567.0, 12, 4, "1234567.0000"},  // the field filled
      {'F', 12345678.0, 12, 4, nullptr},        // too wide: asterisks, left to the general edit
      {'F', 1e300, 12, 4, nullptr},
      {'F', sous_normal, 12, 4, nullptr},
      {'F', inf, 12, 4, nullptr},
      {'F', 1.0, 12, 0, nullptr},
  };
  for (const cas& c : table) {
    char champ[place_sans_blancs];
    const char* fin = c.type == 'E'   ? ecrire_e_sans_blancs(champ, c.x, c.w, c.d)
                      : c.type == 'G' ? ecrire_g_sans_blancs(champ, c.x, c.w, c.d)
                                      : ecrire_f_sans_blancs(champ, c.x, c.w, c.d);
    if (c.attendu == nullptr) {
      EXPECT_EQ(fin, nullptr) << c.type << " of " << std::hexfloat << c.x;
      continue;
    }
    ASSERT_NE(fin, nullptr) << c.type << " of " << std::hexfloat << c.x;
    EXPECT_EQ(std::string(champ, static_cast<std::size_t>(fin - champ)), c.attendu)
        << c.type << " of " << c.x;
    comparer(c.type, c.x, c.w, c.d);
  }
}

// The edges of the paths: each power of ten and its neighbours, the values that round to
// it, the smallest and largest normal values, for every number of digits.
TEST(edition_notes, edges_same_as_the_edits) {
  for (const char type : {'E', 'G', 'F'})
    for (int d = 1; d <= 17; ++d)
      for (int p = -30; p <= 20; ++p) {
        const double dix = std::pow(10.0, p);
        for (double x : {dix, std::nextafter(dix, 0.0), std::nextafter(dix, 1e300), dix * (1 - 5e-6),
                         dix * (1 - 5e-7), dix * 0.5, dix * 0.95, -dix,
                         std::numeric_limits<double>::min(), std::numeric_limits<double>::max()}) {
          comparer(type, x, d + 7, d);
          if (type == 'F') comparer(type, x, d + 3, d);  // narrow: the zero or the field at stake
        }
      }
}

// Random doubles of every binary exponent the paths may take, and values near the
// strains, stresses and coordinates of the notes.
TEST(edition_notes, random_values_same_as_the_edits) {
  std::mt19937_64 g(20261215);
  std::uniform_int_distribution<int> exposant(1023 - 100, 1023 + 60);
  int pris = 0;
  for (int i = 0; i < 30000; ++i) {
    const std::uint64_t bits = (g() & ((std::uint64_t{1} << 52) - 1)) |
                               (static_cast<std::uint64_t>(exposant(g)) << 52) | ((g() & 1) << 63);
    const double x = std::bit_cast<double>(bits);
    const int d = i % 4 == 0 ? 1 + static_cast<int>(g() % 17) : 5;
    const int w = 15 + (d > 8 ? d : 0);
    for (const char type : {'E', 'G'}) {
      pris += comparer(type, x, w, d) ? 1 : 0;
      pris += comparer(type, std::ldexp(x, -std::ilogb(x) - 9), 15, 5) ? 1 : 0;  // about 1e-3
      pris += comparer(type, std::ldexp(x, -std::ilogb(x) + 4), 15, 5) ? 1 : 0;  // about 20
    }
    pris += comparer('F', x, w, d % 8 + 1) ? 1 : 0;
    pris += comparer('F', std::ldexp(x, -std::ilogb(x)), 12, 4) ? 1 : 0;  // about 1
  }
  EXPECT_GT(pris, 150000);  // the paths take the most of them
}

}  // namespace
