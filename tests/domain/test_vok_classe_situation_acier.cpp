/*
 * Checks the stress-strain laws that a steel situation creates in the kernel. A minimal concrete
 * situation calls the creation methods, then the tests read the laws back by number and compare
 * sampled stresses, strain bounds and hole type with values worked out independently. Compression
 * is positive and tension negative throughout. Since the same kernel numbers are reused for each
 * member, the looping tests reset the fixture around each case.
 */
#include "domain/vok_classe_situation_acier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/domaine_test.h"
#include "kernel/zn8_lois_interface.h"

namespace {

// A steel situation of any member, numbered in kernel material 1 and situation 1.
struct situation_essai : zal_element<situation_essai, vok_situation_acier> {
  vok_membre_acier m_membre = vok_membre_acier::passif;
  double m_fy = 500;
  bool m_comprime = true;

  vok_membre_acier membre() const override { return m_membre; }
  double limite_elasticite() const override { return m_fy; }
  bool travail_en_compression() const override { return m_comprime; }
  // A call here ends the test program, so the law creation under test must work without an owning
  // material.
  vok_materiau& materiau_proprietaire() const override { std::abort(); }
  void appliquer_defauts() override {}
  void editer_situation() override {}
};

class vok_classe_situation_acier_test : public domaine_test {
 protected:
  static situation_essai situation(vok_membre_acier membre, bool comprime) {
    situation_essai s;
    s.m_membre = membre;
    s.m_comprime = comprime;
    s.set_type_situation_projet(1);
    // These two numbers select the laws read below: the helpers query kernel material 1, and
    // situation 1 gives law numbers from 1001 upwards.
    s.set_numero_materiau_zn8(1);
    return s;
  }

  struct loi_lue {
    double inf, sup;
    int trou;
  };
  static loi_lue lire(int loi) {
    loi_lue l{};
    zn8_statut ier{};
    zn8_lire_bornes_loi(1, loi, l.inf, l.sup, ier);
    EXPECT_EQ(ier[0], 0);
    zn8_lire_type_trou(1, loi, l.trou, ier);
    return l;
  }

  /// Samples law `loi` over [-etendue, etendue] against `attendu`.
  template <class F>
  static void echantillonner(int loi, double etendue, F attendu, double echelle,
                             const std::string& nom) {
    // The 401 points include both ends and zero. The step is etendue / 200, for example 0.00025
    // for a range of 0.05.
    for (int i = -200; i <= 200; ++i) {
      const double e = etendue * i / 200.0;
      // The tolerance is relative to a reference stress, because an error relative to the local
      // stress would be meaningless near zero strain.
      EXPECT_NEAR(contrainte(loi, e), attendu(e), 1e-12 * echelle) << nom << " at " << e;
    }
  }
};

// The value read back for a bound that was not set. Tests compare it like any other number.
const double sans = 33554432.0;

// The hole type depends on the member alone for the ultimate and serviceability laws. The
// mechanical laws have their own expected values in a later table.
int trou_de(vok_membre_acier m) {
  return m == vok_membre_acier::passif ? 2002 : m == vok_membre_acier::actif ? 2000 : 2001;
}

const char* nom_de(vok_membre_acier m) {
  return m == vok_membre_acier::passif ? "passif" : m == vok_membre_acier::actif ? "actif" : "charpente";
}

// The symmetric law through (eps_y, f_y) and (eps_r, f_r), without compression when asked.
double bilineaire(double e, double eps_y, double f_y, double eps_r, double f_r, bool comprime) {
  // Positive strain is compression, so a steel that does not work in compression carries no stress
  // there while its tension side is unchanged.
  if (e > 0 && !comprime) return 0.0;
  const double a = std::abs(e);
  // Past yield the stress is interpolated linearly between the two given points. With f_r equal to
  // f_y this gives a flat plateau, so the same function also serves the perfectly plastic laws.
  const double s = a <= eps_y ? f_y * a / eps_y : f_y + (f_r - f_y) * (a - eps_y) / (eps_r - eps_y);
  return e < 0 ? -s : s;
}

TEST_F(vok_classe_situation_acier_test, the_bilinear_ultimate_law_of_every_member) {
  const double fy = 500, gamma = 1.15, e_mod = 200000, eps_r = 0.05, k = 1.08, c = 0.9;
  for (vok_membre_acier membre :
       {vok_membre_acier::passif, vok_membre_acier::actif, vok_membre_acier::charpente})
    for (bool comprime : {true, false}) {
      // GoogleTest runs SetUp only once before the body, but each pass creates law 1010 of
      // material 1 again, so the fixture is reset by hand here and torn down at the end of the
      // pass.
      SetUp();
      situation_essai s = situation(membre, comprime);
      s.creer_loi_bilineaire_elu(1, fy, e_mod, eps_r, k, c, gamma, comprime, "ELU_DURABLE");
      // Here f_yd is about 434.8, the yield strain about 0.00217 and the end stress 1.08 * 500 /
      // 1.15, about 469.6.
      const double f_yd = fy / gamma, eps_y = f_yd / e_mod, f_r = k * fy / gamma;
      echantillonner(
          1010, eps_r, [&](double e) { return bilineaire(e, eps_y, f_yd, eps_r, f_r, comprime); }, f_r,
          nom_de(membre));
      const loi_lue l = lire(1010);
      // Both bounds are the admissible fraction of the rupture strain, 0.9 * 0.05 = 0.045, even
      // when compression carries no stress.
      EXPECT_NEAR(l.inf, -c * eps_r, 1e-15) << nom_de(membre);
      EXPECT_NEAR(l.sup, c * eps_r, 1e-15) << nom_de(membre);
      EXPECT_EQ(l.trou, trou_de(membre));
      TearDown();
    }
}

TEST_F(vok_classe_situation_acier_test, the_perfectly_plastic_ultimate_law_of_every_member) {
  const double fy = 355, gamma = 1.0, e_mod = 210000, eps_r = 15 * 355 / 210000.0;
  const double f_yd = fy / gamma, eps_y = f_yd / e_mod;
  struct cas {
    vok_membre_acier membre;
    bool comprime;
    double eps_fin, f_fin, inf, sup;  // end of the law; bounds
  };
  // The members differ in where the law ends and which bounds it has. Passive steel is bounded in
  // tension only, active steel has no bound and is sampled to twice yield, and structural steel is
  // bounded on both sides and rises slightly to 1.01 f_yd at rupture.
  const cas table[] = {
      {vok_membre_acier::passif, true, eps_r, f_yd, -eps_r, sans},
      {vok_membre_acier::passif, false, eps_r, f_yd, -eps_r, sans},
      {vok_membre_acier::actif, true, 2 * eps_y, f_yd, sans, sans},
      {vok_membre_acier::charpente, true, eps_r, 1.01 * f_yd, -eps_r, eps_r},
  };
  for (const cas& c : table) {
    SetUp();
    situation_essai s = situation(c.membre, c.comprime);
    s.creer_loi_plastique_parfaite_elu(1, fy, e_mod, eps_r, 100.0, 200.0, gamma, c.comprime,
                                       "ELU_DURABLE");
    echantillonner(
        1010, c.eps_fin,
        [&](double e) { return bilineaire(e, eps_y, f_yd, c.eps_fin, c.f_fin, c.comprime); }, fy,
        nom_de(c.membre));
    const loi_lue l = lire(1010);
    EXPECT_NEAR(l.inf, c.inf, 1e-15) << nom_de(c.membre);
    EXPECT_NEAR(l.sup, c.sup, 1e-15) << nom_de(c.membre);
    EXPECT_EQ(l.trou, trou_de(c.membre));
    TearDown();
  }
}

TEST_F(vok_classe_situation_acier_test, the_serviceability_laws_of_every_member) {
  const double fy = 500, e_mod = 200000, f_y_e = fy / e_mod;
  for (vok_membre_acier membre :
       {vok_membre_acier::passif, vok_membre_acier::actif, vok_membre_acier::charpente})
    for (bool comprime : {true, false}) {
      SetUp();
      situation_essai s = situation(membre, comprime);
      // Linear: tension limit 400, compression limit 300 (ignored without compression).
      s.creer_loi_lineaire_els(1, e_mod, 400, 300, comprime, "ELS_CAR");
      // Sampling goes past the limits, -0.002 in tension and 0.0015 in compression, up to a stress
      // of 800. Bounds are kept beside the law and do not cut the stress it returns.
      echantillonner(
          1006, 0.004, [&](double e) { return e > 0 && !comprime ? 0.0 : e_mod * e; }, fy,
          nom_de(membre));
      loi_lue l = lire(1006);
      EXPECT_NEAR(l.inf, -400 / e_mod, 1e-15);
      // Without compression the limit of 300 is dropped and the upper bound stays unset, although
      // the caller still passed it.
      EXPECT_EQ(l.sup, comprime ? 300 / e_mod : sans);
      EXPECT_EQ(l.trou, trou_de(membre));
      // Elastic-plastic up to twice the yield strain: tension limit 0.8 fy, no compression limit.
      s.creer_loi_plastique_parfaite_els(1, fy, e_mod, 0.8 * fy, 1.7976931348623157e308, 1.0, comprime,
                                         "ELS_QP");
      echantillonner(
          1004, 2 * f_y_e, [&](double e) { return bilineaire(e, f_y_e, fy, 2 * f_y_e, fy, comprime); },
          fy, nom_de(membre));
      l = lire(1004);
      // The stress limit becomes a strain through the modulus: 0.8 * 500 / 200000 = 0.002. The
      // largest double, passed as the compression limit, means that no limit was given.
      EXPECT_NEAR(l.inf, -0.8 * fy / e_mod, 1e-15);
      EXPECT_EQ(l.sup, sans);
      // Neither limit: no bound.
      s.creer_loi_plastique_parfaite_els(1, fy, e_mod, 1.7976931348623157e308, 1.7976931348623157e308,
                                         1.0, comprime, "ELS_FRE");
      l = lire(1005);
      EXPECT_EQ(l.inf, sans);
      EXPECT_EQ(l.sup, sans);
      TearDown();
    }
}

TEST_F(vok_classe_situation_acier_test,
       an_admissible_strain_below_the_yield_strain_bounds_the_elastic_branch) {
  situation_essai s = situation(vok_membre_acier::passif, true);
  const double eps_y = 500 / 1.15 / 200000;
  // With a yield strain of about 0.00217, c is about 0.0435 and the bound about 0.00109, which
  // falls on the elastic branch instead of the hardening one used by the other tests.
  const double c = 0.5 * eps_y / 0.025;  // c eps_r is half the yield strain
  s.creer_loi_bilineaire_elu(1, 500, 200000, 0.025, 1.05, c, 1.15, true, "ELU_DURABLE");
  EXPECT_NEAR(lire(1010).sup, c * 0.025, 1e-15);
  EXPECT_NEAR(lire(1010).inf, -c * 0.025, 1e-15);
}

TEST_F(vok_classe_situation_acier_test, the_mechanical_laws_by_member) {
  struct cas {
    vok_membre_acier membre;
    double modules[3];
    int trous[3];
  };
  const cas table[] = {
      {vok_membre_acier::passif, {1, 0, 15}, {2003, 2002, 2002}},
      {vok_membre_acier::actif, {1, 0, 15}, {2003, 2000, 2000}},
      {vok_membre_acier::charpente, {1, 1, 1}, {2001, 2001, 2001}},
  };
  for (const cas& c : table) {
    SetUp();
    situation_essai s = situation(c.membre, true);
    s.m_module_elasticite = 200000;
    // Only the tension limits are set; the compression limits keep their defaults.
    s.m_sigma_lim_traction_els_car = s.m_sigma_lim_traction_els_qp = s.m_sigma_lim_traction_els_fre =
        300;
    s.creer_lois_els();
    for (int i = 0; i < 3; ++i) {
      // The expected stress is the modulus in the table times the strain: 15 gives 0.015, and 0
      // gives a law that carries nothing. The elastic modulus of 200000 plays no part in these
      // three laws.
      EXPECT_NEAR(contrainte(1001 + i, 0.001), c.modules[i] * 0.001, 1e-15) << nom_de(c.membre) << i;
      EXPECT_EQ(lire(1001 + i).trou, c.trous[i]) << nom_de(c.membre) << i;
    }
    // The structural steel has no "_NF" laws.
    const int attendu = c.membre == vok_membre_acier::charpente ? 6 : 9;
    EXPECT_EQ(s.nb_etat_limite_situation(), attendu) << nom_de(c.membre);
    TearDown();
  }
}

}  // namespace
