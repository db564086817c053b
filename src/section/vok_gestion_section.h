#pragma once
// The run's sections: the "SECT" command and the "EDIT" "SECT" look-up.
//
// "SECT" reads the section's name, creates the section at the end of the run's list and
// in the kernel (sections are numbered 1, 2, ... in input order), then reads its block:
//
//   SECT POUTRE
//     TITR 'Poutre 30 x 60'     (required)
//     SYME Y | Z | YZ            (optional, before the first zone)
//     CONT name ... FIN_CONT     (first-level zones: "CONT", "CHAR", "PREC"; one at least)
//     MORP ... FIN_MORP          (the morphology for the shear command, after a "CONT")
//   FIN_SECT
//
// The zone blocks are read by the zone module. At "FIN_SECT" the flat list of every
// zone and the list of the section's material names are built. Sections are never
// removed: a pointer returned by a look-up stays valid for the rest of the run.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_zone_generalisee.h"
#include "section/cis_morphologie_section.h"
#include "section/vok_gestion_zone.h"

/// A cross-section: the root of its zone tree.
class vok_section : public vok_zone_generalisee {
 public:
  std::string_view mot_clef_zone() const override { return "SECT"; }
  /// Reads the section block up to "FIN_SECT".
  void decoder_zone(bool& erco) override;
  /// Reads the name and the block of a first-level zone of kind `type_zone` ("CONT",
  /// "CHAR" or "PREC"), then applies the main-material rule.
  void decoder_sous_section(std::string_view type_zone, bool& erco);
  /// The checks once the block has been read: every daughter point outside its mother
  /// is a warning, and so are two first-level contours that overlap.
  void controle_section(bool& erco);
  /// Warns of each pair of first-level contours whose matter (outline less holes) has a
  /// part in common: the kernel adds their matter, so the common part counts twice.
  void controle_recouvrement_contours() const;
  /// Names the section, gives it the next kernel section number and creates its
  /// material list.
  void initialiser_section(std::string_view nom_section);
  /// Builds the flat list of every zone: for each first-level zone, its descendants
  /// (each before its own daughters), then the zone itself. A name already listed is a
  /// command error (the zone is listed all the same).
  void lister_zones(bool& erco);
  /// Builds the list of the distinct material names of the zones, in order of first
  /// appearance; a steel frame gives its plates' materials and loses its own.
  void lister_materiaux();
  /// Writes the section's report and its note-size drawing (vok_gestion_section_edition.h).
  void editer_dessiner();
  /// Writes the section's large drawing.
  void dessiner_grand_format();
  /// Sets the extent of the section's zones, with their margins, in `m_y_min_max` and
  /// `m_z_min_max` (m); (1000, -1000) for a section without zones.
  void emprise_section();

  zal_vector m_toutes_les_zones_de_la_section;     ///< every zone, built at "FIN_SECT"
  zal_vector m_tous_les_materiaux_de_la_section;   ///< of vok_nom
  std::array<double, 2> m_y_min_max = {0.0, 0.0};  ///< m
  std::array<double, 2> m_z_min_max = {0.0, 0.0};  ///< m
  vok_nom m_nom_materiau_principal;                ///< "N_R" until a first-level zone sets it
  cis_morphologie_section m_morphologie;
};

/// The sections of the run.
struct vok_gestion_section_etat {
  zal_vector vok_mod_les_sections;             ///< every section, in input order
  int vok_mod_numero_courant_section_zn8 = 0;  ///< the last kernel section number given
};

/// The sections of the run.
vok_gestion_section_etat& vok_gestion_section();

/// Forgets every section (tests).
void vok_gestion_section_reinitialiser();

/// Decodes one "SECT" command whose word has been read. A section name already defined
/// is a command error (`erco` set); so is any error of the block.
void vok_decoder_creer_section(bool& erco);

/// Reads the name after "EDIT" "SECT" and has that section, or every section when the
/// name begins "TOUT", write itself to the note. An unknown name is a command error.
void vok_editer_dessiner_sections(bool& erco);

/// The section named `nom_section` (blank-padded to 32, compared exactly), or null.
vok_section* vok_get_pt_section(std::string_view nom_section);

/// True when a section has that name.
bool vok_existe_section(std::string_view nom_section);

/// Copies the outline of the section (its first "CONT" zone) and the holes directly in
/// it into the morphology, as contours of numbered points. A section without a "CONT"
/// zone is a command error.
void vok_lire_contours_pour_cisaillement(std::string_view nom_section,
                                         cis_morphologie_section& la_morphologie, bool& erco);

// ---- Section queries ----
//
// Other subsystems reach a section by its name (32 characters, blank-padded, compared
// exactly). Unless said otherwise, asking about a section that does not exist is a
// broken invariant: a message naming the query, and the run stops with status 1. The
// zone positions are those of the flat zone list, 1 to `vok_get_nombre_zones_section`.

/// The section's kernel number; 2147483647 when there is no such section.
int vok_get_numero_zn8_section(std::string_view nom_section);
/// True once a prestressing zone of the section has been handed to the kernel.
bool vok_est_section_precontrainte(std::string_view nom_section);
/// The name of the section's main material (32 characters); none set stops the run.
std::string vok_get_nom_materiau_principal_section(std::string_view nom_section);
/// True when every material of the section defines that limit state in that situation
/// (true for a section without materials).
bool vok_existe_etat_limite_situation_section(std::string_view nom_section,
                                              std::string_view label_situation,
                                              std::string_view label_etat_limite);
/// True when every material of the section has that design situation.
bool vok_existe_situation_section(std::string_view nom_section, std::string_view label_situation);
/// The number of zones of the flat list.
int vok_get_nombre_zones_section(std::string_view nom_section);
/// The zone at position `no_zone` of the flat list (outside 1..n stops the run).
vok_zone_generalisee* vok_get_pt_zone_section(std::string_view nom_section, int no_zone);
/// The zone of the flat list with that name; null when none.
vok_zone_generalisee* vok_get_pt_nom_zone_section(std::string_view nom_section,
                                                  std::string_view nom_zone);
/// The number of first-level zones of kernel type `type_zone_zn8`, with, when
/// `recursivite`, the zones of that type below them.
int vok_get_nombre_type_zone_section(std::string_view nom_section, int type_zone_zn8, bool recursivite);
/// The first first-level contour; null when none.
vok_zone* vok_get_pt_contour_externe(std::string_view nom_section);
/// The first first-level steel frame; none stops the run with status 0.
vok_zone* vok_get_pt_charpente_externe(std::string_view nom_section);
/// True when a zone of the section has that name and kernel type.
bool vok_existe_zone_section(std::string_view nom_section, std::string_view nom_zone, int type_zone_zn8);
/// True when the section holds a bar zone whose bars are design variables.
bool vok_est_section_ferraillage_dimensionnable(std::string_view nom_section);
/// True when a first-level zone, or a prestressing zone below one, has that name.
bool vok_existe_precontrainte_section(std::string_view nom_section, std::string_view nom_precontrainte);
/// True when the prestressing zone of that name has a cable of that user number.
bool vok_existe_cable_section(std::string_view nom_section, std::string_view nom_precontrainte,
                              int numero_cable);
/// The kernel zone of that cable; a cable that does not exist stops the run.
int vok_get_numero_zn8_cable_section(std::string_view nom_section, std::string_view nom_precontrainte,
                                     int numero_cable);
/// The stress limit of the tendons of the prestressing zone `nom_precontrainte`,
/// min(0.8 fpk, 0.9 fp0,1k) of its prestressing steel, MPa; not set (the largest double,
/// so no tension exceeds it) when its material is not a prestressing steel or there is
/// no such zone.
double vok_contrainte_limite_precontrainte_section(std::string_view nom_section,
                                                   std::string_view nom_precontrainte);
/// The gross frame of the active zones: centroid y, z (m) and principal angle (radians).
/// Activates, with no imposed deformation, the zone named `opt_seule_zone_active` and its
/// tree, or else the zones named in `opt_les_zones_actives` (of vok_nom) and their trees,
/// or else the whole section; the activation stays. The caller guarantees the section.
std::array<double, 3> vok_get_repere_brut_section(
    std::string_view nom_section, std::optional<std::string_view> opt_seule_zone_active = std::nullopt,
    const zal_vector* opt_les_zones_actives = nullptr);
/// Whether the zones that `vok_get_repere_brut_section` would activate for the same
/// arguments hold any matter: false when they are only holes and ducts, whose gross
/// section is empty and has no frame. Nothing is activated.
bool vok_existe_repere_brut_section(std::string_view nom_section,
                                    std::optional<std::string_view> opt_seule_zone_active = std::nullopt,
                                    const zal_vector* opt_les_zones_actives = nullptr);
/// Makes every designable bar zone of the section a design variable of the kernel.
void vok_declarer_aciers_passifs_dimensionnables_section(std::string_view nom_section);
/// The section's morphology.
cis_morphologie_section* vok_get_pt_morphologie(std::string_view nom_section);
/// True when the section's block gave "MORP".
bool vok_existe_morphologie_section(std::string_view nom_section);
/// 2147483647, then the flat-list positions of the contours that hold (y, z) (m); only
/// the first element for a missing section.
std::vector<int> vok_liste_zones_contours_section_autour_pt(std::string_view nom_section, double y,
                                                            double z);
/// The `no_materiau`-th name of the section's material list.
std::string vok_get_nom_materiau_section(std::string_view nom_section, int no_materiau);
/// The material name of the zone at position `no_zone` of the flat list.
std::string vok_get_nom_materiau_zone_section(std::string_view nom_section, int no_zone);
/// The number of names in the section's material list.
int vok_get_nombre_materiau_section(std::string_view nom_section);
/// True when the section holds a bar zone.
bool vok_est_section_ferraillee(std::string_view nom_section);

// ---- Zone activation, phases and zone states ----
//
// The kernel integrates only active zones and adds to each its imposed deformation
// (strain at the frame origin, curvature about y, curvature about z). These operations
// translate the zone tree into kernel zones (a prestressing zone is its cables, a steel
// frame its plates). Name lists hold 32-character names; a blank entry ends a list and
// a name that matches no zone is ignored. A deformation table has one column per zone of
// the flat list, column k (index k - 1) for the k-th zone.

/// Every zone of the section active with no imposed deformation; with
/// `opt_sauf_precontrainte` true the cables keep their activity and deformation.
void vok_activer_section(std::string_view nom_section,
                         std::optional<bool> opt_sauf_precontrainte = std::nullopt);
/// Every kernel zone of the section inactive; nothing for a name that is not a section.
void vok_desactiver_section(std::string_view nom_section);
/// Deactivates the section, then activates the named zones with their trees: with
/// `remanence_deformations`, each with its column of `opt_les_deformees_zones` (which
/// must then cover every zone), else with no deformation. Nothing for a name that is
/// not a section.
void vok_activer_recursivement_zones_phase(
    std::string_view nom_section, bool remanence_deformations,
    std::span<const std::string> les_noms_zones_actives_nouvelles,
    std::span<const std::array<double, 3>> opt_les_deformees_zones = {},
    std::optional<bool> opt_sauf_precontrainte = std::nullopt);
/// Recalls the first saved state of `la_suite_etats` whole, completes it with the next
/// ones (their active zones only), then activates with no deformation the named zones
/// still inactive (their cables excepted).
void vok_completer_etats_zones_phase(std::string_view nom_section,
                                     std::span<const std::string> les_noms_zones_actives_nouvelles,
                                     std::span<const int> la_suite_etats);
/// The chain of states from its root to `no_etat_courant`, where entry s (index s - 1)
/// of `les_numeros_etats_peres` is the state that state s continues (below 1: none). A
/// state outside the table, or a cycle, stops the run.
std::vector<int> vok_suite_etats(std::span<const int> les_numeros_etats_peres, int no_etat_courant);
/// Adds the increment to the columns of the named zones (their sub-zones only when
/// named too); no kernel call. Nothing for a name that is not a section.
void vok_cumul_deformees_zones_phase(std::string_view nom_section,
                                     std::span<const std::string> les_noms_zones_actives_actuelles,
                                     const std::array<double, 3>& delta_deform_section,
                                     std::span<std::array<double, 3>> les_deformees_zones);
/// Adds the increment to the imposed deformation of every active kernel zone of the
/// section, keeping each deformation's type.
void vok_cumul_deformees_zones_phase_dans_etat(std::string_view nom_section,
                                               const std::array<double, 3>& delta_deform_section);
/// Writes one line per active kernel zone, with its imposed deformation, on standard
/// output.
void vok_lister_zones_actives(std::string_view nom_section);

// ---- Cable tensioning ----
//
// A cable takes part in a calculation only while its kernel zone is active; its prestress
// is a law modification the kernel keeps on that zone.

/// Tensions the cables of one permanent effort: three parallel lists, one entry per
/// tension, of the prestressing zone's name, the cable's kernel zone and the stress handed
/// to the kernel (MPa, positive in compression: callers pass minus the tensions). Each
/// cable must be inactive; it is activated with no imposed deformation, its previous
/// prestress cleared and its prestress set through the law `num_etat_lim_zn8`. A cable
/// already active is a command error per cable, then the run stops (status 1).
void vok_tendre_cables(int num_section_zn8, int num_etat_lim_zn8, bool prec_iso_incluse,
                       std::span<const std::string> les_noms_cables,
                       std::span<const int> les_zones_cables, std::span<const double> les_contraintes);
/// Deactivates every cable of the section (for an interaction diagram without them);
/// nothing else changes.
void vok_desactiver_cables_section(std::string_view nom_section);
