// The reference number edits (see edition_reference.h): a verbatim copy of the former
// src/base/edition.cpp, in its own namespace.
#include "edition_reference.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace edition_reference {

namespace {

std::string justifier(std::string_view texte, int w) {
  if (static_cast<int>(texte.size()) > w) return asterisques(w);
  return std::string(static_cast<std::size_t>(w) - texte.size(), ' ') + std::string(texte);
}

// Infinity and NaN are written as their names, right-justified, as Fortran does.
bool edition_non_finie(double valeur, int w, std::string& r) {
  if (std::isnan(valeur)) {
    r = w < 3 ? asterisques(w) : justifier("NaN", w);
    return true;
  }
  if (std::isinf(valeur)) {
    std::string signe = valeur < 0 ? "-" : "";
    if (w >= 8 + static_cast<int>(signe.size()))
      r = justifier(signe + "Infinity", w);
    else if (w >= 3 + static_cast<int>(signe.size()))
      r = justifier(signe + "Inf", w);
    else
      r = asterisques(w);
    return true;
  }
  return false;
}

// The `chiffres` significant digits of |valeur| rounded to nearest, and the decimal
// exponent x such that the value is 0.d1d2... times 10**x (x = 0 for zero).
void chiffres_significatifs(double valeur, int chiffres, std::string& mantisse, int& exposant) {
  double a = std::fabs(valeur);
  if (a == 0.0) {
    mantisse.assign(static_cast<std::size_t>(chiffres), '0');
    exposant = 0;
    return;
  }
  // to_chars rounds correctly to nearest, as printf does, without the locale's cost.
  char tampon[64];
  char* fin =
      std::to_chars(tampon, tampon + sizeof tampon, a, std::chars_format::scientific, chiffres - 1).ptr;
  std::string_view s(tampon, static_cast<std::size_t>(fin - tampon));
  std::size_t pos_e = s.find('e');
  mantisse.clear();
  for (char c : s.substr(0, pos_e))
    if (c != '.') mantisse += c;
  std::from_chars(tampon + pos_e + (s[pos_e + 1] == '+' ? 2 : 1), fin, exposant);
  exposant += 1;
}

}  // namespace

std::string asterisques(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string edition_i(long long valeur, int w, int m) {
  std::string chiffres = std::to_string(valeur < 0 ? -static_cast<unsigned long long>(valeur)
                                                   : static_cast<unsigned long long>(valeur));
  if (m == 0 && valeur == 0) return std::string(static_cast<std::size_t>(w), ' ');  // Iw.0
  if (static_cast<int>(chiffres.size()) < m)
    chiffres.insert(0, static_cast<std::size_t>(m) - chiffres.size(), '0');
  return justifier((valeur < 0 ? "-" : "") + chiffres, w);
}

std::string edition_f(double valeur, int w, int d) {
  std::string r;
  if (edition_non_finie(valeur, w, r)) return r;
  // The largest double has 309 digits before the point.
  std::string texte(static_cast<std::size_t>(320 + (d > 0 ? d : 0)), ' ');
  char* fin = std::to_chars(texte.data(), texte.data() + texte.size(), std::fabs(valeur),
                            std::chars_format::fixed, d)
                  .ptr;
  texte.resize(static_cast<std::size_t>(fin - texte.data()));
  if (d == 0) texte += '.';  // F w.0 keeps its point
  // The optional zero before the point gives way first when the field is too narrow.
  if (static_cast<int>(texte.size()) + (std::signbit(valeur) ? 1 : 0) > w && texte.rfind("0.", 0) == 0)
    texte.erase(0, 1);
  if (std::signbit(valeur)) texte.insert(0, 1, '-');
  return justifier(texte, w);
}

std::string edition_e(double valeur, int w, int d, int e, int echelle) {
  std::string r;
  if (edition_non_finie(valeur, w, r)) return r;
  // With kP (k > 0) there are k digits before the point and d - k + 1 after it.
  int chiffres = echelle > 0 ? d + 1 : d;
  if (chiffres < 1) return asterisques(w);
  std::string mantisse;
  int exposant;
  chiffres_significatifs(valeur, chiffres, mantisse, exposant);
  if (valeur != 0.0) exposant -= echelle;
  std::string texte = std::signbit(valeur) ? "-" : "";
  std::size_t avant = echelle > 0 ? static_cast<std::size_t>(echelle) : 0;
  if (avant == 0) texte += "0";
  texte += mantisse.substr(0, avant) + "." + mantisse.substr(avant);
  int ax = std::abs(exposant);
  char signe_exp = exposant < 0 ? '-' : '+';
  if (e == 0) {
    if (ax > 999) return asterisques(w);
    if (ax <= 99) texte += 'E';
    texte += signe_exp;
    texte += edition_i(ax, ax <= 99 ? 2 : 3, ax <= 99 ? 2 : 3);
  } else {
    std::string ex = edition_i(ax, e, e);
    if (ex[0] == '*') return asterisques(w);
    texte += 'E';
    texte += signe_exp;
    texte += ex;
  }
  if (static_cast<int>(texte.size()) > w && avant == 0) {
    std::size_t z = texte.find("0.");
    texte.erase(z, 1);  // the optional zero before the point gives way first
  }
  return justifier(texte, w);
}

std::string edition_d(double valeur, int w, int d, int echelle) {
  std::string r = edition_e(valeur, w, d, 0, echelle);
  if (std::isfinite(valeur))
    if (std::size_t p = r.find('E'); p != std::string::npos) r[p] = 'D';
  return r;
}

std::string edition_g(double valeur, int w, int d, int e, int echelle) {
  std::string r;
  if (edition_non_finie(valeur, w, r)) return r;
  int n = (e == 0 ? 2 : e) + 2;  // trailing blanks of the fixed form
  std::string blancs(static_cast<std::size_t>(n), ' ');
  if (valeur == 0.0) {
    std::string f = edition_f(valeur, w - n, d > 1 ? d - 1 : 0);
    if (f[0] == '*') return asterisques(w);
    return f + blancs;
  }
  // The form is chosen on the value rounded to d significant digits.
  std::string mantisse;
  int k;
  chiffres_significatifs(valeur, d, mantisse, k);
  if (k >= 0 && k <= d) {
    std::string f = edition_f(valeur, w - n, d - k);
    if (f[0] == '*') return asterisques(w);
    return f + blancs;
  }
  return edition_e(valeur, w, echelle > 0 ? d - 1 : d, e, echelle);
}

}  // namespace edition_reference
