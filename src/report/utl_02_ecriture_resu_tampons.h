#pragma once
// The buffers of the note writer, held in its state (`utl_02_etat().tampons`) and used by
// the writer's own files alone. Each is emptied at the start of every use and keeps no text
// from one call to the next, only its room, so that a note of millions of lines allocates
// them a few times; the state's reset drops them.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "report/utl_03_convertion_resu.h"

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

// The texts of a table's cells as the HTML note shows them, by rows: views of the record's
// cells, or of one buffer that holds the escaped ones, so that no cell takes an allocation
// of its own.
struct loc_textes_cellules {
  std::size_t lignes = 0, colonnes = 0;
  std::vector<std::string_view> textes;
  // The text of row i, column j (from 0); empty beyond the cells.
  std::string_view operator()(std::size_t i, std::size_t j) const {
    return i < lignes && j < colonnes ? textes[i * colonnes + j] : std::string_view();
  }
  // Width of each column: its longest text.
  void largeurs(std::vector<std::size_t>& w) const {
    w.assign(colonnes, 0);
    for (std::size_t i = 0; i < lignes; ++i)
      for (std::size_t j = 0; j < colonnes; ++j) w[j] = std::max(w[j], textes[i * colonnes + j].size());
  }
};

/// The buffers themselves.
struct utl_02_tampons {
  loc_ligne_note ligne;               ///< a paragraph, item or line of a title (loc_ligne())
  loc_ligne_note titre;               ///< a title as written, which its halves then lay in `ligne`
  loc_ligne_note bloc;                ///< the lines of a table, that reach their unit in one write
  std::vector<std::size_t> largeurs;  ///< the width of each column of a table
  std::vector<std::size_t> colonnes;  ///< the columns of a partial table
  std::vector<int> comptes;           ///< the number of columns of each partial table
  loc_textes_cellules cellules;       ///< the cells of a table as the HTML note shows them
  std::string echappees;              ///< the cells that the HTML note escapes, end to end
  std::vector<std::size_t> rangs_echappees;  ///< each escaped cell's index, then its end in `echappees`
  std::string titre_html;                    ///< a table's title escaped
};
