#pragma once
// Dense matrices of doubles.
//
// A matrix of m rows and n columns is stored column after column, as the numerical
// routines and their callers exchange two-dimensional tables; entry (i, j) is row i,
// column j, both counted from 0.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

class matrice {
 public:
  /// An empty matrix (0 rows, 0 columns).
  matrice() = default;

  /// A matrix of `lignes` rows and `colonnes` columns, every entry `valeur`.
  matrice(int lignes, int colonnes, double valeur = 0.0)
      : lignes_(lignes), colonnes_(colonnes),
        valeurs_(static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes), valeur) {}

  /// The matrix whose rows are `lignes`, written one after the other, as wide as the
  /// first row: a shorter row is completed with zeros, a longer one cut.
  static matrice par_lignes(std::initializer_list<std::initializer_list<double>> lignes) {
    const int n = lignes.size() == 0 ? 0 : static_cast<int>(lignes.begin()->size());
    matrice resultat(static_cast<int>(lignes.size()), n);
    int i = 0;
    for (const auto& ligne : lignes) {
      int j = 0;
      for (double valeur : ligne) {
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
  double& operator()(int i, int j) { return valeurs_[indice(i, j)]; }
  double operator()(int i, int j) const { return valeurs_[indice(i, j)]; }

  /// Every entry, column after column.
  std::span<double> valeurs() { return valeurs_; }
  std::span<const double> valeurs() const { return valeurs_; }

 private:
  std::size_t indice(int i, int j) const {
    return static_cast<std::size_t>(j) * static_cast<std::size_t>(lignes_) +
           static_cast<std::size_t>(i);
  }

  int lignes_ = 0;
  int colonnes_ = 0;
  std::vector<double> valeurs_;
};
