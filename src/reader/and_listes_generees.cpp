#include "reader/and_listes_generees.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_syntaxe.h"

namespace {

const char* const message_repetiteur = " PARAMETRES REPETITEUR INCORRECTS";
const char* const message_intervalle = " EXTREMITES INTERVALLE INCREMENTATION INCORRECTES";
const char* const message_incrementation = " PARAMETRES INCREMENTATION INCORRECTS";

// Single-precision thresholds of the generations, widened.
const double seuil_intervalle = static_cast<double>(1e-4f);
const double seuil_pas = static_cast<double>(1e-6f);

// Takes the last operand from the tail of the level queue.
and_terme loc_prendre(int niveau) {
  and_lecture(classe_file, niveau, dernier_terme);
  return and_global();
}

// Value of a number term in double precision.
double valeur(const and_terme& t) {
  switch (t.and_type_terme) {
    case type_entier: return t.and_var_entier_ou_operateur;
    case type_reel: return static_cast<double>(t.and_var_reel);
    default: return t.and_var_reel_d;
  }
}

// A computed number of kind `type` (no text yet): integers truncated, singles rounded.
and_terme nombre(int type, double v) {
  and_terme t;
  t.and_type_terme = type;
  if (type == type_entier)
    t.and_var_entier_ou_operateur = static_cast<int>(std::trunc(v));
  else if (type == type_reel)
    t.and_var_reel = static_cast<float>(v);
  else
    t.and_var_reel_d = v;
  return t;
}

// True when `v` is a value that kind `type` can hold.
bool representable(int type, double v) {
  if (type == type_entier)
    return std::trunc(v) >= std::numeric_limits<int>::min() &&
           std::trunc(v) <= std::numeric_limits<int>::max();
  if (type == type_reel) return std::isfinite(static_cast<float>(v));
  return std::isfinite(v);
}

and_terme compteur(int type, int n) {
  and_terme t;
  t.and_type_terme = type;
  t.and_var_entier_ou_operateur = n;
  return t;
}

// Writes the terms in order to the level queue; on overflow sets `and_autre_erreur`
// (the current term is then the overflow term) and returns false.
bool ecrire(int niveau, std::initializer_list<and_terme> termes, bool& and_autre_erreur) {
  and_global_etat& g = and_global();
  for (const and_terme& t : termes) {
    static_cast<and_terme&>(g) = t;
    and_ecriture(classe_file, niveau);
    if (g.and_type_terme == type_erreur_depassement) {
      and_autre_erreur = true;
      return false;
    }
  }
  return true;
}

// The packed form of k + 1 values from x by `pas`, then the last value:
// an incrementer only when k > 0, otherwise x alone before it.
bool ecrire_incrementation(int niveau, int k, const and_terme& x, const and_terme& pas,
                           const and_terme& dernier, bool& and_autre_erreur) {
  if (k > 0)
    return ecrire(niveau, {compteur(type_incrementateur, k), x, pas, dernier}, and_autre_erreur);
  return ecrire(niveau, {x, dernier}, and_autre_erreur);
}

void commencer(const char* message, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  and_resultat = and_type_resultat::erreur;
  and_autre_erreur = false;
  and_fixer_message(message);
}

}  // namespace

void and_action_dupliquer(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  commencer(message_repetiteur, and_autre_erreur, and_resultat);
  and_terme x = loc_prendre(niveau);
  and_terme n = loc_prendre(niveau);
  int compte = n.and_var_entier_ou_operateur;
  if (n.and_type_terme != type_entier || compte < 1 || compte > and_nb_maxi_pas) return;
  if (ecrire(niveau, {compteur(type_repetiteur, compte), x}, and_autre_erreur))
    and_resultat = and_type_resultat::plusieurs;
}

void and_action_a(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  commencer(message_intervalle, and_autre_erreur, and_resultat);
  and_terme y = loc_prendre(niveau);
  and_terme x = loc_prendre(niveau);
  if (x.and_type_terme != y.and_type_terme) return;
  double d = valeur(y) - valeur(x);
  double m = std::trunc(d);
  if (m == 0.0) {  // y less than 1 from x: y alone
    if (ecrire(niveau, {y}, and_autre_erreur)) and_resultat = and_type_resultat::un_terme;
    return;
  }
  // An interval of whole length does not repeat its end.
  double k = std::fabs(d - m) < seuil_intervalle ? std::fabs(m) - 1 : std::fabs(m);
  if (k > and_nb_maxi_pas) return;
  and_terme pas = nombre(x.and_type_terme, m > 0 ? 1.0 : -1.0);
  if (ecrire_incrementation(niveau, static_cast<int>(k), x, pas, y, and_autre_erreur))
    and_resultat = and_type_resultat::plusieurs;
}

void and_action_diviser(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  commencer(message_incrementation, and_autre_erreur, and_resultat);
  and_terme n = loc_prendre(niveau);
  long long k = n.and_type_terme == type_entier ? n.and_var_entier_ou_operateur - 1LL : -1;
  and_terme y = loc_prendre(niveau);
  and_terme x = loc_prendre(niveau);
  if (x.and_type_terme != y.and_type_terme) return;
  double d = valeur(y) - valeur(x);
  if (x.and_type_terme == type_entier && k + 1 > 0 && std::trunc(d / static_cast<double>(k + 1)) == 0.0)
    k = -1;
  if (k < 0 || k > and_nb_maxi_pas || d == 0.0) return;
  and_terme pas = nombre(x.and_type_terme, d / static_cast<double>(k + 1));
  if (ecrire_incrementation(niveau, static_cast<int>(k), x, pas, y, and_autre_erreur))
    and_resultat = and_type_resultat::plusieurs;
}

void and_action_increment(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  commencer(message_incrementation, and_autre_erreur, and_resultat);
  and_terme pas = loc_prendre(niveau);
  const int type = pas.and_type_terme;
  and_terme y = loc_prendre(niveau);
  if (y.and_type_terme != type) return;
  and_terme x = loc_prendre(niveau);
  if (x.and_type_terme != type) return;
  double e = valeur(y) - valeur(x);
  double d = valeur(pas);
  double m = std::fabs(d) > seuil_pas ? std::trunc(e / d) : 0.0;
  // A step of the wrong sign, of 0 or longer than the interval is refused.
  if (!(m > 0.0 && m <= and_nb_maxi_pas && e != 0.0)) return;
  double r = std::fmod(e, d);
  double k = std::fabs(r) < std::fabs(d) * seuil_intervalle ? m - 1 : m;  // y reached by whole steps
  if (ecrire_incrementation(niveau, static_cast<int>(k), x, pas, y, and_autre_erreur))
    and_resultat = and_type_resultat::plusieurs;
}

void and_action_repeter(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat) {
  commencer(message_incrementation, and_autre_erreur, and_resultat);
  and_terme pas = loc_prendre(niveau);
  const int type = pas.and_type_terme;
  and_terme n = loc_prendre(niveau);
  int compte = n.and_var_entier_ou_operateur;
  if (n.and_type_terme != type_entier || compte < 1 || compte > and_nb_maxi_pas) return;
  and_terme x = loc_prendre(niveau);
  if (x.and_type_terme != type) return;
  double fin = valeur(x) + compte * valeur(pas);
  // A last value beyond what the kind can hold would be delivered wrong: refused.
  if (!representable(type, fin)) return;
  if (ecrire_incrementation(niveau, compte - 1, x, pas, nombre(type, fin), and_autre_erreur))
    and_resultat = and_type_resultat::plusieurs;
}

void and_action_liste_termes(int niveau, int and_op_precedent, and_type_resultat& and_resultat) {
  bool autre_erreur = false;
  switch (and_op_precedent) {
    case op_etoile: and_action_dupliquer(niveau, autre_erreur, and_resultat); break;
    case op_a: and_action_a(niveau, autre_erreur, and_resultat); break;
    case op_increment: and_action_increment(niveau, autre_erreur, and_resultat); break;
    case op_diviser: and_action_diviser(niveau, autre_erreur, and_resultat); break;
    case op_repeter_increment: and_action_repeter(niveau, autre_erreur, and_resultat); break;
    default: and_resultat = and_type_resultat::erreur;
  }
  if (and_resultat != and_type_resultat::erreur) return;
  and_initialiser_structure(classe_file, niveau);
  if (autre_erreur)
    and_fixer_message(" ERREUR DANS ANALYSE LISTE TERMES ( TERME ,  INCREMENTATEUR OU  REPETITEUR) ");
  and_traitement_erreur(niveau, autre_erreur, and_code_liste_termes);
  and_initialiser_structure(classe_liste, file_operandes);
}
