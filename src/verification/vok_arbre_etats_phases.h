#pragma once
// The tree of states along which a phased limit-state block is verified.
//
// State 0 is the root: no effort, no zone. Each combination of a phase (a weighted G for
// a reinforced section, a prestress combination for a prestressed one), applied on top of
// each state reached at the end of the previous phase, makes a new state. States are
// numbered from 1 in creation order: phase by phase, parent by parent (increasing), then
// combination by combination. With 2 combinations in phase 1 and 3 in phase 2, phase 1
// makes states 1 and 2, phase 2 makes 3 to 5 from state 1 and 6 to 8 from state 2.
//
// A new state that shares no zone with its parent starts from zero (case A: its
// combination alone, no strain carried over); otherwise it continues its chain (case B:
// the efforts cumulated from the root, the parent's locked strains). What a procedure
// does with a state (activation, tensioning, solves, saved states) is its own; the walk
// writes the lines the three phased procedures share and keeps the bookkeeping.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "domain/vok_classe_sollicitations.h"

/// At most this many states in one block: the count is a product over the phases.
inline constexpr std::int64_t vok_nb_etats_phasage_max = 100000;

/// One phase of the block as the walk needs it.
struct vok_phase_arbre {
  std::string titre;                     ///< 80 characters
  std::vector<std::string> noms_zones;   ///< the zones of the phase (32 characters each)
  std::vector<vok_effort> combinaisons;  ///< one new state per parent and combination
  std::vector<vok_effort> efforts_q;     ///< the weighted Q efforts of the phase
};

/// What the walk hands the procedure for one new state.
struct vok_etat_arbre {
  int no_phase = 0;
  bool derniere_phase = false;
  int etat = 0;  ///< its number, 1 to the count
  int pere = 0;  ///< its parent, 0 for the root
  const vok_phase_arbre* phase = nullptr;
  const vok_effort* combinaison = nullptr;  ///< the combination that makes it
  /// Case A: no zone of the state is a zone of its parent (always so in phase 1).
  bool cas_a = true;
  /// The efforts of its solve: the combination alone (case A), else the efforts
  /// cumulated from the root down to the state (N, My, Mz).
  std::array<double, 3> efforts{};
  std::vector<int> suite_pere;  ///< the chain of the parent, oldest first; empty at the root
  /// The recall lines of the parent's chain, for the solves' comments; null at the root.
  const std::vector<std::string>* rappels = nullptr;
};

/// The number of states of a block whose phases have these numbers of combinations:
/// the sum over p of the product of the counts of phases 1 to p. Counted in 64 bits and
/// stopped as soon as it passes `vok_nb_etats_phasage_max` (a larger value comes back).
std::int64_t vok_nombre_etats_phasage(std::span<const int> nombres_combinaisons);

/// Above `vok_nb_etats_phasage_max` states: the command error "Nombre d etats de phasage
/// trop grand" and the run stops.
void vok_controler_nombre_etats_phasage(const std::vector<vok_phase_arbre>& phases);

/// The zone list of an activation line: each trimmed name after one blank (" " alone
/// without a name).
std::string vok_texte_noms_zones(std::span<const std::string> noms_zones);

/// The console line of the efforts of a solve (three 15-character fields).
void vok_console_efforts(const std::array<double, 3>& efforts);

/// A weighted Q on top of a justified state: its efforts (the state's plus Q's) and the
/// title of its solve (the two trimmed titles joined by " + ", 320 characters at most).
struct vok_charge_q {
  std::array<double, 3> efforts{};
  std::string titre;
};

/// The solve of `q` on top of `etat`, announced on the console: an empty line,
/// " ===> Charge  Q : " + Q's trimmed title, then its efforts.
vok_charge_q vok_annoncer_charge_q(const vok_etat_arbre& etat, const vok_effort& q);

/// Walks the tree of the block. Per phase: the console lines "  " and " Phase : " + its
/// title, and when `titres_note` the level-3 title "Phase : " + its 80 characters. Per
/// parent other than the root: an empty console line and one " ===> Rappel etat : " line
/// per state of its chain. Per new state: an empty console line, " ===> Nouvel etat : " + the
/// combination's title and the activation line ("avec remanence" in case B when
/// `remanence`, "sans remanence" otherwise), then `traiter`, which returns false when the
/// state's solve is not justified: the walk then ends at once. Without `console`, none of
/// the console lines (the design's check of its own areas). Returns the number of states
/// made.
int vok_parcourir_etats_phases(const std::vector<vok_phase_arbre>& phases, bool remanence,
                               const std::function<bool(const vok_etat_arbre&)>& traiter,
                               bool titres_note = true, bool console = true);

/// The phases of block `no_etat_limite` of the load set: title, zones, the combinations
/// `combinaisons(no_phase)` gives, and the weighted Q efforts.
std::vector<vok_phase_arbre> vok_lire_phases_arbre(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite, int nb_phases,
    const std::function<std::vector<vok_effort>(int no_phase)>& combinaisons);
