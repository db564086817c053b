#pragma once
// The fatal stop: the one way a run ends before its normal end.
//
// Library code never calls exit(): it throws `arret_fatal`, which carries the exit
// status up to main(). main() catches it, flushes every open unit and returns the
// status. Notes are finalised only on the normal path, never from here.

/// Exception carrying the exit status of a run that stops at once.
struct arret_fatal {
  int statut;
};

/// Ends the run at once with exit status `statut`: flushes every output unit, then throws
/// `arret_fatal`.
[[noreturn]] void arreter_execution(int statut);
