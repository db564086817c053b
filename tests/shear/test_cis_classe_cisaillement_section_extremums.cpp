// The peaks of the flows and stresses inside the walls, against a fine sampling along the
// wall of the flow rebuilt from its start value and a quadrature of the first moment.
#include <cmath>
#include <optional>

#include "shear/cisaillement_test.h"

namespace {

class cis_extremum_test : public cisaillement_test {
 protected:
  // I: flanges b x tf at z = 0 and h, the web from (0, 0) to (0, h) thinning from e1 to e2.
  static cis_definition_section_en_parois profil_i(double e1, double e2) {
    return definition({point(1, -b / 2, 0), point(2, 0, 0), point(3, b / 2, 0), point(4, -b / 2, h),
                       point(5, 0, h), point(6, b / 2, h)},
                      {paroi(1, 1, 2, tf), paroi(2, 2, 3, tf), paroi(3, 2, 5, e1, e2),
                       paroi(4, 4, 5, tf), paroi(5, 5, 6, tf)});
  }
  static constexpr double b = 0.3, tf = 0.02, h = 0.5;
};

// The largest |flow| and |flow / e| along the web under a unit force along z, sampled every
// h / n: the flow is its start value less the first moment of z - zg from the start, over Iy.
struct pic {
  double s_flux, flux, s_contrainte, contrainte;
};
pic echantillonner(const cis_cisaillement_section& s, const cis_paroi& ame, double e1, double e2,
                   double h) {
  const int n = 200000;
  const double ds = h / n, zg = s.m_z_cg_curv_final, iy = s.m_i_y_principal_curv_final;
  const auto e = [&](double x) { return e1 + (e2 - e1) * x / h; };
  pic p{0, 0, 0, 0};
  double moment = 0;
  for (int i = 1; i <= n; ++i) {
    const double x = i * ds, milieu = x - ds / 2;
    moment += e(milieu) * (milieu - zg) * ds;  // the midpoint rule, to ds^2
    const double q = ame.m_flux_cisaillement_ori_orth_y - moment / iy;
    if (std::abs(q) > std::abs(p.flux)) p = {x, q, p.s_contrainte, p.contrainte};
    if (std::abs(q / e(x)) > std::abs(p.contrainte)) p = {p.s_flux, p.flux, x, q / e(x)};
  }
  return p;
}

TEST_F(cis_extremum_test, a_web_peaks_inside_where_a_fine_sampling_finds_it) {
  struct cas {
    const char* nom;
    double e1, e2;
  };
  // A web of constant thickness, one tapered a little (the solver's constant type), one
  // thinning from 12 to 10 mm upwards (linear thickness).
  for (const cas& c :
       {cas{"constant", 0.012, 0.012}, cas{"0.4 %", 0.012, 0.01195}, cas{"tapered", 0.012, 0.01}}) {
    SCOPED_TRACE(c.nom);
    const cis_cisaillement_section s = calcule(profil_i(c.e1, c.e2));
    const cis_paroi& ame = s.m_les_parois[2];
    const pic attendu = echantillonner(s, ame, c.e1, c.e2, h);
    const double ds = h / 200000;

    // The flow peaks at the neutral axis, where z = zg.
    const std::optional<cis_valeur_interieure> flux = s.cis_flux_interieur(ame, 2);
    ASSERT_TRUE(flux.has_value());
    EXPECT_NEAR(flux->abscisse, s.m_z_cg_curv_final, 1e-12);
    EXPECT_NEAR(flux->abscisse, attendu.s_flux, ds);
    EXPECT_NEAR(flux->valeur, attendu.flux, 1e-7 * std::abs(attendu.flux));
    EXPECT_GE(s.m_flux_maximal_fz, std::abs(flux->valeur));

    // The stress under a unit force along z, the flow over the thickness: a thinning web
    // moves its peak above the neutral axis.
    const std::optional<cis_valeur_interieure> tau = s.cis_contrainte_interieure(ame, 0, 1, 0);
    ASSERT_TRUE(tau.has_value());
    EXPECT_NEAR(tau->abscisse, attendu.s_contrainte, ds);
    EXPECT_NEAR(tau->valeur, attendu.contrainte, 1e-7 * std::abs(attendu.contrainte));
    if (c.e2 < c.e1) {
      EXPECT_GT(tau->abscisse, s.m_z_cg_curv_final);
    }
    // The same stress under a force of 2.5 is 2.5 times as large, at the same place.
    const std::optional<cis_valeur_interieure> tau_2 = s.cis_contrainte_interieure(ame, 0, 2.5, 0);
    ASSERT_TRUE(tau_2.has_value());
    EXPECT_NEAR(tau_2->abscisse, tau->abscisse, 1e-9);
    EXPECT_NEAR(tau_2->valeur, 2.5 * tau->valeur, 1e-9 * std::abs(tau->valeur));
  }
}

TEST_F(cis_extremum_test, walls_whose_flow_peaks_at_an_end_or_nowhere_have_no_peak_inside) {
  const cis_cisaillement_section s = calcule(profil_i(0.012, 0.012));
  struct cas {
    int paroi, direction;
  };
  for (const cas& c : {
           cas{1, 2},  // a flange under a force along z: its flow is linear
           cas{3, 1},  // the web under a force along y: no flow at all
           cas{1, 1},  // a half flange under a force along y: its flow peaks where it meets the web
           cas{2, 1},
       }) {
    SCOPED_TRACE(testing::Message() << c.paroi << " " << c.direction);
    const cis_paroi& p = s.m_les_parois[static_cast<std::size_t>(c.paroi - 1)];
    EXPECT_FALSE(s.cis_flux_interieur(p, c.direction).has_value());
    EXPECT_FALSE(s.cis_contrainte_interieure(p, c.direction == 1 ? 1 : 0, c.direction == 2 ? 1 : 0, 0)
                     .has_value());
  }
  // A web thinning from 20 to 8 mm upwards: its flow still peaks at the neutral axis, but
  // its stress is largest at its thin end (221.13 there against 79.61 at its foot, sampled).
  const cis_cisaillement_section amincie = calcule(profil_i(0.02, 0.008));
  const cis_paroi& ame = amincie.m_les_parois[2];
  EXPECT_TRUE(amincie.cis_flux_interieur(ame, 2).has_value());
  EXPECT_FALSE(amincie.cis_contrainte_interieure(ame, 0, 1, 0).has_value());
}

}  // namespace
