#include "kernel/zn8_efforts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"
#include "kernel/zn8_trace.h"

namespace {

std::vector<zone_loc_type>& loc_table() { return zn8_noyau().glob_loc_zones; }

// Moments along one piece of a boundary on which the strain runs linearly from e to e + d
// (parameter t from 0 to 1): S_m = integral of stress(e + d t) t^m (m = 0..2) and
// T_m = integral of modulus(e + d t) t^m (m = 0..3), in closed form.
struct loc_moments {
  std::array<double, 3> s{};
  std::array<double, 4> t{};
};

// What the polynomial of a law's interval gives a piece: no moment (a zero polynomial, as
// concrete in tension: its moments, all +0, need not be computed), the stress's alone (a
// constant, as a yield plateau: the modulus moments are all +0), or both.
enum class loc_polynome { nul, constant, general };

// The kind of the polynomial `a` (increasing powers, degree 3 at most).
loc_polynome loc_nature_polynome(std::span<const double> a) {
  const std::size_t n = std::min<std::size_t>(a.size(), 4);
  for (std::size_t i = 1; i < n; ++i)
    if (a[i] != 0.0) return loc_polynome::general;
  return n > 0 && a[0] != 0.0 ? loc_polynome::constant : loc_polynome::nul;
}

// The moments of the polynomial `a` (increasing powers, degree 3 at most) along a piece.
// Terms of a zero coefficient are skipped; the modulus moments only when `matrice`.
[[gnu::always_inline]] inline loc_moments loc_moments_morceau(std::span<const double> a, double e,
                                                              double d, bool matrice) {
  std::array<double, 4> c{};
  std::copy_n(a.begin(), std::min<std::size_t>(a.size(), 4), c.begin());
  const bool k0 = c[0] != 0.0, k1 = c[1] != 0.0, k2 = c[2] != 0.0, k3 = c[3] != 0.0;
  // I(k, m) = integral over [0, 1] of (e + d t)^k t^m.
  static constexpr std::array<double, 4> i0{1.0, 1.0 / 2.0, 1.0 / 3.0, 1.0 / 4.0};
  std::array<double, 4> i1{}, i2{}, i3{};
  const double e2 = e * e, ed = e * d, d2 = d * d;
  if (k1 || (matrice && k2)) i1 = {e + d / 2.0, e / 2.0 + d / 3.0, e / 3.0 + d / 4.0, e / 4.0 + d / 5.0};
  if (k2 || (matrice && k3))
    i2 = {e2 + ed + d2 / 3.0, e2 / 2.0 + 2.0 * ed / 3.0 + d2 / 4.0, e2 / 3.0 + ed / 2.0 + d2 / 5.0,
          e2 / 4.0 + 2.0 * ed / 5.0 + d2 / 6.0};
  if (k3) {
    const double e3 = e2 * e, e2d = e2 * d, ed2 = e * d2, d3 = d2 * d;
    i3 = {e3 + 3.0 * e2d / 2.0 + ed2 + d3 / 4.0, e3 / 2.0 + e2d + 3.0 * ed2 / 4.0 + d3 / 5.0,
          e3 / 3.0 + 3.0 * e2d / 4.0 + 3.0 * ed2 / 5.0 + d3 / 6.0, 0.0};
  }
  // Each moment adds its terms in the order of the powers; the terms of one power are added
  // to every moment at once, so that each coefficient is tested once.
  loc_moments m;
  if (k0)
    for (int k = 0; k < 3; ++k) m.s[k] += c[0] * i0[k];
  if (k1)
    for (int k = 0; k < 3; ++k) m.s[k] += c[1] * i1[k];
  if (k2)
    for (int k = 0; k < 3; ++k) m.s[k] += c[2] * i2[k];
  if (k3)
    for (int k = 0; k < 3; ++k) m.s[k] += c[3] * i3[k];
  if (!matrice) return m;
  if (k1)
    for (int k = 0; k < 4; ++k) m.t[k] += c[1] * i0[k];
  if (k2)
    for (int k = 0; k < 4; ++k) m.t[k] += 2.0 * c[2] * i1[k];
  if (k3)
    for (int k = 0; k < 4; ++k) m.t[k] += 3.0 * c[3] * i2[k];
  return m;
}

// One step along the segment from (y1, z1), whose strain lies in interval `int_1`, towards
// the vertex (y2, z2) of rank `rang_point`. When the strain leaves the interval on the way,
// the end becomes the cut point, `int_2` the next interval and `rang_point` is kept, so
// that the vertex is aimed at again from there; otherwise the end is the vertex and
// `rang_point` moves on. The piece from (y1, z1) to the end, of increments (d_y, d_z) and
// strains eps_1 to eps_1 + d_eps, lies entirely in interval `int_1`.
[[gnu::always_inline]] inline void loc_nouveau_point(const eff_integration& integ, double y1, double z1,
                                                     int int_1, int& rang_point, double& y2, double& z2,
                                                     int& int_2, double& eps_1, double& d_eps,
                                                     double& d_y, double& d_z) {
  const std::vector<double>& epsilons = integ.loi->epsilons;
  const int n = static_cast<int>(epsilons.size());
  eps_1 = rdm_deformation_plan(integ.deform_zone, y1, z1);
  const double eps_2 = rdm_deformation_plan(integ.deform_zone, y2, z2);
  d_eps = eps_2 - eps_1;
  int_2 = int_1;
  double coupure = 0.0;
  if (d_eps > 0.0 && int_1 < n - 1 && eps_2 > epsilons[int_1 + 1]) {
    coupure = epsilons[int_1 + 1];
    int_2 = int_1 + 1;
  } else if (d_eps < 0.0 && int_1 >= 1 && epsilons[int_1] > eps_2) {
    coupure = epsilons[int_1];
    int_2 = int_1 - 1;
  }
  if (int_2 != int_1) {
    const double alpha = (coupure - eps_1) / d_eps;
    y2 = y1 + alpha * (y2 - y1);
    z2 = z1 + alpha * (z2 - z1);
    d_eps *= alpha;
  } else {
    ++rang_point;
  }
  d_y = y2 - y1;
  d_z = z2 - z1;
}

// Walks the polyline `points` (closed from the last point back to the first when `ferme`)
// piece by piece, each piece in one interval of the law of `integ`, and calls
// traiter(y1, z1, d_y, d_z, moments, nature) for each, `nature` that of the interval's
// polynomial.
template <class F>
void loc_parcourir(const eff_integration& integ, std::span<const std::array<double, 2>> points,
                   bool ferme, bool matrice, F&& traiter) {
  const int n = static_cast<int>(points.size());
  if (n == 0 || integ.loi->epsilons.empty()) return;
  auto [y1, z1] = ferme ? points[n - 1] : points[0];
  int intervalle = loc_intervalle(integ.loi->epsilons, rdm_deformation_plan(integ.deform_zone, y1, z1));
  for (int rang = ferme ? 0 : 1; rang < n;) {
    double y2 = points[rang][0], z2 = points[rang][1];
    int suivant = 0;
    double eps_1 = 0.0, d_eps = 0.0, d_y = 0.0, d_z = 0.0;
    loc_nouveau_point(integ, y1, z1, intervalle, rang, y2, z2, suivant, eps_1, d_eps, d_y, d_z);
    const std::span<const double> a = integ.loi->coeffs.colonne(intervalle);
    const loc_polynome nature = loc_nature_polynome(a);
    traiter(y1, z1, d_y, d_z,
            nature == loc_polynome::nul ? loc_moments{} : loc_moments_morceau(a, eps_1, d_eps, matrice),
            nature);
    y1 = y2;
    z1 = z2;
    intervalle = suivant;
  }
}

// Whether the turned coordinates of a piece keep every product of the contour's sums finite
// (those of three factors at most, two of them coordinates): each below 1e100, NaN refused.
bool loc_coordonnees_moderees(double p1, double q1, double dp, double dq) {
  constexpr double borne = 1e100;
  return std::abs(p1) < borne && std::abs(q1) < borne && std::abs(dp) < borne && std::abs(dq) < borne;
}

// Outline or grid: Green's theorem over the polygon `points`, in the frame (p, q) turned so
// that the strain varies along q only, then back to the loading frame. The matrix is traced
// for the zone `trace` when given.
void loc_efforts_contour(const eff_integration& integ, std::span<const std::array<double, 2>> points,
                         const zone_loc_type* trace, std::array<double, 3>& eff, zn8_mat_packee* mat) {
  const auto& [e0, ky, kz] = integ.deform_zone;
  double c = 1.0, s = 0.0;
  // The threshold in force, positive: the default but during a solve of tiny efforts.
  if (std::abs(kz) >= zn8_noyau().seuil_rotation) {
    // The squares of the curvatures of vanishing efforts (below about 1e-140 / m) would lose
    // their digits.
    const double r2 = ky * ky + kz * kz;
    const double r = r2 > 1e-280 ? std::sqrt(r2) : std::hypot(ky, kz);
    c = ky / r;
    s = kz / r;
  }
  double n = 0.0, qq = 0.0, qp = 0.0;
  double ka = 0.0, kb = 0.0, kc = 0.0, kd = 0.0, kf = 0.0, kg = 0.0;
  loc_parcourir(
      integ, points, true, mat != nullptr,
      [&](double y1, double z1, double d_y, double d_z, const loc_moments& m, loc_polynome nature) {
        const double p1 = c * y1 + s * z1, q1 = c * z1 - s * y1;
        const double dp = c * d_y + s * d_z, dq = c * d_z - s * d_y;
        // A piece without stress adds +0 or -0 to every sum below, which leaves it as
        // it is (a sum that starts at +0 and only adds never becomes -0): skipped,
        // unless a product of its coordinates could overflow and give a NaN.
        if (nature == loc_polynome::nul && loc_coordonnees_moderees(p1, q1, dp, dq)) return;
        const auto& [s0, s1, s2] = m.s;
        const double a0 = p1 * s0 + dp * s1, a1 = p1 * s1 + dp * s2;
        n += dq * a0;
        qq += dq * (q1 * a0 + dq * a1);
        qp += dq * (p1 * a0 + dp * a1) / 2.0;
        if (!mat) return;
        // Nor does a piece without modulus add anything to the stiffness's sums.
        if (nature == loc_polynome::constant && loc_coordonnees_moderees(p1, q1, dp, dq)) return;
        const auto& [t0, t1, t2, t3] = m.t;
        const double b0 = p1 * t0 + dp * t1, b1 = p1 * t1 + dp * t2;
        const double pp0 = p1 * p1 * t0 + 2.0 * p1 * dp * t1 + dp * dp * t2;
        const double pp1 = p1 * p1 * t1 + 2.0 * p1 * dp * t2 + dp * dp * t3;
        ka += dq * b0;
        kb += dq * (q1 * b0 + dq * b1);
        kc += dq * (p1 * (q1 * q1 * t0 + 2.0 * q1 * dq * t1 + dq * dq * t2) +
                    dp * (q1 * q1 * t1 + 2.0 * q1 * dq * t2 + dq * dq * t3));
        kd += dq * (p1 * b0 + dp * b1) / 2.0;
        kf += dq * (q1 * pp0 + dq * pp1) / 2.0;
        kg += dq * (p1 * pp0 + dp * pp1) / 3.0;
      });
  eff = {n, c * qq + s * qp, s * qq - c * qp};
  if (!mat) return;
  *mat = {ka,
          c * kb + s * kd,
          c * c * kc + 2.0 * c * s * kf + s * s * kg,
          s * kb - c * kd,
          c * s * (kc - kg) - (c * c - s * s) * kf,
          s * s * kc - 2.0 * c * s * kf + c * c * kg};
  if (trace && zn8_trace_equilibre_ouverte())
    zn8_trace_ecrire(
        zn8_trace_ligne("          Matrice contour  : ").reels((*mat)[0], (*mat)[2], (*mat)[5]));
}

// Profile: along the open polyline, each piece weighted by the thickness times its length.
void loc_efforts_profil(const eff_integration& integ, std::span<const std::array<double, 2>> points,
                        const zone_loc_type* trace, double epaisseur, std::array<double, 3>& eff,
                        zn8_mat_packee* mat) {
  loc_parcourir(integ, points, false, mat != nullptr,
                [&](double y1, double z1, double d_y, double d_z, const loc_moments& m, loc_polynome) {
                  const double w = epaisseur * std::sqrt(d_y * d_y + d_z * d_z);
                  const auto& [s0, s1, s2] = m.s;
                  eff[0] += w * s0;
                  eff[1] += w * (z1 * s0 + d_z * s1);
                  eff[2] -= w * (y1 * s0 + d_y * s1);
                  if (!mat) return;
                  const auto& [t0, t1, t2, t3] = m.t;
                  const double zt0 = z1 * t0 + d_z * t1, zt1 = z1 * t1 + d_z * t2;
                  auto& k = *mat;
                  k[0] += w * t0;
                  k[1] += w * zt0;
                  k[3] -= w * (y1 * t0 + d_y * t1);
                  k[2] += w * (z1 * zt0 + d_z * zt1);
                  k[4] -= w * (y1 * zt0 + d_y * zt1);
                  k[5] += w * (y1 * (y1 * t0 + d_y * t1) + d_y * (y1 * t1 + d_y * t2));
                });
  if (mat && trace && zn8_trace_equilibre_ouverte())
    zn8_trace_ecrire(
        zn8_trace_ligne("          Matrice profil   :").reels((*mat)[0], (*mat)[2], (*mat)[5])
        << trace->num_zone << trace->type_zone);
}

// Scatter: the stress and the modulus of the law at each point, times the weight.
void loc_efforts_semis(const eff_integration& integ, std::span<const std::array<double, 2>> points,
                       const zone_loc_type* trace, double poids, std::array<double, 3>& eff,
                       zn8_mat_packee* mat) {
  if (integ.loi->epsilons.empty()) return;
  for (const auto& [y, z] : points) {
    const double e = rdm_deformation_plan(integ.deform_zone, y, z);
    const auto a = integ.loi->coeffs.colonne(loc_intervalle(integ.loi->epsilons, e));
    double sigma = 0.0, module = 0.0;
    for (std::size_t k = a.size(); k-- > 0;) {
      sigma = sigma * e + a[k];
      if (k > 0) module = module * e + static_cast<double>(k) * a[k];
    }
    const double f = sigma * poids, ek = module * poids;
    eff[0] += f;
    eff[1] += f * z;
    eff[2] -= f * y;
    if (!mat) continue;
    auto& k = *mat;
    k[0] += ek;
    k[1] += ek * z;
    k[2] += ek * z * z;
    k[3] -= ek * y;
    k[4] -= ek * y * z;
    k[5] += ek * y * y;
  }
  if (mat && trace && zn8_trace_equilibre_ouverte()) {
    const double c = trace->c_remplissage;
    zn8_trace_ecrire(zn8_trace_ligne("          Matrice semis    :")
                         .reels((*mat)[0] * c, (*mat)[2] * c, (*mat)[5] * c)
                     << trace->num_zone << trace->type_zone);
  }
}

// The matter parameter of a profile or scatter when `matiere`, else its encumbrance.
double loc_parametre(const zone_loc_type& zone_loc, bool matiere) {
  return matiere ? zone_loc.p_matiere : zone_loc.p_encombrement;
}

void loc_soustraire(std::array<double, 3>& eff, zn8_mat_packee* mat, const std::array<double, 3>& eff_f,
                    const zn8_mat_packee& mat_f, double facteur) {
  for (int i = 0; i < 3; ++i) eff[i] -= facteur * eff_f[i];
  if (mat)
    for (int i = 0; i < 6; ++i) (*mat)[i] -= facteur * mat_f[i];
}

// Strains of the zone's points under its plane against its law's bounds, each shifted by
// epsilon_a and the bounds by epsilon_z; a bound of 2^25 is none.
bool loc_hors_bornes(const eff_integration& integ, const zone_loc_type& zone_loc) {
  if (zone_loc.yz_points.empty()) return false;
  double eps_min = std::numeric_limits<double>::max(), eps_max = std::numeric_limits<double>::lowest();
  for (const auto& [y, z] : zone_loc.yz_points) {
    const double e = rdm_deformation_plan(integ.deform_zone, y, z);
    eps_min = std::min(eps_min, e);
    eps_max = std::max(eps_max, e);
  }
  const gbd_loi& loi = *integ.loi;
  return (loi.epsilon_min != zn8_par_sans_limite &&
          loi.epsilon_min - zone_loc.epsilon_z > eps_min + zone_loc.epsilon_a) ||
         (loi.epsilon_max != zn8_par_sans_limite &&
          eps_max + zone_loc.epsilon_a > loi.epsilon_max - zone_loc.epsilon_z);
}

}  // namespace

std::array<double, 2> eff_origine_table() { return zn8_noyau().glob_loc_origine; }

zn8_echelle_efforts eff_efforts_dans_echelle(const gbd_section& section,
                                             const std::array<double, 3>& efforts) {
  double y_max = 0.0, z_max = 0.0;
  for (const auto& [numero, point] : section.lst_points) {
    const auto [y, z] = gbd_sect_vers_repere(section.repere, point.yz_point[0], point.yz_point[1]);
    y_max = std::max(y_max, std::abs(y));
    z_max = std::max(z_max, std::abs(z));
  }
  const double n = std::abs(efforts[0]), my = std::abs(efforts[1]), mz = std::abs(efforts[2]);
  // The moments that N adds or takes about the box's corners.
  const double bras_my = z_max * n, bras_mz = y_max * n;
  const double my_haut = my + bras_my, mz_haut = mz + bras_mz;
  if (!std::isfinite(n * n + my_haut * my_haut + mz_haut * mz_haut))
    return zn8_echelle_efforts::au_dessus;
  const double my_bas = std::max(my - bras_my, 0.0), mz_bas = std::max(mz - bras_mz, 0.0);
  constexpr double plancher = zn8_par_norme_efforts_min;
  if (n * n + my_bas * my_bas + mz_bas * mz_bas < plancher * plancher &&
      (n != 0.0 || my != 0.0 || mz != 0.0))
    return zn8_echelle_efforts::au_dessous;
  return zn8_echelle_efforts::dedans;
}

// Between the frames, the strain plane keeps its curvatures and its strain at the origin
// moves to the other origin; the normal force stays and the moments take its lever arm.
// Nothing is computed when the frames are one, so that their values stay exactly as given.

std::array<double, 3> eff_vers_calcul(const std::array<double, 3>& d) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return d;
  return {d[0] + d[1] * z0 - d[2] * y0, d[1], d[2]};
}

std::array<double, 3> eff_vers_chargement(const std::array<double, 3>& d) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return d;
  return {d[0] - d[1] * z0 + d[2] * y0, d[1], d[2]};
}

std::array<double, 2> eff_point_vers_chargement(const std::array<double, 2>& p) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return p;
  return {p[0] + y0, p[1] + z0};
}

std::array<double, 3> eff_efforts_vers_calcul(const std::array<double, 3>& f) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return f;
  return {f[0], f[1] - z0 * f[0], f[2] + y0 * f[0]};
}

std::array<double, 3> eff_efforts_vers_chargement(const std::array<double, 3>& f) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return f;
  return {f[0], f[1] + z0 * f[0], f[2] - y0 * f[0]};
}

int eff_nbre_zones() { return static_cast<int>(loc_table().size()); }

zone_loc_type& eff_zone_loc(int rang_zone) { return loc_table()[rang_zone - 1]; }

// ---- Integration of one zone ----

eff_integration loc_prepare_global_mere(const zone_loc_type& zone_loc,
                                        const std::array<double, 3>& deform_section) {
  eff_integration integ{&zone_loc.loi, zone_loc.deform_zone};
  if (zone_loc.type_deform == zn8_par_def_initiale)
    for (int i = 0; i < 3; ++i) integ.deform_zone[i] += deform_section[i];
  return integ;
}

void loc_efforts(const eff_integration& integ, const zone_loc_type& zone_loc,
                 std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, bool matiere) {
  eff_zone = {0.0, 0.0, 0.0};
  if (mat_zone) mat_zone->fill(0.0);
  switch (zone_loc.type_zone) {
    case zn8_par_contour:
    case zn8_par_trame:
      loc_efforts_contour(integ, zone_loc.yz_points, &zone_loc, eff_zone, mat_zone);
      break;
    case zn8_par_profil:
      if (const double w = loc_parametre(zone_loc, matiere); w != 0.0)
        loc_efforts_profil(integ, zone_loc.yz_points, &zone_loc, w, eff_zone, mat_zone);
      break;
    case zn8_par_semis:
      if (const double w = loc_parametre(zone_loc, matiere); w != 0.0)
        loc_efforts_semis(integ, zone_loc.yz_points, &zone_loc, w, eff_zone, mat_zone);
      break;
    default: break;
  }
}

void loc_integration_homogene(const eff_integration& integ, int type_zone,
                              std::span<const std::array<double, 2>> points, double poids,
                              std::array<double, 3>& eff, zn8_mat_packee* mat) {
  switch (type_zone) {
    case zn8_par_contour:
    case zn8_par_trame: {
      std::array<double, 3> eff_c{};
      zn8_mat_packee mat_c{};
      loc_efforts_contour(integ, points, nullptr, eff_c, mat ? &mat_c : nullptr);
      for (int i = 0; i < 3; ++i) eff[i] += eff_c[i];
      if (mat)
        for (int i = 0; i < 6; ++i) (*mat)[i] += mat_c[i];
      break;
    }
    case zn8_par_profil: loc_efforts_profil(integ, points, nullptr, poids, eff, mat); break;
    case zn8_par_semis: loc_efforts_semis(integ, points, nullptr, poids, eff, mat); break;
    default: break;
  }
}

void loc_oter_fille(const eff_integration& integ, const zone_loc_type& fille_loc,
                    std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone) {
  std::array<double, 3> eff_f{};
  zn8_mat_packee mat_f{};
  zn8_mat_packee* pt_mat_f = mat_zone ? &mat_f : nullptr;
  const double c_f = fille_loc.c_remplissage;
  switch (fille_loc.type_zone) {
    case zn8_par_contour:
      loc_efforts(integ, fille_loc, eff_f, pt_mat_f, false);
      loc_soustraire(eff_zone, mat_zone, eff_f, mat_f, 1.0);
      break;
    case zn8_par_trame: {
      // The grid's own daughters leave the mother's matter entirely; the rest of the grid
      // leaves it in the proportion of the grid's fill coefficient.
      std::array<double, 3> eff_p{}, eff_pi{};
      zn8_mat_packee mat_p{}, mat_pi{};
      for (int rang : fille_loc.tab_rangs_filles) {
        loc_efforts(integ, eff_zone_loc(rang), eff_pi, mat_zone ? &mat_pi : nullptr, false);
        for (int i = 0; i < 3; ++i) eff_p[i] += eff_pi[i];
        for (int i = 0; i < 6; ++i) mat_p[i] += mat_pi[i];
      }
      loc_efforts(integ, fille_loc, eff_f, pt_mat_f, false);
      for (int i = 0; i < 3; ++i) eff_f[i] = eff_p[i] + c_f * (eff_f[i] - eff_p[i]);
      for (int i = 0; i < 6; ++i) mat_f[i] = mat_p[i] + c_f * (mat_f[i] - mat_p[i]);
      loc_soustraire(eff_zone, mat_zone, eff_f, mat_f, 1.0);
      break;
    }
    case zn8_par_profil:
    case zn8_par_semis:
      loc_efforts(integ, fille_loc, eff_f, pt_mat_f, false);
      loc_soustraire(eff_zone, mat_zone, eff_f, mat_f, c_f);
      break;
    default: break;
  }
}

void loc_efforts_zone(const zone_loc_type& zone_loc, const std::array<double, 3>& deform_section,
                      std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, zn8_statut* ier_2) {
  const eff_integration integ = loc_prepare_global_mere(zone_loc, deform_section);
  loc_efforts(integ, zone_loc, eff_zone, mat_zone, true);
  if (ier_2 && (*ier_2)[0] == 0 && loc_hors_bornes(integ, zone_loc))
    *ier_2 = {err_epsilon_lim, zone_loc.num_zone};
  for (int rang : zone_loc.tab_rangs_filles)
    loc_oter_fille(integ, eff_zone_loc(rang), eff_zone, mat_zone);
  const double c = zone_loc.c_remplissage;
  if (c == 1.0) return;
  for (double& e : eff_zone) e *= c;
  if (mat_zone)
    for (double& k : *mat_zone) k *= c;
}

double loc_surface_zone(const zone_loc_type& zone_loc, bool matiere) {
  const auto& pts = zone_loc.yz_points;
  const std::size_t n = pts.size();
  switch (zone_loc.type_zone) {
    case zn8_par_contour:
    case zn8_par_trame: {
      double s = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        const auto& [y, z] = pts[i];
        const auto& [y_suiv, z_suiv] = pts[(i + 1) % n];
        s += (y_suiv + y) * (z_suiv - z);
      }
      return s / 2.0;
    }
    case zn8_par_profil: {
      const double w = loc_parametre(zone_loc, matiere);
      if (n < 2 || w == 0.0) return 0.0;
      double longueur = 0.0;
      for (std::size_t i = 1; i < n; ++i)
        longueur += std::hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]);
      return w * longueur;
    }
    case zn8_par_semis: return static_cast<double>(n) * loc_parametre(zone_loc, matiere);
    default: return 0.0;
  }
}

// ---- Section efforts and zone services ----

namespace {

// A packed stiffness of the table's frame in the loading frame: with the origin of the
// table's frame at (y0, z0), K = T' K_table T, T taking (e0, ky, kz) to (e0 + ky z0 - kz y0,
// ky, kz).
zn8_mat_packee loc_rigidite_vers_chargement(const zn8_mat_packee& k) {
  const auto [y0, z0] = eff_origine_table();
  if (y0 == 0.0 && z0 == 0.0) return k;
  const auto& [k11, k12, k22, k13, k23, k33] = k;
  const double a = z0, b = -y0;
  return {k11,
          k12 + a * k11,
          k22 + a * (2.0 * k12 + a * k11),
          k13 + b * k11,
          k23 + a * k13 + b * k12 + a * b * k11,
          k33 + b * (2.0 * k13 + b * k11)};
}

}  // namespace

void eff_efforts_section(const eff_cle_table& cle, const std::array<double, 3>& deform_section,
                         std::array<double, 3>& efforts_section, zn8_mat_packee* mat_section,
                         zn8_statut* ier_2) {
  eff_efforts_calcul(cle, eff_vers_calcul(deform_section), efforts_section, mat_section, ier_2);
  efforts_section = eff_efforts_vers_chargement(efforts_section);
  if (mat_section) *mat_section = loc_rigidite_vers_chargement(*mat_section);
}

void eff_efforts_calcul(const eff_cle_table& cle, const std::array<double, 3>& deform_section,
                        std::array<double, 3>& efforts_section, zn8_mat_packee* mat_section,
                        zn8_statut* ier_2) {
  eff_verifier_table("EFF_Efforts_Section", cle);
  efforts_section = {0.0, 0.0, 0.0};
  if (mat_section) mat_section->fill(0.0);
  if (ier_2) *ier_2 = {0, 0};
  std::array<double, 3> eff{};
  zn8_mat_packee mat{};
  for (const zone_loc_type& zone : loc_table()) {
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    loc_efforts_zone(zone, deform_section, eff, mat_section ? &mat : nullptr, ier_2);
    for (int i = 0; i < 3; ++i) efforts_section[i] += eff[i];
    if (mat_section)
      for (int i = 0; i < 6; ++i) (*mat_section)[i] += mat[i];
  }
}

std::array<double, 3> eff_mat_acier(const eff_cle_table& cle, int rang_zone,
                                    const std::array<double, 3>& deform_section) {
  eff_verifier_table("EFF_Mat_Acier", cle);
  zone_loc_type& zone = eff_zone_loc(rang_zone);
  std::array<double, 3> eff{0.0, 0.0, 0.0};
  if (!zone.active_non_vide) return eff;
  const std::array<double, 3> d = eff_vers_calcul(deform_section);
  const double c_sauve = zone.c_remplissage;
  zone.c_remplissage = 1.0;
  loc_efforts_zone(zone, d, eff, nullptr, nullptr);
  if (zone.p_encombrement != 0.0 && zone.rang_zone_mere > 0) {
    const zone_loc_type& mere = eff_zone_loc(zone.rang_zone_mere);
    if (mere.active_non_vide) loc_oter_fille(loc_prepare_global_mere(mere, d), zone, eff, nullptr);
  }
  zone.c_remplissage = c_sauve;
  return eff_efforts_vers_chargement(eff);
}

zn8_mat_packee eff_mat_zone(const eff_cle_table& cle, int rang_zone) {
  eff_verifier_table("EFF_Mat_Zone", cle);
  const zone_loc_type& zone = eff_zone_loc(rang_zone);
  zn8_mat_packee mat{};
  if (!zone.active_non_vide) return mat;
  std::array<double, 3> eff{};
  loc_efforts_zone(zone, {0.0, 0.0, 0.0}, eff, &mat, nullptr);
  return loc_rigidite_vers_chargement(mat);
}

double eff_surface_rang_zone(const eff_cle_table& cle, int rang_zone) {
  eff_verifier_table("EFF_Surface_Rang_Zone", cle);
  const zone_loc_type& zone = eff_zone_loc(rang_zone);
  if (!zone.active_non_vide) return 0.0;
  return loc_surface_nette(zone, eff_zone_loc);
}

double eff_surface_zone(const eff_cle_table& cle, int num_zone) {
  const std::vector<zone_loc_type>& table = loc_table();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].num_zone == num_zone) return eff_surface_rang_zone(cle, static_cast<int>(i) + 1);
  return 0.0;
}
