#pragma once
// Stand-in for the section subsystem, to be replaced by it: the "SECT" command and its
// report, under their final names.

/// Reads one "SECT" block up to "FIN_SECT" without creating anything; `erco` is set when
/// the reader refuses a term.
void vok_decoder_creer_section(bool& erco);

/// Reads the name after "EDIT" "SECT" (a section name or "TOUT", at most 32 characters)
/// and writes nothing yet; a read error sets `erco`.
void vok_editer_dessiner_sections(bool& erco);
