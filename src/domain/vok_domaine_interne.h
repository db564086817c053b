#pragma once
// Constants that the material and situation files of this folder share.

/// A decimal constant of a formula: its single-precision value, used in double arithmetic.
constexpr double simple(float v) { return v; }

/// A once-only memory of a keyword: not set until the keyword has been given, then this.
constexpr int donne = 1;
