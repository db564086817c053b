#pragma once
// Fixture of the drawing tests: the drawing unit and standard output connected to string
// streams, the drawing state reset before and after each test.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/unites.h"
#include "report/utl_04_dessin.h"
#include "support/lignes.h"

namespace {

constexpr int unite_dessin = 11;

class dessin_test : public ::testing::Test {
 protected:
  void SetUp() override {
    utl_04_reinitialiser();
    unite_connecter(unite_dessin, svg);
    unite_connecter(unite_console, console);
    utl_04_initialiser_fichier_dessin(unite_dessin);
  }
  void TearDown() override {
    unites_reinitialiser();
    utl_04_reinitialiser();
  }

  // The records written so far.
  std::vector<std::string> lignes() const { return ::lignes(svg); }

  // The records written so far that begin with `debut`.
  std::vector<std::string> lignes_debut(std::string_view debut) const {
    std::vector<std::string> r;
    for (const auto& l : lignes())
      if (l.rfind(debut, 0) == 0) r.push_back(l);
    return r;
  }

  // The contents of the text elements written so far.
  std::vector<std::string> textes() const {
    std::vector<std::string> r;
    for (const auto& l : lignes_debut("  <text")) {
      const auto debut = l.find("> ") + 2;
      r.push_back(l.substr(debut, l.rfind("</text>") - debut));
    }
    return r;
  }

  // Occurrences of `motif` in what was written so far.
  std::size_t compter(std::string_view motif) const {
    const std::string texte = svg.str();
    std::size_t n = 0;
    for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
    return n;
  }

  // Window of 800 x 400 pixels over [0, 10] x [0, 10]: 80 pixels per unit in x, 40 in y.
  static void fenetre_800_400() { utl_04_initialise_svg({800, 400}, {0, 10}, {0, 10}); }

  std::ostringstream svg;
  std::ostringstream console;
};

}  // namespace
