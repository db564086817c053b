#include "kernel/zn8_equilibre.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "equilibre_trace_test.h"
#include "kernel/zn8_efforts.h"
#include "lois_test.h"
#include "section_oracle_test.h"
#include "section_test.h"
#include "support/lignes.h"
#include "toles_test.h"

// Every allocation of the test program is counted, so that a test can show that a
// calculation allocates nothing.
namespace {
std::atomic<long> nb_allocations{0};
}  // namespace

// The replacements are kept out of line: inlined, their malloc() and free() would meet the
// library's calls of operator new and delete and be reported as mismatched.
[[gnu::noinline]] void* operator new(std::size_t taille) {
  ++nb_allocations;
  if (void* p = std::malloc(taille == 0 ? 1 : taille)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The linear law of modulus 30000 (lineaire) with a plateau of 30 from the strain 0.001.
const gbd_loi palier = loi_par_morceaux({-1.0, 0.001}, {{0.0, 30000.0}, {30.0, 0.0}});

class equilibre_test : public equilibre_trace_test {
 protected:
  /// The rectangle 0.3 x 0.5 centred at the origin under `l`, its table built.
  void rectangle_sous(const gbd_loi& l) {
    loi(1, l);
    zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
    eff_section_calcul(section(), etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// Solves the rectangle under the plateau law for twice its squash load, from zero.
  std::array<double, 3> solliciter_au_dela_du_palier(bool bornes) {
    rectangle_sous(palier);
    std::array<double, 3> d{0, 0, 0};
    eff_solliciter_section({sect, etat}, bornes, {9.0, 0, 0}, d, ier);
    return d;
  }

  /// The restart lines that the given factors write.
  static std::vector<std::string> redemarrages(std::initializer_list<double> facteurs) {
    std::vector<std::string> r;
    for (double f : facteurs)
      r.push_back(
          (ligne_libre() << "               ==> Nouveau facteur de reduction des increments  :" << f)
              .texte());
    return r;
  }
};

TEST_F(equilibre_test, zero_target_from_zero_start) {
  rectangle_sous(lineaire);
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {0, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(d, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(lignes("     Iteration       :").size(), 2u);
  const std::string equilibre =
      (ligne_libre() << "               ==> Equilibre atteint  -  Residu    :" << 0.0).texte();
  EXPECT_EQ(lignes("Equilibre atteint"), (std::vector<std::string>{equilibre}));
  EXPECT_EQ(lignes("Recherche equilibre").size(), 1u);
}

// A linear section: the first step is a small move, the second lands on the solution.
TEST_F(equilibre_test, linear_section_reaches_its_solution) {
  rectangle_sous(lineaire);
  // K = diag(E A, E Iy, E Iz) for the centred rectangle.
  const std::array<double, 3> d0{2e-4, 1e-3, -3e-3};
  const std::array<double, 3> f{30000.0 * 0.15 * d0[0], 30000.0 * 0.003125 * d0[1],
                                30000.0 * 0.001125 * d0[2]};
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d0[i], 1e-12);
  EXPECT_EQ(lignes("     Iteration       :").size(), 3u);

  // A start above the largest deformation is not refused at the first iteration: it is far
  // from the solution, so the best point stays at zero and the solve restarts from there.
  d = {2.0, 0.0, 0.0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d0[i], 1e-7);
}

// A curvature about z that the integration leaves out below its threshold of rotation is
// weighed against what the solve accepts: the linear rectangle, K = diag(E A, E Iy, E Iz) =
// diag(4500, 93.75, 33.75), balances (E A e0, 0, E Iz kz) at d = (e0, 0, kz) exactly, and a
// solve must find a d whose efforts K d lie within 1e-5 of the target's norm. An ordinary
// target (N = 0.045 MN) is solved with the default threshold, 1e-9 / m: a curvature of
// 5e-7 / m gives Mz = 1.7e-5 MN.m, 38 times what the solve accepts. A tiny one (N = 4.5e-7
// MN) lowers the threshold to ten accepted residuals over the stiffness about z,
// 10 x 4.5e-12 / 33.75 = 1.3e-12 / m: a curvature of 1e-10 / m gives Mz = 3.4e-9 MN.m, 750
// times what the solve accepts. Each curvature lies under a thousand times its threshold.
TEST_F(equilibre_test, a_curvature_above_the_threshold_of_rotation_is_balanced) {
  rectangle_sous(lineaire);
  const std::array<double, 3> raideurs{4500.0, 93.75, 33.75};
  for (const std::array<double, 3>& d0 :
       {std::array<double, 3>{1e-5, 0.0, 5e-7}, std::array<double, 3>{1e-10, 0.0, 1e-10}}) {
    SCOPED_TRACE(testing::Message() << "e0 " << d0[0] << " kz " << d0[2]);
    const std::array<double, 3> f{raideurs[0] * d0[0], 0.0, raideurs[2] * d0[2]};
    std::array<double, 3> d{0, 0, 0};
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    double r2 = 0.0;
    for (int i = 0; i < 3; ++i) r2 += std::pow(raideurs[i] * d[i] - f[i], 2);
    EXPECT_LE(std::sqrt(r2), 1e-5 * std::hypot(f[0], f[2])) << "kz found " << d[2];
  }
}

// The threshold a solve of tiny efforts lowers is its own: after it, an integration and a
// solve of the linear rectangle at a deformation whose curvature about z (1e-11 / m) lies
// between that threshold (1.3e-12 / m) and the default (1e-9 / m) give the very bits they
// gave before it, so that no result depends on the solves a run made before.
TEST_F(equilibre_test, a_solve_after_one_of_tiny_efforts_keeps_the_default_threshold) {
  rectangle_sous(lineaire);
  const std::array<double, 3> d_courbe{1e-4, 0.0, 1e-11};
  const auto resultats = [&] {
    std::array<double, 3> f{};
    eff_efforts_section({sect, etat}, d_courbe, f, nullptr, nullptr);
    std::array<double, 3> d = d_courbe;
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {0.5, 0.01, 0.0}, d, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    return std::array<std::array<double, 3>, 2>{f, d};
  };
  const auto avant = resultats();
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {4.5e-7, 0.0, 3.375e-9}, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(resultats(), avant);
}

// The integrations a solve hands back and takes, and a start near the equilibrium, on the
// linear rectangle: K = diag(E A, E Iy, E Iz) = diag(4500, 93.75, 33.75).
TEST_F(equilibre_test, integrations_handed_over_and_a_start_near_the_equilibrium) {
  rectangle_sous(lineaire);
  const std::array<double, 3> d0{2e-4, 1e-3, -3e-3};
  const std::array<double, 3> f{4500.0 * d0[0], 93.75 * d0[1], 33.75 * d0[2]};
  const auto iterations = [&] { return lignes("     Iteration       :").size(); };

  // From zero: the integration at the equilibrium reached, as worked by hand.
  std::array<double, 3> d{0, 0, 0};
  eff_integration_equilibre fin;
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier, &fin);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_TRUE(fin.valide);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(fin.efforts[i], f[i], 1e-9 * std::abs(f[0])) << i;
  const zn8_mat_packee k{4500.0, 0.0, 93.75, 0.0, 0.0, 33.75};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(fin.k[static_cast<std::size_t>(i)], k[i], 1e-9 * k[0]) << i;
  EXPECT_NEAR(fin.rp_min, 33.75, 1e-9);

  // From a start off the solution: a small move first, then the Newton step that lands on
  // it; from a start told near, that step at once.
  const std::array<double, 3> depart{1.9e-4, 1.1e-3, -2.8e-3};
  struct cas_depart {
    bool proche;
    std::size_t iterations;
  };
  for (const cas_depart c : {cas_depart{false, 3}, cas_depart{true, 2}}) {
    trace.str("");
    d = depart;
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier, nullptr, c.proche);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d0[i], 1e-12) << c.proche;
    EXPECT_EQ(iterations(), c.iterations) << c.proche;
  }

  // The start's integration handed in serves the first iteration: the same iterates, one
  // integration (one stiffness line) fewer.
  trace.str("");
  d = depart;
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier);
  const std::array<double, 3> sans = d;
  const std::size_t lignes_sans = lignes("Matrice contour").size();
  eff_integration_equilibre au_depart{true, {}, {}, 0.0};
  eff_efforts_calcul({sect, etat}, depart, au_depart.efforts, &au_depart.k, nullptr);
  au_depart.rp_min = 33.75;
  trace.str("");
  d = depart;
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, f, d, ier, &au_depart);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(d, sans);
  EXPECT_EQ(lignes("Matrice contour").size(), lignes_sans - 1);
  EXPECT_TRUE(au_depart.valide);  // now the integration at the equilibrium
  EXPECT_NEAR(au_depart.efforts[1], f[1], 1e-9 * std::abs(f[0]));
}

// No equilibrium reached: no integration handed back.
TEST_F(equilibre_test, no_integration_handed_back_without_an_equilibrium) {
  rectangle_sous(palier);
  std::array<double, 3> d{0, 0, 0};
  eff_integration_equilibre fin{true, {1, 2, 3}, {}, 1.0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {9.0, 0, 0}, d, ier, &fin);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_FALSE(fin.valide);
}

// Efforts whose squared norm overflows (from about 1.34e154) or that are not numbers would
// be weighed against an infinite or undefined tolerance, which any residual, an infinite one
// too, passes; efforts other than zero whose squared norm is not a normal double (a norm
// under 1.5e-154) against one built on a square that has lost its digits, or vanished into
// the tolerance of zero efforts, 1e-8, which a target a million times larger than them
// passes. They are refused before any iteration, the deformation left as given. Within
// those ends the solve is an ordinary one: the linear law without bounds carries any
// effort, at d = N / EA or My / EIy (EA = 30000 x 0.15 = 4500 MN,
// EIy = 30000 x 0.3 x 0.5^3 / 12 = 93.75 MN.m2).
TEST_F(equilibre_test, efforts_beyond_any_tolerance_get_no_verdict) {
  rectangle_sous(lineaire);
  struct cas {
    std::array<double, 3> efforts;
    bool refuses;
    std::array<double, 3> d;  // the equilibrium when not refused
  };
  const cas table[] = {
      {{1.4e154, 0, 0}, true, {}},
      {{0, 1e200, 0}, true, {}},
      {{0, 0, -1e306}, true, {}},
      {{1e308, 1e308, 1e308}, true, {}},
      {{std::nan(""), 0, 0}, true, {}},
      {{1e154, 0, 0}, false, {1e154 / 4500.0, 0, 0}},
      {{0, -1e150, 0}, false, {0, -1e150 / 93.75, 0}},
      {{1.4e-154, 0, 0}, true, {}},
      {{0, 1e-200, 0}, true, {}},
      {{1e-170, 0, -1e-170}, true, {}},
      {{1.6e-154, 0, 0}, false, {1.6e-154 / 4500.0, 0, 0}},
      {{0, -2e-154, 0}, false, {0, -2e-154 / 93.75, 0}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(testing::Message() << c.efforts[0] << " " << c.efforts[1] << " " << c.efforts[2]);
    trace.str("");
    std::array<double, 3> d{1e-4, 0, 0};
    eff_integration_equilibre fin{true, {1, 2, 3}, {}, 1.0};
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, c.efforts, d, ier, &fin);
    EXPECT_EQ(lignes("par efforts hors d echelle").size(), c.refuses ? 1u : 0u);
    if (c.refuses) {
      EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
      EXPECT_FALSE(fin.valide);
      EXPECT_EQ(d, (std::array<double, 3>{1e-4, 0, 0}));
      EXPECT_TRUE(lignes("Recherche equilibre").empty());
    } else {
      EXPECT_EQ(ier, (zn8_statut{0, 0}));
      // To the solve's precision, 1e-5 of the efforts.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], c.d[i], 1e-5 * std::abs(c.d[0] + c.d[1]));
    }
  }
}

TEST_F(equilibre_test, zero_stiffness_at_the_start_fails_at_once) {
  rectangle_sous(loi_par_morceaux({0.0}, {{5.0}}));
  std::array<double, 3> d{1e-3, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {1, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(d, (std::array<double, 3>{1e-3, 0, 0}));
  EXPECT_EQ(lignes("     Iteration       :").size(), 1u);
  EXPECT_EQ(lignes("a la premiere iteration:").size(), 1u);
}

// Four bars whose equilibrium strain -0.02 lies beyond the law's lower bound -0.01.
TEST_F(equilibre_test, equilibrium_beyond_a_strain_bound) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 200000.0}}), zn8_par_encombrement, -0.01);
  zone(7, zn8_par_semis, 1, {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}});
  zn8_fixer_param_zone(sect, 7, 1e-4, std::nullopt, ier);
  eff_section_calcul(section(), etat, ier);
  const std::array<double, 3> f{4 * 1e-4 * 200000.0 * -0.02, 0, 0};
  struct cas {
    bool bornes;
    zn8_statut attendu;
  };
  for (auto k :
       {cas{zn8_par_sans_bornes, {err_epsilon_lim, 7}}, cas{zn8_par_avec_bornes, {err_equilibre, 0}}}) {
    std::array<double, 3> d{0, 0, 0};
    eff_solliciter_section({sect, etat}, k.bornes, f, d, ier);
    EXPECT_EQ(ier, k.attendu);
    EXPECT_NEAR(d[0], -0.02, 1e-9);
    EXPECT_NEAR(d[1], 0.0, 1e-12);
    EXPECT_NEAR(d[2], 0.0, 1e-12);
  }
  EXPECT_EQ(lignes(" mais Bornes de deformations depassees et  acceptees").size(), 1u);
  EXPECT_EQ(lignes(" mais Bornes de deformations depassees et non acceptees (non equilibre)").size(),
            1u);
}

// Twice the squash load of a plateau law: past the elastic step the stiffness vanishes, five
// steps go on with the last good inverse, then every further small eigenvalue restarts at
// once (its count is not reset), with the factors 2, 4, 8 and 16, and the fifth request fails.
TEST_F(equilibre_test, successive_small_eigenvalues_restart_then_fail) {
  const auto d = solliciter_au_dela_du_palier(zn8_par_avec_bornes);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("Nouveau facteur"), redemarrages({2, 4, 8, 16}));
  EXPECT_EQ(lignes("Iterations negatives successives max depassees").size(), 1u);
  EXPECT_EQ(lignes("eme iteration sans changement de raideur").size(), 10u);
  // The last restart set the best point, the first one on the plateau.
  EXPECT_NEAR(d[0], 0.002, 1e-12);
}

TEST_F(equilibre_test, deformation_beyond_its_largest_norm_restarts_then_fails) {
  zn8_par().zn8_par_deform_max = 0.005;
  solliciter_au_dela_du_palier(zn8_par_avec_bornes);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("Nouveau facteur"), redemarrages({2, 4, 8, 16}));
  EXPECT_GE(lignes("deformee absolue depassee").size(), 1u);
  EXPECT_LE(lignes("     Iteration       :").size(), 201u);
}

// A law that hardens from 0.001 (slope 100) up to a plateau of 31.9 from 0.02, pulled to
// N = 9 beyond its squash load 31.9 x 0.15 = 4.785. From 0.002 (N = 4.515) the hardening
// stiffness 15 sends the iteration to 0.002 + 4.485 / 15 = 0.301, on the plateau, whose
// residual 9 - 4.785 is the least yet: the best point lies beyond the largest deformation
// 0.1. A restart from there would integrate it again and stop on it before any step, so the
// iteration ends there without restarting.
TEST_F(equilibre_test, best_point_beyond_the_largest_deformation_ends_without_restarts) {
  rectangle_sous(loi_par_morceaux({-1.0, 0.001, 0.02}, {{0.0, 30000.0}, {29.9, 100.0}, {31.9, 0.0}}));
  zn8_par().zn8_par_deform_max = 0.1;
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_sans_bornes, {9.0, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("Nouveau facteur"), std::vector<std::string>{});
  EXPECT_EQ(lignes("deformee absolue depassee").size(), 1u);
  EXPECT_NEAR(d[0], 0.301, 1e-6);
}

TEST_F(equilibre_test, iteration_limit) {
  zn8_par().zn8_par_max_iter = 3;
  solliciter_au_dela_du_palier(zn8_par_sans_bornes);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("     Iteration       :").size(), 4u);
  EXPECT_EQ(lignes("Echec_equilibre par nombre max iterations depasse").size(), 1u);
}

// The Newton iteration works in buffers of its own size: nothing is allocated, iteration
// after iteration, once the table is built (without trace file).
TEST_F(equilibre_test, newton_iteration_allocates_nothing) {
  zn8_par().zn8_par_unite_trace_optimisation = 0;
  loi(1, loi_parabole_rectangle(20.0, 0.002));
  loi(2, loi_acier_palier(200000.0, 434.78), zn8_par_sans_trou);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.0, -0.2}, {0.1, -0.2}}, 1);
  zn8_fixer_param_zone(sect, 2, 3e-4, std::nullopt, ier);
  eff_section_calcul(section(), etat, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  std::array<double, 3> d{0, 0, 0};
  const long avant = nb_allocations;
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {0.5, 0.15, 0.02}, d, ier);
  EXPECT_EQ(nb_allocations - avant, 0);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

TEST_F(equilibre_test, no_trace_without_equilibrium_tracing) {
  zn8_par().zn8_par_trace_equilibre = false;
  rectangle_sous(lineaire);
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {1.0, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // Only the outcome line, which needs a trace unit alone.
  EXPECT_EQ(lignes("").size(), 2u);
  EXPECT_EQ(lignes("Equilibre atteint").size(), 1u);
}

// ---- Sections of plates: a stiffness without a direction that the load needs ----

// A steel section of plates under a moment, with its closed-form plastic moment; `singuliere`
// tells whether its stiffness has a too small eigenvalue at 0.99 of that moment, which the
// solve must step through.
struct cas_toles {
  const char* nom;
  std::vector<toles::plaque> (*plaques)();
  double mpl;
  int composante;  // 1: My, 2: Mz
  bool singuliere;
};

const cas_toles cas_sections_toles[] = {
    // Once the flanges have yielded, the web on y = 0 is the only stiffness left: none about z.
    {"I_sous_My", [] { return toles::section_i(false); }, toles::mpl_i_y, 1, true},
    // The same web as two half-plates off the line y = 0 keeps some stiffness about z.
    {"I_ame_en_deux_sous_My", [] { return toles::section_i(true); }, toles::mpl_i_y, 1, false},
    {"T_sous_My", toles::section_t, toles::mpl_t_y(), 1, true},
    {"caisson_sous_My", toles::section_caisson, toles::mpl_caisson_y, 1, false},
    {"I_sous_Mz", [] { return toles::section_i(false); }, toles::mpl_i_z, 2, false},
    // A single plate has no stiffness about z from the first iteration on.
    {"plat_sous_My", toles::section_plat, toles::mpl_plat_y, 1, true},
};

class toles_test : public equilibre_test {
 protected:
  /// Builds the table of the section of `plaques` under the steel, strains within +-5 %.
  void section_toles(const std::vector<toles::plaque>& plaques) {
    loi(1, toles::acier, zn8_par_encombrement, -toles::epsilon_lim, toles::epsilon_lim);
    for (std::size_t i = 0; i < plaques.size(); ++i)
      profil(static_cast<int>(i) + 1, 1, plaques[i].ligne, plaques[i].epaisseur);
    eff_section_calcul(section(), etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// Solves the section under `efforts` from zero, within the strain bounds.
  zn8_statut solliciter(const std::array<double, 3>& efforts, std::array<double, 3>& d) {
    d = {0.0, 0.0, 0.0};
    zn8_statut ier_s{-1, -1};
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, efforts, d, ier_s);
    return ier_s;
  }

  /// The largest multiple of `mpl` about component `composante` that the section carries,
  /// by bisection between 0.99 and 1.01 of it.
  double moment_resistant(double mpl, int composante) {
    double bas = 0.99, haut = 1.01;
    std::array<double, 3> f{0.0, 0.0, 0.0}, d{};
    while (haut - bas > 1e-10) {
      const double milieu = (bas + haut) / 2.0;
      f[static_cast<std::size_t>(composante)] = milieu * mpl;
      (solliciter(f, d)[0] == 0 ? bas : haut) = milieu;
    }
    return bas * mpl;
  }
};

class toles_sections_test : public toles_test, public testing::WithParamInterface<cas_toles> {};

// Each section carries 0.99 of its plastic moment and balances it, and not 1.01 of it.
TEST_P(toles_sections_test, carry_their_plastic_moment) {
  const cas_toles& c = GetParam();
  section_toles(c.plaques());
  const double precision = zn8_par().zn8_par_precis_efforts;
  const auto j = static_cast<std::size_t>(c.composante);
  std::array<double, 3> f{0.0, 0.0, 0.0}, d{};
  f[j] = 0.99 * c.mpl;
  EXPECT_EQ(solliciter(f, d), (zn8_statut{0, 0}));
  std::array<double, 3> efforts{};
  zn8_mat_packee k{};
  eff_efforts_section({sect, etat}, d, efforts, &k, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(efforts[i], f[i], precision * f[j]) << i;
  // Whether the stiffness reached has a direction without stiffness.
  const double rp_min = eff_valeur_propre_minimale_rigidite(eff_matrice_pleine(k), precision,
                                                            zn8_par().zn8_par_max_iter, 3);
  EXPECT_EQ(rp_min < precision, c.singuliere) << rp_min;
  // Every step was a Newton step with the stiffness of its iteration; each iteration still
  // writes its eigenvalue line.
  EXPECT_EQ(lignes("eme iteration sans changement de raideur").size(), 0u);
  EXPECT_EQ(lignes("Val spectrale min").size(), lignes("     Iteration       :").size());

  f[j] = 1.01 * c.mpl;
  EXPECT_EQ(solliciter(f, d), (zn8_statut{err_equilibre, 0}));
  for (double x : d) EXPECT_TRUE(std::isfinite(x));
}

INSTANTIATE_TEST_SUITE_P(sections, toles_sections_test, testing::ValuesIn(cas_sections_toles),
                         [](const testing::TestParamInfo<cas_toles>& info) {
                           return std::string(info.param.nom);
                         });

// The resisting moment of the I-section is that of the plates, however its web is drawn: the
// moment at which the flanges reach the strain bound, less what the web's elastic core (of
// half-height c = fy / E / curvature) lacks of its plastic moment, up to the solve's precision.
TEST_F(toles_test, i_section_resists_as_much_whatever_its_web) {
  zn8_par().zn8_par_trace_equilibre = false;
  double m[2];
  for (bool ame_en_deux : {false, true}) {
    section_toles(toles::section_i(ame_en_deux));
    m[ame_en_deux] = moment_resistant(toles::mpl_i_y, 1);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
  }
  EXPECT_NEAR(m[0], m[1], 1e-6 * toles::mpl_i_y);
  const double c = toles::fy / toles::module / (toles::epsilon_lim / ((toles::h - toles::tf) / 2.0));
  const double m_borne = toles::mpl_i_y - toles::fy * toles::tw * c * c / 3.0;
  EXPECT_NEAR(m[0], m_borne, 2e-5 * toles::mpl_i_y);
}

// The flat bar carries no Mz: an Mz within the precision of the solve is no load on the
// direction without stiffness and the bar balances; twice that is, and the solve fails at
// its first iteration as before.
TEST_F(toles_test, flat_bar_under_a_moment_it_cannot_carry) {
  section_toles(toles::section_plat());
  const double my = 0.5 * toles::mpl_plat_y, precision = zn8_par().zn8_par_precis_efforts;
  std::array<double, 3> d{};
  EXPECT_EQ(solliciter({0.0, my, 0.5 * precision * my}, d), (zn8_statut{0, 0}));
  EXPECT_EQ(lignes("a la premiere iteration").size(), 0u);
  trace.str("");
  EXPECT_EQ(solliciter({0.0, my, 2.0 * precision * my}, d), (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("     Iteration       :").size(), 1u);
  EXPECT_EQ(lignes("a la premiere iteration").size(), 1u);
}

// The flat bar squashed beyond its squash load: its first steps are taken without the
// direction z, in which it never had stiffness; once it has yielded through, it has none at
// all and no inverse was ever formed to step with, so each such iteration restarts at once,
// until the factor forbids it.
TEST_F(toles_test, flat_bar_beyond_its_squash_load_restarts_then_fails) {
  section_toles(toles::section_plat());
  std::array<double, 3> d{};
  EXPECT_EQ(solliciter({1.2 * toles::fy * toles::plat_h * toles::plat_t, 0.0, 0.0}, d),
            (zn8_statut{err_equilibre, 0}));
  for (double x : d) EXPECT_TRUE(std::isfinite(x));
  EXPECT_EQ(lignes("Nouveau facteur"), redemarrages({2, 4, 8, 16}));
  EXPECT_EQ(lignes("Iterations negatives successives max depassees").size(), 1u);
  EXPECT_EQ(lignes("NaN"), std::vector<std::string>{});
}

// A reinforced-concrete section pulled beyond what its bars carry: once they yield, cracked
// concrete and yielded steel leave no stiffness at all, the residual loads it, and the solve
// steps with the last good inverse, restarts and fails as before.
TEST_F(equilibre_test, reinforced_concrete_pulled_beyond_its_bars_fails) {
  const double aire_barre = 3e-4, fyd = 434.78;
  loi(1, loi_parabole_rectangle(20.0, 0.002));
  loi(2, loi_acier_palier(200000.0, fyd), zn8_par_sans_trou);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}, {-0.1, 0.2}, {0.1, 0.2}}, 1);
  zn8_fixer_param_zone(sect, 2, aire_barre, std::nullopt, ier);
  eff_section_calcul(section(), etat, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {-1.2 * 4 * aire_barre * fyd, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_GE(lignes("eme iteration sans changement de raideur").size(), 6u);
  EXPECT_EQ(lignes("Nouveau facteur"), redemarrages({2, 4, 8, 16}));
}

// A C30 beam 0.25 x 0.50 with three bars of 16 mm 0.06 m above its bottom face that carry no
// compression, under a light tension (N = -0.0154 MN) and no moment. From the zero
// deformation the Newton iteration cracks the whole concrete and is left with the bars
// alone, which have no stiffness for the rotation that compresses the bottom fibres; the
// descent of the energy finds that plane.
class equilibre_descente_test : public equilibre_test {
 protected:
  static constexpr double fcd = 20.0, fyd = 500.0 / 1.15, es = 200000.0, aire = 2.0106e-4,
                          z_barres = -0.19;
  const std::array<double, 3> cible{-0.0154, 0.0, 0.0};

  void SetUp() override {
    equilibre_test::SetUp();
    loi(1, loi_parabole_rectangle(fcd, 0.002), zn8_par_encombrement, std::nullopt, 0.0035);
    loi(2, loi_par_morceaux({-1.0, -fyd / es, 0.0}, {{-fyd, 0.0}, {0.0, es}, {0.0, 0.0}}),
        zn8_par_sans_trou, -0.05);
    zone(1, zn8_par_contour, 1, rectangle(-0.125, -0.25, 0.125, 0.25));
    zone(2, zn8_par_semis, 2, {{-0.07, z_barres}, {0.0, z_barres}, {0.07, z_barres}}, 1);
    zn8_fixer_param_zone(sect, 2, aire, std::nullopt, ier);
    eff_section_calcul(section(), etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
};

// The plane the descent finds: its efforts, integrated here by strips, balance the target.
TEST_F(equilibre_descente_test, light_tension_found_by_the_descent_of_the_energy) {
  const auto beton = [&](double e) {
    return e <= 0.0 ? 0.0 : e >= 0.002 ? fcd : fcd * e / 0.002 * (2.0 - e / 0.002);
  };
  const auto acier = [&](double e) { return std::clamp(es * e, -fyd, 0.0); };
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(lignes("Recherche equilibre par descente de l energie").size(), 1u);
  EXPECT_EQ(lignes("==> Equilibre atteint par descente de l energie").size(), 1u);

  // The plane: the bottom fibre compressed within 3.5 per mille, the bars stretched.
  const auto epsilon = [&](double z) { return d[0] + d[1] * z; };
  EXPECT_NEAR(d[2], 0.0, 1e-9);
  EXPECT_GT(epsilon(-0.25), 0.0);
  EXPECT_LE(epsilon(-0.25), 0.0035);
  EXPECT_LT(epsilon(z_barres), 0.0);
  double n = 3.0 * aire * acier(epsilon(z_barres)), m = n * z_barres;
  const int tranches = 20000;
  for (int i = 0; i < tranches; ++i) {
    const double z = -0.25 + (i + 0.5) * 0.5 / tranches, f = beton(epsilon(z)) * 0.25 * 0.5 / tranches;
    n += f;
    m += f * z;
  }
  EXPECT_NEAR(n, cible[0], 2e-5);
  EXPECT_NEAR(m, cible[1], 2e-5);
}

// A probe's solve restarts no Newton iteration: where the iteration fails, the descent
// decides at once. The light tension is still found, on the plane the full solve finds; the
// beam pulled beyond what its bars carry (3 bars of 2.0106e-4 m2 at 434.8 MPa carry
// 0.2623 MN) is still refused, without a restart line.
TEST_F(equilibre_descente_test, a_probes_solve_restarts_nothing_and_lets_the_descent_decide) {
  std::array<double, 3> d_complet{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d_complet, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  trace.str("");
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d, ier, nullptr, false, nullptr,
                         nullptr, true);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(lignes("Nouveau facteur"), std::vector<std::string>{});
  EXPECT_EQ(lignes("==> Equilibre atteint par descente de l energie").size(), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], d_complet[i], 1e-6);

  const double n_barres = 3.0 * aire * fyd;
  for (const bool sonde : {false, true}) {
    trace.str("");
    d = {0, 0, 0};
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, {-1.2 * n_barres, 0.0, 0.0}, d, ier,
                           nullptr, false, nullptr, nullptr, sonde);
    EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0})) << sonde;
    EXPECT_EQ(lignes("Nouveau facteur").empty(), sonde) << sonde;
  }
}

// The same beam and target solved in a series of solves: once two descents of the series
// failed alike, the solve makes none and keeps the Newton iteration's failure; before that
// it descends, finds the plane, and its success starts the count of failures again.
TEST_F(equilibre_descente_test, a_series_whose_descents_failed_alike_descends_no_more) {
  eff_serie_descentes serie;
  serie.noter(eff_issue_descente::sans_retour);
  std::array<double, 3> d{0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d, ier, nullptr, false, nullptr,
                         &serie);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(lignes("Recherche equilibre par descente de l energie").size(), 1u);
  EXPECT_FALSE(serie.arretee());
  EXPECT_EQ(serie.echecs_semblables, 0);

  serie.noter(eff_issue_descente::sans_retour);
  serie.noter(eff_issue_descente::sans_retour);
  ASSERT_TRUE(serie.arretee());
  d = {0, 0, 0};
  eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d, ier, nullptr, false, nullptr,
                         &serie);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(lignes("Recherche equilibre par descente de l energie").size(), 1u);
}

// ---- A series whose descents fail in different ways ----

// A series of solves of one target whose three B500 bars grow from solve to solve, as the
// start-area search and the probes of a bisection of a design solve it, in a section of C30
// concrete under the exact solver's laws (section_oracle_test.h). The areas of the bars (m2
// in all) are 1.5 times each other, as those of the start-area table. Two descents that fail
// in different ways leave the series going: the third solve, which only the descent
// balances, finds its plane, which the exact solver confirms.
class serie_descentes_test : public section_oracle_test {
 protected:
  /// Solves `cible` (MN, MN.m) from zero with the bars of `s` holding `aire` (m2) in all, in
  /// `serie`, as a probe's solve when `sonde`; `d` receives the deformation reached.
  zn8_statut resoudre(const section_generee& s, double aire, const std::array<double, 3>& cible,
                      bool sonde, eff_serie_descentes& serie, std::array<double, 3>& d) {
    for (std::size_t k = 0; k < s.barres.size(); ++k)
      zn8_fixer_param_zone(sect, static_cast<int>(10 + k), aire / static_cast<double>(s.barres.size()),
                           std::nullopt, ier);
    eff_section_calcul(section(), etat, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    d = {0.0, 0.0, 0.0};
    zn8_statut statut{0, 0};
    eff_solliciter_section({sect, etat}, zn8_par_avec_bornes, cible, d, statut, nullptr, false, nullptr,
                           &serie, sonde);
    return statut;
  }

  /// Solves `cible` in one series at the areas `aires`, growing: the first two solves
  /// refused, each failure counted from one, the third carried; `d` receives its plane.
  void resoudre_serie(const section_generee& s, const std::array<double, 3>& aires,
                      const std::array<double, 3>& cible, bool sonde, std::array<double, 3>& d) {
    eff_serie_descentes serie;
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(resoudre(s, aires[k], cible, sonde, serie, d), (zn8_statut{err_equilibre, 0})) << k;
      EXPECT_EQ(serie.echecs_semblables, 1) << k;
    }
    EXPECT_EQ(resoudre(s, aires[2], cible, sonde, serie, d), (zn8_statut{0, 0}));
  }

  /// `s` with its bars holding `aire` (m2) in all.
  static section_generee avec_aire(section_generee s, double aire) {
    for (oracle_barre& b : s.barres) b.aire = aire / static_cast<double>(s.barres.size());
    return s;
  }

  /// The area of entry `k` of the start-area table (m2).
  static double aire_table(int k) { return 1e-6 * std::pow(1.5, k); }
};

// The beam 0.3 x 0.5 with three bars that carry compression, 0.05 above its bottom face,
// pulled by N = -0.15 MN with My = 0.024 MN.m: the bars' tension alone, 0.2 m below the
// centre, would give My = 0.03 MN.m at least, so the concrete must be compressed below the
// centre. Probes of a bisection solve it. At 6.6 cm2 nothing balances it, even with the
// strain bounds lifted to the solve's largest deformation: the descent finds no equilibrium.
// At 9.9 cm2 it is balanced only beyond the concrete's 3.5 per mille: the descent reaches
// that equilibrium, which the bounds refuse. At 14.8 cm2 it is carried.
TEST_F(serie_descentes_test, no_equilibrium_then_one_beyond_the_bounds_leave_the_series_going) {
  section_generee s;
  s.contour = {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
  s.barres = {{-0.1, -0.2, 0.0}, {0.0, -0.2, 0.0}, {0.1, -0.2, 0.0}};
  ASSERT_NO_FATAL_FAILURE(construire(s));
  const std::array<double, 3> cible{-0.15, 0.024, 0.0};
  const std::array<double, 3> aires{aire_table(16), aire_table(17), aire_table(18)};
  oracle_beton sans_bornes = beton_oracle(s.fck);
  sans_bornes.eps_cu2 = 1.0;
  oracle_acier acier_sans_bornes;
  acier_sans_bornes.eps_uk = 1.0;
  const auto excedent = [&](double aire, bool bornes) {
    const section_generee a = avec_aire(s, aire);
    return *(bornes ? oracle(a) : oracle_section(a.contour, a.barres, sans_bornes, acier_sans_bornes))
                .excedent(cible[0], cible[1], cible[2]);
  };
  ASSERT_GT(excedent(aires[0], false), 0.0);
  ASSERT_LE(excedent(aires[1], false), 0.0);
  ASSERT_GT(excedent(aires[1], true), 0.0);
  ASSERT_LE(excedent(aires[2], true), 0.0);

  std::array<double, 3> d{};
  resoudre_serie(s, aires, cible, true, d);
  EXPECT_TRUE(plan_confirme(oracle(avec_aire(s, aires[2])), s, d, cible[0], cible[1], cible[2]));
}

// A box 0.8 x 1.0 with a hollow 0.56 x 0.76, three bars that carry no compression 0.05 above
// its bottom face, under N = -0.015 MN, My = Mz = -0.001 MN.m, as the start-area search
// solves it. About the bottom face the target's moment is My - N z = -0.001 - 0.015 x 0.5
// = -0.0085 MN.m; the concrete, all above that face, can only add to it, so the bars 0.05
// above must pull 0.0085 / 0.05 = 0.17 MN at least, 3.91 cm2 at 434.8 MPa. At 1.95 and 2.92
// cm2 nothing balances it: both descents find no equilibrium, the first running out of room
// along a line, the second out of steps (the hollow makes the plastic bound too wide to
// refuse the target before). At 4.38 cm2 it is carried.
TEST_F(serie_descentes_test, two_ways_of_finding_no_equilibrium_leave_the_series_going) {
  section_generee s;
  s.contour = {{-0.4, -0.5}, {0.4, -0.5}, {0.4, 0.5}, {-0.4, 0.5}};
  s.barres = {{-0.3, -0.45, 0.0}, {0.0, -0.45, 0.0}, {0.3, -0.45, 0.0}};
  s.confine = false;
  const points_yz vide{{-0.28, -0.38}, {0.28, -0.38}, {0.28, 0.38}, {-0.28, 0.38}};
  ASSERT_NO_FATAL_FAILURE(construire(s));
  zone(2, zn8_par_contour, zn8_par_sans_materiau, vide, 1);
  const std::array<double, 3> cible{-0.015, -0.001, -0.001};
  const double z_face = -0.5, z_barres = -0.45;
  const double aire_min = -(cible[1] - cible[0] * z_face) / (z_barres - z_face) / (500.0 / 1.15);
  const std::array<double, 3> aires{aire_table(13), aire_table(14), aire_table(15)};
  ASSERT_LT(aires[1], aire_min);
  ASSERT_GT(aires[2], aire_min);

  std::array<double, 3> d{};
  resoudre_serie(s, aires, cible, false, d);
  const oracle_section creux(vide, {}, beton_oracle(s.fck), oracle_acier{});
  EXPECT_TRUE(plan_confirme(oracle(avec_aire(s, aires[2])), s, d, cible[0], cible[1], cible[2], &creux));
}

// The count of a series: two failures alike in a row stop it; a failure of another kind
// counts from one again, a success from zero.
TEST(eff_serie_descentes, two_failures_alike_in_a_row_stop_the_series) {
  using enum eff_issue_descente;
  struct cas {
    std::vector<eff_issue_descente> issues;
    bool arretee;
  };
  const std::vector<cas> table{
      {{}, false},
      {{sans_retour}, false},
      {{sans_retour, sans_retour}, true},
      {{hors_bornes, hors_bornes}, true},
      {{pas_epuises, sans_direction}, false},
      {{sans_retour, pas_epuises, pas_epuises}, true},
      {{sans_retour, atteint, sans_retour}, false},
      {{sans_direction, sans_direction, atteint}, false},
  };
  for (const cas& c : table) {
    eff_serie_descentes serie;
    for (const eff_issue_descente issue : c.issues) serie.noter(issue);
    EXPECT_EQ(serie.arretee(), c.arretee) << c.issues.size() << " outcomes";
  }
}

}  // namespace
