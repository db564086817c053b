#pragma once
// The term queues of the reader.
//
// Every term passed between the reader's layers waits in a queue named by (class,
// file): class 0 the lexer stream (the data file itself), 1 the lists (1 output list,
// 2 variable list, 3 operand list), 2 the pre-queues and 3 the level queues of levels
// 1 to 10 (level queue 1 is the output queue). Each queue keeps a circular run of
// slots and a text stretch emptied when the queue empties, in storage of its own that
// grows as far as the queue is used, up to its capacity. A term is appended from the current
// term and read back into it; a full queue turns the current term into an overflow
// term instead of writing past its capacity.

#include "reader/and_global.h"

/// Makes `confil` the record of an empty queue of `lgfile` terms and `lgchai` characters.
void and_initialiser_file(and_controle_file& confil, int lgfile, int lgchai);
/// Appends the current term at the tail (no capacity check: `and_ecriture` does it).
void and_enfiler(and_controle_file& confil, and_stockage_file& stockage);
/// Takes the head term into the current term, unfolding repeaters and incrementers;
/// kind 15 when the queue is empty.
void and_defiler_tete(and_controle_file& confil, and_stockage_file& stockage);
/// Takes the tail term into the current term; kind 15 when the queue is empty.
void and_defiler_queue(and_controle_file& confil, and_stockage_file& stockage);
/// Copies the term at the reading position into the current term; kind 15 when there is none.
void and_consulter_file(and_controle_file& confil, and_stockage_file& stockage);

/// Sets every queue's capacity (once per reader initialisation).
void and_initialiser_gerfil();
/// Makes one queue empty; a pre-queue whose lexer stream is marked keeps its last unit.
void and_initialiser_structure(int classe, int file);
/// Appends the current term, or turns it into an overflow term (kind 12, code
/// 100 x classe + file) when the queue is full; the queue then refuses terms until emptied.
void and_ecriture(int classe, int file);
/// Takes a term out (positi 1 head, -1 tail), or reads a new unit when `classe` is 0;
/// kind 15 with code 100 x classe + file when nothing is taken.
void and_lecture(int classe, int file, int positi);
/// Consults a term (positi 1 head, 0 current then advance, -1 tail, k > 1 the k-th) without
/// removing it, or reads a new unit when `classe` is 0; kind 15 when there is none.
void and_consulter(int classe, int file, int positi);
/// Marks the queue (or the lexer stream of file 1) so that its next access gives the same term
/// again. Ends the run with status 10 for the lexer stream of another file.
void and_reconsulter(int classe, int file);
/// Reading position of the queue (-1 when not positioned).
int and_position_lecture(int classe, int file);
/// Number of terms held.
int and_nb_termes(int classe, int file);
/// Sets the reading position of a queue to `position` and clears its re-consultation mark.
void and_positionner(int classe, int file, int position);
/// Kind of the term at `position` (1 the head) of a queue, without consulting it; 15 when none.
int and_type_a_position(int classe, int file, int position);

/// Receiver of the text pieces of `and_echo_chaine`.
using and_echo_fonction = void (*)(const char* chaine, int lgchai);
/// Sends `lgueur` - 1 characters of the queue's text, from `debut` characters after the blank
/// of its head term, to `echo` in pieces of at most `and_lg_envoi_echo` characters cut at blanks.
void and_echo_chaine(and_echo_fonction echo, int classe, int file, int debut, int lgueur);
/// Start (on its blank, in the queue's text stretch) and length of the text of the term at
/// `position` (1 the head); used to echo part of a queue.
void and_texte_a_position(int classe, int file, int position, int& debut, int& lg);
