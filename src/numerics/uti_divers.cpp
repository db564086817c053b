#include "numerics/uti_divers.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

// The entries examined: every `pas`-th value of `valeurs` from the first, that is the
// whole list for a step of 1 and the first row of a table of `pas` rows.
template <class T>
struct loc_entrees {
  std::span<const T> valeurs;
  std::size_t pas = 1;

  std::size_t nombre() const { return pas < 1 ? 0 : valeurs.size() / pas; }
  const T& operator()(std::size_t i) const { return valeurs[(i - 1) * pas]; }
};

template <class T>
loc_entrees<T> loc_table(std::span<const T> valeurs, int lignes) {
  return {valeurs, lignes < 1 ? 0 : static_cast<std::size_t>(lignes)};
}

// The larger (smaller) of two values, or the second one when either is not a number:
// an entry that is NaN is then never kept, and a NaN current extreme gives way.
template <class T>
T loc_plus_grand(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return b;
  }
  return a > b ? a : b;
}

template <class T>
T loc_plus_petit(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return b;
  }
  return a < b ? a : b;
}

// Position of the last entry that the extreme keeps: an entry is kept when the extreme
// of the current value and the entry is the entry, so among equal extremes the last wins.
template <class T, class Extreme>
int loc_rang_extreme(const loc_entrees<T>& liste, Extreme extreme) {
  if (liste.nombre() < 1) return 0;
  T courant = liste(1);
  int rang = 0;
  for (std::size_t i = 1; i <= liste.nombre(); ++i) {
    if (extreme(courant, liste(i)) == liste(i)) {
      rang = static_cast<int>(i);
      courant = liste(i);
    }
  }
  return rang;
}

template <class T>
int loc_rang_maxi(std::span<const T> liste) {
  return loc_rang_extreme(loc_entrees<T>{liste}, loc_plus_grand<T>);
}

template <class T>
int loc_rang_mini(std::span<const T> liste) {
  return loc_rang_extreme(loc_entrees<T>{liste}, loc_plus_petit<T>);
}

// Each step moves the last occurrence of the largest entry of the part not yet in place
// to the end of that part; a part holding only NaN is left as it is.
template <class T>
void loc_tri_croissant(std::span<T> liste) {
  for (std::size_t lgres = liste.size(); lgres >= 2; --lgres) {
    const int ir = loc_rang_maxi<T>(liste.first(lgres));
    if (ir > 0) std::swap(liste[ir - 1], liste[lgres - 1]);
  }
}

// Insertion sort: each entry goes after every earlier entry that is not `plus_grand`
// than it, found by bisection, so equal entries keep their order.
template <class T, class PlusGrand>
void loc_trier_par_insertion(std::span<T> tablo, PlusGrand plus_grand, std::string_view debut,
                             std::string_view fin) {
  ecrire_ligne_libre(unite_console, ligne_libre() << debut);
  for (std::size_t k = 2; k <= tablo.size(); ++k) {
    const T kelt = tablo[k - 1];
    std::size_t lb = 0;
    std::size_t ihb = k;
    while (ihb - lb >= 2) {
      const std::size_t milieu = (ihb + lb) / 2;
      if (plus_grand(tablo[milieu - 1], kelt)) {
        ihb = milieu;
      } else {
        lb = milieu;
      }
    }
    for (std::size_t ind = k; ind > ihb; --ind) tablo[ind - 1] = tablo[ind - 2];
    tablo[ihb - 1] = kelt;
  }
  ecrire_ligne_libre(unite_console, ligne_libre() << fin);
}

template <class T, class Egal>
int loc_rang_valeur(const loc_entrees<T>& liste, Egal egal) {
  for (std::size_t i = 1; i <= liste.nombre(); ++i) {
    if (egal(liste(i))) return static_cast<int>(i);
  }
  return 0;
}

template <class T, class Egal>
int loc_nb_valeurs(const loc_entrees<T>& liste, Egal egal) {
  int nombre = 0;
  for (std::size_t i = 1; i <= liste.nombre(); ++i) {
    if (egal(liste(i))) ++nombre;
  }
  return nombre;
}

auto loc_egal_a(int val) {
  return [val](int x) { return x == val; };
}

auto loc_nom_egal_a(std::string_view val) {
  return [val](const std::string& x) { return egal_blancs(x, val); };
}

// The magnitude order 0, -1, 1, -2, 2, ...: x before y when |x| < |y|, or |x| = |y| and
// x < y. Magnitudes are taken in 64 bits so that -2147483648 has one.
bool loc_avant_en_module(long long x, long long y) {
  const long long ax = std::llabs(x);
  const long long ay = std::llabs(y);
  return ax < ay || (ax == ay && x < y);
}

}  // namespace

int uti_rang_valeur_maxi_e(std::span<const int> liste) { return loc_rang_maxi(liste); }
int uti_rang_valeur_maxi_s(std::span<const float> liste) { return loc_rang_maxi(liste); }
int uti_rang_valeur_maxi_d(std::span<const double> liste) { return loc_rang_maxi(liste); }

int uti_rang_valeur_mini_e(std::span<const int> liste) { return loc_rang_mini(liste); }
int uti_rang_valeur_mini_s(std::span<const float> liste) { return loc_rang_mini(liste); }
int uti_rang_valeur_mini_d(std::span<const double> liste) { return loc_rang_mini(liste); }

int uti_rang_valeur_maxi_t_e(std::span<const int> liste, int dliste) {
  return loc_rang_extreme(loc_table(liste, dliste), loc_plus_grand<int>);
}

void uti_tri_croissant_e(std::span<int> liste) { loc_tri_croissant(liste); }
void uti_tri_croissant_s(std::span<float> liste) { loc_tri_croissant(liste); }

void uti_trier_liste_entiers(std::span<int> tablo) {
  loc_trier_par_insertion(
      tablo, [](int a, int b) { return a > b; }, "Debut TRI_E", "Fin TRI_E");
}

void uti_trier_liste_reels(std::span<double> tablo) {
  loc_trier_par_insertion(
      tablo, [](double a, double b) { return a - b > 1e-10; }, "Debut TRI_R", "Fin TRI_R");
}

int uti_rang_valeur_v_e(int val, std::span<const int> v) {
  return loc_rang_valeur(loc_entrees<int>{v}, loc_egal_a(val));
}

int uti_rang_valeur_v_s(float val, std::span<const float> v) {
  return loc_rang_valeur(loc_entrees<float>{v}, [val](float x) { return x == val; });
}

int uti_rang_valeur_v_c(std::string_view val, std::span<const std::string> v) {
  return loc_rang_valeur(loc_entrees<std::string>{v}, loc_nom_egal_a(val));
}

int uti_rang_valeur_t_e(int ival, std::span<const int> lval, int m) {
  return loc_rang_valeur(loc_table(lval, m), loc_egal_a(ival));
}

int uti_rang_valeur_t_c(std::string_view ival, std::span<const std::string> lval, int m) {
  return loc_rang_valeur(loc_table(lval, m), loc_nom_egal_a(ival));
}

int uti_nb_valeurs_v_e(int val, std::span<const int> v) {
  return loc_nb_valeurs(loc_entrees<int>{v}, loc_egal_a(val));
}

int uti_nb_valeurs_v_c(std::string_view val, std::span<const std::string> v) {
  return loc_nb_valeurs(loc_entrees<std::string>{v}, loc_nom_egal_a(val));
}

int uti_nb_valeurs_t_e(int val, std::span<const int> v, int m) {
  return loc_nb_valeurs(loc_table(v, m), loc_egal_a(val));
}

// Among equal smallest entries the last is kept, except for `val` + 1, the immediate
// successor, whose first occurrence is kept.
int uti_position_suivant_e(int val, std::span<const int> v) {
  const long long successeur = val + 1LL;
  int rang = 0;
  for (std::size_t i = 1; i <= v.size(); ++i) {
    const int x = v[i - 1];
    if (x <= val) continue;
    if (rang == 0 || x < v[rang - 1] || (x == v[rang - 1] && x != successeur))
      rang = static_cast<int>(i);
  }
  return rang;
}

// The mirror of uti_position_suivant_e: the first occurrence is kept for `val` - 1 only.
int uti_position_precedent_e(int val, std::span<const int> v) {
  const long long predecesseur = val - 1LL;
  int rang = 0;
  for (std::size_t i = 1; i <= v.size(); ++i) {
    const int x = v[i - 1];
    if (x >= val) continue;
    if (rang == 0 || x > v[rang - 1] || (x == v[rang - 1] && x != predecesseur))
      rang = static_cast<int>(i);
  }
  return rang;
}

int uti_position_suivant_abs_e(int val, std::span<const int> v) {
  int rang = 0;
  for (std::size_t i = 1; i <= v.size(); ++i) {
    const int x = v[i - 1];
    if (loc_avant_en_module(val, x) && (rang == 0 || loc_avant_en_module(x, v[rang - 1])))
      rang = static_cast<int>(i);
  }
  return rang;
}

int uti_position_precedent_abs_e(int val, std::span<const int> v) {
  int rang = 0;
  for (std::size_t i = 1; i <= v.size(); ++i) {
    const int x = v[i - 1];
    if (loc_avant_en_module(x, val) && (rang == 0 || loc_avant_en_module(v[rang - 1], x)))
      rang = static_cast<int>(i);
  }
  return rang;
}

// The half is taken in single precision and truncated: exact for |i| up to 2**24, while
// beyond it an even i whose single value is another number (2**25 + 2 reads 2**25) is
// reported odd. Twice the half is taken in 64 bits, where it cannot overflow.
bool uti_entier_pair(int i) {
  const float moitie = static_cast<float>(i) / 2.0f;
  const auto j = static_cast<long long>(moitie);
  return 2 * j == i;
}

void uti_arret_premature(std::string_view nom) {
  unite_ecrire_ligne(unite_console, " ATTENTION - ARRET PREMATURE : PROCEDURE " + std::string(nom));
  unite_ecrire_ligne(unite_console, " PREVENIR LE GESTIONNAIRE");
  arreter_execution(1);
}

void uti_verifier_dimensions(bool condition, std::string_view routine) {
  if (!condition) uti_arret_premature(routine);
}
