// Designs of fresh sections checked against the exact capacity solver written apart from the
// kernel (support/capacite_exacte.h): rectangles, T, I and box sections of C30 with 2 to 8
// designable bar zones, most mirrored about an axis, under 1 to 30 combinations. Each
// design must carry every combination by the solver, and no zone, nor mirrored pair, may
// give back 1 % of the design's objective and still carry them all: a design that stops
// above the least steel fails here. The finishing of a design whose optimiser stalls is
// then checked where it cannot reach the least steel: the design must say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "dim_frais_test.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_dim_finition.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_trace.h"
#include "numerics/matrice.h"
#include "outils/cas_te_reference.h"
#include "section_test.h"
#include "support/capacite_exacte.h"
#include "support/crochets_noyau.h"
#include "support/lignes.h"

namespace {

// The pairs of bars that mirror each other about an axis of the section (y to -y or z to
// -z), as the design pairs its zones: the sections are symmetric about both axes or about
// the z axis, and only such pairs are offered here.
std::vector<std::array<std::size_t, 2>> paires_miroir(const cas_frais& c) {
  std::vector<std::array<std::size_t, 2>> paires;
  const auto proche = [](double a, double b) { return std::abs(a - b) < 1e-9; };
  for (std::size_t i = 0; i < c.barres.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const auto& [yi, zi] = c.barres[i];
      const auto& [yj, zj] = c.barres[j];
      if ((proche(yi, -yj) && proche(zi, zj)) || (proche(yi, yj) && proche(zi, -zj)))
        paires.push_back({j, i});
    }
  return paires;
}

// The objective of the design for the areas `a`: the total area, less 0.1 for each unit of
// area that a mirrored pair can hold in both of its zones (a pair's cm2 weighs 0.9). With
// a zone in several pairs, the pairs are filled in turn, each with what its zones have
// left: an upper bound of the least objective, and the objective itself when no zone is in
// two pairs.
double objectif(const cas_frais& c, std::vector<double> a) {
  double total = 0.0;
  for (double x : a) total += x;
  for (const auto& [i, j] : paires_miroir(c)) {
    const double commun = std::min(a[i], a[j]);
    total -= 0.1 * 2.0 * commun;
    a[i] -= commun;
    a[j] -= commun;
  }
  return total;
}

// The solver's judgement of bars of areas `a`: how far each combination lies beyond their
// capacity at its normal force (MN.m; at most 0 when carried), infinite beyond their least
// or greatest normal force. Bars without area are left out.
class jugement {
 public:
  jugement(const cas_frais& c, const std::vector<double>& a) : section_(construire(c, a)) {}

  double excedent(const effort& f) const {
    return section_.excedent(f[0], f[1], f[2], 180).value_or(std::numeric_limits<double>::infinity());
  }

 private:
  static oracle_section construire(const cas_frais& c, const std::vector<double>& a) {
    std::vector<oracle_barre> barres;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a[k] > 0.0) barres.push_back({c.barres[k][0], c.barres[k][1], a[k]});
    std::vector<std::array<double, 2>> contour(c.contour.begin(), c.contour.end());
    return oracle_section(contour, barres, oracle_beton::ec2(fck), oracle_acier{});
  }
  oracle_section section_;
};

// The designed areas carry every combination by the solver, to its precision and the
// kernel's (a thousandth of the largest moment applied); lowering any zone, or both zones
// of a mirrored pair, by 1 % of the objective leaves some combination beyond the capacity.
void verifier_design(const cas_frais& c, const std::vector<double>& a) {
  const double obtenu = objectif(c, a);
  ASSERT_GT(obtenu, 0.0);
  double m_max = 0.0;
  for (const effort& f : c.efforts) m_max = std::max(m_max, std::hypot(f[1], f[2]));
  const jugement j(c, a);
  std::vector<double> excedents;
  for (const effort& f : c.efforts) {
    excedents.push_back(j.excedent(f));
    EXPECT_LE(excedents.back(), 1e-3 * m_max) << "N " << f[0] << " My " << f[1] << " Mz " << f[2];
  }
  // The combinations nearest to failing first: each lowered design fails on one of them.
  std::vector<std::size_t> ordre(c.efforts.size());
  for (std::size_t s = 0; s < ordre.size(); ++s) ordre[s] = s;
  std::sort(ordre.begin(), ordre.end(),
            [&](std::size_t x, std::size_t y) { return excedents[x] > excedents[y]; });
  const auto porte = [&](const std::vector<double>& b) {
    const jugement jb(c, b);
    for (std::size_t s : ordre)
      if (jb.excedent(c.efforts[s]) > 0.0) return false;
    return true;
  };
  const double baisse = 0.01 * obtenu;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] < baisse) continue;
    std::vector<double> b = a;
    b[k] -= baisse;
    EXPECT_FALSE(porte(b)) << "zone " << k << " could give back 1 % of " << obtenu;
  }
  for (const auto& [i, k] : paires_miroir(c)) {
    if (std::min(a[i], a[k]) < baisse / 2.0) continue;
    std::vector<double> b = a;
    b[i] -= baisse / 2.0;
    b[k] -= baisse / 2.0;
    EXPECT_FALSE(porte(b)) << "pair " << i << ", " << k << " could give back 1 % of " << obtenu;
  }
}

const points_yz te{{-0.1, -0.3}, {0.1, -0.3}, {0.1, 0.15},  {0.4, 0.15},
                   {0.4, 0.3},   {-0.4, 0.3}, {-0.4, 0.15}, {-0.1, 0.15}};
// The inverted T: a web 0.3 wide and 0.55 deep under a flange 0.9 wide, 0.15 deep.
const points_yz& te_renverse = ref_te_sept_contour;
const points_yz i_poutre{{-0.25, -0.35}, {0.25, -0.35},  {0.25, -0.25},   {0.075, -0.25},
                         {0.075, 0.25},  {0.25, 0.25},   {0.25, 0.35},    {-0.25, 0.35},
                         {-0.25, 0.25},  {-0.075, 0.25}, {-0.075, -0.25}, {-0.25, -0.25}};
// A box 0.6 x 0.8 with walls 0.12 thick, as one polygon: the outline, a cut up to the hole
// along y = 0, the hole clockwise and back down the cut (the two sides of the cut cancel).
const points_yz caisson{{0.0, -0.4},   {0.3, -0.4},  {0.3, 0.4},    {-0.3, 0.4},
                        {-0.3, -0.4},  {0.0, -0.4},  {0.0, -0.28},  {-0.18, -0.28},
                        {-0.18, 0.28}, {0.18, 0.28}, {0.18, -0.28}, {0.0, -0.28}};

// Thirty tensions with bending about both axes: N from -0.05 to -0.3 MN, My from 0.01 to
// 0.05 MN.m, Mz from -0.005 to 0.005 MN.m.
std::vector<effort> trente_tractions() {
  std::vector<effort> efforts;
  for (int i = 0; i < 30; ++i)
    efforts.push_back({-0.05 - 0.25 * (i % 6) / 5.0, 0.01 + 0.01 * (i / 6), 0.005 * ((i % 3) - 1)});
  return efforts;
}

// Combinations spread over the axial force and both bending axes: `n` of them, N from n0
// to n1, My from my0 to my1, Mz swinging between -mz and mz.
std::vector<effort> combinaisons(int n, double n0, double n1, double my0, double my1, double mz) {
  std::vector<effort> e;
  for (int i = 0; i < n; ++i) {
    const double t = n == 1 ? 0.0 : static_cast<double>(i) / (n - 1);
    e.push_back(
        {n0 + (n1 - n0) * t, my0 + (my1 - my0) * std::fmod(3.7 * t, 1.0), mz * std::sin(5.0 * i + 1.0)});
  }
  return e;
}

const std::vector<cas_frais>& cas_table() {
  static const std::vector<cas_frais> cas{
      {"rectangle, bottom and top bars, pure bending",
       rectangle_30_50,
       {{0.0, -0.2}, {0.0, 0.2}},
       {{0.0, 0.15, 0.0}}},
      {"rectangle, four corners, skew bending in tension and compression", rectangle_30_50, quatre_coins,
       combinaisons(6, -0.2, 0.6, 0.05, 0.12, 0.03)},
      {"T, two bars in the web and two in the flange",
       te,
       {{-0.05, -0.25}, {0.05, -0.25}, {-0.3, 0.25}, {0.3, 0.25}},
       combinaisons(3, 0.0, 0.3, 0.15, 0.3, 0.02)},
      {"inverted T of the stalled design",
       te_renverse,
       {{-0.1, -0.4}, {0.1, -0.4}, {-0.38, 0.2}, {0.38, 0.2}},
       {{0.169260, 0.443704, 0.087369},
        {-0.029321, 0.321015, -0.085147},
        {0.018017, 0.151733, -0.028878}}},
      {"I, six bars in the flanges and the web",
       i_poutre,
       {{-0.2, -0.3}, {0.2, -0.3}, {-0.2, 0.3}, {0.2, 0.3}, {0.0, -0.15}, {0.0, 0.15}},
       combinaisons(10, -0.3, 0.8, 0.1, 0.35, 0.05)},
      {"box, eight bars around the walls",
       caisson,
       {{-0.24, -0.34},
        {0.24, -0.34},
        {-0.24, 0.34},
        {0.24, 0.34},
        {-0.24, 0.0},
        {0.24, 0.0},
        {0.0, -0.34},
        {0.0, 0.34}},
       combinaisons(6, -0.5, 1.5, 0.1, 0.6, 0.2)},
      {"rectangle, four corners, thirty combinations", rectangle_30_50, quatre_coins,
       combinaisons(30, -0.3, 0.9, 0.02, 0.15, 0.04)},
      // Yielded bars in tension, the section close to a mechanism: its optimiser moves
      // along a strain bound, where the linearised strains leave the true ones fastest.
      {"rectangle, four corners, one tension with skew bending",
       rectangle_30_50,
       quatre_coins,
       {{-0.2, 0.05, 0.03}}},
      {"rectangle, four corners, two compressions with skew bending",
       rectangle_30_50,
       quatre_coins,
       {{0.2, 0.08, 0.02}, {0.2, 0.12, 0.02}}},
      {"rectangle, four corners and the centre, thirty tensions",
       rectangle_30_50,
       {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}, {0.0, 0.0}},
       trente_tractions()},
  };
  return cas;
}

class dim_frais_table : public dim_frais_test, public testing::WithParamInterface<std::size_t> {};

TEST_P(dim_frais_table, carries_every_combination_at_the_least_steel) {
  const cas_frais& c = cas_table()[GetParam()];
  SCOPED_TRACE(c.nom);
  construire(c);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner(c.efforts);
  const zn8_statut statut = ier;
  ASSERT_EQ(statut[0], 0);
  EXPECT_NE(statut[1], dim_non_optimale);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  std::vector<double> a;
  for (std::size_t k = 0; k < c.barres.size(); ++k) a.push_back(aire(k));
  verifier_design(c, a);
}

INSTANTIATE_TEST_SUITE_P(sections, dim_frais_table, testing::Range(std::size_t{0}, cas_table().size()));

// Three bars, none mirrored, under a tension with skew bending that every bar can carry at
// its yield stress: the least steel is N / fyd = 0.3 / (500 / 1.15) = 6.9 cm2, the bars then
// (by the moments about both axes) 0.38, 5.37 and 1.15 cm2, all stretched alike beyond
// their yield strain. The design carries the combination, and either ends within 1 % of
// that least steel or says that it is not shown minimal.
TEST_F(dim_frais_test, a_design_above_the_least_steel_says_so) {
  const cas_frais c{"three bars in tension",
                    rectangle_30_50,
                    {{-0.1, -0.2}, {0.05, -0.2}, {0.0, 0.2}},
                    {{-0.3, 0.04, 0.01}}};
  construire(c);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner(c.efforts);
  const zn8_statut statut = ier;
  ASSERT_EQ(statut[0], 0);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  std::vector<double> a;
  for (std::size_t k = 0; k < c.barres.size(); ++k) a.push_back(aire(k));
  const double moindre = 0.3 / (500.0 / 1.15), total = a[0] + a[1] + a[2];
  EXPECT_GE(total, 0.999 * moindre);
  if (total > 1.01 * moindre) {
    EXPECT_EQ(statut[1], dim_non_optimale) << total / moindre;
  }
  const jugement j(c, a);
  EXPECT_LE(j.excedent(c.efforts[0]), 1e-3 * std::hypot(0.04, 0.01));
}

// The four-corner rectangle under a tension with skew bending, its bars hardening from
// fyd to 1.08 fyd at a strain of 0.045: a bar that stretches further carries more, so at
// the least steel some strain of a bar, or of a corner of the concrete, sits on its bound
// (else every area could still be lowered a little). The design's equilibrium, solved
// again with the bounds enforced, has a strain within two thousandths of its bound: the
// reserve that the design's linearised rows keep from the bounds is a thousandth of them.
TEST_F(dim_frais_test, a_hardening_steel_design_ends_on_a_strain_bound) {
  const oracle_beton b = oracle_beton::ec2(fck);
  zn8_loi_parabole_rectangle_avec_bornes(beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false, 33554432.0,
                                         ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double fyd = 500.0 / 1.15, eps_ud = 0.045;
  zn8_loi_passif_ec2_elu(acier, etat, 200000.0, fyd, 1.08 * fyd, eps_ud, true, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zone(1, zn8_par_contour, beton, rectangle_30_50);
  const points_yz& barres = quatre_coins;
  for (std::size_t k = 0; k < barres.size(); ++k) {
    zone(numero(k), zn8_par_semis, acier, {barres[k]}, 1);
    zn8_fixer_dimensionnable(sect, numero(k), true, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const effort f{-0.2, 0.05, 0.03};
  zn8_err_afficher_erreur_et_arreter();
  dimensionner({f});
  ASSERT_EQ(ier[0], 0);
  EXPECT_NE(ier[1], dim_non_optimale);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  std::vector<double> a;
  for (std::size_t k = 0; k < barres.size(); ++k) a.push_back(aire(k));
  std::array<double, 3> d{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  // The strain at (y, z) of the loading frame, d0 + d1 z - d2 y, positive in compression:
  // the bars are bounded in tension, the concrete in compression.
  const auto deformation = [&](const std::array<double, 2>& p) {
    return d[0] + d[1] * p[1] - d[2] * p[0];
  };
  double proche = 0.0;
  for (std::size_t k = 0; k < barres.size(); ++k)
    if (a[k] > 0.0) proche = std::max(proche, -deformation(barres[k]) / eps_ud);
  for (const auto& coin : rectangle_30_50) proche = std::max(proche, deformation(coin) / b.eps_cu2);
  EXPECT_GE(proche, 0.998);
  EXPECT_LE(proche, 1.0 + 1e-9);
}

// A single bar at the centroid of a rectangle under pure tension: cracked, the concrete
// carries nothing, and the bar on its plateau carries N alone, so the least area is
// As = N / fyd, on the very edge of what the section carries. The area the design returns
// holds N at fyd to the force precision of an equilibrium (1e-5 MN), by at most that and
// a ten-thousandth more, and the section at that area carries N when solved again from the
// zero deformation with the bounds enforced, in its own frame: also when it lies 1 km
// from the origin, where the design solves it in a frame moved to the section (the
// efforts then hold the moments of N about the origin, My = N z0, Mz = -N y0).
TEST_F(dim_frais_test, an_area_on_the_edge_passes_its_own_control) {
  const double fyd = 500.0 / 1.15;
  for (const double decalage : {0.0, -37.1, 1000.0})
    for (const double n : {0.0123, 0.05, 0.3, 0.7777, 1.2345, 2.3456}) {
      SCOPED_TRACE(std::to_string(n) + " MN at " + std::to_string(decalage) + " m");
      zn8_noyau_reinitialiser();
      zn8_creer_section(sect, ier);
      cas_frais c{
          "one bar", rectangle_30_50, {{decalage, decalage}}, {{-n, -n * decalage, n * decalage}}};
      for (auto& [y, z] : c.contour) {
        y += decalage;
        z += decalage;
      }
      construire(c);
      zn8_err_afficher_erreur_et_arreter();
      dimensionner(c.efforts);
      const zn8_statut statut = ier;
      ASSERT_EQ(statut[0], 0);
      const double as = aire(0);
      EXPECT_GE(as * fyd, n - 1e-5);
      EXPECT_LE(as * fyd, 1.0001 * n + 1e-5);
      std::array<double, 3> d{0, 0, 0};
      zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, c.efforts[0], d, ier);
      EXPECT_EQ(ier, (zn8_statut{0, 0}));
    }
}

// Small designs against a set of areas that the exact solver accepts, found apart from the
// kernel by a pattern search on that solver (each zone lowered, each mirrored pair, steel
// moved between two zones, down to 1e-8 m2) from a uniform set: the design's objective, the
// areas with a mirrored pair's common area weighed 0.9, is within 1 % of that set's, or the
// design says that it is not shown minimal. Each zone is a row of one or more bars sharing
// its area; the inverted T is the section of a design that stopped 21 % above its least
// steel without saying so.
struct cas_reference {
  const char* nom;
  points_yz contour;
  std::vector<points_yz> zones;
  std::vector<effort> efforts;
  std::vector<std::array<std::size_t, 2>> paires;  // the zones mirrored about an axis
  std::vector<double> reference;                   // m2, per zone
  // The design's objective at most this times the reference's (1 % above it: the check's
  // hundredth, of which it keeps half), or a half of that where an issue asked it.
  double marge = 1.01;
};

class dim_reference_test : public dim_frais_test {
 protected:
  void construire_zones(const cas_reference& c) {
    ASSERT_NO_FATAL_FAILURE(construire_lois());
    zone(1, zn8_par_contour, beton, c.contour);
    for (std::size_t k = 0; k < c.zones.size(); ++k) {
      zone(numero(k), zn8_par_semis, acier, c.zones[k], 1);
      zn8_fixer_dimensionnable(sect, numero(k), true, ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
    }
    zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  // The areas (m2, by zone) that the design of `c` under `efforts` returns, from a kernel
  // made afresh; `statut` receives its status.
  std::vector<double> concevoir(const cas_reference& c, const std::vector<effort>& efforts,
                                zn8_statut& statut) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    construire_zones(c);
    dimensionner(efforts);
    statut = ier;
    std::vector<double> a;
    for (std::size_t k = 0; k < c.zones.size(); ++k) a.push_back(aire(k));
    return a;
  }
};

// The largest excess of the combinations beyond the capacity of the zones of areas `a`
// (each bar of a zone holding its share), by the exact solver (MN.m; at most 0 carried).
double excedent_max(const cas_reference& c, const std::vector<double>& a) {
  const std::vector<oracle_barre> barres = oracle_barres_zones(c.zones, a);
  const oracle_section s({c.contour.begin(), c.contour.end()}, barres, oracle_beton::ec2(fck),
                         oracle_acier{});
  double pire = -std::numeric_limits<double>::infinity();
  for (const effort& f : c.efforts)
    pire = std::max(pire,
                    s.excedent(f[0], f[1], f[2], 360).value_or(std::numeric_limits<double>::infinity()));
  return pire;
}

// The largest of case `c`'s combinations (MN, MN.m), of which the kernel's solves keep a
// hundred-thousandth as their precision.
double effort_max(const cas_reference& c) {
  double f_max = 0.0;
  for (const effort& f : c.efforts) f_max = std::max(f_max, std::hypot(f[0], f[1], f[2]));
  return f_max;
}

// Where a zone is in two pairs (a corner mirrored about both axes), the pairs are filled in
// turn, each with what its zones have left, in the order that weighs the least.
double objectif_zones(const cas_reference& c, const std::vector<double>& a) {
  std::vector<std::array<std::size_t, 2>> paires = c.paires;
  std::sort(paires.begin(), paires.end());
  double moindre = std::numeric_limits<double>::infinity();
  do {
    std::vector<double> reste = a;
    double total = 0.0;
    for (double x : reste) total += x;
    for (const auto& [i, j] : paires) {
      const double commun = std::min(reste[i], reste[j]);
      total -= 0.1 * 2.0 * commun;
      reste[i] -= commun;
      reste[j] -= commun;
    }
    moindre = std::min(moindre, total);
  } while (std::next_permutation(paires.begin(), paires.end()));
  return moindre;
}

const points_yz& te_renverse_haut = ref_te_renverse_six_contour;
// Its bars: two at the top of the web, mirrored, one lower in the web, and a zone of two bars
// beside the axis.
const std::vector<points_yz>& barres_te_renverse = ref_te_renverse_biaise_zones;

// An I 0.5 wide and 0.8 deep, flanges 0.12 thick, web 0.16 wide; its bars: one at a corner
// of the lower flange, two at the upper flange's corners, one low and one high in the web.
const points_yz& i_50_80 = ref_i_cinq_contour;

// Boxes drawn as one polygon, as `caisson` is: the outline, a cut up to the hole along
// y = 0, the hole clockwise and back down the cut. The first, 0.538 x 0.7976 with a hole
// 0.2946 x 0.5544, carries six bars; the second, 1 x 0.8 with a hole 0.7 x 0.5, carries a
// bar at each corner, a zone of two bars under its top and a bar in each side wall.
const points_yz caisson_six_barres{{0.0, -0.3988},   {0.269, -0.3988},   {0.269, 0.3988},
                                   {-0.269, 0.3988}, {-0.269, -0.3988},  {0.0, -0.3988},
                                   {0.0, -0.2772},   {-0.1473, -0.2772}, {-0.1473, 0.2772},
                                   {0.1473, 0.2772}, {0.1473, -0.2772},  {0.0, -0.2772}};
const points_yz caisson_sept_zones{{0.0, -0.4},   {0.5, -0.4},  {0.5, 0.4},    {-0.5, 0.4},
                                   {-0.5, -0.4},  {0.0, -0.4},  {0.0, -0.25},  {-0.35, -0.25},
                                   {-0.35, 0.25}, {0.35, 0.25}, {0.35, -0.25}, {0.0, -0.25}};

// Sections of designs whose objective the finishing pass used to leave above its least,
// the mirrored pairs not sharing their steel, or several combinations each on a bound of
// its own: a rectangle 0.4 x 0.6 with two bars at its top and two at mid-height; a square
// 0.5 x 0.5 with a bar at each corner and one at its centre; rectangles 0.3616 x 0.55 and
// 0.3754 x 0.924; an I 0.477 wide and 0.6194 deep, flanges 0.1638 thick, web 0.266 wide.
const points_yz rectangle_40_60{{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}};
const points_yz carre_50{{-0.25, -0.25}, {0.25, -0.25}, {0.25, 0.25}, {-0.25, 0.25}};
const points_yz rectangle_36_55{{-0.1808, -0.275}, {0.1808, -0.275}, {0.1808, 0.275}, {-0.1808, 0.275}};
const points_yz rectangle_38_92{{-0.1877, -0.462}, {0.1877, -0.462}, {0.1877, 0.462}, {-0.1877, 0.462}};
const points_yz i_48_62{{-0.2385, -0.3097}, {0.2385, -0.3097}, {0.2385, -0.1459}, {0.133, -0.1459},
                        {0.133, 0.1459},    {0.2385, 0.1459},  {0.2385, 0.3097},  {-0.2385, 0.3097},
                        {-0.2385, 0.1459},  {-0.133, 0.1459},  {-0.133, -0.1459}, {-0.2385, -0.1459}};

// The bars of the first box: a zone each; of the second: a bar at each corner, a zone of
// two bars under its top and a bar in each side wall.
const std::vector<points_yz> barres_caisson_six{{{0.219, -0.3488}}, {{0.219, 0.0}},
                                                {{0.0, 0.3488}},    {{0.0, -0.3488}},
                                                {{0.1345, 0.3488}}, {{0.219, 0.3488}}};
const std::vector<points_yz> zones_caisson_sept{
    {{-0.42, -0.33}}, {{0.42, -0.33}}, {{0.42, 0.33}}, {{-0.42, 0.33}}, {{-0.1, 0.34}, {0.1, 0.34}},
    {{-0.43, 0.0}},   {{0.43, 0.0}}};

// The inverted T whose mirrored pair (B1, B2) holds unequal areas at its least, under its
// `k`-th skew combination (`ref_te_renverse_biaises`).
cas_reference cas_paire_biaise(const char* nom, std::size_t k, std::vector<double> reference) {
  return {nom,      te_renverse_haut,    barres_te_renverse, {ref_te_renverse_biaises[k]},
          {{0, 1}}, std::move(reference)};
}

// The combinations `base` followed by others within their hull, up to `n` in all: each a
// mix of two of them shrunk towards zero. Where a capacity is convex (it holds the zero
// effort), the areas that carry `base` carry these too, and the table checks by the solver
// that its bound does: a design of the family has the bound of `base` whatever the number of
// its combinations.
std::vector<effort> efforts_dans_l_enveloppe(const std::vector<effort>& base, std::size_t n) {
  std::vector<effort> efforts = base;
  for (std::size_t k = 0; efforts.size() < n; ++k) {
    const effort& a = base[k % base.size()];
    const effort& b = base[(k + 1) % base.size()];
    const double melange = static_cast<double>(k % 9 + 1) / 10.0;
    const double reduction = 0.6 + 0.05 * static_cast<double>(k % 8);
    effort f{};
    for (std::size_t e = 0; e < 3; ++e) f[e] = reduction * (melange * a[e] + (1.0 - melange) * b[e]);
    efforts.push_back(f);
  }
  return efforts;
}

// Case `c` under its combinations and others within their hull, `n` in all.
cas_reference dans_l_enveloppe(cas_reference c, const char* nom, std::size_t n) {
  c.nom = nom;
  c.efforts = efforts_dans_l_enveloppe(c.efforts, n);
  return c;
}

cas_reference cas_te_renverse_deux() {
  return {
      "inverted T, seven zones, two tensions bent both ways",
      te_renverse_haut,
      ref_te_renverse_deux_zones,
      ref_te_renverse_deux_efforts,
      {{0, 1}, {4, 5}},
      {2.124942867e-05, 2.245874575e-06, 0.0, 5.307174381e-04, 7.366468606e-04, 1.243868996e-04, 0.0}};
}

cas_reference cas_i_cinq() {
  return {"I, five zones, a tension and two compressions",
          i_50_80,
          ref_i_cinq_zones,
          ref_i_cinq_efforts,
          {{0, 1}, {0, 2}, {3, 4}},
          {1.532799588e-04, 0.0, 1.875794549e-04, 5.607771482e-04, 8.835062056e-04}};
}

cas_reference cas_i_quatre() {
  return {"I, four zones, three compressions bent upwards",
          i_50_80,
          ref_i_quatre_zones,
          ref_i_quatre_efforts,
          {{0, 1}, {0, 2}},
          {8.326785235e-04, 7.454831349e-04, 8.712732037e-05, 7.555572313e-06}};
}

const std::vector<cas_reference>& cas_references() {
  static const std::vector<cas_reference> cas{
      {"inverted T, one skew tension",
       te_renverse_haut,
       barres_te_renverse,
       {{-0.052347 * 1.35, 0.066701 * 1.35, 0.100373 * 1.35}},
       {{0, 1}},
       {2.458472e-03, 1.663026e-03, 1.136414e-03, 0.0}},
      {"inverted T, six combinations",
       te_renverse_haut,
       barres_te_renverse,
       {{-0.07, 0.09, 0.135},
        {0.05, 0.12, -0.06},
        {-0.02, 0.10, 0.02},
        {0.10, 0.15, 0.10},
        {-0.10, 0.05, -0.05},
        {0.0, 0.13, 0.0}},
       {{0, 1}},
       {2.452346e-03, 1.651179e-03, 1.133778e-03, 0.0}},
      {"rectangle, a row of three bars and a row of two",
       rectangle_30_50,
       {{{-0.09, -0.19}, {0.0, -0.19}, {0.09, -0.19}}, {{-0.09, 0.19}, {0.09, 0.19}}},
       {{0.2, 0.15, 0.0}, {-0.1, 0.08, 0.0}, {0.6, -0.05, 0.0}},
       {},
       {6.217682e-04, 0.0}},
      {"T, two bars in the web and two at the flange ends",
       te,
       {{{-0.05, -0.25}}, {{0.05, -0.25}}, {{-0.3, 0.25}}, {{0.3, 0.25}}},
       {{0.05, 0.25, 0.04}, {-0.05, 0.18, -0.03}},
       {{0, 1}, {2, 3}},
       {4.661301e-04, 5.542999e-04, 0.0, 0.0}},
      // The four corners, each mirrored about both axes, under three combinations that bend
      // the section both ways: several combinations bind the least steel. Their sets were
      // searched from 1.5 times the largest designed area alike, with steel moved from one
      // zone into two others as well, down to steps of 2e-4 of the objective.
      {"rectangle, four corners, three combinations of both signs",
       rectangle_30_50,
       {{{-0.1, -0.2}}, {{0.1, -0.2}}, {{0.1, 0.2}}, {{-0.1, 0.2}}},
       {{-0.15, 0.09, 0.02}, {0.3, 0.16, -0.02}, {-0.05, -0.06, 0.01}},
       {{0, 1}, {2, 3}, {0, 3}, {1, 2}},
       {1.690302303e-04, 4.836785500e-04, 3.408703055e-04, 2.649454804e-05}},
      {"rectangle, four corners, a tension, a compression and a reversed bending",
       rectangle_30_50,
       {{{-0.1, -0.2}}, {{0.1, -0.2}}, {{0.1, 0.2}}, {{-0.1, 0.2}}},
       {{-0.25, 0.05, 0.04}, {0.5, 0.12, 0.03}, {0.1, -0.1, -0.02}},
       {{0, 1}, {2, 3}, {0, 3}, {1, 2}},
       {1.392422373e-04, 4.155880645e-04, 3.587969230e-04, 8.315558386e-05}},
      // Its least steel needs three zones to fall to nothing and one to double together,
      // the bars all yielded and the concrete on its bound: no zone, pair or exchange of two
      // gives anything back from where the optimiser stalls (some 7 % above it).
      {"I, five zones, one skew tension",
       i_50_80,
       {{{0.2, -0.35}}, {{0.2, 0.35}}, {{-0.2, 0.35}}, {{0.0, -0.2}}, {{0.0, 0.2}}},
       {{-0.219484, 0.246970, 0.015953}},
       {{0, 1}, {1, 2}, {3, 4}},
       {7.534131e-04, 0.0, 0.0, 3.906250e-04, 0.0}},
      // The same with a lighter combination that the least steel carries with room: the one
      // that binds must be told from it.
      {"I, five zones, the skew tension and a lighter bending",
       i_50_80,
       {{{0.2, -0.35}}, {{0.2, 0.35}}, {{-0.2, 0.35}}, {{0.0, -0.2}}, {{0.0, 0.2}}},
       {{-0.1, 0.12, 0.0}, {-0.219484, 0.246970, 0.015953}},
       {{0, 1}, {1, 2}, {3, 4}},
       {7.534131e-04, 0.0, 0.0, 3.906250e-04, 0.0}},
      // Tensions with skew bending whose resultant lies within three bars: those bars all
      // yielding carry it, the concrete cracked through, and no steel can do with less than
      // As = -N / fyd (no bar carries more than fyd). The three areas balance N and both
      // moments at fyd, by hand: sum A = -N / fyd, sum A y = Mz / fyd, sum A z = -My / fyd,
      // each raised by a millionth, so that the solver finds them inside the capacity. The
      // first box's least needs bars 1, 2 and 4, and the second's K3, K4 and KL.
      {"box, six bars, one skew tension",
       caisson_six_barres,
       barres_caisson_six,
       {{-0.593321, 0.138594, 0.125898}},
       {{0, 5}, {2, 3}},
       {8.714730e-04, 4.507448e-04, 0.0, 4.242191e-05, 0.0, 0.0}},
      {"box, seven zones, one skew tension",
       caisson_sept_zones,
       zones_caisson_sept,
       {{-0.733176, -0.072339, -0.143612}},
       {{0, 1}, {2, 3}, {0, 3}, {1, 2}, {5, 6}},
       {0.0, 0.0, 4.640025e-04, 4.017898e-05, 0.0, 1.182125e-03, 0.0}},
      // Designs whose objective lies below that of their least steel: the mirrored pairs
      // hold their steel in common, a pair's cm2 weighing 0.9. Their references were found
      // apart from the kernel by a pattern search on the exact solver that lowers the
      // objective, pairs included (each zone and each pair lowered, steel moved from one zone
      // into one or two others, each probe judged by the solver alone, down to steps of 1e-9
      // m2), from every zone at the first of 1e-5 x 1.5^k m2 that the solver accepts. Under
      // one combination, the design of least steel puts it in three zones and loses the
      // pairs' sharing: the boxes by 10 % and 4 %, the others by 4 % to 6 %.
      {"box, seven zones, one skew tension, the mirrored pairs sharing their steel",
       caisson_sept_zones,
       zones_caisson_sept,
       {{-0.733176, -0.072339, -0.143612}},
       {{0, 1}, {2, 3}, {0, 3}, {1, 2}, {5, 6}},
       {4.848854975e-04, 9.164428113e-05, 3.437524455e-04, 7.369584073e-04, 0.0, 1.453182335e-05,
        1.453248347e-05}},
      {"box, six bars, one skew tension, the mirrored pairs sharing their steel",
       caisson_six_barres,
       barres_caisson_six,
       {{-0.593321, 0.138594, 0.125898}},
       {{0, 5}, {2, 3}},
       {1.096843419e-03, 0.0, 0.0, 4.242266524e-05, 0.0, 2.253725984e-04}},
      {"square column, four corners and the centre, one skew tension",
       carre_50,
       {{{-0.2, -0.2}}, {{0.2, -0.2}}, {{0.2, 0.2}}, {{-0.2, 0.2}}, {{0.0, 0.0}}},
       {{-0.5, 0.03, 0.06}},
       {{0, 1}, {0, 3}, {1, 2}, {2, 3}},
       {2.012578252e-04, 5.462423311e-04, 3.737576175e-04, 2.874264001e-05, 0.0}},
      {"rectangle, six zones, one skew tension",
       rectangle_36_55,
       {{{-0.1308, 0.225}},
        {{0.0, -0.225}},
        {{-0.1308, -0.225}},
        {{-0.1308, 0.0}},
        {{0.0904, -0.225}},
        {{0.0, 0.225}}},
       {{-0.349144, 0.042081, 0.018491}},
       {{0, 2}, {1, 5}},
       {0.0, 1.461405175e-04, 0.0, 0.0, 4.704559828e-04, 1.864351377e-04}},
      {"I, eight zones, one skew tension",
       i_48_62,
       {{{0.0, -0.2597}},
        {{0.0, 0.2597}},
        {{-0.1885, -0.2597}},
        {{0.1885, -0.2597}},
        {{-0.1885, 0.2597}},
        {{0.1885, 0.2597}},
        {{-0.108, -0.2597}},
        {{0.108, -0.2597}}},
       {{-0.398586, 0.053508, -0.061909}},
       {{0, 1}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {6, 7}},
       {0.0, 0.0, 5.518613973e-04, 1.791761431e-05, 2.214372542e-04, 0.0, 6.276909285e-05,
        6.276860113e-05}},
      // Several combinations that each bind the design on a bound of its own, one of them
      // where a bar starts to yield: the optimiser's tangent programme finds no lower
      // objective, 2 % above the least.
      {"rectangle 0.4 x 0.6, two mirrored pairs, three combinations",
       rectangle_40_60,
       {{{0.15, 0.25}}, {{-0.15, 0.25}}, {{-0.15, 0.0}}, {{0.15, 0.0}}},
       {{1.146384, 0.386251, 0.028489},
        {1.076675, 0.371723, 0.054124},
        {-0.038616, 0.062585, -0.019996}},
       {{0, 1}, {2, 3}},
       {5.032465484e-04, 6.004238477e-04, 4.140907056e-04, 8.543815825e-04}},
      // Sets found by the search of tests/kernel/outils/chercher_reference.cpp (a pattern
      // search over the zones' shares on the exact solver, each share scaled to the least
      // multiple it accepts; several zones may empty together). The T under one skew
      // combination: its least holds no dust in B2, the bottom bars' mirror (the design once
      // ended 1.2 % above it, with 0.0003 cm2 there).
      {"T, seven zones, one skew combination",
       te_renverse,
       ref_te_sept_zones,
       ref_te_sept_efforts,
       {{0, 1}, {4, 5}},
       {1.863467996e-04, 0.0, 7.889026544e-05, 0.0, 0.0, 0.0, 0.0}},
      // The inverted T under the two combinations that bind it: its least empties four
      // small zones and holds the steel in TC and W2, which no move of one or two zones
      // from a design with steel in all six reaches (the design once ended 3.6 % above).
      {"inverted T, six zones, two combinations",
       te_renverse_haut,
       ref_te_renverse_six_zones,
       ref_te_renverse_six_efforts,
       {{0, 1}, {4, 5}},
       {0.0, 0.0, 0.0, 9.846509079e-04, 0.0, 9.656054358e-04}},
      // Inverted T under one skew combination, the flange at the bottom with B1 and B2 at
      // its ends: their least holds unequal areas in that pair, the saving on the pair's
      // common area traded against the steel the skew moment asks of one side. Sets of the
      // same search. Of a hundred such designs searched (skew 10 to 80 degrees, both
      // orientations of the pair, tensions and compressions, several scales) none ended 1 %
      // above its set. The first stalls and moves to its plane's least (1.2 % above the set
      // without that move); the same section bent 40 degrees ends nearest to its set of them
      // all (its web pair shared where the least holds it unequal); on the last two, whose
      // least holds next to nothing in B1, the least is flat, the same objective reached
      // with the steel moved between B1-B2 and the pair inside the flange. Each set is
      // raised by a millionth: the test's finer sweep of the solver (360 rays, the search's
      // 72) puts the search's sets a few 1e-11 MN.m beyond the capacity.
      {"inverted T, four zones, one skew tension",
       ref_te_renverse_quatre_contour,
       ref_te_renverse_quatre_zones,
       ref_te_renverse_quatre_efforts,
       {{0, 1}, {2, 3}},
       {0.0, 2.392644438e-04, 8.410191567e-05, 1.514530019e-04}},
      {"inverted T, four zones, one tension bent 40 degrees",
       ref_te_renverse_quatre_contour,
       ref_te_renverse_quatre_zones,
       ref_te_renverse_quatre_efforts_40,
       {{0, 1}, {2, 3}},
       {1.464650506e-04, 3.198708640e-04, 9.269939909e-07, 7.358014802e-06}},
      {"inverted T, seven zones, one skew tension, B1 at -y",
       ref_te_renverse_sept_contour,
       ref_te_renverse_sept_zones,
       ref_te_renverse_sept_efforts,
       {{0, 1}, {3, 4}, {5, 6}},
       {4.849202621e-06, 1.683688259e-04, 0.0, 3.753057284e-04, 3.753057284e-04, 0.0, 0.0}},
      {"inverted T, six zones, one small skew tension bent the other way",
       ref_te_renverse_six_bis_contour,
       ref_te_renverse_six_bis_zones,
       ref_te_renverse_six_bis_efforts,
       {{0, 1}, {2, 3}, {4, 5}},
       {5.508598315e-06, 5.932823702e-05, 0.0, 0.0, 2.269289236e-04, 2.269289236e-04}},
      // The lowering ends at the first zone whose exchanges give steel back, before the
      // optimiser: where the check, whose exchanges have a fixed raise, then finds nothing,
      // the pass once ended 5 % above the inverted T's bound (and 2 % above a least of the I
      // that the search does not reach: its bound lies 1.5 % above that least). The
      // exchanges made again along their kink, or taken up again after the optimiser, reach
      // the inverted T's (without both it ends 4 % above).
      cas_te_renverse_deux(),
      cas_i_cinq(),
      // The same two under combinations within their hull, five and forty in all, whose least
      // is theirs: data files of this family ended 6 % above it (the inverted T under forty)
      // and 2 % above (the I under five) at an earlier build; without the exchanges made again
      // and taken up again, the inverted T under five ends 4 % above its bound.
      dans_l_enveloppe(cas_te_renverse_deux(),
                       "inverted T, seven zones, two tensions and three within them", 5),
      dans_l_enveloppe(cas_te_renverse_deux(),
                       "inverted T, seven zones, two tensions and 38 within them", 40),
      dans_l_enveloppe(cas_i_cinq(), "I, five zones, three combinations and two within them", 5),
      dans_l_enveloppe(cas_i_cinq(), "I, five zones, three combinations and 37 within them", 40),
      // Steel moved within a mirrored pair: under one skew combination the least holds less in
      // B2 than the stalled design and more in B1, the saving on the pair's common area
      // traded against the steel the skew puts on one side. Only the move within the pair,
      // by its least raise, reaches it: no zone, pair or exchange of a fixed raise does (the
      // design once stayed 1.5 % to 2.2 % above it).
      cas_paire_biaise("inverted T, skew tension, the pair's least unequal", 0,
                       {1.028761794e-03, 3.088570794e-04, 1.336965898e-03, 0.0}),
      cas_paire_biaise("inverted T, larger tension bent further, the pair's least unequal", 1,
                       {9.861620394e-04, 4.841937116e-04, 1.226119358e-03, 0.0}),
      cas_paire_biaise("inverted T, tension bent further, the pair's least unequal", 2,
                       {8.653130089e-04, 4.244002538e-04, 1.083451842e-03, 0.0}),
      cas_paire_biaise("inverted T, small tension bent further, the pair's least unequal", 3,
                       {1.002469180e-03, 5.239651888e-04, 1.191946142e-03, 0.0}),
      cas_paire_biaise("inverted T, skew bending alone, the pair's least unequal", 4,
                       {8.859155225e-04, 4.573877772e-04, 1.044791456e-03, 0.0}),
      // Near twins: the I under its three compressions, each followed by a copy whose
      // efforts are times 1 + 1e-6, held to half a per cent of its own set (the set of the
      // three raised by a millionth is the same): the walk once collapsed 1.9 % above it, the
      // correction of a refused step taking the twin of the load case that refused it beyond
      // its bounds.
      cas_i_quatre(),
      {"I, four zones, three compressions each followed by a near twin",
       i_50_80,
       ref_i_quatre_zones,
       ref_jumelles(ref_i_quatre_efforts, 1e-6),
       {{0, 1}, {0, 2}},
       {8.326793647e-04, 7.454838880e-04, 8.712740839e-05, 7.555579947e-06},
       1.005},
      // Exchanges made again while each gave back a thousandth of the objective ended this
      // inverted T in a higher basin, 0.6 % above its set: they are made again only where they
      // give back half a hundredth, what the check asks of a move.
      {"inverted T, four zones, two tensions bent both ways",
       ref_te_renverse_six_contour,
       ref_te_renverse_echanges_zones,
       ref_te_renverse_echanges_efforts,
       {{0, 1}},
       {3.015700296e-03, 1.384965384e-03, 1.930604649e-03, 0.0},
       1.005},
      // The T of four zones under five compressions whose exchanges, made again while they
      // gave back a thousandth, doubled its cost for the same design.
      {"T, four zones, five compressions bent both ways",
       te_renverse,
       ref_te_quatre_zones,
       ref_te_quatre_efforts,
       {{0, 1}},
       {6.761489031e-04, 6.761489031e-04, 1.180211152e-03, 1.681306390e-04}},
      // Inverted T under one skew tension whose check finds minimal the design lowered from
      // its plane's least without its dust: the optimiser run from the plane's least itself
      // reaches the least (the design once stayed 0.5 % and 1.6 % above it).
      {"inverted T, three zones, one skew tension, least from the plane's",
       ref_te_renverse_plan_contour,
       ref_te_renverse_plan_zones,
       ref_te_renverse_plan_efforts,
       {{1, 2}},
       {5.955454929e-04, 0.0, 2.816934347e-03},
       1.005},
      {"inverted T, three single zones, one skew tension, least from the plane's",
       ref_te_renverse_plan_bis_contour,
       ref_te_renverse_plan_bis_zones,
       ref_te_renverse_plan_bis_efforts,
       {},
       {9.059187627e-04, 0.0, 3.224667418e-03},
       1.005},
      // T under one skew tension whose walk from the plane's least takes no step: the check
      // and a lowering from the plane's least reach the least, with steel in a fourth zone
      // (the design once stayed 2.6 % above it, the walk from there dropped).
      {"T, eight zones, one skew tension, least from the plane's after a walk of no step",
       ref_te_huit_plan_contour,
       ref_te_huit_plan_zones,
       ref_te_huit_plan_efforts,
       {{0, 1}, {2, 3}, {5, 6}},
       {0.0, 0.0, 5.270579651e-04, 1.211418322e-04, 0.0, 0.0, 0.0, 0.0},
       1.005},
      // I under one skew tension, its four bars along the bottom flange in two pairs: the
      // walk stalls where the plane of its stall gives nothing back, and the check finds
      // the design minimal with one pair at 1.8 and 3.8 cm2, 2.3 % above the least, which
      // holds that pair equal; steel moved from the zone that holds more into the other
      // brings it within 0.3 % of the least. The search's set is raised by a millionth, as
      // above.
      {"I, four zones along the bottom flange, one skew tension",
       ref_i_quatre_pied_contour,
       ref_i_quatre_pied_zones,
       ref_i_quatre_pied_efforts,
       {{0, 1}, {2, 3}},
       {2.979003062e-04, 2.979003062e-04, 4.680177435e-04, 3.546061187e-04}},
      {"rectangle, eight zones, eight tensions with skew bending",
       rectangle_38_92,
       {{{-0.1377, -0.412}},
        {{0.1377, -0.412}},
        {{-0.1377, 0.412}},
        {{0.1377, 0.412}},
        {{-0.1377, 0.0}},
        {{0.1377, 0.0}},
        {{0.0, -0.412}},
        {{0.0, 0.412}}},
       {{-0.471496, 0.257443, 0.032569},
        {-0.543009, 0.253886, 0.084015},
        {-0.230926, 0.337959, 0.036761},
        {-0.482953, 0.330838, 0.072385},
        {-0.18833, 0.385415, 0.096622},
        {-0.612594, 0.285733, 0.042369},
        {-0.301467, 0.215314, 0.09057},
        {-0.455321, 0.361209, 0.031957}},
       {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {4, 5}, {6, 7}},
       {3.226908195e-04, 1.195811281e-03, 0.0, 7.375386941e-05, 0.0, 0.0, 0.0, 0.0}},
  };
  return cas;
}

class dim_reference_table : public dim_reference_test,
                            public testing::WithParamInterface<std::size_t> {};

TEST_P(dim_reference_table, within_1_percent_of_a_set_the_solver_accepts_or_says_so) {
  const cas_reference& c = cas_references()[GetParam()];
  SCOPED_TRACE(c.nom);
  // The reference itself is carried.
  ASSERT_LE(excedent_max(c, c.reference), 0.0);
  construire_zones(c);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner(c.efforts);
  const zn8_statut statut = ier;
  ASSERT_EQ(statut[0], 0);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  std::vector<double> a;
  for (std::size_t k = 0; k < c.zones.size(); ++k) a.push_back(aire(k));
  // The design carries every combination by the solver, to the kernel's precision on efforts.
  EXPECT_LE(excedent_max(c, a), 1e-5 * effort_max(c));
  const double obtenu = objectif_zones(c, a), reference = objectif_zones(c, c.reference);
  if (statut[1] != dim_non_optimale) {
    EXPECT_LE(obtenu, c.marge * reference) << obtenu / reference;
  }
  // No zone holds dust that the solver does without: a hundredth of the objective at most,
  // moved into another zone that holds steel, the objective rising by a thousandth at most.
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!(a[k] > 0.0) || a[k] > 0.01 * obtenu) continue;
    for (std::size_t j = 0; j < a.size(); ++j) {
      if (j == k || !(a[j] > 0.0)) continue;
      std::vector<double> b = a;
      b[j] += b[k];
      b[k] = 0.0;
      if (objectif_zones(c, b) > 1.001 * obtenu) continue;
      EXPECT_GT(excedent_max(c, b), 0.0) << "zone " << k << " holds " << a[k] << " m2 of dust";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(sections, dim_reference_table,
                         testing::Range(std::size_t{0}, cas_references().size()));

// Near twins: a load table's combination and the same one written to another rounding, or
// with a variable load of next to no effort, their efforts a millionth or a hundred-thousandth
// apart. The I of four zones under three compressions, each followed by such a twin, is
// designed within half a per cent of the design of the three (its walk once collapsed 1.9 %
// above it: the correction of a refused step took the twin of the load case that refused it
// beyond its bounds), and the exact solver carries every combination, the twins included.
// The table above holds the design of the three to a set found apart.
TEST_F(dim_reference_test, near_twins_are_designed_as_their_distinct_set) {
  const cas_reference c = cas_i_quatre();
  zn8_statut statut{};
  const std::vector<double> distinct = concevoir(c, c.efforts, statut);
  ASSERT_EQ(statut[0], 0);
  const double objectif_distinct = objectif_zones(c, distinct);
  for (const double ecart : {1e-6, 1e-5}) {
    SCOPED_TRACE(ecart);
    cas_reference jumelles = c;
    jumelles.efforts = ref_jumelles(c.efforts, ecart);
    const std::vector<double> a = concevoir(jumelles, jumelles.efforts, statut);
    ASSERT_EQ(statut[0], 0);
    EXPECT_LE(objectif_zones(jumelles, a), 1.005 * objectif_distinct)
        << objectif_zones(jumelles, a) / objectif_distinct;
    EXPECT_LE(excedent_max(jumelles, a), 1e-5 * effort_max(jumelles));
  }
}

// The inverted T of six zones under its two combinations: the walk ends with steel in four
// small zones, which its least holds none of (the table above holds its objective to 1 %).
// The first check moves it to the least over the plane of the combination that binds, which
// empties them, an exchange between the two zones left moves its steel along the kink it
// lies on, and the pass ends there without running the optimiser again (it once ran it
// twice more, from the design without the small zones and then from the plane's least, and
// the whole design cost 30 % more). Each run of an optimiser starts by solving its
// design's equilibria, which the trace ends with "Fin Initialisation Deformations": the
// first optimiser's, then the second's walk.
TEST_F(dim_reference_test, six_zone_inverted_t_is_finished_without_running_the_optimiser_again) {
  const cas_reference c{"inverted T, six zones",
                        ref_te_renverse_six_contour,
                        ref_te_renverse_six_zones,
                        ref_te_renverse_six_efforts,
                        {},
                        {}};
  ASSERT_NO_FATAL_FAILURE(construire_zones(c));
  zn8_err_afficher_erreur_et_arreter();
  const std::filesystem::path fichier = std::filesystem::temp_directory_path() /
                                        ("vok_test_six_zones_" + std::to_string(::getpid()) + ".tra");
  zn8_fixer_trace_dimensionnement(99, fichier.string(), true, true, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  dimensionner(c.efforts);
  const zn8_statut statut = ier;
  zn8_clore_trace_dimensionnement();
  const std::string trace = lire_fichier(fichier);
  std::filesystem::remove(fichier);
  ASSERT_EQ(statut[0], 0);
  EXPECT_NE(statut[1], dim_non_optimale);
  int optimisations = 0;
  for (std::size_t p = trace.find("Fin Initialisation Deformations"); p != std::string::npos;
       p = trace.find("Fin Initialisation Deformations", p + 1))
    ++optimisations;
  EXPECT_EQ(optimisations, 2);
}

// The walk once more from a plane's least (after the check finds minimal the design lowered
// there without its dust) is run where it can pay: where the first walk had moved steel
// between the zones (the inverted T of three zones: from there it reaches its least), or
// where that least holds a small zone (the T of eight zones: the rounds of the pass from
// there reach its least). Where the first walk stalled at the start areas scaled alike and
// the least holds no small zone, the walk from there stalls at once as well: the T of seven
// zones once spent a ninth of its design on it, for nothing. Each design stays within its
// bound (the reference table); here, whether the walk ran, as the trace tells.
TEST_F(dim_reference_test, the_walk_from_the_planes_least_runs_only_where_it_can_pay) {
  const struct {
    const char* nom;
    bool marche;
  } cas[] = {{"T, seven zones, one skew combination", false},
             {"inverted T, three zones, one skew tension, least from the plane's", true},
             {"T, eight zones, one skew tension, least from the plane's after a walk of no step", true}};
  for (const auto& essai : cas) {
    SCOPED_TRACE(essai.nom);
    const auto it =
        std::find_if(cas_references().begin(), cas_references().end(),
                     [&](const cas_reference& r) { return std::string(r.nom) == essai.nom; });
    ASSERT_NE(it, cas_references().end());
    zn8_quitter();
    zn8_creer_section(sect, ier);
    ASSERT_NO_FATAL_FAILURE(construire_zones(*it));
    zn8_err_afficher_erreur_et_arreter();
    const std::filesystem::path fichier = std::filesystem::temp_directory_path() /
                                          ("vok_test_marche_" + std::to_string(::getpid()) + ".tra");
    zn8_fixer_trace_dimensionnement(99, fichier.string(), true, true, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    dimensionner(it->efforts);
    const zn8_statut statut = ier;
    zn8_clore_trace_dimensionnement();
    const std::string trace = lire_fichier(fichier);
    std::filesystem::remove(fichier);
    ASSERT_EQ(statut[0], 0);
    // The pass reached the plane's least and checked the design lowered there.
    EXPECT_NE(trace.find("moindre acier au plan de la sollicitation"), std::string::npos);
    EXPECT_EQ(trace.find("marche reprise") != std::string::npos, essai.marche);
  }
}

// The finishing pass runs the optimiser again from each design it lowers; a failure of the
// kernel in the middle of one of its steps (here the first preparation of a load case after
// a solve refused a step, to correct it, made to fail once by the seam) leaves the areas
// that step was trying, which no control accepted. The pass puts back the
// design the optimiser started from, ends on it, and says it not shown minimal: the last
// control accepts that design with its margin. The design is the rectangle with two bars
// at its top and two at mid-height under three combinations, whose optimiser, run again
// after the check's move to the least objective over the planes, has steps refused.
TEST_F(dim_reference_test, a_failure_in_a_step_of_the_optimiser_run_again_puts_back_its_start) {
  const cas_reference& c = *std::find_if(
      cas_references().begin(), cas_references().end(),
      [](const cas_reference& r) { return std::string(r.nom).starts_with("rectangle 0.4 x 0.6"); });
  construire_zones(c);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  zn8_par().zn8_par_trace_equilibre = true;
  const auto sonde = [] { return !zn8_par().zn8_par_trace_equilibre; };
  const auto remplissages = [&] {
    std::vector<double> r;
    for (std::size_t k = 0; k < c.zones.size(); ++k)
      r.push_back(section().lst_zones.at(numero(k)).c_remplissage);
    return r;
  };
  // Where the pass goes from a probe to a solve of its own (the optimiser run again after
  // the check's probes, or the check's search over the planes), the design it starts from;
  // then whether its last solve (not a probe's) was refused.
  bool sonde_avant = false, refuse = false;
  std::vector<double> depart;
  int echecs = 0;
  const crochet_solve solves([&](bool bornes, bool, zn8_statut& ier_2) {
    if (bornes && !sonde()) refuse = ier_2[0] != 0;
  });
  const crochet_preparation preparations([&](int, zn8_statut& ier_2) {
    const bool sonde_ici = sonde();
    if (sonde_avant && !sonde_ici) {
      depart = remplissages();
      refuse = false;
    }
    sonde_avant = sonde_ici;
    if (sonde_ici || depart.empty() || !refuse || echecs > 0 || remplissages() == depart) return true;
    ++echecs;
    ier_2 = {err_alloc, 0};
    return false;
  });
  dimensionner(c.efforts);
  const zn8_statut statut = ier;
  ASSERT_EQ(echecs, 1);
  EXPECT_EQ(statut, (zn8_statut{0, dim_non_optimale}));
  const std::vector<double> fin = remplissages();
  for (std::size_t k = 0; k < fin.size(); ++k)
    EXPECT_NEAR(fin[k], depart[k] * (1.0 + dim_marge_finale), 1e-12 * depart[k]) << "zone " << k;
}

// The capacity of the inverted T at the normal force of its skew tension is not convex: as
// the direction of the strain gradient turns, the compressed concrete moves from the top
// corner of the web to the end of the flange, and the boundary of the ultimate moments
// bends inwards between. The plane below, at the edge of the concrete's bound, carries a
// load there (its efforts checked by a fibre sum apart: 1200 x 1200 fibres a rectangle give
// N, My, Mz within 6e-7 of them); the load lies beyond the line of some side of the ultimate
// moments' polygon, yet inside the polygon, and along its own ray within the boundary.
TEST(capacite_exacte, a_load_inside_a_capacity_that_is_not_convex_has_no_excess) {
  const std::vector<oracle_barre> barres{
      {-0.1, 0.4, 2.463282467e-03}, {0.1, 0.4, 1.638313362e-03}, {-0.1, 0.15, 1.142585786e-03}};
  const oracle_beton beton = oracle_beton::ec2(fck);
  const oracle_section s({te_renverse_haut.begin(), te_renverse_haut.end()}, barres, beton,
                         oracle_acier{});
  const std::array<double, 3> plan{-6.468877537808e-03, 1.565204415957e-02, 1.950247331671e-02};
  // Within the bounds: the most compressed corner of the concrete at eps_cu2 less 9e-8, the
  // bars far from -eps_uk.
  const auto deformation = [&plan](double y, double z) { return plan[0] + plan[1] * z - plan[2] * y; };
  double e_max = -1.0;
  for (const auto& [y, z] : te_renverse_haut) e_max = std::max(e_max, deformation(y, z));
  ASSERT_LE(e_max, beton.eps_cu2);
  for (const oracle_barre& b : barres) ASSERT_GT(deformation(b.y, b.z), -0.01);
  const std::array<double, 3> f = s.efforts(plan);
  EXPECT_NEAR(f[0], -0.052347 * 1.35, 1e-6);
  EXPECT_NEAR(f[1], 0.066701 * 1.35, 1e-6);
  EXPECT_NEAR(f[2], 0.100373 * 1.35, 1e-6);
  // Beyond the line of a side: the polygon turns inwards.
  const std::vector<std::array<double, 2>> m = *s.moments_ultimes(f[0], 360);
  double au_dela_d_une_droite = -1.0;
  for (std::size_t k = 0; k < m.size(); ++k) {
    const auto& a = m[k];
    const auto& b = m[(k + 1) % m.size()];
    au_dela_d_une_droite =
        std::max(au_dela_d_une_droite, ((b[0] - a[0]) * (a[1] - f[2]) - (b[1] - a[1]) * (a[0] - f[1])) /
                                           std::hypot(b[0] - a[0], b[1] - a[1]));
  }
  EXPECT_GT(au_dela_d_une_droite, 1e-4);
  const double moment = std::hypot(f[1], f[2]);
  EXPECT_LE(*s.excedent(f[0], f[1], f[2], 360), 0.0);
  EXPECT_GE(*s.moment_resistant(f[0], std::atan2(f[2], f[1])), moment);
  // Moved 0.1 % further along its ray, the load is beyond the capacity by both measures.
  const double au_dela = 1.001;
  EXPECT_GT(*s.excedent(f[0], au_dela * f[1], au_dela * f[2], 360), 0.0);
  EXPECT_LT(*s.moment_resistant(f[0], std::atan2(f[2], f[1])), au_dela * moment);
}

// The beam 0.3 x 0.5 with a row of three bars and a row of two, both designable, under a
// tension of 1e-9 MN: at the areas such a load needs, the section is so soft at the zero
// deformation that a solve from there finds no equilibrium, while a solve from a nearby
// equilibrium, as the optimiser's controls start, does. The design ends, and its areas
// carry the tension when solved from zero with the bounds enforced, as a verification
// solves them: the last control of a design solves from zero.
TEST_F(dim_reference_test, a_tiny_tension_is_designed_on_areas_that_balance_from_zero) {
  const cas_reference c{"tiny tension",
                        rectangle_30_50,
                        {{{-0.09, -0.19}, {0.0, -0.19}, {0.09, -0.19}}, {{-0.09, 0.19}, {0.09, 0.19}}},
                        {{-1e-9, 0.0, 0.0}},
                        {},
                        {}};
  construire_zones(c);
  dimensionner(c.efforts);
  ASSERT_EQ(ier[0], 0);
  std::array<double, 3> d{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, c.efforts[0], d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

// Tiny loads with bending on the four-corner rectangle (bars at z = -0.2 and 0.2, the
// fibres at z = -0.25 and 0.25) and on the I 0.5 x 0.8 (bars at a corner of the lower
// flange, at both corners of the upper one, low and high in the web; fibres at -0.4 and
// 0.4): so little steel balances them that the section's stiffness at the zero deformation
// lies below the solves' force precision, and the solves cannot tell the least steel
// itself. The design carries the load when solved from zero with the bounds enforced, as a
// verification solves it, holds no less steel than the hand bounds allow and at most a
// tenth of a mm2, keeps steel only where the load needs some, and holds within 1 % of the
// least steel that those solves accept in one bar alone, or says "not minimal" (at such
// areas the solves from zero accept a smaller part of the steel where they refused a larger
// one: no search can tell their least).
//
// Hand bounds, the bars at most at fyd, the concrete in compression only (C >= 0, between
// the bottom fibre z_b and the top fibre z_t): the forces sum to N, so the bars' tensions
// give at least -N; about the top fibre, sum F_i (z_i - z_t) >= My - z_t N, and about the
// bottom fibre -sum F_i (z_i - z_b) >= -(My - z_b N), each |z_i - z_t| and |z_i - z_b| at
// most the largest such lever of the bars (the bars' forces within 1e-5 of the load, the
// force precision of an equilibrium). On the rectangle, where the load's line lies below
// the bottom bars (My / N < -0.2), the bottom bars alone with the top of the concrete carry
// it: the top bars need no steel; bent the other way, the bottom bars need none. Each zone
// holding steel lists at least 1 cm2: where one bar alone, given the whole steel of the
// design, carries the load when solved from zero, the design keeps that one zone alone.
TEST_F(dim_frais_test, a_tiny_load_with_bending_keeps_the_least_steel_where_it_is_needed) {
  const double fyd = 500.0 / 1.15;
  const points_yz barres_i{{0.2, -0.35}, {0.2, 0.35}, {-0.2, 0.35}, {0.0, -0.2}, {0.0, 0.2}};
  struct cas {
    const points_yz& contour;
    const points_yz& barres;
    double n, my;
    std::vector<std::size_t> vides;  // the bars left without steel
    bool infime = true;              // false: the last control raised the areas, each under 1 cm2
  };
  const std::vector<cas> table{{rectangle_30_50, quatre_coins, -1e-9, 1e-9, {2, 3}},
                               {rectangle_30_50, quatre_coins, -1e-15, 1e-15, {2, 3}},
                               {rectangle_30_50, quatre_coins, -1e-12, 1e-9, {2, 3}},
                               {rectangle_30_50, quatre_coins, 1e-9, 1e-9, {2, 3}},
                               {rectangle_30_50, quatre_coins, -1e-9, -1e-9, {0, 1}},
                               {rectangle_30_50, quatre_coins, -1e-12, -1e-9, {0, 1}},
                               {rectangle_30_50, quatre_coins, -1e-9, 1e-15, {}},
                               {i_50_80, barres_i, -1e-9, -1e-9, {0, 3}},
                               {i_50_80, barres_i, -1e-9, 1e-9, {}, false}};
  for (const cas& c : table) {
    SCOPED_TRACE(testing::Message() << c.barres.size() << " bars, N " << c.n << " My " << c.my);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    const cas_frais f{"tiny load", c.contour, c.barres, {{c.n, c.my, 0.0}}};
    construire(f);
    dimensionner(f.efforts);
    const zn8_statut statut = ier;
    ASSERT_EQ(statut[0], 0);
    std::vector<double> a;
    double total = 0.0;
    for (std::size_t k = 0; k < c.barres.size(); ++k) {
      a.push_back(aire(k));
      total += a.back();
      EXPECT_LE(a.back(), 1e-4) << "bar " << k << " lists more than 1 cm2";
    }
    double z_b = c.contour[0][1], z_t = c.contour[0][1], levier = 0.0;
    for (const auto& [y, z] : c.contour) {
      z_b = std::min(z_b, z);
      z_t = std::max(z_t, z);
    }
    for (const auto& [y, z] : c.barres) levier = std::max({levier, z_t - z, z - z_b});
    // To the force precision of an equilibrium, 1e-5 of the load.
    EXPECT_GE(total * fyd, std::max(-c.n, 0.0) * (1.0 - 1e-5));
    EXPECT_GE(total * fyd * levier, (c.my - z_t * c.n) * (1.0 - 1e-5));
    EXPECT_GE(total * fyd * levier, -(c.my - z_b * c.n) * (1.0 - 1e-5));
    if (c.infime) {
      EXPECT_LE(total, 1e-7);
    }
    for (std::size_t k : c.vides) EXPECT_EQ(a[k], 0.0) << "bar " << k;
    std::array<double, 3> d{0, 0, 0};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f.efforts[0], d, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    const auto gardees = std::count_if(a.begin(), a.end(), [](double x) { return x > 0.0; });
    // Whether bar k alone, of area aire_k (m2), carries the load in a solve from zero with
    // the bounds.
    const auto porte_seule = [&](std::size_t k, double aire_k) {
      for (std::size_t m = 0; m < c.barres.size(); ++m) {
        double unite = 0.0;
        zn8_lire_param_zone(sect, numero(m), &unite, nullptr, ier);
        zn8_fixer_c_remplissage(sect, numero(m), m == k ? aire_k / unite : 0.0, ier);
      }
      d = {0, 0, 0};
      zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f.efforts[0], d, ier);
      return ier == zn8_statut{0, 0};
    };
    bool une_barre_porte = false;
    for (std::size_t k = 0; k < c.barres.size() && !une_barre_porte; ++k)
      une_barre_porte = porte_seule(k, total);
    SCOPED_TRACE(une_barre_porte ? "one bar alone carries the load" : "no bar alone carries it");
    if (une_barre_porte) {
      EXPECT_EQ(gardees, 1);
    }
    // The design's steel against the least that a verification accepts in one bar alone,
    // found apart: for each bar, halvings from the design's whole steel while a solve from
    // zero with the bounds carries the load, then a bisection. Within 1 % of the least of
    // them, or said not minimal.
    double borne = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < c.barres.size(); ++k) {
      double accepte = 1e-4, refuse = 0.0;
      if (!porte_seule(k, accepte)) continue;
      for (int n = 0; n < 80 && refuse == 0.0; ++n)
        porte_seule(k, 0.5 * accepte) ? accepte *= 0.5 : refuse = 0.5 * accepte;
      for (int n = 0; n < 20; ++n) {
        const double milieu = 0.5 * (refuse + accepte);
        (porte_seule(k, milieu) ? accepte : refuse) = milieu;
      }
      borne = std::min(borne, accepte);
    }
    if (statut[1] != dim_non_optimale && std::isfinite(borne)) {
      EXPECT_LE(total, 1.01 * borne) << total / borne;
    }
  }
}

// The last control of a design on a bar that carries a pure tension N on its plateau at
// exactly As = N / fyd, the edge of what it carries: the control accepts the areas with a
// relative margin of 1e-7 of their own, so that the designed bar keeps carrying N when it is
// solved again in another frame or to another rounding.
TEST_F(dim_frais_test, the_last_control_keeps_a_margin_on_the_areas) {
  const double fyd = 500.0 / 1.15, n = 0.3, unite = 1e-4;
  construire({"one bar", rectangle_30_50, {{0.0, 0.0}}, {}});
  zn8_fixer_param_zone(sect, numero(0), unite, std::nullopt, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const std::vector<int> etats_lim{etat}, etats{1};
  matrice efforts(3, 1);
  efforts(0, 0) = -n;
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  dim_donnees dd;
  preparer_donnees(dd, sollicitations, unite);
  gbd_zone& barre = section().lst_zones.at(numero(0));
  const double c0 = n / fyd / unite;
  barre.c_remplissage = c0;
  dim_deformations deforms(1);
  dim_controle_final(dd, deforms, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_GE(barre.c_remplissage, c0 * (1.0 + 0.5e-7));
  EXPECT_LE(barre.c_remplissage, c0 * (1.0 + 2e-7));
}

// The control of an optimiser's step starts each load case from its last equilibrium, and
// must tell from there what a solve from zero tells, on both sides of a strain bound. Four
// bars in pure tension on the hardening branch of their law reach the 5 % bound at
// As = N / fud; each step is controlled from the equilibrium at 1 % more steel. By the law,
// the strain at As is that of the stress N / As on its branch, and an equilibrium within the
// solve's residual (1e-5 N) lies within 1e-5 N / (Et As) of it: a step whose exact strain
// lies within the bound by more than twice that is accepted, one beyond it by more is
// refused, and none is accepted beyond it by more than that.
TEST_F(dim_frais_test, a_step_on_a_strain_bound_is_told_from_the_last_equilibrium_as_from_zero) {
  const double es = 200000.0, fyd = 500.0 / 1.15, fud = 1.08 * fyd, eps_ud = 0.05;
  const double n = 0.3, unite = 1e-4, nbre_barres = 4.0;
  const oracle_beton b = oracle_beton::ec2(fck);
  zn8_loi_parabole_rectangle_avec_bornes(beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false, 33554432.0,
                                         ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zn8_loi_passif_ec2_elu(acier, etat, es, fyd, fud, eps_ud, true, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zone(1, zn8_par_contour, beton, rectangle_30_50);
  zone(numero(0), zn8_par_semis, acier, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}}, 1);
  zn8_fixer_dimensionnable(sect, numero(0), true, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zn8_fixer_param_zone(sect, numero(0), unite, std::nullopt, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));

  const std::vector<int> etats_lim{etat}, etats{1};
  matrice efforts(3, 1);
  efforts(0, 0) = -n;
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  dim_donnees dd;
  preparer_donnees(dd, sollicitations, unite);
  ASSERT_NO_FATAL_FAILURE(preparer_lignes(dd));

  const double et = (fud - fyd) / (eps_ud - fyd / es);
  const double c_bord = n / fud / (nbre_barres * unite);
  // The strain of the bars (tension negative) at fill coefficient c, and how far the
  // tolerance of a solve moves it.
  const auto deformation = [&](double c) {
    return -(fyd / es + (n / (nbre_barres * unite * c) - fyd) / et);
  };
  const auto ecart = [&](double c) { return 1e-5 * n / (et * nbre_barres * unite * c); };
  gbd_zone& barres = section().lst_zones.at(numero(0));
  for (const double relatif : {-1e-3, -1e-4, -3e-5, -1e-6, 0.0, 1e-6, 3e-5, 1e-4, 1e-3}) {
    SCOPED_TRACE(relatif);
    barres.c_remplissage = 1.01 * c_bord;
    dim_deformations deforms(1);
    dim_controler(dd, deforms, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    dd.depart_zero_restant = {0};
    dd.depart_zero_saut = {1};

    const double c = c_bord * (1.0 + relatif);
    barres.c_remplissage = c;
    loc_refus refus;
    loc_controler(dd, deforms, ier, &refus);
    const bool accepte = ier[0] == 0;
    const double dans_borne = deformation(c) + eps_ud;  // > 0 within the bound
    if (dans_borne > 2.0 * ecart(c)) {
      EXPECT_TRUE(accepte) << dans_borne;
    }
    if (dans_borne < -2.0 * ecart(c)) {
      EXPECT_FALSE(accepte) << dans_borne;
    }
    if (accepte) {
      EXPECT_GE(dans_borne, -2.0 * ecart(c));
      EXPECT_NEAR(deforms[0][0], deformation(c), 2.0 * ecart(c));
    }
  }
}

// ---- The safeguards of a design, reached through the kernel's seams ----

// Four bars of one zone at the corners of the beam carry a pure tension N on their
// plateau from As = N / fyd (hand calculation: 0.3 / (500 / 1.15) = 6.9 cm2). The seam makes
// every solve from zero with the bounds enforced refuse while the zone holds less than a
// threshold, as a section too soft at zero: the solves from the last equilibria still
// accept it.
class dim_garde_fous_test : public dim_frais_test {
 protected:
  static constexpr double fyd = 500.0 / 1.15, n = 0.3, unite = 1e-4, nbre_barres = 4.0;
  static constexpr double c_bord = n / fyd / (nbre_barres * unite);  // As = N / fyd

  void SetUp() override {
    dim_frais_test::SetUp();
    ASSERT_NO_FATAL_FAILURE(construire_lois());
    zone(1, zn8_par_contour, beton, rectangle_30_50);
    zone(numero(0), zn8_par_semis, acier, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}}, 1);
    zn8_fixer_dimensionnable(sect, numero(0), true, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zn8_fixer_param_zone(sect, numero(0), unite, std::nullopt, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    efforts(0, 0) = -n;
    dd = dim_donnees{};
    preparer_donnees(dd, sollicitations, unite);
    ASSERT_NO_FATAL_FAILURE(preparer_lignes(dd));
  }

  gbd_zone& barre() { return section().lst_zones.at(numero(0)); }
  std::size_t rang_barre() {
    return static_cast<std::size_t>(std::find(dd.pt_zones.begin(), dd.pt_zones.end(), &barre()) -
                                    dd.pt_zones.begin());
  }
  // The seam: a solve from zero refused while the bar holds less than `seuil` times As.
  crochet_solve refuser_sous(double seuil) {
    return crochet_solve::depuis_zero_refuse(
        [this, seuil] { return barre().c_remplissage < seuil * c_bord; });
  }

  const std::vector<int> etats_lim{etat}, etats{1};
  matrice efforts{3, 1};
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  dim_donnees dd;
  dim_deformations deforms{1};
};

// The last control solves every load case from zero, whatever its last equilibrium tells:
// a bar at twice As, well within its bounds from its last equilibrium, is refused by the
// last control when the solve from zero refuses it, while the control of an optimiser's
// step, which starts from the last equilibrium, accepts it.
TEST_F(dim_garde_fous_test, the_last_control_solves_from_zero_alone) {
  barre().c_remplissage = 2.0 * c_bord;
  dim_controler(dd, deforms, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_NE(dd.equilibres[0], (std::array<double, 3>{0.0, 0.0, 0.0}));
  const crochet_solve refus = refuser_sous(3.0);
  loc_refus refus_pas;
  loc_controler(dd, deforms, ier, &refus_pas);
  EXPECT_EQ(ier, (zn8_statut{0, 0})) << "a step's control starts from the last equilibrium";
  dim_controler(dd, deforms, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  dim_controle_final(dd, deforms, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
}

// A design of the second optimiser that the last control refuses is raised towards the
// start areas (3 As here) by the least part (bisection in 1024ths of the raise) that the
// control accepts, here from 1.01 As to the threshold of 1.5 As, and said not minimal; the
// same refusal without the raise, or a threshold above the start area, leaves it refused.
TEST_F(dim_garde_fous_test, a_design_the_last_control_refuses_is_raised_towards_the_start_areas) {
  struct cas {
    const char* nom;
    bool relever;
    double seuil;  // times As
    bool accepte;
  };
  for (const cas& c : {cas{"raised", true, 1.5, true}, cas{"not raised", false, 1.5, false},
                       cas{"even the start refused", true, 4.0, false}}) {
    SCOPED_TRACE(c.nom);
    dd.non_optimale = false;
    dd.sauve_c_rempl[rang_barre()] = 3.0 * c_bord;
    barre().c_remplissage = 1.01 * c_bord;
    const crochet_solve refus = refuser_sous(c.seuil);
    dim_controle_final(dd, deforms, ier, c.relever);
    EXPECT_EQ(ier[0] == 0, c.accepte) << ier[0];
    EXPECT_EQ(dd.non_optimale, c.accepte);
    if (!c.accepte) continue;
    const double montee = (3.0 - 1.01) * c_bord / 1024.0;
    EXPECT_GE(barre().c_remplissage, c.seuil * c_bord);
    EXPECT_LE(barre().c_remplissage, (c.seuil * c_bord + montee) * (1.0 + 2e-7));
  }
}

// The first start area of the table that the seam lets a solve from zero accept: the
// first entry of at least `seuil` As (every entry above As balances the tension).
double aire_depart(double seuil, double as) {
  for (const double a : dim_tab_sect_acier_max())
    if (a >= seuil * as) return a;
  return 0.0;
}

// A whole design whose solves from zero refuse the bars below 1.5 As: the walk, from its
// last equilibria, lowers them to about As, where the last control refuses them; they are
// raised towards the start area, the first of the table at or above 1.5 As (2.14 As), by
// the least 1024th of the raise the control accepts. The design ends at 1.5 As, within a
// 1024th of that raise, with (0, 3): it carries the tension, and it is not shown minimal.
// When the solves from zero refuse even the start area once the second optimiser has
// started from it, the design fails with 53020.
TEST_F(dim_garde_fous_test, a_design_the_last_control_refuses_is_raised_or_fails_with_53020) {
  const double as = c_bord * nbre_barres * unite;
  {
    const crochet_solve refus = refuser_sous(1.5);
    dimensionner({{-n, 0.0, 0.0}});
    const zn8_statut statut = ier;
    EXPECT_EQ(statut, (zn8_statut{0, dim_non_optimale}));
    EXPECT_GE(aire(0), 1.5 * as);
    EXPECT_LE(aire(0), (1.5 * as + (aire_depart(1.5, as) - 0.99 * as) / 1024.0) * (1.0 + 2e-7));
  }
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  // The start area is accepted from zero twice: by the start search, then by the start of
  // the second optimiser; never after.
  int acceptes = 0;
  const crochet_solve refus([&](bool bornes, bool depuis_zero, zn8_statut& ier_2) {
    if (!bornes || !depuis_zero) return;
    if (acceptes >= 2 || barre().c_remplissage < 1.5 * c_bord)
      ier_2 = {err_equilibre, 0};
    else if (ier_2[0] == 0)
      ++acceptes;
  });
  barre().c_remplissage = 1.0;
  dimensionner({{-n, 0.0, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{err_echec_optim, 0}));
  EXPECT_EQ(acceptes, 2);
}

// A failure inside the finishing pass ends the pass with the design that the control
// accepted last, marks it not shown minimal, and the design goes on to its last control:
// (0, 3) on areas that carry the tension. The seam refuses the first optimiser's last
// control (the bars at about As, below 1.4 As, solved from zero: twice, with and without
// its margin), so that the second optimiser designs, from the start area of 1.43 As; its
// region collapses there, and the pass lowers the design before it checks it. Then the
// seam fails one preparation of a load case, once: the first of a probe of the lowering
// (the probes are the solves made with the equilibrium trace off), the first of the
// optimiser run again after the lowering, or the first probe of the local check that
// follows that run. No other probe follows the failure, nor another run of the optimiser.
TEST_F(dim_garde_fous_test, a_failure_inside_the_finishing_pass_ends_it_on_the_last_accepted_design) {
  enum class echec { abaissement, optimiseur, controle_local };
  const double as = c_bord * nbre_barres * unite;
  for (const echec lieu : {echec::abaissement, echec::optimiseur, echec::controle_local}) {
    SCOPED_TRACE(static_cast<int>(lieu));
    TearDown();
    SetUp();
    zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
    zn8_par().zn8_par_trace_equilibre = true;
    int refus_faits = 0, preparations_refusees = 0, sondes_apres = 0, optimisations_apres = 0;
    // The probes seen, then the preparations of the optimiser after them.
    bool sondes = false, optimiseur_apres_sondes = false;
    const crochet_solve refus([&](bool bornes, bool depuis_zero, zn8_statut& ier_2) {
      if (bornes && depuis_zero && ier_2[0] == 0 && refus_faits < 2 &&
          barre().c_remplissage < 1.4 * c_bord) {
        ier_2 = {err_equilibre, 0};
        ++refus_faits;
      }
    });
    const crochet_preparation preparation([&](int, zn8_statut& ier_2) {
      const bool sonde = !zn8_par().zn8_par_trace_equilibre;
      if (preparations_refusees > 0) {
        (sonde ? sondes_apres : optimisations_apres) += 1;
        return true;
      }
      const bool refuser = sonde ? (lieu == echec::abaissement ||
                                    (lieu == echec::controle_local && optimiseur_apres_sondes))
                                 : lieu == echec::optimiseur && sondes;
      if (sonde) sondes = true;
      if (!sonde && sondes) optimiseur_apres_sondes = true;
      if (!refuser) return true;
      ++preparations_refusees;
      ier_2 = {err_alloc, 0};
      return false;
    });
    dimensionner({{-n, 0.0, 0.0}});
    const zn8_statut statut = ier;
    EXPECT_EQ(refus_faits, 2);
    EXPECT_EQ(preparations_refusees, 1);
    EXPECT_EQ(sondes_apres, 0);
    // The last control's one preparation (one load case), with and without its margin.
    EXPECT_LE(optimisations_apres, 2);
    EXPECT_EQ(statut, (zn8_statut{0, dim_non_optimale}));
    EXPECT_GE(aire(0), as * (1.0 - 1e-5));
    EXPECT_LE(aire(0), aire_depart(1.4, as));
  }
}

// A finishing pass whose local check still finds a lower design after its last round ends
// there, the design not shown minimal. As above, the seam refuses the first optimiser's last
// control; the second optimiser then fails at its first preparation with 53020, as one that
// spent its tries, and the pass starts from the start area of 1.43 As. In the pass, every
// probe is refused but the local check's first one, the bar lowered by a hundredth of the
// design (0.99 of the fill of the last solve that balanced), which the tension truly allows,
// and each run of the optimiser fails in the same way: each round lowers the design by that
// hundredth alone. The pass makes `dim_tours_finition` rounds, never reaches the least
// steel (As), and ends (0, 3) at about 1.39 As; run on, it would walk down to As in some 35
// rounds.
TEST_F(dim_garde_fous_test, a_pass_still_finding_a_lower_design_after_its_last_round_says_so) {
  const double as = c_bord * nbre_barres * unite;
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  zn8_par().zn8_par_trace_equilibre = true;
  const auto sonde = [] { return !zn8_par().zn8_par_trace_equilibre; };
  int refus_faits = 0, optimisations = 0;
  double c_accepte = 0.0;  // the bar's fill at the last solve that balanced
  bool sonde_vue = false;  // a probe since the last run of the optimiser failed
  const crochet_solve refus([&](bool bornes, bool depuis_zero, zn8_statut& ier_2) {
    const double c = barre().c_remplissage;
    if (bornes && depuis_zero && ier_2[0] == 0 && refus_faits < 2 && c < 1.4 * c_bord) {
      ier_2 = {err_equilibre, 0};
      ++refus_faits;
    }
    if (sonde()) {
      const bool centieme = std::abs(c - 0.99 * c_accepte) <= 1e-9 * c_accepte;
      if (!centieme && c != c_accepte) ier_2 = {err_equilibre, 0};
      sonde_vue = true;
    }
    if (ier_2[0] == 0) c_accepte = c;
  });
  // The second optimiser's first preparation, then that of each run after a lowering: after
  // probes, at the design the last accepted solve balanced, which the lowering, its probes
  // all refused (by the seam, or as lying below a design refused before, then without a
  // solve), leaves as it is. The last control prepares the design raised by its margin.
  bool second_optimiseur = true;
  const crochet_preparation preparation([&](int, zn8_statut& ier_2) {
    const bool apres_abaissement = sonde_vue && barre().c_remplissage == c_accepte;
    if (sonde() || refus_faits < 2 || !(second_optimiseur || apres_abaissement)) return true;
    second_optimiseur = sonde_vue = false;
    ++optimisations;
    ier_2 = {err_echec_optim, 0};
    return false;
  });
  dimensionner({{-n, 0.0, 0.0}});
  const zn8_statut statut = ier;
  EXPECT_EQ(refus_faits, 2);
  EXPECT_EQ(optimisations, 1 + dim_tours_finition);
  EXPECT_EQ(statut, (zn8_statut{0, dim_non_optimale}));
  EXPECT_GE(aire(0), 1.3 * as);
  EXPECT_LE(aire(0), aire_depart(1.4, as));
}

// A compression that the concrete carries alone: its least steel is none, and the start
// area is the table's first, 1e-20 m2. The seam refuses the first optimiser's last control
// (the second and third solves from zero that balance, after the start search's), so that
// the second optimiser designs; then the last control of its design without steel (twice,
// with and without its margin), which is raised towards the start area and said not
// shown minimal. The raised areas, below 1e-9 in fill coefficient, are cleared, and the
// design without them carries the compression: a design without steel that carries every
// load case holds the least steel, (0, 2).
TEST_F(dim_garde_fous_test, a_design_left_without_steel_is_minimal) {
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  int equilibres_depuis_zero = 0, refus_sans_acier = 0;
  const crochet_solve refus([&](bool bornes, bool depuis_zero, zn8_statut& ier_2) {
    if (!bornes || !depuis_zero || ier_2[0] != 0) return;
    ++equilibres_depuis_zero;
    if (equilibres_depuis_zero == 2 || equilibres_depuis_zero == 3) {
      ier_2 = {err_equilibre, 0};
    } else if (equilibres_depuis_zero > 4 && barre().c_remplissage == 0.0 && refus_sans_acier < 2) {
      ier_2 = {err_equilibre, 0};
      ++refus_sans_acier;
    }
  });
  dimensionner({{0.3, 0.0, 0.0}});
  const zn8_statut statut = ier;
  EXPECT_EQ(refus_sans_acier, 2);
  EXPECT_EQ(statut, (zn8_statut{0, 2}));
  EXPECT_EQ(aire(0), 0.0);
}

// A design of a tiny load is taken as minimal only when the control, solving from zero,
// refuses each zone emptied for want of an equilibrium: a control that fails otherwise
// tells nothing of the zone's need. The four-corner rectangle under N = -1e-9 MN with
// My = 1e-9 MN.m (the load case above) holds steel in its bottom bars; the seam makes the
// preparation of each control of the design with one bar alone holding steel fail, so that
// no bar is kept alone and, once the top bars are emptied, neither bottom bar can be
// judged. The bottom left bar keeps its steel and the design stays not shown minimal,
// (0, 3).
TEST_F(dim_frais_test, a_tiny_load_whose_zones_cannot_be_judged_is_not_said_minimal) {
  const cas_frais f{"four corners", rectangle_30_50, quatre_coins, {{-1e-9, 1e-9, 0.0}}};
  construire(f);
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  zn8_par().zn8_par_trace_equilibre = true;
  int echecs = 0;
  const crochet_preparation preparation([&](int, zn8_statut& ier_2) {
    const bool sonde = !zn8_par().zn8_par_trace_equilibre;
    int avec_acier = 0;
    for (std::size_t k = 0; k < f.barres.size(); ++k)
      avec_acier += section().lst_zones.at(numero(k)).c_remplissage != 0.0 ? 1 : 0;
    if (sonde || avec_acier != 1) return true;
    ++echecs;
    ier_2 = {err_alloc, 0};
    return false;
  });
  dimensionner(f.efforts);
  const zn8_statut statut = ier;
  EXPECT_GT(echecs, 0);
  EXPECT_EQ(statut, (zn8_statut{0, dim_non_optimale}));
  EXPECT_GT(aire(0), 0.0);
  EXPECT_LE(aire(0) + aire(1) + aire(2) + aire(3), 1e-7);
}

}  // namespace
