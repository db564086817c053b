#pragma once
// A wall definition: the junction points and walls of a thin-walled section while they
// are being assembled (from a steel frame or from the equivalent walls of a solid
// section), merged and split, before they are stored in the calculation record.
//
// The definition is a value: copying it copies its points and walls. A wall refers to
// its points by their 1-based positions in `m_les_points_jonction_parois`.

#include <cstdint>

#include "container/zal_vector.h"
#include "shear/cis_classe_paroi.h"
#include "shear/cis_classe_point_jonction_parois.h"

/// The largest number of junction points a calculation accepts: the shear and torsion
/// systems are dense in the points.
constexpr int cis_nb_max_points_jonction = 4000;

/// Junction points and walls being assembled.
class cis_definition_section_en_parois {
 public:
  /// Writes the walls, then the points, on standard output.
  void cis_editer_parois() const;

  /// Appends copies of the points and walls of `les_parois_supplementaires`, the walls'
  /// positions moved past the points already here.
  void cis_fusionner_parois(const cis_definition_section_en_parois& les_parois_supplementaires);

  /// Fills `la_definition_en_parois_discretisee` with the points and walls of this
  /// definition, each wall longer than `lg_discretisation_parois` (m, above 0) cut into
  /// the fewest equal pieces not longer than it; the new points follow the others and
  /// take numbers after the largest point number, the pieces numbers after the largest
  /// wall number. Sets the length of every wall of this definition.
  void cis_discretiser_parois(double lg_discretisation_parois,
                              cis_definition_section_en_parois& la_definition_en_parois_discretisee);

  /// The number of junction points that `cis_discretiser_parois` would give with the step
  /// `lg_discretisation_parois`, counted without building them; any count above
  /// `cis_nb_max_points_jonction` may be given as `cis_nb_max_points_jonction` + 1.
  std::int64_t cis_nombre_points_discretises(double lg_discretisation_parois) const;

  /// The number of points and of walls.
  int nb_points() const { return m_les_points_jonction_parois.nombre(); }
  int nb_parois() const { return m_les_parois.nombre(); }
  /// The point at a 1-based position; a position outside stops the run (container).
  const cis_point_jonction_parois& point(int position) const {
    return m_les_points_jonction_parois.consulter<cis_point_jonction_parois>(position);
  }
  /// The wall at a 1-based position; a position outside stops the run (container).
  const cis_paroi& paroi(int position) const { return m_les_parois.consulter<cis_paroi>(position); }
  /// The start and end points of `la_paroi`, resolved from its positions in this definition.
  const cis_point_jonction_parois& point_debut(const cis_paroi& la_paroi) const {
    return point(la_paroi.m_ix_point_debut_paroi);
  }
  const cis_point_jonction_parois& point_fin(const cis_paroi& la_paroi) const {
    return point(la_paroi.m_ix_point_fin_paroi);
  }

  /// Removes every point and wall.
  void vider();

  zal_vector m_les_points_jonction_parois;  ///< of cis_point_jonction_parois
  zal_vector m_les_parois;                  ///< of cis_paroi
};
