#include "reader/and_fonctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_lire.h"
#include "reader/and_syntaxe.h"
#include "reader/and_utilitaires.h"

namespace {

enum fonction {
  f_sin = 1,
  f_cos,
  f_tan,
  f_asin,
  f_acos,
  f_atan,
  f_log,
  f_exp,
  f_abs,
  f_ent,
  f_reel,
  f_dble,
  f_xclot,
  f_yclot,
  f_cptr,
  f_max,
  f_min
};

constexpr std::array<std::string_view, 17> noms_fonctions = {
    "SIN             ", "COS             ", "TAN             ", "ASIN            ", "ACOS            ",
    "ATAN            ", "LOG             ", "EXP             ", "ABS             ", "ENT             ",
    "REEL            ", "DBLE            ", "XCLOT           ", "YCLOT           ", "CPTR            ",
    "MAX             ", "MIN             "};
constexpr std::array<int, 17> nb_arguments = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 1, 2, 2};
constexpr int lg_nom_fonction = 5;  // a call's name is compared on its first 5 characters

// Single-precision thresholds, widened where the computation is in double.
const float seuil_simple = 1e-6f;
const double seuil_clothoide = static_cast<double>(1e-6f);

struct argument {
  int type = 0;
  int entier = 0;
  float simple = 0.0f;
  double double_ = 0.0;
  int compteur = 0;  // for a string: the counter it names, 0 when none
};

// x**n by repeated squaring (n >= 0).
double puissance(double x, int n) {
  double r = 1.0;
  while (n > 0) {
    if (n & 1) r *= x;
    x *= x;
    n >>= 1;
  }
  return r;
}

and_terme resultat_entier(long long v, bool& ok) {
  and_terme t;
  t.and_type_terme = type_entier;
  ok = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  if (ok) t.and_var_entier_ou_operateur = static_cast<int>(v);
  return t;
}

// A real result in the precision of T; refused when not finite.
template <class T>
and_terme resultat_reel(T v, bool& ok) {
  and_terme t;
  if constexpr (std::is_same_v<T, float>) {
    t.and_type_terme = type_reel;
    t.and_var_reel = v;
  } else {
    t.and_type_terme = type_reel_d;
    t.and_var_reel_d = v;
  }
  ok = std::isfinite(v);
  return t;
}

// A real truncated toward zero; refused outside the integers.
and_terme tronquer(double v, bool& ok) {
  if (!std::isfinite(v)) {
    ok = false;
    return {};
  }
  double t = std::trunc(v);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) {
    ok = false;
    return {};
  }
  return resultat_entier(static_cast<long long>(t), ok);
}

// The one-argument functions of a real x, in the precision of T; false when x is refused.
template <class T>
bool fonction_reelle(int f, T x, T& r) {
  const T seuil = std::is_same_v<T, float> ? static_cast<T>(seuil_simple) : static_cast<T>(1e-10);
  const T pi_sur_2 = std::is_same_v<T, float> ? static_cast<T>(1.5707964f) : std::numbers::pi / 2;
  switch (f) {
    case f_sin: r = std::sin(x); break;
    case f_cos: r = std::cos(x); break;
    case f_atan: r = std::atan(x); break;
    case f_exp: r = std::exp(x); break;
    case f_tan:
      if (std::fabs(x - pi_sur_2) <= seuil) return false;
      r = std::tan(x);
      break;
    case f_asin:
    case f_acos:
      if (std::fabs(x) > 1) return false;
      r = f == f_asin ? std::asin(x) : std::acos(x);
      break;
    case f_log:
      // The logarithm of zero or of a negative number is refused, not returned as a NaN.
      if (x <= 0 || std::fabs(x) <= seuil) return false;
      r = std::log(x);
      break;
    default: return false;
  }
  return std::isfinite(r);
}

// Evaluates function `f` on `args`, promoted to kind `type`; false when the call is refused.
bool evaluer(int f, const std::vector<argument>& args, int type, and_terme& r) {
  const and_global_etat& g = and_global();
  bool ok = true;
  const argument& a = args[0];
  switch (f) {
    case f_abs:
      if (type == type_entier)
        r = resultat_entier(std::llabs(static_cast<long long>(a.entier)), ok);
      else if (type == type_reel)
        r = resultat_reel(std::fabs(a.simple), ok);
      else
        r = resultat_reel(std::fabs(a.double_), ok);
      return ok;
    case f_ent:
      if (type == type_entier)
        r = resultat_entier(a.entier, ok);
      else
        r = tronquer(type == type_reel ? static_cast<double>(a.simple) : a.double_, ok);
      return ok;
    case f_reel:
      if (type == type_entier)
        r = resultat_reel(static_cast<float>(a.entier), ok);
      else if (type == type_reel)
        r = resultat_reel(a.simple, ok);
      else
        r = resultat_reel(static_cast<float>(a.double_), ok);
      return ok;
    case f_dble:
      if (type == type_entier)
        r = resultat_reel(static_cast<double>(a.entier), ok);
      else if (type == type_reel)
        r = resultat_reel(static_cast<double>(a.simple), ok);
      else
        r = resultat_reel(a.double_, ok);
      return ok;
    case f_max:
    case f_min: {
      const argument& b = args[1];
      bool plus_grand = f == f_max;
      if (type == type_entier)
        r = resultat_entier(plus_grand ? std::max(a.entier, b.entier) : std::min(a.entier, b.entier),
                            ok);
      else if (type == type_reel)
        r = resultat_reel(plus_grand ? std::max(a.simple, b.simple) : std::min(a.simple, b.simple), ok);
      else
        r = resultat_reel(plus_grand ? std::max(a.double_, b.double_) : std::min(a.double_, b.double_),
                          ok);
      return ok;
    }
    case f_cptr:
      if (a.compteur == 0) return false;
      r = resultat_entier(g.and_nb_affectations[static_cast<std::size_t>(a.compteur)], ok);
      return ok;
    case f_xclot:
    case f_yclot: {
      auto d = [type](const argument& x) {
        return type == type_reel ? static_cast<double>(x.simple) : x.double_;
      };
      double x = 0, y = 0;
      bool erreur = false;
      clotho(d(args[0]), d(args[1]), d(args[2]), x, y, erreur);
      if (erreur) return false;
      double v = f == f_xclot ? x : y;
      r = type == type_reel ? resultat_reel(static_cast<float>(v), ok) : resultat_reel(v, ok);
      return ok;
    }
    default:
      if (type == type_reel) {
        r.and_type_terme = type_reel;
        return fonction_reelle(f, a.simple, r.and_var_reel);
      }
      r.and_type_terme = type_reel_d;
      return fonction_reelle(f, a.double_, r.and_var_reel_d);
  }
}

// True when the function is defined for arguments of kind `type`.
bool defini_pour(int f, int type) {
  if (f == f_cptr) return type == type_chaine;
  if (type == type_chaine) return false;
  if (type == type_entier)
    return f == f_abs || f == f_ent || f == f_reel || f == f_dble || f == f_max || f == f_min;
  return true;
}

// Takes the last argument from the operand list; a string is unquoted and looked up among
// the counters of the directed list under evaluation.
argument prendre_argument() {
  and_global_etat& g = and_global();
  and_lecture(classe_liste, file_operandes, dernier_terme);
  argument a{g.and_type_terme, g.and_var_entier_ou_operateur, g.and_var_reel, g.and_var_reel_d, 0};
  if (a.type == type_chaine) {
    and_dequoter_chaine_donnee();
    std::span<const std::string> compteurs(g.and_noms_variables);
    a.compteur = and_selecteur_chaines(
        compteurs.subspan(1, static_cast<std::size_t>(g.and_nb_niveaux - 1)), and_lg_variable);
  }
  return a;
}

}  // namespace

void and_action_fonction(and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  and_resultat = and_type_resultat::un_terme;
  int n = 0;
  bool vide = false;
  and_depiler(g.and_pile_nb_arguments, n, vide);
  std::vector<argument> args(static_cast<std::size_t>(std::max(n, 0)));
  for (int k = n - 1; k >= 0; --k) args[static_cast<std::size_t>(k)] = prendre_argument();
  int type = 0;
  bool differents = false;
  for (const argument& a : args) {
    differents = differents || (type != 0 && a.type != type);
    type = std::max(type, a.type);
  }
  if (type != type_chaine && differents) {
    for (argument& a : args) {
      if (a.type == type_entier) a = {type_reel, 0, static_cast<float>(a.entier), 0.0, 0};
      if (type == type_reel_d && a.type == type_reel)
        a = {type_reel_d, 0, 0.0f, static_cast<double>(a.simple), 0};
    }
  }
  and_lecture(classe_liste, file_operandes, dernier_terme);  // the function's name
  int f = and_selecteur_chaines(std::span(noms_fonctions), lg_nom_fonction);
  and_terme r;
  if (f != 0 && n == nb_arguments[static_cast<std::size_t>(f - 1)] && defini_pour(f, type) &&
      evaluer(f, args, type, r)) {
    static_cast<and_terme&>(g) = r;
    and_ecriture(classe_liste, file_operandes);
    if (g.and_type_terme != type_erreur_depassement) return;
    and_resultat = and_type_resultat::erreur;
    and_fixer_message(" ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERANDES");
    return;
  }
  and_resultat = and_type_resultat::erreur;
  if (f == 0)
    and_fixer_message(
        " FONCTION " +
        and_nom_variable(g.and_var_chaine.data(), std::min(g.and_lg_terme, and_lg_variable)) +
        " NON DEFINIE ");
  else
    and_fixer_message(" ARGUMENT(S) DE " + std::string(noms_fonctions[static_cast<std::size_t>(f - 1)]) +
                      " INCORRECT(S) (TYPE ,NOMBRE OU VALEUR)");
}

void clotho(double a, double r, double s, double& x, double& y, bool& erreur) {
  and_global_etat& g = and_global();
  if (!(a > seuil_clothoide && std::fabs(r) > seuil_clothoide)) {
    erreur = true;
    return;
  }
  // XCLOT and YCLOT are usually called in pairs: the second call reuses the first.
  if (g.clotho_memo_rempli && a == g.clotho_memo_a && r == g.clotho_memo_r && s == g.clotho_memo_s) {
    x = g.clotho_memo_x;
    y = g.clotho_memo_y;
    erreur = g.clotho_memo_erreur;
    return;
  }
  const double pi = std::numbers::pi;
  const double racine_pi = std::sqrt(pi);
  // Arc length from the origin of the clothoid to the start point, and the tangent angle there.
  double l0 = a * a / r;
  if (std::fabs(l0) <= 0.001) l0 = 0.0;
  double angle = l0 / r / 2;
  double c = std::cos(angle);
  double sn = std::sin(angle);
  // Fresnel series in t = l / (a sqrt(pi)), between the start point and the point.
  double t1 = (s + l0) / a / racine_pi;
  double t0 = l0 / a / racine_pi;
  double dx = a * (t1 - t0) * racine_pi;
  double dy = a * (puissance(t1, 3) - puissance(t0, 3)) * racine_pi * pi / 6;
  double f = 1.0;
  double signe = 1.0;
  bool onzieme = false;
  for (int k = 1; k <= 11; ++k) {
    signe = -signe;
    f = f * (2 * k - 1) * (2 * k);
    double ddx = puissance(pi / 2, 2 * k) * a * racine_pi * signe *
                 (puissance(t1, 4 * k + 1) - puissance(t0, 4 * k + 1)) / (4 * k + 1) / f;
    double ddy = puissance(pi / 2, 2 * k + 1) * a * racine_pi * signe *
                 (puissance(t1, 4 * k + 3) - puissance(t0, 4 * k + 3)) / (4 * k + 3) / f / (2 * k + 1);
    dx += ddx;
    dy += ddy;
    if (k == 11) onzieme = true;
    if (std::sqrt(ddx * ddx + ddy * ddy) < seuil_clothoide) break;
  }
  erreur = onzieme;
  // A zero coordinate is +0: its products with a negative cosine or sine give -0, which the
  // echo would show as "-0.000" (adding 0 changes no other value).
  x = sn * dy + c * dx + 0.0;
  y = c * dy - sn * dx + 0.0;
  g.clotho_memo_rempli = true;
  g.clotho_memo_a = a;
  g.clotho_memo_r = r;
  g.clotho_memo_s = s;
  g.clotho_memo_x = x;
  g.clotho_memo_y = y;
  g.clotho_memo_erreur = erreur;
}
