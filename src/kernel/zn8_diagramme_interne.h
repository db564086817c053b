#pragma once
// The pieces of the interaction diagram shared by its files: the plane whose points are
// efforts, the inside test, the boundary search (zn8_diagramme.cpp), the interior point it
// starts from (zn8_diagramme_point_interieur.cpp), the strain planes at the
// laws' limits (zn8_diagramme_plans.cpp), the search among them of the domain's ends along N
// (zn8_diagramme_extremites.cpp) and of the extreme values of the plane's fixed component
// (zn8_diagramme_valeur_fixee.cpp).

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/zn8_borne_plastique.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_efforts.h"

// The plane as the efforts of its points: F(x, y) = col_0 + x col_x + y col_y, and the bound
// flag handed to every solve. The rows of the plane's matrix give the coordinates of efforts
// (x = lignes[0] . F, y = lignes[1] . F) and its fixed component (ligne_fixee . F = c).
struct dgi_plan {
  std::array<double, 3> col_x{}, col_y{}, col_0{};
  std::array<std::array<double, 3>, 2> lignes{};
  std::array<double, 3> ligne_fixee{};
  double c = 0.0;
  bool bornes = true;
  eff_cle_table cle;  // the section and limit state whose table is built
  // The section's plastic bound, read from the table once it is built.
  std::optional<eff_borne_plastique> borne;
  // The test seam's inside test when one is set.
  dgi_interieur_test impose = nullptr;
};

inline std::array<double, 2> dgi_plus(const std::array<double, 2>& a, const std::array<double, 2>& b,
                                      double f = 1.0) {
  return {a[0] + f * b[0], a[1] + f * b[1]};
}

/// The efforts F(x, y) of the point `p` of the plane.
inline std::array<double, 3> dgi_efforts(const dgi_plan& plan, const std::array<double, 2>& p) {
  std::array<double, 3> f{};
  for (std::size_t i = 0; i < 3; ++i) f[i] = plan.col_0[i] + p[0] * plan.col_x[i] + p[1] * plan.col_y[i];
  return f;
}

/// True when the section balances F(x, y) from the zero deformation within its bounds. A
/// point that a plane of the section's plastic bound shows outside needs no solve: no
/// deformation balances it. An effort whose N is not a number is outside.
bool dgi_est_interieur(const dgi_plan& plan, const std::array<double, 2>& p);

/// The boundary point between `depart` and the first point of the other kind along
/// `delta_xy`, to `epsilon_xy`: the last point of the bisection found inside, so that a
/// boundary point is always an effort the section carries. (50030, 0) when a start inside
/// never leaves the domain, (50020, 0) when a start outside never enters it; recorded
/// under "LOC_Chercher_Point". `depart_interieur` receives the inside test of `depart`.
/// Unless `relatif` is false, the point is also found to a thousandth of its distance from
/// the plane's origin: where the origin lies near the boundary, a tolerance in each
/// coordinate alone would leave it several per cent short.
bool dgi_chercher_point(const dgi_plan& plan, const std::array<double, 2>& depart,
                        const std::array<double, 2>& delta_xy, const std::array<double, 2>& epsilon_xy,
                        std::array<double, 2>& xy_point, zn8_statut& ier_2,
                        bool* depart_interieur = nullptr, bool relatif = true);

/// Seeks each end of the domain along N (its greatest and least N in the plane) among the
/// strain planes at the laws' limits, by integrations of those planes, and puts it in place
/// of the point of `points` farthest along N when it lies farther than both half a per cent
/// of that point's N (or of the points' range of N, where that is shorter) and what its
/// search could leave it short (a thousandth of the points'
/// range in each coordinate, or of the point's distance from the plane's origin). The end
/// goes at its own place in angle around `centre`, so the points stay in angular order.
/// Nothing when N is fixed in the plane, when the test seam gives the domain, or when no
/// strain plane lies within the bounds.
void dgi_chercher_extremites_n(const dgi_plan& plan, const std::array<double, 2>& centre,
                               std::vector<std::array<double, 2>>& points);

/// A point of an active zone whose strain its law bounds: its coordinates in the table's
/// frame and the range of the section's strain e0 + ky z - kz y there that the bounds admit.
struct dgi_point_borne {
  double y = 0.0, z = 0.0, bas = 0.0, haut = 0.0;
};

/// The points whose strain the laws bound, as the integration checks them (each active
/// zone's own points against its law's bounds, shifted by the zone's imposed strain,
/// epsilon_a and epsilon_z). Where a law has no bound on a side, a strain of
/// `zn8_par_deform_max` in size, beyond which no equilibrium is sought, stands for it. Empty
/// when no plane lies within the bounds: a zone whose strain does not follow the section's
/// lies outside them.
std::vector<dgi_point_borne> dgi_points_bornes();

/// Whether an active zone's law carries tension but no compression (bars that carry no
/// compression): the fixed value's extreme may then be a hump a few hundredths of a radian of
/// the strain gradient's directions wide.
bool dgi_zones_sans_compression();

/// The directions of the strain gradient (angles from the table's y axis, radians) in which
/// two bounded points reach their bound together at every curvature: the outward normals of
/// the edges of the convex hull of the points that share an upper bound (the most compressed
/// of them binds, the farthest along the direction), and the inward normals of the edges of
/// the hull of those that share a lower bound (the most stretched binds). About such a
/// direction the planes at the laws' limits pivot about a whole edge (the straight top of a
/// flange, a row of bars), and a component of their efforts may peak there in a kink
/// narrower than any step between directions.
std::vector<double> dgi_directions_aretes(const std::vector<dgi_point_borne>& points);

/// The strain planes at the laws' limits, every effort of the domain's boundary. A direction
/// of the strain gradient w = (wy, wz) across the section and a curvature k >= 0 along it give
/// the strain e0 + k u at a point, u = wy y + wz z, within every point's range for e0 from
/// E_lo(k) = max(bas - k u) to E_hi(k) = min(haut - k u), so long as k is at most k_max, where
/// they meet. A point of the path of a direction, s from 0 to 2, is the plane of curvature
/// s k_max at E_hi (s <= 1, pivoting about the compressed side) or of curvature (2 - s) k_max
/// at E_lo (s >= 1, about the stretched side): s = 0 is uniform compression, s = 2 uniform
/// tension. Along a path the efforts run along the boundary from its greatest N to its least.
class dgi_plans_limites {
 public:
  explicit dgi_plans_limites(std::vector<dgi_point_borne> points) : points_(std::move(points)) {}

  struct direction {
    double wy = 1.0, wz = 0.0, k_max = 0.0;
  };

  /// True when uniform strains lie within every range: the paths start and end there.
  bool valide() const;

  /// The direction of angle `theta` (radians) from the table's y axis, with its largest
  /// curvature.
  direction preparer(double theta) const;

  /// The deformation (e0, ky, kz) of the table's frame at `s` along `dir`.
  std::array<double, 3> plan(const direction& dir, double s) const;

  /// The range [E_lo, E_hi] of uniform strains within every point's range.
  std::array<double, 2> uniformes() const;

  /// The directions to walk besides `thetas` (increasing; around the circle from the first
  /// when `tour`, else the arc from the first to the last, in its own range) so that the
  /// largest curvature changes by no more than `dgi_rapport_courbures` from one direction to
  /// the next, as far as a look at it every 512th of the circle shows. The planes at one
  /// place s of two paths have the curvatures s k_max of each; where k_max changes fast with
  /// the direction (a bar comes near the compressed fibre, the compressed zone a shallow
  /// corner), so do the planes, and a hump of the efforts' components a few hundredths of a
  /// radian wide lies between two directions of an even scan. None unless
  /// `dgi_zones_sans_compression()`: where the bars carry compression, no such hump was seen.
  std::vector<double> directions_serrees(const std::vector<double>& thetas, bool tour) const;

 private:
  // E_lo and E_hi at the curvature k along (wy, wz), with the u of the points that set them.
  struct intervalle {
    double bas = -std::numeric_limits<double>::infinity(),
           haut = std::numeric_limits<double>::infinity(), u_bas = 0.0, u_haut = 0.0;
  };
  intervalle bornes(double wy, double wz, double k) const;

  std::vector<dgi_point_borne> points_;
};

/// The points at which the paths are scanned, closer towards uniform compression and uniform
/// tension, where the ends of the diagrams that do not hold them lie (the curvature that
/// moves the resultant of a near-uniform state is a few hundredths of the largest).
inline constexpr double dgi_grille[] = {0.0,
                                        1.0 / 4096,
                                        1.0 / 1024,
                                        1.0 / 256,
                                        1.0 / 64,
                                        1.0 / 16,
                                        1.0 / 4,
                                        1.0,
                                        2.0 - 1.0 / 4,
                                        2.0 - 1.0 / 16,
                                        2.0 - 1.0 / 64,
                                        2.0 - 1.0 / 256,
                                        2.0 - 1.0 / 1024,
                                        2.0 - 1.0 / 4096,
                                        2.0};
inline constexpr std::size_t dgi_nb_grille = std::size(dgi_grille);
/// The directions of the first scan of the paths, evenly around the circle.
inline constexpr int dgi_nb_directions = 16;
/// The most the largest curvature changes from one direction walked to the next where bars
/// carry no compression (`dgi_plans_limites::directions_serrees`).
inline constexpr double dgi_rapport_courbures = 1.5;

/// The scalar product of two effort vectors (N, My, Mz), or of a plane's row and efforts.
inline double dgi_scalaire(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// The golden section's ratio, (sqrt(5) - 1) / 2: the searches of the ends and of the
/// fixed value's extreme narrow their brackets by it.
inline constexpr double dgi_or = 0.6180339887498949;

/// The efforts, in the loading frame, of the plane at `s` along `dir`.
std::array<double, 3> dgi_efforts_plan_limite(const dgi_plan& plan, const dgi_plans_limites& plans,
                                              const dgi_plans_limites::direction& dir, double s);

/// What the search of the states that carry the plane's fixed value finds
/// (zn8_diagramme_valeur_fixee.cpp).
struct dgi_etat_valeur_fixee {
  /// The extreme below was sought: false where the test seam gives the domain, or where no
  /// strain plane lies within the bounds.
  bool extreme_connu = false;
  /// The greatest value of the fixed component g . F that the section carries, where the
  /// fixed value lies above that of a state well within the bounds; the least otherwise.
  double extreme = 0.0;
  /// The fixed value lies beyond `extreme`, but by no more than the search's own tolerance:
  /// no state found carries it, and none is shown not to.
  bool au_bord = false;
  /// The efforts (loading frame) of a state within the bounds that carries the fixed value,
  /// off the plane by no more than the rounding of the search: none where the value lies
  /// beyond the extreme, or where the extreme was not sought.
  std::optional<std::array<double, 3>> efforts;
};

/// A local extreme of the plane's fixed component over the strain planes at the laws' limits:
/// the direction and place of its plane (`dgi_plans_limites`) and its value g . F.
struct dgi_sommet_valeur {
  double theta = 0.0, s = 0.0, valeur = 0.0;
};

/// The local extremes of the plane's fixed component on the side of its value that reach
/// beyond it, each a piece or lobe of the slice, found as `dgi_chercher_etat_valeur_fixee`
/// finds the greatest of them (only the local greatest values of its scan near the value
/// refined); the farthest first. Empty where the test seam gives the
/// domain or no strain plane lies within the bounds.
std::vector<dgi_sommet_valeur> dgi_sommets_au_dela(const dgi_plan& plan);

/// The extreme value of the plane's fixed component on the side of its value, among the
/// efforts of the strain planes at the laws' limits, and where the value does not lie beyond
/// it, a state that carries the value: the state where the fixed component takes it on the
/// segment of deformations from a state well within the bounds to the extreme's, found by
/// false position.
dgi_etat_valeur_fixee dgi_chercher_etat_valeur_fixee(const dgi_plan& plan);

/// Whether the plane's fixed value lies near the extreme of its component that the section
/// carries on its side, where a slice may be parted into pieces: beyond half of the
/// plastic bound's extreme of that component, measured from the value at the zero
/// deformation. Always false where N is fixed in the plane or the test seam gives the domain.
bool dgi_pres_extreme(const dgi_plan& plan);

/// Whether N varies in the plane: its slice may then be in pieces along N.
bool dgi_n_varie(const dgi_plan& plan);

/// The point of the plane of a state of efforts `efforts` (loading frame) that carries the
/// fixed value, when the inside test holds it.
bool dgi_point_etat(const dgi_plan& plan, const std::array<double, 3>& efforts,
                    std::array<double, 2>& pt);

/// The origin of the plane when it is inside the slice, else the point of a state of the
/// section that carries the fixed component found from a few base deformations; false when
/// neither is (the first steps of `dgi_chercher_pt_interieur`, without its error).
bool dgi_chercher_pt_par_etats(const dgi_plan& plan, const matrice& mat_plan, double c,
                               std::array<double, 2>& pt);

/// An interior point of the plane's slice, from which its boundary is searched (the origin, a
/// state that carries the fixed component, the state of the fixed value's extreme, or a walk
/// along eight directions by the steps `pas`); `etat` receives that extreme and its state
/// when they were sought. False, with the error recorded, when the slice is empty or too thin.
bool dgi_chercher_pt_interieur(const dgi_plan& plan, const matrice& mat_plan, double c,
                               const std::array<double, 2>& pas, std::array<double, 2>& pt,
                               dgi_etat_valeur_fixee& etat, zn8_statut& ier_2);

/// What the coarse grid of strain planes showed of the slice before any curve was traced.
struct dgi_examen_tranche {
  /// One convex piece: the drawing from an interior point draws it whole.
  bool une_piece_convexe = false;
  /// The deformation of the grid's plane that reaches farthest beyond the fixed value.
  std::array<double, 3> deformation_sommet{};
};

/// Whether a grid of strain planes at the laws' limits shows the fixed component with one
/// crest about the level. `v` holds sens * (g . F - c) at the node (i, j), direction i of
/// `nt` and place j of `ns` (v[i ns + j]). With `tour`, the directions go around the circle
/// and the places 0 and ns - 1 are the uniform states, the same for every direction;
/// otherwise the grid is a patch of the sphere around which every plane lies below the level
/// by more than `marge`, and the level must cross no edge of its border. True when the nodes
/// above any level within `marge` of the level make one part, joined along the grid's edges
/// (a second piece or lobe shows as a second part, one whose crest passes between the nodes
/// as the part of the nodes on its flanks, and two crests that join only within the margin
/// count as two: a gap between the nodes may part them). With `diagonales`, the nodes across
/// a cell's corners are joined too: a crest whose ridge runs across the cells is one part.
/// Any doubt says false.
bool dgi_tranche_une_crete(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                           double marge, bool diagonales = false);

/// Whether the nodes of such a grid below any level within `marge` of the level make one part:
/// two are parted by a ring above it, a hole in the slice or a band around the sphere.
bool dgi_tranche_sans_trou(std::size_t nt, std::size_t ns, bool tour, const std::vector<double>& v,
                           double marge);

/// The nodes of a grid of strain planes (`nt` directions, around the circle with `tour`, by
/// `ns` places, `v[i ns + j]` the value g . F - c at node (i, j)) where a peak of `sens` times
/// the value narrower than the cells may reach the level: each below the level by no more
/// than `bande`, below it less than each of its eight neighbours (a plateau holds no peak),
/// off the first and last place (and direction, on an arc), and apart from the nodes above
/// the level: none joined to it, across the cells' corners too, through nodes no deeper
/// below the level than twice the node (a node on a ridge that runs along the level into a
/// part above it is a side of a piece whose level curve the grid shows, not the top of
/// another). Each as (sens * value, direction, place), the nearest the level first.
std::vector<std::array<double, 3>> dgi_tranche_pics(std::size_t nt, std::size_t ns, bool tour,
                                                    const std::vector<double>& v, double sens,
                                                    double bande);

/// What the crossings of the level along a grid's edges show of the slice's shape.
enum class dgi_forme_tranche {
  convexe,      ///< at least eight, all within 3 % of their ranges of their convex hull's boundary
  non_convexe,  ///< one lies deeper: a tail or a dent
  non_resolue   ///< fewer than eight: the slice is small beside the grid's cells
};

/// The shape of the slice that a grid as for `dgi_tranche_une_crete` shows, `xy` the point of
/// the plane of each node's efforts; the crossings are interpolated linearly along the edges.
dgi_forme_tranche dgi_tranche_forme(std::size_t nt, std::size_t ns, bool tour,
                                    const std::vector<double>& v,
                                    const std::vector<std::array<double, 2>>& xy);

/// The patch of the sphere over the nodes of a grid as for `dgi_tranche_une_crete` (its
/// directions `thetas`, rising, and places) at or above -`marge`, a node wider on every side:
/// `nb` cells each way, even in direction and place. Around the circle, the patch lies
/// within half of it and away from the uniform states; on a patch, within it. False where
/// no node lies there, or the patch would be wider than that.
bool dgi_tranche_cadrer(const std::vector<double>& thetas, const std::vector<double>& places, bool tour,
                        const std::vector<double>& v, double marge, int nb,
                        std::vector<double>& thetas_piece, std::vector<double>& places_piece);

/// The cell (column, row) of a grid around the circle (its directions from 0, rising, and its
/// places) that holds the plane of `m`.
std::array<std::size_t, 2> dgi_tranche_case(const dgi_sommet_valeur& m,
                                            const std::vector<double>& thetas,
                                            const std::vector<double>& places);

/// An arc of directions over the coarse grid's columns, and the widest run of columns away
/// from the level that it leaves out.
struct dgi_arc_tranche {
  double debut = 0.0, fin = 0.0;
  std::size_t colonnes_loin = 0;
};

/// The shortest arc of directions that holds every column of a grid around the circle
/// (`thetas` from 0, rising) marked in `colonnes`: from the first column after the widest run
/// of unmarked ones to the last before it, widened on either side by a column and by no less
/// than `pas` (the edges' directions make some columns narrow, and a level curve that passes
/// just beyond a narrow column would leave the arc and be lost).
dgi_arc_tranche dgi_tranche_arc(const std::vector<char>& colonnes, const std::vector<double>& thetas,
                                double pas);

/// Puts the directions and places of `sommets` among those of a grid (rising; around the
/// circle where `tour`, else an arc), so that a node lies on each: a piece or lobe narrower
/// than the grid's cells shows there as a node beyond the level.
void dgi_tranche_ajouter_sommets(const std::vector<dgi_sommet_valeur>& sommets, bool tour,
                                 std::vector<double>& thetas, std::vector<double>& places);

/// A closed curve of the boundary of the slice of the domain by the plane.
struct dgi_courbe_niveau {
  /// The curve's points in the plane, counter-clockwise, as many as the diagram asks.
  std::vector<std::array<double, 2>> points;
  /// Every point traced along it, in order: efforts of the boundary that lie in the plane.
  std::vector<std::array<double, 2>> trace;
  /// Its least and greatest N.
  std::array<double, 2> n{};
  /// The deformation of the strain plane of the grid that reaches farthest beyond the fixed
  /// value within the curve: the state that carries the value on the segment from a state
  /// well within the bounds to it is a point inside the piece (`dgi_point_vers_plan_limite`).
  std::array<double, 3> deformation_sommet{};
};

/// The value of the fixed component less the fixed value over the sphere of strain planes at
/// the laws' limits: at the direction `theta` (radians) and the place `s` along its path (from
/// 0, uniform compression, to 2, uniform tension), the plane's efforts in `f`.
using dgi_champ_niveau = std::function<double(double theta, double s, std::array<double, 3>& f)>;

/// A place of the sphere of strain planes and its plane's efforts.
struct dgi_place_niveau {
  double theta = 0.0, s = 0.0;
  std::array<double, 3> f{};
};

/// The crossing of the level between (ta, sa) and (tb, sb), whose values ga and gb lie on
/// either side of it, by the Illinois variant of the false position, to `tolerance` of the
/// value (zn8_diagramme_suivi.cpp).
dgi_place_niveau dgi_croiser_niveau(const dgi_champ_niveau& champ, double tolerance, double ta,
                                    double sa, double ga, double tb, double sb, double gb);

/// The crossing of the level across the middle of the chord from p to q (two places on the
/// level): along the chord's normal over the sphere within four chord lengths on either side,
/// else (`repli` set) within down to 1/256 of it, where the level runs close along the chord
/// (a dent of the slice narrower than the chord); nothing where none of these crosses
/// (zn8_diagramme_suivi.cpp).
std::optional<dgi_place_niveau> dgi_milieu_niveau(const dgi_champ_niveau& champ, double tolerance,
                                                  const dgi_place_niveau& p, const dgi_place_niveau& q,
                                                  bool& repli);

/// Whether the corners (ta, sa) and (tb, sb) of a cell, whose values with those of (tb, sa)
/// and (ta, sb) are `coins` (in that order: the cell's corners counter-clockwise), are joined
/// by places of their side of the level over a `k` by `k` grid of the cell: where two parts
/// of the level come closer than the cell, the value at its middle alone may join what a neck
/// between them parts, or part what a path around the middle joins.
bool dgi_coins_joints(const dgi_champ_niveau& champ, const std::array<double, 4>& coins, double ta,
                      double tb, double sa, double sb, int k);

/// The level curve through `depart` followed the way N (the efforts' first component) grows
/// by `sens_n` (+1 or -1), to its end along N within `seuil` of N: the places passed, in
/// order, nothing where `depart` is already the end. Steps from one that promises twice
/// `seuil` up to `h_max` along the sphere, at most `nb_pas` of them; each place on the level
/// to `tolerance` (zn8_diagramme_suivi.cpp).
std::vector<dgi_place_niveau> dgi_suivre_niveau(const dgi_champ_niveau& champ, double tolerance,
                                                const dgi_place_niveau& depart, double sens_n,
                                                double h_max, double seuil, int nb_pas);

/// A closed level curve followed to its end along N: the places passed (none where its
/// farthest point is already the end), which go into the curve next to its farthest point
/// `point`, after it (`apres`) or before.
struct dgi_prolongement {
  std::vector<dgi_place_niveau> chemin;
  std::size_t point = 0;
  bool apres = true;
};

/// The closed level curve `c` (its places in order, their N the first of `f`) followed from
/// its farthest point along N by `sens_n` to its end within `seuil` of N
/// (`dgi_suivre_niveau`), by steps no longer than `cellule` (the grid's cells) nor half the
/// curve's extent over the sphere (zn8_diagramme_suivi.cpp).
dgi_prolongement dgi_prolonger_niveau(const dgi_champ_niveau& champ, double tolerance,
                                      const std::vector<dgi_place_niveau>& c, double sens_n,
                                      double seuil, double cellule, int nb_pas);

/// The `n` points of a traced curve (`trace`, the N of each point in `n_points`) that keep
/// its shape best, its ends along N among them, counter-clockwise (zn8_diagramme_courbes.cpp).
std::vector<std::array<double, 2>> dgi_reduire_courbe(const std::vector<std::array<double, 2>>& trace,
                                                      const std::vector<double>& n_points,
                                                      std::size_t n);

/// The curves less those that run all along a larger one within the drawing's resolution (a
/// strip narrower than the drawing resolves), in the order of their least N.
void dgi_garder_courbes_resolues(std::vector<dgi_courbe_niveau>& r);

/// Every closed curve that bounds the slice of the domain by the plane, whatever its shape:
/// pieces along N, lobes side by side at one N, tails (zn8_diagramme_niveaux.cpp). Each is
/// the image of a level curve of the fixed component over the strain planes at the laws'
/// limits, its points efforts of the boundary, reduced to `n` points; the curves in the
/// order of their least N. Nothing when the test seam gives the domain or no strain plane
/// lies within the bounds; no curve where the plane misses the domain, or meets it more
/// thinly than the grid of strain planes resolves.
///
/// With `examen`, the coarse grid of strain planes is looked at first: where it shows one
/// crest (`dgi_tranche_une_crete`), no hole (`dgi_tranche_sans_trou`) and a convex slice
/// (`dgi_tranche_forme`), or a slice too
/// small for its cells that a patch of finer planes over the crest shows convex, nothing is
/// traced, the result holds no curve and `examen` says so, with the grid's plane that
/// reaches farthest beyond the fixed value.
std::optional<std::vector<dgi_courbe_niveau>> dgi_courbes_niveau(const dgi_plan& plan, std::size_t n,
                                                                 dgi_examen_tranche* examen = nullptr);

/// +1 where the plane's fixed value lies at or above the value of the fixed component at a
/// state well within the bounds (the slice lies near its greatest), -1 below.
double dgi_sens_valeur_fixee(const dgi_plan& plan);

/// The point of the plane of the state that carries the fixed value on the segment of
/// deformations from a state well within the bounds to `d_ext`, a strain plane at the laws'
/// limits whose fixed component reaches the value, found by false position between the
/// segment's ends: an interior point of the slice. False when `d_ext` does not reach the
/// value or the inside test does not hold the point.
bool dgi_point_vers_plan_limite(const dgi_plan& plan, const std::array<double, 3>& d_ext,
                                std::array<double, 2>& pt);
