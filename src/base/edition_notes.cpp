#include "base/edition_notes.h"

#include <cmath>
#include <cstdint>

#include "base/edition.h"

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
// significant digits (from `d_min` to 17, w at least d + 7), as the edits' exact path gives
// them, 0 and 0 for a zero; false when the value is left to the general edit.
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
  std::uint64_t n = 0;
  if (!decimales_exactes(std::fabs(valeur), d, n) || n >= puissance_dix(17)) return nullptr;
  int c = d + 1;  // the digits written: at least one before the point
  while (c < 17 && n >= puissance_dix(c)) ++c;
  const int negatif = std::signbit(valeur) ? 1 : 0;
  if (negatif + c + 1 > w) return nullptr;
  if (negatif) *p++ = '-';
  return ecrire_forme_fixe(p, n, c, d);
}
