// The solves of a load set's check (`zn8_solliciter_cas`) against the solves from zero one by
// one, at the edge of what a section carries.
#include <array>
#include <string>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "section_test.h"

namespace {

// The section of the check's tests: a 0.3 x 0.5 rectangle of concrete (20 MPa under law
// `etat`, 14 under `etat_b`) with bars of a law of 434.78 MPa at yield and 466 at most, two of
// 6e-4 m2 at z = -0.2 and two of 2e-4 at z = 0.2; saved state 1 as built, state 2 without the
// upper bars and its loading frame turned. Then, along each of four directions on each law
// and state, the factor where the section stops carrying, by bisection to 1e-7, and the loads
// 1, 2 and 5 thousandths and the last bit inside and outside it.
class cas_controle_test : public section_test {
 protected:
  using vecteur = std::array<double, 3>;
  static constexpr int etat_b = 11;
  struct cas {
    int loi, etat;
    vecteur efforts;
  };

  void SetUp() override {
    section_test::SetUp();
    zn8_loi_parabole_rectangle(1, etat, 20.0, 0.002, 0.0035, ier);
    zn8_loi_parabole_rectangle(1, etat_b, 14.0, 0.002, 0.0035, ier);
    for (const int e : {etat, etat_b})
      zn8_loi_passif_ec2_elu(2, e, 200000.0, 434.78, 466.0, 0.045, true, ier);
    zone(1, zn8_par_contour, 1, rectangle(-0.15, -0.25, 0.15, 0.25));
    zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}}, 1);
    zone(3, zn8_par_semis, 2, {{-0.1, 0.2}, {0.1, 0.2}}, 1);
    zn8_fixer_param_zone(sect, 2, 6e-4, std::nullopt, ier);
    zn8_fixer_param_zone(sect, 3, 2e-4, std::nullopt, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const double zero[3] = {0.0, 0.0, 0.0};
    zn8_creer_etat(sect, 1, zero, ier);
    zn8_activer_zone(sect, 3, false, zn8_par_sans_filles, ier);
    zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, 0.2, ier);
    zn8_creer_etat(sect, 2, zero, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    const std::array<vecteur, 4> directions{
        {{1.0, 0.25, 0.0}, {0.5, -0.15, 0.05}, {-0.3, 0.1, 0.02}, {2.0, 0.0, 0.03}}};
    for (const cas& loi_etat : {cas{etat, 1, {}}, cas{etat, 2, {}}, cas{etat_b, 2, {}}})
      for (const vecteur& u : directions) {
        const auto charge = [&](double f) {
          return cas{loi_etat.loi, loi_etat.etat, {f * u[0], f * u[1], f * u[2]}};
        };
        double bas = 0.0, haut = 1.0;
        vecteur d{};
        while (seul(charge(haut), d)[0] == 0) haut *= 2.0;
        while (haut - bas > 1e-7 * haut) {
          const double milieu = 0.5 * (bas + haut);
          (seul(charge(milieu), d)[0] == 0 ? bas : haut) = milieu;
        }
        for (const double k : {0.0, 1e-3, 2e-3, 5e-3}) {
          famille.push_back(charge(bas * (1.0 - k)));
          famille.push_back(charge(haut * (1.0 + k)));
        }
      }
  }

  // A solve from zero alone, as a verification makes it.
  zn8_statut seul(const cas& c, vecteur& d) {
    zn8_statut ier_seul{};
    if (c.etat != zn8_par_etat_tampon) zn8_rappeller_etat(sect, c.etat, d, ier_seul);
    d = {0.0, 0.0, 0.0};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, c.loi, c.efforts, d, ier_seul);
    return ier_seul;
  }

  std::vector<cas> famille;
};

// The check's solves in one call give, case by case, what each solve from zero gives alone:
// the same status and the same equilibrium to the bit, on two laws and two saved states,
// over loads the last thousandths inside and outside what the section carries along several
// directions, taken in an order that changes the state under one law, then the law on one
// state.
TEST_F(cas_controle_test, solves_of_a_check_are_the_solves_from_zero) {
  // The same loads on the state in force (the last recalled: state 2) for the second law.
  for (std::size_t k = 0; k < famille.size(); k += 5)
    famille.push_back({etat_b, zn8_par_etat_tampon, famille[k].efforts});

  std::vector<int> lois, etats;
  std::vector<double> efforts;
  for (const cas& c : famille) {
    lois.push_back(c.loi);
    etats.push_back(c.etat);
    efforts.insert(efforts.end(), c.efforts.begin(), c.efforts.end());
  }
  // Every case alone, in the order the check will take them: its verdict and equilibrium.
  const std::size_t n = famille.size();
  std::vector<zn8_statut> statuts(n);
  std::vector<vecteur> equilibres(n);
  std::vector<std::size_t> portes, refuses;
  for (std::size_t i = 0; i < n; ++i) {
    statuts[i] = seul(famille[i], equilibres[i]);
    (statuts[i][0] == 0 ? portes : refuses).push_back(i);
  }
  ASSERT_GE(portes.size(), 20u);
  ASSERT_GE(refuses.size(), 20u);

  // The carried cases in one call: all carried, each at its own equilibrium.
  std::vector<double> deformations(3 * n, -1.0);
  std::size_t refus = 0;
  zn8_solliciter_cas(sect, lois, etats, efforts, portes, deformations, refus, ier);
  EXPECT_EQ(refus, portes.size());
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (const std::size_t i : portes)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(deformations[3 * i + j], equilibres[i][j]) << "case " << i << " component " << j;

  // Each refused case after the carried ones: the call stops there with its status and
  // deformation. The state recalled last before it (or its own) is the one in force.
  int en_vigueur = zn8_par_etat_tampon;
  for (const std::size_t i : portes)
    if (etats[i] != zn8_par_etat_tampon) en_vigueur = etats[i];
  for (const std::size_t r : refuses) {
    std::vector<std::size_t> ordre = portes;
    ordre.push_back(r);
    zn8_solliciter_cas(sect, lois, etats, efforts, ordre, deformations, refus, ier);
    EXPECT_EQ(refus, portes.size()) << "case " << r;
    vecteur d{};
    cas c = famille[r];
    if (c.etat == zn8_par_etat_tampon) c.etat = en_vigueur;
    EXPECT_EQ(ier, seul(c, d)) << "case " << r;
    for (int j = 0; j < 3; ++j) EXPECT_EQ(deformations[3 * r + j], d[j]) << "case " << r;
  }
}

// The check's solves that ask the plastic bound first give the same verdicts, and the same
// equilibria to the bit where carried: the bound refuses nothing the section carries, next
// to its capacity or far beyond it, on either law and state. Its quick planes decide targets
// far beyond (left at the zero deformation, where a failed iteration ends elsewhere), and by
// hand: the concrete carries no tension and the bars at most 466 MPa, so a tension of
// 0.6 MN is beyond the 2 x 6e-4 x 466 = 0.5592 MN of state 2's bars, one of 0.8 MN beyond
// the 0.7456 MN of all four on state 1.
TEST_F(cas_controle_test, solves_that_ask_the_plastic_bound_first_keep_their_verdicts) {
  std::vector<cas> charges = famille;
  for (const cas& c : famille)
    for (const double f : {0.5, 1.2, 2.0, 5.0})
      charges.push_back({c.loi, c.etat, {f * c.efforts[0], f * c.efforts[1], f * c.efforts[2]}});
  charges.push_back({etat, 2, {-0.6, 0.0, 0.0}});
  charges.push_back({etat, 1, {-0.8, 0.0, 0.0}});
  int decides_par_la_borne = 0;
  for (const cas& c : charges) {
    SCOPED_TRACE(std::to_string(c.loi) + " " + std::to_string(c.etat) + " " +
                 std::to_string(c.efforts[0]) + " " + std::to_string(c.efforts[1]) + " " +
                 std::to_string(c.efforts[2]));
    vecteur seul_d{};
    const zn8_statut seul_ier = seul(c, seul_d);
    const int lois[1] = {c.loi}, etats[1] = {c.etat};
    const std::size_t ordre[1] = {0};
    vecteur d{-1.0, -1.0, -1.0};
    std::size_t refus = 0;
    zn8_solliciter_cas(sect, lois, etats, c.efforts, ordre, d, refus, ier, 1);
    EXPECT_EQ(ier, seul_ier);
    EXPECT_EQ(refus, seul_ier[0] == 0 ? 1u : 0u);
    if (seul_ier[0] == 0) {
      EXPECT_EQ(d, seul_d);
    } else if (d == vecteur{0.0, 0.0, 0.0} && seul_d != d) {
      ++decides_par_la_borne;
    }
  }
  EXPECT_GT(decides_par_la_borne, 20);
  // The cases by hand, decided by the bound.
  for (const cas& c : {cas{etat, 2, {-0.6, 0.0, 0.0}}, cas{etat, 1, {-0.8, 0.0, 0.0}}}) {
    const int lois[1] = {c.loi}, etats[1] = {c.etat};
    const std::size_t ordre[1] = {0};
    vecteur d{-1.0, -1.0, -1.0};
    std::size_t refus = 1;
    zn8_solliciter_cas(sect, lois, etats, c.efforts, ordre, d, refus, ier, 1);
    EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0})) << c.etat;
    EXPECT_EQ(d, (vecteur{0.0, 0.0, 0.0})) << c.etat;
  }
}

}  // namespace
