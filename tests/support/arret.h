#pragma once
// Catching the fatal stop in a test: the status it carries, or a failure of the test
// when the run was not stopped.
//
//   EXPECT_EQ(statut_arret([] { arreter_execution(statut_erreur); }), statut_erreur);
//   attendre_arret([&] { vok_arret(); });

#include <gtest/gtest.h>

#include <utility>

#include "base/arret.h"

/// Runs `action`; returns the exit status carried by the fatal stop it raises, or -1
/// when it returns normally.
template <class F>
int statut_arret(F&& action) {
  try {
    std::forward<F>(action)();
  } catch (const arret_fatal& arret) {
    return arret.statut;
  }
  return -1;
}

/// Runs `action`, which must end the run with status `statut` (a test failure otherwise).
template <class F>
void attendre_arret(F&& action, int statut = statut_erreur) {
  const int obtenu = statut_arret(std::forward<F>(action));
  if (obtenu == -1)
    ADD_FAILURE() << "the run was not stopped";
  else
    EXPECT_EQ(obtenu, statut);
}
