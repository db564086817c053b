#pragma once
// The 17 functions of expressions, and the clothoid point.

#include "reader/and_syntaxe.h"

/// Evaluates the function call whose name and arguments are at the tail of the operand list:
/// `and_resultat` one term with the value appended to the operand list, or error with the
/// message in `and_message` (function not defined, or arguments of a wrong kind, number or
/// value).
void and_action_fonction(and_type_resultat& and_resultat);

/// Coordinates of the point at arc length `s` from the start point of a clothoid of parameter
/// `a` whose radius there is `r` (its sign giving the side), in the frame of the start point and
/// its tangent; `erreur` set when a <= 1e-6 or |r| <= 1e-6 or the series does not converge.
void clotho(double a, double r, double s, double& x, double& y, bool& erreur);
