#pragma once
// Stand-in for the interaction-diagram command, to be replaced by it (final name).

/// Reads one "INTE" block up to "FIN_INTE" and computes nothing yet; `erco` is set when
/// the reader refuses a term.
void vok_traiter_interactions(bool& erco);
