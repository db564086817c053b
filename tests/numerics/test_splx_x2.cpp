// Simplex solver: small programmes solved by hand, the failures, the warm start by row
// marks, the pass limit, and random programmes checked against GLPK.
#include "numerics/splx_x2.h"

#include <glpk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/unites.h"
#include "support/lignes.h"

namespace {

struct programme {
  matrice aa;
  std::vector<double> bb, c;
};

struct solution {
  std::vector<double> x;
  double f = 99.0;
  int ier = -1;
  std::vector<int> marques;
};

solution resoudre(const programme& p, std::vector<int> marques = {}) {
  solution s;
  s.x.assign(p.c.size(), 99.0);
  s.marques = marques.empty() ? std::vector<int>(p.bb.size(), 0) : marques;
  splx_solve(p.aa, p.bb, p.c, s.x, s.f, s.ier, s.marques);
  return s;
}

// Each bound x_j <= 2 (rows 0 to n - 1) and x_j <= 1 (rows n to 2n - 1), minimising
// -sum x: from the base of the first rows, each pass of the dual simplex brings one
// variable down to 1, so the optimum needs exactly n exchanges.
programme escalier(int n) {
  programme p{matrice(2 * n, n), std::vector<double>(2 * n), std::vector<double>(n, -1.0)};
  for (int j = 0; j < n; ++j) {
    p.aa(j, j) = 1.0;
    p.bb[j] = 2.0;
    p.aa(n + j, j) = 1.0;
    p.bb[n + j] = 1.0;
  }
  return p;
}

TEST(splx_x2, small_programmes_solved_by_hand) {
  struct cas_resolu {
    const char* nom;
    programme p;
    std::vector<int> marques_entree;
    std::vector<double> x;
    double f;
    std::vector<int> marques;
  };
  const cas_resolu cas[] = {
      {"min -x, x <= 5 (square)", {matrice::par_lignes({{1}}), {5}, {-1}}, {}, {5}, -5, {1}},
      {"min -x, x <= 5, x <= 3", {matrice::par_lignes({{1}, {1}}), {5, 3}, {-1}}, {}, {3}, -3, {0, 1}},
      {"the same from the marks of its optimum",
       {matrice::par_lignes({{1}, {1}}), {5, 3}, {-1}},
       {0, 1},
       {3},
       -3,
       {0, 1}},
      {"rows scaled by positive factors",
       {matrice::par_lignes({{2}, {10}}), {10, 30}, {-1}},
       {},
       {3},
       -3,
       {0, 1}},
      // min -2x - y with x <= 1, y <= 2, x + y <= 2.5: the vertex (1, 1.5).
      {"two variables",
       {matrice::par_lignes({{1, 0}, {0, 1}, {1, 1}}), {1, 2, 2.5}, {-2, -1}},
       {},
       {1, 1.5},
       -3.5,
       {1, 0, 1}},
      // min x + y with x >= 1, y >= 2, x + y <= 10 (and two redundant bounds): (1, 2).
      {"first phase from the upper bounds",
       {matrice::par_lignes({{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}}), {5, 5, -1, -2, 10}, {1, 1}},
       {},
       {1, 2},
       3,
       {0, 0, 1, 1, 0}},
      {"row of zeros with a right-hand side of 0 is ignored",
       {matrice::par_lignes({{0}, {1}}), {0, 3}, {-1}},
       {},
       {3},
       -3,
       {0, 1}},
      // Free variables: min x + 2y with x + y >= -3 and |x - y| <= 1: the vertex (-1, -2).
      {"optimum at negative coordinates",
       {matrice::par_lignes({{-1, -1}, {1, -1}, {-1, 1}}), {3, 1, 1}, {1, 2}},
       {},
       {-1, -2},
       -5,
       {1, 1, 0}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const solution s = resoudre(c.p, c.marques_entree);
    EXPECT_EQ(s.ier, 0);
    ASSERT_EQ(s.x.size(), c.x.size());
    for (std::size_t j = 0; j < c.x.size(); ++j) EXPECT_NEAR(s.x[j], c.x[j], 1e-12);
    EXPECT_NEAR(s.f, c.f, 1e-12);
    EXPECT_EQ(s.marques, c.marques);
  }
}

TEST(splx_x2, programmes_without_solution_return_zero) {
  struct cas_echec {
    const char* nom;
    programme p;
    int ier;
  };
  const cas_echec cas[] = {
      {"min x, x <= 5: unbounded", {matrice::par_lignes({{1}}), {5}, {1}}, splx_err_solution},
      {"min x, x <= 0, -x <= -1: empty",
       {matrice::par_lignes({{1}, {-1}}), {0, -1}, {1}},
       splx_err_vide},
      {"x <= 1, 2x <= 3 for two variables: rank 1",
       {matrice::par_lignes({{1, 0}, {2, 0}}), {1, 3}, {1, 1}},
       splx_err_rang},
      // Such a row is violated by any x, however small its right-hand side.
      {"a row of zeros asking 0 <= -1e-11",
       {matrice::par_lignes({{1}, {0}, {-1}}), {2, -1e-11, 0}, {-1}},
       splx_err_vide},
      {"min x + y with y <= 0 and y <= x + 5: unbounded",
       {matrice::par_lignes({{1, 0}, {0, 1}, {-1, 1}}), {1, 0, 5}, {1, 1}},
       splx_err_solution},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const solution s = resoudre(c.p);
    EXPECT_EQ(s.ier, c.ier);
    EXPECT_EQ(s.f, 0.0);
    for (double v : s.x) EXPECT_EQ(v, 0.0);
  }
}

TEST(splx_x2, inconsistent_sizes_leave_the_marks_untouched) {
  struct cas_taille {
    const char* nom;
    matrice aa;
    std::size_t m, n, taille_x, taille_marques;
  };
  const cas_taille cas[] = {
      {"fewer rows than variables", matrice(1, 2, 1.0), 1, 2, 2, 1},
      {"aa with one column too many", matrice(2, 2, 1.0), 2, 1, 1, 2},
      {"aa with fewer rows than bb", matrice(1, 1, 1.0), 2, 1, 1, 2},
      {"marks one short", matrice(2, 1, 1.0), 2, 1, 1, 1},
      {"x one too long", matrice(2, 1, 1.0), 2, 1, 2, 2},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<double> bb(c.m, 1.0), cc(c.n, 1.0), x(c.taille_x, 7.0);
    std::vector<int> marques(c.taille_marques, 5);
    double f = 7.0;
    int ier = 0;
    splx_solve(c.aa, bb, cc, x, f, ier, marques);
    EXPECT_EQ(ier, splx_err_dimensions);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(x, std::vector<double>(c.taille_x, 0.0));
    EXPECT_EQ(marques, std::vector<int>(c.taille_marques, 5));
  }

  // Rows of aa past those of bb are ignored.
  const solution s = resoudre({matrice::par_lignes({{1}, {1}, {-1}}), {5, 3}, {-1}});
  EXPECT_EQ(s.ier, 0);
  EXPECT_EQ(s.x[0], 3.0);
}

TEST(splx_x2, preferred_row_is_taken_unless_its_pivot_is_a_thousand_times_smaller) {
  // Three rows through the origin, rows 1 and 2 preferred, minimising -0.001 x - y: the
  // bases {0, 2} and {1, 2} are both optimal, so the final marks show the base search's
  // choice. For the first position row 1 offers the pivot p against 1 for row 0.
  struct cas_pivot {
    double p;
    std::vector<int> marques;
  };
  // Below the smallest pivot row 1 is left for the second position, where its pivot ties
  // with that of row 2 and the lower row wins.
  const cas_pivot cas[] = {{0.002, {0, 1, 1}}, {0.0009, {1, 0, 1}}, {1e-11, {1, 1, 0}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.p);
    const programme p{
        matrice::par_lignes({{1, 0}, {c.p, std::sqrt(1 - c.p * c.p)}, {0, 1}}), {0, 0, 0}, {-0.001, -1}};
    const solution s = resoudre(p, {0, 1, 1});
    EXPECT_EQ(s.ier, 0);
    EXPECT_EQ(s.marques, c.marques);
  }
}

// A staircase that each pass descends by one step: x_j starts at paliers[j] + 1 (rows
// preferred) and must come down to 1, minimising -sum x_j. The steps of x_j are the rows
// x_j - s y <= b, b = paliers[j] down to 1, where the column y, held at 0 by the preferred
// row y <= 0, never moves but tilts each row: the row of step b has length 2.5^(paliers[j]
// - b), so that, once scaled, the step just below x_j is always the most violated row,
// though a lower step is violated more before scaling ((c - b) < 2.5^(c - 1 - b) for any
// b < c - 1). Each pass therefore makes exactly one step: the optimum x_j = 1, y = 0
// needs the sum of paliers[j] passes, with n = number of x_j + 1 columns.
programme escalier_incline(const std::vector<int>& paliers, std::vector<int>& marques) {
  const int nx = static_cast<int>(paliers.size()), n = nx + 1;
  int m = 1 + nx;
  for (int k : paliers) m += k;
  programme p{matrice(m, n), std::vector<double>(m), std::vector<double>(n, -1.0)};
  p.c[nx] = 0.0;
  marques.assign(m, 0);
  p.aa(0, nx) = 1.0;  // y <= 0
  marques[0] = 1;
  int i = 1;
  for (int j = 0; j < nx; ++j, ++i) {
    p.aa(i, j) = 1.0;  // x_j <= paliers[j] + 1
    p.bb[i] = paliers[j] + 1.0;
    marques[i] = 1;
  }
  for (int j = 0; j < nx; ++j)
    for (int b = paliers[j]; b >= 1; --b, ++i) {
      const double longueur = std::pow(2.5, paliers[j] - b);
      p.aa(i, j) = 1.0;
      p.aa(i, nx) = -std::sqrt(longueur * longueur - 1.0);
      p.bb[i] = b;
    }
  return p;
}

TEST(splx_x2, the_passes_are_bounded_by_100_plus_10_n) {
  // A hundred exchanges in a hundred variables: the optimum, well within the bound.
  const solution s100 = resoudre(escalier(100));
  EXPECT_EQ(s100.ier, 0);
  EXPECT_NEAR(s100.f, -100.0, 1e-9);
  for (double v : s100.x) EXPECT_NEAR(v, 1.0, 1e-12);

  // Eleven staircases of 20 steps with their column y: n = 12, so at most 220 passes.
  // With one step less the optimum is reached at the 219th pass; 220 steps need the 220th
  // exchange, after which the solver stops.
  for (const int dernier : {19, 20}) {
    SCOPED_TRACE(dernier);
    std::vector<int> paliers(11, 20), marques;
    paliers.back() = dernier;
    const programme p = escalier_incline(paliers, marques);
    const solution s = resoudre(p, marques);
    if (dernier == 19) {
      ASSERT_EQ(s.ier, 0);
      EXPECT_NEAR(s.f, -11.0, 1e-9);
      for (int j = 0; j < 11; ++j) EXPECT_NEAR(s.x[j], 1.0, 1e-9) << j;
      EXPECT_NEAR(s.x[11], 0.0, 1e-9);
    } else {
      EXPECT_EQ(s.ier, splx_err_bouclage);
      EXPECT_EQ(s.f, 0.0);
      for (double v : s.x) EXPECT_EQ(v, 0.0);
    }
  }

  // Marking the optimal rows starts from the optimum: no pass is needed.
  std::vector<int> marques(200, 0);
  for (int j = 100; j < 200; ++j) marques[j] = 1;
  const solution chaud = resoudre(escalier(100), marques);
  EXPECT_EQ(chaud.ier, 0);
  EXPECT_NEAR(chaud.f, -100.0, 1e-9);
  EXPECT_EQ(chaud.marques, marques);
}

TEST(splx_x2, error_messages) {
  EXPECT_EQ(splx_err_message(splx_err_bouclage), "Boucle infinie (SPLX_)" + std::string(58, ' '));
  EXPECT_EQ(splx_err_message(0), "Aucune erreur detectee (SPLX_)" + std::string(50, ' '));
  EXPECT_EQ(splx_err_message(12), std::string(80, ' '));
  EXPECT_EQ(splx_err_message(splx_err_depart), std::string(80, ' '));
  for (int code = splx_err_dimensions; code <= splx_err_bouclage; code += 10) {
    const std::string texte = splx_err_message(code);
    EXPECT_EQ(texte.size(), 80u);
    EXPECT_NE(texte.find(" (SPLX_)"), std::string::npos) << code;
  }
}

// The same programme solved by GLPK's primal simplex with free columns.
struct reference {
  int statut;  // GLP_OPT, GLP_NOFEAS or GLP_UNBND
  double f;
};

reference resoudre_glpk(const programme& p) {
  const int m = static_cast<int>(p.bb.size()), n = static_cast<int>(p.c.size());
  glp_term_out(GLP_OFF);
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, GLP_MIN);
  glp_add_rows(lp, m);
  glp_add_cols(lp, n);
  for (int i = 1; i <= m; ++i) glp_set_row_bnds(lp, i, GLP_UP, 0.0, p.bb[i - 1]);
  for (int j = 1; j <= n; ++j) {
    glp_set_col_bnds(lp, j, GLP_FR, 0.0, 0.0);
    glp_set_obj_coef(lp, j, p.c[j - 1]);
  }
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0.0};
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      ia.push_back(i + 1);
      ja.push_back(j + 1);
      ar.push_back(p.aa(i, j));
    }
  glp_load_matrix(lp, m * n, ia.data(), ja.data(), ar.data());
  glp_smcp parametres;
  glp_init_smcp(&parametres);
  parametres.msg_lev = GLP_MSG_OFF;
  parametres.presolve = GLP_OFF;
  glp_simplex(lp, &parametres);
  const int primal = glp_get_prim_stat(lp), dual = glp_get_dual_stat(lp);
  reference r{GLP_UNDEF, glp_get_obj_val(lp)};
  if (primal == GLP_FEAS && dual == GLP_FEAS)
    r.statut = GLP_OPT;
  else if (primal == GLP_NOFEAS)
    r.statut = GLP_NOFEAS;
  else if (glp_get_status(lp) == GLP_UNBND)
    r.statut = GLP_UNBND;
  glp_delete_prob(lp);
  return r;
}

TEST(splx_x2, random_programmes_agree_with_glpk) {
  std::mt19937 aleas(31);
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0), second_membre(0.1, 2.0);
  int optimaux = 0, vides = 0, infinis = 0;
  for (int essai = 0; essai < 600; ++essai) {
    const int n = 1 + essai % 6;
    const int m = n + static_cast<int>(aleas() % (2 * n + 3));
    const int genre = essai % 3;  // 0 bounded box, 1 no box, 2 made empty
    const int boite = genre == 1 ? 0 : 2 * n;
    const int contradiction = genre == 2 ? 2 : 0;
    programme p{matrice(m + boite + contradiction, n), {}, {}};
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) p.aa(i, j) = coefficient(aleas);
      // One row in four bounds a single variable, as most rows of a design's programme do
      // (with the box, so that the rows keep their full rank).
      if (boite && aleas() % 4 == 0) {
        const int seule = static_cast<int>(aleas() % static_cast<unsigned>(n));
        for (int j = 0; j < n; ++j)
          if (j != seule) p.aa(i, j) = 0.0;
      }
      p.bb.push_back(second_membre(aleas));
    }
    for (int j = 0; j < n && boite; ++j) {
      p.aa(m + 2 * j, j) = 1.0;
      p.aa(m + 2 * j + 1, j) = -1.0;
      p.bb.push_back(10.0);
      p.bb.push_back(10.0);
    }
    if (contradiction) {
      // a.x <= -1 and -a.x <= -1 cannot both hold.
      const int i0 = m + boite;
      for (int j = 0; j < n; ++j) {
        p.aa(i0, j) = coefficient(aleas);
        p.aa(i0 + 1, j) = -p.aa(i0, j);
      }
      p.bb.push_back(-1.0);
      p.bb.push_back(-1.0);
    }
    for (int j = 0; j < n; ++j) p.c.push_back(coefficient(aleas));
    SCOPED_TRACE(::testing::Message() << "trial " << essai << " m " << p.bb.size() << " n " << n);

    const reference ref = resoudre_glpk(p);
    const solution s = resoudre(p);
    switch (ref.statut) {
      case GLP_OPT: {
        ++optimaux;
        ASSERT_EQ(s.ier, 0);
        EXPECT_NEAR(s.f, ref.f, 1e-9 * (1.0 + std::abs(ref.f)));
        double cx = 0.0;
        for (int j = 0; j < n; ++j) cx += p.c[j] * s.x[j];
        EXPECT_NEAR(cx, s.f, 1e-9 * (1.0 + std::abs(s.f)));
        int base = 0;
        for (std::size_t i = 0; i < p.bb.size(); ++i) {
          double ax = 0.0;
          for (int j = 0; j < n; ++j) ax += p.aa(i, j) * s.x[j];
          EXPECT_LE(ax, p.bb[i] + 1e-9) << "row " << i;
          // The rows of the final base are active at the vertex.
          if (s.marques[i] == 1) {
            EXPECT_NEAR(ax, p.bb[i], 1e-9) << "row " << i;
          }
          base += s.marques[i];
        }
        EXPECT_EQ(base, n);
        // Restarting from the marks finds the same optimum.
        const solution encore = resoudre(p, s.marques);
        EXPECT_EQ(encore.ier, 0);
        EXPECT_NEAR(encore.f, s.f, 1e-9 * (1.0 + std::abs(s.f)));
        break;
      }
      case GLP_NOFEAS:
        ++vides;
        EXPECT_TRUE(s.ier == splx_err_vide || s.ier == splx_err_solution) << s.ier;
        EXPECT_EQ(s.f, 0.0);
        break;
      case GLP_UNBND:
        ++infinis;
        EXPECT_EQ(s.ier, splx_err_solution);
        break;
      default: ADD_FAILURE() << "GLPK gave no verdict";
    }
  }
  // Each kind of outcome must have been met often enough to mean something.
  EXPECT_GT(optimaux, 150);
  EXPECT_GT(vides, 100);
  EXPECT_GT(infinis, 50);
}

// The retrying solver: its console lines are captured; the random draws are never
// checked, only the number and form of the lines and the outcome.
class splx_solve_g_test : public ::testing::Test {
 protected:
  void SetUp() override { unite_connecter(unite_console, console); }
  void TearDown() override { unites_reinitialiser(); }

  solution resoudre_g(const programme& p, std::vector<int> marques = {}) {
    solution s;
    s.x.assign(p.c.size(), 99.0);
    s.marques = marques.empty() ? std::vector<int>(p.bb.size(), 0) : marques;
    splx_solve_g(p.aa, p.bb, p.c, s.x, s.f, s.ier, s.marques);
    return s;
  }

  std::vector<std::string> lignes() const { return ::lignes(console); }

  std::ostringstream console;
};

TEST_F(splx_solve_g_test, a_programme_solved_at_once_writes_nothing) {
  // min -2x - y with x <= 1, y <= 2, x + y <= 2.5, the rows given unscaled.
  const programme p{matrice::par_lignes({{2, 0}, {0, 3}, {1, 1}}), {2, 6, 2.5}, {-2, -1}};
  const solution s = resoudre_g(p);
  EXPECT_EQ(s.ier, 0);
  EXPECT_NEAR(s.x[0], 1.0, 1e-12);
  EXPECT_NEAR(s.x[1], 1.5, 1e-12);
  EXPECT_NEAR(s.f, -3.5, 1e-12);
  EXPECT_EQ(s.marques, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(console.str(), "");
}

TEST_F(splx_solve_g_test, wrong_sizes_are_refused_before_anything_is_read) {
  struct cas_taille {
    const char* nom;
    programme p;
    std::vector<int> marques;
  };
  const cas_taille cas[] = {
      {"marks of the wrong length", {matrice::par_lignes({{1}, {1}}), {5, 3}, {-1}}, {0, 0, 0}},
      {"fewer rows than right-hand sides", {matrice::par_lignes({{1}}), {5, 3}, {-1}}, {0, 0}},
      {"fewer columns than variables", {matrice::par_lignes({{1}, {1}}), {5, 3}, {-1, 1}}, {0, 0}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const solution s = resoudre_g(c.p, c.marques);
    EXPECT_EQ(s.ier, splx_err_dimensions);
    EXPECT_EQ(s.f, 0.0);
    for (double v : s.x) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(console.str(), "");
  }
}

TEST_F(splx_solve_g_test, a_programme_without_solution_is_tried_ten_times) {
  // x <= 0 and -x <= -1: no perturbation of the rows can make it feasible.
  const programme p{matrice::par_lignes({{1}, {-1}}), {0, -1}, {1}};
  const solution s = resoudre_g(p);
  EXPECT_EQ(s.ier, splx_err_vide);
  EXPECT_EQ(s.x, std::vector<double>{0.0});
  EXPECT_EQ(s.f, 0.0);

  const std::vector<std::string> l = lignes();
  ASSERT_EQ(l.size(), 20u);
  const std::regex avant(R"( Perturbation avant :  +(\d+) norme:  +(\S+) +IER:  +3110040)");
  const std::regex apres(R"( Perturbation apres:  +(\d+) norme:  +(\S+) *)");
  for (int k = 1; k <= 10; ++k) {
    std::smatch a, b;
    ASSERT_TRUE(std::regex_match(l[2 * k - 2], a, avant)) << l[2 * k - 2];
    ASSERT_TRUE(std::regex_match(l[2 * k - 1], b, apres)) << l[2 * k - 1];
    EXPECT_EQ(std::stoi(a[1]), k);
    EXPECT_EQ(std::stoi(b[1]), k);
    const double norme_avant = std::stod(a[2]), norme_apres = std::stod(b[2]);
    // The rows (1) and (-1) scaled: the norm is the square root of 2 before any move,
    // and each move changes each of the two entries by less than 0.5e-8 k.
    if (k == 1) {
      EXPECT_NEAR(norme_avant, std::sqrt(2.0), 1e-15);
    }
    EXPECT_NEAR(norme_apres, norme_avant, 1e-8 * k);
  }
}

}  // namespace
