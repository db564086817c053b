#include "base/chaines.h"

#include <bit>
#include <cstdint>
#include <cstring>

std::string cadrer(std::string_view texte, std::size_t n) {
  std::string r(texte.substr(0, n));
  r.resize(n, ' ');
  return r;
}

std::string_view sans_blancs_fin(std::string_view texte) {
  // Fields are padded with hundreds of blanks: they are skipped eight at a time.
  constexpr std::uint64_t huit_blancs = 0x2020202020202020u;
  std::size_t n = texte.size();
  while (n >= 8) {
    std::uint64_t huit = 0;
    std::memcpy(&huit, texte.data() + n - 8, 8);
    if (huit != huit_blancs) {
      // The blanks at the end of this word are its highest bytes that match.
      if constexpr (std::endian::native == std::endian::little)
        return texte.substr(0, n - static_cast<std::size_t>(std::countl_zero(huit ^ huit_blancs) / 8));
      break;
    }
    n -= 8;
  }
  while (n > 0 && texte[n - 1] == ' ') --n;
  return texte.substr(0, n);
}

std::string_view sans_blancs_debut(std::string_view texte) {
  std::size_t i = 0;
  while (i < texte.size() && texte[i] == ' ') ++i;
  return texte.substr(i);
}

std::string_view sans_blancs(std::string_view texte) {
  return sans_blancs_debut(sans_blancs_fin(texte));
}

std::size_t longueur_utile(std::string_view texte) { return sans_blancs_fin(texte).size(); }

std::string cadrer_a_gauche(std::string_view texte) {
  return cadrer(sans_blancs_debut(texte), texte.size());
}

bool egal_blancs(std::string_view a, std::string_view b) {
  return sans_blancs_fin(a) == sans_blancs_fin(b);
}

std::string controles_en_blancs(std::string_view texte) {
  std::string r(texte);
  for (char& c : r)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
  return r;
}

std::string majuscules(std::string_view texte) {
  std::string r(texte);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}
