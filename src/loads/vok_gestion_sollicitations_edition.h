#pragma once
// The load-set report ("EDIT" "SOLL"): every load set as stored, in input order.
//
// For each load set: its key (section "_" load set) and title, its frame, then each
// limit-state block with its situation, limit state and weighted flag, and each effort
// with N (MN), My and Mz (MN.m) already in the load set's frame and before any
// weighting, and its cable tensions (MPa) with their injection coefficients.

#include "container/zal_vector.h"

/// Writes the load sets of `les_sollicitations` (of vok_sollicitations) to both notes;
/// nothing for an empty list.
void vok_editer_sollicitations(const zal_vector& les_sollicitations);
