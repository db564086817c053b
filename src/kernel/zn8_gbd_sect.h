#pragma once
// Section, point and saved-state records, the section-level operations on them, and the
// section registry.
//
// A section owns its points, zones and saved states, each kind in a map keyed by its
// number, so that walking a map visits them in ascending number and a reference to a
// stored record stays valid while the map grows. It also holds the loading frame in
// which efforts and deformations cross the kernel's interface.

#include <array>
#include <map>
#include <optional>
#include <span>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_zone.h"
#include "kernel/zn8_par_parametres.h"

/// Loading frame: y_rep, z_rep (origin in the section's axes), alpha, cosal, sinal.
using zn8_repere = std::array<double, 5>;
constexpr zn8_repere zn8_repere_propre{0.0, 0.0, 0.0, 1.0, 0.0};

/// A point of a section, in the section's own axes.
struct gbd_point {
  int num_point = zn8_par_sans_numero;
  std::array<double, 2> yz_point{};
};

/// A saved state of a section.
struct gbd_sect_etat {
  int num_etat = zn8_par_sans_numero;
  zn8_repere repere = zn8_repere_propre;        // the frame in force when saved
  std::array<double, 3> deform_section{};       // in that frame
  std::map<int, gbd_zone_etat> lst_etat_zones;  // one per zone of the section when saved
};

/// A section of the kernel.
struct gbd_section {
  int num_section = zn8_par_sans_numero;
  zn8_repere repere = zn8_repere_propre;
  std::map<int, gbd_point> lst_points;
  std::map<int, gbd_zone> lst_zones;
  std::map<int, gbd_sect_etat> lst_etats;
};

// Points.

/// Adds point (y, z); (44000, number) reported as "GBD_POINT_LST_Ajouter" then
/// "GBD_SECT_Creer_Point" when it exists; (40010, 0) without storage.
void gbd_sect_creer_point(gbd_section& section, int num_point, const std::array<double, 2>& yz_point,
                          zn8_statut& ier_2);

/// Coordinates of a point; (0, 0) and (44010, number) reported as "GBD_POINT_LST_Chercher"
/// then "GBD_SECT_Lire_Point" when absent.
std::array<double, 2> gbd_sect_lire_point(const gbd_section& section, int num_point, zn8_statut& ier_2);

/// Removes a point (the zones listing it are unchanged); (44010, number) reported as
/// "GBD_POINT_LST_Chercher", "GBD_POINT_LST_Supprimer" then "GBD_SECT_Supprimer_Point".
void gbd_sect_supprimer_point(gbd_section& section, int num_point, zn8_statut& ier_2);

// Zones.

/// Builds a zone and adds it. Failures of `gbd_zone_creer`, or (45070, number) reported as
/// "GBD_ZONE_Ajouter" when it exists; then reported as "GBD_SECT_Creer_Zone".
void gbd_sect_creer_zone(gbd_section& section, int num_zone, int type_zone, int num_materiau,
                         std::span<const int> liste_points, zn8_statut& ier_2);

/// The zone `num_zone`, or null. With `opt_ier_2` a missing zone gives (45080, number)
/// reported as "GBD_ZONE_Chercher" then "GBD_SECT_Chercher_Zone".
gbd_zone* gbd_sect_chercher_zone(gbd_section& section, int num_zone, zn8_statut* opt_ier_2);

/// Deletes a zone and its state in every saved state; (45080, number) reported as
/// "GBD_ZONE_Chercher", "GBD_ZONE_Supprimer" then "GBD_SECT_Supprimer_Zone".
void gbd_sect_supprimer_zone(gbd_section& section, int num_zone, zn8_statut& ier_2);

/// Sets `active` on zone `num_zone_depart` and all its descendants. Every zone's mother must
/// exist or be none (47000, mother number); mother links must not form a cycle (47020, 0);
/// (45080, number) without that zone. Reported as "GBD_SECT_Fixer_Activ_Totale"; no flag
/// changes on failure.
void gbd_sect_fixer_activ_totale(gbd_section& section, int num_zone_depart, bool active,
                                 zn8_statut& ier_2);

/// The mother of `zone`, null for none. (47000, number) when absent from the section;
/// with `opt_active`, (47010, number) when inactive and (47010, 0) when the zone has no
/// mother; reported as "GBD_SECT_Pt_Zone_Mere".
gbd_zone* gbd_sect_pt_zone_mere(gbd_section& section, const gbd_zone& zone, zn8_statut& ier_2,
                                bool opt_active = false);

/// The imposed deformation of `zone` expressed in the section's loading frame.
std::array<double, 3> gbd_sect_deform_zone(const gbd_section& section, const gbd_zone& zone);

/// Converts `deform_zone` from the loading frame into the section's axes, adds the stored
/// deformation when `cumul`, and stores it with kind `type_deform`; (45060, kind) reported
/// as "GBD_ZONE_Fixer_Deformation" then "GBD_SECT_Fixer_Deform_Zone".
void gbd_sect_fixer_deform_zone(gbd_section& section, gbd_zone& zone, bool cumul, int type_deform,
                                const std::array<double, 3>& deform_zone, zn8_statut& ier_2);

/// Coordinates (y, z) of the zone's points in the loading frame, one entry per point of
/// the zone. A point absent from the section: its failure reported, then
/// "GBD_SECT_YZ_Zone_Courant", and every entry 0.
void gbd_sect_yz_zone_courant(const gbd_section& section, const gbd_zone& zone,
                              std::span<std::array<double, 2>> yz_points, zn8_statut& ier_2);

/// The point (y, z) of the section's axes expressed in the frame `repere`.
std::array<double, 2> gbd_sect_vers_repere(const zn8_repere& repere, double y, double z);

// Saved states.

/// Saves the state of every zone, the frame and the deformation (0 when absent) as state
/// `num_etat`; (46000, number) reported as "GBD_SECT_ETAT_LST_Ajouter" when it exists,
/// unless it is the buffer state, which is replaced; then "GBD_SECT_Creer_Etat".
void gbd_sect_creer_etat(gbd_section& section, int num_etat,
                         const std::optional<std::array<double, 3>>& opt_deform_section,
                         zn8_statut& ier_2);

/// Restores the frame and every zone's state (an empty state for a zone the state does not
/// hold) and gives the saved deformation; (46010, number) reported as
/// "GBD_SECT_ETAT_LST_Chercher" then "GBD_SECT_Rappeller_Etat", nothing changed.
void gbd_sect_rappeller_etat(gbd_section& section, int num_etat,
                             std::array<double, 3>* opt_deform_section, zn8_statut& ier_2);

/// Restores the frame and the states saved active, other zones unchanged; (46010, number)
/// reported as "GBD_SECT_ETAT_LST_Chercher" then "GBD_SECT_Completer_Etat".
void gbd_sect_completer_etat(gbd_section& section, int num_etat,
                             std::array<double, 3>* opt_deform_section, zn8_statut& ier_2);

/// Deletes a saved state; (46010, number) reported as "GBD_SECT_ETAT_LST_Chercher",
/// "GBD_SECT_ETAT_LST_Supprimer" then "GBD_SECT_Supprimer_Etat".
void gbd_sect_supprimer_etat(gbd_section& section, int num_etat, zn8_statut& ier_2);

// The section registry.

/// The stored section, or null with (47040, number) reported as "GBD_SECT_LST_Chercher".
gbd_section* gbd_sect_lst_chercher(int num_section, zn8_statut& ier_2);

/// Empties the error record and finds the section of operation `nom`; null on failure,
/// recorded once more under `nom`.
gbd_section* gbd_sect_chercher_operation(const char* nom, int num_section, zn8_statut& ier_2);

/// Stores a copy of `section`; (47030, number) when it exists (replaced when overwriting
/// is allowed), (40010, 0) without storage; reported as "GBD_SECT_LST_Ajouter".
void gbd_sect_lst_ajouter(const gbd_section& section, zn8_statut& ier_2);

/// Removes a section with its points, zones and states; a missing one is reported by the
/// search and then as "GBD_SECT_LST_Supprimer".
void gbd_sect_lst_supprimer(int num_section, zn8_statut& ier_2);

/// Number of sections in the registry.
int gbd_sect_lst_nbre();
