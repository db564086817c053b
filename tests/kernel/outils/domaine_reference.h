#pragma once
// The domain of a reinforced section in the frame of a load set, and its slice by the plane of
// a fixed moment, on the exact capacity solver (support/capacite_exacte.h) alone: the laws as
// the program builds them, the frames, the one-dimensional searches, the ultimate moments at a
// level of N and the pieces of the slice along N, the capacity of the fixed moment and the
// reader of a case. Shared by the reference tools of the diagrams (reference_diagrammes.cpp,
// lobes_reference.cpp); it shares no code with the kernel.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/capacite_exacte.h"

namespace reference_diagrammes {

using point = std::array<double, 2>;
using effort = std::array<double, 3>;  // N, My, Mz (MN, MN.m)

constexpr double pi = std::numbers::pi;
constexpr double or_ = 0.6180339887498949;  // the golden ratio's inverse

// A constant that the program holds in single precision.
inline double simple(double v) { return static_cast<double>(static_cast<float>(v)); }

// ---------------------------------------------------------------------------------------
// Laws, as the program builds them for an ultimate limit state of a persistent situation
// at 28 days (no creep factor).

// The cubic spline through the curve f_cd (1 - (1 - e / eps_c2)^n) at 0, 0.2, 0.9 and 1 times
// eps_c2 that the program stores for an exponent other than 2: the second derivative zero at
// the origin and continuous at the inner points, the slope zero at eps_c2.
struct courbe_stockee {
  std::array<double, 4> x{}, y{}, pente{};

  courbe_stockee(double fcd, double eps_c2, double n) {
    x = {0.0, 0.2 * eps_c2, 0.9 * eps_c2, eps_c2};
    for (std::size_t i = 0; i < 4; ++i) y[i] = fcd * (1.0 - std::pow(1.0 - x[i] / eps_c2, n));
    const double h1 = x[1] - x[0], h2 = x[2] - x[1], h3 = x[3] - x[2];
    const double d1 = y[1] - y[0], d2 = y[2] - y[1], d3 = y[3] - y[2];
    // The slopes s0, s1, s2 (s3 = 0): 2 s0 + s1 = 3 d1 / h1, then at each inner point
    // s(i-1) / h(i) + 2 (1 / h(i) + 1 / h(i+1)) s(i) + s(i+1) / h(i+1)
    //   = 3 (d(i) / h(i)^2 + d(i+1) / h(i+1)^2), solved by elimination.
    std::array<std::array<double, 4>, 3> m{
        {{2.0, 1.0, 0.0, 3.0 * d1 / h1},
         {1.0 / h1, 2.0 * (1.0 / h1 + 1.0 / h2), 1.0 / h2, 3.0 * (d1 / (h1 * h1) + d2 / (h2 * h2))},
         {0.0, 1.0 / h2, 2.0 * (1.0 / h2 + 1.0 / h3), 3.0 * (d2 / (h2 * h2) + d3 / (h3 * h3))}}};
    for (std::size_t i = 1; i < 3; ++i) {
      const double f = m[i][i - 1] / m[i - 1][i - 1];
      for (std::size_t j = 0; j < 4; ++j) m[i][j] -= f * m[i - 1][j];
    }
    pente[3] = 0.0;
    pente[2] = m[2][3] / m[2][2];
    pente[1] = (m[1][3] - m[1][2] * pente[2]) / m[1][1];
    pente[0] = (m[0][3] - m[0][1] * pente[1]) / m[0][0];
  }

  // The Hermite cubic of the interval that holds e (0 <= e <= eps_c2).
  double operator()(double e) const {
    std::size_t k = e < x[1] ? 0 : e < x[2] ? 1 : 2;
    const double h = x[k + 1] - x[k], t = (e - x[k]) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * y[k] + (t3 - 2 * t2 + t) * h * pente[k] +
           (-2 * t3 + 3 * t2) * y[k + 1] + (t3 - t2) * h * pente[k + 1];
  }
};

// The concrete of strength fck (MPa): f_cd = fck / 1.5; eps_c2 = 0.002, eps_cu2 = 0.0035 and
// n = 2 below C50; from C50 on eps_c2 = (2 + 0.085 (fck - 50)^0.53) / 1000, no more than
// eps_cu2 = (2.6 + 35 ((90 - fck) / 100)^4) / 1000, and n = 1.4 + 23.4 ((90 - fck) / 100)^4,
// no less than 1.4, with the program's single-precision constants. The curve of degree 2 is
// stored exactly; another is stored as `courbe_stockee` (the power itself with `exacte`).
inline oracle_beton beton_programme(double fck, bool exacte) {
  oracle_beton b;
  b.fcd = fck / 1.5;
  if (fck < 50.0) {
    b.eps_c2 = simple(0.002);
    b.eps_cu2 = simple(0.0035);
    b.n = 2.0;
    return b;
  }
  b.eps_cu2 = (simple(2.6) + 35.0 * std::pow((90.0 - fck) / 100.0, 4)) / 1000.0;
  b.eps_c2 = std::min((2.0 + simple(0.085) * std::pow(fck - 50.0, simple(0.53))) / 1000.0, b.eps_cu2);
  b.n = std::max(simple(1.4) + simple(23.4) * std::pow((90.0 - fck) / 100.0, 4), 1.4);
  if (!exacte) b.courbe = courbe_stockee(b.fcd, b.eps_c2, b.n);
  return b;
}

// The bars of strength fyk (MPa) and ductility class A, B or C: elastic (200000 MPa), flat at
// fyk / 1.15, bounded in tension at 0.025, 0.05 or 0.075; carrying compression when confined.
inline oracle_acier acier_programme(double fyk, char classe, bool confine) {
  oracle_acier a;
  a.fyd = fyk / simple(1.15);
  a.es = 200000.0;
  a.eps_uk = classe == 'A' ? simple(0.025) : classe == 'C' ? simple(0.075) : simple(0.05);
  a.compression = confine;
  return a;
}

// A bar's area (m2) from its diameter (mm), with the program's single-precision pi.
inline double aire_barre(double diametre_mm) {
  const double d = diametre_mm / 1000.0;
  return simple(pi) * d * d / 4.0;
}

// ---------------------------------------------------------------------------------------
// Frames.

// A load set's frame: its origin (m) and the angle (radians) its axes are turned by from Y
// towards Z.
struct repere {
  double y0 = 0.0, z0 = 0.0, alpha = 0.0;
};

// The gross frame: the centroid and the principal axes of the concrete outline (the bars
// count for nothing in the gross section). The angle is atan(2 Iyz / (Iz - Iy)) / 2, with
// Iy = integral of z^2, Iz of y^2 and Iyz of y z about the centroid; 0 where |Iyz| is at most
// 1e-12 and pi / 4 where Iy = Iz.
inline repere repere_brut(const std::vector<point>& contour) {
  double a = 0.0, sy = 0.0, sz = 0.0, syy = 0.0, szz = 0.0, syz = 0.0;
  for (std::size_t i = 0; i < contour.size(); ++i) {
    const auto [y0, z0] = contour[i];
    const auto [y1, z1] = contour[(i + 1) % contour.size()];
    const double c = y0 * z1 - y1 * z0;
    a += c / 2.0;
    sy += (y0 + y1) * c / 6.0;
    sz += (z0 + z1) * c / 6.0;
    syy += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12.0;
    szz += (z0 * z0 + z0 * z1 + z1 * z1) * c / 12.0;
    syz += (y0 * z1 + 2.0 * y0 * z0 + 2.0 * y1 * z1 + y1 * z0) * c / 24.0;
  }
  repere r;
  r.y0 = sy / a;
  r.z0 = sz / a;
  const double iy = szz - a * r.z0 * r.z0, iz = syy - a * r.y0 * r.y0, iyz = syz - a * r.y0 * r.z0;
  if (std::abs(iyz) <= 1e-12)
    r.alpha = 0.0;
  else if (iy == iz)
    r.alpha = pi / 4.0;
  else
    r.alpha = std::atan(2.0 * iyz / (iz - iy)) / 2.0;
  return r;
}

// The coordinates of `p` in the frame `r`.
inline point dans_repere(const point& p, const repere& r) {
  const double dy = p[0] - r.y0, dz = p[1] - r.z0, c = std::cos(r.alpha), s = std::sin(r.alpha);
  return {dy * c + dz * s, -dy * s + dz * c};
}

// ---------------------------------------------------------------------------------------
// One-dimensional searches.

// A root of `f` on [a, b], whose values fa and fb there differ in sign (or one is 0), by the
// Illinois variant of the false position, to `tolerance` on f or 1e-14 of the interval.
template <class F>
double racine_illinois(F f, double a, double b, double fa, double fb, double tolerance) {
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  double x = a;
  int cote = 0;
  const double largeur = std::abs(b - a);
  for (int i = 0; i < 300 && std::abs(b - a) > 1e-14 * largeur; ++i) {
    x = (a * fb - b * fa) / (fb - fa);
    const double fx = f(x);
    if (std::abs(fx) <= tolerance) return x;
    if ((fx > 0.0) == (fb > 0.0)) {
      b = x;
      fb = fx;
      if (cote == -1) fa /= 2.0;
      cote = -1;
    } else {
      a = x;
      fa = fx;
      if (cote == 1) fb /= 2.0;
      cote = 1;
    }
  }
  return x;
}

// The greatest of `f` on [a, b] (the argument and the value), by golden sections down to
// `precision` of the interval (or to the rounding of its ends): f is taken to be unimodal
// there.
template <class F>
std::pair<double, double> plus_grand_dore(F f, double a, double b, double precision) {
  const double fin = std::max(precision * std::abs(b - a), 8.0 * std::numeric_limits<double>::epsilon() *
                                                               std::max(std::abs(a), std::abs(b)));
  double c = b - or_ * (b - a), d = a + or_ * (b - a), fc = f(c), fd = f(d);
  for (int i = 0; i < 200 && std::abs(b - a) > fin; ++i) {
    if (fc >= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - or_ * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + or_ * (b - a);
      fd = f(d);
    }
  }
  return fc >= fd ? std::pair{c, fc} : std::pair{d, fd};
}

// ---------------------------------------------------------------------------------------
// The domain of a section in the frame of its load set, and its slice by the plane of a
// fixed moment.

// The convex hull of the points, counterclockwise (Andrew's monotone chain); two points for
// points on one line.
inline std::vector<point> enveloppe_convexe(std::vector<point> p) {
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  const auto tourne = [](const point& o, const point& a, const point& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<point> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && tourne(h[k - 2], h[k - 1], p[i]) <= 0.0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && tourne(h[k - 2], h[k - 1], p[i - 1]) <= 0.0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

struct cas_diagramme {
  double fck = 30.0, fyk = 500.0;
  char classe = 'B';
  bool confine = false;
  bool brut = false;  ///< the gross frame, in place of `repere`
  repere cadre;       ///< the load set's frame, its angle in radians
  std::vector<point> contour;
  std::vector<std::array<double, 3>> barres;  ///< y, z (m), diameter (mm)
  int fixe = 2;                               ///< the fixed moment: 1 My, 2 Mz
  bool plus = false;                          ///< a level of the greatest value (else the least)
  double niveau = 1.0;
  std::optional<double> valeur;  ///< the fixed value itself, in place of a level
};

class domaine_section {
 public:
  domaine_section(const cas_diagramme& c, bool loi_exacte)
      : cadre_(c.brut ? repere_brut(c.contour) : c.cadre),
        fixe_(static_cast<std::size_t>(c.fixe)),
        libre_(c.fixe == 1 ? 2 : 1),
        exact_(construire(c, loi_exacte)),
        e_uk_(acier_programme(c.fyk, c.classe, c.confine).eps_uk),
        e_cu_(beton_programme(c.fck, loi_exacte).eps_cu2) {
    n_min_ = exact_.n_min();
    n_max_ = exact_.n_max();
    const oracle_acier acier = acier_programme(c.fyk, c.classe, c.confine);
    // The bars' law turns at -fyd / Es, and at fyd / Es or, carrying no compression, at 0.
    seuils_barres_ = {-acier.fyd / acier.es, c.confine ? acier.fyd / acier.es : 0.0};
    // Where the most compressed concrete vertex changes: the outward normals of the sides of
    // the outline's convex hull; where the most stretched bar changes: the inward normals of
    // the sides of the bars' hull.
    std::vector<point> barres;
    for (const oracle_barre& b : barres_) barres.push_back({b.y, b.z});
    for (const auto& [points, sens] : {std::pair{contour_, 1.0}, std::pair{barres, -1.0}}) {
      const std::vector<point> h = enveloppe_convexe(points);
      for (std::size_t i = 0; h.size() > 1 && i < h.size(); ++i) {
        const point& p = h[i];
        const point& q = h[(i + 1) % h.size()];
        const double phi = std::atan2(-sens * (q[0] - p[0]), sens * (q[1] - p[1]));
        directions_pivots_.push_back(phi < 0.0 ? phi + 2.0 * pi : phi);
      }
    }
  }

  /// The number of directions sampled evenly about the circle.
  static constexpr int directions_uniformes = 72;

  const oracle_section& exact() const { return exact_; }
  const repere& cadre() const { return cadre_; }
  double n_min() const { return n_min_; }
  double n_max() const { return n_max_; }
  std::size_t fixe() const { return fixe_; }
  std::size_t libre() const { return libre_; }

  /// The efforts of the uniform state of the least (all at -eps_uk) or the greatest force.
  effort uniforme(bool compression) const {
    return exact_.efforts({compression ? e_cu_ : -e_uk_, 0.0, 0.0});
  }

  /// The pivot plane of the direction `phi` of the strain gradient and of the parameter s:
  /// from every bar at -eps_uk (0), turning about the most stretched bar until the most
  /// compressed concrete fibre reaches eps_cu2 (1), then about that fibre until the whole
  /// section is at eps_cu2 (2); the normal force grows with s. The strain at the level u
  /// (along w = (cos phi, sin phi)) is eb + c (u - bas).
  struct plan {
    double wy = 1.0, wz = 0.0, s = 0.0, bas = 0.0, eb = 0.0, c = 0.0;
    double deformation(double y, double z) const { return eb + c * (wy * y + wz * z - bas); }
  };
  plan plan_pivot(double phi, double s) const {
    plan p{std::cos(phi), std::sin(phi), s};
    double haut = -std::numeric_limits<double>::infinity();
    for (const point& q : contour_) haut = std::max(haut, p.wy * q[0] + p.wz * q[1]);
    p.bas = haut;
    for (const oracle_barre& b : barres_) p.bas = std::min(p.bas, p.wy * b.y + p.wz * b.z);
    const double eh = s <= 1.0 ? -e_uk_ + s * (e_cu_ + e_uk_) : e_cu_;
    p.eb = s <= 1.0 ? -e_uk_ : -e_uk_ + (s - 1.0) * (e_cu_ + e_uk_);
    p.c = std::max(0.0, (eh - p.eb) / (haut - p.bas));
    return p;
  }
  effort efforts(const plan& p) const {
    return exact_.efforts({p.eb - p.c * p.bas, p.c * p.wz, -p.c * p.wy});
  }

  /// The pivot plane of the direction `phi` whose normal force is `n` (n_min() < n < n_max()).
  plan plan_ultime(double phi, double n) const {
    const double echelle = std::abs(n_min_) + std::abs(n_max_);
    const double s = racine_illinois([&](double x) { return efforts(plan_pivot(phi, x))[0] - n; }, 0.0,
                                     2.0, n_min_ - n, n_max_ - n, 1e-14 * echelle);
    return plan_pivot(phi, s);
  }

  /// The ultimate state of the direction `phi` whose normal force is `n`.
  effort ultime(double phi, double n) const { return efforts(plan_ultime(phi, n)); }

  /// The directions of the strain gradient at which the ultimate moments at `n` are sampled,
  /// in increasing order in [0, 2 pi), with their ultimate planes: 72 about the circle and
  /// those where the ultimate state changes its rule, at which the moments turn sharply (an
  /// extreme may lie there, between two of the 72): where the most compressed concrete vertex
  /// or the most stretched bar changes (across the sides of their convex hulls), and, found
  /// by a secant between two samples, where the state at `n` passes from turning about the bar
  /// to turning about the concrete fibre and where a bar's law changes its slope (at its yield
  /// strains, and at 0 for bars that carry no compression). The golden sections about a
  /// sample then never span such a turn and the smooth extreme beside it unawares.
  struct echantillon {
    double phi = 0.0;
    plan p;
  };
  std::vector<echantillon> echantillons(double n) const {
    std::vector<double> d;
    for (int k = 0; k < directions_uniformes; ++k) d.push_back(2.0 * pi * k / directions_uniformes);
    d.insert(d.end(), directions_pivots_.begin(), directions_pivots_.end());
    d = sans_doublons(std::move(d));
    std::vector<echantillon> e;
    for (const double phi : d) e.push_back({phi, plan_ultime(phi, n)});
    // Each change of rule: a function of the plane that changes sign there.
    std::vector<std::function<double(const plan&)>> seuils{[](const plan& p) { return p.s - 1.0; }};
    for (const oracle_barre& b : barres_)
      for (const double seuil : seuils_barres_)
        seuils.push_back([&b, seuil](const plan& p) { return p.deformation(b.y, b.z) - seuil; });
    const std::size_t nb = e.size();
    for (const auto& seuil : seuils)
      for (std::size_t k = 0; k < nb; ++k) {
        const double a = e[k].phi, b = k + 1 < nb ? e[k + 1].phi : e[0].phi + 2.0 * pi;
        const double va = seuil(e[k].p), vb = seuil(e[(k + 1) % nb].p);
        if ((va >= 0.0) != (vb >= 0.0)) d.push_back(std::fmod(a + (b - a) * va / (va - vb), 2.0 * pi));
      }
    std::vector<echantillon> tous;
    for (const double phi : sans_doublons(std::move(d))) {
      const auto deja =
          std::find_if(e.begin(), e.end(), [phi](const echantillon& x) { return x.phi == phi; });
      tous.push_back(deja != e.end() ? *deja : echantillon{phi, plan_ultime(phi, n)});
    }
    return tous;
  }

  /// The directions in increasing order, one of each (an edge's normal may be one of the 72):
  /// each sample's neighbours bound the golden sections about it.
  static std::vector<double> sans_doublons(std::vector<double> d) {
    std::sort(d.begin(), d.end());
    d.erase(std::unique(d.begin(), d.end(), [](double a, double b) { return b - a <= 1e-12; }), d.end());
    if (d.size() > 1 && d.back() >= d.front() + 2.0 * pi - 1e-12) d.pop_back();
    return d;
  }

  /// The direction `decalage` samples away from the k-th, counted round the circle (below 0
  /// or past 2 pi), and its index.
  static std::pair<double, std::size_t> voisine(const std::vector<double>& phis, std::size_t k,
                                                int decalage) {
    const long nb = static_cast<long>(phis.size()), i = static_cast<long>(k) + decalage;
    const long j = ((i % nb) + nb) % nb;
    return {phis[static_cast<std::size_t>(j)] + 2.0 * pi * static_cast<double>((i - j) / nb),
            static_cast<std::size_t>(j)};
  }

  /// The directions of the samples at `n` (`phis`) and the fixed moment at each.
  std::vector<double> moments_fixes(double n, std::vector<double>& phis) const {
    std::vector<double> f;
    phis.clear();
    for (const echantillon& e : echantillons(n)) {
      phis.push_back(e.phi);
      f.push_back(efforts(e.p)[fixe_]);
    }
    return f;
  }

  /// The least and the greatest fixed moment over the ultimate moments at `n`, and the
  /// directions that reach them: the samples, and golden sections between each two
  /// consecutive samples near each of the three samples that are the best local extremes.
  struct extremes_niveau {
    double min = 0.0, max = 0.0, phi_min = 0.0, phi_max = 0.0;
  };
  extremes_niveau extremes(double n) const {
    std::vector<double> phis;
    const std::vector<double> f = moments_fixes(n, phis);
    const std::size_t nb = phis.size();
    const auto angle = [&](std::size_t k, int decalage) { return voisine(phis, k, decalage).first; };
    extremes_niveau e;
    for (const double sens : {1.0, -1.0}) {
      // The samples that are local extremes, best first; the three best are refined.
      std::vector<std::pair<double, std::size_t>> locaux;
      for (std::size_t k = 0; k < nb; ++k)
        if (sens * f[k] >= sens * f[(k + nb - 1) % nb] && sens * f[k] >= sens * f[(k + 1) % nb])
          locaux.push_back({-sens * f[k], k});
      std::sort(locaux.begin(), locaux.end());
      double meilleur = -locaux.front().first, phi_meilleur = phis[locaux.front().second];
      for (std::size_t i = 0; i < std::min<std::size_t>(locaux.size(), 3); ++i) {
        const std::size_t k = locaux[i].second;
        // Between each two samples within a step of the 72 of it, apart: a sample may be a
        // sharp turn with a smooth extreme beside it, beyond a nearer sample.
        const double pas = 2.0 * pi / directions_uniformes;
        int gauche = -1, droite = 1;
        while (gauche > -static_cast<int>(nb) && angle(k, gauche) > phis[k] - pas) --gauche;
        while (droite < static_cast<int>(nb) && angle(k, droite) < phis[k] + pas) ++droite;
        for (int j = gauche; j < droite; ++j) {
          const auto [phi, v] = plus_grand_dore([&](double x) { return sens * ultime(x, n)[fixe_]; },
                                                angle(k, j), angle(k, j + 1), 1e-8);
          if (v > meilleur) {
            meilleur = v;
            phi_meilleur = phi;
          }
        }
      }
      (sens > 0.0 ? e.max : e.min) = sens * meilleur;
      (sens > 0.0 ? e.phi_max : e.phi_min) = phi_meilleur;
    }
    return e;
  }

  /// How far inside the slice the level `n` lies for the fixed value `c`: the lesser of c -
  /// min and max - c over the ultimate moments at n; negative where the plane misses the
  /// domain. At the extreme forces the domain is the uniform state's point.
  double marge(double n, double c) const {
    if (n <= n_min_ || n >= n_max_) return -std::abs(uniforme(n >= n_max_)[fixe_] - c);
    const extremes_niveau e = extremes(n);
    return std::min(c - e.min, e.max - c);
  }

  /// The free moments at which the boundary of the ultimate moments at `n` crosses the fixed
  /// value `c`, in increasing order: the slice at n runs between consecutive pairs of them.
  std::vector<double> traversees(double n, double c) const {
    const auto f = [&](double phi) { return ultime(phi, n)[fixe_] - c; };
    std::vector<double> phis;
    std::vector<double> v = moments_fixes(n, phis);
    for (double& x : v) x -= c;
    const std::size_t nb = phis.size();
    const auto angle = [&](std::size_t k, int decalage) { return voisine(phis, k, decalage).first; };
    const auto at = [&](std::size_t k, int decalage) { return v[voisine(phis, k, decalage).second]; };
    const double tolerance = 1e-14 * (std::abs(c) + 1.0);
    std::vector<double> racines;
    for (std::size_t k = 0; k < nb; ++k) {
      if ((at(k, 0) >= 0.0) != (at(k, 1) >= 0.0))
        racines.push_back(racine_illinois(f, angle(k, 0), angle(k, 1), at(k, 0), at(k, 1), tolerance));
      // A crossing pair between two directions: about a local extreme on the wrong side.
      for (const double sens : {1.0, -1.0}) {
        if (!(sens * at(k, 0) < 0.0 && sens * at(k, 0) >= sens * at(k, -1) &&
              sens * at(k, 0) >= sens * at(k, 1)))
          continue;
        const auto [phi, w] =
            plus_grand_dore([&](double x) { return sens * f(x); }, angle(k, -1), angle(k, 1), 1e-9);
        if (w < 0.0) continue;
        racines.push_back(racine_illinois(f, angle(k, -1), phi, at(k, -1), sens * w, tolerance));
        racines.push_back(racine_illinois(f, phi, angle(k, 1), sens * w, at(k, 1), tolerance));
      }
    }
    std::vector<double> libres;
    for (const double phi : racines) libres.push_back(ultime(phi, n)[libre_]);
    std::sort(libres.begin(), libres.end());
    return libres;
  }

  /// The least and the greatest fixed moment at 97 levels of N from n_min() to n_max() (at
  /// those two, the uniform state's).
  struct niveau_profil {
    double n = 0.0, min = 0.0, max = 0.0;
  };
  std::vector<niveau_profil> profil() const {
    constexpr int nb = 96;
    std::vector<niveau_profil> p;
    for (int k = 0; k <= nb; ++k) {
      const double n = k == nb ? n_max_ : n_min_ + (n_max_ - n_min_) * k / nb;
      if (k == 0 || k == nb) {
        const double v = uniforme(k == nb)[fixe_];
        p.push_back({n, v, v});
      } else {
        const extremes_niveau e = extremes(n);
        p.push_back({n, e.min, e.max});
      }
    }
    return p;
  }

  /// The local extremes along N of the fixed moment's greatest (`plus`) or least value over
  /// the ultimate moments at each level, from the profile's inner levels refined by golden
  /// sections: each (N, value, 1 for a hump towards the capacity or 0 for a saddle between
  /// two). Between two humps a fixed value beyond the saddle but short of both humps cuts the
  /// slice in two pieces. Unless `complet`, only the humps that may be the greatest: a hump
  /// whose level falls short of the best level by more than twice its rise over its
  /// neighbours is left out, and so are the saddles.
  std::vector<std::array<double, 3>> bosses(const std::vector<niveau_profil>& p, bool plus,
                                            bool complet) const {
    const double sens = plus ? 1.0 : -1.0;
    const auto f = [&](std::size_t k) { return sens * (plus ? p[k].max : p[k].min); };
    const auto h = [&](double n) {
      const extremes_niveau e = extremes(n);
      return sens * (plus ? e.max : e.min);
    };
    double meilleur = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < p.size(); ++k) meilleur = std::max(meilleur, f(k));
    std::vector<std::array<double, 3>> b;
    for (std::size_t k = 1; k + 1 < p.size(); ++k)
      for (const double sommet : {1.0, -1.0}) {
        if (sommet * f(k) < sommet * f(k - 1) || sommet * f(k) < sommet * f(k + 1)) continue;
        if (!complet &&
            (sommet < 0.0 || f(k) + 2.0 * std::max(f(k) - f(k - 1), f(k) - f(k + 1)) < meilleur))
          continue;
        const auto [n, v] =
            plus_grand_dore([&](double x) { return sommet * h(x); }, p[k - 1].n, p[k + 1].n, 1e-7);
        const bool niveau = sommet * f(k) > v;
        b.push_back({niveau ? p[k].n : n, sens * sommet * (niveau ? sommet * f(k) : v),
                     sommet > 0.0 ? 1.0 : 0.0});
      }
    return b;
  }

  /// The pieces of the slice by the plane of the fixed value `c`, each [N least, N greatest],
  /// from the profile `p`. With `residu`, the slice of the domain widened by that part of the
  /// efforts' norm (taken as that of (N, c)) in the fixed moment: the efforts that an
  /// equilibrium accepting that residual may carry.
  std::vector<std::array<double, 2>> morceaux(double c, const std::vector<niveau_profil>& p,
                                              double residu = 0.0) const {
    const int nb = static_cast<int>(p.size()) - 1;
    const auto niveau = [&](int k) { return p[static_cast<std::size_t>(k)].n; };
    const auto g = [&](double n) { return marge(n, c) + residu * std::hypot(n, c); };
    std::vector<double> m;
    for (const niveau_profil& l : p)
      m.push_back(std::min(c - l.min, l.max - c) + residu * std::hypot(l.n, c));
    const auto mk = [&](int k) { return m[static_cast<std::size_t>(k)]; };
    const double tolerance = 1e-13 * (std::abs(c) + 1.0);
    std::vector<double> bornes{n_min_, n_max_};
    for (int k = 0; k < nb; ++k)
      if ((mk(k) >= 0.0) != (mk(k + 1) >= 0.0))
        bornes.push_back(racine_illinois(g, niveau(k), niveau(k + 1), mk(k), mk(k + 1), tolerance));
    // A piece (sens 1) or a gap (sens -1) narrower than the levels' step, about a level whose
    // margin is a local extreme on the wrong side.
    for (int k = 0; k <= nb; ++k)
      for (const double sens : {1.0, -1.0}) {
        const bool interieur = mk(k) >= 0.0;
        if (interieur == (sens > 0.0)) continue;
        if ((k > 0 && sens * mk(k - 1) > sens * mk(k)) || (k < nb && sens * mk(k + 1) > sens * mk(k)))
          continue;
        const int a = std::max(k - 1, 0), b = std::min(k + 1, nb);
        const auto [n, w] =
            plus_grand_dore([&](double x) { return sens * g(x); }, niveau(a), niveau(b), 1e-8);
        if ((sens * w >= 0.0) == interieur) continue;
        bornes.push_back(racine_illinois(g, niveau(a), n, mk(a), sens * w, tolerance));
        bornes.push_back(racine_illinois(g, n, niveau(b), sens * w, mk(b), tolerance));
      }
    // Ends found twice (from a change of sign and about an extreme) are one.
    std::sort(bornes.begin(), bornes.end());
    bornes.erase(std::unique(bornes.begin(), bornes.end(),
                             [&](double a, double b) { return b - a <= 1e-12 * (n_max_ - n_min_); }),
                 bornes.end());
    std::vector<std::array<double, 2>> pieces;
    for (std::size_t i = 0; i + 1 < bornes.size(); ++i) {
      if (!(g((bornes[i] + bornes[i + 1]) / 2.0) >= 0.0)) continue;
      if (!pieces.empty() && pieces.back()[1] == bornes[i])
        pieces.back()[1] = bornes[i + 1];
      else
        pieces.push_back({bornes[i], bornes[i + 1]});
    }
    return pieces;
  }

  /// The efforts of a load of the plane: normal force n, fixed moment c, free moment m.
  effort charge(double n, double c, double m) const {
    effort e{n, 0.0, 0.0};
    e[fixe_] = c;
    e[libre_] = m;
    return e;
  }

  /// How far the efforts lie outside the domain: the exact solver's distance (MN.m) to the
  /// ultimate moments at their N, negative inside; beyond the extreme forces, the distance
  /// (MN) of N to them.
  double excedent(const effort& e) const {
    if (const std::optional<double> d = exact_.excedent(e[0], e[1], e[2])) return *d;
    return e[0] < n_min_ ? n_min_ - e[0] : e[0] - n_max_;
  }

 private:
  // The section in the frame: its outline and bars at their coordinates there.
  oracle_section construire(const cas_diagramme& c, bool loi_exacte) {
    for (const point& p : c.contour) contour_.push_back(dans_repere(p, cadre_));
    for (const auto& [y, z, d] : c.barres) {
      const point p = dans_repere({y, z}, cadre_);
      barres_.push_back({p[0], p[1], aire_barre(d)});
    }
    return oracle_section(contour_, barres_, beton_programme(c.fck, loi_exacte),
                          acier_programme(c.fyk, c.classe, c.confine));
  }

  std::vector<point> contour_;
  std::vector<oracle_barre> barres_;
  std::vector<double> directions_pivots_;
  std::array<double, 2> seuils_barres_{};
  repere cadre_;
  std::size_t fixe_, libre_;
  oracle_section exact_;
  double e_uk_, e_cu_, n_min_ = 0.0, n_max_ = 0.0;
};

// The capacity of the fixed moment: its least and greatest values over the domain, and the
// efforts that reach them: the best of the humps along N of the profile and of the uniform
// states at the extreme forces, and of the exact solver's own search (`extreme`). `ecart` is
// by how much the two searches differ (MN.m), and
// `bosses` the humps of each side (least, greatest) and, on the side `cote_complet`, every
// hump and saddle.
struct capacite {
  double min = 0.0, max = 0.0;
  effort point_min{}, point_max{};
  double ecart = 0.0;
  std::array<std::vector<std::array<double, 3>>, 2> bosses;
};

inline capacite capacite_section(const domaine_section& d,
                                 const std::vector<domaine_section::niveau_profil>& p,
                                 bool cote_complet) {
  capacite cap;
  std::array<double, 3> g{0.0, 0.0, 0.0};
  g[d.fixe()] = 1.0;
  for (const bool plus : {false, true}) {
    const double sens = plus ? 1.0 : -1.0;
    const bool compression = sens * p.back().max > sens * p.front().max;
    double meilleur = p[compression ? p.size() - 1 : 0].max;
    effort point = d.uniforme(compression);
    cap.bosses[plus] = d.bosses(p, plus, plus == cote_complet);
    for (const auto& [n, v, sommet] : cap.bosses[plus]) {
      if (sommet == 0.0 || sens * v <= sens * meilleur) continue;
      const domaine_section::extremes_niveau x = d.extremes(n);
      meilleur = v;
      point = d.ultime(plus ? x.phi_max : x.phi_min, n);
    }
    const oracle_section::extreme_composante e = d.exact().extreme(g, plus);
    cap.ecart = std::max(cap.ecart, std::abs(e.valeur - meilleur));
    if (sens * e.valeur > sens * meilleur) {
      meilleur = e.valeur;
      if (e.n <= d.n_min() || e.n >= d.n_max()) {
        point = d.uniforme(e.n >= d.n_max());
      } else {
        const domaine_section::extremes_niveau x = d.extremes(e.n);
        point = d.ultime(plus ? x.phi_max : x.phi_min, e.n);
      }
    }
    (plus ? cap.max : cap.min) = meilleur;
    (plus ? cap.point_max : cap.point_min) = point;
  }
  return cap;
}

// ---------------------------------------------------------------------------------------
// Reading a case.
//
//   beton FCK                      (MPa)
//   acier FYK A|B|C OUI|NON        (MPa, ductility class, bars carrying compression)
//   repere GEOM | BRUT | Y0 Z0 ANGLE   (m, m, degrees from Y towards Z)
//   point Y Z                      (the concrete outline, in order; m)
//   barre Y Z DIAMETRE             (m, m, mm)
//   fixe MY|MZ MIN|MAX NIVEAU      (the fixed moment at NIVEAU times its least or greatest)
//   fixe MY|MZ VALEUR V            (or at the value V, MN.m)
// with `#` starting a comment.

inline std::optional<cas_diagramme> lire_cas(std::istream& in, std::string& erreur) {
  cas_diagramme c;
  std::string ligne;
  bool fixe = false;
  int numero = 0;
  while (std::getline(in, ligne)) {
    ++numero;
    if (const std::size_t diese = ligne.find('#'); diese != std::string::npos) ligne.resize(diese);
    std::istringstream mots(ligne);
    std::string cle;
    if (!(mots >> cle)) continue;
    bool lu = true;
    if (cle == "beton") {
      lu = static_cast<bool>(mots >> c.fck);
    } else if (cle == "acier") {
      std::string classe, conf;
      lu = static_cast<bool>(mots >> c.fyk >> classe >> conf) && classe.size() == 1 &&
           std::strchr("ABC", classe[0]) && (conf == "OUI" || conf == "NON");
      if (lu) {
        c.classe = classe[0];
        c.confine = conf == "OUI";
      }
    } else if (cle == "repere") {
      std::string premier;
      lu = static_cast<bool>(mots >> premier);
      if (lu && premier == "BRUT") {
        c.brut = true;
      } else if (lu && premier != "GEOM") {
        double angle = 0.0;
        c.cadre.y0 = std::stod(premier);
        lu = static_cast<bool>(mots >> c.cadre.z0 >> angle);
        // The program turns the degrees into radians so.
        c.cadre.alpha = 1.5707963267948966 * angle / 90.0;
      }
    } else if (cle == "point") {
      point p;
      lu = static_cast<bool>(mots >> p[0] >> p[1]);
      c.contour.push_back(p);
    } else if (cle == "barre") {
      std::array<double, 3> b;
      lu = static_cast<bool>(mots >> b[0] >> b[1] >> b[2]);
      c.barres.push_back(b);
    } else if (cle == "fixe") {
      std::string composante, cote;
      double v = 0.0;
      lu = static_cast<bool>(mots >> composante >> cote >> v) &&
           (composante == "MY" || composante == "MZ") &&
           (cote == "MIN" || cote == "MAX" || cote == "VALEUR");
      c.fixe = composante == "MY" ? 1 : 2;
      c.plus = cote == "MAX";
      if (cote == "VALEUR")
        c.valeur = v;
      else
        c.niveau = v;
      fixe = true;
    } else {
      lu = false;
    }
    if (!lu) {
      erreur = "line " + std::to_string(numero) + " not understood: " + ligne;
      return std::nullopt;
    }
  }
  if (c.contour.size() < 3 || c.barres.empty() || !fixe) {
    erreur = "a case needs an outline of three points or more, bars and the fixed moment";
    return std::nullopt;
  }
  return c;
}

}  // namespace reference_diagrammes
