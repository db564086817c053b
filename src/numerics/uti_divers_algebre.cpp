// The general utility library: dense linear systems, inversions and the convergence test.
#include <cmath>
#include <cstddef>
#include <utility>

#include "numerics/uti_divers.h"

namespace {

// Gaussian elimination with full pivoting, done in place: mat and smb are overwritten and smb ends
// up holding the solution. When erreur comes back true, both are left partly reduced and smb is no
// solution.
template <class T>
void loc_resoudre_gauss(matrice_de<T>& mat, std::span<T> smb, std::span<int> pnt, T epsilo, bool& erreur,
                        std::string_view routine) {
  const int rang = static_cast<int>(smb.size());
  // The order of the system comes from smb. A larger mat is accepted and only its leading block is
  // used, but pnt must match exactly.
  uti_verifier_dimensions(
      mat.lignes() >= rang && mat.colonnes() >= rang && pnt.size() == static_cast<std::size_t>(rang),
      routine);
  erreur = false;
  for (int i = 0; i < rang; ++i) pnt[i] = i + 1;
  if (rang == 0) return;

  for (int k = 0; k < rang - 1; ++k) {
    // The first entry of largest magnitude, rows then columns in increasing order.
    T piv = 0;
    int ip = -1, jp = -1;
    for (int i = k; i < rang; ++i) {
      for (int j = k; j < rang; ++j) {
        if (std::fabs(mat(i, j)) > piv) {
          piv = std::fabs(mat(i, j));
          ip = i;
          jp = j;
        }
      }
    }
    // With a tolerance that is not positive, a block of zeros has no pivot at all.
    if (ip < 0 || !(piv >= epsilo)) {
      erreur = true;
      return;
    }
    if (ip != k) {
      for (int j = 0; j < rang; ++j) std::swap(mat(k, j), mat(ip, j));
      std::swap(smb[k], smb[ip]);
    }
    if (jp != k) {
      // Whole columns are exchanged, rows above k included, because back substitution still reads
      // those rows. pnt records which unknown each column now stands for.
      for (int i = 0; i < rang; ++i) std::swap(mat(i, k), mat(i, jp));
      std::swap(pnt[k], pnt[jp]);
    }
    for (int i = k + 1; i < rang; ++i) {
      const T q = -mat(i, k) / mat(k, k);
      for (int j = k + 1; j < rang; ++j) mat(i, j) = mat(k, j) * q + mat(i, j);
      smb[i] = smb[k] * q + smb[i];
    }
  }
  // The loop stops before the last pivot, so it is tested here. The negated comparison also
  // rejects a NaN.
  if (!(std::fabs(mat(rang - 1, rang - 1)) >= epsilo)) {
    erreur = true;
    return;
  }
  smb[rang - 1] = smb[rang - 1] / mat(rang - 1, rang - 1);
  for (int i = rang - 2; i >= 0; --i) {
    for (int j = i + 1; j < rang; ++j) smb[i] -= smb[j] * mat(i, j);
    smb[i] /= mat(i, i);
  }
  // The unknowns come in pivot order: put them back in the order of the columns.
  for (int i = 0; i < rang; ++i) mat(i, 0) = smb[i];
  // Column 0 of mat serves as scratch, since smb is both source and target. With pnt = {3, 1, 2},
  // the first computed value goes to smb[2], the second to smb[0] and the third to smb[1].
  for (int i = 0; i < rang; ++i) smb[pnt[i] - 1] = mat(i, 0);
}

}  // namespace

void uti_resolve_gauss_d(matrice& mat, std::span<double> smb, std::span<int> pnt, double epsilo,
                         bool& erreur) {
  loc_resoudre_gauss(mat, smb, pnt, epsilo, erreur, "UTI_RESOLVE_GAUSS_D");
}

void uti_resolve_gauss_s(matrice_s& mat, std::span<float> smb, std::span<int> pnt, float epsilo,
                         bool& erreur) {
  loc_resoudre_gauss(mat, smb, pnt, epsilo, erreur, "UTI_RESOLVE_GAUSS_S");
}

// Gauss-Jordan inversion in place with row exchanges. Callers must test det: when it is 0 on
// return, vp is only partly reduced and holds no inverse.
void uti_inversion_matrice_non_symetrique_d(matrice& vp, int n, std::span<int> k, double& det) {
  uti_verifier_dimensions(
      n >= 0 && vp.lignes() >= n && vp.colonnes() >= n && k.size() >= static_cast<std::size_t>(n),
      "UTI_INVERSION_MATRICE_NON_SYMETRIQUE_D");
  constexpr double epsilon = 1e-13;
  det = 1.0;
  for (int i = 0; i < n; ++i) k[i] = i + 1;
  for (int i = 0; i < n; ++i) {
    // The first acceptable pivot of the column, not the largest.
    int j = i;
    while (j < n - 1 && !(std::fabs(vp(j, i)) > epsilon)) ++j;
    const double piv = vp(j, i);
    if (!(std::fabs(piv) > epsilon)) {
      det = 0.0;
      return;
    }
    // The determinant is the product of the pivots, with one sign change for each row exchange.
    det *= piv;
    if (j != i) {
      std::swap(k[i], k[j]);
      for (int l = 0; l < n; ++l) std::swap(vp(i, l), vp(j, l));
      det = -det;
    }
    const double c = 1.0 / piv;
    // Setting the pivot to 1 before scaling leaves 1/piv in its place, which is the inverse's own
    // entry: a pivot of 4 becomes 0.25.
    vp(i, i) = 1.0;
    for (int l = 0; l < n; ++l) vp(i, l) *= c;
    for (int ii = 0; ii < n; ++ii) {
      if (ii == i) continue;
      const double cii = vp(ii, i);
      vp(ii, i) = 0.0;
      for (int l = 0; l < n; ++l) vp(ii, l) -= vp(i, l) * cii;
    }
  }
  // Row exchanges of the matrix are column exchanges of its inverse.
  for (int i = 0; i < n; ++i) {
    // k[i] is the original row now at i. For k = {2, 3, 1}, columns 0 and 2 are swapped, then 1
    // and 2. Entries before i are not read again, so k[i] is not updated and k is no longer a
    // permutation on exit.
    int j = i;
    while (k[j] != i + 1) ++j;
    if (j != i) {
      k[j] = k[i];
      for (int l = 0; l < n; ++l) std::swap(vp(l, i), vp(l, j));
    }
  }
}

void uti_inversion_matrice_symetrique_d(std::span<const double> vpi, int n, std::span<int> k,
                                        double& det, matrice& s, std::span<double> vps) {
  const std::size_t taille = n < 0 ? 0 : static_cast<std::size_t>(n) * (n + 1) / 2;
  uti_verifier_dimensions(
      n >= 0 && vpi.size() >= taille && vps.size() >= taille && s.lignes() >= n && s.colonnes() >= n,
      "UTI_INVERSION_MATRICE_SYMETRIQUE_D");
  // Element (i, j), i <= j, counted from 1, is at j (j - 1) / 2 + i.
  auto rang = [](int i, int j) { return static_cast<std::size_t>(j) * (j + 1) / 2 + i; };
  // The packed upper triangle is expanded into both halves of s, as the general inversion needs
  // the full matrix. With indices from 0, element (1, 2) is read from position 4.
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) s(i, j) = s(j, i) = vpi[rang(i, j)];
  }
  uti_inversion_matrice_non_symetrique_d(s, n, k, det);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) vps[rang(i, j)] = s(i, j);
  }
}

int uti_convergence_vecteur_d(std::span<const double> v, std::span<const double> dv,
                              std::span<const double> dv0, double tol) {
  uti_verifier_dimensions(dv.size() == v.size() && dv0.size() == v.size(), "UTI_CONVERGENCE_VECTEUR_D");
  double s_dv0 = 0.0, s_v = 0.0, s_dv = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    s_dv0 += dv0[i] * dv0[i];
    s_v += v[i] * v[i];
    s_dv += dv[i] * dv[i];
  }
  // Returns 0 when converged, 1 otherwise. With norms of 10 for v and 0 for dv and tol = 0.001,
  // dv0 may reach a norm of 0.01. Empty or all-zero vectors give 0, and a NaN gives 1.
  return (std::sqrt(s_v) + std::sqrt(s_dv)) * tol >= std::sqrt(s_dv0) ? 0 : 1;
}
