#pragma once
// Kernel interface: the calculation entries of a section.
//
// The equilibrium solve under given efforts (the heart of every verification), the efforts
// of a given deformation, the weighted mechanical characteristics, the gross and net areas
// of a zone, and the strain and stress at a point of a zone. Each empties the error record,
// finds its objects, builds the section's local zone table for one limit state
// (-33554416 for the gross section) and hands over to the engine. Deformations
// (e0, ky, kz) and efforts (N, My, Mz) are three values in the section's loading frame:
// another size gives (42010, size) or (42020, size). On failure the outputs receive the
// fallback given below and the failure is recorded under the operation's name.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"

/// Solves the equilibrium of the section under `efforts_section` from `deform_section`,
/// which receives the deformation reached (on failure too). (0, 0) for an equilibrium within
/// the laws' strain bounds; (49010, first zone outside them) for an equilibrium outside them
/// when `bornes` is false; (49020, 0) for no equilibrium, or an equilibrium outside the
/// bounds when `bornes` is true. Both are tolerated by the stop-on-error mode.
void zn8_solliciter_section(bool bornes, int num_section, int num_etat_lim,
                            std::span<const double> efforts_section, std::span<double> deform_section,
                            zn8_statut& ier_2);

/// The solves of a load set's check, each as zn8_solliciter_section(true, ...) from the
/// zero deformation solves it, the load cases taken in the order of `ordre` up to the first
/// refused: case i is the law `les_num_etat_lim[i]` on the saved state `les_etats[i]`
/// (recalled first, unless the case before was on it too; the state in force for
/// `zn8_par_etat_tampon`) under the efforts of triple i of `les_efforts`, and triple i of
/// `deformations`, unless empty, receives its equilibrium. `refus` receives the rank in
/// `ordre` of the case refused, `ordre.size()` when every one is carried; `ier_2` that
/// case's status, (0, 0) when none is refused. The section's local zone table and its
/// integration at the zero deformation (every solve's first iteration) are made once for a
/// run of cases on one law and one state, not once a case: the verdicts, equilibria
/// included, are those of the solves one by one. The first `bornes_d_abord` cases of `ordre`,
/// those likeliest refused, ask the section's plastic bound before their Newton iteration
/// (`eff_solliciter_section`'s `borne_d_abord`): the same verdicts, a case the bound refuses
/// left at the zero deformation.
void zn8_solliciter_cas(int num_section, std::span<const int> les_num_etat_lim,
                        std::span<const int> les_etats, std::span<const double> les_efforts,
                        std::span<const std::size_t> ordre, std::span<double> deformations,
                        std::size_t& refus, zn8_statut& ier_2, std::size_t bornes_d_abord = 0);

/// Where `efforts_section` lie against the scale on which the solve and the design decide,
/// about every origin these may take (zn8_efforts.h): within it (every one of them decided),
/// beyond its upper end (a squared norm that overflows about some origin, or not a number)
/// or under its lower end (a norm other than zero under `zn8_par_norme_efforts_min` about
/// some origin). `au_dessus` on failure. Builds no table.
void zn8_efforts_dans_echelle(int num_section, std::span<const double> efforts_section,
                              zn8_echelle_efforts& echelle, zn8_statut& ier_2);

/// Efforts that `deform_section` produces in the section; 0s on failure.
void zn8_deformer_section(int num_section, int num_etat_lim, std::span<const double> deform_section,
                          std::span<double> efforts_section, zn8_statut& ier_2);

/// Mechanical characteristics in the section's own axes, whatever loading frame is set,
/// under `opt_deform_section` (0s when absent): centroid (yg, zg), principal angle `alpha`,
/// E.S and the principal E.Iy, E.Iz. (54000, section) when E.S is 0; all six 0 on failure.
void zn8_caracteristiques_mecaniques(int num_section, int num_etat_lim, double& yg, double& zg,
                                     double& alpha, double& e_sx, double& e_iy, double& e_iz,
                                     std::optional<std::span<const double>> opt_deform_section,
                                     zn8_statut& ier_2);

/// Gross area of a zone (its net area in the gross section); 0.0 on failure.
void zn8_section_brute_zone(int num_section, int num_zone, double& section_brute, zn8_statut& ier_2);

/// Net area of a zone at limit state `num_etat_lim`; 0.0 on failure.
void zn8_section_nette_zone(int num_section, int num_zone, int num_etat_lim, double& section_nette,
                            zn8_statut& ier_2);

/// Strains at the point (y, z), in the section's own axes, of a zone under
/// `deform_section`: the section's strain there (0 when the zone's rho is 0), the zone's
/// strain with its imposed deformation and epsilon_a, and the same with epsilon_z in place
/// of epsilon_a. 0s on failure.
void zn8_deformation_point_zone(int num_section, int num_zone, double y, double z,
                                std::span<const double> deform_section, double& epsilon_0,
                                double& epsilon, double& delta_epsilon, zn8_statut& ier_2);

/// Stress of the zone's law at `num_etat_lim` at strain `epsilon`, and the stress increment
/// law(epsilon + epsilon_z) - law(epsilon_a); (43060, material) without law, 0s then.
/// A strain outside the law's bounds gives (48010, zone) below or (48020, zone) above with
/// the stresses still computed; recorded only when `controle_bornes`.
void zn8_contrainte_point_zone(int num_section, int num_zone, int num_etat_lim, double epsilon,
                               double& sigma, double& delta_sigma, zn8_statut& ier_2,
                               bool controle_bornes = true);

/// A point of a zone read by zn8_etats_points_zone: its coordinates (y, z) in the section's
/// own axes, given by the caller; then, filled, the strains of zn8_deformation_point_zone
/// and, at the zone's strain `epsilon`, the stresses and the bound status of
/// zn8_contrainte_point_zone without bound control.
struct zn8_etat_point {
  double y = 0.0, z = 0.0;
  double epsilon_0 = 0.0, epsilon = 0.0, delta_epsilon = 0.0;
  double sigma = 0.0, delta_sigma = 0.0;
  zn8_statut statut{0, 0};
};

/// The states of the `points` of a zone under `deform_section` at `num_etat_lim`, the zone
/// and its law looked up once for all of them: the values of zn8_deformation_point_zone
/// then zn8_contrainte_point_zone(..., false) point by point. A bound status is left in
/// the point's `statut`, not recorded. Failures of the look-ups and of the array's size are
/// recorded as those entries record them, and leave the states at 0.
void zn8_etats_points_zone(int num_section, int num_zone, int num_etat_lim,
                           std::span<const double> deform_section, std::span<zn8_etat_point> points,
                           zn8_statut& ier_2);

/// The same for the points of the zone's own list, in its order: `points` is made as long
/// as the list, with the coordinates that zn8_lire_point gives. Empty on failure.
void zn8_etats_points_propres_zone(int num_section, int num_zone, int num_etat_lim,
                                   std::span<const double> deform_section,
                                   std::vector<zn8_etat_point>& points, zn8_statut& ier_2);
