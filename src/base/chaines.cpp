#include "base/chaines.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::string cadrer(std::string_view texte, std::size_t n) {
  // The field is taken at its width at once: one allocation, whatever the text's length.
  std::string r(n, ' ');
  texte.substr(0, n).copy(r.data(), n);
  return r;
}

std::string_view couper_blancs_fin(std::string_view texte) {
  // Fields are padded with hundreds of blanks: they are skipped sixteen at a time where
  // SSE2 is there, then eight.
  std::size_t n = texte.size();
#if defined(__SSE2__)
  const __m128i seize_blancs = _mm_set1_epi8(' ');
  while (n >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texte.data() + n - 16));
    const auto blancs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, seize_blancs)));
    // The blanks at the end are the highest bits set of the mask, from bit 15 down.
    if (blancs != 0xFFFFu)
      return texte.substr(0, n - static_cast<std::size_t>(std::countl_one(blancs << 16)));
    n -= 16;
  }
#endif
  constexpr std::uint64_t huit_blancs = 0x2020202020202020u;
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
