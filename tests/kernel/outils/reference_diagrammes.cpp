// The exact reference of interaction diagrams near their fixed moment's capacity, for the
// sweep of scripts/generer_diagrammes.py and scripts/comparer_diagrammes.py. It is a test
// tool and shares no code with the kernel: the efforts of a strain plane are those of the
// exact capacity solver (support/capacite_exacte.h); the laws as the program builds them,
// the frames and the searches below are its own.
//
// For a case (read by `lire_cas`: the concrete outline and its bars, the materials, the load
// set's frame, the fixed moment, least or greatest, and its level) it prints:
// - the least and the greatest value of the fixed moment over the section's domain (the
//   capacity), the efforts that reach them, and the fixed value, the level times one of them;
// - the humps and saddles along N of the fixed moment's extreme on that side;
// - the slice of the domain by the plane of the fixed value, as pieces along N, each from
//   its least to its greatest N. At a level of N the plane meets the domain where the
//   fixed value lies between the least and the greatest fixed moment over the ultimate
//   moments of that level; the margin, the lesser of the two distances, is taken on 97
//   levels, each change of sign is refined by root, and about every level that is a local
//   extreme of the margin a golden section looks for a piece (or a gap) narrower than the
//   levels' step; each piece also widened by the equilibrium's accepted residual;
// - points of each piece's boundary: at levels of N, the least and the greatest free moment
//   of the slice, from the crossings of the fixed value by the ultimate moments at that N;
// - loads in the plane, inside and outside each piece, beyond its ends and in the gaps, each
//   with whether the section carries it, from the exact solver's distance to the ultimate
//   moments at its N (positive outside);
// - checks of its searches against each other and against the exact solver's own.
//
// The ultimate moments at a level of N are found direction by direction of the strain
// gradient on the pivot planes (the most stretched bar at its bound, turning until the most
// compressed fibre reaches its own, then about that fibre), at 72 directions and at every
// direction where the pivot plane changes its rule (`directions`), then by golden sections
// near each direction that is a local extreme.
//
// Usage: vok_reference_diagrammes [--loi-exacte] CASE        (prints the reference)
//        vok_reference_diagrammes [--loi-exacte] --profil CASE N1 N2 LEVELS
//                                          (the fixed moment's least and greatest along N)
//        vok_reference_diagrammes --verifier            (hand calculations)
//        vok_reference_diagrammes --verifier-connues    (and known slices, a few seconds)
// `--loi-exacte` takes the concrete's power curve itself where the program stores cubics.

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
double simple(double v) { return static_cast<double>(static_cast<float>(v)); }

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
oracle_beton beton_programme(double fck, bool exacte) {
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
oracle_acier acier_programme(double fyk, char classe, bool confine) {
  oracle_acier a;
  a.fyd = fyk / simple(1.15);
  a.es = 200000.0;
  a.eps_uk = classe == 'A' ? simple(0.025) : classe == 'C' ? simple(0.075) : simple(0.05);
  a.compression = confine;
  return a;
}

// A bar's area (m2) from its diameter (mm), with the program's single-precision pi.
double aire_barre(double diametre_mm) {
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
repere repere_brut(const std::vector<point>& contour) {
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
point dans_repere(const point& p, const repere& r) {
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
std::vector<point> enveloppe_convexe(std::vector<point> p) {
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

capacite capacite_section(const domaine_section& d, const std::vector<domaine_section::niveau_profil>& p,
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

std::optional<cas_diagramme> lire_cas(std::istream& in, std::string& erreur) {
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

// ---------------------------------------------------------------------------------------
// The reference of a case.

struct charge_reference {
  std::string nom;
  effort e{};
  double excedent = 0.0;
};

// The loads of the plane that the sweep verifies: at 30 % and 70 % of each piece, the middle
// of the slice there, a tenth of its width inside each of its edges and beyond each of them
// (and at least 1e-3 of the efforts' norm beyond); beyond each end of a piece by 5 % of its
// length; in the middle of each gap; past the capacity, at the N of the nearest extreme and
// a tenth of the range of N on either side of it.
std::vector<charge_reference> charges(const domaine_section& d, double c,
                                      const std::vector<std::array<double, 2>>& pieces,
                                      const capacite& cap) {
  std::vector<charge_reference> l;
  const auto ajouter = [&](std::string nom, double n, double m) {
    const effort e = d.charge(n, c, m);
    l.push_back({std::move(nom), e, d.excedent(e)});
  };
  const auto milieu = [&](double n) {
    const std::vector<double> t = d.traversees(n, c);
    return t.empty() ? std::optional<std::array<double, 2>>{}
                     : std::array<double, 2>{t.front(), t.back()};
  };
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [a, b] = pieces[p];
    const std::string np = std::to_string(p + 1);
    for (const int pourcent : {30, 70}) {
      const double n = a + (b - a) * pourcent / 100.0;
      const auto corde = milieu(n);
      if (!corde) continue;
      const auto [lo, hi] = *corde;
      const double w = hi - lo, au_dela = 0.1 * w + 1e-3 * std::hypot(n, c, (lo + hi) / 2.0);
      const std::string s = np + "_" + std::to_string(pourcent);
      ajouter("M" + s, n, (lo + hi) / 2.0);
      ajouter("I" + s + "a", n, lo + 0.1 * w);
      ajouter("I" + s + "b", n, hi - 0.1 * w);
      ajouter("O" + s + "a", n, lo - au_dela);
      ajouter("O" + s + "b", n, hi + au_dela);
    }
    for (const bool haut : {false, true}) {
      const double n_bout = haut ? b : a;
      const domaine_section::extremes_niveau x = d.extremes(n_bout);
      const double phi = c - x.min < x.max - c ? x.phi_min : x.phi_max;
      const double m = d.ultime(phi, n_bout)[d.libre()];
      ajouter("B" + np + (haut ? "b" : "a"), n_bout + (haut ? 0.05 : -0.05) * (b - a), m);
    }
    if (p + 1 < pieces.size()) {
      const double n = (b + pieces[p + 1][0]) / 2.0;
      const auto avant = milieu(pieces[p][0] + 0.5 * (b - pieces[p][0]));
      const auto apres = milieu(pieces[p + 1][0] + 0.5 * (pieces[p + 1][1] - pieces[p + 1][0]));
      const double m =
          avant && apres ? ((*avant)[0] + (*avant)[1] + (*apres)[0] + (*apres)[1]) / 4.0 : 0.0;
      ajouter("G" + np, n, m);
    }
  }
  if (pieces.empty()) {
    const effort& proche = std::abs(c - cap.max) < std::abs(c - cap.min) ? cap.point_max : cap.point_min;
    const double etendue = d.n_max() - d.n_min();
    ajouter("X0", proche[0], proche[d.libre()]);
    ajouter("X1", std::max(proche[0] - 0.1 * etendue, d.n_min()), proche[d.libre()]);
    ajouter("X2", std::min(proche[0] + 0.1 * etendue, d.n_max()), proche[d.libre()]);
  }
  return l;
}

void ecrire_reference(const cas_diagramme& cas, const domaine_section& d, std::FILE* sortie) {
  const std::vector<domaine_section::niveau_profil> profil = d.profil();
  const bool plus = cas.valeur ? *cas.valeur > 0.0 : cas.plus;
  const capacite cap = capacite_section(d, profil, plus);
  const double c = cas.valeur ? *cas.valeur : cas.niveau * (plus ? cap.max : cap.min);
  const char* noms[] = {"N", "MY", "MZ"};
  std::fprintf(sortie, "repere %.17g %.17g %.17g\n", d.cadre().y0, d.cadre().z0,
               d.cadre().alpha * 180.0 / pi);
  std::fprintf(sortie, "efforts_normaux %.17g %.17g\n", d.n_min(), d.n_max());
  std::fprintf(sortie, "capacite %.17g %.17g\n", cap.min, cap.max);
  std::fprintf(sortie, "point_min %.17g %.17g %.17g\n", cap.point_min[0], cap.point_min[1],
               cap.point_min[2]);
  std::fprintf(sortie, "point_max %.17g %.17g %.17g\n", cap.point_max[0], cap.point_max[1],
               cap.point_max[2]);
  std::fprintf(sortie, "fixe %s %.17g\n", noms[d.fixe()], c);
  std::fprintf(sortie, "libre %s\n", noms[d.libre()]);
  // The humps and saddles along N of the fixed moment's extreme on the side of the fixed
  // value, where a family of levels finds its slices of two pieces.
  for (const auto& [n, v, sommet] : cap.bosses[plus])
    std::fprintf(sortie, "bosse %.17g %.17g %s\n", n, v, sommet > 0.0 ? "sommet" : "col");
  const std::vector<std::array<double, 2>> pieces = d.morceaux(c, profil);
  // Checks of the searches against each other: how far a level of the profile reaches past
  // the capacity and how far the capacity's two searches differ (MN.m), and how far the outer
  // ends of the slice lie from those that the exact solver's own search of an end finds from
  // inside the outer pieces (MN).
  double grille_min = cap.min, grille_max = cap.max;
  for (const auto& l : profil) {
    grille_min = std::min(grille_min, l.min);
    grille_max = std::max(grille_max, l.max);
  }
  std::fprintf(sortie, "controle_capacite %.3g %.3g %.3g\n", cap.min - grille_min, grille_max - cap.max,
               cap.ecart);
  if (!pieces.empty()) {
    std::array<double, 3> g{0.0, 0.0, 0.0};
    g[d.fixe()] = 1.0;
    const auto bas =
        d.exact().n_extreme_coupe(g, c, (pieces.front()[0] + pieces.front()[1]) / 2.0, false);
    const auto haut = d.exact().n_extreme_coupe(g, c, (pieces.back()[0] + pieces.back()[1]) / 2.0, true);
    std::fprintf(sortie, "controle_coupe %.3g %.3g\n", bas ? *bas - pieces.front()[0] : NAN,
                 haut ? *haut - pieces.back()[1] : NAN);
  }
  std::fprintf(sortie, "morceaux %zu\n", pieces.size());
  for (std::size_t p = 0; p < pieces.size(); ++p)
    std::fprintf(sortie, "morceau %zu %.17g %.17g\n", p + 1, pieces[p][0], pieces[p][1]);
  // Each piece within the equilibrium's accepted residual, 1e-5 of the efforts' norm: an end
  // drawn beyond the exact one but within that is the solve's accepted error.
  const std::vector<std::array<double, 2>> larges = d.morceaux(c, profil, 1e-5);
  for (std::size_t p = 0; p < pieces.size(); ++p)
    for (const auto& [a, b] : larges)
      if (a <= pieces[p][0] && pieces[p][1] <= b)
        std::fprintf(sortie, "tolerance %zu %.17g %.17g\n", p + 1, a, b);
  // The boundary of each piece at 21 levels of N: its ends are the tips where the fixed
  // moment's extreme at that N reaches the fixed value.
  double largeur = 0.0;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const auto [a, b] = pieces[p];
    constexpr int nb = 20;
    for (int j = 0; j <= nb; ++j) {
      const double n = a + (b - a) * j / nb;
      double lo = 0.0, hi = 0.0;
      if (j == 0 || j == nb) {
        const domaine_section::extremes_niveau x = d.extremes(n);
        lo = hi = d.ultime(c - x.min < x.max - c ? x.phi_min : x.phi_max, n)[d.libre()];
      } else {
        const std::vector<double> t = d.traversees(n, c);
        if (t.empty()) continue;
        lo = t.front();
        hi = t.back();
      }
      largeur = std::max(largeur, hi - lo);
      std::fprintf(sortie, "frontiere %zu %.17g %.17g %.17g\n", p + 1, n, lo, hi);
    }
  }
  std::fprintf(sortie, "largeur %.17g\n", largeur);
  for (const charge_reference& ch : charges(d, c, pieces, cap))
    std::fprintf(sortie, "charge %s %.17g %.17g %.17g %.17g\n", ch.nom.c_str(), ch.e[0], ch.e[1],
                 ch.e[2], ch.excedent);
}

// ---------------------------------------------------------------------------------------
// Checks of the reference against hand calculations and known slices.

int echecs = 0;

void verifier(const std::string& quoi, double obtenu, double attendu, double tolerance) {
  const bool bon = std::abs(obtenu - attendu) <= tolerance;
  if (!bon) ++echecs;
  std::printf("%-4s %-64s %14.7g  attendu %14.7g  (+- %.2g)\n", bon ? "ok" : "FAUX", quoi.c_str(),
              obtenu, attendu, tolerance);
}

// A rectangle 0.30 x 0.50 m of C30 with two bars of 20 mm 0.05 m from each of its long
// faces (fyk 500, class B), about its centroid.
cas_diagramme rectangle_verification(bool confine) {
  cas_diagramme c;
  c.fck = 30.0;
  c.fyk = 500.0;
  c.confine = confine;
  c.contour = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  c.barres = {{-0.10, -0.20, 20.0}, {0.10, -0.20, 20.0}, {-0.10, 0.20, 20.0}, {0.10, 0.20, 20.0}};
  c.fixe = 1;
  c.plus = true;
  return c;
}

void verifier_calculs_a_la_main() {
  // Hand values. Concrete: fcd = 30 / 1.5 = 20 MPa; eps_c2 = 0.002, eps_cu2 = 0.0035, so the
  // parabola-rectangle over a depth x from a fibre at eps_cu2 gives alpha b x fcd, alpha = 1 -
  // r / 3 with r = eps_c2 / eps_cu2 = 4/7: alpha = 17/21 = 0.809524, acting at beta x from that
  // fibre, beta = 1 - (1/2 - r^2/12) / alpha = 0.415966. Steel: fyd = 500 / 1.15 = 434.783 MPa,
  // eps_yd = 0.00217391; two bars of 20 mm: 6.28319e-4 m2 a layer (1.25664e-3 in all).
  const double fcd = 20.0, fyd = 500.0 / 1.15, as = 2.0 * pi * 0.02 * 0.02 / 4.0;
  const double r = 0.002 / 0.0035, alpha = 1.0 - r / 3.0, beta = 1.0 - (0.5 - r * r / 12.0) / alpha;
  const double tol_n = 2e-6 * 3.5, tol_m = 2e-6 * 0.3;
  {
    const cas_diagramme c = rectangle_verification(true);
    const domaine_section d(c, false);
    // Squash load: 0.15 m2 x 20 + 1.25664e-3 x 434.783 = 3.0 + 0.546364 = 3.546364 MN.
    verifier("rectangle C30: effort normal maximal (MN)", d.n_max(), 0.15 * fcd + 2.0 * as * fyd, tol_n);
    // Tension: the bars alone, -0.546364 MN.
    verifier("rectangle C30: effort normal minimal (MN)", d.n_min(), -2.0 * as * fyd, tol_n);
    // Balanced point about y (the top at eps_cu2, the bottom bars, d = 0.45 m, at eps_yd):
    // x = 0.45 x 0.0035 / (0.0035 + 0.00217391) = 0.277588 m; the top bars (0.05 m deep)
    // at 0.0035 x 0.227588 / 0.277588 = 0.00287 > eps_yd, so both layers at fyd:
    // N = alpha b x fcd = 1.348285 MN, My = 1.348285 x (0.25 - beta x)
    // + 2 x 6.28319e-4 x 434.783 x 0.20 = 0.181387 + 0.109272 = 0.290659 MN.m.
    const double x = 0.45 * 0.0035 / (0.0035 + fyd / 200000.0);
    const double nb = alpha * 0.30 * x * fcd, mb = nb * (0.25 - beta * x) + 2.0 * as * fyd * 0.20;
    const domaine_section::extremes_niveau e = d.extremes(nb);
    verifier("rectangle C30: My maximal au point equilibre (MN.m)", e.max, mb, tol_m);
    verifier("rectangle C30: My minimal au point equilibre (MN.m)", e.min, -mb, tol_m);
    // The greatest My over the whole domain is near the balanced point: it is no less.
    const oracle_section::extreme_composante cap = d.exact().extreme({0.0, 1.0, 0.0}, true);
    std::printf("     capacite My du rectangle : %.7g a N = %.7g (point equilibre %.7g a %.7g)\n",
                cap.valeur, cap.n, mb, nb);
    verifier("rectangle C30: capacite My >= My au point equilibre", cap.valeur >= mb - tol_m ? 1.0 : 0.0,
             1.0, 0.0);
    // In a frame turned 90 degrees about the centroid, Mz' = -My: the least Mz' is minus the
    // greatest My.
    cas_diagramme t = c;
    t.cadre = {0.0, 0.0, pi / 2.0};
    const domaine_section dt(t, false);
    verifier("rectangle C30 tourne de 90 degres: Mz' minimal = -My maximal",
             dt.exact().extreme({0.0, 0.0, 1.0}, false).valeur, -cap.valeur, tol_m);
    // About an origin 1 m below the centroid (REPE GEOM of a section lifted by 1 m), My' = My +
    // N x 1: at the balanced point the greatest My' is 0.290659 + 1.348285.
    cas_diagramme h = c;
    for (point& p : h.contour) p[1] += 1.0;
    for (auto& b : h.barres) b[1] += 1.0;
    const domaine_section dh(h, false);
    verifier("rectangle C30 a 1 m de l'origine: My maximal au point equilibre", dh.extremes(nb).max,
             mb + nb, tol_m);
  }
  {
    // Pure bending with bars carrying no compression: the bottom bars at fyd balance the
    // concrete, x = 6.28319e-4 x 434.783 / (alpha 0.30 x 20) = 0.0562427 m (the top bars, 0.05 m
    // deep, are compressed and carry nothing; the bottom ones at 0.0035 x (0.45 - x) / x =
    // 0.0245 stretch past eps_yd within 0.05): My = 0.273182 (0.45 - beta x) = 0.116543 MN.m.
    const cas_diagramme c = rectangle_verification(false);
    const domaine_section d(c, false);
    const double x = as * fyd / (alpha * 0.30 * fcd), m = as * fyd * (0.45 - beta * x);
    verifier("rectangle C30 CONF NON: effort normal maximal (MN)", d.n_max(), 0.15 * fcd, tol_n);
    verifier("rectangle C30 CONF NON: My maximal a N = 0 (MN.m)", d.extremes(0.0).max, m, tol_m);
    // The slice at My = 0.999 of that: N about 0, both ends within a few kN of it.
    const double c_m = 0.999 * d.extremes(0.0).max;
    const std::vector<std::array<double, 2>> p = d.morceaux(c_m, d.profil());
    verifier("rectangle C30 CONF NON: morceaux a 0.999 de My(N = 0)", static_cast<double>(p.size()), 1.0,
             0.0);
  }
  {
    // The stored curve of a C84 meets the power curve at its four points, with a horizontal
    // tangent at eps_c2, and departs from it by under 2 % of fcd between them.
    const oracle_beton exacte = beton_programme(84.0, true), stockee = beton_programme(84.0, false);
    double ecart = 0.0;
    for (int k = 0; k <= 1000; ++k) {
      const double e = exacte.eps_c2 * k / 1000.0;
      ecart = std::max(ecart, std::abs(stockee.contrainte(e) - exacte.contrainte(e)) / exacte.fcd);
    }
    for (const double t : {0.2, 0.9, 1.0})
      verifier("C84: courbe stockee aux points de passage (MPa)", stockee.contrainte(t * exacte.eps_c2),
               exacte.contrainte(t * exacte.eps_c2), 1e-9);
    verifier("C84: ecart des courbes < 2 % de fcd", ecart < 0.02 ? 1.0 : 0.0, 1.0, 0.0);
    // The slope at the peak, against that of the power curve at the origin (n fcd / eps_c2).
    const courbe_stockee s(exacte.fcd, exacte.eps_c2, exacte.n);
    const double h = 1e-7 * exacte.eps_c2, pente_origine = exacte.n * exacte.fcd / exacte.eps_c2;
    verifier("C84: pente au pic / pente a l'origine",
             (s(exacte.eps_c2) - s(exacte.eps_c2 - h)) / h / pente_origine, 0.0, 1e-6);
    std::printf("     C84: ecart des courbes au plus %.3g %% de fcd\n", 100.0 * ecart);
  }
  {
    // The gross frame of an L of legs 0.6 x 0.2 and 0.2 x 0.5 m: area 0.22 m2, centroid
    // y = (0.12 x 0.3 + 0.10 x 0.1) / 0.22 = 0.209091, z = (0.12 x 0.1 + 0.10 x 0.45) / 0.22
    // = 0.259091 m; in its axes the product of inertia vanishes.
    const std::vector<point> l{{0.0, 0.0}, {0.6, 0.0}, {0.6, 0.2}, {0.2, 0.2}, {0.2, 0.7}, {0.0, 0.7}};
    const repere r = repere_brut(l);
    verifier("L: centre de gravite y (m)", r.y0, 0.046 / 0.22, 1e-12);
    verifier("L: centre de gravite z (m)", r.z0, 0.057 / 0.22, 1e-12);
    std::vector<point> t;
    for (const point& p : l) t.push_back(dans_repere(p, r));
    const repere r2 = repere_brut(t);
    verifier("L: dans ses axes, centre en 0 (m)", std::hypot(r2.y0, r2.z0), 0.0, 1e-12);
    verifier("L: dans ses axes, angle principal 0 (degres)", r2.alpha * 180.0 / pi, 0.0, 1e-9);
  }
}

// The I of C84 (8 HA40, fyk 600) of the diagrams in two pieces, in a frame turned 30 degrees
// about (0.0077126, 0.0691622).
cas_diagramme i_c84() {
  cas_diagramme c;
  c.fck = 84.0;
  c.fyk = 600.0;
  c.confine = true;
  c.contour = {{-0.478716346, -0.391922445}, {0.478716346, -0.391922445},  {0.478716346, -0.183842635},
               {0.095828886, -0.183842635},  {0.095828886, 0.511475621},   {0.234102304, 0.511475621},
               {0.234102304, 0.642918492},   {-0.234102304, 0.642918492},  {-0.234102304, 0.511475621},
               {-0.095828886, 0.511475621},  {-0.095828886, -0.183842635}, {-0.478716346, -0.183842635}};
  for (const double y : {-0.428716346, -0.3062259614286, -0.1837355768571, -0.06124519228571,
                         0.06124519228571, 0.1837355768571, 0.3062259614286, 0.428716346})
    c.barres.push_back({y, -0.331416827, 40.0});
  c.cadre = {0.0077126, 0.0691622, 1.5707963267948966 * 30.0 / 90.0};
  c.fixe = 2;
  c.plus = false;
  c.niveau = 0.95;
  return c;
}

// The L of C84 turned 194.7 degrees whose five bars of 20 mm (fyk 500) carry no compression,
// about the origin of its coordinates (REPE GEOM).
cas_diagramme l_c84() {
  cas_diagramme c;
  c.fck = 84.0;
  c.fyk = 500.0;
  c.confine = false;
  c.contour = {{0.9864783975501, 0.2926611761565},  {0.8821089915501, 0.6909485611565},
               {0.6076543835501, 0.6190289741565},  {0.6478534685501, 0.4656239751565},
               {-0.3538025704499, 0.2031445441565}, {-0.2896322494499, -0.04173784284348}};
  for (const auto& [y, z] : std::vector<point>{{0.8549168815501, 0.6369180661565},
                                               {0.8056500065501, 0.6240079051565},
                                               {0.7563831315501, 0.6110977431565},
                                               {0.7071162565501, 0.5981875821565},
                                               {0.6578493815501, 0.5852774201565}})
    c.barres.push_back({y, z, 20.0});
  c.fixe = 1;
  c.plus = false;
  c.niveau = 0.995;
  return c;
}

// A plane whose slice is known: its capacity on the side of its level and the ends of its
// pieces, each to the last digit given, with the data file that holds it.
struct tranche_connue {
  const char* nom;
  cas_diagramme (*cas)();
  double capacite, tolerance_capacite;
  std::vector<double> extremites;
  double tolerance_extremites;
};

void verifier_tranches_connues(bool loi_exacte) {
  std::printf("-- loi du beton %s\n", loi_exacte ? "exacte (puissance n)" : "stockee (cubiques)");
  // ../shared/cases/i_c84_tourne_deux_morceaux_095.vok gives -2.160377 for the least Mz' (and
  // fixes 0.95 x -2.1603766 in its data), where this solver finds -2.1603779, 6e-7 of it
  // further; l_c84_my_0996.vok is the L at 0.996 of its least My.
  const std::vector<tranche_connue> connues{
      {"I C84 tourne a 0.95 de Mz' minimal",
       i_c84,
       -2.160377,
       2e-6,
       {-1.0394, 0.7439, 2.7858, 4.5989},
       1e-4},
      {"L C84 CONF NON a 0.995 de My minimal", l_c84, -0.41929, 5e-6, {-0.68272, -0.36258}, 5e-6}};
  for (const tranche_connue& t : connues) {
    const cas_diagramme c = t.cas();
    const domaine_section d(c, loi_exacte);
    const std::vector<domaine_section::niveau_profil> profil = d.profil();
    const capacite cap = capacite_section(d, profil, c.plus);
    const double extreme = c.plus ? cap.max : cap.min;
    verifier(std::string(t.nom) + ": capacite (MN.m)", extreme, t.capacite, t.tolerance_capacite);
    const std::vector<std::array<double, 2>> p = d.morceaux(c.niveau * extreme, profil);
    verifier(std::string(t.nom) + ": morceaux", static_cast<double>(p.size()),
             static_cast<double>(t.extremites.size() / 2), 0.0);
    if (2 * p.size() != t.extremites.size()) continue;
    for (std::size_t k = 0; k < t.extremites.size(); ++k)
      verifier(std::string(t.nom) + ": extremite (MN)", p[k / 2][k % 2], t.extremites[k],
               t.tolerance_extremites);
    // The outer ends as the exact solver's own search of an end finds them from inside the
    // outer pieces.
    std::array<double, 3> g{0.0, 0.0, 0.0};
    g[d.fixe()] = 1.0;
    for (const bool compression : {false, true}) {
      const std::array<double, 2>& piece = compression ? p.back() : p.front();
      if (const auto n =
              d.exact().n_extreme_coupe(g, c.niveau * extreme, (piece[0] + piece[1]) / 2.0, compression))
        verifier(std::string(t.nom) + ": extremite par la coupe du solveur exact", *n,
                 piece[compression ? 1 : 0], 1e-6);
    }
    if (p.size() == 2) {
      // Between the pieces the least Mz' rises above the fixed value: -2.0365 at N = 1.7649
      // (the load between them in the data file), at most -2.0150 (about N = 1.06).
      verifier(std::string(t.nom) + ": Mz' minimal a N = 1.7649 (MN.m)", d.extremes(1.764875726607).min,
               -2.0365, 5e-5);
      const auto [n, w] =
          plus_grand_dore([&](double x) { return d.extremes(x).min; }, p[0][1], p[1][0], 1e-8);
      std::printf("     Mz' minimal le plus haut entre les morceaux : %.7g a N = %.7g\n", w, n);
    }
  }
}

}  // namespace reference_diagrammes

int main(int argc, char** argv) {
  using namespace reference_diagrammes;
  std::vector<std::string> args(argv + 1, argv + argc);
  bool loi_exacte = false;
  if (!args.empty() && args[0] == "--loi-exacte") {
    loi_exacte = true;
    args.erase(args.begin());
  }
  if (args.size() == 1 && (args[0] == "--verifier" || args[0] == "--verifier-connues")) {
    verifier_calculs_a_la_main();
    if (args[0] == "--verifier-connues") verifier_tranches_connues(loi_exacte);
    std::printf("%d verification(s) en echec\n", echecs);
    return echecs == 0 ? 0 : 1;
  }
  const bool profil = !args.empty() && args[0] == "--profil";
  if (profil) args.erase(args.begin());
  if (args.size() != (profil ? 4u : 1u)) {
    std::fprintf(stderr,
                 "usage: vok_reference_diagrammes [--loi-exacte] CASE\n"
                 "       vok_reference_diagrammes [--loi-exacte] --profil CASE N1 N2 LEVELS\n"
                 "       vok_reference_diagrammes [--loi-exacte] --verifier | --verifier-connues\n");
    return 2;
  }
  std::ifstream in(args[0]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", args[0].c_str());
    return 2;
  }
  std::string erreur;
  const std::optional<cas_diagramme> cas = lire_cas(in, erreur);
  if (!cas) {
    std::fprintf(stderr, "%s: %s\n", args[0].c_str(), erreur.c_str());
    return 2;
  }
  const domaine_section d(*cas, loi_exacte);
  if (profil) {
    // The least and greatest fixed moment at LEVELS + 1 levels of N from N1 to N2.
    const double n1 = std::stod(args[1]), n2 = std::stod(args[2]);
    const int nb = std::max(1, std::stoi(args[3]));
    for (int k = 0; k <= nb; ++k) {
      const double n = n1 + (n2 - n1) * k / nb;
      const domaine_section::extremes_niveau e = d.extremes(n);
      std::printf("%.9g %.9g %.9g\n", n, e.min, e.max);
    }
    return 0;
  }
  ecrire_reference(*cas, d, stdout);
  return 0;
}
