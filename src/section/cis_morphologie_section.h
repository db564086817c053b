#pragma once
// The morphology of a solid section, which the shear command turns into equivalent thin
// walls: the section's outline and holes as contours of numbered points, the morphology
// nodes (groups of at least three contour points where branches of material meet) and
// the pendant-branch points (contour points that end a branch freely).
//
// The section command copies the contours, then hands the "MORP" block to
// `cis_decoder_morphologie`, which reads the nodes and branches and resolves every
// reference to a contour point:
//
//   MORP
//     NOEU 1  CONT C POIN 2  CONT C POIN 5  CONT C POIN 9  FIN_NOEU
//     BRAN    CONT C POIN 12  CONT TROU POIN 3  FIN_BRAN
//   FIN_MORP
//
// After a decode without command error every reference names a contour of the
// morphology and a point of that contour, its two positions locate that point, no
// (contour, point) pair occurs twice in the whole morphology, every node has at least
// three points, and there is at least one node or pendant-branch point.

#include <array>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// One point of a morphology contour.
struct cis_point_contour : zal_element<cis_point_contour> {
  std::string m_le_nom_contour = cadrer(vok_nr_chaine, 32);
  int m_le_numero_point_contour = vok_nr_integer;  ///< the zone's user point number
  double m_y = vok_nr_double;                      ///< m
  double m_z = vok_nr_double;                      ///< m
};

/// One contour of a morphology: the outline or a hole.
struct cis_contour : zal_element<cis_contour> {
  std::string m_le_nom_contour = cadrer(vok_nr_chaine, 32);
  zal_vector m_les_points_contour;  ///< of cis_point_contour, created by its first addition
};

/// A reference to a contour point, as the data file gives it ("CONT" name "POIN" number)
/// and as it was resolved. Positions count from 1.
struct cis_reference_point_contour : zal_vector_element {
  std::string m_le_nom_contour = cadrer(vok_nr_chaine, 32);
  int m_ix_contour = vok_nr_integer;  ///< position of the contour in the morphology's contours
  int m_le_numero_point_contour = vok_nr_integer;  ///< user number of the point
  int m_ix_point_contour = vok_nr_integer;         ///< position of the point in its contour
};

/// A point of a morphology node.
struct cis_point_noeud_morphologie
    : zal_element<cis_point_noeud_morphologie, cis_reference_point_contour> {};

/// A pendant-branch point.
struct cis_point_branche_pendante
    : zal_element<cis_point_branche_pendante, cis_reference_point_contour> {};

class cis_morphologie_section;

/// A morphology node: the contour points where branches of material meet.
class cis_noeud_morphologie : public zal_element<cis_noeud_morphologie> {
 public:
  /// Reads one "NOEU" block (its number, then its references up to "FIN_NOEU") into this
  /// node, which is already the last node of `la_morphologie`, resolving the references
  /// against it. Sets `erco` on the first command error; a wrong end word stops the run.
  void cis_decoder_noeud_morphologie(cis_morphologie_section& la_morphologie, bool& erco);

  /// One point per reference of the node, in order, with the number and coordinates of
  /// the point of `les_contours` that it locates (contour name left not set).
  zal_vector cis_get_points_contour_noeud(const zal_vector& les_contours) const;

  int m_le_numero_noeud_morphologie = vok_nr_integer;  ///< as read, never validated
  zal_vector m_les_points_noeud_morphologie;           ///< of cis_point_noeud_morphologie
};

/// The morphology of a section, held by value in the section.
class cis_morphologie_section {
 public:
  /// Reads one "BRAN" block into `m_les_points_branches_pendantes`. Sets `erco` on the
  /// first command error; a wrong end word stops the run.
  void cis_decoder_branches_pendantes(bool& erco);

  /// Sets the bounding box of the external contour (the first one; the holes take no
  /// part), from minima of 1000.0 and maxima of -1000.0.
  void cis_calcul_emprise_contour();

  /// Reads the "MORP" block (after its keyword) into the nodes and pendant-branch points,
  /// once the section's contours are in `m_les_contours`; `nom_section` is the section's
  /// name. Sets `erco` on the first command error; a wrong end word stops the run.
  void cis_decoder_morphologie(std::string_view nom_section, bool& erco);

  /// True when the first contour named `nom_contour` has a point numbered `no_point`;
  /// `ix_point` then receives the position of the first such point.
  bool cis_existe_point_contour(std::string_view nom_contour, int no_point, int& ix_point) const;

  /// Reports "Repetition du point:" when the reference just stored (the last point of the
  /// last node, or the last pendant-branch point when `est_branche`) names the same point
  /// of the same contour as another stored reference; sets `erco` then.
  void cis_non_repetition_point_contour(std::string_view nom_contour, int no_point, bool est_branche,
                                        bool& erco) const;

  /// One point per pendant-branch point, in order, with the number and coordinates of the
  /// point of `les_contours` that it locates (contour name left not set).
  zal_vector cis_get_points_branches_pendantes(const zal_vector& les_contours) const;

  /// True when a contour is named `nom_contour`; `ix_contour` then receives the position
  /// of the first one.
  bool cis_existe_nom_contour(std::string_view nom_contour, int& ix_contour) const;

  std::string m_le_nom_section = cadrer(vok_nr_chaine, 32);  ///< "N_R" until "MORP" is read
  zal_vector m_les_contours;                       ///< of cis_contour: the outline, then its holes
  zal_vector m_les_noeuds_morphologie;             ///< of cis_noeud_morphologie, in input order
  zal_vector m_les_points_branches_pendantes;      ///< of cis_point_branche_pendante, every "BRAN"
  std::array<double, 2> m_y_min_max = {0.0, 0.0};  ///< m, set by cis_calcul_emprise_contour
  std::array<double, 2> m_z_min_max = {0.0, 0.0};  ///< m
};
