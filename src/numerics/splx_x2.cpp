// Small dense linear programmes by a dual simplex on bases of n rows.
//
// Notation: the base holds n rows of the scaled matrix a; A_B is the n x n matrix of
// those rows and u = inverse(A_B) transposed, so that a row i is the combination
// sum over k of v(k) a(lgn_base(k), :) with v = u a(i, :), the vertex of the base is
// x = u^T b_B and its multipliers are w = -u c. The base is optimal when every w(k) >= 0
// and no other row is violated at x.
#include "numerics/splx_x2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <random>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"

namespace {

using splx_x2::epsilon_a;
using splx_x2::epsilon_v;
using splx_x2::preference;

// Neither phase has a natural bound on its passes: the bound only stops a cycling base,
// and grows with the programme, whose optimum may need a few exchanges per column (the
// dual-degenerate passes of a design's programme among them).
int passes_max(int n) { return 100 + 10 * n; }

// Base position held by the artificial row during the first phase.
constexpr int ligne_artificielle = -1;

// Row marks during the base search.
constexpr int marque_ordinaire = 0;
constexpr int marque_base = 1;
constexpr int marque_preferee = 2;

class simplexe {
 public:
  simplexe(const matrice& aa, std::span<const double> bb, std::span<double> x, std::span<int> i_ligne);

  // True when a row has no coefficient but asks 0 <= a negative value.
  bool ligne_nulle_impossible() const;
  int trouver_base();
  void calculer_multiplicateurs(std::span<const double> c);
  bool multiplicateurs_positifs() const;
  int trouver_sommet();
  void calculer_sommet();
  int second_phase(std::span<const double> c, double& f);

 private:
  const double* ligne_a(int i) const { return &a_[static_cast<std::size_t>(i) * n_]; }
  double produit_ligne(int i, const double* q, int n) const;
  double* ligne_u(int k) { return &u_[static_cast<std::size_t>(k) * n_]; }
  void coefficients(int i);
  void echanger(int r, int nb_colonnes);
  int int_meilleur_ip(int i) const;

  int m_, n_;
  std::vector<double> a_, b_, u_, w_, v_;
  std::vector<bool> nulle_;
  // Per row, the column of its only coefficient (a bound of one variable), -1 for any other.
  std::vector<int> seule_colonne_;
  std::vector<int> lgn_base_;
  std::span<double> x_;
  std::span<int> i_ligne_;
};

double produit(const double* p, const double* q, int n);
bool dimensions_correctes(const matrice& aa, std::size_t m, std::size_t n, std::size_t nx,
                          std::size_t nlignes);
double norme(const matrice& a);

}  // namespace

void splx_solve(const matrice& aa, std::span<const double> bb, std::span<const double> c,
                std::span<double> x, double& f, int& ier, std::span<int> i_ligne) {
  const std::size_t m = bb.size(), n = c.size();
  if (!dimensions_correctes(aa, m, n, x.size(), i_ligne.size())) {
    std::fill(x.begin(), x.end(), 0.0);
    f = 0.0;
    ier = splx_err_dimensions;
    return;
  }

  try {
    simplexe s(aa, bb, x, i_ligne);
    ier = 0;
    auto echec = [&](int code) {
      std::fill(x.begin(), x.end(), 0.0);
      f = 0.0;
      ier = code;
    };
    if (s.ligne_nulle_impossible()) return echec(splx_err_vide);
    if (const int code = s.trouver_base(); code != 0) return echec(code);
    s.calculer_multiplicateurs(c);
    if (!s.multiplicateurs_positifs()) {
      if (const int code = s.trouver_sommet(); code != 0) return echec(code);
    }
    s.calculer_sommet();
    if (m == n) {
      // Every row is in the base: its vertex is the only one.
      f = produit(c.data(), x.data(), static_cast<int>(n));
      return;
    }
    if (const int code = s.second_phase(c, f); code != 0) return echec(code);
  } catch (const std::bad_alloc&) {
    ier = splx_err_allocation;
  }
}

void splx_solve_g(const matrice& aa, std::span<const double> bb, std::span<const double> c,
                  std::span<double> x, double& f, int& ier, std::span<int> i_ligne) {
  const int m = static_cast<int>(bb.size()), n = static_cast<int>(c.size());
  if (!dimensions_correctes(aa, bb.size(), c.size(), x.size(), i_ligne.size())) {
    std::fill(x.begin(), x.end(), 0.0);
    f = 0.0;
    ier = splx_err_dimensions;
    return;
  }
  try {
    matrice a(m, n);
    std::vector<double> b(bb.begin(), bb.end());
    ier = 0;
    for (int i = 0; i < m; ++i) {
      double somme = 0.0;
      for (int j = 0; j < n; ++j) somme += aa(i, j) * aa(i, j);
      const double den = std::sqrt(somme);
      for (int j = 0; j < n; ++j) a(i, j) = den > 0.0 ? aa(i, j) / den : aa(i, j);
      if (den > 0.0) b[i] = bb[i] / den;
    }

    // A fresh seed at each call: the draws differ from one run to the next.
    std::mt19937 generateur(std::random_device{}());
    // Uniform in [0, 1): 24 random bits, exact in single precision.
    auto tirage = [&] { return static_cast<float>(generateur() >> 8) * 0x1p-24f; };
    for (int nu_iter = 1; nu_iter <= 10; ++nu_iter) {
      splx_solve(a, b, c, x, f, ier, i_ligne);
      if (ier == 0 || ier == splx_err_dimensions || ier == splx_err_allocation) return;
      // The norms are formed only for a console that shows them.
      const bool ecrire = unite_connectee(unite_console);
      if (ecrire) {
        ecrire_ligne_libre(unite_console, ligne_libre() << "Perturbation avant : " << nu_iter
                                                        << "norme: " << norme(a) << "IER: " << ier);
      }
      for (double& valeur : a.valeurs()) {
        const float pertur = tirage();
        valeur += static_cast<double>((pertur - 0.5f) * 1e-8f * static_cast<float>(nu_iter));
      }
      if (ecrire) {
        ecrire_ligne_libre(unite_console,
                           ligne_libre() << "Perturbation apres: " << nu_iter << "norme: " << norme(a));
      }
    }
  } catch (const std::bad_alloc&) {
    ier = splx_err_allocation;
  }
}

std::string splx_err_message(int ier) {
  std::string_view texte;
  switch (ier) {
    case 0: texte = "Aucune erreur detectee"; break;
    case splx_err_dimensions: texte = "Dimensions des tableaux d'appel incorrectes"; break;
    case splx_err_allocation: texte = "Echec d'allocation dynamique"; break;
    case splx_err_rang: texte = "Rang de la matrice A plus petit que n"; break;
    case splx_err_vide: texte = "Pas de solution, ensemble (AX <= B) vide"; break;
    case splx_err_solution: texte = "Solution infinie ou ensemble (AX <= B) vide"; break;
    case splx_err_bouclage: texte = "Boucle infinie"; break;
    default: return std::string(80, ' ');
  }
  return cadrer(std::string(texte) + " (SPLX_)", 80);
}

namespace {

// Copies the first m rows scaled to unit length; a row without any coefficient keeps
// its right-hand side as it is.
simplexe::simplexe(const matrice& aa, std::span<const double> bb, std::span<double> x,
                   std::span<int> i_ligne)
    : m_(static_cast<int>(bb.size())),
      n_(static_cast<int>(x.size())),
      a_(static_cast<std::size_t>(m_) * n_),
      b_(m_),
      u_(static_cast<std::size_t>(n_) * n_),
      w_(n_),
      v_(n_),
      nulle_(m_),
      seule_colonne_(m_, -1),
      lgn_base_(n_),
      x_(x),
      i_ligne_(i_ligne) {
  for (int i = 0; i < m_; ++i) {
    double somme = 0.0;
    for (int j = 0; j < n_; ++j) somme += aa(i, j) * aa(i, j);
    const double den = std::sqrt(somme);
    double* ligne = &a_[static_cast<std::size_t>(i) * n_];
    nulle_[i] = !(den > 0.0);
    if (nulle_[i]) {
      b_[i] = bb[i];
    } else {
      for (int j = 0; j < n_; ++j) ligne[j] = aa(i, j) / den;
      b_[i] = bb[i] / den;
      const auto non_nul = [](double a) { return a != 0.0; };
      const double* const fin = ligne + n_;
      const double* const premier = std::find_if(static_cast<const double*>(ligne), fin, non_nul);
      if (premier != fin && std::find_if(premier + 1, fin, non_nul) == fin)
        seule_colonne_[i] = static_cast<int>(premier - ligne);
    }
  }
}

// The product of row i of the scaled matrix with the first n entries of q. A row with one
// coefficient gives that coefficient's term alone, as the full sum does: its other terms
// are exact zeros, which leave a finite sum as it is. Most rows of a design's programme are
// such bounds.
double simplexe::produit_ligne(int i, const double* q, int n) const {
  const int j = seule_colonne_[i];
  if (j < 0) return produit(ligne_a(i), q, n);
  return j < n ? 0.0 + ligne_a(i)[j] * q[j] : 0.0;
}

bool simplexe::ligne_nulle_impossible() const {
  for (int i = 0; i < m_; ++i)
    if (nulle_[i] && b_[i] < 0.0) return true;
  return false;
}

// Gauss-Jordan elimination from the identity base: each position in turn takes the row
// with the best pivot, a preferred row winning unless its pivot is far smaller.
int simplexe::trouver_base() {
  for (int i = 0; i < m_; ++i) i_ligne_[i] = i_ligne_[i] == 1 ? marque_preferee : marque_ordinaire;
  std::fill(u_.begin(), u_.end(), 0.0);
  for (int k = 0; k < n_; ++k) ligne_u(k)[k] = 1.0;

  for (int i = 0; i < n_; ++i) {
    const int ip = int_meilleur_ip(i);
    if (ip < 0) return splx_err_rang;
    lgn_base_[i] = ip;
    i_ligne_[ip] = marque_base;
    coefficients(ip);
    // Columns past i are still those of the identity, which the exchange leaves alone.
    echanger(i, i + 1);
  }
  for (int i = 0; i < m_; ++i)
    if (i_ligne_[i] == marque_preferee) i_ligne_[i] = marque_ordinaire;
  return 0;
}

// Row for base position i (-1 when none qualifies): the pivot of a candidate row is
// |u(i, :).a(k, :)|, where only the first i + 1 entries of row i of u can be non-zero.
int simplexe::int_meilleur_ip(int i) const {
  double amax1 = -DBL_MAX, amax2 = -DBL_MAX;
  int ip1 = -1, ip2 = -1;
  const double* ui = &u_[static_cast<std::size_t>(i) * n_];
  for (int k = 0; k < m_; ++k) {
    if (i_ligne_[k] == marque_base) continue;
    const double pivot = std::abs(produit_ligne(k, ui, i + 1));
    if (i_ligne_[k] == marque_preferee) {
      if (pivot > amax2) amax2 = pivot, ip2 = k;
    } else if (pivot > amax1) {
      amax1 = pivot, ip1 = k;
    }
  }
  if (amax2 > epsilon_a && preference * amax2 >= amax1) return ip2;
  if (amax1 > epsilon_a) return ip1;
  return -1;
}

// w = -u c: the multiplier of each base row in the objective.
void simplexe::calculer_multiplicateurs(std::span<const double> c) {
  for (int k = 0; k < n_; ++k) w_[k] = -produit(ligne_u(k), c.data(), n_);
}

bool simplexe::multiplicateurs_positifs() const {
  return std::none_of(w_.begin(), w_.end(), [](double w) { return w < 0.0; });
}

// First phase: the base row of largest negative multiplier gives way to an artificial
// row whose multipliers are all 1 and whose right-hand side is unbounded; the vertex
// then runs along the direction u(r, :) until enough rows stop it for the artificial
// row to leave, the multipliers staying non-negative.
int simplexe::trouver_sommet() {
  int r = 0;
  for (int k = 1; k < n_; ++k)
    if (std::abs(w_[k]) > std::abs(w_[r])) r = k;
  for (int k = 0; k < n_; ++k) v_[k] = k == r ? w_[k] : w_[k] - 1.0;
  i_ligne_[lgn_base_[r]] = marque_ordinaire;
  lgn_base_[r] = ligne_artificielle;
  echanger(r, n_);
  std::fill(w_.begin(), w_.end(), 1.0);

  for (int passe = 0; passe < passes_max(n_); ++passe) {
    // The row that grows fastest along the direction.
    const double* ur = ligne_u(r);
    int ip = -1;
    double ecart_max = -DBL_MAX;
    for (int k = 0; k < m_; ++k) {
      if (i_ligne_[k] != marque_ordinaire) continue;
      const double ecart = produit_ligne(k, ur, n_);
      if (ip < 0 || ecart > ecart_max) ip = k, ecart_max = ecart;
    }
    if (ip < 0 || ecart_max < epsilon_a) return splx_err_solution;

    coefficients(ip);
    for (double& vk : v_)
      if (std::abs(vk) < epsilon_v) vk = 0.0;
    // v(r) equals ecart_max, so some ratio exists.
    int q = -1;
    double y_min = 0.0;
    for (int k = 0; k < n_; ++k) {
      if (!(v_[k] > 0.0)) continue;
      const double y = w_[k] / v_[k];
      if (q < 0 || y < y_min) q = k, y_min = y;
    }
    double theta = w_[r] / ecart_max;
    if (y_min < theta)
      theta = y_min;
    else
      q = r;  // on a tie the artificial row leaves

    for (int k = 0; k < n_; ++k) w_[k] -= theta * v_[k];
    w_[q] = theta;
    for (double& wk : w_) wk = std::max(wk, 0.0);
    echanger(q, n_);
    if (q != r) i_ligne_[lgn_base_[q]] = marque_ordinaire;
    lgn_base_[q] = ip;
    i_ligne_[ip] = marque_base;
    if (q == r) return 0;
  }
  return splx_err_bouclage;
}

void simplexe::calculer_sommet() {
  std::fill(x_.begin(), x_.end(), 0.0);
  for (int k = 0; k < n_; ++k) {
    const double bk = b_[lgn_base_[k]];
    const double* uk = ligne_u(k);
    for (int j = 0; j < n_; ++j) x_[j] += bk * uk[j];
  }
}

// Dual simplex: the most violated row enters, the ratio test on the multipliers chooses
// the row that leaves, and the objective grows by theta times the violation.
int simplexe::second_phase(std::span<const double> c, double& f) {
  double objectif = produit(c.data(), x_.data(), n_);
  for (int passe = 0; passe < passes_max(n_); ++passe) {
    int ip = -1;
    double ecart_max = -DBL_MAX;
    for (int i = 0; i < m_; ++i) {
      if (i_ligne_[i] != marque_ordinaire) continue;
      const double ecart = produit_ligne(i, x_.data(), n_) - b_[i];
      if (ip < 0 || ecart > ecart_max) ip = i, ecart_max = ecart;
    }
    if (ecart_max <= epsilon_a) {
      f = objectif;
      return 0;
    }

    coefficients(ip);
    int q = -1;
    double theta = 0.0;
    for (int k = 0; k < n_; ++k) {
      if (std::abs(v_[k]) < epsilon_v) v_[k] = 0.0;
      if (!(v_[k] > 0.0)) continue;
      const double y = w_[k] / v_[k];
      if (q < 0 || y < theta) q = k, theta = y;
    }
    if (q < 0) return splx_err_vide;  // the violated row cannot be brought back

    i_ligne_[lgn_base_[q]] = marque_ordinaire;
    lgn_base_[q] = ip;
    i_ligne_[ip] = marque_base;
    for (int k = 0; k < n_; ++k) w_[k] -= theta * v_[k];
    w_[q] = theta;
    for (double& wk : w_) wk = std::max(wk, 0.0);
    objectif += theta * ecart_max;
    echanger(q, n_);
    const double* uq = ligne_u(q);
    for (int j = 0; j < n_; ++j) x_[j] -= ecart_max * uq[j];
  }
  return splx_err_bouclage;
}

// v = the coefficients of row i in the current base.
void simplexe::coefficients(int i) {
  const double* ai = ligne_a(i);
  if (const int j = seule_colonne_[i]; j >= 0) {
    for (int k = 0; k < n_; ++k) v_[k] = 0.0 + ligne_u(k)[j] * ai[j];
    return;
  }
  for (int k = 0; k < n_; ++k) v_[k] = produit(ligne_u(k), ai, n_);
}

// Replaces the row at base position r by the row of coefficients v in the current base
// (v(r) != 0), keeping u the transposed inverse of the base matrix; only the first
// `nb_colonnes` columns of u are touched (the others must have u(r, j) = 0).
void simplexe::echanger(int r, int nb_colonnes) {
  double* ur = ligne_u(r);
  for (int j = 0; j < nb_colonnes; ++j) ur[j] /= v_[r];
  for (int k = 0; k < n_; ++k) {
    if (k == r || v_[k] == 0.0) continue;
    double* uk = ligne_u(k);
    for (int j = 0; j < nb_colonnes; ++j) uk[j] -= ur[j] * v_[k];
  }
}

double produit(const double* p, const double* q, int n) {
  double somme = 0.0;
  for (int j = 0; j < n; ++j) somme += p[j] * q[j];
  return somme;
}

// The sizes `splx_solve` needs: m rows of n columns in aa, at least n rows, x of n entries
// and one mark per row.
bool dimensions_correctes(const matrice& aa, std::size_t m, std::size_t n, std::size_t nx,
                          std::size_t nlignes) {
  return m >= n && static_cast<std::size_t>(aa.lignes()) >= m &&
         static_cast<std::size_t>(aa.colonnes()) == n && nx == n && nlignes == m;
}

// Square root of the sum of the squares of every entry.
double norme(const matrice& a) {
  double somme = 0.0;
  for (double valeur : a.valeurs()) somme += valeur * valeur;
  return std::sqrt(somme);
}

}  // namespace
