// Walks over the sphere of strain planes at the laws' limits along the level of the fixed
// component (zn8_diagramme_interne.h): the crossing of the level between two places and
// across the middle of a chord, whether
// the two corners of a saddle cell lie on one part of their side of it, and a level curve
// followed to its end along N.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using vecteur_suivi = std::array<double, 3>;

// The step of the differences that give the value's and N's gradients over the planes.
constexpr double pas_pente_suivi = 1e-6;

// The value and N at (theta, s) and their gradients there, by forward differences (backward
// along s at the uniform tension's end).
struct loc_pente_suivi {
  double g = 0.0, n = 0.0;
  std::array<double, 2> dg{}, dn{};
  vecteur_suivi f{};
};

loc_pente_suivi loc_pente(const dgi_champ_niveau& champ, double theta, double s) {
  loc_pente_suivi r;
  r.g = champ(theta, s, r.f);
  r.n = r.f[0];
  const double h = pas_pente_suivi, hs = s + h > 2.0 ? -h : h;
  vecteur_suivi f{};
  const double gt = champ(theta + h, s, f), nt = f[0];
  const double gs = champ(theta, s + hs, f), ns = f[0];
  r.dg = {(gt - r.g) / h, (gs - r.g) / hs};
  r.dn = {(nt - r.n) / h, (ns - r.n) / hs};
  return r;
}

// The unit normal of the level through a place (along the value's gradient) and its tangent,
// turned by `sens_t`.
struct loc_repere_suivi {
  double norme = 0.0;
  std::array<double, 2> normale{}, tangente{};
};

loc_repere_suivi loc_repere(const loc_pente_suivi& d, double sens_t) {
  loc_repere_suivi r;
  r.norme = std::hypot(d.dg[0], d.dg[1]);
  if (!(r.norme > 0.0)) return r;
  r.normale = {d.dg[0] / r.norme, d.dg[1] / r.norme};
  r.tangente = {-sens_t * r.normale[1], sens_t * r.normale[0]};
  return r;
}

}  // namespace

dgi_place_niveau dgi_croiser_niveau(const dgi_champ_niveau& champ, double tolerance, double ta,
                                    double sa, double ga, double tb, double sb, double gb) {
  double a = 0.0, b = 1.0;
  vecteur_suivi fa{}, fb{};
  bool fa_connu = false, fb_connu = false;
  int cote = 0;
  for (int iteration = 0; iteration < 60 && b - a > 1e-12; ++iteration) {
    if (fa_connu && std::abs(ga) <= tolerance) break;
    if (fb_connu && std::abs(gb) <= tolerance) break;
    const double t = std::clamp((a * gb - b * ga) / (gb - ga), a, b);
    vecteur_suivi f{};
    const double g = champ(ta + t * (tb - ta), sa + t * (sb - sa), f);
    if ((g >= 0.0) == (ga >= 0.0)) {
      a = t;
      ga = g;
      fa = f;
      fa_connu = true;
      if (cote == 1) gb /= 2.0;
      cote = 1;
    } else {
      b = t;
      gb = g;
      fb = f;
      fb_connu = true;
      if (cote == -1) ga /= 2.0;
      cote = -1;
    }
  }
  const bool par_a = fa_connu && (!fb_connu || std::abs(ga) <= std::abs(gb));
  if (!par_a && !fb_connu) {
    vecteur_suivi f{};
    champ(ta + b * (tb - ta), sa + b * (sb - sa), f);
    return {ta + b * (tb - ta), sa + b * (sb - sa), f};
  }
  const double t = par_a ? a : b;
  return {ta + t * (tb - ta), sa + t * (sb - sa), par_a ? fa : fb};
}

std::optional<dgi_place_niveau> dgi_milieu_niveau(const dgi_champ_niveau& champ, double tolerance,
                                                  const dgi_place_niveau& p, const dgi_place_niveau& q,
                                                  bool& repli) {
  repli = false;
  double dt = q.theta - p.theta;
  dt -= 2.0 * std::numbers::pi * std::round(dt / (2.0 * std::numbers::pi));
  const double ds = q.s - p.s;
  const double tm = p.theta + dt / 2.0, sm = (p.s + q.s) / 2.0;
  vecteur_suivi f{};
  const double g0 = champ(tm, sm, f);
  if (std::abs(g0) <= tolerance) return dgi_place_niveau{tm, sm, f};
  // Along the chord's normal, within four chord lengths on either side.
  for (const double u : {0.25, -0.25, 0.5, -0.5, 1.0, -1.0, 2.0, -2.0, 4.0, -4.0}) {
    const double t1 = tm - u * ds, s1 = std::clamp(sm + u * dt, 0.0, 2.0);
    const double g1 = champ(t1, s1, f);
    if ((g1 >= 0.0) != (g0 >= 0.0)) return dgi_croiser_niveau(champ, tolerance, tm, sm, g0, t1, s1, g1);
  }
  repli = true;
  // Nor within a quarter of the chord: the level may pass so near the middle that the steps
  // above cross it twice (where it runs close along the chord, back and forth).
  for (const double u : {1.0 / 16, -1.0 / 16, 1.0 / 64, -1.0 / 64, 1.0 / 256, -1.0 / 256}) {
    const double t1 = tm - u * ds, s1 = std::clamp(sm + u * dt, 0.0, 2.0);
    const double g1 = champ(t1, s1, f);
    if ((g1 >= 0.0) != (g0 >= 0.0)) return dgi_croiser_niveau(champ, tolerance, tm, sm, g0, t1, s1, g1);
  }
  return std::nullopt;
}

bool dgi_coins_joints(const dgi_champ_niveau& champ, const std::array<double, 4>& coins, double ta,
                      double tb, double sa, double sb, int k) {
  const bool signe = coins[0] >= 0.0;
  const auto indice = [k](int a, int b) { return static_cast<std::size_t>(a * (k + 1) + b); };
  std::vector<char> cote(indice(k, k) + 1, 0), vu(cote.size(), 0);
  vecteur_suivi f{};
  for (int a = 0; a <= k; ++a)
    for (int b = 0; b <= k; ++b) {
      double v = 0.0;
      if ((a == 0 || a == k) && (b == 0 || b == k))
        v = coins[a == 0 ? (b == 0 ? 0 : 3) : (b == 0 ? 1 : 2)];
      else
        v = champ(ta + (tb - ta) * a / k, sa + (sb - sa) * b / k, f);
      cote[indice(a, b)] = (v >= 0.0) == signe ? 1 : 0;
    }
  std::vector<std::size_t> pile{0};
  vu[0] = 1;
  while (!pile.empty()) {
    const std::size_t x = pile.back();
    pile.pop_back();
    if (x == indice(k, k)) return true;
    const int a = static_cast<int>(x) / (k + 1), b = static_cast<int>(x) % (k + 1);
    for (const auto& [da, db] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int a2 = a + da, b2 = b + db;
      if (a2 < 0 || a2 > k || b2 < 0 || b2 > k) continue;
      const std::size_t y = indice(a2, b2);
      if (cote[y] && !vu[y]) {
        vu[y] = 1;
        pile.push_back(y);
      }
    }
  }
  return false;
}

// From the start the curve is followed along its tangent (normal to the value's gradient) the
// way N grows, each step brought back onto the level along the normal. A step is kept where N
// grew and the curve there still runs the same way (a step across the curve's tip, or across
// a gap onto another curve, lands where it runs back), and the next is twice as long; otherwise
// the step is halved, until the gain the tangent promises over it, or one kept step's gain, is
// below `seuil`. Where the
// start is already the end (N's gradient normal to the curve), that costs one gradient.
std::vector<dgi_place_niveau> dgi_suivre_niveau(const dgi_champ_niveau& champ, double tolerance,
                                                const dgi_place_niveau& depart, double sens_n,
                                                double h_max, double seuil, int nb_pas) {
  std::vector<dgi_place_niveau> chemin;
  dgi_place_niveau p = depart;
  loc_pente_suivi d = loc_pente(champ, p.theta, p.s);
  p.f = d.f;
  double sens_t = 1.0;
  loc_repere_suivi r = loc_repere(d, sens_t);
  if (!(r.norme > 0.0)) return chemin;
  double gain = sens_n * (r.tangente[0] * d.dn[0] + r.tangente[1] * d.dn[1]);
  if (gain < 0.0) {
    sens_t = -1.0;
    r = loc_repere(d, sens_t);
    gain = -gain;
  }
  // The first step promises twice the tolerance: at an end already reached it fails at once,
  // and along a finger the steps double from there.
  double h = gain > 0.0 ? std::min(2.0 * seuil / gain, h_max) : 0.0;
  vecteur_suivi f{};
  for (int pas = 0; pas < nb_pas && gain * h > seuil; ++pas) {
    // The step along the tangent, then back onto the level along the normal, within twice the
    // step on either side.
    const double tq = p.theta + h * r.tangente[0], sq = std::clamp(p.s + h * r.tangente[1], 0.0, 2.0);
    const double gq = champ(tq, sq, f);
    dgi_place_niveau q{};
    bool sur = false;
    if (std::abs(gq) <= tolerance) {
      q = {tq, sq, f}, sur = true;
    } else {
      const double u0 = -gq / r.norme;
      for (const double u : {1.5 * u0, 3.0 * u0, -u0}) {
        if (std::abs(u) > 2.0 * h) continue;
        const double t1 = tq + u * r.normale[0], s1 = std::clamp(sq + u * r.normale[1], 0.0, 2.0);
        const double g1 = champ(t1, s1, f);
        if ((g1 >= 0.0) != (gq >= 0.0)) {
          q = dgi_croiser_niveau(champ, tolerance, tq, sq, gq, t1, s1, g1), sur = true;
          break;
        }
      }
    }
    if (sur && sens_n * (q.f[0] - p.f[0]) > 0.0) {
      const loc_pente_suivi dq = loc_pente(champ, q.theta, q.s);
      const loc_repere_suivi rq = loc_repere(dq, sens_t);
      if (rq.norme > 0.0 && rq.tangente[0] * r.tangente[0] + rq.tangente[1] * r.tangente[1] > 0.0) {
        // A step that gained less than the tolerance ends the walk: N is flat there.
        const bool plat = sens_n * (q.f[0] - p.f[0]) < seuil;
        p = q, d = dq, r = rq;
        chemin.push_back(p);
        if (plat) break;
        gain = sens_n * (r.tangente[0] * d.dn[0] + r.tangente[1] * d.dn[1]);
        h = std::min(2.0 * h, h_max);
        continue;
      }
    }
    h /= 2.0;
  }
  return chemin;
}

// By steps no longer than the grid's cells nor half the curve's extent over the planes (a
// longer one may land on another curve that runs the same way); the path goes in next to the
// point, on the side of the neighbour nearer the first step's way.
dgi_prolongement dgi_prolonger_niveau(const dgi_champ_niveau& champ, double tolerance,
                                      const std::vector<dgi_place_niveau>& c, double sens_n,
                                      double seuil, double cellule, int nb_pas) {
  const double cercle = 2.0 * std::numbers::pi;
  dgi_prolongement r;
  std::size_t k = 0;
  for (std::size_t i = 1; i < c.size(); ++i)
    if (sens_n * c[i].f[0] > sens_n * c[k].f[0]) k = i;
  const std::size_t avant = (k + c.size() - 1) % c.size(), apres = (k + 1) % c.size();
  // The step from the farthest point to q on the sphere, the direction unwrapped.
  const auto vers = [&](const dgi_place_niveau& q) {
    const double dt = q.theta - c[k].theta;
    return std::array<double, 2>{dt - cercle * std::round(dt / cercle), q.s - c[k].s};
  };
  const auto longueur = [](const std::array<double, 2>& v) { return std::hypot(v[0], v[1]); };
  std::array<double, 2> bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const dgi_place_niveau& q : c) {
    const std::array<double, 2> v = vers(q);
    for (int i = 0; i < 2; ++i) bas[i] = std::min(bas[i], v[i]), haut[i] = std::max(haut[i], v[i]);
  }
  const double h_max = std::min(cellule, 0.5 * std::max(haut[0] - bas[0], haut[1] - bas[1]));
  r.chemin = dgi_suivre_niveau(champ, tolerance, c[k], sens_n, h_max, seuil, nb_pas);
  if (r.chemin.empty() || sens_n * (r.chemin.back().f[0] - c[k].f[0]) <= seuil) {
    r.chemin.clear();
    return r;
  }
  const std::array<double, 2> premier = vers(r.chemin.front()), va = vers(c[apres]), vb = vers(c[avant]);
  const double la = std::max(longueur(va), 1e-300), lb = std::max(longueur(vb), 1e-300);
  r.point = k;
  r.apres =
      (premier[0] * va[0] + premier[1] * va[1]) / la >= (premier[0] * vb[0] + premier[1] * vb[1]) / lb;
  return r;
}
