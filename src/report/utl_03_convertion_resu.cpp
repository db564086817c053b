#include "report/utl_03_convertion_resu.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "base/chaines.h"
#include "report/utl_00_parametres.h"

namespace {

// At most this many occurrences of one character are searched for in a field.
constexpr int loc_max_occurrences = 500;

bool loc_sans_reference(unsigned char c) { return c == 145 || c == 146 || c == 180; }

// The characters handled, in the order of their passes: the ampersand first, so that
// the ampersand of an inserted reference is never replaced again; then the rest of the
// list, in its order; then every other byte above 127, in increasing order, since the
// HTML note and the drawings carry no byte outside ASCII.
constexpr int loc_nb_passes = 80 + 54;
constexpr std::array<unsigned char, loc_nb_passes> loc_ordre_passes = [] {
  std::array<bool, 256> listes{};
  std::array<unsigned char, loc_nb_passes> ordre{};
  std::size_t n = 0;
  ordre[n++] = '&';
  for (const char c : utl_00_html_cara_interdit) {
    const auto u = static_cast<unsigned char>(c);
    listes[u] = true;
    if (u != '&') ordre[n++] = u;
  }
  for (int code = 128; code < 256; ++code)
    if (!listes[code]) ordre[n++] = static_cast<unsigned char>(code);
  // Not a constant expression (so a compile error) unless every slot is filled once.
  if (n != ordre.size()) throw "loc_ordre_passes: wrong number of passes";
  return ordre;
}();

// Replaces every occurrence of `c` in `texte` by `remplacement` (empty: removes it),
// keeping the field's length.
void loc_remplacer(std::string& texte, char c, std::string_view remplacement) {
  const std::size_t longueur = texte.size();
  const std::size_t n = remplacement.size();
  std::size_t s = 0;
  for (int recherche = 0; recherche < loc_max_occurrences; ++recherche) {
    const std::size_t p = texte.find(c, s);
    if (p == std::string::npos) return;
    if (p + n > longueur) {
      // The reference would run past the end: the field ends here.
      std::memset(texte.data() + p, ' ', longueur - p);
      return;
    }
    if (p + n < longueur) {
      // The characters after c move n - 1 places (one to the left when c is removed);
      // the last n characters of the field are lost and a blank enters at its end.
      std::memmove(texte.data() + p + n, texte.data() + p + 1, longueur - n - p - 1);
      texte[longueur - 1] = ' ';
    }
    std::memcpy(texte.data() + p, remplacement.data(), n);
    s = p + n;
  }
}

}  // namespace

void utl_03_caractere_interdit_html(std::string& texte) {
  // A pass only ever inserts "&", "#", digits, ";" or a blank, so a character absent
  // from the field before the passes never appears during them: its pass is skipped.
  std::array<bool, 256> present{};
  for (const char c : texte) present[static_cast<unsigned char>(c)] = true;
  char reference[8];
  for (const unsigned char code : loc_ordre_passes) {
    if (!present[code]) continue;
    int n = 0;
    if (!loc_sans_reference(code)) n = std::snprintf(reference, sizeof reference, "&#%d;", code);
    loc_remplacer(texte, static_cast<char>(code),
                  std::string_view(reference, static_cast<std::size_t>(n)));
  }
}

std::string utl_03_texte_html(std::string_view texte, std::size_t largeur) {
  std::string champ = cadrer(texte, largeur);
  utl_03_caractere_interdit_html(champ);
  return champ;
}
