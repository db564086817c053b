#pragma once
// Test helper of the report tests: catches the fatal stop of the run.

#include <utility>

#include "base/arret.h"

/// Runs `action`; returns the exit status carried by the fatal stop it raises, or -1
/// when it returns normally.
template <class F>
int statut_arret(F&& action) {
  try {
    std::forward<F>(action)();
  } catch (const arret_fatal& a) {
    return a.statut;
  }
  return -1;
}
