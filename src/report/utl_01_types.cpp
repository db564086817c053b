/*
 * Manages two report structures: a table of contents, read by entry number, and a table of text
 * cells. The cells lie row by row in one string, each in a blank-padded slot of fixed width, with
 * one measure per cell in a parallel vector. The shape in forme gives the meaning of both, so
 * cells, measures and shape have to change together. utl_01_set_tableau replaces the whole
 * content, while utl_01_ajouter_ligne adds a row at the end and first widens the earlier rows if
 * the new one is longer.
 */
#include "report/utl_01_types.h"

#include <algorithm>

#include "base/chaines.h"
#include "report/utl_00_parametres.h"
#include "report/utl_03_convertion_resu.h"

void utl_01_ini_sommaire(utl_01_type_sommaire& utl_str_sommaire) {
  utl_str_sommaire = utl_01_type_sommaire{};
}

int utl_01_nombre_entrees(const utl_01_type_sommaire& utl_str_sommaire) {
  // While the flag is set the count is 0, whatever taille_sommaire holds.
  return utl_str_sommaire.tab_sommaire_initialise ? 0 : utl_str_sommaire.taille_sommaire;
}

int utl_01_niveau_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree) {
  const auto& h = utl_str_sommaire.tab_hierarchie_sommaire;
  // Searches from the highest level down, so an entry marked at levels 1 and 3 is reported at
  // level 3. The rows may differ in length, hence the bound test at each level; 0 means no level
  // marks the entry.
  for (int niveau = static_cast<int>(h.size()); niveau >= 1; --niveau) {
    const auto& ligne = h[static_cast<std::size_t>(niveau - 1)];
    if (entree >= 1 && entree <= static_cast<int>(ligne.size()) &&
        ligne[static_cast<std::size_t>(entree - 1)])
      return niveau;
  }
  return 0;
}

std::string utl_01_libelle_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree) {
  return cadrer(utl_01_texte_entree(utl_str_sommaire, entree), utl_00_lg_max_titre);
}

std::string_view utl_01_texte_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree) {
  const std::vector<std::size_t>& d = utl_str_sommaire.debuts_lib_sommaire;
  const auto i = static_cast<std::size_t>(entree - 1);
  // The starts hold one more element than there are entries, the last closing the final text: with
  // {0, 5, 12}, entry 2 is the 7 characters from 5. The test on entree comes first because i wraps
  // to a huge value for 0.
  if (entree < 1 || i + 1 >= d.size()) return {};
  // The view points into tab_lib_sommaire and is valid only as long as that string is not changed.
  return std::string_view(utl_str_sommaire.tab_lib_sommaire).substr(d[i], d[i + 1] - d[i]);
}

namespace {

// Lays `texte`, cut to the width of a cell, in the blank room `cellule` of a cell, and
// appends its measures.
void loc_poser_cellule(utl_01_type_tableau& objet, char* cellule, std::string_view texte) {
  // Guarantees that a length rounded up to 16 stays inside the cell: 17 characters are measured
  // over 32, and 80 over 80.
  static_assert(utl_00_lg_max_libel % 16 == 0);
  const std::string_view coupe = texte.substr(0, utl_00_lg_max_libel);
  coupe.copy(cellule, coupe.size());
  // Blanks follow the text up to the cell's width, a whole number of blocks of 16: the
  // text is measured in whole blocks, as the searches go fastest.
  objet.mesures.push_back(
      utl_03_mesurer_blocs(std::string_view(cellule, (coupe.size() + 15) / 16 * 16)));
}

// Appends a row of blank cells to the cells held, and returns where its first cell begins.
char* loc_ajouter_cellules_blanches(utl_01_type_tableau& objet, std::size_t nombre) {
  const std::size_t debut = objet.cellules.size();
  // Growing the string may move it, so the pointer returned is good only until the next append.
  // Callers therefore reserve a full row first and then fill its cells.
  objet.cellules.resize(debut + nombre * utl_00_lg_max_libel, ' ');
  return objet.cellules.data() + debut;
}

// Widens the cells held to `colonnes` columns, blank cells on the right of every row.
void loc_elargir(utl_01_type_tableau& objet, std::size_t colonnes) {
  const std::size_t avant = objet.forme[1];
  // Never narrows the table: a shorter row leaves the width as it is.
  if (colonnes <= avant) return;
  if (objet.forme[0] == 0) {  // no row to widen: the cells keep their room
    objet.forme[1] = colonnes;
    return;
  }
  std::string cellules;
  cellules.reserve(objet.forme[0] * colonnes * utl_00_lg_max_libel);
  std::vector<utl_01_mesure_cellule> mesures;
  mesures.reserve(objet.forme[0] * colonnes);
  for (std::size_t i = 0; i < objet.forme[0]; ++i) {
    // Offsets into the old cells use the old width. Going from 2 to 3 columns, each row copies 160
    // characters and gains 80 blanks.
    cellules.append(objet.cellules, i * avant * utl_00_lg_max_libel, avant * utl_00_lg_max_libel);
    cellules.append((colonnes - avant) * utl_00_lg_max_libel, ' ');
    const auto ligne = objet.mesures.begin() + static_cast<std::ptrdiff_t>(i * avant);
    mesures.insert(mesures.end(), ligne, ligne + static_cast<std::ptrdiff_t>(avant));
    // Gives the added blank cells default measures, keeping one measure per cell.
    mesures.resize(mesures.size() + colonnes - avant);
  }
  // The object is touched only once both copies are complete, so a failed allocation leaves it as
  // it was.
  objet.cellules.swap(cellules);
  objet.mesures.swap(mesures);
  objet.forme[1] = colonnes;
}

}  // namespace

void utl_01_set_tableau(utl_01_type_tableau& objet, const utl_01_parties_tableau& parties) {
  if (parties.opt_dim_alloc) objet.dim_alloc = *parties.opt_dim_alloc;
  if (parties.opt_titre_tableau)
    objet.titre_tableau = cadrer(*parties.opt_titre_tableau, utl_00_lg_max_titre);
  if (parties.opt_contour_tableau) objet.contour_tableau = *parties.opt_contour_tableau;
  // Without new cells, the shape and the cells held stay unchanged, even if dim_alloc was given.
  if (!parties.opt_tableau) return;
  const utl_01_cellules& cellules = *parties.opt_tableau;
  std::size_t colonnes = 0;
  // The longest row sets the width; shorter rows are completed with empty cells to keep the table
  // rectangular.
  for (const auto& ligne : cellules) colonnes = std::max(colonnes, ligne.size());
  objet.cellules.clear();
  objet.cellules.reserve(cellules.size() * colonnes * utl_00_lg_max_libel);
  objet.mesures.clear();
  objet.mesures.reserve(cellules.size() * colonnes);
  for (const auto& ligne : cellules) {
    char* cellule = loc_ajouter_cellules_blanches(objet, colonnes);
    for (std::size_t j = 0; j < colonnes; ++j, cellule += utl_00_lg_max_libel)
      loc_poser_cellule(objet, cellule,
                        j < ligne.size() ? std::string_view(ligne[j]) : std::string_view());
  }
  objet.forme = {cellules.size(), colonnes};
  // Overrides any dim_alloc given in the same call, so that it matches the cells just stored.
  objet.dim_alloc = {static_cast<int>(cellules.size()), static_cast<int>(colonnes)};
}

void utl_01_get_tableau(const utl_01_type_tableau& objet, const utl_01_sorties_tableau& sorties) {
  if (sorties.opt_tableau) {
    utl_01_cellules& cellules = *sorties.opt_tableau;
    // Sized from forme and not from dim_alloc, which a caller can set on its own without changing
    // the cells.
    cellules.assign(objet.forme[0], std::vector<std::string>(objet.forme[1]));
    for (std::size_t i = 0; i < objet.forme[0]; ++i)
      for (std::size_t j = 0; j < objet.forme[1]; ++j) cellules[i][j] = utl_01_cellule(objet, i, j);
  }
  if (sorties.opt_titre_tableau) *sorties.opt_titre_tableau = objet.titre_tableau;
  if (sorties.opt_contour_tableau) *sorties.opt_contour_tableau = objet.contour_tableau;
  if (sorties.opt_dim_alloc) *sorties.opt_dim_alloc = objet.dim_alloc;
}

void utl_01_ajouter_ligne(utl_01_type_tableau& objet, std::initializer_list<std::string_view> ligne) {
  utl_01_ajouter_ligne(objet, std::span<const std::string_view>(ligne.begin(), ligne.size()));
}

void utl_01_ajouter_ligne(utl_01_type_tableau& objet, std::span<const std::string_view> ligne) {
  // With no row held, any earlier width is dropped, so the first row alone decides the number of
  // columns.
  if (objet.forme[0] == 0) {
    objet.cellules.clear();
    objet.mesures.clear();
    objet.forme[1] = 0;
  }
  // Must come before the new row is appended: it rebuilds only the rows counted in forme[0] and
  // sets the width used below.
  loc_elargir(objet, ligne.size());
  char* cellule = loc_ajouter_cellules_blanches(objet, objet.forme[1]);
  for (std::size_t j = 0; j < objet.forme[1]; ++j, cellule += utl_00_lg_max_libel)
    loc_poser_cellule(objet, cellule, j < ligne.size() ? ligne[j] : std::string_view());
  // Counted only after its cells and measures are in place, as loc_elargir relies on forme[0]
  // covering complete rows.
  ++objet.forme[0];
  objet.dim_alloc = {static_cast<int>(objet.forme[0]), static_cast<int>(objet.forme[1])};
}

void utl_01_recopier_tableau(const utl_01_type_tableau& obj_tab_1, utl_01_type_tableau& obj_tab_2) {
  obj_tab_2 = obj_tab_1;
}
