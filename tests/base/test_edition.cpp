#include "base/edition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

struct cas_edition {
  const char* nom;
  std::string obtenu;
  std::string attendu;
};

TEST(edition, table_of_edits) {
  const cas_edition cas[] = {
      // I: right-justified, asterisks on overflow, Iw.m leading zeros, Iw.0 zero as blanks.
      {"I5 42", edition_i(42, 5), "   42"},
      {"I5 -42", edition_i(-42, 5), "  -42"},
      {"I3 overflow", edition_i(12345, 3), "***"},
      {"I10 -999999999", edition_i(-999999999, 10), "-999999999"},
      {"I10 below -999999999", edition_i(-1000000000, 10), "**********"},
      {"I3.2 5", edition_i(5, 3, 2), " 05"},
      {"I3.0 0", edition_i(0, 3, 0), "   "},
      {"I3 0", edition_i(0, 3), "  0"},
      // F: rounding, leading zero when there is room, point kept for F w.0.
      {"F12.4 2.5", edition_f(2.5, 12, 4), "      2.5000"},
      {"F12.4 1e6", edition_f(1000000.0, 12, 4), "1000000.0000"},
      {"F12.4 1e7", edition_f(10000000.0, 12, 4), "************"},
      {"F12.4 -1e6", edition_f(-1000000.0, 12, 4), "************"},
      {"F6.4 0.5", edition_f(0.5, 6, 4), "0.5000"},
      {"F5.4 0.5 drops zero", edition_f(0.5, 5, 4), ".5000"},
      {"F7.4 -0.5", edition_f(-0.5, 7, 4), "-0.5000"},
      {"F6.4 -0.5 drops zero", edition_f(-0.5, 6, 4), "-.5000"},
      {"F6.0 99999.4", edition_f(99999.4, 6, 0), "99999."},
      {"F8.2 -1.25", edition_f(-1.25, 8, 2), "   -1.25"},
      {"F8.3 2/3", edition_f(2.0 / 3.0, 8, 3), "   0.667"},
      // E: 0.ddddd mantissa, letter dropped for a three-digit exponent.
      {"E15.5 0.0035", edition_e(0.0035, 15, 5), "    0.35000E-02"},
      {"E15.5 0", edition_e(0.0, 15, 5), "    0.00000E+00"},
      {"E15.5 -1234567", edition_e(-1234567.0, 15, 5), "   -0.12346E+07"},
      {"E15.5 1e100", edition_e(1e100, 15, 5), "    0.10000+101"},
      {"E15.5 1e-120", edition_e(1e-120, 15, 5), "    0.10000-119"},
      {"E10.5 drops zero", edition_e(0.5, 10, 5), ".50000E+00"},
      {"E9.5 overflow", edition_e(0.5, 9, 5), "*********"},
      {"E12.4E3", edition_e(1.5, 12, 4, 3), " 0.1500E+001"},
      {"1PE12.4", edition_e(1234.5678, 12, 4, 0, 1), "  1.2346E+03"},
      {"D22.14", edition_d(1.5, 22, 14), "  0.15000000000000D+01"},
      // G: fixed form on the rounded value, with 4 trailing blanks, else E.
      {"G15.5 123.456", edition_g(123.456, 15, 5), "     123.46    "},
      {"G15.5 0.5", edition_g(0.5, 15, 5), "    0.50000    "},
      {"G15.5 99999.4", edition_g(99999.4, 15, 5), "     99999.    "},
      {"G15.5 99999.5", edition_g(99999.5, 15, 5), "    0.10000E+06"},
      {"G15.5 0.0999995", edition_g(0.0999995, 15, 5), "    0.10000    "},
      {"G15.5 0.0999994", edition_g(0.0999994, 15, 5), "    0.99999E-01"},
      {"G15.5 1234567", edition_g(1234567.0, 15, 5), "    0.12346E+07"},
      {"G15.5 0", edition_g(0.0, 15, 5), "     0.0000    "},
      {"G10.3 25", edition_g(25.0, 10, 3), "  25.0    "},
      {"G10.3 250", edition_g(250.0, 10, 3), "  250.    "},
      {"G10.3 1500", edition_g(1500.0, 10, 3), " 0.150E+04"},
      {"F12.2 largest double", edition_f(1.7976931348623157e308, 12, 2), "************"},
      {"F5.0 0", edition_f(0.0, 5, 0), "   0."},
      // Non-finite values.
      {"F8.2 NaN", edition_f(std::nan(""), 8, 2), "     NaN"},
      {"F10.2 -inf", edition_f(-std::numeric_limits<double>::infinity(), 10, 2), " -Infinity"},
      {"E5.2 inf", edition_e(std::numeric_limits<double>::infinity(), 5, 2), "  Inf"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.nom;
}

TEST(edition, list_directed_reals_keep_full_precision) {
  // 17 significant digits for a double, d.ddd form outside [0.1, 10**17).
  EXPECT_EQ(edition_g(1.0, 25, 17, 3, 1), "  1.0000000000000000     ");
  EXPECT_EQ(edition_g(0.1, 25, 17, 3, 1), " 0.10000000000000001     ");
  EXPECT_EQ(edition_g(1e20, 25, 17, 3, 1), "  1.0000000000000000E+020");
  EXPECT_EQ(edition_g(-2.5e-5, 25, 17, 3, 1), " -2.5000000000000001E-005");
  EXPECT_EQ(edition_g(double(1.0f), 16, 9, 2, 1), "  1.00000000    ");
}

// The free-format fields written in place, on the values where a fast path can go wrong:
// zeros of both signs, each form at its edges, the exponent ranges of the short and the
// general digit paths (around 1e-11 and beyond), a rounding that carries into the next
// power of ten, ties (to even), subnormals, the extreme values and the non-finite ones.
// The digits are the correctly rounded ones (printf's %.16E and %.8E); each field is
// checked in a buffer of exactly the room the writer asks for.
// The free-format integer (I11) written in place, in a buffer of exactly its width: the
// zone numbers and types the trace writes most (0 to 9999, from pairs of digits), and the
// values on either side of them, which take the general path.
TEST(edition, free_format_integers_in_place) {
  struct cas {
    long long valeur;
    const char* attendu;
  };
  const cas entiers[] = {
      {0, "          0"},
      {7, "          7"},
      {10, "         10"},
      {99, "         99"},
      {100, "        100"},
      {305, "        305"},
      {1004, "       1004"},
      {9999, "       9999"},
      {10000, "      10000"},
      {-1, "         -1"},
      {-99, "        -99"},
      {12345678, "   12345678"},
      {-1234567890, "-1234567890"},
      {12345678901LL, "12345678901"},
      {123456789012LL, "***********"},
  };
  for (const auto& c : entiers) {
    char champ[11];
    EXPECT_EQ(std::string(champ, ecrire_edition_i(champ, c.valeur, 11)), c.attendu) << c.valeur;
  }
}

TEST(edition, free_format_fields_in_place) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const auto libre = [](auto valeur) {
    char champ[place_edition_libre];
    return std::string(champ, ecrire_edition_libre(champ, valeur));
  };
  struct cas {
    double valeur;
    const char* attendu;
  };
  const cas doubles[] = {
      {0.0, "  0.0000000000000000     "},
      {-0.0, " -0.0000000000000000     "},
      {1.0, "  1.0000000000000000     "},
      {0.1, " 0.10000000000000001     "},                  // the smallest fixed form
      {0.09999999999999999, "  9.9999999999999992E-002"},  // just below it
      {99999999999999984.0, "  99999999999999984.     "},  // the largest fixed form
      {1e17, "  1.0000000000000000E+017"},
      {123.456, "  123.45600000000000     "},
      {-2.5e7, " -25000000.000000000     "},
      {1234567890123456.25, "  1234567890123456.2     "},  // a tie, to even
      {1234567890123456.75, "  1234567890123456.8     "},  // a tie, to even
      {1.0000000000000001e-11, "  1.0000000000000001E-011"},
      {1e-11, "  9.9999999999999994E-012"},
      {1e-14, "  1.0000000000000000E-014"},  // 9.99...98E-15 rounded up to a power of ten
      {-1e-300, " -1.0000000000000000E-300"},
      {1.7976931348623157e308, "  1.7976931348623157E+308"},
      {2.2250738585072014e-308, "  2.2250738585072014E-308"},
      {5e-324, "  4.9406564584124654E-324"},                  // the smallest subnormal
      {-0.5, "-0.50000000000000000     "},                    // 0.ddd takes the sign's blank
      {0x1p-129, "  1.4693679385278594E-039"},                // the least binade of the usual path
      {0x1.fffffffffffffp-130, "  1.4693679385278592E-039"},  // the binade below it
      {0x1p54 - 2, "  18014398509481982.     "},              // the last binade of the usual path
      {0x1p54, "  18014398509481984.     "},                  // the binade above it
      {9.999999999999999e22, "  9.9999999999999992E+022"},    // the exponent form beyond them
      {std::nan(""), "                      NaN"},
      {inf, "                 Infinity"},
      {-inf, "                -Infinity"},
  };
  for (const auto& c : doubles) EXPECT_EQ(libre(c.valeur), c.attendu) << c.valeur;
  const cas reels[] = {
      {0.0, "  0.00000000    "},
      {-0.0, " -0.00000000    "},
      {0.1, " 0.100000001    "},
      {1234567.125, "  1234567.12    "},  // a tie, to even
      {1234567.375, "  1234567.38    "},  // a tie, to even
      {123456792.0, "  123456792.    "},
      {1e-6, "  9.99999997E-07"},
      {1e-23, "  1.00000000E-23"},  // rounded up to a power of ten
      {3.4028234663852886e38, "  3.40282347E+38"},
      {1.401298464324817e-45, "  1.40129846E-45"},  // the smallest subnormal
      {-0.5, "-0.500000000    "},
      {-3.25e-5, " -3.25000001E-05"},
      {0x1p-118, "  3.00926554E-36"},         // the least binade of the usual path
      {0x1.fffffep-119, "  3.00926536E-36"},  // the binade below it
      {134217720.0, "  134217720.    "},      // the last binade of the usual path
      {134217728.0, "  134217728.    "},      // the binade above it
  };
  for (const auto& c : reels) EXPECT_EQ(libre(static_cast<float>(c.valeur)), c.attendu) << c.valeur;

  // The fixed form with each count of digits before the point, both signs: the digits
  // are those of printf's %.*f with 17 - k decimals (9 - k for a real), the same rounding
  // as to 17 (9) significant digits here.
  for (int k = 1; k <= 17; ++k) {
    for (const double signe : {1.0, -1.0}) {
      const double x = signe * 1.2345678901234567 * std::pow(10.0, k - 1);
      char attendu[64];
      std::snprintf(attendu, sizeof attendu, "%20.*f     ", 17 - k, x);
      if (k == 17) std::snprintf(attendu, sizeof attendu, "%19.0f.     ", x);
      EXPECT_EQ(libre(x), attendu) << k;
      if (k > 9) continue;
      const float r = static_cast<float>(x);
      std::snprintf(attendu, sizeof attendu, "%12.*f    ", 9 - k, static_cast<double>(r));
      if (k == 9) std::snprintf(attendu, sizeof attendu, "%11.0f.    ", static_cast<double>(r));
      EXPECT_EQ(libre(r), attendu) << k;
    }
  }

  // I11, the free-format integer, written in place.
  const auto entier = [](long long valeur) {
    char champ[11];
    return std::string(champ, ecrire_edition_i(champ, valeur, 11));
  };
  EXPECT_EQ(entier(0), "          0");
  EXPECT_EQ(entier(-9999999), "   -9999999");
  EXPECT_EQ(entier(99999999), "   99999999");
  EXPECT_EQ(entier(-10000000), "  -10000000");  // past the short path
  EXPECT_EQ(entier(-1234567890), "-1234567890");
  EXPECT_EQ(entier(123456789012), "***********");
}

}  // namespace
