// Whole runs of the material commands: "MATE" of each kind and "EDIT" "MATE".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "report/outil_png.h"
#include "report/outil_xml.h"
#include "runs/executions_test.h"
#include "support/execution_vok.h"

namespace {

class vok_materiaux : public execution_vok {
 protected:
  // The lines of the text note that hold `texte`, without their leading and trailing blanks.
  std::vector<std::string> lignes_note(std::string_view texte) const {
    std::vector<std::string> resultat;
    for (const std::string& ligne : lignes("calc.txt"))
      if (ligne.find(texte) != std::string::npos) resultat.emplace_back(sans_blancs(ligne));
    return resultat;
  }

  // The lines of the text note from the first one holding `debut` up to the next one
  // holding `fin` (excluded), without their leading and trailing blanks.
  std::vector<std::string> extrait_note(std::string_view debut, std::string_view fin) const {
    std::vector<std::string> resultat;
    bool dedans = false;
    for (const std::string& ligne : lignes("calc.txt")) {
      if (dedans && ligne.find(fin) != std::string::npos) break;
      if (ligne.find(debut) != std::string::npos) dedans = true;
      if (dedans && !sans_blancs(ligne).empty()) resultat.emplace_back(sans_blancs(ligne));
    }
    return resultat;
  }

  // Every drawing of the run is well-formed XML, finite numbers only; returns their names.
  std::vector<std::string> verifier_dessins() const {
    const std::vector<std::string> dessins = contenu_dossier("Svg_calc");
    for (const std::string& nom : dessins) {
      SCOPED_TRACE(nom);
      EXPECT_TRUE(outil_xml::fichier_bien_forme(dossier / "Svg_calc" / nom))
          << "xmllint is needed (libxml2-utils)";
      const std::string contenu = lire(std::filesystem::path("Svg_calc") / nom);
      EXPECT_EQ(contenu.find("nan"), std::string::npos);
      EXPECT_EQ(contenu.find("inf"), std::string::npos);
    }
    return dessins;
  }
};

// The strings of a list of items, as the note writes them after their marker "- ".
std::vector<std::string> puces(const std::vector<std::string>& textes) {
  std::vector<std::string> resultat;
  for (const std::string& t : textes) resultat.push_back("- " + t);
  return resultat;
}

TEST_F(vok_materiaux, an_unknown_kind_of_material_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\nMATE BOIS X\nFIN_CALC\n"),
                  {"      -  Mot clef  BOIS incorrect dans ce contexte"});
}

TEST_F(vok_materiaux, the_report_of_an_unknown_material_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\nEDIT MATE X\nFIN_CALC\n"),
                  {"      -  Materiau non defini : " + cadrer("X", 32)});
}

TEST_F(vok_materiaux, a_material_defined_twice_is_a_command_error) {
  attendre_erreur(lancer_donnees("VOK\n"
                                 "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
                                 "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
                                 "FIN_CALC\n"),
                  {"      -  Materiau deja defini : " + cadrer("HA", 32)});
}

TEST_F(vok_materiaux, a_concrete_block_runs_and_its_prestress_choice_is_required) {
  const resultat_vok r =
      lancer_donnees("VOK\nMATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
  attendre_erreur(lancer_donnees("VOK\nMATE BETO B30 TITR 'C30' FCK 30 FIN_MATE\nFIN_CALC\n"),
                  {"      - PRECONTRAINT: non renseigne(e)"});
}

TEST_F(vok_materiaux, a_degree_the_kernel_cannot_build_is_refused_before_it_reaches_the_kernel) {
  // The parabola of degree n exists for n from 1.4 to 2 (those of the classes C12 to C90).
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE BETO B30 TITR 'C30' FCK 30\n"
      "  SITU EXPL SERV TITR 'S' PARA DEGR ELU PARA LOI 1.2 FIN_PARA FIN_SITU\nFIN_MATE\nFIN_CALC\n");
  attendre_erreur(r, {"      -  Attribut DEGR ELU PARA LOI incorrect : < 1.4 ou > 2"});
  EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
}

TEST_F(vok_materiaux, a_very_high_strength_concrete_runs_with_the_strains_and_degree_of_its_class) {
  // Eurocode 2 Table 3.1: n = 1.4 + 23.4 ((90 - fck) / 100)^4, eps_c2 = 2 + 0.085 (fck -
  // 50)^0.53 and eps_cu2 = 2.6 + 35 ((90 - fck) / 100)^4 per mil, with n = 1.4 and
  // eps_c2 = eps_cu2 = 2.6 per mil for C90/105. C80/95: n = 1.40234, eps_c2 = 2.51558,
  // eps_cu2 = 2.6035. fck 89.5: n = 1.4 + 1.5e-8, eps_c2 = 2.59651, eps_cu2 = 2.6.
  struct cas {
    const char* fck;
    const char* situation;  ///< a declared situation, or none for the default laws
    const char *degre, *pic, *rupture;
  };
  const cas cases[] = {
      {"90", "", "1.4000", "0.26000E-02", "0.26000E-02"},
      {"89.5", "", "1.4000", "0.25965E-02", "0.26000E-02"},
      {"80", "", "1.4023", "0.25156E-02", "0.26035E-02"},
      // Parabolic serviceability laws too, on the same degree and strains.
      {"90", " SITU EXPL SERV TITR 'S' ELS PARA FIN_SITU", "1.4000", "0.26000E-02", "0.26000E-02"},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(std::string(c.fck) + c.situation);
    const resultat_vok r =
        lancer_donnees("VOK\nMATE BETO B TITR 'HP' FCK " + std::string(c.fck) + " PREC NON" +
                       c.situation + " FIN_MATE\nEDIT MATE B\nFIN_CALC\n");
    ASSERT_EQ(r.statut, 0) << r.sortie;
    for (const char* degre : {"Degre_parabole_ELU      : ", "Degre_parabole_ELS      : "})
      EXPECT_EQ(lignes_note(degre), std::vector<std::string>(5, "- " + std::string(degre) + c.degre));
    EXPECT_EQ(lignes_note("Deformation_ELU_pic     : "),
              std::vector<std::string>(5, "- Deformation_ELU_pic     : " + std::string(c.pic)));
    EXPECT_EQ(lignes_note("Deformation_ELU_rupture : "),
              std::vector<std::string>(5, "- Deformation_ELU_rupture : " + std::string(c.rupture)));
  }
}

TEST_F(vok_materiaux, a_high_strength_concrete_needs_cement_r_and_a_humidity_up_to_80) {
  // The creep of a high-strength concrete is given for a class R cement and a relative
  // humidity of at most 80 %; the default cement is N.
  const std::string cime =
      "      -  Attribut CIME incorrect pour un beton a hautes performances (TYPE SANS ou AVEC) : seul R "
      "est admis";
  const std::string humi =
      "      -  Attribut HUMI incorrect pour un beton a hautes performances (TYPE SANS ou AVEC) : > 80 "
      "(admis : 50 a 80)";
  struct cas {
    const char* attributs;
    std::vector<std::string> messages;  ///< none: the material is accepted
  };
  const cas cases[] = {
      {"TYPE SANS", {cime}},
      {"TYPE AVEC CIME R HUMI 85", {humi}},
      {"TYPE SANS CIME S HUMI 90", {cime, humi}},
      {"TYPE SANS SITU EXPL SERV TITR 'S' FIN_SITU", {cime}},
      {"TYPE AVEC CIME R HUMI 80", {}},
      {"TYPE SANS CIME R SITU EXPL SERV TITR 'S' FIN_SITU", {}},
      {"TYPE NORM HUMI 90", {}},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.attributs);
    const resultat_vok r = lancer_donnees("VOK\nMATE BETO B TITR 'HP' FCK 60 PREC NON " +
                                          std::string(c.attributs) + " FIN_MATE\nFIN_CALC\n");
    if (c.messages.empty()) {
      EXPECT_EQ(r.statut, 0) << r.sortie;
      continue;
    }
    attendre_erreur(r, c.messages);
    // A command error: the notes are closed as after any other.
    EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
  }
}

// A concrete's strength has a least value as the steels' have (their 1 MPa is checked with
// the other extreme values): below it the block is a command error naming the attribute and
// the bound, before any law reaches the kernel (a concrete of 1e-20 MPa made a law the
// kernel refused, and stopped the run inside it).
TEST_F(vok_materiaux, a_concrete_strength_below_1_mpa_is_a_command_error) {
  for (const char* fck : {"1E-20", "1.D-122", "0.5"}) {
    SCOPED_TRACE(fck);
    const resultat_vok r = lancer_donnees("VOK\nMATE BETO B TITR 'b' FCK " + std::string(fck) +
                                          " PREC NON FIN_MATE\nFIN_CALC\n");
    attendre_erreur(r, {"      -  Attribut FCK incorrect : < 1"});
    EXPECT_EQ(r.sortie.find("Erreur dans Procedure"), std::string::npos) << r.sortie;
    EXPECT_NE(lire("calc.html").find("</html>"), std::string::npos);
  }
  // The least strength itself is accepted.
  EXPECT_EQ(lancer_donnees("VOK\nMATE BETO B TITR 'b' FCK 1 PREC NON FIN_MATE\nFIN_CALC\n").statut, 0);
}

TEST_F(vok_materiaux, steel_blocks_run_and_their_required_values_are_checked) {
  const resultat_vok r = lancer_donnees("VOK\nMATE ACIE HA500 TITR 'B500' FYK 500 FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
  attendre_erreur(lancer_donnees("VOK\nMATE ACIE HA500 TITR 'B500' FIN_MATE\nFIN_CALC\n"),
                  {"      - FYK: non renseigne(e)"});
  attendre_erreur(lancer_donnees("VOK\nMATE CHAR S355 TITR 'S355' FY 355 FU 300 FIN_MATE\nFIN_CALC\n"),
                  {"      -  Fy > Fu"});
}

// The beam of examples/calc.vok: its concrete and its reinforcing steel.
const std::string materiaux_poutre =
    "MATE BETON C30 TITR 'Beton C30/37' FCK 30. PREC NON FIN_MATE\n"
    "MATE ACIER B500 TITR 'Acier B500B' FYK 500. TYPE T_B FIN_MATE\n";

TEST_F(vok_materiaux, the_beam_materials_are_reported_with_a_chart_for_each_law) {
  const resultat_vok r = lancer_donnees("VOK\n" + materiaux_poutre + "EDIT MATE TOUS\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_FALSE(lignes_note("type de trou : EMCOMBREMENT").empty());
  EXPECT_TRUE(existe("Svg_calc/Loi_11010.svg"));
  EXPECT_NE(lire("calc.html").find("<object data = 'Svg_calc/Loi_11010.svg'"), std::string::npos);
  // Reinforcing steel: the defaults of a T_B steel of a normal section in class X0.
  std::vector<std::string> acier = extrait_note("Materiau : B500", "Situation :");
  acier.erase(acier.begin() + 1);  // the title's underline
  EXPECT_EQ(acier, (std::vector<std::string>{
                       "1.2. Materiau : B500                             - Acier B500B",
                       "- Fyk                   : 500.00", "- Section               : NORMALE",
                       "- Confine               : non", "- Fatigue simplifiee    : oui",
                       "- Fissuration simp. BA  : oui", "- Type Acier            : T_B",
                       "- Classe Exposition     : X0"}));
  // Every law but the mechanical ones has its page: 7 in situations 1 and 2 (three
  // cracked and three uncracked linear laws, the ultimate one), 5 in construction
  // (no frequent combination), 1 in accident and earthquake: 21 for each material.
  EXPECT_EQ(lignes_note("Etat limite : ").size(), 42u);
  EXPECT_TRUE(lignes_note("Etat limite : MECA").empty());
  EXPECT_EQ(verifier_dessins().size(), 42u);
  // A reinforced concrete has no lines of the coating zone.
  EXPECT_TRUE(lignes_note("C_sigma_min_ELS_ENR").empty());
}

TEST_F(vok_materiaux, the_concrete_report_follows_its_situations_and_its_prestress) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE BETO C45 TITR 'C45' FCK 45. PREC OUI\n"
      "  SITU CONS TITR 'Construction' ELS PARA ELU BILI FIN_SITU\nFIN_MATE\nEDIT MATE C45\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // The declared situation first, then the created ones in the order 1, 2, 3, 5, 4.
  std::vector<std::string> situations;
  for (const std::string& ligne : lignes_note("Situation : "))
    situations.push_back(ligne.substr(ligne.find("Situation : ") + 12));
  EXPECT_EQ(situations, (std::vector<std::string>{"CONSTRUCTION", "EXPLOITATION_SERVICE",
                                                  "EXPLOITATION_INFINIE", "SEISME", "ACCIDENT"}));
  // The three coating-zone lines in each of the five situations, set or not.
  EXPECT_EQ(lignes_note("C_sigma_min_ELS_ENR_CAR : ").size(), 5u);
  EXPECT_EQ(lignes_note("C_sigma_min_ELS_ENR_FRE : ").size(), 5u);
  EXPECT_EQ(lignes_note("C_sigma_min_ELS_ENR_QP  : ").size(), 5u);
  const std::vector<std::string> construction =
      extrait_note("Situation : CONSTRUCTION", "Age_Chargement_Q");
  EXPECT_EQ(dernieres_lignes(construction, 2),
            (std::vector<std::string>{"- Type loi ELS            : PARABOLE",
                                      "- Type loi ELU            : BILINEAIRE"}));
  // An accident situation shows its ultimate law only.
  std::vector<std::string> etats_accident;
  for (const std::string& ligne : extrait_note("Situation : ACCIDENT", "FIN DE"))
    if (ligne.find("Etat limite : ") != std::string::npos)
      etats_accident.push_back(ligne.substr(ligne.find("Etat")));
  EXPECT_EQ(etats_accident, (std::vector<std::string>{"Etat limite : ELU_ACCIDENT"}));
  EXPECT_TRUE(existe("Svg_calc/Loi_14011.svg"));
  verifier_dessins();
}

TEST_F(vok_materiaux, the_structural_steel_report_shows_its_defaults) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE CHAR S355 TITR 'S355' FY 355 FU 490 FIN_MATE\nEDIT MATE S355\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  // E = 210000, k = 490 / 355 = 1.38028, rupture strains 15 x 355 / 210000 = 0.0253571.
  const std::vector<std::string> attendu = puces(
      {"Type loi ELS                        : LINEAIRE",
       "Type loi ELU                        : BILINEAIRE",
       "Module_elasticite                   : 0.21000E+06",
       "Sigma_lim_traction_ELS_CAR          : 355.00", "Sigma_lim_compression_ELS_CAR       : 355.00",
       "Sigma_lim_traction_ELS_QP           : 355.00", "Sigma_lim_compression_ELS_QP        : 355.00",
       "Sigma_lim_traction_ELS_FRE          : 355.00", "Sigma_lim_compression_ELS_FRE       : 355.00",
       "Coefficient_partiel_ELU             : 1.0000", "Coefficient_contrainte_ult_BIL_ELU  : 1.3803",
       "Coefficient_deformation_adm_BIL_ELU : 1.0000",
       "Epsilon_rupture_BIL_ELU             : 0.25357E-01",
       "Epsilon_rupture_PP_ELU              : 0.25357E-01"});
  std::vector<std::string> service = extrait_note("Situation : EXPLOITATION_SERVICE", "Etat limite");
  service.erase(service.begin(), service.begin() + 2);  // the title and its underline
  EXPECT_EQ(service, attendu);
  EXPECT_EQ(lignes_note("- Fy  "), (std::vector<std::string>{"- Fy                   : 355.00"}));
  EXPECT_EQ(lignes_note("- Fu  "), (std::vector<std::string>{"- Fu                   : 490.00"}));
  // Structural steel laws have the hole type of the material.
  EXPECT_FALSE(lignes_note("type de trou : MATERIAU").empty());
}

TEST_F(vok_materiaux, the_prestressing_steel_report_shows_its_defaults) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\nEDIT MATE T15\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes_note("- Fp"),
            (std::vector<std::string>{"- Fp0.1k       : 1500.0", "- Fpk          : 1770.0"}));
  EXPECT_EQ(lignes_note("- Type  "), (std::vector<std::string>{"- Type         : TORON"}));
  // Ep 195000 for a strand, tension limits 0.8 x 1770, gamma 1.15, k 1.1, c 0.9,
  // rupture strain 2/90, perfectly plastic limits +-fp0,1k.
  const std::vector<std::string> attendu = puces(
      {"Type loi ELS                        : LINEAIRE",
       "Type loi ELU                        : PLASTIQUE PARFAITE",
       "Module_elasticite                   : 0.19500E+06",
       "Sigma_lim_traction_ELS_CAR          : 1416.0",
       "Sigma_lim_compression_ELS_CAR       : Non renseigne",
       "Sigma_lim_traction_ELS_QP           : 1416.0",
       "Sigma_lim_compression_ELS_QP        : Non renseigne",
       "Sigma_lim_traction_ELS_FRE          : 1416.0",
       "Sigma_lim_compression_ELS_FRE       : Non renseigne",
       "Coefficient_partiel_ELU             : 1.1500", "Coefficient_contrainte_ult_BIL_ELU  : 1.1000",
       "Coefficient_deformation_adm_BIL_ELU : 0.90000",
       "Epsilon_rupture_BIL_ELU             : 0.22222E-01",
       "Sigma_lim_traction_PP_ELU           : 1500.0", "Sigma_lim_compression_PP_ELU        : -1500.0"});
  std::vector<std::string> service = extrait_note("Situation : EXPLOITATION_SERVICE", "Etat limite");
  service.erase(service.begin(), service.begin() + 2);  // the title and its underline
  EXPECT_EQ(service, attendu);
  // The accidental situation has its ultimate law only, and its stress limits still shown.
  std::vector<std::string> accident = extrait_note("Situation : ACCIDENT", "Etat limite");
  EXPECT_EQ(accident.size(), attendu.size() + 2);
  EXPECT_EQ(lignes_note("Etat limite : ELU_ACCIDENT").size(), 2u);
  // Prestressing steel laws have the hole type of their bulk.
  EXPECT_FALSE(lignes_note("type de trou : EMCOMBREMENT").empty());
}

TEST_F(vok_materiaux, a_user_law_is_created_and_reported_with_its_bounds_and_cubics) {
  // sigma = 20 - 5714.2857 e + 816326.53 e^2 from 0.002, 1 + 1000 e below; bounds -0.0035
  // and 0.01: at -0.0035 the first cubic gives 1 - 3.5 = -2.5, at 0.01 the second
  // 20 - 57.142857 + 81.632653 = 44.4898.
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE SPEC U2 TITR 'Cubique'\n"
      "  SITU ACCI TITR 'A'\n"
      "    ELU MIN -0.0035 MAX 0.01\n"
      "      INTE EPSI -1 A0 1 A1 1000 FIN_INTE\n"
      "      INTE EPSI 0.002 A0 20 A1 -5714.2857 A2 816326.53 FIN_INTE\n"
      "    FIN_LOI\n"
      "    CARA INTE EPSI 0 A1 30000 FIN_INTE FIN_LOI\n"
      "  FIN_SITU\n"
      "  SITU SEIS TITR 'S' ELU INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU\n"
      "  SITU CONS TITR 'C' ELU INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU\n"
      "FIN_MATE\nEDIT MATE U2\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(
      extrait_note("Etat limite : ELU_ACCIDENT", "Etat limite : ELS_CAR"),
      (std::vector<std::string>{
          "1.1.1.1. Etat limite : ELU_ACCIDENT", std::string(35, '-'), "- type de trou : EMCOMBREMENT",
          "- Deformation min :-0.35000E-02 - Contrainte min :-2.5000",
          "- Deformation max :0.10000E-01 - Contrainte max :44.490",
          "- Deformation     :-1.0000 - Loi : 1.0000 +1000.0x  +0.0000x2 +0.0000x3",
          "- Deformation     :0.20000E-02 - Loi : 20.000 +-5714.3x  +0.81633E+06x2 "
          "+0.0000x3"}));
  // A law without bounds has no bound bullet.
  EXPECT_EQ(extrait_note("Etat limite : ELS_CAR", "Situation : SEISME").size(), 4u);
  // "ELU" gives the accidental law in accident (4) and earthquake (5), the lasting one
  // elsewhere; "CARA" the characteristic one (6).
  EXPECT_EQ(verifier_dessins(), (std::vector<std::string>{"Loi_13010.svg", "Loi_14006.svg",
                                                          "Loi_14011.svg", "Loi_15011.svg"}));
}

TEST_F(vok_materiaux, a_user_law_that_is_zero_everywhere_gives_a_finite_chart) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE SPEC U1 TITR 'Nulle' SITU EXPL SERV TITR 'S' ELU INTE EPSI -0.01 FIN_INTE FIN_LOI FIN_SITU "
      "FIN_MATE\nEDIT MATE U1\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("calc.err").back(), ligne_terminee);
  EXPECT_EQ(verifier_dessins(), (std::vector<std::string>{"Loi_11010.svg"}));
  EXPECT_FALSE(
      lignes_note("Deformation     :-0.10000E-01 - Loi : 0.0000 +0.0000x  +0.0000x2 +0.0000x3").empty());
}

TEST_F(vok_materiaux, a_user_law_whose_lower_bound_the_sweep_never_meets_is_drawn_from_its_rows) {
  // The lower bound -0.002 lies above the second interval's start -0.01 with no larger
  // upper bound: the chart sweeps -0.011 to -0.009 and never meets it.
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE SPEC U1 TITR 'Haute' SITU CONS TITR 'C' ELU MIN -0.002 INTE EPSI -1 A1 1000 FIN_INTE "
      "INTE EPSI -0.01 A0 5 FIN_INTE FIN_LOI FIN_SITU FIN_MATE\nEDIT MATE U1\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(verifier_dessins(), (std::vector<std::string>{"Loi_13010.svg"}));
}

TEST_F(vok_materiaux, user_material_errors_are_command_errors) {
  const std::string debut = "VOK\nMATE SPEC U1 TITR 'U' ";
  const std::string loi = "ELU INTE EPSI 0 FIN_INTE FIN_LOI ";
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"SITU TITR 'S' EXPL SERV " + loi + "FIN_SITU FIN_MATE", "situation incorrectement definie"},
      {"SITU EXPL CONS TITR 'S' " + loi + "FIN_SITU FIN_MATE",
       " Mot clef  CONS incorrect dans ce contexte"},
      {"FIN_MATE", " Situation non renseignee "},
      {"SITU ACCI TITR 'S' " + loi + "FIN_SITU SITU ACCI TITR 'T' " + loi + "FIN_SITU FIN_MATE",
       "Situation deja definie"},
      {"SITU TITR 'S' " + loi + "FIN_SITU FIN_MATE",
       "La Situation de projet doit etre choisie avant la definition des lois"},
      {"SITU CONS TITR 'S' FIN_SITU FIN_MATE", "Aucune loi n est definie"},
      {"SITU CONS " + loi + "FIN_SITU FIN_MATE", "Titre: non renseigne(e)"},
      {"SITU CONS TITR 'S' ELU FIN_LOI FIN_SITU FIN_MATE", "Aucun intervalle n est defini"},
      {"SITU CONS TITR 'S' ELU INTE A0 1 FIN_INTE FIN_LOI FIN_SITU FIN_MATE", "EPSI: non renseigne(e)"},
      {"SITU CONS TITR 'S' ELU MIN 0.001 INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU FIN_MATE",
       "Valeur attribut MIN  incorrecte >0"},
      {"SITU CONS TITR 'S' ELU MAX -0.001 INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU FIN_MATE",
       "Valeur attribut MAX  incorrecte <0"},
      {"SITU CONS TITR 'S' ELU MIN 0 MAX 0 INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU FIN_MATE",
       " Attributs MIN et MAX incorrects : MIN = MAX = 0, la loi n admet aucune deformation"},
      {"SITU CONS TITR 'S' " + loi + loi + "FIN_SITU FIN_MATE", "Repetition interdite du mot clef:ELU "},
      {"SITU CONS TITR 'S' ELU INTE EPSI 0 EPSI 1 FIN_INTE FIN_LOI FIN_SITU FIN_MATE",
       "Repetition interdite du mot clef:EPSI"},
  };
  for (const auto& [donnees, message] : cas) {
    SCOPED_TRACE(donnees);
    attendre_erreur(lancer_donnees(debut + donnees + "\nFIN_CALC\n"), {"      - " + message});
  }
}

TEST_F(vok_materiaux, user_law_starts_out_of_order_are_refused_before_the_kernel_sees_them) {
  // Interval starts not increasing from the second on: a command error, not the kernel's stop.
  const resultat_vok refus = lancer_donnees(
      "VOK\nMATE SPEC U1 TITR 'U' SITU CONS TITR 'S' ELU INTE EPSI -0.002 FIN_INTE INTE EPSI 0.001 "
      "FIN_INTE INTE EPSI 0 FIN_INTE FIN_LOI FIN_SITU FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(refus.sortie.find("Erreur dans Procedure"), std::string::npos) << refus.sortie;
  attendre_erreur(refus,
                  {"      - Valeur attribut EPSI incorrecte : intervalle 3, EPSI 0.00000E+00 non "
                   "superieur a celui de l intervalle 2, 0.10000E-02 (les EPSI croissent strictement)"});
  // Accepted in increasing order.
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE SPEC U1 TITR 'U' SITU CONS TITR 'S' ELU INTE EPSI -0.002 FIN_INTE INTE EPSI 0 FIN_INTE "
      "INTE EPSI 0.001 FIN_INTE FIN_LOI FIN_SITU FIN_MATE\nFIN_CALC\n");
  EXPECT_EQ(r.statut, 0) << r.sortie;
}

TEST_F(vok_materiaux, a_law_chart_shows_both_legend_entries_in_chromium) {
  const resultat_vok r = lancer_donnees(
      "VOK\nMATE SPEC U1 TITR 'U' SITU CONS TITR 'S' ELU MIN -0.0035 MAX 0.01 INTE EPSI 0 A1 10000 FIN_INTE "
      "FIN_LOI FIN_SITU FIN_MATE\nEDIT MATE U1\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::filesystem::path dessin = dossier / "Svg_calc" / "Loi_13010.svg";
  ASSERT_TRUE(std::filesystem::exists(dessin));
  // The legend band lies below the 400-pixel window of the chart; its two entries are
  // written in the colours of their curves, pure blue and pure red.
  const std::filesystem::path image = dossier / "loi.png";
  const int statut =
      outil_xml::chromium(dossier, dessin, {"--window-size=1000,700", "--screenshot=" + image.string()},
                          dossier / "chromium.log");
  ASSERT_NE(statut, -1) << "chromium is missing (Debian package chromium)";
  const outil_png::image png = outil_png::lire(image);
  ASSERT_EQ(png.largeur, 1000) << lire("chromium.log");
  std::size_t bleus = 0, rouges = 0;
  for (int y = 412; y < png.hauteur; ++y)
    for (int x = 0; x < png.largeur; ++x) {
      const auto& p = png.pixels[static_cast<std::size_t>(y * png.largeur + x)];
      bleus += p[2] > 200 && p[0] < 60 && p[1] < 60;
      rouges += p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
  EXPECT_GT(bleus, 50u);
  EXPECT_GT(rouges, 50u);
}

}  // namespace
