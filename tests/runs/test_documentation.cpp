// The user's documents against the program: the README's quick-start data file runs and
// verifies its beam, the examples the documents name exist, every example has its line in
// examples/README.md, the README's links into the reference reach their places, the
// defaults the README tells are those the program applies, and the reference's worked
// examples (the long-term concrete, the combinations of two variable loads with and without
// their service state, a directed list of two counters, the long-term pivot C of a column,
// a circle of 25 points, the tendon figures of a pre-tensioned beam, the warning under an
// interaction diagram) are what the program prints and what a hand calculation gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "domain/vok_classe_situation_materiau.h"
#include "support/execution_vok.h"

namespace {

namespace fs = std::filesystem;

const fs::path source = dossier_source();

std::string document(const fs::path& nom) { return lire_fichier(source / nom); }

// The lines between the code fences that follow `debut` in `texte`, up to `fin`; empty
// when the markers or the fences are missing.
std::string bloc_de_code(const std::string& texte, const std::string& debut, const std::string& fin) {
  const std::size_t d = texte.find(debut);
  const std::size_t f = texte.find(fin);
  if (d == std::string::npos || f == std::string::npos || f < d) return {};
  const std::vector<std::string> lignes = decouper_lignes(texte.substr(d, f - d));
  std::string code;
  bool dedans = false;
  for (const std::string& ligne : lignes) {
    if (ligne.starts_with("```")) {
      if (dedans) return code;
      dedans = true;
    } else if (dedans) {
      code += ligne + "\n";
    }
  }
  return {};
}

// Every match of the first group of `motif` in `texte`.
std::set<std::string> correspondances(const std::string& texte, const std::string& motif) {
  std::set<std::string> resultat;
  const std::regex expression(motif);
  for (auto it = std::sregex_iterator(texte.begin(), texte.end(), expression);
       it != std::sregex_iterator(); ++it)
    resultat.insert((*it)[1].str());
  return resultat;
}

using documentation = execution_vok;

TEST_F(documentation, the_quick_start_of_the_readme_runs_and_verifies_its_beam) {
  const std::string donnees =
      bloc_de_code(document("README.md"), "<!-- quick-start:begin -->", "<!-- quick-start:end -->");
  ASSERT_TRUE(donnees.starts_with("VOK\n")) << "no quick-start data file between the markers";
  const resultat_vok r = lancer_donnees(donnees, "poutre.vok");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  EXPECT_EQ(lignes("poutre.err").back(), " Execution de Vok terminee");
  // A quick start shows a passing verification: every combination in equilibrium within
  // the strain limits, and the pivot C respected wherever it is checked.
  int equilibres = 0;
  for (const std::string& ligne : r.lignes()) {
    if (!ligne.starts_with(" ==> ")) continue;
    EXPECT_TRUE(ligne.starts_with(" ==> Equilibre sous :") || ligne.ends_with(" : justifie")) << ligne;
    equilibres += ligne.starts_with(" ==> Equilibre sous :");
  }
  EXPECT_GT(equilibres, 0) << r.sortie;
}

TEST_F(documentation, the_examples_the_documents_name_exist) {
  for (const char* nom : {"README.md", "docs/reference.md", "examples/README.md"}) {
    SCOPED_TRACE(nom);
    // A name within a longer one (`.calc.txt.vok-provisoire-k3x9qa`, `-essai.vok`) is no example.
    for (const std::string& exemple :
         correspondances(document(nom), R"((?:^|[^-.\w])([a-z_]+\.vok)(?![-\w]))")) {
      if (exemple == "name.vok") continue;  // the user's own data file
      EXPECT_TRUE(fs::exists(source / "examples" / exemple)) << exemple;
    }
  }
}

TEST_F(documentation, the_examples_readme_has_a_line_for_every_example) {
  const std::string liste = document("examples/README.md");
  int nombre = 0;
  for (const auto& entree : fs::directory_iterator(source / "examples")) {
    if (entree.path().extension() != ".vok") continue;
    ++nombre;
    const std::string ligne = "| `" + entree.path().filename().string() + "` |";
    EXPECT_NE(liste.find(ligne), std::string::npos) << "examples/README.md lacks " << ligne;
  }
  EXPECT_GT(nombre, 0);
}

TEST_F(documentation, the_readme_stays_short_and_its_links_into_the_reference_reach_their_places) {
  const std::string readme = document("README.md");
  EXPECT_LT(readme.size(), 8192u) << "README.md: move details to docs/reference.md";
  const std::string reference = document("docs/reference.md");
  const std::set<std::string> ancres = correspondances(readme, R"(docs/reference\.md#([a-z_]+))");
  EXPECT_FALSE(ancres.empty());
  for (const std::string& ancre : ancres)
    EXPECT_NE(reference.find("<a id=\"" + ancre + "\"></a>"), std::string::npos) << ancre;
  for (const char* lien : {"docs/note_justification.png", "DEVELOPERS.md", "ARCHITECTURE.md",
                           "examples/README.md", "docs/reference.md"}) {
    EXPECT_NE(readme.find(lien), std::string::npos) << lien;
    EXPECT_TRUE(fs::exists(source / lien)) << lien;
  }
}

// The first match of `motif` in `texte`, its groups as numbers; an empty list when none.
std::vector<double> nombres(const std::string& texte, const std::string& motif) {
  std::smatch m;
  if (!std::regex_search(texte, m, std::regex(motif))) return {};
  std::vector<double> v;
  for (std::size_t i = 1; i < m.size(); ++i) v.push_back(std::stod(m[i].str()));
  return v;
}

// The value of the report line that begins with `libelle` (a number, or the text).
std::string valeur_rapport(const std::vector<std::string>& note, const std::string& libelle) {
  for (const std::string& ligne : note) {
    const std::size_t p = ligne.find(libelle);
    if (p == std::string::npos) continue;
    const std::size_t debut = ligne.find_first_not_of(' ', ligne.find(':', p + libelle.size()) + 1);
    return ligne.substr(debut, ligne.find_last_not_of(' ') + 1 - debut);
  }
  return {};
}

TEST_F(documentation, the_defaults_the_readme_tells_are_those_the_program_applies) {
  const std::string readme = document("README.md");
  const std::size_t debut = readme.find("## Defaults that differ from common practice");
  ASSERT_NE(debut, std::string::npos);
  const std::string section = readme.substr(debut, readme.find("\n## ", debut + 1) - debut);

  // Load factors: the program's own table, the same in every situation.
  struct facteurs {
    const char* ligne;  // the start of the README's row
    const char* etat_limite;
  };
  for (const facteurs f : {facteurs{"| `A_PO` load factors, `ELU DURA` |", "ELU_DURABLE"},
                           facteurs{"| the same, `ELS` |", "ELS_CAR"}}) {
    SCOPED_TRACE(f.etat_limite);
    const std::size_t p = section.find(f.ligne);
    ASSERT_NE(p, std::string::npos);
    const std::string ligne = section.substr(p, section.find('\n', p) - p);
    const std::vector<double> lu = nombres(ligne, R"(G ([0-9.]+) / ([0-9.]+), Q ([0-9.]+) / ([0-9.]+))");
    ASSERT_EQ(lu.size(), 4u) << ligne;
    for (const char* situation : {"EXPLOITATION_SERVICE", "CONSTRUCTION"}) {
      const char* labels[] = {"G1", "G2", "Q1", "Q2"};
      for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(lu[i], vok_get_ponderation_efforts_defaut(f.etat_limite, situation, labels[i]), 1e-6)
            << labels[i];
    }
  }

  // The laws of a reinforcing steel with no attribute but its strength, as its report
  // shows them: one whose 0.8 fyk exceeds the cap, one below it.
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE ACIE A500 TITR 'A500' FYK 500 FIN_MATE\n"
      "MATE ACIE A300 TITR 'A300' FYK 300 FIN_MATE\n"
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "SECT S TITR 'S' CONT C TITR 'C' MATE C30\n"
      " POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n"
      " FERR F TITR 'F' MATE A500 DIAM 20 POIN NUME 5 Y 0.5 Z 0.5 FIN_POIN FIN_FERR\n"
      "FIN_CONT FIN_SECT\n"
      "EDIT MATE A500\nEDIT MATE A300\nEDIT SECT S\nEDIT MATE C30\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = lignes("calc.txt");
  const std::string texte_note = lire("calc.txt");
  const std::string a300 = texte_note.substr(texte_note.find("Materiau : A300"));
  const std::vector<std::string> note_a300 = decouper_lignes(a300);

  EXPECT_NE(section.find("| compression in bars | none |"), std::string::npos);
  EXPECT_EQ(valeur_rapport(note, "Confine "), "non");

  EXPECT_NE(section.find("| ultimate steel law | perfectly plastic at fyk / 1.15 up to"),
            std::string::npos);
  EXPECT_EQ(valeur_rapport(note, "Type loi ELU "), "PLASTIQUE PARFAITE");
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Coefficient_partiel_ELU ")),
              nombres(section, R"(at fyk / ([0-9.]+) up to)").at(0), 1e-6);
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Epsilon_rupture_PP_ELU ")),
              nombres(section, R"(ε_uk \(([0-9.]+) for the default class `T_A`\))").at(0), 1e-6);

  const std::vector<double> limite = nombres(section, R"(min\(([0-9.]+) fyk, ([0-9]+) MPa\))");
  ASSERT_EQ(limite.size(), 2u);
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Sigma_lim_traction_ELS_CAR ")), limite[1], 1e-6);
  EXPECT_NEAR(std::stod(valeur_rapport(note_a300, "Sigma_lim_traction_ELS_CAR ")), limite[0] * 300,
              1e-3);

  // The service laws of a C30 in its first situation, EXPLOITATION_SERVICE: no creep, the
  // modular ratio of the short-term modulus.
  const std::vector<double> n_service = nombres(section, R"(n = ([0-9.]+) for C30)");
  ASSERT_EQ(n_service.size(), 1u);
  const std::string c30 = texte_note.substr(texte_note.find("Materiau : C30"));
  const std::vector<std::string> note_c30 = decouper_lignes(c30);
  EXPECT_NE(c30.find("Situation : EXPLOITATION_SERVICE"), std::string::npos);
  EXPECT_NEAR(std::stod(valeur_rapport(note_c30, "Coeff_equivalence ")), n_service[0], 0.005);
  EXPECT_EQ(std::stod(valeur_rapport(note_c30, "Coefficient fluage Phi ")), 0.0);

  const std::vector<double> n = nombres(section, R"(homogenises with n = ([0-9]+))");
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(nombres(texte_note, R"(homogeneisees \(n=([0-9]+)\))"), n);
}

// The part of `texte` from `debut` up to the next `fin` after it (to its end when there is
// none); empty when `debut` is missing.
std::string extrait(const std::string& texte, const std::string& debut, const std::string& fin) {
  const std::size_t d = texte.find(debut);
  if (d == std::string::npos) return {};
  return texte.substr(d, texte.find(fin, d + debut.size()) - d);
}

TEST_F(documentation, the_creep_worked_example_of_the_reference_is_what_edit_mate_shows) {
  // The reference works the long-term situation of a C30 with every default out by hand
  // (phi = 1.8982, n = 200000 / 17851 = 11.20, k = 1.9827) and quotes the lines that
  // `EDIT MATE` prints for it; under `OPTI RETO` the weight of the short term is 0.
  const std::string reference = document("docs/reference.md");
  const std::string exemple = reference.substr(reference.find("<a id=\"creep\"></a>"));
  struct ligne_citee {
    const char* libelle;  // the note's label
    const char* motif;    // the quoted line in the reference
  };
  const ligne_citee citees[] = {
      {"Module Ecm(t) ", R"re("Module Ecm\(t\) :\s+([0-9.]+)")re"},
      {"Coefficient fluage Phi ", R"re("Coefficient fluage Phi :\s+([0-9.]+)")re"},
      {"Coeff_equivalence ", R"re("Coeff_equivalence :\s+([0-9.]+)")re"},
      {"Deformation_ELU_pic_t ", R"re("Deformation_ELU_pic_t :\s+([0-9.E+-]+)")re"},
  };
  const std::string beton =
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\nEDIT MATE C30\nFIN_CALC\n";
  ASSERT_EQ(lancer_donnees("VOK\n" + beton).statut, 0);
  const std::vector<std::string> infinie =
      decouper_lignes(extrait(lire("calc.txt"), "Situation : EXPLOITATION_INFINIE", "Situation :"));
  for (const ligne_citee& c : citees) {
    SCOPED_TRACE(c.libelle);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(exemple, m, std::regex(c.motif)));
    EXPECT_EQ(valeur_rapport(infinie, c.libelle), m[1].str());
  }

  const std::vector<double> reto =
      nombres(exemple, R"(`OPTI RETO` \(w = 0\): n = [^=]+= ([0-9.]+) and εc2,t = [^=]+=\s+([0-9.]+))");
  ASSERT_EQ(reto.size(), 2u);
  ASSERT_EQ(lancer_donnees("VOK\nOPTI RETO\n" + beton).statut, 0);
  const std::vector<std::string> infinie_reto =
      decouper_lignes(extrait(lire("calc.txt"), "Situation : EXPLOITATION_INFINIE", "Situation :"));
  EXPECT_NEAR(std::stod(valeur_rapport(infinie_reto, "Coeff_equivalence ")), reto[0], 0.005);
  EXPECT_NEAR(std::stod(valeur_rapport(infinie_reto, "Deformation_ELU_pic_t ")), reto[1], 5e-8);
}

TEST_F(documentation,
       the_two_variable_loads_of_the_reference_are_its_example_and_design_what_it_states) {
  // The reference's EN 1990 load set is the one of the example file, word for word; its
  // table and the README give the steel that the example designs. By hand (compression
  // in the 1.00 m flange, fcd = 20 MPa, fyd = 435 MPa, d = 0.65 m): 20.4 cm2 under the
  // defaults' 0.5569 MN.m and 24.7 cm2 under EN 1990's 0.6675 MN.m, rounded up; the
  // envelope's three bars of 24.7 / 3 cm2 are 32.4 mm at least, listed as 33 mm.
  const std::string reference = document("docs/reference.md");
  const std::string fichier = "dimensionnement_deux_charges.vok";
  const std::string exemple = document(fs::path("examples") / fichier);
  const std::size_t debut = reference.find("    SOLL FONDAMENTALE");
  ASSERT_NE(debut, std::string::npos);
  std::string bloc;
  for (const std::string& ligne :
       decouper_lignes(reference.substr(debut, reference.find("    FIN_SOLL\n", debut) + 13 - debut)))
    bloc += ligne.substr(4) + "\n";
  EXPECT_NE(exemple.find(bloc), std::string::npos) << bloc;

  const std::vector<double> defauts =
      nombres(reference, R"(\| defaults, Q1 and Q2 two `Q` efforts \| [^|]+ \| ([0-9]+) \|)");
  const std::vector<double> en_1990 =
      nombres(reference, R"(\| EN 1990, as above \| [^|]+ \| ([0-9]+) \|)");
  ASSERT_EQ(defauts.size(), 1u);
  ASSERT_EQ(en_1990.size(), 1u);
  EXPECT_EQ(defauts[0], 21);
  EXPECT_EQ(en_1990[0], 25);
  EXPECT_EQ(nombres(document("README.md"),
                    R"(EN 1990 \(a T beam, ψ0 = 0\.7, ULS: ([0-9]+) cm² against ([0-9]+)\))"),
            (std::vector<double>{defauts[0], en_1990[0]}));

  const resultat_vok r = lancer_donnees(exemple, fichier);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> aires;
  for (const std::string& ligne : lignes("dimensionnement_deux_charges.txt")) {
    const std::size_t p = ligne.find("Section d'acier totale necessaire: ");
    if (p != std::string::npos) aires.push_back(ligne.substr(p + 35));
  }
  // Each load set, then the envelope.
  EXPECT_EQ(aires, (std::vector<std::string>{"21cm2", "25cm2", "25cm2 - diametre minimal:33mm"}));
}

TEST_F(documentation, the_directed_list_of_two_counters_in_the_reference_lays_the_bars_it_states) {
  // The reference's example of two counters, as a bar zone of a 0.30 x 0.50 m beam: the
  // inner counter I (first defined) runs fastest, so the bars come row by row; by hand,
  // number 10 J + I at y = 0.09 I - 0.18 and z = 0.38 J - 0.57 m for I = 1..3, J = 1..2.
  const std::string liste = bloc_de_code(document("docs/reference.md"), "<!-- directed-list:begin -->",
                                         "<!-- directed-list:end -->");
  ASSERT_TRUE(liste.starts_with("POIN < < < ")) << liste;
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT S TITR 'S' CONT C TITR 'C' MATE C30\n"
      " POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
      " FERR F TITR 'F' MATE B500 DIAM 16\n" +
      liste +
      " FIN_FERR\n"
      "FIN_CONT FIN_SECT\n"
      "EDIT SECT S\nFIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string zone = extrait(lire("calc.txt"), "Zone : F - F", "Zone :");
  ASSERT_FALSE(zone.empty());
  const std::regex point(R"(> Point : (\d+) +Y:(\S+) +Z:(\S+))");
  std::vector<std::string> lus;
  for (auto it = std::sregex_iterator(zone.begin(), zone.end(), point); it != std::sregex_iterator();
       ++it)
    lus.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  EXPECT_EQ(lus,
            (std::vector<std::string>{"11 -0.0900 -0.1900", "12 0.0000 -0.1900", "13 0.0900 -0.1900",
                                      "21 -0.0900 0.1900", "22 0.0000 0.1900", "23 0.0900 0.1900"}));
}

// `texte` with `ajout` put before the `rang`-th occurrence (from 0) of `repere`; unchanged
// when there is no such occurrence.
std::string inserer_avant(std::string texte, const std::string& repere, int rang,
                          const std::string& ajout) {
  std::size_t p = texte.find(repere);
  for (int i = 0; i < rang && p != std::string::npos; ++i) p = texte.find(repere, p + 1);
  if (p != std::string::npos) texte.insert(p, ajout);
  return texte;
}

TEST_F(documentation,
       the_characteristic_service_state_of_the_two_loads_example_designs_what_the_reference_states) {
  // The reference and the example's comment: with a characteristic service block the
  // steel's limit of 300 MPa governs. By hand (cracked T section, n = 200000 / 32837,
  // compression in the flange, d = 0.65 m): 25.8 cm2 under G + Q1 + 0.7 Q2 = 0.47 MN.m and
  // 22.5 cm2 under the defaults' 1.05 G + Q1 = 0.4125 MN.m, rounded up to 26 and 23.
  const std::string reference = document("docs/reference.md");
  const std::vector<double> defauts =
      nombres(reference, R"(goes likewise\s+from 21 to \*\*([0-9]+) cm²\*\*)");
  const std::vector<double> en_1990 =
      nombres(reference, R"(EN 1990 load set needs\s+\*\*([0-9]+) cm²\*\*)");
  ASSERT_EQ(defauts.size(), 1u);
  ASSERT_EQ(en_1990.size(), 1u);
  EXPECT_EQ(defauts[0], 23);
  EXPECT_EQ(en_1990[0], 26);
  EXPECT_EQ(nombres(document("README.md"), R"(the T beam's ([0-9]+) cm² at `ELS CARA`)"), en_1990);

  const std::string fichier = "dimensionnement_deux_charges.vok";
  const std::string exemple = document(fs::path("examples") / fichier);
  std::string donnees = exemple;
  donnees = inserer_avant(donnees, "FIN_SOLL", 0,
                          "  ETAT ELS CARA SITU EXPL SERV A_PO\n"
                          "    EFFO G TITR 'G' MY 0.25 FIN_EFFO\n"
                          "    EFFO Q TITR 'Q1' MY 0.15 FIN_EFFO\n"
                          "    EFFO Q TITR 'Q2' MY 0.10 FIN_EFFO\n"
                          "  FIN_ETAT\n");
  donnees = inserer_avant(donnees, "  FIN_POND", 0,
                          "    ETAT ELS CARA SITU EXPL SERV EFFO G FAVO 1.0 DEFA 1.0\n");
  donnees = inserer_avant(donnees, "FIN_SOLL", 1,
                          "  ETAT ELS CARA SITU EXPL SERV A_PO\n"
                          "    EFFO G TITR 'G' MY 0.25 FIN_EFFO\n"
                          "    EFFO Q TITR 'Q1 + 0.7 Q2' MY 0.22 FIN_EFFO\n"
                          "    EFFO Q TITR '0.7 Q1 + Q2' MY 0.205 FIN_EFFO\n"
                          "  FIN_ETAT\n");
  ASSERT_EQ(std::count(donnees.begin(), donnees.end(), '\n'),
            std::count(exemple.begin(), exemple.end(), '\n') + 11)
      << "the example's load sets are not where the test puts the service blocks";
  const resultat_vok r = lancer_donnees(donnees, fichier);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> aires;
  for (const std::string& ligne : lignes("dimensionnement_deux_charges.txt")) {
    const std::size_t p = ligne.find("Section d'acier totale necessaire: ");
    if (p != std::string::npos) aires.push_back(ligne.substr(p + 35, 4));
  }
  // Each load set, then the envelope.
  EXPECT_EQ(aires, (std::vector<std::string>{"23cm", "26cm", "26cm"}));
}

TEST_F(documentation, the_long_term_pivot_c_of_the_reference_column_is_reached_where_it_states) {
  // The reference's centred column (0.40 x 0.40 m, C30, 4 HA20 confined): at the pivot C
  // strain 0.002 the concrete gives fcd (1 - (1 - 0.002 / eps_c2_t)^2) over 0.16 m2 and the
  // bars 400 MPa, with eps_c2_t = 0.0039654 in EXPL INFI (the creep example) and 0.002 in
  // EXPL SERV. Each force the reference quotes is checked against that sum, and the forces it
  // says a run brackets it with give the verdicts it states.
  const std::string reference = document("docs/reference.md");
  const double aciers = 4 * std::numbers::pi * 0.01 * 0.01 * 400;
  const auto pivot = [&](double eps_pic) {
    const double r = 1 - 0.002 / eps_pic;
    return 0.16 * 20 * (1 - r * r) + aciers;
  };
  const std::vector<double> cites =
      nombres(reference, R"(= ([0-9.]+) MN in `EXPL INFI`, against [^=]+= ([0-9.]+) MN in)");
  ASSERT_EQ(cites.size(), 2u);
  EXPECT_NEAR(cites[0], pivot(0.0039654), 5e-4);
  EXPECT_NEAR(cites[1], pivot(0.002), 5e-4);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      reference, m,
      std::regex(
          R"("Respecte" at ([0-9.]+) MN, "Depasse" at ([0-9.]+) MN; in `EXPL SERV` at\s+([0-9.]+) and ([0-9.]+) MN)")));
  EXPECT_LT(std::stod(m[1]), pivot(0.0039654));
  EXPECT_GT(std::stod(m[2]), pivot(0.0039654));
  EXPECT_LT(std::stod(m[3]), pivot(0.002));
  EXPECT_GT(std::stod(m[4]), pivot(0.002));
  const auto effort = [&](int i) {
    return "  EFFO GQ TITR 'N" + std::to_string(i) + "' N " + m[i].str() + "D0 FIN_EFFO\n";
  };
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 CONF OUI FIN_MATE\n"
      "SECT POT TITR 'Poteau' CONT BETON TITR 'Beton' MATE C30\n"
      " POIN NUME 1 Y -0.2 Z -0.2 NUME 2 Y 0.2 Z -0.2 NUME 3 Y 0.2 Z 0.2 NUME 4 Y -0.2 Z 0.2 FIN_POIN\n"
      " FERR F TITR '4 HA 20' MATE B500 DIAM 20\n"
      "  POIN NUME 11 Y -0.15 Z -0.15 NUME 12 Y 0.15 Z -0.15 NUME 13 Y 0.15 Z 0.15 NUME 14 Y -0.15 Z 0.15 FIN_POIN\n"
      " FIN_FERR\n"
      "FIN_CONT FIN_SECT\n"
      "SOLL S SECT POT TITR 'centre' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL INFI POND\n" +
      effort(1) + effort(2) +
      " FIN_ETAT\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n" +
      effort(3) + effort(4) +
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST POT PIVO JUST SOLL S FIN_JUST\n"
      "FIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  std::vector<std::string> verdicts;
  for (const std::string& ligne : r.lignes())
    if (ligne.starts_with(" ==> ")) verdicts.push_back(ligne.substr(5));
  EXPECT_EQ(verdicts, (std::vector<std::string>{"Equilibre sous :N1", "Pivot C - BETON : justifie",
                                                "Equilibre sous :N2", "Pivot C -BETON : Non justifie",
                                                "Equilibre sous :N3", "Pivot C - BETON : justifie",
                                                "Equilibre sous :N4", "Pivot C -BETON : Non justifie"}));
}

// The numbers of the row of tendon `numero` in the first tendon table of `texte`.
std::vector<double> ligne_de_cable(const std::string& texte, const std::string& numero) {
  const std::size_t debut = texte.find("Num_Cable");
  if (debut == std::string::npos) return {};
  for (const std::string& ligne : decouper_lignes(texte.substr(debut))) {
    std::istringstream flux(ligne);
    std::string premier;
    if (!(flux >> premier) || premier != numero) continue;
    std::vector<double> valeurs;
    for (double v = 0; flux >> v;) valeurs.push_back(v);
    return valeurs;
  }
  return {};
}

TEST_F(documentation, the_pre_tensioned_beam_of_the_reference_shows_the_tendon_figures_it_explains) {
  // The beam of the reference, worked by hand. Under P alone (1.1 x 1200 MPa x 600 mm2 =
  // 0.792 MN at z = -0.22 m) the cracked section is a triangle of stress 0.24 m deep less
  // the strands' holes, where the stress is 2/3 of the bottom one:
  // 0.792 = s (0.5 x 0.30 x 0.24 - 2/3 x 600e-6), and the concrete at the strands is at
  // 2/3 s / Ecm. With the strands bonded there, they would carry 1320 + Ep x that strain
  // at zero strain; under P + G + Q (N 0, My 0.185 MN.m) the whole section is compressed
  // and linear: the net concrete and the bonded strands, two equations in (Ex, Ry).
  const double ecm = 22000 * std::pow(4.8, 0.3), ep = 195000, at = 600e-6, zt = -0.22;
  const double s_bas = 0.792 / (0.5 * 0.30 * 0.24 - 2.0 / 3.0 * at);
  const double sigma_zero = 1320 + ep * (2.0 / 3.0 * s_bas / ecm);
  const double ac = 0.18 - at, sc = -zt * at, ic = 0.30 * 0.216 / 12 - at * zt * zt;
  const double k11 = ecm * ac + ep * at, k12 = ecm * sc + ep * at * zt,
               k22 = ecm * ic + ep * at * zt * zt;
  const double n = sigma_zero * at, m = 0.185 + sigma_zero * at * zt;
  const double det = k11 * k22 - k12 * k12;
  const double ex = (n * k22 - m * k12) / det, ry = (k11 * m - k12 * n) / det;
  const double d_eps = ex + ry * zt;

  const std::string reference = document("docs/reference.md");
  const std::vector<double> cites = nombres(
      reference,
      R"(would carry\s+1320 \+ 195000 × [0-9.]+ = ([0-9.]+) MPa[^"]+"D_eps_P" ([0-9.E+-]+), "D_sig_P" ([0-9.]+) [^"]+"Sig final" −([0-9.]+))");
  ASSERT_EQ(cites.size(), 4u);
  EXPECT_NEAR(cites[0], sigma_zero, 0.05);
  EXPECT_NEAR(cites[1], d_eps, 5e-9);
  EXPECT_NEAR(cites[2], ep * d_eps, 5e-4);
  EXPECT_NEAR(cites[3], sigma_zero - ep * d_eps, 0.05);

  const std::string tensions =
      "   TENS PREC C1 POIN 31 TENS 1200. INJE 1. PREC C1 POIN 32 TENS 1200. INJE 1.\n"
      "        PREC C1 POIN 33 TENS 1200. INJE 1. PREC C1 POIN 34 TENS 1200. INJE 1. FIN_TENS\n";
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETO C40 TITR 'C40' FCK 40. PREC OUI FIN_MATE\n"
      "MATE PREC T15S TITR 'T15S' FP01 1500. FPK 1770. TYPE TORO FIN_MATE\n"
      "SECT P TITR 'P' CONT BETON TITR 'Beton' MATE C40\n"
      " POIN NUME 1 Y -0.15 Z -0.30 NUME 2 Y 0.15 Z -0.30 NUME 3 Y 0.15 Z 0.30 NUME 4 Y -0.15 Z 0.30 FIN_POIN\n"
      " PREC C1 TITR 'Torons' MATE T15S AIRE 150.\n"
      "  POIN NUME 31 Y -0.09 Z -0.22 NUME 32 Y -0.03 Z -0.22 NUME 33 Y 0.03 Z -0.22 NUME 34 Y 0.09 Z -0.22 FIN_POIN\n"
      " FIN_PREC\n"
      "FIN_CONT FIN_SECT\n"
      "SOLL S SECT P TITR 'S' REPE GEOM PREC HYPE PRET\n"
      " ETAT ELS CARA SITU EXPL SERV A_PO\n"
      "  EFFO P TITR 'P' N 0.\n" +
      tensions +
      "  FIN_EFFO\n"
      "  EFFO G TITR 'G' MY 0.10 FIN_EFFO\n"
      "  EFFO Q TITR 'Q' MY 0.08 FIN_EFFO\n"
      " FIN_ETAT\n"
      " ETAT ELS_NF CARA SITU EXPL SERV A_PO\n"
      "  EFFO P TITR 'P' N 0.\n" +
      tensions +
      "  FIN_EFFO\n"
      "  EFFO G TITR 'G' MY 0.10 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n"
      "JUST P SOLL S FIN_JUST\n"
      "FIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string verdicts = r.sortie;
  // P alone: in equilibrium on the cracked laws, refused on the uncracked ones.
  EXPECT_NE(verdicts.find(" ==> Equilibre sous :P_max - ELS_CAR-EXPLOITATION_SERVICE\n"),
            std::string::npos);
  EXPECT_NE(verdicts.find(" ==> Non Equilibre sous :P_max - ELS_CAR_NF-EXPLOITATION_SERVICE\n"),
            std::string::npos);

  const std::string note = lire("calc.txt");
  const std::vector<double> seul =
      ligne_de_cable(extrait(note, "Efforts : P_max - ELS_CAR-", "Efforts :"), "31");
  ASSERT_EQ(seul.size(), 6u);
  EXPECT_EQ(seul[2], 0.0);  // D_eps_P: not yet bonded
  EXPECT_EQ(seul[3], 0.0);  // D_sig_P
  EXPECT_NEAR(seul[5], -1320.0, 0.05);
  const std::vector<double> charge = ligne_de_cable(
      extrait(note, "Efforts : P_max - ELS_CAR-EXPLOITATION_SERVICE + G_max + Q_max", "Efforts :"),
      "31");
  ASSERT_EQ(charge.size(), 6u);
  EXPECT_NEAR(charge[2], d_eps, 5e-9);
  EXPECT_NEAR(charge[3], ep * d_eps, 5e-3);
  EXPECT_NEAR(charge[5], -(sigma_zero - ep * d_eps), 0.05);
}

// Resisting moment about y, in MN.m, of a centred outline of `n` points on a circle of
// diameter 0.80 m (the first at angle 0), C30 and 12 bars of 20 mm on a circle of 0.66 m,
// under N = 3 MN, by strips 0.1 mm high: parabola-rectangle concrete (fcd 20 MPa, 0.002,
// 0.0035 at the top), bars yielding at 500 / 1.15 MPa in tension and carrying nothing in
// compression; the curvature found by bisection for the normal force.
double moment_resistant_du_pieu(int n) {
  const double pi = std::numbers::pi, r = 0.40;
  const auto largeur = [&](double z) {  // width of the polygon at height z
    double y_min = 1e9, y_max = -1e9;
    for (int k = 0; k < n; ++k) {
      const double a1 = 2 * pi * k / n, a2 = 2 * pi * (k + 1) / n;
      const double y1 = r * std::cos(a1), z1 = r * std::sin(a1), y2 = r * std::cos(a2),
                   z2 = r * std::sin(a2);
      if ((z1 - z) * (z2 - z) > 0 || z1 == z2) continue;
      const double y = y1 + (z - z1) * (y2 - y1) / (z2 - z1);
      y_min = std::min(y_min, y);
      y_max = std::max(y_max, y);
    }
    return y_max > y_min ? y_max - y_min : 0.0;
  };
  double z_haut = -1e9, z_bas = 1e9;
  for (int k = 0; k < n; ++k) {
    z_haut = std::max(z_haut, r * std::sin(2 * pi * k / n));
    z_bas = std::min(z_bas, r * std::sin(2 * pi * k / n));
  }
  const auto beton = [](double e) {
    return e <= 0 ? 0.0 : e >= 0.002 ? 20.0 : 20 * (1 - (1 - e / 0.002) * (1 - e / 0.002));
  };
  const int bandes = 8000;
  const double dz = (z_haut - z_bas) / bandes;
  std::vector<double> largeurs(bandes);
  for (int i = 0; i < bandes; ++i) largeurs[i] = largeur(z_bas + (i + 0.5) * dz);
  const auto efforts = [&](double courbure, double& m) {
    double nx = 0;
    m = 0;
    for (int i = 0; i < bandes; ++i) {
      const double z = z_bas + (i + 0.5) * dz;
      const double f = beton(0.0035 - courbure * (z_haut - z)) * largeurs[i] * dz;
      nx += f;
      m += f * z;
    }
    for (int k = 0; k < 12; ++k) {
      const double z = 0.33 * std::sin(2 * pi * k / 12);
      const double e = 0.0035 - courbure * (z_haut - z);
      const double f = e >= 0 ? 0.0 : -std::min(-e * 200000, 500 / 1.15) * pi * 0.01 * 0.01;
      nx += f;
      m += f * z;
    }
    return nx;
  };
  double bas = 1e-5, haut = 0.1, m = 0;
  for (int i = 0; i < 60; ++i) {
    const double milieu = (bas + haut) / 2;
    (efforts(milieu, m) > 3 ? bas : haut) = milieu;
  }
  efforts((bas + haut) / 2, m);
  return m;
}

TEST_F(documentation,
       the_circle_of_twenty_five_points_in_the_reference_loses_the_area_and_moment_it_states) {
  // The reference's pile: the area of its inscribed polygon by hand, and its resisting
  // moment at N = 3 MN bracketed by the two efforts it quotes, for 25 and 1000 points, the
  // independent strip integration falling between them.
  const std::string reference = document("docs/reference.md");
  const double pi = std::numbers::pi;
  const std::vector<double> aire = nombres(reference, R"(`EDIT SECT` gives the area\s+([0-9.]+) m²)");
  ASSERT_EQ(aire.size(), 1u);
  EXPECT_NEAR(aire[0], 25 * std::sin(2 * pi / 25) / (2 * pi) * pi * 0.16, 5e-6);
  const std::vector<double> bornes = nombres(
      reference,
      R"("Equilibre" at ([0-9.]+), "Non Equilibre" at ([0-9.]+)\) against ([0-9.]+) to ([0-9.]+) MN·m with 1000)");
  ASSERT_EQ(bornes.size(), 4u);
  const double m25 = moment_resistant_du_pieu(25), m1000 = moment_resistant_du_pieu(1000);
  EXPECT_LT(bornes[0], m25);
  EXPECT_GT(bornes[1], m25);
  EXPECT_LT(bornes[2], m1000);
  EXPECT_GT(bornes[3], m1000);
  EXPECT_NEAR(m25 / m1000 - 1, -0.011, 0.0005) << "the reference says -1.1 %";

  for (const int points : {25, 1000}) {
    SCOPED_TRACE(points);
    const int b = points == 25 ? 0 : 2;
    const auto effort = [&](int i, const char* titre) {
      return std::string("  EFFO GQ TITR '") + titre + "' N 3.D0 MY " + std::to_string(bornes[i]) +
             "D0 FIN_EFFO\n";
    };
    const resultat_vok r = lancer_donnees(
        "VOK\n"
        "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
        "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
        "SECT PIEU TITR 'Pieu' CONT BETON TITR 'Beton' MATE C30\n"
        " CIRC DIAM 0.80 NOMB " +
        std::to_string(points) +
        " FIN_CIRC\n"
        " FERR F TITR '12 HA 20' MATE B500 DIAM 20\n"
        "  POIN CERC Y_CE 0 Z_CE 0 DIAM 0.66 NOMB 12 NUME 101 FIN_CERC FIN_POIN\n"
        " FIN_FERR\n"
        "FIN_CONT FIN_SECT\n"
        "EDIT SECT PIEU\n"
        "SOLL S SECT PIEU TITR 'M' REPE GEOM\n"
        " ETAT ELU DURA SITU EXPL SERV POND\n" +
        effort(b, "dessous") + effort(b + 1, "dessus") +
        " FIN_ETAT\n"
        "FIN_SOLL\n"
        "JUST PIEU SOLL S FIN_JUST\n"
        "FIN_CALC\n");
    ASSERT_EQ(r.statut, 0) << r.sortie;
    EXPECT_NE(r.sortie.find(" ==> Equilibre sous :dessous\n"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find(" ==> Non Equilibre sous :dessus\n"), std::string::npos) << r.sortie;
    if (points == 25) {
      EXPECT_EQ(nombres(lire("calc.txt"), R"(Aire brut: ([0-9.]+))"), aire);
    }
  }
}

// The rows of the first table of diagram points after "Tableau des valeurs" in `texte`:
// the lines of two numbers, up to the first line that is not one.
std::vector<std::string> points_du_diagramme(const std::string& texte) {
  const std::regex deux_nombres(R"(^\s+[-0-9.E+]+\s+[-0-9.E+]+\s*$)");
  std::vector<std::string> points;
  const std::size_t debut = texte.find("Tableau des valeurs");
  if (debut == std::string::npos) return points;
  for (const std::string& ligne : decouper_lignes(texte.substr(debut))) {
    if (std::regex_match(ligne, deux_nombres))
      points.push_back(ligne);
    else if (!points.empty())
      break;
  }
  return points;
}

TEST_F(documentation, the_atypical_diagram_warning_follows_the_frame_keyword_not_its_origin) {
  // A rectangle whose gross centroid is at (0, 0.25) m: a frame given by its keyword as the
  // gross one, the same frame typed by hand, and the coordinates' frame 0.25 m below. Only
  // the first has no warning; the second draws the same diagram, the third a sheared one.
  const resultat_vok r = lancer_donnees(
      "VOK\n"
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT S TITR 'S' CONT C TITR 'C' MATE C30\n"
      " POIN NUME 1 Y -0.15 Z 0 NUME 2 Y 0.15 Z 0 NUME 3 Y 0.15 Z 0.5 NUME 4 Y -0.15 Z 0.5 FIN_POIN\n"
      " FERR F TITR 'F' MATE B500 DIAM 16 POIN NUME 11 Y -0.09 Z 0.06 NUME 12 Y 0.09 Z 0.06\n"
      "  NUME 13 Y -0.09 Z 0.44 NUME 14 Y 0.09 Z 0.44 FIN_POIN FIN_FERR\n"
      "FIN_CONT FIN_SECT\n"
      "SOLL BRU SECT S TITR 'brut' REPE BRUT\n"
      " ETAT ELU DURA SITU EXPL SERV A_PO EFFO G TITR 'G' N 1 FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "SOLL CEN SECT S TITR 'centre' REPE Y 0 Z 0.25 ANGL 0\n"
      " ETAT ELU DURA SITU EXPL SERV A_PO EFFO G TITR 'G' N 1 FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "SOLL GEO SECT S TITR 'geom' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV A_PO EFFO G TITR 'G' N 1 MY 0.25 FIN_EFFO FIN_ETAT FIN_SOLL\n"
      "JUST S INTE SOLL BRU SOLL CEN SOLL GEO FIN_JUST\n"
      "FIN_CALC\n");
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::string note = lire("calc.txt");
  const std::string avertissement = "Attention : en repere non brut le diagramme est atypique.";
  std::vector<std::vector<std::string>> diagrammes;
  for (const char* jeu : {"BRU", "CEN", "GEO"}) {
    SCOPED_TRACE(jeu);
    const std::string justification = extrait(
        note, std::string("Justification de la section : S sous ") + jeu, "Justification de la section");
    ASSERT_FALSE(justification.empty());
    EXPECT_EQ(justification.find(avertissement) != std::string::npos, std::string(jeu) != "BRU");
    diagrammes.push_back(points_du_diagramme(justification));
    EXPECT_EQ(diagrammes.back().size(), 100u);
  }
  EXPECT_EQ(diagrammes[1], diagrammes[0]);
  EXPECT_NE(diagrammes[2], diagrammes[0]);
}

// The stresses of the walls listed under "Contraintes de cisaillement": per wall number, its
// five values (tau moyen at both ends, tau antisymetrique, tau max at both ends), in MPa.
std::map<int, std::vector<double>> contraintes_parois(const std::string& note) {
  std::map<int, std::vector<double>> parois;
  const std::regex ligne(
      R"(^    - ([0-9]+) +([-0-9.]+) +([-0-9.]+) +([-0-9.]+) +([-0-9.]+) +([-0-9.]+) *$)");
  for (const std::string& l : decouper_lignes(extrait(note, "Contraintes de cisaillement", "==>"))) {
    std::smatch m;
    if (!std::regex_match(l, m, ligne)) continue;
    for (std::size_t i = 2; i <= 6; ++i) parois[std::stoi(m[1].str())].push_back(std::stod(m[i].str()));
  }
  return parois;
}

TEST_F(documentation, the_closed_box_of_the_reference_shares_its_torque_as_stated) {
  // Bredt's stiffness of the cell, K1 = 4 Omega^2 / (sum of L / t), and the open walls',
  // K0 = sum of L t^3 / 3, share the torque; each wall adds the open-wall stress T t / Kt to
  // the cell's flow over its thickness.
  const double omega = 1.0 * 0.5, k1 = 4 * omega * omega / (2 * 1.0 / 0.010 + 2 * 0.5 / 0.020);
  const double k0 = (2 * 1.0 * std::pow(0.010, 3) + 2 * 0.5 * std::pow(0.020, 3)) / 3, kt = k0 + k1;
  const double t = 0.1;
  const auto moyen = [&](double e) { return t * k1 / kt / (2 * omega * e); };
  const auto ouvert = [&](double e) { return t * e / kt; };

  const std::string reference = document("docs/reference.md");
  const std::string exemple = extrait(reference, "<a id=\"torsion\"></a>", "<a id=\"fin\"></a>");
  const std::string donnees = bloc_de_code(exemple, "<a id=\"torsion\"></a>", "ds / t = 2");
  ASSERT_TRUE(donnees.starts_with("VOK\n")) << "no data file in the reference's box";
  const resultat_vok r = lancer_donnees(donnees);
  ASSERT_EQ(r.statut, 0) << r.sortie;
  const std::vector<std::string> note = decouper_lignes(lire("calc.txt"));
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Inertie Torsion Totale ")), kt, 1e-4 * kt);
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Inertie Torsion Antisymetrique ")), k0, 1e-4 * k0);
  EXPECT_NEAR(std::stod(valeur_rapport(note, "Inertie Torsion Symetrique ")), k1, 1e-4 * k1);
  const std::map<int, std::vector<double>> parois = contraintes_parois(lire("calc.txt"));
  ASSERT_EQ(parois.size(), 4u);
  for (const auto& [numero, tau] : parois) {
    SCOPED_TRACE(numero);
    const double e = numero % 2 == 1 ? 0.010 : 0.020;  // flanges 1 and 3, webs 2 and 4
    EXPECT_NEAR(std::abs(tau[0]), moyen(e), 5e-5);
    EXPECT_NEAR(std::abs(tau[2]), ouvert(e), 5e-5);
    EXPECT_NEAR(tau[3], moyen(e) + ouvert(e), 5e-5);
  }

  // The figures the reference quotes are the hand values, to their last digit.
  const auto cites = [&](const std::string& motif, const std::vector<double>& valeurs, double pas) {
    SCOPED_TRACE(motif);
    const std::vector<double> lus = nombres(exemple, motif);
    ASSERT_EQ(lus.size(), valeurs.size());
    for (std::size_t i = 0; i < lus.size(); ++i) EXPECT_NEAR(lus[i], valeurs[i], pas / 2);
  };
  cites(R"(Kt =\s+([0-9.]+) m)", {kt}, 1e-7);
  cites(R"re("tau moyen" ([0-9.]+) MPa)re", {moyen(0.020)}, 1e-4);
  cites(R"(the open walls add\s+[^=]+=\s+([0-9.]+) MPa)", {ouvert(0.020)}, 1e-4);
  cites(R"re("tau max" ([0-9.]+) MPa)re", {moyen(0.020) + ouvert(0.020)}, 1e-4);
  cites(R"(In a flange, ([0-9.]+) \+ ([0-9.]+) =\s+([0-9.]+) MPa)",
        {moyen(0.010), ouvert(0.010), moyen(0.010) + ouvert(0.010)}, 1e-4);
}

TEST_F(documentation,
       edit_sect_after_a_design_shows_the_bar_area_its_fill_coefficient_and_their_diameter) {
  // The reference's reading of a designed zone: the steel of a position is Matiere x Coef rem,
  // Matiere staying the area of the bar given, and Diametre the least whole mm of a bar of
  // that steel; checked on its own figures and on a designed beam. The same beam under a
  // compression its concrete carries is designed to no steel: no detailing minimum is added.
  const std::string reference = document("docs/reference.md");
  const std::vector<double> cite = nombres(
      reference,
      R"re(designed to "Coef rem : ([0-9.]+)" hold[^"]+"Diametre : ([0-9.]+)" beside "Matiere :\s+([0-9.E-]+))re");
  ASSERT_EQ(cite.size(), 3u);
  const double barre_16 = std::numbers::pi * 0.016 * 0.016 / 4;
  EXPECT_NEAR(cite[2], barre_16, 5e-9);  // five digits
  EXPECT_EQ(cite[1], std::ceil(1000 * std::sqrt(4 * cite[0] * barre_16 / std::numbers::pi)));

  const std::string beton_poutre =
      "VOK\n"
      "MATE BETO C30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
      "MATE ACIE B500 TITR 'B500' FYK 500 FIN_MATE\n"
      "SECT S TITR 'S' CONT C TITR 'C' MATE C30\n"
      " POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25 NUME 4 Y -0.15 Z 0.25 FIN_POIN\n"
      " FERR F TITR 'F' MATE B500 DIAM 16\n"
      "  POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0 Z -0.19 NUME 13 Y 0.09 Z -0.19 FIN_POIN FIN_FERR\n"
      "FIN_CONT FIN_SECT\n";
  const auto concevoir = [&](const std::string& effort) {
    const resultat_vok r = lancer_donnees(
        beton_poutre +
        "SOLL L SECT S TITR 'L' REPE BRUT\n ETAT ELU DURA SITU EXPL SERV POND EFFO GQ TITR 'E' " +
        effort + " FIN_EFFO FIN_ETAT FIN_SOLL\nDIME S SOLL L FIN_DIME\nEDIT SECT S\nFIN_CALC\n");
    EXPECT_EQ(r.statut, 0) << r.sortie;
    return decouper_lignes(extrait(lire("calc.txt"), "Zone : F", "Caract"));
  };
  const std::vector<std::string> zone = concevoir("MY 0.2");
  const double matiere = std::stod(valeur_rapport(zone, "Matiere "));
  const double coef = std::stod(valeur_rapport(zone, "Coef rem "));
  EXPECT_NEAR(matiere, barre_16, 5e-9);
  EXPECT_GT(coef, 1.0);
  EXPECT_EQ(std::stod(valeur_rapport(zone, "Diametre ")),
            std::ceil(1000 * std::sqrt(4 * matiere * coef / std::numbers::pi)));
  const std::string debut = "Ferraillage : F - Section d'acier totale necessaire: ";
  EXPECT_EQ(extrait(lire("calc.txt"), debut, "cm2").substr(debut.size()),
            std::to_string(static_cast<int>(std::ceil(3 * matiere * coef * 1e4))));

  concevoir("N 1");
  EXPECT_NE(lire("calc.txt").find("Ferraillage : F - Section d'acier totale necessaire: 0cm2"),
            std::string::npos);
}

}  // namespace
