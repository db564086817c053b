/*
 * Decodes text blocks for a concrete named B and follows them down to the kernel. Refused and
 * accepted tables fix the range of each value from both sides; further tests check the default
 * coefficients of reinforced and prestressed concretes, then compare the kernel's stresses and
 * strain bounds with closed-form curves. A law is found by its material number and its own number,
 * which is 1000 times the situation code plus a rank. Input typed without a D exponent is read in
 * single precision, so many expected values are widened floats and some range checks turn on that
 * rounding.
 */
#include "domain/vok_gestion_beton_ec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "domain/vok_gestion_materiau.h"
#include "kernel/zn8_lois_interface.h"

namespace {

class vok_gestion_beton_ec_test : public domaine_test {
 protected:
  /// Decodes "MATE" + `bloc`; returns the error flag.
  bool beton(const std::string& bloc) { return decoder_materiaux("BETO " + bloc); }

  /// The situation of code `type` of the material B.
  vok_situation_beton_ec& situation(int type) {
    // The cast is unchecked: it relies on B having been decoded under BETO. The situation is found
    // by label, not by its place in the list, so declaring situations in another order does not
    // disturb it.
    return static_cast<vok_situation_beton_ec&>(
        vok_get_pt_situation_materiau(cadrer("B", 32), vok_conversion_en_label_situation(type)));
  }

  vok_materiau_beton_ec& materiau() {
    return static_cast<vok_materiau_beton_ec&>(vok_get_pt_materiau(cadrer("B", 32)));
  }

  /// The law numbers of a situation, in creation order.
  std::vector<int> lois(int type) {
    std::vector<int> r;
    const vok_situation_beton_ec& s = situation(type);
    // Ranks of limit states start at 1, like those of the situations.
    for (int i = 1; i <= s.nb_etat_limite_situation(); ++i)
      r.push_back(s.get_etat_limite_situation(i).m_numero_etat_limite_zn8);
    return r;
  }

  /// The strain bounds of a kernel law of material 1.
  static std::pair<double, double> bornes(int loi) {
    double inf = 0, sup = 0;
    zn8_statut ier{};
    zn8_lire_bornes_loi(1, loi, inf, sup, ier);
    // A refused query fails here, at the reading, rather than passing on the two zeros set above.
    EXPECT_EQ(ier[0], 0);
    return {inf, sup};
  }
};

// PREC is left out on purpose. FIN_MATE demands it when no situation was declared, as the first
// refused row shows, while a block with a SITU passes without it and is then treated as not
// prestressed, as the ENRO row shows.
const std::string base_beton = "B TITR 'C30' FCK 30 ";

TEST_F(vok_gestion_beton_ec_test, refused_blocks_and_their_messages) {
  struct cas {
    std::string bloc;
    std::string message;  // the last line of the error file
  };
  // Opening a situation closes the list of material attributes, which is why CIME after FIN_SITU
  // is reported as a repetition although it appears once. The RAYO 0.01 row turns on precision:
  // read as a float it is 0.0099999998, just under the limit, while the accepted table passes
  // 0.01D0. The literal ending in pr\xE9 is split because the c that follows is a hexadecimal
  // digit.
  const cas table[] = {
      {base_beton + "FIN_MATE", "      - PRECONTRAINT: non renseigne(e)"},
      {"B TITR 'C30' SITU EXPL SERV", "      - FCK doit etre renseigne avant l'option Situation"},
      {base_beton + "HUMI 49.9",
       "      -  Attribut humidite incorrect : <= 50 ou > 100 (refuse : < 50 ou > 100 ; 50 et 100 admis)"},
      {base_beton + "HUMI 100.5",
       "      -  Attribut humidite incorrect : <= 50 ou > 100 (refuse : < 50 ou > 100 ; 50 et 100 admis)"},
      {base_beton + "RAYO 0.01", "      -  Attribut rayon moyen incorrect : <=0.01 ou > 10"},
      {base_beton + "RAYO 10.01", "      -  Attribut rayon moyen incorrect : <=0.01 ou > 10"},
      {"B TITR 'C30' FCK 0", "      -  Attribut FCK incorrect : <=0"},
      {"B TITR 'C30' FCK 90.01", "      -  Attribut FCK incorrect : > 90"},
      // Strengths above 0 but below 1 MPa, down to those that made no law at all.
      {"B TITR 'C30' FCK 0.999D0", "      -  Attribut FCK incorrect : < 1"},
      {"B TITR 'C30' FCK 1E-20", "      -  Attribut FCK incorrect : < 1"},
      {"B TITR 'C30' FCK 1.D-72", "      -  Attribut FCK incorrect : < 1"},
      {"B TITR 'C30' FCK 1.D-122", "      -  Attribut FCK incorrect : < 1"},
      {base_beton + "CIME X", "      -  Mot clef  X    incorrect dans ce contexte"},
      {base_beton + "EXPO XC", "      -  Mot clef  XC   incorrect dans ce contexte"},
      {base_beton + "FCK 35", "      - Repetition interdite du mot clef:FCK "},
      {base_beton + "SITU EXPL SERV TITR 'S' FIN_SITU CIME N",
       "      - Repetition interdite du mot clef:CIME"},
      {base_beton + "SITU TITR 'S' EXPL SERV", "      - situation incorrectement definie"},
      {base_beton + "SITU EXPL SERV PARA DEGR ELU PARA LOI 1",
       "      - Valeur degre DEGR incorrect : <=1"},
      {base_beton + "SITU EXPL SERV PARA COEF ELU PARA PART 0",
       "      - Valeur attribut COEF incorrecte:  <=0"},
      {base_beton + "SITU EXPL SERV PARA COEF ELS CARA COMP -1",
       "      - Valeur attribut COEF incorrecte:  <0"},
      {base_beton + "SITU EXPL SERV PARA COEF ELU BILI PART"
                    " 1.5",
       "      -  Incompatibite avec le type de loi ELU"},
      {base_beton + "SITU EXPL SERV PARA COEF ELS FREQ ENRO 0.5",
       "      - Attribut ENROBAGE incorrect pour un b\xE9ton non pr\xE9"
       "contraint"},
      {base_beton + "SITU EXPL SERV PARA COEF ELS FREQ MAXI 0.5",
       "      -  Mot clef  COEF_ELS _FREQ_MAXI incorrect dans ce contexte"},
      {base_beton + "SITU EXPL SERV PARA FIN_PARA ELU BILI",
       "      -  L'option ELU doit preceder la definition des parametres"},
      {base_beton + "SITU EXPL SERV POND 1.01", "      -  Attribut ponderation incorrect : <0 ou >1"},
      {base_beton + "SITU CONS TITR 'a' FIN_SITU SITU CONS", "      - Situation deja definie"},
      {base_beton + "SITU CONS FIN_SITU", "      - Titre: non renseigne(e)"},
      {base_beton + "SITU TITR 'x' FIN_SITU", "      - la Situation de projet doit etre renseignee"},
  };
  for (const cas& c : table) {
    // Each row starts afresh because they all define B: left over from an earlier row, that name
    // would itself be refused and would hide the message under test.
    SetUp();
    EXPECT_TRUE(beton(c.bloc)) << c.bloc;
    EXPECT_EQ(dernieres(erreurs, 1), std::vector<std::string>{c.message}) << c.bloc;
    TearDown();
  }
}

TEST_F(vok_gestion_beton_ec_test, accepted_values_at_the_edges) {
  // These values sit on the limits that the refused table crosses: HUMI 50 against 49.9, POND 1
  // against 1.01. ENRO 0 needs PREC OUI, since that coefficient is refused for a concrete that is
  // not prestressed. 1.5 needs no D because binary holds it exactly.
  const char* blocs[] = {
      "HUMI 50 PREC NON FIN_MATE",
      "HUMI 100 PREC NON FIN_MATE",
      "RAYO 0.01D0 PREC NON FIN_MATE",
      "RAYO 10 PREC NON FIN_MATE",
      "SITU EXPL SERV TITR 'S' PARA DEGR ELU PARA LOI 1.5 FIN_PARA FIN_SITU FIN_MATE",
      // 1.4 typed without "D" reads as 1.39999997615814, below the kernel's least degree.
      "SITU EXPL SERV TITR 'S' ELS PARA PARA DEGR ELS PARA LOI 1.4D0 COEF ELU PARA PARTIEL 1.4 FIN_PARA FIN_SITU FIN_MATE",
      "SITU EXPL SERV TITR 'S' POND 0 FIN_SITU SITU EXPL INFI TITR 'I' POND 1 FIN_SITU FIN_MATE",
      "FATI COMP NON PREC OUI SITU CONS TITR 'C' PARA COEF ELS QUAS ENRO 0 FIN_PARA FIN_SITU FIN_MATE",
  };
  for (const char* bloc : blocs) {
    SetUp();
    EXPECT_FALSE(beton(base_beton + bloc)) << bloc << "\n" << erreurs.str();
    // The count is five whether the block declares no situation, one or two: FIN_MATE supplies the
    // missing ones.
    EXPECT_EQ(materiau().m_les_situations.nombre(), 5) << bloc;
    TearDown();
  }
  // The least strength makes every law of the five situations.
  SetUp();
  EXPECT_FALSE(beton("B TITR 'C1' FCK 1 PREC NON FIN_MATE")) << erreurs.str();
  EXPECT_EQ(materiau().m_les_situations.nombre(), 5);
  TearDown();
}

TEST_F(vok_gestion_beton_ec_test, return_to_state_zero_refuses_the_weighting) {
  // The option has to be on before decoding, since POND is checked as it is read. 0.5 lies inside
  // the accepted range of 0 to 1, so the refusal comes from the option alone.
  vok_options().vok_option_retour_etat_0 = true;
  EXPECT_TRUE(beton(base_beton + "SITU EXPL SERV POND 0.5"));
  EXPECT_EQ(dernieres(erreurs, 1),
            std::vector<std::string>{
                "      -  La ponderation ne peut \xEAtre modifiee en cas de retour  a l'etat 0"});
}

TEST_F(vok_gestion_beton_ec_test, a_default_concrete_owns_five_situations_and_thirty_laws) {
  ASSERT_FALSE(beton(base_beton + "PREC NON FIN_MATE"));
  EXPECT_EQ(materiau().get_type_materiau(), 1);
  const int ordre[] = {1, 2, 3, 5, 4};
  for (int i = 1; i <= 5; ++i) {
    const auto& s = materiau().m_les_situations.consulter<vok_situation_beton_ec>(i);
    EXPECT_EQ(s.get_type_situation_projet(), ordre[i - 1]);
    EXPECT_EQ(s.get_numero_ordre_situation(), i);
    EXPECT_EQ(s.get_titre_situation(), cadrer(vok_conversion_en_label_situation(ordre[i - 1]), 80));
  }
  // Code 3 skips 3005 and 3008: construction has no frequent laws, which the last check confirms
  // by label. Codes 4 and 5 have a single law each, numbered 11 and not 10, so an ultimate law
  // cannot be looked up as 1000 x code + 10 for them.
  EXPECT_EQ(lois(1), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
  EXPECT_EQ(lois(2), (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010}));
  EXPECT_EQ(lois(3), (std::vector<int>{3001, 3002, 3003, 3004, 3006, 3007, 3009, 3010}));
  EXPECT_EQ(lois(4), std::vector<int>{4011});
  EXPECT_EQ(lois(5), std::vector<int>{5011});
  // 10 + 10 + 8 + 1 + 1 = 30. The sum is exact only if the kernel held no law before this block.
  EXPECT_EQ(zn8_noyau().glob_lst_lois.size(), 30u);
  EXPECT_FALSE(vok_existe_etat_limite_materiau(cadrer("B", 32), "CONSTRUCTION", "ELS_FRE"));
}

TEST_F(vok_gestion_beton_ec_test, default_coefficients_of_a_reinforced_concrete) {
  struct cas {
    std::string attributs;
    // Both arrays are indexed by situation code minus 1. The characteristic and frequent
    // coefficients share one array because they are equal in these cases.
    double car_fre[5], qp[5];
  };
  const double s6 = 0.6000000238418579, s45 = 0.44999998807907104, s3 = 0.30000001192092896;
  // The last three entries of qp repeat those of car_fre; codes 1 and 2 keep 0.45 whatever the
  // attributes. FATI COMP NON lifts 0.6 to 1 for XC1 but not for XD1, and a pile comes down to
  // 0.3.
  const cas table[] = {
      {"EXPO XC1", {s6, s6, s6, s6, s6}, {s45, s45, s6, s6, s6}},
      {"EXPO XC1 FATI COMP NON", {1, 1, 1, 1, 1}, {s45, s45, 1, 1, 1}},
      {"EXPO XD1 FATI COMP NON", {s6, s6, s6, s6, s6}, {s45, s45, s6, s6, s6}},
      {"SECT PIEU", {s3, s3, s3, s3, s3}, {s45, s45, s3, s3, s3}},
  };
  const double partiels[] = {1.5, 1.5, 1.5, 1.2000000476837158, 1.2999999523162842};
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(beton(base_beton + c.attributs + " PREC NON FIN_MATE")) << c.attributs;
    for (int type = 1; type <= 5; ++type) {
      const vok_situation_beton_ec& s = situation(type);
      EXPECT_EQ(s.m_coeff_sigma_max_els_car, c.car_fre[type - 1]) << c.attributs << type;
      EXPECT_EQ(s.m_coeff_sigma_max_els_fre, c.car_fre[type - 1]) << c.attributs << type;
      EXPECT_EQ(s.m_coeff_sigma_max_els_qp, c.qp[type - 1]) << c.attributs << type;
      EXPECT_EQ(s.m_coefficient_partiel_elu, partiels[type - 1]);
      // The largest finite double marks a tensile coefficient that is not set. It must not be used
      // as a factor: the uncracked law is then bounded by the mean tensile strength.
      EXPECT_EQ(s.m_coeff_sigma_min_els_car, 1.7976931348623157e308);
      EXPECT_EQ(s.m_coeff_sigma_min_els_qp, 1.7976931348623157e308);
      EXPECT_EQ(s.m_alpha_compression, 1.0);
    }
    TearDown();
  }
}

TEST_F(vok_gestion_beton_ec_test, default_coefficients_of_a_prestressed_concrete) {
  struct cas {
    std::string attributs;
    double fre_qp_service, enrobage_fre_service, enrobage_qp_service, enrobage_qp_construction;
  };
  const double s7 = 0.699999988079071;
  // Without FATI TRAC NON the service coefficients are 0, so no tension is allowed. With it, the
  // general value rises to 1 and exposure decides for the cover: XD1 keeps 0 for both
  // combinations, XC3 keeps it for the quasi-permanent one alone.
  const cas table[] = {
      {"EXPO XC1", 0, 0, 0, s7},
      {"EXPO XC1 FATI TRAC NON", 1, 1, 1, s7},
      {"EXPO XD1 FATI TRAC NON", 1, 0, 0, 0},
      {"EXPO XC3 FATI TRAC NON", 1, 1, 0, 0},
  };
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(beton(base_beton + c.attributs + " PREC OUI FIN_MATE")) << c.attributs;
    EXPECT_EQ(materiau().get_type_materiau(), 2);
    for (int type = 1; type <= 5; ++type) EXPECT_EQ(situation(type).m_coeff_sigma_min_els_car, 1.0);
    for (int type = 1; type <= 2; ++type) {
      EXPECT_EQ(situation(type).m_coeff_sigma_min_els_fre, c.fre_qp_service) << c.attributs;
      EXPECT_EQ(situation(type).m_coeff_sigma_min_els_qp, c.fre_qp_service) << c.attributs;
      EXPECT_EQ(situation(type).m_coeff_sigma_min_enrobage_els_fre, c.enrobage_fre_service)
          << c.attributs;
      EXPECT_EQ(situation(type).m_coeff_sigma_min_enrobage_els_qp, c.enrobage_qp_service) << c.attributs;
    }
    EXPECT_EQ(situation(3).m_coeff_sigma_min_els_qp, s7);
    // Construction has no frequent law, so its frequent coefficient stays unset even for a
    // prestressed concrete.
    EXPECT_EQ(situation(3).m_coeff_sigma_min_els_fre, 1.7976931348623157e308);
    EXPECT_EQ(situation(3).m_coeff_sigma_min_enrobage_els_qp, c.enrobage_qp_construction) << c.attributs;
    EXPECT_EQ(situation(4).m_coeff_sigma_min_els_qp, 1.7976931348623157e308);
    TearDown();
  }
}

TEST_F(vok_gestion_beton_ec_test, the_ultimate_law_of_a_c30_against_its_closed_form) {
  ASSERT_FALSE(beton(base_beton + "PREC NON FIN_MATE"));
  // Loaded and studied at 28 days: no creep, so the strains are those of the class.
  const double f_cd = 20, eps_c = 0.0020000000949949026, eps_cu = 0.0035000001080334187;
  EXPECT_EQ(situation(1).m_eps_c2_t, eps_c);
  // Sampling runs from -0.002 to 0.004 and covers the three branches. At 0.001, x is 0.5 and the
  // stress 20 x (1 - 0.25) = 15. The samples beyond 0.0035 still give 20: the ultimate strain is a
  // bound read separately, not a cut in the curve.
  for (int i = -20; i <= 40; ++i) {
    const double e = i * 0.0001;
    const double x = e / eps_c;
    const double attendu = e <= 0 ? 0.0 : e < eps_c ? f_cd * (2 * x - x * x) : f_cd;
    EXPECT_NEAR(contrainte(1010, e), attendu, 1e-12 * f_cd) << e;
  }
  EXPECT_EQ(bornes(1010).second, eps_cu);
  // In tension the law has no bound, and that side reads +33554432 even though it is the lower
  // one, the same number the steel tests find on their unbounded upper side. Test for it before
  // using the value as a strain.
  EXPECT_EQ(bornes(1010).first, 33554432.0);
  int trou = 0;
  zn8_statut ier{};
  zn8_lire_type_trou(1, 1010, trou, ier);
  EXPECT_EQ(trou, 2000);
  // The accidental situation: partial factor 1.2 and an age of study at infinity.
  EXPECT_NEAR(contrainte(4011, 0.05), 30 / 1.2000000476837158, 1e-12 * 30);
}

TEST_F(vok_gestion_beton_ec_test,
       the_degree_chooses_the_builder_and_a_degree_outside_the_kernel_range_stops) {
  // 1.75 is exact in binary, so single-precision reading does not alter the degree. The change
  // applies to code 1 alone, and code 2 of the same material serves as the comparison.
  ASSERT_FALSE(beton(base_beton +
                     "SITU EXPL SERV TITR 'S' PARA DEGR ELU PARA LOI 1.75 FIN_PARA FIN_SITU FIN_MATE"));
  int intervalles = 0, degre = 0;
  zn8_statut ier{};
  zn8_lire_dims_loi(1, 1010, intervalles, degre, ier);
  EXPECT_EQ(degre, 3);  // cubic pieces of the degree-n curve
  zn8_lire_dims_loi(1, 2010, intervalles, degre, ier);
  EXPECT_EQ(degre, 2);  // the parabola-rectangle of the default situation
  // Three intervals match the three branches of the closed form: zero, parabola, plateau.
  EXPECT_EQ(intervalles, 3);

  // The kernel builds degrees 1.4 to 2 only: another is refused as the block is read.
  TearDown();
  // The restart is what makes the next check meaningful: with B still defined, the block would be
  // refused for its name and not for its degree.
  SetUp();
  // 1.2 passes the test on values up to 1, whose message appears in the refused table, so this
  // refusal belongs to the narrower range.
  EXPECT_TRUE(beton(base_beton +
                    "SITU EXPL SERV TITR 'S' PARA DEGR ELU PARA LOI 1.2 FIN_PARA FIN_SITU FIN_MATE"));
}

TEST_F(vok_gestion_beton_ec_test, serviceability_laws_are_bounded_by_their_stress_limits) {
  ASSERT_FALSE(beton(base_beton + "PREC NON FIN_MATE"));
  const vok_situation_beton_ec& s = situation(1);
  const double e = 200000 / s.m_coefficient_equivalence_els;  // the weighted modulus of the laws
  // About 2.9 for a strength of 30. The factor 0.3 and the exponent 2/3 are both taken in single
  // precision, because the bound is compared within 1e-15.
  const double fctm = double(0.3f) * std::pow(30.0, double(2.0f / 3.0f));
  // Uncracked QP law without a tensile coefficient: bounded at -fctm(28)/E.
  EXPECT_NEAR(bornes(1007).first, -fctm / e, 1e-15);
  EXPECT_NEAR(bornes(1007).second, 0.44999998807907104 * 30 / e, 1e-15);
  // Cracked law: no tension, bounded at 0.6 fck / E in compression.
  EXPECT_NEAR(bornes(1006).second, 0.6000000238418579 * 30 / e, 1e-15);
  EXPECT_EQ(contrainte(1006, -0.0001), 0.0);
  EXPECT_NEAR(contrainte(1006, 0.0001), e * 0.0001, 1e-9);
  EXPECT_NEAR(contrainte(1009, -0.00001), -e * 0.00001, 1e-9);
}

TEST_F(vok_gestion_beton_ec_test, equivalent_and_parabolic_serviceability_laws) {
  // ELS EQUI applies to code 1 and ELS PARA to code 3, so one block tests two kinds of
  // serviceability law without either affecting the other.
  ASSERT_FALSE(beton(base_beton + "SITU EXPL SERV TITR 'S' ELS EQUI 10 FIN_SITU "
                                  "SITU CONS TITR 'C' ELS PARA FIN_SITU FIN_MATE"));
  // "EQUI" 10: the modulus 200000 / 10 in both directions for the uncracked law.
  EXPECT_NEAR(contrainte(1006, 0.0001), 2.0, 1e-12);
  EXPECT_NEAR(contrainte(1007, -0.0001), -2.0, 1e-12);
  // Parabolic ELS law in construction (no creep between loading and study at 28 days):
  // bounded where 30 (2x - x2) reaches 0.6 x 30, x = e / 0.002.
  const double eps_c = 0.0020000000949949026;
  // Smaller root of 2x - x2 = 0.6: x = 1 - sqrt(0.4) = 0.3675, a strain of about 0.000735.
  const double x = 1 - std::sqrt(1 - 0.6000000238418579);
  EXPECT_NEAR(bornes(3006).second, x * eps_c, 1e-12);
  // 0.001 lies beyond the bound of 0.000735, yet the curve goes on to 30 x 0.75 = 22.5: the kernel
  // does not clip the stress at the limit.
  EXPECT_NEAR(contrainte(3006, eps_c / 2), 30 * (1 - 0.25), 1e-12);
  // Compared with the default construction list, 3007 and 3009 are gone: the uncracked laws are
  // not made for the parabolic type.
  EXPECT_EQ(lois(3), (std::vector<int>{3001, 3002, 3003, 3004, 3006, 3010}));
}

TEST_F(vok_gestion_beton_ec_test, a_box_girder_takes_1_1_times_the_peak_strain_as_ultimate_strain) {
  ASSERT_FALSE(beton(base_beton + "SECT CAIS PREC NON FIN_MATE"));
  // 1.1 x 0.002 = 0.0022 takes the place of the usual 0.0035, with 1.1 in single precision.
  EXPECT_EQ(situation(1).m_deformation_elu_rupture, 1.100000023841858 * 0.0020000000949949026);
  EXPECT_EQ(materiau().get_categorie_zone_section(), 3);
}

TEST_F(vok_gestion_beton_ec_test, a_bilinear_ultimate_law_and_the_third_material_number) {
  // The last argument is the number of blocks in the text. Two steels come first so that the
  // concrete gets number 3.
  ASSERT_FALSE(
      decoder_materiaux("ACIE A1 TITR 'a' FYK 500 FIN_MATE\n"
                        "ACIE A2 TITR 'b' FYK 500 FIN_MATE\n"
                        "BETO B TITR 'C30' FCK 30 SITU EXPL SERV TITR 'S' ELU BILI FIN_SITU FIN_MATE",
                        3));
  EXPECT_EQ(materiau().get_numero_materiau_zn8(), 3);
  double inf = 0, sup = 0;
  zn8_statut ier{};
  // The fixture's bornes() reads material 1, so the kernel is called directly. Law 1010 also
  // exists for the steels: the number is unique within one material, not across them.
  zn8_lire_bornes_loi(3, 1010, inf, sup, ier);
  EXPECT_EQ(ier[0], 0);
  EXPECT_EQ(sup, 0.0035000001080334187);
  double sigma = 0;
  // Half the strain at which the plateau begins, hence half of f_cd: 20 / 2 = 10.
  zn8_contrainte_materiau(3, 1010, double(0.00175f) / 2, sigma, ier);
  EXPECT_NEAR(sigma, 10.0, 1e-12);
}

}  // namespace
