#pragma once
// Small values held in lists: a name, a real number, a title.

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// A 32-character name held in a list.
struct vok_nom : zal_element<vok_nom> {
  std::string m_nom = cadrer(vok_nr_chaine, 32);
};

/// A real number held in a list.
struct vok_double : zal_element<vok_double> {
  double m_double = vok_nr_double;
};

/// An 80-character title held in a list.
struct vok_titre : zal_element<vok_titre> {
  std::string m_titre = cadrer(vok_nr_chaine, 80);
};

/// The element as a name; another class stops the run.
vok_nom& vok_pt_nom(zal_vector_element& vector_element);
/// A copy of the element as a name; a default name for another class.
vok_nom vok_cp_nom(const zal_vector_element& vector_element);
/// True when a name of the list equals `nom` over 32 characters, exactly.
bool vok_existe_nom(const zal_vector& vecteur_noms, std::string_view nom);

/// The element as a real number; another class stops the run.
vok_double& vok_pt_double(zal_vector_element& vector_element);
/// A copy of the element as a real number; a default one (not set) for another class.
vok_double vok_cp_double(const zal_vector_element& vector_element);

/// The element as a title; another class stops the run.
vok_titre& vok_pt_titre(zal_vector_element& vector_element);
/// A copy of the element as a title; a default title for another class.
vok_titre vok_cp_titre(const zal_vector_element& vector_element);
