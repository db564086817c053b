#pragma once
// Everything the reader reports: error headers, the text of an offending term or
// unit, error messages, the premature end of the data file, the echo of each analysed
// phrase into the error file, and the recovery after a read error.
//
// The messages go to unit `and_unite_echo_messages` (standard output when below 1), and
// the same lines to `and_unite_echo_messages_bis` when it is above 0 (the program's error
// file, so that it tells what ended the reading); a value of 0 of the first selects the
// plain console mode, which stops the run at the first message. One header is written per
// reader start-up. Text that comes from the data file is echoed with its control bytes as
// blanks.

#include <string>
#include <string_view>

/// When no header was written yet: an empty line and " ===> ERREUR(S) DANS LA DERNIERE
/// COMMANDE TRAITEE :".
void and_erreur_commande();
/// The same header, for a read error.
void and_erreur_lecture_deterministe();
/// When no header was written yet: " ===> ERREUR DANS  UNITE SYNTAXIQUE COURANTE : ".
void and_erreur_lecture_n_deterministe();
/// `and_erreur_commande`, then "    - SYNTAXE INCORRECTE".
void and_erreur_syntaxe();
/// "    - ERREUR DETECTEE : ".
void and_erreur_generale();
/// "    ERREUR : FIN PREMATUREE  DU FICHIER DE DONNEES".
void and_erreur_fin_fichier();
/// An empty line and "  ===> " + the first 4 characters of `mot` (and of `mot2` when `exdm`)
/// + " : COMMANDE INCONNUE OU INCORRECTE".
void and_commande_inconnue(std::string_view mot, bool exdm, std::string_view mot2);
/// When `exmo1`: an empty line and "  **** COMMANDE " + the first 4 characters of `mot1`
/// (and of `mot2` when `exmo2`) + " NON EXECUTEE".
void and_contexte_erreur(std::string_view mot1, bool exmo1, std::string_view mot2, bool exmo2);

/// Echoes the text of an offending term ("     - TERME LU : ") or unit (" ANALYSE> "),
/// a final end-of-line or end-of-file code and its blank left out.
void and_echo_erreur(const char* chaine, int lgchai);
/// Echoes a message without its trailing blanks (plain lines, or " MESSAGE> " lines for an
/// analysis error); in the plain console mode, then stops the run.
void and_echo_message(const char* chaine, int lgchai);
/// Writes one piece of an analysed phrase as a record of 200 characters on the echo units.
void and_echo_donnees_analysees(const char* chaine, int lgchai);

/// Recovery after a reported error: a read call's pushed-back term is read again and, when it
/// is the end of the data file, the reading stops (`arreter_lecture`, status 1) after the
/// premature-end lines; otherwise the reader is reinitialised with its modes, units and
/// header indicator kept.
void and_erreur_donnee(int code);
/// Suspends (`inhibe`) or resumes the phrase echo and the raw echo of data lines, with nesting.
void and_gestion_echo_donnees_analysees(bool inhibe);
/// Clears `erco`, then reads terms up to a phrase end or the end of the file, or a failed read.
void and_phrase_suivante(bool& erco);

/// The first min(lgchai, 4) characters of `chaine`, blank-padded to 4.
std::string and_chaine_tableau_lg_mot(const char* chaine, int lgchai);
/// The same on 32 characters.
std::string and_chaine_tableau_lg_nom(const char* chaine, int lgchai);
/// The same on 80 characters.
std::string and_chaine_tableau_lg_titre(const char* chaine, int lgchai);
/// The same on 200 characters.
std::string and_chaine_tableau_lg_enregistrement_sortie(const char* chaine, int lgchai);
