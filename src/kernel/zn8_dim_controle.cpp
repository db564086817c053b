// The controls of a design (zn8_dim_controle.h).

#include "kernel/zn8_dim_controle.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kernel/zn8_borne_plastique.h"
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

// What the solves of one load case in a control found.
struct loc_issue_cas {
  // Where the last solve ended: the load case's equilibrium when the control carries it.
  vecteur d{};
  // The equilibrium reached from the last one, when that start reached one (beyond a bound
  // where the load case is refused).
  std::optional<vecteur> equilibre_chaud;
  // That start found no equilibrium at all.
  bool chaud_sans_equilibre = false;
  // And its end `d` is the refusal: `d` is no equilibrium.
  bool d_sans_equilibre = false;
};

// Solves load case `s` (its local zone table built) for a control: from the prediction
// `predit` or its last equilibrium where `depart_chaud`, that start deciding where it can
// (`loc_position_bornes`), else from zero; `ier_2` receives the verdict. `gardee`, when
// given, receives the integration at an equilibrium decided within the bounds.
loc_issue_cas loc_controler_cas(const dim_donnees& dd, int s, bool depart_chaud, const vecteur* predit,
                                loc_integration_gardee* gardee, zn8_statut& ier_2) {
  const vecteur zero{0.0, 0.0, 0.0};
  const vecteur effort = dd.sollicitations->effort(s);
  loc_issue_cas issue;
  eff_integration_equilibre integree;
  const bool depuis_prediction = depart_chaud && predit;
  if (depuis_prediction) {
    if (loc_position_bornes(dd, s, effort, *predit, gardee, &integree) == loc_position::dedans) {
      dd.depart_zero_saut[s] = 1;
      ier_2 = {0, 0};
      issue.d = *predit;
      return issue;
    }
    if (gardee) gardee->integration.valide = false;
  }
  issue.d = depuis_prediction ? *predit : depart_chaud ? dd.equilibres[s] : zero;
  eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, issue.d, ier_2, &integree,
                         depuis_prediction);
  if (depuis_prediction && !integree.valide) {
    issue.d = dd.equilibres[s];
    eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, issue.d, ier_2, &integree);
  }
  if (!depart_chaud) return issue;
  const loc_position position = loc_position_bornes(dd, s, effort, issue.d, gardee, &integree);
  if (gardee && position != loc_position::dedans) gardee->integration.valide = false;
  issue.chaud_sans_equilibre = position == loc_position::sans_equilibre;
  if (!issue.chaud_sans_equilibre) issue.equilibre_chaud = issue.d;
  if (loc_decide(ier_2, position)) {
    dd.depart_zero_saut[s] = 1;
    return issue;
  }
  // No equilibrium at all from the last one refuses a step at once (a rule that only refuses).
  issue.d_sans_equilibre = ier_2[0] != 0 && issue.chaud_sans_equilibre;
  if (issue.d_sans_equilibre) return issue;
  issue.d = zero;
  eff_solliciter_section(loc_cle(dd, s), zn8_par_avec_bornes, effort, issue.d, ier_2);
  dd.depart_zero_restant[s] = dd.depart_zero_saut[s];
  dd.depart_zero_saut[s] = std::min(2 * dd.depart_zero_saut[s], 8);
  return issue;
}

// What the refusal of load case `s` (its local zone table built) leaves for the correction
// of the step: an equilibrium beyond a bound, the one from the last equilibrium first, and
// the start from which no equilibrium was found.
void loc_noter_refus(const dim_donnees& dd, int s, const loc_issue_cas& issue, loc_refus& refus) {
  refus.refuse = true;
  if (issue.chaud_sans_equilibre) refus.depart_sans_equilibre = dd.equilibres[s];
  if (issue.equilibre_chaud) {
    refus.equilibre = issue.equilibre_chaud;
  } else if (!issue.d_sans_equilibre && loc_position_bornes(dd, s, dd.sollicitations->effort(s),
                                                            issue.d) != loc_position::sans_equilibre) {
    refus.equilibre = issue.d;
  }
}

}  // namespace

// Where each load case starts and what decides it: zn8_dim_controle.h.
void loc_controler(const dim_donnees& dd, dim_deformations& deforms, zn8_statut& ier_2, loc_refus* refus,
                   loc_integrations_gardees* gardees, const dim_deformations* predits) {
  dd.trace.debut_controle();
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
    const bool depart_chaud = refus && dd.equilibres[s] != zero && dd.depart_zero_restant[s] == 0;
    if (dd.depart_zero_restant[s] > 0) --dd.depart_zero_restant[s];
    if (i == 0 && tester_domaine &&
        eff_hors_domaine_section(eff_borne_plastique(loc_cle(dd, s), zn8_par_avec_bornes),
                                 dd.sollicitations->effort(s))) {
      ier_2 = {err_equilibre, 0};
      dd.trace.controle(s, false);
      refus->refuse = true;
      refus->hors_domaine = true;
      dd.trace.fin_controle(false, dd.pt_zones);
      return;
    }
    const loc_issue_cas issue = loc_controler_cas(
        dd, s, depart_chaud, predits ? &(*predits)[static_cast<std::size_t>(s)] : nullptr,
        gardees ? &(*gardees)[s] : nullptr, ier_2);
    dd.trace.controle(s, ier_2[0] == 0);
    if (ier_2[0] != 0) {
      if (gardees)
        for (loc_integration_gardee& gardee : *gardees) gardee.integration.valide = false;
      // The load case that refused is solved first at the next control.
      std::rotate(dd.ordre_controle.begin(), dd.ordre_controle.begin() + i,
                  dd.ordre_controle.begin() + i + 1);
      if (refus) loc_noter_refus(dd, s, issue, *refus);
      dd.trace.fin_controle(false, dd.pt_zones);
      return;
    }
    deforms[s] = issue.d;
    dd.equilibres[s] = issue.d;
  }
  dd.trace.fin_controle(true, dd.pt_zones);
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
