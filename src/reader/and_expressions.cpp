#include "reader/and_expressions.h"

#include "reader/and_global.h"
#include "reader/and_syntaxe.h"

// Expressions are not analysed yet: a parenthesis is refused with an error term.
void and_analyse_liste_expressions(int source, int niveau, int& and_resultat) {
  (void)source;
  and_erreur_niveau(niveau, " SYNTAXE EXPRESSION INCORRECTE : ERREUR PRECEDENCE", false, and_code_expression);
  and_resultat = 1;
}
