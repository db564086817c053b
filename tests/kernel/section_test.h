#pragma once
// Fixture of the kernel calculation tests: a clean kernel with section 1, and helpers that
// build its laws, points and zones through the kernel's interface.

#include <array>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "kernel/zn8_gbd_loi.h"
#include "kernel/zn8_sections.h"
#include "kernel/zn8_zones.h"
#include "noyau_test.h"
#include "support/arret.h"

using points_yz = std::vector<std::array<double, 2>>;

constexpr double pi = std::numbers::pi;

/// The area, m², of a bar of `diametre_mm` mm.
inline double aire_diametre(double diametre_mm) { return pi * diametre_mm * diametre_mm / 4e6; }

class section_test : public noyau_test {
 protected:
  static constexpr int sect = 1;
  static constexpr int etat = 10;  // the limit state of the laws the tests register

  void SetUp() override {
    noyau_test::SetUp();
    zn8_creer_section(sect, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// Registers `loi` as the law of (`materiau`, `num_etat_lim`) with its hole type and bounds.
  static void loi(int materiau, const gbd_loi& loi, int type_trou = zn8_par_encombrement,
                  std::optional<double> epsilon_min = std::nullopt,
                  std::optional<double> epsilon_max = std::nullopt, int num_etat_lim = etat) {
    gbd_loi l = loi;
    l.num_materiau = materiau;
    l.num_etat_lim = num_etat_lim;
    zn8_statut ier_loi{};
    gbd_loi_fixer_type_trou(l, type_trou, ier_loi);
    gbd_loi_fixer_bornes(l, epsilon_min, epsilon_max, ier_loi);
    gbd_loi_lst_ajouter(l, ier_loi);
    ASSERT_EQ(ier_loi, (zn8_statut{0, 0}));
  }

  /// Creates zone `num_zone` on new points at `points` (the section's own axes), with its
  /// mother, made active or not.
  void zone(int num_zone, int type_zone, int materiau, const points_yz& points,
            int mere = zn8_par_sans_mere, bool active = true) {
    std::vector<int> numeros;
    for (const auto& [y, z] : points) {
      zn8_creer_point(sect, ++dernier_point_, y, z, ier);
      numeros.push_back(dernier_point_);
    }
    zn8_creer_zone(sect, num_zone, type_zone, materiau, numeros, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    if (mere != zn8_par_sans_mere) zn8_fixer_num_zone_mere(sect, num_zone, mere, ier);
    zn8_activer_zone(sect, num_zone, active, zn8_par_sans_filles, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// Creates the active profile zone `num_zone` along `points`, of thickness `epaisseur`.
  void profil(int num_zone, int materiau, const points_yz& points, double epaisseur) {
    zone(num_zone, zn8_par_profil, materiau, points);
    zn8_fixer_param_zone(sect, num_zone, epaisseur, std::nullopt, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// The rectangle of corners (y1, z1), (y2, z2), counter-clockwise.
  static points_yz rectangle(double y1, double z1, double y2, double z2) {
    return {{y1, z1}, {y2, z1}, {y2, z2}, {y1, z2}};
  }

  static gbd_section& section() { return zn8_noyau().glob_lst_sections.at(sect); }

  /// `lire` reads the zone table built just before (section 1, limit state 10) for another
  /// section or limit state: the run stops with the fatal line that names `nom` and the
  /// table built, and the error record holds (`nom`, 40000) alone.
  static void attendre_table_refusee(const std::string& nom, const std::function<void()>& lire) {
    zn8_err_effacer();
    testing::internal::CaptureStderr();
    EXPECT_EQ(statut_arret(lire), statut_erreur) << nom;
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.starts_with("STOP Erreur fatale " + nom +
                                    " : table des zones de la section 1 (etat limite 10) lue pour "
                                    "la section "))
        << message;
    EXPECT_EQ(enregistrement(), (entrees_erreur{{nom, err_interne}})) << nom;
  }

 private:
  int dernier_point_ = 0;
};
