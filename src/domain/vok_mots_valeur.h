#pragma once
// The value words of the material blocks: a word read on its first four characters and
// looked up in a table of accepted words (a fixed list such as "OUI" "NON").

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "driver/vok_erreurs.h"
#include "reader/and_lire.h"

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
