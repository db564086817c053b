#include "reader/and_expressions.h"

#include <cmath>

#include "lecteur_test.h"
#include "reader/and_global.h"
#include "reader/and_fonctions.h"

namespace {

using termes_t = std::vector<std::string>;

class and_expressions_test : public lecteur_test {};

const std::string precedence = "E10: SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE";
const std::string division = "E10: DIVISION PAR ZERO DANS EXPRESSION";
const std::string resultat = "E10: RESULTAT NUMERIQUE INCORRECT DANS EXPRESSION";
const std::string concatenation = "E10: OPERANDES DE CONCATENATION INCORRECTS DANS EXPRESSION";

std::string arguments(const std::string& nom) {
  return "E10: ARGUMENT(S) DE " + nom + std::string(16 - nom.size(), ' ') +
         " INCORRECT(S) (TYPE ,NOMBRE OU VALEUR)";
}

TEST_F(and_expressions_test, arithmetic) {
  const cas_termes table[] = {
      {"(2+3*4)", {"14"}},
      {"(2**3*4)", {"32"}},
      {"(8/2/2)", {"2"}},
      {"(7/2)", {"3"}},
      {"(-7/2)", {"-3"}},
      {"(2**3**2)", {precedence}},
      {"(3*-2)", {precedence}},
      {"(3*(-2))", {"-6"}},
      {"((1))", {"1"}},
      {"(1+0.5)", {"1.5f"}},
      {"(1+0.1D0)", {"1.1000000000000001d"}},  // 1 passes through single precision, exactly
      {"(16777217+0.0D0)", {"16777216d"}},     // 2**24 + 1 has no single-precision value
      {"(16777217/1) (16777219/2)", {"16777216", "8388610"}},  // the single quotient, truncated
      {"(0.1+0.1D0)", {"0.20000000149011612d"}},
      {"(1.5D0*2)", {"3d"}},
      {"(2.0**0.5)", {"1.41421354f"}},
      {"(2**30)", {"1073741824"}},
      {"(2**(-1)) (1**(-5)) ((-1)**(-3)) (5**0)", {"0", "1", "-1", "1"}},
      {"(2**-1)", {precedence}},          // a sign only at the start of a parenthesis
      {"(-8.0**0.5)", {"-2.82842708f"}},  // ** binds tighter than the sign
      {"(1,2,3)", {"1", "2", "3"}},
      {"(1,(2,3))", {"1", "2", "3"}},
      {"(1\n+2)", {"3"}},  // a line end inside the parentheses is ignored
      {"()", {precedence}},
      {"(1 2)", {precedence}},
      {"(1=2)", {precedence}},
      {"(1", {precedence}},  // the end of the file inside an expression
      {"(1+1D5)", {"E9:1 : TERME INCORRECT OU AMBIGU"}},
      {"3 * (1+1)", {"2", "2", "2"}},
      {"2 * (1,2)", {"E10: ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR"}},
      {"(1) A (3)", {"1", "2", "3"}},
      {"- (1)", {"E10: OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE"}},
  };
  verifier_termes(table);
}

TEST_F(and_expressions_test, division_by_zero_and_overflow_are_refused) {
  const cas_termes table[] = {
      {"(1/0)", {division}},           {"(1.0/0.0)", {division}},
      {"(1.0D0/0)", {division}},       {"(2147483647+1)", {resultat}},
      {"(-2147483647-2)", {resultat}}, {"(65536*65536)", {resultat}},
      {"(2**31)", {resultat}},         {"(1.0E20*1.0E20)", {resultat}},
      {"((-8.0)**0.5)", {resultat}},   {"(1.0D200*1.0D200)", {resultat}},
  };
  verifier_termes(table);
}

TEST_F(and_expressions_test, strings_join_into_names) {
  const cas_termes table[] = {
      {"('P'+12)", {"P12"}},
      {"('p'+(-3))", {"P-3"}},
      {"('AB'+'cd')", {"ABCD"}},
      {"('A'*2)", {concatenation}},
      {"(1+'A')", {concatenation}},
      {"('A'+1.5)", {concatenation}},
      {"('P'+12) * 2", {"P12", "E10: ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR"}},
  };
  verifier_termes(table);
  // A joined string longer than a term's text is refused.
  std::string long_texte = "('" + std::string(100, 'A') + "'\n+'" + std::string(100, 'B') + "')";
  EXPECT_EQ(termes_de(long_texte), termes_t{concatenation});
}

TEST_F(and_expressions_test, functions) {
  const cas_termes table[] = {
      {"(SIN(1))", {arguments("SIN")}},
      {"(SINUS(1.0))", {"E10: FONCTION SINUS            NON DEFINIE"}},
      {"(SIN(1.0,2.0))", {arguments("SIN")}},
      {"(MAX(2, 3.5D0))", {"3.5d"}},
      {"(MIN(3, 2)) (MAX(1.5, 2))", {"2", "2f"}},
      {"(ENT(-2.7)) (ENT(7))", {"-2", "7"}},
      {"(ABS(-3)) (abs(-2.5))", {"3", "2.5f"}},
      {"(REEL(2)) (DBLE(0.1)) (DBLE(3))", {"2f", "0.10000000149011612d", "3d"}},
      {"(LOG(0.0))", {arguments("LOG")}},
      {"(LOG(-1.0))", {arguments("LOG")}},
      {"(ASIN(1.5))", {arguments("ASIN")}},
      {"(TAN(1.5707964))", {arguments("TAN")}},
      {"(ENT(1.0E20))", {arguments("ENT")}},
      {"(ABS(-2147483647-1))", {arguments("ABS")}},
      {"(EXP(100.0))", {arguments("EXP")}},  // beyond the single range
      {"(REEL(1.0D200))", {arguments("REEL")}},
      {"(XCLOT(0.0, 10.0, 1.0))", {arguments("XCLOT")}},
      {"(XCLOT(100.0, 1000.0, 0.0)) (YCLOT(100, 1000, 0.0))", {"0f", "0f"}},
      // At the start point, under a negative cosine of the tangent angle (a**2 / r**2 / 2 = 2):
      // zero, not minus zero.
      {"(XCLOT(100.0, 50.0, 0.0)) (YCLOT(100.0, 50.0, 0.0))", {"0f", "0f"}},
      {"(CPTR('I'))", {arguments("CPTR")}},
      {"(SIN())", {precedence}},
      {"(SIN 1.0)", {precedence}},
  };
  verifier_termes(table);
}

TEST_F(and_expressions_test, function_values_match_the_libraries) {
  donnees("(SIN(1.0)) (cos(0.5D0)) (ATAN(1.0D0)*4) (EXP(1.0)) (LOG(10.0D0)) (ACOS(-1.0D0))\n");
  std::vector<double> attendu = {
      static_cast<double>(static_cast<float>(std::sin(1.0))), std::cos(0.5),  M_PI,
      static_cast<double>(static_cast<float>(std::exp(1.0))), std::log(10.0), M_PI};
  for (double a : attendu) {
    bool erreur = false;
    and_lire_terme(erreur);
    const and_global_etat& g = and_global();
    double v = g.and_type_terme == type_reel ? static_cast<double>(g.and_var_reel) : g.and_var_reel_d;
    EXPECT_DOUBLE_EQ(v, a);
  }
}

// The clothoid point by Simpson integration of the tangent direction, as an independent check:
// the curvature grows as l / a**2 from the origin, the start point is at l0 = a**2 / r.
void point_par_integration(double a, double r, double s, double& x, double& y) {
  double l0 = a * a / r;
  auto theta = [a](double l) { return l * l / (2 * a * a); };
  const int n = 20000;
  double h = s / n;
  x = y = 0;
  for (int i = 0; i <= n; ++i) {
    double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
    double angle = theta(l0 + i * h) - theta(l0);
    x += w * std::cos(angle);
    y += w * std::sin(angle);
  }
  x *= h / 3;
  y *= h / 3;
}

TEST(clotho, matches_an_independent_integration) {
  and_global_reinitialiser();
  struct cas {
    double a, r, s;
  };
  for (cas c : {cas{100, 1000, 50}, cas{200, 400, 60}, cas{150, 300, 100}, cas{50, 0.5e6, 20}}) {
    double x = 0, y = 0, xi = 0, yi = 0;
    bool erreur = true;
    clotho(c.a, c.r, c.s, x, y, erreur);
    EXPECT_FALSE(erreur);
    point_par_integration(c.a, c.r, c.s, xi, yi);
    EXPECT_NEAR(x, xi, 1e-6) << c.a << " " << c.r << " " << c.s;
    EXPECT_NEAR(y, yi, 1e-6) << c.a << " " << c.r << " " << c.s;
  }
  // Start point at the origin (a**2 / r <= 0.001), small length: close to (s, s**3 / (6 a**2)).
  double x = 0, y = 0;
  bool erreur = true;
  clotho(100, 1e8, 5, x, y, erreur);
  EXPECT_NEAR(x, 5, 1e-6);
  EXPECT_NEAR(y, 125.0 / 60000.0, 1e-8);
  clotho(100, -1000, 0, x, y, erreur);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  clotho(1e-7, 1000, 1, x, y, erreur);
  EXPECT_TRUE(erreur);
  clotho(1, 1, 1000, x, y, erreur);  // far out: the series does not converge in 11 terms
  EXPECT_TRUE(erreur);
  and_global_reinitialiser();
}

}  // namespace
