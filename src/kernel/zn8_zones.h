#pragma once
// Kernel interface: the zones of a section and their attributes.
//
// Every operation that names a zone finds it first (`loc_chercher_zone`): a missing
// section gives (47040, section), a missing zone (45080, zone). On failure the outputs
// receive the fallback given below and the failure is recorded under the operation's
// name. Deformations are three values (strain at the frame origin, curvature about y,
// curvature about z) in the section's loading frame; another size gives (42010, size).

#include <optional>
#include <span>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_sect.h"

/// Creates a zone of type 1001 to 1004 on the listed points (not checked against the
/// section's points), of kernel material `num_materiau`. (45000, type), (45010, 0) for an
/// empty list, (45070, number) when it exists.
void zn8_creer_zone(int num_section, int num_zone, int type_zone, int num_materiau,
                    std::span<const int> liste_points, zn8_statut& ier_2);

/// Deletes a zone and its state in every saved state of the section.
void zn8_supprimer_zone(int num_section, int num_zone, zn8_statut& ier_2);

/// Filling coefficient; 0.0 on failure.
void zn8_lire_c_remplissage(int num_section, int num_zone, double& c_remplissage, zn8_statut& ier_2);

/// Sets the filling coefficient: (45000, 1001) on an outline, (45050, 0) when negative.
void zn8_fixer_c_remplissage(int num_section, int num_zone, double c_remplissage, zn8_statut& ier_2);

/// Matter and encumbrance proportions, each written when asked; 0.0 on failure.
void zn8_lire_param_zone(int num_section, int num_zone, double* opt_p_matiere,
                         double* opt_p_encombrement, zn8_statut& ier_2);

/// Sets the matter proportion, then the encumbrance proportion (the matter one when
/// absent). (45000, type) unless a profile or scatter; (45030, 0) or (45040, 0) when
/// negative (a refused encumbrance leaves the matter proportion set).
void zn8_fixer_param_zone(int num_section, int num_zone, double p_matiere,
                          std::optional<double> opt_p_encombrement, zn8_statut& ier_2);

/// Mother zone number; -33554430 on failure.
void zn8_lire_num_zone_mere(int num_section, int num_zone, int& num_zone_mere, zn8_statut& ier_2);

/// Sets the mother zone number (not looked up); (45020, number) when it is the zone itself.
void zn8_fixer_num_zone_mere(int num_section, int num_zone, int num_zone_mere, zn8_statut& ier_2);

/// Design flag; false on failure.
void zn8_lire_dimensionnable(int num_section, int num_zone, bool& dimensionnable, zn8_statut& ier_2);

/// Sets the design flag; (45000, 1001) when true on an outline.
void zn8_fixer_dimensionnable(int num_section, int num_zone, bool dimensionnable, zn8_statut& ier_2);

/// Creep flag; false on failure.
void zn8_lire_fluante(int num_section, int num_zone, bool& fluante, zn8_statut& ier_2);

/// A true value sets the creep flag; a false one leaves it as it is.
void zn8_fixer_fluante(int num_section, int num_zone, bool fluante, zn8_statut& ier_2);

/// Creep coefficient; 0.0 on failure.
void zn8_lire_c_fluage(int num_section, int num_zone, double& c_fluage, zn8_statut& ier_2);

/// Sets the creep coefficient; (45090, 0) when negative.
void zn8_fixer_c_fluage(int num_section, int num_zone, double c_fluage, zn8_statut& ier_2);

/// Inclinations dy/dx and dz/dx; 0.0 on failure.
void zn8_lire_inclinaisons_zone(int num_section, int num_zone, double& dy_sur_dx, double& dz_sur_dx,
                                zn8_statut& ier_2);

/// Sets the inclinations (stored and returned only).
void zn8_fixer_inclinaisons_zone(int num_section, int num_zone, double dy_sur_dx, double dz_sur_dx,
                                 zn8_statut& ier_2);

/// The law modification of the zone; rho 1.0 and five 0.0 on failure.
void zn8_lire_modif_lois_zone(int num_section, int num_zone, double& rho, double& epsilon_a,
                              double& epsilon_b, double& epsilon_p, double& epsilon_m, double& epsilon_z,
                              zn8_statut& ier_2);

/// Sets the law modification, without check.
void zn8_fixer_modif_lois_zone(int num_section, int num_zone, double rho, double epsilon_a,
                               double epsilon_b, double epsilon_p, double epsilon_m, double epsilon_z,
                               zn8_statut& ier_2);

/// Kind and imposed deformation of the zone in the loading frame. Both are first set to
/// -1328 and 0s, which they keep on failure; (42010, size) unless 3 values.
void zn8_lire_deform_zone(int num_section, int num_zone, int& type_deform, std::span<double> deform_zone,
                          zn8_statut& ier_2);

/// Replaces (or, with `cumul`, adds to) the zone's imposed deformation, given in the
/// loading frame, and sets its kind: (42010, size), (45060, kind) unless -1328 or 1328.
void zn8_fixer_deform_zone(int num_section, int num_zone, bool cumul, int type_deform,
                           std::span<const double> deform_zone, zn8_statut& ier_2);

/// Activity of the zone; false on failure.
void zn8_activite_zone(int num_section, int num_zone, bool& active, zn8_statut& ier_2);

/// Sets the activity of the zone, and with `filles` of all its descendants: then
/// (47000, mother) when some zone's mother is missing, (47020, 0) for a cycle, and no flag
/// changes on failure.
void zn8_activer_zone(int num_section, int num_zone, bool active, bool filles, zn8_statut& ier_2);

/// Marks each listed point of the zone critical or not; (44010, number) at the first
/// number that is not a point of the zone.
void zn8_fixer_critiques(int num_section, int num_zone, std::span<const int> liste_critiques,
                         bool critique, zn8_statut& ier_2);

/// Number of points of the zone; 0 on failure.
void zn8_lire_nbre_pts_zone(int num_section, int num_zone, int& nbre_pts_zone, zn8_statut& ier_2);

/// The zone's point numbers in their order; the span must have exactly the zone's number of
/// points, else (45010, that number). Zeros on failure.
void zn8_lire_liste_pts_zone(int num_section, int num_zone, std::span<int> liste_points,
                             zn8_statut& ier_2);

/// Kernel material number of the zone; -33554428 on failure.
void zn8_lire_num_materiau(int num_section, int num_zone, int& num_materiau, zn8_statut& ier_2);

/// Zone type; 1004 on failure.
void zn8_lire_type_zone(int num_section, int num_zone, int& type_zone, zn8_statut& ier_2);

/// Number of zones of the section; 0 on failure (recorded as "ZN8_Lire_Section").
void zn8_lire_nbre_zones(int num_section, int& nbre_zones, zn8_statut& ier_2);

/// The section's zone numbers in ascending order; the span must have exactly as many
/// elements as the section has zones, else (47050, that number). Zeros on failure.
void zn8_lire_liste_zones(int num_section, std::span<int> liste_numero_zones, zn8_statut& ier_2);

/// Finds section and zone after emptying the error record: (47040, section) or
/// (45080, zone), recorded once more as "LOC_Chercher_Zone". The zone is null on failure,
/// the section too when it is missing.
void loc_chercher_zone(int num_section, int num_zone, gbd_section*& section, gbd_zone*& zone,
                       zn8_statut& ier_2);
