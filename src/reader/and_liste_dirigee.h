#pragma once
// Directed lists: a body repeated for every combination of up to nine nested counters.
//
//   < < < (I+J) > I = 1 A 2 > J = 10 A 20 DIV 1 >   gives 11, 12, 21, 22
//
// L "<" (2 <= L <= 10), the body, ">", then from the innermost counter outwards L - 1
// definitions "NAME = list of terms >". The body and the inner counters' lists may use
// the enclosing counters by name, and CPTR('NAME') for the number of values taken.

#include "reader/and_syntaxe.h"

/// Reads and checks a directed list (the unit analysis has given its second term back to the
/// lexer stream); on an error writes the error term to the output queue, sets
/// `and_niveau_erreur`, resets `and_nb_niveaux` to 1 and sets `and_erreur_syntaxique`.
void and_acquisition_liste_dirigee(bool& and_erreur_syntaxique);
/// Produces the values of an accepted list into the output queue, or its error terms;
/// resets `and_nb_niveaux` to 1.
void and_evaluation_liste_dirigee();
/// Writes the error terms of a failed evaluation (`and_resultat` error when the failure was a syntax
/// error of a list of terms), with the current value of each enclosing counter.
void and_erreur_liste_dirigee(and_type_resultat and_resultat);
