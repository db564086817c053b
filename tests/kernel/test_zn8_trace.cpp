#include "kernel/zn8_trace.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "base/arret.h"
#include "kernel/zn8_sections.h"
#include "noyau_test.h"
#include "support/lignes.h"

namespace {

class trace_test : public noyau_test {
 protected:
  void SetUp() override {
    noyau_test::SetUp();
    dossier = std::filesystem::temp_directory_path() / ("vok_test_trace_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
  }
  void TearDown() override {
    noyau_test::TearDown();
    std::filesystem::remove_all(dossier);
  }
  std::filesystem::path dossier;
};

TEST_F(trace_test, erase_replaces_and_append_adds) {
  const auto fichier = dossier / "calc.tra";
  std::ofstream(fichier) << "ancien\n";
  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string() + "   ", false, true, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  zn8_trace_ecrire(ligne_libre() << "ajout");
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(fichier), "ancien\n ajout\n");
  EXPECT_EQ(zn8_par().zn8_par_unite_trace_optimisation, 0);

  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, false, ier);
  zn8_trace_ecrire(ligne_libre() << "nouveau");
  zn8_trace_ecrire_equilibre(ligne_libre() << "iteration");  // equilibrium tracing is off
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(fichier), " nouveau\n");
}

TEST_F(trace_test, long_names_are_never_cut) {
  const auto sous_dossier = dossier / std::string(150, 'd');
  std::filesystem::create_directories(sous_dossier);
  const auto fichier = sous_dossier / (std::string(120, 'n') + ".tra");
  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(zn8_par().zn8_par_fichier_trace_optimisation, fichier.string());
  zn8_trace_ecrire_equilibre(ligne_libre() << "iteration" << 1);
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(fichier), " iteration           1\n");
}

TEST_F(trace_test, a_second_call_closes_the_first_file) {
  zn8_fixer_trace_dimensionnement(unite_trace, (dossier / "a.tra").string(), true, true, ier);
  zn8_trace_ecrire(ligne_libre() << "a");
  zn8_fixer_trace_dimensionnement(unite_trace, (dossier / "b.tra").string(), true, true, ier);
  zn8_trace_ecrire(ligne_libre() << "b");
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(dossier / "a.tra"), " a\n");
  EXPECT_EQ(lire_fichier(dossier / "b.tra"), " b\n");
}

TEST_F(trace_test, a_fatal_stop_leaves_every_line_on_disk) {
  const auto fichier = dossier / "arret.tra";
  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
  for (int i = 1; i <= 3; ++i) zn8_trace_ecrire(ligne_libre() << "ligne" << i);
  EXPECT_THROW(arreter_execution(statut_erreur), arret_fatal);
  // The unit is still open, as it is when main() has not caught the stop yet.
  EXPECT_EQ(lire_fichier(fichier), " ligne           1\n ligne           2\n ligne           3\n");
  zn8_clore_trace_dimensionnement();
}

TEST_F(trace_test, no_trace_unit_writes_nothing) {
  zn8_trace_ecrire(ligne_libre() << "perdu");
  EXPECT_EQ(console.str(), "");
}

TEST_F(trace_test, the_setting_keeps_the_error_record) {
  zn8_creer_section(1, ier);
  zn8_creer_section(1, ier);
  zn8_fixer_trace_dimensionnement(unite_trace, (dossier / "c.tra").string(), true, true, ier);
  EXPECT_EQ(zn8_err_nbre_messages(), 2);
}

TEST_F(trace_test, a_file_that_cannot_be_opened_stops_the_run_in_stop_mode) {
  const auto fichier = dossier / "absent" / "calc.tra";
  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
  EXPECT_EQ(ier, (zn8_statut{err_fichier_trace, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Fixer_Trace_dimensionnement", 40030}}));
  EXPECT_EQ(zn8_par().zn8_par_unite_trace_optimisation, unite_trace);

  zn8_err_afficher_erreur_et_arreter();
  EXPECT_THROW(zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier),
               arret_fatal);
  EXPECT_EQ(console.str(),
            " Erreur dans Procedure :ZN8_Fixer_Trace_dimensionnement\n"
            " Erreur : " +
                cadrer("ERR_FICHIER_TRACE", 50) + "\n");
}

TEST_F(trace_test, reset_of_the_parameters_keeps_the_trace) {
  zn8_fixer_trace_dimensionnement(unite_trace, (dossier / "d.tra").string(), true, true, ier);
  zn8_par().zn8_par_max_iter = 3;
  zn8_par().zn8_par_precis_efforts = 1.0;
  zn8_par().zn8_par_coeff_homothetie = 2.0;
  zn8_quitter();
  EXPECT_EQ(zn8_par().zn8_par_max_iter, 200);
  EXPECT_EQ(zn8_par().zn8_par_precis_efforts, 1e-5);
  EXPECT_EQ(zn8_par().zn8_par_coeff_homothetie, 2.0);
  EXPECT_EQ(zn8_par().zn8_par_unite_trace_optimisation, unite_trace);
  EXPECT_TRUE(zn8_par().zn8_par_trace_equilibre);
  zn8_trace_ecrire(ligne_libre() << "toujours");
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(dossier / "d.tra"), " toujours\n");
}

// The stop line of a trace whose budget is `budget` bytes, with its line end.
std::string arret(int budget) {
  return " Trace arr\xEAt\xE9"
         "e : elle d\xE9"
         "passerait sa taille limite de " +
         std::to_string(budget) +
         " octets ; la suite du "
         "calcul n'est pas trac\xE9"
         "e (les notes ne changent pas)\n";
}

// A trace keeps to its budget, its stop line included: a line is written only while the
// stop line still fits after it; the first that leaves no room is replaced by the stop
// line, nothing more is written, and the writers are told the trace is closed. A new trace
// file starts with the whole budget again.
TEST_F(trace_test, the_trace_and_its_stop_line_stay_within_the_budget) {
  // " ligne           1": a blank, "ligne", a blank, an integer in 11 characters (18),
  // and the line end: 19 bytes a line. The stop line of a budget of three digits is 54
  // bytes before the budget, 3 digits, 73 bytes after it and the line end: 131 bytes.
  ASSERT_EQ(arret(169).size(), 131u);
  const std::string l1 = " ligne           1\n", l2 = " ligne           2\n";
  struct cas {
    int budget;
    int lignes_ecrites;   // of the four lines offered
    std::string attendu;  // the whole file
  };
  const cas table[] = {
      // Two lines and the stop line fill the budget exactly.
      {2 * 19 + 131, 2, l1 + l2 + arret(169)},
      // One byte less: the second line would leave no room for the stop line.
      {2 * 19 + 130, 1, l1 + arret(168)},
      // Room for the stop line alone.
      {131, 0, arret(131)},
      // A budget smaller than its stop line leaves the file empty, and still stops it.
      {130, 0, ""},
  };
  const auto fichier = dossier / "budget.tra";
  for (const cas& c : table) {
    SCOPED_TRACE(c.budget);
    zn8_fixer_budget_trace(c.budget);
    zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
    for (int i = 1; i <= 4; ++i) {
      zn8_trace_ecrire(ligne_libre() << "ligne" << i);
      EXPECT_EQ(zn8_trace_ouverte(), i <= c.lignes_ecrites) << i;
    }
    zn8_trace_ecrire_equilibre(ligne_libre() << "iteration");
    EXPECT_FALSE(zn8_trace_equilibre_ouverte());
    zn8_clore_trace_dimensionnement();
    const std::string contenu = lire_fichier(fichier);
    EXPECT_EQ(contenu, c.attendu);
    EXPECT_LE(contenu.size(), static_cast<std::size_t>(c.budget));
  }

  // A trace that ends before its budget needs no stop line: its lines are all there.
  zn8_fixer_budget_trace(2 * 19 + 131);
  zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
  zn8_trace_ecrire(ligne_libre() << "ligne" << 1);
  zn8_trace_ecrire(ligne_libre() << "ligne" << 2);
  EXPECT_TRUE(zn8_trace_ouverte());
  zn8_clore_trace_dimensionnement();
  EXPECT_EQ(lire_fichier(fichier), l1 + l2);
}

// A budget set after lines were written counts them: a line is still written only while the
// stop line fits after it, and a trace already past the new budget's room stops at its next
// line, with its stop line only where that still fits.
TEST_F(trace_test, a_budget_set_after_lines_counts_them) {
  const auto ligne = [](int i) { return " ligne           " + std::to_string(i) + "\n"; };
  struct cas {
    int budget;
    std::string attendu;
    bool ouverte;  // after the fourth line offered
  };
  const cas table[] = {
      // Room for a third line and the stop line (the fourth stops the trace).
      {3 * 19 + 131, ligne(1) + ligne(2) + ligne(3) + arret(188), false},
      // Room for the stop line after the two lines written.
      {2 * 19 + 131, ligne(1) + ligne(2) + arret(169), false},
      // The two lines written already leave no room for the stop line.
      {2 * 19 + 130, ligne(1) + ligne(2), false},
      // A larger budget than the one the file started with.
      {2000, ligne(1) + ligne(2) + ligne(3) + ligne(4), true},
  };
  const auto fichier = dossier / "budget.tra";
  for (const cas& c : table) {
    SCOPED_TRACE(c.budget);
    zn8_fixer_budget_trace(1000);
    zn8_fixer_trace_dimensionnement(unite_trace, fichier.string(), true, true, ier);
    zn8_trace_ecrire(ligne_libre() << "ligne" << 1);
    zn8_trace_ecrire(ligne_libre() << "ligne" << 2);
    zn8_fixer_budget_trace(c.budget);
    zn8_trace_ecrire(ligne_libre() << "ligne" << 3);
    zn8_trace_ecrire(ligne_libre() << "ligne" << 4);
    EXPECT_EQ(zn8_trace_ouverte(), c.ouverte);
    zn8_clore_trace_dimensionnement();
    const std::string contenu = lire_fichier(fichier);
    EXPECT_EQ(contenu, c.attendu);
    EXPECT_LE(contenu.size(), static_cast<std::size_t>(c.budget));
  }
}

TEST_F(trace_test, the_budget_is_256_mb_until_a_test_sets_another) {
  EXPECT_EQ(zn8_budget_trace, 268435456u);
  EXPECT_EQ(zn8_noyau().trace.budget, zn8_budget_trace);
  zn8_fixer_budget_trace(10);
  zn8_noyau_reinitialiser();
  EXPECT_EQ(zn8_noyau().trace.budget, zn8_budget_trace);
}

}  // namespace
