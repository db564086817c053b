#pragma once
// Interaction diagrams: the boundary of a section's resistance domain at one limit state,
// cut by a plane of the (N, My, Mz) space.
//
// A plane is a 3 x 3 matrix M and a value c: the point (x, y) of the plane stands for the
// efforts F with M F = (x, y, c). A point is inside the domain when the equilibrium of the
// section under F (zn8_equilibre.h), started from the zero deformation, succeeds with every
// strain inside its law's bounds (an equilibrium beyond a bound counts as outside, whatever the
// bound flag). The search estimates the size of the domain from a few sample deformations,
// finds an interior point (the origin of the plane, or else the efforts of a state of the
// section that carries the plane's fixed component, so that a domain away from the origin,
// as at a fixed N near the section's tension force, is found wherever it lies: a state
// walked from a few base deformations, or else one between a state well within the bounds
// and the state of the greatest, or least, value of the fixed component, which also shows
// the diagram empty where the fixed value lies beyond it), centres it
// between boundary points found along opposite directions, finds the four boundary points
// along the plane's axes, then adds one point at a time in the widest gap of the polygon
// found so far, each placed where its angle around the interior point belongs. Each
// boundary point is found by walking along a step until the inside/outside test changes,
// then by bisection. Last, where N varies in the plane, each end of the domain along N (a
// tip that the points may skip) is sought among the strain planes at the laws' limits, and
// replaces the farthest point along N when it lies farther than both half a per cent of
// that point's N (or of the points' range of N, where that is shorter) and its own search
// tolerance.

#include <array>
#include <limits>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_noyau.h"
#include "numerics/matrice.h"

/// Most pairs of opposite searches that the centring of the interior point may take before
/// giving up: ten turns of the four pairs of directions. A domain that is flat in one
/// direction of the plane never reaches the tolerance.
constexpr int dgi_max_paires_centrage = 40;

/// Test seam, empty in the program and kept in the kernel's state (zn8_noyau.h), which
/// `zn8_noyau_reinitialiser` empties: when set, it says whether the efforts (N, My, Mz) are
/// inside the domain in place of the equilibrium solve, so that a test can give the diagram
/// a domain of any shape (one whose safeguards the sections of the tests do not reach). Such
/// a domain has no strain planes: its ends along N are those its points reach.
dgi_interieur_test& dgi_interieur_impose();

/// What a caller needs to say why a diagram was not drawn. The scale of its search, where a
/// domain was not resolved: the norm of the efforts (N, My, Mz) at the interior point (MN,
/// MN.m), the section's greatest normal force (+infinity where a law leaves it unbounded),
/// the floor in each coordinate of the plane and the finest steps the centring reached
/// there. Where the diagram is empty because no state of the section carries the fixed
/// value `valeur_fixee` (the plane's c), `valeur_fixee_extreme`: the greatest value of the
/// fixed component that the section carries (the least, where the fixed value lies below
/// it), MN or MN.m; NaN where it is not known (no strain plane within the bounds, or a domain
/// given by the test seam).
struct zn8_echelle_diagramme {
  double efforts = 0.0;
  double n_max = 0.0;
  std::array<double, 2> plancher{};
  std::array<double, 2> pas{};
  double valeur_fixee = 0.0;
  double valeur_fixee_extreme = std::numeric_limits<double>::quiet_NaN();
};

/// Kernel interface: empties the error record, finds section `num_section` and fills
/// `xy_points` (2 x n, n >= 4) with n points of the boundary of its resistance domain at
/// `num_etat_lim`, counter-clockwise, in the plane (`mat_plan`, `c`); `bornes` is handed to
/// every equilibrium solve. (0, 0) on success; otherwise every point is (0, 0), and the
/// failure of `dgi_interaction` or (47040, section) is recorded once more under
/// "ZN8_Diagramme_Interaction". 50020 and 50030 are left to the caller in the stop-on-error
/// mode (an empty diagram). `echelle`, when given, receives the scale of the search when
/// an interior point is found but the centring about it fails, and the extreme value of the
/// fixed component when the diagram is empty for want of a state that carries its value.
void zn8_diagramme_interaction(bool bornes, int num_section, int num_etat_lim, const matrice& mat_plan,
                               double c, matrice& xy_points, zn8_statut& ier_2,
                               zn8_echelle_diagramme* echelle = nullptr,
                               std::vector<matrice>* morceaux_suivants = nullptr);

/// The diagram engine on a found section (see `zn8_diagramme_interaction`). Failures,
/// recorded innermost first and then under "DGI_Interaction": (42000, 0) when `mat_plan` is
/// not 3 x 3 or `xy_points` has not 2 rows; (50000, 0) for fewer than 4 points; (50010, 0)
/// under "LOC_Inverser_Mat_Plan" for a singular plane, before any solve; the local zone
/// table's failures; (50020, 0) under "LOC_Chercher_Pt_Interieur" when no interior point
/// is found and no state of the section within its bounds carries the fixed component (the
/// empty diagram: the fixed value lies beyond the greatest, or least, value of the fixed
/// component among the strain planes at the laws' limits); (50040, 0) when the domain is not empty but
/// narrower than the solve resolves (ten times its accepted residual) in a coordinate of the plane (its
/// longest chord along that axis), a point or a segment: under "LOC_Chercher_Pt_Interieur" when a state
/// carries the fixed component but no point is held inside, under "LOC_Ameliorer_Pt_Et_Cadre" when the
/// centring measures it; 50020 or 50030 of a boundary search ("LOC_Chercher_Point") during the centring
/// ("LOC_Ameliorer_Pt_Et_Cadre") or the four axis points ("LOC_Chercher_4_Premiers_Points"); (50020, 0)
/// under "LOC_Ameliorer_Pt_Et_Cadre" when the centring takes more than `dgi_max_paires_centrage` pairs,
/// or (50060, 0) there when it does so with its steps in a coordinate not yet down to the floor (a
/// domain below the scale the diagram resolves). A later search from the middle of a gap that fails, or
/// ends out of the gap's angular range, is made again along the ray from the interior point through that
/// middle; when that fails too, its 50020 or 50030 is recorded under "LOC_Chercher_Point",
/// "LOC_Chercher_Pts_Suivants" and "DGI_Interaction". Last, the points must go once around the interior
/// point, each after the one before in angle, or (50050, 0) is recorded under "LOC_Controler_Tour". On
/// every failure every point is (0, 0): a point inside the domain or out of order is never given out.
void dgi_interaction(bool bornes, gbd_section& pt_section, int num_etat_lim, const matrice& mat_plan,
                     double c, matrice& xy_points, zn8_statut& ier_2,
                     zn8_echelle_diagramme* echelle = nullptr,
                     std::vector<matrice>* morceaux_suivants = nullptr);
