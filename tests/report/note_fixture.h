#pragma once
// Fixture of the note-writer tests: the text note (unit 9), the HTML note (unit 10) and
// standard output (unit 6) are string streams; the writer starts from its defaults.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/unites.h"
#include "report/utl_02_ecriture_resu.h"
#include "support/lignes.h"

/// Initialises the writer as the program does: units 9 and 10, numbered titles, the
/// collapsible table of contents, depth 10 (so 5).
inline void initialiser_comme_le_programme() { utl_02_initialiser_vok(true, true); }

class note_test : public ::testing::Test {
 protected:
  void SetUp() override {
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
    unite_connecter(unite_note_texte, txt);
    unite_connecter(unite_note_html, html);
    unite_connecter(unite_console, console);
  }
  void TearDown() override {
    unites_reinitialiser();
    utl_02_reinitialiser_etat();
  }

  /// Initialises the writer on units 9 and 10 with the given options.
  static void initialiser(utl_02_options_initialisation options = {}) {
    options.opt_unit_txt = unite_note_texte;
    options.opt_unit_html = unite_note_html;
    utl_02_initialiser(options);
  }

  std::ostringstream txt;
  std::ostringstream html;
  std::ostringstream console;
  std::ostringstream autre;  // a further channel, when a test needs one
};
