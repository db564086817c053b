/*
 * Writes the reader's error messages and echoes, and puts the reader back to its starting state
 * after an error. Everything goes through the state returned by and_global(), which holds the
 * output units and the error indicator. A header is written only while that indicator is 0, so
 * messages that follow one another share one header, and the error entry points leave their own
 * code in it. Texts arrive as a character pointer and a length, have their control characters
 * blanked, and are cut into lines before they are written.
 */
#include "reader/and_echo.h"

#include <algorithm>

#include "base/arret.h"
#include "base/chaines.h"
#include "base/unites.h"
#include "reader/and_global.h"
#include "reader/and_pompe.h"

namespace {

constexpr int lg_echo_prefixe = 69;  // characters of text on a prefixed line
// Unprefixed lines can be longer, as no room is kept for a prefix.
constexpr int lg_ligne_message = 79;

// Unit of the reader's messages: standard output when the setting is below 1.
int unite_messages() {
  int u = and_global().and_unite_echo_messages;
  return u < 1 ? unite_console : u;
}

// Writes `ligne` on the unit of the messages, then on their second unit when there is one.
void ecrire_message(std::string_view ligne) {
  unite_ecrire_ligne(unite_messages(), ligne);
  // A value of 0 or less means that there is no second unit.
  const int bis = and_global().and_unite_echo_messages_bis;
  if (bis > 0) unite_ecrire_ligne(bis, ligne);
}

// The free-format line of `texte` (a blank before it) on the units of the messages.
void ecrire_message_libre(std::string_view texte) {
  std::string ligne(1, ' ');
  ligne += texte;
  ecrire_message(ligne);
}

// `texte` in lines of at most `largeur` characters, each after `prefixe`, on the units of
// the messages, or on `unite` alone when it is given.
void ecrire_decoupe(std::string_view prefixe, std::string_view texte, std::size_t largeur,
                    int unite = 0) {
  // A text of 150 characters with a width of 69 gives lines of 69, 69 and 12; an empty text writes
  // nothing, not even the prefix.
  for (std::size_t p = 0; p < texte.size(); p += largeur) {
    const std::string ligne = std::string(prefixe) + std::string(texte.substr(p, largeur));
    if (unite > 0)
      unite_ecrire_ligne(unite, ligne);
    else
      ecrire_message(ligne);
  }
}

// Length of a text to echo: a final end-of-line or end-of-file code and its blank left out.
int longueur_sans_code_final(const char* chaine, int lgchai) {
  // The code and the blank before it make two characters, so a code standing alone gives -1;
  // callers must treat any result below 1 as nothing to echo.
  if (lgchai > 0 &&
      (chaine[lgchai - 1] == lex_code_fin_ligne || chaine[lgchai - 1] == lex_code_fin_fichier))
    return lgchai - 2;
  return lgchai;
}

// Writes the header for the first error only, but records indicateur each time: after code 1, a
// call with 2 writes nothing and still changes the code to 2.
void en_tete(int indicateur, bool ligne_vide_apres, std::string_view texte) {
  and_global_etat& g = and_global();
  if (g.and_indicateur_erreur_donnee == 0) {
    ecrire_message("");
    ecrire_message_libre(texte);
    if (ligne_vide_apres) ecrire_message("");
  }
  g.and_indicateur_erreur_donnee = indicateur;
}

void arret_execution_lignes() {
  ecrire_message_libre("     ");
  ecrire_message_libre("     ***  ARRET DE L EXECUTION  *** ");
}

// A negative length is taken as 0, so that it does not become a huge unsigned size.
std::string chaine_tableau(const char* chaine, int lgchai, std::size_t n) {
  return cadrer(std::string_view(chaine, static_cast<std::size_t>(std::max(lgchai, 0))), n);
}

}  // namespace

// Tests the indicator itself before calling en_tete, so that a code already recorded is kept
// instead of being replaced by 1.
void and_erreur_commande() {
  if (and_global().and_indicateur_erreur_donnee == 0)
    en_tete(1, false, " ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
}

// Same header as and_erreur_commande, but code 2 replaces whatever code was there.
void and_erreur_lecture_deterministe() {
  en_tete(2, false, " ===> ERREUR(S) DANS LA DERNIERE COMMANDE TRAITEE :");
}

// Records code 3; its header, followed by an empty line, appears only if no error was recorded
// before.
void and_erreur_lecture_n_deterministe() {
  en_tete(3, true, " ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ");
}

// The header must come first, which and_erreur_commande sees to when none has been written.
void and_erreur_syntaxe() {
  and_erreur_commande();
  ecrire_message("    - SYNTAXE INCORRECTE");
}

// Writes no header of its own; code 5 then keeps later errors from writing one.
void and_erreur_generale() {
  ecrire_message("    - ERREUR DETECTEE : ");
  and_global().and_indicateur_erreur_donnee = 5;
}

void and_erreur_fin_fichier() {
  ecrire_message("    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES");
  and_global().and_indicateur_erreur_donnee = 4;
}

// The line names the command itself and serves as header: setting the indicator to 1 stops a later
// error from adding the general one. The second word appears only when exdm is true.
void and_commande_inconnue(std::string_view mot, bool exdm, std::string_view mot2) {
  ecrire_message("");
  std::string ligne = "  ===> " + cadrer(mot, 4);
  if (exdm) {
    ligne += ' ';
    ligne += cadrer(mot2, 4);
  }
  ecrire_message(ligne + " : COMMANDE INCONNUE OU INCORRECTE");
  and_global().and_indicateur_erreur_donnee = 1;
}

// Without a first word there is no command to name, so nothing is written. The error indicator is
// not touched.
void and_contexte_erreur(std::string_view mot1, bool exmo1, std::string_view mot2, bool exmo2) {
  if (!exmo1) return;
  ecrire_message("");
  std::string ligne = "  **** COMMANDE " + cadrer(mot1, 4);
  if (exmo2) {
    ligne += ' ';
    ligne += cadrer(mot2, 4);
  }
  ecrire_message(ligne + " NON EXECUTEE");
}

// Echoes the offending text in one of three ways. With a message unit of 0 it goes to the console
// alone, without header or error code; otherwise the operation number chooses the header, code 3
// for operation 1 and code 2 for the others.
void and_echo_erreur(const char* chaine, int lgchai) {
  const and_global_etat& g = and_global();
  int n = longueur_sans_code_final(chaine, lgchai);
  if (n < 1) return;
  const std::string texte = controles_en_blancs(std::string_view(chaine, static_cast<std::size_t>(n)));
  if (g.and_unite_echo_messages == 0) {
    ecrire_decoupe(" ANALYSE> ", texte, lg_echo_prefixe, unite_console);
  } else if (g.and_numero_operation != 1) {
    and_erreur_lecture_deterministe();
    ecrire_decoupe("     - TERME LU : ", texte, lg_echo_prefixe);
  } else {
    and_erreur_lecture_n_deterministe();
    ecrire_decoupe(" ANALYSE> ", texte, lg_echo_prefixe);
  }
}

// Same three ways as and_echo_erreur, except that a message unit of 0 also stops the execution
// once the message is out.
void and_echo_message(const char* chaine, int lgchai) {
  const and_global_etat& g = and_global();
  const std::string message =
      controles_en_blancs(std::string_view(chaine, static_cast<std::size_t>(std::max(lgchai, 0))));
  // Trimmed after the control characters have become blanks, so that final ones go too. A message
  // left empty returns here, before any header or stop.
  std::string_view texte = sans_blancs_fin(message);
  if (texte.empty()) return;
  if (g.and_unite_echo_messages == 0) {
    ecrire_decoupe(" MESSAGE> ", texte, lg_echo_prefixe, unite_console);
    arret_execution_lignes();
    arreter_execution(statut_erreur);
  } else if (g.and_numero_operation != 1) {
    and_erreur_lecture_deterministe();
    ecrire_decoupe("", texte, lg_ligne_message);
  } else {
    and_erreur_lecture_n_deterministe();
    ecrire_decoupe(" MESSAGE> ", texte, lg_echo_prefixe);
  }
}

// Keeps the line in and_ligne_analysee even when both echo units are off.
void and_echo_donnees_analysees(const char* chaine, int lgchai) {
  and_global_etat& g = and_global();
  int n = lgchai;
  // The final delimiter is dropped from the echo unless the mode asks to keep it.
  if (!g.lex_mode_garder_point_virgule_dans_echo && n > 0 && chaine[n - 1] == lex_code_autre_delimiteur)
    --n;
  // Counts again from lgchai, leaving out the end code and the character before it: a length of 10
  // echoes 8 characters.
  if (lgchai > 0 &&
      (chaine[lgchai - 1] == lex_code_fin_ligne || chaine[lgchai - 1] == lex_code_fin_fichier))
    n = lgchai - 2;
  if (n < 1) return;
  g.and_ligne_analysee = controles_en_blancs(and_chaine_tableau_lg_enregistrement_sortie(chaine, n));
  if (g.and_unite_echo_donnees_analysees > 0) {
    // Mode 1 puts a blank in front of the line on the main unit only; the second unit and the
    // stored line do not get it.
    std::string prefixe = g.and_mode_echo_donnees_analysees == 1 ? " " : "";
    unite_ecrire_ligne(g.and_unite_echo_donnees_analysees, prefixe + g.and_ligne_analysee);
  }
  if (g.and_unite_echo_donnees_analysees_bis > 0)
    unite_ecrire_ligne(g.and_unite_echo_donnees_analysees_bis, g.and_ligne_analysee);
}

void and_erreur_donnee(int code) {
  and_global_etat& g = and_global();
  // Any code but 1 reads one more term first, and an end of file found there ends the reading
  // instead of starting afresh.
  if (code != 1) {
    bool erreur = false;
    and_lire_terme(erreur);
    if (g.and_type_terme == type_fin_fichier) {
      and_erreur_fin_fichier();
      arret_execution_lignes();
      arreter_lecture();
    }
  }
  // The reader starts afresh; its modes, units and header indicator are kept.
  const and_reglages gardes = g;
  and_initialiser_anadon();
  // Assigning through the base reference restores only the and_reglages part; the rest of the
  // state stays as the initialisation left it. The copy must be taken before that call.
  static_cast<and_reglages&>(g) = gardes;
}

// Suspensions nest: the echo comes back only when as many calls with false as with true have been
// made. A call with false when nothing is suspended does nothing.
void and_gestion_echo_donnees_analysees(bool inhibe) {
  and_global_etat& g = and_global();
  if (inhibe) {
    // Only the outermost suspension saves the units; an inner one would save the zeros just set
    // and lose the real values.
    if (g.and_niveau_suspension_echo == 0) {
      g.and_unite_echo_analysees_sauvee = g.and_unite_echo_donnees_analysees;
      g.lex_unite_echo_lues_sauvee = g.lex_unite_echo_donnees_lues;
      g.and_unite_echo_donnees_analysees = 0;
      g.lex_unite_echo_donnees_lues = 0;
    }
    ++g.and_niveau_suspension_echo;
  } else if (g.and_niveau_suspension_echo == 1) {
    g.and_unite_echo_donnees_analysees = g.and_unite_echo_analysees_sauvee;
    g.lex_unite_echo_donnees_lues = g.lex_unite_echo_lues_sauvee;
    g.and_niveau_suspension_echo = 0;
  } else if (g.and_niveau_suspension_echo > 1) {
    --g.and_niveau_suspension_echo;
  }
}

// Moves on to the next delimiter or end of file. If the current term is already one of them,
// nothing is read, so a second call does not skip another phrase. A reading error stops at once
// with erco true.
void and_phrase_suivante(bool& erco) {
  const and_global_etat& g = and_global();
  erco = false;
  while (g.and_type_terme != type_delimiteur && g.and_type_terme != type_fin_fichier) {
    and_lire_terme(erco);
    if (erco) return;
  }
}

// The four functions below differ only in the length given to cadrer, here the 4 characters of a
// word.
std::string and_chaine_tableau_lg_mot(const char* chaine, int lgchai) {
  return chaine_tableau(chaine, lgchai, 4);
}

std::string and_chaine_tableau_lg_nom(const char* chaine, int lgchai) {
  return chaine_tableau(chaine, lgchai, and_lg_nom);
}

std::string and_chaine_tableau_lg_titre(const char* chaine, int lgchai) {
  return chaine_tableau(chaine, lgchai, 80);
}

// and_echo_donnees_analysees builds its output line with this one.
std::string and_chaine_tableau_lg_enregistrement_sortie(const char* chaine, int lgchai) {
  return chaine_tableau(chaine, lgchai, and_lg_enregistrement_sortie);
}
