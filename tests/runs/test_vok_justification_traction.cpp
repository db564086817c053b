// A whole run that verifies an I girder a few thousandths from the greatest tension it
// carries, checked against an exact capacity solver written apart from the program
// (support/capacite_exacte.h). There the concrete is all in tension and every bar is at or
// next to its yield strain: the tangent stiffness is nearly singular, and the loads the
// girder carries must still be found in equilibrium, those beyond its capacity not.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/capacite_exacte.h"
#include "support/execution_vok.h"

namespace {

using std::numbers::pi;

using vok_justification_traction = execution_vok;

// The girder: a C51 I section 1.6075 m deep (web 0.2717 m wide, top flange 1.0379 m, bottom
// flange 0.3717 m), two bars of 32 mm in its bottom flange and two of 16 mm at the top of
// its web, of a steel with f_yk = 600 MPa (f_yd = 521.74 MPa, perfectly plastic up to
// -0.05). Its bars carry 1.04902 MN in tension; the loads are at 0.998 of that force, along
// the ray My from the moment 0.5527789 MN.m, at 0.90, 0.95, 0.98 and 0.99 of the exact
// capacity (given in single precision, as the data file reads them), and at 1.10 of it.
constexpr const char* donnees_i = R"(VOK
TITR 'cas 30 I'
MATE BETO CB
  TITR 'Beton'
  FCK 51
  PREC NON
  SITU EXPL SERV
    TITR 'Exploitation'
    ELS EQUI 15
  FIN_SITU
FIN_MATE
MATE ACIE HA
  TITR 'Acier'
  FYK 600
  TYPE T_B
  CONF OUI
FIN_MATE
SECT S
  TITR 'I'
  CONT BETON
    TITR 'Beton'
    MATE CB
    POIN
      NUME 1 Y -0.1858381 Z -0.8763988
      NUME 2 Y 0.1858381 Z -0.8763988
      NUME 3 Y 0.1858381 Z -0.7159233
      NUME 4 Y 0.1358381 Z -0.7159233
      NUME 5 Y 0.1358381 Z 0.6467517
      NUME 6 Y 0.5189494 Z 0.6467517
      NUME 7 Y 0.5189494 Z 0.7310721
      NUME 8 Y -0.5189494 Z 0.7310721
      NUME 9 Y -0.5189494 Z 0.6467517
      NUME 10 Y -0.1358381 Z 0.6467517
      NUME 11 Y -0.1358381 Z -0.7159233
      NUME 12 Y -0.1858381 Z -0.7159233
    FIN_POIN
    FERR F0
      TITR 'lit 0'
      MATE HA
      DIAM 32
      POIN
        NUME 1001 Y -0.1398381 Z -0.8284535
        NUME 1002 Y 0.1398381 Z -0.8284535
      FIN_POIN
    FIN_FERR
    FERR F1
      TITR 'lit 1'
      MATE HA
      DIAM 16
      POIN
        NUME 1003 Y -0.06870705 Z 0.6795965
        NUME 1004 Y 0.06870705 Z 0.6795965
      FIN_POIN
    FIN_FERR
  FIN_CONT
FIN_SECT
SOLL W SECT S
  TITR 'rayons'
  REPE GEOM
  ETAT ELU DURA SITU EXPL SERV POND
    EFFO G TITR 'F0.90' N -1.046978 MY 0.5539279 MZ -1.000995D-16 FIN_EFFO
    EFFO G TITR 'F0.95' N -1.046978 MY 0.5539917 MZ -1.000995D-16 FIN_EFFO
    EFFO G TITR 'F0.98' N -1.046978 MY 0.55403 MZ -1.000995D-16 FIN_EFFO
    EFFO G TITR 'F0.99' N -1.046978 MY 0.5540428 MZ -1.000995D-16 FIN_EFFO
    EFFO G TITR 'F1.10' N -1.046978 MY 0.5541833 MZ -1.000995D-16 FIN_EFFO
  FIN_ETAT
FIN_SOLL
JUST S
  DEFO BORN
  SOLL W
FIN_JUST
FIN_CALC
)";

oracle_section girder() {
  const auto aire = [](double d) { return pi * d * d / 4e6; };
  oracle_acier acier;
  acier.fyd = 600.0 / 1.15;
  return oracle_section({{-0.1858381, -0.8763988},
                         {0.1858381, -0.8763988},
                         {0.1858381, -0.7159233},
                         {0.1358381, -0.7159233},
                         {0.1358381, 0.6467517},
                         {0.5189494, 0.6467517},
                         {0.5189494, 0.7310721},
                         {-0.5189494, 0.7310721},
                         {-0.5189494, 0.6467517},
                         {-0.1358381, 0.6467517},
                         {-0.1358381, -0.7159233},
                         {-0.1858381, -0.7159233}},
                        {{-0.1398381, -0.8284535, aire(32)},
                         {0.1398381, -0.8284535, aire(32)},
                         {-0.06870705, 0.6795965, aire(16)},
                         {0.06870705, 0.6795965, aire(16)}},
                        oracle_beton::ec2(51.0), acier);
}

TEST_F(vok_justification_traction, i_girder_carries_its_loads_next_to_its_greatest_tension) {
  const oracle_section oracle = girder();
  // The bars' force by hand: (2 x 804.25 + 2 x 201.06) mm2 x 521.74 MPa.
  ASSERT_NEAR(oracle.n_min(), -2010.62e-6 * 600.0 / 1.15, 1e-6);
  const double n = static_cast<double>(-1.046978f), centre = 0.5527789;
  ASSERT_NEAR(n / oracle.n_min(), 0.998, 1e-4);
  const auto m = oracle.moment_resistant(n, 0.0, {centre, 0.0});
  ASSERT_TRUE(m.has_value());
  // Where each load lies along the ray, as a share of the exact capacity.
  const auto part = [&](float my) { return (static_cast<double>(my) - centre) / *m; };
  EXPECT_NEAR(part(0.5539279f), 0.90, 0.001);
  EXPECT_NEAR(part(0.5539917f), 0.95, 0.001);
  EXPECT_NEAR(part(0.55403f), 0.98, 0.001);
  EXPECT_NEAR(part(0.5540428f), 0.99, 0.001);
  // The last load lies beyond the capacity by more than the residual the solve accepts,
  // 1e-5 of |(N, My, Mz)|, in My and in N together: the capacity at a normal force that
  // much smaller in tension is still below it.
  const double residu = 1e-5 * std::hypot(n, 0.5541833);
  const auto m_large = oracle.moment_resistant(n + residu, 0.0, {centre, 0.0});
  ASSERT_TRUE(m_large.has_value());
  EXPECT_GT(static_cast<double>(0.5541833f) - residu, centre + *m_large);

  const resultat_vok r = lancer_donnees(donnees_i, "girder.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> verdicts;
  for (const std::string& l : r.lignes()) {
    if (l.rfind(" ==> Equilibre sous :", 0) == 0) verdicts.push_back(l.substr(21, 5));
    if (l.rfind(" ==> Non Equilibre sous :", 0) == 0) verdicts.push_back("Non " + l.substr(25, 5));
  }
  EXPECT_EQ(verdicts, (std::vector<std::string>{"F0.90", "F0.95", "F0.98", "F0.99", "Non F1.10"}));
}

}  // namespace
