/*
 * Turns the lexer's terms into units and writes their values or error terms to a level queue.
 * and_analyse_unite_syntaxique looks at the first one or two terms to choose between an
 * assignment, a directed list, a list of terms and a term passed through. and_analyse_liste_termes
 * is a small automaton: its state is the list's operator and the kind of the preceding term, and a
 * table says whether to take the current term, end the list or refuse it. Operands go to the level
 * queue first, and the generated-list code is called once the list has ended.
 */
#include "reader/and_syntaxe.h"

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "reader/and_expressions.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_liste_dirigee.h"
#include "reader/and_listes_generees.h"
#include "reader/and_variables.h"
#include "reader/lxs_lexica.h"

namespace {

constexpr and_reponse LP = and_reponse::prendre;
constexpr and_reponse LF = and_reponse::fin_liste;
constexpr and_reponse LX = and_reponse::refuser;
constexpr and_reponse LS = and_reponse::signe_expression;

// Rows: the list's operator (none yet, A, REP, INC-DIV-REP INC, *) after an operator,
// then the same after an operand. Columns: + or -, A, REP, DIV, INC, *, (,
// an error term or ), a number, any other term.
constexpr and_reponse precedence_liste[10][10] = {
    {LS, LX, LX, LX, LX, LX, LS, LX, LP, LF}, {LS, LX, LX, LX, LX, LX, LS, LX, LP, LX},
    {LS, LX, LX, LX, LX, LX, LS, LX, LP, LX}, {LS, LX, LX, LX, LX, LX, LS, LX, LP, LX},
    {LS, LX, LX, LX, LX, LX, LS, LX, LP, LX}, {LF, LP, LP, LX, LX, LP, LF, LX, LF, LF},
    {LF, LX, LX, LP, LP, LX, LF, LX, LF, LF}, {LX, LX, LX, LX, LP, LX, LX, LX, LX, LX},
    {LF, LX, LX, LX, LX, LX, LF, LX, LF, LF}, {LF, LX, LX, LX, LX, LX, LF, LX, LF, LF},
};

// INC, DIV and the INC of a REP share row 3 because nothing but an operand may follow them, and
// the list is complete once it has come.
int ligne_operateur(int op) {
  switch (op) {
    case op_a: return 1;
    case op_repeter: return 2;
    case op_increment:
    case op_diviser:
    case op_repeter_increment: return 3;
    case op_etoile: return 4;
    default: return 0;  // no operator yet
  }
}

// An error term and a ")" share column 7, which every row refuses, so a list cannot step over
// either.
int loc_colonne_terme_liste() {
  const and_global_etat& g = and_global();
  if (and_est_erreur(g.and_type_terme)) return 7;
  if (and_est_nombre(g.and_type_terme)) return 8;
  if (g.and_type_terme != type_operateur) return 9;
  switch (g.and_var_entier_ou_operateur) {
    case op_plus:
    case op_moins: return 0;
    case op_a: return 1;
    case op_repeter: return 2;
    case op_diviser: return 3;
    case op_increment: return 4;
    case op_etoile: return 5;
    case op_par_o: return 6;
    case op_par_f: return 7;
    default: return 9;
  }
}

// A level below 1 leaves the error as the current term without storing it in a queue.
void ecrire_terme_erreur(int niveau, int type, int coderr) {
  and_global_etat& g = and_global();
  g.and_type_terme = type;
  g.fixer_texte(g.and_message);
  g.and_var_entier_ou_operateur = coderr;
  g.and_var_reel = 0.0f;
  g.and_var_reel_d = 0.0;
  if (niveau >= 1) and_ecriture(classe_file, niveau);
}

}  // namespace

void and_fixer_message(std::string_view texte) {
  and_global().and_message = cadrer(texte, and_lg_message);
}

void and_traitement_erreur(int and_niveau_file, bool and_autre_erreur, int coderr) {
  // The term that caused the failure must be written before the next call overwrites it; the pump
  // then reports it first and the syntax error as a further message.
  if (and_autre_erreur) and_ecriture(classe_file, and_niveau_file);
  ecrire_terme_erreur(and_niveau_file, type_erreur_syntaxique, coderr);
}

void and_traitement_depassement(int and_niveau_file, int coderr) {
  // Emptying the queue first makes room for the overflow term.
  if (and_niveau_file >= 1) and_initialiser_structure(classe_file, and_niveau_file);
  ecrire_terme_erreur(and_niveau_file, type_erreur_depassement, coderr);
}

void and_erreur_niveau(int niveau, std::string_view texte, bool and_autre_erreur, int coderr) {
  // Operands already written, such as the 1 and 10 of 1 A 10 ), must not be delivered ahead of the
  // error. The current term is held apart from the queue and can still be written afterwards.
  and_initialiser_structure(classe_file, niveau);
  and_fixer_message(texte);
  and_traitement_erreur(niveau, and_autre_erreur, coderr);
}

and_reponse and_precedence_liste_termes(int and_type_terme_precedent, int and_op_precedent) {
  // The five rows after an operand follow the five after an operator: A with an operand behind it
  // gives 1 + 5 = 6, the row where DIV and INC can be taken.
  int ligne =
      ligne_operateur(and_op_precedent) + (and_type_terme_precedent == precedent_operande ? 5 : 0);
  return precedence_liste[ligne][loc_colonne_terme_liste()];
}

void and_action_operande(int niveau, and_type_resultat& and_resultat) {
  and_ecriture(classe_file, niveau);
  // A write that does not fit turns the current term into an overflow term, which is why the kind
  // is tested after the write.
  if (and_global().and_type_terme == type_erreur_depassement) {
    and_resultat = and_type_resultat::erreur;
    and_erreur_niveau(niveau, " ERREUR DANS ANALYSE LISTE TERMES", true, and_code_liste_termes);
  }
}

namespace {

// What is wrong with the operand of a unary sign, when it is a number that failed to
// decode (a lexical error whose detail is the kind the number was to have): too long, or
// beyond the range of its kind. Empty for any other operand.
const char* loc_cause_operande_non_numerique() {
  const and_global_etat& g = and_global();
  if (g.and_type_terme != type_erreur_lexicale || !and_est_nombre(g.and_var_entier_ou_operateur))
    return "";
  // The number comes before these words in the text, so their position is its length, at most 20.
  const std::size_t lg_nombre = g.texte().find(" : NUMERIQUE INCORRECT");
  if (lg_nombre == std::string_view::npos) return "";
  // The text holds the number's first 20 characters only: a longer double may be too long
  // or too large. The echo cuts a message at 70 characters: the cause fits after the words.
  constexpr std::size_t lg_debut = 20;
  switch (g.and_var_entier_ou_operateur) {
    case type_entier: return ", ENTIER EXCESSIF";
    case type_reel:
      return lg_nombre > static_cast<std::size_t>(lxs_lmax_reel_s) ? ", REEL TROP LONG"
                                                                   : ", REEL TROP GRAND";
    // For a double, 20 kept characters leave both causes open and both are named, while a shorter
    // text, say 12 characters, is complete and can only be too large.
    default: return lg_nombre >= lg_debut ? ", TROP LONG/GRAND" : ", REEL TROP GRAND";
  }
}

}  // namespace

void and_mutation_operande(int source, int niveau, and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  // The sign must be read before the next call replaces the current term: with - and then 5 the
  // value becomes -5. A second sign is an operator, so it falls into the default case as an error.
  const int signe = g.and_var_entier_ou_operateur == op_moins ? -1 : 1;
  and_consulter(source, niveau, terme_courant);
  const char* cause = loc_cause_operande_non_numerique();  // read while the text is there
  g.and_lg_terme = 0;  // the text is made again from the signed value
  switch (g.and_type_terme) {
    case type_entier: g.and_var_entier_ou_operateur *= signe; break;
    case type_reel: g.and_var_reel *= static_cast<float>(signe); break;
    case type_reel_d: g.and_var_reel_d *= signe; break;
    default:
      and_erreur_niveau(niveau,
                        std::string(" OPERATEUR UNAIRE SUIVI D UN OPERANDE NON NUMERIQUE") + cause,
                        false, and_code_liste_termes);
      and_resultat = and_type_resultat::erreur;
  }
}

void and_analyse_liste_termes(int source, int niveau, and_type_resultat& and_resultat) {
  and_global_etat& g = and_global();
  int precedent = precedent_operateur;
  int op = op_debut_liste;
  and_resultat = and_type_resultat::un_terme;
  const char* erreur_ici = nullptr;
  bool avec_terme = false;  // the error term that caused the failure is written first
  and_consulter(source, niveau, terme_courant);
  while (and_resultat != and_type_resultat::erreur && !erreur_ici) {
    // Traced on 1 A 10 INC 3 ; the rows used are 0, 5, 1, 6, 3 and 8: the first five terms are
    // taken, and the ; ends the list with INC as its operator.
    const and_reponse reponse = and_precedence_liste_termes(precedent, op);
    if (reponse == and_reponse::prendre) {
      if (g.and_type_terme == type_operateur) {
        // After REP the table takes no operator but INC, and the separate code keeps this list
        // apart from x A y INC d.
        op = op == op_repeter ? op_repeter_increment : g.and_var_entier_ou_operateur;
        precedent = precedent_operateur;
        and_consulter(source, niveau, terme_courant);
      } else {
        precedent = precedent_operande;
        and_action_operande(niveau, and_resultat);
        if (and_resultat != and_type_resultat::erreur) and_consulter(source, niveau, terme_courant);
      }
    } else if (reponse == and_reponse::signe_expression) {
      if (g.and_var_entier_ou_operateur != op_par_o) {
        and_mutation_operande(source, niveau, and_resultat);
        // The signed number is now current and the state unchanged, so the next turn takes it as
        // an ordinary number. After a failure the loop ends, its error term already written.
        continue;
      }
      and_type_resultat resultat_expression = and_type_resultat::un_terme;
      and_analyse_liste_expressions(source, niveau, resultat_expression);
      if (resultat_expression == and_type_resultat::un_terme) {
        // A number taken back from the queue goes through the table like one read from the data,
        // so it can be an operand of A or *; left in the queue it would be stored twice.
        and_lecture(classe_file, niveau, dernier_terme);  // the value becomes the current term
      } else if (resultat_expression == and_type_resultat::plusieurs && op == op_debut_liste) {
        // Several values form a complete list by themselves and stay in the queue; after an
        // operator, which needs a single operand, they are an error.
        and_resultat = and_type_resultat::plusieurs;
        return;
      } else if (resultat_expression == and_type_resultat::plusieurs) {
        erreur_ici = " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR";
      } else {
        and_resultat = and_type_resultat::erreur;
      }
    } else if (reponse == and_reponse::fin_liste) {
      if (precedent == precedent_operande) {
        // The current term opens the next unit: in 5 7 the 7 ends the list and is pushed back, so
        // the next analysis starts with it.
        and_reconsulter(source, niveau);
        if (op != op_debut_liste) and_action_liste_termes(niveau, op, and_resultat);
      } else {
        // Reached from row 0 alone, where a term such as a name or a string is a whole list by
        // itself.
        and_action_operande(niveau, and_resultat);
      }
      return;
    } else if (and_est_erreur(g.and_type_terme)) {
      erreur_ici = " ERREUR DANS ANALYSE LISTE TERMES ( TERME , INCREMENTATEUR OU  REPETITEUR)";
      avec_terme = true;
    } else {
      erreur_ici = " ERREUR DE PRECEDENCE DANS REPETITEUR OU INCREMENTATEUR";
    }
  }
  if (erreur_ici) {
    and_resultat = and_type_resultat::erreur;
    and_erreur_niveau(niveau, erreur_ici, avec_terme, and_code_liste_termes);
  }
}

void and_analyse_unite_syntaxique() {
  and_global_etat& g = and_global();
  // and_echo_chaine_erronee echoes from the pre-queues, so this one must not still hold the terms
  // of an earlier unit.
  and_initialiser_structure(classe_prefile, 1);
  and_consulter(classe_unite_lecture, 1, terme_courant);
  if (and_est_operateur(op_inferieur)) {
    and_consulter(classe_unite_lecture, 1, terme_courant);
    if (g.and_type_terme == type_nom) {
      and_analyse_affectation();
    } else if (and_est_erreur(g.and_type_terme)) {
      and_ecriture(classe_file, niveau_sortie);
    } else {
      // The term after "<" already belongs to the directed list, so it is pushed back for the
      // acquisition to read.
      and_reconsulter(classe_unite_lecture, 1);
      bool erreur = false;
      and_acquisition_liste_dirigee(erreur);
      if (!erreur) and_evaluation_liste_dirigee();
    }
  } else if (g.and_type_terme == type_operateur ||
             and_classe_terme(g.and_type_terme) == classe_operande) {
    // The list analysis consults its first term itself, so the one examined here is pushed back.
    and_reconsulter(classe_unite_lecture, 1);
    and_type_resultat resultat = and_type_resultat::un_terme;
    and_analyse_liste_termes(classe_unite_lecture, niveau_sortie, resultat);
  } else {
    // Phrase ends, the end of the file and error terms pass through unchanged, which lets the pump
    // see where to stop.
    and_ecriture(classe_file, niveau_sortie);
  }
}
