#pragma once
// The command-language reader's internal state: the modes, the queues, the variable
// store, the stacks and the lexer's settings and buffers, around the current term.
//
// For the reader's own files only: code outside the reader sees the term through
// `and_terme.h` and reads through `and_lire.h`. Every layer of the reader passes one
// term to the next through the current term (the fields inherited from `and_terme`).
// The whole state lives in one object, reached through `and_global()`; tests start
// afresh with `and_global_reinitialiser()` (`and_pompe.h`). A run sets the reader's
// modes once, through `and_initialiser_lecteur_vok()`.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reader/and_terme.h"

// Sizes of the operator table.
constexpr int nb_operateurs_initiaux = 17;
constexpr int lg_operateur = 3;
constexpr int noms_reserves = 14;  // A, REP, INC, DIV are written as names
constexpr int nb_noms_reserves = 4;
constexpr int nb_operateurs = 22;

// The operator words, blank-padded to 3 characters; the operator code is the position.
constexpr std::array<std::string_view, nb_operateurs_initiaux> and_liste_operateurs = {
    "+  ", "-  ", "*  ", "(  ", ")  ", "** ", "/  ", ",  ", ".  ",
    ":  ", "<  ", ">  ", "=  ", "A  ", "REP", "INC", "DIV"};

// Limits of the reader.
constexpr int and_lg_message = 80;  // length of an error text
constexpr int and_lg_variable = 16;
constexpr int and_nb_maxi_variables_globales = 2000;
constexpr int and_nb_total_variables = 2009;     // 9 entries for the counters of directed lists
constexpr int premiere_entree_utilisateur = 10;  // entries 1 to 9 are the counters of directed lists
constexpr int and_nb_maxi_niveaux = 10;
constexpr int and_nb_maxi_pas = 100000;
constexpr int and_nb_maxi_operateurs = 100;
constexpr int and_nb_maxi_arguments = 100;
constexpr int and_lg_enregistrement_sortie = 200;

// Error codes carried by syntax-error and overflow terms.
constexpr int and_code_liste_dirigee = 2;
constexpr int and_code_liste_termes = 3;
constexpr int and_code_expression = 4;
constexpr int and_code_affectation = 5;

// Queues, named by (class, file).
constexpr int classe_unite_lecture = 0;  // the lexer stream: the data file itself
constexpr int classe_liste = 1;
constexpr int classe_prefile = 2;
constexpr int classe_file = 3;
constexpr int and_nb_classes = 3;
constexpr int and_nb_files = 10;
constexpr int file_sortie = 1;  // class 1: output list; classes 2 and 3: level 1
constexpr int file_variables = 2;
constexpr int file_operandes = 3;
constexpr int niveau_sortie = 1;
// Reading positions.
constexpr int premier_terme = 1;
constexpr int terme_courant = 0;
constexpr int dernier_terme = -1;
constexpr int file_depositionnee = -1;
constexpr int statut_continuer = 1;
constexpr int statut_reconsulter = 2;
// Capacities in terms and characters of text.
constexpr int and_lg_liste_sortie = 100000;
constexpr int and_lg_liste_variables = and_nb_total_variables;
constexpr int and_lg_liste_operandes = 100;
constexpr int and_lg_file_sortie = 50000;
constexpr int and_lg_prefile_sortie = 5000;
constexpr int and_lg_file_niveau = 500;
constexpr int and_lg_prefile_niveau = 500;
constexpr int and_lg_moyenne = 4;  // characters of text per term of capacity

// Lexer constants.
constexpr int lex_lg_max_ligne_fichier_donnees = 201;
constexpr int lex_lg_max_donnee = 201;
constexpr int lex_lg_enregistrement_echo_donnees_lues = 200;
constexpr int lex_lg_morceau_suite_ligne = 4096;  // piece of the rest of a long line
constexpr char lex_code_fin_fichier = 3;
constexpr char lex_code_fin_ligne = 10;
constexpr char lex_code_erreur_i_o = 24;
constexpr char lex_code_autre_delimiteur = 59;

/// Control record of one queue.
struct and_controle_file {
  int f_tete = 0;     // slot just before the head term
  int f_queue = 0;    // slot of the last term
  int f_lg_file = 0;  // capacity in terms
  int f_nb_termes = 0;
  int f_position = 0;   // reading position from the head; -1 when not positioned
  int f_lg_chaine = 0;  // capacity of the text stretch
  int f_fin_chaine = 0;
  int f_statut = 0;  // statut_reconsulter: the next access gives the same term again
};

/// Kind, text start (in the queue's stretch, on the blank before the text) and length of a slot.
struct and_type_slot {
  int type = 0;
  int debut = 0;
  int lg = 0;
};

/// An integer stack of capacity at most 100 (operators, argument counts, levels).
struct and_pile {
  int capacite = 0;
  int nombre = 0;
  std::array<int, 100> valeurs{};
};

/// The lexer's working state (line buffer, give-back stack, automaton).
struct lex_analex_etat {
  std::array<char, lex_lg_max_ligne_fichier_donnees + 1> entcar{};  // 1-based
  int ncarlu = 0;
  int numcar = 0;
  std::array<char, lex_lg_max_ligne_fichier_donnees + 1> tampon{};
  int ncartp = 0;
  int etatc = 1;
  int etatd = 1;
  bool erreur = false;
  int ercod = 0;
  // The byte above 127 that raised the last error of code 2, and whether it begins the
  // byte-order mark of UTF-8 (239 187 191) on its line.
  int octet_hors_classe = 0;
  bool marque_utf8 = false;
  std::string lex_zone_stockage_echo_donnees_lues;
  int lg_format_ecriture = 0;
  // A data line is read in bounded pieces: its start, which is all the analysis and the
  // echo use, then the rest piece by piece only as far as needed to check it.
  std::string ligne_lue;    // the start of the line: 201 characters at most
  std::string suite_ligne;  // one piece of the rest of a longer line
  // A lexical error of the whole line (a `lex_ercode` value, 0 none), raised when the
  // automaton reaches position `position_erreur_ligne` of `entcar`.
  int erreur_ligne = 0;
  int position_erreur_ligne = 0;
  bool premiere_ligne = true;  // the next line read is the first of the data file
  int numero_ligne = 0;        // lines of the data file read so far: the number of the last
  // Called with the number of each data line just before it is read (tests); null for none.
  void (*crochet_ligne)(int numero) = nullptr;
};

/// The term slots and the text stretch of one queue, both 1-based like its control record.
/// They grow as the queue reaches further slots and characters, never beyond its capacity,
/// so that a run touches memory in proportion to what it reads; a slot or character not
/// reached yet reads as a fresh one (kind 0, values 0, blank text).
struct and_stockage_file {
  std::vector<and_type_slot> types;
  std::vector<int> entiers;
  std::vector<double> reels;
  std::vector<char> chaines;
};

/// Storage of every queue: its control record, capacities and slots, by (class, file).
struct and_stockage_files {
  std::array<std::array<and_controle_file, and_nb_files + 1>, and_nb_classes + 1> controle{};
  std::array<std::array<int, and_nb_files + 1>, and_nb_classes + 1> lg_files{};
  std::array<std::array<int, and_nb_files + 1>, and_nb_classes + 1> lg_files_chaines{};
  std::array<std::array<and_stockage_file, and_nb_files + 1>, and_nb_classes + 1> stockage{};
};

/// The reader's modes and units and its error-header indicator, with the values its
/// initialisation gives them. The program sets them once after that; the reinitialisation
/// that follows an error keeps them.
struct and_reglages {
  int and_indicateur_erreur_donnee = 0;
  bool and_mode_phrase = false;
  bool and_mode_dequoter = false;
  bool and_mode_delimiteur = true;
  int and_mode_echo_donnees_analysees = 3;
  int and_unite_echo_donnees_analysees = 0;
  int and_unite_echo_donnees_analysees_bis = 0;
  int and_unite_echo_messages = 6;
  int and_unite_echo_messages_bis = 0;  // a second unit of the messages; 0 or less: none
  int and_lg_envoi_echo = 0;
  // Lexer settings.
  int lex_unite_lecture_donnees = 0;
  bool lex_mode_mettre_code_fin_ligne = false;
  bool lex_mode_suspend_echo_donnees_lues = false;
  int lex_unite_echo_donnees_lues = 0;
  int lex_unite_echo_donnees_lues_bis = 0;
  bool lex_mode_garder_point_virgule_dans_echo = true;
};

/// The whole reader state. Defaults are the values of the reader's initialisation.
struct and_global_etat : and_terme, and_reglages {
  std::string and_message = std::string(and_lg_message, ' ');
  int and_numero_operation = 0;  // 1 the pump, 2 to 7 the read calls
  std::string and_ligne_analysee = std::string(and_lg_enregistrement_sortie, ' ');
  int and_nb_niveaux = 1;
  int and_niveau_erreur = 1;
  int and_position_erreur = 0;
  int and_nb_variables = 0;
  // 1-based, 16 characters each: the counters of the directed lists (1 to 9), then the
  // user variables from 10, added as they are named.
  std::vector<std::string> and_noms_variables =
      std::vector<std::string>(premiere_entree_utilisateur, std::string(and_lg_variable, ' '));
  std::vector<int> and_positions_variables = std::vector<int>(and_nb_total_variables + 1, 0);
  std::array<int, and_nb_maxi_niveaux> and_nb_affectations{};  // 1-based, 9 counters
  and_pile and_pile_operateurs;
  and_pile and_pile_nb_arguments;
  and_pile and_pile_niveaux;
  int and_debut_echo = 1;
  int and_lg_echo = 0;
  // Suspension of the echoes, with nesting.
  int and_niveau_suspension_echo = 0;
  int and_unite_echo_analysees_sauvee = 0;
  int lex_unite_echo_lues_sauvee = 0;

  // Columns of a data line that are analysed: set by the program, untouched by the
  // reader's initialisation.
  int lex_lg_fixee_ligne_fichier_donnees = 200;

  lex_analex_etat lex;
  and_stockage_files files;

  // Last clothoid point computed (XCLOT and YCLOT are usually called in pairs).
  bool clotho_memo_rempli = false;
  double clotho_memo_a = 0, clotho_memo_r = 0, clotho_memo_s = 0;
  double clotho_memo_x = 0, clotho_memo_y = 0;
  bool clotho_memo_erreur = false;
};

/// The reader's state, the one for the whole run, built at its first use. Inline: the reader
/// reaches it at every character it reads.
inline and_global_etat& and_global() {
  static and_global_etat etat;
  return etat;
}

/// Brings the reader's state back to a fresh one (tests, and before each data file of a
/// process that runs several).
void and_global_reinitialiser();
