/*
 * Reads one item of a parameter list, up to four key words and a value, then checks the value
 * against a range chosen from the key. The words must be read first, because the value step builds
 * both its error message and the key from them. That key, of fixed layout, alone selects the
 * range. Failures are passed on through `erco`.
 */
#include "domain/vok_mots_valeur.h"

bool vok_lire_mots_parametre(std::string_view seul, std::array<std::string, 4>& mots, bool& erco) {
  mots = {"", "    ", "    ", "    "};
  and_lire_deb_nom(mots[0], 4, erco);
  // False with `erco` still clear means the end word was met, not a failure.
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

void vok_controler_valeur_parametre(const std::string& cle, double valeur, bool& erco) {
  struct intervalle {
    double minimum, maximum;
  };
  const std::string_view mot = std::string_view(cle).substr(0, 4);
  // The first match wins, so narrow cases stand before the general COEF one: "COEF_ELU _BILI_PART"
  // gets 0.1 to 10, not 0 to 10.
  const intervalle i = mot == "ALPH"                  ? intervalle{0.1, 10}
                       : cle.ends_with("_PART")       ? intervalle{0.1, 10}
                       : cle == "COEF_ELU _BILI_CONT" ? intervalle{1, 10}
                       : cle == "COEF_ELU _BILI_DEFO" ? intervalle{0.01, 1}
                       : mot == "COEF"                ? intervalle{0, 10}
                       : mot == "DEFO"                ? intervalle{1e-5, 1}
                       : mot == "DEGR"                ? intervalle{1.4, 2}
                       : mot == "MODU"                ? intervalle{1000, 1000000}
                                                      : intervalle{0, 10000};
  // The key as typed: its words without their padding, one blank apart.
  std::string nom;
  // Four characters and a separator per word put the starts at 0, 5, 10 and 15.
  for (std::size_t debut = 0; debut < cle.size(); debut += 5) {
    const std::string_view partie = sans_blancs_fin(std::string_view(cle).substr(debut, 4));
    if (partie.empty()) continue;
    if (!nom.empty()) nom += ' ';
    nom += partie;
  }
  vok_assert_intervalle(valeur, i.minimum, i.maximum, nom, erco);
}
