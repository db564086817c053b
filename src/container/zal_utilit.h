#pragma once
// The container's toolbox: its fatal stop, its warning, and a few small helpers.
//
// Everything here writes on standard output only (unit 6), as free-format lines, never
// in the error file. A failed assertion ends the run at once with exit status 1,
// without the end-of-run steps: no end line, notes not finalised.

#include <span>
#include <string_view>

/// Run-wide settings of the toolbox.
struct zal_etat_utilit {
  /// When true, `zal_traiter_erreur_numerique` stops the run (nothing in the program clears it).
  bool zal_glo_stopper_si_erreur_numerique = true;
};

/// The toolbox's settings (one per run).
zal_etat_utilit& zal_utilit_etat();

/// Gives the settings their initial values (tests).
void zal_utilit_reinitialiser();

/// Does nothing when `assertion` holds; otherwise writes `message` and the stop line and
/// ends the run (exit status 1).
void zal_assert(bool assertion, std::string_view message);

/// Writes `message` and the stop line, then ends the run (exit status 1).
[[noreturn]] void zal_arreter(std::string_view message);

/// Writes the stop line " ARRET PREMATURE : PREVENIR LE GESTIONNAIRE" alone, then ends
/// the run (exit status 1).
[[noreturn]] void zal_arret_premature();

/// Writes "Avertissement:" and "  -" followed by `message`; the run goes on.
void zal_avertissement(std::string_view message);

/// When the settings ask for it, writes the routine, the message and the stop line, then
/// ends the run (exit status 1); otherwise does nothing.
void zal_traiter_erreur_numerique(std::string_view routine, std::string_view message);

/// Adds 1 to `v` and returns the new value; stops the run rather than pass 2147483647.
int zal_pp(int& v);

/// `vtrue` when `condition` holds, else `vfalse`.
double zal_double_conditionne(bool condition, double vtrue, double vfalse);

/// `vtrue` when `condition` holds, else `vfalse`.
int zal_entier_conditionne(bool condition, int vtrue, int vfalse);

/// First position (from 1) of `v` in `t`; 2147483647 when absent.
int zal_localisation_entier(int v, std::span<const int> t);

/// First position (from 1) of a value equal to `v` in `t` (-0.0 equals 0.0, a NaN
/// matches nothing); 2147483647 when absent.
int zal_localisation_double(double v, std::span<const double> t);
