#pragma once
// The lexical-unit step: one lexeme of the data file made into a typed term.

/// Reads one lexeme, makes it the current term (numbers decoded, error terms with their
/// 80-character texts) and, unless it is an error term, appends it to pre-queue `file`.
void and_lecture_unite(int file);
