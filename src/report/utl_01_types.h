#pragma once
// Records of the report library: the table-of-contents memory of the note and the
// report table that the calculations fill and the note writer lays out.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/utl_00_parametres.h"

/// The titles memorised for the tables of contents, in the order they were written.
/// Entry numbers start at 1 and are the identifiers of the HTML headings.
struct utl_01_type_sommaire {
  /// Number of entries; 1 in the reset state, which holds no title yet.
  int taille_sommaire = 1;
  /// Number of levels held.
  int profondeur_sommaire = 1;
  /// [level - 1][entry - 1]: true at the one level where the entry was recorded.
  std::vector<std::vector<bool>> tab_hierarchie_sommaire{{false}};
  /// The titles of the entries one after the other, each as the caller gave it, cut to 300
  /// characters and without its trailing blanks (the width is restored where a title is
  /// written): one block for all of them, so that memorising a title seldom allocates.
  std::string tab_lib_sommaire;
  /// [entry - 1]: where the title of the entry begins in `tab_lib_sommaire`; one more
  /// position ends the last title.
  std::vector<std::size_t> debuts_lib_sommaire{0, 0};
  /// True while the record is in its reset state.
  bool tab_sommaire_initialise = true;
  /// Running counts that number a title without going back over the others, by level
  /// from 1 ([0] unused): the entries recorded at that level since the last entry of the
  /// level above (since the start when it has none).
  std::vector<int> compte_depuis_parent;
  /// By level from 1 ([0] unused): the number ("2.1.") of the last entry recorded at that
  /// level; empty while the level has none.
  std::vector<std::string> numero_dernier;
};

/// Resets the record: one blank entry at no level, one level, reset state.
void utl_01_ini_sommaire(utl_01_type_sommaire& utl_str_sommaire);

/// Number of memorised titles: 0 in the reset state, else `taille_sommaire`.
int utl_01_nombre_entrees(const utl_01_type_sommaire& utl_str_sommaire);

/// The deepest level at which entry `entree` (from 1) is recorded; 0 when none.
int utl_01_niveau_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree);

/// The title of entry `entree` (from 1), blank-padded to 300 characters.
std::string utl_01_libelle_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree);

/// The same title without its trailing blanks, as held in the record.
std::string_view utl_01_texte_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree);

/// Cells of a table, by rows: cellules[i][j] is row i + 1, column j + 1.
using utl_01_cellules = std::vector<std::vector<std::string>>;

/// What the writers need to know of a cell's text, measured once when the cell is stored.
struct utl_01_mesure_cellule {
  std::uint8_t longueur = 0;     ///< length without the trailing blanks
  bool sans_echappement = true;  ///< the HTML note carries the text as it is
};

/// A table of the note: cells of 80 characters, a title of 300, a border style 0 to 6.
/// Copying a record copies its cells.
struct utl_01_type_tableau {
  /// The cells by rows, each blank-padded to 80 characters, end to end in one text, so
  /// that a table is built without an allocation per cell; empty until cells are set.
  std::string cellules;
  /// The measures of each cell of `cellules`, by rows: the writers take each cell's text
  /// and whether it needs an HTML escape from them instead of scanning the cell again.
  std::vector<utl_01_mesure_cellule> mesures;
  /// Numbers of rows and columns of the cells held.
  std::array<std::size_t, 2> forme{0, 0};
  /// The title, blank-padded to 300 characters; blank means no title.
  std::string titre_tableau = std::string(300, ' ');
  /// Border style: 0 none, 1 to 6 bordered (rules and heading cells by style).
  int contour_tableau = 0;
  /// Numbers of rows and columns of the cells.
  std::array<int, 2> dim_alloc{0, 0};
};

/// The parts of a table given to utl_01_set_tableau; a part not given is left alone.
struct utl_01_parties_tableau {
  const utl_01_cellules* opt_tableau = nullptr;
  std::optional<std::string> opt_titre_tableau = {};
  std::optional<int> opt_contour_tableau = {};
  std::optional<std::array<int, 2>> opt_dim_alloc = {};
};

/// Stores the parts given, in this order: the dimensions; the title cut or padded to
/// 300; the border style; then the cells, each cut or padded to 80, which replace the
/// former cells and set the dimensions to their shape (rows of unequal length are
/// completed with blank cells up to the longest).
void utl_01_set_tableau(utl_01_type_tableau& objet, const utl_01_parties_tableau& parties);

/// Where utl_01_get_tableau copies the parts asked for; a null pointer asks for nothing.
struct utl_01_sorties_tableau {
  utl_01_cellules* opt_tableau = nullptr;
  std::string* opt_titre_tableau = nullptr;
  int* opt_contour_tableau = nullptr;
  std::array<int, 2>* opt_dim_alloc = nullptr;
};

/// Copies out the parts asked for: the cells (80 characters each), the 300-character
/// title, the border style, the dimensions. Changes nothing in `objet`.
void utl_01_get_tableau(const utl_01_type_tableau& objet, const utl_01_sorties_tableau& sorties);

/// The cell of row `i` and column `j` (from 0) of the cells held: 80 characters.
inline std::string_view utl_01_cellule(const utl_01_type_tableau& objet, std::size_t i, std::size_t j) {
  return std::string_view(objet.cellules)
      .substr((i * objet.forme[1] + j) * utl_00_lg_max_libel, utl_00_lg_max_libel);
}

/// The same cell without its trailing blanks.
inline std::string_view utl_01_texte_cellule(const utl_01_type_tableau& objet, std::size_t i,
                                             std::size_t j) {
  const std::size_t k = i * objet.forme[1] + j;
  return utl_01_cellule(objet, i, j).substr(0, objet.mesures[k].longueur);
}

/// True when the HTML note carries the text of the cell of row `i` and column `j` (from
/// 0) as it is, without an escape.
inline bool utl_01_cellule_sans_echappement(const utl_01_type_tableau& objet, std::size_t i,
                                            std::size_t j) {
  return objet.mesures[i * objet.forme[1] + j].sans_echappement;
}

/// Appends a row of cells, each cut or padded to 80: the first row of a table without
/// cells sets its number of columns, a shorter row is completed with blank cells and a
/// longer one widens the table with blank cells in the rows above. The dimensions become
/// the shape of the cells.
void utl_01_ajouter_ligne(utl_01_type_tableau& objet, std::span<const std::string_view> ligne);
void utl_01_ajouter_ligne(utl_01_type_tableau& objet, std::initializer_list<std::string_view> ligne);

/// Makes `obj_tab_2` a copy of `obj_tab_1` (cells, title, border style, dimensions).
void utl_01_recopier_tableau(const utl_01_type_tableau& obj_tab_1, utl_01_type_tableau& obj_tab_2);
