#pragma once
// Stand-in for the thin-walled shear and torsion command, to be replaced by it (final name).

/// Reads one "CISA" block up to "FIN_CISA" and computes nothing yet; `erco` is set when
/// the reader refuses a term.
void vok_traiter_cisaillement(bool& erco);
