// Tests of the linearisation the second optimiser's programmes are built on
// (zn8_dim_optimiseurs.cpp).
#include <array>
#include <cmath>
#include <vector>

#include "dim_frais_test.h"
#include "kernel/zn8_dim_optimiseurs.h"

namespace {

// A cracked section whose bars but two have yielded is a mechanism: it turns freely about
// the line of those two. The beam 0.3 x 0.5 with its four corner bars, 5 cm2 each at the
// bottom and 1 cm2 each at the top (z = -0.2 and 0.2 m), under the plane e0 = -2.5e-3,
// ky = -8e-3 / m: the bottom bars stretch by 0.9e-3 (180 MPa, elastic), the top ones by
// 4.1e-3 (beyond fyd / Es = 2.17e-3, on their plateau), and the concrete is stretched from
// its bottom face (-0.5e-3) to its top (-4.5e-3). Its stiffness is the bottom bars' alone,
// Es x 10 cm2 = 200 MN in N, which has no term along the turn about their line,
// n = (0.2, 1, 0) in (e0, ky, kz) (a strain e0 + ky z - kz y unchanged at z = -0.2).
//
// An equilibrium accepted there leaves a residual within the solve's tolerance, 1e-5 of
// the efforts, that no step of the solve reduces along n. The load case is given the
// efforts of that plane plus 0.9 of that tolerance along n: the programme, with no area
// to change (a trust region of 1e-12 m2), must predict a deformation change of that noise
// alone within a tenth of the deformation (8.2e-3), where the stiffness shifted only up to
// the force precision predicted 0.9 x 1e-5 x 0.30 MN / 1e-5 = 0.27 along n: hundreds of
// times the deformation, which narrowed every step of the walk to its least region.
TEST_F(dim_frais_test, noise_along_a_mechanism_predicts_no_large_deformation_change) {
  ASSERT_NO_FATAL_FAILURE(construire({"mecanisme", rectangle_30_50, quatre_coins, {}}));
  const std::array<double, 4> aires{5e-4, 5e-4, 1e-4, 1e-4};
  for (std::size_t k = 0; k < aires.size(); ++k) {
    zn8_fixer_param_zone(sect, numero(k), 1e-4, std::nullopt, ier);
    zn8_fixer_c_remplissage(sect, numero(k), aires[k] / 1e-4, ier);
  }
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const std::vector<int> etats_lim{etat}, etats{1};
  matrice efforts(3, 1);
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  dim_donnees dd;
  preparer_donnees(dd, sollicitations, 1e-4);
  ASSERT_NO_FATAL_FAILURE(preparer_lignes(dd));
  // One variable, the first bottom bar, in a region that lets it change by nothing.
  dd.nbre_vars = 1;
  dd.sym_vars = {glob_simple};
  for (int rang = 1; rang <= dd.nbre_zones; ++rang)
    if (dd.surfaces[static_cast<std::size_t>(rang - 1)] != 0.0) dd.rangs_zones_vars = {{rang, 0}};
  dd.c = {1.0};
  dd.sect_min_vars = {0.0};
  dd.b_vars = {5e-4};
  dd.rayon = 1e-12;
  dd.cas[0].a_var.resize(1);
  dd.cas[0].b_d_eps.assign(dd.cas[0].points.size(), 0.0);

  const dim_vecteur d{-2.5e-3, -8e-3, 0.0};
  ASSERT_TRUE(loc_preparer_sollicitation(dd, 0, ier));
  dim_vecteur f{};
  eff_efforts_section(loc_cle(dd, 0), d, f, nullptr, nullptr);
  const double norme_n = std::sqrt(0.2 * 0.2 + 1.0);
  const double bruit = 0.9e-5 * std::sqrt(zn8_norme_2(f));
  for (int i = 0; i < 3; ++i) efforts(i, 0) = f[i] + bruit * std::array{0.2, 1.0, 0.0}[i] / norme_n;

  dim_linearisation lin;
  ASSERT_TRUE(loc_lineariser_sollicitation(dd, 0, d, lin, ier, -1, true));
  EXPECT_LT(lin.rp_min, zn8_par().zn8_par_precis_efforts);  // a mechanism indeed
  loc_decaler_points(dd, 0, d);
  dim_base_programme base = dim_base_des_cas(dd, {});
  ASSERT_EQ(dim_resoudre_programme(dd, dd.c, base), 0);
  EXPECT_LE(std::sqrt(zn8_norme_2(dd.cas[0].x_deforms)), 0.1 * std::sqrt(zn8_norme_2(d)));
}

// The automatic symmetry rule makes the dominant pairs cheaper after every accepted step of
// the walk. In its second phase the walk breaks the programme's ties by rank, each cost
// raised by a millionth times its rank over the number of variables: two pairs of the same
// cost, both made cheaper, keep that order (the earlier one cheaper), and a zone alone keeps
// its own cost. Without the tie-break (first phase) both pairs cost 0.9 of their cost.
TEST_F(dim_frais_test, automatic_symmetry_keeps_the_rank_tie_break) {
  zn8_par().zn8_par_sym_auto = true;
  dim_donnees dd;
  dd.nbre_vars = 3;
  dd.sym_vars = {glob_simple, glob_sym_oy, glob_sym_oy};
  dd.c = {1.0, 2.0, 2.0};
  dd.b_vars = {1e-4, 5e-4, 5e-4};  // no z pair: the y pairs dominate
  for (const bool departage : {false, true}) {
    SCOPED_TRACE(departage ? "second phase" : "first phase");
    // The second phase's costs: 1, 2 (1 + 1e-6 / 3), 2 (1 + 2e-6 / 3).
    std::vector<double> c = dd.c;
    if (departage)
      for (int v = 0; v < 3; ++v) c[v] *= 1.0 + 1e-6 * v / 3.0;
    const std::vector<double> avant = c;
    loc_symetrie_automatique(dd, c, departage);
    EXPECT_EQ(c[0], avant[0]);
    EXPECT_NEAR(c[1], 0.9 * avant[1], 1e-15);
    EXPECT_NEAR(c[2], 0.9 * avant[2], 1e-15);
    if (departage)
      EXPECT_LT(c[1], c[2]);
    else
      EXPECT_EQ(c[1], c[2]);
  }
}

}  // namespace
