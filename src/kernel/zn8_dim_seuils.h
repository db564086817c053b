#pragma once
// The design's thresholds of "small": below each, an area, a zone or a change is taken as
// nothing, noise, dust or not worth a move. One table, so that each is read beside the
// others it must stay ordered with (the parts of the objective grow from round-off to the
// small zones: 1e-9 < 1e-3 < 5e-3 < 1e-2 < 5e-2).
//
// clang-format off
// | threshold               | value          | what it guards                                     |
// |-------------------------|----------------|----------------------------------------------------|
// | dim_residu              | 1e-9 of fill   | the optimisation's leftovers in an emptied zone    |
// | dim_marge_finale        | 1e-7 relative  | the margin of the last control; below it, noise    |
// | dim_acier_infime        | 1e-7 m2 in all | a tiny load's steel, that probes cannot tell apart |
// | dim_un_cm2              | 1e-4 m2        | an area the listing shows as 1 cm2 at most         |
// | dim_part_zone_vide      | 1e-9 of obj.   | round-off in a zone, not a small zone              |
// | dim_part_poussiere_plan | 1e-3 of obj.   | the dust a plane's least leaves in a zone          |
// | dim_hausse_poussiere    | 1e-3 of obj.   | the rise allowed when dust moves into another zone |
// | dim_gain_abaissement    | 1e-3 of obj.   | the least gain of a lowering round or an exchange  |
// | dim_gain_reprise        | 5e-3 of obj.   | the least gain of an exchange made again           |
// | dim_part_poussiere      | 1e-2 of obj.   | dust the last steps empty where the control allows |
// | dim_gain_controle       | 1e-2 of obj.   | the change the local check asks back (kept at half)|
// | dim_gain_tour           | 1e-2 of obj.   | a round of the finishing pass counted when less    |
// | dim_part_petite_zone    | 5e-2 of obj.   | a small zone: two of them send the check to planes |
// | dim_part_jumelles       | 1e-4 relative  | load cases whose efforts are that near are twins   |
// | dim_part_departage      | 1e-6 of cost   | a variable's cost raised by rank, to break ties    |
// clang-format on
//
// "of obj." is a part of the design's objective (m2: the steel, a mirrored pair's common
// area weighed at its cost); "of fill" a fill coefficient; "relative" a part of each area,
// or of a load case's efforts; "of cost" a part of a variable's cost in the programme.

/// A fill coefficient smaller than this in magnitude after the optimisation is set to 0:
/// what the optimiser's shares leave in a zone it emptied.
inline constexpr double dim_residu = 1e-9;

/// The relative margin of the designed areas at the last control. Next to a zone that
/// keeps 1 / `dim_marge_finale` times the area of a leftover, that leftover is the
/// optimisation's noise, below the margin of the last control.
inline constexpr double dim_marge_finale = 1e-7;

/// The steel of a design of a tiny load (m2): a tenth of a mm2 in all, the area below
/// which the listing of the areas once counted a zone as holding nothing. At such areas the
/// section's stiffness at the zero deformation may lie below the solves' force precision:
/// the walk of the second optimiser stops there, its steps crawling at a control refused
/// after another, and the design is lowered by the control from zero alone.
inline constexpr double dim_acier_infime = 1e-7;

/// An area the listing, the ceiling of the area in cm2, shows as 1 cm2 or nothing (m2).
inline constexpr double dim_un_cm2 = 1e-4;

/// A zone holding at most this part of the objective is empty but for round-off (the
/// optimiser's shares leave 1e-21 to 1e-19 m2 in zones it emptied): it does not count among
/// the small zones, which would run the optimiser again from the design itself.
inline constexpr double dim_part_zone_vide = 1e-9;

/// A zone holding at most this part of the objective after a move to a plane's least is
/// dust: the share of a mirrored pair that the move put there.
inline constexpr double dim_part_poussiere_plan = 1e-3;

/// Moving dust into another zone may raise the objective by this part of it at most: the
/// share of a mirrored pair that the dust held, the least change the lowering counts.
inline constexpr double dim_hausse_poussiere = 1e-3;

/// A lowering round, or a run of exchanges, that gives back less than this part of the
/// objective ends.
inline constexpr double dim_gain_abaissement = 1e-3;

/// A zone whose area is at most this part of the design's objective at the end is dust:
/// what it holds changes the objective by little, but it lists 1 cm2 all the same.
inline constexpr double dim_part_poussiere = 1e-2;

/// The part of the objective that the local check of a design asks back of each change (a
/// move is kept when it gives back half of it).
inline constexpr double dim_gain_controle = 1e-2;

/// An exchange of the lowering that gave steel back is made again only where it gives back
/// this part of the objective, what the local check keeps of a move: below it, the
/// objectives of two designs are the same to the check.
inline constexpr double dim_gain_reprise = 0.5 * dim_gain_controle;

/// A round of the finishing pass (a check that finds a lower design, a lowering and the
/// optimiser) that gives back more than this part of the objective is not counted among its
/// rounds: the pass goes on while its rounds give back that much (up to
/// `dim_tours_finition_max` rounds in all, zn8_dim_finition.h).
inline constexpr double dim_gain_tour = dim_gain_controle;

/// Two load cases of the same limit state and state whose efforts differ by at most this part
/// of the efforts of either are near twins: ten times the solves' force precision, within
/// which their equilibria are told apart by little more than the tolerance each solve
/// leaves (`dim_jumelles`, zn8_dim_sollicitations.h).
inline constexpr double dim_part_jumelles = 1e-4;

/// The part of a variable's cost that its rank adds in the programme of the second
/// optimiser's second phase: each cost raised by this part times the variable's rank (from
/// 0) over the number of variables, so that of two steps that lower the objective alike the
/// programme takes the one whose steel lies in the earlier variables, whatever the order of
/// the load cases. Far below the gain at which
/// the walk stops (a millionth of the objective over a step): the steps it takes are not
/// made for it.
inline constexpr double dim_part_departage = 1e-6;

/// A zone holding at most this part of the objective is small: a design with two of them
/// at its first check is checked as a stalled one, and one shown minimal with two of them
/// is optimised again from the design without them.
inline constexpr double dim_part_petite_zone = 5e-2;
