#include "kernel/zn8_diagramme.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_diagramme_interne.h"
#include "kernel/zn8_noyau.h"

namespace {

using point_xy = std::array<double, 2>;
using vecteur = std::array<double, 3>;

// Walks out of the domain by these multiples of the step, one after the other.
constexpr double expansion[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
// Doublings of a walk out of the domain past the last of `expansion`: 2^64 times a step is
// beyond any domain a step of a domain's own size starts in.
constexpr int max_doublements_sortie = 54;
// Walks into the domain by these multiples: the powers of 0.5 and of 1.3, alternately.
constexpr double contraction[] = {0.5,        1.3,         0.25,         1.69,         0.125,
                                  2.197,      0.0625,      2.8561,       0.03125,      3.71293,
                                  0.015625,   4.826809,    0.0078125,    6.2748517,    0.00390625,
                                  8.15730721, 0.001953125, 10.604499373, 0.0009765625, 13.7858491849};

// The four pairs of opposite directions of the centring, in the order they are tried.
constexpr point_xy directions_centrage[] = {{1, 0}, {-1, 0},  {0, 1},  {0, -1},
                                            {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

point_xy loc_produit(const point_xy& a, const point_xy& b) { return {a[0] * b[0], a[1] * b[1]}; }

// The columns of the plane's inverse; false when the plane is singular.
bool loc_inverser_mat_plan(const matrice& m, double c, dgi_plan& plan) {
  const auto a = [&m](int i, int j) { return m(i - 1, j - 1); };
  for (int j = 0; j < 3; ++j) {
    plan.lignes[0][j] = m(0, j);
    plan.lignes[1][j] = m(1, j);
    plan.ligne_fixee[j] = m(2, j);
  }
  plan.c = c;
  const double c11 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c21 = a(3, 2) * a(1, 3) - a(1, 2) * a(3, 3);
  const double c31 = a(1, 2) * a(2, 3) - a(2, 2) * a(1, 3);
  const double det = a(1, 1) * c11 + a(2, 1) * c21 + a(3, 1) * c31;
  if (det == 0.0) return false;
  plan.col_x = {c11 / det, (a(3, 1) * a(2, 3) - a(2, 1) * a(3, 3)) / det,
                (a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)) / det};
  plan.col_y = {c21 / det, (a(1, 1) * a(3, 3) - a(3, 1) * a(1, 3)) / det,
                (a(3, 1) * a(1, 2) - a(1, 1) * a(3, 2)) / det};
  plan.col_0 = {c * c31 / det, c * (a(2, 1) * a(1, 3) - a(1, 1) * a(2, 3)) / det,
                c * (a(1, 1) * a(2, 2) - a(2, 1) * a(1, 2)) / det};
  return true;
}

// A tenth of the largest projections on the plane of the efforts of ten sample
// deformations, from a stretch of -1 % to a compression of 0.8 % with curvatures that
// follow: the size of the first steps.
point_xy loc_pas_cadre(const eff_cle_table& cle, const matrice& m) {
  const double d = zn8_par().zn8_par_deform_max / 100.0, h = 2.0 * d / 10.0;
  point_xy pas{0.0, 0.0};
  for (int i = 0; i < 10; ++i) {
    const double e0 = i * h - d, k = (h + e0) / 5.0;
    vecteur f{};
    eff_efforts_section(cle, {e0, k, k}, f, nullptr, nullptr);
    for (int j = 0; j < 2; ++j)
      pas[j] = std::max(pas[j], std::abs(m(j, 0) * f[0] + m(j, 1) * f[1] + m(j, 2) * f[2]));
  }
  return {pas[0] / 10.0, pas[1] / 10.0};
}

// Walks from `depart` by the multiples `facteurs` of `pas`, one after the other, until a
// point's inside test gives `interieur`; `avant` and `apres` receive the last two points.
// False when no point of the walk does. A walk out of the domain goes on doubling its steps
// past the last multiple, up to `max_doublements_sortie` more, where the section's plastic
// bound closes the domain: it leaves the domain wherever its steps started, so long as the
// domain is bounded. The steps are a fraction of the gaps between the points found so far,
// and a slice near the capacity of its fixed component is a band sheared across the plane,
// a hundred times longer than those gaps where its interior point lies near one of its tips.
bool loc_marcher(const dgi_plan& plan, const point_xy& depart, const point_xy& pas,
                 std::span<const double> facteurs, bool interieur, point_xy& avant, point_xy& apres) {
  apres = depart;
  for (double f : facteurs) {
    avant = apres;
    apres = dgi_plus(apres, pas, f);
    if (dgi_est_interieur(plan, apres) == interieur) return true;
  }
  if (interieur || !plan.borne || !std::isfinite(plan.borne->effort_normal_extreme(true))) return false;
  double f = facteurs.back();
  for (int k = 0; k < max_doublements_sortie; ++k) {
    f *= 2.0;
    avant = apres;
    apres = dgi_plus(apres, pas, f);
    if (!dgi_est_interieur(plan, apres)) return true;
  }
  return false;
}

// The bracket of a boundary point is closed, beyond the search's tolerance, to this
// fraction of the point's distance from the origin.
constexpr double precision_rayon = 0.001;

}  // namespace

bool dgi_est_interieur(const dgi_plan& plan, const point_xy& p) {
  const vecteur f = dgi_efforts(plan, p);
  if (std::isnan(f[0])) return false;
  if (plan.impose) return plan.impose(f);
  if (plan.borne && eff_hors_domaine_section(*plan.borne, f)) return false;
  vecteur d{0.0, 0.0, 0.0};
  zn8_statut ier{0, 0};
  eff_solliciter_section(plan.cle, plan.bornes, f, d, ier, nullptr, false,
                         plan.borne ? &*plan.borne : nullptr);
  return ier[0] == 0;
}

bool dgi_chercher_point(const dgi_plan& plan, const point_xy& depart, const point_xy& delta_xy,
                        const point_xy& epsilon_xy, point_xy& xy_point, zn8_statut& ier_2,
                        bool* depart_interieur, bool relatif) {
  xy_point = {0.0, 0.0};
  ier_2 = {0, 0};
  point_xy interieur{}, exterieur{};
  const bool dedans = dgi_est_interieur(plan, depart);
  if (depart_interieur) *depart_interieur = dedans;
  if (dedans) {
    if (!loc_marcher(plan, depart, delta_xy, expansion, false, interieur, exterieur)) {
      err_echouer("LOC_Chercher_Point", err_non_point_ext, 0, ier_2);
      return false;
    }
  } else if (!loc_marcher(plan, depart, {-delta_xy[0], -delta_xy[1]}, contraction, true, exterieur,
                          interieur)) {
    err_echouer("LOC_Chercher_Point", err_non_point_int, 0, ier_2);
    return false;
  }
  const point_xy d = dgi_plus(exterieur, interieur, -1.0);
  const double longueur2 = d[0] * d[0] + d[1] * d[1];
  double a_in = 0.0, a_out = 1.0;
  // The tolerance in each coordinate, and a fraction of the point's distance from the
  // origin: where the origin lies near the boundary (the tension end of an N-M diagram, a
  // diagram at a fixed N beside its limit) the first alone would leave a short radius
  // several per cent short. A radius shorter than the tolerance itself is closed to that
  // fraction of the tolerance: a boundary point at the origin would otherwise be bisected
  // until the bracket vanishes, a thousand solves for one point.
  // The lengths are compared squared.
  const double plancher2 = 1e-18 * (epsilon_xy[0] * epsilon_xy[0] + epsilon_xy[1] * epsilon_xy[1]);
  const auto ouvert = [&] {
    const double l = a_out - a_in;
    if (std::abs(d[0]) * l > epsilon_xy[0] || std::abs(d[1]) * l > epsilon_xy[1]) return true;
    if (!relatif) return false;
    const point_xy p = dgi_plus(interieur, d, a_in);
    const double rayon2 = p[0] * p[0] + p[1] * p[1];
    return longueur2 * l * l > std::max(precision_rayon * precision_rayon * rayon2, plancher2);
  };
  while (ouvert()) {
    const double a = (a_in + a_out) / 2.0;
    if (dgi_est_interieur(plan, dgi_plus(interieur, d, a)))
      a_in = a;
    else
      a_out = a;
  }
  xy_point = dgi_plus(interieur, d, a_in);
  return true;
}

namespace {

// The narrowest domain the diagram resolves, in each coordinate of the plane: ten times the
// residual that the equilibrium accepts at the efforts of `pt`, 1e-5 of their norm (of 1e-3
// at zero efforts), carried into the coordinate by its row of the plane. It falls with the
// efforts: a section without bars at a vanishing N carries N times its outline.
point_xy loc_plancher(const dgi_plan& plan, const matrice& mat_plan, const point_xy& pt) {
  const vecteur f = dgi_efforts(plan, pt);
  const double norme = std::hypot(f[0], f[1], f[2]);
  const double residu = zn8_par().zn8_par_precis_efforts * (norme > 0.0 ? norme : 1e-3);
  point_xy plancher{};
  for (int i = 0; i < 2; ++i)
    plancher[i] = 10.0 * residu * std::hypot(mat_plan(i, 0), mat_plan(i, 1), mat_plan(i, 2));
  return plancher;
}

// The longest chord along the axis of coordinate `i` through the points at a tenth, three
// tenths, ... nine tenths of the segment from `corde[0]` to `corde[1]` (a chord along the
// other axis), each end found with the step `echelle` and the tolerance `tolerance`, or
// the first of them not shorter than `suffit`: the caller asks no more than whether the
// domain is that wide. A place outside the domain, or a search that fails, adds nothing
// (and leaves nothing in the error record).
double loc_corde_a_travers(const dgi_plan& plan, const std::array<point_xy, 2>& corde, int i,
                           const point_xy& echelle, const point_xy& tolerance, double suffit) {
  point_xy pas{0.0, 0.0};
  pas[i] = echelle[i];
  double longueur = 0.0;
  for (const double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    const point_xy lieu = dgi_plus(corde[0], dgi_plus(corde[1], corde[0], -1.0), t);
    const int nb_messages = zn8_err_nbre_messages();
    std::array<point_xy, 2> bouts{};
    bool trouve = true;
    for (int j = 0; j < 2 && trouve; ++j) {
      zn8_statut ier{0, 0};
      bool dedans = false;
      trouve = dgi_chercher_point(plan, lieu, dgi_plus({0.0, 0.0}, pas, j == 0 ? 1.0 : -1.0), tolerance,
                                  bouts[j], ier, &dedans) &&
               dedans;
    }
    zn8_noyau().err.glob_nbre_messages = nb_messages;
    if (trouve) longueur = std::max(longueur, std::abs(bouts[1][i] - bouts[0][i]));
    if (longueur >= suffit) break;
  }
  return longueur;
}

// Moves the interior point `pt` to the middle of the boundary points found along pairs of
// opposite directions, and measures the domain's frame as the largest distances between
// them. Once the frame passes the tolerance in both coordinates, one more pair is taken.
//
// The steps start at the section's step `pas` (at `plancher` in a coordinate where it is 0),
// their tolerance a thousandth of them. Where the domain is much smaller than that step (a
// fraction of a kN.m across, at a fixed N near a section's extreme force):
// - a middle may lie outside it, and the walk inwards, by multiples of the step, jumps over
//   the whole domain: such a search is made again from the last point found inside with
//   steps and a tolerance ten times smaller, down to `plancher`;
// - a width that the pair measures within the tolerance of its steps, or under `plancher`,
//   is measured again by the next pairs with steps ten times smaller in that coordinate,
//   down to `plancher`: the frame is only judged against a tolerance that can resolve it.
// The domain's width in a coordinate is the longest segment along that coordinate's axis
// that it holds: the longest chord that the pairs along the axis found, and, before the
// domain is judged a point or a segment or its steps are refined for a chord narrower than
// `plancher` while its frame is wider than their tolerance (a chord through a corner of a
// wide domain, where steps refined for it would never walk out), chords across it at
// places along the other axis's chord. A width under `plancher` measured with steps at
// `plancher` is a point or a segment, (50040, 0) under "LOC_Ameliorer_Pt_Et_Cadre", as is
// a domain in which the passes run out without a width in a coordinate. Where they run out
// with the steps of a coordinate still above `plancher` (efforts so small beside the section
// that tenfold refinements from its step do not come down to their floor within the
// passes), the domain was neither measured nor shown narrower than the floor: (50060, 0),
// below the scale the diagram resolves. `pt_interieur` receives the last centre that a
// search found inside, `echelle_finale` the last steps of a centring that fails.
bool loc_ameliorer_pt_et_cadre(const dgi_plan& plan, const point_xy& pas, const point_xy& plancher,
                               point_xy& pt, point_xy& pt_interieur, point_xy& cadre,
                               point_xy& echelle_finale, zn8_statut& ier_2) {
  // A coordinate in which no sample deformation gives an effort starts at the floor.
  point_xy echelle = {std::max(pas[0], plancher[0]), std::max(pas[1], plancher[1])};
  const auto echouer = [&] {
    echelle_finale = echelle;
    return false;
  };
  point_xy tolerance = {0.001 * echelle[0], 0.001 * echelle[1]};
  cadre = {0.0, 0.0};
  pt_interieur = pt;
  // In each coordinate, the longest chord along its axis found, and the last pair's ends
  // along that axis.
  point_xy largeur = {0.0, 0.0};
  std::array<std::array<point_xy, 2>, 2> cordes_axes{};
  std::array<bool, 2> axe_mesure{false, false};
  const auto affiner = [&](int i) {
    echelle[i] = std::max(echelle[i] / 10.0, plancher[i]);
    tolerance[i] = 0.001 * echelle[i];
  };
  bool derniere_paire = false;
  for (int paire = 0; paire < dgi_max_paires_centrage; ++paire) {
    std::array<point_xy, 2> bords{};
    const int nb_messages = zn8_err_nbre_messages();
    for (int j = 0; j < 2 && ier_2[0] == 0; ++j) {
      const point_xy& direction = directions_centrage[(2 * paire + j) % 8];
      bool depart_interieur = false;
      if (dgi_chercher_point(plan, pt, loc_produit(direction, echelle), tolerance, bords[j], ier_2,
                             &depart_interieur) &&
          depart_interieur)
        pt_interieur = pt;
    }
    if (ier_2[0] != 0) {
      const bool reductible =
          ier_2[0] == err_non_point_int && (echelle[0] > plancher[0] || echelle[1] > plancher[1]);
      if (!reductible) {
        err_traiter("LOC_Ameliorer_Pt_Et_Cadre", ier_2);
        return echouer();
      }
      // Again, finer: the failed search leaves nothing in the record.
      zn8_noyau().err.glob_nbre_messages = nb_messages;
      ier_2 = {0, 0};
      pt = pt_interieur;
      for (int i = 0; i < 2; ++i) affiner(i);
      derniere_paire = false;
      continue;
    }
    for (int i = 0; i < 2; ++i) cadre[i] = std::max(cadre[i], std::abs(bords[1][i] - bords[0][i]));
    const point_xy& direction = directions_centrage[(2 * paire) % 8];
    if (direction[0] == 0.0 || direction[1] == 0.0) {
      const int axe = direction[0] != 0.0 ? 0 : 1;
      largeur[axe] = std::max(largeur[axe], std::abs(bords[1][axe] - bords[0][axe]));
      cordes_axes[axe] = bords;
      axe_mesure[axe] = true;
    }
    pt = {(bords[0][0] + bords[1][0]) / 2.0, (bords[0][1] + bords[1][1]) / 2.0};
    // Only the coordinates that the pair's directions move along are measured by it. The
    // last pair is judged too: it may be the first since a refinement to measure that
    // coordinate (the pair before it went across it), and a width under the floor is
    // measured again until the steps reach the floor, whatever the frame.
    // A narrow chord with a frame the steps resolve is measured across the domain before
    // the steps are refined: the chord may merely pass through a corner of the domain (a
    // centre at its tension end), and steps refined for a domain that is wide would never
    // walk out of it.
    bool plus_fin = false;
    for (int i = 0; i < 2; ++i) {
      if (direction[i] == 0.0) continue;
      const bool resolu = cadre[i] > tolerance[i];
      if (largeur[i] < plancher[i] && axe_mesure[1 - i] && (resolu || echelle[i] <= plancher[i]))
        largeur[i] = std::max(largeur[i], loc_corde_a_travers(plan, cordes_axes[1 - i], i, echelle,
                                                              tolerance, plancher[i]));
      const bool etroit = largeur[i] < plancher[i];
      if (echelle[i] <= plancher[i]) {
        if (!etroit) continue;
        err_echouer("LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_degenere, 0, ier_2);
        return echouer();
      }
      if (etroit || !resolu) {
        affiner(i);
        plus_fin = true;
      }
    }
    if (derniere_paire && !plus_fin) return true;
    derniere_paire = !plus_fin && cadre[0] > tolerance[0] && cadre[1] > tolerance[1];
  }
  // The passes ran out with no width in a coordinate: a point or a segment, unless the steps
  // never came down to the floor.
  if (echelle[0] > plancher[0] || echelle[1] > plancher[1]) {
    err_echouer("LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_hors_echelle, 0, ier_2);
    return echouer();
  }
  err_echouer("LOC_Ameliorer_Pt_Et_Cadre",
              cadre[0] == 0.0 || cadre[1] == 0.0 ? err_domaine_dgi_degenere : err_non_point_int, 0,
              ier_2);
  return echouer();
}

// The boundary points along the plane's axes from the interior point, counter-clockwise.
// A centre that the first search finds outside (the middle of a pair across a dent of the
// domain) is replaced by the last centre found inside, so that each point lies on its own
// axis.
bool loc_chercher_4_premiers_points(const dgi_plan& plan, point_xy& pt, const point_xy& pt_interieur,
                                    const point_xy& cadre, std::vector<point_xy>& points,
                                    zn8_statut& ier_2) {
  const point_xy tolerance = {0.001 * cadre[0], 0.001 * cadre[1]};
  const point_xy pas[] = {
      {cadre[0] / 10.0, 0.0}, {0.0, cadre[1] / 10.0}, {-cadre[0] / 10.0, 0.0}, {0.0, -cadre[1] / 10.0}};
  const int nb_messages = zn8_err_nbre_messages();
  for (int i = 0; i < 4; ++i) {
    bool depart_interieur = true;
    const bool trouve =
        dgi_chercher_point(plan, pt, pas[i], tolerance, points[i], ier_2, &depart_interieur);
    if (i == 0 && !depart_interieur && pt != pt_interieur) {
      pt = pt_interieur;
      ier_2 = {0, 0};
      zn8_noyau().err.glob_nbre_messages = nb_messages;
      i = -1;
      continue;
    }
    if (!trouve) {
      err_traiter("LOC_Chercher_4_Premiers_Points", ier_2);
      return false;
    }
  }
  return true;
}

// The cross product of `a - centre` and `b - centre`: positive when b lies counter-clockwise
// of a, less than half a turn on, as seen from the centre.
double loc_vectoriel(const point_xy& centre, const point_xy& a, const point_xy& b) {
  return (a[0] - centre[0]) * (b[1] - centre[1]) - (a[1] - centre[1]) * (b[0] - centre[0]);
}

// True when `p` lies strictly between `a` and `b` in angle around `centre`, counter-clockwise.
bool loc_entre(const point_xy& centre, const point_xy& a, const point_xy& b, const point_xy& p) {
  return loc_vectoriel(centre, a, p) > 0.0 && loc_vectoriel(centre, p, b) > 0.0;
}

// Adds points until there are `n`, each in the widest gap of the polygon, the gaps measured
// with each coordinate scaled by the other's range, by a search from the middle of the gap
// along its outward normal. The points stay in angular order around the interior point
// `centre`, each gap less than half a turn: on a convex domain that search ends on the
// boundary between the gap's ends. The domains are not quite convex (a few per cent off
// their hull near a section's extreme forces), and a search from a middle that lies outside
// a dent can end beyond either end of its gap: the point is then searched along the ray from
// the centre through the middle, whose angle lies in the gap. When that fails too, the
// diagram fails with the search's status rather than keep a point inside the domain or out
// of order.
//
// A domain that is not convex need not be seen whole from the centre: a point found from a
// gap's middle may lie on a part of the boundary that a dent hides, farther along its own
// ray than the boundary the ray meets first. The gap beside it then runs nearly along that
// ray, and the points of the ray's search, each between the gap's ends in angle, pile up
// against the hidden point without narrowing the gap, until no angle is left between them.
// So a gap that the ray's search split is closed, and filled no more, where it spans less
// angle, seen from the centre with the coordinates scaled by the ranges, than the search's
// tolerance: a step of the boundary along a ray, which no point between its ends can
// resolve. (50050, 0) under "LOC_Chercher_Pts_Suivants" when the ray's point is not between
// the gap's ends (it lies on the centre), or every gap is closed.
bool loc_chercher_pts_suivants(const dgi_plan& plan, const point_xy& centre,
                               std::vector<point_xy>& points, std::size_t n, zn8_statut& ier_2) {
  // Whether the gap from each point to the next is closed.
  std::vector<char> fermes(points.size(), 0);
  fermes.reserve(n);
  while (points.size() < n) {
    const std::size_t m = points.size();
    const auto [x_min, x_max] = std::minmax_element(
        points.begin(), points.end(), [](const point_xy& a, const point_xy& b) { return a[0] < b[0]; });
    const auto [y_min, y_max] = std::minmax_element(
        points.begin(), points.end(), [](const point_xy& a, const point_xy& b) { return a[1] < b[1]; });
    const double lx = (*x_max)[0] - (*x_min)[0], ly = (*y_max)[1] - (*y_min)[1];
    const auto ecart = [&](std::size_t k) {
      const point_xy& p = points[k];
      const point_xy& q = points[(k + 1) % m];
      return point_xy{(q[0] - p[0]) * ly, (q[1] - p[1]) * lx};
    };
    const auto carre = [](const point_xy& v) { return v[0] * v[0] + v[1] * v[1]; };
    // A closed gap is narrower than any other.
    const auto largeur = [&](std::size_t k) { return fermes[k] ? -1.0 : carre(ecart(k)); };
    // Two gaps within 1e-8 of each other count as equal and the first is filled. The band
    // does not scale with the domain: where the squared gaps are themselves below it (a
    // domain a few thousandths of MN.m across, at a fixed N near the section's tension
    // force) every gap would count as equal to the first, and the points would pile up at
    // one end of it. So a gap more than twice as wide (squared) as the one chosen is taken
    // instead, the first of the widest; as every gap is within the band of the one chosen,
    // that can only happen when the chosen one is below the band.
    std::size_t i = 0;
    double d2_max = largeur(0);
    for (std::size_t k = 1; k < m; ++k)
      if (const double d2 = largeur(k); d2 > d2_max + 1e-8) {
        i = k;
        d2_max = d2;
      }
    if (d2_max < 1e-8) {
      std::size_t i_large = 0;
      double d2_large = largeur(0);
      for (std::size_t k = 1; k < m; ++k)
        if (const double d2 = largeur(k); d2 > d2_large) {
          i_large = k;
          d2_large = d2;
        }
      if (d2_large > 2.0 * d2_max) i = i_large;
    }
    if (fermes[i]) {
      err_echouer("LOC_Chercher_Pts_Suivants", err_ordre_pts_dgi, 0, ier_2);
      return false;
    }
    const point_xy v = ecart(i);
    const point_xy& debut = points[i];
    const point_xy& fin = points[(i + 1) % m];
    const point_xy milieu = {(debut[0] + fin[0]) / 2.0, (debut[1] + fin[1]) / 2.0};
    const point_xy tolerance = {0.001 * lx, 0.001 * ly};
    point_xy nouveau{};
    zn8_statut ier{0, 0};
    if (!dgi_chercher_point(plan, milieu, {0.05 * v[1] / ly, -0.05 * v[0] / lx}, tolerance, nouveau,
                            ier) ||
        !loc_entre(centre, debut, fin, nouveau)) {
      if (!dgi_chercher_point(plan, centre,
                              {(milieu[0] - centre[0]) / 10.0, (milieu[1] - centre[1]) / 10.0},
                              tolerance, nouveau, ier)) {
        ier_2 = ier;
        err_traiter("LOC_Chercher_Pts_Suivants", ier_2);
        return false;
      }
      if (!loc_entre(centre, debut, fin, nouveau)) {
        err_echouer("LOC_Chercher_Pts_Suivants", err_ordre_pts_dgi, 0, ier_2);
        return false;
      }
      const auto etroit = [&](const point_xy& a, const point_xy& b) {
        const point_xy as{(a[0] - centre[0]) / lx, (a[1] - centre[1]) / ly};
        const point_xy bs{(b[0] - centre[0]) / lx, (b[1] - centre[1]) / ly};
        const double vectoriel = as[0] * bs[1] - as[1] * bs[0];
        return vectoriel <= 0.001 * std::max(std::hypot(as[0], as[1]), std::hypot(bs[0], bs[1]));
      };
      const bool avant_etroit = etroit(debut, nouveau), apres_etroit = etroit(nouveau, fin);
      fermes[i] = avant_etroit ? 1 : 0;
      fermes.insert(fermes.begin() + static_cast<std::ptrdiff_t>(i + 1), apres_etroit ? 1 : 0);
    } else {
      fermes.insert(fermes.begin() + static_cast<std::ptrdiff_t>(i + 1), 0);
    }
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(i + 1), nouveau);
  }
  return true;
}

// True when the points go once around `centre`, counter-clockwise, each strictly after the
// one before it in angle: the check a table passes before it is given out. Otherwise
// (50050, 0) under "LOC_Controler_Tour".
bool loc_controler_tour(const point_xy& centre, const std::vector<point_xy>& points, zn8_statut& ier_2) {
  double tour = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const point_xy& a = points[k];
    const point_xy& b = points[(k + 1) % points.size()];
    const double vectoriel = loc_vectoriel(centre, a, b);
    const double scalaire =
        (a[0] - centre[0]) * (b[0] - centre[0]) + (a[1] - centre[1]) * (b[1] - centre[1]);
    if (!(vectoriel > 0.0)) {
      tour = 0.0;
      break;
    }
    tour += std::atan2(vectoriel, scalaire);
  }
  // Each step turns by less than half a turn, so the sum is a whole number of turns but for
  // rounding.
  if (std::abs(tour - 2.0 * std::numbers::pi) < 1e-6) return true;
  err_echouer("LOC_Controler_Tour", err_ordre_pts_dgi, 0, ier_2);
  return false;
}

// Draws the piece of the slice about the inside point `pt`: the centring, the four points
// along the plane's axes, the others in the widest gaps, the ends along N, and the check of
// their order; `points` receives the n points. `echelle`, when given, receives the scale of
// the search where the centring fails.
bool loc_tracer_morceau(const dgi_plan& plan, const matrice& mat_plan, const point_xy& pas, point_xy pt,
                        std::size_t n, std::vector<point_xy>& points, zn8_statut& ier_2,
                        zn8_echelle_diagramme* echelle) {
  const point_xy plancher = loc_plancher(plan, mat_plan, pt);
  const vecteur f = dgi_efforts(plan, pt);
  point_xy pt_interieur{}, cadre{}, pas_centrage{};
  const bool centre =
      loc_ameliorer_pt_et_cadre(plan, pas, plancher, pt, pt_interieur, cadre, pas_centrage, ier_2);
  if (echelle && !centre)
    *echelle = {std::hypot(f[0], f[1], f[2]), plan.borne->effort_normal_extreme(true), plancher,
                pas_centrage};
  points.assign(4, {});
  if (!centre || !loc_chercher_4_premiers_points(plan, pt, pt_interieur, cadre, points, ier_2))
    return false;
  points.reserve(n);
  const bool trouves = loc_chercher_pts_suivants(plan, pt, points, n, ier_2);
  if (trouves) dgi_chercher_extremites_n(plan, pt, points);
  return trouves && loc_controler_tour(pt, points, ier_2);
}

// Draws the slice from an interior point: the origin or a state that carries the fixed value
// (`dgi_chercher_pt_par_etats`), else the state on the segment towards the strain plane
// `deformation` that reaches beyond it. False where no point is found or the drawing fails,
// with the error record as it was before.
bool loc_tracer_depuis_etat(const dgi_plan& plan, const matrice& mat_plan, double c, const point_xy& pas,
                            std::size_t n, const vecteur& deformation, std::vector<point_xy>& points,
                            zn8_statut& ier_2) {
  point_xy pt{};
  const int nb_messages = zn8_err_nbre_messages();
  if ((dgi_chercher_pt_par_etats(plan, mat_plan, c, pt) ||
       dgi_point_vers_plan_limite(plan, deformation, pt)) &&
      loc_tracer_morceau(plan, mat_plan, pas, pt, n, points, ier_2, nullptr))
    return true;
  zn8_noyau().err.glob_nbre_messages = nb_messages;
  ier_2 = {0, 0};
  return false;
}

// Moves each point of a traced curve (counter-clockwise, on the boundary of the slice) the
// least way inwards, along the normal of the chord of its neighbours, that the inside test
// holds: a point drawn is an effort the section carries, as those of the search from an
// interior point are. Steps of a ten-thousandth, a thousandth and a hundredth of the curve's
// ranges; a point that none of them brings inside stays where it was traced.
void loc_rentrer_courbe(const dgi_plan& plan, std::vector<point_xy>& points) {
  point_xy bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const point_xy& p : points)
    for (int i = 0; i < 2; ++i) bas[i] = std::min(bas[i], p[i]), haut[i] = std::max(haut[i], p[i]);
  const point_xy e{haut[0] - bas[0], haut[1] - bas[1]};
  const std::vector<point_xy> traces = points;
  const std::size_t m = traces.size();
  for (std::size_t k = 0; k < m; ++k) {
    if (dgi_est_interieur(plan, traces[k])) continue;
    const point_xy& a = traces[(k + m - 1) % m];
    const point_xy& b = traces[(k + 1) % m];
    // The left normal of the chord, in coordinates scaled by the ranges.
    const point_xy t{(b[0] - a[0]) / e[0], (b[1] - a[1]) / e[1]};
    const double l = std::hypot(t[0], t[1]);
    if (!(l > 0.0)) continue;
    const point_xy normale{-t[1] / l * e[0], t[0] / l * e[1]};
    for (const double pas : {1e-4, 1e-3, 1e-2}) {
      const point_xy p = dgi_plus(traces[k], normale, pas);
      if (dgi_est_interieur(plan, p)) {
        points[k] = p;
        break;
      }
    }
  }
}

// Where the drawing of a slice from its interior point may fall short of the curve that
// bounds it: its ends along N, or a part of the curve (a tail) that its points never reach.
// Each coordinate is scaled by the curve's range.
constexpr double ecart_courbe_extremite = 0.002;  // of the curve's range of N
constexpr double ecart_courbe_point = 0.005;      // of the curve's ranges, from the drawing

// True when the drawing `points` follows the curve `courbe`: each end along N within
// `ecart_courbe_extremite` of the curve's, and every point traced along the curve within
// `ecart_courbe_point` of a side of the drawing.
bool loc_suit_courbe(const dgi_plan& plan, const std::vector<point_xy>& points,
                     const dgi_courbe_niveau& courbe) {
  double n_bas = INFINITY, n_haut = -INFINITY;
  for (const point_xy& p : points) {
    const double n = dgi_efforts(plan, p)[0];
    n_bas = std::min(n_bas, n);
    n_haut = std::max(n_haut, n);
  }
  const double longueur = courbe.n[1] - courbe.n[0];
  if (n_bas > courbe.n[0] + ecart_courbe_extremite * longueur ||
      n_haut < courbe.n[1] - ecart_courbe_extremite * longueur)
    return false;
  point_xy bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
  for (const point_xy& p : courbe.trace)
    for (int i = 0; i < 2; ++i) bas[i] = std::min(bas[i], p[i]), haut[i] = std::max(haut[i], p[i]);
  const point_xy e{std::max(haut[0] - bas[0], 1e-300), std::max(haut[1] - bas[1], 1e-300)};
  const auto distance = [&](const point_xy& q) {
    double d = INFINITY;
    for (std::size_t k = 0; k < points.size(); ++k) {
      const point_xy a{points[k][0] / e[0], points[k][1] / e[1]};
      const point_xy& b0 = points[(k + 1) % points.size()];
      const point_xy b{b0[0] / e[0], b0[1] / e[1]};
      const point_xy p{q[0] / e[0], q[1] / e[1]};
      const point_xy ab{b[0] - a[0], b[1] - a[1]};
      const double l2 = ab[0] * ab[0] + ab[1] * ab[1];
      const double t =
          l2 > 0.0 ? std::clamp(((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / l2, 0.0, 1.0) : 0.0;
      d = std::min(d, std::hypot(a[0] + t * ab[0] - p[0], a[1] + t * ab[1] - p[1]));
    }
    return d;
  };
  return std::all_of(courbe.trace.begin(), courbe.trace.end(),
                     [&](const point_xy& q) { return distance(q) <= ecart_courbe_point; });
}

}  // namespace

dgi_interieur_test& dgi_interieur_impose() { return zn8_noyau().dgi_interieur_impose; }

void dgi_interaction(bool bornes, gbd_section& pt_section, int num_etat_lim, const matrice& mat_plan,
                     double c, matrice& xy_points, zn8_statut& ier_2, zn8_echelle_diagramme* echelle,
                     std::vector<matrice>* morceaux_suivants) {
  const char* nom = "DGI_Interaction";
  std::fill(xy_points.valeurs().begin(), xy_points.valeurs().end(), 0.0);
  if (morceaux_suivants) morceaux_suivants->clear();
  ier_2 = {0, 0};
  dgi_plan plan;
  plan.bornes = bornes;
  plan.cle = {pt_section.num_section, num_etat_lim};
  plan.impose = dgi_interieur_impose();
  if (mat_plan.lignes() != 3 || mat_plan.colonnes() != 3 || xy_points.lignes() != 2) {
    err_echouer(nom, err_dim_tab, 0, ier_2);
    return;
  }
  if (xy_points.colonnes() < 4) {
    err_echouer(nom, err_nbre_pts_dgi, 0, ier_2);
    return;
  }
  if (!loc_inverser_mat_plan(mat_plan, c, plan)) {
    err_echouer("LOC_Inverser_Mat_Plan", err_mat_plan, 0, ier_2);
    err_traiter(nom, ier_2);
    return;
  }
  eff_section_calcul(pt_section, num_etat_lim, ier_2);
  if (err_propager(nom, ier_2)) return;
  plan.borne.emplace(plan.cle, bornes);

  const point_xy pas = loc_pas_cadre(plan.cle, mat_plan);
  const std::size_t n = static_cast<std::size_t>(xy_points.colonnes());
  // Near the extreme of the fixed component, where the slice may be in pieces or lobes or
  // run out in a tail that a search from one interior point does not reach, the curves that
  // bound it, traced over the strain planes at the laws' limits, unless the coarse grid of
  // those planes shows one convex piece: that is drawn from an interior point as any slice
  // is, and the curves are traced only where that drawing fails. Several curves are drawn as
  // they are. One is drawn from an interior point as any slice is, and the curve replaces
  // that drawing where it does not follow the curve.
  std::optional<std::vector<dgi_courbe_niveau>> courbes;
  std::vector<std::vector<point_xy>> traces;
  if (dgi_n_varie(plan) && dgi_pres_extreme(plan)) {
    dgi_examen_tranche examen;
    courbes = dgi_courbes_niveau(plan, n, &examen);
    if (examen.une_piece_convexe &&
        !loc_tracer_depuis_etat(plan, mat_plan, c, pas, n, examen.deformation_sommet,
                                traces.emplace_back(), ier_2)) {
      traces.clear();
      courbes = dgi_courbes_niveau(plan, n);
    }
  }
  if (!traces.empty()) {
    // The one convex piece, drawn.
  } else if (courbes && courbes->size() > 1) {
    for (const dgi_courbe_niveau& courbe : *courbes) {
      traces.push_back(courbe.points);
      loc_rentrer_courbe(plan, traces.back());
    }
  } else if (courbes && courbes->size() == 1) {
    const dgi_courbe_niveau& courbe = courbes->front();
    const int nb_messages = zn8_err_nbre_messages();
    if (!loc_tracer_depuis_etat(plan, mat_plan, c, pas, n, courbe.deformation_sommet,
                                traces.emplace_back(), ier_2) ||
        !loc_suit_courbe(plan, traces.back(), courbe)) {
      zn8_noyau().err.glob_nbre_messages = nb_messages;
      ier_2 = {0, 0};
      traces.assign(1, courbe.points);
      loc_rentrer_courbe(plan, traces.back());
    }
  } else {
    point_xy pt{};
    dgi_etat_valeur_fixee etat;
    if (!dgi_chercher_pt_interieur(plan, mat_plan, c, pas, pt, etat, ier_2)) {
      if (echelle && etat.extreme_connu && !etat.efforts && !etat.au_bord) {
        echelle->valeur_fixee = c;
        echelle->valeur_fixee_extreme = etat.extreme;
      }
      err_traiter(nom, ier_2);
      return;
    }
    if (!loc_tracer_morceau(plan, mat_plan, pas, pt, n, traces.emplace_back(), ier_2, echelle)) {
      err_traiter(nom, ier_2);
      return;
    }
  }
  if (traces.empty()) {
    err_echouer("LOC_Chercher_Pt_Interieur", err_domaine_dgi_degenere, 0, ier_2);
    err_traiter(nom, ier_2);
    return;
  }
  for (std::size_t k = 0; k < n; ++k)
    for (int i = 0; i < 2; ++i) xy_points(i, static_cast<int>(k)) = traces[0][k][i];
  if (morceaux_suivants)
    for (std::size_t m = 1; m < traces.size(); ++m) {
      matrice& xy = morceaux_suivants->emplace_back(2, static_cast<int>(n));
      for (std::size_t k = 0; k < n; ++k)
        for (int i = 0; i < 2; ++i) xy(i, static_cast<int>(k)) = traces[m][k][i];
    }
}

void zn8_diagramme_interaction(bool bornes, int num_section, int num_etat_lim, const matrice& mat_plan,
                               double c, matrice& xy_points, zn8_statut& ier_2,
                               zn8_echelle_diagramme* echelle, std::vector<matrice>* morceaux_suivants) {
  zn8_err_effacer();
  std::fill(xy_points.valeurs().begin(), xy_points.valeurs().end(), 0.0);
  if (morceaux_suivants) morceaux_suivants->clear();
  gbd_section* section = gbd_sect_lst_chercher(num_section, ier_2);
  if (section)
    dgi_interaction(bornes, *section, num_etat_lim, mat_plan, c, xy_points, ier_2, echelle,
                    morceaux_suivants);
  err_propager("ZN8_Diagramme_Interaction", ier_2);
}
