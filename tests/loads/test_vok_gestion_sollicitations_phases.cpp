// Construction phases of a phased load set: the "PHAS" phrase, the continuity of the
// zones from phase to phase, the tensions of a phase, the end-of-phase checks and the
// phase queries.
#include <string>
#include <vector>

#include "loads/sollicitations_test.h"
#include "support/arret.h"

namespace {

// Two concrete contours BAS and HAUT, bars F in BAS, a cable ZP in HAUT.
const std::string deux_contours =
    "MATE BETO BP TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
    "MATE ACIE HA TITR 'B500' FYK 500 FIN_MATE\n"
    "MATE SPECIFIQUE TP TITR 'toron' SITU EXPL SERV TITR 's'\n"
    "  ELU INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 195000. FIN_INTE FIN_LOI\n"
    "FIN_SITU FIN_MATE\n"
    "SECT SP TITR 'p'\n"
    " CONT BAS TITR 'a' MATE BP\n"
    "  POIN NUME 1 Y 0 Z 0 NUME 2 Y 1 Z 0 NUME 3 Y 1 Z 1 NUME 4 Y 0 Z 1 FIN_POIN\n"
    "  FERR F TITR 'f' MATE HA DIAM 16 POIN NUME 11 Y 0.5 Z 0.1 FIN_POIN FIN_FERR\n"
    " FIN_CONT\n"
    " CONT HAUT TITR 'b' MATE BP\n"
    "  POIN NUME 5 Y 0 Z 1.1 NUME 6 Y 1 Z 1.1 NUME 7 Y 1 Z 2 NUME 8 Y 0 Z 2 FIN_POIN\n"
    "  PREC ZP TITR 'p' MATE TP AIRE 150 POIN NUME 21 Y 0.5 Z 1.5 FIN_POIN FIN_PREC\n"
    " FIN_CONT\n"
    "FIN_SECT\n";

const std::string g = "\n EFFO G N 1 FIN_EFFO\n";
const std::string p = "\n EFFO P N 1 TENS PREC ZP POIN 21 TENS 100 NON_INJECTE FIN_TENS FIN_EFFO\n";

std::string donnees_phasees(const std::string& corps, const std::string& phas = "PHAS") {
  return deux_contours + "SOLL L SECT SP " + phas +
         " TITR 'a' REPE GEOM PREC TOTA POST\nETAT ELU DURA SITU SERV A_PO\n" + corps +
         "\nFIN_ETAT FIN_SOLL";
}

}  // namespace

TEST_F(sollicitations_test, phase_errors) {
  const std::string continue_pas =
      " non activee dans la phase CONTINUE courante alors qu elle est active dans une phase precedente";
  struct cas {
    std::string donnees;
    std::vector<std::string> lignes;  ///< after the header
  };
  const cas table[] = {
      {donnees_phasees("PHAS 'T' ZONE FIN_ZONE"), {ligne("Aucun nom de zone n est defini")}},
      {donnees_phasees("PHAS 'T' ZONE F FIN_ZONE"),
       {ligne("Zone F : n existe pas ou n est pas du type contour ou parois")}},
      {donnees_phasees("PHAS 'T' ZONE BAS ZP FIN_ZONE"),
       {ligne("Zone ZP : n existe pas ou n est pas du type contour ou parois")}},
      {donnees_phasees("PHAS 'T' CABLE A FIN_ZONE"),
       {ligne(" Mot clef  CABL incorrect dans ce contexte")}},
      // (BAS), (BAS, HAUT), (HAUT): the third phase continues the others without BAS, named
      // twice before.
      {donnees_phasees("PHAS 'a' ZONE BAS FIN_ZONE " + g + "PHAS 'ab' ZONE BAS HAUT FIN_ZONE " + g + p +
                       "PHAS 'b' ZONE HAUT FIN_ZONE " + g),
       {ligne("BAS" + continue_pas), ligne("BAS" + continue_pas)}},
      // Two phases in a row: the first has no effort at all.
      {donnees_phasees("PHAS 'a' ZONE BAS FIN_ZONE PHAS 'b' ZONE BAS FIN_ZONE " + g),
       {ligne("Aucun effort defini dans phase"), ligne("Aucun Effort de type G ou P defini")}},
      {donnees_phasees("PHAS 'a' ZONE BAS FIN_ZONE " + g + p),
       {ligne(l32("ZP") + " non presente dans zones actives de la phase")}},
      {donnees_phasees("PHAS 'b' ZONE HAUT FIN_ZONE " + p + "PHAS 'ab' ZONE BAS HAUT FIN_ZONE " + g),
       {ligne("Section pr\xEF\xBF\xBD"
              "contrainte par postension phasee : P sans G interdit")}},
      {donnees_phasees("PHAS 'a' ZONE BAS FIN_ZONE " + g, ""),
       {ligne("Phase interdite si Sollicitation non declare PHASEE")}},
  };
  for (const cas& c : table) {
    recommencer();
    EXPECT_TRUE(executer(c.donnees)) << c.donnees;
    std::vector<std::string> attendu = {entete_erreur};
    attendu.insert(attendu.end(), c.lignes.begin(), c.lignes.end());
    EXPECT_EQ(erreurs_commande(), attendu) << c.donnees;
  }
}

TEST_F(sollicitations_test, phases_that_share_no_zone_start_a_new_sequence) {
  // (BAS), (HAUT): the second phase neither continues nor completes the first. The cable of
  // HAUT is tensioned in the phase of HAUT.
  ASSERT_FALSE(executer(donnees_phasees("PHAS 'Phase A' ZONE BAS FIN_ZONE " + g +
                                        "PHAS 'Phase B' ZONE HAUT FIN_ZONE " + g + p)))
      << console.str();
  EXPECT_TRUE(erreurs_commande().empty());
  int nb_phases = 0;
  std::string situation, etat;
  vok_get_situation_sollicitations(l32("SP"), l32("L"), 1, situation, etat, &nb_phases);
  EXPECT_EQ(nb_phases, 2);
  EXPECT_EQ(vok_get_titre_phase_sollicitation(l32("SP"), l32("L"), 1, 2), cadrer("Phase B", 80));
  EXPECT_EQ(vok_get_zones_actives_phase_sollicitation(l32("SP"), l32("L"), 1, 1),
            std::vector<std::string>{l32("BAS")});
  // The efforts carry the number of their phase.
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(l32("SP"), l32("L"), 1, "G", 1), 1);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(l32("SP"), l32("L"), 1, "P", 1), 0);
  EXPECT_EQ(vok_get_nb_efforts_etat_limite_sollicitations(l32("SP"), l32("L"), 1, "P", 2), 1);
}

TEST_F(sollicitations_test, a_phase_naming_a_zone_twice_keeps_both_names) {
  // The list is sized by what the phase names, whatever the section's zone count.
  ASSERT_FALSE(executer(donnees_phasees("PHAS 'x' ZONE BAS BAS BAS HAUT HAUT BAS FIN_ZONE " + g + p)))
      << console.str();
  EXPECT_EQ(vok_get_zones_actives_phase_sollicitation(l32("SP"), l32("L"), 1, 1),
            (std::vector<std::string>{l32("BAS"), l32("BAS"), l32("BAS"), l32("HAUT"), l32("HAUT"),
                                      l32("BAS")}));
}

TEST_F(sollicitations_test, the_phase_queries_stop_on_a_missing_load_set) {
  attendre_arret([] { vok_get_titre_phase_sollicitation(l32("SP"), l32("L"), 1, 1); });
  EXPECT_NE(console.str().find("Vok_Get_titre_phase_sollicitation : Cas impossible 1"),
            std::string::npos);
  attendre_arret([] { vok_get_zones_actives_phase_sollicitation(l32("SP"), l32("L"), 1, 1); });
  EXPECT_NE(console.str().find("Vok_Get_Zones_actives_phase_sollicitation : Cas impossible 1"),
            std::string::npos);
}

TEST(intersection_zones_phase, lists_end_at_their_first_blank_entry) {
  const std::string a = l32("A"), b = l32("B"), c = l32("C"), blanc = l32("");
  struct cas {
    std::vector<std::string> l1, l2;
    bool vide;
  };
  const cas table[] = {
      {{a}, {a}, false},
      {{a, b}, {c, b}, false},
      {{a}, {b, c}, true},
      {{}, {a}, true},
      {{a}, {}, true},
      {{blanc, a}, {a}, true},  // a blank first entry: empty, whatever follows
      {{a}, {blanc, a}, true},  // the second list ends at its blank entry too
      {{b, blanc, a}, {a}, true},
      {{"A"}, {a}, false},  // names compare blank-padded
  };
  for (const cas& t : table)
    EXPECT_EQ(vok_intersection_vide_zones_phase(t.l1, t.l2), t.vide)
        << ::testing::PrintToString(t.l1) << " " << ::testing::PrintToString(t.l2);
}
