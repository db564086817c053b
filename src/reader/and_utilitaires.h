#pragma once
// Small operations of the reader: integer stacks, joins of texts, quoting, unquoting
// and formatting of the current term's text, and the case-insensitive selection of
// the current term in a list of words.

#include <span>
#include <string>
#include <string_view>

#include "reader/and_global.h"

/// Empties `pile` and sets its capacity to `lgpile` (at most 100).
void and_initialiser_pile(and_pile& pile, int lgpile);
/// Pushes `terme`; `pilple` set (nothing stored) when the stack is full.
void and_empiler(and_pile& pile, int terme, bool& pilple);
/// Pops the top value into `terme`; `pilvid` set (`terme` unchanged) when the stack is empty.
void and_depiler(and_pile& pile, int& terme, bool& pilvid);
/// Reads the top value into `terme` without popping it; `pilvid` set when the stack is empty.
void and_sommet_pile(const and_pile& pile, int& terme, bool& pilvid);
/// True when the stack holds no value.
bool and_pile_vide(const and_pile& pile);

/// chain1 followed by chain2.
std::string and_concatener_chaines(std::string_view chain1, std::string_view chain2);
/// Two quoted strings joined into one: chain1 without its last character, chain2 without its first.
std::string and_concatener_chaines_cotees(std::string_view chain1, std::string_view chain2);
/// The quoted chain1 without its closing quote, the digits of `entier` (with its "-"), then the
/// opening quote again: 'P' and 12 give 'P12'.
std::string and_concatener_chaine_c_entier(std::string_view chain1, int entier);

/// Removes the quotes of the current term's text, a doubled quote giving one; a text of fewer
/// than 3 characters (an empty string) becomes one blank.
void and_dequoter_chaine_donnee();
/// Puts "'" around the current term's text (quotes inside are not doubled); cut to 201 characters.
void and_coter_chaine_donnee();
/// Gives a number term (kinds 1 to 3) its text from its value: -5, 1.5000, 0.1000000E+10,
/// 0.15000000000000D+01. Other kinds are left unchanged.
void and_formater_terme();

/// Index (1-based) of the first entry that the current term's text, upper-cased, matches on
/// `lgcha` characters (entries blank-padded); 0 when none or when the text is longer than `lgcha`.
int and_selecteur_chaines(std::span<const std::string_view> lischa, int lgcha);
/// The same over a list of strings.
int and_selecteur_chaines(std::span<const std::string> lischa, int lgcha);
