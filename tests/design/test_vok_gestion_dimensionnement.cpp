// The design command: its grammar and errors, the iteration loop (with a stand-in
// designer), the design pass and its outcomes, the reinforced-concrete designer against a
// hand calculation, the bookkeeping of the designed steel and its write-back into explicit
// and automatic bar zones.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "design/dimensionnement_test.h"
#include "domain/vok_classe_selection_acier.h"
#include "domain/vok_classe_sollicitations.h"
#include "driver/vok_options.h"
#include "kernel/zn8_dim.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_noyau.h"
#include "support/capacite_exacte.h"
#include "support/crochets_noyau.h"
#include "verification/vok_gestion_justifications.h"

namespace {

const std::string erreur = " Erreur de commande : ";

// One weighted ultimate block of pure bending My (MN.m) on S1.
std::string flexion(const std::string& nom, double my) {
  char texte[300];
  std::snprintf(texte, sizeof texte,
                "SOLL %s SECT S1 TITR 'Flexion' REPE GEOM\n"
                " ETAT ELU DURA SITU EXPL SERV POND EFFO G TITR 'M' MY %.4f FIN_EFFO FIN_ETAT\n"
                "FIN_SOLL\n",
                nom.c_str(), my);
  return texte;
}

// A 0.3 x 0.5 (or `b` x `h`) concrete section S1 centred on the origin, holding the bar zones
// of `zones`.
std::string section(const std::string& zones, double b = 0.3, double h = 0.5) {
  char contour[300];
  std::snprintf(contour, sizeof contour,
                "SECT S1 TITR 'S'\n CONT C1 TITR 'Beton' MATE C30\n"
                "  POIN NUME 1 Y %.3f Z %.3f NUME 2 Y %.3f Z %.3f NUME 3 Y %.3f Z %.3f"
                " NUME 4 Y %.3f Z %.3f FIN_POIN\n",
                -b / 2, -h / 2, b / 2, -h / 2, b / 2, h / 2, -b / 2, h / 2);
  return contour + zones + " FIN_CONT\nFIN_SECT\n";
}

// A bar zone of `nombre` bars of 16 mm on the line z (m), numbered from `numero`.
std::string barres(const std::string& nom, int nombre, double z, int numero) {
  char texte[300];
  if (nombre == 1)
    std::snprintf(texte, sizeof texte,
                  "  FERR %s TITR 'b' MATE B500 DIAM 16 POIN NUME %d Y 0 Z %.3f FIN_POIN FIN_FERR\n",
                  nom.c_str(), numero, z);
  else
    std::snprintf(texte, sizeof texte,
                  "  FERR %s TITR 'b' MATE B500 DIAM 16 POIN DROI Y_OR -0.1 Z_OR %.3f Y_EX 0.1 Z_EX %.3f"
                  " NOMB %d NUME %d FIN_DROI FIN_POIN FIN_FERR\n",
                  nom.c_str(), z, z, nombre, numero);
  return texte;
}

// The steel area (m2) of the beam's bottom bars (d = 0.44 m, b = 0.30 m) in pure bending
// under M (MN.m), by the parabola-rectangle block at the concrete's ultimate strain 0.0035
// (area factor 17/21, centroid at 99/238 of the depth x) with the steel yielding (f_cd =
// 20 MPa, f_yd = 500 / 1.15 MPa): C = 17/21 b x f_cd, M = C (d - 99/238 x), As = C / f_yd.
double aire_flexion_simple(double m) {
  const double b = 0.30, d = 0.44, fcd = 20.0, fyd = 500.0 / 1.15;
  const double alpha = 17.0 / 21.0, k = 99.0 / 238.0;
  const double c1 = alpha * b * fcd;  // C = c1 x
  const double x = (c1 * d - std::sqrt(c1 * c1 * d * d - 4.0 * c1 * k * m)) / (2.0 * c1 * k);
  EXPECT_GT(0.0035 * (d - x) / x, fyd / 200000.0);  // the steel yields (pivot B, below 0.05)
  EXPECT_LT(0.0035 * (d - x) / x, 0.05);
  return c1 * x / fyd;
}

// The designed area of the beam's bottom bars, from the kernel (3 positions of 16 mm).
double aire_inf(double c) { return 3.0 * (c * (std::numbers::pi * 0.016 * 0.016 / 4.0)); }

}  // namespace

// ---- The command ------------------------------------------------------------------

struct cas_erreur_commande {
  std::string section;  ///< the section text
  std::string bloc;
  std::string message;  ///< the last line of standard output
};

TEST_F(dimensionnement_test, command_errors_are_reported_end_the_command_and_release_the_vectors) {
  std::string poutre_sans_dim = section_poutre();
  poutre_sans_dim.replace(poutre_sans_dim.find("DIAM 16"), 7, "DIAM 16 DIME NON");
  const cas_erreur_commande cas[] = {
      {section_poutre(), "DIME S9 SOLL L1 FIN_DIME",
       "      - Section non definie : " + cadrer("S9", 32)},
      {poutre_sans_dim, "DIME S1 SOLL L1 FIN_DIME",
       "      - Aucun ferraillage dimensionnable d\xE9"
       "fini pour la section : S1"},
      {section_poutre(), "DIME S1 ITER 0 SOLL L1 FIN_DIME", "      -  Nombre d it\xE9rations incorrect"},
      {section_poutre(), "DIME S1 ITERATION 3 SOLL L1 FIN_DIME", "      -  ITERATION interdit en BA"},
      {section_poutre(), "DIME S1 SOLL L1 ITER 3 FIN_DIME",
       "      -  Mot clef  ITER incorrect dans ce contexte"},
      {section_poutre(), "DIME S1 SOLL L9 FIN_DIME",
       "      - Sollicitation non definie : L9 pour la section : S1"},
      {section_poutre(), "DIME S1 FIN_DIME",
       "      - Aucune sollicitation  d\xE9"
       "finie pour la section : S1"},
      {section_poutre(), "DIME S1 CALC FIN_DIME", "      -  Mot clef  CALC incorrect dans ce contexte"},
  };
  for (const auto& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(materiaux_poutre + c.section + flexion("L1", 0.15))) << console.str();
    console.str("");
    EXPECT_TRUE(executer(c.bloc)) << c.bloc;
    ASSERT_FALSE(lignes_console().empty()) << c.bloc;
    EXPECT_EQ(lignes_console().back(), c.message) << c.bloc;
    EXPECT_EQ(occurrences(lignes_console(), erreur), 1) << c.bloc;
    const vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
    EXPECT_FALSE(g.vok_mod_rem_zone_dim_toutes_sollicitations.cree()) << c.bloc;
    EXPECT_FALSE(g.vok_mod_rem_zone_dim_sollicitation_ite_courante.cree()) << c.bloc;
    EXPECT_FALSE(g.vok_mod_rem_zone_dim_sollicitation_ite_precedente.cree()) << c.bloc;
    TearDown();
  }
}

TEST_F(dimensionnement_test, a_wrong_end_word_stops_the_run_and_releases_the_vectors) {
  poutre(flexion("L1", 0.15));
  donnees("S1 SOLL L1 FIN_DIMX\n");
  bool erco = false;
  attendre_arret([&] { vok_traiter_dimensionnement(erco); });
  EXPECT_FALSE(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.cree());
}

// Hollow boxes (lengths in m) under one tension with skew bending (N in MN, moments in
// MN.m) whose resultant lies within some of their bars: those bars all yielding carry it,
// the concrete cracked through, and since no bar carries more than fyd = 500 / 1.15 MPa the
// least steel is As = -N / fyd, by hand 13.646 cm2 and 16.863 cm2. The optimiser's walk
// stalls on both (the first some 3 % above that least steel, which its design kept without
// saying so). Each design is carried by the exact solver written apart from the program,
// holds at most a thousandth more than As, and says nothing of a design not shown minimal.
struct barre_caisson {
  const char* zone;
  double y, z;
};
struct cas_caisson {
  const char* nom;
  double b, h, b_vide, h_vide;        // outer and hole sizes, both centred on the origin
  std::vector<barre_caisson> barres;  // a zone of two bars lists two points
  std::array<double, 3> effort;
};

// The data text of a box of `cas_caisson`: C30 concrete, B500 bars of 16 mm, all designable,
// and its design under its one combination.
std::string donnees_caisson(const cas_caisson& c) {
  const auto point = [](int numero, double y, double z) {
    char t[96];
    std::snprintf(t, sizeof t, " NUME %d Y %.4f Z %.4f", numero, y, z);
    return std::string(t);
  };
  std::string texte =
      "MATE BETO C30 TITR 'Beton' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'Acier' FYK 500 TYPE T_B CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'Caisson'\n CONT BET TITR 'Beton' MATE C30\n  POIN" +
      point(1, -c.b / 2, -c.h / 2) + point(2, c.b / 2, -c.h / 2) + point(3, c.b / 2, c.h / 2) +
      point(4, -c.b / 2, c.h / 2) + " FIN_POIN\n  EVID VIDE TITR 'Vide' POIN" +
      point(101, -c.b_vide / 2, -c.h_vide / 2) + point(102, c.b_vide / 2, -c.h_vide / 2) +
      point(103, c.b_vide / 2, c.h_vide / 2) + point(104, -c.b_vide / 2, c.h_vide / 2) +
      " FIN_POIN FIN_EVID\n";
  for (std::size_t k = 0; k < c.barres.size(); ++k) {
    const std::string zone = c.barres[k].zone;
    if (k > 0 && c.barres[k - 1].zone == zone) continue;
    texte += "  FERR " + zone + " TITR '" + zone + "' MATE B500 DIAM 16 DIME OUI POIN";
    for (std::size_t j = k; j < c.barres.size() && c.barres[j].zone == zone; ++j)
      texte += point(201 + static_cast<int>(j), c.barres[j].y, c.barres[j].z);
    texte += " FIN_POIN FIN_FERR\n";
  }
  char efforts[160];
  std::snprintf(efforts, sizeof efforts, "  EFFO G TITR 'C1' N %.6f MY %.6f MZ %.6f FIN_EFFO\n",
                c.effort[0], c.effort[1], c.effort[2]);
  return texte +
         " FIN_CONT\nFIN_SECT\nSOLL L1 SECT S1 TITR 'L' REPE GEOM\n ETAT ELU DURA SITU EXPL SERV POND\n" +
         efforts + " FIN_ETAT\nFIN_SOLL\nDIME S1 SOLL L1 FIN_DIME";
}

const cas_caisson caisson_six_barres{"box 0.538 x 0.7976, six bars",
                                     0.538,
                                     0.7976,
                                     0.2946,
                                     0.5544,
                                     {{"B1", 0.219, -0.3488},
                                      {"B2", 0.219, 0.0},
                                      {"B3", 0.0, 0.3488},
                                      {"B4", 0.0, -0.3488},
                                      {"B5", 0.1345, 0.3488},
                                      {"B6", 0.219, 0.3488}},
                                     {-0.593321, 0.138594, 0.125898}};

// The designed areas of the box's bars (each bar of a zone holding the zone's fill
// coefficient of its own) carried by the exact solver, the box drawn as one polygon: the
// outline, a cut up to the hole along y = 0, the hole clockwise and back down the cut.
// Returns their total (m2).
double aires_caisson_portees(const cas_caisson& c,
                             const std::function<double(const std::string&)>& c_rempl) {
  const double aire_barre = std::numbers::pi * 0.016 * 0.016 / 4.0;
  std::vector<oracle_barre> barres;
  double total = 0.0;
  for (const barre_caisson& b : c.barres) {
    const double aire = c_rempl(b.zone) * aire_barre;
    total += aire;
    if (aire > 0.0) barres.push_back({b.y, b.z, aire});
  }
  const double b = c.b / 2, h = c.h / 2, bv = c.b_vide / 2, hv = c.h_vide / 2;
  const oracle_section section({{0.0, -h},
                                {b, -h},
                                {b, h},
                                {-b, h},
                                {-b, -h},
                                {0.0, -h},
                                {0.0, -hv},
                                {-bv, -hv},
                                {-bv, hv},
                                {bv, hv},
                                {bv, -hv},
                                {0.0, -hv}},
                               barres, oracle_beton::ec2(30.0), oracle_acier{});
  const auto excedent = section.excedent(c.effort[0], c.effort[1], c.effort[2], 360);
  EXPECT_LE(excedent.value_or(std::numeric_limits<double>::infinity()),
            1e-5 * std::hypot(c.effort[0], c.effort[1], c.effort[2]));
  return total;
}

TEST_F(dimensionnement_test, a_stalled_box_under_one_tension_ends_at_the_least_steel) {
  const std::vector<cas_caisson> table{
      caisson_six_barres,
      {"box 1 x 0.8, seven zones",
       1.0,
       0.8,
       0.7,
       0.5,
       {{"K1", -0.42, -0.33},
        {"K2", 0.42, -0.33},
        {"K3", 0.42, 0.33},
        {"K4", -0.42, 0.33},
        {"KT", -0.1, 0.34},
        {"KT", 0.1, 0.34},
        {"KL", -0.43, 0.0},
        {"KR", 0.43, 0.0}},
       {-0.733176, -0.072339, -0.143612}},
  };
  for (const cas_caisson& c : table) {
    SCOPED_TRACE(c.nom);
    SetUp();
    ASSERT_FALSE(executer(donnees_caisson(c))) << console.str();
    const double total = aires_caisson_portees(c, c_remplissage);
    const double moindre = -c.effort[0] / (500.0 / 1.15);
    EXPECT_GE(total, (1.0 - 1e-6) * moindre);
    EXPECT_LE(total, 1.001 * moindre) << total / moindre;
    EXPECT_EQ(position(lignes_console(), "non optimale"), -1) << console.str();
    TearDown();
  }
  SetUp();
}

// The six-bar box again, its solves with the bounds enforced refused (a seam of the test
// support) while bars B4 and B6 both hold no steel, as the areas of least steel at a plane
// do: the probe of that move refuses it, and the design goes back to the stalled areas and
// lowers them instead. It still ends carried by the exact solver, without spending its
// tries or being raised, and with B4 or B6 holding steel.
TEST_F(dimensionnement_test, a_move_to_a_plane_that_a_probe_refuses_is_undone) {
  const crochet_solve refus([](bool bornes, bool, zn8_statut& ier_2) {
    if (bornes && c_remplissage("B4") == 0.0 && c_remplissage("B6") == 0.0) ier_2 = {49020, 0};
  });
  ASSERT_FALSE(executer(donnees_caisson(caisson_six_barres))) << console.str();
  const double total = aires_caisson_portees(caisson_six_barres, c_remplissage);
  EXPECT_GE(total, (1.0 - 1e-6) * -caisson_six_barres.effort[0] / (500.0 / 1.15));
  EXPECT_GT(c_remplissage("B4") + c_remplissage("B6"), 0.0);
  EXPECT_EQ(position(lignes_console(), "non optimale"), -1) << console.str();
  EXPECT_EQ(position(lignes_console(), "Echec"), -1) << console.str();
}

TEST_F(dimensionnement_test, a_reinforced_beam_in_pure_bending_gets_the_steel_of_the_hand_calculation) {
  poutre(flexion("L1", 0.15) + "DIME S1 SOLL L1 FIN_DIME");
  const double as = aire_flexion_simple(0.15);  // 8.444e-4 m2
  EXPECT_NEAR(aire_inf(c_remplissage("INF")), as, 1e-3 * as);
  // Listed rounded up, in cm2; the diameter of one of the 3 bars rounded up, in mm.
  const int cm2 = static_cast<int>(std::ceil(as * 1e4));
  const int mm = static_cast<int>(std::ceil(std::sqrt(as / 3.0 / (std::numbers::pi / 4.0)) * 1000.0));
  ASSERT_EQ(cm2, 9);
  ASSERT_EQ(mm, 19);
  const std::vector<std::string> n = lignes_note();
  const int titre = position(n, "Dimensionnement de la section : S1 sous L1");
  ASSERT_GE(titre, 0);
  const int type = position(n, "- Type de dimensionnement : B\xE9ton arm\xE9", titre);
  const int etape = position(n, "- Etape : Dimensionnement - Rappel des efforts appliques :", type);
  const int rappel = position(n, "* Efforts     : M - ELU_DURABLE-EXPLOITATION_SERVICE", etape);
  const int efforts = position(n, "> Nx: 0.0000 My: 0.15000 Mz: 0.0000", rappel);
  const int resultat = position(n, "- Resultat dimensionnement sous :L1", efforts);
  const int liste =
      position(n, "* Ferraillage : INF - Section d'acier totale necessaire: 9cm2", resultat);
  const int chapitre = position(n, "Dimensionnement enveloppe du ferraillage explicite", liste);
  const int affecte = position(
      n, "- Ferraillage : INF - Section d'acier totale necessaire: 9cm2 - diametre minimal:19mm",
      chapitre);
  EXPECT_TRUE(type > 0 && etape > 0 && rappel > 0 && efforts > 0 && resultat > 0 && liste > 0 &&
              chapitre > 0 && affecte > 0)
      << txt.str();
  EXPECT_EQ(position(n, "Dimensionnement enveloppe du ferraillage automatique"), -1);
  EXPECT_DOUBLE_EQ(ferraillage("INF").m_diametre_zone, 0.019);
  // One pass, without the lines of an iterated design.
  EXPECT_EQ(vok_gestion_dimensionnement().dim_glo_iteration, 1);
  EXPECT_EQ(position(lignes_console(), "Iteration"), -1);
  EXPECT_FALSE(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.cree());
}

// The check of the listed areas solves its cases in the order it is given, the case last
// refused first: the verdict is the same in every order, only the solves before a refusal
// differ. The beam designed under 0.15 MN.m (8.444 cm2 by hand) carries 0.10 and 0.12 MN.m and
// not 0.40 MN.m.
TEST_F(dimensionnement_test,
       the_check_of_the_areas_gives_one_verdict_in_every_order_refused_case_first) {
  poutre(flexion("L1", 0.15) + "DIME S1 SOLL L1 FIN_DIME");
  ASSERT_NEAR(aire_inf(c_remplissage("INF")), 8.444e-4, 1e-3 * 8.444e-4);
  std::string situation, etat_limite;
  vok_get_situation_sollicitations(s1(), cadrer("L1", 32), 1, situation, etat_limite);
  const int loi = vok_loi_etat_limite_section(s1(), vok_get_nom_materiau_principal_section(s1()),
                                              situation, etat_limite, "Dimensionnement");
  const int section = vok_get_numero_zn8_section(s1());
  const auto porte = [&](const std::vector<double>& moments, vok_ordre_cas* ordre) {
    std::vector<double> efforts;
    for (const double m : moments) efforts.insert(efforts.end(), {0.0, m, 0.0});
    const std::vector<int> lois(moments.size(), loi), etats(moments.size(), zn8_par_etat_tampon);
    return vok_porte_cas(section, lois, etats, efforts, ordre);
  };
  const std::vector<double> avec_refus{0.10, 0.40, 0.12, 0.40};
  EXPECT_FALSE(porte(avec_refus, nullptr));
  vok_ordre_cas ordre;
  EXPECT_FALSE(porte(avec_refus, &ordre));
  EXPECT_EQ(ordre.premiers, (std::vector<std::size_t>{1}));
  for (const std::vector<std::size_t>& premiers :
       {std::vector<std::size_t>{3, 2}, std::vector<std::size_t>{2, 0, 1},
        std::vector<std::size_t>{7}}) {
    ordre.premiers = premiers;
    EXPECT_FALSE(porte(avec_refus, &ordre));
    EXPECT_TRUE(ordre.premiers.front() == 1 || ordre.premiers.front() == 3);
  }
  // Carried in every order; the equilibria kept where asked, the larger moment the larger
  // curvature.
  const std::vector<double> portes{0.12, 0.10};
  ordre = {};
  ordre.noter = true;
  EXPECT_TRUE(porte(portes, nullptr));
  EXPECT_TRUE(porte(portes, &ordre));
  ASSERT_EQ(ordre.deformations.size(), 2u);
  const auto courbure = [](const std::array<double, 3>& d) { return std::hypot(d[1], d[2]); };
  EXPECT_GT(courbure(ordre.deformations[0]), courbure(ordre.deformations[1]));
  EXPECT_GT(courbure(ordre.deformations[1]), 0.0);
  ordre.premiers = {1, 0};
  EXPECT_TRUE(porte(portes, &ordre));
}

TEST_F(dimensionnement_test,
       the_envelope_over_load_sets_is_written_back_and_each_command_starts_afresh) {
  // L2 needs far less steel than L1: designed last, it leaves its own coefficient in the
  // kernel until "FIN_DIME" writes the envelope, which is L1's.
  poutre(flexion("L1", 0.15) + flexion("L2", 0.05) + "DIME S1 SOLL L1 SOLL L2 FIN_DIME");
  const double as = aire_flexion_simple(0.15);
  EXPECT_NEAR(aire_inf(c_remplissage("INF")), as, 1e-3 * as);
  EXPECT_NE(
      position(lignes_note(),
               "Ferraillage : INF - Section d'acier totale necessaire: 9cm2 - diametre minimal:19mm"),
      -1);
  // A second command under L2 alone knows nothing of the first one's envelope.
  ASSERT_FALSE(executer("DIME S1 SOLL L2 FIN_DIME")) << console.str();
  EXPECT_LT(aire_inf(c_remplissage("INF")), 0.5 * as);
}

// ---- The iteration loop, with a stand-in designer ----------------------------------
//
// The stand-in designs the one-bar zone of S1, whose matter proportion is 1e-4 m2: its
// fill coefficient c at pass i gives an area of c cm2, so the variations of the loop are
// the differences of the coefficients, exactly.

namespace {

struct script_concepteur {
  std::function<double(int)> c;    ///< the fill coefficient designed at pass i
  std::function<int(int)> statut;  ///< the status of pass i
  std::vector<bool> editer;        ///< `editer_resultats` of each call
};
script_concepteur* script = nullptr;

void concepteur_substitut(std::string_view, std::string_view, bool editer_resultats, int& statut) {
  script->editer.push_back(editer_resultats);
  const int passe = static_cast<int>(script->editer.size());
  EXPECT_EQ(vok_gestion_dimensionnement().dim_glo_iteration, passe);
  statut = script->statut(passe);
  if (statut == 2) return;
  vok_double c;
  c.m_double = script->c(passe);
  zal_vector& courante = vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante;
  if (courante.nombre() == 0)
    courante.ajouter(c);
  else
    courante.remplacer(1, c);
}

int toujours(int) { return 1; }

}  // namespace

struct cas_iterations {
  const char* nom;
  int nb_iterations;             ///< given ("ITER"), or 51 by default
  std::function<double(int)> c;  ///< coefficient of pass i (cm2)
  std::function<int(int)> statut;
  int passes;               ///< passes made
  int nb_iterations_apres;  ///< the count left for the next load sets
  int statut_final;
};

TEST_F(dimensionnement_test, the_iteration_loop_stops_on_a_small_change_at_an_odd_pass_or_on_a_failure) {
  const auto pas = [](double d) { return [d](int i) { return d * i; }; };
  const cas_iterations cas[] = {
      {"ITER 4 allows 5 passes", 4, pas(2.0), toujours, 5, 5, 1},
      {"ITER 1 allows one pass", 1, pas(2.0), toujours, 1, 1, 1},
      {"ITER 2 allows 3 passes", 2, pas(2.0), toujours, 3, 3, 1},
      {"51 passes by default", 51, pas(2.0), toujours, 51, 51, 1},
      {"a change of exactly 1 cm2 never stops", 5, pas(1.0), toujours, 5, 5, 1},
      {"below 1 cm2 at the first pass stops", 9, pas(0.5), toujours, 1, 9, 1},
      {"below 1 cm2 at pass 2 goes on to pass 3", 9,
       [](int i) { return i == 1 ? 5.0 : 5.0 + 0.5 * (i - 1); }, toujours, 3, 9, 1},
      {"a failure stops at once", 9, pas(2.0), [](int i) { return i == 2 ? 2 : 1; }, 2, 9, 2},
      {"a pass that keeps the previous design stops at once", 9, pas(2.0),
       [](int i) { return i == 2 ? vok_dimensionnement_conserve : 1; }, 2, 9,
       vok_dimensionnement_conserve},
      {"a solution that is not optimal goes on", 9,
       [](int i) { return i == 1 ? 5.0 : 5.0 + 0.5 * (i - 1); }, [](int) { return 3; }, 3, 9, 3},
  };
  for (const auto& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(materiaux_poutre + section(barres("ZA", 1, -0.19, 11)))) << console.str();
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    fixer_zone("ZA", 0.0, 1e-4);
    creer_vecteurs();
    script_concepteur s{c.c, c.statut, {}};
    script = &s;
    int nb_iterations = c.nb_iterations;
    int statut = 0;
    txt.str("");
    utl_02_debut_puce();  // the load set's level, open
    vok_iterer_dimensionnement(s1(), cadrer("L1", 32), nb_iterations, concepteur_substitut, statut);
    script = nullptr;
    EXPECT_EQ(static_cast<int>(s.editer.size()), c.passes) << c.nom;
    EXPECT_EQ(nb_iterations, c.nb_iterations_apres) << c.nom;
    EXPECT_EQ(statut, c.statut_final) << c.nom;
    for (std::size_t i = 0; i < s.editer.size(); ++i) EXPECT_EQ(s.editer[i], i == 0) << c.nom;
    EXPECT_EQ(occurrences(lignes_note(), "- It\xE9ration : "), c.passes) << c.nom;
    TearDown();
  }
}

TEST_F(dimensionnement_test, the_iteration_lines_carry_the_pass_the_listed_total_and_the_change) {
  ASSERT_FALSE(executer(materiaux_poutre + section(barres("ZA", 1, -0.19, 11)))) << console.str();
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  fixer_zone("ZA", 0.0, 1e-4);
  creer_vecteurs();
  // One point of 1 cm2 at fill coefficients 5, 10 and 12.7: the listing gives 5, 10 and 13
  // cm2 (rounded up), which the line totals; the changes of 5, 5 and 2.7 cm2 are cut to
  // whole cm2.
  const double c[] = {5.0, 10.0, 12.7};
  script_concepteur s{[&](int i) { return c[i - 1]; }, toujours, {}};
  script = &s;
  int nb_iterations = 3;
  int statut = 0;
  console.str("");
  utl_02_debut_puce();
  vok_iterer_dimensionnement(s1(), cadrer("L1", 32), nb_iterations, concepteur_substitut, statut);
  script = nullptr;
  const std::vector<std::string> attendu = {
      "  ",
      "  Dimensionnement -  It\xE9ration : 1              ",
      " Iteration:           1  - Aire totale acier :            5 cm2 - Variation :            5 cm2",
      "  ",
      "  Dimensionnement -  It\xE9ration : 2              ",
      " Iteration:           2  - Aire totale acier :           10 cm2 - Variation :            5 cm2",
      "  ",
      "  Dimensionnement -  It\xE9ration : 3              ",
      " Iteration:           3  - Aire totale acier :           13 cm2 - Variation :            2 cm2",
  };
  EXPECT_EQ(lignes_console(), attendu);
  EXPECT_NE(position(lignes_note(), "- It\xE9ration : 3"), -1);
}

// ---- The design pass ---------------------------------------------------------------

struct cas_issue {
  const char* nom;
  int code;
  int iteration;
  int statut;                        ///< left by the pass (0: unchanged from 0)
  std::vector<std::string> console;  ///< the lines of standard output
  bool echec;                        ///< the failure bullet
  bool non_optimale;                 ///< the warning bullet
  bool liste;                        ///< the listing
  int detail = 0;                    ///< the detail of the kernel's status
  bool non_aboutie = false;          ///< the warning of a design not shown minimal
};

TEST_F(dimensionnement_test, the_kernel_code_gives_the_status_the_messages_and_the_listing) {
  const std::string echec =
      "Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines";
  const std::string non_optimale = "Echec de l optimisation : solution obtenue non optimale";
  const std::string non_porteur =
      "Echec de l optimisation : la solution obtenue ne porte pas toutes les combinaisons";
  const cas_issue cas[] = {
      {"designed", 0, 1, 1, {}, false, false, true},
      {"no design at the first pass", err_dim_aciers, 1, 2, {"  ==> " + echec}, true, false, false},
      // A design that its last control refused: a failure, its areas neither listed nor
      // recorded for the end of the command to write into the section.
      {"refused by its last control",
       err_echec_optim,
       1,
       2,
       {"  ==> " + non_porteur},
       false,
       false,
       false},
      {"another code", err_equilibre, 1, 0, {}, false, false, false},
      {"carried, not shown minimal",
       0,
       1,
       3,
       {"  ==> " + std::string(vok_texte_non_optimale)},
       false,
       false,
       true,
       dim_non_optimale,
       true},
  };
  for (const auto& c : cas) {
    SetUp();
    poutre();
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    creer_vecteurs();
    vok_gestion_dimensionnement().dim_glo_iteration = c.iteration;
    console.str("");
    txt.str("");
    int statut = 0;
    utl_02_debut_puce();
    vok_conclure_dimensionnement(c.code, s1(), cadrer("L1", 32), vok_get_numero_zn8_section(s1()),
                                 statut, c.detail);
    EXPECT_EQ(statut, c.statut) << c.nom;
    EXPECT_EQ(lignes_console(), c.console) << c.nom;
    const std::vector<std::string> n = lignes_note();
    const int p_echec = position(n, "- " + echec);
    const int p_non_optimale = position(n, "- " + non_optimale);
    const int p_liste = position(n, "- Resultat dimensionnement sous :L1");
    EXPECT_EQ(position(n, "- " + non_porteur) >= 0, c.code == err_echec_optim) << c.nom;
    EXPECT_EQ(p_echec >= 0, c.echec) << c.nom;
    EXPECT_EQ(p_non_optimale >= 0, c.non_optimale) << c.nom;
    EXPECT_EQ(p_liste >= 0, c.liste) << c.nom;
    if (c.non_optimale) {
      EXPECT_LT(p_non_optimale, p_liste) << c.nom;  // the warning, then the listing
    }
    const int p_non_aboutie = position(n, "- " + std::string(vok_texte_non_optimale));
    EXPECT_EQ(p_non_aboutie >= 0, c.non_aboutie) << c.nom;
    if (c.non_aboutie) {
      EXPECT_LT(p_non_aboutie, p_liste) << c.nom;
    }
    EXPECT_EQ(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante.nombre(),
              c.liste ? 1 : 0)
        << c.nom;
    TearDown();
  }
}

// Rounded up: any positive area, however small (a tiny tension is carried by a tiny area),
// lists at least 1 cm2; only a zone without steel lists 0.
TEST_F(dimensionnement_test, designed_areas_are_listed_in_whole_cm2_rounded_up) {
  struct cas {
    double aire;  // m2
    std::string cm2;
  };
  for (const cas& c : {cas{0.0, "0cm2"}, cas{1e-15, "1cm2"}, cas{5e-8, "1cm2"}, cas{1e-7, "1cm2"},
                       cas{1e-4, "1cm2"}, cas{1.00001e-4, "2cm2"}, cas{6.28e-4, "7cm2"}}) {
    SetUp();
    ASSERT_FALSE(executer(materiaux_poutre + section(barres("ZA", 1, -0.19, 11)))) << console.str();
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    fixer_zone("ZA", 1.0, c.aire);
    creer_vecteurs();
    txt.str("");
    utl_02_debut_puce();
    vok_lister_aciers_dimensionnes(s1(), cadrer("L1", 32), vok_get_numero_zn8_section(s1()));
    EXPECT_NE(
        position(lignes_note(), "* Ferraillage : ZA - Section d'acier totale necessaire: " + c.cm2), -1)
        << c.aire << "\n"
        << txt.str();
    TearDown();
  }
}

TEST_F(dimensionnement_test, only_the_zones_the_kernel_designs_are_listed_and_recorded) {
  // INF is not designable, SUP is: one entry, one line.
  std::string s = section_poutre(true);
  s.replace(s.find("DIAM 16"), 7, "DIAM 16 DIME NON");
  ASSERT_FALSE(executer(materiaux_poutre + s)) << console.str();
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  fixer_zone("SUP", 0.25, 2e-4);
  creer_vecteurs();
  utl_02_debut_puce();
  vok_lister_aciers_dimensionnes(s1(), cadrer("L1", 32), vok_get_numero_zn8_section(s1()));
  EXPECT_EQ(valeurs(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante),
            std::vector<double>{0.25});
  EXPECT_EQ(occurrences(lignes_note(), "Ferraillage : "), 1);
  EXPECT_NE(position(lignes_note(), "* Ferraillage : SUP - Section d'acier totale necessaire: 1cm2"),
            -1);
}

// ---- The reinforced-concrete designer ---------------------------------------------

TEST_F(dimensionnement_test, every_combination_of_every_block_goes_to_one_design_in_block_order) {
  // A weighted block of 3 combinations (two GQ efforts given, then G), then a block of 4
  // (G and Q, each by its unfavourable and favourable factor).
  poutre(
      "SOLL L1 SECT S1 TITR 'a' REPE GEOM\n"
      " ETAT ELU ACCI SITU ACCI POND\n"
      "  EFFO G TITR 'G' MY 0.05 FIN_EFFO\n"
      "  EFFO GQ TITR 'GQ1' MY 0.08 FIN_EFFO EFFO GQ TITR 'GQ2' MY 0.09 FIN_EFFO\n"
      " FIN_ETAT\n"
      " ETAT ELU DURA SITU EXPL SERV A_PO\n"
      "  EFFO G TITR 'G' MY 0.04 FIN_EFFO EFFO Q TITR 'Q' MY 0.03 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "DIME S1 SOLL L1 FIN_DIME");
  const std::vector<std::string> n = lignes_note();
  EXPECT_EQ(occurrences(n, "* Efforts     : "), 7);
  std::vector<std::string> etats;
  for (const std::string& l : n)
    if (l.find("> Etat_limite : ") != std::string::npos) etats.push_back(l.substr(l.find(": ") + 2));
  EXPECT_EQ(etats,
            (std::vector<std::string>{"ELU_ACCIDENT", "ELU_ACCIDENT", "ELU_ACCIDENT", "ELU_DURABLE",
                                      "ELU_DURABLE", "ELU_DURABLE", "ELU_DURABLE"}));
  EXPECT_EQ(occurrences(n, "- Resultat dimensionnement sous :L1"), 1);  // one design
}

TEST_F(dimensionnement_test, a_limit_state_that_a_material_lacks_stops_the_run_before_any_design) {
  // A user-defined concrete with its ultimate law only.
  const std::string beton_utilisateur =
      "MATE SPECIFIQUE BU TITR 'b' SITU EXPL SERV TITR 'e' ELU MAX 0.0035\n"
      "  INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 20000. A2 -5000000. FIN_INTE INTE EPSI 0.002 A0 20. FIN_INTE\n"
      " FIN_LOI FIN_SITU FIN_MATE\n";
  std::string s = section_poutre();
  s.replace(s.find("MATE C30"), 8, "MATE BU");
  ASSERT_FALSE(executer(materiaux_poutre + beton_utilisateur + s + flexion("L1", 0.1))) << console.str();
  // The decoder refuses such a block: the record is changed afterwards.
  vok_get_pt_sollicitations(s1(), cadrer("L1", 32))
      ->m_les_efforts_etat_limite.pointer<vok_efforts_etat_limite>(1)
      .m_label_etat_limite = cadrer("ELS_CAR", 32);
  txt.str("");
  const std::string sortie = sortie_de_l_arret([&] { executer("DIME S1 SOLL L1 FIN_DIME"); });
  EXPECT_EQ(dernieres_lignes(decouper_lignes(sortie), 3),
            (std::vector<std::string>{
                erreur,
                "      - Dimensionnement impossible - EXPLOITATION_SERVICE-ELS_CAR: Non defini "
                "pour un des materiaux",
                " ARRET PREMATURE DE VOK"}));
  EXPECT_EQ(position(lignes_note(), "Etape : Dimensionnement"), -1);
}

// ---- Bookkeeping ----------------------------------------------------------------------

TEST_F(dimensionnement_test, the_variation_is_the_norm_of_the_area_changes_since_the_previous_pass) {
  // A: 10 positions; B and C: one each. Matter proportions (m2): 2.01e-4, 1e-4, 1e-4.
  ASSERT_FALSE(
      executer(materiaux_poutre + section(barres("ZA", 10, -0.19, 11) + barres("ZB", 1, 0.0, 31) +
                                          barres("ZC", 1, 0.19, 41))))
      << console.str();
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  fixer_zone("ZA", 0.0, 2.01e-4);
  fixer_zone("ZB", 0.0, 1e-4);
  fixer_zone("ZC", 0.0, 1e-4);
  creer_vecteurs();
  vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
  const auto passe = [&](std::vector<double> c) {
    g.vok_mod_rem_zone_dim_sollicitation_ite_courante.vider();
    for (double v : c) {
      vok_double d;
      d.m_double = v;
      g.vok_mod_rem_zone_dim_sollicitation_ite_courante.ajouter(d);
    }
    return vok_variation_quantite_acier(s1());
  };
  // The first pass of a command compares with nothing: 10 x 0.5 x 2.01e-4.
  EXPECT_DOUBLE_EQ(passe({0.5, 0.0, 4.0}), std::sqrt(1.005e-3 * 1.005e-3 + 4e-4 * 4e-4));
  EXPECT_EQ(valeurs(g.vok_mod_rem_zone_dim_sollicitation_ite_precedente),
            (std::vector<double>{0.5, 0.0, 4.0}));
  EXPECT_DOUBLE_EQ(passe({0.5, 3.0, 0.0}), 5e-4);  // +3e-4 and -4e-4
  EXPECT_EQ(passe({0.5, 3.0, 0.0}), 0.0);          // no change
  EXPECT_DOUBLE_EQ(passe({1.0, 3.0, 0.0}), 1.005e-3);
}

TEST_F(dimensionnement_test, the_envelope_keeps_the_largest_coefficient_of_each_zone) {
  poutre("", true);
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  creer_vecteurs();
  const double inf[] = {0.3, 0.7, 0.5};
  const double sup[] = {0.9, 0.1, 0.2};
  for (int i = 0; i < 3; ++i) {
    fixer_zone("INF", inf[i], 2e-4);
    fixer_zone("SUP", sup[i], 2e-4);
    vok_envelopper_aciers_dimensionnes_toutes_sollicitations(s1());
  }
  EXPECT_EQ(valeurs(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations),
            (std::vector<double>{0.7, 0.9}));
}

// ---- Write-back into explicit zones --------------------------------------------------

TEST_F(dimensionnement_test, explicit_zones_get_the_envelope_and_the_smallest_whole_diameter) {
  struct cas {
    double c;
    std::string ligne;
    double diametre;  // m
  };
  // 4 positions of 3.14e-4 m2: c = 0.5 gives 6.28e-4 m2 and one bar of sqrt(1.57e-4 / (pi/4)) =
  // 14.14 mm; c = 1e-6 gives 1.256e-9 m2, a bar of sqrt(3.14e-10 / (pi/4)) = 0.02 mm, listed
  // as the ceilings give, 1 cm2 and 1 mm.
  for (const cas& c :
       {cas{0.5, "7cm2 - diametre minimal:15mm", 0.015}, cas{1e-6, "1cm2 - diametre minimal:1mm", 0.001},
        cas{0.0, "0cm2 - diametre minimal:0mm", 0.0}}) {
    SetUp();
    ASSERT_FALSE(
        executer(materiaux_poutre + section(barres("ZA", 4, -0.19, 11) + barres("ZB", 4, 0.19, 21))))
        << console.str();
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    fixer_zone("ZB", 1.0, 3.14e-4);
    ferraillage("ZA").m_type_ferraillage = 2;  // automatic: skipped, but counted
    creer_vecteurs();
    for (double v : {0.9, c.c}) {
      vok_double d;
      d.m_double = v;
      vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.ajouter(d);
    }
    txt.str("");
    vok_affecter_aciers_dimensionnes(s1(), vok_get_numero_zn8_section(s1()));
    const std::vector<std::string> n = lignes_note();
    const int titre = position(n, "Dimensionnement enveloppe du ferraillage explicite");
    EXPECT_NE(titre, -1);
    EXPECT_GT(position(n, "- Ferraillage : ZB - Section d'acier totale necessaire: " + c.ligne, titre),
              titre)
        << txt.str();
    EXPECT_EQ(occurrences(n, "Ferraillage : "), 1);
    EXPECT_EQ(c_remplissage("ZB"), c.c);
    EXPECT_DOUBLE_EQ(ferraillage("ZB").m_diametre_zone, c.diametre);
    TearDown();
  }
}

TEST_F(dimensionnement_test, a_section_of_automatic_zones_only_writes_no_explicit_chapter) {
  poutre();
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  ferraillage("INF").m_type_ferraillage = 2;
  creer_vecteurs();
  vok_double d;
  d.m_double = 0.5;
  vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.ajouter(d);
  txt.str("");
  vok_affecter_aciers_dimensionnes(s1(), vok_get_numero_zn8_section(s1()));
  EXPECT_EQ(txt.str(), "");
}

// ---- Write-back into automatic zones -------------------------------------------------

namespace {

// The area of one bar (m2) of `mm` millimetres.
double aire_barre(int mm) { return std::numbers::pi * (mm / 1000.0) * (mm / 1000.0) / 4.0; }

}  // namespace

struct cas_automatique {
  const char* nom;
  std::vector<std::string> tailles;  ///< the allowed sizes, in order
  int groupe;                        ///< bars per position
  double aire;                       ///< the enveloped area of the 6 positions, m2
  std::vector<std::string> puces;    ///< the zone's bullets, in order
  int mm;                            ///< the size chosen
};

TEST_F(dimensionnement_test, an_automatic_zone_keeps_its_positions_with_the_first_size_that_suffices) {
  const cas_automatique cas[] = {
      // 9e-4 / 6 = 1.5e-4 per position: 12 mm (1.131e-4) is short, 16 mm (2.011e-4) suffices;
      // placed 6 x 2.011e-4 = 12.06 cm2.
      {"the first size large enough",
       {"P_12", "P_16"},
       1,
       9.0e-4,
       {"* Ferraillage: ZA", "> Section acier necessaire     : 9 cm2",
        "> Label acier optimal          : P_16", "Nombre aciers places         : 6",
        "> section acier placee         : 13 cm2", "> Espacement max effectif      : 150 mm",
        "> Espacement min effectif      : 47 mm", "> Espacement moyen effectif    : Non renseigne mm",
        "> Ajustement du ferraillage : Effectue"},
       16},
      // 1e-4 per position: 20 mm comes first in the list.
      {"sizes in list order",
       {"P_20", "P_12"},
       1,
       6.0e-4,
       {"* Ferraillage: ZA", "> Section acier necessaire     : 6 cm2",
        "> Label acier optimal          : P_20"},
       20},
      {"nothing needed keeps the first size",
       {"P_10", "P_32"},
       1,
       0.0,
       {"* Ferraillage: ZA", "> Section acier necessaire     : 0 cm2",
        "> Label acier optimal          : P_10"},
       10},
      // Pairs of 12 mm carry 2.262e-4 per position: 6 x 2.262e-4 = 13.57 cm2 placed.
      {"grouped bars count the group at each position",
       {"P_12"},
       2,
       9.0e-4,
       {"* Ferraillage: ZA", "> Section acier necessaire     : 9 cm2",
        "> Label acier optimal          : P_12", "Nombre aciers places         : 6",
        "> section acier placee         : 14 cm2"},
       12},
  };
  for (const auto& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(materiaux_poutre + section(barres("ZA", 6, -0.19, 11)))) << console.str();
    vok_activer_section(s1());
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    fixer_zone("ZA", 1.0, c.aire / 6.0);
    vok_ferraillage& a = ferraillage("ZA");
    a.m_type_ferraillage = 2;
    a.m_nb_lits = 1;
    a.m_cardinalite_groupe = c.groupe;
    // Spacings (m): 0.15 read in single precision is 150 mm, not 151; 0.0467 is 47 mm.
    a.m_espacement_max_effectif = static_cast<double>(0.15f);
    a.m_espacement_min_effectif = 0.0467;
    for (const std::string& t : c.tailles)
      vok_ajouter_selection(a.m_liste_selection_aciers, cadrer(t, 4));
    creer_vecteurs();
    vok_double d;
    d.m_double = 1.0;
    vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.ajouter(d);
    txt.str("");
    bool reussite = false, presence = false;
    vok_ajuster_ferraillages_automatiques(s1(), vok_get_numero_zn8_section(s1()), reussite, presence);
    EXPECT_TRUE(reussite) << c.nom;
    EXPECT_TRUE(presence) << c.nom;
    const std::vector<std::string> n = lignes_note();
    int p = position(n, "Dimensionnement enveloppe du ferraillage automatique");
    ASSERT_NE(p, -1) << c.nom;
    p = position(n, "- Dimensionnement enveloppe", p + 1);
    for (const std::string& puce : c.puces) {
      const int q = position(n, puce, p + 1);
      EXPECT_GT(q, p) << c.nom << ": " << puce << "\n" << txt.str();
      p = q < 0 ? p : q;
    }
    EXPECT_NE(position(n, "- Resultat final dimensionnement automatique : Effectue"), -1) << c.nom;
    // The kernel now carries the chosen bars themselves.
    EXPECT_EQ(c_remplissage("ZA"), 1.0) << c.nom;
    double p_matiere = 0;
    zn8_statut ier{};
    zn8_lire_param_zone(a.get_numero_section_zn8(), a.get_numero_zone_zn8(), &p_matiere, nullptr, ier);
    EXPECT_NEAR(p_matiere, c.groupe * aire_barre(c.mm), 1e-15) << c.nom;
    EXPECT_DOUBLE_EQ(a.m_diametre_zone, c.mm / 1000.0) << c.nom;
    TearDown();
  }
}

TEST_F(dimensionnement_test, the_steel_percentage_of_the_gross_section_is_rounded_up) {
  // 15 bars of 16 mm (30.16 cm2) in a 0.5 x 0.5 section (0.25 m2): 1.206 %, listed as 2 %.
  ASSERT_FALSE(executer(materiaux_poutre + section(barres("ZA", 15, -0.19, 11), 0.5, 0.5)))
      << console.str();
  vok_activer_section(s1());
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  fixer_zone("ZA", 1.0, 1.9e-4);
  vok_ferraillage& a = ferraillage("ZA");
  a.m_type_ferraillage = 2;
  a.m_nb_lits = 1;
  vok_ajouter_selection(a.m_liste_selection_aciers, "P_16");
  creer_vecteurs();
  vok_double d;
  d.m_double = 1.0;
  vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.ajouter(d);
  bool reussite = false, presence = false;
  const int statut = statut_arret([&] {
    vok_ajuster_ferraillages_automatiques(s1(), vok_get_numero_zn8_section(s1()), reussite, presence);
  });
  EXPECT_EQ(statut, -1) << console.str();
  EXPECT_NE(position(lignes_note(), "- Pourcentage de Ferraillage total : 2%"), -1) << txt.str();
}

TEST_F(dimensionnement_test, a_section_of_explicit_zones_only_writes_no_automatic_chapter) {
  poutre();
  vok_activer_section(s1());
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  creer_vecteurs();
  vok_double d;
  d.m_double = 0.5;
  vok_gestion_dimensionnement().vok_mod_rem_zone_dim_toutes_sollicitations.ajouter(d);
  txt.str("");
  bool reussite = false, presence = true;
  vok_ajuster_ferraillages_automatiques(s1(), vok_get_numero_zn8_section(s1()), reussite, presence);
  EXPECT_FALSE(presence);
  EXPECT_TRUE(reussite);
  EXPECT_EQ(txt.str(), "");
}

// ---- Prestressed designer by weighted laws ------------------------------------------

TEST_F(dimensionnement_test, a_block_makes_one_case_per_pair_or_one_per_permanent_effort) {
  struct cas {
    int nb_p, nb_q, nb_cas;
  };
  for (const cas& c : {cas{1, 0, 1}, cas{3, 0, 3}, cas{1, 1, 1}, cas{2, 3, 6}, cas{3, 2, 6}}) {
    SCOPED_TRACE(std::to_string(c.nb_p) + " P, " + std::to_string(c.nb_q) + " Q");
    EXPECT_EQ(vok_nombre_cas_dimensionnement(c.nb_p, c.nb_q), c.nb_cas);
  }
}

TEST_F(dimensionnement_test, the_cases_of_a_permanent_state_start_from_it_loaded_with_p_plus_q) {
  const auto effort = [](const std::string& titre, double n, double my, double mz) {
    vok_effort e;
    e.m_titre = cadrer(titre, 160);
    e.m_n = n;
    e.m_my = my;
    e.m_mz = mz;
    return e;
  };
  const auto etat = [](int no_etat, const std::string& titre, const std::array<double, 3>& efforts,
                       std::vector<vok_effort> q) {
    vok_etat_permanent e;
    e.label_situation = "EXPLOITATION_SERVICE";
    e.label_etat_limite = "ELU_DURABLE";
    e.num_etat_lim_zn8 = 7;
    e.no_etat = no_etat;
    e.titre = cadrer(titre, 160);
    e.efforts_permanents = efforts;
    e.efforts_q = std::move(q);
    return e;
  };
  // Efforts exact in binary: the sums are exact too.
  const std::array<double, 3> efforts_p = {1.0, 0.25, 0.0625};
  const std::vector<vok_effort> q = {effort("Q1", 0.5, 0.125, 0.0), effort("Q2", -0.25, 0.0, 0.125)};
  const vok_cas_dimensionnement cas = {etat(1, "P1", efforts_p, {}), etat(2, "P1", efforts_p, q)};
  EXPECT_EQ(vok_nombre_cas_dimensionnement(cas), 3u);
  const vok_listes_cas_dimensionnement c = vok_listes_cas(cas);
  ASSERT_EQ(c.les_titre_effort.size(), 3u);
  EXPECT_EQ(c.les_titre_effort[0], cadrer("P1", 240));
  EXPECT_EQ(c.les_titre_effort[1], cadrer("P1-Q1", 240));
  EXPECT_EQ(c.les_titre_effort[2], cadrer("P1-Q2", 240));
  EXPECT_EQ(c.les_etats_efforts, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(c.les_num_etat_lim_zn8, (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(c.les_label_etat_limite[2], cadrer("ELU_DURABLE", 32));
  EXPECT_EQ(c.les_label_situation[2], cadrer("EXPLOITATION_SERVICE", 32));
  EXPECT_EQ(c.les_efforts_section,
            (std::vector<double>{1.0, 0.25, 0.0625, 1.5, 0.375, 0.0625, 0.75, 0.25, 0.1875}));

  // Two titles of 160 characters join into 321: the case keeps the first 240.
  const vok_listes_cas_dimensionnement longs = vok_listes_cas(
      {etat(1, std::string(160, 'a'), {0, 0, 0}, {effort(std::string(160, 'b'), 0, 0, 0)})});
  EXPECT_EQ(longs.les_titre_effort[0], std::string(160, 'a') + "-" + std::string(79, 'b'));
}

namespace {

// A weighted block of a post-tensioned load set on the beam ("ELU DURA SITU EXPL SERV" or
// the like): a G effort and a P effort without tension (My, MN.m), a Q effort when q is not 0.
std::string bloc_precontraint(const std::string& etat, double g, double q) {
  char t[400];
  std::snprintf(t, sizeof t,
                " ETAT %s POND\n"
                "  EFFO G TITR 'G' MY %.4f FIN_EFFO EFFO P TITR 'P' MY 0 FIN_EFFO\n",
                etat.c_str(), g);
  std::string s = t;
  if (q != 0.0) {
    std::snprintf(t, sizeof t, "  EFFO Q TITR 'Q' MY %.4f FIN_EFFO\n", q);
    s += t;
  }
  return s + " FIN_ETAT\n";
}

// The beam's materials, its concrete for prestressing (the same law: f_cd = 20 MPa), and a
// strand; then the beam holding a strand at its centre that no effort tensions (it stays
// inactive).
std::string materiaux_precontraints() {
  std::string m = materiaux_poutre;
  m.replace(m.find("PREC NON"), 8, "PREC OUI");
  return m + "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n";
}

std::string poutre_cable() {
  std::string s = section_poutre();
  s.insert(s.find(" FIN_CONT"),
           "  PREC K1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0 Z 0 FIN_POIN FIN_PREC\n");
  return s;
}

}  // namespace

// A pass after the first that finds no start area (53010). The user of a prestressed
// section may limit its passes ("ITER") and is told to; a section without prestressing
// cannot, so the design of its previous pass stands: its zones get back the fill
// coefficient that pass listed (0.4), not the one the failed search left (3.0), and the
// note lists it again after saying so.
TEST_F(dimensionnement_test,
       a_later_pass_without_start_area_keeps_the_previous_design_unless_iter_serves) {
  for (const bool precontrainte : {true, false}) {
    SCOPED_TRACE(precontrainte);
    SetUp();
    ASSERT_FALSE(executer(precontrainte ? materiaux_precontraints() + poutre_cable()
                                        : materiaux_poutre + section_poutre()))
        << console.str();
    vok_declarer_aciers_passifs_dimensionnables_section(s1());
    creer_vecteurs();
    const int num_section_zn8 = vok_get_numero_zn8_section(s1());
    const vok_ferraillage& inf = ferraillage("INF");
    zn8_statut ier{};
    zn8_fixer_c_remplissage(num_section_zn8, inf.get_numero_zone_zn8(), 0.4, ier);
    utl_02_debut_puce();
    vok_lister_aciers_dimensionnes(s1(), cadrer("L1", 32), num_section_zn8);
    zn8_fixer_c_remplissage(num_section_zn8, inf.get_numero_zone_zn8(), 3.0, ier);
    vok_gestion_dimensionnement().dim_glo_iteration = 3;
    console.str("");
    txt.str("");
    int statut = 0;
    vok_conclure_dimensionnement(err_dim_aciers, s1(), cadrer("L1", 32), num_section_zn8, statut);
    const std::vector<std::string> n = lignes_note();
    const int p_liste = position(n, "- Resultat dimensionnement sous :L1");
    if (precontrainte) {
      EXPECT_EQ(statut, 2);
      EXPECT_EQ(lignes_console(),
                std::vector<std::string>{
                    "  ==> Echec de l optimisation : Reduire le nombre d iterations a 1 (Cf. "
                    "Option ITERATION de la commande DIMENSIONNER)"});
      EXPECT_GE(
          position(n,
                   "- Echec de l optimisation : beton insuffisant ou aciers mal places ou non confines"),
          0);
      EXPECT_EQ(p_liste, -1);
      EXPECT_EQ(c_remplissage("INF"), 3.0);
    } else {
      const std::string conserve =
          "Echec de l optimisation : dimensionnement de l iteration precedente conserve";
      EXPECT_EQ(statut, vok_dimensionnement_conserve);
      EXPECT_EQ(lignes_console(), std::vector<std::string>{"  ==> " + conserve});
      const int p_conserve = position(n, "- " + conserve);
      EXPECT_GE(p_conserve, 0) << txt.str();
      EXPECT_GT(p_liste, p_conserve) << txt.str();
      EXPECT_EQ(c_remplissage("INF"), 0.4);
      EXPECT_EQ(valeurs(vok_gestion_dimensionnement().vok_mod_rem_zone_dim_sollicitation_ite_courante),
                std::vector<double>{0.4});
    }
    TearDown();
  }
}

// A pass checked as the verification solves its load set (a phased one, say), after which
// the passes go on whatever its check says (neither the last pass allowed nor one with an
// accepted design before it to fall back on), is not checked. A later pass whose own design
// its check refuses asks whether the earlier design stands: only then is that design
// checked, and kept where it is carried. The check is a stand-in that gives the verdicts of
// each case; the designs are those of the beam under 0.15 MN.m.
TEST_F(dimensionnement_test, a_pass_whose_check_changes_nothing_is_checked_only_when_a_later_one_asks) {
  poutre(flexion("L1", 0.15));
  const std::string l1 = cadrer("L1", 32);
  const int num_section_zn8 = vok_get_numero_zn8_section(s1());
  vok_activer_section(s1());
  vok_declarer_aciers_passifs_dimensionnables_section(s1());
  vok_fixer_repere_sollicitations(s1(), l1, num_section_zn8);
  std::string situation, etat_limite;
  vok_get_situation_sollicitations(s1(), l1, 1, situation, etat_limite);
  vok_etat_permanent e;
  e.label_situation = situation;
  e.label_etat_limite = etat_limite;
  e.num_etat_lim_zn8 = vok_loi_etat_limite_section(s1(), vok_get_nom_materiau_principal_section(s1()),
                                                   situation, etat_limite, "Dimensionnement");
  e.no_etat = zn8_par_etat_tampon;
  e.titre = cadrer("M", 160);
  e.efforts_permanents = {0.0, 0.15, 0.0};
  const vok_cas_dimensionnement cas{e};
  utl_02_debut_puce();
  struct scenario {
    const char* nom;
    int nb_iterations;
    bool controle_passe_1;         // the first pass's design checked (then its listing)
    std::vector<bool> verdicts_2;  // of the second pass's first checks (then all carried)
    int statut_2;
    bool reprendre_2;
  };
  const scenario table[] = {
      {"the earlier design stands", 5, false, {false, true}, vok_dimensionnement_conserve, false},
      {"neither stands", 5, false, {false, false}, 1, true},
      {"the second design carried", 5, false, {true}, 1, false},
      {"one pass, the last", 1, true, {}, 1, false}};
  for (const scenario& c : table) {
    SCOPED_TRACE(c.nom);
    vok_gestion_dimensionnement_reinitialiser();
    creer_vecteurs();
    vok_gestion_dimensionnement_etat& g = vok_gestion_dimensionnement();
    g.dim_glo_nb_iterations = c.nb_iterations;
    std::vector<bool> verdicts;
    int controles = 0;
    const vok_controle_aires porte = [&] {
      ++controles;
      if (verdicts.empty()) return true;
      const bool v = verdicts.front();
      verdicts.erase(verdicts.begin());
      return v;
    };
    int statut = 0;
    g.dim_glo_iteration = 1;
    vok_dimensionner_section(s1(), l1, num_section_zn8, cas, false, statut, porte, true);
    EXPECT_EQ(statut, 1);
    EXPECT_EQ(controles > 0, c.controle_passe_1);
    if (c.nb_iterations == 1) continue;
    vok_variation_quantite_acier(s1());
    console.str("");
    verdicts = c.verdicts_2;
    controles = 0;
    g.dim_glo_iteration = 2;
    g.dim_glo_reprendre = false;
    vok_dimensionner_section(s1(), l1, num_section_zn8, cas, false, statut, porte, true);
    EXPECT_EQ(statut, c.statut_2);
    EXPECT_EQ(g.dim_glo_reprendre, c.reprendre_2);
    // The second pass's design, then the first's where the second's is refused.
    EXPECT_GE(controles, static_cast<int>(c.verdicts_2.size()));
    EXPECT_EQ(
        console.str().find("dimensionnement de l iteration precedente conserve") != std::string::npos,
        c.statut_2 == vok_dimensionnement_conserve)
        << console.str();
  }
}

TEST_F(dimensionnement_test, the_prestressed_designer_sizes_g_plus_p_plus_q_as_the_hand_calculation) {
  // No cable: the case G + P + Q, of total bending 0 + 0 + 0.15 MN.m, needs the area of simple
  // bending, started from the permanent state saved under G + P (unloaded).
  ASSERT_FALSE(executer(materiaux_precontraints() + poutre_cable() +
                        "SOLL L1 SECT S1 TITR 'a' REPE GEOM PREC TOTA POST\n" +
                        bloc_precontraint("ELU DURA SITU EXPL SERV", 0.0, 0.15) + "FIN_SOLL\n"))
      << console.str();
  creer_vecteurs();
  int statut = 0;
  vok_dimensionner_bp_ec(s1(), cadrer("L1", 32), true, statut);
  EXPECT_EQ(statut, 1) << console.str();
  const double as = aire_flexion_simple(0.15);
  EXPECT_NEAR(aire_inf(c_remplissage("INF")), as, 1e-3 * as);
  const std::vector<std::string> n = lignes_note();
  EXPECT_EQ(occurrences(n, "Efforts     : "), 1) << txt.str();
  EXPECT_GE(position(n, "Nx: 0.0000 My: 0.15000 Mz: 0.0000"), 0) << txt.str();
  EXPECT_GE(position(n, "Ferraillage : INF - Section d'acier totale necessaire: 9cm2"), 0);
  // The permanent solve writes nothing to the note.
  EXPECT_EQ(position(n, "Equilibre"), -1) << txt.str();
  EXPECT_TRUE(etats_supprimes(1));
}

TEST_F(dimensionnement_test,
       a_permanent_state_without_equilibrium_cancels_the_design_and_deletes_the_states) {
  // The first block saves state 1 (its one G + P combination); the second block's permanent
  // bending of 5 MN.m is beyond any equilibrium of the beam.
  ASSERT_FALSE(executer(materiaux_precontraints() + poutre_cable() +
                        "SOLL L1 SECT S1 TITR 'a' REPE GEOM PREC TOTA POST\n" +
                        bloc_precontraint("ELU DURA SITU EXPL SERV", 0.0, 0.1) +
                        bloc_precontraint("ELU ACCI SITU ACCI", 5.0, 0.0) + "FIN_SOLL\n"))
      << console.str();
  creer_vecteurs();
  int statut = 0;
  vok_dimensionner_bp_ec(s1(), cadrer("L1", 32), true, statut);
  EXPECT_EQ(statut, 2);
  EXPECT_EQ(position(lignes_note(), "Etape : Dimensionnement"), -1) << txt.str();
  EXPECT_GE(position(lignes_console(), "==> Non Equilibre sous :"), 0) << console.str();
  EXPECT_TRUE(etats_supprimes(4));
}

// ---- Prestressed designer by return to state zero -----------------------------------

TEST_F(dimensionnement_test, the_return_to_state_zero_designer_heads_each_block_and_sizes_as_by_hand) {
  ASSERT_FALSE(executer(materiaux_precontraints() + poutre_cable() +
                        "SOLL L1 SECT S1 TITR 'a' REPE GEOM PREC TOTA POST\n" +
                        bloc_precontraint("ELU DURA SITU EXPL SERV", 0.0, 0.15) + "FIN_SOLL\n"))
      << console.str();
  creer_vecteurs();
  int statut = 0;
  vok_dimensionner_bp_etat_0(s1(), cadrer("L1", 32), true, statut);
  EXPECT_EQ(statut, 1) << console.str();
  const double as = aire_flexion_simple(0.15);
  EXPECT_NEAR(aire_inf(c_remplissage("INF")), as, 1e-3 * as);
  const std::vector<std::string> c = lignes_console();
  const int entete = position(c, " Etat limite : ELU_DURABLE - situation:EXPLOITATION_SERVICE");
  ASSERT_GE(entete, 1) << console.str();
  // The line of two blanks, written free-format (one blank ahead).
  EXPECT_EQ(c[static_cast<std::size_t>(entete - 1)], "   ");
  EXPECT_TRUE(etats_supprimes(1));
}

TEST_F(dimensionnement_test, an_infinite_term_block_is_loaded_in_service_under_inst_only) {
  struct cas {
    int type_option;  // 1 "INST", 2 "IDEN"
    std::string situation;
  };
  for (const cas& k : {cas{1, "EXPLOITATION_SERVICE"}, cas{2, "EXPLOITATION_INFINIE"}}) {
    SCOPED_TRACE(k.situation);
    SetUp();
    txt.str("");
    ASSERT_FALSE(executer(materiaux_precontraints() + poutre_cable() +
                          "SOLL L1 SECT S1 TITR 'a' REPE GEOM PREC TOTA POST\n" +
                          bloc_precontraint("ELU DURA SITU EXPL INFI", 0.0, 0.15) + "FIN_SOLL\n"))
        << console.str();
    vok_options().vok_option_retour_etat_0 = true;
    vok_options().vok_type_option_retour_etat_0 = k.type_option;
    creer_vecteurs();
    int statut = 0;
    vok_dimensionner_bp_etat_0(s1(), cadrer("L1", 32), true, statut);
    const std::vector<std::string> n = lignes_note();
    EXPECT_EQ(occurrences(n, "Situation   : "), 1) << txt.str();
    EXPECT_EQ(occurrences(n, "Situation   : " + k.situation), 1) << txt.str();
    // The heading names the load set's own situation.
    EXPECT_GE(position(lignes_console(), " Etat limite : ELU_DURABLE - situation:EXPLOITATION_INFINIE"),
              0);
    TearDown();
  }
}
