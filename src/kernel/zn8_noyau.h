#pragma once
// The kernel's state: its error record, its parameters, its store of sections and laws.
//
// The kernel is one engine for the whole run, addressed by integer handles chosen by its
// callers; all its module variables live here, in one object reached through
// `zn8_noyau()`. Tests start from a clean kernel with `zn8_noyau_reinitialiser()`.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "base/ligne_libre.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_gbd_sect.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_trace_budget.h"

/// Seams for tests (tests/support/crochets_noyau.h), all empty in a run and asked only in
/// the builds that build the tests (`VOK_CROCHETS_TEST`), whatever their type. `solve` is
/// handed each solve of `eff_solliciter_section` once it has ended (whether it enforced the
/// bounds, whether it started from the zero deformation, and its status) and may change
/// the status: a test makes a solve fail, or disagree with a solve from another start.
/// `preparation` is asked before each preparation of a load case of a design (its index
/// from 0) and may make it fail with a status of its choice, returning false. `dual` is
/// handed the status of the simplex on the dual of each programme of the least objective at
/// a strain plane (zn8_dim_plans.h), once solved, and may change it: a test makes the dual
/// stop as no programme of a design's own reaches.
struct zn8_crochets_test {
  std::function<void(bool bornes, bool depuis_zero, zn8_statut& ier_2)> solve;
  std::function<bool(int s, zn8_statut& ier_2)> preparation;
  std::function<void(int& ier)> dual;
};

/// The interaction diagram's test seam (zn8_diagramme.h): says whether the efforts (N, My,
/// Mz) are inside the domain in place of the equilibrium solve.
using dgi_interieur_test = bool (*)(const std::array<double, 3>& efforts);

struct zn8_noyau_etat {
  zn8_err_enregistrement err;
  zn8_parametres par;
  std::map<int, gbd_section> glob_lst_sections;
  /// The law registry, keyed by (limit state, material): a law of a lower limit state comes
  /// first whatever its material.
  std::map<std::pair<int, int>, gbd_loi> glob_lst_lois;
  /// The local zone table of the section under calculation (zn8_efforts.h).
  std::vector<zone_loc_type> glob_loc_zones;
  /// What the table was built for; no section while it is being built or after a failure.
  eff_cle_table glob_loc_cle;
  /// The origin of the table's frame in the loading frame.
  std::array<double, 2> glob_loc_origine{};
  /// The curvature about z below which the integration does not turn an outline's frame
  /// (zn8_efforts.h), always positive; an equilibrium solve sets its own for its duration.
  double seuil_rotation = eff_seuil_rotation_defaut;
  /// The creep engine's local zone table (zn8_efforts_generalises.h).
  std::vector<zone_loc_g_type> glob_g_loc_zones;
  /// The line that a traced event of the integration is built in, reused (zn8_trace.h).
  ligne_libre ligne_trace;
  /// What the trace file has written of its budget (zn8_trace.h).
  zn8_trace_etat trace;
  /// What the creep table was built for; no section while it is being built or after a failure.
  eff_cle_table glob_g_loc_cle;
  /// The seams of tests; none in a run. A pointer, so that the state needs no construction
  /// at run time (and its accessor no guard).
  const zn8_crochets_test* crochets = nullptr;
  /// The interaction diagram's test seam; none in a run.
  dgi_interieur_test dgi_interieur_impose = nullptr;
};

/// The kernel's state. Inline, with its one instance in the function: the integration and
/// the trace ask for it on every call.
inline zn8_noyau_etat& zn8_noyau() {
  static zn8_noyau_etat etat;
  return etat;
}

/// Brings the kernel back to its state at start (closing the trace file): for tests.
void zn8_noyau_reinitialiser();
