#pragma once
// The line reader and the lexer of the data file.
//
// Lines are read from unit `lex_unite_lecture_donnees` only when the automaton needs a
// character, echoed raw (before their comments are cut) on the echo units, cut at the
// first "$" or "#" and after column L, and ended by the end-of-line code (10) when
// that mode is on. A table-driven automaton of 18 states over 14 character classes
// splits them into lexemes. Settings and state are in `and_global()`.

// Lexeme codes returned by `lexeme`.
constexpr int lex_c_erreur = 1;
constexpr int lex_c_nom = 2;
constexpr int lex_c_nom_er = 3;
constexpr int lex_c_entier = 4;
constexpr int lex_c_entier_er = 5;
constexpr int lex_c_reel = 6;
constexpr int lex_c_reel_er = 7;
constexpr int lex_c_chaine = 8;
constexpr int lex_c_chaine_er = 9;
constexpr int lex_c_oper = 10;
constexpr int lex_c_oper_er = 11;  // reserved: no transition produces it
constexpr int lex_c_reel_d = 12;
constexpr int lex_c_reel_d_er = 13;
constexpr int lex_c_fin = 14;  // one code character: end of line, end of file or read error

// Lexical error codes (`lex_ercode`).
constexpr int lex_chaine_trop_longue = 1;
constexpr int lex_caractere_hors_classe = 2;
constexpr int lex_texte_apres_colonne_limite = 3;  // text after the last column analysed
constexpr int lex_fichier_non_texte = 4;  // NUL bytes on the first line: not ASCII or Latin-1 text
constexpr int lex_fins_ligne_cr = 5;      // text past the last column on a line cut by lone CRs
constexpr int lex_marque_utf8 = 6;        // the file begins with the byte-order mark of UTF-8
constexpr int lex_marque_utf16 = 7;       // the file begins with a byte-order mark of UTF-16

/// Resets the automaton and drops the rest of the current line; settings stay.
void lex_init();

/// Scans the next lexeme into chaine[0 .. nbcar-1] (capacity `maxcar`) and returns its code
/// (1 to 14, never 11); 1 on a lexical error, whose code `lex_ercode` gives.
int lexeme(char* chaine, int maxcar, int& nbcar);

/// Code of the last lexical error: 1 too long, 2 character above 127, 3 text after the last
/// column analysed, 4 a data file that is not ASCII or Latin-1 text; 0 none since the reset.
int lex_ercode();

/// Number L of the columns of a line that are analysed: the setting, kept within 1 to 200.
int lex_colonnes_analysees();

/// Reads the next data line into `zone` (1-based, 201 characters) and sets `lglue` to the
/// number of characters to deliver; the line is the single code 3 at the end of the file.
/// Only the first 201 characters of a line are kept; the rest is read in bounded pieces,
/// as far as needed to check that it is blank up to the "$" or "#" that ends the line
/// (text there would be lost: the line then raises a lexical error when the automaton
/// reaches its last column), and skipped when the next line is read. The first line of
/// the file raises a lexical error at once when it begins with a byte-order mark or holds
/// a NUL byte (UTF-8 with a mark, UTF-16). Always returns true.
bool lex_lecture_ligne_donnees(char* zone, int& lglue);

/// Number of the data line read last (1 for the first line of the file; 0 before any).
int lex_numero_ligne();

/// Test seam: `crochet` is called with the number of each data line (1 for the first) just
/// before the line reader takes it, so that a test can change the data file at a chosen point
/// of a run; null for none. Kept by `lex_init`, forgotten by `and_global_reinitialiser`.
void lex_fixer_crochet_ligne(void (*crochet)(int numero));

/// Reads the data file to its end and returns the number of the lines left that hold
/// something other than blanks (or control bytes) before the "$" or "#" that ends them: the
/// lines a run that stops here leaves unread. The line read last is not counted.
long lex_compter_lignes_restantes();

/// With false, suspends the raw echo (the last line read is held); with true, writes the
/// held line and resumes the echo.
void lex_fixe_echo_donnees_lues(bool echo);
