#include "driver/vok_utilitaires.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/unites.h"
#include "driver/vok_utilit.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_noyau.h"
#include "kernel/zn8_par_parametres.h"
#include "report/utl_02_ecriture_resu.h"
#include "report/utl_04_dessin.h"
#include "reader/and_lire.h"
#include "support/arret.h"
#include "support/lignes.h"
#include "reader/lecteur_test.h"
#include <unistd.h>

namespace {

class vok_utilitaires_test : public lecteur_test {
 protected:
  // Reads the next name, as a block decoder reads its end word before the check.
  static void lire_mot() {
    bool erreur = false;
    std::string mot;
    and_lire_deb_nom(mot, 4, erreur);
    ASSERT_FALSE(erreur);
  }
};

TEST_F(vok_utilitaires_test, an_end_word_is_judged_on_its_first_eight_characters) {
  for (const char* mot : {"FIN_SECT", "FIN_SECTION", "fin_sect"}) {
    SCOPED_TRACE(mot);
    donnees(std::string(mot) + "\nSUITE\n");
    lire_mot();
    vok_controle_mot_fin("FIN_SECT");
    // The end word has been taken: the next term is the one after it.
    bool erreur = false;
    std::string suite;
    and_lire_deb_nom(suite, 4, erreur);
    EXPECT_EQ(suite, "SUIT");
  }
}

TEST_F(vok_utilitaires_test, a_wrong_end_word_reports_it_and_stops_the_run) {
  for (const char* mot : {"FIN_SEC", "FIN_MATE"}) {
    SCOPED_TRACE(mot);
    donnees(std::string(mot) + "\n");
    lire_mot();
    console.str("");
    erreurs.str("");
    attendre_arret([] { vok_controle_mot_fin("FIN_SECT"); });
    const std::string lignes =
        " Erreur de commande : \n      - " + std::string(mot) +
        " Incorrect dans ce contexte - Attendu : FIN_SECT\n ARRET PREMATURE DE VOK\n";
    EXPECT_EQ(console.str(), lignes);
    EXPECT_EQ(erreurs.str(), lignes);
  }
}

TEST_F(vok_utilitaires_test, a_title_holds_at_most_80_characters) {
  const std::string quatre_vingts(80, 'a');
  donnees("'" + quatre_vingts + "' 'Poutre' '" + quatre_vingts + "b'\n");
  std::string titre;
  bool erco = false;
  vok_decoder_titre(titre, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(titre, quatre_vingts);
  vok_decoder_titre(titre, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(titre, cadrer("Poutre", 80));
  vok_decoder_titre(titre, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(titre, cadrer("Poutre", 80));
  EXPECT_NE(console.str().find("     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"),
            std::string::npos);
}

// The law page: the notes on string streams, the drawings in a temporary folder, the laws
// put into the kernel directly.
class vok_loi_etat_limite_test : public ::testing::Test {
 protected:
  void SetUp() override {
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    zn8_noyau_reinitialiser();
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    unite_connecter(unite_console, console);
    utl_02_initialiser({.opt_unit_txt = unite_note_texte, .opt_unit_html = unite_note_html});
    dossier =
        std::filesystem::temp_directory_path() /
        ("vok_loi_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier / "Svg_calc");
    vok_fixer_noms_fichiers((dossier / "calc.vok").string());
  }
  void TearDown() override {
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
    utl_04_reinitialiser();
    zn8_noyau_reinitialiser();
    vok_utilit_reinitialiser();
    std::filesystem::remove_all(dossier);
  }

  // Creates the law (material, law) from its interval starts and the coefficients of each
  // interval (increasing powers), with its hole type and bounds (none when absent).
  static void creer_loi(int materiau, int loi, const std::vector<double>& debuts,
                        const std::vector<std::vector<double>>& polynomes,
                        int type_trou = zn8_par_encombrement, std::optional<double> epsilon_min = {},
                        std::optional<double> epsilon_max = {}) {
    zn8_coeffs c(static_cast<int>(polynomes.front().size()), static_cast<int>(polynomes.size()));
    for (std::size_t i = 0; i < polynomes.size(); ++i)
      for (std::size_t k = 0; k < polynomes[i].size(); ++k)
        c(static_cast<int>(k), static_cast<int>(i)) = polynomes[i][k];
    zn8_statut ier{};
    zn8_creer_loi(materiau, loi, debuts, c, ier);
    ASSERT_EQ(ier[0], 0);
    zn8_fixer_type_trou(materiau, loi, type_trou, ier);
    ASSERT_EQ(ier[0], 0);
    zn8_fixer_bornes_loi(materiau, loi, epsilon_min, epsilon_max, ier);
    ASSERT_EQ(ier[0], 0);
  }

  // The items of the text note (the text after the bullet marker "- ").
  std::vector<std::string> puces() const {
    std::vector<std::string> resultat;
    for (const std::string& ligne : lignes(txt))
      if (const auto debut = ligne.find("- "); debut != std::string::npos)
        resultat.emplace_back(sans_blancs_fin(ligne.substr(debut + 2)));
    return resultat;
  }

  std::ostringstream txt, html, console;
  std::filesystem::path dossier;
};

TEST_F(vok_loi_etat_limite_test, the_page_names_the_hole_type_the_bounds_and_each_interval) {
  // Material 2, law 1006: the parabola 20 - 5714.2857 e + 816326.53 e^2 (peak at 0.0035,
  // since 5714.2857 = 40 / 0.007 and 816326.53 = 40 / 0.007^2) below a constant 30.
  creer_loi(2, 1006, {-1.0, 0.002},
            {{20.0, -40 / 0.007, 40 / (0.007 * 0.007), 0.0}, {30.0, 0.0, 0.0, 0.0}}, zn8_par_sans_trou,
            -0.0035);
  utl_02_debut_puce();
  vok_editer_loi_etat_limite(2, 1006);
  utl_02_fin_puce();
  // At -0.0035: 20 + 20 + 10 = 50.
  const std::vector<std::string> attendu = {
      "type de trou : SANS_TROU", "Deformation min :-0.35000E-02 - Contrainte min :50.000",
      "Deformation     :-1.0000 - Loi : 20.000 +-5714.3x  +0.81633E+06x2 +0.0000x3",
      "Deformation     :0.20000E-02 - Loi : 30.000 +0.0000x  +0.0000x2 +0.0000x3"};
  EXPECT_EQ(puces(), attendu);
  EXPECT_TRUE(std::filesystem::exists(dossier / "Svg_calc" / "Loi_21006.svg"));
  EXPECT_NE(html.str().find("Svg_calc/Loi_21006.svg"), std::string::npos) << html.str();
}

TEST_F(vok_loi_etat_limite_test, each_hole_type_has_its_bullet) {
  const std::vector<std::pair<int, std::string>> cas = {
      {zn8_par_encombrement, "type de trou : EMCOMBREMENT"},
      {zn8_par_materiau, "type de trou : MATERIAU"},
      {zn8_par_sans_trou, "type de trou : SANS_TROU"},
      {zn8_par_brut, "type de trou : BRUT"}};
  for (const auto& [type_trou, puce] : cas) {
    SCOPED_TRACE(puce);
    txt.str("");
    zn8_noyau_reinitialiser();
    creer_loi(1, 1010, {0.0}, {{0.0, 1000.0}}, type_trou);
    utl_02_debut_puce();
    vok_editer_loi_etat_limite(1, 1010);
    utl_02_fin_puce();
    EXPECT_EQ(puces(),
              (std::vector<std::string>{puce, "Deformation     :0.0000 - Loi : 0.0000 +1000.0x"}));
  }
  EXPECT_TRUE(std::filesystem::exists(dossier / "Svg_calc" / "Loi_11010.svg"));
}

TEST_F(vok_loi_etat_limite_test, the_chart_sweeps_ten_points_an_interval_and_steps_at_the_bounds) {
  struct cas_diagramme {
    const char* nom;
    std::optional<double> epsilon_min, epsilon_max;
    std::size_t nb_lignes;
  };
  // Two intervals (starts -1 and 0, stresses 1000 e below 0 and 2000 e from 0).
  const std::vector<cas_diagramme> cas = {
      {"no bound", {}, {}, 21},
      {"lower bound", -0.002, {}, 23},
      {"both bounds", -0.002, 0.003, 25},
      // A lower bound above every interval start after the
      // first, with no larger upper bound: the sweep
      // (-0.001 to 0.001) never meets it, and no row is drawn for it.
      {"lower bound beyond the sweep", 0.002, {}, 21}};
  for (const cas_diagramme& c : cas) {
    SCOPED_TRACE(c.nom);
    zn8_noyau_reinitialiser();
    creer_loi(1, 1004, {-1.0, 0.0}, {{0.0, 1000.0}, {0.0, 2000.0}}, zn8_par_encombrement, c.epsilon_min,
              c.epsilon_max);
    const vok_diagramme_loi d = vok_diagramme_loi_etat_limite(1, 1004);
    ASSERT_EQ(d.abscisses.size(), c.nb_lignes);
    ASSERT_EQ(d.ordonnees.size(), c.nb_lignes);
    // From 0.001 below the second start (0) or a smaller lower bound, to 0.001 above it or
    // a larger upper bound.
    const double debut = 1000 * std::min(0.0, c.epsilon_min.value_or(0.0)) - 1;
    const double fin = 1000 * std::max(0.0, c.epsilon_max.value_or(0.0)) + 1;
    EXPECT_NEAR(d.abscisses.front(), debut, 1e-9);
    EXPECT_NEAR(d.abscisses.back(), fin, 1e-9);
    for (std::size_t i = 0; i < d.abscisses.size(); ++i) {
      // The row 0.01 (thousandths) after a bound repeats the stress at the bound.
      double e = d.abscisses[i] / 1000;
      for (const std::optional<double>& b : {c.epsilon_min, c.epsilon_max})
        if (b && d.abscisses[i] == 1000 * *b + double(0.01f)) e = *b;
      EXPECT_NEAR(d.ordonnees[i][0], e < 0 ? 1000 * e : 2000 * e, 1e-9) << i;
    }
    if (!c.epsilon_min) {
      for (const auto& ligne : d.ordonnees) EXPECT_EQ(ligne[1], 0.0);
    }
  }
}

TEST_F(vok_loi_etat_limite_test, the_limit_curve_holds_the_bound_stresses_beyond_the_bounds) {
  creer_loi(1, 1004, {-1.0, 0.0}, {{0.0, 1000.0}, {0.0, 2000.0}}, zn8_par_encombrement, -0.002, 0.003);
  const vok_diagramme_loi d = vok_diagramme_loi_etat_limite(1, 1004);
  ASSERT_EQ(d.abscisses.size(), 25u);
  for (std::size_t i = 0; i < d.abscisses.size(); ++i) {
    // Below -2 (thousandths) the stress at the lower bound, -2; between the bounds 0 (the
    // step at the lower bound is 0.01 wide); from the upper bound on, 6.
    const double x = d.abscisses[i];
    const double limite = x <= -2.0 ? -2.0 : x < 3.0 + 0.005 ? 0.0 : 6.0;
    EXPECT_NEAR(d.ordonnees[i][1], limite, 1e-12) << i << " x=" << x;
  }
  // The two rows of the lower bound: at 1000 b the old value, at 1000 b + 0.01 the new one.
  const auto borne =
      std::find_if(d.abscisses.begin(), d.abscisses.end(), [](double x) { return x == -2.0; });
  ASSERT_NE(borne, d.abscisses.end());
  const std::size_t i = static_cast<std::size_t>(borne - d.abscisses.begin());
  EXPECT_EQ(d.abscisses[i + 1], -2.0 + double(0.01f));
  EXPECT_EQ(d.ordonnees[i + 1][1], 0.0);
}

TEST_F(vok_loi_etat_limite_test, a_single_interval_is_drawn_from_minus_one_to_one_thousandth) {
  creer_loi(1, 1010, {0.0}, {{5.0}});
  const vok_diagramme_loi d = vok_diagramme_loi_etat_limite(1, 1010);
  ASSERT_EQ(d.abscisses.size(), 11u);
  EXPECT_NEAR(d.abscisses.front(), -1.0, 1e-12);
  EXPECT_NEAR(d.abscisses.back(), 1.0, 1e-12);
  for (const auto& ligne : d.ordonnees) EXPECT_EQ(ligne[0], 5.0);
  EXPECT_EQ(vok_nom_diagramme_loi(1, 1010), "Loi_11010");
  EXPECT_EQ(vok_nom_diagramme_loi(12, 5011), "Loi_125011");
}

}  // namespace
