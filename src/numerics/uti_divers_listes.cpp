// The general utility library: pointed lists, the column operator, list editing, strings
// and ordering tests.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "base/chaines.h"
#include "numerics/uti_divers.h"

namespace {

// Copies the records, word by word, between the selection and the source table:
// `vers_sele` from the source, otherwise back into it.
template <class T, class Source, class Copier>
void loc_liste_pointee(matrice_de<T>& sele, Source& sourc, std::span<const int> lsele, bool vers_sele,
                       Copier copier, std::string_view routine) {
  // Both arrays must have the same number of rows; the selection may have more columns than the
  // list has numbers, and those extra columns are left as they are.
  const int nmot = sele.lignes();
  bool valide = sourc.lignes() == nmot && sele.colonnes() >= static_cast<int>(lsele.size());
  // Numbers count from 1, and the whole list goes through this check before the first word is
  // copied.
  for (int numero : lsele) valide = valide && numero >= 1 && numero <= sourc.colonnes();
  uti_verifier_dimensions(valide, routine);
  for (std::size_t i = 0; i < lsele.size(); ++i) {
    // With lsele = {3, 1}, column 0 of sele is paired with column 2 of sourc, and column 1 with
    // column 0. When copying back, a number listed twice keeps the record of its later position.
    const int r = lsele[i] - 1, c = static_cast<int>(i);
    for (int mot = 0; mot < nmot; ++mot) {
      // A const source can only be read, so the branch that assigns into it must be dropped at
      // compile time or this instantiation would not build.
      if constexpr (std::is_const_v<Source>) {
        copier(sele(mot, c), sourc(mot, r), true);
      } else if (vers_sele) {
        copier(sele(mot, c), sourc(mot, r), true);
      } else {
        copier(sourc(mot, r), sele(mot, c), false);
      }
    }
  }
}

// Plain assignment for element types that need no length; the direction flag given to the copier
// is ignored.
template <class T>
void loc_liste_pointee_valeurs(matrice_de<T>& sele, matrice_de<T>& sourc, std::span<const int> lsele,
                               int itrait, std::string_view routine) {
  loc_liste_pointee(
      sele, sourc, lsele, itrait == 1, [](T& vers, const T& de, bool) { vers = de; }, routine);
}

}  // namespace

// An itrait of 1 fills the selection; any other value writes the selection back into the source.
void uti_traite_liste_pointee_s(matrice_s& sele, matrice_s& sourc, std::span<const int> lsele,
                                int itrait) {
  loc_liste_pointee_valeurs(sele, sourc, lsele, itrait, "UTI_TRAITE_LISTE_POINTEE_S");
}

void uti_traite_liste_pointee_e(matrice_de<int>& sele, matrice_de<int>& sourc,
                                std::span<const int> lsele, int itrait) {
  loc_liste_pointee_valeurs(sele, sourc, lsele, itrait, "UTI_TRAITE_LISTE_POINTEE_E");
}

// Texts are not assigned as they are: each goes through cadrer with the length of the array that
// receives it, hence the two lengths.
void uti_traite_liste_pointee_c(matrice_de<std::string>& sele, matrice_de<std::string>& sourc,
                                std::span<const int> lsele, int itrait, std::size_t longueur_sele,
                                std::size_t longueur_sourc) {
  loc_liste_pointee(
      sele, sourc, lsele, itrait == 1,
      [&](std::string& vers, const std::string& de, bool vers_sele) {
        vers = cadrer(de, vers_sele ? longueur_sele : longueur_sourc);
      },
      "UTI_TRAITE_LISTE_POINTEE_C");
}

void uti_selectionne_liste_pointee_c(matrice_de<std::string>& sele, const matrice_de<std::string>& sourc,
                                     std::span<const int> lsele, std::size_t longueur_sele) {
  loc_liste_pointee(
      sele, sourc, lsele, true,
      [&](std::string& vers, const std::string& de, bool) { vers = cadrer(de, longueur_sele); },
      "UTI_SELECTIONNE_LISTE_POINTEE_C");
}

// Hands column i of both matrices to operat as contiguous writable spans, which relies on the
// values being stored column after column. With 3 rows, column 2 is the 3 values from index 6.
void uti_operateur_multiple_s(matrice_s& v1, matrice_s& v2,
                              const std::function<void(std::span<float>, std::span<float>)>& operat) {
  uti_verifier_dimensions(v1.lignes() == v2.lignes() && v1.colonnes() == v2.colonnes(),
                          "UTI_OPERATEUR_MULTIPLE_S");
  const std::size_t nlign = static_cast<std::size_t>(v1.lignes());
  for (int i = 0; i < v1.colonnes(); ++i) {
    operat(v1.valeurs().subspan(i * nlign, nlign), v2.valeurs().subspan(i * nlign, nlign));
  }
}

// Compacts in place: k trails i, so no entry is overwritten before it is read. With list = {5, 7,
// 5, 9}, iele = 5 and nele = 4, the list starts with 7, 9 and nele becomes 2; entries past the new
// nele keep their old values.
void uti_supprime_e_vecteur(std::span<int> list, int iele, int& nele) {
  if (nele < 1) return;
  uti_verifier_dimensions(static_cast<std::size_t>(nele) <= list.size(), "UTI_SUPPRIME_E_VECTEUR");
  int k = 0;
  for (int i = 0; i < nele; ++i) {
    if (list[i] != iele) list[k++] = list[i];
  }
  nele = k;
}

// Moves n entries by idec places, right when positive and left when negative. The places vacated
// are not cleared.
void uti_decale_liste_e(std::span<int> list, int idec, int n) {
  if (n <= 0 || idec == 0) return;
  // Widened to 64 bits before the sum, so that neither the absolute value nor the addition can
  // overflow an int.
  const long long necessaire = static_cast<long long>(n) + std::llabs(static_cast<long long>(idec));
  uti_verifier_dimensions(necessaire <= static_cast<long long>(list.size()), "UTI_DECALE_LISTE_E");
  if (idec > 0) {
    // Goes from the last entry down, because going up would overwrite entries not yet moved.
    for (int j = n - 1; j >= 0; --j) list[j + idec] = list[j];
  } else {
    // Here idec is negative, so i - idec reads ahead: with idec = -2, list[0] takes list[2]. Going
    // up is the order that reads each entry before it is replaced.
    for (int i = 0; i < n; ++i) list[i] = list[i - idec];
  }
}

// Returns 2 when strictly increasing, 1 when increasing with equal neighbours, 0 at the first
// decrease: {1, 3, 4} gives 2, {1, 3, 3} gives 1, {1, 3, 2} gives 0. An empty or one-term list
// gives 2.
int uti_type_croissance_s(std::span<const float> t) {
  int resultat = 2;
  if (t.empty()) return resultat;
  float a = t[0];
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i] > a) {
      a = t[i];
    } else if (t[i] == a) {
      resultat = 1;
    } else {
      // A comparison with NaN is false both times, so it ends here too.
      return 0;
    }
  }
  return resultat;
}

// Position, counted from 1, of the first non-blank character; 0 for an empty or blank text. Only
// the space counts as blank.
int uti_debut_chaine(std::string_view texte) {
  const std::size_t p = texte.find_first_not_of(' ');
  return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

// Length without the final blanks: "AB  " gives 2, and an empty or blank text gives 0.
int uti_longueur_chaine(std::string_view texte) {
  const std::size_t p = texte.find_last_not_of(' ');
  return p == std::string_view::npos ? 0 : static_cast<int>(p + 1);
}

// Returns 2 when chain1 comes first, 3 when chain2 does, 1 when they agree over the shorter
// length; "AB" and "ABC" therefore give 1.
int uti_classement_chaines(std::string_view chain1, std::string_view chain2) {
  const std::size_t lg = std::min(chain1.size(), chain2.size());
  for (std::size_t i = 0; i < lg; ++i) {
    // Compared as unsigned, so that codes above 127 rank after the ASCII ones whatever the sign of
    // char.
    const auto ic1 = static_cast<unsigned char>(chain1[i]);
    const auto ic2 = static_cast<unsigned char>(chain2[i]);
    if (ic1 > ic2) return 3;
    if (ic2 > ic1) return 2;
  }
  return 1;
}

// Copies exactly lg characters, without padding or terminator; the rest of tableau is untouched,
// and an lg of 0 or less does nothing.
void uti_tableau_chaine(std::span<char> tableau, std::string_view chaine, int lg) {
  if (lg <= 0) return;
  const auto n = static_cast<std::size_t>(lg);
  uti_verifier_dimensions(n <= chaine.size() && n <= tableau.size(), "UTI_TABLEAU_CHAINE");
  for (std::size_t i = 0; i < n; ++i) tableau[i] = chaine[i];
}
