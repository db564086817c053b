/*
 * Builds stress-strain laws through the material builders and reads them back from the registry as
 * interval starts, strain bounds, hole type and stresses, the last compared with closed-form
 * formulas. A law is a row of polynomials, the first also used below its start and the last
 * without an end. Bounds are stored beside the curve and do not cut it, so sampling often runs
 * past them. Refusals are checked through the status pair and the error record, where nested
 * failures appear innermost first. Laws are stored under a material and a limit state, so tests
 * give new laws new pairs unless they want a clash.
 */
#include "kernel/zn8_lois.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kernel/zn8_lois_interface.h"
#include "lois_test.h"
#include "noyau_test.h"

namespace {

class lois_test : public lecture_lois<noyau_test> {
 protected:
  // The law (materiau, etat) sampled against a closed-form stress-strain formula from
  // e_min to e_max, to 1e-12 of the law's largest stress `echelle`.
  static void comparer(int materiau, int etat, const std::function<double(double)>& formule,
                       double e_min, double e_max, double echelle) {
    // The 2001 samples include both ends. The tolerance is absolute, scaled by the largest stress,
    // because a relative one would be meaningless where the law is zero.
    for (int i = 0; i <= 2000; ++i) {
      const double e = e_min + (e_max - e_min) * i / 2000.0;
      EXPECT_NEAR(contrainte(materiau, etat, e), formule(e), 1e-12 * echelle) << e;
    }
  }
  // Read back for a side that has no bound, and also accepted by the builders as a stress limit
  // meaning none.
  const double L = zn8_par_sans_limite;
};

TEST_F(lois_test, multi_linear_laws) {
  // Two points make a single interval of slope 20 / 0.002 = 10000 through the origin, so the line
  // gives -1.0e4 at -1 and 100 at 0.01, both well outside the given points.
  zn8_loi_multi_lin(1, 1, std::vector<double>{0.001, 0.003}, std::vector<double>{10, 30}, std::nullopt,
                    std::nullopt, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_DOUBLE_EQ(contrainte(1, 1, -1.0), -1.0e4);  // one interval: the line through the points
  EXPECT_DOUBLE_EQ(contrainte(1, 1, 0.01), 100.0);
  EXPECT_EQ(type_trou(1, 1), zn8_par_encombrement);

  struct cas {
    std::vector<double> epsilons, sigmas;
    zn8_statut attendu;
  };
  // Strains must rise strictly: in the first two cases the second step is zero or negative. One
  // point leaves no interval, and with unequal lengths the detail is the number of stresses.
  const cas refus[] = {
      {{0, 0.002, 0.002}, {0, 400, 500}, {err_def_loi, 2}},
      {{0, 0.003, 0.001}, {0, 300, 100}, {err_def_loi, 2}},
      {{0}, {0}, {err_nbre_int_loi, 0}},
      {{0, 1, 2}, {0, 1}, {err_dim_tab, 2}},
  };
  for (const auto& c : refus) {
    zn8_err_effacer();  // a builder adds to the record of the operation that calls it
    zn8_loi_multi_lin(1, 2, c.epsilons, c.sigmas, std::nullopt, std::nullopt, std::nullopt, ier);
    EXPECT_EQ(ier, c.attendu);
    EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Multi_Lin", c.attendu[0]}}));
  }
  // Only the law built at the start is stored; the refused ones left nothing under state 2.
  EXPECT_EQ(gbd_loi_lst_nbre(), 1);
}

TEST_F(lois_test, a_law_whose_bounds_or_hole_type_are_refused_is_deleted) {
  const std::vector<double> e{0, 1}, s{0, 1};
  zn8_loi_multi_lin(1, 1, e, s, 0.5, 0.2, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_bornes_loi, 0}));
  // Reuses the pair (1, 1) on purpose: had the law with refused bounds stayed in the registry,
  // this call would report err_loi_existe instead of the hole type.
  zn8_loi_multi_lin(1, 1, e, s, std::nullopt, std::nullopt, 1999, ier);
  EXPECT_EQ(ier, (zn8_statut{err_type_trou, 1999}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_LOI_Multi_Lin", 43030}));
  EXPECT_EQ(gbd_loi_lst_nbre(), 0);
  zn8_loi_multi_lin(1, 1, e, s, std::nullopt, std::nullopt, std::nullopt, ier);
  zn8_loi_multi_lin(1, 1, e, s, std::nullopt, std::nullopt, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_loi_existe, 1}));
  // A single clash is recorded by the registry, then by the creation routine, then by the builder,
  // all with the same code.
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_LST_Ajouter", 43050},
                                              {"ZN8_Creer_Loi", 43050},
                                              {"ZN8_LOI_Multi_Lin", 43050}}));
}

TEST_F(lois_test, laws_by_type_code) {
  // The stress limit becomes a strain bound by dividing by the modulus: 15 / 30000 = 0.0005. The
  // curve itself goes on rising, and is compared up to a stress of 300.
  zn8_loi_lin_bilin(1, 1, loi_par_traction_nulle, 30000.0, std::nullopt, 15.0, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(debuts(1, 1), (std::vector<double>{-1, 0}));
  comparer(
      1, 1, [](double e) { return e < 0 ? 0.0 : 30000 * e; }, -0.01, 0.01, 300);
  EXPECT_EQ(bornes(1, 1), (std::pair{L, 0.0005}));

  // Mirror case: the limit is negative and gives the lower bound, -3 / 200 = -0.015, while
  // positive strains carry no stress.
  zn8_loi_lin_bilin(1, 2, loi_par_compression_nulle, 200.0, -3.0, std::nullopt, zn8_par_sans_trou, ier);
  comparer(
      1, 2, [](double e) { return e < 0 ? 200 * e : 0.0; }, -0.01, 0.01, 2);
  EXPECT_EQ(bornes(1, 2), (std::pair{-0.015, L}));
  EXPECT_EQ(type_trou(1, 2), zn8_par_sans_trou);

  zn8_loi_lin_bilin(1, 3, loi_par_lineaire, 7.0, -3.0, L, std::nullopt, ier);
  comparer(
      1, 3, [](double e) { return 7 * e; }, -1, 1, 7);
  EXPECT_EQ(bornes(1, 3), (std::pair{-3.0 / 7.0, L}));

  // The null law takes a modulus of zero, so no limit can be turned into a strain; L as the upper
  // limit is accepted because it means none.
  zn8_loi_lin_bilin(1, 4, loi_par_nulle, 0.0, std::nullopt, L, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  comparer(
      1, 4, [](double) { return 0.0; }, -1, 1, 1);

  struct cas {
    int type;
    std::optional<double> e, min, max;
    zn8_statut attendu;
  };
  // A limit is refused on the side where the law has no stress, and the null law accepts none at
  // all. Type 10040 without a modulus reports err_module, so the modulus is tested before the
  // type. In the last case the limits 2 and 1 become strain bounds 2 and 1, which the bounds check
  // refuses.
  const cas refus[] = {
      {loi_par_compression_nulle, 1.0, std::nullopt, 5.0, {err_limites_loi, 0}},
      {loi_par_traction_nulle, 1.0, -2.0, std::nullopt, {err_limites_loi, 0}},
      {loi_par_nulle, 1.0, std::nullopt, std::nullopt, {err_module, 0}},
      {loi_par_nulle, std::nullopt, 1.0, std::nullopt, {err_limites_loi, 0}},
      {loi_par_lineaire, std::nullopt, std::nullopt, std::nullopt, {err_module, 0}},
      {loi_par_lineaire, -1.0, std::nullopt, std::nullopt, {err_module, 0}},
      {10040, 1.0, std::nullopt, std::nullopt, {err_type_loi, 10040}},
      {10040, std::nullopt, std::nullopt, std::nullopt, {err_module, 0}},
      {loi_par_lineaire, 1.0, 2.0, 1.0, {err_bornes_loi, 0}},  // limits in the wrong order
  };
  for (const auto& c : refus) {
    zn8_loi_lin_bilin(2, 1, c.type, c.e, c.min, c.max, std::nullopt, ier);
    EXPECT_EQ(ier, c.attendu) << c.type;
    EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_LOI_Lin_Bilin", c.attendu[0]}));
  }
}

TEST_F(lois_test, reinforcing_steel_with_plateau) {
  // Yield strain is 434.78 / 200000 = 0.0021739, where the elastic line meets the plateau.
  const double fy = 434.78, E = 200000.0, e1 = fy / E;
  zn8_loi_passif_ec2_elu(1, 10, E, fy, std::nullopt, std::nullopt, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // Three intervals: the negative plateau, the elastic line between -e1 and e1, and the positive
  // plateau. With no rupture strain given, the first start and the lower bound are both -0.01, and
  // the upper side has no bound.
  EXPECT_EQ(debuts(1, 10), (std::vector<double>{-0.01, -e1, e1}));
  EXPECT_EQ(bornes(1, 10), (std::pair{-0.01, L}));
  EXPECT_EQ(type_trou(1, 10), zn8_par_sans_trou);
  const auto palier = [&](double e) { return std::clamp(E * e, -fy, fy); };
  comparer(1, 10, palier, -0.015, 0.02, fy);
  EXPECT_NEAR(contrainte(1, 10, 0.02), fy, 1e-12);

  // With the last flag false the law keeps its negative branch and gives zero for positive
  // strains.
  zn8_loi_passif_palier(1, 11, E, fy, std::nullopt, std::nullopt, false, ier);
  comparer(
      1, 11, [&](double e) { return e > 0 ? 0.0 : palier(e); }, -0.015, 0.02, fy);

  // Hardening to 470 at 0.02.
  zn8_loi_passif_palier(1, 12, E, fy, 470.0, 0.02, true, ier);
  // Past yield the stress climbs from fy at e1 to 470 at 0.02, about 1976 per unit of strain, and
  // the negative side mirrors the positive one.
  const auto ecrouissage = [&](double e) {
    const double a = std::abs(e);
    const double s = a <= e1 ? E * a : fy + (470.0 - fy) * (a - e1) / (0.02 - e1);
    return e < 0 ? -s : s;
  };
  comparer(1, 12, ecrouissage, -0.02, 0.02, 470);

  // The rupture strain is passed as a positive number and stored as a negative bound.
  zn8_loi_passif_bael_elu(1, 13, E, fy, 0.0035, std::nullopt, ier);
  EXPECT_EQ(bornes(1, 13).first, -0.0035);

  struct cas {
    double es, f_sed;
    std::optional<double> f_sud;
    zn8_statut attendu;
  };
  // An ultimate stress below yield, a zero yield stress and a zero modulus are each refused by the
  // builder itself, so the cleared record must hold exactly one entry.
  for (const auto& c :
       {cas{E, fy, 400.0, {err_contrainte, 0}}, cas{E, 0.0, std::nullopt, {err_contrainte, 0}},
        cas{0.0, fy, std::nullopt, {err_module, 0}}}) {
    zn8_err_effacer();
    zn8_loi_passif_palier(2, 10, c.es, c.f_sed, c.f_sud, std::nullopt, std::nullopt, ier);
    EXPECT_EQ(ier, c.attendu);
    EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Passif_Palier", c.attendu[0]}}));
  }
  // A rupture strain of 0.001 lies inside the elastic range, which ends at 0.0021739, so the start
  // at -0.001 would come after the one at -e1 and the table is no longer rising.
  zn8_loi_passif_palier(2, 10, E, fy, std::nullopt, 0.001, std::nullopt, ier);  // rupture before yield
  EXPECT_EQ(ier[0], err_def_loi);
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_LOI_Passif_Palier", 43020}));
}

TEST_F(lois_test, prestressing_steel) {
  const double Ep = 195000.0;
  zn8_loi_actif_ec2_elu(1, 10, Ep, 1600.0, 0.02, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // The elastic line ends at 90 % of the strength, 0.9 * 1600 = 1440, at a strain of about
  // 0.0073846. From there a straight branch reaches 1600 at 0.02.
  const double e1 = 1440.0 / Ep;
  // Only two intervals: nothing ends the elastic line on the positive side, so it simply
  // continues.
  EXPECT_EQ(debuts(1, 10), (std::vector<double>{-0.02, -e1}));
  EXPECT_EQ(bornes(1, 10), (std::pair{-0.02, L}));
  EXPECT_EQ(type_trou(1, 10), zn8_par_encombrement);
  const auto loi = [&](double e) {
    return e >= -e1 ? Ep * e : -1440.0 - 160.0 * (-e - e1) / (0.02 - e1);
  };
  comparer(1, 10, loi, -0.03, 0.01, 1600);

  zn8_loi_actif_bpel_elu(1, 11, Ep, 1500.0, std::nullopt, ier);
  // Still -1500 at a strain of -0.05, so this law has a flat plateau where the previous one rises.
  EXPECT_NEAR(contrainte(1, 11, -0.05), -1500.0, 1e-9);
  zn8_loi_actif_palier(1, 12, 0.0, 1500.0, std::nullopt, std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_module, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Actif_Palier", 55000}}));
}

TEST_F(lois_test, elastoplastic_law_with_bounds) {
  struct cas {
    double f_min, f_max;
    std::pair<double, double> bornes;
  };
  // Limits are inverted on the branch they fall on. 240 is elastic: 240 / 200000 = 0.0012. 415 is
  // halfway from 400 to 430, so its strain is halfway from 0.002 to 0.02, that is 0.011. 430 gives
  // the end point 0.02, and beyond it, as with 500 or -431, there is no bound.
  const cas table[] = {
      {-415.0, 240.0, {-0.011, 0.0012}},
      {-100.0, 430.0, {-0.0005, 0.02}},
      {-430.0, 500.0, {-0.02, L}},
      {-431.0, 415.0, {L, 0.011}},
  };
  int etat = 1;
  for (const auto& c : table) {
    zn8_loi_elastoplastique_avec_bornes(1, etat, 0.002, 400, 0.02, 430, true, c.f_min, c.f_max, true,
                                        zn8_par_materiau, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    const auto b = bornes(1, etat);
    EXPECT_NEAR(b.first, c.bornes.first, 1e-15);
    EXPECT_NEAR(b.second, c.bornes.second, 1e-15);
    EXPECT_EQ(type_trou(1, etat), zn8_par_materiau);
    ++etat;
  }
  const auto loi = [](double e) {
    const double a = std::abs(e);
    const double s = a <= 0.002 ? 200000 * a : 400 + 30 * (a - 0.002) / 0.018;
    return e < 0 ? -s : s;
  };
  comparer(1, 1, loi, -0.03, 0.03, 430);

  // The first flag false makes the two zero stress limits ignored, so both sides read L; the
  // second one false removes the positive branch.
  zn8_loi_elastoplastique_avec_bornes(1, 9, 0.002, 400, 0.02, 430, false, 0, 0, false, zn8_par_sans_trou,
                                      ier);
  EXPECT_EQ(bornes(1, 9), (std::pair{L, L}));
  comparer(
      1, 9, [&](double e) { return e > 0 ? 0.0 : loi(e); }, -0.03, 0.03, 430);

  // The law may not soften: 440 at yield followed by 430 at the end is refused.
  zn8_loi_elastoplastique_avec_bornes(2, 1, 0.002, 440, 0.02, 430, false, 0, 0, true, 2000, ier);
  EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0}));
  // Names in the record stop at 31 characters, which is why this one ends in "bo".
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Elastoplastique_avec_bo", 55030}}));
}

TEST_F(lois_test, parabola_rectangle) {
  const auto pr = [](double e) {
    return e < 0 ? 0.0 : e < 0.002 ? 20.0 * (1 - std::pow(1 - e / 0.002, 2)) : 20.0;
  };
  zn8_loi_beton_ec2_elu(1, 10, 20.0, 0.002, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(debuts(1, 10), (std::vector<double>{-1, 0, 0.002}));
  // Halfway to the peak strain the parabola gives 20 * (1 - 0.5 * 0.5) = 15; from 0.002 on it
  // stays at 20, also past the bound of 0.0035.
  for (auto [e, s] : {std::pair{-0.001, 0.0}, {0.001, 15.0}, {0.002, 20.0}, {0.005, 20.0}})
    EXPECT_NEAR(contrainte(1, 10, e), s, 1e-12);
  comparer(1, 10, pr, -0.002, 0.006, 20);
  EXPECT_EQ(bornes(1, 10), (std::pair{L, 0.0035}));
  EXPECT_EQ(type_trou(1, 10), zn8_par_encombrement);

  // Peak strain equal to the ultimate one is still allowed; zero or anything above it, such as
  // 0.004 against 0.0035, is not.
  zn8_loi_parabole_rectangle(1, 11, 20.0, 0.0035, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (double e1 : {0.0, 0.004}) {
    zn8_loi_parabole_rectangle(1, 12, 20.0, e1, 0.0035, ier);
    EXPECT_EQ(ier, (zn8_statut{err_def_loi, 0}));
  }
  zn8_err_effacer();
  zn8_loi_beton_bael_elu(1, 12, -1.0, 0.002, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0}));
  // The entry carries the name of the general parabola-rectangle builder, to which the BAEL one
  // hands its arguments.
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Parabole_Rectangle", 55030}}));
}

TEST_F(lois_test, parabola_rectangle_with_a_stress_limit) {
  struct cas {
    bool limites;
    double f_lim, borne;
  };
  int etat = 1;
  // A limit of 15 is 0.75 of the peak, and 1 - (1 - x)^2 = 0.75 gives x = 0.5, hence a strain of
  // 0.001. From the peak stress up, or with the flag off, the bound is the ultimate strain; a
  // limit of 0 gives 0.
  for (auto c : {cas{true, 15.0, 0.001}, cas{true, 20.0, 0.0035}, cas{true, 25.0, 0.0035},
                 cas{false, 15.0, 0.0035}, cas{true, 0.0, 0.0}}) {
    zn8_loi_parabole_rectangle_avec_bornes(1, etat, 20.0, 0.002, 0.0035, c.limites, c.f_lim, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    EXPECT_NEAR(bornes(1, etat).second, c.borne, 1e-15) << c.f_lim;
    EXPECT_EQ(bornes(1, etat).first, L);
    ++etat;
  }
  const auto pr = [](double e) {
    return e < 0 ? 0.0 : e < 0.002 ? 20.0 * (1 - std::pow(1 - e / 0.002, 2)) : 20.0;
  };
  comparer(1, 1, pr, -0.002, 0.006, 20);
  // A negative limit is refused even though the flag says it is not used.
  zn8_loi_parabole_rectangle_avec_bornes(1, 9, 20.0, 0.002, 0.0035, false, -1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0}));
  zn8_loi_parabole_rectangle_avec_bornes(1, 9, 20.0, 0.002, 0.0015, false, 10.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 0}));
}

TEST_F(lois_test, parabola_rectangle_with_tension) {
  zn8_loi_parabole_rectangle_nf_avec_bornes(1, 1, 20.0, 0.002, 0.0035, true, 15.0, 3.0, 30000.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  // The tensile branch breaks off at 3 / 30000 = 0.0001. The strain -0.0001 still reads -3, so a
  // start belongs to the interval that begins there; just below, the stress is zero.
  EXPECT_NEAR(contrainte(1, 1, -0.0001), -3.0, 1e-12);
  EXPECT_EQ(contrainte(1, 1, -0.0002), 0.0);
  const auto loi = [](double e) {
    return e < -0.0001 ? 0.0
           : e < 0     ? 30000 * e
           : e < 0.002 ? 20.0 * (1 - std::pow(1 - e / 0.002, 2))
                       : 20.0;
  };
  // The step is 2.25e-6, which places no sample on the jump at -0.0001, where rounding could pick
  // either side.
  comparer(1, 1, loi, -0.0005, 0.004, 20);
  const auto b = bornes(1, 1);
  EXPECT_EQ(b.first, -0.0001);
  EXPECT_NEAR(b.second, 0.001, 1e-15);
  zn8_loi_parabole_rectangle_nf_avec_bornes(1, 2, 20.0, 0.002, 0.0035, true, 15.0, 0.0, 30000.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0}));
}

TEST_F(lois_test, bilinear_concrete) {
  zn8_loi_beton_bilin_ec2_elu(1, 1, 20.0, 0.00175, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(contrainte(1, 1, 0.000875), 10.0, 1e-12);
  comparer(
      1, 1, [](double e) { return e < 0 ? 0.0 : std::min(20.0, 20.0 * e / 0.00175); }, -0.002, 0.005,
      20);
  EXPECT_EQ(bornes(1, 1), (std::pair{L, 0.0035}));
  // Equal peak and ultimate strains are refused here, although the parabola-rectangle accepts
  // them.
  zn8_loi_beton_bilin(1, 2, 20.0, 0.0035, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 3}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"ZN8_LOI_Beton_Bilin", 43020}));
}

TEST_F(lois_test, laws_of_the_mechanical_characteristics) {
  const std::vector<int> etats{1, 2, 3};
  // The three states get three different laws: stress equal to strain, no stress at all, and
  // stress 15 times the strain, so -0.3 gives -4.5 in the third.
  zn8_loi_passif_meca(1, etats, 15.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_DOUBLE_EQ(contrainte(1, 1, 0.3), 0.3);
  EXPECT_EQ(contrainte(1, 2, 0.3), 0.0);
  EXPECT_DOUBLE_EQ(contrainte(1, 3, -0.3), -4.5);
  EXPECT_EQ(std::vector<int>({type_trou(1, 1), type_trou(1, 2), type_trou(1, 3)}),
            std::vector<int>({2003, 2002, 2002}));
  EXPECT_EQ(bornes(1, 3), (std::pair{L, L}));

  zn8_loi_beton_meca(2, etats, ier);
  zn8_loi_charpente_meca(3, etats, ier);
  EXPECT_EQ(std::vector<int>({type_trou(2, 1), type_trou(2, 2), type_trou(2, 3)}),
            std::vector<int>({2003, 2000, 2000}));
  EXPECT_EQ(std::vector<int>({type_trou(3, 1), type_trou(3, 2), type_trou(3, 3)}),
            std::vector<int>({2001, 2001, 2001}));

  // A zero modulus matters only to the third law, so the first two are already stored when the
  // failure comes. The detail says which of the three failed, and nothing is rolled back.
  zn8_loi_actif_meca(4, etats, 0.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_module, 3}));
  EXPECT_EQ(enregistrement(),
            (entrees_erreur{{"ZN8_LOI_Lin_Bilin", 55000}, {"LOC_3_Etats_Lim", 55000}}));
  EXPECT_EQ(type_trou(4, 2), 2000);  // the first two stay
  zn8_loi_beton_meca(2, etats, ier);
  // The detail is 1, for the first of the three laws, where the registry alone would report the
  // material, here 2.
  EXPECT_EQ(ier, (zn8_statut{err_loi_existe, 1}));
  zn8_loi_beton_meca(5, std::vector<int>{1, 2}, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 0}));
}

// Laws stored as cubic splines: read back their tables to check the curve they stand for.
class lois_splines_test : public lois_test {
 protected:
  // Column k holds the coefficients of interval k, lowest power first. The cubics are written in
  // the strain itself, not in the distance from the start of the interval.
  struct tables {
    std::vector<double> debuts;
    zn8_coeffs c;
    // Value, slope and second derivative of interval k at x.
    double valeur(int k, double x) const {
      return ((c(3, k) * x + c(2, k)) * x + c(1, k)) * x + c(0, k);
    }
    double pente(int k, double x) const { return (3 * c(3, k) * x + 2 * c(2, k)) * x + c(1, k); }
    double courbure(int k, double x) const { return 6 * c(3, k) * x + 2 * c(2, k); }
  };
  static tables lire(int materiau, int etat) {
    int n = 0, degre = 0;
    zn8_statut ier{};
    // The dimensions must be read first, because they size the two tables that the next call
    // fills. A local status is used since a static method cannot reach the fixture's.
    zn8_lire_dims_loi(materiau, etat, n, degre, ier);
    EXPECT_EQ(degre, 3);
    tables t{std::vector<double>(n), zn8_coeffs(degre + 1, n)};
    zn8_lire_tabs_loi(materiau, etat, t.debuts, t.c, ier);
    return t;
  }
  // Meaningful only up to the peak strain 0.002: beyond it the base is negative and a fractional
  // exponent gives NaN.
  static double courbe_n(double n, double e) { return 20.0 * (1 - std::pow(1 - e / 0.002, n)); }
};

TEST_F(lois_splines_test, exponent_n_through_its_points) {
  zn8_loi_parabole_degre_n_avec_bornes(1, 1, 1.75, 20.0, 0.002, 0.0035, false, 0.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const tables t = lire(1, 1);
  // The inner points sit at 0.2 and 0.9 of the peak strain. Three cubics have 12 unknowns, settled
  // by 6 point values, 4 continuity conditions and one condition at each end.
  EXPECT_EQ(t.debuts, (std::vector<double>{-1, 0, 0.2 * 0.002, 0.9 * 0.002, 0.002}));
  EXPECT_EQ(bornes(1, 1), (std::pair{L, 0.0035}));
  EXPECT_EQ(contrainte(1, 1, -0.001), 0.0);
  EXPECT_EQ(contrainte(1, 1, 0.003), 20.0);
  // Through the curve's points, with continuous slopes and curvatures at the inner points,
  // no curvature at zero strain and a horizontal tangent at eps_c1.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(t.valeur(k, t.debuts[k]), courbe_n(1.75, t.debuts[k]), 1e-12);
    EXPECT_NEAR(t.valeur(k, t.debuts[k + 1]), courbe_n(1.75, t.debuts[k + 1]), 1e-11);
  }
  for (int k = 1; k <= 2; ++k) {
    // The tolerances grow with each derivative because dividing by strains near 0.002 makes slopes
    // about 1e4 and second derivatives several 1e6.
    EXPECT_NEAR(t.pente(k, t.debuts[k + 1]), t.pente(k + 1, t.debuts[k + 1]), 1e-7);
    EXPECT_NEAR(t.courbure(k, t.debuts[k + 1]), t.courbure(k + 1, t.debuts[k + 1]), 1e-3);
  }
  EXPECT_NEAR(t.courbure(1, 0.0), 0.0, 1e-3);
  EXPECT_NEAR(t.pente(3, 0.002), 0.0, 1e-7);
  // A close fit of the curve (within 2 % of f_cd).
  for (double e = 0; e <= 0.002; e += 0.00001)
    EXPECT_NEAR(contrainte(1, 1, e), courbe_n(1.75, e), 0.4) << e;

  for (double n : {1.4, 2.0}) {
    // Both ends of the exponent range, 1.4 and 2, are accepted; the state number differs so that
    // the second law does not clash with the first.
    zn8_loi_parabole_degre_n(2, n == 2.0 ? 1 : 2, n, 20.0, 0.002, 0.0035, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0})) << n;
  }
  for (double n : {1.39, 2.01}) {
    zn8_err_effacer();
    zn8_loi_parabole_degre_n_avec_bornes(3, 1, n, 20.0, 0.002, 0.0035, false, 0.0, ier);
    EXPECT_EQ(ier, (zn8_statut{err_degre_loi, 0})) << n;
    EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Parabole_Degre_n_avec_b", 43010}}));
  }
}

TEST_F(lois_splines_test, exponent_n_with_a_stress_limit) {
  zn8_loi_parabole_degre_n_avec_bornes(1, 1, 1.75, 20.0, 0.002, 0.0035, true, 12.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const double borne = bornes(1, 1).second;
  EXPECT_GT(borne, 0.0);
  EXPECT_LT(borne, 0.002);
  // The bound must be solved on the spline, not on the formula: the two may differ by up to 0.4,
  // far more than this tolerance.
  EXPECT_NEAR(contrainte(1, 1, borne), 12.0, 1e-10);  // on the stored cubics

  // A limit of 0 bounds the law at zero strain, never at a tensile strain.
  zn8_loi_parabole_degre_n_avec_bornes(1, 2, 1.75, 20.0, 0.002, 0.0035, true, 0.0, ier);
  EXPECT_EQ(bornes(1, 2).second, 0.0);
  zn8_loi_parabole_degre_n_avec_bornes(1, 3, 1.75, 20.0, 0.002, 0.0035, true, 25.0, ier);
  EXPECT_EQ(bornes(1, 3).second, 0.0035);
  zn8_loi_parabole_degre_n_avec_bornes(1, 4, 1.75, 20.0, 0.002, 0.0035, true, -1.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0}));
}

TEST_F(lois_splines_test, peak_strain_beyond_the_ultimate_one) {
  zn8_loi_parabole_degre_n_avec_bornes(1, 1, 1.75, 20.0, 0.004, 0.0035, false, 0.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 0}));
  zn8_loi_parabole_degre_n(1, 1, 1.75, 20.0, 0.004, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 0}));
  // The first two builders each print a line as well as returning the status.
  EXPECT_EQ(console.str(), " erreur def loi \n erreur def loi \n");
  zn8_err_effacer();
  zn8_loi_beton_degre_n_ec2(1, 1, 20.0, 1.75, 0.004, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{err_def_loi, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Beton_Degre_n_EC2", 43020}}));
  // Unchanged console text shows that the third builder reports only through the status and the
  // record.
  EXPECT_EQ(console.str(), " erreur def loi \n erreur def loi \n");
  EXPECT_EQ(gbd_loi_lst_nbre(), 0);
}

TEST_F(lois_splines_test, eurocode_law_of_exponent_n) {
  zn8_loi_beton_degre_n_ec2(1, 1, 20.0, 1.75, 0.002, 0.0035, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  const tables t = lire(1, 1);
  // Here the first inner point is at half the peak strain instead of 0.2, and the end condition at
  // zero is the slope 1.75 * 20 / 0.002 = 17500 rather than zero curvature.
  EXPECT_EQ(t.debuts, (std::vector<double>{-1, 0, 0.5 * 0.002, 0.9 * 0.002, 0.002}));
  EXPECT_NEAR(t.valeur(1, 0.0), 0.0, 1e-12);
  EXPECT_NEAR(t.pente(1, 0.0), 1.75 * 20.0 / 0.002, 1e-6);  // the curve's exact initial slope
  for (int k = 1; k <= 3; ++k)
    EXPECT_NEAR(t.valeur(k, t.debuts[k + 1]), courbe_n(1.75, t.debuts[k + 1]), 1e-11);
  EXPECT_NEAR(t.pente(3, 0.002), 0.0, 1e-7);
  EXPECT_EQ(bornes(1, 1), (std::pair{L, 0.0035}));
  EXPECT_EQ(contrainte(1, 1, 0.01), 20.0);
}

TEST_F(lois_splines_test, sargin_law) {
  const double k = 2.2, f = 30.0, e1 = 0.0022;
  // At eta = 1 this is f * (k - 1) / (k - 1) = f, the peak.
  const auto sargin = [&](double e) {
    const double eta = e / e1;
    return f * (k * eta - eta * eta) / (1 + (k - 2) * eta);
  };
  struct cas {
    double r;
    std::vector<double> eta;
  };
  int etat = 1;
  // r is the ultimate strain over the peak strain, and decides where the points go. At 1.75 the
  // peak is an inner point and the next is midway to the end, (1 + 1.75) / 2 = 1.375; at 1.02 the
  // peak is the last start; at 1 it is the end of the law.
  for (const auto& c :
       {cas{1.0, {0, 0.5, 0.8, 0.9}}, cas{1.02, {0, 0.5, 0.9, 1.0}}, cas{1.75, {0, 0.5, 1.0, 1.375}}}) {
    zn8_loi_sargin_ec2_elu(1, etat, f, e1, c.r * e1, k, ier);
    EXPECT_EQ(ier, (zn8_statut{0, 0}));
    const tables t = lire(1, etat);
    ASSERT_EQ(t.debuts.size(), 5u);
    EXPECT_EQ(t.debuts[0], -1.0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(t.debuts[i + 1], c.eta[i] * e1, 1e-18) << c.r;
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(t.valeur(i, t.debuts[i]), sargin(t.debuts[i]), 1e-11);
    // The ultimate strain ends the last cubic but is not stored as a start, so the loop above does
    // not cover it.
    EXPECT_NEAR(t.valeur(4, c.r * e1), sargin(c.r * e1), 1e-11);  // the last point
    EXPECT_NEAR(t.pente(1, 0.0), f * k / e1, 1e-6);
    // Interval 0 is the stress-free part, so the cubics are numbered 1 to 4. For r = 1.02 the
    // start at eta = 1 is number 4, and the interval before it is 3.
    const int k_pic = c.r < 1.001 ? 4 : c.r < 1.05 ? 3 : 2;  // the interval that ends at eta = 1
    EXPECT_NEAR(t.pente(k_pic, e1), 0.0, 1e-6);
    EXPECT_EQ(bornes(1, etat).second, c.r * e1);
    EXPECT_EQ(contrainte(1, etat, -0.001), 0.0);
    ++etat;
  }
  struct refus {
    double f, e_cu, k;
    zn8_statut attendu;
  };
  // The last case puts the ultimate strain, 0.002, below the peak strain of 0.0022.
  for (const auto& c : {refus{0.0, 0.0035, k, {err_contrainte, 0}},
                        refus{f, 0.0035, 0.0, {err_module, 0}}, refus{f, 0.002, k, {err_def_loi, 0}}}) {
    zn8_loi_sargin_ec2_elu(2, 1, c.f, e1, c.e_cu, c.k, ier);
    EXPECT_EQ(ier, c.attendu);
  }
}

}  // namespace
