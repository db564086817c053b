/*
 * Turns texts, captured streams and files into vectors of lines, and searches, counts or cuts such
 * vectors. Splitting goes through decouper_lignes whether the text comes from a stream or from
 * lire_fichier, so lists from both sources compare directly. No state is kept between calls; the
 * two paths are fixed at compile time.
 */
#include "support/lignes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/chaines.h"

// The build gives the source tree's root and the executable's path; a file compiled alone
// (a syntax check) gets empty paths, from which no test finds its files.
#ifndef VOK_SOURCE_DIR
#define VOK_SOURCE_DIR ""
#endif
#ifndef VOK_EXE
#define VOK_EXE ""
#endif

namespace {

constexpr int lg_enregistrement = 200;  // the width of an echoed phrase in the error file

}  // namespace

std::vector<std::string> decouper_lignes(std::string_view texte) {
  std::vector<std::string> resultat;
  std::istringstream lecture{std::string(texte)};
  // An empty text gives no line, while an empty line inside the text is kept: "a\n\nb" gives "a",
  // "" and "b".
  for (std::string ligne; std::getline(lecture, ligne);) resultat.push_back(ligne);
  return resultat;
}

std::vector<std::string> lignes(const std::ostringstream& flux) { return decouper_lignes(flux.str()); }

std::string lire_fichier(const std::filesystem::path& chemin) {
  // Binary mode keeps the bytes unchanged, so a '\r' before '\n' stays in the line.
  std::ifstream lecture(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(lecture), {}};
}

std::filesystem::path dossier_source() { return VOK_SOURCE_DIR; }

std::filesystem::path programme_vok() { return VOK_EXE; }

std::filesystem::path dossier_programme_vok() { return programme_vok().parent_path(); }

std::vector<std::string> lire_lignes(const std::filesystem::path& chemin) {
  return decouper_lignes(lire_fichier(chemin));
}

std::string enregistrement(std::string_view texte) { return cadrer(texte, lg_enregistrement); }

std::vector<std::string> dernieres_lignes(const std::vector<std::string>& lignes, std::size_t n) {
  // The minimum keeps the start inside the vector: with 3 lines and n = 5 it goes back 3, to
  // begin().
  return {lignes.end() - static_cast<std::ptrdiff_t>(std::min(n, lignes.size())), lignes.end()};
}

bool contient(const std::vector<std::string>& lignes, std::string_view ligne) {
  return std::find(lignes.begin(), lignes.end(), ligne) != lignes.end();
}

long nombre_lignes_contenant(const std::vector<std::string>& lignes, std::string_view texte) {
  return std::count_if(lignes.begin(), lignes.end(),
                       [&](const std::string& l) { return l.find(texte) != std::string::npos; });
}

int occurrences(std::string_view texte, std::string_view motif) {
  int n = 0;
  // The search resumes one character after a match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (std::size_t p = texte.find(motif); p != std::string_view::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

std::vector<std::array<double, 2>> lignes_tableau(const std::vector<std::string>& note) {
  std::vector<std::array<double, 2>> r;
  bool tableau = false;
  for (const std::string& l : note) {
    if (l.find("Tableau des valeurs") != std::string::npos) tableau = true;
    std::istringstream s(l);
    std::array<double, 2> xy{};
    std::string reste;
    // Reading a third word must fail: "1 2" is a row, "1 2 3" is not.
    if (tableau && (s >> xy[0] >> xy[1]) && !(s >> reste)) r.push_back(xy);
  }
  return r;
}
