#include "section/vok_polygones.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Two points closer than this fraction of the outlines' extent are one point.
constexpr double tolerance_relative = 1e-9;

vok_sommet operator-(const vok_sommet& a, const vok_sommet& b) { return {a[0] - b[0], a[1] - b[1]}; }

double vectoriel(const vok_sommet& u, const vok_sommet& w) { return u[0] * w[1] - u[1] * w[0]; }

double scalaire(const vok_sommet& u, const vok_sommet& w) { return u[0] * w[0] + u[1] * w[1]; }

double norme(const vok_sommet& u) { return std::hypot(u[0], u[1]); }

// An outline taken from `origine`, with a view of its sides.
struct loc_contour {
  std::vector<vok_sommet> p;

  loc_contour(std::span<const vok_sommet> sommets, const vok_sommet& origine) {
    p.reserve(sommets.size());
    for (const vok_sommet& s : sommets) p.push_back(s - origine);
  }
  int nombre() const { return static_cast<int>(p.size()); }
  const vok_sommet& debut(int cote) const { return p[static_cast<std::size_t>(cote)]; }
  const vok_sommet& fin(int cote) const { return p[static_cast<std::size_t>((cote + 1) % nombre())]; }
  double minimum(int cote, int axe) const { return std::min(debut(cote)[axe], fin(cote)[axe]); }
  double maximum(int cote, int axe) const { return std::max(debut(cote)[axe], fin(cote)[axe]); }
};

// Whether every vertex of the outline has finite coordinates: no other can be judged.
bool loc_fini(const loc_contour& c) {
  return std::all_of(c.p.begin(), c.p.end(),
                     [](const vok_sommet& s) { return std::isfinite(s[0]) && std::isfinite(s[1]); });
}

// The tolerance of an outline: a fraction of the largest extent of its vertices.
double loc_tolerance(const loc_contour& c) {
  std::array<double, 2> bas = {HUGE_VAL, HUGE_VAL}, haut = {-HUGE_VAL, -HUGE_VAL};
  for (const vok_sommet& s : c.p)
    for (int axe = 0; axe < 2; ++axe) {
      bas[axe] = std::min(bas[axe], s[axe]);
      haut[axe] = std::max(haut[axe], s[axe]);
    }
  return tolerance_relative * std::max(haut[0] - bas[0], haut[1] - bas[1]);
}

// The side of the line from a to b on which c lies: +1 to the left, -1 to the right, 0
// within `tol` of the line (or of a, when a and b coincide).
int loc_cote_de(const vok_sommet& a, const vok_sommet& b, const vok_sommet& c, double tol) {
  const double longueur = norme(b - a);
  if (longueur == 0.0) return norme(c - a) <= tol ? 0 : 1;
  const double o = vectoriel(b - a, c - a);
  if (std::abs(o) <= tol * longueur) return 0;
  return o > 0.0 ? 1 : -1;
}

// Whether c, lying on the line through a and b, lies between them (to within `tol`).
bool loc_entre(const vok_sommet& a, const vok_sommet& b, const vok_sommet& c, double tol) {
  const vok_sommet u = b - a;
  const double longueur = norme(u);
  if (longueur == 0.0) return norme(c - a) <= tol;
  const double t = scalaire(c - a, u) / longueur;
  return t >= -tol && t <= longueur + tol;
}

// Whether the segments [a, b] and [c, d] have a point in common, to within `tol`.
bool loc_segments_se_touchent(const vok_sommet& a, const vok_sommet& b, const vok_sommet& c,
                              const vok_sommet& d, double tol) {
  const int c1 = loc_cote_de(a, b, c, tol), c2 = loc_cote_de(a, b, d, tol);
  const int c3 = loc_cote_de(c, d, a, tol), c4 = loc_cote_de(c, d, b, tol);
  if (c1 * c2 < 0 && c3 * c4 < 0) return true;
  return (c1 == 0 && loc_entre(a, b, c, tol)) || (c2 == 0 && loc_entre(a, b, d, tol)) ||
         (c3 == 0 && loc_entre(c, d, a, tol)) || (c4 == 0 && loc_entre(c, d, b, tol));
}

// Whether the side from b to c turns back along the side from a to b.
bool loc_replie(const vok_sommet& a, const vok_sommet& b, const vok_sommet& c, double tol) {
  const vok_sommet u = b - a, w = c - b;
  return std::abs(vectoriel(u, w)) <= tol * std::max(norme(u), norme(w)) && scalaire(u, w) < 0.0;
}

// Whether the sides i < j of the outline cross: consecutive sides only by folding back.
bool loc_cotes_se_croisent(const loc_contour& c, int i, int j, double tol) {
  const int n = c.nombre();
  if (j == i + 1) return loc_replie(c.debut(i), c.fin(i), c.fin(j), tol);
  if (i == 0 && j == n - 1) return loc_replie(c.debut(j), c.fin(j), c.fin(i), tol);
  return loc_segments_se_touchent(c.debut(i), c.fin(i), c.debut(j), c.fin(j), tol);
}

// Whether the boxes of side i of `a` and side j of `b` come within `tol` of each other.
bool loc_boites_se_touchent(const loc_contour& a, int i, const loc_contour& b, int j, double tol) {
  for (int axe = 0; axe < 2; ++axe)
    if (a.minimum(i, axe) > b.maximum(j, axe) + tol || b.minimum(j, axe) > a.maximum(i, axe) + tol)
      return false;
  return true;
}

// The distance from m to the segment [c, d].
double loc_distance_segment(const vok_sommet& m, const vok_sommet& c, const vok_sommet& d) {
  const vok_sommet s = d - c;
  const double l2 = scalaire(s, s);
  const double t = l2 > 0.0 ? std::clamp(scalaire(m - c, s) / l2, 0.0, 1.0) : 0.0;
  return norme(m - vok_sommet{c[0] + t * s[0], c[1] + t * s[1]});
}

// The inside of a contour as closed loops, each with the inside on its left: the outline,
// then each hole run backwards.
struct loc_domaine {
  std::vector<loc_contour> boucles;
  vok_sommet bas = {HUGE_VAL, HUGE_VAL}, haut = {-HUGE_VAL, -HUGE_VAL};  // the box of its vertices
  bool valide = true;  // an outline of three vertices at least, every vertex finite

  loc_domaine(const vok_domaine& domaine, const vok_sommet& origine) {
    boucles.emplace_back(domaine.contour, origine);
    for (const std::vector<vok_sommet>& evidement : domaine.evidements) {
      boucles.emplace_back(evidement, origine);
      std::reverse(boucles.back().p.begin(), boucles.back().p.end());
    }
    valide = domaine.contour.size() >= 3;
    for (const loc_contour& boucle : boucles) {
      valide = valide && loc_fini(boucle);
      for (const vok_sommet& s : boucle.p)
        for (int axe = 0; axe < 2; ++axe) {
          bas[axe] = std::min(bas[axe], s[axe]);
          haut[axe] = std::max(haut[axe], s[axe]);
        }
    }
  }
};

// The sides of a contour's inside filed by the cells of a grid over their box, so that
// the sides near a point or a side, or met by a ray, are found among a few: two contours
// of thousands of points are judged in a time that grows little faster than their size.
class loc_grille {
 public:
  explicit loc_grille(const loc_domaine& d) : d_(d), bas_(d.bas), haut_(d.haut) {
    for (std::size_t b = 0; b < d.boucles.size(); ++b)
      for (int j = 0; j < d.boucles[b].nombre(); ++j) cotes_.push_back({static_cast<int>(b), j});
    const std::size_t n = cotes_.size();
    // About one side a cell; coarser while long sides would fill too many cells.
    for (n_ = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));; n_ = (n_ + 1) / 2) {
      std::size_t entrees = 0;
      for (const auto& [b, j] : cotes_) {
        const std::array<int, 4> c = cellules_boite(d.boucles[b], j);
        entrees += static_cast<std::size_t>(c[2] - c[0] + 1) * static_cast<std::size_t>(c[3] - c[1] + 1);
      }
      if (entrees <= 16 * n || n_ == 1) break;
    }
    cellules_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), {});
    for (std::size_t k = 0; k < n; ++k) {
      const std::array<int, 4> c = cellules_boite(d.boucles[cotes_[k].first], cotes_[k].second);
      for (int iy = c[0]; iy <= c[2]; ++iy)
        for (int iz = c[1]; iz <= c[3]; ++iz) cellule(iy, iz).push_back(static_cast<int>(k));
    }
    marques_.assign(n, 0);
  }

  // Calls `action(contour, side)` once for each side whose box may meet the box from
  // `bas` to `haut`.
  template <class Action>
  void pour_cotes_pres(const vok_sommet& bas, const vok_sommet& haut, Action action) {
    ++marque_;
    const int y0 = indice(bas[0], 0), z0 = indice(bas[1], 1), y1 = indice(haut[0], 0),
              z1 = indice(haut[1], 1);
    for (int iy = y0; iy <= y1; ++iy)
      for (int iz = z0; iz <= z1; ++iz) visiter(cellule(iy, iz), action);
  }

  // The same for the sides that may meet the ray from m towards increasing y.
  template <class Action>
  void pour_cotes_rayon(const vok_sommet& m, Action action) {
    ++marque_;
    const int iz = indice(m[1], 1);
    for (int iy = indice(m[0], 0); iy < n_; ++iy) visiter(cellule(iy, iz), action);
  }

 private:
  int indice(double v, int axe) const {
    const double etendue = haut_[axe] - bas_[axe];
    if (!(etendue > 0.0)) return 0;
    const double x = std::floor((v - bas_[axe]) / etendue * n_);
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(n_ - 1)));
  }
  std::array<int, 4> cellules_boite(const loc_contour& c, int j) const {
    return {indice(c.minimum(j, 0), 0), indice(c.minimum(j, 1), 1), indice(c.maximum(j, 0), 0),
            indice(c.maximum(j, 1), 1)};
  }
  std::vector<int>& cellule(int iy, int iz) {
    return cellules_[static_cast<std::size_t>(iy) * static_cast<std::size_t>(n_) +
                     static_cast<std::size_t>(iz)];
  }
  template <class Action>
  void visiter(const std::vector<int>& cotes, Action& action) {
    for (int k : cotes) {
      auto& marque = marques_[static_cast<std::size_t>(k)];
      if (marque == marque_) continue;
      marque = marque_;
      const auto& [b, j] = cotes_[static_cast<std::size_t>(k)];
      action(d_.boucles[static_cast<std::size_t>(b)], j);
    }
  }

  const loc_domaine& d_;
  std::vector<std::pair<int, int>> cotes_;  // (loop, side) of each side filed
  vok_sommet bas_, haut_;                   // the box of the sides
  int n_ = 1;                               // cells along each axis
  std::vector<std::vector<int>> cellules_;  // the sides filed in each cell
  std::vector<long long> marques_;          // the last visit that met each side
  long long marque_ = 0;
};

// Where a stretch [x0, x1] of a side lies with respect to a contour's inside.
enum class loc_position { dehors, dedans, le_long, sur_le_bord };

loc_position loc_position_troncon(const vok_sommet& x0, const vok_sommet& x1, const loc_domaine& b,
                                  loc_grille& grille, double tol) {
  const vok_sommet m = {(x0[0] + x1[0]) / 2.0, (x0[1] + x1[1]) / 2.0};
  std::optional<loc_position> bord;
  grille.pour_cotes_pres(
      {m[0] - tol, m[1] - tol}, {m[0] + tol, m[1] + tol}, [&](const loc_contour& boucle, int j) {
        const vok_sommet &c = boucle.debut(j), &d = boucle.fin(j);
        if (bord || loc_distance_segment(m, c, d) > tol) return;
        // Along the side, in its direction: the insides of both lie on its left.
        const bool le_long = loc_cote_de(c, d, x0, tol) == 0 && loc_cote_de(c, d, x1, tol) == 0 &&
                             scalaire(x1 - x0, d - c) > 0.0;
        bord = le_long ? loc_position::le_long : loc_position::sur_le_bord;
      });
  if (bord) return *bord;
  // Inside the outline and in none of the holes (a hole need not lie within its outline):
  // the crossing number of a ray from m towards increasing y, loop by loop.
  std::vector<bool> dans(b.boucles.size(), false);
  grille.pour_cotes_rayon(m, [&](const loc_contour& boucle, int j) {
    const vok_sommet &c = boucle.debut(j), &d = boucle.fin(j);
    if ((c[1] <= m[1]) != (d[1] <= m[1]) &&
        c[0] + (m[1] - c[1]) / (d[1] - c[1]) * (d[0] - c[0]) > m[0]) {
      const auto k = static_cast<std::size_t>(&boucle - b.boucles.data());
      dans[k] = !dans[k];
    }
  });
  const bool dedans = dans.front() && std::find(dans.begin() + 1, dans.end(), true) == dans.end();
  return dedans ? loc_position::dedans : loc_position::dehors;
}

// The parameters along [p, q] (0 at p, 1 at q) where the segment [c, d] meets it or runs
// along it, appended to `t`.
void loc_parametres_contact(const vok_sommet& p, const vok_sommet& q, const vok_sommet& c,
                            const vok_sommet& d, double tol, std::vector<double>& t) {
  const vok_sommet r = q - p, s = d - c;
  const double l2 = scalaire(r, r);
  if (l2 == 0.0) return;
  if (loc_cote_de(p, q, c, tol) == 0 && loc_cote_de(p, q, d, tol) == 0) {
    t.push_back(scalaire(c - p, r) / l2);
    t.push_back(scalaire(d - p, r) / l2);
    return;
  }
  const double den = vectoriel(r, s);
  if (den == 0.0) return;
  // Where the lines meet, kept when it lies on [c, d]; a cut too many does no harm.
  const double u = vectoriel(c - p, r) / den, marge = tol / norme(s);
  if (u >= -marge && u <= 1.0 + marge) t.push_back(vectoriel(c - p, s) / den);
}

// Whether some stretch of a side of `a` lies inside `b` or runs along a side of `b` in
// the same direction: then, next to that stretch, the insides of both have points in
// common. Each side of `a` is cut where the sides of `b` meet it, so that each stretch
// lies wholly inside, outside or along `b`, as its midpoint does.
bool loc_troncon_dans(const loc_domaine& a, const loc_domaine& b, loc_grille& grille, double tol) {
  std::vector<double> t;
  for (const loc_contour& boucle : a.boucles)
    for (int i = 0; i < boucle.nombre(); ++i) {
      const vok_sommet &p = boucle.debut(i), &q = boucle.fin(i);
      const vok_sommet r = q - p;
      const double longueur = norme(r);
      if (longueur == 0.0) continue;
      t.assign({0.0, 1.0});
      grille.pour_cotes_pres({boucle.minimum(i, 0) - tol, boucle.minimum(i, 1) - tol},
                             {boucle.maximum(i, 0) + tol, boucle.maximum(i, 1) + tol},
                             [&](const loc_contour& autre, int j) {
                               if (loc_boites_se_touchent(boucle, i, autre, j, tol))
                                 loc_parametres_contact(p, q, autre.debut(j), autre.fin(j), tol, t);
                             });
      std::erase_if(t, [](double x) { return !(x >= 0.0 && x <= 1.0); });
      std::sort(t.begin(), t.end());
      for (std::size_t k = 1; k < t.size(); ++k) {
        if ((t[k] - t[k - 1]) * longueur <= tol) continue;
        const vok_sommet x0 = {p[0] + t[k - 1] * r[0], p[1] + t[k - 1] * r[1]};
        const vok_sommet x1 = {p[0] + t[k] * r[0], p[1] + t[k] * r[1]};
        const loc_position position = loc_position_troncon(x0, x1, b, grille, tol);
        if (position == loc_position::dedans || position == loc_position::le_long) return true;
      }
    }
  return false;
}

}  // namespace

std::optional<vok_cotes_croises> vok_croisement_cotes(std::span<const vok_sommet> sommets) {
  if (sommets.size() < 3) return std::nullopt;
  const loc_contour complet(sommets, sommets.front());
  if (!loc_fini(complet)) return std::nullopt;
  const double tol = loc_tolerance(complet);
  // A vertex repeated at once (a typed shape may give one) makes a side of no length,
  // which would part the two sides around it: the outline is taken without repeats, each
  // vertex kept with the index of its last repeat, where its side begins.
  loc_contour c(std::span<const vok_sommet>{}, {});
  std::vector<int> cote_complet;
  for (int i = 0; i < complet.nombre(); ++i) {
    if (!c.p.empty() && norme(complet.debut(i) - c.p.back()) <= tol) {
      cote_complet.back() = i;
      continue;
    }
    c.p.push_back(complet.debut(i));
    cote_complet.push_back(i);
  }
  while (c.p.size() > 1 && norme(c.p.back() - c.p.front()) <= tol) {
    c.p.pop_back();
    cote_complet.pop_back();
  }
  const int n = c.nombre();
  if (n < 3) return std::nullopt;
  // The sides by their lowest y: a side meets only those whose y range overlaps its own,
  // which follow it in this order up to its highest y.
  std::vector<int> ordre(static_cast<std::size_t>(n));
  std::iota(ordre.begin(), ordre.end(), 0);
  std::sort(ordre.begin(), ordre.end(), [&](int i, int j) {
    return c.minimum(i, 0) < c.minimum(j, 0) || (c.minimum(i, 0) == c.minimum(j, 0) && i < j);
  });
  std::optional<vok_cotes_croises> premier;
  for (std::size_t k = 0; k < ordre.size(); ++k) {
    const int i = ordre[k];
    for (std::size_t m = k + 1; m < ordre.size() && c.minimum(ordre[m], 0) <= c.maximum(i, 0) + tol;
         ++m) {
      const int j = ordre[m];
      if (!loc_boites_se_touchent(c, i, c, j, tol)) continue;
      const vok_cotes_croises paire = {std::min(i, j), std::max(i, j)};
      if (premier && std::pair(premier->cote_1, premier->cote_2) < std::pair(paire.cote_1, paire.cote_2))
        continue;
      if (loc_cotes_se_croisent(c, paire.cote_1, paire.cote_2, tol)) premier = paire;
    }
  }
  if (premier)
    *premier = {cote_complet[static_cast<std::size_t>(premier->cote_1)],
                cote_complet[static_cast<std::size_t>(premier->cote_2)]};
  return premier;
}

std::vector<std::pair<int, int>> vok_domaines_qui_se_recouvrent(std::span<const vok_domaine> domaines) {
  std::vector<std::pair<int, int>> paires;
  if (domaines.empty() || domaines.front().contour.empty()) return paires;
  // One origin for all, so that each inside is taken from it, and its grid made, once.
  std::vector<loc_domaine> d;
  d.reserve(domaines.size());
  for (const vok_domaine& domaine : domaines) d.emplace_back(domaine, domaines.front().contour.front());
  std::vector<std::unique_ptr<loc_grille>> grilles(d.size());
  const auto grille = [&](std::size_t k) -> loc_grille& {
    if (!grilles[k]) grilles[k] = std::make_unique<loc_grille>(d[k]);
    return *grilles[k];
  };
  for (std::size_t i = 0; i < d.size(); ++i)
    for (std::size_t j = i + 1; j < d.size(); ++j) {
      if (!d[i].valide || !d[j].valide) continue;
      double etendue = 0.0;
      for (int axe = 0; axe < 2; ++axe)
        etendue = std::max(
            etendue, std::max(d[i].haut[axe], d[j].haut[axe]) - std::min(d[i].bas[axe], d[j].bas[axe]));
      const double tol = tolerance_relative * etendue;
      // Insides whose boxes do not overlap share nothing.
      bool disjoints = false;
      for (int axe = 0; axe < 2; ++axe)
        disjoints =
            disjoints || d[i].bas[axe] >= d[j].haut[axe] - tol || d[j].bas[axe] >= d[i].haut[axe] - tol;
      if (disjoints) continue;
      if (loc_troncon_dans(d[i], d[j], grille(j), tol) || loc_troncon_dans(d[j], d[i], grille(i), tol))
        paires.emplace_back(static_cast<int>(i), static_cast<int>(j));
    }
  return paires;
}

std::optional<int> vok_premier_point_exterieur(std::span<const vok_sommet> contour,
                                               std::span<const vok_sommet> points, double tolerance) {
  const std::size_t n = contour.size();
  if (n < 3) return std::nullopt;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const vok_sommet& m = points[k];
    // Crossing number of the ray from m towards increasing y, and distance to the outline.
    bool dedans = false;
    double distance = HUGE_VAL;
    for (std::size_t i = 0; i < n; ++i) {
      const vok_sommet& p = contour[i];
      const vok_sommet& q = contour[(i + 1) % n];
      if ((p[1] <= m[1] && m[1] < q[1]) || (q[1] <= m[1] && m[1] < p[1])) {
        const double t = (m[1] - p[1]) / (q[1] - p[1]);
        if (p[0] + t * (q[0] - p[0]) > m[0]) dedans = !dedans;
      }
      distance = std::min(distance, loc_distance_segment(m, p, q));
    }
    if (!dedans && !(distance <= tolerance)) return static_cast<int>(k);
  }
  return std::nullopt;
}
