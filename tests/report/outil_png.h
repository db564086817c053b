#pragma once
// Test helper: the pixels of a PNG image (8-bit RGB or RGBA, not interlaced), as the
// screenshots of headless Chromium are.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/lignes.h"

namespace outil_png {

/// An image: its size and its pixels by rows, red, green and blue.
struct image {
  int largeur = 0;
  int hauteur = 0;
  std::vector<std::array<std::uint8_t, 3>> pixels;
};

inline std::uint32_t lire_32(const std::string& octets, std::size_t p) {
  return std::uint32_t(std::uint8_t(octets[p])) << 24 |
         std::uint32_t(std::uint8_t(octets[p + 1])) << 16 |
         std::uint32_t(std::uint8_t(octets[p + 2])) << 8 | std::uint32_t(std::uint8_t(octets[p + 3]));
}

/// The image of `fichier`; an image of size 0 when the file is not a PNG that this
/// reader knows.
inline image lire(const std::filesystem::path& fichier) {
  const std::string octets = lire_fichier(fichier);
  image resultat;
  if (octets.size() < 8 || octets.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return resultat;
  std::string donnees;
  int largeur = 0, hauteur = 0, canaux = 0;
  for (std::size_t p = 8; p + 8 <= octets.size();) {
    const std::size_t longueur = lire_32(octets, p);
    const std::string type = octets.substr(p + 4, 4);
    if (p + 12 + longueur > octets.size()) return resultat;
    if (type == "IHDR") {
      largeur = int(lire_32(octets, p + 8));
      hauteur = int(lire_32(octets, p + 12));
      const int profondeur = std::uint8_t(octets[p + 16]);
      const int couleur = std::uint8_t(octets[p + 17]);
      const int entrelace = std::uint8_t(octets[p + 20]);
      if (profondeur != 8 || entrelace != 0 || (couleur != 2 && couleur != 6)) return resultat;
      canaux = couleur == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      donnees += octets.substr(p + 8, longueur);
    }
    p += 12 + longueur;
  }
  if (canaux == 0) return resultat;
  const std::size_t ligne = std::size_t(largeur) * std::size_t(canaux);
  std::vector<std::uint8_t> brut((ligne + 1) * std::size_t(hauteur));
  uLongf taille = brut.size();
  if (uncompress(brut.data(), &taille, reinterpret_cast<const Bytef*>(donnees.data()), donnees.size()) !=
          Z_OK ||
      taille != brut.size())
    return resultat;
  // Undo the filter of each row against the row above (already undone).
  std::vector<std::uint8_t> courante(ligne), precedente(ligne, 0);
  resultat.largeur = largeur;
  resultat.hauteur = hauteur;
  for (int y = 0; y < hauteur; ++y) {
    const std::uint8_t* r = &brut[std::size_t(y) * (ligne + 1)];
    const int filtre = r[0];
    for (std::size_t i = 0; i < ligne; ++i) {
      const int a = i >= std::size_t(canaux) ? courante[i - std::size_t(canaux)] : 0;
      const int b = precedente[i];
      const int c = i >= std::size_t(canaux) ? precedente[i - std::size_t(canaux)] : 0;
      int predicteur = 0;
      switch (filtre) {
        case 1: predicteur = a; break;
        case 2: predicteur = b; break;
        case 3: predicteur = (a + b) / 2; break;
        case 4: {
          const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
          predicteur = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
          break;
        }
        default: break;
      }
      courante[i] = std::uint8_t(r[1 + i] + predicteur);
    }
    for (int x = 0; x < largeur; ++x) {
      const std::size_t k = std::size_t(x) * std::size_t(canaux);
      resultat.pixels.push_back({courante[k], courante[k + 1], courante[k + 2]});
    }
    precedente.swap(courante);
  }
  return resultat;
}

}  // namespace outil_png
