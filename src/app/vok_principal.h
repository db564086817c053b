#pragma once
// One run of vok, as main() makes it, and the reset that brings a process back to its
// state at start so that it can make another run (the fuzz targets and the replay test
// run many data files in one process).

/// One run on the data file named on the command line, a name ending in ".vok" ("-v" first
/// prints the version; "-h", "--help", no name or another name print the usage and create
/// nothing); returns the exit status. A fatal stop passes through as `arret_fatal`.
int vok_principal(int argc, char** argv);

/// What main() does: `vok_principal`, the fatal stop caught and its status returned, every
/// unit flushed and every output file closed (the notes and the drawing folder then take the
/// place of the earlier ones); each file that could not be written is named on standard
/// error with the system's reason, and the status is then 1 at least. A run that a signal
/// stopped returns 128 + the signal (`arret_signal_traite` tells it).
int vok_executer(int argc, char** argv);

/// Brings every subsystem's state back to its state at start: units (every file closed,
/// unit 6 on standard output), reader and user variables, container toolbox, options,
/// file names, note writer, drawing layer, kernel store, parameters and trace, materials,
/// sections.
void vok_reinitialiser_etats();
