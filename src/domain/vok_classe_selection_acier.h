#pragma once
// Bar-size choices of a reinforcement zone laid out automatically: one record per label
// P_6, P_8, P_10, P_12, P_14, P_16, P_20, P_25 or P_32 (one bar of that diameter in mm).

#include <string>
#include <string_view>

#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// One bar-size choice.
struct vok_selection_acier : zal_element<vok_selection_acier> {
  int m_diametre_mm = 0;
  int m_cardinalite = 0;                   ///< bars of the choice (1 from a label)
  std::string m_label_phi = "NR";          ///< the diameter's text, 2 characters
  std::string m_label_cardinalite = "N";   ///< the label's first character
  std::string m_label_selection = "NR  ";  ///< the label, 4 characters
  double m_aire_acier = vok_nr_double;     ///< steel area, m2
};

/// Appends to `vecteur_selection` the choice made from `label_selection` (4 characters,
/// blank-padded). A label not beginning "P_", or a diameter outside the nine, is a broken
/// invariant (stop).
void vok_ajouter_selection(zal_vector& vecteur_selection, std::string_view label_selection);

/// The element as a choice; another class stops the run.
vok_selection_acier& vok_pt_selection_acier(zal_vector_element& vector_element);
/// A copy of the element as a choice; a default choice for another class.
vok_selection_acier vok_cp_selection_acier(const zal_vector_element& vector_element);
