#pragma once
// The number edits as they were before they wrote into the caller's line: kept unchanged as
// the reference that the differential test compares the edits of src/base/edition.cpp with.
// Each converts its number with std::to_chars into temporary strings; slow, but plainly
// right, and checked by the table of edits.

#include <string>

namespace edition_reference {

std::string edition_i(long long valeur, int w, int m = -1);
std::string edition_f(double valeur, int w, int d);
std::string edition_e(double valeur, int w, int d, int e = 0, int echelle = 0);
std::string edition_d(double valeur, int w, int d, int echelle = 0);
std::string edition_g(double valeur, int w, int d, int e = 0, int echelle = 0);
std::string asterisques(int w);

}  // namespace edition_reference
