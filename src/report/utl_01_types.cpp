#include "report/utl_01_types.h"

#include <algorithm>

#include "base/chaines.h"
#include "report/utl_00_parametres.h"

void utl_01_ini_sommaire(utl_01_type_sommaire& utl_str_sommaire) {
  utl_str_sommaire = utl_01_type_sommaire{};
}

int utl_01_nombre_entrees(const utl_01_type_sommaire& utl_str_sommaire) {
  return utl_str_sommaire.tab_sommaire_initialise ? 0 : utl_str_sommaire.taille_sommaire;
}

int utl_01_niveau_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree) {
  const auto& h = utl_str_sommaire.tab_hierarchie_sommaire;
  for (int niveau = static_cast<int>(h.size()); niveau >= 1; --niveau) {
    const auto& ligne = h[static_cast<std::size_t>(niveau - 1)];
    if (entree >= 1 && entree <= static_cast<int>(ligne.size()) &&
        ligne[static_cast<std::size_t>(entree - 1)])
      return niveau;
  }
  return 0;
}

std::string utl_01_libelle_entree(const utl_01_type_sommaire& utl_str_sommaire, int entree) {
  const std::vector<std::size_t>& d = utl_str_sommaire.debuts_lib_sommaire;
  const auto i = static_cast<std::size_t>(entree - 1);
  if (entree < 1 || i + 1 >= d.size()) return std::string(utl_00_lg_max_titre, ' ');
  return cadrer(std::string_view(utl_str_sommaire.tab_lib_sommaire).substr(d[i], d[i + 1] - d[i]),
                utl_00_lg_max_titre);
}

void utl_01_set_tableau(utl_01_type_tableau& objet, const utl_01_parties_tableau& parties) {
  if (parties.opt_dim_alloc) objet.dim_alloc = *parties.opt_dim_alloc;
  if (parties.opt_titre_tableau)
    objet.titre_tableau = cadrer(*parties.opt_titre_tableau, utl_00_lg_max_titre);
  if (parties.opt_contour_tableau) objet.contour_tableau = *parties.opt_contour_tableau;
  if (!parties.opt_tableau) return;
  const utl_01_cellules& cellules = *parties.opt_tableau;
  std::size_t colonnes = 0;
  for (const auto& ligne : cellules) colonnes = std::max(colonnes, ligne.size());
  objet.tableau.assign(cellules.size(),
                       std::vector<std::string>(colonnes, std::string(utl_00_lg_max_libel, ' ')));
  for (std::size_t i = 0; i < cellules.size(); ++i)
    for (std::size_t j = 0; j < cellules[i].size(); ++j)
      objet.tableau[i][j] = cadrer(cellules[i][j], utl_00_lg_max_libel);
  objet.dim_alloc = {static_cast<int>(cellules.size()), static_cast<int>(colonnes)};
}

void utl_01_get_tableau(const utl_01_type_tableau& objet, const utl_01_sorties_tableau& sorties) {
  if (sorties.opt_tableau) *sorties.opt_tableau = objet.tableau;
  if (sorties.opt_titre_tableau) *sorties.opt_titre_tableau = objet.titre_tableau;
  if (sorties.opt_contour_tableau) *sorties.opt_contour_tableau = objet.contour_tableau;
  if (sorties.opt_dim_alloc) *sorties.opt_dim_alloc = objet.dim_alloc;
}

void utl_01_recopier_tableau(const utl_01_type_tableau& obj_tab_1, utl_01_type_tableau& obj_tab_2) {
  obj_tab_2 = obj_tab_1;
}
