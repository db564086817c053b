#include "reader/and_unite_lexicale.h"

#include <algorithm>
#include <string>

#include "base/chaines.h"
#include "reader/and_files.h"
#include "reader/and_global.h"
#include "reader/and_utilitaires.h"
#include "reader/lex_analex.h"
#include "reader/lxs_lexica.h"

namespace {

// The operator words A, REP, INC and DIV: entries 14 to 17 of the operator list.
std::span<const std::string_view> noms_reserves_operateurs() {
  return std::span(and_liste_operateurs).subspan(noms_reserves - 1, nb_noms_reserves);
}

// Decodes the current term's text as a number of kind `type`; false on failure.
bool decoder_nombre(int type) {
  and_global_etat& g = and_global();
  bool erreur = true;
  switch (type) {
    case type_entier: lxs_decodage_entier(g.texte(), g.and_var_entier_ou_operateur, erreur); break;
    case type_reel: lxs_decodage_reel_s(g.texte(), g.and_var_reel, erreur); break;
    case type_reel_d: lxs_decodage_reel_d(g.texte(), g.and_var_reel_d, erreur); break;
  }
  return !erreur;
}

// Makes the current term a lexical error: the first 20 characters of the lexeme, then
// `message`, blank-padded to 80.
void erreur_lexicale(int detail, const char* message) {
  and_global_etat& g = and_global();
  g.and_type_terme = type_erreur_lexicale;
  g.and_var_entier_ou_operateur = detail;
  std::string debut(g.texte().substr(0, std::min(g.and_lg_terme, 20)));
  g.fixer_texte(cadrer(debut + message, and_lg_message));
}

constexpr const char* texte_marque_utf8 = " : MARQUE D ORDRE DES OCTETS UTF-8 (CODES 239 187 191)";

// The message of a lexical error of code `ercod` (`lex_ercode`).
std::string message_erreur_lexicale(int ercod) {
  switch (ercod) {
    case lex_texte_apres_colonne_limite:
      return " : TEXTE APRES LA COLONNE " + std::to_string(lex_colonnes_analysees()) +
             ", LIMITE D UNE LIGNE";
    case lex_fins_ligne_cr: return " : FINS DE LIGNE CR SEULES, ATTENDU LF OU CR LF";
    case lex_fichier_non_texte:
      return " : CARACTERE INCORRECT, LE FICHIER DOIT ETRE EN ASCII OU LATIN-1";
    case lex_marque_utf8: return texte_marque_utf8;
    case lex_marque_utf16: return " : MARQUE D ORDRE DES OCTETS UTF-16, FICHIER NON ASCII OU LATIN-1";
    case lex_caractere_hors_classe: {
      // The byte is named, as a control byte in a string is: a byte-order mark left in the
      // middle of a file (files joined) or an accented letter outside a comment.
      const lex_analex_etat& x = and_global().lex;
      if (x.marque_utf8) return texte_marque_utf8;
      return " : CARACTERE NON ASCII (CODE " + std::to_string(x.octet_hors_classe) +
             ") HORS COMMENTAIRE";
    }
    default: return " : TERME TROP LONG OU CARACTERE INCORRECT";
  }
}

}  // namespace

void and_lecture_unite(int file) {
  and_global_etat& g = and_global();
  g.and_var_entier_ou_operateur = 0;
  g.and_var_reel = 0.0f;
  g.and_var_reel_d = 0.0;
  int nbcar = 0;
  int code = lexeme(g.and_var_chaine.data(), and_lg_maxi_donnee, nbcar);
  g.and_lg_terme = nbcar;
  int numerique = 0;  // kind of a number to decode
  switch (code) {
    case lex_c_nom:
      g.and_type_terme = type_nom;
      if (int k = and_selecteur_chaines(noms_reserves_operateurs(), lg_operateur)) {
        g.and_type_terme = type_operateur;
        g.and_var_entier_ou_operateur = noms_reserves - 1 + k;
      }
      break;
    case lex_c_entier: numerique = type_entier; break;
    case lex_c_reel: numerique = type_reel; break;
    case lex_c_reel_d: numerique = type_reel_d; break;
    case lex_c_chaine: g.and_type_terme = type_chaine; break;
    case lex_c_oper:
      if (g.and_var_chaine[0] == lex_code_autre_delimiteur) {
        g.and_type_terme = type_delimiteur;
      } else {
        g.and_type_terme = type_operateur;
        int k = and_selecteur_chaines(std::span(and_liste_operateurs), lg_operateur);
        g.and_var_entier_ou_operateur = k > 0 ? k : op_autre;
      }
      break;
    case lex_c_fin:
      if (g.and_var_chaine[0] == lex_code_fin_fichier) {
        g.and_type_terme = type_fin_fichier;
      } else if (g.and_var_chaine[0] == lex_code_fin_ligne) {
        g.and_type_terme = type_delimiteur;
      } else {
        g.and_type_terme = type_erreur_i_o;
        g.fixer_texte(cadrer(" ERREUR SUR UNITE DE LECTURE", and_lg_message));
      }
      break;
    case lex_c_erreur:
      erreur_lexicale(lex_ercode(), message_erreur_lexicale(lex_ercode()).c_str());
      break;
    default:  // incorrect name, integer, real, string or double
      erreur_lexicale(code, " : TERME INCORRECT OU AMBIGU");
  }
  if (numerique != 0) {
    g.and_type_terme = numerique;
    if (!decoder_nombre(numerique))
      erreur_lexicale(numerique, " : NUMERIQUE INCORRECT (LONGUEUR OU VALEUR EXCESSIVE)");
  }
  if (and_classe_terme(g.and_type_terme) != classe_erreur) and_ecriture(classe_prefile, file);
}
