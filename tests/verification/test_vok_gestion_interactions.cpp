// The interaction-diagram command and the diagram of a verification: the plane, the file
// names, the drawing and the value table, the boundary against hand values, the errors.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/zn8_calculs.h"
#include "support/lignes.h"
#include "support/polygone.h"
#include "verification/justification_test.h"
#include "verification/resistance_poutre.h"
#include "verification/vok_gestion_interactions.h"

namespace {

namespace fs = std::filesystem;

// The beam of the example: 0.25 x 0.50, three bars of 16 mm at z = -0.19 whose
// steel (not confined) carries no compression; C30 (f_cd = 20 MPa).
std::string poutre_pont() {
  return poutre_s1(
             "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
             "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n")
      .substr(4);  // without its word "VOK"
}

// A doubly symmetric beam: 0.30 x 0.50 centred on the origin, four confined bars of 16 mm at
// (+-0.09, +-0.19), so its diagram's extreme compression lies on My = 0 and Mz = 0.
std::string poutre_symetrique() {
  return materiaux_poutre +
         "SECT S1 TITR 'Symetrique'\n"
         " CONT C1 TITR 'Beton' MATE C30\n"
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
         "       NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
         "  FERR F TITR 'Aciers' MATE B500 DIAM 16\n"
         "   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.09 Z -0.19 NUME 13 Y -0.09 Z 0.19\n"
         "        NUME 14 Y 0.09 Z 0.19 FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n";
}

using point_xy = std::array<double, 2>;

// The value table of the note that follows the header row `entete` ("My", "N"...): its
// rows of two numbers, up to the first line that is not one.
std::vector<point_xy> table_valeurs(const std::vector<std::string>& note, const std::string& entete,
                                    std::size_t occurrence = 0) {
  std::vector<point_xy> points;
  std::size_t vue = 0;
  for (std::size_t i = 0; i < note.size(); ++i) {
    std::istringstream l(note[i]);
    std::string a, b, reste;
    if (!(l >> a >> b) || (l >> reste) || a + " " + b != entete || vue++ != occurrence) continue;
    for (std::size_t j = i + 1; j < note.size(); ++j) {
      std::istringstream r(note[j]);
      double x = 0, y = 0;
      if (!(r >> x >> y)) break;
      points.push_back({x, y});
    }
    break;
  }
  return points;
}

// The values of the coordinate `autre` where the closed polygon crosses `fixe` = 0.
std::vector<double> croisements(const std::vector<point_xy>& p, int fixe, int autre) {
  std::vector<double> r;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const point_xy& a = p[k];
    const point_xy& b = p[(k + 1) % p.size()];
    if ((a[fixe] <= 0.0) == (b[fixe] <= 0.0)) continue;
    const double t = a[fixe] / (a[fixe] - b[fixe]);
    r.push_back(a[autre] + t * (b[autre] - a[autre]));
  }
  return r;
}

double etendue(const std::vector<point_xy>& p, int i) {
  double lo = p[0][i], hi = p[0][i];
  for (const auto& q : p) {
    lo = std::min(lo, q[i]);
    hi = std::max(hi, q[i]);
  }
  return hi - lo;
}

class interaction_test : public justification_test {
 protected:
  void SetUp() override {
    justification_test::SetUp();
    console.str("");
    txt.str("");
    html.str("");
  }
  fs::path svg(const std::string& nom) const { return dossier / "Svg_calc" / nom; }
  std::vector<std::string> fichiers_svg() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dossier / "Svg_calc")) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
};

// ---- The plane, the file names ----------------------------------------------------

struct cas_plan {
  std::string composante;
  std::array<std::array<double, 3>, 3> lignes;  ///< coefficients of N, My, Mz
  std::string abscisse, ordonnee;
};

TEST(vok_plan_interaction, each_fixed_component_gives_its_plane) {
  const cas_plan cas[] = {
      {"MZ", {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, "My", "N"},
      {"MZ  ", {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}, "My", "N"},
      {"MY", {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, "Mz", "N"},
      {"N", {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}, "My", "Mz"},
  };
  for (const cas_plan& c : cas) {
    vok_plan_interaction plan;
    ASSERT_TRUE(vok_plan_interaction_composante(c.composante, plan)) << c.composante;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(plan.matrice_plan(i, j), c.lignes[i][j]) << c.composante << " " << i << j;
    EXPECT_EQ(plan.label_abscisse, c.abscisse);
    EXPECT_EQ(plan.label_ordonnee, c.ordonnee);
    // The positions of the axes in an effort triple are those that rows 1 and 2 pick.
    EXPECT_EQ(plan.matrice_plan(0, plan.ieff_y), 1.0) << c.composante;
    EXPECT_EQ(plan.matrice_plan(1, plan.ieff_z), 1.0) << c.composante;
  }
  for (const std::string mot : {"MX", "MYZ", "", "M"}) {
    vok_plan_interaction plan;
    EXPECT_FALSE(vok_plan_interaction_composante(mot, plan)) << mot;
  }
}

TEST(vok_plan_interaction, fixed_value_of_a_file_name_rounds_halves_away_from_zero) {
  const std::pair<double, std::string> cas[] = {
      {0.0, "0"},
      {-100.5, "-101"},
      {2.5, "3"},
      {-0.4, "0"},
      {double(0.1f), "0"},
      {500.0, "500"},
      {-2.5, "-3"},
      {3.0e9, "3000000000"},
      {-3.0e9, "-3000000000"},
      {1.0e19, "10000000000000000000"},
  };
  for (const auto& [v, texte] : cas) EXPECT_EQ(vok_texte_valeur_fixee_fichier(v), texte) << v;
}

TEST(vok_plan_interaction, a_file_stem_holds_only_safe_characters) {
  const std::pair<std::string, bool> cas[] = {
      {"S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_-101", true},
      {"P.1-a_B", true},
      {"", false},
      {"S1/../x", false},
      {"S1\\x", false},
      {"S 1", false},
      {"S1\xE9", false},
  };
  for (const auto& [stem, sur] : cas) EXPECT_EQ(vok_est_nom_fichier_sur(stem), sur) << stem;
}

// ---- The command ------------------------------------------------------------------

TEST_F(interaction_test, a_block_without_keywords_draws_the_n_my_plane) {
  ASSERT_FALSE(executer(poutre_pont() + "INTE D1 SECT S1 FIN_INTE")) << console.str();
  const std::vector<std::string> note = lignes_note();
  EXPECT_TRUE(contient_texte(note, "S1:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-Mz=0.0000"));
  EXPECT_TRUE(contient_texte(note, "Diagramme d'interaction"));
  EXPECT_TRUE(contient_texte(note, "Attention : Si beton precontraint, les cables"));
  EXPECT_TRUE(contient_texte(note, "Pour que celles-ci soient prises en compte"));
  EXPECT_TRUE(contient_texte(note, "Tableau des valeurs"));

  const std::string nom = "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg";
  EXPECT_EQ(fichiers_svg(), std::vector<std::string>{nom});
  EXPECT_NE(html.str().find("<object data = 'Svg_calc/" + nom + "'"), std::string::npos);
  EXPECT_NE(html.str().find(" width  = ' 820'"), std::string::npos);

  // 100 distinct points in the table; the chart's curve closes on its first point.
  const std::vector<point_xy> points = table_valeurs(note, "My N");
  ASSERT_EQ(points.size(), 100u);
  EXPECT_EQ(std::set<point_xy>(points.begin(), points.end()).size(), 100u);
  const std::string dessin = lire_fichier(svg(nom));
  const std::size_t debut = dessin.find("<path d=\"M");
  ASSERT_NE(debut, std::string::npos);
  const std::string chemin = dessin.substr(debut, dessin.find('"', debut + 9) - debut);
  EXPECT_EQ(std::count(chemin.begin(), chemin.end(), 'L'), 100);
  const auto net = [](std::string t) {
    t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return std::isspace(c); }), t.end());
    return t;
  };
  EXPECT_EQ(net(chemin.substr(chemin.rfind('L') + 1)), net(chemin.substr(10, chemin.find('L') - 10)));
}

struct cas_fixe {
  std::string option;
  std::string titre_fin;  ///< end of the title
  std::string stem;       ///< file stem, without the running number
  std::string entete;     ///< header row of the value table
};

TEST_F(interaction_test, the_fixed_component_names_the_title_the_file_and_the_table) {
  const cas_fixe cas[] = {
      {"FIXE MZ 0", "-MZ=0.0000", "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0",
       "My N"},
      {"FIXE N 0.5", "-N=0.50000", "S1_Interaction_D1_Mz_My_EXPLOITATION_SERVICE_ELU_DURABLE_N_1",
       "My Mz"},
      {"FIXE N 0.1", "-N=0.10000", "S1_Interaction_D1_Mz_My_EXPLOITATION_SERVICE_ELU_DURABLE_N_0",
       "My Mz"},
      {"FIXE MY -0.0255", "-MY=-0.25500E-01",
       "S1_Interaction_D1_N_Mz_EXPLOITATION_SERVICE_ELU_DURABLE_MY_0", "Mz N"},
      {"SITU EXPL SERV ETAT ELU DURA DEFO NON_BORNEES TITR 'Mon diagramme'", "Mon diagramme",
       "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0", "My N"},
  };
  for (const cas_fixe& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(poutre_pont() + "INTE D1 SECT S1 " + c.option + " FIN_INTERACTION"))
        << c.option << console.str();
    const std::vector<std::string> note = lignes_note();
    bool titre = false;
    for (const std::string& l : note)
      titre = titre || (l.find("1. ") != std::string::npos && sans_blancs_fin(l).ends_with(c.titre_fin));
    EXPECT_TRUE(titre) << c.option << "\n" << txt.str().substr(0, 2000);
    EXPECT_EQ(fichiers_svg(), std::vector<std::string>{c.stem + "_1.svg"}) << c.option;
    EXPECT_EQ(table_valeurs(note, c.entete).size(), 100u) << c.option;
    TearDown();
  }
}

TEST_F(interaction_test, a_default_title_is_cut_at_80_characters) {
  const std::string section = "UNE_SECTION_AU_NOM_LONG_DE_32_CA";
  std::string donnees = poutre_pont();
  donnees.replace(donnees.find("SECT S1"), 7, "SECT " + section);
  ASSERT_FALSE(executer(donnees + "INTE D1 SECT " + section + " FIXE MY -0.0255 FIN_INTE"))
      << console.str();
  const std::string complet = section + ":N/Mz-EXPLOITATION_SERVICE-ELU_DURABLE-MY=-0.25500E-01";
  ASSERT_GT(complet.size(), 80u);
  EXPECT_TRUE(contient_texte(lignes_note(), complet.substr(0, 80)));
  EXPECT_FALSE(contient_texte(lignes_note(), complet.substr(0, 81)));
}

// The running number counts the drawn diagrams only, whatever their names.
TEST_F(interaction_test, the_running_number_skips_empty_diagrams) {
  ASSERT_FALSE(executer(poutre_pont() + "INTE D2 SECT S1 FIN_INTE INTE D1 SECT S1 FIXE MZ 0 FIN_INTE"))
      << console.str();
  EXPECT_EQ(fichiers_svg(), (std::vector<std::string>{
                                "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_2.svg",
                                "S1_Interaction_D2_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg"}));
  SetUp();
  EXPECT_TRUE(executer(poutre_pont() + "INTE D1 SECT S1 FIXE N 500 FIN_INTE"));
  EXPECT_EQ(vok_gestion_interactions().mod_glo_no_diagramme, 0);
  EXPECT_TRUE(fichiers_svg().empty());
}

// ---- The boundary against hand values ---------------------------------------------

// The resisting moment without normal force, by the rectangular block equivalent to the
// parabola-rectangle law (eps_c2 = 2e-3, eps_cu2 = 3.5e-3): a block of depth x carrying
// alpha = 1 - eps_c2 / (3 eps_cu2) = 17/21 of f_cd, its resultant at beta x = 99/238 x from
// the top; the bars yield (f_yd = 500 / 1.15 MPa).
double m_rd_bloc(double b, double d, double as) {
  const double fcd = 20.0, fyd = 500.0 / 1.15;
  const double x = as * fyd / (17.0 / 21.0 * b * fcd);
  return as * fyd * (d - 99.0 / 238.0 * x);
}

struct cas_bord {
  std::string nom;
  std::string donnees;
  std::string entete;
  int fixe, autre;  ///< coordinate that is 0 on the crossing, coordinate compared
  double attendu;
};

TEST_F(interaction_test, the_boundary_passes_through_the_hand_values) {
  const double a16 = M_PI * 0.016 * 0.016 / 4.0, fyd = 500.0 / 1.15;
  const cas_bord cas[] = {
      {"pont, pure bending", poutre_pont() + "INTE D1 SECT S1 FIN_INTE", "My N", 1, 0,
       m_rd_bloc(0.25, 0.44, 3 * a16)},
      // Confined bars: f_cd A_c + f_yd A_s at the extreme compression.
      {"symmetric, pure compression", poutre_symetrique() + "INTE D1 SECT S1 FIN_INTE", "My N", 0, 1,
       20.0 * 0.30 * 0.5 + fyd * 4 * a16},
      {"symmetric, pure compression, N-Mz plane",
       poutre_symetrique() + "INTE D1 SECT S1 FIXE MY 0 FIN_INTE", "Mz N", 0, 1,
       20.0 * 0.30 * 0.5 + fyd * 4 * a16},
      // The moment in the gross frame equals the moment about the concrete's centroid when
      // N = 0; the strain-compatibility integration of the verification tests agrees.
      {"beam, pure bending", materiaux_poutre + section_poutre() + "INTE D1 SECT S1 FIN_INTE", "My N", 1,
       0, m_rd_bloc(0.30, 0.44, 3 * a16)},
      {"beam, pure bending, strain compatibility",
       materiaux_poutre + section_poutre() + "INTE D1 SECT S1 FIN_INTE", "My N", 1, 0,
       resistance_poutre(false, 0.0)},
  };
  for (const cas_bord& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(c.donnees)) << c.nom << console.str();
    const std::vector<point_xy> points = table_valeurs(lignes_note(), c.entete);
    ASSERT_EQ(points.size(), 100u) << c.nom;
    const std::vector<double> x = croisements(points, c.fixe, c.autre);
    ASSERT_EQ(x.size(), 2u) << c.nom;
    const double plus_proche = std::abs(x[0] - c.attendu) < std::abs(x[1] - c.attendu) ? x[0] : x[1];
    // The kernel finds each point inside the domain, to a thousandth of the domain's size
    // in each coordinate: the crossing of the chord between two rows never passes the hand
    // value (beyond the note's five digits), and along a sloping boundary it may fall
    // short of it by a few thousandths.
    EXPECT_LE(plus_proche, c.attendu * (1 + 1e-5)) << c.nom;
    EXPECT_GE(plus_proche, c.attendu - 0.003 * etendue(points, c.autre)) << c.nom;
    TearDown();
  }
}

// Bars that carry no compression: the largest normal force is f_cd b h. Its point of the
// boundary is a corner, which no point of the curve falls on exactly.
TEST_F(interaction_test, bars_that_carry_no_compression_add_nothing_to_the_largest_force) {
  ASSERT_FALSE(executer(poutre_pont() + "INTE D1 SECT S1 FIN_INTE")) << console.str();
  const std::vector<point_xy> points = table_valeurs(lignes_note(), "My N");
  ASSERT_EQ(points.size(), 100u);
  double n_max = points[0][1];
  for (const auto& p : points) n_max = std::max(n_max, p[1]);
  EXPECT_LE(n_max, 20.0 * 0.25 * 0.5 * 1.001);
  EXPECT_GE(n_max, 20.0 * 0.25 * 0.5 * 0.99);
}

// Every point of the table lies on the boundary: moved 1 % outward from the centre of the
// curve the section finds no equilibrium, moved 2 % inward it does.
// The beam's bars carry no compression: under a light tension (N about -0.015 MN) a small
// moment is carried only by a plane that compresses the bottom fibres beside the stretched
// bars, which the solve used to miss, keeping a point inside the domain.
TEST_F(interaction_test, each_point_is_refused_a_little_outside_and_accepted_inside) {
  ASSERT_FALSE(executer(poutre_pont() + "INTE D1 SECT S1 FIN_INTE")) << console.str();
  const std::vector<point_xy> points = table_valeurs(lignes_note(), "My N");
  ASSERT_EQ(points.size(), 100u);
  const point_xy centre = centre_polygone(points);
  const int sect = vok_get_numero_zn8_section(cadrer("S1", 32));
  const int loi = vok_get_no_etat_limite_zn8_materiau(cadrer("B30", 32), cadrer(serv, 32),
                                                      cadrer("ELU_DURABLE", 32));
  const auto equilibre = [&](const point_xy& p, double f) {
    const double my = centre[0] + f * (p[0] - centre[0]), n = centre[1] + f * (p[1] - centre[1]);
    std::array<double, 3> d{};
    zn8_statut ier{};
    zn8_solliciter_section(true, sect, loi, std::array<double, 3>{n, my, 0.0}, d, ier);
    return ier[0] == 0;
  };
  for (const auto& p : points) {
    EXPECT_FALSE(equilibre(p, 1.01)) << p[0] << " " << p[1];
    EXPECT_TRUE(equilibre(p, 0.98)) << p[0] << " " << p[1];
  }
}

// ---- Errors -----------------------------------------------------------------------

struct cas_erreur {
  std::string bloc;
  std::string message;  ///< the last line of standard output
};

TEST_F(interaction_test, command_errors_leave_nothing_of_the_diagram) {
  const cas_erreur cas[] = {
      {"INTE D1 SECX S1 FIN_INTE", "      -  Mot clef  SECX incorrect dans ce contexte"},
      {"INTE D1 SECT S9 FIN_INTE", "      - Section non definie : " + cadrer("S9", 32)},
      {"INTE D1 SECT S1 DEFO TOUT FIN_INTE", "      -  Mot clef  TOUT incorrect dans ce contexte"},
      {"INTE D1 SECT S1 FIXE MX 10 FIN_INTE", "      -  Mot clef  MX   incorrect dans ce contexte"},
      {"INTE D1 SECT S1 FIXE MYZ 10 FIN_INTE", "      -  Mot clef  MYZ  incorrect dans ce contexte"},
      {"INTE D1 SECT S1 SITU BIDON FIN_INTE", "      -  Mot clef  BIDO incorrect dans ce contexte"},
      {"INTE D1 SECT S1 ETAT ELU BIDON FIN_INTE", "      -  Mot clef  BIDO incorrect dans ce contexte"},
      {"INTE D1 SECT S1 TITR 'a' TITR 'b' FIN_INTE", "        - Repetition interdite du mot clef:TITR"},
      {"INTE D1 SECT S1 FIXE N 1 FIXE N 2 FIN_INTE", "        - Repetition interdite du mot clef:FIXE"},
      {"INTE D1 SECT S1 CALC FIN_INTE", "      -  Mot clef  CALC incorrect dans ce contexte"},
      // The concrete alone carries compression: 20 MPa over 0.25 x 0.5 m, 2.5 MN.
      {"INTE D1 SECT S1 FIXE N 500 FIN_INTE",
       "      - Diagramme d'interactions vide : N fixe 0.50000E+03 au-dela de sa plus grande valeur dans "
       "la section (0.25000E+01)"},
  };
  for (const cas_erreur& c : cas) {
    SetUp();
    EXPECT_TRUE(executer(poutre_pont() + c.bloc)) << c.bloc;
    ASSERT_FALSE(lignes_console().empty()) << c.bloc;
    EXPECT_EQ(lignes_console().back(), c.message) << c.bloc;
    EXPECT_FALSE(contient_texte(lignes_note(), "Diagramme d'interaction")) << c.bloc;
    EXPECT_TRUE(fichiers_svg().empty()) << c.bloc;
    TearDown();
  }
}

TEST_F(interaction_test, a_wrong_component_is_judged_after_its_value_is_read) {
  ASSERT_FALSE(executer(poutre_pont()));
  donnees("D1 SECT S1 FIXE MX 10 FIN_INTE\n");
  bool erco = false;
  vok_traiter_interactions(erco);
  EXPECT_TRUE(erco);
  std::string mot;
  and_lire_deb_nom(mot, 8, erco);
  EXPECT_EQ(mot, "FIN_INTE");
}

TEST_F(interaction_test, a_drawing_that_cannot_be_created_is_a_command_error) {
  fs::remove_all(dossier / "Svg_calc");
  EXPECT_TRUE(executer(poutre_pont() + "INTE D1 SECT S1 FIN_INTE"));
  const std::string fichier =
      (dossier / "Svg_calc" / "S1_Interaction_D1_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_Mz_0_1.svg")
          .string();
  EXPECT_EQ(lignes_console().back(),
            "      - ERREUR : ouverture du fichier de dessin impossible : " + fichier);
  EXPECT_FALSE(contient_texte(lignes_note(), "Diagramme d'interaction"));
  EXPECT_EQ(html.str().find("<object"), std::string::npos);
  EXPECT_EQ(vok_gestion_interactions().mod_glo_no_diagramme, 0);
}

struct cas_arret {
  std::string bloc;
  std::string message;  ///< a line of standard output
};

TEST_F(interaction_test, an_undefined_limit_state_or_end_word_stops_the_run) {
  const cas_arret cas[] = {
      {"D1 SECT S1 SITU ACCI FIN_INTE",
       " Interaction impossible - ACCIDENT-ELU_DURABLE: Non defini pour un des materiaux\n"
       "  ARRET PREMATURE : PREVENIR LE GESTIONNAIRE"},
      {"D1 SECT S1 FIN_INT", "      - FIN_INT Incorrect dans ce contexte - Attendu : FIN_INTE"},
  };
  for (const cas_arret& c : cas) {
    SetUp();
    ASSERT_FALSE(executer(poutre_pont()));
    donnees(c.bloc + "\n");
    bool erco = false;
    const std::string sortie = sortie_de_l_arret([&] { vok_traiter_interactions(erco); });
    EXPECT_NE(sortie.find(c.message), std::string::npos) << sortie;
    EXPECT_TRUE(fichiers_svg().empty());
    TearDown();
  }
}

// ---- The diagram of a verification ------------------------------------------------

TEST_F(interaction_test, a_verification_marks_its_efforts_on_the_diagram) {
  vok_sollicitations s = jeu("L1");
  bloc(s, "ELU_DURABLE", serv, true, {effort("G", "A", 0.5, 0.05), effort("G", "B", 0.0, 0.0)});
  enregistrer(s);
  ASSERT_FALSE(executer(poutre_pont() + "JUST S1 INTE FIXE MZ 0 SOLL L1 SOLL L1 FIN_JUST"))
      << console.str();
  EXPECT_EQ(fichiers_svg(),
            (std::vector<std::string>{"S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg",
                                      "S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_2.svg"}));
  const std::vector<std::string> note = lignes_note();
  EXPECT_TRUE(contient_texte(note, "S1- Diagramme:N/My-EXPLOITATION_SERVICE-ELU_DURABLE-MZ=0.0000"));
  // A load set in the geometric frame.
  EXPECT_TRUE(contient_texte(note, "Attention : en repere non brut le diagramme est atypique."));
  EXPECT_FALSE(contient_texte(note, "precontrainte isostatique"));

  // The legend: the header, then E1 and E2 with their coordinates, no prestress, the norm,
  // the smallest distance to a point of the curve and the ratio.
  const std::vector<point_xy> points = table_valeurs(note, "My N");
  ASSERT_EQ(points.size(), 100u);
  std::size_t i = 0;
  while (i < note.size() && note[i].find("Label") == std::string::npos) ++i;
  ASSERT_LT(i + 2, note.size());
  std::istringstream entete(note[i]);
  std::vector<std::string> mots;
  for (std::string m; entete >> m;) mots.push_back(m);
  EXPECT_EQ(mots,
            (std::vector<std::string>{"Label", "My(Renseigne)", "N(Renseigne)", "My(P", "iso)", "N(P",
                                      "iso)", "Norme_effort", "Norme_distance", "Rapport"}));
  const point_xy efforts[] = {{0.05, 0.5}, {0.0, 0.0}};
  for (int e = 0; e < 2; ++e) {
    std::istringstream l(note[i + 1 + static_cast<std::size_t>(e)]);
    std::string label;
    double x, y, px, py, norme, distance, rapport;
    ASSERT_TRUE(l >> label >> x >> y >> px >> py >> norme >> distance >> rapport) << note[i + 1];
    EXPECT_EQ(label, "E" + std::to_string(e + 1));
    EXPECT_NEAR(x, efforts[e][0], 1e-5);
    EXPECT_NEAR(y, efforts[e][1], 1e-5);
    EXPECT_EQ(px, 0.0);
    EXPECT_EQ(py, 0.0);
    const double n = std::max(std::hypot(efforts[e][0], efforts[e][1]), 9.999999974752427e-07);
    double d = INFINITY;
    for (const auto& p : points) d = std::min(d, std::hypot(p[0] - efforts[e][0], p[1] - efforts[e][1]));
    EXPECT_NEAR(norme, n, 1e-4 * n);
    EXPECT_NEAR(distance, d, 1e-4 * d);
    EXPECT_NEAR(rapport, (n - d) / n, 1e-4 * std::abs((n - d) / n));
  }
  // The norm of an effort at the origin is the single-precision 1e-6.
  EXPECT_TRUE(contient_texte(note, "0.10000E-05"));

  // The drawing: red crosses and labels, the object of 820 x 450 embedded.
  const std::string dessin = lire_fichier(svg(fichiers_svg()[0]));
  EXPECT_NE(dessin.find("> E1</text>"), std::string::npos);
  EXPECT_NE(dessin.find("> E2</text>"), std::string::npos);
  EXPECT_NE(dessin.find("stroke:rgb(255,  0,  0)"), std::string::npos);
  EXPECT_NE(dessin.find("</svg>"), std::string::npos);
  EXPECT_NE(html.str().find("Svg_calc/S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg'\n"
                            " width  = ' 820'  \n height = ' 450'"),
            std::string::npos);
}

// A chart at a fixed N marks only the efforts at that N: at another N the curve says
// nothing of an effort, and a load of 0.8 MN, which the beam does not carry with a moment
// its curve at 0.5 MN holds, would stand inside it. The efforts keep their numbers in the
// block, and a warning names those left out.
TEST_F(interaction_test, a_chart_at_a_fixed_n_marks_only_the_efforts_at_that_n) {
  vok_sollicitations s = jeu("L1");
  bloc(s, "ELU_DURABLE", serv, true,
       {effort("G", "A", 0.5, 0.05), effort("G", "B", 0.8, 0.02),
        effort("G", "C", 0.5 * (1.0 + 1e-7), -0.03), effort("G", "D", 0.5001, 0.0)});
  enregistrer(s);
  ASSERT_FALSE(executer(poutre_pont() + "JUST S1 INTE FIXE N 0.5D0 SOLL L1 FIN_JUST")) << console.str();
  const std::vector<std::string> note = lignes_note();
  EXPECT_TRUE(contient_texte(
      note, "Attention : efforts non reportes (N different de la valeur fixee) : E2, E4."));
  std::vector<std::string> labels;
  for (const std::string& l : note) {
    std::istringstream mots(l);
    std::string mot;
    if (mots >> mot && mot.size() == 2 && mot[0] == 'E' &&
        std::isdigit(static_cast<unsigned char>(mot[1])))
      labels.push_back(mot);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"E1", "E3"}));
  const std::string dessin = lire_fichier(svg(fichiers_svg()[0]));
  EXPECT_NE(dessin.find("> E1</text>"), std::string::npos);
  EXPECT_EQ(dessin.find("> E2</text>"), std::string::npos);
  EXPECT_NE(dessin.find("> E3</text>"), std::string::npos);
  EXPECT_EQ(dessin.find("> E4</text>"), std::string::npos);
}

// The I of C84 with eight bars of 40 mm (fyk 600 MPa) in its bottom flange, in the gross
// frame: its concrete's plateau, from 2.55 to 2.60 per mil, leaves its end in compression a
// thin tip, which the points skipped (the table stopped at 27.097 MN). The exact end, from a
// strain-plane solver apart from the program, is 27.29407 MN (the uniform strain of 2.6005
// per mil). The table reaches it within half a per cent and goes no further than the
// rounding of its five digits, and the four loads near it that the verification carries
// lie inside the curve.
TEST_F(interaction_test, a_verification_diagram_reaches_the_thin_tip_of_a_high_strength_i) {
  const std::string donnees =
      "MATE BETO CB TITR 'C84' FCK 84. PREC NON FIN_MATE\n"
      "MATE ACIE HA TITR 'Acier' FYK 600. TYPE T_A CONF OUI FIN_MATE\n"
      "SECT S1 TITR 'I'\n"
      "  CONT BETON TITR 'Beton' MATE CB\n"
      "    POIN NUME 1 Y -0.478716346 Z -0.391922445  NUME 2 Y 0.478716346 Z -0.391922445\n"
      "         NUME 3 Y 0.478716346 Z -0.183842635  NUME 4 Y 0.095828886 Z -0.183842635\n"
      "         NUME 5 Y 0.095828886 Z 0.511475621   NUME 6 Y 0.234102304 Z 0.511475621\n"
      "         NUME 7 Y 0.234102304 Z 0.642918492   NUME 8 Y -0.234102304 Z 0.642918492\n"
      "         NUME 9 Y -0.234102304 Z 0.511475621  NUME 10 Y -0.095828886 Z 0.511475621\n"
      "         NUME 11 Y -0.095828886 Z -0.183842635 NUME 12 Y -0.478716346 Z -0.183842635 FIN_POIN\n"
      "    FERR F0 TITR '8 HA 40' MATE HA DIAM 40.\n"
      "      POIN NUME 1001 Y -0.428716346 Z -0.331416827  NUME 1002 Y -0.306225961 Z -0.331416827\n"
      "           NUME 1003 Y -0.183735577 Z -0.331416827  NUME 1004 Y -0.061245192 Z -0.331416827\n"
      "           NUME 1005 Y 0.061245192 Z -0.331416827   NUME 1006 Y 0.183735577 Z -0.331416827\n"
      "           NUME 1007 Y 0.306225961 Z -0.331416827   NUME 1008 Y 0.428716346 Z -0.331416827 FIN_POIN\n"
      "    FIN_FERR\n"
      "  FIN_CONT\n"
      "FIN_SECT\n"
      "SOLL W SECT S1 TITR 'near the end' REPE BRUT\n"
      "  ETAT ELU DURA SITU EXPL SERV POND\n"
      "    EFFO G TITR 'B0' N 27.146 MY -1.73266 MZ 0. FIN_EFFO\n"
      "    EFFO G TITR 'B1' N 27.196 MY -1.73117 MZ 0. FIN_EFFO\n"
      "    EFFO G TITR 'B2' N 27.245 MY -1.72993 MZ 0. FIN_EFFO\n"
      "    EFFO G TITR 'B3' N 27.274 MY -1.72969 MZ 0. FIN_EFFO\n"
      "  FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST S1 DEFO BORN INTE SOLL W FIN_JUST";
  ASSERT_FALSE(executer(donnees)) << console.str();
  const std::vector<std::string> sortie = lignes_console();
  for (const char* charge : {"B0", "B1", "B2", "B3"})
    EXPECT_TRUE(contient_texte(sortie, std::string("==> Equilibre sous :") + charge)) << charge;
  const std::vector<point_xy> points = table_valeurs(lignes_note(), "My N");
  ASSERT_EQ(points.size(), 100u);
  double n_max = -INFINITY;
  for (const point_xy& p : points) n_max = std::max(n_max, p[1]);
  const double exact = 27.29407;
  EXPECT_GE(n_max, 0.995 * exact);
  EXPECT_LE(n_max, exact * (1.0 + 5e-5));
  const point_xy charges[] = {
      {-1.73266, 27.146}, {-1.73117, 27.196}, {-1.72993, 27.245}, {-1.72969, 27.274}};
  for (const point_xy& c : charges) EXPECT_EQ(enroulement(points, c), 1) << c[1];
}

TEST_F(interaction_test, an_empty_verification_diagram_writes_one_console_line) {
  jeu_elu("L1", "M", 0.0, 0.05);
  ASSERT_FALSE(
      executer(poutre_pont() + "JUST S1 INTE FIXE N 500 SOLL L1 FIN_JUST JUST S1 INTE SOLL L1 FIN_JUST"))
      << console.str();
  // The same values as the command's error: the concrete alone carries 2.5 MN of compression.
  EXPECT_TRUE(
      contient_texte(lignes_console(),
                     " S1- Diagramme d'interactions vide : aucun affichage - N fixe 0.50000E+03 au-dela "
                     "de sa plus grande valeur dans la section (0.25000E+01)"));
  EXPECT_EQ(fichiers_svg(),
            std::vector<std::string>{"S1_Diagramme_N_My_EXPLOITATION_SERVICE_ELU_DURABLE_MZ_0_1.svg"});
}

// Concrete without bars carries no tension: at N = 0 it balances no moment, and its domain
// in the plane (My, Mz) is the origin alone. Neither diagram calls it empty: both say it is
// reduced to a point or a segment, after the words an empty diagram writes.
TEST_F(interaction_test, a_domain_reduced_to_a_point_is_not_called_empty_alone) {
  const std::string beton_seul =
      "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "SECT S1 TITR 'Beton'\n  CONT C1 TITR 'Beton' MATE B30\n"
      "    POIN NUME 1 Y -0.125 Z -0.25 NUME 2 Y 0.125 Z -0.25 NUME 3 Y 0.125 Z 0.25\n"
      "         NUME 4 Y -0.125 Z 0.25 FIN_POIN\n  FIN_CONT\nFIN_SECT\n";
  EXPECT_TRUE(executer(beton_seul + "INTE D1 SECT S1 FIXE N 0. FIN_INTE"));
  ASSERT_FALSE(lignes_console().empty());
  EXPECT_EQ(lignes_console().back(),
            "      - Diagramme d'interactions vide : domaine reduit a un point ou un segment");
  EXPECT_TRUE(fichiers_svg().empty());

  TearDown();
  SetUp();
  jeu_elu("L1", "M", 0.0, 0.0);
  ASSERT_FALSE(executer(beton_seul + "JUST S1 INTE FIXE N 0. SOLL L1 FIN_JUST")) << console.str();
  EXPECT_TRUE(contient_texte(lignes_console(),
                             " S1- Diagramme d'interactions vide : aucun affichage - domaine reduit a "
                             "un point ou un segment"))
      << console.str();
  EXPECT_TRUE(fichiers_svg().empty());
}

// What a diagram that the kernel did not draw says, by its status and the first entry of
// the kernel's record: empty only when no interior point was found. A domain below the
// scale the diagram resolves is told by the efforts at the interior point, their part of
// the section's greatest N (left out where that force is unbounded), and the floor of the
// coordinate whose finest step lies farthest above it (the second: 1e-30 / 3e-54 against
// 1e-33 / 2e-54).
TEST_F(interaction_test, a_diagram_not_drawn_says_why) {
  struct cas {
    const char* procedure;
    int code;
    bool vide;
    std::string motif;
    zn8_echelle_diagramme echelle = {};
  };
  const zn8_echelle_diagramme echelle{2e-50, 4.0, {2e-54, 3e-54}, {1e-33, 1e-30}};
  zn8_echelle_diagramme echelle_non_bornee = echelle;
  echelle_non_bornee.n_max = INFINITY;
  const cas cases[] = {
      {"LOC_Chercher_Pt_Interieur", err_non_point_int, true, ""},
      {"LOC_Chercher_Pt_Interieur", err_domaine_dgi_degenere, true,
       "domaine reduit a un point ou un segment"},
      {"LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_degenere, true,
       "domaine reduit a un point ou un segment"},
      {"LOC_Chercher_Point", err_non_point_int, false,
       "recherche d'un point de la frontiere du domaine en echec"},
      {"LOC_Chercher_Point", err_non_point_ext, false,
       "recherche d'un point de la frontiere du domaine en echec"},
      {"LOC_Controler_Tour", err_ordre_pts_dgi, false,
       "points hors d'ordre autour du point interieur du domaine"},
      {"LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_hors_echelle, false,
       "efforts sous l'echelle du diagramme : norme 0.20000E-49 au point interieur, 0.50000E-50 fois "
       "l'effort normal maximal de la section (0.40000E+01), plancher 0.30000E-53 sous le pas le plus "
       "fin 0.10000E-29",
       echelle},
      {"LOC_Ameliorer_Pt_Et_Cadre", err_domaine_dgi_hors_echelle, false,
       "efforts sous l'echelle du diagramme : norme 0.20000E-49 au point interieur, plancher "
       "0.30000E-53 sous le pas le plus fin 0.10000E-29",
       echelle_non_bornee},
  };
  for (const cas& c : cases) {
    zn8_err_effacer();
    zn8_statut ier{};
    err_echouer(c.procedure, c.code, 0, ier);
    err_traiter("DGI_Interaction", ier);
    const vok_diagramme_non_trace r = vok_diagramme_non_trace_lire(ier, c.echelle);
    EXPECT_EQ(r.vide, c.vide) << c.procedure << " " << c.code;
    EXPECT_EQ(r.motif, c.motif) << c.procedure << " " << c.code;
  }
}

TEST_F(interaction_test, a_verification_diagram_that_cannot_be_created_is_skipped) {
  jeu_elu("L1", "M", 0.0, 0.05);
  fs::remove_all(dossier / "Svg_calc");
  ASSERT_FALSE(executer(poutre_pont() + "JUST S1 INTE SOLL L1 FIN_JUST")) << console.str();
  EXPECT_TRUE(
      contient_texte(lignes_console(), " ERREUR : ouverture du fichier de dessin impossible : "));
  EXPECT_FALSE(contient_texte(lignes_note(), "Diagramme:"));
  EXPECT_EQ(html.str().find("<object"), std::string::npos);
  EXPECT_EQ(vok_gestion_justifications().mod_glo_no_diagramme, 0);
}

}  // namespace
