#pragma once
// Stand-in for the material subsystem, to be replaced by it: the "MATE" command and
// its report, under their final names.

/// Reads one "MATE" block up to "FIN_MATE" without creating anything; `erco` is set when
/// the reader refuses a term.
void vok_decoder_creer_materiau(bool& erco);

/// Reads the name after "EDIT" "MATE" (a material name or "TOUS", at most 32
/// characters) and writes nothing yet; a read error sets `erco`.
void vok_editer_materiaux(bool& erco);
