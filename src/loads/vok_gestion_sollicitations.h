#pragma once
// Stand-in for the load-set subsystem, to be replaced by it: the "SOLL" command and its
// report, under their final names.

/// Reads one "SOLL" block up to "FIN_SOLL" without creating anything; `erco` is set when
/// the reader refuses a term.
void vok_decoder_sollicitations(bool& erco);

/// The report of every load set: writes nothing yet, and reads nothing.
void vok_editer_sollicitations_sections();
