// The moves of several zones together of a design's local check (zn8_dim_plans.h): along
// the last programme's step, to the least objective over the strain plane of a load case
// that binds, whole, halved or quartered, reached through the kernel's seams; and the load
// cases that bind a design.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <optional>
#include <vector>

#include "base/arret.h"
#include "dim_frais_test.h"
#include "kernel/zn8_dim_abaissement.h"
#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_dim_finition.h"
#include "kernel/zn8_dim_plans.h"
#include "kernel/zn8_dim_sonde.h"
#include "numerics/splx_x2.h"
#include "support/crochets_noyau.h"

namespace {

// Bars of one designable zone each at `barres` of the 0.3 x 0.5 beam, each of unit area
// 1e-4 m2 (its area in m2 is its fill coefficient times 1e-4), under one combination `f`,
// with the data of a design of one variable per zone, cost 1, no pair.
class dim_controle_local_test : public dim_frais_test {
 protected:
  static constexpr double unite = 1e-4;

  void preparer(const points_yz& barres, const effort& f) {
    ASSERT_NO_FATAL_FAILURE(construire({"bars", rectangle_30_50, barres, {f}}));
    for (std::size_t k = 0; k < barres.size(); ++k) {
      zn8_fixer_param_zone(sect, numero(k), unite, std::nullopt, ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
    }
    for (int i = 0; i < 3; ++i) efforts(i, 0) = f[static_cast<std::size_t>(i)];
    dd.pt_section = &section();
    dd.sollicitations = &sollicitations;
    for (auto& [numero_zone, z] : section().lst_zones) {
      dd.pt_zones.push_back(&z);
      const bool barre = numero_zone >= numero(0);
      dd.surfaces.push_back(barre ? unite : 0.0);
      if (barre) {
        dd.sym_vars.push_back(glob_simple);
        dd.rangs_zones_vars.push_back({static_cast<int>(dd.pt_zones.size()), 0});
      }
    }
    dd.nbre_zones = static_cast<int>(dd.pt_zones.size());
    dd.nbre_vars = static_cast<int>(dd.sym_vars.size());
    dd.c.assign(dd.sym_vars.size(), 1.0);
    dd.sect_min_vars.assign(dd.sym_vars.size(), 0.0);
    dd.sauve_c_rempl.assign(dd.pt_zones.size(), 0.0);
    dd.equilibres.assign(1, {0.0, 0.0, 0.0});
    dd.ordre_controle = {0};
    dd.depart_zero_restant = {0};
    dd.depart_zero_saut = {1};
    std::vector<dim_inegalite> lignes;
    loc_inegalites(section(), etat, 1, lignes, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    dd.cas.resize(1);
    dd.cas[0].points = lignes;
  }

  /// Sets the bars' areas (m2) and returns them as the design's fill coefficients.
  void fixer_aires(const std::vector<double>& aires) {
    for (std::size_t k = 0; k < aires.size(); ++k)
      section().lst_zones.at(numero(k)).c_remplissage = aires[k] / unite;
  }
  std::vector<double> aires_barres(std::size_t n) {
    std::vector<double> a;
    for (std::size_t k = 0; k < n; ++k)
      a.push_back(section().lst_zones.at(numero(k)).c_remplissage * unite);
    return a;
  }

  /// The design's load cases made the tensions `n` (MN) of its prepared one's table.
  void tensions(const std::vector<double>& n) {
    const std::size_t ns = n.size();
    etats_lim_n.assign(ns, etat);
    etats_n.assign(ns, 1);
    efforts_n = matrice(3, static_cast<int>(ns));
    for (std::size_t s = 0; s < ns; ++s) efforts_n(0, static_cast<int>(s)) = -n[s];
    sollicitations_n.emplace(dim_sollicitations{etats_lim_n, etats_n, efforts_n});
    dd.sollicitations = &*sollicitations_n;
    dd.cas.assign(ns, dd.cas[0]);
    dd.equilibres.assign(ns, {0.0, 0.0, 0.0});
    dd.ordre_controle.resize(ns);
    for (std::size_t s = 0; s < ns; ++s) dd.ordre_controle[s] = static_cast<int>(s);
    dd.depart_zero_restant.assign(ns, 0);
    dd.depart_zero_saut.assign(ns, 1);
  }

  const std::vector<int> etats_lim{etat}, etats{1};
  matrice efforts{3, 1};
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  std::vector<int> etats_lim_n, etats_n;
  matrice efforts_n{3, 1};
  std::optional<dim_sollicitations> sollicitations_n;
  dim_donnees dd;
};

// Three bars under a compression that the concrete carries alone (0.5 MN on 0.15 m2 at
// 20 MPa): every solve accepts every area. The seam refuses each solve unless bar 0's
// steel, when lowered, goes to bars 1 and 2 together, half and four tenths of it: no zone
// alone can give anything back, nor an exchange between two, and only the last programme's
// step, that very change, lowers the design, by a tenth of the steel it moves. Scaled to
// give back 1 % of the objective (8 cm2), it lowers bar 0 by 0.8 cm2 and raises bars 1 and 2
// by 0.4 and 0.32 cm2: the check finds that lower design, and keeps it.
TEST_F(dim_controle_local_test, a_stalled_design_moves_along_the_last_programmes_step) {
  ASSERT_NO_FATAL_FAILURE(preparer({{-0.1, -0.2}, {0.1, -0.2}, {0.0, 0.2}}, {0.5, 0.0, 0.0}));
  const std::vector<double> depart{4e-4, 2e-4, 2e-4};
  fixer_aires(depart);
  const double tolerance = 1e-12;
  const crochet_solve seam([&](bool bornes, bool, zn8_statut& ier_2) {
    const std::vector<double> a = aires_barres(3);
    const double baisse = std::max(depart[0] - a[0], 0.0);
    const bool porte =
        a[1] - depart[1] >= 0.5 * baisse - tolerance && a[2] - depart[2] >= 0.4 * baisse - tolerance;
    if (bornes && !porte) ier_2 = {err_equilibre, 0};
  });
  dd.x = {-1e-4, 0.5e-4, 0.4e-4};
  dim_deformations equilibres(1);
  const dim_verdict verdict =
      dim_verifier_minimal(dd, ier, {.equilibres = &equilibres, .cale = true, .au_plan = false});
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(verdict, dim_verdict::plus_bas);
  const std::vector<double> a = aires_barres(3);
  EXPECT_NEAR(a[0], 3.2e-4, 1e-12);
  EXPECT_NEAR(a[1], 2.4e-4, 1e-12);
  EXPECT_NEAR(a[2], 2.32e-4, 1e-12);
}

// Four corner bars of one zone each under a pure tension of 0.3 MN, holding 1.3 times the
// least steel As = N / fyd = 6.9 cm2 alike, stalled: the search over the plane finds the
// least objective at As, all bars yielding (the plane stretched uniformly, no moment: two
// opposite corners alike, or all four). The seam refuses every design that changes one or
// two zones only (the check's zones, pairs and exchanges), and those below `seuil` As: the
// whole move to As is refused below a threshold over 1, and the check tries half of it,
// 1.15 As, then a quarter, 1.225 As. The design kept is the largest move the seam accepts.
TEST_F(dim_controle_local_test, a_move_to_a_planes_least_refused_whole_is_tried_by_half_and_quarter) {
  const double n = 0.3, fyd = 500.0 / 1.15, as = n / fyd;
  struct cas {
    double seuil;  // times As
    dim_verdict verdict;
    double acier;  // times As
  };
  for (const cas& c :
       {cas{0.99, dim_verdict::plus_bas_au_plan, 1.0}, cas{1.1, dim_verdict::plus_bas, 1.15},
        cas{1.2, dim_verdict::plus_bas, 1.225}, cas{1.25, dim_verdict::minimal, 1.3}}) {
    SCOPED_TRACE(c.seuil);
    TearDown();
    SetUp();
    dd = dim_donnees{};
    ASSERT_NO_FATAL_FAILURE(preparer(quatre_coins, {-n, 0.0, 0.0}));
    const std::vector<double> depart(4, 1.3 * as / 4.0);
    fixer_aires(depart);
    dim_deformations equilibres(1);
    dim_controler(dd, equilibres, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const crochet_solve seam([&](bool bornes, bool, zn8_statut& ier_2) {
      const std::vector<double> a = aires_barres(4);
      double acier = 0.0;
      int changees = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        acier += a[k];
        changees += std::abs(a[k] - depart[k]) > 1e-12 ? 1 : 0;
      }
      if (bornes && (changees == 1 || changees == 2 || acier < c.seuil * as)) ier_2 = {err_equilibre, 0};
    });
    const dim_verdict verdict = dim_verifier_minimal(dd, ier, {.equilibres = &equilibres, .cale = true});
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_EQ(verdict, c.verdict);
    double acier = 0.0;
    for (const double a : aires_barres(4)) acier += a;
    EXPECT_NEAR(acier / as, c.acier, 1e-3);
  }
}

// The load cases that bind a design: each whose equilibrium lies within 5 % of some strain
// bound of its critical points, the others carried with room; the only load case of a
// design binds it whatever its room. Each load case here has one row, a strain bounded
// by 2 per mille at a point (the row a . d <= b with a = (1, 0, 0), b = 0.002), and its
// equilibrium leaves it the room of the table, as a part of the bound.
TEST(dim_cas_liants, the_load_cases_within_5_percent_of_a_bound_bind) {
  struct cas {
    std::vector<double> jeux;
    std::vector<int> liants;
  };
  const std::vector<cas> table{{{0.3}, {0}},       {{0.049, 0.3}, {0}},   {{0.3, 0.049}, {1}},
                               {{0.051, 0.3}, {}}, {{0.0, 0.04}, {0, 1}}, {{-0.001, 0.5, 0.02}, {0, 2}}};
  for (const cas& c : table) {
    SCOPED_TRACE(testing::Message() << c.jeux.size() << " load cases, the first's room " << c.jeux[0]);
    const std::vector<int> etats(c.jeux.size(), 1);
    const matrice efforts(3, static_cast<int>(c.jeux.size()));
    const dim_sollicitations sollicitations{etats, etats, efforts};
    dim_donnees dd;
    dd.sollicitations = &sollicitations;
    dim_deformations equilibres;
    for (const double jeu : c.jeux) {
      dd.cas.emplace_back();
      dd.cas.back().points = {{{1.0, 0.0, 0.0}, 0.002}};
      equilibres.push_back({0.002 * (1.0 - jeu), 0.0, 0.0});
    }
    EXPECT_EQ(dim_cas_liants(dd, equilibres), c.liants);
  }
}

// Near twins bind alike: of each group that binds, the load case with the least room to its
// bound stands for the group (the lower number on a tie); the others bind or not on their
// own. Rooms as above, by load case, and each one's group.
TEST(dim_cas_liants, one_load_case_binds_for_each_group_of_near_twins) {
  struct cas {
    std::vector<double> jeux;
    std::vector<int> groupes;
    std::vector<int> liants;
  };
  const std::vector<cas> table{{{0.02, 0.01, 0.03}, {0, 0, 1}, {1, 2}},
                               {{0.0, 0.0, 0.3}, {0, 0, 0}, {0}},
                               {{0.3, 0.04, 0.01, 0.3}, {0, 1, 0, 1}, {1, 2}},
                               {{0.3, 0.06, 0.01}, {0, 0, 1}, {2}}};
  for (const cas& c : table) {
    SCOPED_TRACE(testing::Message() << c.jeux.size() << " load cases, the first's room " << c.jeux[0]);
    const std::vector<int> etats(c.jeux.size(), 1);
    const matrice efforts(3, static_cast<int>(c.jeux.size()));
    const dim_sollicitations sollicitations{etats, etats, efforts};
    dim_donnees dd;
    dd.sollicitations = &sollicitations;
    dd.groupes_jumelles = c.groupes;
    dim_deformations equilibres;
    for (const double jeu : c.jeux) {
      dd.cas.emplace_back();
      dd.cas.back().points = {{{1.0, 0.0, 0.0}, 0.002}};
      equilibres.push_back({0.002 * (1.0 - jeu), 0.0, 0.0});
    }
    EXPECT_EQ(dim_cas_liants(dd, equilibres), c.liants);
  }
}

// The plane's programme over three design variables (costs 1), G x = r with x >= 0,
// solved first as its dual: where the dual's rows span the three efforts it decides; where
// they span them only within the rounding (Mz 1e-9 of the other rows, on one variable), an
// Mz of -1e-19 asks x1 = -1e-10, which the programme's rows accept within their tolerance
// (1.1e-10 on rows of unit length) while the dual is unbounded: the programme itself then
// finds x = (0, 0, 1). Where the efforts lie firmly outside what the areas reach, no areas.
TEST(dim_programme_au_plan, the_dual_hands_the_programme_what_it_cannot_decide) {
  struct cas {
    const char* nom;
    std::array<std::array<double, 3>, 3> g;  // rows N, My, Mz; a column per variable
    std::array<double, 3> r;
    bool solution;
    std::array<double, 3> x;
  };
  const std::vector<cas> table{
      {"rank 3", {{{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}}, {1, 1, 0.5}, true, {0.5, 0.5, 0.5}},
      {"rank 2 within the rounding",
       {{{1, 0, 1}, {0, 1, 1}, {1e-9, 0, 0}}},
       {1, 1, -1e-19},
       true,
       {0, 0, 1}},
      {"out of reach", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {1, 1, -1}, false, {}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    dim_programme_au_plan p(3, 9, 3, true);
    for (int e = 0; e < 3; ++e) {
      for (int v = 0; v < 3; ++v) {
        p.a(3 + e, v) = c.g[static_cast<std::size_t>(e)][static_cast<std::size_t>(v)];
        p.a(6 + e, v) = -p.a(3 + e, v);
      }
      p.b[static_cast<std::size_t>(3 + e)] = c.r[static_cast<std::size_t>(e)];
      p.b[static_cast<std::size_t>(6 + e)] = -c.r[static_cast<std::size_t>(e)];
      p.c[static_cast<std::size_t>(e)] = 1.0;
    }
    ASSERT_EQ(p.resoudre(), c.solution);
    if (!c.solution) continue;
    for (std::size_t v = 0; v < 3; ++v) EXPECT_NEAR(p.x[v], c.x[v], 1e-9) << v;
  }
}

// The plane's programme of the rank-3 case above, its dual's status changed by the seam as
// no programme of a design's own reaches it: a dual that stops at its pass limit, finds no
// vertex or too few independent rows tells nothing of the areas, and the programme itself
// finds them, x = (0.5, 0.5, 0.5); only an unbounded dual over rows that span the three
// efforts firmly shows that no areas balance them.
TEST(dim_programme_au_plan, only_an_unbounded_dual_over_firm_rows_means_no_areas) {
  struct cas {
    int ier;
    bool solution;
  };
  for (const cas& c : {cas{0, true}, cas{splx_err_bouclage, true}, cas{splx_err_vide, true},
                       cas{splx_err_rang, true}, cas{splx_err_solution, false}}) {
    SCOPED_TRACE(c.ier);
    const crochet_dual seam([&](int& ier) { ier = c.ier; });
    dim_programme_au_plan p(3, 9, 3, true);
    const std::array<std::array<double, 3>, 3> g{{{1, 0, 1}, {0, 1, 1}, {0, 0, 1}}};
    const std::array<double, 3> r{1, 1, 0.5};
    for (int e = 0; e < 3; ++e) {
      for (int v = 0; v < 3; ++v) {
        p.a(3 + e, v) = g[static_cast<std::size_t>(e)][static_cast<std::size_t>(v)];
        p.a(6 + e, v) = -p.a(3 + e, v);
      }
      p.b[static_cast<std::size_t>(3 + e)] = r[static_cast<std::size_t>(e)];
      p.b[static_cast<std::size_t>(6 + e)] = -r[static_cast<std::size_t>(e)];
      p.c[static_cast<std::size_t>(e)] = 1.0;
    }
    ASSERT_EQ(p.resoudre(), c.solution);
    if (!c.solution) continue;
    for (std::size_t v = 0; v < 3; ++v) EXPECT_NEAR(p.x[v], 0.5, 1e-9) << v;
  }
}

// Two bars of 4 cm2 under a compression that the concrete carries alone (0.5 MN on 0.15 m2
// at 20 MPa), both large zones. The seam refuses every design that lowers bar 0, and one
// that lowers bar 1 unless bar 0 is raised by 0.6 of that: steel moves from bar 1 into
// bar 0 only. The exchanges between large zones try bar 0 into bar 1 first, which gives
// nothing, then the other way: bar 1 halved to 2 cm2, bar 0 raised by the least raise the
// bisection of the probes finds, 1.2 cm2 up to a sixty-fourth of the 1.992 cm2 it starts
// from (the half of 4 cm2 less the thousandth of the 8 cm2 of objective it must give back).
TEST_F(dim_controle_local_test, steel_moves_between_large_zones_whichever_gives_it) {
  ASSERT_NO_FATAL_FAILURE(preparer({{-0.1, -0.2}, {0.1, -0.2}}, {0.5, 0.0, 0.0}));
  const std::vector<double> depart{4e-4, 4e-4};
  fixer_aires(depart);
  const double tolerance = 1e-12;
  const crochet_solve seam([&](bool bornes, bool, zn8_statut& ier_2) {
    const std::vector<double> a = aires_barres(2);
    const bool refuse =
        a[0] < depart[0] - tolerance ||
        (a[1] < depart[1] - tolerance && a[0] - depart[0] < 0.6 * (depart[1] - a[1]) - tolerance);
    if (bornes && refuse) ier_2 = {err_equilibre, 0};
  });
  dim_echanger_grandes_zones(dd, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const std::vector<double> a = aires_barres(2);
  EXPECT_NEAR(a[1], 2e-4, 1e-12);
  EXPECT_GE(a[0], 5.2e-4 - 1e-12);
  EXPECT_LE(a[0], 5.2e-4 + 1.992e-4 / 64.0 + 1e-12);
}

// A signal noted while the search over a plane runs (here when its load case is prepared,
// before the search's programmes, which solve no equilibrium) stops the search at its next
// try, through the fatal stop marked with the signal: a design of many combinations may
// spend a long time there.
TEST_F(dim_controle_local_test, a_signal_stops_the_search_over_a_plane) {
  const double n = 0.3, as = n / (500.0 / 1.15);
  ASSERT_NO_FATAL_FAILURE(preparer(quatre_coins, {-n, 0.0, 0.0}));
  fixer_aires(std::vector<double>(4, 1.3 * as / 4.0));
  dim_deformations equilibres(1);
  dim_controler(dd, equilibres, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const crochet_preparation seam([](int, zn8_statut&) {
    arret_noter_signal(SIGTERM);
    arret_ouvrir_signaux();
    return true;
  });
  int signal = 0;
  try {
    dim_descente_au_plan(dd, 0, {}, equilibres, 0.005 * 1.3 * as, ier);
  } catch (const arret_fatal& arret) {
    signal = arret.signal;
  }
  arret_noter_signal(0);
  EXPECT_EQ(signal, SIGTERM);
}

// A probe stops at the first load case it finds refused, from the one that refused last:
// under the tensions f and g of the four corner bars, the areas carry g (0.2 MN) and f
// (0.3 MN) at 1.2 f / fyd; at 0.8 f / fyd they carry g only (0.8 x 0.3 = 0.24 > 0.2), and the
// probe, started from g, is refused by f, the load case it names to start the next one.
// Each load case takes one solve from its last equilibrium, and one from zero where that
// does not decide.
TEST_F(dim_controle_local_test, a_probe_stops_at_the_load_case_that_refuses) {
  const double fyd = 500.0 / 1.15, f = 0.3, g = 0.2;
  ASSERT_NO_FATAL_FAILURE(preparer(quatre_coins, {-f, 0.0, 0.0}));
  tensions({f, g});
  fixer_aires(std::vector<double>(4, 1.3 * f / fyd / 4.0));
  dim_deformations equilibres(2);
  dim_controler(dd, equilibres, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  int solves = 0;
  const crochet_solve seam([&](bool, bool, zn8_statut&) { ++solves; });
  struct cas {
    double aire;  // times f / fyd
    bool porte;
    int premier;  // the load case it names to start the next probe (left as given when carried)
  };
  for (const cas& c : {cas{1.2, true, 1}, cas{0.8, false, 0}}) {
    SCOPED_TRACE(c.aire);
    fixer_aires(std::vector<double>(4, c.aire * f / fyd / 4.0));
    solves = 0;
    int premier = 1;
    EXPECT_EQ(dim_porte(dd, premier, ier), c.porte);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_EQ(premier, c.premier);
    EXPECT_LE(solves, 4);
  }
}

}  // namespace
