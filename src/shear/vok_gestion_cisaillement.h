#pragma once
// The shear and torsion command "CISA":
//
//   CISA SECT PROFIL_I
//     TITR 'Cisaillement du profil'      (at most once)
//     REPE BRUT | GEOM                   (at most once; required when loads are given)
//     DISC 0.25                          (at most once: the split step of the walls, m, above 0)
//     EFFO 'Effort 1' FY 0.1 FZ 0.5 MX 0.02   (any number: shear forces and torque)
//   FIN_CISA
//
// The command is read whole, the section checked (one external steel frame, or one
// contour with a morphology), its frame copied into walls, and the run calculates, lists
// and draws the characteristics; each load is then treated in input order. The loads
// are used unchanged: the stresses come out in the loads' force unit per m2.

#include <string_view>

#include "shear/cis_classe_definition_section_en_parois.h"

/// Reads one "CISA" command after its word and runs it; `erco` is set on return after
/// a command error or when the calculation failed.
void vok_traiter_cisaillement(bool& erco);

/// Fills `la_definition_en_parois` from the first external steel frame of the section
/// `nom_section`: a junction point per frame point (same positions, numbers and
/// coordinates), a wall per plate (its number, its two point positions, its thickness in
/// m at both ends).
void vok_lire_charpente_externe(std::string_view nom_section,
                                cis_definition_section_en_parois& la_definition_en_parois);
