#pragma once
// The permanent states of a limit-state block, as the verification ("JUST") and the design
// ("DIME") both make them: one sequence, so that a section designed under a load set is
// verified under the same states.
//
// A block ties three roles to its labels: the block's own (charge), the permanent one
// (tensioning and permanent solves) and the final one (the loaded states: the verification's
// combined solves, checks and diagram, the design's load cases). By weighted laws all three
// are the block's; by return to state zero ("OPTI" "RETO") an "EXPLOITATION_INFINIE" block
// under "INST" is loaded in "EXPLOITATION_SERVICE", and an accident or earthquake block
// keeps the permanent state of "ELU_DURABLE" in "EXPLOITATION_INFINIE".
//
// Per permanent effort (a block without phases) or per state of the tree of a phased block
// (vok_arbre_etats_phases.h), the sequence activates the zones, tensions the effort's
// cables on the permanent law, solves the permanent state, bonds the injected cables at its
// deformation (weighted loop, or return to state zero) and saves the state in the kernel;
// then it hands a plain record of the state to a consumer. A phased state is saved once
// more after the consumer, its permanent deformation added to its active zones, for the
// phases that continue it.
//
// Tensions are positive in MPa; the kernel takes stresses positive in compression, so the
// cables are handed minus their tensions. Efforts in MN and MN.m.

#include <array>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/vok_classe_sollicitations.h"
#include "verification/vok_arbre_etats_phases.h"

/// The labels and kernel law of one role.
struct vok_role_etat_limite {
  std::string label_situation;    ///< 32 characters
  std::string label_etat_limite;  ///< 32 characters
  int loi = 0;                    ///< kernel law of the section's principal material
};

/// The three roles of a block's labels.
struct vok_roles_etat_limite {
  vok_role_etat_limite charge;     ///< the block's own labels
  vok_role_etat_limite permanent;  ///< tensioning and permanent solves
  vok_role_etat_limite final;      ///< the loaded states
};

/// The three roles of the block's own labels, with their law: once every material of the
/// section defines them; otherwise the command error "<operation> impossible - <situation>-
/// <limit state>: Non defini pour un des materiaux" and the run stops.
vok_roles_etat_limite vok_roles_bloc(std::string_view nom_section, std::string_view nom_materiau,
                                     std::string_view label_situation,
                                     std::string_view label_etat_limite, std::string_view operation);

/// The roles of the return to state zero, from the block's: the final role of an
/// "EXPLOITATION_INFINIE" block under "INST" is "EXPLOITATION_SERVICE" with the block's limit
/// state; the permanent role of an "ACCIDENT" or "SEISME" block is "ELU_DURABLE" in
/// "EXPLOITATION_INFINIE"; each new pair checked as `vok_roles_bloc` checks it.
void vok_roles_retour_etat_0(vok_roles_etat_limite& roles, std::string_view nom_section,
                             std::string_view nom_materiau, std::string_view operation);

/// The permanent (P) and variable (Q) efforts of a block without phases.
struct vok_efforts_bloc {
  std::vector<vok_effort> p;
  std::vector<vok_effort> q;
};

/// A post-tensioned load set takes its G + P combinations and its weighted "Q" efforts, a
/// pre-tensioned one its weighted "P" efforts and its G + Q combinations.
vok_efforts_bloc vok_lire_efforts_bloc(std::string_view nom_section, std::string_view nom_sollicitations,
                                       int no_etat_limite);

/// The sizes of those two lists, as their counts give them (without building them).
struct vok_nombres_efforts_bloc {
  int p = 0;
  int q = 0;
};
vok_nombres_efforts_bloc vok_compter_efforts_bloc(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite);

/// The phases of block `no_etat_limite` of a phased load set, as the tree walks them: the
/// permanent efforts of a phase are the G + P combinations of a prestressed section, the
/// weighted "G" efforts otherwise.
std::vector<vok_phase_arbre> vok_lire_phases_bloc(std::string_view nom_section,
                                                  std::string_view nom_sollicitations,
                                                  int no_etat_limite);

/// The cables a permanent effort tensions, one entry per tension record.
struct vok_cables_effort {
  std::vector<std::string> noms;  ///< prestressing zones, 32 characters
  std::vector<int> zones;         ///< kernel zone of each tensioned cable
  std::vector<double> tensions;   ///< MPa, positive
  std::vector<double> rhos;       ///< injection coefficients; not set for a cable not injected
};

/// One solved permanent state, as the sequence hands it to its consumer.
struct vok_etat_permanent {
  std::string label_situation;     ///< of the final role, 32 characters
  std::string label_etat_limite;   ///< of the final role, 32 characters
  int num_etat_lim_zn8 = 0;        ///< the final role's law
  vok_role_etat_limite permanent;  ///< the labels and law of its permanent solve
  int no_etat = 0;                 ///< the saved kernel state
  /// The efforts of its permanent solve (N, My, Mz): the effort, or along a chain of
  /// phases the efforts cumulated from the first phase.
  std::array<double, 3> efforts_permanents{};
  std::string titre;                  ///< of its permanent effort, 160 characters
  std::vector<vok_effort> efforts_q;  ///< the variable efforts loaded on top of it
  vok_cables_effort cables;           ///< tensioned by its permanent effort
  /// The saved state of the section as its permanent solve met it, its cables tensioned
  /// and not yet bonded, when the sequence was asked for it (`etats_avant_liaison`); 0
  /// otherwise. A verification solves the permanent effort on that state.
  int no_etat_avant_liaison = 0;
};

/// The saved kernel states of a sequence, deleted in increasing number when the object
/// goes, on every path (a fatal stop included).
class vok_etats_sauves {
 public:
  /// The states of the section `num_section_zn8`, numbered after `apres` (the states saved
  /// by another sequence that is still alive).
  explicit vok_etats_sauves(int num_section_zn8, int apres = 0)
      : num_section_zn8_(num_section_zn8), apres_(apres) {}
  vok_etats_sauves(const vok_etats_sauves&) = delete;
  vok_etats_sauves& operator=(const vok_etats_sauves&) = delete;
  ~vok_etats_sauves();

  /// Saves the section's state under `no_etat` with the deformation `deform_section`.
  void creer(int no_etat, const std::array<double, 3>& deform_section);
  /// Restores the section's state `no_etat` and gives its deformation.
  void rappeler(int no_etat, std::array<double, 3>& deform_section);
  /// Deletes state `no_etat`.
  void supprimer(int no_etat);
  /// The highest number saved, `apres` when none is. The states saved before bonding are
  /// not counted.
  int dernier() const { return etats_.empty() ? apres_ : *etats_.rbegin(); }
  /// Saves the section's state before its cables are bonded, for the state that will be
  /// saved under `no_etat`, and returns its number: `no_etat` plus
  /// `vok_decalage_etats_avant_liaison`, out of the range of the numbers of the sequences.
  int creer_avant_liaison(int no_etat, const std::array<double, 3>& deform_section);

 private:
  int num_section_zn8_;
  int apres_;
  std::set<int> etats_;
  std::set<int> etats_avant_liaison_;
};

/// What the numbers of the states saved before bonding lie above: the states of the
/// sequences of a command stay far below it (at most 100000 a phased block).
inline constexpr int vok_decalage_etats_avant_liaison = 1 << 28;

/// What the numbers of the states of a design's check of its own areas lie above: above
/// those of the design's sequences, of the states saved before bonding, and of any state
/// its caller keeps.
inline constexpr int vok_decalage_etats_controle = 1 << 29;

/// What the sequence needs of a block besides its efforts.
struct vok_bloc_permanent {
  std::string nom_section;  ///< 32 characters
  int num_section_zn8 = 0;
  int num_materiau_zn8 = 0;  ///< the section's principal material (return to state zero)
  bool prec_iso_incluse = false;
  bool retour_etat_0 = false;  ///< bonding by return to state zero, else by weighted laws
  vok_roles_etat_limite roles;
  bool controle_bornes = false;  ///< the permanent solves enforce the strain bounds
  bool editer = false;           ///< the permanent solves (and the phases' titles) go to the note
  /// The permanent solves write nothing, not even their failure lines on the console (the
  /// design's check of its own areas).
  bool silencieux = false;
  /// Each state is also saved before its cables are bonded (`no_etat_avant_liaison`), for a
  /// design that carries the permanent solves themselves (a block without phases).
  bool etats_avant_liaison = false;
  std::string operation;  ///< "Justification" or "Dimensionnement", for its messages
  std::string invariant;  ///< the assertion of an effort whose tensions miss their cables
};

/// The consumer of each solved state; `etat_arbre` is its state of the phase tree (null
/// without phases), valid during the call only.
using vok_consommateur_etat_permanent =
    std::function<void(const vok_etat_permanent& etat, const vok_etat_arbre* etat_arbre)>;

/// A block without phases, per effort of `efforts_p` in order: every zone active but the
/// cables, the effort's cables tensioned on the permanent law, the permanent solve under the
/// effort (titled by it), the state saved before bonding when `b.etats_avant_liaison`, the
/// injected cables bonded, the state saved under the next number of `etats`, then
/// `consommateur` with its record (variable efforts `efforts_q`). A solve
/// without equilibrium makes no state, and with `arret_sur_echec` ends the sequence.
/// Returns false when a permanent solve found no equilibrium; `titre_echec`, when given,
/// then holds the title of the first such effort.
bool vok_parcourir_etats_permanents(const vok_bloc_permanent& b,
                                    const std::vector<vok_effort>& efforts_p,
                                    const std::vector<vok_effort>& efforts_q, bool arret_sur_echec,
                                    vok_etats_sauves& etats,
                                    const vok_consommateur_etat_permanent& consommateur,
                                    std::string* titre_echec = nullptr);

/// A phased block along its tree (`vok_parcourir_etats_phases`, the phases' note titles when
/// `b.editer`, no console line when `b.silencieux`), per state: the zones of its phase
/// activated afresh, or on top of the saved states of its chain; its effort's cables
/// tensioned; the efforts line and the permanent solve; the bonding; the state saved under
/// the highest number of `etats` at the start plus its number in the tree; `consommateur`; then the
/// state recalled, its permanent deformation added to its active zones where the limit state keeps
/// strains, and saved again. The walk ends at the first solve without equilibrium: returns false then,
/// and `titre_echec`, when given, holds the title of that state's effort.
bool vok_parcourir_etats_permanents_phases(const vok_bloc_permanent& b,
                                           const std::vector<vok_phase_arbre>& phases,
                                           vok_etats_sauves& etats,
                                           const vok_consommateur_etat_permanent& consommateur,
                                           std::string* titre_echec = nullptr);

/// Bonds by return to state zero, at `deform_section`, each cable of `les_zones_cables` whose
/// injection coefficient (`les_rhos`, same order) is set; then sets the permanent state of
/// the cables once per cable material, in ascending material number, from the law
/// `num_etat_lim_zn8_permanent` to `num_etat_lim_zn8_final`, with the ratio of the cable's
/// modulus to that of the concrete `num_materiau_zn8` on the final law and the mean
/// coefficient of the injected cables (0 without any). A concrete modulus of 0 is the
/// command error `message_module_nul` and the run stops.
void vok_injecter_cables_retour_etat_0(int num_section_zn8, std::span<const int> les_zones_cables,
                                       std::span<const double> les_rhos, int num_materiau_zn8,
                                       int num_etat_lim_zn8_permanent, int num_etat_lim_zn8_final,
                                       const std::array<double, 3>& deform_section,
                                       std::string_view message_module_nul);
