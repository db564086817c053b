#pragma once
// Drawing and listing helpers of the shear command: one zone of points drawn or listed,
// walls listed, and the frame, files and note references that every shear drawing shares.
//
// A shear drawing is written twice by the same routine: a normal one embedded in the HTML
// note under its title, and a wide one reached by a link under it. Each file is opened on
// `cis_unite_dessin`, drawn, and closed before the routine returns:
//
//   const cis_fenetres_dessin f = cis_fenetres(cis_facteurs_forme(dy, dz));
//   cis_ouvrir_dessin(nom_fichier);
//   utl_04_initialise_svg(f.normale, {ymin, ymax}, {zmin, zmax});
//   utl_04_entete_svg();
//   ...                                   // zones, diagrams, cis_dessin_zone
//   cis_finir_dessin(y_max, z_max, dy, dz);

#include <array>
#include <string>
#include <string_view>

#include "container/zal_vector.h"
#include "report/utl_04_dessin.h"

/// The unit on which each shear drawing file is written.
constexpr int cis_unite_dessin = 11;

/// Zone codes of `cis_dessin_zone`.
enum cis_type_zone : int {
  cis_zone_contour_exterieur = 1,
  cis_zone_trou = 2,
  cis_zone_noeud_morphologie = 3,
  cis_zone_points_branches = 4,
  cis_zone_ligne_moyenne = 5,
  cis_zone_centre_torsion = 11,
  cis_zone_centre_gravite = 12,
};

/// Shape factors (fy, fz) of a window for a box `dy` by `dz` (m, above 0): 1 on the
/// longer side, the ratio of the sides on the shorter one, never below 0.2.
std::array<double, 2> cis_facteurs_forme(double dy, double dz);

/// Window sizes in pixels for the shape factors (fy, fz), each truncated.
struct cis_fenetres_dessin {
  std::array<int, 2> normale;  ///< 800 fy by 800 fz
  std::array<int, 2> objet;    ///< 1000 fy by 1000 fz: the normal drawing as embedded in the note
  std::array<int, 2> grande;   ///< 1800 fy by 1800 fz, its height cut to 900 (width 900 fy / fz)
};
cis_fenetres_dessin cis_fenetres(const std::array<double, 2>& facteurs);

/// The drawing file of the `no_dessin`-th drawing of `nom_section` (trailing blanks cut):
/// `<section>_<n>_<label>.svg`, or `_D.svg` for the wide version. The "_" after the
/// section name keeps "S1" drawing 11 apart from "S11" drawing 1. A section name that is
/// not a name of the command language stops the run.
std::string cis_nom_dessin(std::string_view nom_section, int no_dessin, std::string_view label,
                           bool grande_largeur);

/// The file `nom_fichier` as the HTML note links it: the drawing folder, percent-encoded,
/// "/" and the name (`vok_lien_dessin`).
std::string cis_reference_dessin(const std::string& nom_fichier);

/// Opens `nom_fichier` in the drawing folder on `cis_unite_dessin`, replacing any earlier
/// file, and makes it the drawing layer's output. A file that cannot be opened stops the run.
void cis_ouvrir_dessin(const std::string& nom_fichier);

/// Sets the window (pixels) and the world ranges `y_min_max`, `z_min_max` (m) of the
/// drawing, then writes its header. The axes are graduated every metre, or coarser over a
/// long range (`utl_04_pas_graduation`): the steps never depend on an earlier drawing,
/// and a huge model never writes millions of ticks.
void cis_initialiser_dessin(const std::array<int, 2>& fenetre, const std::array<double, 2>& y_min_max,
                            const std::array<double, 2>& z_min_max);

/// In the note, under the normal drawing's title: a page break, the clearing block and
/// the drawing `reference` embedded at `taille` pixels.
void cis_inclure_dessin_note(const std::string& reference, const std::array<int, 2>& taille);

/// In the note: a paragraph of five blanks, then the link to the wide drawing `reference`.
void cis_lien_grande_largeur(const std::string& reference);

/// The end of a drawing: both axes, an arrow head and a letter at (y_max + dy/5, 0) and
/// (0, z_max + dz/5), the end of the document, and the file closed.
void cis_finir_dessin(double y_max, double z_max, double dy, double dz);

/// Draws one zone into the open drawing. `les_points_zone` holds `cis_point_contour` or
/// `cis_point_jonction_parois` records (others are skipped); `y_min_max`, `z_min_max`
/// (m) size the crosses and the label offsets; `opt_les_parois` (of `cis_paroi`, whose
/// point positions are positions in `les_points_zone`) is read for the mean line only.
/// Codes 1 to 3 need at least one point. `nom_zone` is not drawn.
void cis_dessin_zone(std::string_view nom_zone, int type_zone, const zal_vector& les_points_zone,
                     const std::array<double, 2>& y_min_max, const std::array<double, 2>& z_min_max,
                     const zal_vector* opt_les_parois = nullptr);

/// Lists one zone of contour points in the note: a title "Zone : " and the name, then
/// one item per point with its number and coordinates.
void cis_edition_zone(std::string_view nom_zone, const zal_vector& les_points_zone);

/// Lists walls (`cis_paroi`) in the note, one item each: number, point positions and
/// thicknesses.
void cis_edition_parois(const zal_vector& les_parois);
