#pragma once
// The read calls: how every command decoder takes the next term of the data file.
//
// Each call draws the next term from the pump, checks its kind, stores its value and
// returns with `erreur` clear; on a term of another kind it reports the term and its
// message on the reader's message unit, pushes the term back, resets the reader and
// returns with `erreur` set. A term needed where the data file ends stops the run
// (`arret_fatal`, status 1) after the premature-end lines. The pump clears `erreur`
// before reading, so a decoder tests it after each call and returns at once when set.
//
//   std::string mot;
//   and_lire_deb_nom(mot, 4, erco);   // "MATERIAU" gives "MATE"
//   if (erco) return;
//
// This is the reader's whole interface for a decoder: it brings the term kinds and the
// current term (`and_terme.h`) and the pump's calls (`and_pompe.h`).

#include <span>
#include <string>
#include <string_view>

#include "reader/and_terme.h"
#include "reader/and_pompe.h"

/// A name: `nom` receives its first min(lgueur, length) characters, blank-padded to `lgueur`
/// (at most 32).
void and_lire_deb_nom(std::string& nom, int lgueur, bool& erreur);
/// A name of at most `lgueur` characters (at most 32), blank-padded to `lgueur`.
void and_lire_nom(std::string& nom, int lgueur, bool& erreur);
/// A quoted string of at most `lgmax` characters: `chaine` receives them blank-padded to
/// `lgmax`, `lglue` the string's length (an empty string is delivered as one blank). A
/// string that holds a control character (codes 0 to 31 and 127: NUL, TAB, ESC, DEL...) is
/// a read error whose message names the first one and its code.
void and_lire_chaine(std::string& chaine, int lgmax, int& lglue, bool& erreur);
/// The same, writing only the first `lgmax` characters of `chaine` (the rest untouched).
void and_lire_chaine_c(std::string& chaine, int lgmax, int& lglue, bool& erreur);
/// An integer.
void and_lire_entier(int& entier, bool& erreur);
/// A number in double precision: an integer exactly, a real written without "D" as its
/// single-precision value widened (0.1 gives 0.10000000149011612), a double as it is.
void and_lire_reel_d(double& reeld, bool& erreur);
/// A number in single precision.
void and_lire_reel(float& reel, bool& erreur);
/// A phrase end (delivered only in the delimiter mode).
void and_lire_delimiteur(bool& erreur);

/// Fills every element with `and_lire_entier`, stopping at the first failed read.
void and_lire_n_entiers(std::span<int> lentie, bool& erreur);
/// Fills every element with `and_lire_reel`, stopping at the first failed read.
void and_lire_n_reels(std::span<float> lreels, bool& erreur);
/// Fills every element with `and_lire_nom` on `lgueur` characters, stopping at the first failure.
void and_lire_n_noms(std::span<std::string> lnoms, int lgueur, bool& erreur);

/// Reads integers into `lentie` until it is full or a term of another kind comes, which is
/// pushed back silently; `nblus` the number read. `erreur` set only by a pump error.
void and_lire_entiers(std::span<int> lentie, int& nblus, bool& erreur);
/// The same for numbers, in single precision.
void and_lire_reels(std::span<float> lreels, int& nblus, bool& erreur);
/// The same for names of at most `lgueur` characters (at most 32), blank-padded to `lgueur`.
void and_lire_noms(std::span<std::string> lnoms, int lgueur, int& nblus, bool& erreur);

/// The `lgchai` (0 to 16) first characters of `chaine`, blank-padded to 16.
std::string and_nom_variable(const char* chaine, int lgchai);
/// The `lgchai` (0 to 32) first characters of `chaine`, blank-padded to 32.
std::string and_nom_variable_nom(const char* chaine, int lgchai);
/// Hands the first min(lgmess, 80) characters of `and_message` to the message echo.
void and_message_deterministe(std::string_view and_message, int lgmess);
