#include "kernel/zn8_dim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/ligne_libre.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_dim_sollicitations.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_lois.h"
#include "lois_test.h"
#include "section_test.h"
#include "support/capacite_exacte.h"
#include "support/crochets_noyau.h"

namespace {

constexpr double b_dim = 0.3, h_dim = 0.5;
constexpr double f_beton = 20.0, e1 = 0.002, e_cu = 0.0035;         // parabola-rectangle
constexpr double e_acier = 200000.0, f_acier = 400.0, e_ud = 0.01;  // steel with a plateau

class dim_test : public section_test {
 protected:
  void SetUp() override {
    section_test::SetUp();
    unite_connecter(unite_trace, trace);
    zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  }

  /// The rectangle (zone 1) under the bounded concrete law, and bar zones of two bars at
  /// y = -0.1 and 0.1, one zone per level in `niveaux_z`, designable, without matter; all
  /// moved by (`yc`, `zc`).
  void section_armee(const std::vector<double>& niveaux_z, double yc = 0.0, double zc = 0.0) {
    loi(1, loi_parabole_rectangle(f_beton, e1), zn8_par_encombrement, std::nullopt, e_cu);
    loi(2, loi_acier_palier(e_acier, f_acier), zn8_par_encombrement, -e_ud, e_ud);
    zone(1, zn8_par_contour, 1,
         rectangle(yc - b_dim / 2, zc - h_dim / 2, yc + b_dim / 2, zc + h_dim / 2));
    int numero = 2;
    for (double z : niveaux_z) {
      zone(numero, zn8_par_semis, 2, {{yc - 0.1, zc + z}, {yc + 0.1, zc + z}});
      zn8_fixer_dimensionnable(sect, numero, true, ier);
      ++numero;
    }
  }

  /// The rectangle (zone 1) under the bounded concrete law, and a designable bar zone
  /// without matter at each corner (+-y, +-z), zones 2 to 5; their states saved as state 1.
  void section_coins(double y, double z) {
    loi(1, loi_parabole_rectangle(f_beton, e1), zn8_par_encombrement, std::nullopt, e_cu);
    loi(2, loi_acier_palier(e_acier, f_acier), zn8_par_encombrement, -e_ud, e_ud);
    zone(1, zn8_par_contour, 1, rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2));
    int numero = 2;
    for (const auto& coin : rectangle(-y, -z, y, z)) {
      zone(numero, zn8_par_semis, 2, {coin});
      zn8_fixer_dimensionnable(sect, numero++, true, ier);
    }
    etat_sauve(1);
  }

  /// Saves the present zone states as state `num_etat`.
  void etat_sauve(int num_etat) {
    zn8_creer_etat(sect, num_etat, std::array<double, 3>{0, 0, 0}, ier);
    ASSERT_EQ(ier, (zn8_statut{0, 0}));
  }

  /// Designs the section for the efforts `efforts` (one column each), each load case in
  /// state `num_etat` at the limit state of the tests.
  void dimensionner(const std::vector<std::array<double, 3>>& efforts, int num_etat = 1) {
    const std::vector<int> etats_lim(efforts.size(), etat), etats(efforts.size(), num_etat);
    matrice tab(3, static_cast<int>(efforts.size()));
    for (std::size_t s = 0; s < efforts.size(); ++s)
      for (int i = 0; i < 3; ++i) tab(i, static_cast<int>(s)) = efforts[s][i];
    zn8_dimensionner(sect, etats_lim, etats, tab, zn8_par_base_preferentielle_reduite, ier);
  }

  /// Steel area of a bar zone: fill coefficient times its points times the area at each.
  double aire_acier(int num_zone) {
    double c = 0.0, p_matiere = 0.0;
    int nbre_pts = 0;
    zn8_lire_c_remplissage(sect, num_zone, c, ier);
    zn8_lire_param_zone(sect, num_zone, &p_matiere, nullptr, ier);
    zn8_lire_nbre_pts_zone(sect, num_zone, nbre_pts, ier);
    return c * nbre_pts * p_matiere;
  }

  /// True when the trace holds the free-format line of `ligne`.
  bool contient(const ligne_libre& ligne) const {
    std::string cherche(1, '\n');
    cherche.append(ligne.texte()).push_back('\n');
    return lignes_trace().find(cherche) != std::string::npos;
  }
  bool contient(const char* texte) const { return contient(ligne_libre() << texte); }

  /// True when a line of the trace begins with the free-format line of `debut`.
  bool commence(const ligne_libre& debut) const {
    std::string cherche(1, '\n');
    cherche.append(debut.texte());
    return lignes_trace().find(cherche) != std::string::npos;
  }

  /// The trace after a line end, so that every one of its lines follows a line end.
  std::string lignes_trace() const {
    std::string t(1, '\n');
    t.append(trace.str());
    return t;
  }

  /// The least tension steel at 0.2 below the centre for the bending moment `moment`, by
  /// hand: the parabola-rectangle block of depth x carries alpha f b x at beta x from the
  /// top, the concrete at its ultimate strain; M = alpha f b x (d - beta x) and
  /// As = alpha f b x / fy, the steel on its plateau within its bound.
  static double aire_classique(double moment) {
    const double alpha = 1.0 - e1 / (3.0 * e_cu);
    const double beta = 1.0 - (e_cu * e_cu / 2.0 - e1 * e1 / 12.0) / (e_cu * (e_cu - e1 / 3.0));
    const double d = h_dim / 2 + 0.2;
    const double x =
        (d - std::sqrt(d * d - 4.0 * beta * moment / (alpha * f_beton * b_dim))) / (2.0 * beta);
    const double e_s = e_cu * (d - x) / x;
    EXPECT_GT(e_s, f_acier / e_acier);
    EXPECT_LT(e_s, e_ud);
    return alpha * f_beton * b_dim * x / f_acier;
  }

  std::ostringstream trace;
};

TEST(dim_tab_sect_acier_max, entries) {
  const auto& tab = dim_tab_sect_acier_max();
  EXPECT_EQ(tab[0], 1e-20);
  EXPECT_EQ(tab[1], 1.5e-6);
  EXPECT_EQ(tab[45], 83.96661731213821);
  EXPECT_EQ(tab[46], 125.94992596820732);
  for (std::size_t k = 2; k < tab.size(); ++k) EXPECT_NEAR(tab[k] / tab[k - 1], 1.5, 1e-15) << k;
}

// ---- Strain inequalities ----

TEST_F(dim_test, inequalities_of_the_critical_points) {
  loi(1, loi_parabole_rectangle(f_beton, e1), zn8_par_encombrement, std::nullopt, e_cu);
  loi(2, loi_acier_palier(e_acier, f_acier), zn8_par_encombrement, -e_ud, e_ud);
  zone(1, zn8_par_contour, 1, rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2));
  // A bar with an imposed deformation and a law shift, and a bar zone of two points of
  // which only the second is critical.
  zone(2, zn8_par_semis, 2, {{0.1, -0.2}});
  zn8_fixer_deform_zone(sect, 2, false, zn8_par_def_initiale, std::array<double, 3>{1e-4, 2e-4, 0.0},
                        ier);
  zn8_fixer_modif_lois_zone(sect, 2, 1.0, 0.0, 0.0, 0.0, 0.0, 5e-4, ier);
  zone(3, zn8_par_semis, 2, {{-0.1, 0.2}, {0.1, 0.2}});
  zn8_fixer_critiques(sect, 3, std::vector<int>{6}, false, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  // Zones without rows: an inactive one, one without material, one of fill 0, one whose
  // deformation is final.
  zone(4, zn8_par_semis, 2, {{0.0, 0.0}}, zn8_par_sans_mere, false);
  zone(5, zn8_par_semis, zn8_par_sans_materiau, {{0.0, 0.1}});
  zone(6, zn8_par_semis, 2, {{0.0, -0.1}});
  zn8_fixer_c_remplissage(sect, 6, 0.0, ier);
  zone(7, zn8_par_semis, 2, {{0.05, 0.0}});
  zn8_fixer_deform_zone(sect, 7, false, zn8_par_def_finale, std::array<double, 3>{0, 0, 0}, ier);
  etat_sauve(1);

  std::vector<dim_inegalite> lignes;
  loc_inegalites(section(), etat, 1, lignes, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double marge = 1e-10;
  std::vector<dim_inegalite> attendues;
  // The concrete's compression bound at its four corners: (1, z, -y) . d <= 0.0035.
  for (const auto& [y, z] : rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2))
    attendues.push_back({{1.0, z, -y}, e_cu - marge});
  // The bar at (0.1, -0.2): its own deformation gives 1e-4 - 0.2 x 2e-4 there, and its
  // bounds apply to the strain plus 5e-4; the lower bound first.
  const double e_ini = 1e-4 - 0.2 * 2e-4, epsilon_z = 5e-4;
  attendues.push_back({{-1.0, 0.2, 0.1}, e_ini - (-e_ud - epsilon_z) - marge});
  attendues.push_back({{1.0, -0.2, -0.1}, (e_ud - epsilon_z) - e_ini - marge});
  // The second bar of zone 3.
  attendues.push_back({{-1.0, -0.2, 0.1}, e_ud - marge});
  attendues.push_back({{1.0, 0.2, -0.1}, e_ud - marge});
  ASSERT_EQ(lignes.size(), attendues.size());
  for (std::size_t r = 0; r < lignes.size(); ++r) {
    SCOPED_TRACE(r);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(lignes[r].a[j], attendues[r].a[j], 1e-15);
    EXPECT_NEAR(lignes[r].b, attendues[r].b, 1e-15);
  }

  // A missing state is recorded by this step; a missing law only by its lookup.
  loc_inegalites(section(), etat, 9, lignes, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_etat, 9}));
  EXPECT_EQ(enregistrement().back(), (std::pair<std::string, int>{"LOC_Inegalites", err_non_etat}));
  zn8_err_effacer();
  loc_inegalites(section(), etat + 1, 1, lignes, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_loi, 1}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_LOI_LST_Chercher", err_non_loi}}));
}

// ---- The design ----

// Pure bending of the rectangle with designable bars at the bottom and at the top: the
// least steel is the tension steel of the classic design, with the concrete at its
// ultimate strain and the steel on its plateau.
TEST_F(dim_test, bending_design_round_trip) {
  section_armee({-0.2, 0.2});
  // Two zones of given steel at the centre, of fill coefficients that the end of the
  // design cleans (below 1e-9) or not.
  zone(4, zn8_par_semis, 2, {{0.0, 0.0}});
  zone(5, zn8_par_semis, 2, {{0.0, 0.05}});
  for (const auto& [z, c] : {std::pair{4, 5e-10}, {5, 2e-9}}) {
    zn8_fixer_param_zone(sect, z, 1e-4, 0.0, ier);
    zn8_fixer_c_remplissage(sect, z, c, ier);
  }
  etat_sauve(1);
  const double moment = 0.3;
  dimensionner({{0.0, moment, 0.0}});
  EXPECT_EQ(ier[0], 0);
  EXPECT_TRUE(ier[1] == 1 || ier[1] == 2) << ier[1];
  for (const auto& [z, attendu] : {std::pair{4, 0.0}, {5, 2e-9}}) {
    double c = -1.0;
    zn8_lire_c_remplissage(sect, z, c, ier);
    EXPECT_EQ(c, attendu) << z;
  }

  const double as = aire_classique(moment);
  EXPECT_NEAR(aire_acier(2), as, 0.002 * as);
  EXPECT_LT(aire_acier(3), 0.002 * as);
  // The bar zones had no matter: each bar was given 1e-4 m2 to measure it.
  double p_matiere = 0.0;
  zn8_lire_param_zone(sect, 2, &p_matiere, nullptr, ier);
  EXPECT_EQ(p_matiere, 10.0 * 1e-5);

  // The designed section carries the moment within its bounds; with 1 % less steel it
  // does not.
  std::array<double, 3> def{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{0.0, moment, 0.0}, def,
                         ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (int z = 2; z <= 3; ++z) {
    double c = 0.0;
    zn8_lire_c_remplissage(sect, z, c, ier);
    zn8_fixer_c_remplissage(sect, z, 0.99 * c, ier);
  }
  def = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{0.0, moment, 0.0}, def,
                         ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));

  // The trace frames the design.
  EXPECT_TRUE(contient("                              DEBUT OPTIMISATION "));
  EXPECT_TRUE(contient("                               FIN OPTIMISATION "));
  EXPECT_TRUE(contient("DEBUT_LOC_Init_C_Remplissage"));
  EXPECT_TRUE(contient("  Debut LOC_Optimiser_1 "));
}

// The same design with the section far from the origin of its loading frame, in which a
// pure moment is the same about any point: the same steel, and the frames of the section
// and of its saved state given back as they were.
TEST_F(dim_test, bending_design_far_from_the_origin) {
  for (const double decalage : {100.0, 1.0e4}) {
    SCOPED_TRACE(decalage);
    zn8_quitter();
    zn8_creer_section(sect, ier);
    section_armee({-0.2, 0.2}, decalage, -decalage);
    zn8_fixer_repere_sollicitation(sect, 1.0, 2.0, 0.0, ier);
    etat_sauve(1);
    const double moment = 0.3;
    dimensionner({{0.0, moment, 0.0}});
    EXPECT_EQ(ier[0], 0);
    const double as = aire_classique(moment);
    EXPECT_NEAR(aire_acier(2), as, 0.002 * as);
    EXPECT_LT(aire_acier(3), 0.002 * as);
    double y_rep = 0, z_rep = 0, alpha = 0;
    zn8_lire_repere_sollicitation(sect, y_rep, z_rep, alpha, ier);
    EXPECT_EQ((std::array<double, 3>{y_rep, z_rep, alpha}), (std::array<double, 3>{1.0, 2.0, 0.0}));
    zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, 0.0, ier);
    std::array<double, 3> deform{};
    zn8_rappeller_etat(sect, 1, deform, ier);
    zn8_lire_repere_sollicitation(sect, y_rep, z_rep, alpha, ier);
    EXPECT_EQ((std::array<double, 3>{y_rep, z_rep, alpha}), (std::array<double, 3>{1.0, 2.0, 0.0}));
  }
}

// A normal force acts where the moments are taken: the section moved farther than its own
// size, with the moments about the origin of the loading frame taking the lever arm of N
// (My + N zc, Mz - N yc), carries the same load as the section centred on the origin and
// needs the same steel. The load case is solved in the buffer state that the design makes,
// the first time or over the buffer of an earlier design made in another loading frame,
// and in a state saved beforehand.
TEST_F(dim_test, a_normal_force_keeps_its_lever_arm_wherever_the_section_lies) {
  constexpr double n = 0.5, my = 0.25, mz = 0.02;  // MN and MN.m about the section's centre
  enum class cas_etat { tampon, tampon_apres_autre_repere, sauve };
  const auto concevoir = [&](double yc, double zc, cas_etat cas) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    section_armee({-0.2, 0.2}, yc, zc);
    if (cas == cas_etat::sauve) etat_sauve(1);
    if (cas == cas_etat::tampon_apres_autre_repere) {
      zn8_fixer_repere_sollicitation(sect, yc, zc, 0.0, ier);
      dimensionner({{n, my, mz}}, zn8_par_etat_tampon);
      zn8_fixer_repere_sollicitation(sect, 0.0, 0.0, 0.0, ier);
    }
    dimensionner({{n, my + n * zc, mz - n * yc}}, cas == cas_etat::sauve ? 1 : zn8_par_etat_tampon);
    EXPECT_EQ(ier[0], 0);
    return std::array<double, 2>{aire_acier(2), aire_acier(3)};
  };
  for (const cas_etat cas : {cas_etat::tampon, cas_etat::tampon_apres_autre_repere, cas_etat::sauve}) {
    // The bottom bars carry the tension, the top ones none.
    const std::array<double, 2> centree = concevoir(0.0, 0.0, cas);
    ASSERT_GT(centree[0], 0.0);
    EXPECT_EQ(centree[1], 0.0);
    for (const auto& [yc, zc] : {std::pair{0.0, 0.8}, {100.0, -100.0}, {0.0, 1000.0}}) {
      SCOPED_TRACE(testing::Message() << "cas " << static_cast<int>(cas) << " at " << yc << ", " << zc);
      const std::array<double, 2> deplacee = concevoir(yc, zc, cas);
      for (int i = 0; i < 2; ++i) EXPECT_NEAR(deplacee[i], centree[i], 1e-9 * centree[0]) << i;
    }
  }
}

// Tension on a rectangle of linear concrete whose tensile strain is bounded at -1e-4, with
// a designable bar zone at the centre: the strain is uniform, e = N / (Ec Ac + Es As), so
// the least steel for a tension T keeps it at the bound less the margin of the strain rows
// (1e-10): As = (T / (1e-4 - 1e-10) - Ec Ac) / Es. Of three load cases, a smaller tension,
// the larger one and a compression that the concrete carries alone, the larger tension
// governs. Every law is linear, so the first optimiser designs it, to the steel precision
// of the kernel (1e-5 m2), and the zones get back their activation.
TEST_F(dim_test, tension_design_by_the_first_optimiser) {
  constexpr double e_c = 30000.0, e_s = 200000.0, traction = 1.0, e_lim = 1e-4;
  loi(1, loi_par_morceaux({0.0}, {{0.0, e_c}}), zn8_par_encombrement, -e_lim, e_cu);
  loi(2, loi_par_morceaux({0.0}, {{0.0, e_s}}), zn8_par_encombrement, -e_ud, e_ud);
  zone(1, zn8_par_contour, 1, rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2));
  zone(2, zn8_par_semis, 2, {{-0.1, 0.0}, {0.1, 0.0}});
  zn8_fixer_dimensionnable(sect, 2, true, ier);
  // Given steel, inactive in the load cases: it takes no part, and stays inactive.
  zone(3, zn8_par_semis, 2, {{0.0, 0.2}}, zn8_par_sans_mere, false);
  zn8_fixer_param_zone(sect, 3, 1e-4, 0.0, ier);
  etat_sauve(1);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner({{-0.5 * traction, 0.0, 0.0}, {-traction, 0.0, 0.0}, {3.0, 0.0, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{0, 1}));
  EXPECT_EQ(zn8_err_nbre_messages(), 0);
  EXPECT_FALSE(contient("  Debut LOC_Optimiser_2 "));
  const double as = (traction / (e_lim - 1e-10) - e_c * b_dim * h_dim) / e_s;
  EXPECT_NEAR(aire_acier(2), as, 1e-5);
  bool active = true;
  zn8_activite_zone(sect, 3, active, ier);
  EXPECT_FALSE(active);

  // The designed section carries the tension within its bounds; with 1 % less steel the
  // concrete passes its tensile bound.
  std::array<double, 3> def{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{-traction, 0.0, 0.0},
                         def, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  double c = 0.0;
  zn8_lire_c_remplissage(sect, 2, c, ier);
  zn8_fixer_c_remplissage(sect, 2, 0.99 * c, ier);
  def = {0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{-traction, 0.0, 0.0},
                         def, ier);
  EXPECT_EQ(ier, (zn8_statut{err_equilibre, 0}));
}

// The design variables: one per designable zone, and one per pair of zones that mirror
// each other about an axis. Four corner bars make four such pairs (not the diagonals):
// eight variables, each traced at every iteration.
TEST_F(dim_test, variables_of_mirrored_zones) {
  section_coins(0.1, 0.2);
  dimensionner({{0.0, 0.3, 0.05}});
  EXPECT_EQ(ier[0], 0);
  EXPECT_TRUE(commence(ligne_libre() << "          Delta_valeur       :" << 8));
  EXPECT_FALSE(commence(ligne_libre() << "          Delta_valeur       :" << 9));
}

// With the top corners of the concrete not critical, the first optimiser crushes the
// concrete there; the control refuses its design, and the second optimiser, which takes
// only steps that the control accepts, ends with a design that carries the moment within
// every bound, so with no less steel than the classic design.
TEST_F(dim_test, second_optimiser_when_the_first_misses_a_bound) {
  section_armee({-0.2, 0.2});
  zn8_fixer_critiques(sect, 1, std::vector<int>{3, 4}, false, ier);
  etat_sauve(1);
  const double moment = 0.3;
  zn8_err_afficher_erreur_et_arreter();
  dimensionner({{0.0, moment, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{0, 2}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"LOC_Optimiser_1", err_echec_optim}}));
  EXPECT_GE(aire_acier(2) + aire_acier(3), aire_classique(moment));
  std::array<double, 3> def{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{0.0, moment, 0.0}, def,
                         ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_TRUE(contient("  Debut LOC_Optimiser_2 "));
  EXPECT_TRUE(contient("  Fin LOC_Optimiser_2 "));
}

// Three hundred load cases on the rectangle with a designable bar at each corner: axial
// force 0, 0.1 and 0.2 MN, each with bending about y from 0.03 to 0.15 MN.m and about z
// of -0.01, 0 or 0.01 MN.m. The design ends normally, and the designed section carries
// every case within its bounds; with 1 % less steel in every zone, some case does not.
TEST_F(dim_test, three_hundred_load_cases_all_carried_by_the_design) {
  section_coins(0.09, 0.19);
  std::vector<std::array<double, 3>> efforts;
  for (int g = 0; g < 3; ++g)
    for (int q = 0; q < 100; ++q) efforts.push_back({0.1 * g, 0.03 + 0.12 * q / 99.0, 0.01 * (g - 1)});
  zn8_par().zn8_par_unite_trace_optimisation = 0;  // 300 cases: too long a trace to keep
  zn8_err_afficher_erreur_et_arreter();
  dimensionner(efforts);
  ASSERT_EQ(ier[0], 0);

  const auto portes = [&] {
    int portes = 0;
    for (const auto& effort : efforts) {
      std::array<double, 3> def{0, 0, 0};
      zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, effort, def, ier);
      portes += ier == zn8_statut{0, 0} ? 1 : 0;
    }
    return portes;
  };
  zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
  EXPECT_EQ(portes(), 300);
  for (int z = 2; z <= 5; ++z) {
    double c = 0.0;
    zn8_lire_c_remplissage(sect, z, c, ier);
    zn8_fixer_c_remplissage(sect, z, 0.99 * c, ier);
  }
  EXPECT_LT(portes(), 300);
}

// ---- Repeated combinations ----

// A load table repeats combinations (a Q of no effort gives G alone again, one case comes
// under several names): a design of combinations written k times, in blocks, each copy
// after its original or shuffled, is the design of the distinct set, each taken where it
// first occurs. It solves each distinct combination once, at every stage, so that its
// equilibrium solves are those of the distinct set's design; its trace names each
// combination by the number of its first occurrence, and says which are copies. Over a
// family of sections (the corner bars of the rectangle, three levels of bars, a T) and
// load sets of tension, compression, bending about both axes.
class dim_repetitions : public dim_test {
 public:
  using efforts_t = std::vector<std::array<double, 3>>;

  struct famille {
    const char* nom;
    void (dim_repetitions::*section)();
    efforts_t efforts;
  };

  void coins() { section_coins(0.1, 0.2); }
  void niveaux() {
    section_armee({-0.2, 0.0, 0.2});
    etat_sauve(1);
  }
  // A T: a flange 0.6 x 0.12 on a web 0.2 wide, 0.5 deep, bars at the bottom of the web and
  // at the ends of the flange.
  void te() {
    loi(1, loi_parabole_rectangle(f_beton, e1), zn8_par_encombrement, std::nullopt, e_cu);
    loi(2, loi_acier_palier(e_acier, f_acier), zn8_par_encombrement, -e_ud, e_ud);
    zone(1, zn8_par_contour, 1,
         {{-0.1, -0.25},
          {0.1, -0.25},
          {0.1, 0.13},
          {0.3, 0.13},
          {0.3, 0.25},
          {-0.3, 0.25},
          {-0.3, 0.13},
          {-0.1, 0.13}});
    const points_yz barres{{-0.05, -0.2}, {0.05, -0.2}, {-0.25, 0.2}, {0.25, 0.2}};
    for (std::size_t k = 0; k < barres.size(); ++k) {
      const int numero = static_cast<int>(k) + 2;
      zone(numero, zn8_par_semis, 2, {barres[k]});
      zn8_fixer_dimensionnable(sect, numero, true, ier);
    }
    etat_sauve(1);
  }

 protected:
  /// What a design gives: its status, every zone's fill coefficient and its solves.
  struct resultat {
    zn8_statut statut{};
    std::vector<double> remplissages;
    int solves = 0;
    std::string trace;
  };

  resultat concevoir(const famille& f, const efforts_t& efforts) {
    zn8_quitter();
    zn8_creer_section(sect, ier);
    zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
    (this->*f.section)();
    trace.str("");
    resultat r;
    {
      const crochet_solve compte([&](bool, bool, zn8_statut&) { ++r.solves; });
      dimensionner(efforts);
    }
    r.statut = ier;
    for (const auto& [numero, zone] : section().lst_zones) r.remplissages.push_back(zone.c_remplissage);
    r.trace = trace.str();
    return r;
  }

  /// The efforts of `efforts` written `k` times: in blocks (the whole set again and again),
  /// each copy after its original, or all the copies shuffled.
  enum class ordre { blocs, suivies, melangees };
  static efforts_t repeter(const efforts_t& efforts, int k, ordre o) {
    efforts_t r;
    if (o == ordre::suivies) {
      for (const auto& e : efforts) r.insert(r.end(), static_cast<std::size_t>(k), e);
      return r;
    }
    for (int i = 0; i < k; ++i) r.insert(r.end(), efforts.begin(), efforts.end());
    if (o == ordre::melangees) {
      std::mt19937 alea(static_cast<std::uint32_t>(k));  // Fisher-Yates on its own draws
      for (std::size_t i = r.size(); i-- > 1;) std::swap(r[i], r[alea() % (i + 1)]);
    }
    return r;
  }

  /// The distinct efforts of `efforts`, each where it first occurs.
  static efforts_t distinctes(const efforts_t& efforts) {
    efforts_t r;
    for (const auto& e : efforts)
      if (std::find(r.begin(), r.end(), e) == r.end()) r.push_back(e);
    return r;
  }

  /// The lines of `trace` that are not those naming a copy.
  static std::string sans_copies(const std::string& trace, int& copies) {
    std::istringstream lignes(trace);
    std::string ligne, r;
    copies = 0;
    while (std::getline(lignes, ligne)) {
      if (ligne.find("identique a la sollicitation") != std::string::npos) {
        ++copies;
        continue;
      }
      r.append(ligne).push_back('\n');
    }
    return r;
  }
};

TEST_F(dim_repetitions, a_design_of_repeated_combinations_is_that_of_the_distinct_set) {
  const std::vector<famille> familles{
      {"coins",
       &dim_repetitions::coins,
       {{-0.2, 0.05, 0.03},
        {0.2, 0.08, 0.02},
        {0.2, 0.12, 0.02},
        {-0.1, 0.02, -0.01},
        {0.0, 0.06, 0.0}}},
      {"niveaux",
       &dim_repetitions::niveaux,
       {{0.0, 0.1, 0.0}, {-0.2, 0.05, 0.0}, {0.4, 0.15, 0.0}, {0.1, -0.08, 0.0}}},
      {"te", &dim_repetitions::te, {{-0.2, 0.03, 0.02}, {-0.15, 0.04, -0.02}, {0.3, -0.05, 0.0}}},
      {"te en traction",
       &dim_repetitions::te,
       {{-0.3, 0.02, 0.01}, {-0.25, -0.03, 0.0}, {0.1, 0.1, 0.0}}},
  };
  struct repetition {
    int k;
    ordre o;
  };
  const std::vector<repetition> repetitions{{2, ordre::blocs},
                                            {40, ordre::blocs},
                                            {3, ordre::suivies},
                                            {2, ordre::melangees},
                                            {40, ordre::melangees}};
  for (const famille& f : familles) {
    SCOPED_TRACE(f.nom);
    for (const repetition& rep : repetitions) {
      SCOPED_TRACE(rep.k);
      SCOPED_TRACE(static_cast<int>(rep.o));
      const efforts_t repetes = repeter(f.efforts, rep.k, rep.o);
      const resultat distinct = concevoir(f, distinctes(repetes));
      ASSERT_EQ(distinct.statut[0], 0);
      const resultat r = concevoir(f, repetes);
      EXPECT_EQ(r.statut, distinct.statut);
      EXPECT_EQ(r.remplissages, distinct.remplissages);
      EXPECT_EQ(r.solves, distinct.solves);
      int copies = 0;
      const std::string trace_r = sans_copies(r.trace, copies);
      EXPECT_EQ(copies, static_cast<int>(repetes.size() - f.efforts.size()));
      // In blocks, the first occurrences keep the distinct set's numbers: the same trace.
      if (rep.o == ordre::blocs) {
        EXPECT_EQ(trace_r, distinct.trace);
      }
    }
  }
}

// Laws without any bound: nothing to optimise. The designable zones get the fill
// coefficient 0.01, a zone of given steel keeps its own, and the zones get back the states
// they had, though the design activates them all.
TEST_F(dim_test, no_bound_no_optimisation) {
  loi(1, loi_parabole_rectangle(f_beton, e1));
  loi(2, loi_acier_palier(e_acier, f_acier));
  zone(1, zn8_par_contour, 1, rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2));
  zone(2, zn8_par_semis, 2, {{-0.1, -0.2}, {0.1, -0.2}});
  zone(3, zn8_par_semis, 2, {{-0.1, 0.2}, {0.1, 0.2}});
  zone(4, zn8_par_semis, 2, {{0.0, 0.0}});
  for (int z : {2, 3, 4}) zn8_fixer_param_zone(sect, z, 2e-4, 0.0, ier);
  for (int z : {2, 3}) zn8_fixer_dimensionnable(sect, z, true, ier);
  zn8_fixer_c_remplissage(sect, 4, 0.5, ier);
  etat_sauve(1);
  zn8_activer_zone(sect, 3, false, zn8_par_sans_filles, ier);
  dimensionner({{0.5, 0.1, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
  for (const auto& [z, attendu] : {std::pair{2, 0.01}, {3, 0.01}, {4, 0.5}}) {
    double c = 0.0;
    zn8_lire_c_remplissage(sect, z, c, ier);
    EXPECT_EQ(c, attendu) << z;
  }
  bool active = true;
  zn8_activite_zone(sect, 3, active, ier);
  EXPECT_FALSE(active);
  EXPECT_FALSE(contient("  Debut LOC_Optimiser_1 "));
}

// The storage of a design grows with its load cases: for each, two strain inequalities per
// point of the section's zones of five numbers each, three efforts per variable (the two
// designable zones and their pair) and 32 numbers of its linearisation. The rectangle's 4
// corners and the 2 x 2 bars make 8 points: 10 x 8 + 3 x 3 + 32 = 121 numbers a case, so at
// most 2^24 / 121 = 138654 cases. One more is refused as a lack of storage, before any
// load case is looked at.
TEST_F(dim_test, a_design_beyond_its_storage_is_refused) {
  section_armee({-0.2, 0.2});
  etat_sauve(1);
  int nbre_max = 0;
  zn8_nbre_max_sollicitations_dimensionnement(sect, nbre_max, ier);
  EXPECT_EQ(nbre_max, 138654);
  dimensionner(std::vector<std::array<double, 3>>(138655, {0.0, 0.1, 0.0}));
  EXPECT_EQ(ier, (zn8_statut{err_interne, 0}));
  ASSERT_GE(zn8_err_nbre_messages(), 1);
  EXPECT_EQ(enregistrement().front(), (std::pair<std::string, int>{"DIM_Dimensionner", err_alloc}));
  EXPECT_FALSE(contient("DEBUT_LOC_Init_C_Remplissage"));

  zn8_nbre_max_sollicitations_dimensionnement(sect + 1, nbre_max, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, sect + 1}));
}

// Efforts that no start area balances: 53010, which the stop-on-error mode leaves to the
// caller; the zones get back the states they had.
TEST_F(dim_test, no_start_area) {
  section_armee({-0.2, 0.2});
  etat_sauve(1);
  zn8_activer_zone(sect, 3, false, zn8_par_sans_filles, ier);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner({{1e6, 0.0, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{err_dim_aciers, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"LOC_Init_C_Remplissage", err_dim_aciers},
                                              {"DIM_Dimensionner", err_dim_aciers},
                                              {"ZN8_Dimensionner", err_dim_aciers}}));
  EXPECT_EQ(console.str(), "");
  EXPECT_TRUE(contient(ligne_libre() << " Equilibre non atteint avec Aire :" << 125.94992596820732));
  bool active = true;
  zn8_activite_zone(sect, 3, active, ier);
  EXPECT_FALSE(active);
}

// The start area of a design under two load cases, each searched with a series of descents
// of its own. A beam 0.25 x 0.5 of C30 concrete with three B500 bars that carry no
// compression, 0.06 above its bottom face, in one designable zone, under the exact
// solver's laws. The first load case, a compression with bending about both axes, fails two
// descents alike (at 3.4 and 5.1 mm2, nothing balances it), which stop its series; the
// Newton iteration alone finds it at the next area. The second, a light tension, is
// carried at that area, but only the descent finds it: the Newton iteration from zero
// cracks the concrete and is left with the bars alone. Its own series descends, and the
// start area is the first of the table that carries both, by the exact solver.
TEST_F(dim_test, each_load_case_searches_the_start_area_with_a_series_of_its_own) {
  const oracle_beton beton = oracle_beton::ec2(30.0);
  oracle_acier acier;
  acier.compression = false;
  zn8_loi_parabole_rectangle_avec_bornes(1, etat, beton.fcd, beton.eps_c2, beton.eps_cu2, false,
                                         33554432.0, ier);
  zn8_loi_passif_ec2_elu(2, etat, acier.es, acier.fyd, acier.fyd, acier.eps_uk, false, ier);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const points_yz contour = rectangle(-0.125, -0.25, 0.125, 0.25);
  const points_yz barres{{-0.07, -0.19}, {0.0, -0.19}, {0.07, -0.19}};
  zone(1, zn8_par_contour, 1, contour);
  zone(2, zn8_par_semis, 2, barres, 1);
  zn8_fixer_dimensionnable(sect, 2, true, ier);
  etat_sauve(1);
  const std::vector<std::array<double, 3>> efforts{{0.028, -0.0014, 0.0038}, {-0.0027, 0.0005, 0.0}};

  const auto& table = dim_tab_sect_acier_max();
  const auto porte = [&](double aire, const std::array<double, 3>& e) {
    std::vector<oracle_barre> b;
    for (const auto& [y, z] : barres) b.push_back({y, z, aire / 3.0});
    const auto excedent = oracle_section(contour, b, beton, acier).excedent(e[0], e[1], e[2]);
    return excedent && *excedent <= 0.0;
  };
  std::size_t attendue = 0;
  while (!(porte(table[attendue], efforts[0]) && porte(table[attendue], efforts[1]))) ++attendue;
  ASSERT_GE(attendue, 3u);

  dimensionner(efforts);
  EXPECT_EQ(ier[0], 0);
  EXPECT_TRUE(contient(ligne_libre() << " Equilibre atteint avec Aire :" << table[attendue]))
      << attendue;
}

// A stiffness whose smallest eigenvalue is below the force precision at the first
// iteration fails the first optimiser at once: a concrete square of a soft parabolic law
// loaded at 99 % of its peak, where its bending stiffness E_t I is 1e-3 x 0.1 / 12 =
// 8.3e-6, with a designable bar at its centre. The second optimiser shifts that stiffness
// up to the precision instead, and designs: the concrete carries the load alone, so the
// bar needs no steel.
TEST_F(dim_test, initial_stiffness_failure) {
  constexpr double module = 1e-3, e_pic = 0.01;
  loi(1,
      loi_par_morceaux({-1.0, 0.0, e_pic},
                       {{0, 0, 0}, {0, module, -module / (2 * e_pic)}, {module * e_pic / 2, 0, 0}}),
      zn8_par_encombrement, std::nullopt, 2 * e_pic);
  loi(2, loi_par_morceaux({0.0}, {{0.0, e_acier}}));
  zone(1, zn8_par_contour, 1, rectangle(-0.5, -0.5, 0.5, 0.5));
  zone(2, zn8_par_semis, 2, {{0.0, 0.0}});
  zn8_fixer_dimensionnable(sect, 2, true, ier);
  etat_sauve(1);
  zn8_err_afficher_erreur_et_arreter();
  const std::array<double, 3> effort{0.99 * module * e_pic / 2, 0.0, 0.0};
  dimensionner({effort});
  EXPECT_EQ(ier, (zn8_statut{0, 2}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"LOC_Optimiser_1", err_echec_optim}}));
  EXPECT_TRUE(contient(ligne_libre() << " ==> Echec optimisation iteration " << 1 << " Echec initial "));
  EXPECT_EQ(console.str(), "");
  EXPECT_LT(aire_acier(2), 1e-9);
  std::array<double, 3> def{0, 0, 0};
  zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, effort, def, ier);
  EXPECT_EQ(ier, (zn8_statut{0, 0}));
}

// ---- Designs at the least steel, against an independent search ----

// The least-steel designs below are checked against a search that uses nothing of the
// design but the bounded equilibrium solve, as a verification uses it: the designs of the
// corner bars of `section_coins(0.1, 0.2)` (zones 2 to 5 at (-0.1, -0.2), (0.1, -0.2),
// (0.1, 0.2), (-0.1, 0.2)) are compared by the objective of the design, in which a pair of
// mirrored zones costs 0.9 for each unit of area it adds to both. Of the four corners,
// each is the mirror of its two neighbours and the pairs form a cycle of even length, so
// the area that pairs can carry is min(A2 + A4, A3 + A5): the objective is the total less
// 0.2 times that.
class dim_moindre_acier : public dim_test {
 protected:
  using aires = std::array<double, 4>;

  static double objectif(const aires& a) {
    return a[0] + a[1] + a[2] + a[3] - 0.2 * std::min(a[0] + a[2], a[1] + a[3]);
  }

  /// The areas of the designed corner zones (m2).
  aires aires_dimensionnees() {
    aires a{};
    for (int k = 0; k < 4; ++k) a[k] = aire_acier(k + 2);
    return a;
  }

  /// True when the corners of areas `a` carry every effort of `efforts` within the bounds.
  bool porte(const aires& a, const std::vector<std::array<double, 3>>& efforts) {
    for (int k = 0; k < 4; ++k) {
      zn8_fixer_param_zone(sect, k + 2, 1e-4, 0.0, ier);
      zn8_fixer_c_remplissage(sect, k + 2, a[k] / 1e-4, ier);
    }
    for (const auto& effort : efforts) {
      std::array<double, 3> def{0, 0, 0};
      zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, effort, def, ier);
      if (ier != zn8_statut{0, 0}) return false;
    }
    return true;
  }

  /// The least area of corner `k` that carries `efforts` with the other corners at `a`,
  /// by bisection to 0.05 %; infinity when even 50 cm2 does not.
  double moindre_aire(aires a, int k, const std::vector<std::array<double, 3>>& efforts) {
    double bas = 0.0, haut = 50e-4;
    a[k] = haut;
    if (!porte(a, efforts)) return std::numeric_limits<double>::infinity();
    a[k] = 0.0;
    if (porte(a, efforts)) return 0.0;
    while (haut - bas > 5e-4 * haut) {
      a[k] = 0.5 * (bas + haut);
      (porte(a, efforts) ? haut : bas) = a[k];
    }
    return haut;
  }

  /// The least objective of one corner alone, and of each pair of neighbouring corners
  /// (`pas` areas of the first tried, the second bisected).
  double moindre_objectif(const std::vector<std::array<double, 3>>& efforts, int pas) {
    double meilleur = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 4; ++k) meilleur = std::min(meilleur, moindre_aire({}, k, efforts));
    for (int k = 0; k < 4 && pas > 0; ++k)
      for (int i = 1; i <= pas; ++i) {
        aires a{};
        a[k] = meilleur * i / pas;
        a[(k + 1) % 4] = moindre_aire(a, (k + 1) % 4, efforts);
        if (std::isfinite(a[(k + 1) % 4])) meilleur = std::min(meilleur, objectif(a));
      }
    return meilleur;
  }

  /// Designs the corners for `efforts` and checks the design against the search: every
  /// effort carried, its objective within 1 % of the least found, and no corner that could
  /// give back 1 % of the design's objective.
  void verifier(const std::vector<std::array<double, 3>>& efforts, int pas) {
    section_coins(0.1, 0.2);
    zn8_par().zn8_par_unite_trace_optimisation = 0;
    zn8_err_afficher_erreur_et_arreter();
    dimensionner(efforts);
    ASSERT_EQ(ier[0], 0);
    zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
    const aires a = aires_dimensionnees();
    const double obtenu = objectif(a);
    ASSERT_TRUE(porte(a, efforts));
    EXPECT_LE(obtenu, 1.01 * moindre_objectif(efforts, pas))
        << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
    for (int k = 0; k < 4; ++k) {
      if (a[k] < 0.01 * obtenu) continue;
      aires moins = a;
      moins[k] -= 0.01 * obtenu;
      EXPECT_FALSE(porte(moins, efforts)) << "corner " << k + 2;
    }
  }
};

// A bar at the centroid of a cracked section under pure tension: it alone carries N, on
// its plateau, so the least steel is N / f = 0.3 / 400 = 7.5 cm2. The section has no
// bending stiffness at all there; the design must not end on its start area.
TEST_F(dim_test, tension_on_a_bar_at_the_centroid) {
  loi(1, loi_parabole_rectangle(f_beton, e1), zn8_par_encombrement, std::nullopt, e_cu);
  loi(2, loi_acier_palier(e_acier, f_acier), zn8_par_encombrement, -e_ud, e_ud);
  zone(1, zn8_par_contour, 1, rectangle(-b_dim / 2, -h_dim / 2, b_dim / 2, h_dim / 2));
  zone(2, zn8_par_semis, 2, {{0.0, 0.0}});
  zn8_fixer_dimensionnable(sect, 2, true, ier);
  etat_sauve(1);
  zn8_err_afficher_erreur_et_arreter();
  dimensionner({{-0.3, 0.0, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{0, 2}));
  EXPECT_GE(aire_acier(2), 0.3 / f_acier);
  EXPECT_LE(aire_acier(2), 1.01 * 0.3 / f_acier);
}

// One combination in tension with skew bending, whose least steel is the corner (0.1,
// -0.2) alone; two combinations, compression with skew bending then more bending, where a
// pair of corners may cost less than one corner alone.
TEST_F(dim_moindre_acier, one_or_two_combinations) {
  struct cas {
    const char* nom;
    std::vector<std::array<double, 3>> efforts;
  };
  for (const cas& c : {cas{"tension", {{-0.2, 0.05, 0.03}}},
                       cas{"compression", {{0.2, 0.08, 0.02}, {0.2, 0.12, 0.02}}}}) {
    SCOPED_TRACE(c.nom);
    zn8_quitter();
    zn8_creer_section(sect, ier);
    verifier(c.efforts, 6);
  }
}

// Thirty combinations in tension, N from -0.05 to -0.3 MN with bending about both axes.
TEST_F(dim_moindre_acier, thirty_combinations_in_tension) {
  std::vector<std::array<double, 3>> efforts;
  for (int i = 0; i < 30; ++i)
    efforts.push_back({-0.05 - 0.25 * (i % 6) / 5.0, 0.01 + 0.01 * (i / 6), 0.005 * ((i % 3) - 1)});
  verifier(efforts, 0);
}

TEST_F(dim_test, refused_arguments) {
  section_armee({-0.2});
  etat_sauve(1);
  const std::vector<int> deux{etat, etat};
  zn8_dimensionner(sect, deux, deux, matrice(3, 3), std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"ZN8_Dimensionner", err_dim_tab}}));
  zn8_dimensionner(sect, deux, deux, matrice(2, 2), std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_effort, 2}));
  zn8_dimensionner(5, deux, deux, matrice(3, 2), std::nullopt, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 5}));

  // A designable profile of thickness set but no length has no area to design.
  zn8_creer_point(sect, 90, 0.0, 0.0, ier);
  zn8_creer_zone(sect, 9, zn8_par_profil, 2, std::vector<int>{90, 90}, ier);
  zn8_fixer_param_zone(sect, 9, 0.01, 0.0, ier);
  zn8_fixer_dimensionnable(sect, 9, true, ier);
  zn8_activer_zone(sect, 9, true, zn8_par_sans_filles, ier);
  zn8_supprimer_etat(sect, 1, ier);
  etat_sauve(1);
  dimensionner({{0.0, 0.1, 0.0}});
  EXPECT_EQ(ier, (zn8_statut{err_surface_zone, 9}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"LOC_Surface_Zones", err_surface_zone},
                                              {"DIM_Dimensionner", err_surface_zone},
                                              {"ZN8_Dimensionner", err_surface_zone}}));
}

// Load cases of the same limit state, state and efforts, bit for bit, are one: each is
// represented by the first of them. Another limit state, state or effort, even 0 against
// -0, makes another.
TEST(dim_representants, identical_load_cases_are_represented_by_the_first) {
  const std::vector<int> etats_lim{1, 1, 2, 1, 1, 1}, etats{1, 1, 1, 2, 1, 1};
  matrice efforts(3, 6);
  const std::array<std::array<double, 3>, 6> f{{{-0.1, 0.02, 0.0},
                                                {-0.1, 0.02, 0.0},
                                                {-0.1, 0.02, 0.0},
                                                {-0.1, 0.02, 0.0},
                                                {-0.1, 0.02, -0.0},
                                                {-0.1, 0.02, 0.0}}};
  for (int s = 0; s < 6; ++s)
    for (int e = 0; e < 3; ++e)
      efforts(e, s) = f[static_cast<std::size_t>(s)][static_cast<std::size_t>(e)];
  const dim_sollicitations sollicitations{etats_lim, etats, efforts};
  EXPECT_EQ(dim_representants(sollicitations), (std::vector<int>{0, 0, 2, 3, 4, 0}));
}

// Near twins: the same limit state and state, each of N, MY and MZ within a ten-thousandth
// of its largest magnitude over the load cases. Under N = 5 MN, MY = 2 and 2.4 kN.m are
// 0.4 kN.m apart, within 1e-4 of the norm of the efforts but 0.13 of MY's scale (3 kN.m):
// not twins. A copy at 1 + 1e-6 is a twin, whether it holds the largest magnitudes or not,
// and a component null in every load case does not part them. The groups are the same
// whatever the order of the load cases (given reversed: the same pairs, numbered anew).
TEST(dim_groupes_jumelles, near_twins_by_each_component_against_its_own_scale) {
  struct cas {
    const char* nom;
    std::vector<int> etats_lim;
    std::vector<std::array<double, 3>> f;
    std::vector<int> groupes;
  };
  const double copie = 1.0 + 1e-6;
  const std::vector<cas> table{
      {"large N, small moments",
       {1, 1, 1, 2, 1},
       {{5.0, 0.002, 0.001},
        {5.0, 0.0024, 0.001},
        {5.0 * copie, 0.002 * copie, 0.001 * copie},
        {5.0, 0.002, 0.001},
        {5.0, 0.003, 0.001}},
       {0, 1, 0, 2, 3}},
      {"the same reversed",
       {1, 2, 1, 1, 1},
       {{5.0, 0.003, 0.001},
        {5.0, 0.002, 0.001},
        {5.0 * copie, 0.002 * copie, 0.001 * copie},
        {5.0, 0.0024, 0.001},
        {5.0, 0.002, 0.001}},
       {0, 1, 2, 3, 2}},
      {"N alone", {1, 1, 1}, {{-0.1, 0.0, 0.0}, {-0.2, 0.0, 0.0}, {-0.2 * copie, 0.0, 0.0}}, {0, 1, 1}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const int n = static_cast<int>(c.f.size());
    const std::vector<int> etats(c.f.size(), 1);
    matrice efforts(3, n);
    for (int s = 0; s < n; ++s)
      for (int e = 0; e < 3; ++e)
        efforts(e, s) = c.f[static_cast<std::size_t>(s)][static_cast<std::size_t>(e)];
    const dim_sollicitations sollicitations{c.etats_lim, etats, efforts};
    const std::vector<int> groupes = dim_groupes_jumelles(sollicitations);
    EXPECT_EQ(groupes, c.groupes);
    // Two load cases of a group are twins; those of two groups here are not.
    const std::array<double, 3> echelles = dim_echelles_efforts(sollicitations);
    for (int s = 0; s < n; ++s)
      for (int t = 0; t < n; ++t)
        EXPECT_EQ(dim_jumelles(sollicitations, echelles, s, t),
                  c.groupes[static_cast<std::size_t>(s)] == c.groupes[static_cast<std::size_t>(t)])
            << s << " " << t;
  }
}

}  // namespace
