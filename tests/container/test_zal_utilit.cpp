/*
 * Checks the container's utility functions: assertions and warnings, a guarded increment, searches
 * and sorts, plane geometry, a root search and exponent limits. The console_test fixture connects
 * standard output to a string, so tests read console directly when the run goes on, and use
 * sortie_de_l_arret when the call must stop it. Many tests walk a table of hand-worked cases and
 * compare exact results. Positions count from 1; INT_MAX stands for a value not found, and
 * zal_inexistant for a point or root that does not exist.
 */
#include "container/zal_utilit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "console_test.h"

namespace {

using zal_utilit_test = console_test;

TEST_F(zal_utilit_test, assertion_that_holds_writes_nothing) {
  zal_assert(true, "jamais ecrit");
  EXPECT_EQ(console.str(), "");
}

// The message comes out after one blank and ends its own line before the common stop line.
TEST_F(zal_utilit_test, failed_assertion_writes_message_and_stop_line) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_assert(false, "LOC_Zone : Cas impossible"); }),
            " LOC_Zone : Cas impossible\n" + ligne_arret);
}

// The leading blank does not depend on the message: with nothing to say, the line is still
// written, as one blank.
TEST_F(zal_utilit_test, failed_assertion_with_empty_message_writes_a_lone_blank) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_assert(false, ""); }), " \n" + ligne_arret);
}

TEST_F(zal_utilit_test, warning_goes_on) {
  // The console is read directly because the run goes on; sortie_de_l_arret would require a stop.
  zal_avertissement("parois non connectees");
  EXPECT_EQ(console.str(), " Avertissement:\n   -parois non connectees\n");
}

// No flag is set here, so the test also fixes the default: a numeric error stops the run unless
// told otherwise. The first argument is shown as the place, the second as the message.
TEST_F(zal_utilit_test, numeric_error_stops_when_asked) {
  EXPECT_EQ(sortie_de_l_arret([] { zal_traiter_erreur_numerique("RAC_Chercher", "degre nul"); }),
            "      - Erreur numerique dans :RAC_Chercher\n"
            "      - Message :degre nul\n" +
                ligne_arret);
}

TEST_F(zal_utilit_test, numeric_error_ignored_when_not_asked) {
  // This flag is in state that outlives the call, and the test above needs it true whatever the
  // order of the tests. The fixture's TearDown has to restore it through zal_utilit_reinitialiser.
  zal_utilit_etat().zal_glo_stopper_si_erreur_numerique = false;
  zal_traiter_erreur_numerique("RAC_Chercher", "degre nul");
  EXPECT_EQ(console.str(), "");
}

TEST_F(zal_utilit_test, pp_increments_in_place) {
  int v = 4;
  // The value returned is the one after the increment, 5 and not 4, and the variable itself has
  // moved.
  EXPECT_EQ(zal_pp(v), 5);
  EXPECT_EQ(v, 5);
  v = -1;
  EXPECT_EQ(zal_pp(v), 0);
}

TEST_F(zal_utilit_test, pp_refuses_to_pass_the_largest_integer) {
  int v = INT_MAX;
  EXPECT_EQ(sortie_de_l_arret([&] { zal_pp(v); }), " zal_pp : Cas impossible\n" + ligne_arret);
  // The refusal must come before the addition: INT_MAX + 1 would overflow a signed integer, which
  // is undefined, and the caller's variable must keep its value.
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
  // The first match wins: 5 in {3, 5, 5} is at position 2, not 3. An empty list gives INT_MAX like
  // one without the value.
  const cas table[] = {
      {5, {3, 5, 5}, 2}, {7, {3, 5}, INT_MAX}, {7, {}, INT_MAX}, {3, {3}, 1}, {-1, {0, 1, -1}, 3},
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
  // Equality is that of ==, with no tolerance: -0.0 matches 0.0, a NaN does not match even itself,
  // and 0.1f widened to double differs from 0.1, so the search goes on to position 2.
  const cas table[] = {
      {0.0, {-0.0}, 1},           {-0.0, {1.0, 0.0}, 2},
      {nan, {nan, 1.0}, INT_MAX}, {0.1, {0.1f, 0.1}, 2},  // the single-precision 0.1 is another number
      {2.5, {}, INT_MAX},
  };
  for (const cas& c : table) EXPECT_EQ(zal_localisation_double(c.v, c.t), c.attendu) << c.v;
}

// Sorts: the hand-worked passes of the double-ended selection, ties included.
TEST_F(zal_utilit_test, integer_sorts_by_hand) {
  struct cas {
    std::vector<int> v;
    std::vector<int> croissant, decroissant, index_croissant, index_decroissant;
  };
  // Index lists give source positions in output order: for {3, 1, 2, 5, 4}, ascending {2, 3, 1, 5,
  // 4} reads 1, 2, 3, 4, 5. Ties do not keep their source order: {5, 5, 1} gives {3, 2, 1}, where
  // a stable sort would give {3, 1, 2}. Replacing the algorithm by std::stable_sort would
  // therefore break these rows. The row with INT_MAX and INT_MIN needs true comparisons, since
  // their difference overflows.
  const cas table[] = {
      {{}, {}, {}, {}, {}},
      {{7}, {7}, {7}, {1}, {1}},
      {{3, 1, 2, 5, 4}, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {2, 3, 1, 5, 4}, {4, 5, 1, 3, 2}},
      {{1, 9, 5, 3}, {1, 3, 5, 9}, {9, 5, 3, 1}, {1, 4, 3, 2}, {2, 3, 4, 1}},
      // First occurrences win each search; the displaced elements fill the places left.
      {{5, 5, 1}, {1, 5, 5}, {5, 5, 1}, {3, 2, 1}, {1, 2, 3}},
      {{2, 1, 2, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 4, 3, 1}, {1, 3, 4, 2}},
      {{4, 4, 4}, {4, 4, 4}, {4, 4, 4}, {1, 2, 3}, {1, 2, 3}},
      {{INT_MAX, INT_MIN, 0}, {INT_MIN, 0, INT_MAX}, {INT_MAX, 0, INT_MIN}, {2, 3, 1}, {1, 3, 2}},
  };
  for (const cas& c : table) {
    EXPECT_EQ(zal_tri_ordre_croissant_entier(c.v), c.croissant);
    EXPECT_EQ(zal_tri_ordre_decroissant_entier(c.v), c.decroissant);
    EXPECT_EQ(zal_index_croissant_entier(c.v), c.index_croissant);
    EXPECT_EQ(zal_index_decroissant_entier(c.v), c.index_decroissant);
  }
}

TEST_F(zal_utilit_test, double_sorts_by_hand) {
  struct cas {
    std::vector<double> v;
    std::vector<double> croissant, decroissant;
    std::vector<int> index_croissant, index_decroissant;
  };
  // In the first row the ascending index ends with 3, 2: the first 7, at position 2, is the
  // maximum found first and goes to the last place, ahead of the one at position 3.
  const cas table[] = {
      {{2.0, 7.0, 7.0, 1.0}, {1.0, 2.0, 7.0, 7.0}, {7.0, 7.0, 2.0, 1.0}, {4, 1, 3, 2}, {2, 3, 1, 4}},
      {{0.5, -1.0, 0.5}, {-1.0, 0.5, 0.5}, {0.5, 0.5, -1.0}, {2, 3, 1}, {1, 3, 2}},
      {{1.5}, {1.5}, {1.5}, {1}, {1}},
  };
  for (const cas& c : table) {
    EXPECT_EQ(zal_tri_ordre_croissant_double(c.v), c.croissant);
    EXPECT_EQ(zal_tri_ordre_decroissant_double(c.v), c.decroissant);
    EXPECT_EQ(zal_index_croissant_double(c.v), c.index_croissant);
    EXPECT_EQ(zal_index_decroissant_double(c.v), c.index_decroissant);
  }
}

// Random lists with many ties: the value sorts agree with std::sort, and an index sort is
// a permutation of the positions whose values come out in order.
TEST_F(zal_utilit_test, sorts_agree_with_std_sort) {
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 alea(42);
  for (int essai = 0; essai < 200; ++essai) {
    // Only eleven values are possible, so a list of twelve or more must hold a tie. Length 0 is
    // also in the range.
    std::uniform_int_distribution<int> taille(0, 30), valeur(-5, 5);
    std::vector<int> v(taille(alea));
    for (int& e : v) e = valeur(alea);
    std::vector<double> d(v.begin(), v.end());
    // Dividing by 3 gives fractions but keeps the order and the ties of the integers, which is why
    // the index lists of d can be checked against v below.
    for (double& e : d) e /= 3.0;

    std::vector<int> attendu = v;
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(zal_tri_ordre_croissant_entier(v), attendu);
    std::vector<double> attendu_d = d;
    std::sort(attendu_d.begin(), attendu_d.end());
    EXPECT_EQ(zal_tri_ordre_croissant_double(d), attendu_d);
    // Equal values cannot be told apart in a value sort, so the reversed ascending list is the
    // descending one, ties included.
    std::reverse(attendu.begin(), attendu.end());
    EXPECT_EQ(zal_tri_ordre_decroissant_entier(v), attendu);
    std::reverse(attendu_d.begin(), attendu_d.end());
    EXPECT_EQ(zal_tri_ordre_decroissant_double(d), attendu_d);

    // Ties leave several valid index lists, so the order is checked rather than one exact list.
    // The sorted copy must read 1, 2, 3 and so on; a 0 or a repeated position fails the ASSERT,
    // which leaves the lambda before v is indexed.
    auto verifier_index = [&](const std::vector<int>& k, bool croissant) {
      std::vector<int> tries = k;
      std::sort(tries.begin(), tries.end());
      for (std::size_t i = 0; i < tries.size(); ++i) ASSERT_EQ(tries[i], static_cast<int>(i + 1));
      for (std::size_t i = 1; i < k.size(); ++i) {
        const int a = v[k[i - 1] - 1], b = v[k[i] - 1];
        EXPECT_TRUE(croissant ? a <= b : a >= b);
      }
    };
    verifier_index(zal_index_croissant_entier(v), true);
    verifier_index(zal_index_decroissant_entier(v), false);
    verifier_index(zal_index_croissant_double(d), true);
    verifier_index(zal_index_decroissant_double(d), false);
  }
}

// NaN values are passed over: the numbers come out in order, every element is kept.
TEST_F(zal_utilit_test, double_sorts_keep_nan_values_and_order_the_numbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::vector<double>> table = {
      {nan, 3.0, 1.0}, {nan, nan}, {2.0, nan, 1.0, nan, 3.0, -4.0}, {nan, 1.0, nan}, {5.0, nan}};
  for (const auto& v : table) {
    for (bool croissant : {true, false}) {
      const std::vector<double> r =
          croissant ? zal_tri_ordre_croissant_double(v) : zal_tri_ordre_decroissant_double(v);
      ASSERT_EQ(r.size(), v.size());
      // NaN values are removed from both sides before comparing: std::sort needs a strict weak
      // ordering, which they break, and the test does not fix where they end up.
      std::vector<double> nombres, attendus;
      for (double e : r)
        if (!std::isnan(e)) nombres.push_back(e);
      for (double e : v)
        if (!std::isnan(e)) attendus.push_back(e);
      std::sort(attendus.begin(), attendus.end());
      if (!croissant) std::reverse(attendus.begin(), attendus.end());
      EXPECT_EQ(nombres, attendus);
      const std::vector<int> k =
          croissant ? zal_index_croissant_double(v) : zal_index_decroissant_double(v);
      for (std::size_t i = 0; i < k.size(); ++i) {
        const double e = v[k[i] - 1];
        // The index sort must lead to the same element as the value sort at the same place, NaN
        // places included; those need isnan because NaN == NaN is false.
        EXPECT_TRUE(std::isnan(r[i]) ? std::isnan(e) : e == r[i]);
      }
    }
  }
}

TEST_F(zal_utilit_test, intersection_of_two_lines) {
  const double x = zal_inexistant;
  struct cas {
    zal_point p1, t1, p2, t2, attendu;
  };
  // Each line is given by two of its points and has no ends: (5, 0) counts although the first pair
  // stops at x = 2. In the first row y = x meets x + y = 1 at (0.5, 0.5).
  const cas table[] = {
      {{0, 0}, {1, 1}, {0, 1}, {1, 0}, {0.5, 0.5}},
      {{0, 0}, {1, 0}, {0, 1}, {2, 1}, {x, x}},   // parallel
      {{1, 1}, {1, 1}, {0, 1}, {1, 0}, {x, x}},   // the first line is a point
      {{0, 0}, {2, 0}, {5, -1}, {5, 1}, {5, 0}},  // beyond both pairs of points
      {{1, 2}, {3, 6}, {0, 4}, {1, 4}, {2, 4}},   // y = 2x meets y = 4
  };
  for (const cas& c : table) EXPECT_EQ(zal_point_intersection_lignes(c.p1, c.t1, c.p2, c.t2), c.attendu);
}

TEST_F(zal_utilit_test, intersection_of_two_segments) {
  const double x = zal_inexistant;
  struct cas {
    zal_point a, b, c, d, attendu;
  };
  // Ends belong to the segments, so a meeting at (2, 0) counts. In the fourth row the lines cross
  // at (0, 0), but the second segment starts at y = 2. A segment of no length gives no point even
  // when it lies on the other.
  const cas table[] = {
      {{0, 0}, {2, 0}, {1, -1}, {1, 3}, {1, 0}},
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, {x, x}},  // the lines meet beyond the first
      {{0, 0}, {2, 0}, {2, 0}, {2, 5}, {2, 0}},   // touching at an end
      {{0, 0}, {2, 2}, {0, 2}, {0, 4}, {x, x}},   // beyond the second
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {x, x}},   // parallel
      {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {x, x}},   // a segment of no length
  };
  for (const cas& c : table) EXPECT_EQ(zal_point_intersection_segments(c.a, c.b, c.c, c.d), c.attendu);
}

TEST_F(zal_utilit_test, distance_of_two_points) {
  // Any dimension is accepted, including none, whose distance is 0, provided both points have the
  // same one.
  const std::vector<double> o{0, 0}, p{3, 4}, e{};
  EXPECT_EQ(zal_distance_points(o, p), 5.0);
  EXPECT_EQ(zal_distance_points(e, e), 0.0);
  const std::vector<double> a{1, 2, 3}, b{3, 5, 9};  // 2, 3, 6: 7
  EXPECT_EQ(zal_distance_points(a, b), 7.0);
  EXPECT_EQ(sortie_de_l_arret([&] { zal_distance_points(o, a); }),
            " zal_distance_points : points de dimensions differentes\n" + ligne_arret);
}

// The function passed in returns the step to add to x, not the value whose root is sought. The
// search starts at the midpoint: on 0 to 2, Newton's first step from 1 is 0.5, leading to 1.5.
TEST_F(zal_utilit_test, root_search) {
  // Newton's step for x*x - 2 converges to the square root of 2.
  const auto newton = [](double x) { return -(x * x - 2.0) / (2.0 * x); };
  EXPECT_NEAR(zal_racine_fonction(newton, 0.0, 2.0, 50, 1e-12), std::sqrt(2.0), 1e-12);
  // A root outside the interval is no root of it.
  EXPECT_EQ(zal_racine_fonction(newton, 0.0, 1.0, 50, 1e-12), zal_inexistant);
  // A constant step backwards never converges.
  int appels = 0;
  const auto recul = [&](double) {
    ++appels;
    return -1.0;
  };
  EXPECT_EQ(zal_racine_fonction(recul, 0.0, 1.0, 10, 1e-6), zal_inexistant);
  // The first step already goes from 0.5 to -0.5, below the interval, yet all ten calls are
  // expected: leaving the interval does not end the search early.
  EXPECT_EQ(appels, 10);
  // No iteration: the function is not called.
  appels = 0;
  EXPECT_EQ(zal_racine_fonction(recul, 0.0, 1.0, 0, 1e-6), zal_inexistant);
  EXPECT_EQ(appels, 0);
  // A step below the tolerance at the midpoint ends at once; a NaN step does not.
  EXPECT_EQ(zal_racine_fonction([](double) { return 1e-9; }, 0.0, 1.0, 5, 1e-6), 0.5);
  // A NaN compares false with the tolerance, so it cannot pass for convergence.
  EXPECT_EQ(zal_racine_fonction([](double) { return std::nan(""); }, 0.0, 1.0, 5, 1e-6), zal_inexistant);
}

TEST_F(zal_utilit_test, exponent_checks) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct cas {
    std::vector<double> num, den;
    double exposant_max;
    bool multiplication, division;
  };
  // Exponents follow frexp, with a mantissa from 0.5 up to but excluding 1: 8 is 0.5 times 2 to
  // the 4, hence 4. For finite values, these rows give true for division when no difference of
  // exponents exceeds exposant_max: 1001 - (-999) = 2000 passes at 2000 and fails at 1999. One
  // failing position is enough to fail the whole vector, and empty vectors pass.
  const cas table[] = {
      {{8.0}, {0.5}, 3, true, false},  // exponents 4 and 0
      {{8.0}, {0.5}, 4, false, true},
      {{}, {}, 0, true, true},
      {{0.0}, {0.0}, -1, true, false},               // zero has the exponent 0
      {{0x1p1000}, {0x1p-1000}, 2000, false, true},  // 1001 and -999
      {{0x1p1000}, {0x1p-1000}, 1999, false, false},
      {{0x1p1000}, {0x1p-1000}, 1, true, false},
      {{1.0, inf}, {1.0, 1.0}, -10, false, false},  // an infinite value fails its position
      {{1.0}, {nan}, 1e9, false, false},
      {{0.75, 2.0}, {2.0, 0.75}, 1, true, false},  // 0 + 2 > 1; 0 - 2 <= 1 but 2 - 0 > 1
  };
  for (const cas& c : table) {
    EXPECT_EQ(zal_multiplication_vecteurs_licite(c.num, c.den, c.exposant_max), c.multiplication);
    EXPECT_EQ(zal_division_vecteurs_licite(c.num, c.den, c.exposant_max), c.division);
  }
  // Unequal lengths stop the run instead of returning false, so false keeps its one meaning of a
  // limit not met.
  const std::vector<double> un{1.0}, deux{1.0, 2.0};
  EXPECT_EQ(sortie_de_l_arret([&] { zal_division_vecteurs_licite(un, deux, 0); }),
            " zal_division_vecteurs_licite : vecteurs de longueurs differentes\n" + ligne_arret);
}

}  // namespace
