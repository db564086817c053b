#pragma once
// Command errors, warnings and broken invariants of the application.
//
// A command error is an error in the data file: the operation writes its lines on
// standard output (unit 6), then the same lines in the error file (unit 8), and sets
// the caller's flag `erco`; it never unwinds. Every decoder returns as soon as the flag
// is set, and the main loop then ends the run with status 1. The header line
// " Erreur de commande : " is written only when the flag is clear on entry, so one
// chain of calls reports one header. A broken invariant (`vok_assert`) ends the run at
// once with status 1, without finishing the notes; `vok_arret` (after a command error)
// and `vok_arret_lecture` (a stop of the reader) stop the run, and its end finishes the
// notes.
//
//   vok_non_repetition_double("FCK", fck, erco);
//   if (!erco) and_lire_reel_d(fck, erco);
//
// Every line is a free-format line (one blank, then the texts). The messages of
// `vok_erreur_commande` and `vok_message_avertissement` are written without their
// trailing blanks; every other text is written at its full length.

#include <string>
#include <string_view>

/// Reports the command error "     - " + `message` (trailing blanks dropped); sets `erco`.
void vok_erreur_commande(std::string_view message, bool& erco);

/// Reports " Mot clef  " + `attribut` (full length) + " incorrect dans ce contexte"; sets `erco`.
void vok_attribut_incorrect(std::string_view attribut, bool& erco);

/// When `assertion` is false, reports "     - " + `message` (full length) and sets `erco`.
void vok_assert_commande(bool assertion, std::string_view message, bool& erco);

/// When `valeur` is not set, reports `nom_valeur` + ": non renseigne(e)" and sets `erco`.
void vok_assert_renseigne_double(double valeur, std::string_view nom_valeur, bool& erco);
/// The same for a string ("N_R" is not set).
void vok_assert_renseigne_chaine(std::string_view valeur, std::string_view nom_valeur, bool& erco);
/// The same for an integer (2147483647 is not set).
void vok_assert_renseigne_integer(int valeur, std::string_view nom_valeur, bool& erco);

/// The largest coordinate (m), in absolute value, of a point of a section or of the origin
/// of a loading frame: within it a section's results do not depend on where it lies, and
/// the lengths and counts made from coordinates stay within the integers.
constexpr double vok_coordonnee_max = 1.0e7;

/// When `valeur` lies beyond `vok_coordonnee_max` in absolute value (or is not a number),
/// reports " Attribut " + `nom` + " incorrect : |" + `nom` + "| > 10000000" and sets `erco`.
void vok_assert_coordonnee(double valeur, std::string_view nom, bool& erco);

/// When `valeur` lies outside [`minimum`, `maximum`] (or is not a number), reports
/// " Attribut " + `nom` + " incorrect : < " + `minimum` + " ou > " + `maximum` and sets `erco`;
/// the bounds are written as the shortest decimal that reads back as themselves ("0.1", "4000").
/// The ranges keep every value that a real member can have and refuse those that would make
/// a law or a model the kernel cannot build.
void vok_assert_intervalle(double valeur, double minimum, double maximum, std::string_view nom,
                           bool& erco);

/// When `repetition` is true, reports the repetition of the keyword `mot_clef`; sets `erco`.
void vok_non_repetition_mot_clef(bool repetition, std::string_view mot_clef, bool& erco);
/// When `v` is already set, reports the repetition of the keyword `mot_clef`; sets `erco`.
void vok_non_repetition_chaine(std::string_view mot_clef, std::string_view v, bool& erco);
/// The same for an integer attribute.
void vok_non_repetition_integer(std::string_view mot_clef, int v, bool& erco);
/// The same for a double attribute (0.0 and a NaN count as set).
void vok_non_repetition_double(std::string_view mot_clef, double v, bool& erco);

/// Writes the warning "     - ATTENTION :" + `message` (trailing blanks dropped) on standard
/// output and in the error file; sets nothing. The note gets it too: while a section or a
/// load set is being defined (`vok_avertissements_objet`), it is kept for the reports that
/// name that object (`vok_editer_avertissements`); otherwise, once the note is open, it is
/// written into the note where the command that raised it is writing.
void vok_message_avertissement(std::string_view message);

/// The key under which the warnings of the section `nom_section` are kept.
std::string vok_cle_avertissements_section(std::string_view nom_section);
/// The key under which the warnings of the load set `nom_sollicitations` of a section are kept.
std::string vok_cle_avertissements_sollicitations(std::string_view nom_section,
                                                  std::string_view nom_sollicitations);

/// From now on the warnings concern the object of key `cle` and are kept under it, until
/// the next call; an empty key ends this (the command loop gives it after each command).
void vok_avertissements_objet(std::string_view cle);

/// Writes into the note, at the place where it is reporting the object of key `cle`,
/// every warning kept under that key, in the order they were raised; nothing when none.
void vok_editer_avertissements(std::string_view cle);

/// Forgets the kept warnings and the current object (a new run).
void vok_erreurs_reinitialiser();

/// When `assertion` is false, writes `message` and " ARRET PREMATURE : PREVENIR LE
/// GESTIONNAIRE", then ends the run with status 1.
void vok_assert(bool assertion, std::string_view message);

/// Writes "ARRET PREMATURE DE VOK" and stops the processing command that has just reported
/// a command error with status 1 (`arreter_commande`): the run's end still finishes the
/// notes, which point to the error file.
[[noreturn]] void vok_arret();

/// Writes "ARRET PREMATURE DE VOK" and stops the reading of the data file with status 1
/// (`arreter_lecture`): the run's end still finishes the notes, which point to the error file.
[[noreturn]] void vok_arret_lecture();
