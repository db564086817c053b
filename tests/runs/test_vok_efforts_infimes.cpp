// Whole runs of a section without bars at a vanishing normal force: N = 1e-6 MN (1 N, as a
// user writes it to avoid N = 0) on a circle of 2 m of C30, 1.6e-8 of its squash load. The
// concrete carries no tension and is linear at such strains, so the section carries N times
// its outline: N (1, z, -y) for every point (y, z) of the circle of radius 1 m (the polygon
// of its 25 points, within cos(pi / 25) = 0.992 of the radius).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"

namespace {

class vok_efforts_infimes : public execution_vok {};

// Loads at 0.9, 0.6 and 0.45 of N r from the centre are carried (the one at
// 0.6 was refused between the two others), and the diagram at N = 1e-6 is N times the
// circle: every point within 1.5 % of N r (its Mz reached only 0.48 N r).
TEST_F(vok_efforts_infimes, a_circle_without_bars_carries_n_times_its_outline) {
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETON C30 TITR 'Beton C30/37' FCK 30. PREC NON FIN_MATE\n"
      "SECT DISQUE TITR 'Disque'\n"
      "  CONT BETON TITR 'Contour' MATE C30 CIRC DIAM 2.D0 FIN_CIRC FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL L SECT DISQUE TITR 'Charges' REPE BRUT\n"
      "  ETAT ELU DURA SITU EXPL SERV POND\n"
      "    EFFO GQ TITR 'MY_0.9' N 1.D-6 MY 0.9D-6 MZ 0. FIN_EFFO\n"
      "    EFFO GQ TITR 'MZ_0.9' N 1.D-6 MY 0. MZ 0.9D-6 FIN_EFFO\n"
      "    EFFO GQ TITR 'MZ_0.6' N 1.D-6 MY 0. MZ 0.6D-6 FIN_EFFO\n"
      "    EFFO GQ TITR 'MZ_0.45' N 1.D-6 MY 0. MZ 0.45D-6 FIN_EFFO\n"
      "    EFFO GQ TITR 'MZ_1.05' N 1.D-6 MY 0. MZ 1.05D-6 FIN_EFFO\n"
      "  FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST DISQUE SOLL L FIN_JUST\n"
      "INTE I1 SECT DISQUE TITR 'Diagramme N 1.D-6' FIXE N 1.D-6 ETAT ELU DURA SITU EXPL SERV FIN_INTE\n"
      "FIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  for (const char* titre : {"MY_0.9", "MZ_0.9", "MZ_0.6", "MZ_0.45"})
    EXPECT_EQ(nombre_lignes_contenant(r.lignes(), std::string(" ==> Equilibre sous :") + titre), 1)
        << titre << r.sortie;
  EXPECT_EQ(nombre_lignes_contenant(r.lignes(), " ==> Non Equilibre sous :MZ_1.05"), 1) << r.sortie;

  const std::vector<std::array<double, 2>> points = lignes_tableau(lignes("calc.txt"));
  ASSERT_EQ(points.size(), 100u);
  for (const auto& [my, mz] : points) {
    const double rayon = std::hypot(my, mz) / 1e-6;
    EXPECT_GE(rayon, 0.985) << my << " " << mz;
    EXPECT_LE(rayon, 1.003) << my << " " << mz;
  }
}

}  // namespace
