#pragma once
// Variables: "< NAME = value >" names a number for later expressions.

/// Called when "<" is followed by a name (the current term): reads and records the assignment,
/// or writes an error term (code 5) to the output queue.
void and_analyse_affectation();
