// The control of a design: every load case solved with the strain bounds enforced at the
// present areas, from the last equilibria, the predictions of the programme or zero.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kernel/zn8_borne_plastique.h"
#include "kernel/zn8_dim_finition.h"
#include "kernel/zn8_dim_optimiseurs.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_noyau.h"

namespace {

using vecteur = std::array<double, 3>;

// Where an equilibrium lies against the strain bounds of the critical points, as far as the
// tolerance of the equilibrium solve lets it be told: `dedans` when every strain is within
// its bound and `dehors` when one is beyond it, whatever equilibrium within that tolerance
// the solve returns, from any start; `incertain` otherwise; `sans_equilibre` when `d` is
// no equilibrium.
enum class loc_position { dedans, dehors, incertain, sans_equilibre };

// The position of `d`, reached by the solve of load case `s` (local zone table built) under
// `effort`. An equilibrium within the residual r of another lies within about |r| / (the
// smallest eigenvalue of the stiffness) of it, and a strain a . d within |a| times that
// (the row's coefficients taken to the table's frame, where the solve iterates): a strain
// is told within or beyond its bound when it is farther from it than twice that.
// `gardee`, when given, receives that integration when the frames are one. `integree`, when
// given, is the integration at `d`, taken when valid (the solve that reached `d` computed
// it), else made and left there (for a solve that starts from `d`).
loc_position loc_position_bornes(const dim_donnees& dd, int s, const vecteur& effort, const vecteur& d,
                                 loc_integration_gardee* gardee = nullptr,
                                 eff_integration_equilibre* integree = nullptr) {
  const zn8_parametres& par = zn8_par();
  const vecteur cible = eff_efforts_vers_calcul(effort);
  eff_integration_equilibre locale;
  eff_integration_equilibre& point = integree ? *integree : locale;
  if (!point.valide) {
    eff_efforts_calcul(loc_cle(dd, s), eff_vers_calcul(d), point.efforts, &point.k, nullptr);
    point.rp_min = eff_valeur_propre_minimale_rigidite(
        eff_matrice_pleine(point.k), par.zn8_par_precis_efforts, par.zn8_par_max_iter, 3);
    point.valide = true;
  }
  const vecteur& resistants = point.efforts;
  const vecteur r{cible[0] - resistants[0], cible[1] - resistants[1], cible[2] - resistants[2]};
  const double cible_2 = zn8_norme_2(cible);
  const double tolerance_2 =
      par.zn8_par_precis_efforts * par.zn8_par_precis_efforts * (cible_2 != 0.0 ? cible_2 : 1e-6);
  if (!(zn8_norme_2(r) <= tolerance_2)) return loc_position::sans_equilibre;
  const double rp_min = point.rp_min;
  const bool meme_repere = eff_origine_table() == std::array<double, 2>{0.0, 0.0};
  if (gardee && meme_repere) *gardee = {d, point};
  if (!(rp_min > 0.0)) return loc_position::incertain;
  const double ecart = std::sqrt(tolerance_2) / rp_min;
  // The columns of the change of frame from the table's to the loading frame (none when
  // the frames are one).
  std::array<vecteur, 3> t{};
  for (int j = 0; j < 3 && !meme_repere; ++j) {
    vecteur e{0.0, 0.0, 0.0};
    e[j] = 1.0;
    t[j] = eff_vers_chargement(e);
  }
  loc_position position = loc_position::dedans;
  for (const dim_inegalite& ligne : dd.cas[s].points) {
    const vecteur& a = ligne.a;
    double a_calcul_2 = 0.0;
    for (int j = 0; j < 3; ++j) {
      const double aj = meme_repere ? a[j] : a[0] * t[j][0] + a[1] * t[j][1] + a[2] * t[j][2];
      a_calcul_2 += aj * aj;
    }
    const double marge = 2.0 * std::sqrt(a_calcul_2) * ecart;
    const double depassement = a[0] * d[0] + a[1] * d[1] + a[2] * d[2] - ligne.b;
    if (!std::isfinite(depassement) || !std::isfinite(marge)) return loc_position::incertain;
    if (depassement > marge) return loc_position::dehors;
    if (depassement > -marge) position = loc_position::incertain;
  }
  return position;
}

// Whether a solve that ended with status `ier` at an equilibrium in `position` decides:
// within every bound for an equilibrium within them, beyond one for one beyond them.
bool loc_decide(const zn8_statut& ier, loc_position position) {
  return ier[0] == 0 ? position == loc_position::dedans : position == loc_position::dehors;
}

}  // namespace

// Where each load case starts and what decides it: zn8_dim_optimiseurs.h.
void loc_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2, loc_refus* refus,
                   loc_integrations_gardees* gardees, const dim_deformations* predits) {
  const char* fin = "                                          Fin du Controle  du dimensionnement";
  dd.trace.textes({"", "                                             Controle  du dimensionnement"});
  const int ns = dd.sollicitations->nombre();
  if (gardees) {
    gardees->resize(static_cast<std::size_t>(ns));
    for (loc_integration_gardee& gardee : *gardees) gardee.integration.valide = false;
  }
  const vecteur zero{0.0, 0.0, 0.0};
  const bool tester_domaine = refus && (refus->grand_pas || (refus->refuse && !refus->equilibre));
  if (refus) *refus = {};
  int precedent = -1;
  for (int i = 0; i < ns; ++i) {
    const int s = dd.ordre_controle[i];
    if (!loc_preparer_sollicitation(dd, s, ier_2, precedent)) return;
    precedent = s;
    const vecteur effort = dd.sollicitations->effort(s);
    const bool depart_chaud = refus && dd.equilibres[s] != zero && dd.depart_zero_restant[s] == 0;
    if (dd.depart_zero_restant[s] > 0) --dd.depart_zero_restant[s];
    if (i == 0 && tester_domaine &&
        eff_hors_domaine_section(eff_borne_plastique(loc_cle(dd, s), zn8_par_avec_bornes), effort)) {
      ier_2 = {err_equilibre, 0};
      dd.trace.controle(s, false);
      if (refus) {
        refus->refuse = true;
        refus->hors_domaine = true;
      }
      dd.trace.textes({fin});
      return;
    }
    eff_integration_equilibre integree;
    if (predits && depart_chaud) {
      loc_integration_gardee* gardee = gardees ? &(*gardees)[s] : nullptr;
      const vecteur& predit = (*predits)[static_cast<std::size_t>(s)];
      if (loc_position_bornes(dd, s, effort, predit, gardee, &integree) == loc_position::dedans) {
        dd.trace.controle(s, true);
        dd.depart_zero_saut[s] = 1;
        deforms[s] = predit;
        dd.equilibres[s] = predit;
        continue;
      }
      if (gardee) gardee->integration.valide = false;
    }
    const bool depuis_prediction = depart_chaud && predits;
    vecteur d = depuis_prediction ? (*predits)[static_cast<std::size_t>(s)]
                : depart_chaud    ? dd.equilibres[s]
                                  : zero;
    eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2, &integree,
                           depuis_prediction);
    if (depuis_prediction && !integree.valide) {
      d = dd.equilibres[s];
      eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2, &integree);
    }
    // Whether `d` is known to be an equilibrium (-1 when not yet told), and the one the
    // start from the last equilibrium reached.
    int d_equilibre = -1;
    std::optional<vecteur> equilibre_chaud;
    bool chaud_sans_equilibre = false;
    if (depart_chaud) {
      loc_integration_gardee* gardee = gardees ? &(*gardees)[s] : nullptr;
      const loc_position position = loc_position_bornes(dd, s, effort, d, gardee, &integree);
      if (gardee && position != loc_position::dedans) gardee->integration.valide = false;
      chaud_sans_equilibre = position == loc_position::sans_equilibre;
      d_equilibre = chaud_sans_equilibre ? 0 : 1;
      if (!chaud_sans_equilibre) equilibre_chaud = d;
      const bool decide = loc_decide(ier_2, position);
      const bool refuser = refus && ier_2[0] != 0 && chaud_sans_equilibre;
      if (!decide && !refuser) {
        d = zero;
        d_equilibre = -1;
        eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_2);
        dd.depart_zero_restant[s] = dd.depart_zero_saut[s];
        dd.depart_zero_saut[s] = std::min(2 * dd.depart_zero_saut[s], 8);
      } else if (decide) {
        dd.depart_zero_saut[s] = 1;
      }
    }
    dd.trace.controle(s, ier_2[0] == 0);
    if (ier_2[0] != 0) {
      if (gardees)
        for (loc_integration_gardee& gardee : *gardees) gardee.integration.valide = false;
      std::rotate(dd.ordre_controle.begin(), dd.ordre_controle.begin() + i,
                  dd.ordre_controle.begin() + i + 1);
      if (refus) {
        refus->refuse = true;
        if (chaud_sans_equilibre) refus->depart_sans_equilibre = dd.equilibres[s];
        if (equilibre_chaud) {
          refus->equilibre = equilibre_chaud;
        } else {
          if (d_equilibre < 0)
            d_equilibre = loc_position_bornes(dd, s, effort, d) != loc_position::sans_equilibre ? 1 : 0;
          if (d_equilibre == 1) refus->equilibre = d;
        }
      }
      dd.trace.textes({fin});
      return;
    }
    deforms[s] = d;
    dd.equilibres[s] = d;
  }
  dd.trace.textes({fin});
  ier_2 = {0, 0};
}

dim_decision dim_decider_depuis_equilibre(const dim_donnees& dd, int s) {
  const vecteur zero{0.0, 0.0, 0.0};
  if (dd.equilibres[s] == zero) return dim_decision::indecise;
  const vecteur effort = dd.sollicitations->effort(s);
  vecteur d = dd.equilibres[s];
  zn8_statut ier_equilibre{0, 0};
  eff_integration_equilibre integree;
  // The last equilibrium is near the new one (a probe moves the areas a little, or is
  // refused): the solve takes a full Newton step from it at once, not the small first move
  // of a solve from afar, and is a probe's: where its Newton iteration fails from there, the
  // descent decides without restarts.
  eff_serie_descentes* serie =
      dd.series_sondes ? &(*dd.series_sondes)[static_cast<std::size_t>(s)] : nullptr;
  eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, d, ier_equilibre, &integree, true,
                         nullptr, serie, true);
  if (ier_equilibre[0] != 0) return dim_decision::refuse;
  if (!loc_decide(ier_equilibre, loc_position_bornes(dd, s, effort, d, nullptr, &integree)))
    return dim_decision::indecise;
  dd.equilibres[s] = d;
  return dim_decision::porte;
}

void dim_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2) {
  loc_controler(dd, deforms, ier_2, nullptr);
}
