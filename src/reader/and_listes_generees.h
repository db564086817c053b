#pragma once
// Generated lists: "n * x", "x A y", "x A y DIV n", "x A y INC d" and "x REP n INC d".
//
// When a list of terms ends with its operands in the level queue, the generation
// checks them and replaces them by a packed form (a repeater or an incrementer
// followed by its values) that the queue unfolds only when the values are read.

#include "reader/and_syntaxe.h"

/// Runs the generation of the list's operator and, on failure, leaves the error term in
/// level queue `niveau`; `and_resultat` several values, one value or error.
void and_action_liste_termes(int niveau, int and_op_precedent, and_type_resultat& and_resultat);
/// n "*" x: x repeated n times (n an integer from 1 to 100000).
void and_action_dupliquer(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat);
/// x "A" y: from x to y by steps of 1, then y.
void and_action_a(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat);
/// x "A" y "DIV" n: the interval cut into n parts.
void and_action_diviser(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat);
/// x "A" y "INC" d: from x by steps of d up to the last value before y, then y.
void and_action_increment(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat);
/// x "REP" n "INC" d: x, x + d, ..., x + n d.
void and_action_repeter(int niveau, bool& and_autre_erreur, and_type_resultat& and_resultat);
