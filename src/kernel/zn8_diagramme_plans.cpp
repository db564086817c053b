// The strain planes at the laws' limits, on which every effort of the boundary of a
// section's resistance domain lies (zn8_diagramme_interne.h): the diagram seeks among them
// its ends along N and the extreme values of its fixed component.
#include <algorithm>
#include <cmath>

#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"

namespace {

constexpr double infini_plans = std::numeric_limits<double>::infinity();

}  // namespace

std::vector<dgi_point_borne> dgi_points_bornes() {
  std::vector<dgi_point_borne> points;
  const double s = zn8_par().zn8_par_deform_max;
  for (int rang = 1; rang <= eff_nbre_zones(); ++rang) {
    const zone_loc_type& zone = eff_zone_loc(rang);
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    const gbd_loi& loi = zone.loi;
    // The bounds of the strain of the section plus the zone's own, e + epsilon_a.
    const double bas =
        loi.epsilon_min == zn8_par_sans_limite ? -infini_plans : loi.epsilon_min - zone.epsilon_z;
    const double haut =
        loi.epsilon_max == zn8_par_sans_limite ? infini_plans : loi.epsilon_max - zone.epsilon_z;
    const bool suit_section = zone.type_deform == zn8_par_def_initiale;
    for (const auto& [y, z] : zone.yz_points) {
      const double propre = rdm_deformation_plan(zone.deform_zone, y, z) + zone.epsilon_a;
      if (!suit_section) {
        if (propre < bas || propre > haut) return {};
        continue;
      }
      points.push_back({y, z, std::max(bas, -s) - propre, std::min(haut, s) - propre});
    }
  }
  return points;
}

bool dgi_plans_limites::valide() const {
  return !points_.empty() && bornes(0.0, 0.0, 0.0).bas <= bornes(0.0, 0.0, 0.0).haut;
}

std::array<double, 2> dgi_plans_limites::uniformes() const {
  const intervalle i = bornes(0.0, 0.0, 0.0);
  return {i.bas, i.haut};
}

dgi_plans_limites::direction dgi_plans_limites::preparer(double theta) const {
  direction dir{std::cos(theta), std::sin(theta), 0.0};
  // The largest curvature: E_hi - E_lo is concave in k, so Newton's steps from the right
  // of its root, where it is negative, stay there and reach it, exactly at the crossing of
  // the two pieces that bind (the ranges are linear in k).
  double u_min = infini_plans, u_max = -infini_plans, haut_max = 0.0, bas_min = 0.0;
  for (const dgi_point_borne& p : points_) {
    const double u = dir.wy * p.y + dir.wz * p.z;
    if (u > u_max) {
      u_max = u;
      haut_max = p.haut;
    }
    if (u < u_min) {
      u_min = u;
      bas_min = p.bas;
    }
  }
  if (!(u_max - u_min > 0.0)) return dir;  // no extent across: a uniform strain
  double k = std::max(0.0, (haut_max - bas_min) / (u_max - u_min));
  for (int iteration = 0; iteration < 100; ++iteration) {
    const intervalle i = bornes(dir.wy, dir.wz, k);
    const double ecart = i.haut - i.bas, pente = i.u_bas - i.u_haut;
    if (ecart >= 0.0 || !(pente < 0.0)) break;
    k = std::max(0.0, k - ecart / pente);
  }
  dir.k_max = k;
  return dir;
}

std::array<double, 3> dgi_plans_limites::plan(const direction& dir, double s) const {
  const bool compression = s <= 1.0;
  const double k = (compression ? s : 2.0 - s) * dir.k_max;
  const intervalle i = bornes(dir.wy, dir.wz, k);
  return {compression ? i.haut : i.bas, k * dir.wz, -k * dir.wy};
}

dgi_plans_limites::intervalle dgi_plans_limites::bornes(double wy, double wz, double k) const {
  intervalle i;
  for (const dgi_point_borne& p : points_) {
    const double u = wy * p.y + wz * p.z;
    if (const double b = p.bas - k * u; b > i.bas) {
      i.bas = b;
      i.u_bas = u;
    }
    if (const double h = p.haut - k * u; h < i.haut) {
      i.haut = h;
      i.u_haut = u;
    }
  }
  return i;
}

std::array<double, 3> dgi_efforts_plan_limite(const dgi_plan& plan, const dgi_plans_limites& plans,
                                              const dgi_plans_limites::direction& dir, double s) {
  std::array<double, 3> f{};
  eff_efforts_calcul(plan.cle, plans.plan(dir, s), f, nullptr, nullptr);
  return eff_efforts_vers_chargement(f);
}
