#pragma once
// Stand-in for the re-layout of an automatic bar zone, until the automatic layouts exist.

class vok_ferraillage;

/// Would lay the zone's bars again with `nb_points_necessaires_par_lit` bars per layer;
/// stops the run, since no automatic zone can be read yet.
void vok_modifier_ferraillage_automatique(vok_ferraillage& zone, int nb_points_necessaires_par_lit,
                                          bool& ferraillage_ajuste);
