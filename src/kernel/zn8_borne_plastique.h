#pragma once
// The plastic bound of a section's efforts: whatever the deformation, each fibre's stress
// lies between the least and the greatest value its law takes (over the strains the bounds
// admit, when an equilibrium must keep within them), so the efforts of the section lie in
// the convex set of the efforts of every stress field within those ranges. In a direction
// w = (w0, w1, w2) of (N, My, Mz), w . efforts = integral of stress times
// phi(y, z) = w0 + w1 z - w2 y, at most the integral of the greater of phi times the least
// and phi times the greatest stress: the fibres on one side of the line phi = 0 at one end
// of their range, the others at the other. A target beyond that plane in some direction has
// no equilibrium at all, within the bounds or beyond them, whatever the laws' shapes: the
// bound asks nothing of their monotony, nor of the convexity of the domain.
//
// It decides cheaply what the equilibrium solve would otherwise decide by a failed descent
// of the energy: a tension beyond every bar's yield, a plain concrete section under a
// moment without compression, a diagram's probe far outside the domain. Deformations,
// efforts and directions are in the frame of the local zone table (zn8_efforts.h), whose
// table must be built for `cle`.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "kernel/zn8_efforts.h"

/// One integral of a section's efforts: a law over a zone's geometry, with a weight (the
/// fill coefficients, and -1 for the matter a daughter takes from its mother), and the range
/// of the law's stresses that counts. What does not depend on the direction of a support is
/// taken once, when the bound is built: the side of the line phi = 0 whose fibres take the
/// greatest stress, the orientation of an outline and the term's whole area and moments.
struct eff_terme_plastique {
  const zone_loc_type* geometrie = nullptr;
  double poids_parametre = 0.0;  // thickness of a profile, weight of a scatter's points
  double poids = 1.0;
  double contrainte_min = 0.0, contrainte_max = 0.0;
  /// The weight that multiplies the stresses, its sign that of the matter counted (a
  /// clockwise outline, a negative thickness or point weight turn it over).
  double poids_effectif = 1.0;
  /// The greatest stress goes where -phi > 0 rather than phi > 0 (a negative `poids_effectif`).
  bool oppose = false;
  /// An outline drawn clockwise: its integrals are those of the region, negated.
  bool horaire = false;
  /// The outline's signed area and first moments (integrals of 1, y, z) as drawn.
  std::array<double, 3> moments_traces{};
  /// The area and first moments of the whole term, with the sign of its matter (a length
  /// times `|poids_parametre|` for a profile, the points' weights for a scatter).
  std::array<double, 3> moments_tout{};
  /// The zone's kind and points, read once from the table.
  int type_zone = 0;
  std::span<const std::array<double, 2>> points;
  /// `|poids_parametre|`: a profile's thickness, a scatter's point weight.
  double poids_points = 0.0;
  /// `poids_effectif` times the greatest and the least stress.
  double facteur_max = 0.0, facteur_min = 0.0;
};

/// The plastic bound of the section whose local zone table is built: its terms are read
/// once from the table, which must stay as it is (zones, fill coefficients) while the bound
/// is used.
class eff_borne_plastique {
 public:
  /// The bound of the table of `cle`, over the strains within the laws' bounds when
  /// `bornes`, over all strains otherwise.
  eff_borne_plastique(const eff_cle_table& cle, bool bornes);

  /// The greatest value of w . efforts over every stress field whose stresses lie, fibre by
  /// fibre, within the range of their law; `point` receives the efforts of that extreme
  /// field. +infinity when a law in play is unbounded that way, or an outline crosses itself
  /// (its integral then counts parts of the section with either sign).
  double appui(const std::array<double, 3>& w, std::array<double, 3>& point) const;

  /// True when a plane of the bound separates `efforts` from every effort the section can
  /// carry by more than `residu_accepte`, the norm of the residual an equilibrium solve
  /// accepts: no deformation then balances `efforts` to that residual. False when no
  /// separating plane was found: the target may or may not be carried. It tries the
  /// directions of pure compression and pure tension, then the planes whose moment part
  /// follows the target's moments, and with `recherche_complete` walks the bound's nearest
  /// point to the target as well.
  bool separe(const std::array<double, 3>& efforts, double residu_accepte,
              bool recherche_complete) const;

  /// The greatest normal force of the bound (`compression`) or its least; +infinity or
  /// -infinity when the bound is not valid or leaves that side unbounded.
  double effort_normal_extreme(bool compression) const;

 private:
  std::vector<eff_terme_plastique> termes_;
  double etendue_ = 0.0;  // the largest coordinate of the zones' points
  // The points of the zones, each zone's once (a daughter's matter taken from its mother
  // brings its points a second time): the extent of the section along a direction.
  std::vector<std::array<double, 2>> points_;
  bool valide_ = false;
  // The fields of the supports whose line phi = 0 leaves every point of the section on one
  // side: the efforts each term adds, in the order of the terms, where phi > 0 everywhere
  // (the first `debut_negatifs_`) then where phi < 0 everywhere, so that such a support is
  // summed without walking the zones. Made at the first such support; `uniforme_fini_` false
  // where a stress in play is unbounded.
  mutable std::vector<std::array<double, 3>> uniformes_;
  mutable std::size_t debut_negatifs_ = 0;
  mutable bool uniformes_faits_ = false, uniforme_fini_ = false;
  // The supports of pure compression (w = (1, 0, 0)) and pure tension (w = (-1, 0, 0)), which
  // every separation tries first: their value and the scale of its rounding.
  std::array<double, 2> appui_n_{};
  std::array<double, 2> grandeur_n_{};
  mutable std::vector<std::array<double, 2>> coupe_;  // the clipped outline, reused

  // A support already taken, keyed by the bits of its direction.
  struct appui_garde {
    std::array<std::uint64_t, 3> cle;
    double h, grandeur;
    std::array<double, 3> point;
    bool occupe = false;
  };
  // The supports kept once the bound is asked to separate a second time: a diagram asks its
  // bound before each probe, and the searches of probes with the same moment direction go
  // through the same directions. An open-addressed table emptied whole when it fills.
  mutable std::vector<appui_garde> gardes_;
  mutable std::size_t nbre_gardes_ = 0;
  mutable int nbre_separations_ = 0;

  // The support in the direction w when every point of the section lies strictly on one side
  // of the line phi = 0, summed from `uniformes_` by the operations of the whole walk: false
  // (nothing set) when a point lies on the line or on the other side.
  bool appui_uniforme(const std::array<double, 3>& w, std::array<double, 3>& point, double& grandeur,
                      double& h) const;

  // The support in the direction w, its field's efforts in `point` and the scale of its
  // rounding in `grandeur`: taken from the kept ones when it is there. `bout` for a direction
  // whose line may leave every point on one side (the ends of a bracket), whose support is
  // then summed from `uniformes_`.
  double appui_garde_ou_calcule(const std::array<double, 3>& w, std::array<double, 3>& point,
                                double& grandeur, bool bout) const;
};
