#include "domain/vok_mots_valeur.h"

bool vok_lire_mots_parametre(std::string_view seul, std::array<std::string, 4>& mots, bool& erco) {
  mots = {"", "    ", "    ", "    "};
  and_lire_deb_nom(mots[0], 4, erco);
  if (erco || mots[0] == "FIN_") return false;
  if (mots[0] == seul) return true;
  for (std::size_t i = 1; i < mots.size(); ++i) {
    and_lire_deb_nom(mots[i], 4, erco);
    if (erco) return false;
  }
  return true;
}

bool vok_lire_valeur_parametre(const std::array<std::string, 4>& mots, double& valeur, std::string& cle,
                               bool& erco) {
  and_lire_reel_d(valeur, erco);
  if (erco) return false;
  if (valeur < 0) {
    vok_erreur_commande("Valeur attribut " + mots[0] + " incorrecte:  <0", erco);
    return false;
  }
  cle = mots[0] + "_" + mots[1] + "_" + mots[2] + "_" + mots[3];
  return true;
}
