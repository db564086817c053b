#pragma once
// The section report ("EDIT" "SECT"): the section's part of the calculation note and its
// two drawings.
//
// Each report writes, in both notes, the section's title, the note-size drawing embedded
// in the HTML note with a link to the large drawing, the listing of every zone (type,
// material, sizes, kernel areas, points) and the gross, net and homogenised mechanical
// characteristics (centroid in m, principal angle in degrees, area in m2, inertias in
// m4). The n-th report of the run writes `<section>_<n>.svg` and `<section>_<n>_D.svg`
// in the drawing folder, so no two reports share a file.
//
// The picture: contours in grey, holes in white over them, bars, ducts and cables as
// coloured discs, steel plates as brown lines, every point labelled with its number,
// both axes with their tick values, an arrow and a letter at the positive end of each.

#include <array>
#include <string>
#include <string_view>

#include "report/utl_04_dessin.h"

class vok_section;
class vok_zone;

/// Window sizes and world ranges of a section's drawings.
struct vok_cadre_dessin_section {
  double dy = 0.0;                     ///< width of the section, m
  double dz = 0.0;                     ///< height of the section, m
  std::array<double, 2> y_min_max{};   ///< horizontal world range: the section and a fifth on each side
  std::array<double, 2> z_min_max{};   ///< vertical world range
  std::array<int, 2> fenetre_note{};   ///< note-size drawing, pixels
  std::array<int, 2> taille_objet{};   ///< the drawing as embedded in the HTML note, pixels
  std::array<int, 2> fenetre_grand{};  ///< large drawing, pixels
};

/// The drawing counters of the run: each report's two operations number their files
/// with their own counter, so both counters are equal after a report.
struct vok_gestion_section_edition_etat {
  int no_dessin_note = 0;   ///< note-size drawings written
  int no_dessin_grand = 0;  ///< large drawings written
};

/// The drawing counters of the run.
vok_gestion_section_edition_etat& vok_gestion_section_edition();

/// Sets both counters back to 0.
void vok_gestion_section_edition_reinitialiser();

/// The frame of the drawings of a section whose bounding box is `y_min_max`, `z_min_max`
/// (m): the window follows the shape, its long side at most five times its short side.
/// A box of no width or no height is a broken invariant (stop).
vok_cadre_dessin_section vok_cadre_dessin(const std::array<double, 2>& y_min_max,
                                          const std::array<double, 2>& z_min_max);

/// Writes the section's part of the note and its note-size drawing, after making the
/// whole section active in the kernel.
void vok_editer_dessiner_section(vok_section& section);

/// Writes the section's large drawing.
void vok_dessiner_section_grand_format(vok_section& section);

/// Lists the zone and its sub-zones in the note (titles of level `niveau` + 1 and
/// deeper) and draws them into the open drawing; `y_min_max`, `z_min_max` are the
/// section's bounding box, used to size the point labels.
void vok_edition_recursive(vok_zone& zone, int niveau, const std::array<double, 2>& y_min_max,
                           const std::array<double, 2>& z_min_max);

/// Draws the zone and its sub-zones into the open drawing, writing nothing in the note.
void vok_dessin_recursif(vok_zone& zone, int niveau, const std::array<double, 2>& y_min_max,
                         const std::array<double, 2>& z_min_max);

/// The colour of a bar, duct or cable zone of kernel zone number `numero_zone_zn8` (> 0):
/// one of twenty, repeating every twenty numbers (20 gives red).
utl_04_couleur vok_couleur_zone(int numero_zone_zn8);

/// The font size of the point labels of a zone of `nombre_points` points in a section
/// `largeur` m wide drawn at `echelle` pixels per m: "12px" and the like.
std::string vok_taille_police_point(double echelle, double largeur, int nombre_points);

/// The drawing files of the `no_dessin`-th report of `nom_section` (trailing blanks
/// cut): `<section>_<n>` + `suffixe` + ".svg". A name holding anything but letters,
/// digits and "_" is a broken invariant (stop): it never reaches a path.
std::string vok_nom_dessin_section(std::string_view nom_section, int no_dessin,
                                   std::string_view suffixe);
