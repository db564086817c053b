// The tree of states of a phased block: counts, numbering, parents, chains, recall lines,
// efforts and the case A/B choice, against a brute-force enumeration of the tree.
#include "verification/vok_arbre_etats_phases.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "support/arret.h"

namespace {

// A path of the tree: the combination chosen in each phase from the first one.
using chemin = std::vector<int>;

// Every state by brute force: all paths of length 1 to the number of phases, numbered
// phase by phase, then by the number of their parent, then by their last combination.
std::map<chemin, int> numeros_par_enumeration(const std::vector<int>& nombres) {
  std::map<chemin, int> numeros;
  std::vector<chemin> precedents = {chemin{}};
  int suivant = 1;
  for (int n : nombres) {
    std::vector<chemin> courants;
    for (const chemin& pere : precedents)  // in increasing order of their numbers
      for (int c = 0; c < n; ++c) {
        chemin fils = pere;
        fils.push_back(c);
        numeros[fils] = suivant++;
        courants.push_back(fils);
      }
    precedents = courants;
  }
  return numeros;
}

vok_effort effort(const std::string& titre, double n, double my, double mz) {
  vok_effort e;
  e.m_titre = cadrer(titre, 160);
  e.m_n = n;
  e.m_my = my;
  e.m_mz = mz;
  return e;
}

// Phases whose combination c of phase p is titled "p.c" with N = 10^p x (c + 1), and
// whose zones are `zones[p]`.
std::vector<vok_phase_arbre> phases_de(const std::vector<int>& nombres,
                                       const std::vector<std::vector<std::string>>& zones) {
  std::vector<vok_phase_arbre> phases;
  double echelle = 1.0;
  for (std::size_t p = 0; p < nombres.size(); ++p) {
    echelle *= 10.0;
    vok_phase_arbre phase;
    phase.titre = cadrer("Phase " + std::to_string(p + 1), 80);
    for (const std::string& z : zones[p]) phase.noms_zones.push_back(cadrer(z, 32));
    for (int c = 0; c < nombres[p]; ++c)
      phase.combinaisons.push_back(
          effort(std::to_string(p + 1) + "." + std::to_string(c), echelle * (c + 1), 0.5 * c, -1.0));
    phases.push_back(phase);
  }
  return phases;
}

struct etat_vu {
  int no_phase;
  int pere;
  bool cas_a;
  std::array<double, 3> efforts;
  std::vector<int> suite_pere;
  std::vector<std::string> rappels;
  std::string titre;
};

std::vector<etat_vu> parcourir(const std::vector<vok_phase_arbre>& phases, int arret_apres = -1) {
  std::vector<etat_vu> vus;
  vok_parcourir_etats_phases(phases, true, [&](const vok_etat_arbre& e) {
    EXPECT_EQ(e.etat, static_cast<int>(vus.size()) + 1);
    vus.push_back({e.no_phase, e.pere, e.cas_a, e.efforts, e.suite_pere,
                   e.rappels ? *e.rappels : std::vector<std::string>{},
                   std::string(sans_blancs(e.combinaison->m_titre))});
    return e.etat != arret_apres;
  });
  return vus;
}

}  // namespace

TEST(arbre_etats_phases, numbering_and_parents_follow_the_enumeration_of_the_tree) {
  const std::vector<std::vector<int>> cas = {{1},          {3},       {2, 3}, {2, 3, 1},   {3, 3, 3},
                                             {1, 1, 1, 1}, {4, 1, 2}, {1, 5}, {2, 2, 2, 2}};
  for (const std::vector<int>& nombres : cas) {
    SCOPED_TRACE(::testing::PrintToString(nombres));
    const std::map<chemin, int> numeros = numeros_par_enumeration(nombres);
    EXPECT_EQ(vok_nombre_etats_phasage(nombres), static_cast<std::int64_t>(numeros.size()));
    // Every phase names the same zone: each later state continues its parent.
    const std::vector<vok_phase_arbre> phases =
        phases_de(nombres, std::vector<std::vector<std::string>>(nombres.size(), {"C1"}));
    const std::vector<etat_vu> vus = parcourir(phases);
    ASSERT_EQ(vus.size(), numeros.size());
    for (const auto& [ch, s] : numeros) {
      const etat_vu& v = vus[static_cast<std::size_t>(s - 1)];
      const chemin ch_pere(ch.begin(), ch.end() - 1);
      EXPECT_EQ(v.no_phase, static_cast<int>(ch.size())) << s;
      EXPECT_EQ(v.pere, ch_pere.empty() ? 0 : numeros.at(ch_pere)) << s;
      EXPECT_EQ(v.titre, std::to_string(ch.size()) + "." + std::to_string(ch.back())) << s;
      // The parent's chain: the states of every prefix of the path, oldest first, and one
      // recall line per state of it, titled by that state's combination.
      std::vector<int> suite;
      std::vector<std::string> rappels;
      for (std::size_t l = 1; l < ch.size(); ++l) {
        suite.push_back(numeros.at(chemin(ch.begin(), ch.begin() + static_cast<long>(l))));
        rappels.push_back(" ===> Rappel etat : " + std::to_string(l) + "." + std::to_string(ch[l - 1]));
      }
      EXPECT_EQ(v.suite_pere, suite) << s;
      EXPECT_EQ(v.rappels, rappels) << s;
      // Case B from phase 2: the efforts cumulated along the path.
      EXPECT_EQ(v.cas_a, ch.size() == 1) << s;
      std::array<double, 3> cumul{};
      double echelle = 1.0;
      for (int c : ch) {
        echelle *= 10.0;
        cumul[0] += echelle * (c + 1);
        cumul[1] += 0.5 * c;
        cumul[2] += -1.0;
      }
      EXPECT_EQ(v.efforts, cumul) << s;
    }
  }
}

TEST(arbre_etats_phases, a_state_that_shares_no_zone_with_its_parent_starts_from_its_combination) {
  // Phases (A), (B), (B, C): phase 2 shares nothing with phase 1 (case A, its combination
  // alone); phase 3 shares B with phase 2 (case B, cumulated from the root).
  const std::vector<vok_phase_arbre> phases = phases_de({1, 1, 1}, {{"A"}, {"B"}, {"B", "C"}});
  const std::vector<etat_vu> vus = parcourir(phases);
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_TRUE(vus[0].cas_a);
  EXPECT_TRUE(vus[1].cas_a);
  EXPECT_FALSE(vus[2].cas_a);
  EXPECT_EQ(vus[1].efforts, (std::array<double, 3>{100.0, 0.0, -1.0}));
  EXPECT_EQ(vus[2].efforts, (std::array<double, 3>{1110.0, 0.0, -3.0}));
  // Even in case A the parent's chain is recalled.
  EXPECT_EQ(vus[1].rappels, std::vector<std::string>{" ===> Rappel etat : 1.0"});
}

TEST(arbre_etats_phases, an_unjustified_state_ends_the_walk_at_once) {
  const std::vector<vok_phase_arbre> phases = phases_de({2, 3}, {{"A"}, {"A"}});
  for (int arret : {1, 4, 8}) {
    int derniers = 0;
    const int n = vok_parcourir_etats_phases(phases, true, [&](const vok_etat_arbre& e) {
      derniers = e.etat;
      return e.etat != arret;
    });
    EXPECT_EQ(n, arret);
    EXPECT_EQ(derniers, arret);
  }
}

TEST(arbre_etats_phases, the_count_stops_above_the_limit_without_overflow) {
  struct cas {
    std::vector<int> nombres;
    std::int64_t attendu;  ///< the exact count; 0 when only "above the limit" is known
  };
  const cas table[] = {
      {{100000}, 100000},
      {{100001}, 100001},
      {{10, 10, 10, 10, 8}, 91110},       // 10 + 100 + 1000 + 10000 + 80000
      {{10, 10, 10, 10, 9}, 101110},      // the last phase passes the limit
      {std::vector<int>(15, 2), 65534},   // 2^16 - 2
      {std::vector<int>(16, 2), 131070},  // 2^17 - 2
      {std::vector<int>(500, 1000), 0},   // 1000^500 would overflow any integer
      {{3, 0, 5}, 3},                     // no combination in phase 2: nothing after it
  };
  for (const cas& c : table) {
    SCOPED_TRACE(::testing::PrintToString(c.nombres));
    const std::int64_t n = vok_nombre_etats_phasage(c.nombres);
    if (c.attendu != 0)
      EXPECT_EQ(n, c.attendu);
    else
      EXPECT_GT(n, vok_nb_etats_phasage_max);
  }
}

TEST(arbre_etats_phases, too_many_states_is_a_command_error_that_ends_the_run) {
  const std::vector<vok_phase_arbre> phases = phases_de({400, 300}, {{"A"}, {"A"}});
  attendre_arret([&] { vok_controler_nombre_etats_phasage(phases); });
}

TEST(arbre_etats_phases, the_zone_text_of_an_activation_line) {
  EXPECT_EQ(vok_texte_noms_zones(std::vector<std::string>{cadrer("Z1", 32), cadrer("Z2", 32)}),
            " Z1 Z2");
  EXPECT_EQ(vok_texte_noms_zones(std::vector<std::string>{cadrer("Z1", 32), cadrer("", 32), "Z3"}),
            " Z1");
  EXPECT_EQ(vok_texte_noms_zones(std::vector<std::string>{}), " ");
}
