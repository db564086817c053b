/*
 * Checks how a structural steel block is read from command text and turned into situations and
 * kernel laws. Each test decodes a block for material "S", then looks at the stored situations,
 * the kernel laws or the error lines. Decoding reports an error by returning true. FY and FU
 * supply the defaults for all five situations, and the items of a situation block replace them one
 * at a time.
 */
#include "domain/vok_gestion_acier_charpente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "domain/vok_gestion_materiau.h"
#include "kernel/zn8_lois_interface.h"

namespace {

class vok_gestion_acier_charpente_test : public domaine_test {
 protected:
  bool charpente(const std::string& bloc) { return decoder_materiaux("CHAR " + bloc); }
  vok_materiau_acier_charpente& materiau() {
    return static_cast<vok_materiau_acier_charpente&>(vok_get_pt_materiau(cadrer("S", 32)));
  }
  vok_situation_acier_charpente& situation(int type) {
    return static_cast<vok_situation_acier_charpente&>(
        vok_get_pt_situation_materiau(cadrer("S", 32), vok_conversion_en_label_situation(type)));
  }
};

// Left open on purpose: each test appends its own situations or the closing FIN_MATE.
const std::string base = "S TITR 'S355' FY 355 FU 490 ";

TEST_F(vok_gestion_acier_charpente_test, the_defaults_come_from_fy_and_fu) {
  ASSERT_FALSE(charpente(base + "FIN_MATE"));
  EXPECT_EQ(materiau().get_type_materiau(), 6);
  // Law counts for situations 1 to 5. The last two, accident and seism, hold a single law each.
  const int lois[] = {7, 7, 6, 1, 1};
  for (int type = 1; type <= 5; ++type) {
    const vok_situation_acier_charpente& s = situation(type);
    EXPECT_EQ(s.m_module_elasticite, 210000.0);
    EXPECT_EQ(s.m_coefficient_partiel_elu, 1.0);
    EXPECT_EQ(s.m_coefficient_contrainte_ult_bil_elu, 490.0 / 355.0);
    EXPECT_EQ(s.m_coefficient_deformation_adm_bil_elu, 1.0);
    // Fifteen times the yield strain: 15 * 355 / 210000 is about 0.02536.
    EXPECT_EQ(s.m_epsilon_rupture_bil_elu, 15 * 355 / 210000.0);
    EXPECT_EQ(s.m_epsilon_rupture_pp_elu, 15 * 355 / 210000.0);
    for (double limite : {s.m_sigma_lim_traction_els_car, s.m_sigma_lim_compression_els_car,
                          s.m_sigma_lim_traction_els_qp, s.m_sigma_lim_compression_els_qp,
                          s.m_sigma_lim_traction_els_fre, s.m_sigma_lim_compression_els_fre})
      EXPECT_EQ(limite, 355.0);
    EXPECT_EQ(s.nb_etat_limite_situation(), lois[type - 1]) << type;
  }
  EXPECT_FALSE(vok_existe_etat_limite_materiau(cadrer("S", 32), "EXPLOITATION_SERVICE", "ELS_QP_NF"));
  // The bilinear ultimate law: from (fy/E, fy) to (15 fy/E, fu), bounded at 15 fy/E.
  double sigma = 0, inf = 0, sup = 0;
  zn8_statut ier{};
  const double eps_r = 15 * 355 / 210000.0;
  zn8_contrainte_materiau(1, 1010, eps_r, sigma, ier);
  EXPECT_NEAR(sigma, 490.0, 1e-12 * 490);
  zn8_lire_bornes_loi(1, 1010, inf, sup, ier);
  EXPECT_NEAR(sup, eps_r, 1e-15);
  EXPECT_NEAR(inf, -eps_r, 1e-15);
  // Linear serviceability laws bounded at fy / E.
  zn8_lire_bornes_loi(1, 1004, inf, sup, ier);
  // The default limit is FY itself, so the bound is the yield strain, about 0.00169, on both
  // sides.
  EXPECT_NEAR(inf, -355 / 210000.0, 1e-15);
  EXPECT_NEAR(sup, 355 / 210000.0, 1e-15);
}

TEST_F(vok_gestion_acier_charpente_test, situation_items_override_the_defaults) {
  ASSERT_FALSE(charpente(
      base +
      "SITU ACCI TITR 'A' PARA DEFO ELU PARF RUPT 0.02 FIN_PARA ELU PARF FIN_SITU "
      "SITU EXPL SERV TITR 'S' PARA COEF ELS CARA TRAC 0.9 MODU 200000 FIN_PARA FIN_SITU FIN_MATE"));
  // Numbers in the block are read in single precision, so the expected value is 0.02f widened to
  // double; an exact comparison with 0.02 would fail.
  EXPECT_EQ(situation(4).m_epsilon_rupture_pp_elu, double(0.02f));
  // Situation 4 still has one law, now the perfectly plastic one requested.
  EXPECT_EQ(situation(4).nb_etat_limite_situation(), 1);
  EXPECT_EQ(situation(1).m_sigma_lim_traction_els_car, double(0.9f) * 355);
  // Rounding 0.9 to single precision moves the product by about 8.5e-6, which is just inside this
  // tolerance.
  EXPECT_NEAR(situation(1).m_sigma_lim_traction_els_car, 319.5, 1e-5);
  EXPECT_EQ(situation(1).m_module_elasticite, 200000.0);
  // The new modulus of 200000 does not alter the default rupture strain, which still comes from
  // 210000.
  EXPECT_EQ(situation(1).m_epsilon_rupture_bil_elu, 15 * 355 / 210000.0);
  // The perfectly plastic law of the accident: to 1.01 f_yd at the rupture strain.
  double sigma = 0;
  zn8_statut ier{};
  // Law 4011 is situation 4 with code 11, the accidental limit state. With a partial factor of 1
  // the end stress is 1.01 * 355 = 358.55.
  zn8_contrainte_materiau(1, 4011, double(0.02f), sigma, ier);
  EXPECT_NEAR(sigma, 1.01 * 355, 1e-12 * 355);
}

TEST_F(vok_gestion_acier_charpente_test, refused_blocks_and_their_messages) {
  struct cas {
    std::string bloc;
    std::string message;
  };
  // The first two rows give FY and FU in both orders, since the check must work whichever comes
  // second. The last row shows that the situation type must come before its title.
  const cas table[] = {
      {"S TITR 'S' FY 355 FU 300", "      -  Fy > Fu"},
      {"S TITR 'S' FU 300 FY 355", "      -  Fy > Fu"},
      {"S TITR 'S' FY 0", "      -  Attribut FY incorrect : <=0"},
      {"S TITR 'S' FY 355 FU -1", "      -  Attribut FU incorrect : <=0"},
      {"S TITR 'S' FY 355 FIN_MATE", "      - Fu: non renseigne(e)"},
      {"S TITR 'S' SITU", "      - FU doit etre renseigne avant l option Situation"},
      {"S TITR 'S' FYK 355", "      -  Mot clef  FYK  incorrect dans ce contexte"},
      {base + "SITU EXPL SERV TITR 'S' PARA DEFO ELU PARF RUPT 0.02 FIN_PARA FIN_SITU",
       "      -  incompatibilite avec le type de loi ELU  :  BILINEAIRE"},
      {base + "SITU EXPL SERV PARA COEF ELU BILI PART 0",
       "      - Valeur attribut COEF incorrecte:  <=0"},
      {base + "SITU EXPL SERV PARA COEF ELS QUAS TRAC -0.5",
       "      - Valeur attribut COEF incorrecte:  <0"},
      {base + "SITU EXPL SERV PARA COEF ELU BILI CONT 1.1",
       "      -  Mot clef  COEF_ELU _BILI_CONT incorrect dans ce contexte"},
      {base + "SITU EXPL SERV ELS LINE", "      -  Mot clef  ELS  incorrect dans ce contexte"},
      {base + "SITU TITR 'S' EXPL SERV", "      - situation incorrectement definie"},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(charpente(c.bloc)) << c.bloc;
    // Only the last error line is compared; earlier lines are left unchecked.
    EXPECT_EQ(dernieres(erreurs, 1), std::vector<std::string>{c.message}) << c.bloc;
    TearDown();
  }
}

// A modulus that makes no law (0, or one that puts the elastic strain beyond the rupture
// strain) is refused as the block is read, before the kernel would stop the run on it.
TEST_F(vok_gestion_acier_charpente_test, a_modulus_that_makes_no_law_is_a_command_error) {
  zn8_err_afficher_erreur_et_arreter();
  // The value 0 lies below the accepted range of 1000 to 1000000, so the block must fail as an
  // ordinary command error.
  EXPECT_TRUE(charpente(base + "SITU EXPL SERV TITR 'S' PARA MODU 0 FIN_PARA FIN_SITU"));
  EXPECT_EQ(dernieres(erreurs, 1),
            std::vector<std::string>{"      -  Attribut MODU incorrect : < 1000 ou > 1000000"});
}

}  // namespace
