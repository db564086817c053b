// The shear-flow solver and the torsion and sectorial characteristics of the record.
//
// Every junction point but the last carries a nodal unknown (the last one is the
// reference, its value zero); the walls' conductances w = 1 / (integral of ds/e) make a
// symmetric matrix over those unknowns, held packed (upper triangle column after column)
// and factorised once by Cholesky. Shear flows are found for a unit shear force along each
// principal axis, torsion flows for a unit torque (the matrix bordered by the torque
// equation), and the sectorial areas follow from the torsion's nodal values.
//
// Every per-wall integral is exact for a thickness linear along the wall. A wall whose
// thickness varies little makes the closed forms in the thickness cancel badly; there the
// same integrals are taken by a Gauss-Legendre rule, exact for the polynomial parts and
// accurate to rounding for the rest, since 1/e and ln e are then very smooth.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "container/zal_utilit.h"
#include "shear/cis_classe_cisaillement_section.h"

namespace {

constexpr double loc_eps_choleski = 1e-10;
/// Below this spread |e2 - e1| / min(e1, e2) the integrals of a linear wall use the
/// quadrature rule rather than the closed forms.
constexpr double loc_ecart_stable = 0.25;

/// Position in a packed symmetric matrix of entry (i, j), i <= j, both from 1.
std::size_t loc_ix(int i, int j) { return static_cast<std::size_t>(j) * (j - 1) / 2 + i - 1; }

/// 10-point Gauss-Legendre rule on [0, 1]: abscissae and weights.
struct loc_gauss {
  std::array<double, 10> x{}, p{};
  loc_gauss() {
    static constexpr std::array<double, 5> t = {0.1488743389816312, 0.4333953941292472,
                                                0.6794095682990244, 0.8650633666889845,
                                                0.9739065285171717};
    static constexpr std::array<double, 5> w = {0.2955242247147529, 0.2692667193099963,
                                                0.2190863625159820, 0.1494513491505806,
                                                0.0666713443086881};
    for (std::size_t i = 0; i < 5; ++i) {
      x[2 * i] = 0.5 * (1 - t[i]);
      x[2 * i + 1] = 0.5 * (1 + t[i]);
      p[2 * i] = p[2 * i + 1] = 0.5 * w[i];
    }
  }
};
const loc_gauss& loc_regle() {
  static const loc_gauss regle;
  return regle;
}

/// The integral over [0, L] of f(s) by the rule.
template <class F>
double loc_integrer(double L, F f) {
  const loc_gauss& g = loc_regle();
  double somme = 0;
  for (std::size_t i = 0; i < g.x.size(); ++i) somme += g.p[i] * f(g.x[i] * L);
  return somme * L;
}

bool loc_ecart_faible(double e1, double e2) {
  return std::abs(e2 - e1) <= loc_ecart_stable * std::min(e1, e2);
}

/// The wall's integrals of one direction: S_L its whole first moment, T the integral of
/// S/e, F the mean of S (S(s) the first moment from the start to s).
struct loc_integrales {
  double s_l, t, f;
};

/// The thickness law of a wall as the solver reads it: the start thickness everywhere for
/// a wall of constant thickness, linear from start to end otherwise.
struct loc_epaisseurs {
  double e1, e2;
  bool lineaire;
};

loc_epaisseurs loc_epaisseurs_paroi(const cis_paroi& p) {
  if (p.m_type_paroi == 2) return {p.m_epaisseur_debut_paroi, p.m_epaisseur_fin_paroi, true};
  return {p.m_epaisseur_debut_paroi, p.m_epaisseur_debut_paroi, false};
}

/// S(s) for the coordinate c linear from c1 to c2 and the thickness from e1 to e2.
double loc_moment(double s, double L, double c1, double c2, double e1, double e2) {
  const double u = s / L;
  // Integral of (e1 + (e2 - e1) v)(c1 + (c2 - c1) v) dv from 0 to u, times L.
  return L * (e1 * c1 * u + (e1 * (c2 - c1) + (e2 - e1) * c1) * u * u / 2 +
              (e2 - e1) * (c2 - c1) * u * u * u / 3);
}

loc_integrales loc_integrales_paroi(const loc_epaisseurs& ep, double L, double c1, double c2) {
  const double e1 = ep.e1, e2 = ep.e2;
  if (!ep.lineaire) {
    return {e1 * L * (c1 + c2) / 2, L * L * (2 * c1 + c2) / 6, e1 * L * (2 * c1 + c2) / 6};
  }
  const double s_l = L * ((2 * e2 + e1) * c2 + (2 * e1 + e2) * c1) / 6;
  const double f = L * ((e1 + e2) * c2 + (3 * e1 + e2) * c1) / 12;
  double t;
  if (loc_ecart_faible(e1, e2)) {
    t = loc_integrer(
        L, [&](double s) { return loc_moment(s, L, c1, c2, e1, e2) / (e1 + (e2 - e1) * s / L); });
  } else {
    const double d = e2 - e1;
    const double a = L * (c2 - c1) / (3 * d * d), b = L * (c1 * e2 - c2 * e1) / (2 * d * d);
    t = (L / d) * (a * (e2 * e2 * e2 - e1 * e1 * e1) / 3 + b * (e2 * e2 - e1 * e1) / 2 -
                   (a * e1 * e1 * e1 + b * e1 * e1) * std::log(e2 / e1));
  }
  return {s_l, t, f};
}

/// The integral over the wall of (q0 + S)^2 / e.
double loc_energie_paroi(const loc_epaisseurs& ep, double L, double c1, double c2, double q0) {
  const double e1 = ep.e1, e2 = ep.e2;
  if (!ep.lineaire) {
    const double a = (c2 - c1) * e1 / (2 * L), b = e1 * c1;
    return (L / e1) * (q0 * q0 + q0 * b * L + (b * b + 2 * a * q0) * L * L / 3 + a * b * L * L * L / 2 +
                       a * a * L * L * L * L / 5);
  }
  if (loc_ecart_faible(e1, e2)) {
    return loc_integrer(L, [&](double s) {
      const double q = q0 + loc_moment(s, L, c1, c2, e1, e2);
      return q * q / (e1 + (e2 - e1) * s / L);
    });
  }
  const double d = e2 - e1;
  const double a = L * (c2 - c1) / (3 * d * d), b = L * (c1 * e2 - c2 * e1) / (2 * d * d);
  const double c = q0 - a * e1 * e1 * e1 - b * e1 * e1;
  const auto p = [&](int k) { return std::pow(e2, k) - std::pow(e1, k); };
  return (L / d) * (a * a * p(6) / 6 + 2 * a * b * p(5) / 5 + b * b * p(4) / 4 + 2 * a * c * p(3) / 3 +
                    b * c * p(2) + c * c * std::log(e2 / e1));
}

/// The principal coordinate of a point in direction 1 (y') or 2 (z').
double loc_coordonnee(const cis_point_jonction_parois& p, int ix_y_z) {
  return ix_y_z == 1 ? p.m_curv_final_y : p.m_curv_final_z;
}

/// The conductance block shared by the shear and the torsion matrices: walls between
/// points other than `n` link their two ends; a wall touching `n` adds only to the
/// diagonal entry of its other end. Several walls between two points add up.
void loc_assembler_conductances(const std::vector<cis_paroi>& parois, const std::vector<double>& w,
                                int n, std::vector<double>& a) {
  for (std::size_t i = 0; i < parois.size(); ++i) {
    const int i1 = std::min(parois[i].m_ix_point_debut_paroi, parois[i].m_ix_point_fin_paroi);
    const int i2 = std::max(parois[i].m_ix_point_debut_paroi, parois[i].m_ix_point_fin_paroi);
    if (i2 != n) {
      a[loc_ix(i1, i2)] -= w[i];
      a[loc_ix(i2, i2)] += w[i];
    }
    if (i1 != n) a[loc_ix(i1, i1)] += w[i];
  }
}

}  // namespace

void cis_factorisation_choleski(std::vector<double>& a, int n, double eps) {
  zal_assert(n >= 0 && a.size() >= static_cast<std::size_t>(n) * (n + 1) / 2,
             "Cis_Factorisation_choleski: Cas non prevu");
  // The factor keeps the matrix's profile: above the first non-zero entry of a column
  // every entry stays zero, so the sums start there (skipping products that are zero
  // leaves every result as it is, and spares the work on long chains of walls).
  std::vector<int> premiere(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    int i = 1;
    while (i < j && a[loc_ix(i, j)] == 0) ++i;
    premiere[static_cast<std::size_t>(j)] = i;
  }
  for (int k = 1; k <= n; ++k) {
    const double t = std::abs(eps * a[loc_ix(k, k)]);
    const int fk = premiere[static_cast<std::size_t>(k)];
    const double* colonne_k = &a[loc_ix(1, k)];
    double p = 0;
    for (int j = k; j <= n; ++j) {
      const int fj = premiere[static_cast<std::size_t>(j)];
      if (fj > k) continue;  // an entry above the profile: zero, and zero it stays
      const double* colonne_j = &a[loc_ix(1, j)];
      double s = colonne_j[k - 1];
      for (int r = std::max(fk, fj); r < k; ++r) s -= colonne_k[r - 1] * colonne_j[r - 1];
      if (j == k) {
        // Written so that a NaN or infinite pivot fails as well.
        zal_assert(s - t > 0 && std::isfinite(s),
                   " Erreur de calcul du Cisaillement/torsion : Rigidite de cisaillement ou de "
                   "torsion incorrecte");
        a[loc_ix(k, k)] = std::sqrt(s);
        p = 1 / std::sqrt(s);
      } else {
        a[loc_ix(k, j)] = s * p;
      }
    }
  }
}

void cis_cisaillement_section::cis_calcul_caracteristiques_cisaillement_parois_minces() {
  const int n = m_nb_points_jonction;
  m_inertie_torsion_antisymetrique_k0 = 0;
  for (int i = 0; i < m_nb_parois; ++i) {
    cis_paroi& p = m_les_parois[static_cast<std::size_t>(i)];
    const double e1 = p.m_epaisseur_debut_paroi_finale, e2 = p.m_epaisseur_fin_paroi_finale;
    const double L = p.m_lg_paroi, em = (e1 + e2) / 2;
    m_inertie_torsion_antisymetrique_k0 += L * em * (e1 * e1 + e2 * e2) / 6;
    m_inv_diagonale_matrice_d[static_cast<std::size_t>(i)] =
        p.m_type_paroi == 2 ? (e2 - e1) / (L * std::log(e2 / e1)) : e1 / L;
    const cis_point_jonction_parois& d = point_debut(p);
    const cis_point_jonction_parois& f = point_fin(p);
    p.m_yz_sc_alpha = d.m_curv_final_y * f.m_curv_final_z - d.m_curv_final_z * f.m_curv_final_y;
    p.m_flux_cisaillement_ori_orth_z = 0;
    p.m_flux_cisaillement_ori_orth_y = 0;
  }
  std::fill(m_matrice_symetrique_cisaillement.begin(), m_matrice_symetrique_cisaillement.end(), 0.0);
  loc_assembler_conductances(m_les_parois, m_inv_diagonale_matrice_d, n,
                             m_matrice_symetrique_cisaillement);
  cis_factorisation_choleski(m_matrice_symetrique_cisaillement, n - 1, loc_eps_choleski);
  m_flux_finaux_calcules = false;

  const double iy = m_i_y_principal_curv_final, iz = m_i_z_principal_curv_final;
  double r2 = 0, r1 = 0;
  if (iy >= cis_inertie_minimale) cis_calcul_inconnues_cisaillement(2, iy, r2);
  if (iz >= cis_inertie_minimale) cis_calcul_inconnues_cisaillement(1, iz, r1);
  const double yc = -r2, zc = r1;
  m_centre_torsion_rep_principal_curv_final_y = yc;
  m_centre_torsion_rep_principal_curv_final_z = zc;
  m_centre_torsion_rep_travail_y =
      m_y_cg_curv_final + m_cos_alpha_curv_final * yc - m_sin_alpha_curv_final * zc;
  m_centre_torsion_rep_travail_z =
      m_z_cg_curv_final + m_sin_alpha_curv_final * yc + m_cos_alpha_curv_final * zc;
  cis_calcul_sections_reduites(1, iz, m_section_reduite_effort_tranchant_y);
  cis_calcul_sections_reduites(2, iy, m_section_reduite_effort_tranchant_z);
}

void cis_cisaillement_section::cis_calcul_inconnues_cisaillement(int ix_y_z, double inertie_principale,
                                                                 double& yz_ct) {
  const int n = m_nb_points_jonction;
  const std::size_t m = static_cast<std::size_t>(n - 1);
  std::vector<loc_integrales> ttf(m_les_parois.size());
  std::vector<double> ttc(m, 0.0), tty(m, 0.0),
      variables_lagrange_tranchant(static_cast<std::size_t>(n), 0.0);
  std::vector<double> flux_debut_paroi(m_les_parois.size(), 0.0);
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    ttf[i] = loc_integrales_paroi(loc_epaisseurs_paroi(p), p.m_lg_paroi,
                                  loc_coordonnee(point_debut(p), ix_y_z),
                                  loc_coordonnee(point_fin(p), ix_y_z));
  }
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    const double wt = m_inv_diagonale_matrice_d[i] * ttf[i].t;
    if (p.m_ix_point_debut_paroi != n) ttc[static_cast<std::size_t>(p.m_ix_point_debut_paroi - 1)] -= wt;
    if (p.m_ix_point_fin_paroi != n) ttc[static_cast<std::size_t>(p.m_ix_point_fin_paroi - 1)] += wt;
  }
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    if (p.m_ix_point_fin_paroi != n)
      ttc[static_cast<std::size_t>(p.m_ix_point_fin_paroi - 1)] -= ttf[i].s_l;
  }
  // U^T y = b, then U x = y.
  const std::vector<double>& u = m_matrice_symetrique_cisaillement;
  for (int i = 1; i <= n - 1; ++i) {
    double s = ttc[static_cast<std::size_t>(i - 1)];
    for (int k = 1; k < i; ++k) s -= u[loc_ix(k, i)] * tty[static_cast<std::size_t>(k - 1)];
    tty[static_cast<std::size_t>(i - 1)] = s / u[loc_ix(i, i)];
  }
  for (int i = n - 1; i >= 1; --i) {
    double s = tty[static_cast<std::size_t>(i - 1)];
    for (int k = i + 1; k <= n - 1; ++k)
      s -= u[loc_ix(i, k)] * variables_lagrange_tranchant[static_cast<std::size_t>(k - 1)];
    variables_lagrange_tranchant[static_cast<std::size_t>(i - 1)] = s / u[loc_ix(i, i)];
  }
  double moment = 0;
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    cis_paroi& p = m_les_parois[i];
    const double q0 =
        m_inv_diagonale_matrice_d[i] *
        (variables_lagrange_tranchant[static_cast<std::size_t>(p.m_ix_point_fin_paroi - 1)] -
         variables_lagrange_tranchant[static_cast<std::size_t>(p.m_ix_point_debut_paroi - 1)] -
         ttf[i].t);
    flux_debut_paroi[i] = q0;
    (ix_y_z == 1 ? p.m_flux_cisaillement_ori_orth_z : p.m_flux_cisaillement_ori_orth_y) = q0;
    moment += (q0 + ttf[i].f) * p.m_yz_sc_alpha;
  }
  yz_ct = moment / inertie_principale;
}

void cis_cisaillement_section::cis_calcul_sections_reduites(int ix_y_z, double ai,
                                                            double& section_reduite) const {
  double w = 0;
  for (const cis_paroi& p : m_les_parois) {
    const double q0 = ix_y_z == 1 ? p.m_flux_cisaillement_ori_orth_z : p.m_flux_cisaillement_ori_orth_y;
    w += loc_energie_paroi(loc_epaisseurs_paroi(p), p.m_lg_paroi, loc_coordonnee(point_debut(p), ix_y_z),
                           loc_coordonnee(point_fin(p), ix_y_z), q0);
  }
  section_reduite = std::abs(w) > 0 ? ai * ai / w : 0.0;
}

void cis_cisaillement_section::cis_calcul_flux_unitaires_finaux_parois_minces() {
  // The flows are divided in place: a second pass would divide them again.
  zal_assert(!m_flux_finaux_calcules, "Cis_Calcul_flux_unitaires_finaux: Cas non prevu");
  m_flux_finaux_calcules = true;
  m_flux_maximal_fy = 0;
  m_flux_maximal_fz = 0;
  const double iy = m_i_y_principal_curv_final, iz = m_i_z_principal_curv_final;
  for (cis_paroi& p : m_les_parois) {
    const double e1 = p.m_epaisseur_debut_paroi, e2 = p.m_epaisseur_fin_paroi, L = p.m_lg_paroi;
    const double em = (e1 + e2) / 2, g = (2 * e2 + e1) / 6;
    const cis_point_jonction_parois& d = point_debut(p);
    const cis_point_jonction_parois& f = point_fin(p);
    const auto finir = [&](double& ori, double& ext, double cd, double cf, double inertie,
                           double& maximum) {
      if (inertie >= cis_inertie_minimale) {
        ext = ori + L * (cd * em + (cf - cd) * g);
        ori = -ori / inertie;
        ext = -ext / inertie;
        maximum = std::max({maximum, std::abs(ori), std::abs(ext)});
      } else {
        ext = 0;
      }
    };
    finir(p.m_flux_cisaillement_ori_orth_z, p.m_flux_cisaillement_ext_orth_z, d.m_curv_final_y,
          f.m_curv_final_y, iz, m_flux_maximal_fy);
    finir(p.m_flux_cisaillement_ori_orth_y, p.m_flux_cisaillement_ext_orth_y, d.m_curv_final_z,
          f.m_curv_final_z, iy, m_flux_maximal_fz);
    // A wall that crosses the neutral axis carries its largest flow inside.
    if (const auto v = cis_flux_interieur(p, 1))
      m_flux_maximal_fy = std::max(m_flux_maximal_fy, std::abs(v->valeur));
    if (const auto v = cis_flux_interieur(p, 2))
      m_flux_maximal_fz = std::max(m_flux_maximal_fz, std::abs(v->valeur));
    p.m_contrainte_torsion_antisymetrique_tau_2 = m_lambda_nn * em;
  }
  m_inertie_torsion_totale = -1 / m_lambda_nn;
  m_inertie_torsion_fermee_k1 = m_inertie_torsion_totale - m_inertie_torsion_antisymetrique_k0;
}

void cis_cisaillement_section::cis_calcul_caracteristiques_torsion_parois_minces() {
  const int n = m_nb_points_jonction;
  std::vector<double>& a = m_matrice_symetrique_torsion;
  std::fill(a.begin(), a.end(), 0.0);
  loc_assembler_conductances(m_les_parois, m_inv_diagonale_matrice_d, n, a);
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    const double b = m_inv_diagonale_matrice_d[i] * p.m_yz_sc_alpha;
    if (p.m_ix_point_debut_paroi != n) a[loc_ix(p.m_ix_point_debut_paroi, n)] += b;
    if (p.m_ix_point_fin_paroi != n) a[loc_ix(p.m_ix_point_fin_paroi, n)] -= b;
    a[loc_ix(n, n)] += p.m_yz_sc_alpha * b;
  }
  a[loc_ix(n, n)] += m_inertie_torsion_antisymetrique_k0;
  cis_factorisation_choleski(a, n, loc_eps_choleski);

  // Right-hand side (0, ..., 0, -1): the forward pass leaves -1/U(n,n) in the last place.
  std::vector<double> x(static_cast<std::size_t>(n), 0.0);
  const double unn = a[loc_ix(n, n)];
  const double lambda = -1 / (unn * unn);
  x[static_cast<std::size_t>(n - 1)] = lambda;
  for (int i = n - 1; i >= 1; --i) {
    double s = 0;
    for (int k = i + 1; k <= n; ++k) s -= a[loc_ix(i, k)] * x[static_cast<std::size_t>(k - 1)];
    x[static_cast<std::size_t>(i - 1)] = s / a[loc_ix(i, i)];
  }
  for (int i = 1; i <= n; ++i)
    m_les_points_jonction[static_cast<std::size_t>(i - 1)].m_variable_lagrange_torsion =
        x[static_cast<std::size_t>(i - 1)];
  m_lambda_nn = lambda;

  const auto nodal = [&](int i) { return i == n ? 0.0 : x[static_cast<std::size_t>(i - 1)]; };
  m_flux_maximal_t = 0;
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    cis_paroi& p = m_les_parois[i];
    p.m_flux_torsion =
        m_inv_diagonale_matrice_d[i] *
        (nodal(p.m_ix_point_fin_paroi) - nodal(p.m_ix_point_debut_paroi) - lambda * p.m_yz_sc_alpha);
    m_flux_maximal_t = std::max(m_flux_maximal_t, std::abs(p.m_flux_torsion));
  }
}

namespace {

/// The integral of ds/e from the wall's start to s, for a thickness linear from e1 to e2.
double loc_souplesse(double s, double L, double e1, double e2) {
  const double x = (e2 - e1) * s / (L * e1);
  return x == 0 ? s / e1 : (s / e1) * std::log1p(x) / x;
}

/// The sectorial integrals of one wall: the integral of w e ds and of w^2 e ds, w the
/// sectorial area starting at `omega_d` and varying as rho - Q/e along the wall.
struct loc_sectoriel {
  double m, iw;
};

loc_sectoriel loc_sectoriel_paroi(const loc_epaisseurs& ep, double L, double omega_d, double rho,
                                  double q) {
  const double e1 = ep.e1, e2 = ep.e2;
  if (!ep.lineaire) {
    const double g = (rho - q / e1) * L;
    return {e1 * L * (omega_d + g / 2), e1 * L * (omega_d * omega_d + omega_d * g + g * g / 3)};
  }
  if (loc_ecart_faible(e1, e2)) {
    const auto omega = [&](double s) { return omega_d + rho * s - q * loc_souplesse(s, L, e1, e2); };
    const auto e = [&](double s) { return e1 + (e2 - e1) * s / L; };
    return {loc_integrer(L, [&](double s) { return omega(s) * e(s); }),
            loc_integrer(L, [&](double s) { return omega(s) * omega(s) * e(s); })};
  }
  const double k = (e2 - e1) / L, qp = q / k, r = rho / k;
  const double p = omega_d + qp * std::log(e1) - rho * e1 / k;
  const auto g = [&](double u) {
    return p * u * u / 2 + r * u * u * u / 3 - qp * (u * u / 2) * (std::log(u) - 0.5);
  };
  const auto h = [&](double u) {
    const double l = std::log(u);
    return p * p * u * u / 2 + 2 * p * r * u * u * u / 3 + r * r * u * u * u * u / 4 -
           2 * qp * p * (u * u / 2) * (l - 0.5) - 2 * qp * r * (u * u * u / 3) * (l - 1.0 / 3) +
           qp * qp * (u * u / 2) * (l * l - l + 0.5);
  };
  return {(g(e2) - g(e1)) / k, (h(e2) - h(e1)) / k};
}

}  // namespace

void cis_cisaillement_section::cis_calcul_caracteristiques_sectorielles() {
  const int n = m_nb_points_jonction;
  const double lambda = m_lambda_nn, kt = m_inertie_torsion_totale;
  const double yc = m_centre_torsion_rep_principal_curv_final_y;
  const double zc = m_centre_torsion_rep_principal_curv_final_z;
  const cis_point_jonction_parois& pn = m_les_points_jonction[static_cast<std::size_t>(n - 1)];
  for (int i = 1; i <= n; ++i) {
    cis_point_jonction_parois& p = m_les_points_jonction[static_cast<std::size_t>(i - 1)];
    p.m_aire_sectorielle_principale = i == n ? 0.0
                                             : p.m_variable_lagrange_torsion / lambda +
                                                   zc * (p.m_curv_final_y - pn.m_curv_final_y) -
                                                   yc * (p.m_curv_final_z - pn.m_curv_final_z);
  }
  std::vector<double> distance_cct_parois(m_les_parois.size());
  double m = 0;
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    const cis_point_jonction_parois& d = point_debut(p);
    const cis_point_jonction_parois& f = point_fin(p);
    distance_cct_parois[i] = ((d.m_curv_final_y - yc) * (f.m_curv_final_z - zc) -
                              (d.m_curv_final_z - zc) * (f.m_curv_final_y - yc)) /
                             p.m_lg_paroi;
    m += loc_sectoriel_paroi(loc_epaisseurs_paroi(p), p.m_lg_paroi, d.m_aire_sectorielle_principale,
                             distance_cct_parois[i], p.m_flux_torsion * kt)
             .m;
  }
  m_aire_sectorielle_maximale = 0;
  for (cis_point_jonction_parois& p : m_les_points_jonction) {
    p.m_aire_sectorielle_principale -= m / m_ax_curv_final;
    m_aire_sectorielle_maximale = std::max(m_aire_sectorielle_maximale, p.m_aire_sectorielle_principale);
  }
  double iw = 0, ipt = 0;
  for (std::size_t i = 0; i < m_les_parois.size(); ++i) {
    const cis_paroi& p = m_les_parois[i];
    const double rho = distance_cct_parois[i];
    iw += loc_sectoriel_paroi(loc_epaisseurs_paroi(p), p.m_lg_paroi,
                              point_debut(p).m_aire_sectorielle_principale, rho, p.m_flux_torsion * kt)
              .iw;
    const double e = p.m_type_paroi == 2 ? (p.m_epaisseur_debut_paroi + p.m_epaisseur_fin_paroi) / 2
                                         : p.m_epaisseur_debut_paroi;
    ipt += e * rho * rho * p.m_lg_paroi;
  }
  m_inertie_sectorielle = iw;
  m_inertie_polaire_tangente = ipt;
}
