#pragma once
// Directed lists: a body repeated for every combination of up to nine nested counters.

/// Reads and checks a directed list (its first "<" already read); on an error writes the error
/// term to the output queue and sets `and_erreur_syntaxique`.
void and_acquisition_liste_dirigee(bool& and_erreur_syntaxique);
/// Produces the values of an accepted list into the output queue, or its error terms.
void and_evaluation_liste_dirigee();
