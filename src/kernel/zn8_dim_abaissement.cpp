// The lowering of a design by the finishing pass (zn8_dim_abaissement.h).

#include "kernel/zn8_dim_abaissement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "kernel/zn8_dim_sonde.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_trace.h"

bool dim_refus_connus::porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2) {
  // The design read once: each probe is compared with every refused design, row by row.
  const std::size_t n = dd.pt_zones.size();
  design_.resize(n);
  for (std::size_t i = 0; i < n; ++i) design_[i] = dd.pt_zones[i]->c_remplissage;
  for (std::size_t debut = 0; debut < refuses_.size(); debut += n) {
    std::size_t i = 0;
    while (i < n && design_[i] <= refuses_[debut + i]) ++i;
    if (i == n) return false;
  }
  if (dim_porte(dd, premier, ier_2)) return true;
  if (ier_2[0] == 0) refuses_.insert(refuses_.end(), design_.begin(), design_.end());
  return false;
}

namespace {

// The bisection of a lowering stops within this part of the area it could give back.
constexpr double precision_relative = 2.5e-4;
// The exchanges that gave steel back are made again this many times at most.
constexpr int reprises_echange_max = 4;

void loc_tracer_abaissement(const char* texte, int v, double rendu) {
  if (!zn8_trace_ouverte()) return;
  ligne_libre ligne;
  ligne << texte << v + 1 << "   Aire rendue : " << rendu;
  zn8_trace_ecrire(ligne);
}

// Lowers every zone of variable `v` by the same area, the most that keeps every load case
// carried, to the precision of the bisection; returns the steel given back (m2). The
// zones keep their exact fill coefficients when none can be given back.
double loc_abaisser_variable(dim_donnees& dd, int v, int& premier, zn8_statut& ier_2,
                             dim_refus_connus& refus) {
  const std::span<const int> rangs = loc_rangs(dd, v);
  std::array<double, 2> c_depart{}, aire_depart{};
  double a_min = 0.0;
  for (std::size_t k = 0; k < rangs.size(); ++k) {
    c_depart[k] = dd.pt_zones[rangs[k] - 1]->c_remplissage;
    aire_depart[k] = loc_aire_zone(dd, rangs[k]);
    a_min = k == 0 ? aire_depart[k] : std::min(a_min, aire_depart[k]);
  }
  if (!(a_min > 0.0)) return 0.0;
  const dim_series_sondes series(dd);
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

}  // namespace

std::optional<double> dim_echanger(dim_donnees& dd, int i, int j, double objectif, double seuil,
                                   int& premier, zn8_statut& ier_2, dim_refus_connus& refus,
                                   bool acier_sans_hausse) {
  gbd_zone& zone_i = *dd.pt_zones[i - 1];
  gbd_zone& zone_j = *dd.pt_zones[j - 1];
  const double c_i = zone_i.c_remplissage, c_j = zone_j.c_remplissage;
  const double a_i = loc_aire_zone(dd, i), a_j = loc_aire_zone(dd, j);
  if (!(a_i > 0.0)) return std::nullopt;
  // Where the section sits at a kink of its capacity (a bar just yielding, a bound just
  // reached), no zone alone can give anything back, the linearised programme's steps are all
  // refused, and yet a change of both lowers the steel. The parts tried go down to a
  // thirty-second: where a third zone would have to follow (three bars that all yield balance
  // the three efforts), only a small exchange between two keeps every load case carried.
  const dim_series_sondes series(dd);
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
    if (acier_sans_hausse && haut < moins_acier)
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
    // The least raise found, which the probe accepted.
    zone_i.c_remplissage = (a_i - baisse) / dd.surfaces[i - 1];
    zone_j.c_remplissage = (a_j + haut) / dd.surfaces[j - 1];
    return baisse - haut;
  }
  zone_i.c_remplissage = c_i;
  zone_j.c_remplissage = c_j;
  return std::nullopt;
}

void dim_echanger_grandes_zones(dim_donnees& dd, zn8_statut& ier_2) {
  std::vector<double> reste;
  const double objectif = loc_objectif(dd, reste);
  std::vector<int> grandes;
  for (int i = 1; i <= dd.nbre_zones; ++i)
    if (loc_aire_zone(dd, i) > dim_part_petite_zone * objectif) grandes.push_back(i);
  dim_refus_connus refus;
  int premier = 0;
  for (std::size_t a = 0; a < grandes.size() && ier_2[0] == 0; ++a)
    for (std::size_t b = a + 1; b < grandes.size() && ier_2[0] == 0; ++b) {
      const double avant = loc_objectif(dd, reste);
      const auto echanger = [&](int i, int j) {
        return dim_echanger(dd, i, j, avant, dim_gain_abaissement * avant, premier, ier_2, refus)
            .has_value();
      };
      if (!echanger(grandes[a], grandes[b]) && ier_2[0] == 0) echanger(grandes[b], grandes[a]);
    }
}

namespace {

// Each zone alone, then both zones of each mirrored pair, lowered as far as the probes
// accept (`loc_abaisser_variable`).
void loc_abaisser_variables(dim_donnees& dd, int& premier, zn8_statut& ier_2, dim_refus_connus& refus) {
  for (const bool paires : {false, true})
    for (int v = 0; v < dd.nbre_vars && ier_2[0] == 0; ++v) {
      if ((dd.sym_vars[static_cast<std::size_t>(v)] != glob_simple) != paires) continue;
      const double r = loc_abaisser_variable(dd, v, premier, ier_2, refus);
      loc_tracer_abaissement(paires ? "          ==> Finition, paire, variable "
                                    : "          ==> Finition, zone, variable ",
                             v, r);
    }
}

// The exchanges of a lowering round whose zones gave nothing back: steel moved from each
// zone into every other, zone after zone up to the first whose exchanges bring the round's
// gain over `seuil` (m2), then the exchanges that gave steel itself back made again while
// they give back that much. True when the round ends with that gain.
bool loc_echanger_zones(dim_donnees& dd, double avant, double seuil, int& premier, zn8_statut& ier_2,
                        dim_refus_connus& refus) {
  std::vector<double> reste;
  const auto rendu = [&] { return avant - loc_objectif(dd, reste); };
  // The exchanges that gave steel itself back; an exchange whose gain is only a share of a
  // mirrored pair is a move of the programme's own, which the optimiser makes.
  std::vector<std::array<int, 2>> rendus;
  const auto echanger = [&](int i, int j, double seuil_echange) {
    const std::optional<double> r =
        dim_echanger(dd, i, j, loc_objectif(dd, reste), seuil_echange, premier, ier_2, refus);
    if (r) loc_tracer_abaissement("          ==> Finition, echange de la zone de rang ", i - 1, *r);
    return r && *r > 0.0;
  };
  for (int i = 1; i <= dd.nbre_zones && ier_2[0] == 0 && !(rendu() > seuil); ++i)
    for (int j = 1; j <= dd.nbre_zones && ier_2[0] == 0; ++j)
      if (i != j && dd.surfaces[i - 1] != 0.0 && dd.surfaces[j - 1] != 0.0 && echanger(i, j, seuil))
        rendus.push_back({i, j});
  const bool gain = ier_2[0] == 0 && rendu() > seuil;
  // Those that gave steel back follow a kink along which the optimiser's steps are refused:
  // on a box under forty combinations, three rounds of them led to a least 0.8 % lower than
  // the optimiser run after the first. Each is made again only where it gives back what the
  // check would ask of a move (`dim_gain_reprise`), and the rounds go on while they do: made
  // again while they gave back a thousandth of the objective, they crept along the kink a few
  // thousandths at a time and the optimiser then crawled after them (a T of four zones under
  // five combinations took 111 tries of the optimiser to the design it reached in 54 without
  // them), or led it to a higher least (an inverted T of four zones under two, 0.8 %).
  for (int k = 0; k < reprises_echange_max && gain && ier_2[0] == 0 && !rendus.empty(); ++k) {
    const double avant_k = loc_objectif(dd, reste);
    // A zone holding no more than dust (`dim_part_poussiere`) that gives its steel away is
    // emptied down to the lowering's own gain (`seuil`): stopped at the check's, it kept
    // steel that the walk after it held and that the control from zero then refused (a
    // rectangle under one moment was raised 0.3 % above the least an earlier build reached,
    // and said not shown minimal). Between larger zones the check's gain holds.
    bool poussiere_videe = false;
    const auto seuil_reprise = [&](int i) {
      const bool poussiere = loc_aire_zone(dd, i) <= dim_part_poussiere * avant_k;
      poussiere_videe = poussiere_videe || poussiere;
      return poussiere ? seuil : dim_gain_reprise * avant_k;
    };
    std::vector<std::array<int, 2>> encore;
    for (const auto& [i, j] : rendus)
      if (ier_2[0] == 0 && echanger(i, j, seuil_reprise(i))) encore.push_back({i, j});
    rendus = std::move(encore);
    const double seuil_tour = poussiere_videe ? seuil : dim_gain_reprise * avant_k;
    if (!(avant_k - loc_objectif(dd, reste) > seuil_tour)) break;
  }
  return gain;
}

// The lowering of `dim_abaisser`, its zones' and pairs' lowering left out without `zones`.
dim_abaissement loc_abaisser(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus& refus, int tours,
                             bool zones) {
  ier_2 = {0, 0};
  std::vector<double> reste;
  const double depart = loc_objectif(dd, reste);
  dim_abaissement abaissement;
  int premier = 0;
  for (int tour = 0; tour < tours; ++tour) {
    const double avant = loc_objectif(dd, reste);
    if (zones) loc_abaisser_variables(dd, premier, ier_2, refus);
    if (ier_2[0] != 0) break;
    if (avant - loc_objectif(dd, reste) > dim_gain_abaissement * avant) continue;
    // When no zone nor pair can give anything back, steel moved from one zone to another.
    // That moves the design off the kink that held it, and the optimiser run after the
    // lowering goes on from there by larger steps than further rounds of every exchange.
    abaissement.echanges_rendus =
        loc_echanger_zones(dd, avant, dim_gain_abaissement * avant, premier, ier_2, refus);
    break;
  }
  abaissement.rendu = depart - loc_objectif(dd, reste);
  return abaissement;
}

}  // namespace

dim_abaissement dim_abaisser(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus& refus, int tours) {
  return loc_abaisser(dd, ier_2, refus, tours, true);
}

dim_abaissement dim_echanges_seuls(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus& refus) {
  const dim_series_sondes series(dd);
  return loc_abaisser(dd, ier_2, refus, 1, false);
}
