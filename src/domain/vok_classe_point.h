#pragma once
// Points and segments of section outlines, with their look-ups, copies and trace edits.
//
// Coordinates (y, z) are in metres. A value not set holds the not-set value of its type.

#include <array>
#include <string>
#include <string_view>

#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// A point of a section outline or zone.
struct vok_point final : zal_element<vok_point> {
  double m_y = vok_nr_double;
  double m_z = vok_nr_double;
  int m_numero_point_zn8 = vok_nr_integer;  ///< kernel point number
  int m_numero_point = vok_nr_integer;      ///< the user's point number
  std::array<double, 2> m_vec_bissectrice = {vok_nr_double, vok_nr_double};
  std::array<double, 2> m_vec_orthogonal = {vok_nr_double, vok_nr_double};
  double m_angle_bissectrice = vok_nr_double;  ///< radians
  int m_numero_point_sym_cible = vok_nr_integer;
  int m_ix_point_sym_cible = vok_nr_integer;
  bool m_est_entrant = false;  ///< re-entrant corner
};

/// A segment of an outline: its two ends and its centre.
struct vok_segment : zal_element<vok_segment> {
  vok_point m_le_point_origine;
  vok_point m_le_point_extremite;
  vok_point m_le_centre;
  int m_la_position = vok_nr_integer;
  int m_le_numero_zone = vok_nr_integer;
  int m_le_numero_segment = vok_nr_integer;
};

/// A vector of the section plane: its y component, then its z component.
using vok_vecteur = std::array<double, 2>;

/// The distance between two points, m.
double vok_distance_points(const vok_point& point_1, const vok_point& point_2);
/// The distance under which two points coincide: 0.001 m, held in single precision.
constexpr double vok_distance_confondus = double(0.001f);
/// The length of the vector.
double vok_norme_vecteur(const vok_vecteur& vecteur);
/// The unit vector of `vecteur`; a norm not above the smallest normal double is a broken
/// invariant (" VOK_vecteur_segment_normalise : Cas impossible ", stop).
vok_vecteur vok_vecteur_norme(const vok_vecteur& vecteur);
/// The unit vector from the origin point to the extremity point; coincident points stop
/// the run as `vok_vecteur_norme` does.
vok_vecteur vok_vecteur_points_normalise(const vok_point& le_point_origine,
                                         const vok_point& le_point_extremite);
/// The segment's extremity minus its origin.
vok_vecteur vok_vecteur_segment(const vok_segment& segment);
/// The unit vector from the segment's origin to its extremity; a segment of no length
/// stops the run as `vok_vecteur_norme` does.
vok_vecteur vok_vecteur_segment_normalise(const vok_segment& segment);

/// The unit vector of `vecteur` turned by +pi/2 (towards z from y); a zero vector stops
/// the run as `vok_vecteur_norme` does.
vok_vecteur vok_vecteur_perpendiculaire_vecteur(const vok_vecteur& vecteur);
/// The unit left normal of the segment's direction: (-dz, dy) normalised; a segment of no
/// length stops the run as `vok_vecteur_norme` does.
vok_vecteur vok_vecteur_perpendiculaire_segment(const vok_segment& segment);
/// The signed angle (radians) from segment_1's direction to segment_2's: positive when
/// segment_2's is reached by a turn from y towards z (a cross product of -0 gives a
/// negative angle). A segment of no length stops the run as `vok_vecteur_norme` does.
double vok_angle_segments(const vok_segment& segment_1, const vok_segment& segment_2);
/// A signed angle folded into [0, pi/2]: the angle between two lines, whichever way they run.
double vok_angle_reduit_vecteurs(double angle_signe_complet);
/// The signed angle (radians) from `vecteur_1` to `vecteur_2`: positive when `vecteur_2`
/// is reached by a turn from y towards z (a cross product of -0 gives a negative angle).
/// A zero vector stops the run as `vok_vecteur_norme` does.
double vok_angle_vecteurs(const vok_vecteur& vecteur_1, const vok_vecteur& vecteur_2);
/// The signed angle (radians) from `vecteur` to the segment's direction, signed as
/// `vok_angle_vecteurs`. A segment of no length stops the run as `vok_vecteur_norme`
/// does, a zero vector with "VOK_Angle_segment_vecteur : cas impossible".
double vok_angle_segment_vecteur(const vok_segment& segment, const vok_vecteur& vecteur);
/// The unit bisector of the two directions; for opposite directions, the unit vector of
/// `vecteur_2` turned by +pi/2. A zero vector stops the run as `vok_vecteur_norme` does.
vok_vecteur vok_vecteur_bissecteur_vecteurs(const vok_vecteur& vecteur_1, const vok_vecteur& vecteur_2);

/// True when the two closed segments cross (ends included, no tolerance); parallel
/// segments never cross, even when collinear and overlapping.
bool vok_existe_intersection_segments(const vok_segment& segment_1, const vok_segment& segment_2);
/// The point where the two segments cross: only its coordinates are set; a default
/// point (coordinates not set) when they do not cross.
vok_point vok_point_intersection_segments(const vok_segment& segment_1, const vok_segment& segment_2);
/// The mean of the two segments, paired end to end as given: each coordinate of its
/// origin, extremity and centre is the mean of the two segments'; its position and
/// number are segment_1's, every other field is default.
vok_segment vok_segment_moyen(const vok_segment& segment_1, const vok_segment& segment_2);
/// The distance between the centres of the two segments, m.
double vok_distance_centres_segments(const vok_segment& segment_1, const vok_segment& segment_2);

/// The element as a point; another class stops the run.
vok_point& vok_pt_point(zal_vector_element& vector_element);
/// A copy of the element as a point; a default point for another class.
vok_point vok_cp_point(const zal_vector_element& vector_element);
/// The element as a segment; another class stops the run.
vok_segment& vok_pt_segment(zal_vector_element& vector_element);
/// A copy of the element as a segment; a default segment for another class.
vok_segment vok_cp_segment(const zal_vector_element& vector_element);

/// The 1-based position of the first point of user number `numero_point`; 0 when none.
int get_position_point(zal_vector& vecteur_points, int numero_point);
/// A copy of the first point of user number `numero_point`; a default point when none.
vok_point get_point(zal_vector& vecteur_points, int numero_point);
/// True when a point of the list lies closer than 0.001 m (single precision) to `point`.
bool existe_point_geometrique(zal_vector& vecteur_points, const vok_point& point);
/// Removes the first point of user number `numero_point`; none is a broken invariant (stop).
void vok_supprimer_point(zal_vector& vecteur_points, int numero_point);

/// Writes one trace line of the point on standard output.
void vok_editer_point(std::string_view label, const vok_point& point);
/// Writes the six trace lines of the segment on standard output.
void vok_editer_segment(std::string_view label, const vok_segment& segment);
