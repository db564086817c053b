#pragma once
// Kernel sections of reinforced concrete built with the laws of the exact capacity solver
// (support/capacite_exacte.h), so that the kernel's verdicts and diagrams can be checked
// against it: one concrete outline and its bars.

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_lois.h"
#include "kernel/zn8_lois_interface.h"
#include "kernel/zn8_rdm.h"
#include "section_test.h"
#include "support/capacite_exacte.h"
#include "support/polygone.h"

// A generated section: its concrete polygon and bars, with the oracle's laws.
struct section_generee {
  std::string nom;
  points_plan contour;
  std::vector<oracle_barre> barres;
  double fck = 30.0;
  double fyk = 500.0;    ///< of the bars, MPa
  double eps_uk = 0.05;  ///< the bars' strain limit in tension (class B; 0.025 for class A)
  bool confine = true;   ///< bars that carry compression
};

// Reinforced-concrete sections drawn at random: rectangles, T-sections and circles of C20 to
// C90 with 2 to 12 bars of 10 to 32 mm, confined or carrying no compression.
class generateur {
 public:
  explicit generateur(unsigned graine) : alea_(graine) {}

  section_generee suivante(int rang) {
    section_generee s;
    s.fck = std::round(uniforme(20.0, 90.0));
    // Every other group of three shapes has bars that carry no compression.
    s.confine = (rang / 3) % 2 == 0;
    const int nb_barres = static_cast<int>(uniforme(2.0, 12.999));
    const auto diametre = [&] { return std::round(uniforme(10.0, 32.0)); };
    switch (rang % 3) {
      case 0: {  // rectangle, bars on a rectangle inside the cover
        const double a = uniforme(0.1, 0.4), b = uniforme(0.15, 0.6);
        s.nom = "rectangle";
        s.contour = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};
        for (int i = 0; i < nb_barres; ++i) {
          const double d = diametre(), c = 0.03 + d / 2000.0;
          s.barres.push_back(point_sur_rectangle(a - c, b - c, d));
        }
        break;
      }
      case 1: {  // T: a flange on top of a web, bars at the foot of the web and in the flange
        const double bw = uniforme(0.1, 0.2), bf = uniforme(0.3, 0.8), h = uniforme(0.25, 0.6),
                     hf = uniforme(0.06, 0.15);
        s.nom = "T";
        s.contour = {{-bw, -h}, {bw, -h}, {bw, h - 2 * hf},  {bf, h - 2 * hf},
                     {bf, h},   {-bf, h}, {-bf, h - 2 * hf}, {-bw, h - 2 * hf}};
        for (int i = 0; i < nb_barres; ++i) {
          const double d = diametre(), c = 0.03 + d / 2000.0;
          if (i % 2 == 0)
            s.barres.push_back(
                {uniforme(-bw + c, bw - c), uniforme(-h + c, -h + 3 * c), aire_diametre(d)});
          else
            s.barres.push_back(
                {uniforme(-bf + c, bf - c), uniforme(h - 2 * hf + c, h - c), aire_diametre(d)});
        }
        break;
      }
      default: {  // circle of 36 sides, bars on a circle inside the cover
        const double r = uniforme(0.15, 0.5);
        s.nom = "cercle";
        for (int k = 0; k < 36; ++k)
          s.contour.push_back({r * std::cos(2 * std::numbers::pi * k / 36),
                               r * std::sin(2 * std::numbers::pi * k / 36)});
        for (int i = 0; i < nb_barres; ++i) {
          const double d = diametre(), rb = r - 0.03 - d / 2000.0,
                       t = uniforme(0.0, 2 * std::numbers::pi);
          s.barres.push_back({rb * std::cos(t), rb * std::sin(t), aire_diametre(d)});
        }
      }
    }
    return s;
  }

  double uniforme(double a, double b) { return std::uniform_real_distribution<double>(a, b)(alea_); }

 private:
  oracle_barre point_sur_rectangle(double a, double b, double d) {
    const double t = uniforme(0.0, 4.0 * (a + b));
    if (t < 2 * a) return {-a + t, -b, aire_diametre(d)};
    if (t < 2 * a + 2 * b) return {a, -b + (t - 2 * a), aire_diametre(d)};
    if (t < 4 * a + 2 * b) return {a - (t - 2 * a - 2 * b), b, aire_diametre(d)};
    return {-a, b - (t - 4 * a - 2 * b), aire_diametre(d)};
  }
  std::mt19937 alea_;
};

/// True when the exact solver confirms that the plane `d` lies within the strain bounds
/// of `s` and balances (n, my, mz) to the residual the solve accepts (with a hundredth more
/// for the rounding of the two integrations). `vide`, when given, is a hollow of the
/// outline (its concrete alone, without bars), whose efforts are taken out.
inline bool plan_confirme(const oracle_section& oracle, const section_generee& s,
                          const std::array<double, 3>& d, double n, double my, double mz,
                          const oracle_section* vide = nullptr) {
  const double eps_cu2 = oracle_beton::ec2(s.fck).eps_cu2;
  const auto deformation = [&d](double y, double z) { return d[0] + d[1] * z - d[2] * y; };
  for (const auto& [y, z] : s.contour)
    if (deformation(y, z) > eps_cu2 * (1.0 + 1e-9)) return false;
  for (const oracle_barre& b : s.barres)
    if (deformation(b.y, b.z) < -s.eps_uk * (1.0 + 1e-9)) return false;
  std::array<double, 3> e = oracle.efforts(d);
  if (vide) {
    const std::array<double, 3> e_vide = vide->efforts(d);
    for (int i = 0; i < 3; ++i) e[i] -= e_vide[i];
  }
  return std::hypot(e[0] - n, e[1] - my, e[2] - mz) <= 1.01e-5 * std::hypot(n, my, mz);
}

class section_oracle_test : public section_test {
 protected:
  static constexpr int materiau_beton = 1, materiau_acier = 2;

  /// Builds the section in the kernel with the program's ultimate laws for its materials: the
  /// Eurocode 2 concrete of its fck and the steel of its fyk and strain limit, carrying
  /// compression when the section's bars are confined.
  void construire(const section_generee& s) {
    const oracle_beton b = oracle_beton::ec2(s.fck);
    if (s.fck < 50.0)
      zn8_loi_parabole_rectangle_avec_bornes(materiau_beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false,
                                             33554432.0, ier);
    else
      zn8_loi_parabole_degre_n_avec_bornes(materiau_beton, etat, b.n, b.fcd, b.eps_c2, b.eps_cu2, false,
                                           33554432.0, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zn8_loi_passif_ec2_elu(materiau_acier, etat, 200000.0, s.fyk / 1.15, s.fyk / 1.15, s.eps_uk,
                           s.confine, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zone(1, zn8_par_contour, materiau_beton, s.contour);
    points_yz barres;
    for (const oracle_barre& b_ : s.barres) {
      barres = {{b_.y, b_.z}};
      zone(static_cast<int>(10 + (&b_ - s.barres.data())), zn8_par_semis, materiau_acier, barres, 1);
      zn8_fixer_param_zone(sect, static_cast<int>(10 + (&b_ - s.barres.data())), b_.aire, std::nullopt,
                           ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
    }
  }

  /// The oracle's concrete of strength `fck`. From C50 on, the kernel stores the curve of
  /// exponent n as cubics through four of its points, which depart from the exact curve by up
  /// to 2 % between them (below it near the origin, above it further on); near the squash load,
  /// where the moment left is small, that moves the capacity by several per cent. What is
  /// checked here is the solve, not the stored curve: the oracle then integrates the kernel's
  /// own stress-strain curve (read point by point from a copy of the kernel's law, taken when
  /// the oracle is made, so that the law's store is searched once and not at each of the
  /// millions of strains the oracle reads) with its own integration and its own search of
  /// the ultimate planes.
  static oracle_beton beton_oracle(double fck) {
    oracle_beton b = oracle_beton::ec2(fck);
    if (fck >= 50.0) {
      zn8_statut statut{0, 0};
      const gbd_loi* loi = gbd_loi_lst_chercher(materiau_beton, etat, statut);
      if (!loi) {
        ADD_FAILURE() << "the concrete's law is read before it is built";
        return b;
      }
      b.courbe = [copie = *loi](double eps) { return rdm_contrainte_materiau(copie, eps); };
    }
    return b;
  }

  /// The exact solver of the section: its concrete as `beton_oracle`, its bars of its fyk and
  /// strain limit, carrying compression when confined.
  static oracle_section oracle(const section_generee& s) {
    oracle_acier acier;
    acier.fyd = s.fyk / 1.15;
    acier.eps_uk = s.eps_uk;
    acier.compression = s.confine;
    return oracle_section(s.contour, s.barres, beton_oracle(s.fck), acier);
  }
};
