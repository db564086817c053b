// The ends of the interaction diagram along N, found among the strain planes at the laws'
// limits once the points are found (zn8_diagramme_interne.h).
//
// The points are found around an interior point, the first ones along the plane's axes,
// the others in the widest gaps. An end of the domain along N that does not lie on a ray
// of those points (a section whose resultant at full compression or full tension acts away
// from the frame's origin: a T, a skew section, unequal bars, an offset origin) is a tip
// that the widest gap hides: its two neighbours lie on the tip's sides, and the chord
// between them cuts it off. Each end is therefore sought apart, where the efforts of the
// boundary come from. Every effort on the boundary of the domain is the efforts of a strain
// plane at the laws' limits: one fibre at a bound of its law, the others within. Such a
// plane is given by the direction of its strain gradient across the section and its
// curvature along it, its strain at the origin then set by the bound it touches on the
// compressed side or on the stretched side. For one direction, the planes run from uniform
// compression at the least compression bound, through growing curvatures pivoting about
// the compressed side, to the largest curvature the bounds admit, and back through
// curvatures pivoting about the stretched side to uniform tension: their efforts run along
// the boundary from its greatest N to its least, and cross the diagram's plane where its
// fixed component takes its value. The end in compression is the crossing of greatest N
// over the directions, the end in tension that of least N; where the plane holds the
// efforts of uniform compression (tension), as a section symmetric about the fixed moment's
// axis, that state is the end itself. So each end costs integrations of planes, a few
// hundred of them, and no equilibrium solve.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_rdm.h"

namespace {

using point_xy = std::array<double, 2>;
using vecteur = std::array<double, 3>;

constexpr double infini = std::numeric_limits<double>::infinity();

double loc_scalaire(const vecteur& a, const vecteur& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A point of an active zone whose strain its law bounds: its coordinates in the table's frame
// and the range of the section's strain e0 + ky z - kz y there that the bounds admit.
struct loc_point_borne {
  double y = 0.0, z = 0.0, bas = 0.0, haut = 0.0;
};

// The points whose strain the laws bound, as the integration checks them (each active zone's
// own points against its law's bounds, shifted by the zone's imposed strain, epsilon_a and
// epsilon_z). Where a law has no bound on a side, a strain of `zn8_par_deform_max` in size,
// beyond which no equilibrium is sought, stands for it. Empty when no plane lies within the
// bounds: a zone whose strain does not follow the section's lies outside them.
std::vector<loc_point_borne> loc_points_bornes() {
  std::vector<loc_point_borne> points;
  const double s = zn8_par().zn8_par_deform_max;
  for (int rang = 1; rang <= eff_nbre_zones(); ++rang) {
    const zone_loc_type& zone = eff_zone_loc(rang);
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    const gbd_loi& loi = zone.loi;
    // The bounds of the strain of the section plus the zone's own, e + epsilon_a.
    const double bas =
        loi.epsilon_min == zn8_par_sans_limite ? -infini : loi.epsilon_min - zone.epsilon_z;
    const double haut =
        loi.epsilon_max == zn8_par_sans_limite ? infini : loi.epsilon_max - zone.epsilon_z;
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

// The strain planes at the laws' limits. A direction of the strain gradient w = (wy, wz)
// across the section and a curvature k >= 0 along it give the strain e0 + k u at a point,
// u = wy y + wz z, within every point's range for e0 from E_lo(k) = max(bas - k u) to
// E_hi(k) = min(haut - k u), so long as k is at most k_max, where they meet. A point of the
// path of a direction, s from 0 to 2, is the plane of curvature s k_max at E_hi (s <= 1,
// pivoting about the compressed side) or of curvature (2 - s) k_max at E_lo (s >= 1, about
// the stretched side): s = 0 is uniform compression, s = 2 uniform tension.
class loc_plans_limites {
 public:
  explicit loc_plans_limites(std::vector<loc_point_borne> points) : points_(std::move(points)) {}

  struct direction {
    double wy = 1.0, wz = 0.0, k_max = 0.0;
  };

  /// True when uniform strains lie within every range: the paths start and end there.
  bool valide() const {
    return !points_.empty() && bornes(0.0, 0.0, 0.0).bas <= bornes(0.0, 0.0, 0.0).haut;
  }

  direction preparer(double theta) const {
    direction dir{std::cos(theta), std::sin(theta), 0.0};
    // The largest curvature: E_hi - E_lo is concave in k, so Newton's steps from the right
    // of its root, where it is negative, stay there and reach it, exactly at the crossing of
    // the two pieces that bind (the ranges are linear in k).
    double u_min = infini, u_max = -infini, haut_max = 0.0, bas_min = 0.0;
    for (const loc_point_borne& p : points_) {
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

  /// The deformation (e0, ky, kz) of the table's frame at `s` along `dir`.
  vecteur plan(const direction& dir, double s) const {
    const bool compression = s <= 1.0;
    const double k = (compression ? s : 2.0 - s) * dir.k_max;
    const intervalle i = bornes(dir.wy, dir.wz, k);
    return {compression ? i.haut : i.bas, k * dir.wz, -k * dir.wy};
  }

 private:
  // E_lo and E_hi at the curvature k along (wy, wz), with the u of the points that set them.
  struct intervalle {
    double bas = -infini, haut = infini, u_bas = 0.0, u_haut = 0.0;
  };
  intervalle bornes(double wy, double wz, double k) const {
    intervalle i;
    for (const loc_point_borne& p : points_) {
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

  std::vector<loc_point_borne> points_;
};

// The paths are scanned at these points, closer towards uniform compression and uniform
// tension, where the ends of the diagrams that do not hold them lie (the curvature that
// moves the resultant of a near-uniform state is a few hundredths of the largest).
constexpr double grille[] = {0.0,
                             1.0 / 4096,
                             1.0 / 1024,
                             1.0 / 256,
                             1.0 / 64,
                             1.0 / 16,
                             1.0 / 4,
                             1.0,
                             2.0 - 1.0 / 4,
                             2.0 - 1.0 / 16,
                             2.0 - 1.0 / 64,
                             2.0 - 1.0 / 256,
                             2.0 - 1.0 / 1024,
                             2.0 - 1.0 / 4096,
                             2.0};
constexpr std::size_t nb_grille = std::size(grille);
// The directions of the first scan, evenly around the circle.
constexpr int nb_directions = 16;
// The directions are refined by golden sections down to this angle (radians): about an end
// reached by a smooth boundary its N varies as the square of the angle's error.
constexpr double precision_angle = 2e-4;
// The shortfall of the farthest point along N that is left as it is, as a fraction of its
// N: the precision asked of the table's extreme forces.
constexpr double ecart_extremite_admis = 0.005;

// A plane of a path: its place on the path, its efforts in the loading frame and how far
// their fixed component lies from the plane's value.
struct loc_echantillon {
  double s = 0.0;
  vecteur efforts{};
  double ecart = 0.0;
};

// The best crossing found for one end: its value (N, or -N for the end in tension), its
// efforts, the direction it lies along and the interval of the scan it was found in.
struct loc_meilleur {
  double valeur = -infini;
  vecteur efforts{};
  double theta = 0.0;
  std::size_t intervalle = 0;
  bool sur_grille = false;  // at a point of the scan (a uniform state among them)
};

// What the path of one direction gives: the best crossing of each end (0 compression,
// 1 tension) and, where it crosses nowhere, how near to the plane it comes (minus the least
// distance of its fixed component from the plane's value; 0 where it crosses).
struct loc_parcours {
  std::array<loc_meilleur, 2> meilleurs{};
  double approche = -infini;
};

class loc_recherche_extremites {
 public:
  loc_recherche_extremites(const dgi_plan& plan, const loc_plans_limites& plans)
      : plan_(plan), plans_(plans) {
    uniformes_[0] = evaluer({}, 0.0);
    uniformes_[1] = evaluer({}, 2.0);
    // The tolerance on the fixed component, far below what the plane's point needs and far
    // above the rounding of symmetric integrals.
    const double norme_g = std::sqrt(loc_scalaire(plan.ligne_fixee, plan.ligne_fixee));
    const double echelle =
        std::max({std::sqrt(loc_scalaire(uniformes_[0].efforts, uniformes_[0].efforts)),
                  std::sqrt(loc_scalaire(uniformes_[1].efforts, uniformes_[1].efforts)), 1e-3});
    tolerance_ = 1e-10 * norme_g * echelle;
  }

  /// The crossings of the path of direction `theta`, the best of each end among them.
  loc_parcours parcourir(double theta) const {
    const loc_plans_limites::direction dir = plans_.preparer(theta);
    loc_parcours r;
    std::array<loc_meilleur, 2>& meilleurs = r.meilleurs;
    std::array<loc_echantillon, nb_grille> e{};
    for (std::size_t i = 0; i < nb_grille; ++i) {
      e[i] = echantillon(dir, i);
      if (std::abs(e[i].ecart) <= tolerance_) retenir(meilleurs, e[i].efforts, theta, i, true);
      // A crossing between two points each off the plane on either side.
      if (i > 0 && std::abs(e[i - 1].ecart) > tolerance_ && std::abs(e[i].ecart) > tolerance_ &&
          (e[i - 1].ecart < 0.0) != (e[i].ecart < 0.0) &&
          pourrait_ameliorer(meilleurs, e[i - 1].efforts[0], e[i].efforts[0]))
        if (const std::optional<loc_echantillon> x = croisement(dir, e[i - 1], e[i]))
          retenir(meilleurs, x->efforts, theta, i - 1, false);
    }
    // Where the fixed component comes nearest the plane at a point of the scan without
    // crossing it on either side, the path may cross it twice between that point's
    // neighbours: near its greatest (least) value along the path, where the plane cuts
    // the tip of the domain, both crossings lie within one interval of the scan. The
    // component's extremum there is sought; where it lies beyond the plane, each crossing
    // is found on its side.
    const bool croise = meilleurs[0].valeur > -infini;
    r.approche = croise ? 0.0 : -infini;
    for (std::size_t i = 1; i + 1 < nb_grille; ++i) {
      const double g = std::abs(e[i].ecart);
      if (g <= tolerance_ || (e[i - 1].ecart < 0.0) != (e[i].ecart < 0.0) ||
          (e[i + 1].ecart < 0.0) != (e[i].ecart < 0.0) || g >= std::abs(e[i - 1].ecart) ||
          g >= std::abs(e[i + 1].ecart))
        continue;
      if (croise && !pourrait_ameliorer(meilleurs, e[i - 1].efforts[0], e[i + 1].efforts[0])) continue;
      const loc_echantillon x = extremum(dir, e[i - 1], e[i], e[i + 1]);
      if ((x.ecart < 0.0) == (e[i].ecart < 0.0) && std::abs(x.ecart) > tolerance_) {
        r.approche = std::max(r.approche, -std::abs(x.ecart));
        continue;
      }
      r.approche = 0.0;
      if (std::abs(x.ecart) <= tolerance_) {
        retenir(meilleurs, x.efforts, theta, i, false);
        continue;
      }
      for (const auto& [a, b] : {std::pair{e[i - 1], x}, std::pair{x, e[i + 1]}})
        if (const std::optional<loc_echantillon> y = croisement(dir, a, b))
          retenir(meilleurs, y->efforts, theta, i, false);
    }
    return r;
  }

  /// The best crossing of end `bout` along the direction `theta`, sought first in the
  /// interval of the scan where `pres` was found, along the whole path otherwise.
  loc_meilleur meilleur_pres(double theta, int bout, const loc_meilleur& pres) const {
    if (!pres.sur_grille) {
      const loc_plans_limites::direction dir = plans_.preparer(theta);
      const loc_echantillon a = echantillon(dir, pres.intervalle),
                            b = echantillon(dir, pres.intervalle + 1);
      if (std::abs(a.ecart) > tolerance_ && std::abs(b.ecart) > tolerance_ &&
          (a.ecart < 0.0) != (b.ecart < 0.0))
        if (const std::optional<loc_echantillon> x = croisement(dir, a, b)) {
          std::array<loc_meilleur, 2> m{};
          retenir(m, x->efforts, theta, pres.intervalle, false);
          return m[static_cast<std::size_t>(bout)];
        }
    }
    return parcourir(theta).meilleurs[static_cast<std::size_t>(bout)];
  }

 private:
  loc_echantillon evaluer(const loc_plans_limites::direction& dir, double s) const {
    loc_echantillon e;
    e.s = s;
    vecteur f{};
    eff_efforts_calcul(plan_.cle, plans_.plan(dir, s), f, nullptr, nullptr);
    e.efforts = eff_efforts_vers_chargement(f);
    e.ecart = loc_scalaire(plan_.ligne_fixee, e.efforts) - plan_.c;
    return e;
  }

  // The plane between `a` and `c` where the fixed component comes nearest the plane's value,
  // or the first found beyond it, by golden sections from `b`, the nearest of the three.
  loc_echantillon extremum(const loc_plans_limites::direction& dir, const loc_echantillon& a,
                           const loc_echantillon& b, const loc_echantillon& c) const {
    constexpr double or_ = 0.6180339887498949;
    const double sens = b.ecart < 0.0 ? -1.0 : 1.0;  // distance from the plane: sens * ecart
    double sa = a.s, sc = c.s;
    loc_echantillon meilleur = b;
    const double precision = 1e-7 * (sc - sa);
    double s1 = sc - or_ * (sc - sa), s2 = sa + or_ * (sc - sa);
    loc_echantillon e1 = evaluer(dir, s1), e2 = evaluer(dir, s2);
    while (true) {
      for (const loc_echantillon* x : {&e1, &e2})
        if (sens * x->ecart < sens * meilleur.ecart) meilleur = *x;
      if (sens * meilleur.ecart <= tolerance_ || sc - sa <= precision) return meilleur;
      if (sens * e1.ecart <= sens * e2.ecart) {
        sc = s2;
        s2 = s1;
        e2 = e1;
        s1 = sc - or_ * (sc - sa);
        e1 = evaluer(dir, s1);
      } else {
        sa = s1;
        s1 = s2;
        e1 = e2;
        s2 = sa + or_ * (sc - sa);
        e2 = evaluer(dir, s2);
      }
    }
  }

  // The point i of the scan; the uniform states are the same along every direction.
  loc_echantillon echantillon(const loc_plans_limites::direction& dir, std::size_t i) const {
    if (i == 0) return uniformes_[0];
    if (i == nb_grille - 1) return uniformes_[1];
    return evaluer(dir, grille[i]);
  }

  // Whether a crossing between two planes of N `n_a` and `n_b` could be better than an end
  // found: N runs along a path from one end to the other.
  static bool pourrait_ameliorer(const std::array<loc_meilleur, 2>& m, double n_a, double n_b) {
    return std::max(n_a, n_b) > m[0].valeur || -std::min(n_a, n_b) > m[1].valeur;
  }

  static void retenir(std::array<loc_meilleur, 2>& m, const vecteur& f, double theta, std::size_t i,
                      bool sur_grille) {
    for (std::size_t bout = 0; bout < 2; ++bout) {
      const double valeur = bout == 0 ? f[0] : -f[0];
      if (valeur > m[bout].valeur) m[bout] = {valeur, f, theta, i, sur_grille};
    }
  }

  // The plane between `a` and `b` whose fixed component takes the plane's value, by the
  // Illinois variant of the false position on s. Where the bracket closes first (the fixed
  // component's rounding), its nearer end within a thousand times the tolerance; none
  // otherwise.
  std::optional<loc_echantillon> croisement(const loc_plans_limites::direction& dir, loc_echantillon a,
                                            loc_echantillon b) const {
    double ga = a.ecart, gb = b.ecart;
    int cote = 0;
    for (int iteration = 0; iteration < 60 && b.s - a.s > 1e-14 * b.s; ++iteration) {
      const double s = std::clamp((a.s * gb - b.s * ga) / (gb - ga), a.s, b.s);
      const loc_echantillon e = evaluer(dir, s);
      if (std::abs(e.ecart) <= tolerance_) return e;
      if ((e.ecart < 0.0) == (gb < 0.0)) {
        b = e;
        gb = e.ecart;
        if (cote == -1) ga /= 2.0;
        cote = -1;
      } else {
        a = e;
        ga = e.ecart;
        if (cote == 1) gb /= 2.0;
        cote = 1;
      }
    }
    const loc_echantillon& proche = std::abs(a.ecart) <= std::abs(b.ecart) ? a : b;
    if (std::abs(proche.ecart) <= 1e3 * tolerance_) return proche;
    return std::nullopt;
  }

  const dgi_plan& plan_;
  const loc_plans_limites& plans_;
  std::array<loc_echantillon, 2> uniformes_{};
  double tolerance_ = 0.0;
};

// The best crossing of end `bout` about the direction of `depart`, by a golden-section search
// of the direction within a step of the first scan on either side.
loc_meilleur loc_affiner_direction(const loc_recherche_extremites& recherche, int bout,
                                   const loc_meilleur& depart) {
  constexpr double or_ = 0.6180339887498949;
  const double pas = 2.0 * std::numbers::pi / nb_directions;
  loc_meilleur meilleur = depart;
  double a = depart.theta - pas, b = depart.theta + pas;
  double t1 = b - or_ * (b - a), t2 = a + or_ * (b - a);
  const auto evaluer = [&](double t) {
    const loc_meilleur m = recherche.meilleur_pres(t, bout, meilleur);
    if (m.valeur > meilleur.valeur) meilleur = m;
    return m.valeur;
  };
  double f1 = evaluer(t1), f2 = evaluer(t2);
  while (b - a > precision_angle) {
    // Where neither direction crosses the plane, the crossings lie about the best found.
    const bool aucun = f1 == -infini && f2 == -infini;
    const bool gauche = aucun ? meilleur.theta < t2 : f1 >= f2;
    if (aucun && meilleur.theta > t1 && meilleur.theta < t2) {
      a = t1;
      b = t2;
      t1 = b - or_ * (b - a);
      t2 = a + or_ * (b - a);
      f1 = evaluer(t1);
      f2 = evaluer(t2);
    } else if (gauche) {
      b = t2;
      t2 = t1;
      f2 = f1;
      t1 = b - or_ * (b - a);
      f1 = evaluer(t1);
    } else {
      a = t1;
      t1 = t2;
      f1 = f2;
      t2 = a + or_ * (b - a);
      f2 = evaluer(t2);
    }
  }
  return meilleur;
}

// Where no direction of the first scan crosses the plane (it cuts a tip of the domain
// narrower than a step of the scan), the direction whose path comes nearest it, by golden
// sections within a step on either side of `theta`, until one crosses it: its crossings.
std::array<loc_meilleur, 2> loc_chercher_croisement(const loc_recherche_extremites& recherche,
                                                    double theta) {
  constexpr double or_ = 0.6180339887498949;
  const double pas = 2.0 * std::numbers::pi / nb_directions;
  double a = theta - pas, b = theta + pas;
  double t1 = b - or_ * (b - a), t2 = a + or_ * (b - a);
  loc_parcours p1 = recherche.parcourir(t1), p2 = recherche.parcourir(t2);
  while (b - a > precision_angle) {
    for (const loc_parcours* p : {&p1, &p2})
      if (p->approche == 0.0) return p->meilleurs;
    if (p1.approche >= p2.approche) {
      b = t2;
      t2 = t1;
      p2 = p1;
      t1 = b - or_ * (b - a);
      p1 = recherche.parcourir(t1);
    } else {
      a = t1;
      t1 = t2;
      p1 = p2;
      t2 = a + or_ * (b - a);
      p2 = recherche.parcourir(t2);
    }
  }
  return {};
}

// The cross product of `a - centre` and `b - centre`: positive when b lies counter-clockwise
// of a, less than half a turn on.
double loc_vectoriel(const point_xy& centre, const point_xy& a, const point_xy& b) {
  return (a[0] - centre[0]) * (b[1] - centre[1]) - (a[1] - centre[1]) * (b[0] - centre[0]);
}

// Puts `extremite` in place of the point `j`, at its own place in angle around `centre` so
// that the points stay in angular order; nothing when no place between two points holds it
// (it lies on the ray of another point).
void loc_remplacer(std::vector<point_xy>& points, std::size_t j, const point_xy& centre,
                   const point_xy& extremite) {
  std::vector<point_xy> autres = points;
  autres.erase(autres.begin() + static_cast<std::ptrdiff_t>(j));
  const std::size_t m = autres.size();
  for (std::size_t k = 0; k < m; ++k) {
    const point_xy& a = autres[k];
    const point_xy& b = autres[(k + 1) % m];
    if (loc_vectoriel(centre, a, extremite) > 0.0 && loc_vectoriel(centre, extremite, b) > 0.0) {
      autres.insert(autres.begin() + static_cast<std::ptrdiff_t>(k + 1), extremite);
      points = std::move(autres);
      return;
    }
  }
}

// The crossing of the edge from `a` to `b` produced beyond `b` and of the edge from `d` to
// `c` produced beyond `c`; none when they do not meet ahead of both.
std::optional<point_xy> loc_croisement(const point_xy& a, const point_xy& b, const point_xy& c,
                                       const point_xy& d) {
  const point_xy u{b[0] - a[0], b[1] - a[1]}, v{c[0] - d[0], c[1] - d[1]};
  const point_xy w{c[0] - b[0], c[1] - b[1]};
  // b + s u = c + r v
  const double det = u[0] * (-v[1]) - u[1] * (-v[0]);
  if (det == 0.0) return std::nullopt;
  const double s = (w[0] * (-v[1]) - w[1] * (-v[0])) / det;
  const double r = (u[0] * w[1] - u[1] * w[0]) / det;
  if (!(s >= 0.0 && r >= 0.0)) return std::nullopt;
  return dgi_plus(b, u, s);
}

// Whether the boundary may rise beyond `plafond` (in `valeur`) on either side of point j. On
// a convex domain the arc between two neighbouring points lies within the triangle of their
// chord and the two edges beside it produced, so its value is at most that of their
// crossing: where both gaps beside the point stay below, as at an end that the point
// already holds, no plane is integrated.
template <class Valeur>
bool loc_peut_depasser(const std::vector<point_xy>& points, std::size_t j, const Valeur& valeur,
                       double plafond) {
  const std::size_t m = points.size();
  // The point `d` places after point j (before it when d < 0), around the polygon.
  const auto point = [&](std::ptrdiff_t d) -> const point_xy& {
    return points[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(j + m) + d) % m];
  };
  for (const std::ptrdiff_t debut : {std::ptrdiff_t{-1}, std::ptrdiff_t{0}}) {
    const std::optional<point_xy> x =
        loc_croisement(point(debut - 1), point(debut), point(debut + 1), point(debut + 2));
    if (!x || valeur(*x) > plafond) return true;
  }
  return false;
}

}  // namespace

void dgi_chercher_extremites_n(const dgi_plan& plan, const point_xy& centre,
                               std::vector<point_xy>& points) {
  const point_xy gradient{plan.col_x[0], plan.col_y[0]};  // N along each coordinate
  if (plan.impose || (gradient[0] == 0.0 && gradient[1] == 0.0)) return;
  point_xy bas = points[0], haut = points[0];
  for (const point_xy& p : points)
    for (int i = 0; i < 2; ++i) {
      bas[i] = std::min(bas[i], p[i]);
      haut[i] = std::max(haut[i], p[i]);
    }
  // What a point's search may leave it short of the boundary by, along N: a thousandth of
  // the points' range in each coordinate.
  const double tolerance_n =
      0.001 * (std::abs(gradient[0]) * (haut[0] - bas[0]) + std::abs(gradient[1]) * (haut[1] - bas[1]));
  // The planes and the first scan of their paths, made at the first end that needs them.
  std::optional<loc_plans_limites> plans;
  std::optional<loc_recherche_extremites> recherche;
  std::array<loc_meilleur, 2> meilleurs{};
  for (int bout = 0; bout < 2; ++bout) {
    const double sens = bout == 0 ? 1.0 : -1.0;
    const auto valeur = [&](const point_xy& q) {
      return sens * (gradient[0] * q[0] + gradient[1] * q[1]);
    };
    const std::size_t m = points.size();
    std::size_t j = 0;
    for (std::size_t k = 1; k < m; ++k)
      if (valeur(points[k]) > valeur(points[j])) j = k;
    const point_xy& pj = points[j];
    // A point within its own search's tolerance of the end (also a thousandth of its
    // distance from the plane's origin), or within `ecart_extremite_admis` of its N, keeps
    // its place, so a table whose ends its points reach keeps its digits.
    const double resolution =
        std::min(tolerance_n, 0.001 * std::hypot(pj[0], pj[1]) * std::hypot(gradient[0], gradient[1]));
    const double n_j = plan.col_0[0] + gradient[0] * pj[0] + gradient[1] * pj[1];
    const double seuil = std::max(resolution, ecart_extremite_admis * std::abs(n_j));
    // No effort of the section lies beyond its plastic bound's extreme N.
    if (plan.borne && sens * (plan.borne->effort_normal_extreme(bout == 0) - n_j) <= seuil) continue;
    if (!loc_peut_depasser(points, j, valeur, valeur(pj) + seuil - tolerance_n)) continue;
    if (!plans) {
      plans.emplace(loc_points_bornes());
      if (!plans->valide()) return;
      recherche.emplace(plan, *plans);
      double approche = -infini, theta_proche = 0.0;
      for (int k = 0; k < nb_directions; ++k) {
        const double theta = 2.0 * std::numbers::pi * k / nb_directions;
        const loc_parcours r = recherche->parcourir(theta);
        for (std::size_t b = 0; b < 2; ++b)
          if (r.meilleurs[b].valeur > meilleurs[b].valeur) meilleurs[b] = r.meilleurs[b];
        if (r.approche > approche) {
          approche = r.approche;
          theta_proche = theta;
        }
      }
      if (meilleurs[0].valeur == -infini && approche > -infini)
        meilleurs = loc_chercher_croisement(*recherche, theta_proche);
    }
    loc_meilleur meilleur = meilleurs[static_cast<std::size_t>(bout)];
    if (meilleur.valeur == -infini) continue;
    // A uniform state is the same along every direction: no other direction holds more.
    if (!meilleur.sur_grille || (meilleur.intervalle != 0 && meilleur.intervalle != nb_grille - 1))
      meilleur = loc_affiner_direction(*recherche, bout, meilleur);
    const point_xy extremite{loc_scalaire(plan.lignes[0], meilleur.efforts),
                             loc_scalaire(plan.lignes[1], meilleur.efforts)};
    if (valeur(extremite) > valeur(pj) + seuil) loc_remplacer(points, j, centre, extremite);
  }
}
