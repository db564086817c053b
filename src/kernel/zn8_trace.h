#pragma once
// The kernel's trace file: equilibrium, design and creep iteration traces.
//
// The trace unit and file name are kernel parameters; unit 0 means no trace file. The
// main program opens the trace at start-up on unit 99 and leaves it open until the run
// ends.

#include <string_view>

#include "base/ligne_libre.h"
#include "kernel/zn8_err_erreurs.h"

/// Closes the trace unit set before, if any, then opens `fichier_trace_optimisation` (its
/// trailing blanks removed, never cut) on `unite_trace_optimisation`, from its start when
/// `effacer`, else appending. `trace_equilibre` asks for the equilibrium iterations too.
/// Does not empty the error record. A file that cannot be opened gives (40030, 0) reported
/// as "ZN8_Fixer_Trace_dimensionnement"; the unit is kept.
void zn8_fixer_trace_dimensionnement(int unite_trace_optimisation,
                                     std::string_view fichier_trace_optimisation, bool effacer,
                                     bool trace_equilibre, zn8_statut& ier_2);

/// Closes the trace file, if one is open, and sets the trace unit to 0.
void zn8_clore_trace_dimensionnement();

/// True when a trace unit is set (writers test it before building a line).
bool zn8_trace_ouverte();

/// True when a trace unit is set and equilibrium tracing is on.
bool zn8_trace_equilibre_ouverte();

/// The kernel's trace line, emptied and begun with `debut`: a traced event of the
/// integration builds its line in it, reusing its buffer, then writes it.
ligne_libre& zn8_trace_ligne(std::string_view debut);

/// Writes `ligne` on the trace file when a trace unit is set.
void zn8_trace_ecrire(const ligne_libre& ligne);

/// Writes `ligne` on the trace file when a trace unit is set and equilibrium tracing is on.
void zn8_trace_ecrire_equilibre(const ligne_libre& ligne);
