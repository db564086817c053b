#pragma once
// Fixture of the container's tests: standard output goes to a string, and a stop of the
// run is caught in-process.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "base/unites.h"
#include "container/zal_utilit.h"
#include "support/arret.h"

/// The common stop line, as the console shows it.
inline const std::string ligne_arret = "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n";

class console_test : public ::testing::Test {
 protected:
  void SetUp() override { unite_connecter(unite_console, console); }
  void TearDown() override {
    unites_reinitialiser();
    zal_utilit_reinitialiser();
  }

  /// Runs `action`, which must stop the run with status 1; returns what it wrote on
  /// standard output.
  template <class F>
  std::string sortie_de_l_arret(F&& action) {
    console.str("");
    attendre_arret(std::forward<F>(action));
    return console.str();
  }

  std::ostringstream console;
};
