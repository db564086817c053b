#pragma once
// Escaping of the texts that go into the HTML note and into SVG text elements.
//
// The program's texts are Latin-1 bytes; the HTML note and the drawings are pure
// ASCII. Before a text is placed in an element or in a quoted attribute value, its
// special characters and every byte above 127 become decimal numeric character
// references ("\xE9" gives "&#233;", "\xB0" gives "&#176;", "<" gives "&#60;"). The
// text note is never escaped.

#include <cstddef>
#include <string>
#include <string_view>

/// Escapes the fixed-length field `texte` in place; its length never changes. Each
/// character of `utl_00_html_cara_interdit` (the ampersand first, then the others in
/// the order of the list), then each other byte above 127 (in increasing order),
/// becomes "&#" + code + ";", the rest of the field moving right and its last
/// characters being lost; codes 145, 146 and 180 are removed, the rest moving left and
/// a blank entering at the end. A reference that would run past the end of the field
/// is not written: the field is blanked from that character on.
void utl_03_caractere_interdit_html(std::string& texte);

/// `texte` cut or blank-padded to `largeur` characters, then escaped in place: the
/// work field through which every HTML and SVG text passes (500, or 300 for titles).
std::string utl_03_texte_html(std::string_view texte, std::size_t largeur);
