#pragma once
// Mean line of one branch of a solid section and the equivalent thicknesses of its
// segments.
//
// A branch is a strip of material bounded by two sides, two polylines that run from the
// same end of the branch to the other. Each side is completed with the feet of the
// bisectors drawn at the inner vertices of the other side, so that the k-th points of the
// two completed lines face each other; each quadrilateral of two facing pairs gives one
// mean-line segment, whose two end thicknesses are the widths of the quadrilateral across
// the segment, scaled so that the wall has the quadrilateral's area.
//
// A branch that cannot be treated adds 1 to the failure counter and writes its diagnostic
// on standard output and in the error file: the shear command stops on it, and the note's
// closing warning sends the user to the error file. Coordinates (y, z) and thicknesses are in metres.

#include <array>
#include <string_view>
#include <vector>

/// A point of the section's plane, m.
struct cis_point_plan {
  double y = 0.0;
  double z = 0.0;
};

/// A polyline; its number of points is its size.
using cis_polyligne = std::vector<cis_point_plan>;

/// The two lines of a branch: row 1 at [0], row 2 at [1].
using cis_deux_lignes = std::array<cis_polyligne, 2>;

/// The mean line of a branch: `nlm` points, and per segment j (from point j to j + 1) its
/// thickness at its start and at its end.
struct cis_ligne_moyenne {
  cis_polyligne points;
  std::vector<double> epaisseur_debut_seg_ligne_moyenne;
  std::vector<double> epaisseur_fin_seg_ligne_moyenne;
  int nlm() const { return static_cast<int>(points.size()); }
};

/// Builds the mean line of the branch of sides `branche` (points closer than 0.02 m to the
/// next one are removed from them in place) into `ligne_moyenne`, the completed sides into
/// `branche_completee`. On failure adds 1 to `ier1`, writes the diagnostic lines and leaves
/// the outputs partial.
void cis_determination_ligne_moyenne(cis_deux_lignes& branche, cis_deux_lignes& branche_completee,
                                     cis_ligne_moyenne& ligne_moyenne, int& ier1);

/// The thicknesses at the start and the end of the mean-line segment (yi1, zi1)-(yi2, zi2)
/// of the quadrilateral of long sides P1P2 and P3P4 and area `s` (m2): the widths across
/// the segment at its ends, scaled so that their mean times the length is `s`. A segment
/// shorter than 0.02 m adds 1 to `ier1` with its diagnostic and sets nothing.
void cis_calcul_epaisseur_equivalente_quadrilatere(double y1, double z1, double y2, double z2, double y3,
                                                   double z3, double y4, double z4, double yi1,
                                                   double zi1, double yi2, double zi2, double s,
                                                   double& epaisseur_debut_seg_ligne_moyenne,
                                                   double& epaisseur_fin_seg_ligne_moyenne, int& ier1);

/// The area `s` of the quadrilateral P1, P3, P4, P2; an interior angle within about 0.57
/// degrees of 0 or 180 adds 1 to `ier1` with its diagnostic and leaves `s` unset.
void vok_controle_angles_interieurs(double y1, double z1, double y2, double z2, double y3, double z3,
                                    double y4, double z4, double& s, int& ier1);

/// |x2 - x1| / length: 0 for a segment along the second coordinate, 1 across it.
double cis_pente_segment(double x1, double y1, double x2, double y2);

/// Distance of two points.
double cis_distance_points(double xdeb, double ydeb, double xfin, double yfin);

/// Writes one line of a diagnostic that stops the shear command, on standard output and in
/// the error file.
void cis_ecrire_diagnostic(std::string_view ligne);

/// Lists the two lines as a diagnostic (`cis_ecrire_diagnostic`), row 1 then row 2, y and z of each
/// point in turn, six values a line in the form 0.123456E+01.
void cis_editer_coordonnees_branches(const cis_deux_lignes& lignes);
