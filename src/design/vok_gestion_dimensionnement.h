#pragma once
// Stand-in for the reinforcement-design command, to be replaced by it (final name).

/// Reads one "DIME" block up to "FIN_DIME" and designs nothing yet; `erco` is set when
/// the reader refuses a term.
void vok_traiter_dimensionnement(bool& erco);
