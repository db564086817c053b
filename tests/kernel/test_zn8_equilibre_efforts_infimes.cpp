// Sections without bars under a vanishing normal force. The concrete carries no tension, and
// at strains far below its peak strain its parabola-rectangle law is linear: the stresses of
// an equilibrium form a plane wedge over the compressed part of the outline, whose resultant
// can lie anywhere strictly inside the outline's convex hull and nowhere else. So at a normal
// force N that is a vanishing part of the squash load, the section carries the efforts
// N (1, z, -y) for the points (y, z) inside its outline, and nothing else: its domain is N
// times its outline. Near the outline the compressed wedge is thin and its stress high; at
// the larger parts of the squash load (1e-3) it reaches the strength in the right-angled
// corners, which rounds them off (for a corner of half-angle phi the stress at its tip is
// 3 N / (4 tan(phi) d^2), d the distance of the resultant from the tip along the bisector:
// 34 MPa at 3 % of a 1 m square's half-diagonal, above fcd = 20 MPa), so the corners are
// taken at the smaller parts only.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "integration_test.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_diagramme.h"
#include "kernel/zn8_equilibre.h"
#include "lois_test.h"
#include "numerics/matrice.h"
#include "section_test.h"

namespace {

constexpr double fcd = 20.0;  // C30: 30 / 1.5 MPa

// The ultimate law of a C30: parabola to fcd at 2 per mil, no tension, 3.5 per mil at most.
const gbd_loi beton = loi_parabole_rectangle(fcd, 0.002);

using point_yz = std::array<double, 2>;

points_yz disque_25() {
  points_yz p;
  for (int k = 0; k < 25; ++k) p.push_back({std::cos(2 * pi * k / 25), std::sin(2 * pi * k / 25)});
  return p;
}

point_yz milieu(const point_yz& a, const point_yz& b) { return {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; }

points_yz rectangle_yz(double y1, double z1, double y2, double z2) {
  return {{y1, z1}, {y2, z1}, {y2, z2}, {y1, z2}};
}

// A section of the family: its outline (counter-clockwise, convex), its centroid, and points
// of its outline. A ray from the centroid through a point of the outline leaves the section
// there; `coins` are the points on a corner, taken up to `part_max_coins` of the squash load.
struct section_nue {
  const char* nom;
  points_yz contour;
  point_yz centre;
  std::vector<point_yz> bords;
  std::vector<point_yz> coins;
  double part_max_coins = 1e-5;
};

std::vector<section_nue> famille() {
  const points_yz d = disque_25();
  // A triangle away from the loading frame's origin (the loads are given about that origin),
  // its sides askew of the axes; its centroid is the mean of its corners.
  const points_yz tri{{3.0, 1.0}, {4.5, 1.3}, {3.4, 2.6}};
  return {
      // A circle of 2 m (CIRC DIAM 2): 25 points on the circle of radius 1 (the corners of
      // the polygon, of 165.6 degrees, are taken at every part of the squash load).
      {"disque",
       d,
       {0, 0},
       {d[0], d[3], d[7], d[12], d[18], milieu(d[1], d[2]), milieu(d[10], d[11]), milieu(d[21], d[22])},
       {}},
      {"carre",
       rectangle_yz(-0.5, -0.5, 0.5, 0.5),
       {0, 0},
       {{0.5, 0}, {0.5, 0.25}, {0.125, 0.5}, {-0.5, -0.3}, {0.2, -0.5}},
       {{0.5, 0.5}, {-0.5, -0.5}}},
      {"rectangle 2 x 1",
       rectangle_yz(-1, -0.5, 1, 0.5),
       {0, 0},
       {{1, 0}, {1, 0.3}, {0.4, 0.5}, {-0.6, -0.5}, {-1, 0.1}, {0, 0.5}},
       {{1, 0.5}, {-1, -0.5}}},
      {"triangle",
       tri,
       {(3.0 + 4.5 + 3.4) / 3, (1.0 + 1.3 + 2.6) / 3},
       {milieu(tri[0], tri[1]),
        milieu(tri[1], tri[2]),
        milieu(tri[2], tri[0]),
        {3.0 + 0.25 * 1.5, 1.0 + 0.25 * 0.3}},
       {tri[0], tri[1], tri[2]}},
  };
}

double aire_contour(const points_yz& p) {
  double a = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& q = p[(i + 1) % p.size()];
    a += p[i][0] * q[1] - q[0] * p[i][1];
  }
  return a / 2;
}

// The parts of the squash load fcd A that the normal force takes.
constexpr double parts[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3};

// The least normal force of the family's solves: just above the least norm of efforts the
// kernel decides, 1.5e-154 MN.
constexpr double n_infime = 2e-154;

class efforts_infimes_test : public section_test {
 protected:
  void section_sous_beton(const points_yz& contour) {
    loi(1, beton, zn8_par_encombrement, std::nullopt, 0.0035);
    zone(1, zn8_par_contour, 1, contour);
  }

  /// The status of the solve of the efforts of N at the point (y, z), from zero, and the
  /// deformation reached.
  zn8_statut solliciter(double n, const point_yz& p, std::array<double, 3>& d) {
    d = {0.0, 0.0, 0.0};
    zn8_statut s{-1, -1};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat,
                           std::array<double, 3>{n, n * p[1], -n * p[0]}, d, s);
    return s;
  }
};

// Loads 3 % inside the outline along rays from the centroid are carried, and their
// equilibrium, integrated apart from the kernel, balances them; 3 % outside, they are not;
// from 1e-9 to 1e-3 of the squash load, and at 2e-154 MN.
// A load at N = 1e-6 MN on the circle of 2 m (1.6e-8 of its squash load) and 0.6 m from the
// centre was refused, and those found balanced were integrated with their curvature about z
// left out.
TEST_F(efforts_infimes_test, the_domain_is_n_times_the_outline_at_every_scale) {
  for (const section_nue& s : famille()) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    section_sous_beton(s.contour);
    const double n_pl = fcd * aire_contour(s.contour);
    std::vector<double> normales;
    for (const double part : parts) normales.push_back(part * n_pl);
    normales.push_back(n_infime);
    for (const double n : normales) {
      const double part = n / n_pl;
      std::vector<point_yz> bords = s.bords;
      if (part <= s.part_max_coins) bords.insert(bords.end(), s.coins.begin(), s.coins.end());
      for (const point_yz& b : bords)
        for (const double f : {0.97, 1.03}) {
          const point_yz p{s.centre[0] + f * (b[0] - s.centre[0]),
                           s.centre[1] + f * (b[1] - s.centre[1])};
          SCOPED_TRACE(testing::Message() << s.nom << ", N = " << part << " of the squash load, at ("
                                          << p[0] << ", " << p[1] << ")");
          std::array<double, 3> d{};
          const zn8_statut statut = solliciter(n, p, d);
          if (f > 1.0) {
            EXPECT_EQ(statut, (zn8_statut{err_equilibre, 0}));
            continue;
          }
          ASSERT_EQ(statut, (zn8_statut{0, 0}));
          const integrales_test e = integration_test::polygone(beton, s.contour, d);
          const std::array<double, 3> cible{n, n * p[1], -n * p[0]};
          for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], cible[i], 1e-4 * n) << i;
        }
    }
  }
}

// The interaction diagram at a fixed N, in the plane (My, Mz): the points (y, z) = (-Mz, My) / N
// lie on the outline, to the diagram's tolerance outwards (a thousandth of its frame) and,
// inwards, to 1.5 % (the circle: within 1.5 % of N times its radius everywhere, where
// its Mz once reached half of it). At 1e-3 of the squash load the right-angled corners are
// rounded off by 1.22 sqrt(1e-3) = 3.9 % of the half-diagonal (by the stress at a corner's
// tip above): 5 % there.
TEST_F(efforts_infimes_test, the_diagram_at_a_fixed_vanishing_n_is_n_times_the_outline) {
  const matrice plan_n = matrice::par_lignes({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  const std::vector<section_nue> sections = famille();
  for (int k = 0; k < 3; ++k) {
    const section_nue& s = sections[static_cast<std::size_t>(k)];
    zn8_quitter();
    zn8_creer_section(sect, ier);
    section_sous_beton(s.contour);
    for (const double part : parts) {
      const double n = part * fcd * aire_contour(s.contour);
      SCOPED_TRACE(testing::Message() << s.nom << ", N = " << part << " of the squash load");
      matrice xy(2, 100);
      zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan_n, n, xy, ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
      const double retrait = part >= 1e-3 && k > 0 ? 0.05 : 0.015;
      for (int j = 0; j < 100; ++j) {
        const double y = -xy(1, j) / n, z = xy(0, j) / n;
        const double r = std::hypot(y, z), theta = std::atan2(z, y);
        // The distance from the centre to the outline along the direction theta: the least
        // over the sides of their distance to the centre divided by the cosine of the angle
        // between theta and their normal, taken over the sides that face theta.
        double bord = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < s.contour.size(); ++i) {
          const point_yz& a = s.contour[i];
          const point_yz& b = s.contour[(i + 1) % s.contour.size()];
          const double longueur = std::hypot(b[0] - a[0], b[1] - a[1]);
          const double ny = (b[1] - a[1]) / longueur, nz = -(b[0] - a[0]) / longueur;
          const double distance = a[0] * ny + a[1] * nz;
          const double c = std::cos(theta) * ny + std::sin(theta) * nz;
          if (c > 0) bord = std::min(bord, distance / c);
        }
        EXPECT_LE(r, 1.003 * bord) << "y " << y << " z " << z;
        EXPECT_GE(r, (1.0 - retrait) * bord) << "y " << y << " z " << z;
      }
    }
  }
}

// Below the scale the diagram resolves (the centring's steps, refined tenfold a pass from the
// section's own scale, not down to the floor of 1e-4 N within its passes), the unit square
// at a fixed N of 1e-40, 1e-50 and 1e-100 of its squash load (20 MN) is not called a point
// or a segment, though its domain is N times its outline, 10,000 times that floor across:
// (50060, 0), left to the caller in the stop-on-error mode, with the scale that says why
// (the efforts (N, 0, 0) at the origin of the plane, the squash load, the floor 1e-4 N
// under steps that stayed above it).
TEST_F(efforts_infimes_test, a_diagram_below_its_scale_says_so) {
  const matrice plan_n = matrice::par_lignes({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  section_sous_beton(rectangle_yz(-0.5, -0.5, 0.5, 0.5));
  zn8_err_afficher_erreur_et_arreter();
  for (const double part : {1e-40, 1e-50, 1e-100}) {
    SCOPED_TRACE(part);
    const double n = part * fcd;
    matrice xy(2, 100);
    zn8_echelle_diagramme echelle;
    zn8_diagramme_interaction(zn8_par_avec_bornes, sect, etat, plan_n, n, xy, ier, &echelle);
    EXPECT_EQ(ier, (zn8_statut{err_domaine_dgi_hors_echelle, 0}));
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(echelle.efforts, n);
    EXPECT_NEAR(echelle.n_max, fcd, 1e-12 * fcd);
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(echelle.plancher[i], 1e-4 * n, 1e-12 * n);
      EXPECT_GT(echelle.pas[i], 1e3 * echelle.plancher[i]);
    }
  }
}

}  // namespace
