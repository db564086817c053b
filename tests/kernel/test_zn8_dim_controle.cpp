// Tests of the decisions a design's probes take from the last equilibria
// (zn8_dim_controle.cpp).
#include <array>
#include <vector>

#include "dim_frais_test.h"
#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_equilibre.h"
#include "section_oracle_test.h"

namespace {

// The probes of one bisection or exchange of the finishing pass keep a series of descents
// per load case (`dim_donnees::series_sondes`): the series of one load case, stopped by two
// of its descents that failed alike, does not stop another's. A beam 0.25 x 0.5 of C30
// concrete with three B500 bars of 5.8 cm2 in all that carry no compression, 0.06 above its
// bottom face, under the exact solver's laws, and two load cases, the first a compression
// whose series has stopped. The second, a light tension, starts from a state where the
// whole section is stretched by 1 per mille: its Newton iteration, left with the bars
// alone, fails there, and only the descent finds its plane, which the exact solver
// confirms. With its own series stopped, it is refused.
TEST_F(dim_frais_test, a_load_case_probes_with_a_series_of_its_own) {
  constexpr double aire = 5.8e-4;  // m2 in all
  section_generee s;
  s.contour = {{-0.125, -0.25}, {0.125, -0.25}, {0.125, 0.25}, {-0.125, 0.25}};
  s.barres = {{-0.07, -0.19, aire / 3}, {0.0, -0.19, aire / 3}, {0.07, -0.19, aire / 3}};
  s.confine = false;
  const oracle_beton b = oracle_beton::ec2(s.fck);
  zn8_loi_parabole_rectangle_avec_bornes(beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false, 33554432.0,
                                         ier);
  zn8_loi_passif_ec2_elu(acier, etat, 200000.0, 500.0 / 1.15, 500.0 / 1.15, 0.05, false, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zone(1, zn8_par_contour, beton, s.contour);
  points_yz points;
  for (const oracle_barre& barre : s.barres) points.push_back({barre.y, barre.z});
  zone(numero(0), zn8_par_semis, acier, points, 1);
  zn8_fixer_param_zone(sect, numero(0), aire / 3, std::nullopt, ier);
  zn8_fixer_dimensionnable(sect, numero(0), true, ier);
  zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));

  const effort tension{-0.0027, 0.0005, 0.0};
  const std::vector<int> etats_lim{etat, etat}, etats{1, 1};
  matrice efforts(3, 2);
  const effort compression{0.028, -0.0014, 0.0038};
  for (int i = 0; i < 3; ++i) {
    efforts(i, 0) = compression[i];
    efforts(i, 1) = tension[i];
  }
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  dim_donnees dd;
  preparer_donnees(dd, sollicitations, aire);
  ASSERT_NO_FATAL_FAILURE(preparer_lignes(dd));
  std::vector<eff_serie_descentes> series(2);
  dd.series_sondes = &series;
  const auto arreter = [](eff_serie_descentes& serie) {
    serie.noter(eff_issue_descente::sans_retour);
    serie.noter(eff_issue_descente::sans_retour);
  };
  const std::array<double, 3> etire{-1e-3, 0.0, 0.0};

  arreter(series[0]);
  dd.equilibres[1] = etire;
  ASSERT_TRUE(loc_preparer_sollicitation(dd, 1, ier));
  EXPECT_EQ(dim_decider_depuis_equilibre(dd, 1), dim_decision::porte);
  EXPECT_TRUE(plan_confirme(oracle_section(s.contour, s.barres, b, oracle_acier{.compression = false}),
                            s, dd.equilibres[1], tension[0], tension[1], tension[2]));

  arreter(series[1]);
  dd.equilibres[1] = etire;
  EXPECT_EQ(dim_decider_depuis_equilibre(dd, 1), dim_decision::refuse);
}

}  // namespace
