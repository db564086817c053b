#pragma once
// Parenthesised expressions.

/// Called on a "(": analyses up to the matching ")" from `source` and writes the values to
/// level queue `niveau`; `and_resultat` 2 one value, 3 several values, 1 error (error term written).
void and_analyse_liste_expressions(int source, int niveau, int& and_resultat);
