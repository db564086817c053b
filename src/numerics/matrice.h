#pragma once
// Dense matrices of doubles (`matrice`) or single-precision reals (`matrice_s`).
//
// A matrix of m rows and n columns is stored column after column, as the numerical
// routines and their callers exchange two-dimensional tables; entry (i, j) is row i,
// column j, both counted from 0.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

template <class T>
class matrice_de {
 public:
  /// An empty matrix (0 rows, 0 columns).
  matrice_de() = default;

  /// A matrix of `lignes` rows and `colonnes` columns, every entry `valeur`.
  matrice_de(int lignes, int colonnes, T valeur = T{})
      : lignes_(lignes),
        colonnes_(colonnes),
        valeurs_(static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes), valeur) {}

  /// The matrix whose rows are `lignes`, written one after the other, as wide as the
  /// first row: a shorter row is completed with zeros, a longer one cut.
  static matrice_de par_lignes(std::initializer_list<std::initializer_list<T>> lignes) {
    const int n = lignes.size() == 0 ? 0 : static_cast<int>(lignes.begin()->size());
    matrice_de resultat(static_cast<int>(lignes.size()), n);
    int i = 0;
    for (const auto& ligne : lignes) {
      int j = 0;
      for (T valeur : ligne) {
        if (j < n) resultat(i, j) = valeur;
        ++j;
      }
      ++i;
    }
    return resultat;
  }

  /// Number of rows.
  int lignes() const { return lignes_; }
  /// Number of columns.
  int colonnes() const { return colonnes_; }

  /// Entry of row `i` and column `j` (unchecked).
  T& operator()(int i, int j) { return valeurs_[indice(i, j)]; }
  T operator()(int i, int j) const { return valeurs_[indice(i, j)]; }

  /// Every entry, column after column.
  std::span<T> valeurs() { return valeurs_; }
  std::span<const T> valeurs() const { return valeurs_; }

 private:
  std::size_t indice(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_) + static_cast<std::size_t>(i);
  }

  int lignes_ = 0;
  int colonnes_ = 0;
  std::vector<T> valeurs_;
};

using matrice = matrice_de<double>;
using matrice_s = matrice_de<float>;
