/*
 * Checks the exact text and the effect of the driver's error reports. The fixture connects the
 * console and error units to two string streams, and each test compares both with the same
 * expected lines. Command errors are run from a table, first with the flag down and then with it
 * up, because the flag decides whether the header is written. Warnings take no flag, while a
 * broken invariant or vok_arret writes its lines and then ends the run through the fatal stop.
 */
#include "driver/vok_erreurs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "base/unites.h"
#include "support/arret.h"
#include "driver/vok_utilit.h"

namespace {

// Expected only in front of the first error, that is when the flag was still down at the call.
const std::string entete = " Erreur de commande : \n";

class vok_erreurs_test : public ::testing::Test {
 protected:
  void SetUp() override {
    unite_connecter(unite_console, console);
    unite_connecter(unite_erreurs, erreurs);
  }
  // The reset comes while both streams still exist, as members of the fixture are destroyed only
  // after TearDown.
  void TearDown() override { unites_reinitialiser(); }

  // Every report goes to standard output and then, the same, to the error file.
  void attendre(const std::string& lignes) {
    // The whole text is compared, not searched, so a stray line, a second header or a lost blank
    // fails the test.
    EXPECT_EQ(console.str(), lignes);
    EXPECT_EQ(erreurs.str(), lignes);
  }

  std::ostringstream console;
  std::ostringstream erreurs;
};

// One call and what it must write. The message also gives the expected flag: an empty one means
// that nothing is written and the flag stays down.
struct cas_erreur {
  const char* nom;
  std::function<void(bool&)> appel;
  std::string message;  // the message line; empty when nothing is reported
};

TEST_F(vok_erreurs_test, each_report_writes_its_message_after_one_header_and_sets_the_flag) {
  // Only the reserved values (vok_nr_double, 2147483647, N_R) count as not given, so 0, 0.0 and
  // NaN are values like others: giving the keyword again after them is a repetition. A range
  // refuses NaN, though NaN compares false with both bounds. The indent belongs to the text: a
  // repeated keyword or string has eight blanks before its dash, a repeated integer or double six.
  const cas_erreur cas[] = {
      {"erreur_commande trims", [](bool& e) { vok_erreur_commande(" Materiau non defini : B25   ", e); },
       "      -  Materiau non defini : B25\n"},
      {"attribut_incorrect keeps the word's blanks", [](bool& e) { vok_attribut_incorrect("AB  ", e); },
       "      -  Mot clef  AB   incorrect dans ce contexte\n"},
      {"assert_commande false keeps the full length",
       [](bool& e) { vok_assert_commande(false, "Aucun effort  ", e); }, "      - Aucun effort  \n"},
      {"assert_commande true", [](bool& e) { vok_assert_commande(true, "x", e); }, ""},
      {"renseigne_double not set", [](bool& e) { vok_assert_renseigne_double(vok_nr_double, "FCK", e); },
       "      - FCK: non renseigne(e)\n"},
      {"renseigne_double set", [](bool& e) { vok_assert_renseigne_double(0.0, "FCK", e); }, ""},
      {"renseigne_chaine not set", [](bool& e) { vok_assert_renseigne_chaine("N_R     ", "Titre", e); },
       "      - Titre: non renseigne(e)\n"},
      {"renseigne_chaine set", [](bool& e) { vok_assert_renseigne_chaine("Poutre", "Titre", e); }, ""},
      {"renseigne_integer not set", [](bool& e) { vok_assert_renseigne_integer(2147483647, "NOMB", e); },
       "      - NOMB: non renseigne(e)\n"},
      {"renseigne_integer set", [](bool& e) { vok_assert_renseigne_integer(0, "NOMB", e); }, ""},
      {"repetition of a keyword", [](bool& e) { vok_non_repetition_mot_clef(true, "CIME", e); },
       "        - Repetition interdite du mot clef:CIME\n"},
      {"no repetition of a keyword", [](bool& e) { vok_non_repetition_mot_clef(false, "CIME", e); }, ""},
      {"repetition of a string", [](bool& e) { vok_non_repetition_chaine("TITR", "Poutre", e); },
       "        - Repetition interdite du mot clef:TITR\n"},
      {"string not given yet", [](bool& e) { vok_non_repetition_chaine("TITR", "N_R", e); }, ""},
      {"repetition of an integer", [](bool& e) { vok_non_repetition_integer("NOMB", 0, e); },
       "      - Repetition interdite du mot clef:NOMB\n"},
      {"integer not given yet", [](bool& e) { vok_non_repetition_integer("NOMB", vok_nr_integer, e); },
       ""},
      {"repetition of a double 0.0", [](bool& e) { vok_non_repetition_double("Y_OR", 0.0, e); },
       "      - Repetition interdite du mot clef:Y_OR\n"},
      {"repetition of a double NaN", [](bool& e) { vok_non_repetition_double("Y_OR", std::nan(""), e); },
       "      - Repetition interdite du mot clef:Y_OR\n"},
      {"double not given yet", [](bool& e) { vok_non_repetition_double("Y_OR", vok_nr_double, e); }, ""},
      // A range's bounds are included; whole bounds are written in full, others as the
      // shortest %g text that reads back as the bound.
      {"within a range", [](bool& e) { vok_assert_intervalle(4000, 1, 4000, "FYK", e); }, ""},
      {"at its lower bound", [](bool& e) { vok_assert_intervalle(0.1, 0.1, 10000, "EPAI", e); }, ""},
      {"above a range", [](bool& e) { vok_assert_intervalle(4000.5, 1, 4000, "FYK", e); },
       "      -  Attribut FYK incorrect : < 1 ou > 4000\n"},
      {"below a range", [](bool& e) { vok_assert_intervalle(0.09, 0.1, 10000, "EPAI", e); },
       "      -  Attribut EPAI incorrect : < 0.1 ou > 10000\n"},
      {"small and large bounds",
       [](bool& e) { vok_assert_intervalle(2, 1e-5, 1, "DEFO ELU BILI RUPT", e); },
       "      -  Attribut DEFO ELU BILI RUPT incorrect : < 1e-05 ou > 1\n"},
      {"a large whole bound", [](bool& e) { vok_assert_intervalle(0, 1000, 1000000, "MODU", e); },
       "      -  Attribut MODU incorrect : < 1000 ou > 1000000\n"},
      {"not a number", [](bool& e) { vok_assert_intervalle(std::nan(""), 1.4, 2, "DEGR", e); },
       "      -  Attribut DEGR incorrect : < 1.4 ou > 2\n"},
  };
  for (const cas_erreur& c : cas) {
    SCOPED_TRACE(c.nom);
    // The streams gather text across calls, so both are emptied before each call to compare its
    // own output alone.
    console.str("");
    erreurs.str("");
    bool erco = false;
    c.appel(erco);
    EXPECT_EQ(erco, !c.message.empty());
    attendre(c.message.empty() ? "" : entete + c.message);

    // With the flag already set the header is not repeated and the flag stays set.
    console.str("");
    erreurs.str("");
    // The assignment yields erco itself, so the call receives the same variable, already true, by
    // reference.
    c.appel(erco = true);
    EXPECT_TRUE(erco);
    attendre(c.message);
  }
}

TEST_F(vok_erreurs_test, a_warning_writes_one_line_without_header) {
  // The trailing blanks of the message are dropped before the line ends.
  vok_message_avertissement("Les tensions ne sont pas definies   ");
  attendre("      - ATTENTION :Les tensions ne sont pas definies\n");
}

TEST_F(vok_erreurs_test, a_broken_invariant_writes_its_message_and_stops_the_run) {
  vok_assert(true, "VOK_Get_pt_materiau: Cas impossible");
  // Nothing written so far means a condition that holds leaves no trace; the text compared after
  // the stop then comes from the second call alone.
  attendre("");
  // The message must reach both units before the stop leaves the call, or it would be lost with
  // the run.
  attendre_arret([] { vok_assert(false, "VOK_Get_pt_materiau: Cas impossible"); });
  attendre(" VOK_Get_pt_materiau: Cas impossible\n  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE\n");
}

TEST_F(vok_erreurs_test, vok_arret_writes_its_line_and_stops_the_run) {
  attendre_arret([] { vok_arret(); });
  attendre(" ARRET PREMATURE DE VOK\n");
}

}  // namespace
