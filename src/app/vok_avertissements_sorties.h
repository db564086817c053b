#pragma once
// What a run tells of its outputs, on standard error, standard output, in the error file and
// in the notes still written.

/// Tells on standard error, once, each output written in place rather than replaced.
void vok_avertir_sur_place();

/// Tells on standard error each folder "name.precedent..." that keeps the earlier outputs of
/// a run that could not be put back.
void vok_avertir_precedents_gardes();

/// Tells each note that could not be written to its end; `interrompu` when its loss stopped
/// the commands, with the data lines left unread.
void vok_avertir_notes_perdues(bool interrompu);

/// Tells each drawing that could not be written.
void vok_avertir_dessins_perdus();

/// Tells a trace that could not be opened (`ouverture`) or written to its end.
void vok_avertir_trace(bool ouverture);

/// True when the trace could not be written.
bool vok_trace_perdue();
