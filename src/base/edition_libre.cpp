// The free-format fields (`ajouter_edition_libre`, `ecrire_edition_libre`): the digits of
// most values from compile-time tables by binade, one product and one shift, laid out a
// word or a register at a time; the values outside the tables go to the exact paths of
// edition.cpp.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/edition.h"
#include "base/edition_interne.h"

namespace {

// Stores the eight characters of `mot` at `p`.
inline void poser_mot(char* p, std::uint64_t mot) { std::memcpy(p, &mot, 8); }

// The free-format fields take the d digits (17 for a double, 9 for a real) of most values
// from one product and one shift. With a = m 2**e (m of 53 bits) and k' = floor(log10 a),
// the digits are a 10**p = m 5**p 2**-s rounded to an integer, ties to even, where
// p = d - 1 - k' and s = -(e + p). k' is the first guess of the binade's exponent, or one
// more when m reaches the least mantissa of the binade whose value is 10**(k'+1) or more:
// an exact comparison, so k' is floor(log10 a) itself. 5**p is kept shifted left by L bits
// (as far as 128 bits and the shift allow) as c; the product m c has 192 bits, of which X
// is the top 128 and r the low 64, and the digits are X shifted right by t = s + L - 64,
// which lies in 1..63 for every binade of the tables (checked when they are built).
//
// Rounding: with X = q 2**t + u, the value is q + (u + r 2**-64) 2**-t, which rounds up
// when u > 2**(t-1), or u = 2**(t-1) and either r != 0 or q is odd (ties to even). That is
// (X + 2**(t-1) - 1 + b) >> t with b = 1 when q is odd or r != 0, and 0 else.
// Range: 10**k' <= a < 10**(k'+1) gives 10**(d-1) <= a 10**p < 10**d, so the rounded digits
// lie in [10**(d-1), 10**d] and 10**d, a carry to the next power of ten, is the one case to
// mend; X + 2**(t-1) stays far below 2**128 (X < 2**117), and the result below 2**64.

// A natural number of up to 256 bits, least significant word first: the tables' exact
// comparisons, made once at compile time.
using grand_entier = std::array<std::uint64_t, 4>;

constexpr grand_entier grand_produit(std::uint64_t m, u128 c) {
  const u128 bas = static_cast<u128>(m) * static_cast<std::uint64_t>(c);
  const u128 haut = static_cast<u128>(m) * static_cast<std::uint64_t>(c >> 64);
  const u128 milieu = (bas >> 64) + static_cast<std::uint64_t>(haut);
  return {static_cast<std::uint64_t>(bas), static_cast<std::uint64_t>(milieu),
          static_cast<std::uint64_t>((haut >> 64) + (milieu >> 64)), 0};
}

// `a` times 2**s; the bits pushed past 256 are lost (the callers keep below them).
constexpr grand_entier grand_decale(const grand_entier& a, int s) {
  grand_entier r{};
  const int q = s / 64, b = s % 64;
  for (int i = 3; i >= q; --i) {
    r[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i - q)] << b;
    if (b != 0 && i > q)
      r[static_cast<std::size_t>(i)] |= a[static_cast<std::size_t>(i - q - 1)] >> (64 - b);
  }
  return r;
}

constexpr bool grand_au_moins(const grand_entier& a, const grand_entier& b) {
  for (int i = 3; i >= 0; --i)
    if (a[static_cast<std::size_t>(i)] != b[static_cast<std::size_t>(i)])
      return a[static_cast<std::size_t>(i)] > b[static_cast<std::size_t>(i)];
  return true;
}

// Whether m 2**e >= 10**j exactly, for m from 2**52 to 2**53 and |j| up to 22 (j >= 0)
// or 55 (j < 0). Both sides times 10**J, J = max(-j, 0): m 5**J 2**(e + J) against
// 5**j' 2**j', j' = max(j, 0). When e + J >= j' the left side is at least m >= 2**52 >
// 5**j' times 2**j': yes. Else m 5**J (below 2**181) against 5**j' 2**(j' - e - J) (5**j'
// below 2**52), which is larger beyond a shift of 181.
constexpr bool atteint_puissance_10(std::uint64_t m, int e, int j) {
  const int grand_j = j < 0 ? -j : 0, petit_j = j > 0 ? j : 0;
  const int decalage = petit_j - e - grand_j;
  if (decalage <= 0) return true;
  if (decalage > 181) return false;
  return grand_au_moins(
      grand_produit(m, puissances_5[static_cast<std::size_t>(grand_j)]),
      grand_decale(grand_produit(1, puissances_5[static_cast<std::size_t>(petit_j)]), decalage));
}

constexpr int longueur_bits(u128 x) {
  int n = 0;
  for (; x != 0; x >>= 1) ++n;
  return n;
}

// The least m from 2**52 to 2**53 with m 2**e >= 10**j, 2**53 when there is none, for
// 5**|j| below 2**126 (the other way to the comparison above, which checks it). For j >= 0,
// m >= 5**j 2**(j - e); for j < 0, m 5**-j >= 2**(-e + j), m from a long division.
constexpr std::uint64_t moindre_mantisse(int e, int j) {
  constexpr u128 bas = u128{1} << 52, haut = u128{1} << 53;
  u128 m = 0;
  if (j >= 0) {
    const u128 cinq = puissances_5[static_cast<std::size_t>(j)];
    const int decalage = j - e;
    if (decalage >= 0)
      m = decalage < 128 - longueur_bits(cinq) ? cinq << decalage : haut;
    else
      m = decalage > -128 ? (cinq + (u128{1} << -decalage) - 1) >> -decalage : 1;
  } else {
    // ceil(2**D / 5**-j), D = -e + j, bit by bit while the quotient stays below 2**53.
    const u128 diviseur = puissances_5[static_cast<std::size_t>(-j)];
    u128 reste = 0;
    for (int bit = -e + j; bit >= 0 && m < haut; --bit) {
      reste = 2 * reste + (bit == -e + j ? 1 : 0);
      m *= 2;
      if (reste >= diviseur) {
        reste -= diviseur;
        m += 1;
      }
    }
    if (reste != 0) m += 1;
  }
  return static_cast<std::uint64_t>(m < bas ? bas : m > haut ? haut : m);
}

// The first guess of floor(log10 a) for the binade of biased exponent `E`: floor(log10
// 2**(E - 1023)), the exponent of its least value, or one less.
constexpr int estimation_exposant_10(int E) { return ((E - 1023) * 78913) >> 18; }

// c, 5**p shifted left by L bits, in two words, and t + e for it.
struct cinq_decale {
  std::uint64_t haut = 0, bas = 0;
  int decalage = 0;  // t = decalage - e
};

// The tables of the d-digit fields: the binades, down from the last whose guess and the
// next exponent both keep p >= 0, for which both keep p <= 55 (5**55 is the largest power
// that 128 bits hold) and s <= 127 (so that some L >= 0 gives t <= 63): from 2**-129
// (about 1.5e-39) to 2**54 (about 1.8e16) for 17 digits, from 2**-118 (3e-36) to 2**27
// (1.3e8) for 9.
template <int d>
struct tables_libres {
  static constexpr bool binade_prise(int E) {
    for (int i = 0; i < 2; ++i) {
      const int p = d - 1 - (estimation_exposant_10(E) + i);
      if (p < 0 || p > 55 || -(E - 1075) - p > 127) return false;
    }
    return true;
  }
  static constexpr int E_max = [] {
    int E = 2046;
    while (!binade_prise(E)) --E;
    return E;
  }();
  static constexpr int E_min = [] {
    int E = E_max;
    while (binade_prise(E - 1)) --E;
    return E;
  }();
  static constexpr std::size_t nombre = static_cast<std::size_t>(E_max - E_min + 1);

  // For each binade, the least mantissa whose value reaches 10**(guess + 1) (2**53 when
  // none does).
  static constexpr auto seuils = [] {
    std::array<std::uint64_t, nombre> s{};
    for (std::size_t i = 0; i < nombre; ++i) {
      const int E = E_min + static_cast<int>(i);
      s[i] = moindre_mantisse(E - 1075, estimation_exposant_10(E) + 1);
    }
    return s;
  }();

  // For each p from 0 to 55, c and the shift, with L as large as 128 bits allow and the
  // least t of the binades that use it no more than 63.
  static constexpr auto cinq = [] {
    std::array<cinq_decale, 56> c{};
    for (int p = 0; p <= 55; ++p) {
      int e_min = 10000;
      for (int E = E_min; E <= E_max; ++E)
        for (int i = 0; i < 2; ++i)
          if (d - 1 - (estimation_exposant_10(E) + i) == p) e_min = std::min(e_min, E - 1075);
      const u128 cinq_p = puissances_5[static_cast<std::size_t>(p)];
      const int gauche = std::min(127 + e_min + p, 128 - longueur_bits(cinq_p));
      if (e_min == 10000 || gauche < 0) continue;  // no binade uses it
      const u128 decale = cinq_p << gauche;
      c[static_cast<std::size_t>(p)] = {static_cast<std::uint64_t>(decale >> 64),
                                        static_cast<std::uint64_t>(decale), gauche - p - 64};
    }
    return c;
  }();

  // The tables hold what the free-format writers assume: each least mantissa is the least
  // that reaches the power, the guess is floor(log10 a) or one less, never two, the shift t
  // lies in 1..63, and c is the shifted 5**p.
  static constexpr bool valides() {
    for (int E = E_min; E <= E_max; ++E) {
      const int e = E - 1075, kp = estimation_exposant_10(E);
      const std::uint64_t seuil = seuils[static_cast<std::size_t>(E - E_min)];
      if (seuil < (std::uint64_t{1} << 53) && !atteint_puissance_10(seuil, e, kp + 1)) return false;
      if (seuil > (std::uint64_t{1} << 52) && atteint_puissance_10(seuil - 1, e, kp + 1)) return false;
      if (!atteint_puissance_10(std::uint64_t{1} << 52, e, kp)) return false;
      if (atteint_puissance_10((std::uint64_t{1} << 53) - 1, e, kp + 2)) return false;
      for (int i = 0; i < 2; ++i) {
        const int p = d - 1 - (kp + i);
        if (p < 0 || p > 55) return false;
        const cinq_decale& c = cinq[static_cast<std::size_t>(p)];
        const int t = c.decalage - e, gauche = c.decalage + p + 64;
        if (t < 1 || t > 63 || gauche < 0 || gauche > 127) return false;
        if ((((static_cast<u128>(c.haut) << 64) | c.bas) >> gauche) !=
            puissances_5[static_cast<std::size_t>(p)])
          return false;
      }
    }
    return true;
  }
  static_assert(valides(), "tables of the free-format digits");
};

// The d significant digits of the value whose bits are `bits` (positive: no sign bit)
// rounded to nearest, ties to even, as n, with k such that the rounded value is 0.ddd
// times 10**k, by the tables above; false outside their binades (zero, subnormals, the
// values beyond the tables' ends, infinities, NaN). k lies in d - 55..d + 1.
template <int d>
inline bool chiffres_libres(std::uint64_t bits, std::uint64_t& n, int& k) {
  using T = tables_libres<d>;
  const int E = static_cast<int>(bits >> 52);
  const auto i = static_cast<unsigned>(E - T::E_min);
  if (i >= T::nombre) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = E - 1075;
  const int kp = estimation_exposant_10(E) + (m >= T::seuils[i] ? 1 : 0);
  const cinq_decale& c = T::cinq[static_cast<std::size_t>(d - 1 - kp)];
  const int t = c.decalage - e;
  const u128 bas = static_cast<u128>(m) * c.bas;
  u128 x = static_cast<u128>(m) * c.haut + static_cast<std::uint64_t>(bas >> 64);
  const std::uint64_t b = ((static_cast<std::uint64_t>(x) >> t) & 1) |
                          static_cast<std::uint64_t>(static_cast<std::uint64_t>(bas) != 0);
  x += (std::uint64_t{1} << (t - 1)) - 1 + b;
  n = static_cast<std::uint64_t>(x >> (t & 63));
  k = kp + 1;
  if (n == puissances_10[static_cast<std::size_t>(d)]) {  // carried to the next power of ten
    n = puissances_10[static_cast<std::size_t>(d - 1)];
    ++k;
  }
  return true;
}

#if defined(__SSE2__)
// The 16 digits of `haut` and `bas` (each below 10**8) as 16 characters in memory order,
// both halves at once in the lanes of one register: each number divided by 10**4 (a
// multiplication by 2**45 / 10**4 rounded up), then each quarter by 100 and each pair by 10
// (multiplications by 2**19 / 100 and 2**16 / 10 rounded up, exact below 43699 and 16384).
inline __m128i seize_chiffres(std::uint32_t haut, std::uint32_t bas) {
  // The factors 100 and 10 kept opaque: the compiler would spell each multiplication by
  // them as shifts and additions, more instructions for no gain.
  __m128i cent_fois = _mm_set1_epi16(100), dix_fois = _mm_set1_epi16(10);
  __asm__("" : "+x"(cent_fois), "+x"(dix_fois));
  const __m128i v =
      _mm_unpacklo_epi64(_mm_cvtsi32_si128(static_cast<int>(haut)),
                         _mm_cvtsi32_si128(static_cast<int>(bas)));  // one number in each 64-bit lane
  const __m128i dix_mille =
      _mm_srli_epi64(_mm_mul_epu32(v, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);
  const __m128i reste = _mm_sub_epi32(v, _mm_mul_epu32(dix_mille, _mm_set1_epi32(10000)));
  const __m128i quarts = _mm_or_si128(dix_mille, _mm_slli_epi64(reste, 32));  // abcd efgh ijkl mnop
  const __m128i cent = _mm_srli_epi16(_mm_mulhi_epu16(quarts, _mm_set1_epi16(5243)), 3);
  const __m128i paires =  // ab cd ef gh ... in 16-bit lanes
      _mm_or_si128(cent, _mm_slli_epi32(_mm_sub_epi16(quarts, _mm_mullo_epi16(cent, cent_fois)), 16));
  const __m128i dix = _mm_mulhi_epu16(paires, _mm_set1_epi16(6554));
  const __m128i chiffres =
      _mm_or_si128(dix, _mm_slli_epi16(_mm_sub_epi16(paires, _mm_mullo_epi16(dix, dix_fois)), 8));
  return _mm_add_epi8(chiffres, _mm_set1_epi8('0'));
}

// Sixteen bytes 0, then sixteen bytes 0xFF: the 16 bytes from 16 - t select the places
// from t on.
constexpr std::array<unsigned char, 32> rampe = [] {
  std::array<unsigned char, 32> r{};
  for (std::size_t i = 16; i < 32; ++i) r[i] = 0xFF;
  return r;
}();

// The d digits (9 or 17) of an integer below 10**d: the first one as a character, the
// d - 1 others as characters in one register (eight zeros after them for 9 digits).
template <int d>
struct chiffres_en_mots {
  static_assert(d == 9 || d == 17, "the digits of a real or of a double");
  char premier;
  __m128i mots;
  explicit chiffres_en_mots(std::uint64_t n) {
    if constexpr (d == 17) {
      // n / 10**8 and n % 10**8 first, then the first digit from the quotient, so that the
      // two halves do not wait on each other.
      const std::uint64_t tete = n / 100000000;
      const auto premier_chiffre = static_cast<std::uint32_t>(tete) / 100000000;
      premier = static_cast<char>('0' + premier_chiffre);
      mots = seize_chiffres(static_cast<std::uint32_t>(tete) - premier_chiffre * 100000000,
                            static_cast<std::uint32_t>(n - tete * 100000000));
    } else {
      const auto premier_chiffre = static_cast<std::uint32_t>(n) / 100000000;
      premier = static_cast<char>('0' + premier_chiffre);
      mots = seize_chiffres(static_cast<std::uint32_t>(n) - premier_chiffre * 100000000, 0);
    }
  }
  // Writes the d - 1 digits at `p`: 16 characters.
  void ecrire_mots(char* p) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), mots); }
  // Writes at `p` the d - 1 digits with a point after the first `t` (0 to d - 1) of them:
  // the digits stored one place right, then those before the point in place over them,
  // blended in the register, then the point. 17 characters.
  void ecrire_mots_point(char* p, int t) const {
    const __m128i masque = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rampe.data() + 16 - t));
    const __m128i decale = _mm_slli_si128(mots, 1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 1), mots);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_or_si128(_mm_andnot_si128(masque, mots), _mm_and_si128(masque, decale)));
    p[t] = '.';
  }
};
#else
// The d digits (9 or 17) of an integer below 10**d: the first one as a character, the
// d - 1 others as words of eight characters in memory order.
template <int d>
struct chiffres_en_mots {
  static_assert(d == 9 || d == 17, "the digits of a real or of a double");
  static constexpr int n_mots = (d - 1) / 8;
  char premier;
  std::uint64_t mots[n_mots];
  explicit chiffres_en_mots(std::uint64_t n) {
    if constexpr (n_mots == 2) {
      // n / 10**8 and n % 10**8 first, then the first digit from the quotient, so that the
      // two words do not wait on each other.
      const std::uint64_t tete = n / 100000000;
      const auto premier_chiffre = static_cast<std::uint32_t>(tete) / 100000000;
      premier = static_cast<char>('0' + premier_chiffre);
      mots[0] = huit_chiffres(static_cast<std::uint32_t>(tete) - premier_chiffre * 100000000);
      mots[1] = huit_chiffres(static_cast<std::uint32_t>(n - tete * 100000000));
    } else {
      const std::uint64_t tete = n / 100000000;
      premier = static_cast<char>('0' + tete);
      mots[0] = huit_chiffres(static_cast<std::uint32_t>(n - tete * 100000000));
    }
  }
  // Writes the d - 1 digits at `p` (8 (d - 1) / 8 characters), one word at a time from
  // the registers: a copy of the whole array would read back the words just stored.
  void ecrire_mots(char* p) const {
    for (int j = 0; j < n_mots; ++j) poser_mot(p + 8 * j, mots[j]);
  }
  // Writes at `p` the d - 1 digits with a point after the first `t` (0 to d - 1) of them:
  // each word is blended, byte by byte, from the digits in place (before the point) and
  // the digits moved one place right (after it), then the point set. d characters, and up
  // to 7 more past them.
  void ecrire_mots_point(char* p, int t) const {
    std::uint64_t avant = 0;  // the last digit of the previous word, moved into this one
    for (int j = 0; j <= n_mots; ++j) {
      const std::uint64_t mot = j < n_mots ? mots[j] : 0;
      const std::uint64_t decale = (mot << 8) | avant;
      avant = mot >> 56;
      const int gardes = std::clamp(t - 8 * j, 0, 8);  // bytes of this word before the point
      const std::uint64_t masque =
          gardes == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * gardes)) - 1;
      poser_mot(p + 8 * j, (mot & masque) | (decale & ~masque));
    }
    p[t] = '.';
  }
};

#endif

// The exponent k (0.ddd times 10**k) of a d-digit field's digits runs from d - 55 to d + 1
// in both digit paths (p = d - 1 - floor(log10 a) from 0 to 55, and one more for a carry
// to the next power of ten): the exponent form needs two digits.
template <int d>
constexpr int k_min_libre = d - 55;
constexpr std::size_t nombre_k_libres = 57;

// For each k of a field G w.d Ee: where the point goes among the d - 1 digits after the
// first (after k - 1 of them in the fixed form, before them all in the exponent form;
// unused for k = 0, which has a layout of its own), and the word stored from w - e - 2 on,
// the end of the fixed form: its trailing blanks, or the exponent's letter, sign and digits.
template <int d, int e>
struct formes_libres {
  std::array<unsigned char, nombre_k_libres> point{};
  std::array<std::uint64_t, nombre_k_libres> fin{};
  constexpr formes_libres() {
    for (std::size_t i = 0; i < nombre_k_libres; ++i) {
      const int k = k_min_libre<d> + static_cast<int>(i);
      if (k >= 0 && k <= d) {
        point[i] = static_cast<unsigned char>(k >= 1 ? k - 1 : 0);
        fin[i] = huit_blancs;
        continue;
      }
      const int x = k - 1;
      unsigned ax = static_cast<unsigned>(x < 0 ? -x : x);
      std::array<char, 8> texte{'E', x < 0 ? '-' : '+', ' ', ' ', ' ', ' ', ' ', ' '};
      for (int j = e + 1; j >= 2; --j, ax /= 10)
        texte[static_cast<std::size_t>(j)] = static_cast<char>('0' + ax % 10);
      for (std::size_t j = 0; j < 8; ++j)
        fin[i] |= static_cast<std::uint64_t>(static_cast<unsigned char>(texte[j])) << (8 * j);
    }
  }
};

template <int d, int e>
constexpr formes_libres<d, e> formes_libres_table{};

// Lays out at `p` the free-format field G w.d Ee with 1P (see `ajouter_edition_libre`) of
// the value whose d rounded digits are `n` and whose exponent is k (0.ddd times 10**k,
// k from d - 55 to d + 1); returns the end of the field. The exponent form is the fixed
// form with the point after the first digit and an exponent in place of the trailing
// blanks, so that only 0.ddd has a layout of its own. Words are stored at their places,
// overlapping, and past the field (the room of `place_edition_libre`): copies of a
// variable length would cost a library call, and reading back characters just stored, a
// stall. The fixed form of a value below 1 always has room for its zero in these fields.
template <int w, int d, int e>
char* poser_libre(char* p, bool negatif, std::uint64_t n, int k) {
  constexpr int wf = w - (e + 2);  // the fixed form, then e + 2 blanks
  static_assert(e == 2 || e == 3, "an exponent of two or three digits");
  static_assert(d + 3 <= wf && wf - (d + 2) >= 1, "room for 0.ddd and its sign");
  static_assert(wf + 8 <= static_cast<int>(place_edition_libre) &&
                    wf + 17 <= static_cast<int>(place_edition_libre),
                "room for the words past the field");
  const chiffres_en_mots<d> c(n);
  const std::size_t i = static_cast<std::size_t>(k - k_min_libre<d>);
  poser_mot(p, huit_blancs);
  char* q = nullptr;  // where the text without its sign begins
  if (k == 0) {
    q = p + wf - (d + 2);
    q[0] = '0';
    q[1] = '.';
    q[2] = c.premier;
    c.ecrire_mots(q + 3);
  } else {
    q = p + wf - (d + 1);
    q[0] = c.premier;
    c.ecrire_mots_point(q + 1, formes_libres_table<d, e>.point[i]);
  }
  poser_mot(p + wf, formes_libres_table<d, e>.fin[i]);
  q[-1] = negatif ? '-' : ' ';
  return p + w;
}

// The free-format field of the values that the tables do not take, written at `p`: by the
// exact integer path when it takes the value, else by the general G edit (values beyond
// its range, subnormals, NaN and infinities). Out of the way of the usual path, which
// needs no stack frame then.
template <int w, int d, int e>
[[gnu::noinline, gnu::cold]] char* ecrire_libre_hors_tables(char* p, double valeur) {
  std::uint64_t n = 0;
  int k = 0;
  if (chiffres_exacts(std::fabs(valeur), d, n, k))
    return poser_libre<w, d, e>(p, std::signbit(valeur), n, k);
  std::string champ;
  ajouter_edition_g(champ, valeur, w, d, e, 1);
  std::memcpy(p, champ.data(), champ.size());  // always w characters
  return p + champ.size();
}

// The free-format field written at `p` whatever the value.
template <int w, int d, int e>
char* ecrire_libre(char* p, double valeur) {
  constexpr int wf = w - (e + 2);
  const auto bits = std::bit_cast<std::uint64_t>(valeur);
  if ((bits << 1) == 0) {
    // Zero, often met: 0. and d - 1 zeros, made once; a negative zero has its sign before.
    static constexpr auto zero = [] {
      std::array<char, w> z{};
      for (int i = 0; i < w; ++i) z[static_cast<std::size_t>(i)] = ' ';
      z[wf - d - 1] = '0';
      z[wf - d] = '.';
      for (int i = wf - d + 1; i < wf; ++i) z[static_cast<std::size_t>(i)] = '0';
      return z;
    }();
    std::memcpy(p, zero.data(), w);
    if (bits != 0) p[wf - d - 2] = '-';
    return p + w;
  }
  std::uint64_t n = 0;
  int k = 0;
  if (!chiffres_libres<d>(bits & ~(std::uint64_t{1} << 63), n, k))
    return ecrire_libre_hors_tables<w, d, e>(p, valeur);
  return poser_libre<w, d, e>(p, (bits >> 63) != 0, n, k);
}

}  // namespace

void ajouter_edition_libre(std::string& ligne, double valeur) {
  char champ[place_edition_libre];
  ligne.append(champ, static_cast<std::size_t>(ecrire_edition_libre(champ, valeur) - champ));
}

void ajouter_edition_libre(std::string& ligne, float valeur) {
  char champ[place_edition_libre];
  ligne.append(champ, static_cast<std::size_t>(ecrire_edition_libre(champ, valeur) - champ));
}

char* ecrire_edition_libre(char* p, double valeur) { return ecrire_libre<25, 17, 3>(p, valeur); }

char* ecrire_edition_libre(char* p, float valeur) {
  return ecrire_libre<16, 9, 2>(p, static_cast<double>(valeur));
}
