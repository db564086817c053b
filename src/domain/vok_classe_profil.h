#pragma once
// Steel plates of steel-frame zones and prestressing cables of prestressing zones, with
// their look-ups, copies and removals.

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// The kernel's material number of a zone without material.
constexpr int vok_sans_materiau_zn8 = -33554428;

/// A steel plate between two points of its zone.
struct vok_profil : zal_element<vok_profil> {
  int m_ix_point_origine = vok_nr_integer;    ///< position of the origin in the zone's points
  int m_ix_point_extremite = vok_nr_integer;  ///< position of the extremity
  int m_no_point_origine = vok_nr_integer;    ///< the user's number of the origin
  int m_no_point_extremite = vok_nr_integer;  ///< the user's number of the extremity
  int m_numero_zone_zn8 = vok_nr_integer;     ///< the plate's kernel zone number
  int m_numero_profil = vok_nr_integer;
  double m_epaisseur_profil = vok_nr_double;  ///< thickness, m
  int m_numero_materiau_zn8_profil = vok_sans_materiau_zn8;
  std::string m_nom_materiau_profil = cadrer(vok_nr_chaine, 32);
};

/// A prestressing cable: one point of a prestressing zone.
struct vok_cable : zal_element<vok_cable> {
  int m_ix_point = vok_nr_integer;  ///< position of the cable's point in the zone's points
  int m_no_point = vok_nr_integer;  ///< the point's user number
  int m_numero_cable = vok_nr_integer;
  int m_numero_zone_zn8 = vok_nr_integer;  ///< the kernel zone holding the cable
};

/// The element as a plate; another class stops the run.
vok_profil& vok_pt_profil(zal_vector_element& vector_element);
/// A copy of the element as a plate; a default plate for another class.
vok_profil vok_cp_profil(const zal_vector_element& vector_element);
/// A copy of the first plate numbered `numero_profil`; a default plate when none.
vok_profil get_profil(zal_vector& vecteur_profils, int numero_profil);
/// Removes the first plate numbered `numero_profil`; none is a broken invariant (stop).
void vok_supprimer_profil(zal_vector& vecteur_profils, int numero_profil);
/// Writes one trace line of the plate on standard output.
void vok_editer_profil(std::string_view label, const vok_profil& profil);

/// The element as a cable; another class stops the run.
vok_cable& vok_pt_cable(zal_vector_element& vector_element);
/// A copy of the element as a cable; a default cable for another class.
vok_cable vok_cp_cable(const zal_vector_element& vector_element);
/// Removes the first cable numbered `numero_cable`; none is a broken invariant (stop).
void vok_supprimer_cable(zal_vector& vecteur_cables, int numero_cable);
