#include "base/edition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Room for the text of one number. Every field that the program writes fits on the
// stack; an edit that asks for hundreds of digits (a drawing's axis format may) takes
// the heap instead.
class tampon_nombre {
 public:
  explicit tampon_nombre(std::size_t taille) {
    if (taille > pile_.size()) {
      tas_.resize(taille);
      debut_ = tas_.data();
      fin_ = debut_ + taille;
    }
  }
  tampon_nombre(const tampon_nombre&) = delete;
  tampon_nombre& operator=(const tampon_nombre&) = delete;
  char* debut() { return debut_; }
  char* fin() { return fin_; }

 private:
  std::array<char, 384> pile_;
  std::string tas_;
  char* debut_ = pile_.data();
  char* fin_ = pile_.data() + pile_.size();
};

void ajouter_asterisques(std::string& ligne, int w) {
  if (w > 0) ligne.append(static_cast<std::size_t>(w), '*');
}

void justifier(std::string& ligne, std::string_view texte, int w) {
  if (static_cast<int>(texte.size()) > w) return ajouter_asterisques(ligne, w);
  ligne.append(static_cast<std::size_t>(w) - texte.size(), ' ');
  ligne.append(texte);
}

// Infinity and NaN are written as their names, right-justified, as Fortran does.
bool ajouter_non_finie(std::string& ligne, double valeur, int w) {
  if (std::isnan(valeur)) {
    if (w < 3)
      ajouter_asterisques(ligne, w);
    else
      justifier(ligne, "NaN", w);
    return true;
  }
  if (std::isinf(valeur)) {
    const bool negatif = valeur < 0;
    const std::string_view nom = w >= 8 + negatif ? "-Infinity" : w >= 3 + negatif ? "-Inf" : "";
    if (nom.empty())
      ajouter_asterisques(ligne, w);
    else
      justifier(ligne, negatif ? nom : nom.substr(1), w);
    return true;
  }
  return false;
}

// Writes `n` in exactly `largeur` digits, zeros first; `n` must have no more digits.
char* ecrire_chiffres(char* p, std::uint64_t n, int largeur) {
  for (int i = largeur - 1; i >= 0; --i, n /= 10) p[i] = static_cast<char>('0' + n % 10);
  return p + largeur;
}

int nombre_chiffres(unsigned n) {
  int c = 1;
  for (; n >= 10; n /= 10) ++c;
  return c;
}

// Writes at `mantisse` the `chiffres` (at least 1) significant digits of `a` (finite,
// positive) rounded to nearest, and returns the decimal exponent x such that the value
// is 0.d1d2... times 10**x. The exact integer path when it applies, else one conversion:
// to_chars rounds correctly, as printf does, without the locale's cost; the buffer up to
// `fin` holds chiffres + 7 characters.
bool chiffres_entiers(double a, int chiffres, std::uint64_t& n_chiffres, int& k);
bool decimales_entieres(double a, int d, std::uint64_t& n);
char* ecrire_chiffres_vite(char* p, std::uint64_t n, int largeur);

int chiffres_significatifs(double a, int chiffres, char* mantisse, char* fin) {
  if (chiffres <= 17) {  // the exact integer path first (see chiffres_entiers)
    std::uint64_t n = 0;
    int k = 0;
    if (chiffres_entiers(a, chiffres, n, k)) {
      ecrire_chiffres_vite(mantisse, n, chiffres);
      return k;
    }
  }
  char* const fin_texte =
      std::to_chars(mantisse, fin, a, std::chars_format::scientific, chiffres - 1).ptr;
  // The text is "d.ddde+xx", or "de+xx" for one digit: read the exponent, drop the point.
  const char* e = mantisse + (chiffres > 1 ? chiffres + 1 : 1);
  int x = 0;
  for (const char* p = e + 2; p < fin_texte; ++p) x = 10 * x + (*p - '0');
  if (e[1] == '-') x = -x;
  if (chiffres > 1) std::memmove(mantisse + 1, mantisse + 2, static_cast<std::size_t>(chiffres - 1));
  return x + 1;
}

// Lays the fixed form `debut`..`fin` (digits and point, no sign; debut[-1] is free for
// the sign) into `w` characters. The optional zero before the point gives way first when
// the field is too narrow.
void poser_fixe(std::string& ligne, bool negatif, char* debut, char* fin, int w) {
  if (fin - debut + negatif > w && fin - debut >= 2 && debut[0] == '0' && debut[1] == '.') ++debut;
  if (negatif) *--debut = '-';
  justifier(ligne, std::string_view(debut, static_cast<std::size_t>(fin - debut)), w);
}

// Lays the exponent form of the significant digits `mantisse` and the exponent `exposant`
// (the value is 0.m1m2... times 10**exposant, the scale factor already applied) into `w`
// characters, with `avant` digits before the point, or "0." when `avant` is 0.
void poser_exposant(std::string& ligne, bool negatif, std::string_view mantisse, int exposant, int w,
                    int e, int avant) {
  const std::size_t n_avant = static_cast<std::size_t>(avant);
  if (n_avant > mantisse.size()) return ajouter_asterisques(ligne, w);
  tampon_nombre t(mantisse.size() + static_cast<std::size_t>(e > 3 ? e : 3) + 8);
  char* const debut = t.debut();
  char* p = debut;
  if (negatif) *p++ = '-';
  char* const zero = p;
  if (avant == 0) *p++ = '0';
  p = std::copy_n(mantisse.data(), n_avant, p);
  *p++ = '.';
  p = std::copy(mantisse.begin() + static_cast<std::ptrdiff_t>(n_avant), mantisse.end(), p);
  const unsigned ax = static_cast<unsigned>(std::abs(exposant));
  const char signe = exposant < 0 ? '-' : '+';
  if (e == 0) {
    if (ax > 999) return ajouter_asterisques(ligne, w);
    if (ax <= 99) *p++ = 'E';
    *p++ = signe;
    p = ecrire_chiffres(p, ax, ax <= 99 ? 2 : 3);
  } else {
    if (nombre_chiffres(ax) > e) return ajouter_asterisques(ligne, w);
    *p++ = 'E';
    *p++ = signe;
    p = ecrire_chiffres(p, ax, e);
  }
  if (p - debut > w && avant == 0) {  // the optional zero before the point gives way first
    std::memmove(zero, zero + 1, static_cast<std::size_t>(p - zero - 1));
    --p;
  }
  justifier(ligne, std::string_view(debut, static_cast<std::size_t>(p - debut)), w);
}

// Ends the fixed form of G, whose F field of w - n characters was appended from
// `depart`: n blanks follow it, or the whole field becomes asterisks when it overflowed.
void finir_g_fixe(std::string& ligne, std::size_t depart, int w, int n) {
  if (ligne.size() > depart && ligne[depart] == '*') {
    ligne.resize(depart);
    ajouter_asterisques(ligne, w);
  } else {
    ligne.append(static_cast<std::size_t>(n), ' ');
  }
}

// The digits i (from `de` to `a`, at most 30) of a to_chars scientific text "d.ddd..."
// of at least 64 characters: the first digit, then those after the point. A fixed 32
// characters are copied, which the compiler does in two moves, and the end is returned;
// `p` must have room for them.
char* copier_chiffres(char* p, const char* t, int de, int a) {
  if (de >= a) return p;
  if (de == 0) {
    *p++ = t[0];
    de = 1;
  }
  std::memcpy(p, t + de + 1, 32);
  return p + (a - de);
}

static_assert(std::endian::native == std::endian::little, "digits laid in the bytes of a word");

// The 8 digits of `v` (below 10**8), zeros first, as 8 characters in memory order: the
// halves, quarters and digits are split in the lanes of one 64-bit word (a division by
// 100, then by 10, done as a multiplication in every lane at once).
inline std::uint64_t huit_chiffres(std::uint32_t v) {
  const std::uint64_t haut = v / 10000;
  std::uint64_t x = haut | (static_cast<std::uint64_t>(v - haut * 10000) << 32);  // abcd, efgh
  std::uint64_t centaines = ((x * 10486) >> 20) & 0x0000007F0000007Fu;            // ab, ef
  x = ((x - centaines * 100) << 16) + centaines;                                  // ab, cd, ef, gh
  const std::uint64_t dizaines = ((x * 103) >> 10) & 0x000F000F000F000Fu;
  x = ((x - dizaines * 10) << 8) + dizaines;  // one digit a byte
  return x + 0x3030303030303030u;
}

// Writes the 24 digits of `n`, zeros first, at `p`, in three groups of eight; the first
// group, below 10 for the 17 digits of a double's edit, is made at once when it can be.
inline void vingt_quatre_chiffres(char* p, std::uint64_t n) {
  const std::uint64_t haut = n / 100000000;
  const std::uint64_t tres_haut = haut / 100000000;
  std::uint64_t groupes[3] = {0, huit_chiffres(static_cast<std::uint32_t>(haut - tres_haut * 100000000)),
                              huit_chiffres(static_cast<std::uint32_t>(n - haut * 100000000))};
  if (tres_haut < 10)
    groupes[0] = 0x3030303030303030u + (tres_haut << 56);  // "0000000" and the digit
  else
    groupes[0] = huit_chiffres(static_cast<std::uint32_t>(tres_haut));
  std::memcpy(p, groupes, sizeof groupes);
}

// Writes `n` in exactly `largeur` digits (at most 24), zeros first.
char* ecrire_chiffres_vite(char* p, std::uint64_t n, int largeur) {
  char tampon[24];
  vingt_quatre_chiffres(tampon, n);
  std::memcpy(p, tampon + 24 - largeur, static_cast<std::size_t>(largeur));
  return p + largeur;
}

using u128 = unsigned __int128;

// 5**p for p up to 55, the largest that 128 bits hold.
constexpr auto puissances_5 = [] {
  std::array<u128, 56> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// x 2**-s for x = m 5**p (below 2**181), s >= 1, taken from its three 64-bit words: the
// integer part `n` (false when it does not hold in 63 bits), its first bit shifted out
// (`demi`) and whether any other is set (`reste`).
bool decaler_192(std::uint64_t m, u128 cinq_p, int s, std::uint64_t& n, bool& demi, bool& reste) {
  const u128 bas = static_cast<u128>(m) * static_cast<std::uint64_t>(cinq_p);
  const u128 haut = static_cast<u128>(m) * static_cast<std::uint64_t>(cinq_p >> 64);
  const u128 milieu = (bas >> 64) + static_cast<std::uint64_t>(haut);
  const std::uint64_t w[6] = {
      static_cast<std::uint64_t>(bas),
      static_cast<std::uint64_t>(milieu),
      static_cast<std::uint64_t>(haut >> 64) + static_cast<std::uint64_t>(milieu >> 64),
      0,
      0,
      0};
  // The 64 bits from bit t = s - 1 on: the half bit, then n.
  const int t = s - 1;
  const int q = t / 64, r = t % 64;
  if (q > 2) {  // nothing left: n is 0
    n = 0;
    demi = false;
    reste = true;
    return true;
  }
  const std::uint64_t fenetre = r == 0 ? w[q] : (w[q] >> r) | (w[q + 1] << (64 - r));
  const std::uint64_t au_dessus = (r == 0 ? w[q + 1] : w[q + 1] >> r) | w[q + 2] | w[q + 3];
  if (au_dessus != 0) return false;
  n = fenetre >> 1;
  demi = (fenetre & 1) != 0;
  reste = r != 0 && (w[q] & ((std::uint64_t{1} << r) - 1)) != 0;
  for (int i = 0; i < q; ++i) reste = reste || w[i] != 0;
  return true;
}

// 10**i for i from 0 to 18.
constexpr auto puissances_10 = [] {
  std::array<std::uint64_t, 19> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// 10**-32 to 10**32, as doubles near enough to correct a first guess of a decimal exponent.
constexpr int puissances_10_double_min = 32;
constexpr auto puissances_10_double = [] {
  std::array<double, 2 * puissances_10_double_min + 1> p{};
  p[puissances_10_double_min] = 1.0;
  for (int i = 1; i <= puissances_10_double_min; ++i) {
    p[static_cast<std::size_t>(puissances_10_double_min + i)] =
        p[static_cast<std::size_t>(puissances_10_double_min + i - 1)] * 10.0;
    p[static_cast<std::size_t>(puissances_10_double_min - i)] =
        p[static_cast<std::size_t>(puissances_10_double_min - i + 1)] / 10.0;
  }
  return p;
}();

// The `chiffres` (1 to 17) significant digits of `a` (finite, positive) rounded to nearest,
// ties to even, as the integer `n` of `chiffres` digits, and the exponent k such that the
// rounded value is 0.ddd times 10**k. Exact integer arithmetic: a = m 2**e, and the digits
// are m 10**p 2**e = m 5**p 2**(e + p) rounded to an integer, which 128 bits hold when
// 0 <= p <= 27 (about 1e-11 <= a < 10**chiffres) and three words down to p = 55 (about
// 1e-39); false outside, and for subnormals, where the caller converts with to_chars.
// The trace's numbers lie inside, at a fraction of the cost.
bool chiffres_entiers(double a, int chiffres, std::uint64_t& n_chiffres, int& k) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exposant = static_cast<int>(bits >> 52) & 0x7FF;
  if (exposant == 0) return false;  // a subnormal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = exposant - 1075;  // a = m 2**e, m of 53 bits
  // floor(log10 a) is floor((e2 - 1) log10 2) or one more, e2 = e + 53: the next power
  // of ten tells which (near enough for a first guess, which the loop corrects).
  int kp = ((e + 52) * 78913) >> 18;
  if (kp >= -puissances_10_double_min && kp < puissances_10_double_min &&
      a >= puissances_10_double[static_cast<std::size_t>(kp + 1 + puissances_10_double_min)])
    ++kp;
  const std::uint64_t haut = puissances_10[static_cast<std::size_t>(chiffres)];
  const std::uint64_t bas = puissances_10[static_cast<std::size_t>(chiffres - 1)];
  for (int essai = 0; essai < 3; ++essai) {
    const int p = chiffres - 1 - kp;
    const int decalage = e + p;
    // n = m 5**p 2**decalage, and the bits shifted out: the first one (a half) and whether
    // any other is set.
    u128 n = 0;
    bool demi = false, reste = false;
    if (p > 27 && p <= 55 && decalage < 0) {
      // Below about 1e-11: the product takes three words.
      std::uint64_t n64 = 0;
      if (!decaler_192(m, puissances_5[static_cast<std::size_t>(p)], -decalage, n64, demi, reste)) {
        ++kp;  // far too large: the estimate was too small
        continue;
      }
      n = n64;
    } else if (p < 0 || p > 27 || decalage < -127 || decalage > 10) {
      return false;
    } else if (const u128 x = static_cast<u128>(m) *
                              static_cast<std::uint64_t>(
                                  puissances_5[static_cast<std::size_t>(p)]);  // 5**27 < 2**64
               decalage >= 0) {
      n = x << decalage;
    } else {
      const int s = -decalage;
      const u128 avec_demi = x >> (s - 1);
      n = avec_demi >> 1;
      demi = (avec_demi & 1) != 0;
      reste = (x & ((static_cast<u128>(1) << (s - 1)) - 1)) != 0;
    }
    if (n >= haut) {  // the estimate of the exponent was one too small
      ++kp;
      continue;
    }
    if (n < bas) {  // one too large
      --kp;
      continue;
    }
    auto chiffres_n = static_cast<std::uint64_t>(n);
    // To nearest, ties to even, without a branch: the half bit is set for about half the values.
    chiffres_n += static_cast<std::uint64_t>(demi & (reste | ((chiffres_n & 1) != 0)));
    k = kp + 1;
    if (chiffres_n == haut) {  // rounding carried to the next power of ten
      chiffres_n = bas;
      ++k;
    }
    n_chiffres = chiffres_n;
    return true;
  }
  return false;
}

// `a` (finite, positive or zero) times 10**d rounded to the nearest integer, ties to even,
// as `n`, by the exact arithmetic of chiffres_entiers: false when it would reach 10**18
// or the value is a subnormal, where the caller converts with to_chars.
bool decimales_entieres(double a, int d, std::uint64_t& n) {
  if (a == 0.0) {
    n = 0;
    return true;
  }
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exposant = static_cast<int>(bits >> 52) & 0x7FF;
  if (exposant == 0 || d > 27) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int decalage = exposant - 1075 + d;  // a 10**d = m 5**d 2**decalage
  if (decalage > 10 || decalage < -127) return false;
  const u128 x = static_cast<u128>(m) * puissances_5[static_cast<std::size_t>(d)];
  u128 entier = 0;
  if (decalage >= 0) {
    entier = x << decalage;
  } else {
    const int s = -decalage;
    const u128 avec_demi = x >> (s - 1);
    entier = avec_demi >> 1;
    const bool demi = (avec_demi & 1) != 0;
    const bool reste = (x & ((static_cast<u128>(1) << (s - 1)) - 1)) != 0;
    if (demi && (reste || (entier & 1) != 0)) ++entier;
  }
  if (entier >= puissance_dix(18)) return false;
  n = static_cast<std::uint64_t>(entier);
  return true;
}

// The same digits written as "d.ddd" at `t` (the layout of to_chars' scientific text).
bool chiffres_entiers(double a, int chiffres, char* t, int& k) {
  std::uint64_t n = 0;
  if (!chiffres_entiers(a, chiffres, n, k)) return false;
  ecrire_chiffres_vite(t + 1, n, chiffres);
  t[0] = t[1];
  t[1] = '.';
  return true;
}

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

constexpr std::uint64_t huit_blancs = 0x2020202020202020u;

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
  if (chiffres_entiers(std::fabs(valeur), d, n, k))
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

// Iw of an integer of at most eight digits in a field of 9 to 64 characters, the usual
// case, written at `p`: the digits made at once, their leading zeros made blanks in the
// same word, which is stored at the end of the field. False for any other integer or width.
inline bool ecrire_i_court(char* p, long long valeur, int w) {
  if (w < 9 || w > 64 || valeur <= -10000000 || valeur >= 100000000) return false;
  const auto a = static_cast<std::uint32_t>(valeur < 0 ? -valeur : valeur);
  const int n = a >= 10000000  ? 8
                : a >= 1000000 ? 7
                : a >= 100000  ? 6
                : a >= 10000   ? 5
                : a >= 1000    ? 4
                : a >= 100     ? 3
                : a >= 10      ? 2
                               : 1;
  const std::uint64_t zeros = n == 8 ? 0 : ~std::uint64_t{0} >> (8 * n);  // the first 8 - n bytes
  const std::uint64_t chiffres = (huit_chiffres(a) & ~zeros) | (huit_blancs & zeros);
  std::memset(p, ' ', static_cast<std::size_t>(w - 8));
  std::memcpy(p + w - 8, &chiffres, 8);
  if (valeur < 0) p[w - n - 1] = '-';
  return true;
}

// The edit G of the trace's and notes' fields (a finite value, 1 <= d <= 30 (2 for zero),
// w - n from 1 and w up to 64, scale factor 0 or 1), built in one buffer and appended at
// once; the same characters as the general path below, which every other field takes.
// False when the field is not one of these.
bool ajouter_g_court(std::string& ligne, double valeur, int w, int d, int e, int echelle, int n) {
  if (d < 1 || d > 30 || w > 64 || w - n < 1 || echelle > 1 || e < 0 || e > 9) return false;
  char t[64];
  int k = 0;          // the exponent of the value rounded to d digits, 0.ddd times 10**k
  int decimales = d;  // the digits after "0." when k is 0
  if (valeur == 0.0) {
    // Zero has the fixed form with d - 1 decimals.
    if (d < 2) return false;
    std::memset(t, '0', sizeof t);
    decimales = d - 1;
  } else if (d > 17 || !chiffres_entiers(std::fabs(valeur), d, t, k)) {
    const char* const fin_t =
        std::to_chars(t, t + sizeof t, std::fabs(valeur), std::chars_format::scientific, d - 1).ptr;
    const char* const lettre = t + (d > 1 ? d + 1 : 1);
    int x = 0;
    for (const char* p = lettre + 2; p < fin_t; ++p) x = 10 * x + (*p - '0');
    if (lettre[1] == '-') x = -x;
    k = x + 1;
  }
  const int negatif = std::signbit(valeur) ? 1 : 0;
  char champ[128];
  std::memset(champ, ' ', 64);  // the leading and trailing blanks, in one fixed move
  char* p = champ;
  if (k >= 0 && k <= d) {
    // The fixed form (see the general path) in w - n characters, then n blanks.
    const int wf = w - n;
    int longueur = k == 0 ? decimales + 2 : d + 1;
    const bool zero = k == 0 && longueur + negatif <= wf;
    if (k == 0 && !zero) --longueur;
    longueur += negatif;
    if (longueur > wf) {
      ligne.append(static_cast<std::size_t>(w), '*');
      return true;
    }
    p += wf - longueur;
    if (negatif) *p++ = '-';
    if (k == 0) {
      if (zero) *p++ = '0';
      *p++ = '.';
      p = copier_chiffres(p, t, 0, decimales);
    } else {
      p = copier_chiffres(p, t, 0, k);
      *p++ = '.';
      p = copier_chiffres(p, t, k, d);
    }
    p = std::fill_n(p, n, ' ');  // past the copies, which may have overwritten the blanks
  } else {
    // The exponent form: 0.ddd (or d.ddd with 1P) and the exponent of the scaled value.
    const int avant = echelle > 0 ? 1 : 0;
    const int xe = k - echelle;
    const unsigned ax = static_cast<unsigned>(std::abs(xe));
    int largeur_exp = 0;
    if (e == 0) {
      if (ax > 999) return ajouter_asterisques(ligne, w), true;
      largeur_exp = ax <= 99 ? 2 : 3;
    } else {
      if (nombre_chiffres(ax) > e) return ajouter_asterisques(ligne, w), true;
      largeur_exp = e;
    }
    const bool lettre_e = e != 0 || ax <= 99;
    int longueur = negatif + (avant == 0 ? 1 : 0) + d + 1 + (lettre_e ? 1 : 0) + 1 + largeur_exp;
    const bool zero = avant == 0 && longueur <= w;
    if (avant == 0 && !zero) --longueur;
    if (longueur > w) return ajouter_asterisques(ligne, w), true;
    p += w - longueur;
    if (negatif) *p++ = '-';
    if (zero) *p++ = '0';
    if (avant == 0) {
      *p++ = '.';
      p = copier_chiffres(p, t, 0, d);
    } else {
      p = copier_chiffres(p, t, 0, 1);
      *p++ = '.';
      p = copier_chiffres(p, t, 1, d);
    }
    if (lettre_e) *p++ = 'E';
    *p++ = xe < 0 ? '-' : '+';
    p = ecrire_chiffres(p, ax, largeur_exp);
  }
  ligne.append(champ, static_cast<std::size_t>(p - champ));
  return true;
}
}  // namespace

std::string asterisques(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

void ajouter_edition_i(std::string& ligne, long long valeur, int w, int m) {
  if (char champ[64]; m < 0 && ecrire_i_court(champ, valeur, w)) {
    ligne.append(champ, static_cast<std::size_t>(w));
    return;
  }
  if (m == 0 && valeur == 0) {  // Iw.0
    if (w > 0) ligne.append(static_cast<std::size_t>(w), ' ');
    return;
  }
  char chiffres[24];
  const unsigned long long a =
      valeur < 0 ? -static_cast<unsigned long long>(valeur) : static_cast<unsigned long long>(valeur);
  const int n = static_cast<int>(std::to_chars(chiffres, chiffres + sizeof chiffres, a).ptr - chiffres);
  const int zeros = m > n ? m - n : 0;
  const int longueur = (valeur < 0 ? 1 : 0) + zeros + n;
  if (longueur > w) return ajouter_asterisques(ligne, w);
  if (w <= 64) {  // the usual field, appended at once
    char champ[64];
    char* p = std::fill_n(champ, w - longueur, ' ');
    if (valeur < 0) *p++ = '-';
    p = std::fill_n(p, zeros, '0');
    p = std::copy_n(chiffres, n, p);
    ligne.append(champ, static_cast<std::size_t>(p - champ));
    return;
  }
  ligne.append(static_cast<std::size_t>(w - longueur), ' ');
  if (valeur < 0) ligne += '-';
  ligne.append(static_cast<std::size_t>(zeros), '0');
  ligne.append(chiffres, static_cast<std::size_t>(n));
}

void ajouter_edition_f(std::string& ligne, double valeur, int w, int d) {
  if (ajouter_non_finie(ligne, valeur, w)) return;
  if (std::uint64_t n = 0; d >= 0 && d <= 17 && decimales_entieres(std::fabs(valeur), d, n)) {
    // The value rounded to d decimals as the integer n: its digits, at least d + 1, with
    // the point before the last d.
    char texte[48];
    char* const debut = texte + 1;  // room for the sign
    int c = d + 1;
    while (c < 18 && n >= puissance_dix(c)) ++c;
    ecrire_chiffres_vite(debut, n, c);
    char* const point = debut + (c - d);
    std::memmove(point + 1, point, static_cast<std::size_t>(d));
    *point = '.';
    return poser_fixe(ligne, std::signbit(valeur), debut, point + 1 + d, w);
  }
  // The largest double has 309 digits before the point.
  tampon_nombre t(static_cast<std::size_t>(320 + (d > 0 ? d : 0)));
  char* const debut = t.debut() + 1;  // room for the sign
  char* fin = std::to_chars(debut, t.fin() - 1, std::fabs(valeur), std::chars_format::fixed, d).ptr;
  if (d == 0) *fin++ = '.';  // F w.0 keeps its point
  poser_fixe(ligne, std::signbit(valeur), debut, fin, w);
}

void ajouter_edition_e(std::string& ligne, double valeur, int w, int d, int e, int echelle) {
  if (ajouter_non_finie(ligne, valeur, w)) return;
  // With kP (k > 0) there are k digits before the point and d - k + 1 after it.
  const int chiffres = echelle > 0 ? d + 1 : d;
  if (chiffres < 1) return ajouter_asterisques(ligne, w);
  tampon_nombre t(static_cast<std::size_t>(chiffres) + 8);
  int exposant = 0;
  if (valeur == 0.0)
    std::memset(t.debut(), '0', static_cast<std::size_t>(chiffres));
  else
    exposant = chiffres_significatifs(std::fabs(valeur), chiffres, t.debut(), t.fin()) - echelle;
  poser_exposant(ligne, std::signbit(valeur),
                 std::string_view(t.debut(), static_cast<std::size_t>(chiffres)), exposant, w, e,
                 echelle > 0 ? echelle : 0);
}

void ajouter_edition_d(std::string& ligne, double valeur, int w, int d, int echelle) {
  const std::size_t depart = ligne.size();
  ajouter_edition_e(ligne, valeur, w, d, 0, echelle);
  if (std::isfinite(valeur))
    if (std::size_t p = ligne.find('E', depart); p != std::string::npos) ligne[p] = 'D';
}

void ajouter_edition_g(std::string& ligne, double valeur, int w, int d, int e, int echelle) {
  if (ajouter_non_finie(ligne, valeur, w)) return;
  const int n = (e == 0 ? 2 : e) + 2;  // trailing blanks of the fixed form
  if (ajouter_g_court(ligne, valeur, w, d, e, echelle, n)) return;
  const std::size_t depart = ligne.size();
  if (valeur == 0.0) {
    ajouter_edition_f(ligne, valeur, w - n, d > 1 ? d - 1 : 0);
    return finir_g_fixe(ligne, depart, w, n);
  }
  // The form is chosen on the value rounded to d significant digits.
  if (d < 1) {
    // No digit to keep: the choice is made on seven, and only G w.0 of a value that
    // rounds into [0.1, 1) has a form, 0. or 1.
    char septs[16];
    if (d == 0 && chiffres_significatifs(std::fabs(valeur), 7, septs, septs + sizeof septs) == 0) {
      ajouter_edition_f(ligne, valeur, w - n, 0);
      return finir_g_fixe(ligne, depart, w, n);
    }
    return ajouter_asterisques(ligne, w);
  }
  tampon_nombre t(static_cast<std::size_t>(d) + 12);
  char* const m = t.debut() + 3;  // room for a sign and "0." before the digits
  const int k = chiffres_significatifs(std::fabs(valeur), d, m, t.fin());
  const bool negatif = std::signbit(valeur);
  if (k >= 0 && k <= d) {
    // The fixed form with d - k decimals has the same digits: rounding to d significant
    // digits and to d - k decimals happens at the same place, or both carry to the same
    // power of ten.
    char* debut = m - 2;
    if (k == 0) {
      debut[0] = '0';
      debut[1] = '.';
    } else {
      debut = m - 1;
      std::memmove(debut, m, static_cast<std::size_t>(k));
      debut[k] = '.';
    }
    poser_fixe(ligne, negatif, debut, m + d, w - n);
    return finir_g_fixe(ligne, depart, w, n);
  }
  // The exponent form keeps the d significant digits: d - 1 after the point with 1P.
  poser_exposant(ligne, negatif, std::string_view(m, static_cast<std::size_t>(d)), k - echelle, w, e,
                 echelle > 0 ? echelle : 0);
}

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

char* ecrire_edition_i(char* p, long long valeur, int w) {
  // I11, the free-format integer, with its width known to the compiler.
  if (w == 11 ? ecrire_i_court(p, valeur, 11) : ecrire_i_court(p, valeur, w)) return p + w;
  std::string champ;
  ajouter_edition_i(champ, valeur, w);
  std::memcpy(p, champ.data(), champ.size());  // always w characters
  return p + champ.size();
}

std::string edition_i(long long valeur, int w, int m) {
  std::string r;
  ajouter_edition_i(r, valeur, w, m);
  return r;
}

std::string edition_f(double valeur, int w, int d) {
  std::string r;
  ajouter_edition_f(r, valeur, w, d);
  return r;
}

std::string edition_e(double valeur, int w, int d, int e, int echelle) {
  std::string r;
  ajouter_edition_e(r, valeur, w, d, e, echelle);
  return r;
}

std::string edition_d(double valeur, int w, int d, int echelle) {
  std::string r;
  ajouter_edition_d(r, valeur, w, d, echelle);
  return r;
}

std::string edition_g(double valeur, int w, int d, int e, int echelle) {
  std::string r;
  ajouter_edition_g(r, valeur, w, d, e, echelle);
  return r;
}

bool chiffres_exacts(double a, int chiffres, std::uint64_t& n, int& k) {
  return std::isfinite(a) && chiffres >= 1 && chiffres <= 17 && chiffres_entiers(a, chiffres, n, k);
}

bool decimales_exactes(double a, int d, std::uint64_t& n) {
  return std::isfinite(a) && d >= 0 && decimales_entieres(a, d, n);
}

std::uint64_t puissance_dix(int i) { return puissances_10[static_cast<std::size_t>(i)]; }
