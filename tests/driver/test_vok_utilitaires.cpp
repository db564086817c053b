#include "driver/vok_utilitaires.h"

#include <gtest/gtest.h>

#include <string>

#include "base/chaines.h"
#include "reader/and_lire.h"
#include "support/arret.h"
#include "reader/lecteur_test.h"

namespace {

class vok_utilitaires_test : public lecteur_test {
 protected:
  // Reads the next name, as a block decoder reads its end word before the check.
  static void lire_mot() {
    bool erreur = false;
    std::string mot;
    and_lire_deb_nom(mot, 4, erreur);
    ASSERT_FALSE(erreur);
  }
};

TEST_F(vok_utilitaires_test, an_end_word_is_judged_on_its_first_eight_characters) {
  for (const char* mot : {"FIN_SECT", "FIN_SECTION", "fin_sect"}) {
    SCOPED_TRACE(mot);
    donnees(std::string(mot) + "\nSUITE\n");
    lire_mot();
    vok_controle_mot_fin("FIN_SECT");
    // The end word has been taken: the next term is the one after it.
    bool erreur = false;
    std::string suite;
    and_lire_deb_nom(suite, 4, erreur);
    EXPECT_EQ(suite, "SUIT");
  }
}

TEST_F(vok_utilitaires_test, a_wrong_end_word_reports_it_and_stops_the_run) {
  for (const char* mot : {"FIN_SEC", "FIN_MATE"}) {
    SCOPED_TRACE(mot);
    donnees(std::string(mot) + "\n");
    lire_mot();
    console.str("");
    erreurs.str("");
    attendre_arret([] { vok_controle_mot_fin("FIN_SECT"); });
    const std::string lignes = " Erreur de commande : \n      - " + cadrer(mot, 8) +
                               "Incorrect dans ce contexte - Attendu : FIN_SECT\n ARRET PREMATURE DE VOK\n";
    EXPECT_EQ(console.str(), lignes);
    EXPECT_EQ(erreurs.str(), lignes);
  }
}

TEST_F(vok_utilitaires_test, a_title_holds_at_most_80_characters) {
  const std::string quatre_vingts(80, 'a');
  donnees("'" + quatre_vingts + "' 'Poutre' '" + quatre_vingts + "b'\n");
  std::string titre;
  bool erco = false;
  vok_decoder_titre(titre, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(titre, quatre_vingts);
  vok_decoder_titre(titre, erco);
  EXPECT_FALSE(erco);
  EXPECT_EQ(titre, cadrer("Poutre", 80));
  vok_decoder_titre(titre, erco);
  EXPECT_TRUE(erco);
  EXPECT_EQ(titre, cadrer("Poutre", 80));
  EXPECT_NE(console.str().find("     - TERME LU INCORRECT : CHAINE TROP LONGUE OU AUTRE TERME"), std::string::npos);
}

}  // namespace
