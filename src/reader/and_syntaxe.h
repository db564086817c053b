#pragma once
// Syntactic units and lists of terms.
//
// When the term pump finds the output queue empty, the reader analyses one unit of
// the data file: an assignment "< NAME = value >", a directed list, a list of terms
// (an operand, possibly signed or parenthesised, optionally followed by "*", "A",
// "DIV", "INC" or "REP" generating a list), or a single term passed through. Errors
// become error terms in the level queue, reported later by the pump.

#include <string_view>

/// Answer of a precedence table (lists of terms, expressions) to the current term.
enum class and_reponse {
  prendre,           // take the term
  reduire,           // reduce (expressions)
  fin_liste,         // end the list (lists of terms)
  apparier,          // match a ")" (expressions)
  refuser,           // error
  signe_expression,  // a sign or a parenthesised expression follows (lists of terms)
};

/// The kind of the term before the current one, which the precedence tables ask
/// (`and_type_terme_precedent`): an operand, or an operator (or nothing yet).
constexpr int precedent_operande = 1;
constexpr int precedent_operateur = 2;

/// What an analysis gives back (`and_resultat`).
enum class and_type_resultat {
  erreur,     // failed: its error term is written
  un_terme,   // one term or value
  plusieurs,  // several values (a generated list, a list of expressions)
};

/// Analyses one unit from the lexer stream into the output queue.
void and_analyse_unite_syntaxique();
/// Analyses one list of terms from `source` (class 0 the lexer stream, or 2 the pre-queue
/// `niveau`) into level queue `niveau`; `and_resultat` one term, several values or error.
void and_analyse_liste_termes(int source, int niveau, and_type_resultat& and_resultat);
/// Answer of the list-of-terms precedence table for the current term.
and_reponse and_precedence_liste_termes(int and_type_terme_precedent, int and_op_precedent);
/// Writes the current term to level queue `niveau`; on overflow `and_resultat` error and an error term.
void and_action_operande(int niveau, and_type_resultat& and_resultat);
/// Reads the term after a sign (the current term) and applies the sign to it; a term that is
/// not a number gives an error term and `and_resultat` error.
void and_mutation_operande(int source, int niveau, and_type_resultat& and_resultat);
/// Makes a syntax-error term (kind 10, text `and_message`, value `coderr`) in level queue
/// `and_niveau_file`, after the current term when `and_autre_erreur` is set.
void and_traitement_erreur(int and_niveau_file, bool and_autre_erreur, int coderr);
/// Makes the current term an overflow term (kind 12, text `and_message`, value `coderr`) and,
/// when `and_niveau_file` is 1 or more, empties that level queue and writes the term to it.
void and_traitement_depassement(int and_niveau_file, int coderr);

/// Sets `and_message` to `texte`, blank-padded or cut to 80 characters.
void and_fixer_message(std::string_view texte);
/// Empties level queue `niveau`, then makes a syntax-error term with `texte` in it.
void and_erreur_niveau(int niveau, std::string_view texte, bool and_autre_erreur, int coderr);
