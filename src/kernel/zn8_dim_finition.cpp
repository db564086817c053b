// The finishing pass of the designs of the second optimiser (zn8_dim_finition.h).

#include "kernel/zn8_dim_finition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_optimiseurs.h"
#include "kernel/zn8_dim_plans.h"
#include "kernel/zn8_dim_sonde.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_trace.h"

namespace {

// A round that gives back less than this part of the objective ends the lowering.
constexpr double gain_minimal = 1e-3;
// The bisection of a lowering stops within this part of the area it could give back.
constexpr double precision_relative = 2.5e-4;
// The rounds of lowering of one call, at most: the second optimiser, run after them, takes
// larger steps than their crawl.
constexpr int tours_max = 4;
// The first region of the optimiser run after a move to a plane's least, as a part of the
// objective.
constexpr double region_au_plan = 0.1;
// A zone holding at most this part of the objective is small: a design shown minimal with
// two of them at least is optimised again from the design without them.
constexpr double part_petite_zone = 5e-2;
constexpr int petites_zones_min = 2;
// A zone holding at most this part of the objective is empty but for round-off (the
// optimiser's shares leave 1e-21 to 1e-19 m2 in zones it emptied): it does not count among
// the small zones, which would run the optimiser again from the design itself.
constexpr double part_zone_vide = 1e-9;
// A zone holding at most this part of the objective after a move to a plane's least is
// dust.
constexpr double part_poussiere_plan = 1e-3;
// The raise of the zones left, by this factor at a time, up to the start areas, and the
// objective it may reach at most, relative to the design's: from farther the optimiser
// walked back above the design (an inverted T of six zones came back from 2.7 % above to
// 3 % below; an inverted T of eight, from 8.9 % above, ended above it).
constexpr double facteur_relevement = 1.05;
constexpr double relevement_max = 1.05;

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

// The largest raise of zone `j` (m2), from `hausse`, at which the design, zone `i` lowered
// to `a_i` and `j` raised from `a_j`, has an objective of `cible` (m2): the objective
// grows with the raise by its area, or by less where the area raised is shared with the
// zone's mirror (`loc_objectif`); without a share, `hausse` is that raise already. The
// zones are left at that design.
double loc_hausse_au_plus(dim_donnees& dd, int i, int j, double a_i, double a_j, double hausse,
                          double cible) {
  std::vector<double> reste;
  for (int n = 0; n < 30; ++n) {
    dd.pt_zones[i - 1]->c_remplissage = a_i / dd.surfaces[i - 1];
    dd.pt_zones[j - 1]->c_remplissage = (a_j + hausse) / dd.surfaces[j - 1];
    // The objective rises by at most the raise: each correction keeps it at most the target.
    const double ecart = cible - loc_objectif(dd, reste);
    if (std::abs(ecart) <= 1e-12 * std::abs(cible)) break;
    hausse += ecart;
  }
  return hausse;
}

// Moves steel from zone `i` to zone `j` (ranks) when that lowers the objective: `i` lowered
// by a part of its area, `j` raised by the least area (bisection) that keeps every load case
// carried, kept when the objective then lies below `objectif`, the design's, by `seuil`
// (m2), or when the steel falls by `seuil` and the objective does not rise. Where the section sits at a
// kink of its capacity (a bar just yielding, a bound just reached), no zone alone can give anything
// back, the linearised programme's steps are all refused, and yet a change of both lowers the steel. The
// parts tried go down to a thirty-second: where a third zone would have to follow (three bars that all
// yield balance the three efforts), only a small exchange between two keeps every load case carried.
// Returns the steel moved out of `i` less the steel added to `j` (m2).
double loc_echanger(dim_donnees& dd, int i, int j, double objectif, double seuil, int& premier,
                    zn8_statut& ier_2, loc_refus_connus& refus) {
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
    // Nothing worth unless the objective falls by `seuil`, or the steel by `seuil` without the
    // objective rising (where `i` shares its area with its mirror, the objective falls by less
    // than the steel).
    const double moins_acier = baisse - seuil;
    double haut = loc_hausse_au_plus(dd, i, j, a_i - baisse, a_j, moins_acier, objectif - seuil);
    if (haut < moins_acier)
      haut = std::max(haut, std::min(moins_acier, loc_hausse_au_plus(dd, i, j, a_i - baisse, a_j,
                                                                     moins_acier, objectif)));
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

}  // namespace

namespace {

// The lowering of `dim_abaisser`, `tours` rounds at most.
double loc_abaisser(dim_donnees& dd, zn8_statut& ier_2, int tours) {
  ier_2 = {0, 0};
  const double depart = loc_objectif(dd);
  int premier = 0;
  loc_refus_connus refus;
  std::vector<double> reste;
  for (int tour = 0; tour < tours; ++tour) {
    const double avant = loc_objectif(dd, reste);
    const auto rendu = [&] { return avant - loc_objectif(dd, reste); };
    // The zones alone, then the mirrored pairs.
    for (const bool paires : {false, true})
      for (int v = 0; v < dd.nbre_vars && ier_2[0] == 0; ++v) {
        if ((dd.sym_vars[static_cast<std::size_t>(v)] != glob_simple) != paires) continue;
        const double r = loc_abaisser_variable(dd, v, premier, ier_2, refus);
        loc_tracer(paires ? "          ==> Finition, paire, variable "
                          : "          ==> Finition, zone, variable ",
                   v, r);
      }
    if (ier_2[0] != 0) break;
    if (rendu() > gain_minimal * avant) continue;
    // When no zone nor pair can give anything back, steel moved from one zone to another.
    // That moves the design off the kink that held it; the optimiser run after the lowering
    // goes on from there by larger steps than further rounds would.
    for (int i = 1; i <= dd.nbre_zones && ier_2[0] == 0 && !(rendu() > gain_minimal * avant); ++i)
      for (int j = 1; j <= dd.nbre_zones && ier_2[0] == 0; ++j) {
        if (i == j || dd.surfaces[i - 1] == 0.0 || dd.surfaces[j - 1] == 0.0) continue;
        const double r =
            loc_echanger(dd, i, j, loc_objectif(dd, reste), gain_minimal * avant, premier, ier_2, refus);
        if (r != 0.0) loc_tracer("          ==> Finition, echange de la zone de rang ", i - 1, r);
      }
    break;
  }
  return depart - loc_objectif(dd, reste);
}

}  // namespace

double dim_abaisser(dim_donnees& dd, zn8_statut& ier_2) { return loc_abaisser(dd, ier_2, tours_max); }

dim_verdict dim_verifier_minimal(dim_donnees& dd, zn8_statut& ier_2, const dim_deformations* equilibres,
                                 bool cale, bool au_plan) {
  ier_2 = {0, 0};
  const std::vector<double> design = loc_lire_remplissages(dd);
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  const double delta = dim_gain_controle * objectif;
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
  // Several zones together, on a stalled design: along the last programme's step, scaled to
  // give back the hundredth.
  if (cale && dd.x.size() == static_cast<std::size_t>(dd.nbre_vars)) {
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
  // Then to the least objective over the planes of the load cases that bind: of the one
  // that binds alone on a stalled design; of all of them together where several bind, each
  // on a bound of its own, where the programme finds no lower objective either.
  const std::vector<int> liants =
      equilibres == nullptr || !au_plan ? std::vector<int>{} : dim_cas_liants(dd, *equilibres);
  if (liants.size() == 1 ? cale : liants.size() > 1) {
    // Each in turn, where several bind, the others held to the first order: the one at a
    // kink must be searched at its plane, the others follow their tangents.
    for (const int s : liants) {
      std::vector<int> lies;
      for (const int l : liants)
        if (l != s) lies.push_back(l);
      const std::vector<double> aires =
          dim_descente_au_plan(dd, s, lies, *equilibres, 0.5 * delta, ier_2);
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
  }
  // The exchanges inside a mirrored pair: both zones lowered by a part of the area they
  // share, one of them raised by the cost of that less the hundredth. Near a skew load the
  // least may hold less in common and more in one zone of the pair: an exchange of one zone
  // into the other raises the objective by the share it breaks, and is never kept.
  for (int v = 0; v < dd.nbre_vars; ++v) {
    if (dd.sym_vars[static_cast<std::size_t>(v)] == glob_simple) continue;
    const int i = dd.rangs_zones_vars[static_cast<std::size_t>(v)][0];
    const int j = dd.rangs_zones_vars[static_cast<std::size_t>(v)][1];
    const double a_i = loc_aire_zone(dd, i), a_j = loc_aire_zone(dd, j);
    const double commun = std::min(a_i, a_j);
    for (const int haut : {i, j})
      for (const double part : {0.5, 0.125, 0.03125}) {
        const double baisse = part * commun;
        const double hausse = 2.0 * dd.c[static_cast<std::size_t>(v)] * baisse - delta;
        if (!(hausse > 0.0)) break;
        const bool p = porte([&] {
          dd.pt_zones[i - 1]->c_remplissage =
              (a_i - baisse + (haut == i ? hausse : 0.0)) / dd.surfaces[i - 1];
          dd.pt_zones[j - 1]->c_remplissage =
              (a_j - baisse + (haut == j ? hausse : 0.0)) / dd.surfaces[j - 1];
        });
        if (p || ier_2[0] != 0) return verdict(p);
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

namespace {

// Whether zone `rang` holds more than `part_vide` and at most `part` of the design's
// objective (m2).
bool loc_zone_petite(const dim_donnees& dd, int rang, double part, double objectif, double part_vide) {
  const double a = loc_aire_zone(dd, rang);
  return a > part_vide * objectif && a <= part * objectif;
}

// The small zones: more than round-off (`part_zone_vide`) and at most `part` of the objective
// each.
int loc_nombre_petites_zones(const dim_donnees& dd, double part) {
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  int petites = 0;
  for (int i = 1; i <= dd.nbre_zones; ++i)
    petites += loc_zone_petite(dd, i, part, objectif, part_zone_vide) ? 1 : 0;
  return petites;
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
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  if (!loc_vider_petites_zones(dd, part_petite_zone, petites_zones_min, ier_2, part_zone_vide))
    return false;
  const dim_deformations deforms_design = deforms;
  const double variation_design = variation;
  const std::vector<double> x_design = dd.x;
  dd.trace.textes({"", "  ==> Finition : petites zones videes, optimisation reprise", ""});
  dim_iterer_2(dd, opt_choix_base_pref, deforms, variation, ier_2);
  if (ier_2[0] == err_echec_optim) ier_2 = {0, 0};
  if (ier_2[0] != 0 || !(loc_objectif(dd, reste) <= objectif - 0.5 * dim_gain_controle * objectif)) {
    loc_remettre_remplissages(dd, design);
    deforms = deforms_design;
    variation = variation_design;
    dd.x = x_design;
    return false;
  }
  return true;
}

}  // namespace

namespace {

// Moves steel between the zones that hold more than the small ones (`loc_echanger`), one
// exchange for each pair of them, the other way where the first gives nothing back: at a
// plane's least, where a load case binds the design at a kink, one exchange moves the steel
// most of the way the optimiser walks along the kink (on the inverted T of six zones, 0.04
// of the 0.05 cm2 that the optimiser gave back in 13 tries, at a fifth of its cost). A
// kernel failure in `ier_2`, the design then left as the last exchange kept it.
void loc_echanger_grandes_zones(dim_donnees& dd, zn8_statut& ier_2) {
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  std::vector<int> grandes;
  for (int i = 1; i <= dd.nbre_zones; ++i)
    if (loc_aire_zone(dd, i) > part_petite_zone * objectif) grandes.push_back(i);
  loc_refus_connus refus;
  int premier = 0;
  for (std::size_t a = 0; a < grandes.size() && ier_2[0] == 0; ++a)
    for (std::size_t b = a + 1; b < grandes.size() && ier_2[0] == 0; ++b) {
      const double avant = loc_objectif(dd, reste);
      const auto echanger = [&](int i, int j) {
        return loc_echanger(dd, i, j, avant, gain_minimal * avant, premier, ier_2, refus);
      };
      if (echanger(grandes[a], grandes[b]) == 0.0 && ier_2[0] == 0) echanger(grandes[b], grandes[a]);
    }
}

// How the rounds of the finishing pass start: with a lowering round, from a move to the
// plane's least, and whether the checks search the plane (not again at `au_plan_cherche`).
struct loc_depart_finition {
  bool abaisser = false;
  bool au_plan = false;
  bool chercher_plan = true;
  std::vector<double> au_plan_cherche;
};

// The rounds of the finishing pass from the present design (`dim_finir`): the check, and
// where it finds a lower design a lowering round and the optimiser again, up to
// `dim_tours_finition` rounds; the design marked not shown minimal where they end on a
// lower design seen or on a failure.
void loc_tours_finition(dim_donnees& dd, std::optional<int> opt_choix_base_pref,
                        dim_deformations& deforms, double& variation, bool cale,
                        loc_depart_finition depart) {
  zn8_statut ier_2{0, 0};
  bool abaisser = depart.abaisser;
  bool sans_petites_essaye = false;
  bool premier_controle = true;
  for (int tour = 0;; ++tour) {
    // A design moved to the least objective of the binding case's plane is already as low as
    // the lowering's bisections, zone by zone, could bring it at that plane: the optimiser
    // moves the plane from there at once.
    bool au_plan = tour == 0 && depart.au_plan;
    if (!abaisser && !au_plan) {
      // A design that holds two small zones or more at its first check is checked as a
      // stalled one: the least that empties them lies at a kink where the optimiser's
      // tangent programme found no lower objective, and the check reaches it at the plane
      // of the one load case that binds, where the optimiser run again from the design
      // without them (below) costs about as much as the walk that led there.
      const bool petites =
          premier_controle && loc_nombre_petites_zones(dd, part_petite_zone) >= petites_zones_min;
      premier_controle = false;
      const dim_verdict verdict = dim_verifier_minimal(
          dd, ier_2, &deforms, cale || dd.effondrement || petites,
          depart.chercher_plan && loc_lire_remplissages(dd) != depart.au_plan_cherche);
      if (verdict == dim_verdict::minimal) {
        // Once per design: from the design without its small zones.
        if (sans_petites_essaye) return;
        sans_petites_essaye = true;
        zn8_statut ier_petites{0, 0};
        if (!loc_optimiser_sans_petites_zones(dd, opt_choix_base_pref, deforms, variation, ier_petites))
          return;
        if (dd.charge_infime) return;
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
        loc_echanger_grandes_zones(dd, ier_controle);
        if (ier_controle[0] == 0) dim_controler(dd, deforms, ier_controle);
        if (ier_controle[0] == 0) {
          dd.trace.textes({"", "  ==> Finition : moindre du plan controle", ""});
          continue;
        }
      }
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
bool loc_vider_poussiere_plan(dim_donnees& dd) {
  const std::vector<double> plan = loc_lire_remplissages(dd);
  std::vector<double> reste;
  const double objectif_plan = loc_objectif(dd, reste);
  zn8_statut ier_2{0, 0};
  if (!loc_vider_petites_zones(dd, part_poussiere_plan, 1, ier_2)) return false;
  dd.trace.textes({"", "  ==> Finition : poussiere du plan videe", ""});
  loc_abaisser(dd, ier_2, 1);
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
  loc_depart_finition depart;
  depart.abaisser = dd.effondrement;
  if (!(cale && dd.sollicitations->nombre() == 1)) {
    loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart);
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
  const bool au_plan = dim_aller_au_plan(dd, deforms[0], ier_plan);
  if (!au_plan || loc_vider_poussiere_plan(dd)) {
    depart.abaisser = !au_plan;
    depart.chercher_plan = false;
    loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart);
    return;
  }
  depart.abaisser = false;
  depart.au_plan = true;
  depart.au_plan_cherche = loc_lire_remplissages(dd);
  loc_tours_finition(dd, opt_choix_base_pref, deforms, variation, cale, depart);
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
