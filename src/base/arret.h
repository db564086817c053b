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
  int signal = 0;                 ///< the signal that interrupted the run: notes to finish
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

// Signals. SIGINT, SIGTERM and SIGHUP (Ctrl-C, a batch scheduler's time limit, a closed
// terminal) interrupt a run without losing what it wrote: the handler only notes the signal,
// since nothing can be formatted or written from it safely, and the run stops at its next
// safe point while its commands run (between two commands, at each equilibrium solve, at each
// title, paragraph or table of the notes) through the fatal stop, marked with the signal, so
// that its outputs say so and are finished. main() then ends the process by the same signal.

/// Installs the handler of SIGINT, SIGTERM and SIGHUP, but of those the caller ignores
/// (`nohup`). It notes the first signal and gives those it handles their default action
/// back, so that a second one ends the process at once.
void arret_installer_signaux();

/// A safe point: while the safe points are open, when a signal has been noted and has not
/// stopped the run yet, flushes every output unit and throws `arret_fatal` with status 128 +
/// the signal, marked with it. Does nothing otherwise.
void arreter_si_signal();

/// Opens the safe points: the commands start, and whoever runs them catches the stop.
void arret_ouvrir_signaux();

/// Closes the safe points: the run is ending, and a signal noted from now on stops nothing
/// (the outputs are finished whole).
void arret_clore_signaux();

/// The signal that stopped the run at a safe point, 0 when none did.
int arret_signal_traite();

/// The first signal noted since the run began, whether or not it stopped it at a safe point
/// (one that came while the run was ending is honoured once its outputs are in place); 0 when
/// none came.
int arret_signal_recu();

/// Notes the signal `numero` as the handler does (tests), or, with 0, forgets the signal noted and opens
/// the safe points again (the start of a run).
void arret_noter_signal(int numero);
