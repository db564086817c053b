#include "report/utl_03_convertion_resu.h"

#include <cstdio>
#include <cstring>

#include "base/chaines.h"
#include "report/utl_00_parametres.h"

namespace {

// At most this many occurrences of one character are searched for in a field.
constexpr int loc_max_occurrences = 500;

bool loc_sans_reference(unsigned char c) { return c == 145 || c == 146 || c == 180; }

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
  // The ampersand goes first, so that the ampersand of an inserted reference is never
  // replaced again.
  loc_remplacer(texte, '&', "&#38;");
  char reference[8];
  for (const char c : utl_00_html_cara_interdit) {
    if (c == '&') continue;
    const unsigned char code = static_cast<unsigned char>(c);
    int n = 0;
    if (!loc_sans_reference(code)) n = std::snprintf(reference, sizeof reference, "&#%d;", code);
    loc_remplacer(texte, c, std::string_view(reference, static_cast<std::size_t>(n)));
  }
}

std::string utl_03_texte_html(std::string_view texte, std::size_t largeur) {
  std::string champ = cadrer(texte, largeur);
  utl_03_caractere_interdit_html(champ);
  return champ;
}
