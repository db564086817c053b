#pragma once
// Helpers shared by the source files of the load-set subsystem; not part of its interface.

#include <array>
#include <string>
#include <string_view>

#include "container/zal_vector.h"
#include "domain/vok_classe_sollicitations.h"

/// A label blank-padded or cut to 32 characters.
std::string loc_label(std::string_view label);

/// The load set, which must exist (the assertion `message` otherwise).
const vok_sollicitations& loc_sollicitations(std::string_view nom_section,
                                             std::string_view nom_sollicitations,
                                             std::string_view message);

/// A copy of `tensions` under `label`, each tension times `facteur`.
zal_vector loc_tensions(const zal_vector& tensions, std::string label, double facteur);

/// "<debut> - <limit state>-<situation>", cut or padded to 160.
std::string loc_titre(std::string_view debut, std::string_view label_etat_limite,
                      std::string_view label_situation);

/// The suffix of factor `i` of a weighting: "" with one factor, else "_max" (0) or "_min" (1).
std::string loc_suffixe(int nombre_facteurs, int i);

/// 1 when the two factors are equal, else 2 (a NaN counts as different).
int loc_nombre_facteurs(const std::array<double, 2>& a);

/// a times the components of `x`, plus b times those of `y` when given.
void loc_combiner(vok_effort& e, double a, const vok_effort& x, double b, const vok_effort* y);

/// `texte` without its trailing blanks.
std::string loc_sans_blancs(const std::string& texte);
