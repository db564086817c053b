/*
 * Maps a situation code to the labels of its laws.
 */
#include "domain/vok_lois_materiau.h"

#include "driver/vok_erreurs.h"

std::vector<std::string> vok_labels_lois_els(int type_situation, std::string_view operation) {
  if (type_situation == 1 || type_situation == 2) return {"ELS_QP", "ELS_FRE", "ELS_CAR"};
  if (type_situation == 3) return {"ELS_QP", "ELS_CAR"};
  // Codes 4 and 5 have no serviceability laws, so a caller must not ask for them; the empty return
  // only completes the function after the stop.
  vok_assert(false, std::string(operation) + ":  Cas impossible");
  return {};
}

std::string vok_label_loi_elu(int type_situation, std::string_view operation) {
  if (type_situation >= 1 && type_situation <= 3) return "ELU_DURABLE";
  if (type_situation == 4 || type_situation == 5) return "ELU_ACCIDENT";
  vok_assert(false, std::string(operation) + ":  Cas impossible");
  return {};
}
