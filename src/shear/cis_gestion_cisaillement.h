#pragma once
// One shear and torsion calculation of a thin-walled section, and the run's calculation
// record.
//
// The run turns the walls prepared by the "CISA" command (and, for a solid section, the
// equivalent walls of its morphology) into the calculation record, calculates, and lists
// and draws the characteristics; each applied load is then treated on the same record,
// which the command frees at its end.

#include <string_view>

#include "section/cis_morphologie_section.h"
#include "shear/cis_classe_cisaillement_section.h"
#include "shear/cis_classe_definition_section_en_parois.h"

/// The state of the shear subsystem for the run.
struct cis_gestion_cisaillement_etat {
  cis_cisaillement_section le_cisaillement_section;  ///< holds no arrays between commands
  int no_dessin = 0;              ///< result drawings written in the run, normal and wide
  int no_dessin_morphologie = 0;  ///< morphology drawings written in the run, normal and wide
};

/// The shear subsystem's state.
cis_gestion_cisaillement_etat& cis_gestion_cisaillement();

/// Brings the state back to the start of a run.
void cis_gestion_cisaillement_reinitialiser();

/// Frees the arrays of the calculation record.
void cis_detruire_cisaillement_section();

/// The run of one command on the section `nom_section`: builds the equivalent walls of
/// `pt_morphologie` when given and merges them into `la_definition_en_parois`, checks the
/// walls, splits them with the step `lg_discretisation_paroi` (m, above 0), fills and
/// calculates the record, then lists and draws the characteristics. Sets
/// `erreur_cisaillement` when the walls cannot be calculated: a command error (no wall, a
/// wall of zero length or thickness, too many points after the split), or a diagnostic on
/// standard output only (equivalent walls impossible, walls not connected).
void cis_calcul_caracteristiques_cisaillement_torsion(
    std::string_view nom_section, std::string_view titre, cis_morphologie_section* pt_morphologie,
    cis_definition_section_en_parois& la_definition_en_parois, double lg_discretisation_paroi,
    bool& erreur_cisaillement);

/// The stresses of the calculated record under one load (`ty`, `tz` shear forces, `cg`
/// torque), listed and drawn under the load's `titre`.
void cis_calcul_contraintes_sous_chargement(std::string_view nom_section, std::string_view titre,
                                            bool repere_brut, double ty, double tz, double cg);

/// Writes the morphology listing to the note.
void cis_editer_morphologie_parois(const cis_morphologie_section& la_morphologie);

/// Draws the morphology with the mean line of `la_definition_en_parois_equivalentes`
/// (not drawn when `erreur` is true), in the normal or the wide version. Sets the
/// morphology's bounding box, which frames the drawing.
void cis_dessiner_morphologie_parois(
    cis_morphologie_section& la_morphologie,
    const cis_definition_section_en_parois& la_definition_en_parois_equivalentes, bool erreur,
    bool grande_largeur);
