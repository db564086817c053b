#pragma once
// Settings a run gives the reader and the note writer at start-up, in one place so that
// the tests of those layers set them exactly as the program does.

/// Initialises the reader for the data file: read on unit 50, each line echoed on standard
/// output, each analysed phrase echoed in the error file in pieces of 80 characters,
/// strings delivered without their quotes, phrase ends skipped, lines cut after 200.
void vok_configurer_lecteur();

/// Initialises the note writer: text note on unit 9, HTML note on unit 10 (each written
/// when asked), numbered titles and the collapsible table of contents, depth 10.
void vok_initialiser_ndc(bool edition_txt, bool edition_html);
