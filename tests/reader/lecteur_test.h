#pragma once
// Fixture of the reader's tests and of the decoders' tests: a data text on unit 50, the
// console (unit 6) and the error file (unit 8) captured, and the reader set as the
// program sets it. It sees the reader through its public header only; a reader test
// that looks at the internals includes `reader/and_global.h` itself.

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/unites.h"
#include "reader/and_lire.h"
#include "support/lignes.h"

class lecteur_test : public ::testing::Test {
 protected:
  void SetUp() override { and_global_reinitialiser(); }
  void TearDown() override {
    unites_reinitialiser();
    and_global_reinitialiser();
  }

  /// Connects `texte` as the data file and sets the reader as the main program does.
  void donnees(const std::string& texte) {
    entree.clear();
    entree.str(texte);
    unite_connecter_lecture(unite_donnees, entree);
    unite_connecter(unite_console, console);
    unite_connecter(unite_erreurs, erreurs);
    and_initialiser_lecteur_vok();
  }

  /// The current term in a short form: 7, 1.5f, 3.5d, NAME, s:text, ";", <EOF>, op13, E10:message.
  static std::string decrire_terme() {
    const and_terme& g = and_terme_courant();
    char tampon[64];
    switch (g.and_type_terme) {
      case type_entier: return std::to_string(g.and_var_entier_ou_operateur);
      case type_reel:
        std::snprintf(tampon, sizeof tampon, "%.9gf", static_cast<double>(g.and_var_reel));
        return tampon;
      case type_reel_d: std::snprintf(tampon, sizeof tampon, "%.17gd", g.and_var_reel_d); return tampon;
      case type_nom: return std::string(g.texte());
      case type_chaine: return "s:" + std::string(g.texte());
      case type_delimiteur: return ";";
      case type_fin_fichier: return "<EOF>";
      case type_operateur: return "op" + std::to_string(g.and_var_entier_ou_operateur);
      default: {
        std::string t(g.texte());
        t.erase(t.find_last_not_of(' ') + 1);
        return (std::string("E") += std::to_string(g.and_type_terme)) + ":" + t;
      }
    }
  }

  /// Every term the pump delivers up to the end of the data file (at most `maxi`).
  static std::vector<std::string> termes(int maxi = 1000) {
    std::vector<std::string> r;
    for (int i = 0; i < maxi; ++i) {
      bool erreur = false;
      and_lire_terme(erreur);
      r.push_back(decrire_terme());
      if (and_terme_courant().and_type_terme == type_fin_fichier) break;
    }
    return r;
  }

  /// The terms delivered for a data text, the end of file left out.
  std::vector<std::string> termes_de(const std::string& texte) {
    donnees(texte + "\n");
    std::vector<std::string> r = termes();
    r.pop_back();
    return r;
  }

  /// A data text and the terms it must give.
  struct cas_termes {
    const char* texte;
    std::vector<std::string> attendu;
  };

  /// Checks the terms of each data text of the table, the reader starting afresh for each.
  void verifier_termes(std::span<const cas_termes> table) {
    for (const cas_termes& c : table) {
      EXPECT_EQ(termes_de(c.texte), c.attendu) << c.texte;
      TearDown();
    }
  }

  std::istringstream entree;
  std::ostringstream console;
  std::ostringstream erreurs;
};
