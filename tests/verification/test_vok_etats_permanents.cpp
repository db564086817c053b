// The permanent-state sequence that the verification and the design share: the roles of a
// block's labels, the P and Q lists by kind of tensioning, the records handed to the
// consumer, and the saved states, freed on every path.
#include <array>
#include <string>
#include <vector>

#include "base/arret.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "kernel/zn8_etats.h"
#include "kernel/zn8_noyau.h"
#include "support/arret.h"
#include "verification/justification_test.h"
#include "verification/vok_etats_permanents.h"

namespace {

// A 0.4 x 0.8 m beam P of prestressed concrete C40 with one 150 mm2 strand C1 at point 31
// (0.2 m, 0.15 m) and two bars of 16 mm; its load set L, tensioned after or before the
// concrete is cast (`tension` "POST" or "PRET"), holds one weighted block at ELU_DURABLE
// with the efforts `efforts` (data lines).
std::string poutre_precontrainte(const std::string& tension, const std::string& efforts) {
  return "MATE BETO C40 TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
         "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
         "MATE PREC T15 TITR 'T15S' FP01 1500 FPK 1770 FIN_MATE\n"
         "SECT P TITR 'Poutre'\n"
         " CONT B TITR 'Beton' MATE C40\n"
         "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 0.4 Z 0 NUME 3 Y 0.4 Z 0.8 NUME 4 Y 0 Z 0.8 FIN_POIN\n"
         "  PREC C1 TITR 'Cable' MATE T15 AIRE 150 POIN NUME 31 Y 0.2 Z 0.15 FIN_POIN FIN_PREC\n"
         "  FERR F TITR 'Aciers' MATE HA DIAM 16 POIN NUME 11 Y 0.05 Z 0.05 NUME 12 Y 0.35 Z 0.05 "
         "FIN_POIN\n"
         "  FIN_FERR\n"
         " FIN_CONT\n"
         "FIN_SECT\n"
         "SOLL L SECT P TITR 'a' REPE GEOM PREC TOTA " +
         tension +
         "\n"
         " ETAT ELU DURA SITU EXPL SERV POND\n" +
         efforts + " FIN_ETAT\nFIN_SOLL\n";
}

const std::string g = "  EFFO G TITR 'G' MY 0.1 FIN_EFFO\n";
const std::string q = "  EFFO Q TITR 'Q' MY 0.05 FIN_EFFO\n";
// P: 0.2 MN of prestress (N) with the strand tensioned to 1100 MPa and injected.
const std::string p_tendu =
    "  EFFO P TITR 'P' N 0.2 TENS PREC C1 POIN 31 TENS 1100 INJE 1 FIN_TENS FIN_EFFO\n";

std::string p(const std::string& titre, double my) {
  return "  EFFO P TITR '" + titre + "' MY " + std::to_string(my) + " FIN_EFFO\n";
}

std::string net(const std::string& texte) { return std::string(sans_blancs(texte)); }

std::vector<std::string> titres(const std::vector<vok_effort>& efforts) {
  std::vector<std::string> t;
  for (const vok_effort& e : efforts) t.push_back(net(e.m_titre));
  return t;
}

class etats_permanents_test : public justification_test {
 protected:
  static std::string section() { return cadrer("P", 32); }
  static std::string jeu() { return cadrer("L", 32); }
  static int num_section_zn8() { return vok_get_numero_zn8_section(section()); }

  /// The sequence's view of block 1 of L, by weighted laws, as the design runs it.
  static vok_bloc_permanent bloc() {
    vok_bloc_permanent b;
    b.nom_section = section();
    b.num_section_zn8 = num_section_zn8();
    b.num_materiau_zn8 = vok_get_materiau_numero_zn8(cadrer("C40", 32));
    b.operation = "Dimensionnement";
    b.invariant = "invariant";
    b.roles = vok_roles_bloc(section(), cadrer("C40", 32), cadrer("EXPLOITATION_SERVICE", 32),
                             cadrer("ELU_DURABLE", 32), b.operation);
    vok_activer_section(section());
    vok_fixer_repere_sollicitations(section(), jeu(), b.num_section_zn8);
    return b;
  }

  /// Whether the kernel holds the saved state `no_etat` of the section P: saving it again
  /// is refused then.
  static bool etat_sauve(int no_etat) {
    zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
    zn8_statut ier{};
    zn8_creer_etat(num_section_zn8(), no_etat, std::vector<double>{0, 0, 0}, ier);
    const bool existe = ier[0] == err_etat_existe;
    if (!existe) zn8_supprimer_etat(num_section_zn8(), no_etat, ier);
    zn8_err_afficher_erreur_et_arreter();
    return existe;
  }
};

TEST_F(etats_permanents_test, the_roles_of_a_block_by_method_and_situation) {
  ASSERT_FALSE(executer(poutre_precontrainte("POST", g + p_tendu))) << console.str();
  const std::string c40 = cadrer("C40", 32);
  const auto role = [&](const std::string& situation, const std::string& etat_limite) {
    return vok_role_etat_limite{cadrer(situation, 32), cadrer(etat_limite, 32),
                                vok_get_no_etat_limite_zn8_materiau(c40, situation, etat_limite)};
  };
  const auto egaux = [](const vok_role_etat_limite& a, const vok_role_etat_limite& b) {
    return cadrer(a.label_situation, 32) == b.label_situation &&
           cadrer(a.label_etat_limite, 32) == b.label_etat_limite && a.loi == b.loi;
  };
  struct cas {
    const char* situation;
    const char* etat_limite;
    int type_option;  // 1 "INST", 2 "IDEN"
    vok_role_etat_limite permanent, final;
  };
  const cas tous[] = {
      {"EXPLOITATION_SERVICE", "ELU_DURABLE", 1, role("EXPLOITATION_SERVICE", "ELU_DURABLE"),
       role("EXPLOITATION_SERVICE", "ELU_DURABLE")},
      {"EXPLOITATION_INFINIE", "ELS_QP", 1, role("EXPLOITATION_INFINIE", "ELS_QP"),
       role("EXPLOITATION_SERVICE", "ELS_QP")},
      {"EXPLOITATION_INFINIE", "ELS_QP", 2, role("EXPLOITATION_INFINIE", "ELS_QP"),
       role("EXPLOITATION_INFINIE", "ELS_QP")},
      {"CONSTRUCTION", "ELU_DURABLE", 1, role("CONSTRUCTION", "ELU_DURABLE"),
       role("CONSTRUCTION", "ELU_DURABLE")},
      {"ACCIDENT", "ELU_ACCIDENT", 1, role("EXPLOITATION_INFINIE", "ELU_DURABLE"),
       role("ACCIDENT", "ELU_ACCIDENT")},
      {"SEISME", "ELU_ACCIDENT", 2, role("EXPLOITATION_INFINIE", "ELU_DURABLE"),
       role("SEISME", "ELU_ACCIDENT")},
  };
  for (const cas& c : tous) {
    SCOPED_TRACE(std::string(c.situation) + " " + c.etat_limite + " " + std::to_string(c.type_option));
    vok_options().vok_type_option_retour_etat_0 = c.type_option;
    vok_roles_etat_limite r =
        vok_roles_bloc(section(), c40, c.situation, c.etat_limite, "Justification");
    // By weighted laws the three roles are the block's.
    const vok_role_etat_limite propre = role(c.situation, c.etat_limite);
    EXPECT_TRUE(egaux(r.charge, propre) && egaux(r.permanent, propre) && egaux(r.final, propre));
    vok_roles_retour_etat_0(r, section(), c40, "Justification");
    EXPECT_TRUE(egaux(r.charge, propre));
    EXPECT_TRUE(egaux(r.permanent, c.permanent))
        << r.permanent.label_situation << r.permanent.label_etat_limite;
    EXPECT_TRUE(egaux(r.final, c.final)) << r.final.label_situation << r.final.label_etat_limite;
  }
}

TEST_F(etats_permanents_test, the_p_and_q_lists_follow_the_kind_of_tensioning) {
  // After the concrete is cast the permanent states are G + P, loaded by Q; before, P alone,
  // loaded by G + Q. The block is weighted: one factor of 1 per kind.
  struct cas {
    const char* tension;
    std::vector<std::string> p, q;
    std::array<double, 3> efforts_p;  // of the first permanent effort
  };
  // The efforts as the data file gives them: reals without "D", in single precision.
  const double n_p = double(0.2f), my_g = double(0.1f);
  const std::string fin = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  const cas tous[] = {
      {"POST", {"G + P" + fin}, {"Q" + fin}, {n_p, my_g, 0.0}},
      {"PRET", {"P" + fin}, {"G + Q" + fin}, {n_p, 0.0, 0.0}},
  };
  for (const cas& c : tous) {
    SCOPED_TRACE(c.tension);
    SetUp();
    ASSERT_FALSE(executer(poutre_precontrainte(c.tension, g + p_tendu + q))) << console.str();
    const vok_efforts_bloc e = vok_lire_efforts_bloc(section(), jeu(), 1);
    EXPECT_EQ(titres(e.p), c.p);
    EXPECT_EQ(titres(e.q), c.q);
    ASSERT_EQ(e.p.size(), 1u);
    EXPECT_EQ((std::array<double, 3>{e.p[0].m_n, e.p[0].m_my, e.p[0].m_mz}), c.efforts_p);
    EXPECT_EQ(e.p[0].m_les_tensions.nombre(), 1);  // the tension goes with the permanent state
    const vok_nombres_efforts_bloc n = vok_compter_efforts_bloc(section(), jeu(), 1);
    EXPECT_EQ(n.p, 1);
    EXPECT_EQ(n.q, 1);
    TearDown();
  }
}

TEST_F(etats_permanents_test, each_state_is_handed_with_its_final_role_number_efforts_and_cables) {
  ASSERT_FALSE(executer(poutre_precontrainte("POST", g + p_tendu + q))) << console.str();
  const vok_bloc_permanent b = bloc();
  const vok_efforts_bloc efforts = vok_lire_efforts_bloc(section(), jeu(), 1);
  std::vector<vok_etat_permanent> recus;
  {
    vok_etats_sauves etats(b.num_section_zn8);
    // Two passes over the block: the second's states follow the first's.
    for (int passe = 0; passe < 2; ++passe)
      EXPECT_TRUE(
          vok_parcourir_etats_permanents(b, efforts.p, efforts.q, true, etats,
                                         [&](const vok_etat_permanent& e, const vok_etat_arbre* arbre) {
                                           EXPECT_EQ(arbre, nullptr);
                                           // The state is saved before its consumer sees it.
                                           EXPECT_TRUE(etat_sauve(e.no_etat));
                                           recus.push_back(e);
                                         }));
    EXPECT_TRUE(etat_sauve(1) && etat_sauve(2));
  }
  EXPECT_FALSE(etat_sauve(1) || etat_sauve(2));  // deleted with the object
  ASSERT_EQ(recus.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const vok_etat_permanent& e = recus[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.no_etat, i + 1);
    EXPECT_EQ(e.label_situation, cadrer("EXPLOITATION_SERVICE", 32));
    EXPECT_EQ(e.label_etat_limite, cadrer("ELU_DURABLE", 32));
    EXPECT_EQ(e.num_etat_lim_zn8, b.roles.final.loi);
    EXPECT_EQ(net(e.titre), "G + P - ELU_DURABLE-EXPLOITATION_SERVICE");
    EXPECT_EQ(e.efforts_permanents, (std::array<double, 3>{double(0.2f), double(0.1f), 0.0}));
    EXPECT_EQ(titres(e.efforts_q), (std::vector<std::string>{"Q - ELU_DURABLE-EXPLOITATION_SERVICE"}));
    EXPECT_EQ(e.cables.noms, (std::vector<std::string>{cadrer("C1", 32)}));
    EXPECT_EQ(e.cables.zones, vok_get_zones_cables_effort_p(section(), efforts.p[0]));
    EXPECT_EQ(e.cables.tensions, (std::vector<double>{1100.0}));
    EXPECT_EQ(e.cables.rhos, (std::vector<double>{1.0}));
  }
}

TEST_F(etats_permanents_test, a_permanent_state_without_equilibrium_is_skipped_or_ends_the_sequence) {
  // P2 bends the beam by 50 MN.m: no equilibrium; P1 and P3 are at rest.
  ASSERT_FALSE(executer(poutre_precontrainte("PRET", p("P1", 0.0) + p("P2", 50.0) + p("P3", 0.0) + g)))
      << console.str();
  const vok_bloc_permanent b = bloc();
  const vok_efforts_bloc efforts = vok_lire_efforts_bloc(section(), jeu(), 1);
  ASSERT_EQ(efforts.p.size(), 3u);
  struct cas {
    bool arret_sur_echec;
    std::vector<std::string> titres;
    std::vector<int> numeros;
  };
  const std::string fin = " - ELU_DURABLE-EXPLOITATION_SERVICE";
  for (const cas& c : {cas{false, {"P1" + fin, "P3" + fin}, {1, 2}}, cas{true, {"P1" + fin}, {1}}}) {
    SCOPED_TRACE(c.arret_sur_echec);
    std::vector<std::string> t;
    std::vector<int> n;
    vok_etats_sauves etats(b.num_section_zn8);
    EXPECT_FALSE(vok_parcourir_etats_permanents(b, efforts.p, efforts.q, c.arret_sur_echec, etats,
                                                [&](const vok_etat_permanent& e, const vok_etat_arbre*) {
                                                  t.push_back(net(e.titre));
                                                  n.push_back(e.no_etat);
                                                }));
    EXPECT_EQ(t, c.titres);
    EXPECT_EQ(n, c.numeros);
    EXPECT_EQ(etats.dernier(), c.numeros.back());
  }
}

TEST_F(etats_permanents_test, the_saved_states_are_deleted_on_a_fatal_stop) {
  ASSERT_FALSE(executer(poutre_precontrainte("PRET", p("P1", 0.0) + p("P2", 0.0) + g))) << console.str();
  const vok_bloc_permanent b = bloc();
  const vok_efforts_bloc efforts = vok_lire_efforts_bloc(section(), jeu(), 1);
  int recus = 0;
  EXPECT_EQ(statut_arret([&] {
              vok_etats_sauves etats(b.num_section_zn8);
              vok_parcourir_etats_permanents(b, efforts.p, efforts.q, true, etats,
                                             [&](const vok_etat_permanent&, const vok_etat_arbre*) {
                                               if (++recus == 2) vok_arret();
                                             });
            }),
            statut_erreur);
  EXPECT_EQ(recus, 2);
  EXPECT_FALSE(etat_sauve(1) || etat_sauve(2));
}

TEST_F(etats_permanents_test, a_phased_block_numbers_its_states_after_the_earlier_ones_and_keeps_them) {
  // Phase 1 makes states 1 and 2 (two G), phase 2 continues each on the same zone (one G):
  // states 3 and 4, solved under the efforts cumulated along their chain.
  poutre(
      "SOLL L SECT S1 PHAS TITR 'Phases' REPE GEOM\n"
      " ETAT ELU DURA SITU EXPL SERV POND\n"
      "  PHAS 'A' ZONE C1 FIN_ZONE EFFO G TITR 'G1' MY 0.01 FIN_EFFO EFFO G TITR 'G2' MY 0.02 FIN_EFFO\n"
      "  PHAS 'B' ZONE C1 FIN_ZONE EFFO G TITR 'G3' MY 0.04 FIN_EFFO EFFO Q TITR 'Q3' MY 0.08 FIN_EFFO\n"
      " FIN_ETAT\n"
      "FIN_SOLL\n");
  const std::string s1 = cadrer("S1", 32);
  vok_bloc_permanent b;
  b.nom_section = s1;
  b.num_section_zn8 = vok_get_numero_zn8_section(s1);
  b.operation = "Dimensionnement";
  b.roles = vok_roles_bloc(s1, cadrer("C30", 32), "EXPLOITATION_SERVICE", "ELU_DURABLE", b.operation);
  vok_activer_section(s1);
  vok_fixer_repere_sollicitations(s1, cadrer("L", 32), b.num_section_zn8);
  const std::vector<vok_phase_arbre> phases = vok_lire_phases_bloc(s1, cadrer("L", 32), 1);
  ASSERT_EQ(phases.size(), 2u);
  struct recu {
    int no_etat, etat_arbre;
    double my;
    std::size_t nb_q;
  };
  std::vector<recu> recus;
  {
    vok_etats_sauves etats(b.num_section_zn8);
    for (int passe = 0; passe < 2; ++passe)
      EXPECT_TRUE(vok_parcourir_etats_permanents_phases(
          b, phases, etats, [&](const vok_etat_permanent& e, const vok_etat_arbre* arbre) {
            ASSERT_NE(arbre, nullptr);
            recus.push_back({e.no_etat, arbre->etat, e.efforts_permanents[1], e.efforts_q.size()});
          }));
    // Every state stays saved for the cases that start from it.
    const int num = b.num_section_zn8;
    zn8_noyau().err.glob_afficher_erreur_et_arreter = false;
    for (int s = 1; s <= 8; ++s) {
      zn8_statut ier{};
      std::array<double, 3> d{};
      zn8_rappeller_etat(num, s, d, ier);
      EXPECT_EQ(ier[0], 0) << s;
    }
    zn8_err_afficher_erreur_et_arreter();
  }
  const std::vector<recu> attendus = {{1, 1, 0.01, 0}, {2, 2, 0.02, 0}, {3, 3, 0.05, 1},
                                      {4, 4, 0.06, 1}, {5, 1, 0.01, 0}, {6, 2, 0.02, 0},
                                      {7, 3, 0.05, 1}, {8, 4, 0.06, 1}};
  ASSERT_EQ(recus.size(), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recus[i].no_etat, attendus[i].no_etat);
    EXPECT_EQ(recus[i].etat_arbre, attendus[i].etat_arbre);
    EXPECT_NEAR(recus[i].my, attendus[i].my, 1e-8);  // read in single precision
    EXPECT_EQ(recus[i].nb_q, attendus[i].nb_q);
  }
}

}  // namespace
