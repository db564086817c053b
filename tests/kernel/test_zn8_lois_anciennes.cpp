// Laws of the older codes: cubic fits, service laws and permanent-state modifications.

#include <cmath>
#include <functional>
#include <vector>

#include "kernel/zn8_lois.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_lois_interne.h"
#include "lois_test.h"
#include "section_test.h"

namespace {

// The readers of lecture_lois are stacked on the section fixture because the last test needs a
// section with a zone, while the others only register laws and read them back. Tension is negative
// throughout.
class lois_anciennes_test : public lecture_lois<section_test> {
 protected:
  // The marker of an absent bound. The tests compare it by equality and never scale it by a
  // modulus as they do a real limit.
  const double L = zn8_par_sans_limite;
};

TEST_F(lois_anciennes_test, cubic_through_four_points) {
  // A cubic is its own fit; collinear points give a line.
  const std::array<double, 4> a{1.5, -2.0, 300.0, -4000.0};
  const std::array<double, 4> x{-0.01, 0.002, 0.013, 0.05};
  std::array<double, 4> y{};
  // At x = 0.05 the four terms are 1.5, -0.1, 0.75 and -0.5, so each coefficient weighs on the
  // values and an error in any of them would show.
  for (int i = 0; i < 4; ++i) y[i] = a[0] + a[1] * x[i] + a[2] * x[i] * x[i] + a[3] * x[i] * x[i] * x[i];
  const auto c = loc_coeffs_cubique(x, y);
  // The tolerance follows each coefficient, since they run from 1.5 to 4000 in size: 1.5e-9 for
  // the first, 4e-6 for the last.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(c[i], a[i], 1e-9 * std::abs(a[i])) << i;

  // The points lie on y = 3 + 2x at uneven steps. The two higher coefficients must be exactly 0,
  // so that rounding leaves no false curvature in a straight law.
  const auto droite = loc_coeffs_cubique({0.0, 1.0, 2.0, 4.0}, {3.0, 5.0, 7.0, 11.0});
  EXPECT_EQ(droite[3], 0.0);
  EXPECT_EQ(droite[2], 0.0);
  EXPECT_DOUBLE_EQ(droite[1], 2.0);
  EXPECT_DOUBLE_EQ(droite[0], 3.0);
}

TEST_F(lois_anciennes_test, sargin_law_through_its_thirteen_points) {
  const double f = 25.0, e1 = 0.002;
  // Multiples of the peak strain. Four cubics of four points each, sharing their end points, need
  // 4 x 3 + 1 = 13 points; they join at 0.6, 1.2 and 2.1.
  const std::array<double, 13> eta{0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.5, 1.8, 2.1, 2.6, 3.1, 3.6};
  struct cas {
    double k, kp, eps_cu;
  };
  // Each case is registered under its own limit state, 1 to 3, because a second law under the same
  // pair would be refused.
  int etat_lim = 1;
  // The last case puts the ultimate strain right on the peak strain, which is accepted; the
  // refusals below show that a peak beyond it is not.
  for (const cas& c : {cas{2.0, 0.0, 0.0035}, cas{2.3, 0.4, 0.0035}, cas{2.5, 0.0, e1}}) {
    // With k = 2 and k' = 0 the denominator is 1 and the curve is the parabola f n (2 - n), for
    // example 25 x 0.5 x 1.5 = 18.75 at n = 0.5. At n = 1 numerator and denominator are equal, so
    // the stress is f whatever k and k'.
    const auto sargin = [&](double e) {
      const double n = e / e1;
      return f * n * (c.k + (c.kp - 1.0) * n) / (1.0 + (c.k - 2.0) * n + c.kp * n * n);
    };
    zn8_loi_sargin_bael(1, etat_lim, f, e1, c.eps_cu, c.k, c.kp, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    // The first interval, from -1 to 0, holds the zero stress in tension; the other four starts
    // are those of the cubics.
    EXPECT_EQ(debuts(1, etat_lim), (std::vector<double>{-1.0, 0.0, 0.6 * e1, 1.2 * e1, 2.1 * e1}));
    for (double n : eta)
      EXPECT_NEAR(contrainte(1, etat_lim, n * e1), sargin(n * e1), 1e-9 * f) << c.k << " " << n;
    // Between the points: the parabola (k = 2, k' = 0) exactly, a smooth Sargin curve within
    // the error of a cubic interpolation on these steps.
    const double tolerance = c.k == 2.0 && c.kp == 0.0 ? 1e-9 * f : 0.01 * f;
    // The sweep runs to 3.6 e1 = 0.0072, well past the ultimate strain of 0.0035: the bound is
    // stored beside the law and does not cut its curve.
    for (int i = 0; i <= 360; ++i) {
      const double e = i * 0.01 * e1;
      EXPECT_NEAR(contrainte(1, etat_lim, e), sargin(e), tolerance) << e;
    }
    EXPECT_EQ(contrainte(1, etat_lim, -0.001), 0.0);
    // Only the compression side is bounded; tension has no limit because it carries no stress.
    EXPECT_EQ(bornes(1, etat_lim), (std::pair{L, c.eps_cu}));
    ++etat_lim;
  }
  EXPECT_NEAR(contrainte(1, 1, e1), f, 1e-9 * f);  // the peak of the parabola

  struct refus {
    double f_cd, eps_c1, eps_cu, k;
    zn8_statut attendu;
  };
  // Each row breaks one condition: a zero strength, a zero k, a zero peak strain, then a peak
  // strain of 0.004 beyond the ultimate 0.0035.
  for (const refus& r :
       {refus{0.0, e1, 0.0035, 2.0, {err_contrainte, 0}}, refus{f, e1, 0.0035, 0.0, {err_module, 0}},
        refus{f, 0.0, 0.0035, 2.0, {err_def_loi, 0}}, refus{f, 0.004, 0.0035, 2.0, {err_def_loi, 0}}}) {
    zn8_err_effacer();
    zn8_loi_sargin(1, 9, r.f_cd, r.eps_c1, r.eps_cu, r.k, 0.0, ier);
    EXPECT_EQ(ier, r.attendu);
    EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Sargin", r.attendu[0]}}));
  }
  // The refused calls aimed at limit state 9, so the count stays at the three laws built above.
  EXPECT_EQ(gbd_loi_lst_nbre(), 3);
}

TEST_F(lois_anciennes_test, strand_law) {
  const double ep = 190000.0, f_pu = 1600.0;
  zn8_loi_torons_bpel_elu(2, 1, ep, f_pu, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  // The law is given as strain from stress, so the test goes through the stress ratio s and
  // compares the stress read back. The fifth-power term vanishes at s = 0.9, where the curve meets
  // the elastic line without a jump.
  const auto deformation = [&](double s) { return -(s * f_pu / ep + 100.0 * std::pow(s - 0.9, 5)); };
  const std::vector<double> e = debuts(2, 1);
  // Three curved intervals and then the elastic line. They run from s = 1.06, the largest tension
  // and so the lowest strain, up to s = 0.9, that is -1440 / 190000 = -0.00758.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_DOUBLE_EQ(e[0], -(1696.0 / 190000.0 + 100.0 * std::pow(0.16, 5)));
  EXPECT_DOUBLE_EQ(e[3], -1440.0 / 190000.0);
  EXPECT_DOUBLE_EQ(contrainte(2, 1, e[3]), -1440.0);
  // Ten ratios are what three cubics with shared end points can pass through, 3 x 3 + 1, hence the
  // tight tolerance at these points.
  for (double s : {1.06, 1.05, 1.03, 1.01, 1.0, 0.98, 0.96, 0.94, 0.92, 0.9})
    EXPECT_NEAR(contrainte(2, 1, deformation(s)), -s * f_pu, 1e-8 * f_pu) << s;
  EXPECT_DOUBLE_EQ(contrainte(2, 1, 0.001), 190.0);  // the elastic line into compression
  EXPECT_DOUBLE_EQ(contrainte(2, 1, -0.005), -950.0);
  // The bound of -0.01 falls inside the tables, which start near -0.0194; as above, it limits the
  // use of the law and not its shape.
  EXPECT_EQ(bornes(2, 1), (std::pair{-0.01, L}));

  for (const auto& [fp, e_p, attendu] : {std::tuple{0.0, ep, zn8_statut{err_contrainte, 0}},
                                         std::tuple{f_pu, -1.0, zn8_statut{err_module, 0}}}) {
    zn8_err_effacer();
    zn8_loi_torons_bpel_elu(2, 2, e_p, fp, ier);
    EXPECT_EQ(ier, attendu);
    EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_LOI_Torons_BPEL_ELU", attendu[0]}}));
  }
}

TEST_F(lois_anciennes_test, service_laws_of_the_older_codes) {
  // Each law: linear of modulus E (with no stress on its null side), its bounds each stress
  // limit over E, its hole type.
  const std::vector<int> etats{4, 5, 6};
  const double eb = 30000.0;
  // The side on which a law gives no stress: sans_traction is zero for negative strains,
  // sans_compression for positive ones.
  enum cote { les_deux, sans_traction, sans_compression };
  // The entries of sigma_min and sigma_max follow the order of etats, so index 0 belongs to limit
  // state 4. L means no bound on that side, which differs from a limit of 0.
  struct cas {
    const char* nom;
    std::function<void(zn8_statut&)> construire;
    cote nul;
    double e;
    std::array<double, 3> sigma_min, sigma_max;
    int trou;
  };
  // All builders take the same three limit states and write three laws under material 1. The
  // moduli of steels and strands are a ratio times that of the concrete, for example 15 x 30000 =
  // 450000.
  const cas table[] = {
      {"bael concrete",
       [&](zn8_statut& i) { zn8_loi_beton_bael_els(1, etats, eb, 30.0, i); },
       sans_traction,
       eb,
       {L, L, L},
       {18.0, 18.0, 18.0},
       2000},
      {"bael steel",
       [&](zn8_statut& i) {
         // The three limits go to the three states in order, giving lower strain bounds such as
         // -200 / 450000 = -0.00044 for the second.
         zn8_loi_passif_bael_els(1, etats, eb, 15.0, 500.0, -200.0, -160.0, std::nullopt, i);
       },
       les_deux,
       15.0 * eb,
       {-500.0, -200.0, -160.0},
       {L, L, L},
       2002},
      {"bpel I concrete, young",
       [&](zn8_statut& i) {
         // The expected limits are fractions of the strengths passed in: 0.7 x -3 = -2.1 in
         // tension, 0.5 x 40 = 20 and 0.55 x 40 = 22 in compression.
         zn8_loi_beton_bpel_els_i(1, etats, eb, 40.0, -3.0, false, std::nullopt, 2, i);
       },
       les_deux,
       eb,
       {-2.1, -2.1, -2.1},
       {20.0, 22.0, 22.0},
       2000},
      {"bpel I concrete, k",
       [&](zn8_statut& i) {
         // With the flag set, the lower limit is 0.1 x 40 = 4, a compression: the lower strain
         // bound is then positive, 4 / 30000 = 0.00013.
         zn8_loi_beton_bpel_els_i(1, etats, eb, 40.0, -3.0, true, 0.1, std::nullopt, i);
       },
       les_deux,
       eb,
       {4.0, 4.0, 4.0},
       {16.0, 20.0, 20.0},
       2000},
      {"bpel II concrete",
       [&](zn8_statut& i) {
         // Here the tension limit is 1.5 x -3 = -4.5; the cover flag of the next row brings it
         // down to 0.7 x -3 = -2.1.
         zn8_loi_beton_bpel_els_ii(1, etats, eb, 40.0, -3.0, false, false, std::nullopt, std::nullopt,
                                   i);
       },
       les_deux,
       eb,
       {-4.5, -4.5, -4.5},
       {20.0, 24.0, 24.0},
       2000},
      {"bpel II concrete, cover",
       [&](zn8_statut& i) {
         zn8_loi_beton_bpel_els_ii(1, etats, eb, 40.0, -3.0, true, false, std::nullopt, std::nullopt, i);
       },
       les_deux,
       eb,
       {-2.1, -2.1, -2.1},
       {20.0, 24.0, 24.0},
       2000},
      {"bpel II concrete, cover in service",
       [&](zn8_statut& i) {
         // The second flag tightens the first two states to no tension at all, while the third
         // keeps the full -3.
         zn8_loi_beton_bpel_els_ii(1, etats, eb, 40.0, -3.0, true, true, std::nullopt, std::nullopt, i);
       },
       les_deux,
       eb,
       {0.0, 0.0, -3.0},
       {20.0, 24.0, 24.0},
       2000},
      {"bpel III concrete",
       [&](zn8_statut& i) { zn8_loi_beton_bpel_els_iii(1, etats, eb, 40.0, true, false, i); },
       sans_traction,
       eb,
       {L, L, L},
       {20.0, 24.0, 24.0},
       2000},
      {"bpel III concrete in service",
       [&](zn8_statut& i) { zn8_loi_beton_bpel_els_iii(1, etats, eb, 40.0, true, true, i); },
       sans_traction,
       eb,
       {0.0, 0.0, L},
       {20.0, 24.0, 24.0},
       2000},
      {"bpel I steel",
       [&](zn8_statut& i) { zn8_loi_passif_bpel_els_i(1, etats, eb, 15.0, std::nullopt, i); },
       les_deux,
       15.0 * eb,
       {L, L, L},
       {L, L, L},
       2002},
      {"bpel II steel not compressed",
       [&](zn8_statut& i) { zn8_loi_passif_bpel_els_ii(1, etats, eb, 15.0, false, i); },
       sans_compression,
       15.0 * eb,
       {L, L, L},
       {L, L, L},
       2002},
      {"bpel III steel in service",
       [&](zn8_statut& i) {
         // In service the first two states are limited to 0.35 x 500 = 175 instead of 250; the
         // next row, without the flag, has 250 in all three.
         zn8_loi_passif_bpel_els_iii(1, etats, eb, 15.0, 500.0, -250.0, true, true, i);
       },
       les_deux,
       15.0 * eb,
       {-175.0, -175.0, -250.0},
       {L, L, L},
       2002},
      {"bpel III steel",
       [&](zn8_statut& i) {
         zn8_loi_passif_bpel_els_iii(1, etats, eb, 15.0, 500.0, -250.0, std::nullopt, false, i);
       },
       les_deux,
       15.0 * eb,
       {-250.0, -250.0, -250.0},
       {L, L, L},
       2002},
      {"bpel I strand",
       [&](zn8_statut& i) { zn8_loi_actif_bpel_els_ii(1, etats, eb, 6.0, i); },
       les_deux,
       6.0 * eb,
       {L, L, L},
       {L, L, L},
       2000},
      {"bpel III strand in service",
       [&](zn8_statut& i) { zn8_loi_actif_bpel_els_iii(1, etats, eb, 6.0, -100.0, -60.0, true, i); },
       les_deux,
       6.0 * eb,
       {L, -100.0, -60.0},
       {L, L, L},
       2000},
      {"bpel III strand",
       [&](zn8_statut& i) { zn8_loi_actif_bpel_els_iii(1, etats, eb, 6.0, -100.0, -60.0, false, i); },
       les_deux,
       6.0 * eb,
       {L, -60.0, -60.0},
       {L, L, L},
       2000},
  };
  // This strain lies past some of the bounds, for example -2.1 / 30000 = -0.00007, and still gives
  // E times the strain because reading a stress does not apply them.
  const double d = 1e-4;
  for (const cas& c : table) {
    // Every row reuses material 1 with states 4 to 6, so the laws of the row before must go first
    // or the creation would be refused.
    zn8_reinit_loi();
    zn8_err_effacer();
    c.construire(ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0})) << c.nom;
    for (int i = 0; i < 3; ++i) {
      const int el = etats[i];
      EXPECT_NEAR(contrainte(1, el, d), c.nul == sans_compression ? 0.0 : c.e * d, 1e-9 * c.e * d)
          << c.nom;
      EXPECT_NEAR(contrainte(1, el, -d), c.nul == sans_traction ? 0.0 : -c.e * d, 1e-9 * c.e * d)
          << c.nom;
      const auto [e_min, e_max] = bornes(1, el);
      // An absent bound must come back as the marker itself; dividing it by the modulus would turn
      // it into an ordinary limit.
      if (c.sigma_min[i] == L)
        EXPECT_EQ(e_min, L) << c.nom << i;
      else
        EXPECT_NEAR(e_min, c.sigma_min[i] / c.e, 1e-15) << c.nom << i;
      if (c.sigma_max[i] == L)
        EXPECT_EQ(e_max, L) << c.nom << i;
      else
        EXPECT_NEAR(e_max, c.sigma_max[i] / c.e, 1e-15) << c.nom << i;
      EXPECT_EQ(type_trou(1, el), c.trou) << c.nom;
    }
  }

  // A failed check: (55030, 0) under the builder's name, nothing created.
  struct refus {
    const char* nom;
    std::function<void(zn8_statut&)> construire;
  };
  // One argument is wrong in each row, a strength or limit that is null or of the wrong sign, and
  // material 2 is used so that no existing law can be the cause of the refusal.
  const refus refus_table[] = {
      {"ZN8_LOI_Beton_BAEL_ELS", [&](zn8_statut& i) { zn8_loi_beton_bael_els(2, etats, eb, 0.0, i); }},
      {"ZN8_LOI_Passif_BAEL_ELS",
       [&](zn8_statut& i) {
         zn8_loi_passif_bael_els(2, etats, eb, 15.0, 500.0, 200.0, -160.0, std::nullopt, i);
       }},
      {"ZN8_LOI_Passif_BAEL_ELS",
       [&](zn8_statut& i) {
         // A limit of 0 is refused like a positive one: a tension limit must be strictly negative.
         zn8_loi_passif_bael_els(2, etats, eb, 15.0, 500.0, -200.0, 0.0, std::nullopt, i);
       }},
      {"ZN8_LOI_Beton_BPEL_ELS_I",
       [&](zn8_statut& i) {
         zn8_loi_beton_bpel_els_i(2, etats, eb, 40.0, 1.0, false, std::nullopt, std::nullopt, i);
       }},
      {"ZN8_LOI_Beton_BPEL_ELS_II",
       [&](zn8_statut& i) {
         zn8_loi_beton_bpel_els_ii(2, etats, eb, -40.0, -3.0, false, false, std::nullopt, std::nullopt,
                                   i);
       }},
      {"ZN8_LOI_Beton_BPEL_ELS_III",
       [&](zn8_statut& i) { zn8_loi_beton_bpel_els_iii(2, etats, eb, 0.0, false, false, i); }},
      {"ZN8_LOI_Passif_BPEL_ELS_III",
       [&](zn8_statut& i) {
         zn8_loi_passif_bpel_els_iii(2, etats, eb, 15.0, 500.0, 250.0, std::nullopt, true, i);
       }},
      {"ZN8_LOI_Actif_BPEL_ELS_III",
       [&](zn8_statut& i) { zn8_loi_actif_bpel_els_iii(2, etats, eb, 6.0, -100.0, 0.0, true, i); }},
  };
  // The count still includes the laws of the last table row, so the test compares with this value
  // and not with 0.
  const int nb_lois = gbd_loi_lst_nbre();
  for (const refus& r : refus_table) {
    zn8_err_effacer();
    r.construire(ier);
    EXPECT_EQ(ier, (zn8_statut{err_contrainte, 0})) << r.nom;
    EXPECT_EQ(enregistrement(), (entrees_erreur{{r.nom, err_contrainte}}));
  }
  EXPECT_EQ(gbd_loi_lst_nbre(), nb_lois);

  // A failing law carries its position: a modular ratio of 0 fails at the first law.
  zn8_err_effacer();
  // The second status entry tells the two failures apart: 0 when the builder refuses its own
  // arguments, 1 when the first of the three laws cannot be built.
  zn8_loi_actif_bpel_els_i(3, etats, eb, 0.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_module, 1}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"LOC_3_Etats_Lim", err_module}));
}

TEST_F(lois_anciennes_test, permanent_state_law_modifications) {
  loi(1, gbd_loi_meca());
  zone(7, zn8_par_semis, 1, {{0.0, 0.1}});
  // The reader gets its own status, so that calling it does not overwrite the one the test is
  // about to examine.
  const auto modification = [&] {
    std::array<double, 6> m{};
    zn8_statut ier_m{};
    zn8_lire_modif_lois_zone(sect, 7, m[0], m[1], m[2], m[3], m[4], m[5], ier_m);
    return m;
  };
  const auto proche = [](const std::array<double, 6>& a, const std::array<double, 6>& b) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], b[i], 1e-15) << i;
  };

  // The steel stress gives 1000 / 200000 = 0.005, and the concrete stress times the ratio gives 5
  // x 10 / 200000 = 0.00025, which is subtracted to leave 0.00475.
  zn8_loi_etat_perm_bpel_elu(sect, 7, false, 200000.0, 5.0, 1000.0, 10.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  proche(modification(), {1.0, 0.00475, 0.0, 0.00475, 0.005, 0.0});
  // The flag changes the third value alone, from 0 to 0.005; the call also shows that a new
  // modification replaces the old one.
  zn8_loi_etat_perm_bpel_elu(sect, 7, true, 200000.0, 5.0, 1000.0, 10.0, ier);
  proche(modification(), {1.0, 0.00475, 0.005, 0.00475, 0.005, 0.0});
  // Now 1200 / 200000 = 0.006 and 5 x 20 / 200000 = 0.0005, hence 0.0055. The 0.8 becomes the
  // first value, and the concrete part also appears as the last, with a minus sign.
  zn8_loi_etat_perm_bpel_iii(sect, 7, true, 200000.0, 5.0, 0.8, 1200.0, 20.0, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  proche(modification(), {0.8, 0.0055, 0.006, 0.0055, 0.006, -0.0005});

  // A modulus of 0 stores nothing: the zone keeps its modification.
  for (auto construire :
       {+[](zn8_statut& i) { zn8_loi_etat_perm_bpel_elu(1, 7, false, 0.0, 5.0, 1000.0, 10.0, i); },
        +[](zn8_statut& i) {
          // Lambdas without captures turn into plain function pointers under the unary plus, which
          // gives both list entries one type. The section number is therefore written out as 1.
          zn8_loi_etat_perm_bpel_iii(1, 7, false, 0.0, 5.0, 1.0, 1000.0, 10.0, i);
        }}) {
    construire(ier);
    EXPECT_EQ(ier, (zn8_statut{err_module, 0}));
    EXPECT_EQ(enregistrement().size(), 1u);
    proche(modification(), {0.8, 0.0055, 0.006, 0.0055, 0.006, -0.0005});
  }
  // Zone 8 was not created; the status carries its number.
  zn8_loi_etat_perm_bpel_iii(sect, 8, false, 200000.0, 5.0, 1.0, 1000.0, 10.0, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_zone, 8}));
  EXPECT_EQ(enregistrement().back(),
            (std::pair<std::string, int>{"ZN8_LOI_Etat_Perm_Bpel_III", err_non_zone}));
}

}  // namespace
