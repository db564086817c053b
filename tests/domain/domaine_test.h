#pragma once
// Fixture of the domain's tests: the reader on a data text, standard output and the error
// file captured, and the materials, the options and the kernel starting afresh.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "domain/vok_gestion_materiau.h"
#include "driver/vok_options.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_noyau.h"
#include "reader/lecteur_test.h"
#include "support/arret.h"
#include "support/lignes.h"

/// The value of a real that is not given: the largest double.
constexpr double non_renseigne = 1.7976931348623157e308;
/// pi to the last digit of a double.
constexpr double pi = 3.141592653589793;

class domaine_test : public lecteur_test {
 protected:
  void SetUp() override {
    lecteur_test::SetUp();
    vok_gestion_materiau_reinitialiser();
    vok_options_reinitialiser();
    zn8_noyau_reinitialiser();
    unite_connecter(unite_console, console);
    unite_connecter(unite_erreurs, erreurs);
  }
  void TearDown() override {
    vok_gestion_materiau_reinitialiser();
    vok_options_reinitialiser();
    zn8_noyau_reinitialiser();
    lecteur_test::TearDown();
  }

  /// Runs `action`, which must stop the run with `statut`; returns what it wrote on
  /// standard output.
  template <class F>
  std::string sortie_de_l_arret(F&& action, int statut = 1) {
    console.str("");
    attendre_arret(std::forward<F>(action), statut);
    return console.str();
  }

  /// The last `n` lines written on `flux`.
  static std::vector<std::string> dernieres(const std::ostringstream& flux, std::size_t n) {
    return dernieres_lignes(lignes(flux), n);
  }

  /// The stress of the law `loi` of material 1 at `epsilon` (the read must succeed).
  static double contrainte(int loi, double epsilon) {
    double sigma = 0;
    zn8_statut ier{};
    zn8_contrainte_materiau(1, loi, epsilon, sigma, ier);
    EXPECT_EQ(ier[0], 0);
    return sigma;
  }

  /// Decodes the "MATE" commands of `texte` (each without its word "MATE", one after
  /// another while no error comes); returns the error flag.
  bool decoder_materiaux(const std::string& texte, int nombre = 1) {
    donnees(texte + "\n");
    bool erco = false;
    for (int i = 0; i < nombre && !erco; ++i) vok_decoder_creer_materiau(erco);
    return erco;
  }
};
