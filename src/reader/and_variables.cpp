/*
 * Parses one assignment from the data file, starting with the variable's name as the current term.
 * The value is worked out through the output queue, then written to the list file_variables, and
 * and_positions_variables keeps its position there under the name's index. A check that fails
 * writes an error term and returns, so the position and the variable count change only once the
 * closing operator has been read.
 */
#include "reader/and_variables.h"

#include <algorithm>
#include <string>

#include "base/chaines.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_syntaxe.h"
#include "reader/and_utilitaires.h"
#include "reader/lxs_lexica.h"

namespace {

constexpr int nb_maxi_affectations = 1999;

const char* const message_syntaxe = " ERREUR SYNTAXIQUE DANS AFFECTATION";

// Ends the assignment with an error term in the output queue.
void erreur(const char* message, bool avec_terme) {
  and_fixer_message(message);
  and_traitement_erreur(niveau_sortie, avec_terme, and_code_affectation);
}

// Reads the next term of the data file and checks that it is the operator `code`.
bool lire_operateur(int code) {
  and_consulter(classe_unite_lecture, 1, terme_courant);
  if (and_est_operateur(code)) return true;
  erreur(message_syntaxe, and_est_erreur(and_global().and_type_terme));
  return false;
}

}  // namespace

void and_analyse_affectation() {
  and_global_etat& g = and_global();
  if (g.and_lg_terme > and_lg_variable) {
    erreur(" ERREUR AFFECTATION : LONGUEUR DE VARIABLE INCORRECTE", false);
    return;
  }
  std::span<const std::string> noms(g.and_noms_variables);
  int indice = and_selecteur_chaines(
      noms.subspan(premiere_entree_utilisateur, static_cast<std::size_t>(g.and_nb_variables)),
      and_lg_variable);
  if (indice == 0) {
    indice = g.and_nb_variables + 1;
    if (indice > and_nb_maxi_variables_globales) {
      erreur(" ERREUR AFFECTATION : NOMBRE VARIABLES >  NB_MAXI_VARIABLES_GLOBALES", false);
      return;
    }
    // The selector upper-cases the current term but not the entries, so a name stored in lower
    // case would never be found again.
    std::string nom(g.texte());
    lxs_z_majuscule(nom.data(), static_cast<int>(nom.size()), nom.data());
    const auto entree = static_cast<std::size_t>(indice + 9);
    if (entree >= g.and_noms_variables.size()) g.and_noms_variables.resize(entree + 1);
    g.and_noms_variables[entree] = cadrer(nom, and_lg_variable);
  }
  if (!lire_operateur(op_egale)) return;
  and_type_resultat resultat = and_type_resultat::un_terme;
  and_analyse_liste_termes(classe_unite_lecture, niveau_sortie, resultat);
  if (resultat == and_type_resultat::plusieurs) {
    and_initialiser_structure(classe_file, niveau_sortie);
    erreur(message_syntaxe, false);
    return;
  }
  if (resultat ==
      and_type_resultat::erreur) {  // a second error term, with the message the analysis left
    and_traitement_erreur(niveau_sortie, false, and_code_affectation);
    return;
  }
  and_lecture(classe_file, niveau_sortie, premier_terme);
  if (!and_est_nombre(g.and_type_terme)) {
    erreur(" ERREUR AFFECTATION : TERME AFFECTE NON NUMERIQUE", false);
    return;
  }
  and_ecriture(classe_liste, file_variables);
  // The type was a number before the write, so only and_ecriture can have set this one.
  if (g.and_type_terme == type_erreur_depassement) {
    erreur(message_syntaxe, true);
    return;
  }
  if (!lire_operateur(op_superieur)) return;
  const int nb_termes = and_nb_termes(classe_liste, file_variables);
  // Reassigning a variable adds another value to the list, so this bounds the assignments made,
  // not the distinct names.
  if (nb_termes > nb_maxi_affectations) {
    erreur(" ERREUR AFFECTATION : NOMBRE AFFECTATIONS >  NB_MAXI_VARIABLES_GLOBALES", false);
    return;
  }
  g.and_positions_variables[static_cast<std::size_t>(indice + 9)] = nb_termes;
  // A new name enters the search range only here; after a failed assignment the next new name
  // takes the same slot. With 5 variables, redefining the second keeps 5, and a new one gives 6.
  g.and_nb_variables = std::max(g.and_nb_variables, indice);
}
