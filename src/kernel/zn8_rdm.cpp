/*
 * Evaluates the piecewise polynomial laws, inverts them, and derives strains and stresses at a
 * point of a zone. For a stress, `loc_intervalle` picks the column of coefficients and
 * `loc_horner` evaluates it at the absolute strain; the inverse law instead searches the intervals
 * in turn for roots. `rdm_deformation_point_zone` gives the strain, already shifted by
 * `modif_loi[1]`, at which `rdm_contrainte_point_zone` reads the law, whereas `rdm_modifier_loi`
 * builds that shift into the law itself.
 */
#include "kernel/zn8_rdm.h"

#include <cmath>

#include "numerics/rac_racines.h"

namespace {

// Stands for the outer ends of the first and last intervals in the inverse law: 2^78.
constexpr double infini = 302231454903657293676544.0;

// Value at `x` of the polynomial `a` (increasing powers), from its highest non-zero
// coefficient down (a coefficient that is not a number counts as non-zero).
double loc_horner(std::span<const double> a, double x) {
  // Skipping the zero high powers keeps a constant law finite at an infinite strain, where 0 times
  // infinity would give a NaN.
  int p = static_cast<int>(a.size()) - 1;
  while (p > 0 && a[p] == 0.0) --p;
  if (p < 0) return 0.0;
  double s = a[p];
  // For {1, 2, 3} at 2, `s` goes from 3 to 3 * 2 + 2 = 8, then 8 * 2 + 1 = 17.
  for (int i = p - 1; i >= 0; --i) s = s * x + a[i];
  return s;
}

// The answer of one interval of the inverse law; false when it has none.
bool loc_reponse_intervalle(std::span<const double> poly, double borne_inf, double borne_sup,
                            int nbre_interv, double& reponse, bool& arret) {
  std::array<double, 3> racs{};
  int n_racs = 0;
  rac_chercher(poly, n_racs, racs, std::nullopt, borne_inf, borne_sup);
  if (n_racs == rac_infinite) {
    // The law equals the stress over the whole interval: its end nearest to zero.
    if (nbre_interv == 1) {
      // A single interval has only the artificial ends of 2^78, so zero strain is the answer and
      // the search stops.
      reponse = 0.0;
      arret = true;
    } else {
      // A null interval ending at 0 answers 0; a plateau starting at 0.002 answers 0.002.
      reponse = std::abs(borne_sup) < std::abs(borne_inf) ? borne_sup : borne_inf;
    }
    return true;
  }
  if (n_racs <= 0) return false;
  reponse = racs[0];
  for (int i = 1; i < n_racs && i < 3; ++i)
    if (std::abs(racs[i]) < std::abs(reponse)) reponse = racs[i];
  return true;
}

}  // namespace

// Index of the interval holding `epsilon`, whose start belongs to it and whose end belongs to the
// next; the starts must increase. The first start is not tested, so lower strains fall in interval
// 0. With starts {-1, 0, 0.002}, -5 gives 0, 0 gives 1 and 0.002 gives 2.
int loc_intervalle(std::span<const double> epsilons, double epsilon) {
  const int n = static_cast<int>(epsilons.size());
  for (int k = 1; k < n; ++k)
    if (epsilons[k] > epsilon) return k - 1;
  return n > 0 ? n - 1 : 0;
}

double rdm_contrainte_materiau(const gbd_loi& loi, double epsilon) {
  if (loi.epsilons.empty()) return 0.0;
  return loc_horner(loi.coeffs.colonne(loc_intervalle(loi.epsilons, epsilon)), epsilon);
}

// The coefficient alone, not the slope at `epsilon`: 2 x + 3 x^2 gives 2 at x = 1, where the slope
// is 8.
double rdm_young_materiau(const gbd_loi& loi, double epsilon) {
  if (gbd_loi_degre(loi) < 1) return 0.0;
  return loi.coeffs(1, loc_intervalle(loi.epsilons, epsilon));
}

// Subtracts `sigma` from each interval's constant term and keeps the root nearest to zero. For a
// law null below 0, then 100 x up to 0.02, then 2, a stress of 1 has a root only in the middle
// interval, at 0.01.
void rdm_deformation_materiau(const gbd_loi& loi, double sigma, double& epsilon, zn8_statut& ier_2) {
  const int n = gbd_loi_nbre_interv(loi);
  bool trouve = false, arret = false;
  double meilleure = 0.0;
  for (int k = 0; k < n && !arret; ++k) {
    // The outer intervals are opened on both sides, in keeping with `loc_intervalle`, which
    // ignores the first start.
    const double borne_inf = k == 0 ? -infini : loi.epsilons[k];
    const double borne_sup = k == n - 1 ? infini : loi.epsilons[k + 1];
    std::array<double, 4> poly{};
    const auto colonne = loi.coeffs.colonne(k);
    std::copy(colonne.begin(), colonne.end(), poly.begin());
    poly[0] -= sigma;
    double reponse = 0.0;
    if (!loc_reponse_intervalle(std::span<const double>(poly.data(), colonne.size()), borne_inf,
                                borne_sup, n, reponse, arret))
      continue;
    // The comparison is strict, so of two strains equally far from zero the one from the lower
    // interval stays.
    if (!trouve || std::abs(reponse) < std::abs(meilleure) || arret) meilleure = reponse;
    trouve = true;
  }
  if (!trouve) {
    epsilon = 0.0;
    err_echouer("RDM_Deformation_Materiau", err_non_epsilon, 0, ier_2);
    return;
  }
  epsilon = meilleure;
  ier_2 = {0, 0};
}

// Replaces the law by rho * law(x + epsilon_a) + constante, expanded in powers of x. For 10 x with
// rho 0.5, epsilon_a 0.2, epsilon_p 0.4 and epsilon_b 0, the constant is 4 - 2 - 0 = 2 and the
// result 5 x + 3.
void rdm_modifier_loi(const gbd_zone& zone, gbd_loi& loi) {
  const auto [rho, epsilon_a, epsilon_b, epsilon_p] = zone.etat_zone.modif_loi;
  // Both stresses must be read before the loops below alter the starts and coefficients.
  const double sigma_p = rdm_contrainte_materiau(loi, epsilon_p);
  const double sigma_b = rdm_contrainte_materiau(loi, epsilon_b);
  const double constante = sigma_p - rho * sigma_p - sigma_b;
  const double e = epsilon_a;
  const int degre = gbd_loi_degre(loi);
  for (double& debut : loi.epsilons) debut -= epsilon_a;
  for (int k = 0; k < gbd_loi_nbre_interv(loi); ++k) {
    std::array<double, 4> a{};
    // Powers above the degree stay 0, so one cubic expansion serves degrees up to 3, the most that
    // `a` can hold.
    for (int i = 0; i <= degre; ++i) a[i] = rho * loi.coeffs(i, k);
    const std::array<double, 4> q{((a[3] * e + a[2]) * e + a[1]) * e + a[0] + constante,
                                  a[1] + (2.0 * a[2] + 3.0 * a[3] * e) * e, a[2] + 3.0 * a[3] * e, a[3]};
    for (int i = 0; i <= degre; ++i) loi.coeffs(i, k) = q[i];
  }
}

void rdm_deformation_point_zone(const gbd_section& section, const gbd_zone& zone,
                                const std::array<double, 2>& yz_point,
                                const std::array<double, 3>& deform_section, double& epsilon_0,
                                double& epsilon, double& delta_epsilon) {
  const gbd_zone_etat& etat = zone.etat_zone;
  const auto [y, z] = yz_point;
  epsilon_0 = etat.modif_loi[0] != 0.0 ? rdm_deformation_plan(deform_section, y, z) : 0.0;
  double epsilon_zone = rdm_deformation_plan(gbd_sect_deform_zone(section, zone), y, z);
  // An initial deformation adds to the section's strain; otherwise the zone's strain stands alone.
  // With 0.001 for the section, 0.0002 for the zone and a shift of 0.0005, `epsilon` is 0.0017 or
  // 0.0007.
  if (etat.type_deform == zn8_par_def_initiale) epsilon_zone += epsilon_0;
  epsilon = epsilon_zone + etat.modif_loi[1];
  delta_epsilon = epsilon_zone + etat.epsilon_m_z[1];
}

// `epsilon` must already include the shift `modif_loi[1]`. The bounds are checked on `e2`, not on
// `epsilon`, and a strain equal to a bound is accepted. Both stresses are given even out of
// bounds, and `controle_bornes` decides only whether the failure is recorded: `ier_2` is set
// either way.
void rdm_contrainte_point_zone(const gbd_zone& zone, const gbd_loi& loi, double epsilon, double& sigma,
                               double& delta_sigma, zn8_statut& ier_2, bool controle_bornes) {
  const double epsilon_a = zone.etat_zone.modif_loi[1];
  const double e2 = epsilon + zone.etat_zone.epsilon_m_z[1];
  sigma = rdm_contrainte_materiau(loi, epsilon);
  delta_sigma = rdm_contrainte_materiau(loi, e2) - rdm_contrainte_materiau(loi, epsilon_a);
  ier_2 = {0, 0};
  if (loi.epsilon_min != zn8_par_sans_limite && loi.epsilon_min > e2)
    ier_2 = {err_epsilon_min, zone.num_zone};
  else if (loi.epsilon_max != zn8_par_sans_limite && e2 > loi.epsilon_max)
    ier_2 = {err_epsilon_max, zone.num_zone};
  if (ier_2[0] != 0 && controle_bornes) err_traiter("RDM_Contrainte_Point_Zone", ier_2);
}

void rdm_etat_point_zone_fluage(const gbd_loi& loi, const std::array<double, 2>& yz_point,
                                double coefficient_fluage,
                                const std::array<double, 3>& deform_permanent_section,
                                const std::array<double, 3>& deform_final_section, double& epsilon_perm,
                                double& epsilon_fluage, double& epsilon_final, double& sigma_perm,
                                double& sigma_final) {
  const double tolerance = double(1e-6f);
  const auto [y, z] = yz_point;
  epsilon_perm = rdm_deformation_plan(deform_permanent_section, y, z);
  epsilon_final = rdm_deformation_plan(deform_final_section, y, z);
  const double s = rdm_contrainte_materiau(loi, epsilon_perm);
  sigma_perm = s;
  epsilon_fluage = 0.0;
  // Bisects for the stress m that equals the law at the permanent strain less its own creep
  // strain, m * `coefficient_fluage`. For 1000 x, strain 0.01 and coefficient 0.001, m = 10 - m
  // gives 5. A stress within the tolerance, or negative, causes no creep.
  if (s > tolerance) {
    double lo = 0.0, hi = s;
    do {
      const double m = (lo + hi) / 2.0;
      // Written at each step with the creep strain below, so that the two outputs come from the
      // same m.
      sigma_perm = m;
      epsilon_fluage = m * coefficient_fluage;
      if (m - rdm_contrainte_materiau(loi, epsilon_perm - m * coefficient_fluage) > 0.0)
        hi = m;
      else
        lo = m;
    } while (hi - lo > tolerance);
  }
  sigma_final = rdm_contrainte_materiau(loi, epsilon_final - epsilon_fluage);
}
