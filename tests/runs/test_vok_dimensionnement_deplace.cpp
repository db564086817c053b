// Whole runs of designs of a section that lies far from the origin of its coordinates, its
// efforts typed about that origin ("REPE GEOM") with a normal force. Moving the section by
// (dy, dz) m and its moments by the lever arm of N (MY + N dz, MZ - N dy) leaves the same
// load on the same section: every designer must list the steel of the section at the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/execution_vok.h"
#include "support/poutre_test.h"

namespace {

// A number of the data text as the reader holds it: in double precision with a "D"
// exponent, else in single precision.
double nombre(std::string texte) {
  const bool double_precision = texte.find_first_of("Dd") != std::string::npos;
  std::replace(texte.begin(), texte.end(), 'D', 'e');
  std::replace(texte.begin(), texte.end(), 'd', 'e');
  const double valeur = std::stod(texte);
  return double_precision ? valeur : static_cast<double>(static_cast<float>(valeur));
}

// The words of `code` outside quotes, as (start, length).
std::vector<std::pair<std::size_t, std::size_t>> mots(const std::string& code) {
  std::vector<std::pair<std::size_t, std::size_t>> m;
  std::size_t i = 0;
  while (i < code.size()) {
    if (code[i] == ' ' || code[i] == '\t') {
      ++i;
    } else if (code[i] == '\'') {
      const std::size_t fin = code.find('\'', i + 1);
      i = fin == std::string::npos ? code.size() : fin + 1;
    } else {
      const std::size_t debut = i;
      while (i < code.size() && code[i] != ' ' && code[i] != '\t') ++i;
      m.emplace_back(debut, i - debut);
    }
  }
  return m;
}

// One line of `deplacer`: in a line that numbers points ("NUME"), the word after each "Y"
// and "Z"; in a line of "EFFO" that gives N, the words after "MY" and "MZ", each added
// after N's value when absent; an effort without normal force is left as it is. The edits are made from
// the end of the line.
std::string deplacer_ligne(const std::string& ligne, double dy, double dz) {
  const std::size_t fin_code = std::min(ligne.find('$'), ligne.size());
  std::string code = ligne.substr(0, fin_code);
  const auto m = mots(code);
  const auto mot = [&](std::size_t k) { return code.substr(m[k].first, m[k].second); };
  const auto chercher = [&](const std::string& cle) {
    for (std::size_t k = 0; k + 1 < m.size(); ++k)
      if (mot(k) == cle) return k;
    return m.size();
  };
  struct modification {
    std::size_t debut, longueur;
    std::string texte;
  };
  std::vector<modification> modifications;
  if (chercher("NUME") < m.size()) {
    for (std::size_t k = 0; k + 1 < m.size(); ++k)
      if (mot(k) == "Y" || mot(k) == "Z")
        modifications.push_back({m[k + 1].first, m[k + 1].second,
                                 coordonnee_double(nombre(mot(k + 1)) + (mot(k) == "Y" ? dy : dz))});
  }
  if (const std::size_t k_n = chercher("N"); chercher("EFFO") < m.size() && k_n < m.size()) {
    const double n = nombre(mot(k_n + 1));
    std::string ajout;  // the moments not given, after N's value
    if (n != 0.0)
      for (const auto& [cle, bras] : {std::pair<std::string, double>{"MY", n * dz}, {"MZ", -n * dy}}) {
        if (const std::size_t k = chercher(cle); k < m.size())
          modifications.push_back(
              {m[k + 1].first, m[k + 1].second, coordonnee_double(nombre(mot(k + 1)) + bras)});
        else
          ajout += " " + cle + " " + coordonnee_double(bras);
      }
    if (!ajout.empty()) modifications.push_back({m[k_n + 1].first + m[k_n + 1].second, 0, ajout});
  }
  std::sort(modifications.begin(), modifications.end(),
            [](const modification& a, const modification& b) { return a.debut > b.debut; });
  for (const modification& mod : modifications) code.replace(mod.debut, mod.longueur, mod.texte);
  return code + ligne.substr(fin_code);
}

// `donnees` with every point moved by (`dy`, `dz`) m and the moments of every effort that
// has a normal force moved with it, so that the load keeps its place on the section. The
// data files given to it write one point, or one effort's N, MY and MZ, on one line.
std::string deplacer(const std::string& donnees, double dy, double dz) {
  std::string resultat;
  std::size_t debut = 0;
  while (debut < donnees.size()) {
    const std::size_t fin = std::min(donnees.find('\n', debut), donnees.size());
    resultat += deplacer_ligne(donnees.substr(debut, fin - debut), dy, dz);
    if (fin < donnees.size()) resultat += '\n';
    debut = fin + 1;
  }
  return resultat;
}

std::string exemple(const std::string& nom) { return lire_fichier(dossier_source() / "examples" / nom); }

// The lines of the note that list designed steel ("necessaire"), without their indent.
std::vector<std::string> aciers_listes(const std::vector<std::string>& note) {
  std::vector<std::string> l;
  for (const std::string& ligne : note)
    if (ligne.find("necessaire") != std::string::npos)
      l.push_back(ligne.substr(ligne.find_first_not_of(' ')));
  return l;
}

// The curvatures Ry of the section that the note lists after each "Ry:", in order.
std::vector<double> courbures_y(const std::vector<std::string>& note) {
  std::vector<double> r;
  for (const std::string& ligne : note)
    if (const std::size_t p = ligne.find("* Ry:"); p != std::string::npos)
      r.push_back(std::stod(ligne.substr(p + 5)));
  return r;
}

struct decalage {
  double dy, dz;
};

// Past the section's own size (the beam is 0.5 m deep, the other sections 0.8 m and 2 m
// wide), 100 m off both axes, 1 km off each axis.
const std::vector<decalage> decalages_poutre{
    {0.0, 0.51}, {0.0, 1.0}, {100.0, 100.0}, {1000.0, 0.0}, {0.0, 1000.0}};

class vok_dimensionnement_deplace : public execution_vok {
 protected:
  struct conception {
    std::vector<std::string> aciers;  // the listed steel
    std::vector<double> courbures;    // the verification's curvatures
    std::string sortie;
  };

  conception lancer(const std::string& donnees) {
    const resultat_vok r = lancer_donnees(donnees);
    EXPECT_EQ(r.statut, 0) << r.sortie;
    for (const char* echec : {"Echec", "Non Equilibre", "non optimale"})
      EXPECT_EQ(r.sortie.find(echec), std::string::npos) << echec << "\n" << r.sortie;
    const std::vector<std::string> note = lignes("calc.txt");
    return {aciers_listes(note), courbures_y(note), r.sortie};
  }

  // The run of `donnees` moved by each of `decalages` lists the steel of `reference` and
  // its verification finds the same curvatures, within 1e-4 of their value (five printed
  // digits).
  void attendre_comme(const conception& reference, const std::string& donnees,
                      const std::vector<decalage>& decalages) {
    ASSERT_FALSE(reference.aciers.empty()) << reference.sortie;
    for (const auto& [dy, dz] : decalages) {
      SCOPED_TRACE(testing::Message() << "moved by " << dy << ", " << dz << " m");
      const conception deplacee = lancer(deplacer(donnees, dy, dz));
      EXPECT_EQ(deplacee.aciers, reference.aciers);
      ASSERT_EQ(deplacee.courbures.size(), reference.courbures.size());
      for (std::size_t i = 0; i < reference.courbures.size(); ++i)
        EXPECT_NEAR(deplacee.courbures[i], reference.courbures[i],
                    1e-4 * std::abs(reference.courbures[i]))
            << i;
    }
  }
};

TEST_F(vok_dimensionnement_deplace, the_data_mover_moves_points_and_the_lever_arm_of_n) {
  // A real without "D" is held in single precision: N 0.1 is 0.100000001490116 MN.
  EXPECT_EQ(
      deplacer("  NUME 3 Y 0.15D0 Z -0.25D0 $ m\n EFFO G TITR 'N et M' N 0.3D0 MY 0.1D0 FIN_EFFO\n"
               "EFFO Q MY 0.2 FIN_EFFO\nEFFO G N 0.1 FIN_EFFO\n",
               2.0, 10.0),
      "  NUME 3 Y 2.15D0 Z 9.75D0 $ m\n EFFO G TITR 'N et M' N 0.3D0 MZ -0.6D0 MY 3.1D0 FIN_EFFO\n"
      "EFFO Q MY 0.2 FIN_EFFO\nEFFO G N 0.1 MY 1.0000000149011612D0 MZ -0.20000000298023224D0 FIN_EFFO\n");
}

TEST_F(vok_dimensionnement_deplace,
       the_test_beam_under_a_normal_force_needs_the_same_steel_wherever_it_lies) {
  // N 0.3 MN and MY 0.1 MN.m at the centre of the beam, 3 bars at d = 0.44 m. By hand: the
  // parabola-rectangle block (0.8095 x 20 MPa x 0.3 m x depth x, at 0.416 x from the top)
  // with the moment about the bars, 0.1 + 0.3 x 0.19 = 0.157 MN.m, gives x = 0.0794 m, so
  // 0.3858 MN of concrete and As = (0.3858 - 0.3) / 434.8 = 1.97 cm2: listed as 2 cm2 and
  // bars of 9.15 mm, listed as 10 mm. The verification finds the top fibre at 3.5 per mil:
  // Ry = 0.0035 / 0.0794 = 0.0441. The load set, moved first, is the only one.
  const std::string donnees = "VOK\n" + materiaux_poutre + section_poutre_decalee(0.0, 0.0) +
                              "SOLL L1 SECT S1 TITR 'Flexion composee' REPE GEOM\n"
                              " ETAT ELU DURA SITU EXPL SERV POND\n"
                              "  EFFO G TITR 'NM' N 0.3D0 MY 0.1D0 MZ 0.D0 FIN_EFFO\n"
                              " FIN_ETAT\n"
                              "FIN_SOLL\n"
                              "DIME S1 SOLL L1 FIN_DIME\n"
                              "JUST S1 SOLL L1 FIN_JUST\n"
                              "FIN_CALC\n";
  const conception centree = lancer(donnees);
  EXPECT_EQ(
      centree.aciers,
      (std::vector<std::string>{
          "* Ferraillage : INF - Section d'acier totale necessaire: 2cm2",
          "- Ferraillage : INF - Section d'acier totale necessaire: 2cm2 - diametre minimal:10mm"}));
  ASSERT_EQ(centree.courbures.size(), 1u) << centree.sortie;
  EXPECT_NEAR(centree.courbures[0], 0.0441, 0.0002);
  attendre_comme(centree, donnees, decalages_poutre);
}

TEST_F(vok_dimensionnement_deplace,
       the_example_of_many_combinations_moved_lists_the_steel_of_the_example) {
  // Every effort of the example but the first G has a normal force; the four corners get
  // 4, 5, 0 and 0 cm2 at the origin. The verification solves the 100 combinations.
  const std::string donnees = exemple("dimensionnement_combinaisons.vok");
  const conception origine = lancer(donnees);
  attendre_comme(origine, donnees, {{100.0, 100.0}, {0.0, 1000.0}});
}

TEST_F(vok_dimensionnement_deplace,
       prestressed_and_phased_designs_need_the_same_steel_wherever_the_section_lies) {
  // The two examples with a normal force of 0.3 MN added to their first G. The
  // prestressed beam, drawn from its corner, is centred on the origin first (its section
  // 0.4 x 0.8 m, its centre at (0.2, 0.4)); the phased beam and slab is centred already.
  // The prestressed design runs by either method ("OPTI RETO": back to the permanent state
  // of each pass).
  struct cas {
    std::string nom, options, g, g_avec_n;
    decalage centrage;
  };
  for (const cas& c : {cas{"dimensionnement_precontraint.vok",
                           "",
                           "EFFO G TITR 'Poids propre' MY",
                           "EFFO G TITR 'Poids propre' N 0.3 MY",
                           {-0.2, -0.4}},
                       cas{"dimensionnement_precontraint.vok",
                           "OPTI RETO\n",
                           "EFFO G TITR 'Poids propre' MY",
                           "EFFO G TITR 'Poids propre' N 0.3 MY",
                           {-0.2, -0.4}},
                       cas{"dimensionnement_phases.vok",
                           "",
                           "EFFO G TITR 'Poids propre poutre' MY",
                           "EFFO G TITR 'Poids propre poutre' N 0.3 MY",
                           {0.0, 0.0}}}) {
    SCOPED_TRACE(c.nom + " " + c.options);
    std::string donnees = exemple(c.nom);
    const std::size_t g = donnees.find(c.g);
    ASSERT_NE(g, std::string::npos);
    donnees.replace(g, c.g.size(), c.g_avec_n);
    donnees = "VOK\n" + c.options + donnees.substr(donnees.find('\n') + 1);
    donnees = deplacer(donnees, c.centrage.dy, c.centrage.dz);
    const conception centree = lancer(donnees);
    attendre_comme(centree, donnees, {{0.0, 2.5}, {100.0, 100.0}, {0.0, 1000.0}});
  }
}

}  // namespace
