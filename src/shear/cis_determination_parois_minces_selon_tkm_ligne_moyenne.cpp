// Mean line of a branch and the equivalent thicknesses of its segments.
//
// Distances below 0.02 m (close points, short segments) and 0.01 m (margins) are absolute
// lengths, suited to sections measured in metres. A segment counts as vertical (along z)
// when its steepness |dy| / length is below 0.01; two lines are parallel when their angles
// differ by less than 0.01 radian.

#include "shear/cis_determination_parois_minces_selon_tkm_ligne_moyenne.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "base/edition.h"
#include "base/unites.h"

namespace {

// Serves both for thinning the points of a side and for refusing a short mean-line segment. It is
// twice `loc_marge`, so a side segment of just this length leaves no room for a foot between its
// two margins.
constexpr double loc_distance_minimale = 0.02;  ///< m
constexpr double loc_marge = 0.01;              ///< m
constexpr double loc_raideur_verticale = 0.01;  ///< ratio |dy| / length
constexpr double loc_ecart_parallele = 0.01;    ///< rad
constexpr double loc_cosinus_plat = 0.99995;    ///< |cos| of an angle within 0.573 degrees of 0 or 180

/// The corners of one quadrilateral of a branch: P1P2 and P3P4 its long sides.
struct loc_quadrilatere {
  cis_point_plan p1, p2, p3, p4;
};

/// A line z = pente y + ordonnee.
struct loc_droite {
  // This form cannot hold a line along z, so vertical segments have to be sorted out with
  // `loc_verticale` before a line is built.
  double pente;
  double ordonnee;
};

// ---------------------------------------------------------------- geometry

double loc_distance(const cis_point_plan& a, const cis_point_plan& b) {
  return cis_distance_points(a.y, a.z, b.y, b.z);
}

bool loc_verticale(const cis_point_plan& a, const cis_point_plan& b) {
  // With dy = 0.005 over a length of 1 the ratio is 0.005, which counts as vertical. Two identical
  // points give 0 / 0, and the comparison is then false.
  return cis_pente_segment(a.y, a.z, b.y, b.z) < loc_raideur_verticale;
}

/// The line through `a` and `b`, its intercept taken at `a`.
loc_droite loc_droite_par(const cis_point_plan& a, const cis_point_plan& b) {
  // Once `loc_verticale` has said no, the slope stays within about 100 in absolute value.
  const double pente = (b.z - a.z) / (b.y - a.y);
  return {pente, a.z - pente * a.y};
}

cis_point_plan loc_point_a_y(const loc_droite& d, double y) { return {y, d.pente * y + d.ordonnee}; }

cis_point_plan loc_intersection(const loc_droite& d1, const loc_droite& d2) {
  // Equating the two lines gives y: for z = y and z = -y + 2, y = (2 - 0) / (1 + 1) = 1. Equal
  // slopes divide by zero, so the result is then not finite.
  return loc_point_a_y(d1, (d2.ordonnee - d1.ordonnee) / (d1.pente - d2.pente));
}

/// Where the line through `p` of direction (a, b) meets the line `d`.
cis_point_plan loc_intersection_direction(const cis_point_plan& p, double a, double b,
                                          const loc_droite& d) {
  // Solves (y - p.y) b = (z - p.z) a together with the line's equation, without dividing by a, so
  // a direction along z (a = 0) works and gives y = p.y. From (0, 0) along (1, 1) to z = -y + 2, y
  // = 2 / 2 = 1.
  return loc_point_a_y(d, (p.y * b + a * d.ordonnee - p.z * a) / (b - a * d.pente));
}

cis_point_plan loc_milieu(const cis_point_plan& a, const cis_point_plan& b) {
  return {(a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Divisions by a zero length or slope difference are mostly left to run; their infinities and NaN
// carry through to the result and are caught by this test.
bool loc_fini(const cis_point_plan& p) { return std::isfinite(p.y) && std::isfinite(p.z); }

// ---------------------------------------------------------------- diagnostics

void loc_ligne(std::string_view texte) {
  std::string ligne = " ";
  ligne += texte;
  cis_ecrire_diagnostic(ligne);
}

/// Values six a line, each after one blank in the form 0.123456E+01.
void loc_valeurs(std::span<const double> valeurs) {
  std::string ligne;
  for (std::size_t i = 0; i < valeurs.size(); ++i) {
    ligne += ' ';
    ajouter_edition_e(ligne, valeurs[i], 12, 6);
    // A line is closed after its sixth value or at the last one, so 8 values give lines of 6 and
    // 2. An empty list writes nothing.
    if (i % 6 == 5 || i + 1 == valeurs.size()) {
      cis_ecrire_diagnostic(ligne);
      ligne.clear();
    }
  }
}

void loc_valeurs_quadrilatere(const loc_quadrilatere& q) {
  const double v[] = {q.p1.y, q.p1.z, q.p2.y, q.p2.z, q.p3.y, q.p3.z, q.p4.y, q.p4.z};
  loc_valeurs(v);
}

/// A 25-character label, then y and z.
void loc_ligne_etiquetee(std::string_view etiquette, const cis_point_plan& p) {
  std::string ligne = " " + std::string(etiquette);
  ligne += ' ';
  ajouter_edition_e(ligne, p.y, 12, 6);
  ligne += ' ';
  ajouter_edition_e(ligne, p.z, 12, 6);
  cis_ecrire_diagnostic(ligne);
}

/// Counts one failure; the caller writes its lines.
bool loc_echec(int& ier1) {
  // The counter is only ever raised here and may already be above zero on entry, so a failure is
  // recognised by comparing it before and after a call. The false result lets a caller return it
  // directly.
  ++ier1;
  return false;
}

bool loc_echec_geometrie_degeneree(const cis_deux_lignes& branche, int& ier1) {
  loc_ligne(" - Geometrie De Branche Degeneree");
  cis_editer_coordonnees_branches(branche);
  return loc_echec(ier1);
}

bool loc_echec_trop_peu_de_points(const cis_polyligne& ligne, int& ier1) {
  loc_ligne(" - Nombre Insuffisant De Points Sur Ligne De Branche Reduite");
  if (!ligne.empty()) {
    const double v[] = {ligne.front().y, ligne.front().z};
    loc_valeurs(v);
  }
  return loc_echec(ier1);
}

// ---------------------------------------------------------------- steps

/// Removes every point closer than 0.02 m to the point kept before it.
bool loc_retirer_points_proches(cis_polyligne& ligne, int& ier1) {
  // An empty side is accepted here, since a pendant branch can arrive with nothing on its second
  // side; the point counts are judged later in `loc_apparier`.
  if (ligne.empty()) return true;
  // The distance is measured from the last point kept, not from the neighbour: of points at 0,
  // 0.015 and 0.03 m the second is dropped and the third stays, being 0.03 m from the first.
  cis_polyligne gardes = {ligne.front()};
  for (std::size_t i = 1; i < ligne.size(); ++i)
    if (loc_distance(gardes.back(), ligne[i]) >= loc_distance_minimale) gardes.push_back(ligne[i]);
  const bool reduite = gardes.size() < ligne.size();
  ligne = gardes;
  // Only a side shortened by this step fails here. One that arrived with a single point passes on
  // to the count check in `loc_apparier`.
  if (reduite && ligne.size() < 2) return loc_echec_trop_peu_de_points(ligne, ier1);
  return true;
}

/// Where the bisector through `p2` of direction (a, b) meets segment l (from 1) of
/// `ligne`, strictly inside it at more than 0.01 m from its ends; false when it does not.
bool loc_pied_sur_segment(const cis_point_plan& p2, double a, double b, const cis_polyligne& ligne,
                          std::size_t l, cis_point_plan& pied) {
  const cis_point_plan& m = ligne[l - 1];
  const cis_point_plan& n = ligne[l];
  const bool verticale = loc_verticale(m, n);
  // The bisector is nearly along z, so its foot is taken at the y of `p2`; a vertical segment runs
  // beside it and has no usable crossing.
  if (std::abs(b) > 100.0 * std::abs(a)) {
    if (verticale) return false;
    pied = loc_point_a_y(loc_droite_par(m, n), p2.y);
  } else if (!verticale) {
    const loc_droite d = loc_droite_par(m, n);
    // Angles are compared rather than slopes, because near the vertical a small turn changes the
    // slope enormously. b / a is defined here: the caller keeps a away from zero.
    if (std::abs(std::atan(b / a) - std::atan(d.pente)) < loc_ecart_parallele) return false;
    pied = loc_intersection_direction(p2, a, b, d);
  } else {
    pied = {m.y, p2.z + (m.y - p2.y) * b / a};
  }
  const double lg = loc_distance(m, n);
  // `t1` and `t2` are the segment's ends moved inwards by the margin. On a segment of length 1
  // they lie at 0.01 and 0.99 from its start.
  const cis_point_plan t1 = {m.y + loc_marge * (n.y - m.y) / lg, m.z + loc_marge * (n.z - m.z) / lg};
  const cis_point_plan t2 = {m.y + (lg - loc_marge) * (n.y - m.y) / lg,
                             m.z + (lg - loc_marge) * (n.z - m.z) / lg};
  // The three points are in line, so the product is negative exactly when the foot lies between
  // `t1` and `t2`. At 0.5 it is -0.49 x 0.49, accepted; at 0.005 it is 0.005 x 0.985, refused. A
  // foot that is not finite fails the comparison too.
  return (t1.y - pied.y) * (t2.y - pied.y) + (t1.z - pied.z) * (t2.z - pied.z) < 0.0;
}

/// Completed line j: line j with the feet of the bisectors drawn at the inner vertices of
/// line i, in order.
bool loc_completer(const cis_deux_lignes& branche, int i, int j, cis_polyligne& completee, int& ier1) {
  const cis_polyligne& li = branche[i - 1];
  const cis_polyligne& lj = branche[j - 1];
  // A side of two points has no inner vertex, hence no bisector to project, and the facing side is
  // taken as it stands.
  if (li.size() == 2) {
    completee = lj;
    return true;
  }
  completee.clear();
  std::size_t lb = 0;  // segment of line j that received the last foot, from 1
  for (std::size_t v = 1; v + 1 < li.size(); ++v) {
    const cis_point_plan& p1 = li[v - 1];
    const cis_point_plan& p2 = li[v];
    const cis_point_plan& p3 = li[v + 1];
    const double l21 = loc_distance(p1, p2);
    const double l23 = loc_distance(p2, p3);
    // (a, b) is the sum of the unit vectors along P1P2 and P2P3, scaled by both lengths and turned
    // a quarter turn, which is the bisector at P2. For (0, 0), (1, 0), (1, 1) it gives a = 1 and b
    // = -1, the 45 degree diagonal of the corner.
    double a = (p2.z - p1.z) * l23 + (p3.z - p2.z) * l21;
    const double b = (p2.y - p3.y) * l21 + (p1.y - p2.y) * l23;
    // Keeps b / a finite in `loc_pied_sur_segment`, with the sign of a preserved. A straight side
    // along y has a = 0 and still takes the near-vertical case there.
    if (std::abs(a) < 1e-6) a = a < 0.0 ? -1e-6 : 1e-6;
    // The search restarts from segment 1 for each vertex and stops at the first segment that takes
    // a foot. That is how a foot lying behind the previous one comes to light below.
    std::size_t l = 0;
    cis_point_plan pied;
    for (std::size_t s = 1; s < lj.size() && l == 0; ++s)
      if (loc_pied_sur_segment(p2, a, b, lj, s, pied)) l = s;
    // A missing foot is normal when the bisector hits a vertex of the facing side: in a bend of
    // even thickness it falls within the margin of both neighbouring segments, and the two
    // vertices then pair with each other without an added point.
    if (l == 0) continue;
    // Copies the vertices passed since the last foot, up to the start of segment l. With lb = 0
    // and l = 2 these are points 1 and 2, and the foot then follows point 2.
    if (l > lb) {
      completee.insert(completee.end(), lj.begin() + static_cast<std::ptrdiff_t>(lb),
                       lj.begin() + static_cast<std::ptrdiff_t>(l));
      lb = l;
    } else if (l == lb) {
      // Two feet on one segment must advance by more than the margin. With the last foot 0.30 m
      // from the segment's start, a new one at 0.305 m is refused, since 0.31 >= 0.305: the cross
      // side between them would shrink to a point.
      if (loc_distance(lj[l - 1], completee.back()) + loc_marge >= loc_distance(lj[l - 1], pied)) {
        loc_ligne(" - Quadrilatere De Branche Reduit A Un Triangle");
        cis_editer_coordonnees_branches(branche);
        return loc_echec(ier1);
      }
    } else {
      loc_ligne(" - Projections De Bissectrices");
      loc_ligne("de Ligne De Branche Dans Le Mauvais Ordre");
      cis_editer_coordonnees_branches(branche);
      return loc_echec(ier1);
    }
    completee.push_back(pied);
  }
  // Adds the vertices after the last foot, or the whole line when no foot was found, so the result
  // holds every vertex of line j plus the feet.
  completee.insert(completee.end(), lj.begin() + static_cast<std::ptrdiff_t>(lb), lj.end());
  return true;
}

/// The two completed lines must have as many points, facing points more than 0.01 m apart.
bool loc_apparier(const cis_deux_lignes& branche, const cis_deux_lignes& completee, int& ier1) {
  // Points are matched by index to form quadrilaterals, hence the equal counts. With 3 points
  // facing 2, the one bisector adds a foot to the shorter side while the longer receives none,
  // giving 3 and 3.
  const std::size_t npd1 = completee[0].size();
  const std::size_t npd2 = completee[1].size();
  if (npd1 != npd2) {
    loc_ligne(" - Determination De Ligne Moyenne De Branche Impossible");
    loc_ligne("ligne 1 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 2");
    loc_ligne("et Ligne 2 Completee / Points De Rencontre Des Bissectrices Menees De Ligne 1");
    std::string ligne = " ayant Des Nombres De Points Differents ";
    ajouter_edition_i(ligne, static_cast<long long>(npd1), 5);
    ligne += ' ';
    ajouter_edition_i(ligne, static_cast<long long>(npd2), 5);
    cis_ecrire_diagnostic(ligne);
    loc_ligne("- coordonnees Des Points Des 2 Lignes Delimitant La Branche Initiale ...");
    cis_editer_coordonnees_branches(branche);
    loc_ligne("et La Branche Completee");
    cis_editer_coordonnees_branches(completee);
    return loc_echec(ier1);
  }
  // Two sides of fewer than 2 points each leave no quadrilateral.
  if (npd1 < 2) return loc_echec_trop_peu_de_points(completee[0], ier1);
  for (std::size_t k = 0; k < npd1; ++k) {
    if (loc_distance(completee[0][k], completee[1][k]) <= loc_marge) {
      loc_ligne(" - Points De Lignes De Branche Confondus");
      cis_editer_coordonnees_branches(completee);
      return loc_echec(ier1);
    }
  }
  return true;
}

bool loc_paralleles(const loc_quadrilatere& q) {
  const bool v12 = loc_verticale(q.p1, q.p2);
  const bool v34 = loc_verticale(q.p3, q.p4);
  // A vertical side has no usable slope, so it is parallel only to another vertical one. The
  // slopes are compared only when neither side is vertical.
  if (v12 || v34) return v12 && v34;
  return std::abs(std::atan(loc_droite_par(q.p1, q.p2).pente) -
                  std::atan(loc_droite_par(q.p3, q.p4).pente)) < loc_ecart_parallele;
}

/// The apex P5 where the long sides meet: on the vertical one's y when exactly one of them
/// is vertical.
cis_point_plan loc_sommet(const loc_quadrilatere& q) {
  // Needs sides already found not parallel by `loc_paralleles`: at most one is then vertical, and
  // the slope difference in the last case is not zero.
  const bool v12 = loc_verticale(q.p1, q.p2);
  const bool v34 = loc_verticale(q.p3, q.p4);
  if (v12 && !v34) return loc_point_a_y(loc_droite_par(q.p3, q.p4), q.p1.y);
  if (v34 && !v12) return loc_point_a_y(loc_droite_par(q.p1, q.p2), q.p3.y);
  return loc_intersection(loc_droite_par(q.p1, q.p2), loc_droite_par(q.p3, q.p4));
}

/// True when exactly one long side is vertical.
bool loc_un_cote_vertical(const loc_quadrilatere& q) {
  return loc_verticale(q.p1, q.p2) != loc_verticale(q.p3, q.p4);
}

void loc_echec_parallele_cote_extremite(std::string_view quadrilatere, const loc_quadrilatere& q,
                                        int& ier1) {
  loc_ligne(quadrilatere);
  loc_ligne("ligne Moyenne Parallele A Un Cote Extremite");
  loc_valeurs_quadrilatere(q);
  loc_echec(ier1);
}

/// The mean-line segment I1 I2 of the first quadrilateral: on the bisector of the angle
/// between its long sides, from its first cross side to its second.
bool loc_premier_segment(const loc_quadrilatere& q, cis_point_plan& i1, cis_point_plan& i2, int& ier1) {
  // Parallel sides have no apex, and the mean line simply joins the middles of the two cross
  // sides.
  if (loc_paralleles(q)) {
    i1 = loc_milieu(q.p1, q.p3);
    i2 = loc_milieu(q.p2, q.p4);
    return true;
  }
  const cis_point_plan p5 = loc_sommet(q);
  const double l51 = loc_distance(p5, q.p1);
  const double l53 = loc_distance(p5, q.p3);
  // (e, f) is the difference of the unit vectors from P5 to P3 and to P1, scaled and turned a
  // quarter turn, hence the bisector at P5. With P5 = (0, 0), P1 = (1, 1) and P3 = (1, -1), f is 0
  // and e is not: the bisector runs along y.
  const double e = (p5.z - q.p1.z) * l53 + (q.p3.z - p5.z) * l51;
  const double f = (p5.y - q.p3.y) * l51 + (q.p1.y - p5.y) * l53;
  const bool v13 = loc_verticale(q.p1, q.p3);
  const bool v24 = loc_verticale(q.p2, q.p4);
  if (loc_un_cote_vertical(q)) {
    i1 = loc_intersection_direction(p5, e, f, loc_droite_par(q.p1, q.p3));
    i2 = loc_intersection_direction(p5, e, f, loc_droite_par(q.p2, q.p4));
  } else if (std::abs(f) > 100.0 * std::abs(e)) {
    if (v13 || v24) {
      loc_echec_parallele_cote_extremite(" - Quadrilatere 1 De Branche", q, ier1);
      return false;
    }
    i1 = loc_point_a_y(loc_droite_par(q.p1, q.p3), p5.y);
    i2 = loc_point_a_y(loc_droite_par(q.p2, q.p4), p5.y);
  } else {
    // On a vertical cross side y is known and z follows along the bisector; the division by e is
    // possible because the steep case has been handled above.
    i1 = v13 ? cis_point_plan{q.p1.y, p5.z + (q.p1.y - p5.y) * f / e}
             : loc_intersection_direction(p5, e, f, loc_droite_par(q.p1, q.p3));
    i2 = v24 ? cis_point_plan{q.p2.y, p5.z + (q.p2.y - p5.y) * f / e}
             : loc_intersection_direction(p5, e, f, loc_droite_par(q.p2, q.p4));
  }
  return true;
}

/// The end I2 of the mean-line segment of a later quadrilateral, which starts at I1: on the
/// line from the apex through I1, on the second cross side.
bool loc_segment_suivant(const loc_quadrilatere& q, const cis_point_plan& i1, cis_point_plan& i2,
                         int& ier1) {
  if (loc_paralleles(q)) {
    // The segment aims at the middle of the second cross side wherever I1 lies on the first, so
    // consecutive segments stay joined.
    i2 = loc_milieu(q.p2, q.p4);
    return true;
  }
  const cis_point_plan p5 = loc_sommet(q);
  const bool v24 = loc_verticale(q.p2, q.p4);
  // Same split as in `loc_premier_segment`, but the direction is now set by I1, the end of the
  // preceding segment, and not by a new bisector; this keeps the mean line continuous.
  if (!loc_un_cote_vertical(q) && loc_verticale(p5, i1)) {
    if (v24) {
      loc_echec_parallele_cote_extremite(" - Quadrilatere Courant De Branche", q, ier1);
      return false;
    }
    i2 = loc_point_a_y(loc_droite_par(q.p2, q.p4), p5.y);
    return true;
  }
  const loc_droite rayon = loc_droite_par(p5, i1);
  if (!loc_un_cote_vertical(q) && v24) {
    i2 = loc_point_a_y(rayon, q.p2.y);
  } else {
    const loc_droite d24 = loc_droite_par(q.p2, q.p4);
    // Crossing of the ray with the second cross side, evaluated on the cross side so that I2 lies
    // on it.
    const double y = (rayon.ordonnee - d24.ordonnee) / (d24.pente - rayon.pente);
    i2 = loc_point_a_y(d24, y);
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- public operations

double cis_distance_points(double xdeb, double ydeb, double xfin, double yfin) {
  return std::hypot(xfin - xdeb, yfin - ydeb);
}

double cis_pente_segment(double x1, double y1, double x2, double y2) {
  // Ratio of the first-axis extent to the length, so 0 along the second axis and 1 along the
  // first: from (0, 0) to (3, 4) it is 3 / 5 = 0.6. A zero length gives NaN.
  return std::abs(x2 - x1) / cis_distance_points(x1, y1, x2, y2);
}

void cis_ecrire_diagnostic(std::string_view ligne) {
  for (int unite : {unite_console, unite_erreurs}) unite_ecrire_ligne(unite, ligne);
}

void cis_editer_coordonnees_branches(const cis_deux_lignes& lignes) {
  for (const cis_polyligne& ligne : lignes) {
    std::vector<double> valeurs;
    valeurs.reserve(2 * ligne.size());
    for (const cis_point_plan& p : ligne) {
      valeurs.push_back(p.y);
      valeurs.push_back(p.z);
    }
    // Since `loc_valeurs` writes nothing for an empty list, a blank line holds the place of an
    // empty side in the output.
    if (valeurs.empty()) cis_ecrire_diagnostic("");
    loc_valeurs(valeurs);
  }
}

void vok_controle_angles_interieurs(double y1, double z1, double y2, double z2, double y3, double z3,
                                    double y4, double z4, double& s, int& ier1) {
  // The corners are put in outline order 1, 3, 4, 2. Taken as 1, 2, 3, 4 the outline would cross
  // itself, and both the angles and the area would be wrong.
  const cis_point_plan c[4] = {{y1, z1}, {y3, z3}, {y4, z4}, {y2, z2}};
  for (int i = 0; i < 4; ++i) {
    const cis_point_plan& o = c[i];
    const cis_point_plan& a = c[(i + 3) % 4];
    const cis_point_plan& b = c[(i + 1) % 4];
    const double uy = a.y - o.y, uz = a.z - o.z, vy = b.y - o.y, vz = b.z - o.z;
    // The absolute cosine catches folded and flattened corners in one test. On failure `s` keeps
    // the value it had on entry.
    if (std::abs(uy * vy + uz * vz) / (std::hypot(uy, uz) * std::hypot(vy, vz)) > loc_cosinus_plat) {
      loc_ligne(" Angle Interne De Quadrilatere");
      loc_ligne("de Branche Voisin De 0 Ou 180 Degres");
      loc_valeurs_quadrilatere({{y1, z1}, {y2, z2}, {y3, z3}, {y4, z4}});
      loc_echec(ier1);
      return;
    }
  }
  double somme = 0.0;
  for (int i = 0; i < 4; ++i) {
    const cis_point_plan& a = c[i];
    const cis_point_plan& b = c[(i + 1) % 4];
    // Signed trapezoids under each side; the sign depends on the direction of travel, hence the
    // absolute value afterwards. For the unit square with P1 = (0, 0), P2 = (1, 0), P3 = (0, 1),
    // P4 = (1, 1) the sum is -1 and `s` is 1.
    somme += 0.5 * (a.y - b.y) * (b.z + a.z);
  }
  s = std::abs(somme);
}

void cis_calcul_epaisseur_equivalente_quadrilatere(double y1, double z1, double y2, double z2, double y3,
                                                   double z3, double y4, double z4, double yi1,
                                                   double zi1, double yi2, double zi2, double s,
                                                   double& epaisseur_debut_seg_ligne_moyenne,
                                                   double& epaisseur_fin_seg_ligne_moyenne, int& ier1) {
  const cis_point_plan p1 = {y1, z1}, p2 = {y2, z2}, p3 = {y3, z3}, p4 = {y4, z4};
  const cis_point_plan i1 = {yi1, zi1}, i2 = {yi2, zi2};
  const double lg = loc_distance(i1, i2);
  // The length is a divisor below, and a shorter segment would inflate the thicknesses. Both
  // outputs are left untouched on this path.
  if (lg < loc_distance_minimale) {
    loc_ligne(" - 2 Points De Ligne Moyenne Trop Rapproches");
    loc_ligne_etiquetee("Coin A du quadrangle     ", p1);
    loc_ligne_etiquetee("Coin B du quadrangle     ", p2);
    loc_ligne_etiquetee("Coin C du quadrangle     ", p3);
    loc_ligne_etiquetee("Coin D du quadrangle     ", p4);
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the b of the next letters is one.
    loc_ligne_etiquetee(
        "Point d\xE9"
        "but ligne moyenne",
        i1);
    loc_ligne_etiquetee("Point fin   ligne moyenne", i2);
    loc_echec(ier1);
    return;
  }
  cis_point_plan q1, q2, q3, q4;  // the cross lines through I1 and I2 on lines 12 and 34
  // The mean segment runs along y, so its perpendiculars are vertical and have no slope; the long
  // sides are simply read at the y of I1 and of I2.
  if (std::abs(zi2 - zi1) / lg < loc_raideur_verticale) {
    const loc_droite d12 = loc_droite_par(p1, p2), d34 = loc_droite_par(p3, p4);
    q1 = loc_point_a_y(d12, yi1);
    q2 = loc_point_a_y(d12, yi2);
    q3 = loc_point_a_y(d34, yi1);
    q4 = loc_point_a_y(d34, yi2);
  } else {
    // Slope of the perpendicular to I1I2: for I1 = (0, 0) and I2 = (1, 1) it is -1. The case above
    // has already taken out a zi2 - zi1 near zero.
    const double t = (yi1 - yi2) / (zi2 - zi1);
    const loc_droite n1 = {t, zi1 - t * yi1}, n2 = {t, zi2 - t * yi2};
    const auto sur_cote = [&](const cis_point_plan& a, const cis_point_plan& b, cis_point_plan& qa,
                              cis_point_plan& qb) {
      if (loc_verticale(a, b)) {
        qa = loc_point_a_y(n1, a.y);
        qb = loc_point_a_y(n2, a.y);
      } else {
        const loc_droite d = loc_droite_par(a, b);
        qa = loc_intersection(n1, d);
        qb = loc_intersection(n2, d);
      }
    };
    sur_cote(p1, p2, q1, q2);
    sur_cote(p3, p4, q3, q4);
  }
  const double w1 = loc_distance(q1, q3);
  const double w2 = loc_distance(q2, q4);
  // Scales the widths so that length times mean thickness equals the area `s`, while their ratio
  // is kept. With s = 0.33, lg = 2, w1 = 0.1 and w2 = 0.2, t = 0.33 / 0.3 = 1.1, the thicknesses
  // are 0.11 and 0.22, and 2 x 0.165 = 0.33.
  const double t = (2.0 * s / lg) / (w1 + w2);
  epaisseur_debut_seg_ligne_moyenne = t * w1;
  epaisseur_fin_seg_ligne_moyenne = t * w2;
}

void cis_determination_ligne_moyenne(cis_deux_lignes& branche, cis_deux_lignes& branche_completee,
                                     cis_ligne_moyenne& ligne_moyenne, int& ier1) {
  // Clears the result of the previous branch. After a failure it may hold the segments made so
  // far, so `ier1` has to be checked before it is used.
  ligne_moyenne = {};
  for (const cis_polyligne& ligne : branche)
    for (const cis_point_plan& p : ligne)
      if (!loc_fini(p)) {
        // This test comes before the thinning, where a NaN distance would fail the comparison and
        // drop the point without a diagnostic.
        loc_echec_geometrie_degeneree(branche, ier1);
        return;
      }
  for (cis_polyligne& ligne : branche)
    if (!loc_retirer_points_proches(ligne, ier1)) return;
  // Both completions read the thinned lines in `branche`, not each other's result, so a foot added
  // to one side does not give rise to a bisector back to the other.
  if (!loc_completer(branche, 1, 2, branche_completee[1], ier1)) return;
  if (!loc_completer(branche, 2, 1, branche_completee[0], ier1)) return;
  if (!loc_apparier(branche, branche_completee, ier1)) return;

  const cis_polyligne& c1 = branche_completee[0];
  const cis_polyligne& c2 = branche_completee[1];
  for (std::size_t k = 1; k < c1.size(); ++k) {
    const loc_quadrilatere q = {c1[k - 1], c1[k], c2[k - 1], c2[k]};
    // Failures are counted relative to this value, as `ier1` may carry earlier ones.
    const int ier_avant = ier1;
    double s = 0.0;
    vok_controle_angles_interieurs(q.p1.y, q.p1.z, q.p2.y, q.p2.z, q.p3.y, q.p3.z, q.p4.y, q.p4.z, s,
                                   ier1);
    if (ier1 != ier_avant) return;
    cis_point_plan i1, i2;
    if (k == 1) {
      if (!loc_premier_segment(q, i1, i2, ier1)) return;
      ligne_moyenne.points = {i1, i2};
    } else {
      // Starting from the stored end point shares it between neighbouring segments, so n
      // quadrilaterals give n + 1 points.
      i1 = ligne_moyenne.points.back();
      if (!loc_segment_suivant(q, i1, i2, ier1)) return;
      ligne_moyenne.points.push_back(i2);
    }
    // Has to precede the thickness calculation: a NaN length would slip past its minimum-length
    // comparison.
    if (!loc_fini(i1) || !loc_fini(i2)) {
      loc_echec_geometrie_degeneree(branche, ier1);
      return;
    }
    double e_debut = 0.0, e_fin = 0.0;
    cis_calcul_epaisseur_equivalente_quadrilatere(q.p1.y, q.p1.z, q.p2.y, q.p2.z, q.p3.y, q.p3.z, q.p4.y,
                                                  q.p4.z, i1.y, i1.z, i2.y, i2.z, s, e_debut, e_fin,
                                                  ier1);
    if (ier1 != ier_avant) return;
    // Catches perpendiculars that do not cross a long side and widths that add up to zero, so the
    // thicknesses stored below are finite.
    if (!std::isfinite(e_debut) || !std::isfinite(e_fin)) {
      loc_echec_geometrie_degeneree(branche, ier1);
      return;
    }
    // One pair per segment, in step with `points`: entry k - 1 belongs to the wall from point k -
    // 1 to point k, counted from 0.
    ligne_moyenne.epaisseur_debut_seg_ligne_moyenne.push_back(e_debut);
    ligne_moyenne.epaisseur_fin_seg_ligne_moyenne.push_back(e_fin);
  }
}
