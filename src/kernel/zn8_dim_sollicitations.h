#pragma once
// The load cases of one design as its steps take them: about frames moved to the section,
// and each distinct one once (zn8_dim.cpp, `dim_dimensionner`).

#include <array>
#include <map>
#include <span>
#include <vector>

#include "kernel/zn8_dim_interne.h"

/// Per load case, the first load case of the same limit state, state and efforts (bit for
/// bit): itself for the first of each. Identical load cases balance alike at any areas:
/// `dim_dimensionner` designs each distinct one once.
std::vector<int> dim_representants(const dim_sollicitations& sollicitations);

/// The scale of each effort component over the load cases: the largest magnitude of N (MN),
/// of MY and of MZ (MN.m) among them. Near twins are told by each component against its own
/// scale, so that the test does not depend on the units: under N = 5 MN, moments 0.5 kN.m
/// apart are not twins where the moments of the set are a few kN.m.
std::array<double, 3> dim_echelles_efforts(const dim_sollicitations& sollicitations);

/// Whether load cases `s` and `t` are near twins: the same limit state and state, and each
/// effort component within `dim_part_jumelles` of its scale `echelles` of the other's (a
/// load table's copies written to another rounding, a combination and the same one with a
/// variable load of next to no effort). Their equilibria at the same areas lie within the
/// solves' tolerance of each other, and so do their strain rows: nearly parallel
/// constraints of the programme.
bool dim_jumelles(const dim_sollicitations& sollicitations, const std::array<double, 3>& echelles, int s,
                  int t);

/// Per load case, its group of near twins (groups numbered from 0 in the order of their
/// first load case): the same limit state and state, and each component in the same cell of
/// a grid of `dim_part_jumelles` of its scale. Two load cases of a group are near twins;
/// two near twins across a cell's edge fall in two groups, which costs one constraint more.
/// The groups do not depend on the order of the load cases. Linear in their number.
std::vector<int> dim_groupes_jumelles(const dim_sollicitations& sollicitations);

// The frames of a design, each moved to the section when the section lies far from its
// origin (the origin of the local zone table, zn8_efforts.h), the efforts of the load cases
// taken about the moved origins; the frames are given back on destruction. The linear
// programme of the design works on the strains of the points and the moments about the
// frame's origin: about a far origin they are large terms that nearly cancel.
class dim_reperes_centres {
 public:
  dim_reperes_centres(gbd_section& section, std::span<const int> tab_num_etat,
                      const matrice& tab_efforts);
  ~dim_reperes_centres();
  dim_reperes_centres(const dim_reperes_centres&) = delete;
  dim_reperes_centres& operator=(const dim_reperes_centres&) = delete;

  const matrice& efforts() const { return efforts_; }

 private:
  gbd_section& section_;
  const zn8_repere repere_;
  std::map<int, zn8_repere> reperes_etats_;
  matrice efforts_;
};

// The distinct load cases of a design, in the order of their first occurrence: a load table
// repeats combinations (a Q of no effort gives G alone again, one case comes under several
// names), and identical load cases (the same limit state, state and efforts, bit for bit)
// balance alike at any areas. The design takes each once, at every stage: its start area,
// the linearisations and rows of its programmes, its controls and probes; a combination
// written k times, in any order, is designed as the distinct set is. The trace numbers
// each load case as the caller does: the first of its occurrences.
class dim_sollicitations_distinctes {
 public:
  explicit dim_sollicitations_distinctes(const dim_sollicitations& toutes);

  /// The distinct load cases.
  dim_sollicitations sollicitations() const {
    return numeros_.empty() ? toutes_ : dim_sollicitations{num_etat_lim_, num_etat_, efforts_};
  }

  /// Names the load cases on `trace` by the caller's numbers, and writes there each one
  /// taken as an earlier identical one.
  void tracer(dim_trace& trace) const;

 private:
  const dim_sollicitations& toutes_;
  std::vector<int> representants_;
  std::vector<int> numeros_;  // the caller's number (from 0) of each distinct one; none without copies
  std::vector<int> num_etat_lim_, num_etat_;
  matrice efforts_;
};
