/*
 * Sets a term's text and classifies terms by kind, the current term being part of the reader's
 * global state.
 */
#include "reader/and_terme.h"

#include <algorithm>

#include "reader/and_global.h"

void and_terme::fixer_texte(std::string_view t) {
  std::size_t n = std::min(t.size(), and_var_chaine.size());
  std::copy_n(t.data(), n, and_var_chaine.data());
  and_lg_terme = static_cast<int>(n);
}

const and_terme& and_terme_courant() { return and_global(); }

int and_classe_terme(int type) {
  switch (type) {
    case type_entier:
    case type_reel:
    case type_reel_d:
    case type_nom:
    case type_chaine: return classe_operande;
    case type_delimiteur:
    case type_fin_fichier: return classe_fin;
    case type_operateur:
    case type_repetiteur:
    case type_incrementateur: return classe_operateur;
    case type_fin_file: return classe_fin_file;
    // Kinds 9 to 12 end here together with values outside 1 to 15, such as the initial 0.
    default: return classe_erreur;
  }
}

bool and_est_operateur(int code) {
  const and_global_etat& g = and_global();
  // The kind is tested too because the same field holds integer values: the integer 11 is not "<".
  return g.and_type_terme == type_operateur && g.and_var_entier_ou_operateur == code;
}
