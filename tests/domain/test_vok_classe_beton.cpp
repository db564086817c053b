/*
 * Builds concretes through one helper and checks their strengths, moduli, creep, shrinkage and
 * strain limits in four ways: hand values, class boundaries, the messages of refused input, and a
 * second computation of the same formulas. That second computation reads nothing from the class
 * under test, so an error would have to be made twice to pass. It runs over a grid of concretes,
 * where each combination is set up once on both sides and the results are compared pairwise. An
 * age left at non_renseigne stands for the long term throughout.
 */
#include "domain/vok_classe_beton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "domain/domaine_test.h"

namespace {

using vok_classe_beton_test = domaine_test;

// The radius is in metres and the notional size h0 is 1000 times it in mm, so 0.25 gives 250 mm.
// Type 1 follows the normal-strength creep law, types 2 and 3 the high-strength one, type 3 with
// the silica fume constants. Leaving out w and ts gives a weight of 0.25 and a cure ending at day
// 0.
vok_beton_ec beton(double fck, int ciment, int type, double rh, double rayon, double t0, double t,
                   double w = 0.25, double ts = 0) {
  vok_beton_ec b;
  b.set_resistance_caracteristique_28j(fck);
  b.set_type_ciment(ciment);
  b.set_type_beton(type);
  b.set_humidite_relative(rh);
  b.set_rayon_moyen(rayon);
  b.set_age_chargement(t0);
  b.set_age_etude(t);
  b.set_age_fin_cure(ts);
  b.set_ponderation_lois_ct_lt(w);
  return b;
}

TEST_F(vok_classe_beton_test, a_c30_in_dry_air_against_hand_values) {
  const vok_beton_ec b = beton(30, 1, 1, 50, 0.25, 28, non_renseigne);
  EXPECT_EQ(b.resistance_moyenne_compression_28j(), 38.0);
  // Ecm = 22000 x (38 / 10)^0.3 = 32837.
  EXPECT_NEAR(b.module_elastique_28j(), 32837, 0.5);
  // J = phi0 / (1.05 Ecm) = 2.2906 / (1.05 x 32837), about 6.644e-05.
  EXPECT_NEAR(b.coefficient_fluage(), 6.6437e-05, 0.0001e-05);
  // phi0 = J x 1.05 Ecm, and beta_c = 1 in the long term.
  EXPECT_NEAR(b.coefficient_fluage() * 1.0499999523162842 * b.module_elastique_28j(), 2.2906, 0.0001);
  EXPECT_NEAR(b.resistance_moyenne_traction_28j(), 2.8965, 0.0001);
  // With no age of study the strength is the 28-day one, with no gain from beta_cc.
  EXPECT_EQ(b.resistance_caracteristique_age_etude(), 30.0);
  // Below fck 50 the strain limits are single-precision constants widened to double, hence the
  // digits after 0.002; an exact comparison with the double 0.002 would fail.
  EXPECT_EQ(b.deformation_pic_2(), 0.0020000000949949026);
  EXPECT_EQ(b.deformation_rupture_2(), 0.0035000001080334187);
  EXPECT_EQ(b.degre_parabole(), 2.0);
  EXPECT_EQ(b.deformation_pic_3(), double(0.00175f));
}

TEST_F(vok_classe_beton_test, high_strength_strain_parameters_from_c50) {
  const vok_beton_ec c50 = beton(50, 1, 1, 70, 0.25, 28, 28);
  // At exactly 50 the high-strength formula already applies: (2.0 + 0.085 x 0^0.53) / 1000 is the
  // double 0.002, not the widened single of the lower classes.
  EXPECT_EQ(c50.deformation_pic_2(), 0.002);
  // 2.6 + 35 x 0.4^4 = 2.6 + 0.896 = 3.496 per mil, and the degree is 1.4 + 23.4 x 0.0256 =
  // 1.99904.
  EXPECT_NEAR(c50.deformation_rupture_2(), 0.003496, 0.0000005);
  EXPECT_NEAR(c50.degre_parabole(), 1.99904, 0.000005);
  EXPECT_EQ(c50.deformation_pic_3(), 0.00175);
  // The tensile strength switches later than the strains: fck 50 still takes the power law, and
  // only above it the logarithm.
  EXPECT_DOUBLE_EQ(c50.resistance_moyenne_traction_28j(),
                   double(0.3f) * std::pow(50.0, double(2.0f / 3.0f)));
  const vok_beton_ec c60 = beton(60, 1, 1, 70, 0.25, 28, 28);
  // 2.12 x ln(1 + 68 / 10) = 4.3547.
  EXPECT_NEAR(c60.resistance_moyenne_traction_28j(), 4.3547, 0.00005);
  EXPECT_NEAR(c60.deformation_pic_2(), 0.0022880, 0.00000005);
  // 2.6 + 35 x 0.3^4 = 2.8835 per mil; the same 0.0081 gives the degree 1.4 + 23.4 x 0.0081 =
  // 1.58954.
  EXPECT_NEAR(c60.deformation_rupture_2(), 0.0028835, 0.00000005);
  EXPECT_NEAR(c60.degre_parabole(), 1.58954, 0.000005);
  EXPECT_NEAR(c60.deformation_pic_3(), 0.0018875, 0.00000005);
}

TEST_F(vok_classe_beton_test, c90_105_takes_the_degree_and_strains_of_its_class) {
  // Table 3.1 gives n = 1.4 and eps_c2 = eps_cu2 = 2.6 per mil for C90/105; the formulas,
  // with their single-precision 1.4, 2.0 and 0.085, give n just below 1.4 from about
  // fck 89.4 and eps_c2 (2.6006 per mil) above eps_cu2 just below fck 90.
  const vok_beton_ec c90 = beton(90, 1, 1, 70, 0.25, 28, 28);
  EXPECT_EQ(c90.degre_parabole(), 1.4);
  EXPECT_EQ(c90.deformation_rupture_2(), double(2.6f) / 1000);
  EXPECT_EQ(c90.deformation_pic_2(), c90.deformation_rupture_2());
  // Here only the degree is held at its floor: the peak strain, 2.5965 per mil, is still under the
  // rupture strain of about 2.6 and keeps its formula value.
  const vok_beton_ec c895 = beton(89.5, 1, 1, 70, 0.25, 28, 28);
  EXPECT_EQ(c895.degre_parabole(), 1.4);
  EXPECT_NEAR(c895.deformation_pic_2(), 0.00259651, 0.000000005);
  // Beyond the classes of the table the formulas stand as they are.
  const vok_beton_ec c100 = beton(100, 1, 1, 70, 0.25, 28, 28);
  // The fourth power makes (90 - 100) / 100 count as +0.0001, so the degree rises again to 1.4 +
  // 0.00234.
  EXPECT_NEAR(c100.degre_parabole(), 1.40234, 0.000005);
  // The peak strain, 2.6759 per mil, is left above the rupture formula's 2.6035: the cap ends at
  // fck 90.
  EXPECT_NEAR(c100.deformation_pic_2(), 0.00267589, 0.000000005);
}

TEST_F(vok_classe_beton_test, ages_weights_and_shrinkage_edges) {
  // At 28 days beta_cc is 1.
  const vok_beton_ec b28 = beton(30, 1, 1, 70, 0.25, 28, 28);
  // fcm x 1 - 8 = 38 - 8 gives back fck exactly.
  EXPECT_EQ(b28.resistance_caracteristique_age_etude(), 30.0);
  EXPECT_EQ(b28.module_elastique_age_etude(), b28.module_elastique_28j());
  // The weighted modulus: w = 1 gives Ecm(t), w = 0 the long-term modulus.
  vok_beton_ec b = beton(30, 2, 1, 70, 0.25, 28, 90, 1.0);
  const double e = b.module_elastique_age_etude();
  EXPECT_DOUBLE_EQ(b.module_pondere_age_etude(), e);
  b.set_ponderation_lois_ct_lt(0.0);
  // The weight is changed on the same object after a first reading, so the modulus must follow the
  // new value and not a result kept from before.
  EXPECT_DOUBLE_EQ(b.module_pondere_age_etude(), e / (1 + b.coefficient_fluage() * e));
  // kh at h0 = 100, 200, 300, 500 mm: the long-term drying shrinkage scales with it.
  const double kh_attendu[] = {1.0, double(0.85f), 0.75, double(0.7f)};
  const double h0[] = {0.1, 0.2, 0.3, 0.5};
  const vok_beton_ec reference = beton(30, 1, 1, 70, 0.05, 28, non_renseigne);
  // Autogenous part in the long term, 2.5 (fck - 10) 1e-6 = 5e-5 for fck 30. It does not depend on
  // h0, so it must come off before the drying parts are compared.
  const double eps_ca = 2.5 * 20 * double(1e-6f);
  const double eps_cd_kh1 = reference.deformation_retrait() - eps_ca;  // h0 = 50 mm: kh = 1
  for (int i = 0; i < 4; ++i) {
    const vok_beton_ec bi = beton(30, 1, 1, 70, h0[i], 28, non_renseigne);
    // Dividing by the drying shrinkage at kh = 1 cancels the strength, cement and humidity factors
    // and leaves kh alone.
    EXPECT_NEAR((bi.deformation_retrait() - eps_ca) / eps_cd_kh1, kh_attendu[i], 1e-12) << h0[i];
  }
}

// Each row pairs a concrete with the property that must refuse it and the expected message. The
// lambdas capture nothing, which lets them convert to the plain function pointer of the struct.
TEST_F(vok_classe_beton_test, each_check_stops_the_run_with_its_message) {
  struct cas {
    vok_beton_ec beton;
    double (*propriete)(const vok_beton_ec&);
    const char* message;
  };
  const cas table[] = {
      {beton(30, 1, 1, 70, 0.25, 28, 2),
       [](const vok_beton_ec& b) { return b.module_elastique_age_etude(); },
       "Module_elastique_Age_etude : Date etude materiau incorrecte"},
      {beton(30, 1, 1, 70, 0.25, 2, non_renseigne),
       [](const vok_beton_ec& b) { return b.coefficient_fluage(); },
       "Coefficient_fluage_beton_normal :Date de chargement incorrecte"},
      {beton(non_renseigne, 1, 1, 70, 0.25, 28, non_renseigne),
       [](const vok_beton_ec& b) { return b.module_elastique_28j(); },
       "Resistance_moyenne_compression_28j :Resistance caracteristique e 28j non renseignee"},
      {beton(60, 2, 2, 80.5, 0.25, 28, non_renseigne),
       [](const vok_beton_ec& b) { return b.coefficient_fluage(); },
       "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80"},
      {beton(60, 1, 3, 70, 0.25, 28, non_renseigne),
       [](const vok_beton_ec& b) { return b.coefficient_fluage(); },
       "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R"},
      {beton(30, 4, 1, 70, 0.25, 28, non_renseigne),
       [](const vok_beton_ec& b) { return b.module_elastique_age_etude(); },
       "Calcul_beta_cc : Type de ciment non valide"},
      {beton(30, 1, 4, 70, 0.25, 28, non_renseigne),
       [](const vok_beton_ec& b) { return b.coefficient_fluage(); },
       "Coefficient_fluage :Type de beton non valide"},
      {beton(30, 1, 1, 70, 0.25, 28, non_renseigne, non_renseigne),
       [](const vok_beton_ec& b) { return b.module_pondere_age_etude(); },
       "Module_pondere_Age_etude : Facteur de ponderation non renseignee"},
  };
  for (const cas& c : table) {
    const std::string sortie = sortie_de_l_arret([&] { c.propriete(c.beton); });
    // The whole text is compared, not searched, so a second message or a changed trailer fails
    // too.
    EXPECT_EQ(sortie, std::string(" ") + c.message + "\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  }
  // A high-strength concrete at 80 % passes.
  EXPECT_GT(beton(60, 2, 2, 80, 0.25, 28, non_renseigne).coefficient_fluage(), 0.0);
}

// The properties written afresh from EN 1992-1-1 (Table 3.1, 3.1.2, Annex B) and
// EN 1992-2 Annex B, with the same single-precision constants, for a grid of concretes.
namespace independant {

// Widens a single-precision constant: f(0.3f) is about 0.300000012. Writing 0.3 instead would
// shift results by some 1e-8 in relative terms, far beyond the grid's 1e-12.
double f(float v) { return v; }
bool donne(double v) { return v != non_renseigne; }

struct resultats {
  double fcm, ecm, fctm, fck_t, ecm_t, fctm_t, j, e_pondere, eps_c2, eps_cu2, n, eps_c3;
};

// The cement must be 1, 2 or 3, as it indexes s directly. With no age, sqrt(28 / t) is taken at
// its limit 0: cement 1 gives exp(0.25) = 1.284.
double beta_cc(int ciment, double t) {
  const double s[] = {0.25, f(0.2f), f(0.38f)};
  return donne(t) ? std::exp(s[ciment - 1] * (1 - std::sqrt(28 / t))) : std::exp(s[ciment - 1]);
}

// Drying shrinkage of high-strength concrete; without a date the time ratio is 1 and the final
// value a is returned. For fck 60 at 70 % humidity, k = 17.4 and a = 17.4 x (4.557 + 5) x 1e-6 =
// 1.663e-4. At 80 % the bracket is -0.443, so the result is a slight swelling.
double eps_cd_bhp(double fck, double rh, double h0, double ts, double date, bool fumee) {
  const double k = fck <= 55 ? 18 : 30 - f(0.21f) * fck;
  const double a = k * (72 * std::exp(-f(0.046f) * fck) + 75 - rh) * f(1e-6f);
  if (!donne(date)) return a;
  const double bcd = fumee ? f(0.007f) : f(0.021f);
  return a * (date - ts) / ((date - ts) + bcd * h0 * h0);
}

// Works in the order of dependence: strengths and modulus at 28 days, their values at age t
// through beta_cc, creep coefficient, compliance J, weighted modulus, then the strain limits,
// which need fck alone. A given t must be later than t0, or the creep powers and roots lose their
// meaning.
resultats calculer(double fck, int ciment, int type, double rh, double rayon, double t0, double t,
                   double w) {
  resultats r{};
  r.fcm = fck + 8;
  r.ecm = 22000 * std::pow(r.fcm / 10, f(0.3f));
  r.fctm = fck <= 50 ? f(0.3f) * std::pow(fck, f(2.0f / 3)) : f(2.12f) * std::log(1 + r.fcm / 10);
  const double bt = beta_cc(ciment, t);
  r.fck_t = donne(t) && t <= 28 ? r.fcm * bt - 8 : fck;
  r.ecm_t = std::pow(bt, f(0.3f)) * r.ecm;
  // The exponent jumps from 1 to 2/3 at 28 days without a step in the result, since beta_cc is 1
  // there.
  r.fctm_t = std::pow(bt, donne(t) && t < 28 ? 1.0 : f(2.0f / 3)) * r.fctm;
  const double h0 = 1000 * rayon;
  double phi;
  if (type == 1) {
    const double x = 35 / r.fcm;
    const double sec = (1 - rh / 100) / (f(0.1f) * std::pow(h0, f(1.0f / 3)));
    double phi_rh = 1 + sec;
    double beta_h = std::min(1.5 * (1 + std::pow(f(0.012f) * rh, 18)) * h0 + 250, 1500.0);
    // The grid's fck 27 gives fcm = 35, the last value without the correction; x is then 1 and
    // both forms agree.
    if (r.fcm > 35) {
      phi_rh = (1 + std::pow(x, f(0.7f)) * sec) * std::pow(x, f(0.2f));
      beta_h = std::min(1.5 * (1 + std::pow(f(0.012f) * rh, 18)) * h0 + 250 * std::sqrt(x),
                        1500 * std::sqrt(x));
    }
    const double phi0 = phi_rh * (f(16.8f) / std::sqrt(r.fcm)) / (f(0.1f) + std::pow(t0, f(0.2f)));
    // The time factor tends to 1 as t grows, which is the value used when no age is given.
    phi = phi0 * (donne(t) ? std::pow((t - t0) / (beta_h + t - t0), f(0.3f)) : 1.0);
  } else {
    const bool fumee = type == 3;
    const double fcm_t0 = r.fcm * beta_cc(ciment, t0);
    const double phi_b0 = fumee ? f(3.6f) / std::pow(fcm_t0, f(0.37f)) : f(1.4f);
    const double beta_bc =
        fumee ? f(0.37f) * std::exp(f(2.8f) * fcm_t0 / fck) : f(0.4f) * std::exp(f(3.1f) * fcm_t0 / fck);
    const double phi_b = donne(t) ? phi_b0 * std::sqrt(t - t0) / (std::sqrt(t - t0) + beta_bc) : phi_b0;
    // Basic creep plus drying creep, the latter proportional to the shrinkage that takes place
    // after loading, hence the difference between the dates t and t0. The cure end of 0 matches
    // the helper's default.
    phi = phi_b + (fumee ? 1000 : 3200) *
                      (eps_cd_bhp(fck, rh, h0, 0, t, fumee) - eps_cd_bhp(fck, rh, h0, 0, t0, fumee));
  }
  r.j = phi / (f(1.05f) * r.ecm);
  const double je = r.j * r.ecm_t;
  // With w = 0.25 and je = 2 the weighted modulus is 0.25 E + 0.75 E / 3 = 0.5 E.
  r.e_pondere = w * r.ecm_t + (1 - w) * r.ecm_t / (1 + je);
  const bool hr = fck >= 50;
  r.eps_c2 = hr ? (2.0 + f(0.085f) * std::pow(fck - 50, f(0.53f))) / 1000 : f(0.002f);
  r.eps_cu2 = hr ? (f(2.6f) + 35 * std::pow((90 - fck) / 100, 4)) / 1000 : f(0.0035f);
  r.n = hr ? f(1.4f) + f(23.4f) * std::pow((90 - fck) / 100, 4) : 2.0;
  // Table 3.1 up to C90/105: n not below 1.4, eps_c2 not beyond eps_cu2.
  if (fck <= 90 && r.eps_c2 > r.eps_cu2) r.eps_c2 = r.eps_cu2;
  if (r.n < 1.4) r.n = 1.4;
  r.eps_c3 = hr ? (1.75 + f(0.55f) * (fck - 50) / 40) / 1000 : f(0.00175f);
  return r;
}

}  // namespace independant

TEST_F(vok_classe_beton_test, properties_agree_with_the_formulas_written_afresh_over_a_grid) {
  int nombre = 0;
  for (double fck : {12.0, 27.0, 30.0, 45.0, 50.0, 55.0, 60.0, 90.0})
    for (int type : {1, 2, 3})
      for (int ciment : {1, 2, 3})
        for (double rh : {50.0, 70.0, 80.0, 100.0})
          for (double rayon : {0.05, 0.15, 0.25, 0.6})
            for (double t0 : {3.0, 28.0})
              for (double t : {non_renseigne, 7.0, 28.0, 365.0}) {
                // The high-strength laws stop the run for another cement or above 80 % humidity,
                // so those combinations cannot be in the grid.
                if (type != 1 && (ciment != 2 || rh > 80)) continue;
                // Creep needs an age of study after loading; t0 = 28 thus keeps only 365 days and
                // the long term.
                if (independant::donne(t) && t <= t0) continue;
                const double w = 0.25;
                const vok_beton_ec b = beton(fck, ciment, type, rh, rayon, t0, t, w);
                const independant::resultats r =
                    independant::calculer(fck, ciment, type, rh, rayon, t0, t, w);
                const double obtenus[] = {b.resistance_moyenne_compression_28j(),
                                          b.module_elastique_28j(),
                                          b.resistance_moyenne_traction_28j(),
                                          b.resistance_caracteristique_age_etude(),
                                          b.module_elastique_age_etude(),
                                          b.resistance_moyenne_traction_age_etude(),
                                          b.coefficient_fluage(),
                                          b.module_pondere_age_etude(),
                                          b.deformation_pic_2(),
                                          b.deformation_rupture_2(),
                                          b.degre_parabole(),
                                          b.deformation_pic_3()};
                // Same order as the values obtained: the index printed on failure names the
                // property, 6 being the creep compliance.
                const double attendus[] = {r.fcm, r.ecm,       r.fctm,   r.fck_t,   r.ecm_t, r.fctm_t,
                                           r.j,   r.e_pondere, r.eps_c2, r.eps_cu2, r.n,     r.eps_c3};
                for (std::size_t i = 0; i < std::size(attendus); ++i)
                  EXPECT_NEAR(obtenus[i], attendus[i], 1e-12 * std::abs(attendus[i]))
                      << "property " << i << " fck " << fck << " type " << type << " cement " << ciment
                      << " rh " << rh << " r " << rayon << " t0 " << t0 << " t " << t;
                ++nombre;
              }
  // Guards against filters that would skip nearly everything and let the test pass empty; the
  // loops as written compare 3456 concretes.
  EXPECT_GT(nombre, 1000);
}

}  // namespace
