// The strain planes at the laws' limits, on which every effort of the boundary of a
// section's resistance domain lies (zn8_diagramme_interne.h): the diagram seeks among them
// its ends along N and the extreme values of its fixed component.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"

namespace {

constexpr double infini_plans = std::numeric_limits<double>::infinity();
// The step (radians) at which k_max is looked at across a gap between directions: finer than
// the narrowest hump of a component that a point bounding no shortening makes.
constexpr double pas_serrees_plans = 2.0 * std::numbers::pi / 512;
// The strain (shortening positive) at which a law's stress tells whether it carries
// compression and tension.
constexpr double deformation_sonde_plans = 2e-3;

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

bool dgi_zones_sans_compression() {
  for (int rang = 1; rang <= eff_nbre_zones(); ++rang) {
    const zone_loc_type& zone = eff_zone_loc(rang);
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    // Two strains of the yield's order on either side of zero.
    if (rdm_contrainte_materiau(zone.loi, deformation_sonde_plans) == 0.0 &&
        rdm_contrainte_materiau(zone.loi, -deformation_sonde_plans) != 0.0)
      return true;
  }
  return false;
}

namespace {

// The convex hull of `p`, counter-clockwise, by the monotone chain (collinear points left out).
std::vector<std::array<double, 2>> loc_enveloppe(std::vector<std::array<double, 2>> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  const auto vectoriel = [](const std::array<double, 2>& o, const std::array<double, 2>& a,
                            const std::array<double, 2>& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<std::array<double, 2>> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && vectoriel(h[k - 2], h[k - 1], p[i]) <= 0.0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && vectoriel(h[k - 2], h[k - 1], p[i - 1]) <= 0.0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

}  // namespace

std::vector<double> dgi_directions_aretes(const std::vector<dgi_point_borne>& points) {
  std::vector<double> directions;
  for (const bool haut : {true, false}) {
    // The points grouped by their bound on that side, each group's hull.
    std::vector<std::pair<double, std::array<double, 2>>> par_borne;
    for (const dgi_point_borne& p : points) par_borne.push_back({haut ? p.haut : p.bas, {p.y, p.z}});
    std::sort(par_borne.begin(), par_borne.end());
    for (std::size_t i = 0; i < par_borne.size();) {
      std::size_t j = i;
      std::vector<std::array<double, 2>> groupe;
      while (j < par_borne.size() && par_borne[j].first == par_borne[i].first)
        groupe.push_back(par_borne[j++].second);
      i = j;
      // A segment's hull is its two ends, each edge taken both ways: both its normals.
      const std::vector<std::array<double, 2>> h = loc_enveloppe(std::move(groupe));
      if (h.size() < 2) continue;
      for (std::size_t k = 0; k < h.size(); ++k) {
        const std::array<double, 2>& a = h[k];
        const std::array<double, 2>& b = h[(k + 1) % h.size()];
        // The outward normal of a counter-clockwise edge is its direction turned clockwise.
        const double dy = b[0] - a[0], dz = b[1] - a[1];
        const double theta = haut ? std::atan2(-dy, dz) : std::atan2(dy, -dz);
        directions.push_back(theta);
      }
    }
  }
  return directions;
}

bool dgi_plans_limites::valide() const {
  return !points_.empty() && bornes(0.0, 0.0, 0.0).bas <= bornes(0.0, 0.0, 0.0).haut;
}

std::vector<double> dgi_plans_limites::directions_serrees(const std::vector<double>& thetas,
                                                          bool tour) const {
  std::vector<double> r;
  if (thetas.empty() || !dgi_zones_sans_compression()) return r;
  const double cercle = 2.0 * std::numbers::pi;
  for (std::size_t i = 0; i + (tour ? 0 : 1) < thetas.size(); ++i) {
    const double a = thetas[i], b = i + 1 < thetas.size() ? thetas[i + 1] : thetas[0] + cercle;
    if (!(b > a)) continue;
    // k_max at even steps across the gap; a direction is kept before the step that takes the
    // range of k_max since the last one kept beyond the ratio.
    const int nb = static_cast<int>(std::ceil((b - a) / pas_serrees_plans));
    double bas = preparer(a).k_max, haut = bas;
    double precedent = a, k_precedent = bas;
    for (int j = 1; j <= nb; ++j) {
      const double t = a + (b - a) * j / nb;
      const double k = preparer(t).k_max;
      if (std::max(haut, k) > dgi_rapport_courbures * std::min(bas, k)) {
        // Where one step alone changes it more, its direction is kept too.
        if (precedent > a && (r.empty() || precedent != r.back())) r.push_back(precedent);
        bas = std::min(k_precedent, k), haut = std::max(k_precedent, k);
        if (haut > dgi_rapport_courbures * bas && j < nb) {
          r.push_back(t);
          bas = haut = k;
        }
      } else {
        bas = std::min(bas, k), haut = std::max(haut, k);
      }
      precedent = t, k_precedent = k;
    }
  }
  if (tour)
    for (double& t : r) t -= cercle * std::floor(t / cercle);
  return r;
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
