#include "reader/and_liste_dirigee.h"

#include "reader/and_global.h"
#include "reader/and_syntaxe.h"

// Directed lists are not analysed yet: refused with an error term.
void and_acquisition_liste_dirigee(bool& and_erreur_syntaxique) {
  and_erreur_niveau(niveau_sortie, " LISTE DIRIGEE : DERNIER TERME LU INCORRECT", false, and_code_liste_dirigee);
  and_erreur_syntaxique = true;
}

void and_evaluation_liste_dirigee() {}
