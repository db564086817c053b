#include "reader/and_variables.h"

#include "reader/and_global.h"
#include "reader/and_syntaxe.h"

// Assignments are not analysed yet: refused with an error term.
void and_analyse_affectation() {
  and_erreur_niveau(niveau_sortie, " ERREUR SYNTAXIQUE DANS AFFECTATION", false, and_code_affectation);
}
