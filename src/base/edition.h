#pragma once
// Fortran-style edits of numbers into fixed-width fields.
//
// Every writer of the program builds its number texts here, so that the I, F, E, D
// and G edits behave the same everywhere: the field is right-justified, a value that
// does not fit fills the field with asterisks, the exponent form is 0.ddddE+xx (the
// exponent letter is dropped when the exponent needs three digits), and rounding is
// to nearest on the exact binary value.
//
// Each edit comes in two forms: `edition_x` returns the field, `ajouter_edition_x`
// appends the same characters to a line being built. The appending form converts the
// number once, on the stack, and allocates nothing beyond the line's own growth; the
// trace writes millions of numbers through it.

#include <cstddef>
#include <cstdint>
#include <string>

/// Iw (m < 0) or Iw.m: an integer right-justified in `w` characters, with at least `m`
/// digits (Iw.0 writes a zero as blanks).
std::string edition_i(long long valeur, int w, int m = -1);
void ajouter_edition_i(std::string& ligne, long long valeur, int w, int m = -1);

/// Fw.d: fixed form with `d` decimals in `w` characters. The leading zero of a value
/// below 1 is written when the field has room for it; F w.0 keeps its point ("12.").
std::string edition_f(double valeur, int w, int d);
void ajouter_edition_f(std::string& ligne, double valeur, int w, int d);

/// Ew.d (e = 0) or Ew.dEe: exponent form in `w` characters with `d` digits after the
/// point. `echelle` is the scale factor kP (0 gives 0.ddd, 1 gives d.ddd). With no
/// exponent width given, an exponent of three digits takes the place of the letter.
std::string edition_e(double valeur, int w, int d, int e = 0, int echelle = 0);
void ajouter_edition_e(std::string& ligne, double valeur, int w, int d, int e = 0, int echelle = 0);

/// When the field that `ligne` holds from `debut` on overflowed (asterisks), writes the
/// value instead in exponent form, Ew.(w - 7) in the same width w, widened to 8 characters
/// at the least: a note shows a number where its field is too narrow for it.
void remplacer_debordement_par_e(std::string& ligne, std::size_t debut, double valeur);

/// Gives the exponent letter back to the field that `ligne` holds from `debut` on, where the
/// E or D edit wrote a three-digit exponent in its place ("0.10000+151" becomes
/// "0.10000E+151"), so that no reader takes the exponent for a sum. The field keeps its width
/// when it begins with a blank, which it gives up; otherwise it grows by one character. Any
/// other field is left as it is.
void rendre_lettre_exposant(std::string& ligne, std::size_t debut, char lettre = 'E');

/// Dw.d: the exponent form with the letter D.
std::string edition_d(double valeur, int w, int d, int echelle = 0);
void ajouter_edition_d(std::string& ligne, double valeur, int w, int d, int echelle = 0);

/// Gw.d (e = 0) or Gw.dEe: fixed form with d significant digits followed by e + 2
/// blanks (4 when e = 0) when the value rounded to d digits lies in [0.1, 10**d) or is
/// zero, else the exponent form. With `echelle` 1 the exponent form is d.ddd (1P) and
/// keeps d significant digits, as list-directed output writes reals.
std::string edition_g(double valeur, int w, int d, int e = 0, int echelle = 0);
void ajouter_edition_g(std::string& ligne, double valeur, int w, int d, int e = 0, int echelle = 0);

/// The fields of free-format lines: 1PG25.17E3 for a double, 1PG16.9E2 for a real, as
/// `ajouter_edition_g` writes them, at a fraction of its cost (the kernel trace writes
/// millions of them).
void ajouter_edition_libre(std::string& ligne, double valeur);
void ajouter_edition_libre(std::string& ligne, float valeur);

/// The same fields written at `p`, which has room for `place_edition_libre` characters
/// (the field takes 25 for a double, 16 for a real; the writer may use the rest as scratch);
/// return the end of the field. A line built in a buffer of its own takes them so, with no
/// copy.
constexpr std::size_t place_edition_libre = 48;
char* ecrire_edition_libre(char* p, double valeur);
char* ecrire_edition_libre(char* p, float valeur);

/// Iw written at `p`, which has room for `w` characters; returns the end of the field.
char* ecrire_edition_i(char* p, long long valeur, int w);

/// A field of `w` asterisks.
std::string asterisques(int w);

/// The exact decimal digits behind these edits, for writers that lay a field out
/// themselves (the notes' short paths): the `chiffres` (1 to 17) significant digits of `a`
/// (positive) rounded to nearest, ties to even, as the integer `n`, with k such that the
/// rounded value is 0.ddd times 10**k. False when the exact integer path does not take
/// `a` (not finite, subnormal, below about 1e-39 or far beyond 10**chiffres).
bool chiffres_exacts(double a, int chiffres, std::uint64_t& n, int& k);

/// `a` (positive or zero) times 10**d rounded to the nearest integer, ties to even, as
/// `n`; false when that reaches 10**18, or `a` is not finite or is a subnormal.
bool decimales_exactes(double a, int d, std::uint64_t& n);

/// 10**i for i from 0 to 18.
std::uint64_t puissance_dix(int i);
