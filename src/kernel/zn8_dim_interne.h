#pragma once
// The data that the steps of one reinforcement design share (zn8_dim.h), from the start of
// `dim_dimensionner` to its end, and the optimisers that work on them.
//
// Each step of the design solves a linear programme that minimises c . x, the cost of the
// area changes x of the design variables (m2), subject to:
//   - one row per variable, -x_v <= b_v: the area it may give back;
//   - for each load case s, its strain inequalities a . d_s <= b at its critical points, on
//     its deformation increment d_s (strain at the origin, curvatures about y and z);
//   - and its linearised equilibrium A_s x + K_s d_s = dF_s: A_s the efforts per unit area
//     of each variable, K_s the section's tangent stiffness, dF_s the residual efforts.
// The programme is solved in reduced form, in x alone (zn8_dim_programme.cpp). Indices
// here count from 0; zone ranks, as in the local zone table, from 1.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ligne_libre.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_dim_seuils.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_gbd_sect.h"
#include "numerics/matrice.h"

// Symmetry codes of a design variable.
constexpr int glob_simple = 1;  // one zone
constexpr int glob_sym_oy = 2;  // two zones mirrored about the y axis of the loading frame
constexpr int glob_sym_oz = 3;  // two zones mirrored about the z axis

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

/// One load case in the linear programme: its strain inequalities and its linearised
/// equilibrium, as the last linearisation left them.
struct dim_cas {
  std::vector<dim_inegalite> points;  // the strain inequalities, right-hand sides at zero deformation
  std::vector<double> b_d_eps;        // their right-hand sides at the current deformation
  std::vector<dim_vecteur> a_var;     // per variable: the change of the efforts per m2 added
  std::array<double, 9> k{};          // the tangent stiffness (K(i, j) at 3 j + i) last taken
  dim_vecteur residu{};               // the applied minus the resisting efforts
  dim_vecteur x_deforms{};            // the deformation increment of the last programme
};

/// What a programme hands to the next one of the same optimiser: the load cases whose rows
/// it kept (in the order they were taken), and the marks of the simplex (1 for a row of the
/// base) on the variable rows and then on the rows of those cases.
struct dim_base_programme {
  std::vector<int> cas;
  std::vector<int> marques;
};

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
  /// The caller's number (from 0) of each load case of the design, by which the trace
  /// names it (`dim_dimensionner` takes each distinct one once); without it, its own.
  void numeroter(std::vector<int> numeros) { numeros_ = std::move(numeros); }
  /// Load case `s` (the caller's number, from 0), taken as the earlier identical `premier`.
  void sollicitation_identique(int s, int premier) const;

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
  /// A programme solved in `tours` rounds on the rows of `retenus` load cases.
  void programme(int tours, int retenus) const;
  /// Try `t` of the second optimiser's moderating coefficient, and the coefficient kept.
  void moderateur(int t, double coeff_moderateur) const;
  void fin_moderateur(double coeff_moderateur) const;
  /// Try `t` of the second optimiser in a trust region of radius `rayon` (m2), from a
  /// design of objective `cout` (m2).
  void region(int t, double rayon, double cout) const;
  /// A failure of the method at iteration `k`, told by `texte`.
  void echec(int k, const char* texte) const;
  /// The head of a control of the design; the verdict of its load case `s` (from 0); its
  /// end, the design of fill coefficients `zones` accepted or not. While the trace is open,
  /// the trace keeps what it showed of its last control and of the last one accepted.
  void debut_controle() const;
  void controle(int s, bool ok) const;
  void fin_controle(bool accepte, const std::vector<gbd_zone*>& zones) const;
  /// Whether the trace shows a control, whether the last one it shows refused its design,
  /// and the fill coefficients (by rank - 1) of the last one it shows accepted (empty when
  /// none did).
  bool controle_montre() const { return controles_ > 0; }
  bool dernier_controle_refuse() const { return dernier_refuse_; }
  const std::vector<double>& remplissages_acceptes() const { return remplissages_acceptes_; }
  /// The area (m2) that the design keeps in the zone of rank `rang`.
  void aire_retenue(int rang, double aire) const;
  /// The success of the second optimiser with its last area step.
  void succes_2(double variation) const;

 private:
  ligne_libre& ligne(std::string_view texte) const;
  void ecrire() const;
  /// The number the trace shows for load case `s` of the design (from 1).
  int numero(int s) const { return (numeros_.empty() ? s : numeros_[static_cast<std::size_t>(s)]) + 1; }
  mutable ligne_libre ligne_;
  std::vector<int> numeros_;
  mutable int controles_ = 0;
  mutable bool dernier_refuse_ = false;
  mutable std::vector<double> remplissages_acceptes_;
};

using dim_deformations = std::vector<std::array<double, 3>>;

struct eff_serie_descentes;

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
  std::vector<double> b_vars;                        // the area it may give back
  std::vector<double> x;                             // its area change in the last programme
  std::vector<dim_cas> cas;                          // the load cases in the programme
  // Per load case, its group of near twins (`dim_groupes_jumelles`, zn8_dim_sollicitations.h):
  // the programmes over the load cases keep one of each group, the probes solve them all.
  // Empty: each load case a group of its own.
  std::vector<int> groupes_jumelles;
  // The scale of each effort component over the load cases (`dim_echelles_efforts`).
  std::array<double, 3> echelles_efforts{};
  // The largest change of any variable, either way, in the programme (m2); unbounded but
  // for the trust region of the second optimiser.
  double rayon = std::numeric_limits<double>::infinity();
  // The part of `rayon` that each variable's change may take (empty: the whole of it).
  std::vector<double> parts_rayon;
  // The second optimiser stopped because its region collapsed, every larger step refused:
  // the finishing pass then lowers the design before it checks it (zn8_dim_finition.h).
  bool effondrement = false;
  // The design carries every load case, but the finishing pass found a lower design that
  // it could not reach, or could not check it (zn8_dim_finition.h).
  bool non_optimale = false;
  // Of those, a design whose walk or check still saw a lower design where it ended (the
  // trace says "non optimal"): the note says so, whatever the steel (a design of a tiny
  // load included).
  bool plus_bas_vu = false;
  // The second optimiser stopped at a design of a tiny load (`dim_acier_infime` of steel or
  // less): the finishing pass is not run, its probes cannot tell such areas apart, and the
  // design is lowered by the control from zero alone (zn8_dim.cpp).
  bool charge_infime = false;
  // Where the solves of a control start, kept from control to control for the life of the
  // design: the last equilibrium within the bounds that each load case reached (loading
  // frame; zero until it has one), and the order in which the load cases are solved, the
  // one that refused the last control first. They let a control decide in a few
  // iterations; only the control of an optimiser's try may refuse on them what a solve
  // from zero would accept, and the last control of a design solves from zero alone
  // (zn8_dim_optimiseurs.cpp). The probes of the finishing pass start from them too
  // (`dim_decider_depuis_equilibre`). A control of a const design updates them.
  mutable dim_deformations equilibres;
  mutable std::vector<int> ordre_controle;
  // Per load case, the controls still to solve from zero alone, and how many the next
  // start that leaves the bounds undecided will skip: a load case whose design sits on a
  // bound leaves them undecided control after control.
  mutable std::vector<int> depart_zero_restant;
  mutable std::vector<int> depart_zero_saut;
  // While a bisection or an exchange of the finishing pass's lowering round probes its
  // designs (the same zones moved from probe to probe), the energy descents of their solves
  // from the last equilibria, one series per load case:
  // once two of a load case's descents failed alike, its probes descend no more
  // (`eff_serie_descentes`). None otherwise.
  mutable std::vector<eff_serie_descentes>* series_sondes = nullptr;
};

/// The area of the zone of rank `rang` (m2): its fill coefficient times its unit area, 0
/// for a zone not designed.
inline double loc_aire_zone(const dim_donnees& dd, int rang) {
  return dd.pt_zones[rang - 1]->c_remplissage * dd.surfaces[rang - 1];
}

/// The steel of the designable zones (m2).
inline double loc_acier(const dim_donnees& dd) {
  double acier = 0.0;
  for (int i = 0; i < dd.nbre_zones; ++i)
    if (dd.surfaces[i] != 0.0) acier += loc_aire_zone(dd, i + 1);
  return acier;
}

/// Shares the areas of the designable zones among the variables as the programme weighs
/// them, whatever share each variable had: each mirrored pair, in the order of the
/// variables, takes the area both its zones still hold (`paire(v, commun)`, `commun` the
/// area taken from each), and each zone keeps the rest to itself (`reste`, by rank - 1; 0
/// for the zones not designed). `reste` is scratch space, reused from call to call.
template <class F>
void loc_partager_aires(const dim_donnees& dd, std::vector<double>& reste, F&& paire) {
  reste.assign(dd.pt_zones.size(), 0.0);
  for (int i = 0; i < dd.nbre_zones; ++i)
    if (dd.surfaces[i] != 0.0) reste[i] = loc_aire_zone(dd, i + 1);
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (dd.sym_vars[v] == glob_simple) continue;
    const auto [i, j] = dd.rangs_zones_vars[v];
    const double commun = std::min(reste[i - 1], reste[j - 1]);
    paire(v, commun);
    reste[i - 1] -= commun;
    reste[j - 1] -= commun;
  }
}

/// The objective of the design as the programme weighs it (m2): the steel of the designable
/// zones, less for each mirrored pair the saving of its cost on the area both its zones
/// hold (`loc_partager_aires`). `reste` is scratch space, reused from call to call.
inline double loc_objectif(const dim_donnees& dd, std::vector<double>& reste) {
  double objectif = 0.0;
  for (int i = 0; i < dd.nbre_zones; ++i)
    if (dd.surfaces[i] != 0.0) objectif += loc_aire_zone(dd, i + 1);
  loc_partager_aires(dd, reste,
                     [&](int v, double commun) { objectif -= 2.0 * (1.0 - dd.c[v]) * commun; });
  return objectif;
}

inline double loc_objectif(const dim_donnees& dd) {
  std::vector<double> reste;
  return loc_objectif(dd, reste);
}

/// The fill coefficients of every zone, by rank - 1: a design of the finishing pass.
inline std::vector<double> loc_lire_remplissages(const dim_donnees& dd) {
  std::vector<double> c(dd.pt_zones.size());
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = dd.pt_zones[i]->c_remplissage;
  return c;
}

inline void loc_remettre_remplissages(const dim_donnees& dd, const std::vector<double>& c) {
  for (std::size_t i = 0; i < c.size(); ++i) dd.pt_zones[i]->c_remplissage = c[i];
}

/// The zone ranks of variable `v` (one or two).
inline std::span<const int> loc_rangs(const dim_donnees& dd, int v) {
  const auto& rangs = dd.rangs_zones_vars[static_cast<std::size_t>(v)];
  return std::span<const int>(rangs).first(rangs[1] == 0 ? 1 : 2);
}

/// First optimiser: steps limited to a quarter of the start area in removal from any one
/// zone, deformations followed by the programme's increments, convergence on residuals,
/// area and deformation steps, then the control. (0, 0), (53020, 0) for a failure of the
/// method, or a kernel failure; failures recorded under "LOC_Optimiser_1".
void loc_optimiser_1(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// Second optimiser: from the start coefficients again, each programme solved in a trust
/// region around a design that every load case carries within its bounds, a step taken
/// only when the control accepts it (directly, or after one correction programme from the
/// equilibrium it reaches in the load case that refused it) and lowers the objective. The
/// rows keep a wide reserve of their bounds first, then a narrow one from where the first
/// phase stops. The region is narrowed before a step that would move a deformation by more
/// than half of it, sized after a step at its edge by the error of the linearisation that
/// step showed (growing only after a step accepted at the first try of its iteration), and
/// shrinks after a refused one (to a quarter while none is accepted yet). Deformations are
/// taken from the control's equilibria. It stops when the programme of the second phase
/// finds no lower objective, when the region has shrunk below a ten-thousandth of the
/// objective or come back to one a try of the same iteration refused, or when its tries
/// are spent; then the finishing pass (`dim_finir`) and the
/// last control from zero. Statuses as the first, (53020, 0) only for a design the last
/// control refuses; failures recorded under "LOC_Optimiser_2".
void loc_optimiser_2(dim_donnees& dd, std::optional<int> opt_choix_base_pref, zn8_statut& ier_2);

/// Solves the programme of the present linearisation of every load case at the costs `c`:
/// `dd.x` receives the area changes and each case its deformation increment. `base` holds
/// the rows to start from and receives those of the optimum; its marks begin with one per
/// variable row (two when `dd.rayon` bounds the changes: the rows of the decreases, then
/// those of the increases). The status of the simplex
/// (0 when solved; `splx_err_allocation` also when the programme's storage is refused).
int dim_resoudre_programme(dim_donnees& dd, std::span<const double> c, dim_base_programme& base);

/// The base that starts a programme from the rows of the load cases `cas`, no row marked.
dim_base_programme dim_base_des_cas(const dim_donnees& dd, std::vector<int> cas);

/// Recalls the saved state of load case `s` and builds its local zone table; false with
/// the callee's status on failure. `precedent`, when not negative, is the load case
/// prepared just before in the same pass, no area changed since: when it has the same state
/// and limit state, its table serves as it stands.
bool loc_preparer_sollicitation(const dim_donnees& dd, int s, zn8_statut& ier_2, int precedent = -1);

/// The section and limit state of load case `s`: what its local zone table is built for.
eff_cle_table loc_cle(const dim_donnees& dd, int s);
