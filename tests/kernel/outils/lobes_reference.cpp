// The exact slice of a section's domain by the plane of a fixed moment, whatever its shape:
// every part of the plane (N, free moment) that the section carries, found level by level of
// N, for the sweep of non-convex slices (scripts/balayer_lobes.py). It is a test tool and
// shares no code with the kernel: the domain is that of domaine_reference.h, on the exact
// capacity solver.
//
// At a level of N the plane's line (the fixed moment at its value) crosses the boundary of the
// ultimate moments at that N where `directions` finds it; between two consecutive crossings
// the line is wholly inside or wholly outside, which the exact solver's distance to the
// ultimate moments at the middle tells (inside within 1e-4 of the efforts' norm). So each
// level gives the intervals of the free moment that the section carries there: one where the
// ultimate moments at N are convex, two or more where the line crosses a bay of them. The
// levels are dense in each piece along N of the slice (`morceaux`: where the fixed value lies
// between the least and the greatest fixed moment at N), some 100 in all and 20 at least in
// each, and the intervals of consecutive levels that overlap are one part of the slice: a
// lobe; where an interval of a level meets none of the next and one of the next none of the
// first, levels between them (down to 2^-8 of the step) tell whether a thin leaning part joins
// them. A lobe's ends along N that fall between two levels are found by bisection (to 2^-12 of
// the levels' step), the interval followed from the inner level; an end that reaches a piece's
// end is that end.
//
// For each case and each level of the fixed moment asked for, it prints the capacity, the
// fixed value, the pieces along N, each lobe (its range of N and of the free moment, and its
// intervals level by level), and loads of the plane, each with the exact solver's distance to
// the domain (MN.m, positive outside): the middle of each lobe and a tenth of its width inside
// each edge at a quarter, half and three quarters of its length, a tenth of its width (and at
// least 1e-3 of the efforts' norm) beyond each edge there, 5 % of its length beyond each end,
// the middle of each gap between two intervals at one N (at the widest of each lobe pair's
// gaps) and of each gap between pieces along N; past the capacity, at the N of the nearest
// extreme and a tenth of the range of N on either side of it.
//
// Usage: vok_lobes_reference CASE [LEVEL ...]
//        vok_lobes_reference --verifier                (checks of the slice's intervals)
//        vok_lobes_reference CASE --niveau LEVEL N     (the intervals at one N)
//        vok_lobes_reference CASE --distances VALUE    (the exact distance of each "N M" line
//                                                        of the input, the fixed moment at VALUE)
// Each LEVEL (a factor of the capacity on the case's side) replaces the case's own level;
// each plane's reference starts with a line "plan LEVEL".
// Units: MN, MN.m.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "domaine_reference.h"

namespace lobes_reference {

using reference_diagrammes::cas_diagramme;
using reference_diagrammes::domaine_section;
using reference_diagrammes::effort;

// An interval of the free moment carried at one level of N.
struct intervalle {
  double lo = 0.0, hi = 0.0;
  bool touche(const intervalle& o) const { return lo <= o.hi && o.lo <= hi; }
};

struct niveau {
  double n = 0.0;
  std::vector<intervalle> intervalles;
  std::vector<int> lobe;  // the lobe of each interval
};

// A gap between two crossings at one N whose middle lies outside the domain by less than
// this part of the efforts' norm is not a gap: the verdicts of the sweep allow as much about
// the boundary, and the crossings of so shallow a bay are not found apart.
constexpr double ecart_admis = 1e-4;

class tranche {
 public:
  tranche(const domaine_section& d, double c) : d_(d), c_(c) {}

  /// The directions of the strain gradient at which the fixed moment of the ultimate
  /// moments at `n` crosses the fixed value: between samples of opposite sides, and about
  /// each sample that is a local extreme on the wrong side, by golden sections on each of its
  /// two sides apart (a sharp turn may stand between the sample and a smooth extreme); and
  /// about the directions of the least and the greatest fixed moment at n (`extremes`), where
  /// they lie past the fixed value in an arc that the samples did not bracket.
  std::vector<double> directions(double n) const {
    using reference_diagrammes::plus_grand_dore;
    using reference_diagrammes::racine_illinois;
    const auto f = [&](double phi) { return d_.ultime(phi, n)[d_.fixe()] - c_; };
    std::vector<double> phis;
    std::vector<double> v = d_.moments_fixes(n, phis);
    for (double& x : v) x -= c_;
    const std::size_t nb = phis.size();
    const auto angle = [&](std::size_t k, int decalage) {
      return domaine_section::voisine(phis, k, decalage).first;
    };
    const auto at = [&](std::size_t k, int decalage) {
      return v[domaine_section::voisine(phis, k, decalage).second];
    };
    const double tolerance = 1e-14 * (std::abs(c_) + 1.0);
    std::vector<double> racines;
    // The arcs (a, b) of directions already bracketed, to leave the extremes' arcs alone there.
    std::vector<std::array<double, 2>> arcs;
    const auto paire = [&](double a, double fa, double phi, double w, double b, double fb) {
      racines.push_back(racine_illinois(f, a, phi, fa, w, tolerance));
      racines.push_back(racine_illinois(f, phi, b, w, fb, tolerance));
      arcs.push_back({a, b});
    };
    for (std::size_t k = 0; k < nb; ++k) {
      if ((at(k, 0) >= 0.0) != (at(k, 1) >= 0.0)) {
        racines.push_back(racine_illinois(f, angle(k, 0), angle(k, 1), at(k, 0), at(k, 1), tolerance));
        arcs.push_back({angle(k, 0), angle(k, 1)});
      }
      for (const double sens : {1.0, -1.0}) {
        if (!(sens * at(k, 0) < 0.0 && sens * at(k, 0) >= sens * at(k, -1) &&
              sens * at(k, 0) >= sens * at(k, 1)))
          continue;
        for (const int cote : {-1, 1}) {
          const double a = angle(k, std::min(cote, 0)), b = angle(k, std::max(cote, 0));
          const auto [phi, w] = plus_grand_dore([&](double x) { return sens * f(x); }, a, b, 1e-9);
          if (w < 0.0) continue;
          paire(a, at(k, std::min(cote, 0)), phi, sens * w, b, at(k, std::max(cote, 0)));
        }
      }
    }
    const reference_diagrammes::domaine_section::extremes_niveau e = d_.extremes(n);
    for (const double sens : {1.0, -1.0}) {
      const double phi0 = sens > 0.0 ? e.phi_max : e.phi_min, w = (sens > 0.0 ? e.max : e.min) - c_;
      if (!(sens * w > 0.0)) continue;  // the extreme short of the fixed value: no arc
      double phi = std::fmod(phi0, 2.0 * reference_diagrammes::pi);
      if (phi < 0.0) phi += 2.0 * reference_diagrammes::pi;
      std::size_t k = 0;
      while (k + 1 < nb && phis[k + 1] <= phi) ++k;
      const double a = angle(k, 0), b = angle(k, 1);
      if (phi < a) continue;
      const bool couvert = std::any_of(arcs.begin(), arcs.end(), [&](const std::array<double, 2>& x) {
        return (x[0] <= phi && phi <= x[1]) || (x[0] <= phi + 2.0 * reference_diagrammes::pi &&
                                                phi + 2.0 * reference_diagrammes::pi <= x[1]);
      });
      if (couvert || (at(k, 0) >= 0.0) != (at(k, 1) >= 0.0) || (at(k, 0) >= 0.0) == (w >= 0.0)) continue;
      paire(a, at(k, 0), phi, w, b, at(k, 1));
    }
    return racines;
  }

  /// The intervals of the free moment that the section carries at `n`.
  std::vector<intervalle> intervalles(double n) const {
    std::vector<double> t;
    for (const double phi : directions(n)) t.push_back(d_.ultime(phi, n)[d_.libre()]);
    std::sort(t.begin(), t.end());
    std::vector<intervalle> r;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      if (!(t[i + 1] > t[i])) continue;
      const double m = (t[i] + t[i + 1]) / 2.0;
      if (d_.excedent(d_.charge(n, c_, m)) > ecart_admis * std::hypot(n, c_, m)) continue;
      if (!r.empty() && r.back().hi >= t[i])
        r.back().hi = t[i + 1];
      else
        r.push_back({t[i], t[i + 1]});
    }
    return r;
  }

  /// The interval at `n` that continues `depuis` (the nearest of those that overlap it
  /// widened by its width and `marge`), if any.
  std::optional<intervalle> suite(double n, const intervalle& depuis, double marge) const {
    const double w = depuis.hi - depuis.lo + marge;
    const intervalle large{depuis.lo - w, depuis.hi + w};
    std::optional<intervalle> meilleur;
    double ecart = 0.0;
    for (const intervalle& i : intervalles(n)) {
      if (!i.touche(large)) continue;
      const double e = std::abs((i.lo + i.hi) - (depuis.lo + depuis.hi));
      if (!meilleur || e < ecart) {
        meilleur = i;
        ecart = e;
      }
    }
    return meilleur;
  }

 private:
  const domaine_section& d_;
  double c_;
};

struct lobe {
  double n_bas = 0.0, n_haut = 0.0, m_bas = 0.0, m_haut = 0.0;
  intervalle pointe_bas, pointe_haut;               // the intervals nearest each end
  std::vector<std::pair<double, intervalle>> bord;  // the lobe's intervals by level
};

// Whether an interval of `l` meets none of `voisin`.
bool orphelin(const niveau& l, const niveau& voisin) {
  return std::any_of(l.intervalles.begin(), l.intervalles.end(), [&](const intervalle& i) {
    return std::none_of(voisin.intervalles.begin(), voisin.intervalles.end(),
                        [&](const intervalle& j) { return i.touche(j); });
  });
}

int racine(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

// The end along N of a lobe between its last level `dedans` (interval `i`) and `dehors`,
// where it does not reach: bisection, following the interval.
double bout(const tranche& t, double dedans, double dehors, intervalle& i, double marge) {
  for (int k = 0; k < 12; ++k) {
    const double milieu = (dedans + dehors) / 2.0;
    if (const std::optional<intervalle> s = t.suite(milieu, i, marge)) {
      dedans = milieu;
      i = *s;
    } else {
      dehors = milieu;
    }
  }
  return (dedans + dehors) / 2.0;
}

void ecrire_plan(const cas_diagramme& cas, const domaine_section& d,
                 const std::vector<domaine_section::niveau_profil>& profil,
                 const reference_diagrammes::capacite& cap, double facteur, std::FILE* sortie) {
  const bool plus = cas.plus;
  const double c = facteur * (plus ? cap.max : cap.min);
  const char* noms[] = {"N", "MY", "MZ"};
  std::fprintf(sortie, "plan %.10g\n", facteur);
  std::fprintf(sortie, "efforts_normaux %.17g %.17g\n", d.n_min(), d.n_max());
  std::fprintf(sortie, "capacite %.17g %.17g\n", cap.min, cap.max);
  std::fprintf(sortie, "fixe %s %.17g\n", noms[d.fixe()], c);
  std::fprintf(sortie, "libre %s\n", noms[d.libre()]);
  const auto charge = [&](const std::string& nom, double n, double m) {
    const effort e = d.charge(n, c, m);
    std::fprintf(sortie, "charge %s %.17g %.17g %.17g %.17g\n", nom.c_str(), e[0], e[1], e[2],
                 d.excedent(e));
  };
  const std::vector<std::array<double, 2>> pieces = d.morceaux(c, profil);
  std::fprintf(sortie, "morceaux %zu\n", pieces.size());
  for (std::size_t p = 0; p < pieces.size(); ++p)
    std::fprintf(sortie, "morceau %zu %.17g %.17g\n", p + 1, pieces[p][0], pieces[p][1]);
  if (pieces.empty()) {
    const effort& proche = std::abs(c - cap.max) < std::abs(c - cap.min) ? cap.point_max : cap.point_min;
    const double etendue = d.n_max() - d.n_min();
    charge("X0", proche[0], proche[d.libre()]);
    charge("X1", std::max(proche[0] - 0.1 * etendue, d.n_min()), proche[d.libre()]);
    charge("X2", std::min(proche[0] + 0.1 * etendue, d.n_max()), proche[d.libre()]);
    std::fprintf(sortie, "lobes 0\n");
    return;
  }
  const tranche t(d, c);
  const double longueur_totale = pieces.back()[1] - pieces.front()[0];
  // The levels of each piece, its ends left out (a piece's end is a tip of the slice).
  std::vector<niveau> niveaux;
  std::vector<std::size_t> debut_piece;
  for (const auto& [a, b] : pieces) {
    debut_piece.push_back(niveaux.size());
    const int nb = std::max(21, static_cast<int>(std::lround(100.0 * (b - a) / longueur_totale)));
    std::vector<niveau> piece;
    for (int k = 1; k < nb; ++k) {
      const double n = a + (b - a) * k / nb;
      piece.push_back({n, t.intervalles(n), {}});
    }
    // Where an interval of a level meets none of the next and one of the next meets none of
    // this (a thin part of the slice that leans across the levels' step, or a lobe ending
    // where another begins), a level between them, down to 2^-8 of the step.
    for (int tour = 0; tour < 8; ++tour) {
      std::vector<niveau> fin{piece.front()};
      for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
        if (orphelin(piece[k], piece[k + 1]) && orphelin(piece[k + 1], piece[k])) {
          const double n = (piece[k].n + piece[k + 1].n) / 2.0;
          fin.push_back({n, t.intervalles(n), {}});
        }
        fin.push_back(piece[k + 1]);
      }
      if (fin.size() == piece.size()) break;
      piece = std::move(fin);
    }
    niveaux.insert(niveaux.end(), piece.begin(), piece.end());
  }
  debut_piece.push_back(niveaux.size());
  // The lobes: intervals of consecutive levels of a piece that overlap, joined.
  std::vector<int> parent;
  for (niveau& l : niveaux)
    for (std::size_t i = 0; i < l.intervalles.size(); ++i) {
      l.lobe.push_back(static_cast<int>(parent.size()));
      parent.push_back(static_cast<int>(parent.size()));
    }
  for (std::size_t p = 0; p < pieces.size(); ++p)
    for (std::size_t k = debut_piece[p]; k + 1 < debut_piece[p + 1]; ++k)
      for (std::size_t i = 0; i < niveaux[k].intervalles.size(); ++i)
        for (std::size_t j = 0; j < niveaux[k + 1].intervalles.size(); ++j)
          if (niveaux[k].intervalles[i].touche(niveaux[k + 1].intervalles[j]))
            parent[static_cast<std::size_t>(racine(parent, niveaux[k].lobe[i]))] =
                racine(parent, niveaux[k + 1].lobe[j]);
  double m_min = 0.0, m_max = 0.0;
  bool premier = true;
  for (const niveau& l : niveaux)
    for (const intervalle& i : l.intervalles) {
      m_min = premier ? i.lo : std::min(m_min, i.lo);
      m_max = premier ? i.hi : std::max(m_max, i.hi);
      premier = false;
    }
  const double marge = 0.02 * (m_max - m_min);
  // Each lobe's levels, in increasing N, and the piece it lies in.
  std::vector<int> racines;
  std::vector<lobe> lobes;
  std::vector<std::size_t> piece_lobe;
  for (std::size_t p = 0; p < pieces.size(); ++p)
    for (std::size_t k = debut_piece[p]; k < debut_piece[p + 1]; ++k)
      for (std::size_t i = 0; i < niveaux[k].intervalles.size(); ++i) {
        const int r = racine(parent, niveaux[k].lobe[i]);
        auto it = std::find(racines.begin(), racines.end(), r);
        if (it == racines.end()) {
          racines.push_back(r);
          lobes.push_back({});
          piece_lobe.push_back(p);
          it = racines.end() - 1;
        }
        lobe& l = lobes[static_cast<std::size_t>(it - racines.begin())];
        l.bord.push_back({niveaux[k].n, niveaux[k].intervalles[i]});
      }
  // Their ends.
  for (std::size_t j = 0; j < lobes.size(); ++j) {
    lobe& l = lobes[j];
    const auto [a, b] = pieces[piece_lobe[j]];
    const double pas = (b - a) / 1000.0;
    l.pointe_bas = l.bord.front().second;
    l.pointe_haut = l.bord.back().second;
    const double n0 = l.bord.front().first, n1 = l.bord.back().first;
    // The level before the lobe's first (or the piece's end), and after its last.
    double avant = a, apres = b;
    for (const niveau& v : niveaux) {
      if (v.n < n0 && v.n > avant) avant = v.n;
      if (v.n > n1 && v.n < apres) apres = v.n;
    }
    l.n_bas = bout(t, n0, avant, l.pointe_bas, marge);
    l.n_haut = bout(t, n1, apres, l.pointe_haut, marge);
    if (l.n_bas - a < pas) l.n_bas = a;
    if (b - l.n_haut < pas) l.n_haut = b;
    l.m_bas = std::min(l.pointe_bas.lo, l.pointe_haut.lo);
    l.m_haut = std::max(l.pointe_bas.hi, l.pointe_haut.hi);
    for (const auto& [n, i] : l.bord) {
      l.m_bas = std::min(l.m_bas, i.lo);
      l.m_haut = std::max(l.m_haut, i.hi);
    }
  }
  std::fprintf(sortie, "lobes %zu\n", lobes.size());
  for (std::size_t j = 0; j < lobes.size(); ++j) {
    const lobe& l = lobes[j];
    std::fprintf(sortie, "lobe %zu %.17g %.17g %.17g %.17g\n", j + 1, l.n_bas, l.n_haut, l.m_bas,
                 l.m_haut);
    std::fprintf(sortie, "bord %zu %.17g %.17g %.17g\n", j + 1, l.n_bas, l.pointe_bas.lo,
                 l.pointe_bas.hi);
    for (const auto& [n, i] : l.bord)
      std::fprintf(sortie, "bord %zu %.17g %.17g %.17g\n", j + 1, n, i.lo, i.hi);
    std::fprintf(sortie, "bord %zu %.17g %.17g %.17g\n", j + 1, l.n_haut, l.pointe_haut.lo,
                 l.pointe_haut.hi);
  }
  // Loads in and about each lobe.
  for (std::size_t j = 0; j < lobes.size(); ++j) {
    const lobe& l = lobes[j];
    const std::string nl = "L" + std::to_string(j + 1);
    for (const int quart : {1, 2, 3}) {
      const std::size_t k =
          std::min(l.bord.size() - 1, l.bord.size() * static_cast<std::size_t>(quart) / 4);
      const auto [n, i] = l.bord[k];
      const double w = i.hi - i.lo, au_dela = 0.1 * w + 1e-3 * std::hypot(n, c, (i.lo + i.hi) / 2.0);
      const std::string s = nl + "Q" + std::to_string(quart);
      charge(s + "M", n, (i.lo + i.hi) / 2.0);
      charge(s + "Ia", n, i.lo + 0.1 * w);
      charge(s + "Ib", n, i.hi - 0.1 * w);
      charge(s + "Oa", n, i.lo - au_dela);
      charge(s + "Ob", n, i.hi + au_dela);
    }
    const double longueur = l.n_haut - l.n_bas;
    charge(nl + "Ba", l.n_bas - 0.05 * longueur, (l.pointe_bas.lo + l.pointe_bas.hi) / 2.0);
    charge(nl + "Bb", l.n_haut + 0.05 * longueur, (l.pointe_haut.lo + l.pointe_haut.hi) / 2.0);
  }
  // The widest gap at one N between each two lobes side by side.
  for (std::size_t j = 0; j < lobes.size(); ++j)
    for (std::size_t h = j + 1; h < lobes.size(); ++h) {
      double meilleur = 0.0, n_gap = 0.0, m_gap = 0.0;
      for (const niveau& v : niveaux) {
        for (std::size_t i = 0; i + 1 < v.intervalles.size(); ++i) {
          const int a = racine(parent, v.lobe[i]), b = racine(parent, v.lobe[i + 1]);
          const bool paire =
              (a == racines[j] && b == racines[h]) || (a == racines[h] && b == racines[j]);
          const double largeur = v.intervalles[i + 1].lo - v.intervalles[i].hi;
          if (paire && largeur > meilleur) {
            meilleur = largeur;
            n_gap = v.n;
            m_gap = (v.intervalles[i + 1].lo + v.intervalles[i].hi) / 2.0;
          }
        }
      }
      if (meilleur > 0.0)
        charge("T" + std::to_string(j + 1) + "_" + std::to_string(h + 1), n_gap, m_gap);
    }
  // The middle of each gap between pieces along N, at the mean of the free moments there.
  for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
    const double n = (pieces[p][1] + pieces[p + 1][0]) / 2.0;
    const niveau& avant = niveaux[debut_piece[p + 1] - 1];
    const niveau& apres = niveaux[debut_piece[p + 1]];
    double m = 0.0;
    int nb = 0;
    for (const niveau* v : {&avant, &apres})
      for (const intervalle& i : v->intervalles) {
        m += (i.lo + i.hi) / 2.0;
        ++nb;
      }
    charge("G" + std::to_string(p + 1), n, nb ? m / nb : 0.0);
  }
}

// ---------------------------------------------------------------------------------------
// Checks of the slice's intervals.

int echecs = 0;

void verifier(const char* quoi, bool bon) {
  if (!bon) ++echecs;
  std::printf("%-4s %s\n", bon ? "ok" : "FAUX", quoi);
}

bool dans(const std::vector<intervalle>& l, double m) {
  return std::any_of(l.begin(), l.end(), [m](const intervalle& i) { return i.lo <= m && m <= i.hi; });
}

void verifier_tranches() {
  {
    // A rectangle 0.30 x 0.50 m of C30, four bars of 20 mm (fyk 500, class B, confined), My
    // fixed at 0.9 of its greatest value: its domain is convex, so the slice is one interval
    // at each N, from the least to the greatest free moment where the ultimate moments cross
    // the fixed value, and one lobe whose ends are the piece's along N.
    cas_diagramme c;
    c.fck = 30.0;
    c.fyk = 500.0;
    c.confine = true;
    c.contour = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
    c.barres = {{-0.10, -0.20, 20.0}, {0.10, -0.20, 20.0}, {-0.10, 0.20, 20.0}, {0.10, 0.20, 20.0}};
    c.fixe = 1;
    const domaine_section d(c, false);
    const double my = 0.9 * d.exact().extreme({0.0, 1.0, 0.0}, true).valeur;
    const std::vector<std::array<double, 2>> p = d.morceaux(my, d.profil());
    verifier("rectangle: un morceau le long de N", p.size() == 1);
    if (p.size() != 1) return;
    const tranche t(d, my);
    for (const double f : {0.1, 0.5, 0.9}) {
      const double n = p[0][0] + f * (p[0][1] - p[0][0]);
      const std::vector<intervalle> l = t.intervalles(n);
      const std::vector<double> x = d.traversees(n, my);
      verifier("rectangle: un intervalle a chaque N, des traversees extremes",
               l.size() == 1 && !x.empty() && std::abs(l[0].lo - x.front()) <= 1e-9 &&
                   std::abs(l[0].hi - x.back()) <= 1e-9);
    }
    // Outside the piece along N, nothing.
    verifier("rectangle: rien au-dela du morceau",
             t.intervalles(p[0][1] + 0.01 * (p[0][1] - p[0][0])).empty() &&
                 t.intervalles(p[0][0] - 0.01 * (p[0][1] - p[0][0])).empty());
  }
  {
    // The U of C60 whose bars carry no compression, MZ' fixed at -1.818417690214 in the frame
    // turned 105 degrees about (0.0229274, -0.0855663) (../shared/cases/u_c60_deux_lobes_095.vok):
    // at N 3.8 and 4.5 the plane crosses the ultimate moments four times, two lobes side by
    // side; the loads of that file: inside the one (MY 0.665 at N 3.8, 0.796 at 4.5), inside the
    // other (3.501, 3.697), between them (2.281, 2.770).
    cas_diagramme c;
    c.fck = 60.0;
    c.fyk = 600.0;
    c.confine = false;
    c.contour = {{-0.771315725, -0.255122619}, {0.715643523, -0.255122619}, {0.715643523, 0.511773109},
                 {0.556386897, 0.511773109},   {0.556386897, -0.13072201},  {-0.639043875, -0.13072201},
                 {-0.639043875, 0.511773109},  {-0.771315725, 0.511773109}};
    for (const double y : {-0.711315725, -0.255662643, 0.19999044, 0.655643523})
      c.barres.push_back({y, -0.195122619, 40.0});
    c.cadre = {0.02292741085925, -0.08556625989885, 1.5707963267948966 * 105.0 / 90.0};
    c.fixe = 2;
    const domaine_section d(c, false);
    const tranche t(d, -1.818417690214);
    for (const auto& [n, lobe1, lobe2, trou] :
         std::vector<std::array<double, 4>>{{3.8, 0.6649307390963, 3.500847337936, 2.280856593081},
                                            {4.5, 0.7962175184925, 3.697442701774, 2.769562165582}}) {
      const std::vector<intervalle> l = t.intervalles(n);
      verifier("U C60: deux intervalles cote a cote", l.size() == 2);
      verifier("U C60: les charges des lobes dedans, celle du trou dehors",
               dans(l, lobe1) && dans(l, lobe2) && !dans(l, trou));
    }
  }
}

}  // namespace lobes_reference

int main(int argc, char** argv) {
  using namespace lobes_reference;
  if (argc == 2 && std::string(argv[1]) == "--verifier") {
    verifier_tranches();
    std::printf("%d verification(s) en echec\n", echecs);
    return echecs == 0 ? 0 : 1;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: vok_lobes_reference CASE [LEVEL ...]\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  std::string erreur;
  const std::optional<cas_diagramme> cas = reference_diagrammes::lire_cas(in, erreur);
  if (!cas || cas->valeur) {
    std::fprintf(stderr, "%s: %s\n", argv[1],
                 cas ? "a level of the capacity is needed, not a value" : erreur.c_str());
    return 2;
  }
  const domaine_section d(*cas, false);
  if (argc == 4 && std::string(argv[2]) == "--distances") {
    // The exact solver's distance to the domain of each load (N, free moment) read from the
    // standard input, at the fixed value given.
    const double c = std::stod(argv[3]);
    double n = 0.0, m = 0.0;
    while (std::scanf("%lf %lf", &n, &m) == 2) std::printf("%.9g\n", d.excedent(d.charge(n, c, m)));
    return 0;
  }
  const std::vector<domaine_section::niveau_profil> profil = d.profil();
  const reference_diagrammes::capacite cap =
      reference_diagrammes::capacite_section(d, profil, cas->plus);
  if (argc == 5 && std::string(argv[2]) == "--niveau") {
    // The intervals at one N.
    const double c = std::stod(argv[3]) * (cas->plus ? cap.max : cap.min), n = std::stod(argv[4]);
    const tranche t(d, c);
    std::vector<double> m;
    for (const double phi : t.directions(n)) m.push_back(d.ultime(phi, n)[d.libre()]);
    std::sort(m.begin(), m.end());
    for (std::size_t i = 0; i < m.size(); ++i) {
      std::printf("traversee %.17g\n", m[i]);
      if (i + 1 < m.size())
        std::printf("  distance au milieu %.6g\n", d.excedent(d.charge(n, c, (m[i] + m[i + 1]) / 2.0)));
    }
    for (const intervalle& i : t.intervalles(n)) std::printf("intervalle %.17g %.17g\n", i.lo, i.hi);
    const domaine_section::extremes_niveau e = d.extremes(n);
    std::printf("fixe %.17g, extremes %.17g %.17g\n", c, e.min, e.max);
    return 0;
  }
  std::vector<double> facteurs;
  for (int k = 2; k < argc; ++k) facteurs.push_back(std::stod(argv[k]));
  if (facteurs.empty()) facteurs.push_back(cas->niveau);
  for (const double f : facteurs) ecrire_plan(*cas, d, profil, cap, f, stdout);
  return 0;
}
