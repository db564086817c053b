#pragma once
// Fixture of the equilibrium tests: section 1 with the equilibrium trace written to a string.

#include <sstream>
#include <string>
#include <vector>

#include "base/unites.h"
#include "kernel/zn8_par_parametres.h"
#include "section_test.h"
#include "support/lignes.h"

class equilibre_trace_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    unite_connecter(unite_trace, trace);
    zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
    zn8_par().zn8_par_trace_equilibre = true;
  }

  /// The trace lines that contain `texte`.
  std::vector<std::string> lignes(const std::string& texte) const {
    std::vector<std::string> r;
    for (const std::string& ligne : ::lignes(trace))
      if (ligne.find(texte) != std::string::npos) r.push_back(ligne);
    return r;
  }

  std::ostringstream trace;
};
