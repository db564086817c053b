// The plastic bound of a section's efforts: its support values against hand calculations,
// and the targets it shows outside against the exact capacity solver written apart from the
// kernel (support/capacite_exacte.h), with the targets just inside it still balanced.
#include "kernel/zn8_borne_plastique.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "equilibre_trace_test.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_equilibre.h"
#include "kernel/zn8_lois.h"
#include "lois_test.h"
#include "support/capacite_exacte.h"

namespace {

constexpr double infini = std::numeric_limits<double>::infinity();

class borne_plastique_test : public equilibre_trace_test {
 protected:
  /// The bound of the table built for section 1, bounds enforced or not.
  eff_borne_plastique borne(bool bornes) {
    eff_section_calcul(section(), etat, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    return eff_borne_plastique({sect, etat}, bornes);
  }

  /// Law 1, a concrete whose stresses run from 0 (tension) to 20, and law 2, a steel of +-435.
  void lois_beton_acier() {
    loi(1, loi_parabole_rectangle(20.0, 0.002), zn8_par_encombrement, std::nullopt, 0.0035);
    loi(2, loi_acier_palier(200000.0, 435.0), zn8_par_sans_trou, -0.05, 0.05);
  }

  /// The rectangle 0.3 x 0.5 centred at the origin under law 1, with two bars of 1e-3 m2 at
  /// z = -0.2, y = +-0.1 under law 2 (no mother, so they take no concrete).
  void rectangle_arme() {
    lois_beton_acier();
    zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
    zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}});
    zn8_fixer_param_zone(sect, 2, 1e-3, std::nullopt, ier);
  }

  /// A direction, the efforts of the extreme stress field in it, by hand, and what it shows.
  struct cas_appui {
    std::array<double, 3> w, point;
    const char* quoi;
  };

  /// Each support of `b` and its value: the efforts given, and w . those efforts.
  static void verifier_appuis(const eff_borne_plastique& b, const std::vector<cas_appui>& table) {
    for (const cas_appui& c : table) {
      SCOPED_TRACE(c.quoi);
      std::array<double, 3> point{};
      const double h = b.appui(c.w, point);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(point[i], c.point[i], 1e-12) << i;
      EXPECT_NEAR(h, c.w[0] * c.point[0] + c.w[1] * c.point[1] + c.w[2] * c.point[2], 1e-12);
    }
  }
};

// The rectangle 0.3 x 0.5 centred at the origin, under a concrete law whose stresses run
// from 0 (tension) to 20, with two bars of 1e-3 m2 at z = -0.2 under a steel law of +-435
// (no mother, so they take no concrete). In each direction the bound puts the fibres where
// phi = w0 + w1 z - w2 y > 0 at their greatest stress and the others at their least.
TEST_F(borne_plastique_test, support_values_of_a_reinforced_rectangle) {
  rectangle_arme();
  const eff_borne_plastique b = borne(true);
  // Concrete: A = 0.15, its halves z > 0 and y < 0 have first moments 0.3 x 0.25^2 / 2 and
  // 0.5 x 0.15^2 / 2; the strip 0.1 < z < 0.25 has area 0.045 and first moment
  // 0.3 (0.25^2 - 0.1^2) / 2. Bars: 2e-3 m2 at z = -0.2.
  verifier_appuis(
      b, {
             {{1, 0, 0}, {20 * 0.15 + 435 * 2e-3, 435 * 2e-3 * -0.2, 0}, "squash load"},
             {{-1, 0, 0}, {-435 * 2e-3, -435 * 2e-3 * -0.2, 0}, "bars in tension alone"},
             {{0, 1, 0}, {20 * 0.075 - 435 * 2e-3, 20 * 0.3 * 0.03125 + 435 * 2e-3 * 0.2, 0}, "My"},
             {{0, 0, 1},
              {20 * 0.075, 0, 20 * 0.5 * 0.01125 + 2 * 435 * 1e-3 * 0.1},
              "Mz: concrete where y < 0, the bar at y = -0.1 compressed, the other stretched"},
             {{-0.1, 1, 0},
              {20 * 0.045 - 435 * 2e-3, 20 * 0.3 * (0.0625 - 0.01) / 2 + 435 * 2e-3 * 0.2, 0},
              "My beyond z = 0.1"},
         });
}

// An outline drawn clockwise counts its matter negatively, as the integration does (its
// integrals are those of the region, negated): in each direction its fibres take the
// greatest stress where phi < 0 and the least (0) elsewhere, with the sign turned. A steel
// plate (a profile along z at y = 0.05, 0.01 thick, 0.4 long, stresses +-435) adds its
// strip. The terms keep their orientation, sign and whole moments from the constructor.
TEST_F(borne_plastique_test, support_values_of_a_clockwise_outline_and_a_plate) {
  lois_beton_acier();
  zone(1, zn8_par_contour, 1, {{-0.15, -0.25}, {-0.15, 0.25}, {0.15, 0.25}, {0.15, -0.25}});
  profil(2, 2, {{0.05, -0.2}, {0.05, 0.2}}, 0.01);
  const eff_borne_plastique b = borne(true);
  // Concrete, 0.3 x 0.5: the half z < 0 has area 0.075 and first moment about y
  // -0.3 x 0.25^2 / 2, the half y > 0 first moment about z 0.5 x 0.15^2 / 2, the part
  // z < 0.1 area 0.105 and first moment 0.3 (0.01 - 0.0625) / 2; each counts -20 times its
  // integrals. The plate: 435 x 0.01 = 4.35 MN/m over z in [-0.2, 0.2] at y = 0.05
  // (Mz = -N y); its halves have first moments about y of +-0.02, its part z > 0.1 length
  // 0.1 and first moment 0.015, the rest length 0.3 and first moment -0.015.
  const double p = 4.35, y = 0.05;
  verifier_appuis(
      b, {
             {{1, 0, 0}, {p * 0.4, 0, -p * 0.4 * y}, "compression: the concrete at 0"},
             {{-1, 0, 0}, {-20 * 0.15 - p * 0.4, 0, p * 0.4 * y}, "tension: the concrete at -20"},
             {{0, 1, 0}, {-20 * 0.075, 20 * 0.3 * 0.03125 + p * 0.04, 0}, "My"},
             {{0, 0, 1},
              {-20 * 0.075 - p * 0.4, 0, 20 * 0.5 * 0.01125 + p * 0.4 * y},
              "Mz: the plate stretched"},
             {{-0.1, 1, 0},
              {-20 * 0.105 + p * (0.1 - 0.3), -20 * 0.3 * (0.01 - 0.0625) / 2 + p * (0.015 + 0.015),
               p * y * (0.3 - 0.1)},
              "My beyond z = 0.1"},
         });
}

// A bound asked again and again, as a diagram asks its bound before every probe, keeps the
// supports it takes: its decisions stay those of a bound built afresh for each target, on
// targets that come back to the same directions (the same moment direction at several normal
// forces, the same target twice) and on others.
TEST_F(borne_plastique_test, a_bound_asked_again_decides_as_a_fresh_one) {
  rectangle_arme();
  const eff_borne_plastique gardee = borne(true);
  int separes = 0, non_separes = 0;
  for (int passe = 0; passe < 2; ++passe)
    for (double n : {-1.0, -0.5, 0.0, 1.0, 2.5, 3.5})
      for (double m : {0.05, 0.3, 0.6, 2.0})
        for (double theta : {0.0, 0.7, pi / 2, 2.0, pi}) {
          const std::array<double, 3> cible{n, m * std::cos(theta), m * std::sin(theta)};
          const bool attendu = eff_hors_domaine_section(borne(true), cible);
          EXPECT_EQ(eff_hors_domaine_section(gardee, cible), attendu) << n << " " << m << " " << theta;
          ++(attendu ? separes : non_separes);
        }
  // Both outcomes are met.
  EXPECT_GT(separes, 0);
  EXPECT_GT(non_separes, 0);
}

// A law without a bound that grows without end bounds nothing; within its strain bounds it
// does, and an outline that crosses itself counts parts of the section with either sign, so
// it bounds nothing either.
TEST_F(borne_plastique_test, unbounded_laws_and_crossed_outlines_give_no_plane) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 30000.0}}), zn8_par_encombrement, -0.002, 0.001);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  std::array<double, 3> point{};
  EXPECT_NEAR(borne(true).appui({1, 0, 0}, point), 30.0 * 0.15, 1e-7);
  EXPECT_NEAR(borne(true).appui({-1, 0, 0}, point), 60.0 * 0.15, 1e-7);
  EXPECT_EQ(borne(false).appui({1, 0, 0}, point), infini);
  EXPECT_FALSE(borne(false).separe({1e6, 0, 0}, 0.0, true));

  zn8_noyau_reinitialiser();
  zn8_creer_section(sect, ier);
  loi(1, loi_parabole_rectangle(20.0, 0.002), zn8_par_encombrement, std::nullopt, 0.0035);
  zone(1, zn8_par_contour, 1, {{-0.1, -0.1}, {0.1, 0.1}, {0.1, -0.1}, {-0.1, 0.1}});
  EXPECT_EQ(borne(true).appui({1, 0, 0}, point), infini);
  EXPECT_FALSE(borne(true).separe({1e6, 0, 0}, 0.0, true));
}

// The integral of max(0, a + b t) over t in [t1, t2], by hand: the positive part of a line.
double partie_positive(double a, double b, double t1, double t2) {
  const auto primitive = [&](double t) { return a * t + b * t * t / 2.0; };
  if (b == 0.0) return a > 0.0 ? a * (t2 - t1) : 0.0;
  const double zero = -a / b;  // the line crosses 0 there
  const double debut = b > 0.0 ? std::max(t1, zero) : t1, fin = b > 0.0 ? t2 : std::min(t2, zero);
  return debut < fin ? primitive(fin) - primitive(debut) : 0.0;
}

// phi(y, z) = w0 + w1 z - w2 y over a rectangle whose sides are parallel to the axes, for a
// direction whose line phi = 0 is parallel to one of them too: the integrals of the positive
// and of the negative part of phi.
struct parties {
  double positive, negative;
};
parties parties_rectangle(const std::array<double, 3>& w, double y1, double z1, double y2, double z2) {
  EXPECT_TRUE(w[1] == 0.0 || w[2] == 0.0);
  if (w[2] == 0.0)
    return {(y2 - y1) * partie_positive(w[0], w[1], z1, z2),
            (y2 - y1) * partie_positive(-w[0], -w[1], z1, z2)};
  return {(z2 - z1) * partie_positive(w[0], -w[2], y1, y2),
          (z2 - z1) * partie_positive(-w[0], w[2], y1, y2)};
}

double phi(const std::array<double, 3>& w, double y, double z) { return w[0] + w[1] * z - w[2] * y; }

// One section of the table below: how it is built, and its support in a direction by hand,
// each fibre at the least or the greatest stress its law takes over the strains its bounds
// admit, whichever gives the more in that direction.
struct cas_borne {
  const char* nom;
  std::function<void()> construire;
  std::function<double(const std::array<double, 3>&)> appui;
  // The supports that the efforts of some deformation reach: every fibre at the extreme of
  // its range at once, which a uniform strain gives in the directions of pure N.
  bool atteint_en_n;
};

// The steel of the tendon: 195000 MPa up to 1500 MPa, then hardening to 1700 MPa at the
// strain bounds +-0.035, and on beyond them.
constexpr double e_p = 195000.0, f_p = 1500.0, f_rupture = 1700.0, eps_rupture = 0.035;
constexpr double eps_p = f_p / e_p, pente_p = (f_rupture - f_p) / (eps_rupture - eps_p);
// The plate's law turns inside its interval: (f / 2)(3 x - x^3), x = e / e0, is +-f at
// x = +-1 and only +-0.5625 f at its strain bounds x = +-1.5.
constexpr double f_plaque = 300.0, e0_plaque = 0.002;

// The bound's supports in the directions of a table against hand calculations, and above
// the efforts the integration gives at many deformations within the bounds: a box whose
// hole and bars take matter from its concrete, a rectangle of concrete that softens past its
// peak, a pretensioned tendon (its law moved by the strain of the tensioning, its bounds by
// that and by the strain of the concrete at its bonding) and a plate whose law reaches its
// greatest and least stresses inside its range. The matter a daughter takes from its mother
// counts at whichever stress of the mother's law over all strains gives the more: its fibres
// are those of the mother, but no bound checks their strains.
TEST_F(borne_plastique_test, supports_by_hand_lie_above_the_efforts_of_every_deformation) {
  const double q_barre = 5e-4, q_cable = 1.5e-4, epaisseur = 0.02;
  const std::vector<std::array<double, 2>> barres = {{-0.4, -0.3}, {0.4, -0.3}, {-0.4, 0.3}, {0.4, 0.3}};
  const std::vector<std::array<double, 2>> tendons = {{0.0, -0.3}, {0.0, 0.3}};
  const std::vector<cas_borne> table = {
      {"box 1.0 x 0.8 with a hole 0.6 x 0.4 and four bars in its walls",
       [&] {
         lois_beton_acier();
         // The steel of the bars, whose hole type takes their room from the concrete.
         loi(3, loi_acier_palier(200000.0, 435.0), zn8_par_encombrement, -0.05, 0.05);
         zone(1, zn8_par_contour, 1, rectangle(-0.5, -0.4, 0.5, 0.4));
         zone(2, zn8_par_contour, zn8_par_sans_materiau, rectangle(-0.3, -0.2, 0.3, 0.2), 1);
         zone(3, zn8_par_semis, 3, barres, 1);
         zn8_fixer_param_zone(sect, 3, q_barre, q_barre, ier);
       },
       [&](const std::array<double, 3>& w) {
         // The concrete at 20 where phi > 0 and 0 elsewhere; the hole's matter taken out at
         // 20 where phi < 0; each bar at +-435 and its matter taken out at 20 where phi < 0.
         double h = 20.0 * parties_rectangle(w, -0.5, -0.4, 0.5, 0.4).positive +
                    20.0 * parties_rectangle(w, -0.3, -0.2, 0.3, 0.2).negative;
         for (const auto& [y, z] : barres)
           h += 435.0 * q_barre * std::abs(phi(w, y, z)) + 20.0 * q_barre * std::max(0.0, -phi(w, y, z));
         return h;
       },
       false},
      {"rectangle 0.3 x 0.5 of a concrete softening from 20 at 0.002 to 12.5 at its bound 0.0035",
       [&] {
         loi(1, loi_par_morceaux({-1.0, 0.0, 0.002, 0.004}, {{0, 0}, {0, 10000}, {30, -5000}, {10, 0}}),
             zn8_par_encombrement, std::nullopt, 0.0035);
         zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
       },
       [](const std::array<double, 3>& w) {
         return 20.0 * parties_rectangle(w, -0.15, -0.25, 0.15, 0.25).positive;
       },
       true},
      {"two tendons of 150 mm2 tensioned to a strain of 0.006, bonded at a strain of 0.0005",
       [&] {
         loi(1,
             loi_par_morceaux(
                 {-1.0, -eps_p, eps_p},
                 {{-f_p + pente_p * eps_p, pente_p}, {0, e_p}, {f_p - pente_p * eps_p, pente_p}}),
             zn8_par_sans_trou, -eps_rupture, eps_rupture);
         zone(1, zn8_par_semis, 1, tendons);
         zn8_fixer_param_zone(sect, 1, q_cable, std::nullopt, ier);
         // The law of the section's strain e is the steel's at e - 0.006; the bounds hold the
         // steel's strain plus the bonding strain 0.0005.
         zn8_fixer_modif_lois_zone(sect, 1, 1.0, -0.006, 0.0, 0.0, 0.0, 0.0005, ier);
       },
       [&](const std::array<double, 3>& w) {
         // The steel's strains from -0.0355 to 0.0345: 1700 less 0.0005 of hardening each way.
         const double bas = -f_rupture - pente_p * 0.0005, haut = f_rupture - pente_p * 0.0005;
         double h = 0.0;
         for (const auto& [y, z] : tendons) {
           const double p = phi(w, y, z);
           h += q_cable * (p > 0.0 ? haut * p : bas * p);
         }
         return h;
       },
       true},
      {"plate 0.6 x 0.02 whose law turns at +-300 inside its bounds",
       [&] {
         const double a1 = 1.5 * f_plaque / e0_plaque, a3 = -0.5 * f_plaque / std::pow(e0_plaque, 3);
         loi(1, loi_par_morceaux({0.0}, {{0, a1, 0, a3}}), zn8_par_sans_trou, -1.5 * e0_plaque,
             1.5 * e0_plaque);
         profil(1, 1, {{-0.3, 0.55}, {0.3, 0.55}}, epaisseur);
       },
       [&](const std::array<double, 3>& w) {
         // phi along the plate: w0 + 0.55 w1 - w2 y, y from -0.3 to 0.3.
         const double a = w[0] + 0.55 * w[1];
         return f_plaque * epaisseur *
                (partie_positive(a, -w[2], -0.3, 0.3) + partie_positive(-a, w[2], -0.3, 0.3));
       },
       true},
  };
  const std::vector<std::array<double, 3>> directions = {
      {1, 0, 0},  {-1, 0, 0},  {0, 1, 0},     {0, -1, 0},   {0, 0, 1},
      {0, 0, -1}, {0.1, 1, 0}, {-0.05, 0, 1}, {0.3, -1, 0}, {-0.2, 0, -1}};
  for (const cas_borne& c : table) {
    SCOPED_TRACE(c.nom);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    c.construire();
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const eff_borne_plastique b = borne(true);
    std::vector<double> supports;
    for (const auto& w : directions) {
      std::array<double, 3> point{};
      supports.push_back(b.appui(w, point));
      EXPECT_NEAR(supports.back(), c.appui(w), 1e-9 * (1.0 + std::abs(c.appui(w))))
          << w[0] << " " << w[1] << " " << w[2];
    }
    // Deformations across and beyond the bounds: those the bounds admit give efforts on the
    // inner side of every support.
    std::vector<double> atteint(directions.size(), -infini);
    int admises = 0;
    std::vector<double> uniformes;
    for (int i = -45; i <= 45; ++i) uniformes.push_back(i * 0.001);
    // The tendon's bounds, a hair inside.
    for (double e : {-0.0295 + 1e-12, 0.0405 - 1e-12}) uniformes.push_back(e);
    for (double e0 : uniformes)
      for (double ky : {0.0, -0.002, 0.002, -0.01, 0.01, -0.05, 0.05})
        for (double kz : {0.0, -0.004, 0.004, -0.03, 0.03}) {
          const std::array<double, 3> d{e0, ky, kz};
          std::array<double, 3> e{};
          zn8_statut s{0, 0};
          eff_efforts_section({sect, etat}, d, e, nullptr, &s);
          if (s[0] != 0) continue;
          ++admises;
          for (std::size_t k = 0; k < directions.size(); ++k) {
            const auto& w = directions[k];
            const double v = w[0] * e[0] + w[1] * e[1] + w[2] * e[2];
            EXPECT_LE(v, supports[k] + 1e-9 * (1.0 + std::abs(supports[k])))
                << "direction " << k << " deformation " << d[0] << " " << d[1] << " " << d[2];
            atteint[k] = std::max(atteint[k], v);
          }
        }
    EXPECT_GT(admises, 20);
    // A uniform strain puts every fibre at the extreme of its range: at the peak 0.002, at
    // the tendon's bounds -0.0295 and 0.0405, at the plate's turns +-0.002.
    if (c.atteint_en_n) {
      for (std::size_t k : {0u, 1u})
        EXPECT_NEAR(atteint[k], supports[k], 1e-9 * std::abs(supports[k])) << k;
    }
  }
}

// A section of the table below, with the program's ultimate laws and the oracle's view.
struct section_oracle {
  std::string nom;
  std::vector<std::array<double, 2>> contour;
  std::vector<oracle_barre> barres;
  double fck = 30.0;
  bool confine = true;
};

class borne_oracle_test : public borne_plastique_test {
 protected:
  static constexpr int beton = 1, acier = 2;

  void construire(const section_oracle& s) {
    zn8_noyau_reinitialiser();  // closes the trace unit: connected again
    unite_connecter(unite_trace, trace);
    zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
    zn8_par().zn8_par_trace_equilibre = true;
    zn8_creer_section(sect, ier);
    const oracle_beton b = oracle_beton::ec2(s.fck);
    zn8_loi_parabole_rectangle_avec_bornes(beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false, 33554432.0,
                                           ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zn8_loi_passif_ec2_elu(acier, etat, 200000.0, 500.0 / 1.15, 500.0 / 1.15, 0.05, s.confine, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zone(1, zn8_par_contour, beton, s.contour);
    for (std::size_t i = 0; i < s.barres.size(); ++i) {
      const int num = static_cast<int>(10 + i);
      zone(num, zn8_par_semis, acier, {{s.barres[i].y, s.barres[i].z}}, 1);
      zn8_fixer_param_zone(sect, num, s.barres[i].aire, std::nullopt, ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
    }
    eff_section_calcul(section(), etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  zn8_statut verdict(const std::array<double, 3>& f) {
    std::array<double, 3> d{0, 0, 0};
    zn8_statut s{};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, s);
    return s;
  }
};

// Targets beyond the section's extreme normal forces and beyond its exact moment capacity
// (along the target's own moment direction) are checked wherever the bound shows them
// outside: the exact solver must find them outside too. The clearly outside ones (2 % beyond
// the extreme normal forces, three times the capacity about an axis) must be shown outside.
// Targets at 0.98 of those boundaries must not be, and the solve balances them: the bound
// never takes from the solve an equilibrium it would find, the descent's ones included (the
// beam whose bars carry no compression, under a light tension).
TEST_F(borne_oracle_test, targets_shown_outside_are_outside_and_those_just_inside_are_balanced) {
  const std::vector<section_oracle> sections = {
      {"rectangle 0.3 x 0.5, 4 HA20",
       {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}},
       {{-0.1, -0.2, aire_diametre(20)},
        {0.1, -0.2, aire_diametre(20)},
        {-0.1, 0.2, aire_diametre(20)},
        {0.1, 0.2, aire_diametre(20)}},
       30.0,
       true},
      {"T C40, 3 HA25 in the web, 2 HA12 in the flange",
       {{-0.12, -0.4},
        {0.12, -0.4},
        {0.12, 0.2},
        {0.5, 0.2},
        {0.5, 0.3},
        {-0.5, 0.3},
        {-0.5, 0.2},
        {-0.12, 0.2}},
       {{-0.07, -0.35, aire_diametre(25)},
        {0.0, -0.35, aire_diametre(25)},
        {0.07, -0.35, aire_diametre(25)},
        {-0.4, 0.25, aire_diametre(12)},
        {0.4, 0.25, aire_diametre(12)}},
       40.0,
       true},
      {"beam 0.25 x 0.50, 3 HA16 that carry no compression",
       {{-0.125, -0.25}, {0.125, -0.25}, {0.125, 0.25}, {-0.125, 0.25}},
       {{-0.07, -0.19, aire_diametre(16)},
        {0.0, -0.19, aire_diametre(16)},
        {0.07, -0.19, aire_diametre(16)}},
       30.0,
       false},
  };
  for (const section_oracle& s : sections) {
    SCOPED_TRACE(s.nom);
    construire(s);
    oracle_acier a;
    a.compression = s.confine;
    const oracle_section oracle(s.contour, s.barres, oracle_beton::ec2(s.fck), a);
    const double n_min = oracle.n_min(), n_max = oracle.n_max();
    const eff_borne_plastique b({sect, etat}, zn8_par_avec_bornes);

    // Beyond the extreme normal forces, with and without a moment.
    for (double n : {1.02 * n_max, 1.02 * n_min, 3.0 * n_max, 3.0 * n_min}) {
      EXPECT_TRUE(eff_hors_domaine_section(b, {n, 0, 0})) << "N " << n;
      EXPECT_TRUE(eff_hors_domaine_section(b, {n, 0.01, -0.02})) << "N " << n;
      EXPECT_EQ(verdict({n, 0, 0}), (zn8_statut{err_equilibre, 0})) << "N " << n;
    }
    // Just inside the states of the extreme normal forces (every fibre at the concrete's
    // ultimate strain, every bar stretched to its ultimate strain), on the ray from the
    // origin, which the section carries unloaded.
    for (const std::array<double, 3>& d : {std::array<double, 3>{oracle_beton::ec2(s.fck).eps_cu2, 0, 0},
                                           std::array<double, 3>{-0.05, 0, 0}}) {
      const std::array<double, 3> e = oracle.efforts(d);
      const std::array<double, 3> cible{0.98 * e[0], 0.98 * e[1], 0.98 * e[2]};
      EXPECT_FALSE(eff_hors_domaine_section(b, cible)) << "N " << cible[0];
      EXPECT_EQ(verdict(cible), (zn8_statut{0, 0})) << "N " << cible[0];
    }
    // Along rays at normal forces from near the tension end to near the squash load, the
    // light tension of the beam without compressed bars among them: a target the bound
    // shows outside lies beyond the exact capacity, and those just inside are balanced.
    for (double n : {0.95 * n_min, -0.0154, 0.0, 0.3 * n_max, 0.9 * n_max}) {
      for (double theta : {0.0, pi, pi / 2, -pi / 2, 0.6, 2.5}) {
        const auto m = oracle.moment_resistant(n, theta);
        if (!m) continue;
        const auto cible = [&](double f) {
          return std::array<double, 3>{n, f * *m * std::cos(theta), f * *m * std::sin(theta)};
        };
        SCOPED_TRACE("N " + std::to_string(n) + " theta " + std::to_string(theta) + " M_Rd " +
                     std::to_string(*m));
        for (double f : {0.0, 0.5, 0.9, 0.98, 0.995, 1.0, 1.01, 1.05, 1.3, 3.0, 30.0}) {
          if (eff_hors_domaine_section(b, cible(f))) {
            EXPECT_GT(f, 1.0) << "shown outside at factor " << f;
          }
        }
        for (double f : {0.5, 0.98}) EXPECT_EQ(verdict(cible(f)), (zn8_statut{0, 0})) << "factor " << f;
        // Far outside.
        if (n <= 0.3 * n_max) {
          EXPECT_TRUE(eff_hors_domaine_section(b, cible(30.0)));
        }
      }
    }
  }
}

// The solve asks the bound before it descends: a target it shows outside ends the Newton
// iteration's way, without a descent; the beam's light tension that only the descent finds
// is still found.
TEST_F(borne_oracle_test, the_descent_runs_only_where_no_plane_shows_the_target_outside) {
  construire({"beam",
              {{-0.125, -0.25}, {0.125, -0.25}, {0.125, 0.25}, {-0.125, 0.25}},
              {{-0.07, -0.19, aire_diametre(16)},
               {0.0, -0.19, aire_diametre(16)},
               {0.07, -0.19, aire_diametre(16)}},
              30.0,
              false});
  // Three HA16 yield at 3 x 2.0106e-4 x 434.78 = 0.2623 MN: a tension of 0.3 MN is beyond.
  EXPECT_EQ(verdict({-0.3, 0.0, 0.0}), (zn8_statut{err_equilibre, 0}));
  EXPECT_TRUE(lignes("descente de l energie").empty());
  EXPECT_FALSE(lignes("Recherche equilibre   :").empty());
  EXPECT_EQ(verdict({-0.0154, 0.0, 0.0}), (zn8_statut{0, 0}));
  EXPECT_EQ(lignes("==> Equilibre atteint par descente de l energie").size(), 1u);
}

}  // namespace
