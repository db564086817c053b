#pragma once
// The value words of the material blocks: a word read on its first four characters and
// looked up in a table of accepted words (a fixed list such as "OUI" "NON"); and the items
// of the "PARA" lists of the situation blocks, a key of four words and a value.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

/// The value words "OUI" and "NON" (codes 1 and 2).
constexpr std::array<std::string_view, 2> vok_mots_oui_non = {"OUI", "NON"};

/// The code of `mot` in `mots` (from 1), the trailing blanks ignored; 0 when absent.
template <std::size_t N>
int vok_code_mot(const std::array<std::string_view, N>& mots, const std::string& mot) {
  for (std::size_t i = 0; i < N; ++i)
    if (egal_blancs(mot, mots[i])) return static_cast<int>(i) + 1;
  return 0;
}

/// Reads a value word and gives its code in `mots`; a word outside the table is reported
/// as an incorrect keyword (`erco` set, code 0).
template <std::size_t N>
int vok_lire_code_mot(const std::array<std::string_view, N>& mots, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return 0;
  const int code = vok_code_mot(mots, mot);
  if (code == 0) vok_attribut_incorrect(mot, erco);
  return code;
}

/// The key words of an item of a "PARA" list: the word `seul` alone (the other three left
/// blank), or four words read on four characters each. False at a word beginning "FIN_"
/// and after a read error.
bool vok_lire_mots_parametre(std::string_view seul, std::array<std::string, 4>& mots, bool& erco);

/// The value of the item of key words `mots`, a negative one refused, and its key: the
/// four words joined by "_" ("COEF_ELS _CARA_TRAC"). False after an error.
bool vok_lire_valeur_parametre(const std::array<std::string, 4>& mots, double& valeur, std::string& cle,
                               bool& erco);

/// Refuses the value of the "PARA" item of key `cle` (as `vok_lire_valeur_parametre` makes
/// it) outside the range of its kind, naming the key as typed ("COEF ELU BILI PART"):
/// coefficients of a strength 0 to 10, partial factors and ALPH 0.1 to 10, the hardening
/// ratio 1 to 10, the admissible-strain ratio 0.01 to 1, strains 1e-05 to 1, degrees 1.4
/// to 2, moduli 1000 to 1000000 MPa, stresses 0 to 10000 MPa.
void vok_controler_valeur_parametre(const std::string& cle, double valeur, bool& erco);
