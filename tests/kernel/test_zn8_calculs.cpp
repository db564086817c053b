#include "kernel/zn8_calculs.h"

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "lois_test.h"
#include "section_test.h"

namespace {

using vecteur = std::array<double, 3>;

class calculs_test : public section_test {
 protected:
  /// Rectangle 0.4 (along y) x 0.6 (along z) centred at the origin, zone 1 of material 1
  /// under stress = strain, with four bars (zone 2, material 2, area and encumbrance 2e-4)
  /// at (+-0.15, +-0.25) under a linear law of modulus 15 and hole type `type_trou`.
  void rectangle_arme(int type_trou) {
    loi(1, gbd_loi_meca());
    loi(2, loi_par_morceaux({0.0}, {{0.0, 15.0}}), type_trou);
    zone(1, zn8_par_contour, 1, rectangle(-0.2, -0.3, 0.2, 0.3));
    zone(2, zn8_par_semis, 2, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}}, 1);
    zn8_fixer_param_zone(sect, 2, 2e-4, std::nullopt, ier);
  }

  /// A new section: a 0.3 x 0.5 rectangle centred at (`place`, -`place`) under stress =
  /// strain, its loading frame at (0.1, 0.2) turned by `angle`.
  void rectangle_place(double place, double angle) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    loi(1, gbd_loi_meca());
    zone(1, zn8_par_contour, 1, rectangle(place - 0.15, -place - 0.25, place + 0.15, -place + 0.25));
    zn8_fixer_repere_sollicitation(sect, 0.1, 0.2, angle, ier);
  }

  struct caracteristiques {
    double yg, zg, alpha, e_sx, e_iy, e_iz;
  };
  caracteristiques lire_caracteristiques(int num_etat_lim) {
    caracteristiques c{};
    zn8_caracteristiques_mecaniques(sect, num_etat_lim, c.yg, c.zg, c.alpha, c.e_sx, c.e_iy, c.e_iz,
                                    std::nullopt, ier);
    return c;
  }
};

// ---- Solve ----

TEST_F(calculs_test, solve_checks_its_arrays) {
  double d2[2] = {0, 0}, f2[2] = {0, 0}, d3[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f2, d2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f2, d3, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_effort, 2}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Solliciter_Section", 42020}}));
  const double f3[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, 9, etat, f3, d3, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 9}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"GBD_SECT_LST_Chercher", 47040}, {"ZN8_Solliciter_Section", 47040}}));
  zone(1, zn8_par_contour, 5, rectangle(0, 0, 1, 1));
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f3, d3, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 5}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_Solliciter_Section", 43060}));
}

TEST_F(calculs_test, solve_trace_line) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  std::ostringstream trace;
  unite_connecter(unite_trace, trace);
  const double f[3] = {0, 0, 0};
  double d[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, ier);  // trace unit 0
  EXPECT_EQ(trace.str(), "");
  zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const std::string debut =
      (ligne_libre() << "   Solliciter section").texte() + "\n" + ligne_libre().texte() + "\n";
  EXPECT_EQ(trace.str().substr(0, debut.size()), debut);
}

// Where efforts lie against the scale, the kernel's record checked.
zn8_echelle_efforts echelle(int num_section, std::span<const double> efforts, zn8_statut& ier) {
  zn8_echelle_efforts e = zn8_echelle_efforts::dedans;
  zn8_efforts_dans_echelle(num_section, efforts, e, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  return e;
}

// Whether the solve under `efforts` refused them as off the scale, as its trace says.
bool refusee_par_le_solveur(int num_section, int num_etat, const vecteur& efforts, zn8_statut& ier) {
  std::ostringstream trace;
  unite_connecter(unite_trace, trace);
  zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  double d[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, num_section, num_etat, efforts, d, ier);
  zn8_par().zn8_par_unite_trace_optimisation = 0;
  unite_fermer(unite_trace);
  return trace.str().find("par efforts hors d echelle") != std::string::npos;
}

// Efforts on which the solve can decide about every origin it may take. Hand values: a
// 0.3 x 0.5 rectangle centred 100 m along y from the frame's origin under N = 1e153 MN takes
// Mz = 100 x 1e153 = 1e155 MN.m about its centre, beyond 1.34e154 (the square root of the
// largest double); under N = 1e151 MN, 1e153 MN.m, within. Over a family of places and of
// efforts about the threshold, every effort found within the scale is measured by the solve:
// its trace holds no refusal "par efforts hors d echelle".
TEST_F(calculs_test, efforts_within_the_scale_are_measured_wherever_the_section_lies) {
  using enum zn8_echelle_efforts;
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(99.85, -0.25, 100.15, 0.25));
  EXPECT_EQ(echelle(sect, vecteur{1e153, 0, 0}, ier), au_dessus);
  EXPECT_EQ(echelle(sect, vecteur{1e151, 0, 0}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{0, 1e154, 0}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{0, 0, 1.4e154}, ier), au_dessus);
  EXPECT_EQ(echelle(sect, vecteur{std::nan(""), 0, 0}, ier), au_dessus);

  constexpr double echelle_max = 1.3407807929942596e154;
  for (const double place : {0.0, 0.5, 100.0, 1.0e4, 1.0e7})
    for (const double angle : {0.0, 0.6}) {
      rectangle_place(place, angle);
      const double bras = 1.5 * place + 0.5;
      for (const double part : {0.3, 0.999, 1.0, 1.001, 3.0})
        for (const vecteur& sens : {vecteur{1, 0, 0}, vecteur{1, 1, -1}, vecteur{-1, -0.5, 0.2}}) {
          const double n = part * echelle_max / bras;
          const vecteur efforts{sens[0] * n, sens[1] * n, sens[2] * n * bras};
          if (echelle(sect, efforts, ier) != dedans) continue;
          SCOPED_TRACE(std::to_string(place) + " " + std::to_string(part));
          EXPECT_FALSE(refusee_par_le_solveur(sect, etat, efforts, ier));
        }
    }

  double deux[2] = {1, 1};
  zn8_echelle_efforts e = dedans;
  zn8_efforts_dans_echelle(sect, deux, e, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_effort, 2}));
  EXPECT_EQ(e, au_dessus);
  e = dedans;
  zn8_efforts_dans_echelle(9, vecteur{0, 0, 0}, e, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 9}));
  EXPECT_EQ(e, au_dessus);
}

// The lower end: efforts other than zero whose norm falls under 1.5e-154 about some origin
// the solve may take (the square its tolerance is built on would lose its digits). Hand
// values on the same rectangle, centred at y = 100 m: N alone from 1.5e-154 is within the
// scale about every origin, and moments alone of a norm from 1.5e-154 (1.1e-154 on two axes:
// 1.556e-154; 1e-154 on two: 1.414e-154, under); N = 2e-156 with Mz = -2e-154 has a norm of
// 2e-154 about the frame's origin but of 2e-156 about the rectangle's centre, where
// Mz + 100 N = 0; a tiny N beside a moment of 1 MN.m is within. Over a family of places,
// turns and efforts about the floor, every effort found within the scale is measured by the
// solve; without a normal force, whose moments are the same about every origin, every one
// found under it is refused by the solve too.
TEST_F(calculs_test, efforts_above_the_floor_are_measured_wherever_the_section_lies) {
  using enum zn8_echelle_efforts;
  constexpr double plancher = 1.5e-154;
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(99.85, -0.25, 100.15, 0.25));
  EXPECT_EQ(echelle(sect, vecteur{0, 0, 0}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{plancher, 0, 0}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{-1.4e-154, 0, 0}, ier), au_dessous);
  EXPECT_EQ(echelle(sect, vecteur{0, 0, -plancher}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{0, 1.1e-154, -1.1e-154}, ier), dedans);
  EXPECT_EQ(echelle(sect, vecteur{0, 1e-154, 1e-154}, ier), au_dessous);
  EXPECT_EQ(echelle(sect, vecteur{0, 1e-300, 0}, ier), au_dessous);
  EXPECT_EQ(echelle(sect, vecteur{2e-156, 0, -2e-154}, ier), au_dessous);
  EXPECT_EQ(echelle(sect, vecteur{1e-160, 1.0, 0}, ier), dedans);

  for (const double place : {0.0, 0.5, 100.0, 1.0e4, 1.0e7})
    for (const double angle : {0.0, 0.6}) {
      rectangle_place(place, angle);
      // The rectangle's centre in the loading frame, the table's origin from 100 m on.
      const double c = std::cos(angle), s = std::sin(angle);
      const double yc = (place - 0.1) * c + (-place - 0.2) * s,
                   zc = (-place - 0.2) * c - (place - 0.1) * s;
      for (const double part : {0.3, 0.999, 1.0, 1.001, 3.0}) {
        const double m = part * plancher;
        // N alone; moments alone; half the floor in N beside the moments it takes about the
        // centre (My = zc N, Mz = -yc N), and m more: about the centre, a norm of
        // hypot(0.5, part) times the floor.
        std::vector<vecteur> famille = {{m, 0, 0}, {0, -m / std::sqrt(2.0), m / std::sqrt(2.0)}};
        for (const double n : {plancher / 2, -plancher / 2})
          famille.push_back({n, zc * n + 0.6 * m, -yc * n - 0.8 * m});
        for (const vecteur& efforts : famille) {
          SCOPED_TRACE(std::to_string(place) + " " + std::to_string(angle) + " " + std::to_string(part) +
                       " " + std::to_string(efforts[0] / plancher));
          const bool dans_echelle = echelle(sect, efforts, ier) == dedans;
          const bool refusee = refusee_par_le_solveur(sect, etat, efforts, ier);
          if (dans_echelle) {
            EXPECT_FALSE(refusee);
          }
          if (efforts[0] == 0.0) {
            EXPECT_EQ(refusee, !dans_echelle);
          }
        }
      }
    }
}

// The solver's two codes are handed to the caller in the stop-on-error mode.
TEST_F(calculs_test, solve_codes_tolerated_by_the_stop_mode) {
  zn8_err_afficher_erreur_et_arreter();
  loi(1, loi_par_morceaux({0.0}, {{0.0, 200000.0}}), zn8_par_encombrement, -0.01);
  zone(7, zn8_par_semis, 1, {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}});
  zn8_fixer_param_zone(sect, 7, 1e-4, std::nullopt, ier);
  const double f[3] = {4 * 1e-4 * 200000.0 * -0.02, 0, 0};
  double d[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_sans_bornes, sect, etat, f, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_epsilon_lim, 7}));
  EXPECT_NEAR(d[0], -0.02, 1e-9);
  d[0] = 0.0;
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, f, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Solliciter_Section", 49020}}));
  EXPECT_EQ(console.str(), "");
}

// Efforts of a rectangle b x h centred at the origin under the parabola-rectangle law
// f (2 e / e1 - (e / e1)^2) up to e1, then f, and nothing in tension, for the plane
// e0 + ky z (ky not 0): the stress block integrated over the strain, with
// G0 and G1 the primitives of the stress and of the stress times the strain.
vecteur efforts_beton_rectangle(double b, double h, double f, double e1, double e0, double ky) {
  const auto g0 = [&](double e) {
    if (e <= 0.0) return 0.0;
    if (e <= e1) return f * (e * e / e1 - e * e * e / (3 * e1 * e1));
    return 2 * f * e1 / 3 + f * (e - e1);
  };
  const auto g1 = [&](double e) {
    if (e <= 0.0) return 0.0;
    if (e <= e1) return f * (2 * e * e * e / (3 * e1) - e * e * e * e / (4 * e1 * e1));
    return 5 * f * e1 * e1 / 12 + f * (e * e - e1 * e1) / 2;
  };
  const double haut = e0 + ky * h / 2, bas = e0 - ky * h / 2;
  const double n = b / ky * (g0(haut) - g0(bas));
  const double my = b / (ky * ky) * ((g1(haut) - g1(bas)) - e0 * (g0(haut) - g0(bas)));
  return {n, my, 0.0};
}

double norme(const vecteur& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A rectangle 0.3 x 0.5 with three bars of 2e-4 at z = -0.2, under the parabola-rectangle law
// (f_cd 20, eps_c1 0.002, eps_cu 0.0035) and an elastic-plastic steel (200000, 434.78), all
// built through the kernel's interface. The target is the closed-form efforts of a plane
// whose top strain 0.003 lies on the plateau and whose bar strain -0.00105 is elastic; the
// plane found reproduces them to the kernel's precision on efforts.
TEST_F(calculs_test, reinforced_rectangle_reproduces_closed_form_efforts) {
  constexpr double b = 0.3, h = 0.5, f = 20.0, e1 = 0.002, es = 200000.0, a = 2e-4, z_barres = -0.2;
  zn8_loi_parabole_rectangle(1, etat, f, e1, 0.0035, ier);
  zn8_loi_passif_ec2_elu(2, etat, es, 434.78, std::nullopt, std::nullopt, std::nullopt, ier);
  zone(1, zn8_par_contour, 1, rectangle(-b / 2, -h / 2, b / 2, h / 2));
  zone(2, zn8_par_semis, 2, {{-0.1, z_barres}, {0.0, z_barres}, {0.1, z_barres}}, 1);
  zn8_fixer_param_zone(sect, 2, a, std::nullopt, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));

  const auto efforts_section = [&](double e0, double ky) {
    vecteur eff = efforts_beton_rectangle(b, h, f, e1, e0, ky);
    const double n_acier = 3 * a * es * (e0 + ky * z_barres);
    return vecteur{eff[0] + n_acier, eff[1] + n_acier * z_barres, 0.0};
  };
  const double ky0 = (0.003 + 0.00105) / (h / 2 - z_barres), e00 = 0.003 - ky0 * h / 2;
  const vecteur cible = efforts_section(e00, ky0);

  double d[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, cible, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(d[2], 0.0, 1e-12);
  const vecteur atteint = efforts_section(d[0], d[1]);
  const vecteur residu{cible[0] - atteint[0], cible[1] - atteint[1], cible[2] - atteint[2]};
  EXPECT_LE(norme(residu), 1e-5 * norme(cible));
  EXPECT_NEAR(d[0], e00, 1e-3 * std::abs(e00));
  EXPECT_NEAR(d[1], ky0, 1e-3 * ky0);

  // Biaxial bending with a normal force: the kernel's own efforts at the plane found.
  const double cible_biaxiale[3] = {1.2, 0.15, -0.04};
  double d_biaxiale[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, cible_biaxiale, d_biaxiale, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  double eff[3];
  zn8_deformer_section(sect, etat, d_biaxiale, eff, ier);
  const vecteur ecart{eff[0] - cible_biaxiale[0], eff[1] - cible_biaxiale[1],
                      eff[2] - cible_biaxiale[2]};
  EXPECT_LE(norme(ecart), 1e-5 * norme({1.2, 0.15, -0.04}));
}

// The same section placed far from the origin of its loading frame balances the same
// efforts: the closed-form efforts of the plane (e00, ky0) about the section's centre, taken
// about the frame's origin (My + zc N, Mz - yc N), give back the curvature and, at the
// centre, the strain e00.
TEST_F(calculs_test, a_section_far_from_the_origin_balances_as_at_the_origin) {
  constexpr double b = 0.3, h = 0.5, f = 20.0, e1 = 0.002, es = 200000.0, a = 2e-4, z_barres = -0.2;
  const double ky0 = (0.003 + 0.00105) / (h / 2 - z_barres), e00 = 0.003 - ky0 * h / 2;
  const vecteur beton = efforts_beton_rectangle(b, h, f, e1, e00, ky0);
  const double n_acier = 3 * a * es * (e00 + ky0 * z_barres);
  const double n = beton[0] + n_acier, my = beton[1] + n_acier * z_barres;
  for (const double decalage : {0.0, 100.0, 1.0e4}) {
    SCOPED_TRACE(decalage);
    zn8_quitter();
    zn8_creer_section(sect, ier);
    zn8_loi_parabole_rectangle(1, etat, f, e1, 0.0035, ier);
    zn8_loi_passif_ec2_elu(2, etat, es, 434.78, std::nullopt, std::nullopt, std::nullopt, ier);
    const double yc = -decalage, zc = 2.0 * decalage;
    zone(1, zn8_par_contour, 1, rectangle(yc - b / 2, zc - h / 2, yc + b / 2, zc + h / 2));
    zone(2, zn8_par_semis, 2,
         {{yc - 0.1, zc + z_barres}, {yc, zc + z_barres}, {yc + 0.1, zc + z_barres}}, 1);
    zn8_fixer_param_zone(sect, 2, a, std::nullopt, ier);
    const vecteur cible{n, my + zc * n, -yc * n};
    double d[3] = {0, 0, 0};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, cible, d, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_NEAR(d[1], ky0, 1e-3 * ky0);
    EXPECT_NEAR(d[2], 0.0, 1e-9 * ky0);
    EXPECT_NEAR(d[0] + d[1] * zc - d[2] * yc, e00, 1e-3 * std::abs(e00));
    // Its efforts at the plane found, about the frame's origin, are the target's.
    double eff[3];
    zn8_deformer_section(sect, etat, d, eff, ier);
    EXPECT_NEAR(eff[0], cible[0], 1e-5 * std::abs(n));
    EXPECT_NEAR(eff[1] - zc * eff[0], my, 1e-5 * std::abs(my));
    EXPECT_NEAR(eff[2] + yc * eff[0], 0.0, 1e-5 * std::abs(my));
  }
}

// A square with four corner bars is symmetric about its diagonals: under a moment about a
// diagonal (the y axis of a loading frame turned by 45 degrees) the plane found bends about
// that diagonal only, and in the section's own axes the moments My and Mz are equal.
TEST_F(calculs_test, symmetric_section_under_a_moment_about_its_diagonal) {
  zn8_loi_parabole_rectangle(1, etat, 25.0, 0.002, 0.0035, ier);
  zn8_loi_passif_ec2_elu(2, etat, 200000.0, 434.78, std::nullopt, std::nullopt, std::nullopt, ier);
  zone(1, zn8_par_contour, 1, rectangle(-0.2, -0.2, 0.2, 0.2));
  zone(2, zn8_par_semis, 2, {{-0.15, -0.15}, {0.15, -0.15}, {0.15, 0.15}, {-0.15, 0.15}}, 1);
  zn8_fixer_param_zone(sect, 2, 3e-4, std::nullopt, ier);
  const double angle = std::numbers::pi / 4;
  zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, angle, ier);
  const double m = 0.12, cible[3] = {0.8, m, 0.0};
  double d[3] = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, cible, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(d[2], 0.0, 1e-9 * std::abs(d[1]));

  // The same plane in the section's own axes.
  const double c = std::cos(angle), s = std::sin(angle);
  const double d_propre[3] = {d[0], c * d[1] - s * d[2], s * d[1] + c * d[2]};
  zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, 0.0, ier);
  double eff[3];
  zn8_deformer_section(sect, etat, d_propre, eff, ier);
  EXPECT_NEAR(eff[1], eff[2], 1e-9 * std::abs(eff[1]));
  EXPECT_NEAR(eff[1], m * c, 1e-5 * m);
  EXPECT_NEAR(eff[0], 0.8, 1e-5 * 0.8);
}

TEST_F(calculs_test, efforts_of_a_deformation) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 100.0}}));
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 2, 1));
  const double d[3] = {1e-3, 2e-3, 0.0};
  double eff[3] = {9, 9, 9};
  zn8_deformer_section(sect, etat, d, eff, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // Stress 0.1 + 0.2 z over [0, 2] x [0, 1].
  EXPECT_NEAR(eff[0], 2 * (0.1 + 0.1), 1e-15);
  EXPECT_NEAR(eff[1], 2 * (0.1 / 2 + 0.2 / 3), 1e-15);
  EXPECT_NEAR(eff[2], -2 * (0.1 + 0.1), 1e-15);
  const double d2[2] = {0, 0};
  zn8_deformer_section(sect, etat, d2, eff, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  EXPECT_EQ(eff[0], 0.0);
}

// ---- Mechanical characteristics ----

TEST_F(calculs_test, gross_characteristics_of_a_rectangle) {
  rectangle_arme(zn8_par_encombrement);
  zn8_fixer_repere_sollicitation(sect, 1.0, 2.0, 0.3, ier);
  const caracteristiques c = lire_caracteristiques(zn8_par_etat_lim_brut);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(c.e_sx, 0.24, 1e-15);
  EXPECT_NEAR(c.yg, 0.0, 1e-15);
  EXPECT_NEAR(c.zg, 0.0, 1e-15);
  EXPECT_NEAR(c.e_iy, 0.0072, 1e-15);
  EXPECT_NEAR(c.e_iz, 0.0032, 1e-15);
  EXPECT_EQ(c.alpha, 0.0);
  double y_rep, z_rep, alpha;
  zn8_lire_repere_sollicitation(sect, y_rep, z_rep, alpha, ier);
  EXPECT_EQ((std::array<double, 3>{y_rep, z_rep, alpha}), (std::array<double, 3>{1.0, 2.0, 0.3}));
}

// The 0.4 x 0.6 rectangle centred at (o, -o): its area, its centre and its inertias about
// the centre, b h^3 / 12, whatever o.
TEST_F(calculs_test, gross_characteristics_of_a_far_rectangle) {
  for (const double o : {100.0, 1.0e4, 1.0e6}) {
    SCOPED_TRACE(o);
    zn8_quitter();
    zn8_creer_section(sect, ier);
    loi(1, gbd_loi_meca());
    zone(1, zn8_par_contour, 1, rectangle(o - 0.2, -o - 0.3, o + 0.2, -o + 0.3));
    const caracteristiques c = lire_caracteristiques(zn8_par_etat_lim_brut);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    // The corners themselves are rounded to a few ulps of o.
    const double ulp = o * 1e-15;
    EXPECT_NEAR(c.e_sx, 0.24, 10 * ulp);
    EXPECT_NEAR(c.yg, o, 2 * ulp);
    EXPECT_NEAR(c.zg, -o, 2 * ulp);
    EXPECT_NEAR(c.e_iy, 0.4 * 0.6 * 0.6 * 0.6 / 12, ulp);
    EXPECT_NEAR(c.e_iz, 0.6 * 0.4 * 0.4 * 0.4 / 12, ulp);
    EXPECT_EQ(c.alpha, 0.0);
  }
}

// Bars of modulus 15 that remove nothing, or their own area, from the concrete of modulus 1.
TEST_F(calculs_test, weighted_characteristics) {
  struct cas {
    int type_trou;
    double n_net;  // the bars' weight less the concrete they remove
  };
  for (auto k : {cas{zn8_par_sans_trou, 15.0}, cas{zn8_par_encombrement, 14.0}}) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    rectangle_arme(k.type_trou);
    const caracteristiques c = lire_caracteristiques(etat);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_NEAR(c.e_sx, 0.24 + k.n_net * 8e-4, 1e-15);
    EXPECT_NEAR(c.e_iy, 0.0072 + k.n_net * 8e-4 * 0.25 * 0.25, 1e-15);
    EXPECT_NEAR(c.e_iz, 0.0032 + k.n_net * 8e-4 * 0.15 * 0.15, 1e-15);
  }
}

// The 0.4 x 0.6 rectangle turned by 30 degrees about its centre (0.5, -0.2).
TEST_F(calculs_test, principal_axes_of_a_turned_rectangle) {
  const double t = std::numbers::pi / 6, c = std::cos(t), s = std::sin(t);
  points_yz coins;
  for (const auto& [y, z] : rectangle(-0.2, -0.3, 0.2, 0.3))
    coins.push_back({0.5 + c * y - s * z, -0.2 + s * y + c * z});
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, coins);
  const caracteristiques k = lire_caracteristiques(zn8_par_etat_lim_brut);
  EXPECT_NEAR(k.e_sx, 0.24, 1e-15);
  EXPECT_NEAR(k.yg, 0.5, 1e-14);
  EXPECT_NEAR(k.zg, -0.2, 1e-14);
  EXPECT_NEAR(k.alpha, t, 1e-12);
  EXPECT_NEAR(k.e_iy, 0.0072, 1e-15);
  EXPECT_NEAR(k.e_iz, 0.0032, 1e-15);
}

// Two bars of weight 1e-4 at (0, 0) and (1, 1): about their centroid (0.5, 0.5) the
// inertias are equal (5e-5) and the product is not 0, so the principal axes are the
// diagonals: nothing about the one through the bars, 2 x 1e-4 x 0.5 = 1e-4 about the other.
TEST_F(calculs_test, equal_inertias_give_the_diagonal_axes) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 1.0}}), zn8_par_sans_trou);
  zone(1, zn8_par_semis, 1, {{0.0, 0.0}, {1.0, 1.0}});
  zn8_fixer_param_zone(sect, 1, 1e-4, std::nullopt, ier);
  const caracteristiques c = lire_caracteristiques(etat);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(c.alpha, 0.7853981633974483);
  EXPECT_NEAR(c.e_sx, 2e-4, 1e-19);
  EXPECT_NEAR(c.yg, 0.5, 1e-15);
  EXPECT_NEAR(c.zg, 0.5, 1e-15);
  EXPECT_NEAR(c.e_iy, 0.0, 1e-19);
  EXPECT_NEAR(c.e_iz, 1e-4, 1e-19);
}

TEST_F(calculs_test, characteristics_failures) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1), zn8_par_sans_mere, false);
  zn8_fixer_repere_sollicitation(sect, 1.0, 2.0, 0.3, ier);
  caracteristiques c = lire_caracteristiques(etat);
  EXPECT_EQ(ier, (zn8_statut{err_e_sx_nul, sect}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Caracteristiques_Mecaniques", 54000}}));
  EXPECT_EQ((std::array<double, 6>{c.yg, c.zg, c.alpha, c.e_sx, c.e_iy, c.e_iz}),
            (std::array<double, 6>{}));
  double y_rep, z_rep, alpha;
  zn8_lire_repere_sollicitation(sect, y_rep, z_rep, alpha, ier);
  EXPECT_EQ((std::array<double, 3>{y_rep, z_rep, alpha}), (std::array<double, 3>{1.0, 2.0, 0.3}));

  const double d2[2] = {0, 0};
  zn8_caracteristiques_mecaniques(sect, etat, c.yg, c.zg, c.alpha, c.e_sx, c.e_iy, c.e_iz, d2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  zn8_activer_zone(sect, 1, true, zn8_par_sans_filles, ier);
  zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, 0.0, ier);
  // Under a deformation, the law's tangent modulus weighs the area (here a law of modulus 1).
  const double d[3] = {1e-3, 0, 0};
  zn8_caracteristiques_mecaniques(sect, etat, c.yg, c.zg, c.alpha, c.e_sx, c.e_iy, c.e_iz, d, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(c.e_sx, 1.0, 1e-15);
  EXPECT_NEAR(c.yg, 0.5, 1e-15);
}

// ---- Zone areas and point queries ----

TEST_F(calculs_test, gross_and_net_areas_of_a_zone) {
  rectangle_arme(zn8_par_encombrement);
  zn8_fixer_param_zone(sect, 2, 2e-4, 2e-4, ier);
  double surface = 9;
  zn8_section_brute_zone(sect, 1, surface, ier);
  EXPECT_NEAR(surface, 0.24, 1e-15);  // the bars do not count in the gross section
  zn8_section_nette_zone(sect, 1, etat, surface, ier);
  EXPECT_NEAR(surface, 0.2392, 1e-15);
  zn8_section_brute_zone(sect, 5, surface, ier);
  EXPECT_EQ(surface, 0.0);
  EXPECT_EQ(ier, (zn8_statut{err_non_zone, 5}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_ZONE_Chercher", 45080},
                                              {"GBD_SECT_Chercher_Zone", 45080},
                                              {"LOC_Chercher_Zone", 45080},
                                              {"ZN8_Section_Brute_Zone", 45080}}));
}

TEST_F(calculs_test, strain_at_a_point_of_a_zone) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  zn8_fixer_modif_lois_zone(sect, 1, 1.0, 1e-4, 0.0, 0.0, 0.0, 3e-4, ier);
  zn8_fixer_repere_sollicitation(sect, 1.0, 2.0, std::numbers::pi / 2, ier);
  // The point (1, 3) of the section's axes is (1, 0) in the frame: strain e0 - kz.
  const double d[3] = {1e-3, 2e-3, 3e-3};
  double e0 = 9, e = 9, de = 9;
  zn8_deformation_point_zone(sect, 1, 1.0, 3.0, d, e0, e, de, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(e0, -2e-3, 1e-17);
  EXPECT_NEAR(e, -1.9e-3, 1e-17);
  EXPECT_NEAR(de, -1.7e-3, 1e-17);
  const double d2[2] = {0, 0};
  zn8_deformation_point_zone(sect, 1, 1.0, 3.0, d2, e0, e, de, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  EXPECT_EQ((std::array<double, 3>{e0, e, de}), (std::array<double, 3>{}));
}

TEST_F(calculs_test, stress_at_a_point_of_a_zone) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 200000.0}}), zn8_par_encombrement, -0.01);
  zone(4, zn8_par_semis, 1, {{0, 0}});
  double sigma = 9, delta_sigma = 9;
  zn8_contrainte_point_zone(sect, 4, etat, -0.02, sigma, delta_sigma, ier, false);
  EXPECT_EQ(ier, (zn8_statut{err_epsilon_min, 4}));
  EXPECT_EQ(sigma, -4000.0);
  EXPECT_EQ(zn8_err_nbre_messages(), 0);
  zn8_contrainte_point_zone(sect, 4, etat, -0.02, sigma, delta_sigma, ier);
  EXPECT_EQ(ier, (zn8_statut{err_epsilon_min, 4}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"RDM_Contrainte_Point_Zone", 48010},
                                              {"ZN8_Contrainte_Point_Zone", 48010}}));
  zn8_contrainte_point_zone(sect, 4, etat, 0.001, sigma, delta_sigma, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(sigma, 200.0);
  zn8_contrainte_point_zone(sect, 4, 99, 0.001, sigma, delta_sigma, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_EQ(sigma, 0.0);
}

}  // namespace

namespace {

// The states read at once are those of the two entries point by point, a bound status
// included, and nothing is recorded for it.
TEST_F(calculs_test, states_of_the_points_of_a_zone) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 200000.0}}), zn8_par_encombrement, -0.01, 0.01);
  zone(3, zn8_par_semis, 1, {{-0.1, 0.0}, {0.0, 0.2}, {0.6, -0.3}, {-0.6, 0.1}});
  zn8_fixer_modif_lois_zone(sect, 3, 1.0, 1e-4, 0.0, 0.0, 0.0, 3e-4, ier);
  const double d[3] = {1e-4, 0.0, 0.02};
  std::vector<zn8_etat_point> points{
      {.y = -0.1, .z = 0.0}, {.y = 0.0, .z = 0.2}, {.y = 0.6, .z = -0.3}, {.y = -0.6, .z = 0.1}};
  zn8_etats_points_zone(sect, 3, etat, d, points, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(zn8_err_nbre_messages(), 0);
  int hors_bornes = 0;
  for (const zn8_etat_point& p : points) {
    double e0 = 9, e = 9, de = 9, sigma = 9, delta_sigma = 9;
    zn8_statut ier_seul{};
    zn8_deformation_point_zone(sect, 3, p.y, p.z, d, e0, e, de, ier_seul);
    EXPECT_EQ(ier_seul, (zn8_statut{0, 0}));
    EXPECT_EQ(p.epsilon_0, e0);
    EXPECT_EQ(p.epsilon, e);
    EXPECT_EQ(p.delta_epsilon, de);
    zn8_contrainte_point_zone(sect, 3, etat, e, sigma, delta_sigma, ier_seul, false);
    EXPECT_EQ(p.statut, ier_seul);
    EXPECT_EQ(p.sigma, sigma);
    EXPECT_EQ(p.delta_sigma, delta_sigma);
    // The linear law: sigma = E e and delta_sigma = E (e + epsilon_z) - E epsilon_a.
    EXPECT_NEAR(p.sigma, 200000.0 * p.epsilon, 1e-9);
    EXPECT_NEAR(p.delta_sigma, 200000.0 * (p.epsilon + 3e-4) - 200000.0 * 1e-4, 1e-9);
    if (p.statut[0] != 0) ++hors_bornes;
  }
  // Strains along y at 0.02 per m: the points at |y| = 0.6 lie beyond the bounds of 0.01.
  EXPECT_EQ(hors_bornes, 2);
  EXPECT_EQ(zn8_err_nbre_messages(), 0);

  // The zone's own points, in the order of its list, with their kernel coordinates.
  std::vector<zn8_etat_point> propres{{.y = 7.0}};
  zn8_etats_points_propres_zone(sect, 3, etat, d, propres, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  std::vector<int> liste(4);
  zn8_lire_liste_pts_zone(sect, 3, liste, ier);
  ASSERT_EQ(propres.size(), liste.size());
  for (std::size_t k = 0; k < liste.size(); ++k) {
    double y = 9, z = 9;
    zn8_lire_point(sect, liste[k], y, z, ier);
    EXPECT_EQ(propres[k].y, y);
    EXPECT_EQ(propres[k].z, z);
    EXPECT_EQ(propres[k].epsilon, points[k].epsilon);
    EXPECT_EQ(propres[k].sigma, points[k].sigma);
    EXPECT_EQ(propres[k].delta_sigma, points[k].delta_sigma);
    EXPECT_EQ(propres[k].statut, points[k].statut);
  }
  EXPECT_EQ(zn8_err_nbre_messages(), 0);
}

TEST_F(calculs_test, states_of_the_points_of_a_zone_failures) {
  loi(1, gbd_loi_meca());
  zone(1, zn8_par_contour, 1, rectangle(0, 0, 1, 1));
  const double d[3] = {1e-3, 2e-3, 3e-3};
  std::vector<zn8_etat_point> points{{.y = 0.5, .z = 0.5, .epsilon = 9, .sigma = 9}};
  const auto a_zero = [&] {
    EXPECT_EQ(points[0].y, 0.5);
    EXPECT_EQ(points[0].z, 0.5);
    EXPECT_EQ((std::array<double, 5>{points[0].epsilon_0, points[0].epsilon, points[0].delta_epsilon,
                                     points[0].sigma, points[0].delta_sigma}),
              (std::array<double, 5>{}));
  };
  zn8_etats_points_zone(sect, 7, etat, d, points, ier);
  EXPECT_EQ(ier[0], err_non_zone);
  a_zero();
  zn8_etats_points_zone(sect, 1, 99, d, points, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  a_zero();
  const double d2[2] = {0, 0};
  zn8_etats_points_zone(sect, 1, etat, d2, points, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  a_zero();
  // The zone's own points: none on failure.
  zn8_etats_points_propres_zone(sect, 7, etat, d, points, ier);
  EXPECT_EQ(ier[0], err_non_zone);
  EXPECT_TRUE(points.empty());
  points.resize(1);
  zn8_etats_points_propres_zone(sect, 1, 99, d, points, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_TRUE(points.empty());
}

}  // namespace
