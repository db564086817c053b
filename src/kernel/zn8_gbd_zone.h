#pragma once
// Zone record and zone state.
//
// A zone is one part of a kernel section (an outline, a grid, a profile or a scatter of
// points) on a list of the section's point numbers, made of one kernel material and
// possibly lying in a mother zone. Its state (activity, imposed deformation, law
// modification) is what saved states copy and restore.

#include <array>
#include <span>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"

/// State of a zone: what a saved state keeps of it.
struct gbd_zone_etat {
  int num_zone = zn8_par_sans_numero;
  bool active = false;
  int type_deform = zn8_par_def_initiale;
  std::array<double, 3> deform_zone{};  // imposed deformation, in the section's own axes
  bool loi_modifiee = false;
  std::array<double, 4> modif_loi{1.0, 0.0, 0.0, 0.0};  // rho, epsilon_a, epsilon_b, epsilon_p
  std::array<double, 2> epsilon_m_z{};                  // epsilon_m, epsilon_z
};

/// A zone of a section.
struct gbd_zone {
  int num_zone = zn8_par_sans_numero;
  int type_zone = zn8_par_sans_type;
  int num_materiau = zn8_par_sans_numero;
  int num_zone_mere = zn8_par_sans_mere;
  double p_matiere = 0.0;
  double p_encombrement = 0.0;
  double c_remplissage = 1.0;
  std::array<double, 2> d_yz_sur_dx{};  // inclinations, stored and returned only
  bool dimensionnable = false;
  bool fluante = false;
  double c_fluage = 0.0;
  std::vector<int> liste_points;  // in the order given (the outline order of an outline)
  std::vector<bool> critiques;    // one flag per entry of liste_points
  gbd_zone_etat etat_zone;
};

/// An empty zone state of zone `num_zone`: inactive, no deformation, no modification.
gbd_zone_etat gbd_zone_etat_vide(int num_zone);

/// Builds `zone` (defaults, every point critical). (45000, type) unless 1001 to 1004;
/// (45010, 0) for an empty list; (40010, 0) without storage; reported as "GBD_ZONE_Creer".
void gbd_zone_creer(int num_zone, int type_zone, int num_materiau, std::span<const int> liste_points,
                    gbd_zone& zone, zn8_statut& ier_2);

/// Sets the mother; (45020, number) reported as "GBD_ZONE_Fixer_Num_Mere" when it is the
/// zone itself.
void gbd_zone_fixer_num_mere(gbd_zone& zone, int num_zone_mere, zn8_statut& ier_2);

/// Sets the matter proportion: (45000, type) unless a profile or scatter, (45030, 0) when
/// negative; reported as "GBD_ZONE_Fixer_P_Matiere".
void gbd_zone_fixer_p_matiere(gbd_zone& zone, double p_matiere, zn8_statut& ier_2);

/// Sets the encumbrance proportion: (45000, type) unless a profile or scatter, (45040, 0)
/// when negative; reported as "GBD_ZONE_Fixer_P_Encombrement".
void gbd_zone_fixer_p_encombrement(gbd_zone& zone, double p_encombrement, zn8_statut& ier_2);

/// Sets the filling coefficient: (45000, 1001) on an outline, (45050, 0) when negative;
/// reported as "GBD_ZONE_Fixer_C_Remplissage". (The design sets the field directly.)
void gbd_zone_fixer_c_remplissage(gbd_zone& zone, double c_remplissage, zn8_statut& ier_2);

/// Sets the design flag; (45000, 1001) reported as "GBD_ZONE_Fixer_Dimensionnable" when
/// true on an outline.
void gbd_zone_fixer_dimensionnable(gbd_zone& zone, bool dimensionnable, zn8_statut& ier_2);

/// Sets the creep coefficient; (45090, 0) reported as "GBD_ZONE_Fixer_C_Fluage" when
/// negative.
void gbd_zone_fixer_c_fluage(gbd_zone& zone, double c_fluage, zn8_statut& ier_2);

/// Marks each listed point of the zone critical or not; (44010, number) reported as
/// "GBD_ZONE_Fixer_Critiques" at the first number that is not a point of the zone, the
/// numbers before it staying applied.
void gbd_zone_fixer_critiques(gbd_zone& zone, std::span<const int> liste_critiques, bool critique,
                              zn8_statut& ier_2);

/// Number of critical points of the zone.
int gbd_zone_nbre_critiques(const gbd_zone& zone);

/// Removes the first position holding `point` (and its flag). (45010, 0) with fewer than
/// two points, (44010, point) when absent; reported as "GBD_ZONE_supprimer_point_zone".
void gbd_zone_supprimer_point_zone(gbd_zone& zone, int point, zn8_statut& ier_2);

/// Sets the imposed deformation (section axes) and its kind; (45060, kind) reported as
/// "GBD_ZONE_Fixer_Deformation", nothing set, unless -1328 or 1328.
void gbd_zone_fixer_deformation(gbd_zone& zone, int type_deform,
                                const std::array<double, 3>& deform_zone, zn8_statut& ier_2);

/// Sets rho, epsilon_a, epsilon_b, epsilon_p; the law counts as modified unless they are
/// 1, 0, 0, 0 (a value that is not a number counts as different).
void gbd_zone_fixer_modif_loi(gbd_zone& zone, double rho, double epsilon_a, double epsilon_b,
                              double epsilon_p);
