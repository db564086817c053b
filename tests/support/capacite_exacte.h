#pragma once
// An exact capacity solver for reinforced-concrete sections at the ultimate limit state,
// written apart from the kernel so that the kernel's verdicts and diagrams can be checked
// against it. It shares no code with the program.
//
// Concrete follows the Eurocode 2 parabola-rectangle law, f_cd (1 - (1 - e / eps_c2)^n) up to
// eps_c2 and f_cd beyond, no tension, with its strain bounded by eps_cu2; the bars follow
// the elastic, perfectly plastic law of modulus E_s and stress f_yd, in tension and (unless
// they are not confined) in compression, bounded by -eps_uk in tension. Strains and stresses are
// positive in compression; the deformation (e0, ky, kz) gives e0 + ky z - kz y at the point (y, z), and
// the efforts are N = integral of the stress, My = integral of stress times z, Mz = minus
// integral of stress times y. The bars displace no concrete.
//
// The concrete is integrated over its polygon in the frame of the strain gradient: across
// it the polygon's width is linear and its first moment quadratic between the levels of
// its vertices, so each slice is integrated by Gauss points, exactly where the stress is
// constant, and on the curved part after the change of variable that smooths the power
// (the ultimate planes are the pivot planes: the most stretched bar at -eps_uk, or the most
// compressed concrete fibre at eps_cu2).

#include <array>
#include <functional>
#include <optional>
#include <vector>

/// The concrete law of Eurocode 2 for a characteristic strength fck (MPa).
struct oracle_beton {
  double fcd = 0.0, eps_c2 = 0.0, eps_cu2 = 0.0, n = 2.0;
  /// When set, the stress between 0 and eps_c2 in place of the power law (another curve
  /// through the same ends, to measure what a curve's difference does to a capacity).
  std::function<double(double)> courbe;
  /// The law of Table 3.1 of Eurocode 2: eps_c2, eps_cu2 and n from fck, with
  /// f_cd = alpha_cc fck / gamma_c.
  static oracle_beton ec2(double fck, double gamma_c = 1.5, double alpha_cc = 1.0);
  double contrainte(double eps) const;
};

/// The bars' law: elastic then perfectly plastic at f_yd, bounded by -eps_uk in tension;
/// without stress in compression when `compression` is false (bars that are not confined).
struct oracle_acier {
  double fyd = 500.0 / 1.15, es = 200000.0, eps_uk = 0.05;
  bool compression = true;
  double contrainte(double eps) const;
};

struct oracle_barre {
  double y = 0.0, z = 0.0, aire = 0.0;
};

/// The bars of zones of areas `aires` (m2): each point (y, z) of a zone a bar holding its
/// share of the zone's area; a zone without steel gives none.
std::vector<oracle_barre> oracle_barres_zones(
    const std::vector<std::vector<std::array<double, 2>>>& zones, const std::vector<double>& aires);

class oracle_section {
 public:
  /// A concrete polygon (any orientation, simple) with its bars.
  oracle_section(std::vector<std::array<double, 2>> contour, std::vector<oracle_barre> barres,
                 oracle_beton beton, oracle_acier acier);

  /// Efforts (N, My, Mz) under the deformation (e0, ky, kz).
  std::array<double, 3> efforts(const std::array<double, 3>& deformation) const;

  /// Least and greatest normal force the section carries (all bars at -eps_uk; everything
  /// at eps_cu2).
  double n_min() const;
  double n_max() const;

  /// The moment m that the section carries at the normal force `n` along the direction
  /// `theta` of the (My, Mz) plane: My = m cos(theta), Mz = m sin(theta). Empty when `n`
  /// alone (with no moment) is not carried.
  std::optional<double> moment_resistant(double n, double theta) const;

  /// How far the moment (my, mz) lies beyond the section's capacity at the normal force `n`,
  /// whether or not `n` alone is carried: the distance (MN.m) of the point to the polygon of
  /// the ultimate moments at `n`, positive outside it, negative or 0 inside (carried). The
  /// polygon has one vertex per direction of the strain gradient, `nb` of them around the
  /// circle, and more near the point, until its sides there leave the boundary by at most
  /// 1e-9 of its size. The capacity need not be convex (where the compressed concrete moves
  /// from one part of the section to another as the direction turns, its boundary bends
  /// inwards): inside is where the polygon winds about the point. Empty when `n` is below
  /// n_min() or above n_max().
  std::optional<double> excedent(double n, double my, double mz, int nb = 180) const;

  /// The greatest (`compression`) or least normal force of the efforts (N, My, Mz) that the
  /// section carries with g . (N, My, Mz) = c: an end along N of the slice of its domain by
  /// that plane (g[1] or g[2] not 0). The slice is found level by level of N, from
  /// `n_interieur`, at which the plane must meet the domain, towards the section's extreme
  /// force: at each N the plane meets the domain when c - g[0] N lies between the least and
  /// the greatest of g[1] My + g[2] Mz over the ultimate moments at N (`etendue_moments`), the
  /// end to 1e-10 of the forces' scale in that margin. Empty when the plane does not meet the
  /// domain at `n_interieur`.
  std::optional<double> n_extreme_coupe(const std::array<double, 3>& g, double c, double n_interieur,
                                        bool compression) const;

  /// The pieces of the slice of the domain by the plane g . (N, My, Mz) = c (g[1] or g[2] not
  /// 0), each by its least and greatest N, in increasing N. At each level of N the plane meets
  /// the domain where c - g[0] N lies between the least and the greatest of g[1] My + g[2] Mz
  /// over the ultimate moments there: on `nb` + 1 levels from n_min() to n_max(), and about
  /// each level where the plane misses the domain by less than at its neighbours (a piece
  /// thinner than the levels' spacing), or meets it by less (a gap thinner than the spacing),
  /// by golden sections; each run of levels that meet the plane is a piece, its ends found
  /// between its last level and the next by false position.
  std::vector<std::array<double, 2>> morceaux_coupe(const std::array<double, 3>& g, double c,
                                                    int nb = 128) const;

  /// The greatest (`plus`) or least value of g . (N, My, Mz) over the efforts the section
  /// carries (g[1] or g[2] not 0), and the normal force of the effort that reaches it: at each
  /// level of N between n_min() and n_max(), g[0] N plus the greatest (least) of g[1] My +
  /// g[2] Mz over the ultimate moments at N (`etendue_moments`), on 65 levels and then by
  /// golden sections between the neighbours of each level that is best among its own, to a
  /// bracket of 1e-7 of the range of N.
  struct extreme_composante {
    double valeur = 0.0, n = 0.0;
  };
  extreme_composante extreme(const std::array<double, 3>& g, bool plus) const;

  /// The least and the greatest of g1 My + g2 Mz over the ultimate moments at the normal force
  /// `n`, each within 1e-8 rad of its direction: a scan of 48 directions and of every direction
  /// where the moments turn a corner, then golden sections about every local best. Empty when
  /// `n` is beyond n_min() or n_max() by more than their rounding (1e-12 of the range); within
  /// it, the uniform state of that end.
  std::optional<std::array<double, 2>> etendue_moments(double n, double g1, double g2) const;

  /// The ultimate moments (My, Mz) at the normal force `n`, one per direction of the strain
  /// gradient, `nb` of them around the circle. Empty when `n` is below n_min() or above
  /// n_max().
  std::optional<std::vector<std::array<double, 2>>> moments_ultimes(double n, int nb) const;

  /// The same along the ray of direction `theta` from the point `centre` of the (My, Mz)
  /// plane at the normal force `n`: the boundary point is centre + m (cos(theta),
  /// sin(theta)). Empty when `centre` is not inside the domain at `n` (the boundary does not
  /// go once around it), or when `n` is not carried.
  std::optional<double> moment_resistant(double n, double theta,
                                         const std::array<double, 2>& centre) const;

 private:
  struct tranche;  // one slice of the concrete between two vertex levels
  struct direction;
  direction preparer(double phi) const;
  std::array<double, 3> efforts_plan(const direction& dir, double e0, double c) const;
  std::optional<std::array<double, 2>> moment_a_n(const direction& dir, double n) const;
  std::optional<double> plus_grand_moment(double n, double g1, double g2, double sens) const;

  std::vector<std::array<double, 2>> contour_;
  std::vector<oracle_barre> barres_;
  std::vector<double> charnieres_;  // directions (rad) where the ultimate moments turn a corner
  oracle_beton beton_;
  oracle_acier acier_;
};
