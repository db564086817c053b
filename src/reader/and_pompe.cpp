/*
 * Delivers the data file's terms one at a time and restarts the reader after an error.
 * and_lire_terme consults the output list; once that is exhausted, remplir_liste_sortie refills it
 * from the output queue, calling the syntactic analysis when the queue is empty. Filling stops at
 * an error term, so an error is the last term of its list, and the reporting code relies on this
 * to find it again. The current term in the global state is the hand-over point between these
 * calls, and a read overwrites it.
 */
#include "reader/and_pompe.h"

#include "base/unites.h"
#include "reader/and_echo.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_syntaxe.h"
#include "reader/and_utilitaires.h"
#include "reader/lex_analex.h"
#include "reader/lxs_lexica.h"

namespace {

constexpr int budget_liste_sortie = 400000;  // characters of text of the output list
constexpr int reserve_continue = 200;        // continuous mode: hand over before this is reached

// Moves the next phrase from the output queue into the output list, echoes it and
// consults its first term.
void remplir_liste_sortie() {
  and_global_etat& g = and_global();
  and_initialiser_structure(classe_liste, file_sortie);
  g.and_debut_echo = 1;
  g.and_lg_echo = 0;
  int nombre = 0;
  int budget = budget_liste_sortie;
  for (;;) {
    and_lecture(classe_file, niveau_sortie, premier_terme);
    if (g.and_type_terme == type_fin_file) {
      and_analyse_unite_syntaxique();
      and_lecture(classe_file, niveau_sortie, premier_terme);
    }
    // The loop goes on to analyse the next unit; the end of the file arrives as a term of its own,
    // so the wait ends there.
    if (g.and_type_terme == type_fin_file) continue;  // a unit without term (an assignment)
    if (g.and_type_terme == type_nom)
      lxs_z_majuscule(g.and_var_chaine.data(), g.and_lg_terme, g.and_var_chaine.data());
    if (g.and_type_terme == type_chaine && g.and_mode_dequoter) and_dequoter_chaine_donnee();
    and_ecriture(classe_liste, file_sortie);  // a computed number receives its text here
    // The cost is taken after the write, when the text exists: a term of 5 characters costs 6, its
    // text and one separator, and a term without text costs nothing.
    int cout = g.and_lg_terme > 0 ? g.and_lg_terme + 1 : 0;
    budget -= cout;
    ++nombre;
    // An error's text stays out of the echo length, so and_lg_echo + 1 is where and_lire_terme
    // places the start of the error.
    if (!and_est_erreur(g.and_type_terme)) {
      g.and_lg_echo += cout;
    } else if (g.and_type_terme == type_erreur_depassement && g.and_mode_phrase) {
      // A phrase that does not fit: the overflow term alone stands for it.
      g.and_lg_echo = 0;
      and_initialiser_structure(classe_file, niveau_sortie);
      and_initialiser_structure(classe_liste, file_sortie);
      and_ecriture(classe_liste, file_sortie);
    }
    if (g.and_type_terme == type_delimiteur || g.and_type_terme == type_fin_fichier ||
        and_est_erreur(g.and_type_terme))
      break;
    // Outside phrase mode a long run is handed over in portions: after and_lg_liste_sortie terms
    // or once 399800 of the 400000 characters are used, whichever comes first.
    if (!g.and_mode_phrase && (nombre >= and_lg_liste_sortie || budget <= reserve_continue)) break;
  }
  if (g.and_lg_envoi_echo > 0)
    and_echo_chaine(and_echo_donnees_analysees, classe_liste, file_sortie, g.and_debut_echo,
                    g.and_lg_echo);
  // This call only goes back to the start of the list, as in and_relire_phrase; the next one
  // delivers that first term as the current one.
  and_consulter(classe_liste, file_sortie, premier_terme);
  and_consulter(classe_liste, file_sortie, terme_courant);
}

// A positive sort asks for that exact kind, so 4 matches names only; a negative sort other than -1
// accepts the three number kinds.
bool de_la_sorte(int type_terme, int sorte) {
  if (sorte > 0) return type_terme == sorte;
  if (sorte == 0) return and_classe_terme(type_terme) == classe_operande;
  if (sorte == -1) return type_terme == type_entier;
  return and_est_nombre(type_terme);
}

// Echoes terms `premier` to `dernier` of pre-queue `niveau` through `and_echo_erreur`.
void echo_segment(int niveau, int premier, int dernier) {
  int debut_tete = 0, lg = 0, debut = 0;
  and_texte_a_position(classe_prefile, niveau, 1, debut_tete, lg);
  and_texte_a_position(classe_prefile, niveau, premier, debut, lg);
  int longueur = 0;
  for (int i = premier; i <= dernier; ++i) {
    int d = 0;
    and_texte_a_position(classe_prefile, niveau, i, d, lg);
    if (lg > 0) longueur += lg + 1;
  }
  // The start is counted from 1 at the text of the first term: with term 1 at 11 and `premier` at
  // 17, the echo starts at 7.
  and_echo_chaine(and_echo_erreur, classe_prefile, niveau, debut - debut_tete + 1, longueur);
}

}  // namespace

void and_initialiser_anadon() {
  and_global_etat& g = and_global();
  // This assignment resets only the settings part of the global state; the rest is reset piece by
  // piece below, and the variable list is left alone.
  static_cast<and_reglages&>(g) = and_reglages{};
  g.and_nb_niveaux = 1;
  g.and_niveau_erreur = 1;
  g.and_position_erreur = 0;
  and_initialiser_gerfil();
  and_initialiser_structure(classe_liste, file_operandes);
  and_initialiser_structure(classe_liste, file_sortie);
  for (int n = 1; n <= and_nb_maxi_niveaux; ++n) and_initialiser_structure(classe_file, n);
  and_initialiser_structure(classe_unite_lecture, 1);
  and_initialiser_pile(g.and_pile_nb_arguments, and_nb_maxi_arguments);
  and_initialiser_pile(g.and_pile_operateurs, and_nb_maxi_operateurs);
  lex_init();
}

void and_initialiser_variables() {
  and_initialiser_structure(classe_liste, file_variables);
  and_global().and_nb_variables = 0;
}

void and_initialiser_lecteur_vok() {
  // Comes first because it puts modes and units back to their defaults, which would undo the
  // settings below.
  and_initialiser_anadon();
  and_initialiser_variables();
  and_global_etat& g = and_global();
  g.and_unite_echo_messages = unite_console;
  g.and_unite_echo_messages_bis = unite_erreurs;
  g.and_mode_echo_donnees_analysees = 3;
  g.and_unite_echo_donnees_analysees = unite_erreurs;
  g.and_lg_envoi_echo = 80;
  g.and_mode_dequoter = true;
  g.and_mode_phrase = true;
  g.and_mode_delimiteur = false;
  g.lex_mode_garder_point_virgule_dans_echo = true;
  g.lex_mode_mettre_code_fin_ligne = true;
  g.lex_lg_fixee_ligne_fichier_donnees = 200;
  g.lex_unite_lecture_donnees = unite_donnees;
  g.lex_mode_suspend_echo_donnees_lues = false;
  g.lex_unite_echo_donnees_lues = unite_console;
}

void and_lire_terme(bool& erreur) {
  and_global_etat& g = and_global();
  g.and_numero_operation = 1;
  erreur = false;
  // A refill leaves the first term of the new list current, so the loop test applies to it
  // directly; a list holding just a skipped phrase end leads to another refill.
  do {
    and_consulter(classe_liste, file_sortie, terme_courant);
    if (g.and_type_terme == type_fin_file) remplir_liste_sortie();
  } while (g.and_type_terme == type_delimiteur && !g.and_mode_delimiteur);
  if (!and_est_erreur(g.and_type_terme)) return;
  // The order matters: the unit is echoed from the pre-queues, the messages then drain the output
  // queue and make the error term current again, and the lexer stream is emptied last.
  and_echo_chaine_erronee();
  g.and_debut_echo = g.and_lg_echo + 1;
  and_echo_message_erreur(g.and_debut_echo);
  and_erreur_donnee(g.and_numero_operation);
  and_initialiser_structure(classe_unite_lecture, 1);
  erreur = true;
}

void and_relire_donnee() { and_reconsulter(classe_liste, file_sortie); }

void and_relire_phrase() { and_consulter(classe_liste, file_sortie, premier_terme); }

int and_nombre_termes(int type) {
  const and_global_etat& g = and_global();
  int p = and_position_lecture(classe_liste, file_sortie);
  // A pushed-back term is the next one delivered.
  if (g.files.controle[classe_liste][file_sortie].f_statut == statut_reconsulter) --p;
  const int n = and_nb_termes(classe_liste, file_sortie);
  if (p < 1) return 0;
  int compte = 0;
  for (int i = p; i <= n; ++i) {
    int t = and_type_a_position(classe_liste, file_sortie, i);
    if (t == type_delimiteur && !g.and_mode_delimiteur) continue;  // skipped by the pump
    // Counting stops at the first term of another sort: with 3, 4.5 and a name still to come, sort
    // -1 gives 1 and sort -2 gives 2.
    if (!de_la_sorte(t, type)) break;
    ++compte;
  }
  return compte;
}

void and_echo_chaine_erronee() {
  and_global_etat& g = and_global();
  if (g.and_lg_envoi_echo > 0) {
    for (int niveau = 1; niveau <= g.and_niveau_erreur; ++niveau) {
      const int n = and_nb_termes(classe_prefile, niveau);
      int premier = 1;
      for (int i = 1; i <= n; ++i) {
        int t = and_type_a_position(classe_prefile, niveau, i);
        // A segment ends at a phrase end, at the end of the file or at the last term: 2 ; 3 4 ;
        // gives terms 1 to 2, then 3 to 5.
        if (t != type_delimiteur && t != type_fin_fichier && i != n) continue;
        echo_segment(niveau, premier, i);
        // At the level of the error, echoing stops after the segment that ends just before the
        // error position; with position 0 this never matches and the whole pre-queue is echoed.
        if (niveau == g.and_niveau_erreur && i == g.and_position_erreur - 1) break;
        premier = i + 1;
      }
    }
  }
  g.and_niveau_erreur = 1;
  g.and_position_erreur = 0;
}

void and_echo_message_erreur(int and_debut_echo) {
  (void)and_debut_echo;  // the error term is the last term of the output list
  and_global_etat& g = and_global();
  and_consulter(classe_liste, file_sortie, dernier_terme);
  and_echo_message(g.and_var_chaine.data(), g.and_lg_terme);
  for (;;) {
    // These reads empty the output queue, so no leftover message of this failure opens the next
    // phrase.
    and_lecture(classe_file, niveau_sortie, premier_terme);
    if (g.and_type_terme == type_fin_file) break;
    and_echo_message(g.and_var_chaine.data(), g.and_lg_terme);
  }
  // The reads above replaced the current term, so the error term is made current again for the
  // caller.
  and_consulter(classe_liste, file_sortie, dernier_terme);
}
