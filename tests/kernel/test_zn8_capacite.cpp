// The kernel's equilibrium verdicts and interaction diagrams on generated reinforced-concrete
// sections, checked against an exact capacity solver written apart from the kernel
// (support/capacite_exacte.h): rectangles, T-sections and circles of C20 to C90 with 2 to
// 12 bars of 10 to 32 mm, confined or carrying no compression, under normal forces from
// tension to 0.7 of the squash load and moments about both axes and skew.
//
// The sample is small so that it runs in seconds under the sanitizers; the environment
// variable VOK_CAPACITE_SECTIONS asks for more sections (the big run, in a Release build
// with the tests, prints its counts).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_lois_interface.h"
#include "numerics/matrice.h"
#include "section_oracle_test.h"
#include "support/polygone.h"

namespace {

// What the sample found, printed at the end of the big run.
struct bilan {
  int sections = 0, diagrammes = 0, diagrammes_faux = 0;
  // Verdicts at 0.5, 0.8, 0.98 and beyond the capacity: counted, and wrong.
  std::array<int, 4> verdicts{}, verdicts_faux{};
  // Diagrams that do not wind once, are not simple, are not convex, have a point off the
  // boundary by more than 0.5 %.
  int non_enroules = 0, non_simples = 0, non_convexes = 0, hors_frontiere = 0;
  // Points further than 0.5 % from the boundary along their ray, and the largest gap.
  int points = 0, points_hors_precision = 0;
  double ecart_max = 0.0;
};

class capacite_test : public section_oracle_test {
 protected:
  /// The verdict of the kernel on (n, my, mz) from the zero deformation, bounds enforced.
  zn8_statut verdict(double n, double my, double mz) {
    std::array<double, 3> f{n, my, mz}, d{0, 0, 0};
    zn8_statut s{};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, s);
    return s;
  }

  /// The diagram of 100 points of the plane (My, Mz) at the normal force `n`, bounds enforced.
  points_plan diagramme_a_n(double n) {
    matrice plan(3, 3);
    plan(0, 1) = 1.0;
    plan(1, 2) = 1.0;
    plan(2, 0) = 1.0;
    matrice xy(2, 100);
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, n, xy, ier);
    points_plan points;
    for (int k = 0; k < 100; ++k) points.push_back({xy(0, k), xy(1, k)});
    return points;
  }

  /// True when the effort (n, my, mz) lies within `r` of an effort the exact section
  /// carries, in (N, My, Mz): when, for some part p of the residual, the moments lie beyond
  /// the ultimate moments at n + p r by at most r sqrt(1 - p^2). The margin of p is sampled
  /// at every fifth, then its least is sought by golden sections about the best sample.
  static bool dans_residu(const oracle_section& oracle, double n, double my, double mz, double r) {
    const auto marge = [&](double part) {
      const auto e = oracle.excedent(n + part * r, my, mz, 360);
      return e ? *e - r * std::sqrt(std::max(0.0, 1.0 - part * part)) : INFINITY;
    };
    double meilleure = 0.0, marge_min = INFINITY;
    for (int k = -5; k <= 5; ++k)
      if (const double m = marge(k / 5.0); m < marge_min) {
        marge_min = m;
        meilleure = k / 5.0;
      }
    if (marge_min <= 0.0) return true;
    if (!std::isfinite(marge_min)) return false;
    const double or_ = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = std::max(-1.0, meilleure - 0.2), b = std::min(1.0, meilleure + 0.2);
    double c = b - or_ * (b - a), d = a + or_ * (b - a), mc = marge(c), md = marge(d);
    for (int i = 0; i < 30 && std::min(mc, md) > 0.0; ++i) {
      if (mc < md) {
        b = d;
        d = c;
        md = mc;
        c = b - or_ * (b - a);
        mc = marge(c);
      } else {
        a = c;
        c = d;
        mc = md;
        d = a + or_ * (b - a);
        md = marge(d);
      }
    }
    return std::min(mc, md) <= 0.0;
  }

  /// A diagram at a normal force where the origin of the plane may lie outside the domain: a
  /// simple counter-clockwise polygon going once around its own centre (the mean of its
  /// points), and every `pas`-th point within `precision` of the exact boundary along the ray
  /// from that centre, measured against the ray's exact length: the centre must be inside
  /// the exact domain for the oracle to measure it. With `residu`, each point may also lie
  /// as far beyond the boundary as the equilibrium's accepted residual, 1e-5 of the norm of
  /// (N, My, Mz): near a section's least normal force the domain is so small that this
  /// residual is a visible share of it, and the verdicts accept it too. The residual may lie
  /// along N as well, where the boundary moves fast with N: the shift of the boundary along
  /// the same ray between N and N plus or minus the residual is allowed too, and a point
  /// that is still further is measured across the boundary in (N, My, Mz).
  static void attendre_autour_du_centre(const points_plan& points, const oracle_section& oracle,
                                        double n, double precision, std::size_t pas = 1,
                                        bool residu = false) {
    ASSERT_EQ(points.size(), 100u);
    const std::array<double, 2> centre = centre_polygone(points);
    EXPECT_EQ(enroulement(points, centre), 1);
    EXPECT_TRUE(polygone_simple(points));
    for (std::size_t k = 0; k < points.size(); k += pas) {
      const auto& [my, mz] = points[k];
      const double dy = my - centre[0], dz = mz - centre[1];
      const auto m = oracle.moment_resistant(n, std::atan2(dz, dy), centre);
      ASSERT_TRUE(m.has_value()) << "centre (" << centre[0] << ", " << centre[1] << ") outside at N "
                                 << n;
      double admis = precision * *m;
      if (residu) {
        const double r = 1e-5 * std::hypot(n, my, mz);
        admis += r;
        if (std::abs(std::hypot(dy, dz) - *m) <= admis) continue;
        double deplacement = 0.0;
        for (const double dn : {-r, r})
          if (const auto md = oracle.moment_resistant(n + dn, std::atan2(dz, dy), centre))
            deplacement = std::max(deplacement, std::abs(*md - *m));
        admis += deplacement;
        // Where the ray meets the boundary obliquely, a point within the residual of it lies
        // further along the ray: measure a point beyond the boundary across it, in (N, My,
        // Mz), as the distance beyond the ultimate moments at N moved by part of the
        // residual, within the rest of it. The part is sampled every fifth of the residual,
        // then sought near the best sample: a point that the solve accepted at its full
        // residual lies on the ball's surface, its nearest carried effort between samples.
        const double ecart = std::hypot(dy, dz) - *m;
        if (ecart > admis && dans_residu(oracle, n, my, mz, r)) continue;
        // A point inside the boundary is measured across it too, at N, to the same allowance.
        if (ecart < -admis)
          if (const auto e = oracle.excedent(n, my, mz, 360); e && -*e <= admis) continue;
      }
      EXPECT_NEAR(std::hypot(dy, dz), *m, admis)
          << "N " << n << " point (" << my << ", " << mz << ") ratio " << std::hypot(dy, dz) / *m;
    }
  }

  /// Checks the section: along rays at several normal forces every load of 0.5 to 0.98 of the
  /// exact capacity is in equilibrium and 1.01 of it is not; with `diagramme`, the diagram
  /// at one normal force is a simple convex counter-clockwise polygon on the boundary.
  void verifier(const section_generee& s, generateur& g, bool diagramme, bilan& b) {
    SCOPED_TRACE(s.nom + " C" + std::to_string(static_cast<int>(s.fck)) + ", " +
                 std::to_string(s.barres.size()) + (s.confine ? " bars" : " bars without compression"));
    oracle_acier acier;
    acier.compression = s.confine;
    const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), acier);
    const double n_min = oracle.n_min(), n_max = oracle.n_max();
    ++b.sections;
    for (int k = 0; k < 3; ++k) {
      const double n = n_min * 0.9 + g.uniforme(0.0, 1.0) * (0.7 * n_max - 0.9 * n_min);
      for (double theta : {0.0, pi / 2, g.uniforme(-pi, pi)}) {
        const auto m = oracle.moment_resistant(n, theta);
        if (!m) continue;  // the normal force alone is not carried
        const std::array<double, 4> facteurs{0.5, 0.8, 0.98, 1.01};
        for (std::size_t i = 0; i < facteurs.size(); ++i) {
          const double facteur = facteurs[i];
          const zn8_statut v =
              verdict(n, facteur * *m * std::cos(theta), facteur * *m * std::sin(theta));
          const zn8_statut attendu = facteur < 1.0 ? zn8_statut{0, 0} : zn8_statut{err_equilibre, 0};
          ++b.verdicts[i];
          if (v != attendu) ++b.verdicts_faux[i];
          EXPECT_EQ(v, attendu) << "N " << n << " theta " << theta << " M_Rd " << *m << " factor "
                                << facteur;
        }
      }
    }
    if (!diagramme) return;
    const double n = n_min * 0.5 + g.uniforme(0.0, 1.0) * (0.7 * n_max - 0.5 * n_min);
    if (!oracle.moment_resistant(n, 0.0)) return;
    const points_plan points = diagramme_a_n(n);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    b.points += 100;
    const double precision = 0.005;
    ++b.diagrammes;
    // The domain bounded by strain limits is convex but for slight dents: the oracle's own
    // boundary points along the same rays may lie inside the chord of their neighbours
    // (by 0.002 of the ranges for a rectangle of eleven bars under a small compression).
    // The polygon is convex within the search's tolerance as far as the exact domain is.
    points_plan exacts;
    for (const auto& [my, mz] : points) {
      const double theta = std::atan2(mz, my), m = oracle.moment_resistant(n, theta).value_or(0.0);
      exacts.push_back({m * std::cos(theta), m * std::sin(theta)});
    }
    const double convexite_admise = ecart_convexite(exacts) + 0.002;
    const bool enroule = enroulement(points, {0.0, 0.0}) == 1, simple = polygone_simple(points),
               convexe = ecart_convexite(points) <= convexite_admise;
    b.non_enroules += enroule ? 0 : 1;
    b.non_simples += simple ? 0 : 1;
    b.non_convexes += convexe ? 0 : 1;
    bool sur_frontiere = true;
    EXPECT_EQ(enroulement(points, {0.0, 0.0}), 1) << "N " << n;
    EXPECT_TRUE(polygone_simple(points)) << "N " << n;
    EXPECT_LE(ecart_convexite(points), convexite_admise) << "N " << n;
    // Each point lies within 0.5 % of the boundary along its own ray: the search closes its
    // bracket to a thousandth of the polygon's range in each coordinate and to a thousandth
    // of the point's distance from the origin.
    for (const auto& [my, mz] : points) {
      const auto m = oracle.moment_resistant(n, std::atan2(mz, my));
      ASSERT_TRUE(m.has_value());
      const double ecart = std::abs(std::hypot(my, mz) / *m - 1.0);
      b.ecart_max = std::max(b.ecart_max, ecart);
      if (ecart > precision) ++b.points_hors_precision;
      sur_frontiere = sur_frontiere && ecart <= precision;
      EXPECT_LE(ecart, precision) << "N " << n << " point (" << my << ", " << mz << ") M_Rd " << *m;
    }
    b.hors_frontiere += sur_frontiere ? 0 : 1;
    if (!(enroule && simple && convexe && sur_frontiere)) ++b.diagrammes_faux;
  }
};

// The rectangle 1.00 x 0.80 m of C30 with three bars of 20 mm along its bottom and one of
// 10 mm at its top corner. In tension beyond about 0.7 of the bars' force As fyd the
// moments of the bars about the centre of the concrete no longer allow M = 0: the domain at
// such an N is a small region away from the origin of the (My, Mz) plane, which the diagram
// must still find and trace, up to 0.99 As fyd. Beyond As fyd no state carries N and the
// diagram is empty (50020).
class capacite_traction_test : public capacite_test, public testing::WithParamInterface<double> {
 protected:
  static section_generee rectangle() {
    section_generee s;
    s.nom = "rectangle 1.00 x 0.80";
    s.contour = {{-0.5, -0.4}, {0.5, -0.4}, {0.5, 0.4}, {-0.5, 0.4}};
    s.barres = {{-0.4, -0.35, aire_diametre(20)},
                {-0.2, -0.35, aire_diametre(20)},
                {0.0, -0.35, aire_diametre(20)},
                {-0.4, 0.35, aire_diametre(10)}};
    return s;
  }
};

TEST_P(capacite_traction_test, diagram_away_from_the_origin_lies_on_the_exact_boundary) {
  const section_generee s = rectangle();
  construire(s);
  const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), oracle_acier{});
  const double as_fyd = -oracle.n_min();
  // As fyd by hand: (3 x 314.16 + 78.54) mm2 x 434.78 MPa.
  ASSERT_NEAR(as_fyd, 1021.02e-6 * 434.783, 1e-5);
  const double n = -GetParam() * as_fyd;
  const points_plan points = diagramme_a_n(n);
  ASSERT_EQ(ier, (zn8_statut{0, 0})) << "N " << n;
  attendre_autour_du_centre(points, oracle, n, 0.005);
}

INSTANTIATE_TEST_SUITE_P(traction, capacite_traction_test,
                         testing::Values(0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 0.99));

TEST_F(capacite_traction_test, beyond_the_force_of_the_bars_the_diagram_is_empty) {
  const section_generee s = rectangle();
  construire(s);
  const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), oracle_acier{});
  zn8_err_afficher_erreur_et_arreter();
  diagramme_a_n(1.01 * oracle.n_min());
  EXPECT_EQ(ier, (zn8_statut{err_non_point_int, 0}));
}

// Generated sections in tension, from 0.6 of their least normal force (all bars at their
// strain bound) to 0.99 of it: where the bars are not placed symmetrically the origin of
// the plane (My, Mz) lies outside the domain, and the diagram must trace the domain where
// it is. Each row is a section of the generator's sequence (the first three bars carry
// compression, the next three do not) and a fraction of its least normal force.
struct cas_traction {
  int rang;
  double fraction;
};

void PrintTo(const cas_traction& c, std::ostream* os) {
  *os << "section " << c.rang << " at " << c.fraction;
}

class capacite_traction_generee_test : public capacite_test,
                                       public testing::WithParamInterface<cas_traction> {};

TEST_P(capacite_traction_generee_test, diagram_in_tension_lies_on_the_exact_boundary) {
  generateur g(20261215u);
  section_generee s;
  for (int i = 0; i <= GetParam().rang; ++i) s = g.suivante(i);
  SCOPED_TRACE(s.nom + " C" + std::to_string(static_cast<int>(s.fck)) + ", " +
               std::to_string(s.barres.size()) + (s.confine ? " bars" : " bars without compression"));
  construire(s);
  oracle_acier acier;
  acier.compression = s.confine;
  const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), acier);
  const double n = GetParam().fraction * oracle.n_min();
  const points_plan points = diagramme_a_n(n);
  ASSERT_EQ(ier, (zn8_statut{0, 0})) << "N " << n;
  // Every fourth point: the oracle's polygons of 36 sides take long under the sanitizers.
  attendre_autour_du_centre(points, oracle, n, 0.005, 4, true);
}

INSTANTIATE_TEST_SUITE_P(
    traction, capacite_traction_generee_test,
    testing::Values(cas_traction{0, 0.97}, cas_traction{1, 0.9}, cas_traction{2, 0.8},
                    cas_traction{3, 0.99}, cas_traction{4, 0.6}, cas_traction{5, 0.95}),
    [](const testing::TestParamInfo<cas_traction>& info) {
      return "section_" + std::to_string(info.param.rang) + "_at_" +
             std::to_string(static_cast<int>(std::lround(100 * info.param.fraction))) + "_percent";
    });

// Sections of one to three bars placed off both axes of a rectangle, a T or a trapezoid,
// at 0.95 to 0.9999 of their least normal force (every bar at its strain bound in tension)
// and of their greatest (everything at its compression bound). Near those forces the
// domain in the plane (My, Mz) is small, away from the origin, a few per cent off convex:
// the diagram still goes once around it, each point within 0.5 % of the exact boundary
// along its ray from the diagram's centre, or within the residual the equilibrium accepts
// where that is larger. By default one section, every tenth point; VOK_CAPACITE_EXTREMES
// asks for that many sections, every point (the big run prints its counts).
class capacite_extremes_test : public capacite_test {
 protected:
  static section_generee section_excentree(generateur& g, int rang) {
    section_generee s;
    s.fck = std::round(g.uniforme(20.0, 50.0));
    s.confine = true;
    const double a = g.uniforme(0.15, 0.5), b = g.uniforme(0.2, 0.6);
    switch (rang % 3) {
      case 0:
        s.nom = "rectangle";
        s.contour = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
        break;
      case 1:
        s.nom = "T";
        s.contour = {{-0.4 * a, -b}, {0.4 * a, -b}, {0.4 * a, 0.6 * b}, {a, 0.6 * b},
                     {a, b},         {-a, b},       {-a, 0.6 * b},      {-0.4 * a, 0.6 * b}};
        break;
      default: s.nom = "trapezoid"; s.contour = {{-a, -b}, {a, -b}, {0.3 * a, b}, {-0.6 * a, b}};
    }
    // Bars inside a cover of 5 cm in the part of the section around the web, none on an axis.
    const int nb_barres = 1 + rang % 3;
    for (int i = 0; i < nb_barres; ++i) {
      const double d = std::round(g.uniforme(12.0, 32.0));
      const double y = g.uniforme(0.05, 0.4 * a - 0.05) * (i % 2 == 0 ? 1.0 : -1.0);
      const double z = g.uniforme(0.05, b - 0.05) * (i == 1 ? 1.0 : -1.0);
      s.barres.push_back({y, z, aire_diametre(d)});
    }
    return s;
  }

  /// The fractions of an extreme force the sweep takes: 0.95 and 0.99, then every 1e-4 from
  /// 0.997 to 0.9999, where the domain shrinks to a few times the floor and below it.
  static std::vector<double> fractions_extremes() {
    std::vector<double> f{0.95, 0.99};
    for (int k = 9970; k <= 9999; ++k) f.push_back(k / 10000.0);
    return f;
  }

  /// The diagram at the normal force `n`: a point or a segment (50040) only where the exact
  /// domain at `n` is narrower in My or in Mz than the floor of the diagram (ten times the
  /// residual the solve accepts, 1e-5 |(N, My, Mz)|); otherwise a table once around the
  /// exact domain, every `pas`-th point on its boundary.
  void verifier_diagramme_extreme(const oracle_section& oracle, double n, std::size_t pas) {
    const points_plan points = diagramme_a_n(n);
    const double plancher = 10.0 * 1e-5 * std::abs(n);
    if (ier == zn8_statut{err_domaine_dgi_degenere, 0}) {
      const auto ultimes = oracle.moments_ultimes(n, 72);
      ASSERT_TRUE(ultimes.has_value());
      std::array<double, 2> bas{INFINITY, INFINITY}, haut{-INFINITY, -INFINITY};
      for (const auto& m : *ultimes)
        for (std::size_t j = 0; j < 2; ++j) {
          bas[j] = std::min(bas[j], m[j]);
          haut[j] = std::max(haut[j], m[j]);
        }
      EXPECT_LT(std::min(haut[0] - bas[0], haut[1] - bas[1]), plancher) << "N " << n;
      return;
    }
    ASSERT_EQ(ier, (zn8_statut{0, 0})) << "N " << n;
    attendre_autour_du_centre(points, oracle, n, 0.005, pas, true);
  }
};

// The sweep on one side: the greatest compression, else the greatest tension.
class capacite_extremes_balayage_test : public capacite_extremes_test,
                                        public testing::WithParamInterface<bool> {
 protected:
  // The fractions of the side's extreme force along the sweep, every `pas`-th point of
  // each diagram checked.
  void balayer(const section_generee& s, const oracle_section& oracle, std::size_t pas, int& diagrammes,
               int& faux) {
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    construire(s);
    const double extreme = GetParam() ? oracle.n_max() : oracle.n_min();
    for (const double fraction : fractions_extremes()) {
      SCOPED_TRACE(std::to_string(fraction) + " x " + std::to_string(extreme));
      ++diagrammes;
      const auto echecs = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
      };
      const int avant = echecs();
      verifier_diagramme_extreme(oracle, fraction * extreme, pas);
      if (echecs() > avant) ++faux;
    }
  }
};

TEST_P(capacite_extremes_balayage_test,
       diagrams_near_the_extreme_forces_go_once_around_the_exact_domain) {
  const char* demande = std::getenv("VOK_CAPACITE_EXTREMES");
  const int nb = demande ? std::atoi(demande) : 2;
  generateur g(20261216u);
  int diagrammes = 0, faux = 0;
  for (int i = 0; i < nb; ++i) {
    const section_generee s = section_excentree(g, i);
    // By default the T of two bars alone, the second section of the sequence.
    if (!demande && i == 0) continue;
    SCOPED_TRACE(s.nom + " C" + std::to_string(static_cast<int>(s.fck)) + ", " +
                 std::to_string(s.barres.size()) + " bars, section " + std::to_string(i));
    const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), oracle_acier{});
    balayer(s, oracle, demande ? 1 : 10, diagrammes, faux);
  }
  if (demande) std::printf("diagrams %d, wrong %d\n", diagrammes, faux);
}

// A wide, shallow rectangle with two bars on one level, C42 and bars of fyk 400 MPa: at
// 0.997 to 0.9995 of its least normal force the diagram at N failed after its interior
// point was found (the domain, 2.4e-4 x 5.5e-4 MN.m at 0.998, narrower in Mz than the
// tolerance of the centring's first steps, which the frame never passed).
TEST_P(capacite_extremes_balayage_test, wide_rectangle_of_two_bars_is_drawn_up_to_its_extreme_forces) {
  section_generee s;
  s.nom = "rectangle";
  s.fck = 42.0;
  s.fyk = 400.0;
  s.contour = {{-1.28, -0.57}, {1.28, -0.57}, {1.28, 0.57}, {-1.28, 0.57}};
  const double aire = aire_diametre(14.0);
  s.barres = {{-0.56, -0.53, aire}, {0.56, -0.53, aire}};
  oracle_acier acier;
  acier.fyd = 400.0 / 1.15;
  const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), acier);
  int diagrammes = 0, faux = 0;
  balayer(s, oracle, 10, diagrammes, faux);
}

INSTANTIATE_TEST_SUITE_P(extremes, capacite_extremes_balayage_test, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "compression" : "tension");
                         });

// Sections of the sweep above at the fraction of an extreme force where their diagram went
// wrong. At 0.9999 of the greatest tension the domain at N is narrower than ten times the
// residual the solve accepts in My or in Mz, and the probes, each accepted within that
// residual, see it up to half as wide again: the trapezoid's (4.5e-5 x 3.0e-5 MN.m) gave a
// table whose points came out of order, the rectangle's (7.2e-6 x 2.6e-6) a table with a
// point at 1.5 times the exact radius from its centre. The centring measured each below
// the floor in one coordinate only with its last pair, which it did not judge. At 0.99 of
// its greatest compression the T's domain is 0.025 x 0.022 MN.m but not all of it is seen
// from the diagram's centre: a point found on a part that a dent hides left a gap along its
// ray, which the points searched along rays from the centre piled up against until none
// was left between its ends in angle (50050).
struct cas_extreme {
  const char* nom;
  double fck;
  points_plan contour;
  std::vector<oracle_barre> barres;
  bool compression;  // of the greatest compression, else of the greatest tension
  double fraction;
};

void PrintTo(const cas_extreme& c, std::ostream* os) { *os << c.nom << " at " << c.fraction; }

class capacite_extremes_cas_test : public capacite_extremes_test,
                                   public testing::WithParamInterface<cas_extreme> {};

TEST_P(capacite_extremes_cas_test, diagram_is_a_point_or_lies_on_the_exact_boundary) {
  const cas_extreme& c = GetParam();
  section_generee s;
  s.fck = c.fck;
  s.contour = c.contour;
  s.barres = c.barres;
  construire(s);
  const oracle_section oracle(s.contour, s.barres, beton_oracle(s.fck), oracle_acier{});
  verifier_diagramme_extreme(oracle, c.fraction * (c.compression ? oracle.n_max() : oracle.n_min()), 1);
}

INSTANTIATE_TEST_SUITE_P(extremes, capacite_extremes_cas_test,
                         testing::Values(cas_extreme{"trapezoid_C34_of_3_bars",
                                                     34,
                                                     {{-0.3060127, -0.4527186},
                                                      {0.3060127, -0.4527186},
                                                      {0.0918038, 0.4527186},
                                                      {-0.1836076, 0.4527186}},
                                                     {{0.0715077, -0.2025101, 1.5393804e-4},
                                                      {-0.0720111, 0.2544053, 7.0685835e-4},
                                                      {0.0720089, -0.0984105, 2.8352874e-4}},
                                                     false,
                                                     0.9999},
                                         cas_extreme{"rectangle_C47_of_1_bar",
                                                     47,
                                                     {{-0.1920159, -0.5352227},
                                                      {0.1920159, -0.5352227},
                                                      {0.1920159, 0.5352227},
                                                      {-0.1920159, 0.5352227}},
                                                     {{0.0453842, -0.1729911, 1.5393804e-4}},
                                                     false,
                                                     0.9999},
                                         cas_extreme{"T_C29_of_2_bars",
                                                     29,
                                                     {{-0.1189626, -0.3437100},
                                                      {0.1189626, -0.3437100},
                                                      {0.1189626, 0.2062260},
                                                      {0.2974065, 0.2062260},
                                                      {0.2974065, 0.3437100},
                                                      {-0.2974065, 0.3437100},
                                                      {-0.2974065, 0.2062260},
                                                      {-0.1189626, 0.2062260}},
                                                     {{0.0636703, -0.2549863, 3.8013271e-4},
                                                      {-0.0533097, 0.1558963, 5.7255526e-4}},
                                                     true,
                                                     0.99}),
                         [](const testing::TestParamInfo<cas_extreme>& info) {
                           return std::string(info.param.nom);
                         });

TEST_F(capacite_test, generated_sections_carry_what_the_exact_solver_finds) {
  const char* demande = std::getenv("VOK_CAPACITE_SECTIONS");
  const int nb = demande ? std::atoi(demande) : 6;
  generateur g(20240607u);
  bilan b;
  for (int i = 0; i < nb; ++i) {
    const section_generee s = g.suivante(i);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    construire(s);
    // In the small sample, the diagrams of the first three sections (one of each shape).
    verifier(s, g, demande != nullptr || i < 3, b);
  }
  if (!demande) return;
  std::printf("sections %d\n", b.sections);
  const char* noms[] = {"0.5", "0.8", "0.98", "1.01"};
  for (std::size_t i = 0; i < 4; ++i)
    std::printf("verdicts at %s: %d, wrong %d\n", noms[i], b.verdicts[i], b.verdicts_faux[i]);
  std::printf(
      "diagrams %d, wrong %d: not winding once %d, not simple %d, not convex %d, a point further "
      "than 0.5 %% from the boundary %d\n",
      b.diagrammes, b.diagrammes_faux, b.non_enroules, b.non_simples, b.non_convexes, b.hors_frontiere);
  std::printf("points %d, further than 0.5 %% from the boundary along their ray %d; largest gap %.5f\n",
              b.points, b.points_hors_precision, b.ecart_max);
}

// Near the section's extreme forces: generated sections with one to three bars placed
// anywhere in a rectangle, a T or an I (so that the centre of the domain lies away from the
// origin of the moments), at 0.95 to 0.9999 of their least and greatest normal force. There
// the domain at N is small, the concrete is either all in tension or all near its strength,
// and every bar is near the kink of its law: the tangent stiffness is singular or nearly.
// Along rays from a state inside the domain (the uniform strain that gives N), every load up
// to 0.98 of the exact capacity must be in equilibrium; a load at 1.01 or 1.05 of it may only
// be accepted with a plane that the exact solver confirms: within the strain bounds, and
// balancing the load to the residual the solve accepts. VOK_CAPACITE_EXTREMES asks for more
// sections than the small default.
class generateur_extremes {
 public:
  explicit generateur_extremes(unsigned graine) : alea_(graine) {}

  section_generee suivante(int rang) {
    section_generee s;
    s.fck = std::round(uniforme(20.0, 90.0));
    s.confine = rang % 4 != 3;
    const double h = uniforme(0.25, 0.9), bw = uniforme(0.08, 0.25);
    double y_barres = bw;
    switch (rang % 3) {
      case 0: {
        s.nom = "rectangle";
        y_barres = uniforme(0.15, 0.5);
        s.contour = {{-y_barres, -h}, {y_barres, -h}, {y_barres, h}, {-y_barres, h}};
        break;
      }
      case 1: {  // T: a flange on top of a web
        const double bf = bw + uniforme(0.15, 0.7), hf = uniforme(0.05, 0.15);
        s.nom = "T";
        s.contour = {{-bw, -h}, {bw, -h}, {bw, h - hf},  {bf, h - hf},
                     {bf, h},   {-bf, h}, {-bf, h - hf}, {-bw, h - hf}};
        break;
      }
      default: {  // I: two flanges of different widths on a web
        const double bs = bw + uniforme(0.1, 0.7), bi = bw + uniforme(0.05, 0.3),
                     hs = uniforme(0.05, 0.15), hi = uniforme(0.08, 0.2);
        s.nom = "I";
        s.contour = {{-bi, -h}, {bi, -h}, {bi, -h + hi}, {bw, -h + hi}, {bw, h - hs},   {bs, h - hs},
                     {bs, h},   {-bs, h}, {-bs, h - hs}, {-bw, h - hs}, {-bw, -h + hi}, {-bi, -h + hi}};
      }
    }
    // The bars lie in the web (or anywhere in the rectangle), at the foot, the top or between.
    const int nb_barres = 1 + static_cast<int>(uniforme(0.0, 2.999));
    for (int i = 0; i < nb_barres; ++i) {
      const double d = std::round(uniforme(12.0, 32.0)), c = 0.03 + d / 2000.0;
      s.barres.push_back(
          {uniforme(-y_barres + c, y_barres - c), uniforme(-h + c, h - c), aire_diametre(d)});
    }
    return s;
  }

  double uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(alea_); }

 private:
  std::mt19937 alea_;
};

// What the sweep of the extremes found, printed at the end of the big run.
struct bilan_extremes {
  int sections = 0, rayons = 0, sans_centre = 0;
  int acceptes = 0, refus_faux = 0;    // loads up to 0.98 of the capacity
  int au_dela = 0, acceptes_faux = 0;  // loads at 1.01 and 1.05 of it
};

class capacite_verdicts_extremes_test : public capacite_test {
 protected:
  /// The deformation the kernel finds for (n, my, mz) from the zero deformation, bounds
  /// enforced, and its status.
  zn8_statut resoudre(double n, double my, double mz, std::array<double, 3>& d) {
    std::array<double, 3> f{n, my, mz};
    d = {0.0, 0.0, 0.0};
    zn8_statut s{};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, s);
    return s;
  }

  /// The uniform strain at which the exact section carries the normal force `n` (between the
  /// bars' bound in tension and the concrete's in compression), by bisection: N grows with it.
  static double deformation_uniforme(const oracle_section& oracle, double n, double eps_cu2) {
    double a = -0.05, b = eps_cu2;
    for (int i = 0; i < 200; ++i) {
      const double m = 0.5 * (a + b);
      (oracle.efforts({m, 0.0, 0.0})[0] < n ? a : b) = m;
    }
    return 0.5 * (a + b);
  }

  /// The loads at 0.5 to 1.05 of the exact capacity at `n` along the ray `theta` from the
  /// state of uniform strain (the centre), counted in `b`; false when that state lies on the
  /// boundary, where nothing is measured.
  bool verifier_rayon(const oracle_section& oracle, const section_generee& s, double n, double theta,
                      bilan_extremes& b) {
    const double eps_cu2 = oracle_beton::ec2(s.fck).eps_cu2;
    const auto uniforme = oracle.efforts({deformation_uniforme(oracle, n, eps_cu2), 0.0, 0.0});
    const std::array<double, 2> centre{uniforme[1], uniforme[2]};
    const auto m = oracle.moment_resistant(n, theta, centre);
    if (!m) return false;
    for (const double facteur : {0.5, 0.9, 0.98, 1.01, 1.05}) {
      const double my = centre[0] + facteur * *m * std::cos(theta),
                   mz = centre[1] + facteur * *m * std::sin(theta);
      std::array<double, 3> d{};
      const zn8_statut v = resoudre(n, my, mz, d);
      const bool accepte = v == zn8_statut{0, 0};
      if (facteur < 1.0) {
        ++b.acceptes;
        b.refus_faux += accepte ? 0 : 1;
        EXPECT_TRUE(accepte) << "N " << n << " theta " << theta << " M_Rd " << *m << " factor "
                             << facteur << " status " << v[0];
      } else {
        ++b.au_dela;
        const bool faux = accepte && !plan_confirme(oracle, s, d, n, my, mz);
        b.acceptes_faux += faux ? 1 : 0;
        EXPECT_FALSE(faux) << "N " << n << " theta " << theta << " M_Rd " << *m << " factor " << facteur
                           << " plane (" << d[0] << ", " << d[1] << ", " << d[2] << ")";
      }
    }
    return true;
  }

  static oracle_section oracle_de(const section_generee& s) {
    oracle_acier acier;
    acier.compression = s.confine;
    return oracle_section(s.contour, s.barres, beton_oracle(s.fck), acier);
  }

  void verifier_extremes(const section_generee& s, generateur_extremes& g, bilan_extremes& b) {
    SCOPED_TRACE(s.nom + " C" + std::to_string(static_cast<int>(s.fck)) + ", " +
                 std::to_string(s.barres.size()) + (s.confine ? " bars" : " bars without compression"));
    const oracle_section oracle = oracle_de(s);
    ++b.sections;
    for (const double extreme : {oracle.n_min(), oracle.n_max()})
      for (const double fraction : {0.95, 0.99, 0.998, 0.9999}) {
        SCOPED_TRACE(std::to_string(fraction) + " of " + std::to_string(extreme));
        for (const double theta : {0.0, pi / 2, g.uniforme(-pi, pi)}) {
          if (verifier_rayon(oracle, s, fraction * extreme, theta, b))
            ++b.rayons;
          else
            ++b.sans_centre;
        }
      }
  }
};

TEST_F(capacite_verdicts_extremes_test,
       loads_near_the_extreme_forces_are_carried_up_to_the_exact_capacity) {
  const char* demande = std::getenv("VOK_CAPACITE_EXTREMES");
  const int nb = demande ? std::atoi(demande) : 3;
  generateur_extremes g(20261216u);
  bilan_extremes b;
  for (int i = 0; i < nb; ++i) {
    const section_generee s = g.suivante(i);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    construire(s);
    verifier_extremes(s, g, b);
  }
  if (!demande) return;
  std::printf("sections %d, rays %d (uniform strain on the boundary: %d)\n", b.sections, b.rayons,
              b.sans_centre);
  std::printf("loads up to 0.98 of the capacity %d, refused %d\n", b.acceptes, b.refus_faux);
  std::printf("loads at 1.01 and 1.05 of it %d, accepted without a plane that carries them %d\n",
              b.au_dela, b.acceptes_faux);
}

// Three T sections of one bar at 0.9999 of their greatest compression, where the moments
// they carry are smaller than the residual the solve accepts: the concrete is all at its
// plateau, and the solves from zero reach an equilibrium beyond the concrete's strain bound
// while the state of uniform strain carries the load within it. Each along the ray on which
// a load up to 0.98 of the capacity was refused.
TEST_F(capacite_verdicts_extremes_test,
       t_sections_next_to_their_greatest_compression_carry_their_loads) {
  struct cas_t {
    double fck, bw, h, h_table, bf;  // the web's half-width, the half-depth, the flange's underside
    oracle_barre barre;
    double theta;
  };
  const cas_t cas[] = {
      {29, 0.1374718, 0.3194096, 0.1894673, 0.6062562, {-0.0010314, -0.0732469, 4.523893e-4}, 0.0},
      {36, 0.1426843, 0.3751575, 0.2388002, 0.3026675, {-0.0843998, -0.1234366, 2.010619e-4}, -1.313851},
      {27, 0.1838266, 0.5675769, 0.4370314, 0.7977332, {-0.0181157, -0.3793666, 1.767146e-4}, pi / 2},
  };
  for (const cas_t& c : cas) {
    section_generee s;
    s.nom = "T";
    s.fck = c.fck;
    s.contour = {{-c.bw, -c.h}, {c.bw, -c.h}, {c.bw, c.h_table},  {c.bf, c.h_table},
                 {c.bf, c.h},   {-c.bf, c.h}, {-c.bf, c.h_table}, {-c.bw, c.h_table}};
    s.barres = {c.barre};
    SCOPED_TRACE("C" + std::to_string(static_cast<int>(c.fck)));
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    construire(s);
    const oracle_section oracle = oracle_de(s);
    bilan_extremes b;
    EXPECT_TRUE(verifier_rayon(oracle, s, 0.9999 * oracle.n_max(), c.theta, b));
  }
}

// A triangle of plain C30 (legs of 1 m, no bars), its centroid at the origin so that both
// extreme normal forces carry no moment, drawn in the plane (My, N) at Mz = 0. The origin
// of the plane, the zero effort, is the tension end of the domain: a corner, through which
// the first chord along My has no width although the domain is wide (0.68 MN.m across at
// half the squash load). Its normal forces run from 0 (no concrete carries tension) to the
// full compression, area x fcd = 0.5 m2 x (30 MPa / 1.5) = 10 MN; each point lies on the
// exact boundary, within a thousandth of the domain's ranges that the searches close to.
TEST_F(capacite_test, plain_triangle_from_its_tension_corner_lies_on_the_exact_boundary) {
  section_generee s;
  s.nom = "triangle";
  s.contour = {{-1.0 / 3.0, -1.0 / 3.0}, {2.0 / 3.0, -1.0 / 3.0}, {-1.0 / 3.0, 2.0 / 3.0}};
  construire(s);
  matrice plan(3, 3);
  plan(0, 1) = 1.0;
  plan(1, 0) = 1.0;
  plan(2, 2) = 1.0;
  matrice xy(2, 40);
  zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan, 0.0, xy, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  points_plan points;
  for (int k = 0; k < 40; ++k) points.push_back({xy(0, k), xy(1, k)});
  double n_bas = INFINITY, n_haut = -INFINITY;
  for (const auto& [my, n] : points) {
    n_bas = std::min(n_bas, n);
    n_haut = std::max(n_haut, n);
  }
  constexpr double n_max = 0.5 * 30.0 / 1.5;
  EXPECT_NEAR(n_bas, 0.0, 0.003 * n_max);
  EXPECT_NEAR(n_haut, n_max, 0.003 * n_max);
  points_plan centre_seul{{0.0, 0.0}};
  for (const auto& q : points)
    for (int i = 0; i < 2; ++i) centre_seul[0][i] += q[i] / static_cast<double>(points.size());
  EXPECT_EQ(enroulement(points, centre_seul[0]), 1);
  EXPECT_TRUE(polygone_simple(points));
  // The exact boundary as a polyline: the ultimate moments of either sign at 160 normal
  // forces from 0.2 of the full compression to all of it, each coordinate scaled by its
  // range. The exact solver's ultimate planes turn about the most stretched bar at a stretch
  // of 5 % before the concrete's 3.5 per mille: bars of no area at the three corners put
  // that pivot on the far fibre, and the planes of a smaller compressed depth that plain
  // concrete also reaches (a fifteenth of the height or less) are missed. They carry about
  // 1 MN at most here (a fifteenth of the height along the long side: 0.06 m2 of 20 MPa at
  // most); the points below 2 MN are checked by the extremes and the winding alone.
  std::vector<oracle_barre> coins;
  for (const auto& [y, z] : s.contour) coins.push_back({y, z, 0.0});
  const oracle_section oracle(s.contour, coins, beton_oracle(s.fck), oracle_acier{});
  ASSERT_NEAR(oracle.n_max(), n_max, 1e-9 * n_max);
  constexpr double n_bas_oracle = 0.2 * n_max;
  std::array<points_plan, 2> exacte;
  double m_max = 0.0;
  for (int k = 0; k <= 160; ++k) {
    const double n = n_bas_oracle + (n_max - n_bas_oracle) * k / 160.0;
    for (int signe = 0; signe < 2; ++signe) {
      const double m = k == 160 ? 0.0 : oracle.moment_resistant(n, signe * pi).value_or(NAN);
      ASSERT_TRUE(std::isfinite(m)) << "N " << n;
      exacte[static_cast<std::size_t>(signe)].push_back({signe ? -m : m, n});
      m_max = std::max(m_max, m);
    }
  }
  const auto distance = [&](const std::array<double, 2>& q) {
    double d = INFINITY;
    for (const points_plan& cote : exacte)
      for (std::size_t k = 0; k + 1 < cote.size(); ++k) {
        const std::array<double, 2> a{cote[k][0] / m_max, cote[k][1] / n_max},
            b{cote[k + 1][0] / m_max, cote[k + 1][1] / n_max}, p{q[0] / m_max, q[1] / n_max};
        const double ux = b[0] - a[0], uy = b[1] - a[1];
        const double t =
            std::clamp(((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
        d = std::min(d, std::hypot(p[0] - a[0] - t * ux, p[1] - a[1] - t * uy));
      }
    return d;
  };
  int verifies = 0;
  for (const auto& q : points) {
    if (q[1] < n_bas_oracle + 0.003 * n_max) continue;
    ++verifies;
    EXPECT_LE(distance(q), 0.003) << "My " << q[0] << " N " << q[1];
  }
  EXPECT_GE(verifies, 20);
}

}  // namespace
