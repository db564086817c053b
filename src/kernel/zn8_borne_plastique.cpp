#include "kernel/zn8_borne_plastique.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace {

using vecteur = std::array<double, 3>;
using point_yz = std::array<double, 2>;

constexpr double infini = std::numeric_limits<double>::infinity();

// The least and the greatest stress of a law.
struct plage {
  double bas = 0.0, haut = 0.0;
};

double loc_polynome(std::span<const double> a, double e) {
  double s = 0.0;
  for (std::size_t k = a.size(); k-- > 0;) s = s * e + a[k];
  return s;
}

// Widens `p` by the values of the polynomial `a` on [lo, hi] (either end may be infinite).
void loc_elargir(std::span<const double> a, double lo, double hi, plage& p) {
  const auto prendre = [&p](double v) {
    p.bas = std::min(p.bas, v);
    p.haut = std::max(p.haut, v);
  };
  // The leading power with a non-zero coefficient: beyond it the polynomial is unbounded.
  int degre = 0;
  for (int k = static_cast<int>(a.size()) - 1; k > 0; --k)
    if (a[static_cast<std::size_t>(k)] != 0.0) {
      degre = k;
      break;
    }
  if (degre > 0) {
    const double dominant = a[static_cast<std::size_t>(degre)];
    if (hi == infini) prendre(dominant > 0.0 ? infini : -infini);
    if (lo == -infini) prendre((dominant > 0.0) == (degre % 2 == 0) ? infini : -infini);
  } else {
    prendre(a.empty() ? 0.0 : a[0]);
  }
  if (std::isfinite(lo)) prendre(loc_polynome(a, lo));
  if (std::isfinite(hi)) prendre(loc_polynome(a, hi));
  // The turning points inside: roots of a1 + 2 a2 e + 3 a3 e^2.
  const double a1 = a.size() > 1 ? a[1] : 0.0, a2 = a.size() > 2 ? a[2] : 0.0,
               a3 = a.size() > 3 ? a[3] : 0.0;
  const auto essayer = [&](double e) {
    if (std::isfinite(e) && e > lo && e < hi) prendre(loc_polynome(a, e));
  };
  if (a3 != 0.0) {
    const double disc = 4.0 * a2 * a2 - 12.0 * a3 * a1;
    if (disc >= 0.0) {
      const double r = std::sqrt(disc);
      essayer((-2.0 * a2 + r) / (6.0 * a3));
      essayer((-2.0 * a2 - r) / (6.0 * a3));
    }
  } else if (a2 != 0.0) {
    essayer(-a1 / (2.0 * a2));
  }
}

// The range of the stresses of `loi` over the strains [lo, hi] (ends possibly infinite).
// A law without tables gives no stress.
plage loc_plage_loi(const gbd_loi& loi, double lo, double hi) {
  plage p{infini, -infini};
  const std::size_t n = loi.epsilons.size();
  if (n == 0) return {0.0, 0.0};
  for (std::size_t i = 0; i < n; ++i) {
    // Interval i runs from its start to the next one's; the first reaches down to minus
    // infinity and the last up to infinity.
    const double debut = i == 0 ? -infini : loi.epsilons[i];
    const double fin = i + 1 == n ? infini : loi.epsilons[i + 1];
    const double l = std::max(debut, lo), h = std::min(fin, hi);
    if (l > h) continue;
    loc_elargir(loi.coeffs.colonne(static_cast<int>(i)), l, h, p);
  }
  if (p.bas > p.haut) return {0.0, 0.0};
  return p;
}

// The strains the bounds of the zone's law admit: the check of a zone shifts the strains by
// epsilon_a and the bounds by epsilon_z. Widened by a hair, so that the rounding of that
// check never admits a strain outside them.
std::array<double, 2> loc_deformations_admises(const zone_loc_type& zone) {
  const gbd_loi& loi = zone.loi;
  double lo = -infini, hi = infini;
  if (loi.epsilon_min != zn8_par_sans_limite) {
    lo = loi.epsilon_min - zone.epsilon_z - zone.epsilon_a;
    lo -= 1e-12 * (1.0 + std::abs(lo));
  }
  if (loi.epsilon_max != zn8_par_sans_limite) {
    hi = loi.epsilon_max - zone.epsilon_z - zone.epsilon_a;
    hi += 1e-12 * (1.0 + std::abs(hi));
  }
  return {lo, hi};
}

double loc_orientation(const point_yz& a, const point_yz& b, const point_yz& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

bool loc_sur_segment(const point_yz& a, const point_yz& b, const point_yz& p) {
  return std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) && std::min(a[1], b[1]) <= p[1] &&
         p[1] <= std::max(a[1], b[1]);
}

// True when the segments [a, b] and [c, d] cross or touch.
bool loc_segments_touchent(const point_yz& a, const point_yz& b, const point_yz& c, const point_yz& d) {
  const double o1 = loc_orientation(a, b, c), o2 = loc_orientation(a, b, d);
  const double o3 = loc_orientation(c, d, a), o4 = loc_orientation(c, d, b);
  if (((o1 > 0.0 && o2 < 0.0) || (o1 < 0.0 && o2 > 0.0)) &&
      ((o3 > 0.0 && o4 < 0.0) || (o3 < 0.0 && o4 > 0.0)))
    return true;
  return (o1 == 0.0 && loc_sur_segment(a, b, c)) || (o2 == 0.0 && loc_sur_segment(a, b, d)) ||
         (o3 == 0.0 && loc_sur_segment(c, d, a)) || (o4 == 0.0 && loc_sur_segment(c, d, b));
}

// True when the closed outline is simple: no two sides that do not follow each other
// cross or touch, and no side folds back along the one before it. Only then does the
// integration by Green's theorem count each part of the section once, with one sign.
bool loc_contour_simple(std::span<const point_yz> brut, std::vector<point_yz>& p) {
  p.clear();
  for (const point_yz& q : brut)
    if (p.empty() || q != p.back()) p.push_back(q);
  while (p.size() > 1 && p.front() == p.back()) p.pop_back();
  const std::size_t n = p.size();
  if (n < 3) return true;  // no area
  for (std::size_t i = 0; i < n; ++i) {
    const point_yz &a = p[i], &b = p[(i + 1) % n], &c = p[(i + 2) % n];
    // Consecutive sides: only a fold back along the same line is a fault.
    if (loc_orientation(a, b, c) == 0.0 &&
        (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1]) < 0.0)
      return false;
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the last side follows the first
      if (loc_segments_touchent(a, b, p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

// Area and first moments (integrals of 1, y and z) of a region.
struct moments {
  double a = 0.0, sy = 0.0, sz = 0.0;
  moments& operator-=(const moments& m) {
    a -= m.a;
    sy -= m.sy;
    sz -= m.sz;
    return *this;
  }
  moments operator-() const { return {-a, -sy, -sz}; }
  std::array<double, 3> valeurs() const { return {a, sy, sz}; }
  static moments de(const std::array<double, 3>& v) { return {v[0], v[1], v[2]}; }
};

// Signed area and moments of a closed polygon (positive counter-clockwise).
moments loc_moments_polygone(std::span<const point_yz> p) {
  moments m;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const point_yz &a = p[i], &b = p[i + 1 < n ? i + 1 : 0];
    const double c = a[0] * b[1] - b[0] * a[1];
    m.a += c;
    m.sy += (a[0] + b[0]) * c;
    m.sz += (a[1] + b[1]) * c;
  }
  m.a /= 2.0;
  m.sy /= 6.0;
  m.sz /= 6.0;
  return m;
}

// The part of a closed polygon where psi(y, z) = c0 + c1 z - c2 y > 0, by clipping with the
// half-plane: it keeps, inside the half-plane, the winding of the polygon. `traces` are the
// moments of the whole polygon (loc_moments_polygone): a polygon wholly on the positive side
// is its own clipped polygon, one wholly on the other side leaves nothing, so neither is
// clipped.
moments loc_moments_polygone_positif(std::span<const point_yz> p, const vecteur& c,
                                     const moments& traces, std::vector<point_yz>& coupe) {
  const std::size_t n = p.size();
  const auto psi = [&c](const point_yz& q) { return c[0] + c[1] * q[1] - c[2] * q[0]; };
  if (n >= 3) {
    const double f0 = psi(p[0]);
    if (f0 > 0.0 || f0 < 0.0) {
      std::size_t i = 1;
      if (f0 > 0.0)
        while (i < n && psi(p[i]) > 0.0) ++i;
      else
        while (i < n && psi(p[i]) < 0.0) ++i;
      if (i == n) return f0 > 0.0 ? traces : moments{};
    }
  }
  coupe.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const point_yz &a = p[i], &b = p[i + 1 < n ? i + 1 : 0];
    const double fa = psi(a), fb = psi(b);
    if (fa >= 0.0) coupe.push_back(a);
    if ((fa > 0.0 && fb < 0.0) || (fa < 0.0 && fb > 0.0)) {
      const double t = fa / (fa - fb);
      coupe.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  }
  return coupe.size() < 3 ? moments{} : loc_moments_polygone(coupe);
}

// Adds to `m` the length and moments of the segment [a, b], of weight `poids` per unit length.
void loc_ajouter_segment(moments& m, double poids, const point_yz& a, const point_yz& b) {
  const double l = poids * std::hypot(b[0] - a[0], b[1] - a[1]);
  m.a += l;
  m.sy += l * (a[0] + b[0]) / 2.0;
  m.sz += l * (a[1] + b[1]) / 2.0;
}

// Length and moments of an open polyline, of weight `poids` per unit length.
moments loc_moments_profil(std::span<const point_yz> p, double poids) {
  moments tout;
  for (std::size_t i = 1; i < p.size(); ++i) loc_ajouter_segment(tout, poids, p[i - 1], p[i]);
  return tout;
}

// Length and moments of an open polyline, of weight `poids` per unit length, where psi > 0.
void loc_moments_profil_positif(std::span<const point_yz> p, double poids, const vecteur& c,
                                moments& positif) {
  const auto psi = [&c](const point_yz& q) { return c[0] + c[1] * q[1] - c[2] * q[0]; };
  const auto ajouter = [poids](moments& m, const point_yz& a, const point_yz& b) {
    loc_ajouter_segment(m, poids, a, b);
  };
  for (std::size_t i = 1; i < p.size(); ++i) {
    const point_yz &a = p[i - 1], &b = p[i];
    const double fa = psi(a), fb = psi(b);
    if (fa >= 0.0 && fb >= 0.0) {
      ajouter(positif, a, b);
    } else if (fa > 0.0 || fb > 0.0) {
      const double t = fa / (fa - fb);
      const point_yz x{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
      if (fa > 0.0)
        ajouter(positif, a, x);
      else
        ajouter(positif, x, b);
    }
  }
}

// A term with what its supports share whatever their direction.
eff_terme_plastique loc_terme(const zone_loc_type& z, double poids_parametre, double poids,
                              const plage& p) {
  eff_terme_plastique t;
  t.geometrie = &z;
  t.poids_parametre = poids_parametre;
  t.poids = poids;
  t.contrainte_min = p.bas;
  t.contrainte_max = p.haut;
  const double q = std::abs(poids_parametre);
  // Where poids * phi > 0 the greatest stress counts, elsewhere the least; a clockwise
  // outline, a negative thickness or point weight count their matter negatively.
  bool retourne = poids_parametre < 0.0;
  moments tout;
  switch (z.type_zone) {
    case zn8_par_contour:
    case zn8_par_trame: {
      const moments traces = loc_moments_polygone(z.yz_points);
      t.moments_traces = traces.valeurs();
      t.horaire = retourne = traces.a < 0.0;
      tout = t.horaire ? -traces : traces;
      break;
    }
    case zn8_par_profil: tout = loc_moments_profil(z.yz_points, q); break;
    default:  // a scatter of points
      for (const auto& [y, zz] : z.yz_points) {
        tout.a += q;
        tout.sy += q * y;
        tout.sz += q * zz;
      }
      break;
  }
  t.poids_effectif = retourne ? -poids : poids;
  t.oppose = t.poids_effectif < 0.0;
  t.moments_tout = tout.valeurs();
  t.type_zone = z.type_zone;
  t.points = z.yz_points;
  t.poids_points = q;
  t.facteur_max = t.poids_effectif * t.contrainte_max;
  t.facteur_min = t.poids_effectif * t.contrainte_min;
  return t;
}

// The terms of the section's efforts, as `eff_efforts_calcul` sums them. False when an
// outline crosses itself.
bool loc_termes(bool bornes, std::vector<eff_terme_plastique>& termes, std::vector<point_yz>& travail) {
  termes.clear();
  const int n = eff_nbre_zones();
  const auto parametre = [](const zone_loc_type& z, bool matiere) {
    return matiere ? z.p_matiere : z.p_encombrement;
  };
  const auto ajouter = [&](const zone_loc_type& z, bool matiere, double poids, const plage& p) {
    if (poids == 0.0) return true;
    if (z.type_zone == zn8_par_contour || z.type_zone == zn8_par_trame) {
      if (!loc_contour_simple(z.yz_points, travail)) return false;
    } else if (z.type_zone != zn8_par_profil && z.type_zone != zn8_par_semis) {
      return true;
    } else if (parametre(z, matiere) == 0.0) {
      return true;
    }
    termes.push_back(loc_terme(z, parametre(z, matiere), poids, p));
    return true;
  };
  for (int rang = 1; rang <= n; ++rang) {
    const zone_loc_type& zone = eff_zone_loc(rang);
    if (!zone.active_non_vide || zone.c_remplissage == 0.0) continue;
    const double c = zone.c_remplissage;
    // The zone's own matter: its strains are checked against its law's bounds at its
    // points, and every fibre of the zone lies within their hull.
    const auto [lo, hi] =
        bornes ? loc_deformations_admises(zone) : std::array<double, 2>{-infini, infini};
    if (!ajouter(zone, true, c, loc_plage_loi(zone.loi, lo, hi))) return false;
    // The matter its daughters take, under the zone's law at strains that no bound checks.
    const plage toutes = loc_plage_loi(zone.loi, -infini, infini);
    for (int r : zone.tab_rangs_filles) {
      const zone_loc_type& fille = eff_zone_loc(r);
      const double c_f = fille.c_remplissage;
      switch (fille.type_zone) {
        case zn8_par_contour:
          if (!ajouter(fille, false, -c, toutes)) return false;
          break;
        case zn8_par_trame:
          // Its own daughters wholly, the rest of the grid by its fill coefficient.
          for (int rp : fille.tab_rangs_filles)
            if (!ajouter(eff_zone_loc(rp), false, -c * (1.0 - c_f), toutes)) return false;
          if (!ajouter(fille, false, -c * c_f, toutes)) return false;
          break;
        case zn8_par_profil:
        case zn8_par_semis:
          if (!ajouter(fille, false, -c * c_f, toutes)) return false;
          break;
        default: break;
      }
    }
  }
  return true;
}

// The greatest w . efforts over the stress fields within the terms' ranges, its field's
// efforts in `point`, and in `grandeur` the sum of the magnitudes of what was added (the
// scale of its rounding).
double loc_appui(std::span<const eff_terme_plastique> termes, const vecteur& w, vecteur& point,
                 double& grandeur, std::vector<point_yz>& coupe) {
  point = {0.0, 0.0, 0.0};
  grandeur = 0.0;
  double h = 0.0;
  const auto ajouter = [&](const moments& m, double facteur) {
    if (facteur == 0.0 || m.a == 0.0) return;
    const vecteur e{facteur * m.a, facteur * m.sz, -facteur * m.sy};
    for (int i = 0; i < 3; ++i) point[i] += e[i];
    const double v = w[0] * e[0] + w[1] * e[1] + w[2] * e[2];
    h += v;
    grandeur += std::abs(w[0] * e[0]) + std::abs(w[1] * e[1]) + std::abs(w[2] * e[2]);
  };
  const vecteur oppose{-w[0], -w[1], -w[2]};
  for (const eff_terme_plastique& t : termes) {
    const std::span<const point_yz> p = t.points;
    // Where poids * phi > 0 the greatest stress counts, elsewhere the least.
    const vecteur& c = t.oppose ? oppose : w;
    moments positif;
    switch (t.type_zone) {
      case zn8_par_contour:
      case zn8_par_trame:
        if (t.moments_traces[0] == 0.0) continue;
        positif = loc_moments_polygone_positif(p, c, moments::de(t.moments_traces), coupe);
        if (t.horaire) positif = -positif;
        break;
      case zn8_par_profil: loc_moments_profil_positif(p, t.poids_points, c, positif); break;
      case zn8_par_semis: {
        const double q = t.poids_points;
        for (const auto& [y, zz] : p)
          if (c[0] + c[1] * zz - c[2] * y > 0.0) {
            positif.a += q;
            positif.sy += q * y;
            positif.sz += q * zz;
          }
        break;
      }
      default: continue;
    }
    moments negatif = moments::de(t.moments_tout);
    negatif -= positif;
    // An unbounded stress over a part of positive measure leaves no bound.
    if ((positif.a > 0.0 && t.contrainte_max == infini) ||
        (negatif.a > 0.0 && t.contrainte_min == -infini))
      return infini;
    ajouter(positif, t.facteur_max);
    ajouter(negatif, t.facteur_min);
  }
  return h;
}

// The efforts that term `t` adds to a support whose line leaves all its points where
// c . (1, z, -y) > 0 (`positif`) or < 0, c being w, or -w for a term that turns its matter
// over: the moments the walk of loc_appui finds there and the efforts its `ajouter` adds
// (none where the factor or the area is zero). False where an unbounded stress is in play.
bool loc_efforts_uniformes(const eff_terme_plastique& t, bool positif_c,
                           std::vector<std::array<double, 3>>& efforts) {
  const moments tout = moments::de(t.moments_tout);
  moments positif;
  if (positif_c) {
    switch (t.type_zone) {
      case zn8_par_contour:
      case zn8_par_trame: {
        // The walk does not clip an outline wholly on the positive side (three points at
        // least: an outline of fewer has no area and is skipped).
        const moments traces = moments::de(t.moments_traces);
        positif = t.horaire ? -traces : traces;
        break;
      }
      default:  // a profile or a scatter: every piece, every point, summed as for the whole
        positif = tout;
        break;
    }
  } else if (t.horaire) {
    positif = {-0.0, -0.0, -0.0};  // nothing clipped, turned over
  }
  moments negatif = tout;
  negatif -= positif;
  if ((positif.a > 0.0 && t.contrainte_max == infini) ||
      (negatif.a > 0.0 && t.contrainte_min == -infini))
    return false;
  const auto ajouter = [&efforts](const moments& m, double facteur) {
    if (facteur == 0.0 || m.a == 0.0) return;
    efforts.push_back({facteur * m.a, facteur * m.sz, -facteur * m.sy});
  };
  ajouter(positif, t.facteur_max);
  ajouter(negatif, t.facteur_min);
  return true;
}

}  // namespace

eff_borne_plastique::eff_borne_plastique(const eff_cle_table& cle, bool bornes) {
  eff_verifier_table("EFF_Borne_Plastique", cle);
  valide_ = loc_termes(bornes, termes_, coupe_);
  for (std::size_t i = 0; i < termes_.size(); ++i) {
    const zone_loc_type* zone = termes_[i].geometrie;
    if (std::any_of(termes_.begin(), termes_.begin() + static_cast<std::ptrdiff_t>(i),
                    [zone](const eff_terme_plastique& t) { return t.geometrie == zone; }))
      continue;
    for (const auto& [y, z] : zone->yz_points) {
      etendue_ = std::max({etendue_, std::abs(y), std::abs(z)});
      points_.push_back({y, z});
    }
  }
  if (!(etendue_ > 0.0) || !std::isfinite(etendue_)) valide_ = false;
  if (!valide_) return;
  vecteur point{};
  for (int i = 0; i < 2; ++i)
    appui_n_[i] = loc_appui(termes_, {i == 0 ? 1.0 : -1.0, 0.0, 0.0}, point, grandeur_n_[i], coupe_);
}

// The size of the table of kept supports (a power of 2), and the most it holds before it is
// emptied.
constexpr std::size_t taille_gardes = 1024;
constexpr std::size_t plein_gardes = 3 * taille_gardes / 4;

double eff_borne_plastique::appui_garde_ou_calcule(const vecteur& w, vecteur& point, double& grandeur,
                                                   bool bout) const {
  const auto calculer = [&]() {
    double h = 0.0;
    // A bound asked once sums it faster by its walk than by making the fields first.
    if (bout && !gardes_.empty() && appui_uniforme(w, point, grandeur, h)) return h;
    return loc_appui(termes_, w, point, grandeur, coupe_);
  };
  if (gardes_.empty()) return calculer();
  const std::array<std::uint64_t, 3> cle{std::bit_cast<std::uint64_t>(w[0]),
                                         std::bit_cast<std::uint64_t>(w[1]),
                                         std::bit_cast<std::uint64_t>(w[2])};
  constexpr std::size_t masque = taille_gardes - 1;
  std::uint64_t m = cle[0] * 0x9E3779B97F4A7C15ull;
  m = (m ^ (m >> 29) ^ cle[1]) * 0xBF58476D1CE4E5B9ull;
  m = (m ^ (m >> 31) ^ cle[2]) * 0x94D049BB133111EBull;
  const std::size_t depart = static_cast<std::size_t>(m >> 40) & masque;
  std::size_t i = depart;
  for (; gardes_[i].occupe; i = (i + 1) & masque) {
    const appui_garde& g = gardes_[i];
    if (g.cle[0] == cle[0] && g.cle[1] == cle[1] && g.cle[2] == cle[2]) {
      point = g.point;
      grandeur = g.grandeur;
      return g.h;
    }
  }
  const double h = calculer();
  if (nbre_gardes_ == plein_gardes) {
    // Full: emptied whole, and the support kept in the empty table.
    gardes_.assign(taille_gardes, appui_garde{});
    nbre_gardes_ = 0;
    i = depart;
  }
  gardes_[i] = {cle, h, grandeur, point, true};
  ++nbre_gardes_;
  return h;
}

bool eff_borne_plastique::appui_uniforme(const vecteur& w, vecteur& point, double& grandeur,
                                         double& h) const {
  if (!valide_ || points_.empty()) return false;
  if (!uniformes_faits_) {
    uniformes_faits_ = true;
    uniforme_fini_ = true;
    for (int cote = 0; cote < 2; ++cote) {
      if (cote == 1) debut_negatifs_ = uniformes_.size();
      for (const eff_terme_plastique& t : termes_) {
        if (t.type_zone != zn8_par_contour && t.type_zone != zn8_par_trame &&
            t.type_zone != zn8_par_profil && t.type_zone != zn8_par_semis)
          continue;
        if ((t.type_zone == zn8_par_contour || t.type_zone == zn8_par_trame) &&
            t.moments_traces[0] == 0.0)
          continue;
        // Side 0: phi > 0 at every point, so c . (1, z, -y) > 0 unless the term turns over.
        if (!loc_efforts_uniformes(t, (cote == 0) != t.oppose, uniformes_)) uniforme_fini_ = false;
      }
    }
  }
  if (!uniforme_fini_) return false;
  // phi at each point as the walk computes it (c . (1, z, -y) with c = -w is exactly its
  // opposite): all strictly of the sign of the first.
  const auto psi = [&w](const point_yz& q) { return w[0] + w[1] * q[1] - w[2] * q[0]; };
  const double premier = psi(points_[0]);
  if (premier > 0.0) {
    for (std::size_t i = 1; i < points_.size(); ++i)
      if (!(psi(points_[i]) > 0.0)) return false;
  } else if (premier < 0.0) {
    for (std::size_t i = 1; i < points_.size(); ++i)
      if (!(psi(points_[i]) < 0.0)) return false;
  } else {
    return false;
  }
  point = {0.0, 0.0, 0.0};
  grandeur = 0.0;
  h = 0.0;
  const std::size_t debut = premier > 0.0 ? 0 : debut_negatifs_;
  const std::size_t fin = premier > 0.0 ? debut_negatifs_ : uniformes_.size();
  for (std::size_t k = debut; k < fin; ++k) {
    const vecteur& e = uniformes_[k];
    for (int i = 0; i < 3; ++i) point[i] += e[i];
    const double v = w[0] * e[0] + w[1] * e[1] + w[2] * e[2];
    h += v;
    grandeur += std::abs(w[0] * e[0]) + std::abs(w[1] * e[1]) + std::abs(w[2] * e[2]);
  }
  return true;
}

double eff_borne_plastique::appui(const vecteur& w, vecteur& point) const {
  point = {0.0, 0.0, 0.0};
  if (!valide_) return infini;
  double grandeur = 0.0, h = 0.0;
  if (appui_uniforme(w, point, grandeur, h)) return h;
  return loc_appui(termes_, w, point, grandeur, coupe_);
}

double eff_borne_plastique::effort_normal_extreme(bool compression) const {
  if (!valide_) return compression ? infini : -infini;
  return compression ? appui_n_[0] : -appui_n_[1];
}

bool eff_borne_plastique::separe(const vecteur& efforts, double residu_accepte,
                                 bool recherche_complete) const {
  if (!valide_) return false;
  // A bound asked again keeps the supports it takes.
  if (++nbre_separations_ == 2) gardes_.assign(taille_gardes, appui_garde{});
  const double etendue = etendue_;
  const auto produit = [](const vecteur& a, const vecteur& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  };

  // The gap between the bound and w . efforts in the direction w (negative where the plane
  // separates), and whether it separates by more than an accepted residual (a residual r
  // moves w . efforts by at most |w| |r|) and the rounding.
  vecteur appui{};
  double ecart = 0.0;
  // Whether the support of value `h` in the direction w, the sum of magnitudes `grandeur`,
  // separates the target.
  const auto decider = [&](const vecteur& w, double h, double grandeur) {
    const double wf = produit(w, efforts);
    ecart = h - wf;
    if (!std::isfinite(h)) return false;
    const double marge =
        2.0 * std::sqrt(produit(w, w)) * residu_accepte + 1e-10 * (grandeur + std::abs(wf));
    return -ecart > marge;
  };
  const auto separe = [&](const vecteur& w, bool bout = false) {
    double grandeur = 0.0;
    const double h = appui_garde_ou_calcule(w, appui, grandeur, bout);
    return decider(w, h, grandeur);
  };
  // Pure compression and pure tension: the normal force beyond the section's extremes, from
  // the supports taken when the bound was built.
  if (decider({1.0, 0.0, 0.0}, appui_n_[0], grandeur_n_[0]) ||
      decider({-1.0, 0.0, 0.0}, appui_n_[1], grandeur_n_[1]))
    return true;

  // The planes whose moment part follows the target's moments, w = (-l, u) with u the unit
  // direction of (My, Mz): the fibres where u . (z, -y) > l at their greatest stress, the
  // others at their least. The gap is convex in l, its slope the target's normal force less
  // the field's, so the search brackets the l where they are equal; the tangents at the
  // bracket's ends bound the gap from below, and once that bound shows no plane of the
  // family can separate by the least margin (|w| >= 1), the search stops.
  if (const double m = std::hypot(efforts[1], efforts[2]); m > 0.0 && std::isfinite(m)) {
    const double u1 = efforts[1] / m, u2 = efforts[2] / m;
    double l_a = infini, l_b = -infini;
    for (const auto& [y, z] : points_) {
      const double psi = u1 * z - u2 * y;
      l_a = std::min(l_a, psi);
      l_b = std::max(l_b, psi);
    }
    const double marge_l = 1e-6 * (l_b - l_a) + 1e-9 * etendue;
    l_a -= marge_l;
    l_b += marge_l;
    const double marge_min = 2.0 * residu_accepte;
    double f_a = 0.0, g_a = 0.0, f_b = 0.0, g_b = 0.0;
    // The bracket's ends leave every point on one side of their line: their supports are the
    // fields of every fibre at one end of its range, summed without walking the zones.
    const auto evaluer = [&](double l, double& f, double& g, bool bout = false) {
      if (separe({-l, u1, u2}, bout)) return true;
      f = ecart;
      g = efforts[0] - appui[0];
      return false;
    };
    if (evaluer(l_a, f_a, g_a, true) || evaluer(l_b, f_b, g_b, true)) return true;
    for (int pas = 0; pas < 60 && std::isfinite(f_a) && std::isfinite(f_b); ++pas) {
      // The least gap the two tangents allow within the bracket.
      if (g_a < 0.0 && g_b > 0.0) {
        const double l_x = (f_b - f_a + g_a * l_a - g_b * l_b) / (g_a - g_b);
        if (f_a + g_a * (l_x - l_a) >= -marge_min) break;
      } else if (std::min(f_a, f_b) >= -marge_min) {
        break;
      }
      const double l = (l_a + l_b) / 2.0;
      if (!(l > l_a && l < l_b)) break;
      double f = 0.0, g = 0.0;
      if (evaluer(l, f, g)) return true;
      if (g < 0.0) {
        l_a = l;
        f_a = f;
        g_a = g;
      } else {
        l_b = l;
        f_b = f;
        g_b = g;
      }
    }
  }
  if (!recherche_complete) return false;

  // Gilbert's walk towards the bound's point nearest the target, with the moments scaled by
  // the section's extent: each support point in the direction from the current point to
  // the target either separates the target or brings the current point nearer.
  const auto echelle = [etendue](const vecteur& v) {
    return vecteur{v[0], v[1] / etendue, v[2] / etendue};
  };
  const vecteur cible = echelle(efforts);
  vecteur w_e = produit(cible, cible) > 0.0 ? cible : vecteur{1.0, 0.0, 0.0};
  vecteur x{};
  constexpr int max_pas = 24;
  for (int pas = 0; pas < max_pas; ++pas) {
    if (separe({w_e[0], w_e[1] / etendue, w_e[2] / etendue})) return true;
    if (!std::isfinite(ecart)) return false;
    const vecteur s = echelle(appui);
    if (pas == 0) {
      x = s;
    } else {
      const vecteur d{s[0] - x[0], s[1] - x[1], s[2] - x[2]};
      const double dd = produit(d, d);
      if (!(dd > 0.0)) return false;
      const double t = std::clamp(produit(w_e, d) / dd, 0.0, 1.0);
      if (t == 0.0) return false;
      for (int i = 0; i < 3; ++i) x[i] += t * d[i];
    }
    w_e = {cible[0] - x[0], cible[1] - x[1], cible[2] - x[2]};
    if (!(produit(w_e, w_e) > 1e-30 * (1.0 + produit(cible, cible)))) return false;
  }
  return false;
}
