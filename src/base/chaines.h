#pragma once
// Blank-padded fixed-length strings.
//
// The program's names (32 characters), titles (80) and many other texts are
// fixed-length strings padded with blanks, compared as if the shorter were extended
// with blanks. They are held in std::string; the width shows only where a text is
// cut or padded for output or storage.

#include <cstddef>
#include <string>
#include <string_view>

/// `texte` cut to `n` characters or padded with blanks up to `n`.
std::string cadrer(std::string_view texte, std::size_t n);

/// The same for a text that ends with a blank.
std::string_view couper_blancs_fin(std::string_view texte);

/// `texte` without its trailing blanks.
inline std::string_view sans_blancs_fin(std::string_view texte) {
  // A text that ends with something else, as a text once trimmed, is returned at once.
  return texte.empty() || texte.back() != ' ' ? texte : couper_blancs_fin(texte);
}

/// `texte` without its leading blanks.
std::string_view sans_blancs_debut(std::string_view texte);

/// `texte` without its leading and trailing blanks.
std::string_view sans_blancs(std::string_view texte);

/// `sans_blancs` and `sans_blancs_fin` as strings of their own.
inline std::string chaine_sans_blancs(std::string_view texte) { return std::string(sans_blancs(texte)); }
inline std::string chaine_sans_blancs_fin(std::string_view texte) {
  return std::string(sans_blancs_fin(texte));
}

/// Length of `texte` without its trailing blanks.
std::size_t longueur_utile(std::string_view texte);

/// `texte` with its leading blanks moved to its end (same length): left adjustment.
std::string cadrer_a_gauche(std::string_view texte);

/// True when `a` and `b` are equal once the shorter is extended with blanks.
bool egal_blancs(std::string_view a, std::string_view b);

/// `texte` with its control bytes (codes 0 to 31, tab included, and DEL) replaced by
/// blanks: an echo of outside text cannot then send control sequences to a terminal.
std::string controles_en_blancs(std::string_view texte);

/// `texte` with its ASCII letters in upper case.
std::string majuscules(std::string_view texte);
