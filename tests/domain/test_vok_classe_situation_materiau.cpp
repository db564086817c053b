/*
 * Covers what is common to the situations of a material: numbering limit states, converting labels
 * to codes, detecting repeated situations and looking up load weightings. Small concrete classes
 * stand in for real materials so that the shared behaviour can be exercised alone. A situation
 * code and a limit state code combine into the kernel law number, and labels are compared at a
 * fixed padded width. Unknown labels stop the run with a message, which the tests capture and
 * compare.
 */
#include "domain/vok_classe_situation_materiau.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/chaines.h"
#include "domain/domaine_test.h"
#include "domain/vok_classe_materiau.h"

namespace {

using vok_classe_situation_materiau_test = domaine_test;

// The overrides do nothing, so a test sees only what the base class does.
struct situation_materiau_essai : zal_element<situation_materiau_essai, vok_situation_materiau> {
  void editer_situation() override {}
  void decoder_situation(bool&) override {}
};

struct materiau_essai : zal_element<materiau_essai, vok_materiau> {
  void editer_materiau() override {}
  void decoder_materiau(bool&) override {}
};

// Sets the code and its label together, since later checks search by either one and must find the
// same situation.
situation_materiau_essai situation_de_type(int type) {
  situation_materiau_essai s;
  s.set_type_situation_projet(type);
  s.set_label_situation(vok_conversion_en_label_situation(type));
  return s;
}

TEST_F(vok_classe_situation_materiau_test,
       the_law_number_is_the_limit_state_code_plus_1000_times_the_situation_code) {
  struct cas {
    int situation;
    const char* etat;
    int loi;
  };
  // For example, ELU_ACCIDENT has code 11, so in situation 5 it becomes 5 * 1000 + 11 = 5011.
  const cas table[] = {
      {2, "ELS_FRE", 2005},   {5, "ELU_ACCIDENT", 5011}, {3, "ELU_DURABLE", 3010},
      {1, "MECA_BRUT", 1001}, {1, "ELS_CAR", 1006},      {4, "ELS_CAR_NF", 4009},
  };
  for (const cas& c : table) {
    // A fresh situation for each case keeps the new limit state at position 1, where it is read
    // back below.
    situation_materiau_essai s = situation_de_type(c.situation);
    int loi = 0;
    s.ajouter_etat_limite(loi, c.etat);
    EXPECT_EQ(loi, c.loi) << c.etat;
    // The number is asked for with a padded label and existence with a bare one; both forms must
    // find the same record.
    EXPECT_EQ(s.get_numero_etat_limite_zn8(cadrer(c.etat, 32)), c.loi) << c.etat;
    EXPECT_TRUE(s.existe_etat_limite(c.etat));
    const vok_etat_limite e = s.get_etat_limite_situation(1);
    EXPECT_EQ(e.m_label_etat_limite, cadrer(c.etat, 32));
    // The remainder by 1000 recovers the limit state code, which is kept apart from the situation
    // code.
    EXPECT_EQ(e.m_type_etat_limite, c.loi % 1000);
  }
}

TEST_F(vok_classe_situation_materiau_test, an_absent_limit_state_is_false_and_its_number_stops_the_run) {
  situation_materiau_essai s = situation_de_type(1);
  EXPECT_EQ(s.nb_etat_limite_situation(), 0);
  // Searching the list directly does not stop on a miss: it answers with a record whose number is
  // 0. The method of the situation used at the end of this test stops instead.
  EXPECT_EQ(get_etat_limite(s.m_les_etats_limites, "ELS_QP").m_numero_etat_limite_zn8, 0);
  int loi = 0;
  s.ajouter_etat_limite(loi, "ELS_CAR");
  s.ajouter_etat_limite(loi, "ELS_CAR");  // a second record; the finds return the first
  EXPECT_EQ(s.nb_etat_limite_situation(), 2);
  EXPECT_FALSE(s.existe_etat_limite("ELS_QP"));
  EXPECT_EQ(
      sortie_de_l_arret([&] { s.get_numero_etat_limite_zn8("ELS_QP"); }),
      " Get_Numero_etat_limite_ZN8 : Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

TEST_F(vok_classe_situation_materiau_test, conversions_of_labels_and_codes) {
  const char* labels[] = {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION", "ACCIDENT",
                          "SEISME"};
  for (int code = 1; code <= 5; ++code) {
    EXPECT_EQ(vok_conversion_en_type_situation(labels[code - 1]), code);
    // Codes run from 1 to 5 while the array starts at 0. The label comes back padded to 32
    // characters, though the bare form is accepted in the other direction.
    EXPECT_EQ(vok_conversion_en_label_situation(code), cadrer(labels[code - 1], 32));
  }
  EXPECT_EQ(vok_conversion_en_type_etat_limite("MECA_HOMOGENEISE"), 3);
  EXPECT_EQ(vok_conversion_en_type_etat_limite(cadrer("ELU_ACCIDENT", 32)), 11);
  EXPECT_TRUE(vok_remanence_deformations("ELS_QP"));
  EXPECT_TRUE(vok_remanence_deformations("ELU_DURABLE"));
  // One letter more than a known label must be refused, so a match on the beginning is not enough.
  // The message first prints the label received.
  EXPECT_EQ(sortie_de_l_arret([] { vok_conversion_en_type_situation("SEISMES"); }),
            " label_situation: SEISMES\n  Vok_Conversion_en_type_situation : Cas impossible\n"
            "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // The reverse case: "ELS" begins several known labels but is none of them.
  EXPECT_NE(sortie_de_l_arret([] {
              vok_conversion_en_type_etat_limite("ELS");
            }).find(" Vok_Conversion_en_type_etat_limite : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([] {
              vok_conversion_en_label_situation(6);
            }).find("Vok_Conversion_en_label_situation : Cas impossible"),
            std::string::npos);
}

TEST_F(vok_classe_situation_materiau_test,
       repeated_situation_codes_give_one_header_and_one_line_a_pair) {
  materiau_essai m;
  m.m_les_situations.creer("essai", situation_materiau_essai{});
  // Code 1 is held by the first, third and fourth situations. That makes three pairs, (1,3), (1,4)
  // and (3,4), hence three lines under a single header.
  for (int type : {1, 2, 1, 1}) m.ajouter_situation_materiau(situation_de_type(type));
  bool erco = true;
  m.controle_situations_materiau(erco);
  EXPECT_TRUE(erco);
  // The situation label follows the message text directly, with no space between them.
  const std::string ligne = "      - Repetition de la situation de projetEXPLOITATION_SERVICE";
  EXPECT_EQ(lignes(erreurs), (std::vector<std::string>{" Erreur de commande : ", ligne, ligne, ligne}));

  materiau_essai sans;
  sans.m_les_situations.creer("essai", situation_materiau_essai{});
  // The codes are all different but out of order, so the last situation added is code 4 and not
  // the highest code.
  for (int type : {1, 2, 3, 5, 4}) sans.ajouter_situation_materiau(situation_de_type(type));
  sans.controle_situations_materiau(erco);
  // The flag was still true from the first material, so the check must clear it itself when it
  // finds no repetition.
  EXPECT_FALSE(erco);
  EXPECT_TRUE(sans.existe_type_situation_materiau(4));
  EXPECT_EQ(sans.pointer_situation_materiau_dernier().get_type_situation_projet(), 4);
  EXPECT_TRUE(sans.existe_label_situation_materiau("SEISME"));
  // The SEISME situation exists but no limit state was added to it, and the answer is false rather
  // than a stop.
  EXPECT_FALSE(sans.existe_etat_limite_situation_materiau("SEISME", "ELU_ACCIDENT"));
  EXPECT_FALSE(m.existe_type_situation_materiau(5));
  EXPECT_EQ(m.get_categorie_zone_section(), 1);
}

TEST_F(vok_classe_situation_materiau_test, default_weightings_by_limit_state_whatever_the_situation) {
  struct cas {
    const char* etat;
    double g1, g2, p1, p2, q1, q2;
  };
  // The weightings are single-precision values widened to double: 1.05 reads 1.0499999523162842.
  // The comparison below is exact, so writing 1.05 here would fail. For ELU_DURABLE the
  // unfavourable G1 is 1.35 * 1.05 = 1.4175.
  const cas table[] = {
      {"ELS_QP", 1.0499999523162842, 0.949999988079071, 1.100000023841858, 0.8999999761581421, 1, 0},
      {"ELS_CAR", 1.0499999523162842, 0.949999988079071, 1.100000023841858, 0.8999999761581421, 1, 0},
      {"ELS_FRE_NF", 1.0499999523162842, 0.949999988079071, 1.100000023841858, 0.8999999761581421, 1, 0},
      {"ELU_DURABLE", 1.4175000190734863, 0.949999988079071, 1, 1, 1.350000023841858, 0},
      {"ELU_ACCIDENT", 1, 1, 1, 1, 1, 0},
  };
  // The expected values take no account of the situation, so three situations must give identical
  // results for each limit state.
  for (const char* situation : {"EXPLOITATION_SERVICE", "CONSTRUCTION", "SEISME"})
    for (const cas& c : table) {
      const double attendu[] = {c.g1, c.g2, c.p1, c.p2, c.q1, c.q2};
      const char* efforts[] = {"G1", "G2", "P1", "P2", "Q1", "Q2"};
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(vok_get_ponderation_efforts_defaut(c.etat, situation, efforts[i]), attendu[i])
            << c.etat << " " << situation << " " << efforts[i];
    }
}

TEST_F(vok_classe_situation_materiau_test, a_mechanical_limit_state_has_no_default_weighting) {
  EXPECT_EQ(sortie_de_l_arret([] { vok_get_ponderation_efforts_defaut("MECA_NET", "SEISME", "G1"); }),
            " label_etat_limite: MECA_NET\n  Vok_Get_ponderation_efforts_defaut : Cas impossible 2\n"
            "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
  // A label of the right length with an unknown digit is refused by a different case from the
  // one-character label below, and the number at the end of the message tells them apart.
  EXPECT_NE(sortie_de_l_arret([] {
              vok_get_ponderation_efforts_defaut("ELS_QP", "SEISME", "G3");
            }).find(" label_effort: G3\n  Vok_Get_ponderation_efforts_defaut : Cas impossible 3"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([] {
              vok_get_ponderation_efforts_defaut("ELS_QP", "SEISME", "G");
            }).find("Vok_Get_ponderation_efforts_defaut : cas impossible 0"),
            std::string::npos);
}

TEST_F(vok_classe_situation_materiau_test, user_weightings_are_read_from_the_load_set_array) {
  vok_ponderations_gpq12 p = vok_ponderations_non_renseignees();
  // Each index is a code less one: situation, limit state, then G, P or Q as 0 to 2, then the
  // digit. ELS_CAR has code 6 and so sits at index 5.
  p[0][5][0][0] = 1.2;  // EXPLOITATION_SERVICE, ELS_CAR, G, 1
  p[3][1][2][1] = 0.5;  // ACCIDENT, MECA_NET, Q, 2
  EXPECT_EQ(vok_get_ponderation_efforts_surcharges(p, "ELS_CAR", "EXPLOITATION_SERVICE", "G1"), 1.2);
  // An entry that was never filled returns the largest double as a marker. It is not replaced by
  // the default weighting, so a caller must test for it.
  EXPECT_EQ(vok_get_ponderation_efforts_surcharges(p, "ELS_CAR", "EXPLOITATION_SERVICE", "G2"),
            1.7976931348623157e308);
  EXPECT_EQ(vok_get_ponderation_efforts_surcharges(p, "MECA_NET", "ACCIDENT", "Q2"), 0.5);
  EXPECT_EQ(vok_get_ponderation_efforts_surcharges(p, "MECA_NET", "ACCIDENT", "Q1"),
            1.7976931348623157e308);
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_get_ponderation_efforts_surcharges(p, "ELS_QP", "SEISME", "X1");
            }).find(" label_effort: X1\n  Vok_Get_ponderation_efforts_surcharges : Cas impossible 2"),
            std::string::npos);
}

TEST_F(vok_classe_situation_materiau_test, the_report_name_tables) {
  // The comparisons include padding: both law names fill 18 characters exactly, while the zone
  // name is padded to 12.
  EXPECT_EQ(vok_par_type_loi_materiau[4], "LINEAIRE EQUIVALE.");
  EXPECT_EQ(vok_par_type_loi_materiau[3], "PLASTIQUE PARFAITE");
  EXPECT_EQ(vok_par_zone_section[2], cadrer("CAISSON", 12));
}

TEST_F(vok_classe_situation_materiau_test, downcasts_accept_the_kinds_and_refuse_other_records) {
  situation_materiau_essai s;
  // The downcast gives back the same object, not a copy.
  EXPECT_EQ(&vok_pt_situation_materiau(s), &s);
  vok_etat_limite e;
  EXPECT_NE(sortie_de_l_arret([&] {
              vok_pt_situation_materiau(e);
            }).find("Vok_Pt_Situation_materiau : Cas impossible"),
            std::string::npos);
  EXPECT_NE(sortie_de_l_arret([&] { vok_pt_materiau(e); }).find("Vok_Pt_Materiau : Cas impossible"),
            std::string::npos);
  EXPECT_NE(
      sortie_de_l_arret([&] { vok_pt_etat_limite(s); }).find("Vok_Pt_Etat_limite : Cas impossible"),
      std::string::npos);
  // The copying form does not stop on a record of another class. It returns a default one, with
  // number 0 and the type left at the largest int.
  EXPECT_EQ(vok_cp_etat_limite(s).m_numero_etat_limite_zn8, 0);
  EXPECT_EQ(vok_cp_etat_limite(s).m_type_etat_limite, 2147483647);
}

}  // namespace
