#pragma once
// The verification command "JUST": a section verified under load sets, one kernel solve
// per combination of efforts, with its report in the note.
//
//   JUST S1
//     DEFO BORN | NON_        strain bounds of the laws enforced (default) or not
//     PIVO JUST | NON_        pivot C check after each ultimate solve in equilibrium (off)
//     INTE [FIXE N|MY|MZ v]   interaction diagram per limit state (at most once)
//     SOLL L1                 verifies the load set L1 at once, with the options so far
//   FIN_JUST
//
// For a reinforced section without phases: every zone active, the load set's frame set,
// per limit-state block a console line and a title, one solve per G + Q combination with
// its report, zone tables and, at the ultimate limit states, the pivot C check of each
// solve in equilibrium when asked.
// Efforts in MN and MN.m, lengths in m, strains dimensionless (positive in compression),
// stresses in MPa.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "domain/vok_classe_sollicitations.h"
#include "kernel/zn8_calculs.h"
#include "report/utl_01_types.h"

class vok_zone_generalisee;
class vok_charpente;
class vok_precontrainte;

/// The texts of a report that a combination shows as the one before it did, kept from
/// solve to solve: each is keyed by everything it is made of (the numbers by their bits),
/// so that a kept text is the one that would be built.
struct vok_textes_gardes {
  /// The bullet of the frame of the efforts, for the bits of y, z and the angle.
  struct puce_repere {
    std::array<std::uint64_t, 3> bits{};
    std::string texte;  ///< empty until built
  };
  /// The two bullets of a bound of a law, for its name, strain, stress and stress unit.
  struct puces_borne {
    std::string nom, unite;
    std::uint64_t eps = 0, sigma = 0;
    std::array<std::string, 2> puces;
  };
  /// A point by its number and the bits of its coordinates.
  struct cle_point {
    int numero = 0;
    std::uint64_t y = 0, z = 0;
    bool operator==(const cle_point&) const = default;
  };
  struct hache_point {
    std::size_t operator()(const cle_point& c) const noexcept {
      return std::hash<std::uint64_t>{}((c.y * 0x9E3779B97F4A7C15u ^ c.z) +
                                        static_cast<std::uint64_t>(c.numero));
    }
  };
  /// The first cells of a point's row (number, y, z) end to end, with the end of each.
  struct cellules_point {
    std::string texte;
    std::array<std::size_t, 3> fins{};
  };
  puce_repere repere;
  std::vector<puces_borne> bornes;  ///< a few laws per section; emptied when 16 are kept
  std::unordered_map<cle_point, cellules_point, hache_point> points;  ///< emptied at 4096
};

/// The options of the command that the procedures and the diagram read, and the texts
/// that the reports keep from solve to solve.
struct vok_gestion_justifications_etat {
  bool mod_glo_afficher_interactions = false;        ///< "INTE" given in the current block
  std::string mod_glo_composante_fixee = "MZ  ";     ///< "N", "MY" or "MZ", 4 characters
  double mod_glo_valeur_fixee = 0.0;                 ///< value of the fixed component
  bool mod_glo_sollicitation_en_repere_brut = true;  ///< load set given in the gross frame
  int mod_glo_no_diagramme = 0;                      ///< running number of the diagrams
  vok_textes_gardes textes_gardes;
  /// The gross centroid in the loading frame last set for a verification
  /// (`vok_fixer_repere_justification`), kept with that section and frame: empty where it
  /// lies at the frame's origin.
  struct centre_repere {
    int num_section_zn8 = 0;
    std::array<std::uint64_t, 3> bits_repere{};
    std::optional<std::array<double, 2>> decalage;
  };
  std::optional<centre_repere> cdg_repere;
};

/// The state of the command (one for the run).
vok_gestion_justifications_etat& vok_gestion_justifications();

/// Puts the options back as at the start of a run and empties the kept texts.
void vok_gestion_justifications_reinitialiser();

/// The writing of one solve's report: what its writers reuse from text to text within the
/// solve (the strain bullets last written, the points of the zone being read, the cells of
/// the row being built, the table being filled), so that a report of many zones allocates
/// them once. Made by the solve that writes the report and dropped with it.
struct vok_redaction_calcul {
  std::array<std::uint64_t, 3> bits_ex_ry_rz{};  ///< the bits of the values of `puces_ex_ry_rz`
  std::array<std::string, 3> puces_ex_ry_rz;     ///< "Ex: ", "Ry: ", "Rz: " bullets; empty until written
  std::vector<zn8_etat_point> points;
  std::string cellules;                    ///< the cells of a row, end to end
  std::vector<std::size_t> fins_cellules;  ///< the end of each cell in `cellules`
  utl_01_type_tableau tableau;
};

/// Reads one "JUST" block up to "FIN_JUST", verifying each load set as its name is read;
/// returns with `erco` set after the first command error.
void vok_traiter_justifications(bool& erco);

/// The prestressed path: activates the section, sets the loading frame, then verifies
/// each limit-state block by the run's method (weighted laws, or return to state zero
/// under "OPTI" "RETO"), by the phased procedures for a phased load set.
void vok_justifier_sollicitations_bp(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool controle_bornes, bool pivot_c_justifie);

/// One limit-state block of a prestressed load set without phases by weighted laws: per
/// prestress combination, the cables tensioned, the prestress solve, the injected cables
/// bonded with their rho, then the combined solves with the coating check at ELS and
/// pivot C at ELU when asked.
void vok_justifier_sollicitations_bp_ec(std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool controle_bornes,
                                        bool pivot_c_justifie, int no_etat_limite);
/// The same by return to state zero: the prestress solved in the permanent state, the
/// injected cables bonded back to state zero, then the combined solves in the loading
/// state ("EXPLOITATION_SERVICE" for an infinite-term block under "INST").
void vok_justifier_sollicitations_bp_etat_0(std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool controle_bornes,
                                            bool pivot_c_justifie, int no_etat_limite);

/// One limit-state block of a phased prestressed load set by weighted laws, along the
/// tree of states (vok_arbre_etats_phases.h): per state, the zones of its phase (afresh,
/// or its chain's saved kernel states with the new zones added), its combination's
/// cables tensioned, the permanent solve, the injected cables bonded, the Q solves with
/// their checks, then the state saved in the kernel with the permanent deformation added
/// to its zones. Every saved state is deleted at the end of the block.
void vok_justifier_sollicitations_bp_ec_phasees(std::string_view nom_section,
                                                std::string_view nom_sollicitations,
                                                bool controle_bornes, bool pivot_c_justifie,
                                                int no_etat_limite);
/// The same by return to state zero: permanent solves on the permanent state, the cables
/// bonded back to state zero and set in their permanent state, the Q solves on the
/// loading state; the state is saved before its Q solves, then recalled, given the
/// remanence and saved again.
void vok_justifier_sollicitations_bp_etat_0_phasees(std::string_view nom_section,
                                                    std::string_view nom_sollicitations,
                                                    bool controle_bornes, bool pivot_c_justifie,
                                                    int no_etat_limite);

/// Verifies a reinforced section under every block of a phased load set, along the tree
/// of states of each block (vok_arbre_etats_phases.h): per state, the zones of its phase
/// activated (with the strains locked by its chain in case B), the state solve, then one
/// solve per weighted Q of the phase. An unjustified state solve ends its block.
void vok_justifier_sollicitations_ba_phasees(std::string_view nom_section,
                                             std::string_view nom_sollicitations, bool controle_bornes,
                                             bool pivot_c_justifie);

/// Verifies a reinforced section without phases under every block of the load set.
void vok_justifier_sollicitations_ba(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool controle_bornes, bool pivot_c_justifie);

/// Sets in the kernel section `num_section_zn8` the loading frame of the load set (origin y, z
/// and angle).
void vok_fixer_repere_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                     int num_section_zn8);

/// `vok_fixer_repere_sollicitations` for a verification, which also keeps where the gross
/// centroid (the origin under "REPE BRUT") lies in that frame, for the strain there.
void vok_fixer_repere_justification(std::string_view nom_section, std::string_view nom_sollicitations,
                                    int num_section_zn8);

/// The kernel law of `nom_materiau`, the section's principal material, for a situation and
/// a limit state that every material of the section defines; otherwise the command error
/// "<operation> impossible - <situation>-<limit state>: Non defini pour un des materiaux"
/// and the run stops.
int vok_loi_etat_limite_section(std::string_view nom_section, std::string_view nom_materiau,
                                std::string_view label_situation, std::string_view label_etat_limite,
                                std::string_view operation);

/// When `efforts_section` (loading frame set in the kernel) lie off the scale on which the
/// solve and the design decide, about some point of the section, reports the command error
/// that names them by `titre_efforts` and the end they cross, and stops the run: beyond its
/// upper end no section carries them; under its lower end (a norm other than zero under
/// 1.5e-154) the solver cannot weigh their residuals. No verdict on them would hold. Efforts
/// this lets through are all decided.
void vok_refuser_efforts_hors_echelle(int num_section_zn8, std::string_view titre_efforts,
                                      const std::array<double, 3>& efforts_section);

/// Solves the section under `efforts_section` (N, My, Mz in the loading frame) from the
/// zero deformation; `justifiee` is true only for an equilibrium within the bounds. With
/// `editer`, writes the combination's report and its zone tables. Efforts off the scale
/// stop the run before anything is written (`vok_refuser_efforts_hors_echelle`). A kernel code
/// other than 0, 49010 and 49020 is a broken invariant.
void vok_solliciter_section(std::string_view nom_section, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view titre_efforts,
                            bool controle_bornes, int num_section_zn8, int num_etat_lim_zn8,
                            const std::array<double, 3>& efforts_section, bool editer,
                            std::array<double, 3>& deform_section, bool& justifiee,
                            const std::vector<std::string>* opt_commentaires = nullptr);

/// True for the ultimate limit states "ELU_DURABLE" and "ELU_ACCIDENT" (the label compared
/// on 32 characters, blank-padded).
bool vok_est_etat_limite_ultime(std::string_view label_etat_limite);

/// Compares the strain of each concrete contour at the centroid of the gross section
/// with the peak strain of its ultimate law; writes a title, bullets and a console line
/// per contour.
void vok_justifier_pivot_c(std::string_view nom_section, int num_section_zn8,
                           std::string_view label_situation,
                           const std::array<double, 3>& deform_section);

/// The interaction diagram of a verification at one limit state, in the plane of the
/// command's "INTE" option: the chart with the efforts `opt_les_efforts_1` marked "E1",
/// "E2"... (only their N, My, Mz are read), the warnings, the legend table of their
/// distances to the boundary and ratios, and the table of the points; the drawing
/// "<section>_Diagramme_..._<n>.svg" takes the next running number. An empty diagram
/// writes one console line and nothing else; so does a drawing file that cannot be
/// created.
void vok_afficher_interactions(bool controle_bornes, std::string_view nom_section,
                               std::string_view label_situation, std::string_view label_etat_limite,
                               int num_section_zn8, int num_etat_lim_zn8,
                               const std::vector<vok_effort>& opt_les_efforts_1);

/// The same with the tendons of a prestress combination: each effort of the second list
/// is added to each effort of the first (the second varying fastest), and the point of
/// the isostatic prestress of the tendons (tensions in MPa, positive, one kernel zone of
/// one point each) is given in the legend table; `opt_prec_iso_incluse` chooses a warning.
void vok_afficher_interactions(bool controle_bornes, std::string_view nom_section,
                               std::string_view label_situation, std::string_view label_etat_limite,
                               int num_section_zn8, int num_etat_lim_zn8,
                               const std::vector<vok_effort>& opt_les_efforts_1,
                               const std::vector<vok_effort>& opt_les_efforts_2,
                               const std::vector<double>& opt_les_tensions,
                               const std::vector<int>& opt_les_zones_cables, bool opt_prec_iso_incluse);

/// The isostatic prestress (N, My, Mz) of the tendons in the section's loading frame: each
/// tendon is a force of its zone's area times its tension (MN, compression positive) at
/// its point.
std::array<double, 3> vok_precontrainte_isostatique(int num_section_zn8,
                                                    const std::vector<double>& les_tensions,
                                                    const std::vector<int>& les_zones_cables);

// ---- Strain and stress tables of the zones (after a reported equilibrium) ----------

/// Writes the tables of every zone of the section's flat list, by kind.
void vok_editer_deformations_contraintes_section(vok_redaction_calcul& redaction,
                                                 std::string_view nom_section, int num_section_zn8,
                                                 int num_etat_lim_zn8,
                                                 const std::array<double, 3>& deform_section);

/// The table of an ordinary zone (contour or bars); a contour adds its deformation and
/// its neutral axis.
void vok_editer_deformations_contraintes_zone(vok_redaction_calcul& redaction, std::string_view nom_zone,
                                              const vok_zone_generalisee& zone, int num_section_zn8,
                                              int num_zone_zn8, int num_etat_lim_zn8,
                                              const std::array<double, 3>& deform_section);

/// The table of a steel frame, read on its first plate's kernel zone.
void vok_editer_deformations_contraintes_zone_charpente(vok_redaction_calcul& redaction,
                                                        std::string_view nom_zone,
                                                        const vok_charpente& zone, int num_section_zn8,
                                                        int num_etat_lim_zn8,
                                                        const std::array<double, 3>& deform_section);

/// The table of the active cables of a prestressing zone, then its two notes.
void vok_editer_deformations_contraintes_zone_precontrainte(vok_redaction_calcul& redaction,
                                                            std::string_view nom_zone,
                                                            const vok_precontrainte& zone,
                                                            int num_section_zn8, int num_etat_lim_zn8,
                                                            const std::array<double, 3>& deform_section);

/// The deformation `eps`, `ry`, `rz` as three nested bullets "Ex: ", "Ry: ", "Rz: ". A zone
/// without a deformation of its own shows the section's again, just after it: the bullets
/// last written are kept in `redaction` with the bits of their values and written again.
void vok_editer_ex_ry_rz(vok_redaction_calcul& redaction, double ex, double ry, double rz);

/// The neutral-axis equation of a contour in the geometric frame, and its ordinate when
/// the axis is parallel to y.
void vok_editer_axe_neutre(int num_section_zn8, const std::array<double, 3>& deformee_zone,
                           const std::array<double, 3>& deform_section);
