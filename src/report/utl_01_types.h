#pragma once
// Records of the report library: the table-of-contents memory of the note.

#include <string>
#include <vector>

/// The titles memorised for the tables of contents, in the order they were written.
/// Entry numbers start at 1 and are the identifiers of the HTML headings.
struct utl_01_type_sommaire {
  /// Number of entries; 1 in the reset state, which holds no title yet.
  int taille_sommaire = 1;
  /// Number of levels held.
  int profondeur_sommaire = 1;
  /// [level - 1][entry - 1]: true at the one level where the entry was recorded.
  std::vector<std::vector<bool>> tab_hierarchie_sommaire{{false}};
  /// The title of each entry as the caller gave it, cut or blank-padded to 300.
  std::vector<std::string> tab_lib_sommaire{std::string(300, ' ')};
  /// True while the record is in its reset state.
  bool tab_sommaire_initialise = true;
};

/// Resets the record: one blank entry at no level, one level, reset state.
void utl_01_ini_sommaire(utl_01_type_sommaire& utl_str_sommaire);

/// Number of memorised titles: 0 in the reset state, else `taille_sommaire`.
int utl_01_nombre_entrees(const utl_01_type_sommaire& utl_str_sommaire);

/// The deepest level at which entry `entree` (from 1) is recorded; 0 when none.
int utl_01_niveau_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree);
