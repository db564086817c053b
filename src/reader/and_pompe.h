#pragma once
// Reader initialisation and the term pump.
//
// The pump moves one whole phrase at a time (up to a phrase end or the end of the
// file) from the output queue into the output list, analysing units of the data file
// as needed, echoing the phrase into the error file, then delivers its terms one by
// one into the current term (`and_terme_courant()`). An error term is reported when it
// is reached, and the reader then starts afresh from the next data line.

/// Initialises the reader: tables, modes and units to their defaults, queues, stacks, lexer.
/// User variables survive it.
void and_initialiser_anadon();
/// Initialises the reader (`and_initialiser_anadon`, variables emptied) and sets it as a run
/// of vok uses it: the data file read on unit 50, each line echoed raw on standard output,
/// each analysed phrase echoed in the error file in pieces of 80 characters, strings
/// delivered without their quotes, phrase ends skipped, lines cut after 200 columns.
void and_initialiser_lecteur_vok();
/// Replaces the reader's whole state by a fresh one, as at the start of the run (tests).
void and_global_reinitialiser();
/// Empties the variable store.
void and_initialiser_variables();
/// Delivers the next term into the current term. `erreur` is cleared first and set when the
/// term is an error term, which has then been reported and the reader reset.
void and_lire_terme(bool& erreur);
/// Pushes back the term delivered last: the next `and_lire_terme` delivers it again.
void and_relire_donnee();
/// The next `and_lire_terme` delivers the current phrase again from its first term.
void and_relire_phrase();
/// Number of terms of the current phrase, from the next one to be delivered, that are of the
/// sort `type` (k > 0 kind k, 0 operands, -1 integers, -2 and -3 numbers), without consuming them.
int and_nombre_termes(int type);
/// Echoes the erroneous unit, as read from the data file, on the reader's message unit.
void and_echo_chaine_erronee();
/// Echoes the messages of the error term and of the further error terms of the same failure.
void and_echo_message_erreur(int and_debut_echo);
