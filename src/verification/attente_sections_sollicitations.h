#pragma once
// Stand-in, to be deleted once the load-set queries are on main: what the verification
// command asks of the load sets, under the names and signatures that module will give it.
// Nothing else of this layer is defined here, so the swap is a deletion of these two
// files and of their include.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "container/zal_vector.h"
#include "domain/vok_classe_sollicitations.h"

// ---- Load sets --------------------------------------------------------------------

/// The load sets of the run.
struct vok_gestion_sollicitations_etat {
  zal_vector vok_mod_les_sollicitations;  ///< of vok_sollicitations, in input order
};

/// The load sets of the run.
vok_gestion_sollicitations_etat& vok_gestion_sollicitations();

/// Forgets every load set (tests and the run's reset).
void vok_gestion_sollicitations_reinitialiser();

/// True when the section has a load set of that name.
bool vok_existe_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations);

/// The load set, in place; null when there is none.
vok_sollicitations* vok_get_pt_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations);

/// Number of limit-state blocks of the load set (missing load set: broken invariant).
int vok_get_nb_etats_limites_sollicitations(std::string_view nom_section,
                                            std::string_view nom_sollicitations);

/// Situation and limit-state labels (32 characters) of block `no_etat_limite`.
void vok_get_situation_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                      int no_etat_limite, std::string& label_situation,
                                      std::string& label_etat_limite);

/// The loading frame of the load set: origin (m) and angle (radians).
void vok_get_repere_chargement_sollicitations(std::string_view nom_section,
                                              std::string_view nom_sollicitations, double& y, double& z,
                                              double& alpha);

/// The G + Q combinations of block `no_etat_limite`: the given GQ efforts, then one per
/// G effort, G factor, Q effort (one pass without Q) and Q factor.
std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gq(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite);
