#include "kernel/zn8_diagramme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "kernel/zn8_calculs.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"
#include "lois_test.h"
#include "section_test.h"
#include "toles_test.h"

namespace {

// A rectangle 0.3 x 0.5 centred at the origin with three rows of two bars of 2.5e-4 m2, at
// y = -0.1 and 0.1 and z = -0.2, 0 and 0.2, each row a zone: symmetric about both axes, so
// the interaction curve in (N, My) is symmetric about My = 0 and its extreme normal forces
// have no moment.
constexpr double b = 0.3, h = 0.5, aire_barre = 2.5e-4;
constexpr double aire_beton = b * h, aire_aciers = 6 * aire_barre;

// Two sets of laws, each with the strains its bounds allow.
struct jeu_lois {
  const char* nom;
  gbd_loi beton, acier;
  double beton_max;             // compression bound of the concrete (no tension bound)
  double acier_min, acier_max;  // bounds of the steel
  double n_max, n_min;          // closed forms: bounded stresses times areas
};

// Linear in compression, no tension in the concrete; linear steel. At the largest uniform
// compression the concrete bound governs; at the largest tension the steel's.
const gbd_loi beton_lineaire = loi_par_morceaux({-1.0, 0.0}, {{0.0, 0.0}, {0.0, 30000.0}});
const gbd_loi acier_lineaire = loi_par_morceaux({0.0}, {{0.0, 200000.0}});
// Parabola-rectangle concrete of 20 MPa and steel with a plateau at 400 MPa.
const gbd_loi beton_pr = loi_parabole_rectangle(20.0, 0.002);
const gbd_loi acier_pr = loi_acier_palier(200000.0, 400.0);

const jeu_lois lineaires{"lineaires",
                         beton_lineaire,
                         acier_lineaire,
                         0.0035,
                         -0.01,
                         0.01,
                         30000.0 * 0.0035 * aire_beton + 200000.0 * 0.0035 * aire_aciers,
                         -200000.0 * 0.01 * aire_aciers};
const jeu_lois plastiques{"plastiques",
                          beton_pr,
                          acier_pr,
                          0.0035,
                          -0.01,
                          0.01,
                          20.0 * aire_beton + 400.0 * aire_aciers,
                          -400.0 * aire_aciers};

using point_xy = std::array<double, 2>;

class diagramme_test : public section_test {
 protected:
  /// The section, its sizes multiplied by `echelle`.
  void section_lois(const jeu_lois& lois, double echelle = 1.0) {
    loi(1, lois.beton, zn8_par_encombrement, std::nullopt, lois.beton_max);
    loi(2, lois.acier, zn8_par_encombrement, lois.acier_min, lois.acier_max);
    const double e = echelle;
    zone(1, zn8_par_contour, 1, rectangle(-e * b / 2, -e * h / 2, e * b / 2, e * h / 2));
    for (int i = 0; i < 3; ++i) {
      zone(2 + i, zn8_par_semis, 2, {{-0.1 * e, (-0.2 + 0.2 * i) * e}, {0.1 * e, (-0.2 + 0.2 * i) * e}});
      zn8_fixer_param_zone(sect, 2 + i, aire_barre * e * e, 0.0, ier);
    }
  }

  /// The diagram of `n` points in the plane (`plan`, `c`).
  std::vector<point_xy> diagramme(int n, const matrice& plan = identite, double c = 0.0,
                                  bool bornes = zn8_par_avec_bornes) {
    matrice xy(2, n);
    zn8_diagramme_interaction(bornes, sect, etat, plan, c, xy, ier);
    std::vector<point_xy> points;
    for (int k = 0; k < n; ++k) points.push_back({xy(0, k), xy(1, k)});
    return points;
  }

  /// True when the section balances (N, My, 0) within its bounds, from zero.
  bool equilibre(const point_xy& p, std::array<double, 3>& d) {
    d = {0.0, 0.0, 0.0};
    zn8_statut ier_s{0, 0};
    zn8_solliciter_section(zn8_par_avec_bornes, sect, etat, std::array<double, 3>{p[0], p[1], 0.0}, d,
                           ier_s);
    return ier_s[0] == 0;
  }

  static inline const matrice identite = matrice::par_lignes({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
};

// The four axis points: along +N and -N from the centre at the same moment, along +My and
// -My at the same normal force; the extreme normal forces are the closed forms.
class diagramme_lois_test : public diagramme_test,
                            public testing::WithParamInterface<const jeu_lois*> {};

TEST_P(diagramme_lois_test, four_points_are_the_axis_points) {
  const jeu_lois& lois = *GetParam();
  section_lois(lois);
  const auto p = diagramme(4);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(p[0][1], p[2][1]);
  EXPECT_EQ(p[1][0], p[3][0]);
  EXPECT_GT(p[1][1], 0.0);
  EXPECT_LT(p[3][1], 0.0);
  const double etendue = lois.n_max - lois.n_min;
  EXPECT_NEAR(p[0][0], lois.n_max, 0.003 * etendue);
  EXPECT_NEAR(p[2][0], lois.n_min, 0.003 * etendue);
  // The curve is symmetric about My = 0.
  EXPECT_NEAR(p[1][1], -p[3][1], 0.003 * (p[1][1] - p[3][1]));
}

INSTANTIATE_TEST_SUITE_P(lois, diagramme_lois_test, testing::Values(&lineaires, &plastiques),
                         [](const testing::TestParamInfo<const jeu_lois*>& info) {
                           return std::string(info.param->nom);
                         });

// Every point of the curve lies on the boundary: the section balances it, and a little
// inside it with a strain near one of its bounds, while a little outside it does not.
TEST_F(diagramme_test, points_lie_on_the_boundary) {
  section_lois(lineaires);
  const auto p = diagramme(24);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  point_xy centre{0.0, 0.0};
  for (const auto& q : p)
    for (int i = 0; i < 2; ++i) centre[i] += q[i] / static_cast<double>(p.size());
  double aire = 0.0;  // counter-clockwise: positive
  for (std::size_t k = 0; k < p.size(); ++k) {
    const auto& q = p[(k + 1) % p.size()];
    aire += p[k][0] * q[1] - q[0] * p[k][1];
  }
  EXPECT_GT(aire, 0.0);
  for (const auto& q : p) {
    SCOPED_TRACE(testing::Message() << "N " << q[0] << " My " << q[1]);
    const auto vers = [&](double f) {
      return point_xy{centre[0] + f * (q[0] - centre[0]), centre[1] + f * (q[1] - centre[1])};
    };
    std::array<double, 3> d{};
    EXPECT_TRUE(equilibre(q, d));
    EXPECT_FALSE(equilibre(vers(1.01), d));
    ASSERT_TRUE(equilibre(vers(0.995), d));
    // The largest share of a bound used by a strain: the concrete's top and bottom edges,
    // the outer bars.
    const auto deformation = [&d](double y, double z) { return d[0] + d[1] * z - d[2] * y; };
    double part = 0.0;
    for (const auto& [y, z] : rectangle(-b / 2, -h / 2, b / 2, h / 2))
      part = std::max(part, deformation(y, z) / lineaires.beton_max);
    for (const auto& [y, z] : rectangle(-0.1, -0.2, 0.1, 0.2)) {
      const double e = deformation(y, z);
      part = std::max({part, e / lineaires.acier_max, e / lineaires.acier_min});
    }
    EXPECT_GT(part, 0.97);  // the strains of a cracked section grow faster than its efforts
    EXPECT_LE(part, 1.0);
  }
}

// A strain bound passed counts as outside whether the bounds are enforced or not.
TEST_F(diagramme_test, bounds_not_enforced_give_the_same_curve) {
  section_lois(plastiques);
  const auto avec = diagramme(6, identite, 0.0, zn8_par_avec_bornes);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const auto sans = diagramme(6, identite, 0.0, zn8_par_sans_bornes);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_EQ(avec, sans);
}

// A fifth point fills the widest of the four gaps, each counted with its coordinates
// scaled by the other's range, the first of equal ones; it lies beyond the gap's chord.
TEST_F(diagramme_test, a_fifth_point_goes_in_the_widest_gap) {
  section_lois(lineaires);
  const auto quatre = diagramme(4);
  const auto cinq = diagramme(5);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double lx = quatre[0][0] - quatre[2][0], ly = quatre[1][1] - quatre[3][1];
  std::size_t plus_large = 0;
  double d2_max = -1.0;
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& p = quatre[k];
    const auto& q = quatre[(k + 1) % 4];
    const double d2 = std::pow((q[0] - p[0]) * ly, 2) + std::pow((q[1] - p[1]) * lx, 2);
    if (d2 > d2_max + 1e-8) {
      plus_large = k;
      d2_max = d2;
    }
  }
  std::vector<point_xy> autres = cinq;
  autres.erase(autres.begin() + static_cast<std::ptrdiff_t>(plus_large + 1));
  EXPECT_EQ(autres, quatre);
  const auto& p = quatre[plus_large];
  const auto& q = quatre[(plus_large + 1) % 4];
  const auto& nouveau = cinq[plus_large + 1];
  EXPECT_LT((q[0] - p[0]) * (nouveau[1] - p[1]) - (q[1] - p[1]) * (nouveau[0] - p[0]), 0.0);
}

// The same section ten times smaller: its normal forces are a hundred times smaller and its
// moments a thousand times, and its diagram is the larger one's in those units. Its squared
// gaps (each coordinate scaled by the other's range) are then far below 1e-8, the band
// within which two gaps count as equal: the points must still spread over the whole
// boundary instead of piling up at one end of the first gap.
TEST_F(diagramme_test, a_small_section_spreads_its_points_like_a_large_one) {
  section_lois(plastiques);
  const auto grand = diagramme(4);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  zn8_noyau_reinitialiser();
  zn8_creer_section(sect, ier);
  section_lois(plastiques, 0.1);
  const auto axes = diagramme(4);
  const auto petit = diagramme(24);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double lx = grand[0][0] - grand[2][0], ly = grand[1][1] - grand[3][1];
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(axes[k][0] * 100.0, grand[k][0], 0.003 * lx) << k;
    EXPECT_NEAR(axes[k][1] * 1000.0, grand[k][1], 0.003 * ly) << k;
  }
  // Each gap of the polygon, in units of the ranges: none is less than a tenth of the widest.
  double ecart_min = INFINITY, ecart_max = 0.0;
  for (std::size_t k = 0; k < petit.size(); ++k) {
    const auto& p = petit[k];
    const auto& q = petit[(k + 1) % petit.size()];
    const double e = std::hypot((q[0] - p[0]) * 100.0 / lx, (q[1] - p[1]) * 1000.0 / ly);
    ecart_min = std::min(ecart_min, e);
    ecart_max = std::max(ecart_max, e);
  }
  EXPECT_GT(ecart_min, 0.1 * ecart_max);
}

// Failures before any solve, recorded from the innermost layer out; every point is 0.
TEST_F(diagramme_test, refused_arguments) {
  section_lois(lineaires);
  std::ostringstream trace;
  unite_connecter(unite_trace, trace);
  zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
  zn8_par().zn8_par_trace_equilibre = true;
  struct cas {
    const char* nom;
    matrice plan;
    int n;
    zn8_statut attendu;
    entrees_erreur enregistrement;
  };
  const matrice singuliere = matrice::par_lignes({{1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  const cas table[] = {
      {"three points",
       identite,
       3,
       {err_nbre_pts_dgi, 0},
       {{"DGI_Interaction", err_nbre_pts_dgi}, {"ZN8_Diagramme_Interaction", err_nbre_pts_dgi}}},
      {"plane 2 x 3",
       matrice(2, 3),
       10,
       {err_dim_tab, 0},
       {{"DGI_Interaction", err_dim_tab}, {"ZN8_Diagramme_Interaction", err_dim_tab}}},
      {"singular plane",
       singuliere,
       10,
       {err_mat_plan, 0},
       {{"LOC_Inverser_Mat_Plan", err_mat_plan},
        {"DGI_Interaction", err_mat_plan},
        {"ZN8_Diagramme_Interaction", err_mat_plan}}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.nom);
    const auto p = diagramme(c.n, c.plan);
    EXPECT_EQ(ier, c.attendu);
    EXPECT_EQ(enregistrement(), c.enregistrement);
    for (const auto& q : p) EXPECT_EQ(q, (point_xy{0.0, 0.0}));
  }
  EXPECT_EQ(trace.str(), "");

  matrice xy(3, 10, 1.0);
  zn8_diagramme_interaction(true, sect, etat, identite, 0.0, xy, ier);
  EXPECT_EQ(ier, (zn8_statut{err_dim_tab, 0}));
  matrice xy_2(2, 10, 1.0);
  zn8_diagramme_interaction(true, 7, etat, identite, 0.0, xy_2, ier);
  EXPECT_EQ(ier, (zn8_statut{err_non_section, 7}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"GBD_SECT_LST_Chercher", err_non_section},
                                              {"ZN8_Diagramme_Interaction", err_non_section}}));
  for (double v : xy_2.valeurs()) EXPECT_EQ(v, 0.0);
}

// In the plane (My, Mz) at a normal force the section cannot carry, no interior point is
// found: 50020, which the stop-on-error mode leaves to the caller.
TEST_F(diagramme_test, no_interior_point) {
  section_lois(lineaires);
  zn8_err_afficher_erreur_et_arreter();
  const matrice plan = matrice::par_lignes({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  const auto p = diagramme(10, plan, 1.05 * lineaires.n_min);
  EXPECT_EQ(ier, (zn8_statut{err_non_point_int, 0}));
  EXPECT_EQ(enregistrement(), (entrees_erreur{{"LOC_Chercher_Pt_Interieur", err_non_point_int},
                                              {"DGI_Interaction", err_non_point_int},
                                              {"ZN8_Diagramme_Interaction", err_non_point_int}}));
  EXPECT_EQ(console.str(), "");

  // At 90 % of that force the origin of the plane is inside, and the curve is symmetric
  // in both moments.
  const auto q = diagramme(4, plan, 0.9 * lineaires.n_min);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  EXPECT_NEAR(q[0][0], -q[2][0], 0.003 * (q[0][0] - q[2][0]));
  EXPECT_NEAR(q[1][1], -q[3][1], 0.003 * (q[1][1] - q[3][1]));
}

// The welded I-section of three plates in the plane (N, My): the axis points are its
// squash load and its plastic moment, reached although, once its flanges have yielded, its
// web on the line y = 0 leaves it no stiffness about z.
TEST_F(diagramme_test, plate_i_section_reaches_its_plastic_moment) {
  loi(1, toles::acier, zn8_par_encombrement, -toles::epsilon_lim, toles::epsilon_lim);
  const auto plaques = toles::section_i(false);
  for (std::size_t i = 0; i < plaques.size(); ++i)
    profil(static_cast<int>(i) + 1, 1, plaques[i].ligne, plaques[i].epaisseur);
  const auto p = diagramme(4);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  const double n_pl = toles::fy * (2.0 * toles::b * toles::tf + toles::tw * toles::hw);
  const double m_pl = toles::mpl_i_y;
  const point_xy attendus[] = {{n_pl, 0.0}, {0.0, m_pl}, {-n_pl, 0.0}, {0.0, -m_pl}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(p[k][0], attendus[k][0], 0.01 * n_pl) << k;
    EXPECT_NEAR(p[k][1], attendus[k][1], 0.01 * m_pl) << k;
  }
}

// Domains that are not empty but have no width in the plane (My, Mz) at N = 0: concrete
// without bars, which carries no tension, balances N = 0 only without moment (a point); a
// single flat plate along y bends about z only (a segment on the axis Mz); a law that
// carries nothing balances only zero efforts (a point). Each is 50040, which the
// stop-on-error mode leaves to the caller, not the empty diagram's 50020. Under a
// compression the concrete and the plate have a domain of their own, and draw it.
TEST_F(diagramme_test, a_domain_reduced_to_a_point_or_a_segment_is_not_empty) {
  const matrice plan = matrice::par_lignes({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}});
  struct cas {
    const char* nom;
    std::function<void()> construire;
    double compression;  ///< an N at which the domain has a width, 0 for none
  };
  const cas cases[] = {
      {"plain concrete",
       [&] {
         loi(1, beton_pr, zn8_par_encombrement, std::nullopt, 0.0035);
         zone(1, zn8_par_contour, 1, rectangle(-b / 2, -h / 2, b / 2, h / 2));
       },
       1.0},
      {"flat plate",
       [&] {
         loi(1, toles::acier, zn8_par_encombrement, -toles::epsilon_lim, toles::epsilon_lim);
         profil(1, 1, {{-0.2, 0.0}, {0.2, 0.0}}, 0.02);
       },
       0.0},
      {"law that carries nothing",
       [&] {
         loi(1, loi_par_morceaux({0.0}, {{0.0, 0.0}}), zn8_par_encombrement, -0.01, 0.01);
         zone(1, zn8_par_contour, 1, rectangle(-b / 2, -h / 2, b / 2, h / 2));
       },
       0.0},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.nom);
    zn8_noyau_reinitialiser();
    zn8_creer_section(sect, ier);
    c.construire();
    zn8_err_afficher_erreur_et_arreter();
    const auto p = diagramme(10, plan, 0.0);
    EXPECT_EQ(ier, (zn8_statut{err_domaine_dgi_degenere, 0}));
    EXPECT_EQ(console.str(), "");
    for (const auto& q : p) EXPECT_EQ(q, (point_xy{0.0, 0.0}));
    if (c.compression > 0.0) {
      diagramme(10, plan, c.compression);
      EXPECT_EQ(ier, (zn8_statut{0, 0}));
    }
  }
}

// A domain given through the test seam: a disk of radius 1e-3 about the origin of the
// plane (N, My), and a short bar along +N at about the step of the first searches, 1e-3
// thick. The first search along +N steps over the disk's edge into the bar and ends at the
// bar's far end, so the centre of the first pair lies between the two pieces, outside: the
// searches from it along My find nothing. The centring is then made again from the last
// centre found inside with finer steps, which see the disk alone, and the diagram is the
// disk's circle.
// The shapes the test seam gives the domain, and their sizes (a test sets them).
double seam_rayon = 0.0, seam_premier_pas = 0.0, seam_longueur = 0.0, seam_largeur = 0.0;

bool seam_dans_disque(const std::array<double, 3>& f) { return std::hypot(f[0], f[1]) <= seam_rayon; }

struct seam_retabli {
  ~seam_retabli() { dgi_interieur_impose() = nullptr; }
};

TEST_F(diagramme_test, a_centre_that_a_search_leaves_outside_is_centred_again_with_finer_steps) {
  section_lois(lineaires);
  constexpr double r = 1e-3;
  seam_rayon = r;
  seam_premier_pas = 0.0;
  const seam_retabli retabli;
  // The first step along +N of the first pair: the first point tested beyond the origin on
  // the N axis, twice the step.
  dgi_interieur_impose() = [](const std::array<double, 3>& f) {
    if (seam_premier_pas == 0.0 && f[0] > 0.0 && f[1] == 0.0) seam_premier_pas = f[0] / 2.0;
    return seam_dans_disque(f);
  };
  diagramme(12);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  ASSERT_GT(seam_premier_pas, 100.0 * r);
  dgi_interieur_impose() = [](const std::array<double, 3>& f) {
    const bool barre =
        f[0] >= 0.9 * seam_premier_pas && f[0] <= 1.1 * seam_premier_pas && std::abs(f[1]) <= seam_rayon;
    return seam_dans_disque(f) || barre;
  };
  const auto p = diagramme(24);
  ASSERT_EQ(ier, (zn8_statut{0, 0}));
  // Each point to the searches' tolerance, a thousandth of the domain's frame in each
  // coordinate.
  for (const auto& q : p) EXPECT_NEAR(std::hypot(q[0], q[1]), r, 3e-3 * r) << q[0] << " " << q[1];
}

// "Point or segment" is the domain's width in a coordinate of the plane (its largest less
// its least value there) under the floor, ten times the residual the solve accepts: at the
// origin of the plane (N, My) the residual is 1e-5 of 1e-3 MN, so the floor is 1e-7 in
// both. The domain, through the test seam, is a wedge 0.02 MN long in N whose width in My
// grows from 0 to `largeur` along it: across the interior point, its middle, it is half as
// wide as it is at its thick end.
TEST_F(diagramme_test, a_point_or_a_segment_is_a_domain_narrower_than_the_floor) {
  section_lois(lineaires);
  const seam_retabli retabli;
  constexpr double plancher = 10.0 * 1e-5 * 1e-3;
  seam_longueur = 0.01;
  struct cas {
    double largeur;
    zn8_statut attendu;
  };
  for (const cas& c :
       {cas{1.5 * plancher, {0, 0}}, cas{0.8 * plancher, {err_domaine_dgi_degenere, 0}}}) {
    SCOPED_TRACE(c.largeur);
    seam_largeur = c.largeur;
    dgi_interieur_impose() = [](const std::array<double, 3>& f) {
      return std::abs(f[0]) <= seam_longueur &&
             std::abs(f[1]) <= seam_largeur / 4.0 * (1.0 + f[0] / seam_longueur);
    };
    const auto p = diagramme(24);
    EXPECT_EQ(ier, c.attendu);
    if (ier != zn8_statut{0, 0}) continue;
    double bas = 0.0, haut = 0.0;
    for (const auto& q : p) {
      bas = std::min(bas, q[1]);
      haut = std::max(haut, q[1]);
    }
    // Wider than across the middle: the table reaches towards the thick end (its corners,
    // between points, are cut).
    EXPECT_GT(haut - bas, 0.8 * c.largeur);
  }
}

// The seam is part of the kernel's state: the kernel's reset, which every run in a process
// starts with, leaves the diagram to the equilibrium solve again.
TEST_F(diagramme_test, the_kernels_reset_empties_the_seam) {
  dgi_interieur_impose() = seam_dans_disque;
  zn8_noyau_reinitialiser();
  EXPECT_EQ(dgi_interieur_impose(), nullptr);
}

}  // namespace
