/*
 * Handles the text side of reading a data file: character tests and case conversion, blank-based
 * measuring and splitting, list searches, name checks and replacement, and number decoding.
 * Characters are compared by code, so no locale plays a part. Positions handed back count from 1,
 * which leaves 0 free to mean absent. The decoders and lxs_quel_terme work independently of each
 * other: the latter only names the kind of a text through a state table, while the former check
 * the syntax again as they compute. Functions with an error flag or a found result write their
 * value only on success.
 */
#include "reader/lxs_lexica.h"

#include <algorithm>
#include <cmath>

#include "base/chaines.h"

namespace {

// Valid only for a character already accepted by lxs_un_chiffre, which the decoders test first.
int chiffre(char c) { return c - '0'; }

// 10**p by square-and-multiply over the bits of |p|; the reciprocal for a negative p.
double puissance_de_dix(int p) {
  // For p = -3, n is 3 (binary 11): r becomes 10, then 1000, and the result is 1/1000. The last
  // squaring of b may overflow to infinity, but n is then 0 and b is not used again.
  int n = p < 0 ? -p : p;
  double r = 1.0;
  double b = 10.0;
  while (n > 0) {
    if (n & 1) r *= b;
    b *= b;
    n >>= 1;
  }
  return p < 0 ? 1.0 / r : r;
}

// Real decoding in double precision with the given length and exponent limits.
bool decoder_reel(std::string_view z, int lmax, int emax, double& valeur) {
  const int n = static_cast<int>(z.size());
  if (n < 1 || n > lmax) return false;
  int i = 0;
  double signe = 1.0;
  if (z[0] == '-' || z[0] == '+') {
    signe = z[0] == '-' ? -1.0 : 1.0;
    if (++i >= n) return false;
  }
  // All mantissa digits gather in m as if there were no full stop, and e drops by one for each
  // digit after it: "12.5" gives m = 125 and e = -1, hence 12.5.
  double m = 0.0;
  int nb_chiffres = 0;
  int e = 0;
  while (i < n && lxs_un_chiffre(z[i])) {
    m = chiffre(z[i++]) + 10.0 * m;
    ++nb_chiffres;
  }
  // At least one digit has been read if the end is reached here, since an empty zone and a lone
  // sign are already refused.
  if (i == n) {
    valeur = signe * m;
    return true;
  }
  if (z[i] == '.') {
    if (++i == n) {
      // Refuses a full stop without digits on either side, while "5." and ".5" are both accepted.
      if (nb_chiffres < 1) return false;
      valeur = signe * m;
      return true;
    }
    while (i < n && lxs_un_chiffre(z[i])) {
      m = chiffre(z[i++]) + 10.0 * m;
      ++nb_chiffres;
      --e;
    }
    if (i == n) {
      valeur = puissance_de_dix(e) * (signe * m);
      return true;
    }
  }
  // Exponent: a letter E or D (either case), an optional sign, then digits.
  if (nb_chiffres < 1) return false;
  char lettre = lxs_c_majuscule(z[i]);
  if (lettre != 'E' && lettre != 'D') return false;
  if (++i >= n) return false;
  int signe_exp = 1;
  if (z[i] == '-' || z[i] == '+') {
    signe_exp = z[i] == '-' ? -1 : 1;
    if (++i >= n) return false;
  }
  int k = 0;
  for (; i < n; ++i) {
    if (!lxs_un_chiffre(z[i])) return false;
    int d = chiffre(z[i]);
    // Tests before multiplying, so k never passes emax. With emax = 25 and k = 2, digit 5 gives
    // (25 - 5) / 10 = 2 and passes, digit 6 gives 19 / 10 = 1 and is refused.
    if (k > (emax - d) / 10) return false;
    k = 10 * k + d;
  }
  valeur = puissance_de_dix(e + signe_exp * k) * (signe * m);
  return true;
}

// Classes of lxs_quel_terme: 1 letter but D and E, 2 E, 3 D, 4 underscore, 5 digit,
// 6 sign, 7 full stop, 8 end of the zone, 9 anything else.
int classe_quel_terme(unsigned char c) {
  // E and D must be tested before the general letters, which would otherwise absorb them. Only the
  // capitals open an exponent here: a small e or d is class 1, so "1e5" is an error for
  // lxs_quel_terme although the real decoders accept it.
  if (c == 'E') return 2;
  if (c == 'D') return 3;
  if (lxs_une_lettre(static_cast<char>(c))) return 1;
  if (c == '_') return 4;
  if (lxs_un_chiffre(static_cast<char>(c))) return 5;
  if (c == '+' || c == '-') return 6;
  if (c == '.') return 7;
  return 9;
}

// Transitions of lxs_quel_terme by state (rows 1 to 14) and class (columns 1 to 9):
// a positive entry is the next state, 0 an error, -k the end with kind k.
constexpr int quel_terme_table[14][9] = {
    {2, 2, 2, 0, 3, 4, 5, 0, 0},   {2, 2, 2, 6, 2, 0, 0, -4, 0},  {0, 9, 10, 0, 3, 0, 7, -1, 0},
    {0, 0, 0, 0, 3, 0, 5, 0, 0},   {0, 0, 0, 0, 8, 0, 0, 0, 0},   {2, 2, 2, 0, 2, 0, 0, 0, 0},
    {0, 9, 10, 0, 8, 0, 0, -2, 0}, {0, 9, 10, 0, 8, 0, 0, -2, 0}, {0, 0, 0, 0, 11, 12, 0, 0, 0},
    {0, 0, 0, 0, 14, 13, 0, 0, 0}, {0, 0, 0, 0, 11, 0, 0, -2, 0}, {0, 0, 0, 0, 11, 0, 0, 0, 0},
    {0, 0, 0, 0, 14, 0, 0, 0, 0},  {0, 0, 0, 0, 14, 0, 0, -3, 0},
};

bool comparer_avant(std::string_view a, std::string_view b, int lg) {
  for (int i = 0; i < lg; ++i) {
    // Where char is signed, codes above 127 would be negative and sort before the ASCII letters
    // without this conversion.
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb;
  }
  // Equal texts come neither before nor after each other, so lxs_llt_rapide and lxs_lgt_rapide are
  // both false for them.
  return false;
}

}  // namespace

bool lxs_un_chiffre(char caract) { return caract >= '0' && caract <= '9'; }
bool lxs_une_lettre(char caract) { return lxs_une_lettre_maj(caract) || lxs_une_lettre_min(caract); }
bool lxs_une_lettre_maj(char caract) { return caract >= 'A' && caract <= 'Z'; }
bool lxs_une_lettre_min(char caract) { return caract >= 'a' && caract <= 'z'; }

char lxs_c_majuscule(char caract) {
  return lxs_une_lettre_min(caract) ? static_cast<char>(caract - 32) : caract;
}

char lxs_c_minuscule(char caract) {
  return lxs_une_lettre_maj(caract) ? static_cast<char>(caract + 32) : caract;
}

void lxs_z_majuscule(const char* zone1, int lg, char* zone2) {
  for (int i = 0; i < lg; ++i) zone2[i] = lxs_c_majuscule(zone1[i]);
}

void lxs_z_minuscule(const char* zone1, int lg, char* zone2) {
  for (int i = 0; i < lg; ++i) zone2[i] = lxs_c_minuscule(zone1[i]);
}

// zone2 needs room for the larger of lzon1 and lmax2, because the copy is bounded by lzon1 alone.
void lxs_mouvement_car(const char* zone1, int lzon1, int lmax2, char* zone2) {
  for (int i = 0; i < lzon1; ++i) zone2[i] = zone1[i];
  for (int i = std::max(lzon1, 0); i < lmax2; ++i) zone2[i] = ' ';
}

// lmax must not exceed the size of the view, whose indexing is unchecked; the same holds for the
// lengths given to the next two functions.
int lxs_longueur_zone(std::string_view zone, int lmax) {
  if (lmax < 1) return 0;
  for (int i = 0; i < lmax; ++i)
    if (zone[i] == ' ') return i;
  return lmax;
}

int lxs_longueur_ligne(std::string_view ligne, int lmax) {
  int n = lmax;
  while (n > 0 && ligne[n - 1] == ' ') --n;
  return std::max(n, 0);
}

void lxs_comptage_zones(std::string_view ligne, int llign, int& nzones, std::vector<int>& dzones,
                        std::vector<int>& lzones) {
  nzones = 0;
  dzones.clear();
  lzones.clear();
  // Tells a word's first character, which opens a new entry, from the following ones, which
  // lengthen the last entry. "AB  C" gives starts 1 and 5 with lengths 2 and 1.
  bool dans_mot = false;
  for (int i = 1; i <= llign; ++i) {
    if (ligne[i - 1] == ' ') {
      dans_mot = false;
    } else if (!dans_mot) {
      ++nzones;
      dzones.push_back(i);
      lzones.push_back(1);
      dans_mot = true;
    } else {
      ++lzones.back();
    }
  }
}

bool lxs_llt_rapide(std::string_view chain1, std::string_view chain2, int lg) {
  return comparer_avant(chain1, chain2, lg);
}

bool lxs_lgt_rapide(std::string_view chain1, std::string_view chain2, int lg) {
  return comparer_avant(chain2, chain1, lg);
}

int lxs_rang_entier(int entier, std::span<const int> liste) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (liste[i] == entier) return static_cast<int>(i) + 1;
  return 0;
}

bool lxs_entier_ds_liste(int entier, std::span<const int> liste, int& rang) {
  int r = lxs_rang_entier(entier, liste);
  if (r > 0) rang = r;
  return r > 0;
}

int lxs_rang_ds_liste(std::string_view zone, std::span<const std::string> liste) {
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (egal_blancs(zone, liste[i])) return static_cast<int>(i) + 1;
  return 0;
}

bool lxs_zone_ds_liste(std::string_view zone, std::span<const std::string> liste, int& rang) {
  int r = lxs_rang_ds_liste(zone, liste);
  if (r > 0) rang = r;
  return r > 0;
}

bool lxs_particule_ds_nom(std::string_view nom, std::string_view par, int& rang) {
  // An empty par has to be refused explicitly, since find would report it at the very start.
  if (nom.empty() || par.empty() || par.size() > nom.size()) return false;
  std::size_t p = nom.find(par);
  if (p == std::string_view::npos) return false;
  rang = static_cast<int>(p) + 1;
  return true;
}

bool lxs_nom_ok(std::string_view nom) {
  if (nom.empty() || !lxs_une_lettre(nom[0]) || nom.back() == '_') return false;
  for (std::size_t i = 1; i < nom.size(); ++i) {
    char c = nom[i];
    if (c == '_') {
      // Looking back one character is valid because the loop starts at 1. "A_1" passes and "A__1"
      // fails.
      if (nom[i - 1] == '_') return false;
    } else if (!lxs_une_lettre(c) && !lxs_un_chiffre(c)) {
      return false;
    }
  }
  return true;
}

void lxs_remp_particule(std::string_view nom1, std::string_view psel, std::string_view psub, int lmax,
                        std::string& nom2, bool& erreur) {
  erreur = true;
  int rang = 0;
  if (!lxs_particule_ds_nom(nom1, psel, rang)) return;
  // The subtraction cannot wrap below zero, because the successful search proves that psel fits in
  // nom1.
  if (static_cast<int>(nom1.size() - psel.size() + psub.size()) > lmax) return;
  std::string r(nom1.substr(0, static_cast<std::size_t>(rang - 1)));
  r += psub;
  r += nom1.substr(static_cast<std::size_t>(rang - 1) + psel.size());
  // Pads to exactly lmax: "ABCD" with "BC" replaced by "X" and lmax = 6 gives "AXD" and three
  // blanks.
  r.resize(static_cast<std::size_t>(lmax), ' ');
  nom2 = r;
  erreur = false;
}

void lxs_quel_terme(std::string_view zone, int& type, bool& erreur) {
  erreur = true;
  int etat = 1;
  // Runs one step past the last character to feed the end class 8. Every row holds 0 or a negative
  // entry in that column, so the function always returns from inside the loop. "1.5E3" goes
  // through states 3, 7, 8, 9 and 11, then ends with kind 2.
  for (std::size_t i = 0; i <= zone.size(); ++i) {
    int classe = i < zone.size() ? classe_quel_terme(static_cast<unsigned char>(zone[i])) : 8;
    int suite = quel_terme_table[etat - 1][classe - 1];
    if (suite == 0) return;
    if (suite < 0) {
      type = -suite;
      erreur = false;
      return;
    }
    etat = suite;
  }
}

void lxs_decodage_entier(std::string_view zone, int& entier, bool& erreur) {
  erreur = true;
  const int n = static_cast<int>(zone.size());
  if (n < 1) return;
  int i = 0;
  int signe = 1;
  if (zone[0] == '-' || zone[0] == '+') {
    signe = zone[0] == '-' ? -1 : 1;
    if (++i >= n) return;
  }
  // With 9 digits or fewer no value can exceed the limit; beyond, each step is checked.
  const bool controle = n - i > 9;
  int valeur = 0;
  for (; i < n; ++i) {
    if (!lxs_un_chiffre(zone[i])) return;
    int d = chiffre(zone[i]);
    // Keeps the next line from overflowing: after 214748364 a 7 passes and an 8 is refused. The
    // sign is applied only at the end, so -2147483648 is refused too.
    if (controle && valeur > (lxs_entier_max - d) / 10) return;
    valeur = 10 * valeur + d;
  }
  entier = signe * valeur;
  erreur = false;
}

void lxs_decodage_reel_s(std::string_view zone, float& reels, bool& erreur) {
  double v = 0.0;
  erreur = !decoder_reel(zone, lxs_lmax_reel_s, lxs_emax_reel_s, v);
  // A text within the limits may still lie beyond the single range: refused, not infinite.
  if (!erreur && std::isinf(static_cast<float>(v))) erreur = true;
  if (!erreur) reels = static_cast<float>(v);
}

void lxs_decodage_reel_d(std::string_view zone, double& reeld, bool& erreur) {
  double v = 0.0;
  // No test for infinity is needed with these limits: "E286" leaves room for 20 digits in 24
  // characters, so the value stays below 1e306.
  erreur = !decoder_reel(zone, lxs_lmax_reel_d, lxs_emax_reel_d, v);
  if (!erreur) reeld = v;
}
