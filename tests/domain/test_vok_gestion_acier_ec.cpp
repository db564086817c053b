/*
 * Feeds short text blocks for a steel named HA through the material decoder and checks the
 * outcome: five design situations with their limits and coefficients, the messages of refused
 * blocks, and the stresses of the laws built. The fixture puts ACIE in front of a block, then
 * reads the result by two routes: the domain objects, found by name and situation label, or the
 * kernel, by material and law number. Both routes depend on an accepted block, so decoding comes
 * first and a refusal ends the test where its objects would be read next.
 */
#include "domain/vok_gestion_acier_ec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "domain/vok_gestion_materiau.h"
#include "kernel/zn8_lois_interface.h"

namespace {

class vok_gestion_acier_ec_test : public domaine_test {
 protected:
  bool acier(const std::string& bloc) { return decoder_materiaux("ACIE " + bloc); }
  // The cast is unchecked and holds because HA is decoded under ACIE. The lookup takes the name
  // padded to 32 characters, and an unknown name stops the run, so call this after an accepted
  // block.
  vok_materiau_acier_ec& materiau() {
    return static_cast<vok_materiau_acier_ec&>(vok_get_pt_materiau(cadrer("HA", 32)));
  }
  vok_situation_acier_ec& situation(int type) {
    return static_cast<vok_situation_acier_ec&>(
        vok_get_pt_situation_materiau(cadrer("HA", 32), vok_conversion_en_label_situation(type)));
  }
  static int type_trou(int loi) {
    int trou = 0;
    zn8_statut ier{};
    zn8_lire_type_trou(1, loi, trou, ier);
    return trou;
  }
  // Tension is negative: with the default modulus of 200000, a strain of -0.001 gives -200.
  // Material 1 is the single block decoded.
  static double contrainte(int loi, double e) {
    double sigma = 0;
    zn8_statut ier{};
    zn8_contrainte_materiau(1, loi, e, sigma, ier);
    return sigma;
  }
};

// The trailing space matters, since the tests append further words directly. Title and FYK are
// both required; the first two refused rows drop one each.
const std::string base_ha = "HA TITR 'B500' FYK 500 ";

TEST_F(vok_gestion_acier_ec_test, title_and_fyk_alone_give_five_default_situations) {
  ASSERT_FALSE(acier(base_ha + "FIN_MATE"));
  EXPECT_EQ(materiau().get_type_materiau(), 3);
  // Situations are created in this order, with code 5 ahead of code 4. consulter takes the rank in
  // the list, counted from 1, whereas situation() takes the code: rank 4 holds code 5.
  const int ordre[] = {1, 2, 3, 5, 4};
  for (int i = 1; i <= 5; ++i) {
    const auto& s = materiau().m_les_situations.consulter<vok_situation_acier_ec>(i);
    EXPECT_EQ(s.get_type_situation_projet(), ordre[i - 1]);
    EXPECT_EQ(s.get_numero_ordre_situation(), i);
  }
  for (int type = 1; type <= 3; ++type) {
    const vok_situation_acier_ec& s = situation(type);
    EXPECT_EQ(s.m_ouverture_fissure_max_els_freq, 3.000000142492354e-4);
    EXPECT_EQ(s.m_ouverture_fissure_max_els_quas, 3.000000142492354e-4);
    for (double limite : {s.m_sigma_lim_traction_els_car, s.m_sigma_lim_compression_els_car,
                          s.m_sigma_lim_traction_els_qp, s.m_sigma_lim_traction_els_fre})
      EXPECT_EQ(limite, 300.0);
    EXPECT_EQ(s.m_sigma_lim_compression_els_qp, non_renseigne);
    // Comparisons are exact, so the expected values are single-precision numbers widened to
    // double: 1.149999976158142 is double(1.15f), 0.02500000037252903 is double(0.025f).
    EXPECT_EQ(s.m_coefficient_partiel_elu, 1.149999976158142);
    EXPECT_EQ(s.m_module_elasticite, 200000.0);
    EXPECT_EQ(s.m_coefficient_contrainte_ult_bil_elu, 1.0499999523162842);
    EXPECT_EQ(s.m_coefficient_deformation_adm_bil_elu, 0.8999999761581421);
    EXPECT_EQ(s.m_epsilon_rupture_bil_elu, 0.02500000037252903);
    EXPECT_EQ(s.m_epsilon_rupture_pp_elu, 0.02500000037252903);
  }
  for (int type : {4, 5}) {
    EXPECT_EQ(situation(type).m_ouverture_fissure_max_els_freq, non_renseigne);
    EXPECT_EQ(situation(type).m_coefficient_partiel_elu, 1.0);
    EXPECT_EQ(situation(type).nb_etat_limite_situation(), 1);
  }
  EXPECT_EQ(situation(1).nb_etat_limite_situation(), 10);
  EXPECT_EQ(situation(3).nb_etat_limite_situation(), 8);
}

TEST_F(vok_gestion_acier_ec_test, stress_limits_by_exposure_pile_and_fatigue) {
  struct cas {
    std::string bloc;
    double car, qp_fre;
  };
  // The figures can be rebuilt by hand. 0.8 x 500 gives 400, and a pile takes 2/3 x 500 = 333.33;
  // without FATI NON the limit stops at 300, so FYK 400 gives 300 and not 0.8 x 400 = 320. The
  // second column is also held to 1000 times the crack opening in mm: 0.2 gives 200 for XD1, and
  // 0.3 gives 300.0000142 because 0.0003f is slightly above 0.0003.
  const cas table[] = {
      {"HA TITR 'B' FYK 400 EXPO XD1 FIN_MATE", 300.0, 199.99999494757503},
      {"HA TITR 'B' FYK 500 SECT PIEU FATI NON FIN_MATE", 333.3333432674408, 300.0000142492354},
      {"HA TITR 'B' FYK 500 FISS BP OUI EXPO XS1 FIN_MATE", 300.0, 300.0},
      {"HA TITR 'B' FYK 500 EXPO XF2 FATI NON FIN_MATE", 400.00000596046448, 400.00000596046448},
      {"HA TITR 'B' FYK 500 FISS NON FATI NON FIN_MATE", 400.00000596046448, 400.00000596046448},
  };
  for (const cas& c : table) {
    // GoogleTest already runs SetUp before the body and TearDown after it, so this pair comes on
    // top and has to bear being repeated. The restart is needed because the blocks reuse the name
    // HA, and a second definition of a name is refused.
    SetUp();
    ASSERT_FALSE(acier(c.bloc)) << c.bloc;
    for (int type = 1; type <= 3; ++type) {
      EXPECT_EQ(situation(type).m_sigma_lim_traction_els_car, c.car) << c.bloc;
      EXPECT_EQ(situation(type).m_sigma_lim_compression_els_car, c.car) << c.bloc;
      EXPECT_EQ(situation(type).m_sigma_lim_traction_els_qp, c.qp_fre) << c.bloc;
      EXPECT_EQ(situation(type).m_sigma_lim_traction_els_fre, c.qp_fre) << c.bloc;
    }
    TearDown();
  }
}

TEST_F(vok_gestion_acier_ec_test, situation_items_override_the_defaults) {
  ASSERT_FALSE(acier(base_ha + "TYPE T_C SITU EXPL SERV TITR 'S' FISS FREQ 10 FISS QUAS 0.2 "
                               "PARA COEF ELS CARA TRAC 0.6 MODU 195000 FIN_PARA FIN_SITU FIN_MATE"));
  const vok_situation_acier_ec& s = situation(1);
  // FISS takes an opening in millimetres: 10 is stored as 10 / 1000 = 0.01 and gives a stress
  // limit of 1000 x 10. A number typed without a D exponent is read in single precision, hence
  // double(0.2f) below.
  EXPECT_EQ(s.m_sigma_lim_traction_els_fre, 10000.0);
  EXPECT_EQ(s.m_ouverture_fissure_max_els_freq, 0.01);
  EXPECT_EQ(s.m_sigma_lim_traction_els_qp, 1000 * double(0.2f));
  EXPECT_EQ(s.m_sigma_lim_traction_els_car, double(0.6f) * 500);
  EXPECT_EQ(s.m_module_elasticite, 195000.0);
  // TYPE T_C, given before the situation, replaces the default rupture strain 0.025 by 0.075 and
  // the default ratio 1.05 by 1.15.
  EXPECT_EQ(s.m_epsilon_rupture_pp_elu, 0.07500000298023224);
  EXPECT_EQ(s.m_coefficient_contrainte_ult_bil_elu, double(1.15f));
  EXPECT_EQ(s.get_titre_materiau(), cadrer("B500", 80));
}

TEST_F(vok_gestion_acier_ec_test, refused_blocks_and_their_messages) {
  struct cas {
    std::string bloc;
    std::string message;
  };
  // A block cut at the offending word shows that the error is reported as that word is read; one
  // that runs on to FIN_SITU or FIN_MATE concerns a check made there. The literal is split after
  // \xE9 because the following f would otherwise be taken as a digit of the hexadecimal escape.
  const cas table[] = {
      {"HA TITR 'B' FIN_MATE", "      - FYK: non renseigne(e)"},
      {"HA FYK 500 FIN_MATE", "      - Titre: non renseigne(e)"},
      {"HA TITR 'B' FYK 0", "      -  Attribut FYK incorrect : <=0"},
      {"HA TITR 'B' SITU", "      - FYK doit etre renseigne avant l option Situation"},
      {base_ha + "TYPE T_D", "      -  Mot clef  T_D  incorrect dans ce contexte"},
      {base_ha + "SITU CONS TITR 'C' FIN_SITU EXPO XC1",
       "      - Repetition interdite du mot clef:EXPO"},
      {base_ha + "SITU CONS TITR 'C' FIN_SITU SITU CONS", "      - Situation deja definie"},
      {base_ha + "SITU TITR 'C' CONS", "      - situation incorrectement definie"},
      {base_ha + "SITU EXPL SERV TITR 'S' FISS FREQ 0",
       "      -  Valeur fissuration incorrecte : <= 0  ou > 10"},
      {base_ha + "SITU EXPL SERV TITR 'S' FISS FREQ 10.5",
       "      -  Valeur fissuration incorrecte : <= 0  ou > 10"},
      {base_ha + "SITU EXPL SERV FISS MAXI 0.2", "      -  Mot clef  MAXI incorrect dans ce contexte"},
      {base_ha + "SITU SEIS FISS", "      -  Parametre fissuration interdit en ACCIDENT ou en SEISME"},
      {base_ha + "FISS NON SITU CONS FISS",
       "      -  Parametre fissuration interdit en l absence du critere fissuration simplifie"},
      {base_ha + "SITU PARA",
       "      - La Situation de projet doit etre renseignee avant de d\xE9"
       "finir les parametres avances"},
      {base_ha + "SITU EXPL SERV PARA MODU -1", "      - Valeur attribut MODU incorrecte:  <0"},
      {base_ha + "SITU EXPL SERV PARA COEF ELU PARF PART 0",
       "      - Valeur attribut COEF incorrecte:  <=0"},
      {base_ha + "SITU EXPL SERV PARA CONT ELU PARF TRAC 400",
       "      -  Mot clef  CONT_ELU _PARF_TRAC incorrect dans ce contexte"},
      {base_ha + "SITU EXPL SERV PARA COEF ELS CARA TRAC 0.6 COEF ELS CARA TRAC 0.5",
       "      - Repetition interdite du mot clef:COEF_ELS_CARA_TRAC"},
      {base_ha + "SITU EXPL SERV TITR 'S' PARA COEF ELU BILI PART"
                 " 1.2 FIN_PARA FIN_SITU",
       "      - incompatibilite avec le type de loi ELU  : PARFAITE"},
      {base_ha + "SITU EXPL SERV TITR 'S' ELU BILI PARA DEFO ELU PARF RUPT 0.02 FIN_PARA FIN_SITU",
       "      -  incompatibilite avec le type de loi ELU  :  BILINEAIRE"},
      {base_ha + "SITU TITR 'S' FIN_SITU", "      - La Situation de projet doit etre renseignee"},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(acier(c.bloc)) << c.bloc;
    EXPECT_EQ(dernieres(erreurs, 1), std::vector<std::string>{c.message}) << c.bloc;
    TearDown();
  }
}

TEST_F(vok_gestion_acier_ec_test, accepted_items_at_the_edges) {
  // FREQ 10 is the inclusive upper limit, 10.5 being refused. The second block gives a BILI
  // coefficient before ELU BILI names the law type; it passes because the two are compared at
  // FIN_SITU, where the same coefficient without ELU BILI is refused.
  const char* blocs[] = {
      "SITU EXPL SERV TITR 'S' FISS FREQ 10 FIN_SITU FIN_MATE",
      "SITU EXPL SERV TITR 'S' PARA COEF ELU BILI PART 1.2 FIN_PARA ELU BILI FIN_SITU FIN_MATE",
      "SITU EXPL SERV TITR 'S' PARA DEFO ELU PARF RUPT 0.02 MODU 1000 FIN_PARA MODU",
  };
  // The third shows that "MODU" 1000, the least modulus, passes the value check; the block
  // then fails on the word after it.
  for (int i = 0; i < 2; ++i) {
    SetUp();
    EXPECT_FALSE(acier(base_ha + blocs[i])) << blocs[i] << erreurs.str();
    TearDown();
  }
  EXPECT_TRUE(acier(base_ha + blocs[2]));
  EXPECT_EQ(dernieres(erreurs, 1),
            std::vector<std::string>{"      -  Mot clef  MODU incorrect dans ce contexte"});
}

TEST_F(vok_gestion_acier_ec_test, compression_is_carried_only_by_a_confined_steel) {
  for (bool confine : {false, true}) {
    SetUp();
    ASSERT_FALSE(acier(base_ha + (confine ? "CONF OUI " : "") + "FIN_MATE"));
    // ELS: linear both ways when confined, no stress in compression otherwise.
    EXPECT_EQ(contrainte(1006, 0.001), confine ? 200.0 : 0.0);
    EXPECT_EQ(contrainte(1009, -0.001), -200.0);
    // ELU, perfectly plastic to -epsilon_r, no upper bound.
    const double f_yd = 500 / 1.149999976158142;
    // f_yd is about 434.8, reached at a strain of 434.8 / 200000 = 0.0022, so 0.01 lies on the
    // plateau in either direction.
    EXPECT_NEAR(contrainte(1010, 0.01), confine ? f_yd : 0.0, 1e-12 * f_yd);
    EXPECT_NEAR(contrainte(1010, -0.01), -f_yd, 1e-12 * f_yd);
    double inf = 0, sup = 0;
    zn8_statut ier{};
    zn8_lire_bornes_loi(1, 1010, inf, sup, ier);
    EXPECT_EQ(inf, -0.02500000037252903);
    EXPECT_EQ(sup, 33554432.0);
    EXPECT_EQ(type_trou(1010), 2002);
    EXPECT_EQ(contrainte(1002, 0.001), 0.0);             // MECA_NET: the null law
    EXPECT_NEAR(contrainte(1003, 0.001), 0.015, 1e-15);  // MECA_HOMOGENEISE: modulus 15
    TearDown();
  }
}

// A bilinear law that falls after its yield (ft / fy below 1) is no law: refused as the
// block is read, before the kernel would stop the run on it.
TEST_F(vok_gestion_acier_ec_test, a_hardening_ratio_below_1_is_refused_as_it_is_read) {
  // The ratio scales the yield stress: 0.9 x 434.8 = 391.3 would end the second branch below its
  // start.
  EXPECT_TRUE(
      acier(base_ha + "SITU EXPL SERV TITR 'S' ELU BILI PARA COEF ELU BILI CONT 0.9 FIN_PARA FIN_SITU"));
}

}  // namespace
