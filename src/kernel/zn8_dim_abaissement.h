#pragma once
// The lowering of a design by the finishing pass (zn8_dim_finition.h): each zone and each
// mirrored pair lowered as far as the probes accept, and steel moved from one zone into
// another where that lowers the objective. Every design tried is judged by a probe
// (`dim_porte`, zn8_dim_sonde.h): its verdict steers the pass, and the last control, from
// zero, decides what the design returns.

#include <optional>
#include <vector>

#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_equilibre.h"

/// The energy descents of the probes of one bisection or one exchange, which move the same
/// zones from probe to probe: a series per load case (`dim_donnees::series_sondes`) while
/// it lasts. Made while another runs, it adds nothing: the probes go on in that one.
class dim_series_sondes {
 public:
  explicit dim_series_sondes(const dim_donnees& dd) : dd_(dd), exterieure_(dd.series_sondes != nullptr) {
    if (exterieure_) return;
    series_.resize(static_cast<std::size_t>(dd.sollicitations->nombre()));
    dd_.series_sondes = &series_;
  }
  ~dim_series_sondes() {
    if (!exterieure_) dd_.series_sondes = nullptr;
  }
  dim_series_sondes(const dim_series_sondes&) = delete;
  dim_series_sondes& operator=(const dim_series_sondes&) = delete;

 private:
  const dim_donnees& dd_;
  const bool exterieure_;
  std::vector<eff_serie_descentes> series_;
};

/// The designs that the probes of a finishing pass found refused, by their fill
/// coefficients. Steel taken out of zones, none added, does not widen what a section
/// carries near its design: a design whose every area is at most that of a refused one is
/// taken as refused without a solve. That can only keep steel, never accept a design. The
/// section and its load cases stay the same over the pass, so a refusal holds from one
/// lowering to the next, the optimiser run between them included (the exchanges taken up
/// again after it try the lowering's moves again, from a design that the optimiser left
/// mostly lower).
class dim_refus_connus {
 public:
  /// Whether every load case is carried (`dim_porte`), a design below a refused one refused
  /// at once; a refused design is kept.
  bool porte(const dim_donnees& dd, int& premier, zn8_statut& ier_2);

 private:
  // The fill coefficients of the refused designs, one row of every zone's after another.
  std::vector<double> refuses_;
  // Those of the design probed, kept from one probe to the next.
  std::vector<double> design_;
};

/// Moves steel from zone `i` into zone `j` (ranks) when that lowers the objective: `i`
/// lowered by a half, an eighth or a thirty-second of its area, `j` raised by the least
/// area (bisection) that keeps every load case carried. Kept when the objective then lies
/// below `objectif`, the design's, by `seuil` (m2), or, with `acier_sans_hausse`, when the
/// steel falls by `seuil` and the objective does not rise. The steel given back (m2: the
/// steel moved out of `i` less the steel added to `j`, negative where the objective falls
/// by a share of a mirrored pair that the raise makes) when the design moved; none when it
/// is left as it was, or on a kernel failure (left in `ier_2`).
std::optional<double> dim_echanger(dim_donnees& dd, int i, int j, double objectif, double seuil,
                                   int& premier, zn8_statut& ier_2, dim_refus_connus& refus,
                                   bool acier_sans_hausse = true);

/// Moves steel between the zones that each hold more than `dim_part_petite_zone` of the
/// objective (`dim_echanger`, kept where the objective falls by `dim_gain_abaissement`), one
/// exchange for each pair of them, from the zone of lower rank into the other first, the
/// other way where that gives nothing back: at a plane's least, where a load case binds the
/// design at a kink, one exchange moves the steel most of the way the optimiser walks along
/// the kink (on the inverted T of six zones, 0.04 of the 0.05 cm2 that the optimiser gave
/// back in 13 tries, at a fifth of its cost), and either zone may be the one to give. A
/// kernel failure in `ier_2`, the design then left as the last exchange kept it.
void dim_echanger_grandes_zones(dim_donnees& dd, zn8_statut& ier_2);

/// What a lowering gave back: the objective (m2), and whether its last round ended on
/// exchanges that gave back more than `dim_gain_abaissement` of the objective (the
/// exchanges then stop at the first zone whose exchanges give that much: the lowering
/// ends there, before the optimiser, and the check looks at the exchanges again after it).
struct dim_abaissement {
  double rendu = 0.0;
  bool echanges_rendus = false;
};

/// Lowers the design while every load case stays carried: each zone alone, then both zones
/// of each mirrored pair together, each as far as a bisection on the probes finds, in
/// rounds (`tours` at most) until a round gives back less than `dim_gain_abaissement` of
/// the objective. Where a round gives nothing back, steel exchanged between zones (each
/// zone into every other, up to the first zone whose exchanges give back that much), which
/// ends the lowering (the second optimiser goes on from there); the exchanges of that round
/// that gave steel itself back are made again, each where it gives back `dim_gain_reprise`
/// of the objective (a zone holding dust, `dim_part_poussiere`, emptied down to
/// `dim_gain_abaissement`), while a round of them does: they follow a kink of the capacity along
/// which the optimiser's steps are refused. The designs found
/// refused are added to `refus`, which refuses those below them. A kernel failure in `ier_2`.
dim_abaissement dim_abaisser(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus& refus, int tours = 4);

/// The exchanges of a lowering alone (`dim_abaisser` without its zones' lowering), their
/// probes sharing one series of energy descents: once two of a load case's descents failed
/// alike, its probes descend no more. The finishing pass takes them up again where its check
/// finds a design minimal after a lowering that ended on exchanges. Refusals in `refus`, as
/// `dim_abaisser`.
dim_abaissement dim_echanges_seuls(dim_donnees& dd, zn8_statut& ier_2, dim_refus_connus& refus);
