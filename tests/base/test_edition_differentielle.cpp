// The number edits against the reference implementation (edition_reference.h): the same
// characters for every field that the program writes, on a million values per field drawn
// over the whole double (or long long) range, near the field's own range, and at the
// boundaries where an edit can go wrong: powers of ten and their neighbours, rounding ties
// at every digit count, values whose rounding moves the exponent or the choice of form,
// subnormals, the extreme doubles, signed zeros, infinities, NaN, and single-precision
// values widened to double.
//
// The edits are called in their appending form, after a prefix that holds the letters
// they look for, so that the part of the line before the field is shown to stay intact.

#include "base/edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "edition_reference.h"

namespace {

constexpr int tirages = 1'000'000;  // random values per field
constexpr std::string_view prefixe = "E*0. ";
constexpr std::size_t prefixe_taille = prefixe.size();

// A field: its kind (I, F, E, D, G), width, digits, exponent width and scale factor.
struct champ {
  char type;
  int w, d, e, echelle;
};

std::string nom(const champ& c) {
  std::string n =
      std::string(c.echelle ? "1P" : "") + c.type + std::to_string(c.w) + "." + std::to_string(c.d);
  if (c.e) n += "E" + std::to_string(c.e);
  return n;
}

// The name as a test name: "1PG25.17E3" becomes "P1G25_17E3".
std::string nom_test(const champ& c) {
  std::string n = nom(c);
  if (c.echelle) n = "P1" + n.substr(2);
  std::replace(n.begin(), n.end(), '.', '_');
  return n;
}

// The value a free-format field of a real (L16.9, a float) is given: `x` in single
// precision, infinite beyond its range.
double en_simple(double x) {
  if (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::copysign(std::numeric_limits<double>::infinity(), x);
  return static_cast<double>(static_cast<float>(x));
}

std::string reference(const champ& c, double x) {
  switch (c.type) {
    case 'L':  // the free-format fields: 1PG25.17E3 of a double, 1PG16.9E2 of a real
      return edition_reference::edition_g(c.d == 17 ? x : en_simple(x), c.w, c.d, c.e, c.echelle);
    case 'F': return edition_reference::edition_f(x, c.w, c.d);
    case 'E': return edition_reference::edition_e(x, c.w, c.d, c.e, c.echelle);
    case 'D': return edition_reference::edition_d(x, c.w, c.d, c.echelle);
    default: return edition_reference::edition_g(x, c.w, c.d, c.e, c.echelle);
  }
}

void ajouter(std::string& ligne, const champ& c, double x) {
  switch (c.type) {
    case 'L':
      if (c.d == 17) return ajouter_edition_libre(ligne, x);
      return ajouter_edition_libre(ligne, static_cast<float>(en_simple(x)));
    case 'F': return ajouter_edition_f(ligne, x, c.w, c.d);
    case 'E': return ajouter_edition_e(ligne, x, c.w, c.d, c.e, c.echelle);
    case 'D': return ajouter_edition_d(ligne, x, c.w, c.d, c.echelle);
    default: return ajouter_edition_g(ligne, x, c.w, c.d, c.e, c.echelle);
  }
}

// Compares the two edits of each value, and stops the field at its tenth difference.
class comparateur {
 public:
  explicit comparateur(const champ& c) : champ_(c) {}
  void operator()(double x) {
    ligne_ = prefixe;
    ajouter(ligne_, champ_, x);
    const std::string attendu = reference(champ_, x);
    ++nombre_;
    if ((ligne_.compare(prefixe_taille, std::string::npos, attendu) != 0 ||
         !ligne_.starts_with(prefixe)) &&
        ++ecarts_ <= 10) {
      char hexa[40];
      std::snprintf(hexa, sizeof hexa, "%a", x);
      ADD_FAILURE() << nom(champ_) << " of " << hexa << " (" << std::bit_cast<std::uint64_t>(x) << "): ["
                    << ligne_ << "] instead of [" << attendu << "]";
    }
  }
  int nombre() const { return nombre_; }

 private:
  champ champ_;
  std::string ligne_;
  int nombre_ = 0, ecarts_ = 0;
};

// The values every field is tried on, whatever its range.
std::vector<double> valeurs_limites(const champ& c) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  std::vector<double> v{0.0,
                        -0.0,
                        inf,
                        -inf,
                        std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::min(),
                        std::numeric_limits<double>::denorm_min(),
                        std::nextafter(std::numeric_limits<double>::min(), 0.0),
                        double(std::numeric_limits<float>::max()),
                        double(std::numeric_limits<float>::min()),
                        double(std::numeric_limits<float>::denorm_min()),
                        double(1e-6f),
                        double(0.1f)};
  // Every power of ten a double holds, and its neighbours up to three units away.
  for (int k = -324; k <= 308; ++k) {
    double p = std::pow(10.0, k);
    for (int u = 0; u < 3; ++u) p = std::nextafter(p, 0.0);
    for (int u = 0; u < 7; ++u, p = std::nextafter(p, inf)) v.push_back(p);
  }
  // Where rounding to the field's digits (or d + 1 with 1P) carries to the next power of
  // ten: 0.99..95 times a power of ten, and its neighbours.
  const int chiffres = c.type == 'F'                                     ? 17
                       : c.echelle > 0 && c.type != 'G' && c.type != 'L' ? c.d + 1
                                                                         : c.d;
  if (chiffres >= 1 && chiffres <= 17) {
    for (int k = -310; k <= 310; ++k) {
      double p = (1.0 - 5.0 * std::pow(10.0, -chiffres - 1)) * std::pow(10.0, k);
      for (int u = 0; u < 3; ++u) p = std::nextafter(p, 0.0);
      for (int u = 0; u < 7; ++u, p = std::nextafter(p, inf)) v.push_back(p);
    }
  }
  // Where F rounds to its last decimal: half of it, and the largest value that fits.
  if (c.type == 'F') {
    for (double p :
         {0.5 * std::pow(10.0, -c.d), std::pow(10.0, c.w - c.d - 1) - 0.5 * std::pow(10.0, -c.d),
          std::pow(10.0, c.w - c.d - 2) - 0.5 * std::pow(10.0, -c.d)}) {
      for (int u = 0; u < 3; ++u) p = std::nextafter(p, 0.0);
      for (int u = 0; u < 7; ++u, p = std::nextafter(p, inf)) v.push_back(p);
    }
  }
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

// Random values: raw bit patterns over the whole range, floats widened, values spread
// over the decades around the field, and exact rounding ties.
class generateur {
 public:
  explicit generateur(const champ& c)
      : champ_(c), alea_(20261214u + static_cast<unsigned>(c.w * 131 + c.d)) {}

  double operator()() {
    double x = 0.0;
    switch (alea_() % 6) {
      case 0: x = std::bit_cast<double>(alea_()); break;
      case 1: x = double(std::bit_cast<float>(static_cast<std::uint32_t>(alea_()))); break;
      case 2: x = decade(); break;
      case 3: x = decade(); break;
      case 4: x = egalite_chiffres(); break;
      default: x = egalite_decimales(); break;
    }
    return alea_() % 2 ? -x : x;
  }

 private:
  // A random mantissa times a power of ten within a few decades of what the field shows.
  double decade() {
    const int bas = champ_.type == 'F' ? -champ_.d - 3 : -8;
    const int haut = champ_.type == 'F' ? std::min(champ_.w - champ_.d, 308) : champ_.d + 4;
    const int k = bas + static_cast<int>(alea_() % static_cast<unsigned>(haut - bas + 1));
    return (1.0 + static_cast<double>(alea_() >> 11) * 0x1p-53 * 9.0) * std::pow(10.0, k);
  }
  // m / 2**j with m odd ends in the digit 5: an exact tie when it is rounded to one digit
  // fewer than it has. j from 1 to 60 covers ties at every count of significant digits.
  double egalite_chiffres() {
    const int j = 1 + static_cast<int>(alea_() % 60);
    const int bits = 1 + static_cast<int>(alea_() % 53);
    const std::uint64_t m = (alea_() >> (64 - bits)) | 1u;
    return std::ldexp(static_cast<double>(m), -j);
  }
  // m / 2**(d + 1) with m odd: a tie on the field's last decimal (F), within its range.
  double egalite_decimales() {
    const int j = champ_.d + 1;
    const int bits = 1 + static_cast<int>(alea_() % 53);
    const std::uint64_t m = (alea_() >> (64 - bits)) | 1u;
    return std::ldexp(static_cast<double>(m), -j);
  }

  champ champ_;
  std::mt19937_64 alea_;
};

void comparer(const champ& c) {
  comparateur comparer_valeur(c);
  for (double x : valeurs_limites(c)) comparer_valeur(x);
  generateur tirer(c);
  for (int i = 0; i < tirages; ++i) comparer_valeur(tirer());
  EXPECT_GE(comparer_valeur.nombre(), tirages);
}

// The fields the program writes: the trace's list-directed reals (G25.17E3 and G16.9E2
// with 1P, through the general edit and through the free-format one, L), the note's numbers (F12.4,
// E15.5, G15.5), the version (F4.2), the drawings' coordinates, widths and axis formats (F5.2, F6.3,
// F7.2, F8.1, F8.3, F9.3, G10.3, F400.2 and F400.3 for a coordinate written in full, and F400.1 to
// F400.3 for the tick values that an axis's own format would not tell apart), for D, which only an axis
// format asks for, the note's width, G70.20, an axis format too wide for the edits' short path, the
// formats of the report tables' cells (E10.3, F10.3, F8.2, F6.1) and the coordinates of the equivalent
// thin walls' diagnostics (E12.6). One test per field, so that they run side by side.
class edition_differentielle : public testing::TestWithParam<champ> {};

TEST_P(edition_differentielle, same_text_as_the_reference) { comparer(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    champs, edition_differentielle,
    testing::Values(champ{'F', 4, 2, 0, 0}, champ{'F', 5, 2, 0, 0}, champ{'F', 6, 3, 0, 0},
                    champ{'F', 7, 2, 0, 0}, champ{'F', 8, 1, 0, 0}, champ{'F', 8, 3, 0, 0},
                    champ{'F', 9, 3, 0, 0}, champ{'F', 12, 4, 0, 0}, champ{'F', 400, 1, 0, 0},
                    champ{'F', 400, 2, 0, 0}, champ{'F', 400, 3, 0, 0}, champ{'E', 15, 5, 0, 0},
                    champ{'D', 15, 5, 0, 0}, champ{'G', 25, 17, 3, 1}, champ{'G', 16, 9, 2, 1},
                    champ{'G', 15, 5, 0, 0}, champ{'G', 10, 3, 0, 0}, champ{'G', 70, 20, 0, 0},
                    champ{'E', 10, 3, 0, 0}, champ{'F', 10, 3, 0, 0}, champ{'F', 8, 2, 0, 0},
                    champ{'F', 6, 1, 0, 0}, champ{'E', 12, 6, 0, 0}, champ{'L', 25, 17, 3, 1},
                    champ{'L', 16, 9, 2, 1}),
    [](const testing::TestParamInfo<champ>& info) { return nom_test(info.param); });

// Integers: the free-format line (I11), the note (I10), table counts (I4), the table of
// contents (I20), the drawings (I3, I4, I6, and I24 for what does not fit).
class edition_differentielle_i : public testing::TestWithParam<int> {};

TEST_P(edition_differentielle_i, same_text_as_the_reference) {
  const int w = GetParam();
  std::mt19937_64 alea(20261214u + static_cast<unsigned>(w));
  std::vector<long long> limites{0, 1, -1, std::numeric_limits<long long>::max(),
                                 std::numeric_limits<long long>::min()};
  for (long long p = 1; p <= std::numeric_limits<long long>::max() / 10; p *= 10)
    for (long long x : {p * 10 - 1, p * 10, p * 10 + 1}) {
      limites.push_back(x);
      limites.push_back(-x);
    }
  std::string ligne;
  int ecarts = 0;
  const auto comparer_entier = [&](long long x) {
    ligne = prefixe;
    ajouter_edition_i(ligne, x, w);
    const std::string attendu = edition_reference::edition_i(x, w);
    if (ligne.compare(prefixe_taille, std::string::npos, attendu) != 0 || !ligne.starts_with(prefixe))
      if (++ecarts <= 10) ADD_FAILURE() << "I" << w << " of " << x << ": [" << ligne << "]";
    // The same field written in place, in a buffer of exactly its width.
    std::vector<char> champ(static_cast<std::size_t>(w));
    const char* const fin = ecrire_edition_i(champ.data(), x, w);
    if (std::string_view(champ.data(), static_cast<std::size_t>(fin - champ.data())) != attendu)
      if (++ecarts <= 10) ADD_FAILURE() << "I" << w << " of " << x << " in place";
  };
  for (long long x : limites) comparer_entier(x);
  for (int i = 0; i < tirages; ++i) {
    // Half over the whole range, half with a random number of digits.
    long long x = static_cast<long long>(alea());
    if (i % 2) x >>= alea() % 64;
    comparer_entier(x);
  }
}

INSTANTIATE_TEST_SUITE_P(largeurs, edition_differentielle_i, testing::Values(3, 4, 6, 10, 11, 20, 24));

}  // namespace
