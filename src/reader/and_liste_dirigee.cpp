#include "reader/and_liste_dirigee.h"

#include <string>

#include "base/chaines.h"
#include "base/edition.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_syntaxe.h"
#include "reader/and_utilitaires.h"
#include "reader/lxs_lexica.h"

namespace {

// States of the acquisition.
constexpr int etat_debut = 3;         // only "<" seen
constexpr int etat_apres_niveau = 4;  // after a level's ">": a counter name is expected
constexpr int etat_apres_egale = 5;
constexpr int etat_erreur = 6;
constexpr int etat_apres_nom = 7;
constexpr int etat_corps = 8;
constexpr int etat_liste = 9;

// State after a term that is not "<", ">", "=" or a counter name.
int preced(int etat) {
  switch (etat) {
    case etat_debut:
    case etat_corps: return etat_corps;
    case etat_apres_egale:
    case etat_liste: return etat_liste;
    default: return etat_erreur;
  }
}

const char* const message_terme = " LISTE DIRIGEE : DERNIER TERME LU INCORRECT";

// The state after one term of the list at level `p`; etat_erreur with the message set on an
// error; 0 when the list is complete.
int transition(int etat, int& p, bool& avec_terme) {
  and_global_etat& g = and_global();
  and_fixer_message(message_terme);
  const int type = g.and_type_terme;
  if (type == type_operateur) {
    switch (g.and_var_entier_ou_operateur) {
      case op_inferieur:
        if (etat != etat_debut) return etat_erreur;
        if (++g.and_nb_niveaux > and_nb_maxi_niveaux) {
          and_fixer_message(" LISTE_DIRIGEE : NOMBRE MAXI NIVEAUX DEPASSE");
          return etat_erreur;
        }
        return etat;
      case op_superieur:
        if (etat != etat_corps && etat != etat_liste) return etat_erreur;
        if (++p > g.and_nb_niveaux)  // complete; a single level has no counter and is refused
          return g.and_nb_niveaux > 1 ? 0 : etat_erreur;
        and_initialiser_structure(classe_prefile, p);
        return etat_apres_niveau;
      case op_egale: return etat == etat_apres_nom ? etat_apres_egale : etat_erreur;
      default: return g.and_nb_niveaux == 1 ? etat_erreur : preced(etat);
    }
  }
  if (type == type_nom) {
    if (etat != etat_apres_niveau) return preced(etat);
    if (g.and_lg_terme > and_lg_variable) return etat_erreur;
    std::string nom(g.texte());
    lxs_z_majuscule(nom.data(), static_cast<int>(nom.size()), nom.data());
    g.and_noms_variables[static_cast<std::size_t>(p - 1)] = cadrer(nom, and_lg_variable);
    return etat_apres_nom;
  }
  if (and_classe_terme(type) == classe_operande)
    return g.and_nb_niveaux == 1 ? etat_erreur : preced(etat);
  if (and_est_erreur(type)) {
    avec_terme = true;
    return etat_erreur;
  }
  if (type == type_delimiteur) {
    if (p > 1) {
      and_lecture(classe_prefile, p, dernier_terme);  // phrase ends of a definition are not kept
      return etat;
    }
    return etat_corps;
  }
  return etat_erreur;  // end of file or end of queue
}

// Puts the reading position of pre-queue `niveau` back on its first term of data: after the
// L "<" for the body, after the name and "=" for a counter.
void recommencer_niveau(int niveau) {
  and_positionner(classe_prefile, niveau, niveau == 1 ? and_global().and_nb_niveaux + 1 : 3);
}

}  // namespace

void and_acquisition_liste_dirigee(bool& and_erreur_syntaxique) {
  and_global_etat& g = and_global();
  and_erreur_syntaxique = false;
  int etat = etat_debut;
  int p = 1;
  for (;;) {
    and_consulter(classe_unite_lecture, p, terme_courant);
    bool avec_terme = false;
    etat = transition(etat, p, avec_terme);
    if (etat == 0) return;
    if (etat == etat_erreur) {
      and_traitement_erreur(niveau_sortie, avec_terme, and_code_liste_dirigee);
      g.and_niveau_erreur = p;
      g.and_nb_niveaux = 1;
      and_erreur_syntaxique = true;
      return;
    }
  }
}

void and_evaluation_liste_dirigee() {
  and_global_etat& g = and_global();
  const int l = g.and_nb_niveaux;
  const int nv = and_nb_termes(classe_liste, file_variables);
  for (int k = 2; k <= l; ++k) {
    // The outermost counter's value stands just after the separator, the innermost last.
    g.and_positions_variables[static_cast<std::size_t>(k - 1)] = nv + l - k + 2;
    g.and_nb_affectations[static_cast<std::size_t>(k - 1)] = 0;
  }
  and_pile& pile = g.and_pile_niveaux;
  bool plein = false;
  bool vide = false;
  int valeur = 0;
  and_initialiser_pile(pile, and_nb_maxi_niveaux);
  and_empiler(pile, l, plein);
  int niveau = l;
  // The "=" of the outermost definition is the separator of the counters' values.
  and_consulter(classe_prefile, l, 2);
  and_ecriture(classe_liste, file_variables);
  and_positionner(classe_prefile, l, 3);
  bool echec = g.and_type_terme == type_erreur_depassement;
  and_type_resultat resultat = and_type_resultat::un_terme;
  while (!echec && !and_pile_vide(pile)) {
    if (niveau == 1) {
      and_consulter(classe_prefile, 1, terme_courant);
      if (and_est_operateur(op_superieur)) {
        and_depiler(pile, valeur, vide);
        and_lecture(classe_liste, file_variables, dernier_terme);
      } else {
        and_reconsulter(classe_prefile, 1);
        and_analyse_liste_termes(classe_prefile, 1, resultat);
        echec = resultat == and_type_resultat::erreur;
      }
    } else {
      and_lecture(classe_file, niveau, premier_terme);
      if (g.and_type_terme == type_fin_file) {
        and_analyse_liste_termes(classe_prefile, niveau, resultat);
        if (resultat == and_type_resultat::erreur)
          and_consulter(classe_file, niveau, premier_terme);  // the error term
        else
          and_lecture(classe_file, niveau, premier_terme);
      }
      if (resultat == and_type_resultat::erreur || g.and_type_terme == type_erreur_depassement) {
        echec = true;
      } else if (and_est_nombre(g.and_type_terme)) {
        and_ecriture(classe_liste, file_variables);  // the counter's new value
        echec = g.and_type_terme == type_erreur_depassement;
        ++g.and_nb_affectations[static_cast<std::size_t>(niveau - 1)];
        and_empiler(pile, niveau - 1, plein);
        recommencer_niveau(niveau - 1);
      } else if (and_est_operateur(op_superieur)) {  // the counter's list is exhausted
        and_depiler(pile, valeur, vide);
        and_lecture(classe_liste, file_variables, dernier_terme);
      } else {
        echec = true;
      }
    }
    if (!echec) and_sommet_pile(pile, niveau, vide);
  }
  if (echec) {
    g.and_niveau_erreur = niveau;
    g.and_position_erreur = and_position_lecture(classe_prefile, niveau);
    and_erreur_liste_dirigee(resultat);
  }
  g.and_nb_niveaux = 1;
}

void and_erreur_liste_dirigee(and_type_resultat and_resultat) {
  and_global_etat& g = and_global();
  const int niveau = g.and_niveau_erreur;
  if (niveau != 1) and_initialiser_structure(classe_file, niveau_sortie);
  if (and_resultat != and_type_resultat::erreur) {
    if (g.and_type_terme == type_erreur_depassement) and_ecriture(classe_file, niveau_sortie);
    and_fixer_message(" TERME INCORRECT DANS LISTE NUMERIQUE ");
    and_traitement_erreur(niveau_sortie, false, and_code_liste_dirigee);
  } else if (niveau > 1) {
    for (;;) {  // the error terms of the failed counter list
      and_lecture(classe_file, niveau, premier_terme);
      if (g.and_type_terme == type_fin_file) break;
      and_ecriture(classe_file, niveau_sortie);
    }
  }
  and_fixer_message(" ERREUR DURANT EVALUATION LISTE DIRIGEE - NIVEAU :" + edition_i(niveau, 6));
  and_traitement_erreur(niveau_sortie, false, and_code_liste_dirigee);
  for (int k = niveau + 1; k <= g.and_nb_niveaux; ++k) {
    and_lecture(classe_liste, file_variables, dernier_terme);  // the innermost first
    if (g.and_lg_terme == 0) and_formater_terme();
    and_fixer_message("VARIABLE " + g.and_noms_variables[static_cast<std::size_t>(k - 1)] + " = " +
                      cadrer(g.texte(), and_lg_variable));
    and_traitement_erreur(niveau_sortie, false, and_code_liste_dirigee);
  }
  for (int k = 2; k <= g.and_nb_niveaux; ++k) and_initialiser_structure(classe_file, k);
}
