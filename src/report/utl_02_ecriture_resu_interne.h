#pragma once
// Helpers shared by the source files of the note writer; not part of its interface.

#include <algorithm>
#include <cstring>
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

/// A line of the notes, or a block of lines, built piece by piece in a buffer kept from use
/// to use: each piece is copied in place, the buffer growing only for a text longer than
/// any before it.
class loc_ligne_note {
 public:
  /// Empties the text.
  void vider() { lg_ = 0; }
  /// Keeps the first `n` characters of the text (all of them when it is shorter).
  void garder(std::size_t n) { lg_ = std::min(lg_, n); }
  /// Where the next `n` characters go, for a writer that lays them itself; what it lays
  /// there joins the text through avancer.
  char* reserver(std::size_t n) { return place(n); }
  /// Adds to the text the `n` characters laid after it (n no more than reserved).
  void avancer(std::size_t n) { lg_ += n; }
  /// Appends `texte`.
  void ajouter(std::string_view texte) {
    std::char_traits<char>::copy(place(texte.size()), texte.data(), texte.size());
    lg_ += texte.size();
  }
  /// Appends `n` copies of `c`.
  void ajouter(std::size_t n, char c) {
    std::char_traits<char>::assign(place(n), n, c);
    lg_ += n;
  }
  /// Appends `n` blanks: the few of an indentation laid as one block of 16.
  void ajouter_blancs(std::size_t n) {
    if (n > 16) return ajouter(n, ' ');
    std::memcpy(place(16), "                ", 16);
    lg_ += n;
  }
  /// Appends `texte` as utl_03_ajouter_texte_html does: escaped for the HTML note from a
  /// field of `largeur` characters, without its trailing blanks.
  void ajouter_html(std::string_view texte, std::size_t largeur) {
    lg_ = utl_03_ecrire_texte_html(tampon_, lg_, texte, largeur);
  }
  /// The text.
  std::string_view texte() const { return std::string_view(tampon_.data(), lg_); }

 private:
  // Where `n` more characters go.
  char* place(std::size_t n) {
    if (tampon_.size() < lg_ + n) agrandir(lg_ + n);
    return tampon_.data() + lg_;
  }
  // Grows the buffer to at least `n` characters; out of line, so that the pieces are
  // copied in place.
  [[gnu::noinline]] void agrandir(std::size_t n);
  std::string tampon_;
  std::size_t lg_ = 0;
};

/// The line that the paragraphs, items and titles are built in, one at a time.
loc_ligne_note& loc_ligne();

/// Writes on `unit` the item (`balise` "li") or the paragraph ("p", then "<br>") that
/// holds the link to entry `numero` of the note ([file] "#" numero), labelled `texte`
/// escaped. An item `deroulant` opens with the expander of the sub-list "sc" + numero.
void loc_ecrire_lien_numero_html(int unit, std::string_view balise, std::string_view texte, int numero,
                                 const std::optional<std::string>& opt_fic, bool deroulant);
