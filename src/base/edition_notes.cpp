#include "base/edition_notes.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t puissance(std::uint64_t base, int n) {
  std::uint64_t r = 1;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

constexpr int p_max = 27;  // 5**27 < 2**63, so that m 5**p fits in 116 bits

constexpr auto puissances_5 = [] {
  std::array<std::uint64_t, p_max + 1> t{};
  for (int i = 0; i <= p_max; ++i) t[static_cast<std::size_t>(i)] = puissance(5, i);
  return t;
}();

constexpr auto puissances_10 = [] {
  std::array<std::uint64_t, 19> t{};
  for (int i = 0; i <= 18; ++i) t[static_cast<std::size_t>(i)] = puissance(10, i);
  return t;
}();

// The `d` (1 to 17) significant digits of `a` (positive, normal) rounded to nearest, ties
// to even, as the integer `n`, and the exponent k such that the rounded value is
// 0.ddd times 10**k. Exact integer arithmetic on a = m 2**e: the digits are m 5**p 2**(e+p)
// with p = d - 1 - floor(log10 a), kept to 0 <= p <= 27 and e + p <= 0, where one 128-bit
// product and one shift give them. False outside, or for a subnormal.
bool chiffres_exacts(double a, int d, std::uint64_t& n, int& k) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const int exposant = static_cast<int>(bits >> 52) & 0x7FF;
  if (exposant == 0 || exposant == 0x7FF) return false;
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = exposant - 1075;  // a = m 2**e
  // floor(log10 a) is floor((e + 52) log10 2) or one more; the checks below correct it.
  int kp = ((e + 52) * 78913) >> 18;
  const std::uint64_t haut = puissances_10[static_cast<std::size_t>(d)];
  const std::uint64_t bas = puissances_10[static_cast<std::size_t>(d - 1)];
  for (int essai = 0; essai < 2; ++essai, ++kp) {
    const int p = d - 1 - kp;
    const int s = -(e + p);  // the digits are m 5**p 2**-s
    if (p < 0 || p > p_max || s < 0 || s > 127) return false;
    const u128 x = static_cast<u128>(m) * puissances_5[static_cast<std::size_t>(p)];
    u128 q = s == 0 ? x : x >> s;
    if (q >= haut) continue;  // the guess was one too small
    if (q < bas) return false;
    bool demi = false, reste = false;
    if (s > 0) {
      demi = ((x >> (s - 1)) & 1) != 0;
      reste = s > 1 && (x & ((static_cast<u128>(1) << (s - 1)) - 1)) != 0;
    }
    if (demi && (reste || (q & 1) != 0)) ++q;
    k = kp + 1;
    if (q == haut) {  // rounding carried to the next power of ten
      q = bas;
      ++k;
    }
    n = static_cast<std::uint64_t>(q);
    return true;
  }
  return false;
}

}  // namespace

namespace {

// Writes the `chiffres` digits of `n` (zeros first) at `p`; returns the end.
char* ecrire_chiffres(char* p, std::uint64_t n, int chiffres) {
  for (int i = chiffres - 1; i >= 0; --i, n /= 10) p[i] = static_cast<char>('0' + n % 10);
  return p + chiffres;
}

// "0." then the digits `n`, then the exponent k, "E+xx" (|k| <= 99).
char* ecrire_forme_exposant(char* p, std::uint64_t n, int d, int k) {
  *p++ = '0';
  *p++ = '.';
  p = ecrire_chiffres(p, n, d);
  const int ax = k < 0 ? -k : k;
  *p++ = 'E';
  *p++ = k < 0 ? '-' : '+';
  *p++ = static_cast<char>('0' + ax / 10);
  *p++ = static_cast<char>('0' + ax % 10);
  return p;
}

// The digits `n` of `c` digits (zeros first) with a point before the last `decimales`
// (0 to c - 1), written from the end: divisions by the constant 10 only.
char* ecrire_forme_fixe(char* p, std::uint64_t n, int c, int decimales) {
  char* const fin = p + c + 1;
  char* q = fin;
  for (int i = 0; i < c; ++i, n /= 10) {
    if (i == decimales) *--q = '.';
    *--q = static_cast<char>('0' + n % 10);
  }
  return fin;
}

// The digits `n` and exponent `k` of `valeur` in a field of `w` characters with `d`
// significant digits (from `d_min` to 17, w at least d + 7), as chiffres_exacts gives them,
// 0 and 0 for a zero; false when the value is left to the general edit.
bool chiffres_champ(double valeur, int w, int d, int d_min, std::uint64_t& n, int& k) {
  if (d < d_min || d > 17 || w < d + 7) return false;
  n = 0;
  k = 0;
  if (valeur != 0.0 && !chiffres_exacts(std::fabs(valeur), d, n, k)) return false;
  return k >= -99 && k <= 99;
}

}  // namespace

char* ecrire_e_sans_blancs(char* p, double valeur, int w, int d) {
  std::uint64_t n = 0;
  int k = 0;
  if (!chiffres_champ(valeur, w, d, 1, n, k)) return nullptr;
  if (std::signbit(valeur)) *p++ = '-';
  return ecrire_forme_exposant(p, n, d, k);
}

char* ecrire_g_sans_blancs(char* p, double valeur, int w, int d) {
  std::uint64_t n = 0;
  int k = 0;
  if (!chiffres_champ(valeur, w, d, 2, n, k)) return nullptr;  // G w.1 of zero has no decimals
  if (std::signbit(valeur)) *p++ = '-';
  if (valeur == 0.0) {
    p = ecrire_forme_fixe(p, 0, d, d - 1);  // zero has d - 1 decimals
  } else if (k == 0) {
    *p++ = '0';
    *p++ = '.';
    p = ecrire_chiffres(p, n, d);
  } else if (k > 0 && k <= d) {
    p = ecrire_forme_fixe(p, n, d, d - k);
  } else {
    return ecrire_forme_exposant(p, n, d, k);
  }
  for (int i = 0; i < 4; ++i) *p++ = ' ';  // the place of the exponent
  return p;
}

char* ecrire_f_sans_blancs(char* p, double valeur, int w, int d) {
  if (d < 1 || d > 17) return nullptr;
  const double a = std::fabs(valeur);
  std::uint64_t n = 0;
  if (a != 0.0) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int exposant = static_cast<int>(bits >> 52) & 0x7FF;
    if (exposant == 0 || exposant == 0x7FF) return nullptr;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = -(exposant - 1075 + d);  // a 10**d = m 5**d 2**-s
    if (s < 1 || s > 127) return nullptr;
    const u128 x = static_cast<u128>(m) * puissances_5[static_cast<std::size_t>(d)];
    u128 q = x >> s;
    const bool demi = ((x >> (s - 1)) & 1) != 0;
    const bool reste = s > 1 && (x & ((static_cast<u128>(1) << (s - 1)) - 1)) != 0;
    if (demi && (reste || (q & 1) != 0)) ++q;
    if (q >= puissances_10[17]) return nullptr;
    n = static_cast<std::uint64_t>(q);
  }
  int c = d + 1;  // the digits written: at least one before the point
  while (c < 17 && n >= puissances_10[static_cast<std::size_t>(c)]) ++c;
  const int negatif = std::signbit(valeur) ? 1 : 0;
  if (negatif + c + 1 > w) return nullptr;
  if (negatif) *p++ = '-';
  return ecrire_forme_fixe(p, n, c, d);
}
