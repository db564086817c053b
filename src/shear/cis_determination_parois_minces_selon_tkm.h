#pragma once
// Equivalent thin walls of a solid section, built from its morphology.
//
// The determination works on one set of module data: the set-up fills the vertex arrays
// from the morphology, the construction reads them and writes the junction points and
// walls into the wall arrays, the hand-over turns those into a definition in walls.

#include <vector>

#include "section/cis_morphologie_section.h"
#include "shear/cis_classe_definition_section_en_parois.h"

/// Working data of one determination. Every array is indexed from 1 (entry 0 unused) and
/// holds `nb_max_val` + 1 entries; an integer not set holds `vok_nr_integer`, a real not
/// set `vok_nr_double`. The arrays exist only during one call of
/// `cis_determination_parois_minces`.
struct cis_parois_minces_etat {
  int nb_contours = vok_nr_integer;            ///< contours of the morphology
  int nb_total_sommets = vok_nr_integer;       ///< vertices of every contour together
  int nb_max_val = vok_nr_integer;             ///< 10 x nb_total_sommets: capacity of each array
  int nb_points_jonc_parois = vok_nr_integer;  ///< junction points found
  int nb_parois = vok_nr_integer;              ///< walls found

  // Vertex arrays, filled by the set-up, read by the construction.
  std::vector<int> nb_sommets_contours;                       ///< per contour
  std::vector<double> y_sommets_contours;                     ///< per global vertex, m
  std::vector<double> z_sommets_contours;                     ///< per global vertex, m
  std::vector<int> ix_noeud_associe_a_sommet_contour;         ///< node position, 0 if none
  std::vector<int> ix_sommet_noeud_associe_a_sommet_contour;  ///< reference position, 0 if none

  // Wall arrays, written by the construction, read by the hand-over.
  std::vector<double> y_parois_minces;        ///< per junction point, m
  std::vector<double> z_parois_minces;        ///< per junction point, m
  std::vector<int> ix_point_debut_paroi;      ///< per wall: start junction point
  std::vector<int> ix_point_fin_paroi;        ///< per wall: end junction point
  std::vector<double> epaisseur_debut_paroi;  ///< per wall, m
  std::vector<double> epaisseur_fin_paroi;    ///< per wall, m
};

/// The module data of the determination.
cis_parois_minces_etat& cis_parois_minces();
/// Forgets the module data (tests, start of a run).
void cis_parois_minces_reinitialiser();

/// Fills `la_definition_en_parois` with the equivalent thin walls of `la_morphologie`;
/// sets `erreur` when they cannot be built.
void cis_determination_parois_minces(const cis_morphologie_section& la_morphologie,
                                     cis_definition_section_en_parois& la_definition_en_parois,
                                     bool& erreur);

/// Builds the junction points and walls from the vertex arrays of the module data, at
/// most `nb_max_val` of each; sets `erreur` when it cannot.
void cis_determination_parois_minces_equivalentes_selon_tkm(int nb_max_val,
                                                            bool traitement_noeud_geometriquement,
                                                            bool& erreur);
