#pragma once
// Segments of zone outlines and the thin walls between facing segments of a contour and
// its holes.
//
// The thin-wall family pairs facing segments into walls (`vok_paroi`), orders the
// walls' mid-lines and finds the parts of a segment that no wall refers to. Lists hold
// `vok_segment` or `vok_paroi` records; coordinates are in metres, angles in radians.
// Two points closer than 0.001 m (held in single precision) coincide.

#include "container/zal_vector.h"
#include "domain/vok_classe_paroi.h"
#include "domain/vok_classe_point.h"

/// Turns the closed outline `les_points_zone` (of vok_point, the last point joined back
/// to the first) of the kernel zone `le_numero_zone` into segments and appends them to
/// the lists given, each list keeping the outline order. Every segment carries its corner
/// data: at each end the unit bisector of the corner, the unit left normal of the
/// segment, half the signed corner angle (radians) and the re-entrant mark of a corner
/// turning clockwise; for a counterclockwise outline bisectors and normals point into
/// the zone. Segments are numbered on from the length of `liste_complete_segments`, to
/// which every one is appended. A segment that crosses the horizontal line through the
/// middle of the segment midpoints' box is a right or left face by its midpoint's y, any
/// other an upper or lower face by its midpoint's z. With `option_stricte` a face is
/// kept only when it runs as a counterclockwise outline runs there (upper faces towards
/// -y, lower towards +y, right faces upwards, left downwards) and makes with the
/// horizontal an angle below `angle_horizontal_max` (radians) for an upper or lower
/// face, above it for a right or left face. `erco` is neither read nor set.
void vok_selectionner_segments_contour(const zal_vector& les_points_zone, int le_numero_zone,
                                       double angle_horizontal_max, bool option_stricte,
                                       zal_vector& les_segments_sup, zal_vector& les_segments_inf,
                                       zal_vector& les_segments_droite, zal_vector& les_segments_gauche,
                                       zal_vector& liste_complete_segments, bool& erco);

/// True when some segment of the list has its origin closer than 0.001 m to the point.
bool vok_est_origine_segment(const vok_point& le_pt_point, const zal_vector& les_segments);

/// The position (from 1) of the segment whose extremity is the origin of no segment of
/// the list: the last segment of an open chain. Two such segments, or none, are broken
/// invariants ("Vok_Numero_segment_origine : Cas impossible 1", "... 2"; stop).
int vok_numero_segment_origine(const zal_vector& les_segments);

/// A new list of the segments of an open chain taken from its last segment back: the
/// chain s1, s2, ..., sm (each extremity the next origin) comes out sm, ..., s2, s1.
zal_vector vok_segments_ordonnes(const zal_vector& les_segments);

/// Takes the occupied segment out of the free segments of one line, positions along the
/// line being distances from `le_point_origine_segment`: a free segment that holds the
/// occupied one strictly inside becomes its part before it, and its part after it is
/// appended; one that holds only the occupied origin (or extremity) strictly inside is
/// cut there; any other (one covered whole too) stays. A part keeps every other field of
/// its free segment.
void vok_modifier_segments_libres(const vok_segment& le_segment_occupe,
                                  const vok_point& le_point_origine_segment,
                                  zal_vector& les_segments_libres);

/// A new list of the mid-lines of the walls of position `position_segments` (of every
/// wall for 0), ordered by `vok_segments_ordonnes`.
zal_vector vok_segments_moyens_parois(const zal_vector& les_parois, int position_segments);

/// `liste_segments_libres` becomes `le_segment` less every face segment of a wall (its
/// first face, else its second) that carries the same segment number.
void vok_liste_segments_libres(const vok_segment& le_segment, const zal_vector& les_parois,
                               zal_vector& liste_segments_libres);

/// Appends to `les_parois` the walls between the segments of a contour (kernel zone
/// number `le_numero_contour`) and of its holes: first between every pair whose lines
/// make an angle of at most `angle_parois_max` (radians), the first of the pair on the
/// contour or the two in different zones, that face each other within
/// `epaisseur_paroi_max` (m); then, for each contour segment of position 1 or 2, between
/// each of its free parts and the facing segments of the other zones of its position (one
/// or two walls must result, and at most one part may stay uncovered: broken invariants
/// "VOK_Construire_parois : Cas impossible 1" and "... 2"), the uncovered part being
/// closed by one more wall. Walls are numbered from 1. A pair whose mid-line has no
/// length (two faces running opposite over the same stretch) gives no wall. `erco` is
/// neither read nor set.
void vok_construire_parois(int le_numero_contour, double angle_parois_max, double epaisseur_paroi_max,
                           const zal_vector& les_segments, zal_vector& les_parois, bool& erco);
