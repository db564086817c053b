#pragma once
// Constants of the program.

#include <string>

#include "base/edition.h"

/// The program's version, held in single precision.
constexpr float vok_version = 7.06f;

/// The version as it is always printed: two decimals in a field of 4 ("7.06").
inline std::string vok_texte_version() { return edition_f(static_cast<double>(vok_version), 4, 2); }

/// The I edit of a point number in the section drawings: right-aligned in five
/// characters ("(i5)"), so point 7 is labelled "    7".
constexpr int vok_par_format_numero_point = 5;
