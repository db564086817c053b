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

/// Builds the junction points and walls from the vertex arrays of the module data, at
/// most `nb_max_val` of each; sets `erreur` when it cannot.
void cis_determination_parois_minces_equivalentes_selon_tkm(int nb_max_val,
                                                            bool traitement_noeud_geometriquement,
                                                            bool& erreur);

/// A construction of the walls, called as `cis_determination_parois_minces_equivalentes_selon_tkm`
/// (tests hand in one of their own).
using cis_construction_parois_minces = void (*)(int nb_max_val, bool traitement_noeud_geometriquement,
                                                bool& erreur);

/// Appends to `la_definition_en_parois`, which the run gives empty, the equivalent thin
/// walls of `la_morphologie` (a decoded morphology) as `construire` builds them; sets
/// `erreur` when they cannot be built, and then appends nothing. The module arrays are
/// released on every path.
void cis_determination_parois_minces(
    const cis_morphologie_section& la_morphologie,
    cis_definition_section_en_parois& la_definition_en_parois, bool& erreur,
    cis_construction_parois_minces construire = cis_determination_parois_minces_equivalentes_selon_tkm);

/// The steps of `cis_determination_parois_minces`, in their calling order.
/// Fills the counts and vertex arrays from `la_morphologie` and creates every array with
/// `nb_max_val` = 10 x the number of vertices entries, the wall arrays not set.
void cis_initialisation_determination_parois_minces(const cis_morphologie_section& la_morphologie);
/// Runs `construire` on the module data, with the node treatment by geometry.
void cis_determination_parois_minces_equivalentes(
    bool& erreur,
    cis_construction_parois_minces construire = cis_determination_parois_minces_equivalentes_selon_tkm);
/// Appends the junction points found (numbered 1, 2, ...) and then the walls found
/// (numbered the same way, on the points of their two indexes) to `la_definition_en_parois`,
/// after what it holds. Counts outside the arrays, or a wall index that names no junction
/// point found, are a broken invariant: the run stops and nothing is appended.
void cis_recuperation_parois_minces_equivalentes(
    cis_definition_section_en_parois& la_definition_en_parois);
/// Releases the arrays; the counts keep their values.
void cis_cloture_determination_parois_minces();
