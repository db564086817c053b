#pragma once
// The term: what the reader hands to a command decoder, one at a time.
//
// The pump delivers each term of the data file into the current term, which a decoder
// reads through `and_terme_courant()` after `and_lire_terme` (the read calls of
// `and_lire.h` check its kind and take its value themselves). This header is the part
// of the reader's state that code outside the reader may see; the rest of it (queues,
// stacks, lexer, modes) is in `and_global.h`, for the reader alone.

#include <array>
#include <cstddef>
#include <string_view>

// Term kinds (`and_type_terme`).
constexpr int type_entier = 1;
constexpr int type_reel = 2;    // real written without "D": single precision
constexpr int type_reel_d = 3;  // real written with a "D" exponent: double precision
constexpr int type_nom = 4;
constexpr int type_chaine = 5;
constexpr int type_delimiteur = 6;  // phrase end: ";" or a line end
constexpr int type_fin_fichier = 7;
constexpr int type_operateur = 8;
constexpr int type_erreur_lexicale = 9;
constexpr int type_erreur_syntaxique = 10;
constexpr int type_erreur_i_o = 11;
constexpr int type_erreur_depassement = 12;
constexpr int type_repetiteur = 13;
constexpr int type_incrementateur = 14;
constexpr int type_fin_file = 15;  // nothing to take or consult
constexpr int and_nb_type_termes = 15;

// Classes of the term kinds (`and_classe_terme`).
constexpr int classe_operande = 1;
constexpr int classe_fin = 2;
constexpr int classe_operateur = 3;
constexpr int classe_erreur = 4;
constexpr int classe_fin_file = 5;

// Operator codes: positions in `and_liste_operateurs` (1 to 17), then codes given by the analysis.
constexpr int op_plus = 1;
constexpr int op_moins = 2;
constexpr int op_etoile = 3;
constexpr int op_par_o = 4;
constexpr int op_par_f = 5;
constexpr int op_puissance = 6;
constexpr int op_b_oblique = 7;
constexpr int op_virgule = 8;
constexpr int op_point = 9;
constexpr int op_2_points = 10;
constexpr int op_inferieur = 11;
constexpr int op_superieur = 12;
constexpr int op_egale = 13;
constexpr int op_a = 14;
constexpr int op_repeter = 15;
constexpr int op_increment = 16;
constexpr int op_diviser = 17;
constexpr int op_repeter_increment = 18;  // "INC" read after "REP"
constexpr int op_nom = 19;                // a name inside an expression
constexpr int op_fonction = 20;           // a function call whose "(" has been read
constexpr int op_debut_liste = 21;        // start of a list: no operator read yet
constexpr int op_autre = 22;              // any other special character

constexpr int and_lg_maxi_donnee = 201;  // longest term text
constexpr int and_lg_nom = 32;           // longest name a decoder reads

/// One term: its kind, its values and its text.
struct and_terme {
  int and_type_terme = 0;
  int and_var_entier_ou_operateur = 0;  // integer, operator code, count or error detail
  float and_var_reel = 0.0f;
  double and_var_reel_d = 0.0;
  int and_lg_terme = 0;  // characters of text; 0 for a computed number not yet formatted
  std::array<char, and_lg_maxi_donnee> and_var_chaine{};

  /// The term's text: its first `and_lg_terme` characters.
  std::string_view texte() const {
    return {and_var_chaine.data(), static_cast<std::size_t>(and_lg_terme)};
  }
  /// Replaces the text by `t`, cut to the 201 characters of the term.
  void fixer_texte(std::string_view t);
};

/// The current term: the last one the pump delivered.
const and_terme& and_terme_courant();

/// Class of term kind `type` (1 to 15); classe_erreur for a kind out of range.
int and_classe_terme(int type);

/// True for the kinds of error terms (9 to 12).
inline bool and_est_erreur(int type) { return and_classe_terme(type) == classe_erreur; }

/// True for the number kinds (1 to 3).
inline bool and_est_nombre(int type) { return type >= type_entier && type <= type_reel_d; }

/// True when the current term is the operator of code `code`.
bool and_est_operateur(int code);
