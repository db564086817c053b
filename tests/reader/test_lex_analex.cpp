/*
 * Checks how the scanner cuts data lines into lexemes, each a code and a text, and how it reports
 * what it refuses. Most tests hand a text to `donnees`, call `lexeme` until the end-of-file lexeme
 * and compare the list obtained; a few call `lexeme` directly to watch the buffer, the echo on the
 * console or the moment a line is read. The scanner's settings and last error live in the global
 * state, so table loops reset the fixture between cases. A generated stream stands in for a very
 * long line, to check that the reader's buffers stay small.
 */
#include "reader/lex_analex.h"

#include <algorithm>
#include <array>
#include <istream>
#include <streambuf>
#include <string>
#include <utility>

#include "lecteur_test.h"
#include "reader/and_global.h"

namespace {

// A data file of `nombre` bytes `octet` followed by `fin`, made as it is read: the test
// holds none of it.
class flux_genere : public std::streambuf {
 public:
  // The block is filled once and handed out again for each piece, so the size of the source costs
  // no memory.
  flux_genere(std::size_t nombre, char octet, std::string fin) : reste_(nombre), fin_(std::move(fin)) {
    bloc_.fill(octet);
  }
  /// True when every byte was read.
  bool lu_en_entier() const { return reste_ == 0 && fin_donnee_ && gptr() == egptr(); }

 protected:
  // Called when the current piece is used up. It gives the repeated bytes first, the last piece
  // possibly shorter than the block, then `fin_` once, then the end of file.
  int_type underflow() override {
    if (reste_ > 0) {
      const std::size_t n = std::min(reste_, bloc_.size());
      reste_ -= n;
      setg(bloc_.data(), bloc_.data(), bloc_.data() + n);
    } else if (!fin_donnee_ && !fin_.empty()) {
      fin_donnee_ = true;
      setg(fin_.data(), fin_.data(), fin_.data() + fin_.size());
    } else {
      // With an empty `fin_` there is no last piece to give, so the flag is set here; otherwise
      // `lu_en_entier` would stay false for such a source.
      fin_donnee_ = true;
      return traits_type::eof();
    }
    // The conversion keeps a byte of value 255 distinct from eof, which a plain signed char would
    // become.
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::array<char, 65536> bloc_{};
  std::size_t reste_;
  std::string fin_;
  bool fin_donnee_ = false;
};

using lexemes_t = std::vector<std::pair<int, std::string>>;

class lex_analex_test : public lecteur_test {
 protected:
  // The lexemes of `texte` up to the end of the file (the end-of-file lexeme left out).
  lexemes_t lexemes_de(const std::string& texte, bool code_fin_ligne = true, int colonnes = 200) {
    // The settings below must be in place before the first call of `lexeme`, since that call reads
    // the first line.
    donnees(texte);
    and_global_etat& g = and_global();
    g.lex_mode_mettre_code_fin_ligne = code_fin_ligne;
    g.lex_lg_fixee_ligne_fichier_donnees = colonnes;
    lexemes_t r;
    char tampon[lex_lg_max_donnee];
    // The bound ends the loop even if the end-of-file lexeme never comes.
    for (int i = 0; i < 100; ++i) {
      int n = 0;
      int code = lexeme(tampon, lex_lg_max_donnee, n);
      // The text is taken by its length `n`, as the buffer is not assumed to end with a NUL.
      std::string t(tampon, static_cast<std::size_t>(n));
      // The end of a line and the end of the file share the code lex_c_fin; only the text tells
      // them apart, a newline for one and the byte 3 for the other.
      if (code == lex_c_fin && t == "\x03") break;
      r.emplace_back(code, t);
    }
    return r;
  }
};

TEST_F(lex_analex_test, lexemes_of_one_line) {
  const std::string fin = "\n";  // the end-of-line code
  struct cas {
    const char* ligne;
    lexemes_t attendu;
  };
  // The codes in _er go with a lexeme that is badly ended or badly followed, and the scan goes on
  // after it: 1D5 gives a faulty integer 1 and the name D5, whereas 1E5 is one real. A sign stuck
  // to an exponent that already has its digits is swallowed, so 2.5E3-1 gives 2.5E3- and 1, while
  // a blank before the sign makes it an operator. A $ cuts the line even inside a string.
  const cas table[] = {
      {"'It''s'", {{lex_c_chaine, "'It''s'"}, {lex_c_fin, fin}}},
      {"\"say \"\"hi\"\"\"", {{lex_c_chaine, "\"say \"\"hi\"\"\""}, {lex_c_fin, fin}}},
      {"1D5", {{lex_c_entier_er, "1"}, {lex_c_nom, "D5"}, {lex_c_fin, fin}}},
      {"2.5E3-1", {{lex_c_reel, "2.5E3-"}, {lex_c_entier, "1"}, {lex_c_fin, fin}}},
      {"2.5E3 -1", {{lex_c_reel, "2.5E3"}, {lex_c_oper, "-"}, {lex_c_entier, "1"}, {lex_c_fin, fin}}},
      {"1E5 1.e5", {{lex_c_reel, "1E5"}, {lex_c_reel, "1.e5"}, {lex_c_fin, fin}}},
      {"1.D5 1.5d-3 .5D0",
       {{lex_c_reel_d, "1.D5"}, {lex_c_reel_d, "1.5d-3"}, {lex_c_reel_d, ".5D0"}, {lex_c_fin, fin}}},
      {"***", {{lex_c_oper, "**"}, {lex_c_oper, "*"}, {lex_c_fin, fin}}},
      {"A.B", {{lex_c_nom, "A"}, {lex_c_oper, "."}, {lex_c_nom, "B"}, {lex_c_fin, fin}}},
      {".E5", {{lex_c_reel_er, "."}, {lex_c_nom, "E5"}, {lex_c_fin, fin}}},
      {"FIN_", {{lex_c_nom_er, "FIN_"}, {lex_c_fin, fin}}},
      {"FIN_SECT", {{lex_c_nom, "FIN_SECT"}, {lex_c_fin, fin}}},
      {"A__B", {{lex_c_nom_er, "A_"}, {lex_c_nom, "B"}, {lex_c_fin, fin}}},
      {"'abc'x", {{lex_c_chaine_er, "'abc'"}, {lex_c_nom, "x"}, {lex_c_fin, fin}}},
      {"A$B", {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"'A$B'", {{lex_c_chaine_er, "'A"}, {lex_c_fin, fin}}},
      {"A#B $C", {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A\tB\rC", {{lex_c_nom, "A"}, {lex_c_nom, "B"}, {lex_c_nom, "C"}, {lex_c_fin, fin}}},
      {"_A", {{lex_c_erreur, "_"}, {lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"X=(1,2);",
       {{lex_c_nom, "X"},
        {lex_c_oper, "="},
        {lex_c_oper, "("},
        {lex_c_entier, "1"},
        {lex_c_oper, ","},
        {lex_c_entier, "2"},
        {lex_c_oper, ")"},
        {lex_c_oper, ";"},
        {lex_c_fin, fin}}},
      {"1.2.3", {{lex_c_reel_er, "1.2"}, {lex_c_reel, ".3"}, {lex_c_fin, fin}}},
      {"", {{lex_c_fin, fin}}},
      {"     ", {{lex_c_fin, fin}}},
      {"$ comment", {{lex_c_fin, fin}}},
      {"# comment \xE9t\xE9", {{lex_c_fin, fin}}},
  };
  for (const cas& c : table) {
    EXPECT_EQ(lexemes_de(std::string(c.ligne) + "\n"), c.attendu) << c.ligne;
    // Resets the state by hand between cases; gtest calls TearDown once more at the end. No SetUp
    // follows, so `donnees` alone must be enough to start the next case.
    TearDown();
  }
}

TEST_F(lex_analex_test, crlf_reads_like_lf) {
  // The carriage return must leave no lexeme of its own; the table above shows that it separates
  // names as a blank does.
  EXPECT_EQ(lexemes_de("A\r\nB\r\n"), lexemes_de("A\nB\n"));
}

TEST_F(lex_analex_test, without_the_end_of_line_code_a_string_goes_on_over_the_line_end) {
  // With 3 columns analysed, the line end is the blank of column 4.
  EXPECT_EQ(lexemes_de("'AB\nCD'", false, 3), (lexemes_t{{lex_c_chaine, "'AB CD'"}}));
  // The line end still separates the two names, but gives no lexeme.
  EXPECT_EQ(lexemes_de("A\nB", false), (lexemes_t{{lex_c_nom, "A"}, {lex_c_nom, "B"}}));
}

TEST_F(lex_analex_test, character_above_127_in_a_string) {
  // The literal is in two pieces because a hexadecimal escape takes every hexadecimal digit after
  // it: joined, it would be read as \xE9B.
  lexemes_t r = lexemes_de(
      "'A\xE9"
      "B'");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], (std::pair<int, std::string>{lex_c_erreur, "'A"}));
  // Valid lexemes were read after the faulty one, so this also shows that a success does not clear
  // the error code.
  EXPECT_EQ(lex_ercode(), lex_caractere_hors_classe);
  EXPECT_EQ(r[1], (std::pair<int, std::string>{lex_c_chaine, "B'"}));  // the scan goes on inside
}

TEST_F(lex_analex_test, long_line_is_cut_after_column_200_and_echoed_on_199) {
  // Past column 200 the line holds only blanks and a comment, which may be dropped.
  std::string ligne = std::string(199, 'A') + "B" + std::string(30, ' ') + "$ CCC";
  lexemes_t r = lexemes_de(ligne + "\nABC\n");
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0], (std::pair<int, std::string>{lex_c_nom, ligne.substr(0, 200)}));
  EXPECT_EQ(r[1].first, lex_c_fin);
  std::vector<std::string> echo = lignes(console);
  ASSERT_EQ(echo.size(), 2u);
  // The B in column 200 belongs to the name read above but not to the echo, which stops one column
  // earlier.
  EXPECT_EQ(echo[0], ligne.substr(0, 199));
  // A short line is echoed at the same width: 3 letters and 196 blanks make 199.
  EXPECT_EQ(echo[1], "ABC" + std::string(196, ' '));
}

TEST_F(lex_analex_test, text_after_column_200_before_the_end_of_the_line_is_an_error) {
  const std::string fin = "\n";
  // After 194 blanks a number starts in column 195, so 123.45 fills columns 195 to 200 and the
  // digits 67 lie beyond the limit.
  const std::string blancs(194, ' ');
  struct cas {
    std::string ligne;
    lexemes_t attendu;
  };
  const cas table[] = {
      // A number across column 200 would lose its last digits.
      {blancs + "123.4567", {{lex_c_erreur, "123.45"}}},
      {std::string(199, 'A') + "BC", {{lex_c_erreur, std::string(199, 'A') + "B"}}},
      // Text that starts after column 200, far beyond it too.
      {std::string(200, ' ') + "X", {{lex_c_erreur, ""}}},
      {"A" + std::string(10000, ' ') + "X $ C", {{lex_c_nom, "A"}, {lex_c_erreur, ""}}},
      // Blanks, control bytes and comments after column 200 are allowed.
      {"A" + std::string(300, ' '), {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A" + std::string(250, '\t') + "\x1B", {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A" + std::string(250, ' ') + "$ X", {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A" + std::string(199, ' ') + "# X", {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A $" + std::string(300, 'X'), {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
      {"A #" + std::string(300, 'X'), {{lex_c_nom, "A"}, {lex_c_fin, fin}}},
  };
  for (const cas& c : table) {
    lexemes_t r = lexemes_de(c.ligne + "\n");
    // Only the first lexemes are compared, as what follows an error is not fixed here. The minimum
    // keeps resize from adding empty lexemes when too few were read.
    r.resize(std::min(r.size(), c.attendu.size()));
    EXPECT_EQ(r, c.attendu) << c.ligne.substr(0, 40);
    if (c.attendu.back().first == lex_c_erreur) {
      EXPECT_EQ(lex_ercode(), lex_texte_apres_colonne_limite);
    }
    TearDown();
  }
}

TEST_F(lex_analex_test, the_column_limit_is_the_number_of_columns_analysed) {
  lexemes_t r = lexemes_de("AB CD\n", true, 3);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0], (std::pair<int, std::string>{lex_c_nom, "AB"}));
  ASSERT_GE(r.size(), 2u);
  // C stands in column 4, the first one past the limit, and no lexeme was open there, so the error
  // has an empty text.
  EXPECT_EQ(r[1], (std::pair<int, std::string>{lex_c_erreur, ""}));
  EXPECT_EQ(lex_ercode(), lex_texte_apres_colonne_limite);
  EXPECT_EQ(lex_colonnes_analysees(), 3);
}

TEST_F(lex_analex_test, a_first_line_with_a_byte_order_mark_or_nul_bytes_is_not_text) {
  using namespace std::string_literals;
  // The s suffix keeps the embedded NUL bytes; a string made from the plain literal would stop at
  // the first one.
  const std::pair<std::string, int> cas[] = {
      {"\xEF\xBB\xBFVOK\n"s, lex_marque_utf8},       // UTF-8 with its mark
      {"\xFF\xFEV\0O\0K\0\n\0"s, lex_marque_utf16},  // UTF-16, little end first
      {"\xFE\xFF\0V\0O\0K\0\n"s, lex_marque_utf16},  // UTF-16, big end first
      {"V\0O\0K\0\n\0"s, lex_fichier_non_texte}};    // UTF-16 without a mark
  for (const auto& [texte, ercod] : cas) {
    donnees(texte);
    char tampon[lex_lg_max_donnee];
    // Starts at -1 so that the check for 0 shows that the call sets the length even on an error.
    int n = -1;
    EXPECT_EQ(lexeme(tampon, lex_lg_max_donnee, n), lex_c_erreur);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(lex_ercode(), ercod);
    TearDown();
  }
  // Further down the file a NUL byte is a blank and a mark is an ordinary character above 127.
  EXPECT_EQ(
      lexemes_de("A\nB\0C\n"s),
      (lexemes_t{
          {lex_c_nom, "A"}, {lex_c_fin, "\n"}, {lex_c_nom, "B"}, {lex_c_nom, "C"}, {lex_c_fin, "\n"}}));
  TearDown();
  lexemes_t r = lexemes_de("A\n\xEF\xBB\xBF\n");
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[2].first, lex_c_erreur);
  EXPECT_EQ(lex_ercode(), lex_caractere_hors_classe);
}

TEST_F(lex_analex_test, a_line_of_50_mb_without_an_end_is_read_in_bounded_memory) {
  // 52,428,800 bytes, which `flux_genere` gives as 800 pieces of 65,536.
  constexpr std::size_t taille = std::size_t{50} << 20;
  struct cas {
    char octet;
    const char* fin;
    int ercod;  // the first lexical error
  };
  const cas table[] = {
      {'A', "", lex_texte_apres_colonne_limite},   // refused at column 201, the rest skipped
      {' ', "X", lex_texte_apres_colonne_limite},  // read to its end to find the X
      {'\0', "", lex_fichier_non_texte}};          // a file of NUL bytes
  for (const cas& c : table) {
    SCOPED_TRACE(static_cast<int>(c.octet));
    flux_genere source(taille, c.octet, c.fin);
    std::istream flux(&source);
    donnees("");
    console.str("");
    // Connected after the call of `donnees`, so that the unit reads the generated source and not
    // the empty text.
    unite_connecter_lecture(unite_donnees, flux);
    char tampon[lex_lg_max_donnee];
    int premiere_erreur = 0;
    for (int i = 0; i < 20; ++i) {
      int n = 0;
      const int code = lexeme(tampon, lex_lg_max_donnee, n);
      // Only the first error is kept, because later calls may report others for the same line.
      if (code == lex_c_erreur && premiere_erreur == 0) premiere_erreur = lex_ercode();
      if (code == lex_c_fin && tampon[0] == lex_code_fin_fichier) break;
    }
    EXPECT_EQ(premiere_erreur, c.ercod);
    // The source must be used up even when the line is refused at column 201.
    EXPECT_TRUE(source.lu_en_entier());
    // The reader's buffers hold the start of the line and one piece of its rest, at most.
    const lex_analex_etat& x = and_global().lex;
    // The capacity is checked rather than the size, since a string that has been shortened can
    // keep its memory. The factor 2 leaves room for growth by doubling.
    EXPECT_LE(x.ligne_lue.capacity(), std::size_t{2} * lex_lg_max_ligne_fichier_donnees);
    EXPECT_LE(x.suite_ligne.capacity(), std::size_t{2} * lex_lg_morceau_suite_ligne);
    EXPECT_EQ(lignes(console).size(), 1u);  // the one line, echoed on its first 199 columns
    TearDown();
  }
}

TEST_F(lex_analex_test, too_long_lexeme) {
  donnees("ABCDE");
  // There is no room for a terminator: the three bytes receive ABC, and the length returned counts
  // just what was stored.
  char tampon[3];
  int n = 0;
  EXPECT_EQ(lexeme(tampon, 3, n), lex_c_erreur);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::string(tampon, 3), "ABC");
  EXPECT_EQ(lex_ercode(), lex_chaine_trop_longue);
}

TEST_F(lex_analex_test, lines_are_read_when_first_needed_and_echo_can_be_held) {
  donnees("A\nB\nC\n");
  char tampon[lex_lg_max_donnee];
  int n = 0;
  // The number of echoed lines shows when a line is read, so the codes returned are ignored here.
  lexeme(tampon, lex_lg_max_donnee, n);  // A: reads line 1
  EXPECT_EQ(lignes(console).size(), 1u);
  lexeme(tampon, lex_lg_max_donnee, n);  // its line end: no new line yet
  EXPECT_EQ(lignes(console).size(), 1u);
  lex_fixe_echo_donnees_lues(false);
  lexeme(tampon, lex_lg_max_donnee, n);  // B: line 2 held, not echoed
  EXPECT_EQ(lignes(console).size(), 1u);
  lex_fixe_echo_donnees_lues(true);  // the held line is written
  std::vector<std::string> echo = lignes(console);
  ASSERT_EQ(echo.size(), 2u);
  EXPECT_EQ(echo[1], "B" + std::string(198, ' '));
  lex_fixe_echo_donnees_lues(true);  // nothing held: nothing written
  EXPECT_EQ(lignes(console).size(), 2u);
}

TEST_F(lex_analex_test, reads_after_the_end_of_file_give_the_end_of_file_again) {
  donnees("");
  char tampon[lex_lg_max_donnee];
  int n = 0;
  // An empty file gives the end of file at once, with no line end before it, and a caller that
  // reads on gets the same answer.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lexeme(tampon, lex_lg_max_donnee, n), lex_c_fin);
    EXPECT_EQ(tampon[0], '\x03');
  }
}

}  // namespace
