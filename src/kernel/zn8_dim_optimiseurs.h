#pragma once
// The pieces that the two optimisers of a design (zn8_dim_optimiseurs.cpp and
// zn8_dim_optimiseur_2.cpp) share.

#include <initializer_list>
#include <optional>
#include <vector>

#include "kernel/zn8_dim_controle.h"
#include "kernel/zn8_dim_interne.h"
#include "kernel/zn8_efforts.h"
#include "kernel/zn8_equilibre.h"

// Shares the area change `ds_var` of variable `v` equally among its zones; a fill
// coefficient never goes below 0.
void loc_modif_c_remplissage(const dim_donnees& dd, int v, double ds_var);

// The largest area change of any variable in the last programme, either way.
double loc_pas_max(const dim_donnees& dd);

// The area of variable `v`'s first zone above the variable's minimum.
double loc_aire_variable(const dim_donnees& dd, int v);

// Moves the point rows of load case `s` to its deformation `d`.
void loc_decaler_points(dim_donnees& dd, int s, const dim_vecteur& d);

// The start of an optimiser: the variable rows, the equilibrium of every load case from
// zero (with or without the bounds), followed on the trace by `fin`, the objective and the
// rows the first programme starts from.
bool loc_demarrer(dim_donnees& dd, bool bornes, std::initializer_list<const char*> fin,
                  std::optional<int> opt_choix_base_pref, dim_deformations& deforms,
                  std::vector<double>& c, dim_base_programme& base, zn8_statut& ier_2);

// Prepares load case `s` (`precedent` as `loc_preparer_sollicitation` takes it) and
// linearises it at its deformation `d`, after its first trace lines; false with the status
// of a failed preparation.
bool loc_lineariser_sollicitation(dim_donnees& dd, int s, const dim_vecteur& d, dim_linearisation& lin,
                                  zn8_statut& ier_2, int precedent, bool regulariser = false,
                                  const loc_integration_gardee* gardee = nullptr);

// A failure of the method at iteration `k`, told by `texte` on the trace: (53020, 0).
void loc_echec(const dim_donnees& dd, int k, const char* texte, zn8_statut& ier_2);

// The factor by which the second optimiser's second phase raises the cost of variable `v`
// to break the programme's ties by rank (`dim_part_departage`).
inline double dim_facteur_departage(const dim_donnees& dd, int v) {
  return 1.0 + dim_part_departage * static_cast<double>(v) / static_cast<double>(dd.nbre_vars);
}

// The automatic symmetry rule: when the y pairs have taken more than ten times the area of
// the z pairs, they become cheaper (and the other way round). With `departage` (the second
// optimiser's second phase), the cheaper cost keeps the tie-break by rank
// (`dim_facteur_departage`): set without it after every accepted step, it gave the pairs
// back their ties with the variables after them.
void loc_symetrie_automatique(const dim_donnees& dd, std::vector<double>& c, bool departage = false);
