#pragma once
// Checks of the fatal stop in the driver's tests.

#include <gtest/gtest.h>

#include "base/arret.h"

/// Runs `action`, which must end the run with status 1.
template <class F>
void attendre_arret(F&& action) {
  try {
    action();
    ADD_FAILURE() << "the run was not stopped";
  } catch (const arret_fatal& arret) {
    EXPECT_EQ(arret.statut, 1);
  }
}
