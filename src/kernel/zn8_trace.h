#pragma once
// The kernel's trace file: equilibrium, design and creep iteration traces.
//
// The trace unit and file name are kernel parameters; unit 0 means no trace file. The
// main program opens the trace at start-up on unit 99 and leaves it open until the run
// ends.
//
// A trace keeps to a budget: a line that would take the file past `zn8_budget_trace`
// bytes is replaced by one line saying that the trace stops and why, and nothing more is
// traced (the writers are told the trace is closed). The calculation and the notes do
// not depend on it.

#include <cstdint>
#include <string_view>

#include "base/ligne_libre.h"
#include "kernel/zn8_err_erreurs.h"

/// The most bytes a trace file takes before it stops: 256 MB (a design of a hundred thousand
/// combinations traces gigabytes, of which only the beginning is ever read).
constexpr std::uint64_t zn8_budget_trace = std::uint64_t{256} << 20;

/// What the trace file has written of its budget.
struct zn8_trace_etat {
  std::uint64_t octets = 0;                 ///< bytes written since the file was set
  std::uint64_t budget = zn8_budget_trace;  ///< a smaller one is set by tests only
  bool arretee = false;                     ///< the budget is spent: nothing more is traced
};

/// Closes the trace unit set before, if any, then opens `fichier_trace_optimisation` (its
/// trailing blanks removed, never cut) on `unite_trace_optimisation`, from its start when
/// `effacer`, else appending. `trace_equilibre` asks for the equilibrium iterations too.
/// Does not empty the error record. A file that cannot be opened gives (40030, 0) reported
/// as "ZN8_Fixer_Trace_dimensionnement"; the unit is kept. The new file starts with its
/// whole budget.
void zn8_fixer_trace_dimensionnement(int unite_trace_optimisation,
                                     std::string_view fichier_trace_optimisation, bool effacer,
                                     bool trace_equilibre, zn8_statut& ier_2);

/// Closes the trace file, if one is open, and sets the trace unit to 0.
void zn8_clore_trace_dimensionnement();

/// Sets the budget of the trace file to `octets` instead of `zn8_budget_trace`, until the
/// kernel is reset: for tests, which spend a small budget in a few lines.
void zn8_fixer_budget_trace(std::uint64_t octets);

/// True when a trace unit is set and the trace has not stopped on its budget (writers test
/// it before building a line).
bool zn8_trace_ouverte();

/// True when a trace unit is set and equilibrium tracing is on.
bool zn8_trace_equilibre_ouverte();

/// The kernel's trace line, emptied and begun with `debut`: a traced event of the
/// integration builds its line in it, reusing its buffer, then writes it.
ligne_libre& zn8_trace_ligne(std::string_view debut);

/// Writes `ligne` on the trace file when the trace is open; a line that would take the
/// file past its budget is replaced by the line that stops the trace.
void zn8_trace_ecrire(const ligne_libre& ligne);

/// Writes `ligne` on the trace file when a trace unit is set and equilibrium tracing is on.
void zn8_trace_ecrire_equilibre(const ligne_libre& ligne);
