#pragma once
// Kernel interface: saved states of a section.
//
// A saved state is a numbered snapshot of a section: the state of every zone (activity,
// imposed deformation, law modification), the loading frame and a deformation given by
// the caller (three values in the loading frame; another size gives (42010, size)).

#include <span>

#include "kernel/zn8_err_erreurs.h"

/// Saves the state of every zone, the frame and `deform_section` as state `num_etat`;
/// (46000, number) when it exists, unless it is the buffer state -33554424 (replaced).
void zn8_creer_etat(int num_section, int num_etat, std::span<const double> deform_section,
                    zn8_statut& ier_2);

/// Restores the frame and every zone's state (a zone the state does not hold becomes
/// inactive, undeformed, unmodified) and gives the saved deformation; (46010, number).
/// Zeros in `deform_section` on failure.
void zn8_rappeller_etat(int num_section, int num_etat, std::span<double> deform_section,
                        zn8_statut& ier_2);

/// Restores the frame and the zones whose saved state is active, leaving the others, and
/// gives the saved deformation; (46010, number). Zeros in `deform_section` on failure.
void zn8_completer_etat(int num_section, int num_etat, std::span<double> deform_section,
                        zn8_statut& ier_2);

/// Deletes a saved state; (46010, number).
void zn8_supprimer_etat(int num_section, int num_etat, zn8_statut& ier_2);
