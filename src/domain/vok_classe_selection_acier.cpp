/*
 * Turns a bar-size label into a record with its diameter, texts and steel area, and appends it to
 * a list. The label is first padded to four characters, because the codes it is matched against
 * are padded too. The accessors recover such records from the list's elements through the shared
 * record templates.
 */
#include "domain/vok_classe_selection_acier.h"

#include <array>
#include <utility>

#include "base/chaines.h"
#include "domain/vok_acces_enregistrement.h"

void vok_ajouter_selection(zal_vector& vecteur_selection, std::string_view label_selection) {
  static constexpr std::array<std::pair<std::string_view, int>, 9> diametres = {{{"_6 ", 6},
                                                                                 {"_8 ", 8},
                                                                                 {"_10", 10},
                                                                                 {"_12", 12},
                                                                                 {"_14", 14},
                                                                                 {"_16", 16},
                                                                                 {"_20", 20},
                                                                                 {"_25", 25},
                                                                                 {"_32", 32}}};
  const std::string label = cadrer(label_selection, 4);
  vok_selection_acier selection;
  vok_assert(label.starts_with("P_"), " VOK_Ajouter_selection : Cas impossible 1");
  selection.m_cardinalite = 1;
  // The code keeps the underscore and the padding: "P_6" becomes "P_6 " and gives "_6 ".
  const std::string_view code = std::string_view(label).substr(1, 3);
  for (const auto& [texte, diametre] : diametres)
    if (code == texte) selection.m_diametre_mm = diametre;
  // The diameter is still 0 when no code matched, so a label such as "P_18" stops here.
  vok_assert(selection.m_diametre_mm != 0, " VOK_Ajouter_selection : Cas impossible 2");
  selection.m_label_phi = vok_chaine_numerique_entier(selection.m_diametre_mm).substr(0, 2);
  selection.m_label_cardinalite = label.substr(0, 1);
  selection.m_label_selection = label;
  const double d = selection.m_diametre_mm / 1000.0;
  // The factor is pi/2, so the product is the bar count times pi d2 / 4: for 10 mm, d is 0.01 and
  // the area about 7.85e-5 m2.
  selection.m_aire_acier = 1.5707963267948966 * (2 * selection.m_cardinalite) * (d * d) / 4;
  vecteur_selection.ajouter(selection);
}

vok_selection_acier& vok_pt_selection_acier(zal_vector_element& vector_element) {
  return vok_pt_enregistrement<vok_selection_acier>(vector_element,
                                                    "Vok_Pt_Selection_acier : Cas impossible");
}

vok_selection_acier vok_cp_selection_acier(const zal_vector_element& vector_element) {
  return vok_cp_enregistrement<vok_selection_acier>(vector_element);
}
