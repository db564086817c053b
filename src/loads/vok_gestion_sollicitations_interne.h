#pragma once
// Helpers shared by the source files of the load-set subsystem; not part of its interface.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "domain/vok_classe_sollicitations.h"

/// The frame-zone name of an effort typed in the gross frame of the active zones.
inline constexpr std::string_view loc_repere_zones_activees = "REPERE_BRUT_ZONES_ACTIVEES";

/// A label blank-padded or cut to 32 characters.
std::string loc_label(std::string_view label);

/// Reads a keyword (first four characters) into `mot`.
void loc_lire_mot(std::string& mot, bool& erco);

/// Reads a keyword that must be `attendu` (blank-padded to four); another is refused.
void loc_lire_mot_attendu(std::string_view attendu, bool& erco);

/// The load set, which must exist (the assertion `message` otherwise).
const vok_sollicitations& loc_sollicitations(std::string_view nom_section,
                                             std::string_view nom_sollicitations,
                                             std::string_view message);

/// A copy of `tensions` under `label`, each tension times `facteur`.
zal_vector loc_tensions(const zal_vector& tensions, std::string label, double facteur);

/// Appends to `titre` the title of `effort` without its trailing blanks, then the suffix
/// of factor `i` of a weighting with `nombre_facteurs` factors: none with one factor,
/// else "_max" (0) or "_min" (1).
void loc_ajouter_titre_pondere(std::string& titre, const vok_effort& effort, int nombre_facteurs, int i);

/// Ends the title begun in `titre` with " - <limit state>-<situation>" (labels without
/// their trailing blanks) and cuts or pads it to 160.
void loc_finir_titre(std::string& titre, std::string_view label_etat_limite,
                     std::string_view label_situation);

/// 1 when the two factors are equal, else 2 (a NaN counts as different).
int loc_nombre_facteurs(const std::array<double, 2>& a);

/// a times the components of `x`, plus b times those of `y` when given.
void loc_combiner(vok_effort& e, double a, const vok_effort& x, double b, const vok_effort* y);

/// The stored efforts of label `label_effort` in block `no_etat_limite` and phase
/// `opt_no_phase` (1 when not given), read in place, in input order. A missing load set
/// or block stops the run.
std::vector<const vok_effort*> loc_efforts_retenus(std::string_view nom_section,
                                                   std::string_view nom_sollicitations,
                                                   int no_etat_limite, std::string_view label_effort,
                                                   std::optional<int> opt_no_phase);

/// Appends to `efforts` a copy of `source`: title, section, label, components and tensions.
void loc_ajouter_copie(std::vector<vok_effort>& efforts, const vok_effort& source);

/// `texte` without its trailing blanks.
std::string loc_sans_blancs(const std::string& texte);
