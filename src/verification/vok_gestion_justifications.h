#pragma once
// Stand-in for the verification command, to be replaced by it (final name).

/// Reads one "JUST" block up to "FIN_JUST" and verifies nothing yet; `erco` is set when
/// the reader refuses a term.
void vok_traiter_justifications(bool& erco);
