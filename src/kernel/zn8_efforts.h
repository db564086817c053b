#pragma once
// Section efforts: the local zone table of the section under calculation, the exact
// integration of a zone's law over its geometry, and the section's efforts and tangent
// stiffness under a deformation.
//
// Every calculation first flattens the section into the local zone table of one limit
// state: one entry per zone, in the order of the section's zones (ascending number), with
// the zone's points in the table's frame, the law it obeys (already modified for
// prestress), the matter, encumbrance and fill parameters that its type and its law's hole
// type give, and the ranks of its mother and daughters. A zone's rank is its position in
// the table, counted from 1; rank 0 means "no zone". The kernel calculates one section at
// a time: the table stays until the next build or `eff_vider`. The table records the
// section and the limit state it was built for, and every function that reads it is
// given the ones its caller expects: a table built for another calculation is never
// integrated, it stops the run instead (a fault of the kernel, not a result).
//
// The stress of a zone is integrated exactly: outlines and grids by Green's theorem over
// their polygon, whose edges are cut wherever the strain crosses a breakpoint of the law,
// so that each piece carries one polynomial; profiles along their polyline; scatters point
// by point. A deformation (e0, ky, kz) gives at the point (y, z) of the loading frame the
// strain e0 + ky z - kz y (positive in compression); the efforts are N = integral of the
// stress, My = integral of stress times z, Mz = minus integral of stress times y.
//
// The table's frame is the loading frame, moved to the centre of the extent of the
// section's points when that centre lies farther from the frame's origin than the extent's
// size. About a far origin the moments are large sums that nearly cancel and the stiffness
// is nearly singular (its terms grow as the square of the distance): a section placed
// 100 m from the origin would not balance a pure couple. The integration, the equilibrium
// and the section's characteristics work in the table's frame; the functions that take or
// give deformations and efforts in the loading frame carry them across (`eff_vers_calcul`,
// `eff_vers_chargement`). For a section around the frame's origin both frames are one.

#include <array>
#include <span>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_gbd_lst.h"
#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_par_parametres.h"

/// Packed symmetric tangent stiffness d(N, My, Mz) / d(e0, ky, kz): K11, K12, K22, K13,
/// K23, K33.
using zn8_mat_packee = std::array<double, 6>;

/// One entry of the local zone table: a zone as the integration needs it.
struct zone_loc_type {
  int num_zone = zn8_par_sans_numero;
  int type_zone = zn8_par_sans_type;
  int num_zone_mere = zn8_par_sans_mere;
  int rang_zone_mere = 0;       // 0: no mother in the table
  double p_matiere = 0.0;       // thickness of a profile, area per point of a scatter
  double p_encombrement = 0.0;  // what the zone removes from its mother's matter
  double c_remplissage = 1.0;
  std::vector<std::array<double, 2>> yz_points;  // (y, z) in the table's frame
  bool active_non_vide = false;                  // the zone takes part in the calculation
  int type_deform = zn8_par_def_initiale;
  std::array<double, 3> deform_zone{};  // imposed deformation, table's frame
  gbd_loi loi;                          // the law of the zone in this calculation
  double epsilon_z = 0.0;
  double epsilon_m = 0.0;
  double epsilon_a = 0.0;
  std::vector<int> tab_rangs_filles;  // ranks of the daughters, ascending
};

/// The law being integrated and the strain plane of the zone being integrated.
struct eff_integration {
  const gbd_loi* loi = nullptr;
  std::array<double, 3> deform_zone{};
};

// The local zone table.

/// What a local zone table is built for: a section (by its number) and a limit state.
struct eff_cle_table {
  int num_section = zn8_par_sans_numero;
  int num_etat_lim = 0;
  bool operator==(const eff_cle_table&) const = default;
};

/// Builds the table of `pt_section` for limit state `num_etat_lim` (-33554416 for the gross
/// section: every zone under the law stress = strain). Failures, recorded under
/// "LOC_Zone_Calcul" (zone data) or "LOC_Liste_Filles" (daughters) and then
/// "EFF_Section_Calcul": the store's code for a point or mother that does not exist,
/// (43060, material) without law, (47010, mother) for an active zone under an inactive
/// mother, (49000, daughter) for a daughter its mother's type does not allow, (40000, 0)
/// for an internal inconsistency or a lack of storage. The table then holds the entries
/// built so far, and no calculation can read it.
void eff_section_calcul(gbd_section& pt_section, int num_etat_lim, zn8_statut& ier_2);

/// Checks that the table was built, completely, for `cle`. Otherwise writes on standard
/// error "STOP Erreur fatale", `nom_procedure` and both sections and limit states, records
/// (40000, number of the section of `cle`) under `nom_procedure` and ends the run with
/// status 1 (in the stop-on-error mode after its two lines).
void eff_verifier_table(const char* nom_procedure, const eff_cle_table& cle);

/// The same check of a table built for `construite` (no section while none is built): the
/// ordinary table's and the creep engine's.
void eff_verifier_cle(const char* nom_procedure, const eff_cle_table& construite,
                      const eff_cle_table& cle);

/// Releases the table.
void eff_vider();

/// The origin of the table's frame in the loading frame: (0, 0) when both frames are one.
std::array<double, 2> eff_origine_table();

/// The origin that the table of `section` takes in the loading frame `repere`, whatever
/// frame is set and whatever table is built.
std::array<double, 2> eff_origine_section(const gbd_section& section, const zn8_repere& repere);

/// Where `efforts` (N, My, Mz, loading frame `section.repere`) lie against the scale on
/// which the solver and the design decide, about every origin they may take. The tables'
/// origins (the frame's own, or the centre of the extent of some of the points, computed as
/// the points are, and rounded within that extent) lie in the box centred on the frame's
/// origin that holds the section's points, of half-sizes Y and Z: |y0| <= Y and |z0| <= Z.
/// About such an origin an engine measures N and the moments My - z0 N and Mz + y0 N,
/// rounded as fl(My - fl(z0 N)).
/// - Upper end: the squared norm of N and of the moments about the corner on N's side,
///   |My| + Z |N| and |Mz| + Y |N|, is finite. The efforts any engine measures are no
///   larger, the rounding included.
/// - Lower end: unless the efforts are zero, the squared norm of N and of the moments about
///   the opposite corner, |My| - Z |N| and |Mz| - Y |N| (none below zero), reaches
///   `zn8_par_norme_efforts_min` squared, summed in the solver's order. Rounding is monotone
///   and odd: |fl(z0 N)| = fl(|z0| |N|) <= fl(Z |N|), so a moment an engine measures, in
///   magnitude, is no smaller than fl(|My| - fl(Z |N|)) when that is positive, and the
///   squared norm it measures, a sum in the same order of terms no smaller, is no smaller
///   either: the solver's floor accepts what this accepts. With N = 0 the moments are the same about
///   every origin and the test is the solver's own; a normal force from that floor passes it alone.
zn8_echelle_efforts eff_efforts_dans_echelle(const gbd_section& section,
                                             const std::array<double, 3>& efforts);

/// A deformation (e0, ky, kz) of the loading frame in the table's frame: the strain e0 at
/// the loading frame's origin becomes the strain at the table's.
std::array<double, 3> eff_vers_calcul(const std::array<double, 3>& deform_section);

/// A deformation of the table's frame in the loading frame (the inverse of `eff_vers_calcul`).
std::array<double, 3> eff_vers_chargement(const std::array<double, 3>& deform_section);

/// A point (y, z) of the table's frame in the loading frame.
std::array<double, 2> eff_point_vers_chargement(const std::array<double, 2>& point);

/// Efforts (N, My, Mz) about the loading frame's origin taken about the table's.
std::array<double, 3> eff_efforts_vers_calcul(const std::array<double, 3>& efforts);

/// Efforts about the table's origin taken about the loading frame's.
std::array<double, 3> eff_efforts_vers_chargement(const std::array<double, 3>& efforts);

/// Number of zones in the table.
int eff_nbre_zones();

/// The entry of rank `rang_zone` (1 to `eff_nbre_zones()`; unchecked).
zone_loc_type& eff_zone_loc(int rang_zone);

// Section efforts and zone services.

/// Efforts of the section of `cle` under `deform_section` (loading frame), summed over the active
/// zones of non-zero fill coefficient, with the packed stiffness when `mat_section` is
/// given. With `ier_2` the strains are checked against the laws' bounds: (49010, number of
/// the first zone outside them) or (0, 0); the sum is complete either way.
void eff_efforts_section(const eff_cle_table& cle, const std::array<double, 3>& deform_section,
                         std::array<double, 3>& efforts_section, zn8_mat_packee* mat_section,
                         zn8_statut* ier_2);

/// `eff_efforts_section` with the deformation, the efforts and the stiffness in the table's
/// frame.
void eff_efforts_calcul(const eff_cle_table& cle, const std::array<double, 3>& deform_section,
                        std::array<double, 3>& efforts_section, zn8_mat_packee* mat_section,
                        zn8_statut* ier_2);

/// The curvature about z (1/m) below which an outline or a grid is integrated in the table's
/// own axes, its strain taken to vary along z alone: under 1e-9 that variation weighs nothing
/// beside the strains of ordinary efforts. An equilibrium solve lowers it for the efforts of
/// its target and sets it back at its end (zn8_equilibre.cpp); `zn8_noyau().seuil_rotation`
/// holds the one in force.
constexpr double eff_seuil_rotation_defaut = 1e-9;

/// Smallest eigenvalue of the symmetric `nb_ddl` x `nb_ddl` matrix `rigid` (column after
/// column, not changed) by Jacobi rotations of precision `eps`, at most `nb_ite_max` + 1 of
/// them; minus the largest double when the analysis does not converge.
double eff_valeur_propre_minimale_rigidite(std::span<const double> rigid, double eps, int nb_ite_max,
                                           int nb_ddl);

/// The full symmetric 3 x 3 matrix (column after column) of a packed stiffness.
std::array<double, 9> eff_matrice_pleine(const zn8_mat_packee& mat);

/// Efforts of zone `rang_zone` under `deform_section` as if its fill coefficient were 1,
/// less the mother's matter that its encumbrance displaces: the derivative of the section's
/// efforts by the zone's fill coefficient. (0, 0, 0) for an inactive zone.
std::array<double, 3> eff_mat_acier(const eff_cle_table& cle, int rang_zone,
                                    const std::array<double, 3>& deform_section);

/// Packed stiffness of zone `rang_zone` at zero section deformation, daughters removed and
/// fill coefficient applied (its area and moments of area under the gross law); zeros for an
/// inactive zone.
zn8_mat_packee eff_mat_zone(const eff_cle_table& cle, int rang_zone);

/// Net area of zone `rang_zone`: its own area less its daughters' (active or not), its own
/// fill coefficient not applied; 0 for an inactive zone.
double eff_surface_rang_zone(const eff_cle_table& cle, int rang_zone);

/// `eff_surface_rang_zone` of the first zone numbered `num_zone`; 0 when there is none.
double eff_surface_zone(const eff_cle_table& cle, int num_zone);

// Integration of one zone, on entries of the table.

/// The law of `zone_loc` and its strain plane: its imposed deformation, plus
/// `deform_section` when the deformation is initial.
eff_integration loc_prepare_global_mere(const zone_loc_type& zone_loc,
                                        const std::array<double, 3>& deform_section);

/// Integrates the law of `integ` under its strain plane over the geometry of `zone_loc`:
/// efforts, and the packed stiffness when `mat_zone` is given. Profiles and scatters use
/// their matter parameter when `matiere`, else their encumbrance. Fill coefficient and
/// daughters are not applied.
void loc_efforts(const eff_integration& integ, const zone_loc_type& zone_loc,
                 std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, bool matiere);

/// Adds to `eff` (and `mat`) the integral of the law of `integ` under its strain plane over the
/// point list `points` taken as a zone of type `type_zone`: a closed polygon (outline or
/// grid), an open polyline of thickness `poids` (profile) or points of weight `poids`
/// (scatter). Writes no trace.
void loc_integration_homogene(const eff_integration& integ, int type_zone,
                              std::span<const std::array<double, 2>> points, double poids,
                              std::array<double, 3>& eff, zn8_mat_packee* mat);

/// Subtracts from `eff_zone` (and `mat_zone`) the share of the mother's matter that the
/// daughter `fille_loc` occupies, integrated with the mother's law and plane `integ`.
void loc_oter_fille(const eff_integration& integ, const zone_loc_type& fille_loc,
                    std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone);

/// Efforts (and stiffness) of one zone under `deform_section`, daughters removed and fill
/// coefficient applied. When `ier_2` is given and holds code 0, a strain of the zone outside
/// its law's bounds sets it to (49010, zone number).
void loc_efforts_zone(const zone_loc_type& zone_loc, const std::array<double, 3>& deform_section,
                      std::array<double, 3>& eff_zone, zn8_mat_packee* mat_zone, zn8_statut* ier_2);

/// Starts the entry `z` of `zone` (an ordinary or a creep entry): a fresh entry with the
/// zone's numbers and its points in the loading frame, and the zone's mother in `mere`
/// (null for none). False with `ier_2` set: (40010, 0) for a lack of storage, the store's
/// code for a point or a mother that does not exist.
template <class Entree>
bool loc_commencer_entree(gbd_section& section, const gbd_zone& zone, Entree& z, const gbd_zone*& mere,
                          zn8_statut& ier_2) {
  static const Entree entree_fraiche;
  ier_2 = {0, 0};
  if (!gbd_allouer([&] {
        z = entree_fraiche;  // keeps the storage of the entry's tables for reuse
        z.yz_points.resize(zone.liste_points.size());
      })) {
    ier_2 = {err_alloc, 0};
    return false;
  }
  z.num_zone = zone.num_zone;
  z.type_zone = zone.type_zone;
  z.num_zone_mere = zone.num_zone_mere;
  gbd_sect_yz_zone_courant(section, zone, z.yz_points, ier_2);
  if (ier_2[0] != 0) return false;
  mere = nullptr;
  return zone.num_zone_mere == zn8_par_sans_mere ||
         (mere = gbd_sect_pt_zone_mere(section, zone, ier_2)) != nullptr;
}

/// Collects the daughters of every entry of `table` (ranks ascending) and checks them against
/// their mother's type: (49000, daughter) for a grid in a grid, a profile or scatter not
/// entirely filled in a grid that fills, or any daughter of a profile or scatter; (40000, 0)
/// for a mother of another type or a lack of storage. For the ordinary and the creep tables.
template <class T>
void loc_liste_filles(std::vector<T>& table, zn8_statut& ier_2);

/// Area of the zone's own geometry: signed polygon area of an outline or grid, thickness
/// times length of a profile, number of points times weight of a scatter (matter parameter
/// when `matiere`, else encumbrance).
double loc_surface_zone(const zone_loc_type& zone_loc, bool matiere);

/// Net matter area of a zone: its own area less what each daughter takes from it (an
/// outline wholly, a grid its parts plus its filled remainder, a profile or scatter by its
/// filling). `zone_de_rang` gives a zone of the same table by rank.
template <class ZoneDeRang>
double loc_surface_nette(const zone_loc_type& zone, ZoneDeRang zone_de_rang) {
  double surface = loc_surface_zone(zone, true);
  for (int rang : zone.tab_rangs_filles) {
    const zone_loc_type& fille = zone_de_rang(rang);
    const double s_f = loc_surface_zone(fille, false);
    switch (fille.type_zone) {
      case zn8_par_contour: surface -= s_f; break;
      case zn8_par_trame: {
        double s_p = 0.0;
        for (int r : fille.tab_rangs_filles) s_p += loc_surface_zone(zone_de_rang(r), false);
        surface -= s_p + fille.c_remplissage * (s_f - s_p);
        break;
      }
      case zn8_par_profil:
      case zn8_par_semis: surface -= fille.c_remplissage * s_f; break;
      default: break;
    }
  }
  return surface;
}
