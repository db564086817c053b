/*
 * Decodes text blocks for a prestressing steel named T15 and checks the default limits, the effect
 * of the kind of steel, the parameters that override defaults, and the messages of refused blocks.
 * Stress limits are derived from the two strengths FP01 and FPK, which is why both must be read
 * before a situation opens. Results are read from the situation objects and, for the shape of the
 * laws, from the kernel with tension negative. Situations absent from a block are added at its
 * end, so five are present after an accepted one.
 */
#include "domain/vok_gestion_precontrainte_ec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "domain/vok_gestion_materiau.h"
#include "kernel/zn8_lois_interface.h"

namespace {

class vok_gestion_precontrainte_ec_test : public domaine_test {
 protected:
  bool precontrainte(const std::string& bloc) { return decoder_materiaux("PREC " + bloc); }
  vok_materiau_precontrainte_ec& materiau() {
    // Valid after an accepted PREC block only: the cast is not checked, and looking up an
    // undefined name stops the run.
    return static_cast<vok_materiau_precontrainte_ec&>(vok_get_pt_materiau(cadrer("T15", 32)));
  }
  vok_situation_precontrainte_ec& situation(int type) {
    return static_cast<vok_situation_precontrainte_ec&>(
        vok_get_pt_situation_materiau(cadrer("T15", 32), vok_conversion_en_label_situation(type)));
  }
};

// Holds the three required attributes and a trailing space for the words appended. Rows that need
// one of them missing or wrong spell out their own start instead.
const std::string base_t15 = "T15 TITR 'T15S' FP01 1500 FPK 1770 ";

TEST_F(vok_gestion_precontrainte_ec_test, title_and_strengths_alone_give_five_default_situations) {
  ASSERT_FALSE(precontrainte(base_t15 + "FIN_MATE"));
  EXPECT_EQ(materiau().get_type_materiau(), 4);
  EXPECT_EQ(materiau().get_fp0_1k(), 1500.0);
  EXPECT_EQ(materiau().get_fpk(), 1770.0);
  EXPECT_EQ(materiau().m_type_precontrainte, 1);
  const int ordre[] = {1, 2, 3, 5, 4};
  for (int i = 1; i <= 5; ++i) {
    const auto& s = materiau().m_les_situations.consulter<vok_situation_precontrainte_ec>(i);
    EXPECT_EQ(s.get_type_situation_projet(), ordre[i - 1]);
    EXPECT_EQ(s.get_numero_ordre_situation(), i);
  }
  for (int type = 1; type <= 5; ++type) {
    // Adds the situation code to the failure messages of this pass, which would otherwise not tell
    // the five apart.
    SCOPED_TRACE(type);
    const vok_situation_precontrainte_ec& s = situation(type);
    // 0.8 fpk with 0.8 in single precision; in construction min(0.87 fp0,1k, 0.77 fpk),
    // here 0.87 x 1500 = 1305 against 0.77 x 1770 = 1362.9.
    const double limite = type == 3 ? 1305.0000071525574 : 1416.0000211000443;
    EXPECT_EQ(s.m_sigma_lim_traction_els_car, limite);
    EXPECT_EQ(s.m_sigma_lim_traction_els_fre, limite);
    EXPECT_EQ(s.m_sigma_lim_traction_els_qp, limite);
    EXPECT_EQ(s.m_sigma_lim_compression_els_car, non_renseigne);
    EXPECT_EQ(s.m_module_elasticite, 195000.0);
    // The factor drops to 1 for codes 4 and 5, while the stress limits above make an exception of
    // code 3 alone.
    EXPECT_EQ(s.m_coefficient_partiel_elu, type >= 4 ? 1.0 : 1.149999976158142);
    EXPECT_EQ(s.m_coefficient_contrainte_ult_bil_elu, 1.100000023841858);
    EXPECT_EQ(s.m_coefficient_deformation_adm_bil_elu, 0.8999999761581421);
    EXPECT_EQ(s.m_epsilon_rupture_bil_elu, 0.02222222276031971);
    // Here the two ultimate stresses come from FP01 with opposite signs, the compression one being
    // stored as negative.
    EXPECT_EQ(s.m_sigma_lim_traction_pp_elu, 1500.0);
    EXPECT_EQ(s.m_sigma_lim_compression_pp_elu, -1500.0);
    EXPECT_EQ(s.m_type_loi_els, 1);
    EXPECT_EQ(s.m_type_loi_elu, 4);
  }
  // Mechanical laws, six linear serviceability laws (four in construction), one ultimate law.
  EXPECT_EQ(situation(1).nb_etat_limite_situation(), 10);
  EXPECT_EQ(situation(3).nb_etat_limite_situation(), 8);
  EXPECT_EQ(situation(5).nb_etat_limite_situation(), 1);
  // The ultimate law: plateau at fp0,1k / 1.15 from fp0,1k / 1.15 / Ep, without bounds.
  const double fpd = 1500 / 1.149999976158142;
  // The yield strain is 1304.3 / 195000 = 0.0067. The first check sits on the corner and the
  // second at 1.5 times that strain, where an elastic law would give 1.5 fpd.
  EXPECT_NEAR(contrainte(1010, -fpd / 195000), -fpd, 1e-9 * fpd);
  EXPECT_NEAR(contrainte(1010, -1.5 * fpd / 195000), -fpd, 1e-9 * fpd);
  // The linear characteristic law: slope Ep, tension bounded at the limit.
  double inf = 0, sup = 0;
  zn8_statut ier{};
  zn8_lire_bornes_loi(1, 1006, inf, sup, ier);
  // 1416 / 195000 = 0.00726, with a minus sign because the tension side is the lower bound.
  EXPECT_NEAR(inf, -1416.0000211000443 / 195000, 1e-15);
  int trou = 0;
  zn8_lire_type_trou(1, 1006, trou, ier);
  EXPECT_EQ(trou, 2000);
}

TEST_F(vok_gestion_precontrainte_ec_test, kinds_of_steel_set_the_modulus) {
  struct cas {
    const char* type;
    int code;
    double module;
  };
  // Wires and bars share a modulus, so the code is checked as well to tell them apart. The base
  // block without TYPE gives code 1, the same as TORO.
  const cas table[] = {{"TORO", 1, 195000}, {"FIL", 2, 205000}, {"BARR", 3, 205000}};
  for (const cas& c : table) {
    SetUp();
    ASSERT_FALSE(precontrainte(base_t15 + "TYPE " + c.type + " FIN_MATE")) << c.type;
    EXPECT_EQ(materiau().m_type_precontrainte, c.code);
    EXPECT_EQ(situation(2).m_module_elasticite, c.module);
    TearDown();
  }
}

TEST_F(vok_gestion_precontrainte_ec_test, parameters_multiply_fp0_1k_and_the_laws_follow_their_types) {
  // The title comes after a closed situation, which is allowed; the strengths could not be moved
  // there, since SITU requires them, nor could TYPE, which is then refused as a repetition. MODU
  // and the coefficients belong to the first situation and leave the construction one on its
  // defaults.
  ASSERT_FALSE(precontrainte(
      "T15 FP01 1500 FPK 1860 "
      "SITU EXPL SERV TITR 'S' ELS BILI PARA COEF ELS CARA TRAC 0.75 CONT ELU PARF COMP 1500 "
      "COEF ELU PARF PART 1.2 MODU 190000 FIN_PARA FIN_SITU\n"
      "TITR 'T15S' "
      "SITU CONS TITR 'C' ELU BILI PARA DEFO ELU BILI RUPT 0.03 FIN_PARA FIN_SITU FIN_MATE"))
      << erreurs.str();
  const vok_situation_precontrainte_ec& s = situation(1);
  // The default would have been 0.8 x 1860 = 1488. 0.75 is exact in single precision, so the
  // product is exactly 1125.
  EXPECT_EQ(s.m_sigma_lim_traction_els_car, 1125.0);  // 0.75 x fp0,1k, whatever fpk
  // A value given by CONT is stored as typed, positive, although the default is -1500; a typed
  // negative value is refused.
  EXPECT_EQ(s.m_sigma_lim_compression_pp_elu, 1500.0);
  EXPECT_EQ(s.m_coefficient_partiel_elu, double(1.2f));
  EXPECT_EQ(s.m_module_elasticite, 190000.0);
  EXPECT_EQ(s.m_type_loi_els, 2);
  // Ten limit states less the three "_NF" ones.
  EXPECT_EQ(s.nb_etat_limite_situation(), 7);  // no "_NF" laws with the elastic-plastic type
  EXPECT_FALSE(vok_existe_etat_limite_materiau(cadrer("T15", 32), "EXPLOITATION_SERVICE", "ELS_QP_NF"));
  EXPECT_EQ(situation(3).m_type_loi_elu, 2);
  EXPECT_EQ(situation(3).m_epsilon_rupture_bil_elu, double(0.03f));
  // The declared situations come first, then the missing ones in the order 2, 5, 4.
  const int ordre[] = {1, 3, 2, 5, 4};
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(materiau()
                  .m_les_situations.consulter<vok_situation_precontrainte_ec>(i)
                  .get_type_situation_projet(),
              ordre[i - 1]);
  // The bilinear ultimate law of the construction: (fpd / Ep, fpd) to (0.03, 1.1 fpd).
  const double fpd = 1500 / 1.149999976158142;
  const double eps_y = fpd / 195000, eps_r = double(0.03f), eps = 0.02;
  // Linear interpolation between yield and rupture: with fpd = 1304.3 and eps_y = 0.0067, a strain
  // of 0.02 gives 1304.3 + 130.4 x 0.571 = 1378.8. The strain is passed as negative because the
  // law is tested in tension.
  const double attendu = fpd + (1.100000023841858 * fpd - fpd) * (eps - eps_y) / (eps_r - eps_y);
  EXPECT_NEAR(contrainte(3010, -eps), -attendu, 1e-9 * attendu);
}

TEST_F(vok_gestion_precontrainte_ec_test, refused_blocks_and_their_messages) {
  struct cas {
    std::string bloc;
    std::vector<std::string> messages;
  };
  // Equal strengths are refused as well as reversed ones, and the comparison waits for FIN_MATE
  // because the two may come in either order. The law type is compared with the parameters at
  // FIN_SITU. FISS, a keyword for reinforcing steel, is unknown here.
  const cas table[] = {
      {"T15 TITR 'T' FP01 0", {"      -  Attribut Fp0_1K incorrect : <=0"}},
      {"T15 TITR 'T' FPK -1", {"      -  Attribut FpK incorrect : <=0"}},
      {"T15 TITR 'T' FP01 1770 FPK 1770 FIN_MATE", {"      - fp0_1k >= Fpk"}},
      {"T15 TITR 'T' FP01 1500 SITU", {"      - FPK doit etre renseigne avant l option Situation"}},
      {"T15 TITR 'T' SITU",
       {"      - FP0.1K doit etre renseigne avant l option Situation",
        "      - FPK doit etre renseigne avant l option Situation"}},
      {"T15 FP01 1500 FPK 1770 FIN_MATE", {"      - Titre: non renseigne(e)"}},
      {"T15 TITR 'T' FPK 1770 FIN_MATE", {"      - FP0_: non renseigne(e)"}},
      {"T15 TITR 'T' FP01 1500 FPK 1770 FPK 1800", {"      - Repetition interdite du mot clef:FPK "}},
      {base_t15 + "SITU EXPL SERV TITR 'S' FIN_SITU TYPE FIL",
       {"      - Repetition interdite du mot clef:TYPE"}},
      {"T15 TITR 'T' TYPE CORD", {"      -  Mot clef  CORD incorrect dans ce contexte"}},
      {base_t15 + "SITU EXPL SERV FISS", {"      -  Mot clef  FISS incorrect dans ce contexte"}},
      {base_t15 + "SITU EXPL SERV PARA CONT ELU PARF COMP -1500",
       {"      - Valeur attribut CONT incorrecte:  <0"}},
      {base_t15 + "SITU EXPL SERV PARA COEF ELU BILI PART 0",
       {"      - Valeur attribut COEF incorrecte:  <=0"}},
      {base_t15 + "SITU EXPL SERV PARA DEFO ELU PARF RUPT 0.02",
       {"      -  Mot clef  DEFO_ELU _PARF_RUPT incorrect dans ce contexte"}},
      {base_t15 + "SITU EXPL SERV TITR 'S' ELU BILI PARA CONT ELU PARF TRAC 1400 FIN_PARA FIN_SITU",
       {"      -  incompatibilite avec le type de loi ELU  :  BILINEAIRE"}},
      {base_t15 + "SITU EXPL SERV TITR 'S' PARA DEFO ELU BILI RUPT 0.03 FIN_PARA FIN_SITU",
       {"      - incompatibilite avec le type de loi ELU  : PARFAITE"}},
      {base_t15 + "SITU PARA",
       {"      - La Situation de projet doit etre renseignee avant de d\xE9"
        "finir les parametres avances"}},
      {base_t15 + "SITU CONS TITR 'C' FIN_SITU SITU CONS", {"      - Situation deja definie"}},
  };
  for (const cas& c : table) {
    SetUp();
    EXPECT_TRUE(precontrainte(c.bloc)) << c.bloc;
    // A block can leave more than one message: SITU with both strengths missing reports FP0.1K and
    // then FPK. As many final lines are compared as the row lists, in order.
    EXPECT_EQ(dernieres(erreurs, c.messages.size()), c.messages) << c.bloc;
    TearDown();
  }
}

}  // namespace
