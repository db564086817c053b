#include "report/utl_01_types.h"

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
