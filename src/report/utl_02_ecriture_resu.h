#pragma once
// The calculation-note writer.
//
// The note exists twice, a plain-text note and an HTML note, written side by side:
// every public operation writes its element to the text note first, then to the HTML
// note, each only when that note is enabled. A channel is an output unit number
// (9 the text note, 10 the HTML note); a channel not given is the writer's default,
// set once by utl_02_initialiser. Optional arguments are passed as small option
// structs with designated initialisers:
//
//   utl_02_initialiser({.opt_unit_txt = 9, .opt_unit_html = 10, .opt_logiciel = 5});
//   utl_02_ecrire_titre("Mat\xE9riaux", 1);
//   utl_02_ecrire_texte(texte, {.opt_ancre = "fig1"});
//
// Texts are Latin-1, of any length, blank-padded or not (trailing blanks never count).
// The HTML forms escape them (utl_03_caractere_interdit_html); anchors, link targets
// given as anchors, file names and font markers are written as given.
// A misuse of the writer (bullet lists out of balance) writes its message on standard
// output and ends the run with exit status 1.

#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/utl_01_types.h"
#include "report/utl_02_ecriture_resu_tampons.h"

// ---------------------------------------------------------------------------------
// Writer state

/// The settings of the note writer for the run, and its table-of-contents memory.
struct utl_02_etat_ecriture {
  int glb_unit_txt = 0;                    ///< default channel of the text note
  int glb_unit_html = 0;                   ///< default channel of the HTML note
  bool glb_edition_txt = true;             ///< the text note is written
  bool glb_edition_html = true;            ///< the HTML note is written
  int glb_lg_ligne = 300;                  ///< line width of the text note
  int glb_lg_separation = 3;               ///< width of the separation between table columns
  int glb_logiciel = 0;                    ///< software code (5 is this program)
  bool glb_numeroter_titres = false;       ///< titles are numbered
  bool glb_ecrire_sommaire = false;        ///< static table of contents at the end
  bool glb_ecrire_sommaire_dynam = false;  ///< collapsible table of contents
  bool glb_renseigner_sommaire = false;    ///< titles are memorised
  int glb_profondeur_sommaire_voulue = 0;  ///< deepest level memorised and listed
  static constexpr int glb_profondeur_sommaire_max = 5;
  std::string glb_langue_entete = "fr";  ///< "en" selects the English banner and pages
  std::string glb_tiret = "  ";          ///< text marker of the innermost bullet level
  int glb_espace_puce = 0;               ///< indentation of the innermost bullet level
  utl_01_type_sommaire utl_str_sommaire;
  /// Folder in which the style, script and logo files are looked for beside the
  /// program; empty: the folder of the running executable.
  std::filesystem::path dossier_programme;
  /// The writer's buffers, kept from use to use and emptied at the start of each.
  utl_02_tampons tampons;
};

/// The writer's state (one for the run).
utl_02_etat_ecriture& utl_02_etat();

/// Puts the state back to its defaults, as at the start of a run (tests).
void utl_02_reinitialiser_etat();

// ---------------------------------------------------------------------------------
// Options

/// Options of utl_02_initialiser; what is not given keeps its default.
struct utl_02_options_initialisation {
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
  std::optional<bool> opt_edition_txt = {};
  std::optional<bool> opt_edition_html = {};
  std::optional<int> opt_lg_separation = {};
  std::optional<int> opt_logiciel = {};
  std::optional<int> opt_lg_ligne = {};
  std::optional<bool> opt_numeroter_titres = {};
  std::optional<bool> opt_ecrire_sommaire = {};
  std::optional<bool> opt_ecrire_sommaire_dynam = {};
  std::optional<int> opt_profondeur_sommaire_voulue = {};
  std::optional<std::string> opt_langue_entete = {};
};

/// The two channels of an operation written to both notes.
struct utl_02_canaux {
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
};

/// Channels and HTML options of a paragraph, bullet item, title or warning. An anchor
/// wins over a link; font markers (raw HTML around a plain text) are used only by
/// paragraphs and items without anchor or link.
struct utl_02_options {
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
  std::optional<std::string> opt_ancre = {};
  std::optional<std::string> opt_lien_ancre = {};
  std::optional<std::string> opt_fic = {};
  std::optional<std::string> opt_font_av = {};
  std::optional<std::string> opt_font_ap = {};
};

/// Options of the HTML half of a paragraph, item, title or warning. A link (by name,
/// or by entry number `opt_lien_ancre_html_int`) wins over an anchor.
struct utl_02_options_html {
  std::optional<int> opt_unit = {};
  std::optional<std::string> opt_ancre_html = {};
  std::optional<std::string> opt_lien_ancre_html = {};
  std::optional<std::string> opt_fic_html = {};
  std::optional<int> opt_lien_ancre_html_int = {};
  std::optional<std::string> opt_font_av = {};
  std::optional<std::string> opt_font_ap = {};
};

/// Options of the note header. The subtitle is used only together with the title.
struct utl_02_options_entete {
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
  std::optional<std::string> opt_titre = {};
  std::optional<std::string> opt_sous_titre = {};
};

/// Options of the note finalisation; `opt_nom_fic` names the home page.
struct utl_02_options_fin {
  std::optional<std::string> opt_nom_fic = {};
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
};

// ---------------------------------------------------------------------------------
// Settings, files and helpers

/// Resets every setting to its default, then applies the options given. Numbering or
/// either table of contents starts the memory of titles; a depth above 5 (or none)
/// becomes 5. Writes nothing.
void utl_02_initialiser(const utl_02_options_initialisation& options = {});

/// Initialises the writer as a run of vok uses it: text note on unit 9, HTML note on
/// unit 10 (each written when asked), numbered titles and the collapsible table of
/// contents, depth 10 (so 5).
void utl_02_initialiser_vok(bool edition_txt, bool edition_html);

/// The 10-character name of the software of code `logiciel` (5: "VOK"); an unknown code
/// gives the name of code 0.
std::string nom_logiciel(int logiciel);

/// Opens the enabled notes on the default channels (`opt_status` "APPEND" appends, else
/// the file is replaced). Returns 0, or 1 when a file cannot be opened or the HTML note
/// is enabled without `opt_path_html`.
int utl_02_ouvrir_fichier(const std::filesystem::path& path_txt,
                          const std::optional<std::filesystem::path>& opt_path_html = {},
                          const std::optional<std::string>& opt_status = {});

/// Closes the default channels of the enabled notes.
void utl_02_fermer_fichier();

/// Writes `nb_ligne` empty lines on `unit` (none when 0 or less).
void loc_saut_ligne(int unit, int nb_ligne);

/// Writes 2 x `nb_alinea` blanks on `unit` without ending the line (nothing for 0).
void loc_alinea(int unit, int nb_alinea);

// ---------------------------------------------------------------------------------
// Header (both notes)

/// Writes the header of each enabled note: the chapter page and title block of the
/// text note; the head with the copied style and script files, the header table and
/// the opened content divisions of the HTML note. A file not found is skipped.
void utl_02_ecrire_entete(int numero_module, const utl_02_options_entete& options = {});
/// Text half of the header.
void utl_02_ecrire_entete_txt(int numero_module, std::optional<int> opt_unit = {},
                              const std::optional<std::string>& opt_titre = {},
                              const std::optional<std::string>& opt_sous_titre = {});
/// HTML half of the header.
void utl_02_ecrire_entete_html(int numero_module, std::optional<int> opt_unit = {},
                               const std::optional<std::string>& opt_titre = {},
                               const std::optional<std::string>& opt_sous_titre = {});

// ---------------------------------------------------------------------------------
// Titles

/// Writes `titre` as a title of level `niveau` (1 the highest) in both notes; within
/// the depth it is memorised for the tables of contents, numbered when numbering is on
/// ("2.1. Titre"), and its HTML heading gets its entry number as identifier.
void utl_02_ecrire_titre(std::string_view titre, int niveau, const utl_02_options& options = {});
/// Text half: the title with its lines of characters by level.
void utl_02_ecrire_titre_txt(std::string_view titre, int niveau, std::optional<int> opt_unit = {});
/// HTML half: one heading element (h1 for level 0 to h6 for level 5, else p).
void utl_02_ecrire_titre_html(std::string_view titre, int niveau,
                              const utl_02_options_html& options = {});

// ---------------------------------------------------------------------------------
// Finalisation

/// Ends both notes: the end banner of the text note (after checking that every
/// bullet list was closed: a misuse ends the run), then the closing divisions, the
/// tables of contents, the footer and the closing tags of the HTML note.
void utl_02_finaliser(const utl_02_options_fin& options = {});
/// Text half: list-balance check and end banner.
void utl_02_finaliser_txt(std::optional<int> opt_unit = {});
/// HTML half: closing divisions, tables of contents, footer.
void utl_02_finaliser_html(const std::optional<std::string>& opt_nom_fic = {},
                           std::optional<int> opt_unit = {});
/// Writes the line that closes the division "content".
void utl_02_fermer_content_html(std::optional<int> opt_unit = {});

// ---------------------------------------------------------------------------------
// Texts, notes, warnings and links

/// Writes one paragraph: word-wrapped in the text note, one line in the HTML note.
void utl_02_ecrire_texte(std::string_view texte, const utl_02_options& options = {});
/// Text half: the paragraph wrapped to the line width (first line indented by two
/// blanks when it takes more than one line); a blank text gives an empty line.
void utl_02_ecrire_texte_txt(std::string_view texte, std::optional<int> opt_unit = {});
/// HTML half: a "<p>" element (with an identifier when anchored), or a link and "<br>".
void utl_02_ecrire_texte_html(std::string_view texte, const utl_02_options_html& options = {});

/// Writes a highlighted note: a paragraph in the text note, a span of class "surlign"
/// in the HTML note.
void utl_02_ecrire_note(std::string_view texte, const utl_02_canaux& canaux = {});
/// HTML half of the note.
void utl_02_ecrire_note_html(std::string_view texte, std::optional<int> opt_unit = {});

/// Writes a warning: a paragraph in the text note, a paragraph of class "avert" in the
/// HTML note.
void utl_02_ecrire_avertissement(std::string_view texte, const utl_02_options& options = {});
/// Text half of the warning.
void utl_02_ecrire_avertissement_txt(std::string_view texte, std::optional<int> opt_unit = {});
/// HTML half of the warning.
void utl_02_ecrire_avertissement_html(std::string_view texte, const utl_02_options_html& options = {});
/// Writes the foreword (HTML note only): the notice on the use of the note.
void utl_02_ecrire_avant_propos_html(std::optional<int> opt_unit = {});

/// Writes a hyperlink to `cible` labelled `texte`: the label alone in the text note.
void utl_02_ecrire_lien_hypertexte(std::string_view cible, std::string_view texte,
                                   const utl_02_canaux& canaux = {});
/// Text half of the hyperlink.
void utl_02_ecrire_lien_hypertexte_txt(std::string_view cible, std::string_view texte,
                                       std::optional<int> opt_unit = {});
/// HTML half of the hyperlink: three lines, the opening tag, the label, the closing tag.
void utl_02_ecrire_lien_hypertexte_html(std::string_view cible, std::string_view texte,
                                        std::optional<int> opt_unit = {});

/// Element body of an already escaped text: kind 0 ">" + text; kind 1 " id='" anchor
/// "'>" + text; kind 2 " href='" [file] "#" anchor "'>" + text with `mot_cle` "a".
/// Another kind leaves `mot_texte` empty and `mot_cle` untouched.
void utl_02_ecrire_code_mot_html(std::string_view texte_html, int type_ancre,
                                 std::string_view intit_ancre, std::string& mot_cle,
                                 std::string& mot_texte, const std::optional<std::string>& opt_fic = {});

// ---------------------------------------------------------------------------------
// Bullet lists

/// Opens one more bullet level (at most 4): a misuse ends the run.
void utl_02_debut_puce(const utl_02_canaux& canaux = {});
/// Text half: advances the marker "- ", "* ", "> ", ". " and the indentation 2 to 8.
void utl_02_debut_puce_txt(std::optional<int> opt_unit = {});
/// HTML half: the line "<ul>".
void utl_02_debut_puce_html(std::optional<int> opt_unit = {});

/// Closes the innermost bullet level: closing with no list open ends the run.
void utl_02_fin_puce(const utl_02_canaux& canaux = {});
/// Text half: moves the marker and the indentation back.
void utl_02_fin_puce_txt(std::optional<int> opt_unit = {});
/// HTML half: the line "</ul>".
void utl_02_fin_puce_html(std::optional<int> opt_unit = {});

/// Writes one item of the innermost open level in both notes.
void utl_02_ecrire_puce(std::string_view texte);
void utl_02_ecrire_puce(std::string_view texte, const utl_02_options& options);
/// Text half: the item after its indentation and marker, wrapped to the line width.
void utl_02_ecrire_puce_txt(std::string_view texte, std::optional<int> opt_unit = {});
/// HTML half: one "<li>" line.
void utl_02_ecrire_puce_html(std::string_view texte, const utl_02_options_html& options = {});
/// An item of the collapsible table of contents: a clickable span that opens the
/// sub-list "sc" + entry number, then the link to that entry's heading.
void utl_02_ecrire_puce_html_dynam(std::string_view texte, const utl_02_options_html& options = {});

/// One bullet level holding `items`, opened and closed around them.
inline void utl_02_ecrire_liste_puces(std::initializer_list<std::string> items) {
  utl_02_debut_puce();
  for (const std::string& item : items) utl_02_ecrire_puce(item);
  utl_02_fin_puce();
}

// ---------------------------------------------------------------------------------
// Tables

/// Channels, information columns and HTML anchors of a table. The anchor arrays have
/// the shape of the cells: kinds (0 none, 1 identifier, 2 link), anchor names and file
/// names; the names and files are used only with the kinds.
struct utl_02_options_tableau {
  std::optional<int> opt_unit_txt = {};
  std::optional<int> opt_unit_html = {};
  std::optional<int> opt_colonnes_info = {};
  const std::vector<std::vector<int>>* opt_tab_type_ancre_html = nullptr;
  const utl_01_cellules* opt_tab_intit_ancre_html = nullptr;
  const utl_01_cellules* opt_tab_fic_html = nullptr;
};

/// Writes a table in both notes. A table wider than the text line is cut, column-wise,
/// into partial tables written one after the other, each after the first repeating the
/// `opt_colonnes_info` first columns at its left.
void utl_02_ecrire_tableau(const utl_01_type_tableau& obj_tableau,
                           const utl_02_options_tableau& options = {});
/// Text half: the title once, then each partial table with its cells right-justified
/// in their columns, its separators and its rules.
void utl_02_ecrire_tableau_txt(const utl_01_type_tableau& obj_tableau, std::optional<int> opt_unit = {},
                               std::optional<int> opt_colonnes_info = {});
/// HTML half: one HTML table per partial table, its caption numbered when there are
/// several. Anchor arrays of another shape than the cells write "Le tableau d'ancre est
/// mal dimensionne" on standard output and no table.
void utl_02_ecrire_tableau_html(const utl_01_type_tableau& obj_tableau,
                                const utl_02_options_tableau& options = {});

/// Number of columns of each partial table of `tableau` (80-character cells) for the
/// line width and the separation of the writer; empty when there are no columns.
std::vector<int> loc_calcul_nb_tableaux_partiels(const utl_01_cellules& tableau, int colonnes_info);

// ---------------------------------------------------------------------------------
// HTML layout elements and embedded objects

/// Writes the clearing division `<div class="cleaner">&nbsp;</div>` (HTML note only).
void utl_02_ecrire_cleaner_html(std::optional<int> opt_unit = {});
/// Writes the line "<br>" (HTML note only).
void utl_02_ecrire_passage_ligne_html(std::optional<int> opt_unit = {});
/// Writes a page break in both notes.
void utl_02_ecrire_saut_page(const utl_02_canaux& canaux = {});
/// Text half of the page break: a line holding a form feed.
void utl_02_ecrire_saut_page_txt(std::optional<int> opt_unit = {});
/// HTML half of the page break: the division of class "saut", then an empty line.
void utl_02_ecrire_saut_page_html(std::optional<int> opt_unit = {});
/// Embeds the file `cible` (as the HTML note reaches it, folders joined by "/") in an
/// object element of `opt_taille_fenetre` = (width, height) pixels, (10, 10) when not
/// given, with a notice for browsers that cannot show objects (HTML note only).
void utl_02_ecrire_inclusion_objet_html(std::string_view cible,
                                        std::optional<std::array<int, 2>> opt_taille_fenetre = {},
                                        std::optional<int> opt_unit = {});
