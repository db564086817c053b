// The finishing pass of the designs of the second optimiser (zn8_dim_finition.h).

#include "kernel/zn8_dim_finition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_optimiseurs.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_trace.h"
#include "numerics/matrice.h"
#include "numerics/splx_x2.h"

namespace {

// A round that gives back less than this part of the steel ends the lowering.
constexpr double gain_minimal = 1e-3;
// The part of the steel that the local check of a design asks back of each change.
constexpr double gain_controle = 1e-2;
// The bisection of a lowering stops within this part of the area it could give back.
constexpr double precision_relative = 2.5e-4;
// The rounds of lowering of one call, at most: the second optimiser, run after them, takes
// larger steps than their crawl.
constexpr int tours_max = 4;

// The objective of the design as the programme weighs it, whatever the share of each zone's
// area among its variables: the steel of the designable zones, less for each mirrored pair
// (in the order of the variables) the saving of its cost on the area both its zones still
// hold, that area then taken from them. `reste` is scratch space, reused from call to call.
double loc_objectif(const dim_donnees& dd, std::vector<double>& reste) {
  reste.assign(dd.pt_zones.size(), 0.0);
  double objectif = 0.0;
  for (int i = 0; i < dd.nbre_zones; ++i)
    if (dd.surfaces[i] != 0.0) {
      reste[i] = loc_aire_zone(dd, i + 1);
      objectif += reste[i];
    }
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (dd.sym_vars[v] == glob_simple) continue;
    const auto [i, j] = dd.rangs_zones_vars[v];
    const double commun = std::min(reste[i - 1], reste[j - 1]);
    objectif -= 2.0 * (1.0 - dd.c[v]) * commun;
    reste[i - 1] -= commun;
    reste[j - 1] -= commun;
  }
  return objectif;
}

// The fill coefficients of every zone: a design of the finishing pass.
std::vector<double> loc_lire_remplissages(const dim_donnees& dd) {
  std::vector<double> c(dd.pt_zones.size());
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = dd.pt_zones[i]->c_remplissage;
  return c;
}

void loc_remettre_remplissages(const dim_donnees& dd, const std::vector<double>& c) {
  for (std::size_t i = 0; i < c.size(); ++i) dd.pt_zones[i]->c_remplissage = c[i];
}

void loc_tracer(const char* texte, int v, double rendu) {
  if (!zn8_trace_ouverte()) return;
  ligne_libre ligne;
  ligne << texte << v + 1 << "   Aire rendue : " << rendu;
  zn8_trace_ecrire(ligne);
}

// The designs that the lowering found refused, by their fill coefficients. Steel taken out
// of zones, none added, does not widen what a section carries near its design: a design
// whose every area is at most that of a refused one is taken as refused without a solve.
// That can only keep steel, never accept a design: the last control solves every load case
// from zero.
class loc_refus_connus {
 public:
  bool domine(const dim_donnees& dd) const {
    for (const std::vector<double>& refuse : refuses_) {
      bool dessous = true;
      for (std::size_t i = 0; i < refuse.size() && dessous; ++i)
        dessous = dd.pt_zones[i]->c_remplissage <= refuse[i];
      if (dessous) return true;
    }
    return false;
  }
  // Whether every load case is carried (`dim_porte`), a design below a refused one refused
  // at once; a refused design is kept.
  bool porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2) {
    if (domine(dd)) return false;
    if (dim_porte(dd, premier, ier_2)) return true;
    if (ier_2[0] == 0) refuses_.push_back(loc_lire_remplissages(dd));
    return false;
  }

 private:
  std::vector<std::vector<double>> refuses_;
};

// The energy descents of the probes of one bisection or one exchange, which move the same
// zones from probe to probe: a series per load case (`dim_donnees::series_sondes`) while
// it lasts.
class loc_series_sondes {
 public:
  explicit loc_series_sondes(const dim_donnees& dd)
      : dd_(dd), series_(static_cast<std::size_t>(dd.sollicitations->nombre())) {
    dd_.series_sondes = &series_;
  }
  ~loc_series_sondes() { dd_.series_sondes = nullptr; }
  loc_series_sondes(const loc_series_sondes&) = delete;
  loc_series_sondes& operator=(const loc_series_sondes&) = delete;

 private:
  const dim_donnees& dd_;
  std::vector<eff_serie_descentes> series_;
};

// Lowers every zone of variable `v` by the same area, the most that keeps every load case
// carried, to the precision of the bisection; returns the steel given back (m2). The
// zones keep their exact fill coefficients when none can be given back.
double loc_abaisser_variable(dim_donnees& dd, int v, int& premier, zn8_statut& ier_2,
                             loc_refus_connus& refus) {
  const std::span<const int> rangs = loc_rangs(dd, v);
  std::array<double, 2> c_depart{}, aire_depart{};
  double a_min = 0.0;
  for (std::size_t k = 0; k < rangs.size(); ++k) {
    c_depart[k] = dd.pt_zones[rangs[k] - 1]->c_remplissage;
    aire_depart[k] = loc_aire_zone(dd, rangs[k]);
    a_min = k == 0 ? aire_depart[k] : std::min(a_min, aire_depart[k]);
  }
  if (!(a_min > 0.0)) return 0.0;
  const loc_series_sondes series(dd);
  const auto fixer = [&](double baisse) {
    for (std::size_t k = 0; k < rangs.size(); ++k) {
      gbd_zone& zone = *dd.pt_zones[rangs[k] - 1];
      if (baisse == 0.0)
        zone.c_remplissage = c_depart[k];
      else if (baisse >= aire_depart[k])
        zone.c_remplissage = 0.0;
      else
        zone.c_remplissage = (aire_depart[k] - baisse) / dd.surfaces[rangs[k] - 1];
    }
  };
  const auto porte = [&](double baisse) {
    fixer(baisse);
    return refus.porte(dd, premier, ier_2);
  };
  // The least step first: a zone that cannot give anything back, the most common case
  // once the optimiser has ended, is told by one probe near the last equilibria instead of
  // a probe of the whole area, far from them, that costs a long solve to refuse. Then the
  // whole area (a zone that no load case needs), then the bisection between them.
  const double pas = precision_relative * a_min;
  double bas = 0.0;
  if (porte(pas)) {
    bas = pas;
    if (porte(a_min)) {
      bas = a_min;
    } else {
      double haut = a_min;
      while (haut - bas > pas && ier_2[0] == 0) {
        const double milieu = 0.5 * (bas + haut);
        (porte(milieu) ? bas : haut) = milieu;
      }
    }
  }
  if (ier_2[0] != 0) bas = 0.0;
  fixer(bas);
  return bas * static_cast<double>(rangs.size());
}

// Moves steel from zone `i` to zone `j` (ranks) when that lowers the steel: `i` lowered by
// a part of its area, `j` raised by the least area (bisection) that keeps every load case
// carried, kept when less than what `i` gave by a thousandth of the steel `acier`. Where the section
// sits at a kink of its capacity (a bar just yielding, a bound just reached), no zone alone can give
// anything back, the linearised programme's steps are all refused, and yet a change of both lowers the
// steel. The parts tried go down to a thirty-second: where a third zone would have to follow
// (three bars that all yield balance the three efforts), only a small exchange between two
// keeps every load case carried. Returns the steel given back (m2).
double loc_echanger(dim_donnees& dd, int i, int j, double acier, int& premier, zn8_statut& ier_2,
                    loc_refus_connus& refus) {
  gbd_zone& zone_i = *dd.pt_zones[i - 1];
  gbd_zone& zone_j = *dd.pt_zones[j - 1];
  const double c_i = zone_i.c_remplissage, c_j = zone_j.c_remplissage;
  const double a_i = loc_aire_zone(dd, i), a_j = loc_aire_zone(dd, j);
  if (!(a_i > 0.0)) return 0.0;
  const loc_series_sondes series(dd);
  for (const double part : {0.5, 0.125, 0.03125}) {
    const double baisse = part * a_i;
    const auto porte = [&](double hausse) {
      zone_i.c_remplissage = (a_i - baisse) / dd.surfaces[i - 1];
      zone_j.c_remplissage = (a_j + hausse) / dd.surfaces[j - 1];
      return refus.porte(dd, premier, ier_2);
    };
    // Nothing worth unless `j` needs less than `i` gave by a thousandth of the steel.
    double haut = baisse - gain_minimal * acier;
    if (!(haut > 0.0)) break;
    if (!porte(haut)) {
      if (ier_2[0] != 0) break;
      continue;
    }
    double bas = 0.0;
    for (int k = 0; k < 6 && ier_2[0] == 0; ++k) {
      const double milieu = 0.5 * (bas + haut);
      (porte(milieu) ? haut : bas) = milieu;
    }
    if (ier_2[0] != 0) break;
    // The least raise found, which the control accepted.
    zone_i.c_remplissage = (a_i - baisse) / dd.surfaces[i - 1];
    zone_j.c_remplissage = (a_j + haut) / dd.surfaces[j - 1];
    return baisse - haut;
  }
  zone_i.c_remplissage = c_i;
  zone_j.c_remplissage = c_j;
  return 0.0;
}

// ---- Moves of several zones together ----
//
// At a fixed strain plane of a load case, each zone's stress depends on its strain alone,
// so the efforts of the steel are linear in the areas: the least steel that balances the
// load case at a given plane within every bound is a small linear programme in the areas,
// exact where the optimiser's programme is only tangent. Near a kink of the capacity
// (bars just yielding, the concrete on its plateau) the tangent programme finds no lower
// objective, while the least steel over the planes may still fall when the plane moves:
// the descent below searches the plane of the load case that binds for it.

// The load case that binds the design, when one alone does: the only one whose equilibrium
// in `equilibres` lies within 5 % of some strain bound (the wide reserve of the optimiser's
// rows is 3 %), or the only load case of the design; -1 otherwise.
int loc_cas_liant(const dim_donnees& dd, const dim_deformations& equilibres) {
  if (dd.sollicitations->nombre() == 1) return 0;
  int liant = -1;
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    bool lie = false;
    for (const dim_inegalite& ligne : dd.cas[static_cast<std::size_t>(s)].points) {
      const auto& a = ligne.a;
      const auto& d = equilibres[static_cast<std::size_t>(s)];
      const double jeu = ligne.b - (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]);
      lie = lie || jeu <= 5e-2 * std::abs(ligne.b);
    }
    if (!lie) continue;
    if (liant >= 0) return -1;
    liant = s;
  }
  return liant;
}

// The least steel of the designable zones that balances a load case (its local zone table
// built) at a strain plane within every strain bound of its rows: a programme in the areas
// of those zones (m2), no area negative, the efforts of the steel added to those of the rest
// of the section equal to the applied ones.
class loc_acier_au_plan {
 public:
  loc_acier_au_plan(const dim_donnees& dd, int s) : dd_(dd), s_(s), cle_(loc_cle(dd, s)) {
    for (int i = 0; i < dd.nbre_zones; ++i)
      if (dd.surfaces[static_cast<std::size_t>(i)] != 0.0) rangs_.push_back(i + 1);
    const int n = static_cast<int>(rangs_.size());
    a_ = matrice(n + 6, n);
    for (int k = 0; k < n; ++k) a_(k, k) = -1.0;
    b_.assign(static_cast<std::size_t>(n + 6), 0.0);
    c_.assign(static_cast<std::size_t>(n), 1.0);
    x_.assign(static_cast<std::size_t>(n), 0.0);
    marques_.assign(static_cast<std::size_t>(n + 6), 0);
  }

  /// The least steel (m2) at plane `d`, the areas by zone rank - 1 (0 for the zones not
  /// designed) in `aires`; infinite where the plane leaves a bound or no areas balance.
  double operator()(const dim_vecteur& d, std::vector<double>& aires) {
    constexpr double infini = std::numeric_limits<double>::infinity();
    for (const dim_inegalite& ligne : dd_.cas[static_cast<std::size_t>(s_)].points)
      if (ligne.a[0] * d[0] + ligne.a[1] * d[1] + ligne.a[2] * d[2] > ligne.b) return infini;
    const int n = static_cast<int>(rangs_.size());
    if (n == 0) return infini;
    // The efforts of the rest of the section: those of the section less its designable steel.
    std::array<double, 3> reste{};
    eff_efforts_section(cle_, d, reste, nullptr, nullptr);
    for (int k = 0; k < n; ++k) {
      const std::size_t i = static_cast<std::size_t>(rangs_[static_cast<std::size_t>(k)] - 1);
      const std::array<double, 3> f = eff_mat_acier(cle_, static_cast<int>(i) + 1, d);
      for (int e = 0; e < 3; ++e) {
        reste[static_cast<std::size_t>(e)] -=
            dd_.pt_zones[i]->c_remplissage * f[static_cast<std::size_t>(e)];
        a_(n + e, k) = f[static_cast<std::size_t>(e)] / dd_.surfaces[i];
        a_(n + 3 + e, k) = -a_(n + e, k);
      }
    }
    const std::array<double, 3> applique = dd_.sollicitations->effort(s_);
    for (int e = 0; e < 3; ++e) {
      const double r = applique[static_cast<std::size_t>(e)] - reste[static_cast<std::size_t>(e)];
      b_[static_cast<std::size_t>(n + e)] = r;
      b_[static_cast<std::size_t>(n + 3 + e)] = -r;
    }
    // Each programme starts from the rows of the last optimum: the planes tried are close.
    double f = 0.0;
    int ier = 0;
    splx_solve(a_, b_, c_, x_, f, ier, marques_);
    if (ier != 0) {
      std::fill(marques_.begin(), marques_.end(), 0);
      return infini;
    }
    aires.assign(dd_.pt_zones.size(), 0.0);
    double acier = 0.0;
    for (int k = 0; k < n; ++k) {
      const double aire = std::max(x_[static_cast<std::size_t>(k)], 0.0);
      aires[static_cast<std::size_t>(rangs_[static_cast<std::size_t>(k)] - 1)] = aire;
      acier += aire;
    }
    return acier;
  }

 private:
  const dim_donnees& dd_;
  int s_;
  eff_cle_table cle_;
  std::vector<int> rangs_;
  matrice a_;
  std::vector<double> b_, c_, x_;
  std::vector<int> marques_;
};

// The moves of the plane at one step of the descent, at most.
constexpr int avances_max = 20;

// The search of the least steel over the plane, from its plane `d`, with its least steel
// `meilleur` and the areas `meilleures` of that steel: each component of the plane moved
// both ways by a step that halves from `debut` while above `fin`, as long as a move lowers
// the steel; with `diagonales`, where no such move does, two components at once (the
// least steel may fall along a diagonal only, between the planes where a bar starts to
// yield). Returns the step it would have tried next.
double loc_chercher_plan(loc_acier_au_plan& acier_au_plan, dim_vecteur& d, double& meilleur,
                         std::vector<double>& meilleures, double debut, double fin, bool diagonales) {
  std::vector<double> aires;
  const auto essayer = [&](const dim_vecteur& essai) {
    const double acier = acier_au_plan(essai, aires);
    if (!(acier < meilleur)) return false;
    meilleur = acier;
    meilleures = aires;
    d = essai;
    return true;
  };
  double pas = debut;
  for (; pas > fin; pas *= 0.5)
    for (int k = 0, avance = 1; avance && k < avances_max; ++k) {
      avance = 0;
      for (std::size_t e = 0; e < 3; ++e)
        for (const double signe : {1.0, -1.0}) {
          dim_vecteur essai = d;
          essai[e] += signe * pas;
          if (essayer(essai)) avance = 1;
        }
      if (avance || !diagonales) continue;
      for (std::size_t e = 0; e < 3; ++e)
        for (std::size_t f = e + 1; f < 3; ++f)
          for (const double signe_e : {1.0, -1.0})
            for (const double signe_f : {1.0, -1.0}) {
              dim_vecteur essai = d;
              essai[e] += signe_e * pas;
              essai[f] += signe_f * pas;
              if (essayer(essai)) avance = 1;
            }
    }
  return pas;
}

// The descent of the steel over the plane of the load case `s` that binds the design,
// from its equilibrium `d`: a search by coordinates, each component of the plane moved
// both ways by a step that halves from a quarter of the plane's size to a thousandth of
// it (the check asks half a hundredth of the steel back; finer moves are left to the
// optimiser that runs after it). Returns the areas of the plane of least steel found, when
// that steel is below the design's by `gain` (m2); empty otherwise.
std::vector<double> loc_descente_au_plan(const dim_donnees& dd, int s, dim_vecteur d, double gain,
                                         zn8_statut& ier_2) {
  if (!loc_preparer_sollicitation(dd, s, ier_2)) return {};
  loc_acier_au_plan acier_au_plan(dd, s);
  std::vector<double> meilleures;
  double meilleur = acier_au_plan(d, meilleures);
  const double taille = std::sqrt(loc_norme_2(d));
  loc_chercher_plan(acier_au_plan, d, meilleur, meilleures, 0.25 * taille, 1e-3 * taille, false);
  if (!(meilleur <= loc_acier(dd) - gain)) meilleures.clear();
  return meilleures;
}

// The steps of the move of a stalled design to its plane's least steel, relative to the
// plane's size: the search by coordinates down to `plan_grossier`, on to `plan_fin` when
// it has found half the gain asked, and then again from `plan_diagonales` down to
// `plan_final` with the diagonal moves.
constexpr double plan_grossier = 1e-2;
constexpr double plan_fin = 1e-3;
constexpr double plan_diagonales = 4e-3;
constexpr double plan_final = 1e-4;

// Moves a design whose optimiser stalled under its one load case to the least steel over
// that case's strain plane, searched from its equilibrium `d_equilibre`, when that steel
// is below the design's by half a hundredth. That design balances the load case at that
// plane within every bound; a probe (`dim_porte`) confirms it, and the design is put back
// otherwise. True when the design moved.
//
// Under one load case the least steel of a design is the least, over the planes, of the
// least steel at a plane. A walk that stalls at a kink of the capacity (bars just
// yielding, a bound just reached) leaves the design where the tangent programme finds
// no lower objective, while that least steel may lie several per cent lower with the
// steel spread over other zones. The lowering's bisections and exchanges between two
// zones reach it only by many probes, each a solve; the search over the plane reaches it
// by small programmes, without a solve.
bool loc_aller_au_plan(dim_donnees& dd, const dim_vecteur& d_equilibre, zn8_statut& ier_2) {
  const double acier = loc_acier(dd), gain = 0.5 * gain_controle * acier;
  if (!loc_preparer_sollicitation(dd, 0, ier_2)) return false;
  loc_acier_au_plan acier_au_plan(dd, 0);
  std::vector<double> aires;
  dim_vecteur d = d_equilibre;
  double meilleur = acier_au_plan(d, aires);
  // An equilibrium on a bound (beyond it by the rounding) leaves the programme without
  // areas at its plane: the design then sits on a bound, not at a kink, and the search from
  // there finds no plane within the bounds.
  if (!std::isfinite(meilleur)) return false;
  const double taille = std::sqrt(loc_norme_2(d));
  const double suite =
      loc_chercher_plan(acier_au_plan, d, meilleur, aires, 0.25 * taille, plan_grossier * taille, false);
  // A search that has not found half the gain by then seldom finds the whole.
  if (!(meilleur <= acier - 0.5 * gain)) return false;
  loc_chercher_plan(acier_au_plan, d, meilleur, aires, suite, plan_fin * taille, false);
  loc_chercher_plan(acier_au_plan, d, meilleur, aires, plan_diagonales * taille, plan_final * taille,
                    true);
  if (!(meilleur <= acier - gain)) return false;
  const std::vector<double> design = loc_lire_remplissages(dd);
  for (std::size_t i = 0; i < aires.size(); ++i)
    if (dd.surfaces[i] != 0.0) dd.pt_zones[i]->c_remplissage = aires[i] / dd.surfaces[i];
  int premier = 0;
  if (dim_porte(dd, premier, ier_2)) {
    dd.trace.textes({"          ==> Finition : moindre acier au plan de la sollicitation"});
    return true;
  }
  loc_remettre_remplissages(dd, design);
  return false;
}

}  // namespace

bool dim_porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2) {
  // The many solves of a bisection are not traced: the lowering traces what each gave.
  struct sans_trace_equilibre {
    bool trace = std::exchange(zn8_par().zn8_par_trace_equilibre, false);
    ~sans_trace_equilibre() { zn8_par().zn8_par_trace_equilibre = trace; }
  } sans_trace;
  const int ns = dd.sollicitations->nombre();
  for (int k = 0; k < ns; ++k) {
    const int s = (premier + k) % ns;
    if (!loc_preparer_sollicitation(dd, s, ier_2)) return false;
    // From the last equilibrium first, where that start decides; from zero otherwise.
    const dim_decision decision = dim_decider_depuis_equilibre(dd, s);
    if (decision == dim_decision::porte) continue;
    zn8_statut ier_equilibre{err_equilibre, 0};
    if (decision == dim_decision::indecise) {
      std::array<double, 3> d{0.0, 0.0, 0.0};
      ier_equilibre = {0, 0};
      eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, dd.sollicitations->effort(s), d,
                             ier_equilibre);
    }
    if (ier_equilibre[0] != 0) {
      premier = s;
      return false;
    }
  }
  return true;
}

double dim_abaisser(dim_donnees& dd, zn8_statut& ier_2) {
  ier_2 = {0, 0};
  double rendu_total = 0.0;
  int premier = 0;
  loc_refus_connus refus;
  for (int tour = 0; tour < tours_max; ++tour) {
    const double avant = loc_acier(dd);
    double rendu = 0.0;
    // The zones alone, then the mirrored pairs.
    for (const bool paires : {false, true})
      for (int v = 0; v < dd.nbre_vars && ier_2[0] == 0; ++v) {
        if ((dd.sym_vars[static_cast<std::size_t>(v)] != glob_simple) != paires) continue;
        const double r = loc_abaisser_variable(dd, v, premier, ier_2, refus);
        loc_tracer(paires ? "          ==> Finition, paire, variable "
                          : "          ==> Finition, zone, variable ",
                   v, r);
        rendu += r;
      }
    // When no zone nor pair can give anything back, steel moved from one zone to another.
    for (int i = 1; i <= dd.nbre_zones && ier_2[0] == 0 && !(rendu > gain_minimal * avant); ++i)
      for (int j = 1; j <= dd.nbre_zones && ier_2[0] == 0; ++j) {
        if (i == j || dd.surfaces[i - 1] == 0.0 || dd.surfaces[j - 1] == 0.0) continue;
        const double r = loc_echanger(dd, i, j, avant, premier, ier_2, refus);
        if (r > 0.0) {
          loc_tracer("          ==> Finition, echange de la zone de rang ", i - 1, r);
          rendu += r;
        }
      }
    if (ier_2[0] != 0) break;
    rendu_total += rendu;
    if (!(rendu > gain_minimal * avant)) break;
  }
  return rendu_total;
}

dim_verdict dim_verifier_minimal(dim_donnees& dd, zn8_statut& ier_2, const dim_deformations* equilibres,
                                 bool au_plan) {
  ier_2 = {0, 0};
  const std::vector<double> design = loc_lire_remplissages(dd);
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  const double delta = gain_controle * objectif;
  int premier = 0;
  // Whether the design changed by `changer` lowers the objective by half the hundredth at
  // least and carries every load case; the design is put back unless it does.
  const auto porte = [&](const auto& changer) {
    changer();
    const bool p = loc_objectif(dd, reste) <= objectif - 0.5 * delta && dim_porte(dd, premier, ier_2);
    if (!p || ier_2[0] != 0) loc_remettre_remplissages(dd, design);
    return p && ier_2[0] == 0;
  };
  const auto verdict = [&](bool plus_bas, dim_verdict v_plus_bas = dim_verdict::plus_bas) {
    const dim_verdict v = ier_2[0] != 0 ? dim_verdict::echec
                          : plus_bas    ? v_plus_bas
                                        : dim_verdict::minimal;
    dd.trace.textes({v == dim_verdict::minimal ? "          ==> Controle local : minimal"
                     : v == dim_verdict::echec
                         ? "          ==> Controle local : echec"
                         : "          ==> Controle local : dimensionnement plus bas"});
    return v;
  };
  if (!(delta > 0.0)) return verdict(false);
  // Each zone alone, then both zones of each mirrored pair, lowered by the thousandth.
  for (int v = 0; v < dd.nbre_vars; ++v) {
    const std::span<const int> rangs = loc_rangs(dd, v);
    const double part = delta / static_cast<double>(rangs.size());
    bool assez = true;
    for (int rang : rangs) assez = assez && loc_aire_zone(dd, rang) >= part;
    if (!assez) continue;
    const bool p = porte([&] {
      for (int rang : rangs)
        dd.pt_zones[rang - 1]->c_remplissage = (loc_aire_zone(dd, rang) - part) / dd.surfaces[rang - 1];
    });
    if (p || ier_2[0] != 0) return verdict(p);
  }
  // Several zones together: along the last programme's step, scaled to give back the
  // hundredth, then to the least steel of the plane of the load case that binds alone.
  if (equilibres != nullptr && dd.x.size() == static_cast<std::size_t>(dd.nbre_vars)) {
    std::vector<double> pas(dd.pt_zones.size(), 0.0);
    double baisse = 0.0;
    for (int v = 0; v < dd.nbre_vars; ++v) {
      const std::span<const int> rangs = loc_rangs(dd, v);
      for (int rang : rangs)
        pas[static_cast<std::size_t>(rang - 1)] += dd.x[v] / static_cast<double>(rangs.size());
      baisse -= dd.x[v];
    }
    if (baisse > 0.0) {
      const double t = delta / baisse;
      const bool p = porte([&] {
        for (std::size_t i = 0; i < pas.size(); ++i)
          if (dd.surfaces[i] != 0.0)
            dd.pt_zones[i]->c_remplissage = std::max(design[i] + t * pas[i] / dd.surfaces[i], 0.0);
      });
      if (p || ier_2[0] != 0) return verdict(p);
    }
  }
  const int liant = equilibres == nullptr || !au_plan ? -1 : loc_cas_liant(dd, *equilibres);
  if (liant >= 0) {
    const std::vector<double> aires = loc_descente_au_plan(
        dd, liant, (*equilibres)[static_cast<std::size_t>(liant)], 0.5 * delta, ier_2);
    if (ier_2[0] != 0) return verdict(false);
    // The whole move first, then a part of it: the other load cases may refuse the whole.
    for (const double t : {1.0, 0.5, 0.25}) {
      if (aires.empty()) break;
      const bool p = porte([&] {
        for (std::size_t i = 0; i < aires.size(); ++i)
          if (dd.surfaces[i] != 0.0)
            dd.pt_zones[i]->c_remplissage = design[i] + t * (aires[i] / dd.surfaces[i] - design[i]);
      });
      if (p || ier_2[0] != 0)
        return verdict(p, t == 1.0 ? dim_verdict::plus_bas_au_plan : dim_verdict::plus_bas);
    }
  }
  // The exchanges: zone i lowered by a part of its area, zone j raised by that less the
  // thousandth.
  for (int i = 1; i <= dd.nbre_zones; ++i)
    for (int j = 1; j <= dd.nbre_zones; ++j) {
      if (i == j || dd.surfaces[i - 1] == 0.0 || dd.surfaces[j - 1] == 0.0) continue;
      const double a_i = loc_aire_zone(dd, i), a_j = loc_aire_zone(dd, j);
      for (const double part : {0.5, 0.125, 0.03125}) {
        const double baisse = part * a_i, hausse = baisse - delta;
        if (!(hausse > 0.0)) break;
        const bool p = porte([&] {
          dd.pt_zones[i - 1]->c_remplissage = (a_i - baisse) / dd.surfaces[i - 1];
          dd.pt_zones[j - 1]->c_remplissage = (a_j + hausse) / dd.surfaces[j - 1];
        });
        if (p || ier_2[0] != 0) return verdict(p);
      }
    }
  return verdict(false);
}

void dim_finir(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
               double& variation) {
  zn8_statut ier_2{0, 0};
  // A design whose region collapsed, or whose optimiser spent its tries, is lowered before
  // it is checked: a fresh run of the optimiser from the lowered design often finds the
  // change of several zones together that the check would search for.
  bool abaisser = dd.effondrement;
  // The moves of several zones together are tried on the designs whose optimiser stalled
  // (at a kink of the capacity its steps are refused however small): on one that ended
  // where its programme found no lower objective they are not worth their cost.
  const bool cale = dd.effondrement;
  // A stalled design under one load case goes to its plane's least steel first, in place
  // of the lowering round; a failure there leaves the design as it was, for that round.
  // Where that search finds no move, the checks that follow do not search the plane again:
  // from the lowered designs of the same stall, it found none either on any of two
  // thousand designs tried.
  bool au_plan_depart = false, chercher_plan = true;
  if (cale && dd.sollicitations->nombre() == 1) {
    zn8_statut ier_plan{0, 0};
    au_plan_depart = loc_aller_au_plan(dd, deforms[0], ier_plan);
    abaisser = abaisser && !au_plan_depart;
    chercher_plan = au_plan_depart;
  }
  for (int tour = 0;; ++tour) {
    // A design moved to the least steel of the binding case's plane is already as low as
    // the lowering's bisections, zone by zone, could bring it at that plane: the optimiser
    // moves the plane from there at once.
    bool au_plan = tour == 0 && au_plan_depart;
    if (!abaisser && !au_plan) {
      const dim_verdict verdict =
          dim_verifier_minimal(dd, ier_2, cale || dd.effondrement ? &deforms : nullptr, chercher_plan);
      if (verdict == dim_verdict::minimal) return;
      if (verdict == dim_verdict::echec) break;
      au_plan = verdict == dim_verdict::plus_bas_au_plan;
    }
    abaisser = false;
    if (tour == dim_tours_finition) break;
    dd.trace.textes({"", "  ==> Finition du dimensionnement", ""});
    // Each step of the pass starts from a design that the control accepted, and a failure
    // inside it ends the pass with that design.
    const std::vector<double> avant = loc_lire_remplissages(dd);
    if (!au_plan) dim_abaisser(dd, ier_2);
    if (ier_2[0] != 0) {
      loc_remettre_remplissages(dd, avant);
      break;
    }
    const std::vector<double> abaisse = loc_lire_remplissages(dd);
    dim_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2);
    // Its tries spent, the optimiser leaves the last design the control accepted.
    if (ier_2[0] != 0 && ier_2[0] != err_echec_optim) {
      loc_remettre_remplissages(dd, abaisse);
      break;
    }
  }
  dd.non_optimale = true;
  dd.trace.textes({"", "  ==> Dimensionnement non optimal", ""});
}

namespace {

// The last control with the margin of the areas, else without it.
void loc_controler_marge(dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2) {
  const std::vector<double> sans_marge = loc_lire_remplissages(dd);
  for (std::size_t i = 0; i < sans_marge.size(); ++i)
    if (dd.surfaces[i] != 0.0) dd.pt_zones[i]->c_remplissage *= 1.0 + dim_marge_finale;
  dim_controler(dd, deforms, ier_2);
  if (ier_2[0] == 0) return;
  loc_remettre_remplissages(dd, sans_marge);
  dim_controler(dd, deforms, ier_2);
}

// The steps of the bisection of the raise of a design that the last control refused.
constexpr int pas_relevement = 10;

}  // namespace

void dim_controle_final(dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2,
                        bool relever_refus) {
  loc_controler_marge(dd, deforms, ier_2);
  if (ier_2[0] == 0 || !relever_refus) return;
  // Refused from zero: raised towards the start areas, each zone to at least its own. The
  // zones that hold steel are raised first, the others left empty: the steel a light load
  // needs lies where the refused design holds it, and a zone it does not need is listed
  // without steel. Where even their whole raise is refused, every zone is raised.
  const std::vector<double> refuse = loc_lire_remplissages(dd);
  const auto vers_depart = [&](bool toutes) {
    std::vector<double> c = refuse;
    for (std::size_t i = 0; i < c.size(); ++i)
      if (dd.surfaces[i] != 0.0 && (toutes || refuse[i] > 0.0))
        c[i] = std::max(refuse[i], dd.sauve_c_rempl[i]);
    return c;
  };
  std::vector<double> haut = vers_depart(false);
  const auto relever = [&](double t) {
    std::vector<double> c = refuse;
    for (std::size_t i = 0; i < c.size(); ++i) c[i] += t * (haut[i] - refuse[i]);
    loc_remettre_remplissages(dd, c);
  };
  dd.trace.textes({"", "  ==> Dimensionnement refuse depuis zero : releve", ""});
  double bas = 0.0, accepte = 1.0;
  ier_2 = {err_equilibre, 0};
  if (haut != refuse) {
    relever(accepte);
    dim_controler(dd, deforms, ier_2);
  }
  if (ier_2[0] != 0) {
    haut = vers_depart(true);
    relever(accepte);
    dim_controler(dd, deforms, ier_2);
  }
  if (ier_2[0] != 0) return;
  for (int k = 0; k < pas_relevement; ++k) {
    const double milieu = 0.5 * (bas + accepte);
    relever(milieu);
    dim_controler(dd, deforms, ier_2);
    (ier_2[0] == 0 ? accepte : bas) = milieu;
  }
  relever(accepte);
  dd.non_optimale = true;
  loc_controler_marge(dd, deforms, ier_2);
}
