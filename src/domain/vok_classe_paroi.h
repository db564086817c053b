#pragma once
// Thin walls: the stretch over which two facing segments of section outlines face each
// other within a maximum thickness, with its ends on both segments, its mid-line and its
// mean thickness (m).

#include <optional>

#include "container/zal_vector.h"
#include "domain/vok_classe_point.h"
#include "driver/vok_utilit.h"

/// A thin wall between two facing segments.
struct vok_paroi : zal_element<vok_paroi> {
  /// The two segments the wall was built from. The wall holds its own copies, so that it
  /// stays whole when the list its segments came from is rebuilt; absent in a default
  /// wall (and the second in a wall that closes an uncovered part of a face).
  std::optional<vok_segment> m_le_pt_segment_1;
  std::optional<vok_segment> m_le_pt_segment_2;
  vok_point m_le_point_origine_segment_1;
  vok_point m_le_point_origine_segment_2;
  vok_point m_le_point_extremite_segment_1;
  vok_point m_le_point_extremite_segment_2;
  vok_segment m_le_segment_moyen;                ///< mid-line
  double m_l_epaisseur_moyenne = vok_nr_double;  ///< mean thickness, m
  int m_la_position = vok_nr_integer;            ///< the common position of its two faces
  int m_le_numero_paroi = vok_nr_integer;        ///< not set when no wall was found
};

/// The element as a wall; another class stops the run.
vok_paroi& vok_pt_paroi(zal_vector_element& vector_element);
/// A copy of the element as a wall, its segments with it; a default wall for another class.
vok_paroi vok_cp_paroi(const zal_vector_element& vector_element);

/// The wall common to segment_1 and segment_2 (paired end to end as given) within the
/// thickness `epaisseur_paroi_max` (m), numbered `le_numero_paroi`: at each end side, the
/// end of one segment and the point facing it on the other, across the mid-line; its
/// thickness is the mean of the distances between the faces at both ends. Segments that
/// do not face each other within that thickness give the default wall (number not set).
/// One end side found without the other is a broken invariant (stop), and so are two
/// segments whose mid-line has no length.
vok_paroi vok_paroi_commune_segments(const vok_segment& segment_1, const vok_segment& segment_2,
                                     double epaisseur_paroi_max, int le_numero_paroi);
