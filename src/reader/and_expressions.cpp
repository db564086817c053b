/*
 * Evaluates a parenthesised expression while its terms are being read. A loop asks a precedence
 * table what to do with the current term, given the operator on top of the stack and whether an
 * operator or an operand came before; the action it names runs first, then the stack moves.
 * Operands wait in a shared list, operators and value counts on two stacks of the global state.
 * Terms pass through the one global current term, hence the saving and restoring around
 * evaluations. At the end the values go to the level queue; an error empties the list and both
 * stacks.
 */
#include "reader/and_expressions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "reader/and_files.h"
#include "reader/and_fonctions.h"
#include "reader/and_global.h"
#include "reader/and_lire.h"
#include "reader/and_syntaxe.h"
#include "reader/and_utilitaires.h"

namespace {

// Actions performed before an answer.
constexpr int action_unaire = 1;     // append 0 so that a sign is an operation on 0
constexpr int action_nom = 2;        // a name waits to be identified
constexpr int action_fonction = 3;   // the name before "(" is a function
constexpr int action_operande = 4;   // append the number or string
constexpr int action_virgule = 5;    // one more value in the current count
constexpr int action_operation = 6;  // evaluate the operator on top of the stack
constexpr int action_variable = 7;   // replace the name by its value
constexpr int action_evaluer = 8;    // evaluate the function call

// One table entry: the answer moves the operator stack, and the action, 0 for none, is carried out
// before that move.
struct cellule {
  and_reponse reponse;
  int action;
};

constexpr and_reponse prendre = and_reponse::prendre, reduire = and_reponse::reduire,
                      apparier = and_reponse::apparier, refuser = and_reponse::refuser;
// A one-letter cell has no action; in the others the first letter is the answer and the second the
// action.
constexpr cellule P{prendre, 0}, M{apparier, 0}, X{refuser, 0};
constexpr cellule PU{prendre, action_unaire}, PN{prendre, action_nom}, PO{prendre, action_operande},
    PF{prendre, action_fonction};
// RC counts one more value per stacked ",": in (1,2,3) both commas stay on the stack until ")"
// arrives, then two reductions bring the count from 1 to 3.
constexpr cellule RV{reduire, action_variable}, RP{reduire, action_operation},
    RC{reduire, action_virgule}, ME{apparier, action_evaluer};

// Rows: the operator on top of the stack ("(", + or -, * or /, **, ",", function call, name)
// after an operator, then the same after an operand. Columns: "(", ")", + or -, * or /, **,
// ",", a name, a number or string, any other term.
constexpr cellule precedence[14][9] = {
    {P, X, PU, X, X, X, PN, PO, X},    {P, X, X, X, X, X, PN, PO, X},   {P, X, X, X, X, X, PN, PO, X},
    {P, X, X, X, X, X, PN, PO, X},     {P, X, PU, X, X, X, PN, PO, X},  {P, X, PU, X, X, X, PN, PO, X},
    {PF, RV, RV, RV, RV, RV, X, X, X}, {X, M, P, P, P, P, X, X, X},     {X, RP, RP, P, P, RP, X, X, X},
    {X, RP, RP, RP, P, RP, X, X, X},   {X, RP, RP, RP, X, RP, X, X, X}, {X, RC, P, P, P, P, X, X, X},
    {X, ME, P, P, P, P, X, X, X},      {X, X, X, X, X, X, X, X, X},
};

// Gives the row inside a block of seven; and_precedence_expression adds 7 to reach the "after an
// operand" block, so these numbers must follow the row order of the table.
int ligne_sommet(int op) {
  switch (op) {
    case op_plus:
    case op_moins: return 1;
    case op_etoile:
    case op_b_oblique: return 2;
    case op_puissance: return 3;
    case op_virgule: return 4;
    case op_fonction: return 5;
    case op_nom: return 6;
    default: return 0;  // "("
  }
}

// The kind is tested before the integer field, which holds an operator code only for an operator.
// Column 8 is refused in every row, so an error term or an end of file stops the analysis.
int colonne_terme() {
  const and_global_etat& g = and_global();
  if (g.and_type_terme == type_nom) return 6;
  if (and_est_nombre(g.and_type_terme) || g.and_type_terme == type_chaine) return 7;
  if (g.and_type_terme != type_operateur) return 8;
  switch (g.and_var_entier_ou_operateur) {
    case op_par_o: return 0;
    case op_par_f: return 1;
    case op_plus:
    case op_moins: return 2;
    case op_etoile:
    case op_b_oblique: return 3;
    case op_puissance: return 4;
    case op_virgule: return 5;
    default: return 8;
  }
}

const char* const message_concatenation = " OPERANDES DE CONCATENATION INCORRECTS DANS EXPRESSION";
const char* const message_division = " DIVISION PAR ZERO DANS EXPRESSION";
const char* const message_resultat = " RESULTAT NUMERIQUE INCORRECT DANS EXPRESSION";

// Next term of the source; an expression may run over several lines.
void consulter_sans_fin_de_phrase(int source, int niveau) {
  // Delimiters are dropped before the table sees them. Another kind, end of file included, leaves
  // the loop.
  do and_consulter(source, niveau, terme_courant);
  while (and_global().and_type_terme == type_delimiteur);
}

// Neither this nor erreur_depassement touches the result indicator: the caller must set it to
// error itself.
void erreur_syntaxe(int niveau, std::string_view message, bool avec_terme) {
  and_erreur_niveau(niveau, message, avec_terme, and_code_expression);
}

// The message is put in place first, because and_traitement_depassement receives only the level
// and the code.
void erreur_depassement(int niveau, const char* message) {
  and_fixer_message(message);
  and_traitement_depassement(niveau, and_code_expression);
}

// Appends `t` to the operand list, the current term left as it was; false on overflow.
bool ajouter_operande(const and_terme& t) {
  and_global_etat& g = and_global();
  // Writing to a list goes through the global current term, so the term under analysis is kept
  // aside meanwhile. `t` may be that very term.
  and_terme courant = g;
  static_cast<and_terme&>(g) = t;
  and_ecriture(classe_liste, file_operandes);
  // An overflow shows as a changed kind of the current term. The former term is then not put back,
  // and the error term stays current for the caller.
  if (g.and_type_terme == type_erreur_depassement) return false;
  static_cast<and_terme&>(g) = courant;
  return true;
}

// The tail is the latest operand, so the list works as a stack here. The call overwrites the
// current term; a caller that still needs it must save it first.
and_terme prendre_operande() {
  and_lecture(classe_liste, file_operandes, dernier_terme);
  return and_global();
}

// The value must already fit an int, since the cast would change a larger one; operation_entiere
// checks this beforehand.
and_terme entier(long long v) {
  and_terme t;
  t.and_type_terme = type_entier;
  t.and_var_entier_ou_operateur = static_cast<int>(v);
  return t;
}

bool dans_les_entiers(long long v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Integer power: repeated squaring, with b < 0 giving 1, -1 or 0 as integer division would.
bool puissance_entiere(long long a, long long b, long long& r) {
  if (b < 0) {
    // Bases other than 1 and -1 give 0: 2 ** -1 is 0, while (-1) ** -3 is -1 because the exponent
    // is odd.
    r = a == 1 ? 1 : a == -1 ? (b % 2 == 0 ? 1 : -1) : 0;
    return true;
  }
  r = 1;
  long long base = a;
  while (b > 0) {
    if (b & 1) {
      // Both factors are within the int range, so the product fits a long long and the check sees
      // its true value.
      r *= base;
      if (!dans_les_entiers(r)) return false;
    }
    b >>= 1;
    // Squaring stops with the last exponent bit, since one unneeded square could leave the int
    // range and refuse a valid result: 50000 ** 1 squares nothing. For 3 ** 5 the base goes 3, 9,
    // 81 and r goes 3, then 243.
    if (b > 0) {
      base *= base;
      if (!dans_les_entiers(base)) return false;
    }
  }
  return true;
}

// Integer operation; the quotient is the single-precision one truncated toward zero.
const char* operation_entiere(int op, int a, int b, and_terme& r) {
  // Sums and products are formed in long long, so an overflow is caught by the final range check
  // instead of occurring in int.
  long long v = 0;
  switch (op) {
    case op_plus: v = static_cast<long long>(a) + b; break;
    case op_moins: v = static_cast<long long>(a) - b; break;
    case op_etoile: v = static_cast<long long>(a) * b; break;
    case op_b_oblique: {
      if (b == 0) return message_division;
      // 7 / 2 gives 3.5, then 3, and -7 / 2 gives -3. Operands above 2 to the power 24 may be
      // rounded on conversion: 16777217 / 1 gives 16777216.
      float q = static_cast<float>(a) / static_cast<float>(b);
      double t = std::trunc(static_cast<double>(q));
      // Compared as doubles before the cast, because converting an out-of-range value to an
      // integer is undefined.
      if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max())
        return message_resultat;
      v = static_cast<long long>(t);
      break;
    }
    default:
      if (!puissance_entiere(a, b, v)) return message_resultat;
  }
  if (!dans_les_entiers(v)) return message_resultat;
  r = entier(v);
  return nullptr;
}

// Real operation in the precision of T (float or double).
template <class T>
const char* operation_reelle(int op, T a, T b, T& r) {
  switch (op) {
    case op_plus: r = a + b; break;
    case op_moins: r = a - b; break;
    case op_etoile: r = a * b; break;
    case op_b_oblique:
      if (b == 0) return message_division;
      r = a / b;
      break;
    default: r = std::pow(a, b);
  }
  // Overflows and impossible powers arrive here as infinity or NaN; a negative base with a
  // fractional exponent is refused this way.
  return std::isfinite(r) ? nullptr : message_resultat;
}

// String joining: string + string, or string + integer; anything else is refused.
const char* concatenation(int op, const and_terme& gauche, const and_terme& droite, and_terme& r) {
  // The string must be on the left: an integer followed by a string is refused, as is a string
  // followed by a real.
  if (op != op_plus || gauche.and_type_terme != type_chaine) return message_concatenation;
  std::string texte;
  if (droite.and_type_terme == type_chaine)
    texte = and_concatener_chaines_cotees(gauche.texte(), droite.texte());
  else if (droite.and_type_terme == type_entier)
    texte = and_concatener_chaine_c_entier(gauche.texte(), droite.and_var_entier_ou_operateur);
  else
    return message_concatenation;
  if (texte.size() > static_cast<std::size_t>(and_lg_maxi_donnee)) return message_concatenation;
  r.and_type_terme = type_chaine;
  r.fixer_texte(texte);
  return nullptr;
}

// Expects an integer or a single real; the value of a double lies in another field.
float en_simple(const and_terme& t) {
  return t.and_type_terme == type_entier ? static_cast<float>(t.and_var_entier_ou_operateur)
                                         : t.and_var_reel;
}

// An integer mixed with a double passes through single precision first.
double en_double(const and_terme& t) {
  return t.and_type_terme == type_reel_d ? t.and_var_reel_d : static_cast<double>(en_simple(t));
}

// Looks the name (the current term) up among the enclosing counters, then the user variables;
// returns its entry in the variable store, 0 when not found.
int entree_variable(int niveau) {
  and_global_etat& g = and_global();
  // A name longer than and_lg_variable is not looked up at all.
  if (g.and_lg_terme > and_lg_variable) return 0;
  std::span<const std::string> noms(g.and_noms_variables);
  // Held at 0 or above because the count becomes an unsigned size, where a negative one would be
  // huge.
  int nb_compteurs = std::max(g.and_nb_niveaux - niveau, 0);
  // Counters come first, so a counter hides a user variable of the same name. Matches count from
  // 1: at level 2 of 4, entries 2 and 3 are searched, and a match on the second returns 2 + 2 - 1
  // = 3.
  if (int i = and_selecteur_chaines(
          noms.subspan(static_cast<std::size_t>(niveau), static_cast<std::size_t>(nb_compteurs)),
          and_lg_variable))
    return niveau + i - 1;
  // User variables start at entry 10, so a match on the first returns 9 + 1 = 10.
  if (int i = and_selecteur_chaines(noms.subspan(10, static_cast<std::size_t>(g.and_nb_variables)),
                                    and_lg_variable))
    return 9 + i;
  return 0;
}

// Action V: the name at the tail of the operand list replaced by its value.
void remplacer_par_valeur(int niveau, and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  and_terme courant = g;
  // Brings the name back into the current term, where entree_variable needs it; the term that
  // followed the name waits in `courant`.
  prendre_operande();
  int entree = entree_variable(niveau);
  if (entree == 0) {
    and_resultat = and_type_resultat::erreur;
    erreur_syntaxe(niveau,
                   and_nom_variable(g.and_var_chaine.data(), std::min(g.and_lg_terme, and_lg_variable)) +
                       " : VARIABLE INCORRECTE DANS EXPRESSION",
                   false);
    return;
  }
  and_consulter(classe_liste, file_variables,
                g.and_positions_variables[static_cast<std::size_t>(entree)]);
  if (!ajouter_operande(g)) {
    and_resultat = and_type_resultat::erreur;
    erreur_depassement(niveau, " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERANDES");
    return;
  }
  // The term after the name becomes current again, because the table must still answer for it once
  // the name has left the operator stack.
  static_cast<and_terme&>(g) = courant;
}

// Moves the `nombre` values of the expression to the level queue, strings as names.
void ecrire_valeurs(int niveau, int nombre, and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  for (int i = 0; i < nombre; ++i) {
    // Taken from the head, as the values were appended in source order; reading the tail would
    // reverse them.
    and_lecture(classe_liste, file_operandes, premier_terme);
    if (g.and_type_terme == type_chaine) {
      and_dequoter_chaine_donnee();
      g.and_type_terme = type_nom;
    }
    and_ecriture(classe_file, niveau);
    if (g.and_type_terme == type_erreur_depassement) {
      and_resultat = and_type_resultat::erreur;
      erreur_syntaxe(niveau, " ERREUR TRAITEMENT EXPRESSION ", true);
      return;
    }
  }
}

}  // namespace

and_reponse and_precedence_expression(int and_type_terme_precedent, int and_op_precedent, int& action) {
  // With + on top after an operand, a following * is taken but a following - reduces: 2+3*4
  // multiplies first, and 5+3-1 is (5+3)-1. A second ** is refused, so 2**3**2 needs parentheses.
  int ligne = ligne_sommet(and_op_precedent) + (and_type_terme_precedent == precedent_operande ? 7 : 0);
  cellule c = precedence[ligne][colonne_terme()];
  action = c.action;
  return c.reponse;
}

void and_action_operation(int and_op_precedent, and_type_resultat& and_resultat) {
  // The right operand was appended last and comes off first; swapping these two lines would turn a
  // - b into b - a.
  and_terme droite = prendre_operande();
  and_terme gauche = prendre_operande();
  // Relies on the order of the kind codes, integer, single, double, then string: the larger one
  // selects the arithmetic, so an integer with a single is computed in single.
  const int type = std::max(gauche.and_type_terme, droite.and_type_terme);
  and_terme r;
  const char* echec = nullptr;
  if (type == type_chaine) {
    echec = concatenation(and_op_precedent, gauche, droite, r);
  } else if (!and_est_nombre(gauche.and_type_terme) || !and_est_nombre(droite.and_type_terme)) {
    echec = message_resultat;
  } else if (type == type_entier) {
    echec = operation_entiere(and_op_precedent, gauche.and_var_entier_ou_operateur,
                              droite.and_var_entier_ou_operateur, r);
  } else if (type == type_reel) {
    r.and_type_terme = type_reel;
    echec = operation_reelle(and_op_precedent, en_simple(gauche), en_simple(droite), r.and_var_reel);
  } else {
    r.and_type_terme = type_reel_d;
    echec = operation_reelle(and_op_precedent, en_double(gauche), en_double(droite), r.and_var_reel_d);
  }
  // The operands are already off the list at this point. and_action_expression reports the
  // message, and the main loop's error exit resets the list.
  if (echec) {
    and_resultat = and_type_resultat::erreur;
    and_fixer_message(echec);
    return;
  }
  if (!ajouter_operande(r)) {
    and_resultat = and_type_resultat::erreur;
    and_fixer_message(" ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERANDES");
  }
}

void and_action_expression(int niveau, int action, int and_op_precedent, int& and_type_terme_precedent,
                           and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  const char* depassement_operandes = " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERANDES";
  bool plein = false;
  bool vide = false;
  int valeur = 0;
  switch (action) {
    // -3 becomes 0 - 3. The sign is then stacked as an ordinary operator and binds like one: -2 **
    // 2 is 0 - (2 ** 2), that is -4.
    case action_unaire: plein = !ajouter_operande(entier(0)); break;
    case action_nom:
      // The name is stored with its text but under an operator kind, which makes the main loop
      // stack op_nom. The next term then settles whether it is a function or a variable.
      g.and_type_terme = type_operateur;
      g.and_var_entier_ou_operateur = op_nom;
      plein = !ajouter_operande(g);
      break;
    case action_fonction:
      // op_nom leaves the stack and the current "(" becomes op_fonction, which the main loop
      // stacks in its place. The new count keeps the arguments of the call apart from the values
      // of the enclosing list.
      and_depiler(g.and_pile_operateurs, valeur, vide);
      g.and_var_entier_ou_operateur = op_fonction;
      and_empiler(g.and_pile_nb_arguments, 1, plein);
      break;
    case action_operande: plein = !ajouter_operande(g); break;
    case action_virgule:
      // The top count belongs to the innermost function call or, outside calls, to the whole list.
      // Plain parentheses have none of their own, so (1,(2,3)) yields three values.
      and_depiler(g.and_pile_nb_arguments, valeur, vide);
      and_empiler(g.and_pile_nb_arguments, valeur + 1, plein);
      break;
    case action_variable:
      remplacer_par_valeur(niveau, and_resultat);
      // The name is now a value, so the same term is next looked up in an "after an operand" row.
      if (and_resultat != and_type_resultat::erreur) and_type_terme_precedent = precedent_operande;
      return;
    case action_operation:
    case action_evaluer: {
      // Evaluation overwrites the current term, which is still the operator, comma or ")" that
      // triggered it and that the main loop goes on with.
      and_terme courant = g;
      if (action == action_operation)
        and_action_operation(and_op_precedent, and_resultat);
      else
        and_action_fonction(and_resultat);
      if (and_resultat == and_type_resultat::erreur) {
        erreur_syntaxe(niveau, g.and_message, false);
        return;
      }
      static_cast<and_terme&>(g) = courant;
      return;
    }
  }
  if (plein) {
    and_resultat = and_type_resultat::erreur;
    erreur_depassement(niveau, depassement_operandes);
  }
}

void and_analyse_liste_expressions(int source, int niveau, and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  bool plein = false;
  bool vide = false;
  // Stands for the "(" already read by the caller. Its matching ")" empties the stack and so ends
  // the loop.
  and_empiler(g.and_pile_operateurs, op_par_o, plein);
  and_empiler(g.and_pile_nb_arguments, 1, plein);
  int precedent = precedent_operateur;
  int sommet = op_par_o;
  and_resultat = and_type_resultat::un_terme;
  consulter_sans_fin_de_phrase(source, niveau);
  while (!and_pile_vide(g.and_pile_operateurs) && and_resultat != and_type_resultat::erreur) {
    int action = 0;
    const and_reponse reponse = and_precedence_expression(precedent, sommet, action);
    // Must precede the stack move: an operation needs its operator still on top, and a name must
    // already have become op_nom when it is taken below.
    if (action != 0) and_action_expression(niveau, action, sommet, precedent, and_resultat);
    if (and_resultat == and_type_resultat::erreur) break;
    int valeur = 0;
    switch (reponse) {
      case and_reponse::prendre:
        if (g.and_type_terme == type_operateur) {
          precedent = precedent_operateur;
          sommet = g.and_var_entier_ou_operateur;
          and_empiler(g.and_pile_operateurs, sommet, plein);
          if (plein) {
            and_resultat = and_type_resultat::erreur;
            erreur_depassement(niveau,
                               " ERREUR TRAITEMENT EXPRESSION : DEPASSEMENT CAPACITE OPERATEURS");
            break;
          }
        } else {
          precedent = precedent_operande;
        }
        consulter_sans_fin_de_phrase(source, niveau);
        break;
      case and_reponse::reduire:
        // The current term is not consumed but tested again against the uncovered operator. In
        // (2+3*4) the one ")" reduces * to 12, then + to 14, and then matches "(".
        and_depiler(g.and_pile_operateurs, valeur, vide);
        and_sommet_pile(g.and_pile_operateurs, sommet, vide);
        break;
      case and_reponse::apparier:
        and_depiler(g.and_pile_operateurs, valeur, vide);
        and_sommet_pile(g.and_pile_operateurs, sommet, vide);
        // Nothing is read past the last ")", so what follows the expression is left to the caller.
        // `precedent` stays an operand, as a closed parenthesis or call counts as a value.
        if (!vide) consulter_sans_fin_de_phrase(source, niveau);
        break;
      default: {
        and_resultat = and_type_resultat::erreur;
        // A term that is itself an error is reported as such; a valid term in the wrong place gets
        // the precedence message.
        bool terme_erreur = and_est_erreur(g.and_type_terme);
        erreur_syntaxe(niveau,
                       terme_erreur ? " SYNTAXE EXPRESSION INCORRECTE"
                                    : " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE",
                       terme_erreur);
      }
    }
  }
  if (and_resultat != and_type_resultat::erreur) {
    int nombre = 0;
    and_depiler(g.and_pile_nb_arguments, nombre, vide);
    if (nombre > 1) and_resultat = and_type_resultat::plusieurs;
    ecrire_valeurs(niveau, nombre, and_resultat);
  }
  // Also reached when ecrire_valeurs fails. Leftover operands, operators or counts would otherwise
  // mix with those of the next expression.
  if (and_resultat == and_type_resultat::erreur) {
    and_initialiser_structure(classe_liste, file_operandes);
    and_initialiser_pile(g.and_pile_operateurs, and_nb_maxi_operateurs);
    and_initialiser_pile(g.and_pile_nb_arguments, and_nb_maxi_arguments);
  }
}
