#pragma once
// The kernel's trace file: equilibrium, design and creep iteration traces.
//
// The trace unit and file name are kernel parameters; unit 0 means no trace file. The
// main program opens the trace at start-up on unit 99 and leaves it open until the run
// ends.
//
// A trace keeps to a budget: the file never passes `zn8_budget_trace` bytes, its last
// line included. A line is written only while the line that stops the trace still fits
// after it; the first line that leaves no room for it is replaced by that line, which says
// that the trace stops and why, and nothing more is traced (the writers are told the trace
// is closed). The calculation and the notes do not depend on it.

#include <cstdint>
#include <string_view>

#include "base/ligne_libre.h"
#include "kernel/zn8_err_erreurs.h"

/// The most bytes a trace file takes before it stops: 256 MB (a design of a hundred thousand
/// combinations traces gigabytes, of which only the beginning is ever read).
constexpr std::uint64_t zn8_budget_trace = std::uint64_t{256} << 20;

/// The line that stops a trace whose budget is `budget` bytes is made of these two texts
/// with the budget written in decimal between them.
inline constexpr std::string_view zn8_trace_arret_debut =
    " Trace arr\xEAt\xE9"
    "e : elle d\xE9"
    "passerait sa taille limite de ";
inline constexpr std::string_view zn8_trace_arret_fin =
    " octets ; la suite du calcul n'est pas trac\xE9"
    "e (les notes ne changent pas)";

/// The bytes that the line stopping a trace of budget `budget` takes, its line end included:
/// the room every trace keeps free for it.
constexpr std::uint64_t zn8_taille_arret_trace(std::uint64_t budget) {
  std::uint64_t chiffres = 1;
  for (; budget >= 10; budget /= 10) ++chiffres;
  return zn8_trace_arret_debut.size() + chiffres + zn8_trace_arret_fin.size() + 1;
}

/// The most bytes of lines a trace of budget `budget` writes: the budget less the room kept
/// for its stop line (0 when the stop line alone does not fit).
constexpr std::uint64_t zn8_limite_lignes_trace(std::uint64_t budget) {
  const std::uint64_t reserve = zn8_taille_arret_trace(budget);
  return budget >= reserve ? budget - reserve : 0;
}

/// What the trace file has written of its budget.
struct zn8_trace_etat {
  std::uint64_t octets = 0;                 ///< bytes written since the file was set
  std::uint64_t budget = zn8_budget_trace;  ///< a smaller one is set by tests only
  /// The bytes of lines the budget allows, its stop line set apart (`zn8_limite_lignes_trace`).
  std::uint64_t limite = zn8_limite_lignes_trace(zn8_budget_trace);
  bool arretee = false;  ///< the budget is spent: nothing more is traced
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
/// kernel is reset: for tests, which spend a small budget in a few lines. A budget smaller
/// than its stop line (`zn8_taille_arret_trace`) leaves the file empty.
void zn8_fixer_budget_trace(std::uint64_t octets);

/// True when a trace unit is set and the trace has not stopped on its budget (writers test
/// it before building a line).
bool zn8_trace_ouverte();

/// True when a trace unit is set and equilibrium tracing is on.
bool zn8_trace_equilibre_ouverte();

/// The kernel's trace line, emptied and begun with `debut`: a traced event of the
/// integration builds its line in it, reusing its buffer, then writes it.
ligne_libre& zn8_trace_ligne(std::string_view debut);

/// Writes `ligne` on the trace file when the trace is open; a line after which the stop
/// line would no longer fit in the budget is replaced by the stop line, so the file never
/// passes its budget.
void zn8_trace_ecrire(const ligne_libre& ligne);

/// Writes `ligne` on the trace file when a trace unit is set and equilibrium tracing is on.
void zn8_trace_ecrire_equilibre(const ligne_libre& ligne);
