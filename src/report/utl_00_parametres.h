#pragma once
// Named constants of the report library: text lengths, anchor kinds, the characters
// that HTML cannot carry as they are, and the limits of the note writer.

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
