#pragma once
// A table of cases of drawing windows that follow the shape of a box.

#include <gtest/gtest.h>

#include <array>
#include <span>

/// A box `largeur` by `hauteur` and the windows expected for it, width and height in
/// pixels: the note's, the object embedded in the HTML note and the large drawing's.
struct cas_fenetres {
  const char* forme;
  double largeur, hauteur;
  std::array<int, 2> note, objet, grande;
};

/// Checks every case against `fenetres(largeur, hauteur)`, the three windows in the order
/// note, object, large.
template <class Fenetres>
void verifier_fenetres(std::span<const cas_fenetres> cases, Fenetres fenetres) {
  for (const cas_fenetres& c : cases) {
    SCOPED_TRACE(c.forme);
    const std::array<std::array<int, 2>, 3> f = fenetres(c.largeur, c.hauteur);
    EXPECT_EQ(f[0], c.note);
    EXPECT_EQ(f[1], c.objet);
    EXPECT_EQ(f[2], c.grande);
  }
}
