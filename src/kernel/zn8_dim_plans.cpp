// The moves of a design to the least objective over strain planes (zn8_dim_plans.h).

#include "kernel/zn8_dim_plans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "base/arret.h"
#include "kernel/zn8_dim_sonde.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_noyau.h"
#include "numerics/matrice.h"
#include "numerics/splx_x2.h"

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

// The part of its bound within which a load case's equilibrium binds the design.
constexpr double jeu_liant = 5e-2;

// Whether the strain row `ligne` leaves at deformation `d` at most `part` of its bound.
bool loc_pres_de_la_borne(const dim_inegalite& ligne, const dim_vecteur& d, double part) {
  const auto& a = ligne.a;
  return ligne.b - (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]) <= part * std::abs(ligne.b);
}

// The room that the strain row `ligne` leaves at deformation `d`, as a part of its bound:
// the least part at which `loc_pres_de_la_borne` holds (infinite for a null bound the row
// keeps, zero for one it reaches).
double loc_jeu_relatif(const dim_inegalite& ligne, const dim_vecteur& d) {
  const auto& a = ligne.a;
  const double jeu = ligne.b - (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]);
  if (jeu <= 0.0) return jeu / std::max(std::abs(ligne.b), std::numeric_limits<double>::min());
  return ligne.b != 0.0 ? jeu / std::abs(ligne.b) : infini;
}

// The rows of a load case held to the first order: those within twice the part of their
// bound at which a case binds. The others keep room that a move giving back a hundredth
// of the steel leaves them; a probe judges the move whatever they hold.
constexpr double jeu_tenu = 2.0 * jeu_liant;

// The least objective of the designable zones that balances load case `s` at a strain
// plane within its bounds: a programme in the areas of the design's variables (each zone of
// a mirrored pair holding half of the pair's area, no area negative, the objective their
// cost), the efforts of the steel added to those of the rest of the section equal to the
// applied ones (two rows of each sign per effort). The load cases of `lies` are held to the
// first order: each by its equilibrium linearised at its present equilibrium and areas, in
// its deformation increment (three more variables), and by the strain rows near their
// bounds on that increment.
//
// Holding the planes of several load cases at once would ask 3 equations of each of the
// areas: with more equations than zones, no areas balance them all unless the planes are
// exactly those of one set of areas, which a search by coordinates cannot follow. Held to
// the first order, the other cases let the areas move while the plane of `s` is searched;
// a probe then tells what they truly carry.
class loc_objectif_au_plan {
 public:
  /// The rows of the load cases `lies` at their equilibria in `equilibres`, then the local
  /// zone table of `s`, built last for the planes to come; `ier_2` tells a failure of a
  /// preparation.
  loc_objectif_au_plan(const dim_donnees& dd, int s, const std::vector<int>& lies,
                       const dim_deformations& equilibres, zn8_statut& ier_2)
      : dd_(dd), s_(s), cle_(loc_cle(dd, s)) {
    const int nv = dd.nbre_vars, colonnes = nv + 3 * static_cast<int>(lies.size());
    int lignes = nv + 6;
    for (int l : lies) {
      lignes += 6;
      for (const dim_inegalite& point : dd.cas[static_cast<std::size_t>(l)].points)
        lignes += loc_pres_de_la_borne(point, equilibres[static_cast<std::size_t>(l)], jeu_tenu) ? 1 : 0;
    }
    p_ = dim_programme_au_plan(nv, lignes, colonnes, lies.empty());
    std::copy(dd.c.begin(), dd.c.end(), p_.c.begin());
    par_m2_.assign(dd.pt_zones.size(), {0.0, 0.0, 0.0});
    int ligne = nv + 6;
    for (std::size_t k = 0; k < lies.size(); ++k) {
      if (!loc_preparer_sollicitation(dd, lies[k], ier_2)) return;
      ligne = lier(lies[k], equilibres[static_cast<std::size_t>(lies[k])], nv + 3 * static_cast<int>(k),
                   ligne);
    }
    loc_preparer_sollicitation(dd, s, ier_2);
  }

  /// The least objective (m2) at plane `d` of load case `s`, the areas by zone rank - 1 (0
  /// for the zones not designed) in `aires`; infinite where the plane leaves a bound or no
  /// areas balance.
  double operator()(const dim_vecteur& d, std::vector<double>& aires) {
    for (const dim_inegalite& ligne : dd_.cas[static_cast<std::size_t>(s_)].points)
      if (ligne.a[0] * d[0] + ligne.a[1] * d[1] + ligne.a[2] * d[2] > ligne.b) return infini;
    if (dd_.nbre_vars == 0) return infini;
    // The efforts of the rest of the section: those of the section less its designable steel.
    std::array<double, 3> reste{};
    eff_efforts_section(cle_, d, reste, nullptr, nullptr);
    efforts_par_m2(cle_, d, reste);
    colonnes_equilibre(dd_.nbre_vars);
    const std::array<double, 3> applique = dd_.sollicitations->effort(s_);
    for (int e = 0; e < 3; ++e) {
      const double r = applique[static_cast<std::size_t>(e)] - reste[static_cast<std::size_t>(e)];
      p_.b[static_cast<std::size_t>(dd_.nbre_vars + e)] = r;
      p_.b[static_cast<std::size_t>(dd_.nbre_vars + 3 + e)] = -r;
    }
    if (!p_.resoudre()) return infini;
    aires.assign(dd_.pt_zones.size(), 0.0);
    double objectif = 0.0;
    for (int v = 0; v < dd_.nbre_vars; ++v) {
      const double aire = std::max(p_.x[static_cast<std::size_t>(v)], 0.0);
      const std::span<const int> rangs = loc_rangs(dd_, v);
      for (int rang : rangs)
        aires[static_cast<std::size_t>(rang - 1)] += aire / static_cast<double>(rangs.size());
      objectif += dd_.c[static_cast<std::size_t>(v)] * aire;
    }
    return objectif;
  }

 private:
  // Each designable zone's efforts per m2 at plane `d` (its own efforts at fill coefficient
  // 1 over its unit area), taken out of `reste` at its present area.
  void efforts_par_m2(const eff_cle_table& cle, const dim_vecteur& d, std::array<double, 3>& reste) {
    for (int i = 0; i < dd_.nbre_zones; ++i) {
      const std::size_t r = static_cast<std::size_t>(i);
      if (dd_.surfaces[r] == 0.0) continue;
      const std::array<double, 3> f = eff_mat_acier(cle, i + 1, d);
      for (std::size_t e = 0; e < 3; ++e) {
        reste[e] -= dd_.pt_zones[r]->c_remplissage * f[e];
        par_m2_[r][e] = f[e] / dd_.surfaces[r];
      }
    }
  }

  // The equilibrium rows from `premiere` on, in the variables' columns: the efforts per m2
  // of each variable, its zones sharing its area.
  void colonnes_equilibre(int premiere) {
    for (int v = 0; v < dd_.nbre_vars; ++v) {
      const std::span<const int> rangs = loc_rangs(dd_, v);
      for (int e = 0; e < 3; ++e) {
        double g = 0.0;
        for (int rang : rangs)
          g += par_m2_[static_cast<std::size_t>(rang - 1)][static_cast<std::size_t>(e)];
        p_.a(premiere + e, v) = g / static_cast<double>(rangs.size());
        p_.a(premiere + 3 + e, v) = -p_.a(premiere + e, v);
      }
    }
  }

  // The rows of load case `l` (its local zone table built) held to the first order at its
  // equilibrium `d`, its increment in the columns from `colonne`, its rows from `ligne`;
  // returns the next row. Its equilibrium at areas a and increment x, to the first order:
  // F(d) + sum over the zones of their efforts per m2 times (a - their present area) + K x
  // = the applied efforts. A strain row that the equilibrium leaves slightly beyond its
  // bound (its margin) is taken as met.
  int lier(int l, const dim_vecteur& d, int colonne, int ligne) {
    const eff_cle_table cle = loc_cle(dd_, l);
    std::array<double, 3> efforts{};
    zn8_mat_packee k{};
    eff_efforts_section(cle, d, efforts, &k, nullptr);
    std::array<double, 3> present{};
    efforts_par_m2(cle, d, present);
    colonnes_equilibre(ligne);
    const std::array<double, 9> raideur = eff_matrice_pleine(k);
    const std::array<double, 3> applique = dd_.sollicitations->effort(l);
    for (int e = 0; e < 3; ++e) {
      double r = applique[static_cast<std::size_t>(e)] - efforts[static_cast<std::size_t>(e)];
      for (int i = 0; i < dd_.nbre_zones; ++i)
        r += par_m2_[static_cast<std::size_t>(i)][static_cast<std::size_t>(e)] *
             loc_aire_zone(dd_, i + 1);
      for (int j = 0; j < 3; ++j) {
        p_.a(ligne + e, colonne + j) = raideur[static_cast<std::size_t>(3 * j + e)];
        p_.a(ligne + 3 + e, colonne + j) = -raideur[static_cast<std::size_t>(3 * j + e)];
      }
      p_.b[static_cast<std::size_t>(ligne + e)] = r;
      p_.b[static_cast<std::size_t>(ligne + 3 + e)] = -r;
    }
    ligne += 6;
    for (const dim_inegalite& point : dd_.cas[static_cast<std::size_t>(l)].points) {
      if (!loc_pres_de_la_borne(point, d, jeu_tenu)) continue;
      for (int j = 0; j < 3; ++j) p_.a(ligne, colonne + j) = point.a[static_cast<std::size_t>(j)];
      const double jeu = point.b - (point.a[0] * d[0] + point.a[1] * d[1] + point.a[2] * d[2]);
      p_.b[static_cast<std::size_t>(ligne)] = std::max(jeu, 0.0);
      ++ligne;
    }
    return ligne;
  }

  const dim_donnees& dd_;
  int s_;
  eff_cle_table cle_;
  dim_programme_au_plan p_;
  std::vector<std::array<double, 3>> par_m2_;  // each zone's efforts per m2 at a plane
};

// The moves of the plane at one step of the search, at most.
constexpr int avances_max = 20;

// The search of the least objective over the plane `d`, from there, with its least
// `meilleur` and the areas `meilleures` of that least: each component of the plane moved
// both ways by a step, relative to the plane's size `taille`, that halves from `debut`
// while above `fin`, as long as a move lowers the objective; with `diagonales`, where no
// such move does, two components at once (the least may fall along a diagonal only,
// between the planes where a bar starts to yield). Returns the relative step it would have
// tried next.
double loc_chercher_plan(loc_objectif_au_plan& objectif_au_plan, dim_vecteur& d, double taille,
                         double& meilleur, std::vector<double>& meilleures, double debut, double fin,
                         bool diagonales) {
  std::vector<double> aires;
  const auto essayer = [&](const dim_vecteur& essai) {
    // A safe point: the search solves programmes, no equilibrium, and may be long.
    arreter_si_signal();
    const double valeur = objectif_au_plan(essai, aires);
    if (!(valeur < meilleur)) return false;
    meilleur = valeur;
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
          essai[e] += signe * (pas * taille);
          if (essayer(essai)) avance = 1;
        }
      if (avance || !diagonales) continue;
      for (std::size_t e = 0; e < 3; ++e)
        for (std::size_t f = e + 1; f < 3; ++f)
          for (const double signe_e : {1.0, -1.0})
            for (const double signe_f : {1.0, -1.0}) {
              dim_vecteur essai = d;
              essai[e] += signe_e * (pas * taille);
              essai[f] += signe_f * (pas * taille);
              if (essayer(essai)) avance = 1;
            }
    }
  return pas;
}

// The steps of the move of a stalled design to its plane's least objective, relative to the
// plane's size: the search by coordinates down to `plan_grossier`, on to `plan_fin` when
// it has found half the gain asked, and then again from `plan_diagonales` down to
// `plan_final` with the diagonal moves.
constexpr double plan_grossier = 1e-2;
constexpr double plan_fin = 1e-3;
constexpr double plan_diagonales = 4e-3;
constexpr double plan_final = 1e-4;

}  // namespace

dim_programme_au_plan::dim_programme_au_plan(int nv, int lignes, int colonnes, bool par_dual)
    : a(lignes, colonnes),
      b(static_cast<std::size_t>(lignes), 0.0),
      c(static_cast<std::size_t>(colonnes), 0.0),
      x(static_cast<std::size_t>(colonnes), 0.0),
      marques(static_cast<std::size_t>(lignes), 0),
      nv_(nv) {
  for (int v = 0; v < nv; ++v) a(v, v) = -1.0;
  if (par_dual && nv >= 3) {
    dual = matrice(nv, 3);
    marques_dual.assign(static_cast<std::size_t>(nv), 0);
  }
}

bool dim_programme_au_plan::resoudre() {
  if (dual.lignes() > 0) {
    const int verdict = resoudre_dual();
    if (verdict >= 0) return verdict == 1;
  }
  double f = 0.0;
  int ier = 0;
  splx_solve(a, b, c, x, f, ier, marques);
  if (ier != 0) std::fill(marques.begin(), marques.end(), 0);
  return ier == 0;
}

// Without other load cases held, the programme (the least c . x over x >= 0 with G x = r,
// G the 3 equilibrium rows) solved as its dual, the greatest r . y with G^T y <= c: three
// variables and one row per design variable in place of a base as large as the variables
// and twice three more rows. The 3 rows of the dual's optimal base give the design
// variables that hold steel, whose areas balance r: G_B x_B = r. 1 when solved, 0 when no
// areas balance (the dual has no bounded optimum while its rows span the three efforts
// firmly); -1, left to the programme itself, when the dual has fewer than 3 independent
// rows (G of rank 2: two zones and their pair, or bars on one line) or nearly so, stops
// at its pass limit or fails otherwise, or has no base of 3 rows.
int dim_programme_au_plan::resoudre_dual() {
  const int nv = nv_;
  std::array<double, 3> r{}, moins_r{};
  for (int e = 0; e < 3; ++e) {
    r[static_cast<std::size_t>(e)] = b[static_cast<std::size_t>(nv + e)];
    moins_r[static_cast<std::size_t>(e)] = -r[static_cast<std::size_t>(e)];
    for (int v = 0; v < nv; ++v) dual(v, e) = a(nv + e, v);
  }
  std::array<double, 3> y{};
  double f = 0.0;
  int ier = 0;
  splx_solve(dual, std::span<const double>(c).first(static_cast<std::size_t>(nv)), moins_r, y, f, ier,
             marques_dual);
#ifdef VOK_CROCHETS_TEST
  if (const zn8_crochets_test* crochets = zn8_noyau().crochets; crochets && crochets->dual)
    crochets->dual(ier);
#endif
  if (ier != 0) {
    std::fill(marques_dual.begin(), marques_dual.end(), 0);
    // An unbounded dual shows that no areas balance only where its rows span the three
    // efforts firmly: where they nearly span fewer, the applied efforts may lie in their
    // span within the rounding, which the programme's rows tolerate and the dual's
    // multipliers blow up. Its other failures tell nothing of the areas.
    return ier == splx_err_solution && rang_ferme() ? 0 : -1;
  }
  std::array<int, 3> base{};
  std::size_t n = 0;
  for (int v = 0; v < nv && n < 3; ++v)
    if (marques_dual[static_cast<std::size_t>(v)] == 1) base[n++] = v;
  if (n < 3) return -1;
  // G_B x_B = r by elimination with partial pivoting (the base's rows are independent).
  std::array<std::array<double, 4>, 3> m{};
  for (std::size_t e = 0; e < 3; ++e) {
    for (std::size_t k = 0; k < 3; ++k) m[e][k] = dual(base[k], static_cast<int>(e));
    m[e][3] = r[e];
  }
  for (std::size_t col = 0; col < 3; ++col) {
    std::size_t pivot = col;
    for (std::size_t i = col + 1; i < 3; ++i)
      if (std::abs(m[i][col]) > std::abs(m[pivot][col])) pivot = i;
    std::swap(m[pivot], m[col]);
    for (std::size_t i = 0; i < 3; ++i) {
      if (i == col || m[i][col] == 0.0) continue;
      const double facteur = m[i][col] / m[col][col];
      for (std::size_t k = col; k < 4; ++k) m[i][k] -= facteur * m[col][k];
    }
  }
  std::fill(x.begin(), x.end(), 0.0);
  for (std::size_t k = 0; k < 3; ++k) x[static_cast<std::size_t>(base[k])] = m[k][3] / m[k][k];
  return 1;
}

// Whether the dual's rows (one per design variable) span the three efforts firmly:
// elimination with full pivoting, each pivot above 1e-8 of the largest coefficient.
bool dim_programme_au_plan::rang_ferme() const {
  std::vector<std::array<double, 3>> m(static_cast<std::size_t>(nv_));
  double echelle = 0.0;
  for (std::size_t v = 0; v < m.size(); ++v)
    for (std::size_t e = 0; e < 3; ++e) {
      m[v][e] = dual(static_cast<int>(v), static_cast<int>(e));
      echelle = std::max(echelle, std::abs(m[v][e]));
    }
  std::array<bool, 3> pris{};
  for (std::size_t rang = 0; rang < 3; ++rang) {
    std::size_t lp = rang, cp = 0;
    double pivot = 0.0;
    for (std::size_t v = rang; v < m.size(); ++v)
      for (std::size_t e = 0; e < 3; ++e)
        if (!pris[e] && std::abs(m[v][e]) > pivot) pivot = std::abs(m[v][e]), lp = v, cp = e;
    if (!(pivot > 1e-8 * echelle)) return false;
    std::swap(m[lp], m[rang]);
    pris[cp] = true;
    for (std::size_t v = rang + 1; v < m.size(); ++v) {
      const double facteur = m[v][cp] / m[rang][cp];
      for (std::size_t e = 0; e < 3; ++e) m[v][e] -= facteur * m[rang][e];
    }
  }
  return true;
}

std::vector<int> dim_cas_liants(const dim_donnees& dd, const dim_deformations& equilibres) {
  if (dd.sollicitations->nombre() == 1) return {0};
  // Per group of near twins, the load case that binds with the least room to its bound
  // (the lower number on a tie): its twins' rows are nearly its own, and a programme that
  // held them all grew with the square of the twins (a rectangle under 30 combinations each
  // with 19 copies within a millionth cost 150 times the 30 alone).
  std::vector<int> liants;
  std::vector<std::pair<double, int>> pires;  // by group, where there are twins
  for (int s = 0; s < dd.sollicitations->nombre(); ++s) {
    const std::vector<dim_inegalite>& points = dd.cas[static_cast<std::size_t>(s)].points;
    const dim_vecteur& d = equilibres[static_cast<std::size_t>(s)];
    if (std::ranges::none_of(points, [&](const dim_inegalite& ligne) {
          return loc_pres_de_la_borne(ligne, d, jeu_liant);
        }))
      continue;
    if (dd.groupes_jumelles.empty()) {
      liants.push_back(s);
      continue;
    }
    double jeu = infini;
    for (const dim_inegalite& ligne : points) jeu = std::min(jeu, loc_jeu_relatif(ligne, d));
    const auto g = static_cast<std::size_t>(dd.groupes_jumelles[static_cast<std::size_t>(s)]);
    if (g >= pires.size()) pires.resize(g + 1, {infini, -1});
    if (pires[g].second < 0 || jeu < pires[g].first) pires[g] = {jeu, s};
  }
  for (const auto& [jeu, s] : pires)
    if (s >= 0) liants.push_back(s);
  std::ranges::sort(liants);
  return liants;
}

std::vector<double> dim_descente_au_plan(const dim_donnees& dd, int s, const std::vector<int>& lies,
                                         const dim_deformations& equilibres, double gain,
                                         zn8_statut& ier_2) {
  loc_objectif_au_plan objectif_au_plan(dd, s, lies, equilibres, ier_2);
  if (ier_2[0] != 0) return {};
  dim_vecteur d = equilibres[static_cast<std::size_t>(s)];
  std::vector<double> meilleures;
  double meilleur = objectif_au_plan(d, meilleures);
  const double taille = std::sqrt(zn8_norme_2(d)), objectif = loc_objectif(dd);
  // With other load cases held, each searched in turn, the search stops where it has not
  // found half the gain by a hundredth of the plane's size: it seldom finds the whole.
  const double suite = loc_chercher_plan(objectif_au_plan, d, taille, meilleur, meilleures, 0.25,
                                         lies.empty() ? 1e-3 : plan_grossier, false);
  if (!lies.empty() && meilleur <= objectif - 0.5 * gain)
    loc_chercher_plan(objectif_au_plan, d, taille, meilleur, meilleures, suite, 1e-3, false);
  if (!(meilleur <= objectif - gain)) meilleures.clear();
  return meilleures;
}

bool dim_aller_au_plan(dim_donnees& dd, const dim_vecteur& d_equilibre, zn8_statut& ier_2) {
  const double courant = loc_objectif(dd), gain = 0.5 * dim_gain_controle * courant;
  loc_objectif_au_plan objectif_au_plan(dd, 0, {}, {}, ier_2);
  if (ier_2[0] != 0) return false;
  std::vector<double> aires;
  dim_vecteur d = d_equilibre;
  double meilleur = objectif_au_plan(d, aires);
  // An equilibrium on a bound (beyond it by the rounding) leaves the programme without
  // areas at its plane: the design then sits on a bound, not at a kink, and the search from
  // there finds no plane within the bounds.
  if (!std::isfinite(meilleur)) return false;
  const double taille = std::sqrt(zn8_norme_2(d));
  const double suite =
      loc_chercher_plan(objectif_au_plan, d, taille, meilleur, aires, 0.25, plan_grossier, false);
  // A search that has not found half the gain by then seldom finds the whole.
  if (!(meilleur <= courant - 0.5 * gain)) return false;
  loc_chercher_plan(objectif_au_plan, d, taille, meilleur, aires, suite, plan_fin, false);
  loc_chercher_plan(objectif_au_plan, d, taille, meilleur, aires, plan_diagonales, plan_final, true);
  if (!(meilleur <= courant - gain)) return false;
  const std::vector<double> design = loc_lire_remplissages(dd);
  for (std::size_t i = 0; i < aires.size(); ++i)
    if (dd.surfaces[i] != 0.0) dd.pt_zones[i]->c_remplissage = aires[i] / dd.surfaces[i];
  int premier = 0;
  if (loc_objectif(dd) <= courant - gain && dim_porte(dd, premier, ier_2)) {
    dd.trace.textes({"          ==> Finition : moindre acier au plan de la sollicitation"});
    return true;
  }
  loc_remettre_remplissages(dd, design);
  return false;
}
