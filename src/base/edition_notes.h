#pragma once
// Short paths for the number fields of the notes' tables and bullets.
//
// A verification writes dozens of Ew.d, Gw.d and Fw.d fields per combination (strains,
// curvatures, stresses, coordinates); the general edit lays each out through buffers and
// a justification before the note's writer drops its leading blanks again. These paths
// write the same characters, without the leading blanks, at once, for the values their
// exact integer arithmetic takes; any other value is left to the general edit.

#include <cstddef>

/// Room each of these writers needs at `p`.
constexpr std::size_t place_sans_blancs = 32;

/// The field Ew.d (no exponent width, no scale factor) of `valeur` without its leading
/// blanks, written at `p`: "[-]0.d...dE+xx", as `ajouter_edition_e(ligne, valeur, w, d)`
/// writes it after its blanks. Returns the end of the text, or nullptr when the value is
/// not one this path takes (one `chiffres_exacts` refuses: not finite, subnormal, tiny or
/// huge; an exponent beyond two digits; d outside 1..17; or a field too narrow for "0." and
/// a two-digit exponent): the caller then takes the general edit.
char* ecrire_e_sans_blancs(char* p, double valeur, int w, int d);

/// The field Gw.d (no exponent width, no scale factor) of `valeur` without its leading
/// blanks, as `ajouter_edition_g(ligne, valeur, w, d)` writes it after its blanks: the fixed
/// form with d significant digits and its four trailing blanks, or the exponent form.
/// nullptr in the cases of `ecrire_e_sans_blancs`, and for d = 1.
char* ecrire_g_sans_blancs(char* p, double valeur, int w, int d);

/// The field Fw.d of `valeur` without its leading blanks, as `ajouter_edition_f(ligne,
/// valeur, w, d)` writes it after its blanks. nullptr when the value is not finite, is a
/// subnormal, or is 10**(17 - d) or more in magnitude, when d is outside 1..17, or when the
/// text with its zero before the point does not fit in w characters.
char* ecrire_f_sans_blancs(char* p, double valeur, int w, int d);
