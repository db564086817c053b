#pragma once
// Kernel interface: sections, the loading frame, points, and the kernel's quit and reset.
//
// Every operation with a status empties the error record on entry, finds its objects,
// and on failure writes its fallback outputs and records the failure under its own
// procedure name after the inner layers' records (zn8_err_erreurs.h). Numbers are the
// callers' handles; coordinates are in metres in the section's own axes, the frame
// angle in radians.

#include "kernel/zn8_err_erreurs.h"

/// Creates an empty section; (47030, number) when it exists.
void zn8_creer_section(int num_section, zn8_statut& ier_2);

/// Copies section `num_section` (points, zones, saved states) as `num_section_c`; 47040
/// without the first, (47030, number) when the second exists.
void zn8_copier_section(int num_section, int num_section_c, zn8_statut& ier_2);

/// Deletes a section with its points, zones and saved states; (47040, number) when missing.
void zn8_supprimer_section(int num_section, zn8_statut& ier_2);

/// Numbers of zones, points and saved states of a section; 0s and 47040 when missing.
void zn8_lire_section(int num_section, int& nbre_zones, int& nbre_points, int& nbre_etats,
                      zn8_statut& ier_2);

/// Sets the loading frame: origin (y_rep, z_rep), angle `alpha`, with its cosine and sine.
/// Efforts and deformations of later operations on the section are expressed in it.
void zn8_fixer_repere_sollicitation(int num_section, double y_rep, double z_rep, double alpha,
                                    zn8_statut& ier_2);

/// The loading frame's origin and angle; 0s and 47040 when the section is missing.
void zn8_lire_repere_sollicitation(int num_section, double& y_rep, double& z_rep, double& alpha,
                                   zn8_statut& ier_2);

/// Creates point (y, z); 47040, or (44000, number) when it exists.
void zn8_creer_point(int num_section, int num_point, double y, double z, zn8_statut& ier_2);

/// Coordinates of a point; (0, 0) with 47040 or (44010, number).
void zn8_lire_point(int num_section, int num_point, double& y, double& z, zn8_statut& ier_2);

/// Deletes a point (the zones listing it keep the number); 47040 or (44010, number).
void zn8_supprimer_point(int num_section, int num_point, zn8_statut& ier_2);

/// Deletes the point, then creates it again at (y, z); after a failed creation the point
/// stays deleted.
void zn8_modifier_point(int num_section, int num_point, double y, double z, zn8_statut& ier_2);

/// Deletes the point from the section, then from the zone's point list; 47040,
/// (44010, point), (45080, zone), or (45010, 0) when the zone has fewer than two points.
void zn8_supprimer_point_zone(int num_section, int num_zone, int num_point, zn8_statut& ier_2);

/// Releases every section and law, the calculation tables of both engines, and resets the
/// parameters; leaves the error record, the stop-on-error mode and the trace file as they are.
void zn8_quitter();

/// The same as `zn8_quitter` (the creep tables are part of what it releases).
void zn8_g_quitter();

/// Releases every law; sections and zones stay.
void zn8_reinit_loi();
