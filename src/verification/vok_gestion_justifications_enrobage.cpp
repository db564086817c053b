#include "verification/vok_gestion_justifications_enrobage.h"

#include <cmath>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/vok_gestion_beton_ec.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"

namespace {

constexpr double pi = 3.141592653589793;
// The concrete around a tendon: 0.1 m, held in single precision, beyond the tendon or duct.
constexpr double epaisseur_enrobage = 0.1f;

// The concrete contour around the prestressing zone (directly, or around its duct).
const vok_contour* loc_contour(const vok_precontrainte& precontrainte) {
  const auto* mere = dynamic_cast<const vok_zone*>(precontrainte.m_p_zone_mere);
  if (const auto* gaine = dynamic_cast<const vok_gaines*>(mere))
    return dynamic_cast<const vok_contour*>(gaine->m_p_zone_mere);
  return dynamic_cast<const vok_contour*>(mere);
}

// The concrete of a coating circle in one situation and limit state: its limit stress,
// fctm(t) times the coefficient of the limit state (MPa), and the modulus of its linear
// uncracked behaviour (MPa).
struct loc_beton_enrobage {
  double contrainte_limite = 0;
  double module = 0;
};

// The concrete of the coating circle; none for a concrete that is not prestressed or a
// limit not set.
std::optional<loc_beton_enrobage> loc_beton_enrobage_situation(const std::string& nom_materiau,
                                                               std::string_view label_situation,
                                                               std::string_view label_etat_limite) {
  if (vok_type_materiau(nom_materiau) != 2) return std::nullopt;
  const auto* situation = dynamic_cast<const vok_situation_beton_ec*>(
      &vok_get_pt_situation_materiau(nom_materiau, label_situation));
  if (situation == nullptr) return std::nullopt;
  const double fctmj = situation->m_le_beton_ec.resistance_moyenne_traction_age_etude();
  if (!est_renseigne_double(fctmj)) return std::nullopt;
  const std::string etat = cadrer(label_etat_limite, 32);
  double coefficient = vok_nr_double;
  if (etat == cadrer("ELS_CAR", 32))
    coefficient = situation->m_coeff_sigma_min_enrobage_els_car;
  else if (etat == cadrer("ELS_FRE", 32))
    coefficient = situation->m_coeff_sigma_min_enrobage_els_fre;
  else if (etat == cadrer("ELS_QP", 32))
    coefficient = situation->m_coeff_sigma_min_enrobage_els_qp;
  else
    vok_assert(false, "Vok_Justifier_zone_enrobage_precontrainte : Cas impossible 3");
  if (!est_renseigne_double(coefficient)) return std::nullopt;
  return loc_beton_enrobage{fctmj * coefficient, situation->module_els_lineaire()};
}

std::string loc_nombre(double valeur) {
  return std::string(sans_blancs(vok_chaine_numerique_double(valeur)));
}

}  // namespace

std::optional<double> vok_rayon_enrobage(const vok_precontrainte& precontrainte) {
  const auto* mere = dynamic_cast<const vok_zone*>(precontrainte.m_p_zone_mere);
  if (const auto* gaine = dynamic_cast<const vok_gaines*>(mere)) {
    vok_assert(est_renseigne_double(gaine->m_diametre_zone),
               "Vok_Justifier_zone_enrobage_precontrainte:  Cas impossible 0");
    return epaisseur_enrobage + gaine->m_diametre_zone / 2;
  }
  if (dynamic_cast<const vok_contour*>(mere) != nullptr)
    return epaisseur_enrobage + std::sqrt(precontrainte.m_aire_precontrainte / pi);
  return std::nullopt;
}

std::array<double, 2> vok_point_enrobage(double yp, double zp, double rayon, int no_point) {
  const double angle = (2 * no_point) * pi / 10;
  return {yp + rayon * std::cos(angle), zp + rayon * std::sin(angle)};
}

void vok_justifier_zone_enrobage_precontrainte(std::string_view nom_section, std::string_view nom_cable,
                                               int num_section_zn8, int num_zone_cable_zn8,
                                               int /*num_etat_lim_zn8*/,
                                               std::string_view label_situation,
                                               std::string_view label_etat_limite,
                                               std::span<const double> deform_section, bool& justifie) {
  const auto* precontrainte =
      dynamic_cast<const vok_precontrainte*>(vok_get_pt_nom_zone_section(nom_section, nom_cable));
  if (precontrainte == nullptr) return;
  const std::optional<double> rayon = vok_rayon_enrobage(*precontrainte);
  if (!rayon) {
    // A tendon placed directly in the section or in a hole has no concrete around it.
    vok_message_avertissement("Zone d'enrobage non verifiee pour le cable : " + std::string(nom_cable));
    return;
  }
  const vok_contour* beton = loc_contour(*precontrainte);
  vok_assert(beton != nullptr, "Vok_Justifier_zone_enrobage_precontrainte:  Cas impossible 1");
  vok_assert(est_renseigne_chaine(beton->m_nom_materiau_zone),
             "Vok_Justifier_zone_enrobage_precontrainte:  Cas impossible 2");
  const int num_zone_beton_zn8 = beton->get_numero_zone_zn8();
  const std::optional<loc_beton_enrobage> enrobage =
      loc_beton_enrobage_situation(beton->m_nom_materiau_zone, label_situation, label_etat_limite);
  if (!enrobage) return;

  zn8_statut ier_2{};
  int nbre_pts = 0;
  zn8_lire_nbre_pts_zone(num_section_zn8, num_zone_cable_zn8, nbre_pts, ier_2);
  vok_assert(nbre_pts == 1, " Vok_Justifier_zone_enrobage_precontrainte : Cas impossible 4");
  std::vector<int> points(1);
  zn8_lire_liste_pts_zone(num_section_zn8, num_zone_cable_zn8, points, ier_2);
  double yp = 0, zp = 0;
  zn8_lire_point(num_section_zn8, points[0], yp, zp, ier_2);
  for (int no_point = 1; no_point <= 10; ++no_point) {
    const auto [y, z] = vok_point_enrobage(yp, zp, *rayon, no_point);
    double eps0 = 0, epsf = 0, deps = 0;
    zn8_deformation_point_zone(num_section_zn8, num_zone_beton_zn8, y, z, deform_section, eps0, epsf,
                               deps, ier_2);
    // The concrete is judged on its linear uncracked behaviour, so that a stretched point
    // shows a tension (negative) where the serviceability law, which carries no tension,
    // would read 0: with a limit of 0 a decompressed point fails.
    const double sigma = enrobage->module * epsf;
    if (!(enrobage->contrainte_limite > sigma)) continue;
    utl_02_ecrire_puce("Contrainte limite depassee en y:" + loc_nombre(y) + " z:" + loc_nombre(z));
    utl_02_debut_puce();
    utl_02_ecrire_puce("Valeur contrainte        :" + loc_nombre(sigma));
    utl_02_ecrire_puce("Valeur contrainte limite :" + loc_nombre(enrobage->contrainte_limite));
    utl_02_fin_puce();
    justifie = false;
  }
}
