#pragma once
// Fixture of the kernel tests: a clean kernel, standard output captured, and the error
// record read back as (procedure, code) pairs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_noyau.h"

using entrees_erreur = std::vector<std::pair<std::string, int>>;

class noyau_test : public ::testing::Test {
 protected:
  void SetUp() override {
    zn8_noyau_reinitialiser();
    unite_connecter(unite_console, console);
  }
  void TearDown() override {
    zn8_noyau_reinitialiser();
    unites_reinitialiser();
  }

  /// The failures recorded by the last operation, innermost first, names without blanks.
  static entrees_erreur enregistrement() {
    entrees_erreur r;
    for (int i = 1; i <= zn8_err_nbre_messages(); ++i) {
      std::string nom, nom_erreur;
      int code = 0;
      zn8_err_consulter(i, nom, nom_erreur, &code);
      r.emplace_back(std::string(sans_blancs_fin(nom)), code);
    }
    return r;
  }

  std::ostringstream console;
  zn8_statut ier{-1, -1};
};
