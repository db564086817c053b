#pragma once
// Reinforcement design: the fill coefficients of a section's designable zones that let
// every load case balance with the strains of every material inside its law's bounds at
// the critical points, at the least steel cost.
//
// The method is sequential linear programming. From a uniform steel area with which every
// load case balances, the equilibrium of every load case and the strain bounds at its
// critical points are linearised around the current areas and deformations; one linear
// programme gives the area changes and the deformation increments of all load cases
// together; a moderated step is applied, and so on until the steps vanish. A first
// optimiser limits each step by the start area; when it fails, a second one starts again
// and halves each step until every load case balances. Both end by solving every load
// case again with the bounds enforced.
//
// A load case s is a law number `tab_num_etat_lim[s]` (the limit state), a saved state of
// the section `tab_num_etat[s]` (activation, imposed deformations and law modifications
// of its zones) and the efforts (N, My, Mz) of column s of `tab_efforts`, in the section's
// loading frame. Areas are in m2.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_sect.h"
#include "numerics/matrice.h"

/// The detail of the status (0, 3): a design that carries every load case but that was not
/// shown to hold the least steel.
inline constexpr int dim_non_optimale = 3;

/// Kernel interface: empties the error record, finds section `num_section` and designs it
/// (`dim_dimensionner`). (42000, 0) unless the two number tables and the columns of
/// `tab_efforts` agree in count; (42020, rows) unless `tab_efforts` has 3 rows. Failures
/// are recorded once more under "ZN8_Dimensionner"; the stop-on-error mode leaves 53010
/// and 53020 to the caller.
void zn8_dimensionner(int num_section, std::span<const int> tab_num_etat_lim,
                      std::span<const int> tab_num_etat, const matrice& tab_efforts,
                      std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// Designs the fill coefficients of the designable zones of `pt_section` for the load
/// cases (equal counts, checked by the caller). `opt_choix_base_pref` asks the simplex to
/// start from the variable rows and the first half (1) or all (2) of the equilibrium rows.
/// (0, 1) designed by the first optimiser, (0, 2) by the second; (0, `dim_non_optimale`)
/// by the second, whose region collapsed, and a finishing pass that lowered each zone and
/// pair as far as every load case stays carried, yet without showing the least steel (the
/// design carries every load case); (0, 0) when no critical
/// point of any load case has a strain bound: every designable zone's fill coefficient is
/// then 0.01, the other zones' are kept;
/// (53020, 0) both optimisers failed; (53010, 0) no start area balances some load case;
/// (53000, zone) a designable zone without positive area; (40000, 0) for a lack of storage
/// (more load cases than `dim_nbre_max_sollicitations`) or sizes the simplex refuses
/// (recorded as 40010 or 40020); the failure of a state recall,
/// of the local zone table or of a law lookup otherwise. A fill coefficient below 1e-9 in
/// magnitude at the end becomes 0. The zones' states (activation, imposed deformation, law
/// modification) are given back as they were at the call, kept meanwhile in the buffer
/// state -33554424 of the section. Failures are recorded under "DIM_Dimensionner".
void dim_dimensionner(gbd_section& pt_section, std::span<const int> tab_num_etat_lim,
                      std::span<const int> tab_num_etat, const matrice& tab_efforts,
                      std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// The numbers a design may hold for its load cases (2^24, 128 MB of doubles): the
/// strain inequalities of each case, its linearisation and its deformations. Its linear
/// programme is solved in the variables alone on the rows of the few cases that bound the
/// optimum, so the storage of a design grows with the number of its load cases, and this
/// budget sets how many it may take.
constexpr std::size_t dim_max_coefficients = std::size_t{1} << 24;

/// The most load cases one design of `section` may take within `dim_max_coefficients`,
/// counting for each case two strain inequalities per point of the section's zones, one
/// variable per designable zone and per pair of them, and its linearisation.
int dim_nbre_max_sollicitations(const gbd_section& section);

/// Kernel interface: the most load cases one design of section `num_section` may take
/// (`dim_nbre_max_sollicitations`); a design given more is refused as a lack of storage.
/// The failure of the section's lookup, recorded under
/// "ZN8_Nbre_Max_Sollicitations_Dimensionnement".
void zn8_nbre_max_sollicitations_dimensionnement(int num_section, int& nbre_max, zn8_statut& ier_2);

// Steps of the design, open to tests.

/// The 47 start areas tried in turn: 1e-20, then 1e-6 x 1.5^(k-1) for k = 2 to 47, each
/// the nearest double.
const std::array<double, 47>& dim_tab_sect_acier_max();

/// One strain inequality a . d <= b on the deformation increment d of a load case.
struct dim_inegalite {
  std::array<double, 3> a{};
  double b = 0.0;
};

/// Recalls saved state `num_etat` of `pt_section` and writes into `lignes` (emptied first)
/// the strain inequalities of every critical point of the zones that are active, have a
/// material, a non-zero fill coefficient and an initial deformation: for each existing
/// bound of the zone's law at `num_etat_lim`, the lower one first, the strain plus
/// epsilon_z kept inside it by the square of the deformation precision. A failed recall
/// is recorded under "LOC_Inegalites"; a missing law (43060, material) only by its lookup.
void loc_inegalites(gbd_section& pt_section, int num_etat_lim, int num_etat,
                    std::vector<dim_inegalite>& lignes, zn8_statut& ier_2);
