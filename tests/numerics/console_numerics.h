#pragma once
// Fixture of the utility library's tests: standard output goes to a string, and a stop of
// the run is caught in-process.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/unites.h"
#include "support/arret.h"
#include "support/lignes.h"

class console_numerics : public ::testing::Test {
 protected:
  void SetUp() override { unite_connecter(unite_console, console); }
  void TearDown() override { unites_reinitialiser(); }

  /// Runs `action`, which must stop the run with status 1; returns what it wrote on
  /// standard output.
  template <class F>
  std::string sortie_de_l_arret(F&& action) {
    console.str("");
    attendre_arret(std::forward<F>(action), 1);
    return console.str();
  }

  /// The lines written on standard output so far.
  std::vector<std::string> lignes() const { return ::lignes(console); }

  /// The two lines of the library's premature stop for routine `nom`.
  static std::string arret(const std::string& nom) {
    return " ATTENTION - ARRET PREMATURE : PROCEDURE " + nom + "\n PREVENIR LE GESTIONNAIRE\n";
  }

  std::ostringstream console;
};
