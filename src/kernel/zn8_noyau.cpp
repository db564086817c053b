/*
 * Reaches the kernel's parameters and restores its starting state, closing the trace file first
 * because the reset forgets its unit.
 */
#include "kernel/zn8_noyau.h"

#include "base/unites.h"

zn8_parametres& zn8_par() { return zn8_noyau().par; }

void zn8_noyau_reinitialiser() {
  if (zn8_par().zn8_par_unite_trace_optimisation > 0)
    unite_fermer(zn8_par().zn8_par_unite_trace_optimisation);
  zn8_noyau() = zn8_noyau_etat{};
}
