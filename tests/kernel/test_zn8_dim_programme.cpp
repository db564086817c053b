// The design's linear programme solved in the variables alone: checked against GLPK solving
// the whole programme, in the area changes and every load case's deformation increment,
// with its equilibrium rows as equalities.
#include <glpk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/zn8_dim_interne.h"
#include "noyau_test.h"

namespace {

// The whole programme's solution by GLPK's primal simplex: the status, the objective, the
// area changes and the deformation increment of each case.
struct reference {
  int statut = 0;  // GLP_OPT or GLP_NOFEAS
  double f = 0.0;
  std::vector<double> x;
  std::vector<dim_vecteur> d;
};

reference resoudre_glpk(const dim_donnees& dd, const std::vector<double>& c) {
  const int nv = dd.nbre_vars, ns = static_cast<int>(dd.cas.size());
  glp_term_out(GLP_OFF);
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, GLP_MIN);
  glp_add_cols(lp, nv + 3 * ns);
  for (int j = 1; j <= nv + 3 * ns; ++j) glp_set_col_bnds(lp, j, GLP_FR, 0.0, 0.0);
  for (int v = 0; v < nv; ++v) glp_set_obj_coef(lp, v + 1, c[v]);
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0.0};
  auto ligne = [&](int type, double b, const std::vector<std::pair<int, double>>& termes) {
    const int i = glp_add_rows(lp, 1);
    glp_set_row_bnds(lp, i, type, b, b);
    for (const auto& [j, a] : termes) {
      ia.push_back(i);
      ja.push_back(j);
      ar.push_back(a);
    }
  };
  for (int v = 0; v < nv; ++v) {
    // The trust region, when there is one: each change within its variable's part of it.
    const double rayon = dd.parts_rayon.empty() ? dd.rayon : dd.rayon * dd.parts_rayon[v];
    ligne(GLP_UP, std::min(dd.b_vars[v], rayon), {{v + 1, -1.0}});
    if (std::isfinite(rayon)) ligne(GLP_UP, rayon, {{v + 1, 1.0}});
  }
  for (int s = 0; s < ns; ++s) {
    const dim_cas& cas = dd.cas[s];
    const int col = nv + 3 * s + 1;
    for (std::size_t r = 0; r < cas.points.size(); ++r) {
      const dim_vecteur& a = cas.points[r].a;
      ligne(GLP_UP, cas.b_d_eps[r], {{col, a[0]}, {col + 1, a[1]}, {col + 2, a[2]}});
    }
    for (int i = 0; i < 3; ++i) {
      std::vector<std::pair<int, double>> termes;
      for (int v = 0; v < nv; ++v) termes.emplace_back(v + 1, cas.a_var[v][i]);
      for (int j = 0; j < 3; ++j) termes.emplace_back(col + j, cas.k[3 * j + i]);
      ligne(GLP_FX, cas.residu[i], termes);
    }
  }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  glp_smcp parametres;
  glp_init_smcp(&parametres);
  parametres.msg_lev = GLP_MSG_OFF;
  parametres.presolve = GLP_OFF;
  glp_simplex(lp, &parametres);
  reference r;
  r.statut = GLP_UNDEF;
  if (glp_get_prim_stat(lp) == GLP_FEAS && glp_get_dual_stat(lp) == GLP_FEAS) {
    r.statut = GLP_OPT;
    r.f = glp_get_obj_val(lp);
    for (int v = 0; v < nv; ++v) r.x.push_back(glp_get_col_prim(lp, v + 1));
    for (int s = 0; s < ns; ++s) {
      const int col = nv + 3 * s + 1;
      r.d.push_back(
          {glp_get_col_prim(lp, col), glp_get_col_prim(lp, col + 1), glp_get_col_prim(lp, col + 2)});
    }
  } else if (glp_get_prim_stat(lp) == GLP_NOFEAS) {
    r.statut = GLP_NOFEAS;
  }
  glp_delete_prob(lp);
  return r;
}

// A programme of the design's form, feasible at a known point: `nv` variables that may give
// back a random area, `ns` load cases of up to 12 strain rows a = +-(1, z, -y) at critical
// points of a 0.6 x 1 m outline, each case with a positive definite stiffness and its
// efforts per unit area. The point (x0, d0) satisfies every row, the equilibria exactly,
// each strain row with a random slack, zero for one row in five; `depart`, when given,
// receives x0.
void programme_aleatoire(std::mt19937& aleas, int nv, int ns, dim_donnees& dd, std::vector<double>& c,
                         std::vector<double>* depart = nullptr) {
  std::uniform_real_distribution<double> u(-1.0, 1.0), marge(0.0, 1.0);
  dd.nbre_vars = nv;
  c.assign(static_cast<std::size_t>(nv), 1.0);
  std::vector<double> x0(static_cast<std::size_t>(nv));
  dd.b_vars.resize(static_cast<std::size_t>(nv));
  for (int v = 0; v < nv; ++v) {
    if (aleas() % 2) c[v] = 0.9;
    x0[v] = u(aleas);
    dd.b_vars[v] = -x0[v] + marge(aleas);
  }
  dd.cas.assign(static_cast<std::size_t>(ns), dim_cas{});
  for (dim_cas& cas : dd.cas) {
    // K = M M^T + 0.1 I, symmetric positive definite.
    double m[3][3];
    for (auto& ligne : m)
      for (double& e : ligne) e = u(aleas);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        cas.k[3 * j + i] =
            m[i][0] * m[j][0] + m[i][1] * m[j][1] + m[i][2] * m[j][2] + (i == j ? 0.1 : 0.0);
    cas.a_var.resize(static_cast<std::size_t>(nv));
    for (dim_vecteur& a : cas.a_var) a = {u(aleas), u(aleas), u(aleas)};
    const dim_vecteur d0{0.01 * u(aleas), 0.01 * u(aleas), 0.01 * u(aleas)};
    for (int i = 0; i < 3; ++i) {
      cas.residu[i] = 0.0;
      for (int v = 0; v < nv; ++v) cas.residu[i] += cas.a_var[v][i] * x0[v];
      for (int j = 0; j < 3; ++j) cas.residu[i] += cas.k[3 * j + i] * d0[j];
    }
    const int p = static_cast<int>(aleas() % 13);
    for (int r = 0; r < p; ++r) {
      const double y = 0.3 * u(aleas), z = 0.5 * u(aleas), signe = aleas() % 2 ? 1.0 : -1.0;
      const dim_vecteur a{signe, signe * z, -signe * y};
      const double b =
          a[0] * d0[0] + a[1] * d0[1] + a[2] * d0[2] + (aleas() % 5 ? 0.01 * marge(aleas) : 0.0);
      cas.points.push_back({a, b});
      cas.b_d_eps.push_back(b);
    }
  }
  if (depart) *depart = x0;
}

class dim_programme_test : public noyau_test {};

TEST_F(dim_programme_test, random_programmes_agree_with_glpk_on_the_whole_programme) {
  std::mt19937 aleas(55);
  int optimaux = 0, vides = 0;
  for (int essai = 0; essai < 72; ++essai) {
    const int nv = 1 + essai % 8, ns = 1 + static_cast<int>(aleas() % 60);
    dim_donnees dd;
    std::vector<double> c;
    programme_aleatoire(aleas, nv, ns, dd, c);
    // One trial in six is made empty: two rows of one case that cannot both hold.
    const bool vide = essai % 6 == 5;
    if (vide) {
      dim_cas& cas = dd.cas[static_cast<std::size_t>(aleas() % ns)];
      for (const double signe : {1.0, -1.0}) {
        cas.points.push_back({{signe, 0.0, 0.0}, -1.0});
        cas.b_d_eps.push_back(-1.0);
      }
    }
    SCOPED_TRACE(::testing::Message() << "trial " << essai << " nv " << nv << " ns " << ns);
    const reference ref = resoudre_glpk(dd, c);
    dim_base_programme base;
    base.marques.assign(static_cast<std::size_t>(nv), 1);
    const int ier = dim_resoudre_programme(dd, c, base);
    if (vide) {
      ++vides;
      EXPECT_EQ(ref.statut, GLP_NOFEAS);
      EXPECT_NE(ier, 0);
      continue;
    }
    ASSERT_EQ(ref.statut, GLP_OPT);
    ++optimaux;
    ASSERT_EQ(ier, 0);
    double f = 0.0;
    for (int v = 0; v < nv; ++v) f += c[v] * dd.x[v];
    EXPECT_NEAR(f, ref.f, 1e-9 * (1.0 + std::abs(ref.f)));
    // A vertex in general position: the optimum is unique, in the areas and the increments.
    for (int v = 0; v < nv; ++v) EXPECT_NEAR(dd.x[v], ref.x[v], 1e-7) << "variable " << v;
    for (int s = 0; s < ns; ++s)
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(dd.cas[s].x_deforms[i], ref.d[s][i], 1e-7) << "case " << s;
    // The next programme starts from the cases of the optimal base: at most one per row of
    // a vertex, each with its rows, and the variable rows.
    EXPECT_LE(base.cas.size(), static_cast<std::size_t>(nv));
    std::size_t lignes = static_cast<std::size_t>(nv);
    for (int s : base.cas) lignes += dd.cas[s].points.size();
    EXPECT_EQ(base.marques.size(), lignes);
    int marques = 0;
    for (int m : base.marques) marques += m;
    EXPECT_EQ(marques, nv);

    // The same programme started from that base is solved in one round, to the same optimum.
    std::ostringstream trace;
    unite_connecter(unite_trace, trace);
    zn8_par().zn8_par_unite_trace_optimisation = unite_trace;
    const std::vector<double> x = dd.x;
    EXPECT_EQ(dim_resoudre_programme(dd, c, base), 0);
    for (int v = 0; v < nv; ++v) EXPECT_NEAR(dd.x[v], x[v], 1e-9);
    EXPECT_NE(trace.str().find("==> Programme reduit - Tours :           1 "), std::string::npos)
        << trace.str();
    zn8_par().zn8_par_unite_trace_optimisation = 0;
    unite_fermer(unite_trace);
  }
  EXPECT_EQ(optimaux, 60);
  EXPECT_EQ(vides, 12);
}

// The trust region of the second optimiser bounds each variable's change, either way, by
// its own part of the radius; the next programme, started from the load cases of the last
// optimum, finds the optimum of the whole programme.
TEST_F(dim_programme_test, a_trust_region_bounds_each_variable_by_its_part) {
  std::mt19937 aleas(56);
  int optimaux = 0, bornes_atteintes = 0;
  for (int essai = 0; essai < 24; ++essai) {
    const int nv = 2 + essai % 6, ns = 1 + static_cast<int>(aleas() % 20);
    dim_donnees dd;
    std::vector<double> c;
    std::vector<double> x0;
    programme_aleatoire(aleas, nv, ns, dd, c, &x0);
    // Taken from its known feasible point, as the optimiser takes it from an accepted design:
    // no change stays feasible, whatever the region.
    for (int v = 0; v < nv; ++v) {
      dd.b_vars[v] += x0[v];
      for (dim_cas& cas : dd.cas)
        for (int i = 0; i < 3; ++i) cas.residu[i] -= cas.a_var[v][i] * x0[v];
    }
    dd.rayon = 0.05;
    for (int v = 0; v < nv; ++v)
      dd.parts_rayon.push_back(v % 3 == 0 ? 1.0 : v % 3 == 1 ? 0.5 : 1.0 / 64.0);
    SCOPED_TRACE(::testing::Message() << "trial " << essai << " nv " << nv << " ns " << ns);
    const reference ref = resoudre_glpk(dd, c);
    dim_base_programme base;
    base.marques.assign(2 * static_cast<std::size_t>(nv), 0);
    const int ier = dim_resoudre_programme(dd, c, base);
    ASSERT_EQ(ref.statut, GLP_OPT);
    ++optimaux;
    ASSERT_EQ(ier, 0);
    double f = 0.0;
    for (int v = 0; v < nv; ++v) {
      f += c[v] * dd.x[v];
      const double borne = dd.rayon * dd.parts_rayon[v];
      EXPECT_LE(std::abs(dd.x[v]), borne * (1.0 + 1e-12)) << "variable " << v;
      if (dd.parts_rayon[v] < 1.0 && std::abs(dd.x[v]) > borne * (1.0 - 1e-9)) ++bornes_atteintes;
    }
    EXPECT_NEAR(f, ref.f, 1e-9 * (1.0 + std::abs(ref.f)));

    // The next programme of the walk, in a wider region, starts from the load cases that
    // held this optimum, with no marked base: other cases bind there, and it reaches the
    // optimum of the whole programme all the same.
    dd.rayon = 0.5;
    const reference ref_2 = resoudre_glpk(dd, c);
    dim_base_programme suite = dim_base_des_cas(dd, base.cas);
    ASSERT_EQ(ref_2.statut, GLP_OPT);
    ASSERT_EQ(dim_resoudre_programme(dd, c, suite), 0);
    double f_2 = 0.0;
    for (int v = 0; v < nv; ++v) f_2 += c[v] * dd.x[v];
    EXPECT_NEAR(f_2, ref_2.f, 1e-9 * (1.0 + std::abs(ref_2.f)));
    for (int s = 0; s < ns; ++s)
      for (std::size_t r = 0; r < dd.cas[s].points.size(); ++r) {
        const dim_vecteur& a = dd.cas[s].points[r].a;
        const dim_vecteur& d = dd.cas[s].x_deforms;
        EXPECT_LE(a[0] * d[0] + a[1] * d[1] + a[2] * d[2], dd.cas[s].b_d_eps[r] + 1e-9) << "case " << s;
      }
  }
  EXPECT_EQ(optimaux, 24);
  // The narrowed parts bind the optimum in some trials: the test does not pass on a region
  // that never acts.
  EXPECT_GE(bornes_atteintes, 4);
}

}  // namespace
