#pragma once
// The fatal stop: the one way a run ends before its normal end.
//
// Library code never calls exit(): it throws `arret_fatal`, which carries the exit
// status up to main(). main() catches it, flushes every open unit and returns the
// status. Notes are finalised only on the normal path, never from here. A stop of the
// data file's reading (its end met where a term was expected, a wrong end word) is a
// fatal stop too, marked so: the run's own end catches it, and finishes the notes as
// after a command error. So is the stop of a processing command on a command error found
// deep inside its calculation, where no error flag reaches.

// Exit statuses of a run. The reader's internal failure keeps a status of its own.
constexpr int statut_fin_normale = 0;      // a word beginning "FIN_", or "-v" alone
constexpr int statut_erreur = 1;           // command errors and every other stop
constexpr int statut_erreur_lecteur = 10;  // the reader's queues in an impossible state

/// Exception carrying the exit status of a run that stops at once.
struct arret_fatal {
  int statut;
  bool lecture_arretee = false;   ///< the reading of the data file stopped: notes to finish
  bool commande_arretee = false;  ///< a command stopped on a command error: notes to finish
};

/// Ends the run at once with exit status `statut`: flushes every output unit, then throws
/// `arret_fatal`.
[[noreturn]] void arreter_execution(int statut);

/// Stops the reading of the data file: flushes every output unit, then throws
/// `arret_fatal` with status 1, marked as a stop of the reading.
[[noreturn]] void arreter_lecture();

/// Stops a processing command on the command error it has just reported: flushes every
/// output unit, then throws `arret_fatal` with status 1, marked as a stop of a command.
[[noreturn]] void arreter_commande();
