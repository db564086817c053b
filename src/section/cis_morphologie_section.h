#pragma once
// The morphology of a solid section, which the shear command works on: the section's
// outline and holes as contours of numbered points, then the nodes and branches that
// the "MORP" block gives.
//
// The section command fills the name and the contours; the rest of the block belongs to
// the shear subsystem. Until that subsystem reads it, `cis_decoder_morphologie` is a
// stand-in that skips the block to its end word.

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

/// The morphology of a section.
class cis_morphologie_section {
 public:
  /// Sets the section name and reads the rest of the "MORP" block up to "FIN_MORP"
  /// (stand-in: the block is skipped; a wrong end word stops the run).
  void cis_decoder_morphologie(std::string_view nom_section, bool& erco);

  std::string m_le_nom_section = cadrer(vok_nr_chaine, 32);  ///< "N_R" until "MORP" is read
  zal_vector m_les_contours;                                 ///< of cis_contour
};
