// The Fortran-style edits I, F, E, D and G, and the exact digits they are made of; the
// free-format fields are laid out in edition_libre.cpp.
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

#include "base/edition_interne.h"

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

void remplacer_debordement_par_e(std::string& ligne, std::size_t debut, double valeur) {
  if (ligne.find('*', debut) == std::string::npos) return;
  const int w = std::max(static_cast<int>(ligne.size() - debut), 8);
  ligne.resize(debut);
  ajouter_edition_e(ligne, valeur, w, std::min(w - 7, 17));
}

void rendre_lettre_exposant(std::string& ligne, std::size_t debut, char lettre) {
  if (ligne.size() < debut + 5) return;
  const std::size_t signe = ligne.size() - 4;
  const auto chiffre = [&ligne](std::size_t i) { return ligne[i] >= '0' && ligne[i] <= '9'; };
  if ((ligne[signe] != '+' && ligne[signe] != '-') || !chiffre(signe - 1) || !chiffre(signe + 1) ||
      !chiffre(signe + 2) || !chiffre(signe + 3))
    return;
  ligne.insert(signe, 1, lettre);
  if (ligne[debut] == ' ') ligne.erase(debut, 1);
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

namespace {

// The digits of 0 to 99, two by two.
constexpr auto paires_chiffres = [] {
  std::array<char, 200> paires{};
  for (std::size_t v = 0; v < 100; ++v) {
    paires[2 * v] = static_cast<char>('0' + v / 10);
    paires[2 * v + 1] = static_cast<char>('0' + v % 10);
  }
  return paires;
}();

// I11 of 0 to 9999 at `p`, the free-format integers that the trace writes most (the zone
// numbers and types of every integration's lines, the iteration counts): blanks, then the
// digits taken two by two.
void ecrire_i11_petit(char* p, unsigned v) {
  std::memcpy(p, "           ", 11);
  const unsigned haut = v / 100, bas = v % 100;
  if (haut == 0) {
    if (bas < 10)
      p[10] = static_cast<char>('0' + bas);
    else
      std::memcpy(p + 9, &paires_chiffres[2 * bas], 2);
    return;
  }
  std::memcpy(p + 9, &paires_chiffres[2 * bas], 2);
  if (haut < 10)
    p[8] = static_cast<char>('0' + haut);
  else
    std::memcpy(p + 7, &paires_chiffres[2 * haut], 2);
}

// Iw of the integers that the short path does not take, out of the way of the usual ones.
[[gnu::noinline, gnu::cold]] char* ecrire_edition_i_long(char* p, long long valeur, int w) {
  std::string champ;
  ajouter_edition_i(champ, valeur, w);
  std::memcpy(p, champ.data(), champ.size());  // always w characters
  return p + champ.size();
}

}  // namespace

char* ecrire_edition_i(char* p, long long valeur, int w) {
  if (w == 11) {
    if (const auto v = static_cast<unsigned long long>(valeur); v < 10000) {
      ecrire_i11_petit(p, static_cast<unsigned>(v));
      return p + 11;
    }
    // I11, the free-format integer, with its width known to the compiler.
    if (ecrire_i_court(p, valeur, 11)) return p + 11;
  } else if (ecrire_i_court(p, valeur, w)) {
    return p + w;
  }
  return ecrire_edition_i_long(p, valeur, w);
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
