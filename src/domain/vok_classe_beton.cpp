/*
 * Computes the properties of a concrete with Eurocode 2 formulas: strengths, moduli, creep,
 * shrinkage and the strain limits of its stress-strain laws. The methods are const and recompute
 * from the object's fields on each call, with no cached result and no required call order. The
 * 28-day mean strength and the ageing factor feed the values at a given age, and creep then lowers
 * the moduli. An unset study age is a valid input meaning the long-term limit, while other missing
 * inputs stop the run through vok_assert. Strengths and moduli are in MPa, ages in days, humidity
 * in percent, and strains are plain ratios.
 */
#include "domain/vok_classe_beton.h"

#include <algorithm>
#include <cmath>

#include "domain/vok_domaine_interne.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"

namespace {

// The division is done in single precision before widening, as for the other coefficients passed
// through simple(). Writing 2.0 / 3.0 would shift the last digits of the results. Coefficients
// left plain in the formulas, such as 0.25 or 1.5, are exact in both precisions.
const double deux_tiers = simple(2.0f / 3.0f);
const double un_tiers = simple(1.0f / 3.0f);
// The smallest degree of a parabola law that the kernel accepts.
constexpr double degre_parabole_min = 1.4;

bool renseigne(double v) { return est_renseigne_double(v); }

}  // namespace

// Accepts an unset study age, which stands for the long term, and otherwise requires more than 2
// days. The caller passes the message so that the stop names the method that was asked for.
void vok_beton_ec::loc_controler_age_etude(const char* message) const {
  vok_assert(!renseigne(m_age_etude) || m_age_etude > 2, message);
}

double vok_beton_ec::resistance_moyenne_compression_28j() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Resistance_moyenne_compression_28j :Resistance caracteristique e 28j non renseignee");
  return m_resistance_caracteristique_28j + 8;
}

// The power law works on the mean strength in tens of MPa: fck = 30 gives fcm = 38 and a modulus
// of about 32800 MPa.
double vok_beton_ec::module_elastique_28j() const {
  return 22000 * std::pow(resistance_moyenne_compression_28j() / 10, simple(0.3f));
}

double vok_beton_ec::resistance_moyenne_traction_28j() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Resistance_moyenne_traction_28j : Resistance caracteristique e 28j non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  // Above 50 the tensile strength follows a logarithm of the mean strength instead of the
  // two-thirds power of fck: fck = 30 gives about 2.90, fck = 60 about 4.35.
  if (fck > 50) return simple(2.12f) * std::log(1 + resistance_moyenne_compression_28j() / 10);
  return simple(0.3f) * std::pow(fck, deux_tiers);
}

// Ratio of the strength at an age to the strength at 28 days. It equals 1 at 28 days whatever the
// cement: type 1 at 7 days gives exp(0.25 * (1 - 2)), about 0.78. The age must be positive; the
// methods that pass one check it beforehand.
double vok_beton_ec::calcul_beta_cc(double age_etude) const {
  vok_assert(est_renseigne_integer(m_type_ciment), "Calcul_beta_cc :Type de ciment non renseigne");
  vok_assert(m_type_ciment >= 1 && m_type_ciment <= 3, "Calcul_beta_cc : Type de ciment non valide");
  const double s = m_type_ciment == 1 ? 0.25 : m_type_ciment == 2 ? simple(0.2f) : simple(0.38f);
  // With no age, 28 / age is taken as 0, which leaves the limit exp(s), about 1.28 for type 1.
  if (!renseigne(age_etude)) return std::exp(s);
  return std::exp(s * (1 - std::pow(28 / age_etude, 0.5)));
}

double vok_beton_ec::resistance_moyenne_compression_age(double age) const {
  const double fcm = resistance_moyenne_compression_28j();
  return fcm * calcul_beta_cc(age);
}

double vok_beton_ec::resistance_moyenne_compression_age_etude() const {
  loc_controler_age_etude("Resistance_moyenne_compression_Age_etude : Date etude materiau incorrecte");
  return resistance_moyenne_compression_age(m_age_etude);
}

double vok_beton_ec::resistance_caracteristique_age_etude() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Resistance_caracteristique_Age_etude : Resistance caracteristique e 28j");
  loc_controler_age_etude("Resistance_caracteristique_Age_etude : Date etude materiau incorrecte");
  const double fcm_t = resistance_moyenne_compression_age(m_age_etude);
  // Removing the 8 MPa margin from the mean strength gives back exactly fck at 28 days, where the
  // ageing factor is 1, so the two branches meet. Later or unset ages keep fck and take no credit
  // for further hardening.
  if (renseigne(m_age_etude) && m_age_etude <= 28) return fcm_t - 8;
  return m_resistance_caracteristique_28j;
}

double vok_beton_ec::module_elastique_age_etude() const {
  loc_controler_age_etude("Module_elastique_Age_etude : Date etude materiau incorrecte");
  const double ecm = module_elastique_28j();
  // The modulus ages more slowly than the strength because of the 0.3 power: type 1 cement at 7
  // days keeps about 93 % of the modulus but 78 % of the strength.
  return std::pow(calcul_beta_cc(m_age_etude), simple(0.3f)) * ecm;
}

double vok_beton_ec::resistance_moyenne_traction_age_etude() const {
  loc_controler_age_etude("Resistance_moyenne_traction_Age_etude :Date etude materiau incorrecte");
  const double fctm = resistance_moyenne_traction_28j();
  // The exponent changes at 28 days, where the ageing factor is 1, so the curve has no jump. An
  // unset age takes the later exponent, two thirds.
  const double exposant = renseigne(m_age_etude) && m_age_etude < 28 ? 1.0 : deux_tiers;
  return std::pow(calcul_beta_cc(m_age_etude), exposant) * fctm;
}

// Returns creep per unit of stress, not the dimensionless Eurocode coefficient: both branches
// divide by 1.05 times the 28-day modulus. Callers must multiply it by a modulus, as in 1 + j * e.
// Type 1 is normal concrete; types 2 and 3 are high-performance, 3 being the one with silica fume.
double vok_beton_ec::coefficient_fluage() const {
  loc_controler_age_etude("Coefficient_fluage : Date etude materiau incorrecte");
  vok_assert(est_renseigne_integer(m_type_beton), "Coefficient_fluage :Type de beton");
  vok_assert(m_type_beton >= 1 && m_type_beton <= 3, "Coefficient_fluage :Type de beton non valide");
  if (m_type_beton == 1) return coefficient_fluage_beton_normal();
  return coefficient_fluage_bhp(m_type_beton == 3);
}

double vok_beton_ec::coefficient_fluage_beton_normal() const {
  const double t0 = m_age_chargement;
  const double rh = m_humidite_relative;
  vok_assert(renseigne(t0), "Coefficient_fluage_beton_normal : Date de chargement non renseignee");
  vok_assert(t0 > 2, "Coefficient_fluage_beton_normal :Date de chargement incorrecte");
  vok_assert(renseigne(m_rayon_moyen) && m_rayon_moyen > 0,
             "Coefficient_fluage_beton_normal :Rayon moyen non renseigne");
  vok_assert(renseigne(rh), "Coefficient_fluage_beton_normal : Humidite relative non renseigne");
  vok_assert(est_renseigne_integer(m_type_ciment), "Coefficient_fluage_beton_normal : Type ciment");

  const double fcm = resistance_moyenne_compression_28j();
  // The notional size is wanted in millimetres, so a mean radius of 0.15 m becomes 150.
  const double h0 = 1000 * m_rayon_moyen;
  const double alpha1 = std::pow(35 / fcm, simple(0.7f));
  const double alpha2 = std::pow(35 / fcm, simple(0.2f));
  const double alpha3 = std::pow(35 / fcm, 0.5);
  const double terme_rh = (1 - rh / 100) / (simple(0.1f) * std::pow(h0, un_tiers));
  // The two forms agree at fcm = 35, where alpha1 and alpha2 are both 1.
  const double phi_rh = fcm <= 35 ? 1 + terme_rh : (1 + alpha1 * terme_rh) * alpha2;
  const double beta_fcm = simple(16.8f) / std::pow(fcm, 0.5);
  const double beta_t0 = 1 / (simple(0.1f) + std::pow(t0, simple(0.2f)));
  const double phi0 = phi_rh * beta_fcm * beta_t0;
  const double base_h = 1.5 * (1 + std::pow(simple(0.012f) * rh, 18)) * h0;
  // The cap keeps very thick or very humid members from slowing creep without bound. alpha3 is 1
  // at fcm = 35, so both forms give the same value there.
  const double beta_h =
      fcm <= 35 ? std::min(base_h + 250, 1500.0) : std::min(base_h + 250 * alpha3, 1500 * alpha3);
  // Stays at 1, the final creep, when no study age is set. Otherwise it grows from 0 at loading
  // towards 1; the study age must not precede the loading age, since the fractional power needs a
  // ratio of zero or more.
  double beta_c = 1;
  if (renseigne(m_age_etude)) {
    const double duree = m_age_etude - t0;
    beta_c = std::pow(duree / (beta_h + duree), simple(0.3f));
  }
  return phi0 * beta_c / (simple(1.05f) * module_elastique_28j());
}

double vok_beton_ec::coefficient_fluage_bhp(bool is_fumee_silice) const {
  const double t0 = m_age_chargement;
  const double fck = m_resistance_caracteristique_28j;
  vok_assert(renseigne(t0), "Coefficient_fluage_BHP : Date de chargement non renseignee");
  vok_assert(t0 > 2, "Coefficient_fluage_BHP: Date de chargement incorrecte");
  vok_assert(renseigne(fck), "Coefficient_fluage_BHP : Resistance caracteristique non renseigne");
  vok_assert(renseigne(m_rayon_moyen) && m_rayon_moyen > 0,
             "Coefficient_fluage_BHP: Rayon moyen non renseigne");
  vok_assert(renseigne(m_humidite_relative), "Coefficient_fluage_BHP : Humidite relative non renseigne");
  vok_assert(m_humidite_relative <= 80,
             "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80");
  vok_assert(est_renseigne_integer(m_type_ciment), "Coefficient_fluage_BHP :Type ciment");
  vok_assert(m_type_ciment == 2,
             "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R");

  // The strength is taken at the loading age, not at the study age, so loading a young concrete
  // changes the basic creep through this value.
  const double fcm_t0 = resistance_moyenne_compression_age(t0);
  double phi_b0 = simple(1.4f);
  double beta_bc = simple(0.4f) * std::exp(simple(3.1f) * fcm_t0 / fck);
  double phi_d0 = 3200;
  if (is_fumee_silice) {
    phi_b0 = simple(3.6f) / std::pow(fcm_t0, simple(0.37f));
    beta_bc = simple(0.37f) * std::exp(simple(2.8f) * fcm_t0 / fck);
    phi_d0 = 1000;
  }
  double phi_b = phi_b0;
  // Basic creep grows with the square root of the loaded time and reaches half of phi_b0 when that
  // root equals beta_bc. Without a study age the full phi_b0 is kept.
  if (renseigne(m_age_etude)) {
    const double racine = std::sqrt(m_age_etude - t0);
    phi_b = phi_b0 * racine / (racine + beta_bc);
  }
  // Drying creep is proportional to the drying shrinkage that occurs after loading, hence the
  // difference. This call also makes the end-of-curing age mandatory for creep, a check made
  // inside retrait_dessication_bhp.
  const double phi_d = phi_d0 * (retrait_dessication_bhp(m_age_etude, is_fumee_silice) -
                                 retrait_dessication_bhp(t0, is_fumee_silice));
  return (phi_b + phi_d) / (simple(1.05f) * module_elastique_28j());
}

double vok_beton_ec::module_elastique_differe_age_etude() const {
  loc_controler_age_etude("Module_elastique_differe_Age_etude :Date etude materiau incorrecte");
  vok_assert(renseigne(m_age_chargement), "Module_elastique_differe_Age_etude : Date de chargement");
  vok_assert(m_age_chargement > 2, "Module_elastique_differe_Age_etude : Date de chargement incorrecte");
  const double j = coefficient_fluage();
  // This is the modulus at the loading age, whereas module_pondere_age_etude starts from the one
  // at the study age. With e0 = 30000 and j = 0.00005, j * e0 is 1.5 and the result is 12000.
  const double e0 = module_elastique_28j() * std::pow(calcul_beta_cc(m_age_chargement), simple(0.3f));
  return e0 / (1 + j * e0);
}

double vok_beton_ec::module_pondere_age_etude() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Module_pondere_Age_etude :Resistance caracteristique e 28j non renseignee");
  vok_assert(renseigne(m_ponderation_lois_ct_lt),
             "Module_pondere_Age_etude : Facteur de ponderation non renseignee");
  const double e = module_elastique_age_etude();
  const double j = coefficient_fluage();
  // The weighting factor moves the result between two bounds: 1 gives back e with no creep, 0
  // gives the fully reduced e / (1 + j * e). With e = 30000, j = 0.00005 and a factor of 0.4, the
  // result is 30000 * 1.6 / 2.5 = 19200.
  return e * (1 + m_ponderation_lois_ct_lt * j * e) / (1 + j * e);
}

double vok_beton_ec::deformation_pic_2() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Deformation_pic_2Resistance caracteristique e 28j non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  if (fck < 50) return simple(0.002f);
  // At fck = 50 the power term is 0 and the strain is 2.0 per mil, which joins the constant used
  // below 50.
  const double eps_c2 = (2.0 + simple(0.085f) * std::pow(fck - 50, simple(0.53f))) / 1000;
  // Up to C90/105 the peak strain does not pass the ultimate strain (both 2.6 per mil for
  // C90/105); the two rounded formulas cross just below fck = 90.
  if (fck <= 90) return std::min(eps_c2, deformation_rupture_2());
  return eps_c2;
}

double vok_beton_ec::deformation_rupture_2() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Deformation_rupture_2: Resistance caracteristique e 28j non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  if (fck < 50) return simple(0.0035f);
  // At fck = 50 this gives 2.6 + 35 * 0.0256, about 3.496 per mil, a very small step down from the
  // constant 3.5. At 90 the power term vanishes and 2.6 remains.
  return (simple(2.6f) + 35 * std::pow((90 - fck) / 100, 4)) / 1000;
}

double vok_beton_ec::degre_parabole() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Degre_parabole : Resistance caracteristique e 28j non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  if (fck < 50) return 2;
  // n is 1.4 for C90/105; the single-precision 1.4 of the formula would fall just below it.
  return std::max(simple(1.4f) + simple(23.4f) * std::pow((90 - fck) / 100, 4), degre_parabole_min);
}

double vok_beton_ec::deformation_pic_3() const {
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Deformation_pic_3: Resistance caracteristique e 28j non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  if (fck < 50) return simple(0.00175f);
  // Runs linearly from 1.75 per mil at fck = 50 to 2.3 per mil at fck = 90.
  return (1.75 + simple(0.55f) * (fck - 50) / 40) / 1000;
}

// Both laws share one ultimate strain, so a change to deformation_rupture_2 also applies here.
double vok_beton_ec::deformation_rupture_3() const { return deformation_rupture_2(); }

double vok_beton_ec::deformation_retrait() const {
  loc_controler_age_etude("Deformation_retrait : Date etude materiau incorrecte");
  vok_assert(est_renseigne_integer(m_type_beton), "Deformation_retrait : Type de beton non renseigne");
  vok_assert(m_type_beton >= 1 && m_type_beton <= 3, "Deformation_retrait : Type de beton non valide");
  if (m_type_beton == 1) return deformation_retrait_beton_normal();
  return deformation_retrait_bhp(m_type_beton == 3);
}

// Adds autogenous shrinkage, which depends on strength and age, to drying shrinkage, which also
// depends on size, humidity, cement and the end of curing. With no study age both time factors
// become 1 and the result is the final shrinkage.
double vok_beton_ec::deformation_retrait_beton_normal() const {
  const double fck = m_resistance_caracteristique_28j;
  vok_assert(renseigne(m_age_fin_cure),
             "Deformation_retrait_beton_normal : Date de fin de cure non renseignee");
  vok_assert(renseigne(fck),
             "Deformation_retrait_beton_normal: Resistance caracteristique non renseigne");
  vok_assert(renseigne(m_rayon_moyen), "Deformation_retrait_beton_normal : Rayon moyen non renseigne");
  vok_assert(renseigne(m_humidite_relative),
             "Deformation_retrait_beton_normal : Humidite relative non renseigne");
  vok_assert(est_renseigne_integer(m_type_ciment), "Deformation_retrait_beton_normal : Type ciment ");

  const double fcm = resistance_moyenne_compression_28j();
  const double h0 = 1000 * m_rayon_moyen;
  const double t = m_age_etude;
  const double beta_as = renseigne(t) ? 1 - std::exp(-simple(0.2f) * std::pow(t, 0.5)) : 1.0;
  const double eps_ca = beta_as * 2.5 * (fck - 10) * simple(1e-6f);
  // Serves twice: as the size factor at h0 = 200 and as the fixed 0.85 multiplier of the drying
  // term. Changing it for one use changes the other.
  const double k085 = simple(0.85f);
  const double k07 = simple(0.7f);
  // The initial 0.7 is the value kept above 500. Below that, kh is interpolated between the points
  // 100, 200, 300 and 500: h0 = 150 gives 0.5 * 1.0 + 0.5 * 0.85 = 0.925.
  double kh = k07;
  if (h0 <= 100)
    kh = 1.0;
  else if (h0 <= 200)
    kh = ((200 - h0) / 100) * 1.0 + ((h0 - 100) / 100) * k085;
  else if (h0 <= 300)
    kh = ((300 - h0) / 100) * k085 + ((h0 - 200) / 100) * 0.75;
  else if (h0 <= 500)
    kh = ((500 - h0) / 200) * 0.75 + ((h0 - 300) / 200) * k07;
  const double beta_ds =
      renseigne(t)
          ? (t - m_age_fin_cure) / ((t - m_age_fin_cure) + simple(0.04f) * std::sqrt(std::pow(h0, 3)))
          : 1.0;
  const double beta_rh = simple(1.55f) * (1 - std::pow(m_humidite_relative / 100, 3));
  // Needed before the selections below, which would treat any value other than 1 or 2 as type 3.
  vok_assert(m_type_ciment >= 1 && m_type_ciment <= 3,
             "Deformation_retrait_beton_normal : Type de ciment non valide");
  const double alpha_ds1 = m_type_ciment == 1 ? 4 : m_type_ciment == 2 ? 6 : 3;
  const double alpha_ds2 = m_type_ciment == 1   ? simple(0.12f)
                           : m_type_ciment == 2 ? simple(0.11f)
                                                : simple(0.13f);
  const double eps_cd = beta_ds * kh * k085 * (220 + 110 * alpha_ds1) * std::exp(-alpha_ds2 * fcm / 10) *
                        simple(1e-6f) * beta_rh;
  return eps_ca + eps_cd;
}

// Checks the inputs shared by its two parts, because the autogenous and drying methods rely mostly
// on their callers for this.
double vok_beton_ec::deformation_retrait_bhp(bool is_fumee_silice) const {
  vok_assert(renseigne(m_age_fin_cure), "Deformation_retrait_BHP: Date de fin de cure non renseignee");
  vok_assert(renseigne(m_resistance_caracteristique_28j),
             "Deformation_retrait_BHP: Resistance caracteristique non renseigne");
  vok_assert(renseigne(m_rayon_moyen) && m_rayon_moyen > 0,
             "Deformation_retrait_BHP: Rayon moyen non renseigne");
  vok_assert(renseigne(m_humidite_relative), "Deformation_retrait_BHP: Humidite relative non renseigne");
  vok_assert(m_humidite_relative <= 80,
             "Deformation_retrait_BHP: La valeur d'humidite relative max pour le cas des BHP est 80");
  vok_assert(est_renseigne_integer(m_type_ciment), "Deformation_retrait_BHP:  Type ciment");
  vok_assert(m_type_ciment == 2,
             "Deformation_retrait_BHP: Le type de ciment recommande pour les BHP est la classe R");
  return retrait_endogene_bhp(m_age_etude) + retrait_dessication_bhp(m_age_etude, is_fumee_silice);
}

double vok_beton_ec::retrait_endogene_bhp(double date_calcul) const {
  // The strength comes from the study age and not from date_calcul, so the two must be the same
  // date, as they are in the call from deformation_retrait_bhp.
  const double fcm_t = resistance_moyenne_compression_age_etude();
  const double fck = m_resistance_caracteristique_28j;
  if (renseigne(date_calcul) && date_calcul <= 28) {
    const double r = fcm_t / fck;
    // The linear expression below would turn negative under r of about 0.091, so shrinkage is held
    // at 0 until the strength reaches a tenth of fck.
    if (r < simple(0.1f)) return 0;
    return (fck - 20) * (simple(2.2f) * r - simple(0.2f)) * simple(1e-6f);
  }
  if (renseigne(date_calcul))
    return (fck - 20) * (simple(2.8f) - simple(1.1f) * std::exp(-date_calcul / 96)) * simple(1e-6f);
  return (fck - 20) * simple(2.8f) * simple(1e-6f);
}

double vok_beton_ec::retrait_dessication_bhp(double date_calcul, bool is_fumee_silice) const {
  vok_assert(renseigne(m_age_fin_cure),
             "Retrait_dessication_BHP : Erreur materiau : Date de fin de cure non renseignee");
  const double fck = m_resistance_caracteristique_28j;
  const double k = fck <= 55 ? 18 : 30 - simple(0.21f) * fck;
  const double beta_cd = is_fumee_silice ? simple(0.007f) : simple(0.021f);
  // Final drying shrinkage in millionths: fck = 60 at 50 % humidity gives k = 17.4 and about 17.4
  // * 29.6, or 514. It is returned as it stands when no date is given.
  const double a = k * (72 * std::exp(-simple(0.046f) * fck) + 75 - m_humidite_relative);
  if (!renseigne(date_calcul)) return a * simple(1e-6f);
  const double h0 = 1000 * m_rayon_moyen;
  const double duree = date_calcul - m_age_fin_cure;
  // Half of the final value is reached when the drying time equals beta_cd * h0 * h0: for h0 = 100
  // that is 210 days, or 70 with silica fume.
  return a * duree * simple(1e-6f) / (duree + beta_cd * (h0 * h0));
}
