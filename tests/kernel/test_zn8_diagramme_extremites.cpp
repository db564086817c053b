// The ends along N of interaction diagrams whose extreme forces act away from the frame's
// origin (skew sections, an offset origin), checked against the ends of the exact solver
// (support/capacite_exacte.h): the greatest and least N of the slice of the exact domain by
// the diagram's plane, found level by level of N among the pivot planes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_sections.h"
#include "numerics/matrice.h"
#include "section_oracle_test.h"

namespace {

// A five-pointed star of outer radius 0.45 m and inner radius 0.2 m about the origin, C30,
// with one row of bars of 25, 16 and 12 mm at z = -0.1: neither end acts on an axis.
section_generee etoile() {
  section_generee s;
  s.nom = "star";
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? 0.45 : 0.2, t = pi / 2 + pi * k / 5;
    s.contour.push_back({r * std::cos(t), r * std::sin(t)});
  }
  s.barres = {
      {-0.1, -0.1, aire_diametre(25)}, {0.0, -0.1, aire_diametre(16)}, {0.1, -0.1, aire_diametre(12)}};
  return s;
}

// An L of legs 0.6 x 0.2 and 0.7 x 0.2 m, C35, with one row of four bars of 20 mm along its
// foot, about its outer corner.
section_generee equerre() {
  section_generee s;
  s.nom = "L";
  s.fck = 35.0;
  s.contour = {{0.0, 0.0}, {0.6, 0.0}, {0.6, 0.2}, {0.2, 0.2}, {0.2, 0.7}, {0.0, 0.7}};
  for (const double y : {0.05, 0.2, 0.35, 0.55}) s.barres.push_back({y, 0.05, aire_diametre(20)});
  return s;
}

// An I of C84 with eight bars of 40 mm (fyk 600 MPa) in its wide bottom flange: the
// concrete's plateau from 2.55 to 2.60 per mil leaves its end in compression a thin tip.
section_generee i_c84() {
  section_generee s;
  s.nom = "I_C84";
  s.fck = 84.0;
  s.fyk = 600.0;
  s.contour = {{-0.478716346, -0.391922445}, {0.478716346, -0.391922445},  {0.478716346, -0.183842635},
               {0.095828886, -0.183842635},  {0.095828886, 0.511475621},   {0.234102304, 0.511475621},
               {0.234102304, 0.642918492},   {-0.234102304, 0.642918492},  {-0.234102304, 0.511475621},
               {-0.095828886, 0.511475621},  {-0.095828886, -0.183842635}, {-0.478716346, -0.183842635}};
  for (int i = 0; i < 8; ++i)
    s.barres.push_back({-0.428716346 + i * 0.857432692 / 7, -0.331416827, aire_diametre(40)});
  return s;
}

// A trapezoid 0.6 m wide at its foot, 0.3 m at its head and 0.5 m high, C40, with two bars
// of 25 mm at its foot and one of 12 mm at its head, about an origin 0.11 m and 0.05 m from
// its centroid (at y = -0.11, z = -0.05 + its own).
section_generee trapeze_decale() {
  section_generee s;
  s.nom = "offset_trapezoid";
  s.fck = 40.0;
  // The centroid of the trapezoid of corners (+-0.3, 0), (+-0.15, 0.5) is at z = 0.5 (0.6 +
  // 2 x 0.3) / (3 (0.6 + 0.3)) = 0.2222.
  const double dy = -0.11, dz = -0.05 - 0.5 * (0.6 + 2 * 0.3) / (3 * (0.6 + 0.3));
  s.contour = {{-0.3 + dy, dz}, {0.3 + dy, dz}, {0.15 + dy, 0.5 + dz}, {-0.15 + dy, 0.5 + dz}};
  s.barres = {{-0.22 + dy, 0.05 + dz, aire_diametre(25)},
              {0.22 + dy, 0.05 + dz, aire_diametre(25)},
              {0.05 + dy, 0.45 + dz, aire_diametre(12)}};
  return s;
}

// A plane of the diagram: the rows of its matrix (coefficients of N, My, Mz) and its value.
struct plan_diagramme {
  std::string nom;
  std::array<std::array<double, 3>, 3> lignes;
  double c;
};

const plan_diagramme n_my{"N_My_at_Mz_0", {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, 0.0};
const plan_diagramme n_mz{"N_Mz_at_My_0", {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, 0.0};

class diagramme_extremites_test : public section_oracle_test {
 protected:
  /// The table of 100 points of the plane `p`: its least and greatest N (the ordinate).
  std::array<double, 2> extremes_table(const plan_diagramme& p) {
    matrice plan(3, 3);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        plan(i, j) = p.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    matrice xy(2, 100);
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, p.c, xy, ier);
    std::array<double, 2> n{INFINITY, -INFINITY};
    for (int k = 0; k < 100; ++k) {
      n[0] = std::min(n[0], xy(1, k));
      n[1] = std::max(n[1], xy(1, k));
    }
    return n;
  }

  /// Each end of the table of the plane `p` reaches the exact end within half a per cent of
  /// its N, and lies beyond it by no more than the solve's accepted residual (1e-5 of its N).
  void attendre_extremites(const section_generee& s, const plan_diagramme& p, double n_interieur) {
    SCOPED_TRACE(s.nom + " " + p.nom);
    const std::array<double, 2> table = extremes_table(p);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const oracle_section exact = oracle(s);
    for (const bool compression : {false, true}) {
      const std::optional<double> n = exact.n_extreme_coupe(p.lignes[2], p.c, n_interieur, compression);
      ASSERT_TRUE(n.has_value());
      const double trouve = table[compression ? 1 : 0], sens = compression ? 1.0 : -1.0;
      EXPECT_GE(sens * (trouve - *n), -0.005 * std::abs(*n))
          << (compression ? "compression" : "tension");
      EXPECT_LE(sens * (trouve - *n), 1e-5 * std::abs(*n)) << (compression ? "compression" : "tension");
    }
  }
};

struct cas_extremites {
  section_generee (*section)();
  plan_diagramme plan;
  double n_interieur;  ///< an N at which the plane meets the domain, MN
};

void PrintTo(const cas_extremites& c, std::ostream* os) { *os << c.section().nom << " " << c.plan.nom; }

class diagramme_extremites_cas_test : public diagramme_extremites_test,
                                      public testing::WithParamInterface<cas_extremites> {};

TEST_P(diagramme_extremites_cas_test, each_end_along_n_is_the_exact_end_of_the_slice) {
  const cas_extremites& c = GetParam();
  const section_generee s = c.section();
  construire(s);
  attendre_extremites(s, c.plan, c.n_interieur);
}

// Planes through the origin (every section carries zero efforts), and planes at a fixed
// moment away from the moments of both extreme forces, where each end of the slice is a
// plane bent about the fixed moment's axis. The star's plane at My + Mz = 0.37 MN.m (0.8 of
// the most it carries at 1.69 MN, the moment about the axis at 45 degrees) has its end in
// tension off the axes of the section: the paths of directions a quarter turn apart cross
// the plane nowhere near it, and their refinement stops 1.5 % short of it.
INSTANTIATE_TEST_SUITE_P(
    sections, diagramme_extremites_cas_test,
    testing::Values(cas_extremites{etoile, n_my, 0.0}, cas_extremites{etoile, n_mz, 0.0},
                    cas_extremites{etoile, {"N_My_at_Mz_0_05", n_my.lignes, 0.05}, 1.0},
                    cas_extremites{
                        etoile,
                        {"N_My_minus_Mz_at_My_plus_Mz_0_37", {{{0, 1, -1}, {1, 0, 0}, {0, 1, 1}}}, 0.37},
                        1.5},
                    cas_extremites{equerre, n_my, 0.0}, cas_extremites{equerre, n_mz, 0.0},
                    cas_extremites{equerre, {"N_Mz_at_My_0_4", n_mz.lignes, 0.4}, 1.0},
                    cas_extremites{i_c84, n_my, 0.0}, cas_extremites{i_c84, n_mz, 0.0},
                    cas_extremites{trapeze_decale, n_my, 0.0}, cas_extremites{trapeze_decale, n_mz, 0.0},
                    cas_extremites{trapeze_decale, {"N_My_at_Mz_minus_0_1", n_my.lignes, -0.1}, 1.0}),
    [](const testing::TestParamInfo<cas_extremites>& info) {
      return info.param.section().nom + "_" + info.param.plan.nom;
    });

// Generated sections (rectangles, T-sections and circles with bars placed at random) about
// origins up to 0.4 m from their centres: in the planes N-My and N-Mz through the origin, in
// a plane whose fixed component mixes Mz and N, and in a plane at a fixed moment within the
// section's capacity at a compression, each end is the exact one. The environment variable
// VOK_EXTREMITES_SECTIONS asks for more sections.
TEST_F(diagramme_extremites_test, generated_sections_about_offset_origins_reach_their_exact_ends) {
  const char* demande = std::getenv("VOK_EXTREMITES_SECTIONS");
  const int nb = demande ? std::atoi(demande) : 3;
  generateur g(20270118u);
  for (int i = 0; i < nb; ++i) {
    section_generee s = g.suivante(i);
    const double dy = g.uniforme(-0.4, 0.4), dz = g.uniforme(-0.4, 0.4);
    for (auto& [y, z] : s.contour) y += dy, z += dz;
    for (oracle_barre& b : s.barres) b.y += dy, b.z += dz;
    s.nom += std::to_string(i);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    construire(s);
    attendre_extremites(s, n_my, 0.0);
    attendre_extremites(s, n_mz, 0.0);
    // The plane of a verification's diagram drawn about the centre of gravity for a load
    // set about another origin: Mz about that origin, Mz + e N about the centre, fixed.
    const double e = g.uniforme(-0.3, 0.3);
    attendre_extremites(s, {"N_My_at_Mz_plus_e_N_0", {{{0, 1, 0}, {1, 0, 0}, {e, 0, 1}}}, 0.0}, 0.0);
    // A fixed Mz within the range of the ultimate moments at a compression.
    const double n = g.uniforme(0.1, 0.4) * oracle(s).n_max();
    const auto ultimes = oracle(s).moments_ultimes(n, 36);
    ASSERT_TRUE(ultimes.has_value());
    double bas = INFINITY, haut = -INFINITY;
    for (const auto& m : *ultimes) bas = std::min(bas, m[1]), haut = std::max(haut, m[1]);
    attendre_extremites(
        s, {"N_My_at_Mz_fixed", n_my.lignes, bas + g.uniforme(0.15, 0.85) * (haut - bas)}, n);
  }
}

}  // namespace

namespace {

// Planes whose fixed moment is inclined: sin(phi) My + cos(phi) Mz fixed at a level of the
// most it reaches at 0.3 of the squash load, near the capacity, so that the slice is a thin
// band of N about that force; the free moment is the other component, cos(phi) My - sin(phi)
// Mz. Each end of the slice is then a plane bent about an inclined axis, its two crossings
// of the diagram's plane close together along the path of its direction.
struct cas_incline {
  section_generee (*section)();
  double phi_degres;
  double niveau;  ///< the fixed component over its greatest value at 0.3 N_max
};

void PrintTo(const cas_incline& c, std::ostream* os) {
  *os << c.section().nom << " phi " << c.phi_degres << " level " << c.niveau;
}

class diagramme_extremites_incline_test : public diagramme_extremites_test,
                                          public testing::WithParamInterface<cas_incline> {};

TEST_P(diagramme_extremites_incline_test, each_end_along_n_is_the_exact_end_of_the_slice) {
  const cas_incline& c = GetParam();
  const section_generee s = c.section();
  construire(s);
  const double phi = c.phi_degres * pi / 180.0, sn = std::sin(phi), cs = std::cos(phi);
  const oracle_section exact = oracle(s);
  const double n = 0.3 * exact.n_max();
  const auto ultimes = exact.moments_ultimes(n, 720);
  ASSERT_TRUE(ultimes.has_value());
  double plus_grand = -INFINITY;
  for (const auto& m : *ultimes) plus_grand = std::max(plus_grand, sn * m[0] + cs * m[1]);
  const plan_diagramme p{"inclined", {{{0, cs, -sn}, {1, 0, 0}, {0, sn, cs}}}, c.niveau * plus_grand};
  attendre_extremites(s, p, n);
}

INSTANTIATE_TEST_SUITE_P(
    sections, diagramme_extremites_incline_test,
    testing::Values(
        cas_incline{i_c84, 20, 0.5}, cas_incline{i_c84, 20, 0.8}, cas_incline{i_c84, 20, 0.9},
        cas_incline{i_c84, 20, 0.95}, cas_incline{i_c84, 60, 0.9}, cas_incline{equerre, 45, 0.5},
        cas_incline{equerre, 45, 0.8}, cas_incline{equerre, 45, 0.9}, cas_incline{equerre, 45, 0.95},
        cas_incline{equerre, 120, 0.9}, cas_incline{etoile, 45, 0.8}, cas_incline{etoile, 45, 0.5},
        cas_incline{etoile, 45, 0.9}, cas_incline{etoile, 45, 0.95}, cas_incline{etoile, 10, 0.9},
        cas_incline{trapeze_decale, 30, 0.5}, cas_incline{trapeze_decale, 30, 0.8},
        cas_incline{trapeze_decale, 30, 0.9}, cas_incline{trapeze_decale, 200, 0.95}),
    [](const testing::TestParamInfo<cas_incline>& info) {
      const cas_incline& c = info.param;
      return c.section().nom + "_phi_" + std::to_string(static_cast<int>(c.phi_degres)) + "_level_" +
             std::to_string(static_cast<int>(std::lround(c.niveau * 100)));
    });

}  // namespace

namespace {

// The trapezoid of C80 of bottom 0.60, top 0.30 and height 0.80 m about its centroid, with two
// bars of 25 mm at its foot and two of 16 mm at its head.
section_generee trapeze_c80() {
  section_generee s;
  s.nom = "trapezoid_C80";
  s.fck = 80.0;
  // The centroid of the trapezoid lies 0.8 (0.6 + 2 x 0.3) / (3 (0.6 + 0.3)) = 0.3556 m
  // above its foot.
  s.contour = {{-0.3, -0.355555556}, {0.3, -0.355555556}, {0.15, 0.444444444}, {-0.15, 0.444444444}};
  s.barres = {{-0.24, -0.305555556, aire_diametre(25)},
              {0.24, -0.305555556, aire_diametre(25)},
              {-0.1, 0.394444444, aire_diametre(16)},
              {0.1, 0.394444444, aire_diametre(16)}};
  return s;
}

// A T of C13: a flange 0.8 x 0.15 m on a web 0.25 m wide, 0.75 m high in all, three bars of
// 20 mm at the foot of the web and two of 10 mm in the flange, bars that carry no
// compression.
section_generee te_c13() {
  section_generee s;
  s.nom = "T_C13";
  s.fck = 13.0;
  s.confine = false;
  s.contour = {{-0.125, -0.5}, {0.125, -0.5}, {0.125, 0.1}, {0.4, 0.1},
               {0.4, 0.25},    {-0.4, 0.25},  {-0.4, 0.1},  {-0.125, 0.1}};
  for (const double y : {-0.08, 0.0, 0.08}) s.barres.push_back({y, -0.45, aire_diametre(20)});
  for (const double y : {-0.3, 0.3}) s.barres.push_back({y, 0.2, aire_diametre(10)});
  return s;
}

// A box of C86, 0.9 x 0.6 m outside with walls 0.12 m thick, one outline that goes around the
// outside, in along a cut of no width, around the hole the other way and back out; eight
// bars of 20 mm, four of them in its bottom wall.
section_generee caisson_c86() {
  section_generee s;
  s.nom = "box_C86";
  s.fck = 86.0;
  s.contour = {{-0.45, -0.3}, {0.45, -0.3},   {0.45, 0.3},   {0.0, 0.3},  {0.0, 0.18}, {0.33, 0.18},
               {0.33, -0.18}, {-0.33, -0.18}, {-0.33, 0.18}, {0.0, 0.18}, {0.0, 0.3},  {-0.45, 0.3}};
  for (const double y : {-0.39, -0.13, 0.13, 0.39}) s.barres.push_back({y, -0.24, aire_diametre(20)});
  for (const double y : {-0.39, 0.39}) s.barres.push_back({y, 0.24, aire_diametre(20)});
  for (const double y : {-0.39, 0.39}) s.barres.push_back({y, 0.0, aire_diametre(20)});
  return s;
}

// A loading frame: its origin (y0, z0) (m) and its angle from the section's axes (degrees).
struct repere_chargement {
  double y0 = 0.0, z0 = 0.0, alpha_degres = 0.0;
};

// Diagrams in a loading frame, checked against the exact solver in the section's own axes.
class diagramme_repere_test : public diagramme_extremites_test {
 protected:
  /// The row of the efforts about the section's origin, in its own axes, that gives the
  /// component `g` of the efforts in the loading frame `r`: there N' = N, and about (y0, z0)
  /// turned by alpha, My' = cos a (My - N z0) + sin a (Mz + N y0) and Mz' = cos a (Mz + N y0) -
  /// sin a (My - N z0).
  static std::array<double, 3> ligne_section(const repere_chargement& r,
                                             const std::array<double, 3>& g) {
    const double a = r.alpha_degres * pi / 180.0, cs = std::cos(a), sn = std::sin(a);
    return {g[0] + g[1] * (sn * r.y0 - cs * r.z0) + g[2] * (cs * r.y0 + sn * r.z0),
            cs * g[1] - sn * g[2], sn * g[1] + cs * g[2]};
  }

  /// The diagram of 100 points of the plane `p` at `valeur`, with the scale of its search and,
  /// when asked, the pieces after the first.
  matrice diagramme(const plan_diagramme& p, double valeur, zn8_echelle_diagramme& echelle,
                    std::vector<matrice>* suivants = nullptr) {
    matrice plan(3, 3), xy(2, 100);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        plan(i, j) = p.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, valeur, xy, ier, &echelle,
                              suivants);
    return xy;
  }

  /// Whether the exact solver confirms the effort of the point (x, y) of the plane `p` at
  /// `valeur` (the loading frame `r`'s efforts, section `s`): the kernel's solve balances it
  /// with a plane that the exact solver finds within the bounds and balancing it.
  bool confirme(const section_generee& s, const repere_chargement& r, const plan_diagramme& p,
                double valeur, double x, double y) {
    // The efforts of the loading frame: the solution of the plane's rows times them = (x, y,
    // valeur), by Cramer's rule.
    const auto& m = p.lignes;
    const auto det = [](const std::array<std::array<double, 3>, 3>& a) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
             a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const std::array<double, 3> b{x, y, valeur};
    std::array<double, 3> f{};
    for (std::size_t k = 0; k < 3; ++k) {
      std::array<std::array<double, 3>, 3> a = m;
      for (std::size_t i = 0; i < 3; ++i) a[i][k] = b[i];
      f[k] = det(a) / det(m);
    }
    std::array<double, 3> d{};
    zn8_statut v{};
    zn8_solliciter_section(true, sect, etat, f, d, v);
    if (v != zn8_statut{0, 0}) return false;
    // The plane and the efforts in the section's axes about its origin.
    const double a = r.alpha_degres * pi / 180.0, cs = std::cos(a), sn = std::sin(a);
    const double ky = cs * d[1] - sn * d[2], kz = sn * d[1] + cs * d[2];
    const std::array<double, 3> d_section{d[0] - ky * r.z0 + kz * r.y0, ky, kz};
    const double my_o = cs * f[1] - sn * f[2], mz_o = sn * f[1] + cs * f[2];
    return plan_confirme(oracle(s), s, d_section, f[0], my_o + f[0] * r.z0, mz_o - f[0] * r.y0);
  }
};

// Planes near the capacity of their fixed moment, in a loading frame of origin (y0, z0) (m)
// and angle `alpha_degres` from the section's axes: the plane of the diagram (its rows in
// that frame) at the fractions `niveaux` of the greatest value of its fixed component (of
// its least where `plus_grand` is false).
struct cas_capacite {
  section_generee (*section)();
  double y0, z0, alpha_degres;
  const plan_diagramme* base;
  bool plus_grand;
  std::vector<double> niveaux;
  /// How far short of the exact end each end of the table may lie, as a fraction of the
  /// slice's length.
  double ecart_longueur = 0.02;

  repere_chargement repere() const { return {y0, z0, alpha_degres}; }
};

void PrintTo(const cas_capacite& c, std::ostream* os) {
  *os << c.section().nom << " " << c.base->nom << (c.plus_grand ? " greatest" : " least");
}

class diagramme_capacite_test : public diagramme_repere_test,
                                public testing::WithParamInterface<cas_capacite> {};

// The plane cuts a slice of the domain a few per cent of its normal force long at 0.95 of its
// fixed moment's capacity, a few thousandths at 0.999; each end of the slice is one plane at
// the laws' limits, bent about the fixed moment's axis, where its path along the laws'
// limits turns back across the plane. The table of 100 points reaches each end within half a
// per cent of its N; where it lies beyond the exact end by more than the solve's accepted
// residual (a residual across a thin slice moves its end along it), the exact solver
// confirms the equilibrium of that end. At 1.001 and 1.01 of the capacity no state carries
// the fixed moment, and the diagram is empty, naming that capacity.
TEST_P(diagramme_capacite_test, thin_slices_reach_their_exact_ends_and_past_the_capacity_are_empty) {
  const cas_capacite& c = GetParam();
  const section_generee s = c.section();
  construire(s);
  zn8_fixer_repere_sollicitation(sect, c.y0, c.z0, c.alpha_degres * pi / 180.0, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const oracle_section exact = oracle(s);
  const std::array<double, 3> g = ligne_section(c.repere(), c.base->lignes[2]);
  const oracle_section::extreme_composante capacite = exact.extreme(g, c.plus_grand);
  SCOPED_TRACE(s.nom + " " + c.base->nom + " capacity " + std::to_string(capacite.valeur));

  for (const double niveau : c.niveaux) {
    SCOPED_TRACE("level " + std::to_string(niveau));
    const double valeur = niveau * capacite.valeur;
    zn8_echelle_diagramme echelle;
    const matrice xy = diagramme(*c.base, valeur, echelle);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    // The points of least and greatest N (the ordinate).
    std::array<int, 2> bouts{0, 0};
    for (int k = 1; k < 100; ++k) {
      if (xy(1, k) < xy(1, bouts[0])) bouts[0] = k;
      if (xy(1, k) > xy(1, bouts[1])) bouts[1] = k;
    }
    const std::optional<double> n_bas = exact.n_extreme_coupe(g, valeur, capacite.n, false);
    const std::optional<double> n_haut = exact.n_extreme_coupe(g, valeur, capacite.n, true);
    ASSERT_TRUE(n_bas.has_value() && n_haut.has_value());
    const double longueur = *n_haut - *n_bas;
    for (const bool compression : {false, true}) {
      const std::optional<double> n = compression ? n_haut : n_bas;
      const int k = bouts[compression ? 1 : 0];
      const double trouve = xy(1, k), sens = compression ? 1.0 : -1.0;
      EXPECT_GE(sens * (trouve - *n), -0.005 * std::abs(*n))
          << (compression ? "compression" : "tension");
      // Half a per cent of N is longer than a slice at 0.999 of the capacity: the end also lies
      // within a fiftieth of the slice's own length, or closer where the case asks it.
      EXPECT_GE(sens * (trouve - *n), -c.ecart_longueur * longueur)
          << (compression ? "compression" : "tension");
      if (sens * (trouve - *n) > 1e-5 * std::abs(*n)) {
        EXPECT_TRUE(confirme(s, c.repere(), *c.base, valeur, xy(0, k), trouve))
            << (compression ? "compression " : "tension ") << trouve << " beyond " << *n;
      }
    }
  }
  // Ten times the search's own tolerance (a millionth of the capacity) past it, the diagram is
  // empty; as far short of it, it is not called empty: a search of the greatest value cut short
  // (fewer directions, looser golden sections, longer steps along the paths) leaves it short.
  for (const double au_dela : {1.00001, 1.001, 1.01}) {
    const double valeur = au_dela * capacite.valeur;
    zn8_echelle_diagramme echelle;
    diagramme(*c.base, valeur, echelle);
    EXPECT_EQ(ier, (zn8_statut{err_non_point_int, 0})) << au_dela;
    EXPECT_EQ(echelle.valeur_fixee, valeur);
    EXPECT_NEAR(echelle.valeur_fixee_extreme, capacite.valeur, 1e-6 * std::abs(capacite.valeur))
        << au_dela;
  }
  zn8_echelle_diagramme echelle;
  diagramme(*c.base, 0.99999 * capacite.valeur, echelle);
  EXPECT_TRUE(std::isnan(echelle.valeur_fixee_extreme)) << echelle.valeur_fixee_extreme;
  EXPECT_NE(ier, (zn8_statut{err_non_point_int, 0}));
}

const plan_diagramme mz_fixe{"N_My_at_Mz", n_my.lignes, 0.0};
const plan_diagramme my_fixe{"N_Mz_at_My", n_mz.lignes, 0.0};

// An L of C84 (fyk 500 MPa) whose five bars of 20 mm carry no compression, given in axes whose
// origin lies 0.37 m and 0.29 m from its centroid (the L is turned 194.7 degrees in them).
section_generee equerre_c84() {
  section_generee s;
  s.nom = "L_C84";
  s.fck = 84.0;
  s.fyk = 500.0;
  s.confine = false;
  s.contour = {{0.9864783975501, 0.2926611761565},  {0.8821089915501, 0.6909485611565},
               {0.6076543835501, 0.6190289741565},  {0.6478534685501, 0.4656239751565},
               {-0.3538025704499, 0.2031445441565}, {-0.2896322494499, -0.04173784284348}};
  for (const auto& [y, z] : {std::array<double, 2>{0.8549168815501, 0.6369180661565},
                             {0.8056500065501, 0.6240079051565},
                             {0.7563831315501, 0.6110977431565},
                             {0.7071162565501, 0.5981875821565},
                             {0.6578493815501, 0.5852774201565}})
    s.barres.push_back({y, z, aire_diametre(20)});
  return s;
}

// The plane of a verification's diagram of that L for a load set about the origin of its
// axes, MY fixed: the kernel draws it about the L's centroid (0.3696067, 0.2871303), where
// the fixed moment about the origin is My + 0.2871303 N.
const plan_diagramme my_fixe_origine_equerre{
    "N_Mz_at_My_plus_e_N", {{{0, 0, 1}, {1, 0, 0}, {0.2871303, 1, 0}}}, 0.0};

// The trapezoid of C80 about its centroid, whose concrete's plateau is short: at 0.95, 0.98,
// 0.995 and 0.999 of its greatest Mz (the interior point is found from the state of the
// greatest Mz: no base deformation reaches the slice, nor the steps along the eight
// directions), and at 0.995 of its greatest and least My; then sections of C13 to C86 in
// loading frames turned about offset origins, their fixed moment mixing the section's.
INSTANTIATE_TEST_SUITE_P(
    sections, diagramme_capacite_test,
    testing::Values(cas_capacite{trapeze_c80, 0.0, 0.0, 0.0, &mz_fixe, true, {0.95, 0.98, 0.995, 0.999}},
                    cas_capacite{trapeze_c80, 0.0, 0.0, 0.0, &my_fixe, true, {0.995}},
                    cas_capacite{trapeze_c80, 0.0, 0.0, 0.0, &my_fixe, false, {0.995}},
                    cas_capacite{trapeze_c80, 0.1, -0.2, 35.0, &mz_fixe, true, {0.99, 0.999}},
                    cas_capacite{i_c84, 0.05, 0.1, 30.0, &my_fixe, true, {0.98, 0.995, 0.999}},
                    // A band long and sheared across the plane by the offset, whose interior
                    // point lies near its end in tension: the walks from it reach its other end.
                    cas_capacite{equerre_c84,
                                 0.3696067,
                                 0.2871303,
                                 0.0,
                                 &my_fixe_origine_equerre,
                                 false,
                                 {0.99, 0.995, 0.996, 0.999},
                                 0.005},
                    cas_capacite{equerre, 0.2, 0.3, -50.0, &mz_fixe, false, {0.98, 0.99, 0.999}},
                    cas_capacite{te_c13, 0.0, -0.1, 90.0, &mz_fixe, true, {0.998}},
                    cas_capacite{caisson_c86, -0.1, 0.05, 15.0, &my_fixe, true, {0.999}},
                    cas_capacite{etoile, 0.0, 0.0, 120.0, &mz_fixe, true, {0.98, 0.995, 0.999}},
                    cas_capacite{trapeze_decale, 0.0, 0.0, 200.0, &my_fixe, false, {0.99}},
                    // Tips whose band of crossing directions falls between those of the first
                    // scan and away from the farthest point's own direction: only the search
                    // of the direction whose path comes nearest the plane finds the end (a
                    // scan of four directions misses it on the trapezoid). The points alone
                    // stop half a per cent of the slice short; the end found is exact.
                    cas_capacite{
                        trapeze_c80, -0.0183646, 0.0651074, 130.0, &mz_fixe, true, {0.999}, 0.0025},
                    cas_capacite{i_c84, 0.0077126, 0.0691622, 30.0, &my_fixe, false, {0.999}, 0.0025}),
    [](const testing::TestParamInfo<cas_capacite>& info) {
      const cas_capacite& c = info.param;
      return c.section().nom + "_" + c.base->nom + "_alpha_" +
             std::to_string(static_cast<int>(c.alpha_degres + 360)) +
             (c.plus_grand ? "_greatest" : "_least");
    });

}  // namespace

namespace {

// Where the domain is not convex, a plane near the extreme of its fixed component may cut it in
// pieces: the I of C84 in a frame turned 30 degrees about (0.0077126, 0.0691622), Mz' fixed
// near its least value. Over the efforts of one N the least Mz' has two local least values,
// the section's least (-2.1604 MN.m at N -0.24 MN) and 0.9555 of it at N 3.9 MN, and rises to
// 0.9374 of it between them (N 1.36 MN): between those levels the slice is in two pieces, with
// nothing carried between them. In the frame turned about (0.05, 0.1) the slice at 0.95 is one
// piece.
struct cas_morceaux {
  std::string nom;
  section_generee (*section)();
  repere_chargement repere;
  const plan_diagramme* base;
  bool plus_grand;
  double niveau;            ///< the fixed value over its least (greatest) value
  std::size_t nb_morceaux;  ///< of the exact slice
};

void PrintTo(const cas_morceaux& c, std::ostream* os) { *os << c.nom; }

// The same I of C70: its least Mz' in the frame turned about (0.0077126, 0.0691622) has its
// second local least value nearer the section's least.
section_generee i_c70() {
  section_generee s = i_c84();
  s.nom = "I_C70";
  s.fck = 70.0;
  return s;
}

class diagramme_morceaux_test : public diagramme_repere_test,
                                public testing::WithParamInterface<cas_morceaux> {};

// Each piece of the exact slice (found level by level of N by the exact solver) is drawn as
// a closed curve of its own, in the order of their N, each end within half a per cent of its
// piece's length of the exact one, and every point drawn is an effort the section carries:
// the kernel's solve balances it within the bounds and the exact solver confirms that plane.
// So no point lies in a gap between two pieces, where no effort is carried.
TEST_P(diagramme_morceaux_test, each_piece_of_the_slice_is_drawn_apart) {
  const cas_morceaux& c = GetParam();
  const section_generee s = c.section();
  construire(s);
  zn8_fixer_repere_sollicitation(sect, c.repere.y0, c.repere.z0, c.repere.alpha_degres * pi / 180.0,
                                 ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const oracle_section exact = oracle(s);
  const std::array<double, 3> g = ligne_section(c.repere, c.base->lignes[2]);
  const double valeur = c.niveau * exact.extreme(g, c.plus_grand).valeur;
  const std::vector<std::array<double, 2>> tranches = exact.morceaux_coupe(g, valeur);
  ASSERT_EQ(tranches.size(), c.nb_morceaux);
  zn8_echelle_diagramme echelle;
  std::vector<matrice> suivants;
  const matrice premier = diagramme(*c.base, valeur, echelle, &suivants);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_EQ(suivants.size() + 1, tranches.size());
  for (std::size_t m = 0; m < tranches.size(); ++m) {
    SCOPED_TRACE("piece " + std::to_string(m));
    const matrice& xy = m == 0 ? premier : suivants[m - 1];
    const auto [n_bas, n_haut] = tranches[m];
    double bas = INFINITY, haut = -INFINITY;
    for (int k = 0; k < xy.colonnes(); ++k) {
      bas = std::min(bas, xy(1, k));
      haut = std::max(haut, xy(1, k));
      EXPECT_TRUE(confirme(s, c.repere, *c.base, valeur, xy(0, k), xy(1, k)))
          << "(" << xy(0, k) << ", " << xy(1, k) << ")";
    }
    EXPECT_NEAR(bas, n_bas, 0.005 * (n_haut - n_bas));
    EXPECT_NEAR(haut, n_haut, 0.005 * (n_haut - n_bas));
  }
}

INSTANTIATE_TEST_SUITE_P(
    sections, diagramme_morceaux_test,
    testing::Values(
        cas_morceaux{"I_turned_0_945", i_c84, {0.0077126, 0.0691622, 30.0}, &mz_fixe, false, 0.945, 2},
        cas_morceaux{"I_turned_0_95", i_c84, {0.0077126, 0.0691622, 30.0}, &mz_fixe, false, 0.95, 2},
        cas_morceaux{"I_turned_0_954", i_c84, {0.0077126, 0.0691622, 30.0}, &mz_fixe, false, 0.954, 2},
        cas_morceaux{"I_turned_about_0_05_0_1", i_c84, {0.05, 0.1, 30.0}, &mz_fixe, false, 0.95, 1},
        // The C70 near its second least value, where the second piece is short and its
        // dip along N narrow: a scan along N in coarser steps passes over it.
        cas_morceaux{
            "I_C70_turned_0_95221", i_c70, {0.0077126, 0.0691622, 30.0}, &mz_fixe, false, 0.95221, 2}),
    [](const testing::TestParamInfo<cas_morceaux>& info) { return info.param.nom; });

}  // namespace

namespace {

// Sections whose greatest (least) fixed moment along N is not concave, in loading frames
// turned and shifted so that two of its local extremes are about level: near that value the
// slice is in pieces along N, in lobes side by side at one N, or runs out in a long tail.

// A U of C60 whose four bars of 40 mm (fyk 600 MPa) carry no compression.
section_generee u_c60() {
  section_generee s;
  s.nom = "U_C60";
  s.fck = 60.0;
  s.fyk = 600.0;
  s.confine = false;
  s.contour = {{-0.771315725, -0.255122619}, {0.715643523, -0.255122619}, {0.715643523, 0.511773109},
               {0.556386897, 0.511773109},   {0.556386897, -0.13072201},  {-0.639043875, -0.13072201},
               {-0.639043875, 0.511773109},  {-0.771315725, 0.511773109}};
  for (const double y : {-0.711315725, -0.255662643, 0.19999044, 0.655643523})
    s.barres.push_back({y, -0.195122619, aire_diametre(40)});
  return s;
}

// An I of C45 with a bar of 25 mm in its narrow bottom flange and three of 20 mm in its wide
// top flange (fyk 600 MPa), carrying compression.
section_generee i_c45() {
  section_generee s;
  s.nom = "I_C45";
  s.fck = 45.0;
  s.fyk = 600.0;
  s.contour = {{-0.190243181, -1.087182705}, {0.190243181, -1.087182705},  {0.190243181, -0.949823533},
               {0.118592525, -0.949823533},  {0.118592525, 0.608238412},   {0.759976673, 0.608238412},
               {0.759976673, 0.723219348},   {-0.759976673, 0.723219348},  {-0.759976673, 0.608238412},
               {-0.118592525, 0.608238412},  {-0.118592525, -0.949823533}, {-0.190243181, -0.949823533}};
  s.barres = {{0.0, -1.025366878, aire_diametre(25)},
              {-0.719976673, 0.669727218, aire_diametre(20)},
              {0.0, 0.669727218, aire_diametre(20)},
              {0.719976673, 0.669727218, aire_diametre(20)}};
  return s;
}

// Ls of C71 and C73 with two and three bars of 32 mm (class A, fyk 500 MPa) along the foot of
// their long leg, carrying no compression. In tension, where the concrete in compression is a
// shallow corner, the greatest (least) Mz' along N has a hump a few hundredths of a radian of
// the strain gradient's directions wide, where the bars come near the compressed fibre: at
// the L of C71's greatest Mz' (0.0498122 MN.m at N -0.41 MN) and 0.2 % above a second hump
// at N 0.13 MN; at the L of C73's least, 0.05 % below its second.
section_generee equerre_c71() {
  section_generee s;
  s.nom = "L_C71";
  s.fck = 71.0;
  s.eps_uk = 0.025;
  s.confine = false;
  s.contour = {{0.0, 0.0},
               {0.7223685806751, 0.0},
               {0.7223685806751, 0.1787815930589},
               {0.2087517162145, 0.1787815930589},
               {0.2087517162145, 0.7447968010219},
               {0.0, 0.7447968010219}};
  for (const double y : {0.2647517162145, 0.6663685806751})
    s.barres.push_back({y, 0.056, aire_diametre(32)});
  return s;
}

section_generee equerre_c73() {
  section_generee s;
  s.nom = "L_C73";
  s.fck = 73.0;
  s.eps_uk = 0.025;
  s.confine = false;
  s.contour = {{0.0, 0.0},
               {0.8251184126613, 0.0},
               {0.8251184126613, 0.2061568005478},
               {0.2120281959466, 0.2061568005478},
               {0.2120281959466, 0.7234583524504},
               {0.0, 0.7234583524504}};
  for (const double y : {0.2680281959466, 0.5185733043039, 0.7691184126613})
    s.barres.push_back({y, 0.056, aire_diametre(32)});
  return s;
}

struct cas_lobes {
  std::string nom;
  section_generee (*section)();
  repere_chargement repere;
  const plan_diagramme* base;
  bool plus_grand;
  std::vector<double> niveaux;  ///< of the fixed value over its least (greatest) value
};

void PrintTo(const cas_lobes& c, std::ostream* os) { *os << c.nom; }

class diagramme_lobes_test : public diagramme_repere_test,
                             public testing::WithParamInterface<cas_lobes> {
 protected:
  using intervalles = std::vector<std::array<double, 2>>;

  /// The ranges of the free coordinate x (the plane's first row) that the section carries at
  /// the normal force `n`, in the plane g . F = `valeur` (`g` and `x` rows of the section's
  /// efforts about its origin): where the line of that plane crosses the polygon of the exact
  /// solver's ultimate moments at `n`, every other crossing along it opening a range.
  static intervalles exacts(const oracle_section& exact, const std::array<double, 3>& g,
                            const std::array<double, 3>& x, double valeur, double n) {
    const auto moments = exact.moments_ultimes(n, 720);
    if (!moments) return {};
    std::vector<double> croisements;
    const std::size_t m = moments->size();
    for (std::size_t k = 0; k < m; ++k) {
      const auto& p = (*moments)[k];
      const auto& q = (*moments)[(k + 1) % m];
      const double fp = g[0] * n + g[1] * p[0] + g[2] * p[1] - valeur,
                   fq = g[0] * n + g[1] * q[0] + g[2] * q[1] - valeur;
      if ((fp < 0.0) == (fq < 0.0)) continue;
      const double t = fp / (fp - fq);
      croisements.push_back(x[0] * n + x[1] * (p[0] + t * (q[0] - p[0])) +
                            x[2] * (p[1] + t * (q[1] - p[1])));
    }
    return paires(croisements);
  }

  /// The ranges of x that the drawn curves hold at the ordinate (N) `n`.
  static intervalles dessines(const std::vector<matrice>& courbes, double n) {
    std::vector<double> croisements;
    for (const matrice& c : courbes)
      for (int k = 0; k < c.colonnes(); ++k) {
        const int l = (k + 1) % c.colonnes();
        const double yp = c(1, k) - n, yq = c(1, l) - n;
        if ((yp < 0.0) == (yq < 0.0)) continue;
        croisements.push_back(c(0, k) + yp / (yp - yq) * (c(0, l) - c(0, k)));
      }
    return paires(croisements);
  }

  static intervalles paires(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    intervalles r;
    for (std::size_t k = 0; k + 1 < x.size(); k += 2) r.push_back({x[k], x[k + 1]});
    return r;
  }

  /// How far the effort at the normal force `n` and the free coordinate `xj` of the plane g .
  /// F = `valeur` lies beyond the section's capacity (MN.m, negative inside): the exact
  /// solver's distance to its ultimate moments, which the polygon of `exacts` approaches from
  /// within, by a chord that a plane grazing the domain turns into a long stretch of x.
  static double excedent(const oracle_section& exact, const std::array<double, 3>& g,
                         const std::array<double, 3>& x, double valeur, double n, double xj) {
    const double r_g = valeur - g[0] * n, r_x = xj - x[0] * n, det = g[1] * x[2] - g[2] * x[1];
    const auto e = exact.excedent(n, (r_g * x[2] - g[2] * r_x) / det, (g[1] * r_x - x[1] * r_g) / det);
    return e ? *e : INFINITY;
  }

  static bool dans(const intervalles& i, double x) {
    return std::any_of(i.begin(), i.end(), [x](const auto& a) { return x >= a[0] && x <= a[1]; });
  }

  static double distance_bouts(const intervalles& i, double x) {
    double d = INFINITY;
    for (const auto& a : i) d = std::min({d, std::abs(x - a[0]), std::abs(x - a[1])});
    return d;
  }
};

// The curves drawn hold every effort of the plane that the exact solver finds carried and no
// other, up to half a per cent of the drawing's ranges: at 41 levels of N across the slice,
// the ranges of the free moment inside the curves are the exact ones, wherever the slice
// parts into pieces or lobes (a point where they differ is confirmed by its exact distance to
// the capacity: within the equilibrium's accepted residual of it, it is on the boundary, as
// happens across slices a few thousandths wide); each piece of the exact slice along N is spanned by
// curves whose ends lie within half a per cent of its length of its own; past the capacity the diagram
// is empty.
TEST_P(diagramme_lobes_test, the_curves_drawn_bound_what_the_section_carries) {
  const cas_lobes& c = GetParam();
  const section_generee s = c.section();
  construire(s);
  zn8_fixer_repere_sollicitation(sect, c.repere.y0, c.repere.z0, c.repere.alpha_degres * pi / 180.0,
                                 ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const oracle_section exact = oracle(s);
  const std::array<double, 3> g = ligne_section(c.repere, c.base->lignes[2]);
  const std::array<double, 3> x = ligne_section(c.repere, c.base->lignes[0]);
  const double capacite = exact.extreme(g, c.plus_grand).valeur;
  for (const double niveau : c.niveaux) {
    SCOPED_TRACE("level " + std::to_string(niveau));
    const double valeur = niveau * capacite;
    zn8_echelle_diagramme echelle;
    std::vector<matrice> courbes;
    courbes.insert(courbes.begin(), diagramme(*c.base, valeur, echelle, &courbes));
    if (niveau > 1.0) {
      // Empty, naming the exact extreme within the search's tolerance (a millionth of it).
      EXPECT_EQ(ier, (zn8_statut{err_non_point_int, 0}));
      EXPECT_NEAR(echelle.valeur_fixee_extreme, capacite, 1e-6 * std::abs(capacite));
      continue;
    }
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const std::vector<std::array<double, 2>> tranches = exact.morceaux_coupe(g, valeur);
    ASSERT_FALSE(tranches.empty());
    // The curves' ranges of N, merged where they overlap, against the exact pieces.
    std::vector<std::array<double, 2>> etendues;
    double x_bas = INFINITY, x_haut = -INFINITY;
    for (const matrice& m : courbes) {
      std::array<double, 2> e{INFINITY, -INFINITY};
      for (int k = 0; k < m.colonnes(); ++k) {
        e = {std::min(e[0], m(1, k)), std::max(e[1], m(1, k))};
        x_bas = std::min(x_bas, m(0, k));
        x_haut = std::max(x_haut, m(0, k));
      }
      etendues.push_back(e);
    }
    std::sort(etendues.begin(), etendues.end());
    std::vector<std::array<double, 2>> fusion;
    for (const auto& e : etendues)
      if (!fusion.empty() && e[0] <= fusion.back()[1])
        fusion.back()[1] = std::max(fusion.back()[1], e[1]);
      else
        fusion.push_back(e);
    ASSERT_EQ(fusion.size(), tranches.size());
    for (std::size_t m = 0; m < tranches.size(); ++m) {
      const double longueur = tranches[m][1] - tranches[m][0];
      EXPECT_NEAR(fusion[m][0], tranches[m][0], 0.005 * longueur) << "piece " << m;
      EXPECT_NEAR(fusion[m][1], tranches[m][1], 0.005 * longueur) << "piece " << m;
    }
    // Level by level, away from the ends of the pieces, drawn and exact.
    const double n_bas = tranches.front()[0], n_haut = tranches.back()[1];
    // Half a per cent of the drawing's ranges, and no less than the floor the diagram resolves,
    // a ten-thousandth of the efforts (the equilibrium's accepted residual is a tenth of it).
    const double plancher = 1e-4 * std::hypot(std::max(std::abs(n_bas), std::abs(n_haut)),
                                              std::max(std::abs(x_bas), std::abs(x_haut)), valeur);
    const double tolerance_n = std::max(0.005 * (n_haut - n_bas), plancher),
                 tolerance_x = std::max(0.005 * (x_haut - x_bas), plancher);
    // A point whose distance to the capacity is within the equilibrium's accepted residual
    // is on the boundary, whichever side the drawing puts it.
    const double residu = plancher / 10.0;
    for (int k = 1; k < 42; ++k) {
      const double n = n_bas + (n_haut - n_bas) * k / 42.0;
      const auto pres = [&](const std::vector<std::array<double, 2>>& bouts) {
        return std::any_of(bouts.begin(), bouts.end(), [&](const auto& b) {
          return std::abs(n - b[0]) <= tolerance_n || std::abs(n - b[1]) <= tolerance_n;
        });
      };
      if (pres(tranches) || pres(etendues)) continue;
      const intervalles e = exacts(exact, g, x, valeur, n), d = dessines(courbes, n);
      for (int j = 0; j <= 400; ++j) {
        const double xj = x_bas - 0.05 * (x_haut - x_bas) + 1.1 * (x_haut - x_bas) * j / 400.0;
        if (dans(e, xj) == dans(d, xj) ||
            std::min(distance_bouts(e, xj), distance_bouts(d, xj)) <= tolerance_x)
          continue;
        const double au_dela = excedent(exact, g, x, valeur, n, xj);
        if (dans(d, xj) ? au_dela <= residu : au_dela >= -residu) continue;
        ADD_FAILURE() << "at N " << n << ", x " << xj
                      << (dans(d, xj) ? " drawn, not carried" : " carried, not drawn") << " (" << au_dela
                      << " MN.m beyond the capacity)";
        break;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    sections, diagramme_lobes_test,
    testing::Values(
        // Two lobes side by side at one N up to about 0.98, then two pieces along N.
        cas_lobes{"U_C60_turned_105",
                  u_c60,
                  {0.02292741085925, -0.08556625989885, 105.0},
                  &mz_fixe,
                  false,
                  {0.85, 0.9, 0.95, 0.99, 0.999, 0.9999, 1.001}},
        // A wide part and a long narrow tail.
        cas_lobes{"I_C45_turned_270",
                  i_c45,
                  {-0.07596294766312, 8.151378493912e-10, 270.0},
                  &my_fixe,
                  false,
                  {0.85, 0.9, 0.95, 0.99, 0.9935, 0.995, 0.999, 0.9999, 1.001}},
        cas_lobes{"I_C84_turned_30",
                  i_c84,
                  {0.0077126, 0.0691622, 30.0},
                  &mz_fixe,
                  false,
                  {0.9, 0.945, 0.95, 0.954, 0.99, 0.9999, 1.001}},
        // The hump's lobe beside the other's up to about 0.998, then alone.
        cas_lobes{"L_C71_turned_80",
                  equerre_c71,
                  {0.1996516315, 0.04707476995, 80.0},
                  &mz_fixe,
                  true,
                  {0.99437, 0.995, 0.99806, 0.999, 1.001}},
        cas_lobes{"L_C73_turned_280",
                  equerre_c73,
                  {0.3312785825, 0.02431715762, 280.0},
                  &mz_fixe,
                  false,
                  {0.999, 0.9999, 1.001}}),
    [](const testing::TestParamInfo<cas_lobes>& info) { return info.param.nom; });

}  // namespace
