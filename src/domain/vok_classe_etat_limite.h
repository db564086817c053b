#pragma once
// The limit state of a design situation: one stress-strain law of the kernel.
//
// Each limit state of a situation stands for the kernel law numbered
// (limit-state code + 1000 x situation code) inside the material's kernel number. The
// codes of the eleven limit-state labels are fixed for the whole program:
//   1 MECA_BRUT   2 MECA_NET   3 MECA_HOMOGENEISE   4 ELS_QP   5 ELS_FRE   6 ELS_CAR
//   7 ELS_QP_NF   8 ELS_FRE_NF   9 ELS_CAR_NF   10 ELU_DURABLE   11 ELU_ACCIDENT
// Labels are 32-character blank-padded names, compared over their full width.

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "driver/vok_utilit.h"

/// One limit state: its kernel law number (0 means absent), label and code.
struct vok_etat_limite : zal_element<vok_etat_limite> {
  int m_numero_etat_limite_zn8 = 0;
  std::string m_label_etat_limite = cadrer(vok_nr_chaine, 32);
  int m_type_etat_limite = vok_nr_integer;
};

/// The code 1..11 of a limit-state label; another label is a broken invariant (stop).
int vok_conversion_en_type_etat_limite(std::string_view label_etat_limite);

/// Whether zone strains carry over from one construction phase to the next at this
/// limit state: true at every limit state.
bool vok_remanence_deformations(std::string_view label_etat_limite);

/// The element as a limit state; an element of another class stops the run.
vok_etat_limite& vok_pt_etat_limite(zal_vector_element& vector_element);

/// A copy of the element as a limit state; the initial record for another class.
vok_etat_limite vok_cp_etat_limite(const zal_vector_element& vector_element);

/// A copy of the first limit state of `label_etat` in `etats` (a list of limit states,
/// possibly never created); the initial record (law number 0) when none has it.
vok_etat_limite get_etat_limite(const zal_vector& etats, std::string_view label_etat);
