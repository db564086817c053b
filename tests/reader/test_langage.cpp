// The whole data-file language read through the reader, as the program reads it: the echo of
// the analysed phrases in the error file shows the computed terms.
#include "lecteur_test.h"

namespace {

class langage_test : public lecteur_test {};

std::string enregistrement(const std::string& texte) { return texte + std::string(200 - texte.size(), ' '); }

TEST_F(langage_test, expressions_variables_and_lists_in_the_echo) {
  donnees(
      "VOK\n"
      "<L = 2.5>  $ span of the beam\n"
      "SECT 'Pile' (L*2) 3 * 0.5 1 A 3\n"
      "POIN < < (I*L) > I = 1 A 2 >  # directed list\n"
      "NOM ('P'+12) (MAX(2, 3.5D0))\n"
      "FIN_CALC\n");
  termes();
  EXPECT_EQ(lignes(erreurs),
            (std::vector<std::string>{enregistrement("VOK"), enregistrement("SECT Pile 5.000 0.5 0.5 0.5 1 2 3"),
                                      enregistrement("POIN 2.5000 5.000"),
                                      enregistrement("NOM P12 0.35000000000000D+01"), enregistrement("FIN_CALC")}));
}

}  // namespace
