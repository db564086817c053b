#pragma once
// The two ways every record module gets a typed record back from a list element: the
// guarded downcast (`vok_pt_` + record), which stops the run on another type, and the
// value copy (`vok_cp_` + record), which gives the type's default record on another type.
// Both match the element's exact class only.

#include <string>
#include <string_view>
#include <typeinfo>

#include "container/zal_vector.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_utilit.h"

/// The element as a T, in place; another class writes `message` and stops the run.
template <class T>
T& vok_pt_enregistrement(zal_vector_element& vector_element, std::string_view message) {
  vok_assert(typeid(vector_element) == typeid(T), message);
  return static_cast<T&>(vector_element);
}

/// The element as a T, read in place; another class writes `message` and stops the run.
template <class T>
const T& vok_pt_enregistrement(const zal_vector_element& vector_element, std::string_view message) {
  vok_assert(typeid(vector_element) == typeid(T), message);
  return static_cast<const T&>(vector_element);
}

/// A copy of the element as a T; a default T for another class.
template <class T>
T vok_cp_enregistrement(const zal_vector_element& vector_element) {
  if (typeid(vector_element) != typeid(T)) return T{};
  return static_cast<const T&>(vector_element);
}

/// Removes the first T of the list whose number (read by `numero_de`) is `numero`, without
/// lending any record; when none has it, stops the run with `message` followed by the
/// number left-adjusted in 15 characters.
template <class T, class F>
void vok_supprimer_par_numero(zal_vector& vecteur, int numero, F numero_de, std::string_view message) {
  for (int i = 1; i <= vecteur.nombre(); ++i) {
    if (numero_de(vecteur.consulter<T>(i)) != numero) continue;
    vecteur.supprimer(i, 1);
    return;
  }
  vok_assert(false, std::string(message) + vok_chaine_numerique_entier(numero));
}
