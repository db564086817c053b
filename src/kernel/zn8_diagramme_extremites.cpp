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
#include "kernel/zn8_equilibre.h"

namespace {

using point_xy = std::array<double, 2>;
using vecteur = std::array<double, 3>;

constexpr double infini = std::numeric_limits<double>::infinity();

// The directions are refined by golden sections down to this angle (radians): about an end
// reached by a smooth boundary its N varies as the square of the angle's error.
constexpr double precision_angle = 2e-4;
// An equilibrium whose strain gradient lies within this angle (radians) of the direction
// of the end found lies in the band of directions that the end's search refined.
constexpr double ecart_direction_bande = 10.0 * precision_angle;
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
  loc_recherche_extremites(const dgi_plan& plan, const dgi_plans_limites& plans)
      : plan_(plan), plans_(plans) {
    uniformes_[0] = evaluer({}, 0.0);
    uniformes_[1] = evaluer({}, 2.0);
    // The tolerance on the fixed component, far below what the plane's point needs and far
    // above the rounding of symmetric integrals.
    const double norme_g = std::sqrt(dgi_scalaire(plan.ligne_fixee, plan.ligne_fixee));
    const double echelle =
        std::max({std::sqrt(dgi_scalaire(uniformes_[0].efforts, uniformes_[0].efforts)),
                  std::sqrt(dgi_scalaire(uniformes_[1].efforts, uniformes_[1].efforts)), 1e-3});
    tolerance_ = 1e-10 * norme_g * echelle;
  }

  /// The crossings of the path of direction `theta`, the best of each end among them.
  loc_parcours parcourir(double theta) const {
    const dgi_plans_limites::direction dir = plans_.preparer(theta);
    loc_parcours r;
    std::array<loc_meilleur, 2>& meilleurs = r.meilleurs;
    std::array<loc_echantillon, dgi_nb_grille> e{};
    for (std::size_t i = 0; i < dgi_nb_grille; ++i) {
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
    for (std::size_t i = 1; i + 1 < dgi_nb_grille; ++i) {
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

  /// The best crossing of end `bout` along the direction `theta`, sought first along the part
  /// of the path from the end's uniform state to one interval of the scan past the interval
  /// where `pres` was found, along the whole path otherwise. As the direction turns, the
  /// crossing moves along the path across the scan's points, and the interval where it was
  /// found may then hold only the path's other crossing, where it leaves the plane on the
  /// slice's other side, far from the end; N runs down the path from the uniform compression
  /// to the uniform tension, so the end's crossing lies on that part of the path.
  loc_meilleur meilleur_pres(double theta, int bout, const loc_meilleur& pres) const {
    if (!pres.sur_grille) {
      const dgi_plans_limites::direction dir = plans_.preparer(theta);
      // The intervals from `debut` to `fin` (excluded), each from point i to point i + 1.
      const std::size_t debut = bout == 0 ? 0 : (pres.intervalle == 0 ? 0 : pres.intervalle - 1);
      const std::size_t fin =
          bout == 0 ? std::min(pres.intervalle + 2, dgi_nb_grille - 1) : dgi_nb_grille - 1;
      std::array<loc_meilleur, 2> m{};
      loc_echantillon a = echantillon(dir, debut);
      for (std::size_t i = debut; i < fin; ++i) {
        const loc_echantillon b = echantillon(dir, i + 1);
        if (std::abs(a.ecart) > tolerance_ && std::abs(b.ecart) > tolerance_ &&
            (a.ecart < 0.0) != (b.ecart < 0.0))
          if (const std::optional<loc_echantillon> x = croisement(dir, a, b))
            retenir(m, x->efforts, theta, i, false);
        a = b;
      }
      if (m[static_cast<std::size_t>(bout)].valeur > -infini) return m[static_cast<std::size_t>(bout)];
    }
    return parcourir(theta).meilleurs[static_cast<std::size_t>(bout)];
  }

 private:
  loc_echantillon evaluer(const dgi_plans_limites::direction& dir, double s) const {
    loc_echantillon e;
    e.s = s;
    e.efforts = dgi_efforts_plan_limite(plan_, plans_, dir, s);
    e.ecart = dgi_scalaire(plan_.ligne_fixee, e.efforts) - plan_.c;
    return e;
  }

  // The plane between `a` and `c` where the fixed component comes nearest the plane's value,
  // or the first found beyond it, by golden sections from `b`, the nearest of the three.
  loc_echantillon extremum(const dgi_plans_limites::direction& dir, const loc_echantillon& a,
                           const loc_echantillon& b, const loc_echantillon& c) const {
    const double sens = b.ecart < 0.0 ? -1.0 : 1.0;  // distance from the plane: sens * ecart
    double sa = a.s, sc = c.s;
    loc_echantillon meilleur = b;
    const double precision = 1e-7 * (sc - sa);
    double s1 = sc - dgi_or * (sc - sa), s2 = sa + dgi_or * (sc - sa);
    loc_echantillon e1 = evaluer(dir, s1), e2 = evaluer(dir, s2);
    while (true) {
      for (const loc_echantillon* x : {&e1, &e2})
        if (sens * x->ecart < sens * meilleur.ecart) meilleur = *x;
      if (sens * meilleur.ecart <= tolerance_ || sc - sa <= precision) return meilleur;
      if (sens * e1.ecart <= sens * e2.ecart) {
        sc = s2;
        s2 = s1;
        e2 = e1;
        s1 = sc - dgi_or * (sc - sa);
        e1 = evaluer(dir, s1);
      } else {
        sa = s1;
        s1 = s2;
        e1 = e2;
        s2 = sa + dgi_or * (sc - sa);
        e2 = evaluer(dir, s2);
      }
    }
  }

  // The point i of the scan; the uniform states are the same along every direction.
  loc_echantillon echantillon(const dgi_plans_limites::direction& dir, std::size_t i) const {
    if (i == 0) return uniformes_[0];
    if (i == dgi_nb_grille - 1) return uniformes_[1];
    return evaluer(dir, dgi_grille[i]);
  }

  // Whether a crossing between two planes of N `n_a` and `n_b` could be better than an end
  // found: N runs along a path from one end to the other.
  static bool pourrait_ameliorer(const std::array<loc_meilleur, 2>& m, double n_a, double n_b) {
    return std::max(n_a, n_b) > m[0].valeur || -std::min(n_a, n_b) > m[1].valeur;
  }

  // Keeps the crossing of efforts `f` where it is better than the best of an end.
  void retenir(std::array<loc_meilleur, 2>& m, const vecteur& f, double theta, std::size_t i,
               bool sur_grille) const {
    for (std::size_t bout = 0; bout < 2; ++bout) {
      const double valeur = bout == 0 ? f[0] : -f[0];
      if (valeur > m[bout].valeur) m[bout] = {valeur, f, theta, i, sur_grille};
    }
  }

  // The plane between `a` and `b` whose fixed component takes the plane's value, by the
  // Illinois variant of the false position on s. Where the bracket closes first (the fixed
  // component's rounding), its nearer end within a thousand times the tolerance; none
  // otherwise.
  std::optional<loc_echantillon> croisement(const dgi_plans_limites::direction& dir, loc_echantillon a,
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
  const dgi_plans_limites& plans_;
  std::array<loc_echantillon, 2> uniformes_{};
  double tolerance_ = 0.0;
};

// The best crossing of end `bout` about the direction of `depart`, by a golden-section search
// of the direction within a step of the first scan on either side.
loc_meilleur loc_affiner_direction(const loc_recherche_extremites& recherche, int bout,
                                   const loc_meilleur& depart) {
  const double pas = 2.0 * std::numbers::pi / dgi_nb_directions;
  loc_meilleur meilleur = depart;
  double a = depart.theta - pas, b = depart.theta + pas;
  double t1 = b - dgi_or * (b - a), t2 = a + dgi_or * (b - a);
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
      t1 = b - dgi_or * (b - a);
      t2 = a + dgi_or * (b - a);
      f1 = evaluer(t1);
      f2 = evaluer(t2);
    } else if (gauche) {
      b = t2;
      t2 = t1;
      f2 = f1;
      t1 = b - dgi_or * (b - a);
      f1 = evaluer(t1);
    } else {
      a = t1;
      t1 = t2;
      f1 = f2;
      t2 = a + dgi_or * (b - a);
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
  const double pas = 2.0 * std::numbers::pi / dgi_nb_directions;
  double a = theta - pas, b = theta + pas;
  double t1 = b - dgi_or * (b - a), t2 = a + dgi_or * (b - a);
  loc_parcours p1 = recherche.parcourir(t1), p2 = recherche.parcourir(t2);
  while (b - a > precision_angle) {
    for (const loc_parcours* p : {&p1, &p2})
      if (p->approche == 0.0) return p->meilleurs;
    if (p1.approche >= p2.approche) {
      b = t2;
      t2 = t1;
      p2 = p1;
      t1 = b - dgi_or * (b - a);
      p1 = recherche.parcourir(t1);
    } else {
      a = t1;
      t1 = t2;
      p1 = p2;
      t2 = a + dgi_or * (b - a);
      p2 = recherche.parcourir(t2);
    }
  }
  return {};
}

// The direction of the strain gradient, in the table's frame, of the equilibrium of the
// efforts of the point `p` of the plane; none where the solve finds none within the bounds,
// or one without curvature.
std::optional<double> loc_direction_equilibre(const dgi_plan& plan, const point_xy& p) {
  vecteur d{0.0, 0.0, 0.0};
  zn8_statut ier{0, 0};
  eff_solliciter_section(plan.cle, plan.bornes, dgi_efforts(plan, p), d, ier, nullptr, false,
                         plan.borne ? &*plan.borne : nullptr);
  if (ier[0] != 0) return std::nullopt;
  // e0 + ky z - kz y = e0 + k (wy y + wz z): wy = -kz / k, wz = ky / k.
  const vecteur calcul = eff_vers_calcul(d);
  if (calcul[1] == 0.0 && calcul[2] == 0.0) return std::nullopt;
  return std::atan2(calcul[1], -calcul[2]);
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
  double n_bas = infini, n_haut = -infini;
  for (const point_xy& p : points) {
    for (int i = 0; i < 2; ++i) {
      bas[i] = std::min(bas[i], p[i]);
      haut[i] = std::max(haut[i], p[i]);
    }
    const double n = gradient[0] * p[0] + gradient[1] * p[1];
    n_bas = std::min(n_bas, n);
    n_haut = std::max(n_haut, n);
  }
  // What a point's search may leave it short of the boundary by, along N: a thousandth of
  // the points' range in each coordinate.
  const double tolerance_n =
      0.001 * (std::abs(gradient[0]) * (haut[0] - bas[0]) + std::abs(gradient[1]) * (haut[1] - bas[1]));
  // The planes and the first scan of their paths, made at the first end that needs them.
  std::optional<dgi_plans_limites> plans;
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
    // its place, so a table whose ends its points reach keeps its digits. Of its N, or of
    // half the points' range of N where that range is shorter than the N: a slice of the
    // domain near the capacity of its fixed moment spans a few per cent of its N, and half a
    // per cent of that N would leave a fifth of the slice's length to its tip; a quarter of a
    // per cent of its length leaves each end within what the table's points resolve along it,
    // whichever of its inside points the slice is drawn from.
    const double resolution =
        std::min(tolerance_n, 0.001 * std::hypot(pj[0], pj[1]) * std::hypot(gradient[0], gradient[1]));
    const double n_j = plan.col_0[0] + gradient[0] * pj[0] + gradient[1] * pj[1];
    const double seuil = std::max(
        resolution, ecart_extremite_admis *
                        (n_haut - n_bas < std::abs(n_j) ? (n_haut - n_bas) / 2.0 : std::abs(n_j)));
    // No effort of the section lies beyond its plastic bound's extreme N.
    if (plan.borne && sens * (plan.borne->effort_normal_extreme(bout == 0) - n_j) <= seuil) continue;
    if (!loc_peut_depasser(points, j, valeur, valeur(pj) + seuil - tolerance_n)) continue;
    if (!plans) {
      plans.emplace(dgi_points_bornes());
      if (!plans->valide()) return;
      recherche.emplace(plan, *plans);
      double approche = -infini, theta_proche = 0.0;
      for (int k = 0; k < dgi_nb_directions; ++k) {
        const double theta = 2.0 * std::numbers::pi * k / dgi_nb_directions;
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
    // A uniform state is the same along every direction: no other direction holds more.
    const auto affiner = [&](const loc_meilleur& depart) {
      if (depart.valeur == -infini ||
          (depart.sur_grille && (depart.intervalle == 0 || depart.intervalle == dgi_nb_grille - 1)))
        return depart;
      return loc_affiner_direction(*recherche, bout, depart);
    };
    loc_meilleur meilleur = affiner(meilleurs[static_cast<std::size_t>(bout)]);
    // The directions whose paths cross the plane near the end may make a band narrower than a
    // step of the scan, which the scan skips, finding only the end of another band, short of
    // the farthest point. That point's own equilibrium, within the bounds near the end, has
    // its strain gradient within that band or next to it: the end is sought about it too,
    // unless that direction lies in the band whose end was found and refined.
    const auto dans_la_bande = [&](double theta) {
      return meilleur.valeur > -infini && !meilleur.sur_grille &&
             std::abs(std::remainder(theta - meilleur.theta, 2.0 * std::numbers::pi)) <=
                 ecart_direction_bande;
    };
    if (!(meilleur.valeur > sens * n_j + seuil))
      if (const std::optional<double> theta = loc_direction_equilibre(plan, pj);
          theta && !dans_la_bande(*theta)) {
        loc_meilleur depart = recherche->parcourir(*theta).meilleurs[static_cast<std::size_t>(bout)];
        if (depart.valeur == -infini)
          depart = loc_chercher_croisement(*recherche, *theta)[static_cast<std::size_t>(bout)];
        if (const loc_meilleur m = affiner(depart); m.valeur > meilleur.valeur) meilleur = m;
      }
    if (meilleur.valeur == -infini) continue;
    const point_xy extremite{dgi_scalaire(plan.lignes[0], meilleur.efforts),
                             dgi_scalaire(plan.lignes[1], meilleur.efforts)};
    if (valeur(extremite) > valeur(pj) + seuil) loc_remplacer(points, j, centre, extremite);
  }
}
