// The interior point from which the diagram's boundary is searched: the origin, a state of
// the section that carries the plane's fixed component, the state of a piece's extreme, or a
// walk along eight directions of the plane.
#include <algorithm>
#include <cmath>

#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_noyau.h"

namespace {

using point_xy = std::array<double, 2>;
using vecteur = std::array<double, 3>;

// The eight directions of the interior-point search, in the order they are tried.
constexpr point_xy directions_interieur[] = {{1, 0},  {0.5, 0.5},  {0.5, -0.5},  {0, 1},
                                             {0, -1}, {-0.5, 0.5}, {-0.5, -0.5}, {-1, 0}};

// Strain of the first step of the walk along a line of deformations, and the strain that
// the base deformations of the walks put at the farthest point of the section.
constexpr double pas_etat_initial = 1e-5;
constexpr double ecart_etat_base = 1e-3;
// Doublings of the walk: from 1e-5 to 1e4 of strain, beyond every law's bounds.
constexpr int max_doublements_etat = 30;
// Halvings of the bracket of the fixed component's value: it closes to a relative 1e-9,
// far below what the point's place in the plane needs.
constexpr int max_bissections_etat = 30;
// The base deformations, as multiples of `ecart_etat_base` along the two directions of the
// deformation space across the fixed component's: first none (uniform strain for a fixed
// normal force), then each direction on its own. A fixed value that none of them carries
// is left to the eight directions of the plane.
constexpr point_xy bases_etats[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The largest distance from the loading frame's origin to a point of an active zone, at
// least a millimetre: a curvature of e / L puts at most the strain e on the section.
double loc_rayon_section() {
  double r = 1e-3;
  for (int rang = 1; rang <= eff_nbre_zones(); ++rang) {
    const zone_loc_type& zone = eff_zone_loc(rang);
    if (!zone.active_non_vide) continue;
    for (const auto& p : zone.yz_points) {
      const auto [y, z] = eff_point_vers_chargement(p);
      r = std::max(r, std::hypot(y, z));
    }
  }
  return r;
}

// A state of the section that carries the plane's fixed component: a deformation within
// every law's bounds whose efforts F satisfy g . F = c (g the plane's third row), found
// from a few base deformations by a walk and a bisection along g, along which g . F never
// decreases (the tangent stiffness of laws that do not soften is positive). Its efforts
// are an effort the section carries, so their point in the plane is inside the domain
// unless it lies on its boundary; `pt` is the first such point that the inside test
// confirms. False when no base leads to one; `etat_trouve` then says whether a state that
// carries the fixed component was found all the same (its point not confirmed inside: the
// domain is not empty, but too thin for the solve to hold any of its points).
bool loc_chercher_pt_par_etats(const dgi_plan& plan, const matrice& mat_plan, double c, point_xy& pt,
                               bool& etat_trouve) {
  etat_trouve = false;
  const vecteur g{mat_plan(2, 0), mat_plan(2, 1), mat_plan(2, 2)};
  const double rayon = loc_rayon_section();
  // A deformation's size as the strain it puts at the section's farthest point.
  const vecteur echelle{1.0, rayon, rayon};
  const auto norme_echelle = [&](const vecteur& d) {
    return std::hypot(d[0] * echelle[0], d[1] * echelle[1], d[2] * echelle[2]);
  };
  const double norme_g = norme_echelle(g);
  if (!(norme_g > 0.0) || !std::isfinite(norme_g) || !std::isfinite(c)) return false;
  // Two directions across g (the axes, less their share along g and along each other; an
  // axis along g is skipped), each scaled to put a unit strain on the section.
  std::array<vecteur, 2> travers{};
  {
    const double n2 = g[0] * g[0] + g[1] * g[1] + g[2] * g[2];
    int k = 0;
    for (int axe = 0; axe < 3 && k < 2; ++axe) {
      vecteur e{};
      e[static_cast<std::size_t>(axe)] = 1.0;
      const double p = g[static_cast<std::size_t>(axe)] / n2;
      for (int i = 0; i < 3; ++i) e[i] -= p * g[i];
      if (k == 1) {
        const vecteur& a = travers[0];
        const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        const double q = (e[0] * a[0] + e[1] * a[1] + e[2] * a[2]) / aa;
        for (int i = 0; i < 3; ++i) e[i] -= q * a[i];
      }
      const double n = norme_echelle(e);
      if (!(n > 1e-9 * echelle[static_cast<std::size_t>(axe)])) continue;
      for (int i = 0; i < 3; ++i) e[i] /= n;
      travers[static_cast<std::size_t>(k++)] = e;
    }
    if (k < 2) return false;
  }
  const auto projection = [&](const vecteur& f) { return g[0] * f[0] + g[1] * f[1] + g[2] * f[2]; };
  // The efforts at `d`; false when a strain passes a law's bound.
  const auto evaluer = [&](const vecteur& d, vecteur& f) {
    zn8_statut ier{0, 0};
    eff_efforts_section(plan.cle, d, f, nullptr, &ier);
    return ier[0] == 0;
  };
  for (const point_xy& base : bases_etats) {
    vecteur d0{};
    for (int i = 0; i < 3; ++i)
      d0[i] = ecart_etat_base * (base[0] * travers[0][i] + base[1] * travers[1][i]);
    vecteur f{};
    if (!evaluer(d0, f)) continue;
    const double h0 = projection(f) - c;
    // Along +g the fixed component grows: walk towards c.
    const double sens = h0 < 0.0 ? 1.0 : -1.0;
    const auto deformation = [&](double t) {
      const double s = sens * t * pas_etat_initial / norme_g;
      return vecteur{d0[0] + s * g[0], d0[1] + s * g[1], d0[2] + s * g[2]};
    };
    // Within the bounds and still short of c.
    const auto en_deca = [&](double t, vecteur& ft) {
      return evaluer(deformation(t), ft) && sens * (projection(ft) - c) < 0.0;
    };
    vecteur etat = d0;
    if (h0 != 0.0) {
      double bas = 0.0, haut = 1.0;
      int k = 0;
      while (k < max_doublements_etat && en_deca(haut, f)) {
        bas = haut;
        haut *= 2.0;
        ++k;
      }
      if (k == max_doublements_etat) continue;
      for (int i = 0; i < max_bissections_etat && haut - bas > 1e-9 * haut; ++i) {
        const double milieu = (bas + haut) / 2.0;
        (en_deca(milieu, f) ? bas : haut) = milieu;
      }
      etat = deformation(haut);
      if (!evaluer(etat, f)) continue;  // a bound is met before c
    }
    etat_trouve = true;
    const auto ligne = [&](int i) {
      return mat_plan(i, 0) * f[0] + mat_plan(i, 1) * f[1] + mat_plan(i, 2) * f[2];
    };
    const point_xy candidat{ligne(0), ligne(1)};
    if (std::isfinite(candidat[0]) && std::isfinite(candidat[1]) && dgi_est_interieur(plan, candidat)) {
      pt = candidat;
      return true;
    }
  }
  return false;
}

}  // namespace

// Whether N varies in the plane: its slice may then be in pieces along N.
bool dgi_n_varie(const dgi_plan& plan) { return plan.col_x[0] != 0.0 || plan.col_y[0] != 0.0; }

// The point of the plane of the state of `efforts` that carries the fixed value, when the
// inside test holds it.
bool dgi_point_etat(const dgi_plan& plan, const std::array<double, 3>& efforts, point_xy& pt) {
  const point_xy candidat{dgi_scalaire(plan.lignes[0], efforts), dgi_scalaire(plan.lignes[1], efforts)};
  if (!std::isfinite(candidat[0]) || !std::isfinite(candidat[1]) || !dgi_est_interieur(plan, candidat))
    return false;
  pt = candidat;
  return true;
}

// The origin when it is inside; else the point of a state of the section that carries the
// plane's fixed component, found from a few base deformations, else from the state of the
// extreme value of the fixed component among the strain planes at the laws' limits
// (`etat`); else the first inside point of ten steps along each of the eight directions,
// unless that extreme shows that no state carries the fixed value (it lies beyond it by more
// than the search's own tolerance). Otherwise, recorded under "LOC_Chercher_Pt_Interieur":
// (50040, 0) when a state carries the fixed component but the solve holds none of the points
// (a domain reduced to a point or a segment: a section without stiffness in a direction, a
// law that carries nothing); (50020, 0) when no state found carries it, the empty diagram.
bool dgi_chercher_pt_par_etats(const dgi_plan& plan, const matrice& mat_plan, double c, point_xy& pt) {
  pt = {0.0, 0.0};
  if (dgi_est_interieur(plan, pt)) return true;
  bool etat_trouve = false;
  return loc_chercher_pt_par_etats(plan, mat_plan, c, pt, etat_trouve);
}

bool dgi_chercher_pt_interieur(const dgi_plan& plan, const matrice& mat_plan, double c,
                               const point_xy& pas, point_xy& pt, dgi_etat_valeur_fixee& etat,
                               zn8_statut& ier_2) {
  pt = {0.0, 0.0};
  etat = {};
  if (dgi_est_interieur(plan, pt)) return true;
  bool etat_trouve = false;
  if (loc_chercher_pt_par_etats(plan, mat_plan, c, pt, etat_trouve)) return true;
  etat = dgi_chercher_etat_valeur_fixee(plan);
  etat_trouve = etat_trouve || etat.au_bord || etat.efforts.has_value();
  if (etat.efforts && dgi_point_etat(plan, *etat.efforts, pt)) return true;
  if (!etat.extreme_connu || etat_trouve)
    for (const point_xy& direction : directions_interieur)
      for (int k = 1; k <= 10; ++k) {
        pt = {k * direction[0] * pas[0], k * direction[1] * pas[1]};
        if (dgi_est_interieur(plan, pt)) return true;
      }
  err_echouer("LOC_Chercher_Pt_Interieur", etat_trouve ? err_domaine_dgi_degenere : err_non_point_int, 0,
              ier_2);
  return false;
}
