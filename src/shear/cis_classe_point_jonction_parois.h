#pragma once
// A junction point of the thin-walled model: where walls meet or end.

#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// A junction point; every field starts not set. Coordinates in m.
struct cis_point_jonction_parois : zal_element<cis_point_jonction_parois> {
  /// Writes the point on standard output: its number, its coordinates and, when set, its
  /// principal sectorial area.
  void cis_editer_point_jonction_parois() const;

  int m_no_externe_point = vok_nr_integer;  ///< the number shown in the listings
  double m_y = vok_nr_double;               ///< m, in the section's own frame
  double m_z = vok_nr_double;               ///< m
  double m_curv_final_y = vok_nr_double;    ///< m, in the principal axes, origin at the centroid
  double m_curv_final_z = vok_nr_double;    ///< m
  double m_aire_sectorielle_principale = vok_nr_double;  ///< m2
  double m_variable_lagrange_torsion = vok_nr_double;
};
