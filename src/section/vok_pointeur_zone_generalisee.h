#pragma once
// The list element through which every section and zone is held.
//
// Sections and zones are allocated once and kept for the whole run; a list holds each
// through this element, so that copying the element (as the lists do when they store
// it) copies the pointer and never the section or zone. The object lives as long as an
// element points to it.

#include <memory>
#include <string_view>

#include "container/zal_vector.h"
#include "domain/vok_classe_zone_generalisee.h"

/// A section or zone held in a list.
struct vok_zone_generalisee_pointeur final : zal_element<vok_zone_generalisee_pointeur> {
  std::shared_ptr<vok_zone_generalisee> pt_zone;
};

/// The section or zone held by the element; null for an element of another class.
vok_zone_generalisee* vok_cp_pointeur_zone(const zal_vector_element& vector_element);

/// The first section or zone of the list whose 32-character name equals `nom_zone`
/// (blank-padded to 32) byte for byte; null when none does or the list is not created.
vok_zone_generalisee* vok_pointeur_zone(const zal_vector& vecteur_zones, std::string_view nom_zone);

/// Removes from the list the first element whose section or zone is named `nom_zone`
/// (blank-padded to 32); the object lives on while another list holds it. No element of
/// that name is a broken invariant: " Vok_Supprimer_zone : nom zone incorrect :" and the
/// 32-character name, and the run stops.
void vok_supprimer_zone(zal_vector& vecteur_zones, std::string_view nom_zone);
