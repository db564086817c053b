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
#include <string_view>

#include "container/zal_vector.h"
#include "domain/vok_classe_nom.h"
#include "domain/vok_classe_zone_generalisee.h"
#include "section/cis_morphologie_section.h"

/// A cross-section: the root of its zone tree.
class vok_section : public vok_zone_generalisee {
 public:
  /// Reads the section block up to "FIN_SECT".
  void decoder_zone(bool& erco) override;
  /// Reads the name and the block of a first-level zone of kind `type_zone` ("CONT",
  /// "CHAR" or "PREC"), then applies the main-material rule.
  void decoder_sous_section(std::string_view type_zone, bool& erco);
  /// The checks once the block has been read (stand-in: the inside check of the
  /// daughters' points comes with its own code).
  void controle_section(bool& erco);
  /// Names the section, gives it the next kernel section number and creates its
  /// material list.
  void initialiser_section(std::string_view nom_section);
  /// Builds the flat list of every zone: for each first-level zone, its descendants
  /// (each before its own daughters), then the zone itself. A daughter name already
  /// listed is a command error.
  void lister_zones(bool& erco);
  /// Builds the list of the distinct material names of the zones, in order of first
  /// appearance; a steel frame gives its plates' materials and loses its own.
  void lister_materiaux();
  /// Writes the section's report and its note-size drawing (vok_gestion_section_edition.h).
  void editer_dessiner();
  /// Writes the section's large drawing.
  void dessiner_grand_format();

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
