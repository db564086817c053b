#pragma once
// The coating-zone check of bonded tendons: after a serviceability solve of a prestressed
// section, the concrete stress is read at ten points of a circle around each bonded tendon,
// on the concrete's linear uncracked behaviour (negative in tension), and compared with a
// limit derived from fctm(t) of the concrete.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "section/vok_gestion_zone.h"

/// Checks the coating circle of the tendon `num_zone_cable_zn8` of the prestressing zone
/// `nom_cable` under the solved `deform_section` (Ex, Ry, Rz) of `label_etat_limite`
/// ("ELS_CAR", "ELS_FRE" or "ELS_QP", solved on the law `num_etat_lim_zn8`) in
/// `label_situation`. The stress at a point is the modulus of the situation's linear
/// serviceability laws times the concrete's strain there (MPa, positive in compression).
/// Writes three bullets per point whose stress lies below the limit and sets `justifie`
/// false then; never sets it true. A tendon of a concrete other than prestressed, or
/// without a limit, is not checked; one in neither a duct nor a contour has no circle and
/// gets a warning.
void vok_justifier_zone_enrobage_precontrainte(std::string_view nom_section, std::string_view nom_cable,
                                               int num_section_zn8, int num_zone_cable_zn8,
                                               int num_etat_lim_zn8, std::string_view label_situation,
                                               std::string_view label_etat_limite,
                                               std::span<const double> deform_section, bool& justifie);

/// The radius of the coating circle of a prestressing zone's tendons, m: 0.1 m plus the
/// duct's radius, or plus the radius of the tendon's own area in a contour; none for a
/// zone in neither.
std::optional<double> vok_rayon_enrobage(const vok_precontrainte& precontrainte);

/// The point `no_point` (1 to 10) of the coating circle of centre (yp, zp): at
/// 36 x `no_point` degrees from the y axis.
std::array<double, 2> vok_point_enrobage(double yp, double zp, double rayon, int no_point);
