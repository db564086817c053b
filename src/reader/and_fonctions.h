#pragma once
// The 17 functions of expressions, and the clothoid point.

/// Evaluates the function call whose name and arguments are at the tail of the operand list:
/// `and_resultat` 2 with the value appended to the operand list, or 1 with the message in
/// `and_message` (function not defined, or arguments of a wrong kind, number or value).
void and_action_fonction(int& and_resultat);

/// Coordinates of the point at arc length `s` from the start point of a clothoid of parameter
/// `a` whose radius there is `r` (its sign giving the side), in the frame of the start point and
/// its tangent; `erreur` set when a <= 1e-6 or |r| <= 1e-6 or the series does not converge.
void clotho(double a, double r, double s, double& x, double& y, bool& erreur);
