// Section efforts of the creep engine and its equilibrium along a history.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "equilibre_trace_test.h"
#include "fluage_test.h"
#include "integration_test.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_efforts_generalises.h"
#include "kernel/zn8_limites_fluage.h"
#include "lois_test.h"
#include "section_test.h"

namespace {

using plan = std::array<double, 3>;
using vecteur = std::array<double, 3>;

const gbd_loi parabole = loi_parabole_rectangle(20.0, 0.002);
const gbd_loi acier = loi_acier_palier(200000.0, 435.0);

class equilibre_generalise_test : public equilibre_trace_test {
 protected:
  void fluante(int num_zone, double c) {
    zn8_fixer_fluante(sect, num_zone, true, ier);
    zn8_fixer_c_fluage(sect, num_zone, c, ier);
  }
  void construire() {
    eff_g_section_calcul(section(), etat, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }
  /// Efforts and packed stiffness of the creep engine at the last step of `h`.
  integrales_test efforts_g(const std::vector<plan>& h, zn8_statut& statut) {
    vecteur e{};
    zn8_mat_packee k{};
    eff_g_efforts_section({sect, etat}, h.back(), h, e, &k, statut);
    return {e[0], e[1], e[2], k[0], k[1], k[2], k[3], k[4], k[5]};
  }
  /// The same by the ordinary engine, its table built.
  integrales_test efforts_ordinaires(const plan& d, zn8_statut& statut) {
    eff_section_calcul(section(), etat, statut);
    vecteur e{};
    zn8_mat_packee k{};
    eff_efforts_section({sect, etat}, d, e, &k, &statut);
    return {e[0], e[1], e[2], k[0], k[1], k[2], k[3], k[4], k[5]};
  }
};

void proches(const integrales_test& a, const integrales_test& b, double tolerance) {
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], b[i], tolerance * (1.0 + std::abs(b[i]))) << i;
}

TEST_F(equilibre_generalise_test, without_creep_the_efforts_of_the_ordinary_engine) {
  loi(1, parabole, zn8_par_encombrement, std::nullopt, 0.0035);
  loi(2, acier, zn8_par_encombrement, -0.01, 0.01);
  loi(3, acier, zn8_par_sans_trou);
  loi(4, acier, zn8_par_brut);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  zone(2, zn8_par_contour, zn8_par_sans_materiau, rectangle(-0.05, -0.05, 0.05, 0.05), 1);
  zone(3, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}}, 1);
  zn8_fixer_param_zone(sect, 3, 5e-4, std::nullopt, ier);
  zone(4, zn8_par_profil, 3, {{-0.12, 0.1}, {0.12, 0.12}}, 1);
  zn8_fixer_param_zone(sect, 4, 0.002, 0.003, ier);
  zone(5, zn8_par_trame, 2, rectangle(-0.1, 0.15, 0.1, 0.22), 1);
  zn8_fixer_c_remplissage(sect, 5, 0.3, ier);
  zone(6, zn8_par_semis, 2, {{0.0, 0.18}}, 5);
  zn8_fixer_param_zone(sect, 6, 3e-4, std::nullopt, ier);
  zone(7, zn8_par_profil, 4, {{-0.1, -0.1}, {0.1, -0.1}}, 1);
  zn8_fixer_param_zone(sect, 7, 0.01, std::nullopt, ier);
  construire();
  zn8_statut ier_g{}, ier_o{};
  std::vector<integrales_test> avec_profil_brut;
  const std::vector<plan> deformations{
      {0.001, 0.002, -0.003}, {0.0005, 0.004, 0.001}, {-0.0002, 0.0, 0.006}};
  for (const plan& d : deformations) avec_profil_brut.push_back(efforts_g({d}, ier_g));
  EXPECT_EQ(ier_g, (zn8_statut{0, 0}));
  // The profile of gross hole type counts for nothing in the creep engine: the ordinary
  // engine without it.
  zn8_supprimer_zone(sect, 7, ier);
  for (std::size_t i = 0; i < deformations.size(); ++i) {
    proches(avec_profil_brut[i], efforts_ordinaires(deformations[i], ier_o), 1e-12);
    EXPECT_EQ(ier_o, (zn8_statut{0, 0}));
  }
  // The zone services by rank.
  construire();
  eff_section_calcul(section(), etat, ier);
  for (int rang = 1; rang <= eff_g_nbre_zones(); ++rang) {
    EXPECT_NEAR(eff_g_surface_rang_zone({sect, etat}, rang), eff_surface_rang_zone({sect, etat}, rang),
                1e-15)
        << rang;
    const auto mg = eff_g_mat_zone({sect, etat}, rang), mo = eff_mat_zone({sect, etat}, rang);
    const auto ag = eff_g_mat_acier({sect, etat}, rang, deformations[0]),
               ao = eff_mat_acier({sect, etat}, rang, deformations[0]);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mg[i], mo[i], 1e-9 * (1 + std::abs(mo[i]))) << rang;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ag[i], ao[i], 1e-12) << rang;
  }
}

TEST_F(equilibre_generalise_test, fill_coefficients_daughters_and_their_bounds) {
  loi(1, parabole, zn8_par_encombrement, std::nullopt, 0.0035);
  loi(2, acier, zn8_par_encombrement, -0.001, 0.001);
  const points_yz exterieur = rectangle(-0.15, -0.25, 0.15, 0.25),
                  trou = rectangle(-0.05, 0.0, 0.05, 0.1);
  zone(1, zn8_par_contour, 1, exterieur);
  zone(2, zn8_par_contour, 1, trou, 1, false);  // an inactive daughter is still removed
  zone(3, zn8_par_semis, 2, {{0.0, -0.2}}, 1);
  zn8_fixer_param_zone(sect, 3, 5e-4, std::nullopt, ier);
  zn8_fixer_c_remplissage(sect, 3, 0.0, ier);
  construire();
  // The bars are skipped as a zone (their strain 0.0022 is beyond their bound 0.001 but no
  // test), yet tested as the outline's daughter; with a fill of 0 they remove nothing.
  const plan d{0.0012, -0.005, 0.0};
  zn8_statut statut{};
  const integrales_test r = efforts_g({d}, statut);
  EXPECT_EQ(statut, (zn8_statut{err_epsilon_lim, 3}));
  integrales_test attendu = integration_test::polygone(parabole, exterieur, d);
  const integrales_test creux = integration_test::polygone(parabole, trou, d);
  for (int i = 0; i < 9; ++i) attendu[i] -= creux[i];
  proches(r, attendu, 1e-10);
}

TEST_F(equilibre_generalise_test, bars_inside_a_creeping_outline) {
  // The concrete displaced by the bars is integrated with the outline's law and creep history
  // at the bars' points, and removed with the bars' fill coefficient.
  loi(1, parabole, zn8_par_encombrement, std::nullopt, 0.0035);
  loi(2, acier, zn8_par_encombrement, -0.01, 0.01);
  const points_yz r = rectangle(-0.15, -0.25, 0.15, 0.25), barres{{-0.1, -0.2}, {0.1, -0.2}, {0.0, 0.2}};
  const double c = 4e-5, a_s = 5e-4, c_f = 0.8;
  zone(1, zn8_par_contour, 1, r);
  fluante(1, c);
  zone(2, zn8_par_semis, 2, barres, 1);
  zn8_fixer_param_zone(sect, 2, a_s, std::nullopt, ier);
  zn8_fixer_c_remplissage(sect, 2, c_f, ier);
  construire();
  const std::vector<plan> h{{0.0008, 0.002, 0.0}, {0.0011, 0.001, 0.002}, {0.0013, 0.003, -0.001}};
  zn8_statut statut{};
  const integrales_test calcule = efforts_g(h, statut);
  const zone_loc_g_type& contour = eff_g_zone_loc(1);
  const fluage_test::modele m{&contour.loi, &contour.loi_aff_par_mor, c, h};
  integrales_test attendu = fluage_test::polygone(m, r);
  const integrales_test deplace = fluage_test::semis(m, barres, a_s);
  const integrales_test propre = integration_test::semis(acier, barres, a_s, h.back());
  for (int i = 0; i < 9; ++i) attendu[i] += c_f * (propre[i] - deplace[i]);
  const std::array<double, 9> echelles{3, 0.75, 0.75, 3000, 750, 190, 750, 190, 190};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(calcule[i], attendu[i], 1e-6 * echelles[i]) << i;
}

TEST_F(equilibre_generalise_test, permanent_and_final_solicitations_in_closed_form) {
  // A linear law (its own approximation): every creep iteration after the first carries the
  // stress N / A, so the permanent strain is N / (E A) + c N / A from the second on; the final
  // one under N + dN is (N + dN) / (E A) + c N / A.
  loi(1, lineaire);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  const double c = 5e-5, e = 30000.0, a = 0.15, n = 3.0, dn = 1.5;
  fluante(1, c);
  vecteur d{0, 0, 0};
  std::array<vecteur, 10> tab{};
  int nb = 0;
  zn8_solliciter_permanent_section(zn8_par_avec_bornes, sect, etat, {n, 0, 0}, d, tab, nb, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(nb, 3);
  EXPECT_NEAR(tab[0][0], n / (e * a), 1e-9 * n / (e * a));
  for (int i = 1; i < 3; ++i)
    EXPECT_NEAR(tab[i][0], n / (e * a) + c * n / a, 1e-9 * (n / (e * a) + c * n / a));
  EXPECT_EQ(d, tab[2]);
  EXPECT_EQ(eff_g_nbre_zones(), 1);  // the table stays for the final solicitation
  zn8_solliciter_final_section(zn8_par_avec_bornes, sect, etat, tab, nb, {n + dn, 0, 0}, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double attendu = (n + dn) / (e * a) + c * n / a;
  EXPECT_NEAR(d[0], attendu, 1e-9 * attendu);
  EXPECT_NEAR(d[1], 0.0, 1e-12);
  EXPECT_NEAR(d[2], 0.0, 1e-12);
  EXPECT_EQ(eff_g_nbre_zones(), 0);  // released
}

TEST_F(equilibre_generalise_test, final_creep_strain_after_three_iterations) {
  // One point of weight w under a linear law and three given creep iterations d1, d2, d3:
  // s1 = E d1, s2 = E (d2 - c s1), s3 = E (d3 - c (s1 + s2) / 2), and the final strain
  // N / (E w) + c (s1 / 4 + s2 / 4 + s3 / 2).
  loi(1, lineaire);
  zone(1, zn8_par_semis, 1, {{0.0, 0.0}});
  const double c = 2e-5, e = 30000.0, w = 0.01, n = 0.2;
  zn8_fixer_param_zone(sect, 1, w, std::nullopt, ier);
  fluante(1, c);
  construire();
  std::array<vecteur, 10> tab{};
  tab[0] = {0.0004, 0, 0};
  tab[1] = {0.0009, 0, 0};
  tab[2] = {0.0006, 0, 0};
  const double s1 = e * 0.0004, s2 = e * (0.0009 - c * s1), s3 = e * (0.0006 - c * (s1 + s2) / 2);
  vecteur d{0.001, 0, 0};
  eff_solliciter_final_section({sect, etat}, zn8_par_avec_bornes, tab, 3, {n, 0, 0}, d, ier);
  // The point at the origin gives no moments: the stiffness is singular in curvature.
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  // Four points about the origin hold the curvatures; each carries n.
  zn8_supprimer_zone(sect, 1, ier);
  zone(2, zn8_par_semis, 1, {{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}});
  zn8_fixer_param_zone(sect, 2, w, std::nullopt, ier);
  fluante(2, c);
  construire();
  d = {0.001, 0, 0};
  eff_solliciter_final_section({sect, etat}, zn8_par_avec_bornes, tab, 3, {4 * n, 0, 0}, d, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double attendu = n / (e * w) + c * (s1 / 4 + s2 / 4 + s3 / 2);
  EXPECT_NEAR(d[0], attendu, 1e-9 * attendu);
  EXPECT_NEAR(d[1], 0.0, 1e-12);
}

TEST_F(equilibre_generalise_test, permanent_solicitation_without_creep_and_from_zero) {
  loi(1, parabole);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  construire();
  vecteur d{0, 0, 0};
  std::array<vecteur, 10> tab{};
  int nb = 0;
  eff_solliciter_permanent_section({sect, etat}, zn8_par_avec_bornes, {1.0, 0.02, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(nb, 2);  // the second iteration reproduces the first
  // Both solved to the efforts tolerance of 1e-5.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(tab[1][i], tab[0][i], 1e-4 * std::abs(tab[0][i]));
  // Zero efforts from zero: converged at the second Newton iteration, the change not a number.
  trace.str("");
  d = {0, 0, 0};
  eff_solliciter_permanent_section({sect, etat}, zn8_par_avec_bornes, {0, 0, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(d, (vecteur{0, 0, 0}));
  EXPECT_EQ(lignes("     Iteration       :").size(), 2u);
  // The first iteration line: no increment yet (1.0) and no singular iteration (0).
  const std::string ligne = lignes("     Iteration       :").front();
  const std::string fin = (ligne_libre() << " - Inc def : " << 1.0).texte().substr(1);
  EXPECT_EQ(ligne.substr(ligne.size() - fin.size()), fin);
  EXPECT_NE(ligne.find((ligne_libre() << " - ite neg/nul :" << 0 << " - Residu : ").texte().substr(1)),
            std::string::npos);
}

TEST_F(equilibre_generalise_test, a_failed_start_is_retried_from_larger_starts) {
  loi(1, lineaire);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  construire();
  zn8_par().zn8_par_deform_max = 1e-12;  // every Newton step goes too far
  vecteur d{1e-4, 0, 0};
  std::array<vecteur, 10> tab{};
  int nb = 0;
  eff_solliciter_permanent_section({sect, etat}, zn8_par_avec_bornes, {3.0, 0, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(lignes("==> Echec_equilibre par deformee max depassee").size(), 7u);
  // The first iterate of each start: 1.25^k times the start.
  std::vector<std::string> attendues;
  for (int k = 0; k <= 6; ++k)
    attendues.push_back(
        (ligne_libre() << "          Deformations     :" << std::pow(1.25, k) * 1e-4 << 0.0 << 0.0)
            .texte());
  std::vector<std::string> premieres;
  std::istringstream flux(trace.str());
  const std::string premiere = (ligne_libre() << "     Iteration       :" << 1 << " - vp min :").texte();
  bool suivante = false;
  for (std::string l; std::getline(flux, l);) {
    if (suivante) premieres.push_back(l);
    suivante = l.rfind(premiere, 0) == 0;
  }
  EXPECT_EQ(premieres, attendues);
}

// Efforts whose squared norm overflows get no verdict: an infinite tolerance would take
// any residual; nor do efforts other than zero whose squared norm is not a normal double
// (a norm under 1.5e-154), whose tolerance has lost its digits or vanished. Refused before
// any iteration, the deformation left as given.
TEST_F(equilibre_generalise_test, efforts_beyond_any_tolerance_get_no_verdict) {
  loi(1, lineaire);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  construire();
  for (const vecteur& efforts : {vecteur{1.4e154, 0, 0}, vecteur{0, -1e306, 1e306},
                                 vecteur{1.4e-154, 0, 0}, vecteur{0, 1e-200, -1e-200}}) {
    trace.str("");
    std::vector<vecteur> h(1);
    vecteur d{1e-4, 0, 0};
    eff_g_solliciter_section({sect, etat}, zn8_par_avec_bornes, efforts, d, h, ier);
    EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
    EXPECT_EQ(d, (vecteur{1e-4, 0, 0}));
    EXPECT_EQ(lignes("==> Echec_equilibre par efforts hors d echelle").size(), 1u);
    EXPECT_TRUE(lignes("Iteration").empty());
  }
}

TEST_F(equilibre_generalise_test, strains_beyond_the_bounds) {
  loi(1, lineaire, zn8_par_encombrement, std::nullopt, 0.001);
  zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
  construire();
  // N = 9 MN gives 0.002 everywhere, beyond the upper bound.
  std::vector<vecteur> h(1);
  vecteur d{0, 0, 0};
  eff_g_solliciter_section({sect, etat}, zn8_par_sans_bornes, {9.0, 0, 0}, d, h, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(d[0], 0.002, 1e-9);
  EXPECT_EQ(lignes(" mais Bornes de deformations depassees et  acceptees").size(), 1u);
  d = {0, 0, 0};
  eff_g_solliciter_section({sect, etat}, zn8_par_avec_bornes, {9.0, 0, 0}, d, h, ier);
  EXPECT_EQ(ier, (zn8_statut{err_epsilon_lim, 1}));
  EXPECT_EQ(lignes(" mais Bornes de deformations depassees et non acceptees").size(), 1u);
  // The permanent solicitation takes it as a failed start, seven times.
  std::array<vecteur, 10> tab{};
  int nb = 0;
  d = {0, 0, 0};
  eff_solliciter_permanent_section({sect, etat}, zn8_par_avec_bornes, {9.0, 0, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{err_epsilon_lim, 1}));
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(lignes(" mais Bornes de deformations depassees et non acceptees").size(), 8u);
  // Without trace unit nothing is written.
  zn8_par().zn8_par_unite_trace_optimisation = 0;
  trace.str("");
  d = {0, 0, 0};
  eff_g_solliciter_section({sect, etat}, zn8_par_sans_bornes, {9.0, 0, 0}, d, h, ier);
  EXPECT_EQ(trace.str(), "");
}

}  // namespace

namespace {

TEST_F(equilibre_generalise_test, creep_iterations_that_do_not_settle) {
  // Creeping concrete (E A = 300) beside steel nine times stiffer, with E c = 4: the weighted
  // stress follows S' = s_inst / 2 + S (1 - 0.9 E c) / 2, which swings and grows by 1.3 at each
  // iteration, so the deformation never settles to 0.001.
  loi(1, lineaire);
  loi(2, loi_par_morceaux({0.0}, {{0.0, 270000.0}}));
  const points_yz points{{-0.1, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {-0.1, 0.1}};
  zone(1, zn8_par_semis, 1, points);
  zone(2, zn8_par_semis, 2, points);
  for (int num : {1, 2}) zn8_fixer_param_zone(sect, num, 0.0025, std::nullopt, ier);
  fluante(1, 4.0 / 30000.0);
  construire();
  vecteur d{0, 0, 0};
  std::array<vecteur, 10> tab{};
  int nb = 0;
  eff_solliciter_permanent_section({sect, etat}, zn8_par_avec_bornes, {1.0, 0, 0}, d, tab, nb, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre_fluage, 0}));
  EXPECT_EQ(nb, 10);
  EXPECT_EQ(d, tab[9]);
}

// The recorder writes, event by event, the lines that the Newton loop wrote inline before
// it: each expected line below is built as that loop built it.
TEST_F(equilibre_generalise_test, the_recorder_writes_the_former_lines_of_each_event) {
  const vecteur d{1e-4, -2e-3, 3.5e-5}, r{0.25, -1.5e-6, 12.0};
  eff_g_trace_equilibre t;
  t.iteration(3, 2.5e-3, 1, 6.25e-10, 1e-8, d, r);
  t.equilibre_atteint(1e-12, false, true);
  t.equilibre_atteint(2e-12, true, true);
  t.equilibre_atteint(3e-12, true, false);
  t.echec("               ==> Echec_equilibre par nombre iterations max depasses");
  t.echec("               ==> Echec_equilibre par determinant nul", false);
  t.negatives_depassees(6);
  const std::string atteint = "               ==> Equilibre atteint  -  Residu    :";
  const std::vector<std::string> attendues = {
      (ligne_libre() << "     Iteration       :" << 3 << " - vp min :" << 2.5e-3
                     << " - ite neg/nul :" << 1 << " - Residu : " << 6.25e-10 << " - Inc def : " << 1e-8)
          .texte(),
      (ligne_libre() << "          Deformations     :" << d[0] << d[1] << d[2]).texte(),
      (ligne_libre() << "          Delta_Efforts    :" << r[0] << r[1] << r[2]).texte(),
      (ligne_libre() << atteint << 1e-12).texte(),
      " ",
      (ligne_libre() << atteint << 2e-12 << " mais Bornes de deformations depassees et non acceptees")
          .texte(),
      " ",
      (ligne_libre() << atteint << 3e-12 << " mais Bornes de deformations depassees et  acceptees")
          .texte(),
      " ",
      "                ==> Echec_equilibre par nombre iterations max depasses",
      " ",
      "                ==> Echec_equilibre par determinant nul",
      (ligne_libre() << "               ==> Echec_equilibre par Iterations negatives successives max "
                        "depassees : "
                     << 6)
          .texte(),
      " ",
  };
  EXPECT_EQ(lignes(""), attendues);

  // The iterations only with equilibrium tracing on, the outcomes whenever a unit is set.
  zn8_par().zn8_par_trace_equilibre = false;
  trace.str("");
  t.iteration(1, 1.0, 0, 1.0, 1.0, d, r);
  t.echec("               ==> Echec_equilibre par deformee max depassee");
  EXPECT_EQ(lignes(""), (std::vector<std::string>{
                            "                ==> Echec_equilibre par deformee max depassee", " "}));
  zn8_par().zn8_par_unite_trace_optimisation = 0;
  trace.str("");
  t.equilibre_atteint(1e-12, true, true);
  t.negatives_depassees(6);
  EXPECT_EQ(trace.str(), "");
}

}  // namespace
