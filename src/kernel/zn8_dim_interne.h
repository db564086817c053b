#pragma once
// The data that the steps of one reinforcement design share (zn8_dim.h), from the start of
// `dim_dimensionner` to its end, and the optimisers that work on them.
//
// The linear programme minimises c . x subject to a x <= b, x free in sign. Its unknowns
// are, in this order, the area change of each design variable (m2) and, for each load
// case, its deformation increment (strain at the origin, curvatures about y and z). Its
// rows are, in this order: one row per variable (-1 on the variable: the area it may give
// back); then for each load case its strain inequalities on its own deformation columns,
// and its linearised equilibrium written as two opposite sets of three rows, "pos" and
// "neg". Indices here count from 0; zone ranks, as in the local zone table, from 1.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/ligne_libre.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_sect.h"
#include "numerics/matrice.h"

// Symmetry codes of a design variable.
constexpr int glob_simple = 1;  // one zone
constexpr int glob_sym_oy = 2;  // two zones mirrored about the y axis of the loading frame
constexpr int glob_sym_oz = 3;  // two zones mirrored about the z axis

/// Where the blocks of one load case lie in the linear programme.
struct pointeur_soll {
  int nbre_pts = 0;     // number of strain inequalities (point rows)
  int ligne_pts = 0;    // first point row
  int ligne_pos = 0;    // first of the three "pos" equilibrium rows
  int ligne_neg = 0;    // first of the three "neg" equilibrium rows
  int col_deforms = 0;  // first of the three deformation columns
};

/// The load cases of a design.
struct dim_sollicitations {
  std::span<const int> num_etat_lim;
  std::span<const int> num_etat;
  const matrice& efforts;

  int nombre() const { return static_cast<int>(num_etat_lim.size()); }
  /// The applied efforts of load case `s`.
  std::array<double, 3> effort(int s) const { return {efforts(0, s), efforts(1, s), efforts(2, s)}; }
};

using dim_vecteur = std::array<double, 3>;

/// The linearisation of one load case at a deformation.
struct dim_linearisation {
  dim_vecteur efforts{};
  zn8_mat_packee k{};
  double rp_min = 0.0;
  dim_vecteur residu{};
};

/// The trace of a design: one call per traced event, each writing its lines, in the order
/// the design meets them, only when a trace unit is set; nothing is formatted otherwise.
/// The lines are built in one buffer, scratch space that writing does not count as a
/// change of the design.
class dim_trace {
 public:
  /// The banners around the whole design.
  void debut() const;
  void fin() const;

  /// The search of the start area: its first step, each load case, the fill coefficient
  /// given to a zone, each larger area tried (n from 2), and its end, balanced or not.
  void debut_init(double aire) const;
  void init_sollicitation(int s) const;
  void init_remplissage(double c_remplissage) const;
  void augmentation(int n, double aire) const;
  void fin_init(bool equilibre, double aire) const;

  /// Each text as a line.
  void textes(std::initializer_list<const char*> textes) const;
  /// The head of iteration `k` of an optimiser, with the components line for the first.
  void iteration(int k, bool composantes) const;
  /// Load case `s` (from 0) linearised at deformation `d`.
  void sollicitation(int s, const dim_vecteur& d) const;
  /// The linearisation of a load case, as each optimiser shows it.
  void linearisation_1(const dim_linearisation& lin, const dim_vecteur& applique, bool raide) const;
  void linearisation_2(const dim_linearisation& lin, bool raide) const;
  /// A fill coefficient changed by an area step.
  void remplissage(double c_remplissage) const;
  /// The area step of variable `v` (from 0) and its area after it: first optimiser, with
  /// its moderating coefficient, and second.
  void pas_1(int v, double ds_var, double valeur, double coeff_moderateur) const;
  void pas_2(int v, double ds_var, double valeur) const;
  /// Try `t` of the second optimiser's moderating coefficient, and the coefficient kept.
  void moderateur(int t, double coeff_moderateur) const;
  void fin_moderateur(double coeff_moderateur) const;
  /// A failure of the method at iteration `k`, told by `texte`.
  void echec(int k, const char* texte) const;
  /// The control of load case `s` (from 0).
  void controle(int s, bool ok) const;
  /// The success of the second optimiser with its last area step.
  void succes_2(double variation) const;

 private:
  ligne_libre& ligne(std::string_view texte) const;
  void ecrire() const;
  mutable ligne_libre ligne_;
};

/// The data of one design.
struct dim_donnees {
  dim_trace trace;
  gbd_section* pt_section = nullptr;
  const dim_sollicitations* sollicitations = nullptr;
  int nbre_zones = 0;
  std::vector<gbd_zone*> pt_zones;    // the section's zones, by rank - 1
  std::vector<double> surfaces;       // unit area of each designable zone, 0 for the others
  std::vector<double> sauve_c_rempl;  // fill coefficients after the start-area search
  double sect_acier_max = 0.0;        // the start area
  int nbre_vars = 0;
  std::vector<int> sym_vars;                         // symmetry code of each variable
  std::vector<std::array<int, 2>> rangs_zones_vars;  // its zone ranks, the second 0 for one zone
  std::vector<double> sect_min_vars;                 // its least area (0)
  std::vector<double> c;                             // its cost
  matrice a;
  std::vector<double> b;
  std::vector<double> b_eps_lim;  // right-hand sides of the point rows at zero deformation
  std::vector<double> x;          // the last solution
  std::vector<pointeur_soll> pointeurs;
};

using dim_deformations = std::vector<std::array<double, 3>>;

/// First optimiser: steps limited to a quarter of the start area in removal from any one
/// zone, deformations followed by the programme's increments, convergence on residuals,
/// area and deformation steps, then the control. (0, 0), (53020, 0) for a failure of the
/// method, or a kernel failure; failures recorded under "LOC_Optimiser_1".
void loc_optimiser_1(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// Second optimiser: from the start coefficients again, each area step halved until every
/// load case balances within its bounds, deformations taken from those equilibria,
/// convergence on the applied area step, then the control. Statuses as the first; failures
/// recorded under "LOC_Optimiser_2".
void loc_optimiser_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// Recalls the saved state of load case `s` and builds its local zone table; false with
/// the callee's status on failure.
bool loc_preparer_sollicitation(const dim_donnees& dd, int s, zn8_statut& ier_2);

/// The section and limit state of load case `s`: what its local zone table is built for.
eff_cle_table loc_cle(const dim_donnees& dd, int s);
