// The coating circle of bonded tendons: its radius by where the tendon lies, and its
// ten points.
#include "verification/vok_gestion_justifications_enrobage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "section/section_test.h"

namespace {

// Checks the coating radius and circle points against worked values. The fixture registers
// material BP after the base set-up, since the section text refers to it; tendons are then fetched
// by their path of nested names.
class enrobage_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    materiau("BP", 2);
  }
  static const vok_precontrainte& precontrainte(const std::vector<std::string>& chemin) {
    // Casting to a reference makes a path to another kind of zone throw std::bad_cast instead of
    // yielding a null pointer.
    return dynamic_cast<const vok_precontrainte&>(zone(chemin));
  }
};

TEST_F(enrobage_test, the_radius_follows_the_duct_or_the_tendon_area) {
  ASSERT_FALSE(
      section_s("CONT C TITR 'c' MATE BP " + carre +
                " GAIN G TITR 'g' DIAM 60 POIN NUME 21 Y 0.5 Z 0.2 FIN_POIN"
                " PREC PG TITR 'p' MATE T15 AIRE 150 POIN NUME 31 Y 0.5 Z 0.2 FIN_POIN FIN_PREC FIN_GAIN"
                " PREC PC TITR 'p' MATE T15 AIRE 1000 POIN NUME 32 Y 0.5 Z 0.6 FIN_POIN FIN_PREC"
                " FIN_CONT"
                " PREC PS TITR 'p' MATE T15 AIRE 150 POIN NUME 33 Y 2 Z 2 FIN_POIN FIN_PREC"))
      << erreurs.str();
  // 0.1 in single precision (0.100000001490116) plus 0.03 m, or plus sqrt(0.001 / pi).
  EXPECT_EQ(vok_rayon_enrobage(precontrainte({"C", "G", "PG"})), 0.13000000149011612);
  // PC sits directly in the contour, so its own area of 1000 mm2 sets the radius; PG above takes
  // half its duct's 60 mm, whatever its area.
  EXPECT_EQ(vok_rayon_enrobage(precontrainte({"C", "PC"})), 0.11784124265164383);
  // PS is declared outside contour C and gets an empty optional, not zero.
  EXPECT_FALSE(vok_rayon_enrobage(precontrainte({"PS"})).has_value());
}

TEST_F(enrobage_test, the_ten_points_start_at_36_degrees_and_end_on_the_y_axis) {
  const double r = 0.13000000149011612;
  const std::array<double, 2> premier = vok_point_enrobage(0, 0, r, 1);
  EXPECT_EQ(premier[0], 0.10517221047427243);
  EXPECT_EQ(premier[1], 0.07641208367388978);
  // Point n lies at n times 36 degrees, so the tenth closes the turn at 360, where rounding in the
  // sine calls for a tolerance.
  const std::array<double, 2> dernier = vok_point_enrobage(2, 3, r, 10);
  EXPECT_NEAR(dernier[0], 2 + r, 1e-15);
  EXPECT_NEAR(dernier[1], 3, 1e-15);
  const std::array<double, 2> cinquieme = vok_point_enrobage(0, 0, r, 5);
  EXPECT_NEAR(cinquieme[0], -r, 1e-15);
}

}  // namespace
