// The linear programme of one step of the design (zn8_dim_interne.h), solved in reduced
// form.
//
// The equilibrium of load case s, A_s x + K_s d_s = dF_s, fixes its deformation increment
// once the area changes are known: d_s = K_s^-1 (dF_s - A_s x), K_s being invertible (the
// optimisers only take a stiffness whose smallest eigenvalue passes the force precision).
// Its strain inequalities a . d_s <= b then become rows in x alone:
//   -(a^T K_s^-1 A_s) x <= b - a^T K_s^-1 dF_s,
// and the programme keeps the variables' columns only, with the variable rows and the point
// rows of every case: the same feasible areas and the same optimum as the programme in x
// and every d_s, whose dense form grows with the square of the number of cases.
//
// Most cases stay far from their bounds, so the programme is solved on the rows of a few
// of them: the cases whose rows the solution violates (scaled as the simplex scales them,
// beyond its tolerance) are added, the most violated first, and the programme solved again
// from its last base, until no case is violated. The optimum is then that of the whole
// programme. The cases whose rows hold the optimum, and the marks of those rows, start the
// next programme.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_interne.h"
#include "numerics/matrice.h"
#include "numerics/splx_x2.h"

namespace {

using matrice_3 = std::array<double, 9>;  // (i, j) at 3 j + i

// The inverse of a 3 x 3 matrix by Gauss-Jordan elimination with partial pivoting; the
// matrix is invertible.
matrice_3 loc_inverse(const matrice_3& k) {
  double a[3][6];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      a[i][j] = k[3 * j + i];
      a[i][3 + j] = i == j ? 1.0 : 0.0;
    }
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int i = col + 1; i < 3; ++i)
      if (std::abs(a[i][col]) > std::abs(a[pivot][col])) pivot = i;
    if (pivot != col)
      for (int j = 0; j < 6; ++j) std::swap(a[pivot][j], a[col][j]);
    const double p = a[col][col];
    for (int j = 0; j < 6; ++j) a[col][j] /= p;
    for (int i = 0; i < 3; ++i) {
      if (i == col || a[i][col] == 0.0) continue;
      const double f = a[i][col];
      for (int j = 0; j < 6; ++j) a[i][j] -= f * a[col][j];
    }
  }
  matrice_3 inverse{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) inverse[3 * j + i] = a[i][3 + j];
  return inverse;
}

double loc_produit(const dim_vecteur& u, const dim_vecteur& v) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// u^T K^-1: the weights of the three equilibrium components in a . d.
dim_vecteur loc_poids(const dim_vecteur& a, const matrice_3& k_inv) {
  dim_vecteur h{};
  for (int j = 0; j < 3; ++j)
    h[j] = a[0] * k_inv[3 * j] + a[1] * k_inv[3 * j + 1] + a[2] * k_inv[3 * j + 2];
  return h;
}

// The deformation increment of a case at the area changes x: K^-1 (dF - A x).
dim_vecteur loc_increment(const dim_cas& cas, const matrice_3& k_inv, std::span<const double> x) {
  dim_vecteur r = cas.residu;
  for (std::size_t v = 0; v < x.size(); ++v)
    for (int i = 0; i < 3; ++i) r[i] -= cas.a_var[v][i] * x[v];
  dim_vecteur d{};
  for (int i = 0; i < 3; ++i) d[i] = k_inv[i] * r[0] + k_inv[3 + i] * r[1] + k_inv[6 + i] * r[2];
  return d;
}

// The largest violation of the strain inequalities of a case at the area changes x, each
// row scaled to unit length as the simplex scales it.
double loc_violation(const dim_cas& cas, const matrice_3& k_inv, std::span<const double> x) {
  const dim_vecteur d = loc_increment(cas, k_inv, x);
  double pire = 0.0;
  for (std::size_t r = 0; r < cas.points.size(); ++r) {
    const dim_vecteur& a = cas.points[r].a;
    pire = std::max(pire, (loc_produit(a, d) - cas.b_d_eps[r]) / std::sqrt(loc_produit(a, a)));
  }
  return pire;
}

// The number of variable rows: one per variable, the area it may give back, and one more
// for its increase when a trust radius bounds the changes.
int loc_nombre_lignes_variables(const dim_donnees& dd) {
  return std::isfinite(dd.rayon) ? 2 * dd.nbre_vars : dd.nbre_vars;
}

// The reduced programme: the variable rows, then the point rows of the cases `retenus`.
void loc_disposer(const dim_donnees& dd, const std::vector<matrice_3>& k_inv,
                  const std::vector<int>& retenus, matrice& a, std::vector<double>& b) {
  const int nv = dd.nbre_vars, tete = loc_nombre_lignes_variables(dd);
  int m = tete;
  for (int s : retenus) m += static_cast<int>(dd.cas[s].points.size());
  a = matrice(m, nv, 0.0);
  b.assign(static_cast<std::size_t>(m), 0.0);
  for (int v = 0; v < nv; ++v) {
    const double rayon = dd.parts_rayon.empty() ? dd.rayon : dd.rayon * dd.parts_rayon[v];
    a(v, v) = -1.0;
    b[v] = std::min(dd.b_vars[v], rayon);
    if (tete > nv) {
      a(nv + v, v) = 1.0;
      b[nv + v] = rayon;
    }
  }
  int ligne = tete;
  for (int s : retenus) {
    const dim_cas& cas = dd.cas[s];
    for (std::size_t r = 0; r < cas.points.size(); ++r, ++ligne) {
      const dim_vecteur h = loc_poids(cas.points[r].a, k_inv[s]);
      for (int v = 0; v < nv; ++v) a(ligne, v) = -loc_produit(h, cas.a_var[v]);
      b[ligne] = cas.b_d_eps[r] - loc_produit(h, cas.residu);
    }
  }
}

// The rounds of `dim_resoudre_programme`.
int loc_resoudre(dim_donnees& dd, std::span<const double> c, dim_base_programme& base) {
  const int ns = static_cast<int>(dd.cas.size()), nv = dd.nbre_vars;
  std::vector<matrice_3> k_inv(dd.cas.size());
  for (int s = 0; s < ns; ++s) k_inv[s] = loc_inverse(dd.cas[s].k);

  std::vector<int> retenus = base.cas;
  std::vector<int> marques = base.marques;
  std::vector<char> retenu(dd.cas.size(), 0);
  for (int s : retenus) retenu[s] = 1;
  matrice a;
  std::vector<double> b;
  dd.x.assign(static_cast<std::size_t>(nv), 0.0);
  int tours = 0;
  for (;;) {
    ++tours;
    loc_disposer(dd, k_inv, retenus, a, b);
    double f = 0.0;
    int ier = 0;
    splx_solve(a, b, c, dd.x, f, ier, marques);
    if (ier != 0) return ier;

    // The cases the solution violates, the most violated first (the lower number on a tie),
    // as many at a time as a vertex has rows.
    std::vector<std::pair<double, int>> violees;
    for (int s = 0; s < ns; ++s) {
      if (retenu[s]) continue;
      const double violation = loc_violation(dd.cas[s], k_inv[s], dd.x);
      if (violation > splx_x2::epsilon_a) violees.emplace_back(-violation, s);
    }
    if (violees.empty()) break;
    const std::size_t ajout = std::min(violees.size(), static_cast<std::size_t>(std::max(nv, 1)));
    std::partial_sort(violees.begin(), violees.begin() + static_cast<std::ptrdiff_t>(ajout),
                      violees.end());
    for (std::size_t k = 0; k < ajout; ++k) {
      const int s = violees[k].second;
      retenus.push_back(s);
      retenu[s] = 1;
      marques.insert(marques.end(), dd.cas[s].points.size(), 0);
    }
  }
  dd.trace.programme(tours, static_cast<int>(retenus.size()));

  for (int s = 0; s < ns; ++s) dd.cas[s].x_deforms = loc_increment(dd.cas[s], k_inv[s], dd.x);

  // The next programme starts from the rows of this optimum: the variable rows and the cases
  // with a row in the base.
  const int tete = loc_nombre_lignes_variables(dd);
  base.cas.clear();
  base.marques.assign(marques.begin(), marques.begin() + tete);
  std::size_t ligne = static_cast<std::size_t>(tete);
  for (int s : retenus) {
    const std::size_t p = dd.cas[s].points.size();
    const auto debut = marques.begin() + static_cast<std::ptrdiff_t>(ligne);
    const auto fin = debut + static_cast<std::ptrdiff_t>(p);
    if (std::find(debut, fin, 1) != fin) {
      base.cas.push_back(s);
      base.marques.insert(base.marques.end(), debut, fin);
    }
    ligne += p;
  }
  return 0;
}

}  // namespace

dim_base_programme dim_base_des_cas(const dim_donnees& dd, std::vector<int> cas) {
  std::size_t lignes = static_cast<std::size_t>(loc_nombre_lignes_variables(dd));
  for (int s : cas) lignes += dd.cas[s].points.size();
  return {std::move(cas), std::vector<int>(lignes, 0)};
}

int dim_resoudre_programme(dim_donnees& dd, std::span<const double> c, dim_base_programme& base) {
  try {
    return loc_resoudre(dd, c, base);
  } catch (const std::bad_alloc&) {
    return splx_err_allocation;
  }
}
