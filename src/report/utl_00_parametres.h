#pragma once
// Named constants of the report library: text lengths, anchor kinds, the characters
// that HTML cannot carry as they are, and the limits of the note writer; the look-ups
// in the module list file and the texts of the library's error codes.

#include <string>
#include <string_view>

/// Length of a title field (note titles, header title and subtitle, table titles).
constexpr int utl_00_lg_max_titre = 300;
/// Length of a text field (paragraphs, notes, bullet items, link targets and labels).
constexpr int utl_00_lg_max_texte = 500;
/// Length of a table cell and of an anchor name.
constexpr int utl_00_lg_max_libel = 80;

/// Anchor kinds of an HTML element: none, an identifier, a link to an identifier.
constexpr int utl_00_pas_ancre = 0;
constexpr int utl_00_ancre = 1;
constexpr int utl_00_lien_vers_ancre = 2;

/// The 80 Latin-1 characters replaced by a numeric character reference (or removed:
/// codes 145, 146 and 180) before a text goes into the HTML note or an SVG text.
constexpr std::string_view utl_00_html_cara_interdit{
    "\xA1\xBF\x91\x92\xAB\xBB&\xA2\xA9\xF7><\xB5\xB7\xB6\xB1\xA3\xAE\xA7\xA5"
    "\xE1\xE0\xE2\xE5\xE3\xE4\xE6\xE7\xE9\xE8\xEA\xEB\xED\xEC\xEE\xEF\xF1\xF3\xF2\xF4"
    "\xF8\xF5\xF6\xDF\xFA\xF9\xFB\xFC\xFF\xB4`\xC1\xC0\xC2\xC5\xC3\xC4\xC6\xC7\xC9"
    "\xC8\xCA\xCB\xCD\xCC\xCE\xCF\xD1\xD3\xD2\xD4\xD8\xD5\xD6\xDA\xD9\xDB\xDC\"'",
    80};

// ---------------------------------------------------------------------------------
// Module list file: one module a line, "  3 "Title" &.er3& *.nd3*" (the number before
// the first double quote, the title between the first and the last double quote, the
// error-file extension between the first and the last ampersand, the note-file
// extension between the first and the last asterisk). Lines are left-adjusted first;
// a line beginning "#" is a comment and a blank line is skipped. Only the first 100
// lines are read. A missing delimiter gives a blank field; a number that cannot be
// read (other than blanks, a sign and at most 4 characters) makes its line module -100.
// Each look-up opens, reads and closes the file; nothing is remembered between calls.
// A missing file writes " ==> Liste des modules introuvable." on standard output and
// leaves the result unchanged.

/// Path of the module list file, from the working directory.
constexpr std::string_view utl_00_liste_module = "../EXE/UTL_Liste_Module.txt";
/// Unit on which the module list file is read.
constexpr int utl_00_u_fic_liste_module = 1000;
/// Most lines read from the module list file (comment and blank lines count).
constexpr int utl_00_n_max_ligne = 100;
/// Line length read by the number and count look-ups.
constexpr int utl_00_lg_max_ligne = 300;
/// Line length read by the title and extension look-ups.
constexpr int utl_00_lg_max_ligne_utl = 400;
/// Length of a file extension of the module list.
constexpr int utl_00_lg_max_extension = 60;

/// `nb_module_s` becomes the number of module lines.
void utl_00_nombre_module(int& nb_module_s);
/// `numero_module` becomes the number of the `i_module_s`-th module line (from 1), or
/// -100 when there are fewer module lines.
void utl_00_numero_module(int i_module_s, int& numero_module);
/// `titre_module` becomes the 300-character title of module `numero_module` when it is
/// listed, else of the listed module of the next higher number (the first in the file
/// among equals); unchanged when no module qualifies.
void utl_00_lire_titre_module(int numero_module, std::string& titre_module);
/// The same for the 60-character error-file extension.
void utl_00_lire_extension_err_module(int numero_module, std::string& extension_err);
/// The same for the 60-character note-file extension.
void utl_00_lire_extension_ndc_module(int numero_module, std::string& extension_ndc);

// ---------------------------------------------------------------------------------
// Error codes of the library and their texts.

constexpr int utl_00_err = 1000000;
constexpr int utl_00_err_alloc = 1000010;
constexpr int utl_00_err_open = 1000020;
constexpr int utl_00_err_00 = 1000100;
constexpr int utl_00_err_00_alloc = 1000110;
constexpr int utl_00_err_00_open = 1000120;
constexpr int utl_00_err_01 = 1000200;
constexpr int utl_00_err_01_alloc = 1000210;
constexpr int utl_00_err_01_open = 1000220;
constexpr int utl_00_err_02 = 1000300;
constexpr int utl_00_err_02_alloc = 1000310;
constexpr int utl_00_err_02_open = 1000320;
constexpr int utl_00_err_02_batch = 1000330;
constexpr int utl_00_err_03 = 1000400;
constexpr int utl_00_err_01_sommaire = 1000410;

/// The 80-character text of the library error code `ier` ("Aucune erreur detectee" for
/// 0; "Erreur non cataloguee : " and the code for a code without a text of its own).
std::string utl_00_err_message(int ier);
