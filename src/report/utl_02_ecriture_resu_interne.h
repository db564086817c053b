#pragma once
// Helpers shared by the source files of the note writer; not part of its interface.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/utl_02_ecriture_resu.h"
#include "report/utl_03_convertion_resu.h"

/// The text channel: `opt_unit` when given, else the default of the writer's state `e`.
inline int loc_unite_txt(const utl_02_etat_ecriture& e, std::optional<int> opt_unit) {
  return opt_unit ? *opt_unit : e.glb_unit_txt;
}
int loc_unite_txt(std::optional<int> opt_unit);

/// The HTML channel: `opt_unit` when given, else the default of the writer's state `e`.
inline int loc_unite_html(const utl_02_etat_ecriture& e, std::optional<int> opt_unit) {
  return opt_unit ? *opt_unit : e.glb_unit_html;
}
int loc_unite_html(std::optional<int> opt_unit);

/// Writes a misuse message of the writer on standard output as a free-format line and
/// ends the run with exit status 1.
[[noreturn]] void loc_arreter_ecriture(std::string_view message);

/// The lines of `texte` (trailing blanks cut) wrapped to `largeur` characters: each
/// line but the last ends at the last blank of its window (the breaking blank is
/// dropped), a window without a blank is broken at its width. A text that fits, or a
/// blank text, is one line.
std::vector<std::string_view> loc_couper_lignes(std::string_view texte, int largeur);

/// The HTML options of a paragraph or item from the public options, by precedence:
/// an anchor (with the font markers), else no link (with the font markers), else the
/// link with its file.
utl_02_options_html loc_options_html(const utl_02_options& options);

/// `texte` with its leading and trailing blanks removed.
std::string_view loc_sans_blancs(std::string_view texte);

/// The line that the paragraphs, items and titles are built in, one at a time: the
/// writer's state's `tampons.ligne`.
loc_ligne_note& loc_ligne();

/// Writes on `unit` the item (`balise` "li") or the paragraph ("p", then "<br>") that
/// holds the link to entry `numero` of the note ([file] "#" numero), labelled `texte`
/// escaped. An item `deroulant` opens with the expander of the sub-list "sc" + numero.
void loc_ecrire_lien_numero_html(int unit, std::string_view balise, std::string_view texte, int numero,
                                 const std::optional<std::string>& opt_fic, bool deroulant);
