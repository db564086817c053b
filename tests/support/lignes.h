#pragma once
// Texts, files and records as lists of lines, the way the tests compare what a run wrote.

#include <array>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/// The lines of `texte`, without their line ends (a last line without one counts).
std::vector<std::string> decouper_lignes(std::string_view texte);

/// The lines written on `flux` so far.
std::vector<std::string> lignes(const std::ostringstream& flux);

/// The bytes of the file `chemin` ("" when it cannot be read).
std::string lire_fichier(const std::filesystem::path& chemin);

/// The root of the source tree, where the examples, the fuzz corpus and the regressions lie.
std::filesystem::path dossier_source();

/// The folder of the vok executable that the whole-run tests start, its note's style files
/// beside it as the build leaves them.
std::filesystem::path dossier_programme_vok();

/// That executable.
std::filesystem::path programme_vok();

/// The lines of the file `chemin`, without their line ends.
std::vector<std::string> lire_lignes(const std::filesystem::path& chemin);

/// `texte` blank-padded to a record of 200 characters: a phrase as the error file echoes it.
std::string enregistrement(std::string_view texte);

/// The last `n` lines of `lignes` (all of them when there are fewer).
std::vector<std::string> dernieres_lignes(const std::vector<std::string>& lignes, std::size_t n);

/// True when `lignes` holds `ligne`.
bool contient(const std::vector<std::string>& lignes, std::string_view ligne);

/// The number of lines of `lignes` that hold `texte`.
long nombre_lignes_contenant(const std::vector<std::string>& lignes, std::string_view texte);

/// The number of times `motif` occurs in `texte`.
int occurrences(std::string_view texte, std::string_view motif);

/// The rows (x, y) of the table of values of the only diagram of the note `note` (its
/// lines): every line of two numbers after "Tableau des valeurs".
std::vector<std::array<double, 2>> lignes_tableau(const std::vector<std::string>& note);
