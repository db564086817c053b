#include "reader/lex_analex.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "base/chaines.h"
#include "base/unites.h"
#include "reader/and_global.h"

namespace {

constexpr int nb_classes = 14;
constexpr int nb_etats = 18;

// Actions of the automaton.
constexpr int s_c = 1;  // store the character in the lexeme
constexpr int i_c = 2;  // ignore it
constexpr int r_c = 3;  // give it back, to be read again by the next scan

// Character classes.
constexpr int cl_blanc = 1, cl_lettre_ed = 2, cl_chiffre = 3, cl_e = 4, cl_souligne = 5, cl_s_quote = 6,
              cl_d_quote = 7, cl_special = 8, cl_signe = 9, cl_point = 10, cl_fin = 11, cl_etoile = 12,
              cl_d = 13, cl_commentaire = 14;

// Transitions by state (rows) and class (columns), as "action next-state"; a negative
// next state ends the scan and its opposite is the lexeme code.
constexpr std::array<const char*, nb_etats> lex_transitions = {
    /* 1 between lexemes     */ "I1 S2 S4 S2 S-1 S9 S11 S-10 S-10 S17 S-14 S13 S2 I18",
    /* 2 in a name           */ "I-2 S2 S2 S2 S3 R-3 R-3 R-2 R-2 R-2 R-2 R-2 S2 R-2",
    /* 3 name after "_"      */ "I-3 S2 S2 S2 I-3 R-3 R-3 R-3 R-3 R-3 R-3 R-3 S2 R-3",
    /* 4 integer digits      */ "I-4 R-5 S4 S6 R-5 R-5 R-5 R-4 R-4 S5 R-4 R-4 R-5 R-4",
    /* 5 fraction digits     */ "I-6 R-7 S5 S6 R-7 R-7 R-7 R-6 R-6 R-7 R-6 R-6 S14 R-6",
    /* 6 after E             */ "I-7 R-7 S8 R-7 R-7 R-7 R-7 R-7 S7 R-7 R-7 R-7 R-7 R-7",
    /* 7 after the E sign    */ "I-7 R-7 S8 R-7 R-7 R-7 R-7 R-7 S-7 R-7 R-7 R-7 R-7 R-7",
    /* 8 E exponent digits   */ "I-6 R-7 S8 R-7 R-7 R-7 R-7 R-6 S-6 R-7 R-6 R-6 R-7 R-6",
    /* 9 in '...'            */ "S9 S9 S9 S9 S9 S10 S9 S9 S9 S9 R-9 S9 S9 S9",
    /* 10 after ' in '...'   */ "I-8 R-9 R-9 R-9 R-9 S9 R-9 R-8 R-8 R-9 R-8 R-8 R-9 R-8",
    /* 11 in \"...\"         */ "S11 S11 S11 S11 S11 S11 S12 S11 S11 S11 R-9 S11 S11 S11",
    /* 12 after \" in \"...\"*/ "I-8 R-9 R-9 R-9 R-9 R-9 S11 R-8 R-8 R-9 R-8 R-8 R-9 R-8",
    /* 13 after *            */ "R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-10 S-10 R-10 R-10",
    /* 14 after D            */ "I-13 R-13 S16 R-13 R-13 R-13 R-13 R-13 S15 R-13 R-13 R-13 R-13 R-13",
    /* 15 after the D sign   */ "I-13 R-13 S16 R-13 R-13 R-13 R-13 R-13 S-13 R-13 R-13 R-13 R-13 R-13",
    /* 16 D exponent digits  */ "I-12 R-13 S16 R-13 R-13 R-13 R-13 R-12 S-12 R-13 R-12 R-12 R-13 R-12",
    /* 17 after a leading .  */ "I-10 R-10 S5 R-7 R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-10 R-7 R-10",
    /* 18 in a $ comment     */ "I18 I18 I18 I18 I18 I18 I18 I18 I18 I18 S-14 I18 I18 I18",
};

struct table_lexer {
  std::array<int, 128> classe{};
  int action[nb_etats + 1][nb_classes + 1] = {};
  int suivant[nb_etats + 1][nb_classes + 1] = {};

  table_lexer() {
    for (int c = 0; c < 128; ++c) classe[c] = classe_de(c);
    for (int e = 1; e <= nb_etats; ++e) {
      const char* p = lex_transitions[e - 1];
      for (int cl = 1; cl <= nb_classes; ++cl) {
        while (*p == ' ') ++p;
        action[e][cl] = *p == 'S' ? s_c : *p == 'I' ? i_c : r_c;
        ++p;
        int signe = 1;
        if (*p == '-') {
          signe = -1;
          ++p;
        }
        int n = 0;
        while (*p >= '0' && *p <= '9') n = 10 * n + (*p++ - '0');
        suivant[e][cl] = signe * n;
      }
    }
  }

  static int classe_de(int c) {
    if (c == lex_code_fin_fichier || c == lex_code_fin_ligne || c == lex_code_erreur_i_o) return cl_fin;
    if (c <= 32) return cl_blanc;
    if (c >= '0' && c <= '9') return cl_chiffre;
    if (c == 'E' || c == 'e') return cl_e;
    if (c == 'D' || c == 'd') return cl_d;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return cl_lettre_ed;
    switch (c) {
      case '_': return cl_souligne;
      case '\'': return cl_s_quote;
      case '"': return cl_d_quote;
      case '+':
      case '-': return cl_signe;
      case '.': return cl_point;
      case '*': return cl_etoile;
      case '$': return cl_commentaire;
      default: return cl_special;
    }
  }
};

const table_lexer& tables() {
  static const table_lexer t;
  return t;
}

// Writes the first `lg` characters of `ligne` as one record on each positive echo unit,
// control bytes as blanks.
void ecrire_echo(std::string_view ligne, int lg) {
  const and_global_etat& g = and_global();
  const std::string texte = controles_en_blancs(ligne.substr(0, static_cast<std::size_t>(lg)));
  if (g.lex_unite_echo_donnees_lues > 0)
    unite_ecrire_enregistrement(g.lex_unite_echo_donnees_lues, texte, static_cast<std::size_t>(lg));
  if (g.lex_unite_echo_donnees_lues_bis > 0)
    unite_ecrire_enregistrement(g.lex_unite_echo_donnees_lues_bis, texte, static_cast<std::size_t>(lg));
}

// Next character for the automaton: the give-back stack first, then the current line,
// then a new line. False, with the lexical error set and nothing taken, when the line
// raises its own error at this position.
bool caractere_suivant(char& c) {
  lex_analex_etat& x = and_global().lex;
  if (x.ncartp > 0) {
    c = x.tampon[static_cast<std::size_t>(x.ncartp--)];
    return true;
  }
  if (x.numcar >= x.ncarlu) {
    lex_lecture_ligne_donnees(x.entcar.data(), x.ncarlu);
    x.numcar = 0;
  }
  if (x.erreur_ligne != 0 && x.numcar + 1 == x.position_erreur_ligne) {
    x.ercod = std::exchange(x.erreur_ligne, 0);
    x.erreur = true;
    return false;
  }
  c = x.entcar[static_cast<std::size_t>(++x.numcar)];
  return true;
}

// The first line of a data file shows that the file is not single-byte text when it
// begins with the byte-order mark of UTF-8 or of UTF-16, or holds a NUL byte (UTF-16
// without a mark, a binary file): the lexical error that names it, 0 for a line of text.
int debut_non_texte(std::string_view ligne) {
  if (ligne.starts_with("\xEF\xBB\xBF")) return lex_marque_utf8;
  if (ligne.starts_with("\xFF\xFE") || ligne.starts_with("\xFE\xFF")) return lex_marque_utf16;
  return ligne.find('\0') != std::string_view::npos ? lex_fichier_non_texte : 0;
}

// True when the line holds a character other than a blank (or a control byte, which the
// lexer reads as a blank) after column `l`, before the "$" or "#" that ends it: the
// analysis would drop it without a word. `debut` is the start of the line; when it does
// not end the line, the rest is read from `unite` into `morceau` piece by piece, only as
// far as needed to decide.
bool texte_apres_colonne(std::string_view debut, int l, bool fin_ligne, int unite,
                         std::string& morceau) {
  std::size_t colonne = 0;  // a line may be longer than an int counts
  const auto derniere = static_cast<std::size_t>(l);
  auto examiner = [&colonne, derniere](std::string_view texte) {  // 1 text found, 0 none, -1 undecided
    for (char c : texte) {
      ++colonne;
      if (c == '$' || c == '#') return 0;
      if (colonne > derniere && static_cast<unsigned char>(c) > ' ') return 1;
    }
    return -1;
  };
  int verdict = examiner(debut);
  while (verdict < 0 && !fin_ligne) {
    unite_lire_morceau_ligne(unite, morceau, lex_lg_morceau_suite_ligne, fin_ligne);
    verdict = examiner(morceau);
  }
  return verdict == 1;
}

}  // namespace

void lex_init() {
  lex_analex_etat& x = and_global().lex;
  x.erreur = false;
  x.etatc = 1;
  x.etatd = 1;
  x.ncartp = 0;
  x.ncarlu = 0;
  x.numcar = 0;
  x.ercod = 0;
  x.erreur_ligne = 0;
}

int lex_ercode() { return and_global().lex.ercod; }

int lex_colonnes_analysees() {
  return std::clamp(and_global().lex_lg_fixee_ligne_fichier_donnees, 1, 200);
}

bool lex_lecture_ligne_donnees(char* zone, int& lglue) {
  and_global_etat& g = and_global();
  lex_analex_etat& x = g.lex;
  const int unite = g.lex_unite_lecture_donnees;
  char* z = zone + 1;  // zone is 1-based
  x.erreur_ligne = 0;
  if (x.crochet_ligne) x.crochet_ligne(x.numero_ligne + 1);
  unite_sauter_fin_ligne(unite);  // the rest of the previous line, when it was not needed
  bool fin_ligne = true;
  if (!unite_lire_morceau_ligne(unite, x.ligne_lue, lex_lg_max_ligne_fichier_donnees, fin_ligne)) {
    z[0] = unite_erreur_lecture(unite) ? lex_code_erreur_i_o : lex_code_fin_fichier;
    lglue = 1;
    return true;
  }
  const bool premiere = std::exchange(x.premiere_ligne, false);
  ++x.numero_ligne;
  std::fill(std::copy(x.ligne_lue.begin(), x.ligne_lue.end(), z), z + lex_lg_max_ligne_fichier_donnees,
            ' ');
  const std::string_view contenu(z, lex_lg_max_ligne_fichier_donnees);

  const int l = lex_colonnes_analysees();
  x.lg_format_ecriture = std::min(l, 199);
  if (g.lex_mode_suspend_echo_donnees_lues) {
    x.lex_zone_stockage_echo_donnees_lues =
        contenu.substr(0, static_cast<std::size_t>(x.lg_format_ecriture));
    x.lex_zone_stockage_echo_donnees_lues.resize(lex_lg_max_ligne_fichier_donnees, ' ');
  } else {
    ecrire_echo(contenu, x.lg_format_ecriture);
  }

  if (premiere && (x.erreur_ligne = debut_non_texte(x.ligne_lue)) != 0) {
    x.position_erreur_ligne = 1;
  } else if (texte_apres_colonne(x.ligne_lue, l, fin_ligne, unite, x.suite_ligne)) {
    // A file whose lines end with a carriage return alone reads as one long line, its
    // returns as blanks: the message then names the line ends rather than the column.
    x.erreur_ligne =
        x.ligne_lue.find('\r') != std::string::npos ? lex_fins_ligne_cr : lex_texte_apres_colonne_limite;
    x.position_erreur_ligne = l + 1;  // where the analysed part of the line ends
  }

  // Columns after L are never analysed; the line then ends at its first "$" or "#".
  lglue = l + 1;
  z[lglue - 1] = ' ';
  for (char marque : {'$', '#'}) {
    for (int p = 1; p <= lglue; ++p) {
      if (z[p - 1] == marque) {
        lglue = p;
        z[p - 1] = ' ';
        break;
      }
    }
  }
  if (g.lex_mode_mettre_code_fin_ligne) z[lglue - 1] = lex_code_fin_ligne;
  return true;
}

int lex_numero_ligne() { return and_global().lex.numero_ligne; }

void lex_fixer_crochet_ligne(void (*crochet)(int numero)) { and_global().lex.crochet_ligne = crochet; }

long lex_compter_lignes_restantes() {
  const int unite = and_global().lex_unite_lecture_donnees;
  unite_sauter_fin_ligne(unite);  // the rest of the line read last
  long nombre = 0;
  std::string morceau;
  bool fin_ligne = true;
  // A line counts from its first character that is not a blank and not a comment; the
  // rest of it is skipped. The pieces keep a long line from being held whole.
  while (unite_lire_morceau_ligne(unite, morceau, lex_lg_morceau_suite_ligne, fin_ligne)) {
    bool decide = false;
    for (;;) {
      for (char c : morceau) {
        if (c == '$' || c == '#') {
          decide = true;
          break;
        }
        if (static_cast<unsigned char>(c) > ' ') {
          ++nombre;
          decide = true;
          break;
        }
      }
      if (decide || fin_ligne) break;
      unite_lire_morceau_ligne(unite, morceau, lex_lg_morceau_suite_ligne, fin_ligne);
    }
    if (!fin_ligne) unite_sauter_fin_ligne(unite);
  }
  return nombre;
}

void lex_fixe_echo_donnees_lues(bool echo) {
  and_global_etat& g = and_global();
  lex_analex_etat& x = g.lex;
  if (!echo) {
    g.lex_mode_suspend_echo_donnees_lues = true;
    x.lg_format_ecriture = 0;
    return;
  }
  if (g.lex_mode_suspend_echo_donnees_lues && x.lg_format_ecriture > 0)
    ecrire_echo(x.lex_zone_stockage_echo_donnees_lues, x.lg_format_ecriture);
  g.lex_mode_suspend_echo_donnees_lues = false;
  x.lg_format_ecriture = 0;
}

int lexeme(char* chaine, int maxcar, int& nbcar) {
  const table_lexer& t = tables();
  lex_analex_etat& x = and_global().lex;
  // After an error the scan resumes in the state where it stopped (inside a string, say).
  if (x.erreur && x.etatc > 0)
    x.erreur = false;
  else {
    x.erreur = false;
    x.etatc = x.etatd;
  }
  nbcar = 0;
  do {
    char c = 0;
    if (!caractere_suivant(c)) break;
    auto code = static_cast<unsigned char>(c);
    if (code > 127) {
      x.ercod = lex_caractere_hors_classe;
      x.erreur = true;
      x.octet_hors_classe = code;
      // Such a byte never reaches the give-back stack: it is the line's character numcar.
      const auto suite = [&x](int i) {
        return x.numcar + i < x.ncarlu ? static_cast<unsigned char>(x.entcar[x.numcar + i]) : 0;
      };
      x.marque_utf8 = code == 0xEF && suite(1) == 0xBB && suite(2) == 0xBF;
      break;
    }
    int classe = t.classe[code];
    int action = t.action[x.etatc][classe];
    if (action == s_c) {
      if (nbcar >= maxcar) {
        x.ercod = lex_chaine_trop_longue;
        x.erreur = true;
      } else {
        chaine[nbcar++] = c;
      }
    } else if (action == r_c) {
      x.tampon[static_cast<std::size_t>(++x.ncartp)] = c;
    }
    x.etatc = t.suivant[x.etatc][classe];
  } while (!x.erreur && x.etatc > 0);
  return x.erreur ? lex_c_erreur : -x.etatc;
}
