#pragma once
// The budget of the kernel's trace file: the most bytes it takes, the line that stops it, and
// what it has written of that budget (a part of the kernel's state, zn8_noyau.h).
//
// A trace keeps to a budget: the file never passes `zn8_budget_trace` bytes, its last
// line included. A line is written only while the line that stops the trace still fits
// after it; the first line that leaves no room for it is replaced by that line, which says
// that the trace stops and why, and nothing more is traced (the writers are told the trace
// is closed). The calculation and the notes do not depend on it.

#include <cstdint>
#include <string_view>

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
  /// The bytes of lines that may still be written: `limite` less `octets`, 0 once the trace
  /// has stopped. A line is written without more ado while it fits in them: the one test
  /// that each traced line pays.
  std::uint64_t reste = zn8_limite_lignes_trace(zn8_budget_trace);
  bool arretee = false;  ///< the budget is spent: nothing more is traced
};
