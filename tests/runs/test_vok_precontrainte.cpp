// Whole runs of a prestressed beam verified under a post-tensioned load set without
// phases, by weighted laws and by return to state zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// The 150 mm2 strand at (0.2, 0.15), directly in the concrete or in a 60 mm duct.
const std::string cable_direct =
    "   PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n";
const std::string cable_en_gaine =
    "   GAIN G TITR 'Gaine' DIAM 60 POIN NUME 21 Y 0.2 Z 0.15 FIN_POIN\n" + cable_direct +
    "   FIN_GAIN\n";

// A 0.4 x 0.8 m beam of prestressed concrete holding one 150 mm2 strand and two bars;
// one load set at ELS_CAR: G, P with the strand tensioned to 1100 MPa and injected, Q.
// `editions` come between the load set and the verification.
std::string poutre_precontrainte(const std::string& options, const std::string& cable = cable_direct,
                                 const std::string& editions = "") {
  return poutre_precontrainte_chargee(options, cable) + editions +
         "JUST P SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

std::size_t compter(const std::vector<std::string>& lignes, std::string_view texte) {
  return static_cast<std::size_t>(std::count_if(lignes.begin(), lignes.end(), [&](const std::string& l) {
    return l.find(texte) != std::string::npos;
  }));
}

// The numbers that follow `debut` on the lines holding it, in note order.
std::vector<double> valeurs(const std::vector<std::string>& lignes, std::string_view debut) {
  std::vector<double> v;
  for (const std::string& l : lignes)
    if (const std::size_t i = l.find(debut); i != std::string::npos)
      v.push_back(std::stod(l.substr(i + debut.size())));
  return v;
}

using vok_precontrainte = execution_vok;

TEST_F(vok_precontrainte, a_post_tensioned_beam_by_weighted_laws) {
  const resultat_vok r = lancer_donnees(poutre_precontrainte(""));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(compter(note, "    ===> Methode  de justification : Pond\xE9ration loi"), 1u);
  // The default factors give two G+P combinations (G 1.05/0.95 with P 1.1/0.9: four) and
  // two weighted Q efforts (1 and 0): one prestress solve per G+P, one combined solve per
  // G+P and Q, each with its console line.
  const std::vector<std::string> sortie = r.lignes();
  const std::size_t solves = compter(sortie, "==> Equilibre sous :");
  EXPECT_EQ(compter(sortie, "Non Equilibre"), 0u) << r.sortie;
  EXPECT_EQ(solves, 4u + 4u * 2u) << r.sortie;
  // After each justified combined solve: the coating title and its console line.
  EXPECT_EQ(compter(note, "Justification zone d'enrobage des cables injectes"), 8u);
  EXPECT_EQ(compter(sortie, " ==> Zone d'enrobage de precontrainte : "), 8u);
  EXPECT_EQ(compter(note, "Retour \xE9tat 0"), 0u);
}

TEST_F(vok_precontrainte, return_to_state_zero_instantaneous) {
  const resultat_vok r = lancer_donnees(poutre_precontrainte("OPTI RETO INST\n"));
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  EXPECT_EQ(compter(note, "    ===> Methode  de justification : Retour \xE9tat 0 Instantane"), 1u);
  // Under "INST" a note precedes every combined solve.
  EXPECT_EQ(
      compter(note, "Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE'"),
      8u);
  EXPECT_EQ(compter(r.lignes(), " ==> Zone d'enrobage de precontrainte : "), 8u);
}

TEST_F(vok_precontrainte, a_strand_in_a_duct_verifies_like_one_in_the_concrete) {
  // In its duct the strand lies in the same concrete as when placed there directly, so
  // both ways run the same solves and coating checks, by either method. Only the concrete
  // differs: the duct takes pi x 0.06^2 / 4 m2 from it instead of the strand's 150 mm2.
  // The note writes areas to 1e-5 m2.
  const double aire_gaine = 3.1415927 * 0.06 * 0.06 / 4.0;
  const double aire_cable = 150e-6;
  for (const std::string options : {"", "OPTI RETO INST\n"}) {
    SCOPED_TRACE(options);
    const resultat_vok direct =
        lancer_donnees(poutre_precontrainte(options, cable_direct, "EDIT SECT P\n"));
    ASSERT_EQ(direct.statut, 0) << direct.sortie;
    const std::vector<std::string> note_direct = lignes("calc.txt");
    const resultat_vok gaine =
        lancer_donnees(poutre_precontrainte(options, cable_en_gaine, "EDIT SECT P\n"));
    ASSERT_EQ(gaine.statut, 0) << gaine.sortie;
    const std::vector<std::string> note_gaine = lignes("calc.txt");

    for (std::string_view texte : {"==> Equilibre sous :", " ==> Zone d'enrobage de precontrainte : "})
      EXPECT_EQ(compter(gaine.lignes(), texte), compter(direct.lignes(), texte)) << texte;
    EXPECT_EQ(compter(gaine.lignes(), "Non Equilibre"), 0u) << gaine.sortie;
    EXPECT_EQ(compter(note_gaine, "Justification zone d'enrobage des cables injectes"), 8u);

    const std::vector<double> aires_direct = valeurs(note_direct, "Aire      (m2) : ");
    const std::vector<double> aires_gaine = valeurs(note_gaine, "Aire      (m2) : ");
    ASSERT_EQ(aires_gaine.size(), aires_direct.size());
    ASSERT_GE(aires_gaine.size(), 2u);
    // Gross: the concrete outline alone. Net: the strand, or the duct, takes its room from
    // the concrete and the steels weigh nothing.
    EXPECT_NEAR(aires_direct[0], 0.32, 6e-6);
    EXPECT_NEAR(aires_gaine[0], 0.32, 6e-6);
    EXPECT_NEAR(aires_direct[1], 0.32 - aire_cable, 6e-6);
    EXPECT_NEAR(aires_gaine[1], 0.32 - aire_gaine, 6e-6);
  }
}

// A 0.4 x 0.8 m rectangle of C40 centred on the origin of the geometric frame, with a
// 150 mm2 strand at the centroid tensioned to 1100 MPa and injected, under a load set
// already weighted (factors 1): G of no effort, P with `p` (N in MN), then `q`.
std::string carre_centre(const std::string& options, const std::string& precontrainte,
                         const std::string& etat, const std::string& p, const std::string& q = "") {
  return "VOK\n" + options +
         "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Rectangle'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y -0.2 Z -0.4 NUME 2 Y 0.2 Z -0.4 NUME 3 Y 0.2 Z 0.4 NUME 4 Y -0.2 Z 0.4 FIN_POIN\n"
         "  PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0 Z 0 FIN_POIN FIN_PREC\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT P TITR 'Centre' REPE GEOM PREC " +
         precontrainte + " POST\n ETAT " + etat +
         " POND\n"
         "  EFFO G TITR 'G' N 0 FIN_EFFO\n"
         "  EFFO P TITR 'P' " +
         p + " TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n" + q +
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST P SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

// One solve of the note: its section strains and the stresses at the four corners.
struct solve_note {
  std::string situation;
  double ex = 0, ry = 0, rz = 0;
  std::vector<double> contraintes;  ///< at points 1 to 4 of the concrete, MPa
  double surtension = 0;            ///< D_sig_P of the strand, MPa
  double contrainte_cable = 0;      ///< Sig final of the strand, MPa
};

std::vector<solve_note> solves(const std::vector<std::string>& note) {
  std::vector<solve_note> r;
  for (std::size_t i = 0; i < note.size(); ++i) {
    const std::string& l = note[i];
    if (l.find("- Situation    : ") != std::string::npos) {
      r.emplace_back();
      r.back().situation = std::string(sans_blancs(l.substr(l.find(": ") + 2)));
    } else if (r.empty()) {
      continue;
    } else if (const auto k = l.find("* Ex: "); k != std::string::npos) {
      r.back().ex = std::stod(l.substr(k + 6));
    } else if (const auto k = l.find("* Ry: "); k != std::string::npos) {
      r.back().ry = std::stod(l.substr(k + 6));
    } else if (const auto k = l.find("* Rz: "); k != std::string::npos) {
      r.back().rz = std::stod(l.substr(k + 6));
    } else if (l.rfind("         31 ", 0) == 0) {
      // Num_Cable y z D_eps_P D_sig_P Eps_final Sig_final
      std::istringstream champs(l);
      double v[7];
      for (double& x : v) champs >> x;
      r.back().surtension = v[4];
      r.back().contrainte_cable = v[6];
    } else {
      std::istringstream champs(l);
      int numero = 0;
      double y = 0, z = 0, eps = 0, sigma = 0;
      if ((champs >> numero >> y >> z >> eps >> sigma) && numero >= 1 && numero <= 4 &&
          std::abs(std::abs(y) - 0.2) < 1e-9 && std::abs(std::abs(z) - 0.4) < 1e-9)
        r.back().contraintes.push_back(sigma);
    }
  }
  return r;
}

// The strand's 1100 MPa on 150 mm2 compress the concrete, 0.32 m2 less the strand's room.
constexpr double force_cable = 1100.0 * 150e-6;                   // MN
constexpr double aire_beton = 0.4 * 0.8 - 150e-6;                 // m2
constexpr double contrainte_uniforme = force_cable / aire_beton;  // 0.515867 MPa
// The secant modulus of C40 in service at 28 days, Ecm = 22000 (fcm / 10)^0.3 MPa with
// fcm = fck + 8: the loading at 28 days has no creep yet.
const double ecm_c40 = 22000.0 * std::pow(48.0 / 10.0, 0.3);  // 35220.5 MPa

TEST_F(vok_precontrainte, a_strand_at_the_centroid_compresses_the_section_uniformly) {
  // Hyperstatic prestress: the P effort holds nothing and the tensioned strand pulls on the
  // concrete. Total prestress: the P effort is the strand's force itself, the unbonded
  // strand adding nothing. Either way: no curvature, P / A on every point.
  for (const auto& [precontrainte, p] : {std::pair{"HYPE", "N 0"}, std::pair{"TOTA", "N 0.165"}}) {
    SCOPED_TRACE(precontrainte);
    const resultat_vok r = lancer_donnees(carre_centre("", precontrainte, "ELS CARA SITU SERV", p));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<solve_note> s = solves(lignes("calc.txt"));
    ASSERT_EQ(s.size(), 1u);  // the prestress solve; no Q, no combined solve
    EXPECT_EQ(s[0].ry, 0.0);
    EXPECT_EQ(s[0].rz, 0.0);
    EXPECT_NEAR(s[0].ex, contrainte_uniforme / ecm_c40, 1e-9);
    ASSERT_EQ(s[0].contraintes.size(), 4u);
    for (double sigma : s[0].contraintes) EXPECT_NEAR(sigma, contrainte_uniforme, 6e-6);
    EXPECT_EQ(s[0].contrainte_cable, -1100.0);
  }
}

TEST_F(vok_precontrainte, return_to_state_zero_instantaneous_and_identical_at_infinite_term) {
  // ELS_QP in EXPLOITATION_INFINIE: the prestress solve is on the infinite-term law in both
  // variants. Then, under a Q of no effort, "IDEN" stays on that law while "INST" loads on
  // the service law (short term). The strand, bonded back to state zero and set in its
  // permanent state, carries the same force in either case, so the concrete keeps P / A
  // and no curvature; only the strain follows the modulus: "IDEN" finds the prestress
  // solve's strain again, "INST" the strain of Ecm. The bonded strand's overstress since
  // state zero is Ep = 195000 MPa times that strain.
  std::vector<solve_note> variante[2];
  std::size_t notes[2];
  const char* const options[2] = {"OPTI RETO INST\n", "OPTI RETO IDEN\n"};
  for (int v = 0; v < 2; ++v) {
    const resultat_vok r = lancer_donnees(carre_centre(options[v], "TOTA", "ELS QUAS SITU INFI",
                                                       "N 0.165", "  EFFO Q TITR 'Q' N 0 FIN_EFFO\n"));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    variante[v] = solves(note);
    notes[v] =
        compter(note, "Attention : En BP l'\xE9tape qui suit le retour \xE0 l'etat 0 est 'EN SERVICE'");
    EXPECT_EQ(
        compter(r.lignes(), "==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees"),
        1u);
  }
  const auto& [inst, iden] = variante;
  ASSERT_EQ(inst.size(), 2u);  // prestress solve, then the combined solve
  ASSERT_EQ(iden.size(), 2u);
  // What differs: the state of the combined solve, its strain, and the note of "INST".
  EXPECT_EQ(notes[0], 1u);
  EXPECT_EQ(notes[1], 0u);
  EXPECT_EQ(inst[1].situation, "EXPLOITATION_SERVICE");
  EXPECT_EQ(iden[1].situation, "EXPLOITATION_INFINIE");
  EXPECT_NEAR(inst[1].ex, contrainte_uniforme / ecm_c40, 1e-9);
  EXPECT_EQ(iden[1].ex, iden[0].ex);
  EXPECT_LT(inst[1].ex, iden[1].ex);  // creep softens the infinite-term law
  // What agrees: the prestress solves, the stresses and the strand's tension.
  EXPECT_EQ(inst[0].situation, "EXPLOITATION_INFINIE");
  EXPECT_EQ(iden[0].situation, "EXPLOITATION_INFINIE");
  EXPECT_EQ(inst[0].ex, iden[0].ex);
  for (const std::vector<solve_note>* v : {&inst, &iden})
    for (const solve_note& s : *v) {
      EXPECT_EQ(s.ry, 0.0);
      EXPECT_EQ(s.rz, 0.0);
      ASSERT_EQ(s.contraintes.size(), 4u);
      for (double sigma : s.contraintes) EXPECT_NEAR(sigma, contrainte_uniforme, 6e-6);
      EXPECT_EQ(s.contrainte_cable, -1100.0);
    }
  EXPECT_EQ(inst[0].surtension, 0.0);
  EXPECT_NEAR(inst[1].surtension, 195000.0 * inst[1].ex, 1e-4);
  EXPECT_NEAR(iden[1].surtension, 195000.0 * iden[1].ex, 1e-4);
}

// The coating circle of the strand at the centroid of carre_centre's rectangle, now with
// four bars of 16 mm at (+-0.15, +-0.35), at ELS_QP: the prestress solve under P, the strand
// injected, then the combined solve under P + Q, Q being the normal force `q` (MN). The
// concrete's `coefficient` of the coating zone at ELS_QP is given by a "PARA" list, or left
// at its default of 0 when empty.
std::string enrobage_centre(const std::string& q, const std::string& coefficient) {
  const std::string beton = coefficient.empty()
                                ? "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
                                : "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI\n"
                                  " SITU EXPL SERV TITR 'Service' PARA COEF ELS QUAS ENRO " +
                                      coefficient + " FIN_PARA FIN_SITU\nFIN_MATE\n";
  return "VOK\n" + beton +
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Rectangle'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y -0.2 Z -0.4 NUME 2 Y 0.2 Z -0.4 NUME 3 Y 0.2 Z 0.4 NUME 4 Y -0.2 Z 0.4 FIN_POIN\n"
         "  PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0 Z 0 FIN_POIN FIN_PREC\n"
         "  FERR F TITR 'Aciers' MATE HA DIAM 16\n"
         "   POIN NUME 11 Y -0.15 Z -0.35 NUME 12 Y 0.15 Z -0.35 NUME 13 Y 0.15 Z 0.35\n"
         "        NUME 14 Y -0.15 Z 0.35 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT P TITR 'Centre' REPE GEOM PREC TOTA POST\n"
         " ETAT ELS QUAS SITU SERV POND\n"
         "  EFFO G TITR 'G' N 0 FIN_EFFO\n"
         "  EFFO P TITR 'P' N 0.165 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n"
         "  EFFO Q TITR 'Q' N " +
         q +
         " FIN_EFFO\n"
         " FIN_ETAT\n"
         "FIN_SOLL\n"
         "JUST P SOLL L FIN_JUST\n"
         "FIN_CALC\n";
}

TEST_F(vok_precontrainte, the_coating_circle_fails_where_the_concrete_around_the_strand_is_stretched) {
  // Under P alone the bars, which carry no compression, take nothing: the concrete has
  // P / A, the strain x1 = P / (A Ecm), and the strand is bonded there. A tension T then
  // stretches the whole section: the concrete carries nothing and the bars and the
  // strand's overstress take 0.165 - T = (Es As + Ep Ap) x - Ep Ap x1. On its linear
  // uncracked behaviour (Ecm at 28 days, no creep yet) every point of the circle reads
  // Ecm x, a tension, while the serviceability law reads 0 there. The limit is
  // coefficient x fctm(28) = 0.3 x 40^(2/3) = 3.5088 MPa: by default 0, decompression.
  const double x1 = contrainte_uniforme / ecm_c40;
  const double es_as = 200000.0 * 4 * 3.14159265358979 * 0.008 * 0.008;
  const double ep_ap = 195000.0 * 150e-6;
  const double tendue = ecm_c40 * (0.165 - 0.2 + ep_ap * x1) / (es_as + ep_ap);  // -6.4052 MPa
  const double fctm = 0.3 * std::pow(40.0, 2.0 / 3.0);
  struct cas {
    const char* nom;
    std::string q, coefficient;
    bool justifiee;
    double contrainte, limite;  ///< of each of the ten points, when they fail
  };
  const cas cases[] = {
      {"compressed, default limit 0", "0", "", true, 0, 0},
      {"decompressed, default limit 0", "-0.2", "", false, tendue, 0.0},
      {"compressed above PARA 0.1 fctm", "0", "0.1", true, 0, 0},
      {"compressed below PARA 1 fctm", "0", "1.", false, contrainte_uniforme, fctm},
      {"decompressed, PARA 0.1 fctm", "-0.2", "0.1", false, tendue, 0.1 * fctm},
  };
  for (const cas& c : cases) {
    SCOPED_TRACE(c.nom);
    const resultat_vok r = lancer_donnees(enrobage_centre(c.q, c.coefficient));
    ASSERT_EQ(r.statut, 0) << r.sortie;
    const std::vector<std::string> sortie = r.lignes();
    EXPECT_EQ(compter(sortie, "Non Equilibre"), 0u) << r.sortie;
    EXPECT_EQ(compter(sortie, "==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees"),
              c.justifiee ? 1u : 0u);
    EXPECT_EQ(
        compter(sortie, "==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees"),
        c.justifiee ? 0u : 1u);
    const std::vector<std::string> note = lignes("calc.txt");
    EXPECT_EQ(compter(note, "Toutes les zones d'enrobage de precontainte sont justifiees"),
              c.justifiee ? 1u : 0u);
    // Each failing point: its bullet, then its stress and the limit, MPa.
    EXPECT_EQ(compter(note, "- Contrainte limite depassee en y:"), c.justifiee ? 0u : 10u);
    const std::vector<double> contraintes = valeurs(note, "* Valeur contrainte        :");
    const std::vector<double> limites = valeurs(note, "* Valeur contrainte limite :");
    ASSERT_EQ(contraintes.size(), c.justifiee ? 0u : 10u);
    ASSERT_EQ(limites.size(), contraintes.size());
    for (std::size_t k = 0; k < contraintes.size(); ++k) {
      EXPECT_NEAR(contraintes[k], c.contrainte, 6e-5 * std::abs(c.contrainte));
      EXPECT_NEAR(limites[k], c.limite, 6e-5 * c.limite);
    }
  }
}

}  // namespace
