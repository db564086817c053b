#include "support/capacite_exacte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double pi = std::numbers::pi;
// The bracket (rad) to which the golden sections over the directions of the strain gradient
// close.
constexpr double tolerance_direction = 1e-8;

// Gauss-Legendre nodes and weights on [-1, 1], found by Newton's method on the Legendre
// polynomial of degree `n`.
struct gauss {
  std::vector<double> x, w;
  explicit gauss(int n) {
    for (int i = 1; i <= n; ++i) {
      double z = std::cos(pi * (i - 0.25) / (n + 0.5)), dp = 0.0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1.0, p1 = z;
        for (int k = 2; k <= n; ++k) {
          const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (z * p1 - p0) / (z * z - 1.0);
        const double dz = p1 / dp;
        z -= dz;
        if (std::abs(dz) < 1e-15) break;
      }
      x.push_back(z);
      w.push_back(2.0 / ((1.0 - z * z) * dp * dp));
    }
  }
};

const gauss& gauss_3() {
  static const gauss g(3);
  return g;
}
const gauss& gauss_24() {
  static const gauss g(24);
  return g;
}

// Width and first moment (integral of v dv) of the polygon's chord at the level u, the
// polygon given in the (u, v) frame.
std::pair<double, double> corde(const std::vector<std::array<double, 2>>& uv, double u) {
  std::vector<double> vs;
  const std::size_t m = uv.size();
  for (std::size_t i = 0; i < m; ++i) {
    const auto& p = uv[i];
    const auto& q = uv[(i + 1) % m];
    if ((p[0] <= u && u < q[0]) || (q[0] <= u && u < p[0]))
      vs.push_back(p[1] + (u - p[0]) * (q[1] - p[1]) / (q[0] - p[0]));
  }
  std::sort(vs.begin(), vs.end());
  double b = 0.0, m1 = 0.0;
  for (std::size_t i = 0; i + 1 < vs.size(); i += 2) {
    b += vs[i + 1] - vs[i];
    m1 += (vs[i + 1] * vs[i + 1] - vs[i] * vs[i]) / 2.0;
  }
  return {b, m1};
}

// A root of the continuous `f` on [a, b], whose values fa and fb there differ in sign, by the
// Illinois variant of the false position, to `tolerance` on f or 1e-13 of the interval.
template <class F>
double racine(F f, double a, double b, double fa, double fb, double tolerance) {
  double x = a;
  int cote = 0;
  for (int i = 0; i < 200 && std::abs(b - a) > 1e-13 * (1.0 + std::abs(a)); ++i) {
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

// Golden sections of [a, b] about a greatest value of `h`, until the bracket is narrower than
// `largeur`; `vu(x, h(x))` is told of every point evaluated, the best among them kept by the
// caller.
template <class F, class V>
void section_doree(F h, double a, double b, double largeur, V vu) {
  const double or_ = (std::sqrt(5.0) - 1.0) / 2.0;
  double c = b - or_ * (b - a), d = a + or_ * (b - a);
  double hc = h(c), hd = h(d);
  vu(c, hc);
  vu(d, hd);
  while (b - a > largeur) {
    if (hc >= hd) {
      b = d;
      d = c;
      hd = hc;
      c = b - or_ * (b - a);
      hc = h(c);
      vu(c, hc);
    } else {
      a = c;
      c = d;
      hc = hd;
      d = a + or_ * (b - a);
      hd = h(d);
      vu(d, hd);
    }
  }
}

// The distance from `p` to the segment from `a` to `b`.
double distance_segment(const std::array<double, 2>& p, const std::array<double, 2>& a,
                        const std::array<double, 2>& b) {
  const double dy = b[0] - a[0], dz = b[1] - a[1], l2 = dy * dy + dz * dz;
  const double t = l2 > 0.0 ? std::clamp(((p[0] - a[0]) * dy + (p[1] - a[1]) * dz) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p[0] - a[0] - t * dy, p[1] - a[1] - t * dz);
}

// The convex hull of `points`, counterclockwise (Andrew's monotone chain); two points when
// they lie on a line.
std::vector<std::array<double, 2>> enveloppe_oracle(std::vector<std::array<double, 2>> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  const auto tourne = [](const std::array<double, 2>& o, const std::array<double, 2>& a,
                         const std::array<double, 2>& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<std::array<double, 2>> h(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && tourne(h[k - 2], h[k - 1], points[i]) <= 0.0) --k;
    h[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && tourne(h[k - 2], h[k - 1], points[i - 1]) <= 0.0) --k;
    h[k++] = points[i - 1];
  }
  h.resize(k - 1);
  return h;
}

}  // namespace

oracle_beton oracle_beton::ec2(double fck, double gamma_c, double alpha_cc) {
  oracle_beton b;
  b.fcd = alpha_cc * fck / gamma_c;
  if (fck < 50.0) {
    b.eps_c2 = 0.002;
    b.eps_cu2 = 0.0035;
    b.n = 2.0;
  } else {
    b.eps_c2 = (2.0 + 0.085 * std::pow(fck - 50.0, 0.53)) / 1000.0;
    b.eps_cu2 = (2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4.0)) / 1000.0;
    b.n = 1.4 + 23.4 * std::pow((90.0 - fck) / 100.0, 4.0);
    // The table gives 2.6 per mil for both at C90, where the formula for eps_c2 gives
    // 2.6005: the peak cannot lie beyond the ultimate strain.
    b.eps_c2 = std::min(b.eps_c2, b.eps_cu2);
  }
  return b;
}

double oracle_beton::contrainte(double eps) const {
  if (eps <= 0.0) return 0.0;
  if (eps >= eps_c2) return fcd;
  if (courbe) return courbe(eps);
  return fcd * (1.0 - std::pow(1.0 - eps / eps_c2, n));
}

double oracle_acier::contrainte(double eps) const {
  return std::clamp(es * eps, -fyd, compression ? fyd : 0.0);
}

// The concrete between two consecutive vertex levels ua < ub of the strain gradient's
// frame: width b0 + b1 t and first moment through its values at three levels, t = u - ua.
struct oracle_section::tranche {
  double ua = 0.0, longueur = 0.0, b0 = 0.0, b1 = 0.0;
  std::array<double, 3> m1{};  // at t = L/4, L/2, 3L/4

  double largeur(double t) const { return b0 + b1 * t; }
  double moment(double t) const {
    const double l = longueur, t1 = l / 4.0, t2 = l / 2.0, t3 = 3.0 * l / 4.0;
    return m1[0] * (t - t2) * (t - t3) / ((t1 - t2) * (t1 - t3)) +
           m1[1] * (t - t1) * (t - t3) / ((t2 - t1) * (t2 - t3)) +
           m1[2] * (t - t1) * (t - t2) / ((t3 - t1) * (t3 - t2));
  }
};

// One direction of the strain gradient w = (cos phi, sin phi): u = w . (y, z) grows towards
// compression; the concrete's slices, the bars' levels, and the levels of the most
// compressed concrete fibre and of the most stretched bar.
struct oracle_section::direction {
  double wy = 1.0, wz = 0.0;
  std::vector<tranche> tranches;
  std::vector<double> u_barres;
  double u_haut = 0.0, u_bas = 0.0;
};

oracle_section::oracle_section(std::vector<std::array<double, 2>> contour,
                               std::vector<oracle_barre> barres, oracle_beton beton, oracle_acier acier)
    : contour_(std::move(contour)), barres_(std::move(barres)), beton_(beton), acier_(acier) {
  // The ultimate moments turn a corner where the most compressed vertex of the concrete
  // changes (the outward normals of the sides of its convex hull) and where the most
  // stretched bar changes (the inward normals of the sides of the bars' hull): a greatest
  // moment may sit on such a corner, in a spike narrower than the scan's step.
  std::vector<std::array<double, 2>> points;
  for (const oracle_barre& b : barres_) points.push_back({b.y, b.z});
  for (const auto& [sommets, sens] : {std::pair{contour_, 1.0}, std::pair{points, -1.0}}) {
    const std::vector<std::array<double, 2>> h = enveloppe_oracle(sommets);
    for (std::size_t i = 0; h.size() >= 2 && i < h.size(); ++i) {
      const auto& a = h[i];
      const auto& b = h[(i + 1) % h.size()];
      const double phi = std::atan2(-sens * (b[0] - a[0]), sens * (b[1] - a[1]));
      charnieres_.push_back(phi < 0.0 ? phi + 2.0 * pi : phi);
    }
  }
}

oracle_section::direction oracle_section::preparer(double phi) const {
  direction dir;
  dir.wy = std::cos(phi);
  dir.wz = std::sin(phi);
  std::vector<std::array<double, 2>> uv;
  std::vector<double> niveaux;
  for (const auto& [y, z] : contour_) {
    uv.push_back({dir.wy * y + dir.wz * z, -dir.wz * y + dir.wy * z});
    niveaux.push_back(uv.back()[0]);
  }
  std::sort(niveaux.begin(), niveaux.end());
  dir.u_haut = niveaux.back();
  for (std::size_t i = 0; i + 1 < niveaux.size(); ++i) {
    tranche t;
    t.ua = niveaux[i];
    t.longueur = niveaux[i + 1] - niveaux[i];
    if (t.longueur <= 1e-12 * (1.0 + std::abs(t.ua))) continue;
    const double l = t.longueur;
    const auto [b1, m_1] = corde(uv, t.ua + l / 4.0);
    const auto [b2, m_2] = corde(uv, t.ua + l / 2.0);
    const auto [b3, m_3] = corde(uv, t.ua + 3.0 * l / 4.0);
    (void)b2;
    t.b1 = (b3 - b1) / (l / 2.0);
    t.b0 = b1 - t.b1 * l / 4.0;
    t.m1 = {m_1, m_2, m_3};
    dir.tranches.push_back(t);
  }
  dir.u_bas = dir.u_haut;
  for (const oracle_barre& b : barres_) {
    dir.u_barres.push_back(dir.wy * b.y + dir.wz * b.z);
    dir.u_bas = std::min(dir.u_bas, dir.u_barres.back());
  }
  return dir;
}

// Efforts of the strain e0 + c u (c >= 0) in the frame of `dir`.
std::array<double, 3> oracle_section::efforts_plan(const direction& dir, double e0, double c) const {
  // Integrals of the stress, of stress times u and of stress times v.
  double i0 = 0.0, iu = 0.0, iv = 0.0;
  const auto ajouter = [&](const tranche& tr, double t, double poids) {
    const double b = tr.largeur(t);
    i0 += poids * b;
    iu += poids * (tr.ua + t) * b;
    iv += poids * tr.moment(t);
  };
  // Gauss points of `g` on [ta, tb] of the slice, the stress given by `sigma`.
  const auto integrer = [&](const tranche& tr, double ta, double tb, const gauss& g, auto sigma) {
    if (tb <= ta) return;
    const double demi = (tb - ta) / 2.0, milieu = (ta + tb) / 2.0;
    for (std::size_t k = 0; k < g.x.size(); ++k) {
      const double t = milieu + demi * g.x[k];
      ajouter(tr, t, g.w[k] * demi * sigma(t));
    }
  };
  const double ec2 = beton_.eps_c2, fcd = beton_.fcd;
  for (const tranche& tr : dir.tranches) {
    const double ea = e0 + c * tr.ua, l = tr.longueur;
    if (c == 0.0) {
      const double s = beton_.contrainte(ea);
      integrer(tr, 0.0, l, gauss_3(), [s](double) { return s; });
      continue;
    }
    const double t_zero = std::clamp(-ea / c, 0.0, l), t_pic = std::clamp((ec2 - ea) / c, 0.0, l);
    integrer(tr, t_pic, l, gauss_3(), [fcd](double) { return fcd; });
    if (t_pic > t_zero) {
      // The curved part, with 1 - e / eps_c2 = s^2: the power's singular derivative at the
      // peak becomes a smooth s^(2n), integrated by Gauss points in s.
      const double s_haut = std::sqrt(std::max(0.0, 1.0 - (ea + c * t_zero) / ec2));
      const double s_bas = std::sqrt(std::max(0.0, 1.0 - (ea + c * t_pic) / ec2));
      const gauss& g = gauss_24();
      const double demi = (s_haut - s_bas) / 2.0, milieu = (s_haut + s_bas) / 2.0;
      for (std::size_t k = 0; k < g.x.size(); ++k) {
        const double s = milieu + demi * g.x[k];
        const double t = (ec2 * (1.0 - s * s) - ea) / c;
        const double sigma =
            beton_.courbe ? beton_.courbe(ec2 * (1.0 - s * s)) : fcd * (1.0 - std::pow(s * s, beton_.n));
        ajouter(tr, t, g.w[k] * demi * sigma * 2.0 * ec2 * s / c);
      }
    }
  }
  // Back to (y, z): y = wy u - wz v, z = wz u + wy v.
  double n = i0, sy = dir.wy * iu - dir.wz * iv, sz = dir.wz * iu + dir.wy * iv;
  for (std::size_t i = 0; i < barres_.size(); ++i) {
    const oracle_barre& b = barres_[i];
    const double f = b.aire * acier_.contrainte(e0 + c * dir.u_barres[i]);
    n += f;
    sy += f * b.y;
    sz += f * b.z;
  }
  return {n, sz, -sy};
}

std::array<double, 3> oracle_section::efforts(const std::array<double, 3>& d) const {
  const double c = std::hypot(d[1], d[2]);
  // e0 + ky z - kz y = e0 + c (wy y + wz z) with wy = -kz / c, wz = ky / c.
  const direction dir = preparer(c == 0.0 ? 0.0 : std::atan2(d[1] / c, -d[2] / c));
  return efforts_plan(dir, d[0], c);
}

double oracle_section::n_min() const { return efforts_plan(preparer(0.0), -acier_.eps_uk, 0.0)[0]; }

double oracle_section::n_max() const { return efforts_plan(preparer(0.0), beton_.eps_cu2, 0.0)[0]; }

// The ultimate plane of `dir` whose normal force is `n`, by bisection on the pivot planes:
// the parameter runs from every bar at -eps_uk (0), turning about the most stretched bar
// until the most compressed fibre reaches eps_cu2 (1), then about that fibre until the
// whole section is at eps_cu2 (2). The normal force grows with it.
std::optional<std::array<double, 2>> oracle_section::moment_a_n(const direction& dir, double n) const {
  const double haut = dir.u_haut, bas = dir.u_bas, e_uk = acier_.eps_uk, e_cu = beton_.eps_cu2;
  const auto plan = [&](double s) {
    const double eh = s <= 1.0 ? -e_uk + s * (e_cu + e_uk) : e_cu;
    const double eb = s <= 1.0 ? -e_uk : -e_uk + (s - 1.0) * (e_cu + e_uk);
    const double c = std::max(0.0, (eh - eb) / (haut - bas));  // 0, not a rounding below it
    return efforts_plan(dir, eb - c * bas, c);
  };
  const double n0 = plan(0.0)[0], n2 = plan(2.0)[0];
  // Each direction sums the same uniform states at the ends in its own order: their normal
  // forces differ from n_min() and n_max() by roundings (1e-14 of them). A level that far
  // beyond the ends is the end's uniform state, the same in every direction; one further is
  // not carried.
  const double arrondi = 1e-12 * (std::abs(n0) + std::abs(n2));
  if (n < n0 - arrondi || n > n2 + arrondi) return std::nullopt;
  const double s =
      n <= n0   ? 0.0
      : n >= n2 ? 2.0
                : racine([&](double x) { return plan(x)[0] - n; }, 0.0, 2.0, n0 - n, n2 - n, arrondi);
  const auto f = plan(s);
  return std::array<double, 2>{f[1], f[2]};
}

std::optional<double> oracle_section::moment_resistant(double n, double theta) const {
  return moment_resistant(n, theta, {0.0, 0.0});
}

std::optional<double> oracle_section::moment_resistant(double n, double theta,
                                                       const std::array<double, 2>& centre) const {
  const auto angle = [&centre](const std::array<double, 2>& m) {
    return std::atan2(m[1] - centre[1], m[0] - centre[0]);
  };
  const auto ecart = [&](const std::array<double, 2>& m) {
    return std::remainder(angle(m) - theta, 2.0 * pi);
  };
  constexpr int nb = 48;
  std::vector<std::array<double, 2>> m(nb + 1);
  for (int k = 0; k <= nb; ++k) {
    const auto mk = moment_a_n(preparer(2.0 * pi * k / nb), n);
    if (!mk) return std::nullopt;
    m[static_cast<std::size_t>(k)] = *mk;
  }
  // The boundary must go once around the centre, or the centre is not inside the domain.
  double tour = 0.0;
  for (std::size_t k = 0; k < nb; ++k) tour += std::remainder(angle(m[k + 1]) - angle(m[k]), 2.0 * pi);
  if (std::abs(std::abs(tour) - 2.0 * pi) > 1e-6) return std::nullopt;
  std::optional<double> meilleur;
  for (std::size_t k = 0; k < nb; ++k) {
    const double a = ecart(m[k]), b = ecart(m[k + 1]);
    if (!((a <= 0.0 && b >= 0.0) || (a >= 0.0 && b <= 0.0)) || std::abs(a - b) > pi) continue;
    const double phi_a = 2.0 * pi * static_cast<double>(k) / nb;
    const double phi_b = 2.0 * pi * static_cast<double>(k + 1) / nb;
    std::array<double, 2> mm = m[k];
    racine([&](double phi) { return ecart(mm = *moment_a_n(preparer(phi), n)); }, phi_a, phi_b, a, b,
           1e-12);
    const double valeur = (mm[0] - centre[0]) * std::cos(theta) + (mm[1] - centre[1]) * std::sin(theta);
    if (!meilleur || valeur > *meilleur) meilleur = valeur;
  }
  return meilleur;
}

// The greatest of sens (g1 My + g2 Mz) over the ultimate moments at `n`. That function of the
// direction is smooth between its corners (`charnieres_`) and may have several humps, near
// the greatest normal force a spike on a corner narrower than a scan's step: 48 directions
// and every corner, then a golden section between the neighbours of every one that is best
// among its own, each to a bracket of 1e-8 rad, and the best of them all. Empty when a
// direction does not reach `n` (beyond the section's extreme forces).
std::optional<double> oracle_section::plus_grand_moment(double n, double g1, double g2,
                                                        double sens) const {
  constexpr int nb = 48;
  const auto h = [&](double phi) -> std::optional<double> {
    const auto m = moment_a_n(preparer(phi), n);
    if (!m) return std::nullopt;
    return sens * (g1 * (*m)[0] + g2 * (*m)[1]);
  };
  std::vector<double> phis = charnieres_;
  for (int k = 0; k < nb; ++k) phis.push_back(2.0 * pi * k / nb);
  // A corner on one of the scan's directions (a side along an axis) counts once: two
  // directions a rounding apart would bracket the golden section on one side only.
  std::sort(phis.begin(), phis.end());
  phis.erase(std::unique(phis.begin(), phis.end(), [](double a, double b) { return b - a < 1e-6; }),
             phis.end());
  while (phis.size() > 1 && phis.back() > 2.0 * pi - 1e-6) phis.pop_back();
  const std::size_t m = phis.size();
  std::vector<double> v(m);
  for (std::size_t k = 0; k < m; ++k) {
    const auto vk = h(phis[k]);
    if (!vk) return std::nullopt;
    v[k] = *vk;
  }
  const auto [plus_petit, plus_grand] = std::minmax_element(v.begin(), v.end());
  double meilleur = *plus_grand;
  // At an extreme force every direction gives the uniform state, the same but for roundings:
  // each would seem a hump of its own.
  if (*plus_grand - *plus_petit <= 1e-12 * std::max(std::abs(*plus_grand), std::abs(*plus_petit)))
    return meilleur;
  // A direction that does not reach `n` ends the search: `n` lies beyond the section's
  // extreme forces by more than their roundings there.
  bool echec = false;
  const auto valeur = [&](double phi) {
    const auto vh = h(phi);
    echec = echec || !vh;
    return vh.value_or(-std::numeric_limits<double>::infinity());
  };
  for (std::size_t k = 0; k < m && !echec; ++k) {
    const std::size_t avant = (k + m - 1) % m, apres = (k + 1) % m;
    if (v[k] < v[avant] || v[k] < v[apres]) continue;
    const double a = phis[avant] - (avant > k ? 2.0 * pi : 0.0);
    const double b = phis[apres] + (apres < k ? 2.0 * pi : 0.0);
    section_doree(valeur, a, b, tolerance_direction,
                  [&](double, double x) { meilleur = std::max(meilleur, x); });
  }
  if (echec) return std::nullopt;
  return meilleur;
}

std::optional<std::array<double, 2>> oracle_section::etendue_moments(double n, double g1,
                                                                     double g2) const {
  const auto bas = plus_grand_moment(n, g1, g2, -1.0), haut = plus_grand_moment(n, g1, g2, 1.0);
  if (!bas || !haut) return std::nullopt;
  return std::array<double, 2>{-*bas, *haut};
}

std::optional<double> oracle_section::n_extreme_coupe(const std::array<double, 3>& g, double c,
                                                      double n_interieur, bool compression) const {
  // At the extreme force the level is one uniform state.
  const double e_extreme = compression ? beton_.eps_cu2 : -acier_.eps_uk;
  const std::array<double, 3> f = efforts_plan(preparer(0.0), e_extreme, 0.0);
  const double m_extreme = -std::abs(g[1] * f[1] + g[2] * f[2] - (c - g[0] * f[0]));
  // How far inside the plane lies at the level n: positive where it meets the domain. A level
  // that rounding puts beyond the pivot planes' range is the uniform state's.
  const auto marge = [&](double n) {
    const double cible = c - g[0] * n;
    const auto e = etendue_moments(n, g[1], g[2]);
    if (!e) return m_extreme;
    return std::min(cible - (*e)[0], (*e)[1] - cible);
  };
  const double m0 = marge(n_interieur);
  if (!(m0 >= 0.0)) return std::nullopt;
  const double echelle = std::abs(f[0]) + std::abs(n_interieur);
  if (m_extreme >= -1e-12 * echelle) return f[0];
  return racine(marge, n_interieur, f[0], m0, m_extreme, 1e-10 * echelle);
}

std::vector<std::array<double, 2>> oracle_section::morceaux_coupe(const std::array<double, 3>& g,
                                                                  double c, int nb) const {
  const double bas = n_min(), haut = n_max();
  // How far inside the plane lies at the level n: positive where it meets the domain. At the
  // extreme forces the level is their uniform state.
  const auto marge = [&](double n) {
    const double cible = c - g[0] * n;
    if (const auto e = etendue_moments(n, g[1], g[2])) return std::min(cible - (*e)[0], (*e)[1] - cible);
    const double e0 = n <= bas ? -acier_.eps_uk : beton_.eps_cu2;
    const std::array<double, 3> f = efforts_plan(preparer(0.0), e0, 0.0);
    return -std::abs(g[0] * f[0] + g[1] * f[1] + g[2] * f[2] - c);
  };
  std::vector<std::array<double, 2>> niveaux;  // (n, marge)
  for (int k = 0; k <= nb; ++k) {
    const double n = bas + (haut - bas) * k / nb;
    niveaux.push_back({n, marge(n)});
  }
  // A piece between two levels: where the margin, short of the plane at a level, is greatest
  // among its neighbours, its greatest between them. A gap between two levels: where the
  // margin, inside at a level, is least among its neighbours, its least between them.
  std::vector<std::array<double, 2>> ajouts;
  for (int k = 1; k < nb; ++k) {
    const auto& [n, m] = niveaux[static_cast<std::size_t>(k)];
    const double m_avant = niveaux[static_cast<std::size_t>(k - 1)][1],
                 m_apres = niveaux[static_cast<std::size_t>(k + 1)][1];
    const double sens = m < 0.0 ? 1.0 : -1.0;  // seek the greatest short of it, least inside
    if (sens * m < sens * m_avant || sens * m < sens * m_apres) continue;
    const double a = niveaux[static_cast<std::size_t>(k - 1)][0],
                 b = niveaux[static_cast<std::size_t>(k + 1)][0];
    std::array<double, 2> meilleur{n, m};
    section_doree([&](double x) { return sens * marge(x); }, a, b, 1e-8 * (b - a),
                  [&](double x, double mx) {
                    if (mx > sens * meilleur[1]) meilleur = {x, sens * mx};
                  });
    if ((meilleur[1] >= 0.0) != (m >= 0.0)) ajouts.push_back(meilleur);
  }
  niveaux.insert(niveaux.end(), ajouts.begin(), ajouts.end());
  std::sort(niveaux.begin(), niveaux.end());
  std::vector<std::array<double, 2>> morceaux;
  const double tolerance = 1e-12 * (std::abs(bas) + std::abs(haut));
  for (std::size_t i = 0; i < niveaux.size(); ++i) {
    if (niveaux[i][1] < 0.0) continue;
    std::size_t j = i;
    while (j + 1 < niveaux.size() && niveaux[j + 1][1] >= 0.0) ++j;
    const double debut = i == 0 ? niveaux[i][0]
                                : racine(marge, niveaux[i - 1][0], niveaux[i][0], niveaux[i - 1][1],
                                         niveaux[i][1], tolerance);
    const double fin = j + 1 == niveaux.size() ? niveaux[j][0]
                                               : racine(marge, niveaux[j][0], niveaux[j + 1][0],
                                                        niveaux[j][1], niveaux[j + 1][1], tolerance);
    morceaux.push_back({debut, fin});
    i = j;
  }
  return morceaux;
}

oracle_section::extreme_composante oracle_section::extreme(const std::array<double, 3>& g,
                                                           bool plus) const {
  const double bas = n_min(), haut = n_max(), sens = plus ? 1.0 : -1.0;
  // sens g . F at its best at the level n; at the extreme forces the level is their uniform
  // state, where the rounding may put the pivot planes' range just short of n.
  const auto h = [&](double n) {
    if (const auto m = plus_grand_moment(n, g[1], g[2], sens)) return sens * g[0] * n + *m;
    const double e0 = n <= bas ? -acier_.eps_uk : beton_.eps_cu2;
    const std::array<double, 3> f = efforts_plan(preparer(0.0), e0, 0.0);
    return sens * (g[0] * f[0] + g[1] * f[1] + g[2] * f[2]);
  };
  // The best may be one of several humps along N (an I at a moment that mixes its axes has
  // one in tension and one in compression): golden sections about each level that is best
  // among its neighbours.
  constexpr int nb = 64;
  std::vector<double> v(nb + 1);
  // The last level is n_max() itself, not a rounding beyond it.
  const auto niveau = [&](int k) { return k == nb ? haut : bas + (haut - bas) * k / nb; };
  for (int k = 0; k <= nb; ++k) v[static_cast<std::size_t>(k)] = h(niveau(k));
  extreme_composante meilleur{-std::numeric_limits<double>::infinity(), bas};
  for (int k = 0; k <= nb; ++k) {
    const double vk = v[static_cast<std::size_t>(k)];
    if ((k > 0 && v[static_cast<std::size_t>(k - 1)] > vk) ||
        (k < nb && v[static_cast<std::size_t>(k + 1)] > vk))
      continue;
    if (vk > meilleur.valeur) meilleur = {vk, niveau(k)};
    // Near its best the value varies as the square of the level's error: a bracket of 1e-7
    // of the range leaves it within far less than that.
    section_doree(h, niveau(std::max(k - 1, 0)), niveau(std::min(k + 1, nb)), 1e-7 * (haut - bas),
                  [&meilleur](double n, double hn) {
                    if (hn > meilleur.valeur) meilleur = {hn, n};
                  });
  }
  meilleur.valeur *= sens;
  return meilleur;
}

std::optional<std::vector<std::array<double, 2>>> oracle_section::moments_ultimes(double n,
                                                                                  int nb) const {
  std::vector<std::array<double, 2>> m;
  for (int k = 0; k < nb; ++k) {
    const auto mk = moment_a_n(preparer(2.0 * pi * k / nb), n);
    if (!mk) return std::nullopt;
    m.push_back(*mk);
  }
  return m;
}

std::optional<double> oracle_section::excedent(double n, double my, double mz, int nb) const {
  const auto ultimes = moments_ultimes(n, nb);
  if (!ultimes) return std::nullopt;
  using point = std::array<double, 2>;
  const point p{my, mz};
  double taille = 0.0;
  for (const point& m : *ultimes) taille = std::max(taille, std::hypot(m[0], m[1]));
  const double tolerance = 1e-9 * taille;
  // A side near the point is split at the ultimate moment of the middle direction while the
  // boundary there leaves the side by more than the tolerance: the distance and the side of
  // the point are then those of the boundary. A side further from the point than twice its
  // length decides neither: the lens between a side and its arc, no fatter than a half-disc
  // on the side, holds no point that far.
  std::vector<point> polygone;
  const auto affiner = [&](auto&& soi, double phi_a, const point& a, double phi_b, const point& b,
                           int profondeur) -> void {
    polygone.push_back(a);
    const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (profondeur == 0 || l <= tolerance || distance_segment(p, a, b) > 2.0 * l) return;
    const double phi = (phi_a + phi_b) / 2.0;
    const point m = *moment_a_n(preparer(phi), n);
    const double ecart = std::abs((b[0] - a[0]) * (m[1] - a[1]) - (b[1] - a[1]) * (m[0] - a[0])) / l;
    if (ecart <= tolerance) return;
    polygone.pop_back();
    soi(soi, phi_a, a, phi, m, profondeur - 1);
    soi(soi, phi, m, phi_b, b, profondeur - 1);
  };
  for (int k = 0; k < nb; ++k)
    affiner(affiner, 2.0 * pi * k / nb, (*ultimes)[static_cast<std::size_t>(k)], 2.0 * pi * (k + 1) / nb,
            (*ultimes)[static_cast<std::size_t>((k + 1) % nb)], 60);
  // The distance to the polygon, negative inside it; inside is where the polygon winds
  // about the point, since the capacity at a normal force need not be convex.
  double distance = std::numeric_limits<double>::infinity();
  int enroulement = 0;
  for (std::size_t k = 0; k < polygone.size(); ++k) {
    const point& a = polygone[k];
    const point& b = polygone[(k + 1) % polygone.size()];
    distance = std::min(distance, distance_segment(p, a, b));
    const double cote = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
    if (a[1] <= p[1] && b[1] > p[1] && cote > 0.0) ++enroulement;
    if (a[1] > p[1] && b[1] <= p[1] && cote < 0.0) --enroulement;
  }
  return enroulement != 0 ? -distance : distance;
}

std::vector<oracle_barre> oracle_barres_zones(
    const std::vector<std::vector<std::array<double, 2>>>& zones, const std::vector<double>& aires) {
  std::vector<oracle_barre> barres;
  for (std::size_t k = 0; k < aires.size(); ++k)
    if (aires[k] > 0.0)
      for (const auto& [y, z] : zones[k])
        barres.push_back({y, z, aires[k] / static_cast<double>(zones[k].size())});
  return barres;
}
