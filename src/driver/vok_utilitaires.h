#pragma once
// Helpers every block decoder uses: the check of a block's end word and the reading of
// a title.

#include <string>
#include <string_view>

/// Checks the end word just read (a name beginning "FIN_") against `mot_clef`, the
/// block's end word, on their first eight characters: "FIN_SECTION" passes for
/// "FIN_SECT". Another word writes the command error and "ARRET PREMATURE DE VOK" on
/// standard output and in the error file, and ends the run with status 1.
void vok_controle_mot_fin(std::string_view mot_clef);

/// Reads a quoted title of at most 80 characters into `titre`, blank-padded to 80. Another
/// term, or a longer string, is reported by the reader and sets `erco` (`titre` untouched).
void vok_decoder_titre(std::string& titre, bool& erco);
