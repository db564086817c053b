// The cable tensions of prestress efforts: the "TENS" block, its checks and the lists
// that verification and design read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/sollicitations_test.h"
#include "loads/vok_gestion_sollicitations.h"
#include "section/vok_gestion_section.h"

namespace {

const std::string erreur_tension = entete_erreur;
std::string ligne_tension(const std::string& message) { return "      - " + message; }
// A point number as the messages write it: 15 characters, left-adjusted.
std::string numero(int n) { return cadrer(std::to_string(n), 15); }

// A concrete square holding two prestressing zones of a strand of fpk 1860 MPa and
// fp0,1k 1600 MPa (tension limit min(0.8 x 1860, 0.9 x 1600) = 1440 MPa): P1 with the
// cables of points 1, 2 and 3, P2 with that of point 4; and a zone PS of a user-defined
// steel, which sets no limit.
const std::string section =
    "MATE BETO BP TITR 'C40' FCK 40 PREC OUI FIN_MATE\n"
    "MATE PREC T15 TITR 'T15S' FP01 1600 FPK 1860 FIN_MATE\n"
    "MATE SPEC TP TITR 'toron' SITU EXPL SERV TITR 's'\n"
    "  ELU INTE EPSI -1. FIN_INTE INTE EPSI 0. A1 195000. FIN_INTE FIN_LOI\n"
    "FIN_SITU FIN_MATE\n"
    "SECT SP TITR 'p' CONT C TITR 'c' MATE BP\n"
    "  POIN NUME 11 Y 0 Z 0 NUME 12 Y 1 Z 0 NUME 13 Y 1 Z 1 NUME 14 Y 0 Z 1 FIN_POIN\n"
    "  PREC P1 TITR 'p' MATE T15 AIRE 150 POIN NUME 1 Y 0.3 Z 0.1 NUME 2 Y 0.5 Z 0.1\n"
    "    NUME 3 Y 0.7 Z 0.1 FIN_POIN FIN_PREC\n"
    "  PREC P2 TITR 'p' MATE T15 AIRE 150 POIN NUME 4 Y 0.5 Z 0.9 FIN_POIN FIN_PREC\n"
    "  PREC PS TITR 'p' MATE TP AIRE 150 POIN NUME 5 Y 0.5 Z 0.5 FIN_POIN FIN_PREC\n"
    "FIN_CONT FIN_SECT\n";

class tensions_test : public sollicitations_test {
 protected:
  /// Runs a load set L of SP whose one "P" effort holds `tens` after its "N".
  bool effort_p(const std::string& tens) {
    return executer(section +
                    "SOLL L SECT SP TITR 'a' REPE GEOM PREC TOTA POST ETAT ELU DURA SITU SERV A_PO\n"
                    "EFFO G N 1 FIN_EFFO EFFO P N 1\n" +
                    tens + "\nFIN_EFFO FIN_ETAT FIN_SOLL");
  }
  /// The "P" effort of L (the second of its block).
  static const vok_effort& p() {
    return soll("L", "SP")
        .m_les_efforts_etat_limite.consulter<vok_efforts_etat_limite>(1)
        .m_les_efforts.consulter<vok_effort>(2);
  }
};

TEST_F(tensions_test, tensions_are_read_in_order_and_listed_per_cable) {
  ASSERT_FALSE(
      effort_p("TENS PREC P1 POIN 3 TENS 1000 NON_INJECTE PREC P2 POIN 4 TENS 1200 INJE 0\n"
               "PREC P1 POIN 1 TENS 1439 INJE 1 PREC PS POIN 5 TENS 5000 INJE 0.5 FIN_TENS"))
      << erreurs.str();
  const double nr = 1.7976931348623157e308;
  EXPECT_EQ(vok_get_noms_cables_effort_p(p()),
            (std::vector<std::string>{cadrer("P1", 32), cadrer("P2", 32), cadrer("P1", 32),
                                      cadrer("PS", 32)}));
  EXPECT_EQ(vok_get_tensions_effort_p(p()), (std::vector<double>{1000, 1200, 1439, 5000}));
  EXPECT_EQ(vok_get_rhos_effort_p(p()), (std::vector<double>{nr, 0, 1, 0.5}));
  EXPECT_EQ(vok_get_zones_cables_effort_p("SP", p()),
            (std::vector<int>{vok_get_numero_zn8_cable_section("SP", "P1", 3),
                              vok_get_numero_zn8_cable_section("SP", "P2", 4),
                              vok_get_numero_zn8_cable_section("SP", "P1", 1),
                              vok_get_numero_zn8_cable_section("SP", "PS", 5)}));
  // A "P" effort with tensions has no warning.
  EXPECT_EQ(console.str().find("ATTENTION"), std::string::npos);
}

TEST_F(tensions_test, an_effort_without_tensions_gives_empty_lists) {
  ASSERT_FALSE(effort_p("")) << erreurs.str();
  EXPECT_TRUE(vok_get_noms_cables_effort_p(p()).empty());
  EXPECT_TRUE(vok_get_zones_cables_effort_p("SP", p()).empty());
  EXPECT_TRUE(vok_get_rhos_effort_p(p()).empty());
  EXPECT_TRUE(vok_get_tensions_effort_p(p()).empty());
}

TEST_F(tensions_test, refused_tensions_and_their_messages) {
  struct cas {
    std::string tens;
    std::vector<std::string> lignes;
  };
  const cas table[] = {
      {"TENS FIN_TENS", {erreur_tension, ligne_tension("Aucune tension definie")}},
      {"TENS PREC P1 POIN 3 TENS 1000 NON_INJECTE PREC P1 POIN 3 TENS 900 NON_INJECTE FIN_TENS",
       {erreur_tension, ligne_tension("Tension - Numero de point de passage deja defini :3")}},
      {"TENS PREC P1 POIN 3 TENS 1000 INJE 1.5 FIN_TENS",
       {erreur_tension, ligne_tension(" Coefficient rho incorrect:  <0 ou > 1 du point :" + numero(3))}},
      {"TENS PREC P1 POIN 3 TENS 1000 INJE -0.1 FIN_TENS",
       {erreur_tension, ligne_tension(" Coefficient rho incorrect:  <0 ou > 1 du point :" + numero(3))}},
      {"TENS PREC P1 POIN 3 TENS 0 NON_INJECTE FIN_TENS",
       {erreur_tension, ligne_tension(" Tension negative ou nulle du point :" + numero(3))}},
      {"TENS PREC P1 POIN 3 TENS 1441 NON_INJECTE FIN_TENS",
       {erreur_tension,
        ligne_tension(" Tension superieure \xEF\xBF\xBD min (0.8fpk, 0.9fp0.1k)  du point :" +
                      numero(3))}},
      {"TENS PREC PX POIN 3 TENS 1000 NON_INJECTE FIN_TENS",
       {erreur_tension, ligne_tension(" Precontrainte non definie : " + cadrer("PX", 32))}},
      {"TENS PREC P2 POIN 3 TENS 1000 NON_INJECTE FIN_TENS",
       {erreur_tension, ligne_tension(" Point non defini " + numero(3))}},
      {"TENS PREC P1 NUME 3",
       {erreur_tension, ligne_tension(" Mot clef  NUME incorrect dans ce contexte")}},
      {"TENS PREC P1 POIN 3 TENS 1000 OUI",
       {erreur_tension, ligne_tension(" Mot clef  OUI  incorrect dans ce contexte")}},
      {"TENS CABL", {erreur_tension, ligne_tension(" Mot clef  CABL incorrect dans ce contexte")}},
  };
  for (const cas& c : table) {
    recommencer();
    EXPECT_TRUE(effort_p(c.tens)) << c.tens;
    EXPECT_EQ(erreurs_commande(), c.lignes) << c.tens;
  }
}

}  // namespace
