#pragma once
// Escaping of the texts that go into the HTML note and into SVG text elements, and the
// preparation of report tables: numbers into text cells, joins of tables, blank
// separators between blocks, and the map of the cells a table merges.
//
// The program's texts are Latin-1 bytes; the HTML note and the drawings are pure
// ASCII. Before a text is placed in an element or in a quoted attribute value, its
// special characters and every byte above 127 become decimal numeric character
// references ("\xE9" gives "&#233;", "\xB0" gives "&#176;", "<" gives "&#60;"). The
// text note is never escaped.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/utl_01_types.h"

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
/// A text whose escaped form fits the field is escaped in one pass.
std::string utl_03_texte_html(std::string_view texte, std::size_t largeur);

/// Appends `utl_03_texte_html(texte, largeur)` without its trailing blanks to `sortie`:
/// the escaped text as a line of the note carries it, without building the field.
void utl_03_ajouter_texte_html(std::string& sortie, std::string_view texte, std::size_t largeur);

/// Writes the text that utl_03_ajouter_texte_html appends into `tampon` from `position`
/// on, `tampon` growing when it lacks room, and returns the position after it; what
/// `tampon` holds after that position is left unspecified. A line of the note is built so
/// in a buffer kept from line to line, without a change of its size for each text.
std::size_t utl_03_ecrire_texte_html(std::string& tampon, std::size_t position, std::string_view texte,
                                     std::size_t largeur);

/// The measures of a text laid in whole blocks of 16 characters, blanks after it (a cell
/// in its room of 80 characters): its length without the trailing blanks, and whether the
/// HTML note carries it as it is; both found in one search of the blocks.
utl_01_mesure_cellule utl_03_mesurer_blocs(std::string_view blocs);

/// True when no byte of `texte` changes in the HTML note: its escaped form is itself.
bool utl_03_sans_echappement(std::string_view texte);

/// `chemin`, a path relative to the notes, as the HTML note links it: every byte other than
/// a letter, a digit, "-", ".", "_", "~" and "/" becomes "%" and its two hexadecimal digits,
/// so that a browser reads the file's own name ("Svg_a#b/x.svg" gives "Svg_a%23b/x.svg",
/// never a fragment; "Svg_50%/x.svg" gives "Svg_50%25/x.svg").
std::string utl_03_lien_encode(std::string_view chemin);

/// A real number in the fixed-width field of a one-edit format "(Ew.d)", "(Fw.d)",
/// "(Dw.d)" or "(Gw.d)" (blanks around the format ignored); nothing when the format is
/// not one of these.
std::optional<std::string> utl_03_edition_format(double valeur, std::string_view format);

// ---------------------------------------------------------------------------------
// Report tables. A table is read through utl_01_get_tableau and written through
// utl_01_set_tableau only. Arrays are held by rows: [i][j] is row i + 1, column j + 1.
//
// Three checks of the caller's request write their message alone on a line of standard
// output and leave the result empty (the default table), the run going on: a `dimen`
// other than 1 (rows) or 2 (columns), more blocks than rows (or columns), and block
// sizes that do not add up to them. Every other broken limit (shapes that do not fit,
// a position outside a map, a wrong format or width) is a broken invariant: a line
// naming the routine on standard output, then the run ends with status 1.

/// Two-dimensional arrays of reals and of integers, by rows.
using utl_03_tableau_dp = std::vector<std::vector<double>>;
using utl_03_tableau_i = std::vector<std::vector<int>>;

/// `tableau_txt` becomes the array of the shape of `tableau_dp` whose 80-character cells
/// hold each value right-adjusted in the format's width, then blanks. The format is
/// `opt_fmt` (trailing blanks dropped; at most 8 characters, an edit accepted by
/// utl_03_edition_format), else the one `opt_i_fmt` selects (1 "(E10.3)", 2 "(F10.3)",
/// 3 "(F8.2)", 4 "(F6.1)", any other "(E10.3)"), else "(E10.3)". A value too wide fills
/// its field with asterisks.
void utl_03_convertir_tableau_dp_txt(const utl_03_tableau_dp& tableau_dp, utl_01_cellules& tableau_txt,
                                     std::optional<std::string_view> opt_fmt = std::nullopt,
                                     std::optional<int> opt_i_fmt = std::nullopt);

/// `tableau_txt` becomes the array of the shape of `tableau_i` whose 80-character cells
/// hold each integer right-adjusted in `opt_longueur` characters (10 by default; 0 for
/// the fewest characters), then blanks. A width outside 0 to 99 stops the run.
void utl_03_convertir_tableau_i_txt(const utl_03_tableau_i& tableau_i, utl_01_cellules& tableau_txt,
                                    std::optional<int> opt_longueur = std::nullopt);

/// `obj_tab_fusion` becomes the rows of `obj_tab_1` followed by those of `obj_tab_2`
/// (which must have as many columns), titled `opt_titre` or the two titles end to end
/// (each without its trailing blanks, cut to 300), with the border style
/// `opt_contour_tab` or the larger of the two.
void utl_03_fusion_horizontale_tab(const utl_01_type_tableau& obj_tab_1,
                                   const utl_01_type_tableau& obj_tab_2,
                                   utl_01_type_tableau& obj_tab_fusion,
                                   std::optional<int> opt_contour_tab = std::nullopt,
                                   std::optional<std::string_view> opt_titre = std::nullopt);

/// The same with the columns of `obj_tab_2` (which must have as many rows) to the right
/// of those of `obj_tab_1`.
void utl_03_fusion_laterale_tab(const utl_01_type_tableau& obj_tab_1,
                                const utl_01_type_tableau& obj_tab_2,
                                utl_01_type_tableau& obj_tab_fusion,
                                std::optional<int> opt_contour_tab = std::nullopt,
                                std::optional<std::string_view> opt_titre = std::nullopt);

/// Joins every table of `tab_obj_tab` in order, by rows (`dimen` 1) or by columns
/// (`dimen` 2); the titles accumulate end to end unless `opt_titre` is given. Fewer than
/// two tables give an empty table (with `opt_titre` as its title), `dimen` unchecked.
void utl_03_fusion_multiple(const std::vector<utl_01_type_tableau>& tab_obj_tab, int dimen,
                            utl_01_type_tableau& obj_tab_fusion,
                            std::optional<int> opt_contour_tab = std::nullopt,
                            std::optional<std::string_view> opt_titre = std::nullopt);

/// `obj_tab_resultat` becomes `obj_tab_1` with one blank row (`dimen` 1) or column
/// (`dimen` 2) between its consecutive blocks of `tab_taille_blocs` rows (or columns);
/// same title, border style `opt_contour_tab` or the input's.
void utl_03_inserer_sauts(const utl_01_type_tableau& obj_tab_1, const std::vector<int>& tab_taille_blocs,
                          int dimen, utl_01_type_tableau& obj_tab_resultat,
                          std::optional<int> opt_contour_tab = std::nullopt);

/// `tab_int` becomes the merge map of `tab_char`: cells of one group carry the same
/// number. Row by row, a cell not yet numbered starts a group with the next number,
/// which runs down its column and along its row over the cells that match the test
/// text (`opt_chaine_test` cut to 100 characters, blank by default; trailing blanks
/// ignored), and onto the diagonal cell when the cells to its right and below ended in
/// one group. The rows of `tab_char` must all have the same length.
void utl_03_creation_tab_integer_pour_fusion(
    const utl_01_cellules& tab_char, utl_03_tableau_i& tab_int,
    std::optional<std::string_view> opt_chaine_test = std::nullopt);

/// Whether the cell at `position` (row, column, from 1) of the merge map is merged with
/// the cell to its right (`opt_fusion_horizontale`) and with the cell below
/// (`opt_fusion_verticale`); a null pointer asks for nothing. A position outside the
/// map stops the run.
void utl_03_recherche_fusion(const utl_03_tableau_i& tableau_integer, std::array<int, 2> position,
                             bool* opt_fusion_horizontale, bool* opt_fusion_verticale = nullptr);
