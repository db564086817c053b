#include "reader/and_utilitaires.h"

#include <algorithm>

#include "base/edition.h"
#include "reader/lxs_lexica.h"

namespace {

// The characters of an edited field other than its blanks, in order.
std::string non_blancs(std::string_view champ) {
  std::string r;
  for (char c : champ)
    if (c != ' ') r += c;
  return r;
}

// True when the current term's text matches `entree` on `lgcha` characters.
bool terme_egal_entree(std::string_view entree, int lgcha) {
  const and_global_etat& g = and_global();
  if (g.and_lg_terme > lgcha) return false;
  for (int j = 0; j < lgcha; ++j) {
    char e = static_cast<std::size_t>(j) < entree.size() ? entree[static_cast<std::size_t>(j)] : ' ';
    char t = j < g.and_lg_terme ? lxs_c_majuscule(g.and_var_chaine[static_cast<std::size_t>(j)]) : ' ';
    if (e != t) return false;
  }
  return true;
}

template <class T>
int selectionner(std::span<const T> lischa, int lgcha) {
  for (std::size_t i = 0; i < lischa.size(); ++i)
    if (terme_egal_entree(lischa[i], lgcha)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

void and_initialiser_pile(and_pile& pile, int lgpile) {
  pile.capacite = std::clamp(lgpile, 0, static_cast<int>(pile.valeurs.size()));
  pile.nombre = 0;
}

void and_empiler(and_pile& pile, int terme, bool& pilple) {
  pilple = pile.nombre >= pile.capacite;
  if (!pilple) pile.valeurs[static_cast<std::size_t>(pile.nombre++)] = terme;
}

void and_depiler(and_pile& pile, int& terme, bool& pilvid) {
  and_sommet_pile(pile, terme, pilvid);
  if (!pilvid) --pile.nombre;
}

void and_sommet_pile(const and_pile& pile, int& terme, bool& pilvid) {
  pilvid = pile.nombre < 1;
  if (!pilvid) terme = pile.valeurs[static_cast<std::size_t>(pile.nombre - 1)];
}

bool and_pile_vide(const and_pile& pile) { return pile.nombre == 0; }

std::string and_concatener_chaines(std::string_view chain1, std::string_view chain2) {
  return std::string(chain1) + std::string(chain2);
}

std::string and_concatener_chaines_cotees(std::string_view chain1, std::string_view chain2) {
  return std::string(chain1.substr(0, chain1.size() - 1)) + std::string(chain2.substr(1));
}

std::string and_concatener_chaine_c_entier(std::string_view chain1, int entier) {
  std::string r(chain1.substr(0, chain1.size() - 1));
  r += non_blancs(edition_i(entier, 10));
  r += chain1.front();
  return r;
}

void and_dequoter_chaine_donnee() {
  and_global_etat& g = and_global();
  if (g.and_lg_terme < 3) {
    g.fixer_texte(" ");
    return;
  }
  auto& c = g.and_var_chaine;
  const char quote = c[0];
  int n = 0;
  bool supprimer = true;  // the first, third, ... quote met is dropped
  for (int i = 1; i <= g.and_lg_terme - 2; ++i) {
    char x = c[static_cast<std::size_t>(i)];
    if (x == quote) {
      supprimer = !supprimer;
      if (!supprimer) continue;
    }
    c[static_cast<std::size_t>(n++)] = x;
  }
  g.and_lg_terme = n;
}

void and_coter_chaine_donnee() {
  and_global_etat& g = and_global();
  std::string cote = "'";
  cote += g.texte();
  cote += '\'';
  g.fixer_texte(cote);
}

void and_formater_terme() {
  and_global_etat& g = and_global();
  std::string champ;
  switch (g.and_type_terme) {
    case type_entier: g.fixer_texte(non_blancs(edition_i(g.and_var_entier_ou_operateur, 11))); return;
    case type_reel: champ = non_blancs(edition_g(static_cast<double>(g.and_var_reel), 14, 7)); break;
    case type_reel_d: {
      // A three-digit exponent keeps its letter ("0.10000000000000D+155"): the echo in the
      // error file would otherwise show the exponent as a sum. A single-precision real never
      // needs three digits.
      std::string d = edition_d(g.and_var_reel_d, 24, 14);
      rendre_lettre_exposant(d, 0, 'D');
      champ = non_blancs(d);
      break;
    }
    default: return;
  }
  // Trailing zeros are cut, keeping up to three after the last other character
  // (which also keeps an exponent such as "+10" whole).
  std::size_t dernier = champ.find_last_not_of('0');
  std::size_t i = dernier == std::string::npos ? 1 : dernier + 1;
  champ.resize(std::min(champ.size(), i + 3));
  g.fixer_texte(champ);
}

int and_selecteur_chaines(std::span<const std::string_view> lischa, int lgcha) {
  return selectionner(lischa, lgcha);
}

int and_selecteur_chaines(std::span<const std::string> lischa, int lgcha) {
  return selectionner(lischa, lgcha);
}
