// Whole runs of mistaken data files: each message names what is wrong (the number out of
// range, the bound that applies, the line ends, the missing end word, the bar outside its
// concrete), and a failed standard output ends the run with status 1.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/execution_vok.h"
#include "support/lignes.h"
#include "support/poutre_test.h"

namespace {

namespace fs = std::filesystem;

// The beam's materials and section, then `commande`, then the end of the run.
std::string donnees_poutre_messages(const std::string& commande) {
  return "VOK\n" + materiaux_poutre + section_poutre() + commande + "FIN_CALC\n";
}

// The beam's materials, then a section S1 whose contour C1 holds `contenu` after its
// points, their list closed by `fin_points`.
std::string donnees_contour(const std::string& contenu, const std::string& fin_points = " FIN_POIN") {
  return "VOK\n" + materiaux_poutre +
         "SECT S1 TITR 'Poutre'\n"
         " CONT C1 TITR 'Beton' MATE C30\n"
         "  POIN NUME 1 Y -0.15 Z -0.25 NUME 2 Y 0.15 Z -0.25 NUME 3 Y 0.15 Z 0.25\n"
         "       NUME 4 Y -0.15 Z 0.25" +
         fin_points + "\n" + contenu + " FIN_CONT\nFIN_SECT\nFIN_CALC\n";
}

// A concrete of the beam's kind with the relative humidity `humidite`.
std::string donnees_humidite(const std::string& humidite) {
  return "VOK\nMATE BETO C30 TITR 'Beton' FCK 30 HUMI " + humidite + " PREC NON FIN_MATE\nFIN_CALC\n";
}

std::string repeter(const std::string& texte, int fois) {
  std::string r;
  for (int i = 0; i < fois; ++i) r += texte;
  return r;
}

const std::string fixe_n = "INTE D SECT S1 TITR 'N fixe' FIXE N ";
const std::string unaire = " MESSAGE>  OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE";
const std::string humidite =
    "      -  Attribut humidite incorrect : <= 50 ou > 100 (refuse : < 50 ou > 100 ; 50 et 100 admis)";
const std::string barres =
    "  FERR INF TITR 'Bas' MATE B500 DIAM 16\n   POIN NUME 11 Y -0.09 Z -0.19 NUME 12 Y 0.0 Z -0.19";

TEST_F(execution_vok, each_message_names_what_is_wrong_in_the_data) {
  struct cas {
    const char* quoi;
    std::string donnees;
    int statut;
    std::vector<std::string> message;  // consecutive lines of standard output
  };
  const cas table[] = {
      // After a sign, a number the reader refuses is named too large or too long: a real
      // without "D" takes an exponent of 25 at most and 17 characters, an integer is at most
      // 2147483647.
      {"real beyond its range after a sign",
       donnees_poutre_messages(fixe_n + "-1E30 FIN_INTE\n"),
       1,
       {unaire + ", REEL TROP GRAND"}},
      {"real just beyond its range after a sign",
       donnees_poutre_messages(fixe_n + "-1.E26 FIN_INTE\n"),
       1,
       {unaire + ", REEL TROP GRAND"}},
      {"integer beyond its range after a sign",
       donnees_poutre_messages(fixe_n + "-2147483648 FIN_INTE\n"),
       1,
       {unaire + ", ENTIER EXCESSIF"}},
      {"real too long after a sign",
       donnees_poutre_messages(fixe_n + "-0.100000000000000001 FIN_INTE\n"),
       1,
       {unaire + ", REEL TROP LONG"}},
      {"name after a sign", donnees_poutre_messages(fixe_n + "-X FIN_INTE\n"), 1, {unaire}},
      // Humidity: 50 and 100 are accepted, below 50 or above 100 refused.
      {"humidity 0", donnees_humidite("0"), 1, {humidite}},
      {"humidity 49.9", donnees_humidite("49.9"), 1, {humidite}},
      {"humidity 100.5", donnees_humidite("100.5"), 1, {humidite}},
      {"humidity 50", donnees_humidite("50"), 0, {" FIN DE L EXECUTION"}},
      {"humidity 100", donnees_humidite("100"), 0, {" FIN DE L EXECUTION"}},
      // Lines ended by a carriage return alone read as one line past column 200.
      {"carriage returns alone",
       "VOK\r" + repeter("TITR 'Poutre'\r", 20) + "FIN_CALC\r",
       1,
       {" MESSAGE>  : FINS DE LIGNE CR SEULES, ATTENDU LF OU CR LF"}},
      {"the same with CR LF",
       "VOK\r\n" + repeter("TITR 'Poutre'\r\n", 20) + "FIN_CALC\r\n",
       0,
       {" FIN DE L EXECUTION"}},
      {"text past column 200 with LF",
       "VOK\nTITR 'Poutre'" + std::string(200, ' ') + "X\nFIN_CALC\n",
       1,
       {" MESSAGE>  : TEXTE APRES LA COLONNE 200, LIMITE D UNE LIGNE"}},
      // A forgotten end word is named, apart from the word read instead.
      {"FIN_FERR forgotten",
       donnees_contour(barres + " FIN_POIN\n"),
       1,
       {" Erreur de commande : ", "      - FIN_CONT Incorrect dans ce contexte - Attendu : FIN_FERR",
        " ARRET PREMATURE DE VOK"}},
      {"FIN_POIN forgotten before FIN_FERR",
       donnees_contour(barres + "\n  FIN_FERR\n"),
       1,
       {" Erreur de commande : ", "      - FIN_FERR Incorrect dans ce contexte - Attendu : FIN_POIN",
        " ARRET PREMATURE DE VOK"}},
      {"FIN_POIN forgotten before the next zone",
       donnees_contour(barres + " FIN_POIN FIN_FERR\n", ""),
       1,
       {" Erreur de commande : ", "      -  Mot clef  FERR incorrect dans ce contexte",
        "      -  Attendu : NUME, POIN, DROI, ARC, CERC ou FIN_POIN"}},
      // A bar outside its concrete: the warning names the bar, its zone and the concrete.
      {"bar outside its concrete",
       donnees_contour(barres + " NUME 13 Y 0.0 Z -0.75 FIN_POIN FIN_FERR\n"),
       0,
       {"      - ATTENTION : Point No: 13 hors de la zone mere (point de la zone INF, hors de C1, en "
        "y = 0.0000 m, z = -0.7500 m)"}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.quoi);
    const resultat_vok r = lancer_donnees(c.donnees);
    EXPECT_EQ(r.statut, c.statut);
    const std::vector<std::string> sortie = r.lignes();
    bool trouve = false;
    for (std::size_t i = 0; !trouve && i + c.message.size() <= sortie.size(); ++i)
      trouve = std::equal(c.message.begin(), c.message.end(), sortie.begin() + static_cast<long>(i));
    EXPECT_TRUE(trouve) << r.sortie;
  }
}

}  // namespace
