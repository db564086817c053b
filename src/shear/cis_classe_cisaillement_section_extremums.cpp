// The peaks of the shear flows and stresses inside the walls.
//
// Along a wall the first moment S grows as a polynomial of the arc length: quadratic for a
// constant thickness, cubic for a linear one. A flow -(q0 + S)/I therefore peaks where the
// wall crosses the neutral axis of its shear force (the vertex of the parabola), and the
// stress, the flow over the thickness, near there: a web cut only at its ends would show
// its end values and miss the largest stress of the section.

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/rac_racines.h"
#include "shear/cis_classe_cisaillement_section.h"

namespace {

/// A peak counts when it exceeds the larger end by more than this share of it: a vertex
/// that falls on a junction point gives its end value again, to rounding.
constexpr double loc_ecart_relatif = 1e-9;
/// A wall end nearer the neutral axis than this share of the section's radius of gyration
/// lies on it: a web on the axis of symmetry carries no flow in that direction, not a
/// flow of rounding errors with peaks of its own.
constexpr double loc_sur_l_axe = 1e-9;

/// A polynomial of u = s / L, from the constant term up.
using loc_polynome = std::array<double, 4>;

/// The first moment S(u) of a wall of length `L` from its start, for the coordinate c
/// linear from `c1` to `c2` and the thickness linear from `e1` to `e2`.
loc_polynome loc_moment_statique(double L, double c1, double c2, double e1, double e2) {
  return {0.0, L * e1 * c1, L * (e1 * (c2 - c1) + (e2 - e1) * c1) / 2, L * (e2 - e1) * (c2 - c1) / 3};
}

double loc_valeur(const loc_polynome& n, double u) { return n[0] + u * (n[1] + u * (n[2] + u * n[3])); }

/// The point strictly inside the wall where |N(u) / e(u)| is largest, e linear from `e1` to
/// `e2` along the wall of length `L`, when it exceeds both ends; its value is N / e there.
std::optional<cis_valeur_interieure> loc_extremum(const loc_polynome& n, double e1, double e2,
                                                  double L) {
  // (N / e)' has the sign of N' e - N e', a cubic in u.
  const double k = e2 - e1;
  std::array<double, 4> d = {n[1] * e1 - k * n[0], 2 * n[2] * e1, 3 * n[3] * e1 + n[2] * k,
                             2 * n[3] * k};
  double echelle = 0;
  for (double c : d) echelle = std::max(echelle, std::abs(c));
  if (!(echelle > 0) || !std::isfinite(echelle)) return std::nullopt;
  for (double& c : d) c /= echelle;  // the root search's tolerance is absolute

  const auto contrainte = [&](double u) { return loc_valeur(n, u) / (e1 + k * u); };
  const double bornes = std::max(std::abs(contrainte(0.0)), std::abs(contrainte(1.0)));
  std::array<double, 3> racines{};
  int nb_racines = 0;
  rac_chercher(d, nb_racines, racines, std::nullopt, 0.0, 1.0);
  std::optional<cis_valeur_interieure> r;
  for (int i = 0; i < nb_racines; ++i) {
    const double u = racines[static_cast<std::size_t>(i)];
    if (!(u > 0 && u < 1)) continue;
    const double v = contrainte(u);
    if (std::abs(v) > bornes * (1 + loc_ecart_relatif) && (!r || std::abs(v) > std::abs(r->valeur)))
      r = cis_valeur_interieure{u * L, v};
  }
  return r;
}

/// The polynomial of the final unit flow of direction `ix_y_z` along the wall, times
/// `facteur`; zero for a direction that carries no flow.
loc_polynome loc_flux(const cis_cisaillement_section& s, const cis_paroi& p, int ix_y_z,
                      double facteur) {
  const double inertie = ix_y_z == 1 ? s.m_i_z_principal_curv_final : s.m_i_y_principal_curv_final;
  if (!(inertie >= cis_inertie_minimale)) return {};
  const double rayon =
      std::sqrt((s.m_i_y_principal_curv_final + s.m_i_z_principal_curv_final) / s.m_ax_curv_final);
  const auto coordonnee = [&](const cis_point_jonction_parois& q) {
    const double c = ix_y_z == 1 ? q.m_curv_final_y : q.m_curv_final_z;
    return std::abs(c) > loc_sur_l_axe * rayon ? c : 0.0;
  };
  const double ori = ix_y_z == 1 ? p.m_flux_cisaillement_ori_orth_z : p.m_flux_cisaillement_ori_orth_y;
  const loc_polynome m =
      loc_moment_statique(p.m_lg_paroi, coordonnee(s.point_debut(p)), coordonnee(s.point_fin(p)),
                          p.m_epaisseur_debut_paroi, p.m_epaisseur_fin_paroi);
  // The final flow is -(q0 + S) / I, its start value -q0 / I.
  return {facteur * ori, -facteur * m[1] / inertie, -facteur * m[2] / inertie,
          -facteur * m[3] / inertie};
}

}  // namespace

std::optional<cis_valeur_interieure> cis_cisaillement_section::cis_flux_interieur(const cis_paroi& p,
                                                                                  int ix_y_z) const {
  if (!m_flux_finaux_calcules) return std::nullopt;
  return loc_extremum(loc_flux(*this, p, ix_y_z, 1.0), 1.0, 1.0, p.m_lg_paroi);
}

std::optional<cis_valeur_interieure> cis_cisaillement_section::cis_contrainte_interieure(
    const cis_paroi& p, double fy, double fz, double c_c) const {
  const loc_polynome qy = loc_flux(*this, p, 1, fy);
  const loc_polynome qz = loc_flux(*this, p, 2, fz);
  loc_polynome n{};
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = qy[i] + qz[i];
  n[0] += c_c * p.m_flux_torsion;
  return loc_extremum(n, p.m_epaisseur_debut_paroi, p.m_epaisseur_fin_paroi, p.m_lg_paroi);
}
