#include <vector>

#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_limites_fluage.h"
#include "kernel/zn8_sections.h"
#include "lois_test.h"
#include "section_test.h"

namespace {

using vecteur = std::array<double, 3>;

class limites_fluage_test : public section_test {
 protected:
  /// The reinforced rectangle 0.3 x 0.5: concrete of 20 MPa (parabola-rectangle, upper bound
  /// 0.0035) and four bars of 5 cm2 at the corners, whose steel (435 MPa from 0.002175, bounds
  /// +-0.01) displaces the concrete.
  void section_armee() {
    loi(1, loi_parabole_rectangle(20.0, 0.002), zn8_par_encombrement, std::nullopt, 0.0035);
    loi(2, loi_acier_palier(200000.0, 435.0), zn8_par_encombrement, -0.01, 0.01);
    zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
    zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}}, 1);
    zn8_fixer_param_zone(sect, 2, a_s, std::nullopt, ier);
  }
  static constexpr double a_s = 5e-4;
};

TEST_F(limites_fluage_test, limit_effort_in_compression_and_tension) {
  section_armee();
  const double a_c = 0.15 - 4 * a_s;
  struct cas {
    vecteur delta;
    double k;
  };
  // Squash load: every stress at its bounded plateau; in tension the bars alone. An equilibrium
  // is accepted to the efforts tolerance, 1e-5 relative by default, which would let k pass the
  // limit by as much: tightened here so that the bisection's own 1e-5 shows.
  zn8_par().zn8_par_precis_efforts = 1e-9;
  for (const cas& c :
       {cas{{1.0, 0, 0}, 20.0 * a_c + 435.0 * 4 * a_s}, cas{{-1.0, 0, 0}, 435.0 * 4 * a_s}})
    for (bool bornes : {zn8_par_avec_bornes, zn8_par_sans_bornes}) {
      double k = -1;
      zn8_effort_resistant_limite(bornes, sect, etat, vecteur{0, 0, 0}, c.delta, 0.0, 10.0, k, ier);
      EXPECT_EQ(ier, (zn8_statut{0, 0}));
      EXPECT_NEAR(k, c.k, 1e-5) << c.delta[0];
    }
}

TEST_F(limites_fluage_test, limit_effort_failures_and_a_narrow_range) {
  section_armee();
  double k = -1;
  zn8_effort_resistant_limite(true, sect, etat, vecteur{0, 0, 0}, vecteur{1, 0, 0}, 5.0, 10.0, k, ier);
  EXPECT_EQ(ier, (zn8_statut{err_k_min, 0}));
  EXPECT_EQ(k, 0.0);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Effort_Resistant_Limite", err_k_min}}));
  // One solve, at k_min, and the midpoint.
  zn8_effort_resistant_limite(true, sect, etat, vecteur{0, 0, 0}, vecteur{1, 0, 0}, 1.0, 1.0 + 5e-6, k,
                              ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(k, (1.0 + 1.0 + 5e-6) / 2);
  zn8_effort_resistant_limite(true, sect, etat, std::vector<double>{0, 0}, vecteur{1, 0, 0}, 0.0, 1.0, k,
                              ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_effort, 2}));
  EXPECT_EQ(k, 0.0);
  zn8_effort_resistant_limite(true, 2, etat, vecteur{0, 0, 0}, vecteur{1, 0, 0}, 0.0, 1.0, k, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 2}));
  EXPECT_EQ(enregistrement().back(),
            (std::pair<std::string, int>{"ZN8_Effort_Resistant_Limite", err_non_section}));
}

TEST_F(limites_fluage_test, creep_solicitations_failures_and_release) {
  section_armee();
  zn8_fixer_fluante(sect, 1, true, ier);
  zn8_fixer_c_fluage(sect, 1, 5e-5, ier);
  vecteur d{0, 0, 0};
  std::array<vecteur, 10> tab{};
  int nb = 0;
  // Far beyond the squash load: no equilibrium.
  zn8_solliciter_permanent_section(true, sect, etat, {50.0, 0, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Solliciter_Permanent_Sectio", err_equilibre}}));
  EXPECT_GT(eff_g_nbre_zones(), 0);
  zn8_solliciter_final_section(true, sect, 99, tab, 0, {1.0, 0, 0}, d, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_EQ(enregistrement().back(),
            (std::pair<std::string, int>{"ZN8_Solliciter_Final_Section", err_non_loi}));
  EXPECT_EQ(eff_g_nbre_zones(), 0);  // released, success or not
  // A permanent state under a moderate load, then the final one.
  d = {0, 0, 0};
  zn8_solliciter_permanent_section(true, sect, etat, {1.5, 0.05, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_GT(nb, 2);
  EXPECT_GT(d[0], tab[0][0]);  // creep shortens the section
  vecteur d_final = d;
  zn8_solliciter_final_section(true, sect, etat, tab, nb, {2.0, 0.05, 0}, d_final, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_GT(d_final[0], d[0]);
  // Quitting releases the creep table too.
  zn8_solliciter_permanent_section(true, sect, etat, {1.5, 0.05, 0}, d, tab, nb, ier);
  EXPECT_GT(eff_g_nbre_zones(), 0);
  zn8_g_quitter();
  EXPECT_EQ(eff_g_nbre_zones(), 0);
}

TEST_F(limites_fluage_test, creep_state_at_a_point) {
  loi(1, loi_par_morceaux({0.0}, {{0.0, 30000.0}}));
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  double e_p = -1, e_f = -1, e_fl = -1, s_p = -1, s_f = -1;
  // Without the creep flag: zeros, the arrays not even looked at.
  zn8_etat_point_zone_fluage(sect, 1, etat, 1e-4, 0.0, 0.1, std::vector<double>{},
                             std::vector<double>{1.0}, e_p, e_f, e_fl, s_p, s_f, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ((std::array{e_p, e_f, e_fl, s_p, s_f}), (std::array{0.0, 0.0, 0.0, 0.0, 0.0}));
  zn8_fixer_fluante(sect, 1, true, ier);
  zn8_etat_point_zone_fluage(sect, 1, etat, 1e-4, 0.0, 0.1, vecteur{0.001, 0, 0},
                             std::vector<double>{1.0, 0.0}, e_p, e_f, e_fl, s_p, s_f, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_deform, 2}));
  EXPECT_EQ(enregistrement().back(),
            (std::pair<std::string, int>{"ZN8_Etat_Point_Zone_Fluage", err_dim_deform}));
  // A linear law: the permanent stress solves s = E (e - phi s), s = E e / (1 + E phi).
  const double e = 30000.0, phi = 2e-5, ep = 0.001 + 0.002 * 0.1, ef = 0.0015 + 0.002 * 0.1;
  zn8_etat_point_zone_fluage(sect, 1, etat, phi, 0.0, 0.1, vecteur{0.001, 0.002, 0},
                             vecteur{0.0015, 0.002, 0}, e_p, e_f, e_fl, s_p, s_f, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const double s = e * ep / (1 + e * phi);
  EXPECT_NEAR(e_p, ep, 1e-15);
  EXPECT_NEAR(e_f, ef, 1e-15);
  EXPECT_NEAR(s_p, s, 1e-6 * s);
  EXPECT_NEAR(e_fl, phi * s, 1e-6 * phi * s);
  EXPECT_NEAR(s_f, e * (ef - phi * s), 1e-6 * s);
  zn8_etat_point_zone_fluage(sect, 1, 99, phi, 0.0, 0.1, vecteur{0.001, 0, 0}, vecteur{0.0015, 0, 0},
                             e_p, e_f, e_fl, s_p, s_f, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_NEAR(s_p, s, 1e-6 * s);  // left as they were
}

}  // namespace
