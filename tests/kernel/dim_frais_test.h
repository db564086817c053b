#pragma once
// Fixture of the tests of fresh designs: sections of C30 concrete with designable B500 bars
// in the kernel, under the laws of the exact capacity solver written apart from the kernel
// (support/capacite_exacte.h), and the beam 0.3 x 0.5 they often use (lengths in m).

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "numerics/matrice.h"
#include "section_test.h"
#include "support/capacite_exacte.h"

using effort = std::array<double, 3>;

inline constexpr double fck = 30.0;

// A fresh design: the concrete polygon, the designable bars (one zone each) and the
// combinations (N, My, Mz in MN and MN.m).
struct cas_frais {
  const char* nom;
  points_yz contour;
  points_yz barres;
  std::vector<effort> efforts;
};

class dim_frais_test : public section_test {
 protected:
  static constexpr int beton = 1, acier = 2;

  /// The laws of the solver: Eurocode 2 concrete of C30 and B500 bars carrying compression,
  /// without hardening.
  void construire_lois() {
    const oracle_beton b = oracle_beton::ec2(fck);
    zn8_loi_parabole_rectangle_avec_bornes(beton, etat, b.fcd, b.eps_c2, b.eps_cu2, false, 33554432.0,
                                           ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    zn8_loi_passif_ec2_elu(acier, etat, 200000.0, 500.0 / 1.15, 500.0 / 1.15, 0.05, true, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// The section in the kernel with the laws of the solver; one designable zone per bar,
  /// without matter; its states saved as state 1.
  void construire(const cas_frais& c) {
    ASSERT_NO_FATAL_FAILURE(construire_lois());
    zone(1, zn8_par_contour, beton, c.contour);
    for (std::size_t k = 0; k < c.barres.size(); ++k) {
      zone(numero(k), zn8_par_semis, acier, {c.barres[k]}, 1);
      zn8_fixer_dimensionnable(sect, numero(k), true, ier);
      ASSERT_EQ(ier, (zn8_statut{0, 0}));
    }
    zn8_creer_etat(sect, 1, std::array<double, 3>{0, 0, 0}, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  static int numero(std::size_t k) { return 10 + static_cast<int>(k); }

  void dimensionner(const std::vector<effort>& efforts) {
    const std::vector<int> etats_lim(efforts.size(), etat), etats(efforts.size(), 1);
    matrice tab(3, static_cast<int>(efforts.size()));
    for (std::size_t s = 0; s < efforts.size(); ++s)
      for (int i = 0; i < 3; ++i) tab(i, static_cast<int>(s)) = efforts[s][i];
    zn8_dimensionner(sect, etats_lim, etats, tab, zn8_par_base_preferentielle_reduite, ier);
  }

  /// The data of a design of the designable zone `numero(0)`, of unit area `unite`, under
  /// `sollicitations`: every zone of the section, no equilibrium yet.
  void preparer_donnees(dim_donnees& dd, const dim_sollicitations& sollicitations, double unite) {
    dd.pt_section = &section();
    dd.sollicitations = &sollicitations;
    for (auto& [numero_zone, z] : section().lst_zones) {
      dd.pt_zones.push_back(&z);
      dd.surfaces.push_back(numero_zone == numero(0) ? unite : 0.0);
    }
    dd.nbre_zones = static_cast<int>(dd.pt_zones.size());
    dd.sauve_c_rempl.assign(dd.pt_zones.size(), 1.0);
    const std::size_t ns = static_cast<std::size_t>(sollicitations.nombre());
    dd.equilibres.assign(ns, {0.0, 0.0, 0.0});
    dd.ordre_controle.resize(ns);
    for (std::size_t s = 0; s < ns; ++s) dd.ordre_controle[s] = static_cast<int>(s);
    dd.depart_zero_restant.assign(ns, 0);
    dd.depart_zero_saut.assign(ns, 1);
  }

  /// Gives every load case of `dd` the strain rows of the critical points of state 1.
  void preparer_lignes(dim_donnees& dd) {
    std::vector<dim_inegalite> lignes;
    loc_inegalites(section(), etat, 1, lignes, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
    dd.cas.resize(static_cast<std::size_t>(dd.sollicitations->nombre()));
    for (dim_cas& c : dd.cas) c.points = lignes;
  }

  double aire(std::size_t k) {
    double c = 0.0, p_matiere = 0.0;
    int nbre_pts = 0;
    zn8_lire_c_remplissage(sect, numero(k), c, ier);
    zn8_lire_param_zone(sect, numero(k), &p_matiere, nullptr, ier);
    zn8_lire_nbre_pts_zone(sect, numero(k), nbre_pts, ier);
    return c * nbre_pts * p_matiere;
  }
};

// The beam 0.3 x 0.5 centred on the origin.
inline const points_yz rectangle_30_50{{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}};
// A bar at each corner of that rectangle, 0.05 inside its sides and its top and bottom.
inline const points_yz quatre_coins{{-0.1, -0.2}, {0.1, -0.2}, {0.1, 0.2}, {-0.1, 0.2}};
