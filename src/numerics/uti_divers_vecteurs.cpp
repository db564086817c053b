// The general utility library: vector arithmetic and matrix operations.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/chaines.h"
#include "numerics/uti_divers.h"

namespace {

// Common size of two vectors, after the check that they agree. T is deduced from the first
// argument alone, so that one may be writable or const while the second is read only.
template <class T>
std::size_t loc_taille(std::span<T> a, std::span<const std::remove_const_t<T>> b,
                       std::string_view routine) {
  uti_verifier_dimensions(a.size() == b.size(), routine);
  return a.size();
}

// The sum is kept in T, so the float version accumulates in single precision; empty vectors give
// 0.
template <class T>
T loc_produit_scalaire(std::span<const T> v1, std::span<const T> v2, std::string_view routine) {
  const std::size_t n = loc_taille(v1, v2, routine);
  T somme = 0;
  for (std::size_t i = 0; i < n; ++i) somme += v1[i] * v2[i];
  return somme;
}

// Square root of the sum of squared differences, in the precision of T; two empty points are at
// distance 0.
template <class T>
T loc_distance(std::span<const T> po1, std::span<const T> po2, std::string_view routine) {
  const std::size_t n = loc_taille(po1, po2, routine);
  T somme = 0;
  for (std::size_t i = 0; i < n; ++i) somme += (po2[i] - po1[i]) * (po2[i] - po1[i]);
  return std::sqrt(somme);
}

// u x w, computed before anything is written (the result may be one of the operands).
template <class T>
void loc_vectoriel(std::span<const T, 3> u, std::span<const T, 3> w, std::span<T, 3> resultat) {
  const T x = u[1] * w[2] - u[2] * w[1];
  const T y = u[2] * w[0] - u[0] * w[2];
  const T z = u[0] * w[1] - u[1] * w[0];
  resultat[0] = x;
  resultat[1] = y;
  resultat[2] = z;
}

// v2 = is1 * v1. The old content of v2 is not read, so it need not be initialised.
template <class T>
void loc_af(std::span<T> v2, T is1, std::span<const T> v1, std::string_view routine) {
  const std::size_t n = loc_taille(v2, v1, routine);
  for (std::size_t i = 0; i < n; ++i) v2[i] = is1 * v1[i];
}

// v2 = is1 * v1 + v2, so v2 must already hold values.
template <class T>
void loc_cumul(std::span<T> v2, T is1, std::span<const T> v1, std::string_view routine) {
  const std::size_t n = loc_taille(v2, v1, routine);
  for (std::size_t i = 0; i < n; ++i) v2[i] = is1 * v1[i] + v2[i];
}

// v2 = is1 * v1 + is2 * v2: each coefficient goes with the vector of the same number. With v1 = 3,
// is1 = 2, v2 = 10 and is2 = 0.5, the term becomes 6 + 5 = 11.
template <class T>
void loc_cumul_g(std::span<T> v2, T is2, std::span<const T> v1, T is1, std::string_view routine) {
  const std::size_t n = loc_taille(v2, v1, routine);
  for (std::size_t i = 0; i < n; ++i) v2[i] = v1[i] * is1 + is2 * v2[i];
}

// v3 = is1 * v1 + is2 * v2, term by term. Each result depends only on the terms of the same index,
// so v3 may be the same vector as v1 or v2.
template <class T>
void loc_ad(std::span<T> v3, T is2, std::span<const T> v2, T is1, std::span<const T> v1,
            std::string_view routine) {
  const std::size_t n = loc_taille(v3, v1, routine);
  uti_verifier_dimensions(v2.size() == n, routine);
  for (std::size_t i = 0; i < n; ++i) v3[i] = is1 * v1[i] + v2[i] * is2;
}

// Copies from the first term to the last; the sizes must be equal, a shorter source is not padded.
template <class T>
void loc_copier(std::span<T> a, std::span<const T> b, std::string_view routine) {
  const std::size_t n = loc_taille(a, b, routine);
  for (std::size_t i = 0; i < n; ++i) a[i] = b[i];
}

// Real roots of a x² + b x + c, their number going into isol. When isol is 0, rmi and rma are not
// written, so the caller must test isol before using them. For a = 1, b = -3, c = 2, d is 1, isol
// 2, rmi 1 and rma 2.
template <class T>
void loc_racines_2(T a, T b, T c, T& rmi, T& rma, int& isol) {
  isol = 0;
  if (a == 0) {
    // A first-degree equation: its one root, or none when b is 0 too.
    if (b != 0) {
      isol = 1;
      rmi = rma = -c / b;
    }
    return;
  }
  // The discriminant b² - 4ac decides between none, one and two roots.
  const T d = b * b - c * (4 * a);
  // Written as a negation so that a NaN discriminant also leaves with no root.
  if (!(d >= 0)) return;
  // A discriminant this small counts as zero and gives the double root -b / 2a. The threshold is
  // absolute: it does not follow the size of the coefficients.
  if (d <= static_cast<T>(1e-20f)) {
    isol = 1;
    rmi = rma = -(b / 2) / a;
    return;
  }
  isol = 2;
  const T s = std::sqrt(d);
  rmi = (-b - s) / 2 / a;
  rma = (s - b) / 2 / a;
}

// Entry (i, j) counted from 0 of the block; the array must hold the block.
template <class T>
void loc_exiger_bloc(const matrice_de<T>& a, int lignes, int colonnes, std::string_view routine) {
  uti_verifier_dimensions(a.lignes() >= lignes && a.colonnes() >= colonnes, routine);
}

// Which operands of the product are read transposed: none, the first, the second, or both.
enum class loc_forme { a_b, at_b, a_bt, t_ab };

// a (m x l) is the product over the common dimension n, each operand being read as it is or
// transposed according to forme. Arrays may be larger than their blocks; entries of a outside m x
// l are untouched.
template <class T>
void loc_produit(matrice_de<T>& a, const matrice_de<T>& b, const matrice_de<T>& c, int m, int n, int l,
                 loc_forme forme, std::string_view routine) {
  const bool bt = forme == loc_forme::at_b || forme == loc_forme::t_ab;
  const bool ct = forme == loc_forme::a_bt || forme == loc_forme::t_ab;
  loc_exiger_bloc(a, m, l, routine);
  // A transposed operand is stored with its dimensions exchanged: b is then n x m instead of m x
  // n, and c is l x n instead of n x l.
  bt ? loc_exiger_bloc(b, n, m, routine) : loc_exiger_bloc(b, m, n, routine);
  ct ? loc_exiger_bloc(c, l, n, routine) : loc_exiger_bloc(c, n, l, routine);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < l; ++j) {
      // Sums are built directly in a while b and c are still being read, so a must be a different
      // array from both. With n = 0 the block of a is simply zeroed.
      a(i, j) = 0;
      for (int k = 0; k < n; ++k) a(i, j) += (bt ? b(k, i) : b(i, k)) * (ct ? c(j, k) : c(k, j));
    }
  }
}

// a (m x n) receives b (n x m) transposed. a and b must be different arrays: in place, a(0, 1)
// would be replaced before being read for a(1, 0).
template <class T>
void loc_transposer(matrice_de<T>& a, const matrice_de<T>& b, int m, int n, std::string_view routine) {
  loc_exiger_bloc(a, m, n, routine);
  loc_exiger_bloc(b, n, m, routine);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) a(i, j) = b(j, i);
  }
}

// tabe (l x m) = the block of tabs from row ic0 and column il0 (counted from 0).
template <class T>
void loc_extraire(const matrice_de<T>& tabs, matrice_de<T>& tabe, int l, int m, int il0, int ic0,
                  std::string_view routine) {
  // Negative origins are tested apart because the block checks below only bound the far end.
  uti_verifier_dimensions(il0 >= 0 && ic0 >= 0, routine);
  // ic0 shifts the rows and il0 the columns, so the source must reach row l + ic0 and column m +
  // il0.
  loc_exiger_bloc(tabs, l + ic0, m + il0, routine);
  loc_exiger_bloc(tabe, l, m, routine);
  for (int j = 0; j < m; ++j) {
    for (int i = 0; i < l; ++i) tabe(i, j) = tabs(i + ic0, j + il0);
  }
}

// Unpacks an upper triangle stored column after column into a full m x m block, with zeros below
// the diagonal. For m = 3, tabt holds 6 terms in the order (0,0), (0,1), (1,1), (0,2), (1,2),
// (2,2).
template <class T>
void loc_triangle(matrice_de<T>& tabc, std::span<const T> tabt, int m, std::string_view routine) {
  // Number of packed terms, m (m + 1) / 2, computed in size_t; an m below 1 needs none, and the
  // loops then do nothing.
  const std::size_t taille = m < 1 ? 0 : static_cast<std::size_t>(m) * (m + 1) / 2;
  loc_exiger_bloc(tabc, m, m, routine);
  uti_verifier_dimensions(tabt.size() >= taille, routine);
  // The whole block is cleared first, since the unpacking below writes only the diagonal and what
  // lies above it.
  for (int j = 0; j < m; ++j) {
    for (int i = 0; i < m; ++i) tabc(i, j) = 0;
  }
  std::size_t ptr = 0;
  for (int icol = 0; icol < m; ++icol) {
    // Column icol supplies icol + 1 terms, so ptr advances through tabt without gaps and ends at
    // taille.
    for (int ilig = 0; ilig <= icol; ++ilig) tabc(ilig, icol) = tabt[ptr++];
  }
}

}  // namespace

// Root of the product of v with itself; an empty vector has norm 0.
float uti_norme_euclidienne_s(std::span<const float> v) {
  return std::sqrt(loc_produit_scalaire(v, v, "UTI_NORME_EUCLIDIENNE_S"));
}
double uti_norme_euclidienne_d(std::span<const double> v) {
  return std::sqrt(loc_produit_scalaire(v, v, "UTI_NORME_EUCLIDIENNE_D"));
}
float uti_produit_scalaire_s(std::span<const float> v1, std::span<const float> v2) {
  return loc_produit_scalaire(v1, v2, "UTI_PRODUIT_SCALAIRE_S");
}
double uti_produit_scalaire_d(std::span<const double> v1, std::span<const double> v2) {
  return loc_produit_scalaire(v1, v2, "UTI_PRODUIT_SCALAIRE_D");
}
float uti_distance_s(std::span<const float> po1, std::span<const float> po2) {
  return loc_distance(po1, po2, "UTI_DISTANCE_S");
}
double uti_distance_d(std::span<const double> po1, std::span<const double> po2) {
  return loc_distance(po1, po2, "UTI_DISTANCE_D");
}

// Summed as unsigned so that an overflow wraps modulo 2^32 instead of being undefined: 2147483647
// + 1 gives -2147483648.
int uti_somme_vecteur_e(std::span<const int> iv) {
  std::uint32_t somme = 0;
  for (int v : iv) somme += static_cast<std::uint32_t>(v);
  return static_cast<int>(somme);
}

// v3 = v1 x v2, the result coming last. With v1 = (1, 0, 0) and v2 = (0, 1, 0), v3 is (0, 0, 1).
// v3 may be one of the operands.
void uti_produit_v_spatial_s(std::span<const float, 3> v1, std::span<const float, 3> v2,
                             std::span<float, 3> v3) {
  loc_vectoriel(v1, v2, v3);
}
void uti_produit_v_spatial_d(std::span<const double, 3> v1, std::span<const double, 3> v2,
                             std::span<double, 3> v3) {
  loc_vectoriel(v1, v2, v3);
}
// The same product with the result first: v1 = v2 x v3. Mind the argument order when changing a
// call from one form to the other.
void uti_produit_vectoriel_3d_s(std::span<float, 3> v1, std::span<const float, 3> v2,
                                std::span<const float, 3> v3) {
  loc_vectoriel(v2, v3, v1);
}
void uti_produit_vectoriel_3d_d(std::span<double, 3> v1, std::span<const double, 3> v2,
                                std::span<const double, 3> v3) {
  loc_vectoriel(v2, v3, v1);
}

// Scales in place; an empty vector is left alone.
void uti_produit_v_scalaire_s(std::span<float> vect, float coef) {
  for (float& v : vect) v *= coef;
}
void uti_produit_v_scalaire_d(std::span<double> vect, double coef) {
  for (double& v : vect) v *= coef;
}
// Same operation as uti_produit_v_scalaire_s, under another name.
void uti_po_vecteur_s(std::span<float> v1, float is1) {
  for (float& v : v1) v *= is1;
}
void uti_po_vecteur_d(std::span<double> v1, double is1) {
  for (double& v : v1) v *= is1;
}
// Arguments follow the order of the formula v2 = is1 * v1, destination first.
void uti_af_vecteur_s(std::span<float> v2, float is1, std::span<const float> v1) {
  loc_af(v2, is1, v1, "UTI_AF_VECTEUR_S");
}
void uti_af_vecteur_d(std::span<double> v2, double is1, std::span<const double> v1) {
  loc_af(v2, is1, v1, "UTI_AF_VECTEUR_D");
}
void uti_cumul_vecteur_s(std::span<float> v2, float is1, std::span<const float> v1) {
  loc_cumul(v2, is1, v1, "UTI_CUMUL_VECTEUR_S");
}
void uti_cumul_vecteur_d(std::span<double> v2, double is1, std::span<const double> v1) {
  loc_cumul(v2, is1, v1, "UTI_CUMUL_VECTEUR_D");
}
// Each coefficient is given next to its vector: is2 after v2, then is1 after v1, unlike the cumul
// form where is1 precedes v1.
void uti_cumul_g_vecteur_s(std::span<float> v2, float is2, std::span<const float> v1, float is1) {
  loc_cumul_g(v2, is2, v1, is1, "UTI_CUMUL_G_VECTEUR_S");
}
void uti_cumul_g_vecteur_d(std::span<double> v2, double is2, std::span<const double> v1, double is1) {
  loc_cumul_g(v2, is2, v1, is1, "UTI_CUMUL_G_VECTEUR_D");
}
// Here each coefficient comes before its vector, is2 with v2 and then is1 with v1.
void uti_ad_vecteur_s(std::span<float> v3, float is2, std::span<const float> v2, float is1,
                      std::span<const float> v1) {
  loc_ad(v3, is2, v2, is1, v1, "UTI_AD_VECTEUR_S");
}
void uti_ad_vecteur_d(std::span<double> v3, double is2, std::span<const double> v2, double is1,
                      std::span<const double> v1) {
  loc_ad(v3, is2, v2, is1, v1, "UTI_AD_VECTEUR_D");
}

// Widening to double is exact, so converting back gives the same floats.
void uti_conversion_v_s_d(std::span<const float> ts, std::span<double> td) {
  uti_verifier_dimensions(ts.size() == td.size(), "UTI_CONVERSION_V_S_D");
  for (std::size_t i = 0; i < ts.size(); ++i) td[i] = ts[i];
}
// Narrowing rounds to single precision; the source comes first here, unlike in the copy functions.
void uti_conversion_v_d_s(std::span<const double> td, std::span<float> ts) {
  uti_verifier_dimensions(ts.size() == td.size(), "UTI_CONVERSION_V_D_S");
  for (std::size_t i = 0; i < td.size(); ++i) ts[i] = static_cast<float>(td[i]);
}

// The fills cover the whole span, so a caller wanting only part of an array must pass a subspan.
void uti_initialise_vecteur_e(std::span<int> v, int val) { std::fill(v.begin(), v.end(), val); }
void uti_initialise_vecteur_s(std::span<float> v, float val) { std::fill(v.begin(), v.end(), val); }
void uti_initialise_vecteur_d(std::span<double> v, double val) { std::fill(v.begin(), v.end(), val); }
void uti_annule_tableau_e(std::span<int> a) { std::fill(a.begin(), a.end(), 0); }
void uti_annule_tableau_s(std::span<float> a) { std::fill(a.begin(), a.end(), 0.0f); }
void uti_annule_tableau_d(std::span<double> a) { std::fill(a.begin(), a.end(), 0.0); }

void uti_copier_tableau_e(std::span<int> a, std::span<const int> b) {
  loc_copier(a, b, "UTI_COPIER_TABLEAU_E");
}
void uti_copier_tableau_s(std::span<float> a, std::span<const float> b) {
  loc_copier(a, b, "UTI_COPIER_TABLEAU_S");
}
void uti_copier_tableau_d(std::span<double> a, std::span<const double> b) {
  loc_copier(a, b, "UTI_COPIER_TABLEAU_D");
}
// Each text goes through cadrer with longueur_a, so the length of the destination elements rules,
// not that of the source.
void uti_copier_tableau_c(std::span<std::string> a, std::span<const std::string> b,
                          std::size_t longueur_a) {
  const std::size_t n = loc_taille(a, b, "UTI_COPIER_TABLEAU_C");
  for (std::size_t i = 0; i < n; ++i) a[i] = cadrer(b[i], longueur_a);
}
// Copies raw characters, one for one, with no fitting to a length; both spans must have the same
// size.
void uti_copier_tableau_c1(std::span<char> a, std::span<const char> b) {
  loc_copier(a, b, "UTI_COPIER_TABLEAU_C1");
}

// The float version computes its discriminant in single precision, so close roots may be reported
// as one where the double version separates them.
void uti_racines_polynome_2_s(float a, float b, float c, float& rmi, float& rma, int& isol) {
  loc_racines_2(a, b, c, rmi, rma, isol);
}
void uti_racines_polynome_2_d(double a, double b, double c, double& rmi, double& rma, int& isol) {
  loc_racines_2(a, b, c, rmi, rma, isol);
}

// a (m x l) = b (m x n) * c (n x l).
void uti_produit_matrice_a_b_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                               int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::a_b, "UTI_PRODUIT_MATRICE_A_B_S");
}
void uti_produit_matrice_a_b_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::a_b, "UTI_PRODUIT_MATRICE_A_B_D");
}
// a (m x l) = transpose of b * c, with b stored n x m and c stored n x l; m, n and l still
// describe the product, not the storage of b.
void uti_produit_matrice_at_b_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::at_b, "UTI_PRODUIT_MATRICE_AT_B_S");
}
void uti_produit_matrice_at_b_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::at_b, "UTI_PRODUIT_MATRICE_AT_B_D");
}
// a (m x l) = b * transpose of c, with b stored m x n and c stored l x n.
void uti_produit_matrice_a_bt_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::a_bt, "UTI_PRODUIT_MATRICE_A_BT_S");
}
void uti_produit_matrice_a_bt_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::a_bt, "UTI_PRODUIT_MATRICE_A_BT_D");
}
// a (m x l) = transpose of b * transpose of c, that is the transpose of c * b, with b stored n x m
// and c stored l x n.
void uti_produit_matrice_t_ab_s(matrice_s& a, const matrice_s& b, const matrice_s& c, int m, int n,
                                int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::t_ab, "UTI_PRODUIT_MATRICE_T_AB_S");
}
void uti_produit_matrice_t_ab_d(matrice& a, const matrice& b, const matrice& c, int m, int n, int l) {
  loc_produit(a, b, c, m, n, l, loc_forme::t_ab, "UTI_PRODUIT_MATRICE_T_AB_D");
}

// m and n are the dimensions of the result a, so b is read as n x m.
void uti_transpose_matrice_s(matrice_s& a, const matrice_s& b, int m, int n) {
  loc_transposer(a, b, m, n, "UTI_TRANSPOSE_MATRICE_S");
}
void uti_transpose_matrice_d(matrice& a, const matrice& b, int m, int n) {
  loc_transposer(a, b, m, n, "UTI_TRANSPOSE_MATRICE_D");
}

// Copies the top-left nb x mb block of b into a, destination first; the rest of a keeps its
// values.
void uti_transfert_matrice_s(matrice_s& a, const matrice_s& b, int nb, int mb) {
  loc_extraire(b, a, nb, mb, 0, 0, "UTI_TRANSFERT_MATRICE_S");
}
// Takes the same top-left block as uti_transfert_matrice_s, but with the source first.
void uti_extraction_ss_matrice_s(const matrice_s& tabs, matrice_s& tabe, int l, int m) {
  loc_extraire(tabs, tabe, l, m, 0, 0, "UTI_EXTRACTION_SS_MATRICE_S");
}
// The origin counts from 1, il being the column and ic the row. With il = 2, ic = 3, l = 2 and m =
// 1, tabe receives tabs(2, 1) and tabs(3, 1), counted from 0.
void uti_extraction_ss_matrice_p_s(const matrice_s& tabs, matrice_s& tabe, int l, int m, int il,
                                   int ic) {
  loc_extraire(tabs, tabe, l, m, il - 1, ic - 1, "UTI_EXTRACTION_SS_MATRICE_P_S");
}
void uti_extraction_ss_matrice_p_e(const matrice_de<int>& tabs, matrice_de<int>& tabe, int l, int m,
                                   int il, int ic) {
  loc_extraire(tabs, tabe, l, m, il - 1, ic - 1, "UTI_EXTRACTION_SS_MATRICE_P_E");
}

// tabt may be longer than the packed triangle; its extra terms are ignored.
void uti_extraction_triangulaire_sup_s(matrice_s& tabc, std::span<const float> tabt, int m) {
  loc_triangle(tabc, tabt, m, "UTI_EXTRACTION_TRIANGULAIRE_SUP_S");
}
void uti_extraction_triangulaire_sup_d(matrice& tabc, std::span<const double> tabt, int m) {
  loc_triangle(tabc, tabt, m, "UTI_EXTRACTION_TRIANGULAIRE_SUP_D");
}

// Writes the matrix whose product with a vector w is is * (v x w): row 0 gives s * (v[1] * w[2] -
// v[2] * w[1]). With is = -1 it is the transpose, which gives w x v. Only the top-left 3 x 3 block
// of ope is written.
void uti_op_produit_vectoriel_s(matrice_s& ope, std::span<const float, 3> v, int is) {
  loc_exiger_bloc(ope, 3, 3, "UTI_OP_PRODUIT_VECTORIEL_S");
  const float s = static_cast<float>(is);
  ope(0, 0) = 0.0f, ope(0, 1) = -s * v[2], ope(0, 2) = s * v[1];
  ope(1, 0) = s * v[2], ope(1, 1) = 0.0f, ope(1, 2) = -s * v[0];
  ope(2, 0) = -s * v[1], ope(2, 1) = s * v[0], ope(2, 2) = 0.0f;
}
