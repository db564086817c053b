#pragma once
// The kernel's trace file: equilibrium, design and creep iteration traces.
//
// The trace unit and file name are kernel parameters; unit 0 means no trace file. The
// main program opens the trace at start-up on unit 99 and leaves it open until the run
// ends.
//
// A trace keeps to its budget (zn8_trace_budget.h). The tests that every traced event pays
// (whether the trace is open, the line it is built in) are inline: they are asked hundreds
// of thousands of times in a run.

#include <array>
#include <cstdint>
#include <string_view>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_trace_budget.h"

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
inline bool zn8_trace_ouverte() {
  const zn8_noyau_etat& noyau = zn8_noyau();
  return noyau.par.zn8_par_unite_trace_optimisation > 0 && !noyau.trace.arretee;
}

/// True when a trace unit is set, the trace has not stopped and equilibrium tracing is on.
inline bool zn8_trace_equilibre_ouverte() {
  const zn8_noyau_etat& noyau = zn8_noyau();
  return noyau.par.zn8_par_unite_trace_optimisation > 0 && !noyau.trace.arretee &&
         noyau.par.zn8_par_trace_equilibre;
}

/// The kernel's trace line, emptied and begun with `debut`: a traced event of the
/// integration builds its line in it, reusing its buffer, then writes it.
inline ligne_libre& zn8_trace_ligne(std::string_view debut) {
  ligne_libre& ligne = zn8_noyau().ligne_trace;
  ligne.vider();
  return ligne << debut;
}

/// Appends a triple (strains, efforts, a direction) to a trace line: its three numbers as
/// three `<<`.
inline ligne_libre& operator<<(ligne_libre& ligne, const std::array<double, 3>& v) {
  return ligne.reels(v[0], v[1], v[2]);
}

/// Ends the trace whose next line does not fit in what its budget leaves: writes the stop
/// line where it fits, and nothing more is traced. Does nothing without a trace unit or
/// once the trace has stopped. For `zn8_trace_ecrire`.
void zn8_trace_arreter();

/// Writes `ligne` on the trace file when the trace is open; a line after which the stop
/// line would no longer fit in the budget is replaced by the stop line, so the file never
/// passes its budget. Inline: every traced line pays it, so a line that fits costs one test
/// of the budget (`reste`, 0 once the trace has stopped) and one of the unit.
inline void zn8_trace_ecrire(const ligne_libre& ligne) {
  zn8_noyau_etat& noyau = zn8_noyau();
  zn8_trace_etat& trace = noyau.trace;
  const int unite = noyau.par.zn8_par_unite_trace_optimisation;
  const std::string_view texte = ligne.vue();
  const std::uint64_t n = texte.size() + 1;  // with its line end
  if (n <= trace.reste && unite > 0) [[likely]] {
    trace.reste -= n;
    trace.octets += n;
    unite_ecrire_ligne(unite, texte);
  } else {
    zn8_trace_arreter();
  }
}

/// Writes `ligne` on the trace file when a trace unit is set and equilibrium tracing is on.
void zn8_trace_ecrire_equilibre(const ligne_libre& ligne);

/// While it lives nothing is traced (the trace unit set aside): the solves a caller makes
/// to check its own result, which the trace does not show. The trace is back as it was
/// when it goes, on every way out.
class zn8_trace_suspendue {
 public:
  zn8_trace_suspendue();
  ~zn8_trace_suspendue();
  zn8_trace_suspendue(const zn8_trace_suspendue&) = delete;
  zn8_trace_suspendue& operator=(const zn8_trace_suspendue&) = delete;

 private:
  int unite_;
};
