// The finishing pass of the designs of the second optimiser (zn8_dim_finition.h).

#include "kernel/zn8_dim_finition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_abaissement.h"
#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_dim_plans.h"
#include "kernel/zn8_dim_sonde.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_trace.h"

namespace {

// The first region of the optimiser run after a move to a plane's least, as a part of the
// objective.
constexpr double region_au_plan = 0.1;
// The small zones (`dim_part_petite_zone`) that a design must hold for the check to treat it
// as stalled, and to be optimised again without them.
constexpr int petites_zones_min = 2;
// The raise of the zones left, by this factor at a time, up to the start areas, and the
// objective it may reach at most, relative to the design's: from farther the optimiser
// walked back above the design (an inverted T of six zones came back from 2.7 % above to
// 3 % below; an inverted T of eight, from 8.9 % above, ended above it).
constexpr double facteur_relevement = 1.05;
constexpr double relevement_max = 1.05;
// The times the check's finding a design minimal takes the lowering's exchanges up again, at
// most; the check's own exchanges then take their place. A second take-up, after the
// optimiser run from the design the first one lowered, gave nothing back on any design tried
// (the inverted T of four zones in bench/donnees and four of a thousand generated designs):
// with the check before it, 2.4 M instructions on that inverted T (6 % of its design), where
// the check with its own exchanges costs 0.9 M and finds nothing either.
constexpr int reprises_echanges = 1;
// The relative spread within which the zones of a stalled design hold the same area: its
// walk moved no steel from a zone to another (`loc_aires_egales`).
constexpr double ecart_aires_egales = 1e-2;

}  // namespace

namespace {

// The local check of a design (`dim_verifier_minimal`): the moves of each family in turn,
// each kept when it lowers the objective by half the hundredth and a probe accepts it (the
// design goes on from there), put back otherwise. Each move returns true when it moved the
// design or met a kernel failure (left in `ier_2`).
class loc_controle_local {
 public:
  loc_controle_local(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus* refus)
      : dd_(dd),
        ier_2_(ier_2),
        design_(loc_lire_remplissages(dd)),
        objectif_(loc_objectif(dd, reste_)),
        delta_(dim_gain_controle * objectif_),
        partages_(refus) {}

  bool rien_a_rendre() const { return !(delta_ > 0.0); }
  bool zones_et_paires();
  bool pas_du_programme();
  // The moves to the planes' least: none (nullopt) or the verdict they end the check on.
  std::optional<dim_verdict> plans(const dim_deformations& equilibres, bool cale);
  bool dans_les_paires();
  bool echanges();
  bool vers_le_commun();
  // The check's verdict, traced: `plus_bas` (as `v_plus_bas`) where a move was kept.
  dim_verdict verdict(bool plus_bas, dim_verdict v_plus_bas = dim_verdict::plus_bas) const;

 private:
  // Whether the design changed by `changer` lowers the objective by half the hundredth at
  // least and carries every load case; the design is put back unless it does.
  template <class F>
  bool porte(const F& changer) {
    changer();
    const bool p = loc_objectif(dd_, reste_) <= objectif_ - 0.5 * delta_ &&
                   (partages_ != nullptr ? partages_->porte(dd_, premier_, ier_2_)
                                         : dim_porte(dd_, premier_, ier_2_));
    if (!p || ier_2_[0] != 0) loc_remettre_remplissages(dd_, design_);
    return p && ier_2_[0] == 0;
  }

  dim_donnees& dd_;
  zn8_statut& ier_2_;
  const std::vector<double> design_;
  std::vector<double> reste_;
  const double objectif_, delta_;
  int premier_ = 0;
  // The moves within the pairs tried (the zone lowered, the zone raised).
  std::vector<std::array<int, 2>> deplacees_;
  // The refusals of the moves within the pairs, or the finishing pass's, which every move
  // then shares.
  dim_refus_connus propres_;
  dim_refus_connus* partages_;
};

dim_verdict loc_controle_local::verdict(bool plus_bas, dim_verdict v_plus_bas) const {
  const dim_verdict v = ier_2_[0] != 0 ? dim_verdict::echec
                        : plus_bas     ? v_plus_bas
                                       : dim_verdict::minimal;
  dd_.trace.textes({v == dim_verdict::minimal ? "          ==> Controle local : minimal"
                    : v == dim_verdict::echec
                        ? "          ==> Controle local : echec"
                        : "          ==> Controle local : dimensionnement plus bas"});
  return v;
}

// Each zone alone, then both zones of each mirrored pair, lowered by the hundredth.
bool loc_controle_local::zones_et_paires() {
  for (int v = 0; v < dd_.nbre_vars; ++v) {
    const std::span<const int> rangs = loc_rangs(dd_, v);
    const double part = delta_ / static_cast<double>(rangs.size());
    bool assez = true;
    for (int rang : rangs) assez = assez && loc_aire_zone(dd_, rang) >= part;
    if (!assez) continue;
    const bool p = porte([&] {
      for (int rang : rangs)
        dd_.pt_zones[rang - 1]->c_remplissage =
            (loc_aire_zone(dd_, rang) - part) / dd_.surfaces[rang - 1];
    });
    if (p || ier_2_[0] != 0) return true;
  }
  return false;
}

// Several zones together, on a stalled design: along the last programme's step, scaled to
// give back the hundredth.
bool loc_controle_local::pas_du_programme() {
  if (dd_.x.size() != static_cast<std::size_t>(dd_.nbre_vars)) return false;
  std::vector<double> pas(dd_.pt_zones.size(), 0.0);
  double baisse = 0.0;
  for (int v = 0; v < dd_.nbre_vars; ++v) {
    const std::span<const int> rangs = loc_rangs(dd_, v);
    for (int rang : rangs)
      pas[static_cast<std::size_t>(rang - 1)] += dd_.x[v] / static_cast<double>(rangs.size());
    baisse -= dd_.x[v];
  }
  if (!(baisse > 0.0)) return false;
  const double t = delta_ / baisse;
  const bool p = porte([&] {
    for (std::size_t i = 0; i < pas.size(); ++i)
      if (dd_.surfaces[i] != 0.0)
        dd_.pt_zones[i]->c_remplissage = std::max(design_[i] + t * pas[i] / dd_.surfaces[i], 0.0);
  });
  return p || ier_2_[0] != 0;
}

// To the least objective over the planes of the load cases that bind: of the one that binds
// alone on a stalled design; of all of them together where several bind, each on a bound of
// its own, where the programme finds no lower objective either.
std::optional<dim_verdict> loc_controle_local::plans(const dim_deformations& equilibres, bool cale) {
  const std::vector<int> liants = dim_cas_liants(dd_, equilibres);
  if (!(liants.size() == 1 ? cale : liants.size() > 1)) return std::nullopt;
  // Each in turn, where several bind, the others held to the first order: the one at a
  // kink must be searched at its plane, the others follow their tangents.
  for (const int s : liants) {
    std::vector<int> lies;
    for (const int l : liants)
      if (l != s) lies.push_back(l);
    const std::vector<double> aires =
        dim_descente_au_plan(dd_, s, lies, equilibres, 0.5 * delta_, ier_2_);
    if (ier_2_[0] != 0) return verdict(false);
    // The whole move first, then a part of it: the other load cases may refuse the whole.
    for (const double t : {1.0, 0.5, 0.25}) {
      if (aires.empty()) break;
      const bool p = porte([&] {
        for (std::size_t i = 0; i < aires.size(); ++i)
          if (dd_.surfaces[i] != 0.0)
            dd_.pt_zones[i]->c_remplissage = design_[i] + t * (aires[i] / dd_.surfaces[i] - design_[i]);
      });
      if (p || ier_2_[0] != 0)
        return verdict(p, t == 1.0 ? dim_verdict::plus_bas_au_plan : dim_verdict::plus_bas);
    }
  }
  return std::nullopt;
}

// Steel moved within a mirrored pair, on a stalled design: the zone that holds less (either
// where both hold as much) lowered by a part of its area, the other raised by the least area
// that a probe accepts (bisection), kept where the objective falls by half the hundredth.
// Near a skew load the least may hold less in common and more in one zone of the pair, the
// saving on the pair's common area traded against the steel the skew puts on one side: the
// programme makes that move at the first order, but a walk stalled at a kink has its steps
// refused, and an exchange of a fixed raise either overshoots the least or falls short of
// the hundredth (an inverted T under one skew tension stayed 1.5 % above its least).
bool loc_controle_local::dans_les_paires() {
  for (int v = 0; v < dd_.nbre_vars; ++v) {
    if (dd_.sym_vars[static_cast<std::size_t>(v)] == glob_simple) continue;
    const auto [i, j] = dd_.rangs_zones_vars[static_cast<std::size_t>(v)];
    const double a_i = loc_aire_zone(dd_, i), a_j = loc_aire_zone(dd_, j);
    for (const auto& [bas, haut] : {std::array<int, 2>{i, j}, std::array<int, 2>{j, i}}) {
      if (loc_aire_zone(dd_, bas) > std::min(a_i, a_j)) continue;
      deplacees_.push_back({bas, haut});
      const std::optional<double> r =
          dim_echanger(dd_, bas, haut, objectif_, 0.5 * delta_, premier_, ier_2_,
                       partages_ != nullptr ? *partages_ : propres_, false);
      if (r || ier_2_[0] != 0) return true;
    }
  }
  return false;
}

// Steel moved within a mirrored pair the other way (`loc_vers_le_commun`): the zone that
// holds more lowered by a part of its area, the other raised by the least area that a probe
// accepts, kept where the objective falls by half the hundredth. Where the raise is no less
// than the steel moved out (else the check's exchanges would give steel back), the objective
// falls at most by the weight saved on the pair's common area, which grows by at most half
// the zones' difference: a pair whose difference cannot give back half the hundredth so is
// not tried.
bool loc_controle_local::vers_le_commun() {
  for (int v = 0; v < dd_.nbre_vars; ++v) {
    if (dd_.sym_vars[static_cast<std::size_t>(v)] == glob_simple) continue;
    const auto [i, j] = dd_.rangs_zones_vars[static_cast<std::size_t>(v)];
    const double a_i = loc_aire_zone(dd_, i), a_j = loc_aire_zone(dd_, j);
    if ((1.0 - dd_.c[static_cast<std::size_t>(v)]) * std::abs(a_i - a_j) < 0.5 * delta_) continue;
    const auto [plus, moins] = a_i > a_j ? std::array<int, 2>{i, j} : std::array<int, 2>{j, i};
    const std::optional<double> r =
        dim_echanger(dd_, plus, moins, objectif_, 0.5 * delta_, premier_, ier_2_,
                     partages_ != nullptr ? *partages_ : propres_, false);
    if (r || ier_2_[0] != 0) return true;
  }
  return false;
}

// The exchanges: zone i lowered by a part of its area, zone j raised by that less the
// hundredth.
bool loc_controle_local::echanges() {
  for (int i = 1; i <= dd_.nbre_zones; ++i)
    for (int j = 1; j <= dd_.nbre_zones; ++j) {
      if (i == j || dd_.surfaces[i - 1] == 0.0 || dd_.surfaces[j - 1] == 0.0) continue;
      // Steel moved within a pair by its least raise already: no raise of the hundredth is
      // accepted where a smaller was refused.
      if (std::find(deplacees_.begin(), deplacees_.end(), std::array<int, 2>{i, j}) != deplacees_.end())
        continue;
      const double a_i = loc_aire_zone(dd_, i), a_j = loc_aire_zone(dd_, j);
      for (const double part : {0.5, 0.125, 0.03125}) {
        const double baisse = part * a_i, hausse = baisse - delta_;
        if (!(hausse > 0.0)) break;
        const bool p = porte([&] {
          dd_.pt_zones[i - 1]->c_remplissage = (a_i - baisse) / dd_.surfaces[i - 1];
          dd_.pt_zones[j - 1]->c_remplissage = (a_j + hausse) / dd_.surfaces[j - 1];
        });
        if (p || ier_2_[0] != 0) return true;
      }
    }
  return false;
}

}  // namespace

dim_verdict dim_verifier_minimal(dim_donnees& dd, zn8_statut& ier_2,
                                 const dim_options_controle& options) {
  ier_2 = {0, 0};
  loc_controle_local controle(dd, ier_2, options.refus);
  if (controle.rien_a_rendre()) return controle.verdict(false);
  if (controle.zones_et_paires() || (options.cale && controle.pas_du_programme()))
    return controle.verdict(ier_2[0] == 0);
  if (options.equilibres != nullptr && options.au_plan)
    if (const std::optional<dim_verdict> v = controle.plans(*options.equilibres, options.cale))
      return *v;
  if ((options.cale && controle.dans_les_paires()) || (options.echanges && controle.echanges()))
    return controle.verdict(ier_2[0] == 0);
  return controle.verdict(false);
}

namespace {

// The move within the mirrored pairs towards their common area, alone, where the finishing
// pass would end on a stalled design of one load case that its check found minimal: the
// pair's common area grows, and its cm2 weighs less. An I whose four bars along its bottom
// flange form two pairs stalled with one pair holding 1.8 and 3.8 cm2, 2.3 % above a least
// that holds them equal, which no move of the check reached. Tried only there, so that the
// pass is the same up to the design it would have ended on and goes on only below it: tried
// at every check, it moved a T of eight zones under one combination off the path to its
// least (0.08 % above it), and it gave back on that I alone of 300 one-combination I
// designs and on none of 2,252 generated designs of every shape (1,052 of them under
// several combinations), whose checks it made up to 3 % dearer. True when the design moved;
// a kernel failure in `ier_2`, the design then left as it was.
bool loc_vers_le_commun(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus* refus) {
  ier_2 = {0, 0};
  loc_controle_local controle(dd, ier_2, refus);
  if (controle.rien_a_rendre() || !controle.vers_le_commun() || ier_2[0] != 0) return false;
  dd.trace.textes({"", "  ==> Finition : acier deplace vers le commun d une paire", ""});
  return true;
}

// Whether zone `rang` holds more than `part_vide` and at most `part` of the design's
// objective (m2).
bool loc_zone_petite(const dim_donnees& dd, int rang, double part, double objectif, double part_vide) {
  const double a = loc_aire_zone(dd, rang);
  return a > part_vide * objectif && a <= part * objectif;
}

// The small zones: more than round-off (`dim_part_zone_vide`) and at most `part` of the objective
// each.
int loc_nombre_petites_zones(const dim_donnees& dd, double part, double part_vide = dim_part_zone_vide) {
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  int petites = 0;
  for (int i = 1; i <= dd.nbre_zones; ++i)
    petites += loc_zone_petite(dd, i, part, objectif, part_vide) ? 1 : 0;
  return petites;
}

// Whether every designable zone holds steel, each within `ecart` (relative) of the same area:
// the start areas scaled alike, as a walk leaves them that moved no steel from a zone to
// another.
bool loc_aires_egales(const dim_donnees& dd, double ecart) {
  double moindre = std::numeric_limits<double>::infinity(), plus_grande = 0.0;
  for (int i = 1; i <= dd.nbre_zones; ++i) {
    if (dd.surfaces[static_cast<std::size_t>(i - 1)] == 0.0) continue;
    moindre = std::min(moindre, loc_aire_zone(dd, i));
    plus_grande = std::max(plus_grande, loc_aire_zone(dd, i));
  }
  return moindre > 0.0 && plus_grande <= (1.0 + ecart) * moindre;
}

// Empties the zones that hold at most `part` of the objective (`petites_min` of them at
// least above `part_vide` of it, and one zone that holds more), the others raised alike by
// the least power of `facteur_relevement` that a probe accepts (not beyond `relevement_max`
// of the design's objective). False, the design put back, when there are too few such zones
// or no raise is accepted; a kernel failure in `ier_2`.
bool loc_vider_petites_zones(dim_donnees& dd, double part, int petites_min, zn8_statut& ier_2,
                             double part_vide = 0.0) {
  const std::vector<double> design = loc_lire_remplissages(dd);
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  std::vector<double> sans_petites = design;
  int petites = 0;
  bool grandes = false;
  for (int i = 1; i <= dd.nbre_zones; ++i) {
    if (!(loc_aire_zone(dd, i) > 0.0)) continue;
    const bool petite = loc_zone_petite(dd, i, part, objectif, 0.0);
    if (petite) sans_petites[static_cast<std::size_t>(i - 1)] = 0.0;
    petites += loc_zone_petite(dd, i, part, objectif, part_vide) ? 1 : 0;
    grandes = grandes || !petite;
  }
  if (petites < petites_min || !grandes) return false;
  // The raise: the start areas carry every load case, so it ends at the latest there.
  int premier = 0;
  bool porte = false;
  for (double t = 1.0; !porte; t *= facteur_relevement) {
    bool au_depart = true;
    for (std::size_t i = 0; i < sans_petites.size(); ++i) {
      if (dd.surfaces[i] == 0.0 || sans_petites[i] == 0.0) continue;
      dd.pt_zones[i]->c_remplissage =
          std::min(t * sans_petites[i], std::max(dd.sauve_c_rempl[i], sans_petites[i]));
      au_depart = au_depart && dd.pt_zones[i]->c_remplissage != t * sans_petites[i];
    }
    for (std::size_t i = 0; i < sans_petites.size(); ++i)
      if (dd.surfaces[i] != 0.0 && sans_petites[i] == 0.0) dd.pt_zones[i]->c_remplissage = 0.0;
    if (loc_objectif(dd, reste) > relevement_max * objectif) break;
    porte = dim_porte(dd, premier, ier_2);
    if (ier_2[0] != 0 || (!porte && au_depart)) break;
  }
  if (!porte || ier_2[0] != 0) loc_remettre_remplissages(dd, design);
  return porte && ier_2[0] == 0;
}

// Runs the optimiser again from the present design and keeps what it reaches when its
// objective is at most `cible` (m2); otherwise the design `design`, the equilibria, the last
// step and its variation are put back (a kernel failure in `ier_2` too). True when the design
// moved.
bool loc_optimiser_si_plus_bas(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                               dim_deformations& deforms, double& variation,
                               const std::vector<double>& design, double cible, zn8_statut& ier_2,
                               double rayon = 0.0) {
  const dim_deformations deforms_design = deforms;
  const double variation_design = variation;
  const std::vector<double> x_design = dd.x;
  dim_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2, rayon);
  if (ier_2[0] == err_echec_optim) ier_2 = {0, 0};
  if (ier_2[0] == 0 && loc_objectif(dd) <= cible) return true;
  loc_remettre_remplissages(dd, design);
  deforms = deforms_design;
  variation = variation_design;
  dd.x = x_design;
  return false;
}

// Optimises the design again from the design without its small zones (two at least, raised
// as `loc_vider_petites_zones` does), and keeps what the optimiser reaches when its
// objective lies half a hundredth below the design's; the design, its equilibria and its
// last step are put back otherwise. A least that holds its steel in fewer zones (the steel
// of four small zones moved into two others) is reached by no move of one or two zones
// from a design with steel in all of them, nor by the planes of its binding cases held at
// the first order. True when the design moved; a kernel failure in `ier_2`, the design then
// put back.
bool loc_optimiser_sans_petites_zones(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                                      dim_deformations& deforms, double& variation, zn8_statut& ier_2) {
  const std::vector<double> design = loc_lire_remplissages(dd);
  const double objectif = loc_objectif(dd);
  if (!loc_vider_petites_zones(dd, dim_part_petite_zone, petites_zones_min, ier_2, dim_part_zone_vide))
    return false;
  dd.trace.textes({"", "  ==> Finition : petites zones videes, optimisation reprise", ""});
  return loc_optimiser_si_plus_bas(dd, opt_choix_base_pref, deforms, variation, design,
                                   objectif - 0.5 * dim_gain_controle * objectif, ier_2);
}

}  // namespace

namespace {

// How the rounds of the finishing pass start: with a lowering round, from a move to the
// plane's least, and whether the checks search the plane (not again at `au_plan_cherche`).
struct loc_depart_finition {
  bool abaisser = false;
  bool au_plan = false;
  bool chercher_plan = true;
  std::vector<double> au_plan_cherche;
  // The design comes from a lowering that ended on exchanges (`dim_abaissement`).
  bool echanges_rendus = false;
  // A design of one load case moved to its plane's least (`moindre_plan`) and lowered there
  // without its dust: where the check first finds it minimal, the optimiser runs once from the
  // plane's least itself (`loc_marche_reprise`). The optimiser from the design without its dust may
  // collapse at once where its programme finds no room (an inverted T under one combination stopped 1.6
  // % above the design the optimiser reached from the plane's least); under one load case its walk is
  // cheap. Where a walk of the pass took a step, it found room: the walk from the plane's
  // least is not run (on a thousand one-combination designs it never went lower after one,
  // and cost up to a sixth of the whole design).
  bool relancer_marche = false;
  std::vector<double> moindre_plan;
};

// The exchanges of the lowering taken up again, without its zones (`dim_echanges_seuls`),
// where the check finds minimal a design whose last lowering ended on exchanges that gave
// back a thousandth of the objective: those stopped at the first zone that gave it, before
// the optimiser, and the check's own exchanges, of a fixed raise asked a hundredth back, do
// not see the thousandths that the lowering's bisections find (an inverted T of seven zones
// under two combinations, and an I of five under three, were called minimal 6 % and 2 %
// above their least). True when they give back a thousandth of the objective;
// `echanges_rendus` then says whether they ended so again. A kernel failure in `ier_2`, the
// design put back.
bool loc_reprendre_echanges(dim_donnees& dd, bool& echanges_rendus, dim_refus_connus& refus,
                            zn8_statut& ier_2) {
  const std::vector<double> avant = loc_lire_remplissages(dd);
  const double objectif = loc_objectif(dd);
  dd.trace.textes({"", "  ==> Finition : echanges repris", ""});
  const dim_abaissement abaissement = dim_echanges_seuls(dd, ier_2, refus);
  if (ier_2[0] != 0) {
    loc_remettre_remplissages(dd, avant);
    return false;
  }
  echanges_rendus = abaissement.echanges_rendus;
  return abaissement.rendu > dim_gain_abaissement * objectif;
}

void loc_tours_finition(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                        dim_deformations& deforms, double& variation, bool cale,
                        loc_depart_finition depart, dim_refus_connus& refus);

// What the walk once more from the plane's least left: the design put back; a walk below the
// design by a thousandth (the rounds go on from there); a walk below it by less, kept in its
// place (the pass goes on as from a design the check found minimal); or the rounds of the
// pass run from the plane's least, lower than the design.
enum class loc_reprise { remise, plus_basse, gardee, finie };

// The walk once more from the plane's least `moindre_plan` (`loc_depart_finition`), where
// the check finds minimal the design lowered there without its dust. A walk that does not
// come a thousandth below the design but below it all the same is kept: it cost what it
// cost (an I of five zones under one combination came 0.05 % lower so). A walk that takes
// no step tells nothing of the plane's least: the rounds of the pass then run from there,
// the check first (a T of eight zones under one combination stayed 2.6 % above the least
// that the check and a lowering reach from there), and the design moves to what they reach
// when that lies below it. A walk that took steps and came back above the design has found
// the design's own basin: nothing more is tried (on seven of a thousand one-combination
// designs that walk ran, and it paid on two). The design, its equilibria, its last step and
// its marks are put back where nothing lower was found.
loc_reprise loc_marche_reprise(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                               dim_deformations& deforms, double& variation, bool cale,
                               const std::vector<double>& moindre_plan, dim_refus_connus& refus) {
  const double objectif = loc_objectif(dd);
  const std::vector<double> design = loc_lire_remplissages(dd);
  const dim_deformations deforms_design = deforms;
  const double variation_design = variation;
  const std::vector<double> x_design = dd.x;
  const bool non_optimale = dd.non_optimale, plus_bas_vu = dd.plus_bas_vu,
             charge_infime = dd.charge_infime;
  dd.trace.textes({"", "  ==> Finition : marche reprise", ""});
  loc_remettre_remplissages(dd, moindre_plan);
  const double objectif_plan = loc_objectif(dd);
  zn8_statut ier_marche{0, 0};
  dim_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_marche, region_au_plan * objectif_plan);
  if (ier_marche[0] == err_echec_optim) ier_marche = {0, 0};
  if (ier_marche[0] == 0) {
    if (loc_objectif(dd) <= objectif - dim_gain_abaissement * objectif) return loc_reprise::plus_basse;
    if (loc_objectif(dd) < objectif) return loc_reprise::gardee;
    if (!(loc_objectif(dd) < objectif_plan) && !dd.charge_infime) {
      dd.trace.textes(
          {"", "  ==> Finition : marche reprise sans pas, finition depuis le moindre du plan", ""});
      loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, {}, refus);
      if (loc_objectif(dd) < objectif) return loc_reprise::finie;
    }
  }
  loc_remettre_remplissages(dd, design);
  deforms = deforms_design;
  variation = variation_design;
  dd.x = x_design;
  dd.non_optimale = non_optimale;
  dd.plus_bas_vu = plus_bas_vu;
  dd.charge_infime = charge_infime;
  return loc_reprise::remise;
}

// The rounds of the finishing pass from the present design (`dim_finir`): the check, and
// where it finds a lower design a lowering round and the optimiser again, up to
// `dim_tours_finition` rounds; where it finds none after a lowering that ended on exchanges,
// those exchanges again and, where they give back, the optimiser, `reprises_echanges` times
// at most. The design marked not shown minimal where they end on a lower design seen or on
// a failure.
void loc_tours_finition(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                        dim_deformations& deforms, double& variation, bool cale,
                        loc_depart_finition depart, dim_refus_connus& refus) {
  zn8_statut ier_2{0, 0};
  bool abaisser = depart.abaisser;
  bool sans_petites_essaye = false;
  bool premier_controle = true;
  bool echanges_rendus = depart.echanges_rendus;
  bool relancer_marche = depart.relancer_marche;
  int reprises = 0;
  // The rounds counted against `dim_tours_finition`: those that gave back less than
  // `dim_gain_tour` of the objective.
  int comptes = 0;
  for (int tour = 0;; ++tour) {
    const double objectif_tour = loc_objectif(dd);
    // A design moved to the least objective of the binding case's plane is already as low as
    // the lowering's bisections, zone by zone, could bring it at that plane: the optimiser
    // moves the plane from there at once.
    bool au_plan = tour == 0 && depart.au_plan;
    bool echanges_repris = false;
    if (!abaisser && !au_plan) {
      // A design that holds two small zones or more at its first check is checked as a
      // stalled one: the least that empties them lies at a kink where the optimiser's
      // tangent programme found no lower objective, and the check reaches it at the plane
      // of the one load case that binds, where the optimiser run again from the design
      // without them (below) costs about as much as the walk that led there.
      const bool petites =
          premier_controle && loc_nombre_petites_zones(dd, dim_part_petite_zone) >= petites_zones_min;
      premier_controle = false;
      // After a lowering that ended on exchanges, the lowering's own exchanges, by
      // bisection, take the place of the check's (`loc_reprendre_echanges`). After they were
      // taken up, the check's moves, its exchanges included, try again what they tried, from
      // the design the optimiser lowered: the pass's refusals refuse those below them (on
      // every other check, the pass's refusals cost more comparisons than they save probes).
      const bool reprendre = echanges_rendus && reprises < reprises_echanges;
      const dim_options_controle options{
          .equilibres = &deforms,
          .cale = cale || dd.effondrement || petites,
          .au_plan = depart.chercher_plan && loc_lire_remplissages(dd) != depart.au_plan_cherche,
          .echanges = !reprendre,
          .refus = reprises > 0 ? &refus : nullptr};
      const dim_verdict verdict = dim_verifier_minimal(dd, ier_2, options);
      if (verdict == dim_verdict::minimal && reprendre) {
        ++reprises;
        echanges_repris = loc_reprendre_echanges(dd, echanges_rendus, refus, ier_2);
        if (ier_2[0] != 0) break;
      }
      if (verdict == dim_verdict::minimal && !echanges_repris && relancer_marche) {
        relancer_marche = false;
        const loc_reprise reprise = loc_marche_reprise(dd, opt_choix_base_pref, deforms, variation, cale,
                                                       depart.moindre_plan, refus);
        if (reprise == loc_reprise::finie || (reprise == loc_reprise::plus_basse && dd.charge_infime))
          return;
        if (reprise == loc_reprise::plus_basse) continue;
        if (reprise == loc_reprise::gardee && dd.charge_infime) return;
      }
      if (verdict == dim_verdict::minimal && !echanges_repris) {
        // Once per design: from the design without its small zones. Where the pass would end,
        // on a stalled design, steel moved within a pair towards its common area, and where
        // that gives back, a lowering round and the optimiser from there.
        zn8_statut ier_petites{0, 0};
        const bool fin =
            sans_petites_essaye ||
            !loc_optimiser_sans_petites_zones(dd, opt_choix_base_pref, deforms, variation, ier_petites);
        sans_petites_essaye = true;
        if (fin && !(options.cale && dd.sollicitations->nombre() == 1 &&
                     loc_vers_le_commun(dd, ier_petites, options.refus)))
          return;
        if (dd.charge_infime) return;
        abaisser = fin;
        continue;
      }
      if (verdict == dim_verdict::echec) break;
      au_plan = verdict == dim_verdict::plus_bas_au_plan;
      // The plane's least of a design that held small zones lies on a kink, which the
      // optimiser from there only crawls along: the steel is moved along it by exchanges
      // between the zones that are not small, and the design checked again at once, at its
      // own equilibria.
      if (au_plan && petites) {
        zn8_statut ier_controle{0, 0};
        dim_echanger_grandes_zones(dd, ier_controle);
        if (ier_controle[0] == 0) dim_controler(dd, deforms, ier_controle);
        if (ier_controle[0] == 0) {
          dd.trace.textes({"", "  ==> Finition : moindre du plan controle", ""});
          continue;
        }
      }
    }
    abaisser = false;
    // The exchanges taken up again lowered the design: the optimiser goes on from there, past
    // the rounds' count too (each gave back a thousandth of the objective). A round that gave
    // back a hundredth of the objective is not counted: a pass ended while its rounds still
    // gave back 10 % each left an inverted T of four zones under two combinations 12 % above
    // the least an earlier build had reached, said not shown minimal.
    if ((comptes >= dim_tours_finition || tour >= dim_tours_finition_max) && !echanges_repris) break;
    dd.trace.textes({"", "  ==> Finition du dimensionnement", ""});
    // Each step of the pass starts from a design that the control accepted, and a failure
    // inside it ends the pass with that design.
    const std::vector<double> avant = loc_lire_remplissages(dd);
    if (!au_plan && !echanges_repris) echanges_rendus = dim_abaisser(dd, ier_2, refus).echanges_rendus;
    if (ier_2[0] != 0) {
      loc_remettre_remplissages(dd, avant);
      break;
    }
    const std::vector<double> abaisse = loc_lire_remplissages(dd);
    const double objectif_marche = relancer_marche ? loc_objectif(dd) : 0.0;
    // After a move to a plane's least, the optimiser starts in a region of a tenth of the
    // objective: the larger steps from there are refused, each at the cost of a control.
    dim_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2,
                 au_plan ? region_au_plan * loc_objectif(dd) : 0.0);
    // Its tries spent, the optimiser leaves the last design the control accepted.
    if (ier_2[0] != 0 && ier_2[0] != err_echec_optim) {
      loc_remettre_remplissages(dd, abaisse);
      break;
    }
    // Down to a tiny load's steel: the control from zero lowers it after the last control.
    if (dd.charge_infime) return;
    if (relancer_marche && loc_objectif(dd) < objectif_marche) relancer_marche = false;
    if (!(objectif_tour - loc_objectif(dd) > dim_gain_tour * objectif_tour)) ++comptes;
  }
  dd.non_optimale = true;
  dd.plus_bas_vu = true;
  dd.trace.textes({"", "  ==> Dimensionnement non optimal", ""});
}

// The plane's least may leave dust in a zone (a thousandth of the objective at most: the
// share of a mirrored pair it moved to), that the optimiser from there only crawls out of,
// step by step at the width of a kink. That zone is emptied, the others raised as far as a
// probe needs (`loc_vider_petites_zones`), and one lowering round, its exchanges between
// two zones included, moves the steel along the kink. True when that lies below the
// plane's least in its objective; the plane's least put back otherwise.
bool loc_vider_poussiere_plan(dim_donnees& dd, dim_abaissement& abaissement, dim_refus_connus& refus) {
  const std::vector<double> plan = loc_lire_remplissages(dd);
  std::vector<double> reste;
  const double objectif_plan = loc_objectif(dd, reste);
  zn8_statut ier_2{0, 0};
  if (!loc_vider_petites_zones(dd, dim_part_poussiere_plan, 1, ier_2)) return false;
  dd.trace.textes({"", "  ==> Finition : poussiere du plan videe", ""});
  abaissement = dim_abaisser(dd, ier_2, refus, 1);
  if (ier_2[0] == 0 && loc_objectif(dd, reste) < objectif_plan) return true;
  loc_remettre_remplissages(dd, plan);
  return false;
}

}  // namespace

void dim_finir(dim_donnees& dd, std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
               double& variation) {
  // A design whose region collapsed, or whose optimiser spent its tries, is lowered before
  // it is checked: a fresh run of the optimiser from the lowered design often finds the
  // change of several zones together that the check would search for.
  // The moves of several zones together are tried on the designs whose optimiser stalled
  // (at a kink of the capacity its steps are refused however small): on one that ended
  // where its programme found no lower objective they are not worth their cost.
  const bool cale = dd.effondrement;
  // The designs the pass's probes found refused, which refuse those below them in the
  // lowerings and take-ups that follow, and in the checks after a take-up.
  dim_refus_connus refus;
  loc_depart_finition depart;
  depart.abaisser = dd.effondrement;
  if (!(cale && dd.sollicitations->nombre() == 1)) {
    loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart, refus);
    return;
  }
  // A stalled design under one load case goes to its plane's least objective first, in place
  // of the lowering round; a failure there leaves the design as it was, for that round.
  // Where that search finds no move, the checks that follow do not search the plane again:
  // from the lowered designs of the same stall, it found none either on any of two
  // thousand designs tried.
  // The design that search moved is at its plane's least, searched finer than the check
  // would: as long as the optimiser run after it leaves it as it is, the check does not
  // search that plane again either.
  // A plane's least that leaves dust is lowered without it, then checked.
  zn8_statut ier_plan{0, 0};
  const bool aires_egales = loc_aires_egales(dd, ecart_aires_egales);
  const bool au_plan = dim_aller_au_plan(dd, deforms[0], ier_plan);
  const std::vector<double> plan_moindre = loc_lire_remplissages(dd);
  // The walk once more from the plane's least, where the walk stalled at the start areas
  // scaled alike, runs only where that least holds a small zone (more than its dust, at
  // most `dim_part_petite_zone` of the objective), which the rounds of the pass from there
  // may empty (`loc_marche_reprise`). Without one, the walk from there stalls at once, as
  // the walk that led to it did: its tries refused down to a ten-thousandth of the
  // objective (a T of seven zones under one combination spent a ninth of its design so, for
  // a step that came back above the design; an inverted T of four zones alike). The walks
  // that paid from a plane's least without a small zone started from a design whose steel
  // the first walk had already moved between its zones.
  const bool marche_utile =
      !aires_egales || loc_nombre_petites_zones(dd, dim_part_petite_zone, dim_part_poussiere_plan) > 0;
  dim_abaissement poussiere;
  if (!au_plan || loc_vider_poussiere_plan(dd, poussiere, refus)) {
    depart.abaisser = !au_plan;
    depart.chercher_plan = false;
    // The dust's lowering round that ended on exchanges has moved the steel along the kink:
    // the check follows, and takes the exchanges up again. One whose zones still gave back
    // when it ended goes on by the optimiser, as any lowering does (an inverted T under one
    // skew tension whose pair's mirror held dust was called minimal 1 % above its least).
    depart.echanges_rendus = poussiere.echanges_rendus;
    depart.au_plan = au_plan && !poussiere.echanges_rendus &&
                     poussiere.rendu > dim_gain_abaissement * loc_objectif(dd);
    depart.relancer_marche = au_plan && marche_utile;
    depart.moindre_plan = plan_moindre;
    loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart, refus);
    return;
  }
  depart.abaisser = false;
  depart.au_plan = true;
  depart.au_plan_cherche = loc_lire_remplissages(dd);
  loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart, refus);
}
