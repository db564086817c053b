#include "container/zal_utilit.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "console_test.h"

namespace {

using zal_utilit_test = console_test;

TEST_F(zal_utilit_test, assertion_that_holds_writes_nothing) {
  zal_assert(true, "jamais ecrit");
  EXPECT_EQ(console.str(), "");
}

TEST_F(zal_utilit_test, failed_assertion_writes_message_and_stop_line) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_assert(false, "LOC_Zone : Cas impossible"); }),
            " LOC_Zone : Cas impossible\n" + ligne_arret);
}

TEST_F(zal_utilit_test, failed_assertion_with_empty_message_writes_a_lone_blank) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_assert(false, ""); }), " \n" + ligne_arret);
}

TEST_F(zal_utilit_test, warning_goes_on) {
  zal_avertissement("parois non connectees");
  EXPECT_EQ(console.str(), " Avertissement:\n   -parois non connectees\n");
}

TEST_F(zal_utilit_test, numeric_error_stops_when_asked) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_traiter_erreur_numerique("RAC_Chercher", "degre nul"); }),
            "      - Erreur numerique dans :RAC_Chercher\n"
            "      - Message :degre nul\n" +
                ligne_arret);
}

TEST_F(zal_utilit_test, numeric_error_ignored_when_not_asked) {
  zal_utilit_etat().zal_glo_stopper_si_erreur_numerique = false;
  zal_traiter_erreur_numerique("RAC_Chercher", "degre nul");
  EXPECT_EQ(console.str(), "");
}

TEST_F(zal_utilit_test, pp_increments_in_place) {
  int v = 4;
  EXPECT_EQ(zal_pp(v), 5);
  EXPECT_EQ(v, 5);
  v = -1;
  EXPECT_EQ(zal_pp(v), 0);
}

TEST_F(zal_utilit_test, pp_refuses_to_pass_the_largest_integer) {
  int v = INT_MAX;
  EXPECT_EQ(sortie_de_l_arret([&] { zal_pp(v); }), " zal_pp : Cas impossible\n" + ligne_arret);
  EXPECT_EQ(v, INT_MAX);
}

TEST_F(zal_utilit_test, conditioned_values) {
  EXPECT_EQ(zal_double_conditionne(true, 1.5, -2.5), 1.5);
  EXPECT_EQ(zal_double_conditionne(false, 1.5, -2.5), -2.5);
  EXPECT_EQ(zal_entier_conditionne(true, 3, 7), 3);
  EXPECT_EQ(zal_entier_conditionne(false, 3, 7), 7);
}

TEST_F(zal_utilit_test, location_of_an_integer) {
  struct cas {
    int v;
    std::vector<int> t;
    int attendu;
  };
  const cas table[] = {
      {5, {3, 5, 5}, 2},
      {7, {3, 5}, INT_MAX},
      {7, {}, INT_MAX},
      {3, {3}, 1},
      {-1, {0, 1, -1}, 3},
  };
  for (const cas& c : table) EXPECT_EQ(zal_localisation_entier(c.v, c.t), c.attendu) << c.v;
}

TEST_F(zal_utilit_test, location_of_a_double) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct cas {
    double v;
    std::vector<double> t;
    int attendu;
  };
  const cas table[] = {
      {0.0, {-0.0}, 1},
      {-0.0, {1.0, 0.0}, 2},
      {nan, {nan, 1.0}, INT_MAX},
      {0.1, {0.1f, 0.1}, 2},  // the single-precision 0.1 is another number
      {2.5, {}, INT_MAX},
  };
  for (const cas& c : table) EXPECT_EQ(zal_localisation_double(c.v, c.t), c.attendu) << c.v;
}

}  // namespace
