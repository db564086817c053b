#pragma once
// Parenthesised expressions.
//
// Wherever a list of terms expects an operand, "(" starts an expression: integer,
// single and double arithmetic with + - * / **, signs, nested parentheses, the values
// of variables and of the counters of directed lists, the 17 functions, and the
// joining of quoted strings (whose result becomes a name). A parenthesised list of
// expressions separated by "," yields all their values. Values are computed while the
// expression is read, on an operator-precedence table; only the final values reach
// the level queue.

#include "reader/and_syntaxe.h"

/// Called on a "(": analyses up to the matching ")" from `source` and writes the values to
/// level queue `niveau`; `and_resultat` one value, several values or error (error term written).
void and_analyse_liste_expressions(int source, int niveau, and_type_resultat& and_resultat);
/// Answer of the expression precedence table for the current term (take, reduce, match or
/// refuse), with the action to perform first in `action` (0 none, 1 to 8).
and_reponse and_precedence_expression(int and_type_terme_precedent, int and_op_precedent, int& action);
/// Performs one action of the table; on failure `and_resultat` error and the error term written.
void and_action_expression(int niveau, int action, int and_op_precedent, int& and_type_terme_precedent,
                           and_type_resultat& and_resultat);
/// Evaluates the operator `and_op_precedent` on the last two operands of the operand list and
/// appends the result; on failure `and_resultat` error with the message in `and_message`.
void and_action_operation(int and_op_precedent, and_type_resultat& and_resultat);
