#pragma once
// A short path for the exponent field of the notes' tables and bullets.
//
// A verification writes a few dozen Ew.d fields per combination (the strains, the
// curvatures, the neutral axis); the general edit lays each out through two buffers and a
// justification before the note's writer drops its leading blanks again. This path writes
// the same characters, without the leading blanks, at once.

#include <cstddef>

/// Room `ecrire_e_sans_blancs` needs at `p`.
constexpr std::size_t place_e_sans_blancs = 32;

/// The field Ew.d (no exponent width, no scale factor) of `valeur` without its leading
/// blanks, written at `p`: "[-]0.d...dE+xx", as `ajouter_edition_e(ligne, valeur, w, d)`
/// writes it after its blanks. Returns the end of the text, or nullptr when the value is
/// not one this path takes (not finite, subnormal, beyond about 10**(d+1) or below about
/// 10**(d-28), d outside 1..17, or a field too narrow for "0." and a two-digit exponent):
/// the caller then takes the general edit.
char* ecrire_e_sans_blancs(char* p, double valeur, int w, int d);
