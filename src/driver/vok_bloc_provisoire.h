#pragma once
// Stand-in, to be removed with the last block stub: the block commands whose subsystems
// are not built yet read their block through this helper, so that whole data files can
// already be run.

#include <string_view>

/// Reads and ignores the terms of a block up to its end word, then checks that word
/// with `vok_controle_mot_fin` against `mot_fin` (a wrong end word stops the run). A
/// word beginning "FIN_" closes an inner block ("SITU" ... "FIN_SITU") when a name
/// beginning with the same four letters came inside the block and is not closed yet;
/// the block's own end word always ends it. A term the reader refuses sets `erco`; the
/// end of the data file stops the run as a read call does.
void vok_sauter_bloc(std::string_view mot_fin, bool& erco);
