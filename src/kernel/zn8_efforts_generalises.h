#pragma once
// The creep engine: efforts and equilibrium of a section whose concrete zones creep under a
// permanent loading.
//
// It mirrors the ordinary engine (zn8_efforts.h, zn8_equilibre.h) with a table of its own,
// and follows a history of section deformations D_1 ... D_n (at most 11). At step k a
// creeping zone carries the creep strain c_fluage S_k, where S_k is the weighted mean of
// the stresses of the earlier steps: S_2 = s_1 and S_k = (s_(k-1) + S_(k-1)) / 2, so that
// S_4 = s_1 / 4 + s_2 / 4 + s_3 / 2. Those earlier stresses are read on the zone's law of
// degree 1 (zn8_approx_loi.h): wherever every earlier mechanical strain stays in one
// interval of it, the creep strain is a plane. The integration cuts the zone, step after
// step, into such parts, and integrates the exact law over each final part under its own
// mechanical strain plane (the step's total plane less the creep plane).

#include <array>
#include <span>
#include <vector>

#include "base/ligne_libre.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_gbd_sect.h"

/// Most entries of a history: up to 10 creep iterations and the final state.
constexpr int eff_g_nb_max_deform = 11;

/// A history of section (or zone) deformations, step 1 first.
using eff_g_historique = std::span<const std::array<double, 3>>;

/// An entry of the creep engine's local zone table: the ordinary entry (its `epsilon_m` and
/// `epsilon_a` unused) with the zone's creep data. A profile whose law has hole type 2003
/// neither brings nor removes matter here (encumbrance and fill coefficient 0).
struct zone_loc_g_type : zone_loc_type {
  bool fluante = false;
  double c_fluage = 0.0;
  /// The piecewise-linear approximation of the registry law, for a creeping zone at a real
  /// limit state; empty otherwise.
  gbd_loi loi_aff_par_mor;
};

/// The integration state of one zone: its law and its approximation, whether creep applies,
/// its current strain plane and its strain plane at each step of the history.
struct eff_g_integration {
  eff_integration courant;  // the zone's law and its current total strain plane
  const gbd_loi* loi_aff_par_mor = nullptr;
  bool calcul_fluage = false;
  double coefficient_fluage = 0.0;
  int nb_deform_zone = 0;
  std::array<std::array<double, 3>, eff_g_nb_max_deform> tab_deform_zone{};
};

// The creep engine's local zone table.

/// Releases the previous table and builds that of `pt_section` for `num_etat_lim`
/// (-33554416 for the gross section, where no zone creeps). Failures as
/// `eff_section_calcul`, recorded under "LOC_G_Zone_Calcul" or "LOC_Liste_Filles" and then
/// "EFF_G_Section_Calcul", with those of the approximation of a creeping zone's law
/// (56000 to 56020). Like the ordinary table, it records the section and limit state it was
/// built for, once built completely; every calculation below is given the ones it expects
/// and stops the run on a mismatch (`eff_verifier_cle`).
void eff_g_section_calcul(gbd_section& pt_section, int num_etat_lim, zn8_statut& ier_2);

/// Releases the table (nothing when there is none) and forgets what it was built for.
void eff_g_vider();

/// Number of entries of the table.
int eff_g_nbre_zones();

/// The entry of rank `rang_zone` (1 to `eff_g_nbre_zones()`; unchecked).
zone_loc_g_type& eff_g_zone_loc(int rang_zone);

// Integration of one zone.

/// The integration state of `zone_loc` under `deform_section` and the history: creep applies
/// when the zone creeps, with a coefficient above 0 and an approximation. A history of more
/// than 11 entries ends the run (a fault of the caller).
eff_g_integration loc_g_prepare_global_mere(const zone_loc_g_type& zone_loc,
                                            const std::array<double, 3>& deform_section,
                                            eff_g_historique tab_deform_section);

/// Whether the strains of all the points of `zone_loc` under the plane `deform_zone` leave the
/// bounds of its law, each shifted by `epsilon_z`; false without bounds or points.
bool loc_est_plastifiee(const zone_loc_type& zone_loc, const std::array<double, 3>& deform_zone);

/// Efforts (and packed matrix when `mat_zone` is given) of the geometry of `zone_loc` under
/// the integration state `integ` at the last step of its history, daughters and fill
/// coefficient not applied. Profiles and scatters weigh their matter parameter when
/// `matiere`, else their encumbrance; a weight of 0 gives zeros. With `ier_2` at code 0, a
/// final part whose plane takes the zone's points outside its bounds sets (49010, zone).
void loc_g_efforts(const eff_g_integration& integ, const zone_loc_type& zone_loc,
                   std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, bool matiere,
                   zn8_statut& ier_2);

/// A part of a zone in which the mechanical strain of the step being cut stays in one
/// interval of the approximation.
struct zone_iso_expression_fluage {
  int intervalle_epsilon = 0;  // from 0
  std::vector<std::array<double, 2>> pt_yz_points;
};

/// Cuts the closed polygon `yz_points` by the strains of the plane `deform_meca` into one part
/// per interval of the breakpoints `epsilons` that it reaches, lowest first (each the polygon
/// clipped to the interval's band; a cut point lies on two parts).
std::vector<zone_iso_expression_fluage> loc_partition_contour_expression_fluage(
    std::span<const std::array<double, 2>> yz_points, const std::array<double, 3>& deform_meca,
    std::span<const double> epsilons);

/// Cuts the open polyline `yz_points` at every point where its strain crosses a breakpoint,
/// into pieces in polyline order, each in one interval.
std::vector<zone_iso_expression_fluage> loc_partition_profil_expression_fluage(
    std::span<const std::array<double, 2>> yz_points, const std::array<double, 3>& deform_meca,
    std::span<const double> epsilons);

/// Sorts the points `yz_points` into one part per interval from the lowest to the highest
/// that they reach (a part may be empty); a point on a breakpoint goes to the lower interval.
std::vector<zone_iso_expression_fluage> loc_partition_semis_expression_fluage(
    std::span<const std::array<double, 2>> yz_points, const std::array<double, 3>& deform_meca,
    std::span<const double> epsilons);

// Section efforts.

/// Efforts of zone `zone_loc` (and its packed matrix when `mat_zone` is given) at the last step
/// of the history, its daughters removed and its fill coefficient applied; the strain-bound
/// tests of the zone and its daughters set `ier_2` to (49010, number) while it holds code 0.
void loc_g_efforts_zone(const zone_loc_g_type& zone_loc, const std::array<double, 3>& deform_section,
                        eff_g_historique tab_deform_section, std::array<double, 3>& eff_zone,
                        zn8_mat_packee* mat_zone, zn8_statut& ier_2);

/// Subtracts from `eff_zone` (and `mat_zone`) the share of the mother's matter that the
/// daughter `fille_loc` occupies, integrated under the mother's integration state `integ`.
void loc_g_oter_fille(const eff_g_integration& integ, const zone_loc_g_type& fille_loc,
                      std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, zn8_statut& ier_2);

/// Efforts of the section (and packed stiffness when `mat_section` is given) at the last step
/// of the history `tab_deform_section`, whose current deformation is `deform_section`, summed
/// over the active zones of non-zero fill coefficient. (0, 0), (49010, first zone or daughter
/// outside its bounds) or (40000, 0) for a lack of storage; the sum is complete either way.
void eff_g_efforts_section(const eff_cle_table& cle, const std::array<double, 3>& deform_section,
                           eff_g_historique tab_deform_section, std::array<double, 3>& efforts_section,
                           zn8_mat_packee* mat_section, zn8_statut& ier_2);

/// Packed stiffness of zone `rang_zone` at zero deformation and no creep, daughters removed
/// and fill coefficient applied; zeros for an inactive zone.
zn8_mat_packee eff_g_mat_zone(const eff_cle_table& cle, int rang_zone);

/// Efforts of zone `rang_zone` under `deform_section` without creep as if its fill
/// coefficient were 1, less the mother's matter that its encumbrance displaces; zeros for an
/// inactive zone.
std::array<double, 3> eff_g_mat_acier(const eff_cle_table& cle, int rang_zone,
                                      const std::array<double, 3>& deform_section);

/// Net area of zone `rang_zone` in the creep table: its own area less its daughters'; 0 for
/// an inactive zone.
double eff_g_surface_rang_zone(const eff_cle_table& cle, int rang_zone);

// Equilibrium along a history.

/// The trace of one equilibrium search along a history: one call per traced event. The
/// iterations are written when equilibrium tracing is on, the outcomes whenever a trace unit
/// is set; the state is tested before anything is formatted, and every line is built in one
/// buffer.
class eff_g_trace_equilibre {
 public:
  /// Iteration `nbre_iter`: the smallest eigenvalue of the stiffness, the count of successive
  /// iterations without a new inverse, the squared residual and the squared last step, then
  /// the deformation and the residual efforts.
  void iteration(int nbre_iter, double rp_min, int nb_ite_negatives_successives, double r2,
                 double delta_deform_2, const std::array<double, 3>& d, const std::array<double, 3>& r);
  /// Equilibrium reached with the squared residual `r2`, outside the bounds when
  /// `hors_bornes` (refused when `bornes`), then an empty line.
  void equilibre_atteint(double r2, bool hors_bornes, bool bornes);
  /// A failure told by `texte`, followed by an empty line when `vide`.
  void echec(const char* texte, bool vide = true);
  /// More than five successive iterations without a new inverse, then an empty line.
  void negatives_depassees(int nb_ite_negatives_successives);

 private:
  ligne_libre& ligne(const char* texte);
  ligne_libre ligne_;
};

/// Finds the last deformation of the history (`tab_deform_section`, whose last entry each
/// iterate overwrites) at which the section carries `efforts_section`, from `deform_section`,
/// which receives the deformation reached. A damped first step, then Newton steps by the
/// cofactor inverse; a stiffness whose smallest eigenvalue is too small is stepped through with
/// the last inverse for at most 5 iterations. (0, 0) at equilibrium (outside the bounds too
/// when `bornes` is false); (49010, zone) outside them when `bornes` is true; (49020, 0) for no
/// equilibrium (iteration limit, deformation beyond `zn8_par_deform_max`, singular stiffness).
/// Traced through `eff_g_trace_equilibre` when a trace unit is set. Records nothing.
void eff_g_solliciter_section(const eff_cle_table& cle, bool bornes,
                              const std::array<double, 3>& efforts_section,
                              std::array<double, 3>& deform_section,
                              std::span<std::array<double, 3>> tab_deform_section, zn8_statut& ier_2);

/// Long-term state under the permanent efforts: creep iteration n solves the equilibrium with
/// the creep strain of the stresses of iterations 1 to n - 1, from the result of the one
/// before (retried from 1.25^k times it, k up to 6, when it fails), until the deformation
/// changes by at most 0.001 in relative terms. `deform_section` receives the last deformation,
/// `tab_deform_section` each iteration's and `nb_tab_deform_section` their number. (0, 0);
/// (49030, 0) after 10 iterations without convergence; or the last failed solve's status.
void eff_solliciter_permanent_section(const eff_cle_table& cle, bool bornes,
                                      const std::array<double, 3>& efforts_section,
                                      std::array<double, 3>& deform_section,
                                      std::array<std::array<double, 3>, 10>& tab_deform_section,
                                      int& nb_tab_deform_section, zn8_statut& ier_2);

/// Equilibrium under the total efforts with the creep strain of the `nb_tab_deform_section`
/// (0 to 10) permanent iterations, from `deform_section`, which receives the deformation
/// reached; the status of `eff_g_solliciter_section`.
void eff_solliciter_final_section(const eff_cle_table& cle, bool bornes,
                                  const std::array<std::array<double, 3>, 10>& tab_deform_section,
                                  int nb_tab_deform_section,
                                  const std::array<double, 3>& efforts_section,
                                  std::array<double, 3>& deform_section, zn8_statut& ier_2);
