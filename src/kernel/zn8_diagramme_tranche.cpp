// Whether the coarse grid of strain planes shows the slice of the domain as one convex piece
// (zn8_diagramme_interne.h), so that the drawing from an interior point draws it whole and
// the curves that bound it need not be traced.
//
// The slice's boundary is the image of the level set of the fixed component over the sphere
// of strain planes at the laws' limits. Where that component has one local greatest and one
// local least over the sphere, every level set is one closed curve: the slice is one piece,
// without holes. A second local greatest, a second piece or a lobe, shows on the grid as a
// second basin of ascent; a node of it within a margin below the level is counted, so that a
// lobe whose crest passes between the nodes is seen by the nodes on its flanks. The one piece
// is then convex where the crossings of the level along the grid's edges, mapped to the plane,
// all lie on the boundary of their convex hull: a tail or a dent leaves crossings deep inside.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "kernel/zn8_diagramme_interne.h"

namespace {

using point_xy = std::array<double, 2>;

// Fewer crossings than this leave the shape of the slice unknown.
constexpr std::size_t min_croisements_tranche = 8;
// A crossing deeper inside the hull of the crossings than this share of their ranges shows a
// dent or a tail. The crossings of the coarse grid lie off the boundary by what the linear
// interpolation along an edge leaves, a few thousandths of the ranges on a convex slice.
constexpr double profondeur_max_tranche = 0.03;

// The nodes of a grid. Around the circle of directions, each uniform state is one node: 0 is
// s = 0, 1 is s = 2, then (i, j) for the rows 1 .. ns - 2. Over a patch of the sphere, node 0
// stands for all that lies around the patch, next to every node of its border, then (i, j)
// for every row.
class loc_noeuds_tranche {
 public:
  loc_noeuds_tranche(std::size_t nt, std::size_t ns, bool tour, bool diagonales)
      : nt_(nt),
        ns_(ns),
        tour_(tour),
        diagonales_(diagonales),
        premier_(tour ? 2 : 1),
        lignes_(tour ? ns - 2 : ns) {}
  std::size_t nombre() const { return premier_ + nt_ * lignes_; }
  std::size_t indice(std::size_t i, std::size_t j) const {
    if (tour_ && j == 0) return 0;
    if (tour_ && j == ns_ - 1) return 1;
    return premier_ + (i % nt_) * lignes_ + (j - (tour_ ? 1 : 0));
  }
  // The node's value among the grid's `v`: a uniform state at its first direction; minus
  // infinity around a patch.
  double valeur(std::size_t k, const std::vector<double>& v) const {
    if (k == 0) return tour_ ? v[0] : -INFINITY;
    if (k == 1 && tour_) return v[ns_ - 1];
    const std::size_t i = (k - premier_) / lignes_, j = (k - premier_) % lignes_ + (tour_ ? 1 : 0);
    return v[i * ns_ + j];
  }
  // The nodes next to `k` along the grid's edges, and across the cells' corners where the
  // diagonals are asked.
  template <class Action>
  void voisins(std::size_t k, const Action& action) const {
    if (k < premier_) {
      for (std::size_t i = 0; i < nt_; ++i)
        if (tour_) {
          action(indice(i, k == 0 ? 1 : ns_ - 2));
        } else {
          for (std::size_t j = 0; j < ns_; ++j)
            if (i == 0 || i + 1 == nt_ || j == 0 || j + 1 == ns_) action(indice(i, j));
        }
      return;
    }
    const std::size_t i = (k - premier_) / lignes_, j = (k - premier_) % lignes_ + (tour_ ? 1 : 0);
    if (!tour_ && (i == 0 || i + 1 == nt_ || j == 0 || j + 1 == ns_)) action(0);
    for (const int di : {-1, 0, 1})
      for (const int dj : {-1, 0, 1}) {
        if ((di == 0 && dj == 0) || (di != 0 && dj != 0 && !diagonales_)) continue;
        if (!tour_ && ((di < 0 && i == 0) || (di > 0 && i + 1 == nt_) || (dj < 0 && j == 0) ||
                       (dj > 0 && j + 1 == ns_)))
          continue;
        action(indice((i + nt_ + static_cast<std::size_t>(di + 1) - 1) % nt_,
                      j + static_cast<std::size_t>(dj + 1) - 1));
      }
  }

 private:
  std::size_t nt_, ns_;
  bool tour_, diagonales_;
  std::size_t premier_, lignes_;
};

std::size_t loc_racine_tranche(std::vector<std::size_t>& parent, std::size_t k) {
  while (parent[k] != k) k = parent[k] = parent[parent[k]];
  return k;
}

// The most parts that the nodes below a level make, over the levels from -`marge` to
// `marge` (or a count above one where it passes one): the nodes below -`marge` are joined
// first, each to its taken neighbours, then those up to `marge` from the least up. Nodes of one value
// are taken in the order of their index, so a plateau may count as several parts for a while: the count
// never falls short.
int loc_parts_sous_niveau_tranche(const loc_noeuds_tranche& noeuds, const std::vector<double>& w,
                                  double marge) {
  std::vector<std::size_t> parent(w.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  std::vector<char> pris(w.size(), 0);
  int parts = 0;
  const auto prendre = [&](std::size_t k) {
    ++parts;
    noeuds.voisins(k, [&](std::size_t l) {
      if (!pris[l]) return;
      const std::size_t a = loc_racine_tranche(parent, l), b = loc_racine_tranche(parent, k);
      if (a == b) return;
      parent[a] = b;
      --parts;
    });
    pris[k] = 1;
  };
  std::vector<std::size_t> bande;
  for (std::size_t k = 0; k < w.size(); ++k)
    if (w[k] < -marge)
      prendre(k);
    else if (w[k] <= marge)
      bande.push_back(k);
  // More than one part ends the count: only one is asked for.
  if (parts > 1) return parts;
  std::sort(bande.begin(), bande.end(),
            [&](std::size_t a, std::size_t b) { return w[a] < w[b] || (w[a] == w[b] && a < b); });
  int plus = parts;
  for (const std::size_t k : bande) {
    prendre(k);
    plus = std::max(plus, parts);
    if (plus > 1) break;
  }
  return plus;
}

// How deep inside the convex hull of `p` its deepest point lies.
double loc_profondeur_tranche(std::vector<point_xy> p) {
  std::vector<point_xy> q = p;
  std::sort(q.begin(), q.end());
  q.erase(std::unique(q.begin(), q.end()), q.end());
  if (q.size() < 3) return INFINITY;
  const auto vectoriel = [](const point_xy& o, const point_xy& a, const point_xy& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
  };
  std::vector<point_xy> h(2 * q.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    while (k >= 2 && vectoriel(h[k - 2], h[k - 1], q[i]) <= 0.0) --k;
    h[k++] = q[i];
  }
  for (std::size_t i = q.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && vectoriel(h[k - 2], h[k - 1], q[i - 1]) <= 0.0) --k;
    h[k++] = q[i - 1];
  }
  h.resize(k - 1);
  if (h.size() < 3) return INFINITY;
  double profondeur = 0.0;
  for (const point_xy& x : p) {
    double d = INFINITY;
    for (std::size_t e = 0; e < h.size(); ++e) {
      const point_xy& a = h[e];
      const point_xy& b = h[(e + 1) % h.size()];
      const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
      if (l > 0.0) d = std::min(d, vectoriel(a, b, x) / l);
    }
    profondeur = std::max(profondeur, d);
  }
  return profondeur;
}

}  // namespace

namespace {

// The parts of the nodes of a grid as for `dgi_tranche_une_crete` below the levels within
// `marge` of the level, of `sens` times its values; none where a value is not a number or,
// over a patch, the level crosses an edge of its border.
int loc_parts_tranche(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                      double marge, bool diagonales, double sens) {
  if (nt < 3 || ns < 3 || v.size() != nt * ns || !(marge >= 0.0)) return 0;
  if (std::any_of(v.begin(), v.end(), [](double x) { return !std::isfinite(x); })) return 0;
  if (!tour)
    for (std::size_t i = 0; i < nt; ++i)
      for (std::size_t j = 0; j < ns; ++j)
        if ((i == 0 || i + 1 == nt || j == 0 || j + 1 == ns) && v[i * ns + j] >= 0.0) return 0;
  const loc_noeuds_tranche noeuds(nt, ns, tour, diagonales);
  std::vector<double> w(noeuds.nombre());
  for (std::size_t k = 0; k < w.size(); ++k) w[k] = sens * noeuds.valeur(k, v);
  return loc_parts_sous_niveau_tranche(noeuds, w, marge);
}

}  // namespace

bool dgi_tranche_une_crete(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                           double marge, bool diagonales) {
  // The parts above the level are those below it of the opposite values.
  return loc_parts_tranche(nt, ns, tour, v, marge, diagonales, -1.0) == 1;
}

bool dgi_tranche_sans_trou(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                           double marge) {
  return loc_parts_tranche(nt, ns, tour, v, marge, false, 1.0) == 1;
}

dgi_forme_tranche dgi_tranche_forme(std::size_t nt, std::size_t ns, bool tour,
                                    const std::vector<double>& v, const std::vector<point_xy>& xy) {
  if (nt < 2 || ns < 2 || v.size() != nt * ns || xy.size() != v.size())
    return dgi_forme_tranche::non_convexe;
  // The crossings of the level along the edges of the grid, between two directions on a row
  // and between two places on a direction, by linear interpolation.
  std::vector<point_xy> croisements;
  const auto croiser = [&](std::size_t a, std::size_t b) {
    if ((v[a] >= 0.0) == (v[b] >= 0.0)) return;
    const double t = v[a] / (v[a] - v[b]);
    croisements.push_back({xy[a][0] + t * (xy[b][0] - xy[a][0]), xy[a][1] + t * (xy[b][1] - xy[a][1])});
  };
  for (std::size_t i = 0; i < nt; ++i)
    for (std::size_t j = 0; j < ns; ++j) {
      const bool pole = tour && (j == 0 || j + 1 == ns);
      if (!pole && (tour || i + 1 < nt)) croiser(i * ns + j, ((i + 1) % nt) * ns + j);
      if (j + 1 < ns) croiser(i * ns + j, i * ns + j + 1);
    }
  if (croisements.size() < min_croisements_tranche) return dgi_forme_tranche::non_resolue;
  point_xy bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const point_xy& p : croisements)
    for (int i = 0; i < 2; ++i) bas[i] = std::min(bas[i], p[i]), haut[i] = std::max(haut[i], p[i]);
  const point_xy e{haut[0] - bas[0], haut[1] - bas[1]};
  if (!(e[0] > 0.0) || !(e[1] > 0.0)) return dgi_forme_tranche::non_convexe;
  for (point_xy& p : croisements) p = {(p[0] - bas[0]) / e[0], (p[1] - bas[1]) / e[1]};
  return loc_profondeur_tranche(std::move(croisements)) <= profondeur_max_tranche
             ? dgi_forme_tranche::convexe
             : dgi_forme_tranche::non_convexe;
}

std::array<std::size_t, 2> dgi_tranche_case(const dgi_sommet_valeur& m,
                                            const std::vector<double>& thetas,
                                            const std::vector<double>& places) {
  const double cercle = 2.0 * std::numbers::pi;
  const double t = m.theta - cercle * std::floor(m.theta / cercle);
  // The last node at or before x, the first where none is.
  const auto avant = [](const std::vector<double>& v, double x) {
    const auto k = std::upper_bound(v.begin(), v.end(), x) - v.begin();
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(k - 1, 0));
  };
  return {std::min(avant(thetas, t), thetas.size() - 1),
          std::min(avant(places, m.s), places.size() - 2)};
}

dgi_arc_tranche dgi_tranche_arc(const std::vector<char>& colonnes, const std::vector<double>& thetas,
                                double pas) {
  const double tour = 2.0 * std::numbers::pi;
  const std::size_t nc = colonnes.size();
  std::size_t vide_debut = 0, vide_long = 0;
  for (std::size_t i = 0; i < nc; ++i) {
    std::size_t l = 0;
    while (l < nc && !colonnes[(i + l) % nc]) ++l;
    if (l > vide_long) vide_long = l, vide_debut = i;
  }
  // The direction that starts column i, unwrapped past the last column.
  const auto direction_colonne = [&](std::size_t i) {
    return thetas[i % nc] + tour * static_cast<double>(i / nc);
  };
  const std::size_t premiere = vide_debut + vide_long;  // the arc's first column
  dgi_arc_tranche arc;
  arc.debut = std::min(direction_colonne(premiere) - pas, direction_colonne(premiere + nc - 1) - tour);
  arc.fin = std::max(direction_colonne(vide_debut + nc) + pas, direction_colonne(vide_debut + nc + 1));
  if (arc.debut >= tour) arc.debut -= tour, arc.fin -= tour;
  arc.colonnes_loin = vide_long;
  return arc;
}

void dgi_tranche_ajouter_sommets(const std::vector<dgi_sommet_valeur>& sommets, bool tour,
                                 std::vector<double>& thetas, std::vector<double>& places) {
  if (sommets.empty() || thetas.empty() || places.empty()) return;
  const double cercle = 2.0 * std::numbers::pi;
  const double debut = thetas.front(), fin = thetas.back();
  for (const dgi_sommet_valeur& m : sommets) {
    const double t = m.theta - cercle * std::floor((m.theta - (tour ? 0.0 : debut)) / cercle);
    if (tour || t < fin) thetas.push_back(t);
    if (m.s > places.front() && m.s < places.back()) places.push_back(m.s);
  }
  for (std::vector<double>* v : {&thetas, &places}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end(), [](double a, double b) { return b - a < 1e-12; }),
             v->end());
  }
}

bool dgi_tranche_cadrer(const std::vector<double>& thetas, const std::vector<double>& places, bool tour,
                        const std::vector<double>& v, double marge, int nb,
                        std::vector<double>& thetas_piece, std::vector<double>& places_piece) {
  const std::size_t nt = thetas.size(), ns = places.size();
  if (nt < 2 || ns < 2 || v.size() != nt * ns || nb < 1) return false;
  std::size_t j_bas = ns, j_haut = 0, i_bas = nt, i_haut = 0;
  std::vector<char> colonnes(nt, 0);
  for (std::size_t i = 0; i < nt; ++i)
    for (std::size_t j = 0; j < ns; ++j)
      if (v[i * ns + j] >= -marge) {
        colonnes[i] = 1;
        j_bas = std::min(j_bas, j), j_haut = std::max(j_haut, j);
        i_bas = std::min(i_bas, i), i_haut = std::max(i_haut, i);
      }
  if (j_bas > j_haut) return false;
  double debut = 0.0, fin = 0.0;
  if (tour) {
    // The arc from the column before the widest run of columns below -marge ends to the
    // column after it starts, no wider than half the circle.
    if (j_bas < 2 || j_haut + 2 >= ns) return false;
    std::size_t vide_debut = 0, vide_long = 0;
    for (std::size_t i = 0; i < nt; ++i) {
      std::size_t l = 0;
      while (l < nt && !colonnes[(i + l) % nt]) ++l;
      if (l > vide_long) vide_long = l, vide_debut = i;
    }
    if (2 * (nt - vide_long + 2) > nt) return false;
    const double cercle = 2.0 * std::numbers::pi;
    debut = thetas[(vide_debut + vide_long - 1) % nt];
    fin = thetas[vide_debut];
    while (fin <= debut) fin += cercle;
  } else {
    debut = thetas[i_bas == 0 ? 0 : i_bas - 1];
    fin = thetas[std::min(i_haut + 1, nt - 1)];
  }
  const double s_bas = places[j_bas == 0 ? 0 : j_bas - 1], s_haut = places[std::min(j_haut + 1, ns - 1)];
  thetas_piece.clear();
  places_piece.clear();
  for (int k = 0; k <= nb; ++k) {
    thetas_piece.push_back(debut + (fin - debut) * k / nb);
    places_piece.push_back(s_bas + (s_haut - s_bas) * k / nb);
  }
  return true;
}

namespace {

// Whether the node k of a grid of `nt` directions and `ns` places (`tour` as for
// `dgi_tranche_pics`), below the level, stands apart from the nodes above it: none is joined
// to it (across the cells' corners too) through nodes no deeper below the level than twice
// the node. `vu` marks the nodes reached from each node looked at, by a number of its own.
bool loc_pic_a_part_tranche(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                            double sens, std::size_t k0, std::vector<std::size_t>& vu) {
  const double plancher = 2.0 * sens * v[k0];
  const std::size_t marque = k0 + 1;
  std::vector<std::size_t> pile{k0};
  vu[k0] = marque;
  while (!pile.empty()) {
    const std::size_t k = pile.back(), ki = k / ns, kj = k % ns;
    pile.pop_back();
    if (sens * v[k] >= 0.0) return false;
    for (const int di : {-1, 0, 1})
      for (const int dj : {-1, 0, 1}) {
        if ((dj < 0 && kj == 0) || (dj > 0 && kj + 1 == ns)) continue;
        if (!tour && ((di < 0 && ki == 0) || (di > 0 && ki + 1 == nt))) continue;
        const std::size_t l = ((ki + nt + static_cast<std::size_t>(di + 1) - 1) % nt) * ns + kj +
                              static_cast<std::size_t>(dj + 1) - 1;
        if (vu[l] == marque || sens * v[l] < plancher) continue;
        vu[l] = marque;
        pile.push_back(l);
      }
  }
  return true;
}

}  // namespace

std::vector<std::array<double, 3>> dgi_tranche_pics(std::size_t nt, std::size_t ns, bool tour,
                                                    const std::vector<double>& v, double sens,
                                                    double bande) {
  std::vector<std::array<double, 3>> pics;  // value, column and row of each node
  for (std::size_t i = tour ? 0 : 1; i + (tour ? 0 : 1) < nt; ++i)
    for (std::size_t j = 1; j + 1 < ns; ++j) {
      const double w = sens * v[i * ns + j];
      if (w >= 0.0 || w < -bande) continue;
      bool pic = true;
      for (int di = -1; di <= 1 && pic; ++di)
        for (int dj = -1; dj <= 1 && pic; ++dj) {
          const std::size_t ii = (i + nt + static_cast<std::size_t>(di + 1) - 1) % nt,
                            jj = j + static_cast<std::size_t>(dj + 1) - 1;
          if ((di != 0 || dj != 0) && sens * v[ii * ns + jj] >= w) pic = false;
        }
      if (pic) pics.push_back({w, static_cast<double>(i), static_cast<double>(j)});
    }
  if (!pics.empty()) {
    std::vector<std::size_t> vu(nt * ns, 0);
    std::erase_if(pics, [&](const std::array<double, 3>& p) {
      return !loc_pic_a_part_tranche(
          nt, ns, tour, v, sens, static_cast<std::size_t>(p[1]) * ns + static_cast<std::size_t>(p[2]),
          vu);
    });
  }
  // The nearest the level first: a ridge along the level gives many.
  std::sort(pics.begin(), pics.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
  return pics;
}
